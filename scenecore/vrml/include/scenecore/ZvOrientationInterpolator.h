#pragma once
// The VRML97 OrientationInterpolator. Turns an orientation: spherical steps between the rotations
// of its keys.

#include <scenecore/SoMFRotation.h>
#include <scenecore/SoSFRotation.h>
#include <scenecore/ZvInterpolator.h>

class ZvOrientationInterpolator : public ZvInterpolator {
    SO_NODE_HEADER(ZvOrientationInterpolator);

public:
    static void initClass();
    ZvOrientationInterpolator();

    SoMFRotation keyValue;
    SoSFRotation value_changed;

    void evaluate(int index, float fraction) override { evaluateOneValue(index, fraction); }

protected:
    ~ZvOrientationInterpolator() override;
    void writeValue(int dest, int a, int b, float u) override;
};
