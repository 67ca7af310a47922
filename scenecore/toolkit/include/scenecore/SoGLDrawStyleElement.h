#pragma once
// The OpenGL form of the draw style: filled, lines or points become the
// polygon mode; invisible sends nothing.

#include <scenecore/SoDrawStyleElement.h>
#include <scenecore/SoGLCopiedElement.h>

class SoGLDrawStyleElement : public SoGLCopiedElement<SoDrawStyleElement, int32_t> {
    SO_ELEMENT_HEADER(SoGLDrawStyleElement)
    static void initClass();
    void init(SoState* state) override;

protected:
    void send() override;
};
