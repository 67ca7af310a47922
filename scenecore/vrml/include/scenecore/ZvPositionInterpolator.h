#pragma once
// The VRML97 PositionInterpolator. Moves a position: linear steps between the SFVec3f values of its
// keys.

#include <scenecore/SoMFVec3f.h>
#include <scenecore/SoSFVec3f.h>
#include <scenecore/ZvInterpolator.h>

class ZvPositionInterpolator : public ZvInterpolator {
    SO_NODE_HEADER(ZvPositionInterpolator);

public:
    static void initClass();
    ZvPositionInterpolator();

    SoMFVec3f keyValue;
    SoSFVec3f value_changed;

    void evaluate(int index, float fraction) override { evaluateOneValue(index, fraction); }

protected:
    ~ZvPositionInterpolator() override;
    void writeValue(int dest, int a, int b, float u) override;
};
