/*
 * Property page for the cycle interval of a timer effect and its variation, both in seconds.
 * setEffect copies the two values from the effect's property table into the edits. An applied edit
 * comes back through onCommand and is compared with the other edit; it then either becomes one
 * KxSetSFTimeCmd or gives way to the stored value after an error message. The effect may be null:
 * the handlers return early then, and change relies on that check.
 */
#include <fieldsheet/KxSetSFValueCmds.h>
#include <framework/KxEffect.h>
#include <framework/KxMetaMgr.h>
#include <framework/KxPropertyTable.h>
#include <initiator/KxTimerPropPage.h>
#include <managers/KxCmdMgr.h>
#include <managers/KxErrorMgr.h>
#include <scenecore/SbTime.h>
#include <uikit/QbMfcDDX.h>

#include <new>

namespace {
constexpr unsigned int kIntervalCmdName = 14, kIntervalCmdTip = 15;
constexpr unsigned int kVariationCmdName = 10, kVariationCmdTip = 11;
}  // namespace

KxTimerPropPage::KxTimerPropPage(QbString module) : KxCPropertyPage(module, templateId, 0) {
    // The interval stops at 0.01 and so cannot become zero, while a variation of 0 is allowed.
    intervalEdit.setRange(0.01f, 999.0f);
    intervalEdit.setFormat("%.4g");
    variationEdit.setRange(0.0f, 999.0f);
    variationEdit.setFormat("%.4g");
}

bool KxTimerPropPage::onInitDialog() {
    KxCPropertyPage::onInitDialog();
    intervalEdit.showSpinner(true);
    variationEdit.showSpinner(true);
    // setEffect may have run before the dialog was created, so the values are loaded again now
    // that the controls are being set up.
    setEffect(effect);
    return true;
}

void KxTimerPropPage::exchange(plat::ui::Exchange& dx) {
    KxCPropertyPage::exchange(dx);
    DDX_QbMfcEdit(dx, kVariationEdit, variationEdit);
    DDX_QbMfcEdit(dx, kIntervalEdit, intervalEdit);
}

double KxTimerPropPage::stored(const char* name) const {
    SbTime value(0.0);
    if (effect != nullptr) effect->getPropertyTable().getValue(QbString(name), value);
    return value.getValue();
}

void KxTimerPropPage::setEffect(KxEffect* edited) {
    effect = edited;
    if (effect == nullptr) return;
    intervalEdit.setValue(static_cast<float>(stored("cycleInterval")));
    variationEdit.setValue(static_cast<float>(stored("cycleIntervalDelta")));
}

bool KxTimerPropPage::onCommand(plat::ui::ControlId id, int code) {
    if (code == QBMFC_APPLY && id == kIntervalEdit) {
        OnChangeInterval();
        return true;
    }
    if (code == QBMFC_APPLY && id == kVariationEdit) {
        OnChangeIntervalVariation();
        return true;
    }
    return KxCPropertyPage::onCommand(id, code);
}

void KxTimerPropPage::OnChangeInterval() {
    if (effect == nullptr) return;
    // Equal values pass: with an interval of 2, a variation of 2 is accepted and 2.5 is refused.
    if (variationEdit.getValue() > intervalEdit.getValue()) {
        KxErrorMgr::postErrorMessage(getDLLName(), kVariationTooLargeMessage, nullptr, 0);
        intervalEdit.setValue(static_cast<float>(stored("cycleInterval")));
        return;
    }
    change("cycleInterval", intervalEdit.getValue(), kIntervalCmdName, kIntervalCmdTip);
}

void KxTimerPropPage::OnChangeIntervalVariation() {
    if (effect == nullptr) return;
    if (variationEdit.getValue() > intervalEdit.getValue()) {
        KxErrorMgr::postErrorMessage(getDLLName(), kVariationTooLargeMessage, nullptr, 0);
        variationEdit.setValue(static_cast<float>(stored("cycleIntervalDelta")));
        return;
    }
    change("cycleIntervalDelta", variationEdit.getValue(), kVariationCmdName, kVariationCmdTip);
}

void KxTimerPropPage::change(const char* field, double seconds, unsigned int nameId,
                             unsigned int tipId) {
    KxMetaMgr* meta = getMetaMgr();
    auto* cmd = new (std::nothrow) KxSetSFTimeCmd(QbString("SetSFTime"), meta);
    if (cmd == nullptr) return;
    cmd->setLocalName(getDLLName(), nameId);
    cmd->setToolTip(getDLLName(), tipId);
    // The command finds its target by element id and field name. If the allocation above fails,
    // the edit is dropped without a message.
    cmd->setElementId(effect->getId());
    cmd->setFieldName(field);
    cmd->setValue(SbTime(seconds));
    KxCmdMgr::executeFor(meta, cmd);
}
