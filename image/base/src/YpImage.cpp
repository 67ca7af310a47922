/*
 * Holds one raster as interleaved 8-bit samples, filled from an image file through kvl or from
 * caller pixels, and can resize, describe and write it. A read opens the file, picks an image,
 * fetches its samples, then either expands colour indices into colours or checks the pixels for
 * grey and alpha. The file stays open after a successful read, because property queries, colour
 * map lookups and reads by index go back to it. The keepData flag decides whether the object frees
 * its pixels, so code that swaps buffers has to go through the helpers that honour it. Channel
 * conversion and resizing between caller buffers exist outside the authoring build, writing only
 * inside it.
 */
#include <imagebase/YpImage.h>
#include <imagebase/YpZoom.h>

#include "YpSupport.h"

#include <kvl/kvlDatabase.h>
#include <kvl/kvlFile.h>
#include <kvl/kvlFormat.h>
#include <kvl/kvlLut.h>

#include <sys/stat.h>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace {

// Items of the format modules that the image object reads. Item numbers are
// per format, so each is asked only of the format that defines it.
constexpr int32_t gifTransparentIndex = 0;
constexpr int32_t jpegQuality = 1;
constexpr int32_t gifFrameDuration = 3;
constexpr int32_t gifXPosition = 6;
constexpr int32_t gifYPosition = 7;
constexpr int32_t pngPaletteAlpha = 12;

// A format that is not listed counts as three components, the same as RGB.
int32_t componentsOf(int32_t colorFormat) {
    switch (colorFormat) {
        case YpLuminance: return 1;
        case YpLuminanceAlpha: return 2;
        case YpRGBA: return 4;
    }
    return 3;
}

// Accepts a null file and a file without a format, so callers can test the format before they ask
// for a format-specific item.
bool formatIs(const kvlFile* file, const char* name) {
    return file && file->getFormat() && std::strcmp(file->getFormat()->getName(), name) == 0;
}

// A byte count of zero or below gives null, so a size that could not be computed and a failed
// malloc reach the caller as the same case. The memory has to be released with free.
unsigned char* allocatePixels(int64_t bytes) {
    return bytes > 0 ? static_cast<unsigned char*>(std::malloc(size_t(bytes))) : nullptr;
}

// A depth of 0 counts as one slice. The first cast makes the whole product 64-bit.
int64_t pixelCount(const YpImage& image) {
    return int64_t(image.width) * image.height * (image.depth > 0 ? image.depth : 1);
}

// Needs at least three components per pixel, since it compares the first three and ignores a
// fourth. The attribute is there because the only call is left out of the authoring build.
[[maybe_unused]] bool allGrey(const unsigned char* p, int64_t pixels, int32_t comps) {
    for (int64_t i = 0; i < pixels; ++i, p += comps)
        if (p[0] != p[1] || p[0] != p[2]) return false;
    return true;
}

// Takes the last component of each pixel as alpha: with two components, pixel 3 is tested at byte
// 7. One value other than 0 and 255 is enough for false.
bool alphaAllOrNothing(const unsigned char* p, int64_t pixels, int32_t comps) {
    if (!p) return true;
    for (int64_t i = 0; i < pixels; ++i)
        if (p[i * comps + comps - 1] != 0 && p[i * comps + comps - 1] != 255) return false;
    return true;
}

// Converts through a 64-bit integer, which keeps the low eight bits: 300.7 becomes 300 and then
// 44. The range test comes first because converting a double that does not fit the integer is
// undefined; NaN fails the test too and gives 0.
unsigned char truncateToByte(double v) {
    return v > -1e18 && v < 1e18 ? static_cast<unsigned char>(int64_t(v)) : 0;
}

}  // namespace

YpImage::YpImage() : YpImage(YpRenderBottomUp) {}

YpImage::YpImage(int32_t format) : renderFormat(format) {}

// With `copy` the object owns a duplicate; without it the caller's buffer is wrapped and keepData
// stops the object from freeing it. Bad arguments or failed memory return before any size is set.
// The closing format check may swap grey RGB for a smaller buffer of the object's own, which
// leaves the wrapped one untouched.
YpImage::YpImage(int32_t format, unsigned char* pixels, int32_t w, int32_t h, int32_t colorFormat,
                 int32_t copy)
    : renderFormat(format) {
    const int32_t comps = componentsOf(colorFormat);
    const int64_t bytes = kvlImageBytes(kvlUChar, w, h, 1, comps);
    if (!pixels || w < 1 || h < 1 || bytes <= 0) return;
    if (copy) {
        data = allocatePixels(bytes);
        if (!data) return;
        std::memcpy(data, pixels, size_t(bytes));
    } else {
        data = pixels;
        keepData = 1;
    }
    width = w;
    height = h;
    depth = 1;
    components = comps;
    verifyFormat();
}

YpImage::~YpImage() {
    dropPixels();
    closeFile("Error closing output file\n");
}

// Asking for the pixels hands them over: the object still points to them but no longer frees them,
// so the caller has to, for instance with freeData.
unsigned char* YpImage::getData() {
    keepData = 1;
    return data;
}

void YpImage::freeData(void* buffer) { std::free(buffer); }

const char* YpImage::getFileName() const { return file ? file->getFileName() : nullptr; }

// Clearing keepData along with the pointer matters, as the next buffer stored would otherwise
// count as the caller's and not be freed.
void YpImage::dropPixels() {
    if (data && !keepData) std::free(data);
    data = nullptr;
    keepData = 0;
}

// Leaves the file open and the other property bits alone, so another image of the same file can
// still be read.
void YpImage::makeEmpty() {
    dropPixels();
    width = height = depth = components = 0;
    properties &= ~YpAllOrNothingAlpha;
}

// Counterpart of the ypFileOpened call in readImage. The two have to stay paired, because shutdown
// relies on the count of open files.
void YpImage::closeFile(const char* failureText) {
    if (!file) return;
    kvlStatus status = file->close();
    file = nullptr;
    ypFileClosed();
    if (status) ypDebugOutput(failureText);
}

// Takes ownership of `pixels`, which must come from malloc. The old buffer may be freed here, so
// callers finish reading it first. Width, height and depth are left to the caller.
void YpImage::replacePixels(unsigned char* pixels, int32_t comps) {
    if (data && !keepData) std::free(data);
    data = pixels;
    keepData = 0;
    components = comps;
}

// ------------------------------------------------------------------ reading

int32_t YpImage::readImage(const std::string& name) {
    closeFile("Error closing input file\n");
    // An existing file is opened by its name, whatever characters it holds;
    // only a name that is no file may carry a format or an index.
    std::string spec = name;
    struct stat st;
    if (!name.empty() && ::stat(name.c_str(), &st) == 0) spec = ypLiteralFileSpec(name);
    kvlFile* opened = nullptr;
    try {
        opened = kvlFile::open(-1, spec.c_str(), 0, nullptr, nullptr);
    } catch (...) {
        opened = nullptr;
    }
    // The old pixels go as well, so that a failed open does not leave the previous image looking
    // like the result.
    if (!opened) {
        makeEmpty();
        return YpOpenFailed;
    }
    file = opened;
    ypFileOpened();
    // An index of -1 selects nothing, so the current image of the newly opened file is read.
    return readImage(-1);
}

int32_t YpImage::readImage(int32_t index) {
    if (!file) return YpNothingDone;
    // An index outside 1 to the image count is not an error: the selection stays and the file's
    // current image is read.
    if (index > 0 && index <= file->getNumImgs()) file->setCurrentImg(index);

    kvlSize size;
    // For bottom-up rendering the size and the samples are both requested in lower-left
    // orientation; otherwise the file's own orientation decides the size.
    file->getSize(size, renderFormat == YpRenderBottomUp ? kvlLowerLeft : file->getOrientation());
    const int32_t result = readPixels(size.x, size.y, size.z, size.c);
    if (result == YpSuccess) return result;
    // Needed even though readPixels starts from an empty image: when the colour map step fails,
    // the raw indices are already stored as pixels.
    makeEmpty();
#ifndef YP_AUTHORING_BUILD
    // Only a read failure closes the file. After a memory failure it stays open, so the read can
    // be tried again, for example under other size limits.
    if (result == YpReadFailed) closeFile("Error closing image file\n");
#endif
    return result;
}

// Reads the whole current image as 8-bit samples. Samples of other types are
// scaled from the file's value range; colour indices are taken as they are.
int32_t YpImage::readPixels(int32_t x, int32_t y, int32_t z, int32_t c) {
    // The old pixels go before the new ones are allocated, so the two are not in memory together.
    makeEmpty();
    if (x < 1 || y < 1 || z < 1 || c < 1 || c > 4) return YpReadFailed;
    const int64_t bytes = kvlImageBytes(kvlUChar, x, y, z, c);
    // An image beyond the limits is reported as a memory failure before anything is allocated for
    // it.
    if (bytes < 0 || !kvlImageWithinLimits(kvlUChar, x, y, z, c)) return YpNoMemory;
    unsigned char* pixels = allocatePixels(bytes);
    if (!pixels) return YpNoMemory;

    const kvlOrientation orientation =
        renderFormat == YpRenderBottomUp ? kvlLowerLeft : kvlOrientation(0);
    const bool indexed = file->getColorModel() == kvlColorIndex;
    const kvlDataType type = file->getDataType();
    kvlStatus status = kvlSuccess;
    try {
        // Byte samples and colour indices are fetched straight into the final buffer. Indices must
        // not be scaled, or they would point at other map entries.
        if (type == kvlUChar || indexed) {
            kvlConfig config(kvlUChar, kvlInterleaved, c, nullptr, 0, orientation);
            status = file->getTile(0, 0, 0, x, y, z, pixels, &config);
        } else {
            // The other sample types pass through a temporary float buffer, four times the size of
            // the final pixels.
            const int64_t wide = kvlImageBytes(kvlFloat, x, y, z, c);
            float* values = wide > 0 ? static_cast<float*>(std::malloc(size_t(wide))) : nullptr;
            if (!values) {
                std::free(pixels);
                return YpNoMemory;
            }
            kvlConfig config(kvlFloat, kvlInterleaved, c, nullptr, 0, orientation);
            status = file->getTile(0, 0, 0, x, y, z, values, &config);
            double lo = 0, hi = 0;
            // Without a usable range from the file, the full range of its sample type is used.
            if (file->getScaleMinMax(lo, hi) != kvlSuccess || !(hi > lo)) {
                lo = kvlDataMin(type);
                hi = kvlDataMax(type);
            }
            // Maps lo to 0 and hi to 255, rounding to nearest: with a range of 0 to 65535, the
            // sample 32768 gives 127.502, plus 0.5 and floored 128. An empty range gives scale 0
            // and therefore black.
            const double scale = hi > lo ? 255.0 / (hi - lo) : 0.0;
            // The status test in the loop condition keeps a failed fetch from being converted.
            // Values outside the range are clamped to 0 or 255.
            for (int64_t i = 0; i < bytes && status == kvlSuccess; ++i) {
                const double v = std::floor((values[i] - lo) * scale + 0.5);
                pixels[i] = v <= 0 ? 0 : v >= 255 ? 255 : static_cast<unsigned char>(v);
            }
            std::free(values);
        }
    } catch (...) {
        status = kvlReadFailed;
    }
    if (status != kvlSuccess) {
        std::free(pixels);
        return YpReadFailed;
    }

    // The members are set only once the samples are complete. The two steps that follow work on
    // them and may replace both the pixels and the component count.
    data = pixels;
    keepData = 0;
    width = x;
    height = y;
    depth = z;
    components = c;
    // Skips verifyFormat, since the expansion does its own grey reduction and sets the alpha bit
    // itself.
    if (indexed) return fromCMtoRGBA();
    verifyFormat();
    return YpSuccess;
}

int32_t YpImage::readImageData(const void*) { return YpNothingDone; }

// The limits are held by kvl, not by the image; readPixels tests them before it allocates.
int32_t YpImage::setSizeLimits(int32_t maxWidth, int32_t maxHeight, int64_t maxBytes) {
    return kvlSetImageLimits({maxWidth, maxHeight, maxBytes}) ? YpSuccess : YpBadArguments;
}

void YpImage::getSizeLimits(int32_t& maxWidth, int32_t& maxHeight, int64_t& maxBytes) {
    const kvlImageLimits limits = kvlGetImageLimits();
    maxWidth = limits.maxWidth;
    maxHeight = limits.maxHeight;
    maxBytes = limits.maxBytes;
}

const char* YpImage::knownFormat(const void* buffer, int32_t length) {
    kvlDatabase* entry = kvlDatabase::findByMagic(buffer, length);
    return entry ? entry->getName() : nullptr;
}

// Expects `data` to hold one index byte per pixel of the file's current image. The result has 1 to
// 4 components, depending on whether the file gives transparency and whether the pixels are grey.
int32_t YpImage::fromCMtoRGBA() {
    kvlColormap* map = nullptr;
    if (file->getColormap(map) != kvlSuccess || !map || map->getLength() < 1 ||
        map->getNumChans() < 1) {
        ypDebugOutput("Error reading colour map\n");
        return YpReadFailed;
    }
    const int32_t entries = map->getLength();
    const int32_t mapChans = map->getNumChans();

    int32_t comps = 3;
    unsigned char alpha[256];
    // Every index starts opaque, so the formats below only have to lower the entries they name.
    std::memset(alpha, 255, sizeof alpha);
    if (formatIs(file, "GIF")) {
        int32_t index = -1;
        // An index of -1 means no transparent colour, and the pixels then get no alpha. The mask
        // keeps the index inside the table.
        if (file->getItem(gifTransparentIndex, &index) == kvlSuccess && index != -1) {
            comps = 4;
            alpha[index & 0xff] = 0;
        }
    } else if (formatIs(file, "PNG")) {
        int32_t flag = 0, count = 0;
        unsigned char* table = nullptr;
        if (file->getItem(pngPaletteAlpha, &flag, &count, &table) != kvlSuccess) {
            ypDebugOutput("Error reading PNG alpha\n");
        } else if (flag == 1 && count > 0 && count <= entries && table) {
            // The table may be shorter than the map: with two entries, indices 0 and 1 take their
            // alpha from it and the rest stay opaque.
            comps = 4;
            for (int32_t i = 0; i < count && i < 256; ++i) alpha[i] = table[i];
        }
    } else {
        ypDebugOutput("Warning! fromCMtoRGBA ignoring alpha.\n");
    }

    // Indices are bytes: one colour per possible index, black past the map.
    unsigned char rgb[256][3] = {};
    // Map entries are addressed by domain value, not by position: entry i lies at first + i *
    // step. A map with fewer than three channels repeats its last one, so a single channel gives
    // grey.
    const double first = map->getDomainMin(), step = map->getDomainStep();
    for (int32_t i = 0; i < 256 && i < entries; ++i)
        for (int32_t ch = 0; ch < 3; ++ch)
            rgb[i][ch] =
                truncateToByte(map->getVal(first + i * step, ch < mapChans ? ch : mapChans - 1));

    const int64_t pixels = pixelCount(*this);
    unsigned char* out = allocatePixels(kvlImageBytes(kvlUChar, pixels, 1, 1, comps));
    if (!out) return YpNoMemory;
    bool grey = true;
    for (int64_t p = 0; p < pixels; ++p) {
        const unsigned char index = data[p];
        unsigned char* o = out + p * comps;
        o[0] = rgb[index][0];
        o[1] = rgb[index][1];
        o[2] = rgb[index][2];
        if (comps == 4) o[3] = alpha[index];
        // Judges the colours that pixels really use, so an unused coloured map entry does not
        // prevent the reduction to luminance.
        grey = grey && o[0] == o[1] && o[0] == o[2];
    }
    if (grey) {
        // Luminance, with the alpha following it.
        const int32_t reduced = comps == 4 ? 2 : 1;
        // Packs in place, which works only from front to back: the write position never passes the
        // read position. Going from 4 components to 2, pixel 1 is read at bytes 4 and 7 and
        // written at 2 and 3.
        for (int64_t p = 0; p < pixels; ++p) {
            out[p * reduced] = out[p * comps];
            if (reduced == 2) out[p * reduced + 1] = out[p * comps + 3];
        }
        comps = reduced;
        // If shrinking fails, the old block is still valid and merely larger than needed, so that
        // is no error.
        if (void* smaller = std::realloc(out, size_t(pixels * comps)))
            out = static_cast<unsigned char*>(smaller);
    }
    replacePixels(out, comps);
    // The alpha bit describes these pixels, not the ones read before them.
    if ((comps == 2 || comps == 4) && alphaAllOrNothing(data, pixels, comps))
        properties |= YpAllOrNothingAlpha;
    else
        properties &= ~YpAllOrNothingAlpha;
    return YpSuccess;
}

void YpImage::verifyFormat() {
#ifndef YP_AUTHORING_BUILD
    // A successful conversion also changes `components`, so the alpha test below has to come after
    // it and sees the reduced layout.
    if (data && components >= 3 && allGrey(data, pixelCount(*this), components))
        convertImage(components == 3 ? YpRGB : YpRGBA,
                     components == 3 ? YpLuminance : YpLuminanceAlpha);
#endif
    if ((components == 2 || components == 4) &&
        alphaAllOrNothing(data, pixelCount(*this), components))
        properties |= YpAllOrNothingAlpha;
    else
        properties &= ~YpAllOrNothingAlpha;
}

// --------------------------------------------------------------- properties

int32_t YpImage::getProperty(int32_t mask) {
    // Answers one property per call: the first match in this order wins, even if the mask holds
    // further bits.
    if (mask & YpQuality) {
        if (!file) return 0;
        int32_t value = 0;
        if (!formatIs(file, "JPEG") || file->getItem(jpegQuality, &value) != kvlSuccess)
            ypDebugOutput("Error reading image quality\n");
        return value;
    }
    if (mask & YpAllOrNothingAlpha) return mask & properties;
    if (mask & YpImageCount) return file ? file->getNumImgs() : 0;
    if (mask & YpFrameDuration) {
        if (!file) return 0;
        int32_t value = 0;
        if (!formatIs(file, "GIF") || file->getItem(gifFrameDuration, &value) != kvlSuccess) {
            ypDebugOutput("Error reading frame duration.\n");
            // Unlike the other queries, a failure here returns a nonzero default, so the frame
            // still has a duration.
            return 10;
        }
        // Longer frames stay at the longest duration the property can carry.
        return value < 0 ? 0 : value > 255 ? 255 : value;
    }
    if (mask & (YpXPosition | YpYPosition)) {
        if (!file) return 0;
        int32_t value = 0;
        const int32_t item = (mask & YpXPosition) ? gifXPosition : gifYPosition;
        if (!formatIs(file, "GIF") || file->getItem(item, &value) != kvlSuccess) {
            ypDebugOutput("Error reading position.\n");
            return 0;
        }
        // Cuts the position to 16 bits, so a negative value comes back as a large one: -1 reads as
        // 65535.
        return value & 0xffff;
    }
    return 0;
}

void YpImage::setProperty(int32_t mask, int32_t value) {
    // Without an open file, a quality request falls through to the alpha test.
    if ((mask & YpQuality) && file) {
        if (!formatIs(file, "JPEG") || file->setItem(jpegQuality, value) != kvlSuccess)
            ypDebugOutput("Error setting image quality\n");
    } else if (mask & YpAllOrNothingAlpha) {
        properties |= YpAllOrNothingAlpha;
    }
}

// ------------------------------------------------------- converting, resizing

int32_t YpImage::convertImage(int32_t from, int32_t to) {
#ifdef YP_AUTHORING_BUILD
    (void)from;
    (void)to;
    return 0;
#else
    // Kept source channels per target channel.
    static const struct {
        // keep[ch] is the source channel copied to target channel ch. From RGBA to luminance with
        // alpha, {0, 3} takes red and alpha. Luminance is therefore the plain red value, which is
        // exact only for grey pixels: (200, 10, 10) becomes 200.
        int32_t from, to;
        int32_t keep[3];
    } table[] = {
        {YpLuminanceAlpha, YpLuminance, {0}}, {YpRGB, YpLuminance, {0}},
        {YpRGBA, YpRGB, {0, 1, 2}},           {YpRGBA, YpLuminanceAlpha, {0, 3}},
        {YpRGBA, YpLuminance, {0}},
    };
    for (const auto& row : table) {
        if (row.from != from || row.to != to) continue;
        // The format constants double as component counts here and in the index arithmetic below.
        if (components != from || !data) return 0;
        const int64_t pixels = pixelCount(*this);
        unsigned char* out = allocatePixels(kvlImageBytes(kvlUChar, pixels, 1, 1, to));
        if (!out) return 0;
        for (int64_t p = 0; p < pixels; ++p)
            for (int32_t ch = 0; ch < to; ++ch) out[p * to + ch] = data[p * from + row.keep[ch]];
        // Runs only after the copy, as the loop reads the old pixels. Until this point a failure
        // leaves the image unchanged.
        replacePixels(out, to);
        return 1;
    }
    return 0;
#endif
}

// Row reader for the image's own pixels; `image` is the object that resizeImage passes as user
// data. Rows are numbered within the first slice, so later slices of a volume are not reached.
int32_t YpImage::readRow(uint16_t* row, int32_t index, void* image) {
    const auto* self = static_cast<const YpImage*>(image);
    if (!self || !row || !self->data || index < 0 || index >= self->height) return -1;
    const size_t n = size_t(self->width) * size_t(self->components);
    const unsigned char* source = self->data + size_t(index) * n;
    for (size_t i = 0; i < n; ++i) row[i] = source[i];
    return 0;
}

namespace {

// Point-samples `rows` rows of the resampler into 8-bit pixels. Returns 1, or
// 0 after the debug text of the failing step.
int32_t resample(int32_t sourceWidth, int32_t sourceHeight, int32_t targetWidth,
                 int32_t targetHeight, int32_t comps, YpZoomRowReader reader, void* userData,
                 uint16_t* work, unsigned char* target) {
    // The resampler counts in 16 bits.
    YpZoom* zoom = nullptr;
    // Checked before the casts, which would otherwise wrap: a width of 65536 would become 0.
    // Larger sizes leave `zoom` null and end in the same error as a failed creation.
    if (sourceWidth <= 0xffff && sourceHeight <= 0xffff && targetWidth <= 0xffff &&
        targetHeight <= 0xffff)
        zoom = newZoom(uint16_t(sourceWidth), uint16_t(sourceHeight), uint16_t(targetWidth),
                       uint16_t(targetHeight), 0, 255, reader, comps, YpZoomPoint, 0.5f);
    if (!zoom) {
        ypDebugOutput("resizeImage: Error creating zoom object");
        return 0;
    }
    const int64_t rowValues = int64_t(targetWidth) * comps;
    for (int32_t i = 0; i < targetHeight; ++i) {
        // Target rows are stored back to back, so `work` must have room for target width x target
        // height x components values.
        if (zoomRow(zoom, work + i * rowValues, i, userData) < 0) {
            freeZoom(zoom);
            ypDebugOutput("resizeImage: Error resizing texture");
            return 0;
        }
    }
    freeZoom(zoom);
    const int64_t values = rowValues * targetHeight;
    // The row readers only widen bytes and point sampling does not mix values, so narrowing them
    // again loses nothing.
    for (int64_t v = 0; v < values; ++v) target[v] = static_cast<unsigned char>(work[v]);
    return 1;
}

}  // namespace

int32_t YpImage::resizeImage(int32_t w, int32_t h) {
    if (!data || w < 1 || h < 1) return YpBadArguments;
    // The resampler delivers 16-bit values, so a work buffer twice the size of the new pixels is
    // needed for the duration of the call.
    const int64_t workBytes = kvlImageBytes(kvlUShort, w, h, 1, components);
    const int64_t bytes = kvlImageBytes(kvlUChar, w, h, 1, components);
    uint16_t* work =
        workBytes > 0 ? static_cast<uint16_t*>(std::malloc(size_t(workBytes))) : nullptr;
    if (!work) {
        ypDebugOutput("resizeImage: Error creating zoom output buffer");
        return 0;
    }
    // The new pixels are allocated before the old ones go, so that a failure
    // leaves the image as it was.
    unsigned char* out = allocatePixels(bytes);
    if (!out) {
        std::free(work);
        return YpNoMemory;
    }
    // The old pixels, width and height must stay in place during this call, because readRow reads
    // through them.
    const int32_t result = resample(width, height, w, h, components, readRow, this, work, out);
    std::free(work);
    if (result != 1) {
        std::free(out);
        return result;
    }
    // From here nothing can fail, so pixels and sizes change together. The depth becomes 1 because
    // only the first slice was sampled.
    replacePixels(out, components);
    width = w;
    height = h;
    depth = 1;
    return YpSuccess;
}

#ifndef YP_AUTHORING_BUILD

namespace {

// Describes a caller's buffer to readBufferRow. With one byte per sample, rowBytes is also the
// number of values in a row.
struct BufferRows {
    const unsigned char* pixels;
    int32_t rowBytes;
    int32_t rows;
};

int32_t readBufferRow(uint16_t* row, int32_t index, void* userData) {
    const auto* b = static_cast<const BufferRows*>(userData);
    if (index < 0 || index >= b->rows) return -1;
    // The 64-bit product keeps the offset right for buffers of more than 2 GB.
    const unsigned char* source = b->pixels + int64_t(index) * b->rowBytes;
    for (int32_t i = 0; i < b->rowBytes; ++i) row[i] = source[i];
    return 0;
}

}  // namespace

// Works on caller memory alone and touches no image. `target` needs one byte and `work` one 16-bit
// value per target sample: 64 x 32 pixels of 3 components make 6144 of each. Both sizes must have
// the same component count.
int32_t YpImage::resizeImageWithBuf(const unsigned char* source, unsigned char* target,
                                    uint16_t* work, const YpSize& s, const YpSize& t) {
    if (!source || !target || !work || s.components != t.components) return 0;
    if (s.width < 1 || s.height < 1 || t.width < 1 || t.height < 1 || s.components < 1)
        return YpBadArguments;
    // Has to precede the next statement, where the same product is computed in 32 bits.
    if (int64_t(s.width) * s.components > INT32_MAX) return 0;
    BufferRows rows{source, s.width * s.components, s.height};
    return resample(s.width, s.height, t.width, t.height, s.components, readBufferRow, &rows, work,
                    target);
}

void YpImage::shutdown() {
    // Unloading the format modules under an open file would leave it without code.
    if (ypOpenFileCount() > 0) {
        // The request is refused, not postponed: the caller has to close the files and call again.
        ypDebugOutput("YpImage::shutdown: image files are still open\n");
        return;
    }
    kvlShutdown();
}

#endif

// ------------------------------------------------------------------ writing

int32_t YpImage::writeImage(const std::string& name) {
#ifndef YP_AUTHORING_BUILD
    (void)name;
    return YpNothingDone;
#else
    // Checked before anything is created, so that an existing file is never
    // replaced by nothing.
    if (!data || width < 1 || height < 1 || depth < 1 || components < 1 || components > 4)
        return YpNoMemory;

    // The layout is the pixels' own: a read may have expanded, converted or
    // resized them since the file described them.
    static const kvlColorModel models[] = {kvlLuminance, kvlLuminanceAlpha, kvlRGB, kvlRGBA};
    // The model is looked up by component count, so 3 components select models[2], which is RGB.
    const kvlSize dims(width, height, depth, components);
    kvlFileConfig config(&dims, kvlUChar, kvlInterleaved, models[components - 1], kvlOrientation(0),
                         kvlCompression(0), nullptr);
    kvlFile* out = nullptr;
    try {
        out = kvlFile::create(-1, ypLiteralFileSpec(name).c_str(), file, &config, nullptr, nullptr);
    } catch (...) {
        out = nullptr;
    }
    if (!out) return YpCreateFailed;

    // Lower-left is also the fallback for pixels without an open file, as there is then no
    // orientation to ask for.
    kvlOrientation orientation = kvlLowerLeft;
    if (renderFormat != YpRenderBottomUp && file) orientation = file->getOrientation();
    const kvlConfig pixels(kvlUChar, kvlInterleaved, components, nullptr, 0, orientation);
    kvlStatus status;
    try {
        status = out->setTile(0, 0, 0, width, height, depth, data, &pixels);
    } catch (...) {
        status = kvlWriteFailed;
    }
    // Reached after a failed write as well, so the created file is handed on together with its
    // status in either case.
    return ypFinishOutput(out, status);
#endif
}

int32_t YpImage::writeImage(int32_t) { return YpNothingDone; }

int32_t YpImage::writeImageData(void*) { return YpNothingDone; }
