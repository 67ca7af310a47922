/*
 * Draws a construction grid that appears to run on without end and gives tools a plane to pick
 * against. For each render, GLRenderChildren works out which part of the grid plane the view
 * covers, then draws it in slices of depth, each with its own clip distances, so that the grid can
 * reach past the scene's near and far planes. Extents come from one of three routes: the base
 * class for bounded perspective, a horizon and rear line for unbounded perspective, and four
 * projected screen corners for orthographic views. The resulting extents struct is filled before
 * drawing starts and is only read by the drawing methods.
 */
#include <platformgl/Gl.h>

#include <scenecore/JwInfinite3DGrid.h>
#include <scenecore/JwManagerManager.h>
#include <scenecore/JwScene.h>
#include <scenecore/JwSceneManager.h>
#include <scenecore/SbVec2f.h>
#include <scenecore/SoCacheElement.h>
#include <scenecore/SoCallbackAction.h>
#include <scenecore/SoGLRenderAction.h>
#include <scenecore/SoGetBoundingBoxAction.h>
#include <scenecore/SoGetMatrixAction.h>
#include <scenecore/SoHandleEventAction.h>
#include <scenecore/SoProjectionMatrixElement.h>
#include <scenecore/SoRayPickAction.h>
#include <scenecore/SoSearchAction.h>
#include <scenecore/SoState.h>
#include <scenecore/SoViewVolumeElement.h>
#include <scenecore/SoViewportRegionElement.h>
#include <scenecore/SoWriteAction.h>
#include <scenecore/ZvCountAction.h>
#include <scenecore/ZvGridDetail.h>

#include <algorithm>
#include <cmath>
#include <limits>

SO_NODE_SOURCE(JwInfinite3DGrid, Jw3DGrid)

namespace {

// Coordinates or depths at or beyond this magnitude count as unbounded, and the code then falls
// back to the origin instead of computing with them.
constexpr float kInfGridHuge = 1e30f;
// Normalized screen corners in the order lower-left, upper-left, upper-right, lower-right. They
// walk round the outline, so corners[] and cornerHit[], which share these indices, can be drawn
// directly as a polygon that does not cross itself.
const SbVec2f kInfGridScreenCorners[4] = {SbVec2f(0, 0), SbVec2f(0, 1), SbVec2f(1, 1),
                                          SbVec2f(1, 0)};

// Gives null when there is no action, no state, or the action does not track a view volume, so
// callers need a fallback for that case.
const SbViewVolume* infGridVolume(SoAction* action) {
    SoState* state = action != nullptr ? action->getState() : nullptr;
    if (state == nullptr || !state->isElementEnabled(SoViewVolumeElement::getClassStackIndex()))
        return nullptr;
    return &SoViewVolumeElement::get(state);
}

// Near-plane corners: lower-left, lower-right, upper-left.
void infGridNearCorners(const SbViewVolume& vv, SbVec3f& ll, SbVec3f& lr, SbVec3f& ul) {
    const float d = vv.getNearDist();
    ll = vv.getPlanePoint(d, SbVec2f(0, 0));
    lr = vv.getPlanePoint(d, SbVec2f(1, 0));
    ul = vv.getPlanePoint(d, SbVec2f(0, 1));
}

// The line where two planes meet; FALSE when they are parallel.
int infGridPlanesMeet(const SbPlane& a, const SbPlane& b, SbLine& line) {
    const SbVec3f& n1 = a.getNormal();
    const SbVec3f& n2 = b.getNormal();
    const SbVec3f dir = n1.cross(n2);
    // The squared length of this cross product equals det below, so the test also keeps the
    // division away from zero.
    if (dir.length() < 1e-6f) return FALSE;
    const float d1 = a.getDistanceFromOrigin(), d2 = b.getDistanceFromOrigin();
    const float n12 = n1.dot(n2);
    const float det = n1.dot(n1) * n2.dot(n2) - n12 * n12;
    // The point is a mix of the two normals chosen to satisfy both plane equations. With normals
    // (1,0,0) and (0,1,0) at distances 2 and 3, n12 is 0 and det is 1, which gives (2,3,0).
    const SbVec3f p = (n1 * (d1 * n2.dot(n2) - d2 * n12) + n2 * (d2 * n1.dot(n1) - d1 * n12)) / det;
    line.setValue(p, p + dir);
    return TRUE;
}

// Signed distance from the projection point along the view direction, which is treated as having
// unit length. Points behind the eye come out negative.
float infGridDepth(const SbViewVolume& vv, const SbVec3f& p) {
    return (p - vv.getProjectionPoint()).dot(vv.getProjectionDirection());
}

}  // namespace

void JwInfinite3DGrid::initClass() {
    // A second call returns here, and the base class is registered first because its type is the
    // parent of this one.
    if (!classTypeId.isBad()) return;
    Jw3DGrid::initClass();
    SO_NODE_INIT_CLASS(JwInfinite3DGrid, Jw3DGrid, "JwInfinite3DGrid");
}

JwInfinite3DGrid::JwInfinite3DGrid() {
    SO_NODE_CONSTRUCTOR(JwInfinite3DGrid);
    // The value is the index of the axis normal to the perspective grid: 0 for x, 1 for y, 2 for
    // z.
    SO_NODE_ADD_FIELD(whichGridInPerspective, (1));
    // While this is TRUE, perspective views use the base class for both extents and bounding box,
    // so the horizon and rear line are not computed.
    SO_NODE_ADD_FIELD(isPerspectiveGridBounded, (TRUE));
    // A fraction of the way from the eye to the origin: 0 puts the rear line on the horizon, and
    // larger values bring the far edge of the grid closer.
    SO_NODE_ADD_FIELD(normDistBetweenHorizonAndRearLine, (0.5f));
    SO_NODE_ADD_FIELD(cornerPtColor, (1.0f, 0.0f, 0.0f));
    SO_NODE_ADD_FIELD(horizonColor, (0.0f, 1.0f, 0.0f));
    SO_NODE_ADD_FIELD(rearLineColor, (0.0f, 0.0f, 1.0f));
    SO_NODE_ADD_FIELD(gridPointSize, (3));
    SO_NODE_ADD_FIELD(drawHorizonAlways, (FALSE));
    SO_NODE_ADD_FIELD(drawRearLine, (FALSE));
    SO_NODE_ADD_FIELD(drawDebugPoints, (FALSE));
    SO_NODE_ADD_FIELD(minPixBetweenOrthoSquaresDrawn, (3.0f));
    isBuiltIn = TRUE;
}

JwInfinite3DGrid::~JwInfinite3DGrid() = default;

// ---- linked grids ------------------------------------------------------------------

void JwInfinite3DGrid::addLinkedGrid(Jw3DGrid* grid) {
    // Null, this grid itself and grids already linked are ignored; a repeated entry would be
    // highlighted twice.
    if (grid != nullptr && grid != this &&
        std::find(linkedGrids.begin(), linkedGrids.end(), grid) == linkedGrids.end())
        linkedGrids.push_back(grid);
}

void JwInfinite3DGrid::removeLinkedGrid(Jw3DGrid* grid) {
    linkedGrids.erase(std::remove(linkedGrids.begin(), linkedGrids.end(), grid), linkedGrids.end());
}

void JwInfinite3DGrid::setHighlightDetail(const SoDetail* detail) {
    Jw3DGrid::setHighlightDetail(detail);
    // The base's own form, so that a linked grid does not pass it on.
    for (Jw3DGrid* grid : linkedGrids) grid->Jw3DGrid::setHighlightDetail(detail);
}

// A null detail is still passed on to this grid and the linked ones, but the result is then FALSE.
int JwInfinite3DGrid::locateHighlightSelf(const SoDetail* detail) {
    setHighlightDetail(detail);
    return detail != nullptr;
}

// ---- view --------------------------------------------------------------------------

int JwInfinite3DGrid::isPerspView(SoAction* action) {
    const SbViewVolume* vv = infGridVolume(action);
    return vv != nullptr && vv->getProjectionType() == SbViewVolume::PERSPECTIVE;
}

// Asks GL itself rather than the traversal state, so a GL context must be current.
int JwInfinite3DGrid::isZBufferOn() { return gl::IsEnabled(GL_DEPTH_TEST) != 0; }

int JwInfinite3DGrid::getPerspectiveNormalAxis() const {
    const int which = whichGridInPerspective.getValue();
    // Any value other than 0, 1 or 2 falls back to the y axis, so the result can always index a
    // vector.
    return which >= 0 && which <= 2 ? which : 1;
}

// Perspective views use the axis set in the field. Orthographic views follow the dominant
// component of the view direction, so the grid that faces the viewer most squarely is chosen and
// can change as the camera turns.
int JwInfinite3DGrid::getNormCodeOfGridToUseForView(const SbViewVolume& volume) {
    if (volume.getProjectionType() == SbViewVolume::PERSPECTIVE) return getPerspectiveNormalAxis();
    return getBiggestComponentInd(volume.getProjectionDirection());
}

int JwInfinite3DGrid::getNormCodeOfGridToUseForView(SoAction* action) {
    const SbViewVolume* vv = infGridVolume(action);
    return vv != nullptr ? getNormCodeOfGridToUseForView(*vv) : getPerspectiveNormalAxis();
}

int JwInfinite3DGrid::getDrawDetailHighlightLinePerpToPlane(SoGLRenderAction* action) {
    return isPerspView(action);
}

SbVec3f JwInfinite3DGrid::getNormalForPick(const SbViewVolume& volume, const SbVec3f& normal) {
    // This flag overrides both the view and the normal passed in.
    if (pickNormalAlwaysUp) return SbVec3f(0, 1, 0);
    return Jw3DGrid::getNormalForPick(volume, normal);
}

// The sign of each answer is chosen so that n cross x keeps one direction whichever way the normal
// faces: +y for the two upright planes and -z for the floor. For n = (-1,0,0) the result is
// (0,0,1), and their cross product is (0,1,0).
SbVec3f JwInfinite3DGrid::getLocalSpaceInPlaneX(const SoDetail*, const SbVec3f&, const SbVec3f& n) {
    switch (getBiggestComponentInd(n)) {
        case 0: return n[0] <= 0.0f ? SbVec3f(0, 0, 1) : SbVec3f(0, 0, -1);
        case 1: return n[1] > 0.0f ? SbVec3f(1, 0, 0) : SbVec3f(-1, 0, 0);
        default: return n[2] <= 0.0f ? SbVec3f(-1, 0, 0) : SbVec3f(1, 0, 0);
    }
}

// Finds where the sight line through normalized screen point s meets the plane. In perspective
// that line also extends behind the eye, so a hit can lie there; calcUnboundedPerspExtents filters
// such hits out itself.
int JwInfinite3DGrid::projectAndIntersect(const SbViewVolume& vv, const SbVec2f& s,
                                          const SbPlane& plane, SbVec3f& point) {
    if (vv.getProjectionType() == SbViewVolume::PERSPECTIVE) {
        SbLine line;
        vv.projectPointToLine(s, line);
        return plane.intersect(line, point);
    }
    SbVec3f ll, lr, ul;
    infGridNearCorners(vv, ll, lr, ul);
    // NaN fails both comparisons, so it is treated as out of range too.
    const auto inRange = [](float x) { return x > -kInfGridHuge && x < kInfGridHuge; };
    if (vv.getDepth() < kInfGridHuge && inRange(ll[0]) && inRange(ll[1]) && inRange(ll[2])) {
        // Sight lines are parallel in an orthographic view, so the start point is interpolated
        // across the near rectangle: s = (0.5, 0.5) starts at its centre.
        const SbVec3f start = ll + (lr - ll) * s[0] + (ul - ll) * s[1];
        return plane.intersect(SbLine(start, start + vv.getProjectionDirection()), point);
    }
    // An unbounded volume gives no usable start point. The origin is reported as a hit, so callers
    // still receive a finite point.
    point.setValue(0, 0, 0);
    return TRUE;
}

// Clips an infinite line to the four side planes of the view, ignoring near and far. It returns
// TRUE only when two distinct crossings are found; start may already have been overwritten when it
// returns FALSE.
int JwInfinite3DGrid::cropLineToViewSides(const SbViewVolume& vv, const SbLine& line,
                                          SbVec3f& start, SbVec3f& end) {
    SbVec3f ll, lr, ul;
    infGridNearCorners(vv, ll, lr, ul);
    const SbVec3f ur = lr + ul - ll;
    const SbVec3f e = vv.getProjectionPoint();
    const SbVec3f dir = vv.getProjectionDirection();
    // A point one step beyond the centre of the near rectangle, used to decide which side of each
    // plane is the inner one.
    const SbVec3f inside = (ll + ur) * 0.5f + dir;
    // Left, right, bottom, top; an orthographic side runs along the direction.
    const SbVec3f edges[4][2] = {{ll, ul}, {lr, ur}, {ll, lr}, {ul, ur}};
    SbPlane sides[4];
    for (int i = 0; i < 4; ++i) {
        const SbVec3f a = edges[i][0], b = edges[i][1];
        // The third point of each side plane is the eye in perspective. In an orthographic view it
        // is the edge point moved back along the view direction, which makes the plane parallel to
        // the sight lines.
        const SbVec3f apex = vv.getProjectionType() == SbViewVolume::PERSPECTIVE ? e : a - dir;
        SbPlane p(apex, a, b);
        // All four normals must point inward, because the containment test below compares signed
        // distances.
        if (!p.isInHalfSpace(inside)) p = SbPlane(-p.getNormal(), a);
        sides[i] = p;
    }
    const float width = (lr - ll).length();
    const float tolerance = 0.001f * width;
    // Lets a crossing that lies right on the border with another side survive rounding.
    const float slack = 1e-4f * std::max(width, 1.0f);
    int found = 0;
    for (int i = 0; i < 4 && found < 2; ++i) {
        SbVec3f hit;
        if (!sides[i].intersect(line, hit)) continue;
        bool within = true;
        // A crossing counts only if it is inside the other three sides. Its own side is skipped,
        // since the hit lies on that plane.
        for (int j = 0; j < 4 && within; ++j)
            if (j != i)
                within = hit.dot(sides[j].getNormal()) >= sides[j].getDistanceFromOrigin() - slack;
        if (!within) continue;
        if (found == 0) {
            start = hit;
            // A line through a corner of the view crosses two sides at nearly the same place. The
            // second crossing must be more than a thousandth of the view width away, or the result
            // would be a segment of almost no length.
            found = 1;
        } else if ((hit - start).dot(hit - start) > tolerance * tolerance) {
            end = hit;
            found = 2;
        }
    }
    return found == 2;
}

// Thins out an orthographic grid whose cells would be too small on screen. It returns the line
// step, and sets drawAsSolidRect when the cells are too tiny to tell apart. extents.box must
// already be filled in.
int JwInfinite3DGrid::calcDrawEveryNthLine(const SbViewVolume& vv, const SbViewportRegion& region,
                                           JwInfiniteGridExtents& extents) {
    if (vv.getProjectionType() != SbViewVolume::ORTHOGRAPHIC || extents.box.isEmpty()) return 1;
    SbVec3f ll, lr, ul;
    infGridNearCorners(vv, ll, lr, ul);
    // The world axes that run most nearly along the screen's width and height, so that each cell
    // count is paired with the right pixel count.
    const int a = getBiggestComponentInd(lr - ll);
    const int b = getBiggestComponentInd(ul - ll);
    const SbVec3f size = extents.box.getMax() - extents.box.getMin();
    const float fa = size[a] / getSpacing(a);
    const float fb = size[b] / getSpacing(b);
    // Written as a negation so that NaN is caught along with zero and negative cell counts, before
    // the divisions below.
    if (!(fa > 0.0f && fb > 0.0f)) return 1;
    const SbVec2s pixels = region.getViewportSizePixels();
    // Average pixels per cell over both directions: 800 pixels across 1600 cells and 600 across
    // 1200 both give 0.5.
    const double l =
        (pixels[0] / static_cast<double>(fa) + pixels[1] / static_cast<double>(fb)) / 2;
    const double minimum = minPixBetweenOrthoSquaresDrawn.getValue();
    if (l >= minimum) return 1;
    if (l >= 1e-10) {
        // Saturates: a view this fine draws at most one line per axis anyway.
        const double power = std::pow(10.0, std::floor(std::log10(minimum / l)) + 1.0);
        if (!(power < static_cast<double>(std::numeric_limits<int>::max())))
            return std::numeric_limits<int>::max();
        return std::max(1, static_cast<int>(power));
    }
    extents.drawAsSolidRect = 1;
    return 1;
}

// ---- extents -----------------------------------------------------------------------

void JwInfinite3DGrid::calcGridExtentsInView(SoAction* action, JwInfiniteGridExtents& extents) {
    const SbViewVolume* vv = infGridVolume(action);
    // computeBBox makes the same test to choose the base class. Keep the two in step, or the
    // bounds will describe a different grid from the one drawn.
    if (vv == nullptr || (vv->getProjectionType() == SbViewVolume::PERSPECTIVE &&
                          isPerspectiveGridBounded.getValue()))
        Jw3DGrid::calcGridExtentsInView(action, extents);
    else if (vv->getProjectionType() == SbViewVolume::PERSPECTIVE)
        calcUnboundedPerspExtents(*vv, action, extents);
    else
        calcOrthoExtents(*vv, action, extents);
}

void JwInfinite3DGrid::calcOrthoExtents(const SbViewVolume& vv, SoAction* action,
                                        JwInfiniteGridExtents& extents) {
    extents.box.makeEmpty();
    extents.maxDepth = 0.0f;
    extents.eyeInGridPlane = extents.hasHorizon = extents.hasRearLine = 0;
    const SbPlane grid = getPlaneOfGridToUseForView(action);
    SbVec3f ll, lr, ul;
    infGridNearCorners(vv, ll, lr, ul);
    // Dots replace lines when the world origin lies behind the near plane, measured along the view
    // direction.
    if (!SbPlane(vv.getProjectionDirection(), ll).isInHalfSpace(SbVec3f(0, 0, 0)))
        extents.drawAsPoints = 1;
    for (int i = 0; i < 4; ++i) {
        extents.cornerHit[i] =
            projectAndIntersect(vv, kInfGridScreenCorners[i], grid, extents.corners[i]);
        // A corner whose sight line runs parallel to the grid adds nothing to the box, which stays
        // empty if all four miss.
        if (!extents.cornerHit[i]) continue;
        extents.box.extendBy(extents.corners[i]);
        extents.maxDepth = std::max(extents.maxDepth, infGridDepth(vv, extents.corners[i]));
    }
    // Cleared before the call below, which may set it again.
    extents.drawAsSolidRect = 0;
    SoState* state = action->getState();
    const SbViewportRegion region =
        state->isElementEnabled(SoViewportRegionElement::getClassStackIndex())
            ? SoViewportRegionElement::get(state)
            : SbViewportRegion();
    // This comes last because the line step is derived from the finished box.
    extents.drawEveryNthLine = calcDrawEveryNthLine(vv, region, extents);
}

// Finds the visible part of a grid with no edge. Its far side is set by the rear line, a line
// slightly below the horizon as seen from the eye's side of the grid, and screen corners that meet
// the grid nearer than that complete the box.
void JwInfinite3DGrid::calcUnboundedPerspExtents(const SbViewVolume& vv, SoAction* action,
                                                 JwInfiniteGridExtents& extents) {
    extents.box.makeEmpty();
    extents.maxDepth = 0.0f;
    extents.hasHorizon = extents.hasRearLine = extents.eyeInGridPlane = 0;
    const SbVec3f e = vv.getProjectionPoint();
    const SbVec3f dir = vv.getProjectionDirection();
    const SbPlane grid = getPlaneOfGridToUseForView(action);
    const SbVec3f n = grid.getNormal();
    // Parallel to the grid and through the eye; where it cuts the far plane is the horizon.
    const SbPlane horizonPlane(n, e);
    // With the eye at height 10 above a grid at height 0 and a fraction of 0.5, the rear plane
    // sits at height 5. If the far plane is 100 away, the sight line through the rear line drops 5
    // over that depth and so reaches the grid at depth 200, beyond the scene's far plane.
    const SbVec3f r = e + (SbVec3f(0, 0, 0) - e) * normDistBetweenHorizonAndRearLine.getValue();
    const SbPlane rearPlane(n, r);
    const SbPlane farPlane(dir, e + dir * (vv.getNearDist() + vv.getDepth()));
    const SbPlane frontPlane(dir, e);

    SbLine line;
    if (infGridPlanesMeet(horizonPlane, farPlane, line))
        extents.hasHorizon =
            cropLineToViewSides(vv, line, extents.horizonStart, extents.horizonEnd);
    // The grid is seen edge-on when the eye is within a ten-thousandth of the view width of its
    // plane. Only the horizon is kept then, because sight lines would meet the grid extremely far
    // away or not at all.
    if (vv.getWidth() * 0.0001f >
        std::fabs(grid.getDistanceFromOrigin() - horizonPlane.getDistanceFromOrigin())) {
        extents.eyeInGridPlane = 1;
        return;
    }
    if (infGridPlanesMeet(rearPlane, farPlane, line))
        extents.hasRearLine =
            cropLineToViewSides(vv, line, extents.rearLineStart, extents.rearLineEnd);
    if (extents.hasRearLine) {
        for (const SbVec3f& end : {extents.rearLineStart, extents.rearLineEnd}) {
            SbVec3f hit;
            // Carries the rear line from the far plane down onto the grid along sight lines from
            // the eye. These hits set maxDepth, which limits the corners below and later becomes
            // the grid's far clip distance.
            if (grid.intersect(SbLine(e, end), hit)) {
                extents.box.extendBy(hit);
                extents.maxDepth = std::max(extents.maxDepth, infGridDepth(vv, hit));
            }
        }
    }
    // Its normal points back to the eye, so its inner side holds the points no deeper than
    // maxDepth.
    const SbPlane depthLimit(-dir, e + dir * extents.maxDepth);
    const bool rear = extents.hasRearLine != 0;
    for (int i = 0; i < 4; ++i) {
        SbVec3f p;
        extents.cornerHit[i] = 0;
        if (!projectAndIntersect(vv, kInfGridScreenCorners[i], grid, p)) continue;
        // Drops corners above the horizon, whose sight lines meet the grid only behind the eye.
        if (!frontPlane.isInHalfSpace(p)) continue;
        if (rear && !depthLimit.isInHalfSpace(p)) continue;
        // Without a rear line there is no limit to respect, so the corners themselves decide the
        // depth.
        if (!rear) extents.maxDepth = std::max(extents.maxDepth, infGridDepth(vv, p));
        extents.corners[i] = p;
        extents.cornerHit[i] = 1;
        extents.box.extendBy(p);
    }
}

void JwInfinite3DGrid::computeBBox(SoAction* action, SbBox3f& box, SbVec3f& center) {
    const SbViewVolume* vv = infGridVolume(action);
    if (vv == nullptr || (vv->getProjectionType() == SbViewVolume::PERSPECTIVE &&
                          isPerspectiveGridBounded.getValue())) {
        Jw3DGrid::computeBBox(action, box, center);
        return;
    }
    box.makeEmpty();
    center.setValue(0, 0, 0);
    if (vv->getProjectionType() == SbViewVolume::PERSPECTIVE) {
        // Unbounded perspective reports just the origin, since the grid has no finite size to
        // give.
        box.extendBy(SbVec3f(0, 0, 0));
        return;
    }
    SbVec3f point;
    const SbPlane plane = getPlaneForPicking(action, point);
    box.extendBy(point);
    SbVec3f sum = point;
    // The orthographic box covers the view's outline on the picking plane, which faces the viewer,
    // not on the grid plane.
    for (const SbVec2f& corner : kInfGridScreenCorners) {
        SbVec3f p = point;
        projectAndIntersect(*vv, corner, plane, p);
        box.extendBy(p);
        sum += p;
    }
    // The mean of five points: the picking point and the four corners.
    center = sum / 5.0f;
}

// ---- picking -----------------------------------------------------------------------

SbPlane JwInfinite3DGrid::getPlaneForPicking(SoAction* action, SbVec3f& point) {
    const SbViewVolume* vv = infGridVolume(action);
    if (vv == nullptr || vv->getProjectionType() == SbViewVolume::PERSPECTIVE)
        return Jw3DGrid::getPlaneForPicking(action, point);
    point.setValue(0, 0, 0);
    JwSceneManager* scenes = JwManagerManager::getSceneManager();
    JwScene* scene = scenes != nullptr ? scenes->getCurrentScene() : nullptr;
    const bool emptyScene = scene != nullptr && scene->getNumTopLevelObjects() == 0;
    if (!emptyScene && !vv->intersect(point)) {
        // Halfway between near and far: a near distance of 1 and a depth of 10 give 6. An
        // unbounded result is rejected below and the origin is kept.
        const float d = vv->getNearDist() + vv->getDepth() * 0.5f;
        if (d > -kInfGridHuge && d < kInfGridHuge) {
            long line = 0;
            point = getNearestGridPointInDir(getNormCodeOfGridToUseForView(*vv),
                                             vv->getSightPoint(d), line);
        }
    }
    return SbPlane(-vv->getProjectionDirection(), point);
}

// ---- tools-before group ------------------------------------------------------------

int JwInfinite3DGrid::isInToolsBefore(SoAction* action) {
    JwSceneManager* scenes = JwManagerManager::getSceneManager();
    JwScene* scene = scenes != nullptr ? scenes->getCurrentScene() : nullptr;
    return scene != nullptr && scene->isToolBefore(action->getCurPath());
}

// From here to count(), the grid ignores an action whose current path lies in the scene's
// tools-before group. Rendering is not filtered this way: GLRenderChildren uses the same answer to
// decide which depth slices to draw.
void JwInfinite3DGrid::callback(SoCallbackAction* action) {
    if (!isInToolsBefore(action)) Jw3DGrid::callback(action);
}
void JwInfinite3DGrid::getBoundingBox(SoGetBoundingBoxAction* action) {
    if (!isInToolsBefore(action)) Jw3DGrid::getBoundingBox(action);
}
void JwInfinite3DGrid::getMatrix(SoGetMatrixAction* action) {
    if (!isInToolsBefore(action)) Jw3DGrid::getMatrix(action);
}
void JwInfinite3DGrid::handleEvent(SoHandleEventAction* action) {
    if (!isInToolsBefore(action)) Jw3DGrid::handleEvent(action);
}
void JwInfinite3DGrid::rayPick(SoRayPickAction* action) {
    if (!isInToolsBefore(action)) Jw3DGrid::rayPick(action);
}
void JwInfinite3DGrid::search(SoSearchAction* action) {
    if (!isInToolsBefore(action)) Jw3DGrid::search(action);
}
void JwInfinite3DGrid::write(SoWriteAction* action) {
    if (!isInToolsBefore(action)) Jw3DGrid::write(action);
}
void JwInfinite3DGrid::count(ZvCountAction* action) {
    if (!isInToolsBefore(action)) Jw3DGrid::count(action);
}

// ---- drawing -----------------------------------------------------------------------

void JwInfinite3DGrid::getSceneClipPlanes(const SbViewVolume& vv, float& nearDist, float& farDist) {
    nearDist = vv.getNearDist();
    farDist = vv.getNearDist() + vv.getDepth();
}

// Gives the depth range the grid itself needs. A perspective maxDepth of 200 gives 0.02 to 200; an
// orthographic view of depth 100 with maxDepth 50 gives a thin slab from 49.5 to 50.5.
void JwInfinite3DGrid::getGridClipPlanes(const SbViewVolume& vv,
                                         const JwInfiniteGridExtents& extents, float& nearDist,
                                         float& farDist) {
    if (vv.getProjectionType() == SbViewVolume::PERSPECTIVE) {
        farDist = extents.maxDepth;
        nearDist = 0.0001f * extents.maxDepth;
        return;
    }
    // A view of zero depth would otherwise leave a slab with no thickness.
    const float range = vv.getDepth() != 0.0f ? vv.getDepth() : 1.0f;
    farDist = extents.maxDepth + 0.005f * range;
    nearDist = extents.maxDepth - 0.005f * range;
}

void JwInfinite3DGrid::setElementsForClipPlanes(SoState* state, const SbViewVolume& vv,
                                                float nearDist, float farDist) {
    SbMatrix affine, proj;
    vv.getMatrices(affine, proj);
    // Only the depth terms depend on the clip distances: the perspective
    // frustum's sides keep their slopes, the orthographic box its sides.
    const float n = nearDist, f = farDist;
    // An empty, inverted or NaN range leaves the current projection in place, so callers check
    // their range before drawing a slice.
    if (!(f > n)) return;
    if (vv.getProjectionType() == SbViewVolume::PERSPECTIVE) {
        // These terms map depth n to -1 and depth f to 1 after the divide by w. For n = 1 and f =
        // 3 they are -2 and -3: a point at z = -1 gives -1 over a w of 1, and one at z = -3 gives
        // 3 over a w of 3.
        proj[2][2] = -(f + n) / (f - n);
        proj[3][2] = -2.0f * f * n / (f - n);
    } else {
        // The same mapping without a divide: n = 1 and f = 3 give -1 and -2, which take z = -1 to
        // -1 and z = -3 to 1.
        proj[2][2] = -2.0f / (f - n);
        proj[3][2] = -(f + n) / (f - n);
    }
    SoProjectionMatrixElement::set(state, this, proj);
}

void JwInfinite3DGrid::GLRenderChildren(SoGLRenderAction* action) {
    SoState* state = action->getState();
    const SbViewVolume* current = infGridVolume(action);
    if (current == nullptr) {
        Jw3DGrid::GLRenderChildren(action);
        return;
    }
    // What is drawn depends on the camera and on GL's depth test, so no enclosing render cache may
    // keep it.
    SoCacheElement::invalidate(state);
    // A copy, so the slices keep working from the original view while the state is pushed and its
    // projection replaced.
    const SbViewVolume vv = *current;
    const int before = isInToolsBefore(action);
    const int z = isZBufferOn();
    JwInfiniteGridExtents extents;
    calcGridExtentsInView(action, extents);
    float sceneNear, sceneFar, gridNear, gridFar;
    getSceneClipPlanes(vv, sceneNear, sceneFar);
    getGridClipPlanes(vv, extents, gridNear, gridFar);

    GLfloat savedSize = 1.0f;
    // Point size is set straight through GL, so popping the state would not bring it back; begin()
    // and end() save and restore it by hand.
    const auto begin = [&]() {
        state->push();
        gl::GetFloatv(GL_POINT_SIZE, &savedSize);
        sendMaterial(state, FALSE, 8);
    };
    const auto end = [&]() {
        // GL rejects a point size of zero or less.
        gl::PointSize(savedSize > 0.0f ? savedSize : 1.0f);
        state->pop();
    };
    // Draws the whole grid once with the given clip distances, so that only the part within that
    // depth range appears.
    const auto slice = [&](float nearDist, float farDist) {
        state->push();
        setElementsForClipPlanes(state, vv, nearDist, farDist);
        resetSentColor();
        renderOnePass(action, gridColor.getValue(), extents);
        state->pop();
    };
    // Drawn ahead of the scene: first the part beyond the scene's far plane with depth testing
    // off, then the part inside the scene's range with it on, so that objects and grid hide each
    // other properly. With a scene range of 1 to 100 and a grid range of 0.02 to 200, the slices
    // are 100 to 200 and 1 to 100.
    if (before && z) {
        begin();
        gl::Disable(GL_DEPTH_TEST);
        if (gridFar > sceneFar) slice(sceneFar, gridFar);
        gl::Enable(GL_DEPTH_TEST);
        if (sceneFar > sceneNear) slice(sceneNear, sceneFar);
        end();
    } else if (before) {
        if (gridFar > gridNear) {
            begin();
            slice(gridNear, gridFar);
            end();
        }
    } else if (z) {
        begin();
        gl::Disable(GL_DEPTH_TEST);
        if (sceneNear > gridNear) slice(gridNear, sceneNear);
        gl::Enable(GL_DEPTH_TEST);
        end();
    }
    // Goes past Jw3DGrid's version, since the grid passes have been dealt with above, and just
    // renders the children.
    ZvNode::GLRenderChildren(action);
}

void JwInfinite3DGrid::drawLine(const SbColor& color, const SbVec3f& a, const SbVec3f& b) {
    gl::Begin(GL_LINES);
    sendColor(color);
    gl::Vertex3fv(a.getValue());
    gl::Vertex3fv(b.getValue());
    gl::End();
}

// Runs once per slice, so it can run twice in one render with different clip distances. Anything
// added here is drawn in every slice.
void JwInfinite3DGrid::renderOnePass(SoGLRenderAction* action, const SbColor& color,
                                     const JwInfiniteGridExtents& extents) {
    if (extents.hasHorizon && (extents.eyeInGridPlane || drawHorizonAlways.getValue()))
        drawLine(horizonColor.getValue(), extents.horizonStart, extents.horizonEnd);
    // Seen edge-on, the grid has no extents to draw; calcUnboundedPerspExtents returned before
    // filling them.
    if (extents.eyeInGridPlane) return;
    if (extents.hasRearLine && drawRearLine.getValue())
        drawLine(rearLineColor.getValue(), extents.rearLineStart, extents.rearLineEnd);
    Jw3DGrid::renderOnePass(action, color, extents);
    if (!drawDebugPoints.getValue()) return;
    const SbViewVolume* vv = infGridVolume(action);
    if (vv == nullptr) return;
    SoState* state = action->getState();
    // Moves the markers away from the viewer by a hundredth of the view depth.
    const SbVec3f lift = vv->getProjectionDirection() * (0.01f * vv->getDepth());
    // Must come before Begin, because GL does not allow the point size to change inside a
    // primitive.
    gl::PointSize(pointSizeInPixels(state, 15.0f));
    gl::Begin(GL_POINTS);
    const auto point = [&](const SbColor& c, const SbVec3f& p) {
        sendColor(c);
        gl::Vertex3fv((p + lift).getValue());
    };
    if (extents.hasHorizon) {
        point(horizonColor.getValue(), extents.horizonStart);
        point(horizonColor.getValue(), extents.horizonEnd);
    }
    if (extents.hasRearLine) {
        point(rearLineColor.getValue(), extents.rearLineStart);
        point(rearLineColor.getValue(), extents.rearLineEnd);
    }
    if (!extents.box.isEmpty())
        for (int i = 0; i < 4; ++i)
            if (extents.cornerHit[i]) point(cornerPtColor.getValue(), extents.corners[i]);
    gl::End();
    gl::PointSize(pointSizeInPixels(state, 1.0f));
}

void JwInfinite3DGrid::drawGrid(SoGLRenderAction* action, const SbColor& color,
                                const JwInfiniteGridExtents& extents) {
    // Tested first, so a grid too dense for separate lines is filled even when it is also marked
    // for points.
    if (extents.drawAsSolidRect) {
        gl::PolygonMode(GL_FRONT_AND_BACK, GL_FILL);
        gl::Begin(GL_POLYGON);
        sendColor(color);
        // Reversed, the corners run counter-clockwise on screen, which GL treats as front-facing
        // by default.
        for (int i = 3; i >= 0; --i) gl::Vertex3fv(extents.corners[i].getValue());
        gl::End();
    } else if (extents.drawAsPoints) {
        drawGridPoints(action, color, extents);
    } else {
        Jw3DGrid::drawGrid(action, color, extents);
    }
}

// Puts a dot at each crossing of the chosen grid lines. The number of vertices is countU times
// countV, so the line step from calcDrawEveryNthLine is what keeps this affordable.
void JwInfinite3DGrid::drawGridPoints(SoGLRenderAction* action, const SbColor& color,
                                      const JwInfiniteGridExtents& extents) {
    if (extents.box.isEmpty()) return;
    const SbViewVolume* vv = infGridVolume(action);
    int u, v;
    getDirsInGridToUseForView(action, u, v);
    const int a = getNormCodeOfGridToUseForView(action);
    // Height of the dots along the grid's normal, taken from the point halfway through the view's
    // depth rather than from the grid plane. Without a view volume it is 0.
    const float level =
        vv != nullptr ? vv->getSightPoint(vv->getNearDist() + vv->getDepth() * 0.5f)[a] : 0.0f;
    const SbVec3f& lo = extents.box.getMin();
    const SbVec3f& hi = extents.box.getMax();
    long firstU, countU, firstV, countV;
    float stepU, stepV;
    if (!getLineRange(u, extents.drawEveryNthLine, lo[u], hi[u], firstU, countU, stepU) ||
        !getLineRange(v, extents.drawEveryNthLine, lo[v], hi[v], firstV, countV, stepV))
        return;
    gl::PointSize(
        pointSizeInPixels(action->getState(), static_cast<float>(gridPointSize.getValue())));
    gl::Begin(GL_POINTS);
    for (long i = 0; i < countU; ++i) {
        for (long j = 0; j < countV; ++j) {
            const long di = i + firstU, dj = j + firstV;
            // The centre lines win over the tenth lines, and one matching index is enough: (0,7)
            // takes the centre colour, (20,7) the every-tenth colour and (3,7) the plain one.
            if (di == 0 || dj == 0)
                sendColor(centerLineColor.getValue());
            else if (di % 10 != 0 && dj % 10 != 0)
                sendColor(color);
            else
                sendColor(everyTenthColor.getValue());
            SbVec3f p(0, 0, 0);
            // Multiplied from the index in double precision rather than summed step by step, so
            // rounding does not build up across the grid.
            p[u] = static_cast<float>(di * static_cast<double>(stepU));
            p[v] = static_cast<float>(dj * static_cast<double>(stepV));
            p[a] = level;
            gl::Vertex3fv(p.getValue());
        }
    }
    gl::End();
}
