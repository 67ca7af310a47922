/*
 * Supplies the factories, the command type names and the own page of the goal-turn effect, while
 * the shared goal base classes do the rest.
 */
#include <goalturn/KxGoalTurnEffect.h>
#include <goalturn/KxGoalTurnPropPage.h>

KX_ELEMENT_SOURCE(KxGoalTurnEffect, KxUsesTimerEffect, &KxGoalTurnEffect::createInstance);
KX_GOAL_LIBRARY(GoalTurn, "goalturn", KxGoalTurnEffect, KxCreateGoalTurnCmd);

// The build starts here, after the base constructor has finished.
KxGoalTurnEffect::KxGoalTurnEffect(KxMetaMgr* meta) : KxGoalEffect(meta) { buildEffect(); }

KxElement* KxGoalTurnEffect::createInstance(KxMetaMgr* meta) {
    return new (std::nothrow) KxGoalTurnEffect(meta);
}

const QbString& KxCreateGoalTurnCmd::doGetType() {
    static const QbString type("KxCreateGoalTurnCmd");
    return type;
}

const QbString& KxHideTurnTargetCloneCmd::doGetType() {
    static const QbString type("KxHideTurnTargetCloneCmd");
    return type;
}

KxCPropertyPage* KxGoalTurnEffect::makeOwnPage() {
    // Gives null when memory runs out, as createInstance does.
    return new (std::nothrow) KxGoalTurnPropPage(QbString(kModule));
}

KxGoalTurnPropPage::KxGoalTurnPropPage(const QbString& module)
    : KxGoalPropPage(module, {1020, 1460, 1461, 1462},
                     [](KxMetaMgr* meta, const KxElementId* id) -> KxCmd* {
                         // The page calls this to get its hide-clone command. The id is set only
                         // if the allocation worked; otherwise the caller receives null.
                         auto* cmd = new (std::nothrow) KxHideTurnTargetCloneCmd(QbString(), meta);
                         if (cmd != nullptr) cmd->setElementId(id);
                         return cmd;
                     }) {}
