/*
 * Holds what a view shares with its scene: the render action, the dashboard, the preference store
 * and the frame rate. A frame takes two transactions: the render transaction queues a draw
 * transaction and then renders the scene, and the draw transaction draws the view and ends the
 * frame. Both first check that the view is still the manager's current one. Resizes also travel as
 * transactions, so the render action is changed from the queue and not by the caller.
 */
#include <playercore/YpView.h>

#include "RenderLog.h"
#include "world/WorldCall.h"

#include <playercore/YpControlPanel.h>
#include <playercore/YpInputDeviceManager.h>
#include <playercore/YpRenderAction.h>
#include <playercore/YpScene.h>
#include <playercore/YpSceneManager.h>
#include <playercore/YpTransactionManager.h>

#include <playerbase/YpPrefStore.h>

#include <chrono>

namespace {
constexpr YpResult kFrameDone = 0x21000000;
constexpr int kRingSize = 10;

std::mutex g_dashboardFactoryMutex;
YpView::DashboardFactory g_dashboardFactory;

uint32_t clockMs() {
    using namespace std::chrono;
    // Steady, so setting the system clock does not disturb the rate. The 32-bit value wraps after
    // about 49.7 days, which the unsigned subtraction in updateFrameRateAt survives.
    return uint32_t(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}
}  // namespace

YpView::YpView(YpScene* scene, YpHostServices* host)
    : scene_(scene), host_(host), prefStore_(YpWin32Prefs::create("NimbraPlayer2.1")) {
    if (!prefStore_) renderFatal(1222, "YpView constructor: memory allocation failed.");
    // The dashboard reads its layout switches from the view's store.
    DashboardFactory factory;
    {
        std::lock_guard<std::mutex> lock(g_dashboardFactoryMutex);
        // Copied under the lock and called outside it, so a factory that calls setDashboardFactory
        // does not deadlock.
        factory = g_dashboardFactory;
    }
    // The factory receives a view whose derived part is not built yet. If it is unset or returns
    // null, the standard panel is used, so dashboard_ is set once construction ends.
    if (factory) dashboard_ = factory(this);
    if (!dashboard_) dashboard_ = std::make_unique<YpControlPanel>(this);
}

void YpView::setDashboardFactory(DashboardFactory factory) {
    std::lock_guard<std::mutex> lock(g_dashboardFactoryMutex);
    g_dashboardFactory = std::move(factory);
}

YpView::~YpView() = default;

YpSceneManager* YpView::getSceneManager() const {
    return scene_ ? scene_->getSceneManager() : nullptr;
}

YpInputDeviceManager* YpView::getInputDevices() const {
    YpSceneManager* manager = getSceneManager();
    return manager ? manager->getInputDevices() : nullptr;
}

YpNode* YpView::getUserNavigator() const {
    YpInputDeviceManager* devices = getInputDevices();
    return devices ? devices->getUserNavigator() : nullptr;
}

void YpView::setInsets(int x, int y) {
    insetX_ = x;
    insetY_ = y;
}

// Keeps the view and the scene manager on the same action. The previous one is not deleted, so its
// owner must still hold a pointer to it.
void YpView::setRenderAction(YpRenderAction* action) {
    renderAction_ = action;
    if (YpSceneManager* manager = getSceneManager()) manager->setRenderAction(action);
}

void YpView::destroyRenderAction() {
    YpRenderAction* action = renderAction_;
    if (!action) return;
    // Detached first, so that no new frame is given the action while its deletion waits in the
    // queue. The release below captures its pointers by value and does not touch the view.
    setRenderAction(nullptr);
    YpSceneManager* manager = getSceneManager();
    YpTransactionManager* tm = manager ? manager->getTransactionManager() : nullptr;
    // As at a reopen, what the world made for this renderer goes while the
    // renderer is still loaded, on the thread its context may be current on:
    // left for the next view's first frame, it would call into a back-end
    // that may be unloaded by then.
    auto release = [manager, action] {
        if (manager) manager->invalidateCaches();
        delete action;
    };
    if (tm && tm->isRunning() && !tm->isManagerThread())
        WorldCall::submit(tm, 1, 14, release);
    else
        release();
}

YpResult YpView::resize() {
    YpSceneManager* manager = getSceneManager();
    YpTransactionManager* tm = manager ? manager->getTransactionManager() : nullptr;
    if (renderAction_ && tm) {
        auto* t = new YpResizeTransaction(renderAction_, renderWidth_, renderHeight_);
        // This reference keeps the transaction valid across submit, whatever the queue does with
        // it meanwhile.
        t->ref();
        tm->submit(t, 1, 14);
        t->unref();
    }
    return sendExtent();
}

void YpView::updateFrameRate() { updateFrameRateAt(clockMs()); }

void YpView::updateFrameRateAt(uint32_t nowMs) {
    // The slot written frameCount_ frames ago. With the ring full that is the slot about to be
    // overwritten: ten frames at 20 ms span 200 ms, and 10 * 1000 / 200 gives 50 per second. The
    // first frame, or one with the same time as the oldest, leaves the rate unchanged.
    const uint32_t oldest = ring_[(ringIndex_ - frameCount_ + kRingSize) % kRingSize];
    if (frameCount_ > 0 && nowMs != oldest)
        framesPerSecond_ = float(frameCount_) * 1000.0f / float(nowMs - oldest);
    ring_[ringIndex_] = nowMs;
    ringIndex_ = (ringIndex_ + 1) % kRingSize;
    if (frameCount_ < kRingSize) ++frameCount_;
}

// ---- the frame cycle

YpResult YpRenderTransaction::execute() {
    // A view that left the scene is not drawn.
    if (!manager_ || manager_->getView() != view_) return kFrameDone;
    auto* draw = new YpDrawTransaction(manager_, view_);
    draw->ref();
    manager_->getTransactionManager()->submit(draw, 0, 13);
    draw->unref();
    manager_->render(view_->getRenderAction());
    return kFrameDone;
}

YpResult YpDrawTransaction::execute() {
    // Checked again, since the view may have left the scene between the queuing of this draw and
    // its turn.
    if (!manager_ || manager_->getView() != view_) return kFrameDone;
    view_->drawFrame();
    manager_->endOfFrame(getTimeStamp());
    return kFrameDone;
}

YpResult YpResizeTransaction::execute() {
    if (action_) action_->setWindowSize(width_, height_);
    return kYpSuccess;
}
