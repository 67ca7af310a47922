#include <scenecore/JwCommandManager.h>
#include <scenecore/JwManagerManager.h>
#include <scenecore/JwScene.h>
#include <scenecore/JwSceneManager.h>
#include <scenecore/JwSelPolicyUndo.h>
#include <scenecore/JwUndoBuffer.h>

#include <algorithm>

JwSceneManager::JwSceneManager() = default;

JwSceneManager::~JwSceneManager() {
    if (currentScene != nullptr) currentScene->unref();
}

void JwSceneManager::addCurrentSceneCallback(CurrentSceneCB* callback, void* userData) {
    callbacks.push_back({callback, userData});
}

void JwSceneManager::removeCurrentSceneCallback(CurrentSceneCB* callback, void* userData) {
    auto it = std::find_if(callbacks.begin(), callbacks.end(), [&](const Callback& cb) {
        return cb.function == callback && cb.userData == userData;
    });
    if (it != callbacks.end()) callbacks.erase(it);
}

void JwSceneManager::setCurrentScene(JwScene* scene) {
    if (scene != nullptr) scene->ref();
    if (currentScene != nullptr) {
        currentScene->setCurrent(FALSE);
        currentScene->unref();
    }
    currentScene = scene;
    if (scene != nullptr) scene->setCurrent(TRUE);
    const std::vector<Callback> listeners = callbacks;
    for (const Callback& cb : listeners) cb.function(cb.userData);
}

JwSceneManager::SelectionPolicy JwSceneManager::getSelectionPolicy() const { return policy; }

void JwSceneManager::setSelectionPolicy(SelectionPolicy newPolicy) {
    if (newPolicy != getSelectionPolicy()) changeSelectionPolicy(newPolicy, FALSE);
}

void JwSceneManager::changeSelectionPolicy(SelectionPolicy newPolicy, int isUndo) {
    if (newPolicy == getSelectionPolicy()) return;
    if (!isUndo) {
        if (JwCommandManager* manager = JwManagerManager::getCommandManager())
            manager->saveUndoItem(new JwSelPolicyUndo(this));
    }
    isChangingPolicy = TRUE;
    policy = newPolicy;
    isChangingPolicy = FALSE;
    if (currentScene != nullptr) currentScene->selectionPolicyChanged(isUndo);
}

void JwSceneManager::release() {
    if (currentScene == nullptr) return;
    currentScene->deselectAll();
    currentScene->getUndoBuffer()->reset();
}
