#include <scenecore/JwManagerManager.h>
#include <scenecore/JwMotionManager.h>
#include <scenecore/JwNodeUndo.h>
#include <scenecore/SoNode.h>

JW_CONTAINER_ABSTRACT_SOURCE(JwNodeUndo, JwUndoItem);
JW_UNDO_ITEM_INIT_CLASS(JwNodeUndo, JwUndoItem)

JwNodeUndo::JwNodeUndo(SoNode* target, long extraWeight) : JwUndoItem(68 + extraWeight) {
    initClass();
    JW_CONTAINER_CONSTRUCTOR(JwNodeUndo);
    JW_CONTAINER_ADD_FIELD(node, (target));
    JW_CONTAINER_ADD_FIELD(copy, (target != nullptr ? target->copy(FALSE) : nullptr));
}

JwNodeUndo::~JwNodeUndo() = default;

void JwNodeUndo::undo() {
    SoNode* target = node.getValue();
    SoNode* saved = copy.getValue();
    if (target == nullptr || saved == nullptr) return;
    if (const SoFieldData* data = target->getFieldData()) data->overlay(target, saved, FALSE);
}

JW_CONTAINER_ABSTRACT_SOURCE(JwCameraUndoItem, JwNodeUndo);

void JwCameraUndoItem::initClass() {
    if (!classTypeId.isBad()) return;
    JwNodeUndo::initClass();
    classTypeId = SoType::createType(JwNodeUndo::getClassTypeId(), "JwCameraUndoItem");
}

JwCameraUndoItem::JwCameraUndoItem(SoNode* camera, long extraWeight)
    : JwNodeUndo(camera, extraWeight) {
    initClass();
    JW_CONTAINER_CONSTRUCTOR(JwCameraUndoItem);
}

JwCameraUndoItem::~JwCameraUndoItem() = default;

void JwCameraUndoItem::undo() {
    JwNodeUndo::undo();
    if (JwMotionManager* motion = JwManagerManager::getMotionManager())
        motion->updateViewDependentDraggers();
}
