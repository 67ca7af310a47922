#include <goalturn/KxGoalTurnEffect.h>

KX_ELEMENT_SOURCE(KxGoalTurnEffect, KxUsesTimerEffect, &KxGoalTurnEffect::createInstance);
KX_GOAL_LIBRARY(GoalTurn, "goalturn", KxGoalTurnEffect, KxCreateGoalTurnCmd);

KxGoalTurnEffect::KxGoalTurnEffect(KxMetaMgr* meta) : KxGoalEffect(meta) { buildEffect(); }

KxElement* KxGoalTurnEffect::createInstance(KxMetaMgr* meta) {
    return new (std::nothrow) KxGoalTurnEffect(meta);
}

const QbString& KxCreateGoalTurnCmd::doGetType() {
    static const QbString type("KxCreateGoalTurnCmd");
    return type;
}

KxCPropertyPage* KxGoalTurnEffect::makeOwnPage() { return nullptr; }
