#include <scenecore/SoNode.h>

#include <scenecore/SoChildList.h>
#include <scenecore/SoFieldData.h>
#include <scenecore/SoGroup.h>
#include <scenecore/SoNodeList.h>
#include <scenecore/SoOutput.h>
#include <scenecore/SoSeparator.h>
#include <scenecore/SoUnknownNode.h>
#include <scenecore/SoWriteAction.h>

SoType SoNode::classTypeId = SoType::badType();
uint32_t SoNode::nextUniqueId = 10;
int SoNode::nextActionMethodIndex = 0;

void SoNode::initClass() {
    nextActionMethodIndex = 0;
    classTypeId = SoType::createType(SoFieldContainer::getClassTypeId(), "Node", nullptr, 0);
    nextActionMethodIndex = 1;
    nextUniqueId = 10;
    SoWriteAction::addMethod(classTypeId, writeS);
}

void SoNode::initClasses() {
    // One row per class; the order fixes the action-method indices.
    SoNode::initClass();
    SoGroup::initClass();
    SoSeparator::initClass();
    SoUnknownNode::initClass();
}

SoType SoNode::createNodeType(SoType parent, const char* name, SoType::CreateMethod* createMethod) {
    int16_t data = static_cast<int16_t>(nextActionMethodIndex++);
    return SoType::createType(parent, name, createMethod, data);
}

SoNode::SoNode() : uniqueId_(nextUniqueId++) {}

SoNode::~SoNode() = default;

SoNode* SoNode::getByName(const SbName& name) {
    return static_cast<SoNode*>(getNamedBase(name, classTypeId));
}

int SoNode::getByName(const SbName& name, SoNodeList& list) {
    return getNamedBases(name, list, classTypeId);
}

void SoNode::startNotify() {
    uniqueId_ = nextUniqueId++;
    SoBase::startNotify();
}

void SoNode::notify(SoNotList* list) {
    if (list->getTimeStamp() <= uniqueId_) return;  // already reached by this notification
    uniqueId_ = nextUniqueId++;
    SoFieldContainer::notify(list);
}

SoFieldContainer* SoNode::copyThroughConnection() const {
    SoFieldContainer* copy = findCopy(this, TRUE);
    return copy != nullptr ? copy : const_cast<SoNode*>(this);
}

SoNode* SoNode::copy(SbBool copyConnections) const {
    // Held while copying, so a graph nobody references survives it.
    ref();
    initCopyDict();
    SoNode* root = addToCopyDict();
    root->ref();
    findCopy(this, copyConnections);
    copyDone();
    root->unrefNoDelete();
    unrefNoDelete();
    return root;
}

SoNode* SoNode::addToCopyDict() const {
    if (SoFieldContainer* existing = checkCopy(this)) return static_cast<SoNode*>(existing);
    auto* copy = static_cast<SoNode*>(getTypeId().createInstance());
    if (copy == nullptr) return nullptr;
    copy->ref();
    addCopy(this, copy);
    copy->unrefNoDelete();
    if (SoChildList* children = getChildren()) {
        for (int i = 0; i < children->getLength(); ++i) (*children)[i]->addToCopyDict();
    }
    return copy;
}

void SoNode::writeInstance(SoOutput* out) {
    SoWriteAction action(out);
    action.continueToApply(this);
}

void SoNode::write(SoWriteAction* action) {
    // A plain record: the node and its fields.
    SoFieldContainer::writeInstance(action->getOutput());
}

void SoNode::writeS(SoAction* action, SoNode* node) {
    node->write(static_cast<SoWriteAction*>(action));
}
