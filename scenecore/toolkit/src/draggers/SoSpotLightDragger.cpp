/*
 * Combines three ways to edit a spotlight: a translator child moves it, a rotator child aims it,
 * and dragging the beam cone itself sets the angle. Position and aim live in the motion matrix and
 * are mirrored in the translation and rotation fields, while angle exists only as a field and
 * shows as the scale of the cone. valueChangedCB copies matrix to fields and fieldSensorCB fields
 * to matrix and beam. Sensors are taken off around the dragger's own writes so the two directions
 * do not feed each other.
 */
#include <scenecore/SoSpotLightDragger.h>

#include "SoLightDraggerParts.h"
#include "SoSimpleDragger.h"

#include <scenecore/SbPlane.h>
#include <scenecore/SbPlaneProjector.h>
#include <scenecore/SoDragPointDragger.h>
#include <scenecore/SoFieldSensor.h>
#include <scenecore/SoMaterial.h>
#include <scenecore/SoRotateSphericalDragger.h>
#include <scenecore/SoRotation.h>
#include <scenecore/SoScale.h>
#include <scenecore/SoSeparator.h>
#include <scenecore/SoSwitch.h>
#include <scenecore/SoTranslation.h>

#include <algorithm>
#include <cmath>

SO_KIT_SOURCE(SoSpotLightDragger, SoDragger)

void SoSpotLightDragger::initClass() {
    SO_KIT_INIT_CLASS(SoSpotLightDragger, SoDragger, "SpotLightDragger");
}

namespace {

// The beam is never drawn narrower than 2.5 degrees nor wider than a right angle.
constexpr float kMinBeamAngle = 0.043633f;
constexpr float kRightAngle = 1.5707964f;

}  // namespace

SoSpotLightDragger::SoSpotLightDragger() {
    SO_KIT_CONSTRUCTOR(SoSpotLightDragger);
    // Placed ahead of the separators that follow, so it applies to the child draggers and the
    // beam.
    SO_KIT_ADD_CATALOG_ENTRY(material, SoMaterial, TRUE, topSeparator, geomSeparator, TRUE);
    SO_KIT_ADD_CATALOG_ENTRY(translatorSep, SoSeparator, TRUE, topSeparator, geomSeparator, FALSE);
    // Must come before translator in the separator, because a rotation affects only what follows
    // it.
    SO_KIT_ADD_CATALOG_ENTRY(translatorRotInv, SoRotation, TRUE, translatorSep, , FALSE);
    SO_KIT_ADD_CATALOG_ENTRY(translator, SoDragPointDragger, TRUE, translatorSep, , TRUE);
    SO_KIT_ADD_CATALOG_ENTRY(rotator, SoRotateSphericalDragger, TRUE, topSeparator, geomSeparator,
                             TRUE);
    SO_KIT_ADD_CATALOG_ENTRY(beamSep, SoSeparator, TRUE, topSeparator, geomSeparator, FALSE);
    // Placement comes before scale, so the cone is scaled about its own origin and then moved;
    // widening it does not shift that origin.
    SO_KIT_ADD_CATALOG_ENTRY(beamPlacement, SoTranslation, TRUE, beamSep, , TRUE);
    SO_KIT_ADD_CATALOG_ENTRY(beamScale, SoScale, TRUE, beamSep, , TRUE);
    SO_KIT_ADD_CATALOG_ENTRY(beamSwitch, SoSwitch, TRUE, beamSep, , FALSE);
    SO_KIT_ADD_CATALOG_ENTRY(beam, SoSeparator, TRUE, beamSwitch, , TRUE);
    SO_KIT_ADD_CATALOG_ENTRY(beamActive, SoSeparator, TRUE, beamSwitch, , TRUE);
    if (firstInstance) {
        size_t size = 0;
        const char* bytes = draggerGeometry("spotLightDragger.ot", &size);
        readDefaultParts("spotLightDragger.ot", bytes, size);
    }
    SO_KIT_ADD_FIELD(rotation, (0.0f, 0.0f, 0.0f, 1.0f));
    SO_KIT_ADD_FIELD(translation, (0.0f, 0.0f, 0.0f));
    SO_KIT_ADD_FIELD(angle, (1.0f));
    SO_KIT_INIT_INSTANCE();

    lightdragger::copyOverallMaterial(this, "spotLightOverallMaterial");
    // Makes sure both child draggers exist before setUpConnections connects them.
    getAnyPart("translator", TRUE);
    getAnyPart("rotator", TRUE);
    setPartAsDefault("beam", SbName("spotLightBeam"));
    setPartAsDefault("beamActive", SbName("spotLightBeamActive"));
    setPartAsDefault("beamPlacement", SbName("spotLightBeamPlacement"));
    setSwitchValue(getAnyPart("beamSwitch", TRUE), 0);

    planeProj = new SbPlaneProjector(FALSE);

    addStartCallback(startCB);
    addMotionCallback(motionCB);
    addFinishCallback(doneCB);
    addValueChangedCallback(valueChangedCB);
    rotFieldSensor = new SoFieldSensor(fieldSensorCB, this);
    rotFieldSensor->setPriority(0);
    translFieldSensor = new SoFieldSensor(fieldSensorCB, this);
    translFieldSensor->setPriority(0);
    angleFieldSensor = new SoFieldSensor(fieldSensorCB, this);
    angleFieldSensor->setPriority(0);
    setUpConnections(TRUE, TRUE);
}

SoSpotLightDragger::~SoSpotLightDragger() {
    delete planeProj;
    delete rotFieldSensor;
    delete translFieldSensor;
    delete angleFieldSensor;
}

SbBool SoSpotLightDragger::setUpConnections(SbBool onOff, SbBool doItAlways) {
    // A repeated request changes nothing; otherwise the result is the opposite state, which a
    // caller can pass back to restore what was there before.
    if (!doItAlways && connectionsSetUp == onOff) return onOff;
    if (onOff) {
        SoInteractionKit::setUpConnections(TRUE, FALSE);
        lightdragger::connectChildren(this, "spotLight", true);
        // A null sensor means no single field triggered the call, so matrix and beam are both
        // refreshed. This takes in edits made while the sensors were off, before they go back on.
        fieldSensorCB(this, nullptr);
        attachSensors();
    } else {
        lightdragger::connectChildren(this, "spotLight", false);
        detachSensors();
        // Taken down in the reverse order of the set-up.
        SoInteractionKit::setUpConnections(FALSE, FALSE);
    }
    connectionsSetUp = onOff;
    return !onOff;
}

void SoSpotLightDragger::attachSensors() {
    // Attaches only where needed, so the method may be called when some sensors are already on.
    if (rotFieldSensor->getAttachedField() != &rotation) rotFieldSensor->attach(&rotation);
    if (translFieldSensor->getAttachedField() != &translation)
        translFieldSensor->attach(&translation);
    if (angleFieldSensor->getAttachedField() != &angle) angleFieldSensor->attach(&angle);
}

void SoSpotLightDragger::detachSensors() {
    if (rotFieldSensor->getAttachedField() != nullptr) rotFieldSensor->detach();
    if (translFieldSensor->getAttachedField() != nullptr) translFieldSensor->detach();
    if (angleFieldSensor->getAttachedField() != nullptr) angleFieldSensor->detach();
}

void SoSpotLightDragger::setDefaultOnNonWritingFields() {
    // A connected angle must not be marked default even when it equals 1, or the connection could
    // be left out when writing.
    const bool driven = angle.isConnected() && angle.isConnectionEnabled();
    if (!driven && angle.getValue() == 1.0f) angle.setDefault(TRUE);
    // These parts are rebuilt from the fields, so they need not be written.
    for (SoSFNode* part : {&translatorRotInv, &beamScale, &translator, &rotator})
        part->setDefault(TRUE);
    SoDragger::setDefaultOnNonWritingFields();
}

// Expresses the half-angle as a scale of the cone: sine across, cosine along the axis. The field
// itself is not changed, even when the drawn angle is limited.
void SoSpotLightDragger::setBeamScaleFromAngle(float beamAngle) {
    float theta = beamAngle;
    if (theta < kMinBeamAngle) theta = kMinBeamAngle;
    if (theta > kRightAngle) theta = kRightAngle;
    // Not-a-number falls through both tests: draw the default beam then.
    if (std::isnan(theta)) theta = 1.0f;
    const float least = getMinScale();
    // At a right angle the cosine is about 0, and a zero scale would make the matrix singular, so
    // the minimum scale is used.
    const float c = std::max(std::cos(theta), least);
    const float s = std::max(std::sin(theta), least);
    auto* scale = static_cast<SoScale*>(getAnyPart("beamScale", TRUE));
    if (scale == nullptr) return;
    // An angle of 1 gives about (0.84, 0.84, 0.54).
    const SbVec3f wanted(s, s, c);
    if (scale->scaleFactor.getValue() != wanted) scale->scaleFactor.setValue(wanted);
}

// ---- dragging the beam

void SoSpotLightDragger::startCB(void*, SoDragger* dragger) {
    static_cast<SoSpotLightDragger*>(dragger)->dragStart();
}

void SoSpotLightDragger::motionCB(void*, SoDragger* dragger) {
    static_cast<SoSpotLightDragger*>(dragger)->drag();
}

void SoSpotLightDragger::doneCB(void*, SoDragger* dragger) {
    static_cast<SoSpotLightDragger*>(dragger)->dragFinish();
}

SbMatrix SoSpotLightDragger::worldToBeam() {
    SbMatrix partToLocal;
    SbMatrix localToPart;
    getPartToLocalMatrix("beamPlacement", partToLocal, localToPart);
    SbMatrix w = getWorldToLocalMatrix();
    // Points go from world to dragger space first, then into the space of beamPlacement; the order
    // of the product matters.
    w.multRight(localToPart);
    return w;
}

void SoSpotLightDragger::dragStart() {
    // Drags of translator or rotator reach these callbacks too; the beam must stay still for them.
    if (getActiveChildDragger() != nullptr) return;
    setSwitchValue(getAnyPart("beamSwitch", TRUE), 1);
    const SbMatrix w = worldToBeam();
    SbVec3f d;
    w.multVecMatrix(getWorldStartingPoint(), d);
    d.normalize();
    if (d[2] > 0.98f) {
        // Picked almost on the axis: take the plane through the axis that faces the eye.
        SbVec3f v;
        w.multDirMatrix(getViewVolume().getProjectionDirection(), v);
        v.normalize();
        v.negate();
        d = v.cross(SbVec3f(0.0f, 0.0f, 1.0f));
    }
    // A plane needs a direction off the axis; looking straight down it, any will do.
    if (d.cross(SbVec3f(0.0f, 0.0f, 1.0f)).length() < 1e-6f) d.setValue(1.0f, 0.0f, 0.0f);
    // The plane holds the beam's origin, its axis and the direction d, so pointer movement in it
    // opens or closes the cone.
    planeProj->setPlane(SbPlane(SbVec3f(0.0f, 0.0f, 0.0f), SbVec3f(0.0f, 0.0f, 1.0f), d));
}

void SoSpotLightDragger::drag() {
    if (getActiveChildDragger() != nullptr) return;
    SbMatrix partToLocal;
    SbMatrix localToPart;
    getPartToLocalMatrix("beamPlacement", partToLocal, localToPart);
    // The opposite path to worldToBeam, from part to local to world, as the projector works in
    // beam space.
    SbMatrix beamToWorld = partToLocal;
    beamToWorld.multRight(getLocalToWorldMatrix());
    const SbMatrix w = worldToBeam();

    planeProj->setViewVolume(getViewVolume());
    planeProj->setWorkingSpace(beamToWorld);
    SbVec3f q = planeProj->project(getNormalizedLocaterPosition());
    SbVec3f r;
    w.multVecMatrix(getWorldStartingPoint(), r);
    // Only the directions from the beam's origin matter for the angle, so both vectors become unit
    // length.
    q.normalize();
    r.normalize();

    const SbVec3f axis(0.0f, 0.0f, -1.0f);
    // The beam points along -z, so a positive z lies behind the light.
    const bool behind = q[2] > 0.0f;
    // The two cross products point opposite ways when the pointer and the starting point are on
    // different sides of the axis.
    const bool crossed = q.cross(axis).dot(r.cross(axis)) < 0.0f;
    const float old = angle.getValue();
    float next = 0.0f;
    // Outside the valid range the angle stops at an end: behind gives a right angle, crossed gives
    // 0, and both together pick the end nearer the old angle, so 0.5 goes to 0 and 1.2 to a right
    // angle. Otherwise it is the angle from the axis: q = (0.6, 0, -0.8) gives acos(0.8), about
    // 0.64. The inner clamp keeps rounding from pushing acos out of its domain.
    if (behind && crossed)
        next = std::fabs(kRightAngle - old) > std::fabs(old) ? 0.0f : kRightAngle;
    else if (behind)
        next = kRightAngle;
    else if (crossed)
        next = 0.0f;
    else
        next = std::clamp(std::acos(std::clamp(axis.dot(q), -1.0f, 1.0f)), 0.0f, kRightAngle);

    // Done by hand because the sensor that would update the beam is detached for the write below.
    setBeamScaleFromAngle(next);
    const bool attached = angleFieldSensor->getAttachedField() != nullptr;
    angleFieldSensor->detach();
    if (next != old) angle.setValue(next);
    if (attached) angleFieldSensor->attach(&angle);
    // The angle is not part of the motion matrix, so nothing else would tell listeners that the
    // value changed.
    valueChanged();
}

void SoSpotLightDragger::dragFinish() {
    if (getActiveChildDragger() != nullptr) return;
    setSwitchValue(getAnyPart("beamSwitch", TRUE), 0);
}

// ---- fields and motion matrix

void SoSpotLightDragger::valueChangedCB(void*, SoDragger* dragger) {
    auto* self = static_cast<SoSpotLightDragger*>(dragger);
    SbVec3f t;
    SbVec3f s;
    SbRotation r;
    SbRotation so;
    self->getMotionMatrix().getTransform(t, r, s, so, SbVec3f(0.0f, 0.0f, 0.0f));
    // Sensors stay off when connections were taken down.
    const bool attached = self->rotFieldSensor->getAttachedField() != nullptr;
    // All the sensors go off before the first write; otherwise setting rotation would push the old
    // translation back into the matrix.
    self->detachSensors();
    if (self->rotation.getValue() != r) self->rotation.setValue(r);
    if (self->translation.getValue() != t) self->translation.setValue(t);
    // Gets the same rotation as the field, so the frame of translator stays in step with the aim.
    lightdragger::setInverseRotation(self->getAnyPart("translatorRotInv", TRUE), r);
    if (attached) self->attachSensors();
}

void SoSpotLightDragger::fieldSensorCB(void* data, SoSensor* sensor) {
    auto* self = static_cast<SoSpotLightDragger*>(data);
    SoField* trigger =
        sensor != nullptr ? static_cast<SoFieldSensor*>(sensor)->getTriggerField() : nullptr;
    // A change to angle touches only the beam, and one to rotation or translation only the matrix;
    // with no trigger both are done.
    const bool updateMatrix = trigger != &self->angle;
    const bool updateBeam = trigger != &self->rotation && trigger != &self->translation;
    const float old = self->angle.getValue();
    if (updateMatrix) {
        SbMatrix motion = self->getMotionMatrix();
        self->workFieldsIntoTransform(motion);
        self->setMotionMatrix(motion);
        // Puts angle back if working the fields in or the callbacks run by setMotionMatrix altered
        // it.
        if (self->angle.getValue() != old) self->angle.setValue(old);
    }
    if (updateBeam) {
        self->setBeamScaleFromAngle(self->angle.getValue());
        // When the matrix was set, that call has already reported the change; a change of angle
        // alone must be reported here.
        if (!updateMatrix) self->valueChanged();
    }
}
