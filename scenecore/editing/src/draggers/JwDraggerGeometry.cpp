// The drag geometry of the editor draggers: mouse positions into motions.
#include <scenecore/JwDragger.h>
#include <scenecore/JwMotionManager.h>
#include <scenecore/JwShapeObject.h>
#include <scenecore/JwViewManager.h>
#include <scenecore/SbCylinder.h>
#include <scenecore/SbCylinderPlaneProjector.h>
#include <scenecore/SbLineProjector.h>
#include <scenecore/SbPlane.h>
#include <scenecore/SbPlaneProjector.h>
#include <scenecore/SbSphere.h>
#include <scenecore/SbSphereSheetProjector.h>
#include <scenecore/SoEvent.h>
#include <scenecore/SoHandleEventAction.h>
#include <scenecore/SoPath.h>
#include <scenecore/SoPickedPoint.h>
#include <scenecore/ZvDB.h>
#include <scenecore/ZvNode.h>
#include <scenecore/ZvPickedPoint.h>
#include <scenecore/ZvViewAPI.h>

#include <algorithm>
#include <cmath>

namespace {

// Transforms a direction, so the translation of the matrix has no effect; jwDragPoint includes it.
SbVec3f jwDragDir(const SbMatrix& m, const SbVec3f& d) {
    SbVec3f out;
    m.multDirMatrix(d, out);
    return out;
}

SbVec3f jwDragPoint(const SbMatrix& m, const SbVec3f& p) {
    SbVec3f out;
    m.multVecMatrix(p, out);
    return out;
}

SbVec3f jwDragNormalized(SbVec3f v) {
    v.normalize();
    return v;
}

}  // namespace

// Returns the unit direction in world space from the eye towards p, where p is given in the space
// of M. In an orthographic view that is the same for every point.
SbVec3f JwDragger::lineOfSight(const SbVec3f& p, const SbMatrix& M) const {
    const SbViewVolume& vv = getViewVolume();
    SbVec3f sight = vv.getProjectionDirection();
    if (vv.getProjectionType() == SbViewVolume::PERSPECTIVE) {
        const SbVec3f world = jwDragPoint(M, p);
        const SbVec3f fromEye = world - vv.getProjectionPoint();
        // Close to the eye the difference is too short to give a steady direction. With a near
        // distance of 1, a point 0.3 from the eye uses the view direction instead.
        if (fromEye.length() > vv.getNearDist() * 0.5f) sight = fromEye;
    }
    sight.normalize();
    return sight;
}

// Copies viewport and view volume from the active view. Without a view manager or an active view,
// the dragger keeps the values it has.
void JwDragger::refreshFromView() {
    JwViewManager* views = getViewManager();
    if (views == nullptr) return;
    if (ZvViewAPI* view = views->getActiveView()) {
        setViewportRegion(view->getViewportRegion());
        setViewVolume(view->getViewVolume());
    }
}

// Projection gives coordinates from 0 to 1 across the view, which the viewport size turns into
// pixels: 0.25 in a view 800 wide is 200.
SbVec2f JwDragger::getWorldPointInPixelSpace(const SbVec3f& p, int refresh) {
    if (refresh) refreshFromView();
    SbVec3f s;
    getViewVolume().projectToScreen(p, s);
    const SbVec2s size = getViewportRegion().getViewportSizePixels();
    return SbVec2f(s[0] * size[0], s[1] * size[1]);
}

float JwDragger::screenDistPtToPt(const SbVec3f& a, const SbVec3f& b, int refresh) {
    if (refresh) refreshFromView();
    SbVec3f sa, sb;
    getViewVolume().projectToScreen(a, sa);
    getViewVolume().projectToScreen(b, sb);
    const SbVec2s size = getViewportRegion().getViewportSizePixels();
    // Each axis is scaled by its own size before the length is taken, since equal normalized
    // offsets differ in pixels when the view is not square.
    return SbVec2f((sb[0] - sa[0]) * size[0], (sb[1] - sa[1]) * size[1]).length();
}

// Projects the cursor onto the plane through p that faces the eye, giving the point under the
// cursor at the depth of p. It resets screenPlaneProjector on each call and leaves the drag's own
// planeProjector untouched.
SbVec3f JwDragger::ptUnderCursorInSameScreenPlane(const SbVec2f& position, const SbVec3f& p) {
    const SbVec3f normal = -lineOfSight(p, SbMatrix::identity());
    screenPlaneProjector->setViewVolume(getViewVolume());
    screenPlaneProjector->setWorkingSpace(SbMatrix::identity());
    screenPlaneProjector->setPlane(SbPlane(normal, p));
    return screenPlaneProjector->project(position);
}

// The absolute value makes a direction towards the eye and one away from it count alike.
SbBool JwDragger::isPointingAtEye(const SbVec3f& p, const SbVec3f& d, const SbMatrix& M) {
    const SbVec3f dir = jwDragNormalized(jwDragDir(M, d));
    return std::fabs(lineOfSight(p, M).dot(dir)) > minPointAtEyeDot.getValue();
}

SbBool JwDragger::isPerpendicularToEye(const SbVec3f& p, const SbVec3f& d, const SbMatrix& M) {
    return isPerpendicularToEye(p, d, M, maxPerpToEyeDot.getValue());
}

SbBool JwDragger::isPerpendicularToEye(const SbVec3f& p, const SbVec3f& d, const SbMatrix& M,
                                       float threshold) {
    const SbVec3f dir = jwDragNormalized(jwDragDir(M, d));
    return std::fabs(lineOfSight(p, M).dot(dir)) <= threshold;
}

// Expects unit vectors, since the dot product is compared directly with a cosine. A zero vector
// counts as parallel, because an axis that shrinks to a point on screen gives no direction of its
// own.
SbBool JwDragger::isParallel(const SbVec2f& a, const SbVec2f& b) {
    if (a.length() == 0.0f || b.length() == 0.0f) return TRUE;
    return std::fabs(a.dot(b)) > parallelThreshold;
}

// Picks the axis to leave out of a gesture, or -1 for none. The points come in pairs, with axis i
// running from points[2i] to points[2i + 1]. A disallowed axis is returned at once, before the
// screen directions are looked at.
int JwDragger::getIgnoreAxis(const SbVec2f points[6], int allowX, int allowY, int allowZ) {
    if (!allowX) return 0;
    if (!allowY) return 1;
    if (!allowZ) return 2;
    SbVec2f v[3];
    float len[3];
    for (int i = 0; i < 3; ++i) {
        v[i] = points[2 * i + 1] - points[2 * i];
        len[i] = v[i].normalize();
        // An axis with no length on screen points straight at the viewer and cannot be followed
        // with the mouse.
        if (len[i] == 0.0f) return i;
    }
    // Of two axes that look parallel the shorter is dropped, as it is seen more end-on: with
    // lengths 40 and 12 for the first two, axis 1 is ignored. Equal lengths drop the later axis.
    if (isParallel(v[0], v[1])) return len[0] < len[1] ? 0 : 1;
    if (isParallel(v[0], v[2])) return len[0] < len[2] ? 0 : 2;
    if (isParallel(v[1], v[2])) return len[1] < len[2] ? 1 : 2;
    return -1;
}

// Used when just two axes are allowed. If they coincide on screen the mouse could not choose
// between them, so the shorter one gets a made-up direction across the longer one.
void JwDragger::makeMinorAxisPerpendicularIfParallel(const SbVec2f& center, SbVec2f points[6],
                                                     int i, int j) {
    SbVec2f vi = points[2 * i + 1] - points[2 * i];
    SbVec2f vj = points[2 * j + 1] - points[2 * j];
    const float li = vi.normalize();
    const float lj = vj.normalize();
    if (!isParallel(vi, vj)) return;
    const int major = li > lj ? i : j;
    const int minor = major == i ? j : i;
    // The major axis turned by 90 degrees on screen.
    const SbVec2f u0 = points[2 * major] - center;
    const SbVec2f u1 = points[2 * major + 1] - center;
    // With the centre at (100, 100) and a major end at (130, 100), the offset (30, 0) turns into
    // (0, 30) and the minor end lands at (100, 130).
    points[2 * minor] = center + SbVec2f(-u0[1], u0[0]);
    points[2 * minor + 1] = center + SbVec2f(-u1[1], u1[0]);
}

SbVec3f JwDragger::getDirClosestToScreenDir(const SbViewVolume& volume, const SbVec2f& screenDir,
                                            const SbVec3f& x, const SbVec3f& y, const SbVec3f& z) {
    // The directions are tried out from a point halfway through the depth of the view volume,
    // where their projections are well defined.
    const SbVec3f p = volume.getSightPoint(volume.getNearDist() + 0.5f * volume.getDepth());
    SbVec3f ll, lr, ul, nearPoint;
    volume.projectPointToLine(SbVec2f(0, 0), nearPoint, ll);
    volume.projectPointToLine(SbVec2f(1, 0), nearPoint, lr);
    volume.projectPointToLine(SbVec2f(0, 1), nearPoint, ul);
    // The step is a quarter of the shorter side, so it suits the scale of the view: sides of 8 and
    // 6 give 1.5. A zero size falls back to 1, to keep the directions from collapsing.
    float len = 0.25f * std::min((lr - ll).length(), (ul - ll).length());
    if (len == 0.0f) len = 1.0f;
    SbVec3f sp;
    volume.projectToScreen(p, sp);
    const SbVec3f dirs[3] = {x, y, z};
    float dots[3];
    for (int i = 0; i < 3; ++i) {
        SbVec3f sq;
        volume.projectToScreen(p + dirs[i] * len, sq);
        dots[i] = SbVec2f(sq[0] - sp[0], sq[1] - sp[1]).dot(screenDir);
    }
    int best = 0;
    for (int i = 1; i < 3; ++i)
        if (std::fabs(dots[i]) > std::fabs(dots[best])) best = i;
    // The strongest match may run backwards, and its sign is then turned: dots of 0.1, -0.4 and
    // 0.2 return -y.
    return dots[best] < 0.0f ? -dirs[best] : dirs[best];
}

// Compares the mouse movement since the start with the allowed axes as they appear on screen, and
// returns 0, 1 or 2 for the best match, or -1 if none can be used.
int JwDragger::getMouseGestureDirection(const SbMatrix& M, int allowX, int allowY, int allowZ) {
    // Takes the start cursor at the depth of the starting point, so that c2 is where the mouse
    // went down, in pixels.
    const SbVec3f c =
        ptUnderCursorInSameScreenPlane(startNormalizedPosition, getWorldStartingPoint());
    const SbVec2f c2 = getWorldPointInPixelSpace(c);
    SbVec2f points[6];
    for (int i = 0; i < 3; ++i) {
        SbVec3f unit(0, 0, 0);
        unit[i] = 1.0f;
        const SbVec3f axis = jwDragNormalized(jwDragDir(M, unit));
        points[2 * i] = getWorldPointInPixelSpace(c - axis);
        points[2 * i + 1] = getWorldPointInPixelSpace(c + axis);
    }
    // Chosen from the true projections, before the adjustment below moves any points.
    const int ignored = getIgnoreAxis(points, allowX, allowY, allowZ);
    if (!allowX)
        makeMinorAxisPerpendicularIfParallel(c2, points, 1, 2);
    else if (!allowY)
        makeMinorAxisPerpendicularIfParallel(c2, points, 0, 2);
    else if (!allowZ)
        makeMinorAxisPerpendicularIfParallel(c2, points, 0, 1);
    const SbVec2s pixel = getLocaterPosition();
    SbVec2f m = SbVec2f(pixel[0], pixel[1]) - c2;
    m.normalize();
    const int allowed[3] = {allowX, allowY, allowZ};
    float best = -2.0f;
    int result = -1;
    for (int i = 0; i < 3; ++i) {
        if (!allowed[i] || i == ignored) continue;
        for (int end = 0; end < 2; ++end) {
            SbVec2f d = points[2 * i + end] - c2;
            d.normalize();
            // Either direction along an axis counts. For a mouse direction of (1, 0), an axis at
            // (0.6, 0.8) scores 0.6 and one at (-0.8, 0.6) scores 0.8, so the second wins.
            const float x = std::fabs(m.dot(d));
            if (x >= best) {  // a later axis wins a tie
                best = x;
                result = i;
            }
        }
    }
    return result;
}

// Converts a pixel tolerance into a world distance at the depth of a, and tests whether b lies
// within it.
SbBool JwDragger::closeEnoughToSnap(const SbVec3f& a, const SbVec3f& b, float tolerance,
                                    int refresh) {
    if (refresh) refreshFromView();
    const SbVec2s size = getViewportRegion().getViewportSizePixels();
    // The width divides the tolerance below, so an empty viewport never snaps.
    if (size[0] <= 0) return FALSE;
    const SbVec3f n = lineOfSight(a, SbMatrix::identity());
    SbVec3f sa;
    getViewVolume().projectToScreen(a, sa);
    const float shift = tolerance / size[0];
    // The test point moves towards the middle of the view, so it stays on screen. A tolerance of
    // 10 in a view 500 wide is 0.02, and a point at 0.9 is tested against 0.88.
    SbVec2f shifted(sa[0] >= 0.5f ? sa[0] - shift : sa[0] + shift, sa[1]);
    SbLine pickLine;
    getViewVolume().projectPointToLine(shifted, pickLine);
    SbVec3f f;
    if (!SbPlane(n, a).intersect(pickLine, f)) return FALSE;
    // Comparing squared lengths gives the same answer without square roots.
    return (b - a).dot(b - a) <= (f - a).dot(f - a);
}

// ---- the Tovraplane ----

void JwDragger::calculateTovraplane(SoPickedPoint* picked, int locateHighlight, int b, int keepAxes,
                                    int d) {
    // Sets the plane that drags and placements work on: a point, a normal and two directions
    // within the plane. It comes from the picked shape where there is one, otherwise from the
    // picked surface, and from open space when nothing was picked. With keepAxes set, the fallback
    // branches change just the point.
    if (picked == nullptr || picked->getPath() == nullptr) {
        calculateTovraplaneOverOpenSpace(keepAxes);
        return;
    }
    tovraplanePoint.setValue(0, 0, 0);
    if (!keepAxes) {
        tovraplaneDirA.setValue(1, 0, 0);
        tovraplaneDirB.setValue(0, 0, -1);
        tovraplaneNormal.setValue(0, 1, 0);
    }
    const SoPath* path = picked->getPath();
    const int length = path->getFullLength();
    SoNode* tail = path->getNode(length - 1);
    JwShapeObject* shape = nullptr;
    // Walks up from the picked node to the nearest shape object. Reaching a dragger ends the
    // search, so a hit on a dragger's own geometry is not credited to a shape above it.
    for (int i = length - 1; i >= 0; --i) {
        SoNode* node = path->getNode(i);
        if (node->isOfType(SoDragger::getClassTypeId())) break;
        if (!node->isOfType(ZvNode::getClassTypeId())) continue;
        JwObject* object = static_cast<ZvNode*>(node)->getObject();
        if (object != nullptr && object->isOfType(JwShapeObject::getClassTypeId())) {
            shape = static_cast<JwShapeObject*>(object);
            break;
        }
    }
    // Only a hit on the shape's own geometry lets the shape work out the tangent plane; other hits
    // use the plain surface normal further down.
    if (shape != nullptr && tail == shape->getGeometry()) {
        ZvPickedPoint vrmlPicked(picked, getViewportRegion(), getViewVolume());
        int snap = b, pointOnly = keepAxes, edge = d;
        shape->getTangentPlane(vrmlPicked, snap, pointOnly, edge, tovraplanePoint, tovraplaneNormal,
                               tovraplaneDirA, tovraplaneDirB);
        if (!locateHighlight) return;
        // The old highlight gives up its references before the member is pointed at a new shape.
        clearLocateHighlight();
        if (shape->locateHighlight(picked->getDetail())) {
            // Object and node are both held while highlighted, and clearLocateHighlight releases
            // both.
            shape->ref();
            shape->getNode()->ref();
            locateHighlightObject = shape;
        } else if (SoHandleEventAction* action = getHandleEventAction()) {
            // A shape that takes no highlight gets the event itself, but only while this dragger
            // has the grab and the event would not otherwise reach it.
            if (action->getGrabber() == this) shape->getNode()->handleEvent(action);
        }
        return;
    }
    tovraplanePoint = picked->getPoint();
    if (keepAxes) return;
    SbVec3f normal = jwDragNormalized(picked->getNormal());
    // Chooses whichever of X and Y is further from the normal, so that the cross product below
    // cannot vanish.
    const SbVec3f a =
        std::fabs(normal.dot(SbVec3f(1, 0, 0))) > std::fabs(normal.dot(SbVec3f(0, 1, 0)))
            ? SbVec3f(0, 1, 0)
            : SbVec3f(1, 0, 0);
    tovraplaneNormal = normal;
    // Gives a right-handed set in which A cross B is the normal. For the normal (0, 0, 1) the
    // helper axis is X, A becomes (1, 0, 0) and B becomes (0, 1, 0).
    tovraplaneDirA = jwDragNormalized(normal.cross(a).cross(normal));
    tovraplaneDirB = jwDragNormalized(normal.cross(tovraplaneDirA));
}

// Places the point under the cursor on a plane that faces the view, and keeps the depth of that
// plane from one call to the next.
void JwDragger::calculateTovraplaneOverOpenSpace(int keepAxes) {
    // Read before the reset, because the last point sets the depth when the plane is still known.
    const SbVec3f oldPoint = tovraplanePoint;
    tovraplanePoint.setValue(0, 0, 0);
    if (!keepAxes) {
        tovraplaneDirA.setValue(1, 0, 0);
        tovraplaneDirB.setValue(0, 0, -1);
        tovraplaneNormal.setValue(0, 1, 0);
    }
    const SbViewVolume& vv = getViewVolume();
    const int vpIndex = static_cast<int>(ZvDB::getCurrentViewportIndex());
    // A moved eye or another viewport makes the remembered depth meaningless, so the plane is
    // started again.
    if (!knowsOpenSpacePlane || vv.getProjectionPoint() != openSpaceEyePoint ||
        vpIndex != openSpaceViewportIndex) {
        openSpaceEyePoint = vv.getProjectionPoint();
        openSpaceViewportIndex = vpIndex;
        knowsOpenSpacePlane = FALSE;
    }
    // A fresh plane goes halfway into the volume: a near distance of 1 and a depth of 8 put it 5
    // from the eye. After that the last point is used, so the cursor slides over one plane without
    // jumping in depth.
    const SbVec3f origin =
        knowsOpenSpacePlane ? oldPoint : vv.getSightPoint(vv.getNearDist() + vv.getDepth() * 0.5f);
    planeProjector->setViewVolume(vv);
    planeProjector->setWorkingSpace(SbMatrix::identity());
    planeProjector->setPlane(SbPlane(-vv.getProjectionDirection(), origin));
    tovraplanePoint = planeProjector->project(getNormalizedLocaterPosition());
    knowsOpenSpacePlane = TRUE;
}

// ---- 4-way translation ----

void JwDragger::init4WayTranslationDrag(const SbMatrix& M) {
    normalPointsAtEye = FALSE;
    planeEdgeOnToEye = FALSE;
    // Style 0 is free movement or an axis not yet chosen, 1 and 2 follow directions A and B, and 3
    // follows the normal.
    translationStyle = translateAlongNormal ? 3 : 0;
    const SbViewVolume& vv = getViewVolume();
    planeProjector->setViewVolume(vv);
    planeProjector->setWorkingSpace(M);
    planeProjector->setPlane(
        SbPlane(jwDragNormalized(tovraplaneDirA.cross(tovraplaneDirB)), tovraplanePoint));
    if (translateAlongNormal) {
        normalPointsAtEye = isPointingAtEye(tovraplanePoint, tovraplaneNormal, M);
        SbVec3f direction = tovraplaneNormal;
        // A normal seen end-on is just a dot on screen, so the mouse is followed along a diagonal
        // of the view instead, and do4WayTranslationDrag turns the distance back into movement
        // along the normal.
        if (normalPointsAtEye)
            vv.getAlignRotation(FALSE).multVec(jwDragNormalized(SbVec3f(1, 1, 0)), direction);
        lineProjector->setViewVolume(vv);
        lineProjector->setWorkingSpace(M);
        lineProjector->setLine(SbLine(tovraplanePoint, tovraplanePoint + direction));
        return;
    }
    // A plane seen from the edge gives no usable intersection with the cursor's line, so the drag
    // then follows a line within the plane.
    planeEdgeOnToEye = isPerpendicularToEye(tovraplanePoint, tovraplaneNormal, M, 0.001f);
    if (!planeEdgeOnToEye) return;
    const SbVec3f h = jwDragNormalized(jwDragDir(M, tovraplaneNormal));
    // The product of sight and normal lies in the plane and runs across the view, which makes it
    // the direction the mouse can follow best.
    const SbVec3f c = lineOfSight(tovraplanePoint, M).cross(h);
    // Taken back through the inverse because the projector expects its line in the working space
    // M.
    const SbVec3f m = jwDragNormalized(jwDragDir(M.inverse(), c));
    lineProjector->setViewVolume(vv);
    lineProjector->setWorkingSpace(M);
    lineProjector->setLine(SbLine(tovraplanePoint, tovraplanePoint + m));
}

// Performs one step of the drag. The result is FALSE only while an axis constraint still waits for
// enough mouse movement, and no command is issued in that case.
SbBool JwDragger::do4WayTranslationDrag(const SbMatrix& M, int whatMoves) {
    const SbVec2f position = getNormalizedLocaterPosition();
    SbVec3f q;
    if (translateAlongNormal) {
        q = lineProjector->project(position);
        // The line gives just the height along the normal. Projecting onto the plane at that
        // height puts currentDragPoint under the cursor rather than on the line.
        planeProjector->setPlane(SbPlane(tovraplaneNormal, q));
        currentDragPoint = planeProjector->project(position);
    } else {
        q = planeEdgeOnToEye ? lineProjector->project(position) : planeProjector->project(position);
        currentDragPoint = q;
    }
    SbVec3f t = q - getWorldStartingPoint();
    if (normalPointsAtEye) {
        // The length gets its sign from the diagonal, so moving back by 2 gives -2 along the
        // normal.
        float s = t.length();
        if (t.dot(lineProjector->getLine().getDirection()) < 0.0f) s = -s;
        t = tovraplaneNormal * s;
    }
    if (translateAlongNormal) {
        translationStyle = 3;
    } else if (!constrainToAxis) {
        translationStyle = 0;
    } else {
        // The axis is picked once and then kept for as long as the constraint lasts. Releasing the
        // constraint sets the style back to 0, so the next use chooses again.
        if (translationStyle == 0) {
            if (!isAdequateConstraintMotion()) return FALSE;
            translationStyle = getTovraplaneGestureDirection(getEvent());
        }
        if (translationStyle == 1 || translationStyle == 2) {
            const SbVec3f axis =
                jwDragNormalized(translationStyle == 1 ? tovraplaneDirA : tovraplaneDirB);
            // Keeps just the part along the axis: with A = (1, 0, 0), a movement of (3, 0, -1)
            // becomes (3, 0, 0).
            t = axis * t.dot(axis);
        }
    }
    start4WayTranslationCommand(M, whatMoves);
    continue4WayTranslationCommand(t);
    return TRUE;
}

JwDragger::TranslationStyle JwDragger::getTovraplaneGestureDirection(const SoEvent* event) {
    const SbVec3f c =
        ptUnderCursorInSameScreenPlane(startNormalizedPosition, getWorldStartingPoint());
    const SbVec2f c2 = getWorldPointInPixelSpace(c);
    SbVec2f va = getWorldPointInPixelSpace(c + tovraplaneDirA) - c2;
    SbVec2f vb = getWorldPointInPixelSpace(c + tovraplaneDirB) - c2;
    const float la = va.normalize();
    const float lb = vb.normalize();
    // Within about 14 degrees of each other on screen the mouse direction cannot decide, so the
    // direction that appears longer is used.
    if (std::fabs(va.dot(vb)) > 0.97f) return la > lb ? 1 : 2;
    SbVec2f m;
    if (event != nullptr) {
        const SbVec2s pixel = event->getPosition(getViewportRegion());
        m = SbVec2f(pixel[0], pixel[1]) - c2;
    }
    m.normalize();
    // Absolute values let the mouse go either way along a direction, and a tie goes to B.
    return std::fabs(m.dot(va)) > std::fabs(m.dot(vb)) ? 1 : 2;
}

// ---- rotations ----

void JwDragger::initRotate3DDrag(const SbMatrix& M) {
    const SbVec3f c = jwDragPoint(M, dragCenter);
    const SbVec3f s = getWorldStartingPoint();
    // The sphere runs through the starting point, so the point that was grabbed stays under the
    // cursor as it turns.
    sphereProjector->setSphere(SbSphere(c, (s - c).length()));
    sphereProjector->setViewVolume(getViewVolume());
    sphereProjector->setWorkingSpace(SbMatrix::identity());
    lastRotationPoint = sphereProjector->project(startNormalizedPosition);
}

// Each step turns from the last point to the new one, so the command receives increments rather
// than the rotation since the start. lastRotationPoint therefore has to be updated on every step.
SbBool JwDragger::rotate3DDrag(const SbMatrix& M, int whatMoves) {
    const SbVec3f q = sphereProjector->project(getNormalizedLocaterPosition());
    currentDragPoint = q;
    const SbRotation r = sphereProjector->getRotation(lastRotationPoint, q);
    lastRotationPoint = q;
    startRotate3DCommand(SbMatrix::identity(), jwDragPoint(M, dragCenter), whatMoves);
    continueRotate3DCommand(r);
    return TRUE;
}

// An axis square to the line of sight shows its disc from the edge, where the cursor has no usable
// intersection, so a cylinder is used there. The choice is made once per drag, because
// rotate1DDrag has to use the projector that was prepared here.
void JwDragger::initRotate1DDrag(const SbMatrix& M) {
    rotateOnDisc = !isPerpendicularToEye(dragCenter, dragAxis, M);
    if (rotateOnDisc)
        initRotate1DDiscDrag(M);
    else
        initRotate1DCylindricalDrag(M);
}

SbBool JwDragger::rotate1DDrag(const SbMatrix& M, int whatMoves) {
    return rotateOnDisc ? rotate1DDiscDrag(M, whatMoves) : rotate1DCylindricalDrag(M, whatMoves);
}

void JwDragger::initRotate1DDiscDrag(const SbMatrix& M) {
    const SbVec3f c = jwDragPoint(M, dragCenter);
    const SbVec3f n = jwDragNormalized(jwDragDir(M, dragAxis));
    // The point on the axis level with the starting point, so the disc passes through the spot
    // that was grabbed.
    const SbVec3f p0 = SbLine(c, c + n).getClosestPoint(getWorldStartingPoint());
    planeProjector->setViewVolume(getViewVolume());
    planeProjector->setWorkingSpace(SbMatrix::identity());
    planeProjector->setPlane(SbPlane(n, p0));
    lastRotationPoint = getWorldStartingPoint();
}

// Turns by the angle between the last and the current point as seen from the axis, one increment
// per step.
SbBool JwDragger::rotate1DDiscDrag(const SbMatrix& M, int whatMoves) {
    const SbVec3f q = planeProjector->project(getNormalizedLocaterPosition());
    currentDragPoint = q;
    const SbVec3f c = jwDragPoint(M, dragCenter);
    const SbVec3f n = planeProjector->getPlane().getNormal();
    const SbVec3f p0 = SbLine(c, c + n).getClosestPoint(getWorldStartingPoint());
    SbVec3f a = lastRotationPoint - p0;
    SbVec3f b = q - p0;
    // Takes out any part along the axis so that the rotation is purely about it. With n = (0, 0,
    // 1), an offset of (3, 4, 2) becomes (3, 4, 0) and then (0.6, 0.8, 0).
    a -= n * a.dot(n);
    b -= n * b.dot(n);
    a.normalize();
    b.normalize();
    const SbRotation r(a, b);
    lastRotationPoint = q;
    startRotate1DCommand(SbMatrix::identity(), c, n, whatMoves);
    continueRotate1DCommand(r);
    return TRUE;
}

void JwDragger::initRotate1DCylindricalDrag(const SbMatrix& M) {
    const SbVec3f c = jwDragPoint(M, dragCenter);
    const SbVec3f e = jwDragPoint(M, dragCenter + dragAxis);
    const SbLine axis(c, e);
    const SbVec3f s = getWorldStartingPoint();
    // The cylinder passes through the starting point: for the Y axis and a start at (3, 7, 4), the
    // closest axis point is (0, 7, 0) and the radius is 5.
    const float radius = (s - axis.getClosestPoint(s)).length();
    cylinderProjector->setViewVolume(getViewVolume());
    cylinderProjector->setWorkingSpace(SbMatrix::identity());
    cylinderProjector->setCylinder(SbCylinder(axis, radius));
    lastRotationPoint = cylinderProjector->project(startNormalizedPosition);
}

// The cylinder counterpart of rotate1DDiscDrag, also incremental, with the axis taken from the
// projector's cylinder in world space.
SbBool JwDragger::rotate1DCylindricalDrag(const SbMatrix& M, int whatMoves) {
    const SbVec3f q = cylinderProjector->project(getNormalizedLocaterPosition());
    currentDragPoint = q;
    const SbRotation r = cylinderProjector->getRotation(lastRotationPoint, q);
    lastRotationPoint = q;
    startRotate1DCommand(SbMatrix::identity(), jwDragPoint(M, dragCenter),
                         cylinderProjector->getCylinder().getAxis().getDirection(), whatMoves);
    continueRotate1DCommand(r);
    return TRUE;
}

// ---- multi-scale ----

void JwDragger::initMultiScaleDrag(const SbMatrix& M) {
    const SbVec3f c = jwDragPoint(M, dragCenter);
    const SbVec3f s = getWorldStartingPoint();
    lineProjector->setWorkingSpace(SbMatrix::identity());
    // Under two pixels from the centre, the line from centre to start is too short to give a
    // dependable direction.
    scaleNearCenter = screenDistPtToPt(s, c) < 2.0f;
    if (!scaleNearCenter) {
        lineProjector->setLine(SbLine(c, s));
        return;
    }
    SbVec3f diagonal;
    // A diagonal of the view takes its place, so there is still a clear line to drag along.
    getViewVolume().getAlignRotation(FALSE).multVec(jwDragNormalized(SbVec3f(1, 1, 0)), diagonal);
    lineProjector->setLine(SbLine(s, s + diagonal));
}

// Scales by the distance of the drag point from the centre compared with that of the starting
// point. The factor is measured from the start of the drag, not from the last step: distances of 2
// and then 3 give 1.5.
void JwDragger::multiScaleDrag(const SbMatrix& M, int whatMoves) {
    const SbVec3f c = jwDragPoint(M, dragCenter);
    const SbVec3f s = getWorldStartingPoint();
    lineProjector->setViewVolume(getViewVolume());
    SbVec3f q = lineProjector->project(getNormalizedLocaterPosition());
    const SbVec3f lineDirection = lineProjector->getLine().getDirection();
    // Movement along the diagonal is carried over to the real line from the centre, with its sign,
    // so dragging back shrinks.
    if (scaleNearCenter) {
        const SbVec3f t = q - s;
        float L = t.length();
        if (t.dot(lineDirection) < 0.0f) L = -L;
        q = s + jwDragNormalized(s - c) * L;
    }
    currentDragPoint = q;
    const SbVec3f a = s - c;
    const SbVec3f b = q - c;
    const float startLength = a.length();
    // A start exactly on the centre has no length to divide by, so no scaling takes place.
    if (startLength == 0.0f) return;
    float D;
    if (!scaleNearCenter) {
        D = screenDistPtToPt(c, q);
    } else {
        // Measures how many pixels a quarter of the start length covers and converts with that. If
        // 0.5 units cover 1 pixel, a point 10 units from the centre counts as 20 pixels.
        const float f = startLength * 0.25f;
        const float h = screenDistPtToPt(s, s + lineDirection * f);
        D = (q - c).length() * h / f;
    }
    // Guards the division by D that follows.
    if (D < 0.001f) return;
    // The limit swaps the length for the one that spans minPixelsForScaleUse pixels. With a
    // minimum of 8, a length of 1 at 4 pixels becomes 2, and a length of 4 that is 16 pixels past
    // the centre also becomes 2.
    float len = b.length();
    // Within that many pixels of the centre, or past it: never inside out.
    if (static_cast<float>(minPixelsForScaleUse) > D || a.dot(b) < 0.0f)
        len = len * static_cast<float>(minPixelsForScaleUse) / D;
    startScaleCommand(M, whatMoves);
    continueScaleCommand(len / startLength);
}

// Tests whether the first direction is still square to each of the other two after the transform;
// the second and third are not compared with each other. The tolerance of 0.002 is about a tenth
// of a degree and absorbs rounding.
SbBool JwDragger::isScaleAffectedByShear(const SbMatrix& M, const SbVec3f& d1, const SbVec3f& d2,
                                         const SbVec3f& d3) {
    const SbVec3f a = jwDragNormalized(jwDragDir(M, d1));
    const SbVec3f b = jwDragNormalized(jwDragDir(M, d2));
    const SbVec3f c = jwDragNormalized(jwDragDir(M, d3));
    return std::fabs(a.dot(b)) > 0.002f || std::fabs(a.dot(c)) > 0.002f;
}
