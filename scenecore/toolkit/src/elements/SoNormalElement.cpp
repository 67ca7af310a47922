#include <scenecore/SoNormalElement.h>

void SoNormalElement::initClass() { SO_ELEMENT_INIT_CLASS(SoNormalElement, SoReplacedElement); }

void SoNormalElement::init(SoState* state) {
    SoReplacedElement::init(state);
    numNormals = 0;
    normals = nullptr;
}

void SoNormalElement::set(SoState* state, SoNode* node, int32_t num, const SbVec3f* array) {
    auto* elt = static_cast<SoNormalElement*>(getElement(state, classStackIndex, node));
    if (elt == nullptr) return;
    elt->numNormals = num;
    elt->normals = array;
}

const SoNormalElement* SoNormalElement::getInstance(SoState* state) {
    return static_cast<const SoNormalElement*>(getConstElement(state, classStackIndex));
}
