/*
 * Checks how shape hints turn into GL culling, front face and two-sided lighting. Hints are set in
 * a live render state and the recorded calls are compared after each change, so hints that alter
 * none of these must send nothing.
 */
#include "RenderTestSupport.h"

#include <scenecore/SoShapeHintsElement.h>

namespace {

using Lines = std::vector<std::string>;
using Hints = SoShapeHintsElement;

class SoGLShapeHintsElementTest : public RenderTest {
protected:
    Recording gl;
};

}  // namespace

TEST_F(SoGLShapeHintsElementTest, OrderingAndSolidityChooseCullingAndTwoSidedLighting) {
    renderFn([&](SoGLRenderAction* a) {
        SoState* state = a->getState();
        gl.take();
        Hints::set(state, Hints::COUNTERCLOCKWISE, Hints::SOLID, Hints::CONVEX);
        EXPECT_EQ(gl.take(), (Lines{"glFrontFace(GL_CCW)", "glEnable(GL_CULL_FACE)",
                                    "glLightModeli(GL_LIGHT_MODEL_TWO_SIDE, 0)"}));
        // "As is" keeps a hint; a face type alone sends nothing.
        Hints::set(state, Hints::ORDERING_AS_IS, Hints::SHAPE_TYPE_AS_IS, Hints::UNKNOWN_FACE_TYPE);
        EXPECT_EQ(gl.take(), Lines{});
        state->push();
        // A shape not known to be solid may show its back faces, so culling goes off and both
        // sides are lit.
        Hints::set(state, Hints::CLOCKWISE, Hints::UNKNOWN_SHAPE_TYPE, Hints::FACE_TYPE_AS_IS);
        EXPECT_EQ(gl.take(), (Lines{"glFrontFace(GL_CW)", "glDisable(GL_CULL_FACE)",
                                    "glLightModeli(GL_LIGHT_MODEL_TWO_SIDE, 1)"}));
        state->pop();
        EXPECT_EQ(gl.take().front(), "glFrontFace(GL_CCW)");
        // Without an ordering GL cannot tell front from back, so culling stops even for a solid
        // shape, and no glFrontFace is sent.
        Hints::set(state, Hints::UNKNOWN_ORDERING, Hints::SOLID, Hints::CONVEX);
        EXPECT_EQ(gl.take(),
                  (Lines{"glDisable(GL_CULL_FACE)", "glLightModeli(GL_LIGHT_MODEL_TWO_SIDE, 0)"}));
    });
}
