#include <basics/QbTaskRegistrar.h>
#include <texturesway/KxTextureSwayEffect.h>

#include "TextureEffectFixture.h"

namespace {

class KxTextureSwayTest : public TextureEffectFixture {
protected:
    KxTextureSwayEffect* added() { return onTextured<KxTextureSwayEffect>(); }
};

// Clock of 2.5 s that a read keeps as stored, four routes, the cycle taps.
TEST_F(KxTextureSwayTest, ClockRoutesAndTaps) {
    for (const char* task :
         {"FuncRegisterKxTextureSwayDll", "FuncKxTextureSwayEffectForceInitOfTypeID",
          "FuncKxTextureSwaySubEffectForceInitOfTypeID"})
        EXPECT_TRUE(QbTaskRegistrar().isMember(QbString(task))) << task;
    KxTextureSwayEffect* e = added();
    ASSERT_EQ(e->isBuiltOK(), 1);
    EXPECT_EQ(e->getDefaultName(), QbString("Texture Sway"));
    EXPECT_DOUBLE_EQ(clockSeconds(*e, "cycleInterval"), 2.5);
    for (const KxMotionRoute& route : KxOscillation::routes(false))
        EXPECT_TRUE(routed(*e, route)) << route.from << " " << route.to;
    EXPECT_EQ(routeCount(*e), 4);
    EXPECT_GE(e->getTapIndex(KxEffect::TAP_BEGIN_CYCLE_TIME), 0);
    EXPECT_TRUE(e->getPolicy()->doesModify(12));
    e->getSubEffect(0)->findFieldByName(QbString("cycleInterval"))->set("5");
    ASSERT_EQ(e->reconnect(nullptr, 22), 1);
    EXPECT_DOUBLE_EQ(clockSeconds(*e, "cycleInterval"), 5.0);
}

// The sway's edits take 0 and offsets up to 10000 percent.
TEST_F(KxTextureSwayTest, PageTakesZeroAndLargeOffsets) {
    KxTextureSwayEffect* e = added();
    KxTextureSwayGenPropPage* page = openPage(*e);
    ASSERT_NE(page, nullptr);
    using P = KxTextureSwayGenPropPage;
    enter(*page, P::kIds.rotation, "0");
    EXPECT_FLOAT_EQ(floatField(*e, "rotation"), 0.0f);
    enter(*page, P::kIds.vertical, "10000");
    EXPECT_FLOAT_EQ(floatField(*e, "verticalOffset"), 100.0f);
    const uint32_t before = cmds.getNumExecuted();
    harness.prompts().expect({"ui", 61715});
    enter(*page, P::kIds.horizontal, "20000");
    EXPECT_EQ(cmds.getNumExecuted(), before);
}

// The pin is shared with the shake; it comes down on deselection.
TEST_F(KxTextureSwayTest, PinUpAndDown) {
    KxTextureSwayEffect* e = added();
    e->setupDraggers();
    EXPECT_TRUE(motion.getPushPinEnabled());
    e->onDeselectEffect();
    EXPECT_FALSE(motion.getPushPinEnabled());
    EXPECT_EQ(pin->log.back(), "disable");
}

}  // namespace
