/*
 * Applies ZvRenderAction to small scenes and checks the order in which it draws shapes and how it
 * blends several passes. Each table row becomes a graph through sceneOf, and two traces are
 * compared after the apply: displayLog tells which shape drew when, and the recorded GL lines tell
 * which of them drew with depth writes off. Both traces outlive a row, so they are emptied before
 * each apply. The pass test looks only at the factors sent to the accumulation buffer.
 */
#include "DisplayTestSupport.h"

#include <scenecore/SoScale.h>
#include <scenecore/SoSeparator.h>
#include <scenecore/SoTranslation.h>

#include <RenderTestSupport.h>

#include <algorithm>
#include <limits>

namespace {

class ZvRenderActionTest : public DisplayTest {
protected:
    struct Placed {
        const char* name;
        float z;
        bool keyed;  // asks as a VRML97 shape; else as a toolkit shape
        bool huge;   // under a scale that overflows to infinity
        bool transparent;
    };

    // Each shape under its own separator, moved to its z.
    static SoSeparator* sceneOf(const std::vector<Placed>& shapes) {
        auto* root = new SoSeparator;
        for (const Placed& placed : shapes) {
            // The separator keeps a translation from leaking into the next shape; without it, z =
            // -5 followed by -10 would put the second shape at -15.
            auto* part = new SoSeparator;
            auto* move = new SoTranslation;
            move->translation.setValue(0, 0, placed.z);
            part->addChild(move);
            if (placed.huge) {
                auto* scale = new SoScale;
                // What "scale 1e39 1e39 1e39" reads as.
                const float inf = std::numeric_limits<float>::infinity();
                scale->scaleFactor.setValue(inf, inf, inf);
                part->addChild(scale);
            }
            part->addChild(
                named(new DisplayShape(1, placed.transparent, placed.keyed), placed.name));
            root->addChild(part);
        }
        return root;
    }

    Recording gl;
};

TEST_F(ZvRenderActionTest, DelayedTransparentShapesDrawAfterTheRestInTheirOrder) {
    using T = SoGLRenderAction::TransparencyType;
    struct Case {
        const char* name;
        T type;
        std::vector<Placed> shapes;
        std::vector<std::string> drawn;
        bool depthMaskOff;  // the delayed ones drawn between glDepthMask FALSE and TRUE
    };
    // More negative z is farther, so -10 draws before -5 when sorted. A non-finite key needs a
    // rule of its own, since NaN compares false with every number and would upset a sort. When one
    // path has no key, the order comes from the boxes for both shapes. Depth writes are off for
    // the delayed shapes so that they do not hide one another.
    const Case cases[] = {
        {"sorted: the farther first, whatever the graph order",
         SoGLRenderAction::SORTED_BLENDED,
         {{"near", -5, true, false, true},
          {"far", -10, true, false, true},
          {"opaque", -1, true, false, false}},
         {"draw opaque", "draw far", "draw near"},
         true},
        {"sorted: equal keys keep graph order",
         SoGLRenderAction::SORTED_ADDITIVE,
         {{"a", -5, true, false, true}, {"b", -5, true, false, true}},
         {"draw a", "draw b"},
         true},
        {"sorted: a non-finite key counts as farthest and is drawn once",
         SoGLRenderAction::SORTED_BLENDED,
         {{"near", -5, true, false, true}, {"huge", -10, true, true, true}},
         {"draw huge", "draw near"},
         true},
        {"sorted: a path without a key makes the boxes decide",
         SoGLRenderAction::SORTED_BLENDED,
         {{"near", -5, true, false, true}, {"far", -10, false, false, true}},
         {"draw far", "draw near"},
         true},
        {"delayed, not sorted: graph order",
         SoGLRenderAction::DELAYED_BLENDED,
         {{"near", -5, true, false, true}, {"far", -10, true, false, true}},
         {"draw near", "draw far"},
         true},
        {"screen door: drawn in place",
         SoGLRenderAction::STIPPLED,
         {{"near", -5, true, false, true}, {"opaque", -1, true, false, false}},
         {"draw near", "draw opaque"},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SoSeparator* root = sceneOf(c.shapes);
        root->ref();
        ZvRenderAction action(SbViewportRegion(64, 64));
        action.setTransparencyType(c.type);
        displayLog().clear();
        gl.take();
        action.apply(root);
        EXPECT_EQ(displayLog(), c.drawn);
        const std::vector<std::string> lines = gl.take();
        // The index of the first line equal to the text, or -1 when there is none.
        auto at = [&](const std::string& line) {
            auto it = std::find(lines.begin(), lines.end(), line);
            return it == lines.end() ? -1L : static_cast<long>(it - lines.begin());
        };
        const long off = at("glDepthMask(GL_FALSE)");
        EXPECT_EQ(off >= 0, c.depthMaskOff);
        if (c.depthMaskOff) {
            // Every point size after the mask went off belongs to a delayed shape.
            long delayed = 0;
            // If the mask is never turned on again, the bound is -1, the loop counts nothing and
            // the comparison below fails. In the first row, both near and far have to be counted.
            for (long i = off; i < at("glDepthMask(GL_TRUE)"); ++i)
                if (lines[static_cast<size_t>(i)].rfind("glPointSize(", 0) == 0) ++delayed;
            long transparent = 0;
            for (const Placed& p : c.shapes) transparent += p.transparent ? 1 : 0;
            EXPECT_EQ(delayed, transparent);
        }
        root->unref();
    }
}

TEST_F(ZvRenderActionTest, PassesAreAveragedInTheAccumulationBuffer) {
    SoSeparator* root = sceneOf({{"s", -5, true, false, false}});
    root->ref();
    ZvRenderAction action(SbViewportRegion(64, 64));
    action.setNumPasses(3);
    // Asks for a picture after each pass, hence a GL_RETURN after each accumulate step.
    action.setPassUpdate(TRUE);
    action.apply(root);
    // Each of the three passes adds a third of its colour. After pass i the buffer holds i / 3 of
    // full brightness, so it is returned with the factor 3 / i: 3, 1.5 and 1. The first pass uses
    // GL_LOAD, which replaces what the buffer held before.
    EXPECT_EQ(gl.recorder.linesStartingWith("glAccum("),
              (std::vector<std::string>{"glAccum(GL_LOAD, 0.333333)", "glAccum(GL_RETURN, 3)",
                                        "glAccum(GL_ACCUM, 0.333333)", "glAccum(GL_RETURN, 1.5)",
                                        "glAccum(GL_ACCUM, 0.333333)", "glAccum(GL_RETURN, 1)"}));
    root->unref();
}

}  // namespace
