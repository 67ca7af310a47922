/*
 * Exercises how an edited face set takes in another one and how polygons travel through the copy
 * buffer. The merge cases parse a second face set from VRML text, hand it to addInFaceSet and
 * compare the resulting index lists, values and bindings. The copy and paste cases carry polygons
 * in a selection detail and try both the JW_CHECK pass, which changes nothing, and the JW_APPLY
 * pass. The paste case makes a current scene first, since it is undone through that scene's
 * buffer.
 */
#include <scenecore/JwCopyBuffer.h>
#include <scenecore/JwPEPObject.h>
#include <scenecore/JwPEPSelectionDetail.h>
#include <scenecore/JwSelectionBase.h>
#include <scenecore/ZvColor.h>
#include <scenecore/ZvCoordinate.h>
#include <scenecore/ZvNormal.h>
#include <scenecore/ZvTextureCoordinate.h>

#include "PEPObjectFixture.h"

#include <string>

namespace {

class JwPEPObjectMergeTest : public PEPObjectFixture {
protected:
    void TearDown() override {
        if (other != nullptr) other->unref();
        PEPObjectFixture::TearDown();
    }
    // A face set read from its fields, held by the test.
    ZvIndexedFaceSet* faceSetOf(const std::string& fields) {
        const std::string text =
            "#VRML V2.0 utf8\nShape { geometry IndexedFaceSet { " + fields + " } }";
        ZvShape* read = readShape(text);
        if (read == nullptr) return nullptr;
        // The shape is held just long enough to take its geometry out: the face set gets its own
        // reference before the shape, which may be its sole owner, is let go. The previous face
        // set is released here too, so a pointer from an earlier call lasts only if something else
        // holds it.
        read->ref();
        if (other != nullptr) other->unref();
        other = static_cast<ZvIndexedFaceSet*>(read->geometry.getValue());
        other->ref();
        read->unref();
        return other;
    }
    static std::string colorsOf(ZvIndexedFaceSet* set) {
        auto* color = static_cast<ZvColor*>(set->color.getValue());
        return color != nullptr ? textOf(color->color) : "none";
    }
    static std::string pointsOf(ZvIndexedFaceSet* set) {
        return textOf(static_cast<ZvCoordinate*>(set->coord.getValue())->point);
    }

    // Holds the one reference the test owns; the next successful faceSetOf call or TearDown gives
    // it back.
    ZvIndexedFaceSet* other = nullptr;
};

// The edited set has six points, so the other's indices 0 1 2 move up to 6 7 8 and the merged set
// has nine points. Colours are appended in the same way: in the second row the one face colour
// becomes index 0 on three corners and the other's three colours become 1 2 3.
TEST_F(JwPEPObjectMergeTest, MergingBringsBothToCommonBindings) {
    struct Row {
        const char* name;
        const char* coordIndexA;
        const char* fieldsA;
        const char* fieldsB;
        int binding;
        const char* coordIndex;
        const char* colorIndex;
        const char* colors;
    };
    const char* triangle = "coord Coordinate { point [5 0 0, 6 0 0, 5 1 0] } coordIndex [0 1 2 -1]";
    const Row rows[] = {
        // The old faces get the default grey.
        {"per face into none", "0 1 2 -1", "", "color Color { color [1 0 0] } colorPerVertex FALSE",
         JwPEPObject::PER_FACE, "[ 0, 1, 2, -1, 6, 7, 8, -1 ]", "[  ]", "[ 0.8 0.8 0.8, 1 0 0 ]"},
        // Per vertex meets per face: both become per vertex indexed.
        {"per vertex into per face", "0 1 2 -1",
         "color Color { color [0 0 1] } colorPerVertex FALSE",
         "color Color { color [1 0 0, 0 1 0, 1 1 0] }", JwPEPObject::PER_VERTEX_INDEXED,
         "[ 0, 1, 2, -1, 6, 7, 8, -1 ]", "[ 0, 0, 0, -1, 1, 2, 3, -1 ]",
         "[ 0 0 1, 1 0 0, 0 1 0, 1 1 0 ]"},
        // A differing orientation reverses the other's polygons.
        {"other ccw", "0 1 2 -1", "", "ccw FALSE", JwPEPObject::NO_ATTRIBUTE,
         "[ 0, 1, 2, -1, 8, 7, 6, -1 ]", "[  ]", "none"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        JwPEPObject* object = objectFor(row.coordIndexA, row.fieldsA);
        ASSERT_NE(object, nullptr);
        ASSERT_TRUE(object->buildPEPLists());
        ZvIndexedFaceSet* b = faceSetOf(std::string(triangle) + " " + row.fieldsB);
        ASSERT_NE(b, nullptr);
        EXPECT_TRUE(object->addInFaceSet(b));
        ZvIndexedFaceSet* a = object->getFaceSet();
        EXPECT_EQ(object->getColorIndexType(), row.binding);
        // The merge converts b as well: in the second row it came in with plain per-vertex colours
        // and ends up indexed. A caller who still needs b's own bindings has to copy it first.
        EXPECT_EQ(object->getColorIndexType(b), row.binding);
        EXPECT_EQ(textOf(a->coordIndex), row.coordIndex);
        EXPECT_EQ(textOf(a->colorIndex), row.colorIndex);
        EXPECT_EQ(colorsOf(a), row.colors);
        EXPECT_EQ(object->getNumPoints(), 9);
        EXPECT_EQ(object->getNumPolys(), 2);
        EXPECT_TRUE(a->ccw.getValue());
        release();
    }
}

// Each polygon is turned round within its own slots and the -1 stays behind it: 1 3 2 moves up by
// 6 to 7 9 8 and then reads 8 9 7. The texture indices must turn in the same way, or corners would
// get each other's coordinates.
TEST_F(JwPEPObjectMergeTest, ReversedPolygonsTakeTheirIndexListsAlong) {
    JwPEPObject* object = objectFor("0 1 2 -1");
    ASSERT_NE(object, nullptr);
    ZvIndexedFaceSet* b = faceSetOf(
        "coord Coordinate { point [5 0 0, 6 0 0, 5 1 0, 6 1 0] } coordIndex [0 1 2 -1 1 3 2 -1] "
        "texCoord TextureCoordinate { point [0 0, 1 0, 0 1, 1 1] } texCoordIndex [0 1 2 -1 1 3 2 "
        "-1] ccw FALSE");
    ASSERT_NE(b, nullptr);
    ASSERT_TRUE(object->addInFaceSet(b));
    ZvIndexedFaceSet* a = object->getFaceSet();
    EXPECT_EQ(textOf(a->coordIndex), "[ 0, 1, 2, -1, 8, 7, 6, -1, 8, 9, 7, -1 ]");
    // The old face's texture indices point at default coordinates made for
    // the edited face set's six points.
    EXPECT_EQ(textOf(a->texCoordIndex), "[ 0, 1, 2, -1, 8, 7, 6, -1, 8, 9, 7, -1 ]");
    EXPECT_EQ(static_cast<ZvTextureCoordinate*>(a->texCoord.getValue())->point.getNum(), 10);
}

// Both directions are divided by the larger extent, 2, which keeps the proportions: (2, 1, 0.5)
// gets (1, 0.5). Point 2 belongs to no polygon but still needs an entry, since the list goes by
// point. The edited set's missing normal comes from the face itself: (2, 0, 0) x (0, 1, 0) = (0,
// 0, 2), at unit length (0, 0, 1).
TEST_F(JwPEPObjectMergeTest, DefaultTextureAndComputedNormals) {
    // A 2 x 1 x 0.5 box of points: S runs along x, T along y, both over 2.
    JwPEPObject* object = objectFor("0 1 3 -1", "", "0 0 0, 2 0 0, 2 1 0.5, 0 1 0");
    ASSERT_NE(object, nullptr);
    ZvIndexedFaceSet* b = faceSetOf(
        "coord Coordinate { point [5 0 0, 6 0 0, 5 1 0] } coordIndex [0 1 2 -1] texCoord "
        "TextureCoordinate { point [0 0, 1 0, 0 1] } normal Normal { vector [1 0 0] } "
        "normalPerVertex FALSE");
    ASSERT_NE(b, nullptr);
    ASSERT_TRUE(object->addInFaceSet(b));
    ZvIndexedFaceSet* a = object->getFaceSet();
    EXPECT_EQ(textOf(static_cast<ZvTextureCoordinate*>(a->texCoord.getValue())->point),
              "[ 0 0, 1 0, 1 0.5, 0 0.5, 0 0, 1 0, 0 1 ]");
    // The face 0 1 3 over (0,0,0), (2,0,0), (0,1,0) faces +z.
    EXPECT_EQ(textOf(static_cast<ZvNormal*>(a->normal.getValue())->vector), "[ 0 0 1, 1 0 0 ]");
    EXPECT_EQ(object->getNormalIndexType(), JwPEPObject::PER_FACE);
}

TEST_F(JwPEPObjectMergeTest, AnEmptyFaceSetTakesTheOtherAsItIs) {
    JwPEPObject* object = objectFor("");
    ASSERT_NE(object, nullptr);
    // Down to one point: reading refuses indices past the points.
    static_cast<ZvCoordinate*>(object->getFaceSet()->coord.getValue())->point.deleteValues(1);
    ZvIndexedFaceSet* b = faceSetOf(
        "coord Coordinate { point [5 0 0, 6 0 0, 5 1 0] } coordIndex [0 1 2 -1] color Color { "
        "color [1 0 0] } colorIndex [0] colorPerVertex FALSE");
    ASSERT_NE(b, nullptr);
    ASSERT_TRUE(object->addInFaceSet(b));
    ZvIndexedFaceSet* a = object->getFaceSet();
    // Nothing is shifted or kept from the edited set: its one remaining point is gone, the indices
    // start at 0 and the indexed per-face binding comes over unchanged.
    EXPECT_EQ(textOf(a->coordIndex), "[ 0, 1, 2, -1 ]");
    EXPECT_EQ(object->getColorIndexType(), JwPEPObject::PER_FACE_INDEXED);
    EXPECT_EQ(pointsOf(a), "[ 5 0 0, 6 0 0, 5 1 0 ]");
    // Its own nodes: editing it leaves the other face set alone.
    EXPECT_NE(a->coord.getValue(), b->coord.getValue());
    EXPECT_NE(a->color.getValue(), b->color.getValue());
}

// Polygon 1 comes first, so its points 2 1 3 become 0 1 2. Polygon 0 then reuses what is already
// numbered: point 0 is new and becomes 3, while 1 and 2 are found as 1 and 0, giving 3 1 0. The
// colours follow the polygons, green before red.
TEST_F(JwPEPObjectMergeTest, CopyingSelectedPolygonsNumbersInOrderOfFirstUse) {
    JwPEPObject* object =
        objectFor("0 1 2 -1 2 1 3 -1", "color Color { color [1 0 0, 0 1 0] } colorPerVertex FALSE");
    ASSERT_NE(object, nullptr);
    ASSERT_TRUE(object->buildPEPLists());
    // With no polygon selected the answer is a null pointer, not an empty face set.
    EXPECT_EQ(object->getCopyOfSelectedPolys(), nullptr);
    object->setPolySelection(object->getPoly(1), TRUE);
    object->setPolySelection(object->getPoly(0), TRUE);
    ZvIndexedFaceSet* copy = object->getCopyOfSelectedPolys();
    ASSERT_NE(copy, nullptr);
    copy->ref();
    // The second polygon was selected first: its points 2 1 3 come first.
    EXPECT_EQ(textOf(copy->coordIndex), "[ 0, 1, 2, -1, 3, 1, 0, -1 ]");
    EXPECT_EQ(pointsOf(copy), "[ 1 1 0, 1 0 0, 0 1 0, 0 0 0 ]");
    EXPECT_EQ(colorsOf(copy), "[ 0 1 0, 1 0 0 ]");
    EXPECT_FALSE(copy->colorPerVertex.getValue());
    copy->unref();
}

// Both rows run on the same object, so each must leave it as it was: the fitting paste is undone,
// and the refused one must not have changed anything.
TEST_F(JwPEPObjectMergeTest, PasteSelectsThePastedPolygonsAndUndoes) {
    JwScene* scene = makeCurrentScene();
    JwPEPObject* object = objectFor("0 1 2 -1");
    ASSERT_NE(object, nullptr);
    ASSERT_TRUE(object->buildPEPLists());
    object->setBeingEdited(TRUE);
    auto* detail = new JwPEPSelectionDetail;
    detail->ref();
    // A detail without a face set has nothing to paste and is turned down.
    EXPECT_FALSE(object->pasteSubselectionDetail(JW_CHECK, detail, TRUE));
    const std::string before = textOf(object->getFaceSet()->coordIndex);

    struct Row {
        const char* name;
        const char* fields;
        int pasted;
        const char* after;
    };
    const Row rows[] = {
        {"fitting", "coord Coordinate { point [5 0 0, 6 0 0, 5 1 0] } coordIndex [0 1 2 -1]", TRUE,
         "[ 0, 1, 2, -1, 6, 7, 8, -1 ]"},
        // A colour index past the colours is refused whole.
        {"index past the colours",
         "coord Coordinate { point [5 0 0, 6 0 0, 5 1 0] } coordIndex [0 1 2 -1] color Color { "
         "color [1 0 0] } colorIndex [0 0 0 -1] colorPerVertex TRUE",
         FALSE, "[ 0, 1, 2, -1 ]"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ZvIndexedFaceSet* b = faceSetOf(row.fields);
        ASSERT_NE(b, nullptr);
        // Reading refuses such a face set; a paste can still bring one.
        if (!row.pasted) b->colorIndex.set("[0 5 0 -1]");
        detail->setCopyBufferFaceSet(b);
        // The check passes for the bad face set too: it does not judge the indices, so a caller
        // must heed the result of JW_APPLY.
        EXPECT_TRUE(object->pasteSubselectionDetail(JW_CHECK, detail, TRUE));
        // Neither TRUE nor FALSE, so a command that did not run shows up.
        int pasted = -1;
        runInCommand([&] { pasted = object->pasteSubselectionDetail(JW_APPLY, detail, TRUE); });
        EXPECT_EQ(pasted, row.pasted);
        EXPECT_EQ(textOf(object->getFaceSet()->coordIndex), row.after);
        if (row.pasted) {
            EXPECT_EQ(object->getNumSelectedPolys(), 1);
            EXPECT_EQ(object->getSelectedPoly(0), object->getPoly(1));
            scene->getUndoBuffer()->undo(1);
            EXPECT_EQ(object->getNumPolys(), 1);
        }
        EXPECT_EQ(textOf(object->getFaceSet()->coordIndex), before);
        EXPECT_EQ(object->getColorIndexType(), JwPEPObject::NO_ATTRIBUTE);
    }
    detail->unref();
}

// JW_CHECK answers whether a copy is possible and leaves the buffer empty; JW_APPLY adds one
// selection and puts the copied face set into the detail.
TEST_F(JwPEPObjectMergeTest, CopyPutsTheSelectedPolygonsIntoTheCopyBuffer) {
    JwPEPObject* object = objectFor("0 1 2 -1 2 1 3 -1");
    ASSERT_NE(object, nullptr);
    ASSERT_TRUE(object->buildPEPLists());
    auto* detail = new JwPEPSelectionDetail;
    detail->ref();
    JwCopyBuffer buffer;
    object->setPolySelection(object->getPoly(1), TRUE);
    // Only while edited.
    EXPECT_FALSE(object->copySubselectionDetail(JW_CHECK, detail, &buffer));
    object->setBeingEdited(TRUE);
    EXPECT_TRUE(object->copySubselectionDetail(JW_CHECK, detail, &buffer));
    EXPECT_EQ(buffer.getNumSelections(), 0);

    ASSERT_TRUE(object->copySubselectionDetail(JW_APPLY, detail, &buffer));
    ASSERT_EQ(buffer.getNumSelections(), 1);
    EXPECT_EQ(buffer.getContentType(), JwCopyBuffer::COPY);
    ZvIndexedFaceSet* copied = detail->getCopyBufferFaceSet();
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(textOf(copied->coordIndex), "[ 0, 1, 2, -1 ]");
    EXPECT_EQ(pointsOf(copied), "[ 1 1 0, 1 0 0, 0 1 0 ]");
    // The copy's own object makes a detail object of it; this one does not.
    JwObject* copyObject = buffer.getSelection(0)->getObject();
    ASSERT_TRUE(copyObject != nullptr && copyObject->isOfType(JwPEPObject::getClassTypeId()));
    // The buffer's object and the detail share one face set node, so a change through either shows
    // in both.
    EXPECT_EQ(static_cast<JwPEPObject*>(copyObject)->getFaceSet(), copied);
    JwObject* made = nullptr;
    EXPECT_TRUE(copyObject->createDetailObject(JW_CHECK, detail, made));
    EXPECT_EQ(made, nullptr);
    EXPECT_FALSE(object->createDetailObject(JW_APPLY, detail, made));

    object->deselectAll();
    EXPECT_FALSE(object->copySubselectionDetail(JW_APPLY, detail, &buffer));
    buffer.clear();
    object->setBeingEdited(FALSE);
    detail->unref();
}

}  // namespace
