#pragma once
// How shapes are picked: by their surface, by their box, or not at all; set by
// pick-style nodes.

#include <cstdint>

#include <scenecore/SoInt32Element.h>

class SoPickStyleElement : public SoInt32Element {
    SO_ELEMENT_HEADER(SoPickStyleElement)
    enum Style { SHAPE = 0, BOUNDING_BOX = 1, UNPICKABLE = 2 };

    static void initClass() { SO_ELEMENT_INIT_CLASS(SoPickStyleElement, SoInt32Element); }
    static void set(SoState* state, Style val) { SoInt32Element::set(classStackIndex, state, val); }
    static void set(SoState* state, const SoNode*, Style val) { set(state, val); }
    static Style get(SoState* state) {
        return static_cast<Style>(SoInt32Element::get(classStackIndex, state));
    }
    static Style getDefault() { return SHAPE; }

    void init(SoState*) override { value = getDefault(); }
};
