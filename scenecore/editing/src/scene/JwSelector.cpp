/*
 * Keeps the ordered list of selections, whose last entry is the master, and tells editors, objects
 * and the undo system of each change. Changes are meant to run between beginChanges() and
 * endChanges(), which recomputes the flags and refreshes the property manager. Adding drops
 * selections that overlap the new one, and selectInDirection() moves the master to a parent,
 * sibling or child. While a field subselection exists, a database callback follows its node
 * through edits of the field. JwSelectorUndo reverses each recorded step by calling the opposite
 * method with recording off.
 */
#include <scenecore/JwCloneObject.h>
#include <scenecore/JwCommandManager.h>
#include <scenecore/JwEditorManager.h>
#include <scenecore/JwGroupingObject.h>
#include <scenecore/JwManagerManager.h>
#include <scenecore/JwObject.h>
#include <scenecore/JwPropertyManager.h>
#include <scenecore/JwSceneManager.h>
#include <scenecore/JwSelection.h>
#include <scenecore/JwSelector.h>
#include <scenecore/JwTangibleObject.h>
#include <scenecore/JwUndoBuffer.h>
#include <scenecore/SoGetBoundingBoxAction.h>
#include <scenecore/SoPath.h>
#include <scenecore/SoSearchAction.h>
#include <scenecore/SoSubNode.h>
#include <scenecore/ZvBaseGroup.h>
#include <scenecore/ZvDB.h>
#include <scenecore/ZvMFNode.h>

namespace {

JwObject* jwSelectorObjectOf(SoNode* node) {
    if (node == nullptr || !node->isOfType(ZvNode::getClassTypeId())) return nullptr;
    return static_cast<ZvNode*>(node)->getObject();
}

bool jwSelectorIsTangible(JwObject* object) {
    return object != nullptr && object->isOfType(JwTangibleObject::getClassTypeId());
}

JwGroupingObject* jwSelectorGroupingOf(JwObject* object) {
    if (object == nullptr || !object->isOfType(JwGroupingObject::getClassTypeId())) return nullptr;
    return static_cast<JwGroupingObject*>(object);
}

}  // namespace

// Only the search action is owned and deleted here; the root, buffer and bounding box action are
// borrowed and must outlive the selector.
JwSelector::JwSelector(ZvBaseGroup* root, JwUndoBuffer* buffer, SoGetBoundingBoxAction* action)
    : sceneRoot(root), undoBuffer(buffer), bboxAction(action), searchAction(new SoSearchAction) {}

JwSelector::~JwSelector() {
    // The callback was registered with this object's pointer, so it must go before the object
    // does.
    unregisterFieldCallback();
    for (JwSelection* selection : selections) selection->unref();
    delete searchAction;
}

JwSelection* JwSelector::get(int index) const {
    // Null for an index out of range lets remove() quietly ignore the -1 that find() gives for an
    // unknown selection.
    return index >= 0 && index < getNum() ? selections[static_cast<size_t>(index)] : nullptr;
}

int JwSelector::find(const JwSelection* selection) const {
    for (int i = 0; i < getNum(); ++i)
        if (selections[static_cast<size_t>(i)] == selection) return i;
    return -1;
}

void JwSelector::unregisterFieldCallback() {
    if (!callbackRegistered) return;
    ZvDB::removeChangeCallback(fieldChangeCB, this);
    callbackRegistered = FALSE;
}

void JwSelector::saveUndo(int operation, JwSelection* selection, int index) {
    // The current undoLast value goes into the item, which is how fieldChanged() marks the items
    // made during its work.
    auto* item = new JwSelectorUndo(
        this, undoLast, static_cast<JwSelectorUndo::Operation>(operation), selection, index);
    if (JwCommandManager* manager = JwManagerManager::getCommandManager()) {
        manager->saveUndoItem(item);
    } else {
        // With no manager to take it, the item is freed by this pair.
        item->ref();
        item->unref();
    }
}

void JwSelector::beginChanges(int noUndo) {
    inMiddle = TRUE;
    // The callback stays off while the selections are being changed; endChanges() puts it back if
    // it is still needed.
    unregisterFieldCallback();
    if (!noUndo) saveUndo(JwSelectorUndo::BEGIN, nullptr, -1);
    if (JwEditorManager* editors = JwManagerManager::getEditorManager())
        editors->beginSelectionChanges();
}

void JwSelector::endChanges(int noUndo) {
    inMiddle = FALSE;
    if (!noUndo) saveUndo(JwSelectorUndo::END, nullptr, -1);
    // Flags are built afresh from the final list, so between beginChanges() and this point they
    // describe the earlier selection.
    masterFlags = 0;
    secondaryFlags = 0;
    if (JwSelection* master = getMaster()) masterFlags = computeFlags(master);
    // Stops short of the master: with three selections, 0 and 1 feed the secondary flags and 2 the
    // master flags.
    for (int i = 0; i + 1 < getNum(); ++i) secondaryFlags |= computeFlags(get(i));
    if (JwEditorManager* editors = JwManagerManager::getEditorManager())
        editors->endSelectionChanges();
    if (JwPropertyManager* properties = JwManagerManager::getPropertyManager())
        properties->update();
    // Registered only while some selection has a field subselection, and the flag prevents a
    // second registration.
    if (isAny(HAS_SUBSELECTION_FIELD) && !callbackRegistered) {
        ZvDB::addChangeCallback(fieldChangeCB, this);
        callbackRegistered = TRUE;
    }
}

unsigned long JwSelector::computeFlags(JwSelection* selection) const {
    unsigned long flags = 0;
    JwObject* parent = selection->getParentObject();
    if (parent != nullptr) flags |= HAS_PARENT_OBJECT;
    if (parent != nullptr && parent->isOfType(JwCloneObject::getClassTypeId())) flags |= IN_CLONE;
    JwObject* object = selection->getObject();
    if (const JwGroupingObject* group = jwSelectorGroupingOf(object)) {
        flags |= IS_GROUPING;
        if (group->getNumChildren() >= 2) flags |= HAS_SEVERAL_CHILDREN;
    }
    if (bboxAction != nullptr && object != nullptr && object->getNode() != nullptr) {
        bboxAction->apply(object->getNode());
        const SbBox3f box = bboxAction->getBoundingBox();
        // An empty box has its maximum below its minimum, so comparing one axis is enough to tell
        // it from a real one. A flat or single-point box still counts as bounded.
        if (!(box.getMax()[0] < box.getMin()[0])) flags |= IS_BOUNDED;
    }
    if (selection->hasSubselectionField()) flags |= HAS_SUBSELECTION_FIELD;
    if (selection->getSubselectionDetail() != nullptr) flags |= HAS_SUBSELECTION_DETAIL;
    return flags;
}

void JwSelector::respond(JwSelection* selection, int added) {
    // Each object along the path is told, from head to tail, not just the selected one.
    const SoFullPath* path = selection->getSelectionPath();
    for (int i = 0; i < path->getFullLength(); ++i) {
        JwObject* object = jwSelectorObjectOf(path->getNode(i));
        if (object == nullptr) continue;
        if (added)
            object->respondToSelection(selection);
        else
            object->respondToDeselection(selection);
    }
}

void JwSelector::add(JwSelection* selection, int noUndo) {
    // This reference belongs to the list and is given up in remove(), removeAll() or the
    // destructor. Taking it first also keeps a newly made selection alive through the calls below.
    selection->ref();
    selection->update();
    // Runs before the new selection joins the list, or it would find itself. It is skipped during
    // undo, where the removals have items of their own.
    if (!noUndo) removeDuplicates(selection);
    if (JwEditorManager* editors = JwManagerManager::getEditorManager())
        editors->addSelection(selection, TRUE);
    selections.push_back(selection);
    if (!noUndo) saveUndo(JwSelectorUndo::ADD, selection, getNum() - 1);
    respond(selection, TRUE);
}

// Inserting at the end makes a new master, so that case goes through add(). Anywhere else the
// selection becomes a secondary one, and the editors are told so by FALSE.
void JwSelector::insert(JwSelection* selection, int index, int noUndo) {
    if (index == getNum()) {
        add(selection, noUndo);
        return;
    }
    if (index < 0 || index > getNum()) return;
    selection->ref();
    selection->update();
    // Only the master is compared here. On a match the new selection is dropped and the reference
    // just taken is given back.
    if (getMaster() != nullptr && isDuplicateSelection(getMaster(), selection)) {
        selection->unref();
        return;
    }
    if (JwEditorManager* editors = JwManagerManager::getEditorManager())
        editors->addSelection(selection, FALSE);
    selections.insert(selections.begin() + index, selection);
    if (!noUndo) saveUndo(JwSelectorUndo::ADD, selection, index);
    respond(selection, TRUE);
}

void JwSelector::remove(int index, int noUndo) {
    JwSelection* selection = get(index);
    if (selection == nullptr) return;
    // Objects and editors hear of the removal while the selection is still listed, so the test for
    // the master below sees the old count.
    respond(selection, FALSE);
    if (JwEditorManager* editors = JwManagerManager::getEditorManager())
        editors->removeSelection(selection, index == getNum() - 1);
    selections.erase(selections.begin() + index);
    if (!noUndo) saveUndo(JwSelectorUndo::REMOVE, selection, index);
    // Released last: the undo item has by then taken its own reference, so the selection survives
    // for a later undo.
    selection->unref();
}

void JwSelector::removeAll() {
    // The list keeps its size until the clear at the end, so only the first one handled counts as
    // the master. With three selections the items carry indices 2, 1, 0; undone in reverse, they
    // insert at 0, 1, 2.
    for (int index = getNum() - 1; index >= 0; --index) {
        JwSelection* selection = get(index);
        respond(selection, FALSE);
        if (JwEditorManager* editors = JwManagerManager::getEditorManager())
            editors->removeSelection(selection, index == getNum() - 1);
        saveUndo(JwSelectorUndo::REMOVE, selection, index);
        selection->unref();
    }
    selections.clear();
}

void JwSelector::removeDuplicates(JwSelection* selection) {
    // Goes backwards so that a removal does not shift entries still to be checked. The removals
    // are recorded.
    for (int i = getNum() - 1; i >= 0; --i)
        if (isDuplicateSelection(selection, get(i))) remove(i, FALSE);
}

// Two selections overlap when one's tail lies on the other's path or anywhere beneath the other's
// tail. The searches catch nodes shared through different parents, which comparing the paths alone
// would miss. An empty path overlaps nothing.
int JwSelector::isDuplicateSelection(JwSelection* a, JwSelection* b) const {
    const SoFullPath* pathA = a->getSelectionPath();
    const SoFullPath* pathB = b->getSelectionPath();
    SoNode* tailA = pathA->getTail();
    SoNode* tailB = pathB->getTail();
    if (tailA == nullptr || tailB == nullptr) return FALSE;
    if (pathA->containsNode(tailB) || pathB->containsNode(tailA)) return TRUE;
    searchAction->reset();
    searchAction->setInterest(SoSearchAction::SEARCH_FIRST);
    searchAction->setNode(tailA);
    searchAction->apply(tailB);
    if (searchAction->getPath() != nullptr) return TRUE;
    // Clears the previous result before searching the other way round.
    searchAction->reset();
    searchAction->setNode(tailB);
    searchAction->apply(tailA);
    return searchAction->getPath() != nullptr;
}

void JwSelector::addAll() {
    JwSceneManager* scenes = JwManagerManager::getSceneManager();
    // Without a scene manager this is false, so whole top-level objects are selected, as with
    // SELECT_HIGHEST.
    const int lowest =
        scenes != nullptr && scenes->getSelectionPolicy() != JwSceneManager::SELECT_HIGHEST;
    // The changes are not bracketed here, so the flags stay as they were until endChanges() runs.
    for (int i = 0; i < sceneRoot->getNumChildren(); ++i) {
        if (jwSelectorObjectOf(sceneRoot->getChild(i)) == nullptr) continue;
        auto* path = new SoPath(sceneRoot);
        path->ref();
        path->append(i);
        if (lowest) {
            addLowest(path);
        } else {
            auto* selection = new JwSelection(path);
            add(selection, FALSE);
        }
        path->unref();
    }
}

// A group whose children add nothing is selected itself.
int JwSelector::addLowest(SoPath* path) {
    // The same path object serves the whole recursion: each child extends it, and it is cut back
    // to this group's length before the next one. The result tells the level above that something
    // below it was selected.
    JwObject* object = jwSelectorObjectOf(path->getNode(path->getFullLength() - 1));
    if (object == nullptr) return FALSE;
    int added = FALSE;
    if (const JwGroupingObject* group = jwSelectorGroupingOf(object)) {
        const int length = path->getFullLength();
        for (int i = 0; i < group->getNumChildren(); ++i) {
            if (!appendChildPath(path, group, i)) continue;
            if (addLowest(path)) added = TRUE;
            path->truncate(length);
        }
    }
    if (!added) {
        // JwSelection copies the path, so the caller may go on changing it.
        auto* selection = new JwSelection(path);
        add(selection, FALSE);
    }
    return TRUE;
}

// Extends the path from the group down to the child, passing through any nodes between them. On
// FALSE the path is as long as before, which callers count on when they carry on with it.
int JwSelector::appendChildPath(SoPath* path, const JwGroupingObject* group, int index) {
    if (index < 0 || index >= group->getNumChildren()) return FALSE;
    SoPath* child = group->getPathToChildNode(index);
    if (child == nullptr) return FALSE;
    // Holds the path during the copy; if nobody else does, the unref below frees it.
    child->ref();
    const int length = path->getFullLength();
    // The child path starts at the group's own node, already the tail.
    for (int k = 1; k < child->getFullLength(); ++k) path->append(child->getIndex(k));
    child->unref();
    if (path->getFullLength() == length) return FALSE;
    if (jwSelectorObjectOf(path->getNode(path->getFullLength() - 1)) == nullptr) {
        path->truncate(length);
        return FALSE;
    }
    return TRUE;
}

// Walks round the children, wrapping at both ends, to the next tangible one. With four children, k
// = 0 and PREVIOUS_SIBLING, it starts at (0 - 1 + 4) % 4 = 3. If no other child is tangible it
// returns k. The loop ends on coming back to k, so k must be a valid child index.
int JwSelector::siblingIndex(Direction direction, ZvBaseGroup* group, int k) const {
    const int n = group->getNumChildren();
    if (n <= 0) return k;
    const int step = direction == PREVIOUS_SIBLING ? -1 : 1;
    for (int s = (k + step + n) % n; s != k; s = (s + step + n) % n)
        if (jwSelectorIsTangible(jwSelectorObjectOf(group->getChild(s)))) return s;
    return k;
}

// With JW_CHECK it only answers whether the move is possible and changes nothing. Otherwise each
// case builds the new selection, and the shared end swaps it in for the master.
int JwSelector::selectInDirection(JwApplyMode mode, Direction direction) {
    JwSelection* master = getMaster();
    if (master == nullptr || isMaster(HAS_SUBSELECTION_FIELD | HAS_SUBSELECTION_DETAIL))
        return FALSE;
    const SoFullPath* selectionPath = master->getSelectionPath();
    const SoFullPath* pickPath = master->getPickPath();
    const int parent = master->getParentIndex();
    JwSelection* next = nullptr;
    switch (direction) {
        case PARENT: {
            if (parent < 0) return FALSE;
            if (mode == JW_CHECK) return TRUE;
            // Copies the nodes up to and including the parent: a parent at index 2 gives three
            // nodes. The pick path is kept whole, so that a later CHILD move can go back down the
            // way the user picked.
            SoPath* cut = selectionPath->copy(0, parent + 1);
            cut->ref();
            next = new JwSelection(cut, pickPath);
            cut->unref();
            break;
        }
        case PREVIOUS_SIBLING:
        case NEXT_SIBLING: {
            JwObject* object = master->getObject();
            if (parent < 0) {
                if (sceneRoot->getNumChildren() < 2) return FALSE;
                int tangible = 0;
                for (int i = 0; i < sceneRoot->getNumChildren() && tangible < 2; ++i)
                    if (jwSelectorIsTangible(jwSelectorObjectOf(sceneRoot->getChild(i))))
                        ++tangible;
                // There must be somewhere else to go: a single tangible child will do only if it
                // is not the present object. The count stops at two because more makes no
                // difference.
                if (tangible == 0 || (tangible == 1 && jwSelectorIsTangible(object))) return FALSE;
                if (mode == JW_CHECK) return TRUE;
                const int k = sceneRoot->findChild(object->getNode());
                const int s = siblingIndex(direction, sceneRoot, k);
                auto* path = new SoPath(sceneRoot);
                path->ref();
                path->append(s);
                next = new JwSelection(path);
                path->unref();
                break;
            }
            const JwGroupingObject* group =
                jwSelectorGroupingOf(jwSelectorObjectOf(selectionPath->getNode(parent)));
            if (group == nullptr || group->getNumChildren() < 2 || group->getGroupNode() == nullptr)
                return FALSE;
            int tangible = 0;
            for (int i = 0; i < group->getNumChildren() && tangible < 2; ++i)
                if (jwSelectorIsTangible(group->getChild(i))) ++tangible;
            if (tangible == 0 || (tangible == 1 && jwSelectorIsTangible(object))) return FALSE;
            if (mode == JW_CHECK) return TRUE;
            const int k = group->getChildIndex(object);
            const int s = siblingIndex(direction, group->getGroupNode(), k);
            SoPath* path = selectionPath->copy(0, parent + 1);
            path->ref();
            // A child that cannot be reached ends the move with the selection unchanged.
            if (!appendChildPath(path, group, s)) {
                path->unref();
                return FALSE;
            }
            next = new JwSelection(path, pickPath);
            path->unref();
            break;
        }
        case CHILD:
        default: {
            JwObject* object = master->getObject();
            const JwGroupingObject* group = jwSelectorGroupingOf(object);
            const bool clone =
                object != nullptr && object->isOfType(JwCloneObject::getClassTypeId());
            // A group needs at least one tangible child. A clone passes this check
            // unconditionally, so the real move can still fail further down when its cloned node
            // has no path or object.
            if (group != nullptr) {
                bool any = false;
                for (int i = 0; i < group->getNumChildren() && !any; ++i)
                    any = jwSelectorIsTangible(group->getChild(i));
                if (!any) return FALSE;
            } else if (!clone) {
                return FALSE;
            }
            if (mode == JW_CHECK) return TRUE;
            SoPath* path = selectionPath->copy();
            path->ref();
            bool extended = false;
            if (group != nullptr) {
                // The pick path helps choose the child, which leads back towards the node
                // originally picked.
                extended = appendChildPath(path, group, group->getSelectedChild(pickPath));
            } else if (SoPath* cloned =
                           static_cast<JwCloneObject*>(object)->getPathToClonedNode()) {
                cloned->ref();
                for (int k = 1; k < cloned->getFullLength(); ++k) path->append(cloned->getIndex(k));
                cloned->unref();
                extended = jwSelectorObjectOf(path->getNode(path->getFullLength() - 1)) != nullptr;
            }
            if (!extended) {
                path->unref();
                return FALSE;
            }
            next = new JwSelection(path, pickPath);
            path->unref();
            break;
        }
    }
    // Held until the end so that nothing in between can free it; the list takes its own reference
    // in add().
    next->ref();
    beginChanges(FALSE);
    // The master goes first because the new selection usually overlaps it. All steps share one
    // begin and end, which the undo items record as well.
    remove(getMasterIndex(), FALSE);
    removeDuplicates(next);
    add(next, FALSE);
    endChanges(FALSE);
    next->unref();
    return TRUE;
}

void JwSelector::fieldChangeCB(void* selector, const ZvDBChangeData* data) {
    static_cast<JwSelector*>(selector)->fieldChanged(data);
}

// Handles edits to a field that a selection points into. Changes made while undoing are ignored,
// since the selector's own undo items restore the selections then.
void JwSelector::fieldChanged(const ZvDBChangeData* data) {
    if (data == nullptr || (undoBuffer != nullptr && undoBuffer->isUndoing()) ||
        data->type != ZvDBChangeData::FIELD_CHANGED)
        return;
    JwSelection* old = nullptr;
    ZvMFNode* field = nullptr;
    int i = -1;
    for (JwSelection* selection : selections) {
        int index = -1;
        ZvMFNode* mf = selection->getSubselectionMFNodeField(index);
        if (mf != nullptr && static_cast<const SoField*>(mf) == data->field) {
            old = selection;
            field = mf;
            i = index;
            break;
        }
    }
    if (old == nullptr) return;
    ZvNode* wanted = old->getSubselectionMFNodePtr();
    const int count = field->getNum();
    // The node is still at its index, so the edit happened elsewhere in the field.
    if (i >= 0 && i < count && (*field)[i] == wanted) return;
    // The field may have shrunk past the old index. An emptied field makes this -1, and both
    // searches below then find nothing.
    if (i >= count) i = count - 1;
    int before = -1;
    for (int b = i; b >= 0; --b)
        if ((*field)[b] == wanted) {
            before = b;
            break;
        }
    int after = -1;
    for (int f = i < 0 ? 0 : i; f < count; ++f)
        if ((*field)[f] == wanted) {
            after = f;
            break;
        }
    int newIndex = -1;
    // A node can occur more than once, so the nearest occurrence wins, and the lower one on a tie.
    // From 3, with matches at 1 and 4, the distances are 2 and 1, so 4 is chosen.
    if (before >= 0 && after >= 0)
        newIndex = (i - before) <= (after - i) ? before : after;
    else
        newIndex = before >= 0 ? before : after;

    // Marks the items saved from here on, and is put back at the end so that later changes get the
    // earlier setting.
    const int savedUndoLast = undoLast;
    undoLast = TRUE;
    // Opens a bracket only if none is open, because endChanges() would otherwise close the outer
    // one early.
    const int opened = !inMiddle;
    if (opened) beginChanges(FALSE);
    // remove() gives up the list's reference, yet the paths of the old selection are still read
    // below.
    old->ref();
    remove(old, FALSE);
    auto* rebuilt = new JwSelection(old->getSelectionPath(), old->getPickPath());
    rebuilt->ref();
    // If the node has left the field, the object stays selected without a subselection.
    if (newIndex >= 0) rebuilt->setSubselectionField(field, newIndex);
    add(rebuilt, FALSE);
    if (opened) endChanges(FALSE);
    rebuilt->unref();
    old->unref();
    undoLast = savedUndoLast;
}

JW_CONTAINER_ABSTRACT_SOURCE(JwSelectorUndo, JwUndoItem);
JW_UNDO_ITEM_INIT_CLASS(JwSelectorUndo, JwUndoItem)

JwSelectorUndo::JwSelectorUndo(JwSelector* owner, int undoLast, Operation op, JwSelection* changed,
                               int at)
    : JwUndoItem(sizeof(JwSelectorUndo)), undoLastFlag(undoLast) {
    initClass();
    JW_CONTAINER_CONSTRUCTOR(JwSelectorUndo);
    JW_CONTAINER_ADD_FIELD(selector, (owner));
    JW_CONTAINER_ADD_FIELD(operation, (op));
    JW_CONTAINER_ADD_FIELD(selection, (changed));
    JW_CONTAINER_ADD_FIELD(index, (at));
    JW_CONTAINER_ADD_FIELD(selectionIndices, (-1));
    JW_CONTAINER_ADD_FIELD(pickIndices, (-1));
    SO_NODE_DEFINE_ENUM_VALUE(Operation, BEGIN);
    SO_NODE_DEFINE_ENUM_VALUE(Operation, END);
    SO_NODE_DEFINE_ENUM_VALUE(Operation, ADD);
    SO_NODE_DEFINE_ENUM_VALUE(Operation, REMOVE);
    SO_NODE_SET_SF_ENUM_TYPE(operation, Operation);
    // BEGIN and END carry no selection. For ADD and REMOVE the item holds the selection alive and
    // stores its paths as indices, taken at the time of the change.
    if (changed != nullptr) {
        changed->ref();
        changed->savePathIndices(selectionIndices, pickIndices);
    }
}

JwSelectorUndo::~JwSelectorUndo() {
    if (auto* held = static_cast<JwSelection*>(selection.getValue())) held->unref();
}

// Each step is answered by its opposite, with TRUE so that nothing new is recorded. Since steps
// are undone backwards, END comes up first and opens the changes, and BEGIN closes them.
void JwSelectorUndo::undo() {
    auto* owner = static_cast<JwSelector*>(selector.getValue());
    auto* held = static_cast<JwSelection*>(selection.getValue());
    if (owner == nullptr) return;
    // Has to come before the switch, because insert() updates the selection's object from the tail
    // of its path.
    if (held != nullptr) held->restorePathIndices(selectionIndices, pickIndices);
    switch (operation.getValue()) {
        case BEGIN: owner->endChanges(TRUE); break;
        case END: owner->beginChanges(TRUE); break;
        case ADD:
            if (held != nullptr) owner->remove(owner->find(held), TRUE);
            break;
        case REMOVE:
            if (held != nullptr) owner->insert(held, index.getValue(), TRUE);
            break;
        default: break;
    }
}
