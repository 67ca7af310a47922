/*
 * A group that shows one of its child levels at a time, chosen by the viewer's distance or,
 * without ranges, by the scene's detail figure. Rendering, flagged traversal, picking and pointer
 * handling each run selectLevel(), which stores the choice in current_ and moves the live state to
 * the new child. When the level list is replaced, the old list is held until finishLevelChange(),
 * so that current_ keeps referring to the list it was chosen from.
 */
#include <playercore/YpLOD.h>

#include <playercore/YpCamera.h>
#include <playercore/YpExecutionContext.h>
#include <playercore/YpNodeClass.h>
#include <playercore/YpPickAction.h>
#include <playercore/YpPointerAction.h>
#include <playercore/YpRenderAction.h>

#include <algorithm>
#include <cmath>

const YpNodeClass& YpLOD::nodeClass() {
    static const YpNodeClass c("YpLOD", ypNodeClassGuid(0x72), &YpBoundedGroup::nodeClass(),
                               {
                                   {"level", kYpMFNode, kYpKindExposedField, nullptr},
                                   {"center", kYpSFVec3f, kYpKindField, "0 0 0"},
                                   {"range", kYpMFFloat, kYpKindField, nullptr},
                               });
    return c;
}

YpNode* YpLOD::create(YpNodeFields* block, YpNodeType* type, YpExecutionContext* scene) {
    return ypCreateNativeNode<YpLOD>(block, type, scene);
}

YpNode* createYpLOD(YpNodeFields* block, YpNodeType* type, YpExecutionContext* scene) {
    return YpLOD::create(block, type, scene);
}

YpLOD::YpLOD(YpNodeFields* block, YpNodeType* type, YpExecutionContext* scene)
    : YpBoundedGroup(block, type, scene) {}

YpLOD::~YpLOD() = default;

const YpGuid& YpLOD::getTypeGuid() const { return nodeClass().getGuid(); }

// While a change is pending the old list answers, so indexes and live children still match.
YpNode* const* YpLOD::getChildren(int& count) {
    const YpMFNode* list =
        held_ ? oldLevels_.get() : static_cast<YpMFNode*>(currentClassField(kLevel));
    count = list ? list->getCount() : 0;
    return count ? static_cast<YpNode* const*>(list->getData()) : nullptr;
}

void YpLOD::initialize(YpExecutionContext*) { currentClassField(kLevel); }

void YpLOD::eventInPending(int fieldIndex) {
    // Only the first change of a cascade saves the list; a later one would overwrite it with a
    // half-finished state.
    if (fieldIndex != classFieldIndex(kLevel) || held_) return;
    if (!oldLevels_) oldLevels_ = std::make_unique<YpMFNode>();
    oldLevels_->copyValue(*static_cast<YpMFNode*>(currentClassField(kLevel)), nullptr);
    held_ = true;
}

int YpLOD::eventInChanged(int fieldIndex) {
    if (fieldIndex == classFieldIndex(kLevel))
        refuseCycle(static_cast<YpMFNode*>(currentClassField(kLevel)),
                    held_ ? oldLevels_.get() : nullptr);
    scheduleAfterCascade(postCascade_);
    return 1;
}

YpResult YpLOD::finishLevelChange() {
    auto* levels = static_cast<YpMFNode*>(currentClassField(kLevel));
    // Other groups of this cascade changed first.
    refuseCycle(levels, held_ ? oldLevels_.get() : nullptr);
    const int m = levels->getCount();
    const int c = current_;
    if (c >= 0) {
        if (isLive()) {
            // A node at the same index in both lists stays live.
            if (YpNode* now = c < m ? levels->get1Value(c) : nullptr) now->setLive(1);
            if (YpNode* before = held_ ? oldLevels_->get1Value(c) : nullptr) before->setLive(0);
        }
        // The chosen index is past the end of the new list, so no level counts as chosen until the
        // next selectLevel().
        if (c >= m) current_ = -1;
    }
    if (oldLevels_) oldLevels_->setNumValues(0, nullptr);
    // Cleared before notifyChanged(), so whoever reads the children in response gets the new list.
    held_ = false;
    notifyChanged(64);
    requestRedraw();
    return kYpSuccess;
}

// The level whose range holds the viewer; a boundary is moved by 0.1% of
// the distance to the neighbouring range against the direction of the
// change, so that a level is left only when the viewer is clearly past it.
int YpLOD::selectByRange(float d2, int n) {
    auto* ranges = static_cast<YpMFFloat*>(currentClassField(kRange));
    const float* range = ranges->getValues();
    // n levels need only n - 1 boundaries; further ranges are ignored. With no levels this is -1,
    // the loop is skipped and the result is -1.
    const int a = std::min(ranges->getCount(), n - 1);
    int i = 0;
    while (i < a) {
        const float r = range[i];
        if (d2 < r * r) {
            // The last usable boundary switches exactly at its range when the viewer comes closer,
            // as no further one is used to measure a margin.
            if (i >= current_ || i + 1 >= a) {
                if (current_ < i && i > 0) {
                    // With ranges 10 and 20, level 0 is kept until distance 10 + 0.001 * 10 =
                    // 10.01.
                    const float f = range[i - 1] + 0.001f * (r - range[i - 1]);
                    if (d2 < f * f) --i;
                }
                break;
            }
            // On the way back from level 1, level 0 is taken only below 10 - 0.001 * 10 = 9.99.
            const float inner = r - 0.001f * (range[i + 1] - r);
            if (d2 < inner * inner) break;
        }
        ++i;
    }
    return std::min(i, n - 1);
}

// Without ranges: a smoothed position between 0 and 1 that follows the
// scene's detail figure, weighted by how far the viewer is.
int YpLOD::selectByDetail(YpCamera* camera, const KqrMatrix& worldToLocal, float d2, int n) {
    if (n <= 0) return -1;
    float e = 1;
    if (camera) {
        KqrVec3f nearPoint, farPoint, eye, far;
        camera->updateMatrices();
        camera->getPickRay(0.5f, 0.5f, nearPoint, farPoint);
        worldToLocal.multVecMatrix(camera->getPosition(), eye);
        worldToLocal.multVecMatrix(farPoint, far);
        const KqrVec3f p = far - eye;
        const float p2 = p.dot(p);
        // Distance to the centre as a part of the distance to the far point in the middle of the
        // view, at most 1.
        if (p2 > 0 && std::sqrt(d2 / p2) <= 1) e = std::sqrt(d2 / p2);
    }
    const float f = getScene() ? getScene()->getDetailFigure() : 0.0f;
    const float g = detailPosition_;
    // e weights the larger of f and g, so a distant viewer leans towards the higher levels. With f
    // 0.8 and g 0.3, e = 1 gives 0.8 and e = 0.25 gives 0.425.
    const float h = f >= g ? e * f + (1 - e) * g : e * g + (1 - e) * f;
    const float o = 1.0f / float(n);
    int k = detailChoice_;
    // Middle of the current level's share of 0..1.
    const float t = o * (float(k) + 0.5f);
    const float u = (h + 4 * g) / 5;
    detailPosition_ = u;
    // Moves at most one level per call, and only a quarter of a share past the border. With 4
    // levels and k = 1, t is 0.375: above 0.5625 level 2 is taken and the position jumps to its
    // middle, 0.625.
    if (u > t + 0.75f * o) {
        detailPosition_ = std::min(t + o, 1.0f);
        ++k;
    } else if (u < t - 0.75f * o) {
        detailPosition_ = std::max(t - o, 0.0f);
        --k;
    }
    // The number of levels may have shrunk since the last call.
    k = std::clamp(k, 0, n - 1);
    detailChoice_ = k;
    return k;
}

int YpLOD::selectLevel(YpCamera* camera, const KqrMatrix& localToWorld) {
    const int n = getNumChildren();
    // center and range are in local units, so the viewer is brought into local space.
    const KqrMatrix worldToLocal = localToWorld.inverse();
    KqrVec3f eye;
    if (camera) worldToLocal.multVecMatrix(camera->getPosition(), eye);
    const KqrVec3f center(static_cast<YpSFVec3f*>(currentClassField(kCenter))->value);
    const KqrVec3f toCenter = center - eye;
    const float d2 = toCenter.dot(toCenter);
    auto* ranges = static_cast<YpMFFloat*>(currentClassField(kRange));
    const int i =
        ranges->getCount() > 0 ? selectByRange(d2, n) : selectByDetail(camera, worldToLocal, d2, n);
    if (isLive() && i != current_) {
        if (YpNode* before = current_ >= 0 ? childAt(current_) : nullptr) before->setLive(0);
        if (YpNode* now = i >= 0 ? childAt(i) : nullptr) now->setLive(1);
    }
    // Stored even when the node isn't live, so that a later setLive() reaches the right child.
    current_ = i;
    return i;
}

void YpLOD::render(YpRenderAction* action) {
    int saved = 0;
    if (!beginCull(action, saved)) return;
    const int i = selectLevel(action->getCamera(), action->getMatrix());
    if (i >= 0) YpGroupingNode::renderChildren(action, i, i);
    action->setPlaneMask(saved);
}

void YpLOD::traverseFlagged(YpRenderAction* action, uint32_t mask) {
    if (!(getContentFlags() & mask)) return;
    const int i = selectLevel(action->getCamera(), action->getMatrix());
    if (YpNode* child = i >= 0 ? childAt(i) : nullptr) child->traverseFlagged(action, mask);
}

void YpLOD::pick(YpPickAction* action) {
    const YpBox3f& box =
        action->getMode() == YpPickAction::kPickNavigation ? getBoundingBox2() : getBoundingBox();
    if (!action->pickBoundingBox(box)) return;
    const int i = selectLevel(action->getCamera(), action->getMatrix());
    // The path entry names the level, as the pointer traversal's does.
    action->pushPath(this, std::max(i, 0));
    if (YpNode* child = i >= 0 ? childAt(i) : nullptr) child->pick(action);
    action->popPath();
}

void YpLOD::processPointer(YpPointerAction* action) {
    if (action->isConsumed()) return;
    const int i = selectLevel(action->getCamera(), action->getMatrix());
    if (i < 0) return;
    action->pushPath(this, i);
    pointerChildren(action, i, i);
    action->popPath();
}

void YpLOD::collide(YpCollisionAction* action) {
    // Collision uses level 0 whatever is shown, and leaves current_ alone.
    if (getNumChildren() >= 1) collideChildren(action, 0, 0);
}

void YpLOD::setLive(int flag) {
    if (flag) {
        // Counts its live users: only the first 1 and the last matching 0 reach the child. A 0
        // without a matching 1 is ignored, so the count never goes below zero.
        if (liveCount_++ != 0) return;
    } else {
        if (liveCount_ < 1 || --liveCount_ != 0) return;
    }
    if (YpNode* child = current_ >= 0 ? childAt(current_) : nullptr) child->setLive(flag);
}
