/*
 * Hands the current point size to OpenGL in pixels; send uses the state pointer kept by init and
 * push to look up the resolution, and a size of 0 becomes 1 pixel.
 */
#include <scenecore/SoGLPointSizeElement.h>

#include <platformgl/Gl.h>

#include "SoGLPointsToPixels.h"

void SoGLPointSizeElement::initClass() {
    SO_ELEMENT_INIT_CLASS(SoGLPointSizeElement, SoPointSizeElement);
}

void SoGLPointSizeElement::init(SoState* s) {
    SoPointSizeElement::init(s);
    state = s;
    copiedFrom = nullptr;
}

void SoGLPointSizeElement::push(SoState* s) {
    SoGLCopiedElement::push(s);
    state = s;
}

void SoGLPointSizeElement::send() {
    gl::PointSize(value != 0.0f ? soGLPointsToPixels(state, value) : 1.0f);
}
