/*
 * Passes an action to just one child, the one at the index that ZvDB reports as the current
 * viewport. Most action entry points go straight to doAction, which picks the traversal by path
 * code and leaves the choice of child to traverseChild; matrix and search actions filter first. An
 * index outside the child list means that no child is traversed. The index is looked up anew on
 * each traversal and is not part of the action's state.
 */
#include <scenecore/JwViewportSwitch.h>
#include <scenecore/SoAction.h>
#include <scenecore/SoCacheElement.h>
#include <scenecore/SoCallbackAction.h>
#include <scenecore/SoChildList.h>
#include <scenecore/SoGLRenderAction.h>
#include <scenecore/SoGetBoundingBoxAction.h>
#include <scenecore/SoGetMatrixAction.h>
#include <scenecore/SoHandleEventAction.h>
#include <scenecore/SoPickAction.h>
#include <scenecore/SoSearchAction.h>
#include <scenecore/ZvDB.h>

SO_NODE_SOURCE(JwViewportSwitch, SoGroup)

void JwViewportSwitch::initClass() {
    if (!classTypeId.isBad()) return;
    SO_NODE_INIT_CLASS(JwViewportSwitch, SoGroup, "JwViewportSwitch");
}

JwViewportSwitch::JwViewportSwitch() {
    SO_NODE_CONSTRUCTOR(JwViewportSwitch);
    isBuiltIn = TRUE;
}

JwViewportSwitch::JwViewportSwitch(int numChildren) : SoGroup(numChildren) {
    SO_NODE_CONSTRUCTOR(JwViewportSwitch);
    isBuiltIn = TRUE;
}

JwViewportSwitch::~JwViewportSwitch() = default;

bool JwViewportSwitch::affectsState() const {
    // A search of everything reaches children other than the current one, so the answer must not
    // depend on the current child here.
    if (SoSearchAction::duringSearchAll) return true;
    const long index = ZvDB::getCurrentViewportIndex();
    if (index < 0 || index >= getNumChildren()) return false;
    return getChild(static_cast<int>(index))->affectsState();
}

void JwViewportSwitch::traverseChild(SoAction* action, int index) {
    const long current = ZvDB::getCurrentViewportIndex();
    if (current < 0 || current >= getNumChildren()) return;
    // A path that leads into a child other than the current one is dropped, while -1 asks for no
    // particular child. With current 2, index 1 returns here, and index 2 or -1 goes on.
    if (index >= 0 && index != current) return;
    children_->traverse(action, static_cast<int>(current));
}

void JwViewportSwitch::doAction(SoAction* action) {
    int numIndices;
    const int* indices;
    if (action->getPathCode(numIndices, indices) == SoAction::PATH_IN) {
        for (int i = 0; i < numIndices && !action->hasTerminated(); ++i)
            traverseChild(action, indices[i]);
    } else {
        traverseChild(action, -1);
    }
    // The choice does not follow the traversal state: no cache may keep it.
    if (action->getState() != nullptr) SoCacheElement::invalidate(action->getState());
}

void JwViewportSwitch::GLRender(SoGLRenderAction* action) { JwViewportSwitch::doAction(action); }
void JwViewportSwitch::callback(SoCallbackAction* action) { JwViewportSwitch::doAction(action); }
void JwViewportSwitch::getBoundingBox(SoGetBoundingBoxAction* action) {
    JwViewportSwitch::doAction(action);
}
void JwViewportSwitch::handleEvent(SoHandleEventAction* action) {
    JwViewportSwitch::doAction(action);
}
void JwViewportSwitch::pick(SoPickAction* action) { JwViewportSwitch::doAction(action); }

void JwViewportSwitch::getMatrix(SoGetMatrixAction* action) {
    const SoAction::PathCode code = action->getCurPathCode();
    // With other path codes the children contribute nothing to the matrix.
    if (code == SoAction::PATH_IN || code == SoAction::PATH_OFF) JwViewportSwitch::doAction(action);
}

void JwViewportSwitch::search(SoSearchAction* action) {
    // This goes through the plain group search, which is not limited to the current child.
    if (action->isSearchingAll()) {
        SoGroup::search(action);
        return;
    }
    SoNode::search(action);
    // The node has tested itself by now; a hit on it makes a visit to the child needless.
    if (!action->isFound()) JwViewportSwitch::doAction(action);
}

void JwViewportSwitch::write(SoWriteAction* action) { writeGroup(action, children_, true); }
