/*
 * Keeps the current projection matrix in the traversal state, identity until set; each set
 * replaces the whole matrix and passes its node to getElement, which records the node's id as the
 * source of the value.
 */
#include <scenecore/SoProjectionMatrixElement.h>

void SoProjectionMatrixElement::initClass() {
    SO_ELEMENT_INIT_CLASS(SoProjectionMatrixElement, SoReplacedElement);
}

void SoProjectionMatrixElement::init(SoState* state) {
    SoReplacedElement::init(state);
    matrix.makeIdentity();
}

void SoProjectionMatrixElement::set(SoState* state, SoNode* node, const SbMatrix& newMatrix) {
    if (auto* elt =
            static_cast<SoProjectionMatrixElement*>(getElement(state, classStackIndex, node)))
        elt->setElt(newMatrix);
}

const SbMatrix& SoProjectionMatrixElement::get(SoState* state) {
    return static_cast<const SoProjectionMatrixElement*>(getConstElement(state, classStackIndex))
        ->matrix;
}
