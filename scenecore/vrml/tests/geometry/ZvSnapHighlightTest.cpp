// Pointer snapping of Box, Cone and Cylinder, the frames at their features,
// and the locate-highlight graphs of every geometry that has one.
#include <scenecore/JwBitmap.h>
#include <scenecore/SbRotation.h>
#include <scenecore/SbViewVolume.h>
#include <scenecore/SbViewportRegion.h>
#include <scenecore/SoCoordinate3.h>
#include <scenecore/SoIndexedLineSet.h>
#include <scenecore/SoPath.h>
#include <scenecore/SoPointDetail.h>
#include <scenecore/SoRotationXYZ.h>
#include <scenecore/SoScale.h>
#include <scenecore/SoSearchAction.h>
#include <scenecore/SoSwitch.h>
#include <scenecore/SoTranslation.h>
#include <scenecore/ZvBox.h>
#include <scenecore/ZvBoxDetail.h>
#include <scenecore/ZvCone.h>
#include <scenecore/ZvConeDetail.h>
#include <scenecore/ZvCoordinate.h>
#include <scenecore/ZvCylinder.h>
#include <scenecore/ZvCylinderDetail.h>
#include <scenecore/ZvFaceDetail.h>
#include <scenecore/ZvIndexedFaceSet.h>
#include <scenecore/ZvPickedPoint.h>
#include <scenecore/ZvSphere.h>
#include <scenecore/ZvSphereDetail.h>

#include "GeometryTestSupport.h"

#include <cmath>
#include <string>
#include <vector>

namespace {

// A quarter turn in radians. Turning the camera by its negative about x carries the view direction
// from -z to -y, which is what the top view needs.
constexpr float kHalfPi = 1.5707963f;

// An orthographic view of 100 x 100 pixels at `pixelsPerUnit`, looking
// along -z (front) or straight down (top) from ten units away.
struct SnapView {
    // The pick action and ZvPickedPoint must both get this region, so that the pixel distances in
    // the cases are measured on the same 100 x 100 pixels.
    SbViewportRegion region{100, 100};
    SbViewVolume volume;
};

// Half the window is 50 / pixelsPerUnit: 0.5 units at 100 pixels per unit, 2.5 at 20. Some tests
// pick outside that window, for instance at x = 0.98 with half = 0.5. That works because the rays
// are given in world space and an orthographic view has the same pixels per unit everywhere.
SnapView orthoView(float pixelsPerUnit, bool fromTop) {
    SnapView view;
    const float half = 50.0f / pixelsPerUnit;
    view.volume.ortho(-half, half, -half, half, 1.0f, 30.0f);
    if (fromTop) {
        view.volume.rotateCamera(SbRotation(SbVec3f(1, 0, 0), -kHalfPi));
        view.volume.translateCamera(SbVec3f(0, 10, 0));
    } else {
        view.volume.translateCamera(SbVec3f(0, 0, 10));
    }
    return view;
}

// Reads the snap feature by the detail's class, because the same number means different things for
// different shapes: 12 is an edge on a box and the rim on a cone. Feature 0 is a plain pick; -1
// means no detail, or one of a class not tested here, such as a sphere detail.
int featureOf(const SoDetail* d) {
    if (d == nullptr) return -1;
    if (d->isOfType(ZvBoxDetail::getClassTypeId()))
        return static_cast<const ZvBoxDetail*>(d)->getSnapFeature();
    if (d->isOfType(ZvConeDetail::getClassTypeId()))
        return static_cast<const ZvConeDetail*>(d)->getSnapFeature();
    if (d->isOfType(ZvCylinderDetail::getClassTypeId()))
        return static_cast<const ZvCylinderDetail*>(d)->getSnapFeature();
    return -1;
}

// Finds a highlight part by node name and checks its type, returning null if the name is missing
// or belongs to another node class. The pointer stays good only while the graph lives, since the
// search's path goes away on return.
template <class T>
T* named(SoNode* graph, const char* name) {
    SoSearchAction search;
    search.setName(SbName(name));
    // Without this the search skips children that a switch leaves out, and a node below a switch
    // set to -1 could not be found.
    search.setSearchingAll(TRUE);
    search.apply(graph);
    const SoPath* path = search.getPath();
    if (path == nullptr) return nullptr;
    // The named node is the tail of the path; the full length is used so that hidden children are
    // counted too.
    SoNode* node = path->getNode(path->getFullLength() - 1);
    return node->isOfType(T::getClassTypeId()) ? static_cast<T*>(node) : nullptr;
}

// Copies the per-line material indices into a vector, so that a whole highlight can be compared
// with linesYellowAt in one step. Index 0 is yellow and 1 is white.
std::vector<int> materialsOf(const SoIndexedLineSet* lines) {
    std::vector<int> m;
    for (int i = 0; i < lines->materialIndex.getNum(); ++i) m.push_back(lines->materialIndex[i]);
    return m;
}

// White lines but the listed ones, out of `count`.
std::vector<int> linesYellowAt(int count, std::vector<int> yellow) {
    // Starts all white, then sets the listed entries to 0, so linesYellowAt(8, {4, 5}) gives 1 1 1
    // 1 0 0 1 1. Each listed index must be below `count`, as the writes are not range checked.
    std::vector<int> m(static_cast<size_t>(count), 1);
    for (int i : yellow) m[static_cast<size_t>(i)] = 0;
    return m;
}

// A detail of the geometry's own class with the given part and feature.
class OwnDetail {
public:
    // Sets up every member and returns the one that fits the geometry's class; anything that is
    // not a box, cone or cylinder gets the sphere detail, which takes no part. The result points
    // into this object, so it is valid only while the object lives, and the next call overwrites
    // it.
    const SoDetail* of(const ZvGeometry* g, int part, int feature) {
        box.setPart(part);
        cone.setPart(part);
        cylinder.setPart(part);
        box.setSnapFeature(feature);
        cone.setSnapFeature(feature);
        cylinder.setSnapFeature(feature);
        sphere.setSnapFeature(feature);
        if (g->isOfType(ZvBox::getClassTypeId())) return &box;
        if (g->isOfType(ZvCone::getClassTypeId())) return &cone;
        if (g->isOfType(ZvCylinder::getClassTypeId())) return &cylinder;
        return &sphere;
    }

private:
    ZvBoxDetail box;
    ZvConeDetail cone;
    ZvCylinderDetail cylinder;
    ZvSphereDetail sphere;
};

class ZvSnapHighlightTest : public GeometrySceneTest {
protected:
    // Compares component by component and names the one that differs. The default tolerance of
    // 0.001 is a tenth of a pixel at 100 pixels per unit; curved shapes pass a wider one.
    static void expectNear(const SbVec3f& got, const SbVec3f& want, float tolerance = 1e-3f) {
        for (int i = 0; i < 3; ++i) EXPECT_NEAR(got[i], want[i], tolerance) << "component " << i;
    }

    // Picks along the ray and snaps the point through `geometry`; the pick
    // action keeps the point and its detail.
    struct Snap {
        // False when the ray hit nothing; the other fields then keep their defaults, so tests
        // assert this first.
        bool picked = false;
        bool snapped = false;
        // World space. calcSnappedPoint fills it even when nothing snaps: the open face case
        // expects the picked point back with `snapped` false.
        SbVec3f point;
        int feature = -1;
        // Belongs to the pick, not to this struct, so the caller's SoRayPickAction must outlive
        // any use of it.
        const SoDetail* detail = nullptr;
    };
    // Takes the action from the caller rather than making its own, because `detail` in the result
    // must still be readable after the return, for example to ask for the highlight graph of the
    // same pick.
    Snap snapAlong(SoRayPickAction& pick, ZvGeometry* geometry, const SbVec3f& start,
                   const SbVec3f& direction, const SnapView& view) {
        Snap s;
        SoPickedPoint* pp = pickAlong(pick, root, start, direction);
        if (pp == nullptr) return s;
        s.picked = true;
        const ZvPickedPoint picked(pp, view.region, view.volume);
        s.snapped = geometry->calcSnappedPoint(picked, s.point) != FALSE;
        // Read after calcSnappedPoint, because the snap records its feature in the detail. Before
        // that call the detail of a fresh pick still says 0.
        s.detail = picked.getDetail();
        s.feature = featureOf(s.detail);
        return s;
    }
};

// ---- snapping ------------------------------------------------------------------------

TEST_F(ZvSnapHighlightTest, BoxSnapsCentreThenPointsThenEdges) {
    // At 100 pixels per unit, 0.01 is one pixel. The edge midpoint pick (-0.97, 0.03) is 4.2
    // pixels from (-1, 0) but only 3 from the left edge, and the point still wins because points
    // are searched before lines. The top edge pick is about 50 pixels from both the corner and the
    // midpoint, so only the edge is left.
    struct Case {
        const char* name;
        SbVec3f size;
        SbVec3f offset;  // where the box stands in the world
        SbVec2f at;      // picked x, y on the front face (object space)
        // On the picked face 1 is the centre, 2 the lower left corner, 5 the upper right one, 8
        // the middle of the left edge and 12 the top edge; 0 means nothing was near enough.
        int feature;
        SbVec3f point;  // snapped, in world space
    } cases[] = {
        // The corner (1, 1, 1) is some 4 pixels away.
        {"corner", {2, 2, 2}, {0, 0, 0}, {0.98f, 0.97f}, 5, {1, 1, 1}},
        // No point within 9 pixels; the top edge 2 pixels away.
        {"top edge", {2, 2, 2}, {0, 0, 0}, {0.5f, 0.98f}, 12, {0.5f, 1, 1}},
        // 6 pixels from the centre, 1.4 from a corner: the centre is searched first.
        {"centre before a nearer corner",
         {0.1f, 0.1f, 0.1f},
         {0, 0, 0},
         {0.04f, 0.04f},
         1,
         {0, 0, 0.05f}},
        {"edge midpoint", {2, 2, 2}, {0, 0, 0}, {-0.97f, 0.03f}, 8, {-1, 0, 1}},
        {"moved box, answer in world space", {2, 2, 2}, {5, 0, 0}, {-0.97f, -0.98f}, 2, {4, -1, 1}},
        {"open face", {2, 2, 2}, {0, 0, 0}, {0.5f, 0.5f}, 0, {0.5f, 0.5f, 1}},
    };
    const SnapView view = orthoView(100.0f, false);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Drops the previous case's translation and box, so that the ray can only hit the current
        // one.
        root->removeAllChildren();
        auto* move = new SoTranslation;
        move->translation.setValue(c.offset);
        auto* box = new ZvBox;
        box->size.setValue(c.size);
        root->addChild(move);
        root->addChild(box);
        SoRayPickAction pick(view.region);
        // The ray is shifted by the same offset as the box. For the moved box it starts at (4.03,
        // -0.98, 10) and the expected corner is (4, -1, 1), which shows that the answer is not
        // left in object space.
        const Snap s =
            snapAlong(pick, box, SbVec3f(c.at[0], c.at[1], 10) + c.offset, SbVec3f(0, 0, -1), view);
        ASSERT_TRUE(s.picked);
        EXPECT_EQ(s.feature, c.feature);
        EXPECT_EQ(s.snapped, c.feature != 0);
        expectNear(s.point, c.point);
    }
}

// Carries one pick through all three uses of a feature: the snap writes 12 into the detail, the
// highlight graph is built from that detail, and the tangent plane is computed from the same
// picked point. Edge 12 is the front face's top edge.
TEST_F(ZvSnapHighlightTest, BoxEdgeSnapHighlightsOneYellowLineAndNoMarker) {
    auto* box = new ZvBox;
    root->addChild(box);
    const SnapView view = orthoView(100.0f, false);
    SoRayPickAction pick(view.region);
    const Snap s = snapAlong(pick, box, SbVec3f(0.5f, 0.98f, 10), SbVec3f(0, 0, -1), view);
    ASSERT_EQ(s.feature, 12);
    SoSeparator* graph = box->getLocateHighlightSceneGraph(s.detail);
    ASSERT_NE(graph, nullptr);
    auto* lines = named<SoIndexedLineSet>(graph, "zvBoxLocHighLineSet");
    ASSERT_NE(lines, nullptr);
    // Line features start at 10 in the material list, so feature 12 colours entry 12 - 10 = 2,
    // just as 11 and 15 colour entries 1 and 5 in the graph test further down.
    EXPECT_EQ(materialsOf(lines), linesYellowAt(24, {2}));
    // -1 is the switch value for no child: a snapped line is shown by its colour alone, and the
    // marker is kept for points.
    EXPECT_EQ(named<SoSwitch>(graph, "zvBoxLocHighPointSwitch")->whichChild.getValue(), -1);

    // The frame at the edge, turned onto it: the normal runs along the edge.
    SoPickedPoint* pp = pick.getPickedPoint(0);
    const ZvPickedPoint picked(pp, view.region, view.volume);
    int snap = TRUE, pointOnly = FALSE, turnOnEdge = TRUE;
    // With the turn, the normal is the edge's direction +x. The x axis (0, -0.707, -0.707) points
    // from the edge into the box, midway between the inward directions of the top and front faces.
    SbVec3f point, normal, xAxis, zAxis;
    EXPECT_TRUE(
        box->getTangentPlane(picked, snap, pointOnly, turnOnEdge, point, normal, xAxis, zAxis));
    expectNear(point, SbVec3f(0.5f, 1, 1));
    expectNear(normal, SbVec3f(1, 0, 0));
    expectNear(xAxis, SbVec3f(0, -0.7071068f, -0.7071068f));
}

TEST_F(ZvSnapHighlightTest, ConeTriesTheCircleOfThePickedHeightThenGenerators) {
    struct Case {
        const char* name;
        float pixelsPerUnit;
        SbVec3f at;  // above the picked point of the side
        int feature;
        // The generator case expects the point of the line nearest to the pick in space, not the
        // one at the same height. The pick is at y = 0.51834; projecting it onto the line from (0,
        // 1, 0) to (0, -1, 1) gives t = 0.24067, hence y = 1 - 2t = 0.51867 and z = t.
        SbVec3f point;
    } cases[] = {
        // Picked at y = -0.6, below -h/4: the rim 4 px away, where the
        // middle circle (6 px) would have been accepted too.
        {"rim below a quarter height",
         20.0f,
         {0.565685f, 10, 0.565685f},
         12,
         {0.707107f, -1, 0.707107f}},
        {"middle circle above it",
         100.0f,
         {0.388909f, 10, 0.388909f},
         11,
         {0.353553f, 0, 0.353553f}},
        {"generator to the +z rim point", 100.0f, {0.02f, 10, 0.24f}, 13, {0, 0.51867f, 0.24067f}},
        {"apex", 100.0f, {0.02f, 10, 0.02f}, 1, {0, 1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        root->removeAllChildren();
        auto* cone = new ZvCone;
        root->addChild(cone);
        // Built for each case, because the scale decides which circles are in reach: at 20 pixels
        // per unit the rim is 0.2 units or 4 pixels away, at 100 it would be 20.
        const SnapView view = orthoView(c.pixelsPerUnit, true);
        SoRayPickAction pick(view.region);
        const Snap s = snapAlong(pick, cone, c.at, SbVec3f(0, -1, 0), view);
        ASSERT_TRUE(s.picked);
        EXPECT_EQ(s.feature, c.feature);
        EXPECT_TRUE(s.snapped);
        expectNear(s.point, c.point, 2e-3f);
    }
}

// The default cylinder has height 2 and radius 1. The picked part decides which features are
// tried: the same kind of straight line is 19 on the top and 20 on the side. The middle circle
// pick at x = 0.6 lies at z = 0.8, since 0.36 + 0.64 = 1, and 2 pixels above y = 0.
TEST_F(ZvSnapHighlightTest, CylinderSearchesThePickedPartsCandidates) {
    struct Case {
        const char* name;
        bool fromTop;
        SbVec3f start;
        int feature;
        SbVec3f point;
    } cases[] = {
        // On the top, near the diameter along x: a top line, not a side line.
        {"top diameter", true, {0.5f, 10, 0.02f}, 19, {0.5f, 1, 0}},
        {"top rim point", true, {0.02f, 10, 0.97f}, 2, {0, 1, 1}},
        // On the side, near the vertical line through (0, y, r).
        {"side line", false, {0.02f, 0.6f, 10}, 20, {0, 0.6f, 1}},
        {"middle circle", false, {0.6f, 0.02f, 10}, 16, {0.6f, 0, 0.8f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        root->removeAllChildren();
        auto* cylinder = new ZvCylinder;
        root->addChild(cylinder);
        // The top view is needed for picks on the cap: seen from the front the cap is edge-on, and
        // distances along z would shrink to no pixels at all.
        const SnapView view = orthoView(100.0f, c.fromTop);
        SoRayPickAction pick(view.region);
        const Snap s = snapAlong(pick, cylinder, c.start,
                                 c.fromTop ? SbVec3f(0, -1, 0) : SbVec3f(0, 0, -1), view);
        ASSERT_TRUE(s.picked);
        EXPECT_EQ(s.feature, c.feature);
        expectNear(s.point, c.point, 2e-3f);
    }
}

// A feature number has meaning only together with its class, so each geometry must refuse a detail
// of another class as well as null. Both directions are tried: a box detail given to the cone and
// the cylinder, and a cone detail given to the box.
TEST_F(ZvSnapHighlightTest, WithoutItsOwnDetailNothingSnapsOrHighlights) {
    auto* box = new ZvBox;
    auto* cone = new ZvCone;
    auto* cylinder = new ZvCylinder;
    root->addChild(box);
    ZvBoxDetail boxDetail;
    ZvConeDetail coneDetail;
    // A box pick given to the cone and the cylinder.
    SoRayPickAction pick(SbViewportRegion(100, 100));
    // This pick is 1.4 pixels from the corner (1, 1, 1), near enough for the box itself to snap. A
    // refusal below therefore comes from the detail's class and not from the distance.
    SoPickedPoint* pp = pickAlong(pick, root, SbVec3f(0.99f, 0.99f, 10), SbVec3f(0, 0, -1));
    ASSERT_NE(pp, nullptr);
    const SnapView view = orthoView(100.0f, false);
    const ZvPickedPoint picked(pp, view.region, view.volume);
    for (ZvGeometry* g : std::vector<ZvGeometry*>{cone, cylinder}) {
        SCOPED_TRACE(g->getTypeId().getName().getString());
        // The cone and the cylinder are in no graph and start with a reference count of zero.
        // Holding a reference keeps them alive through the calls, and the matching unref deletes
        // them.
        g->ref();
        SbVec3f point;
        EXPECT_FALSE(g->calcSnappedPoint(picked, point));
        // Even when refused, the output is set to the picked point, so a caller can use it without
        // looking at the return value.
        expectNear(point, pp->getPoint());
        EXPECT_EQ(g->getLocateHighlightSceneGraph(&boxDetail), nullptr);
        EXPECT_EQ(g->getLocateHighlightSceneGraph(nullptr), nullptr);
        g->unref();
    }
    EXPECT_EQ(box->getLocateHighlightSceneGraph(&coneDetail), nullptr);
    // The refused calls left the box detail alone: it still reads as a plain pick.
    EXPECT_EQ(featureOf(picked.getDetail()), 0);
}

// ---- frames --------------------------------------------------------------------------

TEST_F(ZvSnapHighlightTest, EdgesAreTheLineAndCircleFeatures) {
    auto* box = new ZvBox;
    auto* cone = new ZvCone;
    auto* cylinder = new ZvCylinder;
    root->addChild(box);
    root->addChild(cone);
    root->addChild(cylinder);
    // The cases sit around the ends of each range of edge features: up to 15 for the box, 11 to 18
    // for the cone and 15 to 25 for the cylinder. If a shape gains or loses features, these
    // numbers move with it.
    struct Case {
        ZvGeometry* geometry;
        int feature;
        bool edge;
    } cases[] = {
        {box, 11, true},       {box, 9, false},      {box, 15, true},      {box, 16, false},
        {cone, 10, false},     {cone, 11, true},     {cone, 18, true},     {cone, 19, false},
        {cylinder, 14, false}, {cylinder, 15, true}, {cylinder, 25, true}, {cylinder, 26, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.geometry->getTypeId().getName().getString()) + " " +
                     std::to_string(c.feature));
        OwnDetail details;
        const SoDetail* own = details.of(c.geometry, 0, c.feature);
        EXPECT_EQ(c.geometry->isDetailAnEdge(own) != FALSE, c.edge);
        EXPECT_FALSE(c.geometry->isDetailAnEdge(nullptr));
    }
    // 12 is an edge for the box and a circle for the cone, so only a check of the class, made
    // before the number is looked at, gives false here.
    ZvConeDetail coneEdge;
    coneEdge.setSnapFeature(12);
    EXPECT_FALSE(box->isDetailAnEdge(&coneEdge));
}

// Asks for the frame at each feature in two steps, normal first and then the in-plane direction,
// in the geometry's own space. Details are made by hand, so no ray or view is involved.
TEST_F(ZvSnapHighlightTest, NormalsAndInPlaneDirectionsAtFeatures) {
    auto* box = new ZvBox;
    auto* cone = new ZvCone;
    auto* cylinder = new ZvCylinder;
    root->addChild(box);
    root->addChild(cone);
    root->addChild(cylinder);
    // The components of unit vectors halfway between two axes, 1 / sqrt(2), and between three, 1 /
    // sqrt(3). They occur at box edges and corners, where the normals of the adjoining faces are
    // averaged.
    const float s2 = 0.7071068f, s3 = 0.5773503f;
    struct Case {
        const char* name;
        ZvGeometry* geometry;
        // Box faces count 0 front, 1 back, 2 left, 3 right, 4 top, 5 bottom. The cone uses 1 for
        // its side and 2 for its bottom; the cylinder uses 1 for the side, 2 for the top and 4 for
        // the bottom.
        int part;
        int feature;
        SbVec3f point;
        // Serves twice: as the picked normal handed in and as the result expected back.
        SbVec3f normal;
        // On a box face this runs along the nearer edge: at (0.2, 0.9) the top edge is 0.1 away
        // and the side 0.8, so x. On round parts it is (z, 0, -x) scaled to length 1, the tangent
        // of the circle through the point: (0.2, -1, 0.2) gives (0.707, 0, -0.707). On straight
        // lines it follows the line.
        SbVec3f inPlane;
    } cases[] = {
        {"box corner", box, 0, 5, {1, 1, 1}, {s3, s3, s3}, {s2, -s2, 0}},
        {"box corner 3", box, 0, 3, {1, -1, 1}, {s3, -s3, s3}, {s2, s2, 0}},
        // The front face's top edge turned onto the top face: its edge with the back.
        {"box top edge on the top face", box, 4, 12, {0, 1, -1}, {0, s2, -s2}, {1, 0, 0}},
        {"box left edge on the right face", box, 3, 13, {1, 0, 1}, {s2, 0, s2}, {0, 1, 0}},
        {"box front, nearer the top edge", box, 0, 0, {0.2f, 0.9f, 1}, {0, 0, 1}, {1, 0, 0}},
        {"box front, nearer a side edge", box, 0, 0, {0.9f, 0.2f, 1}, {0, 0, 1}, {0, 1, 0}},
        {"box right, nearer the front edge", box, 3, 0, {1, 0.1f, 0.8f}, {1, 0, 0}, {0, 1, 0}},
        {"box top, nearer a side edge", box, 4, 0, {0.8f, 1, 0.1f}, {0, 1, 0}, {0, 0, 1}},
        {"cone side", cone, 1, 0, {0.5f, 0, 0}, {0.8944272f, 0.4472136f, 0}, {0, 0, -1}},
        {"cone plain bottom", cone, 2, 0, {0.2f, -1, 0.2f}, {0, -1, 0}, {s2, 0, -s2}},
        {"cone apex", cone, 1, 1, {0, 1, 0}, {0, 1, 0}, {1, 0, 0}},
        {"cone rim", cone, 1, 12, {s2, -1, s2}, {s2, 0, s2}, {s2, 0, -s2}},
        {"cone generator",
         cone,
         1,
         13,
         {0, 0, 0.5f},
         {0, 0.4472136f, 0.8944272f},
         {0, 0.8944272f, -0.4472136f}},
        {"cone bottom diameter", cone, 2, 18, {0.5f, -1, 0}, {0, -1, 0}, {1, 0, 0}},
        {"cylinder plain top", cylinder, 2, 0, {0.2f, 1, 0}, {0, 1, 0}, {0, 0, -1}},
        {"cylinder top diameter", cylinder, 2, 18, {0, 1, 0.5f}, {0, 1, 0}, {0, 0, 1}},
        {"cylinder bottom centre", cylinder, 4, 14, {0, -1, 0}, {0, -1, 0}, {1, 0, 0}},
        {"cylinder side line", cylinder, 1, 23, {1, 0.3f, 0}, {1, 0, 0}, {0, 1, 0}},
        {"cylinder middle circle", cylinder, 1, 16, {0, 0, 1}, {0, 0, 1}, {1, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OwnDetail details;
        const SoDetail* own = details.of(c.geometry, c.part, c.feature);
        // The picked normal is what a plain feature leaves unchanged.
        const SbVec3f normal = c.geometry->getLocalSpaceNormal(own, c.point, c.normal);
        expectNear(normal, c.normal);
        // The normal just computed is passed on, not the picked one, as the two directions have to
        // form one frame.
        expectNear(c.geometry->getLocalSpaceInPlaneX(own, c.point, normal), c.inPlane);
    }
}

// ---- highlight graphs ----------------------------------------------------------------

TEST_F(ZvSnapHighlightTest, BoxGraphTurnsAndScalesOntoThePickedFace) {
    auto* box = new ZvBox;
    box->size.setValue(2, 4, 6);
    root->addChild(box);
    struct Case {
        const char* name;
        int face;
        int feature;
        int axis;
        // The graph's values are compared exactly, so these literals must match its rounded ones
        // digit for digit; kHalfPi would fail here.
        float angle;
        std::vector<int> materials;
        int whichChild;
        // Corner 3 is (1, -1, 1) on the front face. The turn of -90 degrees about y takes it to
        // (-1, -1, 1), and half of the size, (1, 2, 3), scales that to (-1, -2, 3). Left empty
        // where no marker is shown.
        SbVec3f point;
    } cases[] = {
        {"corner on the left face",
         2,
         3,
         SoRotationXYZ::Y,
         -1.57079f,
         linesYellowAt(24, {}),
         -3,
         {-1, -2, 3}},
        {"centre line on the top",
         4,
         11,
         SoRotationXYZ::X,
         -1.57079f,
         linesYellowAt(24, {1}),
         -1,
         {}},
        {"right edge on the back",
         1,
         15,
         SoRotationXYZ::Y,
         3.14159f,
         linesYellowAt(24, {5}),
         -1,
         {}},
        {"plain bottom", 5, 0, SoRotationXYZ::X, 1.57079f, linesYellowAt(24, {}), -1, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ZvBoxDetail d;
        d.setPart(c.face);
        d.setSnapFeature(c.feature);
        SoSeparator* graph = box->getLocateHighlightSceneGraph(&d);
        ASSERT_NE(graph, nullptr);
        // Half the box size along its own axes, the same for every face; the face only changes the
        // rotation.
        EXPECT_EQ(named<SoScale>(graph, "zvBoxLocHighLinesScale")->scaleFactor.getValue(),
                  SbVec3f(1, 2, 3));
        auto* rot = named<SoRotationXYZ>(graph, "zvBoxLocHighLinesRot");
        EXPECT_EQ(rot->axis.getValue(), c.axis);
        EXPECT_EQ(rot->angle.getValue(), c.angle);
        EXPECT_EQ(materialsOf(named<SoIndexedLineSet>(graph, "zvBoxLocHighLineSet")), c.materials);
        EXPECT_EQ(named<SoSwitch>(graph, "zvBoxLocHighPointSwitch")->whichChild.getValue(),
                  c.whichChild);
        // -3 is the switch value for all children, meaning that the marker is shown. Otherwise the
        // coordinate is not checked, since nothing is drawn from it.
        if (c.whichChild == -3)
            expectNear(named<SoCoordinate3>(graph, "zvBoxLocHighPointCoordinate")->point[0],
                       c.point);
    }
}

// The graph is shared even between two boxes, so a request changes what earlier callers hold.
// Whoever needs an earlier highlight must use it before asking again or make a copy.
TEST_F(ZvSnapHighlightTest, TwoRequestsShareOneGraphConfiguredForTheLast) {
    auto* small = new ZvBox;
    auto* large = new ZvBox;
    small->size.setValue(1, 1, 1);
    large->size.setValue(4, 4, 4);
    root->addChild(small);
    root->addChild(large);
    ZvBoxDetail corner;
    corner.setSnapFeature(5);
    SoSeparator* first = small->getLocateHighlightSceneGraph(&corner);
    SoSeparator* second = large->getLocateHighlightSceneGraph(&corner);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first, second);
    // Read through the shared graph, the values belong to the large box: half of 4 is 2, where the
    // small box would have given 0.5.
    EXPECT_EQ(named<SoScale>(second, "zvBoxLocHighLinesScale")->scaleFactor.getValue(),
              SbVec3f(2, 2, 2));
    expectNear(named<SoCoordinate3>(second, "zvBoxLocHighPointCoordinate")->point[0],
               SbVec3f(2, 2, 2));
    // The marker: a 7 x 7 disc, drawn from the bottom row up.
    const unsigned char* bits = named<JwBitmap>(second, "zvBoxLocHighPointBitmap")->getGLBitmap();
    ASSERT_NE(bits, nullptr);
    const unsigned char rows[7] = {0x10, 0x7C, 0x7C, 0xFE, 0x7C, 0x7C, 0x10};
    for (int r = 0; r < 7; ++r) EXPECT_EQ(bits[r], rows[r]) << "row " << r;
}

// Height 4 and radius 3 give half the height and the radius different values, 2 and 3, so mixing
// them up is noticed. Each case checks the colours of the circles, the lines and the marker
// together, so that a feature lights its own part and nothing else.
TEST_F(ZvSnapHighlightTest, RoundShapesColourTheirCirclesLinesAndPoints) {
    auto* cone = new ZvCone;
    auto* cylinder = new ZvCylinder;
    auto* sphere = new ZvSphere;
    cone->height.setValue(4);
    cone->bottomRadius.setValue(3);
    cylinder->height.setValue(4);
    cylinder->radius.setValue(3);
    sphere->radius.setValue(3);
    root->addChild(cone);
    root->addChild(cylinder);
    root->addChild(sphere);
    struct Case {
        const char* name;
        ZvGeometry* geometry;
        int feature;
        const char* prefix;
        std::vector<const char*> circles;  // colour switches, in the order of their features
        // The first circle feature is 11 for the cone, 15 for the cylinder and 7 for the sphere,
        // and the index is the distance from it: the sphere's 9 gives 2, the circle in z = 0.
        int yellowCircle;                  // index into `circles`, or -1
        const char* lineSet;               // null: none
        // A diameter takes two entries and a generator or side line one. For the cone, 15 is the
        // third generator and colours entry 2, while 17 is the first diameter and colours 4 and 5,
        // after the four generators.
        std::vector<int> materials;
        int whichChild;
        SbVec3f point;
    } cases[] = {
        {"cone rim",
         cone,
         12,
         "zvCone",
         {"MidCircle", "BotCircle"},
         1,
         "zvConeLocHighLineSet",
         linesYellowAt(8, {}),
         -1,
         {}},
        {"cone generator",
         cone,
         15,
         "zvCone",
         {"MidCircle", "BotCircle"},
         -1,
         "zvConeLocHighLineSet",
         linesYellowAt(8, {2}),
         -1,
         {}},
        {"cone diameter along z",
         cone,
         17,
         "zvCone",
         {"MidCircle", "BotCircle"},
         -1,
         "zvConeLocHighLineSet",
         linesYellowAt(8, {4, 5}),
         -1,
         {}},
        {"cone apex",
         cone,
         1,
         "zvCone",
         {"MidCircle", "BotCircle"},
         -1,
         "zvConeLocHighLineSet",
         linesYellowAt(8, {}),
         -3,
         {0, 2, 0}},
        {"cylinder middle",
         cylinder,
         16,
         "zvCyl",
         {"TopCircle", "MidCircle", "BotCircle"},
         1,
         "zvCylLocHighLineSet",
         linesYellowAt(12, {}),
         -1,
         {}},
        {"cylinder top diameter along x",
         cylinder,
         19,
         "zvCyl",
         {"TopCircle", "MidCircle", "BotCircle"},
         -1,
         "zvCylLocHighLineSet",
         linesYellowAt(12, {2, 3}),
         -1,
         {}},
        {"cylinder side line",
         cylinder,
         22,
         "zvCyl",
         {"TopCircle", "MidCircle", "BotCircle"},
         -1,
         "zvCylLocHighLineSet",
         linesYellowAt(12, {6}),
         -1,
         {}},
        {"cylinder bottom diameter along x",
         cylinder,
         25,
         "zvCyl",
         {"TopCircle", "MidCircle", "BotCircle"},
         -1,
         "zvCylLocHighLineSet",
         linesYellowAt(12, {10, 11}),
         -1,
         {}},
        {"cylinder bottom rim point",
         cylinder,
         13,
         "zvCyl",
         {"TopCircle", "MidCircle", "BotCircle"},
         -1,
         "zvCylLocHighLineSet",
         linesYellowAt(12, {}),
         -3,
         {3, -2, 0}},
        {"sphere pole on z",
         sphere,
         3,
         "zvSphere",
         {"XCircle", "YCircle", "ZCircle"},
         -1,
         nullptr,
         {},
         -3,
         {0, 0, 3}},
        {"sphere circle in z = 0",
         sphere,
         9,
         "zvSphere",
         {"XCircle", "YCircle", "ZCircle"},
         2,
         nullptr,
         {},
         -1,
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OwnDetail details;
        const SoDetail* own = details.of(c.geometry, 0, c.feature);
        SoSeparator* graph = c.geometry->getLocateHighlightSceneGraph(own);
        ASSERT_NE(graph, nullptr);
        const std::string p = c.prefix;
        // The unit shape is stretched by the radius in x and z and by half the height in y; the
        // sphere uses its radius on all three axes.
        const SbVec3f scale = c.geometry == sphere ? SbVec3f(3, 3, 3) : SbVec3f(3, 2, 3);
        EXPECT_EQ(named<SoScale>(graph, (p + "LocHighLinesScale").c_str())->scaleFactor.getValue(),
                  scale);
        for (size_t i = 0; i < c.circles.size(); ++i) {
            // Joined from three pieces, for example zvConeLocHighMidCircleRgbSwitch. The temporary
            // string lasts until the end of the statement, long enough for the search.
            auto* sw = named<SoSwitch>(graph, (p + "LocHigh" + c.circles[i] + "RgbSwitch").c_str());
            ASSERT_NE(sw, nullptr) << c.circles[i];
            // Child 0 is the yellow colour and child 1 the white one, the same order as the line
            // materials. With yellowCircle at -1 every circle must be white.
            EXPECT_EQ(sw->whichChild.getValue(), static_cast<int>(i) == c.yellowCircle ? 0 : 1)
                << c.circles[i];
        }
        if (c.lineSet != nullptr) {
            EXPECT_EQ(materialsOf(named<SoIndexedLineSet>(graph, c.lineSet)), c.materials);
        }
        EXPECT_EQ(named<SoSwitch>(graph, (p + "LocHighPointSwitch").c_str())->whichChild.getValue(),
                  c.whichChild);
        if (c.whichChild == -3)
            expectNear(
                named<SoCoordinate3>(graph, (p + "LocHighPointCoordinate").c_str())->point[0],
                c.point);
    }
}

// ---- the face set's outline ----------------------------------------------------------

class ZvFaceSetHighlightTest : public ZvSnapHighlightTest {
protected:
    // Builds one square face and a matching face detail by hand, so the tests choose the snapped
    // feature directly instead of picking. The base SetUp has to run first, because `root` is used
    // here.
    void SetUp() override {
        ZvSnapHighlightTest::SetUp();
        faceSet = new ZvIndexedFaceSet;
        coordinate = new ZvCoordinate;
        coordinate->point.setValues(0, 4, square);
        faceSet->coord.setValue(coordinate);
        // -1 closes the face; the side from point 3 back to point 0 is implied and must still
        // appear in the outline.
        setInts(faceSet->coordIndex, {0, 1, 2, 3, -1});
        root->addChild(faceSet);
        // The detail lists the corners by coordinate index, as a pick would. It is not updated
        // when the coordinates change later, which the second test depends on.
        face.setNumPoints(4);
        for (int k = 0; k < 4; ++k) {
            SoPointDetail p;
            p.setCoordinateIndex(k);
            face.setPoint(k, &p);
        }
    }
    static SoPointDetail corner(int index) {
        SoPointDetail p;
        p.setCoordinateIndex(index);
        return p;
    }
    // Flattens the outline's indices, with -1 after each line. Each side is a line of its own
    // rather than part of one loop, so that it can have its own colour.
    std::vector<int> lineIndices(SoSeparator* graph) {
        auto* lines = named<SoIndexedLineSet>(graph, "zvIFSLocHighPolyLineSet");
        std::vector<int> v;
        for (int i = 0; i < lines->coordIndex.getNum(); ++i) v.push_back(lines->coordIndex[i]);
        return v;
    }
    int whichChild(SoSeparator* graph) {
        return named<SoSwitch>(graph, "zvIFSLocHighPointSwitch")->whichChild.getValue();
    }
    SbVec3f marker(SoSeparator* graph) {
        return named<SoCoordinate3>(graph, "zvIFSLocHighPointCoordinate")->point[0];
    }

    // The unit square in z = 0, counter-clockwise. Side k runs from point k to point k + 1, the
    // last one back to 0, so side k is also entry k of the materials.
    const SbVec3f square[4] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
    ZvIndexedFaceSet* faceSet = nullptr;
    ZvCoordinate* coordinate = nullptr;
    // Shared by the cases of a test; each sets a new feature on it before asking for the graph.
    ZvFaceDetail face;
};

TEST_F(ZvFaceSetHighlightTest, OutlineWithTheSnappedEdgeAndMarker) {
    const SoPointDetail c1 = corner(1), c2 = corner(2), c3 = corner(3);
    struct Case {
        const char* name;
        int feature;
        // The ends of the snapped edge, or the vertex alone. Reversing them must make no
        // difference: 2 and 1 still colour the side from 1 to 2, and the midpoint of (1, 1, 0) and
        // (1, 0, 0) is (1, 0.5, 0).
        const SoPointDetail* first;
        const SoPointDetail* second;
        std::vector<int> materials;
        int whichChild;
        SbVec3f point;
    } cases[] = {
        {"edge", ZvFaceDetail::EDGE, &c1, &c2, {1, 0, 1, 1}, -1, {}},
        {"edge midpoint, ends reversed",
         ZvFaceDetail::EDGE_MIDPOINT,
         &c2,
         &c1,
         {1, 0, 1, 1},
         -3,
         {1, 0.5f, 0}},
        {"vertex", ZvFaceDetail::VERTEX, &c3, nullptr, {1, 1, 1, 1}, -3, {0, 1, 0}},
        {"face", ZvFaceDetail::FACE, nullptr, nullptr, {1, 1, 1, 1}, -1, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        face.setSnapFeature(c.feature, c.first, c.second);
        SoSeparator* graph = faceSet->getLocateHighlightSceneGraph(&face);
        ASSERT_NE(graph, nullptr);
        // Four separate lines, with the closing one from 3 to 0. All sides are outlined for every
        // feature; only the colours and the marker vary.
        EXPECT_EQ(lineIndices(graph), (std::vector<int>{0, 1, -1, 1, 2, -1, 2, 3, -1, 3, 0, -1}));
        EXPECT_EQ(materialsOf(named<SoIndexedLineSet>(graph, "zvIFSLocHighPolyLineSet")),
                  c.materials);
        auto* poly = named<SoCoordinate3>(graph, "zvIFSLocHighPolyCoordinate");
        ASSERT_EQ(poly->point.getNum(), 4);
        EXPECT_EQ(poly->point[2], SbVec3f(1, 1, 0));
        EXPECT_EQ(whichChild(graph), c.whichChild);
        if (c.whichChild == -3) expectNear(marker(graph), c.point);
    }
    EXPECT_EQ(faceSet->getLocateHighlightSceneGraph(nullptr), nullptr);
    ZvBoxDetail other;
    EXPECT_EQ(faceSet->getLocateHighlightSceneGraph(&other), nullptr);
}

// A detail may outlive the coordinates it was picked from, so every index in it has to be checked
// against the present number of points before use.
TEST_F(ZvFaceSetHighlightTest, PointsTheCoordinatesNoLongerHoldAreNotDrawn) {
    const SoPointDetail c3 = corner(3), c2 = corner(2);
    face.setSnapFeature(ZvFaceDetail::VERTEX, &c3);
    SoSeparator* graph = faceSet->getLocateHighlightSceneGraph(&face);
    ASSERT_EQ(whichChild(graph), -3);

    // Point 3 is gone since the pick: its edges and its marker are left out.
    coordinate->point.setNum(3);
    graph = faceSet->getLocateHighlightSceneGraph(&face);
    // Of the four sides, 2-3 and 3-0 touch the missing point. The materials shrink along with the
    // lines, or the colours would shift onto the wrong sides.
    EXPECT_EQ(lineIndices(graph), (std::vector<int>{0, 1, -1, 1, 2, -1}));
    EXPECT_EQ(materialsOf(named<SoIndexedLineSet>(graph, "zvIFSLocHighPolyLineSet")),
              (std::vector<int>{1, 1}));
    EXPECT_EQ(whichChild(graph), -1);

    // One missing end is enough to drop the marker: point 2 still exists, but there is no midpoint
    // without point 3.
    face.setSnapFeature(ZvFaceDetail::EDGE_MIDPOINT, &c2, &c3);
    graph = faceSet->getLocateHighlightSceneGraph(&face);
    EXPECT_EQ(whichChild(graph), -1);

    // No points at all, or no coordinate node: no lines.
    coordinate->point.setNum(0);
    EXPECT_TRUE(lineIndices(faceSet->getLocateHighlightSceneGraph(&face)).empty());
    // Clearing the field also drops its reference to the node, so `coordinate` must not be used
    // after this line.
    faceSet->coord.setValue(nullptr);
    EXPECT_TRUE(lineIndices(faceSet->getLocateHighlightSceneGraph(&face)).empty());
}

}  // namespace
