/*
 * Implements the Switch node, which traverses one chosen child or none. The per-action methods ask
 * doSwitch first and run the base group's full traversal only when it returns FALSE.
 */
#include <scenecore/SoCallbackAction.h>
#include <scenecore/SoHandleEventAction.h>
#include <scenecore/SoRayPickAction.h>
#include <scenecore/SoSearchAction.h>
#include <scenecore/ZvCountAction.h>
#include <scenecore/ZvSwitch.h>

#include "ZvSwitchingSupport.h"

SO_NODE_SOURCE(ZvSwitch, ZvBaseGroup);

void ZvSwitch::initClass() { SO_NODE_INIT_CLASS(ZvSwitch, ZvBaseGroup, "Switch"); }

ZvSwitch::ZvSwitch() {
    SO_NODE_CONSTRUCTOR(ZvSwitch);
    SO_NODE_ADD_FIELD(whichChoice, (-1));
    SO_NODE_ADD_FIELD(choice, (nullptr));
    // Adding the field leaves a single null entry, which is dropped here; that counts as a change,
    // so the default flag is set again.
    choice.setNum(0);
    choice.setDefault(TRUE);
    registerChildrenField(&choice);
}

ZvSwitch::~ZvSwitch() = default;

ZvNode::FieldAccess ZvSwitch::getFieldAccess(const SoField* field) const {
    if (field == &whichChoice || field == &choice) return EXPOSED_FIELD;
    return ZvBaseGroup::getFieldAccess(field);
}

// Returns the earlier flag so that a caller can restore it afterwards.
int ZvSwitch::setTraversingAllForCallback(int flag) {
    const int previous = traverseAllForCallback;
    traverseAllForCallback = flag;
    return previous;
}

// TRUE means the action is dealt with, even if no child was visited. With three children,
// whichChoice 0 to 2 visits that child, while -1 or 3 visits none.
int ZvSwitch::doSwitch(SoAction* action, int traverseAll) {
    if (traverseAll || zvswitching::followsPathBelow(action)) return FALSE;
    if (action->isOfType(SoGLRenderAction::getClassTypeId()) && zvswitching::isOffPath(action))
        return TRUE;
    const int chosen = whichChoice.getValue();
    if (chosen >= 0 && chosen < getNumChildren()) traverseChild(action, chosen);
    return TRUE;
}

void ZvSwitch::GLRenderChildren(SoGLRenderAction* action) {
    if (!doSwitch(action, FALSE)) ZvBaseGroup::GLRenderChildren(action);
}

void ZvSwitch::handleEventChildren(SoHandleEventAction* action) {
    if (!doSwitch(action, FALSE)) ZvBaseGroup::handleEventChildren(action);
}

void ZvSwitch::rayPickChildren(SoRayPickAction* action) {
    if (!doSwitch(action, FALSE)) ZvBaseGroup::rayPickChildren(action);
}

void ZvSwitch::countChildren(ZvCountAction* action) {
    if (!doSwitch(action, FALSE)) ZvBaseGroup::countChildren(action);
}

void ZvSwitch::callbackChildren(SoCallbackAction* action) {
    if (!doSwitch(action, traverseAllForCallback)) ZvBaseGroup::callbackChildren(action);
}

void ZvSwitch::searchChildren(SoSearchAction* action) {
    // A search over everything must also reach the children not chosen, so it takes the base
    // group's traversal.
    if (!doSwitch(action, action->isSearchingAll())) ZvBaseGroup::searchChildren(action);
}
