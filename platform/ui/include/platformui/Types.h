#pragma once
// Small value types of the UI layer: geometry, colours, keys, mouse and
// notification codes shared by the model, the backends and the test driver.

#include <cstdint>
#include <string>

namespace plat::ui {

using ControlId = int;
using Ms = int64_t;
// 0x00BBGGRR: red in the low byte, as Windows COLORREF values are stored.
using Colour = uint32_t;
constexpr Colour rgb(int r, int g, int b) {
    return Colour(r & 0xFF) | Colour(g & 0xFF) << 8 | Colour(b & 0xFF) << 16;
}
constexpr int red(Colour c) { return c & 0xFF; }
constexpr int green(Colour c) { return (c >> 8) & 0xFF; }
constexpr int blue(Colour c) { return (c >> 16) & 0xFF; }

struct Point {
    int x = 0, y = 0;
    bool operator==(const Point&) const = default;
};
struct Size {
    int width = 0, height = 0;
    bool operator==(const Size&) const = default;
};
// Left, top, right and bottom edges; right and bottom are outside.
struct Rect {
    int left = 0, top = 0, right = 0, bottom = 0;
    int width() const { return right - left; }
    int height() const { return bottom - top; }
    bool contains(Point p) const {
        return p.x >= left && p.x < right && p.y >= top && p.y < bottom;
    }
    bool empty() const { return right <= left || bottom <= top; }
    static Rect xywh(int x, int y, int w, int h) { return {x, y, x + w, y + h}; }
    bool operator==(const Rect&) const = default;
};

// Notification codes a control sends to its parent.
namespace code {
constexpr int Clicked = 0, SelChange = 1, ComboKillFocus = 4, EditKillFocus = 0x200,
              TextChanged = 0x300, Apply = 0x4000, NmClick = -2, NmDblClk = -3, HdItemClick = -302,
              SpinDelta = -722, FileHelp = -605;
}

// Standard dialog results and command ids.
enum : int { IDOK = 1, IDCANCEL = 2, IDABORT = 3, IDRETRY = 4, IDIGNORE = 5, IDYES = 6, IDNO = 7 };
constexpr ControlId IDHELP = 9;
constexpr ControlId ID_APPLY_NOW = 0x3021;

// Message box styles (the low bits choose the buttons, 0x30 the icon).
namespace mb {
constexpr unsigned Ok = 0, OkCancel = 1, AbortRetryIgnore = 2, YesNoCancel = 3, YesNo = 4,
                   RetryCancel = 5, IconError = 0x10, IconQuestion = 0x20, IconExclamation = 0x30,
                   IconInformation = 0x40;
}

enum class Scroll {
    LineUp,
    LineDown,
    PageUp,
    PageDown,
    ThumbPosition,
    ThumbTrack,
    Top,
    Bottom,
    EndScroll
};
enum class Orientation { Horizontal, Vertical };

// Keys that are not characters; characters travel as their code.
enum class Key {
    None,
    Return,
    Tab,
    Escape,
    Back,
    Delete,
    Left,
    Right,
    Up,
    Down,
    Home,
    End,
    PageUp,
    PageDown,
    Insert,
    Space,
    F1,
    F10,
    F11,
    Char
};

struct Mods {
    bool shift = false, ctrl = false, alt = false;
};

struct KeyEvent {
    enum Kind { Down, Up, Char } kind = Down;
    Key key = Key::None;
    uint32_t ch = 0;  // the character of a Char event
    Mods mods;
    bool system = false, repeat = false;
};

enum class MouseAction {
    LeftDown,
    LeftUp,
    LeftDouble,
    RightDown,
    RightUp,
    MiddleDown,
    MiddleUp,
    Move,
    Wheel,
    // The pointer left the window (at: its last place inside).
    Leave
};
struct MouseEvent {
    MouseAction action = MouseAction::Move;
    Point at;
    Mods mods;
    int wheel = 0;
};

// Extra data of a notification (onNotify).
struct NotifyData {
    int delta = 0;  // position change of a spin step
    int item = -1;
};

// A resource of a module: a number, or a name (names compare without case).
struct ResourceRef {
    std::string module;
    std::string name;  // decimal number or name
    ResourceRef() = default;
    ResourceRef(std::string m, int id) : module(std::move(m)), name(std::to_string(id)) {}
    ResourceRef(std::string m, std::string n) : module(std::move(m)), name(std::move(n)) {}
    ResourceRef(std::string m, const char* n) : module(std::move(m)), name(n) {}
    bool operator==(const ResourceRef&) const = default;
};

// Windows and controls that report a hard programming error (an id missing
// from a layout) end the program with this message.
[[noreturn]] void hardError(const std::string& message);

}  // namespace plat::ui
