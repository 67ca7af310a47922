/*
 * Collects popup menu entries in the order they are added and hands the whole menu to the current
 * backend to be shown.
 */
#include <platformui/Menu.h>

#include <platformui/Backend.h>

namespace plat::ui {

void Menu::append(ControlId id, std::string text, bool checked, bool columnBreak) {
    entries_.push_back({id, std::move(text), checked, columnBreak, false});
}

void Menu::appendSeparator() { entries_.push_back({0, "", false, false, true}); }

int Menu::trackAbove(Window& owner, Point at) const {
    // An empty menu never reaches the backend; the caller gets 0 at once.
    if (entries_.empty()) return 0;
    return Backend::current().trackPopupMenu(owner, *this, at);
}

int Menu::trackAtPointer(Window& owner, Point at) const {
    if (entries_.empty()) return 0;
    return Backend::current().trackPopupMenuAtPointer(owner, *this, at);
}

}  // namespace plat::ui
