// The face set: counts of consecutive coordinates split into a triangle
// batch, a quadrilateral batch and polygons, a final -1 taking the rest
// without the field ever changing, and picks.

#include "VertexShapeFixtures.h"

#include <scenecore/SoFaceDetail.h>
#include <scenecore/SoFaceSet.h>
#include <scenecore/SoFieldSensor.h>

namespace {

// Renders or picks a scene that holds a state node made from VertexData followed by one face set,
// and compares the result with expected lists. The state node must come before the face set, since
// it supplies the coordinates and bindings the set draws with. Drawn vertices are read back as
// coordinate numbers, so the first vertex of a block tells where the block starts.
class SoFaceSetTest : public ShapeTest {};

SoFaceSet* faceSet(std::vector<int32_t> numVertices, int start = 0) {
    auto* fs = new SoFaceSet;
    fs->numVertices.setValues(0, int(numVertices.size()), numVertices.data());
    fs->startIndex = start;
    return fs;
}

TEST_F(SoFaceSetTest, CountsMakeATriangleBatchAQuadBatchAndPolygons) {
    // In the first case the two leading 3s make 6 triangle vertices and the two 4s make 8
    // quadrilateral vertices, so the polygon of 5 starts at coordinate 14. The last 3 comes after
    // the quadrilaterals and so is a polygon at 19. Colours count faces and not blocks: 0, 2, 4,
    // 5. In "rest from the start" the -1 stands for 7 - 2 = 5 vertices.
    struct Case {
        const char* name;
        std::vector<int32_t> numVertices;
        int numCoords;
        int start;
        std::vector<std::string> modes;
        std::vector<int> sizes;
        std::vector<int> firstCoords;  // of each block
        std::vector<int> firstColors;  // in force at each block's first vertex, per face
    } cases[] = {
        {"runs and polygons",
         {3, 3, 4, 4, 5, 3},
         22,
         0,
         {"GL_TRIANGLES", "GL_QUADS", "GL_POLYGON", "GL_POLYGON"},
         {6, 8, 5, 3},
         {0, 6, 14, 19},
         {0, 2, 4, 5}},
        // The rest count 3 makes a triangle.
        {"rest is a triangle", {3, -1}, 6, 0, {"GL_TRIANGLES"}, {6}, {0}, {0}},
        {"rest from the start", {-1}, 7, 2, {"GL_POLYGON"}, {5}, {2}, {0}},
        {"quad then triangle", {4, 3}, 7, 0, {"GL_QUADS", "GL_POLYGON"}, {4, 3}, {0, 4}, {0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Scene scene;
        VertexData data;
        data.coords = VertexData::line(c.numCoords);
        data.numbered(c.numCoords);
        data.materialBinding = SoMaterialBindingElement::PER_FACE;
        scene.add(stateOf(data));
        scene.add(faceSet(c.numVertices, c.start));
        Drawing d = readDrawing(scene.render());
        EXPECT_EQ(d.modes(), c.modes);
        EXPECT_EQ(d.sizes(), c.sizes);
        std::vector<int> firstCoords, firstColors;
        for (const DrawnBlock& b : d.blocks) {
            firstCoords.push_back(b.vertices.front().coord);
            firstColors.push_back(b.vertices.front().color);
        }
        EXPECT_EQ(firstCoords, c.firstCoords);
        EXPECT_EQ(firstColors, c.firstColors);
    }
}

TEST_F(SoFaceSetTest, TheRestIsCountedWithoutTouchingTheField) {
    Scene scene;
    VertexData data;
    data.coords = VertexData::line(7);
    scene.add(stateOf(data));
    SoFaceSet* fs = scene.add(faceSet({-1}, 2));
    int fired = 0;
    SoFieldSensor sensor([](void* count, SoSensor*) { ++*static_cast<int*>(count); }, &fired);
    // Priority 0 makes the sensor fire at once on a change. With a higher priority it would wait
    // in the delay queue, and a write to the field could go uncounted.
    sensor.setPriority(0);
    sensor.attach(&fs->numVertices);
    // The second pass shows that the first left the field and the count as they were.
    for (int i = 0; i < 2; ++i) {
        Drawing d = readDrawing(scene.render());
        EXPECT_EQ(d.modes(), std::vector<std::string>{"GL_POLYGON"});
        EXPECT_EQ(d.sizes(), std::vector<int>{5});
    }
    EXPECT_EQ(fs->numVertices.getNum(), 1);
    EXPECT_EQ(fs->numVertices[0], -1);
    EXPECT_EQ(fired, 0);
    // The rest follows the coordinates as they change.
    VertexData more;
    more.coords = VertexData::line(9);
    // Child 0 is the state node. With 9 coordinates and start 2, the rest grows from 5 to 7.
    scene.root->replaceChild(0, stateOf(more));
    EXPECT_EQ(readDrawing(scene.render()).sizes(), std::vector<int>{7});
    sensor.detach();
}

TEST_F(SoFaceSetTest, APickGivesTheFaceWithItsCorners) {
    Scene scene;
    VertexData data;
    // Start index 1 skips the far point, so the faces use coordinates 1 to 3 and 4 to 6. The pick
    // at (2.8, 0.2) falls inside the second.
    data.coords = {{9, 9, 9}, {0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {2, 0, 0}, {3, 0, 0}, {3, 1, 0}};
    data.numbered(7);
    data.materialBinding = SoMaterialBindingElement::PER_VERTEX;
    scene.add(stateOf(data));
    scene.add(faceSet({3, 3}, 1));
    const SoPickedPoint* pp = scene.pick(2.8f, 0.2f);
    ASSERT_NE(pp, nullptr);
    const auto* detail = static_cast<const SoFaceDetail*>(pp->getDetail());
    EXPECT_EQ(detail->getFaceIndex(), 1);
    ASSERT_EQ(detail->getNumPoints(), 3);
    for (int i = 0; i < 3; ++i) {
        // Face 1 begins at start 1 plus the 3 vertices of face 0, which is 4. Per-vertex materials
        // are numbered the same way.
        EXPECT_EQ(detail->getPoint(i)->getCoordinateIndex(), 4 + i);
        EXPECT_EQ(detail->getPoint(i)->getMaterialIndex(), 4 + i);
    }
}

}  // namespace
