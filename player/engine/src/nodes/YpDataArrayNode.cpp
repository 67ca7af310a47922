/*
 * Keeps a back-end array in step with a node's list field. A change marks the array stale, and
 * getRenderArray creates or refills it on the next use. The node releases the array in its
 * destructor and in invalidateCache.
 */
#include <playercore/YpDataArrayNode.h>

#include <playercore/YpExecutionContext.h>
#include <playercore/YpMFields.h>
#include <playercore/YpRenderAction.h>

#include <renderutil/TeskDataArray.h>
#include <renderutil/TeskFactory.h>

YpDataArrayNode::YpDataArrayNode(YpNodeFields* block, YpNodeType* type, YpExecutionContext* scene,
                                 int arrayType, uint32_t changeMask)
    : YpNode(block, type, scene), arrayType_(arrayType), changeMask_(changeMask) {}

YpDataArrayNode::~YpDataArrayNode() {
    if (array_) array_->release();
}

// The index isn't looked at: any event counts as a change of the list and is announced with the
// mask given at construction.
int YpDataArrayNode::eventInChanged(int) {
    arrayValid_ = false;
    childChanged(changeMask_, this);
    if (getScene()) getScene()->requestRedraw(0);
    return 1;
}

void YpDataArrayNode::invalidateCache() {
    if (array_) array_->release();
    array_ = nullptr;
    arrayValid_ = false;
}

// Class field 0 has to be a list field, as the cast isn't checked.
int YpDataArrayNode::getNumValues() const {
    auto* list = static_cast<YpMField*>(currentClassField(0));
    return list ? list->getCount() : 0;
}

const float* YpDataArrayNode::getValues() const {
    auto* list = static_cast<YpMField*>(currentClassField(0));
    return list ? static_cast<const float*>(list->getData()) : nullptr;
}

TeskDataArray* YpDataArrayNode::getRenderArray(YpRenderAction* action) {
    if (arrayValid_) return array_;
    if (!array_) {
        if (!action && getScene()) action = getScene()->getRenderAction();
        TeskFactory* factory = action ? action->getFactory() : nullptr;
        TeskObject* made = factory ? factory->create(arrayType_) : nullptr;
        // The cast below depends on the type, so an object of another type is released and treated
        // as no array.
        if (made && made->getType() != arrayType_) {
            made->release();
            made = nullptr;
        }
        // Without an array the next use tries again.
        if (!made) return nullptr;
        array_ = static_cast<TeskDataArray*>(made);
    }
    fillArray(array_, getValues(), getNumValues());
    arrayValid_ = true;
    return array_;
}

void YpDataArrayNode::fillArray(TeskDataArray* array, const float* values, int count) {
    array->setData(values, count);
}
