/*
 * Turns a geometry's generated primitives into callback, pick and draw work, and falls back to a
 * bounding box where the state asks for one. A traversal method checks whether primitives are
 * wanted, then generatePrimitives feeds vertices through beginShape, shapeVertex and endShape, and
 * assembled triangles come back through invokeTriangleCallbacks. Single-primitive drawing reads
 * file-wide flags, so setRenderFlags has to run before the vertices are sent. The remaining
 * helpers settle material and lighting, pass on field events, and build the tangent frame at a
 * picked point.
 */
#include <cmath>

#include <platformgl/Gl.h>

#include <scenecore/SbColor.h>
#include <scenecore/SbPList.h>
#include <scenecore/SoCallbackAction.h>
#include <scenecore/SoComplexityTypeElement.h>
#include <scenecore/SoFaceDetail.h>
#include <scenecore/SoGLRenderAction.h>
#include <scenecore/SoGetBoundingBoxAction.h>
#include <scenecore/SoLazyElement.h>
#include <scenecore/SoNodeList.h>
#include <scenecore/SoNotification.h>
#include <scenecore/SoOverrideElement.h>
#include <scenecore/SoPickStyleElement.h>
#include <scenecore/SoPickedPoint.h>
#include <scenecore/SoPrimitiveVertex.h>
#include <scenecore/SoRayPickAction.h>
#include <scenecore/SoShapeHintsElement.h>
#include <scenecore/SoState.h>
#include <scenecore/ZvBox.h>
#include <scenecore/ZvGLLazyMaterialElement.h>
#include <scenecore/ZvGeometry.h>
#include <scenecore/ZvMaterial.h>
#include <scenecore/ZvPickedPoint.h>
#include <scenecore/ZvSFNode.h>

#include "SoPrimitiveAssembler.h"
#include "SoPrimitiveDispatch.h"
#include "SoPrimitivePick.h"

SO_NODE_ABSTRACT_SOURCE(ZvGeometry, ZvNode)

namespace {

// What draws and picks bounding boxes and what per-primitive drawing sends.
struct PrimitiveState {
    ZvBox* bboxBox = nullptr;
    int sendTexCoords = FALSE;
    int sendNormals = FALSE;
    // Borrowed from the caller of setRenderFlags and not copied, so the array must outlive the
    // drawing that reads it.
    const uint32_t* colorsToSend = nullptr;
    int numColors = 0;
};

// One record serves all geometries: it is built on the first call, and flags set for one shape
// stay in force until setRenderFlags is called again.
PrimitiveState& prim() {
    static PrimitiveState s;
    return s;
}

// The one default box that draws and picks every geometry's bounding box.
ZvBox* boundingBoxBox() {
    PrimitiveState& s = prim();
    if (s.bboxBox == nullptr) {
        s.bboxBox = new ZvBox;
        // A new node starts with no references; holding one here keeps a later ref and unref pair
        // from deleting the shared box.
        s.bboxBox->ref();
    }
    return s.bboxBox;
}

// The position goes last because the GL vertex call captures the current texture coordinate,
// colour and normal; anything sent after it would apply to the next vertex.
void sendVertex(const SoPrimitiveVertex* v) {
    const PrimitiveState& s = prim();
    if (s.sendTexCoords) gl::TexCoord4fv(v->getTextureCoords().getValue());
    // A material index past the colours sends no colour.
    const int32_t index = v->getMaterialIndex();
    // With numColors 3, indices 0 to 2 send a colour, while -1 or 3 leave GL's current colour in
    // force for this vertex.
    if (s.colorsToSend != nullptr && index >= 0 && index < s.numColors)
        gl::Color4ubv(reinterpret_cast<const GLubyte*>(&s.colorsToSend[index]));
    if (s.sendNormals) gl::Normal3fv(v->getNormal().getValue());
    gl::Vertex3fv(v->getPoint().getValue());
}

}  // namespace

void ZvGeometry::initClass() { SO_NODE_INIT_ABSTRACT_CLASS(ZvGeometry, ZvNode, "Geometry"); }

ZvGeometry::ZvGeometry() { SO_NODE_CONSTRUCTOR(ZvGeometry); }

ZvGeometry::~ZvGeometry() = default;

// ---- traversal ---------------------------------------------------------------------

void ZvGeometry::callbackChildren(SoCallbackAction* action) {
    // A refusal skips the base class traversal as well as the primitives.
    if (!action->shouldGeneratePrimitives(this)) return;
    generatePrimitives(action);
    ZvNode::callbackChildren(action);
}

void ZvGeometry::getBoundingBoxChildren(SoGetBoundingBoxAction* action) {
    SbBox3f box;
    // Starts at the origin so that a defined centre reaches the action even if computeBBox leaves
    // it alone.
    SbVec3f center(0.0f, 0.0f, 0.0f);
    computeBBox(action, box, center);
    action->extendBy(box);
    action->setCenter(center, TRUE);
    ZvNode::getBoundingBoxChildren(action);
}

void ZvGeometry::rayPickChildren(SoRayPickAction* action) {
    if (!shouldRayPickGeometry(action)) return;
    // The ray must be in object space before primitives are generated, since they are tested
    // against it as they are produced.
    computeObjectSpaceRay(action);
    generatePrimitives(action);
    ZvNode::rayPickChildren(action);
}

// This test has a side effect: in bounding box mode it has already drawn the box when it returns
// FALSE, so the caller must not draw the shape itself.
int ZvGeometry::shouldGLRenderGeometry(SoGLRenderAction* action) {
    if (SoComplexityTypeElement::get(action->getState()) == SoComplexityTypeElement::BOUNDING_BOX) {
        GLRenderBoundingBox(action);
        return FALSE;
    }
    return TRUE;
}

// Returns TRUE only for the SHAPE style. For BOUNDING_BOX the pick is already done against the box
// on return, and other styles pick nothing.
int ZvGeometry::shouldRayPickGeometry(SoRayPickAction* action) {
    switch (SoPickStyleElement::get(action->getState())) {
        case SoPickStyleElement::SHAPE: return TRUE;
        case SoPickStyleElement::BOUNDING_BOX: rayPickBoundingBox(action); return FALSE;
        default: return FALSE;
    }
}

void ZvGeometry::GLRenderBoundingBox(SoGLRenderAction* action) {
    SbBox3f box;
    // Needed only to satisfy computeBBox; the box alone is used for drawing.
    SbVec3f center;
    computeBBox(action, box, center);
    boundingBoxBox()->GLRenderBoundingBox(action, box);
}

void ZvGeometry::rayPickBoundingBox(SoRayPickAction* action) {
    SbBox3f box;
    SbVec3f center;
    computeBBox(action, box, center);
    boundingBoxBox()->rayPickBoundingBox(action, box);
}

void ZvGeometry::computeObjectSpaceRay(SoRayPickAction* action) { action->setObjectSpace(); }

void ZvGeometry::computeObjectSpaceRay(SoRayPickAction* action, const SbMatrix& matrix) {
    action->setObjectSpace(matrix);
}

void ZvGeometry::setDetail(SoPickedPoint* pp, SoDetail* detail, SoAction* action) {
    pp->setDetail(detail, action->getCurPathTail());
}

// ---- material ----------------------------------------------------------------------

int ZvGeometry::sendMaterial(SoState* state, int lit, int kind) {
    ZvGLLazyMaterialElement::sendMaterial(state, lit, kind);
    return isDrawnLit(state, lit);
}

// The hints are set on the caller's state with no push here, so they last until the caller pops
// it. An existing shape hints override is left untouched, and a closed shape keeps the hints
// already in effect.
int ZvGeometry::sendRoundMaterial(SoState* state, int closed) {
    // An open shape is lit from both sides and not culled.
    if (!closed && !SoOverrideElement::getShapeHintsOverride(state))
        SoShapeHintsElement::set(state, SoShapeHintsElement::COUNTERCLOCKWISE,
                                 SoShapeHintsElement::UNKNOWN_SHAPE_TYPE,
                                 SoShapeHintsElement::CONVEX);
    return sendMaterial(state, TRUE, 2);
}

SbBool ZvGeometry::handOverMessage(SbString*& message, SoNodeList& badNodes,
                                   SbStringList& messages) {
    // The node and its message are appended together so that the two lists stay in step.
    badNodes.append(this);
    messages.append(message);
    // The list now holds the pointer; clearing the caller's copy keeps it from being reused or
    // freed there.
    message = nullptr;
    return FALSE;
}

// Copies only when the notification's last field is this very eventIn, so changes arriving through
// other fields, or with no list, leave the target as it was.
void ZvGeometry::forwardEventIn(SoNotList* list, SoField* eventIn, SoField* field) {
    if (list != nullptr && list->getLastField() == eventIn) field->copyFrom(*eventIn);
}

// Gives null both for an empty field and for a node of another type, so one null check covers
// both. No reference is taken here.
SoNode* ZvGeometry::realNodeOfType(const ZvSFNode& field, const SoType& type) {
    SoNode* node = field.getRealValue();
    return node != nullptr && node->isOfType(type) ? node : nullptr;
}

void ZvGeometry::sendPackedColor(uint32_t packed, float transparency) {
    if (transparency == 0.0f) {
        gl::Color3ubv(reinterpret_cast<const GLubyte*>(&packed));
        return;
    }
    // Receives the transparency unpacked from the colour, which is dropped because the
    // transparency argument replaces it.
    float ignored;
    SbColor rgb;
    rgb.setPackedValue(packed, ignored);
    const uint32_t withAlpha = rgb.getPackedValue(transparency);
    gl::Color4ubv(reinterpret_cast<const GLubyte*>(&withAlpha));
}

int ZvGeometry::isDrawnLit(SoState* state, int lit) {
    // The element's own choice: no material, or an emissive-only one, is
    // unlit; a light-model override decides above all.
    const ZvMaterial* m = ZvGLLazyMaterialElement::getMaterial(state);
    if (m == nullptr) return FALSE;
    const auto isBlack = [](const SbColor& c) { return c[0] == 0 && c[1] == 0 && c[2] == 0; };
    // All four conditions must hold to turn lighting off. A black material with transparency 0.5
    // fails the last one and keeps the lit value passed in.
    if (isBlack(m->diffuseColor.getValue()) && m->ambientIntensity.getValue() == 0.0f &&
        isBlack(m->specularColor.getValue()) && !(m->transparency.getValue() > 0.0f))
        lit = FALSE;
    if (SoOverrideElement::getLightModelOverride(state))
        lit = SoLazyElement::getLightModel(state) != SoLazyElement::BASE_COLOR;
    return lit;
}

// Null colours or a count of zero or less switch per-vertex colours off, and pointer and count are
// reset together so that sendVertex never sees one without the other.
void ZvGeometry::setRenderFlags(int sendTexCoords, int sendNormals, const uint32_t* colors,
                                int numColors) {
    PrimitiveState& s = prim();
    s.sendTexCoords = sendTexCoords;
    s.sendNormals = sendNormals;
    s.colorsToSend = numColors > 0 ? colors : nullptr;
    s.numColors = s.colorsToSend != nullptr ? numColors : 0;
}

// ---- picking and drawing single primitives -------------------------------------------

void ZvGeometry::rayPickTriangle(SoRayPickAction* action, const SoPrimitiveVertex* v1,
                                 const SoPrimitiveVertex* v2, const SoPrimitiveVertex* v3) {
    SbVec3f w;
    SoPickedPoint* pp = SoPrimitivePick::triangle(action, v1, v2, v3, w);
    // No picked point means there is nothing to attach an index or detail to.
    if (pp == nullptr) return;
    // The corner nearest the hit (largest weight; the first of equals).
    const SoPrimitiveVertex* nearest = v3;
    // Weights (0.4, 0.4, 0.2) choose v1 and (0.2, 0.4, 0.4) choose v2; v3 wins only when it is
    // strictly larger than v2 and v1 does not lead.
    if (w[0] >= w[1] && w[0] >= w[2])
        nearest = v1;
    else if (w[1] >= w[2])
        nearest = v2;
    pp->setMaterialIndex(nearest->getMaterialIndex());
    // A null detail is allowed: the picked point then stays without one from this node.
    if (SoDetail* detail = createTriangleDetail(action, v1, v2, v3, pp))
        setDetail(pp, detail, action);
}

void ZvGeometry::rayPickLineSegment(SoRayPickAction* action, const SoPrimitiveVertex* v1,
                                    const SoPrimitiveVertex* v2) {
    SoPickedPoint* pp = SoPrimitivePick::lineSegment(action, v1, v2);
    if (pp == nullptr) return;
    if (SoDetail* detail = createLineSegmentDetail(action, v1, v2, pp))
        setDetail(pp, detail, action);
}

void ZvGeometry::rayPickPoint(SoRayPickAction* action, const SoPrimitiveVertex* v) {
    SoPickedPoint* pp = SoPrimitivePick::point(action, v);
    if (pp == nullptr) return;
    if (SoDetail* detail = createPointDetail(action, v, pp)) setDetail(pp, detail, action);
}

// Each triangle gets its own begin and end pair, so triangles can arrive one at a time from the
// dispatcher without any batch being left open.
void ZvGeometry::GLRenderTriangle(SoGLRenderAction*, const SoPrimitiveVertex* v1,
                                  const SoPrimitiveVertex* v2, const SoPrimitiveVertex* v3) {
    gl::Begin(GL_TRIANGLES);
    sendVertex(v1);
    sendVertex(v2);
    sendVertex(v3);
    gl::End();
}

void ZvGeometry::GLRenderLineSegment(SoGLRenderAction*, const SoPrimitiveVertex* v1,
                                     const SoPrimitiveVertex* v2) {
    gl::Begin(GL_LINES);
    sendVertex(v1);
    sendVertex(v2);
    gl::End();
}

void ZvGeometry::GLRenderPoint(SoGLRenderAction*, const SoPrimitiveVertex* v) {
    gl::Begin(GL_POINTS);
    sendVertex(v);
    gl::End();
}

void ZvGeometry::invokeTriangleCallbacks(SoAction* action, const SoPrimitiveVertex* v1,
                                         const SoPrimitiveVertex* v2, const SoPrimitiveVertex* v3) {
    SoPrimitiveDispatch<ZvGeometry>::triangle(this, action, v1, v2, v3);
}

void ZvGeometry::invokeLineSegmentCallbacks(SoAction* action, const SoPrimitiveVertex* v1,
                                            const SoPrimitiveVertex* v2) {
    SoPrimitiveDispatch<ZvGeometry>::lineSegment(this, action, v1, v2);
}

void ZvGeometry::invokePointCallbacks(SoAction* action, const SoPrimitiveVertex* v) {
    SoPrimitiveDispatch<ZvGeometry>::point(this, action, v);
}

// ---- the primitive protocol ----------------------------------------------------------

void ZvGeometry::beginShape(SoAction* action, TriangleShape shapeType, SoFaceDetail* detail) {
    // Tessellator errors are ignored: a polygon it cannot split yields what it emits.
    SoPrimitiveAssembler::begin(
        this,
        [](void* owner, SoAction* a, const SoPrimitiveVertex* v1, const SoPrimitiveVertex* v2,
           const SoPrimitiveVertex* v3) {
            static_cast<ZvGeometry*>(owner)->invokeTriangleCallbacks(a, v1, v2, v3);
        },
        nullptr, action, shapeType, detail);
}

void ZvGeometry::shapeVertex(const SoPrimitiveVertex* v) { SoPrimitiveAssembler::vertex(v); }

void ZvGeometry::endShape() { SoPrimitiveAssembler::end(); }

// ---- the editor's tangent frame ------------------------------------------------------

int ZvGeometry::calcSnappedPoint(const ZvPickedPoint& picked, SbVec3f& snapped) {
    snapped = picked.getWorldPoint();
    return FALSE;
}

// Projects a reference axis onto the plane of n, using whichever of X and Y is less aligned with n
// so that the cross product does not vanish. For n = (0, 1, 0) the result is (1, 0, 0); for n =
// (0, 0, 1) the tie chooses Y and gives (0, 1, 0).
SbVec3f ZvGeometry::getLocalSpaceInPlaneX(const SoDetail*, const SbVec3f&, const SbVec3f& n) {
    const SbVec3f xRef(1.0f, 0.0f, 0.0f), yRef(0.0f, 1.0f, 0.0f);
    const SbVec3f ref = std::abs(n.dot(xRef)) >= std::abs(n.dot(yRef)) ? yRef : xRef;
    SbVec3f inPlane = n.cross(ref).cross(n);
    inPlane.normalize();
    return inPlane;
}

int ZvGeometry::getTangentPlane(const ZvPickedPoint& picked, int& snap, int& pointOnly,
                                int& turnOnEdge, SbVec3f& point, SbVec3f& normal, SbVec3f& xAxis,
                                SbVec3f& zAxis) {
    point.setValue(0.0f, 0.0f, 0.0f);
    if (!pointOnly) {
        normal.setValue(0.0f, 1.0f, 0.0f);
        xAxis.setValue(1.0f, 0.0f, 0.0f);
        zAxis.setValue(0.0f, 0.0f, -1.0f);
    }
    int snapped = FALSE;
    if (snap)
        snapped = calcSnappedPoint(picked, point);
    else
        point = picked.getWorldPoint();
    // With pointOnly set, normal and both axes are never written, so the caller must not read
    // them.
    if (pointOnly) return snapped;

    const SoDetail* detail = picked.getDetail();
    SbVec3f objectPoint;
    // The snapped or picked point is in world space, while the local normal and in-plane axis are
    // computed in object space.
    picked.getWorldToObject().multVecMatrix(point, objectPoint);
    const SbVec3f localNormal = getLocalSpaceNormal(detail, objectPoint, picked.getObjectNormal());
    // Normals go through the inverse transpose to stay perpendicular.
    picked.getObjectToWorld().inverse().transpose().multDirMatrix(localNormal, normal);
    normal.normalize();
    picked.getObjectToWorld().multDirMatrix(getLocalSpaceInPlaneX(detail, objectPoint, localNormal),
                                            xAxis);
    xAxis.normalize();
    // For normal (0, 1, 0) and x (1, 0, 0) this gives z = (0, 0, -1), matching the defaults above.
    zAxis = normal.cross(xAxis);
    zAxis.normalize();
    // Non-uniform scaling can tilt the transformed x axis off the plane, so it is rebuilt from z
    // and the normal to make the frame orthogonal.
    xAxis = zAxis.cross(normal);
    xAxis.normalize();
    // Quarter turn about z: normal (0, 1, 0) with x (1, 0, 0) becomes normal (1, 0, 0) with x (0,
    // -1, 0). The z axis stays valid because normal cross x is still (0, 0, -1).
    if (turnOnEdge && isDetailAnEdge(detail)) {
        const SbVec3f oldNormal = normal;
        normal = xAxis;
        xAxis = -oldNormal;
    }
    return snapped;
}
