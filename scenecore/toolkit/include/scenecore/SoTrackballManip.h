#pragma once
// A transform manip that carries a trackball dragger: a ball turned freely or
// about one of its stripes, and scaled. It adds no fields of its own;
// applications use it through the transform manip's operations, and
// "TrackballManip" read from a file makes one.

#include <scenecore/SoTransformManip.h>

class SoTrackballManip : public SoTransformManip {
    SO_NODE_HEADER(SoTrackballManip)

public:
    SoTrackballManip();
    static void initClass();

protected:
    ~SoTrackballManip() override;
};
