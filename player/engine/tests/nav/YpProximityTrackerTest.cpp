// Proximity tracking of the avatar's path against sensors with axis-aligned
// boxes in local coordinates: the events of a frame come in time order.

#include <playercore/YpProximityTracker.h>

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

// A sensor box that writes what it is sent into a shared journal.
class BoxSensor final : public YpProximityTarget {
public:
    // The journal is shared by reference, so with two sensors its order is the order in which the
    // tracker sent the events. It must outlive the sensor.
    BoxSensor(std::string name, KqrVec3f lo, KqrVec3f hi, std::vector<std::string>& journal)
        : name_(std::move(name)), lo_(lo), hi_(hi), journal_(journal) {}
    YpNode* getSensorNode() override { return nullptr; }
    bool isTrackable() override { return true; }
    // Clips the segment against the box one axis at a time and keeps the overlap of the three
    // ranges in t0 to t1. From x = 0 to 3 against a box from 1 to 2 this gives tEnter 1/3 and
    // tExit 2/3. After a false return the two outputs mean nothing.
    bool intersectSegment(const KqrVec3f& a, const KqrVec3f& b, float& tEnter,
                          float& tExit) override {
        // Values outside 0 to 1 mean that there is no crossing: -1 stays when the segment starts
        // inside, 2 when it ends inside.
        tEnter = -1;
        tExit = 2;
        float t0 = 0, t1 = 1;
        for (int i = 0; i < 3; ++i) {
            const float d = b[i] - a[i];
            // No motion along this axis, so a division would fail. The segment misses if it lies
            // outside the slab; otherwise the axis sets no limit.
            if (d == 0) {
                if (a[i] < lo_[i] || a[i] > hi_[i]) return false;
                continue;
            }
            float ta = (lo_[i] - a[i]) / d, tb = (hi_[i] - a[i]) / d;
            // Moving towards smaller coordinates meets the high side first.
            if (ta > tb) std::swap(ta, tb);
            t0 = std::max(t0, ta);
            t1 = std::min(t1, tb);
            if (t0 > t1) return false;
            // A crossing is reported only when it lies after the start. Starting exactly on a face
            // gives ta = 0 and counts as already inside.
            if (ta > 0) tEnter = std::max(tEnter, ta);
            if (tb < 1) tExit = std::min(tExit, tb);
        }
        return true;
    }
    const KqrMatrix& getInverseMatrix() override { return identity_; }
    void sendEnter(const YpTime& t) override { note("enter", t); }
    void sendExit(const YpTime& t) override { note("exit", t); }
    void sendPositionOrientation(const KqrVec3f& p, const KqrRotation&, float) override {
        // The x coordinate in hundredths, as a whole number, so 1.5 is written as 150 and the
        // strings compare exactly.
        journal_.push_back(name_ + " position " + std::to_string(int(std::lround(p.x * 100))));
    }

private:
    void note(const char* what, const YpTime& t) {
        // Thousandths of a second, rounded: 10 1/3 s becomes 10333.
        journal_.push_back(name_ + " " + what + " " +
                           std::to_string(int(std::lround(t.getSeconds() * 1000))));
    }
    std::string name_;
    KqrVec3f lo_, hi_;
    std::vector<std::string>& journal_;
    KqrMatrix identity_;
};

// A frame of plain walking: preMove equals start, so nothing displaced the avatar beforehand, and
// result equals target, so nothing stopped it. It lasts from 10 s to 11 s, which puts a crossing
// at fraction t at 10 + t seconds.
YpProximityTracker::Frame walk(const KqrVec3f& from, const KqrVec3f& to) {
    YpProximityTracker::Frame f;
    f.preMove = f.start = from;
    f.target = f.result = to;
    f.previousTime = YpTime::fromSeconds(10);
    f.currentTime = YpTime::fromSeconds(11);
    return f;
}

TEST(YpProximityTrackerTest, CrossingABoxInOneFrameGivesItsEventsInTimeOrder) {
    std::vector<std::string> journal;
    BoxSensor a("a", {1, -1, -1}, {2, 1, 1}, journal);
    YpProximityTracker tracker;
    tracker.track(&a, KqrMatrix());
    tracker.updateProximity(walk({0, 0, 0}, {3, 0, 0}));
    tracker.dispatchEvents();
    // The box is crossed between 1/3 and 2/3 of the way. The entry point follows its enter event,
    // but the exit point comes before its exit event.
    EXPECT_EQ(journal, (std::vector<std::string>{"a enter 10333", "a position 100",
                                                 "a position 200", "a exit 10667"}));
    EXPECT_EQ(tracker.getEntryCount(), 0);  // it left: the entry goes
}

// Sensor b is entered at 1.5 / 3 = 0.5, before a is left at 2/3, and b is left at 2.5 / 3 = 0.833.
// Sending all events of one sensor before those of the other would fail here.
TEST(YpProximityTrackerTest, TwoSensorsCrossedInOneFrameInterleaveByTime) {
    std::vector<std::string> journal;
    BoxSensor a("a", {1, -1, -1}, {2, 1, 1}, journal);
    BoxSensor b("b", {1.5f, -1, -1}, {2.5f, 1, 1}, journal);
    YpProximityTracker tracker;
    tracker.track(&a, KqrMatrix());
    tracker.track(&b, KqrMatrix());
    tracker.updateProximity(walk({0, 0, 0}, {3, 0, 0}));
    tracker.dispatchEvents();
    EXPECT_EQ(journal, (std::vector<std::string>{"a enter 10333", "a position 100", "b enter 10500",
                                                 "b position 150", "a position 200", "a exit 10667",
                                                 "b position 250", "b exit 10833"}));
}

// A cut into the box: the enter carries the end of the displacement and no
// crossing point is reported; the avatar stays inside.
TEST(YpProximityTrackerTest, AViewpointJumpIntoABoxEntersAtTheEndOfTheDisplacement) {
    std::vector<std::string> journal;
    BoxSensor a("a", {1, -1, -1}, {2, 1, 1}, journal);
    YpProximityTracker tracker;
    tracker.track(&a, KqrMatrix());
    YpProximityTracker::Frame f = walk({0, 0, 0}, {1.5f, 0, 0});
    // With start moved to the target, the whole 1.5 units lie between preMove and start and no
    // time passes over them. The enter is therefore stamped with the frame's beginning, 10000.
    f.start = f.target;  // displaced, no motion of the user's own
    tracker.setJumping(true);
    tracker.updateProximity(f);
    tracker.dispatchEvents();
    EXPECT_EQ(journal, (std::vector<std::string>{"a enter 10000", "a position 150"}));
    EXPECT_EQ(tracker.getEntryCount(), 1);
    // Standing still inside: one position per frame, no more events.
    journal.clear();
    tracker.setJumping(false);
    // The entry is marked and then renewed by track(), as for a sensor met again in the next
    // frame. The tracker still knows the avatar is inside, so no second enter is sent.
    tracker.markUnvisited();
    tracker.track(&a, KqrMatrix());
    tracker.updateProximity(walk({1.5f, 0, 0}, {1.5f, 0, 0}));
    tracker.dispatchEvents();
    EXPECT_EQ(journal, (std::vector<std::string>{"a position 150"}));
}

}  // namespace
