#include <scenecore/SoCenterballManip.h>

#include <scenecore/SoCenterballDragger.h>
#include <scenecore/SoChildList.h>
#include <scenecore/SoFieldSensor.h>

#include "SoManipSupport.h"

SO_NODE_SOURCE(SoCenterballManip, SoTransformManip)

void SoCenterballManip::initClass() {
    SO_NODE_INIT_CLASS(SoCenterballManip, SoTransformManip, "CenterballManip");
}

SoCenterballManip::SoCenterballManip() {
    SO_NODE_CONSTRUCTOR(SoCenterballManip);
    SO_NODE_IS_BUILT_IN();
    for (SoFieldSensor* s : {rotateFieldSensor, translFieldSensor, scaleFieldSensor,
                             centerFieldSensor, scaleOrientFieldSensor})
        s->setFunction(fieldSensorCB);
    setDragger(new SoCenterballDragger);
    manipsupport::sizeSurroundScaleToGroup(getDragger());
}

// The base destructor would reach only its own callback, not this one.
SoCenterballManip::~SoCenterballManip() { SoCenterballManip::setDragger(nullptr); }

void SoCenterballManip::setDragger(SoDragger* newDragger) {
    SoChildList* kids = getChildren();
    if (SoDragger* old = getDragger()) {
        old->removeValueChangedCallback(valueChangedCB, this);
        kids->remove(0);
    }
    if (newDragger == nullptr) return;
    if (kids->getLength() == 0)
        kids->append(newDragger);
    else
        kids->set(0, newDragger);
    fieldSensorCB(this, nullptr);
    newDragger->addValueChangedCallback(valueChangedCB, this);
}

void SoCenterballManip::fieldSensorCB(void* data, SoSensor* sensor) {
    SoTransformManip::fieldSensorCB(data, sensor);
}

void SoCenterballManip::valueChangedCB(void* data, SoDragger* dragger) {
    if (dragger == nullptr) return;
    auto* manip = static_cast<SoCenterballManip*>(data);
    const SbMatrix motion = dragger->getMotionMatrix();
    SbVec3f centre = manip->center.getValue();
    if (SoField* c = manipsupport::draggerField(dragger, "center", SoSFVec3f::getClassTypeId()))
        centre = static_cast<SoSFVec3f*>(c)->getValue();
    SbVec3f t;
    SbVec3f s;
    SbRotation r;
    SbRotation so;
    motion.getTransform(t, r, s, so, centre);
    manip->detachSensors();
    if (manip->rotation.getValue() != r) manip->rotation.setValue(r);
    if (manip->translation.getValue() != t) manip->translation.setValue(t);
    if (manip->scaleFactor.getValue() != s) manip->scaleFactor.setValue(s);
    if (manip->scaleOrientation.getValue() != so) manip->scaleOrientation.setValue(so);
    if (manip->center.getValue() != centre) manip->center.setValue(centre);
    manip->attachSensors();
}
