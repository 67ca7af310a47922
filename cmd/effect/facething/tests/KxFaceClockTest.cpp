// The face effects run until stopped: their clock must loop, or it would
// end the effect after one cycle of its default length.

#include <facething/KxFaceThingEffect.h>
#include <masterclock/KxMasterClock.h>

#include "FaceEffectFixture.h"

namespace {

using KxFaceClockTest = KxFaceEffectDoc;

TEST_F(KxFaceClockTest, TheClockLoopsUntilStopped) {
    auto* fx = effectOn<KxFaceThingEffect>(named("Own"));
    ASSERT_EQ(fx->isBuiltOK(), 1);
    auto* clock = dynamic_cast<KxMasterClock*>(fx->getSubEffect(0));
    ASSERT_NE(clock, nullptr);
    int loop = -1;
    fx->getPropertyTable().getValue(QbString("loop"), loop);
    EXPECT_EQ(loop, 1);
    EXPECT_EQ(clock->getDuration(), -1) << "an unbounded clock";
}

}  // namespace
