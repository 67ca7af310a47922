#pragma once
// Ties one scene graph to one window: renders it into the window's OpenGL
// context with a background, delivers the window's events to it, asks the
// window to redraw when the scene changes, and keeps the "realTime" field
// ticking once per frame. The window layer calls render and processEvent
// and supplies the render callback.

#include <cstdint>

#include <scenecore/SbColor.h>
#include <scenecore/SbVec2s.h>
#include <scenecore/SbViewportRegion.h>

class SoEvent;
class SoGLRenderAction;
class SoHandleEventAction;
class SoNode;
class SoNodeSensor;
class SoOneShotSensor;
class SoSceneManager;
class SoSensor;

using SoSceneManagerRenderCB = void(void* userData, SoSceneManager* manager);

class SoSceneManager {
public:
    SoSceneManager();
    // Virtual: window layers derive their own managers.
    virtual ~SoSceneManager();
    SoSceneManager(const SoSceneManager&) = delete;
    SoSceneManager& operator=(const SoSceneManager&) = delete;

    // Clears the window (and depth buffer) and renders the scene.
    virtual void render(SbBool clearWindow = TRUE, SbBool clearZbuffer = TRUE);
    // Whether the scene handled the event; FALSE without a scene.
    virtual SbBool processEvent(const SoEvent* event);
    virtual void setSceneGraph(SoNode* newScene);
    virtual SoNode* getSceneGraph() const { return scene; }
    // Redraws on scene changes while active (and with a render callback).
    virtual void activate();
    virtual void deactivate();

    // A new or changed OpenGL context: asked again at the next render.
    void reinitialize();
    void scheduleRedraw();

    // The window's size; the OpenGL viewport follows at the next render.
    void setWindowSize(const SbVec2s& newSize);
    const SbVec2s& getWindowSize() const;
    void setSize(const SbVec2s& newSize);
    const SbVec2s& getSize() const;
    void setOrigin(const SbVec2s& newOrigin);
    const SbVec2s& getOrigin() const;
    void setViewportRegion(const SbViewportRegion& newRegion);
    const SbViewportRegion& getViewportRegion() const;

    void setBackgroundColor(const SbColor& color);
    const SbColor& getBackgroundColor() const { return bkgColor; }
    void setBackgroundIndex(int index);
    int getBackgroundIndex() const { return bkgIndex; }
    void setRGBMode(SbBool onOrOff) { rgbMode = onOrOff; }
    SbBool isRGBMode() const { return rgbMode; }

    // Several passes are averaged, the window cleared before each.
    void setAntialiasing(SbBool smoothing, int numPasses);
    void getAntialiasing(SbBool& smoothing, int& numPasses) const;

    void setRenderCallback(SoSceneManagerRenderCB* function, void* userData = nullptr);
    SbBool isAutoRedraw() const { return renderCB != nullptr; }
    SoSceneManagerRenderCB* getRenderCallback() const { return renderCB; }
    void* getRenderCallbackData() const { return renderCBData; }
    SbBool isActive() const { return active; }
    void setRedrawPriority(uint32_t priority);
    uint32_t getRedrawPriority() const;
    static uint32_t getDefaultRedrawPriority() { return 10000; }
    static void enableRealTimeUpdate(SbBool flag);
    static SbBool isRealTimeUpdateEnabled() { return updateRealTime; }

    // A borrowed action replaces the manager's own; it takes the viewport.
    void setGLRenderAction(SoGLRenderAction* action);
    SoGLRenderAction* getGLRenderAction() const { return renderAction; }
    void setHandleEventAction(SoHandleEventAction* action);
    SoHandleEventAction* getHandleEventAction() const { return eventAction; }

protected:
    // Calls the render callback.
    void redraw();

private:
    static void sceneSensorCallback(void* data, SoSensor* sensor);
    static void realTimeSensorCallback(void* data, SoSensor* sensor);
    static void antialiasingCallback(void* data);
    // The background colour (or index) for the next clear.
    void setClearColor() const;
    // Attaches the redraw sensor when there is a callback and a scene.
    void attachSensor();
    void setViewportOfBoth(const SbViewportRegion& region);

    static inline SoOneShotSensor* realTimeSensor = nullptr;
    static inline SbBool updateRealTime = TRUE;

    SoSceneManagerRenderCB* renderCB = nullptr;
    void* renderCBData = nullptr;
    SbBool ownsRenderAction = TRUE;
    SbBool ownsEventAction = TRUE;
    SoGLRenderAction* renderAction;
    SoHandleEventAction* eventAction;
    SoNode* scene = nullptr;
    SoNodeSensor* sceneSensor;
    SbBool active = FALSE;
    SbBool hasZBuffer = FALSE;
    SbBool needToSendViewport = TRUE;
    SbColor bkgColor{0.0f, 0.0f, 0.0f};
    int bkgIndex = 0;
    SbBool needToReinit = TRUE;
    SbBool rgbMode = TRUE;
};
