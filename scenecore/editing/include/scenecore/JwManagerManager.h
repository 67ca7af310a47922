#pragma once
// Owner of the world editor's long-lived managers: creates the set in a
// fixed order, hands each out through a getter, and takes the set down in
// two steps (release, then destroy). The host that embeds the editor calls
// init once; every part of the editing layer reaches a manager only here.

class JwCommandManager;
class JwEditorManager;
class JwEffectManager;
class JwMotionManager;
class JwNameManager;
class JwPropertyManager;
class JwSceneManager;
class JwSnapManager;
class JwStateManager;
class JwViewManager;

class JwManagerManager {
public:
    using StateManagerInitCB = void(void* userData);

    JwManagerManager() = delete;

    static void init();
    // Every manager drops what it holds; only destroy may follow.
    static void release();
    static void destroy();
    static int isInitialized() { return sIsInitialized; }

    static JwCommandManager* getCommandManager() { return commandManager; }
    static JwEditorManager* getEditorManager() { return editorManager; }
    static JwMotionManager* getMotionManager() { return motionManager; }
    static JwNameManager* getNameManager() { return nameManager; }
    static JwPropertyManager* getPropertyManager() { return propertyManager; }
    static JwSceneManager* getSceneManager() { return sceneManager; }
    static JwSnapManager* getSnapManager() { return snapManager; }
    static JwEffectManager* getEffectManager() { return effectManager; }
    static JwStateManager* getStateManager() { return stateManager; }
    static JwViewManager* getViewManager() { return viewManager; }

    // Called right after the state manager exists, so the host can read
    // stored plug-in states before any manager creates its own.
    static void setStateManagerInitCallback(void* userData, StateManagerInitCB* callback);

private:
    static inline int sIsInitialized = 0;
    static inline JwCommandManager* commandManager = nullptr;
    static inline JwStateManager* stateManager = nullptr;
    static inline JwEditorManager* editorManager = nullptr;
    static inline JwSnapManager* snapManager = nullptr;
    static inline JwEffectManager* effectManager = nullptr;
    static inline JwMotionManager* motionManager = nullptr;
    static inline JwNameManager* nameManager = nullptr;
    static inline JwPropertyManager* propertyManager = nullptr;
    static inline JwSceneManager* sceneManager = nullptr;
    static inline JwViewManager* viewManager = nullptr;
    static inline StateManagerInitCB* stateInitCallback = nullptr;
    static inline void* stateInitData = nullptr;
};
