/*
 * Wraps a level-of-detail node and keeps its range values in step as children come and go.
 * Selecting something inside a level switches the node to that level and turns off its automatic
 * choice; when the last such selection ends, the automatic choice can come back. The two undo
 * items at the end record the active flag and the level, and restore them through the object.
 */
#include <scenecore/JwFieldUndo.h>
#include <scenecore/JwLODObject.h>
#include <scenecore/JwObjectList.h>
#include <scenecore/JwSelection.h>
#include <scenecore/ZvLOD.h>

#include "JwObjectUndoSupport.h"

SO_NODE_SOURCE(JwLODObject, JwSingletonGroupObject);

void JwLODObject::initClass() {
    if (!classTypeId.isBad()) return;
    SO_NODE_INIT_CLASS(JwLODObject, JwSingletonGroupObject, "LODObject");
    registerCreationMethod(classTypeId, &JwLODObject::canCreate);
}

JwLODObject::JwLODObject() { SO_NODE_CONSTRUCTOR(JwLODObject); }

JwLODObject::~JwLODObject() = default;

int JwLODObject::canCreate(ZvNode* node) { return isNodeOfType(node, ZvLOD::getClassTypeId()); }

// Null when there is no group node or it is not a ZvLOD; the callers then fall back to doing
// nothing or to a default.
ZvLOD* JwLODObject::getLOD() const {
    ZvBaseGroup* group = getGroupNode();
    return group != nullptr && group->isOfType(ZvLOD::getClassTypeId()) ? static_cast<ZvLOD*>(group)
                                                                        : nullptr;
}

void JwLODObject::setActive(int active) {
    if (ZvLOD* lod = getLOD()) lod->setActive(active);
    // An explicit choice cancels the pending restore, so a later deselection does not overrule it.
    restoreActive = FALSE;
}

int JwLODObject::isActive() const {
    ZvLOD* lod = getLOD();
    return lod != nullptr ? lod->isActive() : TRUE;
}

void JwLODObject::setLevel(int level) {
    if (ZvLOD* lod = getLOD()) lod->setLevel(level);
}

// Finds the object just below this one on the selection path and returns its child index. For a
// path of root, this, shape the result is the index of shape. It is -1 if this object is itself
// selected or is not on the path.
int JwLODObject::levelOf(JwSelection* selection) const {
    if (selection == nullptr || selection->getObject() == this) return -1;
    JwObjectList objects;
    selection->getObjectsInSelectionPath(objects);
    for (int i = 0; i + 1 < objects.getLength(); ++i)
        if (objects[i] == this) return getChildIndex(objects[i + 1]);
    return -1;
}

void JwLODObject::respondToSelection(JwSelection* selection) {
    const int level = levelOf(selection);
    ZvLOD* lod = getLOD();
    if (lod == nullptr || level < 0) return;
    // Straight on the node: an automatic choice is still to be restored.
    lod->setActive(FALSE);
    lod->setLevel(level);
    // Counts the selections inside the levels, so that only the end of the last one restores the
    // automatic choice.
    ++innerSelections;
}

void JwLODObject::respondToDeselection(JwSelection* selection) {
    if (innerSelections <= 0 || levelOf(selection) < 0) return;
    --innerSelections;
    if (innerSelections == 0 && restoreActive)
        if (ZvLOD* lod = getLOD()) lod->setActive(TRUE);
}

int JwLODObject::getLevel() const {
    ZvLOD* lod = getLOD();
    return lod != nullptr ? lod->getLevel() : 0;
}

void JwLODObject::addChild(JwObject* object) {
    JwSingletonGroupObject::addChild(object);
    // The range is not touched while the scene is being undone, because the undo item saved in
    // addRangeValue covers that field.
    if (!jwIsSceneUndoing()) addRangeValue(getNumChildren() - 1);
}

void JwLODObject::insertChild(JwObject* object, int index) {
    JwSingletonGroupObject::insertChild(object, index);
    if (!jwIsSceneUndoing()) addRangeValue(index);
}

void JwLODObject::removeChild(int index) {
    // Taken before the base call, so that a removal which did not happen can be told from one that
    // did.
    const int before = getNumChildren();
    JwSingletonGroupObject::removeChild(index);
    ZvLOD* lod = getLOD();
    // A range goes only with a level that went.
    if (lod == nullptr || getNumChildren() == before || jwIsSceneUndoing()) return;
    const int n = lod->range.getNum();
    if (n == 0 || index < 0 || index > n) return;
    jwSaveObjectUndoItem(new JwFieldUndo(&lod->range, 100));
    // N levels have N - 1 ranges, so the last level has none at its own index and takes the last
    // one with it. With ranges 10, 20 and three levels, removing level 0 drops 10 and removing
    // level 2 drops 20.
    lod->range.deleteValues(index == n ? n - 1 : index, 1);
}

// Adds the range that a new level k needs, at index j = k - 1, or 0 for the first level. Inside
// the list it takes the midpoint, before it half the first value, and past the end it repeats the
// last step. Starting from 10, 20: k = 0 gives 5, 10, 20; k = 2 gives 10, 15, 20; k = 3 gives 10,
// 20, 30.
void JwLODObject::addRangeValue(int k) {
    ZvLOD* lod = getLOD();
    if (lod == nullptr || k < 0) return;
    const int levels = lod->level.getNum();
    const int n = lod->range.getNum();
    const int j = k > 0 ? k - 1 : 0;
    // Three or more levels without ranges are the author's choice.
    if (levels < 2 || j > n || (levels >= 3 && n == 0)) return;
    float value = 10.0f;
    if (n == 0)
        value = 10.0f;
    else if (j == 0)
        value = lod->range[0] * 0.5f;
    else if (j < n)
        value = (lod->range[j - 1] + lod->range[j]) * 0.5f;
    else if (n > 1)
        value = 2.0f * lod->range[j - 1] - lod->range[j - 2];
    else
        value = 2.0f * lod->range[j - 1];
    jwSaveObjectUndoItem(new JwFieldUndo(&lod->range, 100));
    // Makes room only inside the list; at j == n set1Value itself lengthens the field.
    if (j < n) lod->range.insertSpace(j, 1);
    lod->range.set1Value(j, value);
}

JW_CONTAINER_ABSTRACT_SOURCE(JwLODObjectActiveUndo, JwUndoItem);
JW_UNDO_ITEM_INIT_CLASS(JwLODObjectActiveUndo, JwUndoItem)
JW_CONTAINER_ABSTRACT_SOURCE(JwLODObjectLevelUndo, JwUndoItem);
JW_UNDO_ITEM_INIT_CLASS(JwLODObjectLevelUndo, JwUndoItem)

namespace {
// The items keep the object's node alive; the node holds the object.
void holdLODNode(SoSFNode& field, bool hold) {
    // The unref must reach the node that was referenced, so the object field must stay unchanged
    // while the item lives.
    auto* object = static_cast<JwObject*>(field.getValue());
    if (object == nullptr || object->getNode() == nullptr) return;
    if (hold)
        object->getNode()->ref();
    else
        object->getNode()->unref();
}
}  // namespace

JwLODObjectActiveUndo::JwLODObjectActiveUndo(JwLODObject* lodObject, long itemWeight)
    : JwUndoItem(itemWeight) {
    initClass();
    JW_CONTAINER_CONSTRUCTOR(JwLODObjectActiveUndo);
    JW_CONTAINER_ADD_FIELD(object, (lodObject));
    // The state is read here, so the item has to be created before the change it is meant to undo.
    JW_CONTAINER_ADD_FIELD(value, (lodObject != nullptr ? lodObject->isActive() : TRUE));
    holdLODNode(object, true);
}

JwLODObjectActiveUndo::~JwLODObjectActiveUndo() { holdLODNode(object, false); }

void JwLODObjectActiveUndo::undo() {
    // Goes through setActive, so undoing also clears a pending restore of the automatic choice.
    if (auto* lod = static_cast<JwLODObject*>(object.getValue())) lod->setActive(value.getValue());
}

JwLODObjectLevelUndo::JwLODObjectLevelUndo(JwLODObject* lodObject, long itemWeight)
    : JwUndoItem(itemWeight) {
    initClass();
    JW_CONTAINER_CONSTRUCTOR(JwLODObjectLevelUndo);
    JW_CONTAINER_ADD_FIELD(object, (lodObject));
    JW_CONTAINER_ADD_FIELD(value, (lodObject != nullptr ? lodObject->getLevel() : 0));
    holdLODNode(object, true);
}

JwLODObjectLevelUndo::~JwLODObjectLevelUndo() { holdLODNode(object, false); }

void JwLODObjectLevelUndo::undo() {
    if (auto* lod = static_cast<JwLODObject*>(object.getValue())) lod->setLevel(value.getValue());
}
