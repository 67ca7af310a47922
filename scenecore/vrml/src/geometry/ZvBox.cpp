/*
 * Draws, picks, snaps to and highlights a box centred on the origin. One table of unit corners,
 * scaled by half the size, serves both GL drawing and the triangles used for picking, and the same
 * faces also stand in for a bounding box passed by the caller. When a pick is snapped,
 * calcSnappedPoint records the feature it found in the pick's ZvBoxDetail. The normal, in-plane
 * direction, edge test and highlight methods read that feature back, so they describe a snapped
 * feature only after calcSnappedPoint has run on the same detail.
 */
#include <cmath>

#include <platformgl/Gl.h>

#include <scenecore/SoGLRenderAction.h>
#include <scenecore/SoGLTextureEnabledElement.h>
#include <scenecore/SoIndexedLineSet.h>
#include <scenecore/SoModelMatrixElement.h>
#include <scenecore/SoPrimitiveVertex.h>
#include <scenecore/SoRayPickAction.h>
#include <scenecore/SoRotationXYZ.h>
#include <scenecore/SoScale.h>
#include <scenecore/SoState.h>
#include <scenecore/ZvBox.h>
#include <scenecore/ZvBoxDetail.h>
#include <scenecore/ZvCountAction.h>
#include <scenecore/ZvPickedPoint.h>

#include "ZvHighlightGraph.h"

SO_NODE_SOURCE(ZvBox, ZvGeometry);

namespace {

// Corners of each face of the unit box (-1..1), counter-clockwise seen from
// outside from the face's lower left: front, back, left, right, top, bottom.
constexpr float kCorners[6][4][3] = {
    {{-1, -1, 1}, {1, -1, 1}, {1, 1, 1}, {-1, 1, 1}},
    {{1, -1, -1}, {-1, -1, -1}, {-1, 1, -1}, {1, 1, -1}},
    {{-1, -1, -1}, {-1, -1, 1}, {-1, 1, 1}, {-1, 1, -1}},
    {{1, -1, 1}, {1, -1, -1}, {1, 1, -1}, {1, 1, 1}},
    {{-1, 1, 1}, {1, 1, 1}, {1, 1, -1}, {-1, 1, -1}},
    {{-1, -1, -1}, {1, -1, -1}, {1, -1, 1}, {-1, -1, 1}},
};
// One normal for each face, in the order of kCorners; the same index is the part number stored in
// a ZvBoxDetail.
constexpr float kNormals[6][3] = {{0, 0, 1}, {0, 0, -1}, {-1, 0, 0},
                                  {1, 0, 0}, {0, 1, 0},  {0, -1, 0}};
// Follows the corner order of kCorners, so an image stands upright on each face when seen from
// outside.
constexpr float kTexCoords[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};

SbVec3f corner(int face, int k, const SbVec3f& half, const SbVec3f& offset) {
    // With half sizes (2, 1, 3) and offset (5, 0, 0), front corner (1, -1, 1) becomes (7, -1, 3).
    const float* c = kCorners[face][k];
    return SbVec3f(c[0] * half[0] + offset[0], c[1] * half[1] + offset[1],
                   c[2] * half[2] + offset[2]);
}

// The six faces as one quad block; normals only when lit.
void drawQuads(const SbVec3f& half, const SbVec3f& offset, bool normals, bool textured) {
    gl::Begin(GL_QUADS);
    for (int face = 0; face < 6; ++face) {
        if (normals) gl::Normal3fv(kNormals[face]);
        for (int k = 0; k < 4; ++k) {
            if (textured) gl::TexCoord2fv(kTexCoords[k]);
            gl::Vertex3fv(corner(face, k, half, offset).getValue());
        }
    }
    gl::End();
}

}  // namespace

void ZvBox::initClass() { SO_NODE_INIT_CLASS(ZvBox, ZvGeometry, "Box"); }

ZvBox::ZvBox() {
    SO_NODE_CONSTRUCTOR(ZvBox);
    SO_NODE_ADD_FIELD(size, (2.0f, 2.0f, 2.0f));
}

ZvBox::~ZvBox() = default;

ZvNode::FieldAccess ZvBox::getFieldAccess(const SoField* field) const {
    if (field == &size) return FIELD;
    return ZvGeometry::getFieldAccess(field);
}

void ZvBox::computeBBox(SoAction*, SbBox3f& box, SbVec3f& center) {
    const SbVec3f half = size.getValue() * 0.5f;
    box.setBounds(-half, half);
    center.setValue(0.0f, 0.0f, 0.0f);
}

void ZvBox::countChildren(ZvCountAction* action) {
    // Six faces of two triangles each.
    action->addTriangles(12);
    ZvGeometry::countChildren(action);
}

void ZvBox::GLRenderChildren(SoGLRenderAction* action) {
    // The base class is still called when the box itself is not to be drawn.
    if (shouldGLRenderGeometry(action)) {
        SoState* state = action->getState();
        const bool textured = SoGLTextureEnabledElement::get(state);
        const bool lit = sendMaterial(state, TRUE, 2);
        drawQuads(size.getValue() * 0.5f, SbVec3f(0.0f, 0.0f, 0.0f), lit, textured);
    }
    ZvGeometry::GLRenderChildren(action);
}

void ZvBox::generatePrimitives(SoAction* action) {
    const SbVec3f half = size.getValue() * 0.5f;
    const SbVec3f origin(0.0f, 0.0f, 0.0f);
    // Two triangles a face from the strip of corners 3, 0, 2, 1.
    static constexpr int kStrip[4] = {3, 0, 2, 1};
    ZvBoxDetail detail;
    SoPrimitiveVertex pv;
    // The vertex keeps a pointer to this one detail, so setPart in the loop changes the face for
    // the vertices that follow, and the detail must outlive them all.
    pv.setDetail(&detail);
    pv.setMaterialIndex(0);
    for (int face = 0; face < 6; ++face) {
        detail.setPart(face);
        pv.setNormal(SbVec3f(kNormals[face][0], kNormals[face][1], kNormals[face][2]));
        beginShape(action, TRIANGLE_STRIP);
        // This order gives the triangles 3-0-2 and 2-0-1, both counter-clockwise from outside like
        // the normal. Corners 0 to 3 taken in turn would fold the second triangle over the first.
        for (int k : kStrip) {
            pv.setTextureCoords(SbVec4f(kTexCoords[k][0], kTexCoords[k][1], 0.0f, 1.0f));
            pv.setPoint(corner(face, k, half, origin));
            shapeVertex(&pv);
        }
        endShape();
    }
}

SoDetail* ZvBox::createTriangleDetail(SoRayPickAction*, const SoPrimitiveVertex* v1,
                                      const SoPrimitiveVertex*, const SoPrimitiveVertex*,
                                      SoPickedPoint*) {
    if (pickingBoundingBox) return nullptr;
    auto* detail = new ZvBoxDetail;
    // All three vertices come from the same face, so the first one's detail is enough.
    const SoDetail* from = v1->getDetail();
    if (from != nullptr && from->isOfType(SoCubeDetail::getClassTypeId()))
        detail->setPart(static_cast<const SoCubeDetail*>(from)->getPart());
    return detail;
}

void ZvBox::GLRenderBoundingBox(SoGLRenderAction* action, const SbBox3f& box) {
    // An empty geometry has no box to draw.
    if (box.isEmpty()) return;
    SoState* state = action->getState();
    // The push keeps the texture switch and the material inside this call.
    state->push();
    SoGLTextureEnabledElement::set(state, FALSE);
    const bool lit = sendMaterial(state, TRUE, 2);
    float sx, sy, sz;
    box.getSize(sx, sy, sz);
    // The box may lie anywhere, so its centre goes in as the offset, while half its size scales
    // the unit corners.
    drawQuads(SbVec3f(sx, sy, sz) * 0.5f, box.getCenter(), lit, false);
    state->pop();
}

void ZvBox::rayPickBoundingBox(SoRayPickAction* action, const SbBox3f& box) {
    if (box.isEmpty()) return;
    SoState* state = action->getState();
    state->push();
    // A flat box is still hit: its thin side gets a sliver of thickness.
    float extent[3];
    box.getSize(extent[0], extent[1], extent[2]);
    // A zero side would give a scale that cannot be inverted, and the ray could not be brought
    // into object space. A box of 2 by 2 by 0 is picked with a depth of 0.00001.
    for (float& e : extent)
        if (e == 0.0f) e = 0.00001f;
    // Translation comes before scale so that the centre itself is not scaled. Half the extent fits
    // corners at -1 and 1, which generatePrimitives produces while this node's size is 2 2 2.
    SoModelMatrixElement::translateBy(state, this, box.getCenter());
    SoModelMatrixElement::scaleBy(state, this,
                                  SbVec3f(extent[0] * 0.5f, extent[1] * 0.5f, extent[2] * 0.5f));
    // Must follow the matrix changes, since the ray is converted with the model matrix as it
    // stands now.
    computeObjectSpaceRay(action);
    // The flag makes createTriangleDetail return no detail for these hits; the old value is put
    // back afterwards rather than assuming 0.
    const int saved = pickingBoundingBox;
    pickingBoundingBox = 1;
    generatePrimitives(action);
    pickingBoundingBox = saved;
    state->pop();
}

// ---- snapping and the locate highlight -----------------------------------------------

namespace {

const ZvBoxDetail* boxDetailOf(const SoDetail* detail) {
    if (detail == nullptr || !detail->isOfType(ZvBoxDetail::getClassTypeId())) return nullptr;
    return static_cast<const ZvBoxDetail*>(detail);
}

// The picked face; a part outside the six faces is taken as the front.
int boxFaceOf(const ZvBoxDetail* detail) {
    const int face = detail->getPart();
    return face >= 0 && face < 6 ? face : 0;
}

// A front-face direction turned onto the face and normalized.
SbVec3f boxOnFaceDirection(float x, float y, float z, int face) {
    SbVec3f d = ZvBoxDetail::convertFrontFeatureToFace(SbVec3f(x, y, z), face);
    d.normalize();
    return d;
}

struct BoxHighlight {
    ZvHighlightGraph common;
    SoRotationXYZ* linesRot = nullptr;
    SoIndexedLineSet* lineSet = nullptr;
};

BoxHighlight* boxHighlight() {
    static BoxHighlight h;
    static bool ready = false;
    // The nodes are looked up until one attempt finds them all, and a failed attempt is repeated
    // on the next call. Every box shares the one result, so each use has to set everything it
    // depends on.
    if (!ready) {
        ready = h.common.fetch("zvBox", "LocHighLinesScale");
        h.linesRot = static_cast<SoRotationXYZ*>(
            ZvHighlightGraph::find("zvBoxLocHighLinesRot", SoRotationXYZ::getClassTypeId()));
        h.lineSet = static_cast<SoIndexedLineSet*>(
            ZvHighlightGraph::find("zvBoxLocHighLineSet", SoIndexedLineSet::getClassTypeId()));
        ready = ready && h.linesRot != nullptr && h.lineSet != nullptr;
        if (!ready) return nullptr;
    }
    return &h;
}

}  // namespace

int ZvBox::calcSnappedPoint(const ZvPickedPoint& picked, SbVec3f& snapped) {
    const SbVec3f p = picked.getObjectPoint();
    const SbMatrix& toWorld = picked.getObjectToWorld();
    // The feature found is recorded in the picked point's own detail.
    auto* detail = const_cast<ZvBoxDetail*>(boxDetailOf(picked.getDetail()));
    // The plain picked point in world space is the answer whenever nothing is found, so snapped is
    // filled even when the result is FALSE.
    toWorld.multVecMatrix(p, snapped);
    if (detail == nullptr) return FALSE;
    // Clears what an earlier call left in the detail, so a miss does not keep an old feature.
    detail->setSnapFeature(ZvBoxDetail::NO_SNAP);
    const int face = boxFaceOf(detail);
    const SbVec3f& s = size.getValue();
    const auto snapTo = [&](int feature, const SbVec3f& point) {
        detail->setSnapFeature(feature);
        toWorld.multVecMatrix(point, snapped);
        return TRUE;
    };
    // The centre is searched alone first, so it wins over a nearer corner.
    SbVec3f points[9];
    // Features 1 to 9 are points, stored one place lower: the face centre is in points[0].
    for (int f = 1; f <= 9; ++f) ZvBoxDetail::getSnapCoordinate(f, face, s, points[f - 1]);
    if (picked.getClosestSnapPoint(p, 1, points, ZvPickedPoint::BY_SCREEN_DISTANCE, 9) >= 0)
        return snapTo(ZvBoxDetail::FACE_CENTER, points[0]);
    const int point =
        picked.getClosestSnapPoint(p, 8, points + 1, ZvPickedPoint::BY_SCREEN_DISTANCE, 9);
    // The search began at points[1], so a result of 3 means points[4], which is feature 5.
    if (point >= 0) return snapTo(point + 2, points[point + 1]);
    SbVec3f starts[6], ends[6], onLine;
    for (int f = 10; f <= 15; ++f)
        ZvBoxDetail::getSnapEndpoints(f, face, s, starts[f - 10], ends[f - 10]);
    // Lines are tried only after no point was in reach, so a corner wins over the edges that meet
    // there. Features 10 to 15 are the six lines, so a result of 2 becomes feature 12.
    const int line = picked.getSnapPointOnClosestLine(p, 6, starts, ends,
                                                      ZvPickedPoint::BY_SCREEN_DISTANCE, onLine, 7);
    if (line >= 0) return snapTo(line + 10, onLine);
    return FALSE;
}

SbVec3f ZvBox::getLocalSpaceNormal(const SoDetail* detail, const SbVec3f& objectPoint,
                                   const SbVec3f& objectNormal) {
    const ZvBoxDetail* box = boxDetailOf(detail);
    if (box == nullptr) return ZvGeometry::getLocalSpaceNormal(detail, objectPoint, objectNormal);
    // Corners along the cube's diagonal, edges at 45 degrees between their faces.
    float a = 0.0f, b = 0.0f;
    switch (box->getSnapFeature()) {
        case 2: a = -1, b = -1; break;
        case 3: a = 1, b = -1; break;
        case 4: a = -1, b = 1; break;
        case 5: a = 1, b = 1; break;
        case 6:
        case 10: b = -1; break;
        case 7:
        case 12: b = 1; break;
        case 8:
        case 13: a = -1; break;
        case 9:
        case 15: a = 1; break;
        default: break;
    }
    return boxOnFaceDirection(a, b, 1.0f, boxFaceOf(box));
}

SbVec3f ZvBox::getLocalSpaceInPlaneX(const SoDetail* detail, const SbVec3f& p,
                                     const SbVec3f& localNormal) {
    const ZvBoxDetail* box = boxDetailOf(detail);
    if (box == nullptr) return ZvGeometry::getLocalSpaceInPlaneX(detail, p, localNormal);
    const int face = boxFaceOf(box);
    // The direction runs along the feature: features on horizontal lines give the face's own x
    // axis, those on vertical lines its y axis. The cases are written for the front face and then
    // turned onto the picked one.
    switch (box->getSnapFeature()) {
        case 1:
        case 6:
        case 7:
        case 10:
        case 11:
        case 12: return boxOnFaceDirection(1, 0, 0, face);
        case 8:
        case 9:
        case 13:
        case 14:
        case 15: return boxOnFaceDirection(0, 1, 0, face);
        // At right angles to the face diagonal through the corner.
        case 2:
        case 5: return boxOnFaceDirection(1, -1, 0, face);
        case 3:
        case 4: return boxOnFaceDirection(1, 1, 0, face);
        default: break;
    }
    // No feature: along the face edge nearest to the point.
    const float ax = std::abs(p[0]), ay = std::abs(p[1]), az = std::abs(p[2]);
    // These are axes of the box itself and need no turning. On the front face, the point (0.2,
    // 0.9, 1) is nearer to the top edge, which runs along x; on a side face, a large z means a
    // vertical edge, so y is returned.
    if (face <= 1) return ax <= ay ? SbVec3f(1, 0, 0) : SbVec3f(0, 1, 0);
    if (face <= 3) return az >= ay ? SbVec3f(0, 1, 0) : SbVec3f(0, 0, 1);
    return az >= ax ? SbVec3f(1, 0, 0) : SbVec3f(0, 0, 1);
}

int ZvBox::isDetailAnEdge(const SoDetail* detail) {
    const ZvBoxDetail* box = boxDetailOf(detail);
    return box != nullptr && box->getSnapFeature() >= ZvBoxDetail::FIRST_LINE &&
           box->getSnapFeature() <= ZvBoxDetail::LAST_LINE;
}

SoSeparator* ZvBox::getLocateHighlightSceneGraph(const SoDetail* detail) {
    const ZvBoxDetail* box = boxDetailOf(detail);
    if (box == nullptr) return nullptr;
    BoxHighlight* h = boxHighlight();
    if (h == nullptr) return nullptr;
    const int face = boxFaceOf(box);
    const int feature = box->getSnapFeature();
    // The highlight's lines are made for a box from -1 to 1, so half the size fits them to this
    // one.
    h->common.linesScale->scaleFactor.setValue(size.getValue() * 0.5f);
    // Turns the front face's lines onto the picked face (before the scale
    // applies); the file's five-digit angles.
    static const int kAxis[6] = {SoRotationXYZ::Y, SoRotationXYZ::Y, SoRotationXYZ::Y,
                                 SoRotationXYZ::Y, SoRotationXYZ::X, SoRotationXYZ::X};
    static const float kAngle[6] = {0.0f, 3.14159f, -1.57079f, 1.57079f, -1.57079f, 1.57079f};
    h->linesRot->axis.setValue(kAxis[face]);
    // For the top, a quarter turn of -1.57079 about x carries the front normal (0, 0, 1) to (0, 1,
    // 0).
    h->linesRot->angle.setValue(kAngle[face]);
    // Line feature 12 passes index 2; for a point or no feature the list is empty.
    if (feature >= ZvBoxDetail::FIRST_LINE && feature <= ZvBoxDetail::LAST_LINE)
        ZvHighlightGraph::colourLines(h->lineSet, 6, {feature - ZvBoxDetail::FIRST_LINE});
    else
        ZvHighlightGraph::colourLines(h->lineSet, 6, {});
    SbVec3f point;
    // The call succeeds only for a feature that is a point, so a line or no feature passes null on
    // to showPoint.
    const bool isPoint = ZvBoxDetail::getSnapCoordinate(feature, face, size.getValue(), point);
    h->common.showPoint(isPoint ? &point : nullptr);
    // This graph is shared by all boxes, and the next call changes it, so it describes only the
    // latest request.
    return h->common.graph;
}
