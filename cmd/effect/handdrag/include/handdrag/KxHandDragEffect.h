#pragma once
// The hand-drag effect: a click on its asset lets the viewer drag the asset
// with the pointer through the asset's plane sensor, until the release.
// The library registers the effect type and its create command.

#include <handroll/KxHandEffect.h>
#include <handroll/KxHandPropPage.h>
#include <motionkit/KxMotionFrame.h>

// Its insertion type stays 0.
KX_MOTION_SUBEFFECT(KxHandDragSubEffect);

class KxHandDragPropPage : public KxHandPropPage {
public:
    static constexpr unsigned int templateId = 840;
    explicit KxHandDragPropPage(const QbString& module);
    void OnBehaviorToggle() { applyToggle(); }

protected:
    void onToggle() override { OnBehaviorToggle(); }
};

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

class KxHandDragEffect : public KxHandEffect<KxHandDragTraits> {
    KX_ELEMENT_HEADER()

public:
    explicit KxHandDragEffect(KxMetaMgr* meta) : KxHandEffect(meta) {}
    static KxElement* createInstance(KxMetaMgr* meta);
};

class KxCreateHandDragCmd : public KxCreateHandCmd<KxCreateHandDragCmd, KxHandDragEffect> {
public:
    using KxCreateHandCmd::KxCreateHandCmd;
    static const QbString& doGetType();
};

// Start-up work of the library (priority 10).
void RegisterKxHandDragDll();
