#pragma once
// A picked character of a VRML97 Text.

#include <scenecore/SoTextDetail.h>
#include <scenecore/ZvSubDetail.h>

class ZvTextDetail : public SoTextDetail {
    ZV_DETAIL_HEADER(ZvTextDetail, SoTextDetail)

    ZvTextDetail() = default;
};
