#pragma once
// The size of points in pixels (0: the default size); set by draw-style nodes.

#include <scenecore/SoFloatElement.h>

class SoNode;

class SoPointSizeElement : public SoFloatElement {
    SO_ELEMENT_HEADER(SoPointSizeElement)
    static void initClass() { SO_ELEMENT_INIT_CLASS(SoPointSizeElement, SoFloatElement); }
    static void set(SoState* state, float val) { SoFloatElement::set(classStackIndex, state, val); }
    static void set(SoState* state, const SoNode*, float val) { set(state, val); }
    static float get(SoState* state) { return SoFloatElement::get(classStackIndex, state); }
    static float getDefault() { return 0.0f; }

    void init(SoState*) override { value = getDefault(); }
};
