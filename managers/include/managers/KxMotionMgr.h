#pragma once
// The per-document hub of the on-screen manipulators: the tri-skewer and
// the push pin with their use counts, the draggers on the selection, the
// view and size upkeep, and the re-broadcast of the motion commands'
// gestures so the transform editor can follow them.

#include <basics/QbCallbackObj.h>
#include <framework/KxMgr.h>
#include <framework/KxMotionMgrServices.h>

#include <vector>

class JwMotionGesture;
class KxTriSkewerServices;
class SoDragger;
class ZvNode;

class KxMotionMgr : public KxMgr, public KxMotionMgrServices {
public:
    static const char* const gMyName;
    static const QbCallbackID GESTURE_START_CB;
    static const QbCallbackID GESTURE_MIDDLE_CB;
    static const QbCallbackID GESTURE_END_CB;
    static const QbCallbackID TRISKEWER_ENABLED_CB;
    static const QbCallbackID TRISKEWER_DISABLED_CB;
    static const QbCallbackID PUSHPIN_ENABLED_CB;
    static const QbCallbackID PUSHPIN_DISABLED_CB;
    static const QbCallbackID VIEW_CHANGE_START_CB;
    static const QbCallbackID VIEW_CHANGE_END_CB;

    explicit KxMotionMgr(KxMetaMgr* owner);
    ~KxMotionMgr() override;
    KxMotionMgr(const KxMotionMgr&) = delete;
    KxMotionMgr& operator=(const KxMotionMgr&) = delete;
    const char* getName() const override { return gMyName; }

    // Once per process.
    static void initGestureClasses();

    void performGestureStart(JwMotionGesture* gesture);
    void performGestureMiddle(JwMotionGesture* gesture);
    void performGestureEnd(JwMotionGesture* gesture);
    void invokeViewChangeStartCallbacks();
    void invokeViewChangeEndCallbacks();

    void addSelectionDragger(SoDragger* dragger);
    void removeSelectionDragger(SoDragger* dragger);

    // The dragger must implement KxTriSkewerServices; null or another
    // dragger is refused and changes nothing.
    virtual void setTriSkewerDragger(SoDragger* dragger);
    SoDragger* getTriSkewerDragger() override { return triSkewer; }
    KxTriSkewerServices* getTriSkewer() const { return triSkewerServices; }
    // A node that does not implement KxPushPinServices is refused.
    virtual void setPushPinDragger(ZvNode* pin);
    ZvNode* getPushPinDragger() override { return pushPin; }

    // Each returns the enabled flag as it was before the call.
    bool enableTriSkewer(bool on);
    bool enablePushPin(bool on);
    bool getTriSkewerEnabled() const { return triSkewerEnabled; }
    bool getPushPinEnabled() const { return pushPinEnabled; }

    void resetTriSkewerAsset() override;
    virtual void updateViewDependentDraggers() { updateContextDependentStuff(true, true, false); }
    void updateDraggerSizes() override { updateContextDependentStuff(true, true, true); }
    virtual void updateContextDependentStuff(bool a, bool b, bool c);

    void setDraggersBboxForViewAll(bool on);
    bool isDraggersBboxForViewAll() const { return draggersBboxForViewAll; }
    void setIgnoreDraggersInBbox(bool on);
    bool isIgnoreDraggersInBbox() const { return ignoreDraggersInBbox; }

    SoDragger* getActiveDragger() const { return activeDragger; }

protected:
    static void draggerStartCB(void* mgr, SoDragger* dragger);
    static void draggerMotionCB(void* mgr, SoDragger* dragger);
    static void draggerFinishCB(void* mgr, SoDragger* dragger);

private:
    bool enableCounted(bool on, int& count, bool& enabled, const QbCallbackID& enabledCB,
                       const QbCallbackID& disabledCB);
    void touchDraggers();

    std::vector<SoDragger*> selectionDraggers;
    SoDragger* triSkewer = nullptr;
    KxTriSkewerServices* triSkewerServices = nullptr;
    ZvNode* pushPin = nullptr;
    bool pushPinEnabled = false;
    int pushPinCount = 0;
    bool triSkewerEnabled = false;
    int triSkewerCount = 0;
    bool ignoreDraggersInBbox = false;
    bool draggersBboxForViewAll = false;
    SoDragger* activeDragger = nullptr;
    bool draggerMoved = false;
    static inline bool gestureClassesInitialized = false;
};
