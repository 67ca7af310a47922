// The cylinder: boxes by parts and the analytic pick of sides and caps.

#include "ShapeTestSupport.h"

#include <scenecore/SoCylinder.h>
#include <scenecore/SoCylinderDetail.h>

namespace {

// Each test starts from a default cylinder of radius 1 between y = -1 and y = 1, owned by root.
// The pick action is a member so that its hits outlive the helper that fills them.
class SoCylinderTest : public ShapeTest {
protected:
    void SetUp() override {
        root = new SoSeparator;
        root->ref();
        cylinder = new SoCylinder;
        root->addChild(cylinder);
    }
    void TearDown() override { root->unref(); }
    // The returned list belongs to the pick member, so a further call replaces what an earlier
    // reference showed.
    const SoPickedPointList& pickAll(const SbVec3f& from, const SbVec3f& dir) {
        pick.setRay(from, dir);
        pick.setPickAll(TRUE);
        pick.apply(root);
        return pick.getPickedPointList();
    }
    static int partOf(const SoPickedPoint* pp) {
        return static_cast<const SoCylinderDetail*>(pp->getDetail())->getPart();
    }

    SoSeparator* root = nullptr;
    SoCylinder* cylinder = nullptr;
    SoRayPickAction pick{SbViewportRegion(100, 100)};
};

TEST_F(SoCylinderTest, RayAlongTheAxisHitsTopThenBottom) {
    const SoPickedPointList& hits = pickAll(SbVec3f(0, 5, 0), SbVec3f(0, -1, 0));
    // The ray runs parallel to the sides and never meets them, which leaves one hit on each cap,
    // nearest first.
    ASSERT_EQ(hits.getLength(), 2);
    EXPECT_TRUE(NearVec(hits[0]->getPoint(), SbVec3f(0, 1, 0)));
    EXPECT_EQ(partOf(hits[0]), SoCylinder::TOP);
    EXPECT_NEAR(hits[0]->getTextureCoords()[0], 0.5f, 1e-5f);
    EXPECT_NEAR(hits[0]->getTextureCoords()[1], 0.5f, 1e-5f);
    EXPECT_TRUE(NearVec(hits[1]->getPoint(), SbVec3f(0, -1, 0)));
    EXPECT_EQ(partOf(hits[1]), SoCylinder::BOTTOM);
}

TEST_F(SoCylinderTest, RayThroughTheSidesTestsNoCap) {
    // At y = 0.5 the ray stays between the caps, entering the sides at z = 1 and leaving at z =
    // -1.
    const SoPickedPointList& hits = pickAll(SbVec3f(0, 0.5f, 5), SbVec3f(0, 0, -1));
    ASSERT_EQ(hits.getLength(), 2);
    for (int i = 0; i < 2; ++i) EXPECT_EQ(partOf(hits[i]), SoCylinder::SIDES);
    EXPECT_TRUE(NearVec(hits[0]->getNormal(), SbVec3f(0, 0, 1)));
    // s is 0.5 at +z; t runs from the bottom.
    EXPECT_FLOAT_EQ(hits[0]->getTextureCoords()[0], 0.5f);
    // The hit lies 1.5 above the bottom of a cylinder 2 high, and 1.5 / 2 = 0.75.
    EXPECT_FLOAT_EQ(hits[0]->getTextureCoords()[1], 0.75f);
}

TEST_F(SoCylinderTest, TopOnlyHasAFlatBox) {
    // The top alone is a disc at y = 1, so the box has no height but keeps its full width in x and
    // z.
    cylinder->parts.setValue(SoCylinder::TOP);
    SoGetBoundingBoxAction action(SbViewportRegion(100, 100));
    action.apply(root);
    EXPECT_TRUE(NearVec(action.getBoundingBox().getMin(), SbVec3f(-1, 1, -1)));
    EXPECT_TRUE(NearVec(action.getBoundingBox().getMax(), SbVec3f(1, 1, 1)));
    // Without its sides, the ray along the axis still meets the top only.
    EXPECT_EQ(pickAll(SbVec3f(0, 5, 0), SbVec3f(0, -1, 0)).getLength(), 1);
}

}  // namespace
