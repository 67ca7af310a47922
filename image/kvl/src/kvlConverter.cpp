/*
 * Copies a box of image values from one buffer, or one constant pixel, into another, converting
 * type, layout, orientation and channel order on the way. A converter only describes memory:
 * strides derived from its tile, order, flip and transpose settings turn an image position into a
 * value index. Assigning one converter to another does the work: the areas of both sides are
 * intersected, the source's mask is cut out, and each remaining box is moved row by row, as raw
 * bytes where possible and through a kernel otherwise. The pixel class owns its small value
 * buffer, while converters borrow theirs, so the memory must outlive them.
 */
#include <kvl/kvlConverter.h>

#include "kvlConvertKernels.h"

#include <algorithm>
#include <cstring>

using kvl_detail::Kernel;

namespace {

bool isEmpty(const kvlTile3D& t) { return t.nx <= 0 || t.ny <= 0 || t.nz <= 0; }

// Ends are computed in 64 bits, so a tile reaching past the 32-bit range does not wrap. For x = 2,
// nx = 5 against x = 4, nx = 10 the result is x = 4, nx = 3. If one dimension is empty, all three
// sizes become zero.
kvlTile3D intersect(const kvlTile3D& a, const kvlTile3D& b) {
    kvlTile3D r;
    int64_t x0 = std::max(a.x, b.x), x1 = std::min(int64_t(a.x) + a.nx, int64_t(b.x) + b.nx);
    int64_t y0 = std::max(a.y, b.y), y1 = std::min(int64_t(a.y) + a.ny, int64_t(b.y) + b.ny);
    int64_t z0 = std::max(a.z, b.z), z1 = std::min(int64_t(a.z) + a.nz, int64_t(b.z) + b.nz);
    r.x = int32_t(x0);
    r.y = int32_t(y0);
    r.z = int32_t(z0);
    r.nx = int32_t(std::max<int64_t>(0, x1 - x0));
    r.ny = int32_t(std::max<int64_t>(0, y1 - y0));
    r.nz = int32_t(std::max<int64_t>(0, z1 - z0));
    if (isEmpty(r)) r.nx = r.ny = r.nz = 0;
    return r;
}

// Takes exclusive upper ends. An end at or below its start gives a size isEmpty() rejects, which
// the mask split in operator= relies on.
kvlTile3D box(int64_t x, int64_t y, int64_t z, int64_t x1, int64_t y1, int64_t z1) {
    kvlTile3D t;
    t.x = int32_t(x);
    t.y = int32_t(y);
    t.z = int32_t(z);
    t.nx = int32_t(x1 - x);
    t.ny = int32_t(y1 - y);
    t.nz = int32_t(z1 - z);
    return t;
}

// Same-size type pairs whose values are moved as raw bytes.
bool rawCompatible(kvlDataType a, kvlDataType b) {
    // Group 0 means the type has no partner of other signedness and matches only itself.
    auto group = [](kvlDataType t) {
        switch (t) {
            case kvlUChar:
            case kvlChar: return 1;
            case kvlUShort:
            case kvlShort: return 2;
            case kvlUInt:
            case kvlInt: return 3;
            default: return 0;
        }
    };
    return a == b || (group(a) != 0 && group(a) == group(b));
}

// Zero sizes mean "not set": checkMask() then fills everything and clipInForce() is false.
const kvlTile3D noTile = {0, 0, 0, 0, 0, 0};

}  // namespace

// ------------------------------------------------------------------ converter

kvlConverter::kvlConverter(void* data, kvlDataType type, kvlOrder order, int32_t chans,
                           const int32_t* chanList, int32_t nx, int32_t ny, int32_t nz, int32_t x,
                           int32_t y, int32_t z, int32_t firstChan) {
    init(data, type, order, chans, chanList, nx, ny, nz, x, y, z, firstChan);
}

kvlConverter::kvlConverter(const kvlPixel& pixel, const kvlTile3D* mask, const int32_t* chanList,
                           int32_t firstChan) {
    init(pixel, mask, chanList, firstChan);
}

// Starts from a clean state: earlier clip, mask, flip and transpose settings are dropped. Both
// data and chanList are kept as pointers, so they must stay valid while the converter is used.
void kvlConverter::init(void* data, kvlDataType type, kvlOrder order, int32_t chans,
                        const int32_t* chanList, int32_t nx, int32_t ny, int32_t nz, int32_t x,
                        int32_t y, int32_t z, int32_t firstChan) {
    clipFlag_ = flipX_ = flipY_ = transpose_ = 0;
    pixelFlag_ = 0;
    mask_ = noTile;
    clip_ = noTile;
    data_ = data;
    type_ = type;
    chans_ = chans;
    // With one channel all the layouts coincide, so a single form is enough.
    order_ = chans > 1 ? order : kvlSeparate;
    chanList_ = chanList;
    firstChan_ = firstChan;
    // The tile's fields run x, y, nx, ny, z, nz, which is not the order of the parameters.
    tile_ = {x, y, nx, ny, z, nz};
    resetStrides();
}

// Borrows the pixel's buffer, so anything that makes the pixel reallocate or free it leaves this
// converter with a stale pointer.
void kvlConverter::init(const kvlPixel& pixel, const kvlTile3D* mask, const int32_t* chanList,
                        int32_t firstChan) {
    clipFlag_ = flipX_ = flipY_ = transpose_ = 0;
    pixelFlag_ = 1;
    clip_ = noTile;
    mask_ = mask ? *mask : noTile;
    data_ = pixel.getData();
    type_ = pixel.getDataType();
    chans_ = pixel.getNumChans();
    order_ = kvlSeparate;
    chanList_ = chanList;
    firstChan_ = firstChan;
    tile_ = noTile;
    resetStrides();
}

void kvlConverter::setData(const kvlPixel& pixel, const int32_t* chanList, int32_t firstChan) {
    // The mask is the one setting that survives; init() resets clip, flip and transpose.
    kvlTile3D mask = mask_;
    init(pixel, &mask, chanList, firstChan);
}

void kvlConverter::setTile(int32_t x, int32_t y, int32_t z, int32_t nx, int32_t ny, int32_t nz) {
    tile_ = {x, y, nx, ny, z, nz};
    resetStrides();
}

void kvlConverter::setOrigin(int32_t x, int32_t y, int32_t z, int32_t firstChan) {
    tile_.x = x;
    tile_.y = y;
    tile_.z = z;
    firstChan_ = firstChan;
    resetStrides();
}

void kvlConverter::setClip(int32_t x, int32_t y, int32_t z, int32_t nx, int32_t ny, int32_t nz) {
    clip_ = {x, y, nx, ny, z, nz};
    // An empty clip box turns clipping off instead of clipping everything away.
    clipFlag_ = nx >= 1 && ny >= 1 && nz >= 1;
}

void kvlConverter::setFlip(int32_t flip) {
    flipX_ = (flip & kvlFlipX) ? 1 : 0;
    flipY_ = (flip & kvlFlipY) ? 1 : 0;
    resetStrides();
}

void kvlConverter::setTransposeXY(int32_t flag) {
    transpose_ = flag ? 1 : 0;
    resetStrides();
}

void kvlConverter::setMask(const kvlTile3D* mask) { mask_ = mask ? *mask : noTile; }

// Must run after every change to tile, order, channel count, flip or transpose, since position()
// trusts these strides. Interleaved data with nx = 4, ny = 3 and 3 channels gets x, y and z
// strides of 3, 12 and 36; transposed, x and y become 9 and 3.
void kvlConverter::resetStrides() {
    if (pixelFlag_) {
        // Zero strides make every image position land on the same value, so only the channel
        // selects.
        xStride_ = yStride_ = zStride_ = 0;
        chanStride_ = 1;
        return;
    }
    int64_t nx = tile_.nx, ny = tile_.ny, nc = chans_;
    bool t = transpose_;
    switch (order_) {
        case kvlInterleaved:
            xStride_ = t ? ny * nc : nc;
            yStride_ = t ? nc : nx * nc;
            chanStride_ = 1;
            zStride_ = nx * ny * nc;
            break;
        case kvlSequential:
            xStride_ = t ? nc * ny : 1;
            yStride_ = t ? 1 : nc * nx;
            chanStride_ = t ? ny : nx;
            zStride_ = nc * nx * ny;
            break;
        default:
            xStride_ = t ? ny : 1;
            yStride_ = t ? 1 : nx;
            chanStride_ = nx * ny;
            zStride_ = nc * nx * ny;
            break;
    }
    // A negative stride walks the row backwards; position() moves the start to the far end to
    // match.
    if (flipX_) xStride_ = -xStride_;
    if (flipY_) yStride_ = -yStride_;
}

// The mask is the region to leave unwritten. A missing mask, or one that misses the box, means
// fill all; one that covers the box means fill none.
kvlFillMode kvlConverter::checkMask(const kvlTile3D& b) const {
    if (mask_.nx < 1 || mask_.ny < 1 || mask_.nz < 1) return kvlFillAll;
    kvlTile3D m = intersect(b, mask_);
    if (isEmpty(m)) return kvlFillAll;
    if (m.x == b.x && m.y == b.y && m.z == b.z && m.nx == b.nx && m.ny == b.ny && m.nz == b.nz)
        return kvlFillNone;
    return kvlFillOutside;
}

bool kvlConverter::clipInForce() const {
    return clipFlag_ && clip_.nx >= 1 && clip_.ny >= 1 && clip_.nz >= 1;
}

int32_t kvlConverter::imageChan(int32_t k) const {
    return chanList_ ? chanList_[k] : firstChan_ + k;
}

// The inverse of imageChan(). When a channel is listed twice the first buffer channel wins, and a
// negative image channel matches nothing.
int32_t kvlConverter::bufferChanOf(int32_t ic) const {
    if (ic < 0) return -1;
    if (chanList_) {
        for (int32_t j = 0; j < chans_; ++j)
            if (chanList_[j] == ic) return j;
        return -1;
    }
    int64_t j = int64_t(ic) - firstChan_;
    return j >= 0 && j < chans_ ? int32_t(j) : -1;
}

// Value index of image position (x, y, z) in buffer channel k. With flipX, tile x = 0, nx = 4 and
// stride -1, x = 0 gives (0 - 3) * -1 = 3 and x = 3 gives 0.
int64_t kvlConverter::position(int64_t x, int64_t y, int64_t z, int32_t k) const {
    return (x - tile_.x - (flipX_ ? tile_.nx - 1 : 0)) * xStride_ +
           (y - tile_.y - (flipY_ ? tile_.ny - 1 : 0)) * yStride_ + (z - tile_.z) * zStride_ +
           k * chanStride_;
}

// Writes box b of this converter from s. No bounds are checked here, so b must already lie inside
// both tiles.
void kvlConverter::convertBox(const kvlConverter& s, const kvlTile3D& b) const {
    Kernel kernel = kvl_detail::kernelFor(type_, s.type_);
    if (!kernel || isEmpty(b)) return;

    bool sameX = !transpose_ && !s.transpose_ && flipX_ == s.flipX_;
    bool raw = !s.pixelFlag_ && sameX && s.xStride_ != 0 && rawCompatible(type_, s.type_);
    // Zero marks bit data, whose positions count bits and need the separate byte test below.
    int64_t valueBytes = type_ == kvlBit ? 0 : kvlDataSize(type_, 1);

    // Moves n values between two runs; equal unit steps on both sides and a
    // raw-compatible type pair make it a byte copy from the low ends.
    auto run = [&](int64_t dpos, int64_t dstep, int64_t spos, int64_t sstep, int64_t n) {
        if (raw && dstep == sstep && (dstep == 1 || dstep == -1)) {
            // With step -1 the start is the highest position: dpos = 3 and n = 4 cover 0 to 3, so
            // the copy begins at 0. Both sides run backwards, so ascending bytes still pair up
            // correctly.
            int64_t dlow = dstep < 0 ? dpos - (n - 1) : dpos;
            int64_t slow = sstep < 0 ? spos - (n - 1) : spos;
            auto* d = static_cast<unsigned char*>(data_);
            const auto* src = static_cast<const unsigned char*>(s.data_);
            if (valueBytes) {
                // Source and destination runs may overlap in one buffer, which memcpy would not
                // allow.
                std::memmove(d + dlow * valueBytes, src + slow * valueBytes,
                             size_t(n * valueBytes));
                return;
            }
            // Bits can be copied as bytes only when both starts and the count fall on byte
            // boundaries; other runs go to the kernel.
            if (dlow % 8 == 0 && slow % 8 == 0 && n % 8 == 0) {
                std::memmove(d + dlow / 8, src + slow / 8, size_t(n / 8));
                return;
            }
        }
        kernel(data_, dpos, dstep, s.data_, spos, sstep, n);
    };

    // All channels of a row as one run when the layouts correspond.
    bool oneRun = sameX && !s.pixelFlag_ && order_ == kvlInterleaved &&
                  s.order_ == kvlInterleaved && chans_ == s.chans_;
    // A negative channel must be skipped, but a single run would write it too, so it forces the
    // channel loop. The channel lists must also agree position by position.
    for (int32_t k = 0; oneRun && k < chans_; ++k)
        oneRun = imageChan(k) >= 0 && imageChan(k) == s.imageChan(k);
    if (oneRun) {
        // Under flipX the highest x has the lowest address, so starting there lets the whole row
        // run with step 1, channels in their stored order.
        int64_t lowX = flipX_ ? int64_t(b.x) + b.nx - 1 : b.x;
        for (int64_t z = b.z; z < int64_t(b.z) + b.nz; ++z)
            for (int64_t y = b.y; y < int64_t(b.y) + b.ny; ++y)
                run(position(lowX, y, z, 0), 1, s.position(lowX, y, z, 0), 1,
                    int64_t(b.nx) * chans_);
        return;
    }

    for (int32_t k = 0; k < chans_; ++k) {
        // Channels are paired by image channel, not by buffer index. One the source lacks leaves
        // the destination values untouched.
        int32_t j = s.bufferChanOf(imageChan(k));
        if (j < 0) continue;
        for (int64_t z = b.z; z < int64_t(b.z) + b.nz; ++z)
            for (int64_t y = b.y; y < int64_t(b.y) + b.ny; ++y)
                run(position(b.x, y, z, k), xStride_, s.position(b.x, y, z, j), s.xStride_, b.nx);
    }
}

// Moves values; the settings of this converter stay as they are. The clips of both sides apply,
// but only the source's mask does. Null data or an empty common area makes it a no-op.
kvlConverter& kvlConverter::operator=(const kvlConverter& source) {
    if (this == &source || !data_ || !source.data_) return *this;

    kvlTile3D a = clipInForce() ? intersect(tile_, clip_) : tile_;
    if (isEmpty(a)) return *this;

    const kvlConverter* s = &source;
    kvlConverter widenedConv(source);  // a copy of the fields, not a conversion
    kvlPixel widened;
    kvlTile3D c;
    if (source.pixelFlag_) {
        if (source.chans_ < chans_) {
            // Widen the pixel to this buffer's type and channels, channel by
            // channel onto this buffer's channels.
            kvlPixel original(source.type_, source.chans_, source.data_);
            // Missing channels repeat the pixel's last one, because getElem() clamps its index: a
            // one-channel 7 becomes 7, 7, 7 for three channels. The widened pixel owns the memory
            // widenedConv points to, so both live until the function returns.
            widened.convert(original, type_, chans_);
            widenedConv.data_ = widened.getData();
            widenedConv.type_ = type_;
            widenedConv.chans_ = chans_;
            widenedConv.chanList_ = chanList_;
            widenedConv.firstChan_ = firstChan_;
            s = &widenedConv;
        }
        // A pixel has no extent of its own, so it covers the whole destination area.
        c = source.clipInForce() ? intersect(a, source.clip_) : a;
    } else {
        kvlTile3D st = source.clipInForce() ? intersect(source.tile_, source.clip_) : source.tile_;
        c = intersect(a, st);
    }
    if (isEmpty(c)) return *this;

    switch (s->checkMask(c)) {
        case kvlFillAll: convertBox(*s, c); break;
        case kvlFillNone: break;
        // The area around the mask is split into six disjoint boxes, so no value is written twice.
        // For a 10 x 10 x 1 area with a 4 x 4 mask at (3, 3) they hold 0, 30, 12, 12, 30 and 0
        // values, which is 100 - 16 = 84.
        case kvlFillOutside: {
            kvlTile3D m = intersect(c, s->mask_);
            int64_t cx1 = int64_t(c.x) + c.nx, cy1 = int64_t(c.y) + c.ny, cz1 = int64_t(c.z) + c.nz;
            int64_t mx1 = int64_t(m.x) + m.nx, my1 = int64_t(m.y) + m.ny, mz1 = int64_t(m.z) + m.nz;
            const kvlTile3D parts[6] = {
                box(c.x, c.y, c.z, cx1, cy1, m.z),  // below the mask in z
                box(c.x, c.y, m.z, cx1, m.y, mz1),  // below in y
                box(c.x, m.y, m.z, m.x, my1, mz1),  // left in x
                box(mx1, m.y, m.z, cx1, my1, mz1),  // right in x
                box(c.x, my1, m.z, cx1, cy1, mz1),  // above in y
                box(c.x, c.y, mz1, cx1, cy1, cz1),  // above in z
            };
            for (const kvlTile3D& p : parts)
                if (!isEmpty(p)) convertBox(*s, p);
            break;
        }
    }
    return *this;
}

// ---------------------------------------------------------------------- pixel

kvlPixel::kvlPixel(kvlDataType type, int32_t chans, const void* data)
    : type_(kvlDataType(0)), chans_(0), data_(nullptr), capacity_(0) {
    set(type, chans, data);
}

// Members are set to empty first because set() reads capacity_ and may delete data_.
kvlPixel::kvlPixel(const kvlPixel& other)
    : type_(kvlDataType(0)), chans_(0), data_(nullptr), capacity_(0) {
    set(other.type_, other.chans_, other.data_);
}

kvlPixel& kvlPixel::operator=(const kvlPixel& other) {
    if (this != &other) set(other.type_, other.chans_, other.data_);
    return *this;
}

kvlPixel::~kvlPixel() { delete[] data_; }

// Reuses the buffer when it is large enough. Null data leaves reused bytes as they were, while a
// new buffer starts at zero.
void kvlPixel::set(kvlDataType type, int32_t chans, const void* data) {
    int64_t size = chans > 0 ? kvlDataSize(type, chans) : 0;
    if (size <= 0) {
        delete[] data_;
        data_ = nullptr;
        capacity_ = 0;
        // The type is remembered even without channels, so a later setElem() grows the pixel in
        // that type.
        type_ = type;
        chans_ = 0;
        return;
    }
    if (capacity_ < size) {
        delete[] data_;
        data_ = new unsigned char[size_t(size)]();
        capacity_ = size;
    }
    if (data && data != data_) std::memmove(data_, data, size_t(size));
    type_ = type;
    chans_ = chans;
}

double kvlPixel::getElem(int32_t i) const {
    if (chans_ <= 0 || !data_) return 0;
    // An index out of range takes the nearest channel; convert() depends on this to repeat the
    // last one.
    i = std::clamp(i, 0, chans_ - 1);
    return kvl_detail::readValue(type_, data_, i);
}

// Writing past the end grows the pixel and leaves the channels in between at zero: index 3 on a
// one-channel pixel gives four channels, with 1 and 2 zero. A pixel without a type becomes double.
void kvlPixel::setElem(double value, int32_t i) {
    if (i < 0) return;
    if (i >= chans_) {
        kvlDataType type = type_ ? type_ : kvlDouble;
        int64_t oldSize = data_ ? kvlDataSize(type_, chans_) : 0;
        int64_t size = kvlDataSize(type, int64_t(i) + 1);
        auto* grown = new unsigned char[size_t(size)]();
        if (oldSize > 0) std::memcpy(grown, data_, size_t(oldSize));
        delete[] data_;
        data_ = grown;
        capacity_ = size;
        type_ = type;
        chans_ = i + 1;
    }
    kvl_detail::storeValue(type_, data_, i, value);
}

void kvlPixel::convert(const kvlPixel& source, kvlDataType type, int32_t chans,
                       const int32_t* map) {
    int32_t n = chans > 0 ? chans : source.chans_;
    int64_t size = n > 0 ? kvlDataSize(type, n) : 0;
    if (size <= 0) {
        set(type, 0);
        return;
    }
    // The result is built in a new buffer and the old one freed afterwards, since source may be
    // this very pixel.
    auto* out = new unsigned char[size_t(size)]();
    for (int32_t k = 0; k < n; ++k)
        kvl_detail::storeValue(type, out, k, source.getElem(map ? map[k] : k));
    delete[] data_;
    data_ = out;
    capacity_ = size;
    type_ = type;
    chans_ = n;
}

// Compares stored bytes, not numeric values, so 0.0 and -0.0 differ. Two empty pixels of one type
// are equal.
bool kvlPixel::operator==(const kvlPixel& other) const {
    if (type_ != other.type_ || chans_ != other.chans_) return false;
    int64_t size = kvlDataSize(type_, chans_);
    return size <= 0 || std::memcmp(data_, other.data_, size_t(size)) == 0;
}
