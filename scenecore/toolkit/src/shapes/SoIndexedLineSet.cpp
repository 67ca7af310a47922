#include <scenecore/SoBoundingBoxCache.h>
#include <scenecore/SoCoordinateElement.h>
#include <scenecore/SoDrawStyleElement.h>
#include <scenecore/SoGLRenderAction.h>
#include <scenecore/SoGetBoundingBoxAction.h>
#include <scenecore/SoIndexedLineSet.h>
#include <scenecore/SoLineDetail.h>
#include <scenecore/SoMaterialBindingElement.h>
#include <scenecore/SoNormalBindingElement.h>
#include <scenecore/SoNormalElement.h>
#include <scenecore/SoNotification.h>
#include <scenecore/SoPrimitiveVertex.h>
#include <scenecore/SoRayPickAction.h>
#include <scenecore/SoState.h>
#include <scenecore/SoTextureCoordinateBundle.h>
#include <scenecore/SoVertexProperty.h>

#include "SoRenderVariants.h"

SO_NODE_SOURCE(SoIndexedLineSet, SoIndexedShape)

void SoIndexedLineSet::initClass() {
    SO_NODE_INIT_CLASS(SoIndexedLineSet, SoIndexedShape, "IndexedLineSet");
}

SoIndexedLineSet::SoIndexedLineSet() {
    SO_NODE_CONSTRUCTOR(SoIndexedLineSet);
    SO_NODE_IS_BUILT_IN();
}

SoIndexedLineSet::~SoIndexedLineSet() = default;

void SoIndexedLineSet::notify(SoNotList* list) {
    if (list->getLastRec() != nullptr && list->getLastRec()->getType() == SoNotRec::CONTAINER &&
        list->getLastField() == &coordIndex) {
        polylineVertexCounts.clear();
        numSegments = numPolylines = -1;
    }
    SoIndexedShape::notify(list);
}

void SoIndexedLineSet::countPolylinesAndSegments() {
    // Every -1 ends a polyline, and so does a last value that is not -1.
    polylineVertexCounts = countPieces();
    numSegments = 0;
    for (int32_t count : polylineVertexCounts)
        if (count > 0) numSegments += count - 1;
    numPolylines = static_cast<int>(polylineVertexCounts.size());
}

void SoIndexedLineSet::getPartAndFaceCounts(int64_t& numParts, int64_t& numFaces) {
    if (numPolylines < 0) countPolylinesAndSegments();
    numParts = numSegments;
    numFaces = numPolylines;
}

void SoIndexedLineSet::getBoundingBox(SoGetBoundingBoxAction* action) {
    SoShape::getBoundingBox(action);
    SoBoundingBoxCache::setHasLinesOrPoints(action->getState());
}

// ---- drawing --------------------------------------------------------------------------

void SoIndexedLineSet::GLRender(SoGLRenderAction* action) { renderVertexShape(action); }

SoVertexShape::DrawStep SoIndexedLineSet::countForDraw(SoGLRenderAction*) {
    if (numPolylines < 0) countPolylinesAndSegments();
    return numPolylines > 0 ? DRAW : DRAW_NOTHING;
}

void SoIndexedLineSet::setupLists(SbBool needNormals, SbBool sendTexCoords) {
    setupIndices(numSegments, numPolylines, needNormals, sendTexCoords);
}

void SoIndexedLineSet::drawCase(SoGLRenderAction* action, int renderCase) {
    using namespace sovariant;
    DrawData d(vpCache);
    d.lists = {coordIndex.getValues(0), getColorIndices(), getNormalIndices(),
               getTexCoordIndices()};
    d.counts = polylineVertexCounts.data();
    d.numPieces = numPolylines;
    d.points = SoDrawStyleElement::get(action->getState()) == SoDrawStyleElement::POINTS;
    routine(Family::LINES, true, renderCase)(d);
}

void SoIndexedLineSet::getCachingSizes(int64_t& small, int64_t& large) const {
    small = large = coordIndex.getNum();
}

// ---- primitives -----------------------------------------------------------------------

void SoIndexedLineSet::generateFrom(SoAction* action, const SoNormalBundle&, int normalBinding) {
    generateSegments(action, primitiveSource(action, polylineVertexCounts, normalBinding), TRUE);
}

SoDetail* SoIndexedLineSet::createLineSegmentDetail(SoRayPickAction* action,
                                                    const SoPrimitiveVertex* v1,
                                                    const SoPrimitiveVertex*, SoPickedPoint* pp) {
    return copyPickDetail(action, v1, SoLineDetail::getClassTypeId(), pp);
}
