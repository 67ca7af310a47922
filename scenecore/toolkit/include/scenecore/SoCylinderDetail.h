#pragma once
// Which part of a cylinder a picked point or generated primitive lies on.

#include <scenecore/SoDetail.h>

class SoCylinderDetail : public SoDetail {
    SO_DETAIL_HEADER(SoCylinderDetail)

    SoCylinderDetail() = default;

    void setPart(int newPart) { part = newPart; }
    int getPart() const { return part; }

private:
    int part = -1;
};
