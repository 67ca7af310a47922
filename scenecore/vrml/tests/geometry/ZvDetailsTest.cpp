#include <scenecore/ZvBoxDetail.h>
#include <scenecore/ZvConeDetail.h>
#include <scenecore/ZvCylinderDetail.h>
#include <scenecore/ZvFaceDetail.h>
#include <scenecore/ZvGridDetail.h>
#include <scenecore/ZvSphereDetail.h>

#include <VrmlTestSupport.h>

#include <functional>
#include <memory>

namespace {

void expectNear(const SbVec3f& got, const SbVec3f& want) {
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(got[i], want[i], 1e-5f) << "component " << i;
}

}  // namespace

class ZvDetailsTest : public VrmlTest {};

TEST_F(ZvDetailsTest, DetailClassesAreRegisteredBelowTheirToolkitDetails) {
    ZvBoxDetail box;
    EXPECT_EQ(box.getTypeId().getName(), SbName("ZvBoxDetail"));
    EXPECT_TRUE(box.isOfType(SoCubeDetail::getClassTypeId()));
    EXPECT_TRUE(ZvFaceDetail().isOfType(SoFaceDetail::getClassTypeId()));
    EXPECT_TRUE(ZvSphereDetail().isOfType(SoDetail::getClassTypeId()));

    box.setPart(4);
    box.setSnapFeature(7);
    std::unique_ptr<SoDetail> copy(box.copy());
    ASSERT_EQ(copy->getTypeId(), ZvBoxDetail::getClassTypeId());
    EXPECT_EQ(static_cast<ZvBoxDetail*>(copy.get())->getPart(), 4);
    EXPECT_EQ(static_cast<ZvBoxDetail*>(copy.get())->getSnapFeature(), 7);
}

TEST_F(ZvDetailsTest, FeaturesTurnIntoCoordinates) {
    struct Case {
        const char* name;
        std::function<int(SbVec3f&, SbVec3f&)> call;
        SbVec3f first;
        SbVec3f second{0, 0, 0};
    } cases[] = {
        {"box corner on the top face",
         [](SbVec3f& a, SbVec3f&) {
             return ZvBoxDetail::getSnapCoordinate(2, 4, SbVec3f(2, 4, 6), a);
         },
         {-1, 2, 3}},
        {"box centre of the right face",
         [](SbVec3f& a, SbVec3f&) {
             return ZvBoxDetail::getSnapCoordinate(1, 3, SbVec3f(2, 4, 6), a);
         },
         {1, 0, 0}},
        {"box bottom edge line of the back face",
         [](SbVec3f& a, SbVec3f& b) {
             return ZvBoxDetail::getSnapEndpoints(10, 1, SbVec3f(2, 4, 6), a, b);
         },
         {1, -2, -3},
         {-1, -2, -3}},
        {"cone rim circle towards the near point",
         [](SbVec3f& a, SbVec3f&) {
             return ZvConeDetail::getSnapCirclePoint(12, 4, 2, SbVec3f(3, 5, 4), a);
         },
         {1.2f, -2, 1.6f}},
        {"cone middle circle point",
         [](SbVec3f& a, SbVec3f&) { return ZvConeDetail::getSnapCoordinate(5, 4, 2, a); },
         {1, 0, 0}},
        {"cone apex to the back rim point",
         [](SbVec3f& a, SbVec3f& b) { return ZvConeDetail::getSnapEndpoints(14, 4, 2, a, b); },
         {0, 2, 0},
         {0, -2, -2}},
        {"cylinder bottom rim point -x",
         [](SbVec3f& a, SbVec3f&) { return ZvCylinderDetail::getSnapCoordinate(12, 4, 2, a); },
         {-2, -2, 0}},
        {"cylinder middle circle",
         [](SbVec3f& a, SbVec3f&) {
             return ZvCylinderDetail::getSnapCirclePoint(16, 4, 2, SbVec3f(0, 7, -3), a);
         },
         {0, 0, -2}},
        {"cylinder vertical line at +x",
         [](SbVec3f& a, SbVec3f& b) { return ZvCylinderDetail::getSnapEndpoints(23, 4, 2, a, b); },
         {2, 2, 0},
         {2, -2, 0}},
        {"sphere circle in the plane z = 0",
         [](SbVec3f& a, SbVec3f&) {
             return ZvSphereDetail::getSnapCirclePoint(9, 2, SbVec3f(3, 4, 9), a);
         },
         {1.2f, 1.6f, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SbVec3f a(9, 9, 9), b(9, 9, 9);
        ASSERT_TRUE(c.call(a, b));
        expectNear(a, c.first);
        if (c.second != SbVec3f(0, 0, 0)) expectNear(b, c.second);
    }
}

TEST_F(ZvDetailsTest, FeaturesOutsideAFunctionsRangeAnswerFalseAndLeaveTheOutputs) {
    const SbVec3f untouched(9, 9, 9);
    SbVec3f a = untouched, b = untouched;
    EXPECT_FALSE(ZvCylinderDetail::getSnapEndpoints(14, 2, 1, a, b));
    EXPECT_FALSE(ZvBoxDetail::getSnapCoordinate(10, 0, SbVec3f(2, 2, 2), a));
    EXPECT_FALSE(ZvBoxDetail::getSnapEndpoints(0, 0, SbVec3f(2, 2, 2), a, b));
    EXPECT_FALSE(ZvConeDetail::getSnapCirclePoint(10, 2, 1, SbVec3f(1, 0, 0), a));
    EXPECT_FALSE(ZvSphereDetail::getSnapCoordinate(7, 1, a));
    EXPECT_EQ(a, untouched);
    EXPECT_EQ(b, untouched);
}

TEST_F(ZvDetailsTest, FaceDetailKeepsTheSnappedPointsAndCopiesThem) {
    SoPointDetail p, q, out1, out2;
    p.setCoordinateIndex(3);
    q.setCoordinateIndex(8);

    ZvFaceDetail face;
    face.setNumPoints(3);
    face.setFaceIndex(5);
    std::unique_ptr<SoDetail> unsnapped(face.copy());
    EXPECT_FALSE(static_cast<ZvFaceDetail*>(unsnapped.get())->getSnappedPoint(out1));

    face.setSnapFeature(ZvFaceDetail::VERTEX, &p, &q);
    ASSERT_TRUE(face.getSnappedPoint(out1));
    EXPECT_EQ(out1.getCoordinateIndex(), 3);
    EXPECT_FALSE(face.getSnappedEdge(out1, out2));

    face.setSnapFeature(ZvFaceDetail::EDGE_MIDPOINT, &p, &q);
    std::unique_ptr<SoDetail> copy(face.copy());
    face.setSnapFeature(ZvFaceDetail::FACE);  // the copy keeps its own points
    auto* copied = static_cast<ZvFaceDetail*>(copy.get());
    EXPECT_EQ(copied->getFaceIndex(), 5);
    EXPECT_EQ(copied->getNumPoints(), 3);
    ASSERT_TRUE(copied->getSnappedEdge(out1, out2));
    EXPECT_EQ(out1.getCoordinateIndex(), 3);
    EXPECT_EQ(out2.getCoordinateIndex(), 8);
    EXPECT_FALSE(copied->getSnappedPoint(out1));

    EXPECT_FALSE(face.getSnappedPoint(out1));
    EXPECT_FALSE(face.getSnappedEdge(out1, out2));
}

TEST_F(ZvDetailsTest, GridDetailIgnoresAxesOutsideXYZ) {
    ZvGridDetail grid;
    grid.setSnapped(1, TRUE);
    grid.setSnapPlaneNum(2, -7);
    grid.setSnapped(3, TRUE);
    grid.setSnapPlaneNum(-1, 4);
    EXPECT_TRUE(grid.isSnapped(1));
    EXPECT_FALSE(grid.isSnapped(0));
    EXPECT_FALSE(grid.isSnapped(3));
    EXPECT_EQ(grid.getSnapPlaneNum(2), -7);
    EXPECT_EQ(grid.getSnapPlaneNum(-1), 0);
}
