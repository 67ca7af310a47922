#include <scenecore/JwMinSizeMaxSize.h>
#include <scenecore/JwSnapFeedbackAxes.h>
#include <scenecore/JwSnapFeedbackBox.h>
#include <scenecore/JwSnapFeedbackPoints.h>
#include <scenecore/JwSnapSource.h>
#include <scenecore/JwSnapTarget.h>
#include <scenecore/JwTranslateInLineGesture.h>
#include <scenecore/SoLocateHighlight.h>
#include <scenecore/SoSeparator.h>
#include <scenecore/SoSwitch.h>

#include <cmath>

SO_KIT_SOURCE(JwSnapTarget, JwLayoutGuide)

void JwSnapTarget::initClass() {
    if (!classTypeId.isBad()) return;
    JwLayoutGuide::initClass();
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
    SO_KIT_INIT_INSTANCE();

    auto* regulator = new JwMinSizeMaxSize;
    regulator->minSizeInPixels = 50;
    regulator->maxSizeInPixels = 50;
    regulator->recalcAlways = FALSE;
    setAnyPartAsDefault("minSizeMaxSize", regulator, TRUE, TRUE);
    // Every child of both switches exists so a state always shows one.
    static const char* const kSwitchChildren[] = {
        "placerGray", "placer", "placerMoving", "placerSnapped",
        "arrowGray",  "arrow",  "arrowMoving",  "arrowSnapped"};
    for (const char* part : kSwitchChildren) setAnyPartAsDefault(part, new SoSeparator, TRUE, TRUE);
    for (const char* part : {"placerGrayLocate", "placerLocate"}) {
        auto* locate = static_cast<SoLocateHighlight*>(getAnyPart(part, TRUE));
        locate->color.setValue(0.8f, 0.3f, 0.1f);
        locate->style = SoLocateHighlight::EMISSIVE_DIFFUSE;
    }
    setAnyPartAsDefault("guidingFeedbackBox", new JwSnapFeedbackBox, TRUE, TRUE);
    setAnyPartAsDefault("goalRotFeedbackAxes", new JwSnapFeedbackAxes, TRUE, TRUE);
    setAnyPartAsDefault("currentRotFeedbackAxes", new JwSnapFeedbackAxes, TRUE, TRUE);
    setAnyPartAsDefault("pointSnapFeedback", new JwSnapFeedbackPoints, TRUE, TRUE);
    updateDisplaySwitches();
    setUpConnections(TRUE, TRUE);
}

JwSnapTarget::~JwSnapTarget() = default;

void JwSnapTarget::updateDisplaySwitches() {
    static const int kChildren[5][2] = {{0, 0}, {1, 1}, {2, 2}, {3, 1}, {1, 3}};
    if (displayState < 0 || displayState > 4) return;
    static_cast<SoSwitch*>(getAnyPart("placerSwitch", TRUE))->whichChild =
        kChildren[displayState][0];
    static_cast<SoSwitch*>(getAnyPart("arrowSwitch", TRUE))->whichChild =
        kChildren[displayState][1];
}

void JwSnapTarget::getPlacement(SbVec3f& translation, SbRotation& rotation) {
    const SbMatrix& matrix = getMotionMatrix();
    if (!(matrix == cachedMatrix)) {
        SbVec3f scale;
        SbRotation scaleOrientation;
        matrix.getTransform(cachedTranslation, cachedRotation, scale, scaleOrientation);
        cachedMatrix = matrix;
    }
    translation = cachedTranslation;
    rotation = cachedRotation;
}

SbVec3f JwSnapTarget::getPlacementTranslation() {
    SbVec3f t;
    SbRotation r;
    getPlacement(t, r);
    return t;
}

SbRotation JwSnapTarget::getPlacementRotation() {
    SbVec3f t;
    SbRotation r;
    getPlacement(t, r);
    return r;
}

void JwSnapTarget::getWorldAxisDirs(SbVec3f& x, SbVec3f& y, SbVec3f& z) const {
    // The placement reads a cache; the axes come straight from the matrix.
    SbVec3f t, scale;
    SbRotation r, scaleOrientation;
    const_cast<JwSnapTarget*>(this)->getMotionMatrix().getTransform(t, r, scale,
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
    displayState = savedDisplayState = state ? 1 : 0;
    updateDisplaySwitches();
}

void JwSnapTarget::moveFromPointToGuide(JwTranslateInLineGesture* gesture, const SbVec3f& from) {
    const SbVec3f to = getPlacementTranslation();
    gesture->setLine(SbLine(from, to));
    gesture->setMotionAmount((to - from).length());
}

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
    moveFromPointToGuide(gesture, bestSigned > 0 ? centers[best][0] : centers[best][2]);
}

void JwSnapTarget::moveSnapSourceCenterToGuide(JwTranslateInLineGesture* gesture) {
    JwSnapSource* source = getSnapSourceToSnapTo();
    if (gesture == nullptr || source == nullptr) return;
    source->setupForSnapping(JwMotionGesture::LOCAL);
    moveFromPointToGuide(gesture, source->getWorldGeomCenter());
}

int JwSnapTarget::distanceToPlaneAlongDir(const SbVec3f& t, const SbVec3f& d,
                                          const SbPlane& plane, float& distance) {
    const SbVec3f& n = plane.getNormal();
    const float along = n.dot(d);
    if (along == 0.0f) return FALSE;
    const SbVec3f q = t + d * ((plane.getDistanceFromOrigin() - n.dot(t)) / along);
    if (!closeEnoughToSnap(t, q, getTranslationSnapTolerance())) return FALSE;
    distance = (t - q).length();
    if ((t - q).dot(d) < 0.0f) distance = -distance;
    return TRUE;
}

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
    displayState = snapped ? snappedState : 1;
    updateDisplaySwitches();
}

namespace {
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
    source->snapUsage = snapTargetTranslateUsage(gesture);
    if (snapped && source->isBoxBased()) source->bboxSnapResult.set1Value(axis * 3 + planeIndex, TRUE);
    finishSnap(snapped, 3);
    return snapped;
}
