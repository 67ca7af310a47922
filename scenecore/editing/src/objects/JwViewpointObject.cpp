/*
 * Shows a viewpoint node as an icon that can be picked and dragged, keeping the icon's transform
 * equal to the node's position and orientation. Field sensors carry outside changes to the icon
 * through updateTransform. Edits made here go the other way: they detach the sensors, write the
 * fields, refresh the icon by hand and attach the sensors again. A drag needs respondToMotionStart
 * before respondToMotionMiddle, because the latter works from the pose saved at the start.
 */
#include <scenecore/JwMotionGesture.h>
#include <scenecore/JwViewpointObject.h>
#include <scenecore/SbPlane.h>
#include <scenecore/SoAction.h>
#include <scenecore/SoFieldSensor.h>
#include <scenecore/SoGLRenderAction.h>
#include <scenecore/SoModelMatrixElement.h>
#include <scenecore/SoRayPickAction.h>
#include <scenecore/SoState.h>
#include <scenecore/SoTransform.h>
#include <scenecore/SoViewVolumeElement.h>
#include <scenecore/ZvViewpoint.h>

SO_NODE_SOURCE(JwViewpointObject, JwIconicObject);

void JwViewpointObject::initClass() {
    if (!classTypeId.isBad()) return;
    SO_NODE_INIT_CLASS(JwViewpointObject, JwIconicObject, "ViewpointObject");
    registerCreationMethod(classTypeId, &JwViewpointObject::canCreate);
    addPotentialHiddenType(classTypeId);
}

int JwViewpointObject::canCreate(ZvNode* node) {
    return node != nullptr && node->isOfType(ZvViewpoint::getClassTypeId());
}

JwViewpointObject::JwViewpointObject() {
    SO_NODE_CONSTRUCTOR(JwViewpointObject);
    installIconGraph("JwViewpoint", 30, 40);
}

JwViewpointObject::~JwViewpointObject() { deleteFieldSensors(sensors, 2); }

void JwViewpointObject::hideAllIcons() { hideIconsOfType(classTypeId); }
void JwViewpointObject::showAllIcons() { showIconsOfType(classTypeId); }
int JwViewpointObject::areIconsVisible() { return JwIconicObject::areIconsVisible(classTypeId); }

ZvViewpoint* JwViewpointObject::getViewpoint() const {
    ZvNode* node = getNode();
    // A null node or one of another type gives null, which the callers take as nothing to do.
    return canCreate(node) ? static_cast<ZvViewpoint*>(node) : nullptr;
}

void JwViewpointObject::setNode(ZvNode* node) {
    // The sensors must leave the old node's fields before the base class switches nodes; otherwise
    // changes to the old viewpoint would go on driving this icon.
    detachViewpointFieldSensors();
    JwIconicObject::setNode(node);
    if (node == nullptr) return;
    attachViewpointFieldSensors();
    // Attaching a sensor reports later changes only, so the new node's current pose has to be
    // copied once by hand.
    updateTransform();
}

void JwViewpointObject::attachViewpointFieldSensors() {
    ZvViewpoint* viewpoint = getViewpoint();
    if (viewpoint == nullptr) return;
    attachFieldSensor(sensors[0], &viewpoint->position, &updateTransformCB);
    attachFieldSensor(sensors[1], &viewpoint->orientation, &updateTransformCB);
}

void JwViewpointObject::detachViewpointFieldSensors() { detachFieldSensors(sensors, 2); }

void JwViewpointObject::updateTransformCB(void* data, SoSensor*) {
    static_cast<JwViewpointObject*>(data)->updateTransform();
}

void JwViewpointObject::updateTransform() {
    ZvViewpoint* viewpoint = getViewpoint();
    // This can run with no icon transform in place, in which case there is nothing to update.
    if (viewpoint == nullptr || iconTransform == nullptr) return;
    iconTransform->translation.setValue(viewpoint->position.getValue());
    iconTransform->rotation.setValue(viewpoint->orientation.getValue());
}

void JwViewpointObject::applyTransformation(const SbMatrix& matrix) {
    ZvViewpoint* viewpoint = getViewpoint();
    if (viewpoint == nullptr) return;
    // With the sensors off, the two writes below cannot trigger updateTransformCB between them,
    // when position is new and orientation still old. The single updateTransform at the end covers
    // both.
    detachViewpointFieldSensors();
    SbVec3f position;
    matrix.multVecMatrix(viewpoint->position.getValue(), position);
    SbRotation orientation;
    multMatrixRotation(matrix, viewpoint->orientation.getValue(), orientation);
    viewpoint->position.setValue(position);
    viewpoint->orientation.setValue(orientation);
    attachViewpointFieldSensors();
    updateTransform();
}

void JwViewpointObject::saveUndoItemsForTransform() {
    ZvViewpoint* viewpoint = getViewpoint();
    if (viewpoint == nullptr) return;
    saveIconAndFieldUndo(&viewpoint->position, &viewpoint->orientation);
}

void JwViewpointObject::respondToMotionStart(JwMotionGesture*, const SbMatrix&, const SbMatrix&) {
    ZvViewpoint* viewpoint = getViewpoint();
    if (viewpoint == nullptr) return;
    // The pose saved here stays fixed for the whole drag.
    startPosition = viewpoint->position.getValue();
    startOrientation = viewpoint->orientation.getValue();
}

void JwViewpointObject::respondToMotionMiddle(JwMotionGesture* gesture,
                                              const SbMatrix& gestureToObject,
                                              const SbMatrix& objectToGesture) {
    ZvViewpoint* viewpoint = getViewpoint();
    if (gesture == nullptr || viewpoint == nullptr) return;
    // Moving the gesture's centre leaves the viewpoint alone. The return comes before any sensor
    // is detached, so there is nothing to restore.
    if (gesture->getWhatToMove() == JwMotionGesture::CENTER) return;
    detachDraggerSyncSensors();
    detachViewpointFieldSensors();
    // The motion is applied to the saved start pose, not to the current one, so repeated calls do
    // not add up. With a start x of 2, motions of 1 and then 3 along x give 3 and then 5, not 6.
    const SbMatrix motion = gestureMatrix(gesture, gestureToObject, objectToGesture);
    SbVec3f position;
    motion.multVecMatrix(startPosition, position);
    SbRotation orientation;
    multMatrixRotation(motion, startOrientation, orientation);
    // Writing an equal value would still notify whatever watches the field, so unchanged fields
    // are left untouched.
    if (!(viewpoint->position.getValue() == position)) viewpoint->position.setValue(position);
    if (!(viewpoint->orientation.getValue() == orientation))
        viewpoint->orientation.setValue(orientation);
    updateTransform();
    attachDraggerSyncSensors();
    attachViewpointFieldSensors();
    // The dragger follows last, once the fields hold their final values and its own sensors are
    // back.
    syncDraggerToFields(getDragger());
}

void JwViewpointObject::updateSnapSource() { snapToIconCentre(FALSE); }

// A view through this viewpoint would look at its own icon from inside.
SbBool JwViewpointObject::shouldTraverse(SoAction* action) const {
    if (!JwIconicObject::shouldTraverse(action)) return FALSE;
    ZvViewpoint* viewpoint = getViewpoint();
    if (viewpoint == nullptr || action == nullptr) return TRUE;
    // The test below concerns what is seen or picked through the current view, so other kinds of
    // action traverse the icon regardless of where it lies.
    if (!action->isOfType(SoGLRenderAction::getClassTypeId()) &&
        !action->isOfType(SoRayPickAction::getClassTypeId()))
        return TRUE;
    SoState* state = action->getState();
    if (state == nullptr) return TRUE;
    const SbViewVolume& volume = SoViewVolumeElement::get(state);
    SbVec3f position;
    // The view volume is in world space, so the position is brought there by the model matrix
    // before the two are compared.
    SoModelMatrixElement::get(state).multVecMatrix(viewpoint->position.getValue(), position);
    const SbPlane nearPlane = volume.getPlane(volume.getNearDist());
    // The near plane's half space is the side towards the eye. With a near distance of 0.1, a
    // viewpoint at the eye itself is at distance 0 and its icon is skipped, while one 5 units
    // ahead is drawn and can be picked.
    return !nearPlane.isInHalfSpace(position);
}
