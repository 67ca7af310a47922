/*
 * Edits face sets through JwPEPObject and checks that the VRML fields, the point, edge and polygon
 * lists built from them, the selection and the undo buffer stay in step. The first fixture covers
 * edits made through the object itself, such as breaking edges, deleting polygons or replacing
 * shared nodes. The second covers what reaches the object from outside: changed fields, routes,
 * events, gestures, the dragger and picks. Tests that ask for points, edges or polygons call
 * buildPEPLists first, and changes that must be undoable run inside runInCommand, so that one
 * undo(1) takes them back.
 */
#include <scenecore/JwDragger.h>
#include <scenecore/JwFieldUndo.h>
#include <scenecore/JwManagerManager.h>
#include <scenecore/JwMotionManager.h>
#include <scenecore/JwPEPObject.h>
#include <scenecore/JwTranslateInLineGesture.h>
#include <scenecore/JwViewManager.h>
#include <scenecore/PEPUndoItems.h>
#include <scenecore/SbLine.h>
#include <scenecore/SbViewVolume.h>
#include <scenecore/SbViewportRegion.h>
#include <scenecore/SoDB.h>
#include <scenecore/SoDragger.h>
#include <scenecore/SoGetBoundingBoxAction.h>
#include <scenecore/SoHandleEventAction.h>
#include <scenecore/SoRayPickAction.h>
#include <scenecore/SoSensorManager.h>
#include <scenecore/ZvBaseGroup.h>
#include <scenecore/ZvColor.h>
#include <scenecore/ZvCoordinate.h>
#include <scenecore/ZvFaceDetail.h>
#include <scenecore/ZvNormal.h>
#include <scenecore/ZvPickedPoint.h>
#include <scenecore/ZvRoute.h>
#include <scenecore/ZvTextureCoordinate.h>
#include <scenecore/ZvTransform.h>

#include "PEPObjectFixture.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

// The accessors cast whatever node the face set's field holds, and give null when the field is
// empty; callers that cannot be sure of an attribute test for that.
class JwPEPObjectEditsTest : public PEPObjectFixture {
protected:
    static ZvCoordinate* coordsOf(JwPEPObject* object) {
        return static_cast<ZvCoordinate*>(object->getFaceSet()->coord.getValue());
    }
    static ZvColor* colorsOf(JwPEPObject* object) {
        return static_cast<ZvColor*>(object->getFaceSet()->color.getValue());
    }
    static ZvNormal* normalsOf(JwPEPObject* object) {
        return static_cast<ZvNormal*>(object->getFaceSet()->normal.getValue());
    }
    static ZvTextureCoordinate* texCoordsOf(JwPEPObject* object) {
        return static_cast<ZvTextureCoordinate*>(object->getFaceSet()->texCoord.getValue());
    }
    // Every field of the face set and its attribute nodes, for comparing
    // before an edit and after its undo.
    static std::string wholeFaceSet(JwPEPObject* object) {
        // The index fields are always there, but an attribute node may be missing and then adds
        // nothing to the text.
        ZvIndexedFaceSet* set = object->getFaceSet();
        std::string all = textOf(set->coordIndex) + textOf(set->colorIndex) +
                          textOf(set->normalIndex) + textOf(set->texCoordIndex);
        if (coordsOf(object) != nullptr) all += textOf(coordsOf(object)->point);
        if (colorsOf(object) != nullptr) all += textOf(colorsOf(object)->color);
        if (normalsOf(object) != nullptr) all += textOf(normalsOf(object)->vector);
        if (texCoordsOf(object) != nullptr) all += textOf(texCoordsOf(object)->point);
        return all;
    }

    // Indices 0 to 7 are taken, so a point added by an edit gets index 8. Points 2 (1 1 0) and 7
    // (3 1 0) lie two units apart, which puts a quarter of the way from 2 at 1.5 1 0.
    static constexpr const char* kEightPoints =
        "0 0 0, 1 0 0, 1 1 0, 0 1 0, 2 0 0, 2 1 0, 3 0 0, 3 1 0";
};

// Breaks one edge per row and checks the fields, the selection and the lists. The lists are
// updated in place by the edit, so they are also compared with lists built afresh from the new
// indices.
TEST_F(JwPEPObjectEditsTest, BreakingAnEdgeInsertsThePointInEveryPolygonOfIt) {
    // The parameter t runs from a towards b, whichever way a polygon walks the edge.
    struct Row {
        const char* name;
        const char* coordIndex;
        int a, b;
        float t;
        int selectEdge;
        const char* after;
        SbVec3f position;
    };
    // In the shared edge the first triangle runs 1 to 2 and the second 2 to 1, and 8 lands between
    // them in both. The polygon 1 2 runs along its edge and closes over the same edge, so it takes
    // 8 twice, the second time just before the -1.
    const Row rows[] = {
        // A quarter of the way from 2, inserted before 2 in a 7 -> 2 run.
        {"backward run", "7 2 0 -1", 2, 7, 0.25f, FALSE, "[ 7, 8, 2, 0, -1 ]", SbVec3f(1.5f, 1, 0)},
        // The closing edge: the new index goes before the -1.
        {"closing edge", "2 0 7 -1", 2, 7, 0.25f, TRUE, "[ 2, 0, 7, 8, -1 ]", SbVec3f(1.5f, 1, 0)},
        {"shared edge", "0 1 2 -1 2 1 3 -1", 1, 2, 0.5f, TRUE, "[ 0, 1, 8, 2, -1, 2, 8, 1, 3, -1 ]",
         SbVec3f(1, 0.5f, 0)},
        {"edge used twice", "1 2 -1", 1, 2, 0.5f, FALSE, "[ 1, 8, 2, 8, -1 ]", SbVec3f(1, 0.5f, 0)},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        JwPEPObject* object = objectFor(row.coordIndex, "", kEightPoints);
        ASSERT_NE(object, nullptr);
        ASSERT_TRUE(object->buildPEPLists());
        PEPEdge* edge = object->getEdge(row.a, row.b);
        ASSERT_NE(edge, nullptr);
        if (row.selectEdge) object->setEdgeSelection(edge, TRUE);
        // Taken before the break, which swaps one edge for two and so adds one, however many
        // polygons use it.
        const int edgesBefore = object->getNumEdges();

        PEPPoint* point = object->breakEdgeAtPoint(edge, row.t);
        ASSERT_NE(point, nullptr);
        EXPECT_EQ(point->getIndex(), 8);
        // The new point and both halves inherit the selection of the broken edge: one selected
        // edge becomes two, an unselected one leaves none.
        EXPECT_EQ(object->getPointIsSelected(point), row.selectEdge);
        EXPECT_EQ(object->getNumSelectedEdges(), row.selectEdge ? 2 : 0);
        EXPECT_EQ(object->getEdge(row.a, row.b), nullptr);
        EXPECT_EQ(object->getNumEdges(), edgesBefore + 1);
        EXPECT_EQ(coordsOf(object)->point[8], row.position);
        EXPECT_EQ(textOf(object->getFaceSet()->coordIndex), row.after);
        // The text and the start slots are recorded first, because rebuiltPolygons replaces the
        // lists they come from.
        const std::string edited = polygons(object);
        std::vector<int> starts;
        for (int i = 0; i < object->getNumPolys(); ++i)
            starts.push_back(object->getPoly(i)->getStartSlot());
        EXPECT_EQ(edited, rebuiltPolygons(object));
        for (int i = 0; i < object->getNumPolys(); ++i)
            EXPECT_EQ(object->getPoly(i)->getStartSlot(), starts[i]);
        release();
    }
}

TEST_F(JwPEPObjectEditsTest, BreakingAnEdgeCarriesTheAttributesAlong) {
    JwPEPObject* object =
        objectFor("0 1 2 -1",
                  "color Color { color [1 0 0, 0 1 0, 0 0 1] } colorIndex [0 1 2 -1] "
                  "texCoord TextureCoordinate { point [0 0, 1 0, 1 1, 0 1, 0 0, 1 1] }");
    ASSERT_NE(object, nullptr);
    ASSERT_TRUE(object->buildPEPLists());
    // Halfway along the edge from 0 to 1. The fixture has six points, so the new one is number 6,
    // and the per-vertex textures must grow to seven to stay aligned with the points.
    PEPPoint* point = object->breakEdgeAtPoint(object->getEdge(0, 1), 0.5f);
    ASSERT_NE(point, nullptr);
    // Per-vertex textures take the value between the ends; indexed colours
    // get a new value between the polygon's two and an index beside it.
    EXPECT_EQ(texCoordsOf(object)->point.getNum(), 7);
    EXPECT_EQ(texCoordsOf(object)->point[6], SbVec2f(0.5f, 0));
    EXPECT_EQ(textOf(object->getFaceSet()->colorIndex), "[ 0, 3, 1, 2, -1 ]");
    // Halfway between 1 0 0 and 0 1 0. The three old colours keep their places, so the new one
    // gets index 3, which the colour index lists between 0 and 1.
    EXPECT_EQ(colorsOf(object)->color[3], SbColor(0.5f, 0.5f, 0));
}

// Without indices, entry i of an attribute belongs to point i. Adding a point must therefore add a
// value to the colours, normals and textures as well.
TEST_F(JwPEPObjectEditsTest, NewPointsGetDefaultPerVertexValues) {
    JwPEPObject* object = objectFor(
        "0 1 2 -1",
        "color Color { color [0 0 0, 0 0 0, 0 0 0, 0 0 0, 0 0 0, 0 0 0] } normal Normal { "
        "vector [0 0 1, 0 0 1, 0 0 1, 0 0 1, 0 0 1, 0 0 1] } texCoord TextureCoordinate { "
        "point [0 0, 0 0, 0 0, 0 0, 0 0, 0 0] }");
    ASSERT_NE(object, nullptr);
    ASSERT_TRUE(object->buildPEPLists());
    // The second argument asks for the new point to be selected, which the test reads back as the
    // first selected point.
    PEPPoint* point = object->createPoint(SbVec3f(4, 5, 6), TRUE);
    ASSERT_NE(point, nullptr);
    EXPECT_EQ(point->getIndex(), 6);
    EXPECT_EQ(object->getPoint(6), point);
    EXPECT_EQ(object->getSelectedPoint(0), point);
    EXPECT_EQ(coordsOf(object)->point[6], SbVec3f(4, 5, 6));
    EXPECT_EQ(colorsOf(object)->color[6], SbColor(0.5f, 0.5f, 0.5f));
    EXPECT_EQ(normalsOf(object)->vector[6], SbVec3f(-1, 0, 0));
    EXPECT_EQ(texCoordsOf(object)->point[6], SbVec2f(0.5f, 0.5f));
}

// Adds the triangle 1 3 2 beside 0 1 2. They have the edge between 1 and 2 in common, so the edges
// grow from three to five, not six.
TEST_F(JwPEPObjectEditsTest, CreatedPolygonSharesExistingEdges) {
    JwPEPObject* object =
        objectFor("0 1 2 -1", "color Color { color [1 0 0] } colorPerVertex FALSE");
    ASSERT_NE(object, nullptr);
    ASSERT_TRUE(object->buildPEPLists());
    // All corners of the coming triangle are selected beforehand. Once it exists, it and its three
    // edges must count as selected too.
    for (int i : {1, 2, 3}) object->setPointSelection(object->getPoint(i), TRUE);
    const int indices[] = {1, 3, 2};
    // One entry is enough because the colours are per face; the colour list grows from one to two
    // with the polygons.
    const int colors[] = {0};
    PEPPoly* poly = object->createPolygon(3, indices, nullptr, nullptr, colors);
    ASSERT_NE(poly, nullptr);
    EXPECT_EQ(poly->getIndex(), 1);
    EXPECT_EQ(textOf(object->getFaceSet()->coordIndex), "[ 0, 1, 2, -1, 1, 3, 2, -1 ]");
    EXPECT_EQ(colorsOf(object)->color.getNum(), 2);
    EXPECT_EQ(object->getNumEdges(), 5);
    EXPECT_EQ(object->getEdge(1, 2)->getNumPolys(), 2);
    EXPECT_EQ(object->getNumSelectedEdges(), 3);
    EXPECT_EQ(object->getSelectedPoly(0), poly);
    const std::string edited = polygons(object);
    EXPECT_EQ(edited, rebuiltPolygons(object));
}

// Each row selects one polygon, deletes it in a command and takes that back with a single undo,
// comparing the whole face set with its state before.
TEST_F(JwPEPObjectEditsTest, DeletingThePolygonsOfTheSelectionIsOneUndoStep) {
    JwScene* scene = makeCurrentScene();
    // An empty normals text means that the row has no normals to check.
    struct Row {
        const char* name;
        const char* coordIndex;
        const char* fields;
        int selectPoly;
        const char* after;
        int points;
        const char* normals;
    };
    // In the second row point 0 goes, so the remaining triangle 2 4 5 becomes 1 3 4. Points 1 and
    // 3 were in no polygon before and stay, which leaves five of six. In the last row the point
    // that goes is 5, the highest, so no index moves.
    const Row rows[] = {
        // The only polygon empties every node and index list.
        {"only polygon", "0 1 2 -1",
         "color Color { color [1 0 0, 0 1 0, 0 0 1] } colorIndex [0 1 2 -1] normal Normal { vector "
         "[0 0 1] } normalIndex [0 0 0 -1] texCoord TextureCoordinate { point [0 0, 1 1] } "
         "texCoordIndex [0 1 1 -1]",
         0, "[  ]", 0, "[  ]"},
        // Point 0 and its two edges go; the indices above it move down, and
        // the normal only the deleted triangle used goes with its index.
        {"one of two", "0 4 2 -1 2 4 5 -1",
         "normal Normal { vector [0 0 1, 0 0 2, 0 0 3, 0 0 4] } normalIndex [0 1 2 -1 3 1 2 -1] "
         "color Color { color [1 0 0, 0 1 0] } colorPerVertex FALSE",
         0, "[ 1, 3, 4, -1 ]", 5, "[ 0 0 2, 0 0 3, 0 0 4 ]"},
        {"second of two", "0 4 2 -1 2 4 5 -1", "", 1, "[ 0, 4, 2, -1 ]", 5, ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        JwPEPObject* object = objectFor(row.coordIndex, row.fields);
        ASSERT_NE(object, nullptr);
        ASSERT_TRUE(object->buildPEPLists());
        object->setBeingEdited(TRUE);
        const std::string before = wholeFaceSet(object);
        const int polysBefore = object->getNumPolys();
        // With nothing selected there is nothing to delete, and the check says no.
        EXPECT_FALSE(object->deleteSubselectionDetail(JW_CHECK, nullptr, TRUE));
        object->setPolySelection(object->getPoly(row.selectPoly), TRUE);
        // JW_CHECK only answers whether a deletion is possible; the comparison after it shows that
        // no field was touched.
        EXPECT_TRUE(object->deleteSubselectionDetail(JW_CHECK, nullptr, TRUE));
        EXPECT_EQ(wholeFaceSet(object), before);

        int done = FALSE;
        // Only the JW_APPLY call runs in a command, so the undo buffer gets one step for the
        // fields, the lists and the selection together.
        runInCommand([&] { done = object->deleteSubselectionDetail(JW_APPLY, nullptr, TRUE); });
        EXPECT_TRUE(done);
        ZvIndexedFaceSet* set = object->getFaceSet();
        EXPECT_EQ(textOf(set->coordIndex), row.after);
        EXPECT_EQ(coordsOf(object)->point.getNum(), row.points);
        EXPECT_EQ(object->getNumPoints(), row.points);
        EXPECT_EQ(object->getNumSelectedPolys(), 0);
        if (*row.normals != '\0') {
            EXPECT_EQ(textOf(normalsOf(object)->vector), row.normals);
        }
        if (row.points == 0) {
            EXPECT_EQ(colorsOf(object)->color.getNum(), 0);
            EXPECT_EQ(texCoordsOf(object)->point.getNum(), 0);
            for (SoMFInt32* list : {&set->colorIndex, &set->normalIndex, &set->texCoordIndex})
                EXPECT_EQ(list->getNum(), 0);
            EXPECT_EQ(object->getNumEdges(), 0);
            EXPECT_EQ(object->getNumPolys(), 0);
        } else {
            // Only the second row reaches this with colours. They are per face, so the deleted
            // first polygon takes the first colour along.
            if (colorsOf(object) != nullptr) {
                EXPECT_EQ(textOf(colorsOf(object)->color), "0 1 0");
            }
            // The remaining points must be renumbered without gaps, as their position in the list
            // is their index in the coordinates.
            for (int i = 0; i < object->getNumPoints(); ++i)
                EXPECT_EQ(object->getPoint(i)->getIndex(), i);
            const std::string edited = polygons(object);
            EXPECT_EQ(edited, rebuiltPolygons(object));
        }

        // One step back must restore the selection as well as the polygons: the row's polygon is
        // selected again without the test doing it.
        scene->getUndoBuffer()->undo(1);
        EXPECT_EQ(wholeFaceSet(object), before);
        EXPECT_EQ(object->getNumPolys(), polysBefore);
        EXPECT_EQ(object->getNumSelectedPolys(), 1);
        release();
    }
}

// incorrectAttributesExist reports with FALSE and repairs with TRUE. The rows cover lists that are
// too short, long enough, empty, or reached through indices.
TEST_F(JwPEPObjectEditsTest, ShortAttributeListsAreFoundAndExtendedUndoably) {
    JwScene* scene = makeCurrentScene();
    struct Row {
        const char* name;
        const char* fields;
        int found;
        const char* fixed;
        // Rows that leave this out keep the values they were read with.
        int emptied = FALSE;
    };
    // Two faces and six points. Reading refuses short lists; a paste or an
    // edit can still leave one.
    const Row rows[] = {
        {"per-face colours", "color Color { color [1 0 0] } colorPerVertex FALSE", TRUE,
         "[ 1 0 0, 1 0 0 ]"},
        {"per-vertex normals", "normal Normal { vector [0 0 1, 0 1 0, 1 0 0] }", TRUE,
         "[ 0 0 1, 0 1 0, 1 0 0, 1 0 0, 1 0 0, 1 0 0 ]"},
        // Nothing to copy from: reported, left empty.
        {"empty texture", "texCoord TextureCoordinate { point [0 0, 0 0, 0 0] }", TRUE, "[  ]",
         TRUE},
        {"enough colours", "color Color { color [1 0 0, 0 1 0] } colorPerVertex FALSE", FALSE,
         "[ 1 0 0, 0 1 0 ]"},
        {"indexed colours", "color Color { color [1 0 0] } colorIndex [0 0] colorPerVertex FALSE",
         FALSE, "1 0 0"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        JwPEPObject* object = objectFor("0 1 2 -1 3 4 5", row.fields);
        ASSERT_NE(object, nullptr);
        // The list is read with three values and emptied afterwards; deleteValues(0) removes
        // everything from entry 0 on.
        if (row.emptied) texCoordsOf(object)->point.deleteValues(0);
        // Each row gives one kind of attribute, so the first node found is the one under test.
        auto values = [&] {
            if (colorsOf(object) != nullptr) return textOf(colorsOf(object)->color);
            if (normalsOf(object) != nullptr) return textOf(normalsOf(object)->vector);
            return textOf(texCoordsOf(object)->point);
        };
        const std::string before = values();
        EXPECT_EQ(object->incorrectAttributesExist(FALSE), row.found);
        EXPECT_EQ(values(), before);
        // Starts at -1, which differs from both TRUE and FALSE, so a command body that never ran
        // would show.
        int fixed = -1;
        runInCommand([&] { fixed = object->incorrectAttributesExist(TRUE); });
        EXPECT_EQ(fixed, row.found);
        EXPECT_EQ(values(), row.fixed);
        // The empty texture is reported but not changed, and rows with nothing missing are not
        // changed either, so there is no step of theirs to undo.
        if (before != row.fixed) {
            scene->getUndoBuffer()->undo(1);
            EXPECT_EQ(values(), before);
        }
        release();
    }
}

// Both shapes use the same coordinate and colour nodes. Making the first independent must leave
// the second and the shared nodes as they were.
TEST_F(JwPEPObjectEditsTest, SharedNodesGetCopiesOfTheUsedValues) {
    JwScene* scene = makeCurrentScene();
    // The first shape uses three of the four points and two of the seven colours, so a plain copy
    // of the nodes could be told from one holding used values only.
    const std::string text =
        "#VRML V2.0 utf8\n"
        "Shape { geometry IndexedFaceSet { coord DEF C Coordinate { point [0 0 0, 1 0 0, 1 1 0, "
        "0 1 0] } color DEF K Color { color [0 0 0, .1 .1 .1, .2 .2 .2, .3 .3 .3, .4 .4 .4, .5 .5 "
        ".5, .6 .6 .6] } colorPerVertex FALSE colorIndex [5 6] coordIndex [3 1 2 -1 2 3 1 -1] } }\n"
        "Shape { geometry IndexedFaceSet { coord USE C color USE K coordIndex [0 1 2 -1] } }\n";
    SoInput in;
    in.setBuffer(text.data(), text.size());
    SoNodeList nodes;
    ZvFileContext context;
    ASSERT_EQ(ZvDB::readAll(&in, &context, nodes), 1);
    ASSERT_EQ(nodes.getLength(), 2);
    std::vector<ZvNode*> carriers;
    for (int i = 0; i < nodes.getLength(); ++i) {
        carriers.push_back(JwObject::objectify(static_cast<ZvNode*>(nodes[i])));
        ASSERT_NE(carriers.back(), nullptr);
        scene->getSceneRoot()->addChild(carriers.back());
    }
    JwObject* found = carriers[0]->getObject();
    ASSERT_TRUE(found != nullptr && found->isOfType(JwPEPObject::getClassTypeId()));
    auto* object = static_cast<JwPEPObject*>(found);
    ASSERT_TRUE(object->buildPEPLists());
    ZvIndexedFaceSet* set = object->getFaceSet();
    // Kept as pointers, because undo must bring back these very nodes; copies with equal values
    // would still leave the shapes separated.
    SoNode* sharedCoords = set->coord.getValue();
    SoNode* sharedColors = set->color.getValue();
    const std::string before = wholeFaceSet(object);

    // With FALSE the call only reports sharing; with TRUE it also replaces the shared nodes.
    EXPECT_TRUE(object->instancedSubnodesExist(FALSE));
    int fixed = FALSE;
    runInCommand([&] { fixed = object->instancedSubnodesExist(TRUE); });
    EXPECT_TRUE(fixed);
    EXPECT_FALSE(object->instancedSubnodesExist(FALSE));
    EXPECT_NE(set->coord.getValue(), sharedCoords);
    // Points 3, 1, 2 in order of first use; colours 5 and 6 only.
    EXPECT_EQ(textOf(coordsOf(object)->point), "[ 0 1 0, 1 0 0, 1 1 0 ]");
    // Old point 3 becomes 0 while 1 and 2 keep their numbers, so 3 1 2 turns into 0 1 2 and 2 3 1
    // into 2 0 1.
    EXPECT_EQ(textOf(set->coordIndex), "[ 0, 1, 2, -1, 2, 0, 1, -1 ]");
    EXPECT_EQ(textOf(colorsOf(object)->color), "[ 0.5 0.5 0.5, 0.6 0.6 0.6 ]");
    // Colours 5 and 6 moved to the front of the new node, and the per-face index follows them.
    EXPECT_EQ(textOf(set->colorIndex), "[ 0, 1 ]");
    // The lists must already match the smaller node, without another call to buildPEPLists: three
    // points, not four.
    EXPECT_TRUE(object->PEPListsAreBuilt());
    EXPECT_EQ(object->getNumPoints(), 3);
    auto* other =
        static_cast<ZvIndexedFaceSet*>(static_cast<ZvShape*>(nodes[1])->geometry.getValue());
    // The other shape still has the shared node, with its four points.
    EXPECT_EQ(other->coord.getValue(), sharedCoords);
    EXPECT_EQ(static_cast<ZvCoordinate*>(sharedCoords)->point.getNum(), 4);

    scene->getUndoBuffer()->undo(1);
    EXPECT_EQ(set->coord.getValue(), sharedCoords);
    EXPECT_EQ(set->color.getValue(), sharedColors);
    EXPECT_EQ(wholeFaceSet(object), before);
}

TEST_F(JwPEPObjectEditsTest, SelectAndDeselectAllAnswerOnlyWhileEditing) {
    JwScene* scene = makeCurrentScene();
    JwPEPObject* object = objectFor("0 1 2 -1");
    ASSERT_NE(object, nullptr);
    ASSERT_TRUE(object->buildPEPLists());
    // Outside editing even JW_APPLY is refused and selects nothing.
    EXPECT_FALSE(object->selectAllDetails(JW_CHECK));
    EXPECT_FALSE(object->selectAllDetails(JW_APPLY));
    EXPECT_EQ(object->getNumSelectedPoints(), 0);

    object->setBeingEdited(TRUE);
    // Nothing is selected yet, so selecting all is possible and deselecting all is not. Asking
    // must not select anything.
    EXPECT_TRUE(object->selectAllDetails(JW_CHECK));
    EXPECT_FALSE(object->deselectAllDetails(JW_CHECK));
    EXPECT_EQ(object->getNumSelectedPoints(), 0);
    int done = FALSE;
    runInCommand([&] { done = object->selectAllDetails(JW_APPLY); });
    EXPECT_TRUE(done);
    EXPECT_EQ(object->getNumSelectedPoints(), 6);
    // With all six points selected the answers are the other way round.
    EXPECT_FALSE(object->selectAllDetails(JW_CHECK));
    EXPECT_TRUE(object->deselectAllDetails(JW_CHECK));
    scene->getUndoBuffer()->undo(1);
    EXPECT_EQ(object->getNumSelectedPoints(), 0);

    // Selected outside a command, so the undo further down takes back the deselection alone and
    // finds this point again.
    object->setPointSelection(object->getPoint(1), TRUE);
    runInCommand([&] { done = object->deselectAllDetails(JW_APPLY); });
    EXPECT_EQ(object->getNumSelectedPoints(), 0);
    scene->getUndoBuffer()->undo(1);
    EXPECT_EQ(object->getSelectedPoint(0), object->getPoint(1));
}

// Undoing this item must first clear the located highlight and then announce the changed
// selection; the recorded calls check that order.
TEST_F(JwPEPObjectEditsTest, MotionUndoRedrawsTheSelection) {
    JwPEPObject* object = objectFor("0 1 2 -1");
    ASSERT_NE(object, nullptr);
    std::vector<std::string> calls;
    // The lambdas capture nothing, so they convert to plain function pointers. They are kept in
    // variables because removal needs the same function and data as registration.
    SoCallbackListCB* clear = [](void* data, void*) {
        static_cast<std::vector<std::string>*>(data)->push_back("clear");
    };
    SoCallbackListCB* changed = [](void* data, void*) {
        static_cast<std::vector<std::string>*>(data)->push_back("changed");
    };
    object->addClearLocateCB(clear, &calls);
    object->addSelectionChangeCB(changed, &calls);
    auto* item = new JwPEPObjectMotionCBUndo(object);
    // The test holds the item itself, since no undo buffer owns it here.
    item->ref();
    EXPECT_EQ(item->getWeight(), 56);
    EXPECT_EQ(SoType::fromName("JwPEPObjectMotionCBUndo"), item->getTypeId());
    item->undo();
    EXPECT_EQ(calls, (std::vector<std::string>{"clear", "changed"}));
    item->unref();
    // The callbacks point at the local list of calls, so they are removed before it goes out of
    // scope.
    object->removeClearLocateCB(clear, &calls);
    object->removeSelectionChangeCB(changed, &calls);
}

}  // namespace

namespace {

// Counts callbacks and runs pending sensors by hand, as no event loop does so here.
class JwPEPObjectReactionsTest : public PEPObjectFixture {
protected:
    // The data pointer is the test's own counter, so the callback must be removed before that
    // counter goes out of scope.
    static void note(void* data, void*) { ++*static_cast<int*>(data); }
    // The argument says that the application is idle, so idle sensors are run along with the other
    // delayed ones.
    static void runQueues() { SoDB::getSensorManager()->runDelayQueue(true); }
};

// Writes the coordinate index directly, past the object's own editing methods, and expects the
// lists to follow without an explicit rebuild.
TEST_F(JwPEPObjectReactionsTest, OutsideIndexChangeRebuildsAndUndoRestoresTheSelection) {
    JwScene* scene = makeCurrentScene();
    JwPEPObject* object = objectFor("0 1 2 -1");
    ASSERT_NE(object, nullptr);
    ASSERT_TRUE(object->buildPEPLists());
    object->setBeingEdited(TRUE);
    object->setPointSelection(object->getPoint(1), TRUE);
    int cleared = 0;
    object->addClearLocateCB(&note, &cleared);
    runInCommand([&] {
        SoMFInt32& coordIndex = object->getFaceSet()->coordIndex;
        // Saved ahead of the change, while the field still holds the old indices that undo must
        // restore.
        manager()->saveUndoItem(new JwFieldUndo(&coordIndex, 0));
        coordIndex.set("[0 1 2 -1 2 1 3 -1]");
    });
    // The second triangle shows that the lists were rebuilt. The selection belonged to the old
    // ones and is dropped, and the highlight is cleared exactly once.
    EXPECT_EQ(object->getNumPolys(), 2);
    EXPECT_EQ(object->getNumSelectedPoints(), 0);
    EXPECT_EQ(cleared, 1);
    // The selection comes back after the indices it belonged to.
    scene->getUndoBuffer()->undo(1);
    EXPECT_EQ(textOf(object->getFaceSet()->coordIndex), "[ 0, 1, 2, -1 ]");
    EXPECT_EQ(object->getNumPolys(), 1);
    EXPECT_EQ(object->getSelectedPoint(0), object->getPoint(1));
    object->removeClearLocateCB(&note, &cleared);
    object->setBeingEdited(FALSE);
}

// Tells two kinds of outside change apart by the number of points: an equal count is taken as
// motion and keeps the selection, a different count forces a rebuild.
TEST_F(JwPEPObjectReactionsTest, OutsidePointChanges) {
    makeCurrentScene();
    JwPEPObject* object = objectFor("0 1 2 -1");
    ASSERT_NE(object, nullptr);
    ASSERT_TRUE(object->buildPEPLists());
    object->setBeingEdited(TRUE);
    object->setPointSelection(object->getPoint(0), TRUE);
    int moved = 0;
    object->addSelectionMotionCB(&note, &moved);
    auto* coords = static_cast<ZvCoordinate*>(object->getFaceSet()->coord.getValue());
    // Same count: the selected points moved.
    coords->point.set1Value(0, SbVec3f(0, 0, 1));
    // The object reacts from a delayed sensor, so the motion shows only after the queue has run.
    runQueues();
    EXPECT_EQ(moved, 1);
    EXPECT_EQ(object->getNumSelectedPoints(), 1);
    // Another count: rebuilt with nothing selected.
    runInCommand([&] {
        // Writing entry 6 of a list of six extends it to seven.
        coords->point.set1Value(6, SbVec3f(5, 5, 5));
        // The queue runs inside the command, so the rebuild happens while that is still open.
        runQueues();
    });
    EXPECT_EQ(object->getNumPoints(), 7);
    EXPECT_EQ(object->getNumSelectedPoints(), 0);
    EXPECT_EQ(moved, 1);
    // The object's own edits are not taken for disturbances.
    object->selectAll();
    runQueues();
    EXPECT_EQ(moved, 1);
    object->removeSelectionMotionCB(&note, &moved);
    object->setBeingEdited(FALSE);
}

// While a route can overwrite the points, their number is not the editor's to change. The lock
// must come with the route and go with it.
TEST_F(JwPEPObjectReactionsTest, RoutesIntoThePointsLockTheTopology) {
    JwPEPObject* object = objectFor("0 1 2 -1");
    ASSERT_NE(object, nullptr);
    object->setBeingEdited(TRUE);
    EXPECT_FALSE(object->getTopologyIsLocked());
    // The source is referenced for the whole test, so that it outlives the route from its field.
    auto* source = new ZvCoordinate;
    source->ref();
    auto* coords = static_cast<ZvCoordinate*>(object->getFaceSet()->coord.getValue());
    ASSERT_TRUE(ZvRoute::add(&source->point, &coords->point, FALSE, TRUE, TRUE));
    // The lock is read straight after the route is added, with no queue run in between.
    EXPECT_TRUE(object->getTopologyIsLocked());
    ZvRoute::remove(&source->point, &coords->point);
    EXPECT_FALSE(object->getTopologyIsLocked());
    object->setBeingEdited(FALSE);
    source->unref();
}

// Calls handleEvent directly in three states: not edited, edited, and edited with an override. The
// callbacks write their names into one list, which shows both which ones ran and in what order.
TEST_F(JwPEPObjectReactionsTest, EventCallbacksWhileEdited) {
    JwPEPObject* object = objectFor("0 1 2 -1");
    ASSERT_NE(object, nullptr);
    SoHandleEventAction action{SbViewportRegion(100, 100)};
    std::vector<std::string> calls;
    SoCallbackListCB* before = [](void* data, void*) {
        static_cast<std::vector<std::string>*>(data)->push_back("before");
    };
    SoCallbackListCB* after = [](void* data, void*) {
        static_cast<std::vector<std::string>*>(data)->push_back("after");
    };
    // The word override is special only in member function declarations, so it is a legal variable
    // name here.
    SoCallbackListCB* override = [](void* data, void*) {
        static_cast<std::vector<std::string>*>(data)->push_back("override");
    };
    object->addEventsBeforeCB(before, &calls);
    object->addEventsAfterCB(after, &calls);
    // Not being edited yet, so none of the registered callbacks may run.
    object->handleEvent(&action);
    EXPECT_TRUE(calls.empty());
    object->setBeingEdited(TRUE);
    object->handleEvent(&action);
    EXPECT_EQ(calls, (std::vector<std::string>{"before", "after"}));
    calls.clear();
    // An override replaces the before and after callbacks, though both are still registered.
    object->addEventsOverrideCB(override, &calls);
    object->handleEvent(&action);
    EXPECT_EQ(calls, (std::vector<std::string>{"override"}));
    object->setBeingEdited(FALSE);
}

// Without points there is nothing to bound. While edited, the object still reports a place in
// space, namely its transform's translation.
TEST_F(JwPEPObjectReactionsTest, AnEmptiedFaceSetIsBoundedByItsTransformsOrigin) {
    JwPEPObject* object = objectFor("0 1 2 -1");
    ASSERT_NE(object, nullptr);
    ASSERT_NE(object->getTransform(), nullptr);
    object->getTransform()->translation.setValue(1, 2, 3);
    static_cast<ZvCoordinate*>(object->getFaceSet()->coord.getValue())->point.deleteValues(0);
    object->setPosition(JwObject::BEFORE);
    SoGetBoundingBoxAction bounds{SbViewportRegion(100, 100)};
    bounds.apply(object->getNode());
    EXPECT_TRUE(bounds.getBoundingBox().isEmpty());
    object->setBeingEdited(TRUE);
    // The origin of the emptied shape, moved by the translation, lands at 1 2 3 and is all the box
    // contains.
    bounds.apply(object->getNode());
    EXPECT_EQ(bounds.getBoundingBox().getMin(), SbVec3f(1, 2, 3));
    EXPECT_TRUE(bounds.isCenterSet());
    object->setBeingEdited(FALSE);
}

// Sends the same gesture twice, once for the centre and once for the selection. Only the second
// may touch the coordinates, and there only point 2.
TEST_F(JwPEPObjectReactionsTest, GesturesMoveOnlyTheSelectedPointsAndNeverForTheCentre) {
    JwPEPObject* object = objectFor("0 1 2 -1");
    ASSERT_NE(object, nullptr);
    ASSERT_TRUE(object->buildPEPLists());
    object->setBeingEdited(TRUE);
    object->setPointSelection(object->getPoint(2), TRUE);
    int moved = 0;
    object->addSelectionMotionCB(&note, &moved);
    auto* coords = static_cast<ZvCoordinate*>(object->getFaceSet()->coord.getValue());
    const std::string before = textOf(coords->point);
    struct Row {
        const char* name;
        int whatToMove;
        SbVec3f point2;
        int motions;
    };
    const Row rows[] = {
        {"centre", JwMotionGesture::CENTER, SbVec3f(1, 1, 0), 0},
        {"selection", JwMotionGesture::SELECTION, SbVec3f(1, 1.5f, 0), 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Each row starts from the original points, and the counter is reset after that write, so
        // only the gesture can raise it.
        coords->point.set(before.c_str());
        moved = 0;
        // The line points along y, so an amount of 0.5 takes point 2 from 1 1 0 to 1 1.5 0.
        JwTranslateInLineGesture gesture(SbMatrix::identity(),
                                         SbLine(SbVec3f(0, 0, 0), SbVec3f(0, 1, 0)));
        gesture.setWhatToMove(row.whatToMove);
        gesture.setMotionAmount(0.5f);
        const SbMatrix identity = SbMatrix::identity();
        // A whole motion is start, middle and end. The three calls together must give one motion
        // callback, not one each.
        object->respondToMotionStart(&gesture, identity, identity);
        object->respondToMotionMiddle(&gesture, identity, identity);
        object->respondToMotionEnd(&gesture, identity, identity);
        EXPECT_EQ(coords->point[2], row.point2);
        EXPECT_EQ(coords->point[1], SbVec3f(1, 0, 0));
        EXPECT_EQ(moved, row.motions);
    }
    object->removeSelectionMotionCB(&note, &moved);
    object->setBeingEdited(FALSE);
}

// Checks where the dragger sits, how large it is and which handles it shows as the selection grows
// from one point to two.
TEST_F(JwPEPObjectReactionsTest, TheDraggerSurroundsTheSelectedPointsWithHandlesToSuit) {
    JwPEPObject* object = objectFor("0 1 2 -1");
    ASSERT_NE(object, nullptr);
    ASSERT_TRUE(object->buildPEPLists());
    JwViewManager* views = JwManagerManager::getViewManager();
    FixedTestView view;
    views->addView(&view);
    // The smallest size of the box is given in pixels, so there must be an active view to convert
    // it to scene units.
    views->setActiveView(&view);
    JwMotionManager* motion = JwManagerManager::getMotionManager();
    auto* master = dynamic_cast<JwDragger*>(motion->getMasterDragger());
    ASSERT_NE(master, nullptr);
    object->setDragger(master);
    object->setBeingEdited(TRUE);
    EXPECT_FALSE(object->locateHighlight(nullptr)) << "no whole-shape highlight while edited";
    // Gives three switch values, in which 1 stands for a group of handles that is shown.
    auto handles = [&] { return handleSwitchesOf(master); };
    // Takes the dragger's matrix apart: the translation is the centre of the box and the scale is
    // half its size on each axis.
    auto box = [&](SbVec3f& centre, SbVec3f& half) {
        SbRotation rotation, scaleOrientation;
        SoDragger::getTransformFast(master->getMotionMatrix(), centre, rotation, half,
                                    scaleOrientation);
    };
    SbVec3f centre, half;

    // One point: translation only, and a box of 25 pixels across (0.125
    // each way in this view) round it.
    object->setPointSelection(object->getPoint(2), TRUE);
    // A single point can only be moved, so just the last group is on. 25 pixels measure 0.25 units
    // here, which makes 100 pixels to the unit.
    EXPECT_EQ(handles(), (std::vector<int>{0, 0, 1}));
    box(centre, half);
    EXPECT_TRUE(centre.equals(SbVec3f(1, 1, 0), 1e-5f));
    EXPECT_TRUE(half.equals(SbVec3f(0.125f, 0.125f, 0.125f), 1e-4f)) << half[0] << " " << half[2];

    // Two points span the box in x and y; the flat z keeps the minimum.
    object->setPointSelection(object->getPoint(0), TRUE);
    // With a second point there is an extent to work on, and the other two groups come on.
    EXPECT_EQ(handles(), (std::vector<int>{1, 1, 1}));
    box(centre, half);
    // The points 0 0 0 and 1 1 0 have their middle at 0.5 0.5 0 and reach 0.5 to each side in x
    // and y.
    EXPECT_TRUE(centre.equals(SbVec3f(0.5f, 0.5f, 0), 1e-5f));
    EXPECT_TRUE(half.equals(SbVec3f(0.5f, 0.5f, 0.125f), 1e-4f));

    object->setDragger(nullptr);
    object->setBeingEdited(FALSE);
    views->release();
}

// Picks a unit square from above at chosen spots and checks which feature wins. At 100 pixels to
// the unit, an offset of 0.05 is 5 pixels.
TEST_F(JwPEPObjectReactionsTest, ThePickSnapsToTheFeatureNearestOnScreen) {
    JwPEPObject* object = objectFor("0 1 2 3 -1", "", "0 0 0, 1 0 0, 1 1 0, 0 1 0");
    ASSERT_NE(object, nullptr);
    struct Row {
        const char* name;
        float x, y;
        int midpoints;
        int feature, edgeA, edgeB;
    };
    // The first two rows hold the limit for a vertex between 8.9 and 9.05 pixels. An edge must be
    // clearly nearer than the next one: 5 against 50 wins, while 6 against 7.5 and 5.4 against 7.2
    // fall back to the face. In the fourth row the corner is 9.6 pixels away, too far to count as
    // a vertex.
    const Row rows[] = {
        {"vertex 8.9 px away, nearer neighbour 3", 0.0534f, 0.0712f, FALSE, ZvFaceDetail::VERTEX, 0,
         3},
        {"vertex 9.05 px away: edges 5.4 and 7.2 px, no clear winner", 0.0543f, 0.0724f, FALSE,
         ZvFaceDetail::FACE, 3, 0},
        {"edge 5 px away, the next 50", 0.5f, 0.05f, FALSE, ZvFaceDetail::EDGE, 0, 1},
        {"edge 6 px, the next 7.5: no clear winner", 0.075f, 0.06f, FALSE, ZvFaceDetail::FACE, 0,
         1},
        {"midpoint 8 px away beats its nearer segment", 0.5f, 0.08f, TRUE,
         ZvFaceDetail::EDGE_MIDPOINT, 0, 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        PEPTopDownPick pick(object, row.x, row.y);
        ASSERT_NE(pick.hit(), nullptr);
        const ZvPickedPoint picked = pick.picked();
        int vertex = -1, edgeA = -1, edgeB = -1, face = -1;
        EXPECT_EQ(
            object->getClosestFeature(picked, vertex, edgeA, edgeB, face, TRUE, row.midpoints),
            row.feature);
        // The two ends may come in either order, so the smaller and the larger are compared
        // separately. They are filled in for vertex and face results too, naming the nearest edge.
        EXPECT_EQ(std::min(edgeA, edgeB), std::min(row.edgeA, row.edgeB));
        EXPECT_EQ(std::max(edgeA, edgeB), std::max(row.edgeA, row.edgeB));
        // The vertex and face numbers stay at -1 unless that feature is the answer; the square has
        // one face, number 0, and the rows aim near corner 0.
        EXPECT_EQ(vertex, row.feature == ZvFaceDetail::VERTEX ? 0 : -1);
        EXPECT_EQ(face, row.feature == ZvFaceDetail::FACE ? 0 : -1);
        // The call also leaves its answer in the detail of the picked point, where later readers
        // of the same pick find it.
        const auto* detail = static_cast<const ZvFaceDetail*>(picked.getDetail());
        EXPECT_EQ(detail->getSnapFeature(), row.feature);
    }
}

}  // namespace
