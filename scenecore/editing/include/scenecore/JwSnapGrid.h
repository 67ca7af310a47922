#pragma once
// The guide that snaps the selection's motions to a lattice: for each grid
// axis a family of parallel planes `gridSpacing` apart, one through the
// grid's origin. Translations and scales land faces, centres or points on
// lattice planes, 1D rotations snap to steps of `angleSpacing` and free
// rotations turn the source's directions onto the grid axes. The grid's
// origin and axes are those of its motion matrix. It draws nothing itself:
// the movable and world grids supply grid nodes and show its state.

#include <scenecore/JwLayoutGuide.h>
#include <scenecore/SbColor.h>
#include <scenecore/SbRotation.h>
#include <scenecore/SoSFFloat.h>
#include <scenecore/SoSFVec3f.h>

class Jw3DGrid;
class JwScaleGesture;
class JwSnapFeedbackDial;
class SoFieldSensor;
class SoSeparator;
class SoSensor;

class JwSnapGrid : public JwLayoutGuide {
    SO_KIT_HEADER(JwSnapGrid);

public:
    SoSFNode guidingFeedbackBox;
    SoSFNode goalRotFeedbackAxes;
    SoSFNode currentRotFeedbackAxes;
    SoSFNode rot1DFeedbackDial;
    SoSFNode pointSnapFeedback;

    SoSFVec3f gridSpacing;
    SoSFFloat angleSpacing;

    // What the grid geometry shows.
    enum DisplayState { INACTIVE = 0, ACTIVE = 1, MOVING = 2, SNAPPED = 3 };

    static void initClass();
    JwSnapGrid();

    virtual int getNumGrids() { return 0; }
    virtual Jw3DGrid* getGrid(int) { return nullptr; }
    virtual SbPlane getGridPlane();
    virtual void updateHighlight() {}

    int getDisplayState() const { return displayState; }
    int isScaleAxisOffGrid() const { return scaleAxisOffGrid; }

    // The grid origin and orientation, from the motion matrix (cached).

    JwSnapFeedbackAxes* getGoalRotFeedbackAxes();
    JwSnapFeedbackAxes* getCurrentRotFeedbackAxes();
    JwSnapFeedbackDial* getRot1DFeedbackDial();

    // A new source (caller takes it) with the snap source's box results
    // and, as its box, the source's box measured along the grid axes.
    JwSnapSource* makeGridAlignedSource() const;

    SbBool setUpConnections(SbBool onOff, SbBool doItAlways = FALSE) override;
    int getWhatMovesToRespondTo() const override;
    int snapStart(JwMotionGesture* gesture) override;
    int snapEnd(JwMotionGesture* gesture) override;
    void moveSnapSourceToGuide(JwTranslateInLineGesture* gesture) override;
    void moveSnapSourceCenterToGuide(JwTranslateInLineGesture* gesture) override;
    int getOverrideSnapSpace(JwSnapSource* source, JwMotionGesture::SnapSourceSpace& space,
                             SbRotation& rotation) override;
    void displaySnapToThisFeedback(int on, int second) override;
    void updateSnapToThisFeedback() override;
    void getWorldAxisDirs(SbVec3f& x, SbVec3f& y, SbVec3f& z) const override;
    int snapTranslateInLineGesture(JwTranslateInLineGesture* gesture) override;
    int snapTranslateInPlaneGesture(JwTranslateInPlaneGesture* gesture) override;
    int snapRotate1DGesture(JwRotate1DGesture* gesture) override;
    int snapRotate3DGesture(JwRotate3DGesture* gesture) override;
    int snapScale1DGesture(JwScale1DGesture* gesture) override;
    int snapScale2DGesture(JwScale2DGesture* gesture) override;
    int snapScaleUniformGesture(JwScaleUniformGesture* gesture) override;
    void initSnapSourceFeedbackBox(int on) override;
    void updateSnapSourceFeedbackBox() override;

    // Lattice queries, all in world space. A spacing that is not positive
    // acts as 1.
    SbVec3f getNearestGridPlanePoint(int axis, const SbVec3f& point, long& planeNumber) const;
    int snapPointAlongLine(const SbVec3f& dir, const SbVec3f& normal, const SbVec3f& point,
                           int axis, float& distance);
    int snapBoxAlongLine(const SbVec3f& dir, int axis, int exclude, const SbPlane& excludePlane,
                         float& distance, int& planeIndex);
    int planesCoincide(const SbPlane& a, const SbPlane& b) const;
    void getScaleGestureAxis(JwMotionGesture* gesture, int& is1D, int& is2D, SbVec3f& axis) const;
    int isScaleAxisOffGrid(JwSnapSource* source, JwMotionGesture* gesture) const;
    int scaleCandidateFromBox(const SbVec3f& dir, const SbVec3f& center, float amount,
                              float& factor);
    int scaleCandidateFromPoint(const SbVec3f& fixed, const SbVec3f& p0, const SbVec3f& p1,
                                const int flags[3], float amount, float& factor);
    int snapScale(JwScaleGesture* gesture, int count, const SbVec3f* dirs);
    int snapScaleByBoxCorners(JwScaleGesture* gesture);

protected:
    // The world axes follow the new placement at their next use.
    void placementChanged() override { axisDirsStale = TRUE; }
    ~JwSnapGrid() override;

    // The ordinary, centre and every-tenth line colours of one state; a
    // colour whose named node is missing stays unset.
    struct LineColors {
        SbColor line{0, 0, 0};
        SbColor center{0, 0, 0};
        SbColor tenth{0, 0, 0};
        int hasCenter = FALSE;
        int hasTenth = FALSE;
    };
    // Sets the colour part from its named node (if still default) and reads
    // the line colours: the ordinary one from the part.
    void readLineColors(const char* part, const char* named, const char* center, const char* tenth,
                        LineColors& colors);
    static void setLineColors(Jw3DGrid* grid, const LineColors& colors);
    // A separator holding one editable shape drawn by the grid node; its
    // reference count is released but it is not deleted.
    static SoSeparator* makeShapeFor(Jw3DGrid* geometry, const SbColor& color);

    void setDisplayState(int state) { displayState = state; }
    int displayState = ACTIVE;
    int savedDisplayState = ACTIVE;

private:
    static void angleSpacingChangedCB(void* data, SoSensor* sensor);
    void setUpFeedbackParts();
    void moveToGuide(JwTranslateInLineGesture* gesture, int fromCenter);
    void finishSnap(int snapped);
    void showRotationAxesFeedback(int on);
    void updateRotationAxesFeedback();
    void showRot1DDial(int on);
    void updateRot1DDialAngle();
    void showBoxSnapHighlights(int on);
    void showPointSnapHighlights(int on);
    void updateBoxSnapHighlights();
    void updatePointSnapHighlights();
    void markBoxPlanesOnGrid();
    void markPointsOnGrid();
    void setHighlightSourceOnGrids(JwSnapSource* source, const SbMatrix& matrix);
    // The fixed point of a source point for the kind of scale; FALSE when
    // the point gives no candidate.
    static int scaleFixedPoint(int is1D, int is2D, const SbVec3f& axis, const SbVec3f& center,
                               const SbVec3f& p0, SbVec3f& fixed);
    SbVec3f gestureCenter(JwScaleGesture* gesture) const;

    int scaleAxisOffGrid = FALSE;
    SbVec3f gridBoxMin{0, 0, 0};
    SbVec3f gridBoxMax{0, 0, 0};
    SoFieldSensor* angleSpacingSensor = nullptr;
    int snappedGridAxes[3] = {FALSE, FALSE, FALSE};
    mutable int axisDirsStale = FALSE;
    mutable SbVec3f axisDirs[3] = {SbVec3f(1, 0, 0), SbVec3f(0, 1, 0), SbVec3f(0, 0, 1)};
};
