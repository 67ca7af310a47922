/*
 * Plays the browser for the player plug-in: it loads the library, exchanges function tables, makes
 * one instance and feeds it fetched streams. start must succeed before a world, window or applet
 * is accepted. Each transfer callback is posted to the UI thread, where a stream is opened,
 * written, closed and finally notified, in that order. The active_ count spans a request from
 * fetch to its notification, which is what settle waits for. The destructor undoes all this in
 * strict order, since posted calls hold the host's address and the function pointers lead into the
 * plug-in.
 */
#include <playerhost/YpPlayerHost.h>

#include <playerhost/YpJavaVm.h>

#include <platform/Module.h>
#include <platformui/Backend.h>
#include <platformui/Services.h>

#include <webfetch/FetchUrl.h>
#include <webfetch/Fetcher.h>
#include <webfetch/Transfer.h>

#include <chrono>
#include <cstring>
#include <filesystem>

// The frame is copied, so the caller may reuse its buffer. The count lets paint tell whether a
// paint event brought a new frame.
void YpHostWindow::presentFrame(const std::vector<uint8_t>& rgba, int width, int height) {
    frame_ = rgba;
    width_ = width;
    height_ = height;
    ++presented_;
    invalidate();
}

// One stream the host gives the plug-in.
struct YpPlayerHost::Stream {
    NPStream np{};
    // np.url points into this string, so it must not change while the plug-in has the stream.
    std::string url;
    // True from an accepted newstream until destroystream; writes and the close are skipped
    // otherwise.
    bool open = false;
    // Set when a write was refused or its offset did not fit; later writes are dropped and the
    // close reports a user break.
    bool failed = false;
};

namespace {

NPReason ypBrowserReason(webfetch::Reason reason) {
    switch (reason) {
        case webfetch::Reason::Done: return NPRES_DONE;
        case webfetch::Reason::UserBreak: return NPRES_USER_BREAK;
        case webfetch::Reason::NetworkError: return NPRES_NETWORK_ERR;
    }
    // Reached only by a value outside the enumerators, which then counts as a network error.
    return NPRES_NETWORK_ERR;
}

std::string ypAbsoluteUrl(const std::string& pathOrUrl) {
    if (webfetch::FetchUrl::scheme(pathOrUrl) != webfetch::FetchUrl::Scheme::LocalPath)
        return pathOrUrl;
    std::error_code ec;
    const std::filesystem::path absolute = std::filesystem::absolute(pathOrUrl, ec);
    return "file://" + (ec ? pathOrUrl : absolute.lexically_normal().string());
}

// Where the host looks for the plug-in by default: beside its own library.
void ypHostAnchor() {}

}  // namespace

// The static browser entries get only an NPP, and of() finds the host again through ndata.
YpPlayerHost::YpPlayerHost(Options options) : options_(std::move(options)) { npp_.ndata = this; }

YpPlayerHost::~YpPlayerHost() {
    // No new fetch starts, then the transfers end; what they posted still
    // reaches the instance.
    closing_ = true;
    if (fetcher_) fetcher_->cancelAll();
    // With closing_ set and the fetcher gone, requests the plug-in makes during the calls below
    // are turned away, so the queue can run dry.
    fetcher_.reset();
    auto& backend = plat::ui::Backend::current();
    // The posted calls hold this host's address, so they must run before its members go.
    while (backend.pending() && backend.pumpOne(0)) {}
    // The applets stop while their world is still there.
    using StopApplets = void (*)(NPP);
    if (applets_ && plugin_)
        if (auto stop = reinterpret_cast<StopApplets>(plugin_->symbol("NpJavaStopApplets")))
            stop(&npp_);
    if (instance_ && funcs_.destroy) funcs_.destroy(&npp_, nullptr);
    instance_ = false;
    // The plug-in was given the address of options_.view, which goes with this host.
    if (setViewFactory_) setViewFactory_(nullptr);
    if (shutdown_) shutdown_();
    // Comes last: funcs_, shutdown_ and the other entries point into this library.
    plugin_.reset();
}

YpPlayerHost* YpPlayerHost::of(NPP npp) {
    return npp ? static_cast<YpPlayerHost*>(npp->ndata) : nullptr;
}

// The order matters: the tables are filled before NP_Initialize sees them, and the view factory is
// set before newp makes the instance that draws through it. On failure the destructor still cleans
// up what was reached.
bool YpPlayerHost::start(std::string* error) {
    auto fail = [&](const std::string& text) {
        if (error) *error = text;
        return false;
    };
    std::string path = options_.pluginPath;
    if (path.empty())
        path =
            plat::directoryOf(plat::moduleFileName(reinterpret_cast<const void*>(&ypHostAnchor))) +
            "/" + plat::libraryFileName("playerplugin");
    std::string why;
    plugin_ = plat::Module::open(path, &why);
    if (!plugin_) return fail("cannot load the plug-in: " + why);
    auto getEntryPoints =
        reinterpret_cast<NP_GetEntryPointsFunc>(plugin_->symbol("NP_GetEntryPoints"));
    auto initialize = reinterpret_cast<NP_InitializeFunc>(plugin_->symbol("NP_Initialize"));
    shutdown_ = reinterpret_cast<NP_ShutdownFunc>(plugin_->symbol("NP_Shutdown"));
    if (!getEntryPoints || !initialize || !shutdown_) return fail("not a plug-in: " + path);

    // The size tells the plug-in how much of the table it may fill.
    funcs_.size = sizeof(funcs_);
    if (getEntryPoints(&funcs_) != NPERR_NO_ERROR || !funcs_.newp)
        return fail("the plug-in gave no entry points");
    // Entries not set below stay null from the member's initialiser.
    browser_.size = sizeof(browser_);
    browser_.version = 0x0009;
    browser_.geturlnotify = getUrlNotify;
    browser_.newstream = refuseNewStream;
    browser_.requestread = refuseRead;
    browser_.status = status;
    browser_.uagent = userAgent;
    // The default answers that there is no Java; it is replaced only when a VM runs.
    browser_.getJavaEnv = [] { return static_cast<void*>(nullptr); };
    // A VM that does not start leaves Java Scripts failing, the rest running.
    if (options_.java &&
        YpJavaVm::start(options_.javaClassPath.empty() ? YpJavaVm::defaultClassPath()
                                                       : options_.javaClassPath))
        browser_.getJavaEnv = YpJavaVm::currentEnv;
    browser_.setkeyfilter = setKeyFilter;
    const NPError init = initialize(&browser_, &funcs_);
    if (init != NPERR_NO_ERROR) {
        // A plug-in that did not initialise must not be shut down by the destructor.
        shutdown_ = nullptr;
        return fail("the plug-in did not start (error " + std::to_string(init) + ")");
    }
    if (options_.view) {
        setViewFactory_ =
            reinterpret_cast<NpSetViewFactoryFunc>(plugin_->symbol("NpSetViewFactory"));
        if (!setViewFactory_) return fail("the plug-in takes no on-screen view");
        // The address of the member is passed, not of a local, so it stays valid until the
        // destructor takes it back.
        setViewFactory_(&options_.view);
    }

    // The pointers lead into options_.embed, which lives as long as the host, but the two arrays
    // end with this function.
    std::vector<char*> names, values;
    for (auto& [name, value] : options_.embed) {
        names.push_back(name.data());
        values.push_back(value.data());
    }
    // newp takes a writable char pointer, so this is an array and not a literal.
    static char mime[] = "model/vrml";
    const NPError made = funcs_.newp(mime, &npp_, NP_FULL, int16_t(names.size()), names.data(),
                                     values.data(), nullptr);
    if (made != NPERR_NO_ERROR)
        return fail("the plug-in made no player (error " + std::to_string(made) + ")");
    instance_ = true;
    // Made after the instance: a URL the plug-in asks for inside newp finds no fetcher and is
    // refused.
    fetcher_ = std::make_unique<webfetch::Fetcher>(options_.fetch);
    return true;
}

// True means only that the URL's kind can be fetched. Whether the world arrived shows in
// worldLoaded once settle has run the posted calls.
bool YpPlayerHost::open(const std::string& url, std::string* error) {
    if (!instance_) {
        if (error) *error = "the host has not started";
        return false;
    }
    const std::string full = ypAbsoluteUrl(url);
    const auto scheme = webfetch::FetchUrl::scheme(full);
    if (scheme == webfetch::FetchUrl::Scheme::Other) {
        if (error) *error = "cannot fetch '" + url + "'";
        return false;
    }
    // Set before the fetch, because getUrlNotify uses it to decide which local files the world may
    // reach.
    worldRemote_ =
        scheme == webfetch::FetchUrl::Scheme::Http || scheme == webfetch::FetchUrl::Scheme::Https;
    worldUrl_ = full;
    // The marker's address is unique to this host, so the later steps can tell the world's
    // transfer from the plug-in's own requests.
    fetch(full, &worldMarker_, true);
    return true;
}

bool YpPlayerHost::startApplet(const std::string& classUrl,
                               const std::vector<std::pair<std::string, std::string>>& parameters,
                               std::string* error) {
    auto fail = [&](const std::string& text) {
        if (error) *error = text;
        return false;
    };
    if (!instance_ || worldUrl_.empty()) return fail("applets need an opened world");
    if (!YpJavaVm::running()) return fail("applets need Java, and no Java VM runs");
    using StartApplet = int (*)(NPP, const char*, const char*, const char* const*,
                                const char* const*, int, char*, int);
    auto start = reinterpret_cast<StartApplet>(plugin_->symbol("NpJavaStartApplet"));
    if (!start) return fail("the plug-in runs no applets");
    const std::string url = ypAbsoluteUrl(classUrl);
    // A plain path has become a file URL by now, so this refuses web addresses and unknown
    // schemes.
    if (webfetch::FetchUrl::scheme(url) != webfetch::FetchUrl::Scheme::File)
        return fail("applets load from local class files only: '" + classUrl + "'");
    std::vector<const char*> names, values;
    for (const auto& [name, value] : parameters) {
        names.push_back(name.c_str());
        values.push_back(value.c_str());
    }
    char why[512] = "";
    // Set before the attempt, so the destructor asks the plug-in to stop applets even when this
    // start fails.
    applets_ = true;
    if (!start(&npp_, url.c_str(), worldUrl_.c_str(), names.data(), values.data(),
               int(names.size()), why, int(sizeof why)))
        return fail(why);
    return true;
}

bool YpPlayerHost::attachWindow(std::string* error, NpHostWindow* area) {
    if (!instance_) {
        if (error) *error = "the host has not started";
        return false;
    }
    if (!area) {
        area = &window_;
        window_.setRect({0, 0, options_.width, options_.height});
    }
    const plat::ui::Rect r = area->rect();
    if (r.width() < 1 || r.height() < 1) {
        if (error) *error = "the player's window has no size";
        return false;
    }
    // Kept as a member because resizeWindow passes the same structure again with new sizes.
    npWindow_ = NPWindow{area, 0, 0, uint32_t(r.width()), uint32_t(r.height()), {}};
    if (funcs_.setwindow(&npp_, &npWindow_) != NPERR_NO_ERROR) {
        if (error) *error = "the player could not take a window";
        return false;
    }
    return true;
}

bool YpPlayerHost::resizeWindow(int width, int height) {
    // A null window field means attachWindow has not filled the structure yet.
    if (!instance_ || !npWindow_.window || width < 1 || height < 1) return false;
    npWindow_.width = uint32_t(width);
    npWindow_.height = uint32_t(height);
    return funcs_.setwindow(&npp_, &npWindow_) == NPERR_NO_ERROR;
}

// Must run on the UI thread, as it runs the posted calls itself. The deadline is checked between
// calls, so one long call can overrun it.
bool YpPlayerHost::settle(double timeoutSeconds) {
    auto& backend = plat::ui::Backend::current();
    const auto end =
        std::chrono::steady_clock::now() + std::chrono::duration<double>(timeoutSeconds);
    // Both tests are needed: a transfer may be under way with nothing posted, and calls may be
    // posted with no transfer left.
    while (active_ > 0 || backend.pending()) {
        if (std::chrono::steady_clock::now() > end) return false;
        backend.pumpOne(0.05);
    }
    return true;
}

// Counts frames of the host's own window only; one more than before, say 4 after 3, means the
// plug-in painted during the event.
bool YpPlayerHost::paint() {
    const int before = window_.framesPresented();
    window_.deliver({kNpPaint, 0, 0});
    return window_.framesPresented() > before;
}

std::string YpPlayerHost::statusLine() {
    std::lock_guard<std::mutex> lock(mutex_);
    return status_;
}

std::vector<std::string> YpPlayerHost::openedPages() {
    std::lock_guard<std::mutex> lock(mutex_);
    return openedPages_;
}

bool YpPlayerHost::filterKey(uintptr_t virtualKey) {
    // Without a filter no key is claimed.
    return keyFilter_ && keyFilter_(0, virtualKey, 0);
}

void YpPlayerHost::post(std::function<void()> call) {
    plat::ui::Backend::current().postCall(std::move(call));
}

void YpPlayerHost::fetch(const std::string& url, void* notifyData, bool world) {
    if (closing_ || !fetcher_) return;
    // Counted before the start, so settle cannot see zero while the request is being made; taken
    // back if no transfer comes.
    ++active_;
    std::shared_ptr<webfetch::Transfer> transfer = fetcher_->start(url, this, notifyData);
    if (!transfer) {
        --active_;
        return;
    }
    std::lock_guard<std::mutex> lock(mutex_);
    // The posted calls carry a bare pointer, and this reference keeps the transfer alive until
    // notifyOnUi drops it.
    transfers_[transfer.get()] = transfer;
}

// ---- the browser's entries

NPError YpPlayerHost::getUrlNotify(NPP npp, const char* url, const char* target, void* notifyData) {
    YpPlayerHost* host = of(npp);
    if (!host || !url || host->closing_ || !host->fetcher_) return NPERR_INVALID_INSTANCE_ERROR;
    if (target && *target) {
        // Another window: only web pages and files go to the desktop.
        const auto scheme = webfetch::FetchUrl::scheme(url);
        // A world from the network opens no page of this machine.
        const bool openable = scheme == webfetch::FetchUrl::Scheme::Http ||
                              scheme == webfetch::FetchUrl::Scheme::Https ||
                              (scheme == webfetch::FetchUrl::Scheme::File && !host->worldRemote_);
        {
            std::lock_guard<std::mutex> lock(host->mutex_);
            // Noted before the check, so refused pages are listed too, as in "page.html ->
            // _blank".
            host->openedPages_.push_back(std::string(url) + " -> " + target);
        }
        if (!openable) return NPERR_GENERIC_ERROR;
        return plat::ui::Backend::current().shell().open(url) ? NPERR_NO_ERROR
                                                              : NPERR_GENERIC_ERROR;
    }
    const auto scheme = webfetch::FetchUrl::scheme(url);
    // A world that came over the network must not read this machine's files.
    if (host->worldRemote_ && (scheme == webfetch::FetchUrl::Scheme::File ||
                               scheme == webfetch::FetchUrl::Scheme::LocalPath)) {
        // The plug-in gets its notification as well as the error code, but later, from the UI
        // queue, and not inside its own call. The URL is copied because the caller's pointer may
        // be gone by then.
        host->post([host, u = std::string(url), notifyData] {
            if (host->funcs_.urlnotify)
                host->funcs_.urlnotify(&host->npp_, u.c_str(), NPRES_NETWORK_ERR, notifyData);
        });
        return NPERR_GENERIC_ERROR;
    }
    host->fetch(url, notifyData, false);
    return NPERR_NO_ERROR;
}

void YpPlayerHost::status(NPP npp, const char* text) {
    if (YpPlayerHost* host = of(npp)) {
        std::lock_guard<std::mutex> lock(host->mutex_);
        // A null text clears the line.
        host->status_ = text ? text : "";
    }
}

const char* YpPlayerHost::userAgent(NPP) { return kUserAgent; }

NPError YpPlayerHost::setKeyFilter(NPP npp, NpKeyFilter filter) {
    YpPlayerHost* host = of(npp);
    if (!host) return NPERR_INVALID_INSTANCE_ERROR;
    // A null filter removes the earlier one.
    host->keyFilter_ = filter;
    return NPERR_NO_ERROR;
}

// The host has no frames for the player to write into, and its streams
// are not seekable.
NPError YpPlayerHost::refuseNewStream(NPP, NPMIMEType, const char*, NPStream**) {
    return NPERR_GENERIC_ERROR;
}

NPError YpPlayerHost::refuseRead(NPStream*, NPByteRange*) { return NPERR_GENERIC_ERROR; }

// ---- transfers: each call moves to the UI thread, where the plug-in lives

bool YpPlayerHost::newStream(webfetch::Transfer& transfer) {
    // True only lets the transfer go on. If the plug-in refuses the stream, openOnUi cancels the
    // transfer later.
    post([this, t = &transfer] { openOnUi(t); });
    return true;
}

bool YpPlayerHost::write(webfetch::Transfer& transfer, int64_t offset, const char* bytes,
                         size_t length) {
    // The bytes are copied, because the call runs after this function has returned the buffer to
    // the fetcher.
    post([this, t = &transfer, offset, copy = std::string(bytes, length)] {
        writeOnUi(t, offset, copy);
    });
    return true;
}

void YpPlayerHost::destroyStream(webfetch::Transfer& transfer, webfetch::Reason reason) {
    post([this, t = &transfer, reason] { closeOnUi(t, reason); });
}

void YpPlayerHost::urlNotify(webfetch::Transfer& transfer, webfetch::Reason reason) {
    // Must run after the transfer's other posted calls, since notifyOnUi forgets the stream and
    // the transfer.
    post([this, t = &transfer, reason] { notifyOnUi(t, reason); });
}

void YpPlayerHost::openOnUi(webfetch::Transfer* transfer) {
    auto stream = std::make_unique<Stream>();
    stream->url = transfer->url();
    stream->np.ndata = this;
    stream->np.url = stream->url.c_str();
    // The browser's 32-bit fields: an unknown or too large length is 0.
    const int64_t length = transfer->length();
    // A length of 5000000000 is above 4294967295 and is given as 0, as is a negative one.
    stream->np.end = length > 0 && length <= int64_t(UINT32_MAX) ? uint32_t(length) : 0;
    stream->np.lastmodified = uint32_t(transfer->lastModified());
    // The marker is the host's own, so the plug-in sees the world as a stream it did not ask for.
    stream->np.notifyData =
        transfer->notifyData() == &worldMarker_ ? nullptr : transfer->notifyData();
    std::string type = transfer->mimeType();
    uint16_t stype = NP_NORMAL;
    stream->open = funcs_.newstream(&npp_, type.empty() ? nullptr : type.data(), &stream->np, false,
                                    &stype) == NPERR_NO_ERROR;
    if (!stream->open) transfer->cancel();
    // A refused stream is stored too; its open flag keeps later writes and the close from reaching
    // the plug-in.
    streams_[transfer] = std::move(stream);
}

void YpPlayerHost::writeOnUi(webfetch::Transfer* transfer, int64_t offset,
                             const std::string& bytes) {
    auto it = streams_.find(transfer);
    // Writes posted before a cancel took effect still arrive here and are dropped.
    if (it == streams_.end() || !it->second->open || it->second->failed) return;
    Stream& s = *it->second;
    // Offsets beyond the browser's 32-bit field end the stream.
    if (offset > INT32_MAX - int64_t(bytes.size()) ||
        funcs_.write(&npp_, &s.np, int32_t(offset), int32_t(bytes.size()),
                     const_cast<char*>(bytes.data())) < 0) {
        s.failed = true;
        transfer->cancel();
    }
}

void YpPlayerHost::closeOnUi(webfetch::Transfer* transfer, webfetch::Reason reason) {
    auto it = streams_.find(transfer);
    if (it == streams_.end() || !it->second->open) return;
    Stream& s = *it->second;
    // The host cancelled a failed stream itself, so it reports a user break whatever reason the
    // transfer gives.
    const NPReason r = s.failed ? NPRES_USER_BREAK : ypBrowserReason(reason);
    funcs_.destroystream(&npp_, &s.np, r);
    s.open = false;
    // A world cut short or refused by a write does not count as loaded.
    if (transfer->notifyData() == &worldMarker_) worldLoaded_ = r == NPRES_DONE;
}

void YpPlayerHost::notifyOnUi(webfetch::Transfer* transfer, webfetch::Reason reason) {
    void* notifyData = transfer->notifyData();
    const bool world = notifyData == &worldMarker_;
    // The world's request came from the host, so the plug-in is not notified of it.
    if (!world && notifyData && funcs_.urlnotify)
        funcs_.urlnotify(&npp_, transfer->url().c_str(), ypBrowserReason(reason), notifyData);
    streams_.erase(transfer);
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // This may free the transfer, so nothing below may use the pointer.
        transfers_.erase(transfer);
    }
    // Lowered last: if urlnotify asked for another URL, the count went from 1 to 2 and now returns
    // to 1, so settle keeps waiting for the new request.
    --active_;
}
