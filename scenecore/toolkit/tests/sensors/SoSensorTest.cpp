#include "ToolkitTestSupport.h"

#include <scenecore/SoAlarmSensor.h>
#include <scenecore/SoIdleSensor.h>
#include <scenecore/SoOneShotSensor.h>
#include <scenecore/SoSensorManager.h>
#include <scenecore/SoTimerSensor.h>

#include <string>
#include <vector>

namespace {

// Runs on a fake clock starting at 10 s, with no delay-queue timeout unless
// a test sets one.
class SoSensorTest : public ToolkitTest {
protected:
    SoSensorTest() : clock(10.0) { SoDB::setDelaySensorTimeout(SbTime::zero()); }
    ~SoSensorTest() override { SoDB::setDelaySensorTimeout(SbTime(1.0 / 12.0)); }

    SoSensorManager* manager() { return SoDB::getSensorManager(); }
    double now() { return clock.source.now(); }

    FakeClock clock;
    std::vector<std::string> log;
};

struct Tagged {
    std::vector<std::string>* log;
    std::string tag;
};
void logTag(void* data, SoSensor*) {
    auto* t = static_cast<Tagged*>(data);
    t->log->push_back(t->tag);
}

// Schedules a few sensors from inside a notification.
class SchedulingNode : public TestNode {
public:
    std::vector<SoSensor*> toSchedule;
    void notify(SoNotList* list) override {
        for (SoSensor* s : toSchedule) s->schedule();
        toSchedule.clear();
        TestNode::notify(list);
    }
};

}  // namespace

TEST_F(SoSensorTest, DelayQueueOrderAroundANotification) {
    Tagged first{&log, "first"}, second{&log, "second"}, immediate{&log, "immediate"};
    SoOneShotSensor a(logTag, &first), b(logTag, &second), c(logTag, &immediate);
    c.setPriority(0);
    SchedulingNode* node = new SchedulingNode;
    node->ref();
    node->toSchedule = {&a, &b, &c};
    node->touch();
    // The immediate one ran when the notification ended; the others wait.
    EXPECT_EQ(log, (std::vector<std::string>{"immediate"}));
    manager()->runDelayQueue(true);
    // Equal priorities: the later-scheduled one goes first.
    EXPECT_EQ(log, (std::vector<std::string>{"immediate", "second", "first"}));
    node->unref();
}

TEST_F(SoSensorTest, PriorityZeroOutsideANotificationWaitsForTheNextOne) {
    Tagged t{&log, "zero"};
    SoOneShotSensor sensor(logTag, &t);
    sensor.setPriority(0);
    sensor.schedule();
    EXPECT_TRUE(log.empty());
    TestNode* node = new TestNode;
    node->ref();
    node->touch();
    EXPECT_EQ(log.size(), 1u);
    node->unref();
}

TEST_F(SoSensorTest, PriorityChangesMoveOnlyScheduledSensors) {
    Tagged t1{&log, "a"}, t2{&log, "b"};
    SoOneShotSensor a(logTag, &t1), b(logTag, &t2);
    b.setPriority(50);  // unscheduled: only stored
    EXPECT_FALSE(b.isScheduled());
    a.schedule();
    b.schedule();
    a.setPriority(10);  // scheduled: moves before b
    manager()->runDelayQueue(true);
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b"}));

    SoOneShotSensor noCallback;
    noCallback.schedule();
    EXPECT_FALSE(noCallback.isScheduled());
}

namespace {
int selfRuns = 0;
void rescheduleSelf(void*, SoSensor* sensor) {
    ++selfRuns;
    sensor->schedule();
}
}  // namespace

TEST_F(SoSensorTest, PassesRunEachSensorOnceAndIdleSensorsOnlyWhenIdle) {
    SoOneShotSensor again(rescheduleSelf, nullptr);
    again.schedule();
    selfRuns = 0;
    manager()->runDelayQueue(true);
    EXPECT_EQ(selfRuns, 1);
    manager()->runDelayQueue(false);
    EXPECT_EQ(selfRuns, 2);
    again.unschedule();

    Tagged t{&log, "idle"};
    SoIdleSensor idle(logTag, &t);
    idle.schedule();
    manager()->runDelayQueue(false);  // a timeout pass
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(idle.isScheduled());
    manager()->runDelayQueue(true);
    EXPECT_EQ(log.size(), 1u);
    EXPECT_FALSE(idle.isScheduled());
}

namespace {
std::vector<double> fireTimes;
void recordTime(void*, SoSensor*) { fireTimes.push_back(SbTime::getTimeOfDay().getValue()); }
}  // namespace

TEST_F(SoSensorTest, TimerWithBaseTimeKeepsToItsGrid) {
    struct Case {
        double scheduledAt;
        double firstFire;
    };
    const Case cases[] = {{12.5, 13.0}, {13.0, 14.0}, {9.0, 10.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scheduledAt);
        clock.source.setTime(c.scheduledAt);
        SoTimerSensor timer(recordTime, nullptr);
        timer.setBaseTime(SbTime(10.0));
        timer.setInterval(SbTime(1.0));
        timer.schedule();
        EXPECT_DOUBLE_EQ(timer.getTriggerTime().getValue(), c.firstFire);
    }

    clock.source.setTime(12.5);
    SoTimerSensor timer(recordTime, nullptr);
    timer.setBaseTime(SbTime(10.0));
    timer.setInterval(SbTime(1.0));
    timer.schedule();
    fireTimes.clear();
    SbTime timeout(1.0);
    EXPECT_FALSE(SoDB::doWaitMessage(&timeout));  // nothing queued: times out
    EXPECT_DOUBLE_EQ(now(), 13.5);
    ASSERT_EQ(fireTimes.size(), 1u);
    EXPECT_DOUBLE_EQ(fireTimes[0], 13.0);

    // Three intervals late: the missed points are skipped.
    clock.source.setTime(17.2);
    manager()->runTimerQueue();
    EXPECT_EQ(fireTimes.size(), 2u);
    EXPECT_DOUBLE_EQ(timer.getTriggerTime().getValue(), 18.0);
}

namespace {
struct SlowTimer {
    plat::FakeEventSource* source;
    std::vector<double>* times;
};
void slowCallback(void* data, SoSensor*) {
    auto* s = static_cast<SlowTimer*>(data);
    s->times->push_back(s->source->now());
    s->source->advance(0.3);  // the callback takes 0.3 s
}
}  // namespace

TEST_F(SoSensorTest, TimerWithoutBaseTimeRunsAnIntervalAfterEachPass) {
    std::vector<double> times;
    SlowTimer slow{&clock.source, &times};
    SoTimerSensor timer(slowCallback, &slow);
    timer.setInterval(SbTime(1.0));
    timer.schedule();
    SbTime timeout(3.0);
    SoDB::doWaitMessage(&timeout);
    ASSERT_GE(times.size(), 3u);
    EXPECT_NEAR(times[0], 10.0, 1e-6);  // at the first timer pass
    EXPECT_NEAR(times[1], 11.3, 1e-5);
    EXPECT_NEAR(times[2], 12.6, 1e-5);
}

namespace {
int timerRuns = 0;
void unscheduleSelf(void*, SoSensor* sensor) {
    ++timerRuns;
    sensor->unschedule();
}
void deleteSelf(void*, SoSensor* sensor) {
    ++timerRuns;
    delete sensor;
}
}  // namespace

TEST_F(SoSensorTest, TimerCallbacksMayStopOrDeleteTheirSensor) {
    SoTimerSensor stopping(unscheduleSelf, nullptr);
    stopping.setInterval(SbTime(0.5));
    stopping.schedule();
    timerRuns = 0;
    SbTime timeout(2.0);
    SoDB::doWaitMessage(&timeout);
    EXPECT_EQ(timerRuns, 1);
    EXPECT_FALSE(stopping.isScheduled());

    SoTimerSensor* deleting = new SoTimerSensor(deleteSelf, nullptr);
    deleting->setInterval(SbTime(0.5));
    deleting->schedule();
    timerRuns = 0;
    SoDB::doWaitMessage(&timeout);
    EXPECT_EQ(timerRuns, 1);
    SbTime next;
    EXPECT_FALSE(manager()->getNextTimerTime(next));
}

TEST_F(SoSensorTest, Alarms) {
    Tagged t{&log, "alarm"};
    SoAlarmSensor alarm(logTag, &t);
    {
        ErrorCapture errors;
        alarm.schedule();
        ASSERT_EQ(errors.messages.size(), 1u);
        EXPECT_EQ(errors.messages[0],
                  "Ostrel error in SoAlarmSensor::schedule(): Alarm time was never set");
        EXPECT_FALSE(alarm.isScheduled());
    }
    alarm.setTime(SbTime(5.0));  // in the past: runs at the next timer pass
    alarm.schedule();
    manager()->runTimerQueue();
    EXPECT_EQ(log.size(), 1u);
    EXPECT_FALSE(alarm.isScheduled());

    alarm.setTimeFromNow(SbTime(2.0));
    alarm.schedule();
    alarm.setTime(SbTime(11.0));  // does not move the scheduled alarm
    EXPECT_DOUBLE_EQ(alarm.getTriggerTime().getValue(), 12.0);
    alarm.schedule();  // scheduling again does
    EXPECT_DOUBLE_EQ(alarm.getTriggerTime().getValue(), 11.0);
    alarm.unschedule();
}

TEST_F(SoSensorTest, WaitingForEvents) {
    Tagged t{&log, "idle"};
    SoIdleSensor idle(logTag, &t);
    SbTime timeout(0.25);
    plat::Event event;

    // The end-of-wait event is handed over and ends the round of waiting
    // (whatever earlier waits on other clocks left behind).
    clock.source.post({SoSensorManager::kEndWaitMessage, 0, 0, 0});
    EXPECT_TRUE(SoDB::doWaitMessage(&timeout));
    clock.source.peek(&event, true);

    // Nothing to do: the wait times out on the clock.
    EXPECT_FALSE(SoDB::doWaitMessage(&timeout));
    EXPECT_DOUBLE_EQ(now(), 10.25);

    // An event that arrives while idle: sensors get one turn first.
    idle.schedule();
    clock.source.advance(0.1);
    clock.source.post({7, 0, 0, 0});
    EXPECT_TRUE(SoDB::doWaitMessage(&timeout));
    EXPECT_EQ(log.size(), 1u);

    // An event queued before this round of waiting began comes back at once.
    idle.schedule();
    EXPECT_TRUE(SoDB::doWaitMessage(&timeout));
    EXPECT_EQ(log.size(), 1u);
    clock.source.peek(&event, true);

    // The end-of-wait event is handed over at once and ends the round.
    clock.source.post({SoSensorManager::kEndWaitMessage, 0, 0, 0});
    EXPECT_TRUE(SoDB::doWaitMessage(&timeout));
    EXPECT_EQ(log.size(), 1u);
    clock.source.peek(&event, true);

    // Idle sensors run while the wait goes on.
    EXPECT_FALSE(SoDB::doWaitMessage(&timeout));
    EXPECT_EQ(log.size(), 2u);
}

TEST_F(SoSensorTest, DelayTimeoutRunsDelaySensorsWhenBusy) {
    Tagged t{&log, "delayed"};
    SoOneShotSensor sensor(logTag, &t);
    sensor.schedule();  // with timeout 0 no alarm is armed
    SbTime next;
    EXPECT_FALSE(manager()->getNextTimerTime(next));
    sensor.unschedule();

    SoDB::setDelaySensorTimeout(SbTime(0.1));
    sensor.schedule();
    ASSERT_TRUE(manager()->getNextTimerTime(next));
    EXPECT_DOUBLE_EQ(next.getValue(), 10.1);
    clock.source.advance(0.2);
    manager()->runTimerQueue();  // the timeout pass of a busy program
    EXPECT_EQ(log.size(), 1u);

    SoDB::setDelaySensorTimeout(SbTime::zero());
    EXPECT_FALSE(manager()->getNextTimerTime(next));
}
