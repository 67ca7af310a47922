#pragma once
// The width of lines in pixels (0: the default width); set by draw-style
// nodes.

#include <scenecore/SoFloatElement.h>

class SoNode;

class SoLineWidthElement : public SoFloatElement {
    SO_ELEMENT_HEADER(SoLineWidthElement)
    static void initClass() { SO_ELEMENT_INIT_CLASS(SoLineWidthElement, SoFloatElement); }
    static void set(SoState* state, float val) { SoFloatElement::set(classStackIndex, state, val); }
    static void set(SoState* state, const SoNode*, float val) { set(state, val); }
    static float get(SoState* state) { return SoFloatElement::get(classStackIndex, state); }
    static float getDefault() { return 0.0f; }

    void init(SoState*) override { value = getDefault(); }
};
