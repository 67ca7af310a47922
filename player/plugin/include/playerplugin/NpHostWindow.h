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
