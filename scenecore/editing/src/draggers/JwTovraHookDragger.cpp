/*
 * Runs a tool with three grips: the placer moves the hook alone, the carrier moves the selection
 * with it, and the rotator turns both. dragStart reads the modifier keys and the grip and records
 * the starting placement. Each drag event then finds the surface plane under the cursor or a
 * rotation, and feeds it to the single open command of the base class. dragFinish undoes the
 * temporary pick settings and closes that command. A modifier key pressed mid-drag restarts this
 * cycle, so one-time steps are skipped while isDuringGestureRestart is true.
 */
#include <scenecore/JwCommandManager.h>
#include <scenecore/JwFieldUndo.h>
#include <scenecore/JwManagerManager.h>
#include <scenecore/JwMinSizeMaxSize.h>
#include <scenecore/JwMotionCommand.h>
#include <scenecore/JwScene.h>
#include <scenecore/JwSceneManager.h>
#include <scenecore/JwSelection.h>
#include <scenecore/JwSnapManager.h>
#include <scenecore/JwSnapSource.h>
#include <scenecore/JwTangibleObject.h>
#include <scenecore/JwTovraHookDragger.h>
#include <scenecore/SbBox3f.h>
#include <scenecore/SoCacheElement.h>
#include <scenecore/SoGetBoundingBoxAction.h>
#include <scenecore/SoHandleEventAction.h>
#include <scenecore/SoKeyboardEvent.h>
#include <scenecore/SoLocateHighlight.h>
#include <scenecore/SoMatrixTransform.h>
#include <scenecore/SoNodeKitPath.h>
#include <scenecore/SoPath.h>
#include <scenecore/SoPickedPoint.h>
#include <scenecore/SoPickedPointList.h>
#include <scenecore/SoSeparator.h>
#include <scenecore/SoSwitch.h>
#include <scenecore/SoTransform.h>

#include "JwPlacementDraggerParts.h"

SO_KIT_SOURCE(JwTovraHookDragger, JwQuolmDragger)

namespace {

// These are SoSwitch's special whichChild values, which are not child numbers: -3 shows all
// children together and -1 shows none.
constexpr int kHookShowAll = -3;
constexpr int kHookShowNone = -1;

// The rotation whose matrix rows are a, b and c.
SbRotation hookRowsRotation(const SbVec3f& a, const SbVec3f& b, const SbVec3f& c) {
    // With vectors as rows, the rotation carries x onto a, y onto b and z onto c. The rows must be
    // unit length, perpendicular and right-handed, because a rotation cannot hold scale or
    // mirroring.
    return SbRotation(
        SbMatrix(a[0], a[1], a[2], 0, b[0], b[1], b[2], 0, c[0], c[1], c[2], 0, 0, 0, 0, 1));
}

}  // namespace

void JwTovraHookDragger::initClass() {
    if (!classTypeId.isBad()) return;
    // The parent class and the size node used in the catalog are registered before this class.
    JwQuolmDragger::initClass();
    JwMinSizeMaxSize::initClass();
    SO_KIT_INIT_CLASS(JwTovraHookDragger, JwQuolmDragger, "JwTovraHookDragger");
}

JwTovraHookDragger::JwTovraHookDragger() {
    SO_KIT_CONSTRUCTOR(JwTovraHookDragger);
    // Naming geomSeparator as right sibling puts this node and overallStyle ahead of the geometry,
    // so their effect reaches it during traversal.
    SO_KIT_ADD_CATALOG_ENTRY(minSizeMaxSize, JwMinSizeMaxSize, TRUE, topSeparator, geomSeparator,
                             TRUE);
    SO_KIT_ADD_CATALOG_ENTRY(overallStyle, SoGroup, TRUE, topSeparator, geomSeparator, FALSE);
    SO_KIT_ADD_CATALOG_ENTRY(initialPlacementGeomSwitch, SoSwitch, TRUE, geomSeparator, , FALSE);
    SO_KIT_ADD_CATALOG_ENTRY(initialPlacementGeom, SoSeparator, TRUE, initialPlacementGeomSwitch, ,
                             TRUE);
    SO_KIT_ADD_CATALOG_ENTRY(placerSwitch, SoSwitch, TRUE, geomSeparator, , FALSE);
    SO_KIT_ADD_CATALOG_ENTRY(placerLocate, SoLocateHighlight, TRUE, placerSwitch, , TRUE);
    SO_KIT_ADD_CATALOG_ENTRY(placer, SoSeparator, TRUE, placerLocate, , TRUE);
    SO_KIT_ADD_CATALOG_ENTRY(placerActive, SoSeparator, TRUE, placerSwitch, , TRUE);
    SO_KIT_ADD_CATALOG_ENTRY(carrierSwitch, SoSwitch, TRUE, geomSeparator, , FALSE);
    SO_KIT_ADD_CATALOG_ENTRY(carrierLocate, SoLocateHighlight, TRUE, carrierSwitch, , TRUE);
    SO_KIT_ADD_CATALOG_ENTRY(carrier, SoSeparator, TRUE, carrierLocate, , TRUE);
    SO_KIT_ADD_CATALOG_ENTRY(carrierActive, SoSeparator, TRUE, carrierSwitch, , TRUE);
    SO_KIT_ADD_CATALOG_ENTRY(rotatorSwitch, SoSwitch, TRUE, topSeparator, , FALSE);
    SO_KIT_ADD_CATALOG_ENTRY(rotatorLocate, SoLocateHighlight, TRUE, rotatorSwitch, , TRUE);
    SO_KIT_ADD_CATALOG_ENTRY(rotator, SoSeparator, TRUE, rotatorLocate, , TRUE);
    // A second switch below the active child lets the knobs, child 0, be shown with or without the
    // circle, child 1.
    SO_KIT_ADD_CATALOG_ENTRY(rotatorActiveSubSwitch, SoSwitch, TRUE, rotatorSwitch, , TRUE);
    SO_KIT_ADD_CATALOG_ENTRY(rotatorActiveKnobs, SoSeparator, TRUE, rotatorActiveSubSwitch, , TRUE);
    SO_KIT_ADD_CATALOG_ENTRY(rotatorActiveCircle, SoSeparator, TRUE, rotatorActiveSubSwitch, ,
                             TRUE);
    SO_KIT_ADD_CATALOG_ENTRY(circleAxisFeedbackSep, SoSeparator, TRUE, topSeparator, , FALSE);
    SO_KIT_ADD_CATALOG_ENTRY(circleAxisFeedbackTransform, SoTransform, TRUE, circleAxisFeedbackSep,
                             , FALSE);
    SO_KIT_ADD_CATALOG_ENTRY(circleXAxisFeedbackSwitch, SoSwitch, TRUE, circleAxisFeedbackSep, ,
                             FALSE);
    SO_KIT_ADD_CATALOG_ENTRY(circleXAxisFeedbackActive, SoSeparator, TRUE,
                             circleXAxisFeedbackSwitch, , TRUE);
    SO_KIT_ADD_CATALOG_ENTRY(circleFeedbackSep, SoSeparator, TRUE, topSeparator, , FALSE);
    SO_KIT_ADD_CATALOG_ENTRY(circleFeedbackTransformSwitch, SoSwitch, TRUE, circleFeedbackSep, ,
                             FALSE);
    SO_KIT_ADD_CATALOG_ENTRY(circleFeedbackTransform, SoTransform, TRUE,
                             circleFeedbackTransformSwitch, , FALSE);
    SO_KIT_ADD_CATALOG_ENTRY(xCircleFeedbackSwitch, SoSwitch, TRUE, circleFeedbackSep, , FALSE);
    SO_KIT_ADD_CATALOG_ENTRY(xCircleFeedback, SoSeparator, TRUE, xCircleFeedbackSwitch, , TRUE);
    SO_KIT_ADD_CATALOG_ENTRY(yCircleFeedbackSwitch, SoSwitch, TRUE, circleFeedbackSep, , FALSE);
    SO_KIT_ADD_CATALOG_ENTRY(yCircleFeedback, SoSeparator, TRUE, yCircleFeedbackSwitch, , TRUE);
    SO_KIT_ADD_CATALOG_ENTRY(zCircleFeedbackSwitch, SoSwitch, TRUE, circleFeedbackSep, , FALSE);
    SO_KIT_ADD_CATALOG_ENTRY(zCircleFeedback, SoSeparator, TRUE, zCircleFeedbackSwitch, , TRUE);
    // The default scene is read once, by the first instance, before the instance is set up.
    if (firstInstance) jwReadPlacementDraggerParts(&readDefaultParts, "jwTovraHookDragger.ot");
    SO_KIT_INIT_INSTANCE();

    // The scene has no jwHookXAxisFeedbackActive: that part stays empty.
    static const char* const namedParts[][2] = {
        {"overallStyle", "jwHookOverallStyle"},
        {"initialPlacementGeom", "jwHookInitialPlacementGeom"},
        {"placer", "jwHookPlacer"},
        {"placerActive", "jwHookPlacerActive"},
        {"rotator", "jwHookRotator"},
        {"rotatorActiveKnobs", "jwHookRotatorActiveKnobs"},
        {"rotatorActiveCircle", "jwHookRotatorActiveCircle"},
        {"carrier", "jwHookCarrier"},
        {"carrierActive", "jwHookCarrierActive"},
        {"xCircleFeedback", "jwHookXCircleFeedback"},
        {"yCircleFeedback", "jwHookYCircleFeedback"},
        {"zCircleFeedback", "jwHookZCircleFeedback"},
        {"circleXAxisFeedbackActive", "jwHookXAxisFeedbackActive"}};
    for (const auto& part : namedParts) setAnyPartAsDefault(part[0], part[1]);
    // One screen size whatever the distance.
    auto* size = static_cast<JwMinSizeMaxSize*>(getAnyPart("minSizeMaxSize", TRUE));
    size->minSizeInPixels = 75;
    size->maxSizeInPixels = 75;
    // With constant recalculation off, updateContextDependentGeometry is what asks for a new size.
    size->recalcAlways = FALSE;
    setHighlight(FALSE);
    // showRotateFeedback writes its placement into these two transforms.
    setAnyPart("circleAxisFeedbackTransform", new SoTransform);
    setAnyPart("circleFeedbackTransform", new SoTransform);
    for (const char* locate : {"placerLocate", "carrierLocate", "rotatorLocate"}) {
        auto* highlight = static_cast<SoLocateHighlight*>(getAnyPart(locate, TRUE));
        highlight->color = SbColor(0.8f, 0.3f, 0.1f);
        highlight->style = SoLocateHighlight::EMISSIVE_DIFFUSE;
    }

    for (const char* sw : {"initialPlacementGeomSwitch", "circleXAxisFeedbackSwitch",
                           "circleFeedbackTransformSwitch", "xCircleFeedbackSwitch",
                           "yCircleFeedbackSwitch", "zCircleFeedbackSwitch"})
        showChild(sw, kHookShowNone);

    addStartCallback(&JwTovraHookDragger::dragStartCB);
    addMotionCallback(&JwTovraHookDragger::dragCB);
    addFinishCallback(&JwTovraHookDragger::dragFinishCB);
    addOtherEventCallback(&JwTovraHookDragger::otherEventCB);
    addValueChangedCallback(&JwTovraHookDragger::valueChangedCB);
    setUpConnections(TRUE, TRUE);
    // This registration holds a plain pointer to the dragger, so the destructor has to remove it.
    addConstructionAidModeChangeCB(&JwTovraHookDragger::constructionAidModeChangedCB, this);
}

JwTovraHookDragger::~JwTovraHookDragger() {
    removeConstructionAidModeChangeCB(&JwTovraHookDragger::constructionAidModeChangedCB, this);
    // Drops the reference taken in enableSnapSource; the pointer is null if that was never called.
    if (ownSnapSource != nullptr) ownSnapSource->unref();
}

void JwTovraHookDragger::enableSnapSource(int on) {
    JwSnapManager* snaps = getSnapManager();
    if (snaps == nullptr) return;
    // The source is made on first use and then reused, so isSnapSourceInstalled can recognize it
    // by address.
    if (ownSnapSource == nullptr) {
        ownSnapSource = new JwSnapSource;
        ownSnapSource->ref();
    }
    if (!on) {
        // Another source stays where it is.
        if (snaps->getSnapSource() == ownSnapSource) snaps->setSnapSource(nullptr);
        return;
    }
    // Settings from an earlier use are cleared before the new ones are written.
    ownSnapSource->setToDefaults();
    ownSnapSource->sourceType = JwSnapSource::POINTS;
    // The snap point is set to (0,0,0) further down; together with a path to the motion matrix,
    // that stands for the hook's own origin.
    SoNodeKitPath* toMatrix = createPathToAnyPart("motionMatrix", TRUE);
    ownSnapSource->pathToPoints = toMatrix;
    SoPath* toSelection = nullptr;
    JwSceneManager* scenes = getSceneManager();
    JwScene* scene = scenes != nullptr ? scenes->getCurrentScene() : nullptr;
    JwSelection* master = scene != nullptr ? scene->getMasterSelection() : nullptr;
    // Without a scene, a master selection or a selection path, toSelection stays null. The copy
    // keeps the snap source independent of later changes to the selection's path.
    if (master != nullptr && master->getSelectionPath() != nullptr)
        toSelection = master->getSelectionPath()->copy();
    ownSnapSource->pathToSource = toSelection;
    // A connected field would take its value from the connection again, so it is disconnected
    // before a fixed value is set.
    if (ownSnapSource->point.isConnected()) ownSnapSource->point.disconnect();
    ownSnapSource->point = SbVec3f(0, 0, 0);
    if (ownSnapSource->pointBasedSnapOrient.isConnected())
        ownSnapSource->pointBasedSnapOrient.disconnect();
    ownSnapSource->pointBasedSnapOrient = SbRotation::identity();
    snaps->setSnapSource(ownSnapSource);
}

int JwTovraHookDragger::isSnapSourceInstalled() {
    JwSnapManager* snaps = getSnapManager();
    // The null tests matter: before the first enableSnapSource both sides could be null, and the
    // comparison alone would then report a source as installed.
    return snaps != nullptr && snaps->getSnapSource() != nullptr && ownSnapSource != nullptr &&
           snaps->getSnapSource() == ownSnapSource;
}

int JwTovraHookDragger::getWhatMovesToRespondTo() const {
    // The flags are bits, so they combine into one mask.
    return JwMotionCommand::SELECTION | JwMotionCommand::CENTER | JwMotionCommand::TOVRA_HOOK;
}

void JwTovraHookDragger::constructionAidModeChangedCB(void* data, void*) {
    // startPlacement turns construction aid mode on, and the hook is unpickable while it lasts, so
    // picks reach the surface below instead of the hook being moved.
    static_cast<JwDragger*>(data)->setPickable(!isInConstructionAidMode());
}

void JwTovraHookDragger::showChild(const char* part, int which) {
    auto* sw = static_cast<SoSwitch*>(getAnyPart(part, TRUE));
    // Writing the same value again would still notify, so it is avoided.
    if (sw->whichChild.getValue() != which) sw->whichChild = which;
}

void JwTovraHookDragger::setHighlight(int on) {
    // Child 0 of each grip switch is the resting geometry inside its locate highlight, and child 1
    // is the active geometry.
    for (const char* sw : {"placerSwitch", "rotatorSwitch", "carrierSwitch"})
        showChild(sw, on == 1 ? 1 : 0);
    showChild("rotatorActiveSubSwitch", on != 0 ? kHookShowAll : kHookShowNone);
}

void JwTovraHookDragger::getDraggerPlacement(SbVec3f& translation, SbRotation& rotation) {
    SbVec3f scale;
    SbRotation scaleOrientation;
    // The matrix is split into its parts and the scale is dropped, so callers see position and
    // rotation alone.
    getTransformFast(getMotionMatrix(), translation, rotation, scale, scaleOrientation);
}

void JwTovraHookDragger::setDefaultOnNonWritingFields() {
    // Fields marked as default are left out when the dragger is written; the constructor sets
    // these parts up anew.
    minSizeMaxSize.setDefault(TRUE);
    circleAxisFeedbackTransform.setDefault(TRUE);
    JwQuolmDragger::setDefaultOnNonWritingFields();
}

void JwTovraHookDragger::updateContextDependentGeometry(int first, int, int third) {
    if (!first && !third) return;
    // FALSE means the size node is not built just to be recalculated.
    if (auto* size = static_cast<JwMinSizeMaxSize*>(getAnyPart("minSizeMaxSize", FALSE)))
        size->recalc();
}

// A hook move that follows a motion gesture undoes with it.
void JwTovraHookDragger::saveUndoItemsForMotionGesture() { saveMotionMatrixUndo(); }

void JwTovraHookDragger::getBoundingBox(SoGetBoundingBoxAction* action) {
    // The base class computes the box when boundPlacementTool returns zero.
    if (!boundPlacementTool(action)) JwQuolmDragger::getBoundingBox(action);
}

void JwTovraHookDragger::valueChangedCB(void*, SoDragger* dragger) {
    auto* self = static_cast<JwTovraHookDragger*>(dragger);
    // Setting the motion matrix below changes the value again and would call back into this
    // function; the flag stops that recursion.
    if (self->inValueChanged) return;
    self->inValueChanged = TRUE;
    // The hook never keeps a scale.
    SbVec3f translation;
    SbRotation rotation;
    self->getDraggerPlacement(translation, rotation);
    SbMatrix m;
    // The matrix is rebuilt with unit scale about the origin. A hook at (1,2,3) that was scaled by
    // 2 keeps its position and rotation and returns to scale 1.
    m.setTransform(translation, rotation, SbVec3f(1, 1, 1), SbRotation::identity(),
                   SbVec3f(0, 0, 0));
    self->setMotionMatrix(m);
    self->inValueChanged = FALSE;
}

int JwTovraHookDragger::whichPart() {
    // A switch found on the pick path decides alone: if it is none of the three grips, the answer
    // is NO_PART and surrogate names are not tried.
    if (SoNode* node = pickedSwitchBelowThis()) {
        if (node == getAnyPart("placerSwitch", FALSE)) return PLACER;
        if (node == getAnyPart("rotatorSwitch", FALSE)) return ROTATOR;
        if (node == getAnyPart("carrierSwitch", FALSE)) return CARRIER;
        return NO_PART;
    }
    // With no switch on the path, the pick may have landed on geometry that stands in for a part,
    // which is known by name.
    const SbName& name = getSurrogatePartPickedName();
    if (name == "placer") return PLACER;
    if (name == "rotator") return ROTATOR;
    if (name == "carrier") return CARRIER;
    return NO_PART;
}

void JwTovraHookDragger::dragStartCB(void*, SoDragger* dragger) {
    static_cast<JwTovraHookDragger*>(dragger)->dragStart();
}
void JwTovraHookDragger::dragCB(void*, SoDragger* dragger) {
    static_cast<JwTovraHookDragger*>(dragger)->drag();
}
void JwTovraHookDragger::dragFinishCB(void*, SoDragger* dragger) {
    static_cast<JwTovraHookDragger*>(dragger)->dragFinish();
}

// Shift or Control pressed or released mid-drag restarts the drag with the
// new modifiers, on the same grip and in the same undo step.
void JwTovraHookDragger::otherEventCB(void*, SoDragger* dragger) {
    auto* self = static_cast<JwTovraHookDragger*>(dragger);
    // The grip is copied now because dragFinish clears currentPart and restartPart. The lambda
    // puts it back into restartPart, where dragStart looks first.
    const int part = self->currentPart;
    self->restartOnModifierKey([self, part] { self->restartPart = part; });
}

void JwTovraHookDragger::dragStart() {
    const SoEvent* event = getEvent();
    translateAlongNormal = event != nullptr && event->wasCtrlDown();
    constrainToAxis = event != nullptr && event->wasShiftDown();
    // On a restart the flag keeps the FALSE that endMotionCommand left, so the new command joins
    // the undo step of the interrupted one.
    if (!isDuringGestureRestart()) startsNewUndoStep = TRUE;
    // After a restart the cursor may no longer be over the grip, so the remembered part takes
    // precedence over a new pick.
    currentPart = restartPart != NO_PART ? restartPart : whichPart();
    currentDragPoint = getWorldStartingPoint();
    startNormalizedPosition = getNormalizedLocaterPosition();
    switch (currentPart) {
        case ROTATOR: rotatorStart(); break;
        case CARRIER:
            // This comes before startPlacement and is undone in dragFinish. The placer leaves the
            // selection pickable, so the hook can be set on the selected object itself.
            setSelectionPickable(FALSE);
            startPlacement();
            break;
        case PLACER: startPlacement(); break;
        default: break;
    }
    updateFeedback();
}

// Records the hook's world position and orientation at the start. They stay fixed for the drag,
// and moveAndOrient measures each motion against them.
void JwTovraHookDragger::startPlacement() {
    // A restart leaves the mode as it is, because endPlacement does not switch it off then.
    if (!isDuringGestureRestart()) setInConstructionAidMode(TRUE);
    const SbMatrix localToWorld = getLocalToWorldMatrix();
    localToWorld.multVecMatrix(SbVec3f(0, 0, 0), dragOrigin);
    SbVec3f axes[3];
    for (int i = 0; i < 3; ++i) {
        SbVec3f unit(0, 0, 0);
        unit[i] = 1.0f;
        localToWorld.multDirMatrix(unit, axes[i]);
        // Each axis is normalized on its own to remove scale from the matrix, since
        // hookRowsRotation needs unit rows.
        axes[i].normalize();
    }
    startOrientation = hookRowsRotation(axes[0], axes[1], axes[2]);
    // With Shift held the drag does not follow a surface, so no starting plane is taken from one.
    if (constrainToAxis) return;
    SoHandleEventAction* action = getHandleEventAction();
    if (action == nullptr) return;
    const SoPickedPoint* picked = nullptr;
    // On a fresh drag the pick list can contain the hook itself, and points whose path runs
    // through this dragger are passed over. On a restart the action's current picked point is used
    // directly.
    if (isDuringGestureRestart()) {
        picked = action->getPickedPoint();
    } else {
        const SoPickedPointList& list = action->getPickedPointList();
        for (int i = list.getLength() - 1; i >= 0 && picked == nullptr; --i)
            if (!list[i]->getPath()->containsNode(this)) picked = list[i];
    }
    // If nothing suitable was picked, the plane values remain as they were.
    if (picked != nullptr)
        calculateTovraplane(const_cast<SoPickedPoint*>(picked), TRUE, TRUE, translateAlongNormal,
                            FALSE);
}

// Carried objects must not catch the picks that steer them.
void JwTovraHookDragger::setSelectionPickable(int pickable) {
    JwSceneManager* scenes = getSceneManager();
    JwScene* scene = scenes != nullptr ? scenes->getCurrentScene() : nullptr;
    if (scene == nullptr) return;
    for (int i = 0; i < scene->getNumSelections(); ++i) {
        JwSelection* selection = scene->getSelection(i);
        JwObject* object = selection != nullptr ? selection->getObject() : nullptr;
        // Empty selections and objects that are not tangible are skipped, which also makes the
        // cast below valid.
        if (object == nullptr || !object->isOfType(JwTangibleObject::getClassTypeId())) continue;
        auto* tangible = static_cast<JwTangibleObject*>(object);
        // With a subselection just that piece changes; otherwise the whole node does.
        if (JwSelectionDetail* detail = selection->getSubselectionDetail())
            tangible->setSubselectionDetailPickable(pickable, TRUE, detail);
        else
            tangible->setNodePickable(pickable);
        // The object's draggers follow the same setting, as they too could catch the pick.
        tangible->setDraggerPickable(pickable);
    }
}

void JwTovraHookDragger::endPlacement() {
    clearLocateHighlight();
    // During a restart the mode stays on, so the new drag continues under the same pick rules.
    if (!isDuringGestureRestart()) setInConstructionAidMode(FALSE);
}

void JwTovraHookDragger::rotatorStart() {
    dragCenter.setValue(0, 0, 0);
    // Shift selects free rotation about the hook's origin. Without it the hook turns about its own
    // y axis. Center and axis are local, and the matrix passed along places them in the world.
    if (constrainToAxis) {
        initRotate3DDrag(getLocalToWorldMatrix());
    } else {
        dragAxis.setValue(0, 1, 0);
        initRotate1DDrag(getLocalToWorldMatrix());
    }
}

void JwTovraHookDragger::drag() {
    // Rotation turns the hook and the selection together, so the hook keeps its place relative to
    // what it holds.
    constexpr int kHookAndSelection = JwMotionCommand::SELECTION | JwMotionCommand::TOVRA_HOOK;
    switch (currentPart) {
        case ROTATOR:
            if (constrainToAxis)
                rotate3DDrag(getLocalToWorldMatrix(), kHookAndSelection);
            else
                rotate1DDrag(getLocalToWorldMatrix(), kHookAndSelection);
            break;
        case CARRIER: carrierDrag(); break;
        case PLACER: placerDrag(); break;
        default: break;
    }
}

// Refreshes the plane's point, normal and directions from the pick of the current event. The
// placer and carrier drags call it first, because moveAndOrient and their target rotations read
// those values.
void JwTovraHookDragger::calcDragTovraplane() {
    clearLocateHighlight();
    SoHandleEventAction* action = getHandleEventAction();
    auto* picked =
        action != nullptr ? const_cast<SoPickedPoint*>(action->getPickedPoint()) : nullptr;
    // Shift turns both surface flags off. The picked point can be null here, when there is no
    // action or nothing is under the cursor.
    calculateTovraplane(picked, !constrainToAxis, !constrainToAxis, translateAlongNormal, FALSE);
    currentDragPoint = tovraplanePoint;
}

void JwTovraHookDragger::placerDrag() {
    // The hook's y axis takes the surface normal. On a floor with normal (0,1,0), A = (1,0,0) and
    // B = (0,0,-1), the rows are (1,0,0), (0,1,0) and (0,0,1), which is no rotation. Negating B
    // keeps the rows right-handed.
    calcDragTovraplane();
    // The hook stands on the surface.
    moveAndOrient(hookRowsRotation(tovraplaneDirA, tovraplaneNormal, -tovraplaneDirB),
                  JwMotionCommand::TOVRA_HOOK);
}

void JwTovraHookDragger::carrierDrag() {
    calcDragTovraplane();
    SoHandleEventAction* action = getHandleEventAction();
    const SoPickedPoint* picked = action != nullptr ? action->getPickedPoint() : nullptr;
    // Used when nothing lies under the cursor: the selection then moves but keeps the orientation
    // it had at the start.
    SbRotation target = startOrientation;
    if (picked != nullptr && picked->getPath() != nullptr) {
        // The hook's Y axis points into the surface.
        target = hookRowsRotation(-tovraplaneDirA, -tovraplaneNormal, -tovraplaneDirB);
    } else {
        // The plane vectors are set to the negated hook axes, so that the formula in the other
        // branch would give the starting orientation again. This keeps the plane in agreement with
        // the target when there is no surface.
        SbVec3f x, y, z;
        startOrientation.multVec(SbVec3f(1, 0, 0), x);
        startOrientation.multVec(SbVec3f(0, 1, 0), y);
        startOrientation.multVec(SbVec3f(0, 0, 1), z);
        x.normalize();
        y.normalize();
        z.normalize();
        tovraplaneDirA = -x;
        tovraplaneNormal = -y;
        tovraplaneDirB = -z;
    }
    moveAndOrient(target, JwMotionCommand::SELECTION | JwMotionCommand::TOVRA_HOOK);
}

void JwTovraHookDragger::moveAndOrient(const SbRotation& target, int whatMoves) {
    // The start takes effect on the first motion event and is ignored afterwards, so a press
    // without motion opens no command.
    startRotateAndTranslateCommand(SbMatrix::identity(), dragOrigin, whatMoves);
    // Both values are totals since the start. From (1,0,0) to a plane point (4,0,2) the
    // translation is (3,0,2). The rotation takes away the starting orientation and then applies
    // the target.
    continueRotateAndTranslateCommand(tovraplanePoint - dragOrigin,
                                      startOrientation.inverse() * target);
}

void JwTovraHookDragger::dragFinish() {
    // These tests need currentPart, so it is cleared after them. Clearing restartPart as well
    // makes the next ordinary drag pick its grip anew.
    if (currentPart == CARRIER) setSelectionPickable(TRUE);
    if (currentPart == CARRIER || currentPart == PLACER) endPlacement();
    currentPart = restartPart = NO_PART;
    updateFeedback();
    // Closes the command if motion opened one; after a press without motion this does nothing.
    endMotionCommand();
}

void JwTovraHookDragger::updateFeedback() {
    // Several switches change here, so notification is held back and a single touch at the end
    // reports them together.
    const SbBool wasNotifying = enableNotify(FALSE);
    updateCircleFeedback();
    setHighlight(FALSE);
    switch (currentPart) {
        case ROTATOR:
            showChild("rotatorSwitch", 1);
            // Free rotation shows child 0, the knobs, alone; rotation about one axis adds the
            // circle.
            showChild("rotatorActiveSubSwitch", constrainToAxis ? 0 : kHookShowAll);
            break;
        case CARRIER: showChild("carrierSwitch", 1); break;
        case PLACER: showChild("placerSwitch", 1); break;
        default: break;
    }
    enableNotify(wasNotifying);
    touch();
}

void JwTovraHookDragger::updateCircleFeedback() {
    // Hiding everything first removes what an earlier grip or modifier left visible.
    for (const char* sw :
         {"circleXAxisFeedbackSwitch", "circleFeedbackTransformSwitch", "xCircleFeedbackSwitch",
          "yCircleFeedbackSwitch", "zCircleFeedbackSwitch"})
        showChild(sw, kHookShowNone);
    if (currentPart == ROTATOR) showRotateFeedback();
}

void JwTovraHookDragger::showRotateFeedback() {
    showChild("circleFeedbackTransformSwitch", kHookShowAll);
    if (auto* xf = static_cast<SoTransform*>(getAnyPart("circleFeedbackTransform", FALSE))) {
        // The circles are drawn at the hook's origin and at its own size.
        xf->translation = SbVec3f(0, 0, 0);
        xf->scaleFactor = SbVec3f(1, 1, 1);
    }
    if (constrainToAxis) {
        // Free rotation has no single axis, so the three circles appear and the marker on the ring
        // stays hidden.
        for (const char* sw :
             {"xCircleFeedbackSwitch", "yCircleFeedbackSwitch", "zCircleFeedbackSwitch"})
            showChild(sw, 0);
        return;
    }
    showChild("circleXAxisFeedbackSwitch", 0);
    auto* xf = static_cast<SoTransform*>(getAnyPart("circleAxisFeedbackTransform", TRUE));
    // The marker goes where the drag began, flattened onto the plane y = 0. A start at (3,5,4)
    // gives (3,0,4) with length 5, so the direction is (0.6,0,0.8) and the marker sits at
    // (1.05,0,1.4).
    const SbVec3f s = getLocalStartingPoint();
    SbVec3f direction(s[0], 0, s[2]);
    // A start on the axis has no direction on the ring: keep the marker at +z.
    if (direction.length() == 0.0f) direction.setValue(0, 0, 1);
    direction.normalize();
    xf->translation = direction * 1.75f;
    // Turns the marker's +z axis outward along that direction.
    xf->rotation = SbRotation(SbVec3f(0, 0, 1), direction);
}
