/*
 * Connects one scene graph to a window through a render action, an event action and a node sensor.
 * A change in the scene, or scheduleRedraw(), sets off the sensor, whose callback runs redraw();
 * that only calls the application's render callback, while the drawing itself is done by render(),
 * which needs a current GL context. The sensor is attached only while the manager is active and
 * has both a scene and a callback. The viewport is kept in the actions and not in the manager, so
 * size and origin are read from them and written to both.
 */
#include <platformgl/Gl.h>

#include <scenecore/SbTime.h>
#include <scenecore/SoDB.h>
#include <scenecore/SoGLRenderAction.h>
#include <scenecore/SoHandleEventAction.h>
#include <scenecore/SoNode.h>
#include <scenecore/SoNodeSensor.h>
#include <scenecore/SoOneShotSensor.h>
#include <scenecore/SoSFRealTime.h>
#include <scenecore/SoSceneManager.h>

namespace {
// What the actions start with until the window tells its size.
const SbViewportRegion kOnePixel(1, 1);
}  // namespace

// The manager owns both of these actions until the application replaces them; the ownership flags
// keep track of that.
SoSceneManager::SoSceneManager()
    : renderAction(new SoGLRenderAction(kOnePixel)),
      eventAction(new SoHandleEventAction(kOnePixel)),
      sceneSensor(new SoNodeSensor) {
    // The callback is static, so this pointer is its only way back to the manager.
    sceneSensor->setData(this);
    sceneSensor->setPriority(getDefaultRedrawPriority());
    // Shared by every manager, for the life of the process.
    if (realTimeSensor == nullptr)
        realTimeSensor = new SoOneShotSensor(realTimeSensorCallback, nullptr);
}

SoSceneManager::~SoSceneManager() {
    if (ownsRenderAction) delete renderAction;
    if (ownsEventAction) delete eventAction;
    // Detaches the sensor and gives up the scene reference, so it must run while the sensor still
    // exists.
    setSceneGraph(nullptr);
    delete sceneSensor;
}

// ---- scene and redraws ------------------------------------------------------------

void SoSceneManager::setSceneGraph(SoNode* newScene) {
    SbBool wasActive = active;
    // The sensor has to leave the old scene before unref() below can destroy it.
    deactivate();
    // The new scene is referenced before the old one is released. If the same scene is passed
    // again and only the manager holds it, the count goes 1, 2, 1; the other order would reach 0
    // and destroy it.
    if (newScene != nullptr) newScene->ref();
    if (scene != nullptr) scene->unref();
    scene = newScene;
    if (wasActive) activate();
}

// Attaches only when there is someone to call and something to watch, and never twice, so repeated
// calls do no harm. Whether the manager is active is for the callers to check.
void SoSceneManager::attachSensor() {
    if (renderCB == nullptr || scene == nullptr || sceneSensor->getAttachedNode() != nullptr)
        return;
    sceneSensor->setFunction(sceneSensorCallback);
    sceneSensor->attach(scene);
}

void SoSceneManager::activate() {
    attachSensor();
    // Set even if nothing could be attached yet: a callback or scene that arrives later then
    // attaches the sensor by itself.
    active = TRUE;
}

void SoSceneManager::deactivate() {
    sceneSensor->detach();
    // Without a function the sensor cannot reach redraw(), even if scheduleRedraw() is called
    // while the manager is inactive.
    sceneSensor->setFunction(nullptr);
    active = FALSE;
}

void SoSceneManager::setRenderCallback(SoSceneManagerRenderCB* function, void* userData) {
    renderCB = function;
    renderCBData = userData;
    if (function == nullptr) {
        // The active flag stays as it is, so setting another callback later resumes the redraws
        // without a new activate().
        sceneSensor->detach();
        sceneSensor->setFunction(nullptr);
    } else if (active) {
        attachSensor();
    }
}

void SoSceneManager::sceneSensorCallback(void* data, SoSensor*) {
    static_cast<SoSceneManager*>(data)->redraw();
}

void SoSceneManager::redraw() {
    if (renderCB != nullptr) renderCB(renderCBData, this);
}

void SoSceneManager::scheduleRedraw() { sceneSensor->schedule(); }

void SoSceneManager::setRedrawPriority(uint32_t priority) { sceneSensor->setPriority(priority); }

uint32_t SoSceneManager::getRedrawPriority() const { return sceneSensor->getPriority(); }

// ---- real time --------------------------------------------------------------------

void SoSceneManager::realTimeSensorCallback(void*, SoSensor*) {
    // A one-shot sensor fires once per schedule, so the clock advances once and then waits for
    // render() to schedule it again.
    if (SoSFRealTime* realTime = SoDB::getRealTime()) realTime->setValue(SbTime::getTimeOfDay());
}

// Takes effect at once: the first tick does not wait for a frame, and from then on each render()
// asks for the next.
void SoSceneManager::enableRealTimeUpdate(SbBool flag) {
    if (flag == updateRealTime) return;
    updateRealTime = flag;
    if (realTimeSensor == nullptr) return;
    if (flag)
        realTimeSensor->schedule();
    else
        realTimeSensor->unschedule();
}

// ---- rendering --------------------------------------------------------------------

void SoSceneManager::setClearColor() const {
    // The setters merely store their values and so need no GL context; the values reach GL here,
    // just before each clear.
    if (rgbMode)
        gl::ClearColor(bkgColor[0], bkgColor[1], bkgColor[2], 0.0f);
    else
        gl::ClearIndex(static_cast<GLfloat>(bkgIndex));
}

void SoSceneManager::render(SbBool clearWindow, SbBool clearZbuffer) {
    // A new context is asked once what it holds.
    if (needToReinit) {
        GLint depthBits = 0;
        gl::GetIntegerv(GL_DEPTH_BITS, &depthBits);
        // With 0 depth bits no depth clear is issued until reinitialize() causes the question to
        // be asked again.
        hasZBuffer = depthBits != 0;
        // Lets a fragment at the same depth pass, where GL's default of GL_LESS would drop
        // geometry drawn a second time in the same place.
        if (hasZBuffer) gl::DepthFunc(GL_LEQUAL);
        needToReinit = FALSE;
    }
    // The GL context remembers its viewport, so it is sent once after setWindowSize() and not with
    // every frame.
    if (needToSendViewport && renderAction != nullptr) {
        const SbViewportRegion& region = renderAction->getViewportRegion();
        const SbVec2s& origin = region.getViewportOriginPixels();
        const SbVec2s& size = region.getViewportSizePixels();
        gl::Viewport(origin[0], origin[1], size[0], size[1]);
        needToSendViewport = FALSE;
    }
    // Colour and depth go out in one glClear where both are wanted. With clearWindow TRUE and
    // clearZbuffer FALSE only colour is cleared, and with both FALSE the old image stays under the
    // new one.
    const bool clearDepth = hasZBuffer && clearZbuffer;
    if (clearWindow) {
        setClearColor();
        gl::Clear(GL_COLOR_BUFFER_BIT | (clearDepth ? GL_DEPTH_BUFFER_BIT : 0));
    } else if (clearDepth) {
        gl::Clear(GL_DEPTH_BUFFER_BIT);
    }
    if (scene != nullptr && renderAction != nullptr) renderAction->apply(scene);
    // This frame answers any redraw asked for until now.
    sceneSensor->unschedule();
    // Scheduled after the drawing, so a frame asks for one tick at most. If the tick changes
    // something in the scene, the scene sensor asks for the next frame, which keeps an animation
    // running.
    if (updateRealTime) realTimeSensor->schedule();
}

// Clears both buffers whatever flags render() was given, since a pass must not start on the depth
// values of the one before.
void SoSceneManager::antialiasingCallback(void* data) {
    auto* self = static_cast<SoSceneManager*>(data);
    self->setClearColor();
    gl::Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void SoSceneManager::setAntialiasing(SbBool smoothing, int numPasses) {
    if (renderAction == nullptr) return;
    renderAction->setSmoothing(smoothing);
    renderAction->setNumPasses(numPasses);
    // A single pass relies on the clear in render() alone; from two passes on, the callback has to
    // clear for the others.
    if (numPasses >= 2)
        renderAction->setPassCallback(antialiasingCallback, this);
    else
        renderAction->setPassCallback(nullptr, nullptr);
}

// Without a render action the answer is no smoothing and one pass.
void SoSceneManager::getAntialiasing(SbBool& smoothing, int& numPasses) const {
    smoothing = renderAction != nullptr ? renderAction->isSmoothing() : FALSE;
    numPasses = renderAction != nullptr ? renderAction->getNumPasses() : 1;
}

// Meant for a change of GL context: the depth buffer is queried again at the next render(), and
// the action drops what it believed about the GL state.
void SoSceneManager::reinitialize() {
    needToReinit = TRUE;
    if (renderAction != nullptr) renderAction->invalidateState();
}

void SoSceneManager::setBackgroundColor(const SbColor& color) {
    bkgColor = color;
    // In colour index mode the colour is stored but not visible, so no frame is spent on it;
    // setBackgroundIndex() mirrors this.
    if (rgbMode) scheduleRedraw();
}

void SoSceneManager::setBackgroundIndex(int index) {
    bkgIndex = index;
    if (!rgbMode) scheduleRedraw();
}

// ---- events -----------------------------------------------------------------------

SbBool SoSceneManager::processEvent(const SoEvent* event) {
    // With no scene or no event action the event counts as not handled, so the caller can still
    // use it elsewhere.
    if (scene == nullptr || eventAction == nullptr) return FALSE;
    eventAction->setEvent(event);
    eventAction->apply(scene);
    return eventAction->isHandled();
}

// ---- viewport ---------------------------------------------------------------------

void SoSceneManager::setViewportOfBoth(const SbViewportRegion& region) {
    if (renderAction != nullptr) renderAction->setViewportRegion(region);
    if (eventAction != nullptr) eventAction->setViewportRegion(region);
}

void SoSceneManager::setWindowSize(const SbVec2s& newSize) {
    // Works on a copy, so the new region reaches the actions only through their own setters.
    SbViewportRegion region = getViewportRegion();
    region.setWindowSize(newSize);
    setViewportOfBoth(region);
    needToSendViewport = TRUE;
}

const SbVec2s& SoSceneManager::getWindowSize() const { return getViewportRegion().getWindowSize(); }

void SoSceneManager::setSize(const SbVec2s& newSize) {
    SbViewportRegion region = getViewportRegion();
    region.setViewportPixels(region.getViewportOriginPixels(), newSize);
    setViewportOfBoth(region);
}

const SbVec2s& SoSceneManager::getSize() const {
    return getViewportRegion().getViewportSizePixels();
}

void SoSceneManager::setOrigin(const SbVec2s& newOrigin) {
    SbViewportRegion region = getViewportRegion();
    region.setViewportPixels(newOrigin, region.getViewportSizePixels());
    setViewportOfBoth(region);
}

const SbVec2s& SoSceneManager::getOrigin() const {
    return getViewportRegion().getViewportOriginPixels();
}

void SoSceneManager::setViewportRegion(const SbViewportRegion& newRegion) {
    setViewportOfBoth(newRegion);
}

// The render action answers first, then the event action, and one pixel stands in if both are
// gone. The reference leads into the action that answered, so do not keep it across a change of
// actions.
const SbViewportRegion& SoSceneManager::getViewportRegion() const {
    if (renderAction != nullptr) return renderAction->getViewportRegion();
    if (eventAction != nullptr) return eventAction->getViewportRegion();
    return kOnePixel;
}

// ---- actions ----------------------------------------------------------------------

void SoSceneManager::setGLRenderAction(SoGLRenderAction* action) {
    // Without this test, setting the current action again could delete it and then store the dead
    // pointer.
    if (action == renderAction) return;
    // The replacement takes over the current viewport, so it works at the right size without
    // another resize.
    if (action != nullptr && renderAction != nullptr)
        action->setViewportRegion(renderAction->getViewportRegion());
    if (ownsRenderAction) delete renderAction;
    // An action passed in belongs to the caller, and the manager never deletes it. Null is
    // accepted too, and the other methods test for it.
    ownsRenderAction = FALSE;
    renderAction = action;
}

void SoSceneManager::setHandleEventAction(SoHandleEventAction* action) {
    if (action == eventAction) return;
    // Read before the delete below, since the old action holds the region.
    if (action != nullptr && eventAction != nullptr)
        action->setViewportRegion(eventAction->getViewportRegion());
    if (ownsEventAction) delete eventAction;
    ownsEventAction = FALSE;
    eventAction = action;
}
