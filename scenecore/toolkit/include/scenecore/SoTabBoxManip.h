#pragma once
// A transform manip that carries a tab-box dragger: six tab planes moving and
// scaling one box. It adds no fields of its own; applications use it through
// the transform manip's operations, and "TabBoxManip" read from a file makes
// one.

#include <scenecore/SoTransformManip.h>

class SoTabBoxManip : public SoTransformManip {
    SO_NODE_HEADER(SoTabBoxManip)

public:
    SoTabBoxManip();
    static void initClass();

protected:
    ~SoTabBoxManip() override;
};
