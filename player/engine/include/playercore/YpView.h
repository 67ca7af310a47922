#pragma once
// The platform-neutral half of a player window: ties one scene to one render
// action, one dashboard and the host's services, measures the frame rate,
// and defines what a window class implements. The frame cycle runs through
// the render and draw transactions on the scene's Transaction Manager
// thread; the 3D frame is drawn only there.

#include <playercore/YpResult.h>
#include <playercore/YpTransaction.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>

class YpHostServices;
class YpInputDeviceManager;
class YpNode;
class YpPrefs;
class YpPrefStore;
class YpRenderAction;
class YpScene;
class YpSceneManager;
class YpControlPanel;

class YpView {
public:
    // A preference store of the set "NimbraPlayer2.1" and the dashboard are
    // made here (a store that cannot be made is fatal 1222, thrown).
    YpView(YpScene* scene, YpHostServices* host);
    virtual ~YpView();
    YpView(const YpView&) = delete;
    YpView& operator=(const YpView&) = delete;

    // ---- what a window implements
    // Deletes the render action and the window's resources.
    virtual void close() = 0;
    // Makes the window of the host's size with its render action; the
    // dashboard's attach result, or -1 when no renderer could be had.
    virtual int attach(int width, int height) = 0;
    virtual void setInsets(int x, int y);
    virtual void rememberRendererPreferences() = 0;
    // The window needs painting.
    virtual void invalidate() = 0;
    // Draws one frame (Transaction Manager thread).
    virtual void drawFrame() = 0;
    virtual void layout() = 0;
    // Tells the input devices the render window's size.
    virtual YpResult sendExtent() { return kYpSuccess; }
    // The preference panel was confirmed.
    virtual void preferencesChanged(YpPrefs* prefs) {}
    // The render window changed size: the render action hears it on the
    // Transaction Manager thread (the caller waits), then the input devices.
    virtual YpResult resize();

    // ---- for the window, the dashboard and the navigation
    // Releases what the world made for the renderer, then deletes the render
    // action (on the Transaction Manager thread while it runs, where its
    // renderer's context lives).
    void destroyRenderAction();
    YpRenderAction* getRenderAction() const { return renderAction_; }
    YpScene* getScene() const { return scene_; }
    YpSceneManager* getSceneManager() const;
    YpHostServices* getHostServices() const { return host_; }
    YpControlPanel* getControlPanel() const { return dashboard_.get(); }
    // What makes the dashboard of each new view (null: the windowless one).
    // The player user interface installs its drawn dashboard.
    using DashboardFactory = std::function<std::unique_ptr<YpControlPanel>(YpView*)>;
    static void setDashboardFactory(DashboardFactory factory);
    // The scene manager's input device manager and the UserNavigator node it
    // feeds (Transaction Manager thread); null without them.
    YpInputDeviceManager* getInputDevices() const;
    YpNode* getUserNavigator() const;
    YpPrefStore* getPrefStore() const { return prefStore_.get(); }
    int getRenderWidth() const { return renderWidth_; }
    int getRenderHeight() const { return renderHeight_; }

    void lockFrame() { frameLock_.lock(); }
    void unlockFrame() { frameLock_.unlock(); }

    // The frame rate over the last ten frames; the clock in milliseconds.
    void updateFrameRate();
    void updateFrameRateAt(uint32_t nowMs);
    float getFramesPerSecond() const { return framesPerSecond_; }
    // Starts the average again (the display was switched on).
    void resetFrameRate() { frameCount_ = 0; }
    void setFrameRateShown(bool shown) { frameRateShown_ = shown; }
    void setFrameTimeShown(bool shown) { frameTimeShown_ = shown; }

protected:
    // The window's render action, which the scene manager hands to nodes.
    void setRenderAction(YpRenderAction* action);

    YpScene* scene_;
    YpHostServices* host_;
    std::unique_ptr<YpControlPanel> dashboard_;
    YpRenderAction* renderAction_ = nullptr;
    int parentWidth_ = 0, parentHeight_ = 0;
    int insetX_ = 0, insetY_ = 0;
    int renderWidth_ = 0, renderHeight_ = 0;
    bool frameRateShown_ = false;
    bool frameTimeShown_ = false;
    std::unique_ptr<YpPrefStore> prefStore_;

private:
    std::mutex frameLock_;
    uint32_t ring_[10] = {};
    int ringIndex_ = 0;
    int frameCount_ = 0;
    float framesPerSecond_ = 0;
};

// Submitted at level 14 when the window is painted: submits the draw
// transaction, then prepares the frame (navigation, pre-pass, clip
// distances).
class YpRenderTransaction : public YpTransaction {
public:
    YpRenderTransaction(YpSceneManager* manager, YpView* view) : manager_(manager), view_(view) {}
    YpResult execute() override;

private:
    YpSceneManager* manager_;
    YpView* view_;
};

// Level 13: draws the prepared frame, then lets the clock advance to its
// time stamp.
class YpDrawTransaction : public YpTransaction {
public:
    YpDrawTransaction(YpSceneManager* manager, YpView* view) : manager_(manager), view_(view) {}
    YpResult execute() override;

private:
    YpSceneManager* manager_;
    YpView* view_;
};

// Gives the render action the render window's new size.
class YpResizeTransaction : public YpTransaction {
public:
    YpResizeTransaction(YpRenderAction* action, int width, int height)
        : action_(action), width_(width), height_(height) {}
    YpResult execute() override;

private:
    YpRenderAction* action_;
    int width_, height_;
};
