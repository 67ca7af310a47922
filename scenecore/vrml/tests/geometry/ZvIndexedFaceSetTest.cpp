/*
 * Tests the indexed face set: validity messages, the sorting of faces into triangle, quad and
 * polygon runs, the GL calls made for each run, colours with transparency, default texture
 * coordinates and picking with excluded points. faceSet builds a node from a bare index list over
 * points on a circle, and each test adds what it needs. Drawing tests compare counts of recorded
 * GL lines, while the others count triangles or cast a ray through root.
 */
#include <scenecore/SoGLRenderAction.h>
#include <scenecore/ZvColor.h>
#include <scenecore/ZvCoordinate.h>
#include <scenecore/ZvFaceDetail.h>
#include <scenecore/ZvGLLazyMaterialElement.h>
#include <scenecore/ZvIndexedFaceSet.h>
#include <scenecore/ZvMaterial.h>
#include <scenecore/ZvNormal.h>

#include "GeometryTestSupport.h"

#include <RenderTestSupport.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

class ZvIndexedFaceSetTest : public GeometrySceneTest {
protected:
    // Seven points on a circle in z = 0 and the given faces.
    static ZvIndexedFaceSet* faceSet(const std::vector<int32_t>& indices, int numPoints = 7) {
        // The node is returned without a reference, so the caller has to hand it to a parent or a
        // helper that holds it.
        auto* ifs = new ZvIndexedFaceSet;
        auto* coords = new ZvCoordinate;
        for (int i = 0; i < numPoints; ++i) {
            // The step is a full turn divided by the number of points, so the last point does not
            // repeat the first.
            const float a = 6.2831853f * static_cast<float>(i) / static_cast<float>(numPoints);
            coords->point.set1Value(i, SbVec3f(std::cos(a), std::sin(a), 0.0f));
        }
        ifs->coord.setValue(coords);
        setInts(ifs->coordIndex, indices);
        return ifs;
    }
    // Every colour is the same red, so tests can look for one colour call and need only care about
    // how many there are.
    static ZvColor* colors(int n) {
        auto* c = new ZvColor;
        for (int i = 0; i < n; ++i) c->color.set1Value(i, SbColor(1, 0, 0));
        return c;
    }
    int triangleCount() {
        ZvCountAction count;
        count.apply(root);
        return count.getNumTriangles();
    }
};

TEST_F(ZvIndexedFaceSetTest, ValidityMessages) {
    // make builds the node inside the loop, so each case gets its own. Every faulty case breaks
    // one rule only, so the message cannot come from another check.
    struct Case {
        const char* name;
        std::function<ZvIndexedFaceSet*()> make;
        const char* message;  // null: valid
    } cases[] = {
        {"plain triangles",
         [] {
             // The last face may end without a -1.
             return faceSet({0, 1, 2, -1, 3, 4, 5});
         },
         nullptr},
        {"no coordinates",
         [] {
             ZvIndexedFaceSet* ifs = faceSet({0, 1, 2});
             ifs->coord.setValue(nullptr);
             return ifs;
         },
         "NULL coordinate node"},
        {"coordinate index 7 of 7",
         [] {
             // Seven points allow indices 0 to 6, so 7 is the first one out of range.
             return faceSet({0, 1, 7, -1});
         },
         "index out of range for coordinate values: 7"},
        {"coordinate index below -1",
         [] {
             // Only -1 ends a face; any other negative number is a bad index.
             return faceSet({0, 1, -2, -1});
         },
         "index out of range for coordinate values: -2"},
        {"colour index 12 of 12",
         [] {
             ZvIndexedFaceSet* ifs = faceSet({0, 1, 2, -1});
             ifs->color.setValue(colors(12));
             setInts(ifs->colorIndex, {0, 12, 1, -1});
             return ifs;
         },
         "index out of range for color values: 12"},
        {"fewer colours than faces",
         [] {
             // Without colour indices face i takes colour i, so two faces need two colours.
             ZvIndexedFaceSet* ifs = faceSet({0, 1, 2, -1, 2, 3, 4, -1});
             ifs->color.setValue(colors(1));
             ifs->colorPerVertex.setValue(FALSE);
             return ifs;
         },
         "fewer colors than faces"},
        {"per-face colour index list too short",
         [] {
             ZvIndexedFaceSet* ifs = faceSet({0, 1, 2, -1, 2, 3, 4, -1});
             ifs->color.setValue(colors(4));
             ifs->colorPerVertex.setValue(FALSE);
             // Per face, the list needs one entry for each face, and here the second face has
             // none.
             setInts(ifs->colorIndex, {1});
             return ifs;
         },
         "insufficient number of color values"},
        {"negative per-face colour index",
         [] {
             ZvIndexedFaceSet* ifs = faceSet({0, 1, 2, -1, 2, 3, 4, -1});
             ifs->color.setValue(colors(4));
             ifs->colorPerVertex.setValue(FALSE);
             // A per-face list has no end markers, so -1 is read as an index here and is out of
             // range.
             setInts(ifs->colorIndex, {1, -1});
             return ifs;
         },
         "index out of range for color values: -1"},
        {"normal markers elsewhere",
         [] {
             ZvIndexedFaceSet* ifs = faceSet({0, 1, 2, -1, 2, 3, 4, -1});
             auto* n = new ZvNormal;
             n->vector.setNum(3);
             ifs->normal.setValue(n);
             // The list is as long as the coordinate list and its indices fit the three normals.
             // Only the marker is misplaced: it stands at position 2, while the first face ends at
             // position 3.
             setInts(ifs->normalIndex, {0, 1, -1, 2, 0, 1, 2, -1});
             return ifs;
         },
         "end-of-face markers in wrong places in normal indices"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        expectValidity(c.make(), c.message);
    }
}

TEST_F(ZvIndexedFaceSetTest, FacesSplitIntoTriangleQuadAndPolygonRuns) {
    // Runs follow the order of the index list: leading triangles, then quads, then all the rest as
    // polygons. In the quad-first case the later triangle therefore counts as a polygon. The
    // counted column is the sum after splitting, so one of each gives 1 + 2 + 3 = 6. A lone
    // trailing index forms no face.
    struct Case {
        const char* name;
        std::vector<int32_t> indices;
        int triangles, quads, polygons, counted;
    } cases[] = {
        {"one of each", {0, 1, 2, -1, 3, 4, 5, 6, -1, 0, 2, 4, 6, 1}, 1, 1, 1, 6},
        {"quad first", {0, 1, 2, 3, -1, 4, 5, 6, -1}, 0, 1, 1, 3},
        // A run face holds no -1: these are two one-vertex faces.
        {"short faces", {0, -1, 2, -1}, 0, 0, 2, 0},
        {"leftover entries", {0, 1, 2, -1, 5}, 1, 0, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        root->removeAllChildren();
        ZvIndexedFaceSet* ifs = faceSet(c.indices);
        root->addChild(ifs);
        // The traversal comes first, so that the run sizes read below belong to the current
        // indices.
        EXPECT_EQ(triangleCount(), c.counted);
        EXPECT_EQ(ifs->getNumTriangles(), c.triangles);
        EXPECT_EQ(ifs->getNumQuads(), c.quads);
        EXPECT_EQ(ifs->getNumPolygons(), c.polygons);
    }
}

TEST_F(ZvIndexedFaceSetTest, EachRunDrawsInOneBlock) {
    const std::vector<std::string> lines =
        drawRecorded(root, faceSet({0, 1, 2, -1, 3, 4, 5, 6, -1, 0, 2, 4, 6, 1}));
    EXPECT_EQ(countLines(lines, "glBegin(GL_TRIANGLES)"), 1u);
    EXPECT_EQ(countLines(lines, "glBegin(GL_QUADS)"), 1u);
    EXPECT_EQ(countLines(lines, "glBegin(GL_POLYGON)"), 1u);
    // The three faces have 3, 4 and 5 corners, 12 in all.
    EXPECT_EQ(countLines(lines, "glVertex3fv("), 12u);
    // Generated normals, one per vertex.
    EXPECT_EQ(countLines(lines, "glNormal3fv("), 12u);
}

// Two one-vertex faces fall into the polygon run. Treating them as longer faces would read past
// their -1 and use it as a vertex index, so nothing at all may be sent.
TEST_F(ZvIndexedFaceSetTest, ShortFacesSendNoMarkerAsAVertex) {
    const std::vector<std::string> lines = drawRecorded(root, faceSet({0, -1, 2, -1}));
    EXPECT_EQ(countLines(lines, "glVertex3fv("), 0u);
    EXPECT_EQ(countLines(lines, "glBegin("), 0u);
}

TEST_F(ZvIndexedFaceSetTest, NonConvexQuadTessellatesButTrianglesDrawDirectly) {
    ZvIndexedFaceSet* quad = faceSet({0, 1, 2, 3, -1});
    // The quad can no longer go out as GL_QUADS and is split in two. Each resulting triangle has
    // its own glBegin.
    quad->convex.setValue(FALSE);
    std::vector<std::string> lines = drawRecorded(root, quad);
    EXPECT_EQ(countLines(lines, "glBegin(GL_QUADS)"), 0u);
    EXPECT_EQ(countLines(lines, "glBegin(GL_TRIANGLES)"), 2u);

    root->removeAllChildren();
    ZvIndexedFaceSet* triangles = faceSet({0, 1, 2, -1, 3, 4, 5});
    // A triangle cannot be concave, so the flag changes nothing: both still share one block of six
    // vertices.
    triangles->convex.setValue(FALSE);
    lines = drawRecorded(root, triangles);
    EXPECT_EQ(countLines(lines, "glBegin(GL_TRIANGLES)"), 1u);
    EXPECT_EQ(countLines(lines, "glVertex3fv("), 6u);
}

TEST_F(ZvIndexedFaceSetTest, ColoursCarryTheMaterialTransparency) {
    // Opaque colours go out with three components. At transparency 0.5 the alpha is 0.5 * 255 =
    // 127.5, cut to 127, or 7f.
    struct Case {
        const char* name;
        float transparency;
        const char* colourCall;
    } cases[] = {
        {"opaque", 0.0f, "glColor3ubv(ff 00 00)"},
        {"half transparent", 0.5f, "glColor4ubv(ff 00 00 7f)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        root->removeAllChildren();
        ZvIndexedFaceSet* ifs = faceSet({0, 1, 2, -1});
        ifs->color.setValue(colors(3));
        const std::vector<std::string> lines = drawRecorded(root, ifs, true, c.transparency);
        EXPECT_EQ(countLines(lines, c.colourCall), 3u);
        // The shorter prefix matches every form of colour call, so this rules out extra calls
        // beyond one per vertex.
        EXPECT_EQ(countLines(lines, "glColor"), 3u);
    }
}

TEST_F(ZvIndexedFaceSetTest, DefaultTextureCoordinatesSpanTheLongestSide) {
    // A 2 x 1 x 0.5 box: S along x, T along y, both scaled by 1/2.
    auto* ifs = new ZvIndexedFaceSet;
    auto* coords = new ZvCoordinate;
    const SbVec3f pts[] = {{0, 0, 0}, {2, 0, 0}, {2, 1, 0}, {0, 1, 0}, {0, 0, 0.5f}};
    for (int i = 0; i < 5; ++i) coords->point.set1Value(i, pts[i]);
    ifs->coord.setValue(coords);
    // The second face stands in the plane x = 0 and gives the box its depth. The ray below passes
    // at x = 1.99 and can only meet the first face.
    setInts(ifs->coordIndex, {0, 1, 2, 3, -1, 0, 3, 4, -1});
    root->addChild(ifs);
    SoRayPickAction pick(SbViewportRegion(100, 100));
    SoPickedPoint* pp = pickAlong(pick, root, SbVec3f(1.99f, 0.99f, 5), SbVec3f(0, 0, -1));
    ASSERT_NE(pp, nullptr);
    const SbVec4f t = pp->getObjectTextureCoords();
    // Both coordinates are divided by the longest side: 1.99 / 2 = 0.995 and 0.99 / 2 = 0.495. T
    // therefore ends at 0.5, which keeps the texture undistorted.
    EXPECT_NEAR(t[0], 0.995f, 1e-4f);
    EXPECT_NEAR(t[1], 0.495f, 1e-4f);
    const auto* face = static_cast<const ZvFaceDetail*>(pp->getDetail(ifs));
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(face->getFaceIndex(), 0);
    // The detail lists all four corners of the face, not just the triangle that was hit.
    ASSERT_EQ(face->getNumPoints(), 4);
    EXPECT_EQ(face->getPoint(2)->getCoordinateIndex(), 2);
}

TEST_F(ZvIndexedFaceSetTest, UnpickablePointsSkipFacesByTheAnyRule) {
    // Two triangles at different depths, the nearer one made of points 3, 4, 5.
    auto* ifs = new ZvIndexedFaceSet;
    auto* coords = new ZvCoordinate;
    const SbVec3f pts[] = {{-1, -1, 0}, {1, -1, 0}, {0, 1, 0}, {-1, -1, 1}, {1, -1, 1}, {0, 1, 1}};
    for (int i = 0; i < 6; ++i) coords->point.set1Value(i, pts[i]);
    ifs->coord.setValue(coords);
    setInts(ifs->coordIndex, {0, 1, 2, -1, 3, 4, 5, -1});
    root->addChild(ifs);
    SbIntList listed;
    // Two of the three points of the nearer face are listed; point 5 is left out on purpose, so
    // the two rules give different answers.
    listed.append(3);
    listed.append(4);
    // When every point must be listed, point 5 keeps face 1 pickable and the nearer face is hit.
    // When any listed point is enough, face 1 is skipped and the ray goes on to face 0 behind it.
    struct Case {
        const char* name;
        int anyPoint;
        int face;
    } cases[] = {{"every point must be listed", 0, 1}, {"any listed point", 1, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both passes use the same node, so the second call has to replace the rule set by the
        // first.
        ifs->setUnpickablePolyPoints(listed, c.anyPoint);
        SoRayPickAction pick(SbViewportRegion(100, 100));
        SoPickedPoint* pp = pickAlong(pick, root, SbVec3f(0, 0, 5), SbVec3f(0, 0, -1));
        ASSERT_NE(pp, nullptr);
        const auto* face = static_cast<const ZvFaceDetail*>(pp->getDetail(ifs));
        ASSERT_NE(face, nullptr);
        EXPECT_EQ(face->getFaceIndex(), c.face);
    }
}
