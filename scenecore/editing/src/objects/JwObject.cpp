#include <scenecore/JwObject.h>

SO_NODE_ABSTRACT_SOURCE(JwObject, ZvNode);

void JwObject::initClass() { SO_NODE_INIT_ABSTRACT_CLASS(JwObject, ZvNode, "Object"); }

JwObject::JwObject() { SO_NODE_CONSTRUCTOR(JwObject); }

JwObject::~JwObject() = default;

void JwObject::setNode(ZvNode* node) {
    node_ = node;
    if (node != nullptr && node->getObject() != this) node->setObject(this);
}

void JwObject::hide() {
    if (hidden_) return;
    hidden_ = TRUE;
    if (node_ != nullptr) node_->touch();
}

void JwObject::show() {
    if (!hidden_) return;
    hidden_ = FALSE;
    if (node_ != nullptr) node_->touch();
}

void JwObject::setPosition(Position position) {
    if (position == position_) return;
    position_ = position;
    if (node_ != nullptr) node_->updateChildList();
}

JwObject* JwObject::createCopy(ZvNode* node) const {
    auto* copy = static_cast<JwObject*>(getTypeId().createInstance());
    if (copy == nullptr) return nullptr;
    copy->copyObjectContents(this);
    // The copied node takes the object itself (ZvNode::copyContents).
    copy->node_ = node;
    return copy;
}

void JwObject::copyObjectContents(const JwObject* source) {
    if (source == nullptr) return;
    if (const SoFieldData* data = getFieldData()) data->overlay(this, source, TRUE);
    hidden_ = source->hidden_;
    position_ = source->position_;
}

void JwObject::getBoundingBox(SoGetBoundingBoxAction* action) {
    if (includingObjectInBBox) ZvNode::getBoundingBox(action);
}

std::vector<JwObject::CreationMethod>& JwObject::creationMethods() {
    static std::vector<CreationMethod> methods;
    return methods;
}

void JwObject::registerCreationMethod(SoType type, CanCreateCB* canCreate) {
    if (type.isBad() || canCreate == nullptr) return;
    creationMethods().push_back({type, canCreate});
}

JwObject* JwObject::createObjectForNode(ZvNode* node) {
    if (node == nullptr) return nullptr;
    const std::vector<CreationMethod>& methods = creationMethods();
    for (auto method = methods.rbegin(); method != methods.rend(); ++method) {
        if (!method->canCreate(node)) continue;
        auto* object = static_cast<JwObject*>(method->type.createInstance());
        if (object == nullptr) continue;
        object->setNode(node);
        return object;
    }
    return nullptr;
}

int JwObject::setIncludingObjectInBBox(int flag) {
    const int old = includingObjectInBBox;
    includingObjectInBBox = flag;
    return old;
}
