/*
 * Provides a transform manip with a centerball dragger and its own two callbacks, which it hands
 * to the shared dragger code through its own setDragger. Field changes are passed on to the base
 * callback, while dragger changes are written back with CENTER_LAST.
 */
#include <scenecore/SoCenterballManip.h>

#include <scenecore/SoCenterballDragger.h>
#include <scenecore/SoFieldSensor.h>

#include "SoManipSupport.h"

SO_NODE_SOURCE(SoCenterballManip, SoTransformManip)

void SoCenterballManip::initClass() {
    SO_NODE_INIT_CLASS(SoCenterballManip, SoTransformManip, "CenterballManip");
}

SoCenterballManip::SoCenterballManip() {
    SO_NODE_CONSTRUCTOR(SoCenterballManip);
    SO_NODE_IS_BUILT_IN();
    // The base constructor has already made the five sensors; they are pointed at this class's
    // callback before the dragger goes in.
    for (SoFieldSensor* s : {rotateFieldSensor, translFieldSensor, scaleFieldSensor,
                             centerFieldSensor, scaleOrientFieldSensor})
        s->setFunction(fieldSensorCB);
    setDragger(new SoCenterballDragger);
    manipsupport::sizeSurroundScaleToGroup(getDragger());
}

// The base destructor would reach only its own callback, not this one.
SoCenterballManip::~SoCenterballManip() { SoCenterballManip::setDragger(nullptr); }

void SoCenterballManip::setDragger(SoDragger* newDragger) {
    manipsupport::setDragger(this, getChildren(), newDragger, valueChangedCB, fieldSensorCB);
}

void SoCenterballManip::fieldSensorCB(void* data, SoSensor* sensor) {
    SoTransformManip::fieldSensorCB(data, sensor);
}

// As the transform manip's, with the scale orientation written before the centre.
void SoCenterballManip::valueChangedCB(void* data, SoDragger* dragger) {
    if (dragger == nullptr) return;
    static_cast<SoCenterballManip*>(data)->takeDraggerValues(dragger, CENTER_LAST);
}
