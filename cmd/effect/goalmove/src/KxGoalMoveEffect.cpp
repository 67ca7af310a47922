/*
 * Defines the goal move effect as a thin layer over the shared goal code: the macros tie the class
 * to its factory and library, the constructor builds the effect at once, and the property page is
 * the common one, given this module's control ids and a function that makes its hide command.
 */
#include <goalmove/KxGoalMoveEffect.h>
#include <goalmove/KxGoalPropPage.h>

KX_ELEMENT_SOURCE(KxGoalMoveEffect, KxUsesTimerEffect, &KxGoalMoveEffect::createInstance);
KX_GOAL_LIBRARY(GoalMove, "goalmove", KxGoalMoveEffect, KxCreateGoalMoveCmd);

KxGoalMoveEffect::KxGoalMoveEffect(KxMetaMgr* meta) : KxGoalEffect(meta) { buildEffect(); }

KxElement* KxGoalMoveEffect::createInstance(KxMetaMgr* meta) {
    return new (std::nothrow) KxGoalMoveEffect(meta);
}

const QbString& KxCreateGoalMoveCmd::doGetType() {
    // Static because the caller gets a reference to it.
    static const QbString type("KxCreateGoalMoveCmd");
    return type;
}

const QbString& KxHideMoveTargetCloneCmd::doGetType() {
    static const QbString type("KxHideMoveTargetCloneCmd");
    return type;
}

KxCPropertyPage* KxGoalMoveEffect::makeOwnPage() {
    return new (std::nothrow) KxGoalPropPage(QbString(kModule), {820, 1220, 1221, 1222},
                                             [](KxMetaMgr* meta, const KxElementId* id) -> KxCmd* {
                                                 auto* cmd = new (std::nothrow)
                                                     KxHideMoveTargetCloneCmd(QbString(), meta);
                                                 // On a failed allocation the page receives null and
                                                 // runs no command.
                                                 if (cmd != nullptr) cmd->setElementId(id);
                                                 return cmd;
                                             });
}
