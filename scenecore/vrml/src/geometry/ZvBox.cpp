#include <platformgl/Gl.h>

#include <scenecore/SoGLRenderAction.h>
#include <scenecore/SoGLTextureEnabledElement.h>
#include <scenecore/SoModelMatrixElement.h>
#include <scenecore/SoPrimitiveVertex.h>
#include <scenecore/SoRayPickAction.h>
#include <scenecore/SoState.h>
#include <scenecore/ZvBox.h>
#include <scenecore/ZvBoxDetail.h>
#include <scenecore/ZvCountAction.h>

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
constexpr float kNormals[6][3] = {{0, 0, 1}, {0, 0, -1}, {-1, 0, 0},
                                  {1, 0, 0}, {0, 1, 0},  {0, -1, 0}};
constexpr float kTexCoords[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};

SbVec3f corner(int face, int k, const SbVec3f& half, const SbVec3f& offset) {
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
    action->addTriangles(12);
    ZvGeometry::countChildren(action);
}

void ZvBox::GLRenderChildren(SoGLRenderAction* action) {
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
    pv.setDetail(&detail);
    pv.setMaterialIndex(0);
    for (int face = 0; face < 6; ++face) {
        detail.setPart(face);
        pv.setNormal(SbVec3f(kNormals[face][0], kNormals[face][1], kNormals[face][2]));
        beginShape(action, TRIANGLE_STRIP);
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
    const SoDetail* from = v1->getDetail();
    if (from != nullptr && from->isOfType(SoCubeDetail::getClassTypeId()))
        detail->setPart(static_cast<const SoCubeDetail*>(from)->getPart());
    return detail;
}

void ZvBox::GLRenderBoundingBox(SoGLRenderAction* action, const SbBox3f& box) {
    // An empty geometry has no box to draw.
    if (box.isEmpty()) return;
    SoState* state = action->getState();
    state->push();
    SoGLTextureEnabledElement::set(state, FALSE);
    const bool lit = sendMaterial(state, TRUE, 2);
    float sx, sy, sz;
    box.getSize(sx, sy, sz);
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
    for (float& e : extent)
        if (e == 0.0f) e = 0.00001f;
    SoModelMatrixElement::translateBy(state, this, box.getCenter());
    SoModelMatrixElement::scaleBy(state, this,
                                  SbVec3f(extent[0] * 0.5f, extent[1] * 0.5f, extent[2] * 0.5f));
    computeObjectSpaceRay(action);
    const int saved = pickingBoundingBox;
    pickingBoundingBox = 1;
    generatePrimitives(action);
    pickingBoundingBox = saved;
    state->pop();
}
