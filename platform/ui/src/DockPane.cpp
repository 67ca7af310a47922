#include <platformui/DockPane.h>

#include <cstdio>

namespace plat::ui {

void DockPane::dock(DockSide side) {
    side_ = side;
    floating_ = false;
    onDockChanged();
}

void DockPane::floatAt(Point screen) {
    floatingAt_ = screen;
    floating_ = true;
    onDockChanged();
}

void DockPane::toggleDocking() {
    if (floating_)
        dock(side_);
    else
        floatAt(floatingAt_);
}

std::string DockPane::saveState() const {
    char text[64];
    std::snprintf(text, sizeof text, "%d %d %d %d", int(side_), floating_ ? 1 : 0, floatingAt_.x,
                  floatingAt_.y);
    return text;
}

bool DockPane::restoreState(const std::string& state) {
    int side = 0, floating = 0, x = 0, y = 0;
    char extra = 0;
    if (std::sscanf(state.c_str(), "%d %d %d %d %c", &side, &floating, &x, &y, &extra) != 4)
        return false;
    if (side < int(DockSide::Top) || side > int(DockSide::Right) ||
        (floating != 0 && floating != 1))
        return false;
    // Positions far off any screen are damage, not a place.
    if (x < -100000 || x > 100000 || y < -100000 || y > 100000) return false;
    side_ = DockSide(side);
    floatingAt_ = {x, y};
    floating_ = floating == 1;
    onDockChanged();
    return true;
}

}  // namespace plat::ui
