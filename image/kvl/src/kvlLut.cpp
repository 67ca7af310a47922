/*
 * Implements lookup tables that turn a domain value x into a stored value for each channel. Values
 * lie channel after channel, so entry i of channel c is at c * length_ + i, and setDomain derives
 * the scale and offset by which indexOf turns x into i. init sets up the table, either in a zeroed
 * buffer it allocates and shares by reference count or in caller memory it merely points to.
 * Colormaps are tables with one entry per integer, and the last class serves one fixed, read-only
 * palette.
 */
#include <kvl/kvlLut.h>

#include "kvlConvertKernels.h"

#include <algorithm>
#include <cmath>
#include <cstring>

kvlLut::kvlLut() {}

kvlLut::kvlLut(int32_t chans, kvlDataType type, double min, double max, int32_t length) {
    init(nullptr, chans, type, min, max, length);
}

kvlLut::kvlLut(void* data, int32_t chans, kvlDataType type, double min, double max,
               int32_t length) {
    init(data, chans, type, min, max, length);
}

// A copy shares the values: both tables point to the same buffer, and a write through one shows in
// the other. Assignment differs, as it gives the target a buffer of its own.
kvlLut::kvlLut(const kvlLut& other)
    : data_(other.data_),
      owned_(other.owned_),
      type_(other.type_),
      chans_(other.chans_),
      valueSize_(other.valueSize_),
      length_(other.length_),
      min_(other.min_),
      max_(other.max_),
      scale_(other.scale_),
      offset_(other.offset_),
      readOnly_(other.readOnly_) {}

kvlLut& kvlLut::operator=(const kvlLut& other) {
    if (this == &other) return *this;
    // Copy before letting go of our own buffer: the other table may share it.
    std::shared_ptr<unsigned char[]> keep = owned_;
    owned_.reset();
    data_ = nullptr;
    // The target gets a fresh buffer below, so it becomes writable even when the source is
    // read-only.
    readOnly_ = false;
    init(nullptr, other.chans_, other.type_, other.min_, other.max_, other.length_);
    int64_t bytes = kvlDataSize(type_, int64_t(chans_) * length_);
    if (data_ && other.data_ && bytes > 0) std::memcpy(data_, other.data_, size_t(bytes));
    return *this;
}

kvlLut::~kvlLut() = default;

void kvlLut::init(void* data, int32_t chans, kvlDataType type, double min, double max,
                  int32_t length) {
    chans_ = chans;
    type_ = type;
    // A bit has no whole-byte size; the 1 is a placeholder, and addressOf works out bit positions
    // separately.
    valueSize_ = type == kvlBit ? 1 : int32_t(kvlDataSize(type, 1));
    // Without a length the table gets one entry per integer in the domain: 32 to 255 gives 255 -
    // 32 + 1 = 224. The limits are clamped so that the result can be compared and converted safely
    // to an integer.
    if (length < 1) {
        min = std::clamp(min, -2147483647.0, 2147483647.0);
        max = std::clamp(max, -2147483647.0, 2147483647.0);
        double n = std::floor(max) - std::floor(min) + 1;
        // This also fails for NaN limits, which leaves an empty table.
        if (n >= 0 && n <= 2147483647.0) {
            length = int32_t(n);
        } else {
            length = 0;
            min = max = 0;
        }
    }
    // The length has to be stored before setDomain runs, since the scale is computed from it.
    length_ = length;
    setDomain(min, max);
    owned_.reset();
    data_ = data;
    if (!data && length > 0 && chans > 0) {
        int64_t bytes = kvlDataSize(type, int64_t(chans) * length);
        if (bytes > 0) {
            owned_ = std::shared_ptr<unsigned char[]>(new unsigned char[size_t(bytes)]());
            data_ = owned_.get();
        }
    }
}

// Maps min to index 0 and max to the last index, with 0.5 added so that truncation rounds to the
// nearest entry. For 224 entries over 32 to 255 the scale is 1 and the offset -31.5, so 32 gives
// 0.5, index 0, and 255 gives 223.5, index 223. Equal limits would divide by zero, so they are
// refused and the former domain stays.
kvlStatus kvlLut::setDomain(double min, double max) {
    if (min == max) return kvlBadParam;
    min_ = min;
    max_ = max;
    scale_ = length_ == 1 ? 1.0 : (length_ - 1) / (max - min);
    offset_ = 0.5 - min * scale_;
    return kvlSuccess;
}

// Returns -1 for NaN or an x too far below the domain, and length_ for one too far above. getVal
// pulls such results to the nearest end, while setVal rejects them.
int64_t kvlLut::indexOf(double x) const {
    double v = std::trunc(scale_ * x + offset_);
    if (std::isnan(v)) return -1;
    // Clamp in floating point first: the product can exceed any integer.
    if (v < -1) v = -1;
    if (v > double(length_)) v = double(length_);
    return int64_t(v);
}

unsigned char* kvlLut::addressOf(int64_t pos) const {
    auto* base = static_cast<unsigned char*>(data_);
    if (!base) return nullptr;
    // Bits are packed eight to a byte, so for kvlBit this is the byte that holds the bit, not the
    // bit's exact position.
    return type_ == kvlBit ? base + pos / 8 : base + pos * valueSize_;
}

double kvlLut::getVal(double x, int32_t chan) const {
    if (chan < 0 || chan >= chans_ || !data_ || length_ < 1) return 0;
    int64_t i = indexOf(x);
    if (i < 0) i = 0;
    if (i > length_ - 1) i = length_ - 1;
    return kvl_detail::readValue(type_, data_, int64_t(chan) * length_ + i);
}

kvlStatus kvlLut::setVal(double value, double x, int32_t chan) {
    int64_t i = indexOf(x);
    if (i < 0 || i > length_ - 1 || chan < 0 || chan >= chans_ || type_ == 0 || !data_ || readOnly_)
        return kvlBadParam;
    int64_t pos = int64_t(chan) * length_ + i;
    switch (type_) {
        case kvlFloat:
        case kvlDouble:
        case kvlBit: kvl_detail::storeValue(type_, data_, pos, value); break;
        default: {
            // Nearest integer, halves away from zero, then cut to the width.
            double r = value > 0 ? std::trunc(value + 0.5) : std::trunc(value - 0.5);
            kvl_detail::storeValue(type_, data_, pos, r);
            break;
        }
    }
    return kvlSuccess;
}

void kvlLut::getRange(double& min, double& max) const {
    // The limits start out reversed so that the first value read can replace them. A table without
    // entries returns them in that state.
    min = kvlDataMax(type_);
    max = kvlDataMin(type_);
    for (int32_t c = 0; c < chans_; ++c) {
        for (int32_t i = 0; i < length_; ++i) {
            double v = getVal(i, c);
            if (v < min) min = v;
            if (v > max) max = v;
        }
    }
}

void* kvlLut::getChan(int32_t chan) const {
    if (chan < 0 || chan > chans_) return nullptr;
    return addressOf(int64_t(chan) * length_);
}

void* kvlLut::getOrigin(int32_t chan) const {
    if (chan < 0 || chan > chans_) return nullptr;
    // Finds where x = 0 would lie, so that with a scale of 1 the result can be indexed by x
    // itself. For the domain 32 to 255 the offset -31.5 floors to -32, and element 32 from there
    // is entry 0. The address can therefore lie outside the buffer. The clamp keeps the conversion
    // to a 64-bit integer in range.
    double origin = std::clamp(std::floor(offset_), -9007199254740992.0, 9007199254740992.0);
    return addressOf(int64_t(chan) * length_ + int64_t(origin));
}

// The caller keeps ownership of the new memory, which must fit the present channels, type and
// length, as none of these change. A copy that shares the old buffer keeps it alive.
void kvlLut::setData(void* data) {
    owned_.reset();
    data_ = data;
    readOnly_ = false;
}

int32_t kvlLut::isDiff(const kvlLut& other) const {
    if (chans_ != other.chans_ || length_ != other.length_) return 1;
    for (int32_t c = 0; c < chans_; ++c)
        for (int32_t i = 0; i < length_; ++i)
            if (getVal(i, c) != other.getVal(i, c)) return 1;
    return 0;
}

// The length of 0 makes init count the entries from first to last, both included.
kvlColormap::kvlColormap(int32_t chans, kvlDataType type, int32_t first, int32_t last)
    : kvlLut(chans, type, first, last, 0) {}

kvlColormap::kvlColormap(void* data, int32_t chans, kvlDataType type, int32_t first, int32_t last)
    : kvlLut(data, chans, type, first, last, 0) {}

namespace {

struct QWNTable {
    unsigned char values[3 * 224];
    QWNTable() {
        for (int i = 0; i < 24; ++i) {
            // The greys run from 10 to 244. Black and white are left out here because the colour
            // cube below supplies them at j = 0 and j = 199.
            unsigned char grey = static_cast<unsigned char>((i + 1) * 255 / 25);
            values[i] = values[224 + i] = values[448 + i] = grey;
        }
        for (int j = 0; j < 200; ++j) {
            // The 200 colours are 5 reds by 8 greens by 5 blues, with green changing fastest and
            // blue slowest. For j = 57 the levels are r = 2, g = 1, b = 1, stored as 127, 36 and
            // 63.
            int r = (j / 8) % 5, g = j % 8, b = j / 40;
            values[24 + j] = static_cast<unsigned char>(r * 255 / 4);
            values[224 + 24 + j] = static_cast<unsigned char>(g * 255 / 7);
            values[448 + 24 + j] = static_cast<unsigned char>(b * 255 / 4);
        }
    }
};

}  // namespace

kvlQWNColormap::kvlQWNColormap() {
    static QWNTable table;
    // All instances point to the one static table, so it is marked read-only to make setVal refuse
    // changes that would show in each of them. The domain 32 to 255 yields the 224 entries per
    // channel that the table holds.
    init(table.values, 3, kvlUChar, 32, 255, 0);
    markReadOnly();
}
