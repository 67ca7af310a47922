/*
 * Keeps one float in the traversal state, which the base class stores and fetches under this
 * class's own stack index.
 */
#pragma once
// How finely shapes are tessellated, from 0 to 1; set by complexity nodes.

#include <scenecore/SoFloatElement.h>

class SoNode;

class SoComplexityElement : public SoFloatElement {
    SO_ELEMENT_HEADER(SoComplexityElement)
    static void initClass() { SO_ELEMENT_INIT_CLASS(SoComplexityElement, SoFloatElement); }
    static void set(SoState* state, float val) { SoFloatElement::set(classStackIndex, state, val); }
    // The node is ignored, so the element keeps no record of which one set the value.
    static void set(SoState* state, const SoNode*, float val) { set(state, val); }
    static float get(SoState* state) { return SoFloatElement::get(classStackIndex, state); }
    static float getDefault() { return 0.5f; }

    void init(SoState*) override { value = getDefault(); }
};
