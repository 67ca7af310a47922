#include <scenecore/SoComplexity.h>
#include <scenecore/SoGLRenderAction.h>
#include <scenecore/SoPickStyle.h>
#include <scenecore/SoShapeHints.h>
#include <scenecore/SoTransform.h>
#include <scenecore/ZvMaterial.h>
#include <scenecore/ZvPickedPoint.h>

#include "GeometryTestSupport.h"

#include <RenderTestSupport.h>

#include <algorithm>
#include <cmath>
#include <set>

class ZvGeometryTest : public VrmlTest {
protected:
    static void SetUpTestSuite() {
        VrmlTest::SetUpTestSuite();
        // Node types must be registered before one is constructed, and the base suite has to set
        // up the library before that.
        TestGeometry::initClass();
    }
    void SetUp() override {
        root = new SoSeparator;
        // The reference keeps root alive through the actions, which ref and unref the node they
        // are applied to. TearDown drops it, and the children go with it.
        root->ref();
        geometry = new TestGeometry;
    }
    void TearDown() override { root->unref(); }

    // n points along x, so that a triangle's corners are easy to name.
    static std::vector<SbVec3f> row(int n) {
        // Point i has x = i, while y alternates between 0 and 1, so neighbouring points never fall
        // on one line. row(4) gives (0, 0), (1, 1), (2, 0), (3, 1).
        std::vector<SbVec3f> points;
        for (int i = 0; i < n; ++i)
            points.emplace_back(static_cast<float>(i), static_cast<float>(i % 2), 0.0f);
        return points;
    }

    SoSeparator* root = nullptr;
    TestGeometry* geometry = nullptr;
};

TEST_F(ZvGeometryTest, GroupsTurnIntoTrianglesInProtocolOrder) {
    using T = ZvGeometry;
    // In a strip every second triangle swaps its first two corners to keep the winding: the second
    // is {2, 1, 3}, not {1, 2, 3}. Corner order is compared too, so a flipped triangle fails. Two
    // vertices make no triangle at all.
    struct Case {
        const char* name;
        T::TriangleShape type;
        int vertices;
        std::vector<std::array<int, 3>> triangles;
    } cases[] = {
        {"strip", T::TRIANGLE_STRIP, 5, {{0, 1, 2}, {2, 1, 3}, {2, 3, 4}}},
        {"fan", T::TRIANGLE_FAN, 4, {{0, 1, 2}, {0, 2, 3}}},
        {"triangles", T::TRIANGLES, 6, {{0, 1, 2}, {3, 4, 5}}},
        {"convex polygon as a fan", T::POLYGON, 5, {{0, 1, 2}, {0, 2, 3}, {0, 3, 4}}},
        {"two-vertex strip", T::TRIANGLE_STRIP, 2, {}},
    };
    root->addChild(geometry);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        geometry->groups = {{c.type, row(c.vertices), {}}};
        std::vector<std::array<int, 3>> got;
        for (const CapturedTriangle& t : captureTriangles(root)) got.push_back(t.corners);
        EXPECT_EQ(got, c.triangles);
    }
}

TEST_F(ZvGeometryTest, ConcavePolygonIsTessellatedAndEveryTriangleCarriesTheFaceDetail) {
    // Nine corners (past the first arrays' room), with a zigzag top.
    const std::vector<SbVec3f> comb = {{0, 0, 0}, {8, 0, 0}, {8, 2, 0}, {7, 2, 0}, {6, 1, 0},
                                       {5, 2, 0}, {4, 1, 0}, {3, 2, 0}, {0, 2, 0}};
    // With an unknown face type the polygon may not be taken as convex. Without this node it would
    // be cut as a plain fan, as in the test above, and triangles would cover the notches.
    auto* hints = new SoShapeHints;
    hints->faceType.setValue(SoShapeHints::UNKNOWN_FACE_TYPE);
    root->addChild(hints);
    root->addChild(geometry);
    geometry->faceDetail.setFaceIndex(4);
    geometry->groups = {{ZvGeometry::POLYGON, comb, {}, true}};

    const std::vector<CapturedTriangle> triangles = captureTriangles(root);
    // A simple polygon of n corners splits into n - 2 triangles, here 9 - 2 = 7.
    ASSERT_EQ(triangles.size(), 7u);
    float area = 0.0f;
    std::set<int> used;
    for (const CapturedTriangle& t : triangles) {
        EXPECT_EQ(t.detail, &geometry->faceDetail);
        for (int k = 0; k < 3; ++k) {
            // The face detail names the corner that the vertex is.
            ASSERT_GE(t.corners[k], 0);
            EXPECT_EQ(comb[t.corners[k]], t.points[k]);
            used.insert(t.corners[k]);
        }
        // Half the z of the cross product is the area of a triangle in the z = 0 plane. The
        // absolute value leaves winding out, so overlaps add up rather than cancel. Each notch is
        // 2 wide and 1 deep, so it takes 1 from the rectangle's 16, leaving 14.
        area += std::abs((t.points[1] - t.points[0]).cross(t.points[2] - t.points[0])[2]) / 2;
    }
    EXPECT_EQ(used.size(), 9u);
    // The 8 x 2 rectangle less its two notches: nothing overlaps, nothing is missing.
    EXPECT_NEAR(area, 14.0f, 1e-4f);
}

TEST_F(ZvGeometryTest, PickedTriangleTakesTheMaterialOfTheNearestCorner) {
    root->addChild(geometry);
    geometry->groups = {{ZvGeometry::TRIANGLES, {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {7, 8, 9}}};
    // The corner with the largest weight gives its index whole; indices are not blended. In a tie
    // the earlier corner wins, so weights 0.4, 0.4, 0.2 give 7. The third corner has to be
    // compared with both others, which the 0.25, 0.25, 0.5 case covers.
    struct Case {
        const char* name;
        SbVec3f weights;
        int material;
    } cases[] = {
        {"first corner heaviest", {0.6f, 0.3f, 0.1f}, 7},
        {"second corner heaviest", {0.2f, 0.6f, 0.2f}, 8},
        {"third corner heaviest", {0.1f, 0.3f, 0.6f}, 9},
        {"third beats two equal others", {0.25f, 0.25f, 0.5f}, 9},
        {"tie between first and second", {0.4f, 0.4f, 0.2f}, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Point = wa A + wb B + wc C with A at the origin.
        const SbVec3f at(c.weights[1], c.weights[2], 5.0f);
        // The picked point belongs to the action, so the action has to outlive the checks on it.
        SoRayPickAction pick(SbViewportRegion(100, 100));
        SoPickedPoint* pp = pickAlong(pick, root, at, SbVec3f(0, 0, -1));
        ASSERT_NE(pp, nullptr);
        EXPECT_EQ(pp->getMaterialIndex(), c.material);
    }
}

TEST_F(ZvGeometryTest, BoundingBoxComplexityDrawsTheBoxUntexturedWithNormalsOnlyWhenLit) {
    auto* complexity = new SoComplexity;
    complexity->type.setValue(SoComplexity::BOUNDING_BOX);
    root->addChild(complexity);  // keeps both alive between scenes
    root->addChild(geometry);
    geometry->groups = {{ZvGeometry::TRIANGLES, {{0, 0, 0}, {2, 0, 0}, {0, 4, 6}}, {}}};
    for (bool lit : {true, false}) {
        SCOPED_TRACE(lit ? "lit" : "without material");
        // Each pass builds its own scene, so the material is present in one and absent in the
        // other. Complexity and geometry are shared with root and survive the unref at the end of
        // the pass.
        SoSeparator* scene = new SoSeparator;
        scene->ref();
        scene->addChild(complexity);
        if (lit) scene->addChild(new ZvMaterial);
        scene->addChild(geometry);
        Recording gl;
        SoGLRenderAction render(SbViewportRegion(64, 64));
        render.apply(scene);
        EXPECT_EQ(gl.count("glBegin(GL_QUADS)"), 1u);
        EXPECT_EQ(gl.count("glBegin(GL_TRIANGLES)"), 0u);
        // Six faces send four vertices each without sharing, 24 in all. Each of the eight corners
        // belongs to three faces, so it appears three times.
        EXPECT_EQ(gl.count("glVertex3fv("), 24u);
        // The box's corners: the unit cube scaled by half its size about its centre.
        EXPECT_EQ(gl.count("glVertex3fv(0 0 6)"), 3u);
        EXPECT_EQ(gl.count("glVertex3fv(2 4 0)"), 3u);
        // One normal serves a whole face, so there are six when lit and none without a material.
        EXPECT_EQ(gl.count("glNormal3fv("), lit ? 6u : 0u);
        EXPECT_EQ(gl.count("glTexCoord"), 0u);
        scene->unref();
    }
}

// The groups are left empty, so there are no bounds to draw. Not even a box collapsed to a point
// may be sent.
TEST_F(ZvGeometryTest, EmptyGeometryDrawsNoBoundingBox) {
    auto* complexity = new SoComplexity;
    complexity->type.setValue(SoComplexity::BOUNDING_BOX);
    root->addChild(complexity);
    root->addChild(geometry);
    Recording gl;
    SoGLRenderAction render(SbViewportRegion(64, 64));
    render.apply(root);
    EXPECT_EQ(gl.count("glBegin("), 0u);
}

TEST_F(ZvGeometryTest, PerPrimitiveDrawingSendsOnlyColoursThatExist) {
    root->addChild(geometry);
    // Material indices 1, 0 and 5, with two colours: the third corner gets none.
    geometry->groups = {{ZvGeometry::TRIANGLES, {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {1, 0, 5}}};
    // Index 1 picks the second colour and index 0 the first, so green is sent before red. Index 5
    // lies past the two entries, and no colour call may be made for it.
    geometry->colors = {0xff0000ffu, 0xff00ff00u};
    Recording gl;
    SoGLRenderAction render(SbViewportRegion(64, 64));
    render.apply(root);
    const std::vector<std::string> colours = gl.recorder.linesStartingWith("glColor4ubv(");
    // Packed red in the lowest byte: the bytes go to GL as they lie in memory.
    EXPECT_EQ(colours,
              (std::vector<std::string>{"glColor4ubv(00 ff 00 ff)", "glColor4ubv(ff 00 00 ff)"}));
    // The corner without a colour still sends its vertex and normal.
    EXPECT_EQ(gl.count("glVertex3fv("), 3u);
    EXPECT_EQ(gl.count("glNormal3fv("), 3u);
}

TEST_F(ZvGeometryTest, PickStyleDecidesBetweenGeometryBoxAndNothing) {
    auto* style = new SoPickStyle;
    root->addChild(style);
    root->addChild(geometry);
    // With this set a hit on the triangle carries a detail. A hit on the bounding box has none,
    // which is how the cases tell the two apart.
    geometry->detailOnPick = true;
    // Flat: the box has no depth.
    geometry->groups = {{ZvGeometry::TRIANGLES, {{0, 0, 0}, {2, 0, 0}, {0, 2, 0}}, {}}};
    // The triangle covers x + y <= 2 within a 2 x 2 box. (0.5, 0.5) lies in both, while (1.5, 1.5)
    // adds up to 3 and lies in the box alone.
    struct Case {
        const char* name;
        SoPickStyle::Style style;
        SbVec3f at;
        bool hit, detail;
    } cases[] = {
        {"shape, inside the triangle", SoPickStyle::SHAPE, {0.5f, 0.5f, 5}, true, true},
        {"shape, outside the triangle", SoPickStyle::SHAPE, {1.5f, 1.5f, 5}, false, false},
        {"box, outside the triangle", SoPickStyle::BOUNDING_BOX, {1.5f, 1.5f, 5}, true, false},
        {"unpickable", SoPickStyle::UNPICKABLE, {0.5f, 0.5f, 5}, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        style->style.setValue(c.style);
        SoRayPickAction pick(SbViewportRegion(100, 100));
        SoPickedPoint* pp = pickAlong(pick, root, c.at, SbVec3f(0, 0, -1));
        ASSERT_EQ(pp != nullptr, c.hit);
        // An expected miss has passed already and leaves no point to look at.
        if (pp == nullptr) continue;
        // Both kinds of hit lie in z = 0, so the ray has to find the box even though it is flat.
        EXPECT_NEAR(pp->getPoint()[2], 0.0f, 1e-4f);
        EXPECT_EQ(pp->getDetail(geometry) != nullptr, c.detail);
    }
}

TEST_F(ZvGeometryTest, TangentPlaneFollowsTheObjectToWorldMatrix) {
    // The triangle lies in z = 0 with a slanted normal; turned a quarter
    // about x it lies in y = 0.
    auto* turn = new SoTransform;
    // The quarter turn takes (x, y, z) to (x, -z, y). The object point (0.3, 0.1, 0) lands on
    // (0.3, 0, 0.1), so the ray below runs along y to reach it. The normal (0.6, 0, 0.8) becomes
    // (0.6, -0.8, 0).
    turn->rotation.setValue(SbRotation(SbVec3f(1, 0, 0), static_cast<float>(M_PI / 2)));
    root->addChild(turn);
    root->addChild(geometry);
    geometry->groups = {{ZvGeometry::TRIANGLES, {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {}}};
    geometry->normal.setValue(0.6f, 0, 0.8f);
    SoRayPickAction pick(SbViewportRegion(100, 100));
    SoPickedPoint* pp = pickAlong(pick, root, SbVec3f(0.3f, -5, 0.1f), SbVec3f(0, 1, 0));
    ASSERT_NE(pp, nullptr);
    SbViewVolume volume;
    volume.ortho(-1, 1, -1, 1, 1, 10);
    const ZvPickedPoint picked(pp, SbViewportRegion(100, 100), volume);

    int snap = FALSE, pointOnly = FALSE, turnOnEdge = FALSE;
    SbVec3f point, normal, xAxis, zAxis;
    EXPECT_FALSE(geometry->getTangentPlane(picked, snap, pointOnly, turnOnEdge, point, normal,
                                           xAxis, zAxis));
    // In object space the in-plane axis is +y (the normal leans to x), which
    // the quarter turn takes to +z.
    const SbVec3f want[] = {{0.3f, 0, 0.1f}, {0.6f, -0.8f, 0}, {0, 0, 1}, {-0.8f, -0.6f, 0}};
    // The expected zAxis is the normal crossed with xAxis: (0.6, -0.8, 0) x (0, 0, 1) = (-0.8,
    // -0.6, 0). Swapping the factors would flip its sign.
    const SbVec3f got[] = {point, normal, xAxis, zAxis};
    for (int i = 0; i < 4; ++i)
        for (int k = 0; k < 3; ++k) EXPECT_NEAR(got[i][k], want[i][k], 1e-5f) << i << "," << k;

    // Only the point: the frame is left as it was.
    pointOnly = TRUE;
    // A value that the computation could not produce, so any write to the normal would show.
    normal.setValue(7, 7, 7);
    geometry->getTangentPlane(picked, snap, pointOnly, turnOnEdge, point, normal, xAxis, zAxis);
    EXPECT_EQ(normal, SbVec3f(7, 7, 7));
}

// Defines the type data that the class declaration only announces. It belongs in exactly one
// source file of the test program, or the linker finds it twice.
SO_NODE_SOURCE(TestGeometry, ZvGeometry);
