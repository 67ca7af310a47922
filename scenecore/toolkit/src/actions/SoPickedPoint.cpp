/*
 * Records one hit: its world-space point, normal and texture coordinates, the path to the shape
 * and one detail slot for each node of the path. The setters convert object-space values through
 * the matrices in the traversal state, so they must be called while the shape that was hit is
 * still being traversed. The getters work later, as getMatrix() finds the matrices again by
 * applying a shared SoGetMatrixAction along the path.
 */
#include <scenecore/SoDetail.h>
#include <scenecore/SoGetMatrixAction.h>
#include <scenecore/SoModelMatrixElement.h>
#include <scenecore/SoNode.h>
#include <scenecore/SoPath.h>
#include <scenecore/SoPickStyleElement.h>
#include <scenecore/SoPickedPoint.h>
#include <scenecore/SoPickedPointList.h>
#include <scenecore/SoTextureMatrixElement.h>
#include <scenecore/SoViewportRegionElement.h>

namespace {
// Kept for the process: every picked point's matrix queries share it.
SoGetMatrixAction* matrixAction = nullptr;

// A row vector times the matrix.
SbVec4f multRow(const SbVec4f& v, const SbMatrix& m) {
    SbVec4f r;
    // Each result component is the dot product of v and one column; w is kept, with no division by
    // it.
    for (int j = 0; j < 4; ++j)
        r[j] = v[0] * m[0][j] + v[1] * m[1][j] + v[2] * m[2][j] + v[3] * m[3][j];
    return r;
}
}  // namespace

SoPickedPoint::SoPickedPoint(const SoPath* curPath, SoState* curState, const SbVec3f& objectPoint)
    : state(curState) {
    SoModelMatrixElement::get(state).multVecMatrix(objectPoint, point);
    // The traversal goes on changing its own path, so the hit keeps a copy.
    path = curPath->copy();
    path->ref();
    // One empty slot per node lets an index on the path serve as the index of its detail.
    for (int i = 0; i < path->getFullLength(); ++i) details.append(nullptr);
    // With the BOUNDING_BOX pick style, the point may lie on the box and not on the shape itself.
    onGeometry = SoPickStyleElement::get(state) != SoPickStyleElement::BOUNDING_BOX;
    viewport = SoViewportRegionElement::get(state);
}

SoPickedPoint::SoPickedPoint(const SoPickedPoint& other)
    : point(other.point),
      normal(other.normal),
      texCoords(other.texCoords),
      viewport(other.viewport),
      materialIndex(other.materialIndex),
      onGeometry(other.onGeometry),
      path(other.path),
      details(other.details),
      state(other.state) {
    // Both points share one path, so each needs its own reference; the destructor gives it back.
    path->ref();
}

SoPickedPoint::~SoPickedPoint() { path->unref(); }

int SoPickedPoint::getNodeIndex(const SoNode* node) const {
    // The search runs from the tail up, so a node that occurs twice on the path is found at its
    // lowest place.
    for (int i = path->getFullLength() - 1; i >= 0; --i)
        if (path->getNode(i) == node) return i;
    return -1;
}

const SoDetail* SoPickedPoint::getDetail(const SoNode* node) const {
    int index = node == nullptr ? path->getFullLength() - 1 : getNodeIndex(node);
    return details[index];
}

void SoPickedPoint::setDetail(SoDetail* detail, const SoNode* node) {
    int index = node == nullptr ? path->getFullLength() - 1 : getNodeIndex(node);
    if (index < 0) {
        // The detail belongs to this object from the call on, so it is deleted when the node is
        // not on the path and no slot can take it.
        delete detail;
        return;
    }
    details.set(index, detail);
}

SbMatrix SoPickedPoint::getMatrix(const SoNode* node, Matrix which) const {
    int index = node == nullptr ? path->getFullLength() - 1 : getNodeIndex(node);
    // A node that is not on the path gets the identity, so points come back in world space.
    if (index < 0) return SbMatrix::identity();
    if (matrixAction == nullptr)
        matrixAction = new SoGetMatrixAction(viewport);
    else
        matrixAction->setViewportRegion(viewport);
    // Down to the node: a copy of the path that ends there.
    SoPath* along = index == path->getFullLength() - 1 ? path : path->copy(0, index + 1);
    // The reference is needed in both cases: it lets unref() destroy a copy made here, and it
    // keeps the count of the shared path balanced.
    along->ref();
    matrixAction->apply(along);
    along->unref();
    switch (which) {
        case Matrix::OBJECT_TO_WORLD: return matrixAction->getMatrix();
        case Matrix::WORLD_TO_OBJECT: return matrixAction->getInverse();
        case Matrix::OBJECT_TO_IMAGE: return matrixAction->getTextureMatrix();
        case Matrix::IMAGE_TO_OBJECT: return matrixAction->getTextureInverse();
    }
    return SbMatrix::identity();
}

SbMatrix SoPickedPoint::getObjectToWorld(const SoNode* node) const {
    return getMatrix(node, Matrix::OBJECT_TO_WORLD);
}

SbMatrix SoPickedPoint::getWorldToObject(const SoNode* node) const {
    return getMatrix(node, Matrix::WORLD_TO_OBJECT);
}

SbMatrix SoPickedPoint::getObjectToImage(const SoNode* node) const {
    return getMatrix(node, Matrix::OBJECT_TO_IMAGE);
}

SbMatrix SoPickedPoint::getImageToObject(const SoNode* node) const {
    return getMatrix(node, Matrix::IMAGE_TO_OBJECT);
}

SbVec3f SoPickedPoint::getObjectPoint(const SoNode* node) const {
    SbVec3f result;
    getWorldToObject(node).multVecMatrix(point, result);
    return result;
}

SbVec3f SoPickedPoint::getObjectNormal(const SoNode* node) const {
    SbVec3f result;
    getWorldToObject(node).multDirMatrix(normal, result);
    result.normalize();
    return result;
}

SbVec4f SoPickedPoint::getObjectTextureCoords(const SoNode* node) const {
    return multRow(texCoords, getImageToObject(node));
}

void SoPickedPoint::setObjectNormal(const SbVec3f& objNormal) {
    // Normals go by the transpose of the inverse, so that they stay
    // perpendicular under non-uniform scales.
    SoModelMatrixElement::get(state).inverse().transpose().multDirMatrix(objNormal, normal);
    normal.normalize();
}

void SoPickedPoint::setObjectTextureCoords(const SbVec4f& objTexCoords) {
    // Stored after the texture matrix is applied; getObjectTextureCoords() goes back through its
    // inverse.
    texCoords = multRow(objTexCoords, SoTextureMatrixElement::get(state));
}

// ---- picked point list ------------------------------------------------------

SoPickedPointList::SoPickedPointList(const SoPickedPointList& other) : list(other.getLength()) {
    // Each list deletes its own points, so the new one needs copies.
    for (int i = 0; i < other.getLength(); ++i) list.append(other[i]->copy());
}

void SoPickedPointList::set(int index, SoPickedPoint* point) {
    if (index < 0) return;
    // The replaced point is deleted, so pointers to it obtained earlier become invalid.
    if (index < list.getLength()) delete static_cast<SoPickedPoint*>(list.get(index));
    list[index] = point;
}

void SoPickedPointList::truncate(int start) {
    if (start < 0) start = 0;
    // The points are deleted while the list still holds them; a start at or past the end changes
    // nothing.
    for (int i = start; i < list.getLength(); ++i) delete static_cast<SoPickedPoint*>(list.get(i));
    if (start < list.getLength()) list.truncate(start);
}
