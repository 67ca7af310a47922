/*
 * Handles a shape whose faces take consecutive vertices, with numVertices giving the size of each
 * face. setupNumTrisQuadsFaces sorts the run into leading triangles, then quads, then everything
 * else, and both drawing and bounds start from it. Drawing goes through renderVertexShape, with
 * countForDraw choosing the route and drawCase calling one specialised routine per group. Normals,
 * primitives and pick details are delegated to shared helpers that work on the face counts or the
 * primitive source.
 */
#include <scenecore/SoCoordinateElement.h>
#include <scenecore/SoFaceDetail.h>
#include <scenecore/SoFaceSet.h>
#include <scenecore/SoGLRenderAction.h>
#include <scenecore/SoMaterialBindingElement.h>
#include <scenecore/SoNormalBindingElement.h>
#include <scenecore/SoNormalBundle.h>
#include <scenecore/SoNormalCache.h>
#include <scenecore/SoNormalElement.h>
#include <scenecore/SoPrimitiveVertex.h>
#include <scenecore/SoRayPickAction.h>
#include <scenecore/SoShapeHintsElement.h>
#include <scenecore/SoState.h>
#include <scenecore/SoTextureCoordinateBundle.h>
#include <scenecore/SoVertexProperty.h>

#include "SoRenderVariants.h"

SO_NODE_SOURCE(SoFaceSet, SoNonIndexedShape)

void SoFaceSet::initClass() { SO_NODE_INIT_CLASS(SoFaceSet, SoNonIndexedShape, "FaceSet"); }

SoFaceSet::SoFaceSet() {
    SO_NODE_CONSTRUCTOR(SoFaceSet);
    // By the convention of face sets, -1 stands for all the remaining vertices, so the default is
    // a single face over everything.
    SO_NODE_ADD_FIELD(numVertices, (-1));
    SO_NODE_IS_BUILT_IN();
}

SoFaceSet::~SoFaceSet() = default;

// Groups by position, without reordering: counts 3, 3, 4, 5, 3 give two triangles, one quad and
// two general faces, the late triangle being among the latter. The three numbers add up to the
// size of runCounts.
SbBool SoFaceSet::setupNumTrisQuadsFaces(int32_t numCoords) {
    if (!countRun(numVertices, numCoords)) return FALSE;
    size_t n = runCounts.size();
    size_t i = 0;
    while (i < n && runCounts[i] == 3) ++i;
    numTris = static_cast<int>(i);
    while (i < n && runCounts[i] == 4) ++i;
    numQuads = static_cast<int>(i) - numTris;
    numFaces = static_cast<int>(n - i);
    return TRUE;
}

SbBool SoFaceSet::checkData(const DataNeeds& needs) {
    if (!setupNumTrisQuadsFaces(needs.numCoords)) return FALSE;
    // Widened to 64 bits before adding, so the sum can't overflow an int.
    int64_t faces = int64_t(numTris) + numQuads + numFaces;
    return checkRun(needs, runTotal, faces, faces);
}

void SoFaceSet::computeBBox(SoAction* action, SbBox3f& box, SbVec3f& center) {
    // The box stays empty if the data check fails.
    box.makeEmpty();
    center.setValue(0, 0, 0);
    int32_t numCoords = getCoords(action->getState()).num;
    if (checkData(coordNeeds(numCoords)))
        computeCoordBBox(action, static_cast<int>(runTotal), box, center);
}

// ---- drawing --------------------------------------------------------------------------

void SoFaceSet::GLRender(SoGLRenderAction* action) { renderVertexShape(action); }

// Refreshes the counts that drawCase depends on, so it has to come first. Bad counts or an empty
// run draw nothing.
SoVertexShape::DrawStep SoFaceSet::countForDraw(SoGLRenderAction* action) {
    if (!setupNumTrisQuadsFaces(vpCache.getNumVertices())) return DRAW_NOTHING;
    // Faces that may be concave are split by the shape base; triangles never are.
    if ((numQuads > 0 || numFaces > 0) && mayBeConcave(action->getState())) return DRAW_GENERAL;
    return runTotal > 0 ? DRAW : DRAW_NOTHING;
}

void SoFaceSet::drawCase(SoGLRenderAction*, int renderCase) {
    using namespace sovariant;
    DrawData d(vpCache);
    d.start = startIndex.getValue();
    d.numTris = numTris;
    d.numQuads = numQuads;
    // Skips the counts of triangles and quads, whose sizes are fixed. With two triangles and one
    // quad it points at the fourth entry, so runCounts must not be resized until the calls below
    // are done.
    d.counts = runCounts.data() + numTris + numQuads;
    d.numPieces = numFaces;
    // The groups are drawn in the order of their vertices in the run, and an empty group is
    // skipped.
    if (numTris > 0) routine(Family::FACE_TRIANGLES, false, renderCase)(d);
    if (numQuads > 0) routine(Family::FACE_QUADS, false, renderCase)(d);
    if (numFaces > 0) routine(Family::FACE_POLYGONS, false, renderCase)(d);
}

void SoFaceSet::getCachingSizes(int64_t& small, int64_t& large) const { small = large = runTotal; }

// ---- normals --------------------------------------------------------------------------

SbBool SoFaceSet::generateDefaultNormals(SoState* state, SoNormalBundle* bundle) {
    keepGeneratedNormals(
        state, bundle,
        pieceNormals(bundle, getCoords(state), runCounts, nullptr, startIndex.getValue(), FALSE));
    return TRUE;
}

// ---- primitives -----------------------------------------------------------------------

void SoFaceSet::generateFrom(SoAction* action, const SoNormalBundle& normals, int normalBinding) {
    generatePolygons(action, primitiveSource(action, normalBinding), normals, FALSE);
}

// Takes the face index from the first vertex, as a triangle comes from one face, and rebuilds the
// full detail from the primitive source. A vertex without a face detail yields null.
SoDetail* SoFaceSet::createTriangleDetail(SoRayPickAction* action, const SoPrimitiveVertex* v1,
                                          const SoPrimitiveVertex*, const SoPrimitiveVertex*,
                                          SoPickedPoint* pp) {
    const SoDetail* from = v1->getDetail();
    if (from == nullptr || !from->isOfType(SoFaceDetail::getClassTypeId())) return nullptr;
    int normalBinding = SoNormalBindingElement::get(action->getState());
    return polygonDetail(action, pp, primitiveSource(action, normalBinding),
                         static_cast<const SoFaceDetail*>(from)->getFaceIndex());
}
