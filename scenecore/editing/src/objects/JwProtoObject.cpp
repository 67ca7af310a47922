#include <scenecore/JwProtoObject.h>
#include <scenecore/SoNodeList.h>
#include <scenecore/ZvProtoUse.h>
#include <scenecore/ZvTransform.h>

SO_NODE_SOURCE(JwProtoObject, JwTransformableObject);

void JwProtoObject::initClass() {
    if (!classTypeId.isBad()) return;
    SO_NODE_INIT_CLASS(JwProtoObject, JwTransformableObject, "ProtoObject");
    registerCreationMethod(classTypeId, &JwProtoObject::canCreate);
}

JwProtoObject::JwProtoObject() { SO_NODE_CONSTRUCTOR(JwProtoObject); }

JwProtoObject::~JwProtoObject() = default;

int JwProtoObject::canCreate(ZvNode* node) {
    return isNodeOfType(node, ZvProtoUse::getClassTypeId());
}

void JwProtoObject::setNode(ZvNode* node) {
    setNodeWithTransform(node, ZvProtoUse::getClassTypeId());
    ZvProtoUse* use = node != nullptr ? getProtoUse() : nullptr;
    if (use == nullptr) return;
    SoNode* actual = use->getActualNode();
    auto* actualNode = dynamic_cast<ZvNode*>(actual);
    if (actualNode != nullptr && !actualNode->isTangible())
        getTransform()->setWhenToWrite(ZvTransform::WRITE_CHILDREN_ONLY);
}

ZvProtoUse* JwProtoObject::getProtoUse() const {
    ZvTransform* transform = getTransform();
    if (transform == nullptr || transform->getNumChildren() == 0) return nullptr;
    ZvNode* child = transform->getChild(0);
    return child != nullptr && child->isOfType(ZvProtoUse::getClassTypeId())
               ? static_cast<ZvProtoUse*>(child)
               : nullptr;
}

void JwProtoObject::addInternalNodes(SoNodeList& list) {
    JwTransformableObject::addInternalNodes(list);
    if (ZvProtoUse* use = getProtoUse()) list.append(use);
}
