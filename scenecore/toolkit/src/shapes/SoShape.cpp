/*
 * Gives shapes their shared behaviour under bounding-box, callback, pick and OpenGL render
 * actions. Each traversal entry point first settles whether primitives are wanted, then calls
 * generatePrimitives; picking and rendering may instead hand the box from computeBBox to one
 * shared cube. Generated triangles, segments and points go through the invoke methods to the
 * dispatch template, and vertices given to beginShape, shapeVertex and endShape are assembled into
 * triangles that take the same route. General rendering keeps its material bundle and texture
 * switch in file-level variables, so the GLRender primitive methods draw only while GLRender has
 * them set.
 */
#include <algorithm>
#include <array>
#include <vector>

#include <platformgl/Gl.h>

#include <scenecore/SbViewportRegion.h>
#include <scenecore/SoBBoxModelMatrixElement.h>
#include <scenecore/SoCallbackAction.h>
#include <scenecore/SoClipPlaneElement.h>
#include <scenecore/SoComplexityElement.h>
#include <scenecore/SoComplexityTypeElement.h>
#include <scenecore/SoCube.h>
#include <scenecore/SoDrawStyleElement.h>
#include <scenecore/SoError.h>
#include <scenecore/SoFaceDetail.h>
#include <scenecore/SoGLRenderAction.h>
#include <scenecore/SoGLTextureEnabledElement.h>
#include <scenecore/SoGetBoundingBoxAction.h>
#include <scenecore/SoLocalBBoxMatrixElement.h>
#include <scenecore/SoMaterialBindingElement.h>
#include <scenecore/SoMaterialBundle.h>
#include <scenecore/SoModelMatrixElement.h>
#include <scenecore/SoPickStyleElement.h>
#include <scenecore/SoPickedPoint.h>
#include <scenecore/SoPrimitiveVertex.h>
#include <scenecore/SoProjectionMatrixElement.h>
#include <scenecore/SoRayPickAction.h>
#include <scenecore/SoShape.h>
#include <scenecore/SoShapeHintsElement.h>
#include <scenecore/SoState.h>
#include <scenecore/SoTextureCoordinateElement.h>
#include <scenecore/SoViewingMatrixElement.h>
#include <scenecore/SoViewportRegionElement.h>

#include "SoPrimitiveAssembler.h"
#include "SoPrimitiveDispatch.h"
#include "SoPrimitivePick.h"

SO_NODE_ABSTRACT_SOURCE(SoShape, SoNode)

namespace {

// Shared cube that draws and picks boxes; never released.
SoCube* bboxCubeSlot = nullptr;

// Creates the cube on first use. The ref() gives it a reference held by the slot, so a later ref
// and unref pair elsewhere cannot bring the count to zero and delete it.
SoCube* boxCube() {
    if (bboxCubeSlot == nullptr) {
        bboxCubeSlot = new SoCube;
        bboxCubeSlot->ref();
    }
    return bboxCubeSlot;
}

// Passed to the assembler by beginShape. GLU may have no text for a code, and a null pointer must
// not reach the %s conversion, hence the fallback word.
void reportTessError(unsigned int error) {
    const GLubyte* text = glu::ErrorString(error);
    SoDebugError::post("SoShape::errorCB", "GLU error: %s",
                       text != nullptr ? reinterpret_cast<const char*>(text) : "unknown");
}

}  // namespace

// An element must be enabled for an action before a shape reads it from that action's state. The
// get calls in the methods below rely on this list, so a new element read there needs an entry
// here for each action that reaches the read.
void SoShape::initClass() {
    SO_NODE_INIT_ABSTRACT_CLASS(SoShape, SoNode, "Shape");
    // What every shape reads, so that primitives work before the property
    // nodes that set these are registered.
    auto enableForAll = [](SoType type, int stack) {
        SoCallbackAction::enableElement(type, stack);
        SoPickAction::enableElement(type, stack);
        SoGLRenderAction::enableElement(type, stack);
    };
    enableForAll(SoComplexityElement::getClassTypeId(), SoComplexityElement::getClassStackIndex());
    enableForAll(SoComplexityTypeElement::getClassTypeId(),
                 SoComplexityTypeElement::getClassStackIndex());
    enableForAll(SoShapeHintsElement::getClassTypeId(), SoShapeHintsElement::getClassStackIndex());
    enableForAll(SoMaterialBindingElement::getClassTypeId(),
                 SoMaterialBindingElement::getClassStackIndex());
    enableForAll(SoTextureCoordinateElement::getClassTypeId(),
                 SoTextureCoordinateElement::getClassStackIndex());
    enableForAll(SoDrawStyleElement::getClassTypeId(), SoDrawStyleElement::getClassStackIndex());
    enableForAll(SoViewportRegionElement::getClassTypeId(),
                 SoViewportRegionElement::getClassStackIndex());
    enableForAll(SoModelMatrixElement::getClassTypeId(),
                 SoModelMatrixElement::getClassStackIndex());
    enableForAll(SoViewingMatrixElement::getClassTypeId(),
                 SoViewingMatrixElement::getClassStackIndex());
    enableForAll(SoProjectionMatrixElement::getClassTypeId(),
                 SoProjectionMatrixElement::getClassStackIndex());
    // Pick style and clip planes play no part in rendering here, so they are enabled action by
    // action and not through enableForAll.
    SoCallbackAction::enableElement(SoPickStyleElement::getClassTypeId(),
                                    SoPickStyleElement::getClassStackIndex());
    SoPickAction::enableElement(SoPickStyleElement::getClassTypeId(),
                                SoPickStyleElement::getClassStackIndex());
    SoPickAction::enableElement(SoClipPlaneElement::getClassTypeId(),
                                SoClipPlaneElement::getClassStackIndex());
    // Read by GLRender alone, to decide whether texture coordinates are sent.
    SoGLRenderAction::enableElement(SoGLTextureEnabledElement::getClassTypeId(),
                                    SoGLTextureEnabledElement::getClassStackIndex());
    // Boxes are taken to the bounding-box action's space through these.
    SoGetBoundingBoxAction::enableElement(SoLocalBBoxMatrixElement::getClassTypeId(),
                                          SoLocalBBoxMatrixElement::getClassStackIndex());
    SoGetBoundingBoxAction::enableElement(SoBBoxModelMatrixElement::getClassTypeId(),
                                          SoBBoxModelMatrixElement::getClassStackIndex());
}

SoShape::SoShape() { SO_NODE_CONSTRUCTOR(SoShape); }

SoShape::~SoShape() = default;

// ---- bounding box -------------------------------------------------------------------

void SoShape::getBoundingBox(SoGetBoundingBoxAction* action) {
    SbBox3f box;
    // The centre starts at the origin, so a computeBBox that leaves it untouched still hands a
    // defined point to setCenter.
    SbVec3f center(0.0f, 0.0f, 0.0f);
    computeBBox(action, box, center);
    action->extendBy(box);
    action->setCenter(center, TRUE);
}

// Projects the eight corners of the box and measures the rectangle around them in pixels. The
// state must have the model, viewing, projection and viewport elements enabled; initClass does so
// for the callback, pick and render actions.
void SoShape::getScreenSize(SoState* state, const SbBox3f& boundingBox, SbVec2s& rectSize) {
    // Points are row vectors here, so multiplying on the right applies the model matrix first,
    // then viewing, then projection.
    SbMatrix m = SoModelMatrixElement::get(state);
    m.multRight(SoViewingMatrixElement::get(state));
    m.multRight(SoProjectionMatrixElement::get(state));
    const SbVec2s& window = SoViewportRegionElement::get(state).getWindowSize();
    const SbVec3f& lo = boundingBox.getMin();
    const SbVec3f& hi = boundingBox.getMax();
    float minX = 0.0f, maxX = 0.0f, minY = 0.0f, maxY = 0.0f;
    for (int k = 0; k < 8; ++k) {
        // The bits of k choose the high or low bound on each axis: k = 5, binary 101, gives high
        // x, low y, high z.
        SbVec3f corner((k & 1) ? hi[0] : lo[0], (k & 2) ? hi[1] : lo[1], (k & 4) ? hi[2] : lo[2]);
        SbVec3f p;
        m.multVecMatrix(corner, p);
        float x = p[0] * static_cast<float>(window[0]);
        float y = p[1] * static_cast<float>(window[1]);
        // Corner 0 seeds the ranges. Starting from the initial zeros would stretch the rectangle
        // to the screen centre for a box lying wholly to one side.
        minX = k == 0 ? x : std::min(minX, x);
        maxX = k == 0 ? x : std::max(maxX, x);
        minY = k == 0 ? y : std::min(minY, y);
        maxY = k == 0 ? y : std::max(maxY, y);
    }
    // Clamped before the conversion: a box far off screen must not wrap.
    auto toShort = [](float v) {
        // Written as a negated comparison so that NaN, which fails every comparison, also lands
        // here and never reaches the cast.
        if (!(v > -32768.0f)) return short(-32768);
        if (v > 32767.0f) return short(32767);
        return static_cast<short>(v);
    };
    // Projected coordinates run from -1 to 1, two units across the window, hence the half. In a
    // window 800 wide, a box from -0.5 to 0.5 gives x from -400 to 400, and 800 * 0.5 = 400
    // pixels.
    rectSize.setValue(toShort((maxX - minX) * 0.5f), toShort((maxY - minY) * 0.5f));
}

// ---- callback action ----------------------------------------------------------------

void SoShape::callback(SoCallbackAction* action) {
    if (action->shouldGeneratePrimitives(this)) generatePrimitives(action);
}

// ---- picking ------------------------------------------------------------------------

SbBool SoShape::shouldRayPick(SoRayPickAction* action) {
    switch (SoPickStyleElement::get(action->getState())) {
        case SoPickStyleElement::SHAPE: return TRUE;
        case SoPickStyleElement::BOUNDING_BOX: rayPickBoundingBox(action); return FALSE;
        case SoPickStyleElement::UNPICKABLE: return FALSE;
    }
    return FALSE;
}

void SoShape::computeObjectSpaceRay(SoRayPickAction* action) { action->setObjectSpace(); }

void SoShape::computeObjectSpaceRay(SoRayPickAction* action, const SbMatrix& matrix) {
    action->setObjectSpace(matrix);
}

// The ray has to be in object space before generatePrimitives runs, because the vertices it
// produces are intersected as they are generated. A shape overriding this must keep that order.
void SoShape::rayPick(SoRayPickAction* action) {
    if (!shouldRayPick(action)) return;
    computeObjectSpaceRay(action);
    generatePrimitives(action);
}

void SoShape::rayPickBoundingBox(SoRayPickAction* action) {
    SbBox3f box;
    SbVec3f center;
    // computeBBox fills a centre as well, which picking has no use for.
    computeBBox(action, box, center);
    // A shape with nothing in it has no box to hit.
    if (box.isEmpty()) return;
    boxCube()->rayPickBoundingBox(action, box);
}

// The three detail hooks return null by default, and the pick methods then leave the picked point
// without a detail from this shape. A subclass overrides them to say which of its parts was hit.
SoDetail* SoShape::createTriangleDetail(SoRayPickAction*, const SoPrimitiveVertex*,
                                        const SoPrimitiveVertex*, const SoPrimitiveVertex*,
                                        SoPickedPoint*) {
    return nullptr;
}

SoDetail* SoShape::createLineSegmentDetail(SoRayPickAction*, const SoPrimitiveVertex*,
                                           const SoPrimitiveVertex*, SoPickedPoint*) {
    return nullptr;
}

SoDetail* SoShape::createPointDetail(SoRayPickAction*, const SoPrimitiveVertex*, SoPickedPoint*) {
    return nullptr;
}

// A null picked point means there is no hit to record, so neither the material nor the detail hook
// is touched.
void SoShape::rayPickTriangle(SoRayPickAction* action, const SoPrimitiveVertex* v1,
                              const SoPrimitiveVertex* v2, const SoPrimitiveVertex* v3) {
    SbVec3f weights;
    SoPickedPoint* pp = SoPrimitivePick::triangle(action, v1, v2, v3, weights);
    if (pp == nullptr) return;
    // The material of the nearest corner.
    const SoPrimitiveVertex* nearest = v3;
    // The largest weight marks the nearest corner: weights 0.2, 0.5, 0.3 choose v2. Comparisons
    // are strict, so ties go to the later corner: 0.4, 0.4, 0.2 also chooses v2, and three equal
    // weights choose v3.
    if (weights[0] > weights[1] && weights[0] > weights[2])
        nearest = v1;
    else if (weights[1] > weights[2])
        nearest = v2;
    pp->setMaterialIndex(nearest->getMaterialIndex());
    // The hook runs after the material index is set, so an override can read it from the picked
    // point.
    if (SoDetail* detail = createTriangleDetail(action, v1, v2, v3, pp))
        pp->setDetail(detail, this);
}

void SoShape::rayPickLineSegment(SoRayPickAction* action, const SoPrimitiveVertex* v1,
                                 const SoPrimitiveVertex* v2) {
    SoPickedPoint* pp = SoPrimitivePick::lineSegment(action, v1, v2);
    if (pp == nullptr) return;
    if (SoDetail* detail = createLineSegmentDetail(action, v1, v2, pp)) pp->setDetail(detail, this);
}

void SoShape::rayPickPoint(SoRayPickAction* action, const SoPrimitiveVertex* v) {
    SoPickedPoint* pp = SoPrimitivePick::point(action, v);
    if (pp == nullptr) return;
    if (SoDetail* detail = createPointDetail(action, v, pp)) pp->setDetail(detail, this);
}

// ---- dispatch of primitives ---------------------------------------------------------

void SoShape::invokeTriangleCallbacks(SoAction* action, const SoPrimitiveVertex* v1,
                                      const SoPrimitiveVertex* v2, const SoPrimitiveVertex* v3) {
    SoPrimitiveDispatch<SoShape>::triangle(this, action, v1, v2, v3);
}

void SoShape::invokeLineSegmentCallbacks(SoAction* action, const SoPrimitiveVertex* v1,
                                         const SoPrimitiveVertex* v2) {
    SoPrimitiveDispatch<SoShape>::lineSegment(this, action, v1, v2);
}

void SoShape::invokePointCallbacks(SoAction* action, const SoPrimitiveVertex* v) {
    SoPrimitiveDispatch<SoShape>::point(this, action, v);
}

// ---- the primitive protocol ---------------------------------------------------------

void SoShape::beginShape(SoAction* action, TriangleShape shapeType, SoFaceDetail* detail) {
    // The assembler takes a plain function and an untyped owner, so the lambda captures nothing
    // and casts the owner back to this shape. Finished triangles thereby reach the virtual-style
    // entry used for directly generated ones.
    SoPrimitiveAssembler::begin(
        this,
        [](void* owner, SoAction* a, const SoPrimitiveVertex* v1, const SoPrimitiveVertex* v2,
           const SoPrimitiveVertex* v3) {
            static_cast<SoShape*>(owner)->invokeTriangleCallbacks(a, v1, v2, v3);
        },
        reportTessError, action, shapeType, detail);
}

// No shape or action is passed here or in endShape: the assembler holds them from beginShape.
// Calls must therefore come in the order begin, vertices, end.
void SoShape::shapeVertex(const SoPrimitiveVertex* v) { SoPrimitiveAssembler::vertex(v); }

void SoShape::endShape() { SoPrimitiveAssembler::end(); }

// ---- solid shapes -------------------------------------------------------------------

void SoShape::beginSolidShape(SoGLRenderAction* action) {
    SoState* state = action->getState();
    // The push comes before the early return because endSolidShape pops unconditionally. Moving it
    // below the draw-style test would unbalance the state for shapes drawn as lines or points.
    state->push();
    if (SoDrawStyleElement::get(state) != SoDrawStyleElement::FILLED) return;
    SoShapeHintsElement::VertexOrdering ordering;
    SoShapeHintsElement::ShapeType type;
    SoShapeHintsElement::FaceType face;
    SoShapeHintsElement::get(state, ordering, type, face);
    // The hints are set only when they differ, and FACE_TYPE_AS_IS leaves the face type alone. The
    // change lasts until the pop in endSolidShape.
    if (ordering != SoShapeHintsElement::COUNTERCLOCKWISE || type != SoShapeHintsElement::SOLID)
        SoShapeHintsElement::set(state, SoShapeHintsElement::COUNTERCLOCKWISE,
                                 SoShapeHintsElement::SOLID, SoShapeHintsElement::FACE_TYPE_AS_IS);
}

void SoShape::endSolidShape(SoGLRenderAction* action) { action->getState()->pop(); }

// ---- general OpenGL path --------------------------------------------------------------

namespace {
// The bundle and texture switch of the general path's draw in progress.
SoMaterialBundle* matlBundle = nullptr;
// Both variables are read for each vertex in sendVertex. A null bundle means that no general draw
// is in progress.
SbBool sendTexCoords = FALSE;

// Must be called between gl::Begin and gl::End with the bundle set. OpenGL attaches the current
// texture coordinate, colour and normal to a vertex when the vertex call is made, so gl::Vertex3fv
// has to come last. Normals are skipped when the bundle sends colours only.
void sendVertex(const SoPrimitiveVertex* v) {
    if (sendTexCoords) gl::TexCoord4fv(v->getTextureCoords().getValue());
    matlBundle->send(v->getMaterialIndex(), TRUE);
    if (!matlBundle->isColorOnly()) gl::Normal3fv(v->getNormal().getValue());
    gl::Vertex3fv(v->getPoint().getValue());
}
}  // namespace

// FALSE means there is nothing left for the caller to draw, either because the shape is not drawn
// now or because its box has just been drawn. Transparency is tested before complexity, so a shape
// that handleTransparency takes over does not get its box drawn in this call.
SbBool SoShape::shouldGLRender(SoGLRenderAction* action) {
    SoState* state = action->getState();
    if (SoDrawStyleElement::get(state) == SoDrawStyleElement::INVISIBLE) return FALSE;
    if (action->handleTransparency(FALSE)) return FALSE;
    if (SoComplexityTypeElement::get(state) == SoComplexityTypeElement::BOUNDING_BOX) {
        GLRenderBoundingBox(action);
        return FALSE;
    }
    return TRUE;
}

void SoShape::GLRender(SoGLRenderAction* action) {
    if (!shouldGLRender(action)) return;
    SoMaterialBundle bundle(action);
    // The outer values are kept so that a shape rendered from within generatePrimitives can run
    // its own GLRender and leave this draw's settings intact.
    SoMaterialBundle* outerBundle = matlBundle;
    SbBool outerTexCoords = sendTexCoords;
    matlBundle = &bundle;
    // The first material is sent before any primitive opens a gl::Begin, so it is already current
    // when generation starts.
    bundle.sendFirst();
    sendTexCoords = SoGLTextureEnabledElement::get(action->getState());
    generatePrimitives(action);
    // The bundle lives on this call's stack, so the pointer has to be put back before returning or
    // later primitives would use a dead object. After an outermost draw it becomes null again.
    matlBundle = outerBundle;
    sendTexCoords = outerTexCoords;
}

void SoShape::GLRenderBoundingBox(SoGLRenderAction* action) {
    SbBox3f box;
    SbVec3f center;
    computeBBox(action, box, center);
    // A shape with nothing in it draws no box.
    if (box.isEmpty()) return;
    boxCube()->GLRenderBoundingBox(action, box);
}

void SoShape::GLRenderTriangle(SoGLRenderAction*, const SoPrimitiveVertex* v1,
                               const SoPrimitiveVertex* v2, const SoPrimitiveVertex* v3) {
    // Only the general path draws primitives one by one.
    if (matlBundle == nullptr) return;
    // Each primitive has its own Begin and End pair, so generatePrimitives can mix triangles,
    // segments and points in any order.
    gl::Begin(GL_TRIANGLES);
    sendVertex(v1);
    sendVertex(v2);
    sendVertex(v3);
    gl::End();
}

void SoShape::GLRenderLineSegment(SoGLRenderAction*, const SoPrimitiveVertex* v1,
                                  const SoPrimitiveVertex* v2) {
    if (matlBundle == nullptr) return;
    gl::Begin(GL_LINES);
    sendVertex(v1);
    sendVertex(v2);
    gl::End();
}

void SoShape::GLRenderPoint(SoGLRenderAction*, const SoPrimitiveVertex* v) {
    if (matlBundle == nullptr) return;
    gl::Begin(GL_POINTS);
    sendVertex(v);
    gl::End();
}
