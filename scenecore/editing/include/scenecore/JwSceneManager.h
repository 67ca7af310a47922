#pragma once
// Knows the current editable scene and tells listeners when it changes;
// keeps the selection policy (whether a pick selects the outermost or the
// innermost editable object) as an undoable setting.

#include <vector>

class JwPluginState;
class JwScene;
class SoField;
class SoSFInt32;

class JwSceneManager {
public:
    enum SelectionPolicy { SELECT_HIGHEST = 0, SELECT_LOWEST = 1 };
    using CurrentSceneCB = void(void* userData);

    JwSceneManager();
    ~JwSceneManager();
    JwSceneManager(const JwSceneManager&) = delete;
    JwSceneManager& operator=(const JwSceneManager&) = delete;

    void addCurrentSceneCallback(CurrentSceneCB* callback, void* userData);
    void removeCurrentSceneCallback(CurrentSceneCB* callback, void* userData);
    // The manager holds one reference on the current scene.
    void setCurrentScene(JwScene* scene);
    JwScene* getCurrentScene() const { return currentScene; }

    // A change (with undo) when the policy differs from the current one.
    void setSelectionPolicy(SelectionPolicy policy);
    SelectionPolicy getSelectionPolicy() const;
    // Deselects all in the current scene and clears its undo history.
    void release();

    // The namespace of the manager's plug-in state.
    static const char* pluginName() { return "org.nimbra.world.scene"; }
    JwPluginState* getPluginState() const { return state; }

private:
    friend class JwSelPolicyUndo;
    void changeSelectionPolicy(SelectionPolicy policy, int isUndo);
    static void stateChangedCB(void* userData, JwPluginState* state, SoField* field);

    struct Callback {
        CurrentSceneCB* function;
        void* userData;
    };
    std::vector<Callback> callbacks;
    JwScene* currentScene = nullptr;
    SoSFInt32* policyField() const;

    JwPluginState* state = nullptr;
    // The policy last applied; a direct write of the state field is applied
    // (and recorded) from the change callback.
    SelectionPolicy appliedPolicy = SELECT_HIGHEST;
    int isChangingPolicy = 0;
};
