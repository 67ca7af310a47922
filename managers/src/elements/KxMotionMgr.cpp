/*
 * Keeps the draggers used for direct manipulation and tells listeners when gestures, view changes
 * and dragger modes begin or end. Two special draggers are held by reference and switched on and
 * off by counted requests, while selection draggers sit in a plain pointer list. The three static
 * dragger callbacks receive the manager as user data and track a drag from button press through
 * motion to finish. Bounding-box settings go to static JwDragger calls, after which the draggers
 * are touched.
 */
#include <framework/KxAsset.h>
#include <framework/KxEffect.h>
#include <framework/KxEffectLimitGesture.h>
#include <framework/KxMetaMgr.h>
#include <framework/KxPushPinServices.h>
#include <framework/KxScale3DGesture.h>
#include <framework/KxSetUVCenterGesture.h>
#include <framework/KxTranslateCenterGesture.h>
#include <framework/KxTranslateInLineGesture.h>
#include <framework/KxTranslateLineOfSightGesture.h>
#include <framework/KxTranslatePixelsInPlaneGesture.h>
#include <framework/KxTriSkewerServices.h>
#include <managers/KxMotionMgr.h>
#include <managers/KxSelectionMgr.h>
#include <scenecore/JwDragger.h>
#include <scenecore/JwMotionManager.h>
#include <scenecore/SoDragger.h>
#include <scenecore/SoKeyboardEvent.h>
#include <scenecore/SoMouseButtonEvent.h>
#include <scenecore/ZvNode.h>

#include <algorithm>

const char* const KxMotionMgr::gMyName = "KxMotionMgr";
// The three gesture ids are raised with the JwMotionGesture as call data. The enable, disable and
// view change ids are raised with null, so their listeners must not dereference it.
const QbCallbackID KxMotionMgr::GESTURE_START_CB(QbString("GESTURE_START_CB"));
const QbCallbackID KxMotionMgr::GESTURE_MIDDLE_CB(QbString("GESTURE_MIDDLE_CB"));
const QbCallbackID KxMotionMgr::GESTURE_END_CB(QbString("GESTURE_END_CB"));
const QbCallbackID KxMotionMgr::TRISKEWER_ENABLED_CB(QbString("TRISKEWER_ENABLED_CB"));
const QbCallbackID KxMotionMgr::TRISKEWER_DISABLED_CB(QbString("TRISKEWER_DISABLED_CB"));
const QbCallbackID KxMotionMgr::PUSHPIN_ENABLED_CB(QbString("PUSHPIN_ENABLED_CB"));
const QbCallbackID KxMotionMgr::PUSHPIN_DISABLED_CB(QbString("PUSHPIN_DISABLED_CB"));
const QbCallbackID KxMotionMgr::VIEW_CHANGE_START_CB(QbString("VIEW_CHANGE_START_CB"));
const QbCallbackID KxMotionMgr::VIEW_CHANGE_END_CB(QbString("VIEW_CHANGE_END_CB"));

KxMotionMgr::KxMotionMgr(KxMetaMgr* owner) : KxMgr(owner) {
    // initGestureClasses sets this flag as its last step, so managers built after that skip the
    // registration.
    if (!gestureClassesInitialized) initGestureClasses();
}

KxMotionMgr::~KxMotionMgr() {
    // Drops plain pointers only: no reference was taken when these draggers were added, so none is
    // released here.
    selectionDraggers.clear();
    if (triSkewer != nullptr) {
        // The dragger may outlive the manager through references held elsewhere. Its callbacks
        // carry this as user data, so they have to come off before the manager is gone.
        triSkewer->removeStartCallback(&draggerStartCB, this);
        triSkewer->removeMotionCallback(&draggerMotionCB, this);
        triSkewer->removeFinishCallback(&draggerFinishCB, this);
        triSkewer->unref();
    }
    if (pushPin != nullptr) pushPin->unref();
}

void KxMotionMgr::initGestureClasses() {
    // The world editor's ten, bases first, then the framework's own.
    JwMotionManager::initGestureClasses();
    KxScale3DGesture::initClass();
    KxTranslateLineOfSightGesture::initClass();
    KxTranslateInLineGesture::initClass();
    KxTranslatePixelsInPlaneGesture::initClass();
    KxTranslateCenterGesture::initClass();
    KxEffectLimitGesture::initClass();
    KxSetUVCenterGesture::initClass();
    gestureClassesInitialized = true;
}

void KxMotionMgr::performGestureStart(JwMotionGesture* g) { callCallbacks(GESTURE_START_CB, g); }
void KxMotionMgr::performGestureMiddle(JwMotionGesture* g) { callCallbacks(GESTURE_MIDDLE_CB, g); }
void KxMotionMgr::performGestureEnd(JwMotionGesture* g) { callCallbacks(GESTURE_END_CB, g); }

void KxMotionMgr::invokeViewChangeStartCallbacks() { callCallbacks(VIEW_CHANGE_START_CB, nullptr); }
void KxMotionMgr::invokeViewChangeEndCallbacks() { callCallbacks(VIEW_CHANGE_END_CB, nullptr); }

// Takes no reference, so the caller must remove the dragger before it is destroyed; the update and
// touch loops dereference each entry. Adding one twice stores two entries, and each removal erases
// just the first match.
void KxMotionMgr::addSelectionDragger(SoDragger* dragger) { selectionDraggers.push_back(dragger); }

void KxMotionMgr::removeSelectionDragger(SoDragger* dragger) {
    auto it = std::find(selectionDraggers.begin(), selectionDraggers.end(), dragger);
    if (it != selectionDraggers.end()) selectionDraggers.erase(it);
}

void KxMotionMgr::setTriSkewerDragger(SoDragger* dragger) {
    // A null dragger also fails this cast, so the call returns with the current dragger still in
    // place.
    auto* services = dynamic_cast<KxTriSkewerServices*>(dragger);
    if (services == nullptr) return;
    // Referenced before the old one is released: if the same dragger is passed again, the unref
    // below cannot drop its last reference. Removing the callbacks first likewise keeps them from
    // being registered twice.
    dragger->ref();
    if (triSkewer != nullptr) {
        triSkewer->removeStartCallback(&draggerStartCB, this);
        triSkewer->removeMotionCallback(&draggerMotionCB, this);
        triSkewer->removeFinishCallback(&draggerFinishCB, this);
        triSkewer->unref();
    }
    triSkewer = dragger;
    // Second view of the same object, cached to spare later casts. It must change together with
    // triSkewer, whose reference keeps both pointers valid.
    triSkewerServices = services;
    dragger->addStartCallback(&draggerStartCB, this);
    dragger->addMotionCallback(&draggerMotionCB, this);
    dragger->addFinishCallback(&draggerFinishCB, this);
}

void KxMotionMgr::setPushPinDragger(ZvNode* pin) {
    // Null is accepted and clears the pin, while a node without the services interface is refused
    // and leaves the old pin set.
    if (pin != nullptr && dynamic_cast<KxPushPinServices*>(pin) == nullptr) return;
    if (pin != nullptr) pin->ref();
    if (pushPin != nullptr) pushPin->unref();
    pushPin = pin;
}

bool KxMotionMgr::enableCounted(bool on, int& count, bool& enabled, const QbCallbackID& enabledCB,
                                const QbCallbackID& disabledCB) {
    // Requests nest: on, on, off gives counts 1, 2, 1, so the mode stays enabled and its callback
    // fires just once. An off at zero stays at zero, so a surplus off does not cancel a later on.
    count = std::max(0, count + (on ? 1 : -1));
    const bool before = enabled;
    const bool now = count > 0;
    if (now != enabled) {
        // The flag is stored before the callbacks run, so a listener that reads it sees the new
        // state.
        enabled = now;
        callCallbacks(now ? enabledCB : disabledCB, nullptr);
    }
    // Returns the state before this call, not the new one.
    return before;
}

bool KxMotionMgr::enableTriSkewer(bool on) {
    return enableCounted(on, triSkewerCount, triSkewerEnabled, TRISKEWER_ENABLED_CB,
                         TRISKEWER_DISABLED_CB);
}

bool KxMotionMgr::enablePushPin(bool on) {
    return enableCounted(on, pushPinCount, pushPinEnabled, PUSHPIN_ENABLED_CB, PUSHPIN_DISABLED_CB);
}

void KxMotionMgr::resetTriSkewerAsset() {
    if (!triSkewerEnabled || triSkewerServices == nullptr) return;
    KxMetaMgr* mgr = getMetaMgr();
    auto* selection =
        mgr != nullptr ? dynamic_cast<KxSelectionMgr*>(mgr->getSelectionMgr()) : nullptr;
    // Index 0 is the front of the selection, where the most recently picked element is placed.
    KxElement* element = selection != nullptr ? selection->getSelectedElement(0) : nullptr;
    // An effect is replaced by the asset it manipulates. Without one the effect itself goes on to
    // the type test below, and setup is called only for an asset.
    if (element != nullptr && element->isOfType(KxEffect::getClassTypeId())) {
        if (KxAsset* manipulated = static_cast<KxEffect*>(element)->getManipAsset())
            element = manipulated;
    }
    if (element != nullptr && element->isOfType(KxAsset::getClassTypeId()))
        triSkewerServices->setup(static_cast<KxAsset*>(element));
}

void KxMotionMgr::updateContextDependentStuff(bool a, bool b, bool c) {
    if (triSkewerEnabled && triSkewerServices != nullptr)
        triSkewerServices->updateContextDependentGeometry(a, b, c);
    // Selection draggers are updated only when c is true; the tri-skewer above gets the call
    // either way, provided it is enabled.
    if (!c) return;
    for (SoDragger* dragger : selectionDraggers)
        if (auto* editor = dynamic_cast<JwDragger*>(dragger))
            editor->updateContextDependentGeometry(a, b, c);
}

void KxMotionMgr::touchDraggers() {
    // Touching a node notifies whatever depends on it, so cached bounding boxes are computed again
    // under the current settings.
    for (SoDragger* dragger : selectionDraggers) dragger->touch();
    if (triSkewerEnabled && triSkewer != nullptr) triSkewer->touch();
}

void KxMotionMgr::setDraggersBboxForViewAll(bool on) {
    draggersBboxForViewAll = on;
    // This is a static setting shared by JwDragger objects, so it must be in place before
    // touchDraggers causes boxes to be recomputed.
    JwDragger::setBboxIsForViewAll(on ? 1 : 0);
    touchDraggers();
}

void KxMotionMgr::setIgnoreDraggersInBbox(bool on) {
    ignoreDraggersInBbox = on;
    JwDragger::setIgnoreAllInBbox(on ? 1 : 0);
    touchDraggers();
}

void KxMotionMgr::draggerStartCB(void* data, SoDragger* dragger) {
    auto* mgr = static_cast<KxMotionMgr*>(data);
    // Only a press of button 1 starts a tracked drag. Clearing draggerMoved here lets the finish
    // callback tell a real drag from a plain click.
    if (SoMouseButtonEvent::isButtonPressEvent(dragger->getEvent(), SoMouseButtonEvent::BUTTON1)) {
        mgr->activeDragger = dragger;
        mgr->draggerMoved = false;
    }
}

void KxMotionMgr::draggerMotionCB(void* data, SoDragger*) {
    static_cast<KxMotionMgr*>(data)->draggerMoved = true;
}

void KxMotionMgr::draggerFinishCB(void* data, SoDragger* dragger) {
    auto* mgr = static_cast<KxMotionMgr*>(data);
    const SoEvent* event = dragger->getEvent();
    if (event != nullptr && event->isOfType(SoKeyboardEvent::getClassTypeId())) {
        // Shift or Control pressed or let go: the drag goes on.
        const auto key = static_cast<int32_t>(static_cast<const SoKeyboardEvent*>(event)->getKey());
        // Both ends are included, so four key codes return early, leaving activeDragger and
        // draggerMoved as they were for the rest of the drag.
        if (key >= 0xFFE1 && key <= 0xFFE4) return;
    }
    if (mgr->draggerMoved) {
        // The update runs while activeDragger still names the dragger that has just finished; it
        // is cleared afterwards.
        mgr->updateViewDependentDraggers();
        mgr->activeDragger = nullptr;
    }
}
