#pragma once
// Keeps the open 3D views and the active one, and is itself a view that
// answers with the active view and passes settings to every view.

#include <vector>

#include <scenecore/ZvViewAPI.h>

class JwViewManager : public ZvViewAPI {
public:
    using CurrentViewCB = void(void* userData);

    JwViewManager() = default;
    ~JwViewManager() override;
    JwViewManager(const JwViewManager&) = delete;
    JwViewManager& operator=(const JwViewManager&) = delete;

    void addView(ZvViewAPI* view) { views.push_back(view); }
    void removeView(ZvViewAPI* view);
    ZvViewAPI* getView(int index) const;
    int getNumView() const { return static_cast<int>(views.size()); }
    int findView(ZvViewAPI* view) const;
    ZvViewAPI* getActiveView() const { return activeView; }
    // Tells the listeners, also when the view did not change.
    void setActiveView(ZvViewAPI* view);
    void addCurrentViewCallback(CurrentViewCB* callback, void* userData);
    void removeCurrentViewCallback(CurrentViewCB* callback, void* userData);
    // Forgets every view; the listeners hear null.
    void release();

    // The active view's answers; without one a debug error and defaults.
    const SbViewportRegion& getViewportRegion() override;
    SbViewVolume getViewVolume() override;
    int isViewing() override;
    Cursor getPickCursor() override;
    ZvSceneManager* getSceneManager() override;
    // To every view.
    void setViewing(int flag) override;
    void setPickCursor(Cursor cursor) override;

private:
    struct Callback {
        CurrentViewCB* function;
        void* userData;
    };
    bool hasActiveView(const char* function) const;

    std::vector<ZvViewAPI*> views;
    ZvViewAPI* activeView = nullptr;
    std::vector<Callback> callbacks;
    SbViewportRegion defaultRegion;
};
