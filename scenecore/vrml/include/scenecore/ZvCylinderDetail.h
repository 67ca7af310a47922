#pragma once
// Which part of a VRML97 Cylinder was picked (1 side, 2 top, 4 bottom) and
// which of its features the pointer snapped to, with the functions that
// place a feature.

#include <scenecore/SbVec3f.h>
#include <scenecore/SoCylinderDetail.h>
#include <scenecore/ZvSubDetail.h>

class ZvCylinderDetail : public SoCylinderDetail {
    ZV_DETAIL_HEADER(ZvCylinderDetail, SoCylinderDetail)

    // 1-14 points, 15-17 circles (top, middle, bottom), 18-25 lines.
    enum SnapFeature : int { NO_SNAP = 0, TOP_CENTER = 1, TOP_CIRCLE = 15, BOTTOM_CIRCLE = 17 };

    ZvCylinderDetail() = default;

    void setSnapFeature(int feature) { snapFeature = feature; }
    int getSnapFeature() const { return snapFeature; }

    static int getSnapCoordinate(const int& feature, float height, float radius, SbVec3f& point);
    static int getSnapCirclePoint(const int& feature, float height, float radius,
                                  const SbVec3f& nearPoint, SbVec3f& point);
    static int getSnapEndpoints(const int& feature, float height, float radius, SbVec3f& start,
                                SbVec3f& end);

private:
    int snapFeature = NO_SNAP;
};
