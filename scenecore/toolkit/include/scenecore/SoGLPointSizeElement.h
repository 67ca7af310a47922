#pragma once
// The OpenGL form of the point size, in printer's points as line widths are.

#include <scenecore/SoGLCopiedElement.h>
#include <scenecore/SoPointSizeElement.h>

class SoGLPointSizeElement : public SoGLCopiedElement<SoPointSizeElement, float> {
    SO_ELEMENT_HEADER(SoGLPointSizeElement)
    static void initClass();
    void init(SoState* state) override;
    void push(SoState* state) override;

protected:
    void send() override;

private:
    SoState* state = nullptr;
};
