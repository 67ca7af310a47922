/*
 * Gives derived draggers the machinery to turn pointer positions into a transform. A press
 * accepted through tryToGrab() begins a drag with a starting point, a starting matrix and a view;
 * motion callbacks combine these with the current locater and hand a new matrix to
 * setMotionMatrix(). Compound draggers register other draggers as children, and the static child
 * callbacks bring the children's events to the parent. Conversions between spaces share one matrix
 * cache guarded by two validity flags. The drag state is private, so subclasses reach it through
 * the accessors.
 */
#pragma once
// Base of every dragger: an interaction kit that turns a drag of mouse
// button 1 into its motion matrix. It grabs the event action on a press
// over its geometry (or over a surrogate), reports start, motion, finish,
// value changes and other events through five callback lists, and keeps
// the matrices between its local space, its parts and world space.

#include <utility>
#include <vector>

#include <scenecore/SbMatrix.h>
#include <scenecore/SbRotation.h>
#include <scenecore/SbVec2f.h>
#include <scenecore/SbVec2s.h>
#include <scenecore/SbVec3f.h>
#include <scenecore/SbViewVolume.h>
#include <scenecore/SbViewportRegion.h>
#include <scenecore/SoInteractionKit.h>
#include <scenecore/SoSFBool.h>

// Pointers and references are all this header needs of these types, so their own headers can stay
// out of it. SoDragger itself has to be declared before SoDraggerCB, which names it.
class SoDragger;
class SbProjector;
class SoEvent;
class SoFieldSensor;
class SoSensor;
class SoGetBoundingBoxAction;
class SoHandleEventAction;
class SoPickedPoint;
class SoTempPath;

using SoDraggerCB = void(void* userData, SoDragger* dragger);

class SoDragger : public SoInteractionKit {
    SO_KIT_HEADER(SoDragger)

public:
    enum ProjectorFrontSetting { FRONT = 0, BACK = 1, USE_PICK = 2 };

    // Holds a node, not the matrix value; go through getMotionMatrix() and setMotionMatrix(), so
    // that value-changed callbacks hear of a change.
    SoSFNode motionMatrix;
    // A field rather than a plain flag, so other fields can connect to it and sensors can watch
    // it.
    SoSFBool isActive;

    static void initClass();
    // The dragger base and every dragger class, in their fixed order.
    static void initClasses();

    // Entries are pairs of function and user data, so give the remove call the same two values as
    // the add call. The lists keep raw pointers: remove a callback before its data dies.
    void addStartCallback(SoDraggerCB* f, void* userData = nullptr);
    void removeStartCallback(SoDraggerCB* f, void* userData = nullptr);
    void addMotionCallback(SoDraggerCB* f, void* userData = nullptr);
    void removeMotionCallback(SoDraggerCB* f, void* userData = nullptr);
    void addFinishCallback(SoDraggerCB* f, void* userData = nullptr);
    void removeFinishCallback(SoDraggerCB* f, void* userData = nullptr);
    void addValueChangedCallback(SoDraggerCB* f, void* userData = nullptr);
    void removeValueChangedCallback(SoDraggerCB* f, void* userData = nullptr);
    void addOtherEventCallback(SoDraggerCB* f, void* userData = nullptr);
    void removeOtherEventCallback(SoDraggerCB* f, void* userData = nullptr);
    // Answers the former setting.
    SbBool enableValueChangedCallbacks(SbBool newValue);

    // Answers a reference; copy the matrix if the old value is still needed after a
    // setMotionMatrix() call.
    const SbMatrix& getMotionMatrix();
    // Reports through the value-changed callbacks only when the matrix differs.
    void setMotionMatrix(const SbMatrix& newMatrix);
    void valueChanged();
    // Motion measured from the starting point belongs on this matrix, not on the current one. With
    // a start at x = 5 and the pointer first 2, then 3 units away, the results are 7 and 8;
    // appending to the current matrix would give 10.
    const SbMatrix& getStartMotionMatrix() const { return startMotionMatrix; }
    // The start matrix is private and has no setter, so an override has to call this version too.
    virtual void saveStartParameters();

    // The pick path of the deepest active child dragger, else this one's.
    const SoPath* getPickPath() const;
    const SoEvent* getEvent() const;
    SoPath* createPathToThis();

    // Owner and path start null and the name empty, the state in which no surrogate was picked;
    // the three describe one pick and are set together.
    const SoPath* getSurrogatePartPickedOwner() const { return pickedSurrogateOwner; }
    const SbName& getSurrogatePartPickedName() const { return pickedSurrogateName; }
    const SoPath* getSurrogatePartPickedPath() const { return pickedSurrogatePath; }

    void setStartingPoint(const SoPickedPoint* newPoint);
    // The point is stored as given, in world space; convert a local point before passing it.
    void setStartingPoint(const SbVec3f& newPoint) { startingWorldPoint = newPoint; }
    const SbVec3f& getWorldStartingPoint() const { return startingWorldPoint; }
    SbVec3f getLocalStartingPoint();

    // Answered by value, so the result is a snapshot that later motion does not alter.
    SbMatrix getLocalToWorldMatrix();
    SbMatrix getWorldToLocalMatrix();
    // Re-expresses a transform rather than a point: where local space is scaled by 2, a
    // translation of 3 local units is one of 6 world units.
    void transformMatrixLocalToWorld(const SbMatrix& fromMatrix, SbMatrix& toMatrix);
    void transformMatrixWorldToLocal(const SbMatrix& fromMatrix, SbMatrix& toMatrix);
    void getPartToLocalMatrix(const SbName& partName, SbMatrix& partToLocalMatrix,
                              SbMatrix& localToPartMatrix);
    void transformMatrixToLocalSpace(const SbMatrix& fromMatrix, SbMatrix& toMatrix,
                                     const SbName& fromSpacePartName);

    // Each dragger keeps its own copies of the view volume and viewport, so a later camera change
    // is not seen until they are set again.
    const SbViewVolume& getViewVolume() const { return viewVolume; }
    void setViewVolume(const SbViewVolume& vol) { viewVolume = vol; }
    const SbViewportRegion& getViewportRegion() const { return viewport; }
    void setViewportRegion(const SbViewportRegion& reg) { viewport = reg; }
    // Null until an action is set. Only the pointer is kept, so it is usable no longer than the
    // action lives.
    SoHandleEventAction* getHandleEventAction() const { return handleEventAction; }
    void setHandleEventAction(SoHandleEventAction* newAction) { handleEventAction = newAction; }
    void setTempPathToThis(const SoPath* somethingClose);
    // Whether the temporary path still leads here; mends moved child indices.
    SbBool isTempPathToThisOk();

    int getMinGesture() const { return minGesture; }
    void setMinGesture(int pixels) { minGesture = pixels; }
    static float getMinScale() { return minScale; }
    static void setMinScale(float newMinScale) { minScale = newMinScale; }
    ProjectorFrontSetting getFrontOnProjector() const { return frontOnProjector; }
    void setFrontOnProjector(ProjectorFrontSetting newVal) { frontOnProjector = newVal; }

    // Each answers B with the transform appended; conversion may be null.
    static SbMatrix appendTranslation(const SbMatrix& mat, const SbVec3f& translation,
                                      const SbMatrix* conversion = nullptr);
    // The centre is the point that stays fixed: scaling by 2 about x = 1 leaves 1 in place and
    // takes 3 to 5. A conversion matrix is for a transform given in another space than that of
    // `mat`.
    static SbMatrix appendScale(const SbMatrix& mat, const SbVec3f& scale,
                                const SbVec3f& scaleCenter, const SbMatrix* conversion = nullptr);
    static SbMatrix appendRotation(const SbMatrix& mat, const SbRotation& rot,
                                   const SbVec3f& rotCenter, const SbMatrix* conversion = nullptr);

    void workFieldsIntoTransform(SbMatrix& mtx);
    // `mtx` is both input and output, and a null pointer stands for a component that keeps its
    // value from `mtx`. This serves draggers that have only some of the transform fields.
    static void workValuesIntoTransform(SbMatrix& mtx, const SbVec3f* translationPtr,
                                        const SbRotation* rotationPtr,
                                        const SbVec3f* scaleFactorPtr,
                                        const SbRotation* scaleOrientationPtr,
                                        const SbVec3f* centerPtr);
    // The centre must be supplied because a matrix does not determine it: a half turn about z with
    // centre (1,0,0) and no translation equals a half turn about the origin with translation
    // (2,0,0).
    static void getTransformFast(const SbMatrix& mtx, SbVec3f& translation, SbRotation& rotation,
                                 SbVec3f& scaleFactor, SbRotation& scaleOrientation,
                                 const SbVec3f& center);
    static void getTransformFast(const SbMatrix& mtx, SbVec3f& translation, SbRotation& rotation,
                                 SbVec3f& scaleFactor, SbRotation& scaleOrientation);

    // Unregister a child with the call that matches its registration, since the two kinds treat
    // the child's motion differently: here it is transferred to this dragger, while an independent
    // child keeps its own.
    void registerChildDragger(SoDragger* child);
    void unregisterChildDragger(SoDragger* child);
    void registerChildDraggerMovingIndependently(SoDragger* child);
    void unregisterChildDraggerMovingIndependently(SoDragger* child);

    void getBoundingBox(SoGetBoundingBoxAction* action) override;
    void handleEvent(SoHandleEventAction* action) override;

protected:
    SoDragger();
    // Protected, so a dragger cannot live on the stack or be deleted by outside code.
    ~SoDragger() override;

    SbVec2f getNormalizedLocaterPosition();
    SbVec2s getLocaterPosition();
    SbVec2s getStartLocaterPosition() const { return startLocater; }
    void setStartLocaterPosition(SbVec2s p) { startLocater = p; }
    // Guards against picking a constraint from a twitch of the hand: the locater must have moved
    // far enough from its start position, measured against minGesture in pixels.
    SbBool isAdequateConstraintMotion();
    virtual SbBool shouldGrabBasedOnSurrogate(const SoPath* pickPath, const SoPath* surrogatePath);
    void setCameraInfo(SoAction* action);
    void setIgnoreInBbox(SbBool newVal) { ignoreInBbox = newVal; }
    SbBool isIgnoreInBbox() const { return ignoreInBbox; }
    SoDragger* getActiveChildDragger() const { return activeChildDragger; }
    void setActiveChildDragger(SoDragger* newChildDragger);
    // The child lies beneath this dragger's motion matrix, so motion present in both would count
    // twice: 2 units left in the child and also added here would move it by 4.
    void transferMotion(SoDragger* child);

    void grabEventsSetup() override;
    void grabEventsCleanup() override;
    void setDefaultOnNonWritingFields() override;

    // Shared by the draggers that keep transform fields in step with their
    // motion matrix: connections with the field sensor on one field, the
    // sensor's work (fields into the matrix) and the projection of the locater.
    SbBool setUpFieldConnections(SbBool onOff, SbBool doItAlways, SoFieldSensor* sensor,
                                 SoField* field);
    static void fieldSensorMotionCB(void* dragger, SoSensor* sensor);
    SbVec3f projectLocater(SbProjector* projector);

    // `parent` arrives as the callback's user data and is untyped, so register these functions
    // with the parent's SoDragger pointer.
    static void childTransferMotionAndValueChangedCB(void* parent, SoDragger* child);
    static void childValueChangedCB(void* parent, SoDragger* child);
    static void childStartCB(void* parent, SoDragger* child);
    static void childMotionCB(void* parent, SoDragger* child);
    static void childFinishCB(void* parent, SoDragger* child);
    static void childOtherEventCB(void* parent, SoDragger* child);

private:
    using CallbackList = std::vector<std::pair<SoDraggerCB*, void*>>;
    // The values index the `callbacks` array and NUM_KINDS gives its size, so a new kind goes
    // before NUM_KINDS.
    enum CallbackKind { START, MOTION, FINISH, VALUE_CHANGED, OTHER_EVENT, NUM_KINDS };

    // A callback may add or remove callbacks while it runs, which can move the vector's storage;
    // hold no iterator into the live list across a call.
    void callCallbacks(CallbackKind kind);
    static void addTo(CallbackList& list, SoDraggerCB* f, void* userData);
    static void removeFrom(CallbackList& list, SoDraggerCB* f, void* userData);
    // Everything a child callback borrows from its child for its step.
    struct ChildFrame;
    // Pair each call with leaveChildFrame() and the same `saved` on every way out, or this dragger
    // goes on working with the child's values.
    void enterChildFrame(SoDragger* child, ChildFrame& saved);
    void leaveChildFrame(const ChildFrame& saved);
    // Tries to grab on a press of button 1; FALSE when the press is not ours.
    SbBool tryToGrab(SoHandleEventAction* action);
    void setPickPath(SoPath* newPickPath);
    void setPickedSurrogate(SoPath* owner, const SbName& name, SoPath* path);
    void setNoPickedSurrogate();
    void validateMatrices();
    void deleteTempPath();

    CallbackList callbacks[NUM_KINDS];
    // To silence callbacks for a while, keep the answer of enableValueChangedCallbacks(FALSE) and
    // pass that back, not TRUE; an outer caller that had already turned them off then keeps them
    // off.
    SbBool valueChangedCallbacksEnabled = TRUE;
    SoDragger* activeChildDragger = nullptr;
    SoHandleEventAction* handleEventAction = nullptr;
    SbVec3f startingWorldPoint{0.0f, 0.0f, 0.0f};
    SbMatrix startMotionMatrix = SbMatrix::identity();
    SbVec2s startLocater{0, 0};
    SoPath* pickPath = nullptr;
    SbName pickedSurrogateName;
    SoPath* pickedSurrogateOwner = nullptr;
    SoPath* pickedSurrogatePath = nullptr;
    SoTempPath* tempPathToThis = nullptr;
    // Child counts remembered for the temporary path, so that a changed count reveals that stored
    // child indices may have moved.
    std::vector<int> tempPathNumKidsHack;
    int minGesture = 8;
    SbViewVolume viewVolume;
    SbViewportRegion viewport;
    SbBool ignoreInBbox = FALSE;
    SbBool moved = FALSE;
    ProjectorFrontSetting frontOnProjector = USE_PICK;

    // Matrix cache.
    SbMatrix cachedPathToThis = SbMatrix::identity();
    SbMatrix cachedPathToThisInverse = SbMatrix::identity();
    SbMatrix cachedMotionMatrix = SbMatrix::identity();
    SbMatrix cachedLocalToWorld = SbMatrix::identity();
    SbMatrix cachedWorldToLocal = SbMatrix::identity();
    // The cached matrices mean something only while their flag is TRUE; the initial identities are
    // placeholders. Two flags keep the path part apart from the motion part, so a drag step need
    // not invalidate the path and its inverse.
    SbBool pathMatricesValid = FALSE;
    SbBool motionMatrixValid = FALSE;

    // Static, so a change reaches every dragger, unlike minGesture. A scale of 0 would leave the
    // motion matrix without an inverse, which world-to-local conversion needs; the setter does no
    // range check.
    static inline float minScale = 0.001f;
};
