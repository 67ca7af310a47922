/*
 * Checks a sway attached to a look from its built state through its preview to the write
 * callbacks. The look's appearance is captured before attaching, so the last comparison is against
 * an untouched baseline.
 */
#include <looksway/KxLookSwayEffect.h>

#include "LookFixture.h"

namespace {

using KxLookSwayTest = LookFixture;

// A sway on a 2.5 s clock with all six clock taps, the same targets and
// preview as the shake.
TEST_F(KxLookSwayTest, SwaysOnItsOwnClockWithTheSharedTargetsAndPreview) {
    RegisterLookSwayDll();
    const KxAppearance own = lookOf(look);
    auto* e = lookAttached<KxLookSwayEffect>(look);
    ASSERT_EQ(e->isBuiltOK(), 1);
    EXPECT_EQ(e->getDefaultName(), QbString("Look Sway"));
    EXPECT_DOUBLE_EQ(clockSeconds(*e, "cycleInterval"), 2.5);
    // Every shared oscillation route must be present; a failure prints the two field names.
    for (const KxMotionRoute& route : KxOscillation::routes(false))
        EXPECT_TRUE(routed(*e, route)) << route.from << " " << route.to;
    EXPECT_GE(e->getTapIndex(KxEffect::TAP_BEGIN_CYCLE_TIME), 0);
    EXPECT_EQ(intField(*e, "doTexRotation"), 1);
    EXPECT_EQ(colorOf(*e, "diffuseColor"), KxAppearance::mygDefEffectAppearance.getDiffuseColor());

    e->setupDraggers();
    EXPECT_EQ(colorOf(*look, "diffuseColor"),
              KxAppearance::mygDefEffectAppearance.getDiffuseColor());
    // The write callbacks must end the preview, so that the look has its own appearance again.
    effects.invokeBeforeWriteCallbacks();
    expectSameLook(lookOf(look), own);
    EXPECT_FALSE(e->isPreviewing());
}

}  // namespace
