/*
 * Keeps one JwInfinite3DGrid for each of the shape parts under a viewport switch, all in step with
 * a single set of kit fields. The constructor reads the default parts, builds and links the grids,
 * then attaches a sensor to each watched field, and a change in one of those fields is copied into
 * the grids. displayState chooses between a snappable and a grayed-out set of line colors, which
 * updateHighlight passes to the grids. Pick style follows construction aid mode through a callback
 * registered in the constructor and removed in the destructor. The action methods at the end hand
 * over to JwSnapGrid unless the traversal is in the scene's tools-before place.
 */
#include <scenecore/JwInfinite3DGrid.h>
#include <scenecore/JwManagerManager.h>
#include <scenecore/JwScene.h>
#include <scenecore/JwSceneManager.h>
#include <scenecore/JwSnapWorldGrid.h>
#include <scenecore/JwViewportSwitch.h>
#include <scenecore/SoBaseColor.h>
#include <scenecore/SoCallbackAction.h>
#include <scenecore/SoFieldSensor.h>
#include <scenecore/SoGetBoundingBoxAction.h>
#include <scenecore/SoGetMatrixAction.h>
#include <scenecore/SoHandleEventAction.h>
#include <scenecore/SoRayPickAction.h>
#include <scenecore/SoSearchAction.h>
#include <scenecore/SoSeparator.h>
#include <scenecore/SoSwitch.h>
#include <scenecore/SoWriteAction.h>

#include "JwSnapFeedbackGeometry.h"
#include "JwSnapGridScenes.h"

SO_KIT_SOURCE(JwSnapWorldGrid, JwSnapGrid)

void JwSnapWorldGrid::initClass() {
    // A repeated call returns here, so the type is registered once. The base class has to be
    // initialized first because registration needs its type as the parent.
    if (!classTypeId.isBad()) return;
    JwSnapGrid::initClass();
    SO_KIT_INIT_CLASS(JwSnapWorldGrid, JwSnapGrid, "JwSnapWorldGrid");
}

JwSnapWorldGrid::JwSnapWorldGrid() {
    SO_KIT_CONSTRUCTOR(JwSnapWorldGrid);
    // Each parent is entered before its children, since an entry names its parent part. Under
    // colorSwitch the order fixes the child numbers that updateHighlight uses: snappableColor is 0
    // and grayOutColor is 1.
    SO_KIT_ADD_CATALOG_ENTRY(colorSwitch, SoSwitch, TRUE, topSeparator, , FALSE);
    SO_KIT_ADD_CATALOG_ENTRY(snappableColor, SoBaseColor, TRUE, colorSwitch, , TRUE);
    SO_KIT_ADD_CATALOG_ENTRY(grayOutColor, SoBaseColor, TRUE, colorSwitch, , TRUE);
    SO_KIT_ADD_CATALOG_ENTRY(gridShapeViewportSwitch, JwViewportSwitch, TRUE, topSeparator, ,
                             FALSE);
    SO_KIT_ADD_CATALOG_ENTRY(gridShape0, SoSeparator, TRUE, gridShapeViewportSwitch, , TRUE);
    SO_KIT_ADD_CATALOG_ENTRY(gridShape1, SoSeparator, TRUE, gridShapeViewportSwitch, , TRUE);
    SO_KIT_ADD_CATALOG_ENTRY(gridShape2, SoSeparator, TRUE, gridShapeViewportSwitch, , TRUE);
    SO_KIT_ADD_CATALOG_ENTRY(gridShape3, SoSeparator, TRUE, gridShapeViewportSwitch, , TRUE);
    SO_KIT_ADD_FIELD(whichGridInPerspective, (1));
    SO_KIT_ADD_FIELD(isPerspectiveGridBounded, (TRUE));
    SO_KIT_ADD_FIELD(gridMinExtents, (-50.0f, -50.0f, -50.0f));
    SO_KIT_ADD_FIELD(gridMaxExtents, (50.0f, 50.0f, 50.0f));
    if (firstInstance) {
        // Not used by name again; it is a local so that its scope lasts until readDefaultParts has
        // returned.
        const snapfeedback::OstrelReadingScope toolkitNames;
        size_t size = 0;
        const char* bytes = snapGridScene("jwSnapWorldGrid.ot", &size);
        readDefaultParts("jwSnapWorldGrid.ot", bytes, size);
    }
    SO_KIT_INIT_INSTANCE();
    // Loads both color sets and creates the grids, so it has to come before updateHighlight and
    // setUpConnections, which write to them.
    setAllDefaultParts();
    displayState = INACTIVE;
    updateHighlight();
    for (SoFieldSensor*& sensor : sensors) {
        sensor = new SoFieldSensor(&JwSnapWorldGrid::gridFieldsChangedCB, this);
        // Priority 0 makes a sensor fire at once when its field changes instead of waiting in the
        // delay queue.
        sensor->setPriority(0);
    }
    // doItAlways is TRUE so that the connections are made whatever connectionsSetUp holds at this
    // point.
    setUpConnections(TRUE, TRUE);
    addConstructionAidModeChangeCB(&JwSnapWorldGrid::constructionAidModeChangedCB, this);
}

JwSnapWorldGrid::~JwSnapWorldGrid() {
    // The callback and the sensors carry a raw pointer to this object and reach into the grids, so
    // they go before the grids are released.
    removeConstructionAidModeChangeCB(&JwSnapWorldGrid::constructionAidModeChangedCB, this);
    for (SoFieldSensor*& sensor : sensors) {
        delete sensor;
        sensor = nullptr;
    }
    // The links are not referenced: undo them before any grid goes.
    for (JwInfinite3DGrid* grid : grids)
        if (grid != nullptr)
            for (JwInfinite3DGrid* other : grids) grid->removeLinkedGrid(other);
    // Each unref matches the ref taken in setAllDefaultParts.
    for (JwInfinite3DGrid*& grid : grids) {
        if (grid != nullptr) grid->unref();
        grid = nullptr;
    }
}

// The colors are loaded first because makeGridShape uses both sets. The links come last, when all
// grids exist: with four grids, each is linked to the other three, which makes 12 addLinkedGrid
// calls.
void JwSnapWorldGrid::setAllDefaultParts() {
    readLineColors("snappableColor", "jwSnapWorldGridSnappableColor",
                   "jwSnapWorldGridSnappableCenterLineColor",
                   "jwSnapWorldGridSnappableTenthLineColor", snappableColors);
    readLineColors("grayOutColor", "jwSnapWorldGridGrayOutColor",
                   "jwSnapWorldGridGrayOutCenterLineColor", "jwSnapWorldGridGrayOutTenthLineColor",
                   grayOutColors);
    static const char* const parts[kNumViewports] = {"gridShape0", "gridShape1", "gridShape2",
                                                     "gridShape3"};
    for (int i = 0; i < kNumViewports; ++i) {
        JwInfinite3DGrid* grid = nullptr;
        SoSeparator* shape = makeGridShape(grid);
        // This reference keeps the shape alive across setAnyPartAsDefault and is dropped right
        // after. The grid gets a separate one that lasts until the destructor, so the pointer in
        // grids stays valid even if the part is replaced.
        shape->ref();
        grids[i] = grid;
        grid->ref();
        setAnyPartAsDefault(parts[i], shape, TRUE, TRUE);
        shape->unref();
    }
    for (JwInfinite3DGrid* grid : grids)
        for (JwInfinite3DGrid* other : grids)
            if (other != grid) grid->addLinkedGrid(other);
}

// Passes the new grid out through the parameter and returns its shape; the caller takes references
// on both. Each setting is looked up by name, and one that is not found leaves the fields as they
// are. Spacing, plane choice, bounding and extents go into the kit as well as the grid, so both
// start with the same values.
SoSeparator* JwSnapWorldGrid::makeGridShape(JwInfinite3DGrid*& grid) {
    grid = new JwInfinite3DGrid;
    setLineColors(grid, grayOutColors);
    SbVec3f spacing;
    if (snapgridscene::translation("jwSnapWorldGridGridSpacing", spacing)) {
        gridSpacing = spacing;
        grid->gridSpacing = spacing;
    }
    int which = 1;
    if (snapgridscene::numPoints("jwSnapWorldGridWhichGridInPerspective", which)) {
        whichGridInPerspective = which;
        grid->whichGridInPerspective = which;
    }
    int bounded = TRUE;
    if (snapgridscene::lightOn("jwSnapWorldGridIsPerspectiveGridBounded", bounded)) {
        isPerspectiveGridBounded = bounded;
        grid->isPerspectiveGridBounded = bounded;
    }
    SbVec3f extent;
    if (snapgridscene::translation("jwSnapWorldGridPerspectiveGridMinExtents", extent)) {
        gridMinExtents = extent;
        grid->gridMinExtents = extent;
    }
    if (snapgridscene::translation("jwSnapWorldGridPerspectiveGridMaxExtents", extent)) {
        gridMaxExtents = extent;
        grid->gridMaxExtents = extent;
    }
    float distance = 0.0f;
    if (snapgridscene::radius("jwSnapWorldGridNormDistBetweenHorizonAndRearLine", distance))
        grid->normDistBetweenHorizonAndRearLine = distance;
    SbColor color;
    if (snapgridscene::color("jwSnapWorldGridHighlightUnsnappedColor", color))
        grid->highlightUnsnappedColor = color;
    if (snapgridscene::color("jwSnapWorldGridHighlightSnappedColor", color))
        grid->highlightSnappedColor = color;
    return makeShapeFor(grid, snappableColors.line);
}

// Runs for any of the four sensors and also directly from setUpConnections, so it compares all
// four fields without asking which one changed. Writing only on a difference spares a grid that is
// already up to date a needless notification.
void JwSnapWorldGrid::gridFieldsChangedCB(void* data, SoSensor*) {
    auto* self = static_cast<JwSnapWorldGrid*>(data);
    for (int i = 0; i < self->getNumGrids(); ++i) {
        auto* grid = static_cast<JwInfinite3DGrid*>(self->getGrid(i));
        if (grid == nullptr) continue;
        if (grid->gridSpacing.getValue() != self->gridSpacing.getValue())
            grid->gridSpacing = self->gridSpacing.getValue();
        if (grid->whichGridInPerspective.getValue() != self->whichGridInPerspective.getValue())
            grid->whichGridInPerspective = self->whichGridInPerspective.getValue();
        if (grid->gridMinExtents.getValue() != self->gridMinExtents.getValue())
            grid->gridMinExtents = self->gridMinExtents.getValue();
        if (grid->gridMaxExtents.getValue() != self->gridMaxExtents.getValue())
            grid->gridMaxExtents = self->gridMaxExtents.getValue();
    }
}

// A call that changes the state returns the earlier one, so turning on from off gives FALSE.
// Asking for the state already in place returns that state and does nothing. With doItAlways the
// result is !onOff whatever the state was.
SbBool JwSnapWorldGrid::setUpConnections(SbBool onOff, SbBool doItAlways) {
    if (!doItAlways && connectionsSetUp == onOff) return onOff;
    SoField* fields[4] = {&gridSpacing, &whichGridInPerspective, &gridMinExtents, &gridMaxExtents};
    if (onOff) {
        JwSnapGrid::setUpConnections(TRUE, FALSE);
        // A detached sensor reports nothing, so changes made while disconnected are copied here by
        // hand.
        gridFieldsChangedCB(this, nullptr);
        for (int i = 0; i < 4; ++i)
            if (sensors[i] != nullptr && sensors[i]->getAttachedField() != fields[i])
                sensors[i]->attach(fields[i]);
    } else {
        // Turning off runs in the reverse order of turning on: the sensors here first, then the
        // base class.
        for (SoFieldSensor* sensor : sensors)
            if (sensor != nullptr && sensor->getAttachedField() != nullptr) sensor->detach();
        JwSnapGrid::setUpConnections(FALSE, FALSE);
    }
    connectionsSetUp = onOff;
    return !onOff;
}

// Static because it is registered as a plain function, with the object passed as data.
void JwSnapWorldGrid::constructionAidModeChangedCB(void* data, void*) {
    auto* self = static_cast<JwSnapWorldGrid*>(data);
    // Picks made for another dragger's Tovraplane may land on the grid.
    const int style = isInConstructionAidMode() ? Jw3DGrid::SOLID : Jw3DGrid::UNPICKABLE;
    for (JwInfinite3DGrid* grid : self->grids)
        if (grid != nullptr) grid->pickStyle = style;
}

// Any nonzero state counts as ACTIVE. displayState has to be set before updateHighlight reads it.
void JwSnapWorldGrid::setActivatedRenderState(int state) {
    JwSnapGrid::setActivatedRenderState(state);
    displayState = state ? ACTIVE : INACTIVE;
    updateHighlight();
}

// An index out of range gives nullptr, which gridFieldsChangedCB skips.
Jw3DGrid* JwSnapWorldGrid::getGrid(int index) {
    if (index < 0 || index >= kNumViewports) return nullptr;
    return grids[index];
}

// The plane passes through the placement translation with the chosen world axis as its normal. For
// example, 2 picks axes[2], while 5 or -1 falls back to axes[1].
SbPlane JwSnapWorldGrid::getGridPlane() {
    const SbVec3f origin = getPlacementTranslation();
    SbVec3f axes[3];
    getWorldAxisDirs(axes[0], axes[1], axes[2]);
    // The field keeps any value; one outside the three axes acts as Y.
    int which = whichGridInPerspective.getValue();
    if (which < 0 || which > 2) which = 1;
    return SbPlane(axes[which], origin);
}

// Sets the color switch and the grids' own line colors together so that they agree. ACTIVE and
// SNAPPED share one look, and a state not listed leaves the colors as they were.
void JwSnapWorldGrid::updateHighlight() {
    const LineColors* colors = nullptr;
    switch (displayState) {
        case INACTIVE:
            setSwitchValue(colorSwitch.getValue(), 1);
            colors = &grayOutColors;
            break;
        case ACTIVE:
        case SNAPPED:
            setSwitchValue(colorSwitch.getValue(), 0);
            colors = &snappableColors;
            break;
        default: return;
    }
    for (JwInfinite3DGrid* grid : grids) setLineColors(grid, *colors);
}

// ---- the tools-before place ------------------------------------------------------------

int JwSnapWorldGrid::isInToolsBefore(SoAction* action) {
    // Without a scene manager or a current scene the answer is 0, and the action goes on to the
    // base class.
    JwSceneManager* scenes = JwManagerManager::getSceneManager();
    JwScene* scene = scenes != nullptr ? scenes->getCurrentScene() : nullptr;
    return scene != nullptr && scene->isToolBefore(action->getCurPath());
}

// This test guards the seven action methods from here on. In the tools-before place the grid adds
// nothing to a bounding box or matrix, takes no events or picks, is not found by searches and is
// not written out.
void JwSnapWorldGrid::callback(SoCallbackAction* action) {
    if (!isInToolsBefore(action)) JwSnapGrid::callback(action);
}
void JwSnapWorldGrid::getBoundingBox(SoGetBoundingBoxAction* action) {
    if (!isInToolsBefore(action)) JwSnapGrid::getBoundingBox(action);
}
void JwSnapWorldGrid::getMatrix(SoGetMatrixAction* action) {
    if (!isInToolsBefore(action)) JwSnapGrid::getMatrix(action);
}
void JwSnapWorldGrid::handleEvent(SoHandleEventAction* action) {
    if (!isInToolsBefore(action)) JwSnapGrid::handleEvent(action);
}
void JwSnapWorldGrid::rayPick(SoRayPickAction* action) {
    if (!isInToolsBefore(action)) JwSnapGrid::rayPick(action);
}
void JwSnapWorldGrid::search(SoSearchAction* action) {
    if (!isInToolsBefore(action)) JwSnapGrid::search(action);
}
void JwSnapWorldGrid::write(SoWriteAction* action) {
    if (!isInToolsBefore(action)) JwSnapGrid::write(action);
}
