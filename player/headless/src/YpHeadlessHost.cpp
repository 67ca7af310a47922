/*
 * Runs the player engine in a process without a browser, joining the engine's requests for URLs to
 * webfetch transfers. A URL the engine asks for becomes a transfer whose notify data is the
 * engine's fetch, while the world's own transfer carries a marker instead. Transfer calls are
 * passed to the scene through a table of open streams, and urlNotify removes the entry at the end.
 * start must succeed before a world is loaded or a window opened. One mutex guards the table, the
 * texts and the log sink, and a second, recursive one guards the starting of fetches against
 * shutdown.
 */
#include <playerheadless/YpHeadlessHost.h>

#include <playerheadless/YpPngWriter.h>

#include <playercore/YpFetchList.h>
#include <playercore/YpOffscreenWindow.h>
#include <playercore/YpScene.h>
#include <playercore/YpSceneManager.h>

#include <webfetch/FetchUrl.h>
#include <webfetch/Fetcher.h>
#include <webfetch/Transfer.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <thread>

// The scene is given the address of the inner stream, so the table holds these through pointers:
// the address stays the same while entries come and go.
struct YpHeadlessHost::Stream {
    YpStream stream;
    bool open = false;
};

YpHeadlessHost::YpHeadlessHost(const webfetch::FetchOptions& options) : options_(options) {}

// The order matters: fetches are barred, transfers ended, the window closed, the scene shut down
// and deleted, and the engine terminated last. The transfers' calls use scene_, so it has to
// outlive the fetcher.
YpHeadlessHost::~YpHeadlessHost() {
    // No new fetch starts, then the transfers end: their calls reach the
    // scene. Inlines still setting up their worlds may ask meanwhile.
    {
        std::lock_guard<std::recursive_mutex> lock(fetchMutex_);
        closing_ = true;
    }
    // The lock is already released here, so a getURL on another thread can take it, see closing_
    // and return a failure instead of waiting for the shutdown.
    fetcher_.reset();
    if (app_) {
        // The window goes while its renderer's thread still runs.
        closeWindow();
        if (scene_) {
            scene_->shutdownWorld();
            app_->deleteScene(scene_);
        }
        app_->terminateApplication();
    }
}

void YpHeadlessHost::setLogSink(LogSink sink) {
    std::lock_guard<std::mutex> lock(mutex_);
    sink_ = std::move(sink);
}

bool YpHeadlessHost::start(std::string* error) {
    if (app_) return true;
    // The engine is one per process, so a second host is refused while another one has it running.
    if (YpApp::instance()) {
        if (error) *error = "the engine runs already in this process";
        return false;
    }
    // Made before the engine starts, because getURL fails as long as there is no fetcher.
    fetcher_ = std::make_unique<webfetch::Fetcher>(options_);
    app_ = startApplication(this);
    if (!app_) {
        if (error) *error = "the engine could not start";
        return false;
    }
    scene_ = app_->newScene(this);
    if (!scene_) {
        if (error) *error = "the engine could not make a scene";
        return false;
    }
    return true;
}

YpOffscreenWindow* YpHeadlessHost::openWindow(int width, int height, std::string* error) {
    if (!scene_) {
        if (error) *error = "the host has not started";
        return nullptr;
    }
    // A window that is already open is returned as it is, and the size asked for is ignored. Call
    // closeWindow first to get another size.
    if (window_) return window_;
    // The cast gives null both when no view was made and when the view is of another kind.
    auto* window = dynamic_cast<YpOffscreenWindow*>(scene_->newView());
    if (!window) {
        if (error) *error = "the engine could not make a window";
        return nullptr;
    }
    // A view without a renderer is deleted again at once, so window_ never points to a window that
    // cannot draw.
    if (window->attach(width, height) < 0) {
        scene_->deleteView(window);
        if (error)
            *error = "no renderer for a window of " + std::to_string(width) + " x " +
                     std::to_string(height) + " pixels";
        return nullptr;
    }
    window_ = window;
    return window_;
}

void YpHeadlessHost::closeWindow() {
    if (scene_ && window_) scene_->deleteView(window_);
    window_ = nullptr;
}

bool YpHeadlessHost::writeFrame(const std::string& path, std::string* error) {
    if (!window_) {
        if (error) *error = "no window";
        return false;
    }
    return ypWritePng(path, window_->getFramePixels(), window_->getFrameWidth(),
                      window_->getFrameHeight(), error);
}

YpResult YpHeadlessHost::getValue(int number, int32_t* value) {
    // Number 3 is the only value answered. The call succeeds even when no colour was set, and the
    // engine then receives -1.
    if (number != 3 || !value) return kYpFailure;
    *value = backgroundColour_;
    return kYpSuccess;
}

std::string YpHeadlessHost::toUrl(const std::string& pathOrUrl) {
    if (webfetch::FetchUrl::scheme(pathOrUrl) != webfetch::FetchUrl::Scheme::LocalPath)
        return pathOrUrl;
    std::error_code ec;
    const std::filesystem::path absolute = std::filesystem::absolute(pathOrUrl, ec);
    return "file://" + (ec ? pathOrUrl : absolute.lexically_normal().string());
}

bool YpHeadlessHost::loadWorld(const std::string& url, std::string* error) {
    if (!scene_ || !fetcher_) {
        if (error) *error = "the host has not started";
        return false;
    }
    const std::string full = toUrl(url);
    const auto scheme = webfetch::FetchUrl::scheme(full);
    if (scheme == webfetch::FetchUrl::Scheme::Other) {
        if (error) *error = "cannot fetch '" + url + "'";
        return false;
    }
    // Set before the transfer starts, because the world's content may ask for URLs as soon as it
    // arrives, and refusesLocal decides by this flag. Only http and https count as remote.
    worldRemote_ =
        scheme == webfetch::FetchUrl::Scheme::Http || scheme == webfetch::FetchUrl::Scheme::Https;
    std::lock_guard<std::recursive_mutex> lock(fetchMutex_);
    if (closing_) return false;
    // The marker's address is the notify data. It lets urlNotify tell the world's transfer from
    // those that carry a YpFetch.
    fetcher_->start(full, this, &worldMarker_);
    return true;
}

bool YpHeadlessHost::waitForWorld(int timeoutMs) {
    YpExecutionContext* context = scene_ ? scene_->getExecutionContext() : nullptr;
    return context && !ypFailed(context->waitForWorld(timeoutMs, 0));
}

bool YpHeadlessHost::fetchesRunning() { return app_ && app_->getFetchList().getRunningCount() > 0; }

bool YpHeadlessHost::waitForFetches(int timeoutMs) {
    // Transfers run on the fetcher's threads: polling is all it takes.
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (fetchesRunning()) {
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

YpSceneManager* YpHeadlessHost::getSceneManager() {
    return scene_ ? scene_->getSceneManager() : nullptr;
}

bool YpHeadlessHost::worldParsed() {
    YpSceneManager* manager = getSceneManager();
    return manager && manager->isWorldParsed();
}

bool YpHeadlessHost::writeWorld(std::FILE* file) {
    YpSceneManager* manager = getSceneManager();
    return manager && manager->writeWorld(file);
}

std::vector<std::string> YpHeadlessHost::getStatusTexts() {
    std::lock_guard<std::mutex> lock(mutex_);
    return statusTexts_;
}

std::vector<std::string> YpHeadlessHost::getOpenedPages() {
    std::lock_guard<std::mutex> lock(mutex_);
    return openedPages_;
}

KqrThread* YpHeadlessHost::createThread(KqrThread::Entry entry, void* argument, int, int, int) {
    return new KqrThread(entry, argument);
}

YpResult YpHeadlessHost::showStatus(const char* text) {
    std::lock_guard<std::mutex> lock(mutex_);
    statusTexts_.push_back(text ? text : "");
    return kYpSuccess;
}

// A world that came over the network must not read this machine's files.
bool YpHeadlessHost::refusesLocal(const std::string& url) const {
    const auto scheme = webfetch::FetchUrl::scheme(url);
    // Plain paths are refused along with file: URLs, because getURL hands the text to the fetcher
    // without passing it through toUrl.
    return worldRemote_ && (scheme == webfetch::FetchUrl::Scheme::File ||
                            scheme == webfetch::FetchUrl::Scheme::LocalPath);
}

// Serves two kinds of request. Without notify data it is a page to show, which is only noted; with
// it, the data is the engine's fetch and a transfer is started for it.
YpResult YpHeadlessHost::getURL(const char* url, const char* target, void* notifyData) {
    if (!url || !fetcher_) return kYpFailure;
    auto* fetch = static_cast<YpFetch*>(notifyData);
    if (!fetch) {
        // A page for a frame or window: no browser here, it is only noted.
        std::lock_guard<std::mutex> lock(mutex_);
        openedPages_.push_back(std::string(url) +
                               (target && *target ? " -> " + std::string(target) : ""));
        return kYpSuccess;
    }
    if (refusesLocal(url)) {
        // Not found, as a browser answers such a request.
        scene_->urlNotify(url, 2, fetch);
        // The fetch has already been told of its failure by the notification above. No transfer
        // was started, so no second one follows.
        return kYpFailure;
    }
    std::lock_guard<std::recursive_mutex> lock(fetchMutex_);
    // The engine fails what is left of its fetches as it shuts down.
    if (closing_ || !fetcher_) return kYpFailure;
    fetcher_->start(url, this, fetch);
    return kYpSuccess;
}

YpResult YpHeadlessHost::callOnBrowserThread(uintptr_t, uintptr_t, uintptr_t, uintptr_t,
                                             uintptr_t) {
    return kYpSuccess;
}

void YpHeadlessHost::logLine(int level, const char* text) {
    LogSink sink;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // The sink is copied under the lock and called after it. A sink that called
        // getStatusTexts, or caused another log line, would otherwise block on the same mutex.
        sink = sink_;
    }
    if (sink) {
        sink(level, text ? text : "");
        return;
    }
    std::fprintf(stderr, "%s\n", text ? text : "");
}

YpHeadlessHost::Stream* YpHeadlessHost::streamOf(webfetch::Transfer& transfer) {
    // The lock covers only the lookup. The pointer stays good afterwards because an entry is
    // erased only in urlNotify, for the transfer that has ended.
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = streams_.find(&transfer);
    return it == streams_.end() ? nullptr : it->second.get();
}

bool YpHeadlessHost::newStream(webfetch::Transfer& transfer) {
    auto stream = std::make_unique<Stream>();
    stream->stream.url = transfer.url().c_str();
    stream->stream.length = transfer.length();
    stream->stream.lastModified = transfer.lastModified();
    const std::string& type = transfer.mimeType();
    // Called without holding mutex_, since the engine may log from inside and logLine takes that
    // mutex. An empty type is passed as null, meaning that none was announced.
    const YpResult r = scene_->newStream(type.empty() ? nullptr : type.c_str(), &stream->stream);
    // A refused stream never enters the table. For the world, urlNotify takes the missing entry as
    // a sign that it never opened.
    if (ypFailed(r)) return false;
    stream->open = true;
    std::lock_guard<std::mutex> lock(mutex_);
    streams_[&transfer] = std::move(stream);
    return true;
}

bool YpHeadlessHost::write(webfetch::Transfer& transfer, int64_t offset, const char* bytes,
                           size_t length) {
    Stream* s = streamOf(transfer);
    // A transfer without an entry and a negative answer from the scene both give false.
    return s && scene_->write(&s->stream, offset, int(length), bytes) >= 0;
}

void YpHeadlessHost::destroyStream(webfetch::Transfer& transfer, webfetch::Reason reason) {
    Stream* s = streamOf(transfer);
    // The entry stays in the table here, as urlNotify still needs it to see that the world's
    // stream was opened.
    if (s && s->stream.fetch) scene_->destroyStream(s->stream.fetch, int(reason));
}

void YpHeadlessHost::urlNotify(webfetch::Transfer& transfer, webfetch::Reason reason) {
    const bool world = transfer.notifyData() == &worldMarker_;
    // The marker is no YpFetch, so the world's transfer must not get as far as the cast below.
    if (!world && transfer.notifyData())
        scene_->urlNotify(transfer.url().c_str(), int(reason),
                          static_cast<YpFetch*>(transfer.notifyData()));
    bool worldUnopened;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Has to be worked out before the erase, after which every transfer would look unopened.
        worldUnopened = world && !streams_.count(&transfer);
        streams_.erase(&transfer);
    }
    // A world that never opened (a missing file, a host that cannot be
    // reached) still reaches the scene: it becomes an empty world.
    if (worldUnopened) {
        YpStream stream;
        stream.url = transfer.url().c_str();
        // Opens a stream without a type and ends it without writing any data. A transfer can
        // finish with Done although its stream was refused; the reason is then passed on as 2, so
        // the empty stream is not taken for a complete world.
        if (!ypFailed(scene_->newStream(nullptr, &stream)))
            scene_->destroyStream(stream.fetch, reason == webfetch::Reason::Done ? 2 : int(reason));
    }
}
