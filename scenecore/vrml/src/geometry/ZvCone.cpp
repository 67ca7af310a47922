/*
 * Draws, measures and picks a cone around the y axis, centred on the origin with its apex at
 * +height/2. Drawing and primitive generation scale the same sixteen-sided unit tables, while
 * picking solves the exact round cone, so a hit can lie slightly outside the drawn facets. For
 * snapping, calcSnappedPoint stores a feature number in the picked detail; normal, in-plane axis,
 * edge test and highlight are derived from it, so it has to run first for them to reflect the
 * snap. The highlight nodes are shared between cones, and each request overwrites the last.
 */
#include <cmath>

#include <platformgl/Gl.h>

#include <scenecore/SoGLRenderAction.h>
#include <scenecore/SoGLTextureEnabledElement.h>
#include <scenecore/SoIndexedLineSet.h>
#include <scenecore/SoPickedPoint.h>
#include <scenecore/SoPrimitiveVertex.h>
#include <scenecore/SoRayPickAction.h>
#include <scenecore/SoScale.h>
#include <scenecore/SoState.h>
#include <scenecore/SoSwitch.h>
#include <scenecore/ZvCone.h>
#include <scenecore/ZvConeDetail.h>
#include <scenecore/ZvCountAction.h>
#include <scenecore/ZvPickedPoint.h>

#include "ZvHighlightGraph.h"
#include "ZvSnapSearch.h"

SO_NODE_SOURCE(ZvCone, ZvGeometry);

namespace {

constexpr int kEntries = 17;
constexpr double kStep = 0.39269908169872414;  // pi / 8
constexpr float kTwoPi = 6.28318530718f;

// Sixteen sides for the unit cone (radius 1, y from -1 to 1); entry 16
// repeats entry 0 with the side texture's s at 1.
struct ConeTables {
    SbVec3f botCoords[kEntries];
    SbVec3f sideNormals[kEntries];
    SbVec2f topSideTexCoords[kEntries];
    SbVec2f botSideTexCoords[kEntries];
    SbVec2f botFaceTexCoords[kEntries];

    ConeTables() {
        for (int i = 0; i < kEntries; ++i) {
            // The modulo gives entry 16 exactly the angle of entry 0, so the seam's vertices are
            // identical and leave no crack.
            const double a = (i % 16) * kStep;
            const float s = static_cast<float>(std::sin(a)), c = static_cast<float>(std::cos(a));
            // Starts at the back (-z) and runs counter-clockwise seen from above: entry 0 is (0,
            // -1, -1), entry 4 is (-1, -1, 0). The winding of the strip and the fan depends on
            // this.
            botCoords[i].setValue(-s, -1.0f, -c);
            // The normals of a cone twice as high as wide, whatever the fields say.
            sideNormals[i].setValue(-s * 0.8944272f, 0.4472136f, -c * 0.8944272f);
            topSideTexCoords[i].setValue(i / 16.0f, 1.0f);
            botSideTexCoords[i].setValue(i / 16.0f, 0.0f);
            // This is ((x + 1) / 2, (z + 1) / 2) of the rim point, the mapping rayPickChildren
            // also uses for the bottom.
            botFaceTexCoords[i].setValue((1.0f - s) * 0.5f, (1.0f - c) * 0.5f);
        }
    }
};

const ConeTables& tables() {
    static const ConeTables t;
    return t;
}

SbVec3f rimPoint(int i, float r, float hh) {
    const SbVec3f& p = tables().botCoords[i];
    return SbVec3f(r * p[0], -hh, r * p[2]);
}

SbVec4f tex4(const SbVec2f& t) { return SbVec4f(t[0], t[1], 0.0f, 1.0f); }

}  // namespace

void ZvCone::initClass() { SO_NODE_INIT_CLASS(ZvCone, ZvGeometry, "Cone"); }

ZvCone::ZvCone() {
    SO_NODE_CONSTRUCTOR(ZvCone);
    SO_NODE_ADD_FIELD(bottomRadius, (1.0f));
    SO_NODE_ADD_FIELD(height, (2.0f));
    SO_NODE_ADD_FIELD(side, (TRUE));
    SO_NODE_ADD_FIELD(bottom, (TRUE));
    tables();
}

ZvCone::~ZvCone() = default;

ZvNode::FieldAccess ZvCone::getFieldAccess(const SoField* field) const {
    if (field == &bottomRadius || field == &height || field == &side || field == &bottom)
        return FIELD;
    return ZvGeometry::getFieldAccess(field);
}

void ZvCone::computeBBox(SoAction*, SbBox3f& box, SbVec3f& center) {
    center.setValue(0.0f, 0.0f, 0.0f);
    const bool hasSide = side.getValue(), hasBottom = bottom.getValue();
    if (!hasSide && !hasBottom) {
        box.makeEmpty();
        return;
    }
    const float r = bottomRadius.getValue(), hh = height.getValue() * 0.5f;
    // With the bottom alone the box is flat: height 2 gives y from -1 to -1. The centre stays at
    // the origin even then.
    box.setBounds(-r, -hh, -r, r, hasSide ? hh : -hh, r);
}

void ZvCone::countChildren(ZvCountAction* action) {
    // The strip's 34 vertices make 32 triangles, but half of them use the apex twice and have no
    // area, which leaves 16.
    if (side.getValue()) action->addTriangles(16);
    if (bottom.getValue()) action->addTriangles(16);
    ZvGeometry::countChildren(action);
}

void ZvCone::GLRenderChildren(SoGLRenderAction* action) {
    if (!shouldGLRenderGeometry(action)) {
        ZvGeometry::GLRenderChildren(action);
        return;
    }
    SoState* state = action->getState();
    const bool hasSide = side.getValue(), hasBottom = bottom.getValue();
    const bool textured = SoGLTextureEnabledElement::get(state);
    state->push();
    // The flag is true only when side and bottom are both on, that is when the surface is closed.
    const bool lit = sendRoundMaterial(state, hasSide && hasBottom);
    const ConeTables& t = tables();
    const float r = bottomRadius.getValue(), hh = height.getValue() * 0.5f;
    const SbVec3f apex(0.0f, hh, 0.0f);
    if (hasSide) {
        gl::Begin(GL_TRIANGLE_STRIP);
        // The apex is sent again for each entry because its normal and texture s change around the
        // cone.
        for (int i = 0; i < kEntries; ++i) {
            if (lit) gl::Normal3fv(t.sideNormals[i].getValue());
            if (textured) gl::TexCoord2fv(t.topSideTexCoords[i].getValue());
            gl::Vertex3fv(apex.getValue());
            if (textured) gl::TexCoord2fv(t.botSideTexCoords[i].getValue());
            gl::Vertex3fv(rimPoint(i, r, hh).getValue());
        }
        gl::End();
    }
    if (hasBottom) {
        if (lit) gl::Normal3f(0.0f, -1.0f, 0.0f);
        gl::Begin(GL_TRIANGLE_FAN);
        if (textured) gl::TexCoord2f(0.5f, 0.5f);
        gl::Vertex3f(0.0f, -hh, 0.0f);
        // Backwards, because the table runs counter-clockwise seen from above and this face looks
        // down.
        for (int i = kEntries - 1; i >= 0; --i) {
            if (textured) gl::TexCoord2fv(t.botFaceTexCoords[i].getValue());
            gl::Vertex3fv(rimPoint(i, r, hh).getValue());
        }
        gl::End();
    }
    state->pop();
    ZvGeometry::GLRenderChildren(action);
}

void ZvCone::generatePrimitives(SoAction* action) {
    const ConeTables& t = tables();
    const float r = bottomRadius.getValue(), hh = height.getValue() * 0.5f;
    ZvConeDetail detail;
    SoPrimitiveVertex pv;
    // The vertex refers to detail by pointer, so the setPart calls below change what the vertices
    // after them report.
    pv.setDetail(&detail);
    if (side.getValue()) {
        detail.setPart(1);
        beginShape(action, TRIANGLE_STRIP);
        for (int i = 0; i < kEntries; ++i) {
            pv.setNormal(t.sideNormals[i]);
            pv.setPoint(SbVec3f(0.0f, hh, 0.0f));
            pv.setTextureCoords(tex4(t.topSideTexCoords[i]));
            shapeVertex(&pv);
            pv.setPoint(rimPoint(i, r, hh));
            pv.setTextureCoords(tex4(t.botSideTexCoords[i]));
            shapeVertex(&pv);
        }
        endShape();
    }
    if (bottom.getValue()) {
        detail.setPart(2);
        pv.setNormal(SbVec3f(0.0f, -1.0f, 0.0f));
        beginShape(action, TRIANGLE_FAN);
        pv.setPoint(SbVec3f(0.0f, -hh, 0.0f));
        pv.setTextureCoords(SbVec4f(0.5f, 0.5f, 0.0f, 1.0f));
        shapeVertex(&pv);
        for (int i = kEntries - 1; i >= 0; --i) {
            pv.setPoint(rimPoint(i, r, hh));
            pv.setTextureCoords(tex4(t.botFaceTexCoords[i]));
            shapeVertex(&pv);
        }
        endShape();
    }
}

// Solves x^2 + z^2 = y^2 along the line as a*t^2 + b*t + c = 0. This is a double cone without
// ends, so hits above the apex or below the base come back too and the caller must filter them by
// y.
int ZvCone::intersectInfiniteCone(const SbLine& ray, SbVec3f& first, SbVec3f& second) {
    const SbVec3f& p = ray.getPosition();
    const SbVec3f& d = ray.getDirection();
    const float a = d[0] * d[0] - d[1] * d[1] + d[2] * d[2];
    const float b = 2.0f * (d[0] * p[0] - d[1] * p[1] + d[2] * p[2]);
    const float c = p[0] * p[0] - p[1] * p[1] + p[2] * p[2];
    const float disc = b * b - 4.0f * a * c;
    if (disc < 0.0f) return FALSE;
    const float s = std::sqrt(disc);
    // The two roots without cancellation.
    float t1, t2;
    // The sign of b picks the form in which b and s add up instead of cancelling. From (-2, -0.5,
    // 0) along +x: a = 1, b = -4, c = 3.75, s = 1, so t1 = 7.5 / 5 = 1.5 and t2 = 5 / 2 = 2.5,
    // with hits at x = -0.5 and x = 0.5. Either root may be negative.
    if (b > 0.0f) {
        t1 = -2.0f * c / (b + s);
        t2 = -(b + s) / (2.0f * a);
    } else {
        t1 = 2.0f * c / (s - b);
        t2 = (s - b) / (2.0f * a);
    }
    first = p + d * t1;
    second = p + d * t2;
    return TRUE;
}

void ZvCone::rayPickChildren(SoRayPickAction* action) {
    if (!shouldRayPickGeometry(action)) return;
    const float r = bottomRadius.getValue(), h = height.getValue(), hh = h * 0.5f;
    // A cone without radius or height has no surface and no unit space.
    if (r == 0.0f || h == 0.0f) {
        ZvNode::rayPickChildren(action);
        return;
    }
    // The unit cone (apex at the origin, base at y = -1) onto this one.
    SbMatrix m, translate;
    // Scale first, then lift by half the height: with h = 2 the unit apex at 0 goes to 1 and the
    // base at -1 goes to -2 + 1 = -1.
    m.setScale(SbVec3f(r, h, r));
    translate.setTranslate(SbVec3f(0.0f, hh, 0.0f));
    m.multRight(translate);
    computeObjectSpaceRay(action, m);
    const SbLine& line = action->getLine();
    int sideHits = 0;

    if (side.getValue()) {
        SbVec3f hits[2];
        if (intersectInfiniteCone(line, hits[0], hits[1])) {
            for (const SbVec3f& u : hits) {
                // Drops the mirrored half above the apex and what lies below the base. The negated
                // form rejects NaN as well, and an infinite second root, which arises when the ray
                // is parallel to a line on the cone and a is 0.
                if (!(u[1] >= -1.0f && u[1] <= 0.0f)) continue;
                // Counted before the clipping test: a line crosses this convex solid at most
                // twice, so two side hits rule out the bottom even if one of them is clipped.
                ++sideHits;
                SbVec3f o;
                m.multVecMatrix(u, o);
                if (!action->isBetweenPlanes(o)) continue;
                SoPickedPoint* pp = action->addIntersection(o);
                if (pp == nullptr) continue;
                // Height relative to the apex, which gives the normal the cone's real slope: r =
                // 1, h = 2 at (1, -1, 0) has dy = -2 and yields (2, 1, 0) before normalizing.
                const float dy = o[1] - hh;
                SbVec3f normal(-dy * o[0], o[0] * o[0] + o[2] * o[2], -dy * o[2]);
                normal.normalize();
                pp->setObjectNormal(normal);
                // Agrees with the tables: s is 0.25 at -x, 0.5 at +z and 0.75 at +x, with the seam
                // at -z; t runs from 0 at the base to 1 at the apex because u is in unit space.
                pp->setObjectTextureCoords(
                    SbVec4f(0.5f + std::atan2(u[0], u[2]) / kTwoPi, u[1] + 1.0f, 0.0f, 1.0f));
                auto* detail = new ZvConeDetail;
                detail->setPart(1);
                setDetail(pp, detail, action);
            }
        }
    }

    if (sideHits < 2 && bottom.getValue()) {
        const SbVec3f& p = line.getPosition();
        const SbVec3f& d = line.getDirection();
        if (d[1] != 0.0f) {
            SbVec3f o;
            // The base is the plane y = -1 in unit space; the radius test comes after the change
            // to object space and so compares with r, not 1.
            m.multVecMatrix(p + d * ((-1.0f - p[1]) / d[1]), o);
            if (o[0] * o[0] + o[2] * o[2] <= r * r && action->isBetweenPlanes(o)) {
                if (SoPickedPoint* pp = action->addIntersection(o)) {
                    pp->setObjectNormal(SbVec3f(0.0f, -1.0f, 0.0f));
                    const float twoR = r != 0.0f ? 2.0f * r : 1.0f;
                    pp->setObjectTextureCoords(
                        SbVec4f(o[0] / twoR + 0.5f, o[2] / twoR + 0.5f, 0.0f, 1.0f));
                    auto* detail = new ZvConeDetail;
                    detail->setPart(2);
                    setDetail(pp, detail, action);
                }
            }
        }
    }
    ZvNode::rayPickChildren(action);
}

// ---- snapping and the locate highlight -----------------------------------------------

namespace {

const ZvConeDetail* coneDetailOf(const SoDetail* detail) {
    if (detail == nullptr || !detail->isOfType(ZvConeDetail::getClassTypeId())) return nullptr;
    return static_cast<const ZvConeDetail*>(detail);
}

constexpr int kConeBottomPart = 2;

struct ConeHighlight {
    ZvHighlightGraph common;
    SoSwitch* midCircle = nullptr;
    SoSwitch* botCircle = nullptr;
    SoIndexedLineSet* lineSet = nullptr;
};

ConeHighlight* coneHighlight() {
    static ConeHighlight h;
    static bool ready = false;
    // The nodes are looked up again on each call until the whole set has been found; from then on
    // the cached pointers are returned.
    if (!ready) {
        ready = h.common.fetch("zvCone", "LocHighLinesScale");
        h.midCircle = static_cast<SoSwitch*>(
            ZvHighlightGraph::find("zvConeLocHighMidCircleRgbSwitch", SoSwitch::getClassTypeId()));
        h.botCircle = static_cast<SoSwitch*>(
            ZvHighlightGraph::find("zvConeLocHighBotCircleRgbSwitch", SoSwitch::getClassTypeId()));
        h.lineSet = static_cast<SoIndexedLineSet*>(
            ZvHighlightGraph::find("zvConeLocHighLineSet", SoIndexedLineSet::getClassTypeId()));
        ready = ready && h.midCircle != nullptr && h.botCircle != nullptr && h.lineSet != nullptr;
        if (!ready) return nullptr;
    }
    return &h;
}

}  // namespace

int ZvCone::calcSnappedPoint(const ZvPickedPoint& picked, SbVec3f& snapped) {
    const SbVec3f p = picked.getObjectPoint();
    const SbMatrix& toWorld = picked.getObjectToWorld();
    // The const is cast away because the snap result is kept in the picked point's own detail,
    // where the later queries read it.
    auto* detail = const_cast<ZvConeDetail*>(coneDetailOf(picked.getDetail()));
    // Set first, so that a FALSE return still leaves the picked point in world space.
    toWorld.multVecMatrix(p, snapped);
    if (detail == nullptr) return FALSE;
    const float h = height.getValue(), r = bottomRadius.getValue();
    ZvSnapSearch search;
    SbVec3f points[10], starts[6], ends[6];
    for (int f = 1; f <= 10; ++f) ZvConeDetail::getSnapCoordinate(f, h, r, points[f - 1]);
    search.firstPoint = 1;
    search.numPoints = 10;
    search.points = points;
    // The rim below a quarter of the height, else the middle circle.
    search.circle = p[1] < -h / 4.0f ? ZvConeDetail::RIM_CIRCLE : ZvConeDetail::MIDDLE_CIRCLE;
    ZvConeDetail::getSnapCirclePoint(search.circle, h, r, p, search.circlePoint);
    for (int f = 13; f <= 18; ++f)
        ZvConeDetail::getSnapEndpoints(f, h, r, starts[f - 13], ends[f - 13]);
    search.firstLine = 13;
    search.numLines = 6;
    search.starts = starts;
    search.ends = ends;
    SbVec3f found;
    const int feature = search.run(picked, p, found);
    detail->setSnapFeature(feature);
    if (feature == ZvConeDetail::NO_SNAP) return FALSE;
    toWorld.multVecMatrix(found, snapped);
    return TRUE;
}

SbVec3f ZvCone::getLocalSpaceNormal(const SoDetail* detail, const SbVec3f& p,
                                    const SbVec3f& objectNormal) {
    const ZvConeDetail* cone = coneDetailOf(detail);
    if (cone == nullptr) return ZvGeometry::getLocalSpaceNormal(detail, p, objectNormal);
    const SbVec3f up(0, 1, 0), down(0, -1, 0);
    // A snapped feature outranks the part: a pick on the bottom that snapped to the rim gets the
    // outward normal, not down.
    const int feature = cone->getSnapFeature();
    if (feature == ZvConeDetail::APEX) return up;
    if (feature == 10 || feature == 17 || feature == 18 ||
        (feature == ZvConeDetail::NO_SNAP && cone->getPart() == kConeBottomPart))
        return down;
    if ((feature >= 6 && feature <= 9) || feature == ZvConeDetail::RIM_CIRCLE)
        return zvUnitOr(SbVec3f(p[0], 0, p[2]), up);
    // The side's normal at the point; the apex has none of its own.
    const float below = -(p[1] - height.getValue() * 0.5f);
    return zvUnitOr(SbVec3f(below * p[0], p[0] * p[0] + p[2] * p[2], below * p[2]), up);
}

SbVec3f ZvCone::getLocalSpaceInPlaneX(const SoDetail* detail, const SbVec3f& p,
                                      const SbVec3f& localNormal) {
    const ZvConeDetail* cone = coneDetailOf(detail);
    if (cone == nullptr) return ZvGeometry::getLocalSpaceInPlaneX(detail, p, localNormal);
    const SbVec3f xAxis(1, 0, 0);
    const int feature = cone->getSnapFeature();
    if (feature == ZvConeDetail::APEX || feature == 10) return xAxis;
    if (feature >= 13 && feature <= 16)
        return zvUnitOr(SbVec3f(0, height.getValue() * 0.5f, 0) - p, xAxis);
    if (feature == 17 || feature == 18) return zvUnitOr(SbVec3f(p[0], 0, p[2]), xAxis);
    // The tangent of the circle through p, square to (p[0], 0, p[2]): a point (1, y, 0) gives (0,
    // 0, -1). On the axis the vector has no length and the x axis stands in.
    return zvUnitOr(SbVec3f(p[2], 0, -p[0]), xAxis);
}

int ZvCone::isDetailAnEdge(const SoDetail* detail) {
    const ZvConeDetail* cone = coneDetailOf(detail);
    return cone != nullptr && cone->getSnapFeature() >= ZvConeDetail::MIDDLE_CIRCLE &&
           cone->getSnapFeature() <= 18;
}

SoSeparator* ZvCone::getLocateHighlightSceneGraph(const SoDetail* detail) {
    const ZvConeDetail* cone = coneDetailOf(detail);
    if (cone == nullptr) return nullptr;
    ConeHighlight* hl = coneHighlight();
    if (hl == nullptr) return nullptr;
    const float h = height.getValue(), r = bottomRadius.getValue();
    const int feature = cone->getSnapFeature();
    // The lines are scaled from radius 1 and half-height 1: r = 3 and h = 4 give (3, 2, 3).
    hl->common.linesScale->scaleFactor.setValue(r, h * 0.5f, r);
    ZvHighlightGraph::colourCircle(hl->midCircle, feature == ZvConeDetail::MIDDLE_CIRCLE);
    ZvHighlightGraph::colourCircle(hl->botCircle, feature == ZvConeDetail::RIM_CIRCLE);
    if (feature >= 13 && feature <= 16)
        ZvHighlightGraph::colourLines(hl->lineSet, 8, {feature - 13});
    else if (feature == 17)
        ZvHighlightGraph::colourLines(hl->lineSet, 8, {4, 5});
    else if (feature == 18)
        ZvHighlightGraph::colourLines(hl->lineSet, 8, {6, 7});
    else
        ZvHighlightGraph::colourLines(hl->lineSet, 8, {});
    SbVec3f point;
    const bool isPoint = ZvConeDetail::getSnapCoordinate(feature, h, r, point);
    hl->common.showPoint(isPoint ? &point : nullptr);
    return hl->common.graph;
}
