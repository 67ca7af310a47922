/*
 * Implements the random turning effect and the property page for its range. The effect trades
 * values with the tri-skewer: configureTriSkewer activates the arms of the checked axes, and
 * grabTriSkewerValues stores checks and centre after a drag. The page trades values with the
 * property table, which holds radians while the edit holds degrees, so showEffect converts one way
 * and OnChangeRange the other. Stores on both paths go through a KxFieldChanges batch.
 */
#include <angleshake/KxAngleShakeEffect.h>

#include <framework/KxPropertyTable.h>
#include <framework/KxTriSkewerServices.h>
#include <uikit/QbMfcDDX.h>

namespace plui = plat::ui;

KX_MOTION_SUBEFFECT_SOURCE(KxAngleShakeSubEffect, "angleShakeProto.wrl", "AngleShake",
                           KxSubEffect::INSERT_IN_XFORMS);
KX_ELEMENT_SOURCE(KxAngleShakeEffect, KxUsesTimerEffect, &KxAngleShakeEffect::createInstance);
KX_PLUGIN_LIBRARY(RegisterAngleShakeDll, "angleshake", KxAngleShakeEffect::kNameId,
                  KxAngleShakeEffect, KxCreateAngleShakeCmd);
KX_PLUGIN_CREATE_CMD_SOURCE(KxCreateAngleShakeCmd);

KxAngleShakeEffect::KxAngleShakeEffect(KxMetaMgr* meta) : KxSkewerOscillationEffect(meta) {
    buildEffect();
}

KxElement* KxAngleShakeEffect::createInstance(KxMetaMgr* meta) {
    return new (std::nothrow) KxAngleShakeEffect(meta);
}

KxTriSkewerEditing::Config KxAngleShakeEffect::triSkewerConfig() {
    KxTriSkewerEditing::Config config;
    config.needsSelectionTool = false;
    // Off because x, y and z are separate checks, so several axes can be active together.
    config.singleAxisMode = false;
    config.symmetricAxisMode = true;
    config.axisGeometryType = 1;
    config.moveCenter = true;
    config.limitMarkers = false;
    return config;
}

void KxAngleShakeEffect::configureTriSkewer(KxTriSkewerServices& skewer) {
    KxOscillationEditing::activateCheckedArms(*this, skewer);
}

void KxAngleShakeEffect::grabTriSkewerValues() {
    KxTriSkewerServices* skewer = activeSkewer();
    if (skewer == nullptr) return;
    // Checks and centre share one batch, so a single undo takes back the whole drag.
    KxFieldChanges changes(*this);
    KxOscillationEditing::grabChecks(*skewer, changes);
    changes.setVec3f("center", skewer->getOffsetCenter());
    changes.run();
}

KxAngleShakePropPage::KxAngleShakePropPage(const QbString& module)
    : KxShakePropPage(module, templateId, kSmoothness) {
    rangeEdit.setRange(0.0f, 180.0f);
    rangeEdit.setFormat("%.4g");
}

bool KxAngleShakePropPage::onInitDialog() {
    const bool result = KxShakePropPage::onInitDialog();
    rangeEdit.showSpinner(true);
    return result;
}

void KxAngleShakePropPage::showEffect() {
    KxShakePropPage::showEffect();
    KxEffect* shown = getEffect();
    // The base page has already refreshed by now; busy only keeps the range edit from being
    // rewritten while its own change is being stored.
    if (shown == nullptr || busy) return;
    float range = 0;
    shown->getPropertyTable().getValue(QbString("range"), range);
    // With the format's four significant digits, a stored 0.5 rad shows as 28.65.
    rangeEdit.setValue(KxAngleUnits::toDegrees(range));
    if (hasWindow()) updateData(false);
}

void KxAngleShakePropPage::exchange(plui::Exchange& dx) {
    KxShakePropPage::exchange(dx);
    DDX_QbMfcEdit(dx, kRange, rangeEdit);
}

bool KxAngleShakePropPage::onCommand(plui::ControlId id, int code) {
    // With no effect shown, an applied range falls through to the base page, as do the smoothness
    // control and other codes.
    if (id == kRange && code == QBMFC_APPLY && getEffect() != nullptr) {
        OnChangeRange();
        return true;
    }
    return KxShakePropPage::onCommand(id, code);
}

void KxAngleShakePropPage::OnChangeRange() {
    KxEffect* shown = getEffect();
    if (shown == nullptr) return;
    KxFieldChanges changes(*shown);
    changes.setNames(getDLLName(), 5, 9);
    // The edit holds degrees: 90 is stored as about 1.5708.
    changes.setFloat("range", KxAngleUnits::toRadians(rangeEdit.getValue()), true);
    // The page reloads when the command lands; the edit already shows it.
    busy = true;
    changes.run();
    busy = false;
}
