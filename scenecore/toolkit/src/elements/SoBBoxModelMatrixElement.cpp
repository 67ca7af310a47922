/*
 * Keeps the model matrix and the local bounding-box matrix in step. Each edit of the model matrix
 * element is first applied through SoModelMatrixElement and then repeated on
 * SoLocalBBoxMatrixElement, which is reached through the state. The edit methods take no state
 * argument, so init and push store it in the instance beforehand. pushMatrix and popMatrix treat
 * the two matrices as a pair.
 */
#include <scenecore/SoBBoxModelMatrixElement.h>
#include <scenecore/SoLocalBBoxMatrixElement.h>
#include <scenecore/SoState.h>

void SoBBoxModelMatrixElement::initClass() {
    SO_ELEMENT_INIT_CLASS(SoBBoxModelMatrixElement, SoModelMatrixElement);
}

void SoBBoxModelMatrixElement::init(SoState* owner) {
    SoModelMatrixElement::init(owner);
    // Must be set before any edit, because makeEltIdentity, setElt and the other edit methods pass
    // it to SoLocalBBoxMatrixElement.
    state = owner;
}

void SoBBoxModelMatrixElement::push(SoState* owner) {
    SoModelMatrixElement::push(owner);
    state = owner;
}

void SoBBoxModelMatrixElement::reset(SoState* owner, SoNode* node) {
    auto* elt = static_cast<SoBBoxModelMatrixElement*>(getElement(owner, classStackIndex));
    // Without an element, neither the model matrix nor the local matrices are touched.
    if (elt == nullptr) return;
    elt->makeEltIdentity();
    elt->setNodeId(node);
    SoLocalBBoxMatrixElement::resetAll(owner);
}

// Hands both matrices back through the reference parameters; the caller keeps them and gives the
// same pair to popMatrix.
void SoBBoxModelMatrixElement::pushMatrix(SoState* owner, SbMatrix& modelMatrix,
                                          SbMatrix& localMatrix) {
    modelMatrix = SoModelMatrixElement::pushMatrix(owner);
    localMatrix = SoLocalBBoxMatrixElement::pushMatrix(owner);
}

void SoBBoxModelMatrixElement::popMatrix(SoState* owner, const SbMatrix& modelMatrix,
                                         const SbMatrix& localMatrix) {
    SoModelMatrixElement::popMatrix(owner, modelMatrix);
    SoLocalBBoxMatrixElement::popMatrix(owner, localMatrix);
}

void SoBBoxModelMatrixElement::makeEltIdentity() {
    SoModelMatrixElement::makeEltIdentity();
    SoLocalBBoxMatrixElement::makeIdentity(state);
}

void SoBBoxModelMatrixElement::setElt(const SbMatrix& matrix) {
    SoModelMatrixElement::setElt(matrix);
    SoLocalBBoxMatrixElement::set(state, matrix);
}

void SoBBoxModelMatrixElement::multElt(const SbMatrix& matrix) {
    SoModelMatrixElement::multElt(matrix);
    SoLocalBBoxMatrixElement::mult(state, matrix);
}

void SoBBoxModelMatrixElement::translateEltBy(const SbVec3f& translation) {
    SoModelMatrixElement::translateEltBy(translation);
    SoLocalBBoxMatrixElement::translateBy(state, translation);
}

void SoBBoxModelMatrixElement::rotateEltBy(const SbRotation& rotation) {
    SoModelMatrixElement::rotateEltBy(rotation);
    SoLocalBBoxMatrixElement::rotateBy(state, rotation);
}

void SoBBoxModelMatrixElement::scaleEltBy(const SbVec3f& scaleFactor) {
    SoModelMatrixElement::scaleEltBy(scaleFactor);
    SoLocalBBoxMatrixElement::scaleBy(state, scaleFactor);
}
