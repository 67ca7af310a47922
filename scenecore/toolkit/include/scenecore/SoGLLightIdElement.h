#pragma once
// Counts the OpenGL lights in use: each light node takes the next id and
// enables that light; a pop disables the lights added below it.

#include <scenecore/SoInt32Element.h>

class SoGLLightIdElement : public SoInt32Element {
    SO_ELEMENT_HEADER(SoGLLightIdElement)
    static void initClass();

    // The id of a new light, or -1 when OpenGL has no more lights.
    static int32_t increment(SoState* state);
    static int32_t increment(SoState* state, SoNode*) { return increment(state); }
    // The number of lights OpenGL offers.
    static int32_t getMaxGLSources();
    // The id of the last light taken (-1 before the first).
    static int32_t get(SoState* state) { return SoInt32Element::get(classStackIndex, state); }
    static int32_t getDefault() { return -1; }

    void init(SoState* state) override;
    void push(SoState* state) override;
    void pop(SoState* state, const SoElement* prevTopElement) override;
};
