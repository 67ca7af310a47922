/*
 * Checks from recorded GL calls what happens when more lights or clip planes are asked for than GL
 * has, and that a state pop undoes what was enabled. Each test empties the recording, pushes the
 * state, adds past the limit and pops, reading the calls of each half apart.
 */
#include "RenderTestSupport.h"

#include <scenecore/SoClipPlaneElement.h>

namespace {

using Lines = std::vector<std::string>;

class SoGLLightIdElementTest : public RenderTest {
protected:
    Recording gl;
};

}  // namespace

TEST_F(SoGLLightIdElementTest, LightsPastTheLastOneGetNoIdAndPopsTurnThemOff) {
    renderFn([&](SoGLRenderAction* a) {
        SoState* state = a->getState();
        EXPECT_EQ(SoGLLightIdElement::getMaxGLSources(), 8);
        gl.take();
        state->push();
        std::vector<int> ids;
        // Nine requests meet a limit of eight: the ninth gets -1 and enables nothing, so eight
        // calls are recorded.
        for (int i = 0; i < 9; ++i) ids.push_back(SoGLLightIdElement::increment(state));
        EXPECT_EQ(ids, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, -1}));
        Lines enabled = gl.take();
        EXPECT_EQ(enabled.size(), 8u);
        EXPECT_EQ(enabled.back(), "glEnable(GL_LIGHT7)");
        state->pop();
        Lines disabled = gl.take();
        EXPECT_EQ(disabled.size(), 8u);
        EXPECT_EQ(disabled.front(), "glDisable(GL_LIGHT7)");
        EXPECT_EQ(disabled.back(), "glDisable(GL_LIGHT0)");
        EXPECT_EQ(SoGLLightIdElement::get(state), -1);
    });
}

TEST_F(SoGLLightIdElementTest, ClipPlanesPastTheLastOneAreKeptButNotSent) {
    renderFn([&](SoGLRenderAction* a) {
        SoState* state = a->getState();
        gl.take();
        state->push();
        for (int i = 0; i < 7; ++i)
            SoClipPlaneElement::add(state, a->getCurPathTail(),
                                    SbPlane(SbVec3f(1, 0, 0), static_cast<float>(i)));
        EXPECT_EQ(gl.count("glClipPlane("), 6u);
        // GL takes the constant of the plane equation, the distance negated, so the sixth plane,
        // at distance 5, ends in -5.
        EXPECT_EQ(gl.recorder.linesStartingWith("glClipPlane(").back(),
                  "glClipPlane(GL_CLIP_PLANE5, 1 0 0 -5)");
        EXPECT_EQ(SoClipPlaneElement::getInstance(state)->getNum(), 7);
        gl.take();
        state->pop();
        Lines disabled = gl.take();
        EXPECT_EQ(disabled.size(), 6u);
        // Unlike the lights, the planes are turned off from the lowest.
        EXPECT_EQ(disabled.front(), "glDisable(GL_CLIP_PLANE0)");
    });
}
