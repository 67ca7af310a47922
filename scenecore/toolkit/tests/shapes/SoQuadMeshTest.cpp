// The quad mesh: rows drawn as strips or quadrilaterals, a start index,
// four-corner picks, and normals made from neighbours across a seam.

#include "VertexShapeFixtures.h"

#include <scenecore/SoFaceDetail.h>
#include <scenecore/SoNormalCache.h>
#include <scenecore/SoQuadMesh.h>

#include <cmath>

namespace {

// Lays coordinates out as a grid of rows and checks how it is drawn, picked and given normals.
// Vertex (r, c) is coordinate start + r * columns + c, and the expected lists follow from that
// formula. Rows of quadrilaterals lie between two vertex rows, so R rows of C vertices give (R -
// 1) * (C - 1) faces. Generated normals are read from the mesh's cache only after a traversal has
// filled it.
class SoQuadMeshTest : public ShapeTest {};

// The number of rows is the number of vertices in a column, so the two arguments go to the fields
// crosswise.
SoQuadMesh* mesh(int rows, int columns, int start = 0) {
    auto* m = new SoQuadMesh;
    m->verticesPerColumn = rows;
    m->verticesPerRow = columns;
    m->startIndex = start;
    return m;
}

TEST_F(SoQuadMeshTest, RowsAreStripsOrQuadrilateralsWithTheirValues) {
    // A mesh of 3 by 4 vertices has two rows of three quadrilaterals. A strip takes 2 * 4 = 8
    // vertices for a row and alternates between its two vertex rows: from start 5 it runs 5, 9, 6,
    // 10. With a value per quadrilateral, neighbours cannot share vertices, so a row takes 3 * 4 =
    // 12.
    struct Case {
        const char* name;
        int binding;
        int start;
        std::vector<std::string> modes;
        std::vector<int> sizes;
        std::vector<int> colors;  // in force at each vertex of the first block, then the second
        std::vector<int> firstCoords;
    } cases[] = {
        {"overall",
         SoMaterialBindingElement::OVERALL,
         0,
         twice("GL_TRIANGLE_STRIP"),
         {8, 8},
         {},
         {0, 4}},
        {"per row",
         SoMaterialBindingElement::PER_PART,
         0,
         twice("GL_TRIANGLE_STRIP"),
         {8, 8},
         {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 1, 1},
         {0, 4}},
        {"per quadrilateral",
         SoMaterialBindingElement::PER_FACE,
         0,
         twice("GL_QUADS"),
         {12, 12},
         {0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5},
         {0, 4}},
        // Per-vertex values are numbered like the coordinates, from the start.
        {"per vertex from 5",
         SoMaterialBindingElement::PER_VERTEX,
         5,
         twice("GL_TRIANGLE_STRIP"),
         {8, 8},
         {5, 9, 6, 10, 7, 11, 8, 12, 9, 13, 10, 14, 11, 15, 12, 16},
         {5, 9}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Scene scene;
        VertexData data;
        // Exactly enough for the case that starts at 5: 5 + 3 * 4 = 17.
        data.coords = VertexData::line(17);
        data.numbered(17);
        data.materialBinding = c.binding;
        scene.add(stateOf(data));
        scene.add(mesh(3, 4, c.start));
        Drawing d = readDrawing(scene.render());
        EXPECT_EQ(d.modes(), c.modes);
        EXPECT_EQ(d.sizes(), c.sizes);
        std::vector<int> colors, firstCoords;
        for (const DrawnBlock& b : d.blocks) {
            firstCoords.push_back(b.vertices.front().coord);
            // The overall case leaves its colour list empty, as only its first coordinates are
            // compared.
            if (c.binding == SoMaterialBindingElement::OVERALL) continue;
            for (const DrawnVertex& v : b.vertices) colors.push_back(v.color);
        }
        EXPECT_EQ(colors, c.colors);
        EXPECT_EQ(firstCoords, c.firstCoords);
    }
}

TEST_F(SoQuadMeshTest, APickGivesTheFourCornersFromTheStart) {
    Scene scene;
    VertexData data;
    // Rows of four at y = 0, 1, 2 after five unused points.
    for (int i = 0; i < 5; ++i) data.coords.emplace_back(9, 9, 9);
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 4; ++c) data.coords.emplace_back(float(c), float(r), 0.0f);
    scene.add(stateOf(data));
    scene.add(mesh(3, 4, 5));
    const SoPickedPoint* pp = scene.pick(0.3f, 0.6f);
    ASSERT_NE(pp, nullptr);
    const auto* detail = static_cast<const SoFaceDetail*>(pp->getDetail());
    EXPECT_EQ(detail->getFaceIndex(), 0);
    EXPECT_EQ(detail->getPartIndex(), 0);
    ASSERT_EQ(detail->getNumPoints(), 4);
    std::vector<int> corners;
    for (int i = 0; i < 4; ++i) corners.push_back(detail->getPoint(i)->getCoordinateIndex());
    // The corners go up column 0 and come back down column 1. The detail holds the whole
    // quadrilateral and not just the triangle that was hit.
    EXPECT_EQ(corners, (std::vector<int>{5, 9, 10, 6}));
    // The quadrilateral of the second row, third column.
    pp = scene.pick(2.5f, 1.5f);
    ASSERT_NE(pp, nullptr);
    detail = static_cast<const SoFaceDetail*>(pp->getDetail());
    // Faces are numbered through the mesh, 1 * 3 + 2 = 5, while the part is the row.
    EXPECT_EQ(detail->getFaceIndex(), 5);
    EXPECT_EQ(detail->getPartIndex(), 1);
    EXPECT_EQ(detail->getPoint(0)->getCoordinateIndex(), 5 + 4 + 2);
}

// Three rows of a square tube around y whose last column may close it.
std::vector<SbVec3f> tube(bool closed) {
    // The fifth point repeats the first, so in a closed tube column 4 lies exactly on column 0.
    const SbVec3f ring[5] = {{1, 0, 0}, {0, 0, 1}, {-1, 0, 0}, {0, 0, -1}, {1, 0, 0}};
    std::vector<SbVec3f> points;
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 5; ++c) {
            SbVec3f p = ring[c] + SbVec3f(0, float(r), 0);
            // Moving the last column by half a unit keeps it off the first, and the mesh then has
            // two borders.
            if (c == 4 && !closed) p += SbVec3f(0, 0, -0.5f);
            points.push_back(p);
        }
    return points;
}

TEST_F(SoQuadMeshTest, NormalsLookAcrossTheSeamOfAClosedMesh) {
    const float h = 1.0f / std::sqrt(2.0f);
    // Closed, the neighbours of the seam are (0, 0, 1) and (0, 0, -1), so the normal points along
    // x. Open, column 0 has only its edge (-1, 0, 1) to go by, which gives (h, 0, h), and column 4
    // only (1, 0, 0.5), which gives (1, 0, -2) over its length. Clockwise ordering turns the sign.
    struct Case {
        const char* name;
        bool closed;
        int ordering;
        SbVec3f seamStart;  // normal at row 1, column 0
        SbVec3f seamEnd;    // and column 4
    } cases[] = {
        {"closed", true, SoShapeHintsElement::COUNTERCLOCKWISE, {1, 0, 0}, {1, 0, 0}},
        {"open: one-sided at the borders",
         false,
         SoShapeHintsElement::COUNTERCLOCKWISE,
         {h, 0, h},
         SbVec3f(1, 0, -2) / std::sqrt(5.0f)},
        {"clockwise", true, SoShapeHintsElement::CLOCKWISE, {-1, 0, 0}, {-1, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Scene scene;
        VertexData data;
        data.coords = tube(c.closed);
        data.vertexOrdering = c.ordering;
        scene.add(stateOf(data));
        SoQuadMesh* m = scene.add(mesh(3, 5));
        scene.render();
        SoNormalCache* normals = m->getNormalCache();
        ASSERT_NE(normals, nullptr);
        ASSERT_EQ(normals->getNum(), 15);
        // With five columns, row 1 takes entries 5 to 9, so these are its first and last normals.
        EXPECT_TRUE(NearVec(normals->getNormals()[5], c.seamStart));
        EXPECT_TRUE(NearVec(normals->getNormals()[9], c.seamEnd));
    }
}

TEST_F(SoQuadMeshTest, ASingleRowReadsOnlyItsOwnCoordinates) {
    // The rows of a mesh of one row are not a seam; nothing outside the
    // four coordinates is read (the sanitizers watch), and nothing is drawn.
    for (auto [rows, columns] : {std::pair{1, 4}, std::pair{4, 1}}) {
        SCOPED_TRACE(rows);
        Scene scene;
        VertexData data;
        data.coords = VertexData::line(4);
        scene.add(stateOf(data));
        SoQuadMesh* m = scene.add(mesh(rows, columns));
        EXPECT_TRUE(scene.primitives().triangles.empty());
        ASSERT_NE(m->getNormalCache(), nullptr);
        // There is still one normal for each vertex, though a single row or column makes no
        // quadrilateral.
        EXPECT_EQ(m->getNormalCache()->getNum(), 4);
        EXPECT_TRUE(readDrawing(scene.render()).blocks.empty());
    }
}

}  // namespace
