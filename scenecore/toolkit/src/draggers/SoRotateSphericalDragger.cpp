/*
 * Turns the dragger about its local origin by following the pointer over a sphere through the
 * picked point. The base dragger's callbacks lead to dragStart, drag and dragFinish. Each drag
 * step adds a small turn to the last motion matrix, and the value change that follows copies the
 * result into the rotation field. Edits to the field travel the other way through fieldSensor.
 * dragStart must run before drag, which continues from the hit point and matrix saved there.
 */
#include <scenecore/SoRotateSphericalDragger.h>

#include "SoSimpleDragger.h"

#include <scenecore/SbSphere.h>
#include <scenecore/SbSphereSectionProjector.h>
#include <scenecore/SoSeparator.h>
#include <scenecore/SoSwitch.h>

SO_KIT_SOURCE(SoRotateSphericalDragger, SoDragger)

void SoRotateSphericalDragger::initClass() {
    SO_KIT_INIT_CLASS(SoRotateSphericalDragger, SoDragger, "RotateSphericalDragger");
}

namespace {

// Makes a new projector on each call, and the caller takes ownership.
SbSphereProjector* defaultProjector() {
    auto* projector = new SbSphereSectionProjector(0.9f, TRUE);
    projector->setRadialFactor(0.85f);
    return projector;
}

}  // namespace

SoRotateSphericalDragger::SoRotateSphericalDragger() {
    SO_KIT_CONSTRUCTOR(SoRotateSphericalDragger);
    // With no right sibling given, the parts are appended in order: rotator is child 0 of its
    // switch and rotatorActive child 1, matching the numbers passed to setSwitches.
    SO_KIT_ADD_CATALOG_ENTRY(rotatorSwitch, SoSwitch, TRUE, geomSeparator, , FALSE);
    SO_KIT_ADD_CATALOG_ENTRY(rotator, SoSeparator, TRUE, rotatorSwitch, , TRUE);
    SO_KIT_ADD_CATALOG_ENTRY(rotatorActive, SoSeparator, TRUE, rotatorSwitch, , TRUE);
    SO_KIT_ADD_CATALOG_ENTRY(feedbackSwitch, SoSwitch, TRUE, geomSeparator, , FALSE);
    SO_KIT_ADD_CATALOG_ENTRY(feedback, SoSeparator, TRUE, feedbackSwitch, , TRUE);
    SO_KIT_ADD_CATALOG_ENTRY(feedbackActive, SoSeparator, TRUE, feedbackSwitch, , TRUE);
    // Read once for the class, and before setDefaultParts below asks for these nodes by name.
    if (firstInstance) {
        size_t size = 0;
        const char* bytes = draggerGeometry("rotateSphericalDragger.ot", &size);
        readDefaultParts("rotateSphericalDragger.ot", bytes, size);
    }
    SO_KIT_ADD_FIELD(rotation, (0.0f, 0.0f, 0.0f, 1.0f));
    SO_KIT_INIT_INSTANCE();

    simpledragger::setDefaultParts(this, "rotator", "rotateSpherical");

    sphereProjector = defaultProjector();
    addStartCallback(startCB);
    addMotionCallback(motionCB);
    addFinishCallback(doneCB);
    addValueChangedCallback(valueChangedCB);
    fieldSensor = new SoFieldSensor(fieldSensorCB, this);
    fieldSensor->setPriority(0);
    setUpConnections(TRUE, TRUE);
}

SoRotateSphericalDragger::~SoRotateSphericalDragger() {
    delete sphereProjector;
    delete fieldSensor;
}

SbBool SoRotateSphericalDragger::setUpConnections(SbBool onOff, SbBool doItAlways) {
    return setUpFieldConnections(onOff, doItAlways, fieldSensor, &rotation);
}

void SoRotateSphericalDragger::startCB(void*, SoDragger* dragger) {
    static_cast<SoRotateSphericalDragger*>(dragger)->dragStart();
}

void SoRotateSphericalDragger::motionCB(void*, SoDragger* dragger) {
    static_cast<SoRotateSphericalDragger*>(dragger)->drag();
}

void SoRotateSphericalDragger::doneCB(void*, SoDragger* dragger) {
    static_cast<SoRotateSphericalDragger*>(dragger)->dragFinish();
}

void SoRotateSphericalDragger::valueChangedCB(void*, SoDragger* dragger) {
    auto* d = static_cast<SoRotateSphericalDragger*>(dragger);
    simpledragger::copyMotionToField(d, d->fieldSensor, d->rotation);
}

void SoRotateSphericalDragger::fieldSensorCB(void* data, SoSensor* sensor) {
    fieldSensorMotionCB(data, sensor);
}

void SoRotateSphericalDragger::dragStart() {
    simpledragger::setSwitches(this, "rotator", 1);
    SbVec3f startHit = getLocalStartingPoint();
    // The radius is the distance from the origin to the pick, so the sphere passes through it: a
    // pick at (3, 4, 0) gives radius 5.
    sphereProjector->setSphere(SbSphere(SbVec3f(0.0f, 0.0f, 0.0f), startHit.length()));
    sphereProjector->setViewVolume(getViewVolume());
    sphereProjector->setWorkingSpace(getLocalToWorldMatrix());
    // With USE_PICK this asks the projector where startHit lies, so the sphere and the view must
    // be set first.
    simpledragger::setProjectorFront(sphereProjector, getFrontOnProjector(), startHit);
    // The start is projected like every later position, so a pointer that has not moved gives no
    // turn.
    getLocalToWorldMatrix().multVecMatrix(sphereProjector->project(getNormalizedLocaterPosition()),
                                          lastWorldHitPoint);
    lastMotionMatrix = getMotionMatrix();
}

void SoRotateSphericalDragger::drag() {
    sphereProjector->setViewVolume(getViewVolume());
    sphereProjector->setWorkingSpace(getLocalToWorldMatrix());
    SbVec3f previousHit;
    // The last hit is kept in world space and brought back through the current matrix, because
    // local space turns with the dragger.
    getWorldToLocalMatrix().multVecMatrix(lastWorldHitPoint, previousHit);
    SbVec3f newHit = sphereProjector->project(getNormalizedLocaterPosition());
    SbRotation rot = sphereProjector->getRotation(previousHit, newHit);
    // Each step adds the turn since the last one.
    SbMatrix newMatrix = appendRotation(lastMotionMatrix, rot, SbVec3f(0.0f, 0.0f, 0.0f));
    // Saved before setMotionMatrix, while the local-to-world matrix is still the one newHit was
    // computed in.
    getLocalToWorldMatrix().multVecMatrix(newHit, lastWorldHitPoint);
    lastMotionMatrix = newMatrix;
    setMotionMatrix(newMatrix);
}

void SoRotateSphericalDragger::dragFinish() { simpledragger::setSwitches(this, "rotator", 0); }

void SoRotateSphericalDragger::setProjector(SbSphereProjector* p) {
    // Passing the current projector again must not delete it.
    if (p == sphereProjector) return;
    delete sphereProjector;
    // The dragger now owns p and will delete it; null brings back the default projector.
    sphereProjector = p != nullptr ? p : defaultProjector();
}

void SoRotateSphericalDragger::copyContents(const SoFieldContainer* fromFC,
                                            SbBool copyConnections) {
    SoInteractionKit::copyContents(fromFC, copyConnections);
    const auto* from = static_cast<const SoRotateSphericalDragger*>(fromFC);
    // The projector is not a field, so the base copy leaves it out. Each dragger needs its own
    // copy, since both destructors delete theirs.
    delete sphereProjector;
    sphereProjector = from->sphereProjector != nullptr
                          ? static_cast<SbSphereProjector*>(from->sphereProjector->copy())
                          : defaultProjector();
}
