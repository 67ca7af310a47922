/*
 * Supplies the behaviour that the editor's draggers share around a drag, leaving the geometry of
 * the motion to other methods. Start and finish callbacks bracket each drag and listen for view
 * changes in between, so that a change of view can end the drag. Separately, a dragger can follow
 * gestures of the motion manager: the start records matrices, and each middle step rebuilds the
 * motion matrix from them. The rest finds the selection, object or clone that a dragger belongs
 * to, hides and restores the handles of the master dragger, and spreads construction-aid mode to
 * its listeners. The projectors made in the constructor are owned by the dragger and serve as
 * working state for the drag methods.
 */
#include <platformgl/Gl.h>
#include <scenecore/JwCloneObject.h>
#include <scenecore/JwCommandManager.h>
#include <scenecore/JwDragger.h>
#include <scenecore/JwFieldUndo.h>
#include <scenecore/JwManagerManager.h>
#include <scenecore/JwMotionGesture.h>
#include <scenecore/JwMotionManager.h>
#include <scenecore/JwObject.h>
#include <scenecore/JwScene.h>
#include <scenecore/JwSceneManager.h>
#include <scenecore/JwSelection.h>
#include <scenecore/JwShapeObject.h>
#include <scenecore/JwTangibleObject.h>
#include <scenecore/SbBox3f.h>
#include <scenecore/SbCylinderPlaneProjector.h>
#include <scenecore/SbLineProjector.h>
#include <scenecore/SbPlaneProjector.h>
#include <scenecore/SbSphereSheetProjector.h>
#include <scenecore/SoCacheElement.h>
#include <scenecore/SoGLLazyElement.h>
#include <scenecore/SoGLRenderAction.h>
#include <scenecore/SoGetBoundingBoxAction.h>
#include <scenecore/SoHandleEventAction.h>
#include <scenecore/SoKeyboardEvent.h>
#include <scenecore/SoMatrixTransform.h>
#include <scenecore/SoPath.h>
#include <scenecore/SoPickStyle.h>
#include <scenecore/SoPickedPoint.h>
#include <scenecore/SoPickedPointList.h>
#include <scenecore/SoSwitch.h>
#include <scenecore/ZvHiddenLinePassElement.h>
#include <scenecore/ZvNode.h>

#include <algorithm>

SO_KIT_SOURCE(JwDragger, SoDragger)

void JwDragger::initClass() {
    if (!classTypeId.isBad()) return;
    SO_KIT_INIT_CLASS(JwDragger, SoDragger, "JwDragger");
}

JwDragger::JwDragger() {
    SO_KIT_CONSTRUCTOR(JwDragger);
    SO_KIT_ADD_CATALOG_ENTRY(pickStyle, SoPickStyle, TRUE, topSeparator, geomSeparator, FALSE);
    // Both limits are cosines against the line of sight. Above 0.975 a direction is within about
    // 13 degrees of it, and up to 0.025 it is within about 1.4 degrees of being square to it.
    SO_KIT_ADD_FIELD(minPointAtEyeDot, (0.975f));
    SO_KIT_ADD_FIELD(maxPerpToEyeDot, (0.025f));
    // The catalog entries and fields must be declared before this line, and parts such as
    // pickStyle can be fetched only after it.
    SO_KIT_INIT_INSTANCE();
    addStartCallback(&JwDragger::startCB, this);
    addFinishCallback(&JwDragger::finishCB, this);
    planeProjector = new SbPlaneProjector(FALSE);
    screenPlaneProjector = new SbPlaneProjector(FALSE);
    cylinderProjector = new SbCylinderPlaneProjector(0.9f, TRUE);
    lineProjector = new SbLineProjector;
    sphereProjector = new SbSphereSheetProjector(TRUE);
    setPickable(TRUE);
    // During construction a virtual call stops at this class, so a derived class has to force its
    // own call from its constructor.
    setUpConnections(TRUE, TRUE);
}

JwDragger::~JwDragger() {
    // The highlight and the clone path both hold references, which have to be given back while the
    // members are still valid.
    clearLocateHighlight();
    setRespondingClonePath(nullptr);
    delete planeProjector;
    delete screenPlaneProjector;
    delete cylinderProjector;
    delete lineProjector;
    delete sphereProjector;
}

int JwDragger::setTranslatableCenterEnabled(int flag) {
    const int previous = translatableCenterEnabled;
    translatableCenterEnabled = flag;
    return previous;
}

// Keeps one level of saved state. A second call before restoreEnabledHandles would overwrite the
// first values with the already changed ones, which is why hideMasterDraggerHandles guards against
// repeats.
void JwDragger::enableHandlesAndSaveForRestore(int rotate, int scale, int translate) {
    savedRotateHandlesEnabled = setRotateHandlesEnabled(rotate);
    savedScaleHandlesEnabled = setScaleHandlesEnabled(scale);
    savedTranslateHandlesEnabled = setTranslateHandlesEnabled(translate);
}

void JwDragger::restoreEnabledHandles() {
    setRotateHandlesEnabled(savedRotateHandlesEnabled);
    setScaleHandlesEnabled(savedScaleHandlesEnabled);
    setTranslateHandlesEnabled(savedTranslateHandlesEnabled);
}

namespace {
// Yields null when there is no manager, no master, or a master that is not one of the editor's
// draggers.
JwDragger* jwMasterJwDragger(JwMotionManager* motion) {
    SoDragger* master = motion != nullptr ? motion->getMasterDragger() : nullptr;
    return master != nullptr && master->isOfType(JwDragger::getClassTypeId())
               ? static_cast<JwDragger*>(master)
               : nullptr;
}
}  // namespace

// The handle states are saved inside the master, while this dragger just remembers that it did the
// hiding. A dragger that is itself the master leaves its handles alone.
void JwDragger::hideMasterDraggerHandles() {
    JwDragger* master = jwMasterJwDragger(getMotionManager());
    if (master == nullptr || master == this || masterHandlesHidden) return;
    master->enableHandlesAndSaveForRestore(FALSE, FALSE, FALSE);
    masterHandlesHidden = TRUE;
}

void JwDragger::restoreMasterDraggerHandles() {
    if (!masterHandlesHidden) return;
    // Cleared before the lookup, so the flag does not stay set when the master has gone in the
    // meantime.
    masterHandlesHidden = FALSE;
    if (JwDragger* master = jwMasterJwDragger(getMotionManager())) master->restoreEnabledHandles();
}

void JwDragger::setPickable(int flag) {
    auto* style = static_cast<SoPickStyle*>(getAnyPart("pickStyle", TRUE, FALSE, FALSE));
    // SHAPE is normal picking by geometry, and UNPICKABLE lets picks pass through to whatever lies
    // behind.
    if (style != nullptr)
        style->style.setValue(flag ? SoPickStyle::SHAPE : SoPickStyle::UNPICKABLE);
}

// Without a pick style part nothing blocks picking, so the answer is true and no part is created
// just to ask.
int JwDragger::isPickable() const {
    const SoNode* part = pickStyle.getValue();
    if (part == nullptr) return TRUE;
    return static_cast<const SoPickStyle*>(part)->style.getValue() != SoPickStyle::UNPICKABLE;
}

// ---- construction-aid mode ----

void JwDragger::setInConstructionAidMode(int flag) {
    // Setting the mode it already has notifies nobody. The mode is stored first, because listeners
    // read it back rather than receive it.
    if (flag == constructionAidMode) return;
    constructionAidMode = flag;
    if (constructionAidModeCallbacks == nullptr) return;
    // Works on a copy, so a listener that adds or removes entries cannot invalidate the iteration.
    const std::vector<AidModeListener> listeners = *constructionAidModeCallbacks;
    for (const AidModeListener& l : listeners) l.function(l.data, nullptr);
}

// The list is created on the first registration. Adding the same pair twice gives two entries and
// thus two calls.
void JwDragger::addConstructionAidModeChangeCB(ConstructionAidModeCB* function, void* data) {
    if (constructionAidModeCallbacks == nullptr)
        constructionAidModeCallbacks = new std::vector<AidModeListener>;
    constructionAidModeCallbacks->push_back({function, data});
}

// Draggers of one class share the function, so the data pointer has to match as well. One matching
// entry is removed per call, and a pair that is not found is ignored.
void JwDragger::removeConstructionAidModeChangeCB(ConstructionAidModeCB* function, void* data) {
    if (constructionAidModeCallbacks == nullptr) return;
    auto& list = *constructionAidModeCallbacks;
    auto it = std::find_if(list.begin(), list.end(), [&](const AidModeListener& l) {
        return l.function == function && l.data == data;
    });
    if (it != list.end()) list.erase(it);
}

// ---- kit behaviour ----

SbBool JwDragger::setUpConnections(SbBool onOff, SbBool doItAlways) {
    // A request for the current state is skipped unless forced, and returns that state; otherwise
    // the opposite of the new state is returned as the previous one.
    if (!doItAlways && connectionsSetUp == onOff) return onOff;
    SoDragger::setUpConnections(onOff, FALSE);
    if (onOff) updateContextDependentGeometry(TRUE, TRUE, TRUE);
    connectionsSetUp = onOff;
    return !onOff;
}

void JwDragger::getBoundingBox(SoGetBoundingBoxAction* action) {
    // In both cases the dragger adds nothing to the box. The cache is invalidated because the
    // result hangs on these flags, and a cached box would outlive a change to them.
    if (ignoreAllInBbox || bboxIsForViewAll) {
        SoCacheElement::invalidate(action->getState());
        return;
    }
    SoDragger::getBoundingBox(action);
}

void JwDragger::GLRender(SoGLRenderAction* action) {
    SoState* state = action->getState();
    // Draws nothing during the pass numbered 1.
    if (ZvHiddenLinePassElement::get(state) == 1) return;
    gl::PushAttrib(GL_ENABLE_BIT);
    // Makes the lazy element forget what it believes GL currently holds, so that the dragger's
    // material state is sent afresh.
    SoGLLazyElement::getInstance(state)->reset(state, SoLazyElement::ALL_MASK);
    SoDragger::GLRender(action);
    gl::PopAttrib();
}

// ---- drag start and finish, view changes ----

void JwDragger::startCB(void* data, SoDragger*) {
    // The view listener exists only for the length of a drag; finishCB removes the same function
    // and data pair.
    auto* self = static_cast<JwDragger*>(data);
    if (JwMotionManager* motion = self->getMotionManager())
        motion->addViewChangeStartCallback(&JwDragger::enterViewModeCB, self);
}

void JwDragger::finishCB(void* data, SoDragger*) {
    auto* self = static_cast<JwDragger*>(data);
    if (JwMotionManager* motion = self->getMotionManager())
        motion->removeViewChangeStartCallback(&JwDragger::enterViewModeCB, self);
}

void JwDragger::enterViewModeCB(void* data) {
    if (data != nullptr) static_cast<JwDragger*>(data)->enterViewMode();
}

void JwDragger::enterViewMode() {
    clearLocateHighlight();
    SoHandleEventAction* action = getHandleEventAction();
    // Releases the grab only when this dragger holds it, so a grab by another node is left in
    // place.
    if (action != nullptr && action->getGrabber() == this) action->releaseGrabber();
}

void JwDragger::clearLocateHighlight() {
    JwObject* object = locateHighlightObject;
    if (object == nullptr) return;
    // Cleared first, so that a nested call finds nothing left to release.
    locateHighlightObject = nullptr;
    if (ZvNode* node = object->getNode()) {
        static_cast<JwShapeObject*>(object)->locateHighlight(nullptr);
        // Gives back the node reference taken in calculateTovraplane; the object's own reference
        // goes last, since the object is still in use until here.
        node->unref();
    }
    object->unref();
}

// ---- following gestures ----

void JwDragger::registerMotionManagerInterest() {
    // Each registration needs a matching unregisterMotionManagerInterest before the dragger is
    // deleted, since the manager holds a bare pointer to it.
    JwMotionManager* motion = getMotionManager();
    if (motion == nullptr) return;
    motion->addGestureStartCallback(&JwDragger::gestureStartCB, this);
    motion->addGestureMiddleCallback(&JwDragger::gestureMiddleCB, this);
    motion->addGestureEndCallback(&JwDragger::gestureEndCB, this);
}

void JwDragger::unregisterMotionManagerInterest() {
    JwMotionManager* motion = getMotionManager();
    if (motion == nullptr) return;
    motion->removeGestureStartCallback(&JwDragger::gestureStartCB, this);
    motion->removeGestureMiddleCallback(&JwDragger::gestureMiddleCB, this);
    motion->removeGestureEndCallback(&JwDragger::gestureEndCB, this);
}

void JwDragger::gestureStartCB(void* data, JwMotionGesture* gesture) {
    auto* self = static_cast<JwDragger*>(data);
    // Both values are bit masks and one shared bit is enough: a gesture with 6 reaches a dragger
    // that responds to 4, but not one that responds to 1.
    if (gesture->getWhatToMove() & self->getWhatMovesToRespondTo())
        self->motionGestureStartResponse(gesture);
}

void JwDragger::gestureMiddleCB(void* data, JwMotionGesture* gesture) {
    auto* self = static_cast<JwDragger*>(data);
    if (gesture->getWhatToMove() & self->getWhatMovesToRespondTo())
        self->motionGestureMiddleResponse(gesture);
}

void JwDragger::gestureEndCB(void* data, JwMotionGesture* gesture) {
    auto* self = static_cast<JwDragger*>(data);
    if (gesture->getWhatToMove() & self->getWhatMovesToRespondTo())
        self->motionGestureEndResponse(gesture);
}

// The undo items are saved before anything moves, and the current matrix is kept as the base for
// the middle steps.
void JwDragger::motionGestureStartResponse(JwMotionGesture* gesture) {
    saveUndoItemsForMotionGesture();
    calculateGestureConversionMatrices(gesture);
    startMotionMatrix = getMotionMatrix();
}

// Row vectors: a product applies its left factor first.
void JwDragger::calculateGestureConversionMatrices(JwMotionGesture* gesture) {
    gestureToLocal = gesture->getWorkingToWorld() * getWorldToLocalMatrix();
    localToGesture = getLocalToWorldMatrix() * gesture->getWorldToWorking();
}

// Carries the gesture into local space and applies it ahead of the starting matrix. If one local
// unit is two working units, a gesture by 2 takes x to 2x, then 2x + 2, then x + 1, a local move
// by 1. Starting from startMotionMatrix each time keeps rounding errors from piling up over the
// steps.
void JwDragger::motionGestureMiddleResponse(JwMotionGesture* gesture) {
    SbMatrix g = gesture->getLocalGestureMatrix();
    if (gestureToLocal != SbMatrix::identity()) g = g * gestureToLocal;
    if (localToGesture != SbMatrix::identity()) g = localToGesture * g;
    setMotionMatrix(g * startMotionMatrix);
}

void JwDragger::invalidateWorldConversionMatrices() {
    // The toolkit dragger measures its path again when asked next.
    setTempPathToThis(nullptr);
}

// ---- the object and clone around this dragger ----

SoPath* JwDragger::getRespondingClonePath() const { return respondingClonePath; }

// The new path is referenced before the old one is released, so setting the same path again cannot
// delete it in between.
void JwDragger::setRespondingClonePath(SoPath* path) {
    if (path != nullptr) path->ref();
    if (respondingClonePath != nullptr) respondingClonePath->unref();
    respondingClonePath = path;
}

// Searches the current scene and returns the first selection whose tangible object uses this
// dragger, or null.
JwSelection* JwDragger::getSelectionUsingThisDragger() {
    JwSceneManager* scenes = getSceneManager();
    JwScene* scene = scenes != nullptr ? scenes->getCurrentScene() : nullptr;
    if (scene == nullptr) return nullptr;
    for (int i = 0; i < scene->getNumSelections(); ++i) {
        JwSelection* selection = scene->getSelection(i);
        JwObject* object = selection != nullptr ? selection->getObject() : nullptr;
        if (object == nullptr || !object->isOfType(JwTangibleObject::getClassTypeId())) continue;
        if (static_cast<JwTangibleObject*>(object)->getDragger() == this) return selection;
    }
    return nullptr;
}

JwObject* JwDragger::getObjectUsingThisDragger() {
    JwSelection* selection = getSelectionUsingThisDragger();
    return selection != nullptr ? selection->getObject() : nullptr;
}

// Looks for a clone above the object that holds this dragger and returns the path down to just
// above that object, or null. With nodes A, B, object, dragger the path is cut to A, B, and only A
// is tested, because the last node of the cut path is left out.
SoPath* JwDragger::createPathToNodeIfCloneAboveMyObject() {
    SoPath* made = createPathToThis();
    if (made == nullptr) return nullptr;
    made->ref();
    SoPath* path = made;
    const int length = path->getFullLength();
    if (length < 3 || path->getNode(length - 1) != this ||
        !path->getNode(length - 2)->isOfType(JwObject::getClassTypeId())) {
        made->unref();
        return nullptr;
    }
    path->truncate(length - 2);
    for (int i = 0; i < path->getFullLength() - 1; ++i) {
        SoNode* node = path->getNode(i);
        if (!node->isOfType(ZvNode::getClassTypeId())) continue;
        JwObject* object = static_cast<ZvNode*>(node)->getObject();
        if (object != nullptr && object->isOfType(JwCloneObject::getClassTypeId())) {
            // Drops the local reference without deleting, so the caller receives an unreferenced
            // path and has to reference it to keep it.
            made->unrefNoDelete();
            return made;
        }
    }
    made->unref();
    return nullptr;
}

// Restarts a running drag from its current point when one of the four key codes from 0xFFE1 to
// 0xFFE4 arrives, so that the drag is set up anew. It returns false, with nothing changed, unless
// this dragger holds the grab and the event is a keyboard event.
bool JwDragger::restartOnModifierKey(const std::function<void()>& keep) {
    SoHandleEventAction* action = getHandleEventAction();
    if (action == nullptr || action->getGrabber() != this) return false;
    const SoEvent* event = action->getEvent();
    if (event == nullptr || !event->isOfType(SoKeyboardEvent::getClassTypeId())) return false;
    const int key = static_cast<const SoKeyboardEvent*>(event)->getKey();
    if (key < 0xFFE1 || key > 0xFFE4) return false;
    // The flag covers both the release and the new grab, so code run by either can tell a restart
    // from a real finish or start; pickedStartSurface does so.
    duringGestureRestart = TRUE;
    action->releaseGrabber();
    if (keep) keep();
    setStartingPoint(currentDragPoint);
    action->setGrabber(this);
    duringGestureRestart = FALSE;
    action->setHandled();
    return true;
}

SoNode* JwDragger::pickedSwitchBelowThis() const {
    const SoPath* path = getPickPath();
    if (path == nullptr) return nullptr;
    const int length = path->getFullLength();
    int i = 0;
    while (i < length && path->getNode(i) != this) ++i;
    // Steps past this dragger first. If it is not on the path, the index is already beyond the end
    // and the result is null.
    for (++i; i < length; ++i) {
        SoNode* node = path->getNode(i);
        if (node->isOfType(SoSwitch::getClassTypeId())) return node;
    }
    return nullptr;
}

// The axes come out with unit length whatever the scale, but a shear in the matrix can leave them
// not square to each other.
void JwDragger::getWorldOriginAndAxes(SbVec3f& origin, SbVec3f axes[3]) {
    const SbMatrix localToWorld = getLocalToWorldMatrix();
    localToWorld.multVecMatrix(SbVec3f(0, 0, 0), origin);
    for (int i = 0; i < 3; ++i) {
        SbVec3f unit(0, 0, 0);
        unit[i] = 1.0f;
        localToWorld.multDirMatrix(unit, axes[i]);
        axes[i].normalize();
    }
}

// Finds a start hit that does not belong to this dragger, so its own handles are never taken for
// the surface. The list runs from front to back: with four hits, NEAREST tries 0, 1, 2, 3 and the
// other choice 3, 2, 1, 0.
const SoPickedPoint* JwDragger::pickedStartSurface(StartHit which) {
    SoHandleEventAction* action = getHandleEventAction();
    if (action == nullptr) return nullptr;
    if (isDuringGestureRestart()) return action->getPickedPoint();
    const SoPickedPointList& list = action->getPickedPointList();
    const int count = list.getLength();
    for (int n = 0; n < count; ++n) {
        const int i = which == StartHit::NEAREST ? n : count - 1 - n;
        if (list[i]->getPath() != nullptr && !list[i]->getPath()->containsNode(this))
            return list[i];
    }
    return nullptr;
}

void JwDragger::saveMotionMatrixUndo() {
    JwCommandManager* commands = JwManagerManager::getCommandManager();
    auto* motion = static_cast<SoMatrixTransform*>(getAnyPart("motionMatrix", FALSE));
    // The part is fetched without being created, so a dragger with no motion matrix saves nothing.
    if (commands == nullptr || motion == nullptr) return;
    commands->saveUndoItem(new JwFieldUndo(&motion->matrix, 100));
}

// Returns true when the bounds have been dealt with and the caller should not add the normal ones.
bool JwDragger::boundPlacementTool(SoGetBoundingBoxAction* action) {
    if (isIgnoreAllInBbox() == 1) {
        SoCacheElement::invalidate(action->getState());
        return true;
    }
    if (!isBboxIsForViewAll()) return false;
    SbVec3f origin;
    getMotionMatrix().multVecMatrix(SbVec3f(0, 0, 0), origin);
    // For a view-all the tool counts as a single point at its origin, so its position matters but
    // its size does not.
    action->extendBy(SbBox3f(origin, origin));
    action->setCenter(origin, TRUE);
    SoCacheElement::invalidate(action->getState());
    return true;
}
