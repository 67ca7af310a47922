/*
 * Exercises a main frame's menus and tool bar buttons by index or command id, and reports a
 * failure as false plus a text in fault. Both functions work through the frame's own command
 * states; on success fault is left as the caller passed it.
 */
#include <app/KxMainFrame.h>
#include <app/KxScriptChecks.h>
#include <app/KxToolCommands.h>

namespace {

// Asks the state of every item below `menu`, as the menu's drop-down does.
void kxScriptUpdateItems(KxMainFrame& frame, const plat::ui::MenuItem& menu) {
    for (const plat::ui::MenuItem& item : menu.items) {
        // Items of other kinds are passed over. The returned states are dropped, since the query
        // itself is what is wanted.
        if (item.kind == plat::ui::MenuItem::Popup)
            kxScriptUpdateItems(frame, item);
        else if (item.kind == plat::ui::MenuItem::Item)
            frame.commandState(item.id);
    }
}

// The tools whose buttons show a check while current.
bool kxScriptIsToolButton(int id) {
    for (const KxToolCommands::Tool& tool : KxToolCommands::tools())
        if (tool.id == id) return true;
    return false;
}

}  // namespace

namespace KxScriptChecks {

bool openMenu(KxMainFrame& frame, int index, std::string& fault) {
    const auto& menus = frame.menuBar().items;
    if (index < 0 || static_cast<size_t>(index) >= menus.size()) {
        fault = "no menu " + std::to_string(index);
        return false;
    }
    const plat::ui::MenuItem& menu = menus[static_cast<size_t>(index)];
    if (menu.items.empty()) {
        fault = "menu \"" + menu.text + "\" is empty";
        return false;
    }
    kxScriptUpdateItems(frame, menu);
    return true;
}

bool pressToolButton(KxMainFrame& frame, int id, std::string& fault) {
    bool found = false;
    for (const plat::ui::ToolBar* bar : frame.toolBars())
        for (const plat::ui::MenuItem& button : bar->buttons()) found = found || button.id == id;
    if (!found) {
        fault = "no tool bar button " + std::to_string(id);
        return false;
    }
    if (!frame.commandState(id).enabled()) {
        fault = "button " + std::to_string(id) + " is disabled";
        return false;
    }
    frame.command(id, 0);
    // The state is asked again because the command has run since the first query. A button outside
    // the tool list has no check to show, so it passes here.
    if (kxScriptIsToolButton(id) && frame.commandState(id).checked() != 1) {
        fault = "button " + std::to_string(id) + " shows no check after it was pressed";
        return false;
    }
    return true;
}

}  // namespace KxScriptChecks
