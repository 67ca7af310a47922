/*
 * Holds what one selection consists of: the selected object, an optional field or detail within
 * it, and the paths by which it was selected and picked. JwSelectionBase keeps references on the
 * nodes and the detail, and JwSelection adds its own copies of the two paths. The selection path
 * is trimmed to a selectable object at construction, and its tail decides the object. Paths can be
 * saved as child indices and rebuilt from them, which the selector's undo items use.
 */
#include <scenecore/JwObject.h>
#include <scenecore/JwObjectList.h>
#include <scenecore/JwSelection.h>
#include <scenecore/JwSelectionDetail.h>
#include <scenecore/SoChildList.h>
#include <scenecore/SoMFInt32.h>
#include <scenecore/SoPath.h>
#include <scenecore/ZvMFNode.h>
#include <scenecore/ZvNode.h>
#include <scenecore/ZvSFNode.h>

namespace {

JwObject* jwSelObjectOf(SoNode* node) {
    if (node == nullptr || !node->isOfType(ZvNode::getClassTypeId())) return nullptr;
    return static_cast<ZvNode*>(node)->getObject();
}

bool jwSelListHas(const JwObjectList& list, const JwObject* object) {
    for (int i = 0; i < list.getLength(); ++i)
        if (list[i] == object) return true;
    return false;
}

// The copy comes back with one reference that the caller must release; the JwSelection destructor
// does so. A null or empty path gives an empty copy, so the path members need no null tests.
SoFullPath* jwSelCopy(const SoPath* path) {
    auto* copy = new SoFullPath;
    copy->ref();
    if (path == nullptr || path->getFullLength() == 0) return copy;
    copy->setHead(path->getNode(0));
    for (int i = 1; i < path->getFullLength(); ++i) copy->append(path->getIndex(i));
    return copy;
}

void jwSelSaveIndices(const SoFullPath* path, SoMFInt32& field) {
    // One entry per node, so the count records the path's length. Entry 0 belongs to the head,
    // which has no parent, and is skipped when restoring.
    const int length = path->getFullLength();
    field.setNum(length);
    int32_t* values = field.startEditing();
    for (int i = 0; i < length; ++i) values[i] = path->getIndex(i);
    field.finishEditing();
}

// Keeps the present head and walks down from it by the stored indices. With entries 2 and 0 after
// the first, the path becomes the head, its child 2, and that node's child 0. If an index no
// longer fits, the path ends at the last node reached.
void jwSelRestoreIndices(SoFullPath* path, const SoMFInt32& field) {
    const int count = field.getNum();
    bool same = count == path->getFullLength();
    for (int i = 1; same && i < count; ++i) same = field[i] == path->getIndex(i);
    if (same) return;
    if (path->getFullLength() > 1) path->truncate(1);
    if (count < 2 || path->getFullLength() == 0) return;
    for (int i = 1; i < count; ++i) {
        // Stored indices come from an undo item: check each against the
        // children that are there now.
        SoNode* parent = path->getNode(path->getFullLength() - 1);
        SoChildList* children = parent != nullptr ? parent->getChildren() : nullptr;
        if (children == nullptr || field[i] < 0 || field[i] >= children->getLength()) return;
        path->append(field[i]);
    }
}

}  // namespace

void JwSelectionBase::initClass() {
    if (!classTypeId.isBad()) return;
    classTypeId = SoType::createType(SoBase::getClassTypeId(), "JwSelectionBase");
}

JwSelectionBase::JwSelectionBase() { initClass(); }

JwSelectionBase::JwSelectionBase(JwObject* newObject) {
    initClass();
    setObject(newObject);
}

JwSelectionBase::~JwSelectionBase() {
    if (objectNode != nullptr) objectNode->unref();
    if (detail != nullptr) detail->unref();
    if (subNode != nullptr) subNode->unref();
}

void JwSelectionBase::releaseHeld() {
    if (objectNode != nullptr) objectNode->unref();
    if (subNode != nullptr) subNode->unref();
    if (detail != nullptr) detail->unref();
    // Cleared so that neither the destructor nor a later release drops the same reference twice.
    objectNode = nullptr;
    subNode = nullptr;
    detail = nullptr;
}

void JwSelectionBase::setObject(JwObject* newObject) {
    // The new object's node may be the one held now: take it first.
    ZvNode* node = newObject != nullptr ? newObject->getNode() : nullptr;
    if (node != nullptr) node->ref();
    releaseHeld();
    object = newObject;
    objectNode = node;
    // A subselection belongs to the old object, so it goes along with it.
    sfField = nullptr;
    mfField = nullptr;
    subIndex = -1;
}

void JwSelectionBase::setSubselectionField(ZvSFNode* field) {
    sfField = field;
    mfField = nullptr;
    subIndex = -1;
    if (subNode != nullptr) subNode->unref();
    subNode = nullptr;
}

void JwSelectionBase::setSubselectionField(ZvMFNode* field, int index) {
    sfField = nullptr;
    mfField = field;
    subIndex = index;
    // The value at the index is held by reference, so it outlives its removal from the field. An
    // index out of range holds nothing, though the field and index are still stored.
    ZvNode* held = nullptr;
    if (field != nullptr && index >= 0 && index < field->getNum()) {
        SoNode* value = (*field)[index];
        if (value != nullptr && value->isOfType(ZvNode::getClassTypeId()))
            held = static_cast<ZvNode*>(value);
    }
    if (held != nullptr) held->ref();
    if (subNode != nullptr) subNode->unref();
    subNode = held;
}

void JwSelectionBase::setSubselectionDetail(JwSelectionDetail* newDetail) {
    // Taken before the old one is released, since both may be the same detail.
    if (newDetail != nullptr) newDetail->ref();
    if (detail != nullptr) detail->unref();
    detail = newDetail;
}

void JwSelection::initClass() {
    if (!classTypeId.isBad()) return;
    JwSelectionBase::initClass();
    classTypeId = SoType::createType(JwSelectionBase::getClassTypeId(), "JwSelection");
}

JwSelection::JwSelection(const SoPath* selection, const SoPath* pick)
    : selectionPath(jwSelCopy(selection)), pickPath(jwSelCopy(pick)) {
    initClass();
    // Must precede setObject(), because trimming decides which node is the tail. The pick path
    // stays untrimmed.
    verifySelectionPath(selectionPath);
    setObject(jwSelObjectOf(selectionPath->getTail()));
}

JwSelection::JwSelection(const SoPath* path) : JwSelection(path, path) {}

JwSelection::~JwSelection() {
    selectionPath->unref();
    pickPath->unref();
}

// Follows the chain of selectable objects from the head and cuts the path after the last one. Each
// object must be among the child objects of the one before it, or the chain ends. For a selectable
// A, a node without an object, A's child B and a plain node, the path is cut to three nodes. TRUE
// means nothing had to be cut.
int JwSelection::verifySelectionPath(SoFullPath* path) {
    const int length = path->getFullLength();
    int at = -1;
    JwObjectList children;
    for (int j = 0; j < length; ++j) {
        JwObject* carried = jwSelObjectOf(path->getNode(j));
        if (carried == nullptr || !carried->isSelectable()) continue;
        if (at >= 0 && !jwSelListHas(children, carried)) break;
        at = j;
        children.truncate(0);
        carried->getChildObjects(children);
    }
    if (at < 0) {
        path->truncate(0);
        return FALSE;
    }
    if (at == length - 1) return TRUE;
    path->truncate(at + 1);
    return FALSE;
}

// Looks above the tail for the nearest node with an object, selectable or not; -1 means a
// top-level selection.
int JwSelection::getParentIndex() const {
    for (int i = selectionPath->getFullLength() - 2; i >= 0; --i)
        if (jwSelObjectOf(selectionPath->getNode(i)) != nullptr) return i;
    return -1;
}

JwObject* JwSelection::getParentObject() const {
    const int index = getParentIndex();
    return index >= 0 ? jwSelObjectOf(selectionPath->getNode(index)) : nullptr;
}

int JwSelection::getObjectsInSelectionPath(JwObjectList& list) const {
    // Appends in order from head to tail and leaves earlier entries in the list alone.
    int added = 0;
    for (int i = 0; i < selectionPath->getFullLength(); ++i) {
        if (JwObject* carried = jwSelObjectOf(selectionPath->getNode(i))) {
            list.append(carried);
            ++added;
        }
    }
    return added;
}

void JwSelection::savePathIndices(SoMFInt32& selectionIndices, SoMFInt32& pickIndices) const {
    jwSelSaveIndices(selectionPath, selectionIndices);
    jwSelSaveIndices(pickPath, pickIndices);
}

void JwSelection::restorePathIndices(const SoMFInt32& selectionIndices,
                                     const SoMFInt32& pickIndices) {
    jwSelRestoreIndices(selectionPath, selectionIndices);
    jwSelRestoreIndices(pickPath, pickIndices);
}

void JwSelection::update() {
    JwObject* current = jwSelObjectOf(selectionPath->getTail());
    // setObject() discards the subselection, so it is called only if the tail now carries another
    // object.
    if (current != getObject()) setObject(current);
}
