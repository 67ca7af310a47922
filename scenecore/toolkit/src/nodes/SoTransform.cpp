/*
 * Applies a combined translation, rotation, scale and centre to the model matrix, and splits a
 * given matrix back into those fields. The fields are first turned into a list of factors by
 * stepsOf, which the actions apply to the state or to a matrix with its inverse. The editing
 * methods go the other way: they get the node's whole matrix from matrixOf, change it and factor
 * the result in setFromCentred. The order of factors in stepsOf and the algebra in setFromCentred
 * depend on each other and must change together.
 */
#include <scenecore/SbViewportRegion.h>
#include <scenecore/SoBBoxModelMatrixElement.h>
#include <scenecore/SoCallbackAction.h>
#include <scenecore/SoError.h>
#include <scenecore/SoGLModelMatrixElement.h>
#include <scenecore/SoGLRenderAction.h>
#include <scenecore/SoGetBoundingBoxAction.h>
#include <scenecore/SoGetMatrixAction.h>
#include <scenecore/SoLocalBBoxMatrixElement.h>
#include <scenecore/SoModelMatrixElement.h>
#include <scenecore/SoPickAction.h>
#include <scenecore/SoTransform.h>

#include "SoEnableElements.h"
#include "SoTransformSteps.h"

SO_NODE_SOURCE(SoTransform, SoTransformation)

namespace {
// A field counts unless it is at its default or ignored.
bool passes(const SoField& field) { return !field.isDefault() && !field.isIgnored(); }

// Ends of the scale space and the rotation space within the steps.
constexpr int kScaleSpace = 3;
// These count places in the full product and not the factors present. The first three are T(-c),
// SO⁻¹ and S, and the next two are SO and R, so a skipped field does not move the cuts.
constexpr int kRotationSpace = 5;

// The node's transform as a product, the factor acting first on the left:
// T(-c)·SO⁻¹·S | SO·R | T(c)·T(t). Skipped pieces are left out; `upTo` ends
// the product after that many of the seven places.
SoTransformSteps stepsOf(const SoTransform& node, int upTo) {
    SoTransformSteps steps;
    const bool c = passes(node.center);
    const bool s = passes(node.scaleFactor);
    // Without a scale, SO⁻¹ and SO would meet and cancel, so the orientation counts only along
    // with a scale.
    const bool so = s && passes(node.scaleOrientation);
    const SbVec3f centre = node.center.getValue();
    const SbRotation orient = node.scaleOrientation.getValue();
    // With center (1, 0, 0), a scale of 2 and translation (0, 1, 0), the point (3, 0, 0) becomes
    // (2, 0, 0), then (4, 0, 0), then (5, 0, 0) and at last (5, 1, 0).
    if (c) steps.translate(-centre);
    if (so) steps.rotate(orient.inverse());
    if (s) steps.scale(node.scaleFactor.getValue());
    if (upTo <= kScaleSpace) return steps;
    if (so) steps.rotate(orient);
    if (passes(node.rotation)) steps.rotate(node.rotation.getValue());
    if (upTo <= kRotationSpace) return steps;
    if (c) steps.translate(centre);
    if (passes(node.translation)) steps.translate(node.translation.getValue());
    return steps;
}

// The matrix of a transformation node, as the matrix action finds it.
SbMatrix matrixOf(SoNode* node) {
    SoGetMatrixAction action(SbViewportRegion(1, 1));
    // The reference keeps a node that nobody else holds from being deleted when the action lets go
    // of it. unrefNoDelete then takes the count back without deleting the node.
    node->ref();
    action.apply(node);
    node->unrefNoDelete();
    return action.getMatrix();
}
}  // namespace

void SoTransform::initClass() {
    SO_NODE_INIT_CLASS(SoTransform, SoTransformation, "Transform");
    enableElements<SoCallbackAction, SoModelMatrixElement>();
    enableElements<SoPickAction, SoModelMatrixElement>();
    enableElements<SoGLRenderAction, SoGLModelMatrixElement>();
    enableElements<SoGetBoundingBoxAction, SoBBoxModelMatrixElement, SoLocalBBoxMatrixElement>();
}

SoTransform::SoTransform() {
    SO_NODE_CONSTRUCTOR(SoTransform);
    SO_NODE_ADD_FIELD(translation, (0.0f, 0.0f, 0.0f));
    SO_NODE_ADD_FIELD(rotation, (0.0f, 0.0f, 0.0f, 1.0f));
    SO_NODE_ADD_FIELD(scaleFactor, (1.0f, 1.0f, 1.0f));
    SO_NODE_ADD_FIELD(scaleOrientation, (0.0f, 0.0f, 0.0f, 1.0f));
    SO_NODE_ADD_FIELD(center, (0.0f, 0.0f, 0.0f));
    SO_NODE_IS_BUILT_IN();
}

SoTransform::~SoTransform() = default;

// ---- actions ----------------------------------------------------------------------

void SoTransform::doAction(SoAction* action) {
    stepsOf(*this, 7).applyTo(action->getState(), this);
}

void SoTransform::GLRender(SoGLRenderAction* action) { SoTransform::doAction(action); }

void SoTransform::callback(SoCallbackAction* action) { SoTransform::doAction(action); }

void SoTransform::getBoundingBox(SoGetBoundingBoxAction* action) { SoTransform::doAction(action); }

void SoTransform::pick(SoPickAction* action) { SoTransform::doAction(action); }

void SoTransform::getMatrix(SoGetMatrixAction* action) {
    // The product is multiplied onto what the action has gathered so far, so nothing is reset
    // here, unlike in the space methods below.
    stepsOf(*this, 7).multInto(action->getMatrix(), action->getInverse());
}

// ---- spaces -----------------------------------------------------------------------

void SoTransform::getScaleSpaceMatrix(SbMatrix& mat, SbMatrix& inv) const {
    // multInto multiplies onto its arguments, so whatever the caller left in them must be cleared
    // first.
    mat.makeIdentity();
    inv.makeIdentity();
    stepsOf(*this, kScaleSpace).multInto(mat, inv);
}

void SoTransform::getRotationSpaceMatrix(SbMatrix& mat, SbMatrix& inv) const {
    mat.makeIdentity();
    inv.makeIdentity();
    stepsOf(*this, kRotationSpace).multInto(mat, inv);
}

void SoTransform::getTranslationSpaceMatrix(SbMatrix& mat, SbMatrix& inv) const {
    mat.makeIdentity();
    inv.makeIdentity();
    stepsOf(*this, 7).multInto(mat, inv);
}

// ---- editing ----------------------------------------------------------------------

void SoTransform::pointAt(const SbVec3f& fromPoint, const SbVec3f& toPoint) {
    // Old scale and centre values would otherwise still act on the result. Only the position and
    // the direction remain.
    setToDefaults();
    translation.setValue(fromPoint);
    // The rotation turns the negative z axis towards toPoint. From the origin to (1, 0, 0) that is
    // a quarter turn about y.
    rotation.setValue(SbRotation(SbVec3f(0.0f, 0.0f, -1.0f), toPoint - fromPoint));
}

// Finds fields that reproduce the matrix about newCenter. A pure scale of 2 with centre (1, 0, 0)
// gives the translation (1, 0, 0), which makes up for scaling about that point. If factoring
// fails, it returns false before a field has been touched. The projection factor is not stored.
bool SoTransform::setFromCentred(const SbMatrix& matrix, const SbVec3f& newCenter, bool setCenter) {
    // A = T(c)·M·T(-c) = SO⁻¹·S·SO·R·T(t) for a matrix of the node's form.
    SbMatrix a, shift;
    a.setTranslate(-newCenter);
    a.multLeft(matrix);
    shift.setTranslate(newCenter);
    a.multLeft(shift);
    SbMatrix r, u, proj;
    SbVec3f s, t;
    if (!a.factor(r, s, u, t, proj)) return false;

    // Only changed fields are set, so the others send nothing.
    const float tolerance = 1e-10f;
    // The centre is written only for recenter; setMatrix passes the centre the node already has.
    if (setCenter && !center.getValue().equals(newCenter, tolerance)) center.setValue(newCenter);
    if (!translation.getValue().equals(t, tolerance)) translation.setValue(t);
    SbRotation newRotation(u);
    if (!rotation.getValue().equals(newRotation, 1e-6f)) rotation.setValue(newRotation);
    if (!scaleFactor.getValue().equals(s, tolerance)) scaleFactor.setValue(s);
    // A scale of 1 makes the orientation meaningless, so the old one is kept.
    if (!s.equals(SbVec3f(1.0f, 1.0f, 1.0f), tolerance)) {
        // factor yields r in the place of SO⁻¹, and the transpose of a rotation is its inverse, so
        // this gives SO.
        SbRotation newOrientation(r.transpose());
        if (!scaleOrientation.getValue().equals(newOrientation, 1e-6f))
            scaleOrientation.setValue(newOrientation);
    }
    return true;
}

void SoTransform::setMatrix(const SbMatrix& mat) {
    if (!setFromCentred(mat, center.getValue(), false))
        SoDebugError::post("SoTransform::setMatrix", "Can't factor given matrix");
}

void SoTransform::recenter(const SbVec3f& newCenter) {
    // The matrix is taken before the centre changes, so the node's overall effect stays the same
    // and the translation takes up the difference.
    if (!setFromCentred(matrixOf(this), newCenter, true))
        SoDebugError::post("SoTransform::recenter", "Can't factor centering matrix");
}

void SoTransform::multLeft(const SbMatrix& mat) {
    SbMatrix m = matrixOf(this);
    // On the left, mat acts on points before the node's own transform; in multRight it acts after
    // it.
    m.multLeft(mat);
    setMatrix(m);
}

void SoTransform::multRight(const SbMatrix& mat) {
    SbMatrix m = matrixOf(this);
    m.multRight(mat);
    setMatrix(m);
}

void SoTransform::combineLeft(SoTransformation* node) {
    // The other node is only read, and a null one changes nothing.
    if (node != nullptr) multLeft(matrixOf(node));
}

void SoTransform::combineRight(SoTransformation* node) {
    if (node != nullptr) multRight(matrixOf(node));
}
