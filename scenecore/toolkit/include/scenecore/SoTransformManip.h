#pragma once
// A transform node that carries a dragger as a hidden child and keeps the
// two in step: a drag writes the five transform fields, a field change
// moves the dragger. Applications swap one in for a transform on a path
// (replaceNode) and back (replaceManip); the kinds of manip set the dragger.

#include <scenecore/SoTransform.h>

class SoChildList;
class SoDragger;
class SoFieldSensor;
class SoPath;
class SoSensor;

class SoTransformManip : public SoTransform {
    SO_NODE_HEADER(SoTransformManip)

public:
    SoTransformManip();
    static void initClass();

    // Child 0 when it is a dragger, else null.
    SoDragger* getDragger();

    // Puts this manip in place of the transform the path ends at; 1 when done.
    int replaceNode(SoPath* path);
    // Puts newOne (a new transform when null) in place of this manip at the
    // path's end, with this manip's values; 1 when done.
    int replaceManip(SoPath* path, SoTransform* newOne) const;

    SoChildList* getChildren() const override;

    void doAction(SoAction* action) override;
    void GLRender(SoGLRenderAction* action) override;
    void callback(SoCallbackAction* action) override;
    void getBoundingBox(SoGetBoundingBoxAction* action) override;
    void getMatrix(SoGetMatrixAction* action) override;
    void handleEvent(SoHandleEventAction* action) override;
    void pick(SoPickAction* action) override;
    void search(SoSearchAction* action) override;

protected:
    ~SoTransformManip() override;

    virtual void setDragger(SoDragger* newDragger);
    void copyContents(const SoFieldContainer* fromFC, SbBool copyConnections) override;

    // Copies the five values of `from` into `to`, each only when it differs;
    // a manip destination then moves its dragger.
    static void transferFieldValues(const SoTransform* from, SoTransform* to);
    static void valueChangedCB(void* data, SoDragger* dragger);
    static void fieldSensorCB(void* data, SoSensor* sensor);

    // Writes the values the dragger's motion gives into the fields that
    // differ, with the sensors detached; a kind may write the centre last.
    enum WriteOrder { CENTER_BEFORE_ORIENTATION, CENTER_LAST };
    void takeDraggerValues(SoDragger* dragger, WriteOrder order);

    // A kind may point them at its own callback.
    SoFieldSensor* rotateFieldSensor;
    SoFieldSensor* translFieldSensor;
    SoFieldSensor* scaleFieldSensor;
    SoFieldSensor* centerFieldSensor;
    SoFieldSensor* scaleOrientFieldSensor;

private:
    int getNumChildren() const;
    void attachSensors();
    void detachSensors();
    // Lets a surround-scale part of the dragger size itself anew along the path.
    void updateSurroundScale(SoPath* path);
    // The last index the action's path uses below this node, or the last child.
    int lastChildToTraverse(SoAction* action) const;

    SoChildList* children;
};
