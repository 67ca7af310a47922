#pragma once
// Base of the elements holding one float (complexity, crease angle, line
// width ...); caches compare the value itself.

#include <scenecore/SoSubElement.h>

class SoFloatElement : public SoElement {
    SO_ELEMENT_ABSTRACT_HEADER(SoFloatElement)
    static void initClass();

    SbBool matches(const SoElement* elt) const override;
    SoElement* copyMatchInfo() const override;
    virtual void setElt(float val) { value = val; }

protected:
    static void set(int stackIndex, SoState* state, float val);
    static float get(int stackIndex, SoState* state);

    float value = 0.0f;
};
