#pragma once
// The hand-roll effect: a click on its asset lets the viewer tumble the
// asset with the pointer through the asset's sphere sensor, until the
// release. The library registers the effect type and its create command.

#include <handroll/KxHandEffect.h>
#include <handroll/KxHandPropPage.h>
#include <motionkit/KxMotionFrame.h>

// Its insertion type stays 0.
KX_MOTION_SUBEFFECT(KxHandRollSubEffect);

class KxHandRollPropPage : public KxHandPropPage {
public:
    static constexpr unsigned int templateId = 980;
    explicit KxHandRollPropPage(const QbString& module);
    void OnMoveJumpToggle() { applyToggle(); }

protected:
    void onToggle() override { OnMoveJumpToggle(); }
};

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

class KxHandRollEffect : public KxHandEffect<KxHandRollTraits> {
    KX_ELEMENT_HEADER()

public:
    explicit KxHandRollEffect(KxMetaMgr* meta) : KxHandEffect(meta) {}
    static KxElement* createInstance(KxMetaMgr* meta);
};

class KxCreateHandRollCmd : public KxCreateHandCmd<KxCreateHandRollCmd, KxHandRollEffect> {
public:
    using KxCreateHandCmd::KxCreateHandCmd;
    static const QbString& doGetType();
};

// Start-up work of the library (priority 10).
void RegisterKxHandRollDll();
