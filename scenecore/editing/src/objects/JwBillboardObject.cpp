/*
 * Makes JwBillboardObject the singleton group object for ZvBillboard nodes: initClass registers
 * canCreate, which goes by node type, and does nothing on a repeated call.
 */
#include <scenecore/JwBillboardObject.h>
#include <scenecore/ZvBillboard.h>

SO_NODE_SOURCE(JwBillboardObject, JwSingletonGroupObject);

void JwBillboardObject::initClass() {
    if (!classTypeId.isBad()) return;
    SO_NODE_INIT_CLASS(JwBillboardObject, JwSingletonGroupObject, "BillboardObject");
    registerCreationMethod(classTypeId, &JwBillboardObject::canCreate);
}

JwBillboardObject::JwBillboardObject() { SO_NODE_CONSTRUCTOR(JwBillboardObject); }

JwBillboardObject::~JwBillboardObject() = default;

int JwBillboardObject::canCreate(ZvNode* node) {
    return isNodeOfType(node, ZvBillboard::getClassTypeId());
}
