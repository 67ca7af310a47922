#include <scenecore/JwSwitchObject.h>
#include <scenecore/ZvBaseGroup.h>
#include <scenecore/ZvSwitch.h>

SO_NODE_SOURCE(JwSwitchObject, JwSingletonGroupObject);

void JwSwitchObject::initClass() {
    if (!classTypeId.isBad()) return;
    SO_NODE_INIT_CLASS(JwSwitchObject, JwSingletonGroupObject, "SwitchObject");
    registerCreationMethod(classTypeId, &JwSwitchObject::canCreate);
}

JwSwitchObject::JwSwitchObject() { SO_NODE_CONSTRUCTOR(JwSwitchObject); }

JwSwitchObject::~JwSwitchObject() = default;

int JwSwitchObject::canCreate(ZvNode* node) {
    return isNodeOfType(node, ZvSwitch::getClassTypeId());
}

ZvSwitch* JwSwitchObject::getSwitch() const {
    ZvBaseGroup* group = getGroupNode();
    return group != nullptr && group->isOfType(ZvSwitch::getClassTypeId())
               ? static_cast<ZvSwitch*>(group)
               : nullptr;
}
