#pragma once
// Base of the world-editing draggers: the toolkit dragger with what the
// editor needs around any drag. Construction-aid mode, pickability through
// a private pick-style part, handle switches with save and restore, the
// drag geometry (Tovraplane, 4-way translation, rotations, multi-scale) and
// the start/continue command hooks it calls, and following motion gestures
// broadcast by the motion manager. The command hooks do nothing here; the
// command-issuing dragger fills them.

#include <scenecore/SbLine.h>
#include <scenecore/SbVec2f.h>
#include <scenecore/SoDragger.h>
#include <scenecore/SoSFFloat.h>
#include <scenecore/SoSFNode.h>
#include <scenecore/SoSubKit.h>

#include <functional>
#include <vector>

class JwMotionGesture;
class JwMotionManager;
class JwObject;
class JwSceneManager;
class JwSelection;
class JwSnapManager;
class JwViewManager;
class SbCylinderPlaneProjector;
class SbLineProjector;
class SbPlane;
class SbPlaneProjector;
class SbSphereSheetProjector;
class SoEvent;
class SoPath;
class SoPickedPoint;

class JwDragger : public SoDragger {
    SO_KIT_HEADER(JwDragger);

public:
    // 0 free in the Tovraplane, 1 along dirA, 2 along dirB, 3 along the normal.
    using TranslationStyle = int;
    using ConstructionAidModeCB = void(void* data, void* unused);

    static void initClass();
    JwDragger();

    // The private pick-style part.
    SoSFNode pickStyle;
    SoSFFloat minPointAtEyeDot;
    SoSFFloat maxPerpToEyeDot;

    virtual int setRotateHandlesEnabled(int /*flag*/) { return getRotateHandlesEnabled(); }
    virtual int setScaleHandlesEnabled(int /*flag*/) { return getScaleHandlesEnabled(); }
    virtual int setTranslateHandlesEnabled(int /*flag*/) { return getTranslateHandlesEnabled(); }
    // Answers the previous value.
    virtual int setTranslatableCenterEnabled(int flag);
    virtual int getRotateHandlesEnabled() const { return TRUE; }
    virtual int getScaleHandlesEnabled() const { return TRUE; }
    virtual int getTranslateHandlesEnabled() const { return TRUE; }
    virtual int getTranslatableCenterEnabled() const { return translatableCenterEnabled; }
    virtual void setSurroundScaleBehavior(int /*value*/) {}
    virtual void updateContextDependentGeometry(int, int, int) {}
    virtual void registerMotionManagerInterest();
    virtual void unregisterMotionManagerInterest();
    virtual void clearLocateHighlight();
    virtual void calculateTovraplane(SoPickedPoint* picked, int locateHighlight, int b,
                                     int keepAxes, int d);
    virtual void calculateTovraplaneOverOpenSpace(int keepAxes);

    virtual void startRotate3DCommand(const SbMatrix&, const SbVec3f&, int) {}
    virtual void continueRotate3DCommand(const SbRotation&) {}
    virtual void startRotate1DCommand(const SbMatrix&, const SbVec3f&, const SbVec3f&, int) {}
    virtual void continueRotate1DCommand(const SbRotation&) {}
    virtual void start4WayTranslationCommand(const SbMatrix&, int) {}
    virtual void continue4WayTranslationCommand(const SbVec3f&) {}
    virtual void startTranslateInLineCommand(const SbMatrix&, const SbVec3f&, const SbVec3f&, int) {
    }
    virtual void continueTranslateInLineCommand(const SbVec3f&) {}
    virtual void startTranslateInPlaneCommand(const SbMatrix&, const SbPlane&, int) {}
    virtual void continueTranslateInPlaneCommand(const SbVec3f&) {}
    virtual void startScaleCommand(const SbMatrix&, int) {}
    virtual void continueScaleCommand(float) {}
    virtual void startScaleUniformCommand(const SbMatrix&, const SbVec3f&, int) {}
    virtual void continueScaleUniformCommand(float) {}
    virtual void startScale1DCommand(const SbMatrix&, const SbVec3f&, const SbVec3f&, int) {}
    virtual void continueScale1DCommand(float) {}
    virtual void startScale2DCommand(const SbMatrix&, const SbVec3f&, const SbVec3f&, int) {}
    virtual void continueScale2DCommand(float) {}
    virtual void startAnyCommandFinalSteps(const SbMatrix&, int) {}
    virtual void endMotionCommand() {}

    virtual JwMotionManager* getMotionManager() { return nullptr; }
    virtual JwSceneManager* getSceneManager() { return nullptr; }
    virtual JwSnapManager* getSnapManager() { return nullptr; }
    virtual JwViewManager* getViewManager() { return nullptr; }
    // The motions this dragger's gesture listeners answer (none here).
    virtual int getWhatMovesToRespondTo() const { return 0; }
    virtual void motionGestureStartResponse(JwMotionGesture* gesture);
    virtual void motionGestureMiddleResponse(JwMotionGesture* gesture);
    virtual void motionGestureEndResponse(JwMotionGesture*) {}
    virtual void saveUndoItemsForMotionGesture() {}
    // A view change began during a drag: drop the highlight and the grab.
    virtual void enterViewMode();

    SbBool setUpConnections(SbBool onOff, SbBool doItAlways = FALSE) override;
    void getBoundingBox(SoGetBoundingBoxAction* action) override;
    void GLRender(SoGLRenderAction* action) override;

    void enableHandlesAndSaveForRestore(int rotate, int scale, int translate);
    void restoreEnabledHandles();
    // The motion manager's master dragger, when it is one of these, hides its
    // handles while another dragger snaps, then gets them back (only what
    // this dragger hid).
    void hideMasterDraggerHandles();
    void restoreMasterDraggerHandles();
    void setPickable(int flag);
    int isPickable() const;

    static void setInConstructionAidMode(int flag);
    static int isInConstructionAidMode() { return constructionAidMode; }
    static void addConstructionAidModeChangeCB(ConstructionAidModeCB* function, void* data);
    static void removeConstructionAidModeChangeCB(ConstructionAidModeCB* function, void* data);
    static void setIgnoreAllInBbox(int flag) { ignoreAllInBbox = flag; }
    static int isIgnoreAllInBbox() { return ignoreAllInBbox; }
    static void setBboxIsForViewAll(int flag) { bboxIsForViewAll = flag; }
    static int isBboxIsForViewAll() { return bboxIsForViewAll; }
    static void setParallelThreshold(float threshold) { parallelThreshold = threshold; }
    static float getParallelThreshold() { return parallelThreshold; }

    void setMinPixelsForScaleUse(int pixels) { minPixelsForScaleUse = pixels; }
    int getMinPixelsForScaleUse() const { return minPixelsForScaleUse; }
    void setKnowsOpenSpacePlane(int flag) { knowsOpenSpacePlane = flag; }
    int getKnowsOpenSpacePlane() const { return knowsOpenSpacePlane; }
    SoPath* getRespondingClonePath() const;
    // References the new path before releasing the old one.
    void setRespondingClonePath(SoPath* path);
    // The path to the object's parent when a clone's node lies above it;
    // the caller owns one reference. Null otherwise.
    SoPath* createPathToNodeIfCloneAboveMyObject();
    JwObject* getObjectUsingThisDragger();
    JwSelection* getSelectionUsingThisDragger();
    int isDuringGestureRestart() const { return duringGestureRestart; }

    void calculateGestureConversionMatrices(JwMotionGesture* gesture);
    void invalidateWorldConversionMatrices();

    // The Tovraplane and drag state the subclasses set and read.
    const SbVec3f& getTovraplanePoint() const { return tovraplanePoint; }
    const SbVec3f& getTovraplaneDirA() const { return tovraplaneDirA; }
    const SbVec3f& getTovraplaneDirB() const { return tovraplaneDirB; }
    const SbVec3f& getTovraplaneNormal() const { return tovraplaneNormal; }
    TranslationStyle getTranslationStyle() const { return translationStyle; }
    int getScaleStyle() const { return scaleStyle; }
    const SbVec3f& getCurrentDragPoint() const { return currentDragPoint; }

    static void gestureStartCB(void* data, JwMotionGesture* gesture);
    static void gestureMiddleCB(void* data, JwMotionGesture* gesture);
    static void gestureEndCB(void* data, JwMotionGesture* gesture);
    static void startCB(void* data, SoDragger* dragger);
    static void finishCB(void* data, SoDragger* dragger);
    static void enterViewModeCB(void* data);

protected:
    ~JwDragger() override;

    // Shift or Control (keys 0xFFE1-0xFFE4) pressed or released while this
    // dragger holds the grab ends the drag and starts it again from the
    // current drag point with the new modifiers, in the same undo step.
    // keep runs between the two, after the old drag's finish, so what it
    // restores survives that finish. False for any other event.
    bool restartOnModifierKey(const std::function<void()>& keep);
    // The first switch below this dragger on the pick path; null without one.
    SoNode* pickedSwitchBelowThis() const;
    // Where a placement drag starts: this dragger's origin in world space
    // and its normalised world axes.
    void getWorldOriginAndAxes(SbVec3f& origin, SbVec3f axes[3]);
    // The surface a placement drag starts on: while re-grabbing, the
    // action's picked point; else the nearest hit not on this dragger
    // (farther hits are back faces or what lies behind, which would put the
    // plane at the wrong depth), or the farthest one when asked. Null
    // without one.
    enum class StartHit { NEAREST, FARTHEST };
    const SoPickedPoint* pickedStartSurface(StartHit which);
    // The motion matrix as one undo item (weight 100), so that a tool's move
    // following a motion gesture undoes with it.
    void saveMotionMatrixUndo();
    // A placement tool's box: nothing while every box is ignored, its origin
    // alone for a view-all (where it is, not how big it is drawn). False when
    // neither applies and the caller's own box is wanted.
    bool boundPlacementTool(SoGetBoundingBoxAction* action);

    // Base versions do nothing; the command-issuing dragger runs commands.
    void startRotateAndTranslateCommand(const SbMatrix&, const SbVec3f&, int) {}
    void continueRotateAndTranslateCommand(const SbVec3f&, const SbRotation&) {}

    // Drag geometry: each init precedes its drags; M maps the working
    // space of the motion to world.
    void init4WayTranslationDrag(const SbMatrix& M);
    SbBool do4WayTranslationDrag(const SbMatrix& M, int whatMoves);
    TranslationStyle getTovraplaneGestureDirection(const SoEvent* event);
    void initRotate3DDrag(const SbMatrix& M);
    SbBool rotate3DDrag(const SbMatrix& M, int whatMoves);
    void initRotate1DDrag(const SbMatrix& M);
    void initRotate1DDiscDrag(const SbMatrix& M);
    void initRotate1DCylindricalDrag(const SbMatrix& M);
    SbBool rotate1DDrag(const SbMatrix& M, int whatMoves);
    SbBool rotate1DDiscDrag(const SbMatrix& M, int whatMoves);
    SbBool rotate1DCylindricalDrag(const SbMatrix& M, int whatMoves);
    void initMultiScaleDrag(const SbMatrix& M);
    void multiScaleDrag(const SbMatrix& M, int whatMoves);
    static SbBool isScaleAffectedByShear(const SbMatrix& M, const SbVec3f& d1, const SbVec3f& d2,
                                         const SbVec3f& d3);
    SbBool isPointingAtEye(const SbVec3f& p, const SbVec3f& d, const SbMatrix& M);
    SbBool isPerpendicularToEye(const SbVec3f& p, const SbVec3f& d, const SbMatrix& M);
    SbBool isPerpendicularToEye(const SbVec3f& p, const SbVec3f& d, const SbMatrix& M,
                                float threshold);
    static SbBool isParallel(const SbVec2f& a, const SbVec2f& b);
    // Screen points of an axis pair each: [2i] the negative end, [2i+1] the
    // positive end of axis i (x, y, z).
    static int getIgnoreAxis(const SbVec2f points[6], int allowX, int allowY, int allowZ);
    static void makeMinorAxisPerpendicularIfParallel(const SbVec2f& center, SbVec2f points[6],
                                                     int i, int j);
    static SbVec3f getDirClosestToScreenDir(const SbViewVolume& volume, const SbVec2f& screenDir,
                                            const SbVec3f& x, const SbVec3f& y, const SbVec3f& z);
    // The axis (0, 1, 2) whose screen direction best matches the pointer's
    // motion since the start, or -1.
    int getMouseGestureDirection(const SbMatrix& M, int allowX, int allowY, int allowZ);
    SbVec3f ptUnderCursorInSameScreenPlane(const SbVec2f& position, const SbVec3f& p);
    SbVec2f getWorldPointInPixelSpace(const SbVec3f& p, int refreshFromView = FALSE);
    float screenDistPtToPt(const SbVec3f& a, const SbVec3f& b, int refreshFromView = FALSE);
    SbBool closeEnoughToSnap(const SbVec3f& a, const SbVec3f& b, float tolerance,
                             int refreshFromView = FALSE);
    void refreshFromView();
    // Normalized line of sight at p·M.
    SbVec3f lineOfSight(const SbVec3f& p, const SbMatrix& M) const;

    SbVec3f tovraplanePoint{0.0f, 0.0f, 0.0f};
    SbVec3f tovraplaneDirA{1.0f, 0.0f, 0.0f};
    SbVec3f tovraplaneDirB{0.0f, 1.0f, 0.0f};
    SbVec3f tovraplaneNormal{0.0f, 0.0f, 1.0f};
    TranslationStyle translationStyle = 0;
    int normalPointsAtEye = FALSE;
    int planeEdgeOnToEye = FALSE;
    int scaleStyle = 0;
    int scaleNearCenter = FALSE;
    SbPlaneProjector* planeProjector = nullptr;
    SbPlaneProjector* screenPlaneProjector = nullptr;
    SbCylinderPlaneProjector* cylinderProjector = nullptr;
    SbLineProjector* lineProjector = nullptr;
    SbSphereSheetProjector* sphereProjector = nullptr;
    SbMatrix gestureToLocal = SbMatrix::identity();
    SbMatrix localToGesture = SbMatrix::identity();
    SbMatrix startMotionMatrix = SbMatrix::identity();
    int translateAlongNormal = FALSE;
    int constrainToAxis = FALSE;
    SbVec3f dragCenter{0.0f, 0.0f, 0.0f};
    SbVec3f dragAxis{0.0f, 1.0f, 0.0f};
    SbVec2f startNormalizedPosition{-100.0f, -100.0f};
    int rotateOnDisc = FALSE;
    SbVec3f lastRotationPoint{0.0f, 0.0f, 0.0f};
    int duringGestureRestart = FALSE;
    // Set while this dragger keeps the master dragger's handles hidden.
    int masterHandlesHidden = FALSE;
    int startsNewUndoStep = TRUE;
    SbVec3f currentDragPoint{0.0f, 0.0f, 0.0f};

private:
    struct AidModeListener {
        ConstructionAidModeCB* function;
        void* data;
    };

    int minPixelsForScaleUse = 5;
    JwObject* locateHighlightObject = nullptr;
    int knowsOpenSpacePlane = FALSE;
    SbVec3f openSpaceEyePoint{0.0f, 0.0f, 0.0f};
    int openSpaceViewportIndex = 0;
    int savedRotateHandlesEnabled = TRUE;
    int savedScaleHandlesEnabled = TRUE;
    int savedTranslateHandlesEnabled = TRUE;
    int translatableCenterEnabled = TRUE;
    SoPath* respondingClonePath = nullptr;

    static inline int constructionAidMode = 0;
    static inline std::vector<AidModeListener>* constructionAidModeCallbacks = nullptr;
    static inline int ignoreAllInBbox = 0;
    static inline int bboxIsForViewAll = 0;
    static inline float parallelThreshold = 0.975f;
};
