#pragma once
// The drive effect: over one timed run it moves its asset a distance along
// one of the asset's axes while turning, tilting and twisting it about a
// pivot, with easing. Its sub-effects are the clock, the easing, its own
// PROTO ("Drive" of "driveProto.wrl") and the start of the motion; the axis
// and pivot are also set with the tri-skewer in the 3D view.

#include <drive/KxDriveGenPropPage.h>
#include <effectkit/KxTimingPropPages.h>
#include <motionkit/KxMotionFrame.h>
#include <motionkit/KxOneShotMotionSteps.h>
#include <motionkit/KxTriSkewerEditing.h>

#include <array>

KX_MOTION_SUBEFFECT(KxDriveSubEffect);

class KxDriveEffect : public KxOneShotMotionEffect<KxDriveEffect>, public KxTriSkewerClient {
    KX_ELEMENT_HEADER()

public:
    static constexpr const char* kModule = "drive";
    static constexpr std::array<int, 2> kModifyAttributes{1, 2};
    static constexpr const auto& kRoutes = kxOneShotMotionRoutes;
    using SubEffect = KxDriveSubEffect;
    using GenPage = KxDriveGenPropPage;
    using TimePage = KxOneShotTimingPropPage;

    explicit KxDriveEffect(KxMetaMgr* meta);
    ~KxDriveEffect() override;
    static KxElement* createInstance(KxMetaMgr* meta);

    // Slot 0 only: the asset's transform and instance go to "_assetXform"
    // and "_asset".
    int setAsset(KxAsset* asset, uint32_t slot) override;
    void initFromAsset(KxAsset* asset) override { editing.initFromAsset(asset); }
    void respondToMotionStart(JwMotionGesture*) override {}
    void respondToMotionMiddle(JwMotionGesture*) override {}
    void respondToMotionEnd(JwMotionGesture*) override {}
    bool disablesAllTools() const override { return false; }
    void disableTools() override { editing.disableTools(); }
    bool isTranslatable() const override { return false; }
    KX_TRI_SKEWER_EDITING_OVERRIDES(editing, KxOneShotMotionEffect)
    // "driveXYZToggle" from the highest active arm, "center" from the pivot.
    void grabTriSkewerValues() override { editing.grabValues(); }

    KxTriSkewerEditing& getTriSkewerEditing() { return editing; }

private:
    KxTriSkewerEditing editing;
};

class KxCreateDriveCmd : public KxMotionCreateCmd<KxCreateDriveCmd, KxDriveEffect> {
public:
    using KxMotionCreateCmd::KxMotionCreateCmd;
    static const QbString& doGetType();
    QbString getType() const override { return doGetType(); }
};

// The library's registration task (priority 10).
void FuncRegisterKxDriveDll();
