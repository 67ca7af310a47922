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
    // The transform's child index of accessory i.
    static int getRealAccessoryObjectIndex(int index) { return index + 1; }

    // The node's local matrix becomes L * matrix: the matrix acts after
    // the present placement.
    void applyTransformation(const SbMatrix& matrix) override;
    void saveUndoItemsForTransform() override;
    void attachDraggerSyncSensors() override;
    void detachDraggerSyncSensors() override;
    void syncDraggerToFields(SoDragger* dragger) override;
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

private:
    static void syncDraggerCB(void* data, SoSensor* sensor);
    // The transform's five placement fields, in undo order.
    SoField* placementField(int which) const;

    SoFieldSensor* syncSensors[5] = {};
};
