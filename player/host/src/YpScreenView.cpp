#include <playerhost/YpScreenView.h>

#include <playerui/YpWin32Window.h>

#include <playercore/YpScene.h>

#include <platformui/GlWindow.h>

NpPlayerView::Factory YpScreenView::factory() {
    return [](YpScene* scene, YpHostServices*) -> std::unique_ptr<NpPlayerView> {
        YpView* view = scene ? scene->newView() : nullptr;
        auto* window = dynamic_cast<YpWin32Window*>(view);
        if (!window) {
            if (view) scene->deleteView(view);
            return nullptr;
        }
        return std::make_unique<YpScreenView>(scene, window);
    };
}

YpScreenView::~YpScreenView() { scene_->deleteView(window_); }

int YpScreenView::setWindow(const NpWindowDescription& d) {
    if (!d.window) return -1;
    if (attached_ && d.window == window_->hostWindow()) {
        window_->hostResized(d.width, d.height);
        return 0;
    }
    // Another browser window: the player window moves into it.
    if (attached_) window_->close();
    attached_ = false;
    window_->setHostWindow(d.window);
    if (window_->attach(d.width, d.height) < 0) return -1;
    attached_ = true;
    return 0;
}

int YpScreenView::handleEvent(const NpEvent& e) {
    if (!attached_) return -1;
    switch (e.message) {
        case kNpSize:
            window_->hostResized(int(e.lParam & 0xFFFF), int((e.lParam >> 16) & 0xFFFF));
            return 0;
        case kNpPaint: window_->invalidate(); return 0;
        // The browser's key filter hands over the left and right arrows it
        // took from the focus: the render window gets them.
        case kNpKeyDown:
        case kNpKeyUp: {
            plat::ui::Window* render = window_->renderWindow();
            if (!render || (e.wParam != 0x25 && e.wParam != 0x27)) return -1;
            plat::ui::KeyEvent key;
            key.kind = e.message == kNpKeyDown ? plat::ui::KeyEvent::Down : plat::ui::KeyEvent::Up;
            key.key = e.wParam == 0x25 ? plat::ui::Key::Left : plat::ui::Key::Right;
            key.repeat = (e.lParam >> 30) & 1;
            return render->userKey(key) ? 0 : -1;
        }
        // The pointer and keys go to the player window's own windows.
        default: return -1;
    }
}
