/*
 * Tests what sets the slide apart from the shake, namely its eased clock, three routes, lack of a
 * pin and direction buttons, along with the attaching and missing-texture behaviour. Each test
 * attaches a new effect to the fixture's textured leaf.
 */
#include <basics/QbTaskRegistrar.h>
#include <platformui/Controls.h>
#include <scenecore/SoSFBool.h>
#include <textureslide/KxTextureSlideEffect.h>

#include "TextureEffectFixture.h"

namespace {

class KxTextureSlideTest : public TextureEffectFixture {
protected:
    KxTextureSlideEffect* added() { return onTextured<KxTextureSlideEffect>(); }
};

TEST_F(KxTextureSlideTest, EasedClockRoutesAndNoPin) {
    EXPECT_TRUE(QbTaskRegistrar().isMember(QbString("FuncRegisterKxTextureSlideDll")));
    KxTextureSlideEffect* e = added();
    ASSERT_EQ(e->isBuiltOK(), 1);
    EXPECT_EQ(e->getDefaultName(), QbString("Texture Slide"));
    EXPECT_EQ(subEffectBool(*e, 0, "easeFraction"), 1);
    EXPECT_EQ(routeCount(*e), 3);
    // Easing is switched off by hand so that the 1 read after reconnect shows that it was set
    // again, not merely left over.
    static_cast<SoSFBool*>(e->getSubEffect(0)->findFieldByName(QbString("easeFraction")))
        ->setValue(FALSE);
    ASSERT_EQ(e->reconnect(nullptr, 21), 1);
    EXPECT_EQ(subEffectBool(*e, 0, "easeFraction"), 1);
    // No centre, so no pin.
    e->setupDraggers();
    EXPECT_FALSE(motion.getPushPinEnabled());
    EXPECT_TRUE(pin->log.empty());
}

TEST_F(KxTextureSlideTest, AttachingAndMissingTexture) {
    KxTextureSlideEffect* e = added();
    KxAsset* members = group({leaf()});
    EXPECT_EQ(e->setAsset(members, 1), 0);
    EXPECT_EQ(intField(*e, "isGroup"), 0);
    EXPECT_EQ(e->setAsset(members, 0), 1);
    EXPECT_EQ(intField(*e, "isGroup"), 1);
    e->setAsset(nullptr, 0);
    EXPECT_EQ(intField(*e, "isGroup"), 0);
    // The null asset above left nothing to ask for a texture, so the leaf is attached again before
    // its texture is taken away.
    e->setAsset(textured, 0);
    textured->textured = false;
    long message = 0;
    QbString module;
    EXPECT_EQ(e->whatsWrong(message, module), KxEffect::QUERY_ERROR);
    EXPECT_EQ(message, 44);
    EXPECT_EQ(module, QbString("effectkit"));
}

// Buttons 1321, 1322, 1323 and 1320 are directions 0 to 3.
TEST_F(KxTextureSlideTest, DirectionButtons) {
    KxTextureSlideEffect* e = added();
    KxTextureSlideGenPropPage* page = openPage(*e);
    ASSERT_NE(page, nullptr);
    harness.click(*page, 1320);
    EXPECT_EQ(intField(*e, "direction"), 3);
    harness.click(*page, 1322);
    EXPECT_EQ(intField(*e, "direction"), 1);
    // Each click is a command of its own, so one undo goes from direction 1 back to the 3 set by
    // the first click.
    EXPECT_EQ(undo(), QbCmd::Unexecuted);
    EXPECT_EQ(intField(*e, "direction"), 3);
}

}  // namespace
