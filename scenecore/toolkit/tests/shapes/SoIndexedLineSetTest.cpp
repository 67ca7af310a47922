// The indexed line set: polylines and their segments, the points draw
// style, unlit drawing without normals, and picked segments.

#include "VertexShapeFixtures.h"

#include <scenecore/SoDrawStyleElement.h>
#include <scenecore/SoIndexedLineSet.h>
#include <scenecore/SoLineDetail.h>

namespace {

// Draws, generates and picks polylines given by an index list in which -1 ends a line. State nodes
// for coordinates, bindings and draw style go into the scene ahead of the line set, so that they
// are in force when it is traversed. Rendered blocks are checked by the coordinate and colour
// numbers of their vertices, generated segments by their texture coordinates, and picks by their
// line detail.
class SoIndexedLineSetTest : public ShapeTest {};

SoIndexedLineSet* lines(std::vector<int32_t> coordIndex) {
    auto* ils = new SoIndexedLineSet;
    ils->coordIndex.setValues(0, int(coordIndex.size()), coordIndex.data());
    return ils;
}

TEST_F(SoIndexedLineSetTest, PolylinesAndSegmentsAreNumberedAcrossTheSet) {
    struct Case {
        const char* name;
        std::vector<int32_t> coordIndex;
        int binding;
        int drawStyle;
        std::vector<std::string> modes;
        std::vector<int> coords;  // of all blocks
        std::vector<int> colors;  // in force at each vertex
    } cases[] = {
        {"per polyline, an empty one between",
         {0, 1, -1, -1, 2, 3},
         SoMaterialBindingElement::PER_FACE,
         SoDrawStyleElement::FILLED,
         twice("GL_LINE_STRIP"),
         {0, 1, 2, 3},
         {0, 0, 2, 2}},
        {"per segment",
         {0, 1, 2, -1, 3, 4},
         SoMaterialBindingElement::PER_PART,
         SoDrawStyleElement::FILLED,
         twice("GL_LINES"),
         {0, 1, 1, 2, 3, 4},
         {0, 0, 1, 1, 2, 2}},
        // Inner vertices of segments are sent twice, as points too.
        {"per segment as points",
         {0, 1, 2, -1},
         SoMaterialBindingElement::PER_PART,
         SoDrawStyleElement::POINTS,
         {"GL_POINTS"},
         {0, 1, 1, 2},
         {0, 0, 1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Scene scene;
        VertexData data;
        data.coords = VertexData::line(5);
        data.numbered(5);
        data.materialBinding = c.binding;
        scene.add(stateOf(data));
        // A copy for the lambda to capture by value, as it runs later, during traversal.
        int style = c.drawStyle;
        scene.add(new StateNode(
            [style](SoState* s) { SoDrawStyleElement::set(s, SoDrawStyleElement::Style(style)); }));
        scene.add(lines(c.coordIndex));
        Drawing d = readDrawing(scene.render());
        EXPECT_EQ(d.modes(), c.modes);
        // Blocks are joined into one list, so the expected vectors hold the vertices of both
        // polylines in drawing order.
        std::vector<int> coords, colors;
        for (const DrawnBlock& b : d.blocks)
            for (const DrawnVertex& v : b.vertices) {
                coords.push_back(v.coord);
                colors.push_back(v.color);
            }
        EXPECT_EQ(coords, c.coords);
        EXPECT_EQ(colors, c.colors);
    }
}

TEST_F(SoIndexedLineSetTest, WithoutNormalsLinesAreDrawnUnlit) {
    Scene scene;
    VertexData data;
    data.coords = VertexData::line(3);
    scene.add(stateOf(data));
    scene.add(lines({0, 1, 2}));
    std::vector<std::string> recorded = scene.render();
    Drawing d = readDrawing(recorded);
    EXPECT_EQ(d.sizes(), std::vector<int>{3});
    // VertexData was not numbered here, so there are no normals to send, either ahead of a block
    // or inside one.
    EXPECT_EQ(d.normalsBefore + d.normalsInBlocks, 0);
    EXPECT_NE(std::find(recorded.begin(), recorded.end(), "glDisable(GL_LIGHTING)"),
              recorded.end());
}

TEST_F(SoIndexedLineSetTest, GeneratedSegmentsTakeTextureCoordinatesAsTheyAreDrawn) {
    Scene scene;
    VertexData data;
    data.coords = VertexData::line(5);
    data.numbered(5);
    scene.add(stateOf(data));
    scene.add(new StateNode([](SoState* s) {
        SoTextureCoordinateBindingElement::set(s, SoTextureCoordinateBindingElement::PER_VERTEX);
    }));
    scene.add(lines({0, 1, 2, -1, 3, 4}));
    PrimitiveCollector primitives = scene.primitives();
    // Segments 0-1 and 1-2 come from the first polyline and 3-4 from the second; none bridges the
    // -1.
    ASSERT_EQ(primitives.segments.size(), 3u);
    // The first vertex after the -1 is the fourth vertex, not position 4.
    EXPECT_FLOAT_EQ(primitives.segments[2].first.getTextureCoords()[0], 3.0f);
    EXPECT_FLOAT_EQ(primitives.segments[2].second.getTextureCoords()[0], 4.0f);
}

TEST_F(SoIndexedLineSetTest, APickGivesTheSegmentAndItsEnds) {
    Scene scene;
    // A view 4 units high over 100 pixels gives the 0.04 below. Pixel 75 is 25 to the right of the
    // centre, x = 1, and pixel 62 is 12 above it, y = 0.48.
    scene.add(TestCamera::orthographic(SbVec3f(0, 0, 5), 4.0f));
    VertexData data;
    data.coords = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}};
    scene.add(stateOf(data));
    scene.add(lines({0, 1, 2, -1}));
    // (1, 0.5) on the second segment; a pixel is 0.04 wide.
    const SoPickedPoint* pp = scene.pickPixel(75, 62);
    ASSERT_NE(pp, nullptr);
    const auto* detail = static_cast<const SoLineDetail*>(pp->getDetail());
    EXPECT_EQ(detail->getLineIndex(), 0);
    EXPECT_EQ(detail->getPartIndex(), 1);
    // The ends sit by the parity of their vertex numbers.
    EXPECT_EQ(detail->getPoint0()->getCoordinateIndex(), 2);
    // The second segment joins vertices 1 and 2. Vertex 2 is even and lands in point 0, vertex 1
    // is odd and lands in point 1, so the ends appear in reverse of the drawing order.
    EXPECT_EQ(detail->getPoint1()->getCoordinateIndex(), 1);
}

}  // namespace
