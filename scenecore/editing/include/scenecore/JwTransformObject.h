#pragma once
// Editable object of a Transform that is its own node (no wrapper): its
// children are its child objects, and the children that are accessories
// (sensors) are counted among the transform's children wherever they are.

#include <scenecore/JwGroupingObject.h>

class JwTransformObject : public JwGroupingObject {
    SO_NODE_HEADER(JwTransformObject);

public:
    static void initClass();
    JwTransformObject();

    // Clears childrenReadOnly and makes the transform always written.
    void setNode(ZvNode* node) override;
    ZvBaseGroup* getGroupNode() const override;
    SoPath* getPathToGroupNode() const override;

    int getNumAccessoryObjects() const override;
    JwObject* getAccessoryObject(int index) const override;
    int getAccessoryObjectIndex(const JwObject* object) const override;
    // Before the child that holds accessory `index`, or appended when
    // there is none.
    void insertAccessoryObject(JwObject* object, int index) override;
    // At the given child index.
    void insertAccessoryObject(JwObject* object, int index, int childIndex);
    void removeAccessoryObject(int index) override;
    using JwTransformableObject::removeAccessoryObject;
    // The child index of accessory `index`, or -1.
    int getRealAccessoryObjectIndex(int index) const;

    static int canCreate(ZvNode* node);

protected:
    ~JwTransformObject() override;
};
