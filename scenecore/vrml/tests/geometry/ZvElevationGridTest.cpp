#include <scenecore/SoGLRenderAction.h>
#include <scenecore/SoGetBoundingBoxAction.h>
#include <scenecore/ZvColor.h>
#include <scenecore/ZvElevationGrid.h>
#include <scenecore/ZvFaceDetail.h>
#include <scenecore/ZvGLLazyMaterialElement.h>
#include <scenecore/ZvMaterial.h>
#include <scenecore/ZvNormal.h>
#include <scenecore/ZvTextureCoordinate.h>

#include "GeometryTestSupport.h"

#include <RenderTestSupport.h>

#include <string>
#include <vector>

class ZvElevationGridTest : public GeometrySceneTest {
protected:
    // A flat grid of x by z vertices at unit spacing.
    static ZvElevationGrid* grid(int x, int z) {
        auto* g = new ZvElevationGrid;
        g->xDimension.setValue(x);
        g->zDimension.setValue(z);
        if (x > 0 && z > 0) {
            g->height.setNum(x * z);
            for (int i = 0; i < x * z; ++i) g->height.set1Value(i, 0.0f);
        }
        return g;
    }
    static ZvColor* colors(int n) {
        auto* c = new ZvColor;
        for (int i = 0; i < n; ++i) c->color.set1Value(i, SbColor(1, 0, 0));
        return c;
    }
};

TEST_F(ZvElevationGridTest, ValidityNamesTheFirstFault) {
    struct Case {
        const char* name;
        std::function<ZvElevationGrid*()> make;
        const char* message;  // null: valid
    } cases[] = {
        {"3 by 2", [] { return grid(3, 2); }, nullptr},
        {"one vertex draws nothing but is valid", [] { return grid(1, 1); }, nullptr},
        {"negative x", [] { return grid(-1, 2); }, "negative number of vertices"},
        {"too few heights",
         [] {
             ZvElevationGrid* g = grid(3, 2);
             g->height.setNum(5);
             return g;
         },
         "wrong number of height values"},
        // 65537 * 65537 wraps to 131073 in 32 bits.
        {"dimensions whose product wraps",
         [] {
             ZvElevationGrid* g = grid(0, 0);
             g->xDimension.setValue(65537);
             g->zDimension.setValue(65537);
             g->height.setNum(131073);
             return g;
         },
         "wrong number of height values"},
        {"per square, 1 colour for 2 squares",
         [] {
             ZvElevationGrid* g = grid(3, 2);
             g->colorPerVertex.setValue(FALSE);
             g->color.setValue(colors(1));
             return g;
         },
         "fewer colors than grid squares"},
        {"per vertex, 5 colours for 6 vertices",
         [] {
             ZvElevationGrid* g = grid(3, 2);
             g->color.setValue(colors(5));
             return g;
         },
         "fewer colors than vertices"},
        {"per vertex, 5 normals",
         [] {
             ZvElevationGrid* g = grid(3, 2);
             auto* n = new ZvNormal;
             n->vector.setNum(5);
             g->normal.setValue(n);
             return g;
         },
         "fewer normals than vertices"},
        {"per square, 1 normal",
         [] {
             ZvElevationGrid* g = grid(3, 2);
             auto* n = new ZvNormal;
             n->vector.setNum(1);
             g->normal.setValue(n);
             g->normalPerVertex.setValue(FALSE);
             return g;
         },
         "fewer normals than grid squares"},
        {"5 texture coordinates",
         [] {
             ZvElevationGrid* g = grid(3, 2);
             auto* t = new ZvTextureCoordinate;
             t->point.setNum(5);
             g->texCoord.setValue(t);
             return g;
         },
         "fewer texture coordinates than vertices"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        expectValidity(c.make(), c.message);
    }
}

TEST_F(ZvElevationGridTest, InvalidGridDrawsCountsAndBoundsNothing) {
    ZvElevationGrid* g = grid(-1, 2);
    const std::vector<std::string> lines = drawRecorded(root, g);
    EXPECT_EQ(countLines(lines, "glBegin("), 0u);
    ZvCountAction count;
    count.apply(root);
    EXPECT_EQ(count.getNumTriangles(), 0);
    SbBox3f box;
    SbVec3f center(5, 5, 5);
    g->computeBBox(nullptr, box, center);
    EXPECT_TRUE(box.isEmpty());
    EXPECT_EQ(center, SbVec3f(0, 0, 0));
}

TEST_F(ZvElevationGridTest, CountAndBoxFollowTheGrid) {
    ZvElevationGrid* g = grid(3, 2);
    g->xSpacing.setValue(2.0f);
    g->zSpacing.setValue(-1.0f);
    g->height.set1Value(4, 3.0f);
    g->height.set1Value(1, -1.0f);
    root->addChild(g);
    ZvCountAction count;
    count.apply(root);
    EXPECT_EQ(count.getNumTriangles(), 4);
    SbBox3f box;
    SbVec3f center;
    g->computeBBox(nullptr, box, center);
    EXPECT_EQ(box.getMin(), SbVec3f(0, -1, -1));
    EXPECT_EQ(box.getMax(), SbVec3f(4, 3, 0));
    EXPECT_EQ(center, SbVec3f(2, 1, -0.5f));
}

TEST_F(ZvElevationGridTest, StripsByDefaultSquaresWhenAnythingIsPerSquare) {
    // 3 by 2 with per-vertex everything: one strip, six vertices.
    std::vector<std::string> lines = drawRecorded(root, grid(3, 2));
    EXPECT_EQ(countLines(lines, "glBegin(GL_TRIANGLE_STRIP)"), 1u);
    EXPECT_EQ(countLines(lines, "glVertex3fv("), 6u);
    EXPECT_EQ(countLines(lines, "glNormal3fv(0 1 0)"), 6u);
    EXPECT_EQ(countLines(lines, "glColor"), 0u);

    // Two colours per square: one triangle list, each square's colour once.
    root->removeAllChildren();
    ZvElevationGrid* squares = grid(3, 2);
    squares->colorPerVertex.setValue(FALSE);
    ZvColor* two = colors(2);
    two->color.set1Value(1, SbColor(0, 0, 1));
    squares->color.setValue(two);
    lines = drawRecorded(root, squares);
    EXPECT_EQ(countLines(lines, "glBegin(GL_TRIANGLES)"), 1u);
    EXPECT_EQ(countLines(lines, "glVertex3fv("), 12u);
    EXPECT_EQ(countLines(lines, "glColor3ubv("), 2u);
    EXPECT_EQ(countLines(lines, "glColor3ubv(ff 00 00)"), 1u);
    EXPECT_EQ(countLines(lines, "glColor3ubv(00 00 ff)"), 1u);
    EXPECT_EQ(countLines(lines, "glEnable(GL_COLOR_MATERIAL)"), 1u);
    EXPECT_EQ(countLines(lines, "glDisable(GL_COLOR_MATERIAL)"), 1u);

    // One normal per square from a Normal node.
    root->removeAllChildren();
    ZvElevationGrid* normals = grid(3, 2);
    auto* n = new ZvNormal;
    n->vector.set1Value(0, SbVec3f(1, 0, 0));
    n->vector.set1Value(1, SbVec3f(0, 0, 1));
    normals->normal.setValue(n);
    normals->normalPerVertex.setValue(FALSE);
    lines = drawRecorded(root, normals);
    EXPECT_EQ(countLines(lines, "glBegin(GL_TRIANGLES)"), 1u);
    EXPECT_EQ(countLines(lines, "glNormal3fv("), 2u);
    EXPECT_EQ(countLines(lines, "glNormal3fv(1 0 0)"), 1u);
}

TEST_F(ZvElevationGridTest, ClockwiseGridFacesDown) {
    ZvElevationGrid* g = grid(2, 2);
    g->ccw.setValue(FALSE);
    const std::vector<std::string> lines = drawRecorded(root, g);
    EXPECT_EQ(countLines(lines, "glFrontFace(GL_CW)"), 1u);
    EXPECT_EQ(countLines(lines, "glNormal3fv(-0 -1 -0)") + countLines(lines, "glNormal3fv(0 -1 0)"),
              4u);
}

TEST_F(ZvElevationGridTest, TransparentColoursCarryTheirAlpha) {
    ZvElevationGrid* g = grid(2, 2);
    g->color.setValue(colors(4));
    const std::vector<std::string> lines = drawRecorded(root, g, true, 0.5f);
    EXPECT_EQ(countLines(lines, "glColor3ubv("), 0u);
    ASSERT_EQ(countLines(lines, "glColor4ubv("), 4u);
    // Alpha (1 - 0.5) * 255, truncated.
    EXPECT_EQ(countLines(lines, "glColor4ubv(ff 00 00 7f)"), 4u);
}

TEST_F(ZvElevationGridTest, PickInTheLastSquareGivesItsCornersAndTexture) {
    ZvElevationGrid* g = grid(3, 3);
    g->color.setValue(colors(9));
    root->addChild(g);
    SoRayPickAction pick(SbViewportRegion(100, 100));
    SoPickedPoint* pp = pickAlong(pick, root, SbVec3f(1.99f, 5, 1.98f), SbVec3f(0, -1, 0));
    ASSERT_NE(pp, nullptr);
    const SoDetail* d = pp->getDetail(g);
    ASSERT_NE(d, nullptr);
    ASSERT_TRUE(d->isOfType(ZvFaceDetail::getClassTypeId()));
    const auto* face = static_cast<const ZvFaceDetail*>(d);
    EXPECT_EQ(face->getFaceIndex(), 3);
    ASSERT_EQ(face->getNumPoints(), 4);
    const int want[4] = {4, 5, 8, 7};
    for (int k = 0; k < 4; ++k) EXPECT_EQ(face->getPoint(k)->getMaterialIndex(), want[k]);
    const SbVec4f t = pp->getObjectTextureCoords();
    EXPECT_NEAR(t[0], 1.0f, 0.02f);
    EXPECT_NEAR(t[1], 1.0f, 0.02f);
    // Colours per vertex: the corner nearest the hit.
    EXPECT_EQ(pp->getMaterialIndex(), 8);
    EXPECT_NEAR(pp->getObjectNormal()[1], 1.0f, 1e-5f);
}

TEST_F(ZvElevationGridTest, PrimitivesCarryTheSquareTheyFallIn) {
    ZvElevationGrid* g = grid(3, 3);
    root->addChild(g);
    std::vector<int> faces;
    SoCallbackAction action;
    action.addTriangleCallback(
        ZvGeometry::getClassTypeId(),
        [](void* data, SoCallbackAction*, const SoPrimitiveVertex*, const SoPrimitiveVertex*,
           const SoPrimitiveVertex* v3) {
            static_cast<std::vector<int>*>(data)->push_back(
                static_cast<const SoFaceDetail*>(v3->getDetail())->getFaceIndex());
        },
        &faces);
    action.apply(root);
    EXPECT_EQ(faces, (std::vector<int>{0, 0, 1, 1, 2, 2, 3, 3}));
}
