#pragma once
// The hand-twist effect: a click on its asset lets the viewer turn the asset
// about its vertical axis through the asset's cylinder sensor, until the
// release.
// The library registers the effect type and its create command.

#include <handroll/KxHandEffect.h>
#include <handroll/KxHandPropPage.h>
#include <motionkit/KxMotionFrame.h>

// Its insertion type stays 0.
KX_MOTION_SUBEFFECT(KxHandTwistSubEffect);

class KxHandTwistPropPage : public KxHandPropPage {
public:
    static constexpr unsigned int templateId = 1040;
    explicit KxHandTwistPropPage(const QbString& module);
    void OnMoveJumpToggle() { applyToggle(); }

protected:
    void onToggle() override { OnMoveJumpToggle(); }
};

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

class KxHandTwistEffect : public KxHandEffect<KxHandTwistTraits> {
    KX_ELEMENT_HEADER()

public:
    explicit KxHandTwistEffect(KxMetaMgr* meta) : KxHandEffect(meta) {}
    static KxElement* createInstance(KxMetaMgr* meta);
};

class KxCreateHandTwistCmd : public KxCreateHandCmd<KxCreateHandTwistCmd, KxHandTwistEffect> {
public:
    using KxCreateHandCmd::KxCreateHandCmd;
    static const QbString& doGetType();
};

// Start-up work of the library (priority 10).
void RegisterKxHandTwistDll();
