/*
 * Holds the built-in input sensors of a scene and feeds pointer and keyboard input into them.
 * setup() makes a 2D sensor, a keyboard sensor and a UserNavigator node, switches the sensors on
 * and routes their outputs to the navigator. After that the send methods hand input to the active
 * sensors, and the routes carry it on. A sensor that can't be made is reported and left out, while
 * setup() goes on with the rest.
 */
#include <playercore/YpInputDeviceManager.h>

#include "NodeLog.h"

#include <playercore/Yp2DInputSensor.h>
#include <playercore/YpExecutionContext.h>
#include <playercore/YpKeyboardInputSensor.h>

#include <new>

namespace {

// Makes a built-in node of the scene as native class T; null when the type
// is missing or its node is not a T.
template <class T>
T* makeBuiltin(YpExecutionContext* scene, const char* name) {
    YpNode* node = scene ? scene->createBuiltinNode(name) : nullptr;
    if (!node) return nullptr;
    // The reference is taken before the cast, so a node of the wrong type is released by the
    // matching unref() instead of being left behind.
    node->ref();
    T* sensor = dynamic_cast<T*>(node);
    if (!sensor) node->unref();
    return sensor;  // holds the reference taken here
}

}  // namespace

YpInputDeviceManager* ypCreateInputDeviceManager(YpExecutionContext* scene) {
    // Gives null instead of throwing when memory runs out, so the caller has to check the result.
    return new (std::nothrow) YpInputDeviceManager(scene);
}

YpInputDeviceManager::YpInputDeviceManager(YpExecutionContext* owner) : owner_(owner) {}

YpInputDeviceManager::~YpInputDeviceManager() {
    // clear() lets go of the sensors only; the navigator's reference is released separately.
    clear();
    if (navigator_) navigator_->unref();
}

void YpInputDeviceManager::setup() {
    auto* pointer = makeBuiltin<Yp2DInputSensor>(owner_, "TwoDInputSensor");
    if (pointer) {
        pointers_.push_back(pointer);
        // The send methods skip a sensor whose isActive is false, so without this call it would
        // get no input.
        pointer->setActive(true);
    } else {
        nodeWarning(0x8000056C, "Could not allocate a 2D input sensor");
    }
    auto* keyboard = makeBuiltin<YpKeyboardInputSensor>(owner_, "KeyboardInputSensor");
    if (keyboard) {
        keyboards_.push_back(keyboard);
        keyboard->setActive(true);
    } else {
        nodeWarning(0x8000056D, "Could not allocate a keyboard sensor");
    }
    navigator_ = owner_ ? owner_->createBuiltinNode("UserNavigator") : nullptr;
    if (!navigator_) {
        nodeWarning(0x8000056E, "Could not allocate a UserNavigator node -- expect problems");
        return;
    }
    navigator_->ref();
    // Route requests of the scene: made before any input that follows.
    if (pointer) {
        // owner_ can't be null here, since navigator_ was made through it.
        owner_->addRoute(pointer, "position", navigator_, "mousePosition");
        owner_->addRoute(pointer, "buttons", navigator_, "mouseButtons");
        owner_->addRoute(pointer, "extent", navigator_, "mouseExtent");
    }
    if (keyboard) {
        owner_->addRoute(keyboard, "key", navigator_, "keyboardKey");
        owner_->addRoute(keyboard, "pressed", navigator_, "keyPressed");
        owner_->addRoute(keyboard, "modifiers", navigator_, "keyboardModifiers");
    }
}

void YpInputDeviceManager::clear() {
    // Slots are set to null but not removed, so a second clear() releases nothing twice. The
    // getters then return null and the send loops pass over the slot.
    for (Yp2DInputSensor*& s : pointers_) {
        if (s) s->unref();
        s = nullptr;
    }
    for (YpKeyboardInputSensor*& s : keyboards_) {
        if (s) s->unref();
        s = nullptr;
    }
}

Yp2DInputSensor* YpInputDeviceManager::get2DSensor(int i) const {
    return i >= 0 && size_t(i) < pointers_.size() ? pointers_[size_t(i)] : nullptr;
}

YpKeyboardInputSensor* YpInputDeviceManager::getKeyboardSensor(int i) const {
    return i >= 0 && size_t(i) < keyboards_.size() ? keyboards_[size_t(i)] : nullptr;
}

void YpInputDeviceManager::sendPosition(float x, float y) {
    for (Yp2DInputSensor* s : pointers_)
        if (s && s->getIsActive()) s->sendPosition(x, y);
}

void YpInputDeviceManager::sendPositionAndButtons(float x, float y, const int32_t* buttons,
                                                  int count) {
    for (Yp2DInputSensor* s : pointers_) {
        if (!s || !s->getIsActive()) continue;
        // Position goes first, so the sensor has the point before the buttons that belong to it.
        s->sendPosition(x, y);
        s->sendButtons(buttons, count);
    }
}

int YpInputDeviceManager::sendExtent(float width, float height) {
    for (Yp2DInputSensor* s : pointers_)
        if (s && s->getIsActive()) s->sendExtent(width, height);
    // Counts slots, so null and inactive sensors are included in the result.
    return int(pointers_.size());
}

void YpInputDeviceManager::sendKey(int32_t key, bool pressed) {
    for (YpKeyboardInputSensor* s : keyboards_)
        if (s && s->getIsActive()) s->sendKey(key, pressed);
}

void YpInputDeviceManager::sendModifiers(const int32_t* values, int count) {
    for (YpKeyboardInputSensor* s : keyboards_)
        if (s && s->getIsActive()) s->sendModifiers(values, count);
}
