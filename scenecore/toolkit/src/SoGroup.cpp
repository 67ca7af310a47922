#include <scenecore/SoGroup.h>

#include <scenecore/SoAction.h>
#include <scenecore/SoChildList.h>

namespace {
void* createGroup() {
    return new SoGroup;
}
}  // namespace

SoType SoGroup::classTypeId = SoType::badType();

void SoGroup::initClass() {
    classTypeId = createNodeType(SoNode::getClassTypeId(), "Group", createGroup);
}

SoGroup::SoGroup() : children_(new SoChildList(this)) {}

SoGroup::SoGroup(int numChildren) : children_(new SoChildList(this, numChildren)) {}

SoGroup::~SoGroup() {
    delete children_;
}

void SoGroup::addChild(SoNode* child) {
    children_->append(child);
}

void SoGroup::insertChild(SoNode* child, int index) {
    if (index < children_->getLength())
        children_->insert(child, index < 0 ? 0 : index);
    else
        children_->append(child);
}

SoNode* SoGroup::getChild(int index) const {
    return (*children_)[index];
}

int SoGroup::getNumChildren() const {
    return children_->getLength();
}

int SoGroup::findChild(const SoNode* child) const {
    return children_->find(child);
}

void SoGroup::removeChild(int index) {
    if (index >= 0 && index < children_->getLength())
        children_->remove(index);
}

void SoGroup::removeAllChildren() {
    children_->truncate(0);
}

void SoGroup::replaceChild(int index, SoNode* newChild) {
    if (index >= 0 && index < children_->getLength())
        children_->set(index, newChild);
}

void SoGroup::doAction(SoAction* action) {
    int numIndices;
    const int* indices;
    if (action->getPathCode(numIndices, indices) == SoAction::PATH_IN)
        children_->traverse(action, 0, indices[numIndices - 1]);
    else
        children_->traverse(action);
}
