/*
 * Carries the number of the current rendering pass through the traversal state, starting at 0.
 * Caches can compare it: copyMatchInfo takes a snapshot holding just the number, and matches tests
 * one element's number against another's.
 */
#include <scenecore/SoGLRenderPassElement.h>

void SoGLRenderPassElement::initClass() { SO_ELEMENT_INIT_CLASS(SoGLRenderPassElement, SoElement); }

void SoGLRenderPassElement::init(SoState*) { passNum = 0; }

void SoGLRenderPassElement::set(SoState* state, int pass) {
    if (auto* elt = static_cast<SoGLRenderPassElement*>(getElement(state, classStackIndex)))
        elt->passNum = pass;
}

int SoGLRenderPassElement::get(SoState* state) {
    return static_cast<const SoGLRenderPassElement*>(getConstElement(state, classStackIndex))
        ->passNum;
}

SbBool SoGLRenderPassElement::matches(const SoElement* elt) const {
    return static_cast<const SoGLRenderPassElement*>(elt)->passNum == passNum;
}

SoElement* SoGLRenderPassElement::copyMatchInfo() const {
    auto* copy = static_cast<SoGLRenderPassElement*>(createSameType());
    if (copy != nullptr) copy->passNum = passNum;
    return copy;
}
