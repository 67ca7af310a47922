/*
 * Exchanges a check box and a message with the dialog's members, and runs that exchange on cancel
 * too, before the base class acts.
 */
#include <managers/KxOneShotWarningDialog.h>

KxOneShotWarningDialog::KxOneShotWarningDialog(KxMetaMgr* mgr, plat::ui::Window* parent,
                                               unsigned int templateId)
    : KxCDialog(QbString("file"), mgr, templateId, parent) {}

void KxOneShotWarningDialog::exchange(plat::ui::Exchange& dx) {
    dx.check(kCheck, check_);
    dx.text(kMessage, message_);
}

void KxOneShotWarningDialog::onCancel() {
    updateData(true);
    KxCDialog::onCancel();
}
