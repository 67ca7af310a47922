/*
 * Turns a group of children about its own origin so that their +Z side faces the viewer.
 * Rendering, picking, pointer handling and transform accumulation take the camera through
 * rotationFor, while collision feeds the avatar's eye straight to computeRotation. Both ways end
 * in the same state: last_ keeps the latest turn and viewerUp_ the latest up vector, and later
 * calls fall back on them. The axis must be read before the first turn, which initialize does.
 * Because the turn changes with the viewer, the bounding box is made large enough for any turn.
 */
#include <playercore/YpBillboard.h>

#include "NodeFieldValues.h"

#include <playercore/YpCamera.h>
#include <playercore/YpCollisionAction.h>
#include <playercore/YpExecutionContext.h>
#include <playercore/YpNodeClass.h>
#include <playercore/YpPickAction.h>
#include <playercore/YpPointerAction.h>
#include <playercore/YpRenderAction.h>

#include <portmath/KqrMatrix.h>

#include <algorithm>
#include <cmath>

namespace {

constexpr float kPi = 3.14159265358979f;

KqrMatrix matrixOf(const KqrRotation& r) {
    KqrMatrix m;
    m.setRotate(r);
    return m;
}

}  // namespace

const YpNodeClass& YpBillboard::nodeClass() {
    // Built on the first call, and asking the parent for its class here makes sure that one exists
    // first.
    static const YpNodeClass c("YpBillboard", ypNodeClassGuid(0x48), &YpGroup::nodeClass(),
                               {{"axisOfRotation", kYpSFVec3f, kYpKindExposedField, "0 1 0"}});
    return c;
}

YpNode* YpBillboard::create(YpNodeFields* block, YpNodeType* type, YpExecutionContext* scene) {
    return ypCreateNativeNode<YpBillboard>(block, type, scene);
}

YpNode* createYpBillboard(YpNodeFields* block, YpNodeType* type, YpExecutionContext* scene) {
    return YpBillboard::create(block, type, scene);
}

YpBillboard::YpBillboard(YpNodeFields* block, YpNodeType* type, YpExecutionContext* scene)
    : YpGroup(block, type, scene) {}

const YpGuid& YpBillboard::getTypeGuid() const { return nodeClass().getGuid(); }

// The axis is normalized once here, since computeRotation reads its dot product with the eye
// direction as a cosine and compares that with 0.999.
void YpBillboard::readAxis() {
    axis_ = KqrVec3f(floatsField(this, kAxisOfRotation));
    axis_.normalize();
}

void YpBillboard::initialize(YpExecutionContext* scene) {
    readAxis();
    YpGroup::initialize(scene);
}

int YpBillboard::eventInChanged(int fieldIndex) {
    // Refreshed before the base class handles the event, so whatever follows from it already sees
    // the new axis.
    if (fieldIndex == classFieldIndex(kAxisOfRotation)) readAxis();
    return YpGroup::eventInChanged(fieldIndex);
}

// Works in local space: worldToLocal must be the inverse of the matrix in force before the turn is
// pushed. The reference returned is to last_, so the next call overwrites it.
const KqrRotation& YpBillboard::computeRotation(const KqrVec3f& eye, const KqrVec3f& up,
                                                const KqrMatrix& worldToLocal) {
    viewerUp_ = up;
    KqrVec3f v;
    worldToLocal.multVecMatrix(eye, v);
    const KqrVec3f z(0, 0, 1);
    if (axis_ == KqrVec3f(0, 0, 0)) {
        // Screen aligned: +Z towards the eye, then turned about it so that
        // the children's up follows the viewer's.
        if (v == KqrVec3f(0, 0, 0)) v = z;
        v.normalize();
        // The shortest turn from +Z to the eye leaves the roll about v open; the rest of this
        // branch measures and corrects it.
        const KqrRotation toEye(z, v);
        KqrVec3f y;
        toEye.multVec(KqrVec3f(0, 1, 0), y);
        y += v * y.dot(v);
        y.normalize();
        KqrVec3f u;
        worldToLocal.multDirMatrix(viewerUp_, u);
        // The double cross product drops the part of up that lies along v, leaving the direction
        // the children's up can reach by turning about v.
        u = v.cross(u).cross(v);
        u.normalize();
        const float c = y.dot(u);
        // Rounding can push the cosine of two unit vectors just past 1 or -1, where acos gives
        // NaN, so the ends are handled apart.
        float a = c >= 1 ? 0 : c > -1 ? std::acos(c) : kPi;
        // acos gives no sign; the cross product tells on which side of y the wanted up lies, seen
        // along v.
        if (!(y.cross(u).dot(v) > 0)) a = -a;
        last_ = toEye * KqrRotation(v, a);
        return last_;
    }
    v.normalize();
    const float along = axis_.dot(v);
    // Looking along the axis (or an axis near +Z): the last rotation stays.
    if (axis_.z > 0.999f || along > 0.999f || along < -0.999f) return last_;
    // d and e are both perpendicular to the axis, so the angle between them is the turn measured
    // in the plane the axis allows.
    KqrVec3f d = v.cross(axis_);
    d.normalize();
    KqrVec3f e = axis_.cross(z);
    e.normalize();
    const float a0 = std::acos(std::clamp(d.dot(e), -1.0f, 1.0f));
    // With axis (0 1 0) and the eye on +X, d is (0 0 1) and e is (1 0 0), so a0 is pi/2; v cross z
    // points down the axis, and the angle becomes pi/2, which takes +Z to +X. With the eye on +Z,
    // a0 is pi and the angle 0.
    const float angle = v.cross(z).dot(axis_) < 0 ? kPi - a0 : a0 - kPi;
    last_ = KqrRotation(axis_, angle);
    return last_;
}

KqrMatrix YpBillboard::rotationFor(const YpCamera* camera, const KqrMatrix& worldToLocal) {
    // Without a camera the children keep the latest turn instead of jumping back to none.
    if (!camera) return matrixOf(last_);
    KqrVec3f up;
    camera->getOrientation().multVec(KqrVec3f(0, 1, 0), up);
    return matrixOf(computeRotation(camera->getPosition(), up, worldToLocal));
}

void YpBillboard::render(YpRenderAction* action) {
    int saved = 0;
    if (!beginCull(action, saved)) return;
    action->pushMatrix(rotationFor(action->getCamera(), action->getInverseMatrix()));
    renderChildren(action, 0, getNumChildren() - 1);
    action->popMatrix();
    // Puts back the plane mask from before beginCull, so the siblings are culled with their
    // parent's state.
    action->setPlaneMask(saved);
}

void YpBillboard::traverseFlagged(YpRenderAction* action, uint32_t mask) {
    if (!(getContentFlags() & mask)) return;
    action->pushMatrixTransform(rotationFor(action->getCamera(), action->getInverseMatrix()));
    YpGroupingNode::traverseFlagged(action, mask);
    action->popMatrixFast();
}

void YpBillboard::pick(YpPickAction* action) {
    const YpBox3f& box =
        action->getMode() == YpPickAction::kPickNavigation ? getBoundingBox2() : getBoundingBox();
    // The box is tested before the turn is pushed, so it is taken in the billboard's unturned
    // space.
    if (!action->pickBoundingBox(box)) return;
    action->pushPath(this, 0);
    action->pushMatrix(rotationFor(action->getCamera(), action->getMatrix().inverse()));
    for (int i = 0; i < getNumChildren(); ++i)
        if (YpNode* child = childAt(i)) child->pick(action);
    action->popMatrixFast();
    action->popPath();
}

void YpBillboard::processPointer(YpPointerAction* action) {
    // While a child holds the grab the children keep the turn they had.
    if (grab_ != kNoGrab) {
        YpGroupingNode::processPointer(action);
        return;
    }
    if (action->isConsumed()) return;
    const KqrMatrix turn = rotationFor(action->getCamera(), action->getMatrix().inverse());
    action->pushPath(this, 0);
    action->pushMatrix(turn);
    pointerChildren(action, 0, getNumChildren() - 1);
    action->popMatrix();
    action->popPath();
}

void YpBillboard::collide(YpCollisionAction* action) {
    // The avatar's eye stands for the viewer.
    const KqrVec3f up = viewerUp_;
    action->pushMatrix(
        matrixOf(computeRotation(action->getSegmentStart(), up, action->getInverseMatrix())));
    collideChildren(action, 0, getNumChildren() - 1);
    action->popMatrix();
}

// On entry the matrix must map this node's space to the world, since its inverse brings the eye
// into local space. The turn goes on the left, so it applies to the children's points first.
// Returns 0 and leaves the matrix alone when there is no matrix or no scene.
int YpBillboard::accumulateTransform(KqrMatrix* matrix) {
    if (!matrix || !getScene()) return 0;
    *matrix = rotationFor(getScene()->getCamera(), matrix->inverse()) * *matrix;
    return 1;
}

const YpBox3f& YpBillboard::getBoundingBox() {
    if (!renderBoxValid_) {
        YpBox3f children;
        computeChildBoxes(children, false);
        renderBox_.makeEmpty();
        if (!children.isEmpty()) {
            // The sphere about the origin through the farthest corner holds
            // the children however they turn.
            float r2 = 0;
            // The bits of corner choose min or max per axis. Children filling -1 to 1 on each axis
            // give r2 = 3, so the box reaches about 1.73 each way; an empty child box leaves this
            // one empty.
            for (int corner = 0; corner < 8; ++corner) {
                const float x = corner & 1 ? children.max[0] : children.min[0];
                const float y = corner & 2 ? children.max[1] : children.min[1];
                const float zc = corner & 4 ? children.max[2] : children.min[2];
                r2 = std::max(r2, x * x + y * y + zc * zc);
            }
            const float r = std::sqrt(r2);
            for (int k = 0; k < 3; ++k) {
                renderBox_.min[k] = -r;
                renderBox_.max[k] = r;
            }
        }
        renderBoxValid_ = true;
    }
    return renderBox_;
}

void YpBillboard::computeBoundingBox(YpBox3f& box) { box.extendBy(getBoundingBox()); }
