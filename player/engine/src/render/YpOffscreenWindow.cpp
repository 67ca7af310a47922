/*
 * Draws a scene into an offscreen surface, keeps the pixels of the last shown frame in memory and
 * takes mouse, key and size input through calls. paint() asks the scene manager for a render;
 * drawFrame() then runs the frame, stores its pixels, counts the cycle and wakes those waiting for
 * it. framesMutex_ covers the stored frame and the counters, inputMutex_ the held modifier keys
 * and buttons. attach() has to come first, since painting and resizing do nothing without the
 * surface it makes.
 */
#include <playercore/YpOffscreenWindow.h>

#include "RenderLog.h"
#include "world/WorldCall.h"

#include <playercore/YpControlPanel.h>
#include <playercore/YpInputDeviceManager.h>
#include <playercore/YpRenderAction.h>
#include <playercore/YpScene.h>
#include <playercore/YpSceneManager.h>
#include <playercore/YpTransactionManager.h>

#include <platformgl/GlOffscreen.h>

#include <algorithm>
#include <chrono>
#include <future>

namespace {
// The modifier bit of a virtual-key code (4 Alt, 2 Control, 1 Shift; the
// left and right keys count as the key), 0 for other keys.
int modifierBit(int key) {
    switch (key) {
        case 16:
        case 160:
        case 161: return 1;
        case 17:
        case 162:
        case 163: return 2;
        case 18:
        case 164:
        case 165: return 4;
        default: return 0;
    }
}
}  // namespace

YpOffscreenWindow::YpOffscreenWindow(YpScene* scene, YpHostServices* host)
    : YpSurfaceView(scene, host) {}

// Only a uint32_t thrown while constructing turns into null; any other exception goes on to the
// caller. The pointer is not kept here, so the caller owns the window.
YpOffscreenWindow* YpOffscreenWindow::create(YpScene* scene, YpHostServices* host) {
    try {
        return new YpOffscreenWindow(scene, host);
    } catch (uint32_t) {
        return nullptr;  // the fatal message was shown
    }
}

YpOffscreenWindow::~YpOffscreenWindow() { close(); }

void YpOffscreenWindow::close() {
    // The render action goes while the surface still exists. Once the surface is reset, paint()
    // returns 0 and injectResize() fails.
    destroyRenderAction();
    dashboard_->closeWindow();
    surface_.reset();
}

int YpOffscreenWindow::attach(int width, int height) {
    rememberRendererPreferences();
    parentWidth_ = width;
    parentHeight_ = height;
    const int result = dashboard_->attach(YpWindowDescription(0, 0, width, height, nullptr, -1));
    // A dashboard that draws takes its strip under the frame.
    if (dashboard_->drawsStrip()) dashboard_->setVisible(true);
    // Read after the dashboard is attached and shown, so that its strip can count. With a 640x480
    // window, a 40 high panel and no insets, the frame is 640x440.
    renderWidth_ = width - insetX_;
    renderHeight_ = height - dashboard_->panelHeight() - insetY_;
    if (!makeSurface()) return -1;
    // A renderer that fails to open is not yet an error: -1 is returned only when the fallback
    // without rendering fails too.
    if (!openRenderAction() && !fallBackToNoRender()) return -1;
    prepareScene();
    // A window made at its size tells the input devices, as its first size
    // message would.
    sendExtent();
    // The window is shown: it gets painted.
    invalidate();
    return result;
}

void YpOffscreenWindow::invalidate() {
    // With autoPaint_ off, the flag stays set until a later paint() gets past its checks.
    invalidated_ = true;
    if (autoPaint_) paint();
}

// Returns the number of this paint, to be compared with the frame cycles, or 0 when no render was
// requested.
int YpOffscreenWindow::paint() {
    YpSceneManager* manager = getSceneManager();
    // A render window of no size is not painted.
    if (!surface_ || !manager) return 0;
    invalidated_ = false;
    int paint = 0;
    {
        // Each paint is one render transaction and so one frame cycle.
        std::lock_guard<std::mutex> lock(framesMutex_);
        paint = ++paints_;
    }
    manager->requestRender();
    return paint;
}

// ---- the frame

void YpOffscreenWindow::drawFrame() {
    bool shown = false;
    if (renderAction_) {
        renderAction_->resetFrame();
        if (YpSceneManager* manager = getSceneManager()) manager->beginFrame(renderAction_);
        // Read before endFrame() closes the frame. It decides whether the pixels are stored and
        // the shown count goes up.
        shown = renderAction_->isFrameStarted();
        lockFrame();
        renderAction_->endFrame();
        dashboard_->redrawDragFeedback();
        if (shown) readBack();
        unlockFrame();
        updateFrameRate();
    }
    {
        // Counted after readBack(), so a waiter that wakes finds this frame or a later one. The
        // cycle counts even when nothing was shown or there is no render action; otherwise
        // paintAndWait() would sit out its timeout.
        std::lock_guard<std::mutex> lock(framesMutex_);
        ++frameCycles_;
        if (shown) ++framesShown_;
    }
    framesChanged_.notify_all();
}

void YpOffscreenWindow::readBack() {
    // The slow read runs before framesMutex_ is taken, and the swap keeps the lock short. The old
    // pixels, now in rows, are freed after the unlock.
    std::vector<uint8_t> rows = surface_->readRows();
    std::lock_guard<std::mutex> lock(framesMutex_);
    frame_.swap(rows);
}

int YpOffscreenWindow::getFrameCycles() const {
    std::lock_guard<std::mutex> lock(framesMutex_);
    return frameCycles_;
}

int YpOffscreenWindow::getFramesShown() const {
    std::lock_guard<std::mutex> lock(framesMutex_);
    return framesShown_;
}

// The count is checked before sleeping, so waiting for cycle 5 when 7 are done returns true at
// once. False means the time ran out.
bool YpOffscreenWindow::waitForFrameCycles(int cycles, int timeoutMs) {
    std::unique_lock<std::mutex> lock(framesMutex_);
    return framesChanged_.wait_for(lock, std::chrono::milliseconds(timeoutMs),
                                   [&] { return frameCycles_ >= cycles; });
}

bool YpOffscreenWindow::paintAndWait(int timeoutMs) {
    const int paint = this->paint();
    return paint > 0 && waitForFrameCycles(paint, timeoutMs);
}

std::vector<uint8_t> YpOffscreenWindow::getFramePixels() const {
    std::lock_guard<std::mutex> lock(framesMutex_);
    return frame_;
}

std::vector<uint8_t> YpOffscreenWindow::getWindowPixels(int& width, int& height) const {
    std::vector<uint8_t> pixels;
    {
        std::lock_guard<std::mutex> lock(framesMutex_);
        pixels = frame_;
        width = renderWidth_;
        height = renderHeight_;
    }
    std::vector<uint8_t> strip;
    int stripWidth = 0, stripHeight = 0;
    // The strip's rows can follow the frame's rows as one image only if both are equally wide:
    // 640x440 and 640x40 give 640x480. Otherwise the frame is returned alone, with its own height.
    if (!dashboard_->drawStrip(strip, stripWidth, stripHeight) || stripWidth != width)
        return pixels;
    pixels.insert(pixels.end(), strip.begin(), strip.end());
    height += stripHeight;
    return pixels;
}

std::array<uint8_t, 4> YpOffscreenWindow::getFramePixel(int x, int y) const {
    std::lock_guard<std::mutex> lock(framesMutex_);
    // Four bytes a pixel, row by row: x 2, y 1 at width 640 starts at byte 2568. A negative
    // coordinate gives a meaningless offset, but the next check returns before it is used. The
    // check against frame_.size() covers the time before the first frame, and after a resize while
    // a smaller frame is still stored.
    const size_t at = (size_t(y) * size_t(renderWidth_) + size_t(x)) * 4;
    if (x < 0 || y < 0 || x >= renderWidth_ || y >= renderHeight_ || at + 4 > frame_.size())
        return {0, 0, 0, 0};
    return {frame_[at], frame_[at + 1], frame_[at + 2], frame_[at + 3]};
}

// ---- renderer reopen

void YpOffscreenWindow::reopen(bool announceExtent) {
    YpSceneManager* manager = getSceneManager();
    YpTransactionManager* tm = manager ? manager->getTransactionManager() : nullptr;
    auto release = [this, manager] {
        if (manager) manager->invalidateCaches();
        if (renderAction_) renderAction_->releaseRenderer();
    };
    auto reopenHere = [&] {
        release();
        makeSurface();
        reopenOnManagerThread();
    };
    // On the manager thread itself, waiting for a transaction would never end, so the work is done
    // directly. The same goes when no manager is running to take it.
    if (!tm || !tm->isRunning() || tm->isManagerThread()) {
        reopenHere();
        return;
    }
    // Two locks: the manager thread lets the renderer go and waits while
    // this thread makes the new window.
    auto released = std::make_shared<std::promise<void>>();
    // Shared pointers, because a promise cannot be copied while the submitted function may be, and
    // both threads use it.
    auto rebuilt = std::make_shared<std::promise<void>>();
    std::shared_future<void> rebuiltDone = rebuilt->get_future().share();
    std::future<void> releasedDone = released->get_future();
    const YpResult submitted = WorldCall::submit(tm, 0, 14, [this, release, released, rebuiltDone] {
        release();
        released->set_value();
        rebuiltDone.wait();
        reopenOnManagerThread();
    });
    // A transaction that was not accepted will never set released, so waiting for it would hang.
    if (ypFailed(submitted)) {
        reopenHere();
        return;
    }
    // The surface may be replaced only after the manager thread has let the renderer go. That
    // thread then stays blocked until rebuilt is set, so each path from here must reach
    // set_value().
    releasedDone.wait();
    makeSurface();
    dashboard_->attach(YpWindowDescription(0, 0, parentWidth_, parentHeight_, nullptr, -1));
    rebuilt->set_value();
    if (announceExtent) sendExtent();
    layout();
}

// ---- input

YpResult YpOffscreenWindow::submitInput(std::function<void(YpInputDeviceManager*)> fn) {
    YpSceneManager* manager = getSceneManager();
    YpTransactionManager* tm = manager ? manager->getTransactionManager() : nullptr;
    if (!tm) return kYpErrNotRunning;
    // The devices are looked up when the transaction runs: they go on the
    // manager thread when the world is shut down.
    return WorldCall::submit(tm, 0, 14, [manager, fn = std::move(fn)] {
        if (YpInputDeviceManager* devices = manager->getInputDevices()) fn(devices);
    });
}

int YpOffscreenWindow::getModifierMask() const {
    std::lock_guard<std::mutex> lock(inputMutex_);
    int mask = 0;
    for (int key : heldModifierKeys_) mask |= modifierBit(key);
    return mask;
}

std::array<int32_t, 3> YpOffscreenWindow::getButtonStates() const {
    std::lock_guard<std::mutex> lock(inputMutex_);
    return buttons_;
}

// The caller must hold inputMutex_. The mask is worked out again here because getModifierMask()
// would lock the same mutex twice. Only a change is sent, as Alt, Control, Shift: Control with
// Shift is mask 3 and goes out as 0, 1, 1.
YpResult YpOffscreenWindow::checkModifiers() {
    int mask = 0;
    for (int key : heldModifierKeys_) mask |= modifierBit(key);
    if (mask == sentModifierMask_) return kYpSuccess;
    sentModifierMask_ = mask;
    const int32_t values[3] = {(mask & 4) ? 1 : 0, (mask & 2) ? 1 : 0, (mask & 1) ? 1 : 0};
    return submitInput([a = values[0], c = values[1], s = values[2]](YpInputDeviceManager* d) {
        const int32_t v[3] = {a, c, s};
        d->sendModifiers(v, 3);
    });
}

YpResult YpOffscreenWindow::submitButtons(int x, int y) {
    return submitInput([x, y, b = buttons_](YpInputDeviceManager* d) {
        d->sendPositionAndButtons(float(x), float(y), b.data(), 3);
    });
}

YpResult YpOffscreenWindow::sendExtent() {
    std::lock_guard<std::mutex> lock(inputMutex_);
    const float width = float(renderWidth_), height = float(renderHeight_);
    return submitInput([width, height](YpInputDeviceManager* d) { d->sendExtent(width, height); });
}

YpResult YpOffscreenWindow::injectMouseMove(int x, int y) {
    std::lock_guard<std::mutex> lock(inputMutex_);
    return submitInput([x, y](YpInputDeviceManager* d) { d->sendPosition(float(x), float(y)); });
}

YpResult YpOffscreenWindow::injectLeave(int x, int y) { return injectMouseMove(x, y); }

YpResult YpOffscreenWindow::injectButtonDown(int button, int x, int y) {
    if (button < kLeftButton || button > kRightButton) return kYpFailure;
    std::lock_guard<std::mutex> lock(inputMutex_);
    // Modifiers go first, so that the devices know them when the button arrives.
    checkModifiers();
    // Down is stored as 1 and up as 2. The array is sent whole, so a button event carries the
    // state of all three buttons.
    buttons_[size_t(button)] = 1;
    return submitButtons(x, y);
}

YpResult YpOffscreenWindow::injectButtonUp(int button, int x, int y) {
    if (button < kLeftButton || button > kRightButton) return kYpFailure;
    std::lock_guard<std::mutex> lock(inputMutex_);
    buttons_[size_t(button)] = 2;
    return submitButtons(x, y);
}

YpResult YpOffscreenWindow::injectKeyDown(int virtualKey, bool repeat) {
    std::lock_guard<std::mutex> lock(inputMutex_);
    // Holding a key down sends one key event, not one per repeat.
    if (repeat) return kYpSuccess;
    // A key is listed once, so one key up removes it. Left and right are listed apart: with 160
    // and 161 both held, releasing one leaves the Shift bit set.
    if (modifierBit(virtualKey) && std::find(heldModifierKeys_.begin(), heldModifierKeys_.end(),
                                             virtualKey) == heldModifierKeys_.end())
        heldModifierKeys_.push_back(virtualKey);
    checkModifiers();
    return submitInput([virtualKey](YpInputDeviceManager* d) { d->sendKey(virtualKey, true); });
}

YpResult YpOffscreenWindow::injectKeyUp(int virtualKey) {
    std::lock_guard<std::mutex> lock(inputMutex_);
    std::erase(heldModifierKeys_, virtualKey);
    checkModifiers();
    return submitInput([virtualKey](YpInputDeviceManager* d) { d->sendKey(virtualKey, false); });
}

YpResult YpOffscreenWindow::injectResize(int width, int height) {
    if (!surface_) return kYpFailure;
    const int renderWidth = width - insetX_;
    const int renderHeight = height - dashboard_->panelHeight() - insetY_;
    const int maxSide = plat::GlOffscreenSurface::kMaxSide;
    // Checked before anything is stored, so a refused size leaves the window as it was. A height
    // of 40 with a 40 high panel leaves no rows and is refused.
    if (renderWidth < 1 || renderHeight < 1 || renderWidth > maxSide || renderHeight > maxSide)
        return kYpFailure;
    {
        std::lock_guard<std::mutex> lock(framesMutex_);
        parentWidth_ = width;
        parentHeight_ = height;
        renderWidth_ = renderWidth;
        renderHeight_ = renderHeight;
    }
    // framesMutex_ is released by now: reopen() may wait for the manager thread, and drawing a
    // frame takes the same mutex.
    reopen(false);
    return resize();
}
