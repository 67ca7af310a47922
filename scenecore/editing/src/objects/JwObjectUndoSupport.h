#pragma once
// Small helpers the object kinds share for their undo items.

#include <scenecore/JwCommandManager.h>
#include <scenecore/JwManagerManager.h>
#include <scenecore/JwScene.h>
#include <scenecore/JwSceneManager.h>
#include <scenecore/JwUndoBuffer.h>
#include <scenecore/JwUndoItem.h>

// Hands the item to the running command; with no command manager a fresh
// item is released at once.
inline void jwSaveObjectUndoItem(JwUndoItem* item) {
    if (item == nullptr) return;
    if (JwCommandManager* commands = JwManagerManager::getCommandManager()) {
        commands->saveUndoItem(item);
        return;
    }
    item->ref();
    item->unref();
}

// Whether the current scene is undoing: changes then come from undo items,
// which restore their own side effects.
inline int jwIsSceneUndoing() {
    JwSceneManager* scenes = JwManagerManager::getSceneManager();
    JwScene* scene = scenes != nullptr ? scenes->getCurrentScene() : nullptr;
    return scene != nullptr && scene->getUndoBuffer() != nullptr &&
           scene->getUndoBuffer()->isUndoing();
}
