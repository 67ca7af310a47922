#pragma once
// The value conversions between the nine data types: one kernel per pair,
// moving n values between two strided runs. Positions and steps are in
// values, or in bits for bit data (most significant bit first).

#include <kvl/kvlTypes.h>

#include <cstdint>

namespace kvl_detail {

using Kernel = void (*)(void* dst, int64_t dpos, int64_t dstep, const void* src, int64_t spos,
                        int64_t sstep, int64_t n);

// The kernel from `src` values to `dst` values, or null for an unknown type.
Kernel kernelFor(kvlDataType dst, kvlDataType src);

// One value read as a double, and stored from a double by the conversion
// rules (what kvlPixel uses).
double readValue(kvlDataType type, const void* base, int64_t pos);
void storeValue(kvlDataType type, void* base, int64_t pos, double value);

// Truncation toward zero to 64 bits; NaN and values out of range give the
// most negative value, as the hardware conversion does.
int64_t truncToInt64(double v);

}  // namespace kvl_detail
