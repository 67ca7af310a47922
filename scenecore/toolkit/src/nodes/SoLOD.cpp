/*
 * Traverses one child of a group, chosen by the distance from the eye to a centre point, with the
 * nearest level first. whichToTraverse makes the choice from the model matrix and view volume in
 * the state, so it has to run inside a traversal, after the nodes that set them. Where a path
 * leads on through the group, the path decides in place of the distance. The bounding box does not
 * depend on the eye: without a path, or below its end, every child counts.
 */
#include <scenecore/SoCallbackAction.h>
#include <scenecore/SoChildList.h>
#include <scenecore/SoGLCacheContextElement.h>
#include <scenecore/SoGLRenderAction.h>
#include <scenecore/SoGetBoundingBoxAction.h>
#include <scenecore/SoLOD.h>
#include <scenecore/SoModelMatrixElement.h>
#include <scenecore/SoRayPickAction.h>
#include <scenecore/SoState.h>
#include <scenecore/SoViewVolumeElement.h>

#include "SoGroupCentres.h"

SO_NODE_SOURCE(SoLOD, SoGroup)

void SoLOD::initClass() { SO_NODE_INIT_CLASS(SoLOD, SoGroup, "LOD"); }

SoLOD::SoLOD() { init(); }

SoLOD::SoLOD(int numChildren) : SoGroup(numChildren) { init(); }

void SoLOD::init() {
    SO_NODE_CONSTRUCTOR(SoLOD);
    SO_NODE_ADD_FIELD(center, (0.0f, 0.0f, 0.0f));
    SO_NODE_ADD_FIELD(range, (0.0f));
    // The macro gives the field one value. Emptying it makes a new node use child 0 at every
    // distance, and the default flag is set again because setNum counts as a change.
    range.setNum(0);
    range.setDefault(TRUE);
    SO_NODE_IS_BUILT_IN();
}

SoLOD::~SoLOD() = default;

int SoLOD::whichToTraverse(SoAction* action) {
    const int numChildren = getNumChildren();
    if (numChildren == 0) return -1;
    const int numRanges = range.getNum();
    // A single child or an empty range needs no distance, so the state is not read.
    if (numChildren == 1 || numRanges == 0) return 0;
    SoState* state = action->getState();
    SbVec3f worldCenter;
    // The field is in the node's own space and the eye in world space, so the centre is moved
    // before the two are compared.
    SoModelMatrixElement::get(state).multVecMatrix(center.getValue(), worldCenter);
    const SbVec3f eye = SoViewVolumeElement::get(state).getProjectionPoint();
    // Squared distances: no square root.
    const SbVec3f offset = worldCenter - eye;
    const float distance2 = offset.dot(offset);
    // Past the last range the index is one beyond it. With ranges 10 and 20, a distance of 15
    // gives 225, not below 100 but below 400, so child 1. A distance of exactly 10 also gives
    // child 1, and 25 gives child 2.
    int which = numRanges;
    for (int i = 0; i < numRanges; ++i) {
        if (distance2 < range[i] * range[i]) {
            which = i;
            break;
        }
    }
    // With too few children the last one stands in: index 2 with two children gives child 1.
    return which < numChildren ? which : numChildren - 1;
}

void SoLOD::doAction(SoAction* action) {
    if (action->getCurPathCode() == SoAction::PATH_IN) {
        children_->traverse(action);
        return;
    }
    int which = whichToTraverse(action);
    if (which >= 0) children_->traverse(action, which);
}

void SoLOD::callback(SoCallbackAction* action) { SoLOD::doAction(action); }

void SoLOD::rayPick(SoRayPickAction* action) { SoLOD::doAction(action); }

void SoLOD::GLRender(SoGLRenderAction* action) {
    switch (action->getCurPathCode()) {
        case SoAction::PATH_NONE:
        case SoAction::PATH_BELOW: GLRenderBelowPath(action); break;
        case SoAction::PATH_IN: GLRenderInPath(action); break;
        case SoAction::PATH_OFF: GLRenderOffPath(action); break;
    }
}

void SoLOD::GLRenderBelowPath(SoGLRenderAction* action) {
    int which = whichToTraverse(action);
    if (which >= 0) {
        SoAction::PathCode code = action->getCurPathCode();
        action->pushCurPath(which);
        renderChild(action, getChild(which), &SoNode::GLRenderBelowPath);
        action->popCurPath(code);
    }
    // The choice follows the eye: not worth caching around.
    SoGLCacheContextElement::shouldAutoCache(action->getState(),
                                             SoGLCacheContextElement::DONT_AUTO_CACHE);
}

void SoLOD::GLRenderInPath(SoGLRenderAction* action) {
    int numIndices;
    const int* indices;
    SoAction::PathCode code = action->getPathCode(numIndices, indices);
    // The path ends at this node, so the distance decides here just as it does without a path.
    if (code == SoAction::PATH_BELOW) {
        GLRenderBelowPath(action);
        return;
    }
    if (code != SoAction::PATH_IN) return;
    for (int i = 0; i < numIndices && !action->hasTerminated(); ++i) {
        action->pushCurPath(indices[i]);
        renderChild(action, getChild(indices[i]), &SoNode::GLRenderInPath);
        action->popCurPath(code);
    }
}

void SoLOD::GLRenderOffPath(SoGLRenderAction* action) {
    int which = whichToTraverse(action);
    if (which < 0 || !getChild(which)->affectsState()) return;
    SoAction::PathCode code = action->getCurPathCode();
    action->pushCurPath(which);
    renderChild(action, getChild(which), &SoNode::GLRenderBelowPath);
    action->popCurPath(code);
}

void SoLOD::getBoundingBox(SoGetBoundingBoxAction* action) {
    const int numChildren = getNumChildren();
    if (numChildren == 0) return;
    int numIndices;
    const int* indices;
    switch (action->getPathCode(numIndices, indices)) {
        case SoAction::PATH_NONE:
        case SoAction::PATH_BELOW: {
            // Every child counts, but only child 0's state changes remain.
            SoState* state = action->getState();
            SoGroupCentres centres;
            // Children from 1 up go first, each inside its own push and pop, so that child 0 too
            // starts from the state the node was given. Child 0 goes last and unguarded, which
            // leaves its changes for what follows. The sum of centres runs across all the visits,
            // so finish must come after the last.
            for (int j = 1; j < numChildren; ++j) {
                state->push();
                centres.visit(action, children_, j, j);
                state->pop();
            }
            centres.visit(action, children_, 0, 0);
            centres.finish(action);
            break;
        }
        case SoAction::PATH_IN:
            if (getChild(indices[0])->affectsState()) children_->traverse(action, indices[0]);
            break;
        case SoAction::PATH_OFF: break;
    }
}
