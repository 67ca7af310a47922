#include <scenecore/SoError.h>
#include <scenecore/SoLocalBBoxMatrixElement.h>
#include <scenecore/SoModelMatrixElement.h>
#include <scenecore/SoState.h>

#include "SoMatrixOps.h"

void SoLocalBBoxMatrixElement::initClass() {
    SO_ELEMENT_INIT_CLASS(SoLocalBBoxMatrixElement, SoElement);
}

void SoLocalBBoxMatrixElement::init(SoState*) {
    localMatrix.makeIdentity();
    modelInverseMatrix.makeIdentity();
}

void SoLocalBBoxMatrixElement::push(SoState*) {
    // Same frame as below until a separator starts a new one.
    const auto* below = static_cast<const SoLocalBBoxMatrixElement*>(getNextInStack());
    localMatrix = below->localMatrix;
    modelInverseMatrix = below->modelInverseMatrix;
}

SoLocalBBoxMatrixElement* SoLocalBBoxMatrixElement::getWritable(SoState* state) {
    return static_cast<SoLocalBBoxMatrixElement*>(getElement(state, classStackIndex));
}

void SoLocalBBoxMatrixElement::makeIdentity(SoState* state) {
    auto* elt = getWritable(state);
    if (elt == nullptr) return;
    // A new frame: the model matrix as it stands, read without recording it.
    elt->localMatrix.makeIdentity();
    elt->modelInverseMatrix = SoModelMatrixElement::pushMatrix(state).inverse();
}

void SoLocalBBoxMatrixElement::set(SoState* state, const SbMatrix& matrix) {
    if (auto* elt = getWritable(state)) elt->localMatrix = matrix * elt->modelInverseMatrix;
}

void SoLocalBBoxMatrixElement::mult(SoState* state, const SbMatrix& matrix) {
    if (auto* elt = getWritable(state)) elt->localMatrix.multLeft(matrix);
}

void SoLocalBBoxMatrixElement::translateBy(SoState* state, const SbVec3f& translation) {
    if (auto* elt = getWritable(state)) SoMatrixOps::translate(elt->localMatrix, translation);
}

void SoLocalBBoxMatrixElement::rotateBy(SoState* state, const SbRotation& rotation) {
    if (auto* elt = getWritable(state)) SoMatrixOps::rotate(elt->localMatrix, rotation);
}

void SoLocalBBoxMatrixElement::scaleBy(SoState* state, const SbVec3f& scaleFactor) {
    if (auto* elt = getWritable(state)) SoMatrixOps::scale(elt->localMatrix, scaleFactor);
}

SbMatrix SoLocalBBoxMatrixElement::pushMatrix(SoState* state) {
    auto* elt =
        static_cast<const SoLocalBBoxMatrixElement*>(state->getConstElement(classStackIndex));
    return elt != nullptr ? elt->localMatrix : SbMatrix::identity();
}

void SoLocalBBoxMatrixElement::popMatrix(SoState* state, const SbMatrix& matrix) {
    auto* elt = static_cast<SoLocalBBoxMatrixElement*>(state->getElementNoPush(classStackIndex));
    if (elt != nullptr) elt->localMatrix = matrix;
}

void SoLocalBBoxMatrixElement::resetAll(SoState* state) {
    for (SoElement* elt = getWritable(state); elt != nullptr; elt = elt->getNextInStack())
        static_cast<SoLocalBBoxMatrixElement*>(elt)->localMatrix.makeIdentity();
}

const SbMatrix& SoLocalBBoxMatrixElement::get(SoState* state) {
    return static_cast<const SoLocalBBoxMatrixElement*>(getConstElement(state, classStackIndex))
        ->localMatrix;
}

SbBool SoLocalBBoxMatrixElement::matches(const SoElement*) const {
    SoDebugError::post("SoLocalBBoxMatrixElement::matches", "This method should never be called!");
    return FALSE;
}

SoElement* SoLocalBBoxMatrixElement::copyMatchInfo() const {
    SoDebugError::post("SoLocalBBoxMatrixElement::copyMatchInfo",
                       "This method should never be called!");
    return nullptr;
}
