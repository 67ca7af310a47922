/*
 * A property sheet that runs modal or modeless with its own module selected for resources. Its key
 * handling tries forwarded accelerators first, then plain F1, and leaves the rest to the base
 * sheet.
 */
#include <managers/KxCDialog.h>
#include <managers/KxCPropertySheet.h>
#include <managers/KxResourceMgr.h>
#include <platformui/AccelTable.h>

KxCPropertySheet::KxCPropertySheet() : PageSheet(std::string()) {}

KxCPropertySheet::KxCPropertySheet(const QbString& module, std::string caption,
                                   plat::ui::SheetFlags flags)
    : PageSheet(std::move(caption), flags), module_(module) {}

int KxCPropertySheet::DoModal(int start) {
    // The local object has to live until runModal returns, since pages may load their resources
    // while the sheet is running.
    KxResourceSwitch resources(module_);
    return runModal(start);
}

bool KxCPropertySheet::Create(plat::ui::Window* parent) {
    KxResourceSwitch resources(module_);
    return createModeless(parent);
}

bool KxCPropertySheet::userKey(const plat::ui::KeyEvent& event) {
    if (kxIsForwardedAccelerator(event) && plat::ui::KeyRouter::forward(event)) return true;
    // F1 alone is the main window's help; with a modifier the sheet's own.
    const plat::ui::Mods& m = event.mods;
    // The main window can be null; F1 then falls through to the base sheet like any other key.
    plat::ui::Window* main = plat::ui::KeyRouter::mainWindow();
    if (event.kind == plat::ui::KeyEvent::Down && event.key == plat::ui::Key::F1 && main &&
        !m.shift && !m.ctrl && !m.alt) {
        main->command(kHelpCommand, 0);
        return true;
    }
    return PageSheet::userKey(event);
}
