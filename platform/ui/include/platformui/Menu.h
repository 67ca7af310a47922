#pragma once
// A menu built at run time and tracked as a pop-up: the backend shows it
// over a window and answers the command id the user chose. The player's
// viewpoint list is one.

#include <platformui/Types.h>

#include <string>
#include <vector>

namespace plat::ui {

class Window;

class Menu {
public:
    struct Entry {
        ControlId id = 0;
        std::string text;
        bool checked = false;      // shown with a radio mark
        bool columnBreak = false;  // starts a new column (ignored on GTK)
        bool separator = false;
    };

    void append(ControlId id, std::string text, bool checked = false, bool columnBreak = false);
    void appendSeparator();
    const std::vector<Entry>& entries() const { return entries_; }
    bool empty() const { return entries_.empty(); }

    // Shows the menu over `owner` with its bottom left corner at `at` (owner
    // client pixels) and waits for the choice: the chosen id, 0 when the menu
    // was dismissed. UI thread only.
    int trackAbove(Window& owner, Point at) const;
    // Shows the menu at the pointer over `owner` and waits for the choice:
    // the chosen id, 0 when dismissed or empty. `at` is where the caller
    // saw the pointer (owner client pixels). UI thread only.
    int trackAtPointer(Window& owner, Point at) const;

private:
    std::vector<Entry> entries_;
};

}  // namespace plat::ui
