#pragma once
// The move effect: over one timed run, with easing, it shifts its asset by
// an offset ("range"). Built on the one-shot motion frame (timer, ease, the
// "Move" PROTO, start motion) and set up on its general page only.

#include <effectkit/KxTimingPropPages.h>
#include <motionkit/KxMotionFrame.h>
#include <motionkit/KxOneShotMotionSteps.h>
#include <move/KxMoveGenPropPage.h>

#include <array>

KX_MOTION_SUBEFFECT(KxMoveSubEffect);

class KxMoveEffect : public KxOneShotMotionEffect<KxMoveEffect> {
    KX_ELEMENT_HEADER()

public:
    static constexpr const char* kModule = "move";
    static constexpr std::array<int, 1> kModifyAttributes{1};
    static constexpr const auto& kRoutes = kxOneShotMotionRoutes;
    using SubEffect = KxMoveSubEffect;
    using GenPage = KxMoveGenPropPage;
    using TimePage = KxOneShotTimingPropPage;

    explicit KxMoveEffect(KxMetaMgr* meta);
    static KxElement* createInstance(KxMetaMgr* meta);

    // Slot 0 only: "_assetXform" and "_asset" follow the asset.
    int setAsset(KxAsset* asset, uint32_t slot) override;

protected:
};

class KxCreateMoveCmd : public KxMotionCreateCmd<KxCreateMoveCmd, KxMoveEffect> {
public:
    using KxMotionCreateCmd::KxMotionCreateCmd;
    static const QbString& doGetType();
    QbString getType() const override { return doGetType(); }
};

void FuncRegisterKxMoveDll();
