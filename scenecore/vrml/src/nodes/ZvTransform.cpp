/*
 * Applies translation, rotation, oriented scale and centre to a group's children. The five fields
 * are folded into matrix_ on first need, and notify marks it stale when one of them changes.
 * Render, box, callback and pick traversals multiply it into the model matrix before the base
 * class visits the children; getMatrix feeds it to the action's matrix and inverse instead.
 * setMatrix and recenter go the other way and factor a matrix into fields. Points are row vectors,
 * so the leftmost factor acts first.
 */
#include <scenecore/ZvTransform.h>

#include <scenecore/SbViewportRegion.h>
#include <scenecore/SoCallbackAction.h>
#include <scenecore/SoError.h>
#include <scenecore/SoGLRenderAction.h>
#include <scenecore/SoGetBoundingBoxAction.h>
#include <scenecore/SoGetMatrixAction.h>
#include <scenecore/SoModelMatrixElement.h>
#include <scenecore/SoNodeList.h>
#include <scenecore/SoOutput.h>
#include <scenecore/SoRayPickAction.h>
#include <scenecore/SoState.h>
#include <scenecore/SoWriteAction.h>

SO_NODE_SOURCE(ZvTransform, ZvCullingGroup);

namespace {

SbMatrix translationMatrix(const SbVec3f& t) {
    SbMatrix m;
    m.setTranslate(t);
    return m;
}

SbMatrix rotationMatrix(const SbRotation& r) {
    SbMatrix m;
    r.getValue(m);
    return m;
}

// M = T(sign · c) · M, touching only the translation row.
void preTranslate(SbMatrix& m, const SbVec3f& c, float sign) {
    // A translation on the left changes row 3 alone, which gains c times the upper three rows.
    // With those rows scaled by 2, c = (1, 0, 0) and sign -1, m[3][0] drops by 2.
    for (int j = 0; j < 3; ++j)
        m[3][j] += sign * (c[0] * m[0][j] + c[1] * m[1][j] + c[2] * m[2][j]);
}

// Leaves an equal value alone, so an edit that changes nothing doesn't make matrix_ stale.
template <class Field, class Value>
void assignIfDifferent(Field& field, const Value& value) {
    if (field.getValue() != value) field.setValue(value);
}

// Factors n and assigns the fields it gives; FALSE when n is singular.
struct Factored {
    SbVec3f translation;
    SbRotation rotation;
    SbVec3f scale;
    SbRotation scaleOrientation;
};

bool factorTransform(const SbMatrix& n, Factored& result) {
    SbMatrix r, u, projection;
    SbVec3f s, t;
    // A singular matrix leaves result untouched. The projection part is dropped, as no field can
    // hold it.
    if (!n.factor(r, s, u, t, projection)) return false;
    result.translation = t;
    result.rotation = SbRotation(u);
    result.scale = s;
    // factor puts r leftmost, where computeMatrix puts the inverse of scaleOrientation; the field
    // is thus the inverse of r, which for a rotation is its transpose.
    result.scaleOrientation = SbRotation(r.transpose());
    return true;
}

}  // namespace

void ZvTransform::initClass() { SO_NODE_INIT_CLASS(ZvTransform, ZvCullingGroup, "Transform"); }

ZvTransform::ZvTransform() {
    SO_NODE_CONSTRUCTOR(ZvTransform);
    SO_NODE_ADD_FIELD(translation, (0.0f, 0.0f, 0.0f));
    SO_NODE_ADD_FIELD(rotation, (SbRotation::identity()));
    SO_NODE_ADD_FIELD(scale, (1.0f, 1.0f, 1.0f));
    SO_NODE_ADD_FIELD(scaleOrientation, (SbRotation::identity()));
    SO_NODE_ADD_FIELD(center, (0.0f, 0.0f, 0.0f));
}

ZvTransform::~ZvTransform() = default;

ZvNode::FieldAccess ZvTransform::getFieldAccess(const SoField* field) const {
    if (field == &translation || field == &rotation || field == &scale ||
        field == &scaleOrientation || field == &center)
        return EXPOSED_FIELD;
    return ZvCullingGroup::getFieldAccess(field);
}

ZvNode::FieldExposure ZvTransform::getFieldExposure(const SoField* field) const {
    if (field == &children && childrenReadOnly_) return READ_ONLY_EXPOSURE;
    return ZvCullingGroup::getFieldExposure(field);
}

// ---- the matrix ----

void ZvTransform::computeMatrix() {
    // Fields at their defaults add nothing and are skipped.
    const bool centreDefault = center.isDefault() != FALSE;
    const bool orientationDefault = scaleOrientation.isDefault() != FALSE;
    // Built from the last factor to the first, each step going on the left. A point is moved by
    // -center, turned against scaleOrientation, scaled, turned back, rotated, moved by +center and
    // translated. With only center (1, 0, 0) and scale 2, row 3 starts at x = 1 and ends at 1 - 2
    // = -1: x = 3 goes to 5, and the centre x = 1 stays put.
    SbMatrix m = SbMatrix::identity();
    if (!translation.isDefault()) m = translationMatrix(translation.getValue());
    if (!centreDefault) preTranslate(m, center.getValue(), 1.0f);
    if (!rotation.isDefault()) m.multLeft(rotationMatrix(rotation.getValue()));
    if (!scale.isDefault()) {
        if (!orientationDefault) m.multLeft(rotationMatrix(scaleOrientation.getValue()));
        const SbVec3f& s = scale.getValue();
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 4; ++j) m[i][j] *= s[i];
        if (!orientationDefault) m.multLeft(rotationMatrix(scaleOrientation.getValue().inverse()));
    }
    if (!centreDefault) preTranslate(m, center.getValue(), -1.0f);
    matrix_ = m;
    matrixValid_ = TRUE;
}

const SbMatrix& ZvTransform::getTransformMatrix() {
    if (!matrixValid_) computeMatrix();
    return matrix_;
}

void ZvTransform::notify(SoNotList* list) {
    const SoNotRec* last = list->getLastRec();
    const SoField* field = list->getLastField();
    // Only a change of this node's own five fields counts; changes below it leave the matrix
    // valid. The flag is cleared before the base class passes the notification on.
    if (last != nullptr && last->getType() == SoNotRec::CONTAINER && last->getBase() == this &&
        (field == &translation || field == &rotation || field == &scale ||
         field == &scaleOrientation || field == &center))
        matrixValid_ = FALSE;
    ZvCullingGroup::notify(list);
}

void ZvTransform::doTransform(SoAction* action) {
    SoState* state = action->getState();
    // With the element disabled for this action there is no model matrix to multiply into.
    if (!state->isElementEnabled(SoModelMatrixElement::getClassStackIndex())) return;
    SoModelMatrixElement::mult(state, this, getTransformMatrix());
}

void ZvTransform::GLRenderChildren(SoGLRenderAction* action) {
    doTransform(action);
    ZvCullingGroup::GLRenderChildren(action);
}

void ZvTransform::getBoundingBoxChildren(SoGetBoundingBoxAction* action) {
    doTransform(action);
    ZvCullingGroup::getBoundingBoxChildren(action);
}

void ZvTransform::callbackChildren(SoCallbackAction* action) {
    doTransform(action);
    ZvCullingGroup::callbackChildren(action);
}

void ZvTransform::rayPickChildren(SoRayPickAction* action) {
    doTransform(action);
    ZvCullingGroup::rayPickChildren(action);
}

void ZvTransform::getMatrix(SoGetMatrixAction* action) {
    if (!shouldTraverse(action)) return;
    traverseObjectBefore(action);
    int numIndices;
    const int* indices;
    const bool inPath = action->getPathCode(numIndices, indices) == SoAction::PATH_IN;
    // On a path that goes on below, the matrix counts only if the next step is a real child;
    // otherwise it is taken in.
    if (!inPath || isRealChildIndex(indices[numIndices - 1])) {
        const SbMatrix& m = getTransformMatrix();
        action->getMatrix().multLeft(m);
        // The inverse grows on the other side, since the inverse of m · A is A⁻¹ · m⁻¹.
        action->getInverse().multRight(m.inverse());
        getMatrixChildren(action);
    }
    traverseObjectAfter(action);
}

// ---- editing ----

void ZvTransform::setMatrix(const SbMatrix& m) {
    const SbVec3f c = center.getValue();
    // n = T(c) · m · T(-c) takes the unchanged center out of m, leaving what translation, rotation
    // and scale must give.
    SbMatrix n = translationMatrix(-c);
    n.multLeft(m);
    n.multLeft(translationMatrix(c));
    Factored f;
    if (!factorTransform(n, f)) return;
    assignIfDifferent(translation, f.translation);
    assignIfDifferent(rotation, f.rotation);
    assignIfDifferent(scale, f.scale);
    // Under unit scale the orientation has no effect, so its field keeps the old value.
    if (f.scale == SbVec3f(1.0f, 1.0f, 1.0f)) return;
    assignIfDifferent(scaleOrientation, f.scaleOrientation);
}

// Moves center to point but keeps the node's matrix, letting translation take up the difference.
// With scale 2 about the origin and point (1, 0, 0), n has x translation 2 - 1 = 1, so translation
// becomes (1, 0, 0).
void ZvTransform::recenter(const SbVec3f& point) {
    SoGetMatrixAction action(SbViewportRegion(1, 1));
    // Applying an action refs and unrefs the node; without this ref, a node nobody holds yet would
    // be deleted when apply ends.
    ref();
    action.apply(this);
    unrefNoDelete();
    SbMatrix n = translationMatrix(-point);
    n.multLeft(action.getMatrix());
    n.multLeft(translationMatrix(point));
    Factored f;
    if (!factorTransform(n, f)) {
        SoDebugError::post("SoTransform::recenter", "Can't factor centering matrix");
        return;
    }
    assignIfDifferent(center, point);
    assignIfDifferent(translation, f.translation);
    assignIfDifferent(rotation, f.rotation);
    assignIfDifferent(scale, f.scale);
    if (f.scale == SbVec3f(1.0f, 1.0f, 1.0f)) return;
    assignIfDifferent(scaleOrientation, f.scaleOrientation);
}

void ZvTransform::copyFieldsFrom(const ZvTransform* other) {
    if (other == nullptr || other == this) return;
    assignIfDifferent(translation, other->translation.getValue());
    assignIfDifferent(rotation, other->rotation.getValue());
    assignIfDifferent(scale, other->scale.getValue());
    assignIfDifferent(center, other->center.getValue());
    assignIfDifferent(scaleOrientation, other->scaleOrientation.getValue());
}

// ---- checking and writing ----

SbBool ZvTransform::isValid(SoNodeList& badNodes, SbStringList& messages) {
    const SbBool groupOk = ZvCullingGroup::isValid(badNodes, messages);
    const SbVec3f& s = scale.getValue();
    // Written so that NaN fails too.
    if (s[0] > 0.0f && s[1] > 0.0f && s[2] > 0.0f) return groupOk;
    badNodes.append(this);
    messages.append(new SbString("zero or negative scale specified"));
    return FALSE;
}

bool ZvTransform::shouldWriteChildInstead() const {
    if (whenToWrite_ == WRITE_CHILDREN_ONLY) return true;
    if (whenToWrite_ != WRITE_IF_NEEDED || writeAll) return false;
    // An unnamed, unconnected transform with default fields and a sole child adds nothing, so the
    // child can be written in its place.
    return getNumChildren() == 1 && getName().getLength() == 0 && translation.isDefault() &&
           rotation.isDefault() && scale.isDefault() && scaleOrientation.isDefault() &&
           center.isDefault() && !hasConnections();
}

void ZvTransform::write(SoWriteAction* action) {
    if (!shouldWriteChildInstead()) {
        ZvCullingGroup::write(action);
        return;
    }
    if (SoNode* child = getNumChildren() > 0 ? children[0] : nullptr) {
        child->write(action);
        return;
    }
    SoOutput* out = action->getOutput();
    // With no child to write, NULL fills the place, in the writing stage only.
    if (out->getStage() == SoOutput::WRITE) out->write("NULL\n");
}
