/*
 * Draws, measures and picks a cylinder around the y axis, centred on the origin, whose side, top
 * and bottom can be switched off separately. Drawing and primitive generation scale one set of
 * sixteen-sided unit tables, while picking intersects the exact round surface and the two cap
 * planes in object space. Snapping is a two-step affair: calcSnappedPoint stores a feature number
 * in the picked detail, and the normal, in-plane axis, edge test and highlight then read it. The
 * highlight nodes are shared between cylinders, so each request overwrites the last.
 */
#include <cmath>

#include <platformgl/Gl.h>

#include <scenecore/SbCylinder.h>
#include <scenecore/SoGLRenderAction.h>
#include <scenecore/SoGLTextureEnabledElement.h>
#include <scenecore/SoIndexedLineSet.h>
#include <scenecore/SoPickedPoint.h>
#include <scenecore/SoPrimitiveVertex.h>
#include <scenecore/SoRayPickAction.h>
#include <scenecore/SoScale.h>
#include <scenecore/SoState.h>
#include <scenecore/SoSwitch.h>
#include <scenecore/ZvCountAction.h>
#include <scenecore/ZvCylinder.h>
#include <scenecore/ZvCylinderDetail.h>
#include <scenecore/ZvPickedPoint.h>

#include "ZvHighlightGraph.h"
#include "ZvSnapSearch.h"

SO_NODE_SOURCE(ZvCylinder, ZvGeometry);

namespace {

constexpr int kEntries = 17;
constexpr double kStep = 0.39269908169872414;  // pi / 8
constexpr float kTwoPi = 6.28318530718f;

// Sixteen sides for the unit cylinder (radius 1, y from -1 to 1); entry 16
// repeats entry 0 with the side texture's s at 1.
struct CylinderTables {
    SbVec3f topCoords[kEntries];
    SbVec3f botCoords[kEntries];
    SbVec3f sideNormals[kEntries];
    SbVec2f topSideTexCoords[kEntries];
    SbVec2f botSideTexCoords[kEntries];
    SbVec2f topFaceTexCoords[kEntries];
    SbVec2f botFaceTexCoords[kEntries];

    CylinderTables() {
        for (int i = 0; i < kEntries; ++i) {
            // Entry 16 wraps to exactly the angle of entry 0, so the first and last vertices
            // coincide and the seam has no crack.
            const double a = (i % 16) * kStep;
            const float s = static_cast<float>(std::sin(a)), c = static_cast<float>(std::cos(a));
            // Starts at the back (-z) and runs counter-clockwise seen from above: entry 4 is at
            // (-1, 1, 0). The strip and both caps rely on this direction for their winding.
            topCoords[i].setValue(-s, 1.0f, -c);
            botCoords[i].setValue(-s, -1.0f, -c);
            sideNormals[i].setValue(-s, 0.0f, -c);
            topSideTexCoords[i].setValue(i / 16.0f, 1.0f);
            botSideTexCoords[i].setValue(i / 16.0f, 0.0f);
            // The caps map z in opposite senses, so that each reads upright from its own side: the
            // back point, entry 0, is at (0.5, 1) on the top and (0.5, 0) on the bottom.
            topFaceTexCoords[i].setValue((1.0f - s) * 0.5f, (1.0f + c) * 0.5f);
            botFaceTexCoords[i].setValue((1.0f - s) * 0.5f, (1.0f - c) * 0.5f);
        }
    }
};

const CylinderTables& tables() {
    static const CylinderTables t;
    return t;
}

SbVec3f scaled(const SbVec3f& unit, float r, float hh) {
    return SbVec3f(r * unit[0], hh * unit[1], r * unit[2]);
}

SbVec4f tex4(const SbVec2f& t) { return SbVec4f(t[0], t[1], 0.0f, 1.0f); }

// One cap as a fan: the centre, then the rim forward (top) or backward (bottom).
void drawCap(bool top, float r, float hh, bool lit, bool textured) {
    const CylinderTables& t = tables();
    const float y = top ? hh : -hh;
    if (lit) gl::Normal3f(0.0f, top ? 1.0f : -1.0f, 0.0f);
    gl::Begin(GL_TRIANGLE_FAN);
    if (textured) gl::TexCoord2f(0.5f, 0.5f);
    gl::Vertex3f(0.0f, y, 0.0f);
    for (int k = 0; k < kEntries; ++k) {
        // The table order is counter-clockwise seen from above, which suits the top; the bottom is
        // seen from below and needs the reverse.
        const int i = top ? k : kEntries - 1 - k;
        if (textured)
            gl::TexCoord2fv((top ? t.topFaceTexCoords[i] : t.botFaceTexCoords[i]).getValue());
        gl::Vertex3fv(scaled(top ? t.topCoords[i] : t.botCoords[i], r, hh).getValue());
    }
    gl::End();
}

}  // namespace

void ZvCylinder::initClass() { SO_NODE_INIT_CLASS(ZvCylinder, ZvGeometry, "Cylinder"); }

ZvCylinder::ZvCylinder() {
    SO_NODE_CONSTRUCTOR(ZvCylinder);
    SO_NODE_ADD_FIELD(radius, (1.0f));
    SO_NODE_ADD_FIELD(height, (2.0f));
    SO_NODE_ADD_FIELD(side, (TRUE));
    SO_NODE_ADD_FIELD(top, (TRUE));
    SO_NODE_ADD_FIELD(bottom, (TRUE));
    tables();
}

ZvCylinder::~ZvCylinder() = default;

ZvNode::FieldAccess ZvCylinder::getFieldAccess(const SoField* field) const {
    if (field == &radius || field == &height || field == &side || field == &top || field == &bottom)
        return FIELD;
    return ZvGeometry::getFieldAccess(field);
}

void ZvCylinder::computeBBox(SoAction*, SbBox3f& box, SbVec3f& center) {
    center.setValue(0.0f, 0.0f, 0.0f);
    const bool hasSide = side.getValue(), hasTop = top.getValue(), hasBottom = bottom.getValue();
    if (!hasSide && !hasTop && !hasBottom) {
        box.makeEmpty();
        return;
    }
    const float r = radius.getValue(), hh = height.getValue() * 0.5f;
    // Without the side only the caps that are on count.
    const float yMin = hasSide || hasBottom ? -hh : hh;
    // With the top alone both limits are hh, so height 2 gives a flat box at y = 1. The centre
    // stays at the origin.
    const float yMax = hasSide || hasTop ? hh : -hh;
    box.setBounds(-r, yMin, -r, r, yMax, r);
}

void ZvCylinder::countChildren(ZvCountAction* action) {
    // The strip has 34 vertices and so 32 triangles, two for each side; a cap's fan has a centre
    // and 17 rim vertices, hence 16.
    if (side.getValue()) action->addTriangles(32);
    if (top.getValue()) action->addTriangles(16);
    if (bottom.getValue()) action->addTriangles(16);
    ZvGeometry::countChildren(action);
}

void ZvCylinder::GLRenderChildren(SoGLRenderAction* action) {
    if (!shouldGLRenderGeometry(action)) {
        ZvGeometry::GLRenderChildren(action);
        return;
    }
    SoState* state = action->getState();
    const bool hasSide = side.getValue(), hasTop = top.getValue(), hasBottom = bottom.getValue();
    const bool textured = SoGLTextureEnabledElement::get(state);
    state->push();
    // True only when side, top and bottom are all on, that is when the surface is closed. The call
    // sits between push and pop so that its state changes end with this shape.
    const bool lit = sendRoundMaterial(state, hasSide && hasTop && hasBottom);
    const CylinderTables& t = tables();
    const float r = radius.getValue(), hh = height.getValue() * 0.5f;
    if (hasSide) {
        gl::Begin(GL_TRIANGLE_STRIP);
        for (int i = 0; i < kEntries; ++i) {
            if (lit) gl::Normal3fv(t.sideNormals[i].getValue());
            if (textured) gl::TexCoord2fv(t.topSideTexCoords[i].getValue());
            gl::Vertex3fv(scaled(t.topCoords[i], r, hh).getValue());
            if (textured) gl::TexCoord2fv(t.botSideTexCoords[i].getValue());
            gl::Vertex3fv(scaled(t.botCoords[i], r, hh).getValue());
        }
        gl::End();
    }
    if (hasTop) drawCap(true, r, hh, lit, textured);
    if (hasBottom) drawCap(false, r, hh, lit, textured);
    state->pop();
    ZvGeometry::GLRenderChildren(action);
}

void ZvCylinder::generatePrimitives(SoAction* action) {
    const CylinderTables& t = tables();
    const float r = radius.getValue(), hh = height.getValue() * 0.5f;
    ZvCylinderDetail detail;
    SoPrimitiveVertex pv;
    // The vertex points at detail rather than at a fixed part, so each setPart below applies to
    // the vertices sent after it.
    pv.setDetail(&detail);
    if (side.getValue()) {
        detail.setPart(1);
        beginShape(action, TRIANGLE_STRIP);
        for (int i = 0; i < kEntries; ++i) {
            pv.setNormal(t.sideNormals[i]);
            pv.setPoint(scaled(t.topCoords[i], r, hh));
            pv.setTextureCoords(tex4(t.topSideTexCoords[i]));
            shapeVertex(&pv);
            pv.setPoint(scaled(t.botCoords[i], r, hh));
            pv.setTextureCoords(tex4(t.botSideTexCoords[i]));
            shapeVertex(&pv);
        }
        endShape();
    }
    for (int capIsTop = 1; capIsTop >= 0; --capIsTop) {
        if (!(capIsTop ? top.getValue() : bottom.getValue())) continue;
        // The side is 1, the top 2 and the bottom 4; there is no part 3. The same values are set
        // when picking and tested through the kCyl constants further down.
        detail.setPart(capIsTop ? 2 : 4);
        pv.setNormal(SbVec3f(0.0f, capIsTop ? 1.0f : -1.0f, 0.0f));
        beginShape(action, TRIANGLE_FAN);
        pv.setPoint(SbVec3f(0.0f, capIsTop ? hh : -hh, 0.0f));
        pv.setTextureCoords(SbVec4f(0.5f, 0.5f, 0.0f, 1.0f));
        shapeVertex(&pv);
        for (int k = 0; k < kEntries; ++k) {
            const int i = capIsTop ? k : kEntries - 1 - k;
            pv.setPoint(scaled(capIsTop ? t.topCoords[i] : t.botCoords[i], r, hh));
            pv.setTextureCoords(tex4(capIsTop ? t.topFaceTexCoords[i] : t.botFaceTexCoords[i]));
            shapeVertex(&pv);
        }
        endShape();
    }
}

namespace {

// Where the line meets the plane y = planeY; FALSE when parallel.
bool meetPlaneY(const SbLine& line, float planeY, SbVec3f& point) {
    const SbVec3f& p = line.getPosition();
    const SbVec3f& d = line.getDirection();
    // A line lying in the plane counts as parallel too. point is not written then, so the result
    // has to be tested before point is read.
    if (d[1] == 0.0f) return false;
    point = p + d * ((planeY - p[1]) / d[1]);
    return true;
}

}  // namespace

void ZvCylinder::rayPickChildren(SoRayPickAction* action) {
    if (!shouldRayPickGeometry(action)) return;
    computeObjectSpaceRay(action);
    const SbLine& line = action->getLine();
    const float r = radius.getValue(), h = height.getValue(), hh = h * 0.5f;
    // With a zero radius a cap can be hit only at its centre, where dividing by 1 gives the
    // texture centre 0.5 instead of 0 / 0.
    const float twoR = r != 0.0f ? 2.0f * r : 1.0f;
    int hits = 0;
    // Adds one hit in object space, unless it lies outside the clipping planes or the action
    // returns no picked point for it. A new detail is allocated for each accepted hit and handed
    // on through setDetail.
    auto record = [&](const SbVec3f& o, const SbVec3f& normal, const SbVec4f& tex, int part) {
        if (!action->isBetweenPlanes(o)) return;
        SoPickedPoint* pp = action->addIntersection(o);
        if (pp == nullptr) return;
        pp->setObjectNormal(normal);
        pp->setObjectTextureCoords(tex);
        auto* detail = new ZvCylinderDetail;
        detail->setPart(part);
        setDetail(pp, detail, action);
    };

    if (side.getValue()) {
        const SbCylinder cylinder(SbLine(SbVec3f(0.0f, 0.0f, 0.0f), SbVec3f(0.0f, 1.0f, 0.0f)), r);
        SbVec3f enter, exit;
        if (cylinder.intersect(line, enter, exit)) {
            for (const SbVec3f& o : {enter, exit}) {
                // The infinite cylinder also reports hits beyond the ends; these are dropped,
                // while the rim heights themselves still count as side.
                if (!(o[1] >= -hh && o[1] <= hh)) continue;
                // Raised before record can reject the point: a line crosses this convex solid at
                // most twice, so a clipped hit still uses up one of the two and spares the cap
                // tests.
                ++hits;
                SbVec3f normal(o[0], 0.0f, o[2]);
                normal.normalize();
                // Texture t runs from 0 at the bottom to 1 at the top; a zero height would divide
                // by zero and uses 0. In the call below s is 0.25 at -x, 0.5 at +z and 0.75 at +x,
                // as in the tables.
                const float t = h != 0.0f ? (hh + o[1]) / h : 0.0f;
                record(o, normal, SbVec4f(0.5f + std::atan2(o[0], o[2]) / kTwoPi, t, 0.0f, 1.0f),
                       1);
            }
        }
    }
    SbVec3f o;
    // The order of the conditions matters: o is filled by meetPlaneY and holds a hit only once
    // that has returned true. A point exactly on the rim belongs to the cap.
    if (hits < 2 && top.getValue() && meetPlaneY(line, hh, o) &&
        o[0] * o[0] + o[2] * o[2] <= r * r) {
        ++hits;
        record(o, SbVec3f(0.0f, 1.0f, 0.0f),
               SbVec4f(o[0] / twoR + 0.5f, 0.5f - o[2] / twoR, 0.0f, 1.0f), 2);
    }
    if (hits < 2 && bottom.getValue() && meetPlaneY(line, -hh, o) &&
        o[0] * o[0] + o[2] * o[2] <= r * r)
        record(o, SbVec3f(0.0f, -1.0f, 0.0f),
               SbVec4f(o[0] / twoR + 0.5f, o[2] / twoR + 0.5f, 0.0f, 1.0f), 4);
    ZvNode::rayPickChildren(action);
}

// ---- snapping and the locate highlight -----------------------------------------------

namespace {

const ZvCylinderDetail* cylDetailOf(const SoDetail* detail) {
    if (detail == nullptr || !detail->isOfType(ZvCylinderDetail::getClassTypeId())) return nullptr;
    return static_cast<const ZvCylinderDetail*>(detail);
}

constexpr int kCylSidePart = 1;
constexpr int kCylTopPart = 2;
constexpr int kCylBottomPart = 4;

struct CylHighlight {
    ZvHighlightGraph common;
    // The order must match the circle features, which getLocateHighlightSceneGraph takes as
    // TOP_CIRCLE + index.
    SoSwitch* circles[3] = {nullptr, nullptr, nullptr};  // top, middle, bottom
    SoIndexedLineSet* lineSet = nullptr;
};

CylHighlight* cylHighlight() {
    static CylHighlight h;
    static bool ready = false;
    // A failed lookup is tried again on the next call; once the whole set is there, the cached
    // nodes are returned without searching. Null means no highlight can be shown.
    if (!ready) {
        ready = h.common.fetch("zvCyl", "LocHighLinesScale");
        const char* const names[3] = {"zvCylLocHighTopCircleRgbSwitch",
                                      "zvCylLocHighMidCircleRgbSwitch",
                                      "zvCylLocHighBotCircleRgbSwitch"};
        for (int i = 0; i < 3; ++i) {
            h.circles[i] = static_cast<SoSwitch*>(
                ZvHighlightGraph::find(names[i], SoSwitch::getClassTypeId()));
            ready = ready && h.circles[i] != nullptr;
        }
        h.lineSet = static_cast<SoIndexedLineSet*>(
            ZvHighlightGraph::find("zvCylLocHighLineSet", SoIndexedLineSet::getClassTypeId()));
        ready = ready && h.lineSet != nullptr;
        if (!ready) return nullptr;
    }
    return &h;
}

}  // namespace

int ZvCylinder::calcSnappedPoint(const ZvPickedPoint& picked, SbVec3f& snapped) {
    const SbVec3f p = picked.getObjectPoint();
    const SbMatrix& toWorld = picked.getObjectToWorld();
    // The feature is written into the picked point's own detail, hence the cast; the queries below
    // depend on finding it there.
    auto* detail = const_cast<ZvCylinderDetail*>(cylDetailOf(picked.getDetail()));
    // Gives the caller the unsnapped world point for the FALSE returns.
    toWorld.multVecMatrix(p, snapped);
    if (detail == nullptr) return FALSE;
    const float h = height.getValue(), r = radius.getValue();
    // The picked part's points and lines: the top's, the side's or the bottom's.
    ZvSnapSearch search;
    if (detail->getPart() == kCylTopPart) {
        search.firstPoint = 1, search.numPoints = 5, search.firstLine = 18;
    } else if (detail->getPart() == kCylSidePart) {
        search.firstPoint = 2, search.numPoints = 12, search.firstLine = 20;
    } else {
        search.firstPoint = 10, search.numPoints = 5, search.firstLine = 24;
    }
    search.numLines = search.firstLine == 20 ? 4 : 2;
    SbVec3f points[12], starts[4], ends[4];
    for (int i = 0; i < search.numPoints; ++i)
        ZvCylinderDetail::getSnapCoordinate(search.firstPoint + i, h, r, points[i]);
    for (int i = 0; i < search.numLines; ++i)
        ZvCylinderDetail::getSnapEndpoints(search.firstLine + i, h, r, starts[i], ends[i]);
    search.points = points;
    search.starts = starts;
    search.ends = ends;
    // The circle by the point's height: bottom rim, middle (up to h/4 inclusive), top rim.
    search.circle = p[1] < -h / 4.0f   ? ZvCylinderDetail::BOTTOM_CIRCLE
                    : p[1] <= h / 4.0f ? 16
                                       : ZvCylinderDetail::TOP_CIRCLE;
    ZvCylinderDetail::getSnapCirclePoint(search.circle, h, r, p, search.circlePoint);
    SbVec3f found;
    const int feature = search.run(picked, p, found);
    // NO_SNAP is stored too, which replaces a feature left by an earlier call.
    detail->setSnapFeature(feature);
    if (feature == ZvCylinderDetail::NO_SNAP) return FALSE;
    toWorld.multVecMatrix(found, snapped);
    return TRUE;
}

SbVec3f ZvCylinder::getLocalSpaceNormal(const SoDetail* detail, const SbVec3f& p,
                                        const SbVec3f& objectNormal) {
    const ZvCylinderDetail* cyl = cylDetailOf(detail);
    if (cyl == nullptr) return ZvGeometry::getLocalSpaceNormal(detail, p, objectNormal);
    const int feature = cyl->getSnapFeature();
    // The part decides only when nothing was snapped. A pick on the top that snapped to the rim
    // circle therefore gets the outward normal at the end, not up.
    const bool plain = feature == ZvCylinderDetail::NO_SNAP;
    if (feature == ZvCylinderDetail::TOP_CENTER || feature == 18 || feature == 19 ||
        (plain && cyl->getPart() == kCylTopPart))
        return SbVec3f(0, 1, 0);
    if (feature == 14 || feature == 24 || feature == 25 ||
        (plain && cyl->getPart() == kCylBottomPart))
        return SbVec3f(0, -1, 0);
    return zvUnitOr(SbVec3f(p[0], 0, p[2]), SbVec3f(0, 1, 0));
}

SbVec3f ZvCylinder::getLocalSpaceInPlaneX(const SoDetail* detail, const SbVec3f& p,
                                          const SbVec3f& localNormal) {
    const ZvCylinderDetail* cyl = cylDetailOf(detail);
    if (cyl == nullptr) return ZvGeometry::getLocalSpaceInPlaneX(detail, p, localNormal);
    const SbVec3f xAxis(1, 0, 0);
    const int feature = cyl->getSnapFeature();
    if (feature == ZvCylinderDetail::TOP_CENTER || feature == 14) return xAxis;
    if (feature == 18 || feature == 19 || feature == 24 || feature == 25)
        return zvUnitOr(SbVec3f(p[0], 0, p[2]), xAxis);
    if (feature >= 20 && feature <= 23) return SbVec3f(0, 1, 0);
    // What remains follows the circle through p: the vector is square to (p[0], 0, p[2]), so (1,
    // y, 0) gives (0, 0, -1). A point on the axis has no tangent and takes the x axis.
    return zvUnitOr(SbVec3f(p[2], 0, -p[0]), xAxis);
}

int ZvCylinder::isDetailAnEdge(const SoDetail* detail) {
    const ZvCylinderDetail* cyl = cylDetailOf(detail);
    // Relies on the numbering: the circles and lines fill the range from TOP_CIRCLE to 25, after
    // the points.
    return cyl != nullptr && cyl->getSnapFeature() >= ZvCylinderDetail::TOP_CIRCLE &&
           cyl->getSnapFeature() <= 25;
}

SoSeparator* ZvCylinder::getLocateHighlightSceneGraph(const SoDetail* detail) {
    const ZvCylinderDetail* cyl = cylDetailOf(detail);
    if (cyl == nullptr) return nullptr;
    CylHighlight* hl = cylHighlight();
    if (hl == nullptr) return nullptr;
    const float h = height.getValue(), r = radius.getValue();
    // The feature also selects among the set's twelve lines: 18 marks 0 and 1, 19 marks 2 and 3,
    // 20 to 23 mark 4 to 7, 24 marks 8 and 9, and 25 marks 10 and 11. Other features pass an empty
    // list, because the shared set may still show an earlier choice.
    const int feature = cyl->getSnapFeature();
    // The lines are scaled from radius 1 and half-height 1: r = 3 and h = 4 give (3, 2, 3).
    hl->common.linesScale->scaleFactor.setValue(r, h * 0.5f, r);
    // Works only while the top, middle and bottom circles have consecutive feature numbers in that
    // order.
    for (int i = 0; i < 3; ++i)
        ZvHighlightGraph::colourCircle(hl->circles[i], feature == ZvCylinderDetail::TOP_CIRCLE + i);
    // Diameters are two lines each, side lines one.
    if (feature == 18 || feature == 19)
        ZvHighlightGraph::colourLines(hl->lineSet, 12,
                                      {(feature - 18) * 2, (feature - 18) * 2 + 1});
    else if (feature >= 20 && feature <= 23)
        ZvHighlightGraph::colourLines(hl->lineSet, 12, {feature - 16});
    else if (feature == 24 || feature == 25)
        ZvHighlightGraph::colourLines(hl->lineSet, 12,
                                      {(feature - 24) * 2 + 8, (feature - 24) * 2 + 9});
    else
        ZvHighlightGraph::colourLines(hl->lineSet, 12, {});
    // Filled only if the feature is a point; otherwise null is passed on and this value is not
    // used.
    SbVec3f point;
    const bool isPoint = ZvCylinderDetail::getSnapCoordinate(feature, h, r, point);
    hl->common.showPoint(isPoint ? &point : nullptr);
    return hl->common.graph;
}
