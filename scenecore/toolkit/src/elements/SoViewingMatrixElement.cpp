/*
 * Keeps the current viewing matrix in the traversal state, identity until set; each set replaces
 * the whole matrix instead of multiplying into it, and records the id of the node that supplied
 * it.
 */
#include <scenecore/SoViewingMatrixElement.h>

void SoViewingMatrixElement::initClass() {
    SO_ELEMENT_INIT_CLASS(SoViewingMatrixElement, SoReplacedElement);
}

void SoViewingMatrixElement::init(SoState* state) {
    SoReplacedElement::init(state);
    matrix.makeIdentity();
}

void SoViewingMatrixElement::set(SoState* state, SoNode* node, const SbMatrix& newMatrix) {
    if (auto* elt = static_cast<SoViewingMatrixElement*>(getElement(state, classStackIndex, node)))
        elt->setElt(newMatrix);
}

const SbMatrix& SoViewingMatrixElement::get(SoState* state) {
    return static_cast<const SoViewingMatrixElement*>(getConstElement(state, classStackIndex))
        ->matrix;
}
