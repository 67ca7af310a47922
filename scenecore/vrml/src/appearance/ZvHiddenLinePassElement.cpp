/*
 * Keeps one integer pass value in the traversal state for GL render actions; init starts it at 0,
 * and set and get go through this class's own stack index.
 */
#include <scenecore/ZvHiddenLinePassElement.h>

#include <scenecore/SoGLRenderAction.h>

void ZvHiddenLinePassElement::initClass() {
    SO_ELEMENT_INIT_CLASS(ZvHiddenLinePassElement, SoInt32Element);
    SoGLRenderAction::enableElement(classTypeId, classStackIndex);
}

void ZvHiddenLinePassElement::init(SoState*) { value = 0; }

void ZvHiddenLinePassElement::set(SoState* state, int pass) {
    SoInt32Element::set(classStackIndex, state, pass);
}

int ZvHiddenLinePassElement::get(SoState* state) {
    return SoInt32Element::get(classStackIndex, state);
}
