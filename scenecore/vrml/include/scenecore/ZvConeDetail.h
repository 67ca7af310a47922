#pragma once
// Which part of a VRML97 Cone was picked (1 side, 2 bottom) and which of its
// features the pointer snapped to, with the functions that place a feature.

#include <scenecore/SbVec3f.h>
#include <scenecore/SoConeDetail.h>
#include <scenecore/ZvSubDetail.h>

class ZvConeDetail : public SoConeDetail {
    ZV_DETAIL_HEADER(ZvConeDetail, SoConeDetail)

    // 1-10 points (apex, middle circle, rim, bottom centre), 11-12 circles,
    // 13-18 lines.
    enum SnapFeature : int { NO_SNAP = 0, APEX = 1, MIDDLE_CIRCLE = 11, RIM_CIRCLE = 12 };

    ZvConeDetail() = default;

    void setSnapFeature(int feature) { snapFeature = feature; }
    int getSnapFeature() const { return snapFeature; }

    static int getSnapCoordinate(const int& feature, float height, float bottomRadius,
                                 SbVec3f& point);
    // The point of circle 11 or 12 in the direction of `nearPoint`.
    static int getSnapCirclePoint(const int& feature, float height, float bottomRadius,
                                  const SbVec3f& nearPoint, SbVec3f& point);
    static int getSnapEndpoints(const int& feature, float height, float bottomRadius,
                                SbVec3f& start, SbVec3f& end);

private:
    int snapFeature = NO_SNAP;
};
