/*
 * Sends normals by index and has OpenGL renormalise them, since scaling in the modelview matrix
 * changes their length.
 */
#include <scenecore/SoGLNormalElement.h>

#include <platformgl/Gl.h>

void SoGLNormalElement::init(SoState* state) {
    SoNormalElement::init(state);
    gl::Enable(GL_NORMALIZE);
}

void SoGLNormalElement::send(int index) const { gl::Normal3fv(get(index).getValue()); }
