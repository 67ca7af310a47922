/*
 * Implements the helpers the simple draggers call: choosing default parts, flipping switches,
 * copying motion into a field, limiting scale ratios and reading modifier keys. They keep no state
 * of their own; everything lives in the kit, dragger, sensor or field passed in.
 */
#include "SoSimpleDragger.h"

#include <scenecore/SoInteractionKit.h>
#include <scenecore/SoKeyboardEvent.h>

#include <cmath>
#include <string>

namespace simpledragger {

namespace {

std::string capitalized(const char* text) {
    std::string s(text);
    // Changes only a to z, independent of the locale; empty text is returned as it is.
    if (!s.empty() && s[0] >= 'a' && s[0] <= 'z') s[0] = static_cast<char>(s[0] - 'a' + 'A');
    return s;
}

SoNode* partNode(SoInteractionKit* kit, const std::string& name) {
    SoField* field = kit->getField(name.c_str());
    // The cast holds only for names of kit parts, whose fields are SoSFNode; an unknown name gives
    // null.
    return field != nullptr ? static_cast<SoSFNode*>(field)->getValue() : nullptr;
}

}  // namespace

void setDefaultParts(SoInteractionKit* kit, const char* mainPart, const char* prefix) {
    const std::string main = mainPart;
    // "scaler" with prefix "scale1" becomes "scale1Scaler".
    const std::string defMain = prefix + capitalized(mainPart);
    kit->setPartAsDefault(main.c_str(), SbName(defMain.c_str()));
    kit->setPartAsDefault((main + "Active").c_str(), SbName((defMain + "Active").c_str()));
    kit->setPartAsDefault("feedback", SbName((std::string(prefix) + "Feedback").c_str()));
    kit->setPartAsDefault("feedbackActive",
                          SbName((std::string(prefix) + "FeedbackActive").c_str()));
    // Comes after the parts are set, since setting them brings their parent switches into being.
    setSwitches(kit, mainPart, 0);
}

void setSwitches(SoInteractionKit* kit, const char* mainPart, int which) {
    SoInteractionKit::setSwitchValue(partNode(kit, std::string(mainPart) + "Switch"), which);
    SoInteractionKit::setSwitchValue(partNode(kit, "feedbackSwitch"), which);
}

namespace {

struct Decomposed {
    SbVec3f translation;
    SbRotation rotation;
    SbVec3f scaleFactor;
    SbRotation scaleOrientation;
};

Decomposed decompose(SoDragger* dragger) {
    Decomposed d;
    SbMatrix motion = dragger->getMotionMatrix();
    SoDragger::getTransformFast(motion, d.translation, d.rotation, d.scaleFactor,
                                d.scaleOrientation);
    return d;
}

}  // namespace

void copyMotionToField(SoDragger* dragger, SoFieldSensor* sensor, SoSFVec3f& field,
                       Component component) {
    Decomposed d = decompose(dragger);
    const SbVec3f& value = component == Component::SCALE_FACTOR ? d.scaleFactor : d.translation;
    // Read before detach, which clears the attached field.
    const bool attached = sensor->getAttachedField() != nullptr;
    sensor->detach();
    // Skipping equal values avoids needless notification of whatever is connected to the field.
    if (field.getValue() != value) field.setValue(value);
    if (attached) sensor->attach(&field);
}

void copyMotionToField(SoDragger* dragger, SoFieldSensor* sensor, SoSFRotation& field) {
    Decomposed d = decompose(dragger);
    const bool attached = sensor->getAttachedField() != nullptr;
    sensor->detach();
    if (field.getValue() != d.rotation) field.setValue(d.rotation);
    if (attached) sensor->attach(&field);
}

float scaleRatio(float newLength, float oldLength) {
    // Tests the sizes without sign, so a small divisor of either sign is caught before the
    // division.
    if (std::fabs(newLength) < 0.0001f || std::fabs(oldLength) < 0.0001f) return 1.0f;
    float factor = newLength / oldLength;
    // Lengths of opposite sign give a negative ratio, such as -3 / 2 = -1.5, which also ends at a
    // positive minimum.
    return factor < SoDragger::getMinScale() ? SoDragger::getMinScale() : factor;
}

int32_t grabbedKeyChange(SoDragger* dragger) {
    SoHandleEventAction* action = dragger->getHandleEventAction();
    if (action == nullptr || action->getGrabber() != dragger) return 0;
    const SoEvent* event = action->getEvent();
    // The cast below is valid only for keyboard events, so other types must leave here.
    if (!SoKeyboardEvent::isKeyPressEvent(event, SoKeyboardEvent::ANY) &&
        !SoKeyboardEvent::isKeyReleaseEvent(event, SoKeyboardEvent::ANY))
        return 0;
    return static_cast<const SoKeyboardEvent*>(event)->getKey();
}

}  // namespace simpledragger
