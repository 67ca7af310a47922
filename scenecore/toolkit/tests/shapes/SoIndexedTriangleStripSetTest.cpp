// The indexed triangle strip set: normals made per strip vertex, triangles
// turned to keep the strip's facing, and picks of single triangles.

#include "VertexShapeFixtures.h"

#include <scenecore/SoFaceDetail.h>
#include <scenecore/SoIndexedTriangleStripSet.h>
#include <scenecore/SoNormalCache.h>

#include <cmath>

namespace {

class SoIndexedTriangleStripSetTest : public ShapeTest {};

SoIndexedTriangleStripSet* strips(std::vector<int32_t> coordIndex) {
    auto* s = new SoIndexedTriangleStripSet;
    s->coordIndex.setValues(0, int(coordIndex.size()), coordIndex.data());
    return s;
}

TEST_F(SoIndexedTriangleStripSetTest, MadeNormalsGoToTheVerticesCompletingEachTriangle) {
    Scene scene;
    VertexData data;
    // The second triangle leans out of the plane of the first.
    data.coords = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 1}, {5, 5, 5}, {6, 6, 6}};
    scene.add(stateOf(data));
    // A strip too short for a triangle first: its vertices keep stand-ins.
    SoIndexedTriangleStripSet* s = scene.add(strips({4, 5, -1, 0, 1, 2, 3}));
    scene.render();
    SoNormalCache* normals = s->getNormalCache();
    ASSERT_NE(normals, nullptr);
    ASSERT_GE(normals->getNum(), 6);
    const SbVec3f* n = normals->getNormals();
    const SbVec3f second = SbVec3f(-1, -1, 1) / std::sqrt(3.0f);
    const SbVec3f expected[6] = {{0, 0, 1}, {0, 0, 1}, {0, 0, 1}, {0, 0, 1}, {0, 0, 1}, second};
    for (int i = 0; i < 6; ++i) EXPECT_TRUE(NearVec(n[i], expected[i])) << i;
}

TEST_F(SoIndexedTriangleStripSetTest, TrianglesOfAStripKeepItsFacing) {
    Scene scene;
    VertexData data;
    data.coords = VertexData::line(4);
    data.numbered(4);
    data.materialBinding = SoMaterialBindingElement::PER_FACE;
    data.normalBinding = SoNormalBindingElement::PER_VERTEX_INDEXED;
    scene.add(stateOf(data));
    scene.add(strips({0, 1, 2, 3}));
    Drawing d = readDrawing(scene.render());
    EXPECT_EQ(d.modes(), std::vector<std::string>{"GL_TRIANGLES"});
    EXPECT_EQ(d.coords(0), (std::vector<int>{0, 1, 2, 3, 2, 1}));
    // Flat colours with an overall normal: the first triangle's before its third vertex.
    Scene flat;
    data.normalBinding = SoNormalBindingElement::OVERALL;
    flat.add(stateOf(data));
    flat.add(strips({0, 1, 2, 3}));
    d = readDrawing(flat.render());
    ASSERT_EQ(d.sizes(), std::vector<int>{4});
    std::vector<std::string> sent;
    for (const DrawnVertex& v : d.blocks[0].vertices) sent.push_back(v.sentBefore);
    EXPECT_EQ(sent, (std::vector<std::string>{"", "", "c", "c"}));
}

TEST_F(SoIndexedTriangleStripSetTest, APickGivesTheTriangleByItsCorners) {
    Scene scene;
    VertexData data;
    data.coords = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}};
    scene.add(stateOf(data));
    scene.add(strips({0, 1, 2, 3}));
    const SoPickedPoint* pp = scene.pick(0.8f, 0.8f);
    ASSERT_NE(pp, nullptr);
    const auto* detail = static_cast<const SoFaceDetail*>(pp->getDetail());
    EXPECT_EQ(detail->getFaceIndex(), 1);
    EXPECT_EQ(detail->getPartIndex(), 0);
    ASSERT_EQ(detail->getNumPoints(), 3);
    // The corners sit by vertex number modulo 3.
    EXPECT_EQ(detail->getPoint(0)->getCoordinateIndex(), 3);
    EXPECT_EQ(detail->getPoint(1)->getCoordinateIndex(), 1);
    EXPECT_EQ(detail->getPoint(2)->getCoordinateIndex(), 2);
}

}  // namespace
