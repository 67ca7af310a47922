/*
 * Keeps one 32-bit value per state level, stored and fetched by the integer base class under this
 * class's own stack index.
 */
#pragma once
// The 16-bit stipple pattern of lines (solid by default); set by draw-style
// nodes.

#include <cstdint>

#include <scenecore/SoInt32Element.h>

class SoLinePatternElement : public SoInt32Element {
    SO_ELEMENT_HEADER(SoLinePatternElement)
    static void initClass() { SO_ELEMENT_INIT_CLASS(SoLinePatternElement, SoInt32Element); }
    static void set(SoState* state, int32_t val) {
        SoInt32Element::set(classStackIndex, state, val);
    }
    // The node is ignored, so both forms of set store the same thing.
    static void set(SoState* state, const SoNode*, int32_t val) { set(state, val); }
    static int32_t get(SoState* state) { return SoInt32Element::get(classStackIndex, state); }
    static int32_t getDefault() { return 0xFFFF; }

    // Until something is set, get answers 0xFFFF, with all 16 bits on.
    void init(SoState*) override { value = getDefault(); }
};
