/*
 * Defines the input sensor nodes: a common base and its 2D, 6D and keyboard forms, which turn
 * device input into output events of the scene. Each class describes its fields in a static class
 * record, and the derived records name the base record as parent, so tag, isActive and event are
 * shared. A typed call such as sendPosition() packs its arguments and passes them with a field
 * constant to a send helper of the base class, which forwards to the event output functions. The
 * sensors don't check isActive themselves; callers do that before sending.
 */
#include <playercore/Yp2DInputSensor.h>
#include <playercore/Yp6DInputSensor.h>
#include <playercore/YpInputSensor.h>
#include <playercore/YpKeyboardInputSensor.h>

#include "EventOut.h"
#include "NodeFieldValues.h"

#include <playercore/YpNodeClass.h>

// ---- YpInputSensor

const YpNodeClass& YpInputSensor::nodeClass() {
    // Built once, on the first call, and kept until the program ends, so references to it stay
    // valid. The derived records take its address while they are being built, which makes sure
    // that this one exists first.
    static const YpNodeClass c("YpInputSensor", kYpInputSensorGuid, nullptr,
                               {
                                   {"tag", kYpMFString, kYpKindExposedField, nullptr},
                                   {"isActive", kYpSFBool, kYpKindEventOut, nullptr},
                                   {"event", kYpSFNode, kYpKindEventOut, nullptr},
                               });
    return c;
}

YpInputSensor::YpInputSensor(YpNodeFields* block, YpNodeType* type, YpExecutionContext* scene)
    : YpNode(block, type, scene) {}

// nodeClass() is static, so this names the base record whatever the object is. That is why each
// derived sensor has its own version, which reports its own guid.
const YpGuid& YpInputSensor::getTypeGuid() const { return nodeClass().getGuid(); }

bool YpInputSensor::getIsActive() const { return boolField(this, kIsActive); }

// Sends isActive as an event like any other output; getIsActive() reads the same field back.
void YpInputSensor::setActive(bool on) { sendBool(kIsActive, on); }

void YpInputSensor::sendBool(int k, bool value) { sendBoolOut(this, k, value); }

void YpInputSensor::sendInt(int k, int32_t value) { sendIntOut(this, k, value); }

// count is the number of floats, not of vectors: one 2D position is sent with a count of 2.
void YpInputSensor::sendFloats(int k, const float* values, int count) {
    sendFloatsOut(this, k, values, count);
}

void YpInputSensor::sendInts(int k, const int32_t* values, int count) {
    sendIntsOut(this, k, values, count);
}

// ---- Yp2DInputSensor

const YpNodeClass& Yp2DInputSensor::nodeClass() {
    // Only the fields added to the base are listed here. buttons is a list, so one event carries
    // the state of several buttons together.
    static const YpNodeClass c("Yp2DInputSensor", ypNodeClassGuid(0x42),
                               &YpInputSensor::nodeClass(),
                               {
                                   {"position", kYpSFVec2f, kYpKindEventOut, nullptr},
                                   {"buttons", kYpMFInt32, kYpKindEventOut, nullptr},
                                   {"extent", kYpSFVec2f, kYpKindEventOut, nullptr},
                               });
    return c;
}

YpNode* Yp2DInputSensor::create(YpNodeFields* block, YpNodeType* type, YpExecutionContext* scene) {
    return ypCreateNativeNode<Yp2DInputSensor>(block, type, scene);
}

YpNode* createYp2DInputSensor(YpNodeFields* block, YpNodeType* type, YpExecutionContext* scene) {
    return Yp2DInputSensor::create(block, type, scene);
}

Yp2DInputSensor::Yp2DInputSensor(YpNodeFields* block, YpNodeType* type, YpExecutionContext* scene)
    : YpInputSensor(block, type, scene) {}

const YpGuid& Yp2DInputSensor::getTypeGuid() const { return nodeClass().getGuid(); }

void Yp2DInputSensor::sendPosition(float x, float y) {
    // The array lives only for this call, so the send must be done with it on return.
    const float v[2] = {x, y};
    sendFloats(kPosition, v, 2);
}

// values has to hold at least count integers; neither is checked here.
void Yp2DInputSensor::sendButtons(const int32_t* values, int count) {
    sendInts(kButtons, values, count);
}

void Yp2DInputSensor::sendExtent(float width, float height) {
    const float v[2] = {width, height};
    sendFloats(kExtent, v, 2);
}

// ---- Yp6DInputSensor

const YpNodeClass& Yp6DInputSensor::nodeClass() {
    // Unlike in the 2D sensor, buttons is a single integer here, so a route that expects a list
    // doesn't fit it. Each of the ten buttons also has a boolean output of its own, and position
    // and orientation have three components each.
    static const YpNodeClass c("Yp6DInputSensor", ypNodeClassGuid(0x83),
                               &YpInputSensor::nodeClass(),
                               {
                                   {"position", kYpSFVec3f, kYpKindEventOut, nullptr},
                                   {"orientation", kYpSFVec3f, kYpKindEventOut, nullptr},
                                   {"buttons", kYpSFInt32, kYpKindEventOut, nullptr},
                                   {"whichButton", kYpSFInt32, kYpKindEventOut, nullptr},
                                   {"button1", kYpSFBool, kYpKindEventOut, nullptr},
                                   {"button2", kYpSFBool, kYpKindEventOut, nullptr},
                                   {"button3", kYpSFBool, kYpKindEventOut, nullptr},
                                   {"button4", kYpSFBool, kYpKindEventOut, nullptr},
                                   {"button5", kYpSFBool, kYpKindEventOut, nullptr},
                                   {"button6", kYpSFBool, kYpKindEventOut, nullptr},
                                   {"button7", kYpSFBool, kYpKindEventOut, nullptr},
                                   {"button8", kYpSFBool, kYpKindEventOut, nullptr},
                                   {"button9", kYpSFBool, kYpKindEventOut, nullptr},
                                   {"button10", kYpSFBool, kYpKindEventOut, nullptr},
                               });
    return c;
}

YpNode* Yp6DInputSensor::create(YpNodeFields* block, YpNodeType* type, YpExecutionContext* scene) {
    return ypCreateNativeNode<Yp6DInputSensor>(block, type, scene);
}

YpNode* createYp6DInputSensor(YpNodeFields* block, YpNodeType* type, YpExecutionContext* scene) {
    return Yp6DInputSensor::create(block, type, scene);
}

Yp6DInputSensor::Yp6DInputSensor(YpNodeFields* block, YpNodeType* type, YpExecutionContext* scene)
    : YpInputSensor(block, type, scene) {}

const YpGuid& Yp6DInputSensor::getTypeGuid() const { return nodeClass().getGuid(); }

// ---- YpKeyboardInputSensor

const YpNodeClass& YpKeyboardInputSensor::nodeClass() {
    // key and pressed are separate outputs, so one key stroke reaches the scene as two events.
    // modifiers is a list and is sent by a call of its own.
    static const YpNodeClass c("YpKeyboardInputSensor", ypNodeClassGuid(0x73),
                               &YpInputSensor::nodeClass(),
                               {
                                   {"key", kYpSFInt32, kYpKindEventOut, nullptr},
                                   {"pressed", kYpSFBool, kYpKindEventOut, nullptr},
                                   {"modifiers", kYpMFInt32, kYpKindEventOut, nullptr},
                               });
    return c;
}

YpNode* YpKeyboardInputSensor::create(YpNodeFields* block, YpNodeType* type,
                                      YpExecutionContext* scene) {
    return ypCreateNativeNode<YpKeyboardInputSensor>(block, type, scene);
}

YpNode* createYpKeyboardInputSensor(YpNodeFields* block, YpNodeType* type,
                                    YpExecutionContext* scene) {
    return YpKeyboardInputSensor::create(block, type, scene);
}

YpKeyboardInputSensor::YpKeyboardInputSensor(YpNodeFields* block, YpNodeType* type,
                                             YpExecutionContext* scene)
    : YpInputSensor(block, type, scene) {}

const YpGuid& YpKeyboardInputSensor::getTypeGuid() const { return nodeClass().getGuid(); }

void YpKeyboardInputSensor::sendKey(int32_t key, bool pressed) {
    // The key goes out before its state, so whoever reacts to pressed can already tell which key
    // is meant. In the other order, pressed would arrive while the sensor still showed the
    // previous key.
    sendInt(kKey, key);
    sendBool(kPressed, pressed);
}

void YpKeyboardInputSensor::sendModifiers(const int32_t* values, int count) {
    sendInts(kModifiers, values, count);
}
