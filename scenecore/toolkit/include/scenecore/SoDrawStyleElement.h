#pragma once
// How shapes are drawn (filled, lines, points or not at all); set by draw-
// style nodes, which also update the shape style.

#include <cstdint>

#include <scenecore/SoInt32Element.h>
#include <scenecore/SoShapeStyleElement.h>

class SoDrawStyleElement : public SoInt32Element {
    SO_ELEMENT_HEADER(SoDrawStyleElement)
    enum Style { FILLED = 0, LINES = 1, POINTS = 2, INVISIBLE = 3 };

    static void initClass() { SO_ELEMENT_INIT_CLASS(SoDrawStyleElement, SoInt32Element); }
    static void set(SoState* state, Style val) {
        SoInt32Element::set(classStackIndex, state, val);
        SoShapeStyleElement::setDrawStyle(state, val);
    }
    static void set(SoState* state, const SoNode*, Style val) { set(state, val); }
    static Style get(SoState* state) {
        return static_cast<Style>(SoInt32Element::get(classStackIndex, state));
    }
    static Style getDefault() { return FILLED; }

    void init(SoState*) override { value = getDefault(); }
};
