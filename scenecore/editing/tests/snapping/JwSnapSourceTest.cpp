// The snap source: what counts as its points, the directions it snaps
// along, its box and the corner and axis queries the guides rely on.

#include <scenecore/JwSnapSource.h>
#include <scenecore/SoPath.h>
#include <scenecore/ZvBox.h>
#include <scenecore/ZvGroup.h>
#include <scenecore/ZvShape.h>
#include <scenecore/ZvTransform.h>

#include "../support/EditingTestSupport.h"

#include <cmath>
#include <vector>

namespace {

// Checks the snap source by setting its fields, calling setupForSnapping and then querying the
// outcome. That call turns the fields into the points, box and directions that the queries return,
// so each test makes it before asking and repeats it after changing a field. The tests go from
// point lists and their fallback directions, through tie rules for axes and corners, to a turned
// working space and a box measured from geometry. Without a path, the box runs from -1 to 1 on
// each axis.
class JwSnapSourceTest : public EditingTest {
protected:
    void SetUp() override {
        EditingTest::SetUp();
        source = new JwSnapSource;
        source->ref();
    }
    void TearDown() override {
        source->unref();
        EditingTest::TearDown();
    }
    // Compares component by component, so a failure names the axis by its index.
    void expectNear(const SbVec3f& expected, const SbVec3f& actual) {
        for (int i = 0; i < 3; ++i) EXPECT_NEAR(expected[i], actual[i], 1e-5f) << i;
    }
    JwSnapSource* source = nullptr;
};

// One row of input fields and the results expected from them. The indices matter to the indexed
// type only, and numPoints counts the points that remain usable, which can be fewer than those
// listed.
struct SnapPointCase {
    const char* name;
    int type;
    int usage;
    std::vector<SbVec3f> points;
    std::vector<int> indices;
    int pointBased;
    int numPoints;
    // Expected snap Y direction; the orientation below turns Y onto -X.
    SbVec3f dirY;
};

TEST_F(JwSnapSourceTest, SourcePointsAndDirections) {
    // This turn carries X onto Y and Y onto -X, so a Y direction of (-1, 0, 0) shows that the
    // source fell back on the given orientation.
    const SbRotation quarterZ(SbVec3f(0, 0, 1), static_cast<float>(M_PI / 2));
    // Points set the Y direction when they can: two distinct points give the line from first to
    // second, three that span a plane give its normal. For the XZ row, (0, 0, 1) x (1, 0, 0) = (0,
    // 1, 0). One point, equal points or collinear points fall back on the orientation. Indices
    // outside the list are dropped: {0, 7} leaves one point, while {-1, 1, 0} leaves (0, 4, 0)
    // then (0, 0, 0), hence -Y. The plain box ignores the orientation.
    const std::vector<SnapPointCase> cases = {
        {"box", JwSnapSource::BBOX, JwSnapSource::TRANSLATE, {}, {}, FALSE, 0, SbVec3f(0, 1, 0)},
        {"box centre",
         JwSnapSource::BBOX,
         JwSnapSource::TRANSLATE_CENTER,
         {},
         {},
         TRUE,
         1,
         SbVec3f(-1, 0, 0)},
        {"two equal points",
         JwSnapSource::POINTS,
         JwSnapSource::TRANSLATE,
         {SbVec3f(1, 2, 3), SbVec3f(1, 2, 3)},
         {},
         TRUE,
         2,
         SbVec3f(-1, 0, 0)},
        {"two points",
         JwSnapSource::POINTS,
         JwSnapSource::TRANSLATE,
         {SbVec3f(0, 0, 0), SbVec3f(0, 0, 5)},
         {},
         TRUE,
         2,
         SbVec3f(0, 0, 1)},
        {"three collinear",
         JwSnapSource::POINTS,
         JwSnapSource::TRANSLATE,
         {SbVec3f(0, 0, 0), SbVec3f(1, 1, 0), SbVec3f(3, 3, 0)},
         {},
         TRUE,
         3,
         SbVec3f(-1, 0, 0)},
        {"three in the XZ plane",
         JwSnapSource::POINTS,
         JwSnapSource::TRANSLATE,
         {SbVec3f(0, 0, 0), SbVec3f(0, 0, 1), SbVec3f(1, 0, 0)},
         {},
         TRUE,
         3,
         SbVec3f(0, 1, 0)},
        {"index past the points",
         JwSnapSource::POINTS_INDEXED,
         JwSnapSource::TRANSLATE,
         {SbVec3f(0, 0, 0), SbVec3f(1, 0, 0), SbVec3f(2, 0, 0)},
         {0, 7},
         TRUE,
         1,
         SbVec3f(-1, 0, 0)},
        {"negative index",
         JwSnapSource::POINTS_INDEXED,
         JwSnapSource::TRANSLATE,
         {SbVec3f(0, 0, 0), SbVec3f(0, 4, 0)},
         {-1, 1, 0},
         TRUE,
         2,
         SbVec3f(0, -1, 0)},
    };
    for (const SnapPointCase& c : cases) {
        SCOPED_TRACE(c.name);
        source->sourceType.setValue(c.type);
        source->snapUsage.setValue(c.usage);
        source->point.setValues(0, static_cast<int>(c.points.size()), c.points.data());
        // setValues can lengthen the field but does not shorten it. Without setNum, points from a
        // longer earlier row would remain in a shorter one.
        source->point.setNum(static_cast<int>(c.points.size()));
        source->pointIndex.setValues(0, static_cast<int>(c.indices.size()), c.indices.data());
        source->pointIndex.setNum(static_cast<int>(c.indices.size()));
        source->pointBasedSnapOrient.setValue(quarterZ);
        source->setupForSnapping(JwMotionGesture::LOCAL);
        EXPECT_EQ(c.pointBased, source->isPointBased());
        EXPECT_EQ(!c.pointBased, source->isBoxBased());
        EXPECT_EQ(c.numPoints, source->getNumSourcePoints());
        // Result fields follow the real source points.
        EXPECT_EQ(c.numPoints, source->pointSnapXResult.getNum());
        EXPECT_EQ(c.numPoints, source->pointSnapZResult.getNum());
        // The box results keep their nine entries even when the source is based on points.
        EXPECT_EQ(9, source->bboxSnapResult.getNum());
        SbVec3f x, y, z;
        source->getWorldSnapDirs(x, y, z);
        expectNear(c.dirY, y);
        EXPECT_NEAR(0.0f, x.dot(y), 1e-5f);
        EXPECT_NEAR(0.0f, y.dot(z), 1e-5f);
    }
}

TEST_F(JwSnapSourceTest, MostAlignedDirPrefersTheLaterAxisOnTies) {
    source->setupForSnapping(JwMotionGesture::LOCAL);
    // Only the size of a component counts, not its sign: (-2, 1, 0) gives axis 0. In (0, -1, 1) Y
    // and Z tie, and the later axis, 2, wins.
    const struct {
        SbVec3f dir;
        int axis;
    } cases[] = {{SbVec3f(1, 0, 0), 0},  {SbVec3f(-2, 1, 0), 0}, {SbVec3f(1, 1, 0), 1},
                 {SbVec3f(0, -1, 1), 2}, {SbVec3f(1, 0, 1), 2},  {SbVec3f(1, 1, 1), 2}};
    for (const auto& c : cases) EXPECT_EQ(c.axis, source->getMostAlignedDir(c.dir));
}

TEST_F(JwSnapSourceTest, BoxCornersTiesGiveTheLowestCode) {
    source->setupForSnapping(JwMotionGesture::LOCAL);
    expectNear(SbVec3f(-1, -1, -1), source->getBboxMin());
    expectNear(SbVec3f(1, 1, 1), source->getBboxMax());
    // A corner code has one bit per axis, set for the maximum side: 4 for X, 2 for Y and 1 for Z.
    // Code 5 is 4 + 1, so X and Z are at their maximum and Y at its minimum.
    expectNear(SbVec3f(1, -1, 1), source->getWorldBoxPoint(5));
    // A coordinate midway between the sides leaves its bit clear, in both queries. For (1, 1, 0)
    // the closest code is 4 + 2 = 6 and the farthest is 0, with Z tied in each. For (0, -1, 1) X
    // is tied, giving 1 and 2.
    const struct {
        SbVec3f point;
        int closest;
        int farthest;
    } cases[] = {{SbVec3f(0, 0, 0), 0, 0},
                 {SbVec3f(1, 1, 0), 6, 0},
                 {SbVec3f(0, -1, 1), 1, 2},
                 {SbVec3f(0.9f, -0.8f, 1.1f), 5, 2}};
    for (const auto& c : cases) {
        EXPECT_EQ(c.closest, source->getClosestBoxPointCode(c.point));
        EXPECT_EQ(c.farthest, source->getFarthestBoxPointCode(c.point));
    }
    // The box measures 2 along each axis, so its diagonal is the square root of 4 + 4 + 4.
    EXPECT_NEAR(std::sqrt(12.0f), source->getBiggestWorldDiag(), 1e-5f);
}

TEST_F(JwSnapSourceTest, WorldSetupTurnsTheWorkingSpace) {
    // A quarter turn about Y: working X runs along world -Z.
    source->setupForSnapping(JwMotionGesture::WORLD,
                             SbRotation(SbVec3f(0, 1, 0), static_cast<float>(M_PI / 2)));
    SbVec3f x, y, z;
    source->getWorldAxisDirs(x, y, z);
    expectNear(SbVec3f(0, 0, -1), x);
    // The same turn carries working Z onto world X, so a world X direction is closest to axis 2.
    EXPECT_EQ(2, source->getMostAlignedDir(SbVec3f(1, 0, 0)));
    SbPlane minPlane, centerPlane, maxPlane;
    SbVec3f minPoint, centerPoint, maxPoint;
    // Axis 0 asks for the planes across working X. Its low side, at -1, lies at world z = 1 and
    // its high side at z = -1. The high plane's normal points along -Z, so its distance from the
    // origin is positive: (0, 0, -1) dotted with itself is 1.
    source->getWorldPlanesAndCenters(0, minPlane, centerPlane, maxPlane, minPoint, centerPoint,
                                     maxPoint);
    expectNear(SbVec3f(0, 0, 1), minPoint);
    expectNear(SbVec3f(0, 0, -1), maxPoint);
    expectNear(SbVec3f(0, 0, -1), maxPlane.getNormal());
    EXPECT_NEAR(1.0f, maxPlane.getDistanceFromOrigin(), 1e-5f);
}

TEST_F(JwSnapSourceTest, WorldBoxFromTheGeometryUnderThePath) {
    auto* root = new ZvGroup;
    root->ref();
    auto* empty = new ZvGroup;
    auto* moved = new ZvTransform;
    moved->translation.setValue(3, 0, 0);
    auto* shape = new ZvShape;
    shape->geometry.setValue(new ZvBox);
    moved->addChild(shape);
    root->addChild(empty);
    root->addChild(moved);
    // A path to a group without geometry gives the default box. The other path ends at the
    // transform, whose own translation must count: a box from -1 to 1 moved by 3 runs from 2 to 4
    // in X.
    const struct {
        ZvNode* tail;
        SbVec3f min, max;
    } cases[] = {{empty, SbVec3f(-1, -1, -1), SbVec3f(1, 1, 1)},
                 {moved, SbVec3f(2, -1, -1), SbVec3f(4, 1, 1)}};
    for (const auto& c : cases) {
        auto* path = new SoPath(root);
        path->append(c.tail);
        source->pathToSource.setValue(path);
        source->setupForSnapping(JwMotionGesture::WORLD);
        expectNear(c.min, source->getBboxMin());
        expectNear(c.max, source->getBboxMax());
    }
    // The source is still set up for the last row, so the centre is that of the moved box.
    expectNear(SbVec3f(3, 0, 0), source->getWorldGeomCenter());
    // Lets go of the path before the root it starts from is released.
    source->pathToSource.setValue(nullptr);
    root->unref();
}

}  // namespace
