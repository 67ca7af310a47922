/*
 * Two undo items for the link between a tangible object and its dragger. Undoing the first sets
 * the dragger from the object's fields again; undoing the second attaches or detaches the sync
 * sensors. Both take a reference on the object's node when built and give it back when destroyed,
 * so the object can still be reached at undo time.
 */
#include <scenecore/JwDragger.h>
#include <scenecore/JwDraggerSyncUndo.h>
#include <scenecore/JwTangibleObject.h>

JW_CONTAINER_ABSTRACT_SOURCE(JwDraggerSyncUndo, JwUndoItem);
JW_UNDO_ITEM_INIT_CLASS(JwDraggerSyncUndo, JwUndoItem)
JW_CONTAINER_ABSTRACT_SOURCE(JwDraggerSyncSensorsUndo, JwUndoItem);
JW_UNDO_ITEM_INIT_CLASS(JwDraggerSyncSensorsUndo, JwUndoItem)

namespace {
// The items keep the object's node alive, which holds the object.
void holdNode(JwTangibleObject* object, bool hold) {
    if (object == nullptr || object->getNode() == nullptr) return;
    if (hold)
        object->getNode()->ref();
    else
        object->getNode()->unref();
}
}  // namespace

JwDraggerSyncUndo::JwDraggerSyncUndo(JwTangibleObject* object)
    : JwUndoItem(sizeof(JwDraggerSyncUndo)) {
    initClass();
    JW_CONTAINER_CONSTRUCTOR(JwDraggerSyncUndo);
    JW_CONTAINER_ADD_FIELD(tangibleObj, (object));
    holdNode(object, true);
}

JwDraggerSyncUndo::~JwDraggerSyncUndo() {
    holdNode(static_cast<JwTangibleObject*>(tangibleObj.getValue()), false);
}

void JwDraggerSyncUndo::undo() {
    auto* object = static_cast<JwTangibleObject*>(tangibleObj.getValue());
    SoDragger* dragger = object != nullptr ? object->getDragger() : nullptr;
    // The dragger is looked up at undo time, not stored, so an object without one at that moment
    // needs no work.
    if (dragger == nullptr) return;
    object->syncDraggerToFields(dragger);
    // The geometry update belongs to JwDragger, so a dragger of another class is only synced.
    if (dragger->isOfType(JwDragger::getClassTypeId()))
        static_cast<JwDragger*>(dragger)->updateContextDependentGeometry(TRUE, TRUE, TRUE);
}

JwDraggerSyncSensorsUndo::JwDraggerSyncSensorsUndo(JwTangibleObject* object, int attach)
    : JwUndoItem(sizeof(JwDraggerSyncSensorsUndo)) {
    initClass();
    JW_CONTAINER_CONSTRUCTOR(JwDraggerSyncSensorsUndo);
    JW_CONTAINER_ADD_FIELD(tangibleObj, (object));
    JW_CONTAINER_ADD_FIELD(doAttach, (attach));
    holdNode(object, true);
}

JwDraggerSyncSensorsUndo::~JwDraggerSyncSensorsUndo() {
    holdNode(static_cast<JwTangibleObject*>(tangibleObj.getValue()), false);
}

void JwDraggerSyncSensorsUndo::undo() {
    auto* object = static_cast<JwTangibleObject*>(tangibleObj.getValue());
    if (object == nullptr) return;
    // The flag names what undo does, not what was done before: an item that is to reverse a detach
    // is built with a nonzero attach.
    if (doAttach.getValue())
        object->attachDraggerSyncSensors();
    else
        object->detachDraggerSyncSensors();
}
