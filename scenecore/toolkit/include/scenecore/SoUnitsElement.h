/*
 * Keeps the current unit in the traversal state as a 32-bit integer, reusing the integer element
 * for storage and adding typed access on top.
 */
#pragma once
// The unit of length in force; set and read by units nodes.

#include <cstdint>

#include <scenecore/SoInt32Element.h>

class SoUnitsElement : public SoInt32Element {
    SO_ELEMENT_HEADER(SoUnitsElement)
    enum Units {
        METERS = 0,
        CENTIMETERS = 1,
        MILLIMETERS = 2,
        MICROMETERS = 3,
        MICRONS = 4,
        NANOMETERS = 5,
        ANGSTROMS = 6,
        KILOMETERS = 7,
        FEET = 8,
        INCHES = 9,
        POINTS = 10,
        YARDS = 11,
        MILES = 12,
        NAUTICAL_MILES = 13,
    };

    static void initClass() { SO_ELEMENT_INIT_CLASS(SoUnitsElement, SoInt32Element); }
    static void set(SoState* state, Units val) { SoInt32Element::set(classStackIndex, state, val); }
    // The node argument is ignored; this overload only forwards to the one above.
    static void set(SoState* state, const SoNode*, Units val) { set(state, val); }
    static Units get(SoState* state) {
        return static_cast<Units>(SoInt32Element::get(classStackIndex, state));
    }
    static Units getDefault() { return METERS; }

    // Seeds the element with METERS, so a traversal that has met no units node reads metres from
    // `get`.
    void init(SoState*) override { value = getDefault(); }
};
