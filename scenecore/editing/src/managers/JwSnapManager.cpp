#include <scenecore/JwLayoutGuide.h>
#include <scenecore/JwSnapManager.h>
#include <scenecore/JwSnapSource.h>

#include <algorithm>

JwSnapManager::~JwSnapManager() {
    setSnapSource(nullptr);
    layoutGuides.truncate(0);
}

JwLayoutGuide* JwSnapManager::getLayoutGuide(int index) const {
    if (index < 0 || index >= layoutGuides.getLength()) return nullptr;
    return static_cast<JwLayoutGuide*>(layoutGuides[index]);
}

int JwSnapManager::snapStart(JwMotionGesture* gesture) {
    if (snapSource != nullptr && gesture != nullptr)
        snapSource->setupForSnapping(gesture->getSnapSourceSpace(),
                                     gesture->getSnapSourceOrientation());
    int snapped = FALSE;
    for (int i = 0; i < layoutGuides.getLength(); ++i)
        if (getLayoutGuide(i)->snapStart(gesture)) snapped = TRUE;
    return snapped;
}

int JwSnapManager::snapMiddle(JwMotionGesture* gesture) {
    int snapped = FALSE;
    for (int i = 0; i < layoutGuides.getLength(); ++i)
        if (getLayoutGuide(i)->snapMiddle(gesture)) snapped = TRUE;
    return snapped;
}

int JwSnapManager::snapEnd(JwMotionGesture* gesture) {
    int snapped = FALSE;
    for (int i = 0; i < layoutGuides.getLength(); ++i)
        if (getLayoutGuide(i)->snapEnd(gesture)) snapped = TRUE;
    return snapped;
}

void JwSnapManager::moveSnapSourceToGuide(JwTranslateInLineGesture* gesture) {
    if (JwLayoutGuide* guide = primaryGuide()) guide->moveSnapSourceToGuide(gesture);
}

void JwSnapManager::moveSnapSourceCenterToGuide(JwTranslateInLineGesture* gesture) {
    if (JwLayoutGuide* guide = primaryGuide()) guide->moveSnapSourceCenterToGuide(gesture);
}

void JwSnapManager::rotateSnapSourceToGuide(JwRotate3DGesture* gesture, int centerKnown) {
    if (JwLayoutGuide* guide = primaryGuide()) guide->rotateSnapSourceToGuide(gesture, centerKnown);
}

int JwSnapManager::getOverrideSnapSpace(JwSnapSource* source,
                                        JwMotionGesture::SnapSourceSpace& space,
                                        SbRotation& rotation) {
    JwLayoutGuide* guide = primaryGuide();
    return guide != nullptr ? guide->getOverrideSnapSpace(source, space, rotation) : FALSE;
}

void JwSnapManager::setSnapSource(JwSnapSource* source) {
    if (source != nullptr) source->ref();
    if (snapSource != nullptr) snapSource->unref();
    snapSource = source;
    for (int i = 0; i < layoutGuides.getLength(); ++i)
        getLayoutGuide(i)->setSnapSourceToSnapTo(source);
    const std::vector<Callback> listeners = callbacks;
    for (const Callback& cb : listeners) cb.function(cb.userData, source);
}

void JwSnapManager::showSnappingFeedback(int show, int second) {
    for (int i = 0; i < layoutGuides.getLength(); ++i) {
        JwLayoutGuide* guide = getLayoutGuide(i);
        guide->displaySnapToThisFeedback(guide->getSnapSourceToSnapTo() != nullptr ? show : FALSE,
                                         second);
    }
}

void JwSnapManager::addLayoutGuide(JwLayoutGuide* guide) {
    insertLayoutGuide(guide, layoutGuides.getLength());
}

void JwSnapManager::insertLayoutGuide(JwLayoutGuide* guide, int index) {
    if (guide == nullptr) return;
    guide->setSnapSourceToSnapTo(snapSource);
    layoutGuides.insert(guide, std::clamp(index, 0, layoutGuides.getLength()));
}

int JwSnapManager::findLayoutGuide(JwLayoutGuide* guide) const {
    return layoutGuides.find(static_cast<SoBase*>(guide));
}

void JwSnapManager::removeLayoutGuide(int index) {
    JwLayoutGuide* guide = getLayoutGuide(index);
    if (guide == nullptr) return;
    guide->setSnapSourceToSnapTo(nullptr);
    layoutGuides.remove(index);
}

void JwSnapManager::removeLayoutGuide(JwLayoutGuide* guide) {
    removeLayoutGuide(findLayoutGuide(guide));
}

void JwSnapManager::addSnapSourceChangedCallback(SnapSourceChangedCB* callback, void* userData) {
    callbacks.push_back({callback, userData});
}

void JwSnapManager::removeSnapSourceChangedCallback(SnapSourceChangedCB* callback, void* userData) {
    auto it = std::find_if(callbacks.begin(), callbacks.end(), [&](const Callback& cb) {
        return cb.function == callback && cb.userData == userData;
    });
    if (it != callbacks.end()) callbacks.erase(it);
}
