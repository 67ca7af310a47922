/*
 * Joins the host's plugin-style calls to one scene: its manager, its view and its streams.
 * initialize() must run first, since it creates the manager that the world, the view and the clock
 * calls go through. The host's first stream becomes the initial world; later ones, and the data of
 * all of them, go through the app's fetch list. Each call checks for a missing manager, app or
 * list, so calls before initialize() do nothing or report failure.
 */
#include <playercore/YpScene.h>

#include "WorldLog.h"

#include <playercore/YpApp.h>
#include <playercore/YpFetch.h>
#include <playercore/YpFetchList.h>
#include <playercore/YpOffscreenWindow.h>
#include <playercore/YpSceneManager.h>
#include <playercore/YpTimerQueue.h>

#include <mediacore/MvClock.h>
#include <mediacore/MvManager.h>

namespace {

YpFetchList* fetchList() {
    YpApp* app = YpApp::instance();
    return app ? app->findFetchList() : nullptr;
}

// Any missing link in the chain gives null, which setClockRate() takes as nothing to do.
MvClock* mediaClock(YpSceneManager* manager) {
    YpTimerQueue* clock = manager ? manager->getClock() : nullptr;
    MvManager* media = clock ? clock->getMediaManager() : nullptr;
    return media ? media->getClock() : nullptr;
}

}  // namespace

YpScene::YpScene() = default;

// The view goes first, while the manager it must be detached from still exists.
YpScene::~YpScene() {
    if (view_) deleteView(view_);
    if (manager_) manager_->shutdownWorld();
}

namespace {
YpScene::ViewFactory& sceneViewFactory() {
    // Built on first use, so a factory can be set during static initialisation of another file.
    static YpScene::ViewFactory factory;
    return factory;
}
}  // namespace

void YpScene::setViewFactory(ViewFactory factory) { sceneViewFactory() = std::move(factory); }

YpView* YpScene::newView() {
    // One view at a time: the old one must go through deleteView() before another can be made.
    if (!manager_ || view_) return nullptr;
    const ViewFactory& factory = sceneViewFactory();
    view_ = factory ? factory(this, host_) : YpOffscreenWindow::create(this, host_);
    if (view_) manager_->setView(view_);
    return view_;
}

void YpScene::deleteView(YpView* view) {
    // A pointer other than the current view is ignored, so a second call with the same view does
    // no harm.
    if (!view || view != view_) return;
    // No frame reaches the view once the manager has let it go.
    if (manager_) manager_->setView(nullptr);
    // Cleared before close(), so a call that comes back into the scene meanwhile finds no view.
    view_ = nullptr;
    view->close();
    delete view;
}

YpRenderAction* YpScene::getRenderAction() { return view_ ? view_->getRenderAction() : nullptr; }

void YpScene::closeWorld() {
    if (manager_) manager_->closeWorld();
}

bool YpScene::initialize(YpHostServices* host) {
    host_ = host;
    manager_ = std::make_unique<YpSceneManager>();
    return manager_->attach(host, this);
}

YpResult YpScene::shutdownWorld() {
    if (manager_) manager_->shutdownWorld();
    return kYpSuccess;
}

YpFetch* YpScene::loadInitialWorld(const char* url) {
    return manager_ ? manager_->loadInitialWorld(url) : nullptr;
}

YpResult YpScene::newStream(const char* mimeType, YpStream* stream) {
    if (!stream) return kYpFailure;
    YpFetch* fetch = nullptr;
    if (!initialStreamSeen_) {
        // Set before the load is tried: if it fails, the next stream is still treated as an
        // ordinary one.
        initialStreamSeen_ = true;
        fetch = loadInitialWorld(stream->url.getString());
    } else if (YpFetchList* list = fetchList()) {
        fetch = list->openStream(mimeType, *stream);
    }
    stream->fetch = fetch;
    return fetch ? kYpSuccess : kYpFailure;
}

// The offset is ignored, so data has to arrive in order. The result is all of length or -1, never
// a partial count.
int YpScene::write(YpStream* stream, long long, int length, const char* bytes) {
    YpFetchList* list = fetchList();
    if (!stream || !list || length < 0) return -1;
    return list->writeStream(stream->fetch, bytes, length) ? length : -1;
}

YpResult YpScene::destroyStream(YpFetch* fetch, int reason) {
    YpFetchList* list = fetchList();
    if (!fetch || !list) return kYpFailure;
    const int state = fetch->getState();
    // A fetch in another state has already ended and must not be ended twice.
    if (state != YpFetch::kWaiting && state != YpFetch::kReceiving) return kYpFailure;
    if (reason == 2)
        worldWarning(0x800005BA, "Assuming network error or URL is not found '%s'.",
                     fetch->getURL().getString());
    return list->endStream(fetch, reason != 0) ? kYpSuccess : kYpFailure;
}

// Gives up one reference to fetch, so the caller must own one. The fetch may be gone afterwards,
// which is why its state and URL are read first.
YpResult YpScene::urlNotify(const char*, int reason, YpFetch* fetch) {
    YpFetchList* list = fetchList();
    if (!fetch || !list) return kYpSuccess;
    const int state = fetch->getState();
    if (reason == 2 && state != YpFetch::kFailed && state != YpFetch::kDone)
        worldWarning(0x800005BA, "Assuming network error or URL is not found '%s'.",
                     fetch->getURL().getString());
    YpResult result = kYpSuccess;
    // Ends the fetch only if destroyStream() or an earlier end has not done so; a reason other
    // than 0 counts as failure.
    if (state == YpFetch::kWaiting || state == YpFetch::kReceiving)
        if (!list->endStream(fetch, reason != 0)) result = kYpFailure;
    std::lock_guard<std::recursive_mutex> lock(list->mutex());
    fetch->unref();
    return result;
}

YpExecutionContext* YpScene::getExecutionContext() { return manager_.get(); }

YpResult YpScene::pauseClock() { return setClockRate(0); }
YpResult YpScene::resumeClock() { return setClockRate(1.0); }

// Reports success without a clock too: there is then nothing to pause or resume.
YpResult YpScene::setClockRate(double rate) {
    if (MvClock* clock = mediaClock(manager_.get())) clock->setRate(rate);
    return kYpSuccess;
}
