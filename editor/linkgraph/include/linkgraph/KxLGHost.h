#pragma once
// What the wiring view asks of the window that shows it: repaint and
// re-layout requests, the scroll origin, mouse capture and the cursor. The
// program's wiring-view window implements it; tests use a headless host.

#include <platformui/Types.h>

#include <limits>

class KxSelectableElement;
namespace plat::ui {
class Canvas;
class Window;
}  // namespace plat::ui

class KxLGHost {
public:
    virtual ~KxLGHost() = default;
    virtual void setSizeDirty() = 0;
    virtual void setLayoutDirty() = 0;
    virtual void updateLayout() = 0;
    virtual plat::ui::Point getScrollOrigin() const = 0;
    virtual void setCapture(bool on) = 0;
    // A cursor of the "LinkGraph" module by number.
    virtual void setCursor(unsigned int cursorId) = 0;
    // Repaints the element's widgets.
    virtual void revealElement(KxSelectableElement*) {}
    // The window drop menus open over; null when there is none.
    virtual plat::ui::Window* getWindow() const { return nullptr; }
    // Where gestures toggle their feedback (drawing it twice erases it);
    // null for none.
    virtual plat::ui::Canvas* getFeedbackCanvas() { return nullptr; }
    // The window's client area in window pixels.
    virtual plat::ui::Rect getClientRect() const {
        return {0, 0, std::numeric_limits<int>::max(), std::numeric_limits<int>::max()};
    }
    // The shell's status line; the default writes the application's.
    virtual void setStatusText(const char* text);
};
