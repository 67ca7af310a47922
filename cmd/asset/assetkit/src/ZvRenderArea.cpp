/*
 * Hosts a scene manager in a GL window. New scenes, a new transparency type and the manager's
 * render callback all end in updateWindow(), while the drawing itself is done in redraw(). Events
 * are offered to the application's callback first and go on to the scene if it declines them.
 */
#include <assetkit/ZvRenderArea.h>

#include <scenecore/SbViewportRegion.h>
#include <scenecore/SoDB.h>
#include <scenecore/SoGLCacheContextElement.h>
#include <scenecore/SoGLRenderAction.h>
#include <scenecore/SoNode.h>
#include <scenecore/SoSceneManager.h>

#include <algorithm>
#include <atomic>

namespace {
// Every context gets a cache context of its own: display lists cached in an
// earlier one name nothing in the next.
unsigned long nextRenderAreaCacheContext() {
    // Atomic, so that areas initialised on different threads still draw different numbers.
    static std::atomic<unsigned long> next{0x5B000000};
    return next++;
}
}  // namespace

ZvRenderArea::ZvRenderArea() {
    SoDB::init();
    manager_ = std::make_unique<SoSceneManager>();
    manager_->setRenderCallback(&ZvRenderArea::renderCB, this);
    manager_->activate();
}

ZvRenderArea::~ZvRenderArea() {
    // Deactivated first, so that dropping the scene does not schedule another redraw of a window
    // being destroyed.
    manager_->deactivate();
    manager_->setSceneGraph(nullptr);
    if (cacheContext_ != 0) SoGLCacheContextElement::releaseContext(int(cacheContext_));
}

void ZvRenderArea::renderCB(void* data, SoSceneManager*) {
    static_cast<ZvRenderArea*>(data)->updateWindow();
}

void ZvRenderArea::setSceneGraph(SoNode* scene) {
    manager_->setSceneGraph(scene);
    updateWindow();
}

SoNode* ZvRenderArea::getSceneGraph() const { return manager_->getSceneGraph(); }

void ZvRenderArea::setTransparencyType(int type) {
    transparency_ =
        std::clamp(type, int(SoGLRenderAction::STIPPLED), int(SoGLRenderAction::SORTED_BLENDED));
    manager_->getGLRenderAction()->setTransparencyType(
        SoGLRenderAction::TransparencyType(transparency_));
    updateWindow();
}

void ZvRenderArea::doInitContext() {
    // Zero means no context has been set up yet; on a repeat call the old context's caches are
    // released before a new number is taken.
    if (cacheContext_ != 0) SoGLCacheContextElement::releaseContext(int(cacheContext_));
    cacheContext_ = nextRenderAreaCacheContext();
    manager_->getGLRenderAction()->setCacheContext(cacheContext_);
    manager_->reinitialize();
}

void ZvRenderArea::doResize(int width, int height) {
    // SbVec2s holds shorts, so a width of 0 becomes 1 and 40000 becomes 32767 instead of wrapping
    // negative.
    manager_->setWindowSize(
        SbVec2s(short(std::clamp(width, 1, 32767)), short(std::clamp(height, 1, 32767))));
}

void ZvRenderArea::redraw() {
    manager_->render();
    swapBuffers();
}

int ZvRenderArea::processEvent(const SoEvent* event) {
    if (eventCB_ != nullptr && eventCB_(eventData_, event) != 0) return 1;
    return manager_->processEvent(event) ? 1 : 0;
}
