// The clone pass of JwObject: every further use of a shared tangible node
// among a list of objects becomes a JwCloneObject of one object of it.

#include <scenecore/JwAddChildUndo.h>
#include <scenecore/JwCloneObject.h>
#include <scenecore/JwObjectList.h>
#include <scenecore/JwReplaceNodeObjectUndo.h>
#include <scenecore/JwTransformObject.h>
#include <scenecore/SbDict.h>
#include <scenecore/SoNodeList.h>
#include <scenecore/ZvBaseGroup.h>
#include <scenecore/ZvTransform.h>

#include <vector>

#include "JwObjectUndoSupport.h"

namespace {

// Null means that the key was not entered. This is unambiguous because the pass enters only
// non-null values.
void* clonePassFind(SbDict* dict, const void* key) {
    void* value = nullptr;
    return dict->find(SbDict::keyOf(key), value) ? value : nullptr;
}

// One dictionary serves two kinds of key: a node leads to the object that uses it, and an object
// leads to its parent. Entering a key again replaces its value, which the pass relies on to
// redirect nodes to new clones.
void clonePassEnter(SbDict* dict, const void* key, void* value) {
    dict->enter(SbDict::keyOf(key), value);
}

// The index of the child among the children of the node, -1 when the node
// holds no children or not this one.
int clonePassChildIndex(ZvNode* parent, ZvNode* child) {
    if (parent == nullptr || !parent->isOfType(ZvBaseGroup::getClassTypeId())) return -1;
    return static_cast<ZvBaseGroup*>(parent)->findChild(child);
}

}  // namespace

// Puts the objects under a temporary transform object, so that the pass can replace list entries
// in the same way as children at any other depth. Returns TRUE when at least one entry of the list
// was exchanged.
int JwObject::findClones(JwObjectList& list, int undo, int merge) {
    SbDict dict(251);
    auto* holder = new ZvTransform;
    holder->ref();
    auto* top = new JwTransformObject;
    top->ref();
    top->setNode(holder);
    for (int i = 0; i < list.getLength(); ++i)
        if (list[i] != nullptr) top->addChild(list[i]);

    top->findClonesInObject(&dict, undo, merge);
    // Folding has to wait until the pass is over, because the clones it looks for are made there.
    if (merge) mergeSingletonTransformClones(top);

    int changed = FALSE;
    for (int i = 0; i < list.getLength() && i < top->getNumChildren(); ++i) {
        JwObject* now = top->getChild(i);
        // The pass replaces children in place, so a different object at the same position is the
        // clone that took over from the entry.
        if (now != nullptr && now != list[i]) {
            list.set(i, now);
            changed = TRUE;
        }
    }
    // The list holds its entries; the holder lets go of their nodes.
    holder->removeAllChildren();
    top->unref();
    holder->unref();
    return changed;
}

// Folds a transform object whose only child is a clone into that clone. The pairs are collected
// before the first merge, since merging changes the tree that the search runs through.
void JwObject::mergeSingletonTransformClones(JwObject* object) {
    if (object == nullptr) return;
    JwObjectList found;
    object->findSubObjects(JwTransformObject::getClassTypeId(), found);
    found.removeDuplicates();
    JwObjectList transforms;
    JwObjectList clones;
    for (int i = 0; i < found.getLength(); ++i) {
        auto* transform = static_cast<JwTransformObject*>(found[i]);
        // The starting object itself is not folded; findClones still needs its temporary top
        // afterwards.
        if (transform == object || transform->getNumChildren() != 1) continue;
        JwObject* child = transform->getChild(0);
        if (child == nullptr || !child->isOfType(JwCloneObject::getClassTypeId())) continue;
        transforms.append(transform);
        clones.append(child);
    }
    for (int i = 0; i < transforms.getLength(); ++i) {
        auto* transform = static_cast<JwTransformObject*>(transforms[i]);
        // An earlier merge may have given this transform's node to a clone. The node then no
        // longer points back to the transform, and the pair is skipped.
        if (transform->getNode() == nullptr || transform->getNode()->getObject() != transform)
            continue;
        static_cast<JwCloneObject*>(clones[i])->mergeTransformObject(transform);
    }
}

// Records which object uses each internal node of the candidate, and reports the first node that
// an earlier object already uses. This method is called on the candidate's parent. If A under P
// has entered n1 and n2, then B with n3 and n2 enters n3 and gets n2 as shared node, A as earlier
// object and P as earlier parent.
int JwObject::addNodesForFindingClones(JwObject* candidate, SbDict* dict, ZvNode*& sharedNode,
                                       JwObject*& earlierObject, JwObject*& earlierParent) {
    sharedNode = nullptr;
    earlierObject = nullptr;
    earlierParent = nullptr;
    if (candidate == nullptr || dict == nullptr) return FALSE;
    SoNodeList internal;
    candidate->addInternalNodes(internal);
    for (int i = 0; i < internal.getLength(); ++i) {
        auto* node = static_cast<ZvNode*>(internal[i]);
        auto* seen = static_cast<JwObject*>(clonePassFind(dict, node));
        if (seen == nullptr) {
            // The loop goes on after a hit, so the candidate's remaining new nodes are still
            // entered and later objects can match them.
            clonePassEnter(dict, node, candidate);
        } else if (sharedNode == nullptr) {
            sharedNode = node;
            earlierObject = seen;
            auto* parent = static_cast<JwObject*>(clonePassFind(dict, seen));
            // An object without a recorded parent stands in for its own parent. That keeps
            // earlierParent non-null after a hit, which the test after the loop relies on.
            earlierParent = parent != nullptr ? parent : seen;
        }
    }
    if (earlierParent != nullptr) return TRUE;
    // Only a candidate without shared nodes gets a parent entry here; for the others replaceClones
    // makes the entries that are needed.
    clonePassEnter(dict, candidate, this);
    return FALSE;
}

// Makes two uses of a shared node into clones of one object, in one of three ways. If the node is
// the own node of both objects, each parent replaces its child. If the earlier object already sits
// in a clone, only the current use is changed. Otherwise the shared node gets an object of its own
// and both users become clones of it. A null argument or an object without a node leaves
// everything as it was.
void JwObject::replaceClones(JwObject* earlier, JwObject* current, JwObject* earlierParent,
                             JwObject* currentParent, ZvNode* sharedNode, SbDict* dict, int undo,
                             int merge) {
    if (earlier == nullptr || current == nullptr || earlierParent == nullptr ||
        currentParent == nullptr || sharedNode == nullptr || dict == nullptr)
        return;
    ZvNode* earlierNode = earlier->getNode();
    ZvNode* currentNode = current->getNode();
    if (earlierNode == nullptr || currentNode == nullptr) return;

    // The same object reached twice: both uses become clones of it.
    if (sharedNode == earlierNode && sharedNode == currentNode) {
        earlierParent->replaceChildWithClone(earlier, undo, merge);
        currentParent->replaceChildWithClone(current, undo, merge);
        return;
    }

    // The objects may lose their nodes here; they stay until the end.
    earlier->ref();
    current->ref();
    if (earlierParent->isOfType(JwCloneObject::getClassTypeId())) {
        // The earlier use is already the cloned object of a clone.
        const int index = clonePassChildIndex(currentNode, sharedNode);
        if (index >= 0) {
            auto* clone = new JwCloneObject;
            clone->ref();
            // The records are made before the edits, while the nodes still have their former
            // objects and children.
            if (undo) {
                jwSaveObjectUndoItem(new JwReplaceNodeObjectUndo(currentNode, current, clone, 100));
                jwSaveObjectUndoItem(
                    new JwReplaceChildUndo(currentNode, sharedNode, earlierNode, index, 100));
            }
            // An index of 0 or more also proves that the node is a ZvBaseGroup, because
            // clonePassChildIndex gives -1 for other types.
            static_cast<ZvBaseGroup*>(currentNode)->replaceChild(index, earlierNode);
            // The child was exchanged first, so the clone takes over a node whose content is
            // already in place.
            clone->setNode(currentNode);
            // From here on a further use of the current node finds the clone and no longer the
            // object it replaced.
            clonePassEnter(dict, currentNode, clone);
            clonePassEnter(dict, clone, currentParent);
            clone->unref();
        }
    } else {
        const int earlierIndex = clonePassChildIndex(earlierNode, sharedNode);
        const int currentIndex = clonePassChildIndex(currentNode, sharedNode);
        // A shared node that is no direct child of both has no replacement.
        if (earlierIndex >= 0 && currentIndex >= 0) {
            // Exchanging the child in both groups drops their references to the shared node, which
            // must last until the dictionary entries are made.
            sharedNode->ref();
            // The returned node may differ from the one passed in, so both are entered below as
            // keys for the shared object.
            ZvNode* wrapped = objectify(sharedNode);
            JwObject* shared = wrapped != nullptr ? wrapped->getObject() : nullptr;
            if (shared != nullptr) {
                wrapped->ref();
                auto* first = new JwCloneObject;
                auto* second = new JwCloneObject;
                first->ref();
                second->ref();
                if (undo) {
                    jwSaveObjectUndoItem(
                        new JwReplaceNodeObjectUndo(earlierNode, earlier, first, 100));
                    jwSaveObjectUndoItem(
                        new JwReplaceNodeObjectUndo(currentNode, current, second, 100));
                    jwSaveObjectUndoItem(new JwReplaceChildUndo(earlierNode, sharedNode, wrapped,
                                                                earlierIndex, 100));
                    jwSaveObjectUndoItem(new JwReplaceChildUndo(currentNode, sharedNode, wrapped,
                                                                currentIndex, 100));
                }
                static_cast<ZvBaseGroup*>(earlierNode)->replaceChild(earlierIndex, wrapped);
                static_cast<ZvBaseGroup*>(currentNode)->replaceChild(currentIndex, wrapped);
                // Both groups hold the wrapped node by now, so each clone finds its cloned object
                // as soon as it has its node.
                first->setNode(earlierNode);
                second->setNode(currentNode);
                clonePassEnter(dict, wrapped, shared);
                clonePassEnter(dict, sharedNode, shared);
                // Naming a clone as parent of the shared object steers later uses. A third object
                // with the same shared node gets this object as the earlier one and the first
                // clone as its parent, takes the branch above, and so adds one clone instead of
                // two.
                clonePassEnter(dict, shared, first);
                clonePassEnter(dict, earlierNode, first);
                clonePassEnter(dict, currentNode, second);
                // The clones take the places of the replaced objects, so they are recorded under
                // the parents those objects had.
                clonePassEnter(dict, first, earlierParent);
                clonePassEnter(dict, second, currentParent);
                first->unref();
                second->unref();
                wrapped->unref();
            }
            sharedNode->unref();
        }
    }
    earlier->unref();
    current->unref();
}
