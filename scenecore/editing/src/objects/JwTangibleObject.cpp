#include <scenecore/JwTangibleObject.h>

SO_NODE_ABSTRACT_SOURCE(JwTangibleObject, JwObject);

void JwTangibleObject::initClass() {
    SO_NODE_INIT_ABSTRACT_CLASS(JwTangibleObject, JwObject, "TangibleObject");
}

JwTangibleObject::JwTangibleObject() { SO_NODE_CONSTRUCTOR(JwTangibleObject); }

JwTangibleObject::~JwTangibleObject() = default;

void JwTangibleObject::respondToMotionStart(JwMotionGesture*, const SbMatrix&, const SbMatrix&) {}

void JwTangibleObject::respondToMotionMiddle(JwMotionGesture*, const SbMatrix&, const SbMatrix&) {}

void JwTangibleObject::respondToMotionEnd(JwMotionGesture*, const SbMatrix&, const SbMatrix&) {}
