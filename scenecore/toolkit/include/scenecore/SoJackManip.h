#pragma once
// A transform manip that carries a jack dragger: a uniform scaler, a spherical
// rotator and a point translator moving one transform. It adds no fields of
// its own; applications use it through the transform manip's operations, and
// "JackManip" read from a file makes one.

#include <scenecore/SoTransformManip.h>

class SoJackManip : public SoTransformManip {
    SO_NODE_HEADER(SoJackManip)

public:
    SoJackManip();
    static void initClass();

protected:
    ~SoJackManip() override;
};
