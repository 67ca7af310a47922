/*
 * Turns a group's children towards the viewer. The draw, callback, pick and bounding box
 * traversals each compute the rotation from the current view and add it to the model matrix before
 * the children are visited. The result stays in rotation_, which getMatrix reuses because its
 * action has no view; its answer thus depends on an earlier traversal.
 */
#include <scenecore/ZvBillboard.h>

#include <scenecore/SbViewVolume.h>
#include <scenecore/SoCallbackAction.h>
#include <scenecore/SoGLRenderAction.h>
#include <scenecore/SoGetBoundingBoxAction.h>
#include <scenecore/SoGetMatrixAction.h>
#include <scenecore/SoModelMatrixElement.h>
#include <scenecore/SoRayPickAction.h>
#include <scenecore/SoState.h>
#include <scenecore/SoViewVolumeElement.h>
#include <scenecore/SoViewingMatrixElement.h>

#include <cmath>

SO_NODE_SOURCE(ZvBillboard, ZvCullingGroup);

void ZvBillboard::initClass() { SO_NODE_INIT_CLASS(ZvBillboard, ZvCullingGroup, "Billboard"); }

ZvBillboard::ZvBillboard() {
    SO_NODE_CONSTRUCTOR(ZvBillboard);
    SO_NODE_ADD_FIELD(axisOfRotation, (0.0f, 1.0f, 0.0f));
}

ZvBillboard::~ZvBillboard() = default;

ZvNode::FieldAccess ZvBillboard::getFieldAccess(const SoField* field) const {
    if (field == &axisOfRotation) return EXPOSED_FIELD;
    return ZvCullingGroup::getFieldAccess(field);
}

void ZvBillboard::computeRotation(SoState* state) {
    // Without a view (an action that has none) the last rotation stands.
    if (!state->isElementEnabled(SoViewVolumeElement::getClassStackIndex()) ||
        !state->isElementEnabled(SoModelMatrixElement::getClassStackIndex()))
        return;
    // The eye is brought into the billboard's own space, where the axis and the children are
    // defined.
    const SbMatrix inverse = SoModelMatrixElement::get(state).inverse();
    SbVec3f eye;
    inverse.multVecMatrix(SoViewVolumeElement::get(state).getProjectionPoint(), eye);
    const SbVec3f zAxis(0.0f, 0.0f, 1.0f);
    const SbVec3f axis = axisOfRotation.getValue();

    if (axis == SbVec3f(0.0f, 0.0f, 0.0f)) {
        // Screen-aligned: z towards the eye, y along the camera's up.
        SbVec3f v = -eye;
        // An eye exactly at the origin gives no direction, so the view is taken to run along -z.
        if (v == SbVec3f(0.0f, 0.0f, 0.0f)) v[2] = -1.0f;
        v.normalize();
        const SbRotation toEye(zAxis, -v);
        SbVec3f up;
        toEye.multVec(SbVec3f(0.0f, 1.0f, 0.0f), up);
        // Takes out what rounding left along v, so the angle to viewUp is measured in the plane
        // across the line of sight.
        up -= v * up.dot(v);
        up.normalize();
        SbVec3f viewUp(0.0f, 1.0f, 0.0f);
        if (state->isElementEnabled(SoViewingMatrixElement::getClassStackIndex())) {
            const SbMatrix& viewing = SoViewingMatrixElement::get(state);
            // The second column of the viewing matrix is the camera's up direction in world space.
            const SbVec3f worldUp(viewing[0][1], viewing[1][1], viewing[2][1]);
            inverse.multDirMatrix(worldUp, viewUp);
        }
        // Equals viewUp without its part along v, so only the roll about the line of sight
        // remains.
        viewUp = v.cross(viewUp.cross(v));
        viewUp.normalize();
        const float d = up.dot(viewUp);
        // Rounding can push the dot product just past 1 or -1, where acos gives NaN.
        float angle = d > 1.0f ? 0.0f : d < -1.0f ? static_cast<float>(M_PI) : std::acos(d);
        if (up.cross(viewUp).dot(v) < 0.0f) angle = -angle;
        // Applies toEye first, then the roll about the line of sight.
        rotation_ = toEye * SbRotation(v, angle);
        return;
    }

    SbVec3f b = -eye;
    b.normalize();
    SbVec3f a = axis;
    a.normalize();
    const float ab = a.dot(b);
    // With the axis nearly along +z, or the line of sight nearly along the axis, a cross product
    // below almost vanishes and its direction means nothing. The last rotation is kept; 0.999 is
    // the cosine of about 2.6 degrees.
    if (a[2] > 0.999f || ab > 0.999f || ab < -0.999f) return;
    SbVec3f d = a.cross(b);
    d.normalize();
    SbVec3f c = a.cross(zAxis);
    c.normalize();
    float cosine = d.dot(c);
    if (cosine > 1.0f) cosine = 1.0f;
    if (cosine < -1.0f) cosine = -1.0f;
    float angle = std::acos(cosine);
    const float s = zAxis.cross(b).dot(a);
    // With axis (0, 1, 0) and the eye at (5, 0, 0), d is (0, 0, 1) and c is (1, 0, 0), so the
    // angle is pi/2. s is -1, giving pi - pi/2: a quarter turn about y that takes z to +x, towards
    // the eye.
    angle = s >= 0.0f ? angle - static_cast<float>(M_PI) : static_cast<float>(M_PI) - angle;
    rotation_ = SbRotation(a, angle);
}

void ZvBillboard::doBillboard(SoAction* action) {
    SoState* state = action->getState();
    computeRotation(state);
    if (state->isElementEnabled(SoModelMatrixElement::getClassStackIndex()))
        SoModelMatrixElement::rotateBy(state, this, rotation_);
}

void ZvBillboard::GLRenderChildren(SoGLRenderAction* action) {
    doBillboard(action);
    ZvCullingGroup::GLRenderChildren(action);
}

void ZvBillboard::callbackChildren(SoCallbackAction* action) {
    doBillboard(action);
    ZvCullingGroup::callbackChildren(action);
}

void ZvBillboard::rayPickChildren(SoRayPickAction* action) {
    doBillboard(action);
    ZvCullingGroup::rayPickChildren(action);
}

void ZvBillboard::getBoundingBoxChildren(SoGetBoundingBoxAction* action) {
    doBillboard(action);
    ZvCullingGroup::getBoundingBoxChildren(action);
}

void ZvBillboard::getMatrix(SoGetMatrixAction* action) {
    if (!shouldTraverse(action)) return;
    traverseObjectBefore(action);
    int numIndices;
    const int* indices;
    // The indices are read only for PATH_IN. If the path goes into a child that is not a real one,
    // the turn is left out and the children are not visited.
    const bool toObject = action->getPathCode(numIndices, indices) == SoAction::PATH_IN &&
                          !isRealChildIndex(indices[numIndices - 1]);
    if (!toObject) {
        // The matrix action has no view: the last rotation is used.
        SbMatrix turn;
        turn.setRotate(rotation_);
        action->getMatrix().multLeft(turn);
        // Multiplied on the other side by the inverse turn, so the two matrices remain inverses of
        // each other.
        action->getInverse().multRight(turn.inverse());
        getMatrixChildren(action);
    }
    traverseObjectAfter(action);
}
