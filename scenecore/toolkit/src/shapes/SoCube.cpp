/*
 * Draws, measures and picks an axis-aligned box centred on the origin. The tables of corners,
 * faces and normals feed both the OpenGL path and the generated triangles, so face numbers,
 * winding and texture directions agree between them. getSize turns the fields into half-sizes and
 * computeNumDivisions picks how finely each face is cut; both paths ask these two first. Picking
 * forces the coarsest cut, transforms the ray, and then runs generatePrimitives, whose triangles
 * come back through createTriangleDetail. The pickingBoundingBox flag tells that last step whether
 * the triangles belong to the cube itself or stand for another shape's bounding box.
 */
#include <platformgl/Gl.h>

#include <scenecore/SoComplexityElement.h>
#include <scenecore/SoComplexityTypeElement.h>
#include <scenecore/SoCube.h>
#include <scenecore/SoCubeDetail.h>
#include <scenecore/SoGLRenderAction.h>
#include <scenecore/SoGLTextureEnabledElement.h>
#include <scenecore/SoMaterialBundle.h>
#include <scenecore/SoModelMatrixElement.h>
#include <scenecore/SoPrimitiveVertex.h>
#include <scenecore/SoRayPickAction.h>
#include <scenecore/SoState.h>

#include "SoPrimitiveSupport.h"

SO_NODE_SOURCE(SoCube, SoShape)

namespace {
// The cube of half-size 1.
const SbVec3f kCoords[8] = {{-1, 1, -1}, {1, 1, -1}, {-1, -1, -1}, {1, -1, -1},
                            {-1, 1, 1},  {1, 1, 1},  {-1, -1, 1},  {1, -1, 1}};
// Per face (front, back, left, right, top, bottom) its corners c0..c3,
// counter-clockwise seen from outside; the face number is the detail's part.
const int kFaces[6][4] = {{6, 7, 5, 4}, {3, 2, 0, 1}, {2, 6, 4, 0},
                          {7, 3, 1, 5}, {4, 5, 1, 0}, {2, 3, 7, 6}};
// Indexed by the same face number as kFaces, so a change to the face order must be made in both
// tables.
const SbVec3f kNormals[6] = {{0, 0, 1}, {0, 0, -1}, {-1, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, -1, 0}};
// s runs from c0 to c1, t from c0 to c3.
const SbVec2f kTexCoords[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};

// Corner k of face f scaled by the half-sizes.
SbVec3f corner(int f, int k, const SbVec3f& half) {
    // Each coordinate in kCoords is 1 or -1, so the product only sets the sign of the half-size:
    // half-sizes (2, 1, 3) put corner 0 of face 0 at (-2, -1, 3).
    const SbVec3f& c = kCoords[kFaces[f][k]];
    return SbVec3f(c[0] * half[0], c[1] * half[1], c[2] * half[2]);
}
}  // namespace

void SoCube::initClass() { SO_NODE_INIT_CLASS(SoCube, SoShape, "Cube"); }

SoCube::SoCube() {
    SO_NODE_CONSTRUCTOR(SoCube);
    // The defaults of 2 match the half-size of 1 that getSize returns for an ignored field, so an
    // ignored field acts like an untouched one.
    SO_NODE_ADD_FIELD(width, (2.0f));
    SO_NODE_ADD_FIELD(height, (2.0f));
    SO_NODE_ADD_FIELD(depth, (2.0f));
    SO_NODE_IS_BUILT_IN();
}

SoCube::~SoCube() = default;

// Returns half-sizes, not full sizes: a width of 6 gives w = 3, and the box then runs from -3 to
// 3.
void SoCube::getSize(float& w, float& h, float& d) const {
    w = width.isIgnored() ? 1.0f : width.getValue() / 2.0f;
    h = height.isIgnored() ? 1.0f : height.getValue() / 2.0f;
    d = depth.isIgnored() ? 1.0f : depth.getValue() / 2.0f;
}

void SoCube::computeBBox(SoAction*, SbBox3f& box, SbVec3f& center) {
    float w, h, d;
    getSize(w, h, d);
    box.setBounds(-w, -h, -d, w, h, d);
    center.setValue(0.0f, 0.0f, 0.0f);
}

// generatePrimitives and GLRenderGeneric both ask here, so picked and drawn faces use the same
// rule for their material index.
SbBool SoCube::isMaterialPerFace(SoAction* action) const {
    return soprim::materialsPerPart(action->getState(), true);
}

// Returns the number of cuts along each edge, at least 1. A result of 1 selects the short path
// with one quad or two-triangle strip per face; n above 1 gives n strips of 2n triangles on each
// face.
int SoCube::computeNumDivisions(SoAction* action) const {
    SoState* state = action->getState();
    float v = soprim::complexity(state);
    switch (SoComplexityTypeElement::get(state)) {
        case SoComplexityTypeElement::OBJECT_SPACE:
            // Up to 0.5 a face stays whole; above that the count climbs linearly, so 0.75 gives 22
            // - 14 = 8 and 1.0 gives 30 - 14 = 16.
            return v <= 0.5f ? 1 : static_cast<int>(30.0f * v) - 14;
        case SoComplexityTypeElement::SCREEN_SPACE: {
            float w, h, d;
            getSize(w, h, d);
            float s = soprim::screenExtent(state, SbBox3f(-w, -h, -d, w, h, d));
            // Grows with the extent on screen and the square of the complexity: v = 0.5 and s =
            // 160 give 0.25 * 0.25 * 160 = 10, hence 11 divisions. The floor of 1 keeps the later
            // division by n valid.
            return std::max(1, 1 + static_cast<int>(0.25f * v * v * s));
        }
        case SoComplexityTypeElement::BOUNDING_BOX: return 1;
    }
    return 1;
}

// Sends each face as triangle strips through one reused vertex and one reused detail. Normal,
// material index and part are set once per face, ahead of the vertices, because emit reads the
// normal from pv when it asks for texture coordinates.
void SoCube::generatePrimitives(SoAction* action) {
    SoState* state = action->getState();
    SbVec3f half;
    getSize(half[0], half[1], half[2]);
    int n = computeNumDivisions(action);
    bool perFace = isMaterialPerFace(action);
    soprim::TexCoords texCoords(state);
    SoCubeDetail detail;
    SoPrimitiveVertex pv;
    // The vertex points at a detail on this stack frame, so later setPart calls show through it,
    // and the pointer must not be kept after this method returns.
    pv.setDetail(&detail);
    auto emit = [&](const SbVec3f& point, float s, float t) {
        pv.setPoint(point);
        pv.setTextureCoords(texCoords.get(s, t, point, pv.getNormal()));
        shapeVertex(&pv);
    };
    for (int f = 0; f < 6; ++f) {
        pv.setNormal(kNormals[f]);
        pv.setMaterialIndex(perFace ? f : 0);
        detail.setPart(f);
        SbVec3f c0 = corner(f, 0, half);
        if (n == 1) {
            beginShape(action, TRIANGLE_STRIP);
            // The order c3, c0, c2, c1 makes the triangles c3-c0-c2 and c2-c0-c1 of the strip,
            // both counter-clockwise from outside. Another order would turn the face over or fold
            // it.
            emit(corner(f, 3, half), 0.0f, 1.0f);
            emit(c0, 0.0f, 0.0f);
            emit(corner(f, 2, half), 1.0f, 1.0f);
            emit(corner(f, 1, half), 1.0f, 0.0f);
            endShape();
            continue;
        }
        float inv = 1.0f / static_cast<float>(n);
        // One step along each edge of the face. With n = 4 and an edge from -1 to 1, the step is
        // 0.5.
        SbVec3f du = (corner(f, 1, half) - c0) * inv;
        SbVec3f dv = (corner(f, 3, half) - c0) * inv;
        for (int i = 0; i < n; ++i) {
            SbVec3f upper = c0 + dv * static_cast<float>(i + 1);
            SbVec3f lower = c0 + dv * static_cast<float>(i);
            float tUpper = static_cast<float>(i + 1) * inv;
            float tLower = static_cast<float>(i) * inv;
            float s = 0.0f;
            beginShape(action, TRIANGLE_STRIP);
            // The first pair is sent before the loop, which then steps and sends n more, making n
            // + 1 pairs for n cells. Upper goes before lower to keep the winding of the short
            // path.
            emit(upper, s, tUpper);
            emit(lower, s, tLower);
            for (int j = 0; j < n; ++j) {
                upper += du;
                lower += du;
                s += inv;
                emit(upper, s, tUpper);
                emit(lower, s, tLower);
            }
            endShape();
        }
    }
}

SoDetail* SoCube::createTriangleDetail(SoRayPickAction*, const SoPrimitiveVertex* v1,
                                       const SoPrimitiveVertex*, const SoPrimitiveVertex*,
                                       SoPickedPoint*) {
    // A hit on a bounding box says nothing about a face of this cube, so it carries no detail.
    if (pickingBoundingBox) return nullptr;
    // A fresh object is made because the vertex's detail lives on the stack of generatePrimitives.
    // Any vertex would do as the source, since a triangle lies within a single face.
    auto* detail = new SoCubeDetail;
    const SoDetail* from = v1->getDetail();
    if (from != nullptr && from->isOfType(SoCubeDetail::getClassTypeId()))
        detail->setPart(static_cast<const SoCubeDetail*>(from)->getPart());
    return detail;
}

void SoCube::rayPick(SoRayPickAction* action) {
    if (!shouldRayPick(action)) return;
    // Picked as its twelve triangles, whatever the complexity.
    SoState* state = action->getState();
    // The push confines the forced complexity to this pick; without the matching pop, shapes
    // visited later would inherit it.
    state->push();
    SoComplexityElement::set(state, 0.0f);
    SoComplexityTypeElement::set(state, SoComplexityTypeElement::OBJECT_SPACE);
    // Cleared before the triangles are generated, since an earlier bounding box pick on this same
    // node may have left it set.
    pickingBoundingBox = FALSE;
    computeObjectSpaceRay(action);
    generatePrimitives(action);
    state->pop();
}

void SoCube::rayPickBoundingBox(SoRayPickAction* action, const SbBox3f& box) {
    SoState* state = action->getState();
    state->push();
    SoComplexityElement::set(state, 0.0f);
    SoComplexityTypeElement::set(state, SoComplexityTypeElement::OBJECT_SPACE);
    // A flat box is still hit: its thin side gets a sliver of thickness.
    float size[3];
    box.getSize(size[0], size[1], size[2]);
    for (float& s : size)
        if (s == 0.0f) s = 0.00001f;
    // The translation comes first so that points are scaled about the origin and then moved to the
    // box centre. Half the size is the right factor for a cube spanning -1 to 1: a box 6 wide
    // scales by 3.
    SoModelMatrixElement::translateBy(state, this, box.getCenter());
    SoModelMatrixElement::scaleBy(state, this,
                                  SbVec3f(size[0] / 2.0f, size[1] / 2.0f, size[2] / 2.0f));
    // The ray must be computed after the matrix changes, or it would still be in the space of the
    // unscaled cube.
    computeObjectSpaceRay(action);
    pickingBoundingBox = TRUE;
    generatePrimitives(action);
    state->pop();
}

// ---- OpenGL -------------------------------------------------------------------------

void SoCube::GLRender(SoGLRenderAction* action) {
    if (!shouldGLRender(action)) return;
    soprim::RenderChoice choice = soprim::chooseRenderer(action->getState());
    GLRenderGeneric(action, choice.sendNormals, choice.doTextures);
}

// Fixed variant with normals and without texture coordinates; it goes straight to the drawing,
// skipping the checks in GLRender.
void SoCube::GLRenderNvertTnone(SoGLRenderAction* action) { GLRenderGeneric(action, TRUE, FALSE); }

void SoCube::GLRenderGeneric(SoGLRenderAction* action, SbBool sendNormals, SbBool doTextures) {
    SoState* state = action->getState();
    SbVec3f half;
    getSize(half[0], half[1], half[2]);
    int n = computeNumDivisions(action);
    bool perFace = isMaterialPerFace(action);
    SoMaterialBundle bundle(action);
    // Several materials have to be announced before the first one is sent.
    if (perFace) bundle.setUpMultiple();
    bundle.sendFirst();
    // The lowest subdivision draws all six faces in one block.
    if (n == 1) gl::Begin(GL_QUADS);
    for (int f = 0; f < 6; ++f) {
        // Face 0 already has its material from sendFirst. The last argument tells the bundle
        // whether it is inside an open Begin block, which is so exactly when n is 1.
        if (perFace && f > 0) bundle.send(soprim::partMaterial(state, f), n == 1);
        if (sendNormals) gl::Normal3fv(kNormals[f].getValue());
        if (n == 1) {
            for (int k = 0; k < 4; ++k) {
                if (doTextures) gl::TexCoord2fv(kTexCoords[k].getValue());
                gl::Vertex3fv(corner(f, k, half).getValue());
            }
            continue;
        }
        float inv = 1.0f / static_cast<float>(n);
        SbVec3f c0 = corner(f, 0, half);
        SbVec3f du = (corner(f, 1, half) - c0) * inv;
        SbVec3f dv = (corner(f, 3, half) - c0) * inv;
        for (int i = 0; i < n; ++i) {
            SbVec3f upper = c0 + dv * static_cast<float>(i + 1);
            SbVec3f lower = c0 + dv * static_cast<float>(i);
            float tUpper = static_cast<float>(i + 1) * inv;
            float tLower = static_cast<float>(i) * inv;
            float s = 0.0f;
            gl::Begin(GL_TRIANGLE_STRIP);
            // Runs to n inclusive, because n cells need n + 1 pairs of vertices; the step after
            // the last pair goes unused.
            for (int j = 0; j <= n; ++j) {
                if (doTextures) gl::TexCoord2f(s, tUpper);
                gl::Vertex3fv(upper.getValue());
                if (doTextures) gl::TexCoord2f(s, tLower);
                gl::Vertex3fv(lower.getValue());
                upper += du;
                lower += du;
                s += inv;
            }
            gl::End();
        }
    }
    if (n == 1) gl::End();
}

// Draws the given box rather than the cube's own fields: corner supplies offsets from half the box
// size and the centre is added to each.
void SoCube::GLRenderBoundingBox(SoGLRenderAction* action, const SbBox3f& box) {
    SoState* state = action->getState();
    SoMaterialBundle bundle(action);
    state->push();
    // The box has no texture coordinates, so texturing is turned off until the pop.
    SoGLTextureEnabledElement::set(state, FALSE);
    bundle.sendFirst();
    float size[3];
    box.getSize(size[0], size[1], size[2]);
    SbVec3f half(size[0] / 2.0f, size[1] / 2.0f, size[2] / 2.0f);
    SbVec3f centre = box.getCenter();
    for (int f = 0; f < 6; ++f) {
        // With colour alone in effect there is no lighting to use a normal, so none is sent.
        if (!bundle.isColorOnly()) gl::Normal3fv(kNormals[f].getValue());
        gl::Begin(GL_POLYGON);
        for (int k = 0; k < 4; ++k) gl::Vertex3fv((centre + corner(f, k, half)).getValue());
        gl::End();
    }
    state->pop();
}
