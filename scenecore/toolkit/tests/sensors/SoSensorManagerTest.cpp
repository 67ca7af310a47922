// The sensor manager's choice, in each turn of waiting for an event, of what
// to run next and how long to wait first: a function of the time alone.

#include <scenecore/SoSensorManager.h>

#include <gtest/gtest.h>

namespace {

using Action = SoSensorManager::WaitAction;

// The order the table pins down: a deadline at or before now wins over everything; then a timer
// strictly before now; then pending delay sensors; and otherwise the earlier of timer and
// deadline, with a tie going to the timer. A timer due exactly now therefore still yields to delay
// sensors.
TEST(SoSensorManagerTest, WaitChoiceFollowsTheClockAlone) {
    const SbTime now(1000.0);
    const SbTime soon(1001.0), later(1002.0), past(999.0);
    // A null nextTimer or deadline means there is none. The wait is the time left until the chosen
    // moment and never negative: a timer at 999 seen at 1000 gives 0, not -1. When limited is
    // false, the 0 in wait is no bound, and the wait is endless.
    struct Case {
        const char* name;
        bool delayPending;
        const SbTime* nextTimer;
        const SbTime* deadline;
        Action action;
        bool limited;
        double wait;
    } cases[] = {
        {"nothing to do: wait without limit", false, nullptr, nullptr, Action::None, false, 0},
        {"delay sensors run at once", true, nullptr, nullptr, Action::DelayPass, true, 0},
        {"a timer bounds the wait", false, &later, nullptr, Action::TimerPass, true, 2},
        {"a timer due now runs at once", false, &now, nullptr, Action::TimerPass, true, 0},
        {"delay sensors before a later timer", true, &later, nullptr, Action::DelayPass, true, 0},
        {"delay sensors before a timer due now", true, &now, nullptr, Action::DelayPass, true, 0},
        {"an overdue timer before delay sensors", true, &past, nullptr, Action::TimerPass, true, 0},
        {"a deadline alone", false, nullptr, &soon, Action::Deadline, true, 1},
        {"a deadline before the timer", false, &later, &soon, Action::Deadline, true, 1},
        {"a timer before the deadline", false, &soon, &later, Action::TimerPass, true, 1},
        {"a deadline at the timer's time leaves the timer", false, &later, &later,
         Action::TimerPass, true, 2},
        {"delay sensors before a deadline", true, nullptr, &soon, Action::DelayPass, true, 0},
        {"a deadline now ends the wait", true, &past, &now, Action::Deadline, true, 0},
        {"a passed deadline ends the wait", false, &later, &past, Action::Deadline, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SoSensorManager::WaitChoice choice =
            SoSensorManager::chooseWait(now, c.delayPending, c.nextTimer, c.deadline);
        EXPECT_EQ(choice.action, c.action);
        EXPECT_EQ(choice.limited, c.limited);
        // Exact comparison holds because the times are whole seconds, whose differences a double
        // represents without rounding.
        EXPECT_EQ(choice.wait.getValue(), c.wait);
    }
}

}  // namespace
