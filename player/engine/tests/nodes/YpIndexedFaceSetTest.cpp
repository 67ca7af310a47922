/*
 * Loads small IndexedFaceSet worlds, builds their render record and compares the outcome with what
 * the lists deserve: the record's kind, the bits for rejected parts, the log and the triangles. A
 * bad coordIndex makes the whole record invalid, while a bad colour, normal or texture part is
 * dropped and the faces are still drawn. Later tests change a loaded node by events inside a
 * cascade and build again, or ask for the bounding box, to see that just the affected results
 * move.
 */
#include "RecordingRender.h"

#include <playercore/YpIndexedFaceSet.h>

#include <gtest/gtest.h>

namespace {
// Valid indices are 0 to 4, so 5 is the first one out of range. The last point sticks out to x =
// 2, which lets a bounding box tell whether index 4 is in use.
const char* const kFivePoints = "coord Coordinate { point [ 0 0 0, 1 0 0, 1 1 0, 0 1 0, 2 0 0 ] }";

// Names the node F, by which the tests look it up, and puts the given fields after the shared
// coordinates.
std::string faceSet(const std::string& fields) {
    return std::string("DEF F IndexedFaceSet { ") + kFivePoints + " " + fields + " }";
}
}  // namespace

// Each case loads its world, builds it once and expects at most one message, even where several
// elements of a list would fail.
TEST(YpIndexedFaceSetTest, ListsAreCheckedAgainstTheDataBeforeTheyAreHandedOver) {
    struct Case {
        const char* name;
        std::string world;
        // Element numbers are zero-based positions in the whole list, separators included: in 0 1
        // 2 -1 3 4 -1 the short face starts at element 4. In the same way a normalIndex for 0 1 2
        // -1 0 2 3 needs 7 entries, not 6.
        const char* message;  // null: nothing logged
        // An empty coordIndex also gives kInvalid, but without a message or a rejected part:
        // having nothing to draw is no error.
        int kind;
        // A short face is skipped rather than spoiling the rest, so 0 1 2 -1 3 4 -1 still yields
        // one triangle.
        int triangles;
        // Bits for the rejected parts, as the cases pair them: 0x08 colours, 0x10 coordinate
        // indices, 0x20 texture coordinates, 0x40 normals. A short face sets none of them.
        uint32_t invalid;
    } cases[] = {
        {"coordinate out of range", faceSet("coordIndex [ 0 1 5 ]"),
         "IndexedFaceSet has an invalid coordIndex value (element 2 is 5, maximum value is 4)",
         YpGeometryRenderObject::kInvalid, 0, 0x10},
        {"short face", faceSet("coordIndex [ 0 1 2 -1 3 4 -1 ]"),
         "IndexedFaceSet has a face defined with less than 3 vertices (starting with element 4)",
         YpGeometryRenderObject::kFaces, 1, 0},
        {"normals per face too few",
         faceSet("coordIndex [ 0 1 2 -1 0 2 3 ] normalPerVertex FALSE "
                 "normal Normal { vector [ 0 0 1 ] }"),
         "IndexedFaceSet has too few normal values (have 1, need 2)",
         YpGeometryRenderObject::kFaces, 2, 0x40},
        {"empty coordIndex", faceSet(""), nullptr, YpGeometryRenderObject::kInvalid, 0, 0},
        {"without coordinates", "DEF F IndexedFaceSet { coordIndex [ 0 1 2 ] }",
         "IndexedFaceSet has an invalid coordIndex value (element 0 is 0, maximum value is -1)",
         YpGeometryRenderObject::kInvalid, 0, 0x10},
        {"colours shared without values", faceSet("coordIndex [ 0 1 2 ] color Color { color [ ] }"),
         "IndexedFaceSet has colorIndex values (using the coordIndex values) but no colors in the "
         "Color node",
         YpGeometryRenderObject::kFaces, 1, 0x08},
        {"colour index out of range",
         faceSet("coordIndex [ 0 1 2 ] colorIndex [ 0 3 0 ] color Color { color [ 1 0 0 ] }"),
         "IndexedFaceSet has an invalid colorIndex value (element 1 is 3, maximum value is 0)",
         YpGeometryRenderObject::kFaces, 1, 0x08},
        // An index equal to the value count is one past the last value.
        {"colour index at the colour count",
         faceSet("coordIndex [ 0 1 2 ] colorIndex [ 0 1 0 ] color Color { color [ 1 0 0 ] }"),
         "IndexedFaceSet has an invalid colorIndex value (element 1 is 1, maximum value is 0)",
         YpGeometryRenderObject::kFaces, 1, 0x08},
        {"normal index at the normal count",
         faceSet("coordIndex [ 0 1 2 ] normalIndex [ 0 0 1 ] normal Normal { vector [ 0 0 1 ] }"),
         "IndexedFaceSet has an invalid normalIndex value (element 2 is 1, maximum value is 0)",
         YpGeometryRenderObject::kFaces, 1, 0x40},
        {"texture index at the point count",
         faceSet("coordIndex [ 0 1 2 ] texCoordIndex [ 4 1 2 ] "
                 "texCoord TextureCoordinate { point [ 0 0, 1 0, 1 1, 0 1 ] }"),
         "IndexedFaceSet has an invalid texCoordIndex value (element 0 is 4, maximum value is 3)",
         YpGeometryRenderObject::kFaces, 1, 0x20},
        {"negative colour per face",
         faceSet("coordIndex [ 0 1 2 ] colorPerVertex FALSE "
                 "colorIndex [ -1 ] color Color { color [ 1 0 0 ] }"),
         "IndexedFaceSet has an invalid colorIndex value for colorPerVertex = FALSE (element 0 is "
         "-1)",
         YpGeometryRenderObject::kFaces, 1, 0x08},
        {"texture list not lined up",
         faceSet("coordIndex [ 0 1 2 -1 0 2 3 ] texCoordIndex [ 0 1 2 3 -1 0 1 ] "
                 "texCoord TextureCoordinate { point [ 0 0, 1 0, 1 1, 0 1 ] }"),
         "IndexedFaceSet has texCoordIndex values that do not line up with the coordIndex values "
         "(element 3)",
         YpGeometryRenderObject::kFaces, 2, 0x20},
        {"normal index too short",
         faceSet("coordIndex [ 0 1 2 -1 0 2 3 ] normalIndex [ 0 0 0 ] "
                 "normal Normal { vector [ 0 0 1 ] }"),
         "IndexedFaceSet has too few normalIndex values (have 3, need 7)",
         YpGeometryRenderObject::kFaces, 2, 0x40},
        {"everything valid",
         faceSet("coordIndex [ 0 1 2 -1 0 2 3 ] normal Normal { vector [ 0 0 1 ] } "
                 "normalIndex [ 0 0 0 -1 0 0 0 ] color Color { color [ 1 0 0 ] } "
                 "colorPerVertex FALSE colorIndex [ 0 0 ]"),
         nullptr, YpGeometryRenderObject::kFaces, 2, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Capture and scene are new for each case, so counts start at zero. The capture comes
        // first so that messages from loading are counted as well as those from building.
        LogCapture capture;
        RenderScene scene;
        ASSERT_TRUE(scene.load(c.world));
        auto* set = static_cast<YpIndexedFaceSet*>(scene.node("F"));
        YpGeometryRenderObject* record = scene.build(set);
        EXPECT_EQ(record->kind, c.kind);
        EXPECT_EQ(set->getInvalidParts(), c.invalid);
        if (c.message) {
            EXPECT_EQ(capture.count(), 1u);
            EXPECT_TRUE(logged(capture, c.message)) << capture.last();
        } else {
            EXPECT_EQ(capture.count(), 0u) << capture.last();
        }
        auto* faces = static_cast<RecordingFaceSet*>(record->getFaceSet());
        // A record without a face set counts as zero triangles, which is what the invalid cases
        // expect.
        const int triangles = faces ? int(preparedTriangles(faces).size()) : 0;
        EXPECT_EQ(triangles, c.triangles);
        // A part that failed is withheld: the face set makes its own normals.
        if (faces && (c.invalid & 0x40)) {
            EXPECT_EQ(faces->normals, nullptr);
            EXPECT_NE(faces->getNormalData(), nullptr);
        }
    }
}

TEST(YpIndexedFaceSetTest, OnlyThePartsThatChangedAreCheckedAndHandedOverAgain) {
    LogCapture capture;
    RenderScene scene;
    ASSERT_TRUE(scene.load(faceSet("coordIndex [ 0 1 2 ] color DEF C Color { color [ ] }")));
    auto* set = static_cast<YpIndexedFaceSet*>(scene.node("F"));
    RecordingFaceSet* faces = scene.faceSetOf(set);
    // With no colorIndex the coordIndex values pick the colours, and an empty Color node has none
    // to pick, so the colours start out rejected.
    EXPECT_EQ(set->getInvalidParts(), 0x08u);
    EXPECT_EQ(faces->colors, nullptr);
    // This has to be a copy, since the counters in the face set go on rising. It is read with at()
    // below because the copy is const.
    const auto before = faces->calls;
    // The Color gains values: only the colours are checked and given again.
    scene.cascade([&] {
        // Three colours are just enough for the indices 0 1 2, so the check that failed before now
        // passes.
        sendList<float>(scene.node("C"), "color", {1, 0, 0, 0, 1, 0, 0, 0, 1}, 3);
    });
    scene.build(set);
    EXPECT_EQ(set->getInvalidParts(), 0u);
    EXPECT_NE(faces->colors, nullptr);
    // The same face set is still in use after the second build; one more call for colours and no
    // more for coordinates shows that the update was partial.
    EXPECT_EQ(faces->calls["colors"], before.at("colors") + 1);
    EXPECT_EQ(faces->calls["coords"], before.at("coords"));
    EXPECT_EQ(faces->calls["coordIndex"], before.at("coordIndex"));
    // The one message dates from the first build. The second check finds valid colours and adds
    // nothing.
    EXPECT_EQ(capture.count(), 1u);
}

TEST(YpIndexedFaceSetTest, ACorrectedCoordIndexIsDrawnAgain) {
    LogCapture capture;
    RenderScene scene;
    ASSERT_TRUE(scene.load(faceSet("coordIndex [ 0 1 5 ]")));
    auto* set = static_cast<YpIndexedFaceSet*>(scene.node("F"));
    EXPECT_EQ(scene.build(set)->kind, YpGeometryRenderObject::kInvalid);
    scene.cascade([&] { sendList<int32_t>(set, "set_coordIndex", {0, 1, 4}); });
    YpGeometryRenderObject* record = scene.build(set);
    EXPECT_EQ(record->kind, YpGeometryRenderObject::kFaces);
    // The face set is fetched after the second build, once the record has turned from kInvalid to
    // kFaces.
    auto* faces = static_cast<RecordingFaceSet*>(record->getFaceSet());
    EXPECT_EQ(faces->coordIndex, (std::vector<int32_t>{0, 1, 4}));
    EXPECT_EQ(preparedTriangles(faces).size(), 1u);
    // Index 4 is the point 2 0 0, so the box now reaches x = 2.
    EXPECT_FLOAT_EQ(set->getBoundingBox().max[0], 2);
}

TEST(YpIndexedFaceSetTest, ANewCoordinateNodeMovesTheBoxAndANewColorNodeDoesNot) {
    RenderScene scene;
    ASSERT_TRUE(scene.load(faceSet("coordIndex [ 0 1 2 ]")));
    auto* set = static_cast<YpIndexedFaceSet*>(scene.node("F"));
    // The box covers the points that coordIndex uses, not the whole Coordinate node: 0 1 2 reach x
    // = 1, although the unused fifth point lies at x = 2.
    EXPECT_FLOAT_EQ(set->getBoundingBox().max[0], 1);
    scene.cascade([&] { sendNode(set, "color", scene.createBuiltinNode("Color")); });
    EXPECT_FLOAT_EQ(set->getBoundingBox().max[0], 1);
    scene.cascade([&] {
        YpNode* coord = scene.createBuiltinNode("Coordinate");
        // The points are filled in before the node is sent, so the face set receives finished
        // coordinates with a single event.
        ypMFSetValues(fieldOf(coord, "point"), 0, 3,
                      std::vector<float>{0, 0, 0, 3, 0, 0, 0, 3, 0}.data());
        sendNode(set, "coord", coord);
    });
    // No build runs in this test; the box has to follow the new node by itself.
    EXPECT_FLOAT_EQ(set->getBoundingBox().max[0], 3);
}
