#pragma once
// The hand-twist effect: a click on its asset lets the viewer turn the asset
// about its vertical axis through the asset's cylinder sensor, until the
// release.
// The library registers the effect type and its create command.

#include <handroll/KxHandLibrary.h>

KX_HAND_PAGE(HandTwist, OnMoveJumpToggle, 1040);

struct KxHandTwistTraits {
    using Sub = KxHandTwistSubEffect;
    using Page = KxHandTwistPropPage;
    static constexpr const char* module = "handtwist";
    static constexpr KxAsset::SensorKind sensor = KxAsset::CYLINDER_SENSOR;
    static constexpr const char* motionSensorField = "rotation_changed";
    static constexpr const char* motionField = "_rotationChanged";
    static constexpr const char* trackField = "_trackpointChanged";
    static constexpr bool emptyAssetSlot = true;
    static constexpr bool dragsAsset = false;
};

KX_HAND_EFFECT(HandTwist);
