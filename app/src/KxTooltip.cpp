/*
 * Shows a short text near the pointer after a delay and hides it again after a duration. A call to
 * show stores the text and starts the appear timer; when that fires, the tip is measured, placed
 * inside the owner and given the vanish timer. Both phases share one timer id. Mouse moves over
 * the tip hide it and are passed to the owner.
 */
#include <app/KxTooltip.h>
#include <platformui/Backend.h>
#include <platformui/Canvas.h>
#include <platformui/FontImageCanvas.h>
#include <platformui/Image.h>

#include <algorithm>

using plat::ui::Point;
using plat::ui::Rect;

KxTooltip::KxTooltip(plat::ui::Window& ownerWindow) : owner(ownerWindow) {
    setRect(Rect::xywh(0, 0, 100, 50));
    setRefuseFocus(true);
    Window::show(false);
}

KxTooltip::~KxTooltip() { stopTimer(); }

plat::ui::FontDesc KxTooltip::tipFont(int dpiY) {
    plat::ui::FontDesc font;
    font.face = "Sans";
    font.height = -(dpiY * 9 / 72);
    return font;
}

void KxTooltip::stopTimer() {
    if (timerId != timerNone) killTimer(timerId);
    timerId = timerNone;
}

void KxTooltip::show(const std::string& newText, int delayMs, int durationMs) {
    const Point at = pointer ? pointer() : Point{0, 0};
    // A call with the pointer unmoved since the last accepted call is dropped, so repeated calls
    // neither restart the delay nor change the text.
    if (at.x == lastPointer.x && at.y == lastPointer.y) return;
    text = newText;
    delay = std::max(delayMs, 0);
    duration = std::max(durationMs, 0);
    lastPointer = at;
    Window::show(false);
    stopTimer();
    if (text.empty()) return;
    if (setTimer(timerAppear, delay)) timerId = timerAppear;
}

void KxTooltip::onTimer(int id) {
    if (id != timerAppear && id != timerVanish) return;
    // Must precede popUp, which stores the vanish timer in the same id; stopping afterwards would
    // kill it.
    stopTimer();
    if (id == timerAppear)
        popUp();
    else
        Window::show(false);
}

plat::ui::Size KxTooltip::measure() const {
    // Measured in the fonts the tip is painted in.
    plat::ui::Image scratch(1, 1);
    plat::ui::FontImageCanvas canvas(scratch);
    const plat::ui::FontId font = canvas.font(tipFont(canvas.dpiY()));
    const plat::ui::Size extent = canvas.textExtent(font, text);
    // The text is painted at (4, 1), which leaves 5 pixels on its right and 2 below.
    return {extent.width + 9, extent.height + 3};
}

void KxTooltip::popUp() {
    const Point at = pointer ? pointer() : Point{0, 0};
    // Not over the owner's visible client area: the pointer has left.
    const Rect client = Rect::xywh(0, 0, owner.rect().width(), owner.rect().height());
    if (!owner.visible() || !client.contains(at)) return;
    const plat::ui::Size size = measure();
    // Above and right of the pointer, kept inside the owner.
    int x = at.x + 3, y = at.y - size.height - 3;
    // In an owner 200 wide, a tip 60 wide with the pointer at 180 would start at 183 and is pulled
    // back to 140; a tip wider than the owner starts at 0.
    x = std::max(0, std::min(x, client.right - size.width));
    y = std::max(0, y);
    setRect(Rect::xywh(x, y, size.width, size.height));
    Window::show(true);
    invalidate();
    if (setTimer(timerVanish, duration)) timerId = timerVanish;
}

void KxTooltip::onPaint(plat::ui::Canvas& canvas) {
    canvas.fillRect(Rect::xywh(0, 0, rect().width(), rect().height()), background);
    const plat::ui::FontId font = canvas.font(tipFont(canvas.dpiY()));
    canvas.text(font, {4, 1}, text, 0x000000, plat::ui::TextAnchor::TopLeft);
}

bool KxTooltip::onMouse(const plat::ui::MouseEvent& event) {
    if (event.action != plat::ui::MouseAction::Move) return false;
    Window::show(false);
    plat::ui::MouseEvent passed = event;
    passed.at = {event.at.x + rect().left, event.at.y + rect().top};
    owner.userMouse(passed);
    return true;
}
