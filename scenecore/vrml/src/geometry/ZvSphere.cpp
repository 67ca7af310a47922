/*
 * Draws, picks, snaps to and highlights a sphere centred on the object-space origin. One
 * unit-sphere tessellation feeds both GL paths and the primitive generator, which scale its
 * directions by the radius, while ray picking intersects the exact sphere. A pick attaches a
 * detail to its point. Snapping later writes the feature it found into that detail, and the
 * normal, in-plane axis, edge test and highlight read it back, so their answers depend on snapping
 * having run first.
 */
#include <cmath>
#include <vector>

#include <platformgl/Gl.h>

#include <scenecore/SbSphere.h>
#include <scenecore/SoGLRenderAction.h>
#include <scenecore/SoGLTextureEnabledElement.h>
#include <scenecore/SoPickedPoint.h>
#include <scenecore/SoPrimitiveVertex.h>
#include <scenecore/SoRayPickAction.h>
#include <scenecore/SoScale.h>
#include <scenecore/SoState.h>
#include <scenecore/SoSwitch.h>
#include <scenecore/ZvCountAction.h>
#include <scenecore/ZvPickedPoint.h>
#include <scenecore/ZvSphere.h>
#include <scenecore/ZvSphereDetail.h>

#include "ZvHighlightGraph.h"

SO_NODE_SOURCE(ZvSphere, ZvGeometry);

namespace {

// `direction` is a unit vector and serves as position on the unit sphere and as normal; callers
// multiply by the radius for the position only.
struct SphereVertex {
    SbVec3f direction;
    float s, t;
};
using SphereStrip = std::vector<SphereVertex>;

// The texture constants are the file format's, not 1/2pi and 1/pi.
float sphereS(const SbVec3f& d) { return 0.5f + 0.159f * std::atan2(d[0], d[2]); }
// The square root is the distance from the y axis, so the angle is the latitude. For (1, 0, 0) t
// is 0.5; for (0, 1, 0) it is 0.5 + 0.318 * 1.5708, about 0.9995.
float sphereT(const SbVec3f& d) {
    return 0.5f + 0.318f * std::atan2(d[1], std::sqrt(d[0] * d[0] + d[2] * d[2]));
}

// Takes a point on the flat octahedron face and pushes it out to the unit sphere. Texture
// coordinates come from the normalized direction, so triangles that share a position within an
// octant also share its s and t.
SphereVertex sphereVertex(float x, float y, float z) {
    SbVec3f d(x, y, z);
    d.normalize();
    return {d, sphereS(d), sphereT(d)};
}

// Eight octants of five strips each (11, 9, 7, 5 and 3 vertices), every
// triangle counter-clockwise seen from outside.
std::vector<SphereStrip> sphereStrips() {
    std::vector<SphereStrip> strips;
    const float step = 0.2f;
    // The three low bits of `i` choose the signs of x, y and z, so i = 5 (binary 101) is the
    // octant with x and z negative and y positive.
    for (int i = 0; i < 8; ++i) {
        const float sx = (i & 1) ? -1.0f : 1.0f, sy = (i & 2) ? -1.0f : 1.0f,
                    sz = (i & 4) ? -1.0f : 1.0f;
        // Mirroring along one axis reverses the winding. An odd number of negative signs therefore
        // needs the rows walked in the other direction to stay counter-clockwise.
        const bool positive = sx * sy * sz > 0.0f;
        // Gives point `k` of the row at height `level`, on the face where |x| + |y| + |z| = 1.
        // Level 1, k = 1 in the all-positive octant has n = 4 and width 0.8, giving (0.2, 0.2,
        // 0.6) before normalizing. Level 5 would make n zero and divide by it, which is why the
        // pole is built by hand. At k = 0 a negative `sx` yields -0.0, and atan2 uses that sign to
        // put s near 0 on one side of the seam at the back and near 1 on the other.
        const auto point = [&](int level, int k) {
            const int n = 5 - level;
            const float width = 1.0f - step * static_cast<float>(level);
            const float f = static_cast<float>(k) / static_cast<float>(n);
            return sphereVertex(f * width * sx, step * static_cast<float>(level) * sy,
                                (width - f * width) * sz);
        };
        for (int level = 0; level < 4; ++level) {
            const int n = 5 - level;
            SphereStrip strip;
            // Alternates between this row and the shorter one above it. In a positive octant level
            // 3 (n = 2) gives k = 2, 1, 1, 0 over the two rows, and the closing point k = 0 makes
            // five vertices.
            for (int m = 0; m < n; ++m) {
                const int k = positive ? n - m : m;
                strip.push_back(point(level, k));
                strip.push_back(point(level + 1, positive ? k - 1 : k));
            }
            strip.push_back(point(level, positive ? 0 : n));
            strips.push_back(strip);
        }
        // The cap: level 4's two points, then the pole.
        SphereStrip cap{positive ? point(4, 0) : point(4, 1), positive ? point(4, 1) : point(4, 0)};
        // At the pole atan2(0, 0) would give s = 0.5 in all eight octants and skew the texture.
        // The mean of the two neighbours keeps the cap straight: in the all-positive octant they
        // have s = 0.5 and about 0.75, so the pole gets about 0.625.
        SphereVertex pole{SbVec3f(0, sy, 0), (cap[0].s + cap[1].s) * 0.5f, sy > 0 ? 1.0f : 0.0f};
        cap.push_back(pole);
        strips.push_back(cap);
    }
    return strips;
}

SbVec4f sphereTexCoords(const SbVec3f& d) { return SbVec4f(sphereS(d), sphereT(d), 0.0f, 1.0f); }

// Returns -1 for a null detail or one of another type, so callers can test type and feature with
// one comparison.
int sphereFeatureOf(const SoDetail* detail) {
    if (detail == nullptr || !detail->isOfType(ZvSphereDetail::getClassTypeId())) return -1;
    return static_cast<const ZvSphereDetail*>(detail)->getSnapFeature();
}

}  // namespace

void ZvSphere::initClass() { SO_NODE_INIT_CLASS(ZvSphere, ZvGeometry, "Sphere"); }

ZvSphere::ZvSphere() {
    SO_NODE_CONSTRUCTOR(ZvSphere);
    SO_NODE_ADD_FIELD(radius, (1.0f));
}

ZvSphere::~ZvSphere() = default;

ZvNode::FieldAccess ZvSphere::getFieldAccess(const SoField* field) const {
    return field == &radius ? FIELD : ZvGeometry::getFieldAccess(field);
}

void ZvSphere::computeBBox(SoAction*, SbBox3f& box, SbVec3f& center) {
    const float r = radius.getValue();
    box.setBounds(-r, -r, -r, r, r, r);
    center.setValue(0, 0, 0);
}

void ZvSphere::countChildren(ZvCountAction* action) {
    // Must agree with sphereStrips: the strips of an octant hold 9 + 7 + 5 + 3 + 1 = 25 triangles,
    // and eight octants make 200.
    action->addTriangles(200);
    ZvGeometry::countChildren(action);
}

void ZvSphere::GLRenderChildren(SoGLRenderAction* action) {
    if (!shouldGLRenderGeometry(action)) return;
    SoState* state = action->getState();
    const int textured = SoGLTextureEnabledElement::get(state);
    const int lit = sendMaterial(state, TRUE, 2);
    // The short path sends normals and no texture coordinates, so it fits only the lit, untextured
    // case. The generic path decides both per vertex.
    if (textured || !lit)
        GLRenderGeneric(lit, textured);
    else
        GLRenderNvertTnone();
    ZvGeometry::GLRenderChildren(action);
}

void ZvSphere::GLRenderGeneric(int lit, int textured) {
    const float r = radius.getValue();
    for (const SphereStrip& strip : sphereStrips()) {
        gl::Begin(GL_TRIANGLE_STRIP);
        for (const SphereVertex& v : strip) {
            if (textured) gl::TexCoord2f(v.s, v.t);
            if (lit) gl::Normal3fv(v.direction.getValue());
            gl::Vertex3fv((v.direction * r).getValue());
        }
        gl::End();
    }
}

void ZvSphere::GLRenderNvertTnone() {
    const float r = radius.getValue();
    for (const SphereStrip& strip : sphereStrips()) {
        gl::Begin(GL_TRIANGLE_STRIP);
        for (const SphereVertex& v : strip) {
            gl::Normal3fv(v.direction.getValue());
            gl::Vertex3fv((v.direction * r).getValue());
        }
        gl::End();
    }
}

void ZvSphere::generatePrimitives(SoAction* action) {
    const float r = radius.getValue();
    ZvSphereDetail detail;
    SoPrimitiveVertex pv;
    // One vertex and one detail are reused for the whole sphere; only point, normal and texture
    // coordinates change between calls.
    pv.setDetail(&detail);
    pv.setMaterialIndex(0);
    for (const SphereStrip& strip : sphereStrips()) {
        beginShape(action, TRIANGLE_STRIP);
        for (const SphereVertex& v : strip) {
            pv.setPoint(v.direction * r);
            pv.setNormal(v.direction);
            pv.setTextureCoords(SbVec4f(v.s, v.t, 0.0f, 1.0f));
            shapeVertex(&pv);
        }
        endShape();
    }
}

void ZvSphere::rayPickChildren(SoRayPickAction* action) {
    if (!shouldRayPickGeometry(action)) return;
    // Has to come before getLine(), which is then used as an object-space line against the sphere.
    computeObjectSpaceRay(action);
    SbVec3f hits[2];
    const SbSphere sphere(SbVec3f(0, 0, 0), radius.getValue());
    if (sphere.intersect(action->getLine(), hits[0], hits[1])) {
        for (const SbVec3f& hit : hits) {
            // Near and far hits are tested separately, so a sphere cut by a clipping plane can
            // still be picked on its far side.
            if (!action->isBetweenPlanes(hit)) continue;
            SoPickedPoint* pp = action->addIntersection(hit);
            if (pp == nullptr) continue;
            // With the centre at the origin, the hit point's own direction is the outward normal.
            SbVec3f n = hit;
            n.normalize();
            pp->setObjectNormal(n);
            pp->setObjectTextureCoords(sphereTexCoords(n));
            setDetail(pp, new ZvSphereDetail, action);
        }
    }
    ZvNode::rayPickChildren(action);
}

// ---- snapping --------------------------------------------------------------------

int ZvSphere::calcSnappedPoint(const ZvPickedPoint& picked, SbVec3f& snapped) {
    const SbVec3f p = picked.getObjectPoint();
    const SbMatrix& toWorld = picked.getObjectToWorld();
    // The feature found is recorded in the picked point's own detail.
    auto* detail =
        const_cast<ZvSphereDetail*>(sphereFeatureOf(picked.getDetail()) >= 0
                                        ? static_cast<const ZvSphereDetail*>(picked.getDetail())
                                        : nullptr);
    // A picked point with a foreign or null detail still snaps; the feature is just not recorded.
    const auto setFeature = [&](int feature) {
        if (detail != nullptr) detail->setSnapFeature(feature);
    };
    const float r = radius.getValue();
    SbVec3f points[6];
    // Features count from 1 and the array from 0, hence `f - 1` here and `best + 1` below.
    for (int f = 1; f <= 6; ++f) ZvSphereDetail::getSnapCoordinate(f, r, points[f - 1]);
    const int best = picked.getClosestSnapPoint(p, 6, points, ZvPickedPoint::BY_SCREEN_DISTANCE, 9);
    if (best >= 0) {
        setFeature(best + 1);
        toWorld.multVecMatrix(points[best], snapped);
        return TRUE;
    }
    // The nearest great circle lies in the plane of the smallest coordinate. For p = (0.9, 0.1,
    // 0.4) x is not smallest and 0.1 > 0.4 fails, so CIRCLE_Y (the plane y = 0) is chosen. A tie
    // between x and the smallest other coordinate goes to CIRCLE_X.
    const float ax = std::abs(p[0]), ay = std::abs(p[1]), az = std::abs(p[2]);
    const int circle = ax <= ay && ax <= az ? ZvSphereDetail::CIRCLE_X
                       : ay > az            ? ZvSphereDetail::CIRCLE_Z
                                            : ZvSphereDetail::CIRCLE_Y;
    SbVec3f q;
    ZvSphereDetail::getSnapCirclePoint(circle, r, p, q);
    if (picked.getClosestSnapPoint(p, 1, &q, ZvPickedPoint::BY_SCREEN_DISTANCE, 9) >= 0) {
        setFeature(circle);
        toWorld.multVecMatrix(q, snapped);
        return TRUE;
    }
    // Clears a feature left by an earlier snap. The caller still gets the unsnapped point in world
    // space along with FALSE.
    setFeature(ZvSphereDetail::NO_SNAP);
    toWorld.multVecMatrix(p, snapped);
    return FALSE;
}

SbVec3f ZvSphere::getLocalSpaceNormal(const SoDetail* detail, const SbVec3f& objectPoint,
                                      const SbVec3f& objectNormal) {
    const int feature = sphereFeatureOf(detail);
    SbVec3f n;
    // With radius 1 the snap point on the sphere is its own unit normal, so the snap helpers are
    // reused here and for the circles below.
    if (feature >= 1 && feature <= 6) {
        ZvSphereDetail::getSnapCoordinate(feature, 1.0f, n);
        return n;
    }
    if (feature >= 7 && feature <= 9) {
        ZvSphereDetail::getSnapCirclePoint(feature, 1.0f, objectPoint, n);
        return n;
    }
    return objectNormal;
}

SbVec3f ZvSphere::getLocalSpaceInPlaneX(const SoDetail* detail, const SbVec3f& p, const SbVec3f&) {
    const int feature = sphereFeatureOf(detail);
    SbVec3f x;
    // Each computed vector is perpendicular to `p`: (0.6, 0, 0.8) gives (0.8, 0, -0.6), whose
    // product with p is 0.48 - 0.48 = 0. The last branch also serves details without a feature and
    // those of other types.
    if (feature == 1 || feature == 2)
        x.setValue(1, 0, 0);
    else if (feature == ZvSphereDetail::CIRCLE_Z)
        x.setValue(p[1], -p[0], 0);
    else if (feature == ZvSphereDetail::CIRCLE_X)
        x.setValue(0, p[2], -p[1]);
    else
        x.setValue(p[2], 0, -p[0]);
    // At a pole the tangent direction is undefined: take the x axis.
    if (x.length() == 0.0f) return SbVec3f(1, 0, 0);
    x.normalize();
    return x;
}

int ZvSphere::isDetailAnEdge(const SoDetail* detail) {
    const int feature = sphereFeatureOf(detail);
    return feature >= ZvSphereDetail::CIRCLE_X && feature <= ZvSphereDetail::CIRCLE_Z;
}

// ---- the locate highlight ----------------------------------------------------------

namespace {

struct SphereHighlight {
    ZvHighlightGraph common;
    SoSwitch* circles[3] = {nullptr, nullptr, nullptr};  // x = 0, y = 0, z = 0
};

// One static highlight is shared by all spheres. A failed look-up is repeated on the next call,
// and the pointers are handed out only once every part has been found.
SphereHighlight* sphereHighlight() {
    static SphereHighlight h;
    static bool ready = false;
    if (!ready) {
        ready = h.common.fetch("zvSphere", "LocHighLinesScale");
        const char* const names[3] = {"zvSphereLocHighXCircleRgbSwitch",
                                      "zvSphereLocHighYCircleRgbSwitch",
                                      "zvSphereLocHighZCircleRgbSwitch"};
        for (int i = 0; i < 3; ++i) {
            h.circles[i] = static_cast<SoSwitch*>(
                ZvHighlightGraph::find(names[i], SoSwitch::getClassTypeId()));
            ready = ready && h.circles[i] != nullptr;
        }
        if (!ready) return nullptr;
    }
    return &h;
}

}  // namespace

SoSeparator* ZvSphere::getLocateHighlightSceneGraph(const SoDetail* detail) {
    const int feature = sphereFeatureOf(detail);
    if (feature < 0) return nullptr;
    SphereHighlight* h = sphereHighlight();
    if (h == nullptr) return nullptr;
    const float r = radius.getValue();
    // Because the graph is shared, scale, circle colours and marker are set again per request, and
    // the result describes this sphere only until the next one asks.
    h->common.linesScale->scaleFactor.setValue(r, r, r);
    // Relies on the three circle features having consecutive ids in x, y, z order. For a point
    // feature no circle matches, so each is passed false.
    for (int i = 0; i < 3; ++i)
        ZvHighlightGraph::colourCircle(h->circles[i], feature == ZvSphereDetail::CIRCLE_X + i);
    // Features past the circles leave the marker as it was.
    if (feature > ZvSphereDetail::CIRCLE_Z) return h->common.graph;
    SbVec3f point;
    const bool isPoint = ZvSphereDetail::getSnapCoordinate(feature, r, point);
    h->common.showPoint(isPoint ? &point : nullptr);
    return h->common.graph;
}
