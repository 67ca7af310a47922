#pragma once
// The distance from the camera to its point of interest; set by cameras.

#include <scenecore/SoFloatElement.h>

class SoNode;

class SoFocalDistanceElement : public SoFloatElement {
    SO_ELEMENT_HEADER(SoFocalDistanceElement)
    static void initClass() { SO_ELEMENT_INIT_CLASS(SoFocalDistanceElement, SoFloatElement); }
    static void set(SoState* state, float val) { SoFloatElement::set(classStackIndex, state, val); }
    static void set(SoState* state, const SoNode*, float val) { set(state, val); }
    static float get(SoState* state) { return SoFloatElement::get(classStackIndex, state); }
    static float getDefault() { return 5.0f; }

    void init(SoState*) override { value = getDefault(); }
};
