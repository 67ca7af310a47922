/*
 * Sends the line width in force to OpenGL, converted from points to pixels through the state that
 * init and push remember; a width of 0 goes out as one pixel.
 */
#include <scenecore/SoGLLineWidthElement.h>

#include <platformgl/Gl.h>

#include "SoGLPointsToPixels.h"

void SoGLLineWidthElement::initClass() {
    SO_ELEMENT_INIT_CLASS(SoGLLineWidthElement, SoLineWidthElement);
}

void SoGLLineWidthElement::init(SoState* s) {
    SoLineWidthElement::init(s);
    state = s;
    copiedFrom = nullptr;
}

void SoGLLineWidthElement::push(SoState* s) {
    SoGLCopiedElement::push(s);
    state = s;
}

void SoGLLineWidthElement::send() {
    gl::LineWidth(value != 0.0f ? soGLPointsToPixels(state, value) : 1.0f);
}
