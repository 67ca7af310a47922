#pragma once
// The hand-drag effect: a click on its asset lets the viewer drag the asset
// with the pointer through the asset's plane sensor, until the release.
// The library registers the effect type and its create command.

#include <handroll/KxHandLibrary.h>

KX_HAND_PAGE(HandDrag, OnBehaviorToggle, 840);

struct KxHandDragTraits {
    using Sub = KxHandDragSubEffect;
    using Page = KxHandDragPropPage;
    static constexpr const char* module = "handdrag";
    static constexpr KxAsset::SensorKind sensor = KxAsset::PLANE_SENSOR;
    static constexpr const char* motionSensorField = "translation_changed";
    static constexpr const char* motionField = "_translationChanged";
    static constexpr const char* trackField = "_trackPointChanged";
    static constexpr bool emptyAssetSlot = false;
    static constexpr bool dragsAsset = true;
};

KX_HAND_EFFECT(HandDrag);
