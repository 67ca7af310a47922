#include <render_d3d/TeskPowerTable.h>

#include <cmath>

// Below the base the power is under 0.0007, too small to show in a byte.
TeskPowerTable::TeskPowerTable(float exponent) : exponent_(exponent) {
    base_ = exponent != 0 ? std::pow(0.0007f, 1.0f / exponent) : 0.0f;
    scale_ = 255.0f / (1.0f - base_);
    for (int i = 0; i < kEntries; ++i) entries_[i] = std::pow(base_ + float(i) / scale_, exponent);
}
