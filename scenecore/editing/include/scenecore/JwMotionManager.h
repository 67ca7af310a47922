#pragma once
// Runs every motion gesture of the world editor: the snap manager's guides
// snap each step first, then the gesture listeners (editable objects and
// draggers) respond. Here it holds the listener lists and its partners;
// the snapping switches, grids and the snap target come with the draggers.

#include <vector>

#include <scenecore/SbBasic.h>
#include <scenecore/SbVec3f.h>

class JwCommandManager;
class JwMotionGesture;
class JwSceneManager;
class JwSnapManager;
class JwStateManager;

class JwMotionManager {
public:
    using GestureCB = void(void* data, JwMotionGesture* gesture);
    using ViewChangeStartCB = void(void* data);

    // The first one registers the gesture types.
    JwMotionManager();
    virtual ~JwMotionManager() = default;
    JwMotionManager(const JwMotionManager&) = delete;
    JwMotionManager& operator=(const JwMotionManager&) = delete;

    void addGestureStartCallback(GestureCB* callback, void* data);
    void removeGestureStartCallback(GestureCB* callback, void* data);
    void addGestureMiddleCallback(GestureCB* callback, void* data);
    void removeGestureMiddleCallback(GestureCB* callback, void* data);
    void addGestureEndCallback(GestureCB* callback, void* data);
    void removeGestureEndCallback(GestureCB* callback, void* data);
    // The snap manager first, then the listeners in registration order.
    void performGestureStart(JwMotionGesture* gesture);
    void performGestureMiddle(JwMotionGesture* gesture);
    void performGestureEnd(JwMotionGesture* gesture);

    void addViewChangeStartCallback(ViewChangeStartCB* callback, void* data);
    void removeViewChangeStartCallback(ViewChangeStartCB* callback, void* data);
    // Called when the user starts changing the view.
    void viewChangeStarted();

    // Registers the ten gesture types, once.
    static void initGestureClasses();

    virtual void setCommandManager(JwCommandManager* manager) { commandManager = manager; }
    virtual void setStateManager(JwStateManager* manager) { stateManager = manager; }
    virtual void setSnapManager(JwSnapManager* manager) { snapManager = manager; }
    virtual void setSceneManager(JwSceneManager* manager) { sceneManager = manager; }
    JwSnapManager* getSnapManager() const { return snapManager; }
    virtual void updateViewDependentDraggers() {}
    virtual int isNothingSnapping() { return TRUE; }
    // The world grid; off with unit spacing until the grid is settable.
    virtual int isSnapWorldGridEnabled() { return FALSE; }
    virtual SbVec3f getSnapWorldGridSpacing() { return SbVec3f(1.0f, 1.0f, 1.0f); }
    virtual void release() {}

private:
    struct GestureListener {
        GestureCB* function;
        void* data;
    };
    struct ViewListener {
        ViewChangeStartCB* function;
        void* data;
    };
    static void callListeners(const std::vector<GestureListener>& list, JwMotionGesture* gesture);

    std::vector<GestureListener> startCallbacks;
    std::vector<GestureListener> middleCallbacks;
    std::vector<GestureListener> endCallbacks;
    std::vector<ViewListener> viewChangeStartCallbacks;
    JwCommandManager* commandManager = nullptr;
    JwStateManager* stateManager = nullptr;
    JwSnapManager* snapManager = nullptr;
    JwSceneManager* sceneManager = nullptr;
    static inline bool gestureClassesDone = false;
};
