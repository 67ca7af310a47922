#pragma once
// The VRML97 CoordinateInterpolator. Changes a set of points: each key holds the same number of
// values, blended linearly.

#include <scenecore/SoMFVec3f.h>
#include <scenecore/ZvInterpolator.h>

class ZvCoordinateInterpolator : public ZvInterpolator {
    SO_NODE_HEADER(ZvCoordinateInterpolator);

public:
    static void initClass();
    ZvCoordinateInterpolator();

    SoMFVec3f keyValue;
    SoMFVec3f value_changed;

    void evaluate(int index, float fraction) override {
        evaluateValueGroups(value_changed, keyValue, index, fraction, false);
    }

protected:
    ~ZvCoordinateInterpolator() override;
    SbBool usesValueGroups() const override { return TRUE; }
};
