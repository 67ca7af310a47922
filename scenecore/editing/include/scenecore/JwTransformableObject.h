#pragma once
// Tangible object placed by a Transform wrapped around its node: child 0
// of the transform is the wrapped node, the further children are its
// accessories (sensors that travel with it). Moving the object changes the
// transform's five fields, and the dragger follows them. Grouping, shape,
// inline, PROTO and clone objects build on it.

#include <scenecore/JwTangibleObject.h>

class SoFieldSensor;
class SoSensor;
class ZvTransform;

class JwTransformableObject : public JwTangibleObject {
    SO_NODE_ABSTRACT_HEADER(JwTransformableObject);

public:
    static void initClass();

    virtual ZvTransform* getTransform() const;
    virtual int getNumAccessoryObjects() const;
    // Null, with a debug error, for an index that names no accessory.
    virtual JwObject* getAccessoryObject(int index) const;
    // -1 when the object is no accessory of this one.
    virtual int getAccessoryObjectIndex(const JwObject* object) const;
    virtual void addAccessoryObject(JwObject* object);
    virtual void insertAccessoryObject(JwObject* object, int index);
    // An index that names no accessory changes nothing.
    virtual void removeAccessoryObject(int index);
    virtual void removeAccessoryObject(JwObject* object);
    // The transform's child index of accessory i: every child after the
    // wrapped node here; objects that count accessories among other
    // children answer their own mapping.
    virtual int getRealAccessoryObjectIndex(int index) const { return index + 1; }
    // The form an undo calls with the accessory's recorded real index as
    // well; here the accessory index decides.
    virtual void insertAccessoryObject(JwObject* object, int index, int realIndex);

    // Accessories appear to the selection as values of the transform's
    // children field: they can be deleted from it and pasted into it.
    int deleteSubselectionField(JwApplyMode mode, ZvMFNode* field, int index,
                                int saveUndo) override;
    int deleteSubselectionField(JwApplyMode mode, ZvSFNode* field, int saveUndo) override;
    int pasteSubselectionField(JwApplyMode mode, ZvMFNode* field, int index, int saveUndo) override;
    int pasteSubselectionField(JwApplyMode mode, ZvSFNode* field, int saveUndo) override;

    // The node's local matrix becomes L * matrix: the matrix acts after
    // the present placement.
    void applyTransformation(const SbMatrix& matrix) override;
    void saveUndoItemsForTransform() override;
    void attachDraggerSyncSensors() override;
    void detachDraggerSyncSensors() override;
    void syncDraggerToFields(SoDragger* dragger) override;
    // Start notes the placement and the centre the gesture works about;
    // each step rewrites only the fields the gesture can change.
    void respondToMotionStart(JwMotionGesture* gesture, const SbMatrix& gestureToObject,
                              const SbMatrix& objectToGesture) override;
    void respondToMotionMiddle(JwMotionGesture* gesture, const SbMatrix& gestureToObject,
                               const SbMatrix& objectToGesture) override;
    // Accessories get objects of their own.
    void createSubObjects() override;

    // The node is of the type, or a transform whose one non-accessory
    // child is.
    static int isNodeOfType(ZvNode* node, SoType type);
    // The index of the transform's only non-accessory child; FALSE (and
    // -1) for none or more than one.
    static int getNonAccessoryChild(ZvTransform* transform, int& index);

protected:
    JwTransformableObject();
    ~JwTransformableObject() override;
    // Attaches to the node through its wrapper: a transform is its own
    // wrapper with the wrapped node moved to child 0; any other node gets
    // a new transform written only when needed.
    void setNodeWithTransform(ZvNode* node, SoType nodeType);
    void respondToGestureForCenter(JwMotionGesture* gesture, const SbMatrix& gestureToObject,
                                   const SbMatrix& objectToGesture);
    void respondToGestureForNonCenter(JwMotionGesture* gesture, const SbMatrix& gestureToObject,
                                      const SbMatrix& objectToGesture);
    // Which fields the gesture may write, so untouched ones keep their
    // exact values and default state.
    int canAffectRotation(JwMotionGesture* gesture) const;
    int canAffectTranslation(JwMotionGesture* gesture, const SbMatrix& gestureToObject,
                             const SbMatrix& objectToGesture) const;
    int canAffectScale(JwMotionGesture* gesture, const SbMatrix& objectToGesture) const;
    int canAffectScaleOrientation(JwMotionGesture* gesture, const SbMatrix& gestureToObject,
                                  const SbMatrix& objectToGesture) const;
    // Whether the matrix shears (skewed) or scales unevenly (nonUniform).
    static void getMatrixScrewiness(const SbMatrix& matrix, int& skewed, int& nonUniform);

private:
    static void syncDraggerCB(void* data, SoSensor* sensor);
    // The transform's five placement fields, in undo order.
    SoField* placementField(int which) const;

    // The gesture so far in the object's child space.
    static SbMatrix gestureMatrix(JwMotionGesture* gesture, const SbMatrix& gestureToObject,
                                  const SbMatrix& objectToGesture);
    void setPlacement(JwMotionGesture* gesture, const SbMatrix& gestureToObject,
                      const SbMatrix& objectToGesture, const SbVec3f& t, const SbRotation& r,
                      const SbVec3f& s, const SbRotation& so);

    SoFieldSensor* syncSensors[5] = {};
    SbMatrix startMatrix = SbMatrix::identity();
    SbVec3f gestureCenter{0.0f, 0.0f, 0.0f};
    int centerWasDefault = TRUE;
};
