/*
 * Runs a TimeSensor against a clock the test moves by hand and compares the events it sends, in
 * order, with a table. ClockScene supplies the scene's time from a timer queue on a manual media
 * clock and journals the dispatch of the fields chosen with record(). Each case loads one sensor,
 * then plays its steps: a step moves the clock or sends an event, and the journal lines it caused
 * are compared and cleared before the next.
 */
#include "NodeTestSupport.h"

#include <playercore/YpNodeClass.h>
#include <playercore/YpTimeSensor.h>
#include <playercore/YpTimerQueue.h>

#include <mediacore/MvClock.h>
#include <mediacore/MvManager.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <map>

namespace {

// Kept in a base class listed ahead of NodeScene, the queue is destroyed after the scene. A plain
// member of ClockScene would go first, leaving the nodes' teardown with a dead queue.
struct QueueHolder {
    std::unique_ptr<YpTimerQueue> queue;
};

// A node scene whose clock is a timer queue on a manual media clock; the
// test moves both. The world goes before the queue (base order).
class ClockScene : private QueueHolder, public NodeScene {
public:
    ClockScene() {
        // Manual clocks are switched on just while the queue is built, so that its media manager
        // gets one, and off again so that later clocks are not affected.
        MvManager::useManualClocks(1);
        queue = std::make_unique<YpTimerQueue>(this);
        MvManager::useManualClocks(0);
        clock_ = dynamic_cast<MvManualClock*>(queue->getMediaManager()->getClock());
    }
    YpTime getCurrentTime() override { return queue->currentTime(); }
    YpTimerQueue* getTimerQueue() override { return queue.get(); }

    // Takes an absolute time, while the media clock wants a difference: stepTo(1) after
    // stepTo(0.5) advances it by 0.5. The clock moves before the queue, so nodes woken by the
    // queue already read the new time. Draining then finishes the work left over from the cascade.
    void stepTo(double seconds) {
        clock_->advance(seconds - clockSeconds_);
        clockSeconds_ = seconds;
        cascade([&] { queue->advanceTo(YpTime::fromSeconds(seconds)); });
        drain();
    }
    // Journals the node's events as "<field> <value>", times in seconds.
    void record(YpNode* n, std::vector<const char*> fields) {
        // Labels are keyed by the field's address, which is what recordDispatch receives; a field
        // not listed here is dispatched without a journal line.
        for (const char* f : fields) {
            YpNodeFields::setObserved(n->getFieldBlock(), fieldIndex(n, f), 1);
            labels_[fieldOf(n, f)] = f;
        }
    }
    void recordDispatch(YpField* field) override {
        auto it = labels_.find(field);
        if (it == labels_.end()) return;
        std::string value;
        if (field->getType() == kYpSFTime) {
            char text[32];
            // %g drops trailing zeros and keeps six significant digits, so 1000.25 just fits;
            // expected times in the table must not need more.
            std::snprintf(text, sizeof text, "%g",
                          static_cast<YpSFTime*>(field)->value.getSeconds());
            value = text;
        } else {
            value = written([&](std::FILE* f) { field->writeValue(f, 0, 0); });
        }
        note(it->second + " " + value);
    }

private:
    MvManualClock* clock_ = nullptr;
    double clockSeconds_ = 0;
    std::map<YpField*, std::string> labels_;
};

double secondsOf(YpNode* n, const char* field) {
    return fieldAs<YpSFTime>(n, field)->value.getSeconds();
}

using Lines = std::vector<std::string>;

TEST(YpTimeSensorTest, RunsOnTheSceneClock) {
    // One move in a case. A clock step uses value as the new time; the other kinds send value to
    // field as an event.
    struct Step {
        enum Kind { kClock, kTime, kBool } kind;
        double value;           // clock seconds, or the event's value
        const char* field;      // the event's field
        Lines expect;           // journal lines of the step, " after" marks dropped
        // Shows whether a time event was accepted: a refused one leaves the field at its old
        // value, 0 in the table.
        double fieldAfter = 0;  // the event field's value after a time event
        double alsoStart = -1;  // a startTime sent first in the same cascade
    };
    // Some cases traced: with startTime 1 and the default cycle of 1 second, a jump to 5 reports
    // the end at time 2, not 5. With loop turned off at 3 in a 2 second cycle, the cycle begun at
    // 2 still ends at 4. Enabling again at 1.75 gives fraction 0.75, because the phase counts from
    // startTime and not from the moment of enabling.
    struct Case {
        const char* name;
        const char* node;
        std::vector<Step> steps;
    } cases[] = {
        {"loop from 0 never ends",
         "loop TRUE",
         {{Step::kClock, 0.5, nullptr, {"fraction_changed 0.5", "time 0.5"}},
          {Step::kClock, 1, nullptr, {"cycleTime 1", "fraction_changed 1", "time 1"}},
          {Step::kClock,
           1000.25,
           nullptr,
           {"cycleTime 1000", "fraction_changed 0.25", "time 1000.25"}}}},
        {"one cycle: 0 at the start, 1 at the end, in step order",
         "cycleInterval 2 startTime 1",
         {{Step::kClock, 0.5, nullptr, {}},
          {Step::kClock,
           1,
           nullptr,
           {"isActive TRUE", "cycleTime 1", "fraction_changed 0", "time 1"}},
          {Step::kClock, 2, nullptr, {"fraction_changed 0.5", "time 2"}},
          {Step::kClock,
           3,
           nullptr,
           {"cycleTime 3", "fraction_changed 1", "time 3", "isActive FALSE"}},
          {Step::kClock, 4, nullptr, {}}}},
        {"a jump past the end sends the end",
         "startTime 1",
         {{Step::kClock,
           5,
           nullptr,
           {"isActive TRUE", "cycleTime 2", "fraction_changed 1", "time 2", "isActive FALSE"}}}},
        {"a run over before the world loaded sends nothing",
         "startTime -5",
         {{Step::kClock, 1, nullptr, {}}}},
        {"startTime while running is refused",
         "loop TRUE",
         {{Step::kClock, 0.5, nullptr, {"fraction_changed 0.5", "time 0.5"}},
          {Step::kTime, 7, "startTime", {}, 0},
          {Step::kClock, 0.75, nullptr, {"fraction_changed 0.75", "time 0.75"}}}},
        {"a past stopTime stops at once",
         "loop TRUE startTime 1",
         {{Step::kClock,
           2.5,
           nullptr,
           {"isActive TRUE", "cycleTime 2", "fraction_changed 0.5", "time 2.5"}},
          {Step::kTime, 0.5, "stopTime", {}, 0},
          {Step::kTime, 2, "stopTime", {"stopTime 2", "isActive FALSE"}, 2},
          {Step::kClock, 3, nullptr, {}}}},
        {"stop now and start later in one cascade",
         "loop TRUE",
         {{Step::kClock, 1.5, nullptr, {"cycleTime 1", "fraction_changed 0.5", "time 1.5"}},
          {Step::kTime, 1.5, "stopTime", {"startTime 4", "stopTime 1.5", "isActive FALSE"}, 1.5, 4},
          {Step::kClock,
           4,
           nullptr,
           {"isActive TRUE", "cycleTime 4", "fraction_changed 0", "time 4"}}}},
        {"loop off lets the cycle finish",
         "loop TRUE cycleInterval 2",
         {{Step::kClock, 3, nullptr, {"cycleTime 2", "fraction_changed 0.5", "time 3"}},
          {Step::kBool, 0, "loop", {}},
          {Step::kClock, 3.5, nullptr, {"fraction_changed 0.75", "time 3.5"}},
          {Step::kClock,
           5,
           nullptr,
           {"cycleTime 4", "fraction_changed 1", "time 4", "isActive FALSE"}}}},
        {"disabled and enabled again",
         "loop TRUE",
         {{Step::kClock, 1.5, nullptr, {"cycleTime 1", "fraction_changed 0.5", "time 1.5"}},
          {Step::kBool, 0, "enabled", {"isActive FALSE"}},
          {Step::kClock, 1.75, nullptr, {}},
          {Step::kBool, 1, "enabled", {"isActive TRUE", "fraction_changed 0.75", "time 1.75"}}}},
        {"no interval sends only time",
         "cycleInterval 0 loop TRUE",
         {{Step::kClock, 1.5, nullptr, {"time 1.5"}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ClockScene scene;
        ASSERT_TRUE(scene.load(std::string("DEF T TimeSensor { ") + c.node + " }"));
        YpNode* t = scene.node("T");
        ASSERT_NE(ypNodeAs<YpTimeSensor>(t), nullptr);
        // Recording starts after loading, so a loop already running from time 0 shows no isActive
        // TRUE in its first step.
        scene.record(
            t, {"isActive", "cycleTime", "fraction_changed", "time", "startTime", "stopTime"});
        scene.clearJournal();
        for (size_t k = 0; k < c.steps.size(); ++k) {
            const Step& s = c.steps[k];
            SCOPED_TRACE(k);
            if (s.kind == Step::kClock) {
                scene.stepTo(s.value);
            } else {
                scene.cascade([&] {
                    if (s.kind == Step::kBool) {
                        sendBool(t, s.field, s.value != 0);
                        return;
                    }
                    // The start time goes first on purpose: the sensor is still running when it
                    // arrives, yet it is accepted because the stop follows in the same cascade.
                    // Sent alone to a running sensor, a startTime is refused.
                    if (s.alsoStart >= 0) {
                        fieldAs<YpSFTime>(t, "startTime")->value = YpTime::fromSeconds(s.alsoStart);
                        YpNodeFields::sendEventIn(t->getFieldBlock(), fieldIndex(t, "startTime"));
                    }
                    // The value is stored in the field first and then announced by index, as
                    // sendEventIn carries no value of its own.
                    fieldAs<YpSFTime>(t, s.field)->value = YpTime::fromSeconds(s.value);
                    YpNodeFields::sendEventIn(t->getFieldBlock(), fieldIndex(t, s.field));
                });
                scene.drain();
                if (s.kind == Step::kTime) {
                    EXPECT_DOUBLE_EQ(secondsOf(t, s.field), s.fieldAfter);
                }
            }
            Lines got;
            for (std::string line : scene.journalLines()) {
                const size_t mark = line.find(" after");
                got.push_back(mark == std::string::npos ? line : line.substr(0, mark));
            }
            EXPECT_EQ(got, s.expect);
            // Without this the next step would be compared with this step's lines as well.
            scene.clearJournal();
        }
    }
}

}  // namespace
