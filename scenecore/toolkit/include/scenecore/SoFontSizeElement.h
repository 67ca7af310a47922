#pragma once
// The size of text; set by font nodes.

#include <scenecore/SoFloatElement.h>

class SoNode;

class SoFontSizeElement : public SoFloatElement {
    SO_ELEMENT_HEADER(SoFontSizeElement)
    static void initClass() { SO_ELEMENT_INIT_CLASS(SoFontSizeElement, SoFloatElement); }
    static void set(SoState* state, float val) { SoFloatElement::set(classStackIndex, state, val); }
    static void set(SoState* state, const SoNode*, float val) { set(state, val); }
    static float get(SoState* state) { return SoFloatElement::get(classStackIndex, state); }
    static float getDefault() { return 10.0f; }

    void init(SoState*) override { value = getDefault(); }
};
