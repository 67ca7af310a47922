#pragma once
// A point picked on one of the editor's snapping grids: where it lies and,
// per axis (0 x, 1 y, 2 z), whether it snapped and to which grid plane.

#include <scenecore/SbVec3f.h>
#include <scenecore/ZvSubDetail.h>

class ZvGridDetail : public SoDetail {
    ZV_DETAIL_HEADER(ZvGridDetail, SoDetail)

    ZvGridDetail() = default;

    const SbVec3f& getPointLocation() const { return location; }
    void setPointLocation(const SbVec3f& point) { location = point; }
    // An axis outside 0..2 answers 0 and is not stored.
    int isSnapped(int axis) const;
    void setSnapped(int axis, int flag);
    long getSnapPlaneNum(int axis) const;
    void setSnapPlaneNum(int axis, long plane);

private:
    SbVec3f location{0.0f, 0.0f, 0.0f};
    int snapped[3] = {0, 0, 0};
    long planeNum[3] = {0, 0, 0};
};
