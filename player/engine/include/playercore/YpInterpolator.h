#pragma once
// Base of the six VRML97 interpolators: owns set_fraction and key, reports
// decreasing keys and finds the key interval of a fraction, caching it so
// that a fraction moving within one interval costs a multiplication. Each
// concrete class adds keyValue and value_changed and produces the value.

#include <playercore/YpNode.h>

class YpNodeClass;

class YpInterpolator : public YpNode {
public:
    // Class fields; the concrete classes add kKeyValue and kValueChanged.
    enum { kSetFraction, kKey, kKeyValue, kValueChanged };
    // interval_ values besides an interval's upper key.
    enum { kUnknown = -3, kNoKeys = -1, kBeforeFirst = 0 };

    static const YpNodeClass& nodeClass();

    YpInterpolator(YpNodeFields* block, YpNodeType* type, YpExecutionContext* scene);

    const YpGuid& getTypeGuid() const override;
    void initialize(YpExecutionContext* scene) override;
    int eventInChanged(int fieldIndex) override;
    void computeEventOut(int fieldIndex) override { interpolate(); }
    // Lets readers pull value_changed through computeEventOut; nothing in
    // the engine calls it.
    virtual int invalidateValue();
    // Computes value_changed from the fraction and sends it.
    virtual void interpolate() {}

    int getInterval() const { return interval_; }
    float getWeight() const { return weight_; }

protected:
    // Warns once per decreasing pair of keys; the keys stay as they are.
    void validateKeys();
    // Sets interval_, weight_ and inverseSpan_ for the current fraction; 0
    // when there are no keys.
    int findInterval();
    // With fewer than two keys no search runs: the interval is set here, so
    // that the count checks that run while it is unknown run once.
    void settleWithoutSearch(int keys);
    // value_changed of one value per key, of components floats (a rotation
    // mixes by slerp); the count warning once after each change.
    void interpolateSingle(int components, bool rotation, uint32_t countId, const char* text);
    // value_changed of keyValue count / key count vectors per key.
    void interpolateVectors(int& valuesPerKey, bool normalised, uint32_t countId, const char* text);

    int interval_ = kUnknown;
    // Share of the lower key's value in the interval.
    float weight_ = 0;
    double inverseSpan_ = 1.0;
};
