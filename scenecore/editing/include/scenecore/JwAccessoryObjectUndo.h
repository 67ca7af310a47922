#pragma once
// Undo items of adding and removing an accessory object of a transformable
// object. Each keeps both objects and their nodes alive while it lives, so
// an undo can put back an accessory that has left the world.

#include <scenecore/JwUndoItem.h>
#include <scenecore/SoFields.h>

#include <initializer_list>
#include <vector>

class JwObject;
class JwTransformableObject;
class ZvNode;

// The nodes of the objects an item names, referenced from its construction
// to its destruction (an object does not hold its node).
class JwHeldObjectNodes {
public:
    JwHeldObjectNodes(std::initializer_list<JwObject*> objects);
    ~JwHeldObjectNodes();
    JwHeldObjectNodes(const JwHeldObjectNodes&) = delete;
    JwHeldObjectNodes& operator=(const JwHeldObjectNodes&) = delete;

private:
    std::vector<ZvNode*> nodes;
};

class JwAddAccessoryObjectUndo : public JwUndoItem {
    JW_CONTAINER_ABSTRACT_HEADER(JwAddAccessoryObjectUndo);

public:
    static void initClass();
    JwAddAccessoryObjectUndo(JwTransformableObject* object, JwObject* accessory, int index,
                             long extraWeight);
    // Removes the accessory at the recorded index.
    void undo() override;

    SoSFNode object;
    SoSFNode accessory;
    SoSFInt32 index;

protected:
    ~JwAddAccessoryObjectUndo() override;

private:
    JwHeldObjectNodes heldNodes;
};

class JwRemoveAccessoryObjectUndo : public JwUndoItem {
    JW_CONTAINER_ABSTRACT_HEADER(JwRemoveAccessoryObjectUndo);

public:
    static void initClass();
    // Made before the removal.
    JwRemoveAccessoryObjectUndo(JwTransformableObject* object, JwObject* accessory, int index,
                                long extraWeight);
    // Inserts the accessory back at its accessory index and real position.
    void undo() override;

    SoSFNode object;
    SoSFNode accessory;
    SoSFInt32 index;
    SoSFInt32 realIndex;

protected:
    ~JwRemoveAccessoryObjectUndo() override;

private:
    JwHeldObjectNodes heldNodes;
};
