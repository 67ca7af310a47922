#pragma once
// The goal-turn effect: over one timed run it turns its asset toward a
// target asset. Its clone (the asset where it stands, turned as it ends)
// starts hidden.

#include <effectkit/KxTimingPropPages.h>
#include <goalmove/KxGoalEffect.h>

class KxGoalTurnEffect : public KxGoalEffect<KxGoalTurnEffect> {
    KX_ELEMENT_HEADER()

public:
    static constexpr const char* kModule = "goalturn";
    static constexpr bool kVelocityRoute = false;
    static constexpr bool kEvalOrientation = true;
    static constexpr bool kEvalBoth = false;
    static constexpr bool kSetsOffset = false;
    static constexpr bool kCloneHidden = true;
    static constexpr CloneKind kCloneKind = CloneKind::Turn;
    static constexpr bool kOwnUpgrade = true;
    using TimePage = KxOneShotTimingPropPage;

    explicit KxGoalTurnEffect(KxMetaMgr* meta);
    static KxElement* createInstance(KxMetaMgr* meta);
    // The own page: target and clone.
    static KxCPropertyPage* makeOwnPage();
};

KX_GOAL_CREATE_CMD(KxCreateGoalTurnCmd, KxGoalTurnEffect);

class KxHideTurnTargetCloneCmd
    : public KxGoalHideCloneCmd<KxHideTurnTargetCloneCmd, KxGoalTurnEffect> {
public:
    using KxGoalHideCloneCmd::KxGoalHideCloneCmd;
    static const QbString& doGetType();
};

void FuncRegisterKxGoalTurnDll();
