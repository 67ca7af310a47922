/*
 * Supplies what the shared goal-effect template needs from goal drive: construction, the type
 * names of its commands, and a property page that can hide the target clone.
 */
#include <goaldrive/KxGoalDriveEffect.h>
#include <goalmove/KxGoalPropPage.h>

KX_ELEMENT_SOURCE(KxGoalDriveEffect, KxUsesTimerEffect, &KxGoalDriveEffect::createInstance);
KX_GOAL_LIBRARY(GoalDrive, "goaldrive", KxGoalDriveEffect, KxCreateGoalDriveCmd);

// Building waits for this constructor body, when virtual calls already reach KxGoalDriveEffect.
KxGoalDriveEffect::KxGoalDriveEffect(KxMetaMgr* meta) : KxGoalEffect(meta) { buildEffect(); }

KxElement* KxGoalDriveEffect::createInstance(KxMetaMgr* meta) {
    return new (std::nothrow) KxGoalDriveEffect(meta);
}

const QbString& KxCreateGoalDriveCmd::doGetType() {
    static const QbString type("KxCreateGoalDriveCmd");
    return type;
}

const QbString& KxHideDriveTargetCloneCmd::doGetType() {
    static const QbString type("KxHideDriveTargetCloneCmd");
    return type;
}

KxCPropertyPage* KxGoalDriveEffect::makeOwnPage() {
    // The page receives a function that makes the hide command for a given element.
    return new (std::nothrow) KxGoalPropPage(QbString(kModule), {500, 920, 921, 922},
                                             [](KxMetaMgr* meta, const KxElementId* id) -> KxCmd* {
                                                 auto* cmd = new (std::nothrow)
                                                     KxHideDriveTargetCloneCmd(QbString(), meta);
                                                 // The allocation can fail, in which case the page
                                                 // receives null.
                                                 if (cmd != nullptr) cmd->setElementId(id);
                                                 return cmd;
                                             });
}
