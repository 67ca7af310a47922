#pragma once
// A bar that docks on a side of its frame or floats in a small window of
// its own, with a caption while it floats and a state the program saves
// between runs. The frame lays docked panes out; the pane's code reacts to
// being docked or floated.

#include <platformui/Window.h>

#include <string>

namespace plat::ui {

enum class DockSide { Top, Bottom, Left, Right };

class DockPane : public Window {
public:
    explicit DockPane(ControlId id = 0) : Window(id) {}

    DockSide side() const { return side_; }
    bool floating() const { return floating_; }
    // Docked on the top or the bottom.
    bool horizontal() const { return side_ == DockSide::Top || side_ == DockSide::Bottom; }
    // The floating window's position on the screen.
    Point floatingAt() const { return floatingAt_; }

    void dock(DockSide side);
    void floatAt(Point screen);
    // A double click: a docked pane floats, a floating one docks again.
    void toggleDocking();

    // "<side> <floating> <x> <y>", the pane's place between runs.
    std::string saveState() const;
    // False, changing nothing, for a malformed text.
    bool restoreState(const std::string& state);

protected:
    // After every change of side or of docked and floating.
    virtual void onDockChanged() {}

private:
    DockSide side_ = DockSide::Top;
    bool floating_ = false;
    Point floatingAt_;
};

}  // namespace plat::ui
