#pragma once
// The window a host gives the plug-in through NPWindow: a UI window whose
// input first goes to an event hook the plug-in installs (the plug-in's
// view of subclassing). Hosts create their plug-in area as one of these.

#include <platformui/Window.h>

#include <cstdint>
#include <functional>
#include <vector>

// One window message as the player reads it.
struct NpEvent {
    uint32_t message;
    uintptr_t wParam;
    intptr_t lParam;
};

enum : uint32_t {
    kNpSize = 0x0005,
    kNpPaint = 0x000F,
    kNpKeyDown = 0x0100,
    kNpKeyUp = 0x0101,
    kNpMouseMove = 0x0200,
    kNpLeftDown = 0x0201,
    kNpLeftUp = 0x0202,
    kNpRightDown = 0x0204,
    kNpRightUp = 0x0205,
    kNpMiddleDown = 0x0207,
    kNpMiddleUp = 0x0208,
};

class NpHostWindow : public plat::ui::Window {
public:
    // Answers whether the plug-in handled the event.
    using Hook = std::function<bool(const NpEvent&)>;

    // UI thread only; an empty hook removes it.
    void setEventHook(Hook hook) { hook_ = std::move(hook); }
    bool hooked() const { return bool(hook_); }
    // Gives an event to the hook; false when none handled it.
    bool deliver(const NpEvent& event) { return hook_ && hook_(event); }
    // The player's finished frame (RGBA rows, top first) for the window to
    // show; UI thread.
    virtual void presentFrame(const std::vector<uint8_t>& rgba, int width, int height) {}

protected:
    void onSize(plat::ui::Size size) override;
    bool onMouse(const plat::ui::MouseEvent& event) override;
    bool onKey(const plat::ui::KeyEvent& event) override;

private:
    Hook hook_;
};

// Inline, so that a host uses the window without linking the plug-in.

namespace npwindow {

inline intptr_t npPackPoint(int x, int y) {
    return intptr_t((uint32_t(x) & 0xFFFFu) | ((uint32_t(y) & 0xFFFFu) << 16));
}

// Virtual-key codes of the keys that are not characters; 0 for the rest.
inline uintptr_t npVirtualKey(const plat::ui::KeyEvent& event) {
    using plat::ui::Key;
    switch (event.key) {
        case Key::Return: return 0x0D;
        case Key::Tab: return 0x09;
        case Key::Escape: return 0x1B;
        case Key::Back: return 0x08;
        case Key::Delete: return 0x2E;
        case Key::Left: return 0x25;
        case Key::Up: return 0x26;
        case Key::Right: return 0x27;
        case Key::Down: return 0x28;
        case Key::Home: return 0x24;
        case Key::End: return 0x23;
        case Key::PageUp: return 0x21;
        case Key::PageDown: return 0x22;
        case Key::Insert: return 0x2D;
        case Key::Space: return 0x20;
        case Key::F1: return 0x70;
        case Key::F10: return 0x79;
        case Key::F11: return 0x7A;
        case Key::Char:
            return event.ch < 0x80
                       ? uintptr_t(event.ch >= 'a' && event.ch <= 'z' ? event.ch - 32 : event.ch)
                       : 0;
        case Key::None: return 0;
    }
    return 0;
}

}  // namespace npwindow

inline void NpHostWindow::onSize(plat::ui::Size size) {
    deliver({kNpSize, 0, npwindow::npPackPoint(size.width, size.height)});
}

inline bool NpHostWindow::onMouse(const plat::ui::MouseEvent& event) {
    using plat::ui::MouseAction;
    uint32_t message = 0;
    switch (event.action) {
        case MouseAction::Move: message = kNpMouseMove; break;
        case MouseAction::LeftDown:
        case MouseAction::LeftDouble: message = kNpLeftDown; break;
        case MouseAction::LeftUp: message = kNpLeftUp; break;
        case MouseAction::RightDown: message = kNpRightDown; break;
        case MouseAction::RightUp: message = kNpRightUp; break;
        case MouseAction::MiddleDown: message = kNpMiddleDown; break;
        case MouseAction::MiddleUp: message = kNpMiddleUp; break;
        case MouseAction::Wheel:
        case MouseAction::Leave: return false;
    }
    return deliver({message, 0, npwindow::npPackPoint(event.at.x, event.at.y)});
}

inline bool NpHostWindow::onKey(const plat::ui::KeyEvent& event) {
    if (event.kind == plat::ui::KeyEvent::Char) return false;
    const uintptr_t key = npwindow::npVirtualKey(event);
    if (!key) return false;
    const bool down = event.kind == plat::ui::KeyEvent::Down;
    const intptr_t data = down ? (event.repeat ? intptr_t(1) << 30 : 0) : intptr_t(0xC0000000u);
    return deliver({down ? kNpKeyDown : kNpKeyUp, key, data});
}
