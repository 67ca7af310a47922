#pragma once
// A picked segment of a VRML97 line set.

#include <scenecore/SoLineDetail.h>
#include <scenecore/ZvSubDetail.h>

class ZvLineDetail : public SoLineDetail {
    ZV_DETAIL_HEADER(ZvLineDetail, SoLineDetail)

    ZvLineDetail() = default;
};
