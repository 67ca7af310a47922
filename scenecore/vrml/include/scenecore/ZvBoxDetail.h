#pragma once
// Which face of a VRML97 Box was picked (0 front +z, 1 back, 2 left, 3 right,
// 4 top, 5 bottom) and which of its features the pointer snapped to; the
// static functions turn a feature into box coordinates for the snapping code.

#include <scenecore/SbVec3f.h>
#include <scenecore/SoCubeDetail.h>
#include <scenecore/ZvSubDetail.h>

class ZvBoxDetail : public SoCubeDetail {
    ZV_DETAIL_HEADER(ZvBoxDetail, SoCubeDetail)

    // 1 face centre, 2-5 corners, 6-9 edge midpoints, 10-15 lines.
    enum SnapFeature : int { NO_SNAP = 0, FACE_CENTER = 1, FIRST_LINE = 10, LAST_LINE = 15 };

    ZvBoxDetail() = default;

    void setSnapFeature(int feature) { snapFeature = feature; }
    int getSnapFeature() const { return snapFeature; }

    // Features 1 to 9 on the face of a box of the given size.
    static int getSnapCoordinate(const int& feature, int face, const SbVec3f& size, SbVec3f& point);
    // Features 10 to 15.
    static int getSnapEndpoints(const int& feature, int face, const SbVec3f& size, SbVec3f& start,
                                SbVec3f& end);
    // Turns a point given on the front face (z = 1) onto the face.
    static SbVec3f convertFrontFeatureToFace(const SbVec3f& point, int face);

private:
    int snapFeature = NO_SNAP;
};
