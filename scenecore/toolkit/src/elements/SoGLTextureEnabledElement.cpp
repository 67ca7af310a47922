/*
 * Switches 2D texturing on or off in OpenGL. The flag is kept in the inherited integer as TRUE or
 * FALSE, and set also reports it to the shape style element, so changes should go through set
 * rather than the integer base.
 */
#include <scenecore/SoGLTextureEnabledElement.h>
#include <scenecore/SoShapeStyleElement.h>

#include <platformgl/Gl.h>

void SoGLTextureEnabledElement::initClass() {
    SO_ELEMENT_INIT_CLASS(SoGLTextureEnabledElement, SoInt32Element);
}

void SoGLTextureEnabledElement::init(SoState*) {
    value = getDefault();
    copiedFrom = nullptr;
}

void SoGLTextureEnabledElement::set(SoState* state, SbBool enabled) {
    SoInt32Element::set(classStackIndex, state, enabled ? TRUE : FALSE);
    SoShapeStyleElement::setTextureEnabled(state, enabled);
}

SbBool SoGLTextureEnabledElement::get(SoState* state) {
    return SoInt32Element::get(classStackIndex, state) != 0;
}

void SoGLTextureEnabledElement::send() {
    if (value)
        gl::Enable(GL_TEXTURE_2D);
    else
        gl::Disable(GL_TEXTURE_2D);
}
