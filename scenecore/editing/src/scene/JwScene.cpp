#include <scenecore/JwCommandManager.h>
#include <scenecore/JwDirtyUndo.h>
#include <scenecore/JwManagerManager.h>
#include <scenecore/JwScene.h>
#include <scenecore/JwSelector.h>
#include <scenecore/JwUndoBuffer.h>
#include <scenecore/SbViewportRegion.h>
#include <scenecore/SoGetBoundingBoxAction.h>
#include <scenecore/ZvGroup.h>

#include <algorithm>

void JwScene::initClass() {
    if (!classTypeId.isBad()) return;
    classTypeId = SoType::createType(SoBase::getClassTypeId(), "JwScene");
}

JwScene::JwScene()
    : undoBuffer(new JwUndoBuffer),
      sceneRoot(new ZvGroup),
      bboxAction(new SoGetBoundingBoxAction(SbViewportRegion())),
      selector(nullptr) {
    initClass();
    sceneRoot->ref();
    selector = new JwSelector(sceneRoot, undoBuffer, bboxAction);
}

JwScene::~JwScene() {
    delete selector;
    delete bboxAction;
    sceneRoot->unref();
    delete undoBuffer;
}

ZvBaseGroup* JwScene::getSceneRoot() const { return sceneRoot; }

void JwScene::markDirty() {
    if (dirty) return;
    dirty = TRUE;
    if (!resetDirtyOverride) {
        auto* item = new JwDirtyUndo(this);
        if (JwCommandManager* manager = JwManagerManager::getCommandManager()) {
            manager->saveUndoItem(item);
        } else {
            item->ref();
            item->unref();
        }
    }
    callDirtyCallbacks();
}

void JwScene::resetDirty() {
    if (!dirty || resetDirtyOverride) return;
    dirty = FALSE;
    callDirtyCallbacks();
}

void JwScene::callDirtyCallbacks() {
    const std::vector<DirtyCallback> callbacks = dirtyCallbacks;
    for (const DirtyCallback& cb : callbacks) cb.function(cb.data, this);
}

void JwScene::addDirtyChangeCallback(DirtyChangeCB* callback, void* data) {
    dirtyCallbacks.push_back({callback, data});
}

void JwScene::removeDirtyChangeCallback(DirtyChangeCB* callback, void* data) {
    auto it = std::find_if(
        dirtyCallbacks.begin(), dirtyCallbacks.end(),
        [&](const DirtyCallback& cb) { return cb.function == callback && cb.data == data; });
    if (it != dirtyCallbacks.end()) dirtyCallbacks.erase(it);
}

void JwScene::setCurrent(int /*isCurrent*/) {}

int JwScene::isInMiddleOfSelectionChanges() const { return selector->isInMiddleOfChange(); }
