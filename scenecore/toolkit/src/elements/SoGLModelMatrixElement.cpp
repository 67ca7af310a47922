/*
 * Keeps OpenGL's modelview matrix equal to the model matrix times the viewing matrix. Replacing
 * the model matrix reloads the product, while relative changes are multiplied onto what OpenGL
 * already holds. Pushes and pops are mirrored on OpenGL's own matrix stack, so the calls must pair
 * up. The viewing node id kept alongside tells popMatrixElt whether the restored product is still
 * current.
 */
#include <scenecore/SoGLModelMatrixElement.h>
#include <scenecore/SoGLViewingMatrixElement.h>
#include <scenecore/SoState.h>

#include <platformgl/Gl.h>

namespace {
const GLfloat* glMatrix(const SbMatrix& m) { return &m.getValue()[0][0]; }

const SbMatrix& viewingMatrix(SoState* state) {
    static const SbMatrix identity = SbMatrix::identity();
    // With the viewing element disabled the model matrix stands alone; the static identity gives
    // the returned reference something that outlives the call.
    if (!state->isElementEnabled(SoViewingMatrixElement::getClassStackIndex())) return identity;
    return SoViewingMatrixElement::get(state);
}
}  // namespace

void SoGLModelMatrixElement::initClass() {
    SO_ELEMENT_INIT_CLASS(SoGLModelMatrixElement, SoModelMatrixElement);
}

void SoGLModelMatrixElement::init(SoState* s) {
    SoModelMatrixElement::init(s);
    state = s;
    viewingNodeId = 0;
}

void SoGLModelMatrixElement::push(SoState* s) {
    SoModelMatrixElement::push(s);
    state = s;
    viewingNodeId = static_cast<const SoGLModelMatrixElement*>(getNextInStack())->viewingNodeId;
    gl::PushMatrix();
}

void SoGLModelMatrixElement::pop(SoState*, const SoElement*) { gl::PopMatrix(); }

void SoGLModelMatrixElement::loadWithViewing(const SbMatrix& matrix) {
    SbMatrix modelView = matrix * viewingMatrix(state);
    gl::LoadMatrixf(glMatrix(modelView));
}

void SoGLModelMatrixElement::makeEltIdentity() {
    SoModelMatrixElement::makeEltIdentity();
    // Only the camera remains.
    gl::LoadMatrixf(glMatrix(viewingMatrix(state)));
}

void SoGLModelMatrixElement::setElt(const SbMatrix& matrix) {
    SoModelMatrixElement::setElt(matrix);
    loadWithViewing(matrix);
}

void SoGLModelMatrixElement::multElt(const SbMatrix& matrix) {
    SoModelMatrixElement::multElt(matrix);
    // OpenGL applies the newest factor to vertices first, so the viewing part loaded earlier stays
    // outermost and needn't be multiplied in again.
    gl::MultMatrixf(glMatrix(matrix));
}

void SoGLModelMatrixElement::translateEltBy(const SbVec3f& t) {
    SoModelMatrixElement::translateEltBy(t);
    gl::Translatef(t[0], t[1], t[2]);
}

void SoGLModelMatrixElement::rotateEltBy(const SbRotation& r) {
    SoModelMatrixElement::rotateEltBy(r);
    SbVec3f axis;
    float radians;
    r.getValue(axis, radians);
    // glRotatef takes degrees, so pi / 2 radians goes out as 90.
    gl::Rotatef(static_cast<float>(radians * 57.29577951308232), axis[0], axis[1], axis[2]);
}

void SoGLModelMatrixElement::scaleEltBy(const SbVec3f& s) {
    SoModelMatrixElement::scaleEltBy(s);
    gl::Scalef(s[0], s[1], s[2]);
}

SbMatrix SoGLModelMatrixElement::pushMatrixElt() {
    // Noted at the push, for popMatrixElt to compare with the camera in force by then.
    viewingNodeId = SoGLViewingMatrixElement::getNodeId(state);
    gl::PushMatrix();
    return SoModelMatrixElement::pushMatrixElt();
}

void SoGLModelMatrixElement::popMatrixElt(const SbMatrix& matrix) {
    gl::PopMatrix();
    SoModelMatrixElement::popMatrixElt(matrix);
    // A camera in between changed what the pushed matrix was made of.
    if (SoGLViewingMatrixElement::getNodeId(state) != viewingNodeId) loadWithViewing(matrix);
}
