// The line set: the rest of the coordinates as the last polyline, and the
// materials its segments carry.

#include "VertexShapeFixtures.h"

#include <scenecore/SoLineSet.h>

namespace {

// Builds line sets from vertex counts and a start index, then checks the rendered coordinates and
// the generated segments. A polyline of n vertices gives n - 1 segments, and no segment joins one
// polyline to the next.
class SoLineSetTest : public ShapeTest {};

SoLineSet* lines(std::vector<int32_t> numVertices, int start = 0) {
    auto* ls = new SoLineSet;
    ls->numVertices.setValues(0, int(numVertices.size()), numVertices.data());
    ls->startIndex = start;
    return ls;
}

TEST_F(SoLineSetTest, TheLastPolylineTakesTheRest) {
    Scene scene;
    VertexData data;
    data.coords = VertexData::line(6);
    scene.add(stateOf(data));
    // With 6 coordinates and start 1 the -1 covers vertices 1 to 5, hence 4 segments below. The
    // field must still read -1 afterwards.
    SoLineSet* ls = scene.add(lines({-1}, 1));
    Drawing d = readDrawing(scene.render());
    EXPECT_EQ(d.coords(0), (std::vector<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(ls->numVertices[0], -1);
    EXPECT_EQ(scene.primitives().segments.size(), 4u);
}

TEST_F(SoLineSetTest, SegmentsCarryTheMaterialsOfTheirBinding) {
    // Counts {3, 3} give segments 0-1, 1-2, 3-4 and 4-5. Per vertex, the shared vertices 1 and 4
    // appear twice; per segment, numbering goes on into the second polyline as 2 and 3.
    struct Case {
        const char* name;
        int binding;
        std::vector<int> materials;  // of both ends of each segment
    } cases[] = {
        {"per vertex", SoMaterialBindingElement::PER_VERTEX, {0, 1, 1, 2, 3, 4, 4, 5}},
        {"per segment", SoMaterialBindingElement::PER_PART, {0, 0, 1, 1, 2, 2, 3, 3}},
        {"per polyline", SoMaterialBindingElement::PER_FACE, {0, 0, 0, 0, 1, 1, 1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Scene scene;
        VertexData data;
        data.coords = VertexData::line(6);
        data.numbered(6);
        data.materialBinding = c.binding;
        scene.add(stateOf(data));
        scene.add(lines({3, 3}));
        std::vector<int> materials;
        for (const auto& [a, b] : scene.primitives().segments) {
            materials.push_back(a.getMaterialIndex());
            materials.push_back(b.getMaterialIndex());
        }
        EXPECT_EQ(materials, c.materials);
    }
}

}  // namespace
