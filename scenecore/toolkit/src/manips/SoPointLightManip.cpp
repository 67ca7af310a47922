/*
 * A point light that the user moves with a dragger kept as child 0 of its own child list. Data
 * runs both ways: field sensors push location and colour into the dragger, and the dragger's
 * value-changed callback pulls its translation back into location. The location sensor is detached
 * while the callback writes, so the two directions do not chase each other. Swaps with a plain
 * light go through the shared helpers, with transferFieldValues as the copying step. Rendering
 * applies the light and then traverses the dragger.
 */
#include <scenecore/SoPointLightManip.h>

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
#include <scenecore/SoPointLightDragger.h>
#include <scenecore/SoSearchAction.h>

SO_NODE_SOURCE(SoPointLightManip, SoPointLight)

void SoPointLightManip::initClass() {
    SO_NODE_INIT_CLASS(SoPointLightManip, SoPointLight, "PointLightManip");
}

SoPointLightManip::SoPointLightManip() {
    SO_NODE_CONSTRUCTOR(SoPointLightManip);
    SO_NODE_IS_BUILT_IN();
    children = new SoChildList(this);
    locationFieldSensor = new SoFieldSensor(fieldSensorCB, this);
    colorFieldSensor = new SoFieldSensor(fieldSensorCB, this);
    // Priority 0 sensors fire at once instead of waiting in the delay queue, so the dragger
    // follows within the setValue call itself.
    locationFieldSensor->setPriority(0);
    colorFieldSensor->setPriority(0);
    attachSensors();
    setDragger(new SoPointLightDragger);
}

SoPointLightManip::~SoPointLightManip() {
    // Goes first, while the child list still exists. A dragger that something else keeps alive
    // must not hold a callback into a deleted manip.
    setDragger(nullptr);
    delete locationFieldSensor;
    delete colorFieldSensor;
    delete children;
}

void SoPointLightManip::attachSensors() {
    locationFieldSensor->attach(&location);
    colorFieldSensor->attach(&color);
}

void SoPointLightManip::detachSensors() {
    locationFieldSensor->detach();
    colorFieldSensor->detach();
}

SoChildList* SoPointLightManip::getChildren() const { return children; }

int SoPointLightManip::getNumChildren() const { return children->getLength(); }

SoDragger* SoPointLightManip::getDragger() { return manipsupport::draggerOf(children); }

void SoPointLightManip::setDragger(SoDragger* newDragger) {
    manipsupport::setDragger(this, children, newDragger, valueChangedCB, fieldSensorCB);
}

void SoPointLightManip::copyContents(const SoFieldContainer* fromFC, SbBool copyConnections) {
    SoNode::copyContents(fromFC, copyConnections);
    auto* from = const_cast<SoPointLightManip*>(static_cast<const SoPointLightManip*>(fromFC));
    // The fields are copied by now, so the copied dragger starts from the right state. It replaces
    // the one the constructor made; a source without a dragger leaves that one in place.
    if (SoDragger* dragger = from->getDragger())
        setDragger(static_cast<SoDragger*>(dragger->copy(copyConnections)));
}

// ---- keeping dragger and fields in step

void SoPointLightManip::fieldSensorCB(void* data, SoSensor* sensor) {
    auto* manip = static_cast<SoPointLightManip*>(data);
    SoDragger* dragger = manip->getDragger();
    if (dragger == nullptr) return;
    // A null trigger, as in a call without a sensor, differs from both fields, so both branches
    // below run. A change of one field skips the other's branch.
    const SoField* trigger =
        sensor != nullptr ? static_cast<SoFieldSensor*>(sensor)->getTriggerField() : nullptr;
    if (trigger != &manip->location)
        manipsupport::setDraggerColor(dragger, manip->color.getValue());
    if (trigger != &manip->color) {
        // Only the place changes: the dragger keeps its turn and size.
        SbMatrix motion = dragger->getMotionMatrix();
        const SbVec3f& where = manip->location.getValue();
        // Row 3 holds the translation: a location of (2, 5, -1) puts 2, 5, -1 in its first three
        // entries.
        for (int i = 0; i < 3; ++i) motion[3][i] = where[i];
        dragger->setMotionMatrix(motion);
    }
}

void SoPointLightManip::valueChangedCB(void* data, SoDragger* dragger) {
    if (dragger == nullptr) return;
    auto* manip = static_cast<SoPointLightManip*>(data);
    SbVec3f t;
    SbVec3f s;
    SbRotation r;
    SbRotation so;
    // Rotation and scale come out of the split too but are dropped, since a point light has no
    // field for them.
    dragger->getMotionMatrix().getTransform(t, r, s, so, SbVec3f(0.0f, 0.0f, 0.0f));
    manip->locationFieldSensor->detach();
    if (manip->location.getValue() != t) manip->location.setValue(t);
    manip->locationFieldSensor->attach(&manip->location);
}

namespace {

void transferLight(const SoNode* from, SoNode* to) {
    const auto* light = static_cast<const SoPointLight*>(from);
    auto* target = static_cast<SoPointLight*>(to);
    using manipsupport::copyIfDifferent;
    copyIfDifferent(light->on, target->on);
    copyIfDifferent(light->intensity, target->intensity);
    copyIfDifferent(light->color, target->color);
    copyIfDifferent(light->location, target->location);
}

}  // namespace

void SoPointLightManip::transferFieldValues(const SoPointLight* from, SoPointLight* to) {
    SoPointLightManip* manip =
        to->isOfType(getClassTypeId()) ? static_cast<SoPointLightManip*>(to) : nullptr;
    // Otherwise each copied field would push a half-updated light into the dragger; one full push
    // follows the copy instead.
    if (manip != nullptr) manip->detachSensors();
    transferLight(from, to);
    if (manip == nullptr) return;
    fieldSensorCB(manip, nullptr);
    manip->attachSensors();
}

// ---- swapping in and out

int SoPointLightManip::replaceNode(SoPath* path) {
    // Captures nothing, so it converts to the function pointer that replaceLight takes.
    auto transfer = [](const SoNode* from, SoNode* to) {
        transferFieldValues(static_cast<const SoPointLight*>(from), static_cast<SoPointLight*>(to));
    };
    return manipsupport::replaceLight(this, path, SoPointLight::getClassTypeId(), transfer);
}

int SoPointLightManip::replaceManip(SoPath* path, SoPointLight* newOne) const {
    auto transfer = [](const SoNode* from, SoNode* to) {
        transferFieldValues(static_cast<const SoPointLight*>(from), static_cast<SoPointLight*>(to));
    };
    return manipsupport::restoreLight(this, path, newOne, SoPointLight::getClassTypeId(), transfer);
}

// ---- traversal: the dragger only; the light itself takes effect in rendering

void SoPointLightManip::doAction(SoAction* action) {
    children->traverse(action, 0, manipsupport::lastChildToTraverse(action, getNumChildren()));
}

void SoPointLightManip::GLRender(SoGLRenderAction* action) {
    // The light goes first, so it is already in effect when the dragger is drawn.
    SoPointLight::GLRender(action);
    SoPointLightManip::doAction(action);
}

void SoPointLightManip::callback(SoCallbackAction* action) { SoPointLightManip::doAction(action); }

void SoPointLightManip::handleEvent(SoHandleEventAction* action) {
    SoPointLightManip::doAction(action);
}

void SoPointLightManip::pick(SoPickAction* action) { SoPointLightManip::doAction(action); }

void SoPointLightManip::getMatrix(SoGetMatrixAction* action) {
    manipsupport::getChildrenMatrix(children, action);
}

void SoPointLightManip::getBoundingBox(SoGetBoundingBoxAction* action) {
    manipsupport::getChildrenBoundingBox(children, action);
}

// The children are not traversed here, so a search does not descend into the dragger.
void SoPointLightManip::search(SoSearchAction* action) { SoNode::search(action); }
