#pragma once
// One vertex of a primitive (triangle, segment or point) that a shape
// generates for picking, the callback action or the general render path:
// point, normal, texture coordinates, material index and the detail of the
// part it belongs to (not owned).

#include <cstdint>

#include <scenecore/SbVec3f.h>
#include <scenecore/SbVec4f.h>

class SoDetail;

class SoPrimitiveVertex {
public:
    SoPrimitiveVertex() = default;

    const SbVec3f& getPoint() const { return point; }
    const SbVec3f& getNormal() const { return normal; }
    const SbVec4f& getTextureCoords() const { return textureCoords; }
    int32_t getMaterialIndex() const { return materialIndex; }
    const SoDetail* getDetail() const { return detail; }

    void setPoint(const SbVec3f& pt) { point = pt; }
    void setNormal(const SbVec3f& norm) { normal = norm; }
    void setTextureCoords(const SbVec4f& texCoords) { textureCoords = texCoords; }
    void setMaterialIndex(int32_t index) { materialIndex = index; }
    void setDetail(const SoDetail* d) { detail = d; }

private:
    SbVec3f point{0.0f, 0.0f, 0.0f};
    SbVec3f normal{0.0f, 0.0f, 0.0f};
    SbVec4f textureCoords{0.0f, 0.0f, 0.0f, 1.0f};
    int32_t materialIndex = 0;
    const SoDetail* detail = nullptr;
};
