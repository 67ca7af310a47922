// Scale and rotate draggers driven by simulated drags on flat pick plates
// put in place of their default handles.

#include "DragSimulator.h"

#include <scenecore/SoDragger.h>
#include <scenecore/SoScale1Dragger.h>
#include <scenecore/SoScale2Dragger.h>
#include <scenecore/SoScaleUniformDragger.h>

#include <gtest/gtest.h>

#include <string>

namespace {

// The dragger with a plate that picks at z = 0.005 as its inactive part.
std::string sceneWith(const char* draggerType, const char* part) {
    // The plate is centred on the origin and 8 units wide, so every press point up to 4 units from
    // the centre hits it.
    return std::string("Separator { PerspectiveCamera { position 0 0 10 } ") + draggerType + " { " +
           part + " Separator { Cube { width 8 height 8 depth 0.01 } } } }";
}

// A new simulator for every call means that each drag starts from a scale of 1. The field is
// fetched by name because the dragger types share no class here that declares it.
SbVec3f scaleAfterDrag(const char* type, const SbVec3f& from, const SbVec3f& to) {
    DragSimulator sim(sceneWith(type, "scaler"));
    SoDragger* dragger = sim.firstDragger();
    EXPECT_TRUE(sim.press(sim.pixelOf(from)));
    sim.move(sim.pixelOf(to));
    sim.release(sim.pixelOf(to));
    SoField* field = dragger->getField("scaleFactor");
    return static_cast<SoSFVec3f*>(field)->getValue();
}

TEST(SoScale1DraggerTest, ScaleIsTheRatioOfDistancesAndNeverFallsBelowTheMinimum) {
    // Each expected scale is the end distance from the centre divided by the start distance, per
    // axis for Scale2: 2 / 1 doubles x and 0.5 / 1 halves y. Crossing the centre would give -1,
    // which is held at 0.001 so the shape is neither mirrored nor flattened. A start on the x axis
    // has no y distance to divide by, so y keeps its 1.
    struct Case {
        const char* name;
        const char* type;
        SbVec3f from;
        SbVec3f to;
        SbVec3f expected;
    } cases[] = {
        {"scale1 doubled", "Scale1Dragger", SbVec3f(1, 0, 0), SbVec3f(2, 0, 0), SbVec3f(2, 1, 1)},
        {"scale1 across the centre", "Scale1Dragger", SbVec3f(1, 0, 0), SbVec3f(-1, 0, 0),
         SbVec3f(0.001f, 1, 1)},
        {"scale2 per axis", "Scale2Dragger", SbVec3f(1, 1, 0), SbVec3f(2, 0.5f, 0),
         SbVec3f(2, 0.5f, 1)},
        {"scale2 from the x axis keeps y", "Scale2Dragger", SbVec3f(1, 0, 0), SbVec3f(2, 1, 0),
         SbVec3f(2, 1, 1)},
        {"uniform tripled", "ScaleUniformDragger", SbVec3f(1, 0, 0), SbVec3f(3, 0, 0),
         SbVec3f(3, 3, 3)},
        {"uniform 2D keeps z", "Scale2UniformDragger", SbVec3f(1, 0, 0), SbVec3f(2, 0, 0),
         SbVec3f(2, 2, 1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SbVec3f s = scaleAfterDrag(c.type, c.from, c.to);
        // The tolerance covers the rounding to whole pixels.
        for (int i = 0; i < 3; ++i) EXPECT_NEAR(s[i], c.expected[i], 0.02f);
    }
}

TEST(SoScale1DraggerTest, ScaleSetFromOutsideIsWhereTheNextDragStarts) {
    DragSimulator sim(sceneWith("Scale1Dragger", "scaler"));
    auto* dragger = static_cast<SoScale1Dragger*>(sim.firstDragger());
    dragger->scaleFactor.setValue(2.0f, 2.0f, 2.0f);
    // The field must already be in the matrix before the press, because the drag takes its
    // starting scale from there.
    EXPECT_FLOAT_EQ(dragger->getMotionMatrix()[0][0], 2.0f);
    // Local x = 1 lies at world x = 2 now; dragging it to 4 doubles x again.
    sim.press(sim.pixelOf(SbVec3f(2, 0, 0)));
    sim.move(sim.pixelOf(SbVec3f(4, 0, 0)));
    sim.release(sim.pixelOf(SbVec3f(4, 0, 0)));
    // The drag's ratio is 4 / 2 = 2, applied to the scale of 2 that was set before, hence 4 and
    // not 2.
    EXPECT_NEAR(dragger->scaleFactor.getValue()[0], 4.0f, 0.05f);
    // This dragger changes x only, so y keeps the value given from outside.
    EXPECT_FLOAT_EQ(dragger->scaleFactor.getValue()[1], 2.0f);
}

}  // namespace
