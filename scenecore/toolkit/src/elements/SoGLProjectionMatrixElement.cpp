/*
 * Keeps OpenGL's projection matrix equal to the element's matrix by loading it whole after a set
 * and after a pop. Sending leaves the matrix mode at modelview, which the model matrix element
 * relies on without selecting it.
 */
#include <scenecore/SoGLProjectionMatrixElement.h>
#include <scenecore/SoState.h>

#include <platformgl/Gl.h>

void SoGLProjectionMatrixElement::initClass() {
    SO_ELEMENT_INIT_CLASS(SoGLProjectionMatrixElement, SoProjectionMatrixElement);
}

void SoGLProjectionMatrixElement::pop(SoState* state, const SoElement*) {
    if (state->isCacheOpen()) captureThis(state);
    send();
}

void SoGLProjectionMatrixElement::setElt(const SbMatrix& newMatrix) {
    SoProjectionMatrixElement::setElt(newMatrix);
    send();
}

void SoGLProjectionMatrixElement::send() const {
    gl::MatrixMode(GL_PROJECTION);
    gl::LoadMatrixf(&matrix.getValue()[0][0]);
    gl::MatrixMode(GL_MODELVIEW);
}
