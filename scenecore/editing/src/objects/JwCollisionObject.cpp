/*
 * An editing object for a ZvCollision node, which adds handling of the proxy field to the
 * singleton group object. Delete and paste of a sub-selected field are taken over here when they
 * concern the proxy and go to the base class otherwise.
 */
#include <scenecore/JwCollisionObject.h>
#include <scenecore/ZvBaseGroup.h>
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

ZvCollision* JwCollisionObject::getCollision() const {
    ZvBaseGroup* group = getGroupNode();
    return group != nullptr && group->isOfType(ZvCollision::getClassTypeId())
               ? static_cast<ZvCollision*>(group)
               : nullptr;
}

int JwCollisionObject::deleteSubselectionField(JwApplyMode mode, ZvSFNode* field, int saveUndo) {
    ZvCollision* collision = getCollision();
    // The address comparison picks out this node's own proxy field; a field of another node falls
    // through to the base class.
    if (collision == nullptr || field != &collision->proxy)
        return JwSingletonGroupObject::deleteSubselectionField(mode, field, saveUndo);
    // In a mode other than JW_APPLY nothing changes and TRUE only says that the delete is
    // possible.
    if (mode == JW_APPLY) deleteSubselectionFieldValue(field, saveUndo);
    return TRUE;
}

int JwCollisionObject::pasteSubselectionField(JwApplyMode mode, ZvSFNode* field, int saveUndo) {
    ZvCollision* collision = getCollision();
    SoNode* node = field != nullptr ? field->getRealValue() : nullptr;
    // The passed field only supplies the node to paste. The target is the proxy, provided it
    // accepts the node's type; an empty or null field goes to the base class.
    if (collision == nullptr || node == nullptr || !collision->proxy.isValidType(node->getTypeId()))
        return JwSingletonGroupObject::pasteSubselectionField(mode, field, saveUndo);
    if (mode == JW_APPLY)
        setSubselectionFieldValue(&collision->proxy, static_cast<ZvNode*>(node), saveUndo);
    return TRUE;
}
