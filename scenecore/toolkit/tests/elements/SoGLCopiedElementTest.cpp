/*
 * Checks that line width, point size, draw style and line pattern reach OpenGL only when the value
 * in force changes. The tests set elements while a render action is running and compare the calls
 * recorded; a take also empties the record, so the next expectation covers only the calls made
 * since. A skipped equal value leaves no trace in a render cache, which must then depend on the
 * inherited value, and the last test holds it to that.
 */
#include "RenderTestSupport.h"

#include <scenecore/SoDrawStyleElement.h>
#include <scenecore/SoLinePatternElement.h>
#include <scenecore/SoLineWidthElement.h>
#include <scenecore/SoPointSizeElement.h>

namespace {

using Lines = std::vector<std::string>;

class SoGLCopiedElementTest : public RenderTest {
protected:
    Recording gl;
};

}  // namespace

TEST_F(SoGLCopiedElementTest, WidthsAndSizesAreInPointsAndSentOnlyWhenTheyChange) {
    struct Case {
        const char* name;
        float value;
        float pixelsPerInch;
        bool pointSize;
        const char* sent;
    };
    // Sizes scale by pixels per inch over 72: at 144, 2 points give 4 pixels and 3 points give 6.
    // A width of 0 asks for the default, which is 1 pixel even at 144.
    const Case cases[] = {
        {"2 points at 72 ppi", 2, 72, false, "glLineWidth(2)"},
        {"2 points at 144 ppi", 2, 144, false, "glLineWidth(4)"},
        {"default width", 0, 144, false, "glLineWidth(1)"},
        {"point size", 3, 144, true, "glPointSize(6)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RenderSettings settings;
        settings.pixelsPerInch = c.pixelsPerInch;
        renderFn(
            [&](SoGLRenderAction* a) {
                SoState* state = a->getState();
                auto set = [&](float v) {
                    if (c.pointSize)
                        SoPointSizeElement::set(state, v);
                    else
                        SoLineWidthElement::set(state, v == 0 ? 5.0f : v);
                };
                // Setting 0 right away would change nothing and so send nothing; 5 makes the
                // return to the default visible.
                if (c.value == 0) SoLineWidthElement::set(state, 5);  // away from the default
                gl.take();
                if (c.value == 0)
                    SoLineWidthElement::set(state, 0);
                else
                    set(c.value);
                EXPECT_EQ(gl.take(), Lines{c.sent});

                // Equal inherited values send nothing, pushed or popped.
                state->push();
                if (c.value != 0) set(c.value);
                state->pop();
                EXPECT_EQ(gl.take(), Lines{});
                // A different one is sent, and the restored one on the pop.
                state->push();
                // 7 differs from the value in each row, so the set and the pop send one call each,
                // and the second must be the row's own again.
                if (c.pointSize)
                    SoPointSizeElement::set(state, 7);
                else
                    SoLineWidthElement::set(state, 7);
                state->pop();
                Lines lines = gl.take();
                ASSERT_EQ(lines.size(), 2u);
                EXPECT_EQ(lines[1], c.sent);
            },
            settings);
    }
}

TEST_F(SoGLCopiedElementTest, StylesAndPatternsBecomePolygonModesAndStipples) {
    renderFn([&](SoGLRenderAction* a) {
        SoState* state = a->getState();
        gl.take();
        SoDrawStyleElement::set(state, SoDrawStyleElement::FILLED);  // as inherited
        SoDrawStyleElement::set(state, SoDrawStyleElement::LINES);
        SoDrawStyleElement::set(state, SoDrawStyleElement::INVISIBLE);
        SoDrawStyleElement::set(state, SoDrawStyleElement::POINTS);
        SoLinePatternElement::set(state, 0x00FF);
        SoLinePatternElement::set(state, 0xFFFF);
        // The inherited style and INVISIBLE send no polygon mode. 0x00FF is 255 and turns
        // stippling on; 0xFFFF has every bit set, a solid line, so stippling goes off with no
        // pattern sent.
        EXPECT_EQ(gl.take(),
                  (Lines{"glPolygonMode(GL_FRONT_AND_BACK, GL_LINE)",
                         "glPolygonMode(GL_FRONT_AND_BACK, GL_POINT)", "glEnable(GL_LINE_STIPPLE)",
                         "glLineStipple(1, 255)", "glDisable(GL_LINE_STIPPLE)"}));
    });
}

TEST_F(SoGLCopiedElementTest, ACacheRelyingOnAnInheritedValueDependsOnIt) {
    // Inside the cache the draw style is set to what it already is: nothing
    // is compiled, so the cache must not replay under another style.
    Graph<> g;
    auto* outer = g.add(new FnNode([](SoGLRenderAction*) {}));
    auto* cached = g.add(new CachingGroup(2, FALSE));
    cached->addChild(new FnNode([](SoGLRenderAction* a) {
        SoDrawStyleElement::set(a->getState(), SoDrawStyleElement::FILLED);
    }));
    SoGLRenderAction action(SbViewportRegion(100, 100));
    action.setCacheContext(uniqueContext());
    action.apply(g.root);
    gl.take();
    action.apply(g.root);
    EXPECT_EQ(gl.count("glCallList("), 1u);

    // Only the inherited style changes here, not the cached group, so the recorded dependency has
    // to show that the old list is stale. The next pass compiles a new list and does not call the
    // old one.
    outer->fn = [](SoGLRenderAction* a) {
        SoDrawStyleElement::set(a->getState(), SoDrawStyleElement::LINES);
    };
    gl.take();
    action.apply(g.root);
    EXPECT_EQ(gl.count("glCallList("), 0u);
    EXPECT_EQ(gl.count("glNewList("), 1u);
}
