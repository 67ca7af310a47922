/*
 * A property sheet page whose template and caption come from its own module. Construction loads
 * the caption, initialisation runs with the page's module selected, and activation passes the
 * page's help id on to the dialogs around the sheet.
 */
#include <managers/KxCPropertyPage.h>
#include <managers/KxResourceMgr.h>

#include <string>

KxCPropertyPage::KxCPropertyPage() : KxModuleDialog(QbString(), {}, nullptr) {}

KxCPropertyPage::KxCPropertyPage(const QbString& module)
    : KxModuleDialog(module, {kxUtf8(module), std::string()}, nullptr) {}

KxCPropertyPage::KxCPropertyPage(const QbString& module, unsigned int templateId,
                                 unsigned int captionId)
    : KxModuleDialog(module, {kxUtf8(module), int(templateId)}, nullptr) {
    loadCaption(captionId);
}

KxCPropertyPage::KxCPropertyPage(const QbString& module, const char* templateName,
                                 unsigned int captionId)
    : KxModuleDialog(module, {kxUtf8(module), std::string(templateName ? templateName : "")},
                     nullptr) {
    loadCaption(captionId);
}

void KxCPropertyPage::loadCaption(unsigned int captionId) {
    QbString text;
    // The caption changes just when a string was found; an id of 0 skips the lookup.
    if (captionId != 0 && KxResourceMgr::loadString(module_, captionId, text))
        caption_ = kxUtf8(text);
}

// A sheet of another module builds the page: its own module is current
// while the page loads its controls.
bool KxCPropertyPage::onInitDialog() {
    KxResourceSwitch resources(module_);
    return KxModuleDialog::onInitDialog();
}

bool KxCPropertyPage::onSetActive() {
    // The walk starts above the sheet, so the sheet itself is left out, and it goes on to the top
    // because dialogs can be nested.
    if (plat::ui::Window* sheet = parent())
        for (plat::ui::Window* w = sheet->parent(); w; w = w->parent())
            if (auto* dialog = dynamic_cast<plat::ui::Dialog*>(w)) dialog->setHelpId(helpId());
    return KxModuleDialog::onSetActive();
}

void KxCPropertyPage::onCancel() { destroy(); }

bool KxCPropertyPage::onMouse(const plat::ui::MouseEvent& event) {
    if (event.action == plat::ui::MouseAction::LeftDown) {
        // The page takes the focus when it lies outside. If the page or a window within it already
        // has it, a click on the background must not pull it away.
        const plat::ui::Window* f = focus();
        bool inside = false;
        for (const plat::ui::Window* w = f; w; w = w->parent())
            if (w == this) inside = true;
        if (!inside) setFocus();
    }
    return KxModuleDialog::onMouse(event);
}
