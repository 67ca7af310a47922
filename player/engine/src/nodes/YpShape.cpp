#include <playercore/YpShape.h>

#include "NodeFieldValues.h"
#include "NodeLog.h"
#include "PostCascade.h"

#include <playercore/YpAppearance.h>
#include <playercore/YpCollisionAction.h>
#include <playercore/YpExecutionContext.h>
#include <playercore/YpGeometryNode.h>
#include <playercore/YpNodeClass.h>
#include <playercore/YpPickAction.h>
#include <playercore/YpRenderAction.h>
#include <playercore/YpTextureNode.h>

namespace {
constexpr uint32_t kMsgBadGeometry = 0xC0000550;
// What a Shape's holders hear when it changed.
constexpr uint32_t kShapeChanged = 64;
}  // namespace

const YpNodeClass& YpShape::nodeClass() {
    static const YpNodeClass c("YpShape", ypNodeClassGuid(0x63), nullptr,
                               {
                                   {"appearance", kYpSFNode, kYpKindExposedField, nullptr},
                                   {"geometry", kYpSFNode, kYpKindExposedField, nullptr},
                               });
    return c;
}

YpNode* YpShape::create(YpNodeFields* block, YpNodeType* type, YpExecutionContext* scene) {
    return ypCreateNativeNode<YpShape>(block, type, scene);
}

YpNode* createYpShape(YpNodeFields* block, YpNodeType* type, YpExecutionContext* scene) {
    return YpShape::create(block, type, scene);
}

YpShape::YpShape(YpNodeFields* block, YpNodeType* type, YpExecutionContext* scene)
    : YpNode(block, type, scene), postCascade_(this, &YpShape::finishChildChange) {}

YpShape::~YpShape() = default;

const YpGuid& YpShape::getTypeGuid() const { return nodeClass().getGuid(); }

void YpShape::initialize(YpExecutionContext*) {
    geometryStale_ = true;
    if (nodeField(this, kGeometry) && !getGeometryNode())
        nodeError(kMsgBadGeometry, "Shape has an invalid geometry node");
    dirty_ |= kEverything;
}

YpGeometryNode* YpShape::getGeometryNode() {
    if (geometryStale_) {
        geometryNode_ = ypNodeAs<YpGeometryNode>(nodeField(this, kGeometry));
        geometryStale_ = false;
    }
    return geometryNode_;
}

YpNode* YpShape::liveChild(int k) const {
    if (held_[k] && held_[k]->getValue()) return held_[k]->getValue();
    return nodeField(this, k);
}

void YpShape::eventInPending(int fieldIndex) {
    // Only a live Shape moves liveness after the cascade, so only it keeps
    // the node being replaced.
    for (int k : {kAppearance, kGeometry}) {
        if (fieldIndex != classFieldIndex(k) || !isLive()) continue;
        if (!held_[k]) held_[k] = std::make_unique<AuditedSFNode>();
        if (!held_[k]->getValue()) held_[k]->set(nodeField(this, k));
    }
}

int YpShape::eventInChanged(int fieldIndex) {
    int k = -1;
    for (int f : {kAppearance, kGeometry})
        if (fieldIndex == classFieldIndex(f)) k = f;
    if (k < 0) return 0;
    const uint32_t mask = k == kAppearance ? kAppearanceChanged : kGeometryChanged;
    if (!isLive()) {
        childChanged(mask, this);
        if (getScene()) getScene()->requestRedraw(0);
        return 1;
    }
    pendingFields_ |= 1u << k;
    if (!schedulePostCascade(postCascade_, getScene()))
        finishChildChange();
    else if (getScene())
        getScene()->requestRedraw(0);
    return 1;
}

YpResult YpShape::finishChildChange() {
    uint32_t mask = 0;
    for (int k : {kAppearance, kGeometry}) {
        if (!(pendingFields_ & (1u << k))) continue;
        mask |= k == kAppearance ? kAppearanceChanged : kGeometryChanged;
        YpNode* old = held_[k] ? held_[k]->getValue() : nullptr;
        // Held while its liveness moves: it may go with the holder.
        if (old) {
            old->ref();
            held_[k]->set(nullptr);
        }
        if (isLive()) {
            if (old) old->setLive(0);
            if (YpNode* current = nodeField(this, k)) current->setLive(1);
        }
        if (old) old->unref();
    }
    pendingFields_ = 0;
    childChanged(mask, this);
    return kYpSuccess;
}

void YpShape::childChanged(uint32_t mask, YpNode*) {
    dirty_ |= mask;
    if (mask & kGeometryChanged) geometryStale_ = true;
    YpNode::childChanged(kShapeChanged, this);
}

void YpShape::computeBoundingBox(YpBox3f& box) {
    YpGeometryNode* geometry = getGeometryNode();
    if (geometry) box.extendBy(geometry->getBoundingBox());
}

const YpBox3f& YpShape::getBoundingBox() {
    YpGeometryNode* geometry = getGeometryNode();
    return geometry ? geometry->getBoundingBox() : YpNode::getBoundingBox();
}

void YpShape::computeBoundingBox2(YpBox3f& box) {
    YpGeometryNode* geometry = getGeometryNode();
    if (geometry) box.extendBy(geometry->getBoundingBox2());
}

const YpBox3f& YpShape::getBoundingBox2() {
    YpGeometryNode* geometry = getGeometryNode();
    return geometry ? geometry->getBoundingBox2() : YpNode::getBoundingBox();
}

bool YpShape::appearanceStateValid() const {
    if (!appearanceState_) return false;
    if (ownedState_) return appearanceState_ == ownedState_.get();
    auto* appearance = ypNodeAs<YpAppearance>(nodeField(this, kAppearance));
    return appearance && appearance->getCurrentState() == appearanceState_;
}

void YpShape::releaseAppearanceState() {
    if (ownedState_) {
        ownedState_.reset();
    } else if (appearanceStateValid()) {
        nodeField(this, kAppearance)->invalidateCache();
    }
    appearanceState_ = nullptr;
}

void YpShape::dropStaleCaches(YpRenderAction* action) {
    YpGeometryNode* geometry = getGeometryNode();
    const YpRenderContext context = action->getRenderContext();
    if (appearanceStateValid() && appearanceState_->getContext() != context) {
        releaseAppearanceState();
        dirty_ |= kAppearanceChanged;
    }
    YpGeometryRenderObject* record = geometry ? geometry->getRenderRecord() : nullptr;
    if (record && record->getContext() != context) {
        geometry->invalidateCache();
        dirty_ |= kGeometryChanged;
    }
}

void YpShape::updateCaches(YpRenderAction* action) {
    // Caches of another renderer are dropped whatever the dirty bits say.
    dropStaleCaches(action);
    YpGeometryNode* geometry = getGeometryNode();
    if (dirty_ == 0) return;
    if (dirty_ & kAppearanceChanged) {
        if (auto* appearance = ypNodeAs<YpAppearance>(nodeField(this, kAppearance))) {
            ownedState_.reset();
            appearanceState_ = appearance->getAppearanceState(action);
        } else {
            if (!ownedState_) ownedState_ = std::make_unique<YpAppearanceState>(action);
            appearanceState_ = ownedState_.get();
        }
        if (dirty_ & YpAppearance::kMaterialChanged) action->forgetAppearance(appearanceState_);
    }
    if ((dirty_ & kGeometryChanged) && geometry) geometry->build(action, dirty_);
    dirty_ = 0;
}

void YpShape::render(YpRenderAction* action) {
    YpGeometryNode* geometry = getGeometryNode();
    if (!geometry || geometry->isCulled(action)) return;
    updateCaches(action);
    geometry = getGeometryNode();
    if (!geometry) return;
    const bool drawsItself = geometry->getGeometryKind() == YpGeometryNode::kDrawsItself;
    if (!drawsItself && !geometry->getRenderRecord()) return;
    // Transparent shapes wait for the sorted pass while transparency is on.
    const uint32_t flags = action->getFrameFlags();
    if ((flags & (YpRenderAction::kTransparencyOn | YpRenderAction::kTransparentPass)) ==
            YpRenderAction::kTransparencyOn &&
        appearanceState_) {
        const int components = appearanceState_->getTextureComponents();
        const bool transparent =
            components == 2 || components == 4 || appearanceState_->getTransparency() > 0;
        YpTextureNode* texture = appearanceState_->getTextureNode();
        if (transparent && !(texture && texture->skipsTransparencySort())) {
            action->deferTransparentShape(this);
            return;
        }
    }
    action->applyAppearance(appearanceState_);
    if (drawsItself)
        geometry->drawDirect(action, appearanceState_);
    else
        action->drawRenderObject(this);
}

void YpShape::pick(YpPickAction* action) {
    YpGeometryNode* geometry = getGeometryNode();
    if (!geometry) return;
    const bool navigation = action->getMode() == YpPickAction::kPickNavigation;
    if (!action->pickBoundingBox(navigation ? geometry->getBoundingBox2()
                                            : geometry->getBoundingBox()))
        return;
    if (geometry->getPickMode() == 1) {
        geometry->pick(action);
        return;
    }
    YpRenderAction* renderAction = action->getRenderAction();
    if (!renderAction) return;
    updateCaches(renderAction);
    geometry = getGeometryNode();
    YpGeometryRenderObject* record = geometry ? geometry->getRenderRecord() : nullptr;
    if (!record) return;
    switch (record->kind) {
        case YpGeometryRenderObject::kFaces:
            if (action->pickGeometry(record->getObject())) action->setHit(0, 0, this);
            break;
        case YpGeometryRenderObject::kLines:
            if (navigation || !record->points) break;
            for (int i = 0; i + 1 < record->indexCount; ++i) {
                const int32_t a = record->indices[i], b = record->indices[i + 1];
                // Only segments between points that exist.
                if (a < 0 || b < 0 || a >= record->pointCount || b >= record->pointCount) continue;
                if (action->intersectSegment(record->points + 3 * a, record->points + 3 * b))
                    action->setHit(i, 0, this);
            }
            break;
        case YpGeometryRenderObject::kPoints:
            if (navigation || !record->points) break;
            for (int j = 0; j < record->pointCount; ++j)
                if (action->intersectPoint(record->points + 3 * j)) action->setHit(0, j, this);
            break;
        default: break;
    }
}

void YpShape::collide(YpCollisionAction* action) {
    YpGeometryNode* geometry = getGeometryNode();
    if (!geometry || !action->isCollecting()) return;
    const int mode = geometry->getCollisionMode();
    if (mode == kCollideNone || !action->testBoundingBox(geometry->getBoundingBox())) return;
    if (mode == kCollideExact) {
        geometry->collide(action);
        return;
    }
    YpRenderAction* renderAction = getScene() ? getScene()->getRenderAction() : nullptr;
    if (!renderAction) return;
    updateCaches(renderAction);
    geometry = getGeometryNode();
    YpGeometryRenderObject* record = geometry ? geometry->getRenderRecord() : nullptr;
    if (record && record->kind == YpGeometryRenderObject::kFaces)
        action->collideGeometry(record->getObject());
}

void YpShape::setLive(int flag) {
    if (flag) {
        if (liveCount_++ != 0) return;
    } else {
        if (liveCount_ < 1 || --liveCount_ != 0) return;
        dirty_ |= kRendererChanged;
    }
    for (int k : {kAppearance, kGeometry})
        if (YpNode* child = liveChild(k)) child->setLive(flag);
}

void YpShape::invalidateCache() {
    YpGeometryNode* geometry = getGeometryNode();
    dirty_ |= kEverything;
    if (geometry) geometry->invalidateCache();
    releaseAppearanceState();
}
