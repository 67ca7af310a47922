/*
 * A dialog tied to a resource module and a meta manager, together with the rule for which Ctrl
 * keys it offers to the key router. userKey asks that rule first and falls back to the base dialog
 * when the key is not eligible or nobody takes it.
 */
#include <managers/KxCDialog.h>
#include <managers/KxResourceMgr.h>
#include <platformui/AccelTable.h>

#include <string>

bool kxIsForwardedAccelerator(const plat::ui::KeyEvent& event) {
    using plat::ui::Key;
    if (event.kind != plat::ui::KeyEvent::Down || !event.mods.ctrl) return false;
    // With Ctrl held these keys stay with the dialog and its controls, and so do X, C and V in
    // either case.
    switch (event.key) {
        case Key::Tab:
        case Key::PageUp:
        case Key::PageDown:
        case Key::Delete:
        case Key::Back:
        case Key::Insert: return false;
        case Key::Char: {
            const uint32_t ch = event.ch;
            return ch != 'X' && ch != 'x' && ch != 'C' && ch != 'c' && ch != 'V' && ch != 'v';
        }
        default: return true;
    }
}

KxCDialog::KxCDialog() : KxModuleDialog(QbString(), {}, nullptr) {}

KxCDialog::KxCDialog(const QbString& module, KxMetaMgr* mgr)
    : KxModuleDialog(module, {kxUtf8(module), std::string()}, nullptr) {
    setMetaMgr(mgr);
}

KxCDialog::KxCDialog(const QbString& module, KxMetaMgr* mgr, unsigned int templateId,
                     plat::ui::Window* parent)
    : KxModuleDialog(module, {kxUtf8(module), int(templateId)}, parent) {
    setMetaMgr(mgr);
}

// A null template name becomes an empty string, because std::string must not be built from a null
// pointer.
KxCDialog::KxCDialog(const QbString& module, KxMetaMgr* mgr, const char* templateName,
                     plat::ui::Window* parent)
    : KxModuleDialog(module, {kxUtf8(module), std::string(templateName ? templateName : "")},
                     parent) {
    setMetaMgr(mgr);
}

bool KxCDialog::userKey(const plat::ui::KeyEvent& event) {
    if (handleAccelerators_ && kxIsForwardedAccelerator(event) &&
        plat::ui::KeyRouter::forward(event))
        return true;
    return KxModuleDialog::userKey(event);
}
