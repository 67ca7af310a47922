#include <scenecore/SoBoundingBoxCache.h>
#include <scenecore/SoDrawStyleElement.h>
#include <scenecore/SoGLRenderAction.h>
#include <scenecore/SoGetBoundingBoxAction.h>
#include <scenecore/SoLineDetail.h>
#include <scenecore/SoLineSet.h>
#include <scenecore/SoNormalBindingElement.h>
#include <scenecore/SoNormalElement.h>
#include <scenecore/SoPrimitiveVertex.h>
#include <scenecore/SoState.h>
#include <scenecore/SoVertexProperty.h>

#include "SoRenderVariants.h"

SO_NODE_SOURCE(SoLineSet, SoNonIndexedShape)

void SoLineSet::initClass() { SO_NODE_INIT_CLASS(SoLineSet, SoNonIndexedShape, "LineSet"); }

SoLineSet::SoLineSet() {
    SO_NODE_CONSTRUCTOR(SoLineSet);
    SO_NODE_ADD_FIELD(numVertices, (-1));
    SO_NODE_IS_BUILT_IN();
}

SoLineSet::~SoLineSet() = default;

SbBool SoLineSet::checkData(const DataNeeds& needs) {
    if (!countRun(numVertices, needs.numCoords)) return FALSE;
    int64_t segments = 0;
    for (int32_t count : runCounts)
        if (count > 0) segments += count - 1;
    return checkRun(needs, runTotal, segments, int64_t(runCounts.size()));
}

void SoLineSet::computeBBox(SoAction* action, SbBox3f& box, SbVec3f& center) {
    box.makeEmpty();
    center.setValue(0, 0, 0);
    if (checkData(coordNeeds(getCoords(action->getState()).num)))
        computeCoordBBox(action, static_cast<int>(runTotal), box, center);
}

void SoLineSet::getBoundingBox(SoGetBoundingBoxAction* action) {
    SoShape::getBoundingBox(action);
    SoBoundingBoxCache::setHasLinesOrPoints(action->getState());
}

// ---- drawing --------------------------------------------------------------------------

void SoLineSet::GLRender(SoGLRenderAction* action) { renderVertexShape(action); }

SoVertexShape::DrawStep SoLineSet::countForDraw(SoGLRenderAction*) {
    if (!countRun(numVertices, vpCache.getNumVertices())) return DRAW_NOTHING;
    return runTotal > 0 ? DRAW : DRAW_NOTHING;
}

void SoLineSet::drawCase(SoGLRenderAction* action, int renderCase) {
    using namespace sovariant;
    DrawData d(vpCache);
    d.start = startIndex.getValue();
    d.counts = runCounts.data();
    d.numPieces = static_cast<int>(runCounts.size());
    d.points = SoDrawStyleElement::get(action->getState()) == SoDrawStyleElement::POINTS;
    routine(Family::LINES, false, renderCase)(d);
}

void SoLineSet::getCachingSizes(int64_t& small, int64_t& large) const { small = large = runTotal; }

// ---- primitives -----------------------------------------------------------------------

void SoLineSet::generateFrom(SoAction* action, const SoNormalBundle&, int normalBinding) {
    generateSegments(action, primitiveSource(action, normalBinding), FALSE);
}

SoDetail* SoLineSet::createLineSegmentDetail(SoRayPickAction* action, const SoPrimitiveVertex* v1,
                                             const SoPrimitiveVertex*, SoPickedPoint* pp) {
    return copyPickDetail(action, v1, SoLineDetail::getClassTypeId(), pp);
}
