/*
 * A spot light that the user places, aims and widens with a dragger kept as child 0. Location and
 * direction travel as the dragger's motion matrix, the cut-off angle as the dragger's own "angle"
 * field, and colour goes one way only, from light to dragger. Sensors on those four fields drive
 * fieldSensorCB; the dragger's value-changed callback drives the way back and detaches the sensors
 * of the fields it writes. Because setting the matrix can itself set off that callback, the order
 * of steps in fieldSensorCB matters.
 */
#include <scenecore/SoSpotLightManip.h>

#include "SoManipSupport.h"

#include <scenecore/SoCallbackAction.h>
#include <scenecore/SoChildList.h>
#include <scenecore/SoDragger.h>
#include <scenecore/SoFieldSensor.h>
#include <scenecore/SoGLRenderAction.h>
#include <scenecore/SoGetBoundingBoxAction.h>
#include <scenecore/SoGetMatrixAction.h>
#include <scenecore/SoHandleEventAction.h>
#include <scenecore/SoPickAction.h>
#include <scenecore/SoSearchAction.h>
#include <scenecore/SoSpotLightDragger.h>

SO_NODE_SOURCE(SoSpotLightManip, SoSpotLight)

void SoSpotLightManip::initClass() {
    SO_NODE_INIT_CLASS(SoSpotLightManip, SoSpotLight, "SpotLightManip");
}

SoSpotLightManip::SoSpotLightManip() {
    SO_NODE_CONSTRUCTOR(SoSpotLightManip);
    SO_NODE_IS_BUILT_IN();
    children = new SoChildList(this);
    locationFieldSensor = new SoFieldSensor(fieldSensorCB, this);
    directionFieldSensor = new SoFieldSensor(fieldSensorCB, this);
    cutOffAngleFieldSensor = new SoFieldSensor(fieldSensorCB, this);
    colorFieldSensor = new SoFieldSensor(fieldSensorCB, this);
    // Priority 0 makes each sensor fire during the change itself, not later from the delay queue.
    for (SoFieldSensor* s :
         {locationFieldSensor, directionFieldSensor, cutOffAngleFieldSensor, colorFieldSensor})
        s->setPriority(0);
    // The dragger comes after the sensors and the child list, because setDragger works on that
    // list and passes fieldSensorCB a manip that must be complete.
    attachSensors();
    setDragger(new SoSpotLightDragger);
}

SoSpotLightManip::~SoSpotLightManip() {
    // Needs the child list, so it runs before the deletes; it also takes the manip's callback off
    // a dragger that may outlive the manip.
    setDragger(nullptr);
    delete locationFieldSensor;
    delete directionFieldSensor;
    delete cutOffAngleFieldSensor;
    delete colorFieldSensor;
    delete children;
}

void SoSpotLightManip::attachSensors() {
    locationFieldSensor->attach(&location);
    directionFieldSensor->attach(&direction);
    cutOffAngleFieldSensor->attach(&cutOffAngle);
    colorFieldSensor->attach(&color);
}

void SoSpotLightManip::detachSensors() {
    locationFieldSensor->detach();
    directionFieldSensor->detach();
    cutOffAngleFieldSensor->detach();
    colorFieldSensor->detach();
}

SoChildList* SoSpotLightManip::getChildren() const { return children; }

int SoSpotLightManip::getNumChildren() const { return children->getLength(); }

SoDragger* SoSpotLightManip::getDragger() { return manipsupport::draggerOf(children); }

void SoSpotLightManip::setDragger(SoDragger* newDragger) {
    manipsupport::setDragger(this, children, newDragger, valueChangedCB, fieldSensorCB);
}

void SoSpotLightManip::copyContents(const SoFieldContainer* fromFC, SbBool copyConnections) {
    SoNode::copyContents(fromFC, copyConnections);
    auto* from = const_cast<SoSpotLightManip*>(static_cast<const SoSpotLightManip*>(fromFC));
    // The const_cast above is there because getDragger is not const. The copy is installed after
    // the fields are copied, so that it takes their values and not the defaults.
    if (SoDragger* dragger = from->getDragger())
        setDragger(static_cast<SoDragger*>(dragger->copy(copyConnections)));
}

// ---- keeping dragger and fields in step

namespace {

SoSFFloat* draggerAngle(SoDragger* dragger) {
    // Null when the dragger has no such field of its own; both callers then leave the angle alone.
    // The cast relies on draggerField checking the type.
    return static_cast<SoSFFloat*>(
        manipsupport::draggerField(dragger, "angle", SoSFFloat::getClassTypeId()));
}

}  // namespace

void SoSpotLightManip::fieldSensorCB(void* data, SoSensor* sensor) {
    auto* manip = static_cast<SoSpotLightManip*>(data);
    SoDragger* dragger = manip->getDragger();
    if (dragger == nullptr) return;
    const SoField* trigger =
        sensor != nullptr ? static_cast<SoFieldSensor*>(sensor)->getTriggerField() : nullptr;
    const bool placed = trigger == &manip->location || trigger == &manip->direction;
    const bool widened = trigger == &manip->cutOffAngle;
    const bool recoloured = trigger == &manip->color;
    // True for a call without a sensor, as after a transfer: the trigger is then null and matches
    // none of the four fields.
    const bool all = !placed && !widened && !recoloured;

    if (recoloured || all) manipsupport::setDraggerColor(dragger, manip->color.getValue());
    // Saved before the matrix is set, because that can reach valueChangedCB, which copies the
    // dragger's angle into the light. With a new cut-off of 0.5 and a dragger still at 0.7, the
    // light would drop to 0.7; the saved 0.5 is put back and then given to the dragger.
    const float cutOff = manip->cutOffAngle.getValue();
    if (placed || all) {
        // Built afresh, not edited in place: the dragger's scale returns to 1, and since the
        // rotation comes from the direction alone, any roll about the beam is not kept.
        SbMatrix motion;
        motion.setTransform(manip->location.getValue(),
                            manipsupport::rotationToDirection(manip->direction.getValue()),
                            SbVec3f(1.0f, 1.0f, 1.0f), SbRotation(0.0f, 0.0f, 0.0f, 1.0f),
                            SbVec3f(0.0f, 0.0f, 0.0f));
        dragger->setMotionMatrix(motion);
    }
    // Moving the dragger may have handed its own angle back to the light.
    if (manip->cutOffAngle.getValue() != cutOff) manip->cutOffAngle.setValue(cutOff);
    if (widened || all) {
        if (SoSFFloat* angle = draggerAngle(dragger))
            angle->setValue(manip->cutOffAngle.getValue());
    }
}

void SoSpotLightManip::valueChangedCB(void* data, SoDragger* dragger) {
    if (dragger == nullptr) return;
    auto* manip = static_cast<SoSpotLightManip*>(data);
    SbVec3f t;
    SbVec3f s;
    SbRotation r;
    SbRotation so;
    dragger->getMotionMatrix().getTransform(t, r, s, so, SbVec3f(0.0f, 0.0f, 0.0f));
    // All three are detached before the first write. Otherwise writing the direction would run
    // fieldSensorCB, which would build a matrix from the new direction and the old location and
    // throw the dragger back. The colour sensor stays attached, as colour is not written here.
    manip->directionFieldSensor->detach();
    manip->locationFieldSensor->detach();
    manip->cutOffAngleFieldSensor->detach();
    // An unturned dragger gives (0, 0, -1); one turned +90 degrees about x gives (0, 1, 0).
    const SbVec3f aim = manipsupport::directionOfRotation(r);
    if (manip->direction.getValue() != aim) manip->direction.setValue(aim);
    if (manip->location.getValue() != t) manip->location.setValue(t);
    if (SoSFFloat* angle = draggerAngle(dragger))
        if (manip->cutOffAngle.getValue() != angle->getValue())
            manip->cutOffAngle.setValue(angle->getValue());
    manip->directionFieldSensor->attach(&manip->direction);
    manip->locationFieldSensor->attach(&manip->location);
    manip->cutOffAngleFieldSensor->attach(&manip->cutOffAngle);
}

namespace {

void transferLight(const SoNode* from, SoNode* to) {
    const auto* light = static_cast<const SoSpotLight*>(from);
    auto* target = static_cast<SoSpotLight*>(to);
    using manipsupport::copyIfDifferent;
    // The on, intensity and dropOffRate fields have no sensor and do not show in the dragger; they
    // are copied only so that the light shines the same after a swap.
    copyIfDifferent(light->on, target->on);
    copyIfDifferent(light->intensity, target->intensity);
    copyIfDifferent(light->color, target->color);
    copyIfDifferent(light->location, target->location);
    copyIfDifferent(light->direction, target->direction);
    copyIfDifferent(light->dropOffRate, target->dropOffRate);
    copyIfDifferent(light->cutOffAngle, target->cutOffAngle);
}

}  // namespace

void SoSpotLightManip::transferFieldValues(const SoSpotLight* from, SoSpotLight* to) {
    SoSpotLightManip* manip =
        to->isOfType(getClassTypeId()) ? static_cast<SoSpotLightManip*>(to) : nullptr;
    // With the sensors attached, each copied field would update the dragger from a mix of old and
    // new values.
    if (manip != nullptr) manip->detachSensors();
    transferLight(from, to);
    if (manip == nullptr) return;
    // One push of the finished set; the null sensor asks for everything.
    fieldSensorCB(manip, nullptr);
    manip->attachSensors();
}

// ---- swapping in and out

int SoSpotLightManip::replaceNode(SoPath* path) {
    auto transfer = [](const SoNode* from, SoNode* to) {
        transferFieldValues(static_cast<const SoSpotLight*>(from), static_cast<SoSpotLight*>(to));
    };
    return manipsupport::replaceLight(this, path, SoSpotLight::getClassTypeId(), transfer);
}

int SoSpotLightManip::replaceManip(SoPath* path, SoSpotLight* newOne) const {
    auto transfer = [](const SoNode* from, SoNode* to) {
        transferFieldValues(static_cast<const SoSpotLight*>(from), static_cast<SoSpotLight*>(to));
    };
    return manipsupport::restoreLight(this, path, newOne, SoSpotLight::getClassTypeId(), transfer);
}

// ---- traversal: the dragger only; the light itself takes effect in rendering

void SoSpotLightManip::doAction(SoAction* action) {
    // The qualified calls to this method in the actions below bypass virtual dispatch, so a
    // subclass that overrides doAction does not change them.
    children->traverse(action, 0, manipsupport::lastChildToTraverse(action, getNumChildren()));
}

void SoSpotLightManip::GLRender(SoGLRenderAction* action) {
    // Sets up the light before the dragger is drawn.
    SoSpotLight::GLRender(action);
    SoSpotLightManip::doAction(action);
}

void SoSpotLightManip::callback(SoCallbackAction* action) { SoSpotLightManip::doAction(action); }

void SoSpotLightManip::handleEvent(SoHandleEventAction* action) {
    SoSpotLightManip::doAction(action);
}

void SoSpotLightManip::pick(SoPickAction* action) { SoSpotLightManip::doAction(action); }

void SoSpotLightManip::getMatrix(SoGetMatrixAction* action) {
    manipsupport::getChildrenMatrix(children, action);
}

void SoSpotLightManip::getBoundingBox(SoGetBoundingBoxAction* action) {
    manipsupport::getChildrenBoundingBox(children, action);
}

// Leaves the dragger's inner nodes out of the search.
void SoSpotLightManip::search(SoSearchAction* action) { SoNode::search(action); }
