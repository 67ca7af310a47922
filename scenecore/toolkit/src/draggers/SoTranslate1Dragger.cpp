/*
 * Slides geometry along the local x axis under the pointer and keeps the motion matrix and the
 * translation field in step. A drag start lays a line through the hit point, each motion projects
 * the pointer onto it and moves from the matrix held at the start, and the finish resets the
 * switches. Matrix changes go out to the field through the value-changed callback, while edits to
 * the field come back through the sensor.
 */
#include <scenecore/SoTranslate1Dragger.h>

#include "SoSimpleDragger.h"

#include <scenecore/SbLine.h>
#include <scenecore/SoSeparator.h>
#include <scenecore/SoSwitch.h>

SO_KIT_SOURCE(SoTranslate1Dragger, SoDragger)

void SoTranslate1Dragger::initClass() {
    SO_KIT_INIT_CLASS(SoTranslate1Dragger, SoDragger, "Translate1Dragger");
}

SoTranslate1Dragger::SoTranslate1Dragger() {
    SO_KIT_CONSTRUCTOR(SoTranslate1Dragger);
    SO_KIT_ADD_CATALOG_ENTRY(translatorSwitch, SoSwitch, TRUE, geomSeparator, , FALSE);
    SO_KIT_ADD_CATALOG_ENTRY(translator, SoSeparator, TRUE, translatorSwitch, , TRUE);
    SO_KIT_ADD_CATALOG_ENTRY(translatorActive, SoSeparator, TRUE, translatorSwitch, , TRUE);
    SO_KIT_ADD_CATALOG_ENTRY(feedbackSwitch, SoSwitch, TRUE, geomSeparator, , FALSE);
    SO_KIT_ADD_CATALOG_ENTRY(feedback, SoSeparator, TRUE, feedbackSwitch, , TRUE);
    SO_KIT_ADD_CATALOG_ENTRY(feedbackActive, SoSeparator, TRUE, feedbackSwitch, , TRUE);
    // The geometry is read for the first instance only; later ones reuse those class-wide
    // defaults.
    if (firstInstance) {
        size_t size = 0;
        const char* bytes = draggerGeometry("translate1Dragger.ot", &size);
        readDefaultParts("translate1Dragger.ot", bytes, size);
    }
    SO_KIT_ADD_FIELD(translation, (0.0f, 0.0f, 0.0f));
    SO_KIT_INIT_INSTANCE();

    simpledragger::setDefaultParts(this, "translator", "translate1");

    lineProjector = new SbLineProjector;
    addStartCallback(startCB);
    addMotionCallback(motionCB);
    addFinishCallback(finishCB);
    addValueChangedCallback(valueChangedCB);
    fieldSensor = new SoFieldSensor(fieldSensorCB, this);
    // Priority 0 makes the sensor fire at once on a field change instead of waiting in the delay
    // queue.
    fieldSensor->setPriority(0);
    // Comes after the sensor is created, because the connection is made with it.
    setUpConnections(TRUE, TRUE);
}

SoTranslate1Dragger::~SoTranslate1Dragger() {
    delete lineProjector;
    delete fieldSensor;
}

SbBool SoTranslate1Dragger::setUpConnections(SbBool onOff, SbBool doItAlways) {
    return setUpFieldConnections(onOff, doItAlways, fieldSensor, &translation);
}

void SoTranslate1Dragger::startCB(void*, SoDragger* dragger) {
    static_cast<SoTranslate1Dragger*>(dragger)->dragStart();
}

void SoTranslate1Dragger::motionCB(void*, SoDragger* dragger) {
    static_cast<SoTranslate1Dragger*>(dragger)->drag();
}

void SoTranslate1Dragger::finishCB(void*, SoDragger* dragger) {
    static_cast<SoTranslate1Dragger*>(dragger)->dragFinish();
}

void SoTranslate1Dragger::valueChangedCB(void*, SoDragger* dragger) {
    auto* d = static_cast<SoTranslate1Dragger*>(dragger);
    simpledragger::copyMotionToField(d, d->fieldSensor, d->translation,
                                     simpledragger::Component::TRANSLATION);
}

void SoTranslate1Dragger::fieldSensorCB(void* data, SoSensor* sensor) {
    fieldSensorMotionCB(data, sensor);
}

void SoTranslate1Dragger::dragStart() {
    simpledragger::setSwitches(this, "translator", 1);
    SbVec3f startHit = getLocalStartingPoint();
    // The second point lies one unit along x, so a hit at (2, 1, 0) gives the line through (3, 1,
    // 0), and y and z stay at the hit.
    lineProjector->setLine(SbLine(startHit, startHit + SbVec3f(1.0f, 0.0f, 0.0f)));
}

void SoTranslate1Dragger::drag() {
    SbVec3f newHit = projectLocater(lineProjector);
    SbVec3f startHit = getLocalStartingPoint();
    // The offset is measured from the start hit and applied to the start matrix, so motions don't
    // pile up: from x = 2, hits at 3 and then 5 give offsets 1 and 3.
    setMotionMatrix(appendTranslation(getStartMotionMatrix(), newHit - startHit));
}

void SoTranslate1Dragger::dragFinish() { simpledragger::setSwitches(this, "translator", 0); }
