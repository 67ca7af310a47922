#pragma once
// Editable object with a place in space: it answers the start, steps and
// end of a motion gesture that the motion manager broadcasts through
// JwMotionCBData, saving its undo items before the motion starts.
// Transformable, grouping and shape objects build on it.

#include <scenecore/JwObject.h>
#include <scenecore/SbMatrix.h>

class JwMotionGesture;

class JwTangibleObject : public JwObject {
    SO_NODE_ABSTRACT_HEADER(JwTangibleObject);

public:
    static void initClass();

    virtual void applyTransformation(const SbMatrix& matrix) = 0;
    // Around the object's own undo items for one motion.
    virtual void saveUndoItemsBeforeTransform() {}
    virtual void saveUndoItemsForTransform() = 0;
    virtual void saveUndoItemsAfterTransform() {}
    // The matrices take the gesture's working space to the object's local
    // space and back; steps and end get those of the start.
    virtual void respondToMotionStart(JwMotionGesture* gesture, const SbMatrix& gestureToObject,
                                      const SbMatrix& objectToGesture);
    virtual void respondToMotionMiddle(JwMotionGesture* gesture, const SbMatrix& gestureToObject,
                                       const SbMatrix& objectToGesture);
    virtual void respondToMotionEnd(JwMotionGesture* gesture, const SbMatrix& gestureToObject,
                                    const SbMatrix& objectToGesture);

protected:
    JwTangibleObject();
    ~JwTangibleObject() override;
};
