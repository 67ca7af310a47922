#pragma once
// Connects the parties of interactive snapping: the snap source (what
// moves), the layout guides that snap it (the first is the primary guide)
// and the gestures, which pass here at their start, middle and end. It
// holds no geometry of its own.

#include <vector>

#include <scenecore/JwMotionGesture.h>
#include <scenecore/SoBaseList.h>

class JwLayoutGuide;
class JwRotate3DGesture;
class JwSnapSource;
class JwTranslateInLineGesture;

class JwSnapManager {
public:
    using SnapSourceChangedCB = void(void* userData, JwSnapSource* source);

    JwSnapManager() = default;
    virtual ~JwSnapManager();
    JwSnapManager(const JwSnapManager&) = delete;
    JwSnapManager& operator=(const JwSnapManager&) = delete;

    // Every guide is asked; TRUE when any snapped.
    int snapStart(JwMotionGesture* gesture);
    int snapMiddle(JwMotionGesture* gesture);
    int snapEnd(JwMotionGesture* gesture);
    // Delegated to the primary guide; nothing without one.
    void moveSnapSourceToGuide(JwTranslateInLineGesture* gesture);
    void moveSnapSourceCenterToGuide(JwTranslateInLineGesture* gesture);
    void rotateSnapSourceToGuide(JwRotate3DGesture* gesture, int centerKnown);
    int getOverrideSnapSpace(JwSnapSource* source, JwMotionGesture::SnapSourceSpace& space,
                             SbRotation& rotation);

    void setSnapSource(JwSnapSource* source);
    JwSnapSource* getSnapSource() const { return snapSource; }
    void showSnappingFeedback(int show, int second);

    void addLayoutGuide(JwLayoutGuide* guide);
    void insertLayoutGuide(JwLayoutGuide* guide, int index);
    int findLayoutGuide(JwLayoutGuide* guide) const;
    int getNumLayoutGuides() const { return layoutGuides.getLength(); }
    JwLayoutGuide* getLayoutGuide(int index) const;
    void removeLayoutGuide(int index);
    void removeLayoutGuide(JwLayoutGuide* guide);

    void addSnapSourceChangedCallback(SnapSourceChangedCB* callback, void* userData);
    void removeSnapSourceChangedCallback(SnapSourceChangedCB* callback, void* userData);

private:
    struct Callback {
        SnapSourceChangedCB* function;
        void* userData;
    };
    JwLayoutGuide* primaryGuide() const { return getLayoutGuide(0); }

    JwSnapSource* snapSource = nullptr;
    SoBaseList layoutGuides;
    std::vector<Callback> callbacks;
};
