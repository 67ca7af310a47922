/*
 * Brings together three flows that share one set of tools and one current scene. A motion command
 * passes its gesture through the start, middle and end calls; tool switches and snapping settings
 * travel between the setters and the plug-in state; and dragger, scene, command and database
 * events arrive through static callbacks. The managers are handed in after construction, and until
 * then their pointers are null: the state exists only once a state manager has been set, and tools
 * attach only once there is a scene.
 */
#pragma once
// Owns the interactive placement tools of the world editor (the master and
// secondary draggers, the Tovraplane, the immigrant and hook draggers, the
// snap target and grids) and runs every motion gesture: the snap manager's
// guides snap each step first, then the gesture listeners respond. Its tool
// switches and grid settings are a persistent plug-in state, applied to the
// current scene whenever the state or the scene changes.

#include <vector>

#include <scenecore/SbBasic.h>
#include <scenecore/SbRotation.h>
#include <scenecore/SbVec3f.h>

// Forward declarations are enough because the header uses these types only through pointers; code
// that calls into a tool has to include that tool's own header.
class JwBlueBoxDragger;
class JwCommand;
class JwCommandManager;
class JwIconicObject;
class JwImmigrantDragger;
class JwJackDragger;
class JwLayoutGuide;
class JwMotionGesture;
class JwPluginState;
class JwScene;
class JwSceneManager;
class JwSelection;
class JwSnapManager;
class JwSnapMovableGrid;
class JwSnapTarget;
class JwSnapWorldGrid;
class JwStateManager;
class JwTovraDotSelWatcher;
class JwTovraHookDragger;
class JwTovraplaneDragger;
class JwTransformerDragger;
class SoDragger;
class SoField;
class SoNode;
struct ZvDBChangeData;

// Several methods are virtual so that a subclass can replace how managers are set, how grid
// questions are answered and how view changes reach the draggers.
class JwMotionManager {
public:
    enum MasterDraggerMode { TOVRA_BOX = 0, BLUE_BOX = 1, CUSTOM = 2, NONE = 3 };

    using GestureCB = void(void* data, JwMotionGesture* gesture);
    using ViewChangeStartCB = void(void* data);
    using NotifyCB = void(void* data);
    using ModeChangeCB = void(void* data, MasterDraggerMode* mode);
    using DraggerCreationMethod = SoDragger*();
    using DraggerCB = void(void* data, SoDragger* dragger);

    // The first one registers the gesture types.
    JwMotionManager();
    virtual ~JwMotionManager();
    // A copy would hold the same raw tool pointers, while callbacks registered with the first
    // object's address would still reach only that one.
    JwMotionManager(const JwMotionManager&) = delete;
    JwMotionManager& operator=(const JwMotionManager&) = delete;

    // The namespace of the manager's plug-in state.
    static const char* pluginName() { return "velora.world.MotionManager"; }
    // Null until setStateManager has created the state.
    JwPluginState* getPluginState() const { return state; }

    // A listener is the pair of function and data, so one static function can serve many objects,
    // as JwMotionCBData::gestureStartCB does with each object as its own data. Removal takes the
    // same pair.
    void addGestureStartCallback(GestureCB* callback, void* data);
    void removeGestureStartCallback(GestureCB* callback, void* data);
    void addGestureMiddleCallback(GestureCB* callback, void* data);
    void removeGestureMiddleCallback(GestureCB* callback, void* data);
    void addGestureEndCallback(GestureCB* callback, void* data);
    void removeGestureEndCallback(GestureCB* callback, void* data);
    // The snap manager first, then the listeners in registration order.
    void performGestureStart(JwMotionGesture* gesture);
    // Called for each step of a drag. The gesture carries the motion so far, not the increase
    // since the last step: after steps that read 1, 2 and 3 units the thing has moved 3, not 6, so
    // a listener must not add them up.
    void performGestureMiddle(JwMotionGesture* gesture);
    // The command owns the gesture and may destroy it once it has ended, so a listener should not
    // keep the pointer beyond this call.
    void performGestureEnd(JwMotionGesture* gesture);

    void addViewChangeStartCallback(ViewChangeStartCB* callback, void* data);
    void removeViewChangeStartCallback(ViewChangeStartCB* callback, void* data);
    void addViewChangeEndCallback(NotifyCB* callback, void* data);
    void removeViewChangeEndCallback(NotifyCB* callback, void* data);
    void invokeViewChangeStartCallbacks();
    void invokeViewChangeEndCallbacks();
    // Called when the user starts changing the view.
    void viewChangeStarted() { invokeViewChangeStartCallbacks(); }
    // The listener gets the mode through a non-const pointer, so its signature lets it write the
    // mode as well as read it.
    void addModeChangeCallback(ModeChangeCB* callback, void* data);
    void removeModeChangeCallback(ModeChangeCB* callback, void* data);
    void addInteractionStartCallback(NotifyCB* callback, void* data);
    void removeInteractionStartCallback(NotifyCB* callback, void* data);
    void addInteractionEndCallback(NotifyCB* callback, void* data);
    void removeInteractionEndCallback(NotifyCB* callback, void* data);

    // Registers the ten gesture types, once.
    static void initGestureClasses();

    virtual void setCommandManager(JwCommandManager* manager);
    // Creates the plug-in state (once) and applies it.
    virtual void setStateManager(JwStateManager* manager);
    // Only stores the pointer; this call does not hand over guides that were made earlier.
    virtual void setSnapManager(JwSnapManager* manager) { snapManager = manager; }
    virtual void setSceneManager(JwSceneManager* manager);
    JwCommandManager* getCommandManager() const { return commandManager; }
    JwStateManager* getStateManager() const { return stateManager; }
    JwSnapManager* getSnapManager() const { return snapManager; }
    JwSceneManager* getSceneManager() const { return sceneManager; }

    // ---- master dragger ----
    void setMasterDraggerMode(MasterDraggerMode mode);
    // The stored choice alone. The blue box override is a separate flag and does not show in this
    // answer.
    MasterDraggerMode getMasterDraggerMode() const { return masterDraggerMode; }
    // Not const, unlike the plain tool getters below, so do not count on the call leaving the
    // manager unchanged.
    SoDragger* getMasterDragger();
    void setCustomMasterDragger(SoDragger* dragger);
    void setOverrideMasterBlueBoxWithNone(int flag);
    int isOverrideMasterBlueBoxWithNone() const { return overrideMasterBlueBoxWithNone; }
    // TRUE when there is no master JwDragger to ask.
    int setMasterDraggerRotateHandlesEnabled(int flag);
    // Follows the same answer rule as the rotate version, so TRUE does not prove that a handle was
    // switched.
    int setMasterDraggerTranslateHandlesEnabled(int flag);
    int setMasterDraggerScaleHandlesEnabled(int flag);
    int setMasterDraggerTranslatableCenterEnabled(int flag);
    void setMasterSurroundScaleBehavior(int value);
    int getMasterSurroundScaleBehavior() const { return masterSurroundScaleBehavior; }

    // ---- tools ----
    // Without a current scene the flag is stored and the tool attaches when
    // a scene arrives.
    void setTovraplaneDraggerEnabled(int flag);
    void setImmigrantDraggerEnabled(int flag);
    void setTovraWheelDraggerEnabled(int flag);
    void setTovraHookDraggerEnabled(int flag);
    void setSnapTargetEnabled(int flag);
    void setSnapMovableGridEnabled(int flag);
    void setSnapWorldGridEnabled(int flag);
    // These answers report the stored wish, not attachment: with no current scene a tool can be
    // enabled and yet be in no scene.
    int isTovraplaneDraggerEnabled() const { return tovraplaneEnabled; }
    int isImmigrantDraggerEnabled() const { return immigrantEnabled; }
    int isTovraWheelDraggerEnabled() const { return tovraWheelEnabled; }
    int isTovraHookDraggerEnabled() const { return tovraHookEnabled; }
    int isSnapTargetEnabled() const { return snapTargetEnabled; }
    int isSnapMovableGridEnabled() const { return movableGridEnabled; }
    // Neither const nor inline with its neighbours in this respect: an override must also be
    // non-const, or it would declare a different function and leave this one in force.
    virtual int isSnapWorldGridEnabled() { return worldGridEnabled; }
    // The tools made so far (null before).
    JwTovraplaneDragger* getTovraplaneDragger() const { return tovraplane; }
    // Reading a pointer here does not make the tool, so check it for null even when the matching
    // flag is TRUE.
    JwImmigrantDragger* getImmigrantDragger() const { return immigrant; }
    JwTovraHookDragger* getTovraHookDragger() const { return tovraHook; }
    JwJackDragger* getTovraWheelDragger() const { return tovraWheel; }
    JwSnapTarget* getSnapTarget() const { return snapTarget; }
    JwSnapMovableGrid* getSnapMovableGrid() const { return movableGrid; }
    JwSnapWorldGrid* getSnapWorldGrid() const { return worldGrid; }
    JwBlueBoxDragger* getBlueBoxDragger() const { return blueBox; }
    JwTransformerDragger* getTovraBoxDragger() const { return tovraBox; }
    JwTovraDotSelWatcher* getTovraDotSelWatcher() const { return tovraDotSelWatcher; }

    // ---- snapping ----
    void setSnapTargetSnapping(int flag);
    void setSnapMovableGridSnapping(int flag);
    void setSnapWorldGridSnapping(int flag);
    // Snapping is separate from being enabled. The manager has no member for it; the answer comes
    // from the guide itself through isGuideSnapping.
    int isSnapTargetSnapping() const;
    int isSnapMovableGridSnapping() const;
    int isSnapWorldGridSnapping() const;
    void setNothingSnapping(int flag);
    // TRUE only once the world grid exists and no guide snaps.
    virtual int isNothingSnapping();
    // The world grid's spacing (made when needed).
    virtual SbVec3f getSnapWorldGridSpacing();
    // Sets the class-wide pick normal switch of the infinite grid.
    int enablePickNormalToWorldGrid(int flag);

    // ---- immigrant dragger (each makes it first) ----
    void setImmigrantDraggerGeometry(SoNode* node);
    void addImmigrantDraggerFinishCallback(DraggerCB* callback, void* data);
    void removeImmigrantDraggerFinishCallback(DraggerCB* callback, void* data);
    // The four results come back through the references, and no return value reports a failure.
    void getImmigrantDraggerTransformParams(SbVec3f& translation, SbRotation& rotation,
                                            SbVec3f& scaleFactor, SbRotation& scaleOrientation);
    int enableImmigrantDraggerCalculateStartScale(int flag);
    int enableImmigrantDraggerInteractiveScaling(int flag);
    int enableImmigrantDraggerBBoxDisplay(int flag);
    int enableImmigrantDraggerCursorUnderGeomBottom(int flag);
    int enableImmigrantDraggerAlignNormalToEdges(int flag);

    // ---- placement ----
    SoNode* getTovraWheelPlacementGeom();
    SoNode* getTovraHookPlacementGeom();
    SoNode* getSnapTargetPlacementGeom();
    SoNode* getSnapMovableGridPlacementGeom();
    // Gives position and orientation only; unlike the immigrant dragger's parameters, no scale is
    // reported.
    void getTovraWheelPlacement(SbVec3f& translation, SbRotation& rotation);
    void getTovraHookPlacement(SbVec3f& translation, SbRotation& rotation);
    void getSnapTargetPlacement(SbVec3f& translation, SbRotation& rotation);
    void getSnapMovableGridPlacement(SbVec3f& translation, SbRotation& rotation);

    // ---- secondary draggers ----
    SoDragger* getUnusedSecondaryDragger();
    int isASecondaryDragger(SoDragger* dragger) const;
    // A dragger not in use is ignored.
    void releaseSecondaryDragger(SoDragger* dragger);
    // Affects only draggers made later; those already in the free and used lists are left as they
    // are.
    void setSecondaryDraggerCreationMethod(DraggerCreationMethod* method) {
        secondaryDraggerCreationMethod = method;
    }

    // ---- subselection ----
    void turnOffDraggersForSubselection();
    // Counterpart of turnOffDraggersForSubselection; call the two in matched pairs, since saved
    // settings are kept on stacks.
    void restoreDraggersAfterSubselectionGone();
    void turnOffAllDraggers();
    void restoreAllDraggers();

    // ---- view dependence ----
    void addIconicObject(JwIconicObject* object);
    void removeIconicObject(JwIconicObject* object);
    int getNumIconicObjects() const { return static_cast<int>(iconicObjects.size()); }
    virtual void updateViewDependentDraggers();
    void updateContextDependentStuff(int a, int b, int c);
    void setDraggersBboxForViewAll(int flag);
    int isDraggersBboxForViewAll() const { return draggersBboxForViewAll; }
    void setIgnoreDraggersInBbox(int flag);
    int isIgnoreDraggersInBbox() const { return ignoreDraggersInBbox; }

    // ---- selection operations ----
    void moveSelectionToGuide(JwSelection* selection);
    // Differs from moveSelectionToGuide in what is moved: the selection's center instead of the
    // selection.
    void moveSelectionCenterToGuide(JwSelection* selection);
    void rotateSelectionToGuide(JwSelection* selection);
    // Has no GuideMove value of its own, because its target comes from the selection's geometry
    // and not from a guide.
    void moveSelectionPivotToGeometricCenter(JwSelection* selection);

    int getChangeCount() const { return changeCount; }
    // Shutdown: drops every tool and listener tie; afterwards only deleted.
    virtual void release();

private:
    struct GestureListener {
        GestureCB* function;
        void* data;
    };
    struct NotifyListener {
        NotifyCB* function;
        void* data;
    };
    struct ModeListener {
        ModeChangeCB* function;
        void* data;
    };
    enum ToolGroup { TOOLS_AFTER_FIRST, TOOLS_BEFORE_LAST, TOOLS_BOTH_LAST };
    // Tells moveToGuide which variant to run, so the three public guide operations can share one
    // body.
    enum GuideMove { MOVE_TO_GUIDE, MOVE_CENTER_TO_GUIDE, ROTATE_TO_GUIDE };
    // Static and given its list, so the same function can serve the start, middle and end
    // listeners.
    static void callListeners(const std::vector<GestureListener>& list, JwMotionGesture* gesture);
    static void callNotify(const std::vector<NotifyListener>& list);
    void callModeChange();

    JwScene* currentScene() const;
    void createPluginState();
    // A write can come back through stateChangedCB and applyState, so a setter that writes its
    // field has to settle when it is called again with the value it already holds.
    void writeStateField(const char* name, int value);
    SoField* stateField(const char* name) const;
    void applyState(SoField* changed);
    void applyGridField(SoField* from, const char* gridFieldName);
    // The callbacks from here on are static because a plain function pointer cannot carry an
    // object; the data argument brings the manager along.
    static void stateChangedCB(void* data, JwPluginState* state, SoField* field);
    static void sceneChangedCB(void* data);
    // A drag executes one command many times, and final tells its last execution from the earlier
    // ones. The word is special in C++ only in certain places, so it is a legal parameter name.
    static void commandExecuteCB(void* data, JwCommand* command, int final);
    static void dbChangeCB(void* data, const ZvDBChangeData* change);

    // Whatever this ties to a dragger has to come off through removeDraggerCallbacks before the
    // manager goes away, or the dragger would call back with a dead address.
    void giveDraggerCallbacks(SoDragger* dragger);
    void removeDraggerCallbacks(SoDragger* dragger);
    static void draggerStartCB(void* data, SoDragger* dragger);
    static void draggerMotionCB(void* data, SoDragger* dragger);
    static void draggerFinishCB(void* data, SoDragger* dragger);
    void releaseCustomMasterDragger();

    JwBlueBoxDragger* createBlueBoxDragger();
    JwImmigrantDragger* createImmigrantDragger();
    JwTovraHookDragger* createTovraHookDragger();
    JwTovraplaneDragger* createTovraplaneDragger();
    JwJackDragger* createTovraWheelDragger();
    JwSnapTarget* createSnapTarget();
    JwSnapMovableGrid* createSnapMovableGrid();
    JwSnapWorldGrid* createSnapWorldGrid();
    // The slot is a reference to one of the tool pointers below, so the result lands in the member
    // itself and Tool is deduced from it: passing snapTarget makes Tool JwSnapTarget.
    template <typename Tool>
    Tool* createTool(Tool*& slot);

    // One switchable tool: its dragger, flag, groups and enable steps.
    struct ToolSwitch;
    // Describes the tool chosen by which, so that enabling, attaching and detaching can be written
    // once for all switchable tools.
    ToolSwitch toolSwitch(int which);
    void setToolEnabled(int which, int flag);
    void attachTool(int which, JwScene* scene);
    // The scene is an argument so that a tool can be taken out of a scene that is no longer the
    // current one.
    void detachTool(int which, JwScene* scene);
    void setGuideSnapping(JwLayoutGuide* guide, int flag, const char* field);
    int isGuideSnapping(JwLayoutGuide* guide) const;
    // Takes the common SoDragger base, so the wheel, hook, snap target and movable grid getters
    // can share it.
    SoNode* placementGeom(SoDragger* tool, const char* name);
    void toolPlacement(SoDragger* tool, SbVec3f& translation, SbRotation& rotation);
    void moveToGuide(JwSelection* selection, GuideMove move);
    void touchAllDraggers();

    std::vector<GestureListener> startCallbacks;
    std::vector<GestureListener> middleCallbacks;
    std::vector<GestureListener> endCallbacks;
    std::vector<ModeListener> modeChangeCallbacks;
    std::vector<NotifyListener> interactionStartCallbacks;
    std::vector<NotifyListener> interactionEndCallbacks;
    // ViewChangeStartCB and NotifyCB are the same function type, which is why the view change
    // lists can use NotifyListener too.
    std::vector<NotifyListener> viewChangeStartCallbacks;
    std::vector<NotifyListener> viewChangeEndCallbacks;
    JwCommandManager* commandManager = nullptr;
    JwSnapManager* snapManager = nullptr;
    JwSceneManager* sceneManager = nullptr;
    JwTovraDotSelWatcher* tovraDotSelWatcher = nullptr;
    JwStateManager* stateManager = nullptr;
    JwPluginState* state = nullptr;
    JwScene* scene = nullptr;
    MasterDraggerMode masterDraggerMode = TOVRA_BOX;
    int overrideMasterBlueBoxWithNone = FALSE;
    // The seven tools start switched off. Each flag is kept apart from the tool's pointer, so a
    // choice made before any scene exists is not lost.
    int tovraHookEnabled = FALSE;
    int tovraplaneEnabled = FALSE;
    int immigrantEnabled = FALSE;
    int tovraWheelEnabled = FALSE;
    int movableGridEnabled = FALSE;
    int snapTargetEnabled = FALSE;
    int worldGridEnabled = FALSE;
    int masterSurroundScaleBehavior = 1;
    // Stacks let turn-offs nest, last in, first out: saving TOVRA_BOX and then NONE gives back
    // NONE first and TOVRA_BOX second. A push without its matching pop would shift every later
    // restore.
    std::vector<MasterDraggerMode> modeStack;
    std::vector<int> tovraplaneStack;
    std::vector<int> tovraWheelStack;
    std::vector<int> tovraHookStack;
    std::vector<unsigned short> linePatternStack;
    JwTovraHookDragger* tovraHook = nullptr;
    JwTovraplaneDragger* tovraplane = nullptr;
    JwImmigrantDragger* immigrant = nullptr;
    JwTransformerDragger* tovraBox = nullptr;
    JwBlueBoxDragger* blueBox = nullptr;
    // Typed as the general SoDragger because a caller supplies it. It need not be a JwDragger, a
    // case the handle switches answer with TRUE.
    SoDragger* customMaster = nullptr;
    JwJackDragger* tovraWheel = nullptr;
    JwSnapTarget* snapTarget = nullptr;
    JwSnapMovableGrid* movableGrid = nullptr;
    JwSnapWorldGrid* worldGrid = nullptr;
    SoDragger* currentDragger = nullptr;
    int interactionStarted = FALSE;
    DraggerCreationMethod* secondaryDraggerCreationMethod = nullptr;
    // Together with the used list this forms a pool: a released dragger can be handed out again
    // instead of a new one being made.
    std::vector<SoDragger*> freeSecondaryDraggers;
    std::vector<SoDragger*> usedSecondaryDraggers;
    int ignoreDraggersInBbox = FALSE;
    int draggersBboxForViewAll = FALSE;
    // Not referenced: an iconic object leaves the list when it loses its
    // node or dies.
    std::vector<JwIconicObject*> iconicObjects;
    int changeCount = 0;
    // One flag for the whole program, shared by all managers, so a second manager does not
    // register the gesture types again.
    static inline bool gestureClassesDone = false;
};
