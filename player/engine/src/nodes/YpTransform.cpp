/*
 * Gives a group's children a coordinate system of their own, built from the center, rotation,
 * scale, scaleOrientation and translation fields. The matrix is cached: eventInChanged marks it
 * stale and updateMatrix rebuilds it on the next use. The render, flagged, pick, pointer and
 * collision passes push matrix_ before walking the children and pop it afterwards. They read the
 * member directly, so each first goes through updateMatrix or isDegenerate to bring it up to date.
 */
#include <playercore/YpTransform.h>

#include "NodeLog.h"

#include <playercore/YpCollisionAction.h>
#include <playercore/YpNodeClass.h>
#include <playercore/YpPickAction.h>
#include <playercore/YpPointerAction.h>
#include <playercore/YpRenderAction.h>

#include <portmath/KqrRotation.h>

namespace {
constexpr uint32_t kMsgIllegalScale = 0x80000561;
}  // namespace

const YpNodeClass& YpTransform::nodeClass() {
    static const YpNodeClass c(
        "YpTransform", ypNodeClassGuid(0x58), &YpGroup::nodeClass(),
        {
            {"center", kYpSFVec3f, kYpKindExposedField, "0 0 0"},
            {"rotation", kYpSFRotation, kYpKindExposedField, "0 0 1 0"},
            {"scale", kYpSFVec3f, kYpKindExposedField, "1 1 1"},
            {"scaleOrientation", kYpSFRotation, kYpKindExposedField, "0 0 1 0"},
            {"translation", kYpSFVec3f, kYpKindExposedField, "0 0 0"},
        });
    return c;
}

YpNode* YpTransform::create(YpNodeFields* block, YpNodeType* type, YpExecutionContext* scene) {
    return ypCreateNativeNode<YpTransform>(block, type, scene);
}

YpNode* createYpTransform(YpNodeFields* block, YpNodeType* type, YpExecutionContext* scene) {
    return YpTransform::create(block, type, scene);
}

YpTransform::YpTransform(YpNodeFields* block, YpNodeType* type, YpExecutionContext* scene)
    : YpGroup(block, type, scene) {}

const YpGuid& YpTransform::getTypeGuid() const { return nodeClass().getGuid(); }

// Rebuilds matrix_ and degenerate_ together, so that matrixValid_ covers both. The early return
// also limits the scale warning to one per rebuild instead of one per pass.
void YpTransform::updateMatrix() {
    if (matrixValid_) return;
    auto floats = [this](int k) { return static_cast<YpSFFloats*>(currentClassField(k))->value; };
    const float* t = floats(kTranslation);
    const float* r = floats(kRotation);
    const float* s = floats(kScale);
    const float* so = floats(kScaleOrientation);
    const float* c = floats(kCenter);
    degenerate_ = false;
    // Written as !(s > 0) so that a NaN is caught too, since any comparison with NaN is false.
    // Only a scale of zero on all three axes makes the node degenerate: (0, 0, 0) is skipped by
    // render, pick and collide, while (1, 0, 1) or (-1, 1, 1) is warned about and still used.
    if (!(s[0] > 0) || !(s[1] > 0) || !(s[2] > 0)) {
        nodeWarning(kMsgIllegalScale,
                    "Transform with illegal scale factor (%f, %f, %f) encountered.", double(s[0]),
                    double(s[1]), double(s[2]));
        degenerate_ = s[0] == 0 && s[1] == 0 && s[2] == 0;
    }
    matrix_.setTransform(KqrVec3f(t), KqrRotation(r), KqrVec3f(s), KqrRotation(so), KqrVec3f(c));
    matrixValid_ = true;
}

const KqrMatrix& YpTransform::getMatrix() {
    updateMatrix();
    return matrix_;
}

bool YpTransform::isDegenerate() {
    updateMatrix();
    return degenerate_;
}

// Relies on kCenter to kTranslation being consecutive numbers. A change to one of these goes
// straight to YpNode's handler, passing over YpGroup's; any other field goes to YpGroup.
int YpTransform::eventInChanged(int fieldIndex) {
    for (int k = kCenter; k <= kTranslation; ++k) {
        if (fieldIndex != classFieldIndex(k)) continue;
        matrixValid_ = false;
        degenerate_ = false;
        // Stays set until traverseFlagged has walked the children, so a move made between two
        // passes is not lost when updateMatrix runs in the meantime.
        transformChanged_ = true;
        // The cached boxes are in the parent's space: they move with the
        // matrix.
        invalidateBoxes();
        return YpNode::eventInChanged(fieldIndex);
    }
    return YpGroup::eventInChanged(fieldIndex);
}

// Collects the children in an empty local box first, because box is in the parent's space and what
// it already holds must not be run through this matrix.
void YpTransform::computeChildBoxes(YpBox3f& box, bool second) {
    YpBox3f local;
    YpGroup::computeChildBoxes(local, second);
    local.transform(getMatrix());
    box.extendBy(local);
}

void YpTransform::render(YpRenderAction* action) {
    if (isDegenerate()) return;
    int saved = 0;
    // When beginCull refuses, no matrix has been pushed here, so leaving at once keeps the matrix
    // stack even. Otherwise saved is the plane mask to put back at the end.
    if (!beginCull(action, saved)) return;
    action->pushMatrix(matrix_);
    renderChildren(action, 0, getNumChildren() - 1);
    action->popMatrix();
    action->setPlaneMask(saved);
}

void YpTransform::traverseFlagged(YpRenderAction* action, uint32_t mask) {
    // Leaves before transformChanged_ is cleared, so the move is still reported by a later pass
    // whose mask does match. Unlike render, this pass does not stop at a degenerate scale.
    if (!(getContentFlags() & mask)) return;
    updateMatrix();
    const int saved = action->getPlaneMask();
    if (saved) {
        // Only narrows the mask: a box outside the view does not stop the pass.
        int narrowed = saved;
        if (cullTest(action, saved, &narrowed) == 0) action->setPlaneMask(narrowed);
    }
    action->pushMatrixTransform(matrix_);
    // The changed state is handed down: children see it set when this node or one above it has
    // moved. It is put back after the loop so that the nodes visited next are not told of a move
    // that was not theirs.
    const bool changedAbove = action->getTransformChanged();
    if (transformChanged_) action->setTransformChanged(true);
    for (int i = 0; i < getNumChildren(); ++i)
        if (YpNode* child = childAt(i)) child->traverseFlagged(action, mask);
    transformChanged_ = false;
    action->setTransformChanged(changedAbove);
    action->popMatrixFast();
    action->setPlaneMask(saved);
}

void YpTransform::pick(YpPickAction* action) {
    if (isDegenerate()) return;
    // Navigation picks test the second box, the one collide uses as well; the other pick modes
    // test the first.
    const YpBox3f& box =
        action->getMode() == YpPickAction::kPickNavigation ? getBoundingBox2() : getBoundingBox();
    if (!action->pickBoundingBox(box)) return;
    action->pushPath(this, 0);
    action->pushMatrix(matrix_);
    for (int i = 0; i < getNumChildren(); ++i)
        if (YpNode* child = childAt(i)) child->pick(action);
    action->popMatrixFast();
    action->popPath();
}

void YpTransform::processPointer(YpPointerAction* action) {
    // Stops once the event is consumed. There is no box or degenerate test, so the children get
    // the event wherever they lie.
    if (action->isConsumed()) return;
    updateMatrix();
    action->pushPath(this, 0);
    action->pushMatrix(matrix_);
    pointerChildren(action, 0, getNumChildren() - 1);
    action->popMatrix();
    action->popPath();
}

void YpTransform::collide(YpCollisionAction* action) {
    if (isDegenerate()) return;
    if (!action->testBoundingBox(getBoundingBox2())) return;
    action->pushMatrix(matrix_);
    collideChildren(action, 0, getNumChildren() - 1);
    action->popMatrix();
}

// Puts this node's matrix in front of the one passed in. With row vectors a point then goes
// through this transform first and through the earlier contents of *matrix second. Answers 1 when
// applied and 0 for a null pointer.
int YpTransform::accumulateTransform(KqrMatrix* matrix) {
    if (!matrix) return 0;
    *matrix = getMatrix() * *matrix;
    return 1;
}
