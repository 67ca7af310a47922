#include <platformgl/Gl.h>

#include <scenecore/SoCoordinateElement.h>
#include <scenecore/SoFaceDetail.h>
#include <scenecore/SoGLRenderAction.h>
#include <scenecore/SoIndexedFaceSet.h>
#include <scenecore/SoMaterialBindingElement.h>
#include <scenecore/SoNormalBindingElement.h>
#include <scenecore/SoNormalBundle.h>
#include <scenecore/SoNormalCache.h>
#include <scenecore/SoNormalElement.h>
#include <scenecore/SoNormalGenerator.h>
#include <scenecore/SoNotification.h>
#include <scenecore/SoPrimitiveVertex.h>
#include <scenecore/SoRayPickAction.h>
#include <scenecore/SoShapeHintsElement.h>
#include <scenecore/SoState.h>
#include <scenecore/SoTextureCoordinateBundle.h>
#include <scenecore/SoVertexProperty.h>

#include "SoRenderVariants.h"

SO_NODE_SOURCE(SoIndexedFaceSet, SoIndexedShape)

// ---- class ----------------------------------------------------------------------------

void SoIndexedFaceSet::initClass() {
    SO_NODE_INIT_CLASS(SoIndexedFaceSet, SoIndexedShape, "IndexedFaceSet");
}

SoIndexedFaceSet::SoIndexedFaceSet() {
    SO_NODE_CONSTRUCTOR(SoIndexedFaceSet);
    SO_NODE_IS_BUILT_IN();
}

SoIndexedFaceSet::~SoIndexedFaceSet() = default;

void SoIndexedFaceSet::notify(SoNotList* list) {
    if (list->getLastRec() != nullptr && list->getLastRec()->getType() == SoNotRec::CONTAINER &&
        list->getLastField() == &coordIndex)
        numTris = numQuads = numFaces = -1;
    SoIndexedShape::notify(list);
}

void SoIndexedFaceSet::setupNumTrisQuadsFaces() {
    numTris = numQuads = numFaces = 0;
    int n = coordIndex.getNum();
    const int32_t* ci = coordIndex.getValues(0);
    int i = 0;
    // A face of the leading runs has all its corners, and a -1 or the end after them.
    while (i < n - 2) {
        if (i + 3 != n && ci[i + 3] != -1) break;
        if (ci[i] < 0 || ci[i + 1] < 0 || ci[i + 2] < 0) break;
        ++numTris;
        i += 4;
    }
    while (i < n - 3) {
        if (i + 4 != n && ci[i + 4] != -1) break;
        if (ci[i] < 0 || ci[i + 1] < 0 || ci[i + 2] < 0 || ci[i + 3] < 0) break;
        ++numQuads;
        i += 5;
    }
    // Every face, skipped ones too; those after the runs are drawn one by one.
    allFaceCounts = countPieces();
    if (i > n - 3) return;
    numFaces = static_cast<int>(allFaceCounts.size()) - numTris - numQuads;
}

void SoIndexedFaceSet::getPartAndFaceCounts(int64_t& numParts, int64_t& faces) {
    if (numTris < 0) setupNumTrisQuadsFaces();
    faces = numParts = int64_t(numTris) + numQuads + numFaces;
}

// ---- drawing --------------------------------------------------------------------------

void SoIndexedFaceSet::GLRender(SoGLRenderAction* action) { renderVertexShape(action); }

SoVertexShape::DrawStep SoIndexedFaceSet::countForDraw(SoGLRenderAction* action) {
    if (numTris < 0) setupNumTrisQuadsFaces();
    // Faces that may be concave are split by the shape base; triangles never are.
    if ((numQuads > 0 || numFaces > 0) && mayBeConcave(action->getState())) return DRAW_GENERAL;
    return numTris + numQuads + numFaces > 0 ? DRAW : DRAW_NOTHING;
}

int SoIndexedFaceSet::getNormalSizeHint() const { return 3 * (numTris + numFaces) + 4 * numQuads; }

void SoIndexedFaceSet::setupLists(SbBool needNormals, SbBool sendTexCoords) {
    int faces = numTris + numQuads + numFaces;
    setupIndices(faces, faces, needNormals, sendTexCoords);
}

void SoIndexedFaceSet::drawCase(SoGLRenderAction*, int renderCase) {
    using namespace sovariant;
    DrawData d(vpCache);
    d.lists = {coordIndex.getValues(0), getColorIndices(), getNormalIndices(),
               getTexCoordIndices()};
    d.numTris = numTris;
    d.numQuads = numQuads;
    d.counts = allFaceCounts.data() + numTris + numQuads;
    d.numPieces = numFaces;
    if (numTris > 0) routine(Family::FACE_TRIANGLES, true, renderCase)(d);
    if (numQuads > 0) routine(Family::FACE_QUADS, true, renderCase)(d);
    if (numFaces > 0) routine(Family::FACE_POLYGONS, true, renderCase)(d);
}

void SoIndexedFaceSet::getCachingSizes(int64_t& small, int64_t& large) const {
    small = large = coordIndex.getNum();
}

// ---- normals --------------------------------------------------------------------------

SbBool SoIndexedFaceSet::generateDefaultNormals(SoState* state, SoNormalBundle* bundle) {
    if (numTris < 0) setupNumTrisQuadsFaces();
    keepGeneratedNormals(
        state, bundle,
        pieceNormals(bundle, getCoords(state), allFaceCounts, coordIndex.getValues(0), 0, FALSE));
    return TRUE;
}

// ---- primitives -----------------------------------------------------------------------

void SoIndexedFaceSet::generateFrom(SoAction* action, const SoNormalBundle& normals,
                                    int normalBinding) {
    pickNormalBinding = normalBinding;
    generatePolygons(action, primitiveSource(action, allFaceCounts, normalBinding), normals, TRUE);
}

SoDetail* SoIndexedFaceSet::createTriangleDetail(SoRayPickAction* action,
                                                 const SoPrimitiveVertex* v1,
                                                 const SoPrimitiveVertex*, const SoPrimitiveVertex*,
                                                 SoPickedPoint* pp) {
    const SoDetail* from = v1->getDetail();
    if (from == nullptr || !from->isOfType(SoFaceDetail::getClassTypeId())) return nullptr;
    return polygonDetail(action, pp, primitiveSource(action, allFaceCounts, pickNormalBinding),
                         static_cast<const SoFaceDetail*>(from)->getFaceIndex());
}
