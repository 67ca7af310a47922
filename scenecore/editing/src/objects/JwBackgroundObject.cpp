/*
 * Makes JwBackgroundObject the intangible object for ZvBackground nodes: initClass registers
 * canCreate once, and canCreate turns down a null node before it looks at the type.
 */
#include <scenecore/JwBackgroundObject.h>
#include <scenecore/ZvBackground.h>

SO_NODE_SOURCE(JwBackgroundObject, JwIntangibleObject);

void JwBackgroundObject::initClass() {
    if (!classTypeId.isBad()) return;
    SO_NODE_INIT_CLASS(JwBackgroundObject, JwIntangibleObject, "BackgroundObject");
    registerCreationMethod(classTypeId, &JwBackgroundObject::canCreate);
}

JwBackgroundObject::JwBackgroundObject() { SO_NODE_CONSTRUCTOR(JwBackgroundObject); }

JwBackgroundObject::~JwBackgroundObject() = default;

int JwBackgroundObject::canCreate(ZvNode* node) {
    return node != nullptr && node->isOfType(ZvBackground::getClassTypeId());
}
