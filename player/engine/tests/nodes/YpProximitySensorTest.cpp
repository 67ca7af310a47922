#include "NodeTestSupport.h"

#include <playercore/YpCollision.h>
#include <playercore/YpNodeClass.h>
#include <playercore/YpProximitySensor.h>

#include <portmath/KqrRotation.h>

#include <gtest/gtest.h>

namespace {

TEST(YpProximitySensorTest, IntersectSegment) {
    struct Case {
        const char* name;
        const char* box;
        KqrVec3f a, b;
        bool crosses;
        float tEnter, tExit;
    } cases[] = {
        {"through", "size 2 2 2", {-2, 0, 0}, {2, 0, 0}, true, 0.25f, 0.75f},
        {"backwards through", "size 2 2 2", {2, 0, 0}, {-2, 0, 0}, true, 0.25f, 0.75f},
        {"starts inside", "size 2 2 2", {0, 0, 0}, {2, 0, 0}, true, -1, 0.5f},
        {"ends inside", "size 2 2 2", {-2, 0, 0}, {0, 0, 0}, true, 0.5f, 2},
        {"stands inside", "size 2 2 2", {0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}, true, -1, 2},
        {"passes above", "size 2 2 2", {-2, 2, 0}, {2, 2, 0}, false, 0, 0},
        {"passes the corner outside", "size 2 2 2", {-2, 0, 0}, {0, 3, 0}, false, 0, 0},
        {"an unmoving axis gives no parameter",
         "size 2 2 2",
         {0.5f, -2, 0},
         {0.5f, 2, 0},
         true,
         0.25f,
         0.75f},
        {"a point box through its centre", "center 1 0 0", {0, 0, 0}, {2, 0, 0}, true, 0.5f, 0.5f},
        {"a point box missed", "center 1 0 0", {0, 0.1f, 0}, {2, 0.1f, 0}, false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NodeScene scene;
        ASSERT_TRUE(scene.load(std::string("DEF P ProximitySensor { ") + c.box + " }"));
        auto* p = ypNodeAs<YpProximitySensor>(scene.node("P"));
        ASSERT_NE(p, nullptr);
        float tEnter = 0, tExit = 0;
        bool crosses = false;
        scene.cascade([&] { crosses = p->intersectSegment(c.a, c.b, tEnter, tExit); });
        EXPECT_EQ(crosses, c.crosses);
        if (!c.crosses) continue;
        EXPECT_NEAR(tEnter, c.tEnter, 1e-6f);
        EXPECT_NEAR(tExit, c.tExit, 1e-6f);
    }
}

TEST(YpProximitySensorTest, OutputsInOrder) {
    NodeScene scene;
    ASSERT_TRUE(scene.load("DEF G Group { children DEF P ProximitySensor { size 4 4 4 } }"));
    auto* p = ypNodeAs<YpProximitySensor>(scene.node("P"));
    for (const char* f :
         {"isActive", "enterTime", "exitTime", "position_changed", "orientation_changed"})
        scene.watch(p, f);
    const KqrRotation turn(KqrVec3f(0, 1, 0), 1);
    struct Step {
        const char* name;
        std::function<void()> call;
        std::vector<std::string> lines;
    } steps[] = {
        {"enter", [&] { p->sendEnter(YpTime(1, 0)); }, {"P.isActive=TRUE", "P.enterTime=time"}},
        {"first position",
         [&] {
             p->sendPositionOrientation({1, 0, 0}, KqrRotation(), 0.5f);
         },
         {"P.position_changed=1 0 0", "P.orientation_changed=0 0 1  0"}},
        {"moved less than the tolerance",
         [&] {
             p->sendPositionOrientation({1.4f, 0, 0}, KqrRotation(), 0.5f);
         },
         {}},
        {"turned only",
         [&] {
             p->sendPositionOrientation({1, 0, 0}, turn, 0.5f);
         },
         {"P.orientation_changed=0 1 0  1"}},
        {"exit", [&] { p->sendExit(YpTime(2, 0)); }, {"P.exitTime=time", "P.isActive=FALSE"}},
        {"the same place after an exit",
         [&] {
             p->sendEnter(YpTime(3, 0));
             p->sendPositionOrientation({1, 0, 0}, turn, 0.5f);
         },
         {"P.isActive=TRUE", "P.enterTime=time", "P.position_changed=1 0 0",
          "P.orientation_changed=0 1 0  1"}},
        {"removed while active: the exit comes after the cascade",
         [&] { sendNodes(scene.node("G"), "children", {}); },
         {"P.exitTime=time after", "P.isActive=FALSE after"}},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        scene.clearJournal();
        scene.cascade(s.call);
        scene.drain();
        EXPECT_EQ(scene.journalLines(), s.lines);
    }
}

// The collision traversal: the sensor registers when the eye's path (in
// the action's units, mapped by the matrices above it) touches its box, and
// a Collision node with collide FALSE still lets it see the avatar.
TEST(YpProximitySensorTest, RegistersInTheCollisionTraversal) {
    struct Case {
        const char* name;
        const char* world;
        KqrVec3f from, to;
        bool proximity;
        std::vector<std::string> calls;
    } cases[] = {
        {"path through the box",
         "DEF P ProximitySensor { size 2 2 2 }",
         {-5, 0, 0},
         {5, 0, 0},
         true,
         {"track"}},
        {"path beside it", "DEF P ProximitySensor { size 2 2 2 }", {-5, 3, 0}, {5, 3, 0}, true, {}},
        {"moved by a Transform",
         "Transform { translation 0 3 0 children DEF P ProximitySensor { size 2 2 2 } }",
         {-5, 3, 0},
         {5, 3, 0},
         true,
         {"track"}},
        {"tracking off", "DEF P ProximitySensor { size 2 2 2 }", {-5, 0, 0}, {5, 0, 0}, false, {}},
        {"disabled",
         "DEF P ProximitySensor { size 2 2 2 enabled FALSE }",
         {-5, 0, 0},
         {5, 0, 0},
         true,
         {}},
        {"under collide FALSE",
         "Collision { collide FALSE children [ DEF P ProximitySensor { size 2 2 2 } "
         "Shape { geometry Sphere {} } ] }",
         {-5, 0, 0},
         {5, 0, 0},
         true,
         {"collecting 0", "track", "collecting 1"}},
        {"under a proxy: held off through the proxy, reached after it",
         "Collision { proxy Shape { geometry Sphere { radius 0.25 } } "
         "children DEF P ProximitySensor { size 2 2 2 } }",
         {-5, 0, 0},
         {5, 0, 0},
         true,
         {"push collision", "proximity 0", "sphere 0.25 collecting 1 under 1", "proximity 1",
          "pop collision", "collecting 0", "track", "collecting 1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NodeScene scene;
        ASSERT_TRUE(scene.load(c.world));
        RecordingCollision action;
        action.proximityEnabled = c.proximity;
        action.segmentStart = c.from;
        action.segmentEnd = c.to;
        scene.cascade([&] { scene.root->collide(&action); });
        EXPECT_EQ(action.calls, c.calls);
        scene.cascade([&] { scene.root->collide(&action); });
        EXPECT_LE(action.tracked.size(), 1u) << "registered once a frame";
        if (!action.tracked.empty()) {
            EXPECT_EQ(action.tracked[0]->getSensorNode(), scene.node("P"));
        }
    }
}

TEST(YpCollisionTest, ContactsAndCollideTime) {
    NodeScene scene;
    ASSERT_TRUE(
        scene.load("DEF C Collision { children Shape { geometry Sphere { radius 0.5 } } }"));
    auto* c = ypNodeAs<YpCollision>(scene.node("C"));
    ASSERT_NE(c, nullptr);
    RecordingCollision action;
    scene.cascade([&] { scene.root->collide(&action); });
    EXPECT_EQ(action.calls,
              (std::vector<std::string>{"push collision", "sphere 0.5 collecting 1 under 1",
                                        "pop collision"}));
    scene.watch(c, "collideTime");
    scene.clearJournal();
    scene.cascade([&] {
        c->sendCollideTime(YpTime(1, 64));
        c->sendCollideTime(YpTime(1, 64));  // two contacts at one time stamp
        c->sendCollideTime(YpTime(1, 128));
    });
    EXPECT_EQ(scene.journalLines(),
              (std::vector<std::string>{"C.collideTime=time", "C.collideTime=time"}));
}

}  // namespace
