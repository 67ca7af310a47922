/*
 * Sends the low 16 bits of the line pattern as an OpenGL line stipple. The solid pattern 0xFFFF
 * switches stippling off instead, as it leaves no gaps.
 */
#include <scenecore/SoGLLinePatternElement.h>

#include <platformgl/Gl.h>

void SoGLLinePatternElement::initClass() {
    SO_ELEMENT_INIT_CLASS(SoGLLinePatternElement, SoLinePatternElement);
}

void SoGLLinePatternElement::init(SoState* state) {
    SoLinePatternElement::init(state);
    copiedFrom = nullptr;
}

void SoGLLinePatternElement::send() {
    auto pattern = static_cast<GLushort>(value & 0xFFFF);
    if (pattern == 0xFFFF) {
        gl::Disable(GL_LINE_STIPPLE);
    } else {
        gl::Enable(GL_LINE_STIPPLE);
        gl::LineStipple(1, pattern);
    }
}
