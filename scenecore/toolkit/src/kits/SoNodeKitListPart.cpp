/*
 * Keeps a list of items for a kit inside a group node, the container, and checks the type of items
 * added, inserted or swapped in through the part. The container is held twice, in the
 * containerNode field and as the first entry of the child list, and both must name the same node:
 * the item methods go through the field, traversal through the list. It is made on first need, so
 * a part without one counts as empty. The permitted types are likewise held twice, as types for
 * checking and as names for files.
 */
#include <scenecore/SoNodeKitListPart.h>

#include <scenecore/SoAction.h>
#include <scenecore/SoCallbackAction.h>
#include <scenecore/SoChildList.h>
#include <scenecore/SoError.h>
#include <scenecore/SoGLRenderAction.h>
#include <scenecore/SoGetBoundingBoxAction.h>
#include <scenecore/SoGetMatrixAction.h>
#include <scenecore/SoGroup.h>
#include <scenecore/SoHandleEventAction.h>
#include <scenecore/SoPickAction.h>
#include <scenecore/SoSearchAction.h>
#include <scenecore/SoSwitch.h>

#include "SoGroupCentres.h"
#include "SoKitTraversal.h"

SO_NODE_SOURCE(SoNodeKitListPart, SoNode)

void SoNodeKitListPart::initClass() {
    SO_NODE_INIT_CLASS(SoNodeKitListPart, SoNode, "NodeKitListPart");
}

// A new part has no container yet and permits any node, since SoNode is the one entry in the type
// list.
SoNodeKitListPart::SoNodeKitListPart() : children(new SoChildList(this)) {
    SO_NODE_CONSTRUCTOR(SoNodeKitListPart);
    SO_NODE_ADD_FIELD(containerTypeName, ("Group"));
    SO_NODE_ADD_FIELD(childTypeNames, (""));
    SO_NODE_ADD_FIELD(containerNode, (nullptr));
    // The container tells of its changes as this node's child.
    containerNode.enableNotify(FALSE);
    childTypes.append(SoNode::getClassTypeId());
    SO_NODE_IS_BUILT_IN();
}

SoNodeKitListPart::~SoNodeKitListPart() { delete children; }

// Looked up from the name on each call, so a name read from a file takes effect without a second
// copy to update.
SoType SoNodeKitListPart::getContainerType() const {
    return SoType::fromName(containerTypeName.getValue());
}

namespace {
// Whether a container of the type can be made and holds children.
bool isContainerType(SoType type) {
    return type.isDerivedFrom(SoGroup::getClassTypeId()) && type.canCreateInstance();
}
}  // namespace

// Keeps the container at index 0 of the child list. Nothing is touched when it is already there,
// which matters after reading or copying, when it may have been placed before.
void SoNodeKitListPart::placeContainer(SoNode* container) {
    if (children->getLength() == 0)
        children->append(container);
    else if ((*children)[0] != container)
        children->set(0, container);
}

// Returns the container, making one of the named type on first need. The result is null when the
// field holds something other than a group, or when the type is abstract or not a group, so
// callers must test it.
SoGroup* SoNodeKitListPart::getContainerNode() {
    if (SoNode* existing = containerNode.getValue()) {
        return existing->isOfType(SoGroup::getClassTypeId()) ? static_cast<SoGroup*>(existing)
                                                             : nullptr;
    }
    SoType type = getContainerType();
    if (!isContainerType(type)) return nullptr;
    auto* container = static_cast<SoGroup*>(type.createInstance());
    // Held for the time in which the list and the field take the node over; the unref below then
    // leaves it to them.
    container->ref();
    placeContainer(container);
    containerNode.setValue(container);
    container->unref();
    return container;
}

// Changes the container's type and carries the items over in order. Does nothing once the types
// are locked, when the type is already the named one, or when no group can be made of it.
void SoNodeKitListPart::setContainerType(SoType newContainerType) {
    if (areTypesLocked || newContainerType == getContainerType() ||
        !isContainerType(newContainerType))
        return;
    SoNode* old = containerNode.getValue();
    // A container that already fits stays: going from Separator to Group keeps the separator,
    // since it is a group, and only the name changes.
    if (old == nullptr || !old->isOfType(newContainerType)) {
        auto* container = static_cast<SoGroup*>(newContainerType.createInstance());
        container->ref();
        // The old container keeps its items too; it goes when nothing holds it.
        if (old != nullptr && old->isOfType(SoGroup::getClassTypeId())) {
            auto* oldGroup = static_cast<SoGroup*>(old);
            for (int i = 0; i < oldGroup->getNumChildren(); ++i)
                container->addChild(oldGroup->getChild(i));
        }
        // The new container takes the old one's slot in the child list. This comes before the
        // field is set, while the field still holds the old node.
        int index = old != nullptr ? children->find(old) : -1;
        if (index >= 0)
            children->set(index, container);
        else if (children->getLength() > 0)
            children->insert(container, 0);
        else
            children->append(container);
        containerNode.setValue(container);
        container->unref();
    }
    containerTypeName.setValue(newContainerType.getName());
}

// Adds a type to those permitted. Locked types, bad types and duplicates are ignored.
void SoNodeKitListPart::addChildType(SoType typeToAdd) {
    if (areTypesLocked || typeToAdd.isBad()) return;
    // The default entry stands for any node: the first type named replaces it.
    if (childTypeNames.isDefault()) {
        // Types and names are cleared together so that their indices keep matching.
        childTypes.truncate(0);
        childTypeNames.setNum(0);
    }
    if (childTypes.find(typeToAdd) != -1) return;
    childTypes.append(typeToAdd);
    // The type was just appended, so its index is the length less one: the third type gets name
    // index 2.
    childTypeNames.set1Value(childTypes.getLength() - 1, typeToAdd.getName());
}

// A type passes when it derives from at least one entry, so permitting a base class permits its
// subclasses too.
SbBool SoNodeKitListPart::isTypePermitted(SoType typeToCheck) const {
    for (int i = 0; i < childTypes.getLength(); ++i)
        if (typeToCheck.isDerivedFrom(childTypes.get(i))) return TRUE;
    return FALSE;
}

SbBool SoNodeKitListPart::isChildPermitted(const SoNode* child) const {
    return child != nullptr && isTypePermitted(child->getTypeId());
}

void SoNodeKitListPart::containerSet(const char* fieldDataString) {
    if (SoGroup* container = getContainerNode()) container->set(fieldDataString);
}

// ---- items ------------------------------------------------------------------

namespace {
SoGroup* asGroup(SoNode* node) {
    return node != nullptr && node->isOfType(SoGroup::getClassTypeId())
               ? static_cast<SoGroup*>(node)
               : nullptr;
}
}  // namespace

// Appends a permitted item and silently ignores others, null included. Notification is off only
// while the container may be made, as making it is no change of content; it is back on before the
// item goes in.
void SoNodeKitListPart::addChild(SoNode* child) {
    if (!isChildPermitted(child)) return;
    SbBool notifying = enableNotify(FALSE);
    SoGroup* container = getContainerNode();
    enableNotify(notifying);
    if (container != nullptr) container->addChild(child);
}

void SoNodeKitListPart::insertChild(SoNode* child, int childIndex) {
    if (!isChildPermitted(child)) return;
    SbBool notifying = enableNotify(FALSE);
    SoGroup* container = getContainerNode();
    enableNotify(notifying);
    if (container != nullptr) container->insertChild(child, childIndex);
}

// The reading methods never make a container, so they can be const; without one there are no
// children, and this returns null as it does for an index out of range.
SoNode* SoNodeKitListPart::getChild(int index) const {
    SoGroup* container = asGroup(containerNode.getValue());
    if (container == nullptr || index < 0 || index >= container->getNumChildren()) return nullptr;
    return container->getChild(index);
}

int SoNodeKitListPart::findChild(const SoNode* child) const {
    SoGroup* container = asGroup(containerNode.getValue());
    return container != nullptr ? container->findChild(child) : -1;
}

int SoNodeKitListPart::getNumChildren() const {
    SoGroup* container = asGroup(containerNode.getValue());
    return container != nullptr ? container->getNumChildren() : 0;
}

// Keeps a switch container from pointing past its last child. With whichChild 2 and two children
// left, it becomes 1; with 0 and none left it becomes -1, which shows nothing. Negative settings
// stay as they are.
void SoNodeKitListPart::clampSwitch(SoGroup* container) {
    if (!container->isOfType(SoSwitch::getClassTypeId())) return;
    auto* sw = static_cast<SoSwitch*>(container);
    if (sw->whichChild.getValue() >= sw->getNumChildren())
        sw->whichChild.setValue(sw->getNumChildren() - 1);
}

// The index goes to the container unchecked, so it must be valid.
void SoNodeKitListPart::removeChild(int index) {
    SoGroup* container = asGroup(containerNode.getValue());
    if (container == nullptr) return;
    container->removeChild(index);
    clampSwitch(container);
}

void SoNodeKitListPart::replaceChild(int index, SoNode* newChild) {
    SoGroup* container = asGroup(containerNode.getValue());
    if (container == nullptr || !isChildPermitted(newChild)) return;
    container->replaceChild(index, newChild);
}

// ---- traversal --------------------------------------------------------------

bool SoNodeKitListPart::affectsState() const {
    // State can leak out only through the container, so its answer is this part's answer.
    SoNode* container = containerNode.getValue();
    return container != nullptr && container->affectsState();
}

void SoNodeKitListPart::doAction(SoAction* action) { SoKitTraversal::doAction(action, children); }

void SoNodeKitListPart::GLRender(SoGLRenderAction* action) { doAction(action); }

void SoNodeKitListPart::callback(SoCallbackAction* action) { doAction(action); }

void SoNodeKitListPart::handleEvent(SoHandleEventAction* action) { doAction(action); }

void SoNodeKitListPart::pick(SoPickAction* action) { doAction(action); }

void SoNodeKitListPart::getBoundingBox(SoGetBoundingBoxAction* action) {
    SoKitTraversal::getBoundingBox(action, children);
}

void SoNodeKitListPart::getMatrix(SoGetMatrixAction* action) {
    SoKitTraversal::getMatrix(action, children);
}

void SoNodeKitListPart::search(SoSearchAction* action) {
    // The part tests itself first; once the search is satisfied the container is not visited.
    SoNode::search(action);
    if (action->isFound()) return;
    doAction(action);
}

// ---- reading and copying ----------------------------------------------------

bool SoNodeKitListPart::readInstance(SoInput* in, unsigned short flags) {
    // Reading the fields sets off changes that are no edits. The guard's destructor puts the old
    // setting back on each return, the failing ones included.
    SbBool notifying = enableNotify(FALSE);
    struct Restore {
        SoNodeKitListPart* self;
        SbBool notifying;
        ~Restore() { self->enableNotify(notifying); }
    } restore{this, notifying};

    if (!SoNode::readInstance(in, flags)) return false;
    // Checked before the container itself, because the name may be wrong even when no container
    // was written.
    if (!isContainerType(getContainerType())) {
        SoReadError::post(in,
                          "Given container type is not derived from Group or is an abstract class");
        return false;
    }
    // Only the names are stored in the file, so the type list is rebuilt from them.
    childTypes.truncate(0);
    if (childTypeNames.isDefault()) {
        childTypes.append(SoNode::getClassTypeId());
    } else {
        for (int i = 0; i < childTypeNames.getNum(); ++i)
            childTypes.append(SoType::fromName(childTypeNames[i]));
    }
    SoNode* container = containerNode.getValue();
    if (container == nullptr) return true;
    if (!container->isOfType(getContainerType())) {
        SoReadError::post(in, "Given container node is of incorrect type");
        return false;
    }
    placeContainer(container);
    auto* group = static_cast<SoGroup*>(container);
    // Runs from the last child down, so that removing one does not shift those still to be
    // checked. An illegal child is reported and dropped, but the read still succeeds.
    for (int i = group->getNumChildren() - 1; i >= 0; --i) {
        if (isChildPermitted(group->getChild(i))) continue;
        SoReadError::post(in, "Removing child number %d of illegal type", i);
        group->removeChild(i);
    }
    return true;
}

void SoNodeKitListPart::copyContents(const SoFieldContainer* fromFC, SbBool copyConnections) {
    SoNode::copyContents(fromFC, copyConnections);
    const auto* from = static_cast<const SoNodeKitListPart*>(fromFC);
    // The type list is no field, so the field copy above leaves it out, as it does the lock.
    childTypes.truncate(0);
    for (int i = 0; i < from->childTypes.getLength(); ++i)
        childTypes.append(from->childTypes.get(i));
    areTypesLocked = from->areTypesLocked;
    // The field copy already holds the container's copy from the copy
    // dictionary, so items shared elsewhere in the graph stay shared.
    if (SoNode* container = containerNode.getValue()) placeContainer(container);
}
