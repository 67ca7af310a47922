/*
 * An editing object for a plain ZvGroup; apart from the creation test registered at class set-up,
 * its behaviour comes from the singleton group object.
 */
#include <scenecore/JwGroupObject.h>
#include <scenecore/ZvGroup.h>

SO_NODE_SOURCE(JwGroupObject, JwSingletonGroupObject);

void JwGroupObject::initClass() {
    if (!classTypeId.isBad()) return;
    SO_NODE_INIT_CLASS(JwGroupObject, JwSingletonGroupObject, "GroupObject");
    registerCreationMethod(classTypeId, &JwGroupObject::canCreate);
}

JwGroupObject::JwGroupObject() { SO_NODE_CONSTRUCTOR(JwGroupObject); }

JwGroupObject::~JwGroupObject() = default;

int JwGroupObject::canCreate(ZvNode* node) { return isNodeOfType(node, ZvGroup::getClassTypeId()); }
