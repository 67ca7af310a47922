/*
 * Holds one texture's pixels in a system-memory buffer and feeds them to the renderer's texture
 * table. A still image is converted once in setImage(). A streaming one gets its buffer from
 * allocate() and is then refilled through lock() and unlock(), which converts in place. Either way
 * use() registers the texture when it has no table index and makes it current in the view. reset()
 * undoes all of this and comes first in both setup paths.
 */
#include <render_d3d/TeskD3DTexture.h>

#include <render_d3d/TeskD3DView.h>

#include <algorithm>
#include <new>

namespace {

struct D3dLayout {
    int32_t sourceBytes;
    int32_t components;
    // Set for the layouts whose stored alpha can only be 0 or 255.
    bool binaryAlpha;
};

// Indexed by the source layout (TeskPixelFormat, with 11 as BGRA with a
// thresholded alpha in this back-end).
constexpr D3dLayout kD3dLayouts[14] = {
    {1, 1, false}, {3, 3, false}, {4, 4, false}, {4, 4, false}, {2, 2, false},
    {4, 4, true},  {4, 4, true},  {2, 2, true},  {4, 4, false}, {4, 4, true},
    {3, 3, false}, {4, 4, true},  {1, 3, false}, {1, 4, true},
};

// Images larger than this many pixels are refused rather than allocated.
constexpr int64_t kD3dMaxPixels = int64_t(1) << 26;

// The product is taken in 64 bits, so large sides cannot overflow. 8192 by 8192 is exactly the
// limit and passes; 8193 by 8192 is refused. The format check also guards the index into
// kD3dLayouts.
bool d3dImageFits(const TeskImage* image) {
    return image && image->format >= 0 && image->format <= 13 && image->width > 0 &&
           image->height > 0 && int64_t(image->width) * image->height <= kD3dMaxPixels;
}

// Nulls the pointer after the release, so dropping the same surface again does nothing.
template <class T>
void d3dDrop(T*& p) {
    if (p) p->Release();
    p = nullptr;
}

}  // namespace

TeskD3DTexture::~TeskD3DTexture() {
    // reset() may still call the renderer, which the view owns, so the reference on the view is
    // given up only afterwards.
    reset();
    if (view_) view_->release();
}

// Gives up only the device copy; the system and backup surfaces and the pixel buffer stay.
void TeskD3DTexture::releaseDeviceSurface() {
    d3dDrop(deviceSurface);
    loaded = false;
    handle = 0;
}

void TeskD3DTexture::releaseSurfaces() {
    releaseDeviceSurface();
    d3dDrop(systemSurface);
    d3dDrop(backupSurface);
}

void TeskD3DTexture::reset() {
    // Leaves the renderer's table first, while the index and the surfaces are still intact.
    if (tableIndex >= 0 && registeredIn) registeredIn->unregisterTexture(tableIndex);
    registeredIn = nullptr;
    releaseSurfaces();
    tableIndex = formatIndex = -1;
    colorKey = 0;
    binaryAlpha_ = false;
    components_ = width_ = height_ = rowBytes_ = 0;
    lastUse = 0;
    threshold_ = 128;
    locked_ = streaming_ = needsConversion_ = streamChanged_ = false;
    // Swapping with an empty vector frees the memory; clear() would keep the capacity.
    std::vector<uint8_t>().swap(data_);
}

// Any earlier image is gone even when this fails. The source pixels must not lie in this texture's
// own buffer, because reset() frees it before they are read.
bool TeskD3DTexture::setImage(const TeskImage* image) {
    reset();
    if (!d3dImageFits(image) || !image->pixels) return false;
    const D3dLayout& layout = kD3dLayouts[image->format];
    try {
        data_.resize(size_t(layout.components) * size_t(image->width) * size_t(image->height));
    } catch (const std::bad_alloc&) {
        reset();
        return false;
    }
    width_ = image->width;
    height_ = image->height;
    rowBytes_ = image->rowBytes;
    layout_ = image->format;
    threshold_ = std::clamp(image->threshold, 0, 255);
    components_ = layout.components;
    binaryAlpha_ = layout.binaryAlpha;
    // Needs width_, height_ and the resized buffer, so it runs after they are set.
    convert(image->pixels, layout_, threshold_);
    notified_ = false;
    return true;
}

// Writes the stored form of `source` (layout `layout`) into the buffer.
bool TeskD3DTexture::convert(const uint8_t* source, int32_t layout, int32_t threshold) {
    const D3dLayout& l = kD3dLayouts[layout];
    const size_t count = size_t(width_) * size_t(height_);
    uint8_t* out = data_.data();
    // With a threshold of 128, alpha 127 becomes 0 and 128 becomes 255; a threshold of 0 makes
    // every pixel opaque.
    auto binary = [threshold](uint8_t a) { return uint8_t(a >= threshold ? 255 : 0); };
    for (size_t i = 0; i < count; ++i) {
        const uint8_t* s = source + i * size_t(l.sourceBytes);
        uint8_t* d = out + i * size_t(l.components);
        switch (layout) {
            case 0:
            case 1:
            case 2:
            case 4: std::copy_n(s, l.components, d); break;
            // The leading byte moves to the end: 10, 20, 30, 40 is stored as 20, 30, 40, 10.
            case 3: d[0] = s[1], d[1] = s[2], d[2] = s[3], d[3] = s[0]; break;
            case 5: d[0] = s[0], d[1] = s[1], d[2] = s[2], d[3] = binary(s[3]); break;
            case 6: d[0] = s[1], d[1] = s[2], d[2] = s[3], d[3] = binary(s[0]); break;
            case 7: d[0] = s[0], d[1] = binary(s[1]); break;
            case 8: d[0] = s[2], d[1] = s[1], d[2] = s[0], d[3] = s[3]; break;
            case 9:
                d[0] = s[2], d[1] = s[1], d[2] = s[0];
                // Pure black is the transparent colour here; the fourth source byte is ignored.
                d[3] = (s[0] | s[1] | s[2]) ? 255 : 0;
                break;
            case 10: d[0] = s[2], d[1] = s[1], d[2] = s[0]; break;
            case 11: d[0] = s[2], d[1] = s[1], d[2] = s[0], d[3] = binary(s[3]); break;
            case 12:
            case 13: {
                const uint8_t v = s[0];
                d[0] = 0;
                d[1] = uint8_t((v >> 5) << 2);
                d[2] = uint8_t(v << 3);
                if (layout == 13) d[3] = v ? 255 : 0;
                if (layout == 13 && !v) d[1] = d[2] = 0;
                break;
            }
            default: return false;
        }
    }
    return true;
}

bool TeskD3DTexture::allocate(const TeskImage* image) {
    reset();
    if (!d3dImageFits(image)) return false;
    const D3dLayout& layout = kD3dLayouts[image->format];
    // The player writes source pixels; unlock converts them in place, so
    // the buffer holds the larger of the two forms.
    const size_t bytes = size_t(std::max(layout.sourceBytes, layout.components)) *
                         size_t(image->width) * size_t(image->height);
    try {
        // For layout 12, with 1 source byte and 3 stored ones, a 100 by 100 image gets 30000
        // bytes.
        data_.assign(bytes, 0);
    } catch (const std::bad_alloc&) {
        reset();
        return false;
    }
    width_ = image->width;
    height_ = image->height;
    rowBytes_ = image->rowBytes;
    layout_ = image->format;
    threshold_ = std::clamp(image->threshold, 0, 255);
    components_ = layout.components;
    binaryAlpha_ = layout.binaryAlpha;
    // The four layouts left out are those that convert() copies byte for byte.
    needsConversion_ = !(layout_ == 0 || layout_ == 1 || layout_ == 2 || layout_ == 4);
    streaming_ = true;
    return true;
}

// The pointer stays good until the buffer is replaced by reset(), setImage() or allocate().
bool TeskD3DTexture::lock(uint8_t** pixels) {
    if (data_.empty() || !pixels) return false;
    *pixels = data_.data();
    locked_ = true;
    return true;
}

// Converts whatever the buffer holds, so a whole frame in the source layout must be written before
// each call.
bool TeskD3DTexture::unlock() {
    if (needsConversion_ && !data_.empty()) {
        // The copy is needed because stored pixels can be wider than source ones: in layout 12,
        // writing pixel 0 would overwrite the source bytes of pixels 1 and 2.
        const std::vector<uint8_t> source(data_);
        convert(source.data(), layout_, threshold_);
    }
    locked_ = false;
    streamChanged_ = true;
    return true;
}

int32_t TeskD3DTexture::use(TeskView* view) {
    auto* d3dView = dynamic_cast<TeskD3DView*>(view);
    if (!d3dView || data_.empty()) return 0;
    if (!notified_ && listener_) {
        // Set before the call, so a listener that leads back into use() is not notified twice.
        notified_ = true;
        listener_->notify(8);
    }
    if (!view_) {
        view_ = d3dView;
        // This reference lasts until the destructor; reset() keeps it.
        view_->ref();
    }
    TeskD3DRenderer* renderer = view_->getRenderer();
    if (streaming_) {
        // A buffer between lock() and unlock() may be half written, so it is not drawn.
        if (locked_) return 0;
        // Rebuilt only when new pixels arrived: the surfaces hold the rest.
        if (tableIndex < 0) {
            tableIndex = renderer->registerTexture(this);
        } else if (streamChanged_ && !renderer->replaceTexture(tableIndex, this)) {
            // Without an index, a later use() registers the texture afresh.
            tableIndex = -1;
        }
        streamChanged_ = false;
    } else if (tableIndex < 0) {
        tableIndex = renderer->registerTexture(this);
    }
    return d3dView->setCurrentTexture(this) ? 1 : 0;
}
