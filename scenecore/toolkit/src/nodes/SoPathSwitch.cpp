/*
 * Shows its children only when the node has been reached along the path held in its field.
 * matchesPath makes that decision from the action's current path, and the traversal methods here
 * consult it before handing over to SoGroup. A search that covers everything skips the test.
 */
#include <scenecore/SoCallbackAction.h>
#include <scenecore/SoChildList.h>
#include <scenecore/SoGLRenderAction.h>
#include <scenecore/SoGetBoundingBoxAction.h>
#include <scenecore/SoGetMatrixAction.h>
#include <scenecore/SoHandleEventAction.h>
#include <scenecore/SoPath.h>
#include <scenecore/SoPathSwitch.h>
#include <scenecore/SoPickAction.h>
#include <scenecore/SoSearchAction.h>

SO_NODE_SOURCE(SoPathSwitch, SoGroup)

void SoPathSwitch::initClass() { SO_NODE_INIT_CLASS(SoPathSwitch, SoGroup, "PathSwitch"); }

SoPathSwitch::SoPathSwitch() { init(); }

SoPathSwitch::SoPathSwitch(int numChildren) : SoGroup(numChildren) { init(); }

void SoPathSwitch::init() {
    SO_NODE_CONSTRUCTOR(SoPathSwitch);
    SO_NODE_ADD_FIELD(path, (nullptr));
    SO_NODE_IS_BUILT_IN();
}

SoPathSwitch::~SoPathSwitch() = default;

// Compares backwards from this node's parent. With the current path root, A, B, switch and the
// wanted path A, B, the first step compares B with B and the second A with A. A null path never
// matches, while an empty one always does.
bool SoPathSwitch::matchesPath(SoAction* action) const {
    const SoPath* wanted = path.getValue();
    if (wanted == nullptr) return false;
    const int wantedLength = wanted->getLength();
    if (wantedLength == 0) return true;
    const SoPath* current = action->getCurPath();
    const int currentLength = current->getLength();
    // The current path ends with this node; what is above it must end with `path`.
    if (wantedLength >= currentLength) return false;
    for (int k = 0; k < wantedLength; ++k) {
        const int w = wantedLength - 1 - k;
        const int c = currentLength - 2 - k;
        if (wanted->getNode(w) != current->getNode(c)) return false;
        // The child indices tell apart two uses of one node under the same parent. The head of the
        // wanted path is exempt, because its parent is not part of that path.
        if (w > 0 && c > 0 && wanted->getIndex(w) != current->getIndex(c)) return false;
    }
    return true;
}

void SoPathSwitch::doAction(SoAction* action) {
    if (matchesPath(action)) SoGroup::doAction(action);
}

void SoPathSwitch::GLRender(SoGLRenderAction* action) { SoPathSwitch::doAction(action); }

void SoPathSwitch::getBoundingBox(SoGetBoundingBoxAction* action) {
    // Uses SoGroup's bounding-box method, not doAction, so a matching switch is measured the way a
    // plain group is.
    if (matchesPath(action)) SoGroup::getBoundingBox(action);
}

void SoPathSwitch::handleEvent(SoHandleEventAction* action) { SoPathSwitch::doAction(action); }

void SoPathSwitch::pick(SoPickAction* action) { SoPathSwitch::doAction(action); }

void SoPathSwitch::getMatrix(SoGetMatrixAction* action) {
    if (matchesPath(action)) SoGroup::getMatrix(action);
}

void SoPathSwitch::search(SoSearchAction* action) {
    // Searching everything ignores the path test, so nodes below a switch that is currently closed
    // can still be found.
    if (action->isSearchingAll()) {
        SoGroup::search(action);
        return;
    }
    SoNode::search(action);
    // The node itself is tested first, even when the switch is closed; its children are skipped
    // once the search is satisfied.
    if (!action->isFound()) SoPathSwitch::doAction(action);
}
