// The cone: boxes by parts and the analytic pick of sides and bottom.

#include "ShapeTestSupport.h"

#include <scenecore/SoCone.h>
#include <scenecore/SoConeDetail.h>

namespace {

// Each test gets a fresh default cone, with its apex at y = 1 and a base of radius 1 at y = -1.
// The reference on root keeps the scene alive, and dropping it in TearDown() frees the cone too.
class SoConeTest : public ShapeTest {
protected:
    void SetUp() override {
        root = new SoSeparator;
        root->ref();
        cone = new SoCone;
        root->addChild(cone);
    }
    void TearDown() override { root->unref(); }
    // The cast is unchecked, so the point must come from a cone and carry a detail.
    static int partOf(const SoPickedPoint* pp) {
        return static_cast<const SoConeDetail*>(pp->getDetail())->getPart();
    }

    SoSeparator* root = nullptr;
    SoCone* cone = nullptr;
};

TEST_F(SoConeTest, BoxFollowsTheParts) {
    struct Case {
        const char* name;
        int parts;
        SbBox3f box;
    } cases[] = {
        {"all", SoCone::ALL, SbBox3f(-1, -1, -1, 1, 1, 1)},
        {"bottom only", SoCone::BOTTOM, SbBox3f(-1, -1, -1, 1, -1, 1)},
        {"none", 0, SbBox3f(0, 0, 0, 0, 0, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The same cone is changed from case to case, and it leaves the loop with no parts, which
        // the checks after the loop depend on.
        cone->parts.setValue(c.parts);
        SoGetBoundingBoxAction action(SbViewportRegion(100, 100));
        action.apply(root);
        EXPECT_TRUE(NearVec(action.getBoundingBox().getMin(), c.box.getMin()));
        EXPECT_TRUE(NearVec(action.getBoundingBox().getMax(), c.box.getMax()));
    }
    // No parts: nothing drawn or picked.
    PrimitiveCollector collector;
    collector.collect(root);
    EXPECT_TRUE(collector.triangles.empty());
    SoRayPickAction pick(SbViewportRegion(100, 100));
    pick.setRay(SbVec3f(0, 5, 0), SbVec3f(0, -1, 0));
    pick.apply(root);
    EXPECT_EQ(pick.getPickedPoint(), nullptr);
}

TEST_F(SoConeTest, RayDownTheAxisHitsApexAndBottomCentre) {
    SoRayPickAction pick(SbViewportRegion(100, 100));
    pick.setRay(SbVec3f(0, 5, 0), SbVec3f(0, -1, 0));
    pick.setPickAll(TRUE);
    pick.apply(root);
    const SoPickedPointList& hits = pick.getPickedPointList();
    // The sides meet at the apex, so more than one hit there is allowed. Hits are sorted from near
    // to far, which is why the bottom is read from the end of the list and not from index 1.
    ASSERT_GE(hits.getLength(), 2);
    EXPECT_TRUE(NearVec(hits[0]->getPoint(), SbVec3f(0, 1, 0)));
    EXPECT_EQ(partOf(hits[0]), SoCone::SIDES);
    const SoPickedPoint* bottom = hits[hits.getLength() - 1];
    EXPECT_TRUE(NearVec(bottom->getPoint(), SbVec3f(0, -1, 0)));
    EXPECT_EQ(partOf(bottom), SoCone::BOTTOM);
    EXPECT_TRUE(NearVec(bottom->getNormal(), SbVec3f(0, -1, 0)));
    // The axis meets the base at the middle of its disc, which maps to the middle of the texture.
    EXPECT_NEAR(bottom->getTextureCoords()[0], 0.5f, 1e-5f);
    EXPECT_NEAR(bottom->getTextureCoords()[1], 0.5f, 1e-5f);
}

TEST_F(SoConeTest, RayThroughTheSidesSkipsTheBottom) {
    SoRayPickAction pick(SbViewportRegion(100, 100));
    pick.setRay(SbVec3f(-5, 0, 0), SbVec3f(1, 0, 0));
    pick.setPickAll(TRUE);
    pick.apply(root);
    const SoPickedPointList& hits = pick.getPickedPointList();
    // Exactly two hits: the ray stays at y = 0 and never reaches the base plane at y = -1.
    ASSERT_EQ(hits.getLength(), 2);
    // Half-way down the cone the radius is 0.5; the normal leans up.
    EXPECT_TRUE(NearVec(hits[0]->getPoint(), SbVec3f(-0.5f, 0, 0)));
    EXPECT_TRUE(NearVec(hits[1]->getPoint(), SbVec3f(0.5f, 0, 0)));
    // In the xy plane the left edge runs from (-1, -1) to (0, 1), direction (1, 2). The outward
    // perpendicular is (-2, 1), about (-0.894, 0.447) once normalized.
    SbVec3f leaning(-2, 1, 0);
    leaning.normalize();
    EXPECT_TRUE(NearVec(hits[0]->getNormal(), leaning));
    for (int i = 0; i < 2; ++i) EXPECT_EQ(partOf(hits[i]), SoCone::SIDES);
}

}  // namespace
