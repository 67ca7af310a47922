/*
 * Checks how an editable face set turns its coordIndex list into points, edges and polygons, and
 * what then rests on those lists: linked selection, attribute lookup, world and screen places,
 * removal of degenerate polygons and undo of a selection. The usual path is that objectFor reads a
 * shape, buildPEPLists derives the lists, and points, edges or polygons are then asked for by
 * position. The repair of degenerate polygons runs inside a command, so that the scene's undo
 * buffer can take it back. The last test looks at feedback geometry that is traversed along with
 * the object's node.
 */
#include <scenecore/JwManagerManager.h>
#include <scenecore/JwPEPObject.h>
#include <scenecore/JwPEPSelectionDetail.h>
#include <scenecore/JwViewManager.h>
#include <scenecore/PEPUndoItems.h>
#include <scenecore/SbViewportRegion.h>
#include <scenecore/SoCube.h>
#include <scenecore/SoGetBoundingBoxAction.h>
#include <scenecore/SoInput.h>
#include <scenecore/SoSeparator.h>
#include <scenecore/SoTranslation.h>
#include <scenecore/ZvFaceDetail.h>
#include <scenecore/ZvFileContext.h>
#include <scenecore/ZvIndexedFaceSet.h>
#include <scenecore/ZvShape.h>
#include <scenecore/ZvTransform.h>

#include <testsupport/StreamCapture.h>

#include "PEPObjectFixture.h"

#include <string>
#include <vector>

namespace {

class JwPEPObjectTest : public PEPObjectFixture {};

// Edges are stored once with the lower index first, and the polygon text shows the direction of
// use: > along the stored order, < against it. So the step from 2 back to 0 prints 0<2, and a
// single index closes on itself as 5>5. Two triangles sharing an edge give 3 + 3 - 1 = 5 edges.
TEST_F(JwPEPObjectTest, TopologyFromCoordIndex) {
    struct Row {
        const char* coordIndex;
        int built;
        const char* after;
        int edges;
        const char* polys;
    };
    const Row rows[] = {
        // The closing -1 is added; the edge 2-0 runs backward.
        {"0 1 2", TRUE, "[ 0, 1, 2, -1 ]", 3, "(0>1 1>2 0<2 )"},
        // Two indices use one edge both ways.
        {"1 2 -1", TRUE, "[ 1, 2, -1 ]", 1, "(1>2 1<2 )"},
        {"5 -1", TRUE, "[ 5, -1 ]", 1, "(5>5 )"},
        {"0 1 2 -1 2 1 3 -1", TRUE, "[ 0, 1, 2, -1, 2, 1, 3, -1 ]", 5,
         "(0>1 1>2 0<2 )(1<2 1>3 2<3 )"},
        // An index past the points fails with empty lists.
        {"0 1 9 -1", FALSE, "[ 0, 1, 9, -1 ]", 0, ""},
        {"0 -2 1 -1", FALSE, "[ 0, -2, 1, -1 ]", 0, ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.coordIndex);
        JwPEPObject* object = objectFor(row.coordIndex);
        ASSERT_NE(object, nullptr);
        EXPECT_EQ(object->buildPEPLists(), row.built);
        EXPECT_EQ(object->PEPListsAreBuilt(), row.built);
        EXPECT_EQ(coordIndexOf(object), row.after);
        // A failed build leaves the point list empty too, although the face set has six points.
        EXPECT_EQ(object->getNumPoints(), row.built ? 6 : 0);
        EXPECT_EQ(object->getNumEdges(), row.edges);
        EXPECT_EQ(polygons(object), row.polys);
        for (int i = 0; i < object->getNumEdges(); ++i) {
            PEPEdge* edge = object->getEdge(i);
            EXPECT_EQ(object->getEdge(edge->getIndex1(), edge->getIndex0()), edge);
        }
        release();
    }
}

// The face number counts the raw polygons in coordIndex, empty ones included, while the lists have
// no entry for an empty one: face 2 is entry 1. Entries the feature does not touch stay in place
// without edges, so positions agree with a full build. An edge is found whichever end is named
// first, as 5, 3 shows for the closing edge.
TEST_F(JwPEPObjectTest, PartialBuildKeepsOnlyTheFeaturesPolygons) {
    JwPEPObject* object = objectFor("0 1 2 -1 -1 3 4 5 -1");
    ASSERT_NE(object, nullptr);
    struct Row {
        int feature, vertex, edgeA, edgeB, face;
        const char* polys;
    };
    const Row rows[] = {
        // The empty polygon counts: the second one is face 2.
        {ZvFaceDetail::FACE, -1, -1, -1, 2, "()(3>4 4>5 3<5 )"},
        {ZvFaceDetail::FACE, -1, -1, -1, 1, "()()"},
        {ZvFaceDetail::VERTEX, 1, -1, -1, -1, "(0>1 1>2 0<2 )()"},
        {ZvFaceDetail::EDGE, -1, 5, 3, -1, "()(3>4 4>5 3<5 )"},
        {ZvFaceDetail::EDGE_MIDPOINT, -1, 0, 2, -1, "(0>1 1>2 0<2 )()"},
        {ZvFaceDetail::NONE, -1, -1, -1, -1, "()()"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.polys);
        ASSERT_TRUE(
            object->buildPartialPEPLists(row.feature, row.vertex, row.edgeA, row.edgeB, row.face));
        // A partial build must not pass for a full one; code that asks this question would
        // otherwise work on half-empty lists.
        EXPECT_FALSE(object->PEPListsAreBuilt());
        EXPECT_EQ(polygons(object), row.polys);
    }
    ASSERT_TRUE(object->buildPEPLists());
    EXPECT_EQ(object->getNumPolys(), 2);
    // Slots 0 to 3 hold the first triangle and its -1, slot 4 the -1 of the empty polygon, so the
    // second triangle starts at 5.
    EXPECT_EQ(object->getPoly(1)->getStartSlot(), 5);
}

// An edge is selected once both its ends are, and a polygon once all its corners are; selecting or
// clearing an edge or polygon works through its points. The master is the feature picked last and,
// when that is lost, passes to the first point still selected.
TEST_F(JwPEPObjectTest, EdgesAndPolygonsFollowThePointSelection) {
    // Two triangles sharing the edge 1-2.
    JwPEPObject* object = objectFor("0 1 2 -1 1 3 2 -1");
    ASSERT_NE(object, nullptr);
    ASSERT_TRUE(object->buildPEPLists());
    int changes = 0;
    object->addSelectionChangeCB([](void* data, void*) { ++*static_cast<int*>(data); }, &changes);
    auto master = [&] {
        int feature, vertex, a, b, face;
        object->getMasterSelection(feature, vertex, a, b, face);
        return std::vector<int>{feature, vertex, a, b, face};
    };

    object->setPointSelection(object->getPoint(1), TRUE);
    object->setPointSelection(object->getPoint(2), TRUE);
    EXPECT_EQ(changes, 2);
    ASSERT_EQ(object->getNumSelectedEdges(), 1);
    EXPECT_EQ(object->getSelectedEdge(0), object->getEdge(1, 2));
    EXPECT_EQ(object->getNumSelectedPolys(), 0);
    EXPECT_EQ(master(), (std::vector<int>{ZvFaceDetail::VERTEX, 2, -1, -1, -1}));
    object->setPointSelection(object->getPoint(0), TRUE);
    EXPECT_EQ(object->getNumSelectedEdges(), 3);
    ASSERT_EQ(object->getNumSelectedPolys(), 1);
    EXPECT_EQ(object->getSelectedPoly(0), object->getPoly(0));

    // Deselecting an unselected point leaves the master alone.
    object->setPointSelection(object->getPoint(3), FALSE);
    EXPECT_EQ(master(), (std::vector<int>{ZvFaceDetail::VERTEX, 0, -1, -1, -1}));
    // One deselected point takes its edges and polygons along; the master
    // passes to the first selected point.
    object->setPointSelection(object->getPoint(0), FALSE);
    EXPECT_EQ(object->getNumSelectedEdges(), 1);
    EXPECT_EQ(object->getNumSelectedPolys(), 0);
    EXPECT_EQ(master(), (std::vector<int>{ZvFaceDetail::VERTEX, 1, -1, -1, -1}));

    // Points 1 and 2 are selected already, and the polygon adds 3. Clearing the edge 1-2 next
    // takes points 1 and 2 away, so point 3 alone remains and becomes the master.
    object->setPolySelection(object->getPoly(1), TRUE);
    EXPECT_EQ(object->getNumSelectedPoints(), 3);
    EXPECT_EQ(master(), (std::vector<int>{ZvFaceDetail::FACE, -1, -1, -1, 1}));
    object->setEdgeSelection(object->getEdge(1, 2), FALSE);
    EXPECT_EQ(object->getNumSelectedPoints(), 1);
    EXPECT_EQ(object->getNumSelectedPolys(), 0);
    EXPECT_EQ(master(), (std::vector<int>{ZvFaceDetail::VERTEX, 3, -1, -1, -1}));

    object->selectAll();
    EXPECT_EQ(object->getNumSelectedEdges(), object->getNumEdges());
    EXPECT_EQ(object->getNumSelectedPolys(), 2);
    // The ends are given as 3, 2 and come back as 2, 3. Selecting all again changes nothing, so
    // there is no callback and the edge stays master.
    object->setMasterSelection(ZvFaceDetail::EDGE, -1, 3, 2, -1);
    const int before = changes;
    object->selectAll();
    EXPECT_EQ(changes, before);
    EXPECT_EQ(master(), (std::vector<int>{ZvFaceDetail::EDGE, -1, 2, 3, -1}));

    // Positions outside the lists answer none and clear the master.
    EXPECT_EQ(object->getPoint(6), nullptr);
    EXPECT_EQ(object->getPoly(-1), nullptr);
    EXPECT_EQ(object->getSelectedEdge(99), nullptr);
    object->setMasterSelection(ZvFaceDetail::FACE, -1, -1, -1, 7);
    EXPECT_EQ(master(), (std::vector<int>{0, -1, -1, -1, -1}));
    // Both points exist, but the triangles 0 1 2 and 1 3 2 have no edge between 0 and 3.
    object->setMasterSelection(ZvFaceDetail::EDGE, -1, 0, 3, -1);
    EXPECT_EQ(master(), (std::vector<int>{0, -1, -1, -1, -1}));

    object->deselectAll();
    EXPECT_EQ(object->getNumSelectedPoints(), 0);
    EXPECT_EQ(object->getNumSelectedEdges(), 0);
    EXPECT_FALSE(object->getPointIsSelected(object->getPoint(2)));
}

// The binding follows from whether the node is there, whether its index list has entries and the
// per-vertex flag, which is TRUE unless set. Texture coordinates have no such flag, so they cannot
// be per face. The mixed rows show that the three attributes are judged apart.
TEST_F(JwPEPObjectTest, AttributeBindings) {
    struct Row {
        const char* extra;
        int color;
        int normal;
        int texture;
    };
    const Row rows[] = {
        {"", JwPEPObject::NO_ATTRIBUTE, JwPEPObject::NO_ATTRIBUTE, JwPEPObject::NO_ATTRIBUTE},
        {"color Color { color [1 0 0] } colorPerVertex FALSE", JwPEPObject::PER_FACE,
         JwPEPObject::NO_ATTRIBUTE, JwPEPObject::NO_ATTRIBUTE},
        {"color Color { color [1 0 0, 0 1 0, 0 0 1] } normal Normal { vector [0 0 "
         "1] } normalIndex [0 0 0 -1] texCoord TextureCoordinate { point [0 0, 1 0, 1 1] }",
         JwPEPObject::PER_VERTEX, JwPEPObject::PER_VERTEX_INDEXED, JwPEPObject::PER_VERTEX},
        {"color Color { color [1 0 0] } colorIndex [0] colorPerVertex FALSE texCoord "
         "TextureCoordinate { point [0 0] } texCoordIndex [0 0 0 -1]",
         JwPEPObject::PER_FACE_INDEXED, JwPEPObject::NO_ATTRIBUTE, JwPEPObject::PER_VERTEX_INDEXED},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.extra);
        JwPEPObject* object = objectFor("0 1 2 -1", row.extra);
        ASSERT_NE(object, nullptr);
        EXPECT_EQ(object->getColorIndexType(), row.color);
        EXPECT_EQ(object->getNormalIndexType(), row.normal);
        EXPECT_EQ(object->getTextureIndexType(), row.texture);
        release();
    }
}

// Per face takes colour 1 for polygon 1 (0.2), per vertex takes colour 2 by point number (0.4),
// per vertex indexed reads colorIndex[4] = 5 (1.0), and per face indexed reads colorIndex[1] = 4
// (0.8).
TEST_F(JwPEPObjectTest, APointsAttributeValueFollowsTheBinding) {
    // Point 2 opens the second polygon (slot 4).
    const char* sixColours =
        "color Color { color [0 0 0, 0.2 0 0, 0.4 0 0, 0.6 0 0, 0.8 0 0, 1 0 0] }";
    struct Row {
        const char* name;
        std::string fields;
        int badIndexAt;  // colorIndex slot set to 9 after reading, or -1
        int found;
        float red;
        int index;
    };
    const Row rows[] = {
        {"none", "", -1, FALSE, 0, -1},
        {"per face", std::string(sixColours) + " colorPerVertex FALSE", -1, TRUE, 0.2f, 1},
        {"per vertex", sixColours, -1, TRUE, 0.4f, 2},
        {"per vertex indexed", std::string(sixColours) + " colorIndex [0 1 2 -1 5 4 3 -1]", -1,
         TRUE, 1.0f, 5},
        {"per face indexed", std::string(sixColours) + " colorIndex [3 4] colorPerVertex FALSE", -1,
         TRUE, 0.8f, 4},
        {"index past the colours", std::string(sixColours) + " colorIndex [0 1 2 -1 5 4 3 -1]", 4,
         FALSE, 0, -1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        JwPEPObject* object = objectFor("0 1 2 -1 2 1 3 -1", row.fields);
        ASSERT_NE(object, nullptr);
        // The bad index goes in after parsing; 9 is past the six colours, so the lookup must fail
        // and not read outside the list.
        if (row.badIndexAt >= 0) object->getFaceSet()->colorIndex.set1Value(row.badIndexAt, 9);
        ASSERT_TRUE(object->buildPEPLists());
        SbColor colour(-1, -1, -1);
        int index = -1;
        EXPECT_EQ(
            object->getPointsColor(object->getPoint(2), object->getPoly(1), -1, colour, &index),
            row.found);
        EXPECT_EQ(index, row.index);
        if (row.found) {
            EXPECT_FLOAT_EQ(colour[0], row.red);
        }
        release();
    }
    // Normals and texture coordinates are found the same way.
    JwPEPObject* object =
        objectFor("0 1 2 -1 2 1 3 -1",
                  "normal Normal { vector [1 0 0, 0 1 0] } normalIndex [0 0 0 -1 1 0 0 -1] "
                  "texCoord TextureCoordinate { point [0 0, 1 0, 0.5 0.5, 1 1, 0 1, 0 0] }");
    ASSERT_NE(object, nullptr);
    ASSERT_TRUE(object->buildPEPLists());
    SbVec3f normal;
    SbVec2f texCoord;
    // Slot 4 of normalIndex holds 1, which is (0, 1, 0). This call passes 0, the corner's place in
    // the polygon; the colour rows pass -1 and reach the same slot. The texture coordinates have
    // no index list and go by point number 2.
    EXPECT_TRUE(object->getPointsNormal(object->getPoint(2), object->getPoly(1), 0, normal));
    EXPECT_EQ(normal, SbVec3f(0, 1, 0));
    EXPECT_TRUE(object->getPointsTexture(object->getPoint(2), object->getPoly(1), -1, texCoord));
    EXPECT_EQ(texCoord, SbVec2f(0.5f, 0.5f));
}

// The expected numbers put -1 to 1 on 200 pixels in both directions: x = 0.5 is (0.5 + 1) / 2 =
// 0.75, or pixel 150, and the object point (0.5, 0, 0) moves to the origin, pixel 100, 100.
TEST_F(JwPEPObjectTest, APointsPlaceInTheWorldAndOnScreen) {
    JwPEPObject* object = objectFor("0 1 2 -1");
    ASSERT_NE(object, nullptr);
    ASSERT_TRUE(object->buildPEPLists());
    object->getTransform()->translation.setValue(-0.5f, 0, 0);
    // The transform was changed directly, so the matrices are brought up to date before places are
    // asked for.
    object->refreshMatrices();
    FixedTestView view;
    JwViewManager* views = JwManagerManager::getViewManager();
    views->addView(&view);
    views->setActiveView(&view);
    // Point 2 (1 1 0) lands at (0.5 1 0): three quarters across, at the top.
    EXPECT_EQ(object->getPointsWorldPos(object->getPoint(2)), SbVec3f(0.5f, 1, 0));
    EXPECT_TRUE(
        object->getPointsScreenPosNorm(object->getPoint(2)).equals(SbVec2f(0.75f, 1), 1e-5f));
    EXPECT_TRUE(
        object->getPointsScreenPosPixel(object->getPoint(2)).equals(SbVec2f(150, 200), 1e-3f));
    EXPECT_TRUE(object->convertObjPosToScreenPosPixel(SbVec3f(0.5f, 0, 0))
                    .equals(SbVec2f(100, 100), 1e-3f));
    // The manager was given the address of a local view, so it is released before the test
    // returns. The checks after addView are EXPECTs, which cannot return early and skip this.
    views->release();
}

// Repeats are taken out first and what is left is counted: 0 1 1 1 shrinks to 0 1, has fewer than
// three vertices and goes altogether. A row with nothing to find must keep its list unchanged in
// both calls.
TEST_F(JwPEPObjectTest, DegenerateGeometryIsFoundAndRemovedUndoably) {
    JwScene* scene = makeCurrentScene();
    struct Row {
        const char* coordIndex;
        int found;
        const char* fixed;
    };
    const Row rows[] = {
        // A repeat, an empty polygon and a two-vertex polygon.
        {"0 0 1 2 -1 -1 3 4 -1", TRUE, "[ 0, 1, 2, -1 ]"},
        {"-1 0 1 2 -1", TRUE, "[ 0, 1, 2, -1 ]"},
        {"0 1 1 1 -1 2 3 4 -1", TRUE, "[ 2, 3, 4, -1 ]"},
        // Closing on the first vertex is no repeat.
        {"0 1 2 0 -1", FALSE, "[ 0, 1, 2, 0, -1 ]"},
        {"0 1 2 -1 2 3 4 -1", FALSE, "[ 0, 1, 2, -1, 2, 3, 4, -1 ]"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.coordIndex);
        JwPEPObject* object = objectFor(row.coordIndex);
        ASSERT_NE(object, nullptr);
        ASSERT_TRUE(object->buildPEPLists());
        const std::string before = coordIndexOf(object);
        // FALSE asks without changing anything; TRUE repairs, inside a command so that undo can
        // take it back.
        EXPECT_EQ(object->degenerateGeometryExists(FALSE), row.found);
        EXPECT_EQ(coordIndexOf(object), before);
        int fixed = -1;
        runInCommand([&] { fixed = object->degenerateGeometryExists(TRUE); });
        EXPECT_EQ(fixed, row.found);
        EXPECT_EQ(coordIndexOf(object), row.fixed);
        EXPECT_TRUE(object->PEPListsAreBuilt());
        if (row.found) {
            scene->getUndoBuffer()->undo(1);
            EXPECT_EQ(coordIndexOf(object), before);
        }
        release();
    }
}

// The item takes down the selection when it is made. Its undo replaces the present selection
// instead of adding to it: point 0, picked in between, is off again, points 1, 2 and 3 are back,
// and with them polygon 1.
TEST_F(JwPEPObjectTest, SubselectionUndoRestoresPointsAndMaster) {
    JwPEPObject* object = objectFor("0 1 2 -1 1 3 2 -1");
    ASSERT_NE(object, nullptr);
    ASSERT_TRUE(object->buildPEPLists());
    object->setPolySelection(object->getPoly(1), TRUE);
    auto* item = new PEPSubselectionUndoItem(object, 100);
    item->ref();
    EXPECT_EQ(item->getWeight(), 184);
    object->deselectAll();
    object->setPointSelection(object->getPoint(0), TRUE);
    item->undo();
    EXPECT_EQ(object->getNumSelectedPoints(), 3);
    EXPECT_FALSE(object->getPointIsSelected(object->getPoint(0)));
    EXPECT_EQ(object->getNumSelectedPolys(), 1);
    int feature, vertex, a, b, face;
    object->getMasterSelection(feature, vertex, a, b, face);
    EXPECT_EQ(feature, ZvFaceDetail::FACE);
    EXPECT_EQ(face, 1);
    item->unref();

    // An edge-midpoint master has its own name in the dump.
    object->setMasterSelection(ZvFaceDetail::EDGE_MIDPOINT, -1, 1, 2, -1);
    auto* midpoint = new PEPSubselectionUndoItem(object, 100);
    midpoint->ref();
    std::string dumped;
    {
        // The block keeps the capture to the dump, so messages of the checks below are not caught.
        testsupport::StreamCapture capture(stderr);
        midpoint->dump();
        dumped = capture.text();
    }
    EXPECT_NE(dumped.find("selPoints.getLength() = 3"), std::string::npos) << dumped;
    EXPECT_NE(dumped.find("masterSelection is a EDGE_MIDPOINT."), std::string::npos) << dumped;
    midpoint->unref();
}

// The object is registered as PEPObject, without the Jw of its class, whereas the detail keeps its
// full class name; lookups by name depend on these exact strings.
TEST_F(JwPEPObjectTest, StartUpRegistersTheObjectAndItsDetail) {
    EXPECT_EQ(SoType::fromName("PEPObject"), JwPEPObject::getClassTypeId());
    EXPECT_TRUE(JwPEPObject::getClassTypeId().isDerivedFrom(JwVertexShapeObject::getClassTypeId()));
    EXPECT_EQ(SoType::fromName("JwPEPSelectionDetail"), JwPEPSelectionDetail::getClassTypeId());
    EXPECT_TRUE(
        JwPEPSelectionDetail::getClassTypeId().isDerivedFrom(JwSelectionDetail::getClassTypeId()));
    // The detail keeps the copied face set alive until it lets go.
    auto* detail = new JwPEPSelectionDetail;
    detail->ref();
    auto* faces = new ZvIndexedFaceSet;
    faces->ref();
    detail->setCopyBufferFaceSet(faces);
    faces->unref();
    // After the unref above, the detail's reference is what keeps the face set alive, and this
    // read relies on it.
    EXPECT_EQ(detail->getCopyBufferFaceSet()->coordIndex.getNum(), 0);
    EXPECT_EQ(detail->getCopyBufferToWorldMatrix(), SbMatrix::identity());
    detail->unref();
}

}  // namespace

namespace {

class JwPEPObjectDrawnGeometryTest : public PEPObjectFixture {};

// The position follows from the object's state: NONE at rest, AFTER with feedback geometry,
// BEFORE_AND_AFTER once the node is unpickable as well.
TEST_F(JwPEPObjectDrawnGeometryTest, FeedbackComesAfterTheNodesChildren) {
    JwPEPObject* object = objectFor("0 1 2 -1");
    ASSERT_NE(object, nullptr);
    object->recomputePosition();
    EXPECT_EQ(object->getPosition(), JwObject::NONE);
    auto* feedback = new SoSeparator;
    // The test's reference lets the feedback outlast setDrawnGeometry(nullptr) until the unref at
    // the end.
    feedback->ref();
    auto* away = new SoTranslation;
    away->translation.setValue(10, 0, 0);
    feedback->addChild(away);
    feedback->addChild(new SoCube);
    object->setDrawnGeometry(feedback);
    EXPECT_EQ(object->getPosition(), JwObject::AFTER);
    SoGetBoundingBoxAction bounds{SbViewportRegion(100, 100)};
    bounds.apply(object->getNode());
    // A default cube reaches from -1 to 1, so moved by 10 it ends at 11.
    EXPECT_FLOAT_EQ(bounds.getBoundingBox().getMax()[0], 11.0f) << "the feedback is traversed";
    // An unpickable node is passed on both sides.
    object->setNodePickable(FALSE);
    EXPECT_EQ(object->getPosition(), JwObject::BEFORE_AND_AFTER);
    object->setNodePickable(TRUE);
    object->setDrawnGeometry(nullptr);
    EXPECT_EQ(object->getPosition(), JwObject::NONE);
    bounds.apply(object->getNode());
    EXPECT_LE(bounds.getBoundingBox().getMax()[0], 2.0f);
    feedback->unref();
}

}  // namespace
