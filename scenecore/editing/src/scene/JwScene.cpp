#include <scenecore/JwCommandManager.h>
#include <scenecore/JwDirtyUndo.h>
#include <scenecore/JwManagerManager.h>
#include <scenecore/JwScene.h>
#include <scenecore/JwUndoBuffer.h>
#include <scenecore/ZvDB.h>

#include <algorithm>

void JwScene::initClass() {
    if (!classTypeId.isBad()) return;
    classTypeId = SoType::createType(SoBase::getClassTypeId(), "JwScene");
}

JwScene::JwScene() : undoBuffer(new JwUndoBuffer) {
    initClass();
    createWorld();
}

JwScene::~JwScene() {
    releaseWorld();
    delete undoBuffer;
}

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

void JwScene::setCurrent(int isCurrent) {
    if (!isCurrent) {
        ZvDB::setBaseURLCallback(nullptr, nullptr);
        baseURLScene = nullptr;
        return;
    }
    ZvDB::setBaseURLCallback(&JwScene::baseURLCB, this);
    baseURLScene = this;
    bindAllNodes();
}
