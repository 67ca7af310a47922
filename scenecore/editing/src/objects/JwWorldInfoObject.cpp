/*
 * Makes world info nodes available to the editor as objects without a visible form, accepting a
 * node by its type.
 */
#include <scenecore/JwWorldInfoObject.h>
#include <scenecore/ZvWorldInfo.h>

SO_NODE_SOURCE(JwWorldInfoObject, JwIntangibleObject);

void JwWorldInfoObject::initClass() {
    if (!classTypeId.isBad()) return;
    SO_NODE_INIT_CLASS(JwWorldInfoObject, JwIntangibleObject, "WorldInfoObject");
    registerCreationMethod(classTypeId, &JwWorldInfoObject::canCreate);
}

JwWorldInfoObject::JwWorldInfoObject() { SO_NODE_CONSTRUCTOR(JwWorldInfoObject); }

JwWorldInfoObject::~JwWorldInfoObject() = default;

int JwWorldInfoObject::canCreate(ZvNode* node) {
    return node != nullptr && node->isOfType(ZvWorldInfo::getClassTypeId());
}

ZvWorldInfo* JwWorldInfoObject::getWorldInfo() const {
    // The cast does not check the type, so it relies on the node having passed canCreate; null
    // stays null.
    return static_cast<ZvWorldInfo*>(getNode());
}
