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
        int faceType;
        std::vector<int32_t> coordIndex;
        std::vector<std::string> modes;
        std::vector<int> sizes;
    } cases[] = {
        {"convex",
         SoShapeHintsElement::CONVEX,
         {0, 1, 2, -1, 3, 4, 5, 6, -1, 7, 8, 9, 10, 11, -1},
         {"GL_TRIANGLES", "GL_QUADS", "GL_POLYGON"},
         {3, 4, 5}},
        // A triangle after a quadrilateral is a polygon; no triangle batch.
        {"triangle after quad",
         SoShapeHintsElement::CONVEX,
         {0, 1, 2, 3, -1, 4, 5, 6, -1},
         {"GL_QUADS", "GL_POLYGON"},
         {4, 3}},
        // Triangles alone never take the shape base's path.
        {"triangles, unknown faces",
         SoShapeHintsElement::UNKNOWN_FACE_TYPE,
         {0, 1, 2, -1, 3, 4, 5},
         {"GL_TRIANGLES"},
         {6}},
        // The shape base draws each triangle it makes on its own.
        {"unknown faces",
         SoShapeHintsElement::UNKNOWN_FACE_TYPE,
         {0, 1, 2, -1, 3, 4, 5, 6, -1},
         {"GL_TRIANGLES", "GL_TRIANGLES", "GL_TRIANGLES"},
         {3, 3, 3}},
        // One or two values after the runs draw nothing.
        {"trailing value", SoShapeHintsElement::CONVEX, {0, 1, 2, -1, 3}, {"GL_TRIANGLES"}, {3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Scene scene;
        VertexData data;
        data.coords = VertexData::line(12);
        data.faceType = c.faceType;
        scene.add(stateOf(data));
        scene.add(faceSet(c.coordIndex));
        Drawing d = readDrawing(scene.render());
        EXPECT_EQ(d.modes(), c.modes);
        EXPECT_EQ(d.sizes(), c.sizes);
    }
}

TEST_F(SoIndexedFaceSetTest, PickingTheThirdFaceGivesItsCorners) {
    Scene scene;
    VertexData data;
    // Three triangles side by side in z = 0.
    data.coords = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {2, 0, 0}, {3, 0, 0},
                   {2, 1, 0}, {2, 1, 0}, {4, 0, 0}, {5, 0, 0}, {4, 1, 0}};
    scene.add(stateOf(data));
    scene.add(faceSet({0, 1, 2, -1, 3, 4, 5, 6, -1, 7, 8, 9, -1}));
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
