// The triangle strip set: the rest of the coordinates as the last strip,
// normals placed from the start index, and triangles numbered by the
// vertex completing them.

#include "VertexShapeFixtures.h"

#include <scenecore/SoFaceDetail.h>
#include <scenecore/SoNormalCache.h>
#include <scenecore/SoTriangleStripSet.h>

namespace {

// Checks how a strip set divides coordinates into strips and numbers the triangles it generates.
// Each test puts coordinates into the state first and the strip set after them, since the shape
// reads what earlier nodes left there, then looks at GL calls, primitives or triangle callbacks.
class SoTriangleStripSetTest : public ShapeTest {};

SoTriangleStripSet* strips(std::vector<int32_t> numVertices, int start) {
    auto* s = new SoTriangleStripSet;
    s->numVertices.setValues(0, int(numVertices.size()), numVertices.data());
    s->startIndex = start;
    return s;
}

TEST_F(SoTriangleStripSetTest, TheLastStripTakesTheRestInDrawingAndPrimitives) {
    Scene scene;
    VertexData data;
    data.coords = VertexData::line(10);
    scene.add(stateOf(data));
    // From start index 2 the first strip takes coordinates 2 to 5, and -1 takes what is left of
    // the ten, 6 to 9. Two strips of four vertices give 2 + 2 triangles.
    SoTriangleStripSet* s = scene.add(strips({4, -1}, 2));
    Drawing d = readDrawing(scene.render());
    EXPECT_EQ(d.sizes(), (std::vector<int>{4, 4}));
    EXPECT_EQ(d.coords(1).front(), 6);
    EXPECT_EQ(scene.primitives().triangles.size(), 4u);
    // The count is resolved while traversing and must not be written back to the field.
    EXPECT_EQ(s->numVertices[1], -1);
    // Made normals sit from the start index on.
    ASSERT_NE(s->getNormalCache(), nullptr);
    // Two unused places before the start index plus eight strip vertices.
    EXPECT_EQ(s->getNormalCache()->getNum(), 10);
}

TEST_F(SoTriangleStripSetTest, GeneratedTrianglesAreNumberedByTheVertexCompletingThem) {
    Scene scene;
    VertexData data;
    data.coords = VertexData::line(5);
    data.colors.assign(3, 0xFFFFFFFFu);
    data.materialBinding = SoMaterialBindingElement::PER_FACE;
    scene.add(stateOf(data));
    scene.add(strips({5}, 0));
    struct Seen {
        std::vector<int> faces, parts, materials;
    } seen;
    SoCallbackAction action;
    // A lambda without captures converts to the callback's function pointer, so the results travel
    // through the user pointer.
    action.addTriangleCallback(
        SoShape::getClassTypeId(),
        [](void* user, SoCallbackAction*, const SoPrimitiveVertex* v, const SoPrimitiveVertex*,
           const SoPrimitiveVertex*) {
            auto* s = static_cast<Seen*>(user);
            const auto* face = static_cast<const SoFaceDetail*>(v->getDetail());
            s->faces.push_back(face->getFaceIndex());
            s->parts.push_back(face->getPartIndex());
            s->materials.push_back(v->getMaterialIndex());
        },
        &seen);
    action.apply(scene.root);
    // Triangles 0-1-2, 1-2-3 and 2-3-4 are completed by vertices 2, 3 and 4, while per-face
    // materials count from 0.
    EXPECT_EQ(seen.faces, (std::vector<int>{2, 3, 4}));
    EXPECT_EQ(seen.parts, (std::vector<int>{0, 0, 0}));
    EXPECT_EQ(seen.materials, (std::vector<int>{0, 1, 2}));
}

}  // namespace
