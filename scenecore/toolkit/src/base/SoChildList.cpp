/*
 * Holds the children of one parent node and keeps others in step with each edit. Children carry
 * the parent as an auditor, the paths in auditors_ have their indices adjusted, and the parent is
 * notified last, when the list has its new state. Traversal walks a range of children and uses the
 * action's path code to choose which to visit.
 */
#include <scenecore/SoChildList.h>

#include <scenecore/SoAction.h>
#include <scenecore/SoNode.h>
#include <scenecore/SoPath.h>

SoChildList::SoChildList(SoNode* parent) : parent_(parent) {}

SoChildList::SoChildList(SoNode* parent, int size) : SoNodeList(size), parent_(parent) {}

SoChildList::SoChildList(SoNode* parent, const SoChildList& other) : parent_(parent) {
    SoBaseList::copy(other);
}

SoChildList::~SoChildList() {
    // The parent is going away: let go of the children without telling it.
    for (int i = getLength() - 1; i >= 0; --i) {
        if (SoNode* child = get(i)) child->removeAuditor(parent_, SoNotRec::PARENT);
    }
    SoBaseList::truncate(0);
}

// Paths need no adjusting, since a child added at the end shifts no existing index.
void SoChildList::append(SoNode* child) {
    SoBaseList::append(child);
    child->addAuditor(parent_, SoNotRec::PARENT);
    parent_->startNotify();
}

void SoChildList::insert(SoNode* child, int addBefore) {
    SoBaseList::insert(child, addBefore);
    for (int i = 0; i < auditors_.getLength(); ++i)
        static_cast<SoPath*>(auditors_.get(i))->insertIndex(parent_, addBefore);
    child->addAuditor(parent_, SoNotRec::PARENT);
    parent_->startNotify();
}

void SoChildList::remove(int which) {
    if (which < 0 || which >= getLength()) return;
    get(which)->removeAuditor(parent_, SoNotRec::PARENT);
    // Paths let go of the child or shift their index while this list still holds it.
    for (int i = 0; i < auditors_.getLength(); ++i)
        static_cast<SoPath*>(auditors_.get(i))->removeIndex(parent_, which);
    SoBaseList::remove(which);
    parent_->startNotify();
}

void SoChildList::truncate(int start) {
    // Working down from the end means that a removal shifts no child still to be handled. The
    // parent hears once for the whole range.
    for (int which = getLength() - 1; which >= start; --which) {
        get(which)->removeAuditor(parent_, SoNotRec::PARENT);
        for (int i = 0; i < auditors_.getLength(); ++i)
            static_cast<SoPath*>(auditors_.get(i))->removeIndex(parent_, which);
        SoBaseList::remove(which);
    }
    parent_->startNotify();
}

void SoChildList::copy(const SoChildList& other) {
    if (&other == this) return;
    // This notifies the parent too, so it hears of the emptied list and then of the filled one.
    truncate(0);
    SoBaseList::copy(other);
    for (int i = 0; i < getLength(); ++i) get(i)->addAuditor(parent_, SoNotRec::PARENT);
    parent_->startNotify();
}

void SoChildList::set(int index, SoNode* child) {
    get(index)->removeAuditor(parent_, SoNotRec::PARENT);
    // A path that ran through the old child is cut there and continued with the new one, losing
    // whatever lay below.
    for (int i = 0; i < auditors_.getLength(); ++i)
        static_cast<SoPath*>(auditors_.get(i))->replaceIndex(parent_, index, child);
    SoBaseList::set(index, child);
    child->addAuditor(parent_, SoNotRec::PARENT);
    parent_->startNotify();
}

void SoChildList::traverse(SoAction* action, int first, int last) {
    SoAction::PathCode code = action->getCurPathCode();
    // Here the whole range is visited, so one path slot is pushed and its index replaced for each
    // child.
    if (code == SoAction::PATH_NONE || code == SoAction::PATH_BELOW) {
        action->pushCurPath();
        for (int i = first; i <= last; ++i) {
            action->popPushCurPath(i);
            action->traverse(get(i));
            if (action->hasTerminated()) break;
        }
        action->popCurPath();
        return;
    }
    for (int i = first; i <= last; ++i) {
        SoNode* child = get(i);
        if (code == SoAction::PATH_OFF && !child->affectsState()) continue;
        action->pushCurPath(i);
        // Pushing the index can change the code: below a node on the path, a particular child may
        // still be off it. Such a child is worth visiting only for its effect on state.
        if (action->getCurPathCode() != SoAction::PATH_OFF || child->affectsState())
            action->traverse(child);
        action->popCurPath(code);
        if (action->hasTerminated()) break;
    }
}
