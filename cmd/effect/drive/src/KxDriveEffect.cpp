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

// Sub-effects: 0 timer, 1 ease, 2 drive, 3 start motion.
const std::array<KxMotionRoute, 9> KxDriveEffect::kRoutes{{
    {2, "start_changed", 0, "start"},
    {0, "fixedDurationFraction", 1, "set_fraction"},
    {0, "fixedDuration_changed", 1, "set_duration"},
    {0, "startTime", 1, "superStart"},
    {0, "stopTime", 1, "superStop"},
    {1, "stopped", 0, "stop"},
    {1, "eased", 2, "set_fraction"},
    {0, "stopTime", 3, "stop"},
    {2, "instantStop", 3, "stop"},
}};

KxDriveEffect::KxDriveEffect(KxMetaMgr* meta)
    : KxOneShotMotionEffect(meta), editing(*this, *this, driveTriSkewerConfig()) {
    buildEffect();
}

KxDriveEffect::~KxDriveEffect() = default;

KxElement* KxDriveEffect::createInstance(KxMetaMgr* meta) {
    return new (std::nothrow) KxDriveEffect(meta);
}

int KxDriveEffect::setAsset(KxAsset* asset, uint32_t slot) {
    if (slot != 0) return 0;
    KxPropertyTable& properties = getPropertyTable();
    properties.setValue(QbString("_assetXform"),
                        asset != nullptr ? static_cast<SoNode*>(asset->getTransform()) : nullptr);
    properties.setValue(QbString("_asset"),
                        asset != nullptr ? static_cast<SoNode*>(asset->getProto()) : nullptr);
    editing.beforeSetAsset();
    return KxEffect::setAsset(asset, 0);
}

const QbString& KxCreateDriveCmd::doGetType() {
    static const QbString type("KxCreateDriveCmd");
    return type;
}
