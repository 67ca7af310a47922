/*
 * Walks a node graph with triangle, segment and point counters. Groups pass the action on to their
 * children, and a node type without a method of its own counts nothing.
 */
#include <scenecore/SoGroup.h>
#include <scenecore/ZvCountAction.h>

void ZvCountAction::initClass() {
    SO_ACTION_INIT_CLASS(ZvCountAction, SoAction);
    addMethod(SoGroup::getClassTypeId(), countGroup);
    addMethod(SoNode::getClassTypeId(), SoAction::nullAction);
}

ZvCountAction::ZvCountAction() { SO_ACTION_CONSTRUCTOR(ZvCountAction); }

ZvCountAction::~ZvCountAction() = default;

void ZvCountAction::beginTraversal(SoNode* node) {
    // Zeroed per traversal, so applying the action again does not add to old counts.
    triangles_ = 0;
    segments_ = 0;
    points_ = 0;
    traverse(node);
}

void ZvCountAction::countGroup(SoAction* action, SoNode* node) {
    static_cast<SoGroup*>(node)->doAction(action);
}
