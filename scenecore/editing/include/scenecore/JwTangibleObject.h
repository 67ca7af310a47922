#pragma once
// Editable object with a place in space: it answers the start, steps and
// end of a motion gesture that the motion manager broadcasts through
// JwMotionCBData, saving its undo items before the motion starts.
// Transformable, grouping and shape objects build on it.

#include <scenecore/JwObject.h>
#include <scenecore/SbMatrix.h>
#include <scenecore/SbRotation.h>
#include <scenecore/ZvSFNode.h>

class JwMotionGesture;
class JwSelectionDetail;
class JwSnapSource;
class SoDragger;

class JwTangibleObject : public JwObject {
    SO_NODE_ABSTRACT_HEADER(JwTangibleObject);

public:
    // The object's dragger, a child of the object traversed with it.
    ZvSFNode draggerField;

    static void initClass();

    // Stores the dragger, moves the object's traversal to suit and keeps
    // the dragger in step with the object's fields.
    virtual void setDragger(SoDragger* dragger);
    virtual SoDragger* getDragger() const;
    virtual void applyTransformation(const SbMatrix& matrix) = 0;
    // Around the object's own undo items for one motion; with a dragger
    // they make undo restore the fields with the sync sensors detached and
    // then synchronise the dragger once.
    virtual void saveUndoItemsBeforeTransform();
    virtual void saveUndoItemsForTransform() = 0;
    virtual void saveUndoItemsAfterTransform();
    // The matrices take the gesture's working space to the object's local
    // space and back; steps and end get those of the start.
    virtual void respondToMotionStart(JwMotionGesture* gesture, const SbMatrix& gestureToObject,
                                      const SbMatrix& objectToGesture);
    virtual void respondToMotionMiddle(JwMotionGesture* gesture, const SbMatrix& gestureToObject,
                                       const SbMatrix& objectToGesture);
    virtual void respondToMotionEnd(JwMotionGesture* gesture, const SbMatrix& gestureToObject,
                                    const SbMatrix& objectToGesture);
    // Which handles the attached dragger offers.
    virtual int isWantingRotateHandles() { return TRUE; }
    virtual int isWantingTranslateHandles() { return TRUE; }
    virtual int isWantingScaleHandles() { return TRUE; }
    virtual int isWantingTranslatableCenter() { return TRUE; }
    virtual void setSubselectionDetailPickable(int, int, JwSelectionDetail*) {}
    virtual void updateSnapSource();
    virtual void attachDraggerSyncSensors() = 0;
    virtual void detachDraggerSyncSensors() = 0;
    virtual void syncDraggerToFields(SoDragger* dragger) = 0;
    // Traversal position from pickability and the dragger: a node that
    // cannot be picked is passed before and after its children.
    virtual void recomputePosition();

    // Every field but the dragger: a copy never shares it.
    void copyObjectContents(const JwObject* source) override;

    // The object's children (dragger, icon) are traversed at its one entry,
    // or only at the second of two; a node that cannot be picked is made
    // unpickable between the two entries.
    void GLRenderChildren(SoGLRenderAction* action) override;
    void callbackChildren(SoCallbackAction* action) override;
    void getBoundingBoxChildren(SoGetBoundingBoxAction* action) override;
    void getMatrixChildren(SoGetMatrixAction* action) override;
    void handleEventChildren(SoHandleEventAction* action) override;
    void rayPickChildren(SoRayPickAction* action) override;
    void countChildren(ZvCountAction* action) override;

    void setNodePickable(int flag);
    int getNodePickable() const { return nodePickable; }
    // Only editor draggers know pickability; others count as pickable.
    void setDraggerPickable(int flag);
    int getDraggerPickable() const;
    // Referenced while held.
    void setSnapSource(JwSnapSource* source);
    JwSnapSource* getSnapSource() const { return snapSource; }
    // out = rotation * the pure rotation of the matrix, which may scale or
    // shear; the image of z is kept exact.
    static void multMatrixRotation(const SbMatrix& matrix, const SbRotation& rotation,
                                   SbRotation& out);

protected:
    JwTangibleObject();
    ~JwTangibleObject() override;

private:
    // Whether this entry of the object traverses its children.
    int isTraversingChildren(SoAction* action) const;

    int nodePickable = TRUE;
    int savedPickStyle = 0;
    JwSnapSource* snapSource = nullptr;
};
