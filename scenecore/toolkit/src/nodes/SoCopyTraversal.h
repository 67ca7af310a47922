#pragma once
// What the grouping nodes that visit their children once per copy share:
// events delivered per copy without moving the children, searches over
// every copy at once, and picks that do not trust boxes cached below
// (they hold one copy only).

#include <cstdint>

#include <scenecore/SoAction.h>
#include <scenecore/SoChildList.h>
#include <scenecore/SoPickAction.h>
#include <scenecore/SoSearchAction.h>
#include <scenecore/SoState.h>
#include <scenecore/SoSwitchElement.h>

namespace SoCopyTraversal {

// Children 0 to last once per copy, the switch element numbering the copies.
inline void visitPerCopy(SoAction* action, SoNode* node, SoChildList* children, int last,
                         int64_t numCopies) {
    SoState* state = action->getState();
    for (int64_t copy = 0; copy < numCopies && !action->hasTerminated(); ++copy) {
        state->push();
        SoSwitchElement::set(state, node, static_cast<int32_t>(copy));
        children->traverse(action, 0, last);
        state->pop();
    }
}

// The node itself, then children 0 to last with the switch element saying all copies.
inline void search(SoSearchAction* action, SoNode* node, SoChildList* children, int last,
                   SoAction::PathCode code) {
    if (action->isFound()) return;
    if (code == SoAction::PATH_OFF && !action->isSearchingAll()) return;
    SoState* state = action->getState();
    state->push();
    SoSwitchElement::set(state, node, -3);
    children->traverse(action, 0, last);
    state->pop();
}

template <class DoAction>
void pickWithoutCulling(SoPickAction* action, DoAction doAction) {
    SbBool culling = action->isCullingEnabled();
    action->enableCulling(FALSE);
    doAction();
    action->enableCulling(culling);
}

}  // namespace SoCopyTraversal
