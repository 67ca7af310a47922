/*
 * Edits and queries the child list of a group through one node field that a derived class
 * registers. Edits other than addChildQuietly hold the group, announce the change to the ZvDB
 * callbacks and only then alter the field, so a callback still sees the old list. Until a field is
 * registered, edits do nothing and queries find no children.
 */
#include <scenecore/ZvBaseGroup.h>

#include <scenecore/ZvDB.h>
#include <scenecore/ZvMFNode.h>

SO_NODE_ABSTRACT_SOURCE(ZvBaseGroup, ZvChildNode);

namespace {

// Keeps the group and the child alive while an edit is made and
// announced; neither is deleted when the edit drops the last reference.
class EditGuard {
public:
    // The child may be null, as when a whole list is cleared; the group may not.
    EditGuard(SoNode* group, SoNode* child) : group_(group), child_(child) {
        group_->ref();
        if (child_ != nullptr) child_->ref();
    }
    // unrefNoDelete also lets a child that arrived without references survive an edit that did not
    // keep it.
    ~EditGuard() {
        if (child_ != nullptr) child_->unrefNoDelete();
        group_->unrefNoDelete();
    }
    EditGuard(const EditGuard&) = delete;
    EditGuard& operator=(const EditGuard&) = delete;

private:
    SoNode* group_;
    SoNode* child_;
};

}  // namespace

void ZvBaseGroup::initClass() {
    SO_NODE_INIT_ABSTRACT_CLASS(ZvBaseGroup, ZvChildNode, "BaseGroup");
}

ZvBaseGroup::ZvBaseGroup() { SO_NODE_CONSTRUCTOR(ZvBaseGroup); }

ZvBaseGroup::~ZvBaseGroup() = default;

// Null takes the field away again, after which the group acts as if it had no children.
void ZvBaseGroup::registerChildrenField(ZvMFNode* field) {
    childrenField_ = field;
    if (field == nullptr) return;
    field->setValidType(ZvChildNode::getClassTypeId());
    registerMFNode(field);
}

// Silent while the group's own notification is off. For a replacement, secondNode is the new
// child; the old one can still be read at index.
void ZvBaseGroup::announce(int type, ZvNode* child, int index) {
    if (!isNotifyEnabled()) return;
    ZvDBChangeData data;
    data.type = type;
    data.node = this;
    data.secondNode = child;
    data.index = index;
    ZvDB::invokeChangeCallbacks(&data);
}

void ZvBaseGroup::addChild(ZvNode* child) {
    if (childrenField_ == nullptr) return;
    EditGuard guard(this, child);
    const int count = childrenField_->getNum();
    // The count before the edit is the index at which the child will stand.
    announce(ZvDBChangeData::CHILD_ADDED, child, count);
    childrenField_->set1Value(count, child);
}

void ZvBaseGroup::insertChild(ZvNode* child, int index) {
    if (childrenField_ == nullptr || index < 0) return;
    // An index past the end appends: with three children, 7 becomes 3. A negative one has already
    // been refused.
    if (index > childrenField_->getNum()) index = childrenField_->getNum();
    EditGuard guard(this, child);
    announce(ZvDBChangeData::CHILD_ADDED, child, index);
    // One notification for the whole insertion.
    const SbBool notifying = childrenField_->enableNotify(FALSE);
    childrenField_->insertSpace(index, 1);
    childrenField_->enableNotify(notifying);
    childrenField_->set1Value(index, child);
}

ZvNode* ZvBaseGroup::getChild(int index) const {
    if (childrenField_ == nullptr) return nullptr;
    // Brings a connected field up to date before its length is tested.
    childrenField_->evaluate();
    if (index < 0 || index >= childrenField_->getNum()) return nullptr;
    SoNode* node = (*childrenField_)[index];
    // An entry that is no ZvNode is reported as null, just like an empty one.
    if (node == nullptr || !node->isOfType(ZvNode::getClassTypeId())) return nullptr;
    return static_cast<ZvNode*>(node);
}

int ZvBaseGroup::findChild(const ZvNode* child) const {
    if (childrenField_ == nullptr) return -1;
    return childrenField_->find(const_cast<ZvNode*>(child));
}

int ZvBaseGroup::getNumChildren() const {
    return childrenField_ != nullptr ? childrenField_->getNum() : 0;
}

void ZvBaseGroup::removeChild(int index) {
    if (childrenField_ == nullptr || index < 0 || index >= childrenField_->getNum()) return;
    ZvNode* child = getChild(index);
    // The guard gets no child, because its unrefNoDelete would keep a child that nobody holds any
    // more.
    EditGuard guard(this, nullptr);
    // Held through the announcement; afterwards it goes when the group held
    // it last, as a replaced or cleared child does.
    if (child != nullptr) child->ref();
    announce(ZvDBChangeData::CHILD_REMOVED, child, index);
    childrenField_->deleteValues(index, 1);
    if (child != nullptr) child->unref();
}

void ZvBaseGroup::removeAllChildren() {
    if (childrenField_ == nullptr) return;
    EditGuard guard(this, nullptr);
    announce(ZvDBChangeData::ALL_CHILDREN_REMOVED, nullptr, -1);
    childrenField_->setNum(0);
}

void ZvBaseGroup::replaceChild(ZvNode* oldChild, ZvNode* newChild) {
    // An oldChild that is not in the list gives -1, which the index version refuses, so nothing
    // changes.
    replaceChild(findChild(oldChild), newChild);
}

void ZvBaseGroup::replaceChild(int index, ZvNode* newChild) {
    if (childrenField_ == nullptr || index < 0 || index >= childrenField_->getNum()) return;
    EditGuard guard(this, newChild);
    announce(ZvDBChangeData::CHILD_REPLACED, newChild, index);
    childrenField_->set1Value(index, newChild);
}

// Appends without a change callback or field notification, so code that relies on either does not
// hear of it.
void ZvBaseGroup::addChildQuietly(ZvNode* child) {
    if (childrenField_ == nullptr) return;
    const SbBool notifying = childrenField_->enableNotify(FALSE);
    childrenField_->set1Value(childrenField_->getNum(), child);
    // Left off if it was off before the call.
    if (notifying) childrenField_->enableNotify(TRUE);
    // The field stays quiet: the child list follows now.
    updateChildList();
}

SbBool ZvBaseGroup::isValid(SoNodeList& badNodes, SbStringList& messages) {
    const SbBool fieldOk = childrenField_ == nullptr || childrenField_->isValid(badNodes, messages);
    const SbBool nodeOk = ZvChildNode::isValid(badNodes, messages);
    // Both checks have run by now, so a bad child does not hide complaints about the group itself.
    return fieldOk && nodeOk;
}
