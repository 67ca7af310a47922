/*
 * Keeps a list of views plus one active view, and calls registered callbacks whenever the active
 * view is set. Setting the viewing flag or pick cursor goes to the listed views, while queries are
 * answered by the active view alone, or by a neutral fallback and a debug message when there is
 * none. The list and the active view are separate state: making a view active does not add it to
 * the list.
 */
#include <scenecore/JwViewManager.h>
#include <scenecore/SoError.h>

#include <algorithm>

JwViewManager::~JwViewManager() { release(); }

void JwViewManager::removeView(ZvViewAPI* view) {
    auto it = std::find(views.begin(), views.end(), view);
    if (it != views.end()) views.erase(it);
}

ZvViewAPI* JwViewManager::getView(int index) const {
    return index >= 0 && index < getNumView() ? views[size_t(index)] : nullptr;
}

int JwViewManager::findView(ZvViewAPI* view) const {
    auto it = std::find(views.begin(), views.end(), view);
    return it != views.end() ? static_cast<int>(it - views.begin()) : -1;
}

void JwViewManager::setActiveView(ZvViewAPI* view) {
    activeView = view;
    // activeView is already set, so callbacks that ask the manager see the new view. They run from
    // a copy, so one may add or remove callbacks without upsetting the loop; such a change counts
    // from the next call.
    const std::vector<Callback> listeners = callbacks;
    for (const Callback& cb : listeners) cb.function(cb.userData);
}

void JwViewManager::addCurrentViewCallback(CurrentViewCB* callback, void* userData) {
    callbacks.push_back({callback, userData});
}

void JwViewManager::removeCurrentViewCallback(CurrentViewCB* callback, void* userData) {
    // Function and user data must both match. A pair added twice needs two removals.
    auto it = std::find_if(callbacks.begin(), callbacks.end(), [&](const Callback& cb) {
        return cb.function == callback && cb.userData == userData;
    });
    if (it != callbacks.end()) callbacks.erase(it);
}

// The destructor comes through here too, so callbacks still registered then run once more and
// their user data must still be valid.
void JwViewManager::release() {
    views.clear();
    setActiveView(nullptr);
}

bool JwViewManager::hasActiveView(const char* function) const {
    if (activeView != nullptr) return true;
    SoDebugError::post(function, "no active view");
    return false;
}

const SbViewportRegion& JwViewManager::getViewportRegion() {
    return hasActiveView("JwViewManager::getViewportRegion") ? activeView->getViewportRegion()
                                                             : defaultRegion;
}

SbViewVolume JwViewManager::getViewVolume() {
    return hasActiveView("JwViewManager::getViewVolume") ? activeView->getViewVolume()
                                                         : SbViewVolume();
}

int JwViewManager::isViewing() {
    return hasActiveView("JwViewManager::isViewing") ? activeView->isViewing() : FALSE;
}

ZvViewAPI::Cursor JwViewManager::getPickCursor() {
    return hasActiveView("JwViewManager::getPickCursor") ? activeView->getPickCursor() : nullptr;
}

ZvSceneManager* JwViewManager::getSceneManager() {
    return hasActiveView("JwViewManager::getSceneManager") ? activeView->getSceneManager()
                                                           : nullptr;
}

void JwViewManager::setViewing(int flag) {
    for (ZvViewAPI* view : views) view->setViewing(flag);
}

void JwViewManager::setPickCursor(Cursor cursor) {
    for (ZvViewAPI* view : views) view->setPickCursor(cursor);
}
