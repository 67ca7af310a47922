#pragma once
// A transform manip that carries a centre-ball dragger. The dragger has a
// centre of its own, which the manip's `center` follows both ways; a drag
// writes `scaleOrientation` before `center`. "CenterballManip" read from a
// file makes one.

#include <scenecore/SoTransformManip.h>

class SoCenterballManip : public SoTransformManip {
    SO_NODE_HEADER(SoCenterballManip)

public:
    SoCenterballManip();
    static void initClass();

protected:
    ~SoCenterballManip() override;

    void setDragger(SoDragger* newDragger) override;

    static void valueChangedCB(void* data, SoDragger* dragger);
    static void fieldSensorCB(void* data, SoSensor* sensor);
};
