#pragma once
// How light falls off with distance (constant, linear and quadratic
// factors), set by environment nodes and read by lights. Caches compare the
// value itself.

#include <scenecore/SbVec3f.h>
#include <scenecore/SoReplacedElement.h>

class SoLightAttenuationElement : public SoReplacedElement {
    SO_ELEMENT_HEADER(SoLightAttenuationElement)
    static void initClass();

    static void set(SoState* state, SoNode* node, const SbVec3f& attenuation);
    static const SbVec3f& get(SoState* state);
    static SbVec3f getDefault() { return SbVec3f(0.0f, 0.0f, 1.0f); }

    void init(SoState* state) override;
    SbBool matches(const SoElement* elt) const override;
    SoElement* copyMatchInfo() const override;

private:
    SbVec3f attenuation;
};
