#pragma once
// Which face of a vertex shape was hit or generated: the point details of
// its corners, its index and the part (strip, row) it belongs to.

#include <cstdint>
#include <vector>

#include <scenecore/SoPointDetail.h>

class SoFaceDetail : public SoDetail {
    SO_DETAIL_HEADER(SoFaceDetail)

    SoFaceDetail() = default;

    // The array only grows; shrinking keeps its room.
    void setNumPoints(int32_t num);
    int32_t getNumPoints() const { return numPoints; }
    // Indices outside 0 .. getNumPoints()-1 are ignored (set) or answer null (get).
    void setPoint(int32_t index, const SoPointDetail* detail);
    const SoPointDetail* getPoint(int32_t index) const;
    SoPointDetail* getPoints() { return points.data(); }
    void setFaceIndex(int32_t i) { faceIndex = i; }
    int32_t getFaceIndex() const { return faceIndex; }
    void setPartIndex(int32_t i) { partIndex = i; }
    int32_t getPartIndex() const { return partIndex; }

private:
    std::vector<SoPointDetail> points;
    int32_t numPoints = 0;
    int32_t faceIndex = -1;
    int32_t partIndex = -1;
};
