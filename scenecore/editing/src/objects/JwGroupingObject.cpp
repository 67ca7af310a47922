/*
 * The common base for editing objects that hold children. The children live in the group node: the
 * object keeps no list of its own, an index here is an index in that node, and a child object is
 * reached through its node's getObject. Edits therefore pass on the object's node.
 * createSubObjects gives the child nodes their objects, and the other walks go down through those
 * children to collect objects, build paths or find clones.
 */
#include <scenecore/JwChildObjectUndo.h>
#include <scenecore/JwCloneObject.h>
#include <scenecore/JwGroupingObject.h>
#include <scenecore/JwObjectList.h>
#include <scenecore/SoPath.h>
#include <scenecore/SoPathList.h>
#include <scenecore/ZvBaseGroup.h>

#include "JwObjectUndoSupport.h"

SO_NODE_ABSTRACT_SOURCE(JwGroupingObject, JwTransformableObject);

void JwGroupingObject::initClass() {
    if (!classTypeId.isBad()) return;
    SO_NODE_INIT_ABSTRACT_CLASS(JwGroupingObject, JwTransformableObject, "GroupingObject");
}

JwGroupingObject::JwGroupingObject() { SO_NODE_CONSTRUCTOR(JwGroupingObject); }

JwGroupingObject::~JwGroupingObject() = default;

int JwGroupingObject::getNumChildren() const {
    ZvBaseGroup* group = getGroupNode();
    return group != nullptr ? group->getNumChildren() : 0;
}

// Null can also come from a valid index, when the child node has no object. Loops up to
// getNumChildren must test each result.
JwObject* JwGroupingObject::getChild(int index) const {
    ZvBaseGroup* group = getGroupNode();
    if (group == nullptr || index < 0 || index >= group->getNumChildren()) return nullptr;
    ZvNode* child = group->getChild(index);
    return child != nullptr ? child->getObject() : nullptr;
}

void JwGroupingObject::addChild(JwObject* object) {
    ZvBaseGroup* group = getGroupNode();
    // An object without a node has nothing to put in the group, so the call does nothing.
    if (group == nullptr || object == nullptr || object->getNode() == nullptr) return;
    group->addChild(object->getNode());
}

void JwGroupingObject::insertChild(JwObject* object, int index) {
    ZvBaseGroup* group = getGroupNode();
    if (group == nullptr || object == nullptr || object->getNode() == nullptr) return;
    group->insertChild(object->getNode(), index);
}

void JwGroupingObject::removeChild(int index) {
    if (ZvBaseGroup* group = getGroupNode()) group->removeChild(index);
}

void JwGroupingObject::replaceChild(int index, JwObject* object) {
    ZvBaseGroup* group = getGroupNode();
    if (group == nullptr || object == nullptr || object->getNode() == nullptr) return;
    group->replaceChild(index, object->getNode());
}

int JwGroupingObject::getChildIndex(const JwObject* object) const {
    if (object == nullptr) return -1;
    const int count = getNumChildren();
    for (int i = 0; i < count; ++i)
        if (getChild(i) == object) return i;
    return -1;
}

SoPath* JwGroupingObject::getPathToChildNode(int index) const {
    SoPath* path = getPathToGroupNode();
    // The path runs to the group node, and one more index leads to the child. The methods here
    // take a reference on such a path while using it and release it afterwards.
    if (path != nullptr) path->append(index);
    return path;
}

// Answers with the child that the path passes through, or else with the first tangible child. The
// last resort is 0, even for an empty group, so the result alone does not prove that a child
// exists.
int JwGroupingObject::getSelectedChild(const SoPath* path) const {
    if (path != nullptr && getNode() != nullptr) {
        int start = -1;
        for (int i = 0; i < path->getFullLength() && start < 0; ++i)
            if (path->getNode(i) == getNode()) start = i;
        const int depth = start >= 0 ? path->getFullLength() - start : 0;
        if (depth >= 2) {
            SoPath* group = getPathToGroupNode();
            if (group != nullptr) {
                group->ref();
                const int length = group->getFullLength();
                int answer = -1;
                // The path must go on below the group node. With this node at position 2 of a
                // 6-node path, depth is 4; a group path of 2 nodes ends at position 3, so the
                // child's index is read at 2 + 2 = 4. A path that ends at the group falls back to
                // the search below.
                if (length < depth && path->containsPath(group))
                    answer = path->getIndex(start + length);
                group->unref();
                if (answer >= 0) return answer;
            }
        }
    }
    const int count = getNumChildren();
    for (int i = 0; i < count; ++i) {
        JwObject* child = getChild(i);
        if (child != nullptr && child->isOfType(JwTangibleObject::getClassTypeId())) return i;
    }
    return 0;
}

void JwGroupingObject::getChildObjects(JwObjectList& list) {
    const int count = getNumChildren();
    for (int i = 0; i < count; ++i)
        if (JwObject* child = getChild(i)) list.append(child);
}

void JwGroupingObject::objectifyChildren(ZvBaseGroup* group) {
    if (group == nullptr) return;
    for (int i = 0; i < group->getNumChildren(); ++i) {
        ZvNode* child = group->getChild(i);
        ZvNode* result = objectify(child);
        // objectify may return a different node, which then takes the child's slot. Null or the
        // same node leaves the group unchanged, and indices do not shift either way.
        if (result != nullptr && result != child) group->replaceChild(i, result);
    }
}

void JwGroupingObject::createSubObjects() {
    objectifyChildren(getGroupNode());
    JwTransformableObject::createSubObjects();
}

void JwGroupingObject::addSubObjects(SoType type, JwObjectList& list) {
    JwTransformableObject::addSubObjects(type, list);
    const int count = getNumChildren();
    for (int i = 0; i < count; ++i)
        if (JwObject* child = getChild(i)) child->addSubObjects(type, list);
}

void JwGroupingObject::addSubObjectPaths(SoPath* path, SoType type, SoPathList& list) {
    JwTransformableObject::addSubObjectPaths(path, type, list);
    if (path == nullptr) return;
    const int count = getNumChildren();
    for (int i = 0; i < count; ++i) {
        SoPath* child = getPathToChildNode(i);
        if (child == nullptr) continue;
        child->ref();
        auto* tail = static_cast<ZvNode*>(child->getNode(child->getFullLength() - 1));
        JwObject* object = tail != nullptr ? tail->getObject() : nullptr;
        if (object != nullptr) {
            // The caller's path is extended in place and cut back after each child, so every child
            // starts from the same path. If it has 5 nodes and the child path 3, it grows to 7 for
            // the call and returns to 5. It must end at this object's node on entry.
            const int length = path->getFullLength();
            // The child path starts at this object's node, already in the path.
            for (int k = 1; k < child->getFullLength(); ++k) path->append(child->getIndex(k));
            object->addSubObjectPaths(path, type, list);
            path->truncate(length);
        }
        child->unref();
    }
}

void JwGroupingObject::findClonesInObject(SbDict* dict, int undo, int merge) {
    const int count = getNumChildren();
    for (int i = 0; i < count; ++i) {
        JwObject* child = getChild(i);
        if (child == nullptr) continue;
        ZvNode* shared = nullptr;
        JwObject* earlier = nullptr;
        JwObject* earlierParent = nullptr;
        // A nonzero result means an earlier object matches this child, so the child is handed to
        // replaceClones and not searched. Otherwise the search goes on inside it.
        if (addNodesForFindingClones(child, dict, shared, earlier, earlierParent))
            replaceClones(earlier, child, earlierParent, this, shared, dict, undo, merge);
        else
            child->findClonesInObject(dict, undo, merge);
    }
}

void JwGroupingObject::replaceChildWithClone(JwObject* child, int undo, int) {
    // A clone is not cloned again, and setClonedObject takes a tangible object, so other children
    // stay as they are.
    if (child == nullptr || child->isOfType(JwCloneObject::getClassTypeId()) ||
        !child->isOfType(JwTangibleObject::getClassTypeId()))
        return;
    const int index = getChildIndex(child);
    if (index < 0) return;
    auto* clone = new JwCloneObject;
    clone->ref();
    clone->setClonedObject(static_cast<JwTangibleObject*>(child));
    // Recorded before the swap, while the child still stands at this index. The local reference
    // keeps the clone alive until the swap is done.
    if (undo) jwSaveObjectUndoItem(new JwReplaceChildObjectUndo(this, child, clone, index, 100));
    replaceChild(index, clone);
    clone->unref();
}
