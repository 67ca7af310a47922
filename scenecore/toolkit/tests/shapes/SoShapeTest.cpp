// The shape base: the primitive protocol (strips, fans, lists, polygons
// through the tessellator), face details, picking of triangles and
// segments, bounding-box stand-ins and screen sizes.

#include "ShapeTestSupport.h"

#include <scenecore/SoComplexityElement.h>
#include <scenecore/SoComplexityTypeElement.h>
#include <scenecore/SoCone.h>
#include <scenecore/SoCube.h>
#include <scenecore/SoCylinder.h>
#include <scenecore/SoDrawStyleElement.h>
#include <scenecore/SoFaceDetail.h>
#include <scenecore/SoPickStyleElement.h>
#include <scenecore/SoShapeHintsElement.h>
#include <scenecore/SoSphere.h>

#include <cmath>

namespace {

// Exercises what shapes inherit from their base, with test shapes that emit chosen primitives and
// with the built-in solids. Tests hang state nodes and a shape under a shared root, apply an
// action, and look at the triangles, picks or GL calls that result. State nodes come first among
// the children, since they affect only what is traversed after them. Where a root is used for
// several cases, its children are replaced between them.
class SoShapeTest : public ShapeTest {
protected:
    void SetUp() override {
        root = new SoSeparator;
        root->ref();
        // The test shapes' boxes are plain members that change without a
        // notification: a box cached for pick culling would not follow them.
        root->pickCulling.setValue(SoSeparator::OFF);
    }
    // Drops the reference taken in SetUp, which deletes the root along with the children that
    // nobody else holds.
    void TearDown() override { root->unref(); }

    // The callback triangles as corner lists of x coordinates.
    std::vector<std::vector<float>> triangleXs() {
        // The x coordinate alone identifies a vertex in the test data, so a triangle can be
        // compared as three numbers, with its corner order kept.
        PrimitiveCollector collector;
        collector.collect(root);
        std::vector<std::vector<float>> result;
        for (const auto& t : collector.triangles)
            result.push_back({t.v[0].getPoint()[0], t.v[1].getPoint()[0], t.v[2].getPoint()[0]});
        return result;
    }
    static StateNode* faceType(SoShapeHintsElement::FaceType face) {
        return new StateNode([face](SoState* s) {
            // The AS_IS values leave the ordering and the shape type as they are in the state, so
            // only the face type changes.
            SoShapeHintsElement::set(s, SoShapeHintsElement::ORDERING_AS_IS,
                                     SoShapeHintsElement::SHAPE_TYPE_AS_IS, face);
        });
    }

    // Held by the one reference SetUp takes. Without it, the reference an action takes and
    // releases while applied would delete the root.
    SoSeparator* root = nullptr;
};

// Points a, b, c ... told apart by x = 0, 1, 2 ...
std::vector<SbVec3f> lettered(int n) {
    std::vector<SbVec3f> points;
    // The y values alternate between 0 and 1 so that three points in a row never lie on one line.
    for (int i = 0; i < n; ++i) points.emplace_back(float(i), float(i % 2), 0.0f);
    return points;
}

TEST_F(SoShapeTest, StripsFansAndListsKeepTheirVertexOrder) {
    using T = std::vector<std::vector<float>>;
    // Five strip vertices make three triangles. The second is {2, 1, 3} and not {1, 2, 3}, which
    // keeps it facing the same way as its neighbours. A list uses vertices in threes, so the
    // seventh is dropped, and a kind outside the enumeration makes nothing.
    struct Case {
        const char* name;
        SoShape::TriangleShape type;
        int vertices;
        T expected;
    } cases[] = {
        {"strip a..e", SoShape::TRIANGLE_STRIP, 5, T{{0, 1, 2}, {2, 1, 3}, {2, 3, 4}}},
        {"fan a..d", SoShape::TRIANGLE_FAN, 4, T{{0, 1, 2}, {0, 2, 3}}},
        {"list of seven", SoShape::TRIANGLES, 7, T{{0, 1, 2}, {3, 4, 5}}},
        {"unknown kind", static_cast<SoShape::TriangleShape>(9), 4, T{}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        root->removeAllChildren();
        root->addChild(TestShape::primitive(c.type, lettered(c.vertices)));
        EXPECT_EQ(triangleXs(), c.expected);
    }
}

TEST_F(SoShapeTest, PolygonsAreFansWhenConvexAndTessellatedOtherwise) {
    // A concave quad: the dent at (1, 1) makes the fan from corner 0 wrong.
    std::vector<SbVec3f> dart = {SbVec3f(0, 0, 0), SbVec3f(2, 0, 0), SbVec3f(1, 1, 0),
                                 SbVec3f(2, 2, 0)};
    root->addChild(faceType(SoShapeHintsElement::CONVEX));
    root->addChild(TestShape::primitive(SoShape::POLYGON, dart));
    // These are x values, not vertex numbers: the fan's triangles are corners 0, 1, 2 and 0, 2, 3
    // of the dart.
    EXPECT_EQ(triangleXs(), (std::vector<std::vector<float>>{{0, 2, 1}, {0, 1, 2}}));

    root->replaceChild(0, faceType(SoShapeHintsElement::UNKNOWN_FACE_TYPE));
    PrimitiveCollector collector;
    collector.collect(root);
    ASSERT_EQ(collector.triangles.size(), 2u);
    // The pieces cover the polygon (area 1) and each uses the dent corner.
    float area = 0;
    for (const auto& t : collector.triangles) {
        SbVec3f e1 = t.v[1].getPoint() - t.v[0].getPoint();
        SbVec3f e2 = t.v[2].getPoint() - t.v[0].getPoint();
        // In the plane z = 0 half the z of the cross product is the triangle's area. The absolute
        // value keeps pieces that turn opposite ways from cancelling out.
        area += std::fabs(e1.cross(e2)[2]) / 2;
        bool usesDent = false;
        for (const auto& v : t.v) usesDent |= v.getPoint() == SbVec3f(1, 1, 0);
        EXPECT_TRUE(usesDent);
    }
    EXPECT_FLOAT_EQ(area, 1.0f);

    // Two vertices make nothing.
    root->replaceChild(1, TestShape::primitive(SoShape::POLYGON, lettered(2)));
    EXPECT_TRUE(triangleXs().empty());
}

TEST_F(SoShapeTest, FaceDetailDescribesEachTriangleOfALargePolygon) {
    // Nine vertices on a circle: the collection grows past its first 8.
    std::vector<SbVec3f> circle;
    for (int i = 0; i < 9; ++i)
        circle.emplace_back(std::cos(i * 0.698f), std::sin(i * 0.698f), 0.0f);
    SoFaceDetail face;
    root->addChild(faceType(SoShapeHintsElement::UNKNOWN_FACE_TYPE));
    root->addChild(TestShape::primitive(SoShape::POLYGON, circle, &face));
    // The callback is a plain function without captures, so the detail to compare with and the
    // counters reach it through the user data pointer.
    struct Seen {
        const SoFaceDetail* face;
        int triangles = 0;
        int mismatches = 0;
    } seen{&face};
    SoCallbackAction action;
    action.addTriangleCallback(
        SoShape::getClassTypeId(),
        [](void* data, SoCallbackAction*, const SoPrimitiveVertex* a, const SoPrimitiveVertex* b,
           const SoPrimitiveVertex* c) {
            auto* s = static_cast<Seen*>(data);
            ++s->triangles;
            const SoPrimitiveVertex* corners[3] = {a, b, c};
            for (int k = 0; k < 3; ++k) {
                // The emitted vertex carries its index as material index.
                const SoPointDetail* point = s->face->getPoint(k);
                // Compared inside the callback because the one detail object is filled anew for
                // each triangle. A corner matches when its vertex points at that object and corner
                // k of the detail names the coordinate of vertex k.
                if (corners[k]->getDetail() != s->face || point == nullptr ||
                    point->getCoordinateIndex() != corners[k]->getMaterialIndex())
                    ++s->mismatches;
            }
        },
        &seen);
    action.apply(root);
    // A polygon of n vertices splits into n - 2 triangles, here 9 - 2.
    EXPECT_EQ(seen.triangles, 7);
    EXPECT_EQ(seen.mismatches, 0);
    // What remains is the last triangle with its 3 corners, not the polygon with its 9.
    EXPECT_EQ(face.getNumPoints(), 3);
}

TEST_F(SoShapeTest, PrimitiveTriangleCountsFollowTheComplexity) {
    struct Case {
        const char* name;
        // Created without a reference. The root takes one when the case runs and deletes the shape
        // when its children are removed, so an entry can be used only once.
        SoNode* shape;
        float complexity;
        size_t triangles;
    } cases[] = {
        {"cube at 0", new SoCube, 0.0f, 12},       {"cube at 1", new SoCube, 1.0f, 3072},
        {"cone at 0.5", new SoCone, 0.5f, 48},     {"cylinder at 0", new SoCylinder, 0.0f, 12},
        {"sphere at 0", new SoSphere, 0.0f, 8},    {"sphere at 0.5", new SoSphere, 0.5f, 200},
        {"sphere at 1", new SoSphere, 1.0f, 7200}, {"cone at 1", new SoCone, 1.0f, 1024 + 960},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        root->removeAllChildren();
        float v = c.complexity;
        root->addChild(new StateNode([v](SoState* s) { SoComplexityElement::set(s, v); }));
        root->addChild(c.shape);
        PrimitiveCollector collector;
        collector.collect(root);
        EXPECT_EQ(collector.triangles.size(), c.triangles);
    }
}

TEST_F(SoShapeTest, PicksTakeTheMaterialOfTheNearestCorner) {
    // Near the triangle's first corner, then near its second.
    root->addChild(TestShape::primitive(SoShape::TRIANGLES,
                                        {SbVec3f(0, 0, 0), SbVec3f(4, 0, 0), SbVec3f(0, 4, 0)}));
    // One action serves all the picks of this test. A new ray or point is set before it is applied
    // again.
    SoRayPickAction pick(SbViewportRegion(100, 100));
    pick.setRay(SbVec3f(0.01f, 0.01f, 5), SbVec3f(0, 0, -1));
    pick.apply(root);
    ASSERT_NE(pick.getPickedPoint(), nullptr);
    // The shape numbers materials by vertex, so the index tells which corner was taken as the
    // nearest.
    EXPECT_EQ(pick.getPickedPoint()->getMaterialIndex(), 0);
    pick.setRay(SbVec3f(3.9f, 0.05f, 5), SbVec3f(0, 0, -1));
    pick.apply(root);
    ASSERT_NE(pick.getPickedPoint(), nullptr);
    EXPECT_EQ(pick.getPickedPoint()->getMaterialIndex(), 1);

    // A segment picked at its middle takes the second end's material.
    root->removeAllChildren();
    // Picking through a pixel needs a camera, unlike the explicit rays above. Centred on x = 1, it
    // puts pixel (50, 50) on the middle of the segment from 0 to 2.
    root->addChild(TestCamera::orthographic(SbVec3f(1, 0, 5), 2));
    root->addChild(new TestShape([](TestShape* self, SoAction* action) {
        // Materials 3 and 4 differ from the vertex positions 0 and 1, so the result can only come
        // from the vertices themselves.
        SoPrimitiveVertex a, b;
        a.setPoint(SbVec3f(0, 0, 0));
        a.setMaterialIndex(3);
        b.setPoint(SbVec3f(2, 0, 0));
        b.setMaterialIndex(4);
        self->invokeLineSegmentCallbacks(action, &a, &b);
    }));
    pick.setPoint(SbVec2s(50, 50));
    pick.apply(root);
    ASSERT_NE(pick.getPickedPoint(), nullptr);
    EXPECT_EQ(pick.getPickedPoint()->getMaterialIndex(), 4);
}

TEST_F(SoShapeTest, BoundingBoxPickStyleNeedsABox) {
    // The shape has no vertices, so a hit can come only from its box.
    auto* shape = TestShape::primitive(SoShape::TRIANGLES, {});
    root->addChild(new StateNode(
        [](SoState* s) { SoPickStyleElement::set(s, SoPickStyleElement::BOUNDING_BOX); }));
    root->addChild(shape);
    SoRayPickAction pick(SbViewportRegion(100, 100));
    pick.setRay(SbVec3f(0.5f, 0.5f, 5), SbVec3f(0, 0, -1));
    // Empty: nothing to hit (not a box with infinite corners).
    pick.apply(root);
    EXPECT_EQ(pick.getPickedPoint(), nullptr);
    // Flat: still hit, without a detail.
    shape->bbox.setBounds(0, 0, 0, 1, 1, 0);
    pick.apply(root);
    ASSERT_NE(pick.getPickedPoint(), nullptr);
    // The box has no depth and lies at z = 0, so the ray from z = 5 meets it there.
    EXPECT_NEAR(pick.getPickedPoint()->getPoint()[2], 0.0f, 1e-4f);
    EXPECT_EQ(pick.getPickedPoint()->getDetail(), nullptr);
}

TEST_F(SoShapeTest, DrawStylesAndBoxStandInsDecideWhatIsDrawn) {
    auto* shape = TestShape::primitive(SoShape::TRIANGLES,
                                       {SbVec3f(0, 0, 0), SbVec3f(1, 0, 0), SbVec3f(0, 1, 0)});
    // The shape goes into a new group for every case. This reference keeps it alive when a group
    // is deleted at the end of its turn.
    shape->ref();
    // The box matters only when it stands in for the shape: the filled case draws its triangle
    // although the box is empty. The invisible case has a usable box and still draws nothing. A
    // flat box is sent as six polygons, like one with depth.
    struct Case {
        const char* name;
        std::function<void(SoState*)> setUp;
        bool flatBox;
        std::vector<std::string> begins;
    } cases[] = {
        {"filled", [](SoState*) {}, false, {"glBegin(GL_TRIANGLES)"}},
        {"invisible",
         [](SoState* s) { SoDrawStyleElement::set(s, SoDrawStyleElement::INVISIBLE); },
         true,
         {}},
        // An empty box draws nothing, not a box with infinite corners.
        {"empty box",
         [](SoState* s) { SoComplexityTypeElement::set(s, SoComplexityTypeElement::BOUNDING_BOX); },
         false,
         {}},
        {"flat box",
         [](SoState* s) { SoComplexityTypeElement::set(s, SoComplexityTypeElement::BOUNDING_BOX); },
         true, std::vector<std::string>(6, "glBegin(GL_POLYGON)")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new group for each case starts without the state node of the case before.
        auto* group = new PushGroup;
        group->ref();
        group->addChild(new StateNode(c.setUp));
        group->addChild(shape);
        if (c.flatBox)
            shape->bbox.setBounds(0, 0, 0, 1, 1, 0);
        else
            shape->bbox.makeEmpty();
        // Set up before the action is applied, so that its recorder is there to receive the GL
        // calls.
        Recording rec;
        SoGLRenderAction action(SbViewportRegion(100, 100));
        action.apply(group);
        EXPECT_EQ(rec.recorder.linesStartingWith("glBegin("), c.begins);
        // Invisible shapes send nothing at all, not even their material.
        if (c.begins.empty()) {
            EXPECT_TRUE(rec.recorder.linesStartingWith("glColor").empty());
        }
        group->unref();
    }
    shape->unref();
}

TEST_F(SoShapeTest, ScreenSizeOfABoxInPixels) {
    // The window has 25 pixels to a unit. The first box is 8 by 2 units, so 200 by 50 pixels. The
    // second is two million units wide, 50 million pixels, which does not fit a short and is held
    // at 32767; its height is 0.
    struct Case {
        const char* name;
        SbBox3f box;
        SbVec2s size;
    } cases[] = {
        // A 200 x 100 window shows x from -4 to 4 and y from -2 to 2.
        {"full width", SbBox3f(-4, -1, 0, 4, 1, 0), SbVec2s(200, 50)},
        {"far outside", SbBox3f(-1e6f, 0, 0, 1e6f, 0, 0), SbVec2s(32767, 0)},
    };
    SbVec2s size;
    // The viewport region comes before the camera, which takes its aspect ratio from it: 200 by
    // 100 widens a view 4 units high to 8.
    root->addChild(new StateNode(
        [](SoState* s) { SoViewportRegionElement::set(s, SbViewportRegion(200, 100)); }));
    root->addChild(TestCamera::orthographic(SbVec3f(0, 0, 5), 4));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Captures by reference, which holds because the node runs only in the apply below and is
        // removed before the case ends.
        root->addChild(new StateNode([&](SoState* s) { SoShape::getScreenSize(s, c.box, size); }));
        SoCallbackAction action;
        action.apply(root);
        EXPECT_EQ(size, c.size);
        // Children 0 and 1 are the viewport and the camera, which stay. Left in place, the
        // measuring node would run again in the next case with a reference to a case that is over.
        root->removeChild(2);
    }
}

}  // namespace
