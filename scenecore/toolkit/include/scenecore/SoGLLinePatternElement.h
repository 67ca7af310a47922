#pragma once
// The OpenGL form of the line pattern: the solid pattern turns line
// stippling off, any other is the stipple.

#include <scenecore/SoGLCopiedElement.h>
#include <scenecore/SoLinePatternElement.h>

class SoGLLinePatternElement : public SoGLCopiedElement<SoLinePatternElement, int32_t> {
    SO_ELEMENT_HEADER(SoGLLinePatternElement)
    static void initClass();
    void init(SoState* state) override;

protected:
    void send() override;
};
