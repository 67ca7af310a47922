#pragma once
// A picked point of a VRML97 point set or a corner of a VRML97 face.

#include <scenecore/SoPointDetail.h>
#include <scenecore/ZvSubDetail.h>

class ZvPointDetail : public SoPointDetail {
    ZV_DETAIL_HEADER(ZvPointDetail, SoPointDetail)

    ZvPointDetail() = default;
};
