/*
 * Applies each change of the texture matrix both to OpenGL and to the element's own copy, in the
 * same order, so the two stay equal. OpenGL's matrix stack isn't used here: a pop reloads the
 * uncovered element's copy whole, which works only while changes go to both places.
 */
#include <scenecore/SoGLTextureMatrixElement.h>
#include <scenecore/SoState.h>

#include <platformgl/Gl.h>

namespace {
// Runs `change` on OpenGL's texture matrix.
template <class Change>
void onTextureMatrix(Change change) {
    gl::MatrixMode(GL_TEXTURE);
    change();
    // Modelview is put back at once because the model and viewing elements load their matrices
    // without selecting a mode.
    gl::MatrixMode(GL_MODELVIEW);
}
}  // namespace

void SoGLTextureMatrixElement::initClass() {
    SO_ELEMENT_INIT_CLASS(SoGLTextureMatrixElement, SoTextureMatrixElement);
}

void SoGLTextureMatrixElement::pop(SoState* state, const SoElement*) {
    if (state->isCacheOpen()) captureThis(state);
    onTextureMatrix([this] { gl::LoadMatrixf(&matrix.getValue()[0][0]); });
}

void SoGLTextureMatrixElement::makeEltIdentity() {
    onTextureMatrix([] { gl::LoadIdentity(); });
    SoTextureMatrixElement::makeEltIdentity();
}

void SoGLTextureMatrixElement::multElt(const SbMatrix& m) {
    onTextureMatrix([&m] { gl::MultMatrixf(&m.getValue()[0][0]); });
    SoTextureMatrixElement::multElt(m);
}

void SoGLTextureMatrixElement::translateEltBy(const SbVec3f& t) {
    onTextureMatrix([&t] { gl::Translatef(t[0], t[1], t[2]); });
    SoTextureMatrixElement::translateEltBy(t);
}

void SoGLTextureMatrixElement::rotateEltBy(const SbRotation& r) {
    SbVec3f axis;
    float radians;
    r.getValue(axis, radians);
    onTextureMatrix([&] {
        gl::Rotatef(static_cast<float>(radians * 57.29577951308232), axis[0], axis[1], axis[2]);
    });
    SoTextureMatrixElement::rotateEltBy(r);
}

void SoGLTextureMatrixElement::scaleEltBy(const SbVec3f& s) {
    onTextureMatrix([&s] { gl::Scalef(s[0], s[1], s[2]); });
    SoTextureMatrixElement::scaleEltBy(s);
}
