#include <scenecore/SoCoordinateElement.h>
#include <scenecore/SoFaceDetail.h>
#include <scenecore/SoGLRenderAction.h>
#include <scenecore/SoIndexedTriangleStripSet.h>
#include <scenecore/SoMaterialBindingElement.h>
#include <scenecore/SoNormalBindingElement.h>
#include <scenecore/SoNormalBundle.h>
#include <scenecore/SoNormalCache.h>
#include <scenecore/SoNormalElement.h>
#include <scenecore/SoNotification.h>
#include <scenecore/SoPrimitiveVertex.h>
#include <scenecore/SoRayPickAction.h>
#include <scenecore/SoState.h>
#include <scenecore/SoTextureCoordinateBundle.h>
#include <scenecore/SoVertexProperty.h>

#include "SoRenderVariants.h"

SO_NODE_SOURCE(SoIndexedTriangleStripSet, SoIndexedShape)

void SoIndexedTriangleStripSet::initClass() {
    SO_NODE_INIT_CLASS(SoIndexedTriangleStripSet, SoIndexedShape, "IndexedTriangleStripSet");
}

SoIndexedTriangleStripSet::SoIndexedTriangleStripSet() {
    SO_NODE_CONSTRUCTOR(SoIndexedTriangleStripSet);
    SO_NODE_IS_BUILT_IN();
}

SoIndexedTriangleStripSet::~SoIndexedTriangleStripSet() = default;

void SoIndexedTriangleStripSet::notify(SoNotList* list) {
    if (list->getLastRec() != nullptr && list->getLastRec()->getType() == SoNotRec::CONTAINER &&
        list->getLastField() == &coordIndex) {
        stripVertexCounts.clear();
        numStrips = numTris = -1;
    }
    SoIndexedShape::notify(list);
}

void SoIndexedTriangleStripSet::countStripsAndTris() {
    stripVertexCounts = countPieces();
    numTris = 0;
    for (int32_t count : stripVertexCounts)
        if (count >= 3) numTris += count - 2;
    numStrips = static_cast<int>(stripVertexCounts.size());
}

void SoIndexedTriangleStripSet::getPartAndFaceCounts(int64_t& numParts, int64_t& numFaces) {
    if (numStrips < 0) countStripsAndTris();
    numParts = numStrips;
    numFaces = numTris;
}

// ---- drawing --------------------------------------------------------------------------

void SoIndexedTriangleStripSet::GLRender(SoGLRenderAction* action) { renderVertexShape(action); }

SoVertexShape::DrawStep SoIndexedTriangleStripSet::countForDraw(SoGLRenderAction*) {
    if (numStrips < 0) countStripsAndTris();
    return numTris > 0 ? DRAW : DRAW_NOTHING;
}

int SoIndexedTriangleStripSet::getNormalSizeHint() const {
    int total = 0;
    for (int32_t count : stripVertexCounts) total += count;
    return total;
}

void SoIndexedTriangleStripSet::setupLists(SbBool needNormals, SbBool sendTexCoords) {
    setupIndices(numStrips, numTris, needNormals, sendTexCoords);
}

void SoIndexedTriangleStripSet::drawCase(SoGLRenderAction*, int renderCase) {
    using namespace sovariant;
    DrawData d(vpCache);
    d.lists = {coordIndex.getValues(0), getColorIndices(), getNormalIndices(),
               getTexCoordIndices()};
    d.counts = stripVertexCounts.data();
    d.numPieces = numStrips;
    routine(Family::STRIPS, true, renderCase)(d);
}

void SoIndexedTriangleStripSet::getCachingSizes(int64_t& small, int64_t& large) const {
    small = large = coordIndex.getNum();
}

// ---- normals --------------------------------------------------------------------------

SbBool SoIndexedTriangleStripSet::generateDefaultNormals(SoState* state, SoNormalBundle* bundle) {
    if (numStrips < 0) countStripsAndTris();
    keepGeneratedNormals(state, bundle,
                         pieceNormals(bundle, getCoords(state), stripVertexCounts,
                                      coordIndex.getValues(0), 0, TRUE));
    return TRUE;
}

// ---- primitives -----------------------------------------------------------------------

void SoIndexedTriangleStripSet::generateFrom(SoAction* action, const SoNormalBundle& normals,
                                             int normalBinding) {
    generateStrips(action, primitiveSource(action, stripVertexCounts, normalBinding), normals,
                   FALSE);
}

SoDetail* SoIndexedTriangleStripSet::createTriangleDetail(SoRayPickAction* action,
                                                          const SoPrimitiveVertex* v1,
                                                          const SoPrimitiveVertex*,
                                                          const SoPrimitiveVertex*,
                                                          SoPickedPoint* pp) {
    return copyPickDetail(action, v1, SoFaceDetail::getClassTypeId(), pp);
}
