// The pick action's own tests of boxes, segments and points along a ray,
// its levels and results; picks of shapes through the OpenGL back-end's
// pick ray.

#include "../nodes/NodeTestSupport.h"
#include "../render/RenderTestSupport.h"

#include <playercore/YpBackground.h>
#include <playercore/YpBindStacks.h>
#include <playercore/YpCamera.h>
#include <playercore/YpNode.h>
#include <playercore/YpRayPickAction.h>
#include <playercore/YpRenderAction.h>

#include <gtest/gtest.h>

#include <cmath>

namespace {

constexpr float kPi = 3.14159265f;

class YpRayPickActionTest : public RenderFixture {};

// Builds a box from two corners. A box that was never extended is the empty one, which the tests
// make with YpBox3f().
YpBox3f box(float x0, float y0, float z0, float x1, float y1, float z1) {
    YpBox3f b;
    const float lo[3] = {x0, y0, z0}, hi[3] = {x1, y1, z1};
    b.extendBy(lo);
    b.extendBy(hi);
    return b;
}

// A pick along -z from (0, 0, 10) to (0, 0, -10), in a window of the given
// size seen through a right-angled camera.
struct Pick {
    // The camera and the window size are set before setRay, which gets the action, because the
    // pick tolerance depends on both. The default window of size 0 leaves no tolerance at all.
    explicit Pick(int window = 0) {
        action.getCamera()->setFieldOfView(kPi / 2, 1);
        action.setWindowSize(window, window);
        pick().setRay(KqrVec3f(0, 0, 10), KqrVec3f(0, 0, -10), &action);
    }
    YpRayPickAction& pick() { return *action.getPickAction(); }
    YpRenderAction action;
};

// The ray is treated as a piece with two ends, so boxes before its start or past its end are
// missed. Touching is enough, and a box without thickness or without any extent can still be hit,
// whereas an empty one cannot.
TEST_F(YpRayPickActionTest, BoxesOnAndOffTheRay) {
    struct Case {
        const char* name;
        YpBox3f box;
        int expected;
    };
    const Case cases[] = {
        {"ahead", box(-1, -1, -1, 1, 1, 1), 1},
        {"beside", box(2, -1, -1, 3, 1, 1), 0},
        {"behind the start", box(-1, -1, 11, 1, 1, 12), 0},
        {"the ray starts inside", box(-1, -1, 9, 1, 1, 11), 1},
        {"beyond the end", box(-1, -1, -12, 1, 1, -11), 0},
        {"empty", YpBox3f(), 0},
        {"a point on the ray", box(0, 0, 0, 0, 0, 0), 1},
        {"a point off the ray", box(0, 0.5f, 0, 0, 0.5f, 0), 0},
        {"flat across the ray", box(-1, -1, 0, 1, 1, 0), 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new pick for each case, since a hit kept from an earlier one could hide a box that
        // lies farther off.
        Pick p;
        EXPECT_EQ(p.pick().pickBoundingBox(c.box), c.expected);
    }
}

TEST_F(YpRayPickActionTest, AFlatBoxAlongTheRayIsTestedAsItsDiagonal) {
    YpRenderAction action;
    YpRayPickAction& pick = *action.getPickAction();
    // Along x in the plane y = 0, in which the box has no height.
    pick.setRay(KqrVec3f(-5, 0, 0), KqrVec3f(5, 0, 0), &action);
    // The diagonal from (-1, 0, -1) to (1, 0, 1) crosses the ray at the origin.
    EXPECT_EQ(pick.pickBoundingBox(box(-1, 0, -1, 1, 0, 1)), 1);
    // Half a unit above the box's plane, the ray passes the diagonal without meeting it.
    pick.setRay(KqrVec3f(-5, 0.5f, 0), KqrVec3f(5, 0.5f, 0), &action);
    EXPECT_EQ(pick.pickBoundingBox(box(-1, 0, -1, 1, 0, 1)), 0);
}

// The tolerance grows with the distance. At 0.05 per unit it comes to 0.5 at ten units ahead, so
// an offset of 0.1 counts and 0.6 does not. In a window of no size only an exact meeting counts.
TEST_F(YpRayPickActionTest, PointsAndSegmentsCountWithinAFewPixels) {
    struct Case {
        const char* name;
        int window;
        float offset;  // from the ray at z = 0, ten units ahead
        int expected;
    };
    const Case cases[] = {
        {"near the ray in a large window", 100, 0.1f, 1},
        {"too far off in a large window", 100, 0.6f, 0},
        {"off in a window of no size", 0, 0.001f, 0},
        {"exactly on the ray in a window of no size", 0, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Pick p(c.window);
        const float point[3] = {c.offset, 0, 0};
        EXPECT_EQ(p.pick().intersectPoint(point), c.expected);
        // The segment passes through the same point at the same distance, so it gets its own pick;
        // the first one may already hold a hit there.
        Pick q(c.window);
        const float p1[3] = {c.offset, -3, 0}, p2[3] = {c.offset, 3, 0};
        EXPECT_EQ(q.pick().intersectSegment(p1, p2), c.expected);
    }
    Pick p(100);
    // Tolerance (tan(45°) · 5 / 100)².
    EXPECT_NEAR(p.pick().getTolerance(), 0.0025f, 1e-6f);
    // A segment parallel to the ray is not met.
    const float a[3] = {0, 0, 5}, b[3] = {0, 0, -5};
    // The segment lies on the ray itself and still gives no hit, for there is no single place
    // where the two cross.
    EXPECT_EQ(p.pick().intersectSegment(a, b), 0);
}

// Distances are kept as fractions of the ray, which is 20 units long from z = 10 to z = -10. The
// test follows the nearest value through hits, misses, a new ray and the end of the pick.
TEST_F(YpRayPickActionTest, TheNearestHitStaysAndIsGivenInTheWorld) {
    Pick p;
    YpRayPickAction& pick = p.pick();
    EXPECT_FALSE(pick.hasHit());
    // Without a hit, the point and the normal read as these fixed values, so a caller has to ask
    // hasHit() to tell them from a real result.
    EXPECT_EQ(pick.getHitPoint(), KqrVec3f(0, 0, 0));
    EXPECT_EQ(pick.getHitNormal(), KqrVec3f(0, 0, 1));
    // A level moved 5 down the ray: its origin is 15 ahead.
    KqrMatrix down;
    down.setTranslate(KqrVec3f(0, 0, -5));
    pick.pushMatrix(down);
    const float origin[3] = {0, 0, 0};
    EXPECT_EQ(pick.intersectPoint(origin), 1);
    pick.popMatrixFast();
    // 15 of 20 units.
    EXPECT_NEAR(pick.getNearest(), 0.75f, 1e-6f);
    // A farther point does not replace it, a nearer one does.
    const float farther[3] = {0, 0, -8}, nearer[3] = {0, 0, 2};
    EXPECT_EQ(pick.intersectPoint(farther), 0);
    // Boxes are held against the nearest hit as well: this one begins at z = -7, or 0.85, and is
    // turned down although the ray passes through it.
    EXPECT_EQ(pick.pickBoundingBox(box(-1, -1, -9, 1, 1, -7)), 0);
    EXPECT_EQ(pick.intersectPoint(nearer), 1);
    EXPECT_EQ(pick.getHitPoint(), KqrVec3f(0, 0, 2));
    // Setting the ray anew forgets the hit at 0.4. Without that, the point at 0.75 tested next
    // would be refused.
    pick.setRay(KqrVec3f(0, 0, 10), KqrVec3f(0, 0, -10), &p.action);
    pick.pushMatrix(down);
    EXPECT_EQ(pick.intersectPoint(origin), 1);
    pick.popMatrixFast();
    // The point was (0, 0, 0) in the moved level; the result is given with that level's matrix
    // applied, even though the level has been popped.
    EXPECT_EQ(pick.getHitPoint(), KqrVec3f(0, 0, -5));
    // Points and lines give no surface normal.
    EXPECT_EQ(pick.getHitNormal(), KqrVec3f(0, 0, 1));
    pick.endPick();
    EXPECT_FALSE(pick.hasHit());
}

// A node under which an enabled pointing sensor lies.
class SensorGroup : public YpNode {
public:
    explicit SensorGroup(int sensor) : YpNode(nullptr, nullptr, nullptr), sensor_(sensor) {}
    int hasEnabledSensorBelow() override { return sensor_; }

private:
    int sensor_;
};

TEST_F(YpRayPickActionTest, TheHitPathNamesTheNearestSensor) {
    SensorGroup outer(1), inner(1), plain(0);
    // The nodes are local variables. The extra reference keeps their counts above zero when the
    // pick lets go of the ones it holds on its path.
    for (YpNode* n :
         {static_cast<YpNode*>(&outer), static_cast<YpNode*>(&inner), static_cast<YpNode*>(&plain)})
        n->ref();
    Pick p;
    YpRayPickAction& pick = p.pick();
    pick.pushPath(&outer, 2);
    pick.pushPath(&inner, 1);
    const float origin[3] = {0, 0, 0};
    ASSERT_EQ(pick.intersectPoint(origin), 1);
    // Called while both levels are still on the path, so the hit path becomes outer, inner and
    // then the node passed here. It survives the two pops below.
    pick.setHit(0, 3, &plain);
    pick.popPath();
    pick.popPath();
    ASSERT_EQ(pick.getHitPath().size(), 3u);
    EXPECT_EQ(pick.getHitNode(), &plain);
    EXPECT_EQ(pick.getHitDetail(), 3);
    // The deepest group with a sensor on the hit path wins, so inner counts and outer does not,
    // although outer reports a sensor too. The node and its number have to be the pair given to
    // pushPath.
    EXPECT_EQ(pick.isSensorEntry(&inner, 1), 1);
    EXPECT_EQ(pick.isSensorEntry(&outer, 2), 0);
    pick.endPick();
    EXPECT_EQ(pick.getHitNode(), nullptr);
    EXPECT_EQ(pick.isSensorEntry(&inner, 1), 0);
}

TEST_F(YpRayPickActionTest, GeometryNeedsTheBackEndsPickObject) {
    Pick p;
    // Without a pick object the call reports no hit and logs the error instead of failing.
    EXPECT_EQ(p.pick().pickGeometry(nullptr), 0);
    EXPECT_NE(log.last().find("Internal error picking geometry"), std::string::npos);
}

// Picks through the middle of a 64 x 64 window after a frame was drawn, the
// eye at (0, 0, 10).
TEST_F(YpRayPickActionTest, PicksOfShapes) {
    struct Case {
        const char* name;
        std::string world;
        bool hit;
        KqrVec3f point, normal;
    };
    // A default Box is 2 units on each side, so its front face is at z = 1. The far one, moved by
    // -5, has its front at z = -4.
    const std::string box = "Shape { geometry Box {} }";
    const std::string farBox =
        "Transform { translation 0 0 -5 children Shape { geometry Box {} } }";
    // The two shapes come in both orders because the nearer must win whether it is tested first or
    // last. Cases without a hit expect the values a pick gives when nothing was found.
    const Case cases[] = {
        {"the Box's front", box, true, {0, 0, 1}, {0, 0, 1}},
        {"the nearer of two shapes: tested second", farBox + box, true, {0, 0, 1}, {0, 0, 1}},
        {"the nearer of two shapes: tested first", box + farBox, true, {0, 0, 1}, {0, 0, 1}},
        {"a line across the ray",
         "Shape { geometry IndexedLineSet { coord Coordinate { point [ 0 -1 0, 0 1 0, 1 1 1 ] }"
         " coordIndex [ 0 1 ] } }",
         true,
         {0, 0, 0},
         {0, 0, 1}},
        // Liberation Sans 'I' is a stem around the middle of its advance.
        {"a Text character on the ray",
         "Shape { geometry Text { string \"I\" fontStyle FontStyle { family \"SANS\" "
         "justify [ \"MIDDLE\", \"MIDDLE\" ] } } }",
         true,
         {0, 0, 0},
         {0, 0, 1}},
        {"a Text with the ray between its characters",
         "Shape { geometry Text { string \"II\" fontStyle FontStyle { family \"SANS\" "
         "justify [ \"MIDDLE\", \"MIDDLE\" ] } } }",
         false,
         {0, 0, 0},
         {0, 0, 1}},
        {"a line to a point that is not there",
         "Shape { geometry IndexedLineSet { coord Coordinate { point [ 0 -1 0, 0 1 0, 1 1 1 ] }"
         " coordIndex [ 0 9 ] } }",
         false,
         {0, 0, 0},
         {0, 0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NodeScene scene;
        ASSERT_TRUE(scene.load(c.world));
        plat::GlRecordingSurface surface;
        auto action = renderAction(&surface);
        action->getCamera()->setPosition(KqrVec3f(0, 0, 10));
        int picked = 0;
        KqrVec3f point, normal;
        scene.cascade([&] {
            action->traverse(scene.root, 175);
            action->renderFrame(
                scene.root,
                dynamic_cast<YpBackground*>(scene.stacks.getTop(YpBindStacks::kBackground)),
                nullptr, nullptr);
            action->endFrame();
            // The middle of the window, so the ray runs from the eye straight down -z.
            picked = action->pickAtWindowPoint(32, 32, scene.root);
            // Point and normal are copied out before endPick(), which clears the hit.
            point = action->getPickAction()->getHitPoint();
            normal = action->getPickAction()->getHitNormal();
            action->endPick();
        });
        EXPECT_EQ(picked, c.hit ? 1 : 0);
        for (int k = 0; k < 3; ++k) {
            EXPECT_NEAR(point[k], c.point[k], 1e-3f) << k;
            EXPECT_NEAR(normal[k], c.normal[k], 1e-3f) << k;
        }
    }
}

}  // namespace
