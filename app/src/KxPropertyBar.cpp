/*
 * Keeps a properties dialog inside the placeholder control of a dialog bar. The first show()
 * builds the dialog, and later calls only switch the bar's visibility. The followed document's
 * meta manager arrives through setDocActive and is stored, so a dialog built afterwards starts
 * with it.
 */
#include <app/KxPropertiesDialog.h>
#include <app/KxPropertiesMgr.h>
#include <app/KxPropertyBar.h>

#include <managers/KxCPropertyPage.h>
#include <managers/KxCPropertySheet.h>

KxInspector::KxInspector(const QbString& module, unsigned int templateId, unsigned int titleId)
    : KxCDialogBar(module, templateId, titleId) {}

KxInspector::~KxInspector() {
    // The inspector's pages live in the dialog's placeholder: the sheet
    // goes before the dialog that holds it.
    if (dialog != nullptr) {
        if (KxCPropertySheet* sheet = KxPropertiesMgr::getPropertyInspector()) {
            KxPropertiesMgr::emptyPropertyInspector();
            KxPropertiesMgr::releasePropertyInspector();
            delete sheet;
        }
        dialog.reset();
    }
}

void KxInspector::show() {
    if (dialog != nullptr) {
        showDialogBar();
        return;
    }
    plat::ui::Window* placeholder = content().child(kPlaceholder);
    if (placeholder == nullptr) return;
    // The keyboard moves into the embedded dialog.
    placeholder->setControlParent(true);
    dialog = std::make_unique<KxPropertiesDialog>(QbString("tarnel"), kDialogTemplate, placeholder,
                                                  kDialogPages, true, activeMeta);
    dialog->show(true);
    showDialogBar();
    SetDlgItem(placeholder);
}

void KxInspector::hide() { hideDialogBar(); }

void KxInspector::toggle() { isShown() ? hide() : show(); }

// Both tests count: until the first show() there is no dialog, so a bar that is merely visible
// still reads as not shown.
bool KxInspector::isShown() const { return dialog != nullptr && visible(); }

void KxInspector::setDocActive(bool on, KxMetaMgr* meta) {
    if (on) {
        activeMeta = meta;
        if (isShown()) show();
    } else {
        // Only the stored meta is cleared, so a late notice about another document cannot drop the
        // one being followed.
        if (meta == activeMeta) activeMeta = nullptr;
        KxPropertiesMgr::emptyPropertyInspector();
    }
    if (dialog != nullptr) dialog->setDocActive(on, meta);
}

void KxInspector::closePropertySheets(KxMetaMgr* meta) {
    KxPropertiesDialog::closeSheetDialogs(meta);
}
