/*
 * Joins a drag-point dragger and a spherical rotator in one dragger, and keeps the translation and
 * rotation fields in step with the motion matrix. A change of the matrix runs valueChangedCB,
 * which splits it into the two fields; a write to either field reaches fieldSensorCB, which works
 * the fields back into the matrix. The sensors are off while valueChangedCB writes, so the two
 * directions do not feed each other. setUpConnections links or unlinks the children and sensors
 * together.
 */
#include <scenecore/SoDirectionalLightDragger.h>

#include "SoLightDraggerParts.h"
#include "SoSimpleDragger.h"

#include <scenecore/SoDragPointDragger.h>
#include <scenecore/SoFieldSensor.h>
#include <scenecore/SoMaterial.h>
#include <scenecore/SoRotateSphericalDragger.h>
#include <scenecore/SoRotation.h>
#include <scenecore/SoSeparator.h>

SO_KIT_SOURCE(SoDirectionalLightDragger, SoDragger)

void SoDirectionalLightDragger::initClass() {
    SO_KIT_INIT_CLASS(SoDirectionalLightDragger, SoDragger, "DirectionalLightDragger");
}

SoDirectionalLightDragger::SoDirectionalLightDragger() {
    SO_KIT_CONSTRUCTOR(SoDirectionalLightDragger);
    SO_KIT_ADD_CATALOG_ENTRY(material, SoMaterial, TRUE, topSeparator, geomSeparator, TRUE);
    SO_KIT_ADD_CATALOG_ENTRY(translatorSep, SoSeparator, TRUE, topSeparator, geomSeparator, TRUE);
    // Stands before translator under translatorSep, so the rotation that valueChangedCB passes to
    // it acts on the translator and, held in by the separator, not on the rotator.
    SO_KIT_ADD_CATALOG_ENTRY(translatorRotInv, SoRotation, TRUE, translatorSep, , TRUE);
    SO_KIT_ADD_CATALOG_ENTRY(translator, SoDragPointDragger, TRUE, translatorSep, , TRUE);
    SO_KIT_ADD_CATALOG_ENTRY(rotator, SoRotateSphericalDragger, TRUE, topSeparator, geomSeparator,
                             TRUE);
    if (firstInstance) {
        size_t size = 0;
        const char* bytes = draggerGeometry("directionalLightDragger.ot", &size);
        readDefaultParts("directionalLightDragger.ot", bytes, size);
    }
    SO_KIT_ADD_FIELD(translation, (0.0f, 0.0f, 0.0f));
    SO_KIT_ADD_FIELD(rotation, (0.0f, 0.0f, 0.0f, 1.0f));
    SO_KIT_INIT_INSTANCE();

    lightdragger::copyOverallMaterial(this, "directionalLightOverallMaterial");
    getAnyPart("translator", TRUE);
    getAnyPart("rotator", TRUE);

    addValueChangedCallback(valueChangedCB);
    // Both sensors must exist before setUpConnections, which reads their attached fields.
    translFieldSensor = new SoFieldSensor(fieldSensorCB, this);
    translFieldSensor->setPriority(0);
    rotFieldSensor = new SoFieldSensor(fieldSensorCB, this);
    rotFieldSensor->setPriority(0);
    setUpConnections(TRUE, TRUE);
}

SoDirectionalLightDragger::~SoDirectionalLightDragger() {
    delete translFieldSensor;
    delete rotFieldSensor;
}

// If the state already matches, returns onOff and does nothing; otherwise switches and returns
// !onOff. doItAlways skips that check, as the constructor asks for the first set-up.
SbBool SoDirectionalLightDragger::setUpConnections(SbBool onOff, SbBool doItAlways) {
    if (!doItAlways && connectionsSetUp == onOff) return onOff;
    if (onOff) {
        SoInteractionKit::setUpConnections(TRUE, FALSE);
        lightdragger::connectChildren(this, "directionalLight", true);
        // Called by hand because attaching a sensor does not report the value a field already has.
        fieldSensorCB(this, nullptr);
        if (rotFieldSensor->getAttachedField() != &rotation) rotFieldSensor->attach(&rotation);
        if (translFieldSensor->getAttachedField() != &translation)
            translFieldSensor->attach(&translation);
    } else {
        lightdragger::connectChildren(this, "directionalLight", false);
        if (rotFieldSensor->getAttachedField() != nullptr) rotFieldSensor->detach();
        if (translFieldSensor->getAttachedField() != nullptr) translFieldSensor->detach();
        SoInteractionKit::setUpConnections(FALSE, FALSE);
    }
    connectionsSetUp = onOff;
    return !onOff;
}

void SoDirectionalLightDragger::setDefaultOnNonWritingFields() {
    translatorRotInv.setDefault(TRUE);
    translator.setDefault(TRUE);
    rotator.setDefault(TRUE);
    SoDragger::setDefaultOnNonWritingFields();
}

void SoDirectionalLightDragger::valueChangedCB(void*, SoDragger* dragger) {
    auto* self = static_cast<SoDirectionalLightDragger*>(dragger);
    SbVec3f t;
    SbVec3f s;
    SbRotation r;
    SbRotation so;
    self->getMotionMatrix().getTransform(t, r, s, so, SbVec3f(0.0f, 0.0f, 0.0f));
    // Sensors stay off when connections were taken down.
    const bool attached = self->rotFieldSensor->getAttachedField() != nullptr;
    // Off during the writes, or the first setValue would run fieldSensorCB with translation new
    // and rotation still old, and turn the matrix back.
    self->translFieldSensor->detach();
    self->rotFieldSensor->detach();
    // Equal values are not written, so an unchanged field notifies nobody.
    if (self->translation.getValue() != t) self->translation.setValue(t);
    if (self->rotation.getValue() != r) self->rotation.setValue(r);
    lightdragger::setInverseRotation(self->getAnyPart("translatorRotInv", TRUE), r);
    if (attached) {
        self->translFieldSensor->attach(&self->translation);
        self->rotFieldSensor->attach(&self->rotation);
    }
}

void SoDirectionalLightDragger::fieldSensorCB(void* data, SoSensor* sensor) {
    fieldSensorMotionCB(data, sensor);
}
