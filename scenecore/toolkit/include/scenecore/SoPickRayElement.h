#pragma once
// The view volume narrowed around the pick ray of a ray-pick traversal.

#include <scenecore/SbViewVolume.h>
#include <scenecore/SoSubElement.h>

class SoPickRayElement : public SoElement {
    SO_ELEMENT_HEADER(SoPickRayElement)
    static void initClass();

    static void set(SoState* state, const SbViewVolume& volume);
    static const SbViewVolume& get(SoState* state);

    // Never read while a cache is open: both post an error.
    SbBool matches(const SoElement* elt) const override;
    SoElement* copyMatchInfo() const override;

private:
    SbViewVolume volume;
};
