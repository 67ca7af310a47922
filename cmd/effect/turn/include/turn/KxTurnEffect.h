#pragma once
// The turn effect: over one timed run, with easing, it turns its asset by a
// turn, a tilt and a twist about a pivot. Built on the one-shot motion frame
// (timer, ease, the "Turn" PROTO, start motion); the pivot is set with the
// tri-skewer, which has no axis here, and the angles on the general page.

#include <effectkit/KxTimingPropPages.h>
#include <motionkit/KxMotionFrame.h>
#include <motionkit/KxOneShotMotionSteps.h>
#include <motionkit/KxTriSkewerEditing.h>
#include <turn/KxTurnGenPropPage.h>

#include <array>

KX_MOTION_SUBEFFECT(KxTurnSubEffect);

class KxTurnEffect : public KxOneShotMotionEffect<KxTurnEffect>, private KxTriSkewerClient {
    KX_ELEMENT_HEADER()

public:
    static constexpr const char* kModule = "turn";
    static constexpr std::array<int, 1> kModifyAttributes{2};
    static constexpr const auto& kRoutes = kxOneShotMotionRoutes;
    using SubEffect = KxTurnSubEffect;
    using GenPage = KxTurnGenPropPage;
    using TimePage = KxOneShotTimingPropPage;

    explicit KxTurnEffect(KxMetaMgr* meta);
    static KxElement* createInstance(KxMetaMgr* meta);

    // Slot 0 only: "_assetXform" and "_asset" follow the asset.
    int setAsset(KxAsset* asset, uint32_t slot) override;
    void initFromAsset(KxAsset* asset) override { editing.initFromAsset(asset); }
    bool disablesAllTools() const override { return false; }
    void disableTools() override { editing.disableTools(); }
    bool isTranslatable() const override { return false; }
    KX_TRI_SKEWER_EDITING_OVERRIDES(editing, KxOneShotMotionEffect)
    // Only the pivot comes back from the tri-skewer.
    void grabTriSkewerValues() override { editing.grabValues(); }

    const KxTriSkewerEditing& getTriSkewerEditing() const { return editing; }

protected:
private:
    KxTriSkewerEditing editing;
};

class KxCreateTurnCmd : public KxMotionCreateCmd<KxCreateTurnCmd, KxTurnEffect> {
public:
    using KxMotionCreateCmd::KxMotionCreateCmd;
    static const QbString& doGetType();
    QbString getType() const override { return doGetType(); }
};

void FuncRegisterKxTurnDll();
