/*
 * Shows the stored "spinReverse" of a spin as a check box and turns a click on it into a command.
 * setEffect loads the value into reverse, and exchange carries it between that member and the box.
 * OnCheckReverse reads the box back and sends a command only when the value differs from the
 * stored one.
 */
#include <spin/KxSpinGenPropPage.h>

#include <basics/QbCompletionTask.h>
#include <fieldsheet/KxSetSFValueCmds.h>
#include <framework/KxEffect.h>
#include <framework/KxMetaMgr.h>
#include <managers/KxCmdMgr.h>
#include <platformui/Controls.h>

#include <new>

namespace plui = plat::ui;

namespace {
int spinStoredReverse(const KxEffect* effect) {
    int value = 0;
    effect->getPropertyTable().getValue(QbString("spinReverse"), value);
    return value;
}
}  // namespace

KxSpinGenPropPage::KxSpinGenPropPage(const QbString& module)
    : KxCPropertyPage(module, templateId, 0) {}

bool KxSpinGenPropPage::onInitDialog() {
    const bool result = KxCPropertyPage::onInitDialog();
    // Puts reverse, which setEffect may have loaded before there was a window, into the box.
    updateData(false);
    return result;
}

// The box is filled when the dialog starts.
void KxSpinGenPropPage::setEffect(KxEffect* newEffect) {
    effect = newEffect;
    if (effect != nullptr) reverse = spinStoredReverse(effect);
}

void KxSpinGenPropPage::exchange(plui::Exchange& dx) {
    KxCPropertyPage::exchange(dx);
    dx.check(kReverse, reverse);
}

bool KxSpinGenPropPage::onCommand(plui::ControlId id, int code) {
    if (effect != nullptr && id == kReverse && code == plui::code::Clicked) {
        OnCheckReverse();
        return true;
    }
    return KxCPropertyPage::onCommand(id, code);
}

void KxSpinGenPropPage::OnCheckReverse() {
    if (effect == nullptr || !updateData(true)) return;
    // updateData has just read the box into reverse, so a match means nothing changed and no undo
    // step is made.
    if (spinStoredReverse(effect) == reverse) return;
    KxMetaMgr* meta = getMetaMgr();
    auto* cmds = meta != nullptr ? dynamic_cast<KxCmdMgr*>(meta->getCmdMgr()) : nullptr;
    if (cmds == nullptr) return;
    auto* cmd = new (std::nothrow) KxSetSFBoolCmd(QbString("SetSFBool"), meta);
    if (cmd == nullptr) return;
    cmd->setLocalName(QbString("spin"), 29);
    cmd->setToolTip(QbString("spin"), 30);
    cmd->setElementId(effect->getId());
    cmd->setFieldName("spinReverse");
    cmd->setValue(reverse);
    const QbCmd::Result result = cmds->execute(cmd, QbCompletionTask::theNullTask);
    // Only a failed or cancelled command is disposed of here; after another result the page must
    // not touch it.
    if (result == QbCmd::Failed || result == QbCmd::Cancelled) QbCmd::dispose(cmd);
}
