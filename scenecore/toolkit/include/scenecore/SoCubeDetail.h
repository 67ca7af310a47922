#pragma once
// Which face of a cube (0 front .. 5 bottom) a picked point or generated
// primitive lies on.

#include <scenecore/SoDetail.h>

class SoCubeDetail : public SoDetail {
    SO_DETAIL_HEADER(SoCubeDetail)

    SoCubeDetail() = default;

    void setPart(int newPart) { part = newPart; }
    int getPart() const { return part; }

private:
    int part = -1;
};
