// The ray pick action through the camera and with world rays: nearest and
// all hits, distances, clip planes, pick styles, the picked points' data.

#include "ShapeTestSupport.h"

#include <scenecore/SbPlane.h>
#include <scenecore/SoClipPlaneElement.h>
#include <scenecore/SoCoordinate3.h>
#include <scenecore/SoCube.h>
#include <scenecore/SoCubeDetail.h>
#include <scenecore/SoLineSet.h>
#include <scenecore/SoPickRayElement.h>
#include <scenecore/SoPickStyleElement.h>

namespace {

// Each test builds its own scene, applies a pick action to it and drops the scene at the end. The
// node helpers return unreferenced nodes, so their result has to go into a group that takes
// ownership.
class SoRayPickActionTest : public ShapeTest {
protected:
    // Separator { camera? children... }, referenced.
    static SoSeparator* scene(std::initializer_list<SoNode*> children) {
        auto* root = new SoSeparator;
        // This reference belongs to the test, which gives it back with unref(). With a count of
        // zero, a ref and unref pair during a pick would delete the scene.
        root->ref();
        for (SoNode* child : children) root->addChild(child);
        return root;
    }
    // The vector is captured by value because the callback runs in a later apply(), when the
    // argument of this call is gone.
    static StateNode* translate(const SbVec3f& t) {
        return new StateNode(
            [t](SoState* s) { SoModelMatrixElement::translateBy(s, StateNode::current(), t); });
    }
    static StateNode* pickStyle(SoPickStyleElement::Style style) {
        return new StateNode([style](SoState* s) { SoPickStyleElement::set(s, style); });
    }
};

// Pixel (60, 55) of 100 x 100 lies 0.1 and 0.05 of the view right of and above its centre. In a
// view 4 units wide and high that gives x = 0.4 and y = 0.2, and the cube's front face is at z =
// 1.
TEST_F(SoRayPickActionTest, PointThroughAnOrthographicCameraHitsTheCubeFront) {
    SoCube* cube = new SoCube;
    SoSeparator* root = scene({TestCamera::orthographic(SbVec3f(0, 0, 5), 4), cube});
    SoRayPickAction pick(SbViewportRegion(100, 100));
    pick.setPoint(SbVec2s(60, 55));
    pick.apply(root);

    ASSERT_EQ(pick.getPickedPointList().getLength(), 1);
    const SoPickedPoint* pp = pick.getPickedPoint();
    EXPECT_TRUE(NearVec(pp->getPoint(), SbVec3f(0.4f, 0.2f, 1)));
    EXPECT_TRUE(NearVec(pp->getNormal(), SbVec3f(0, 0, 1)));
    EXPECT_TRUE(pp->isOnGeometry());
    EXPECT_EQ(pp->getPath()->getTail(), cube);
    const SoDetail* detail = pp->getDetail();
    ASSERT_NE(detail, nullptr);
    ASSERT_TRUE(detail->isOfType(SoCubeDetail::getClassTypeId()));
    EXPECT_EQ(static_cast<const SoCubeDetail*>(detail)->getPart(), 0);
    // An index past the last hit yields null, so a caller can loop until it gets one.
    EXPECT_EQ(pick.getPickedPoint(1), nullptr);

    // The same action runs again with the same point. Its list then holds the front hit at z = 1
    // and the back hit at z = -1, without the hit of the first run.
    pick.setPickAll(TRUE);
    pick.apply(root);
    ASSERT_EQ(pick.getPickedPointList().getLength(), 2);
    EXPECT_FLOAT_EQ(pick.getPickedPoint(0)->getPoint()[2], 1.0f);
    EXPECT_FLOAT_EQ(pick.getPickedPoint(1)->getPoint()[2], -1.0f);
    root->unref();
}

// The box around the cube coincides with its faces, so the point is the same as for a pick of the
// shape itself. Only the missing detail and isOnGeometry() tell the two apart.
TEST_F(SoRayPickActionTest, BoundingBoxPickStyleRecordsNoDetail) {
    SoSeparator* root = scene({TestCamera::orthographic(SbVec3f(0, 0, 5), 4),
                               pickStyle(SoPickStyleElement::BOUNDING_BOX), new SoCube});
    SoRayPickAction pick(SbViewportRegion(100, 100));
    pick.setPoint(SbVec2s(60, 55));
    pick.apply(root);
    ASSERT_NE(pick.getPickedPoint(), nullptr);
    EXPECT_TRUE(NearVec(pick.getPickedPoint()->getPoint(), SbVec3f(0.4f, 0.2f, 1), 1e-4f));
    EXPECT_EQ(pick.getPickedPoint()->getDetail(), nullptr);
    EXPECT_FALSE(pick.getPickedPoint()->isOnGeometry());

    // Unpickable shapes are not hit at all.
    root->replaceChild(1, pickStyle(SoPickStyleElement::UNPICKABLE));
    pick.apply(root);
    EXPECT_EQ(pick.getPickedPoint(), nullptr);
    root->unref();
}

TEST_F(SoRayPickActionTest, PickSquareIsTheRadiusOverTheLargerPixelFraction) {
    float width = 0, height = 0;
    // The probe reads the ray during traversal, so it has to follow the camera that sets it. It
    // writes through references to the two locals, which must outlive the apply().
    auto* probe = new StateNode([&](SoState* s) {
        width = SoPickRayElement::get(s).getWidth();
        height = SoPickRayElement::get(s).getHeight();
    });
    // 100 x 200 pixels: the view is 4 wide and 8 high, the square ±0.05 of both.
    SoSeparator* root = scene({TestCamera::orthographic(SbVec3f(0, 0, 5), 4), probe});
    SoRayPickAction pick(SbViewportRegion(100, 200));
    pick.setPoint(SbVec2s(50, 100));
    pick.apply(root);
    // The square spans 0.1 of each side: 0.1 * 4 = 0.4 and 0.1 * 8 = 0.8. Fractions taken
    // separately for each axis would differ, since the same number of pixels is a smaller part of
    // 200 than of 100.
    EXPECT_NEAR(width, 0.4f, 1e-5f);
    EXPECT_NEAR(height, 0.8f, 1e-5f);
    root->unref();
}

TEST_F(SoRayPickActionTest, NearestHitWinsWhateverTheOrder) {
    // Along a world ray down -z from z = 10, off the faces' diagonals: cubes
    // whose front faces lie 3 and 5 away.
    struct Case {
        const char* name;
        float first;
        float second;
    } cases[] = {{"far first", 4.0f, 6.0f}, {"near first", 6.0f, 4.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The separators keep the translations apart. Without them the second would add to the
        // first and put its cube at z = 10.
        auto* a = new SoSeparator;
        a->addChild(translate(SbVec3f(0, 0, c.first)));
        a->addChild(new SoCube);
        auto* b = new SoSeparator;
        b->addChild(translate(SbVec3f(0, 0, c.second)));
        b->addChild(new SoCube);
        SoSeparator* root = scene({a, b});
        SoRayPickAction pick(SbViewportRegion(100, 100));
        pick.setRay(SbVec3f(0.5f, 0.25f, 10), SbVec3f(0, 0, -1));
        pick.apply(root);
        ASSERT_EQ(pick.getPickedPointList().getLength(), 1);
        EXPECT_FLOAT_EQ(pick.getPickedPoint()->getPoint()[2], 7.0f);

        pick.setPickAll(TRUE);
        pick.apply(root);
        ASSERT_EQ(pick.getPickedPointList().getLength(), 4);
        float z[4];
        for (int i = 0; i < 4; ++i) z[i] = pick.getPickedPoint(i)->getPoint()[2];
        // The cube at z = 6 has faces at 7 and 5, the one at z = 4 at 5 and 3, so the distances
        // are 3, 5, 5 and 7. The tie is the back of one cube and the front of the other, and both
        // hits stay in the list.
        EXPECT_FLOAT_EQ(z[0], 7.0f);
        EXPECT_FLOAT_EQ(z[1], 5.0f);
        EXPECT_FLOAT_EQ(z[2], 5.0f);
        EXPECT_FLOAT_EQ(z[3], 3.0f);
        root->unref();
    }
}

// Two cubes in the same place give two front hits at distance 9 and two back hits at 11. Distance
// cannot order the fronts, so the cube traversed first has to come first.
TEST_F(SoRayPickActionTest, EqualDistancesKeepTraversalOrder) {
    SoCube* first = new SoCube;
    SoCube* second = new SoCube;
    SoSeparator* root = scene({first, second});
    SoRayPickAction pick(SbViewportRegion(100, 100));
    pick.setRay(SbVec3f(0.5f, 0, 10), SbVec3f(0, 0, -1));
    pick.setPickAll(TRUE);
    pick.apply(root);
    ASSERT_EQ(pick.getPickedPointList().getLength(), 4);
    EXPECT_EQ(pick.getPickedPoint(0)->getPath()->getTail(), first);
    EXPECT_EQ(pick.getPickedPoint(1)->getPath()->getTail(), second);
    root->unref();
}

TEST_F(SoRayPickActionTest, RayDistancesAndClipPlanesLimitHits) {
    auto cubeAt = [&](float z) {
        auto* sep = new SoSeparator;
        sep->addChild(translate(SbVec3f(0, 0, z)));
        sep->addChild(new SoCube);
        return sep;
    };
    struct Case {
        const char* name;
        float nearDistance;
        float farDistance;
        bool clipBehindOrigin;
        int hits;
    } cases[] = {
        // Cube faces lie 0.5, 2.5, 49.5 and 51.5 along the ray.
        {"negative distances clip nothing", -1.0f, -1.0f, false, 4},
        {"near and far", 1.0f, 10.0f, false, 1},
        {"clip plane keeps z > -10", -1.0f, -1.0f, true, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SoSeparator* root = scene({});
        // The plane limits the shapes traversed after it, so it is added before the cubes.
        if (c.clipBehindOrigin)
            root->addChild(new StateNode([](SoState* s) {
                SoClipPlaneElement::add(s, StateNode::current(), SbPlane(SbVec3f(0, 0, 1), -10.0f));
            }));
        root->addChild(cubeAt(-1.0f));
        root->addChild(cubeAt(-50.0f));
        SoRayPickAction pick(SbViewportRegion(100, 100));
        // From z = 0.5 the near cube's faces are at z = 0 and -2, the far cube's at -49 and -51.
        // The range 1 to 10 leaves only the hit at 2.5, while the plane leaves both hits on the
        // near cube.
        pick.setRay(SbVec3f(0.5f, 0.25f, 0.5f), SbVec3f(0, 0, -1), c.nearDistance, c.farDistance);
        pick.setPickAll(TRUE);
        pick.apply(root);
        EXPECT_EQ(pick.getPickedPointList().getLength(), c.hits);
        root->unref();
    }
}

TEST_F(SoRayPickActionTest, PickedPointCopiesAndAnswersOnlyForItsPath) {
    SoCube* cube = new SoCube;
    StateNode* move = translate(SbVec3f(0, 0, -2));
    SoSeparator* root = scene({move, cube});
    SoRayPickAction pick(SbViewportRegion(100, 100));
    pick.setRay(SbVec3f(0, 0, 10), SbVec3f(0, 0, -1));
    pick.apply(root);
    const SoPickedPoint* pp = pick.getPickedPoint();
    ASSERT_NE(pp, nullptr);
    EXPECT_TRUE(NearVec(pp->getPoint(), SbVec3f(0, 0, -1)));

    // The copy has its own detail with the same part, and the caller has to delete it.
    SoPickedPoint* copy = pp->copy();
    EXPECT_NE(copy->getDetail(), pp->getDetail());
    ASSERT_NE(copy->getDetail(), nullptr);
    EXPECT_EQ(static_cast<const SoCubeDetail*>(copy->getDetail())->getPart(),
              static_cast<const SoCubeDetail*>(pp->getDetail())->getPart());
    // The root is on the path, but the detail was recorded for the cube at the tail, so asking for
    // the root's gives null.
    EXPECT_EQ(copy->getDetail(root), nullptr);
    delete copy;

    // A node that is not on the path: no detail, identity matrices.
    SoCube* stranger = new SoCube;
    // No group holds this node, so the test needs its own reference while it queries.
    stranger->ref();
    EXPECT_EQ(pp->getNodeIndex(stranger), -1);
    EXPECT_EQ(pp->getDetail(stranger), nullptr);
    EXPECT_TRUE(pp->getObjectToWorld(stranger) == SbMatrix::identity());
    stranger->unref();
    root->unref();
}

}  // namespace

namespace {

// A camera inside a separator leaves its ray to what follows: a line there
// is picked with that ray, never with an unset one.
TEST_F(SoRayPickActionTest, ALineAfterTheCamerasSeparatorIsPickedWithItsRay) {
    auto* cameraSep = new SoSeparator;
    cameraSep->addChild(TestCamera::orthographic(SbVec3f(0, 0, 5), 4));
    auto* coords = new SoCoordinate3;
    coords->point.set1Value(0, SbVec3f(-1, 0, 0));
    coords->point.set1Value(1, SbVec3f(1, 0, 0));
    auto* line = new SoLineSet;
    SoSeparator* root = scene({cameraSep, coords, line});
    SoRayPickAction pick(SbViewportRegion(100, 100));
    // Pixel (50, 50) is the centre of the view, so the ray runs along x = 0, y = 0 and meets the
    // line halfway between its ends at x = -1 and x = 1.
    pick.setPoint(SbVec2s(50, 50));
    pick.apply(root);
    ASSERT_EQ(pick.getPickedPointList().getLength(), 1);
    EXPECT_EQ(pick.getPickedPointList()[0]->getPath()->getTail(), line);
    EXPECT_TRUE(pick.getPickedPointList()[0]->getPoint().equals(SbVec3f(0, 0, 0), 0.05f));
    root->unref();
}

}  // namespace
