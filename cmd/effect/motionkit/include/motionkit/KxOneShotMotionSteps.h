#pragma once
// What the one-shot motion effects that move their asset's transform (turn,
// move, drive) share besides the frame: their nine routes and the asset's
// nodes in the effect's SFNode properties.

#include <framework/KxAsset.h>
#include <framework/KxEffect.h>
#include <framework/KxPropertyTable.h>
#include <framework/KxSubEffect.h>
#include <motionkit/KxMotionFrame.h>
#include <scenecore/ZvProtoUse.h>
#include <scenecore/ZvTransform.h>

#include <array>

// Sub-effects 0 timer, 1 ease, 2 own, 3 start motion.
inline constexpr std::array<KxMotionRoute, 9> kxOneShotMotionRoutes = {{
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

// "_assetXform" and "_asset": the asset's transform and PROTO instance, both
// null without an asset.
inline void kxMotionSetAssetNodes(KxEffect& effect, KxAsset* asset) {
    KxPropertyTable& properties = effect.getPropertyTable();
    properties.setValue(QbString("_assetXform"),
                        static_cast<SoNode*>(asset != nullptr ? asset->getTransform() : nullptr));
    properties.setValue(QbString("_asset"),
                        static_cast<SoNode*>(asset != nullptr ? asset->getProto() : nullptr));
}
