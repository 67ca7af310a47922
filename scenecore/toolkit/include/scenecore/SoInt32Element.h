#pragma once
// Base of the elements holding one 32-bit integer (draw style, bindings,
// switch index ...); caches compare the value itself.

#include <cstdint>

#include <scenecore/SoSubElement.h>

class SoNode;

class SoInt32Element : public SoElement {
    SO_ELEMENT_ABSTRACT_HEADER(SoInt32Element)
    static void initClass();

    SbBool matches(const SoElement* elt) const override;
    SoElement* copyMatchInfo() const override;
    virtual void setElt(int32_t val) { value = val; }

protected:
    static void set(int stackIndex, SoState* state, int32_t val);
    // The node is not recorded: the value alone matters.
    static void set(int stackIndex, SoState* state, const SoNode*, int32_t val) {
        set(stackIndex, state, val);
    }
    static int32_t get(int stackIndex, SoState* state);

    int32_t value = 0;
};
