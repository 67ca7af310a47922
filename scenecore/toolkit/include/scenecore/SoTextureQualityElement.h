/*
 * Stores the quality in the inherited float, with classStackIndex telling the shared base code
 * which element's stack to use.
 */
#pragma once
// How carefully textures are filtered, from 0 to 1; set by complexity nodes.

#include <scenecore/SoFloatElement.h>

class SoTextureQualityElement : public SoFloatElement {
    SO_ELEMENT_HEADER(SoTextureQualityElement)
    static void initClass() { SO_ELEMENT_INIT_CLASS(SoTextureQualityElement, SoFloatElement); }
    static void set(SoState* state, float val) { SoFloatElement::set(classStackIndex, state, val); }
    static float get(SoState* state) { return SoFloatElement::get(classStackIndex, state); }
    static float getDefault() { return 0.5f; }

    // Starts from the default, so get gives 0.5 until set is called.
    void init(SoState*) override { value = getDefault(); }
};
