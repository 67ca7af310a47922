#pragma once
// The VRML97 CoordinateInterpolator: each key owns keyValue count / key
// count points, mixed point by point.

#include <playercore/YpInterpolator.h>

class YpCoordinateInterpolator : public YpInterpolator {
public:
    static const YpNodeClass& nodeClass();
    static YpNode* create(YpNodeFields* block, YpNodeType* type, YpExecutionContext* scene);
    YpCoordinateInterpolator(YpNodeFields* block, YpNodeType* type, YpExecutionContext* scene)
        : YpInterpolator(block, type, scene) {}
    const YpGuid& getTypeGuid() const override;
    void interpolate() override;

private:
    int valuesPerKey_ = 0;
};

extern "C" YpNode* createYpCoordinateInterpolator(YpNodeFields* block, YpNodeType* type,
                                                  YpExecutionContext* scene);
