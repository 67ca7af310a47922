/*
 * Maps the draw style to the OpenGL polygon mode of both faces. A style outside the three filled,
 * line and point cases leaves the mode as it was.
 */
#include <scenecore/SoGLDrawStyleElement.h>

#include <platformgl/Gl.h>

void SoGLDrawStyleElement::initClass() {
    SO_ELEMENT_INIT_CLASS(SoGLDrawStyleElement, SoDrawStyleElement);
}

void SoGLDrawStyleElement::init(SoState* state) {
    SoDrawStyleElement::init(state);
    copiedFrom = nullptr;
}

void SoGLDrawStyleElement::send() {
    switch (value) {
        case FILLED: gl::PolygonMode(GL_FRONT_AND_BACK, GL_FILL); break;
        case LINES: gl::PolygonMode(GL_FRONT_AND_BACK, GL_LINE); break;
        case POINTS: gl::PolygonMode(GL_FRONT_AND_BACK, GL_POINT); break;
        default: break;  // invisible shapes draw nothing
    }
}
