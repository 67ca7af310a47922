#pragma once
// Which feature of a VRML97 Sphere the pointer snapped to: six poles (1-6)
// and three great circles (7 in x = 0, 8 in y = 0, 9 in z = 0).

#include <scenecore/SbVec3f.h>
#include <scenecore/ZvSubDetail.h>

class ZvSphereDetail : public SoDetail {
    ZV_DETAIL_HEADER(ZvSphereDetail, SoDetail)

    enum SnapFeature : int { NO_SNAP = 0, TOP = 1, CIRCLE_X = 7, CIRCLE_Y = 8, CIRCLE_Z = 9 };

    ZvSphereDetail() = default;

    void setSnapFeature(int feature) { snapFeature = feature; }
    int getSnapFeature() const { return snapFeature; }

    static int getSnapCoordinate(const int& feature, float radius, SbVec3f& point);
    static int getSnapCirclePoint(const int& feature, float radius, const SbVec3f& nearPoint,
                                  SbVec3f& point);

private:
    int snapFeature = NO_SNAP;
};
