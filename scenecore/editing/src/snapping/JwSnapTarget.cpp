/*
 * Lets a moving selection snap to a target that the user can place, and lets the target itself be
 * dragged over surfaces. Each snap method takes the source's geometry as cached at its setup,
 * moves it by gestureMatrix, looks for a plane or direction within tolerance of the target and
 * corrects the gesture's motion amount. What snapped is stored in the source's result fields and
 * in goalAxisHighlights, and the feedback methods draw from these. The source must therefore be
 * set up before a snap, and a snap must come before the feedback update that shows it.
 */
#include <scenecore/JwCommandManager.h>
#include <scenecore/JwFieldUndo.h>
#include <scenecore/JwManagerManager.h>
#include <scenecore/JwMinSizeMaxSize.h>
#include <scenecore/JwRotate1DGesture.h>
#include <scenecore/JwRotate3DGesture.h>
#include <scenecore/JwScale1DGesture.h>
#include <scenecore/JwScale2DGesture.h>
#include <scenecore/JwScaleUniformGesture.h>
#include <scenecore/JwSnapFeedbackAxes.h>
#include <scenecore/JwSnapFeedbackBox.h>
#include <scenecore/JwSnapFeedbackPoints.h>
#include <scenecore/JwSnapSource.h>
#include <scenecore/JwSnapTarget.h>
#include <scenecore/JwTranslateInLineGesture.h>
#include <scenecore/JwTranslateInPlaneGesture.h>
#include <scenecore/SbBox3f.h>
#include <scenecore/SoBaseColor.h>
#include <scenecore/SoCacheElement.h>
#include <scenecore/SoGetBoundingBoxAction.h>
#include <scenecore/SoHandleEventAction.h>
#include <scenecore/SoKeyboardEvent.h>
#include <scenecore/SoLocateHighlight.h>
#include <scenecore/SoMatrixTransform.h>
#include <scenecore/SoPath.h>
#include <scenecore/SoPickedPoint.h>
#include <scenecore/SoPickedPointList.h>
#include <scenecore/SoSeparator.h>
#include <scenecore/SoSwitch.h>

#include "JwSnapFeedbackGeometry.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

SO_KIT_SOURCE(JwSnapTarget, JwLayoutGuide)

void JwSnapTarget::initClass() {
    // The feedback classes are initialized before this one because its catalog names them as part
    // types. A second call returns here, so the type is registered once.
    if (!classTypeId.isBad()) return;
    JwLayoutGuide::initClass();
    JwMinSizeMaxSize::initClass();
    JwSnapFeedbackAxes::initClass();
    JwSnapFeedbackBox::initClass();
    JwSnapFeedbackPoints::initClass();
    SO_KIT_INIT_CLASS(JwSnapTarget, JwLayoutGuide, "JwSnapTarget");
}

JwSnapTarget::JwSnapTarget() {
    SO_KIT_CONSTRUCTOR(JwSnapTarget);
    // The feedback stays outside the target's own motion; the size
    // regulator and the marker move with it.
    SO_KIT_ADD_CATALOG_ENTRY(guidingFeedbackBox, JwSnapFeedbackBox, TRUE, topSeparator,
                             motionMatrix, FALSE);
    SO_KIT_ADD_CATALOG_ENTRY(goalRotFeedbackAxes, JwSnapFeedbackAxes, TRUE, topSeparator,
                             motionMatrix, FALSE);
    SO_KIT_ADD_CATALOG_ENTRY(currentRotFeedbackAxes, JwSnapFeedbackAxes, TRUE, topSeparator,
                             motionMatrix, FALSE);
    SO_KIT_ADD_CATALOG_ENTRY(pointSnapFeedback, JwSnapFeedbackPoints, TRUE, topSeparator,
                             motionMatrix, FALSE);
    SO_KIT_ADD_CATALOG_ENTRY(minSizeMaxSize, JwMinSizeMaxSize, TRUE, topSeparator, geomSeparator,
                             TRUE);
    // The order of the entries under each switch fixes the child numbers: 0 gray, 1 normal, 2
    // moving, 3 snapped, for the placer and likewise for the arrow. updateDisplaySwitches depends
    // on it.
    SO_KIT_ADD_CATALOG_ENTRY(placerSwitch, SoSwitch, TRUE, geomSeparator, , FALSE);
    SO_KIT_ADD_CATALOG_ENTRY(placerGrayLocate, SoLocateHighlight, TRUE, placerSwitch, , TRUE);
    SO_KIT_ADD_CATALOG_ENTRY(placerGray, SoSeparator, TRUE, placerGrayLocate, , TRUE);
    SO_KIT_ADD_CATALOG_ENTRY(placerLocate, SoLocateHighlight, TRUE, placerSwitch, , TRUE);
    SO_KIT_ADD_CATALOG_ENTRY(placer, SoSeparator, TRUE, placerLocate, , TRUE);
    SO_KIT_ADD_CATALOG_ENTRY(placerMoving, SoSeparator, TRUE, placerSwitch, , TRUE);
    SO_KIT_ADD_CATALOG_ENTRY(placerSnapped, SoSeparator, TRUE, placerSwitch, , TRUE);
    SO_KIT_ADD_CATALOG_ENTRY(arrowSwitch, SoSwitch, TRUE, geomSeparator, , FALSE);
    SO_KIT_ADD_CATALOG_ENTRY(arrowGray, SoSeparator, TRUE, arrowSwitch, , TRUE);
    SO_KIT_ADD_CATALOG_ENTRY(arrow, SoSeparator, TRUE, arrowSwitch, , TRUE);
    SO_KIT_ADD_CATALOG_ENTRY(arrowMoving, SoSeparator, TRUE, arrowSwitch, , TRUE);
    SO_KIT_ADD_CATALOG_ENTRY(arrowSnapped, SoSeparator, TRUE, arrowSwitch, , TRUE);
    // The geometry is read once, for the first instance. The parts set below find its nodes by
    // name, so the read has to come before them.
    if (firstInstance) {
        const snapfeedback::OstrelReadingScope toolkitNames;
        size_t size = 0;
        const char* bytes = snapFeedbackGeometry("jwSnapTarget.ot", &size);
        readDefaultParts("jwSnapTarget.ot", bytes, size);
    }
    SO_KIT_INIT_INSTANCE();

    auto* regulator = new JwMinSizeMaxSize;
    // Equal limits ask for a steady 50 pixels on screen. With recalcAlways off,
    // updateContextDependentGeometry calls recalc() when it is needed.
    regulator->minSizeInPixels = 50;
    regulator->maxSizeInPixels = 50;
    regulator->recalcAlways = FALSE;
    setAnyPartAsDefault("minSizeMaxSize", regulator, TRUE, TRUE);
    static const char* const kSwitchChildren[][2] = {{"placerGray", "jwSnapTargetPlacerGray"},
                                                     {"placer", "jwSnapTargetPlacer"},
                                                     {"placerMoving", "jwSnapTargetPlacerMoving"},
                                                     {"placerSnapped", "jwSnapTargetPlacerSnapped"},
                                                     {"arrowGray", "jwSnapTargetArrowGray"},
                                                     {"arrow", "jwSnapTargetArrow"},
                                                     {"arrowMoving", "jwSnapTargetArrowMoving"},
                                                     {"arrowSnapped", "jwSnapTargetArrowSnapped"}};
    for (const auto& part : kSwitchChildren) setAnyPartAsDefault(part[0], part[1], TRUE, TRUE);
    for (const char* part : {"placerGrayLocate", "placerLocate"}) {
        auto* locate = static_cast<SoLocateHighlight*>(getAnyPart(part, TRUE));
        locate->color.setValue(0.8f, 0.3f, 0.1f);
        locate->style = SoLocateHighlight::EMISSIVE_DIFFUSE;
    }
    setAnyPartAsDefault("guidingFeedbackBox", new JwSnapFeedbackBox, TRUE, TRUE);
    setAnyPartAsDefault("goalRotFeedbackAxes", new JwSnapFeedbackAxes, TRUE, TRUE);
    auto* currentAxes = new JwSnapFeedbackAxes;
    // The named node may be missing, of another type or without colours; the axes then keep the
    // colour they were built with.
    SoNode* color = SoNode::getByName("jwSnapTargetCurrentRotFeedbackAxesColor");
    if (color != nullptr && color->isOfType(SoBaseColor::getClassTypeId()) &&
        static_cast<SoBaseColor*>(color)->rgb.getNum() > 0)
        currentAxes->setColor(static_cast<SoBaseColor*>(color)->rgb[0]);
    setAnyPartAsDefault("currentRotFeedbackAxes", currentAxes, TRUE, TRUE);
    auto* points = new JwSnapFeedbackPoints;
    points->show(FALSE);
    // Only the variables' presence counts.
    const int bitmapsOn = std::getenv("JW_POINT_FEEDBACK_BITMAPS_ON") != nullptr;
    // With neither variable set, geometry is on and bitmaps are off. Setting this one to 0 still
    // turns geometry off, since its value is not read.
    const int geometryOn = std::getenv("JW_POINT_FEEDBACK_GEOM_OFF") == nullptr;
    points->setFeedbackStyle(bitmapsOn, geometryOn);
    setAnyPartAsDefault("pointSnapFeedback", points, TRUE, TRUE);
    updateDisplaySwitches();
    addStartCallback(&JwSnapTarget::dragStartCB);
    addMotionCallback(&JwSnapTarget::dragMotionCB);
    addFinishCallback(&JwSnapTarget::dragFinishCB);
    addOtherEventCallback(&JwSnapTarget::dragOtherEventCB);
    setUpConnections(TRUE, TRUE);
    // Registered with this as data, so the destructor has to remove the same pair; otherwise a
    // later mode change would call into a destroyed target.
    addConstructionAidModeChangeCB(&JwSnapTarget::constructionAidModeChangedCB, this);
}

JwSnapTarget::~JwSnapTarget() {
    removeConstructionAidModeChangeCB(&JwSnapTarget::constructionAidModeChangedCB, this);
}

// Makes the target unpickable while construction aid mode is on. dragSetUp turns that mode on, so
// the target's own drag can pick the surfaces under it and not the target.
void JwSnapTarget::constructionAidModeChangedCB(void* data, void*) {
    static_cast<JwDragger*>(data)->setPickable(!isInConstructionAidMode());
}

JwSnapFeedbackBox* JwSnapTarget::getGuidingFeedbackBox() {
    return static_cast<JwSnapFeedbackBox*>(getAnyPart("guidingFeedbackBox", TRUE));
}

JwSnapFeedbackAxes* JwSnapTarget::getGoalRotFeedbackAxes() {
    return static_cast<JwSnapFeedbackAxes*>(getAnyPart("goalRotFeedbackAxes", TRUE));
}

JwSnapFeedbackAxes* JwSnapTarget::getCurrentRotFeedbackAxes() {
    return static_cast<JwSnapFeedbackAxes*>(getAnyPart("currentRotFeedbackAxes", TRUE));
}

JwSnapFeedbackPoints* JwSnapTarget::getPointSnapFeedback() {
    return static_cast<JwSnapFeedbackPoints*>(getAnyPart("pointSnapFeedback", TRUE));
}

// Marks the size regulator as default so that it is left out when the target is written to a file.
void JwSnapTarget::setDefaultOnNonWritingFields() {
    minSizeMaxSize.setDefault(TRUE);
    JwLayoutGuide::setDefaultOnNonWritingFields();
}

void JwSnapTarget::getBoundingBox(SoGetBoundingBoxAction* action) {
    if (!boundPlacementTool(action)) JwLayoutGuide::getBoundingBox(action);
}

void JwSnapTarget::updateDisplaySwitches() {
    // Each row is {placer child, arrow child} for one displayState: 0 inactive, 1 active, 2
    // dragged. State 3, used for translate and scale snaps, lights only the placer, and 4, used
    // for rotation snaps, only the arrow. Other values leave both switches as they are.
    static const int kChildren[5][2] = {{0, 0}, {1, 1}, {2, 2}, {3, 1}, {1, 3}};
    if (displayState < 0 || displayState > 4) return;
    static_cast<SoSwitch*>(getAnyPart("placerSwitch", TRUE))->whichChild =
        kChildren[displayState][0];
    static_cast<SoSwitch*>(getAnyPart("arrowSwitch", TRUE))->whichChild =
        kChildren[displayState][1];
}

void JwSnapTarget::getWorldAxisDirs(SbVec3f& x, SbVec3f& y, SbVec3f& z) const {
    // The placement reads a cache; the axes come straight from the matrix.
    SbVec3f t, scale;
    SbRotation r, scaleOrientation;
    // Only the rotation part is used, so the axes stay perpendicular whatever scale the motion
    // matrix holds. The const_cast is there because getMotionMatrix is called on a non-const
    // target.
    getTransformFast(const_cast<JwSnapTarget*>(this)->getMotionMatrix(), t, r, scale,
                     scaleOrientation);
    r.multVec(SbVec3f(1, 0, 0), x);
    r.multVec(SbVec3f(0, 1, 0), y);
    r.multVec(SbVec3f(0, 0, 1), z);
    x.normalize();
    y.normalize();
    z.normalize();
}

int JwSnapTarget::getWhatMovesToRespondTo() const {
    return JwMotionGesture::SELECTION | JwMotionGesture::CENTER | JwMotionGesture::IMMIGRANT |
           JwMotionGesture::SNAP_TARGET;
}

void JwSnapTarget::setActivatedRenderState(int state) {
    JwLayoutGuide::setActivatedRenderState(state);
    // Both copies are reset so that a snapped or moving look does not carry over into the next
    // drag, which starts from savedDisplayState.
    displayState = savedDisplayState = state ? 1 : 0;
    updateDisplaySwitches();
}

// The amount is the whole distance along a line aimed at the target, so the gesture ends with the
// point on it. From (0,0,0) to (3,4,0) the amount is 5.
void JwSnapTarget::moveFromPointToGuide(JwTranslateInLineGesture* gesture, const SbVec3f& from) {
    const SbVec3f to = getPlacementTranslation();
    gesture->setLine(SbLine(from, to));
    gesture->setMotionAmount((to - from).length());
}

// Puts the selection against the target: a point source goes there by its centre, a box by the
// centre of one face. Setup runs first because the planes and centres come from what it caches.
void JwSnapTarget::moveSnapSourceToGuide(JwTranslateInLineGesture* gesture) {
    JwSnapSource* source = getSnapSourceToSnapTo();
    if (gesture == nullptr || source == nullptr) return;
    source->setupForSnapping(JwMotionGesture::LOCAL);
    if (source->isPointBased()) {
        moveFromPointToGuide(gesture, source->getWorldGeomCenter());
        return;
    }
    SbVec3f up;
    getPlacementRotation().multVec(SbVec3f(0, 1, 0), up);
    // The face of the selection that points away from the target's up.
    int best = 0;
    // Starting below zero lets axis 0 be taken at once; equal values later keep the earlier axis.
    float bestDot = -1.0f;
    float bestSigned = 0.0f;
    SbPlane planes[3][3];
    SbVec3f centers[3][3];
    for (int axis = 0; axis < 3; ++axis) {
        source->getWorldPlanesAndCenters(axis, planes[axis][0], planes[axis][1], planes[axis][2],
                                         centers[axis][0], centers[axis][1], centers[axis][2]);
        const float dot = planes[axis][0].getNormal().dot(up);
        if (std::fabs(dot) > bestDot) {
            bestDot = std::fabs(dot);
            bestSigned = dot;
            best = axis;
        }
    }
    // Normals point from the minimum to the maximum face. With up (0,1,0) and an unturned box,
    // axis 1 wins with a dot product of 1, so the minimum face, the bottom, lands on the target; a
    // negative product picks the maximum face.
    moveFromPointToGuide(gesture, bestSigned > 0 ? centers[best][0] : centers[best][2]);
}

// Unlike moveSnapSourceToGuide, this takes a box by its middle, so the box ends up centred on the
// target instead of resting against it.
void JwSnapTarget::moveSnapSourceCenterToGuide(JwTranslateInLineGesture* gesture) {
    JwSnapSource* source = getSnapSourceToSnapTo();
    if (gesture == nullptr || source == nullptr) return;
    source->setupForSnapping(JwMotionGesture::LOCAL);
    moveFromPointToGuide(gesture, source->getWorldGeomCenter());
}

// Finds how far a plane must shift along d to pass through t. With t = (5,0,0), d = (1,0,0) and
// the plane x = 4, the line through t meets the plane at q = (4,0,0) and distance is +1; a plane
// at x = 6 gives -1. d must have unit length. On FALSE, distance is left untouched.
int JwSnapTarget::distanceToPlaneAlongDir(const SbVec3f& t, const SbVec3f& d, const SbPlane& plane,
                                          float& distance) {
    const SbVec3f& n = plane.getNormal();
    const float along = n.dot(d);
    // The line runs parallel to the plane, so no shift along d could help and the division below
    // would be by zero.
    if (along == 0.0f) return FALSE;
    const SbVec3f q = t + d * ((plane.getDistanceFromOrigin() - n.dot(t)) / along);
    if (!closeEnoughToSnap(t, q, getTranslationSnapTolerance())) return FALSE;
    distance = (t - q).length();
    if ((t - q).dot(d) < 0.0f) distance = -distance;
    return TRUE;
}

// Tests the minimum, centre and maximum planes of the source axis closest to d and reports the one
// that needs the smallest shift. The outputs are to be used only on TRUE.
int JwSnapTarget::snapBoxPlanesAlongDir(const SbVec3f& d, float& amount, int& axis,
                                        int& planeIndex) {
    JwSnapSource* source = getSnapSourceToSnapTo();
    if (source == nullptr || source->sourceType.getValue() != JwSnapSource::BBOX) return FALSE;
    axis = source->getMostAlignedDir(d);
    SbPlane planes[3];
    source->getWorldPlanes(axis, planes[0], planes[1], planes[2]);
    const SbVec3f t = getPlacementTranslation();
    int found = FALSE;
    for (int i = 0; i < 3; ++i) {
        // The source's planes date from its setup, so they are first moved to where the gesture
        // has brought them.
        planes[i].transform(gestureMatrix);
        float distance = 0.0f;
        if (!distanceToPlaneAlongDir(t, d, planes[i], distance)) continue;
        // A later plane wins ties.
        if (!found || std::fabs(distance) <= std::fabs(amount)) {
            amount = distance;
            planeIndex = i;
            found = TRUE;
        }
    }
    return found;
}

void JwSnapTarget::finishSnap(int snapped, int snappedState) {
    // A miss returns the look to plain active, so the snapped look lasts only as long as the snap.
    displayState = snapped ? snappedState : 1;
    updateDisplaySwitches();
}

namespace {
// The gesture gives directions in its own working space, while the target and the source's planes
// are in the world.
SbVec3f snapTargetWorldDir(const JwMotionGesture* gesture, const SbVec3f& v) {
    if (gesture->getWorkingToWorld() == SbMatrix::identity()) return v;
    SbVec3f d;
    gesture->getWorkingToWorld().multDirMatrix(v, d);
    d.normalize();
    return d;
}

int snapTargetTranslateUsage(const JwMotionGesture* gesture) {
    return (gesture->getWhatToMove() & JwMotionGesture::CENTER) != 0
               ? JwSnapSource::TRANSLATE_CENTER
               : JwSnapSource::TRANSLATE;
}
}  // namespace

// Shifts the gesture along its line until a box plane, or a plane through one source point, passes
// through the target. On a miss the motion amount stays as it was, but the usage and the display
// state are still updated.
int JwSnapTarget::snapTranslateInLineGesture(JwTranslateInLineGesture* gesture) {
    JwSnapSource* source = getSnapSourceToSnapTo();
    if (gesture == nullptr || source == nullptr) return FALSE;
    const SbVec3f d = snapTargetWorldDir(gesture, gesture->getLine().getDirection());
    int snapped = FALSE;
    float amount = 0.0f;
    int axis = 0;
    int planeIndex = 0;
    if (source->isPointBased()) {
        axis = source->getMostAlignedDir(d);
        const SbVec3f t = getPlacementTranslation();
        float best = 1e10f;
        for (int i = 0; i < source->getNumSourcePoints(); ++i) {
            float distance = 0.0f;
            const SbPlane plane = source->getWorldPlaneThroughSourcePoint(i, axis, gestureMatrix);
            // Keeps the smallest shift over the points, whatever its sign; equal ones keep the
            // earlier point.
            if (distanceToPlaneAlongDir(t, d, plane, distance) &&
                std::fabs(distance) < std::fabs(best)) {
                best = distance;
                amount = distance;
                snapped = TRUE;
            }
        }
    } else {
        snapped = snapBoxPlanesAlongDir(d, amount, axis, planeIndex);
    }
    if (snapped) gesture->setMotionAmount(gesture->getMotionAmount() + amount);
    // Set before the box test below, because whether a box counts as point based depends on the
    // usage.
    source->snapUsage = snapTargetTranslateUsage(gesture);
    // The flag index is axis * 3 + plane, so the maximum plane (2) of axis 2 is entry 8.
    if (snapped && source->isBoxBased())
        source->bboxSnapResult.set1Value(axis * 3 + planeIndex, TRUE);
    finishSnap(snapped, 3);
    return snapped;
}

// Snaps along two source axes at once. The axis closest to the plane's normal is dropped and the
// other two, u and v, become the slide directions: dropping 1 leaves axes 0 and 2. If either leans
// out of the gesture's plane, nothing snaps, as a shift along it would leave that plane.
int JwSnapTarget::snapTranslateInPlaneGesture(JwTranslateInPlaneGesture* gesture) {
    JwSnapSource* source = getSnapSourceToSnapTo();
    if (gesture == nullptr || source == nullptr) return FALSE;
    const SbVec3f n = snapTargetWorldDir(gesture, gesture->getPlane().getNormal());
    SbVec3f axes[3];
    source->getWorldAxisDirs(axes[0], axes[1], axes[2]);
    const int dropped = source->getMostAlignedDir(n);
    const SbVec3f u = axes[dropped == 0 ? 1 : 0];
    const SbVec3f v = axes[dropped == 2 ? 1 : 2];
    float du = 0.0f, dv = 0.0f;
    int snapU = FALSE, snapV = FALSE;
    int axisU = 0, axisV = 0, planeU = 0, planeV = 0;
    // Only planes aligned with the source's axes snap.
    if (std::fabs(u.dot(n)) <= 0.001f && std::fabs(v.dot(n)) <= 0.001f) {
        if (source->isPointBased()) {
            axisU = source->getMostAlignedDir(u);
            axisV = source->getMostAlignedDir(v);
            const SbVec3f t = getPlacementTranslation();
            // A point that can snap in both directions beats one that can snap in only one,
            // however near that one is. If point A is off by 0.1 along u alone and point B by 0.3
            // and 0.4, B wins with a total of 0.7.
            float bestBoth = 1e10f, bestOne = 1e10f;
            int both = FALSE;
            for (int i = 0; i < source->getNumSourcePoints(); ++i) {
                float pu = 0.0f, pv = 0.0f;
                const int okU = distanceToPlaneAlongDir(
                    t, u, source->getWorldPlaneThroughSourcePoint(i, axisU, gestureMatrix), pu);
                const int okV = distanceToPlaneAlongDir(
                    t, v, source->getWorldPlaneThroughSourcePoint(i, axisV, gestureMatrix), pv);
                if (okU && okV) {
                    if (std::fabs(pu) + std::fabs(pv) < bestBoth) {
                        bestBoth = std::fabs(pu) + std::fabs(pv);
                        du = pu;
                        dv = pv;
                        snapU = snapV = both = TRUE;
                    }
                } else if (!both && (okU || okV)) {
                    const float d = okU ? pu : pv;
                    if (std::fabs(d) < bestOne) {
                        bestOne = std::fabs(d);
                        // Exactly one flag is true here, so a shift left in the other variable by
                        // an earlier point is not applied.
                        snapU = okU;
                        snapV = okV;
                        (okU ? du : dv) = d;
                    }
                }
            }
        } else {
            // A box treats the directions separately, so it can snap along u, along v or along
            // both, each with its own plane.
            snapU = snapBoxPlanesAlongDir(u, du, axisU, planeU);
            snapV = snapBoxPlanesAlongDir(v, dv, axisV, planeV);
        }
    }
    SbVec3f amount = gesture->getMotionAmount();
    if (snapU) amount += u * du;
    if (snapV) amount += v * dv;
    gesture->setMotionAmount(amount);
    source->snapUsage = snapTargetTranslateUsage(gesture);
    if (source->isBoxBased()) {
        if (snapU) source->bboxSnapResult.set1Value(axisU * 3 + planeU, TRUE);
        if (snapV) source->bboxSnapResult.set1Value(axisV * 3 + planeV, TRUE);
    }
    const int snapped = snapU || snapV;
    finishSnap(snapped, 3);
    return snapped;
}

// Finds the turn about a that makes s perpendicular to g. As s turns, its tip runs along a circle,
// where the unit sphere meets the plane a.x = s.a, and the goal is where that circle crosses g.x =
// 0. All three vectors must have unit length. With a = (0,0,1), g = (0,1,0) and s 10 degrees from
// x towards y, w is (1,0,0) and the angle is -10 degrees.
int JwSnapTarget::calcAngleToAxisPlane(const SbVec3f& s, const SbVec3f& g, const SbVec3f& a,
                                       float& angle) {
    const float cosTolerance = getRotationSnapToleranceCos();
    // Directions within the tolerance of the rotation axis do not snap.
    if (!(std::fabs(s.dot(a)) < cosTolerance) || !(std::fabs(g.dot(a)) < cosTolerance))
        return FALSE;
    SbLine line;
    if (!intersectPlanes(SbPlane(a, s.dot(a)), SbPlane(g, 0.0f), line)) return FALSE;
    const SbVec3f c = line.getClosestPoint(SbVec3f(0, 0, 0));
    const float length = c.length();
    // c is the point of the common line nearest the origin. Beyond distance 1 the line misses the
    // unit sphere, so no turn brings s onto the plane.
    if (length > 1.0f) return FALSE;
    SbVec3f w;
    if (length != 1.0f) {
        // Half the chord that the unit sphere cuts from the line: for length 0.6, sin(acos(0.6))
        // is 0.8. Of the two crossings the one nearer s is taken, which gives the smaller turn.
        const SbVec3f offset = line.getDirection() * std::sin(std::acos(length));
        SbVec3f plus = c + offset;
        SbVec3f minus = c - offset;
        plus.normalize();
        minus.normalize();
        w = plus.dot(s) >= minus.dot(s) ? plus : minus;
    } else {
        w = c;
        w.normalize();
    }
    // The parts along a are removed because the turn happens across a; when s leans towards a, the
    // raw angle between s and w would be smaller than the turn needed.
    SbVec3f sFlat = s - a * s.dot(a);
    SbVec3f wFlat = w - a * w.dot(a);
    sFlat.normalize();
    wFlat.normalize();
    // Rounding can push the product just past 1, where acos would give NaN.
    const float dot = std::clamp(sFlat.dot(wFlat), -1.0f, 1.0f);
    if (dot < cosTolerance) return FALSE;
    angle = std::acos(dot);
    // acos gives no sign; the cross product tells whether going from s to w runs backwards around
    // a.
    if (angle > 0.0f && s.cross(w).dot(a) < 0.0f) angle = -angle;
    return TRUE;
}

namespace {
// Treats opposite directions as equal, since only the line of an axis matters here. For unit
// vectors the bound allows a difference of about 0.003.
int snapTargetSameDir(const SbVec3f& p, const SbVec3f& q) {
    return (p - q).dot(p - q) < 0.00001f || (p + q).dot(p + q) < 0.00001f;
}
}  // namespace

// Tries the nine pairs of source direction and target axis and adds the smallest turn that makes a
// pair perpendicular. A direction perpendicular to one target axis lies in the plane of the other
// two.
int JwSnapTarget::snapRotate1DGesture(JwRotate1DGesture* gesture) {
    JwSnapSource* source = getSnapSourceToSnapTo();
    if (gesture == nullptr || source == nullptr) return FALSE;
    SbVec3f a = gesture->getAxis().getDirection();
    a.normalize();
    SbVec3f g[3], s[3];
    getWorldAxisDirs(g[0], g[1], g[2]);
    source->getWorldSnapDirs(s[0], s[1], s[2]);
    for (SbVec3f& dir : s) {
        SbVec3f shift;
        gestureMatrix.multDirMatrix(dir, shift);
        shift.normalize();
        dir = shift;
    }
    // calcAngleToAxisPlane accepts only turns within the tolerance, so twice the tolerance is a
    // bound that the first hit can beat.
    float best = 2.0f * getRotationSnapTolerance();
    int snapped = FALSE;
    for (const SbVec3f& si : s)
        for (const SbVec3f& gj : g) {
            float angle = 0.0f;
            if (calcAngleToAxisPlane(si, gj, a, angle) && std::fabs(angle) < std::fabs(best)) {
                best = angle;
                snapped = TRUE;
            }
        }
    if (snapped) gesture->setMotionAmount(gesture->getMotionAmount() + best);
    source->snapUsage = JwSnapSource::ROTATE_1D;
    SbVec3f turned[3];
    // After a miss best still holds the starting bound, but the loops below test snapped before
    // they use the turned directions.
    const SbRotation r(a, best);
    for (int i = 0; i < 3; ++i) {
        r.multVec(s[i], turned[i]);
        turned[i].normalize();
    }
    for (int j = 0; j < 3; ++j) {
        goalAxisHighlights[j] = FALSE;
        // An axis parallel to the rotation axis does not change during the turn, so it is not
        // shown as something this snap has aligned.
        if (!snapped || snapTargetSameDir(g[j], a)) continue;
        for (const SbVec3f& ri : turned)
            if (snapTargetSameDir(g[j], ri)) goalAxisHighlights[j] = TRUE;
    }
    // The result of a direction covers all three of its planes, so entries 3, 4 and 5 share the
    // value for i = 1. FALSE is written too, which clears flags left by an earlier motion step.
    for (int i = 0; i < 3; ++i) {
        int flag = FALSE;
        if (snapped && !snapTargetSameDir(turned[i], a))
            for (const SbVec3f& gj : g)
                if (std::fabs(turned[i].dot(gj)) < 0.00001f) flag = TRUE;
        for (int k = 0; k < 3; ++k) source->bboxSnapResult.set1Value(i * 3 + k, flag);
    }
    finishSnap(snapped, 4);
    return snapped;
}

// Works out the scale that carries a plane to the target, measured along dir from the fixed
// centre. With the centre at 0, a plane that began at 2 and now stands at 2.8, and a shift of 0.2,
// the goal is 3 and the scale is 3 / 2 = 1.5. A failed result still carries s0, the current scale.
JwSnapTarget::ScaleSnap JwSnapTarget::scaleAlong(const SbVec3f& dir, const SbVec3f& center,
                                                 const SbPlane& before, const SbPlane& after,
                                                 float s0, float shift) {
    ScaleSnap result;
    result.scale = s0;
    const SbLine line(center, center + dir);
    SbVec3f p0, p1;
    if (!before.intersect(line, p0) || !after.intersect(line, p1)) return result;
    const SbVec3f goal = p1 + dir * shift;
    const float f = (p0 - center).length();
    const float g = (goal - center).length();
    if (f < 0.000001f) {
        // The plane passes through the centre: scaling cannot move it.
        result.ok = result.pinned = TRUE;
    } else if (g >= 0.000001f) {
        // Reached only when both distances are clear of zero: f is the divisor, and a goal at the
        // centre would collapse the selection to scale 0.
        result.ok = TRUE;
        result.scale = g / f;
    }
    return result;
}

JwSnapTarget::ScaleSnap JwSnapTarget::calcBoxScaleSnap(const SbVec3f& dir, const SbVec3f& center,
                                                       float s0) {
    JwSnapSource* source = getSnapSourceToSnapTo();
    float shift = 0.0f;
    int axis = 0, planeIndex = 0;
    if (source->isPointBased() || !snapBoxPlanesAlongDir(dir, shift, axis, planeIndex)) {
        ScaleSnap none;
        none.scale = s0;
        return none;
    }
    // Fetched again without the motion, because scaleAlong needs the plane both where it began and
    // where the gesture has taken it.
    SbPlane planes[3];
    source->getWorldPlanes(axis, planes[0], planes[1], planes[2]);
    SbPlane after = planes[planeIndex];
    after.transform(gestureMatrix);
    ScaleSnap result = scaleAlong(dir, center, planes[planeIndex], after, s0, shift);
    result.axis = axis;
    result.planeIndex = planeIndex;
    return result;
}

namespace {
// A non-pinned candidate replaces a pinned one or one further from s0.
int snapTargetBetterScale(const JwSnapTarget::ScaleSnap& candidate,
                          const JwSnapTarget::ScaleSnap& kept, float s0) {
    // With s0 = 1.4, a candidate of 1.5 replaces a kept 1.6, and equal distances keep the earlier
    // one. A pinned candidate is taken only while nothing valid is held, because it says nothing
    // about which scale to use.
    if (!kept.ok) return candidate.ok;
    return candidate.ok && !candidate.pinned &&
           (kept.pinned || std::fabs(candidate.scale - s0) < std::fabs(kept.scale - s0));
}
}  // namespace

// Finds the best scale for each masked axis and settles on one, as the gesture has a single motion
// amount. mask is indexed by source axis. The source is used unchecked here, so callers have to
// rule out null first.
int JwSnapTarget::snapScaleSub(JwScaleGesture* gesture, const int mask[3]) {
    JwSnapSource* source = getSnapSourceToSnapTo();
    SbVec3f c = gesture->getCenter();
    // The centre is a point, so it goes through multVecMatrix, which includes the translation that
    // directions leave out.
    if (gesture->getWorkingToWorld() != SbMatrix::identity()) {
        SbVec3f mapped;
        gesture->getWorkingToWorld().multVecMatrix(c, mapped);
        c = mapped;
    }
    const float s0 = gesture->getMotionAmount();
    SbVec3f axes[3];
    source->getWorldAxisDirs(axes[0], axes[1], axes[2]);
    const SbVec3f t = getPlacementTranslation();
    ScaleSnap results[3];
    ScaleSnap overall;
    for (int i = 0; i < 3; ++i) {
        if (!mask[i]) continue;
        if (source->isBoxBased()) {
            results[i] = calcBoxScaleSnap(axes[i], c, s0);
        } else {
            for (int p = 0; p < source->getNumSourcePoints(); ++p) {
                // Identity gives the plane where it started and gestureMatrix the plane as it is
                // now; the ratio in scaleAlong is taken against the first.
                const SbPlane before =
                    source->getWorldPlaneThroughSourcePoint(p, i, SbMatrix::identity());
                const SbPlane after = source->getWorldPlaneThroughSourcePoint(p, i, gestureMatrix);
                float shift = 0.0f;
                if (!distanceToPlaneAlongDir(t, axes[i], after, shift)) continue;
                ScaleSnap candidate = scaleAlong(axes[i], c, before, after, s0, shift);
                candidate.axis = i;
                if (snapTargetBetterScale(candidate, results[i], s0)) results[i] = candidate;
            }
        }
        // The winning axis sets the scale for all. The loop below drops axes that differ from it
        // by more than 0.5 percent: against 1.5, a scale of 1.505 still counts and 1.51 does not.
        // Pinned planes stay, since no scale moves them.
        if (snapTargetBetterScale(results[i], overall, s0)) overall = results[i];
    }
    // Axes that disagree with the chosen scale are not shown as snapped.
    for (ScaleSnap& r : results)
        if (r.ok && !r.pinned &&
            (overall.scale == 0.0f ||
             std::fabs((r.scale - overall.scale) / overall.scale) > 0.005f))
            r.ok = FALSE;
    // If only pinned planes were found, the scale is still s0, so the motion does not change
    // although the result counts as snapped.
    if (overall.ok) gesture->setMotionAmount(overall.scale);
    source->snapUsage = JwSnapSource::SCALE;
    if (source->isBoxBased())
        for (const ScaleSnap& r : results)
            if (r.ok) source->bboxSnapResult.set1Value(r.axis * 3 + r.planeIndex, TRUE);
    finishSnap(overall.ok, 3);
    return overall.ok;
}

int JwSnapTarget::snapScale1DGesture(JwScale1DGesture* gesture) {
    JwSnapSource* source = getSnapSourceToSnapTo();
    if (gesture == nullptr || source == nullptr) return FALSE;
    // Only the source axis nearest the gesture's axis may decide the scale.
    int mask[3] = {FALSE, FALSE, FALSE};
    mask[source->getMostAlignedDir(
        snapTargetWorldDir(gesture, gesture->getAxis().getDirection()))] = TRUE;
    return snapScaleSub(gesture, mask);
}

int JwSnapTarget::snapScale2DGesture(JwScale2DGesture* gesture) {
    JwSnapSource* source = getSnapSourceToSnapTo();
    if (gesture == nullptr || source == nullptr) return FALSE;
    // The reverse of the 1D case: the gesture's axis names the direction left out. If it lies
    // nearest source axis 1, axes 0 and 2 are tested.
    int mask[3] = {TRUE, TRUE, TRUE};
    mask[source->getMostAlignedDir(
        snapTargetWorldDir(gesture, gesture->getAxis().getDirection()))] = FALSE;
    return snapScaleSub(gesture, mask);
}

// All three axes compete, and the one whose scale is nearest the current amount decides.
int JwSnapTarget::snapScaleUniformGesture(JwScaleUniformGesture* gesture) {
    if (gesture == nullptr || getSnapSourceToSnapTo() == nullptr) return FALSE;
    const int mask[3] = {TRUE, TRUE, TRUE};
    return snapScaleSub(gesture, mask);
}

void JwSnapTarget::saveUndoItemsForMotionGesture() { saveMotionMatrixUndo(); }

void JwSnapTarget::updateContextDependentGeometry(int first, int, int) {
    // Only a call with first set recalculates the size; other calls leave it as it is.
    if (first) static_cast<JwMinSizeMaxSize*>(getAnyPart("minSizeMaxSize", TRUE))->recalc();
}

namespace {
// With row vectors, the matrix takes unit axis i to rows[i].
SbMatrix snapTargetRows(const SbVec3f rows[3]) {
    SbMatrix m = SbMatrix::identity();
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) m[row][col] = rows[row][col];
    return m;
}
}  // namespace

// Pairs each source direction with its own target axis, ignoring sign, then aligns all three if
// each is within tolerance, or else only the closest. With a tolerance of 5 degrees (cosine
// 0.9962), a selection 3 degrees off about y has cosines 0.9986, 1 and 0.9986 and snaps fully.
int JwSnapTarget::snapRotate3DGesture(JwRotate3DGesture* gesture) {
    JwSnapSource* source = getSnapSourceToSnapTo();
    if (gesture == nullptr || source == nullptr) return FALSE;
    SbVec3f g[3], s[3], m[3];
    getWorldAxisDirs(g[0], g[1], g[2]);
    source->getWorldSnapDirs(s[0], s[1], s[2]);
    float c[3];
    int matched[3] = {-1, -1, -1};
    int taken[3] = {FALSE, FALSE, FALSE};
    for (int a = 0; a < 3; ++a) {
        SbVec3f turned;
        gestureMatrix.multDirMatrix(s[a], turned);
        turned.normalize();
        s[a] = turned;
        float best = -1.0f;
        for (int i = 0; i < 3; ++i) {
            // Each target axis is used once: direction 0 chooses first, and direction 2 takes what
            // is left.
            if (taken[i]) continue;
            const float dot = std::fabs(s[a].dot(g[i]));
            // A later axis wins ties.
            if (dot >= best) {
                best = dot;
                matched[a] = i;
            }
        }
        taken[matched[a]] = TRUE;
        // Flipping the target axis to the side of the source direction keeps the needed turn at 90
        // degrees or less.
        m[a] = s[a].dot(g[matched[a]]) < 0.0f ? -g[matched[a]] : g[matched[a]];
        c[a] = best;
    }
    int flags[3] = {FALSE, FALSE, FALSE};
    for (int& h : goalAxisHighlights) h = FALSE;
    const float cosTolerance = getRotationSnapToleranceCos();
    int snapped = FALSE;
    if (c[0] >= cosTolerance && c[1] >= cosTolerance && c[2] >= cosTolerance &&
        areOrthogonal(m[0], m[1], m[2], 0.00001f)) {
        // In row vector order, the inverse takes the source directions back to the unit axes and
        // the second matrix takes those to the matched target axes. The correction follows the
        // motion so far, so it is multiplied on the right.
        const SbRotation delta(snapTargetRows(s).inverse() * snapTargetRows(m));
        gesture->setMotionAmount(gesture->getMotionAmount() * delta);
        for (int a = 0; a < 3; ++a) goalAxisHighlights[a] = flags[a] = TRUE;
        snapped = TRUE;
    } else {
        const int e = (c[0] >= c[1] && c[0] >= c[2]) ? 0 : (c[1] >= c[2] ? 1 : 2);
        if (c[e] >= cosTolerance) {
            // This is the shortest turn from the source direction to its axis, so it adds no spin
            // about that axis.
            gesture->setMotionAmount(gesture->getMotionAmount() * SbRotation(s[e], m[e]));
            goalAxisHighlights[matched[e]] = flags[e] = TRUE;
            snapped = TRUE;
        }
    }
    source->snapUsage = JwSnapSource::ROTATE_3D;
    for (int i = 0; i < 3; ++i)
        if (flags[i])
            for (int k = 0; k < 3; ++k) source->bboxSnapResult.set1Value(i * 3 + k, TRUE);
    finishSnap(snapped, 4);
    return snapped;
}

// ---- feedback ----

int JwSnapTarget::isRotatingSource() const {
    const JwSnapSource* source = getSnapSourceToSnapTo();
    if (source == nullptr) return FALSE;
    // Goes by the usage that a snap method stored in the source, not by the gesture now running.
    const int usage = source->snapUsage.getValue();
    return usage == JwSnapSource::ROTATE_1D || usage == JwSnapSource::ROTATE_3D;
}

void JwSnapTarget::displaySnapToThisFeedback(int on, int keepCorner) {
    JwLayoutGuide::displaySnapToThisFeedback(on, keepCorner);
    JwSnapSource* source = getSnapSourceToSnapTo();
    // From here on, on being true implies a source, which the show methods rely on when they use
    // it without a check. A point source with no points has nothing to draw.
    if (source == nullptr || (source->isPointBased() && source->getNumSourcePoints() == 0))
        on = FALSE;
    const int rotating = isRotatingSource();
    // The source's own box is only drawn for a box that moves or scales.
    if (on && (rotating || source->sourceType.getValue() != JwSnapSource::BBOX))
        initSnapSourceFeedbackBox(FALSE);
    // Rotations get the goal and current axes; other motions get the guiding box, and point marks
    // as well for point sources. The origin axes serve both.
    showOriginAxesFeedback(on);
    showRotationAxesFeedback(on && rotating);
    showGuidingBoxFeedback(on && !rotating, keepCorner);
    showPointFeedback(on && source->isPointBased() && !rotating);
    if (!on) setDisplayState(1);
}

// Draws from the results that the last snap stored, so within a motion step it belongs after the
// snap.
void JwSnapTarget::updateSnapToThisFeedback() {
    updateSnapSourceFeedbackBox();
    JwSnapSource* source = getSnapSourceToSnapTo();
    if (source == nullptr) return;
    if (source->sourceType.getValue() == JwSnapSource::BBOX && isSnapSourceFeedbackBoxShown())
        getSnapSourceFeedbackBox()->setHighlightedPlanes(source);
    updateOriginAxesFeedback();
    updateRotationAxesFeedback();
    updatePointFeedback();
    updateGuidingBoxFeedback();
}

void JwSnapTarget::showOriginAxesFeedback(int on) {
    JwSnapFeedbackAxes* axes = getMyOriginFeedbackAxes();
    axes->show(on);
    if (!on) return;
    axes->setOrigin(getPlacementTranslation());
    SbVec3f x, y, z;
    // A turn is judged against the target's axes, other motions against the source's, whose planes
    // are what snap.
    if (isRotatingSource())
        getWorldAxisDirs(x, y, z);
    else
        getSnapSourceToSnapTo()->getWorldAxisDirs(x, y, z);
    axes->setAxisDirections(x, y, z);
    updateOriginAxesFeedback();
}

void JwSnapTarget::showRotationAxesFeedback(int on) {
    JwSnapFeedbackAxes* goal = getGoalRotFeedbackAxes();
    JwSnapFeedbackAxes* current = getCurrentRotFeedbackAxes();
    goal->show(on);
    current->show(on);
    if (!on) return;
    JwSnapSource* source = getSnapSourceToSnapTo();
    const float half = source->isBoxBased() ? 0.5f * source->getBiggestWorldDiag() : 0.0f;
    // Makes the arms half as long again as the box's half diagonal, so they reach past its
    // corners: a diagonal of 4 gives 3. Small boxes and point sources get 1.5.
    const float size = std::max(1.5f, 1.5f * half);
    const SbVec3f lo(-size, -size, -size), hi(size, size, size);
    goal->setAxisMinMax(lo, hi);
    current->setAxisMinMax(lo, hi);
    SbVec3f x, y, z;
    getWorldAxisDirs(x, y, z);
    goal->setAxisDirections(x, y, z);
    for (int& h : goalAxisHighlights) h = FALSE;
    updateRotationAxesFeedback();
}

void JwSnapTarget::showGuidingBoxFeedback(int on, int keepCorner) {
    JwSnapFeedbackBox* box = getGuidingFeedbackBox();
    box->show(on);
    if (!on) return;
    JwSnapSource* source = getSnapSourceToSnapTo();
    box->setMatrix(source->getWorkingToWorld());
    // The corner nearest the target is chosen once, when the box is shown, so that the guiding box
    // does not jump to another corner as the selection moves. keepCorner holds on to the earlier
    // choice.
    if (source->isBoxBased() && !keepCorner)
        guidingBoxPointCode = source->getClosestBoxPointCode(getPlacementTranslation());
    updateGuidingBoxFeedback();
}

void JwSnapTarget::showPointFeedback(int on) {
    JwSnapFeedbackPoints* points = getPointSnapFeedback();
    points->show(on);
    if (!on) return;
    points->setMatrix(getSnapSourceToSnapTo()->getWorkingToWorld());
    updatePointFeedback();
}

void JwSnapTarget::updateOriginAxesFeedback() {
    JwSnapSource* source = getSnapSourceToSnapTo();
    JwSnapFeedbackAxes* axes = getMyOriginFeedbackAxes();
    if (source == nullptr || !axes->isShown()) return;
    const int rotating = isRotatingSource();
    // A turning selection keeps the extents it had when the turn began.
    if (rotating && (getSnapPhase() == 2 || getSnapPhase() == 3)) return;
    const SbVec3f t = getPlacementTranslation();
    SbVec3f far;
    if (source->isPointBased()) {
        if (source->getNumSourcePoints() == 0) return;
        far = source->getWorldSourcePoint(0, snapSourceMatrix);
    } else {
        far = getSnapSourceFeedbackBox()->getFarthestCornerWorld(t);
    }
    // far is the spot the axes should reach. With v = (3,-4,0) and plain axes, a moving selection
    // gives arms of 3, 4 and 0; a turning one gets 5 on each axis, since the turn can bring that
    // spot onto any of them.
    const SbVec3f v = far - t;
    SbVec3f e;
    if (rotating) {
        const float length = v.length();
        e.setValue(length, length, length);
    } else {
        SbVec3f x, y, z;
        source->getWorldAxisDirs(x, y, z);
        e.setValue(std::fabs(v.dot(x)), std::fabs(v.dot(y)), std::fabs(v.dot(z)));
    }
    axes->setAxisMinMax(-e, e);
}

void JwSnapTarget::updateRotationAxesFeedback() {
    JwSnapSource* source = getSnapSourceToSnapTo();
    JwSnapFeedbackAxes* goal = getGoalRotFeedbackAxes();
    JwSnapFeedbackAxes* current = getCurrentRotFeedbackAxes();
    if (source == nullptr || !goal->isShown()) return;
    SbVec3f origin;
    // Both sets of axes share the centre of the moved selection. Only the current axes turn here;
    // the goal axes keep the directions given when they were shown.
    snapSourceMatrix.multVecMatrix(source->getWorldGeomCenter(), origin);
    goal->setOrigin(origin);
    current->setOrigin(origin);
    SbVec3f s[3];
    source->getWorldSnapDirs(s[0], s[1], s[2]);
    for (SbVec3f& dir : s) {
        SbVec3f turned;
        snapSourceMatrix.multDirMatrix(dir, turned);
        turned.normalize();
        dir = turned;
    }
    current->setAxisDirections(s[0], s[1], s[2]);
    goal->setHighlightedAxes(goalAxisHighlights[0], goalAxisHighlights[1], goalAxisHighlights[2]);
    current->setHighlightedAxes(source);
}

void JwSnapTarget::updateGuidingBoxFeedback() {
    JwSnapSource* source = getSnapSourceToSnapTo();
    JwSnapFeedbackBox* box = getGuidingFeedbackBox();
    if (source == nullptr || !box->isShown()) return;
    // The guiding box spans from the target to one spot of the moved selection: the first source
    // point, or the corner picked when the box was shown.
    SbVec3f corner;
    if (source->isPointBased()) {
        if (source->getNumSourcePoints() == 0) return;
        corner = source->getWorldSourcePoint(0, snapSourceMatrix);
    } else {
        snapSourceMatrix.multVecMatrix(source->getWorldBoxPoint(guidingBoxPointCode), corner);
    }
    box->setWorldExtents(getPlacementTranslation(), corner);
}

void JwSnapTarget::updatePointFeedback() {
    JwSnapSource* source = getSnapSourceToSnapTo();
    JwSnapFeedbackPoints* points = getPointSnapFeedback();
    if (source == nullptr || !points->isShown()) return;
    points->clearAllPointFeedback();
    // The results have to be fresh before showHighlights, which gets them through the source.
    calcPointSnapResults();
    points->showHighlights(source, snapSourceMatrix);
}

// Marks for each point and axis whether the target lies on the plane through the moved point. If
// target minus point is (0,0.5,0) with plain axes, x and z come out TRUE and y FALSE.
void JwSnapTarget::calcPointSnapResults() {
    JwSnapSource* source = getSnapSourceToSnapTo();
    if (source == nullptr) return;
    SbVec3f n[3];
    source->getWorldNormalDirs(n[0], n[1], n[2]);
    const SbVec3f t = getPlacementTranslation();
    SoMFBool* results[3] = {&source->pointSnapXResult, &source->pointSnapYResult,
                            &source->pointSnapZResult};
    const int count = source->getNumSourcePoints();
    for (SoMFBool* result : results) result->setNum(count);
    for (int i = 0; i < count; ++i) {
        const SbVec3f p = source->getWorldSourcePoint(i, snapSourceMatrix);
        for (int k = 0; k < 3; ++k)
            results[k]->set1Value(i, std::fabs((t - p).dot(n[k])) < 0.00001f);
    }
}

// ---- the target's own drag ----

namespace {
// The rotation whose matrix rows are a, b and c.
SbRotation snapTargetRowsRotation(const SbVec3f& a, const SbVec3f& b, const SbVec3f& c) {
    // The rows must be perpendicular unit vectors in right-handed order, with c equal to a cross
    // b, or the matrix is not a rotation.
    return SbRotation(
        SbMatrix(a[0], a[1], a[2], 0, b[0], b[1], b[2], 0, c[0], c[1], c[2], 0, 0, 0, 0, 1));
}
}  // namespace

void JwSnapTarget::dragStartCB(void*, SoDragger* dragger) {
    static_cast<JwSnapTarget*>(dragger)->dragStart();
}
void JwSnapTarget::dragMotionCB(void*, SoDragger* dragger) {
    static_cast<JwSnapTarget*>(dragger)->dragMotion();
}
void JwSnapTarget::dragFinishCB(void*, SoDragger* dragger) {
    static_cast<JwSnapTarget*>(dragger)->dragFinish();
}

void JwSnapTarget::dragStart() {
    const SoEvent* event = getEvent();
    // The modifiers are read once and stay fixed until the drag restarts; without an event both
    // count as up. dragSetUp depends on them, so they are set before it runs.
    dragControlDown = event != nullptr && event->wasCtrlDown();
    dragShiftDown = event != nullptr && event->wasShiftDown();
    // A restart belongs to the same undo step, so only a fresh drag asks for a new one.
    if (!isDuringGestureRestart()) startsNewUndoStep = TRUE;
    // An idle look (0 or 1) becomes the moving one; a saved look of 2 or more is kept, as after a
    // restart.
    displayState = savedDisplayState <= 1 ? 2 : savedDisplayState;
    currentDragPoint = getWorldStartingPoint();
    startNormalizedPosition = getNormalizedLocaterPosition();
    dragSetUp();
    updateDisplaySwitches();
}

void JwSnapTarget::dragSetUp() {
    // A restart leaves the mode as it is, and dragFinish skips turning it off in the same case, so
    // the two stay paired.
    if (!isDuringGestureRestart()) setInConstructionAidMode(TRUE);
    SbVec3f axes[3];
    getWorldOriginAndAxes(dragOrigin, axes);
    // Position and rotation at the start are the reference from which dragMotion measures.
    dragRotation = snapTargetRowsRotation(axes[0], axes[1], axes[2]);
    if (dragShiftDown) return;
    if (const SoPickedPoint* picked = pickedStartSurface(StartHit::NEAREST))
        calculateTovraplane(const_cast<SoPickedPoint*>(picked), TRUE, !dragShiftDown,
                            dragControlDown, FALSE);
}

void JwSnapTarget::dragMotion() {
    clearLocateHighlight();
    SoHandleEventAction* action = getHandleEventAction();
    if (action == nullptr) return;
    // Over empty space the base lays a plane facing the viewer: through the
    // last placed point once it knows one for this camera, else mid-depth.
    const SoPickedPoint* picked = action->getPickedPoint();
    calculateTovraplane(const_cast<SoPickedPoint*>(picked), TRUE, TRUE, dragControlDown, FALSE);
    currentDragPoint = tovraplanePoint;
    // The middle row is the target's y axis, so up follows the surface normal. If A, B and the
    // normal are right-handed, A crossed with the normal gives minus B, hence the sign in the last
    // row.
    const SbRotation turned =
        snapTargetRowsRotation(tovraplaneDirA, tovraplaneNormal, -tovraplaneDirB);
    startRotateAndTranslateCommand(SbMatrix::identity(), dragOrigin, JwMotionGesture::SNAP_TARGET);
    // Both amounts are totals since the drag began, not steps since the last event. The rotation
    // undoes the starting one and then applies the new one.
    continueRotateAndTranslateCommand(tovraplanePoint - dragOrigin,
                                      dragRotation.inverse() * turned);
}

void JwSnapTarget::dragFinish() {
    clearLocateHighlight();
    if (!isDuringGestureRestart()) setInConstructionAidMode(FALSE);
    // Both copies go back to active or inactive, which ends the moving look and lets the next drag
    // begin from an idle one.
    displayState = savedDisplayState = getActivatedRenderState() ? 1 : 0;
    updateDisplaySwitches();
    endMotionCommand();
}

// Shift or Control pressed or released mid-drag restarts the drag with the
// new modifiers, in the same undo step.
void JwSnapTarget::dragOtherEventCB(void*, SoDragger* dragger) {
    auto* self = static_cast<JwSnapTarget*>(dragger);
    // dragStart reads savedDisplayState, so storing the current look lets the restarted drag keep
    // it.
    self->restartOnModifierKey([self] { self->savedDisplayState = self->displayState; });
}
