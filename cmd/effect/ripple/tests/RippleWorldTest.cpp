// The ripple as a published page plays it: started on load, the mesh
// starts its clock, which runs it for its fixed duration; the placard's
// points rise and fall as the wave front passes and are back at rest at
// the end.

#include "MotionWorldFixture.h"

#include <cmath>
#include <numbers>

namespace {

// A 3 × 3 placard 2 wide; probes show its centre point and the middle of
// its right edge as translations.
constexpr const char* kRipplePlacard =
    "DEF P Placard { width 2 height 2 meshSize [3, 3]\n"
    "  coord [-1 -1 0, 0 -1 0, 1 -1 0, -1 0 0, 0 0 0, 1 0 0, -1 1 0, 0 1 0, 1 1 0]\n"
    "  coordIndex [0 1 4 3 -1 1 2 5 4 -1 3 4 7 6 -1 4 5 8 7 -1] }\n";
constexpr const char* kRippleRest =
    "DEF CLOCK MasterClock { fixedDurationFlag TRUE fixedDuration 4 cycleInterval 4 }\n"
    "ROUTE CLOCK.fixedDurationFraction TO RIPPLE.set_fraction\n"
    "ROUTE RIPPLE.startTime TO CLOCK.start\n"
    "ROUTE CLOCK.stopTime TO RIPPLE.stop\n"
    "DEF CENTRE Transform {}\n"
    "DEF EDGE Transform {}\n"
    "DEF PROBE Script {\n"
    "  eventIn MFVec3f set_points\n"
    "  field SFNode centre USE CENTRE\n"
    "  field SFNode edge USE EDGE\n"
    "  directOutput TRUE\n"
    "  url \"javascript: function set_points(p) { centre.set_translation = p[4];\n"
    "    edge.set_translation = p[5]; }\"\n"
    "}\n"
    "ROUTE P.coord_changed TO PROBE.set_points\n";

constexpr const char* kMeshFromCentre =
    "DEF RIPPLE RippleMesh { asset USE P distance 0.5 waveLength 0.25 magnitude 0.25\n"
    "  waveShape 0 startAt 1 }\n";

// Rings from the centre over a side of 2: the front reaches 2 × 0.5 × 2
// at the end, waves 0.5 apart and 0.5 high, dying away with the run.
double rippleHeight(double distanceFromStart, double seconds) {
    const double f = seconds / 4;
    const double front = 2 * f;
    if (distanceFromStart >= front) return 0;
    return 0.5 * (1 - f) * std::sin(2 * std::numbers::pi * (front - distanceFromStart) / 0.5);
}

class RippleWorldTest : public MotionWorldFixture {};

TEST_F(RippleWorldTest, WavesRunOutFromTheCentreAndSettle) {
    ASSERT_TRUE(open({"placardProto.wrl", "rippleMeshProto.wrl"},
                     std::string(kRipplePlacard) + kMeshFromCentre + kRippleRest, "RIPPLE.start"))
        << logText();
    for (double t : {0.25, 0.75, 2.25, 3.0}) {
        frame(t);
        EXPECT_NEAR(floats("CENTRE", "translation")[2], rippleHeight(0, t), 1e-4)
            << "t " << t << "\n"
            << logText();
        EXPECT_NEAR(floats("EDGE", "translation")[2], rippleHeight(1, t), 1e-4) << "t " << t;
        // Points move only up and down.
        EXPECT_NEAR(floats("EDGE", "translation")[0], 1, 1e-6) << "t " << t;
    }
    frame(4.2);
    EXPECT_NEAR(floats("CENTRE", "translation")[2], 0, 1e-6);
    EXPECT_NEAR(floats("EDGE", "translation")[2], 0, 1e-6);
}

// Started by a click at the middle of the right edge, the waves run out
// from there: the edge point rises first, the centre later.
TEST_F(RippleWorldTest, AClickGivesTheStartPoint) {
    const std::string click =
        "DEF RIPPLE RippleMesh { asset USE P distance 0.5 waveLength 0.25 magnitude 0.25\n"
        "  waveShape 0 startAt 6 }\n"
        "DEF MOUSE MouseInitiator {}\n"
        "DEF POINTER Script {\n"
        "  eventIn SFTime press eventOut SFVec3f hit eventOut SFBool active\n"
        "  url \"javascript: function press(t) { hit = new SFVec3f(1, 0, 0); active = true; }\"\n"
        "}\n"
        "ROUTE POINTER.hit TO MOUSE._set_hitPoint\n"
        "ROUTE POINTER.active TO MOUSE._isActive\n"
        "ROUTE MOUSE.coord TO RIPPLE.set_startPoint\n"
        "ROUTE MOUSE.clickTime TO RIPPLE.start\n";
    ASSERT_TRUE(open({"placardProto.wrl", "rippleMeshProto.wrl", "mouseInitiatorProto.wrl"},
                     kRipplePlacard + click + kRippleRest, "POINTER.press"))
        << logText();
    for (double t : {0.25, 2.25}) {
        frame(t);
        EXPECT_NEAR(floats("EDGE", "translation")[2], rippleHeight(0, t), 1e-4) << "t " << t << "\n"
                                                                                << logText();
        EXPECT_NEAR(floats("CENTRE", "translation")[2], rippleHeight(1, t), 1e-4) << "t " << t;
    }
}

}  // namespace
