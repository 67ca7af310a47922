#include <scenecore/JwCommandManager.h>
#include <scenecore/JwManagerManager.h>
#include <scenecore/JwScene.h>
#include <scenecore/JwSceneManager.h>
#include <scenecore/JwSelPolicyUndo.h>
#include <scenecore/JwStateManager.h>
#include <scenecore/JwUndoBuffer.h>
#include <scenecore/SoSFInt32.h>

#include <algorithm>

JwSceneManager::JwSceneManager() {
    JwStateManager* states = JwManagerManager::getStateManager();
    if (states == nullptr) return;
    SbString storedVersion;
    state = states->createPluginState(pluginName(), "1.0", storedVersion);
    state->ref();
    state->beginAddingFields();
    SoField* field = state->addField("selectionPolicy", SoSFInt32::getClassTypeId(), TRUE, FALSE);
    if (state->shouldSetDefaultValue(field)) policyField()->setValue(SELECT_HIGHEST);
    state->endAddingFields();
    if (SoSFInt32* policy = policyField())
        appliedPolicy = policy->getValue() == SELECT_LOWEST ? SELECT_LOWEST : SELECT_HIGHEST;
    state->addFieldChangedCallback(stateChangedCB, this);
}

JwSceneManager::~JwSceneManager() {
    if (state != nullptr) {
        state->removeFieldChangedCallback(stateChangedCB, this);
        state->unref();
    }
    if (currentScene != nullptr) currentScene->unref();
}

SoSFInt32* JwSceneManager::policyField() const {
    if (state == nullptr) return nullptr;
    SoField* field = state->getField("selectionPolicy");
    return field != nullptr && field->isOfType(SoSFInt32::getClassTypeId())
               ? static_cast<SoSFInt32*>(field)
               : nullptr;
}

void JwSceneManager::stateChangedCB(void* userData, JwPluginState*, SoField* field) {
    auto* self = static_cast<JwSceneManager*>(userData);
    SoSFInt32* policy = self->policyField();
    if (self->isChangingPolicy || policy == nullptr || field != policy) return;
    // The field already holds the new value: tell the scene and record undo.
    self->changeSelectionPolicy(
        policy->getValue() == SELECT_LOWEST ? SELECT_LOWEST : SELECT_HIGHEST, FALSE);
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

JwSceneManager::SelectionPolicy JwSceneManager::getSelectionPolicy() const { return appliedPolicy; }

void JwSceneManager::setSelectionPolicy(SelectionPolicy newPolicy) {
    if (newPolicy != getSelectionPolicy()) changeSelectionPolicy(newPolicy, FALSE);
}

void JwSceneManager::changeSelectionPolicy(SelectionPolicy newPolicy, int isUndo) {
    if (newPolicy == appliedPolicy) return;
    if (!isUndo) {
        if (JwCommandManager* manager = JwManagerManager::getCommandManager())
            manager->saveUndoItem(new JwSelPolicyUndo(this));
    }
    isChangingPolicy = TRUE;
    appliedPolicy = newPolicy;
    SoSFInt32* policy = policyField();
    if (policy != nullptr && policy->getValue() != newPolicy) policy->setValue(newPolicy);
    isChangingPolicy = FALSE;
    if (currentScene != nullptr) currentScene->selectionPolicyChanged(isUndo);
}

void JwSceneManager::release() {
    if (currentScene == nullptr) return;
    currentScene->deselectAll();
    currentScene->getUndoBuffer()->reset();
}
