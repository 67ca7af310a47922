#pragma once
// The VRML97 ColorInterpolator. Changes a colour: linear steps in RGB between the colours of its
// keys.

#include <scenecore/SoMFColor.h>
#include <scenecore/SoSFColor.h>
#include <scenecore/ZvInterpolator.h>

class ZvColorInterpolator : public ZvInterpolator {
    SO_NODE_HEADER(ZvColorInterpolator);

public:
    static void initClass();
    ZvColorInterpolator();

    SoMFColor keyValue;
    SoSFColor value_changed;

    void evaluate(int index, float fraction) override { evaluateOneValue(index, fraction); }

protected:
    ~ZvColorInterpolator() override;
    void writeValue(int dest, int a, int b, float u) override;
};
