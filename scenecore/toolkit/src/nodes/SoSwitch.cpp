/*
 * Traverses one child, all children or none, as whichChild says, and passes the choice down the
 * state so that a switch below can inherit it. Rendering, picking, events, boxes and callbacks
 * lead to doAction, which calls traverseChildren once, or once for each child on the action's
 * paths. There is no push or pop here, so what the chosen child sets stays in force for the nodes
 * after the switch.
 */
#include <scenecore/SoCallbackAction.h>
#include <scenecore/SoChildList.h>
#include <scenecore/SoGLRenderAction.h>
#include <scenecore/SoGetBoundingBoxAction.h>
#include <scenecore/SoGetMatrixAction.h>
#include <scenecore/SoHandleEventAction.h>
#include <scenecore/SoPickAction.h>
#include <scenecore/SoSearchAction.h>
#include <scenecore/SoSwitch.h>
#include <scenecore/SoSwitchElement.h>
#include <scenecore/SoWriteAction.h>

#include "SoEnableElements.h"
#include "SoGroupCentres.h"

SO_NODE_SOURCE(SoSwitch, SoGroup)

namespace {
// A value of 0 or more names a child; these three choose none, the enclosing switch's choice, or
// all.
constexpr int kNone = -1;
constexpr int kInherit = -2;
constexpr int kAll = -3;
}  // namespace

void SoSwitch::initClass() {
    SO_NODE_INIT_CLASS(SoSwitch, SoGroup, "Switch");
    // traverseChildren reads or sets this element, so each action that reaches it needs the
    // element enabled.
    enableElements<SoCallbackAction, SoSwitchElement>();
    enableElements<SoGLRenderAction, SoSwitchElement>();
    enableElements<SoGetBoundingBoxAction, SoSwitchElement>();
    enableElements<SoGetMatrixAction, SoSwitchElement>();
    enableElements<SoHandleEventAction, SoSwitchElement>();
    enableElements<SoPickAction, SoSwitchElement>();
    enableElements<SoSearchAction, SoSwitchElement>();
}

SoSwitch::SoSwitch() { init(); }

SoSwitch::SoSwitch(int numChildren) : SoGroup(numChildren) { init(); }

void SoSwitch::init() {
    SO_NODE_CONSTRUCTOR(SoSwitch);
    SO_NODE_ADD_FIELD(whichChild, (kNone));
    SO_NODE_IS_BUILT_IN();
}

SoSwitch::~SoSwitch() = default;

bool SoSwitch::affectsState() const {
    if (whichChild.isIgnored()) return false;
    int which = SoSearchAction::duringSearchAll ? kAll : whichChild.getValue();
    // An inherited choice is known during traversal alone, so the answer here errs towards true.
    if (which == kAll || which == kInherit) return true;
    if (which >= 0 && which < getNumChildren()) return getChild(which)->affectsState();
    return false;
}

void SoSwitch::traverseChildren(SoAction* action, int limit) {
    SoState* state = action->getState();
    const int numChildren = getNumChildren();
    int which = whichChild.isIgnored() ? kNone : whichChild.getValue();
    if (which == kInherit) {
        // The enclosing switch's choice, reduced to this switch's children.
        which = SoSwitchElement::get(state);
        // With three children an inherited 5 becomes 5 % 3 = 2. The state keeps 5, so an
        // inheriting switch further down with four children gets 5 % 4 = 1.
        if (which >= numChildren) {
            if (numChildren == 0) return;
            which %= numChildren;
        }
    } else {
        SoSwitchElement::set(state, this, which);
    }
    if (which == kAll) {
        int last = limit >= 0 ? limit : numChildren - 1;
        if (action->isOfType(SoGetBoundingBoxAction::getClassTypeId()))
            SoGroupCentres::visitAll(static_cast<SoGetBoundingBoxAction*>(action), children_, 0,
                                     last);
        else
            children_->traverse(action, 0, last);
    } else if (which >= 0 && which < numChildren && (limit < 0 || limit == which)) {
        // A limit is the path's child: with choice 1 and path children 0 and 1, the first pass
        // visits nothing and the second visits child 1.
        children_->traverse(action, which);
    }
}

void SoSwitch::doAction(SoAction* action) {
    int numIndices;
    const int* indices;
    if (action->getPathCode(numIndices, indices) == SoAction::PATH_IN) {
        // Each child on the paths bounds one pass over the choice.
        for (int i = 0; i < numIndices && !action->hasTerminated(); ++i)
            traverseChildren(action, indices[i]);
    } else {
        traverseChildren(action, -1);
    }
}

void SoSwitch::GLRender(SoGLRenderAction* action) { SoSwitch::doAction(action); }

void SoSwitch::callback(SoCallbackAction* action) { SoSwitch::doAction(action); }

void SoSwitch::getBoundingBox(SoGetBoundingBoxAction* action) { SoSwitch::doAction(action); }

void SoSwitch::handleEvent(SoHandleEventAction* action) { SoSwitch::doAction(action); }

void SoSwitch::pick(SoPickAction* action) { SoSwitch::doAction(action); }

void SoSwitch::getMatrix(SoGetMatrixAction* action) {
    // An off-path switch can still move what follows it; one at the path's end or below it adds
    // nothing to the matrix.
    SoAction::PathCode code = action->getCurPathCode();
    if (code == SoAction::PATH_IN || code == SoAction::PATH_OFF) SoSwitch::doAction(action);
}

void SoSwitch::search(SoSearchAction* action) {
    if (action->isSearchingAll()) {
        SoGroup::search(action);
        return;
    }
    // The switch itself is tested first, and its children are searched only if that did not end
    // the search.
    SoNode::search(action);
    if (!action->isFound()) SoSwitch::doAction(action);
}

void SoSwitch::write(SoWriteAction* action) { writeGroup(action, children_, true); }
