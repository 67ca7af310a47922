#pragma once
// One hit of a ray pick: the point in world space with its normal, texture
// coordinates and material index, a copy of the path to the shape hit, and
// a detail per path node saying what exactly was hit. The matrix queries
// answer for the whole path or the part of it down to a given node.

#include <cstdint>

#include <scenecore/SbMatrix.h>
#include <scenecore/SbVec3f.h>
#include <scenecore/SbVec4f.h>
#include <scenecore/SbViewportRegion.h>
#include <scenecore/SoDetailList.h>

class SoDetail;
class SoNode;
class SoPath;
class SoState;

class SoPickedPoint {
public:
    // A hit at objectPoint (object space of the path's tail), made during
    // the traversal that `state` belongs to.
    SoPickedPoint(const SoPath* path, SoState* state, const SbVec3f& objectPoint);
    SoPickedPoint(const SoPickedPoint& other);
    SoPickedPoint& operator=(const SoPickedPoint&) = delete;
    ~SoPickedPoint();

    SoPickedPoint* copy() const { return new SoPickedPoint(*this); }

    const SbVec3f& getPoint() const { return point; }
    const SbVec3f& getNormal() const { return normal; }
    const SbVec4f& getTextureCoords() const { return texCoords; }
    int getMaterialIndex() const { return materialIndex; }
    SoPath* getPath() const { return path; }
    // FALSE when the point lies on a bounding box, not on the shape.
    SbBool isOnGeometry() const { return onGeometry; }

    // The detail of the node (null: the tail); null for a node off the path.
    const SoDetail* getDetail(const SoNode* node = nullptr) const;
    // The matrices down to the node (null: the whole path); the identity
    // for a node off the path.
    SbMatrix getObjectToWorld(const SoNode* node = nullptr) const;
    SbMatrix getWorldToObject(const SoNode* node = nullptr) const;
    SbMatrix getObjectToImage(const SoNode* node = nullptr) const;
    SbMatrix getImageToObject(const SoNode* node = nullptr) const;
    SbVec3f getObjectPoint(const SoNode* node = nullptr) const;
    SbVec3f getObjectNormal(const SoNode* node = nullptr) const;
    SbVec4f getObjectTextureCoords(const SoNode* node = nullptr) const;

    // For shapes, during the traversal that made the point.
    void setObjectNormal(const SbVec3f& objNormal);
    void setObjectTextureCoords(const SbVec4f& objTexCoords);
    void setMaterialIndex(int index) { materialIndex = index; }
    // Takes over the detail; a node off the path deletes it.
    void setDetail(SoDetail* detail, const SoNode* node);

    // The position of the node in the path, searched from the tail; -1 if absent.
    int getNodeIndex(const SoNode* node) const;

private:
    enum class Matrix { OBJECT_TO_WORLD, WORLD_TO_OBJECT, OBJECT_TO_IMAGE, IMAGE_TO_OBJECT };
    // One of the matrices of the path down to the node.
    SbMatrix getMatrix(const SoNode* node, Matrix which) const;

    SbVec3f point;
    SbVec3f normal{0.0f, 0.0f, 1.0f};
    SbVec4f texCoords{0.0f, 0.0f, 0.0f, 1.0f};
    SbViewportRegion viewport;
    int32_t materialIndex = 0;
    SbBool onGeometry = TRUE;
    SoPath* path;
    SoDetailList details;
    SoState* state;
};
