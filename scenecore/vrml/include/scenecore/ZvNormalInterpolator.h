#pragma once
// The VRML97 NormalInterpolator. Changes a set of normals: each key holds the same number of
// values, blended linearly and made unit length again.

#include <scenecore/SoMFVec3f.h>
#include <scenecore/ZvInterpolator.h>

class ZvNormalInterpolator : public ZvInterpolator {
    SO_NODE_HEADER(ZvNormalInterpolator);

public:
    static void initClass();
    ZvNormalInterpolator();

    SoMFVec3f keyValue;
    SoMFVec3f value_changed;

    void evaluate(int index, float fraction) override {
        evaluateValueGroups(value_changed, keyValue, index, fraction, true);
    }

protected:
    ~ZvNormalInterpolator() override;
    SbBool usesValueGroups() const override { return TRUE; }
};
