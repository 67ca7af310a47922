/*
 * Connects the object behind a scene node with an effect. Motion gestures that reach the object
 * are passed on to the effect at start, middle and end, without the two matrices. The effect is
 * also how a search through the scene gets from the node to the asset the effect manipulates.
 */
#include <framework/KxEffectServices.h>
#include <framework/KxJwEffectObject.h>

SO_NODE_SOURCE(KxJwEffectObject, JwTangibleObject);

void KxJwEffectObject::initClass() {
    if (classTypeId.isBad())
        SO_NODE_INIT_CLASS(KxJwEffectObject, JwTangibleObject, "KxJwEffectObject");
}

KxJwEffectObject::KxJwEffectObject() { SO_NODE_CONSTRUCTOR(KxJwEffectObject); }

KxJwEffectObject::KxJwEffectObject(KxEffectServices* owner) : effect(owner) {
    SO_NODE_CONSTRUCTOR(KxJwEffectObject);
}

KxJwEffectObject::~KxJwEffectObject() = default;

void KxJwEffectObject::respondToMotionStart(JwMotionGesture* gesture, const SbMatrix&,
                                            const SbMatrix&) {
    // An object built without an effect ignores gestures.
    if (effect != nullptr) effect->respondToMotionStart(gesture);
}

void KxJwEffectObject::respondToMotionMiddle(JwMotionGesture* gesture, const SbMatrix&,
                                             const SbMatrix&) {
    if (effect != nullptr) effect->respondToMotionMiddle(gesture);
}

void KxJwEffectObject::respondToMotionEnd(JwMotionGesture* gesture, const SbMatrix&,
                                          const SbMatrix&) {
    if (effect != nullptr) effect->respondToMotionEnd(gesture);
}
