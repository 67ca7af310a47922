// A spin effect as a published page plays it: started by an on-load
// initiator, its looping clock (with "easeFraction", as the effect sets it)
// spins the asset's contents one turn a cycle.

#include "MotionWorldFixture.h"

#include <numbers>

namespace {

class SpinWorldTest : public MotionWorldFixture {};

TEST_F(SpinWorldTest, SpinOfFourSecondsTurnsAQuarterInOne) {
    ASSERT_TRUE(open({"spinProto.wrl"},
                     "DEF ASSET Transform { children DEF SPIN Spin { xyztoggle 2 children "
                     "Shape { geometry Box {} } } }\n"
                     "DEF CLOCK MasterClock { loop TRUE cycleInterval 4 easeFraction TRUE }\n"
                     "ROUTE SPIN.start_changed TO CLOCK.start\n"
                     "ROUTE CLOCK.stopTime TO SPIN.stop\n"
                     "ROUTE CLOCK.fraction TO SPIN.set_fraction\n",
                     "SPIN.start"))
        << logText();
    constexpr float pi = std::numbers::pi_v<float>;
    struct Step {
        double t;
        float angle;
    };
    // Steady speed, on into the next cycle.
    for (const Step& s : {Step{1, pi / 2}, Step{2, pi}, Step{3, 3 * pi / 2}, Step{5, pi / 2}}) {
        frame(s.t);
        const auto r = floats("SPIN", "rotation", true);
        EXPECT_NEAR(r[2], 1, 1e-4f) << "t " << s.t << "\n" << logText();
        EXPECT_NEAR(r[3], s.angle, 1e-3f) << "t " << s.t;
    }
}

}  // namespace
