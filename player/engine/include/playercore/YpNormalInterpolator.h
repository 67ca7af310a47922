#pragma once
// The VRML97 NormalInterpolator: each key owns keyValue count / key count
// vectors, mixed linearly and made unit length again.

#include <playercore/YpInterpolator.h>

class YpNormalInterpolator : public YpInterpolator {
public:
    static const YpNodeClass& nodeClass();
    static YpNode* create(YpNodeFields* block, YpNodeType* type, YpExecutionContext* scene);
    YpNormalInterpolator(YpNodeFields* block, YpNodeType* type, YpExecutionContext* scene)
        : YpInterpolator(block, type, scene) {}
    const YpGuid& getTypeGuid() const override;
    void interpolate() override;

private:
    int valuesPerKey_ = 0;
};

extern "C" YpNode* createYpNormalInterpolator(YpNodeFields* block, YpNodeType* type,
                                              YpExecutionContext* scene);
