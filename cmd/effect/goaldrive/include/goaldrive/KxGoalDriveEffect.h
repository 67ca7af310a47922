#pragma once
// The goal-drive effect: over one timed run it moves its asset to a target
// asset and turns it to the target's orientation.

#include <effectkit/KxTimingPropPages.h>
#include <goalmove/KxGoalEffect.h>

class KxGoalDriveEffect : public KxGoalEffect<KxGoalDriveEffect> {
    KX_ELEMENT_HEADER()

public:
    static constexpr const char* kModule = "goaldrive";
    static constexpr bool kVelocityRoute = false;
    static constexpr bool kEvalOrientation = true;
    static constexpr bool kEvalBoth = true;
    static constexpr bool kSetsOffset = true;
    static constexpr bool kCloneHidden = false;
    static constexpr CloneKind kCloneKind = CloneKind::Drive;
    static constexpr bool kOwnUpgrade = false;
    using TimePage = KxOneShotVelocityTimingPropPage;

    explicit KxGoalDriveEffect(KxMetaMgr* meta);
    static KxElement* createInstance(KxMetaMgr* meta);
    // The own page; target and clone.
    static KxCPropertyPage* makeOwnPage();
};

KX_GOAL_CREATE_CMD(KxCreateGoalDriveCmd, KxGoalDriveEffect);

class KxHideDriveTargetCloneCmd
    : public KxGoalHideCloneCmd<KxHideDriveTargetCloneCmd, KxGoalDriveEffect> {
public:
    using KxGoalHideCloneCmd::KxGoalHideCloneCmd;
    static const QbString& doGetType();
};

void FuncRegisterKxGoalDriveDll();
