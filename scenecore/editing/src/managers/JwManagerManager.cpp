#include <scenecore/JwCommandManager.h>
#include <scenecore/JwManagerManager.h>
#include <scenecore/JwSceneManager.h>
#include <scenecore/JwStateManager.h>

void JwManagerManager::init() {
    sIsInitialized = 1;
    commandManager = new JwCommandManager;
    stateManager = new JwStateManager;
    if (stateInitCallback != nullptr) stateInitCallback(stateInitData);
    sceneManager = new JwSceneManager;
}

void JwManagerManager::release() {
    if (sceneManager != nullptr) sceneManager->release();
    if (commandManager != nullptr) commandManager->release();
}

namespace {
template <typename T>
void destroyManager(T*& manager) {
    delete manager;
    manager = nullptr;
}
}  // namespace

void JwManagerManager::destroy() {
    sIsInitialized = 0;
    destroyManager(commandManager);
    destroyManager(sceneManager);
    destroyManager(stateManager);
}

void JwManagerManager::setStateManagerInitCallback(void* userData, StateManagerInitCB* callback) {
    stateInitCallback = callback;
    stateInitData = userData;
}
