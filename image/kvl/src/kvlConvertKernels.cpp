/*
 * Copies runs of values between any two of the kvlDataType types, converting each one on the way.
 * kernelFor switches on the destination type and kernelFrom on the source type, which together
 * select one instantiation of the strided loop; readValue and storeValue use the same selection
 * for a single value, with double on the other side. Positions and steps count values, not bytes,
 * so for kvlBit they count bits.
 */
#include "kvlConvertKernels.h"

#include <cstring>
#include <type_traits>

namespace kvl_detail {

// NaN fails both comparisons and so yields INT64_MIN, as out-of-range values do; casting either
// directly would be undefined. The upper bound is strict because 2^63 is a valid double but not a
// valid int64_t.
int64_t truncToInt64(double v) {
    if (!(v >= -9223372036854775808.0 && v < 9223372036854775808.0)) return INT64_MIN;
    return int64_t(v);
}

namespace {

struct Bit {};

template <class T>
struct Access {
    using Value = T;
    static T read(const void* base, int64_t pos) { return static_cast<const T*>(base)[pos]; }
    static void write(void* base, int64_t pos, T v) { static_cast<T*>(base)[pos] = v; }
};

template <>
struct Access<Bit> {
    using Value = uint8_t;
    // The first value is the top bit of a byte: position 10 is byte 1, shifted right by 5.
    static uint8_t read(const void* base, int64_t pos) {
        const auto* b = static_cast<const uint8_t*>(base);
        return (b[pos >> 3] >> (7 - (pos & 7))) & 1;
    }
    // Rewrites the whole byte to change one bit, so concurrent writers must not share a byte.
    static void write(void* base, int64_t pos, uint8_t v) {
        auto* b = static_cast<uint8_t*>(base);
        uint8_t mask = uint8_t(0x80 >> (pos & 7));
        if (v)
            b[pos >> 3] |= mask;
        else
            b[pos >> 3] &= uint8_t(~mask);
    }
};

// The conversion rules: integers are widened then cut (two's complement),
// floating values are truncated toward zero first, bits are "non-zero".
template <class D, class S>
typename Access<D>::Value convert(typename Access<S>::Value v) {
    using DV = typename Access<D>::Value;
    if constexpr (std::is_same_v<D, Bit>) {
        // 0.5 truncates to 0 and gives 0, while NaN becomes INT64_MIN and gives 1.
        if constexpr (std::is_floating_point_v<decltype(v)>)
            return truncToInt64(v) != 0 ? 1 : 0;
        else
            return v != 0 ? 1 : 0;
    } else if constexpr (std::is_floating_point_v<DV>) {
        return DV(v);
    } else if constexpr (std::is_floating_point_v<decltype(v)>) {
        // Keeps the low bits without clamping: 300.7 stored as uint8_t becomes 44, and NaN becomes
        // 0.
        return DV(std::make_unsigned_t<DV>(uint64_t(truncToInt64(v))));
    } else {
        return DV(std::make_unsigned_t<DV>(uint64_t(int64_t(v))));
    }
}

template <class D, class S>
void kernel(void* dst, int64_t dpos, int64_t dstep, const void* src, int64_t spos, int64_t sstep,
            int64_t n) {
    for (int64_t i = 0; i < n; ++i, dpos += dstep, spos += sstep)
        Access<D>::write(dst, dpos, convert<D, S>(Access<S>::read(src, spos)));
}

template <class D>
Kernel kernelFrom(kvlDataType src) {
    switch (src) {
        case kvlBit: return kernel<D, Bit>;
        case kvlUChar: return kernel<D, uint8_t>;
        case kvlChar: return kernel<D, int8_t>;
        case kvlUShort: return kernel<D, uint16_t>;
        case kvlShort: return kernel<D, int16_t>;
        case kvlUInt: return kernel<D, uint32_t>;
        case kvlInt: return kernel<D, int32_t>;
        case kvlFloat: return kernel<D, float>;
        case kvlDouble: return kernel<D, double>;
    }
    // Reached for 0 or a mask of several types; callers must test for null.
    return nullptr;
}

}  // namespace

Kernel kernelFor(kvlDataType dst, kvlDataType src) {
    switch (dst) {
        case kvlBit: return kernelFrom<Bit>(src);
        case kvlUChar: return kernelFrom<uint8_t>(src);
        case kvlChar: return kernelFrom<int8_t>(src);
        case kvlUShort: return kernelFrom<uint16_t>(src);
        case kvlShort: return kernelFrom<int16_t>(src);
        case kvlUInt: return kernelFrom<uint32_t>(src);
        case kvlInt: return kernelFrom<int32_t>(src);
        case kvlFloat: return kernelFrom<float>(src);
        case kvlDouble: return kernelFrom<double>(src);
    }
    return nullptr;
}

double readValue(kvlDataType type, const void* base, int64_t pos) {
    double v = 0;
    if (Kernel k = kernelFor(kvlDouble, type)) k(&v, 0, 0, base, pos, 0, 1);
    return v;
}

void storeValue(kvlDataType type, void* base, int64_t pos, double value) {
    if (Kernel k = kernelFor(type, kvlDouble)) k(base, pos, 0, &value, 0, 0, 1);
}

}  // namespace kvl_detail
