/*
 * Sets how shapes get their texture coordinates: a matrix applied to them, an explicit list, how
 * that list is bound to vertices, or a function that computes them. Each node writes its setting
 * into a state element during traversal, and shapes that follow use it. Callback and pick actions
 * go through doAction, while GLRender may also switch OpenGL's own coordinate generation on or
 * off. The two generating nodes pair an OpenGL setup function with a valueCallback that computes
 * the same coordinates on the CPU, so a change to one formula must be made in the other.
 */
#include <platformgl/Gl.h>

#include <scenecore/SbMatrix.h>
#include <scenecore/SbRotation.h>
#include <scenecore/SoCallbackAction.h>
#include <scenecore/SoGLRenderAction.h>
#include <scenecore/SoGLTextureCoordinateElement.h>
#include <scenecore/SoGLTextureMatrixElement.h>
#include <scenecore/SoGetMatrixAction.h>
#include <scenecore/SoModelMatrixElement.h>
#include <scenecore/SoPickAction.h>
#include <scenecore/SoTexture2Transform.h>
#include <scenecore/SoTextureCoordinate2.h>
#include <scenecore/SoTextureCoordinateBinding.h>
#include <scenecore/SoTextureCoordinateBindingElement.h>
#include <scenecore/SoTextureCoordinateDefault.h>
#include <scenecore/SoTextureCoordinateElement.h>
#include <scenecore/SoTextureCoordinateEnvironment.h>
#include <scenecore/SoTextureCoordinatePlane.h>
#include <scenecore/SoTextureMatrixElement.h>
#include <scenecore/SoTextureOverrideElement.h>
#include <scenecore/SoTextureQualityElement.h>
#include <scenecore/SoViewingMatrixElement.h>

#include <cmath>

#include "SoEnableElements.h"

SO_NODE_SOURCE(SoTexture2Transform, SoNode)
SO_NODE_SOURCE(SoTextureCoordinate2, SoNode)
SO_NODE_SOURCE(SoTextureCoordinateBinding, SoNode)
SO_NODE_SOURCE(SoTextureCoordinateFunction, SoNode)
SO_NODE_SOURCE(SoTextureCoordinateDefault, SoTextureCoordinateFunction)
SO_NODE_SOURCE(SoTextureCoordinateEnvironment, SoTextureCoordinateFunction)
SO_NODE_SOURCE(SoTextureCoordinatePlane, SoTextureCoordinateFunction)

// Rendering, callbacks and picks set the same coordinates.
#define SO_TEXTURE_ACTIONS(className)                                                   \
    void className::callback(SoCallbackAction* action) { className::doAction(action); } \
    void className::pick(SoPickAction* action) { className::doAction(action); }

namespace {
// The transform fields default to values that change nothing, namely zero offsets, a zero angle
// and a scale of 1, so leaving out a default field gives the same product.
bool passes(const SoField& field) { return !field.isDefault() && !field.isIgnored(); }

// Generated coordinates are skipped when a node fixed the texture quality at 0.
bool texturesOff(SoState* state) {
    // Both parts are needed: a quality of 0 that is not an override does not stop the generating
    // nodes.
    return SoTextureOverrideElement::getQualityOverride(state) &&
           SoTextureQualityElement::get(state) == 0.0f;
}
}  // namespace

// ---- texture transform ------------------------------------------------------------

void SoTexture2Transform::initClass() {
    SO_NODE_INIT_CLASS(SoTexture2Transform, SoNode, "Texture2Transform");
    enableElements<SoCallbackAction, SoTextureMatrixElement>();
    enableElements<SoPickAction, SoTextureMatrixElement>();
    enableElements<SoGLRenderAction, SoGLTextureMatrixElement>();
}

SoTexture2Transform::SoTexture2Transform() {
    SO_NODE_CONSTRUCTOR(SoTexture2Transform);
    SO_NODE_ADD_FIELD(translation, (0.0f, 0.0f));
    SO_NODE_ADD_FIELD(rotation, (0.0f));
    SO_NODE_ADD_FIELD(scaleFactor, (1.0f, 1.0f));
    SO_NODE_ADD_FIELD(center, (0.0f, 0.0f));
    SO_NODE_IS_BUILT_IN();
}

SoTexture2Transform::~SoTexture2Transform() = default;

void SoTexture2Transform::doAction(SoAction* action) {
    SoState* state = action->getState();
    const SbVec2f t = translation.getValue();
    const SbVec2f c = center.getValue();
    const SbVec2f s = scaleFactor.getValue();
    // The calls run from the factor acting last on a coordinate to the one acting first. A
    // coordinate is thus moved by -center, scaled, rotated, moved back by center and then
    // translated. The order must stay the same as in getMatrix.
    if (passes(translation))
        SoTextureMatrixElement::translateBy(state, this, SbVec3f(t[0], t[1], 0));
    if (passes(center)) SoTextureMatrixElement::translateBy(state, this, SbVec3f(c[0], c[1], 0));
    if (passes(rotation))
        SoTextureMatrixElement::rotateBy(state, this,
                                         SbRotation(SbVec3f(0, 0, 1), rotation.getValue()));
    if (passes(scaleFactor)) SoTextureMatrixElement::scaleBy(state, this, SbVec3f(s[0], s[1], 1));
    if (passes(center)) SoTextureMatrixElement::translateBy(state, this, SbVec3f(-c[0], -c[1], 0));
}

void SoTexture2Transform::GLRender(SoGLRenderAction* action) {
    SoTexture2Transform::doAction(action);
}

// Builds the same product as doAction, but straight into the action's texture matrix and its
// inverse. With center (0.5, 0.5) and scaleFactor (2, 2), the coordinate (1, 1) goes to (0.5,
// 0.5), is scaled to (1, 1) and moves back to (1.5, 1.5), while (0.5, 0.5) stays where it is.
void SoTexture2Transform::getMatrix(SoGetMatrixAction* action) {
    SbMatrix& matrix = action->getTextureMatrix();
    SbMatrix& inverse = action->getTextureInverse();
    SbMatrix m;
    auto step = [&](const SbMatrix& forward, const SbMatrix& backward) {
        // Each new factor goes on the left of the matrix, so its inverse must go on the right of
        // the inverse: (F·M)⁻¹ = M⁻¹·F⁻¹. Multiplying both on the same side would break the pair
        // as soon as two factors do not commute.
        matrix.multLeft(forward);
        inverse.multRight(backward);
    };
    auto translate = [&](const SbVec2f& v) {
        SbMatrix back;
        m.setTranslate(SbVec3f(v[0], v[1], 0));
        back.setTranslate(SbVec3f(-v[0], -v[1], 0));
        step(m, back);
    };
    if (passes(translation)) translate(translation.getValue());
    if (passes(center)) translate(center.getValue());
    if (passes(rotation)) {
        SbMatrix back;
        SbRotation r(SbVec3f(0, 0, 1), rotation.getValue());
        m.setRotate(r);
        // Turning the rotation back gives the exact counterpart without a general matrix
        // inversion.
        back.setRotate(r.inverse());
        step(m, back);
    }
    if (passes(scaleFactor)) {
        const SbVec2f s = scaleFactor.getValue();
        SbMatrix back;
        m.setScale(SbVec3f(s[0], s[1], 1));
        // The inverse of a scale is the reciprocal on each axis: a factor of 4 on s is undone by
        // 0.25. The third axis stays at 1, as texture coordinates are scaled in s and t only.
        back.setScale(SbVec3f(1.0f / s[0], 1.0f / s[1], 1));
        step(m, back);
    }
    if (passes(center)) translate(-center.getValue());
}

SO_TEXTURE_ACTIONS(SoTexture2Transform)

// ---- explicit coordinates ---------------------------------------------------------

void SoTextureCoordinate2::initClass() {
    SO_NODE_INIT_CLASS(SoTextureCoordinate2, SoNode, "TextureCoordinate2");
    enableElements<SoCallbackAction, SoTextureCoordinateElement>();
    enableElements<SoPickAction, SoTextureCoordinateElement>();
    enableElements<SoGLRenderAction, SoGLTextureCoordinateElement>();
}

SoTextureCoordinate2::SoTextureCoordinate2() {
    SO_NODE_CONSTRUCTOR(SoTextureCoordinate2);
    SO_NODE_ADD_FIELD(point, (SbVec2f(0.0f, 0.0f)));
    // The field macro gives the field one starting value. It is removed so that a new node holds
    // no coordinates, and the default flag is then restored because the edit counts as a change.
    point.setNum(0);
    point.setDefault(TRUE);
    SO_NODE_IS_BUILT_IN();
}

SoTextureCoordinate2::~SoTextureCoordinate2() = default;

void SoTextureCoordinate2::doAction(SoAction* action) {
    // An empty or ignored list leaves the coordinates of an earlier node in force instead of
    // replacing them with nothing.
    if (point.isIgnored() || point.getNum() == 0) return;
    SoTextureCoordinateElement::set2(action->getState(), this, point.getNum(), point.getValues(0));
}

void SoTextureCoordinate2::GLRender(SoGLRenderAction* action) {
    if (point.isIgnored() || point.getNum() == 0) return;
    // Generation left on by an earlier function node would make OpenGL ignore the listed points,
    // so it is cleared before they are set. The guard above is repeated in this method so that an
    // empty list does not clear it.
    SoGLTextureCoordinateElement::setTexGen(action->getState(), this, nullptr);
    SoTextureCoordinate2::doAction(action);
}

SO_TEXTURE_ACTIONS(SoTextureCoordinate2)

// ---- binding ----------------------------------------------------------------------

void SoTextureCoordinateBinding::initClass() {
    SO_NODE_INIT_CLASS(SoTextureCoordinateBinding, SoNode, "TextureCoordinateBinding");
    enableElements<SoCallbackAction, SoTextureCoordinateBindingElement>();
    enableElements<SoGLRenderAction, SoTextureCoordinateBindingElement>();
    enableElements<SoPickAction, SoTextureCoordinateBindingElement>();
}

SoTextureCoordinateBinding::SoTextureCoordinateBinding() {
    SO_NODE_CONSTRUCTOR(SoTextureCoordinateBinding);
    SO_NODE_ADD_FIELD(value, (PER_VERTEX_INDEXED));
    SO_NODE_DEFINE_ENUM_VALUE(Binding, DEFAULT);
    SO_NODE_DEFINE_ENUM_VALUE(Binding, PER_VERTEX);
    SO_NODE_DEFINE_ENUM_VALUE(Binding, PER_VERTEX_INDEXED);
    SO_NODE_SET_SF_ENUM_TYPE(value, Binding);
    SO_NODE_IS_BUILT_IN();
}

SoTextureCoordinateBinding::~SoTextureCoordinateBinding() = default;

bool SoTextureCoordinateBinding::readInstance(SoInput* in, unsigned short flags) {
    bool ok = SoNode::readInstance(in, flags);
    // DEFAULT and the number 1 are turned into PER_VERTEX_INDEXED after reading, so neither
    // reaches the element from a file. This happens only here: a value set from code goes through
    // unchanged.
    if (value.getValue() == DEFAULT || value.getValue() == 1) value.setValue(PER_VERTEX_INDEXED);
    return ok;
}

void SoTextureCoordinateBinding::doAction(SoAction* action) {
    if (value.isIgnored()) return;
    SoTextureCoordinateBindingElement::set(
        action->getState(), this,
        static_cast<SoTextureCoordinateBindingElement::Binding>(value.getValue()));
}

void SoTextureCoordinateBinding::GLRender(SoGLRenderAction* action) {
    SoTextureCoordinateBinding::doAction(action);
}

SO_TEXTURE_ACTIONS(SoTextureCoordinateBinding)

// ---- functions --------------------------------------------------------------------

void SoTextureCoordinateFunction::initClass() {
    SO_NODE_INIT_CLASS(SoTextureCoordinateFunction, SoNode, "TextureCoordinateFunction");
}

// This base class adds no fields and sets nothing in the state; its subclasses supply the
// coordinates.
SoTextureCoordinateFunction::SoTextureCoordinateFunction() {
    SO_NODE_CONSTRUCTOR(SoTextureCoordinateFunction);
    SO_NODE_IS_BUILT_IN();
}

SoTextureCoordinateFunction::~SoTextureCoordinateFunction() = default;

void SoTextureCoordinateDefault::initClass() {
    SO_NODE_INIT_CLASS(SoTextureCoordinateDefault, SoTextureCoordinateFunction,
                       "TextureCoordinateDefault");
}

SoTextureCoordinateDefault::SoTextureCoordinateDefault() {
    SO_NODE_CONSTRUCTOR(SoTextureCoordinateDefault);
    SO_NODE_IS_BUILT_IN();
}

SoTextureCoordinateDefault::~SoTextureCoordinateDefault() = default;

// Drops an explicit list or function set earlier, so that shapes go back to their own coordinates.
void SoTextureCoordinateDefault::doAction(SoAction* action) {
    SoTextureCoordinateElement::setDefault(action->getState(), this);
}

void SoTextureCoordinateDefault::GLRender(SoGLRenderAction* action) {
    // OpenGL's generation is a separate setting from the element's default, so rendering has to
    // clear it as well.
    SoGLTextureCoordinateElement::setTexGen(action->getState(), this, nullptr);
    SoTextureCoordinateDefault::doAction(action);
}

SO_TEXTURE_ACTIONS(SoTextureCoordinateDefault)

namespace {
void sphereMapTexGen(void*) {
    // Only s and t are generated, as a two-dimensional image needs no more. The data argument is
    // not used, because sphere mapping depends on the eye-space vertex and normal alone.
    gl::TexGenf(GL_S, GL_TEXTURE_GEN_MODE, GL_SPHERE_MAP);
    gl::TexGenf(GL_T, GL_TEXTURE_GEN_MODE, GL_SPHERE_MAP);
}

void objectLinearTexGen(void* data) {
    // The data is the node itself, passed by GLRender, so the directions are read when the
    // function runs.
    const auto* node = static_cast<const SoTextureCoordinatePlane*>(data);
    const SbVec3f& s = node->directionS.getValue();
    const SbVec3f& t = node->directionT.getValue();
    // The fourth plane coefficient is 0, so the coordinate is the plain dot product of direction
    // and object-space point, with no offset. That is what valueCallback computes.
    const GLfloat planeS[4] = {s[0], s[1], s[2], 0.0f};
    const GLfloat planeT[4] = {t[0], t[1], t[2], 0.0f};
    gl::TexGenf(GL_S, GL_TEXTURE_GEN_MODE, GL_OBJECT_LINEAR);
    gl::TexGenfv(GL_S, GL_OBJECT_PLANE, planeS);
    gl::TexGenf(GL_T, GL_TEXTURE_GEN_MODE, GL_OBJECT_LINEAR);
    gl::TexGenfv(GL_T, GL_OBJECT_PLANE, planeT);
}
}  // namespace

void SoTextureCoordinateEnvironment::initClass() {
    SO_NODE_INIT_CLASS(SoTextureCoordinateEnvironment, SoTextureCoordinateFunction,
                       "TextureCoordinateEnvironment");
}

SoTextureCoordinateEnvironment::SoTextureCoordinateEnvironment() {
    SO_NODE_CONSTRUCTOR(SoTextureCoordinateEnvironment);
    SO_NODE_IS_BUILT_IN();
}

SoTextureCoordinateEnvironment::~SoTextureCoordinateEnvironment() = default;

SbVec4f SoTextureCoordinateEnvironment::valueCallback(void* data, const SbVec3f& point,
                                                      const SbVec3f& normal) {
    // The data is the action and not the node, because the matrices must come from its state at
    // the time of the call. The function can therefore be used only while that action exists.
    SoState* state = static_cast<SoAction*>(data)->getState();
    // Eye space: the model matrix, then the viewing matrix.
    SbMatrix toEye = SoModelMatrixElement::get(state) * SoViewingMatrixElement::get(state);
    SbVec3f u;
    toEye.multVecMatrix(point, u);
    // The eye sits at the origin, so the normalized point is the direction from the eye to the
    // vertex.
    u.normalize();
    SbVec3f n;
    // Normals go through the inverse transpose, which keeps them at right angles to the surface
    // under uneven scaling. The plain matrix would tilt them.
    toEye.inverse().transpose().multDirMatrix(normal, n);
    n.normalize();
    // Mirrors the view direction at the normal. For a vertex straight ahead, u = (0, 0, -1), with
    // n = (0, 0, 1), the dot product is -1 and r is (0, 0, 1). Then m is 2·√4 = 4, and both
    // coordinates are 0.5, the middle of the image.
    SbVec3f r = u - 2.0f * n.dot(u) * n;
    float m = 2.0f * std::sqrt(r[0] * r[0] + r[1] * r[1] + (r[2] + 1.0f) * (r[2] + 1.0f));
    // m is 0 only when r is (0, 0, -1), the direction straight away from the eye, as when the
    // surface is seen edge-on at the centre of view. The middle of the image is returned instead
    // of dividing by zero.
    if (m == 0.0f) return SbVec4f(0.5f, 0.5f, 0.0f, 1.0f);
    return SbVec4f(r[0] / m + 0.5f, r[1] / m + 0.5f, 0.0f, 1.0f);
}

void SoTextureCoordinateEnvironment::doAction(SoAction* action) {
    SoTextureCoordinateElement::setFunction(action->getState(), this, valueCallback, action);
}

void SoTextureCoordinateEnvironment::GLRender(SoGLRenderAction* action) {
    SoState* state = action->getState();
    // Returning here leaves the state as the previous nodes set it. Only rendering makes this
    // test, so callbacks and picks still get the function.
    if (texturesOff(state)) return;
    // OpenGL gets the setup function with the node as its data, while the CPU function gets the
    // action, so the two data arguments must not be swapped.
    SoGLTextureCoordinateElement::setTexGen(state, this, sphereMapTexGen, this, valueCallback,
                                            action);
}

SO_TEXTURE_ACTIONS(SoTextureCoordinateEnvironment)

void SoTextureCoordinatePlane::initClass() {
    SO_NODE_INIT_CLASS(SoTextureCoordinatePlane, SoTextureCoordinateFunction,
                       "TextureCoordinatePlane");
}

SoTextureCoordinatePlane::SoTextureCoordinatePlane() {
    SO_NODE_CONSTRUCTOR(SoTextureCoordinatePlane);
    SO_NODE_ADD_FIELD(directionS, (1.0f, 0.0f, 0.0f));
    SO_NODE_ADD_FIELD(directionT, (0.0f, 1.0f, 0.0f));
    SO_NODE_IS_BUILT_IN();
}

SoTextureCoordinatePlane::~SoTextureCoordinatePlane() = default;

SbVec4f SoTextureCoordinatePlane::valueCallback(void* data, const SbVec3f& point, const SbVec3f&) {
    const auto* node = static_cast<const SoTextureCoordinatePlane*>(data);
    // With the default directions the coordinates are the object's x and y, so the point (2, 3, 7)
    // gives (2, 3). The length of a direction sets the density: with directionS at (0.5, 0, 0) the
    // same point gives s = 1, and the image spans two units.
    return SbVec4f(node->directionS.getValue().dot(point), node->directionT.getValue().dot(point),
                   0.0f, 1.0f);
}

void SoTextureCoordinatePlane::doAction(SoAction* action) {
    // Here the data is the node, since the function needs its two directions and nothing from the
    // state.
    SoTextureCoordinateElement::setFunction(action->getState(), this, valueCallback, this);
}

void SoTextureCoordinatePlane::GLRender(SoGLRenderAction* action) {
    SoState* state = action->getState();
    if (texturesOff(state)) return;
    SoGLTextureCoordinateElement::setTexGen(state, this, objectLinearTexGen, this, valueCallback,
                                            this);
}

SO_TEXTURE_ACTIONS(SoTextureCoordinatePlane)
