// The clipboard operations and the removals, replacements and extractions
// they share with grouping: each change is recorded with the running command.

#include <scenecore/JwAddChildUndo.h>
#include <scenecore/JwChildObjectUndo.h>
#include <scenecore/JwCloneObject.h>
#include <scenecore/JwCopyBuffer.h>
#include <scenecore/JwCreateRouteUndo.h>
#include <scenecore/JwGroupingObject.h>
#include <scenecore/JwIntangibleObject.h>
#include <scenecore/JwObject.h>
#include <scenecore/JwObjectList.h>
#include <scenecore/JwPicker.h>
#include <scenecore/JwScene.h>
#include <scenecore/JwSelection.h>
#include <scenecore/JwSelector.h>
#include <scenecore/JwTangibleObject.h>
#include <scenecore/JwTransformableObject.h>
#include <scenecore/SbDict.h>
#include <scenecore/SoFieldList.h>
#include <scenecore/SoPath.h>
#include <scenecore/SoPathList.h>
#include <scenecore/SoSearchAction.h>
#include <scenecore/ZvBaseGroup.h>
#include <scenecore/ZvChildNode.h>
#include <scenecore/ZvDB.h>
#include <scenecore/ZvGroup.h>
#include <scenecore/ZvMFNode.h>
#include <scenecore/ZvNode.h>
#include <scenecore/ZvRoute.h>
#include <scenecore/ZvSFNode.h>
#include <scenecore/ZvTransform.h>

#include <vector>

#include "../objects/JwObjectUndoSupport.h"

// Moves objects between the world under sceneRoot, the copy buffer and the selector. Copying and
// cloning fill the buffer and bake each object's placement into its entry; pasting builds objects
// from the entries and hands them to the top-level insertion, which records, selects and binds
// them. Deleting empties the selector first and then lets removeObject choose how to detach each
// object by the kind of its parent. Operations that take a mode only answer whether they can run
// under JW_CHECK and make their changes under JW_APPLY. Nodes, objects and paths are referenced
// around each edit, because detaching them may drop the last other hold.
void JwScene::applyWorldTransformation(SoPath* path, JwObject* object, int saveUndo) {
    if (path == nullptr || object == nullptr || path->getFullLength() < 2) return;
    if (!object->isOfType(JwTangibleObject::getClassTypeId())) return;
    // The tail is left out, so the object's own transformation is not counted twice. For a path of
    // four nodes the matrix comes from the first three.
    SoPath* above = path->copy(0, path->getFullLength() - 1);
    above->ref();
    const SbMatrix matrix = getMatrix(above);
    above->unref();
    // Leaving here also avoids undo items for a transformation that would change nothing.
    if (matrix == SbMatrix::identity()) return;
    auto* tangible = static_cast<JwTangibleObject*>(object);
    // The old state has to be saved before the matrix goes in. Callers that work on copy buffer
    // entries pass FALSE, since those objects are not part of the world that undo restores.
    if (saveUndo) tangible->saveUndoItemsForTransform();
    tangible->applyTransformation(matrix);
}

// Hands out the object at the end of the path, with the placement of everything above it baked in,
// so that it looks the same once it stands at the top level. It detaches nothing: the caller
// removes the object afterwards, while the path it passes here must still run through the old
// parents. The result is null for an empty path or a tail that carries no object.
JwObject* JwScene::extractObjectFromPath(SoPath* path) {
    if (path == nullptr || path->getFullLength() == 0) return nullptr;
    SoNode* tail = path->getNode(path->getFullLength() - 1);
    if (tail == nullptr || !tail->isOfType(ZvNode::getClassTypeId())) return nullptr;
    JwObject* object = static_cast<ZvNode*>(tail)->getObject();
    if (object != nullptr && path->getFullLength() > 1)
        applyWorldTransformation(path, object, TRUE);
    return object;
}

// Redirects each clone of the former object that is found in the world to the replacement. It
// searches all paths to the former node and looks at the node directly above the tail, so uses
// under groups are left alone.
void JwScene::replaceAllClones(JwTangibleObject* former, JwTangibleObject* replacement) {
    if (former == nullptr || replacement == nullptr || former->getNode() == nullptr) return;
    ZvNode* node = former->getNode();
    node->ref();
    // The clones may be the last holders of the former object, and the undo items built in the
    // loop still need it.
    former->ref();
    SoSearchAction search;
    search.setNode(node);
    search.setInterest(SoSearchAction::SEARCH_ALL);
    search.setSearchingAll(TRUE);
    search.apply(sceneRoot);
    SoPathList paths = search.getPaths();
    for (int i = 0; i < paths.getLength(); ++i) {
        SoPath* path = paths[i];
        const int length = path->getFullLength();
        // Checked for each path, because the loop edits the same graph that the paths run through.
        if (length < 2 || path->getNode(length - 1) != node) continue;
        SoNode* parent = path->getNode(length - 2);
        JwObject* owner = parent->isOfType(ZvNode::getClassTypeId())
                              ? static_cast<ZvNode*>(parent)->getObject()
                              : nullptr;
        if (owner == nullptr || !owner->isOfType(JwCloneObject::getClassTypeId())) continue;
        auto* clone = static_cast<JwCloneObject*>(owner);
        // One clone can be reached by several paths, for instance when a group around it is used
        // twice. After the first path it no longer refers to the former object, so it is neither
        // replaced nor recorded again.
        if (clone->getClonedObject() != former) continue;
        clone->replaceClonedObject(replacement);
        jwSaveObjectUndoItem(new JwReplaceClonedObjectUndo(clone, former, replacement, 100));
    }
    // Routes of the former object go with the route edits.
    former->unref();
    node->unref();
}

namespace {

// Null means either that the node is of another kind or that it is a ZvNode without an object;
// callers treat both alike.
JwObject* jwClipObjectOf(SoNode* node) {
    return node != nullptr && node->isOfType(ZvNode::getClassTypeId())
               ? static_cast<ZvNode*>(node)->getObject()
               : nullptr;
}

// Index of the nearest node above the tail that carries an object; -1 when none.
int jwClipParentIndex(const SoPath* path) {
    // The scan starts at the node above the tail and skips nodes without an object. With root, a
    // group with an object, a plain node and the tail, index 2 fails and index 1 is returned.
    for (int i = path->getFullLength() - 2; i >= 0; --i)
        if (jwClipObjectOf(path->getNode(i)) != nullptr) return i;
    return -1;
}

// Every path from the root to the node (held by the list).
void jwClipPathsTo(SoNode* root, SoNode* node, SoPathList& paths) {
    SoSearchAction search;
    search.setNode(node);
    search.setInterest(SoSearchAction::SEARCH_ALL);
    // Makes the search also enter children that a normal traversal would pass over, such as the
    // inactive ones of a switch.
    search.setSearchingAll(TRUE);
    search.apply(root);
    paths = search.getPaths();
}

// A new, unreferenced copy of the selection's path that callers may change.
SoPath* jwClipPathOf(const JwSelection* selection) {
    const SoPath* path = selection->getSelectionPath();
    return path->copy(0, path->getFullLength());
}

// The selections in selector order, each kept alive until release.
std::vector<JwSelection*> jwClipKeepSelections(JwSelector* selector) {
    std::vector<JwSelection*> kept;
    for (int i = 0; i < selector->getNum(); ++i) {
        kept.push_back(selector->get(i));
        // Emptying the selector would otherwise release selections whose paths are still needed to
        // remove their objects.
        kept.back()->ref();
    }
    return kept;
}

void jwClipRelease(std::vector<JwSelection*>& kept) {
    for (JwSelection* selection : kept) selection->unref();
    kept.clear();
}

}  // namespace

int JwScene::copySelections(JwApplyMode mode) {
    if (selector->getNum() == 0 || copyBuffer == nullptr) return FALSE;
    JwSelection* master = selector->getMaster();
    // A detail selected in the master takes precedence: only that detail is copied and the other
    // selections are ignored. The buffer is cleared only on apply, so a check leaves its content
    // alone.
    if (selector->isMaster(JwSelector::HAS_SUBSELECTION_DETAIL)) {
        if (mode == JW_APPLY) copyBuffer->clear();
        return master->getObject()->copySubselectionDetail(mode, master->getSubselectionDetail(),
                                                           copyBuffer);
    }
    if (mode == JW_CHECK) return TRUE;
    copyBuffer->clear();
    for (int i = 0; i < selector->getNum(); ++i) {
        JwSelection* selection = selector->get(i);
        JwSelectionBase* entry = copyBuffer->addCopy(selection);
        JwObject* copy = entry != nullptr ? entry->getObject() : nullptr;
        if (copy == nullptr) continue;
        if (copy->isOfType(JwTangibleObject::getClassTypeId())) {
            // The copy itself lies on no path in the world, so its placement is read from the path
            // of the original while the matrix is applied to the copy.
            SoPath* path = jwClipPathOf(selection);
            path->ref();
            applyWorldTransformation(path, copy, FALSE);
            path->unref();
        }
        // Clipboard content does not depend on this world's base.
        processURLs(copy->getNode(), TRUE);
    }
    return TRUE;
}

// Both halves get the same mode, so a check succeeds only if copying and deleting are both
// possible. On apply nothing is deleted unless the copy was made, and deleting still finds the
// full selection because copying does not touch the selector.
int JwScene::cutSelections(JwApplyMode mode) {
    if (!copySelections(mode)) return FALSE;
    return deleteSelections(mode);
}

int JwScene::cloneSelections(JwApplyMode mode) {
    if (selector->getNum() == 0 || copyBuffer == nullptr) return FALSE;
    // Stricter than copying: a selected detail in any selection rules cloning out, not just one in
    // the master.
    if (selector->isAny(JwSelector::HAS_SUBSELECTION_DETAIL)) return FALSE;
    if (mode == JW_CHECK) return TRUE;
    copyBuffer->clear();
    for (int i = 0; i < selector->getNum(); ++i) {
        JwSelection* selection = selector->get(i);
        JwSelectionBase* entry = copyBuffer->addClone(selection);
        JwObject* object = entry != nullptr ? entry->getObject() : nullptr;
        // The entry is never the selected object itself when that is a
        // clone, so baking the placement in leaves the world as it is.
        if (object == nullptr || object == selection->getObject() ||
            !object->isOfType(JwTangibleObject::getClassTypeId()))
            continue;
        SoPath* path = jwClipPathOf(selection);
        path->ref();
        // No undo here either, since the buffer entry changes and not the selected object.
        applyWorldTransformation(path, object, FALSE);
        path->unref();
    }
    return TRUE;
}

int JwScene::paste(JwApplyMode mode) { return paste(mode, SbMatrix::identity()); }

// Handles three kinds of buffer content in turn: a single field, a detail, or whole objects. The
// matrix is applied only to whole objects.
int JwScene::paste(JwApplyMode mode, const SbMatrix& matrix) {
    if (copyBuffer == nullptr || copyBuffer->getNumSelections() == 0) return FALSE;
    const int selected = selector->getNum();
    if (copyBuffer->hasSubselectionField()) {
        JwSelectionBase* entry = copyBuffer->getSelection(0);
        // Stays at -1 when no multiple field supplies a position, and the range test further down
        // then finds no node to paste.
        int index = -1;
        ZvSFNode* single = entry->getSubselectionSFNodeField();
        ZvMFNode* multiple = entry->getSubselectionMFNodeField(index);
        // Chooses the call by the kind of field in the buffer; the single field is used whenever
        // there is one, and otherwise the multiple field with its index.
        auto pasteInto = [&](JwObject* object, JwApplyMode how) {
            return single != nullptr ? object->pasteSubselectionField(how, single, TRUE)
                                     : object->pasteSubselectionField(how, multiple, index, TRUE);
        };
        // With a selection, the field is offered to each selected object. The check succeeds as
        // soon as one of them would take it, while apply offers it to all of them and answers
        // TRUE.
        if (selected > 0) {
            int answer = FALSE;
            for (int i = 0; i < selected; ++i) {
                JwObject* object = selector->get(i)->getObject();
                if (object != nullptr && pasteInto(object, mode)) answer = TRUE;
            }
            return mode == JW_APPLY ? TRUE : answer;
        }
        // With nothing selected, the node held by the field becomes a top-level object of its own.
        // That works only for a ZvChildNode that carries an object; any other node makes the paste
        // fail.
        SoNode* held = nullptr;
        if (single != nullptr)
            held = single->getValue();
        else if (index >= 0 && index < multiple->getNum())
            held = (*multiple)[index];
        JwObject* object = held != nullptr && held->isOfType(ZvChildNode::getClassTypeId())
                               ? static_cast<ZvNode*>(held)->getObject()
                               : nullptr;
        if (object == nullptr) return FALSE;
        if (mode == JW_CHECK) return TRUE;
        // A deep copy keeps the node in the buffer apart from the one placed in the world.
        JwObject* copy = object->copyObject(ZvDB::COPY_DEEP, TRUE);
        if (copy == nullptr) return FALSE;
        beginSelectionChanges();
        addAndSelectTopLevelObject(copy, TRUE, -1);
        endSelectionChanges();
        return TRUE;
    }
    if (copyBuffer->hasSubselectionDetail()) {
        JwSelectionBase* entry = copyBuffer->getSelection(0);
        JwSelectionDetail* detail = entry->getSubselectionDetail();
        // A detail has at most one target. With several objects selected it is refused, and with
        // none the source object is asked to create a new object for the detail.
        if (selected > 1) return FALSE;
        if (selected == 1)
            return selector->get(0)->getObject()->pasteSubselectionDetail(mode, detail, TRUE);
        JwObject* made = nullptr;
        const int answer = entry->getObject()->createDetailObject(mode, detail, made);
        if (mode == JW_CHECK) return answer;
        if (made != nullptr) {
            // Held across the selection change and released once the world has taken the node.
            made->ref();
            beginSelectionChanges();
            selector->removeAll();
            addAndSelectTopLevelObject(made, TRUE, -1);
            endSelectionChanges();
            made->unref();
        }
        return TRUE;
    }
    if (mode == JW_CHECK) return TRUE;
    // The new objects are gathered first and inserted together, so that URL and clone processing
    // sees the whole set and the selection changes once.
    JwObjectList pasted;
    for (int i = 0; i < copyBuffer->getNumSelections(); ++i) {
        JwObject* source = copyBuffer->getSelection(i)->getObject();
        if (source == nullptr) continue;
        JwObject* fresh = nullptr;
        // Copied content is duplicated for each paste. For cloned content, a buffered clone yields
        // another clone like it, while any other buffered object goes into the world itself.
        if (copyBuffer->getContentType() == JwCopyBuffer::COPY)
            fresh = source->copyObject(ZvDB::COPY_DEEP, TRUE);
        else if (source->isOfType(JwCloneObject::getClassTypeId()))
            fresh = JwCopyBuffer::newCloneLike(static_cast<JwCloneObject*>(source));
        else
            fresh = source;
        if (fresh == nullptr) continue;
        pasted.append(fresh);
        // The matrix is applied before the object is inserted, so only the insertion needs an undo
        // item.
        if (matrix != SbMatrix::identity() && fresh->isOfType(JwTangibleObject::getClassTypeId()))
            static_cast<JwTangibleObject*>(fresh)->applyTransformation(matrix);
    }
    beginSelectionChanges();
    if (selector->getNum() > 0) selector->removeAll();
    addAndSelectTopLevelObjects(pasted, TRUE);
    endSelectionChanges();
    return TRUE;
}

// A field or detail selected in the master is deleted inside its object, and the other selections
// are left out of it. Otherwise all selected objects are removed.
int JwScene::deleteSelections(JwApplyMode mode) {
    if (selector->getNum() == 0) return FALSE;
    JwSelection* master = selector->getMaster();
    if (selector->isMaster(JwSelector::HAS_SUBSELECTION_FIELD |
                           JwSelector::HAS_SUBSELECTION_DETAIL)) {
        JwObject* object = master->getObject();
        if (!master->hasSubselectionField())
            return object->deleteSubselectionDetail(mode, master->getSubselectionDetail(), TRUE);
        // The selection points into the field about to be deleted, so it leaves the selector
        // first. The reference keeps it alive, because the field and its index are still read from
        // it below.
        master->ref();
        if (mode == JW_APPLY) deselect(master);
        int index = -1;
        ZvMFNode* multiple = master->getSubselectionMFNodeField(index);
        const int answer =
            multiple != nullptr
                ? object->deleteSubselectionField(mode, multiple, index, TRUE)
                : object->deleteSubselectionField(mode, master->getSubselectionSFNodeField(), TRUE);
        master->unref();
        return answer;
    }
    if (mode == JW_CHECK) return TRUE;
    // The list must be taken before the selector is emptied, as removeObject works from each
    // selection's path and parent.
    std::vector<JwSelection*> kept = jwClipKeepSelections(selector);
    beginSelectionChanges();
    selector->removeAll();
    for (JwSelection* selection : kept) removeObject(selection, TRUE);
    endSelectionChanges();
    jwClipRelease(kept);
    return TRUE;
}

// Detaches the selected object according to its parent: a child of the root or of a group is taken
// out there, while an object seen through a clone, or one that is intangible, is passed on to a
// routine that removes all its uses. With any other parent nothing happens.
void JwScene::removeObject(JwSelection* selection, int removeRoutes) {
    JwObject* object = selection != nullptr ? selection->getObject() : nullptr;
    ZvNode* node = object != nullptr ? object->getNode() : nullptr;
    if (node == nullptr) return;
    // An intangible object goes from all its places at once, whichever use was selected. The
    // exception is one whose node is a ZvGroup, which is removed only where it was selected.
    if (object->isOfType(JwIntangibleObject::getClassTypeId()) &&
        !node->isOfType(ZvGroup::getClassTypeId())) {
        removeAllInstances(object, removeRoutes);
        return;
    }
    object->ref();
    node->ref();
    JwUndoItem* item = nullptr;
    JwObject* parent = selection->getParentObject();
    if (parent == nullptr) {
        const int at = sceneRoot->findChild(node);
        if (at >= 0) {
            // Built while the child is still in place, but saved only after the routes. The extra
            // reference holds the item until then.
            item = new JwRemoveChildUndo(sceneRoot, node, at, 100);
            item->ref();
            sceneRoot->removeChild(at);
        }
    } else if (parent->isOfType(JwCloneObject::getClassTypeId())) {
        // Items and routes are dealt with inside that call, so the item stays null and the closing
        // part below is skipped.
        removeAllClones(object, removeRoutes);
    } else if (parent->isOfType(JwGroupingObject::getClassTypeId())) {
        auto* group = static_cast<JwGroupingObject*>(parent);
        const int at = group->getChildIndex(object);
        if (at >= 0) {
            item = new JwRemoveChildObjectUndo(group, object, at, 100);
            item->ref();
            group->removeChild(at);
        }
    }
    if (item != nullptr) {
        // Undo puts the object back before its routes.
        if (removeRoutes) removeExternalRoutes(object);
        // Saved after the route items, since undo runs backwards: the child returns first and the
        // routes can then be joined to it.
        jwSaveObjectUndoItem(item);
        item->unref();
    }
    node->unref();
    object->unref();
}

// Removes all uses of an object that was selected through a clone, including its plain uses
// outside clones.
void JwScene::removeAllClones(JwObject* object, int removeRoutes) {
    ZvNode* node = object->getNode();
    SoPathList paths;
    jwClipPathsTo(sceneRoot, node, paths);
    for (int i = 0; i < paths.getLength(); ++i) {
        SoPath* path = paths[i];
        const int length = path->getFullLength();
        // Removals made for earlier paths can change the later ones, so the tail is compared
        // again. A use that is already gone from its root or group gives index -1 in removeObject
        // and is left alone.
        if (path->getNode(length - 1) != node) continue;
        // Through a clone the clone object goes; removing it never comes
        // back here. Elsewhere the use itself goes.
        const int parentIndex = jwClipParentIndex(path);
        JwObject* parent = parentIndex >= 0 ? jwClipObjectOf(path->getNode(parentIndex)) : nullptr;
        const bool viaClone =
            parent != nullptr && parent->isOfType(JwCloneObject::getClassTypeId());
        // The cut keeps the nodes up to and including the parent. With root, group, clone and node
        // the parent index is 2, so three nodes remain and the clone itself becomes the selected
        // object.
        SoPath* cut = path->copy(0, viaClone ? parentIndex + 1 : length);
        cut->ref();
        auto* selection = new JwSelection(cut);
        selection->ref();
        // A clone is removed only if the shortened path really resolves to it.
        if (!viaClone || selection->getObject() == parent) removeObject(selection, removeRoutes);
        selection->unref();
        cut->unref();
    }
}

// Takes the object out of the root, out of groups and out of the accessories of transformable
// objects, wherever a path to it is found. Which of the three applies is decided by the nearest
// object above it.
void JwScene::removeAllInstances(JwObject* object, int removeRoutes) {
    ZvNode* node = object->getNode();
    object->ref();
    node->ref();
    SoPathList paths;
    jwClipPathsTo(sceneRoot, node, paths);
    for (int i = 0; i < paths.getLength(); ++i) {
        SoPath* path = paths[i];
        if (path->getNode(path->getFullLength() - 1) != node) continue;
        const int parentIndex = jwClipParentIndex(path);
        JwObject* parent = parentIndex >= 0 ? jwClipObjectOf(path->getNode(parentIndex)) : nullptr;
        if (parent == nullptr) {
            // The node can occur several times under the root, so the lookup repeats until it
            // fails. For children n, a, n it removes index 0 and then index 1; undo inserts at 1
            // and then at 0, which restores the old order.
            for (int at = sceneRoot->findChild(node); at >= 0; at = sceneRoot->findChild(node)) {
                jwSaveObjectUndoItem(new JwRemoveChildUndo(sceneRoot, node, at, 100));
                sceneRoot->removeChild(at);
            }
        } else if (parent->isOfType(JwGroupingObject::getClassTypeId())) {
            auto* group = static_cast<JwGroupingObject*>(parent);
            // The index is looked up again after each removal because the remaining children have
            // moved.
            for (int at = group->getChildIndex(object); at >= 0; at = group->getChildIndex(object))
                removeGroupChild(group, at);
        } else if (parent->isOfType(JwTransformableObject::getClassTypeId())) {
            auto* owner = static_cast<JwTransformableObject*>(parent);
            for (int at = owner->getAccessoryObjectIndex(object); at >= 0;
                 at = owner->getAccessoryObjectIndex(object))
                removeAccessoryObject(owner, at, TRUE);
        }
    }
    // Only now, with the uses gone, can the routes go: removeExternalRoutes leaves them alone as
    // long as the node is still found in the world.
    if (removeRoutes) removeExternalRoutes(object);
    node->unref();
    object->unref();
}

// Removes the routes that join the object's subtree to nodes outside it. Routes with both ends
// inside are kept and travel with the object. The object must already be detached, or the routes
// are considered still valid.
void JwScene::removeExternalRoutes(JwObject* object) {
    ZvNode* node = object != nullptr ? object->getNode() : nullptr;
    if (node == nullptr) return;
    SbDict inside(251);
    SoNodeList nodes;
    ZvDB::traverseAndSave(node, &inside, &nodes);
    // Both lists hold pairs, the source field followed by the target field, which is why the loops
    // below advance by two.
    SoFieldList incoming;
    SoFieldList outgoing;
    for (int i = 0; i < nodes.getLength(); ++i) {
        if (!nodes[i]->isOfType(ZvNode::getClassTypeId())) continue;
        ZvRoute::getIncoming(static_cast<ZvNode*>(nodes[i]), incoming);
        ZvRoute::getOutgoing(static_cast<ZvNode*>(nodes[i]), outgoing);
    }
    // Tells whether the node owning a field was met in a traversal; a field without a container
    // counts as outside.
    auto ownerIn = [](const SbDict& dict, SoField* field) {
        void* value = nullptr;
        SoFieldContainer* owner = field->getContainer();
        return owner != nullptr && dict.find(SbDict::keyOf(owner), value);
    };
    SoFieldList external;
    for (int i = 0; i + 1 < incoming.getLength(); i += 2)
        if (!ownerIn(inside, incoming[i])) {
            external.append(incoming[i]);
            external.append(incoming[i + 1]);
        }
    // Marks where the incoming pairs end. Below it the removed object owns the target field, and
    // from it on the source field.
    const int incomingEnd = external.getLength();
    for (int i = 0; i + 1 < outgoing.getLength(); i += 2)
        if (!ownerIn(inside, outgoing[i + 1])) {
            external.append(outgoing[i]);
            external.append(outgoing[i + 1]);
        }
    if (external.getLength() == 0) return;
    // The whole world is traversed only after at least one external route has been found.
    SbDict world(251);
    SoNodeList worldNodes;
    ZvDB::traverseAndSave(sceneRoot, &world, &worldNodes);
    void* value = nullptr;
    // Still in the world elsewhere: its routes stay valid.
    if (world.find(SbDict::keyOf(node), value)) return;
    for (int i = 0; i + 1 < external.getLength(); i += 2) {
        SoField* from = external[i];
        SoField* to = external[i + 1];
        // The end that belonged to the removed object must have left.
        if (ownerIn(world, i < incomingEnd ? to : from)) continue;
        jwSaveObjectUndoItem(new JwRemoveRouteUndo(from, to));
        ZvRoute::remove(from, to);
    }
}

// Puts the replacement where the former object stood and returns a new selection for it, which the
// caller has to add to the selector. The result is null when either object, or the replacement's
// node, is missing.
JwSelection* JwScene::replaceObject(JwSelection* selection, JwObject* replacement) {
    JwObject* former = selection != nullptr ? selection->getObject() : nullptr;
    if (former == nullptr || replacement == nullptr || replacement->getNode() == nullptr)
        return nullptr;
    // The replacement may have no other holder yet. The matching release at the end does not
    // delete it, so it survives even if nothing took it up.
    replacement->ref();
    former->ref();
    SoPath* path = nullptr;
    const SoPath* selected = selection->getSelectionPath();
    const int parentIndex = selection->getParentIndex();
    JwObject* parent = selection->getParentObject();
    if (parent != nullptr) {
        path = selected->copy(0, parentIndex + 1);
        path->ref();
        SoPath* inside = nullptr;
        if (parent->isOfType(JwCloneObject::getClassTypeId())) {
            if (replacement->isOfType(JwTangibleObject::getClassTypeId()) &&
                former->isOfType(JwTangibleObject::getClassTypeId()))
                replaceAllClones(static_cast<JwTangibleObject*>(former),
                                 static_cast<JwTangibleObject*>(replacement));
            inside = static_cast<JwCloneObject*>(parent)->getPathToClonedNode();
        } else if (parent->isOfType(JwGroupingObject::getClassTypeId())) {
            auto* group = static_cast<JwGroupingObject*>(parent);
            const int at = group->getChildIndex(former);
            if (at >= 0) {
                jwSaveObjectUndoItem(
                    new JwReplaceChildObjectUndo(group, former, replacement, at, 100));
                group->replaceChild(at, replacement);
                inside = group->getPathToChildNode(at);
            }
        }
        if (inside != nullptr) {
            inside->ref();
            // The inner path begins with the parent's node, which the copied path already ends
            // with, so its first entry is skipped. Two nodes joined with an inner path of three
            // give a path of four.
            for (int i = 1; i < inside->getFullLength(); ++i) path->append(inside->getIndex(i));
            inside->unref();
        }
    } else {
        const int at = sceneRoot->findChild(former->getNode());
        if (at >= 0) {
            jwSaveObjectUndoItem(new JwReplaceChildUndo(sceneRoot, former->getNode(),
                                                        replacement->getNode(), at, 100));
            sceneRoot->replaceChild(at, replacement->getNode());
        }
        path = getPathToTopLevelObject(at >= 0 ? at : 0);
        if (path == nullptr) path = new SoPath(sceneRoot);
        path->ref();
    }
    auto* made = new JwSelection(path);
    path->unref();
    former->unref();
    replacement->unrefNoDelete();
    return made;
}

// Takes the selected objects out of the world, with their placement baked in, and lists them for
// reinsertion. The list runs from the last selection to the first: A, B, C gives C, B, A, so
// callers that need selector order walk it backwards.
void JwScene::saveObjectsAndDeselect(JwObjectList& objects, int innerOnly) {
    std::vector<JwSelection*> leaving;
    for (int i = selector->getNum() - 1; i >= 0; --i) {
        JwSelection* selection = selector->get(i);
        // With innerOnly set, top-level objects stay selected and stay where they are.
        if (innerOnly && selection->getParentObject() == nullptr) continue;
        selection->ref();
        leaving.push_back(selection);
        selector->remove(i, FALSE);
    }
    for (JwSelection* selection : leaving) {
        SoPath* path = jwClipPathOf(selection);
        path->ref();
        // The placement must be read before removeObject runs, as the path leads through the
        // parents only until then.
        if (JwObject* object = extractObjectFromPath(path)) objects.append(object);
        path->unref();
        // Routes are kept because the object is about to return to the world.
        removeObject(selection, FALSE);
    }
    jwClipRelease(leaving);
}

// Inserts one object under the root, records it and adds it to the selection. Objects from the
// buffer come with process set; regrouped objects, which already belong to this world, come
// without it.
void JwScene::addAndSelectTopLevelObject(JwObject* object, int process, int index) {
    ZvNode* node = object != nullptr ? object->getNode() : nullptr;
    if (node == nullptr) return;
    node->ref();
    if (process) processURLs(node, FALSE);
    // A negative index, or one at or past the end, means append; the real position is then worked
    // out for the undo item and the selection.
    if (index < 0 || index >= sceneRoot->getNumChildren()) {
        sceneRoot->addChild(node);
        index = sceneRoot->getNumChildren() - 1;
    } else {
        sceneRoot->insertChild(node, index);
    }
    jwSaveObjectUndoItem(new JwAddChildUndo(sceneRoot, node, index, 100));
    if (process) findClones(TRUE, FALSE);
    selectTopLevelObject(index);
    SoNodeList nodes;
    nodes.append(node);
    bindNewNodes(nodes);
    node->unref();
}

void JwScene::addAndSelectTopLevelObjects(const JwObjectList& objects, int process) {
    // Appended nodes stand side by side from this index on. With three children before and two
    // added, indices 3 and 4 are selected below.
    const int first = sceneRoot->getNumChildren();
    SoNodeList nodes;
    for (int i = 0; i < objects.getLength(); ++i) {
        ZvNode* node = objects[i] != nullptr ? objects[i]->getNode() : nullptr;
        if (node == nullptr) continue;
        if (process) processURLs(node, FALSE);
        sceneRoot->addChild(node);
        jwSaveObjectUndoItem(
            new JwAddChildUndo(sceneRoot, node, sceneRoot->getNumChildren() - 1, 100));
        nodes.append(node);
    }
    // Runs once, after all nodes are in, so that clones can be matched across the whole set.
    if (process) findClones(TRUE, FALSE);
    for (int i = first; i < sceneRoot->getNumChildren(); ++i) selectTopLevelObject(i);
    bindNewNodes(nodes);
}

// Adds to the selection without clearing it, so callers that want only the new objects must empty
// the selector first.
void JwScene::selectTopLevelObject(int index) {
    SoPath* path = getPathToTopLevelObject(index);
    if (path == nullptr) return;
    path->ref();
    selector->add(new JwSelection(path), FALSE);
    path->unref();
}
