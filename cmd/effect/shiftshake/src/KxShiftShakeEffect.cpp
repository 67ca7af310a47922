/*
 * Registers the shift shake and carries its limits between the property fields and the tri-skewer.
 * Setup copies the fields onto the dragger's arms, and the read-back after a drag writes them to
 * the fields again. Both directions index one table of field names by axis, so its order must stay
 * x, y, z.
 */
#include <shiftshake/KxShiftShakeEffect.h>

#include <framework/KxPropertyTable.h>
#include <framework/KxTriSkewerServices.h>

KX_MOTION_SUBEFFECT_SOURCE(KxShiftShakeSubEffect, "shiftShakeProto.wrl", "ShiftShake",
                           KxSubEffect::INSERT_IN_XFORMS);
KX_ELEMENT_SOURCE(KxShiftShakeEffect, KxUsesTimerEffect, &KxShiftShakeEffect::createInstance);
KX_PLUGIN_LIBRARY(RegisterKxShiftShakeDll, "shiftshake", KxShiftShakeEffect::kNameId,
                  KxShiftShakeEffect, KxCreateShiftShakeCmd);
KX_PLUGIN_CREATE_CMD_SOURCE(KxCreateShiftShakeCmd);

namespace {
constexpr const char* kShiftShakeLimits[3] = {"xjitter", "yjitter", "zjitter"};
}

KxShiftShakeEffect::KxShiftShakeEffect(KxMetaMgr* meta) : KxSkewerOscillationEffect(meta) {
    buildEffect();
}

KxElement* KxShiftShakeEffect::createInstance(KxMetaMgr* meta) {
    // Yields null when memory runs out, instead of throwing.
    return new (std::nothrow) KxShiftShakeEffect(meta);
}

KxTriSkewerEditing::Config KxShiftShakeEffect::triSkewerConfig() {
    KxTriSkewerEditing::Config config;
    config.needsSelectionTool = false;
    config.singleAxisMode = false;
    config.symmetricAxisMode = true;
    config.axisGeometryType = 2;
    config.moveCenter = false;
    config.limitMarkers = true;
    return config;
}

void KxShiftShakeEffect::configureTriSkewer(KxTriSkewerServices& skewer) {
    KxOscillationEditing::activateCheckedArms(*this, skewer);
    for (int axis = 0; axis < 3; ++axis) {
        float limit = 0;
        getPropertyTable().getValue(QbString(kShiftShakeLimits[axis]), limit);
        // Arms count from 1, two to an axis: y, axis 1, sets arms 3 and 4 to the same limit.
        skewer.setLimitDistance(2 * axis + 1, limit);
        skewer.setLimitDistance(2 * axis + 2, limit);
    }
}

void KxShiftShakeEffect::grabTriSkewerValues() {
    KxTriSkewerServices* skewer = activeSkewer();
    // With no active dragger the fields keep their values.
    if (skewer == nullptr) return;
    KxFieldChanges changes(*this);
    for (int axis = 0; axis < 3; ++axis)
        changes.setFloat(kShiftShakeLimits[axis], skewer->getLimitDistance(2 * axis + 1));
    KxOscillationEditing::grabChecks(*skewer, changes);
    // Runs after limits and checks are both gathered, so one undo reverts the whole drag.
    changes.run();
}
