#pragma once
// Keyboard accelerators: a table of key combinations and the commands they
// send, and the router that lets modeless windows hand keys to the main
// window's table (menu shortcuts keep working while a sheet has the focus).

#include <platformui/Resources.h>

#include <optional>
#include <vector>

namespace plat::ui {

class Window;

class AccelTable {
public:
    AccelTable() = default;
    explicit AccelTable(std::vector<Accelerator> entries) : entries_(std::move(entries)) {}
    const std::vector<Accelerator>& entries() const { return entries_; }
    // The command of a key-down matching an entry (letters in either case).
    std::optional<ControlId> find(const KeyEvent& event) const;
    // Sends the matching command to `target`; false when none matches.
    bool translate(Window& target, const KeyEvent& event) const;

private:
    std::vector<Accelerator> entries_;
};

class KeyRouter {
public:
    // The main window and its table; null clears them. The table is not owned.
    static void setMain(Window* window, const AccelTable* table);
    static Window* mainWindow();
    static const AccelTable* mainTable();
    // Offers a key to the main window's table; true when it ran a command.
    static bool forward(const KeyEvent& event);
};

}  // namespace plat::ui
