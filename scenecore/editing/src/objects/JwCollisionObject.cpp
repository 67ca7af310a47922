#include <scenecore/JwCollisionObject.h>
#include <scenecore/ZvCollision.h>

SO_NODE_SOURCE(JwCollisionObject, JwSingletonGroupObject);

void JwCollisionObject::initClass() {
    if (!classTypeId.isBad()) return;
    SO_NODE_INIT_CLASS(JwCollisionObject, JwSingletonGroupObject, "CollisionObject");
    registerCreationMethod(classTypeId, &JwCollisionObject::canCreate);
}

JwCollisionObject::JwCollisionObject() { SO_NODE_CONSTRUCTOR(JwCollisionObject); }

JwCollisionObject::~JwCollisionObject() = default;

int JwCollisionObject::canCreate(ZvNode* node) {
    return isNodeOfType(node, ZvCollision::getClassTypeId());
}
