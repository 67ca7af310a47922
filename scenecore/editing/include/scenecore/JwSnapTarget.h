#pragma once
// The movable snap target: a marker the user drops on the scene. While the
// selection moves it is a layout guide: box faces, centre or points of the
// selection snap onto the target's position.

#include <scenecore/JwLayoutGuide.h>
#include <scenecore/SbRotation.h>

class JwScaleGesture;
class JwSnapFeedbackPoints;

class JwSnapTarget : public JwLayoutGuide {
    SO_KIT_HEADER(JwSnapTarget);

public:
    SoSFNode guidingFeedbackBox;
    SoSFNode goalRotFeedbackAxes;
    SoSFNode currentRotFeedbackAxes;
    SoSFNode pointSnapFeedback;
    SoSFNode minSizeMaxSize;
    SoSFNode placerSwitch;
    SoSFNode placerGrayLocate;
    SoSFNode placerGray;
    SoSFNode placerLocate;
    SoSFNode placer;
    SoSFNode placerMoving;
    SoSFNode placerSnapped;
    SoSFNode arrowSwitch;
    SoSFNode arrowGray;
    SoSFNode arrow;
    SoSFNode arrowMoving;
    SoSFNode arrowSnapped;

    static void initClass();
    JwSnapTarget();

    // 0 grayed out, 1 normal, 2 moving, 3 placer snapped, 4 arrow snapped.
    int getDisplayState() const { return displayState; }
    void setDisplayState(int state) {
        displayState = state;
        updateDisplaySwitches();
    }
    void updateDisplaySwitches();

    void getWorldAxisDirs(SbVec3f& x, SbVec3f& y, SbVec3f& z) const override;
    int getWhatMovesToRespondTo() const override;
    void setActivatedRenderState(int state) override;
    void moveSnapSourceToGuide(JwTranslateInLineGesture* gesture) override;
    void moveSnapSourceCenterToGuide(JwTranslateInLineGesture* gesture) override;
    int snapTranslateInLineGesture(JwTranslateInLineGesture* gesture) override;
    int snapTranslateInPlaneGesture(JwTranslateInPlaneGesture* gesture) override;
    int snapRotate1DGesture(JwRotate1DGesture* gesture) override;
    int snapRotate3DGesture(JwRotate3DGesture* gesture) override;
    void displaySnapToThisFeedback(int on, int keepCorner) override;
    int snapScale1DGesture(JwScale1DGesture* gesture) override;
    int snapScale2DGesture(JwScale2DGesture* gesture) override;
    int snapScaleUniformGesture(JwScaleUniformGesture* gesture) override;
    void updateSnapToThisFeedback() override;
    void saveUndoItemsForMotionGesture() override;
    void updateContextDependentGeometry(int first, int, int) override;
    void setDefaultOnNonWritingFields() override;
    void getBoundingBox(SoGetBoundingBoxAction* action) override;

    JwSnapFeedbackBox* getGuidingFeedbackBox();
    JwSnapFeedbackAxes* getGoalRotFeedbackAxes();
    JwSnapFeedbackAxes* getCurrentRotFeedbackAxes();
    JwSnapFeedbackPoints* getPointSnapFeedback();
    int getGuidingBoxPointCode() const { return guidingBoxPointCode; }

    // Writes the source's point results: TRUE where a point lies on the
    // target's plane across that axis.
    void calcPointSnapResults();

    // The turn about a that makes s perpendicular to g.
    int calcAngleToAxisPlane(const SbVec3f& s, const SbVec3f& g, const SbVec3f& a, float& angle);
    const int* getGoalAxisHighlights() const { return goalAxisHighlights; }

    // The signed distance from t along d to the plane, when the point met
    // lies within the snap tolerance of t on screen.
    int distanceToPlaneAlongDir(const SbVec3f& t, const SbVec3f& d, const SbPlane& plane,
                                float& distance);
    // The nearest of the source box's three planes across d.
    int snapBoxPlanesAlongDir(const SbVec3f& d, float& amount, int& axis, int& planeIndex);

    struct ScaleSnap {
        int ok = FALSE;
        float scale = 1.0f;
        int axis = 0;
        int planeIndex = 0;
        int pinned = FALSE;
    };

protected:
    ~JwSnapTarget() override;

private:
    ScaleSnap scaleAlong(const SbVec3f& dir, const SbVec3f& center, const SbPlane& before,
                         const SbPlane& after, float s0, float shift);
    ScaleSnap calcBoxScaleSnap(const SbVec3f& dir, const SbVec3f& center, float s0);
    int snapScaleSub(JwScaleGesture* gesture, const int mask[3]);
    void moveFromPointToGuide(JwTranslateInLineGesture* gesture, const SbVec3f& from);
    void finishSnap(int snapped, int snappedState);
    int isRotatingSource() const;
    void showOriginAxesFeedback(int on);
    void showRotationAxesFeedback(int on);
    void showGuidingBoxFeedback(int on, int keepCorner);
    void showPointFeedback(int on);
    void updateOriginAxesFeedback();
    void updateRotationAxesFeedback();
    void updateGuidingBoxFeedback();
    void updatePointFeedback();

    // The target's own drag: placed on the surface under the pointer.
    static void dragStartCB(void*, SoDragger* dragger);
    static void dragMotionCB(void*, SoDragger* dragger);
    static void dragFinishCB(void*, SoDragger* dragger);
    static void dragOtherEventCB(void*, SoDragger* dragger);
    static void constructionAidModeChangedCB(void* data, void*);
    void dragStart();
    void dragSetUp();
    void dragMotion();
    void dragFinish();

    int guidingBoxPointCode = 0;
    int dragControlDown = FALSE;
    int dragShiftDown = FALSE;
    SbVec3f dragOrigin{0, 0, 0};
    SbRotation dragRotation = SbRotation::identity();

    int goalAxisHighlights[3] = {FALSE, FALSE, FALSE};
    int displayState = 0;
    int savedDisplayState = 0;
};
