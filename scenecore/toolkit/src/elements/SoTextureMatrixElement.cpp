/*
 * Accumulates the texture matrix from the transforms met during traversal. Each static call
 * fetches a writable instance, applies the change through the matching Elt method and then updates
 * the list of node ids that produced the result. The matrix and that list must change together,
 * because the ids identify the accumulated value.
 */
#include <scenecore/SoTextureMatrixElement.h>

#include "SoMatrixOps.h"

void SoTextureMatrixElement::initClass() {
    SO_ELEMENT_INIT_CLASS(SoTextureMatrixElement, SoAccumulatedElement);
}

void SoTextureMatrixElement::init(SoState*) { matrix.makeIdentity(); }

void SoTextureMatrixElement::push(SoState*) {
    const auto* below = static_cast<const SoTextureMatrixElement*>(getNextInStack());
    matrix = below->matrix;
    // The copied matrix still contains the work of the nodes below, so their ids must come along
    // with it.
    copyNodeIds(below);
}

SoTextureMatrixElement* SoTextureMatrixElement::getWritable(SoState* state) {
    return static_cast<SoTextureMatrixElement*>(getElement(state, classStackIndex));
}

void SoTextureMatrixElement::makeIdentity(SoState* state, SoNode* node) {
    if (SoTextureMatrixElement* elt = getWritable(state)) {
        elt->makeEltIdentity();
        // The identity discards all earlier transforms, so this node's id replaces the list
        // instead of joining it. After mult by A and B the list holds both; after makeIdentity by
        // C it holds C alone.
        elt->setNodeId(node);
    }
}

void SoTextureMatrixElement::mult(SoState* state, SoNode* node, const SbMatrix& m) {
    if (SoTextureMatrixElement* elt = getWritable(state)) {
        elt->multElt(m);
        elt->addNodeId(node);
    }
}

void SoTextureMatrixElement::translateBy(SoState* state, SoNode* node, const SbVec3f& t) {
    if (SoTextureMatrixElement* elt = getWritable(state)) {
        elt->translateEltBy(t);
        elt->addNodeId(node);
    }
}

void SoTextureMatrixElement::rotateBy(SoState* state, SoNode* node, const SbRotation& r) {
    if (SoTextureMatrixElement* elt = getWritable(state)) {
        elt->rotateEltBy(r);
        elt->addNodeId(node);
    }
}

void SoTextureMatrixElement::scaleBy(SoState* state, SoNode* node, const SbVec3f& s) {
    if (SoTextureMatrixElement* elt = getWritable(state)) {
        elt->scaleEltBy(s);
        elt->addNodeId(node);
    }
}

const SbMatrix& SoTextureMatrixElement::get(SoState* state) {
    return static_cast<const SoTextureMatrixElement*>(getConstElement(state, classStackIndex))
        ->getElt();
}

void SoTextureMatrixElement::makeEltIdentity() { matrix.makeIdentity(); }

// Multiplying on the left makes the newest transform act first on a coordinate, before those
// accumulated earlier.
void SoTextureMatrixElement::multElt(const SbMatrix& m) { matrix.multLeft(m); }

void SoTextureMatrixElement::translateEltBy(const SbVec3f& t) { SoMatrixOps::translate(matrix, t); }

void SoTextureMatrixElement::rotateEltBy(const SbRotation& r) { SoMatrixOps::rotate(matrix, r); }

void SoTextureMatrixElement::scaleEltBy(const SbVec3f& s) { SoMatrixOps::scale(matrix, s); }
