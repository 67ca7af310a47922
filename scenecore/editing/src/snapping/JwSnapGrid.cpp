/*
 * Lets gestures snap to a grid and shows the result. The constructor adds feedback kits for box,
 * axes, dial and points, and sets them up from values stored in named scene nodes. snapStart fits
 * the snap source to the grid, displaySnapToThisFeedback opens the feedback that suits the
 * source's usage, and updateSnapToThisFeedback refreshes it. scaleAxisOffGrid, set in snapStart
 * and cleared in snapEnd, swaps the source's own box for one aligned with the grid. That box lives
 * in gridBoxMin and gridBoxMax, which updateSnapSourceFeedbackBox must fill before the highlight
 * methods read them.
 */
#include <scenecore/Jw3DGrid.h>
#include <scenecore/JwObject.h>
#include <scenecore/JwSnapFeedbackAxes.h>
#include <scenecore/JwSnapFeedbackBox.h>
#include <scenecore/JwSnapFeedbackDial.h>
#include <scenecore/JwSnapFeedbackPoints.h>
#include <scenecore/JwSnapGrid.h>
#include <scenecore/JwSnapManager.h>
#include <scenecore/JwSnapSource.h>
#include <scenecore/JwTranslateInLineGesture.h>
#include <scenecore/SbBox3f.h>
#include <scenecore/SoBaseColor.h>
#include <scenecore/SoFieldSensor.h>
#include <scenecore/SoPointLight.h>
#include <scenecore/SoPointSet.h>
#include <scenecore/SoSeparator.h>
#include <scenecore/SoSphere.h>
#include <scenecore/SoTranslation.h>
#include <scenecore/ZvAppearance.h>
#include <scenecore/ZvMaterial.h>
#include <scenecore/ZvShape.h>

#include "JwSnapFeedbackGeometry.h"
#include "JwSnapGridScenes.h"

#include <cmath>
#include <cstdlib>

namespace snapgridscene {

// Returns FALSE and leaves value alone when the name is unknown, the node has another type or it
// holds no colour. Callers can therefore reuse one variable for several lookups and test only the
// answer.
int color(const char* name, SbColor& value) {
    auto* node = dynamic_cast<SoBaseColor*>(SoNode::getByName(name));
    if (node == nullptr || node->rgb.getNum() < 1) return FALSE;
    value = node->rgb[0];
    return TRUE;
}

// Three plain numbers can travel in a translation node, as the dial's tick mark factors do.
int translation(const char* name, SbVec3f& value) {
    auto* node = dynamic_cast<SoTranslation*>(SoNode::getByName(name));
    if (node == nullptr) return FALSE;
    value = node->translation.getValue();
    return TRUE;
}

// A sphere's radius serves as the carrier of a single float, which need not be the size of
// anything.
int radius(const char* name, float& value) {
    auto* node = dynamic_cast<SoSphere*>(SoNode::getByName(name));
    if (node == nullptr) return FALSE;
    value = node->radius.getValue();
    return TRUE;
}

int numPoints(const char* name, int& value) {
    auto* node = dynamic_cast<SoPointSet*>(SoNode::getByName(name));
    if (node == nullptr) return FALSE;
    value = node->numPoints.getValue();
    return TRUE;
}

int lightOn(const char* name, int& value) {
    auto* node = dynamic_cast<SoPointLight*>(SoNode::getByName(name));
    if (node == nullptr) return FALSE;
    value = node->on.getValue();
    return TRUE;
}

}  // namespace snapgridscene

SO_KIT_SOURCE(JwSnapGrid, JwLayoutGuide)

void JwSnapGrid::initClass() {
    if (!classTypeId.isBad()) return;
    // The parent class must be registered first, since registering this one refers to the parent's
    // type.
    JwLayoutGuide::initClass();
    SO_KIT_INIT_CLASS(JwSnapGrid, JwLayoutGuide, "JwSnapGrid");
}

// Each feedback kit names motionMatrix as its right sibling, which places it before the matrix
// under topSeparator. Moving the grid thus does not drag the feedback along, and the feedback code
// has to work out world positions itself.
JwSnapGrid::JwSnapGrid() {
    SO_KIT_CONSTRUCTOR(JwSnapGrid);
    // Outside the grid's own motion.
    SO_KIT_ADD_CATALOG_ENTRY(guidingFeedbackBox, JwSnapFeedbackBox, TRUE, topSeparator,
                             motionMatrix, FALSE);
    SO_KIT_ADD_CATALOG_ENTRY(goalRotFeedbackAxes, JwSnapFeedbackAxes, TRUE, topSeparator,
                             motionMatrix, FALSE);
    SO_KIT_ADD_CATALOG_ENTRY(currentRotFeedbackAxes, JwSnapFeedbackAxes, TRUE, topSeparator,
                             motionMatrix, FALSE);
    SO_KIT_ADD_CATALOG_ENTRY(rot1DFeedbackDial, JwSnapFeedbackDial, TRUE, topSeparator,
                             motionMatrix, FALSE);
    SO_KIT_ADD_CATALOG_ENTRY(pointSnapFeedback, JwSnapFeedbackPoints, TRUE, topSeparator,
                             motionMatrix, FALSE);
    SO_KIT_ADD_FIELD(gridSpacing, (1.0f, 1.0f, 1.0f));
    SO_KIT_ADD_FIELD(angleSpacing, (0.2617994f));
    if (firstInstance) {
        const snapfeedback::OstrelReadingScope toolkitNames;
        size_t size = 0;
        const char* bytes = snapGridScene("jwSnapGrid.ot", &size);
        readDefaultParts("jwSnapGrid.ot", bytes, size);
    }
    SO_KIT_INIT_INSTANCE();
    // The feedback parts and the sensor must both exist before setUpConnections, which writes to
    // the dial and attaches the sensor.
    setUpFeedbackParts();
    angleSpacingSensor = new SoFieldSensor(&JwSnapGrid::angleSpacingChangedCB, this);
    // Priority 0 makes the sensor fire at once when the field changes, not later from the delay
    // queue.
    angleSpacingSensor->setPriority(0);
    setUpConnections(TRUE, TRUE);
}

// Deleting the sensor also detaches it, so a later change of angleSpacing cannot call into a
// destroyed grid.
JwSnapGrid::~JwSnapGrid() { delete angleSpacingSensor; }

void JwSnapGrid::setUpFeedbackParts() {
    setAnyPartAsDefault("guidingFeedbackBox", new JwSnapFeedbackBox, TRUE, TRUE);
    setAnyPartAsDefault("goalRotFeedbackAxes", new JwSnapFeedbackAxes, TRUE, TRUE);

    auto* current = new JwSnapFeedbackAxes;
    SbColor color;
    // Each kit keeps its own built-in value for a setting whose named node is not found.
    if (snapgridscene::color("jwSnapGridCurrentRotFeedbackAxesColor", color))
        current->setColor(color);
    setAnyPartAsDefault("currentRotFeedbackAxes", current, TRUE, TRUE);

    auto* dial = new JwSnapFeedbackDial;
    SbVec3f factors;
    if (snapgridscene::translation("jwSnapGridRot1DTickMarkDrawFactors", factors))
        dial->setTickMarkFactors(factors[0], factors[1], factors[2]);
    if (snapgridscene::color("jwSnapGridRot1DBaseColor", color)) dial->setBaseColor(color);
    if (snapgridscene::color("jwSnapGridRot1DUnsnappedColor", color))
        dial->setUnsnappedColor(color);
    if (snapgridscene::color("jwSnapGridRot1DSnappedColor", color)) dial->setSnappedColor(color);
    float value = 0.0f;
    if (snapgridscene::radius("jwSnapGridRot1DArcDrawingIncrement", value))
        dial->setArcDrawingIncrement(value);
    // Holds only until setUpConnections runs at the end of the constructor and copies angleSpacing
    // to the dial.
    if (snapgridscene::radius("jwSnapGridRot1DTickMarkSpacing", value))
        dial->setTickMarkSpacing(value);
    if (snapgridscene::radius("jwSnapGridRot1DDialRadius", value)) dial->setDialRadius(value);
    setAnyPartAsDefault("rot1DFeedbackDial", dial, TRUE, TRUE);

    auto* points = new JwSnapFeedbackPoints;
    // A new points kit shows itself, so it is hidden here until there is something to mark.
    points->show(FALSE);
    // Only whether a variable is set counts.
    const int bitmaps = std::getenv("JW_POINT_FEEDBACK_BITMAPS_ON") != nullptr ? 1 : 0;
    // The two variables work in opposite directions: with neither set, bitmaps are off and
    // geometry is on; with both set, it is the reverse. Giving the second one the value 0 still
    // turns geometry off.
    const int geometry = std::getenv("JW_POINT_FEEDBACK_GEOM_OFF") != nullptr ? 0 : 1;
    points->setFeedbackStyle(bitmaps, geometry);
    setAnyPartAsDefault("pointSnapFeedback", points, TRUE, TRUE);
}

// Runs as the sensor's callback and is also called directly from setUpConnections, so it must not
// use the sensor argument, which is null then.
void JwSnapGrid::angleSpacingChangedCB(void* data, SoSensor*) {
    auto* grid = static_cast<JwSnapGrid*>(data);
    grid->getRot1DFeedbackDial()->setTickMarkSpacing(grid->angleSpacing.getValue());
}

// Returns onOff when there was nothing to do, otherwise its opposite. Disconnecting undoes the
// steps in reverse order, with the base class connected first and disconnected last.
SbBool JwSnapGrid::setUpConnections(SbBool onOff, SbBool doItAlways) {
    if (!doItAlways && connectionsSetUp == onOff) return onOff;
    if (onOff) {
        JwLayoutGuide::setUpConnections(TRUE, FALSE);
        // The sensor reports only later changes, so the present spacing is passed on by hand.
        angleSpacingChangedCB(this, nullptr);
        if (angleSpacingSensor->getAttachedField() != &angleSpacing)
            angleSpacingSensor->attach(&angleSpacing);
    } else {
        if (angleSpacingSensor->getAttachedField() != nullptr) angleSpacingSensor->detach();
        JwLayoutGuide::setUpConnections(FALSE, FALSE);
    }
    connectionsSetUp = onOff;
    return !onOff;
}

int JwSnapGrid::getWhatMovesToRespondTo() const {
    return JwMotionGesture::SELECTION | JwMotionGesture::CENTER | JwMotionGesture::IMMIGRANT;
}

// The plane y = 0, on which moveToGuide sets the selection down.
SbPlane JwSnapGrid::getGridPlane() { return SbPlane(SbVec3f(0, 1, 0), 0.0f); }

JwSnapFeedbackAxes* JwSnapGrid::getGoalRotFeedbackAxes() {
    return static_cast<JwSnapFeedbackAxes*>(getAnyPart("goalRotFeedbackAxes", TRUE));
}

JwSnapFeedbackAxes* JwSnapGrid::getCurrentRotFeedbackAxes() {
    return static_cast<JwSnapFeedbackAxes*>(getAnyPart("currentRotFeedbackAxes", TRUE));
}

JwSnapFeedbackDial* JwSnapGrid::getRot1DFeedbackDial() {
    return static_cast<JwSnapFeedbackDial*>(getAnyPart("rot1DFeedbackDial", TRUE));
}

// ---- placement ---------------------------------------------------------------------

void JwSnapGrid::getWorldAxisDirs(SbVec3f& x, SbVec3f& y, SbVec3f& z) const {
    // Refreshed only after a getPlacement saw a new motion matrix.
    if (axisDirsStale) {
        // Turns the unit axes by the rotation of the last placement and caches them. They are only
        // as fresh as that placement, so a caller that needs the present motion must have asked
        // for a placement first.
        const SbVec3f unit[3] = {SbVec3f(1, 0, 0), SbVec3f(0, 1, 0), SbVec3f(0, 0, 1)};
        for (int i = 0; i < 3; ++i) {
            lastPlacementRotation().multVec(unit[i], axisDirs[i]);
            axisDirs[i].normalize();
        }
        axisDirsStale = FALSE;
    }
    x = axisDirs[0];
    y = axisDirs[1];
    z = axisDirs[2];
}

// Translation and scaling are snapped in world space along the grid's own orientation. Other
// usages return FALSE with both outputs untouched, and snapStart relies on this to keep the
// gesture's values.
int JwSnapGrid::getOverrideSnapSpace(JwSnapSource* source, JwMotionGesture::SnapSourceSpace& space,
                                     SbRotation& rotation) {
    if (source == nullptr) return FALSE;
    switch (source->snapUsage.getValue()) {
        case JwSnapSource::TRANSLATE:
        case JwSnapSource::TRANSLATE_CENTER:
        case JwSnapSource::SCALE:
            space = JwMotionGesture::WORLD;
            rotation = getPlacementRotation();
            return TRUE;
        default: return FALSE;
    }
}

// ---- gesture start and end -----------------------------------------------------------

int JwSnapGrid::snapStart(JwMotionGesture* gesture) {
    JwSnapSource* source = getSnapSourceToSnapTo();
    if (gesture == nullptr || source == nullptr) return FALSE;
    // Keeps the gesture's own space and orientation, to tell below whether anything has changed.
    const JwMotionGesture::SnapSourceSpace s0 = gesture->getSnapSourceSpace();
    const SbRotation r0 = gesture->getSnapSourceOrientation();
    scaleAxisOffGrid = isScaleAxisOffGrid(source, gesture);
    JwMotionGesture::SnapSourceSpace space = s0;
    SbRotation rotation = r0;
    // A scale axis that is off the grid keeps the gesture's orientation and works in local space,
    // because turning it to the grid would change the axis being scaled.
    if (scaleAxisOffGrid)
        space = JwMotionGesture::LOCAL;
    else
        getOverrideSnapSpace(source, space, rotation);
    // The source is set up again only when space or orientation differs. Feedback that is already
    // on is then shown anew, as it was built for the old setup.
    if (space != s0 || !(rotation == r0)) {
        gesture->setSnapSourceSpace(space);
        gesture->setSnapSourceOrientation(rotation);
        source->setupForSnapping(space, rotation);
        if (getIsSnapToThisFeedbackOn()) {
            if (JwSnapManager* snaps = getSnapManager()) snaps->showSnappingFeedback(TRUE, FALSE);
        }
    }
    // The base class comes last, so it starts with the adjusted gesture and source.
    return JwLayoutGuide::snapStart(gesture);
}

int JwSnapGrid::snapEnd(JwMotionGesture* gesture) {
    const int answer = JwLayoutGuide::snapEnd(gesture);
    // Cleared after the base class has finished, so that feedback calls made during its work still
    // take the branch used for the whole gesture.
    scaleAxisOffGrid = FALSE;
    return answer;
}

// ---- move to guide -------------------------------------------------------------------

void JwSnapGrid::moveSnapSourceToGuide(JwTranslateInLineGesture* gesture) {
    moveToGuide(gesture, FALSE);
}

void JwSnapGrid::moveSnapSourceCenterToGuide(JwTranslateInLineGesture* gesture) {
    moveToGuide(gesture, TRUE);
}

// Picks a start point on the selection, drops it along the plane's normal and gives the gesture
// that line and distance. With the plane y = 0, a start at (2, 5, 3) lands on (2, 0, 3) and the
// amount is 5.
void JwSnapGrid::moveToGuide(JwTranslateInLineGesture* gesture, int fromCenter) {
    JwSnapSource* source = getSnapSourceToSnapTo();
    if (gesture == nullptr || source == nullptr) return;
    // Turns the source to the grid's orientation first, so that the box faces read below line up
    // with the grid.
    source->setupForSnapping(JwMotionGesture::WORLD, getPlacementRotation());
    const SbPlane plane = getGridPlane();
    const SbVec3f& n = plane.getNormal();
    // The centre is also the start for point-based sources, which skip the search for a face.
    SbVec3f from = source->getWorldGeomCenter();
    if (!fromCenter && !source->isPointBased()) {
        // The face on the guide's side, for a selection above the plane.
        float best = -1.0f;
        // Finds the box axis most nearly parallel to the normal. Only the size of the dot product
        // ranks the axes; its sign then picks the face. With products 0.1, -0.9 and 0.2 the second
        // axis wins, and its negative sign selects the maximum face.
        for (int a = 0; a < 3; ++a) {
            SbPlane minPlane, centerPlane, maxPlane;
            SbVec3f minPoint, centerPoint, maxPoint;
            source->getWorldPlanesAndCenters(a, minPlane, centerPlane, maxPlane, minPoint,
                                             centerPoint, maxPoint);
            const float along = minPlane.getNormal().dot(n);
            if (std::fabs(along) > best) {
                best = std::fabs(along);
                from = along > 0.0f ? minPoint : maxPoint;
            }
        }
    }
    SbVec3f onPlane;
    // Without an intersection the gesture keeps its line and amount.
    if (!plane.intersect(SbLine(from, from + n), onPlane)) return;
    gesture->setLine(SbLine(from, onPlane));
    gesture->setMotionAmount((onPlane - from).length());
}

// ---- feedback ------------------------------------------------------------------------

void JwSnapGrid::displaySnapToThisFeedback(int on, int second) {
    JwLayoutGuide::displaySnapToThisFeedback(on, second);
    JwSnapSource* source = getSnapSourceToSnapTo();
    // The base class has seen the original request; from here on it is narrowed. A missing source
    // or a point source with no points turns the rest off.
    if (source == nullptr) on = FALSE;
    if (on && source->isPointBased() && source->getNumSourcePoints() == 0) on = FALSE;
    const int usage = source != nullptr ? source->snapUsage.getValue() : JwSnapSource::UNKNOWN;
    const int rotating = usage == JwSnapSource::ROTATE_1D || usage == JwSnapSource::ROTATE_3D;
    // Rotations are shown by the axes or the dial, so the box and the snap highlights stay off for
    // them.
    initSnapSourceFeedbackBox(on && !rotating &&
                              source->sourceType.getValue() == JwSnapSource::BBOX);
    getMyOriginFeedbackAxes()->show(FALSE);
    showRotationAxesFeedback(on && usage == JwSnapSource::ROTATE_3D);
    showRot1DDial(on && usage == JwSnapSource::ROTATE_1D);
    if (source != nullptr && source->isPointBased())
        showPointSnapHighlights(on && !rotating);
    else
        showBoxSnapHighlights(on && !rotating);
    // Reached also when the request was on but was turned off above, so the highlight does not
    // stay behind.
    if (!on) {
        displayState = ACTIVE;
        updateHighlight();
    }
}

void JwSnapGrid::showRotationAxesFeedback(int on) {
    JwSnapFeedbackAxes* goal = getGoalRotFeedbackAxes();
    JwSnapFeedbackAxes* current = getCurrentRotFeedbackAxes();
    JwSnapSource* source = getSnapSourceToSnapTo();
    if (!on || source == nullptr || source->snapUsage.getValue() != JwSnapSource::ROTATE_3D) {
        goal->show(FALSE);
        current->show(FALSE);
        return;
    }
    // Both kits must be shown before the update at the end, which returns early while the goal
    // axes are hidden.
    goal->show(TRUE);
    current->show(TRUE);
    // The length is 1.5 times half the biggest diagonal, but at least 1.5. A diagonal of 4 gives
    // 3; a diagonal of 1 gives 0.75 and is raised to 1.5, as is the 0 of a point-based source.
    float s = 1.5f * (source->isPointBased() ? 0.0f : 0.5f * source->getBiggestWorldDiag());
    if (s < 1.5f) s = 1.5f;
    goal->setAxisMinMax(SbVec3f(-s, -s, -s), SbVec3f(s, s, s));
    current->setAxisMinMax(SbVec3f(-s, -s, -s), SbVec3f(s, s, s));
    SbVec3f x, y, z;
    getWorldAxisDirs(x, y, z);
    // The goal axes follow the grid and get their directions once, here. The current axes turn
    // with the source and get theirs on each update.
    goal->setAxisDirections(x, y, z);
    for (int& snapped : snappedGridAxes) snapped = FALSE;
    updateRotationAxesFeedback();
}

void JwSnapGrid::updateRotationAxesFeedback() {
    JwSnapFeedbackAxes* goal = getGoalRotFeedbackAxes();
    JwSnapSource* source = getSnapSourceToSnapTo();
    if (source == nullptr || !goal->isShown()) return;
    JwSnapFeedbackAxes* current = getCurrentRotFeedbackAxes();
    SbVec3f origin;
    // The source reports its centre without the motion of the gesture, which snapSourceMatrix
    // adds.
    snapSourceMatrix.multVecMatrix(source->getWorldGeomCenter(), origin);
    goal->setOrigin(origin);
    current->setOrigin(origin);
    SbVec3f d[3];
    source->getWorldSnapDirs(d[0], d[1], d[2]);
    for (SbVec3f& dir : d) {
        SbVec3f mapped;
        // Directions take no translation, and a scale in the matrix would change their length, so
        // they are normalised afterwards.
        snapSourceMatrix.multDirMatrix(dir, mapped);
        mapped.normalize();
        dir = mapped;
    }
    current->setAxisDirections(d[0], d[1], d[2]);
    goal->setHighlightedAxes(snappedGridAxes[0], snappedGridAxes[1], snappedGridAxes[2]);
    current->setHighlightedAxes(source);
}

void JwSnapGrid::showRot1DDial(int on) {
    JwSnapFeedbackDial* dial = getRot1DFeedbackDial();
    JwSnapSource* source = getSnapSourceToSnapTo();
    // While the axis is not yet known the dial stays hidden; updateSnapToThisFeedback tries again
    // later.
    if (!on || source == nullptr || source->snapUsage.getValue() != JwSnapSource::ROTATE_1D ||
        !source->rot1DAxisKnown.getValue()) {
        dial->show(FALSE);
        return;
    }
    dial->show(TRUE);
    const SbVec3f point = source->rot1DAxisPoint.getValue();
    dial->placeDial(SbLine(point, point + source->rot1DAxisDir.getValue()),
                    source->rot1DZeroDialPoint.getValue());
    dial->setDialRadius(source->rot1DDialRadius.getValue());
    dial->setMinSizeMaxSize(source->rot1DDialMinSizePixels.getValue(),
                            source->rot1DDialMaxSizePixels.getValue());
    // Needs the dial to be shown already, because the update ignores a hidden one.
    updateRot1DDialAngle();
}

void JwSnapGrid::updateRot1DDialAngle() {
    JwSnapFeedbackDial* dial = getRot1DFeedbackDial();
    JwSnapSource* source = getSnapSourceToSnapTo();
    if (source == nullptr || !dial->isShown()) return;
    dial->setCurrentAngleInfo(source->rot1DAngleResult.getValue(),
                              source->rot1DSnapResult.getValue());
}

// Gives all grids the same source and matrix. A null source turns the highlight off, and the
// update methods look at the first grid alone to learn whether it is on.
void JwSnapGrid::setHighlightSourceOnGrids(JwSnapSource* source, const SbMatrix& matrix) {
    for (int i = 0; i < getNumGrids(); ++i) {
        Jw3DGrid* grid = getGrid(i);
        if (grid == nullptr) continue;
        grid->setHighlightSnapSource(source);
        grid->setHighlightSnapSourceMatrix(matrix);
    }
}

void JwSnapGrid::showBoxSnapHighlights(int on) {
    getSnapSourceFeedbackBox()->setHighlightedPlanes(nullptr);
    JwSnapSource* highlight = nullptr;
    if (on) {
        if (scaleAxisOffGrid)
            highlight = makeGridAlignedSource();
        else
            highlight = getSnapSourceToSnapTo();
    }
    // A grid-aligned source arrives with no references. Holding one here keeps it alive while the
    // grids are set, and releasing it deletes the node if no one else has taken a reference.
    if (highlight != nullptr) highlight->ref();
    setHighlightSourceOnGrids(highlight, SbMatrix::identity());
    if (highlight != nullptr) highlight->unref();
    updateBoxSnapHighlights();
}

void JwSnapGrid::showPointSnapHighlights(int on) {
    setHighlightSourceOnGrids(on ? getSnapSourceToSnapTo() : nullptr, SbMatrix::identity());
    updatePointSnapHighlights();
}

void JwSnapGrid::updateBoxSnapHighlights() {
    if (getNumGrids() < 1 || getGrid(0) == nullptr ||
        getGrid(0)->getHighlightSnapSource() == nullptr)
        return;
    JwSnapSource* source = getSnapSourceToSnapTo();
    if (source == nullptr) return;
    // Must come before the aligned source is made, since that copies the snap results written
    // here.
    markBoxPlanesOnGrid();
    if (source->isPointBased()) return;
    if (scaleAxisOffGrid) {
        JwSnapSource* aligned = makeGridAlignedSource();
        aligned->ref();
        // Identity, because gridBoxMin and gridBoxMax already contain the gesture's motion.
        // Otherwise the source is passed unmoved, together with snapSourceMatrix.
        setHighlightSourceOnGrids(aligned, SbMatrix::identity());
        aligned->unref();
    } else {
        setHighlightSourceOnGrids(source, snapSourceMatrix);
    }
}

void JwSnapGrid::updatePointSnapHighlights() {
    if (getNumGrids() < 1 || getGrid(0) == nullptr ||
        getGrid(0)->getHighlightSnapSource() == nullptr)
        return;
    JwSnapSource* source = getSnapSourceToSnapTo();
    if (source == nullptr) return;
    markPointsOnGrid();
    if (source->isPointBased()) setHighlightSourceOnGrids(source, snapSourceMatrix);
}

void JwSnapGrid::markBoxPlanesOnGrid() {
    JwSnapSource* source = getSnapSourceToSnapTo();
    float tolerance[3];
    for (int i = 0; i < 3; ++i) {
        // A plane counts as on the grid within a thousandth of the spacing. The value is squared
        // to match the squared distances below: spacing 2 gives 0.002, stored as 0.000004.
        const float t = 0.001f * gridSpacing.getValue()[i];
        tolerance[i] = t * t;
    }
    SbVec3f lo = gridBoxMin;
    SbVec3f hi = gridBoxMax;
    if (!scaleAxisOffGrid) {
        lo = source->getBboxMin();
        hi = source->getBboxMax();
        if (!(source->getWorkingToWorld() == SbMatrix::identity())) {
            // Passes a copy as input, so that the transform does not read lo while writing it.
            source->getWorkingToWorld().multVecMatrix(SbVec3f(lo), lo);
            source->getWorkingToWorld().multVecMatrix(SbVec3f(hi), hi);
        }
    }
    const SbVec3f levels[3] = {lo, (lo + hi) * 0.5f, hi};
    // The aligned box has been moved already, and mapping it again would apply the motion twice.
    const int mapped = !scaleAxisOffGrid && !(snapSourceMatrix == SbMatrix::identity());
    if (source->bboxSnapResult.getNum() < 9) source->bboxSnapResult.setNum(9);
    for (int k = 0; k < 3; ++k) {
        SbVec3f x = levels[k];
        if (mapped) snapSourceMatrix.multVecMatrix(SbVec3f(x), x);
        for (int i = 0; i < 3; ++i) {
            long plane = 0;
            const SbVec3f g = getNearestGridPlanePoint(i, x, plane);
            // Results are grouped by axis, with minimum, centre and maximum in each group. The
            // maximum on the y axis, i = 1 and k = 2, goes to index 5.
            source->bboxSnapResult.set1Value(i * 3 + k, (g - x).dot(g - x) <= tolerance[i]);
        }
    }
}

void JwSnapGrid::markPointsOnGrid() {
    JwSnapSource* source = getSnapSourceToSnapTo();
    float tolerance[3];
    for (int i = 0; i < 3; ++i) {
        const float t = 0.001f * gridSpacing.getValue()[i];
        tolerance[i] = t * t;
    }
    SoMFBool* results[3] = {&source->pointSnapXResult, &source->pointSnapYResult,
                            &source->pointSnapZResult};
    const int count = source->getNumSourcePoints();
    for (int p = 0; p < count; ++p) {
        // Unlike the box corners, points get the gesture's motion right here, so the test below
        // uses them directly.
        const SbVec3f point = source->getWorldSourcePoint(p, snapSourceMatrix);
        for (int i = 0; i < 3; ++i) {
            long plane = 0;
            const SbVec3f g = getNearestGridPlanePoint(i, point, plane);
            // This method only sets flags to TRUE; a point away from the grid leaves its flag as
            // it was.
            if ((g - point).dot(g - point) > tolerance[i]) continue;
            if (results[i]->getNum() <= p) results[i]->setNum(count);
            results[i]->set1Value(p, TRUE);
        }
    }
}

void JwSnapGrid::updateSnapToThisFeedback() {
    // Comes first because it refreshes gridBoxMin and gridBoxMax, which the box highlights read
    // further down.
    updateSnapSourceFeedbackBox();
    getMyOriginFeedbackAxes()->show(FALSE);
    updateRotationAxesFeedback();
    JwSnapSource* source = getSnapSourceToSnapTo();
    // Catches a dial that could not open at the start because its axis was unknown. Opening it
    // also sets the angle, so just one branch is needed.
    if (!getRot1DFeedbackDial()->isShown() && source != nullptr &&
        source->rot1DAxisKnown.getValue() &&
        source->snapUsage.getValue() == JwSnapSource::ROTATE_1D)
        showRot1DDial(TRUE);
    else
        updateRot1DDialAngle();
    updateBoxSnapHighlights();
    updatePointSnapHighlights();
}

void JwSnapGrid::initSnapSourceFeedbackBox(int on) {
    if (!scaleAxisOffGrid) {
        JwLayoutGuide::initSnapSourceFeedbackBox(on);
        return;
    }
    JwSnapFeedbackBox* box = getSnapSourceFeedbackBox();
    if (on) {
        box->show(TRUE);
        // The box takes the grid's motion as its matrix, so its sides run along the grid and the
        // update can work in the grid's space.
        box->setMatrix(getMotionMatrix());
        updateSnapSourceFeedbackBox();
    } else {
        box->show(FALSE);
        box->setHighlightedPlanes(nullptr);
    }
}

void JwSnapGrid::updateSnapSourceFeedbackBox() {
    if (!scaleAxisOffGrid) {
        JwLayoutGuide::updateSnapSourceFeedbackBox();
        return;
    }
    JwSnapFeedbackBox* box = getSnapSourceFeedbackBox();
    JwSnapSource* source = getSnapSourceToSnapTo();
    if (source == nullptr || !box->isShown()) return;
    const SbMatrix motion = getMotionMatrix();
    // Applies the gesture's motion, then goes from world space into the space of the grid.
    SbMatrix m = snapSourceMatrix;
    m.multRight(motion.inverse());
    SbBox3f b;
    // Boxes in all eight corners, since a turned box needs more room along the grid's axes: a
    // square reaching 1 each way, turned by 45 degrees, reaches about 1.414.
    for (int code = 0; code < 8; ++code) {
        SbVec3f p;
        m.multVecMatrix(source->getWorldBoxPoint(code), p);
        b.extendBy(p);
    }
    SbVec3f lo(-1, -1, -1), hi(1, 1, 1);
    if (!b.isEmpty()) {
        lo = b.getMin();
        hi = b.getMax();
    }
    // Stored in world space, before the padding below, so that snap tests use the true extent and
    // only the drawn box is thickened.
    motion.multVecMatrix(lo, gridBoxMin);
    motion.multVecMatrix(hi, gridBoxMax);
    const SbVec3f center = (lo + hi) * 0.5f;
    SbVec3f half = (hi - lo) * 0.5f;
    // Gives a flat side a little thickness: half sizes 2, 0 and 4 have a mean of 2, so the zero
    // becomes 0.002. If all three are zero, a unit box is drawn.
    const float mean = (half[0] + half[1] + half[2]) / 3.0f;
    if (mean != 0.0f) {
        for (int i = 0; i < 3; ++i)
            if (half[i] == 0.0f) half[i] = 0.001f * mean;
    } else {
        half.setValue(1, 1, 1);
    }
    box->setBoxParams(half, center);
}

// Returns a new node without a reference, which the caller must hold while using it. The box
// corners must be up to date, and without a source the snap results keep their defaults.
JwSnapSource* JwSnapGrid::makeGridAlignedSource() const {
    auto* aligned = new JwSnapSource;
    if (JwSnapSource* source = getSnapSourceToSnapTo())
        aligned->bboxSnapResult = source->bboxSnapResult;
    aligned->setBboxMin(gridBoxMin);
    aligned->setBboxMax(gridBoxMax);
    return aligned;
}

// ---- shared by the grids that show grid nodes -----------------------------------------

void JwSnapGrid::readLineColors(const char* part, const char* named, const char* center,
                                const char* tenth, LineColors& colors) {
    setAnyPartAsDefault(part, named, TRUE, TRUE);
    // Reads the colour back from the part and not from the named node, so a part that was set
    // explicitly keeps its say. If there is no colour to read, colors.line stays as it was.
    if (auto* color = dynamic_cast<SoBaseColor*>(getAnyPart(part, TRUE)))
        if (color->rgb.getNum() > 0) colors.line = color->rgb[0];
    colors.hasCenter = snapgridscene::color(center, colors.center);
    colors.hasTenth = snapgridscene::color(tenth, colors.tenth);
}

void JwSnapGrid::setLineColors(Jw3DGrid* grid, const LineColors& colors) {
    if (grid == nullptr) return;
    // Writing a field notifies its listeners even if the value is the same, so equal colours are
    // skipped to avoid needless redraws. Centre and tenth colours are applied only if
    // readLineColors found them.
    if (grid->gridColor.getValue() != colors.line) grid->gridColor = colors.line;
    if (colors.hasCenter && grid->centerLineColor.getValue() != colors.center)
        grid->centerLineColor = colors.center;
    if (colors.hasTenth && grid->everyTenthColor.getValue() != colors.tenth)
        grid->everyTenthColor = colors.tenth;
}

// The result has no references, so the caller must add it to a parent or reference it. The
// reference held during construction is released without deleting the node.
SoSeparator* JwSnapGrid::makeShapeFor(Jw3DGrid* geometry, const SbColor& color) {
    auto* separator = new SoSeparator;
    separator->ref();
    auto* material = new ZvMaterial;
    material->diffuseColor = color;
    // The emissive colour lets the lines show without any light.
    material->emissiveColor = color;
    auto* appearance = new ZvAppearance;
    appearance->material.setValue(material);
    auto* shape = new ZvShape;
    shape->ref();
    shape->appearance.setValue(appearance);
    shape->geometry.setValue(geometry);
    // The shape is held across this call and until it has a parent. Where no carrier comes back,
    // the shape itself becomes the child.
    ZvNode* carrier = JwObject::objectify(shape);
    separator->addChild(carrier != nullptr ? carrier : shape);
    shape->unref();
    separator->unrefNoDelete();
    return separator;
}
