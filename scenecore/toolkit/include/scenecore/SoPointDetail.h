#pragma once
// Which coordinate, material, normal and texture coordinate a vertex of a
// vertex shape took; face and line details hold one per corner.

#include <cstdint>

#include <scenecore/SoDetail.h>

class SoPointDetail : public SoDetail {
    SO_DETAIL_HEADER(SoPointDetail)

    SoPointDetail() = default;

    void setCoordinateIndex(int32_t i) { coordIndex = i; }
    void setMaterialIndex(int32_t i) { materialIndex = i; }
    void setNormalIndex(int32_t i) { normalIndex = i; }
    void setTextureCoordIndex(int32_t i) { texCoordIndex = i; }
    int32_t getCoordinateIndex() const { return coordIndex; }
    int32_t getMaterialIndex() const { return materialIndex; }
    int32_t getNormalIndex() const { return normalIndex; }
    int32_t getTextureCoordIndex() const { return texCoordIndex; }

private:
    // -1 until the shape fills them in.
    int32_t coordIndex = -1;
    int32_t materialIndex = 0;
    int32_t normalIndex = -1;
    int32_t texCoordIndex = -1;
};
