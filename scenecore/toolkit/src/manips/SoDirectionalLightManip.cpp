/*
 * Implements a directional light that carries a dragger as its child and keeps the two in step.
 * Changes of direction or color reach the dragger through two sensors and fieldSensorCB; a drag
 * comes back through valueChangedCB, which writes only the direction. Sensors are detached around
 * such writes, so a change does not echo back. replaceNode and replaceManip swap the manip with a
 * light in a path, and transferFieldValues carries the values across.
 */
#include <scenecore/SoDirectionalLightManip.h>

#include "SoManipSupport.h"

#include <scenecore/SoCallbackAction.h>
#include <scenecore/SoChildList.h>
#include <scenecore/SoDirectionalLightDragger.h>
#include <scenecore/SoDragger.h>
#include <scenecore/SoFieldSensor.h>
#include <scenecore/SoGLRenderAction.h>
#include <scenecore/SoGetBoundingBoxAction.h>
#include <scenecore/SoGetMatrixAction.h>
#include <scenecore/SoHandleEventAction.h>
#include <scenecore/SoPickAction.h>
#include <scenecore/SoSearchAction.h>

SO_NODE_SOURCE(SoDirectionalLightManip, SoDirectionalLight)

void SoDirectionalLightManip::initClass() {
    SO_NODE_INIT_CLASS(SoDirectionalLightManip, SoDirectionalLight, "DirectionalLightManip");
}

SoDirectionalLightManip::SoDirectionalLightManip() {
    SO_NODE_CONSTRUCTOR(SoDirectionalLightManip);
    SO_NODE_IS_BUILT_IN();
    // The list must exist before setDragger, which stores the dragger in it.
    children = new SoChildList(this);
    directionFieldSensor = new SoFieldSensor(fieldSensorCB, this);
    colorFieldSensor = new SoFieldSensor(fieldSensorCB, this);
    // Priority 0 makes the sensors fire during the change itself; only then can getTriggerField
    // name the field that changed.
    directionFieldSensor->setPriority(0);
    colorFieldSensor->setPriority(0);
    attachSensors();
    setDragger(new SoDirectionalLightDragger);
}

SoDirectionalLightManip::~SoDirectionalLightManip() {
    // Comes first, while the child list still exists: it takes this manip's callback off the
    // dragger, which may outlive the manip if someone else holds it.
    setDragger(nullptr);
    delete directionFieldSensor;
    delete colorFieldSensor;
    delete children;
}

void SoDirectionalLightManip::attachSensors() {
    directionFieldSensor->attach(&direction);
    colorFieldSensor->attach(&color);
}

void SoDirectionalLightManip::detachSensors() {
    directionFieldSensor->detach();
    colorFieldSensor->detach();
}

SoChildList* SoDirectionalLightManip::getChildren() const { return children; }

int SoDirectionalLightManip::getNumChildren() const { return children->getLength(); }

SoDragger* SoDirectionalLightManip::getDragger() { return manipsupport::draggerOf(children); }

void SoDirectionalLightManip::setDragger(SoDragger* newDragger) {
    manipsupport::setDragger(this, children, newDragger, valueChangedCB, fieldSensorCB);
}

void SoDirectionalLightManip::copyContents(const SoFieldContainer* fromFC, SbBool copyConnections) {
    SoNode::copyContents(fromFC, copyConnections);
    // The cast is needed because getDragger is not const; the source is only read.
    auto* from =
        const_cast<SoDirectionalLightManip*>(static_cast<const SoDirectionalLightManip*>(fromFC));
    // The dragger is copied too, so the two manips do not share one. setDragger then aligns the
    // copy with the fields copied above.
    if (SoDragger* dragger = from->getDragger())
        setDragger(static_cast<SoDragger*>(dragger->copy(copyConnections)));
}

// ---- keeping dragger and fields in step

void SoDirectionalLightManip::fieldSensorCB(void* data, SoSensor* sensor) {
    auto* manip = static_cast<SoDirectionalLightManip*>(data);
    SoDragger* dragger = manip->getDragger();
    if (dragger == nullptr) return;
    // A null sensor gives a null trigger, which differs from both fields, so colour and direction
    // are both brought over; setDragger and transferFieldValues rely on this. A change of
    // direction alone skips the colour, and the reverse.
    const SoField* trigger =
        sensor != nullptr ? static_cast<SoFieldSensor*>(sensor)->getTriggerField() : nullptr;
    if (trigger != &manip->direction)
        manipsupport::setDraggerColor(dragger, manip->color.getValue());
    if (trigger != &manip->color) {
        // The dragger stays where it was placed; only its turn follows the light.
        SbVec3f where(0.0f, 0.0f, 0.0f);
        // setMotionMatrix replaces the whole matrix, so the position is read first and put back. A
        // dragger at (2, 0, 0) with a new direction (0, -1, 0) stays at (2, 0, 0) and turns from
        // -Z to -Y. Without a translation field the origin is used.
        if (SoField* field =
                manipsupport::draggerField(dragger, "translation", SoSFVec3f::getClassTypeId()))
            where = static_cast<SoSFVec3f*>(field)->getValue();
        SbMatrix motion;
        motion.setTransform(where, manipsupport::rotationToDirection(manip->direction.getValue()),
                            SbVec3f(1.0f, 1.0f, 1.0f), SbRotation(0.0f, 0.0f, 0.0f, 1.0f),
                            SbVec3f(0.0f, 0.0f, 0.0f));
        dragger->setMotionMatrix(motion);
    }
}

void SoDirectionalLightManip::valueChangedCB(void* data, SoDragger* dragger) {
    if (dragger == nullptr) return;
    auto* manip = static_cast<SoDirectionalLightManip*>(data);
    SbVec3f t;
    SbVec3f s;
    SbRotation r;
    SbRotation so;
    // Only the rotation is used further; a directional light has no field for position or scale.
    dragger->getMotionMatrix().getTransform(t, r, s, so, SbVec3f(0.0f, 0.0f, 0.0f));
    // With the sensor attached, writing the direction would run fieldSensorCB and set the
    // dragger's matrix again in the middle of its own change.
    manip->directionFieldSensor->detach();
    const SbVec3f aim = manipsupport::directionOfRotation(r);
    // Merely moving the dragger leaves its aim as it was, so the field is not touched and nothing
    // is notified.
    if (manip->direction.getValue() != aim) manip->direction.setValue(aim);
    manip->directionFieldSensor->attach(&manip->direction);
}

namespace {

// Both nodes must be directional lights, as the casts do not check.
void transferLight(const SoNode* from, SoNode* to) {
    const auto* light = static_cast<const SoDirectionalLight*>(from);
    auto* target = static_cast<SoDirectionalLight*>(to);
    using manipsupport::copyIfDifferent;
    copyIfDifferent(light->on, target->on);
    copyIfDifferent(light->intensity, target->intensity);
    copyIfDifferent(light->color, target->color);
    copyIfDifferent(light->direction, target->direction);
}

}  // namespace

void SoDirectionalLightManip::transferFieldValues(const SoDirectionalLight* from,
                                                  SoDirectionalLight* to) {
    SoDirectionalLightManip* manip =
        to->isOfType(getClassTypeId()) ? static_cast<SoDirectionalLightManip*>(to) : nullptr;
    // With the sensors off, the dragger is not updated field by field; the call with a null sensor
    // below updates it once, after all the values are in. A plain light as target has no dragger
    // and needs only the copying.
    if (manip != nullptr) manip->detachSensors();
    transferLight(from, to);
    if (manip == nullptr) return;
    fieldSensorCB(manip, nullptr);
    manip->attachSensors();
}

// ---- swapping in and out

int SoDirectionalLightManip::replaceNode(SoPath* path) {
    // Adapts transferFieldValues to the plain node signature of the shared helper, which checks
    // the tail's type before calling it.
    auto transfer = [](const SoNode* from, SoNode* to) {
        transferFieldValues(static_cast<const SoDirectionalLight*>(from),
                            static_cast<SoDirectionalLight*>(to));
    };
    return manipsupport::replaceLight(this, path, SoDirectionalLight::getClassTypeId(), transfer);
}

int SoDirectionalLightManip::replaceManip(SoPath* path, SoDirectionalLight* newOne) const {
    auto transfer = [](const SoNode* from, SoNode* to) {
        transferFieldValues(static_cast<const SoDirectionalLight*>(from),
                            static_cast<SoDirectionalLight*>(to));
    };
    return manipsupport::restoreLight(this, path, newOne, SoDirectionalLight::getClassTypeId(),
                                      transfer);
}

// ---- traversal: the dragger only; the light itself takes effect in rendering

void SoDirectionalLightManip::doAction(SoAction* action) {
    children->traverse(action, 0, manipsupport::lastChildToTraverse(action, getNumChildren()));
}

// The light is sent first, so it is already on when the dragger is drawn.
void SoDirectionalLightManip::GLRender(SoGLRenderAction* action) {
    SoDirectionalLight::GLRender(action);
    SoDirectionalLightManip::doAction(action);
}

void SoDirectionalLightManip::callback(SoCallbackAction* action) {
    SoDirectionalLightManip::doAction(action);
}

// Passing events down is what lets the dragger respond to the mouse.
void SoDirectionalLightManip::handleEvent(SoHandleEventAction* action) {
    SoDirectionalLightManip::doAction(action);
}

void SoDirectionalLightManip::pick(SoPickAction* action) {
    SoDirectionalLightManip::doAction(action);
}

void SoDirectionalLightManip::getMatrix(SoGetMatrixAction* action) {
    manipsupport::getChildrenMatrix(children, action);
}

void SoDirectionalLightManip::getBoundingBox(SoGetBoundingBoxAction* action) {
    manipsupport::getChildrenBoundingBox(children, action);
}

// Looks at this node alone and does not go down to the children, so a search does not find the
// dragger.
void SoDirectionalLightManip::search(SoSearchAction* action) { SoNode::search(action); }
