/*
 * Draws and breaks up triangle strips whose vertices lie one after another from startIndex on, cut
 * into strips by the counts in numVertices. The control flow is in the vertex shape base: its
 * render method calls countForDraw, checkData and drawCase here, its primitive generation
 * checkData and generateFrom. These methods share runCounts and runTotal, so countRun has to come
 * before whatever reads them.
 */
#include <scenecore/SoFaceDetail.h>
#include <scenecore/SoGLRenderAction.h>
#include <scenecore/SoNormalBindingElement.h>
#include <scenecore/SoNormalBundle.h>
#include <scenecore/SoNormalCache.h>
#include <scenecore/SoNormalElement.h>
#include <scenecore/SoPrimitiveVertex.h>
#include <scenecore/SoState.h>
#include <scenecore/SoTriangleStripSet.h>
#include <scenecore/SoVertexProperty.h>

#include "SoRenderVariants.h"

SO_NODE_SOURCE(SoTriangleStripSet, SoNonIndexedShape)

void SoTriangleStripSet::initClass() {
    SO_NODE_INIT_CLASS(SoTriangleStripSet, SoNonIndexedShape, "TriangleStripSet");
}

SoTriangleStripSet::SoTriangleStripSet() {
    SO_NODE_CONSTRUCTOR(SoTriangleStripSet);
    SO_NODE_ADD_FIELD(numVertices, (-1));
    SO_NODE_IS_BUILT_IN();
}

SoTriangleStripSet::~SoTriangleStripSet() = default;

int64_t SoTriangleStripSet::countTriangles() const {
    // A strip of n vertices has n - 2 triangles and one shorter than three has none: counts of 4,
    // 3 and 2 give 2 + 1 + 0 = 3.
    int64_t triangles = 0;
    for (int32_t count : runCounts)
        if (count >= 3) triangles += count - 2;
    return triangles;
}

SbBool SoTriangleStripSet::checkData(const DataNeeds& needs) {
    if (!countRun(numVertices, needs.numCoords)) return FALSE;
    return checkRun(needs, runTotal, int64_t(runCounts.size()), countTriangles());
}

void SoTriangleStripSet::computeBBox(SoAction* action, SbBox3f& box, SbVec3f& center) {
    // Set before the check, so that data failing it leaves an empty box with its centre at the
    // origin.
    box.makeEmpty();
    center.setValue(0, 0, 0);
    if (checkData(coordNeeds(getCoords(action->getState()).num)))
        computeCoordBBox(action, static_cast<int>(runTotal), box, center);
}

// ---- drawing --------------------------------------------------------------------------

void SoTriangleStripSet::GLRender(SoGLRenderAction* action) { renderVertexShape(action); }

SoVertexShape::DrawStep SoTriangleStripSet::countForDraw(SoGLRenderAction*) {
    // renderVertexShape has just filled the cache, so this vertex count already reflects the
    // choice between vertex property and state.
    if (!countRun(numVertices, vpCache.getNumVertices())) return DRAW_NOTHING;
    return countTriangles() > 0 ? DRAW : DRAW_NOTHING;
}

void SoTriangleStripSet::drawCase(SoGLRenderAction*, int renderCase) {
    using namespace sovariant;
    DrawData d(vpCache);
    d.start = startIndex.getValue();
    // Borrowed, not copied: runCounts must stay unchanged until the draw routine returns.
    d.counts = runCounts.data();
    d.numPieces = static_cast<int>(runCounts.size());
    routine(Family::STRIPS, false, renderCase)(d);
}

void SoTriangleStripSet::getCachingSizes(int64_t& small, int64_t& large) const {
    // One number serves both tests of adviseCaching, small under 20 and large over 1000.
    small = large = runTotal;
}

// ---- normals --------------------------------------------------------------------------

SbBool SoTriangleStripSet::generateDefaultNormals(SoState* state, SoNormalBundle* bundle) {
    keepGeneratedNormals(
        state, bundle,
        pieceNormals(bundle, getCoords(state), runCounts, nullptr, startIndex.getValue(), TRUE));
    return TRUE;
}

// ---- primitives -----------------------------------------------------------------------

void SoTriangleStripSet::generateFrom(SoAction* action, const SoNormalBundle& normals,
                                      int normalBinding) {
    // TRUE makes a detail's face index the position, within its strip, of the vertex completing
    // the triangle: 3 for a strip's second triangle.
    generateStrips(action, primitiveSource(action, normalBinding), normals, TRUE);
}

SoDetail* SoTriangleStripSet::createTriangleDetail(SoRayPickAction* action,
                                                   const SoPrimitiveVertex* v1,
                                                   const SoPrimitiveVertex*,
                                                   const SoPrimitiveVertex*, SoPickedPoint* pp) {
    return copyPickDetail(action, v1, SoFaceDetail::getClassTypeId(), pp);
}
