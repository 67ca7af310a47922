/*
 * Turns the UI toolkit's size, mouse and key events into window messages and offers them to the
 * installed hook through deliver(). Positions and sizes travel packed in lParam, key codes in
 * wParam. For mouse and key events the hook's answer is returned to the toolkit; for a size change
 * it is ignored.
 */
#include <playerplugin/NpHostWindow.h>

namespace {

// The low 16 bits hold x and the next 16 hold y: (-1, 2) becomes 0x2FFFF. A reader must
// sign-extend each half to get negative positions back.
intptr_t npPackPoint(int x, int y) {
    return intptr_t((uint32_t(x) & 0xFFFFu) | ((uint32_t(y) & 0xFFFFu) << 16));
}

// Virtual-key codes of the keys that are not characters; 0 for the rest.
uintptr_t npVirtualKey(const plat::ui::KeyEvent& event) {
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
    // Letters share one code for both cases: 'a' (97) becomes 65, the code of 'A'. Characters from
    // 0x80 up give 0, which onKey takes as no key.
    case Key::Char: return event.ch < 0x80 ? uintptr_t(event.ch >= 'a' && event.ch <= 'z' ? event.ch - 32 : event.ch) : 0;
    case Key::None: return 0;
    }
    return 0;
}

}  // namespace

void NpHostWindow::onSize(plat::ui::Size size) {
    deliver({kNpSize, 0, npPackPoint(size.width, size.height)});
}

bool NpHostWindow::onMouse(const plat::ui::MouseEvent& event) {
    using plat::ui::MouseAction;
    uint32_t message = 0;
    switch (event.action) {
    case MouseAction::Move: message = kNpMouseMove; break;
    // A double click reaches the hook as another ordinary left press.
    case MouseAction::LeftDown:
    case MouseAction::LeftDouble: message = kNpLeftDown; break;
    case MouseAction::LeftUp: message = kNpLeftUp; break;
    case MouseAction::RightDown: message = kNpRightDown; break;
    case MouseAction::RightUp: message = kNpRightUp; break;
    case MouseAction::MiddleDown: message = kNpMiddleDown; break;
    case MouseAction::MiddleUp: message = kNpMiddleUp; break;
    case MouseAction::Wheel: return false;
    }
    return deliver({message, 0, npPackPoint(event.at.x, event.at.y)});
}

bool NpHostWindow::onKey(const plat::ui::KeyEvent& event) {
    if (event.kind == plat::ui::KeyEvent::Char) return false;
    const uintptr_t key = npVirtualKey(event);
    if (!key) return false;
    const bool down = event.kind == plat::ui::KeyEvent::Down;
    // Bit 30 says the key was already down, so a repeat gives 0x40000000 and a first press 0. A
    // release sets bits 30 and 31.
    const intptr_t data = down ? (event.repeat ? intptr_t(1) << 30 : 0) : intptr_t(0xC0000000u);
    return deliver({down ? kNpKeyDown : kNpKeyUp, key, data});
}
