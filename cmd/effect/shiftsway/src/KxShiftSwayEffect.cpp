/*
 * Keeps the fields range and xyztoggle in step with the tri-skewer's arms. configureTriSkewer puts
 * the stored range on the dragger, and grabTriSkewerValues reads a drag back into both fields. The
 * constructor calls buildEffect itself, so callers of createInstance have no separate build step
 * to make.
 */
#include <shiftsway/KxShiftSwayEffect.h>

#include <framework/KxPropertyTable.h>
#include <framework/KxTriSkewerServices.h>

KX_MOTION_SUBEFFECT_SOURCE(KxShiftSwaySubEffect, "shiftSwayProto.wrl", "ShiftSway",
                           KxSubEffect::INSERT_IN_XFORMS);
KX_ELEMENT_SOURCE(KxShiftSwayEffect, KxUsesTimerEffect, &KxShiftSwayEffect::createInstance);
KX_PLUGIN_LIBRARY(RegisterKxShiftSwayDll, "shiftsway", KxShiftSwayEffect::kNameId,
                  KxShiftSwayEffect, KxCreateShiftSwayCmd);
KX_PLUGIN_CREATE_CMD_SOURCE(KxCreateShiftSwayCmd);

KxShiftSwayEffect::KxShiftSwayEffect(KxMetaMgr* meta) : KxSkewerOscillationEffect(meta) {
    buildEffect();
}

KxElement* KxShiftSwayEffect::createInstance(KxMetaMgr* meta) {
    return new (std::nothrow) KxShiftSwayEffect(meta);
}

KxTriSkewerEditing::Config KxShiftSwayEffect::triSkewerConfig() {
    KxTriSkewerEditing::Config config;
    config.axisKind = KxTriSkewerEditing::AxisKind::AxisPair;
    config.axisProperty = "xyztoggle";
    config.singleAxisMode = true;
    config.symmetricAxisMode = true;
    config.axisGeometryType = 2;
    config.moveCenter = false;
    config.limitMarkers = true;
    return config;
}

void KxShiftSwayEffect::configureTriSkewer(KxTriSkewerServices& skewer) {
    float range = 0;
    getPropertyTable().getValue(QbString("range"), range);
    // All six arms get the range, not just the active pair, so an axis picked later already has
    // the same limit.
    for (int arm = 1; arm <= 6; ++arm) skewer.setLimitDistance(arm, range);
}

void KxShiftSwayEffect::grabTriSkewerValues() {
    KxTriSkewerServices* skewer = activeSkewer();
    if (skewer == nullptr) return;
    const int axis = KxTriSkewerEditing::axisPairOfArms(*skewer);
    KxFieldChanges changes(*this);
    // Axis 0, 1 or 2 owns the arms 1 and 2, 3 and 4, or 5 and 6; for z, 2 * 2 + 1 reads arm 5.
    changes.setFloat("range", skewer->getLimitDistance(2 * axis + 1));
    changes.setInt("xyztoggle", axis);
    changes.run();
}
