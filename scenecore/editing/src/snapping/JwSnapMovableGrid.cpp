/*
 * Gives the snap grid a drawn plane and a placer, a handle by which the user drags it onto other
 * surfaces. The constructor builds the parts and their defaults, and sensors copy spacing and
 * extents to the drawn grid. updateHighlight turns displayState into the placer, colours and grid
 * that show. In a drag, startCB records the grid's frame, motionCB derives a new one from the
 * surface under the pointer and issues a motion command, and finishCB ends it. A modifier key
 * restarts this sequence, with savedDisplayState carrying the state across.
 */
#include <scenecore/Jw3DGrid.h>
#include <scenecore/JwCommandManager.h>
#include <scenecore/JwFieldUndo.h>
#include <scenecore/JwManagerManager.h>
#include <scenecore/JwMinSizeMaxSize.h>
#include <scenecore/JwSnapMovableGrid.h>
#include <scenecore/SbBox3f.h>
#include <scenecore/SoBaseColor.h>
#include <scenecore/SoCacheElement.h>
#include <scenecore/SoFieldSensor.h>
#include <scenecore/SoGetBoundingBoxAction.h>
#include <scenecore/SoHandleEventAction.h>
#include <scenecore/SoKeyboardEvent.h>
#include <scenecore/SoLocateHighlight.h>
#include <scenecore/SoMatrixTransform.h>
#include <scenecore/SoPath.h>
#include <scenecore/SoPickStyle.h>
#include <scenecore/SoPickedPoint.h>
#include <scenecore/SoPickedPointList.h>
#include <scenecore/SoSeparator.h>
#include <scenecore/SoSwitch.h>

#include "JwSnapFeedbackGeometry.h"
#include "JwSnapGridScenes.h"

SO_KIT_SOURCE(JwSnapMovableGrid, JwSnapGrid)

namespace {

// The rotation whose matrix has these rows.
SbRotation movableGridRows(const SbVec3f& a, const SbVec3f& b, const SbVec3f& c) {
    // Each row is the image of one axis: rows (0, 0, -1), (0, 1, 0), (1, 0, 0) turn x to -z and z
    // to x. They must be perpendicular unit vectors in right-handed order, since a rotation cannot
    // hold a mirrored frame.
    return SbRotation(
        SbMatrix(a[0], a[1], a[2], 0, b[0], b[1], b[2], 0, c[0], c[1], c[2], 0, 0, 0, 0, 1));
}

// Which child of "placerSwitch" shows in each display state.
constexpr int kPlacerGray = 0;
constexpr int kPlacerLocate = 1;
constexpr int kPlacerMoving = 2;
constexpr int kPlacerSnapped = 3;

}  // namespace

void JwSnapMovableGrid::initClass() {
    if (!classTypeId.isBad()) return;
    JwSnapGrid::initClass();
    JwMinSizeMaxSize::initClass();
    SO_KIT_INIT_CLASS(JwSnapMovableGrid, JwSnapGrid, "JwSnapMovableGrid");
}

JwSnapMovableGrid::JwSnapMovableGrid() {
    SO_KIT_CONSTRUCTOR(JwSnapMovableGrid);
    // Parents are entered before their children, and the order of siblings matters: the four
    // children of placerSwitch take the numbers in the kPlacer constants, and colorSwitch has the
    // snappable colour as 0 and the grey one as 1.
    SO_KIT_ADD_CATALOG_ENTRY(placerSep, SoSeparator, TRUE, topSeparator, , FALSE);
    SO_KIT_ADD_CATALOG_ENTRY(placerPickStyle, SoPickStyle, TRUE, placerSep, , FALSE);
    SO_KIT_ADD_CATALOG_ENTRY(placerMinSizeMaxSize, JwMinSizeMaxSize, TRUE, placerSep, , TRUE);
    SO_KIT_ADD_CATALOG_ENTRY(placerSwitch, SoSwitch, TRUE, placerSep, , FALSE);
    SO_KIT_ADD_CATALOG_ENTRY(placerGrayLocate, SoLocateHighlight, TRUE, placerSwitch, , TRUE);
    SO_KIT_ADD_CATALOG_ENTRY(placerGray, SoSeparator, TRUE, placerGrayLocate, , TRUE);
    SO_KIT_ADD_CATALOG_ENTRY(placerLocate, SoLocateHighlight, TRUE, placerSwitch, , TRUE);
    SO_KIT_ADD_CATALOG_ENTRY(placer, SoSeparator, TRUE, placerLocate, , TRUE);
    SO_KIT_ADD_CATALOG_ENTRY(placerMoving, SoSeparator, TRUE, placerSwitch, , TRUE);
    SO_KIT_ADD_CATALOG_ENTRY(placerSnapped, SoSeparator, TRUE, placerSwitch, , TRUE);
    SO_KIT_ADD_CATALOG_ENTRY(colorSwitch, SoSwitch, TRUE, topSeparator, , FALSE);
    SO_KIT_ADD_CATALOG_ENTRY(snappableColor, SoBaseColor, TRUE, colorSwitch, , TRUE);
    SO_KIT_ADD_CATALOG_ENTRY(grayOutColor, SoBaseColor, TRUE, colorSwitch, , TRUE);
    SO_KIT_ADD_CATALOG_ENTRY(gridSwitch, SoSwitch, TRUE, topSeparator, , FALSE);
    SO_KIT_ADD_CATALOG_ENTRY(gridShape, SoSeparator, TRUE, gridSwitch, , TRUE);
    if (firstInstance) {
        const snapfeedback::OstrelReadingScope toolkitNames;
        size_t size = 0;
        const char* bytes = snapGridScene("jwSnapMovableGrid.ot", &size);
        readDefaultParts("jwSnapMovableGrid.ot", bytes, size);
    }
    SO_KIT_INIT_INSTANCE();
    gridMinExtents.setContainer(this);
    gridMaxExtents.setContainer(this);
    setAllDefaultParts();
    displayState = INACTIVE;
    updateHighlight();
    addStartCallback(&JwSnapMovableGrid::startCB);
    addMotionCallback(&JwSnapMovableGrid::motionCB);
    addFinishCallback(&JwSnapMovableGrid::finishCB);
    addOtherEventCallback(&JwSnapMovableGrid::otherEventCB);
    for (SoFieldSensor*& sensor : sensors) {
        // Priority 0 makes a sensor fire at once, so the drawn grid has the new value before the
        // field assignment returns.
        sensor = new SoFieldSensor(&JwSnapMovableGrid::gridFieldsChangedCB, this);
        sensor->setPriority(0);
    }
    setUpConnections(TRUE, TRUE);
    addConstructionAidModeChangeCB(&JwSnapMovableGrid::constructionAidModeChangedCB, this);
}

JwSnapMovableGrid::~JwSnapMovableGrid() {
    // Without the removal a later mode change would call into a destroyed object. Function and
    // data must match the pair that was added.
    removeConstructionAidModeChangeCB(&JwSnapMovableGrid::constructionAidModeChangedCB, this);
    for (SoFieldSensor*& sensor : sensors) {
        delete sensor;
        sensor = nullptr;
    }
    if (gridNode != nullptr) gridNode->unref();
}

void JwSnapMovableGrid::setAllDefaultParts() {
    auto* size = static_cast<JwMinSizeMaxSize*>(getAnyPart("placerMinSizeMaxSize", TRUE));
    // The placer is 75 pixels tall at any distance.
    size->minSizeInPixels = 75;
    size->maxSizeInPixels = 75;
    // With this off, the size is worked out when updateContextDependentGeometry asks for it.
    size->recalcAlways = FALSE;
    setAnyPartAsDefault("placerGray", "jwSnapMovableGridPlacerGray", TRUE, TRUE);
    setAnyPartAsDefault("placer", "jwSnapMovableGridPlacer", TRUE, TRUE);
    setAnyPartAsDefault("placerMoving", "jwSnapMovableGridPlacerMoving", TRUE, TRUE);
    setAnyPartAsDefault("placerSnapped", "jwSnapMovableGridPlacerSnapped", TRUE, TRUE);
    for (const char* part : {"placerLocate", "placerGrayLocate"}) {
        auto* locate = static_cast<SoLocateHighlight*>(getAnyPart(part, TRUE));
        locate->color.setValue(0.8f, 0.3f, 0.1f);
        locate->style = SoLocateHighlight::EMISSIVE_DIFFUSE;
    }
    // Both colour sets have to be read before makeGridShape is called below, which uses them for
    // the new grid.
    readLineColors("snappableColor", "jwSnapMovableGridSnappableColor",
                   "jwSnapMovableGridSnappableCenterLineColor",
                   "jwSnapMovableGridSnappableTenthLineColor", snappableColors);
    readLineColors("grayOutColor", "jwSnapMovableGridGrayOutColor",
                   "jwSnapMovableGridGrayOutCenterLineColor",
                   "jwSnapMovableGridGrayOutTenthLineColor", grayOutColors);
    SoSeparator* shape = makeGridShape();
    shape->ref();
    setAnyPartAsDefault("gridShape", shape, TRUE, TRUE);
    shape->unref();
}

SoSeparator* JwSnapMovableGrid::makeGridShape() {
    if (gridNode != nullptr) gridNode->unref();
    gridNode = new Jw3DGrid;
    gridNode->ref();
    setLineColors(gridNode, grayOutColors);
    SbVec3f value;
    // Values go to this object's fields and to the grid node alike, because the sensors do not
    // exist yet when the constructor gets here. A name that the scene lacks leaves both as they
    // were.
    if (snapgridscene::translation("jwSnapMovableGridGridSpacing", value)) {
        gridSpacing = value;
        gridNode->gridSpacing = value;
    }
    if (snapgridscene::translation("jwSnapMovableGridGridMinExtents", value)) {
        gridMinExtents = value;
        gridNode->gridMinExtents = value;
    }
    if (snapgridscene::translation("jwSnapMovableGridGridMaxExtents", value)) {
        gridMaxExtents = value;
        gridNode->gridMaxExtents = value;
    }
    SbColor color;
    if (snapgridscene::color("jwSnapMovableGridHighlightUnsnappedColor", color))
        gridNode->highlightUnsnappedColor = color;
    if (snapgridscene::color("jwSnapMovableGridHighlightSnappedColor", color))
        gridNode->highlightSnappedColor = color;
    return makeShapeFor(gridNode, snappableColors.line);
}

// Runs from the sensors and, with a null sensor, from setUpConnections. Comparing first spares the
// grid node a notification when nothing changed.
void JwSnapMovableGrid::gridFieldsChangedCB(void* data, SoSensor*) {
    auto* self = static_cast<JwSnapMovableGrid*>(data);
    Jw3DGrid* grid = self->gridNode;
    if (grid == nullptr) return;
    if (grid->gridSpacing.getValue() != self->gridSpacing.getValue())
        grid->gridSpacing = self->gridSpacing.getValue();
    if (grid->gridMinExtents.getValue() != self->gridMinExtents.getValue())
        grid->gridMinExtents = self->gridMinExtents.getValue();
    if (grid->gridMaxExtents.getValue() != self->gridMaxExtents.getValue())
        grid->gridMaxExtents = self->gridMaxExtents.getValue();
}

// Returns the earlier state so that a caller can restore it: going from on to off returns TRUE.
// Asking for the state already in force does nothing and returns that state, unless doItAlways is
// set.
SbBool JwSnapMovableGrid::setUpConnections(SbBool onOff, SbBool doItAlways) {
    if (!doItAlways && connectionsSetUp == onOff) return onOff;
    SoField* fields[3] = {&gridSpacing, &gridMinExtents, &gridMaxExtents};
    if (onOff) {
        JwSnapGrid::setUpConnections(TRUE, FALSE);
        // Picks up changes made to the fields while the sensors were detached.
        gridFieldsChangedCB(this, nullptr);
        for (int i = 0; i < 3; ++i)
            if (sensors[i] != nullptr && sensors[i]->getAttachedField() != fields[i])
                sensors[i]->attach(fields[i]);
    } else {
        for (SoFieldSensor* sensor : sensors)
            if (sensor != nullptr && sensor->getAttachedField() != nullptr) sensor->detach();
        JwSnapGrid::setUpConnections(FALSE, FALSE);
    }
    connectionsSetUp = onOff;
    return !onOff;
}

// The added bit matches the tag that motionCB puts on its placement motion.
int JwSnapMovableGrid::getWhatMovesToRespondTo() const {
    // The grid also follows its own moves.
    return JwSnapGrid::getWhatMovesToRespondTo() | JwMotionGesture::MOVABLE_GRID;
}

void JwSnapMovableGrid::setActivatedRenderState(int state) {
    JwSnapGrid::setActivatedRenderState(state);
    // savedDisplayState has to change too, because startCB begins from it and would otherwise
    // bring back the old state.
    displayState = savedDisplayState = state ? ACTIVE : INACTIVE;
    updateHighlight();
}

void JwSnapMovableGrid::updateHighlight() {
    int placerChild = 0, colorChild = 0, gridChild = 0;
    // A null colors leaves the line colours alone, which suits MOVING, where the grid is switched
    // off and only the placer shows. An unknown state returns before a switch is touched.
    const LineColors* colors = &snappableColors;
    switch (displayState) {
        case INACTIVE:
            placerChild = kPlacerGray;
            colorChild = 1;
            colors = &grayOutColors;
            break;
        case ACTIVE: placerChild = kPlacerLocate; break;
        case MOVING:
            placerChild = kPlacerMoving;
            gridChild = snapfeedback::kNoChild;
            colors = nullptr;
            break;
        case SNAPPED: placerChild = kPlacerSnapped; break;
        default: return;
    }
    setSwitchValue(placerSwitch.getValue(), placerChild);
    setSwitchValue(colorSwitch.getValue(), colorChild);
    setSwitchValue(gridSwitch.getValue(), gridChild);
    if (colors != nullptr) setLineColors(gridNode, *colors);
}

SbPlane JwSnapMovableGrid::getGridPlane() {
    const SbVec3f origin = getPlacementTranslation();
    SbVec3f x, y, z;
    getWorldAxisDirs(x, y, z);
    return SbPlane(y, origin);
}

void JwSnapMovableGrid::getBoundingBox(SoGetBoundingBoxAction* action) {
    if (!boundPlacementTool(action)) JwSnapGrid::getBoundingBox(action);
}

// Marking the part as default keeps it out of written files; the constructor sets up its size
// anew.
void JwSnapMovableGrid::setDefaultOnNonWritingFields() {
    placerMinSizeMaxSize.setDefault(TRUE);
    JwSnapGrid::setDefaultOnNonWritingFields();
}

void JwSnapMovableGrid::updateContextDependentGeometry(int first, int, int) {
    if (!first) return;
    static_cast<JwMinSizeMaxSize*>(getAnyPart("placerMinSizeMaxSize", TRUE))->recalc();
}

void JwSnapMovableGrid::saveUndoItemsForMotionGesture() { saveMotionMatrixUndo(); }

void JwSnapMovableGrid::constructionAidModeChangedCB(void* data, void*) {
    auto* self = static_cast<JwSnapMovableGrid*>(data);
    // Other drags may then pick the grid's surface, but not the placer.
    const int on = isInConstructionAidMode();
    self->setPlacerPickable(!on);
    if (self->gridNode != nullptr)
        self->gridNode->pickStyle = on ? Jw3DGrid::SOLID : Jw3DGrid::UNPICKABLE;
}

void JwSnapMovableGrid::setPlacerPickable(int flag) {
    // UNPICKABLE lets pick rays pass through the placer to what lies behind it; SHAPE is normal
    // picking.
    static_cast<SoPickStyle*>(getAnyPart("placerPickStyle", TRUE))->style =
        flag ? SoPickStyle::SHAPE : SoPickStyle::UNPICKABLE;
}

// ---- dragging by the placer --------------------------------------------------------------

int JwSnapMovableGrid::getDragStartState() {
    // Only a hit on the placer starts a move, known by the switch above the picked geometry or by
    // the name of a surrogate. A hit on the grid itself gives the resting state.
    if (SoNode* node = pickedSwitchBelowThis())
        if (node == getAnyPart("placerSwitch", FALSE)) return MOVING;
    if (getSurrogatePartPickedName() == "placer") return MOVING;
    return getActivatedRenderState() ? ACTIVE : INACTIVE;
}

void JwSnapMovableGrid::startCB(void*, SoDragger* dragger) {
    auto* self = static_cast<JwSnapMovableGrid*>(dragger);
    const SoEvent* event = self->getEvent();
    self->shiftAtStart = event != nullptr && event->wasShiftDown();
    self->controlAtStart = event != nullptr && event->wasCtrlDown();
    self->translateAlongNormal = self->controlAtStart;
    self->constrainToAxis = self->shiftAtStart;
    // A restart asks for no new undo step, so that a drag with key changes can stay one step to
    // undo.
    if (!self->isDuringGestureRestart()) self->startsNewUndoStep = TRUE;
    // After a restart from MOVING the saved state is MOVING again, which skips the pick test
    // below: the drag goes on whatever the pointer now hits. A fresh drag starts from a resting
    // state and is tested.
    self->displayState = self->savedDisplayState;
    if (self->displayState == INACTIVE || self->displayState == ACTIVE)
        self->displayState = self->getDragStartState();
    if (self->displayState != MOVING) return;
    self->currentDragPoint = self->getWorldStartingPoint();
    self->startNormalizedPosition = self->getNormalizedLocaterPosition();
    self->beginPlacementDrag();
    self->updateHighlight();
}

void JwSnapMovableGrid::beginPlacementDrag() {
    // finishCB leaves the mode on during a restart, so it is entered once for the whole drag.
    if (!isDuringGestureRestart()) setInConstructionAidMode(TRUE);
    SbVec3f axes[3];
    // This frame is the reference for the motions that follow. A restart takes it afresh, because
    // finishCB has ended the command measured from the old one.
    getWorldOriginAndAxes(dragOrigin, axes);
    dragRotation = movableGridRows(axes[0], axes[1], axes[2]);
    if (shiftAtStart) return;
    // The surface under the placer, not the grid itself.
    if (const SoPickedPoint* picked = pickedStartSurface(StartHit::FARTHEST))
        calculateTovraplane(const_cast<SoPickedPoint*>(picked), TRUE, TRUE, controlAtStart, FALSE);
}

// The surface frame may be read only after calculateTovraplane has filled it. The grid's rows are
// direction A, the normal and minus direction B: with A = x, B = y and normal = z they are x, z
// and -y, a right-handed set, where x, z and y would be a mirror image.
void JwSnapMovableGrid::motionCB(void*, SoDragger* dragger) {
    auto* self = static_cast<JwSnapMovableGrid*>(dragger);
    if (self->displayState == INACTIVE || self->displayState == ACTIVE) return;
    self->clearLocateHighlight();
    SoHandleEventAction* action = self->getHandleEventAction();
    auto* picked =
        action != nullptr ? const_cast<SoPickedPoint*>(action->getPickedPoint()) : nullptr;
    self->calculateTovraplane(picked, !self->shiftAtStart, !self->shiftAtStart,
                              self->controlAtStart, FALSE);
    self->currentDragPoint = self->tovraplanePoint;
    // The grid lies in the surface, its Y axis along the surface normal.
    self->issuePlacementMotion(
        movableGridRows(self->tovraplaneDirA, self->tovraplaneNormal, -self->tovraplaneDirB),
        JwMotionGesture::MOVABLE_GRID);
}

// Translation and rotation are totals since the grab, so rounding errors do not pile up from event
// to event. From an origin of (1, 0, 0) to a surface point of (4, 0, 2) the translation is (3, 0,
// 2). The rotation first undoes the starting orientation, then applies the new one.
void JwSnapMovableGrid::issuePlacementMotion(const SbRotation& rotation, int whatToMove) {
    startRotateAndTranslateCommand(SbMatrix::identity(), dragOrigin, whatToMove);
    continueRotateAndTranslateCommand(tovraplanePoint - dragOrigin,
                                      dragRotation.inverse() * rotation);
}

void JwSnapMovableGrid::finishCB(void*, SoDragger* dragger) {
    auto* self = static_cast<JwSnapMovableGrid*>(dragger);
    // A press that did not grab the placer began no placement, so there is no mode or command to
    // end.
    if (self->displayState == INACTIVE || self->displayState == ACTIVE) return;
    self->clearLocateHighlight();
    // A restart keeps the drag going: the grid stays in its moving state so
    // that the new grab resumes it.
    if (!self->isDuringGestureRestart()) {
        setInConstructionAidMode(FALSE);
        self->displayState = self->savedDisplayState =
            self->getActivatedRenderState() ? ACTIVE : INACTIVE;
        self->updateHighlight();
    }
    // The command ends on a restart as well; the next motion starts a new one from the frame that
    // beginPlacementDrag records.
    self->endMotionCommand();
}

// Shift or Control pressed or released mid-drag restarts the drag from the
// same point with the new modifiers.
void JwSnapMovableGrid::otherEventCB(void*, SoDragger* dragger) {
    // The function passed here stores the present state, from which startCB takes up the drag
    // again.
    auto* self = static_cast<JwSnapMovableGrid*>(dragger);
    self->restartOnModifierKey([self] { self->savedDisplayState = self->displayState; });
}
