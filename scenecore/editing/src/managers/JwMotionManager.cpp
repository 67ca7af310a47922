#include <scenecore/JwMotionManager.h>
#include <scenecore/JwRotate1DGesture.h>
#include <scenecore/JwRotate3DGesture.h>
#include <scenecore/JwRotateAndTranslateGesture.h>
#include <scenecore/JwScale1DGesture.h>
#include <scenecore/JwScale2DGesture.h>
#include <scenecore/JwScaleUniformGesture.h>
#include <scenecore/JwSnapManager.h>
#include <scenecore/JwTranslateInLineGesture.h>
#include <scenecore/JwTranslateInPlaneGesture.h>

#include <algorithm>

namespace {
template <typename List, typename CB>
void removeMotionListener(List& list, CB* function, void* data) {
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& entry) {
        return entry.function == function && entry.data == data;
    });
    if (it != list.end()) list.erase(it);
}
}  // namespace

void JwMotionManager::addGestureStartCallback(GestureCB* callback, void* data) {
    startCallbacks.push_back({callback, data});
}
void JwMotionManager::removeGestureStartCallback(GestureCB* callback, void* data) {
    removeMotionListener(startCallbacks, callback, data);
}
void JwMotionManager::addGestureMiddleCallback(GestureCB* callback, void* data) {
    middleCallbacks.push_back({callback, data});
}
void JwMotionManager::removeGestureMiddleCallback(GestureCB* callback, void* data) {
    removeMotionListener(middleCallbacks, callback, data);
}
void JwMotionManager::addGestureEndCallback(GestureCB* callback, void* data) {
    endCallbacks.push_back({callback, data});
}
void JwMotionManager::removeGestureEndCallback(GestureCB* callback, void* data) {
    removeMotionListener(endCallbacks, callback, data);
}

void JwMotionManager::callListeners(const std::vector<GestureListener>& list,
                                    JwMotionGesture* gesture) {
    const std::vector<GestureListener> listeners = list;
    for (const GestureListener& listener : listeners) listener.function(listener.data, gesture);
}

// The guides rewrite the gesture before anyone responds to it; whether they
// snapped does not matter to the listeners.
void JwMotionManager::performGestureStart(JwMotionGesture* gesture) {
    if (snapManager != nullptr) snapManager->snapStart(gesture);
    callListeners(startCallbacks, gesture);
}

void JwMotionManager::performGestureMiddle(JwMotionGesture* gesture) {
    if (snapManager != nullptr) snapManager->snapMiddle(gesture);
    callListeners(middleCallbacks, gesture);
}

void JwMotionManager::performGestureEnd(JwMotionGesture* gesture) {
    if (snapManager != nullptr) snapManager->snapEnd(gesture);
    callListeners(endCallbacks, gesture);
}

void JwMotionManager::addViewChangeStartCallback(ViewChangeStartCB* callback, void* data) {
    viewChangeStartCallbacks.push_back({callback, data});
}

void JwMotionManager::removeViewChangeStartCallback(ViewChangeStartCB* callback, void* data) {
    removeMotionListener(viewChangeStartCallbacks, callback, data);
}

void JwMotionManager::viewChangeStarted() {
    const std::vector<ViewListener> listeners = viewChangeStartCallbacks;
    for (const ViewListener& listener : listeners) listener.function(listener.data);
}

JwMotionManager::JwMotionManager() { initGestureClasses(); }

void JwMotionManager::initGestureClasses() {
    if (gestureClassesDone) return;
    gestureClassesDone = true;
    JwMotionGesture::initClass();
    JwRotate1DGesture::initClass();
    JwRotate3DGesture::initClass();
    JwRotateAndTranslateGesture::initClass();
    JwScaleGesture::initClass();
    JwScale1DGesture::initClass();
    JwScale2DGesture::initClass();
    JwScaleUniformGesture::initClass();
    JwTranslateInLineGesture::initClass();
    JwTranslateInPlaneGesture::initClass();
}
