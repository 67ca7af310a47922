/*
 * Carries one plug-in instance between the browser and the player's scene. Browser calls bring in
 * parameters, windows, events and stream data, which go on to the scene and to the view made with
 * the first window. Requests from the scene travel the other way: callOnBrowserThread stores them
 * in the gate and posts their id to the UI thread, which takes and runs them. New must succeed
 * before streams are accepted, and destroy closes the gate before the world shuts down. The
 * destructor then drops the view and deletes the scene.
 */
#include <playerplugin/NpPluginInstance.h>

#include "NpBrowser.h"
#include "java/YpNsJavaLanguage.h"

#include <playerplugin/NpPluginModule.h>
#include <playerplugin/NpRuntimeThreads.h>

#include <playercore/YpApp.h>
#include <playercore/YpExecutionContext.h>
#include <playercore/YpFetchList.h>
#include <playercore/YpScene.h>

#include <platformui/Backend.h>

#include <strings.h>

#include <cstdio>
#include <cstring>
#include <string>

// The gate between the engine's threads and the browser's UI thread. Posted
// calls wait here until the UI thread runs them; destroy closes the gate,
// which frees every pending call and wakes every waiter. Posted closures
// hold the gate, not the instance, so they may outlive it.
struct NpPluginInstance::Gate {
    // Guards the fields below and the answers of waiting calls; setWindow also swaps the window
    // under it.
    std::mutex mutex;
    std::condition_variable woken;
    bool closed = false;
    uint64_t next = 0;
    // Keyed by an id that counts up from 1. A waiting call's closure holds the gate that stores
    // it, a cycle broken when take removes the entry or closing clears the map.
    std::map<uint64_t, std::function<void()>> pending;

    // The call of `id`, taken out; empty when it was dropped.
    std::function<void()> take(uint64_t id) {
        std::lock_guard<std::mutex> lock(mutex);
        auto it = pending.find(id);
        if (it == pending.end()) return {};
        // The call leaves the map under the lock but runs after its release: a waiting call locks
        // the same mutex to store its answer and would deadlock otherwise.
        std::function<void()> call = std::move(it->second);
        pending.erase(it);
        return call;
    }
};

// A browser stream the instance delivers to the scene.
struct NpPluginInstance::Stream {
    // The scene gets this member's address in newStream and again in write, so the record must not
    // move before destroyStream.
    YpStream stream;
    NPStream* browser = nullptr;
};

namespace {

const char* const kNpDashboardNames[] = {
    "qwn_dashboard",    "vrml_dashboard",    "qwn-dashboard",    "vrml-dashboard",
    "qwn_splashscreen", "vrml_splashscreen", "qwn-splashscreen", "vrml-splashscreen"};

bool npIsDashboardName(const char* name) {
    for (const char* known : kNpDashboardNames)
        if (strcasecmp(name, known) == 0) return true;
    return false;
}

// "#RRGGBB" as a colour; false for anything else.
bool npReadColour(const char* value, int32_t* colour) {
    if (value[0] != '#') return false;
    unsigned rgb = 0;
    char tail = 0;
    // The %c must find nothing, so a result of 1 means the digits end the text: "#00FF80" gives
    // 65408, while "#00FF80x" yields 2 and is refused.
    if (std::sscanf(value + 1, "%x%c", &rgb, &tail) != 1 || rgb > 0xFFFFFFu) return false;
    *colour = int32_t(rgb);
    return true;
}

}  // namespace

NpPluginInstance::NpPluginInstance() : gate_(std::make_shared<Gate>()) {}

NpPluginInstance::~NpPluginInstance() {
    if (filterSet_) npnSetKeyFilter(npp_, nullptr);
    {
        // Closes the gate for an instance deleted without destroy; after destroy the map is
        // already empty and stays so.
        std::lock_guard<std::mutex> lock(gate_->mutex);
        gate_->closed = true;
        gate_->pending.clear();
    }
    gate_->woken.notify_all();
    // The view was made on scene_, so it must go before the scene is deleted.
    view_.reset();
    if (scene_ && module_ && module_->getApplication())
        module_->getApplication()->deleteScene(scene_);
    scene_ = nullptr;
}

bool NpPluginInstance::New(NpPluginModule* module, NPP npp, int argc, char** argn, char** argv) {
    module_ = module;
    npp_ = npp;
    // The result is kept so that the destructor removes only a filter that was really set; a
    // refusal does not stop the instance from starting.
    filterSet_ = npnSetKeyFilter(npp, keyFilter) == NPERR_NO_ERROR;
    readParameters(argc, argn, argv);
    YpApp* app = module ? module->getApplication() : nullptr;
    scene_ = app ? app->newScene(this) : nullptr;
    return scene_ != nullptr;
}

// When a name is repeated the last valid value wins. Dashboard values other than "true" and
// "false" leave the setting as it was.
void NpPluginInstance::readParameters(int argc, char** argn, char** argv) {
    for (int i = 0; i < argc; ++i) {
        if (!argn[i] || !argv[i] || !npIsDashboardName(argn[i])) continue;
        if (strcasecmp(argv[i], "true") == 0) dashboard_ = 1;
        if (strcasecmp(argv[i], "false") == 0) dashboard_ = 0;
    }
    // A colour without '#' ends the scan: later colours are not read.
    for (int i = 0; i < argc; ++i) {
        if (!argn[i] || !argv[i] || strcasecmp(argn[i], "vrml-background-color") != 0) continue;
        if (argv[i][0] != '#') break;
        // A bad value after the '#' leaves background_ unchanged and the scan goes on: "#xyz"
        // followed by "#0000FF" ends with 255.
        npReadColour(argv[i], &background_);
    }
}

void NpPluginInstance::destroy() {
    // First the gate: engine threads waiting on the browser thread must not
    // hold up the scene's shutdown below.
    {
        std::lock_guard<std::mutex> lock(gate_->mutex);
        gate_->closed = true;
        gate_->pending.clear();
    }
    gate_->woken.notify_all();
    if (scene_) scene_->shutdownWorld();
    releaseWindow();
}

void NpPluginInstance::releaseWindow() {
    // The hook holds this instance, so it is cleared while the window pointer is still known.
    if (window_) window_->setEventHook({});
    window_ = nullptr;
}

// False without a view, or when the view answers with a negative value.
bool NpPluginInstance::handleEvent(const NpEvent& event) {
    return view_ && view_->handleEvent(event) >= 0;
}

NPError NpPluginInstance::setWindow(const NPWindow* npWindow) {
    auto* next = npWindow ? static_cast<NpHostWindow*>(npWindow->window) : nullptr;
    if (!window_ && !next) return NPERR_NO_ERROR;
    // The same window again means only a new size, packed as width in the low 16 bits and height
    // in the high 16: 640 by 480 becomes 0x01E00280. Without this case the hook would be replaced
    // and the view set up anew at each resize.
    if (next && next == window_) {
        handleEvent({kNpSize, 0,
                     intptr_t((npWindow->width & 0xFFFFu) | ((npWindow->height & 0xFFFFu) << 16))});
        return NPERR_NO_ERROR;
    }
    {
        std::lock_guard<std::mutex> lock(gate_->mutex);
        releaseWindow();
        if (next) {
            window_ = next;
            window_->setEventHook([this](const NpEvent& e) { return handleEvent(e); });
        }
    }
    // Losing the window keeps the view; a later window is handed to that same view below.
    if (!next) return NPERR_NO_ERROR;
    next->invalidate();
    // The view comes with the first window, so that its dashboard starts
    // from the world as far as it arrived.
    if (!view_) {
        // A world already delivered is waited for: it is about to be set.
        if (worldEnded_) NpPlayerView::waitForWorld(scene_, kWorldWaitMs);
        const auto& factory = NpPluginModule::viewFactory();
        view_ = factory ? factory(scene_, this) : NpPlayerView::createOffscreen(scene_, this);
    }
    NpWindowDescription description{npWindow->x, npWindow->y, int(npWindow->width),
                                    int(npWindow->height), next};
    if (!view_ || view_->setWindow(description) < 0) return NPERR_INVALID_INSTANCE_ERROR;
    return NPERR_NO_ERROR;
}

// The two sides number these reasons the other way round: NPAPI's network error 1 becomes 2 and
// its user break 2 becomes 1. Other values, such as 0 for done, pass unchanged. browserReason is
// the inverse.
int NpPluginInstance::playerReason(int browserReason) {
    switch (browserReason) {
        case NPRES_NETWORK_ERR: return 2;
        case NPRES_USER_BREAK: return 1;
        default: return browserReason;
    }
}

int NpPluginInstance::browserReason(int playerReason) {
    switch (playerReason) {
        case 2: return NPRES_NETWORK_ERR;
        case 1: return NPRES_USER_BREAK;
        default: return playerReason;
    }
}

NPError NpPluginInstance::newStream(const char* type, NPStream* stream, bool, uint16_t* stype) {
    if (!stream || !scene_) return NPERR_GENERIC_ERROR;
    // Owned here until the scene accepts the stream, so a refusal frees the record and leaves
    // pdata untouched.
    auto record = std::make_unique<Stream>();
    record->stream.url = stream->url ? stream->url : "";
    // The browser's 32-bit length; 0 means unknown.
    record->stream.length = stream->end ? (long long)stream->end : -1;
    record->stream.lastModified = stream->lastmodified;
    record->browser = stream;
    // A missing and an empty type both reach the scene as null.
    const bool empty = !type || !*type;
    if (ypFailed(scene_->newStream(empty ? nullptr : type, &record->stream)))
        return NPERR_GENERIC_ERROR;
    if (stype) *stype = NP_NORMAL;
    // From here the browser's stream carries the record; destroyStream takes it back and frees it.
    stream->pdata = record.release();
    return NPERR_NO_ERROR;
}

int32_t NpPluginInstance::writeReady(NPStream* stream) {
    // The scene is asked without naming a stream, so its answer is not specific to this one. A
    // stream without a record gets 0.
    return stream && stream->pdata && scene_ ? scene_->writeReady(nullptr) : 0;
}

int32_t NpPluginInstance::write(NPStream* stream, int32_t offset, int32_t length,
                                const void* buffer) {
    // A null buffer is accepted only with length 0. In NPAPI a negative result makes the browser
    // end the stream.
    if (!stream || !stream->pdata || !scene_ || length < 0 || (length && !buffer)) return -1;
    auto* record = static_cast<Stream*>(stream->pdata);
    return scene_->write(&record->stream, offset, length, static_cast<const char*>(buffer));
}

NPError NpPluginInstance::destroyStream(NPStream* stream, NPReason reason) {
    if (!stream || !stream->pdata) return NPERR_GENERIC_ERROR;
    std::unique_ptr<Stream> record(static_cast<Stream*>(stream->pdata));
    // Cleared at once, so that a later call for this stream finds no record instead of a freed
    // one.
    stream->pdata = nullptr;
    YpResult r = kYpSuccess;
    // Without a fetch the scene has nothing to end, and the result stays success.
    if (scene_ && record->stream.fetch)
        r = scene_->destroyStream(record->stream.fetch, playerReason(reason));
    // A stream without notifyData counts as the world's own, and setWindow then waits for that
    // world before making the view. This happens even when the stream ended with an error.
    if (!stream->notifyData) worldEnded_ = true;
    return ypFailed(r) ? NPERR_GENERIC_ERROR : NPERR_NO_ERROR;
}

void NpPluginInstance::streamAsFile(NPStream* stream, const char* fileName) {
    if (!stream || !stream->pdata || !scene_) return;
    auto* record = static_cast<Stream*>(stream->pdata);
    scene_->streamAsFile(record->stream.fetch, fileName);
}

void NpPluginInstance::urlNotify(const char* url, NPReason reason, void* notifyData) {
    // notifyData is the pointer given to getURL, read back here as a YpFetch; getURL's callers
    // must therefore pass a YpFetch or null.
    if (scene_ && notifyData)
        scene_->urlNotify(url ? url : "", playerReason(reason), static_cast<YpFetch*>(notifyData));
}

KqrThread* NpPluginInstance::createThread(KqrThread::Entry entry, void* argument, int level,
                                          int suspended, int) {
    NpRuntimeThreads runtime;
    // Null comes back when no run-time library was found, the level is outside 1 to 5 or the
    // thread could not be made. The plain thread below then takes over, without using the level.
    if (KqrThread* thread = runtime.create(entry, argument, level, suspended != 0)) return thread;
    auto* thread = new KqrThread(entry, argument);
    if (!suspended) thread->start();
    return thread;
}

YpResult NpPluginInstance::getValue(int number, int32_t* value) {
    // Number 1 succeeds without storing anything, so it is answered before the null check.
    if (number == 1) return kNpHostOk;
    if (!value) return kNpHostFailed;
    switch (number) {
        case 0: *value = 0; return kNpHostOk;
        case 2: *value = dashboard_; return kNpHostOk;
        case 3: *value = background_; return kNpHostOk;
        default: return kNpHostUnsupported;
    }
}

YpResult NpPluginInstance::showStatus(const char* text) {
    NPP npp = npp_;
    return callOnBrowserThread(
               [npp, copy = std::string(text ? text : "")] {
                   npnStatus(npp, copy.c_str());
                   return kNpHostOk;
               },
               false)
               ? kNpHostOk
               : kNpHostFailed;
}

YpResult NpPluginInstance::getURL(const char* url, const char* target, void* notifyData) {
    if (!url) return kNpHostFailed;
    NPP npp = npp_;
    // Both strings are copied for the later run. An empty target turns back into null, so the
    // browser sees no target at all. The browser's own result is dropped, and only a closed gate
    // is reported as failure.
    auto call = [npp, u = std::string(url), t = std::string(target ? target : ""), notifyData] {
        return uint32_t(
            npnGetURLNotify(npp, u.c_str(), t.empty() ? nullptr : t.c_str(), notifyData));
    };
    return callOnBrowserThread(call, false) ? kNpHostOk : kNpHostFailed;
}

YpScriptLanguage* NpPluginInstance::createScriptLanguage(const char* url, YpExecutionContext* scene,
                                                         YpNode* script) {
    if (!scene || !script) return nullptr;
    auto* language = new YpNsJavaLanguage(this, url, scene, script);
    language->start();
    return language;
}

YpResult NpPluginInstance::redrawNow() {
    // The paint is queued, even from the UI thread, and has not happened yet on return. The
    // closure holds this instance, which is why closing the gate has to drop pending calls before
    // the instance goes.
    return callOnBrowserThread(
               [this] {
                   handleEvent({kNpPaint, 0, 0});
                   return kNpHostOk;
               },
               false)
               ? kNpHostOk
               : kNpHostFailed;
}

// The window belongs to the UI thread: the request goes there.
YpResult NpPluginInstance::invalidate(bool) {
    return callOnBrowserThread(
               [this] {
                   if (window_) window_->invalidate();
                   return kNpHostOk;
               },
               false)
               ? kNpHostOk
               : kNpHostFailed;
}

YpResult NpPluginInstance::setCapture(bool on) {
    return callOnBrowserThread(
        [this, on] {
            // The window may have gone while the call waited in the gate, so it is looked up when
            // the call runs. On failure capture_ keeps its old value.
            if (!window_) return kNpHostFailed;
            if (on)
                window_->captureMouse();
            else
                window_->releaseMouse();
            capture_ = on;
            return kNpHostOk;
        },
        true);
}

YpResult NpPluginInstance::setFocus() {
    return callOnBrowserThread(
        [this] {
            if (!window_) return kNpHostFailed;
            window_->setFocus();
            return kNpHostOk;
        },
        true);
}

bool NpPluginInstance::hasFocus() const {
    const plat::ui::Window* focus = plat::ui::Window::focus();
    // The test of window_ comes first: with no window and no focus, comparing two nulls would
    // answer true.
    return window_ && focus == window_;
}

YpResult NpPluginInstance::newStreamToBrowser(const char* type, const char* target,
                                              NPStream** stream) {
    if (!stream) return kNpHostFailed;
    NPStream* made = nullptr;
    NPP npp = npp_;
    const std::string t = type ? type : "", g = target ? target : "";
    // The call refers to locals of this frame, so it has to be a waiting one.
    const uint32_t r = callOnBrowserThread(
        [&] { return uint32_t(npnNewStream(npp, t.c_str(), g.c_str(), &made)); }, true);
    // Both conditions count: the browser must report success and have stored a stream. Otherwise
    // *stream is left untouched.
    if (r != NPERR_NO_ERROR || !made) return kNpHostFailed;
    *stream = made;
    return kNpHostOk;
}

int32_t NpPluginInstance::writeStream(NPStream* stream, int32_t length, const void* buffer) {
    if (!stream || length < 0) return -1;
    NPP npp = npp_;
    const uint32_t r = callOnBrowserThread(
        [&] { return uint32_t(npnWrite(npp, stream, length, const_cast<void*>(buffer))); }, true);
    // A failed or dropped call becomes -1. A negative count from the browser survives the trip
    // through uint32_t: -1 travels as 0xFFFFFFFF and comes back as -1.
    return r == kNpHostFailed ? -1 : int32_t(r);
}

YpResult NpPluginInstance::destroyStreamInBrowser(NPStream* stream, int reason) {
    if (!stream) return kNpHostFailed;
    NPP npp = npp_;
    const NPReason mapped = NPReason(browserReason(reason));
    const uint32_t r =
        callOnBrowserThread([&] { return uint32_t(npnDestroyStream(npp, stream, mapped)); }, true);
    return r == 0 ? kNpHostOk : kNpHostFailed;
}

YpResult NpPluginInstance::requestRead(NPStream* stream, int32_t offset, uint32_t length) {
    if (!stream) return kNpHostFailed;
    // A list of one range, ended by the null link. It lives on this stack, so the call below
    // waits.
    NPByteRange range{offset, length, nullptr};
    const uint32_t r =
        callOnBrowserThread([&] { return uint32_t(npnRequestRead(stream, &range)); }, true);
    return r == 0 ? kNpHostOk : kNpHostFailed;
}

// With `wait` the result is the call's own value, or kNpHostFailed when the gate closed first.
// Without it the result is 1 for queued and 0 for refused, and the call's value is lost.
uint32_t NpPluginInstance::callOnBrowserThread(std::function<uint32_t()> call, bool wait) {
    std::shared_ptr<Gate> gate = gate_;
    // On the UI thread a waiting call runs directly, since waiting there for a posted call would
    // block the thread that has to run it. The lock is released first, so the call may use the
    // gate itself.
    if (wait && plat::ui::Backend::current().onUiThread()) {
        {
            std::lock_guard<std::mutex> lock(gate->mutex);
            if (gate->closed) return kNpHostFailed;
        }
        return call();
    }
    struct Answer {
        bool done = false;
        uint32_t value = kNpHostFailed;
    };
    // Shared with the closure, because a waiter woken by closing can return while the UI thread is
    // still inside the call and has yet to store its answer.
    auto answer = std::make_shared<Answer>();
    std::unique_lock<std::mutex> lock(gate->mutex);
    if (gate->closed) return wait ? kNpHostFailed : 0;
    const uint64_t id = ++gate->next;
    if (wait) {
        gate->pending[id] = [gate, answer, call = std::move(call)] {
            const uint32_t value = call();
            std::lock_guard<std::mutex> done(gate->mutex);
            answer->value = value;
            answer->done = true;
            gate->woken.notify_all();
        };
    } else {
        gate->pending[id] = [call = std::move(call)] { call(); };
    }
    // Only the gate and the id are posted: if closing dropped the call meanwhile, take returns an
    // empty function and nothing runs.
    plat::ui::Backend::current().postCall([gate, id] {
        if (std::function<void()> run = gate->take(id)) run();
    });
    if (!wait) return 1;
    // Waiting releases the mutex, which take needs. All waiters share one condition variable, so
    // each wakes for the answers of others and checks its own.
    gate->woken.wait(lock, [&] { return answer->done || gate->closed; });
    // An answer that arrived counts even if the gate has closed since.
    return answer->done ? answer->value : kNpHostFailed;
}

// Counts calls still queued; one already taken by the UI thread is no longer included.
size_t NpPluginInstance::pendingCalls() {
    std::lock_guard<std::mutex> lock(gate_->mutex);
    return gate_->pending.size();
}

int NpPluginInstance::keyFilter(int code, uintptr_t virtualKey, intptr_t keyData) {
    NpPluginModule* module = NpPluginModule::current();
    if (!module || code == 3 || code < 0) return 0;
    // The filter is static and gets no instance, so the instance is found through the window that
    // has the focus or one of its parents.
    NpPluginInstance* instance = module->findInstanceForWindow(plat::ui::Window::focus());
    if (!instance) return 0;
    const bool arrow = virtualKey == 0x25 || virtualKey == 0x27;
    // Bit 31 of keyData is set on release: 0x00000001 counts as going down, 0x80000001 does not.
    const bool goingDown = (uint64_t(keyData) & 0x80000000u) == 0;
    if (!arrow || !goingDown) return 0;
    instance->handleEvent({kNpKeyDown, virtualKey, keyData});
    // The key is reported as taken whether or not the view handled it.
    return 1;
}
