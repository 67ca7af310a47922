#include <scenecore/SoCacheElement.h>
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

namespace {
// The model matrix in force at the state's depth: a pop re-sends the
// viewing matrix while a popped model matrix may still stand on its stack.
const SoModelMatrixElement* modelAtDepth(SoState* state) {
    const SoElement* elt = state->getConstElement(SoModelMatrixElement::getClassStackIndex());
    while (elt != nullptr && elt->getDepth() > state->getDepth()) elt = elt->getNextInStack();
    return static_cast<const SoModelMatrixElement*>(elt);
}
}  // namespace

void SoGLViewingMatrixElement::send() {
    // Row vectors: object to world, then world to eye.
    SbMatrix modelView = matrix;
    if (const SoModelMatrixElement* model = state != nullptr ? modelAtDepth(state) : nullptr) {
        if (state->isCacheOpen()) SoCacheElement::addElement(state, model);
        SbBool isIdentity = TRUE;
        const SbMatrix& m = model->getElt(isIdentity);
        if (!isIdentity) modelView = m * matrix;
    }
    gl::LoadMatrixf(&modelView.getValue()[0][0]);
}
