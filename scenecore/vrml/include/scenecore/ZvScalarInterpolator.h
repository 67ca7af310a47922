#pragma once
// The VRML97 ScalarInterpolator. Changes one float: linear steps between the values of its keys.

#include <scenecore/SoMFFloat.h>
#include <scenecore/SoSFFloat.h>
#include <scenecore/ZvInterpolator.h>

class ZvScalarInterpolator : public ZvInterpolator {
    SO_NODE_HEADER(ZvScalarInterpolator);

public:
    static void initClass();
    ZvScalarInterpolator();

    SoMFFloat keyValue;
    SoSFFloat value_changed;

    void evaluate(int index, float fraction) override { evaluateOneValue(index, fraction); }

protected:
    ~ZvScalarInterpolator() override;
    void writeValue(int dest, int a, int b, float u) override;
    float keyWeightForValueAt(int c) const override;
};
