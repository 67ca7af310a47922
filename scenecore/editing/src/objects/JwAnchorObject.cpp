/*
 * Makes JwAnchorObject the singleton group object for ZvAnchor nodes: initClass registers
 * canCreate, which decides by node type, and returns early once the class is set up.
 */
#include <scenecore/JwAnchorObject.h>
#include <scenecore/ZvAnchor.h>

SO_NODE_SOURCE(JwAnchorObject, JwSingletonGroupObject);

void JwAnchorObject::initClass() {
    if (!classTypeId.isBad()) return;
    SO_NODE_INIT_CLASS(JwAnchorObject, JwSingletonGroupObject, "AnchorObject");
    registerCreationMethod(classTypeId, &JwAnchorObject::canCreate);
}

JwAnchorObject::JwAnchorObject() { SO_NODE_CONSTRUCTOR(JwAnchorObject); }

JwAnchorObject::~JwAnchorObject() = default;

int JwAnchorObject::canCreate(ZvNode* node) {
    return isNodeOfType(node, ZvAnchor::getClassTypeId());
}
