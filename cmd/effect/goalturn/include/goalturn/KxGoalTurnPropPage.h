#pragma once
// The goal-turn effect's own page: the target and whether the clone shows.

#include <goalmove/KxGoalPropPage.h>

class KxGoalTurnPropPage : public KxGoalPropPage {
public:
    explicit KxGoalTurnPropPage(const QbString& module);
};
