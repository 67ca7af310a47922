/*
 * Exercises an extrusion node through the mesh it builds: its side and cap face sets, triangle
 * counts, recorded GL calls, validity messages, reactions to insertions and change callbacks. The
 * fixture puts one default extrusion under root, and tests then edit its fields. A counting
 * traversal has to come between an edit and a look at the face sets, because the rebuild is
 * observed there; pointsOf and indicesOf then copy the fields out for comparison. Side points are
 * laid out row by row, one row per spine point, so most expected positions are found by row and
 * column.
 */
#include <scenecore/ZvCoordinate.h>
#include <scenecore/ZvExtrusion.h>
#include <scenecore/ZvIndexedFaceSet.h>

#include "GeometryTestSupport.h"

#include <cmath>
#include <functional>
#include <string>
#include <vector>

class ZvExtrusionTest : public GeometrySceneTest {
protected:
    void SetUp() override {
        // The base fixture supplies root, so it has to run before the extrusion is added to it.
        GeometrySceneTest::SetUp();
        extrusion = new ZvExtrusion;
        root->addChild(extrusion);
    }

    // Counts everything under root with a fresh action. The callback test calls it only for its
    // side effect, which is to make a stale mesh rebuild.
    int triangles() {
        ZvCountAction count;
        count.apply(root);
        return count.getNumTriangles();
    }
    static std::vector<SbVec3f> pointsOf(ZvIndexedFaceSet* ifs) {
        // The cast is unchecked: it relies on the face set holding a ZvCoordinate, as the built
        // side set does.
        const auto* coords = static_cast<ZvCoordinate*>(ifs->coord.getValue());
        std::vector<SbVec3f> result;
        for (int i = 0; i < coords->point.getNum(); ++i) result.push_back(coords->point[i]);
        return result;
    }
    static std::vector<int32_t> indicesOf(const SoMFInt32& field) {
        std::vector<int32_t> result;
        for (int i = 0; i < field.getNum(); ++i) result.push_back(field[i]);
        return result;
    }
    static void expectNear(const SbVec3f& got, const SbVec3f& want) {
        for (int i = 0; i < 3; ++i) EXPECT_NEAR(got[i], want[i], 1e-5f) << "component " << i;
    }

    ZvExtrusion* extrusion = nullptr;
};

TEST_F(ZvExtrusionTest, DefaultSquareSweptUpOneUnit) {
    // Four side quads give 8 triangles, and two square caps give 2 each: 8 + 4 = 12.
    EXPECT_EQ(triangles(), 12);
    const std::vector<SbVec3f> sides = pointsOf(extrusion->getSideFaceSet());
    // Two rows of five points, since the square's closing point is stored as well. Point j of row
    // r is at r * 5 + j, so sides[7] is the third point of the upper row.
    ASSERT_EQ(sides.size(), 10u);
    expectNear(sides[0], SbVec3f(1, 0, 1));
    expectNear(sides[1], SbVec3f(1, 0, -1));
    expectNear(sides[7], SbVec3f(-1, 1, -1));
    // Eight side triangles, each with three indices and a -1: 8 * 4 = 32.
    EXPECT_EQ(extrusion->getSideFaceSet()->coordIndex.getNum(), 32);
    // Caps of four vertices each, the begin cap wound in reverse.
    EXPECT_EQ(indicesOf(extrusion->getCapsFaceSet()->coordIndex),
              (std::vector<int32_t>{3, 2, 1, 0, -1, 4, 5, 6, 7, -1}));
    EXPECT_FALSE(extrusion->getCapsFaceSet()->convex.getValue());

    // Drawn through the two face sets: sides directly, caps tessellated.
    const std::vector<std::string> lines = drawRecorded(root, new SoSeparator);
    EXPECT_EQ(countLines(lines, "glVertex3fv("), 8u * 3u + 4u * 3u);
}

TEST_F(ZvExtrusionTest, CountsFollowTheBuiltMesh) {
    // A three-point spine has two spans of 8 side triangles plus 4 for the caps, hence 20. The
    // two-point and empty cross-sections both give one quad without caps, hence 2, and an empty
    // spine is replaced by a default one, hence the usual 12.
    struct Case {
        const char* name;
        std::function<void(ZvExtrusion*)> change;
        int triangles;
    } cases[] = {
        {"no caps",
         [](ZvExtrusion* e) {
             e->beginCap.setValue(FALSE);
             e->endCap.setValue(FALSE);
         },
         8},
        // Too few points for caps: the sides alone.
        {"two-point cross-section", [](ZvExtrusion* e) { e->crossSection.setNum(2); }, 2},
        {"empty cross-section", [](ZvExtrusion* e) { e->crossSection.setNum(0); }, 2},
        {"empty spine", [](ZvExtrusion* e) { e->spine.setNum(0); }, 12},
        {"three-point spine", [](ZvExtrusion* e) { e->spine.set1Value(2, SbVec3f(0, 2, 0)); }, 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from a fresh default node, so no change leaks into the next one. The
        // member is reassigned because root no longer holds the old extrusion.
        root->removeAllChildren();
        extrusion = new ZvExtrusion;
        c.change(extrusion);
        root->addChild(extrusion);
        EXPECT_EQ(triangles(), c.triangles);
    }
}

TEST_F(ZvExtrusionTest, NonPositiveScaleIsInvalidAndDrawsNothing) {
    // Writing entries 0 and 1 gives one scale per point of the default spine. The zero x in the
    // second is enough to fail, since zero counts as not positive.
    extrusion->scale.set1Value(0, SbVec2f(1, 1));
    extrusion->scale.set1Value(1, SbVec2f(0, 1));
    expectValidity(extrusion, "scale values are not all positive");
    EXPECT_EQ(triangles(), 0);
    const std::vector<std::string> lines = drawRecorded(root, new SoSeparator);
    EXPECT_EQ(countLines(lines, "glVertex3fv("), 0u);
    // Correcting the one value makes the same node valid again; a null message stands for valid.
    extrusion->scale.set1Value(1, SbVec2f(2, 1));
    expectValidity(extrusion, nullptr);
}

TEST_F(ZvExtrusionTest, DegenerateSpinesAndCrossSectionsFallBack) {
    // No spine: rows at y = -1 and 1.
    extrusion->spine.setNum(0);
    EXPECT_EQ(triangles(), 12);
    std::vector<SbVec3f> sides = pointsOf(extrusion->getSideFaceSet());
    // The first cross-section point (1, 1) supplies x and z, and the row supplies y. Index 5 is
    // the same point one row up.
    expectNear(sides[0], SbVec3f(1, -1, 1));
    expectNear(sides[5], SbVec3f(1, 1, 1));

    // One spine point p: rows at p and p + (0, 1, 0).
    extrusion->spine.setValue(SbVec3f(3, 4, 5));
    EXPECT_EQ(triangles(), 12);
    sides = pointsOf(extrusion->getSideFaceSet());
    // The cross-section point (1, 1) is added to the spine point (3, 4, 5) in x and z, which gives
    // (4, 4, 6).
    expectNear(sides[0], SbVec3f(4, 4, 6));
    expectNear(sides[5], SbVec3f(4, 5, 6));

    // No cross-section: a segment from x = -1 to 1.
    extrusion->spine.setValue(SbVec3f(0, 0, 0));
    // The spine was moved back to the origin first, so the segment's ends appear unshifted. One
    // segment over one span is a single quad, and two points are too few for caps.
    extrusion->crossSection.setNum(0);
    EXPECT_EQ(triangles(), 2);
    sides = pointsOf(extrusion->getSideFaceSet());
    expectNear(sides[0], SbVec3f(-1, 0, 0));
    expectNear(sides[1], SbVec3f(1, 0, 0));
}

// The cross-section has to be turned upright here, so that the five points of a row share the x of
// their spine point. A row left lying in the xz plane would spread over x instead.
TEST_F(ZvExtrusionTest, StraightSpineAlongXTurnsEveryRowOntoIt) {
    const SbVec3f line[3] = {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}};
    extrusion->spine.setValues(0, 3, line);
    EXPECT_EQ(triangles(), 20);
    const std::vector<SbVec3f> sides = pointsOf(extrusion->getSideFaceSet());
    ASSERT_EQ(sides.size(), 15u);
    for (int row = 0; row < 3; ++row)
        for (int j = 0; j < 5; ++j) EXPECT_NEAR(sides[row * 5 + j][0], row, 1e-5f);
}

TEST_F(ZvExtrusionTest, ClosedCircularSpineFacesUpEitherWay) {
    for (bool reversed : {false, true}) {
        SCOPED_TRACE(reversed ? "clockwise" : "counter-clockwise");
        std::vector<SbVec3f> circle;
        // Taking k % 8 makes the ninth point exactly equal to the first, which a computed full
        // turn might miss by rounding. The exact match closes the spine.
        for (int k = 0; k <= 8; ++k) {
            const float a = (reversed ? -1.0f : 1.0f) * 6.2831853f * static_cast<float>(k % 8) / 8;
            circle.emplace_back(std::cos(a), std::sin(a), 0.0f);
        }
        extrusion->spine.setNum(9);
        extrusion->spine.setValues(0, 9, circle.data());
        // Eight spans of four quads give 64 triangles. The caps still add 4, although the spine is
        // closed.
        EXPECT_EQ(triangles(), 2 * 8 * 4 + 4);
        // The circle lies in z = 0, so a side point's z comes from the cross-section alone.
        // Reversing the circle reverses its natural normal, yet the signs checked below must stay
        // the same.
        const std::vector<SbVec3f> sides = pointsOf(extrusion->getSideFaceSet());
        // Cross-section z runs along the plane's normal turned to +z.
        EXPECT_NEAR(sides[0][2], 1.0f, 1e-4f);   // point (1, 1)
        EXPECT_NEAR(sides[1][2], -1.0f, 1e-4f);  // point (1, -1)
        // The last row repeats the first.
        for (int j = 0; j < 5; ++j) expectNear(sides[8 * 5 + j], sides[j]);
    }
}

TEST_F(ZvExtrusionTest, InsertionsKeepTheListsInStep) {
    const SbVec3f four[4] = {{0, 0, 0}, {0, 1, 0}, {0, 3, 0}, {0, 4, 0}};
    extrusion->spine.setValues(0, 4, four);
    extrusion->scale.setNum(4);
    for (int i = 0; i < 4; ++i) extrusion->scale.set1Value(i, SbVec2f(1, 1));
    // The scale list now has five entries against four spine points. The node is told of this
    // through a hand-made change record below, and has to bring the spine back into step.
    extrusion->scale.insertSpace(2, 1);
    extrusion->scale.set1Value(2, SbVec2f(2, 2));

    ZvNode::ZvNodeChangeData change;
    change.field = &extrusion->scale;
    change.index = 2;
    change.word = 0;
    SbPList changes;
    EXPECT_TRUE(extrusion->respondToFieldChange(&change, changes, TRUE));
    // Just one record comes back, for the spine. The orientation list is not reported, because it
    // was not changed.
    ASSERT_EQ(changes.getLength(), 1);
    const auto* record = static_cast<const ZvNode::ZvNodeChangeData*>(changes[0]);
    EXPECT_EQ(record->field, &extrusion->spine);
    EXPECT_EQ(record->index, 2);
    EXPECT_EQ(record->word, 0);
    // The record read above belongs to this list, so it must not be used after this call.
    ZvNode::freeChangeList(changes);
    ASSERT_EQ(extrusion->spine.getNum(), 5);
    // The new spine point lies halfway between its neighbours (0, 1, 0) and (0, 3, 0).
    expectNear(extrusion->spine[2], SbVec3f(0, 2, 0));
    // A single orientation serves the whole spine, so it needs no new entry.
    EXPECT_EQ(extrusion->orientation.getNum(), 1);

    // A spine point at the front copies the first of several orientations.
    const SbRotation first(SbVec3f(0, 0, 1), 0.5f), second(SbVec3f(0, 0, 1), 1.0f);
    extrusion->orientation.setValue(first);
    extrusion->orientation.set1Value(1, second);
    extrusion->spine.insertSpace(0, 1);
    change.field = &extrusion->spine;
    change.index = 0;
    EXPECT_TRUE(extrusion->respondToFieldChange(&change, changes, TRUE));
    // Two orientations become three even though the spine has six points: the list grows by the
    // insertion and is not padded to the spine's length.
    ASSERT_EQ(extrusion->orientation.getNum(), 3);
    EXPECT_TRUE(extrusion->orientation[0] == first);
    EXPECT_TRUE(extrusion->orientation[1] == first);
    ZvNode::freeChangeList(changes);
}

TEST_F(ZvExtrusionTest, RebuildsTellTheSurfaceChangedCallbacks) {
    int calls = 0;
    // Without captures the lambda converts to a plain function pointer, so the counter has to
    // travel through the data argument. Removal passes the same function and data pair.
    const auto counter = [](void* data, void*) { ++*static_cast<int*>(data); };
    extrusion->addSurfaceChangedCallback(counter, &calls);
    triangles();
    triangles();
    // The second traversal finds the mesh up to date, so only the first one reports a change.
    EXPECT_EQ(calls, 1);
    extrusion->creaseAngle.setValue(1.0f);
    triangles();
    EXPECT_EQ(calls, 2);
    // calls is a local variable while the extrusion is held by root, so the callback is taken off
    // before the test ends. The later ccw change must leave the count at 2.
    extrusion->removeSurfaceChangedCallback(counter, &calls);
    extrusion->ccw.setValue(FALSE);
    triangles();
    EXPECT_EQ(calls, 2);
}
