/*
 * Gives geometry nodes a cached bounding box, a count of live uses, a draw record and a way to
 * pass changes up to their holders. A change enters through notifyChange or childChanged, which
 * drop the cached box where needed and hand the mask to the holders. The node owns its record,
 * which in turn owns one renderer object and draws it according to its kind.
 */
#include <playercore/YpGeometryNode.h>

#include <playercore/YpExecutionContext.h>
#include <playercore/YpNodeClass.h>

#include <renderutil/TeskFaceSet.h>
#include <renderutil/TeskLineSet.h>
#include <renderutil/TeskPointSet.h>

// ---- YpGeometryRenderObject

YpGeometryRenderObject::~YpGeometryRenderObject() { releaseObject(); }

// Takes over the caller's reference without adding one; the object held before is released first.
void YpGeometryRenderObject::adopt(TeskObject* object) {
    releaseObject();
    object_ = object;
}

void YpGeometryRenderObject::releaseObject() {
    if (object_) object_->release();
    object_ = nullptr;
}

// The type tag is checked before the cast, so an empty record or one holding another kind of
// object gives null.
TeskFaceSet* YpGeometryRenderObject::getFaceSet() const {
    return object_ && object_->getType() == TESK_FACE_SET ? static_cast<TeskFaceSet*>(object_)
                                                          : nullptr;
}

TeskLineSet* YpGeometryRenderObject::getLineSet() const {
    return object_ && object_->getType() == TESK_LINE_SET ? static_cast<TeskLineSet*>(object_)
                                                          : nullptr;
}

TeskPointSet* YpGeometryRenderObject::getPointSet() const {
    return object_ && object_->getType() == TESK_POINT_SET ? static_cast<TeskPointSet*>(object_)
                                                           : nullptr;
}

// Returns 0 without drawing when there is no view or when the held object doesn't match kind.
int YpGeometryRenderObject::draw(YpRenderAction* action) {
    TeskView* view = action ? action->getView() : nullptr;
    if (!view) return 0;
    switch (kind) {
        case kFaces:
            if (TeskFaceSet* faces = getFaceSet()) return faces->draw(view);
            return 0;
        case kLines:
            if (TeskLineSet* lines = getLineSet()) return lines->draw(view);
            return 0;
        case kPoints:
            if (TeskPointSet* set = getPointSet()) return set->draw(view);
            return 0;
        default: return 0;
    }
}

// ---- YpGeometryNode

const YpNodeClass& YpGeometryNode::nodeClass() {
    static const YpNodeClass c("YpGeometryNode", ypNodeClassGuid(0x3E), nullptr, {});
    return c;
}

YpGeometryNode::YpGeometryNode(YpNodeFields* block, YpNodeType* type, YpExecutionContext* scene)
    : YpNode(block, type, scene) {}

YpGeometryNode::~YpGeometryNode() { freeRecord(); }

const YpGuid& YpGeometryNode::getTypeGuid() const { return nodeClass().getGuid(); }

// The box is computed on first use into a fresh local and then served from box_ until
// invalidateBoundingBox is called.
const YpBox3f& YpGeometryNode::getBoundingBox() {
    if (!boxValid_) {
        YpBox3f box;
        computeBoundingBox(box);
        box_ = box;
        boxValid_ = true;
    }
    return box_;
}

// Counts uses. Going 0, 1, 2, 1, 0 tells the holders once, at the final 0; a surplus call with 0
// is ignored, so the count can't go negative.
void YpGeometryNode::setLive(int flag) {
    if (flag) {
        ++liveCount_;
        return;
    }
    if (liveCount_ < 1) return;
    if (--liveCount_ == 0) notifyHolders(kNoLongerLive);
}

void YpGeometryNode::invalidateCache() {
    freeRecord();
    notifyHolders(kAllChanged);
}

// The mask is also gathered in pending_, so several changes add up there.
void YpGeometryNode::childChanged(uint32_t mask, YpNode*) {
    invalidateBoundingBox();
    pending_ |= mask;
    notifyHolders(mask);
}

int YpGeometryNode::isCulled(YpRenderAction* action) {
    return action->cullBox(getBoundingBox(), action->getPlaneMask(), nullptr);
}

// The node keeps ownership: the returned pointer dies with the next makeRecord, invalidateCache or
// the node itself. Without an action the context is 0.
YpGeometryRenderObject* YpGeometryNode::makeRecord(YpRenderAction* action) {
    freeRecord();
    record_ = new YpGeometryRenderObject(action ? action->getRenderContext() : 0);
    return record_;
}

void YpGeometryNode::freeRecord() {
    delete record_;
    record_ = nullptr;
}

void YpGeometryNode::notifyHolders(uint32_t mask) {
    for (int i = 0; i < getNumHolders(); ++i) getHolder(i)->childChanged(mask, this);
}

void YpGeometryNode::notifyChange(uint32_t mask) {
    // Other changes leave the shape's extent alone, so the cached box survives them.
    if (mask & (kCoordChanged | kCoordIndexChanged)) invalidateBoundingBox();
    notifyHolders(mask);
}

// Clearing the default mark records that the target field now holds a set value.
void YpGeometryNode::takeEventValue(int eventField, int targetField) {
    classField(targetField)->copyValue(*currentClassField(eventField), this);
    getFieldBlock()->setDefault(classFieldIndex(targetField), false);
}

// The listed fields must be single-node fields, because the cast is unchecked. Empty ones are
// skipped.
void YpGeometryNode::invalidateChildren(std::initializer_list<int> nodeFields) {
    for (int k : nodeFields) {
        auto* field = static_cast<YpSFNode*>(currentClassField(k));
        if (YpNode* child = field ? field->getValue() : nullptr) child->invalidateCache();
    }
}

void YpGeometryNode::requestRedraw() {
    if (getScene()) getScene()->requestRedraw(0);
}
