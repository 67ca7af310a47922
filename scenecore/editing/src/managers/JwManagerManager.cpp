/*
 * Builds the set of managers behind the static pointers, connects the motion manager to its
 * partners, and takes the set down in two steps. release() belongs before destroy(): it calls into
 * managers that must still exist, so that they give up what they hold. destroy() then deletes the
 * managers and clears the pointers.
 */
#include <scenecore/JwCommandManager.h>
#include <scenecore/JwEditingTypes.h>
#include <scenecore/JwEditorManager.h>
#include <scenecore/JwEffectManager.h>
#include <scenecore/JwManagerManager.h>
#include <scenecore/JwMotionManager.h>
#include <scenecore/JwNameManager.h>
#include <scenecore/JwPropertyManager.h>
#include <scenecore/JwSceneManager.h>
#include <scenecore/JwSnapManager.h>
#include <scenecore/JwStateManager.h>
#include <scenecore/JwViewManager.h>

void JwManagerManager::init() {
    // Until the database's start-up registers the editing types itself, the
    // host's init does (a second registration changes nothing).
    JwEditingTypes::registerAll();
    sIsInitialized = 1;
    commandManager = new JwCommandManager;
    stateManager = new JwStateManager;
    // The host reads stored states before any other manager makes its own.
    if (stateInitCallback != nullptr) stateInitCallback(stateInitData);
    editorManager = new JwEditorManager;
    snapManager = new JwSnapManager;
    effectManager = new JwEffectManager;
    motionManager = new JwMotionManager;
    nameManager = new JwNameManager;
    propertyManager = new JwPropertyManager;
    sceneManager = new JwSceneManager;
    viewManager = new JwViewManager;
    // The scene manager comes last: if it has a current scene, setting it starts the pass that
    // applies the stored settings, and the snapping ones need the snap manager by then.
    motionManager->setCommandManager(commandManager);
    motionManager->setStateManager(stateManager);
    motionManager->setSnapManager(snapManager);
    motionManager->setSceneManager(sceneManager);
}

void JwManagerManager::release() {
    if (sceneManager != nullptr) sceneManager->release();
    if (commandManager != nullptr) commandManager->release();
    if (motionManager != nullptr) motionManager->release();
    if (editorManager != nullptr) editorManager->release();
    if (effectManager != nullptr) effectManager->release();
    if (propertyManager != nullptr) propertyManager->release();
}

namespace {
template <typename T>
void destroyManager(T*& manager) {
    // Deleting null does nothing, so destroy() may run twice.
    delete manager;
    manager = nullptr;
}
}  // namespace

void JwManagerManager::destroy() {
    sIsInitialized = 0;
    destroyManager(commandManager);
    destroyManager(editorManager);
    // The effect manager's destructor gives back its plug-in state, so it goes before the state
    // manager.
    destroyManager(effectManager);
    destroyManager(motionManager);
    destroyManager(nameManager);
    destroyManager(propertyManager);
    destroyManager(sceneManager);
    destroyManager(snapManager);
    destroyManager(stateManager);
    destroyManager(viewManager);
}

// init() runs the callback, so it must be set before then.
void JwManagerManager::setStateManagerInitCallback(void* userData, StateManagerInitCB* callback) {
    stateInitCallback = callback;
    stateInitData = userData;
}
