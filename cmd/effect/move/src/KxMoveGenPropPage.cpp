/*
 * Shows the effect's stored "range" as three magnitudes with direction buttons and turns edits
 * back into a command. Loading an effect fills the edits and directions, which the data exchange
 * ties to the controls. An applied edit or a clicked button rebuilds the whole vector, compares it
 * with the stored one and runs a command only if they differ. The busy flag spans both the load
 * and the command, so neither is re-entered by a reload.
 */
#include <move/KxMoveGenPropPage.h>

#include <basics/QbCompletionTask.h>
#include <fieldsheet/KxSetSFValueCmds.h>
#include <framework/KxEffect.h>
#include <framework/KxMetaMgr.h>
#include <managers/KxCmdMgr.h>
#include <platformui/Controls.h>
#include <uikit/QbMfcDDX.h>

#include <algorithm>
#include <cmath>
#include <new>

namespace plui = plat::ui;

namespace {
constexpr float kMovePageUnits = 72.0f;
// 1/72 as a float: 36 page units become 0.5 scene units.
constexpr float kMoveFromPageUnits = 0.013888889f;

constexpr plui::ControlId kMoveEdits[3] = {KxMoveGenPropPage::kXEdit, KxMoveGenPropPage::kYEdit,
                                           KxMoveGenPropPage::kZEdit};
constexpr plui::ControlId kMoveGroups[3] = {
    KxMoveGenPropPage::kXPositive, KxMoveGenPropPage::kYPositive, KxMoveGenPropPage::kZPositive};
constexpr plui::ControlId kMoveButtons[6] = {
    KxMoveGenPropPage::kXPositive, KxMoveGenPropPage::kXNegative, KxMoveGenPropPage::kYPositive,
    KxMoveGenPropPage::kYNegative, KxMoveGenPropPage::kZPositive, KxMoveGenPropPage::kZNegative};

SbVec3f moveStoredRange(const KxEffect* effect) {
    SbVec3f range(0, 0, 0);
    effect->getPropertyTable().getValue(QbString("range"), range);
    return range;
}
}  // namespace

KxMoveGenPropPage::KxMoveGenPropPage(const QbString& module)
    : KxCPropertyPage(module, templateId, 0) {
    for (QbMfcFloatEdit& e : edits) {
        // The lower bound of 0 keeps the sign out of the edits, so it comes from the directions
        // alone. The top is 9999 * 72 = 719928 page units.
        e.setRange(0.0f, 9999.0f * kMovePageUnits);
        e.setFormat("%.4g");
    }
}

bool KxMoveGenPropPage::onInitDialog() {
    const bool result = KxCPropertyPage::onInitDialog();
    for (QbMfcFloatEdit& e : edits) e.showSpinner(true);
    // setEffect skips the controls while there is no window, so values loaded before then are
    // shown here.
    updateData(false);
    return result;
}

void KxMoveGenPropPage::setEffect(KxEffect* newEffect) {
    if (busy) return;
    effect = newEffect;
    if (effect == nullptr) return;
    busy = true;
    const SbVec3f range = moveStoredRange(effect);
    for (int i = 0; i < 3; ++i) {
        edits[i].setValue(std::fabs(range[i]) * kMovePageUnits);
        // A stored -0.5 gives magnitude 36 and index 1; zero counts as positive.
        directions[i] = range[i] < 0 ? 1 : 0;
    }
    if (hasWindow()) updateData(false);
    busy = false;
}

void KxMoveGenPropPage::exchange(plui::Exchange& dx) {
    KxCPropertyPage::exchange(dx);
    for (int i = 0; i < 3; ++i) {
        DDX_QbMfcEdit(dx, kMoveEdits[i], edits[i]);
        dx.radio(kMoveGroups[i], directions[i]);
    }
}

bool KxMoveGenPropPage::onCommand(plui::ControlId id, int code) {
    if (effect != nullptr) {
        if (code == QBMFC_APPLY && std::ranges::find(kMoveEdits, id) != std::end(kMoveEdits)) {
            OnRangeChanged();
            return true;
        }
        if (code == plui::code::Clicked &&
            std::ranges::find(kMoveButtons, id) != std::end(kMoveButtons)) {
            OnDirectionChanged();
            return true;
        }
    }
    return KxCPropertyPage::onCommand(id, code);
}

void KxMoveGenPropPage::OnDirectionChanged() {
    // The click changed only the button, so directions must be read from the controls before the
    // vector is rebuilt.
    if (effect != nullptr && updateData(true)) OnRangeChanged();
}

void KxMoveGenPropPage::OnRangeChanged() {
    if (effect == nullptr) return;
    SbVec3f range;
    for (int i = 0; i < 3; ++i) {
        const float magnitude = edits[i].getValue();
        range[i] = (directions[i] == 1 ? -magnitude : magnitude) * kMoveFromPageUnits;
    }
    // Choosing negative for a zero component gives -0, which compares equal to 0, so no command is
    // made.
    if (range == moveStoredRange(effect)) return;
    KxMetaMgr* meta = getMetaMgr();
    auto* cmds = meta != nullptr ? dynamic_cast<KxCmdMgr*>(meta->getCmdMgr()) : nullptr;
    if (cmds == nullptr) return;
    // The command manager binds its own meta manager when it runs it.
    auto* cmd = new (std::nothrow) KxSetSFVec3fCmd(QbString(""), nullptr);
    if (cmd == nullptr) return;
    cmd->setLocalName(QbString("move"), 15);
    cmd->setToolTip(QbString("move"), 16);
    cmd->setElementId(effect->getId());
    cmd->setFieldName("range");
    cmd->setValue(range);
    // Makes setEffect ignore reloads while the command runs; the call at the end makes up for
    // them.
    busy = true;
    const QbCmd::Result result = cmds->execute(cmd, QbCompletionTask::theNullTask);
    busy = false;
    // A failed or cancelled command is disposed of here. The reload below then puts the stored
    // values back in the edits.
    if (result == QbCmd::Failed || result == QbCmd::Cancelled) QbCmd::dispose(cmd);
    // The reload the command asked for came while the page was busy.
    setEffect(effect);
}
