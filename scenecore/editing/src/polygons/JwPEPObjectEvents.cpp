/*
 * Keeps an edited face set's point, edge and polygon lists in step with changes made from outside,
 * and routes events and bounding boxes for it. Switching editing on attaches one sensor to the
 * coordinates and one to coordIndex, and registers for route changes and the end of gestures;
 * switching it off undoes this. The sensor callbacks clear a selection that no longer fits and
 * rebuild the lists, while the route callback keeps the topology lock current.
 */
#include <scenecore/JwManagerManager.h>
#include <scenecore/JwMotionManager.h>
#include <scenecore/JwPEPObject.h>
#include <scenecore/PEPUndoItems.h>
#include <scenecore/SbViewportRegion.h>
#include <scenecore/SoFieldList.h>
#include <scenecore/SoFieldSensor.h>
#include <scenecore/SoGetBoundingBoxAction.h>
#include <scenecore/SoGetMatrixAction.h>
#include <scenecore/SoHandleEventAction.h>
#include <scenecore/ZvCoordinate.h>
#include <scenecore/ZvDB.h>
#include <scenecore/ZvIndexedFaceSet.h>
#include <scenecore/ZvRoute.h>
#include <scenecore/ZvTransform.h>

#include "../objects/JwObjectUndoSupport.h"
#include "PEPNodeAccess.h"

void JwPEPObject::attachSensors() {
    // Does nothing during a selection change, so sensors detached by then stay detached until a
    // later call.
    if (!beingEdited || selectionChangeDepth > 0 || faceSet == nullptr) return;
    ZvCoordinate* coords = getCoordinate();
    if (pointSensor != nullptr && coords != nullptr) pointSensor->attach(&coords->point);
    if (polySensor != nullptr) polySensor->attach(&faceSet->coordIndex);
}

void JwPEPObject::detachSensors() {
    if (pointSensor != nullptr) pointSensor->detach();
    if (polySensor != nullptr) polySensor->detach();
}

// Sensors and callbacks are set up or taken down only when the state really changes, so none is
// registered twice. The topology lock and the snap source are refreshed on every call.
void JwPEPObject::setBeingEdited(int on) {
    if ((on != 0) != (beingEdited != 0)) {
        JwMotionManager* motion = JwManagerManager::getMotionManager();
        if (on) {
            if (pointSensor == nullptr) pointSensor = new SoFieldSensor(&pointDisturbanceCB, this);
            if (polySensor == nullptr) {
                polySensor = new SoFieldSensor(&polyDisturbanceCB, this);
                polySensor->setPriority(0);
            }
            // Set before attachSensors, which returns early while editing is off.
            beingEdited = TRUE;
            attachSensors();
            ZvDB::addChangeCallback(&routeChangeCB, this);
            if (motion != nullptr) motion->addGestureEndCallback(&interactionEndCB, this);
        } else {
            detachSensors();
            ZvDB::removeChangeCallback(&routeChangeCB, this);
            if (motion != nullptr) motion->removeGestureEndCallback(&interactionEndCB, this);
        }
    }
    beingEdited = on;
    // A route into the points decides whether the topology may change.
    ZvCoordinate* coords = getCoordinate();
    SoFieldList sources;
    topologyIsLocked = coords != nullptr && ZvRoute::getIncoming(&coords->point, sources) > 0;
    updateSnapSource();
}

void JwPEPObject::pointDisturbanceCB(void* data, SoSensor*) {
    auto* self = static_cast<JwPEPObject*>(data);
    ZvCoordinate* coords = self->getCoordinate();
    const int count = coords != nullptr ? coords->point.getNum() : 0;
    // A different number of coordinates means the lists no longer fit and must be rebuilt, after
    // the selection has been saved and cleared. With an equal number only positions are taken to
    // have changed, and the motion callbacks run if points are selected. A missing node counts as
    // 0.
    if (count != self->points.getLength()) {
        if (self->selectedPoints.getLength() > 0) {
            jwSaveObjectUndoItem(new PEPSubselectionUndoItem(self, 100));
            jwSaveObjectUndoItem(new PEPObjectPEPOperationUndo(self, 0));
            self->beginSelectionChanges();
            self->deselectAll();
            self->endSelectionChanges();
        }
        self->buildPEPLists();
    } else if (self->selectedPoints.getLength() > 0) {
        self->selectionMotionCBs.invokeCallbacks(self);
    }
    self->clearLocateHighlight();
}

void JwPEPObject::polyDisturbanceCB(void* data, SoSensor*) {
    auto* self = static_cast<JwPEPObject*>(data);
    // During undo or redo this callback must neither record a new undo item nor rebuild.
    if (jwIsSceneUndoing()) return;
    self->clearLocateHighlight();
    jwSaveObjectUndoItem(new PEPReactionUndo(self, 100));
    self->beginSelectionChanges();
    self->deselectAll();
    self->endSelectionChanges();
    // The rebuild runs with the sensors off, so it cannot set them off itself; attachSensors then
    // picks up the present coordinate field.
    self->detachSensors();
    self->buildPEPLists();
    self->attachSensors();
}

void JwPEPObject::routeChangeCB(void* data, const ZvDBChangeData* change) {
    auto* self = static_cast<JwPEPObject*>(data);
    if (change == nullptr || (change->type != ZvDBChangeData::ROUTE_ADDED &&
                              change->type != ZvDBChangeData::ROUTE_REMOVED))
        return;
    ZvCoordinate* coords = self->getCoordinate();
    if (coords == nullptr || change->secondField != &coords->point) return;
    if (change->type == ZvDBChangeData::ROUTE_ADDED) {
        self->topologyIsLocked = TRUE;
        return;
    }
    // The route being removed is still counted.
    SoFieldList sources;
    // With one route left to remove the count is 1 and the lock opens; with two it is 2, and the
    // other route keeps it closed.
    self->topologyIsLocked = ZvRoute::getIncoming(&coords->point, sources) >= 2;
}

void JwPEPObject::interactionEndCB(void* data, JwMotionGesture*) {
    auto* self = static_cast<JwPEPObject*>(data);
    // Listeners hear of the selection again once a gesture ends, as the points may have moved.
    if (self->selectedPoints.getLength() > 0) self->invokeSelectionChangeCBs();
}

void JwPEPObject::handleEvent(SoHandleEventAction* action) {
    if (!beingEdited) {
        JwVertexShapeObject::handleEvent(action);
        return;
    }
    // Override callbacks replace everything else, including the base class handling and the
    // callbacks before and after it.
    if (eventsOverrideCBs.getNumCallbacks() > 0) {
        eventsOverrideCBs.invokeCallbacks(action);
        return;
    }
    eventsBeforeCBs.invokeCallbacks(action);
    JwVertexShapeObject::handleEvent(action);
    eventsAfterCBs.invokeCallbacks(action);
}

void JwPEPObject::getBoundingBoxChildren(SoGetBoundingBoxAction* action) {
    const Position position = getPosition();
    if (position == NONE) return;
    // An object visited both before and after adds its box only on the second visit.
    if (position == BEFORE_AND_AFTER && isTraversingObjectBefore(action)) return;
    ZvCoordinate* coords = getCoordinate();
    if (faceSet != nullptr && beingEdited && (coords == nullptr || coords->point.getNum() == 0)) {
        // An emptied face set still has a place: its transform's origin.
        SbVec3f origin(0, 0, 0);
        if (ZvTransform* transform = getTransform()) {
            SoGetMatrixAction matrixAction{SbViewportRegion(100, 100)};
            matrixAction.apply(transform);
            matrixAction.getMatrix().multVecMatrix(SbVec3f(0, 0, 0), origin);
        }
        // A box of zero size still extends the result to this point: a transform that moves by 2 0
        // 0 adds the point 2 0 0. The center is set only if nothing has set one yet.
        action->extendBy(SbBox3f(origin, origin));
        if (!action->isCenterSet()) action->setCenter(origin, FALSE);
    }
    JwVertexShapeObject::getBoundingBoxChildren(action);
}
