/*
 * Finds the accelerator that fits a key event and sends its command to a window. The first
 * matching entry wins, so the order of the table matters. A process-wide router borrows one main
 * window and its table; both must outlive their registration, which setMain replaces.
 */
#include <platformui/AccelTable.h>
#include <platformui/Window.h>

#include <cctype>

namespace plat::ui {

namespace {
struct RouterState {
    Window* main = nullptr;
    const AccelTable* table = nullptr;
};

RouterState& routerState() {
    static RouterState state;
    return state;
}

uint32_t foldLetter(uint32_t ch) { return ch < 128 ? uint32_t(std::toupper(int(ch))) : ch; }

bool sameMods(const Mods& a, const Mods& b) {
    return a.ctrl == b.ctrl && a.shift == b.shift && a.alt == b.alt;
}
}  // namespace

std::optional<ControlId> AccelTable::find(const KeyEvent& event) const {
    if (event.kind != KeyEvent::Down) return std::nullopt;
    for (const Accelerator& a : entries_) {
        if (a.key != event.key || !sameMods(a.mods, event.mods)) continue;
        // Letters compare without case, so 'a' fits an entry for 'A', but the shift state must
        // still agree. Codes from 128 up compare exactly.
        if (a.key == Key::Char && foldLetter(a.ch) != foldLetter(event.ch)) continue;
        return a.command;
    }
    return std::nullopt;
}

bool AccelTable::translate(Window& target, const KeyEvent& event) const {
    std::optional<ControlId> command = find(event);
    if (!command) return false;
    target.command(*command, 0);
    return true;
}

void KeyRouter::setMain(Window* window, const AccelTable* table) {
    routerState() = {window, table};
}

Window* KeyRouter::mainWindow() { return routerState().main; }

const AccelTable* KeyRouter::mainTable() { return routerState().table; }

bool KeyRouter::forward(const KeyEvent& event) {
    RouterState& state = routerState();
    return state.main && state.table && state.table->translate(*state.main, event);
}

}  // namespace plat::ui
