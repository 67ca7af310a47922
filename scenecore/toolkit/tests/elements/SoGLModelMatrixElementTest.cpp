/*
 * Checks the matrix calls that reach GL when the model, viewing and projection elements change. GL
 * holds one model-view matrix, the product of two elements, so a new viewing matrix means loading
 * the product again, while relative transforms go out as their own calls. Taking the recording
 * also empties it, so an expected list covers only the calls since the take before.
 */
#include "RenderTestSupport.h"

#include <scenecore/SoModelMatrixElement.h>
#include <scenecore/SoProjectionMatrixElement.h>
#include <scenecore/SoViewingMatrixElement.h>

namespace {

using Lines = std::vector<std::string>;

class SoGLModelMatrixElementTest : public RenderTest {
protected:
    Recording gl;
};

// The offsets land in the bottom row, so they show as the 13th to 15th numbers of a loaded matrix.
SbMatrix translation(float x, float y, float z) {
    SbMatrix m;
    m.setTranslate(SbVec3f(x, y, z));
    return m;
}

}  // namespace

TEST_F(SoGLModelMatrixElementTest, TheModelViewMatrixIsTheModelMatrixTimesTheViewingMatrix) {
    renderFn([&](SoGLRenderAction* a) {
        SoState* state = a->getState();
        SoNode* node = a->getCurPathTail();
        gl.take();
        SoViewingMatrixElement::set(state, node, translation(0, 0, -5));
        EXPECT_EQ(gl.take(), Lines{"glLoadMatrixf(1 0 0 0 0 1 0 0 0 0 1 0 0 0 -5 1)"});

        state->push();
        // Relative steps need no load, as GL multiplies them on itself. The first one after the
        // push saves the outer matrix with glPushMatrix.
        SoModelMatrixElement::translateBy(state, node, SbVec3f(1, 2, 3));
        SoModelMatrixElement::rotateBy(state, node, SbRotation(SbVec3f(0, 0, 1), 1.5707964f));
        SoModelMatrixElement::scaleBy(state, node, SbVec3f(2, 2, 2));
        EXPECT_EQ(gl.take(), (Lines{"glPushMatrix()", "glTranslatef(1, 2, 3)",
                                    "glRotatef(90, 0, 0, 1)", "glScalef(2, 2, 2)"}));
        // An absolute matrix cannot go out as a step, so the product is loaded: z is 3 - 5 = -2.
        SoModelMatrixElement::set(state, node, translation(1, 2, 3));
        // Row vectors: object to world, then world to eye.
        EXPECT_EQ(gl.take(), Lines{"glLoadMatrixf(1 0 0 0 0 1 0 0 0 0 1 0 1 2 -2 1)"});
        // The model matrix stays, so only z moves: 3 - 7 = -4.
        SoViewingMatrixElement::set(state, node, translation(0, 0, -7));
        EXPECT_EQ(gl.take(), Lines{"glLoadMatrixf(1 0 0 0 0 1 0 0 0 0 1 0 1 2 -4 1)"});
        SoModelMatrixElement::makeIdentity(state, node);
        EXPECT_EQ(gl.take(), Lines{"glLoadMatrixf(1 0 0 0 0 1 0 0 0 0 1 0 0 0 -7 1)"});
        state->pop();
        // The viewing matrix is sent again, and the model-view stack popped.
        Lines popped = gl.take();
        EXPECT_NE(std::find(popped.begin(), popped.end(), "glPopMatrix()"), popped.end());
        EXPECT_NE(std::find(popped.begin(), popped.end(),
                            "glLoadMatrixf(1 0 0 0 0 1 0 0 0 0 1 0 0 0 -5 1)"),
                  popped.end());

        // The mode goes back to GL_MODELVIEW afterwards, since the model-view calls do not set it
        // themselves.
        SoProjectionMatrixElement::set(state, node, translation(0, 0, 1));
        EXPECT_EQ(gl.take(), (Lines{"glMatrixMode(GL_PROJECTION)",
                                    "glLoadMatrixf(1 0 0 0 0 1 0 0 0 0 1 0 0 0 1 1)",
                                    "glMatrixMode(GL_MODELVIEW)"}));
    });
}

TEST_F(SoGLModelMatrixElementTest, ACameraBetweenPushAndPopOfTheMatrixReloadsIt) {
    renderFn([&](SoGLRenderAction* a) {
        SoState* state = a->getState();
        SoNode* node = a->getCurPathTail();
        SoModelMatrixElement::translateBy(state, node, SbVec3f(1, 0, 0));
        gl.take();
        // With no camera in between, GL's own stack brings the matrix back and nothing is loaded.
        SbMatrix saved = SoModelMatrixElement::pushMatrix(state);
        SoModelMatrixElement::popMatrix(state, saved);
        EXPECT_EQ(gl.take(), (Lines{"glPushMatrix()", "glPopMatrix()"}));

        saved = SoModelMatrixElement::pushMatrix(state);
        auto* camera = new FnNode([](SoGLRenderAction*) {});
        camera->ref();
        SoViewingMatrixElement::set(state, camera, translation(0, 0, -5));
        camera->unref();
        gl.take();
        // The matrix GL saved has no trace of the new camera, so it is popped and then replaced by
        // the product: x 1 from the model, z -5 from the camera.
        SoModelMatrixElement::popMatrix(state, saved);
        EXPECT_EQ(gl.take(),
                  (Lines{"glPopMatrix()", "glLoadMatrixf(1 0 0 0 0 1 0 0 0 0 1 0 1 0 -5 1)"}));
    });
}

TEST_F(SoGLModelMatrixElementTest, APopRestoresTheOuterCameraWithTheOuterModelMatrix) {
    // A camera, then a transform, inside a separator: after the pop the
    // model-view matrix must not keep the inner transform.
    renderFn([&](SoGLRenderAction* a) {
        SoState* state = a->getState();
        SoNode* node = a->getCurPathTail();
        SoViewingMatrixElement::set(state, node, translation(0, 0, -5));
        state->push();
        SoViewingMatrixElement::set(state, node, translation(0, 0, -9));
        SoModelMatrixElement::translateBy(state, node, SbVec3f(4, 0, 0));
        gl.take();
        // The load comes after glPopMatrix and uses the outer values of both elements. Had the
        // inner transform stayed, x would read 4 instead of 0.
        state->pop();
        EXPECT_EQ(gl.take(),
                  (Lines{"glPopMatrix()", "glLoadMatrixf(1 0 0 0 0 1 0 0 0 0 1 0 0 0 -5 1)"}));
    });
}
