#pragma once
// The VRML97 ColorInterpolator: mixes the key colours in HSV space, the hue
// as a plain number, a grey or black end taking the other end's hue.

#include <playercore/YpInterpolator.h>

class YpColorInterpolator : public YpInterpolator {
public:
    static const YpNodeClass& nodeClass();
    static YpNode* create(YpNodeFields* block, YpNodeType* type, YpExecutionContext* scene);
    YpColorInterpolator(YpNodeFields* block, YpNodeType* type, YpExecutionContext* scene)
        : YpInterpolator(block, type, scene) {}
    const YpGuid& getTypeGuid() const override;
    void interpolate() override;
};

extern "C" YpNode* createYpColorInterpolator(YpNodeFields* block, YpNodeType* type,
                                             YpExecutionContext* scene);
