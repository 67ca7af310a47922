/*
 * Holds the complexity type as an integer in the traversal state and hands each type set here on
 * to the shape style element.
 */
#pragma once
// How the complexity is interpreted; set by complexity nodes, which also
// update the shape style.

#include <cstdint>

#include <scenecore/SoInt32Element.h>
#include <scenecore/SoShapeStyleElement.h>

class SoComplexityTypeElement : public SoInt32Element {
    SO_ELEMENT_HEADER(SoComplexityTypeElement)
    enum Type { OBJECT_SPACE = 0, SCREEN_SPACE = 1, BOUNDING_BOX = 2 };

    static void initClass() { SO_ELEMENT_INIT_CLASS(SoComplexityTypeElement, SoInt32Element); }
    static void set(SoState* state, Type val) {
        SoInt32Element::set(classStackIndex, state, val);
        // Storing the type through the base class alone would leave the shape style with the
        // previous one.
        SoShapeStyleElement::setComplexityType(state, val);
    }
    static void set(SoState* state, const SoNode*, Type val) { set(state, val); }
    static Type get(SoState* state) {
        return static_cast<Type>(SoInt32Element::get(classStackIndex, state));
    }
    static Type getDefault() { return OBJECT_SPACE; }

    // Writes this element's value only; the shape style is not told from here.
    void init(SoState*) override { value = getDefault(); }
};
