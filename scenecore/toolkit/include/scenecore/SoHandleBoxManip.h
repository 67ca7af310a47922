#pragma once
// A transform manip that carries a handle-box dragger: a box moved by its
// faces and scaled by its corner and edge handles. It adds no fields of its
// own; applications use it through the transform manip's operations, and
// "HandleBoxManip" read from a file makes one.

#include <scenecore/SoTransformManip.h>

class SoHandleBoxManip : public SoTransformManip {
    SO_NODE_HEADER(SoHandleBoxManip)

public:
    SoHandleBoxManip();
    static void initClass();

protected:
    ~SoHandleBoxManip() override;
};
