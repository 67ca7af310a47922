#include <basics/QbTaskRegistrar.h>
#include <managers/KxToolMgr.h>
#include <platformui/Controls.h>
#include <scenecore/SoSFBool.h>
#include <scenecore/SoSFVec2f.h>
#include <scenecore/ZvGroup.h>
#include <scenecore/ZvProtoUse.h>
#include <texturewhirl/KxTextureWhirlEffect.h>

#include "TextureEffectFixture.h"

namespace {

class KxTextureWhirlTest : public TextureEffectFixture {
protected:
    KxTextureWhirlEffect* added() { return onTextured<KxTextureWhirlEffect>(); }
};

class OpenWhirlSub : public KxTextureWhirlSubEffect {
public:
    using KxSubEffect::setProto;
    using KxTextureWhirlSubEffect::KxTextureWhirlSubEffect;
    void replaceFrom(SoNode* parent, int version) { replaceProto(parent, version); }
};

// An eased clock (again after a read), three routes, the texture attribute.
TEST_F(KxTextureWhirlTest, EasedClockAndRoutes) {
    EXPECT_TRUE(QbTaskRegistrar().isMember(QbString("FuncRegisterKxTextureWhirlDll")));
    KxTextureWhirlEffect* e = added();
    ASSERT_EQ(e->isBuiltOK(), 1);
    EXPECT_EQ(e->getDefaultName(), QbString("Texture Whirl"));
    EXPECT_EQ(subEffectBool(*e, 0, "easeFraction"), 1);
    for (const KxMotionRoute& route : KxTextureWhirlEffect::routes())
        EXPECT_TRUE(routed(*e, route)) << route.from << " " << route.to;
    EXPECT_EQ(routeCount(*e), 3);
    EXPECT_FALSE(hasInput(*e->getPolicy(), "set_fraction", 1));
    EXPECT_TRUE(e->getPolicy()->doesModify(12));
    EXPECT_FALSE(e->getPolicy()->doesModify(11));
    static_cast<SoSFBool*>(e->getSubEffect(0)->findFieldByName(QbString("easeFraction")))
        ->setValue(FALSE);
    ASSERT_EQ(e->reconnect(nullptr, 22), 1);
    EXPECT_EQ(subEffectBool(*e, 0, "easeFraction"), 1);
    EXPECT_EQ(routeCount(*e), 3);
}

// A version 21 file's centre (0.1, 0.4) reads as (-0.1, -0.4).
TEST_F(KxTextureWhirlTest, OlderFilesTurnTheCentre) {
    OpenWhirlSub sub(&meta);
    auto* stored = new ZvProtoUse(KxTextureWhirlSubEffect::mygProtoDef);
    static_cast<SoSFVec2f*>(KxElement::findFieldByName(QbString("texCenter"), stored))
        ->setValue(0.1f, 0.4f);
    auto* parent = new ZvGroup;
    parent->ref();
    parent->addChild(stored);
    sub.setProto(stored);
    sub.replaceFrom(parent, 21);
    auto* centre =
        static_cast<SoSFVec2f*>(KxElement::findFieldByName(QbString("texCenter"), sub.getProto()));
    EXPECT_TRUE(centre->getValue().equals(SbVec2f(-0.1f, -0.4f), 1e-6f));
    parent->unref();
    sub.destroy();
}

// The other button is one undoable command on "clockwise"; the chosen one
// none.
TEST_F(KxTextureWhirlTest, DirectionButtons) {
    KxTextureWhirlEffect* e = added();
    KxTextureWhirlGenPropPage* page = openPage(*e);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->getChoice(), 0);
    const uint32_t before = cmds.getNumExecuted();
    harness.click(*page, 1380);
    EXPECT_EQ(cmds.getNumExecuted(), before);
    harness.click(*page, 1381);
    EXPECT_EQ(intField(*e, "clockwise"), 1);
    EXPECT_EQ(cmds.getNumExecuted(), before + 1);
    EXPECT_EQ(undo(), QbCmd::Unexecuted);
    EXPECT_EQ(intField(*e, "clockwise"), 0);
}

TEST_F(KxTextureWhirlTest, PinToolsAndMissingTexture) {
    KxTextureWhirlEffect* e = added();
    e->setupDraggers();
    EXPECT_TRUE(motion.getPushPinEnabled());
    e->disableTools();
    EXPECT_EQ(KxToolMgr::toolIsEnabled(QbString("Rotate")), 0);
    KxToolMgr::clearDisabledTools();
    e->onDeselectEffect();
    EXPECT_FALSE(motion.getPushPinEnabled());
    EXPECT_EQ(e->setAsset(leaf(), 1), 0);
    textured->textured = false;
    long message = 0;
    QbString module;
    EXPECT_EQ(e->whatsWrong(message, module), KxEffect::QUERY_ERROR);
    EXPECT_EQ(message, 44);
}

}  // namespace
