#pragma once
// x^e for x in 0..1 by table lookup, shared per exponent e: the Direct3D
// back-end lights vertices itself and raises cosines to the shininess and
// spot exponents through these tables. Reference counted; the view keeps one
// per exponent.

#include <cstdint>

class TeskPowerTable {
public:
    static constexpr int kEntries = 256;

    explicit TeskPowerTable(float exponent);

    void ref() { ++refs_; }
    void release() {
        if (--refs_ == 0) delete this;
    }

    float exponent() const { return exponent_; }
    // Entry i holds (base + i / scale)^exponent.
    float base() const { return base_; }
    float scale() const { return scale_; }
    const float* entries() const { return entries_; }

private:
    ~TeskPowerTable() = default;
    float exponent_, base_, scale_;
    float entries_[kEntries];
    int32_t refs_ = 1;
};
