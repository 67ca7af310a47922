#pragma once
// The hand-roll effect: a click on its asset lets the viewer tumble the
// asset with the pointer through the asset's sphere sensor, until the
// release. The library registers the effect type and its create command.

#include <handroll/KxHandLibrary.h>

KX_HAND_PAGE(HandRoll, OnMoveJumpToggle, 980);

struct KxHandRollTraits {
    using Sub = KxHandRollSubEffect;
    using Page = KxHandRollPropPage;
    static constexpr const char* module = "handroll";
    static constexpr KxAsset::SensorKind sensor = KxAsset::SPHERE_SENSOR;
    static constexpr const char* motionSensorField = "rotation_changed";
    static constexpr const char* motionField = "_rotationChanged";
    static constexpr const char* trackField = "_trackPointChanged";
    static constexpr bool emptyAssetSlot = true;
    // Drag only: "_assetScaleXform" and "cameraPos".
    static constexpr bool dragsAsset = false;
};

KX_HAND_EFFECT(HandRoll);
