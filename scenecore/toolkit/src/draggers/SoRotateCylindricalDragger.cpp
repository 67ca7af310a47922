/*
 * Turns a drag into a rotation about the local Y axis by projecting the pointer onto a cylinder.
 * dragStart sizes the cylinder to the point that was hit, drag turns each new projected point into
 * a rotation from the start, and dragFinish restores the idle look. The resulting motion matrix is
 * copied to the rotation field by valueChangedCB, while a field sensor handles changes from the
 * field's side. The dragger owns its projector, which can be replaced but is not left null.
 */
#include <scenecore/SoRotateCylindricalDragger.h>

#include "SoSimpleDragger.h"

#include <scenecore/SbCylinder.h>
#include <scenecore/SbCylinderPlaneProjector.h>
#include <scenecore/SbLine.h>
#include <scenecore/SoSeparator.h>
#include <scenecore/SoSwitch.h>

SO_KIT_SOURCE(SoRotateCylindricalDragger, SoDragger)

void SoRotateCylindricalDragger::initClass() {
    SO_KIT_INIT_CLASS(SoRotateCylindricalDragger, SoDragger, "RotateCylindricalDragger");
}

namespace {

// Returns a new projector on each call, which the dragger then owns and deletes.
SbCylinderProjector* defaultProjector() { return new SbCylinderPlaneProjector(0.9f, TRUE); }

}  // namespace

SoRotateCylindricalDragger::SoRotateCylindricalDragger() {
    SO_KIT_CONSTRUCTOR(SoRotateCylindricalDragger);
    // Order matters within each switch: the idle part is child 0 and the active part child 1,
    // matching the 0 and 1 that dragFinish and dragStart pass to setSwitches. The switches
    // themselves are not public parts.
    SO_KIT_ADD_CATALOG_ENTRY(rotatorSwitch, SoSwitch, TRUE, geomSeparator, , FALSE);
    SO_KIT_ADD_CATALOG_ENTRY(rotator, SoSeparator, TRUE, rotatorSwitch, , TRUE);
    SO_KIT_ADD_CATALOG_ENTRY(rotatorActive, SoSeparator, TRUE, rotatorSwitch, , TRUE);
    SO_KIT_ADD_CATALOG_ENTRY(feedbackSwitch, SoSwitch, TRUE, geomSeparator, , FALSE);
    SO_KIT_ADD_CATALOG_ENTRY(feedback, SoSeparator, TRUE, feedbackSwitch, , TRUE);
    SO_KIT_ADD_CATALOG_ENTRY(feedbackActive, SoSeparator, TRUE, feedbackSwitch, , TRUE);
    if (firstInstance) {
        size_t size = 0;
        const char* bytes = draggerGeometry("rotateCylindricalDragger.ot", &size);
        readDefaultParts("rotateCylindricalDragger.ot", bytes, size);
    }
    SO_KIT_ADD_FIELD(rotation, (0.0f, 0.0f, 0.0f, 1.0f));
    SO_KIT_INIT_INSTANCE();

    simpledragger::setDefaultParts(this, "rotator", "rotateCylindrical");

    cylinderProjector = defaultProjector();
    addStartCallback(startCB);
    addMotionCallback(motionCB);
    addFinishCallback(doneCB);
    addValueChangedCallback(valueChangedCB);
    fieldSensor = new SoFieldSensor(fieldSensorCB, this);
    fieldSensor->setPriority(0);
    setUpConnections(TRUE, TRUE);
}

SoRotateCylindricalDragger::~SoRotateCylindricalDragger() {
    delete cylinderProjector;
    delete fieldSensor;
}

SbBool SoRotateCylindricalDragger::setUpConnections(SbBool onOff, SbBool doItAlways) {
    return setUpFieldConnections(onOff, doItAlways, fieldSensor, &rotation);
}

void SoRotateCylindricalDragger::startCB(void*, SoDragger* dragger) {
    static_cast<SoRotateCylindricalDragger*>(dragger)->dragStart();
}

void SoRotateCylindricalDragger::motionCB(void*, SoDragger* dragger) {
    static_cast<SoRotateCylindricalDragger*>(dragger)->drag();
}

void SoRotateCylindricalDragger::doneCB(void*, SoDragger* dragger) {
    static_cast<SoRotateCylindricalDragger*>(dragger)->dragFinish();
}

void SoRotateCylindricalDragger::valueChangedCB(void*, SoDragger* dragger) {
    auto* d = static_cast<SoRotateCylindricalDragger*>(dragger);
    simpledragger::copyMotionToField(d, d->fieldSensor, d->rotation);
}

void SoRotateCylindricalDragger::fieldSensorCB(void* data, SoSensor* sensor) {
    fieldSensorMotionCB(data, sensor);
}

void SoRotateCylindricalDragger::dragStart() {
    simpledragger::setSwitches(this, "rotator", 1);
    SbVec3f startHit = getLocalStartingPoint();
    SbLine axis(SbVec3f(0.0f, 0.0f, 0.0f), SbVec3f(0.0f, 1.0f, 0.0f));
    // The radius is the distance of the hit from the Y axis, so the cylinder passes through the
    // point that was picked. A hit at (3, 5, 4) has (0, 5, 0) as its closest axis point and gives
    // a radius of 5.
    float radius = (startHit - axis.getClosestPoint(startHit)).length();
    cylinderProjector->setCylinder(SbCylinder(axis, radius));
    // View volume and working space must be set before project() is called below. The working
    // space makes the projector take and return points in local space.
    cylinderProjector->setViewVolume(getViewVolume());
    cylinderProjector->setWorkingSpace(getLocalToWorldMatrix());
    simpledragger::setProjectorFront(cylinderProjector, getFrontOnProjector(), startHit);
    SbVec3f worldHit;
    // The start point is replaced by the projector's own result for the same pointer position.
    // drag() then compares two points from one projector, and the part does not jump at the first
    // motion. setStartingPoint takes world space, hence the conversion.
    getLocalToWorldMatrix().multVecMatrix(
        cylinderProjector->project(getNormalizedLocaterPosition()), worldHit);
    setStartingPoint(worldHit);
}

void SoRotateCylindricalDragger::drag() {
    SbVec3f newHit = projectLocater(cylinderProjector);
    SbRotation rot = cylinderProjector->getRotation(getLocalStartingPoint(), newHit);
    // The rotation is added to the matrix saved at the start of the drag, not to the current one,
    // so it covers the whole drag and small errors do not add up.
    setMotionMatrix(appendRotation(getStartMotionMatrix(), rot, SbVec3f(0.0f, 0.0f, 0.0f)));
}

void SoRotateCylindricalDragger::dragFinish() { simpledragger::setSwitches(this, "rotator", 0); }

// Takes ownership of `p`. Passing the current projector returns early, as deleting it would leave
// a dangling pointer; passing null brings back the default. The caller need not set the cylinder,
// view volume or working space, because dragStart sets them for each drag.
void SoRotateCylindricalDragger::setProjector(SbCylinderProjector* p) {
    if (p == cylinderProjector) return;
    delete cylinderProjector;
    cylinderProjector = p != nullptr ? p : defaultProjector();
}

void SoRotateCylindricalDragger::copyContents(const SoFieldContainer* fromFC,
                                              SbBool copyConnections) {
    // The base call copies the fields, but the projector is a plain pointer and needs a copy of
    // its own. Sharing it would make both destructors delete the same object.
    SoInteractionKit::copyContents(fromFC, copyConnections);
    const auto* from = static_cast<const SoRotateCylindricalDragger*>(fromFC);
    delete cylinderProjector;
    cylinderProjector = from->cylinderProjector != nullptr
                            ? static_cast<SbCylinderProjector*>(from->cylinderProjector->copy())
                            : defaultProjector();
}
