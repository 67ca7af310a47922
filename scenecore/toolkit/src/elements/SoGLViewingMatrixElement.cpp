#include <scenecore/SoGLViewingMatrixElement.h>
#include <scenecore/SoModelMatrixElement.h>
#include <scenecore/SoState.h>

#include <platformgl/Gl.h>

void SoGLViewingMatrixElement::initClass() {
    SO_ELEMENT_INIT_CLASS(SoGLViewingMatrixElement, SoViewingMatrixElement);
}

void SoGLViewingMatrixElement::init(SoState* s) {
    SoViewingMatrixElement::init(s);
    state = s;
}

void SoGLViewingMatrixElement::push(SoState* s) {
    SoViewingMatrixElement::push(s);
    state = s;
}

void SoGLViewingMatrixElement::pop(SoState*, const SoElement*) { send(); }

uint64_t SoGLViewingMatrixElement::getNodeId(SoState* state) {
    const SoElement* elt = state->getConstElement(classStackIndex);
    return elt != nullptr ? static_cast<const SoGLViewingMatrixElement*>(elt)->nodeId : 0;
}

void SoGLViewingMatrixElement::setElt(const SbMatrix& newMatrix) {
    SoViewingMatrixElement::setElt(newMatrix);
    send();
}

void SoGLViewingMatrixElement::send() {
    // Row vectors: object to world, then world to eye.
    SbMatrix modelView = matrix;
    if (state != nullptr && state->isElementEnabled(SoModelMatrixElement::getClassStackIndex())) {
        SbBool isIdentity = TRUE;
        const SbMatrix& model = SoModelMatrixElement::get(state, isIdentity);
        if (!isIdentity) modelView = model * matrix;
    }
    gl::LoadMatrixf(&modelView.getValue()[0][0]);
}
