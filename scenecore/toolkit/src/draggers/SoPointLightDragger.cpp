/*
 * A dragger for a point light's position, with one drag-point child and one translation field.
 * Dragging the child changes the motion matrix, and valueChangedCB copies the translation from it
 * to the field; a field set from elsewhere comes back through fieldSensorCB. Material, child look
 * and registration come from the lightdragger helpers.
 */
#include <scenecore/SoPointLightDragger.h>

#include "SoLightDraggerParts.h"
#include "SoSimpleDragger.h"

#include <scenecore/SoDragPointDragger.h>
#include <scenecore/SoFieldSensor.h>
#include <scenecore/SoMaterial.h>

SO_KIT_SOURCE(SoPointLightDragger, SoDragger)

void SoPointLightDragger::initClass() {
    SO_KIT_INIT_CLASS(SoPointLightDragger, SoDragger, "PointLightDragger");
}

SoPointLightDragger::SoPointLightDragger() {
    SO_KIT_CONSTRUCTOR(SoPointLightDragger);
    // The material precedes the translator and geomSeparator under topSeparator, so it colours
    // both unless they set their own.
    SO_KIT_ADD_CATALOG_ENTRY(material, SoMaterial, TRUE, topSeparator, geomSeparator, TRUE);
    SO_KIT_ADD_CATALOG_ENTRY(translator, SoDragPointDragger, TRUE, topSeparator, geomSeparator,
                             TRUE);
    if (firstInstance) {
        size_t size = 0;
        const char* bytes = draggerGeometry("pointLightDragger.ot", &size);
        readDefaultParts("pointLightDragger.ot", bytes, size);
    }
    SO_KIT_ADD_FIELD(translation, (0.0f, 0.0f, 0.0f));
    SO_KIT_INIT_INSTANCE();

    // Runs after the default geometry has been read, because the material is found by node name.
    lightdragger::copyOverallMaterial(this, "pointLightOverallMaterial");
    // The translator is null by default and connectChildren skips a missing child, so it has to
    // exist before setUpConnections.
    getAnyPart("translator", TRUE);

    addValueChangedCallback(valueChangedCB);
    fieldSensor = new SoFieldSensor(fieldSensorCB, this);
    fieldSensor->setPriority(0);
    setUpConnections(TRUE, TRUE);
}

SoPointLightDragger::~SoPointLightDragger() { delete fieldSensor; }

SbBool SoPointLightDragger::setUpConnections(SbBool onOff, SbBool doItAlways) {
    if (!doItAlways && connectionsSetUp == onOff) return onOff;
    if (onOff) {
        SoInteractionKit::setUpConnections(TRUE, FALSE);
        lightdragger::connectChildren(this, "pointLight", true);
        // Takes in the field's current value before the sensor is attached, since attaching alone
        // does not trigger the callback.
        fieldSensorCB(this, nullptr);
        if (fieldSensor->getAttachedField() != &translation) fieldSensor->attach(&translation);
    } else {
        lightdragger::connectChildren(this, "pointLight", false);
        if (fieldSensor->getAttachedField() != nullptr) fieldSensor->detach();
        SoInteractionKit::setUpConnections(FALSE, FALSE);
    }
    connectionsSetUp = onOff;
    return !onOff;
}

void SoPointLightDragger::setDefaultOnNonWritingFields() {
    translator.setDefault(TRUE);
    SoDragger::setDefaultOnNonWritingFields();
}

void SoPointLightDragger::valueChangedCB(void*, SoDragger* dragger) {
    auto* self = static_cast<SoPointLightDragger*>(dragger);
    // Only the translation is asked for, as this dragger has no field for rotation or scale. The
    // sensor is handed over along with the field it watches.
    simpledragger::copyMotionToField(self, self->fieldSensor, self->translation,
                                     simpledragger::Component::TRANSLATION);
}

void SoPointLightDragger::fieldSensorCB(void* data, SoSensor* sensor) {
    fieldSensorMotionCB(data, sensor);
}
