#pragma once
// Base of the snapping guides (snap target, grids): a world-editing dragger
// that takes part in the snapping protocol. The snap manager gives every
// guide the snap source and hands it each gesture step; a guide answers TRUE
// when it changed the gesture. The base dispatches each step to the
// operation of its gesture kind, which subclasses override.

#include <scenecore/JwMotionGesture.h>
#include <scenecore/JwQuolmDragger.h>
#include <scenecore/SbLine.h>
#include <scenecore/SbMatrix.h>
#include <scenecore/SbPlane.h>

class JwRotate1DGesture;
class JwSnapFeedbackAxes;
class JwSnapFeedbackBox;
class JwRotate3DGesture;
class JwRotateAndTranslateGesture;
class JwScale1DGesture;
class JwScale2DGesture;
class JwScaleUniformGesture;
class JwSnapSource;
class JwTranslateInLineGesture;
class JwTranslateInPlaneGesture;

class JwLayoutGuide : public JwQuolmDragger {
    SO_KIT_HEADER(JwLayoutGuide);

public:
    SoSFNode overallStyle;
    SoSFNode snapSourceFeedbackBox;
    SoSFNode myOriginFeedbackAxes;

    static void initClass();
    JwLayoutGuide();

    JwSnapFeedbackAxes* getMyOriginFeedbackAxes();
    JwSnapFeedbackBox* getSnapSourceFeedbackBox();

    // Referenced while held.
    void setSnapSourceToSnapTo(JwSnapSource* source);
    JwSnapSource* getSnapSourceToSnapTo() const { return snapSource; }

    virtual void setActivatedRenderState(int state) { activatedRenderState = state; }
    virtual int snapStart(JwMotionGesture* gesture);
    virtual int snapMiddle(JwMotionGesture* gesture);
    virtual int snapEnd(JwMotionGesture* gesture);
    virtual void moveSnapSourceToGuide(JwTranslateInLineGesture*) {}
    virtual void moveSnapSourceCenterToGuide(JwTranslateInLineGesture*) {}
    virtual void rotateSnapSourceToGuide(JwRotate3DGesture* gesture, int keepCenter);
    virtual int getOverrideSnapSpace(JwSnapSource*, JwMotionGesture::SnapSourceSpace&,
                                     SbRotation&) {
        return FALSE;
    }
    virtual void displaySnapToThisFeedback(int on, int);
    virtual void updateSnapToThisFeedback() { updateSnapSourceFeedbackBox(); }
    virtual void getWorldAxisDirs(SbVec3f& x, SbVec3f& y, SbVec3f& z) const;
    virtual int snapSub(JwMotionGesture* gesture);
    virtual int snapTranslateInLineGesture(JwTranslateInLineGesture*) { return FALSE; }
    virtual int snapTranslateInPlaneGesture(JwTranslateInPlaneGesture*) { return FALSE; }
    virtual int snapRotate1DGesture(JwRotate1DGesture*) { return FALSE; }
    virtual int snapRotate3DGesture(JwRotate3DGesture*) { return FALSE; }
    virtual int snapRotateAndTranslateGesture(JwRotateAndTranslateGesture*) { return FALSE; }
    virtual int snapScale1DGesture(JwScale1DGesture*) { return FALSE; }
    virtual int snapScale2DGesture(JwScale2DGesture*) { return FALSE; }
    virtual int snapScaleUniformGesture(JwScaleUniformGesture*) { return FALSE; }
    virtual void initSnapSourceFeedbackBox(int on);
    virtual void updateSnapSourceFeedbackBox();

    int getSnapPhase() const { return snapPhase; }
    int getIsSnapToThisFeedbackOn() const { return feedbackOn; }
    int getActivatedRenderState() const { return activatedRenderState; }
    float getTranslationSnapTolerance() const { return translationSnapTolerance; }
    void setTranslationSnapTolerance(float value) { translationSnapTolerance = value; }
    float getRotationSnapTolerance() const { return rotationSnapTolerance; }
    float getRotationSnapToleranceCos() const { return rotationSnapToleranceCos; }
    void setRotationSnapTolerance(float radians);

    // The snap-source feedback box's parameters: working-space half size and
    // centre, and the matrix that places it; shown while the feedback is on.
    int isSnapSourceFeedbackBoxShown() const { return feedbackBoxShown; }
    const SbVec3f& getSnapSourceFeedbackHalfSize() const { return feedbackHalfSize; }
    const SbVec3f& getSnapSourceFeedbackCenter() const { return feedbackCenter; }
    const SbMatrix& getSnapSourceFeedbackMatrix() const { return feedbackMatrix; }

    // A gesture that moves the selection moves the snap-source feedback box;
    // any other moves the guide itself.
    void motionGestureStartResponse(JwMotionGesture* gesture) override;
    void motionGestureMiddleResponse(JwMotionGesture* gesture) override;
    void motionGestureEndResponse(JwMotionGesture*) override {}

    static int areOrthogonal(const SbVec3f& a, const SbVec3f& b, const SbVec3f& c, float tolerance);
    // The line where two planes meet; FALSE for parallel planes, which leave
    // the line unchanged.
    static int intersectPlanes(const SbPlane& first, const SbPlane& second, SbLine& line);

    // The guide's placement: its motion matrix, decomposed once per change.
    void getPlacement(SbVec3f& translation, SbRotation& rotation);
    SbVec3f getPlacementTranslation();
    SbRotation getPlacementRotation();

protected:
    ~JwLayoutGuide() override;

    // Called when getPlacement saw a new motion matrix.
    virtual void placementChanged() {}
    // The rotation of the last placement getPlacement decomposed.
    const SbRotation& lastPlacementRotation() const { return placementRotation; }

    // The gesture's motion so far in world space (identity at its start).
    SbMatrix gestureMatrix = SbMatrix::identity();
    SbMatrix snapSourceMatrix = SbMatrix::identity();

private:
    SbMatrix worldGestureMatrix(JwMotionGesture* gesture) const;
    int runSnap(JwMotionGesture* gesture, int phase);

    JwSnapSource* snapSource = nullptr;
    int snapPhase = 0;
    int feedbackOn = FALSE;
    int activatedRenderState = 0;
    float translationSnapTolerance = 9.0f;
    float rotationSnapTolerance = 0.174532f;
    float rotationSnapToleranceCos = 0.984808f;
    int feedbackBoxShown = FALSE;
    SbMatrix placementMatrix = SbMatrix::identity();
    SbVec3f placementTranslation{0, 0, 0};
    SbRotation placementRotation = SbRotation::identity();
    SbVec3f feedbackHalfSize{1, 1, 1};
    SbVec3f feedbackCenter{0, 0, 0};
    SbMatrix feedbackMatrix = SbMatrix::identity();
};
