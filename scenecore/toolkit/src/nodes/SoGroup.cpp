/*
 * Keeps an ordered list of child nodes and passes actions on to them, and reads, writes and copies
 * them along with the group. Where an action follows a path, children after the last one on the
 * path are not visited, while earlier ones may be because they can affect its state. Reading and
 * writing mirror each other: the child count that writeGroup puts into binary output is what
 * readChildren expects back. Most actions run through doAction, while rendering has its own loop
 * to keep the current path and to allow an abort.
 */
#include <scenecore/SoGroup.h>

#include <scenecore/SoAction.h>
#include <scenecore/SoCacheElement.h>
#include <scenecore/SoCallbackAction.h>
#include <scenecore/SoChildList.h>
#include <scenecore/SoError.h>
#include <scenecore/SoFieldData.h>
#include <scenecore/SoGLRenderAction.h>
#include <scenecore/SoGetBoundingBoxAction.h>
#include <scenecore/SoGetMatrixAction.h>
#include <scenecore/SoHandleEventAction.h>
#include <scenecore/SoInput.h>
#include <scenecore/SoOutput.h>
#include <scenecore/SoPickAction.h>
#include <scenecore/SoSearchAction.h>
#include <scenecore/SoWriteAction.h>

#include "SoGroupCentres.h"

namespace {
void* createGroup() { return new SoGroup; }
}  // namespace

SoType SoGroup::classTypeId = SoType::badType();

void SoGroup::initClass() {
    classTypeId = createNodeType(SoNode::getClassTypeId(), "Group", createGroup);
}

SoGroup::SoGroup() : children_(new SoChildList(this)) { isBuiltIn = TRUE; }

SoGroup::SoGroup(int numChildren) : children_(new SoChildList(this, numChildren)) {
    isBuiltIn = TRUE;
}

const SoFieldData* SoGroup::getFieldData() const {
    // One empty description serves every plain group, as the class has no fields.
    static const SoFieldData noFields;
    return &noFields;
}

SoGroup::~SoGroup() { delete children_; }

void SoGroup::addChild(SoNode* child) { children_->append(child); }

void SoGroup::insertChild(SoNode* child, int index) {
    // Any index is accepted: with three children, -2 inserts at the front and 7 appends.
    if (index < children_->getLength())
        children_->insert(child, index < 0 ? 0 : index);
    else
        children_->append(child);
}

// The index is not checked here, unlike in removeChild and replaceChild, so the caller must keep
// it within the list.
SoNode* SoGroup::getChild(int index) const { return (*children_)[index]; }

int SoGroup::getNumChildren() const { return children_->getLength(); }

int SoGroup::findChild(const SoNode* child) const { return children_->find(child); }

void SoGroup::removeChild(int index) {
    if (index >= 0 && index < children_->getLength()) children_->remove(index);
}

void SoGroup::removeAllChildren() { children_->truncate(0); }

void SoGroup::replaceChild(int index, SoNode* newChild) {
    if (index >= 0 && index < children_->getLength()) children_->set(index, newChild);
}

int SoGroup::lastChildToVisit(SoAction* action, SoAction::PathCode& code) const {
    int numIndices;
    const int* indices;
    code = action->getPathCode(numIndices, indices);
    // Without children this is -1, which makes the range from 0 to last empty.
    return code == SoAction::PATH_IN ? indices[numIndices - 1] : children_->getLength() - 1;
}

void SoGroup::doAction(SoAction* action) {
    SoAction::PathCode code;
    children_->traverse(action, 0, lastChildToVisit(action, code));
}

void SoGroup::renderChild(SoGLRenderAction* action, SoNode* child,
                          void (SoNode::*how)(SoGLRenderAction*)) {
    // A child skipped by an abort would be missing from a render cache being built, so the cache
    // is invalidated and the incomplete drawing is not reused.
    if (action->abortNow())
        SoCacheElement::invalidate(action->getState());
    else
        (child->*how)(action);
}

void SoGroup::GLRender(SoGLRenderAction* action) {
    int numIndices;
    const int* indices;
    // If the path leads through child 2, then children 0 and 1 are rendered only if they affect
    // the state, child 2 is rendered, and child 3 is not reached.
    if (action->getPathCode(numIndices, indices) == SoAction::PATH_IN) {
        int last = indices[numIndices - 1];
        for (int i = 0; i <= last && !action->hasTerminated(); ++i) {
            SoNode* child = (*children_)[i];
            // The code from before the push is kept because popCurPath needs it to restore the
            // group's own place on the path.
            SoAction::PathCode code = action->getCurPathCode();
            action->pushCurPath(i);
            if (action->getCurPathCode() != SoAction::PATH_OFF || child->affectsState())
                renderChild(action, child);
            action->popCurPath(code);
        }
        return;
    }
    // Off the in-path case no code has to be worked out per child, so one entry is pushed and
    // popPushCurPath merely exchanges its index for each child. The final popCurPath matches this
    // push, also when the loop ends early.
    action->pushCurPath();
    int numChildren = children_->getLength();
    for (int i = 0; i < numChildren && !action->hasTerminated(); ++i) {
        action->popPushCurPath(i);
        renderChild(action, (*children_)[i]);
    }
    action->popCurPath();
}

void SoGroup::callback(SoCallbackAction* action) { SoGroup::doAction(action); }

void SoGroup::handleEvent(SoHandleEventAction* action) { SoGroup::doAction(action); }

void SoGroup::pick(SoPickAction* action) { SoGroup::doAction(action); }

void SoGroup::getBoundingBox(SoGetBoundingBoxAction* action) {
    SoAction::PathCode code;
    SoGroupCentres::visitAll(action, children_, 0, lastChildToVisit(action, code));
}

void SoGroup::getMatrix(SoGetMatrixAction* action) {
    // Only the nodes before a path's tail bear on its matrix.
    SoAction::PathCode code;
    // This call also fills in code, so it must come before the test.
    int last = lastChildToVisit(action, code);
    if (code == SoAction::PATH_IN || code == SoAction::PATH_OFF)
        children_->traverse(action, 0, last);
}

void SoGroup::search(SoSearchAction* action) {
    SoNode::search(action);
    // Found here with interest first: the children are not looked at.
    if (action->isFound()) return;
    SoGroup::doAction(action);
}

bool SoGroup::readInstance(SoInput* in, unsigned short flags) {
    // Adding children would otherwise notify for each of them. The earlier setting is put back
    // even if reading fails.
    SbBool notifying = enableNotify(FALSE);
    SbBool ok = TRUE;
    if (const SoFieldData* data = getFieldData()) {
        SbBool notBuiltIn;
        ok = data->read(in, this, FALSE, notBuiltIn);
    }
    // Text input is always searched for children, binary input only if this bit of the flags is
    // set. A failure in the fields skips the children.
    if (ok && (!in->isBinary() || (flags & 2) != 0)) ok = readChildren(in);
    enableNotify(notifying);
    return ok != FALSE;
}

SbBool SoGroup::readChildren(SoInput* in) {
    if (!in->isBinary()) {
        // Text has no count: a successful read without a child means the list has ended. Children
        // added before a failure stay in the group.
        for (;;) {
            SoBase* child = nullptr;
            if (!SoBase::read(in, child, SoNode::getClassTypeId())) return FALSE;
            if (child == nullptr) return TRUE;
            addChild(static_cast<SoNode*>(child));
        }
    }
    int32_t count;
    if (!in->read(count) || count < 0) {
        SoReadError::post(in, "Couldn't read number of children of %s", getFileFormatName());
        return FALSE;
    }
    for (int i = 0; i < count; ++i) {
        SoBase* child = nullptr;
        if (!SoBase::read(in, child, SoNode::getClassTypeId())) return FALSE;
        // In binary the count has promised a child, so a missing one is an error here and not the
        // end.
        if (child == nullptr) {
            SoReadError::post(in, "Couldn't read child %d of %s", i, getFileFormatName());
            return FALSE;
        }
        addChild(static_cast<SoNode*>(child));
    }
    // Version 1.0 binary files carry a closing -1 after the last child. It has to be consumed, or
    // the next read would start on it.
    if (in->getOTVersion() == 1.0f) {
        int32_t end;
        if (!in->read(end) || end != -1) {
            SoReadError::post(in, "Missing end of children of %s", getFileFormatName());
            return FALSE;
        }
    }
    return TRUE;
}

void SoGroup::write(SoWriteAction* action) { writeGroup(action, children_); }

void SoGroup::writeGroup(SoWriteAction* action, SoChildList* children, bool allChildren) {
    SoOutput* out = action->getOutput();
    int numIndices;
    const int* indices;
    int last = !allChildren && action->getPathCode(numIndices, indices) == SoAction::PATH_IN
                   ? indices[numIndices - 1]
                   : children->getLength() - 1;
    // Output takes two passes. The first only counts references, and goes on to the children just
    // once for a group used in several places, so that their counts do not grow with each use.
    if (out->getStage() == SoOutput::COUNT_REFS) {
        addWriteReference(out, false);
        if (!hasMultipleWriteRefs()) children->traverse(action, 0, last);
        return;
    }
    // A true result means that the header was all there was to write, as for a group already
    // written elsewhere.
    if (writeHeader(out, TRUE, FALSE)) return;
    if (const SoFieldData* data = getFieldData()) data->write(out, this);
    if (out->isBinary()) {
        int32_t numToWrite = 0;
        // The count must use the same range and test as the loop below, since readChildren relies
        // on it: of five children with two not to be written, the number is 3.
        for (int i = 0; i <= last; ++i)
            if ((*children)[i]->shouldWrite()) ++numToWrite;
        out->write(numToWrite);
    }
    for (int i = 0; i <= last; ++i)
        if ((*children)[i]->shouldWrite()) children->traverse(action, i);
    writeFooter(out);
}

void SoGroup::copyContents(const SoFieldContainer* from, SbBool copyConnections) {
    SoNode::copyContents(from, copyConnections);
    // Asked for through SoNode, so a source without a child list gives null and the loop does not
    // run.
    SoChildList* children = static_cast<const SoNode*>(from)->getChildren();
    for (int i = 0; children != nullptr && i < children->getLength(); ++i) {
        if (SoFieldContainer* copy = findCopy((*children)[i], copyConnections))
            addChild(static_cast<SoNode*>(copy));
    }
}
