#pragma once
// The VRML97 Color: the colours of the indexed geometry nodes and PointSet.
// Components outside [0, 1] are reported once per change and the back-end
// gets a clamped copy of the list.

#include <playercore/YpDataArrayNode.h>

#include <vector>

class YpNodeClass;

class YpColor : public YpDataArrayNode {
public:
    static const YpNodeClass& nodeClass();
    static YpNode* create(YpNodeFields* block, YpNodeType* type, YpExecutionContext* scene);

    YpColor(YpNodeFields* block, YpNodeType* type, YpExecutionContext* scene);

    const YpGuid& getTypeGuid() const override;
    // Whatever changed, holders hear a colour change.
    void childChanged(uint32_t mask, YpNode* child) override;

    // The clamped copy handed to the array, empty while every value fits.
    const std::vector<float>& getClampedValues() const { return clamped_; }

protected:
    void fillArray(TeskDataArray* array, const float* values, int count) override;

private:
    std::vector<float> clamped_;
};

extern "C" YpNode* createYpColor(YpNodeFields* block, YpNodeType* type, YpExecutionContext* scene);
