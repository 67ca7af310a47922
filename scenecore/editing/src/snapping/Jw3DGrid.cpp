/*
 * Draws a flat grid through the local origin, answers ray picks against its plane and snaps picked
 * points to the nearest grid coordinates. The view helpers choose the plane's normal and its two
 * in-plane axes, and drawing, picking and snapping all go through them, so the three stay in
 * agreement. A pick attaches a grid detail to the hit, calcSnappedPoint records the snap state in
 * it, and a copy handed back as the highlight detail is drawn over the grid on the next render. A
 * snap source can be highlighted as well, either point by point or as a box. Highlight state lives
 * in the node, while extents are worked out again for each render.
 */
#include <platformgl/Gl.h>

#include <scenecore/Jw3DGrid.h>
#include <scenecore/JwSnapSource.h>
#include <scenecore/SbLine.h>
#include <scenecore/SoCacheElement.h>
#include <scenecore/SoGLRenderAction.h>
#include <scenecore/SoModelMatrixElement.h>
#include <scenecore/SoPickedPoint.h>
#include <scenecore/SoRayPickAction.h>
#include <scenecore/SoState.h>
#include <scenecore/SoViewVolumeElement.h>
#include <scenecore/SoViewportRegionElement.h>
#include <scenecore/ZvGridDetail.h>
#include <scenecore/ZvPickedPoint.h>

#include <algorithm>
#include <climits>
#include <cmath>

SO_NODE_SOURCE(Jw3DGrid, ZvGeometry)

void Jw3DGrid::initClass() {
    // A second call returns here, so the type is registered once.
    if (!classTypeId.isBad()) return;
    SO_NODE_INIT_CLASS(Jw3DGrid, ZvGeometry, "Jw3DGrid");
}

Jw3DGrid::Jw3DGrid() {
    SO_NODE_CONSTRUCTOR(Jw3DGrid);
    SO_NODE_ADD_FIELD(gridSpacing, (1.0f, 1.0f, 1.0f));
    // Extents are local coordinates per axis; just the two in-plane components shape the drawn
    // grid.
    SO_NODE_ADD_FIELD(gridMinExtents, (-50.0f, -50.0f, -50.0f));
    SO_NODE_ADD_FIELD(gridMaxExtents, (50.0f, 50.0f, 50.0f));
    SO_NODE_ADD_FIELD(pickStyle, (UNPICKABLE));
    // Measured on screen in pixels, so the snapping reach in grid units grows as the view zooms
    // out.
    SO_NODE_ADD_FIELD(pickSnapDistPixels, (9));
    SO_NODE_ADD_FIELD(gridColor, (0.0f, 0.0f, 1.0f));
    SO_NODE_ADD_FIELD(centerLineColor, (1.0f, 1.0f, 1.0f));
    SO_NODE_ADD_FIELD(everyTenthColor, (0.5f, 0.0f, 0.0f));
    SO_NODE_ADD_FIELD(highlightUnsnappedColor, (0.6f, 0.6f, 1.0f));
    SO_NODE_ADD_FIELD(highlightSnappedColor, (1.0f, 1.0f, 0.0f));
    SO_NODE_ADD_FIELD(edgeColor, (1.0f, 0.0f, 1.0f));
    // Highlight sizes are in points and pass through pointSizeInPixels before reaching GL.
    SO_NODE_ADD_FIELD(highlightPointSizeUnsnapped, (4));
    SO_NODE_ADD_FIELD(highlightPointSizeSnapped, (6));
    SO_NODE_ADD_FIELD(centerPlaneHighlightAsPoints, (TRUE));
    // The enum values have to be defined before the field is tied to the enum type below.
    SO_NODE_DEFINE_ENUM_VALUE(PickStyle, UNPICKABLE);
    SO_NODE_DEFINE_ENUM_VALUE(PickStyle, SOLID);
    SO_NODE_SET_SF_ENUM_TYPE(pickStyle, PickStyle);
    isBuiltIn = TRUE;
}

// The detail is an owned copy and is deleted; the snap source is shared and just gives up its
// reference.
Jw3DGrid::~Jw3DGrid() {
    delete highlightDetail;
    if (highlightSnapSource != nullptr) highlightSnapSource->unref();
}

// Stores a private copy, so the caller keeps ownership of its argument. Null, or a detail of
// another type, clears the highlight.
void Jw3DGrid::setHighlightDetail(const SoDetail* detail) {
    delete highlightDetail;
    highlightDetail = nullptr;
    if (detail != nullptr && detail->isOfType(ZvGridDetail::getClassTypeId()))
        highlightDetail = static_cast<ZvGridDetail*>(detail->copy());
}

// The result tells whether a detail was passed, not whether it was stored: a detail of another
// type still gives a true result but leaves no highlight.
int Jw3DGrid::locateHighlightSelf(const SoDetail* detail) {
    setHighlightDetail(detail);
    return detail != nullptr;
}

void Jw3DGrid::setHighlightSnapSource(JwSnapSource* source) {
    // Taking the new reference before dropping the old one keeps the object alive when the same
    // source is set again.
    if (source != nullptr) source->ref();
    if (highlightSnapSource != nullptr) highlightSnapSource->unref();
    highlightSnapSource = source;
}

// Index of the component with the largest magnitude. Ties go to the later axis: (1, 1, 0) gives 1
// and (1, 1, 1) gives 2.
int Jw3DGrid::getBiggestComponentInd(const SbVec3f& v) {
    const float x = std::fabs(v[0]), y = std::fabs(v[1]), z = std::fabs(v[2]);
    if (x > y && x > z) return 0;
    return y > z ? 1 : 2;
}

// Zero, negative, infinite or NaN spacing counts as 1, because callers divide by the result.
float Jw3DGrid::getSpacing(int axis) const {
    const float s = gridSpacing.getValue()[axis];
    return std::isfinite(s) && s > 0.0f ? s : 1.0f;
}

// Index 1 makes Y the normal, so the grid lies in the XZ plane whatever the view. This overload
// and the next must agree: drawing asks with the action, snapping with the view volume.
int Jw3DGrid::getNormCodeOfGridToUseForView(const SbViewVolume&) { return 1; }

int Jw3DGrid::getNormCodeOfGridToUseForView(SoAction*) { return 1; }

namespace {
// Gives the two axes other than the normal, in rising order: normal 0 gives 1 and 2, normal 1
// gives 0 and 2, normal 2 gives 0 and 1.
void jwGridInPlaneAxes(int normal, int& u, int& v) {
    u = normal == 0 ? 1 : 0;
    v = normal == 2 ? 1 : 2;
}
}  // namespace

void Jw3DGrid::getDirsInGridToUseForView(SoAction* action, int& u, int& v) {
    jwGridInPlaneAxes(getNormCodeOfGridToUseForView(action), u, v);
}

void Jw3DGrid::getDirsInGridToUseForView(const SbViewVolume& volume, int& u, int& v) {
    jwGridInPlaneAxes(getNormCodeOfGridToUseForView(volume), u, v);
}

// Distance 0 puts the plane through the local origin.
SbPlane Jw3DGrid::getPlaneOfGridToUseForView(SoAction* action) {
    SbVec3f normal(0, 0, 0);
    normal[getNormCodeOfGridToUseForView(action)] = 1.0f;
    return SbPlane(normal, 0.0f);
}

// Also hands back a point on the returned plane. The highlight code calls this for that point
// alone and ignores the plane.
SbPlane Jw3DGrid::getPlaneForPicking(SoAction* action, SbVec3f& point) {
    point.setValue(0, 0, 0);
    return getPlaneOfGridToUseForView(action);
}

// Turns the normal towards the viewer. Looking down along (0, -1, 0), the normal (0, 1, 0) has a
// dot product of -1 and is kept; looking up it gives 1 and is flipped.
SbVec3f Jw3DGrid::getNormalForPick(const SbViewVolume& volume, const SbVec3f& normal) {
    return normal.dot(volume.getProjectionDirection()) > 0.0f ? -normal : normal;
}

SbVec3f Jw3DGrid::getNearestGridPointInDir(int axis, const SbVec3f& point, long& lineNum) {
    const float s = getSpacing(axis);
    // Half away from zero; a point beyond the range of line numbers keeps the last one.
    const double n =
        std::clamp(std::round(static_cast<double>(point[axis]) / s),
                   static_cast<double>(LONG_MIN / 2), static_cast<double>(LONG_MAX / 2));
    // With a 64-bit long, LONG_MAX itself rounds up as a double and would no longer fit; half of
    // it converts back exactly.
    lineNum = static_cast<long>(n);
    SbVec3f result = point;
    result[axis] = static_cast<float>(s * n);
    return result;
}

// Builds a box with no thickness along the normal from the four corners of the min and max
// extents. The depth is taken only when the state has a view volume; otherwise maxDepth stays 0.
void Jw3DGrid::calcGridExtentsInView(SoAction* action, JwInfiniteGridExtents& extents) {
    int u, v;
    getDirsInGridToUseForView(action, u, v);
    const SbVec3f& lo = gridMinExtents.getValue();
    const SbVec3f& hi = gridMaxExtents.getValue();
    extents.box.makeEmpty();
    extents.maxDepth = 0.0f;
    SoState* state = action->getState();
    const bool haveVolume = state->isElementEnabled(SoViewVolumeElement::getClassStackIndex());
    for (int i = 0; i < 4; ++i) {
        SbVec3f c(0, 0, 0);
        // Bit 0 of i picks the end along u and bit 1 the end along v. With the default extents, i
        // = 1 gives (50, 0, -50).
        c[u] = (i & 1) ? hi[u] : lo[u];
        c[v] = (i & 2) ? hi[v] : lo[v];
        // An inverted range leaves the box empty: nothing to draw.
        if (lo[u] > hi[u] || lo[v] > hi[v]) break;
        extents.box.extendBy(c);
        if (haveVolume) {
            const SbViewVolume& volume = SoViewVolumeElement::get(state);
            const float depth =
                (c - volume.getProjectionPoint()).dot(volume.getProjectionDirection());
            extents.maxDepth = std::max(extents.maxDepth, depth);
        }
    }
}

void Jw3DGrid::computeBBox(SoAction* action, SbBox3f& box, SbVec3f& center) {
    JwInfiniteGridExtents extents;
    calcGridExtentsInView(action, extents);
    box = extents.box;
    // An empty box has no usable centre, so the origin stands in.
    center = box.isEmpty() ? SbVec3f(0, 0, 0) : box.getCenter();
}

// ---- drawing -----------------------------------------------------------------------

void Jw3DGrid::sendColor(const SbColor& color) {
    if (colorSent && color == lastColor) return;
    gl::Color3fv(color.getValue());
    lastColor = color;
    colorSent = TRUE;
}

// A point is 1/72 inch, so 6 points at 96 pixels per inch become 8 pixels. Without a viewport
// element one point equals one pixel.
float Jw3DGrid::pointSizeInPixels(SoState* state, float points) {
    float ppi = 72.0f;
    if (state->isElementEnabled(SoViewportRegionElement::getClassStackIndex()))
        ppi = SoViewportRegionElement::get(state).getPixelsPerInch();
    return points * ppi / 72.0f;
}

// Finds the multiples of the step that fall within lo to hi. With step 1, -50 to 50 gives first
// -50 and count 101, while 0.2 to 0.8 holds no multiple and returns FALSE. The outputs are written
// only on success.
int Jw3DGrid::getLineRange(int axis, int everyNth, float lo, float hi, long& first, long& count,
                           float& step) const {
    if (!(lo <= hi) || !std::isfinite(lo) || !std::isfinite(hi)) return FALSE;
    double s = static_cast<double>(getSpacing(axis)) * std::max(everyNth, 1);
    double f = std::ceil(lo / s), l = std::floor(hi / s);
    // Too many lines: widen the step tenfold until the count fits. The remaining lines still sit
    // on multiples of the original spacing, so they stay true grid lines.
    while (l - f + 1 > kMaxLinesPerAxis) {
        s *= 10.0;
        f = std::ceil(lo / s);
        l = std::floor(hi / s);
    }
    if (l < f) return FALSE;
    first = static_cast<long>(f);
    count = static_cast<long>(l - f) + 1;
    step = static_cast<float>(s);
    return TRUE;
}

void Jw3DGrid::drawGrid(SoGLRenderAction* action, const SbColor& color,
                        const JwInfiniteGridExtents& extents) {
    if (extents.box.isEmpty()) return;
    int axes[2];
    getDirsInGridToUseForView(action, axes[0], axes[1]);
    const SbVec3f& lo = extents.box.getMin();
    const SbVec3f& hi = extents.box.getMax();
    gl::Begin(GL_LINES);
    for (int a = 0; a < 2; ++a) {
        // Lines at fixed positions along k run the full extent of the other axis; the second pass
        // swaps the roles.
        const int k = axes[a], other = axes[1 - a];
        long first = 0, count = 0;
        float step = 1.0f;
        if (!getLineRange(k, extents.drawEveryNthLine, lo[k], hi[k], first, count, step)) continue;
        // Index of the line at coordinate 0, which may lie outside the loop. With first = -50 it
        // is 50, so i = 50 gets the centre colour and i = 60, ten steps away, the every-tenth
        // colour.
        const long origin = -first;
        for (long i = 0; i < count; ++i) {
            if (i == origin)
                sendColor(centerLineColor.getValue());
            else if ((i - origin) % 10 == 0)
                sendColor(everyTenthColor.getValue());
            else
                sendColor(color);
            SbVec3f p(0, 0, 0), q(0, 0, 0);
            // Multiplying the line number in double, rather than adding the step repeatedly, stops
            // rounding errors from building up across the grid.
            p[k] = q[k] = static_cast<float>((first + i) * static_cast<double>(step));
            p[other] = lo[other];
            q[other] = hi[other];
            gl::Vertex3fv(p.getValue());
            gl::Vertex3fv(q.getValue());
        }
    }
    gl::End();
}

// Draws two crossing lines in the plane beneath the point, then, if asked for, a line along the
// normal with spaced marks. The point is expected in the grid's local space.
void Jw3DGrid::drawDetailHighlight(SoGLRenderAction* action, const JwInfiniteGridExtents& extents,
                                   const ZvGridDetail& detail) {
    SoState* state = action->getState();
    const int a = getNormCodeOfGridToUseForView(action);
    int axes[2];
    getDirsInGridToUseForView(action, axes[0], axes[1]);
    SbVec3f planePoint;
    getPlaneForPicking(action, planePoint);
    const SbVec3f p = detail.getPointLocation();
    SbVec3f q = p;
    // q is the point dropped onto the grid plane along the normal.
    q[a] = planePoint[a];
    const int perp = getDrawDetailHighlightLinePerpToPlane(action);
    const SbColor& unsnapped = highlightUnsnappedColor.getValue();
    const SbColor& snapped = highlightSnappedColor.getValue();
    const SbVec3f& lo = extents.box.getMin();
    const SbVec3f& hi = extents.box.getMax();
    gl::Begin(GL_LINES);
    for (int n = 0; n < 2; ++n) {
        const int i = axes[n], other = axes[1 - n];
        // This line keeps coordinate i fixed, so its colour shows whether that axis snapped.
        sendColor(detail.isSnapped(i) ? snapped : unsnapped);
        SbVec3f s = q, e = q;
        if (!extents.box.isEmpty()) {
            // Stretches the line past the grid when the point lies outside the extents, so it
            // still reaches q.
            s[other] = std::min(lo[other], q[other]);
            e[other] = std::max(hi[other], q[other]);
        }
        gl::Vertex3fv(s.getValue());
        gl::Vertex3fv(e.getValue());
    }
    if (perp && p[a] != q[a]) {
        sendColor(unsnapped);
        gl::Vertex3fv(p.getValue());
        gl::Vertex3fv(q.getValue());
    }
    gl::End();
    if (!perp) return;
    // Marks at grid spacing from the plane up to the point along the normal.
    const float s = getSpacing(a);
    const float d = p[a] - q[a];
    long count;
    float step = s;
    // The first mark is on the plane, hence the extra 1. The small tolerance keeps a mark that
    // rounding would lose: with spacing 1, d = 2.9999 still gives 4 marks, at 0, 1, 2 and 3. For d
    // = -2.5 the marks are at 0, -1 and -2.
    if (d >= 0)
        count = static_cast<long>(std::floor((d + 0.001f * s) / s)) + 1;
    else {
        count = 1 - static_cast<long>(std::ceil((d - 0.001f * s) / s));
        step = -s;
    }
    count = std::clamp(count, 1L, static_cast<long>(kMaxLinesPerAxis));
    for (long k = 0; k < count; ++k) {
        // Only the end mark can stand out, and only when the point snapped along the normal.
        const bool last = k == count - 1 && detail.isSnapped(a);
        gl::PointSize(pointSizeInPixels(
            state, static_cast<float>(last ? highlightPointSizeSnapped.getValue()
                                           : highlightPointSizeUnsnapped.getValue())));
        // GL does not accept a point size change between Begin and End, so each mark has its own
        // pair.
        gl::Begin(GL_POINTS);
        sendColor(last ? snapped : unsnapped);
        SbVec3f m = q;
        m[a] += static_cast<float>(k) * step;
        gl::Vertex3fv(m.getValue());
        gl::End();
    }
}

void Jw3DGrid::renderOnePass(SoGLRenderAction* action, const SbColor& color,
                             const JwInfiniteGridExtents& extents) {
    // The grid goes first so that highlights lying in the same plane are drawn over it.
    drawGrid(action, color, extents);
    if (highlightDetail != nullptr) drawDetailHighlight(action, extents, *highlightDetail);
    if (highlightSnapSource != nullptr) drawSnapSourceHighlight(action, extents);
}

void Jw3DGrid::drawSnapSourceHighlight(SoGLRenderAction* action,
                                       const JwInfiniteGridExtents& extents) {
    if (highlightSnapSource->isPointBased())
        drawSnapSourceHighlightPoints(action, extents);
    else
        drawSnapSourceHighlightBox(action, extents);
}

namespace {

// A result entry, FALSE past the end of the field.
int gridSnapResult(const SoMFBool& results, int index) {
    // Results may be fewer than the points or levels asked about; a lacking entry counts as not
    // snapped.
    return index >= 0 && index < results.getNum() && results[index];
}

// World to the grid's local space, unless the model matrix is the identity.
SbVec3f gridLocalPoint(const SbMatrix& worldToLocal, int mapped, const SbVec3f& world) {
    if (!mapped) return world;
    SbVec3f local;
    worldToLocal.multVecMatrix(world, local);
    return local;
}

}  // namespace

// Wraps each source point in a temporary detail, so it is drawn just like a picked point. Point p
// reads entry p of the X, Y and Z result fields.
void Jw3DGrid::drawSnapSourceHighlightPoints(SoGLRenderAction* action,
                                             const JwInfiniteGridExtents& extents) {
    const SbMatrix& model = SoModelMatrixElement::get(action->getState());
    const int mapped = !(model == SbMatrix::identity());
    const SbMatrix toLocal = mapped ? model.inverse() : model;
    JwSnapSource* source = highlightSnapSource;
    for (int p = 0; p < source->getNumSourcePoints(); ++p) {
        ZvGridDetail detail;
        detail.setPointLocation(gridLocalPoint(
            toLocal, mapped, source->getWorldSourcePoint(p, highlightSnapSourceMatrix)));
        detail.setSnapped(0, gridSnapResult(source->pointSnapXResult, p));
        detail.setSnapped(1, gridSnapResult(source->pointSnapYResult, p));
        detail.setSnapped(2, gridSnapResult(source->pointSnapZResult, p));
        drawDetailHighlight(action, extents, detail);
    }
}

// Draws the source's box as lines at its min, centre and max along both in-plane axes, then an
// optional line and marks along the normal. bboxSnapResult is read as axis * 3 + level, with
// levels 0 to 2 for min, centre and max: entry 5 is the Y maximum.
void Jw3DGrid::drawSnapSourceHighlightBox(SoGLRenderAction* action,
                                          const JwInfiniteGridExtents& extents) {
    SoState* state = action->getState();
    JwSnapSource* source = highlightSnapSource;
    const SbMatrix& model = SoModelMatrixElement::get(state);
    const int mapped = !(model == SbMatrix::identity());
    const SbMatrix toLocal = mapped ? model.inverse() : model;
    SbMatrix toWorld = source->getWorkingToWorld();
    // The highlight matrix applies after the source's own working-to-world transform.
    toWorld.multRight(highlightSnapSourceMatrix);
    // The box of the eight corners, so that a turned box still spans its faces.
    SbBox3f box;
    for (int code = 0; code < 8; ++code) {
        // Bits 4, 2 and 1 of the code choose the maximum in X, Y and Z; code 5 is (max, min, max).
        SbVec3f corner(code & 4 ? source->getBboxMax()[0] : source->getBboxMin()[0],
                       code & 2 ? source->getBboxMax()[1] : source->getBboxMin()[1],
                       code & 1 ? source->getBboxMax()[2] : source->getBboxMin()[2]);
        SbVec3f world;
        toWorld.multVecMatrix(corner, world);
        box.extendBy(gridLocalPoint(toLocal, mapped, world));
    }
    if (box.isEmpty()) return;
    const SbVec3f levels[3] = {box.getMin(), box.getCenter(), box.getMax()};
    const int a = getNormCodeOfGridToUseForView(action);
    int axes[2];
    getDirsInGridToUseForView(action, axes[0], axes[1]);
    SbVec3f planePoint;
    getPlaneForPicking(action, planePoint);
    const SbColor& unsnapped = highlightUnsnappedColor.getValue();
    const SbColor& snapped = highlightSnappedColor.getValue();
    // Without a grid box the lines span the source box, so they keep a length.
    const SbBox3f& span = extents.box.isEmpty() ? box : extents.box;
    const int centerAsPoints = centerPlaneHighlightAsPoints.getValue();
    gl::Begin(GL_LINES);
    for (int n = 0; n < 2; ++n) {
        const int i = axes[n], other = axes[1 - n];
        for (int k = 0; k < 3; ++k) {
            // The centre level is left out here because it is drawn as points further down.
            if (k == 1 && centerAsPoints) continue;
            sendColor(gridSnapResult(source->bboxSnapResult, i * 3 + k) ? snapped : unsnapped);
            SbVec3f s(0, 0, 0), e(0, 0, 0);
            s[a] = e[a] = planePoint[a];
            s[i] = e[i] = levels[k][i];
            s[other] = std::min(span.getMin()[other], box.getMin()[other]);
            e[other] = std::max(span.getMax()[other], box.getMax()[other]);
            gl::Vertex3fv(s.getValue());
            gl::Vertex3fv(e.getValue());
        }
    }
    SbVec3f center = levels[1];
    center[a] = planePoint[a];
    // The level nearest the eye, joined to the plane.
    const int perp = getDrawDetailHighlightLinePerpToPlane(action);
    // Starts at the centre level; the min or max replaces it only if strictly closer to the eye
    // along the normal. With levels 0, 1, 2 and the eye at 10, the distances are 10, 9 and 8, so
    // the maximum is chosen.
    int nearest = 1;
    if (perp) {
        const SbViewVolume& volume = SoViewVolumeElement::get(state);
        SbVec3f eye = volume.getProjectionPoint();
        // Parallel projection has no true eye position, so a point far back against the view
        // direction stands in for it.
        if (volume.getProjectionType() == SbViewVolume::ORTHOGRAPHIC)
            eye = eye - volume.getProjectionDirection() * 1e6f;
        eye = gridLocalPoint(toLocal, mapped, eye);
        float best = std::fabs(levels[1][a] - eye[a]);
        for (int k : {0, 2})
            if (std::fabs(levels[k][a] - eye[a]) < best) {
                best = std::fabs(levels[k][a] - eye[a]);
                nearest = k;
            }
        SbVec3f top = center;
        top[a] = levels[nearest][a];
        // A level already on the plane needs no joining line.
        if (top[a] != center[a]) {
            sendColor(unsnapped);
            gl::Vertex3fv(center.getValue());
            gl::Vertex3fv(top.getValue());
        }
    }
    gl::End();
    if (centerAsPoints) {
        gl::PointSize(
            pointSizeInPixels(state, static_cast<float>(highlightPointSizeSnapped.getValue())));
        gl::Begin(GL_POINTS);
        for (int n = 0; n < 2; ++n) {
            sendColor(gridSnapResult(source->bboxSnapResult, axes[n] * 3 + 1) ? snapped
                                                                              : unsnapped);
            gl::Vertex3fv(center.getValue());
        }
        gl::End();
    }
    if (!perp) return;
    // Marks at grid spacing along the normal, the snapped levels stand out.
    const float s = getSpacing(a);
    // The count comes from the distance without its sign, and the loop below puts the sign back
    // into the step. With d = -2.5 and spacing 1, the marks are at 0, -1 and -2.
    const float d = levels[nearest][a] - center[a];
    long count = static_cast<long>(std::floor((std::fabs(d) + 0.001f * s) / s)) + 1;
    count = std::clamp(count, 1L, static_cast<long>(kMaxLinesPerAxis));
    gl::PointSize(
        pointSizeInPixels(state, static_cast<float>(highlightPointSizeUnsnapped.getValue())));
    gl::Begin(GL_POINTS);
    sendColor(unsnapped);
    for (long k = 0; k < count; ++k) {
        SbVec3f m = center;
        m[a] += static_cast<float>(k) * (d < 0 ? -s : s);
        gl::Vertex3fv(m.getValue());
    }
    gl::End();
    gl::PointSize(
        pointSizeInPixels(state, static_cast<float>(highlightPointSizeSnapped.getValue())));
    gl::Begin(GL_POINTS);
    for (int k = 0; k < 3; ++k) {
        // Snapped levels are marked at their own height, which need not be one of the spaced marks
        // above.
        if (!gridSnapResult(source->bboxSnapResult, a * 3 + k)) continue;
        sendColor(snapped);
        SbVec3f m = center;
        m[a] = levels[k][a];
        gl::Vertex3fv(m.getValue());
    }
    gl::End();
}

void Jw3DGrid::GLRenderChildren(SoGLRenderAction* action) {
    SoState* state = action->getState();
    // The highlight setters do not mark the node as changed, so a cached rendering could keep
    // showing an old highlight.
    SoCacheElement::invalidate(state);
    JwInfiniteGridExtents extents;
    calcGridExtentsInView(action, extents);
    state->push();
    GLfloat savedSize = 1.0f;
    // Highlight drawing changes the GL point size, so the value on entry is read here and put back
    // afterwards.
    gl::GetFloatv(GL_POINT_SIZE, &savedSize);
    sendMaterial(state, FALSE, 8);
    // sendMaterial may have changed the current GL colour, so the remembered one no longer counts.
    resetSentColor();
    const bool depth = gl::IsEnabled(GL_DEPTH_TEST) != 0;
    // The highlights share the grid's plane; under GL_LESS fragments at equal depth would be
    // rejected and hidden behind the grid lines.
    if (depth) gl::DepthFunc(GL_LEQUAL);
    renderOnePass(action, gridColor.getValue(), extents);
    if (depth) gl::DepthFunc(GL_LESS);
    // GL rejects point sizes of zero or less, hence the fallback to 1.
    gl::PointSize(savedSize > 0.0f ? savedSize : 1.0f);
    state->pop();
    ZvNode::GLRenderChildren(action);
}

// ---- picking and snapping ---------------------------------------------------------

void Jw3DGrid::rayPickChildren(SoRayPickAction* action) {
    if (pickStyle.getValue() != UNPICKABLE && shouldRayPickGeometry(action)) {
        // Must come before getLine() is read, so that the ray is in the same local space as the
        // plane.
        computeObjectSpaceRay(action);
        SbVec3f point;
        const SbPlane plane = getPlaneForPicking(action, point);
        SbVec3f hit;
        if (plane.intersect(action->getLine(), hit) && action->isBetweenPlanes(hit)) {
            // A null result means the action did not take the hit, so there is nothing to attach a
            // detail to.
            if (SoPickedPoint* pp = action->addIntersection(hit)) {
                SbVec3f normal = plane.getNormal();
                SoState* state = action->getState();
                if (state->isElementEnabled(SoViewVolumeElement::getClassStackIndex()))
                    normal = getNormalForPick(SoViewVolumeElement::get(state), normal);
                pp->setObjectNormal(normal);
                auto* detail = new ZvGridDetail;
                detail->setPointLocation(hit);
                setDetail(pp, detail, action);
            }
        }
    }
    ZvNode::rayPickChildren(action);
}

// Tests each axis on its own from the original point, so one axis snapping does not affect the
// others. With a limit of 9 pixels, a candidate 6 pixels away snaps and one 12 away leaves its
// coordinate alone. The output is in world space.
int Jw3DGrid::calcSnappedPoint(const ZvPickedPoint& picked, SbVec3f& snapped) {
    const SbVec3f p = picked.getObjectPoint();
    const SoDetail* found = picked.getDetail();
    // The snap state is written into the picked point's own detail, even though the picked point
    // is passed as const.
    auto* detail = found != nullptr && found->isOfType(ZvGridDetail::getClassTypeId())
                       ? const_cast<ZvGridDetail*>(static_cast<const ZvGridDetail*>(found))
                       : nullptr;
    SbVec3f result = p;
    for (int i = 0; i < 3; ++i) {
        long line = 0;
        const SbVec3f q = getNearestGridPointInDir(i, p, line);
        const bool near =
            picked.screenDistPtToPt(p, q) <= static_cast<float>(pickSnapDistPixels.getValue());
        if (near) result[i] = q[i];
        if (detail != nullptr) {
            detail->setSnapped(i, near);
            // Line number 0 is also a real grid line, so readers must check isSnapped before using
            // it.
            detail->setSnapPlaneNum(i, near ? line : 0);
        }
    }
    const SbMatrix& toWorld = picked.getObjectToWorld();
    if (toWorld == SbMatrix::identity())
        snapped = result;
    else
        toWorld.multVecMatrix(result, snapped);
    // The snapped output is already filled in at this point, so a FALSE result does not mean it is
    // unset.
    if (detail == nullptr) return FALSE;
    // Kept in object space, unlike the output, because the highlight drawing works in local
    // coordinates.
    detail->setPointLocation(result);
    int u, v;
    getDirsInGridToUseForView(picked.getViewVolume(), u, v);
    // Snapping along the normal alone does not count as a snap to the grid.
    return detail->isSnapped(u) || detail->isSnapped(v);
}

// The X direction reverses with the side the normal faces: a positive Y component gives +X, zero
// or negative gives -X. The detail and the point are ignored.
SbVec3f Jw3DGrid::getLocalSpaceInPlaneX(const SoDetail*, const SbVec3f&,
                                        const SbVec3f& localNormal) {
    return localNormal[1] > 0.0f ? SbVec3f(1, 0, 0) : SbVec3f(-1, 0, 0);
}
