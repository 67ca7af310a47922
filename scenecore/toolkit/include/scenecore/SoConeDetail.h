#pragma once
// Which part of a cone a picked point or generated primitive lies on.

#include <scenecore/SoDetail.h>

class SoConeDetail : public SoDetail {
    SO_DETAIL_HEADER(SoConeDetail)

    SoConeDetail() = default;

    void setPart(int newPart) { part = newPart; }
    int getPart() const { return part; }

private:
    int part = -1;
};
