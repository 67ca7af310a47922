#pragma once
// The editing object on the node of an effect's first sub-effect: a
// tangible object that hands motion gestures to its effect and moves
// nothing itself.

#include <scenecore/JwTangibleObject.h>

class KxEffectServices;

class KxJwEffectObject : public JwTangibleObject {
    SO_NODE_HEADER(KxJwEffectObject);

public:
    static void initClass();
    KxJwEffectObject();
    explicit KxJwEffectObject(KxEffectServices* owner);

    void setEffect(KxEffectServices* owner) { effect = owner; }
    KxEffectServices* getEffect() const { return effect; }

    void applyTransformation(const SbMatrix&) override {}
    void saveUndoItemsForTransform() override {}
    // The matrices stay here: the effect reads what it needs off the gesture.
    void respondToMotionStart(JwMotionGesture* gesture, const SbMatrix&, const SbMatrix&) override;
    void respondToMotionMiddle(JwMotionGesture* gesture, const SbMatrix&, const SbMatrix&) override;
    void respondToMotionEnd(JwMotionGesture* gesture, const SbMatrix&, const SbMatrix&) override;
    void attachDraggerSyncSensors() override {}
    void detachDraggerSyncSensors() override {}
    void syncDraggerToFields(SoDragger*) override {}

protected:
    ~KxJwEffectObject() override;

private:
    KxEffectServices* effect = nullptr;
};
