#pragma once
// One use of a shared node: the clone's node is a Transform (this use's
// placement) whose child 0 is the node of the cloned object, a tangible
// object that may be used at several places. The clone pass and the
// clipboard make them.

#include <scenecore/JwTransformableObject.h>

class JwTransformObject;

class JwCloneObject : public JwTransformableObject {
    SO_NODE_HEADER(JwCloneObject);

public:
    static void initClass();
    JwCloneObject();

    // A new path: the clone's node, child 0.
    virtual SoPath* getPathToClonedNode() const;

    // The transform is taken as it is (never wrapped again), with its
    // children read-only.
    void setNode(ZvNode* node) override;
    void getChildObjects(JwObjectList& list) override;
    void addSubObjects(SoType type, JwObjectList& list) override;
    void addSubObjectPaths(SoPath* path, SoType type, SoPathList& list) override;
    void findClonesInObject(SbDict* dict, int undo, int merge) override;

    // Makes a new transform holding the object's node this clone's node.
    void setClonedObject(JwTangibleObject* object);
    JwTangibleObject* getClonedObject() const;
    void replaceClonedObject(JwTangibleObject* object);
    // For a transform object whose only child is this clone: the transform
    // holds the shared node directly and becomes this clone's node.
    void mergeTransformObject(JwTransformObject* transformObject);

protected:
    ~JwCloneObject() override;
};
