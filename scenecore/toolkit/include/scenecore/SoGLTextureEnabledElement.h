#pragma once
// Whether 2D texturing is on for the shapes that follow; set by texture
// nodes, it also tells the shape style.

#include <scenecore/SoGLCopiedElement.h>
#include <scenecore/SoInt32Element.h>

class SoGLTextureEnabledElement : public SoGLCopiedElement<SoInt32Element, int32_t> {
    SO_ELEMENT_HEADER(SoGLTextureEnabledElement)
    static void initClass();

    static void set(SoState* state, SbBool enabled);
    static void set(SoState* state, const SoNode*, SbBool enabled) { set(state, enabled); }
    static SbBool get(SoState* state);
    static SbBool getDefault() { return FALSE; }

    void init(SoState* state) override;

protected:
    void send() override;
};
