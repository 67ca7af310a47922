// The indexed face set: the split into a triangle batch, a quadrilateral
// batch and polygons, the shape base's path for faces that may be concave,
// picks of whole faces, generated normals, and the box.

#include "VertexShapeFixtures.h"

#include <scenecore/SoFaceDetail.h>
#include <scenecore/SoIndexedFaceSet.h>
#include <scenecore/SoNormalCache.h>

namespace {

class SoIndexedFaceSetTest : public ShapeTest {};

SoIndexedFaceSet* faceSet(std::vector<int32_t> coordIndex) {
    auto* ifs = new SoIndexedFaceSet;
    ifs->coordIndex.setValues(0, int(coordIndex.size()), coordIndex.data());
    return ifs;
}

TEST_F(SoIndexedFaceSetTest, ConvexFacesGoInOneTriangleBatchOneQuadBatchAndPolygons) {
    struct Case {
        const char* name;
        const char* faceType;
        std::vector<int32_t> coordIndex;
        std::vector<std::string> modes;
        std::vector<int> sizes;
    } cases[] = {
        {"convex",
         "CONVEX",
         {0, 1, 2, -1, 3, 4, 5, 6, -1, 7, 8, 9, 10, 11, -1},
         {"GL_TRIANGLES", "GL_QUADS", "GL_POLYGON"},
         {3, 4, 5}},
        // A triangle after a quadrilateral is a polygon; no triangle batch.
        {"triangle after quad",
         "CONVEX",
         {0, 1, 2, 3, -1, 4, 5, 6, -1},
         {"GL_QUADS", "GL_POLYGON"},
         {4, 3}},
        // Triangles alone never take the shape base's path.
        {"triangles, unknown faces",
         "UNKNOWN_FACE_TYPE",
         {0, 1, 2, -1, 3, 4, 5},
         {"GL_TRIANGLES"},
         {6}},
        // The shape base draws each triangle it makes on its own.
        {"unknown faces",
         "UNKNOWN_FACE_TYPE",
         {0, 1, 2, -1, 3, 4, 5, 6, -1},
         {"GL_TRIANGLES", "GL_TRIANGLES", "GL_TRIANGLES"},
         {3, 3, 3}},
        // One or two values after the runs draw nothing.
        {"trailing value", "CONVEX", {0, 1, 2, -1, 3}, {"GL_TRIANGLES"}, {3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Scene scene;
        scene.read(coordinatesText(VertexData::line(12)) + "ShapeHints { faceType " + c.faceType +
                   " }\nIndexedFaceSet { coordIndex " + listText(c.coordIndex) + " }\n");
        Drawing d = readDrawing(scene.render());
        EXPECT_EQ(d.modes(), c.modes);
        EXPECT_EQ(d.sizes(), c.sizes);
    }
}

TEST_F(SoIndexedFaceSetTest, PickingTheThirdFaceGivesItsCorners) {
    Scene scene;
    // Three triangles side by side in z = 0.
    scene.read(coordinatesText({{0, 0, 0},
                                {1, 0, 0},
                                {0, 1, 0},
                                {2, 0, 0},
                                {3, 0, 0},
                                {2, 1, 0},
                                {2, 1, 0},
                                {4, 0, 0},
                                {5, 0, 0},
                                {4, 1, 0}}) +
               "IndexedFaceSet { coordIndex [0, 1, 2, -1, 3, 4, 5, 6, -1, 7, 8, 9, -1] }");
    const SoPickedPoint* pp = scene.pick(4.2f, 0.2f);
    ASSERT_NE(pp, nullptr);
    const auto* detail = dynamic_cast<const SoFaceDetail*>(pp->getDetail());
    ASSERT_NE(detail, nullptr);
    EXPECT_EQ(detail->getFaceIndex(), 2);
    ASSERT_EQ(detail->getNumPoints(), 3);
    EXPECT_EQ(detail->getPoint(0)->getCoordinateIndex(), 7);
    EXPECT_EQ(detail->getPoint(1)->getCoordinateIndex(), 8);
    EXPECT_EQ(detail->getPoint(2)->getCoordinateIndex(), 9);
}

TEST_F(SoIndexedFaceSetTest, AFaceTooSmallIsSkippedButKeepsItsNumber) {
    ErrorCapture errors;
    Scene scene;
    VertexData data;
    data.coords = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    scene.add(stateOf(data));
    // Face 0 has one corner; face 1 turns clockwise, so its normal is -z.
    auto* ifs = scene.add(faceSet({0, -1, 0, 2, 1, -1}));
    Drawing d = readDrawing(scene.render());
    EXPECT_EQ(d.modes(), std::vector<std::string>{"GL_POLYGON"});
    EXPECT_EQ(d.coords(0), (std::vector<int>{0, 0, 1}));
    // Generated normals number every corner; the skipped face's is a stand-in.
    SoNormalCache* normals = ifs->getNormalCache();
    ASSERT_NE(normals, nullptr);
    ASSERT_EQ(normals->getNum(), 4);
    EXPECT_TRUE(NearVec(normals->getNormals()[0], SbVec3f(0, 0, 1)));
    for (int i = 1; i < 4; ++i) EXPECT_TRUE(NearVec(normals->getNormals()[i], SbVec3f(0, 0, -1)));
    const SoPickedPoint* pp = scene.pick(0.2f, 0.2f);
    ASSERT_NE(pp, nullptr);
    EXPECT_EQ(static_cast<const SoFaceDetail*>(pp->getDetail())->getFaceIndex(), 1);
    EXPECT_TRUE(errors.messages.empty());
}

TEST_F(SoIndexedFaceSetTest, PrimitivesNumberVerticesAsTheyAreDrawn) {
    Scene scene;
    VertexData data;
    data.coords = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    data.numbered(4);
    data.materialBinding = SoMaterialBindingElement::PER_VERTEX;
    scene.add(stateOf(data));
    // A -1 first in materialIndex reads coordIndex, whatever follows it.
    SoIndexedFaceSet* ifs = scene.add(faceSet({0, -1, 0, 1, 2, -1}));
    const int32_t materialIndex[] = {-1, 7};
    ifs->materialIndex.setValues(0, 2, materialIndex);
    // The corner of the skipped face keeps its number: colours 1 to 3.
    Drawing d = readDrawing(scene.render());
    ASSERT_EQ(d.sizes(), std::vector<int>{3});
    std::vector<int> drawn, generated;
    for (const DrawnVertex& v : d.blocks[0].vertices) drawn.push_back(v.color);
    PrimitiveCollector primitives = scene.primitives();
    ASSERT_EQ(primitives.triangles.size(), 1u);
    for (const SoPrimitiveVertex& v : primitives.triangles[0].v)
        generated.push_back(v.getMaterialIndex());
    EXPECT_EQ(drawn, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(generated, drawn);

    data.materialBinding = SoMaterialBindingElement::PER_VERTEX_INDEXED;
    scene.root->replaceChild(0, stateOf(data));
    generated.clear();
    primitives = scene.primitives();
    for (const SoPrimitiveVertex& v : primitives.triangles.at(0).v)
        generated.push_back(v.getMaterialIndex());
    EXPECT_EQ(generated, (std::vector<int>{0, 1, 2}));
}

TEST_F(SoIndexedFaceSetTest, TheBoxCountsEveryUseOfACoordinate) {
    Scene scene;
    VertexData data;
    data.coords = {{0, 0, 0}, {3, 0, 0}, {9, 9, 9}};
    scene.add(stateOf(data));
    scene.add(faceSet({0, 1, 1, -1}));
    SoGetBoundingBoxAction action(SbViewportRegion(100, 100));
    action.apply(scene.root);
    EXPECT_TRUE(NearVec(action.getBoundingBox().getMax(), SbVec3f(3, 0, 0)));
    EXPECT_TRUE(NearVec(action.getCenter(), SbVec3f(2, 0, 0)));
}

}  // namespace
