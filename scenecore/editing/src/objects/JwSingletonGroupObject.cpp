#include <scenecore/JwSingletonGroupObject.h>
#include <scenecore/SoNodeList.h>
#include <scenecore/SoPath.h>
#include <scenecore/ZvBaseGroup.h>
#include <scenecore/ZvTransform.h>

SO_NODE_ABSTRACT_SOURCE(JwSingletonGroupObject, JwGroupingObject);

void JwSingletonGroupObject::initClass() {
    if (!classTypeId.isBad()) return;
    SO_NODE_INIT_ABSTRACT_CLASS(JwSingletonGroupObject, JwGroupingObject, "SingletonGroupObject");
}

JwSingletonGroupObject::JwSingletonGroupObject() { SO_NODE_CONSTRUCTOR(JwSingletonGroupObject); }

JwSingletonGroupObject::~JwSingletonGroupObject() = default;

void JwSingletonGroupObject::setNode(ZvNode* node) {
    setNodeWithTransform(node, ZvBaseGroup::getClassTypeId());
}

void JwSingletonGroupObject::addInternalNodes(SoNodeList& list) {
    JwGroupingObject::addInternalNodes(list);
    if (ZvBaseGroup* group = getGroupNode()) list.append(group);
}

ZvBaseGroup* JwSingletonGroupObject::getGroupNode() const {
    ZvTransform* transform = getTransform();
    if (transform == nullptr || transform->getNumChildren() == 0) return nullptr;
    ZvNode* child = transform->getChild(0);
    if (child == nullptr || !child->isOfType(ZvBaseGroup::getClassTypeId())) return nullptr;
    return static_cast<ZvBaseGroup*>(child);
}

SoPath* JwSingletonGroupObject::getPathToGroupNode() const {
    if (getNode() == nullptr) return nullptr;
    auto* path = new SoPath(getNode());
    path->append(0);
    return path;
}
