/*
 * Moves a size effect's amount between its field, the six tri-skewer markers and the percentage
 * edit. The field and the markers hold a fraction, and only the edit works in percent. configure
 * and setRelativeLimits carry the field to the dragger, grab brings a drag back, and
 * KxSizeAmountEdit::apply writes a typed value to the field first and then to the markers.
 */
#include <sizekit/KxSizeEditing.h>

#include <basics/QbCompletionTask.h>
#include <effectframe/KxOscillationEditing.h>
#include <effectframe/KxPlugInFrame.h>
#include <framework/KxAsset.h>
#include <framework/KxEffect.h>
#include <framework/KxMetaMgr.h>
#include <framework/KxPropertyTable.h>
#include <framework/KxTriSkewerServices.h>
#include <managers/KxCmdMgr.h>
#include <managers/KxMotionMgr.h>
#include <motion/KxTriSkewerUpdateLimitCmd.h>
#include <scenecore/SbXfBox3f.h>
#include <uikit/QbMfcDDX.h>

#include <algorithm>
#include <new>

namespace plui = plat::ui;

KxTriSkewerEditing::Config KxSizeEditing::triSkewerConfig() {
    KxTriSkewerEditing::Config config;
    config.needsSelectionTool = false;
    config.axisPicking = true;
    config.moveCenter = true;
    config.singleAxisMode = false;
    config.symmetricAxisMode = true;
    config.limitMarkers = true;
    config.axisGeometryType = 2;
    return config;
}

// Depth is judged relative to the larger of width and height: an asset 100 wide counts as flat up
// to a depth of about 0.0001. With no width and no height the result is false, so initFromAsset
// sets zcheck to 1 for it.
bool KxSizeEditing::isFlat(KxAsset& asset) {
    float x = 0, y = 0, z = 0;
    asset.getXfBoundingBox(0).getSize(x, y, z);
    const float wide = std::max(x, y);
    return wide > 0 && z <= wide * 1e-6f;
}

void KxSizeEditing::initFromAsset(KxTriSkewerEditing& editing, KxEffect& effect, KxAsset* asset) {
    if (asset == nullptr) return;
    const int depth = isFlat(*asset) ? 0 : 1;
    // Attaching is already part of a command: a plain write.
    effect.getPropertyTable().setValue(QbString("zcheck"), depth);
    // A dragger already in use must follow the new zcheck at once; arms 5 and 6 are the two ends
    // of z.
    if (editing.isEditing()) {
        if (KxTriSkewerServices* skewer = editing.getTriSkewer()) {
            skewer->setActiveAxis(5, depth != 0);
            skewer->setActiveAxis(6, depth != 0);
            skewer->enableLimitMarkers(true);
        }
    }
    editing.initFromAsset(asset);
}

void KxSizeEditing::setRelativeLimits(KxTriSkewerServices& skewer, float limit) {
    for (int part = 1; part <= 6; ++part) skewer.setRelativeLimitDistance(part, limit);
}

void KxSizeEditing::configure(const KxEffect& effect, KxTriSkewerServices& skewer,
                              const char* amountField) {
    KxOscillationEditing::activateCheckedArms(effect, skewer);
    // One marker dragged moves all six, as fractions of the asset's size.
    skewer.setBiSymetricLimitMode(true);
    skewer.setRelativeLimitMode(true);
    float amount = 0;
    effect.getPropertyTable().getValue(QbString(amountField), amount);
    setRelativeLimits(skewer, amount);
}

void KxSizeEditing::grab(KxEffect& effect, const KxTriSkewerServices& skewer,
                         const char* amountField) {
    // Amount, checks and centre are gathered in one object and run together, which is what makes
    // them a single undo step.
    KxFieldChanges changes(effect);
    // With symmetric limits every marker stands at the same fraction.
    changes.setFloat(amountField, skewer.getRelativeLimitDistance(1));
    KxOscillationEditing::grabChecks(skewer, changes);
    changes.setVec3f("center", skewer.getOffsetCenter());
    changes.run();
}

KxSizeAmountEdit::KxSizeAmountEdit(const Setup& newSetup) : setup(newSetup) {
    amountEdit.setFormat("%.4g");
    // low and high go to the edit unscaled, so a Setup gives them in percent, not as fractions.
    amountEdit.setRange(setup.low, setup.high);
}

void KxSizeAmountEdit::show(const KxEffect& effect) {
    float amount = 0;
    effect.getPropertyTable().getValue(QbString(setup.field), amount);
    // A stored 0.25 shows as 25; apply divides by 100 on the way back.
    amountEdit.setValue(amount * 100);
}

void KxSizeAmountEdit::exchange(plui::Exchange& dx) { DDX_QbMfcEdit(dx, setup.id, amountEdit); }

void KxSizeAmountEdit::onInitDialog() { amountEdit.showSpinner(true); }

// False hands the command on to the page's base class. True means only that the command was this
// edit's, even if apply changed nothing.
bool KxSizeAmountEdit::onCommand(plui::ControlId id, int code, KxEffect* effect,
                                 const QbString& module, KxMetaMgr* meta) {
    if (effect == nullptr || id != setup.id || code != QBMFC_APPLY) return false;
    apply(*effect, module, meta);
    return true;
}

void KxSizeAmountEdit::apply(KxEffect& effect, const QbString& module, KxMetaMgr* meta) {
    // Divided rather than multiplied by 0.01: 20 gives exactly 0.2.
    const float amount = amountEdit.getValue() / 100.0f;
    auto* cmds = meta != nullptr ? dynamic_cast<KxCmdMgr*>(meta->getCmdMgr()) : nullptr;
    // Without a command manager nothing is changed at all, neither field nor markers.
    if (cmds == nullptr) return;
    KxFieldChanges changes(effect);
    changes.setNames(module, setup.nameId, setup.tipId);
    changes.setFloat(setup.field, amount);
    // The markers follow only a change that was made (and can be undone):
    // chained to nothing they would join an unrelated undo step.
    if (!changes.run()) return;
    // meta needs no second null check: cmds could only be found through it.
    auto* motion = dynamic_cast<KxMotionMgr*>(meta->getMotionMgr());
    KxTriSkewerServices* skewer = motion != nullptr ? motion->getTriSkewer() : nullptr;
    if (skewer == nullptr) return;
    auto* limits = new (std::nothrow) KxTriSkewerUpdateLimitCmd(QbString(""), nullptr);
    if (limits == nullptr) return;
    limits->setTriSkewer(skewer);
    limits->setRelative(true);
    // The markers take the fraction the field was given: 25 typed sets 0.25 in both places.
    limits->setAllLimits(amount);
    // Chaining joins this command to the field change just run, so it has to be set before
    // execute.
    limits->setChained(true);
    const QbCmd::Result result = cmds->execute(limits, QbCompletionTask::theNullTask);
    // A command that failed or was cancelled is disposed of here; after any other result it must
    // not be touched.
    if (result == QbCmd::Failed || result == QbCmd::Cancelled) QbCmd::dispose(limits);
}

KxSizeAmountPropPage::KxSizeAmountPropPage(const QbString& module, unsigned int templateId,
                                           const KxSizeAmountEdit::Setup& setup)
    : KxCPropertyPage(module, templateId, 0), amount(setup) {}

// With a null effect the edit keeps its last number, but onCommand and OnChangeAmount then ignore
// it.
void KxSizeAmountPropPage::setEffect(KxEffect* newEffect) {
    effect = newEffect;
    if (effect == nullptr) return;
    amount.show(*effect);
    // Before the window exists there is no control to fill; the value waits in the edit object.
    if (hasWindow()) updateData(false);
}

bool KxSizeAmountPropPage::onInitDialog() {
    const bool result = KxCPropertyPage::onInitDialog();
    amount.onInitDialog();
    return result;
}

void KxSizeAmountPropPage::exchange(plui::Exchange& dx) {
    KxCPropertyPage::exchange(dx);
    amount.exchange(dx);
}

bool KxSizeAmountPropPage::onCommand(plui::ControlId id, int code) {
    // The edit gets the command first, and the base class sees only what it declines.
    if (amount.onCommand(id, code, effect, getDLLName(), getMetaMgr())) return true;
    return KxCPropertyPage::onCommand(id, code);
}

void KxSizeAmountPropPage::OnChangeAmount() {
    // This path skips the id and code test of onCommand, so it must check the effect itself before
    // dereferencing it.
    if (effect != nullptr) amount.apply(*effect, getDLLName(), getMetaMgr());
}
