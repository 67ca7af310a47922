#pragma once
// The goal-move effect: over one timed run it moves its asset until the
// asset's pivot sits on a target asset; the run lasts a fixed time or
// follows from a speed.

#include <effectkit/KxTimingPropPages.h>
#include <goalmove/KxGoalEffect.h>

class KxGoalMoveEffect : public KxGoalEffect<KxGoalMoveEffect> {
    KX_ELEMENT_HEADER()

public:
    static constexpr const char* kModule = "goalmove";
    static constexpr bool kVelocityRoute = true;
    static constexpr bool kEvalOrientation = false;
    static constexpr bool kEvalBoth = false;
    static constexpr bool kSetsOffset = true;
    static constexpr bool kCloneHidden = false;
    static constexpr CloneKind kCloneKind = CloneKind::Move;
    static constexpr bool kOwnUpgrade = true;
    using TimePage = KxOneShotVelocityTimingPropPage;

    explicit KxGoalMoveEffect(KxMetaMgr* meta);
    static KxElement* createInstance(KxMetaMgr* meta);
    // The own page; target and clone.
    static KxCPropertyPage* makeOwnPage();
};

KX_GOAL_CREATE_CMD(KxCreateGoalMoveCmd, KxGoalMoveEffect);

class KxHideMoveTargetCloneCmd
    : public KxGoalHideCloneCmd<KxHideMoveTargetCloneCmd, KxGoalMoveEffect> {
public:
    using KxGoalHideCloneCmd::KxGoalHideCloneCmd;
    static const QbString& doGetType();
};

void FuncRegisterKxGoalMoveDll();
