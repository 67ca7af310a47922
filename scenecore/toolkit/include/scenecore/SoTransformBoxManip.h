#pragma once
// A transform manip that carries a transform-box dragger: face translators,
// edge rotators and a corner scaler on one box. It adds no fields of its own;
// applications use it through the transform manip's operations, and
// "TransformBoxManip" read from a file makes one.

#include <scenecore/SoTransformManip.h>

class SoTransformBoxManip : public SoTransformManip {
    SO_NODE_HEADER(SoTransformBoxManip)

public:
    SoTransformBoxManip();
    static void initClass();

protected:
    ~SoTransformBoxManip() override;
};
