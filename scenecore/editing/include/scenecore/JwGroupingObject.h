#pragma once
// Editable object of a node that holds other nodes: its child objects are
// the objects of the group node's children, in child order, and every child
// operation changes the group node at once. Group, LOD, switch, transform
// and open inline objects build on it.

#include <scenecore/JwTransformableObject.h>

class ZvBaseGroup;

class JwGroupingObject : public JwTransformableObject {
    SO_NODE_ABSTRACT_HEADER(JwGroupingObject);

public:
    static void initClass();

    virtual int getNumChildren() const;
    // Null when the child is missing or has no object.
    virtual JwObject* getChild(int index) const;
    virtual void addChild(JwObject* object);
    virtual void insertChild(JwObject* object, int index);
    virtual void removeChild(int index);
    virtual void replaceChild(int index, JwObject* object);
    // The lowest index whose child object is the object; -1 for none.
    virtual int getChildIndex(const JwObject* object) const;
    // A new path from the object's node to child `index` of the group node.
    virtual SoPath* getPathToChildNode(int index) const;
    // The child the path runs through, or else the first tangible child.
    virtual int getSelectedChild(const SoPath* path) const;
    // Whether a child's place among its siblings changes what it does.
    virtual int isOrdered() const { return FALSE; }
    virtual ZvBaseGroup* getGroupNode() const = 0;
    // A new path from the object's node to the group node.
    virtual SoPath* getPathToGroupNode() const = 0;

    void getChildObjects(JwObjectList& list) override;
    void createSubObjects() override;
    void addSubObjects(SoType type, JwObjectList& list) override;
    void addSubObjectPaths(SoPath* path, SoType type, SoPathList& list) override;
    void findClonesInObject(SbDict* dict, int undo, int merge) override;
    void replaceChildWithClone(JwObject* child, int undo, int merge) override;

    // Objectifies each child of the group, re-reading the count as it goes;
    // a child that gets no object stays as it is.
    static void objectifyChildren(ZvBaseGroup* group);

protected:
    JwGroupingObject();
    ~JwGroupingObject() override;
};
