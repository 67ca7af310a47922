#include "FakeRender.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

int fogsDestroyed = 0;
class TestFog : public FakeFog {
public:
    TestFog() : FakeFog(&fogsDestroyed) {}
};

}  // namespace

TEST(TeskViewTest, WindowSizeSetsAspect) {
    FakeView* v = new FakeView;
    EXPECT_EQ(v->getType(), TESK_VIEW);
    EXPECT_EQ(v->viewState, TESK_VIEW_HIGH_ALPHA_TEST);
    EXPECT_EQ(v->setWindowSize(640, 0, 0, 0), 0);
    EXPECT_EQ(v->getCamera()->aspect, 1.0f);

    v->setFieldOfView(1.0f);
    v->setWindowSize(400, 300, 0, 0);
    float vertical = 2 * v->getCamera()->halfAngleY;
    EXPECT_NEAR(vertical, 1.0f, 1e-6f);
    // Turning the window keeps the smaller full angle as the vertical one.
    v->setWindowSize(300, 400, 0, 0);
    EXPECT_NEAR(2 * v->getCamera()->halfAngleY, 1.0f, 1e-6f);
    EXPECT_LT(2 * v->getCamera()->halfAngleX, 1.0f);
    EXPECT_NEAR(v->getCamera()->aspect, 0.75f, 1e-6f);

    v->setFieldOfViewByHeight(2.0f);
    EXPECT_NEAR(2 * v->getCamera()->halfAngleY, 2 * std::atan(1.0f), 1e-6f);
    v->release();
}

TEST(TeskViewTest, DistancesIgnoreNonPositiveValues) {
    FakeView* v = new FakeView;
    v->setNearDistance(0.5f);
    v->setFarDistance(90);
    v->setNearDistance(0);
    v->setNearDistance(-1);
    v->setFarDistance(-2);
    EXPECT_EQ(v->getNearDistance(), 0.5f);
    EXPECT_EQ(v->getFarDistance(), 90.0f);
    EXPECT_FALSE(v->getCamera()->projectionComputed);
    v->release();
}

TEST(TeskViewTest, DefaultMaterialMadeOnce) {
    FakeView* v = new FakeView;
    v->failDefaultMaterial = true;
    EXPECT_EQ(v->setMaterial(nullptr), nullptr);
    v->failDefaultMaterial = false;
    TeskMaterial* m = v->setMaterial(nullptr);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(v->setMaterial(nullptr), m);
    EXPECT_EQ(v->defaultMaterialsMade, 1);
    FakeMaterial* own = new FakeMaterial;
    EXPECT_EQ(v->setMaterial(own), own);
    EXPECT_EQ(own->getRefCount(), 1);  // not referenced
    v->release();
    own->release();
}

TEST(TeskViewTest, FogReferences) {
    fogsDestroyed = 0;
    FakeView* v = new FakeView;
    TestFog* fog = new TestFog;
    v->setFog(fog);
    v->startRender();  // pending becomes current
    EXPECT_EQ(v->currentFog, fog);
    // Setting it again takes no second reference.
    v->setFog(fog);
    EXPECT_EQ(fog->getRefCount(), 2);
    fog->release();
    v->release();  // pending and current are one fog: released once
    EXPECT_EQ(fogsDestroyed, 1);

    fogsDestroyed = 0;
    v = new FakeView;
    TestFog* a = new TestFog;
    TestFog* b = new TestFog;
    v->setFog(a);
    v->setFog(b);  // a was only pending: let go
    a->release();
    EXPECT_EQ(fogsDestroyed, 1);
    v->startRender();
    v->setFog(nullptr);
    EXPECT_EQ(v->currentFog, b);  // stays on until the next frame
    v->startRender();
    EXPECT_EQ(v->currentFog, nullptr);
    b->release();
    EXPECT_EQ(fogsDestroyed, 2);
    v->release();
}

TEST(TeskViewTest, FogSetAgainWhileCurrentTakesNoSecondReference) {
    fogsDestroyed = 0;
    FakeView* v = new FakeView;
    TestFog* fog = new TestFog;
    v->setFog(fog);
    v->startRender();
    v->setFog(nullptr);
    v->setFog(fog);  // current again: already held
    EXPECT_EQ(fog->getRefCount(), 2);
    TestFog* other = new TestFog;
    v->setFog(other);
    v->setFog(fog);  // the pending one is let go, the current one kept
    other->release();
    EXPECT_EQ(fogsDestroyed, 1);
    EXPECT_EQ(fog->getRefCount(), 2);
    v->release();
    EXPECT_EQ(fog->getRefCount(), 1);
    fog->release();
    EXPECT_EQ(fogsDestroyed, 2);
}

TEST(TeskViewTest, ResetRenderStateAppliesEverything) {
    FakeView* v = new FakeView;
    v->resetRenderState();
    ASSERT_EQ(v->renderStates.size(), 1u);
    EXPECT_EQ(v->renderStates[0], 0x18u);
    EXPECT_EQ(v->appliedRenderState, 0x18u);
    v->release();
}

TEST(TeskViewTest, ApplyAppearance) {
    FakeView* v = new FakeView;
    FakeMaterial* m = new FakeMaterial;
    v->setMaterial(m);

    // First use: changed, everything but the texture-bound bit goes out.
    m->appearance = 0x10 | 0x02 | 0x40 | 0x01;
    m->renderState =
        TESK_RS_TEXTURE | TESK_RS_LIGHTING | TESK_RS_TEXTURE_COLOR | TESK_RS_COLOR_MATERIAL;
    v->appliedState = 0x3F;
    EXPECT_EQ(v->applyAppearance(0xFFFFFFFF, 0xFFFFFFFF), 1);
    EXPECT_FALSE(m->changed);
    // 0x10 dropped next to 0x02; the texture (null) is the bound one (null).
    EXPECT_EQ(m->lastApplied, 0x02u | 0x01u);
    EXPECT_EQ(v->appliedState, 0x40u);
    // 0x200 takes 0x004 with it.
    EXPECT_EQ(v->renderStates.back(), TESK_RS_TEXTURE | TESK_RS_LIGHTING);
    EXPECT_EQ(v->flushCalls, 1);

    // Same token loaded: parts already in the device are skipped.
    v->setLoadedMaterial(7);
    v->markApplied(0x02);
    v->applyAppearance(0xFFFFFFFF, 0xFFFFFFFF);
    EXPECT_EQ(m->lastApplied, 0x01u);
    // Another token: everything again.
    v->setLoadedMaterial(8);
    v->applyAppearance(0xFFFFFFFF, 0xFFFFFFFF);
    EXPECT_EQ(m->lastApplied, 0x03u);

    // Textures off strip texturing and the alpha tests.
    v->texturesOff = true;
    m->renderState = 0x3FF;
    v->applyAppearance(0xFFFFFFFF, 0xFFFFFFFF);
    EXPECT_EQ(v->renderStates.back(), 0x3FFu & ~0x2C1u);
    EXPECT_EQ(m->lastApplied & 0x40u, 0u);

    // Screen door on: the stipple follows the material.
    v->viewState |= TESK_VIEW_STIPPLE_ON;
    v->applyAppearance(0xFFFFFFFF, 0xFFFFFFFF);
    EXPECT_EQ(v->stippleCalls, 1);
    v->release();
    m->release();
}
