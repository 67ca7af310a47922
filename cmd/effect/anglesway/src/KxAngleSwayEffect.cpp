/*
 * Implements the back-and-forth turning effect and the page for its range and variation. The
 * tri-skewer settings tie a drag to one axis property and the centre, while the page handles the
 * two angles. Both edits funnel into apply, which checks them against each other and then either
 * stores the applied one in radians or puts its stored value back. The property table holds
 * radians and the edits hold degrees, so values are converted at each crossing.
 */
#include <anglesway/KxAngleSwayEffect.h>

#include <framework/KxPropertyTable.h>
#include <managers/KxErrorMgr.h>
#include <uikit/QbMfcDDX.h>

namespace plui = plat::ui;

KX_MOTION_SUBEFFECT_SOURCE(KxAngleSwaySubEffect, "angleSwayProto.wrl", "AngleSway",
                           KxSubEffect::INSERT_IN_XFORMS);
KX_ELEMENT_SOURCE(KxAngleSwayEffect, KxUsesTimerEffect, &KxAngleSwayEffect::createInstance);
KX_PLUGIN_LIBRARY(RegisterAngleSwayDll, "anglesway", KxAngleSwayEffect::kNameId, KxAngleSwayEffect,
                  KxCreateAngleSwayCmd);
KX_PLUGIN_CREATE_CMD_SOURCE(KxCreateAngleSwayCmd);

namespace {
float angleSwayDegrees(const KxEffect& effect, const char* field) {
    float radians = 0;
    effect.getPropertyTable().getValue(QbString(field), radians);
    return KxAngleUnits::toDegrees(radians);
}
}  // namespace

KxAngleSwayEffect::KxAngleSwayEffect(KxMetaMgr* meta) : KxSkewerOscillationEffect(meta) {
    buildEffect();
}

KxElement* KxAngleSwayEffect::createInstance(KxMetaMgr* meta) {
    return new (std::nothrow) KxAngleSwayEffect(meta);
}

KxTriSkewerEditing::Config KxAngleSwayEffect::triSkewerConfig() {
    KxTriSkewerEditing::Config config;
    // The axis is one value in xyztoggle, not three separate checks, hence the single-axis mode
    // below.
    config.axisKind = KxTriSkewerEditing::AxisKind::AxisPair;
    config.axisProperty = "xyztoggle";
    config.singleAxisMode = true;
    config.symmetricAxisMode = true;
    config.axisGeometryType = 1;
    config.moveCenter = true;
    config.limitMarkers = false;
    return config;
}

KxAngleSwayPropPage::KxAngleSwayPropPage(const QbString& module, unsigned int templateId)
    : KxCPropertyPage(module, templateId, 0) {
    for (QbMfcFloatEdit* edit : {&rangeEdit, &variationEdit}) {
        edit->setRange(0.0f, 180.0f);
        edit->setFormat("%.4g");
    }
}

bool KxAngleSwayPropPage::onInitDialog() {
    const bool result = KxCPropertyPage::onInitDialog();
    rangeEdit.showSpinner(true);
    variationEdit.showSpinner(true);
    showEffect();
    return result;
}

// The effect may arrive before the window exists; then only the pointer is kept, and onInitDialog
// fills the edits later. A null effect leaves the old numbers showing.
void KxAngleSwayPropPage::setEffect(KxEffect* shown) {
    effect = shown;
    if (hasWindow()) showEffect();
}

void KxAngleSwayPropPage::showEffect() {
    if (effect == nullptr || busy) return;
    rangeEdit.setValue(angleSwayDegrees(*effect, "range"));
    variationEdit.setValue(angleSwayDegrees(*effect, "rangeDelta"));
    if (hasWindow()) updateData(false);
}

void KxAngleSwayPropPage::exchange(plui::Exchange& dx) {
    KxCPropertyPage::exchange(dx);
    DDX_QbMfcEdit(dx, kRange, rangeEdit);
    DDX_QbMfcEdit(dx, kVariation, variationEdit);
}

bool KxAngleSwayPropPage::onCommand(plui::ControlId id, int code) {
    if (effect != nullptr && code == QBMFC_APPLY) {
        if (id == kRange) {
            OnChangeRange();
            return true;
        }
        if (id == kVariation) {
            OnChangeVariation();
            return true;
        }
    }
    return KxCPropertyPage::onCommand(id, code);
}

void KxAngleSwayPropPage::OnChangeRange() { apply(rangeEdit, "range", 6, 10); }

void KxAngleSwayPropPage::OnChangeVariation() { apply(variationEdit, "rangeDelta", 34, 35); }

void KxAngleSwayPropPage::apply(QbMfcFloatEdit& edit, const char* field, unsigned int nameId,
                                unsigned int tipId) {
    if (effect == nullptr) return;
    // Read before the check so that a refusal has a value to put back.
    const float stored = angleSwayDegrees(*effect, field);
    // Compares what both edits hold now, whichever was applied, and refuses equality: with a range
    // of 30, a variation of 30 fails and 29.9 passes. A range of 0 is refused too, since even a
    // variation of 0 is not below it.
    if (variationEdit.getValue() >= rangeEdit.getValue()) {
        KxErrorMgr::postErrorMessage(getDLLName(), kVariationTooLarge, nullptr, 0);
        // Only the applied edit goes back; the other keeps its value.
        edit.setValue(stored);
        if (hasWindow()) updateData(false);
        return;
    }
    KxFieldChanges changes(*effect);
    changes.setNames(getDLLName(), nameId, tipId);
    changes.setFloat(field, KxAngleUnits::toRadians(edit.getValue()), true);
    // While this is set showEffect returns early, so a reload caused by the command leaves the
    // edits alone. It must be cleared after the run, or the page would stop following its effect.
    busy = true;
    changes.run();
    busy = false;
}
