// The child list a VRML97 node derives from its node fields and its
// editable object, and the traversal of that list by every action.

#include <scenecore/JwObject.h>
#include <scenecore/SoCacheElement.h>
#include <scenecore/SoCallbackAction.h>
#include <scenecore/SoChildList.h>
#include <scenecore/SoGLRenderAction.h>
#include <scenecore/SoGetBoundingBoxAction.h>
#include <scenecore/SoGetMatrixAction.h>
#include <scenecore/SoHandleEventAction.h>
#include <scenecore/SoNodeList.h>
#include <scenecore/SoPath.h>
#include <scenecore/SoRayPickAction.h>
#include <scenecore/ZvCountAction.h>
#include <scenecore/ZvDB.h>
#include <scenecore/ZvMFNode.h>
#include <scenecore/ZvNULL.h>
#include <scenecore/ZvNode.h>
#include <scenecore/ZvSFNode.h>
#include <scenecore/ZvSearchAction.h>

#include "SoGroupCentres.h"

#include <algorithm>

namespace {

// The index in `longer` of the one entry that `shorter` lacks, or -1 when
// they differ in more than that.
int findNodeDiff(const std::vector<SoNode*>& longer, const SoNodeList& shorter) {
    // The caller guarantees that longer has exactly one more entry. As j runs at most one ahead of
    // i, it stays in range. For A B C against A C, B differs from C at 1, the next entry matches,
    // and the result is 1.
    int extra = -1;
    int j = 0;
    for (int i = 0; i < shorter.getLength(); ++i, ++j) {
        if (longer[static_cast<size_t>(j)] == shorter[i]) continue;
        if (extra >= 0) return -1;
        extra = j;
        ++j;
        if (longer[static_cast<size_t>(j)] != shorter[i]) return -1;
    }
    // With no difference found, the extra entry is the last one.
    return extra >= 0 ? extra : static_cast<int>(longer.size()) - 1;
}

// The same comparison with the containers exchanged, used to find the child to remove.
int findNodeDiff(const SoNodeList& longer, const std::vector<SoNode*>& shorter) {
    int extra = -1;
    int j = 0;
    for (size_t i = 0; i < shorter.size(); ++i, ++j) {
        if (longer[j] == shorter[i]) continue;
        if (extra >= 0) return -1;
        extra = j;
        ++j;
        if (longer[j] != shorter[i]) return -1;
    }
    return extra >= 0 ? extra : longer.getLength() - 1;
}

// Lets editChildList() tell whether the object has no slot or two.
int countOf(const SoNodeList& list, const SoNode* node) {
    int n = 0;
    for (int i = 0; i < list.getLength(); ++i)
        if (list[i] == node) ++n;
    return n;
}

}  // namespace

// ---- node fields ----

void ZvNode::registerSFNode(ZvSFNode* field) {
    if (field == nullptr) return;
    // Set before registering, even if the field is known already, because the field's notify()
    // filters by this flag.
    field->setChildListFlag(TRUE);
    registerNodeField(field);
}

void ZvNode::registerMFNode(ZvMFNode* field) {
    if (field == nullptr) return;
    field->setChildListFlag(TRUE);
    registerNodeField(field);
}

void ZvNode::unregisterSFNode(ZvSFNode* field) {
    if (field == nullptr) return;
    field->setChildListFlag(FALSE);
    unregisterNodeField(field);
}

void ZvNode::unregisterMFNode(ZvMFNode* field) {
    if (field == nullptr) return;
    field->setChildListFlag(FALSE);
    unregisterNodeField(field);
}

void ZvNode::registerNodeField(SoField* field) {
    // Registering a field twice would list its values twice as children. The order of registration
    // is the order of the children.
    if (std::find(nodeFields_.begin(), nodeFields_.end(), field) != nodeFields_.end()) return;
    nodeFields_.push_back(field);
    updateChildList();
}

void ZvNode::unregisterNodeField(SoField* field) {
    auto found = std::find(nodeFields_.begin(), nodeFields_.end(), field);
    // An unknown field is ignored and the child list is left alone.
    if (found == nodeFields_.end()) return;
    nodeFields_.erase(found);
    updateChildList();
}

// Does not rebuild the child list at once but hands the node to ZvDB for a later update. Fields
// that were never registered are ignored.
void ZvNode::nodeFieldChanged(const SoField* field) {
    if (std::find(nodeFields_.begin(), nodeFields_.end(), field) != nodeFields_.end())
        ZvDB::addNodeToUpdate(this);
}

// Walks the registered fields and counts the slots they take: one for a single field, even when it
// holds null, and one per value for a multiple field. With a single field, a multiple field of
// three values and another single field, index 2 gives the multiple field and value 1, index 4 the
// last field, and index 5 no field.
void ZvNode::mapChildIndexToField(int childIndex, SoField*& field, int& valueIndex) const {
    field = nullptr;
    valueIndex = -1;
    if (childIndex < 0) return;
    int first = 0;
    for (SoField* nodeField : nodeFields_) {
        if (nodeField->isOfType(SoSFNode::getClassTypeId())) {
            if (childIndex == first) {
                field = nodeField;
                // valueIndex stays -1, which marks a field with a single value.
                return;
            }
            ++first;
            continue;
        }
        const int count = static_cast<SoMFNode*>(nodeField)->getNum();
        if (childIndex < first + count) {
            field = nodeField;
            valueIndex = childIndex - first;
            return;
        }
        first += count;
    }
}

// ---- the child list ----

std::vector<SoNode*> ZvNode::wantedChildren() const {
    std::vector<SoNode*> wanted;
    // A Script holding itself is never its own child: that slot takes the
    // placeholder.
    auto add = [this, &wanted](SoNode* node) { wanted.push_back(node != this ? node : nullptr); };
    for (SoField* field : nodeFields_) {
        if (field->isOfType(SoSFNode::getClassTypeId())) {
            auto* single = static_cast<SoSFNode*>(field);
            add(single->getValue());
        } else {
            auto* multiple = static_cast<SoMFNode*>(field);
            for (int i = 0; i < multiple->getNum(); ++i) add((*multiple)[i]);
        }
    }
    if (object_ != nullptr) {
        // The object comes after the field values in either case, twice if it is visited both
        // before and after the children. The slots say where it is stored, not when it is
        // traversed.
        if (object_->getPosition() & JwObject::BEFORE) wanted.push_back(object_);
        if (object_->getPosition() & JwObject::AFTER) wanted.push_back(object_);
    }
    // The placeholder keeps child indices and value positions in step.
    for (SoNode*& node : wanted)
        if (node == nullptr) node = ZvNULL::getNULLNode();
    return wanted;
}

// Brings the child list in line with the fields and the object. It is called after any change to
// either, and when nothing differs the list is not touched.
void ZvNode::updateChildList() {
    // The edits below only mirror values that changed elsewhere, so they raise no notification of
    // their own.
    const SbBool notifying = enableNotify(FALSE);
    if (children_ == nullptr) children_ = new SoChildList(this);
    const std::vector<SoNode*> wanted = wantedChildren();
    bool same = static_cast<int>(wanted.size()) == children_->getLength();
    for (int i = 0; same && i < children_->getLength(); ++i)
        same = (*children_)[i] == wanted[static_cast<size_t>(i)];
    if (!same) {
        editChildList(wanted);
        // The stored order holds child indices, which go stale as soon as the list is edited.
        updateRenderOrderList();
    }
    enableNotify(notifying);
    // The last child to traverse depends on the length of the list, so it is worked out again from
    // the count kept.
    setNumChildrenToTraverse(numChildrenToTraverse_);
}

// Looks for the smallest edit that turns the present list into the wanted one. If none of the
// cases fits, or a difference of one entry hides further changes, the list is emptied and refilled
// at the end.
void ZvNode::editChildList(const std::vector<SoNode*>& wanted) {
    const int have = children_->getLength();
    const int want = static_cast<int>(wanted.size());
    // Single insertions and removals keep paths through this node valid.
    if (want == have + 1) {
        const int at = findNodeDiff(wanted, *children_);
        if (at >= 0) {
            children_->insert(wanted[static_cast<size_t>(at)], at);
            return;
        }
    } else if (want == have - 1) {
        const int at = findNodeDiff(*children_, wanted);
        if (at >= 0) {
            children_->remove(at);
            return;
        }
    } else if (want == have) {
        // With equal lengths only the slots that differ are replaced, so the other children are
        // not disturbed.
        for (int i = 0; i < want; ++i)
            if ((*children_)[i] != wanted[static_cast<size_t>(i)])
                children_->set(i, wanted[static_cast<size_t>(i)]);
        return;
    } else if (object_ != nullptr && want == have + 2 && countOf(*children_, object_) == 0 &&
               std::count(wanted.begin(), wanted.end(), object_) == 2) {
        // An object that is visited before and after the children brings two slots at once, and
        // both belong at the end.
        children_->append(object_);
        children_->append(object_);
        return;
    } else if (object_ != nullptr && want == have - 2 && countOf(*children_, object_) == 2 &&
               std::count(wanted.begin(), wanted.end(), object_) == 0) {
        // Runs backwards, because a removal shifts just the entries behind it, which have been
        // checked already.
        for (int i = children_->getLength() - 1; i >= 0; --i)
            if ((*children_)[i] == object_) children_->remove(i);
        return;
    }
    children_->truncate(0);
    for (SoNode* node : wanted) children_->append(node);
}

// A negative count, or one beyond the list, means the whole list. With five entries, a count of 3
// gives 2 as the last index, 0 gives -1, and -1 or 9 gives 4.
void ZvNode::setNumChildrenToTraverse(int count) {
    numChildrenToTraverse_ = count;
    if (children_ == nullptr) return;
    // This length includes the object's slots, so users of lastChildToTraverse_ have to stop
    // before those themselves.
    const int last = children_->getLength() - 1;
    lastChildToTraverse_ = count >= 0 && count <= last ? count - 1 : last;
}

int ZvNode::getNumObjectSlots() const {
    if (object_ == nullptr) return 0;
    switch (object_->getPosition()) {
        case JwObject::NONE: return 0;
        case JwObject::BEFORE_AND_AFTER: return 2;
        default: return 1;
    }
}

// Real children fill the front of the list. With five entries and an object in two slots, indices
// 0 to 2 are real and 3 and 4 are the object's.
SbBool ZvNode::isRealChildIndex(int index) const {
    const int count = children_ != nullptr ? children_->getLength() : 0;
    return index >= 0 && index < count - getNumObjectSlots();
}

SbBool ZvNode::isObjectBeforeIndex(int index) const {
    return children_ != nullptr && index == children_->getLength() - 2;
}

void ZvNode::getSubNodes(SoNodeList& list) const {
    if (children_ == nullptr) return;
    const SoNode* placeholder = ZvNULL::getNULLNode();
    for (int i = 0; i < children_->getLength(); ++i) {
        SoNode* child = (*children_)[i];
        // Placeholders and objects are list entries but not nodes of the scene that a caller would
        // look for.
        if (child == placeholder || child->isOfType(JwObject::getClassTypeId())) continue;
        list.append(child);
    }
}

// Two passes sort the children into those drawn first and the rest, and keep the child order
// within both groups. If only child 1 of three is to be drawn first, the order is 1, 0, 2. The
// object's slots are left out, since they are traversed separately.
void ZvNode::updateRenderOrderList() {
    renderOrder_.clear();
    const int real = children_->getLength() - getNumObjectSlots();
    for (int i = 0; i < real; ++i)
        if (shouldRenderFirst(i)) renderOrder_.push_back(i);
    for (int i = 0; i < real; ++i)
        if (!shouldRenderFirst(i)) renderOrder_.push_back(i);
}

// A bad renderFirstType switches the reordering off. The index is not checked and must lie within
// the child list.
SbBool ZvNode::shouldRenderFirst(int index) const {
    // Directional lights light all their siblings wherever they stand.
    return !renderFirstType.isBad() && (*children_)[index]->isOfType(renderFirstType);
}

// ---- traversal ----

SbBool ZvNode::shouldTraverse(SoAction*) const {
    // An invisible object hides the whole node, children included, from the actions that go
    // through traverseWith(). Searching does not, so hidden nodes can still be found.
    return object_ == nullptr || object_->isVisible();
}

// Fixes the order for these actions: the object's first visit, the children, then its second. The
// children methods must therefore stay clear of the object's slots, or it would be visited twice.
template <class Action>
void ZvNode::traverseWith(Action* action, void (ZvNode::*children)(Action*)) {
    if (!shouldTraverse(action)) return;
    traverseObjectBefore(action);
    (this->*children)(action);
    traverseObjectAfter(action);
}

void ZvNode::GLRender(SoGLRenderAction* action) { traverseWith(action, &ZvNode::GLRenderChildren); }
void ZvNode::callback(SoCallbackAction* action) { traverseWith(action, &ZvNode::callbackChildren); }
void ZvNode::getBoundingBox(SoGetBoundingBoxAction* action) {
    traverseWith(action, &ZvNode::getBoundingBoxChildren);
}
void ZvNode::getMatrix(SoGetMatrixAction* action) {
    traverseWith(action, &ZvNode::getMatrixChildren);
}
void ZvNode::handleEvent(SoHandleEventAction* action) {
    traverseWith(action, &ZvNode::handleEventChildren);
}
void ZvNode::rayPick(SoRayPickAction* action) { traverseWith(action, &ZvNode::rayPickChildren); }
void ZvNode::count(ZvCountAction* action) { traverseWith(action, &ZvNode::countChildren); }

void ZvNode::callbackChildren(SoCallbackAction* action) { traverseChildren(action); }
void ZvNode::handleEventChildren(SoHandleEventAction* action) { traverseChildren(action); }
void ZvNode::rayPickChildren(SoRayPickAction* action) { traverseChildren(action); }
void ZvNode::countChildren(ZvCountAction* action) { traverseChildren(action); }

void ZvNode::traverseObjectBefore(SoAction* action) {
    if (object_ == nullptr || !(object_->getPosition() & JwObject::BEFORE)) return;
    // setObject() ends by building the child list, so the list exists once there is an object.
    const int count = children_->getLength();
    // With two slots the first visit uses the last but one: of five entries, slot 3 here and slot
    // 4 afterwards. An object with a single slot has the last one.
    traverseObjectSlot(action, object_->getPosition() & JwObject::AFTER ? count - 2 : count - 1);
}

void ZvNode::traverseObjectAfter(SoAction* action) {
    if (object_ == nullptr || !(object_->getPosition() & JwObject::AFTER)) return;
    traverseObjectSlot(action, children_->getLength() - 1);
}

void ZvNode::traverseObjectSlot(SoAction* action, int slot) {
    if (slot < 0) return;
    int numIndices;
    const int* indices;
    // When the action follows a path through this node, the object is visited only if the path's
    // last index is its slot.
    if (action->getPathCode(numIndices, indices) == SoAction::PATH_IN &&
        indices[numIndices - 1] != slot)
        return;
    children_->traverse(action, slot);
}

// Gives the child that a path leads to, -1 when no path leads on through this node, or -2 when it
// leads to the object. Callers must keep the negative values apart: -1 means visit the range, -2
// means visit no child.
int ZvNode::pathChildIndex(SoAction* action) const {
    int numIndices;
    const int* indices;
    if (action->getPathCode(numIndices, indices) != SoAction::PATH_IN) return -1;
    // With several indices only the last one is used.
    const int index = indices[numIndices - 1];
    return isRealChildIndex(index) ? index : -2;
}

void ZvNode::traverseRange(SoAction* action, int first, int last) {
    const int real = children_->getLength() - getNumObjectSlots();
    // Cuts the range off before the object's slots, whatever the caller asked for. An empty range
    // is skipped.
    last = std::min(last, real - 1);
    if (first <= last) children_->traverse(action, first, last);
}

void ZvNode::traverseChildren(SoAction* action) {
    // A count of zero stops the traversal even for a child on the path.
    if (children_ == nullptr || numChildrenToTraverse_ == 0) return;
    const int onPath = pathChildIndex(action);
    // A child on the path is visited even when it lies beyond lastChildToTraverse_.
    if (onPath >= 0)
        children_->traverse(action, onPath);
    else if (onPath == -1)
        traverseRange(action, 0, lastChildToTraverse_);
}

void ZvNode::traverseChild(SoAction* action, int index) {
    if (children_ != nullptr && index >= 0 && index < children_->getLength())
        children_->traverse(action, index);
}

void ZvNode::getBoundingBoxChildren(SoGetBoundingBoxAction* action) {
    if (children_ == nullptr || numChildrenToTraverse_ == 0) return;
    const int onPath = pathChildIndex(action);
    if (onPath >= 0) {
        children_->traverse(action, onPath);
        return;
    }
    if (onPath != -1) return;
    // The limit may reach into the object's slots, whose box traverseWith() has collected
    // separately, so it is cut back to the real children.
    const int last =
        std::min(lastChildToTraverse_, children_->getLength() - getNumObjectSlots() - 1);
    SoGroupCentres centres;
    centres.visit(action, children_, 0, last);
    centres.finish(action);
}

// Follows the path and nothing else; without one there is no child whose matrix is wanted. The
// count of children to traverse is not consulted.
void ZvNode::getMatrixChildren(SoGetMatrixAction* action) {
    if (children_ == nullptr) return;
    const int onPath = pathChildIndex(action);
    if (onPath >= 0) children_->traverse(action, onPath);
}

// Calls the child directly and does not touch the current path, so the caller must have pushed
// this index already.
void ZvNode::GLRenderChild(SoGLRenderAction* action, int index) {
    (*children_)[index]->GLRender(action);
}

void ZvNode::GLRenderChildren(SoGLRenderAction* action) {
    if (children_ == nullptr || numChildrenToTraverse_ == 0) return;
    int numIndices;
    const int* indices;
    const SoAction::PathCode code = action->getPathCode(numIndices, indices);
    if (code == SoAction::PATH_OFF) return;
    if (code == SoAction::PATH_IN) {
        GLRenderOnPath(action, numIndices, indices);
        return;
    }
    // One entry is pushed for the whole loop. popPushCurPath() then replaces it for each child,
    // and the final pop removes it.
    action->pushCurPath();
    for (int index : renderOrder_) {
        // Skips rather than stops, because the render order need not ascend: with the order 1, 0,
        // 2 and a last child of 0, index 1 is passed over and 0 is still drawn.
        if (index > lastChildToTraverse_) continue;
        action->popPushCurPath(index);
        // A child left out of a stopped pass must not stay in a cache.
        if (action->abortNow())
            SoCacheElement::invalidate(action->getState());
        else
            GLRenderChild(action, index);
    }
    action->popCurPath();
}

void ZvNode::GLRenderOnPath(SoGLRenderAction* action, int numIndices, const int* indices) {
    // A path that only leads to the object draws nothing of the node.
    if (numIndices == 1 && !isRealChildIndex(indices[0])) return;
    auto onPath = [&](int index) {
        return std::find(indices, indices + numIndices, index) != indices + numIndices;
    };
    // Kept because pushing a child changes the current path code, and each pop has to restore the
    // one valid for this node.
    const SoAction::PathCode code = action->getCurPathCode();
    for (int index : renderOrder_) {
        // The children drawn first stand at the front of the render order, so the first other
        // child ends the loop.
        if (!shouldRenderFirst(index)) break;
        // Those on the path are drawn in the loop below and must not take effect twice.
        if (onPath(index)) continue;
        action->pushCurPath(index);
        (*children_)[index]->GLRenderOffPath(action);
        action->popCurPath(code);
    }
    // Children on the path are drawn in path order, and the loop stops as soon as the action has
    // terminated.
    for (int i = 0; i < numIndices && !action->hasTerminated(); ++i) {
        action->pushCurPath(indices[i]);
        GLRenderChild(action, indices[i]);
        action->popCurPath(code);
    }
}

void ZvNode::search(SoSearchAction* action) {
    // The node tests itself before its children, so it is the first match when both would do. Off
    // the path it is tested only when the action searches everything.
    if (action->isSearchingAll() || action->getCurPathCode() != SoAction::PATH_OFF) {
        SoNode::search(action);
        if (action->isFound()) return;
    }
    searchChildren(action);
}

// An ordinary search sees the children that other actions traverse. One that also looks at nodes
// in fields sees the rest as well, as a switch-like node may leave some out.
void ZvNode::searchChildren(SoSearchAction* action) {
    if (children_ == nullptr) return;
    const int onPath = pathChildIndex(action);
    if (onPath >= 0) {
        children_->traverse(action, onPath);
        return;
    }
    if (onPath != -1) return;
    const int last = children_->getLength() - getNumObjectSlots() - 1;
    auto* search = action->isOfType(ZvSearchAction::getClassTypeId())
                       ? static_cast<ZvSearchAction*>(action)
                       : nullptr;
    if (search == nullptr || !search->isTraversingNodesInFields()) {
        traverseRange(action, 0, std::min(last, lastChildToTraverse_));
        return;
    }
    // One pass is enough when no child is left out, or when the search already allows for loops
    // and the flag needs no change.
    if (search->isLoopPossible() || numChildrenToTraverse_ < 0 || lastChildToTraverse_ >= last) {
        searchRange(search, 0, last);
        return;
    }
    // With four real children and a last traversed child of 1, this pass covers 0 and 1 and the
    // next covers 2 and 3. With a last child of -1 this pass is skipped and the next starts at 0.
    if (lastChildToTraverse_ >= 0) searchRange(search, 0, lastChildToTraverse_);
    // The children the traversal leaves out may lead back up the path.
    search->setLoopPossible(TRUE);
    searchRange(search, lastChildToTraverse_ + 1, last);
    // Clearing is right because this point is reached only if the flag was clear before.
    search->setLoopPossible(FALSE);
}

// Goes child by child, unlike traverseRange(), so that it can stop at the first match and test
// each child against the path. The bounds are not cut back here and must lie within the child
// list.
void ZvNode::searchRange(SoSearchAction* action, int first, int last) {
    for (int i = first; i <= last && !action->isFound(); ++i) {
        // A node field may hold the node itself or an ancestor (a Script's
        // may): entering it again would never end.
        if (action->getCurPath()->containsNode((*children_)[i])) continue;
        children_->traverse(action, i);
    }
}
