/*
 * Finds where a fraction lies among the keys, for the concrete interpolators to mix their values.
 * A set_fraction event runs the subclass's interpolate(), which calls findInterval() and reads
 * interval_ and weight_. Interval i lies between keys i-1 and i, n means at or past the last key,
 * and weight_ is the share of the lower key.
 */
#include <playercore/YpInterpolator.h>

#include "NodeFieldValues.h"
#include "NodeLog.h"

#include <playercore/YpNodeClass.h>

#include <cmath>

namespace {
constexpr uint32_t kMsgBadKeys = 0x800005C8;
}  // namespace

const YpNodeClass& YpInterpolator::nodeClass() {
    static const YpNodeClass c("YpInterpolator", ypNodeClassGuid(0x53), nullptr,
                               {
                                   {"set_fraction", kYpSFFloat, kYpKindEventIn, "0"},
                                   {"key", kYpMFFloat, kYpKindExposedField, nullptr},
                               });
    return c;
}

YpInterpolator::YpInterpolator(YpNodeFields* block, YpNodeType* type, YpExecutionContext* scene)
    : YpNode(block, type, scene) {}

const YpGuid& YpInterpolator::getTypeGuid() const { return nodeClass().getGuid(); }

void YpInterpolator::initialize(YpExecutionContext*) {
    validateKeys();
    interval_ = kUnknown;
}

int YpInterpolator::eventInChanged(int fieldIndex) {
    if (fieldIndex == classFieldIndex(kSetFraction)) {
        interpolate();
    } else if (fieldIndex == classFieldIndex(kKey)) {
        validateKeys();
        // The cached span belongs to the old keys. The output changes only with the next fraction.
        interval_ = kUnknown;
    } else {
        // A new keyValue list makes the next interpolate() check the counts again.
        interval_ = kUnknown;
    }
    return 1;
}

int YpInterpolator::invalidateValue() {
    YpNodeFields::markComputed(getFieldBlock(), classFieldIndex(kValueChanged));
    return 1;
}

void YpInterpolator::validateKeys() {
    YpMFFloat* keys = listField<YpMFFloat>(this, kKey);
    const float* k = keys->getValues();
    // Bad keys are reported but kept; equal neighbours are allowed.
    for (int i = 1; i < keys->getCount(); ++i)
        if (k[i] < k[i - 1])
            nodeWarning(
                kMsgBadKeys,
                "Interpolator has bad key values:  value %d (%f) is less than value %d (%f)", i,
                double(k[i]), i - 1, double(k[i - 1]));
}

int YpInterpolator::findInterval() {
    const float f = floatField(this, kSetFraction);
    YpMFFloat* keys = listField<YpMFFloat>(this, kKey);
    const int n = keys->getCount();
    const float* k = keys->getValues();
    if (n < 1) {
        interval_ = kNoKeys;
        return 0;
    }
    // NaN would fail each comparison below, so it is treated as before the first key.
    if (f < k[0] || std::isnan(f)) {
        interval_ = kBeforeFirst;
        return 1;
    }
    if (f >= k[n - 1]) {
        interval_ = n;
        return 1;
    }
    // The cached interval narrows the search.
    const int c = interval_;
    // f is below the last key here, so the search can't end with hi at n.
    int lo = 0, hi = n;
    if (c > 0 && c < n) {
        if (f > k[c - 1]) {
            if (f < k[c]) {
                weight_ = float((k[c] - f) * inverseSpan_);
                return 1;
            }
            lo = c;
        } else {
            hi = c - 1;
        }
    }
    while (lo + 1 < hi) {
        const int mid = (lo + hi) / 2;
        if (f >= k[mid])
            lo = mid;
        else
            hi = mid;
    }
    // hi is 0 only when the fraction equals the first key: its value.
    if (hi < 1) {
        interval_ = kBeforeFirst;
        return 1;
    }
    if (k[lo] < k[hi]) {
        inverseSpan_ = 1.0 / (double(k[hi]) - double(k[lo]));
        interval_ = hi;
        // Keys 0, 0.5, 1 and fraction 0.6 give interval 2, inverse span 2 and weight 0.8.
        weight_ = float(inverseSpan_ * (double(k[hi]) - double(f)));
    } else {
        inverseSpan_ = 1.0;
        // Equal keys would divide by zero; weight 0 picks the upper value.
        weight_ = 0;
        interval_ = hi;
    }
    return 1;
}
