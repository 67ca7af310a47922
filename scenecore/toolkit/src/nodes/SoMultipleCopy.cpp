/*
 * Draws a single set of children once per entry in the matrix field, so one subgraph shows up in
 * several places. Rendering, callback, bounding-box and pick traversal lead to doAction, which
 * gives each copy its own pushed state. Event handling and search go through the SoCopyTraversal
 * helpers instead, and a matrix query visits children only when its path runs through this node.
 */
#include <scenecore/SoCallbackAction.h>
#include <scenecore/SoChildList.h>
#include <scenecore/SoGLRenderAction.h>
#include <scenecore/SoGetBoundingBoxAction.h>
#include <scenecore/SoGetMatrixAction.h>
#include <scenecore/SoHandleEventAction.h>
#include <scenecore/SoModelMatrixElement.h>
#include <scenecore/SoMultipleCopy.h>
#include <scenecore/SoPickAction.h>
#include <scenecore/SoSearchAction.h>
#include <scenecore/SoState.h>
#include <scenecore/SoSwitchElement.h>

#include "SoCopyTraversal.h"
#include "SoGroupCentres.h"

SO_NODE_SOURCE(SoMultipleCopy, SoGroup)

void SoMultipleCopy::initClass() { SO_NODE_INIT_CLASS(SoMultipleCopy, SoGroup, "MultipleCopy"); }

SoMultipleCopy::SoMultipleCopy() {
    SO_NODE_CONSTRUCTOR(SoMultipleCopy);
    // The default is one identity matrix, so a new node shows its children once and unmoved.
    SO_NODE_ADD_FIELD(matrix, (SbMatrix::identity()));
    SO_NODE_IS_BUILT_IN();
}

SoMultipleCopy::~SoMultipleCopy() = default;

void SoMultipleCopy::doAction(SoAction* action) {
    SoState* state = action->getState();
    SoAction::PathCode code;
    int last = lastChildToVisit(action, code);
    if (code == SoAction::PATH_OFF) return;
    if (code == SoAction::PATH_IN) {
        // A path through this node names a child, not a copy, so the children are visited once, up
        // to the last one needed, and no entry of matrix is applied.
        state->push();
        children_->traverse(action, 0, last);
        state->pop();
        return;
    }
    const bool boxes = action->isOfType(SoGetBoundingBoxAction::getClassTypeId());
    SoGroupCentres centres;
    for (int i = 0; i < matrix.getNum() && !action->hasTerminated(); ++i) {
        state->push();
        // Both settings sit between push and pop, so copy i starts from the matrix in force at
        // this node; without the pop, copy 1 would be placed relative to copy 0.
        SoSwitchElement::set(state, this, i);
        SoModelMatrixElement::mult(state, this, matrix[i]);
        if (boxes)
            centres.visit(static_cast<SoGetBoundingBoxAction*>(action), children_, 0, last);
        else
            children_->traverse(action, 0, last);
        state->pop();
    }
    // Runs after the last pop, once the copies have been visited.
    if (boxes) centres.finish(static_cast<SoGetBoundingBoxAction*>(action));
}

void SoMultipleCopy::GLRender(SoGLRenderAction* action) { SoMultipleCopy::doAction(action); }

void SoMultipleCopy::callback(SoCallbackAction* action) { SoMultipleCopy::doAction(action); }

void SoMultipleCopy::getBoundingBox(SoGetBoundingBoxAction* action) {
    SoMultipleCopy::doAction(action);
}

void SoMultipleCopy::pick(SoPickAction* action) {
    SoCopyTraversal::pickWithoutCulling(action, [&] { SoMultipleCopy::doAction(action); });
}

void SoMultipleCopy::handleEvent(SoHandleEventAction* action) {
    SoAction::PathCode code;
    int last = lastChildToVisit(action, code);
    if (code == SoAction::PATH_OFF) return;
    SoCopyTraversal::visitPerCopy(action, this, children_, last, matrix.getNum());
}

void SoMultipleCopy::getMatrix(SoGetMatrixAction* action) {
    SoAction::PathCode code;
    int last = lastChildToVisit(action, code);
    if (code == SoAction::PATH_IN) children_->traverse(action, 0, last);
}

void SoMultipleCopy::search(SoSearchAction* action) {
    SoNode::search(action);
    SoAction::PathCode code;
    int last = lastChildToVisit(action, code);
    SoCopyTraversal::search(action, this, children_, last, code);
}
