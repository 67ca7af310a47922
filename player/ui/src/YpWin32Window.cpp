/*
 * Shows a scene's frames in a render window placed above a dashboard window, both children of one
 * parent, and passes pointer and key events on to the scene's input devices. Attaching makes the
 * windows, then the surface, then the render action. From there invalidate sends a paint message,
 * paint asks the scene manager for a render, and drawFrame runs the frame, reads the surface back
 * and presents it. Input leaves as queued transactions, so the devices are reached from inside the
 * Transaction Manager. The render window pointer is shared between threads under windowMutex_, the
 * frame count and text under framesMutex_.
 */
#include <playerui/YpWin32Window.h>

#include <playerui/YpWin32ControlPanel.h>

#include <playercore/YpApp.h>
#include <playercore/YpControlPanel.h>
#include <playercore/YpHostServices.h>
#include <playercore/YpInputDeviceManager.h>
#include <playercore/YpPrefs.h>
#include <playercore/YpRenderAction.h>
#include <playercore/YpScene.h>
#include <playercore/YpSceneManager.h>
#include <playercore/YpTransaction.h>
#include <playercore/YpTransactionManager.h>

#include <platformgl/GlOffscreen.h>
#include <platformui/Backend.h>
#include <platformui/Canvas.h>
#include <platformui/Controls.h>
#include <platformui/GlWindow.h>

#include <chrono>
#include <cstdio>
#include <future>

namespace {
// One function run as a transaction of the scene's Transaction Manager.
class YpWindowCall : public YpTransaction {
public:
    explicit YpWindowCall(std::function<void()> fn) : fn_(std::move(fn)) {}
    YpResult execute() override {
        fn_();
        return kYpSuccess;
    }

private:
    std::function<void()> fn_;
};

// Without a manager or a Transaction Manager the function is dropped unrun and the caller gets
// kYpErrNotRunning.
YpResult submitWindowCall(YpSceneManager* manager, int wait, std::function<void()> fn) {
    YpTransactionManager* tm = manager ? manager->getTransactionManager() : nullptr;
    if (!tm) return kYpErrNotRunning;
    auto* call = new YpWindowCall(std::move(fn));
    // This reference keeps the call alive until submit has returned, whatever the queue does with
    // it meanwhile; unref then gives up only this function's share.
    call->ref();
    const YpResult result = tm->submit(call, wait, 14);
    call->unref();
    return result;
}

// True only when a running Transaction Manager works on some other thread. On the manager's own
// thread reopen must not wait for a transaction, since that transaction could not start until the
// wait ended.
bool managerRunsElsewhere(YpSceneManager* manager) {
    YpTransactionManager* tm = manager ? manager->getTransactionManager() : nullptr;
    return tm && tm->isRunning() && !tm->isManagerThread();
}

// Packs the modifiers into bits, so Ctrl with Shift gives 2 | 1 = 3. sendModifiers unpacks the
// same bits and must change along with this.
int modifierMaskOf(const plat::ui::Mods& mods) {
    return (mods.alt ? 4 : 0) | (mods.ctrl ? 2 : 0) | (mods.shift ? 1 : 0);
}
}  // namespace

// The render window: shows the presented frames and brings the pointer,
// the paint message and the leave timer to the view.
class YpRenderWindow : public plat::ui::GlWindow {
public:
    explicit YpRenderWindow(YpWin32Window& view) : view_(&view) {}

protected:
    void onUser(unsigned msg, intptr_t, intptr_t) override {
        if (msg == YpWin32Window::kPaintMessage) view_->paint();
    }
    // Reports each event as handled, even those the view ignores.
    bool onMouse(const plat::ui::MouseEvent& e) override {
        view_->mouse(e);
        return true;
    }
    void onTimer(int id) override {
        if (id == YpWin32Window::kLeaveTimer) view_->pointerLeft();
    }
    void onSize(plat::ui::Size size) override { view_->renderResized(size.width, size.height); }
    bool onKey(const plat::ui::KeyEvent& e) override { return view_->key(e); }
    // The frame, then the frame-rate text over it, white on black.
    void onPaint(plat::ui::Canvas& canvas) override {
        GlWindow::onPaint(canvas);
        // A copy made under the frames lock, so drawFrame can store a new text while this one is
        // drawn. It is empty when the frame rate is switched off.
        const std::string text = view_->frameText();
        if (text.empty()) return;
        plat::ui::FontDesc desc;
        desc.face = "Courier New";
        desc.height = 10;
        desc.bold = true;
        const plat::ui::FontId font = canvas.font(desc);
        // The text starts 20 pixels above the lower edge: in a window 480 high, at y = 460.
        const plat::ui::Point at{10, rect().height() - 20};
        const plat::ui::Size size = canvas.textExtent(font, text);
        // The box has the measured size of the text and must be filled first, or it would cover
        // the letters.
        canvas.fillRect(plat::ui::Rect::xywh(at.x, at.y, size.width, size.height), 0);
        canvas.text(font, at, text, 0xFFFFFF, plat::ui::TextAnchor::TopLeft);
    }

private:
    // Not owned. The view makes this window and drops it in destroyWindows.
    YpWin32Window* view_;
};

YpWin32Window::YpWin32Window(YpScene* scene, YpHostServices* host) : YpSurfaceView(scene, host) {}

// Turns a uint32_t thrown during construction into a null result; exceptions of other types pass
// through to the caller.
YpWin32Window* YpWin32Window::create(YpScene* scene, YpHostServices* host) {
    try {
        return new YpWin32Window(scene, host);
    } catch (uint32_t) {
        return nullptr;  // the fatal message was shown
    }
}

void YpWin32Window::install() {
    YpWin32ControlPanel::install();
    // Views made through this factory come from create, so the factory can return null too.
    YpScene::setViewFactory(
        [](YpScene* scene, YpHostServices* host) -> YpView* { return create(scene, host); });
}

YpWin32Window::~YpWin32Window() { close(); }

// Goes from user to used: the render action first, because its back-end draws into the surface,
// and the surface last.
void YpWin32Window::close() {
    destroyRenderAction();
    dashboard_->closeWindow();
    destroyWindows();
    surface_.reset();
}

// Null before makeWindows and after destroyWindows. The lock covers reading the pointer and does
// not keep the window alive once this returns.
plat::ui::GlWindow* YpWin32Window::renderWindow() const {
    std::lock_guard<std::mutex> lock(windowMutex_);
    return render_;
}

// The parent window of the host's size with the dashboard window at its
// bottom and the render window above it.
bool YpWin32Window::makeWindows() {
    if (!hostWindow_) return false;
    auto parent = std::make_unique<plat::ui::Placeholder>();
    parent->setText("Nimbra Player");
    parent->setRect({0, 0, parentWidth_, parentHeight_});
    parent_ = &hostWindow_->addChild(std::move(parent));
    if (auto* panel = dynamic_cast<YpWin32ControlPanel*>(dashboard_.get()))
        panel->setParentWindow(parent_);
    dashboard_->attach(YpWindowDescription(0, 0, parentWidth_, parentHeight_, nullptr, -1));
    auto render = std::make_unique<YpRenderWindow>(*this);
    render->setText("Render Window");
    // The render window gets what the dashboard leaves over: a parent 480 high with a panel of 40
    // and an inset of 2 gives 438. A panel taller than the parent gives 0 instead of a negative
    // height.
    render->setRect({0, 0, parentWidth_ - insetX_,
                     std::max(parentHeight_ - dashboard_->panelHeight() - insetY_, 0)});
    // Kept as a plain pointer because ownership moves to the parent on the next line.
    YpRenderWindow* made = render.get();
    parent_->addChild(std::move(render));
    // The pointer is published last, so another thread finds either null or a window that already
    // has its size and parent.
    std::lock_guard<std::mutex> lock(windowMutex_);
    render_ = made;
    return true;
}

void YpWin32Window::destroyWindows() {
    if (auto* panel = dynamic_cast<YpWin32ControlPanel*>(dashboard_.get())) panel->releaseWindow();
    {
        // Cleared before the parent is destroyed: a thread that takes the lock afterwards finds
        // null and skips its drawing, instead of using a window that is going away.
        std::lock_guard<std::mutex> lock(windowMutex_);
        render_ = nullptr;
    }
    if (parent_ && hostWindow_) hostWindow_->destroyChild(*parent_);
    parent_ = nullptr;
}

// Returns 0x21000001 on success and -1 when there is no host window, a side is below 1, or the
// windows, surface or renderer cannot be made.
int YpWin32Window::attach(int width, int height) {
    rememberRendererPreferences();
    parentWidth_ = width;
    parentHeight_ = height;
    if (!hostWindow_ || width < 1 || height < 1) return -1;
    if (!makeWindows()) return -1;
    dashboard_->setVisible(true);
    renderWidth_ = width - insetX_;
    renderHeight_ = height - dashboard_->panelHeight() - insetY_;
    // The fallback is tried only when the surface exists but the render action would not open. If
    // that fails as well, the windows are taken down again so that no half-built view stays
    // behind.
    if (!makeSurface() || (!openRenderAction() && !fallBackToNoRender())) {
        destroyRenderAction();
        destroyWindows();
        return -1;
    }
    prepareScene();
    render_->setFocus();
    // The devices learn the size before the first frame is asked for.
    sendExtent();
    invalidate();
    return 0x21000001;
}

// ---- frames

void YpWin32Window::invalidate() {
    // Stays set until paint runs, which lets a pointer move notice that a frame is still owed.
    invalidated_ = true;
    // On the UI thread the paint runs at once and reaches the scene manager's
    // frame lock, which the manager thread holds while it invalidates: only
    // other threads take the window lock here (the UI thread alone changes
    // the render window).
    if (plat::ui::Backend::current().onUiThread()) {
        if (render_) render_->sendOrPostUser(kPaintMessage, 0, 0);
        return;
    }
    std::lock_guard<std::mutex> lock(windowMutex_);
    if (render_) render_->sendOrPostUser(kPaintMessage, 0, 0);
}

void YpWin32Window::paint() {
    // Cleared before the render is requested, so an invalidate that comes in during the request
    // sets it again and is not lost.
    invalidated_ = false;
    YpSceneManager* manager = getSceneManager();
    // A render window of no size is not painted.
    if (!manager || !surface_ || renderWidth_ < 1 || renderHeight_ < 1) return;
    manager->requestRender();
}

void YpWin32Window::drawFrame() {
    if (!renderAction_) return;
    const auto start = std::chrono::steady_clock::now();
    renderAction_->resetFrame();
    if (YpSceneManager* manager = getSceneManager()) manager->beginFrame(renderAction_);
    // Decides the rest of the method: a frame that did not start is neither presented nor counted,
    // and leaves the old text in place.
    const bool shown = renderAction_->isFrameStarted();
    // Held until the drag marks are back, so ending the frame, presenting it and redrawing the
    // marks form one step for whoever else takes the frame lock.
    lockFrame();
    renderAction_->endFrame();
    if (shown && surface_) {
        // The read-back happens before windowMutex_ is taken, which keeps the wait short for
        // threads that want the window.
        const std::vector<uint8_t> rows = surface_->readRows();
        std::lock_guard<std::mutex> lock(windowMutex_);
        if (render_) render_->present(rows, surface_->width(), surface_->height());
    }
    // The new frame took the old marks with it.
    dashboard_->redrawDragFeedback();
    unlockFrame();
    updateFrameRate();
    if (!shown) return;
    const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now() - start);
    std::string text;
    if (frameRateShown_) {
        char line[64];
        // At 59.9 frames per second and 16 ms the full text is " 59.9 fps  16 ms". The time is
        // added only when the rate is shown too, and it includes the read-back and the presenting.
        std::snprintf(line, sizeof line, "%5.1f fps ", double(getFramesPerSecond()));
        text = line;
        if (frameTimeShown_) text += " " + std::to_string(took.count()) + " ms";
    }
    {
        // Count and text change under one lock. The waiters are notified after it is released, so
        // they do not wake only to block on it.
        std::lock_guard<std::mutex> lock(framesMutex_);
        ++framesShown_;
        frameText_ = text;
    }
    framesChanged_.notify_all();
}

std::string YpWin32Window::frameText() const {
    std::lock_guard<std::mutex> lock(framesMutex_);
    return frameText_;
}

int YpWin32Window::framesShown() const {
    std::lock_guard<std::mutex> lock(framesMutex_);
    return framesShown_;
}

// The number is compared with the running total, not counted from the call: if framesShown gives
// 5, waiting for one more frame means passing 6. Returns at once when the total is already
// reached, and false on timeout.
bool YpWin32Window::waitForFrames(int frames, int timeoutMs) {
    std::unique_lock<std::mutex> lock(framesMutex_);
    return framesChanged_.wait_for(lock, std::chrono::milliseconds(timeoutMs),
                                   [&] { return framesShown_ >= frames; });
}

// ---- layout and size

void YpWin32Window::layout() {
    // The flag drops nested calls that arrive while the resizing below is still under way.
    if (!parent_ || layingOut_) return;
    layingOut_ = true;
    const int w = parentWidth_ - insetX_, h = parentHeight_ - insetY_;
    auto* drawn = dynamic_cast<YpWin32ControlPanel*>(dashboard_.get());
    plat::ui::Window* dashboardWindow = drawn ? drawn->window() : nullptr;
    // The dashboard hears the width first: its height follows its art size.
    if (dashboardWindow && dashboard_->width() != w)
        dashboard_->resize(w, dashboard_->panelHeight());
    // Read again after the resize, because the new width may have changed the height.
    const int panel = dashboard_->panelHeight();
    // Without a panel the render window fills the area. Otherwise, with h = 480 and a panel of 40,
    // it covers 0 to 440 and the dashboard 440 to 480; the rectangles hold edges, not sizes.
    if (panel <= 0) {
        if (render_) render_->setRect({0, 0, w, h});
    } else {
        if (render_) render_->setRect({0, 0, w, std::max(h - panel, 0)});
        if (dashboardWindow) {
            dashboardWindow->setRect({0, h - panel, w, h});
            dashboardWindow->invalidate();
        }
    }
    layingOut_ = false;
}

void YpWin32Window::hostResized(int width, int height) {
    // An empty host size is ignored, so the last usable size stays in force.
    if (width < 1 || height < 1) return;
    parentWidth_ = width;
    parentHeight_ = height;
    if (!parent_) return;
    parent_->setRect({0, 0, width, height});
    // The render size is not set here: layout moves the render window, whose onSize leads to
    // renderResized.
    layout();
}

void YpWin32Window::renderResized(int width, int height) {
    if (width == renderWidth_ && height == renderHeight_) return;
    renderWidth_ = width;
    renderHeight_ = height;
    // While reopen rebuilds the windows only the size is recorded, since reopen makes the new
    // surface itself.
    if (rebuilding_) return;
    if (!renderAction_) {
        sendExtent();
        return;
    }
    // The back-end draws into the surface: a new size is a new surface,
    // made while the Transaction Manager holds no frame.
    YpSceneManager* manager = getSceneManager();
    // The order matters: caches and renderer let go of the old surface before makeSurface replaces
    // it, and only then is the renderer opened again.
    auto swap = [this, manager] {
        if (manager) manager->invalidateCaches();
        renderAction_->releaseRenderer();
        makeSurface();
        reopenOnManagerThread();
    };
    if (manager)
        manager->onManagerThread(swap);
    else
        swap();
    resize();
    invalidate();
}

// Only y shifts, as both windows start at the left edge. With a parent 480 high, no inset, a panel
// of 40 and the render window at the top, (5, 10) becomes (5, 450), below the visible render area.
plat::ui::Point YpWin32Window::dashboardToRenderWindow(int x, int y) const {
    const int renderTop = render_ ? render_->rect().top : 0;
    const int dashboardTop = parentHeight_ - insetY_ - dashboard_->panelHeight();
    return {x, y + dashboardTop - renderTop};
}

// ---- renderer reopen

void YpWin32Window::reopen() {
    if (!parent_) return;
    YpSceneManager* manager = getSceneManager();
    // The work is split by thread: release and the final reopening belong to the manager thread,
    // rebuild to the thread that called reopen.
    auto release = [this, manager] {
        if (manager) manager->invalidateCaches();
        if (renderAction_) renderAction_->releaseRenderer();
    };
    auto rebuild = [this] {
        // Keeps size messages from the new windows from swapping the surface in the middle of the
        // rebuild.
        rebuilding_ = true;
        destroyWindows();
        makeWindows();
        renderWidth_ = parentWidth_ - insetX_;
        renderHeight_ = std::max(parentHeight_ - dashboard_->panelHeight() - insetY_, 0);
        makeSurface();
        rebuilding_ = false;
    };
    // No other thread is drawing in this case, so the three steps can simply follow each other.
    if (!managerRunsElsewhere(manager)) {
        release();
        rebuild();
        reopenOnManagerThread();
    } else {
        // Two locks: the manager thread lets the renderer go and waits while
        // this thread makes the new windows, so no frame meets a window
        // being destroyed.
        auto released = std::make_shared<std::promise<void>>();
        auto rebuilt = std::make_shared<std::promise<void>>();
        std::shared_future<void> rebuiltDone = rebuilt->get_future().share();
        std::future<void> releasedDone = released->get_future();
        const YpResult submitted =
            submitWindowCall(manager, 0, [this, release, released, rebuiltDone] {
                release();
                released->set_value();
                rebuiltDone.wait();
                reopenOnManagerThread();
            });
        // A refused transaction would never fulfil the promise, so waiting for it would hang; all
        // steps run here instead.
        if (ypFailed(submitted)) {
            release();
            rebuild();
            reopenOnManagerThread();
        } else {
            releasedDone.wait();
            rebuild();
            rebuilt->set_value();
        }
    }
    // The render window is a new one, so focus, extent and layout have to be set up again.
    if (render_) render_->setFocus();
    sendExtent();
    layout();
    invalidate();
}

// ---- feedback

void YpWin32Window::drawRubberBand(int x1, int y1, int x2, int y2) {
    using plat::ui::Feedback;
    std::lock_guard<std::mutex> lock(windowMutex_);
    if (!render_) return;
    render_->toggleFeedback({Feedback::Line, {x1, y1}, {x2, y2}});
    // The second line lies one pixel right and down, which thickens the band: (10, 10) to (50, 10)
    // is joined by (11, 11) to (51, 11).
    render_->toggleFeedback({Feedback::Line, {x1 + 1, y1 + 1}, {x2 + 1, y2 + 1}});
}

void YpWin32Window::drawCrosshair(int x, int y) {
    using plat::ui::Feedback;
    std::lock_guard<std::mutex> lock(windowMutex_);
    if (!render_) return;
    // Four arms run from 2 to 7 pixels off the centre and leave the centre itself free. At (100,
    // 100) the upper arm goes from y = 98 to y = 93.
    render_->toggleFeedback({Feedback::Line, {x, y - 2}, {x, y - 7}});
    render_->toggleFeedback({Feedback::Line, {x, y + 2}, {x, y + 7}});
    render_->toggleFeedback({Feedback::Line, {x - 2, y}, {x - 7, y}});
    render_->toggleFeedback({Feedback::Line, {x + 2, y}, {x + 7, y}});
}

// ---- input

YpResult YpWin32Window::toInputDevices(std::function<void(YpInputDeviceManager*)> fn) {
    YpSceneManager* manager = getSceneManager();
    // The devices are looked up when the call runs: they go on the manager
    // thread when the world shuts down.
    return submitWindowCall(manager, 0, [manager, fn = std::move(fn)] {
        if (YpInputDeviceManager* devices = manager->getInputDevices()) fn(devices);
    });
}

YpResult YpWin32Window::sendExtent() {
    const float width = float(renderWidth_), height = float(renderHeight_);
    return toInputDevices(
        [width, height](YpInputDeviceManager* d) { d->sendExtent(width, height); });
}

YpResult YpWin32Window::sendButtons(int x, int y) {
    // The button states are copied now, so a later click cannot change a call that is still
    // queued. Index 0 is left, 1 middle and 2 right; 1 means pressed and 2 released.
    return toInputDevices([x, y, b = buttons_](YpInputDeviceManager* d) {
        d->sendPositionAndButtons(float(x), float(y), b.data(), 3);
    });
}

void YpWin32Window::sendModifiers(const plat::ui::Mods& mods) {
    const int mask = modifierMaskOf(mods);
    // Modifiers travel only when they differ from the last mask sent, so auto-repeating keys do
    // not flood the queue with them.
    if (mask == sentModifiers_) return;
    sentModifiers_ = mask;
    toInputDevices([mask](YpInputDeviceManager* d) {
        const int32_t v[3] = {(mask & 4) ? 1 : 0, (mask & 2) ? 1 : 0, (mask & 1) ? 1 : 0};
        d->sendModifiers(v, 3);
    });
}

void YpWin32Window::mouse(const plat::ui::MouseEvent& e) {
    using plat::ui::MouseAction;
    const int x = e.at.x, y = e.at.y;
    int button = -1;
    bool down = false;
    switch (e.action) {
        case MouseAction::Move:
            // A frame owed is painted before the pointer moves on.
            if (invalidated_) paint();
            dashboard_->updateDragFeedback(x, y);
            toInputDevices(
                [x, y](YpInputDeviceManager* d) { d->sendPosition(float(x), float(y)); });
            lastPointer_ = e.at;
            pointerInside_ = true;
            // Set again on each move. A Leave event only records the position, and pointerLeft
            // sends it when the timer fires.
            if (render_) render_->setTimer(kLeaveTimer, kLeaveMs);
            return;
        case MouseAction::Leave:
            lastPointer_ = e.at;
            pointerInside_ = false;
            return;
        case MouseAction::LeftDown:
        // The second press of a double click counts as a normal press, so it pairs with the
        // release that follows.
        case MouseAction::LeftDouble: button = 0, down = true; break;
        case MouseAction::MiddleDown: button = 1, down = true; break;
        case MouseAction::RightDown: button = 2, down = true; break;
        case MouseAction::LeftUp: button = 0; break;
        case MouseAction::MiddleUp: button = 1; break;
        case MouseAction::RightUp: button = 2; break;
        default: return;
    }
    if (!render_) return;
    if (down) {
        // With the mouse captured, a drag that ends outside the window still delivers its release
        // here.
        render_->captureMouse();
        render_->setFocus();
        dashboard_->beginDragFeedback(x, y);
        sendModifiers(e.mods);
        buttons_[size_t(button)] = 1;
        sendButtons(x, y);
        return;
    }
    dashboard_->endDragFeedback();
    buttons_[size_t(button)] = 2;
    sendButtons(x, y);
    // Capture lasts until no button is pressed: with left and right down, releasing left keeps it
    // because buttons_[2] is still 1.
    if (buttons_[0] != 1 && buttons_[1] != 1 && buttons_[2] != 1) render_->releaseMouse();
}

// The leave timer: once the pointer was seen leaving, the input devices get
// its last position and the timer stops.
void YpWin32Window::pointerLeft() {
    // While the pointer is inside, the timer is left set and checks again later.
    if (pointerInside_ || !render_) return;
    render_->killTimer(kLeaveTimer);
    const int x = lastPointer_.x, y = lastPointer_.y;
    toInputDevices([x, y](YpInputDeviceManager* d) { d->sendPosition(float(x), float(y)); });
}

// Gives Windows virtual-key codes, or 0 for a key without one here. Letters map to their capital,
// so 'a' and 'A' both give 65, and digits keep their character code, '0' being 48.
int YpWin32Window::virtualKeyOf(const plat::ui::KeyEvent& e) {
    using plat::ui::Key;
    switch (e.key) {
        case Key::Back: return 8;
        case Key::Tab: return 9;
        case Key::Return: return 13;
        case Key::Escape: return 27;
        case Key::Space: return 32;
        case Key::PageUp: return 33;
        case Key::PageDown: return 34;
        case Key::End: return 35;
        case Key::Home: return 36;
        case Key::Left: return 37;
        case Key::Up: return 38;
        case Key::Right: return 39;
        case Key::Down: return 40;
        case Key::Insert: return 45;
        case Key::Delete: return 46;
        case Key::F1: return 112;
        case Key::F10: return 121;
        case Key::F11: return 122;
        case Key::Char:
            if (e.ch >= 'a' && e.ch <= 'z') return int(e.ch - 'a' + 'A');
            if ((e.ch >= 'A' && e.ch <= 'Z') || (e.ch >= '0' && e.ch <= '9')) return int(e.ch);
            return e.ch == '\\' ? 220 : 0;
        default: return 0;
    }
}

// Keys go to the input devices, auto-repeats too, unless the viewpoint
// menu is open.
bool YpWin32Window::key(const plat::ui::KeyEvent& e) {
    // Only key-down and key-up events are used; the character event would report the same key
    // press twice.
    if (e.kind == plat::ui::KeyEvent::Char) return false;
    auto* drawn = dynamic_cast<YpWin32ControlPanel*>(dashboard_.get());
    // Reported as handled, so an open menu keeps keys away from the scene.
    if (drawn && drawn->menuOpen()) return true;
    // Sent before the code is looked up, so a modifier change gets through even with a key that
    // has no code.
    sendModifiers(e.mods);
    const int vk = virtualKeyOf(e);
    if (vk == 0) return false;
    const bool down = e.kind == plat::ui::KeyEvent::Down;
    toInputDevices([vk, down](YpInputDeviceManager* d) { d->sendKey(vk, down); });
    return true;
}

// Takes a drag in dashboard coordinates and replays it as the left button in the render window:
// kind 2 is a move, 1 a press, and other values a release.
void YpWin32Window::dragInput(int kind, int x, int y) {
    const plat::ui::Point p = dashboardToRenderWindow(x, y);
    if (kind == 2) {
        toInputDevices([p](YpInputDeviceManager* d) { d->sendPosition(float(p.x), float(p.y)); });
        return;
    }
    buttons_[0] = kind == 1 ? 1 : 2;
    sendButtons(p.x, p.y);
}
