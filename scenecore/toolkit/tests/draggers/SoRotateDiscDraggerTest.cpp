// The disc rotate dragger turns about its local z axis.

#include "DragSimulator.h"

#include <scenecore/SbRotation.h>
#include <scenecore/SoRotateDiscDragger.h>

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

// Gives the dragger a thin plate around the origin as its handle, drags it from the x axis to the
// y axis and compares the rotation field with a quarter turn about +z.
std::string sceneWith(const char* draggerType, const char* part) {
    return std::string("Separator { PerspectiveCamera { position 0 0 10 } ") + draggerType + " { " +
           part + " Separator { Cube { width 8 height 8 depth 0.01 } } } }";
}

TEST(SoRotateDiscDraggerTest, DragFromXToYIsAQuarterTurnAboutZ) {
    DragSimulator sim(sceneWith("RotateDiscDragger", "rotator"));
    auto* dragger = static_cast<SoRotateDiscDragger*>(sim.firstDragger());
    EXPECT_TRUE(sim.press(sim.pixelOf(SbVec3f(1, 0, 0))));
    sim.move(sim.pixelOf(SbVec3f(0, 1, 0)));
    sim.release(sim.pixelOf(SbVec3f(0, 1, 0)));
    const SbRotation quarter(SbVec3f(0, 0, 1), static_cast<float>(M_PI / 2));
    // Points are rounded to whole pixels on their way through the simulator, so the turn is
    // compared with a small tolerance.
    EXPECT_TRUE(dragger->rotation.getValue().equals(quarter, 0.01f));
}

}  // namespace
