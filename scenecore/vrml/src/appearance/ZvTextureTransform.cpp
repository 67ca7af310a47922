/*
 * Turns translation, rotation, scale and center into a texture matrix. applySteps fixes the order
 * once and runs it over either of two step types: ElementSteps changes the state's texture matrix
 * for GL rendering, callback and pick actions, while MatrixSteps changes the matrix and inverse of
 * a get-matrix action. ZvShape calls getMatrix directly for paths that lead to its geometry.
 */
#include <scenecore/ZvTextureTransform.h>

#include <scenecore/SbMatrix.h>
#include <scenecore/SbRotation.h>
#include <scenecore/SoCallbackAction.h>
#include <scenecore/SoGLRenderAction.h>
#include <scenecore/SoGLTextureMatrixElement.h>
#include <scenecore/SoGetMatrixAction.h>
#include <scenecore/SoRayPickAction.h>
#include <scenecore/SoState.h>
#include <scenecore/SoTextureMatrixElement.h>

SO_NODE_SOURCE(ZvTextureTransform, ZvNode);

namespace {

const SbVec3f kZAxis(0.0f, 0.0f, 1.0f);

// Steps into the action's texture matrix, each multiplied on the left, and
// their inverses into its inverse, on the right.
struct MatrixSteps {
    SbMatrix& matrix;
    SbMatrix& inverse;

    // For M' = S * M the inverse is inverse(M) * inverse(S), hence the opposite sides; using the
    // same side for both would leave them no longer inverse to each other.
    void apply(const SbMatrix& step, const SbMatrix& stepInverse) {
        matrix.multLeft(step);
        inverse.multRight(stepInverse);
    }
    void translate(const SbVec3f& t) {
        SbMatrix m, n;
        m.setTranslate(t);
        n.setTranslate(-t);
        apply(m, n);
    }
    void scale(const SbVec3f& s) {
        SbMatrix m, n;
        m.setScale(s);
        n.setScale(SbVec3f(1.0f / s[0], 1.0f / s[1], 1.0f / s[2]));
        apply(m, n);
    }
    void rotate(const SbRotation& r) {
        SbMatrix m, n;
        r.getValue(m);
        r.inverse().getValue(n);
        apply(m, n);
    }
};

// Steps into the state's texture matrix element.
struct ElementSteps {
    SoState* state;
    SoNode* node;

    void translate(const SbVec3f& t) { SoTextureMatrixElement::translateBy(state, node, t); }
    void scale(const SbVec3f& s) { SoTextureMatrixElement::scaleBy(state, node, s); }
    void rotate(const SbRotation& r) { SoTextureMatrixElement::rotateBy(state, node, r); }
};

SbVec3f in3d(const SbVec2f& v) { return SbVec3f(v[0], v[1], 0.0f); }

}  // namespace

void ZvTextureTransform::initClass() {
    SO_NODE_INIT_CLASS(ZvTextureTransform, ZvNode, "TextureTransform");
    SoGLRenderAction::enableElement(SoGLTextureMatrixElement::getClassTypeId(),
                                    SoGLTextureMatrixElement::getClassStackIndex());
    // These actions use the plain element, having no OpenGL matrix to load.
    SoCallbackAction::enableElement(SoTextureMatrixElement::getClassTypeId(),
                                    SoTextureMatrixElement::getClassStackIndex());
    SoRayPickAction::enableElement(SoTextureMatrixElement::getClassTypeId(),
                                   SoTextureMatrixElement::getClassStackIndex());
}

ZvTextureTransform::ZvTextureTransform() {
    SO_NODE_CONSTRUCTOR(ZvTextureTransform);
    SO_NODE_ADD_FIELD(translation, (0.0f, 0.0f));
    SO_NODE_ADD_FIELD(rotation, (0.0f));
    SO_NODE_ADD_FIELD(scale, (1.0f, 1.0f));
    SO_NODE_ADD_FIELD(center, (0.0f, 0.0f));
}

ZvTextureTransform::~ZvTextureTransform() = default;

ZvNode::FieldAccess ZvTextureTransform::getFieldAccess(const SoField* field) const {
    if (field == &translation || field == &rotation || field == &scale || field == &center)
        return EXPOSED_FIELD;
    return ZvNode::getFieldAccess(field);
}

// The VRML97 order, each step left-multiplied; steps at their defaults are
// left out, so the defaults send nothing.
template <class Steps>
void ZvTextureTransform::applySteps(Steps& steps) const {
    // As each step goes on the left, the last one acts on a coordinate first. With translation
    // 0.25, center 0.5 and scale 2, a coordinate of 0.25 becomes 0.5, then 1.0, then 2.0, and 1.5
    // once the center is taken off.
    const SbVec3f c = in3d(center.getValue());
    if (!center.isDefault()) steps.translate(-c);
    if (!scale.isDefault()) {
        const SbVec2f& s = scale.getValue();
        // A z factor of 1 leaves the third axis alone and keeps the inverse scale finite there.
        steps.scale(SbVec3f(s[0], s[1], 1.0f));
    }
    if (!rotation.isDefault()) steps.rotate(SbRotation(kZAxis, rotation.getValue()));
    if (!center.isDefault()) steps.translate(c);
    if (!translation.isDefault()) steps.translate(in3d(translation.getValue()));
}

void ZvTextureTransform::doTextureTransform(SoAction* action) {
    SoState* state = action->getState();
    // An action whose state lacks this element is left alone, since the steps would write to it.
    if (!state->isElementEnabled(SoTextureMatrixElement::getClassStackIndex())) return;
    ElementSteps steps{state, this};
    applySteps(steps);
}

void ZvTextureTransform::GLRenderChildren(SoGLRenderAction* action) {
    doTextureTransform(action);
    ZvNode::GLRenderChildren(action);
}

void ZvTextureTransform::callbackChildren(SoCallbackAction* action) {
    doTextureTransform(action);
    ZvNode::callbackChildren(action);
}

void ZvTextureTransform::rayPickChildren(SoRayPickAction* action) {
    doTextureTransform(action);
    ZvNode::rayPickChildren(action);
}

void ZvTextureTransform::getMatrix(SoGetMatrixAction* action) {
    // Follows the usual traversal by hand, as ZvShape calls this outside its own child traversal;
    // the before and after calls must stay paired.
    if (!shouldTraverse(action)) return;
    traverseObjectBefore(action);
    // References to the action's own matrices, so the steps act on them in place.
    MatrixSteps steps{action->getTextureMatrix(), action->getTextureInverse()};
    applySteps(steps);
    getMatrixChildren(action);
    traverseObjectAfter(action);
}
