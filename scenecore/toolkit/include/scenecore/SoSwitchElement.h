#pragma once
// The index of the child a switching group is traversing; set by switches,
// arrays and multiple copies.

#include <cstdint>

#include <scenecore/SoInt32Element.h>

class SoSwitchElement : public SoInt32Element {
    SO_ELEMENT_HEADER(SoSwitchElement)
    static void initClass() { SO_ELEMENT_INIT_CLASS(SoSwitchElement, SoInt32Element); }
    static void set(SoState* state, int32_t val) {
        SoInt32Element::set(classStackIndex, state, val);
    }
    static void set(SoState* state, const SoNode*, int32_t val) { set(state, val); }
    static int32_t get(SoState* state) { return SoInt32Element::get(classStackIndex, state); }
    static int32_t getDefault() { return -1; }

    void init(SoState*) override { value = getDefault(); }
};
