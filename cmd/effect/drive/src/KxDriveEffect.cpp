/*
 * Builds the drive effect from the shared motion kit: macros supply the sub-effect, element and
 * library code, the constructor gives the editing member its tri-skewer set-up before calling
 * buildEffect, and an attached asset passes through that member on its way to the base class.
 */
#include <drive/KxDriveEffect.h>
#include <framework/KxAsset.h>
#include <framework/KxPropertyTable.h>
#include <scenecore/ZvProtoUse.h>
#include <scenecore/ZvTransform.h>

KX_MOTION_SUBEFFECT_SOURCE(KxDriveSubEffect, "driveProto.wrl", "Drive", KxSubEffect::INSERT_0);
KX_ELEMENT_SOURCE(KxDriveEffect, KxUsesTimerEffect, &KxDriveEffect::createInstance);
KX_MOTION_LIBRARY(Drive, "drive", KxDriveEffect, KxCreateDriveCmd);

namespace {
KxTriSkewerEditing::Config driveTriSkewerConfig() {
    KxTriSkewerEditing::Config config;
    config.axisKind = KxTriSkewerEditing::AxisKind::OneOfSix;
    config.axisProperty = "driveXYZToggle";
    config.axisPicking = true;
    config.singleAxisMode = true;
    config.symmetricAxisMode = false;
    config.axisGeometryType = 0;
    return config;
}
}  // namespace

KxDriveEffect::KxDriveEffect(KxMetaMgr* meta)
    : KxOneShotMotionEffect(meta), editing(*this, *this, driveTriSkewerConfig()) {
    buildEffect();
}

KxDriveEffect::~KxDriveEffect() = default;

KxElement* KxDriveEffect::createInstance(KxMetaMgr* meta) {
    return new (std::nothrow) KxDriveEffect(meta);
}

// Another slot returns 0 with nothing changed. For slot 0 the node fields are written first,
// editing is told next, and the base class takes the asset last.
int KxDriveEffect::setAsset(KxAsset* asset, uint32_t slot) {
    if (slot != 0) return 0;
    kxMotionSetAssetNodes(*this, asset);
    editing.beforeSetAsset();
    return KxEffect::setAsset(asset, 0);
}

const QbString& KxCreateDriveCmd::doGetType() {
    static const QbString type("KxCreateDriveCmd");
    return type;
}
