// The pointing-device sensors and Anchor under pointer transactions on the
// 64 x 64 offscreen view: the pick under the pointer decides what the
// sensors hear. The viewer stands at 0 0 10; a pixel is about 0.12 units at
// the origin.

#include "OffscreenFixture.h"

#include <playercore/YpFieldAccess.h>
#include <playercore/YpNode.h>
#include <playercore/YpNodeFields.h>
#include <playercore/YpRenderAction.h>
#include <playercore/YpSFields.h>
#include <playercore/YpScene.h>
#include <playercore/YpSceneManager.h>
#include <playercore/YpScenePointerAction.h>
#include <playercore/YpTransaction.h>
#include <playercore/YpTransactionManager.h>

#include <playerbase/YpString.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <sstream>
#include <vector>

namespace {

using Kind = YpScenePointerAction::Kind;
constexpr Kind kRelease = YpScenePointerAction::kRelease;
constexpr Kind kPress = YpScenePointerAction::kPress;
constexpr Kind kMove = YpScenePointerAction::kMove;
constexpr Kind kEnter = YpScenePointerAction::kEnter;

// One event a watched field sent: its label and its value's numbers
// (TRUE 1, FALSE 0; a time gives none).
struct Event {
    std::string name;
    std::vector<double> v;
};

// Returns the field's value in the text form writeValue gives it, by printing into a memory
// stream; record() then splits that text into numbers.
std::string fieldText(YpField* field) {
    char* buffer = nullptr;
    size_t size = 0;
    std::FILE* f = open_memstream(&buffer, &size);
    field->writeValue(f, 0, 0);
    // The buffer pointer and size are only sure to be up to date after a flush or close, so the
    // close must come before the string is built. The buffer is malloc'ed by open_memstream and is
    // freed here once copied.
    std::fclose(f);
    std::string text(buffer, size);
    std::free(buffer);
    return text;
}

// Tests follow one pattern: load() opens a world, watch() labels fields, pointer() submits events,
// and taken() hands back what the fields sent. Events arrive through host.watcher into record(),
// which appends them to the shared list in order, so tests can compare exact sequences.
class YpPointingSensorTest : public OffscreenFixture {
protected:
    void SetUp() override {
        // The watcher is installed before the base SetUp runs, so it is already in place for
        // anything set up there.
        host.watcher = [this](uintptr_t id, uintptr_t field) { record(id, field); };
        OffscreenFixture::SetUp();
    }
    void TearDown() override {
        if (action) delete action;
    }
    // Loads the world and draws a frame: the camera is on the bound
    // Viewpoint. The pointer enters the window at the top left corner.
    bool load(const std::string& world, bool frontView = true) {
        // With frontView the unnamed Viewpoint comes first in the text and so is the one bound at
        // the start. Pass false when the world brings its own starting Viewpoint.
        window = open((frontView ? "Viewpoint { position 0 0 10 }\n" : "") + world);
        if (!window || !window->paintAndWait(10000)) return false;
        manager = host.getSceneManager();
        renderAction = host.getScene()->getRenderAction();
        action = new YpScenePointerAction;
        action->setWindowSize(64, 64);
        onManager([this] { action->setCamera(renderAction->getCamera()); });
        pointer(kEnter, 0, 0);
        return true;
    }
    // Runs fn by way of the manager. Callers rely on fn having finished on return: they capture
    // locals by reference and read the results right after.
    void onManager(std::function<void()> fn) { ManagerCall::run(manager, std::move(fn)); }
    // One pointer event; whether a node consumed it.
    bool pointer(Kind kind, int x, int y) {
        auto* t = new YpPointerTransaction(action, x, y, kind, renderAction, manager);
        // The reference taken here keeps the transaction alive across submit, whatever other
        // references are dropped meanwhile; unref gives it up once the result is in hand.
        t->ref();
        const YpResult r = manager->getTransactionManager()->submit(t, 1, 14);
        t->unref();
        return r == kYpSubmitRun;
    }
    // Sets an SFBool or SFFloat field of a DEF node as an event from outside.
    void setField(const char* nodeName, const char* name, float value) {
        onManager([&] {
            YpNodeFields* block = manager->findNodeByName(nodeName)->getFieldBlock();
            const uint16_t i = ypFindFieldIndex(block, YpString(name), 1, 0);
            YpField* field = block->getField(i);
            if (field->getType() == kYpSFBool)
                static_cast<YpSFBool*>(field)->value = value != 0;
            else
                static_cast<YpSFFloat*>(field)->value = value;
            YpNodeFields::sendEventIn(block, i);
        });
    }
    // Every event the node's fields send is recorded as "<field>".
    void watch(const char* nodeName, std::vector<const char*> fields) {
        onManager([&] {
            YpNode* node = manager->findNodeByName(nodeName);
            ASSERT_NE(node, nullptr) << nodeName;
            for (const char* name : fields) {
                YpNodeFields* block = node->getFieldBlock();
                const uint16_t i = ypFindFieldIndex(block, YpString(name), 0, 1);
                ASSERT_NE(i, 0xFFFF) << name;
                YpField* field = block->getField(i);
                ypSetObserved(block, i, 1);
                // The id is the label's index, taken before the push. record() gets it back with
                // the field's address and uses it to look up the name, so labels must keep their
                // order.
                const uintptr_t id = labels.size();
                labels.push_back(name);
                const auto f = reinterpret_cast<uintptr_t>(field);
                manager->addRecord({id, f, 0, 0, f, 0, 0, 0});
            }
        });
    }
    // Turns one notification into an Event by reading the field's current value. The text is split
    // at white space, so a rotation printed as "0 1 0 0.5" becomes four numbers and "TRUE" becomes
    // a single 1. An id without a label is recorded as "?".
    void record(uintptr_t id, uintptr_t fieldAddress) {
        auto* field = reinterpret_cast<YpField*>(fieldAddress);
        Event e{id < labels.size() ? labels[id] : "?", {}};
        if (field->getType() != kYpSFTime) {
            std::istringstream in(fieldText(field));
            std::string word;
            while (in >> word)
                e.v.push_back(word == "TRUE" ? 1 : word == "FALSE" ? 0 : std::atof(word.c_str()));
        }
        // The list is shared between this callback and taken(), so both hold the mutex; the value
        // is formatted before locking to keep the locked part short.
        std::lock_guard<std::mutex> lock(eventsMutex);
        events.push_back(e);
    }
    // The events since the last call.
    std::vector<Event> taken() {
        // The empty call is a round trip through the manager: the tests count on events from
        // earlier pointer calls having been recorded before the list is swapped out.
        onManager([] {});
        std::lock_guard<std::mutex> lock(eventsMutex);
        std::vector<Event> out;
        out.swap(events);
        return out;
    }
    static std::vector<std::string> names(const std::vector<Event>& events) {
        std::vector<std::string> out;
        for (const Event& e : events) out.push_back(e.name);
        return out;
    }
    // Searches from the back, so the latest event of that name wins; null if there is none. The
    // result points into the vector passed in, so callers keep the vector in a named variable
    // while they use it.
    static const Event* find(const std::vector<Event>& events, const std::string& name) {
        for (auto it = events.rbegin(); it != events.rend(); ++it)
            if (it->name == name) return &*it;
        return nullptr;
    }
    // The signed angle about +Y of a rotation value.
    static double angleAboutY(const Event& e) { return e.v[1] < 0 ? -e.v[3] : e.v[3]; }

    YpOffscreenWindow* window = nullptr;
    YpSceneManager* manager = nullptr;
    YpRenderAction* renderAction = nullptr;
    // Created by load() and deleted in TearDown; it stays null if the world failed to load.
    YpScenePointerAction* action = nullptr;
    std::vector<std::string> labels;  // written before events arrive
    std::mutex eventsMutex;
    std::vector<Event> events;
};

using Names = std::vector<std::string>;

TEST_F(YpPointingSensorTest, TouchSensorClickDragOffAndLocalHit) {
    ASSERT_TRUE(
        load("Transform { scale 2 2 2 children [\n"
             "  DEF TS TouchSensor {}\n"
             "  Shape { geometry Box { size 1 1 1 } }\n"
             "] }\n"))
        << logText();
    watch("TS", {"isActive", "hitNormal_changed", "hitPoint_changed", "hitTexCoord_changed",
                 "isOver", "touchTime"});

    // Press and release over the box.
    EXPECT_TRUE(pointer(kPress, 32, 32));
    std::vector<Event> press = taken();
    // No move came before this press, so the press itself also brings the hit events and isOver
    // along with isActive.
    EXPECT_EQ(names(press), (Names{"hitPoint_changed", "hitNormal_changed", "hitTexCoord_changed",
                                   "isActive", "isOver"}));
    EXPECT_TRUE(pointer(kRelease, 32, 32));
    EXPECT_EQ(names(taken()), (Names{"isActive", "touchTime"}));

    // The hit in the sensor's coordinates: half the world offset, and a
    // unit normal.
    pointer(kMove, 36, 29);
    // The pointer is 4 pixels right of and 3 above the centre, as screen y grows downwards. That
    // is about 0.48 and 0.36 units in the world, and half of each, 0.24 and 0.18, under the scale
    // of 2.
    std::vector<Event> move = taken();
    const Event* point = find(move, "hitPoint_changed");
    const Event* normal = find(move, "hitNormal_changed");
    ASSERT_TRUE(point && normal);
    // The scaled box's front face is at z 1 in the world, which is 0.5 in the sensor's own
    // coordinates.
    EXPECT_NEAR(point->v[2], 0.5, 1e-4);
    EXPECT_GT(point->v[0], 0.1);
    EXPECT_LT(point->v[0], 0.5);
    EXPECT_GT(point->v[1], 0.1);
    EXPECT_LT(point->v[1], 0.5);
    EXPECT_NEAR(std::hypot(normal->v[0], normal->v[1], normal->v[2]), 1.0, 1e-5);
    EXPECT_NEAR(normal->v[2], 1.0, 1e-5);

    // Press, drag off, release: no touchTime.
    pointer(kPress, 32, 32);
    taken();
    // The active sensor still consumes the move and the release although the pointer is off the
    // box. The move ends isOver and the release ends isActive.
    EXPECT_TRUE(pointer(kMove, 2, 2));
    EXPECT_TRUE(pointer(kRelease, 2, 2));
    EXPECT_EQ(names(taken()), (Names{"isOver", "isActive"}));

    // A press beside the box does nothing.
    EXPECT_FALSE(pointer(kPress, 2, 2));
    EXPECT_FALSE(pointer(kRelease, 32, 32));
    // The release over it is no click.
    EXPECT_EQ(names(taken()), (Names{"isOver"}));

    // Leaving the window while over the box.
    pointer(YpScenePointerAction::kLeave, 32, 32);
    const std::vector<Event> leave = taken();
    // The coordinates still lie over the box; it is the kind of event that turns isOver FALSE.
    ASSERT_EQ(names(leave), (Names{"isOver"}));
    EXPECT_EQ(leave[0].v, std::vector<double>{0});
}

// Equal limits on x (0 and 0) pin that axis, while y may run from 0 to 10. The track point is not
// clamped, which is how the test tells the pointer's path from the resulting translation.
TEST_F(YpPointingSensorTest, PlaneSensorClampsEachAxis) {
    ASSERT_TRUE(
        load("Group { children [\n"
             "  DEF PS PlaneSensor { minPosition 0 0 maxPosition 0 10 }\n"
             "  Shape { geometry Box {} }\n"
             "] }\n"))
        << logText();
    watch("PS", {"isActive", "trackPoint_changed", "translation_changed", "offset"});
    EXPECT_TRUE(pointer(kPress, 32, 32));
    std::vector<Event> press = taken();
    EXPECT_EQ(names(press), (Names{"isActive", "trackPoint_changed", "translation_changed"}));
    // The drag plane runs through the hit on the box's front face.
    EXPECT_NEAR(press[1].v[2], 1.0, 1e-3);
    EXPECT_NEAR(press[2].v[0], 0, 1e-6);

    struct Step {
        const char* name;
        int x, y;
        // Each step is 12 pixels from the press point on both axes, about 1.4 units on the drag
        // plane, hence the threshold of 1.0. Row 20 is above row 32 and row 44 below it, where y
        // would be about -1.4 and is held at 0.
        bool up;  // the track point is above the press point
    } steps[] = {{"right and up", 44, 20, true}, {"left and down", 20, 44, false}};
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        EXPECT_TRUE(pointer(kMove, s.x, s.y));
        std::vector<Event> move = taken();
        ASSERT_EQ(names(move), (Names{"trackPoint_changed", "translation_changed"}));
        const Event& track = move[0];
        const Event& translation = move[1];
        // The track point follows the pointer; x stays 0 and y within 0..10.
        EXPECT_GT(std::abs(track.v[0]), 1.0);
        EXPECT_EQ(translation.v[0], 0);
        if (s.up) {
            EXPECT_NEAR(translation.v[1], track.v[1], 1e-4);
            EXPECT_GT(translation.v[1], 1.0);
        } else {
            EXPECT_EQ(translation.v[1], 0);
        }
    }
    // The last step left the translation at 0, so the pointer goes up again to give the release a
    // non-zero offset to store.
    EXPECT_TRUE(pointer(kMove, 44, 20));
    taken();
    pointer(kRelease, 44, 20);
    std::vector<Event> release = taken();
    ASSERT_EQ(names(release), (Names{"offset", "isActive"}));
    EXPECT_GT(release[0].v[1], 1.0);

    // Disabled during a drag: isActive FALSE at once, later moves do
    // nothing.
    EXPECT_TRUE(pointer(kPress, 32, 32));
    taken();
    setField("PS", "enabled", 0);
    std::vector<Event> disabled = taken();
    // Unlike the release above, being disabled sends no offset.
    ASSERT_EQ(names(disabled), (Names{"isActive"}));
    EXPECT_EQ(disabled[0].v, std::vector<double>{0});
    EXPECT_FALSE(pointer(kMove, 40, 20));
    EXPECT_TRUE(taken().empty());
}

TEST_F(YpPointingSensorTest, CylinderSensorHoldsItsMaximumAndComesBackAtOnce) {
    ASSERT_TRUE(
        load("Group { children [\n"
             "  DEF CS CylinderSensor { maxAngle 1.57 }\n"
             "  Shape { geometry Cylinder {} }\n"
             "] }\n"))
        << logText();
    watch("CS", {"isActive", "rotation_changed", "trackPoint_changed", "offset"});
    EXPECT_TRUE(pointer(kPress, 32, 32));
    EXPECT_EQ(names(taken()), (Names{"isActive", "trackPoint_changed", "rotation_changed"}));
    double last = 0;
    for (int x = 34; x <= 62; x += 2) {
        pointer(kMove, x, 32);
        const std::vector<Event> move = taken();
        // Each move sends both a track point and a rotation, even once the angle rests at its
        // maximum; move[1] is the rotation.
        ASSERT_EQ(move.size(), 2u);
        const double angle = angleAboutY(move[1]);
        // The small tolerance lets the angle stay level once it reaches the limit, but it must not
        // turn back while the pointer moves right.
        EXPECT_GE(angle, last - 1e-6) << x;
        last = angle;
    }
    EXPECT_NEAR(last, 1.57, 1e-6);
    // The accumulated angle was clamped: dragging back turns back at once.
    pointer(kMove, 60, 32);
    const std::vector<Event> moveBack = taken();
    const Event* back = find(moveBack, "rotation_changed");
    ASSERT_NE(back, nullptr);
    // Had the sensor kept adding up the unclamped angle, two pixels back would still leave it
    // beyond 1.57 and the output would not change.
    EXPECT_LT(angleAboutY(*back), 1.57 - 0.01);
    pointer(kRelease, 60, 32);
    EXPECT_EQ(names(taken()), (Names{"offset", "isActive"}));
}

TEST_F(YpPointingSensorTest, CylinderSensorLimitsWithoutAutoOffset) {
    ASSERT_TRUE(
        load("Group { children [\n"
             "  DEF CS CylinderSensor { autoOffset FALSE }\n"
             "  Shape { geometry Cylinder {} }\n"
             "] }\n"))
        << logText();
    watch("CS", {"isActive", "rotation_changed", "offset"});
    struct Case {
        const char* name;
        float minAngle, maxAngle;
        // A negative atEnd is a marker, not an angle: without limits the drag only has to pass 2
        // radians, beyond the 1.57 of the first case.
        double atPress, atEnd;  // atEnd < 0: above 2
    } cases[] = {
        {"a quarter turn at most", 0, 1.57f, 0, 1.57},
        {"minimum above maximum: no limits", 1, 0, 0, -1},
        {"minimum equal to maximum: held there", 0.5f, 0.5f, 0.5, 0.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setField("CS", "minAngle", c.minAngle);
        setField("CS", "maxAngle", c.maxAngle);
        // Drops anything the limit changes may have sent, so that the press is judged alone.
        taken();
        pointer(kPress, 32, 32);
        const std::vector<Event> press = taken();
        ASSERT_EQ(names(press), (Names{"isActive", "rotation_changed"}));
        // The limits already apply at the press: with both at 0.5, the first rotation is 0.5
        // before the pointer has moved.
        EXPECT_NEAR(angleAboutY(press[1]), c.atPress, 1e-6);
        for (int x = 36; x <= 62; x += 2) pointer(kMove, x, 32);
        const std::vector<Event> drag = taken();
        // Only rotation_changed is sent by moves among the watched fields, so drag.back() is the
        // final rotation.
        ASSERT_FALSE(drag.empty());
        if (c.atEnd < 0)
            EXPECT_GT(angleAboutY(drag.back()), 2.0);
        else
            EXPECT_NEAR(angleAboutY(drag.back()), c.atEnd, 1e-6);
        // Without autoOffset the offset stays 0: each drag starts afresh.
        pointer(kRelease, 62, 32);
        // If an offset were kept, the second case would start from 1.57 instead of the 0 it
        // expects at the press.
        EXPECT_EQ(names(taken()), (Names{"isActive"}));
    }
}

TEST_F(YpPointingSensorTest, AnActiveSensorTakenOutOfTheWorldGoesInactiveAfterTheCascade) {
    ASSERT_TRUE(
        load("DEF G Group { children [\n"
             "  DEF SS SphereSensor {}\n"
             "  Shape { geometry Sphere {} }\n"
             "] }\n"))
        << logText();
    watch("SS", {"isActive"});
    EXPECT_TRUE(pointer(kPress, 32, 32));
    taken();
    onManager([&] {
        YpNodeFields* block = manager->findNodeByName("G")->getFieldBlock();
        const uint16_t i = ypFindFieldIndex(block, YpString("children"), 1, 0);
        // Sets children to an empty list, which takes the sensor out while its drag is still on.
        // No release is sent, so the FALSE that follows can only come from the removal.
        ypMFNodeSetValueAsEventIn(block->getField(i), block, i, 0, nullptr);
    });
    const std::vector<Event> removed = taken();
    ASSERT_EQ(names(removed), (Names{"isActive"}));
    EXPECT_EQ(removed[0].v, std::vector<double>{0});
}

TEST_F(YpPointingSensorTest, CylinderSensorSeenFromAboveTurnsAsADisk) {
    ASSERT_TRUE(
        load("DEF Above Viewpoint { position 0 10 0 orientation 1 0 0 -1.5708 }\n"
             "Group { children [\n"
             "  DEF CS CylinderSensor {}\n"
             "  Shape { geometry Cylinder {} }\n"
             "] }\n",
             false))
        << logText();
    watch("CS", {"rotation_changed"});
    // Once round the axis, counter-clockwise on the screen.
    EXPECT_TRUE(pointer(kPress, 38, 32));
    // Twenty-four steps of 15 degrees on a circle of 6 pixels, inside the cylinder's top. The sine
    // is subtracted because screen y grows downwards: step 6 is at 32, 26, straight above the
    // centre. The last step returns to the press pixel, so rounding to whole pixels leaves no
    // error in the sum.
    for (int i = 1; i <= 24; ++i) {
        const double t = i * 2 * M_PI / 24;
        pointer(kMove, 32 + int(std::lround(6 * std::cos(t))),
                32 - int(std::lround(6 * std::sin(t))));
    }
    const std::vector<Event> turn = taken();
    ASSERT_FALSE(turn.empty());
    // The full turn must come out as 2 pi and not wrap to 0, which shows that the angle is added
    // up from move to move.
    EXPECT_NEAR(angleAboutY(turn.back()), 2 * M_PI, 1e-3);
}

TEST_F(YpPointingSensorTest, SphereSensorCrossesTheSilhouetteWithoutAJump) {
    ASSERT_TRUE(
        load("Group { children [\n"
             "  DEF SS SphereSensor {}\n"
             "  Shape { geometry Sphere {} }\n"
             "] }\n"))
        << logText();
    watch("SS", {"rotation_changed"});
    EXPECT_TRUE(pointer(kPress, 32, 32));
    taken();
    double last = 0;
    // Moving along the centre row turns the sphere about Y alone. Every pixel must add some angle,
    // but less than 0.3, including the step near x 41 where the pointer leaves the sphere.
    for (int x = 33; x <= 50; ++x) {
        pointer(kMove, x, 32);
        const std::vector<Event> move = taken();
        const Event* e = find(move, "rotation_changed");
        ASSERT_NE(e, nullptr);
        const double angle = angleAboutY(*e);
        SCOPED_TRACE(x);
        EXPECT_GT(angle, last);
        EXPECT_LT(angle - last, 0.3);
        last = angle;
    }
    // Well beyond the silhouette at about 8.6 pixels.
    EXPECT_GT(last, 1.5);
}

TEST_F(YpPointingSensorTest, AnchorClickBindsTheViewpointItNames) {
    ASSERT_TRUE(
        load("DEF Two Viewpoint { position 0 0 20 }\n"
             "Anchor { url \"#Two\" description \"to two\" children Shape { geometry Box {} } }\n"
             "Transform { translation 2.5 0 0 children\n"
             "  Anchor { children Shape { geometry Box { size 1 1 1 } } } }\n"))
        << logText();
    // Reads the bound Viewpoint's name through the manager, so it also waits its turn behind
    // earlier work there.
    auto bound = [&] {
        std::string name;
        onManager([&] { name = manager->getBoundViewpointName(); });
        return name;
    };
    ASSERT_EQ(bound(), "");  // the first Viewpoint has no name

    // Press on it, drag off, release: nothing loads; the description came
    // and went.
    EXPECT_TRUE(pointer(kPress, 32, 32));
    EXPECT_TRUE(pointer(kMove, 2, 2));
    pointer(kRelease, 2, 2);
    EXPECT_EQ(bound(), "");
    const std::vector<std::string> statuses = host.getStatusTexts();
    ASSERT_GE(statuses.size(), 2u);
    EXPECT_EQ(statuses[statuses.size() - 2], "to two");
    EXPECT_EQ(statuses.back(), "");

    // An anchor without a url loads nothing.
    EXPECT_TRUE(pointer(kPress, 53, 32));
    EXPECT_TRUE(pointer(kRelease, 53, 32));
    // Gives the manager a turn before the log is searched for the message.
    onManager([] {});
    EXPECT_NE(logText().find("Ignoring load of NULL url"), std::string::npos) << logText();
    // The first anchor's geometry was not under the pointer: it stays idle.
    EXPECT_EQ(bound(), "");

    // A click binds Two.
    EXPECT_TRUE(pointer(kPress, 32, 32));
    EXPECT_TRUE(pointer(kRelease, 32, 32));
    EXPECT_EQ(bound(), "Two");
}

}  // namespace
