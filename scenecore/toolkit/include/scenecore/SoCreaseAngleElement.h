#pragma once
// The angle below which generated normals are smoothed across an edge; set by
// shape hints.

#include <scenecore/SoFloatElement.h>

class SoNode;

class SoCreaseAngleElement : public SoFloatElement {
    SO_ELEMENT_HEADER(SoCreaseAngleElement)
    static void initClass() { SO_ELEMENT_INIT_CLASS(SoCreaseAngleElement, SoFloatElement); }
    static void set(SoState* state, float val) { SoFloatElement::set(classStackIndex, state, val); }
    static void set(SoState* state, const SoNode*, float val) { set(state, val); }
    static float get(SoState* state) { return SoFloatElement::get(classStackIndex, state); }
    static float getDefault() { return 0.0f; }

    void init(SoState*) override { value = getDefault(); }
};
