/*
 * Lets a draggable guide act as a snapping target for a snap source, and shows a feedback box
 * around that source. Motion gestures take one of two paths: those that move the selection update
 * the source's world matrix and the feedback, while the rest go to the base dragger and move the
 * guide itself. The snap calls run in phases from start through middle to end, and snapSub hands
 * each gesture to the handler for its type. The guide holds a reference on the source for as long
 * as it is set, and caches its own placement until the motion matrix changes.
 */
#include <scenecore/JwLayoutGuide.h>
#include <scenecore/JwRotate1DGesture.h>
#include <scenecore/JwRotate3DGesture.h>
#include <scenecore/JwRotateAndTranslateGesture.h>
#include <scenecore/JwScale1DGesture.h>
#include <scenecore/JwScale2DGesture.h>
#include <scenecore/JwScaleUniformGesture.h>
#include <scenecore/JwSnapFeedbackAxes.h>
#include <scenecore/JwSnapFeedbackBox.h>
#include <scenecore/JwSnapSource.h>
#include <scenecore/JwTranslateInLineGesture.h>
#include <scenecore/JwTranslateInPlaneGesture.h>
#include <scenecore/SoGroup.h>

#include "JwSnapFeedbackGeometry.h"

#include <cmath>

SO_KIT_SOURCE(JwLayoutGuide, JwQuolmDragger)

void JwLayoutGuide::initClass() {
    if (!classTypeId.isBad()) return;
    JwQuolmDragger::initClass();
    SO_KIT_INIT_CLASS(JwLayoutGuide, JwQuolmDragger, "JwLayoutGuide");
}

JwLayoutGuide::JwLayoutGuide() {
    SO_KIT_CONSTRUCTOR(JwLayoutGuide);
    // Outside the guide's own motion.
    SO_KIT_ADD_CATALOG_ENTRY(overallStyle, SoGroup, TRUE, topSeparator, motionMatrix, FALSE);
    SO_KIT_ADD_CATALOG_ENTRY(snapSourceFeedbackBox, JwSnapFeedbackBox, TRUE, topSeparator,
                             motionMatrix, FALSE);
    SO_KIT_ADD_CATALOG_ENTRY(myOriginFeedbackAxes, JwSnapFeedbackAxes, TRUE, topSeparator,
                             motionMatrix, FALSE);
    // The default parts are read once for the class, before the by-name default below is
    // requested. The scope object stays alive until the read has finished.
    if (firstInstance) {
        const snapfeedback::OstrelReadingScope toolkitNames;
        size_t size = 0;
        const char* bytes = snapFeedbackGeometry("jwLayoutGuide.ot", &size);
        readDefaultParts("jwLayoutGuide.ot", bytes, size);
    }
    SO_KIT_INIT_INSTANCE();
    setAnyPartAsDefault("overallStyle", "jwLayoutGuideOverallStyle", TRUE, TRUE);
    setAnyPartAsDefault("snapSourceFeedbackBox", new JwSnapFeedbackBox, TRUE, TRUE);
    setAnyPartAsDefault("myOriginFeedbackAxes", new JwSnapFeedbackAxes, TRUE, TRUE);
    // Connections are made last, once all the parts have their defaults.
    setUpConnections(TRUE, TRUE);
}

// Passing TRUE creates the part if it is missing. The cast relies on the type declared for it in
// the catalog.
JwSnapFeedbackAxes* JwLayoutGuide::getMyOriginFeedbackAxes() {
    return static_cast<JwSnapFeedbackAxes*>(getAnyPart("myOriginFeedbackAxes", TRUE));
}

JwSnapFeedbackBox* JwLayoutGuide::getSnapSourceFeedbackBox() {
    return static_cast<JwSnapFeedbackBox*>(getAnyPart("snapSourceFeedbackBox", TRUE));
}

// Gives up the reference held on the source.
JwLayoutGuide::~JwLayoutGuide() { setSnapSourceToSnapTo(nullptr); }

void JwLayoutGuide::setSnapSourceToSnapTo(JwSnapSource* source) {
    // The new source is referenced before the old one is released, so setting the same source
    // again cannot destroy it in between.
    if (source != nullptr) source->ref();
    if (snapSource != nullptr) snapSource->unref();
    snapSource = source;
    // The stored motion belonged to the previous source.
    snapSourceMatrix.makeIdentity();
}

void JwLayoutGuide::setRotationSnapTolerance(float radians) {
    rotationSnapTolerance = radians;
    // Kept in step with the angle so that it need not be recomputed; a tolerance of 0.1 radians
    // gives about 0.995.
    rotationSnapToleranceCos = std::fabs(std::cos(radians));
}

// Without a gesture or a source it returns FALSE and leaves snapPhase as it was. The phases are 1
// for start, 2 for middle and 3 for end.
int JwLayoutGuide::runSnap(JwMotionGesture* gesture, int phase) {
    if (gesture == nullptr || snapSource == nullptr) return FALSE;
    snapPhase = phase;
    return snapSub(gesture);
}

int JwLayoutGuide::snapStart(JwMotionGesture* gesture) { return runSnap(gesture, 1); }

int JwLayoutGuide::snapMiddle(JwMotionGesture* gesture) { return runSnap(gesture, 2); }

int JwLayoutGuide::snapEnd(JwMotionGesture* gesture) {
    const int snapped = runSnap(gesture, 3);
    // Reset even when nothing was snapped, so no phase lingers after the gesture.
    snapPhase = 0;
    return snapped;
}

// Expresses the gesture's motion in world space: a world point is taken into working space, moved
// there and brought back. If working space is scaled by 2, a local move of 3 takes world x = 4 to
// 2, then 5, then 10, a world move of 6.
SbMatrix JwLayoutGuide::worldGestureMatrix(JwMotionGesture* gesture) const {
    SbMatrix m = gesture->getLocalGestureMatrix();
    if (gesture->getWorkingToWorld() != SbMatrix::identity()) {
        m.multRight(gesture->getWorkingToWorld());
        m.multLeft(gesture->getWorldToWorking());
    }
    return m;
}

int JwLayoutGuide::snapSub(JwMotionGesture* gesture) {
    snapSource->initResults();
    // At the start phase the gesture has not moved anything yet, so its matrix is taken as
    // identity.
    gestureMatrix = snapPhase == 1 ? SbMatrix::identity() : worldGestureMatrix(gesture);
    // isOfType also accepts derived types, so the order matters: a gesture goes to the first
    // match, and a subclass must be tested before its base to get its own handler. Unlisted types
    // return FALSE.
    if (gesture->isOfType(JwTranslateInLineGesture::getClassTypeId()))
        return snapTranslateInLineGesture(static_cast<JwTranslateInLineGesture*>(gesture));
    if (gesture->isOfType(JwTranslateInPlaneGesture::getClassTypeId()))
        return snapTranslateInPlaneGesture(static_cast<JwTranslateInPlaneGesture*>(gesture));
    if (gesture->isOfType(JwRotate1DGesture::getClassTypeId()))
        return snapRotate1DGesture(static_cast<JwRotate1DGesture*>(gesture));
    if (gesture->isOfType(JwRotate3DGesture::getClassTypeId()))
        return snapRotate3DGesture(static_cast<JwRotate3DGesture*>(gesture));
    if (gesture->isOfType(JwRotateAndTranslateGesture::getClassTypeId()))
        return snapRotateAndTranslateGesture(static_cast<JwRotateAndTranslateGesture*>(gesture));
    if (gesture->isOfType(JwScale1DGesture::getClassTypeId()))
        return snapScale1DGesture(static_cast<JwScale1DGesture*>(gesture));
    if (gesture->isOfType(JwScale2DGesture::getClassTypeId()))
        return snapScale2DGesture(static_cast<JwScale2DGesture*>(gesture));
    if (gesture->isOfType(JwScaleUniformGesture::getClassTypeId()))
        return snapScaleUniformGesture(static_cast<JwScaleUniformGesture*>(gesture));
    return FALSE;
}

namespace {
// Any one of these flags is enough to treat the gesture as moving the selection rather than the
// guide.
int guideMovesSelection(JwMotionGesture* gesture) {
    return (gesture->getWhatToMove() & (JwMotionGesture::SELECTION | JwMotionGesture::CENTER |
                                        JwMotionGesture::IMMIGRANT)) != 0;
}
}  // namespace

void JwLayoutGuide::motionGestureStartResponse(JwMotionGesture* gesture) {
    if (gesture == nullptr) return;
    if (!guideMovesSelection(gesture)) {
        JwQuolmDragger::motionGestureStartResponse(gesture);
        return;
    }
    if (snapSource == nullptr) return;
    // A new gesture begins with no motion; the middle response then replaces this matrix on each
    // update instead of adding to it.
    snapSourceMatrix.makeIdentity();
    updateSnapToThisFeedback();
}

void JwLayoutGuide::motionGestureMiddleResponse(JwMotionGesture* gesture) {
    if (gesture == nullptr) return;
    if (!guideMovesSelection(gesture)) {
        JwQuolmDragger::motionGestureMiddleResponse(gesture);
        return;
    }
    if (snapSource == nullptr) return;
    snapSourceMatrix = worldGestureMatrix(gesture);
    updateSnapToThisFeedback();
}

// Returns the world axes whatever the guide's own rotation, so rotateSnapSourceToGuide aligns the
// source to these.
void JwLayoutGuide::getWorldAxisDirs(SbVec3f& x, SbVec3f& y, SbVec3f& z) const {
    x.setValue(1, 0, 0);
    y.setValue(0, 1, 0);
    z.setValue(0, 0, 1);
}

// Sets the gesture's rotation so that the source's snap directions line up with the guide's.
// Unless keepCenter is set, it also makes the source's geometric centre the pivot.
void JwLayoutGuide::rotateSnapSourceToGuide(JwRotate3DGesture* gesture, int keepCenter) {
    if (gesture == nullptr || snapSource == nullptr) return;
    // Has to run before the source's directions and centre are read.
    snapSource->setupForSnapping(JwMotionGesture::LOCAL);
    SbVec3f s[3], g[3];
    snapSource->getWorldSnapDirs(s[0], s[1], s[2]);
    getWorldAxisDirs(g[0], g[1], g[2]);
    SbRotation rotation;
    if (areOrthogonal(s[0], s[1], s[2], 0.00001f) && areOrthogonal(g[0], g[1], g[2], 0.00001f)) {
        SbMatrix ms = SbMatrix::identity();
        SbMatrix mg = SbMatrix::identity();
        for (int row = 0; row < 3; ++row)
            for (int col = 0; col < 3; ++col) {
                ms[row][col] = s[row][col];
                mg[row][col] = g[row][col];
            }
        // The axes are matrix rows, so ms times this product equals mg and each source axis lands
        // on its guide axis. If the source's x lies along world y and its y along world -x, the
        // result is a quarter turn about z that takes (0,1,0) to (1,0,0).
        rotation = SbRotation(ms.inverse() * mg);
    } else {
        // Axes that are not square to each other cannot be matched by one rotation, so only the
        // second pair is aligned.
        rotation = SbRotation(s[1], g[1]);
    }
    gesture->setMotionAmount(rotation);
    if (!keepCenter) gesture->setCenter(snapSource->getWorldGeomCenter());
}

void JwLayoutGuide::displaySnapToThisFeedback(int on, int) {
    if (snapSource == nullptr) on = FALSE;
    // Records the request before the check below, so feedback counts as on even when a source
    // without points keeps the box hidden.
    feedbackOn = on;
    snapSourceMatrix.makeIdentity();
    gestureMatrix.makeIdentity();
    if (on && snapSource->isPointBased() && snapSource->getNumSourcePoints() == 0) on = FALSE;
    initSnapSourceFeedbackBox(on);
}

void JwLayoutGuide::initSnapSourceFeedbackBox(int on) {
    JwSnapFeedbackBox* box = getSnapSourceFeedbackBox();
    if (!on || snapSource == nullptr) {
        feedbackBoxShown = FALSE;
        box->show(FALSE);
        box->setHighlightedPlanes(nullptr);
        return;
    }
    feedbackBoxShown = TRUE;
    box->show(TRUE);
    feedbackMatrix = snapSource->getWorkingToWorld();
    box->setMatrix(feedbackMatrix);
    const SbVec3f& lo = snapSource->getBboxMin();
    const SbVec3f& hi = snapSource->getBboxMax();
    feedbackCenter = (lo + hi) * 0.5f;
    SbVec3f half = (hi - lo) * 0.5f;
    const float mean = (half[0] + half[1] + half[2]) / 3.0f;
    // Half sizes of (2,4,0) have a mean of 2, so the flat side becomes 0.002. A source with no
    // size at all gets half sizes of 1 instead, since there is nothing to scale from.
    if (mean != 0.0f) {
        // A flat box keeps a sliver of thickness so its faces still draw.
        for (int i = 0; i < 3; ++i)
            if (half[i] == 0.0f) half[i] = 0.001f * mean;
        feedbackHalfSize = half;
    } else {
        feedbackHalfSize.setValue(1, 1, 1);
    }
    box->setBoxParams(feedbackHalfSize, feedbackCenter);
}

void JwLayoutGuide::updateSnapSourceFeedbackBox() {
    if (!feedbackBoxShown || snapSource == nullptr) return;
    feedbackMatrix = snapSource->getWorkingToWorld();
    // The motion is applied after the mapping to world space, because snapSourceMatrix is a world
    // matrix. When only the centre is being moved, the box stays where the source is.
    if (snapSource->snapUsage.getValue() != JwSnapSource::TRANSLATE_CENTER)
        feedbackMatrix.multRight(snapSourceMatrix);
    getSnapSourceFeedbackBox()->setMatrix(feedbackMatrix);
}

// Compares plain dot products, so the tolerance is meaningful only for vectors of about unit
// length.
int JwLayoutGuide::areOrthogonal(const SbVec3f& a, const SbVec3f& b, const SbVec3f& c,
                                 float tolerance) {
    return std::fabs(a.dot(b)) < tolerance && std::fabs(a.dot(c)) < tolerance &&
           std::fabs(b.dot(c)) < tolerance;
}

int JwLayoutGuide::intersectPlanes(const SbPlane& first, const SbPlane& second, SbLine& line) {
    const SbVec3f& a = first.getNormal();
    const SbVec3f& b = second.getNormal();
    // Parallel planes share no single line, whether their normals agree or are opposite.
    if (a.equals(b, 0.00001f) || a.equals(-b, 0.00001f)) return FALSE;
    SbVec3f dir = a.cross(b);
    dir.normalize();
    // Picks the axis along which the line runs most strongly. The line is sure to cross the plane
    // where that coordinate is 0, and det, which is that component of the unscaled cross product,
    // is then as large as possible.
    int k = 2;
    if (std::fabs(dir[0]) >= std::fabs(dir[1]) && std::fabs(dir[0]) >= std::fabs(dir[2]))
        k = 0;
    else if (std::fabs(dir[1]) >= std::fabs(dir[2]))
        k = 1;
    const int u = (k + 1) % 3;
    const int v = (k + 2) % 3;
    // a[u] x + a[v] y = dA, b[u] x + b[v] y = dB, by Cramer's rule.
    const float det = a[u] * b[v] - a[v] * b[u];
    if (det == 0.0f) return FALSE;
    const float dA = first.getDistanceFromOrigin();
    const float dB = second.getDistanceFromOrigin();
    // Coordinate k stays 0. Planes x = 2 and y = 3 give k = 2 and det = 1, so the point is
    // (2,3,0).
    SbVec3f p(0, 0, 0);
    p[u] = (dA * b[v] - a[v] * dB) / det;
    p[v] = (a[u] * dB - dA * b[u]) / det;
    line.setValue(p, p + dir);
    return TRUE;
}

// ---- placement ---------------------------------------------------------------------

void JwLayoutGuide::getPlacement(SbVec3f& translation, SbRotation& rotation) {
    const SbMatrix& motion = getMotionMatrix();
    if (!(motion == placementMatrix)) {
        SbVec3f scale;
        SbRotation scaleOrientation;
        getTransformFast(motion, placementTranslation, placementRotation, scale, scaleOrientation);
        // Stored before placementChanged runs, so a call back into this method from there finds
        // the cache up to date.
        placementMatrix = motion;
        placementChanged();
    }
    translation = placementTranslation;
    rotation = placementRotation;
}

// Goes through getPlacement, so even this simple query can refresh the cache and trigger
// placementChanged.
SbVec3f JwLayoutGuide::getPlacementTranslation() {
    SbVec3f t;
    SbRotation r;
    getPlacement(t, r);
    return t;
}

SbRotation JwLayoutGuide::getPlacementRotation() {
    SbVec3f t;
    SbRotation r;
    getPlacement(t, r);
    return r;
}
