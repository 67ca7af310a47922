#pragma once
// The OpenGL form of the line width. Widths are in printer's points: the
// width sent is scaled by the viewport's pixels per inch over 72; 0 is the
// default width of one pixel.

#include <scenecore/SoGLCopiedElement.h>
#include <scenecore/SoLineWidthElement.h>

class SoGLLineWidthElement : public SoGLCopiedElement<SoLineWidthElement, float> {
    SO_ELEMENT_HEADER(SoGLLineWidthElement)
    static void initClass();
    void init(SoState* state) override;
    void push(SoState* state) override;

protected:
    void send() override;

private:
    SoState* state = nullptr;
};
