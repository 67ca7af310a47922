// What a face set being edited tells the rest of the editor about where it
// is: the frame at a picked feature, the points its snap source offers and
// its matrix to the world under moving parents.

#include <scenecore/JwMotionGesture.h>
#include <scenecore/JwPEPObject.h>
#include <scenecore/JwScene.h>
#include <scenecore/JwSelection.h>
#include <scenecore/JwSnapSource.h>
#include <scenecore/JwTranslateInLineGesture.h>
#include <scenecore/SbLine.h>
#include <scenecore/SbViewVolume.h>
#include <scenecore/SbViewportRegion.h>
#include <scenecore/SoPath.h>
#include <scenecore/SoRayPickAction.h>
#include <scenecore/ZvBaseGroup.h>
#include <scenecore/ZvCoordinate.h>
#include <scenecore/ZvFaceDetail.h>
#include <scenecore/ZvPickedPoint.h>
#include <scenecore/ZvTransform.h>

#include "PEPObjectFixture.h"

#include <string>
#include <vector>

namespace {

// The helpers build a unit square and, for tests with moving parents, place it under a second
// transform. The carrier node, objectFor and runInCommand come from the fixture.
class JwPEPObjectFrameTest : public PEPObjectFixture {
protected:
    // Points 0 to 3 run counter-clockwise seen from +z, so the face normal is +z. The closing edge
    // from 3 to 0 lies on x = 0, which is why tangents of (0, 1, 0) turn up below.
    static constexpr const char* kSquare = "0 0 0, 1 0 0, 1 1 0, 0 1 0";
    static ZvCoordinate* coordsOf(JwPEPObject* object) {
        return static_cast<ZvCoordinate*>(object->getFaceSet()->coord.getValue());
    }
    static std::string text(const SbVec3f& v) {
        return std::to_string(v[0]) + " " + std::to_string(v[1]) + " " + std::to_string(v[2]);
    }
    static std::vector<int> indicesOf(const SoMFInt32& field) {
        std::vector<int> all;
        for (int i = 0; i < field.getNum(); ++i) all.push_back(field[i]);
        return all;
    }
    // The unit square one unit behind the origin, in the scene under a
    // parent transform, the master selection through root, parent, object.
    JwPEPObject* squareInScene(ZvTransform*& parent) {
        JwScene* scene = makeCurrentScene();
        JwPEPObject* object = objectFor("0 1 2 3 -1", "", kSquare);
        // On failure the parent is left as the caller set it, so callers assert on the object
        // before they touch the parent.
        if (object == nullptr) return nullptr;
        // The object is moved in y and the tests move the parent in x, so each transform shows in
        // its own coordinate: (1, 1, 0) becomes (1, 3, 0) here and (6, 3, 0) under a parent at x =
        // 5.
        object->getTransform()->translation.setValue(0, 2, 0);
        parent = new ZvTransform;
        parent->addChild(carrier);
        scene->getSceneRoot()->addChild(parent);
        auto* path = new SoPath(scene->getSceneRoot());
        // The test's own reference keeps the path alive while the selection is made from it, and
        // is given back once the command has run.
        path->ref();
        path->append(parent);
        path->append(carrier);
        runInCommand([&] { scene->selectOnly(new JwSelection(path)); });
        path->unref();
        return object;
    }
};

TEST_F(JwPEPObjectFrameTest, TheFrameAtThePickedFeature) {
    JwPEPObject* object = objectFor("0 1 2 3 -1", "", kSquare);
    ASSERT_NE(object, nullptr);
    object->getTransform()->translation.setValue(0, 0, -1);
    ASSERT_TRUE(object->buildPEPLists());
    object->setBeingEdited(TRUE);
    // A value no real frame here can take, so an output the call left alone can be told from one
    // it wrote.
    const SbVec3f unset(9, 9, 9);
    // A result of FALSE is no failure: it marks a frame taken on the face, not snapped to a
    // vertex, edge or midpoint, and the vectors are filled in all the same. Where a full frame is
    // expected the binormal is normal cross tangent, for instance (0, 0, 1) x (0, 1, 0) = (-1, 0,
    // 0).
    struct Row {
        const char* name;
        float x, y;
        int snap, positionOnly, alignToEdge;
        int result;
        SbVec3f position, normal, tangent, binormal;
    };
    // The vertex pick lies about 0.089 from point 0. It is 0.93 from point 3 and 0.95 from point
    // 1, hence the tangent towards 3. Without snapping the same pick stays where it is, and the
    // closing edge, 0.0534 away, is nearer than the bottom edge at 0.0712.
    const Row rows[] = {
        // Tangent along the edge to the nearer neighbour, point 3.
        {"vertex", 0.0534f, 0.0712f, TRUE, FALSE, FALSE, TRUE, SbVec3f(0, 0, -1), SbVec3f(0, 0, 1),
         SbVec3f(0, 1, 0), SbVec3f(-1, 0, 0)},
        {"edge, snapped onto it", 0.25f, 0.05f, TRUE, FALSE, FALSE, TRUE, SbVec3f(0.25f, 0, -1),
         SbVec3f(0, 0, 1), SbVec3f(1, 0, 0), SbVec3f(0, 1, 0)},
        {"edge aligned: the normal runs along it", 0.25f, 0.05f, TRUE, FALSE, TRUE, TRUE,
         SbVec3f(0.25f, 0, -1), SbVec3f(1, 0, 0), SbVec3f(0, 0, -1), SbVec3f(0, 1, 0)},
        {"midpoint", 0.5f, 0.08f, TRUE, FALSE, FALSE, TRUE, SbVec3f(0.5f, 0, -1), SbVec3f(0, 0, 1),
         SbVec3f(1, 0, 0), SbVec3f(0, 1, 0)},
        // A face's tangent runs along its nearest edge, the closing one (3, 0).
        {"face inside", 0.4f, 0.6f, TRUE, FALSE, FALSE, FALSE, SbVec3f(0.4f, 0.6f, -1),
         SbVec3f(0, 0, 1), SbVec3f(0, 1, 0), SbVec3f(-1, 0, 0)},
        {"no snapping: the face under the vertex", 0.0534f, 0.0712f, FALSE, FALSE, FALSE, FALSE,
         SbVec3f(0.0534f, 0.0712f, -1), SbVec3f(0, 0, 1), SbVec3f(0, 1, 0), SbVec3f(-1, 0, 0)},
        {"position only", 0.0534f, 0.0712f, TRUE, TRUE, FALSE, TRUE, SbVec3f(0, 0, -1), unset,
         unset, unset},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        PEPTopDownPick pick(object, row.x, row.y);
        ASSERT_NE(pick.hit(), nullptr);
        const ZvPickedPoint picked = pick.picked();
        int snap = row.snap, positionOnly = row.positionOnly, align = row.alignToEdge;
        SbVec3f position = unset, normal = unset, tangent = unset, binormal = unset;
        EXPECT_EQ(object->getTangentPlane(picked, snap, positionOnly, align, position, normal,
                                          tangent, binormal),
                  row.result);
        EXPECT_TRUE(position.equals(row.position, 1e-4f)) << text(position);
        EXPECT_TRUE(normal.equals(row.normal, 1e-4f)) << text(normal);
        EXPECT_TRUE(tangent.equals(row.tangent, 1e-4f)) << text(tangent);
        EXPECT_TRUE(binormal.equals(row.binormal, 1e-4f)) << text(binormal);
    }
    object->setBeingEdited(FALSE);
}

TEST_F(JwPEPObjectFrameTest, TheFrameNeedsNoFullLists) {
    // A pick before any lists exist builds those of the feature only.
    JwPEPObject* object =
        objectFor("0 1 2 3 -1 1 4 5 2 -1", "", "0 0 0, 1 0 0, 1 1 0, 0 1 0, 2 0 0, 2 1 0");
    ASSERT_NE(object, nullptr);
    object->setBeingEdited(TRUE);
    // The two squares share the edge from 1 to 2 at x = 1. The pick lies in the first square, 0.02
    // short of that edge, and snaps across to (1, 0.25, 0).
    PEPTopDownPick pick(object, 0.98f, 0.25f);
    ASSERT_NE(pick.hit(), nullptr);
    const ZvPickedPoint picked = pick.picked();
    int snap = TRUE, positionOnly = FALSE, align = FALSE;
    SbVec3f position, normal, tangent, binormal;
    EXPECT_TRUE(object->getTangentPlane(picked, snap, positionOnly, align, position, normal,
                                        tangent, binormal));
    // Still FALSE after the call: the frame came from a partial build, which does not count as
    // built lists.
    EXPECT_FALSE(object->PEPListsAreBuilt());
    EXPECT_TRUE(position.equals(SbVec3f(1, 0.25f, 0), 1e-4f)) << text(position);
    EXPECT_TRUE(normal.equals(SbVec3f(0, 0, 1), 1e-4f)) << text(normal);
    EXPECT_TRUE(tangent.equals(SbVec3f(0, 1, 0), 1e-4f)) << text(tangent);
    object->setBeingEdited(FALSE);
}

TEST_F(JwPEPObjectFrameTest, TheSnapSourceOffersTheMasterFeaturesPointsWhileEdited) {
    ZvTransform* parent = nullptr;
    JwPEPObject* object = squareInScene(parent);
    ASSERT_NE(object, nullptr);
    parent->translation.setValue(5, 0, 0);
    auto* source = new JwSnapSource;
    source->ref();
    // This path starts at the parent, not at the scene root, so it has two nodes, parent and
    // carrier. The length of pathToPoints is checked against that below.
    auto* path = new SoPath(parent);
    path->ref();
    path->append(carrier);
    source->pathToSource.setValue(path);
    object->setSnapSource(source);
    ASSERT_TRUE(object->buildPEPLists());
    object->setBeingEdited(TRUE);
    EXPECT_EQ(source->sourceType.getValue(), JwSnapSource::POINTS_INDEXED);
    EXPECT_TRUE(indicesOf(source->pointIndex).empty()) << "no master yet";

    struct Row {
        const char* name;
        std::function<void()> select;
        std::vector<int> indices;
    };
    // The edge is asked for as (3, 0) but reported as 0, 3, the lower index first, while the face
    // keeps the order of its corners.
    const Row rows[] = {
        {"vertex", [&] { object->setPointSelection(object->getPoint(2), TRUE); }, {2}},
        {"edge", [&] { object->setEdgeSelection(object->getEdge(3, 0), TRUE); }, {0, 3}},
        {"face in its order",
         [&] { object->setPolySelection(object->getPoly(0), TRUE); },
         {0, 1, 2, 3}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        object->deselectAll();
        row.select();
        EXPECT_EQ(indicesOf(source->pointIndex), row.indices);
        EXPECT_EQ(source->pathToPoints.getValue()->getFullLength(), 2);
        EXPECT_NE(source->pathToPoints.getValue(), source->pathToSource.getValue());
    }

    // The source follows the point as it is edited: a snap of point 2 lands
    // on where it is now, under both transforms.
    object->deselectAll();
    object->setPointSelection(object->getPoint(2), TRUE);
    // The line runs along z and the amount is 0.5, so the selected point 2 goes from (1, 1, 0) to
    // (1, 1, 0.5). The object's translation adds 2 in y and the parent's adds 5 in x, which gives
    // the world point (6, 3, 0.5).
    JwTranslateInLineGesture gesture(SbMatrix::identity(),
                                     SbLine(SbVec3f(0, 0, 0), SbVec3f(0, 0, 1)));
    gesture.setWhatToMove(JwMotionGesture::SELECTION);
    gesture.setMotionAmount(0.5f);
    const SbMatrix identity = SbMatrix::identity();
    object->respondToMotionStart(&gesture, identity, identity);
    object->respondToMotionMiddle(&gesture, identity, identity);
    object->respondToMotionEnd(&gesture, identity, identity);
    ASSERT_EQ(coordsOf(object)->point[2], SbVec3f(1, 1, 0.5f));
    source->setupForSnapping(JwMotionGesture::WORLD);
    ASSERT_EQ(source->getNumSourcePoints(), 1);
    EXPECT_TRUE(source->getWorldSourcePoint(0).equals(SbVec3f(6, 3, 0.5f), 1e-5f))
        << text(source->getWorldSourcePoint(0));

    // Out of editing the source is the object's box again, not its points.
    object->setBeingEdited(FALSE);
    EXPECT_EQ(source->sourceType.getValue(), JwSnapSource::BBOX);
    // The link to the coordinates has to go as well, or later edits would still reach the source.
    EXPECT_FALSE(source->point.isConnected());
    object->setSnapSource(nullptr);
    path->unref();
    source->unref();
}

TEST_F(JwPEPObjectFrameTest, TheMatrixToTheWorldFollowsTheParents) {
    ZvTransform* parent = nullptr;
    JwPEPObject* object = squareInScene(parent);
    ASSERT_NE(object, nullptr);
    ASSERT_TRUE(object->buildPEPLists());
    object->setBeingEdited(TRUE);
    auto worldOf = [&](const SbVec3f& p) {
        SbVec3f world;
        object->getObjToWorld().multVecMatrix(p, world);
        return world;
    };
    parent->translation.setValue(5, 0, 0);
    // The parent's move is followed by an explicit refresh here; the second half leaves it out and
    // relies on the selection change instead. The expected x is 1 + 5 and then 1 - 5, with y = 1 +
    // 2 both times.
    object->refreshMatrices();
    EXPECT_EQ(worldOf(SbVec3f(1, 1, 0)), SbVec3f(6, 3, 0));
    // A selection change takes the parent's new place.
    parent->translation.setValue(-5, 0, 0);
    object->setPointSelection(object->getPoint(1), TRUE);
    EXPECT_EQ(worldOf(SbVec3f(1, 1, 0)), SbVec3f(-4, 3, 0));
    object->setBeingEdited(FALSE);
}

}  // namespace
