#include <scenecore/SoModelMatrixElement.h>
#include <scenecore/SoState.h>

#include "SoMatrixOps.h"

void SoModelMatrixElement::initClass() {
    SO_ELEMENT_INIT_CLASS(SoModelMatrixElement, SoAccumulatedElement);
}

void SoModelMatrixElement::init(SoState*) {
    modelMatrix.makeIdentity();
    flags = FLG_IDENTITY;
}

void SoModelMatrixElement::push(SoState*) {
    const auto* below = static_cast<const SoModelMatrixElement*>(getNextInStack());
    modelMatrix = below->modelMatrix;
    flags = below->flags & FLG_IDENTITY;
    copyNodeIds(below);
}

SbBool SoModelMatrixElement::matches(const SoElement* elt) const {
    if ((static_cast<const SoModelMatrixElement*>(elt)->flags & FLG_CULL_MATRIX) != 0) return FALSE;
    return SoAccumulatedElement::matches(elt);
}

SoModelMatrixElement* SoModelMatrixElement::getWritable(SoState* state) {
    return static_cast<SoModelMatrixElement*>(getElement(state, classStackIndex));
}

void SoModelMatrixElement::makeIdentity(SoState* state, SoNode* node) {
    if (SoModelMatrixElement* elt = getWritable(state)) {
        elt->makeEltIdentity();
        elt->setNodeId(node);
    }
}

void SoModelMatrixElement::set(SoState* state, SoNode* node, const SbMatrix& matrix) {
    if (SoModelMatrixElement* elt = getWritable(state)) {
        elt->setElt(matrix);
        elt->setNodeId(node);
    }
}

void SoModelMatrixElement::mult(SoState* state, SoNode* node, const SbMatrix& matrix) {
    if (SoModelMatrixElement* elt = getWritable(state)) {
        elt->multElt(matrix);
        elt->addNodeId(node);
    }
}

void SoModelMatrixElement::translateBy(SoState* state, SoNode* node, const SbVec3f& t) {
    if (SoModelMatrixElement* elt = getWritable(state)) {
        elt->translateEltBy(t);
        elt->addNodeId(node);
    }
}

void SoModelMatrixElement::rotateBy(SoState* state, SoNode* node, const SbRotation& r) {
    if (SoModelMatrixElement* elt = getWritable(state)) {
        elt->rotateEltBy(r);
        elt->addNodeId(node);
    }
}

void SoModelMatrixElement::scaleBy(SoState* state, SoNode* node, const SbVec3f& s) {
    if (SoModelMatrixElement* elt = getWritable(state)) {
        elt->scaleEltBy(s);
        elt->addNodeId(node);
    }
}

void SoModelMatrixElement::setCullMatrix(SoState* state, SoNode* node, const SbMatrix& matrix) {
    if (SoModelMatrixElement* elt = getWritable(state)) {
        elt->cullMatrix = matrix;
        elt->flags = (elt->flags | FLG_CULL_MATRIX) & ~uint32_t(FLG_COMBINED);
        elt->addNodeId(node);
    }
}

const SbMatrix& SoModelMatrixElement::getCombinedCullMatrix(SoState* state) {
    // The combined matrix is kept on the current element, read as a dependency.
    auto* elt = const_cast<SoModelMatrixElement*>(
        static_cast<const SoModelMatrixElement*>(getConstElement(state, classStackIndex)));
    if ((elt->flags & FLG_COMBINED) != 0) return elt->combinedMatrix;
    if ((elt->flags & FLG_CULL_MATRIX) == 0) {
        elt->cullMatrix.makeIdentity();
        for (auto* below = static_cast<const SoModelMatrixElement*>(elt->getNextInStack());
             below != nullptr;
             below = static_cast<const SoModelMatrixElement*>(below->getNextInStack())) {
            if ((below->flags & FLG_CULL_MATRIX) != 0) {
                elt->cullMatrix = below->cullMatrix;
                elt->flags |= FLG_CULL_MATRIX;
                break;
            }
        }
    }
    elt->combinedMatrix = elt->modelMatrix * elt->cullMatrix;
    elt->flags |= FLG_COMBINED;
    return elt->combinedMatrix;
}

const SbMatrix& SoModelMatrixElement::get(SoState* state) {
    return static_cast<const SoModelMatrixElement*>(getConstElement(state, classStackIndex))
        ->modelMatrix;
}

const SbMatrix& SoModelMatrixElement::get(SoState* state, SbBool& isIdentity) {
    auto* elt = static_cast<const SoModelMatrixElement*>(getConstElement(state, classStackIndex));
    isIdentity = (elt->flags & FLG_IDENTITY) != 0;
    return elt->modelMatrix;
}

SbMatrix SoModelMatrixElement::pushMatrix(SoState* state) {
    auto* elt = static_cast<SoModelMatrixElement*>(state->getElementNoPush(classStackIndex));
    return elt != nullptr ? elt->pushMatrixElt() : SbMatrix::identity();
}

void SoModelMatrixElement::popMatrix(SoState* state, const SbMatrix& matrix) {
    auto* elt = static_cast<SoModelMatrixElement*>(state->getElementNoPush(classStackIndex));
    if (elt != nullptr) elt->popMatrixElt(matrix);
}

void SoModelMatrixElement::makeEltIdentity() {
    modelMatrix.makeIdentity();
    flags = (flags | FLG_IDENTITY) & ~uint32_t(FLG_COMBINED);
}

void SoModelMatrixElement::setElt(const SbMatrix& matrix) {
    modelMatrix = matrix;
    flags &= ~uint32_t(FLG_IDENTITY | FLG_COMBINED);
}

void SoModelMatrixElement::multElt(const SbMatrix& matrix) {
    modelMatrix.multLeft(matrix);
    flags &= ~uint32_t(FLG_IDENTITY | FLG_COMBINED);
}

void SoModelMatrixElement::translateEltBy(const SbVec3f& t) {
    SoMatrixOps::translate(modelMatrix, t);
    flags &= ~uint32_t(FLG_IDENTITY | FLG_COMBINED);
}

void SoModelMatrixElement::rotateEltBy(const SbRotation& r) {
    SoMatrixOps::rotate(modelMatrix, r);
    flags &= ~uint32_t(FLG_IDENTITY | FLG_COMBINED);
}

void SoModelMatrixElement::scaleEltBy(const SbVec3f& s) {
    SoMatrixOps::scale(modelMatrix, s);
    flags &= ~uint32_t(FLG_IDENTITY | FLG_COMBINED);
}

SbMatrix SoModelMatrixElement::pushMatrixElt() { return modelMatrix; }

void SoModelMatrixElement::popMatrixElt(const SbMatrix& matrix) { modelMatrix = matrix; }
