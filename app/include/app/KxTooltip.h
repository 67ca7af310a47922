#pragma once
// The small pop-up text the wiring view shows near the pointer: a row's
// name, the meaning of a tap or an effect's problem. `show` after every
// mouse move; the tip appears after the delay, unless the pointer has left
// the owner, and goes again after the duration or when the pointer moves
// onto it. It lives as a child of its owner, in the owner's coordinates.

#include <platformui/Controls.h>
#include <platformui/Services.h>

#include <functional>
#include <string>

class KxTooltip : public plat::ui::CanvasWindow {
public:
    static constexpr plat::ui::Colour background = 0xC0FFFF;  // RGB 255, 255, 192
    enum { timerNone = 0, timerAppear = 1, timerVanish = 2 };

    // Hidden, 100 by 50, until shown.
    explicit KxTooltip(plat::ui::Window& owner);
    ~KxTooltip() override;

    using plat::ui::Window::show;
    // Ignored while the pointer stays where the last accepted call saw it.
    void show(const std::string& text, int delayMs, int durationMs);
    // Where the pointer is, in the owner's client pixels. The owner sets it;
    // without one the tip takes the top left corner.
    void setPointerSource(std::function<plat::ui::Point()> source) { pointer = std::move(source); }

    const std::string& getText() const { return text; }
    int getTimerId() const { return timerId; }
    // The tip font: 9 points, the Swiss family.
    static plat::ui::FontDesc tipFont(int dpiY);
    // The text's extent plus 9 by 3 pixels.
    plat::ui::Size measure() const;

protected:
    void onPaint(plat::ui::Canvas& canvas) override;
    bool onMouse(const plat::ui::MouseEvent& event) override;
    void onTimer(int id) override;

private:
    void popUp();
    void stopTimer();

    plat::ui::Window& owner;
    std::function<plat::ui::Point()> pointer;
    std::string text;
    int delay = 0;
    int duration = 0;
    int timerId = timerNone;
    plat::ui::Point lastPointer{-1, -1};
};
