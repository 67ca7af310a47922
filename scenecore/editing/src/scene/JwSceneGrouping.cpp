// Restructuring the world around the selection: new groups over the
// selected objects, ungrouping, moving into and out of groups, removing a
// group level, inline conversion and visibility.

#include <scenecore/JwAddChildUndo.h>
#include <scenecore/JwChildObjectUndo.h>
#include <scenecore/JwCloneObject.h>
#include <scenecore/JwCommandManager.h>
#include <scenecore/JwGroupingObject.h>
#include <scenecore/JwManagerManager.h>
#include <scenecore/JwObject.h>
#include <scenecore/JwObjectList.h>
#include <scenecore/JwOpenInlineObject.h>
#include <scenecore/JwPicker.h>
#include <scenecore/JwScene.h>
#include <scenecore/JwSelection.h>
#include <scenecore/JwSelector.h>
#include <scenecore/JwTangibleObject.h>
#include <scenecore/JwURLFinder.h>
#include <scenecore/JwVisibilityUndo.h>
#include <scenecore/SoOutput.h>
#include <scenecore/SoPath.h>
#include <scenecore/ZvBaseGroup.h>
#include <scenecore/ZvGroup.h>
#include <scenecore/ZvInline.h>
#include <scenecore/ZvTransform.h>
#include <scenecore/ZvWriteAction.h>

#include <algorithm>
#include <vector>

#include "../objects/JwObjectUndoSupport.h"

// Reshapes the object tree by moving objects between the root, groups and clones, relying on
// replaceObject, removeObject and saveObjectsAndDeselect for the shared steps. The operations on
// the selection test the selector, stop there under JW_CHECK, and otherwise take the affected
// selections out between beginChanges and endChanges, edit the tree and select the result. Objects
// that leave a group get its transformation baked in, and objects that join an existing group get
// the inverse, so they keep their place in the world. Selections and objects are referenced before
// they leave the selector or their parent.
int JwScene::groupTopLevelObjects(JwApplyMode mode, const std::vector<int>& indices) {
    const int count = getNumTopLevelObjects();
    if (indices.size() < 2) return FALSE;
    // All indices are validated before anything changes: each must be in range, occur once and
    // lead to an object. For 2, 5, 2 the third entry is found among the two before it and the call
    // fails.
    for (size_t i = 0; i < indices.size(); ++i) {
        const int at = indices[i];
        if (at < 0 || at >= count) return FALSE;
        if (std::find(indices.begin(), indices.begin() + static_cast<long>(i), at) !=
            indices.begin() + static_cast<long>(i))
            return FALSE;
        ZvNode* node = sceneRoot->getChild(at);
        if (node == nullptr || node->getObject() == nullptr) return FALSE;
    }
    if (mode == JW_CHECK) return TRUE;

    auto* transform = new ZvTransform;
    transform->ref();
    // The node that carries the object is used from here on, and both it and the transform are
    // held until the group is in place.
    ZvNode* groupNode = JwObject::objectify(transform);
    JwObject* made = groupNode != nullptr ? groupNode->getObject() : nullptr;
    if (made == nullptr || !made->isOfType(JwGroupingObject::getClassTypeId())) {
        transform->unref();
        return FALSE;
    }
    groupNode->ref();
    auto* group = static_cast<JwGroupingObject*>(made);

    // Where the group stands once the others have left.
    const int master = indices.back();
    int place = master;
    // The last index is the master, and each other index below it moves the place down by one. For
    // 1, 4, 3 among six children the place goes from 3 to 2; after the removals 0, 2 and 5 remain,
    // and the group lands between 2 and 5.
    for (size_t i = 0; i + 1 < indices.size(); ++i)
        if (indices[i] < master) --place;

    std::vector<JwObject*> objects;
    for (int at : indices) {
        JwObject* object = sceneRoot->getChild(at)->getObject();
        // The root may be the only holder of these objects, and they belong to no group until all
        // of them have been removed.
        object->ref();
        object->getNode()->ref();
        objects.push_back(object);
    }
    std::vector<int> leaving = indices;
    // Removing from the highest index down keeps the remaining indices valid. Undo then inserts
    // from the lowest up, so each recorded position fits again.
    std::sort(leaving.rbegin(), leaving.rend());
    for (int at : leaving) {
        jwSaveObjectUndoItem(new JwRemoveChildUndo(sceneRoot, sceneRoot->getChild(at), at, 100));
        sceneRoot->removeChild(at);
    }
    // The children go in by the caller's order, before the group enters the world; only the
    // insertion of the group itself is recorded.
    for (JwObject* object : objects) group->addChild(object);
    place = std::min(place, sceneRoot->getNumChildren());
    sceneRoot->insertChild(groupNode, place);
    jwSaveObjectUndoItem(new JwAddChildUndo(sceneRoot, groupNode, place, 100));

    for (JwObject* object : objects) {
        object->getNode()->unref();
        object->unref();
    }
    groupNode->unref();
    transform->unref();
    return TRUE;
}

namespace {

// Marks selections of a part inside an object instead of the object itself. Ungrouping, joining,
// detaching and level removal refuse both kinds, while creating a parent group refuses only a
// selected field.
const unsigned long jwGroupSubselection =
    JwSelector::HAS_SUBSELECTION_FIELD | JwSelector::HAS_SUBSELECTION_DETAIL;

// A copy of the path with the other path's indices (its head left out) appended.
SoPath* jwGroupExtended(const SoPath* path, int length, SoPath* inside) {
    // The result comes back unreferenced, so callers reference it before use. If the inner path is
    // null, it is just the first nodes of the given path.
    SoPath* extended = path->copy(0, length);
    if (inside != nullptr) {
        inside->ref();
        // The inner path starts at the node where the copy ends, hence the start at 1.
        for (int i = 1; i < inside->getFullLength(); ++i) extended->append(inside->getIndex(i));
        inside->unref();
    }
    return extended;
}

// Bakes the group's transformation into each child and takes the children
// out of the group, recording each removal.
void jwGroupReleaseChildren(JwScene* scene, JwGroupingObject* group, JwObjectList& children) {
    // All children are transformed before the first one leaves, since each path must still run
    // through the group. These paths start at the group, so only its own transformation is baked
    // in and not those above it.
    for (int k = 0; k < group->getNumChildren(); ++k) {
        SoPath* path = group->getPathToChildNode(k);
        if (path == nullptr) continue;
        path->ref();
        if (JwObject* child = scene->extractObjectFromPath(path)) children.append(child);
        path->unref();
    }
    // Going backwards keeps the lower indices valid, and undo puts the children back in ascending
    // order.
    for (int k = group->getNumChildren() - 1; k >= 0; --k) {
        jwSaveObjectUndoItem(new JwRemoveChildObjectUndo(group, group->getChild(k), k, 100));
        group->removeChild(k);
    }
}

void jwGroupTransformAll(JwObjectList& objects, const SbMatrix& matrix) {
    if (matrix == SbMatrix::identity()) return;
    for (int i = 0; i < objects.getLength(); ++i) {
        // Only tangible objects can take a transformation; the others pass through unchanged.
        if (objects[i] == nullptr || !objects[i]->isOfType(JwTangibleObject::getClassTypeId()))
            continue;
        auto* tangible = static_cast<JwTangibleObject*>(objects[i]);
        tangible->saveUndoItemsForTransform();
        tangible->applyTransformation(matrix);
    }
}

}  // namespace

// Creates an empty group of the given type. The group's node comes back with one reference that
// the caller must release; null means the type gives no grouping object.
JwGroupingObject* JwScene::makeGroupObject(SoType type) {
    SoNode* instance = static_cast<SoNode*>(type.createInstance());
    if (instance == nullptr || !instance->isOfType(ZvNode::getClassTypeId())) {
        if (instance != nullptr) {
            // Taking and dropping a reference disposes of an instance that nobody else holds.
            instance->ref();
            instance->unref();
        }
        return nullptr;
    }
    instance->ref();
    ZvNode* node = JwObject::objectify(static_cast<ZvNode*>(instance));
    JwObject* made = node != nullptr ? node->getObject() : nullptr;
    JwGroupingObject* group = nullptr;
    if (made != nullptr && made->isOfType(JwGroupingObject::getClassTypeId())) {
        // The carrier has to be held before the instance is released below, as nothing else may be
        // keeping it.
        node->ref();
        group = static_cast<JwGroupingObject*>(made);
    }
    instance->unref();
    return group;
}

// Slips a new group between the object and its parent. The object joins the group first and is
// then exchanged for it in the parent, so it is held throughout and keeps its own transformation.
JwSelection* JwScene::createParentGroupForSelection(JwSelection* selection, SoType type) {
    JwGroupingObject* group = makeGroupObject(type);
    if (group == nullptr) return nullptr;
    group->addChild(selection->getObject());
    JwSelection* made = replaceObject(selection, group);
    // Drops the reference from makeGroupObject; by now the world holds the group.
    group->getNode()->unref();
    return made;
}

int JwScene::createParentGroupOverEach(JwApplyMode mode) {
    return createParentGroupOverEach(mode, ZvTransform::getClassTypeId());
}

int JwScene::createParentGroupOverEach(JwApplyMode mode, SoType type) {
    if (selector->getNum() == 0 || selector->isAny(JwSelector::HAS_SUBSELECTION_FIELD))
        return FALSE;
    if (mode == JW_CHECK) return TRUE;
    std::vector<JwSelection*> made;
    selector->beginChanges(FALSE);
    // Runs backwards because each removal shifts the later indices. The new selections are
    // therefore collected in reverse and added back in reverse, so A, B, C returns as A, B, C with
    // each replaced by its group.
    for (int i = selector->getNum() - 1; i >= 0; --i) {
        JwSelection* selection = selector->get(i);
        selection->ref();
        selector->remove(i, FALSE);
        if (JwSelection* over = createParentGroupForSelection(selection, type))
            made.push_back(over);
        selection->unref();
    }
    for (auto it = made.rbegin(); it != made.rend(); ++it) selector->add(*it, FALSE);
    selector->endChanges(FALSE);
    return TRUE;
}

int JwScene::createParentGroupOverSelection(JwApplyMode mode, JwSelection* selection,
                                            JwSelection*& made) {
    return createParentGroupOverSelection(mode, ZvTransform::getClassTypeId(), selection, made);
}

// Works for a selection that need not be in the selector. The new one is returned through made,
// which stays null on a check or a refusal.
int JwScene::createParentGroupOverSelection(JwApplyMode mode, SoType type, JwSelection* selection,
                                            JwSelection*& made) {
    made = nullptr;
    if (selection == nullptr || selection->hasSubselectionField()) return FALSE;
    if (mode == JW_CHECK) return TRUE;
    selection->ref();
    // When the selection is found, its successor takes the same position; at -1 the selector is
    // left untouched.
    const int at = selector->find(selection);
    if (at >= 0) {
        selector->beginChanges(FALSE);
        selector->remove(at, FALSE);
    }
    made = createParentGroupForSelection(selection, type);
    if (at >= 0) {
        if (made != nullptr) selector->insert(made, at, FALSE);
        selector->endChanges(FALSE);
    }
    selection->unref();
    return made != nullptr;
}

int JwScene::createParentGroupOverAll(JwApplyMode mode, int* sameParent) {
    return createParentGroupOverAll(mode, ZvTransform::getClassTypeId(), sameParent);
}

// Puts one group over all selected objects. If they share a parent, the group is built inside that
// parent; otherwise the objects are brought to the top level with their placement baked in.
int JwScene::createParentGroupOverAll(JwApplyMode mode, SoType type, int* sameParent) {
    const int count = selector->getNum();
    if (count == 0 || selector->isAny(JwSelector::HAS_SUBSELECTION_FIELD)) return FALSE;
    // A null parent means top level, so a selection made only of top-level objects also counts as
    // having the same parent. The answer is reported on a check too.
    JwObject* parent = selector->get(0)->getParentObject();
    int same = TRUE;
    for (int i = 1; i < count; ++i)
        if (selector->get(i)->getParentObject() != parent) same = FALSE;
    if (sameParent != nullptr) *sameParent = same;
    if (mode == JW_CHECK) return TRUE;

    JwGroupingObject* group = makeGroupObject(type);
    // Tested before the selector is opened, so a failure leaves selection and world as they were.
    if (group == nullptr) return FALSE;
    selector->beginChanges(FALSE);
    if (same && parent != nullptr) {
        // Inside one object the new group takes the master's place there
        // (in every clone for a clone) and the objects keep their own
        // transformations.
        for (int i = 0; i < count; ++i) group->addChild(selector->get(i)->getObject());
        JwSelection* master = selector->getMaster();
        master->ref();
        selector->removeAll();
        if (parent->isOfType(JwGroupingObject::getClassTypeId())) {
            auto* owner = static_cast<JwGroupingObject*>(parent);
            // All children but the last leave the owner; the last one is left for replaceObject to
            // exchange for the group. For A, X, B, C with A, B and C selected the owner goes to X,
            // C and then to X, group.
            for (int j = 0; j + 1 < group->getNumChildren(); ++j)
                removeGroupChild(owner, owner->getChildIndex(group->getChild(j)));
        }
        if (JwSelection* made = replaceObject(master, group)) selector->add(made, FALSE);
        master->unref();
    } else {
        // Objects from different parents have no common position, so -1 lets the group be
        // appended.
        int place = -1;
        if (same && parent == nullptr) {
            // Where the group stands once the others have left.
            JwSelection* master = selector->getMaster();
            // With the master at 5 and the others at 2 and 7, only the one at 2 lies below it and
            // the place becomes 4. The comparison uses the master's old index and not the
            // shrinking place.
            place = sceneRoot->findChild(master->getObject()->getNode());
            const int masterAt = place;
            for (int i = 0; i + 1 < count; ++i) {
                const int at = sceneRoot->findChild(selector->get(i)->getObject()->getNode());
                if (at >= 0 && at < masterAt) --place;
            }
        }
        JwObjectList objects;
        saveObjectsAndDeselect(objects, FALSE);
        // The list was filled from the last selection to the first, so walking it backwards
        // restores selector order inside the group.
        for (int i = objects.getLength() - 1; i >= 0; --i) group->addChild(objects[i]);
        // Keeps -1 as it is and limits a real place to the children that are left.
        place = std::min(place, sceneRoot->getNumChildren());
        addAndSelectTopLevelObject(group, FALSE, place);
    }
    selector->endChanges(FALSE);
    group->getNode()->unref();
    return TRUE;
}

int JwScene::groupSelections(JwApplyMode mode) {
    // A group over a single object is possible through createParentGroupOverAll, but this
    // operation asks for at least two.
    if (selector->getNum() < 2) return FALSE;
    return createParentGroupOverAll(mode, ZvTransform::getClassTypeId(), nullptr);
}

// Dissolves the selected groups and moves their children to the top level, even when a group was
// nested in another one. One group with several children is enough to start; selections that do
// not qualify are passed over and stay selected.
int JwScene::ungroupSelections(JwApplyMode mode) {
    if (selector->getNum() == 0 || !selector->isAny(JwSelector::HAS_SEVERAL_CHILDREN) ||
        selector->isAny(JwSelector::IN_CLONE | jwGroupSubselection))
        return FALSE;
    if (mode == JW_CHECK) return TRUE;
    selector->beginChanges(FALSE);
    std::vector<JwGroupingObject*> groups;
    std::vector<SbMatrix> above;
    for (int i = selector->getNum() - 1; i >= 0; --i) {
        JwSelection* selection = selector->get(i);
        JwObject* object = selection->getObject();
        if (object == nullptr || !object->isOfType(JwGroupingObject::getClassTypeId()) ||
            static_cast<JwGroupingObject*>(object)->getNumChildren() < 2)
            continue;
        selection->ref();
        object->ref();
        groups.push_back(static_cast<JwGroupingObject*>(object));
        // The groups above a nested group keep placing its children.
        const SoPath* path = selection->getSelectionPath();
        // The path without the group itself gives the transformation above it. It has to be read
        // before the group is removed, because the children are placed by it later.
        SoPath* parentPath = path->copy(0, path->getFullLength() - 1);
        parentPath->ref();
        above.push_back(getMatrix(parentPath));
        parentPath->unref();
        selector->remove(i, FALSE);
        removeObject(selection, TRUE);
        selection->unref();
    }
    JwObjectList children;
    // The groups were collected from back to front, so counting down restores selector order. The
    // test comes before the decrement: with three groups g takes 2, 1 and 0.
    for (size_t g = groups.size(); g-- > 0;) {
        JwObjectList released;
        jwGroupReleaseChildren(this, groups[g], released);
        // The group's own transformation is already baked in at this point, and the one above it
        // follows. This order, innermost first, matches how the nested groups placed the children.
        jwGroupTransformAll(released, above[g]);
        for (int k = 0; k < released.getLength(); ++k) children.append(released[k]);
        groups[g]->unref();
    }
    addAndSelectTopLevelObjects(children, FALSE);
    selector->endChanges(FALSE);
    return TRUE;
}

// Moves all other selected objects into the group selected as master. Objects inside a clone
// cannot be moved this way, but the master itself may be in one.
int JwScene::addToGroup(JwApplyMode mode) {
    if (selector->getNum() < 2 || !selector->isMaster(JwSelector::IS_GROUPING) ||
        selector->isAnySecondary(JwSelector::IN_CLONE) || selector->isAny(jwGroupSubselection))
        return FALSE;
    if (mode == JW_CHECK) return TRUE;
    selector->beginChanges(FALSE);
    JwSelection* master = selector->getMaster();
    master->ref();
    auto* group = static_cast<JwGroupingObject*>(master->getObject());
    // The group has to leave the selector first, or saveObjectsAndDeselect would take it out of
    // the world along with the others.
    selector->remove(selector->getMasterIndex(), FALSE);
    JwObjectList objects;
    saveObjectsAndDeselect(objects, FALSE);
    SbMatrix matrix;
    SbMatrix inverse;
    // The whole path is used, group included, since a child is placed by the group's own
    // transformation as well.
    SoPath* path = master->getSelectionPath()->copy();
    path->ref();
    getMatrices(path, matrix, inverse);
    path->unref();
    // Inside the group they keep their place in the world.
    jwGroupTransformAll(objects, inverse);
    for (int i = objects.getLength() - 1; i >= 0; --i) {
        // An object at x = 7 that joins a group shifted by 5 was moved by -5 above, so it is
        // stored at 2 and still appears at 7.
        group->addChild(objects[i]);
        jwSaveObjectUndoItem(
            new JwAddChildObjectUndo(group, objects[i], group->getNumChildren() - 1, 100));
    }
    // The group ends up as the only selection, now holding the moved objects.
    selector->add(master, FALSE);
    selector->endChanges(FALSE);
    master->unref();
    return TRUE;
}

// Moves the nested objects among the selection to the top level. Objects that are already there
// stay where they are and stay selected.
int JwScene::detachFromGroup(JwApplyMode mode) {
    if (!selector->isAny(JwSelector::HAS_PARENT_OBJECT) ||
        selector->isAny(JwSelector::IN_CLONE | jwGroupSubselection))
        return FALSE;
    if (mode == JW_CHECK) return TRUE;
    selector->beginChanges(FALSE);
    JwObjectList objects;
    saveObjectsAndDeselect(objects, TRUE);
    addAndSelectTopLevelObjects(objects, FALSE);
    selector->endChanges(FALSE);
    return TRUE;
}

int JwScene::removeGroupLevel(JwApplyMode mode) {
    return removeGroupLevel(mode, ZvBaseGroup::getClassTypeId());
}

int JwScene::removeGroupLevel(JwApplyMode mode, SoType type) {
    if (selector->getNum() == 0 || selector->isAny(jwGroupSubselection) ||
        !selector->isAny(JwSelector::IS_GROUPING))
        return FALSE;
    // The check succeeds if at least one selection can lose a level; apply then treats exactly
    // those that can and leaves the others selected.
    if (mode == JW_CHECK) {
        for (int i = 0; i < selector->getNum(); ++i)
            if (removeGroupLevelInSelection(JW_CHECK, type, selector->get(i))) return TRUE;
        return FALSE;
    }
    selector->beginChanges(FALSE);
    std::vector<JwSelection*> kept;
    for (int i = selector->getNum() - 1; i >= 0; --i) {
        JwSelection* selection = selector->get(i);
        // Tested before the selection is taken out, since removeGroupLevelInSelection adds
        // selections only for levels that it really removes.
        if (!removeGroupLevelInSelection(JW_CHECK, type, selection)) continue;
        selection->ref();
        kept.push_back(selection);
        selector->remove(i, FALSE);
    }
    // The second reversal brings the work back to selector order, so the released children are
    // selected in that order.
    for (auto it = kept.rbegin(); it != kept.rend(); ++it) {
        removeGroupLevelInSelection(JW_APPLY, type, *it);
        (*it)->unref();
    }
    selector->endChanges(FALSE);
    return TRUE;
}

// Replaces one group by its children in the group's parent. Both the group's type and its
// surroundings decide whether this is possible, and the check runs the same tests as apply.
int JwScene::removeGroupLevelInSelection(JwApplyMode mode, SoType type, JwSelection* selection) {
    JwObject* object = selection->getObject();
    if (object == nullptr || !object->isOfType(JwGroupingObject::getClassTypeId())) return FALSE;
    auto* group = static_cast<JwGroupingObject*>(object);
    if (group->getGroupNode() == nullptr || !group->getGroupNode()->isOfType(type)) return FALSE;
    JwObject* parent = selection->getParentObject();
    const bool inClone = parent != nullptr && parent->isOfType(JwCloneObject::getClassTypeId());
    // A clone stands for one tangible object, so a group under a clone can only give way to a
    // single tangible child.
    if (inClone && (group->getNumChildren() != 1 || group->getChild(0) == nullptr ||
                    !group->getChild(0)->isOfType(JwTangibleObject::getClassTypeId())))
        return FALSE;
    if (mode == JW_CHECK) return TRUE;

    group->ref();
    const int parentLength = selection->getParentIndex() + 1;
    JwObjectList children;
    // The children leave before the group is removed, so removeObject finds an empty group and the
    // routes to the children are kept.
    jwGroupReleaseChildren(this, group, children);
    // In a clone the group stays for now; replaceAllClones exchanges it below.
    if (!inClone) removeObject(selection, TRUE);
    if (parent == nullptr) {
        addAndSelectTopLevelObjects(children, FALSE);
    } else if (parent->isOfType(JwGroupingObject::getClassTypeId())) {
        auto* owner = static_cast<JwGroupingObject*>(parent);
        for (int k = 0; k < children.getLength(); ++k) {
            // Only the removed level was baked into the children, since the owner still places
            // them as it placed the group. They are appended at its end and each one is selected.
            owner->addChild(children[k]);
            const int at = owner->getNumChildren() - 1;
            jwSaveObjectUndoItem(new JwAddChildObjectUndo(owner, children[k], at, 100));
            SoPath* path = jwGroupExtended(selection->getSelectionPath(), parentLength,
                                           owner->getPathToChildNode(at));
            path->ref();
            selector->add(new JwSelection(path), FALSE);
            path->unref();
        }
    } else if (inClone && children.getLength() > 0) {
        auto* clone = static_cast<JwCloneObject*>(parent);
        // All clones of the group change to the child, not just the one that was selected.
        replaceAllClones(group, static_cast<JwTangibleObject*>(children[0]));
        SoPath* path = jwGroupExtended(selection->getSelectionPath(), parentLength,
                                       clone->getPathToClonedNode());
        path->ref();
        selector->add(new JwSelection(path), FALSE);
        path->unref();
    }
    group->unref();
    return TRUE;
}

// Writes the selected objects to a file and puts one inline node that refers to the file in their
// place. It does so by grouping them first and then exchanging the group for the inline, so the
// inline lands where a group would.
int JwScene::convertSelectionsToInline(JwApplyMode mode, const char* fileName, int* sameParent) {
    if (fileName == nullptr || fileName[0] == '\0') return FALSE;
    if (!createParentGroupOverAll(JW_CHECK, ZvTransform::getClassTypeId(), sameParent))
        return FALSE;
    if (mode == JW_CHECK) return TRUE;

    SbString url("file:");
    url += fileName;
    // The address stays absolute while the objects' URLs are rebased, and is made relative to the
    // world's base only for the inline node.
    JwURLFinder::absolutize(url, baseURL);
    // Nothing may change before the file is known to be writable.
    SoOutput out;
    if (!out.openFile(fileName)) return FALSE;

    auto* holder = new ZvGroup;
    holder->ref();
    // The holder exists only to collect the objects for writing, and this keeps it out of the file
    // itself.
    holder->setWritingChildrenOnly(TRUE);
    JwObjectList objects;
    for (int i = 0; i < selector->getNum(); ++i) {
        JwObject* object = selector->get(i)->getObject();
        if (object == nullptr || object->getNode() == nullptr) continue;
        // Remembered here because the search for nested inlines below runs after the holder has
        // been released.
        objects.append(object);
        JwURLFinder finder;
        // The URLs must be rebased before writing, as those in the file are read relative to the
        // file and not to this world.
        finder.changeBase(object->getNode(), fileContext, baseURL, url, TRUE);
        holder->addChild(object->getNode());
    }
    {
        // The extra block ends the write action before the file it writes to is closed.
        ZvWriteAction write(fileContext, &out);
        write.apply(holder);
    }
    out.closeFile();
    holder->unref();
    JwObjectList inlines;
    for (int i = 0; i < objects.getLength(); ++i)
        objects[i]->findSubObjects(JwOpenInlineObject::getClassTypeId(), inlines);
    for (int i = 0; i < inlines.getLength(); ++i)
        static_cast<JwOpenInlineObject*>(inlines[i])->writeData();

    JwURLFinder::relativize(url, baseURL);
    auto* inlineNode = new ZvInline;
    inlineNode->ref();
    inlineNode->url.setValue(url);
    ZvNode* carrier = JwObject::objectify(inlineNode);
    JwObject* inlineObject = carrier != nullptr ? carrier->getObject() : nullptr;
    // The carrier is held before the inline node is released, and this reference lasts until the
    // world has taken it up.
    if (inlineObject != nullptr) carrier->ref();
    inlineNode->unref();
    if (inlineObject == nullptr) return FALSE;

    createParentGroupOverAll(JW_APPLY, ZvTransform::getClassTypeId(), sameParent);
    selector->beginChanges(FALSE);
    // After the grouping the master is the new group, which is the one to exchange.
    JwSelection* master = selector->getMaster();
    if (master != nullptr) {
        master->ref();
        selector->remove(selector->getMasterIndex(), FALSE);
        if (JwSelection* made = replaceObject(master, inlineObject)) selector->add(made, FALSE);
        master->unref();
    }
    selector->endChanges(FALSE);
    carrier->unref();
    return TRUE;
}

// Saves an undo item only when the state really changes, and before it does. With recursive set
// the children are visited even if the object itself already had the wanted state, because they
// keep states of their own.
void JwScene::changeVisibility(JwObject* object, int visible, int recursive) {
    if (object == nullptr) return;
    if (object->isVisible() != (visible != 0)) {
        jwSaveObjectUndoItem(new JwVisibilityUndo(object));
        if (visible)
            object->show();
        else
            object->hide();
    }
    if (!recursive) return;
    JwObjectList children;
    object->getChildObjects(children);
    for (int i = 0; i < children.getLength(); ++i) changeVisibility(children[i], visible, TRUE);
}

int JwScene::hideSelectedObjects(JwApplyMode mode) {
    if (selector->getNum() == 0) return FALSE;
    if (mode == JW_CHECK) return TRUE;
    // Only the selected objects are marked hidden, not their children. The selection is cleared
    // afterwards because this loop still reads it.
    for (int i = 0; i < selector->getNum(); ++i)
        changeVisibility(selector->get(i)->getObject(), FALSE, FALSE);
    deselectAll(JW_APPLY);
    return TRUE;
}

// Starts at the top level and descends only where a selection lies deeper. With nothing selected,
// all top-level objects are hidden.
int JwScene::hideUnselectedObjects(JwApplyMode mode) {
    if (mode == JW_CHECK) return TRUE;
    JwObjectList objects;
    getAllTopLevelObjects(objects);
    for (int i = 0; i < objects.getLength(); ++i) hideIfUnselected(objects[i]);
    return TRUE;
}

// Hides an object that lies on no selection path, keeps a selected one, and descends into one that
// encloses a selection. If a group holds A and B and only A is selected, the group and A stay
// visible and B is hidden.
void JwScene::hideIfUnselected(JwObject* object) {
    if (object == nullptr || object->getNode() == nullptr) return;
    for (int i = 0; i < selector->getNum(); ++i) {
        JwSelection* selection = selector->get(i);
        if (!selection->getSelectionPath()->containsNode(object->getNode())) continue;
        if (selection->getObject() == object) return;
        // It encloses a selection: only its other parts go.
        JwObjectList children;
        object->getChildObjects(children);
        for (int k = 0; k < children.getLength(); ++k) hideIfUnselected(children[k]);
        return;
    }
    changeVisibility(object, FALSE, FALSE);
}

int JwScene::showSelectedObjects(JwApplyMode mode) {
    if (selector->getNum() == 0) return FALSE;
    if (mode == JW_CHECK) return TRUE;
    for (int i = 0; i < selector->getNum(); ++i) {
        JwObjectList onPath;
        // A hidden group above the object would keep it out of sight, so all objects on the path
        // are shown and not just the selected one.
        selector->get(i)->getObjectsInSelectionPath(onPath);
        for (int k = 0; k < onPath.getLength(); ++k) changeVisibility(onPath[k], TRUE, FALSE);
    }
    return TRUE;
}

int JwScene::showAllObjects(JwApplyMode mode) {
    if (mode == JW_CHECK) return TRUE;
    JwObjectList objects;
    getAllTopLevelObjects(objects);
    // Recursive, since objects deep inside groups can be hidden on their own.
    for (int i = 0; i < objects.getLength(); ++i) changeVisibility(objects[i], TRUE, TRUE);
    return TRUE;
}
