#pragma once
// Which segment of a line shape was hit or generated: the point details of
// its two ends, its index and the polyline it belongs to.

#include <cstdint>

#include <scenecore/SoPointDetail.h>

class SoLineDetail : public SoDetail {
    SO_DETAIL_HEADER(SoLineDetail)

    SoLineDetail() = default;

    void setPoint0(const SoPointDetail* detail) { point0 = *detail; }
    void setPoint1(const SoPointDetail* detail) { point1 = *detail; }
    const SoPointDetail* getPoint0() const { return &point0; }
    const SoPointDetail* getPoint1() const { return &point1; }
    void setLineIndex(int32_t i) { lineIndex = i; }
    int32_t getLineIndex() const { return lineIndex; }
    void setPartIndex(int32_t i) { partIndex = i; }
    int32_t getPartIndex() const { return partIndex; }

private:
    SoPointDetail point0;
    SoPointDetail point1;
    int32_t lineIndex = -1;
    int32_t partIndex = -1;
};
