/*
 * Provides the object class for interpolator nodes. initClass registers canCreate with JwObject,
 * whose createObjectForNode then makes such an object for ZvInterpolator nodes and types derived
 * from it; a null node is refused.
 */
#include <scenecore/JwInterpolatorObject.h>
#include <scenecore/ZvInterpolator.h>

SO_NODE_SOURCE(JwInterpolatorObject, JwIntangibleObject);

void JwInterpolatorObject::initClass() {
    if (!classTypeId.isBad()) return;
    SO_NODE_INIT_CLASS(JwInterpolatorObject, JwIntangibleObject, "InterpolatorObject");
    registerCreationMethod(classTypeId, &JwInterpolatorObject::canCreate);
}

JwInterpolatorObject::JwInterpolatorObject() { SO_NODE_CONSTRUCTOR(JwInterpolatorObject); }

JwInterpolatorObject::~JwInterpolatorObject() = default;

int JwInterpolatorObject::canCreate(ZvNode* node) {
    return node != nullptr && node->isOfType(ZvInterpolator::getClassTypeId());
}
