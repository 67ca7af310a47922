/*
 * Runs the two-button page: setEffect reads the property into radioIndex, exchange carries
 * radioIndex to and from the buttons, and a click ends in applyToggle, which turns a changed index
 * into one undoable command. The property is read afresh for the comparison, so the effect and not
 * the page decides what counts as a change.
 */
#include <basics/QbCompletionTask.h>
#include <fieldsheet/KxSetSFValueCmds.h>
#include <framework/KxEffect.h>
#include <framework/KxMetaMgr.h>
#include <framework/KxMotionMgrServices.h>
#include <framework/KxPropertyTable.h>
#include <handroll/KxHandPropPage.h>
#include <managers/KxCmdMgr.h>
#include <platformui/Dialog.h>

#include <new>

KxHandPropPage::KxHandPropPage(const QbString& module, const Layout& pageLayout)
    : KxCPropertyPage(module, pageLayout.templateId, 0), layout(pageLayout) {}

int KxHandPropPage::propertyValue() const {
    int value = -1;
    if (effect != nullptr) effect->getPropertyTable().getValue(QbString(layout.property), value);
    return value;
}

void KxHandPropPage::setEffect(KxEffect* edited) {
    effect = edited;
    radioIndex = propertyValue();
    if (hasWindow()) updateData(false);
}

void KxHandPropPage::exchange(plat::ui::Exchange& dx) {
    KxCPropertyPage::exchange(dx);
    // The index counts from firstButton: 0 is firstButton, 1 is secondButton. The same number is
    // stored as the property's value.
    dx.radio(layout.firstButton, radioIndex);
}

bool KxHandPropPage::onCommand(plat::ui::ControlId id, int code) {
    if (code == plat::ui::code::Clicked &&
        (id == layout.firstButton || id == layout.secondButton)) {
        onToggle();
        return true;
    }
    return KxCPropertyPage::onCommand(id, code);
}

void KxHandPropPage::applyToggle() {
    if (effect == nullptr || !updateData(true)) return;
    // updateData(true) has just read the buttons into radioIndex. Clicking the chosen button
    // compares 0 with 0 and leaves no command to undo; the other compares 0 with 1 and goes on.
    if (propertyValue() == radioIndex) return;
    KxMetaMgr* meta = getMetaMgr();
    auto* cmds = meta != nullptr ? dynamic_cast<KxCmdMgr*>(meta->getCmdMgr()) : nullptr;
    if (cmds == nullptr) return;
    auto* cmd = new (std::nothrow) KxSetSFInt32Cmd(QbString("SetSFInt32"), meta);
    if (cmd == nullptr) return;
    cmd->setLocalName(getDLLName(), layout.setNameId);
    cmd->setToolTip(getDLLName(), layout.setTipId);
    cmd->setElementId(effect->getId());
    cmd->setValue(radioIndex);
    cmd->setFieldName(layout.property);
    const QbCmd::Result r = cmds->execute(cmd, QbCompletionTask::theNullTask);
    // The command is disposed of here only after these two results; after others it is left alone.
    if (r == QbCmd::Failed || r == QbCmd::Cancelled) QbCmd::dispose(cmd);
    effect->setupDraggersPostAttach();
    if (auto* motion = dynamic_cast<KxMotionMgrServices*>(meta->getMotionMgr()))
        motion->resetTriSkewerAsset();
}
