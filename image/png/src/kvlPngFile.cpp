/*
 * Reads and writes single PNG images through libpng. The format object states which images are
 * possible and makes the file objects. To read, formatOpen() takes the header, fills in the image
 * attributes and leaves the stream at the pixels, which getPage() then delivers once and whole; to
 * write, createFile(), one setPage() and formatClose() follow each other. The stream, the libpng
 * structures and the colormap belong to the file object, and release() gives them up. A libpng
 * error jumps from errorFn() back into readHeader(), readRows(), startWriting() or writeRows(),
 * whichever set the jump buffer last.
 */
#include "kvlPngFile.h"

#include <kvl/kvlConverter.h>

#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cmath>
#include <csetjmp>
#include <cstring>
#include <ctime>

// The one format object: constructed, and so registered, when the module loads.
static kvlPngFormat pngFormat;

// ------------------------------------------------------------------ format

int32_t kvlPngFormat::typeIsSupported(kvlDataType t) {
    // PNG samples of 2 and 4 bits are missing because readHeader() widens them to 8. For writing,
    // createFile() narrows the choice further to kvlUChar.
    return t == kvlBit || t == kvlUChar || t == kvlUShort;
}

int32_t kvlPngFormat::colorModelIsSupported(kvlColorModel m) {
    return m == kvlLuminance || m == kvlRGB || m == kvlColorIndex || m == kvlRGBA ||
           m == kvlLuminanceAlpha;
}

int32_t kvlPngFormat::sizeIsSupported(int32_t, int32_t, int32_t z, int32_t c,
                                      kvlOrientation orientation) {
    // One to four channels run from gray to RGB with alpha, and PNG stores its rows from the top
    // down. The width and height are judged later, when a file is opened or created.
    return z == 1 && c >= 1 && c <= 4 && orientation == kvlUpperLeft;
}

int32_t kvlPngFormat::pageSizeIsSupported(int32_t x, int32_t y, int32_t, int32_t c, int32_t px,
                                          int32_t py, int32_t pz, int32_t pc, kvlOrientation) {
    return px == x && py == y && pz == 1 && pc == c;
}

kvlColorModel kvlPngFormat::getPreferredColorModel(int32_t chans) {
    // A count of 0 means that the caller has no preference, and gets RGB.
    return chans != 0 ? kvlColorModelFromChans(chans) : kvlRGB;
}

void kvlPngFormat::getPreferredPageSize(int32_t x, int32_t y, int32_t, int32_t c, int32_t& px,
                                        int32_t& py, int32_t& pz, int32_t& pc, kvlOrientation) {
    px = x;
    py = y;
    pz = 1;
    pc = c;
}

kvlFile* kvlPngFormat::newfileobj() { return new kvlPngFile; }

// -------------------------------------------------------------------- file

void kvlPngFile::errorFn(png_structp png, png_const_charp message) {
    auto* file = static_cast<kvlPngFile*>(png_get_error_ptr(png));
    kvlError(kvlSevError, "PNG file %s: %s", file->getFileName(), message);
    png_longjmp(png, 1);
}

// Returns normally, so libpng carries on after a warning.
void kvlPngFile::warningFn(png_structp png, png_const_charp message) {
    auto* file = static_cast<kvlPngFile*>(png_get_error_ptr(png));
    kvlError(kvlSevWarning, "PNG file %s: %s", file->getFileName(), message);
}

kvlPngFile::~kvlPngFile() { release(); }

// Can be called repeatedly and on a half-opened file, since each member is tested or may be null
// and is cleared afterwards. writing_ chooses the matching destroy function, so it must still
// describe png_ here; formatOpen() and createFile() therefore change it only after this call.
void kvlPngFile::release() {
    if (png_ && writing_)
        png_destroy_write_struct(&png_, info_ ? &info_ : nullptr);
    else if (png_)
        png_destroy_read_struct(&png_, info_ ? &info_ : nullptr, nullptr);
    png_ = nullptr;
    info_ = nullptr;
    delete colormap_;
    colormap_ = nullptr;
    delete[] histogram_;
    histogram_ = nullptr;
    delete[] paletteAlpha_;
    paletteAlpha_ = nullptr;
    // The stream reads a duplicate of a caller's descriptor, which stays open.
    if (stream_) std::fclose(stream_);
    stream_ = nullptr;
}

// What a libpng error means: the file ended early, or its data are corrupt.
kvlStatus kvlPngFile::libpngFailure() const {
    return stream_ && std::feof(stream_) ? kvlPrematureEOF : kvlCorruptData;
}

kvlStatus kvlPngFile::formatOpen() {
    release();
    passes_ = 1;
    pageRead_ = false;
    if (mode_ != 0) {
        kvlError(kvlSevError, "PNG file %s: access mode %d not supported for open", getFileName(),
                 mode_);
        return kvlUnsupportedByLibrary;
    }

    writing_ = false;
    if (kvlStatus s = openStream("rb", stream_)) return s;

    png_ = png_create_read_struct(PNG_LIBPNG_VER_STRING, this, errorFn, warningFn);
    if (png_) info_ = png_create_info_struct(png_);
    if (!png_ || !info_) {
        // errno is read before release(), whose freeing and closing may change it.
        kvlStatus s = kvlSystemStatus(kvlNoMemory, errno);
        release();
        return s;
    }

    kvlStatus s = readHeader();
    // The attributes describe the delivered layout, so they can be taken only after readHeader()
    // has set up the transformations.
    if (s == kvlSuccess) s = attributesFromInfo();
    if (s != kvlSuccess) release();
    return s;
}

// Reads the header and sets up the transformations; libpng errors return
// here through the jump buffer.
kvlStatus kvlPngFile::readHeader() {
    // At this stage damaged data mean that the file is no usable PNG, while libpngFailure() calls
    // them corrupt pixels later on. An early end of the file is reported alike in both.
    if (setjmp(png_jmpbuf(png_)))
        return stream_ && std::feof(stream_) ? kvlPrematureEOF : kvlBadFileFormat;

    png_init_io(png_, stream_);
    png_read_info(png_, info_);
    // Has to come before the transformations, because it needs the depth and channels as the file
    // stores them.
    if (kvlStatus s = checkClaimedSize()) return s;
    int depth = png_get_bit_depth(png_, info_);
    // Gray of 2 or 4 bits becomes 8 bits, a palette image caught by this test becomes RGB, and
    // transparency information becomes an alpha channel. One-bit images without transparency stay
    // packed, and 8-bit palette images without it stay indexes.
    if (depth == 2 || depth == 4 || png_get_valid(png_, info_, PNG_INFO_tRNS)) png_set_expand(png_);
    // Values are delivered in the machine's byte order.
    if (depth == 16) {
        // PNG stores the high byte first. If the first byte of the number 1 in memory is 1, the
        // machine stores the low byte first and the samples must be swapped.
        static const uint16_t probe = 1;
        if (*reinterpret_cast<const unsigned char*>(&probe) == 1) png_set_swap(png_);
    }
    // Gives 7 for an interlaced image and 1 otherwise. It must be asked before the update below,
    // after which the png_get functions report the transformed layout.
    passes_ = png_set_interlace_handling(png_);
    png_read_update_info(png_, info_);
    return kvlSuccess;
}

// The header's size must lie within the image limits (the bytes are checked
// once the delivered layout is known). Deflate makes at most 1032 bytes of
// one, and the rows (a filter byte each, then the samples, in one pass or
// seven) need at least height * (1 + width * bits / 8) bytes: a file too
// short for the rows its header claims is refused before anything is
// allocated or inflated.
kvlStatus kvlPngFile::checkClaimedSize() const {
    const kvlImageLimits limits = kvlGetImageLimits();
    const png_uint_32 claimedWidth = png_get_image_width(png_, info_);
    const png_uint_32 claimedHeight = png_get_image_height(png_, info_);
    if (claimedWidth > png_uint_32(limits.maxWidth) ||
        claimedHeight > png_uint_32(limits.maxHeight)) {
        kvlError(kvlSevError, "PNG file %s: image of %u x %u pixels is too large", getFileName(),
                 unsigned(claimedWidth), unsigned(claimedHeight));
        return kvlNoMemory;
    }
    struct stat st;
    const long position = std::ftell(stream_);
    // For a pipe or a device the amount of data left cannot be known, so the check is passed over.
    if (position < 0 || fstat(fileno(stream_), &st) != 0 || !S_ISREG(st.st_mode)) return kvlSuccess;
    // Doubles keep the products below from overflowing, whatever the header claims.
    const double width = png_get_image_width(png_, info_);
    const double height = png_get_image_height(png_, info_);
    const double bits = double(png_get_channels(png_, info_)) * png_get_bit_depth(png_, info_);
    // Rounding down keeps this a lower bound: 100 pixels of 1 bit count as 1 + 12 = 13 bytes,
    // although the packed row has 1 + 13.
    const double rows = height * (1 + std::floor(width * bits / 8));
    const double rest = double(st.st_size) - double(position);
    // An RGB image of 10000 x 10000 pixels at 8 bits needs 10000 * 30001 = 300010000 bytes of
    // rows, so at least 290708 bytes of file must be left. Chunk headers and later chunks count as
    // data too, which errs on the side of accepting.
    if (rows <= 1032 * rest) return kvlSuccess;
    kvlError(kvlSevError, "PNG file %s: %.0f bytes of data cannot hold %.0f x %.0f pixels",
             getFileName(), rest, width, height);
    return kvlPrematureEOF;
}

kvlStatus kvlPngFile::attributesFromInfo() {
    const int depth = png_get_bit_depth(png_, info_);
    const int colorType = png_get_color_type(png_, info_);
    const png_uint_32 width = png_get_image_width(png_, info_);
    const png_uint_32 height = png_get_image_height(png_, info_);
    const int chans = png_get_channels(png_, info_);

    // Depths 2 and 4 were expanded in readHeader(), so what is neither 1 nor 8 here is 16.
    dataType_ = depth == 1 ? kvlBit : depth == 8 ? kvlUChar : kvlUShort;
    order_ = kvlInterleaved;
    orientation_ = kvlUpperLeft;
    compression_ = kvlZIP;
    // This is the type after expansion: a palette image with transparency arrives here as RGB with
    // alpha, not as a color index image.
    switch (colorType) {
        case PNG_COLOR_TYPE_GRAY: colorModel_ = kvlLuminance; break;
        case PNG_COLOR_TYPE_RGB: colorModel_ = kvlRGB; break;
        case PNG_COLOR_TYPE_PALETTE: colorModel_ = kvlColorIndex; break;
        case PNG_COLOR_TYPE_GRAY_ALPHA: colorModel_ = kvlLuminanceAlpha; break;
        case PNG_COLOR_TYPE_RGB_ALPHA: colorModel_ = kvlRGBA; break;
        default:
            kvlError(kvlSevError, "PNG file %s: unsupported PNG color model %d", getFileName(),
                     colorType);
            return kvlUnsupportedByLibrary;
    }
    const int method = png_get_compression_type(png_, info_);
    if (method != 0) {
        kvlError(kvlSevError, "PNG file %s: unsupported PNG compression %d", getFileName(), method);
        return kvlUnsupportedByLibrary;
    }

    // Refuse sizes beyond the image limits, before anyone allocates them;
    // and make sure libpng's rows are the rows we lay out.
    if (width > 0x7fffffffu || height > 0x7fffffffu ||
        !kvlImageWithinLimits(dataType_, width, height, 1, chans)) {
        kvlError(kvlSevError, "PNG file %s: image of %u x %u pixels is too large", getFileName(),
                 unsigned(width), unsigned(height));
        return kvlNoMemory;
    }
    // libpng packs 10 one-bit pixels into (10 + 7) / 8 = 2 bytes. getPage() works out its row
    // distance with the same kvlDataSize() expression, so a difference would make rows overlap or
    // leave gaps.
    if (png_get_rowbytes(png_, info_) != size_t(kvlDataSize(dataType_, int64_t(chans) * width))) {
        kvlError(kvlSevError, "PNG file %s: unexpected row size", getFileName());
        return kvlBadFileFormat;
    }

    size_ = kvlSize(int32_t(width), int32_t(height), 1, chans);
    pageSize_ = size_;
    // Packed rows end on a whole byte, so the page width is rounded up to a multiple of 8: a width
    // of 10 gives 17 / 8 * 8 = 16. size_ keeps the true width.
    if (dataType_ == kvlBit) pageSize_.x = int32_t((int64_t(width) + 7) / 8 * 8);

    if (kvlColorModelChans(colorModel_) != chans) {
        kvlError(kvlSevError, "PNG file %s: wrong number of PNG channels (%d) for color model %s",
                 getFileName(), chans, kvlColorModelName(colorModel_));
        return kvlUnsupportedByLibrary;
    }

    if (colorModel_ == kvlColorIndex) {
        png_colorp palette = nullptr;
        int entries = 0;
        if (!png_get_PLTE(png_, info_, &palette, &entries) || entries < 1) {
            kvlError(kvlSevError, "PNG file %s: missing PNG palette", getFileName());
            return kvlBadFileFormat;
        }
        // The palette is copied because libpng's own goes away with info_. The map runs from index
        // 0 to entries - 1, and release() deletes it.
        colormap_ = new kvlColormap(3, kvlUChar, 0, entries - 1);
        auto* red = static_cast<unsigned char*>(colormap_->getChan(0));
        auto* green = static_cast<unsigned char*>(colormap_->getChan(1));
        auto* blue = static_cast<unsigned char*>(colormap_->getChan(2));
        for (int i = 0; i < entries; ++i) {
            red[i] = palette[i].red;
            green[i] = palette[i].green;
            blue[i] = palette[i].blue;
        }
    }
    return kvlSuccess;
}

// Reads every pass of every row; a libpng error makes the whole read fail.
kvlStatus kvlPngFile::readRows(unsigned char* buffer, size_t stride) {
    // Rows read before the error stay in the caller's buffer, so its contents are of no use after
    // a failure.
    if (setjmp(png_jmpbuf(png_))) return libpngFailure();
    const png_uint_32 height = png_get_image_height(png_, info_);
    // An interlaced image spreads its pixels over the passes. Each pass goes over the same rows
    // again and adds its pixels to those already there, so the buffer must be left alone between
    // passes.
    for (int pass = 0; pass < passes_; ++pass)
        for (png_uint_32 row = 0; row < height; ++row)
            png_read_row(png_, buffer + size_t(row) * stride, nullptr);
    // Reads up to the end of the PNG, so damage behind the pixels also fails the read. With no
    // info structure given, chunks found there are not kept and getItemV() does not report them.
    png_read_end(png_, nullptr);
    return kvlSuccess;
}

kvlStatus kvlPngFile::getPage(void* buffer, int32_t x, int32_t y, int32_t z, int32_t c, int32_t nx,
                              int32_t ny, int32_t nz, int32_t nc) {
    if (!png_) return kvlOpenFailed;
    if (writing_) return kvlNotReadable;
    if (!isWholeImage(x, y, z, c, nx, ny, nz, nc) || !buffer) return kvlUnsupportedByFormat;
    // libpng's stream is read once.
    if (pageRead_) return kvlUnsupportedByFormat;
    // Set before reading, because a failed read also leaves the stream somewhere in the pixels and
    // cannot be repeated.
    pageRead_ = true;
    size_t stride = size_t(kvlDataSize(dataType_, int64_t(size_.c) * size_.x));
    return readRows(static_cast<unsigned char*>(buffer), stride);
}

kvlStatus kvlPngFile::formatClose() {
    if (!png_) return kvlOpenFailed;
    if (!writing_) {
        release();
        return kvlSuccess;
    }
    kvlStatus status = kvlSuccess;
    if (!pageWritten_) {
        kvlError(kvlSevError, "PNG file %s: closed before its pixels were written", getFileName());
        status = kvlWriteFailed;
    }
    FILE* stream = stream_;
    // Taken away from release(), which would close the stream a second time. The close is done
    // here because it writes out the last buffered bytes and its failure has to reach the caller;
    // an earlier error takes precedence over it.
    stream_ = nullptr;
    if (std::fclose(stream) != 0 && status == kvlSuccess)
        status = kvlSystemStatus(kvlCloseFailed, errno);
    release();
    return status;
}

// ----------------------------------------------------------------- writing

kvlStatus kvlPngFile::createFile() {
    release();
    pageWritten_ = false;
    writing_ = false;
    int colorType;
    switch (colorModel_) {
        case kvlLuminance: colorType = PNG_COLOR_TYPE_GRAY; break;
        case kvlLuminanceAlpha: colorType = PNG_COLOR_TYPE_GRAY_ALPHA; break;
        case kvlRGB: colorType = PNG_COLOR_TYPE_RGB; break;
        case kvlRGBA: colorType = PNG_COLOR_TYPE_RGB_ALPHA; break;
        // Marks a color model that cannot be written, color index images among them.
        default: colorType = -1; break;
    }
    // The checks here and below come before the stream is opened for writing, so a refused image
    // does not touch the file.
    if (colorType < 0 || dataType_ != kvlUChar || kvlColorModelChans(colorModel_) != size_.c) {
        kvlError(kvlSevError, "PNG file %s: writing %s images of %s is not supported",
                 getFileName(), kvlColorModelName(colorModel_), kvlDataTypeName(dataType_));
        return kvlUnsupportedByFormat;
    }
    // A negative result from kvlImageBytes() means that the size is refused.
    if (size_.x < 1 || size_.y < 1 || size_.z != 1 ||
        kvlImageBytes(dataType_, size_.x, size_.y, 1, size_.c) < 0) {
        kvlError(kvlSevError, "PNG file %s: cannot write an image of %d x %d x %d pixels",
                 getFileName(), size_.x, size_.y, size_.z);
        return kvlBadParam;
    }
    if (kvlStatus s = openStream("wb", stream_)) {
        kvlError(kvlSevError, "PNG file %s: %s", getFileName(), std::strerror(kvlStatusCode(s)));
        return s;
    }
    // Must be set before the write structure exists, so that a release() after a failure below
    // destroys it as one.
    writing_ = true;
    png_ = png_create_write_struct(PNG_LIBPNG_VER_STRING, this, errorFn, warningFn);
    if (png_) info_ = png_create_info_struct(png_);
    if (!png_ || !info_) {
        kvlStatus s = kvlSystemStatus(kvlNoMemory, errno);
        release();
        return s;
    }
    png_set_IHDR(png_, info_, png_uint_32(size_.x), png_uint_32(size_.y), 8, colorType,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    kvlStatus s = startWriting();
    if (s != kvlSuccess) release();
    return s;
}

// A jump buffer is valid only while the function that called setjmp is running. Once this one has
// returned, writeRows() has to set it anew before it calls libpng.
kvlStatus kvlPngFile::startWriting() {
    if (setjmp(png_jmpbuf(png_))) return kvlWriteFailed;
    png_init_io(png_, stream_);
    png_write_info(png_, info_);
    return kvlSuccess;
}

kvlStatus kvlPngFile::writeRows(const unsigned char* buffer, size_t stride) {
    if (setjmp(png_jmpbuf(png_))) return kvlWriteFailed;
    // A single pass is enough, since createFile() asks for no interlacing.
    for (int32_t row = 0; row < size_.y; ++row) png_write_row(png_, buffer + size_t(row) * stride);
    // Writes out the remaining compressed data and the closing chunk, without which the file would
    // be incomplete.
    png_write_end(png_, info_);
    return kvlSuccess;
}

kvlStatus kvlPngFile::setPage(const void* buffer, int32_t x, int32_t y, int32_t z, int32_t c,
                              int32_t nx, int32_t ny, int32_t nz, int32_t nc) {
    if (!png_) return kvlOpenFailed;
    if (!writing_) return kvlNotWritable;
    if (!isWholeImage(x, y, z, c, nx, ny, nz, nc) || !buffer) return kvlUnsupportedByFormat;
    // The whole image goes in one pass.
    if (pageWritten_) return kvlUnsupportedByFormat;
    pageWritten_ = true;
    const size_t stride = size_t(kvlDataSize(dataType_, int64_t(size_.c) * size_.x));
    return writeRows(static_cast<const unsigned char*>(buffer), stride);
}

// Passes on what libpng has already handed to the stream; data still held by the compressor stay
// there until more rows or the end are written. For a file opened to read there is nothing to do.
kvlStatus kvlPngFile::flush() {
    if (writing_ && stream_ && std::fflush(stream_) != 0)
        return kvlSystemStatus(kvlWriteFailed, errno);
    return kvlSuccess;
}

// The caller gets the file's own colormap, not a copy, so the pointer holds until the file is
// closed or opened again. It is null for images that are not color index images.
kvlStatus kvlPngFile::getColormap(kvlColormap*& colormap) {
    if (!png_) return kvlOpenFailed;
    colormap = colormap_;
    return kvlSuccess;
}

kvlStatus kvlPngFile::getScaleMinMax(double& min, double& max) {
    // The pixels of a color index image are indexes, so the range is that of the colors they stand
    // for: a one-bit palette image reports the range of kvlUChar, not of kvlBit.
    kvlDataType type =
        colorModel_ == kvlColorIndex && colormap_ ? colormap_->getDataType() : dataType_;
    min = kvlDataMin(type);
    max = kvlDataMax(type);
    return kvlSuccess;
}

// An open file refuses any colormap, since color index images cannot be written.
kvlStatus kvlPngFile::setColormap(const kvlColormap&) { return png_ ? kvlBadParam : kvlOpenFailed; }

kvlStatus kvlPngFile::setItemV(int32_t, va_list) { return png_ ? kvlNotWritable : kvlOpenFailed; }

// The item decides how many arguments follow and of which pointer types; nothing checks them, so
// the caller must match each case exactly. Where a flag is passed, kvlSuccess with a flag of 0
// means that the image has no such entry, and the output is then left as it was.
kvlStatus kvlPngFile::getItemV(int32_t item, va_list args) {
    if (!png_) return kvlOpenFailed;
    const bool luminance = colorModel_ == kvlLuminance || colorModel_ == kvlLuminanceAlpha;
    const bool rgb = colorModel_ == kvlRGB || colorModel_ == kvlRGBA;

    switch (item) {
        case kvlPngItemStructs:
            *va_arg(args, png_structp*) = png_;
            *va_arg(args, png_infop*) = info_;
            return kvlSuccess;
        // This is the depth after expansion, so a gray file of 4 bits reports 8.
        case kvlPngItemBitDepth:
            *va_arg(args, int32_t*) = png_get_bit_depth(png_, info_);
            return kvlSuccess;
        case kvlPngItemInterlace:
            *va_arg(args, int32_t*) = png_get_interlace_type(png_, info_);
            return kvlSuccess;
        case kvlPngItemBackground: {
            int32_t* flag = va_arg(args, int32_t*);
            kvlPixel* pixel = va_arg(args, kvlPixel*);
            // A background color has no alpha, so an RGBA image wants a pixel of 4 - 1 = 3
            // channels.
            int32_t want = size_.c - (kvlColorModelHasAlpha(colorModel_) ? 1 : 0);
            if (!flag || !pixel || pixel->getNumChans() != want ||
                pixel->getDataType() != dataType_)
                return kvlBadParam;
            png_color_16p bg = nullptr;
            *flag = png_get_bKGD(png_, info_, &bg) && bg ? 1 : 0;
            if (*flag) {
                if (luminance) {
                    pixel->setElem(bg->gray, 0);
                } else if (rgb) {
                    pixel->setElem(bg->red, 0);
                    pixel->setElem(bg->green, 1);
                    pixel->setElem(bg->blue, 2);
                } else {
                    pixel->setElem(bg->index, 0);
                }
            }
            return kvlSuccess;
        }
        // The output needs room for eight floats: x and y of the white point, then of red, green
        // and blue.
        case kvlPngItemChromaticity: {
            int32_t* flag = va_arg(args, int32_t*);
            float* out = va_arg(args, float*);
            double v[8];
            *flag =
                png_get_cHRM(png_, info_, &v[0], &v[1], &v[2], &v[3], &v[4], &v[5], &v[6], &v[7])
                    ? 1
                    : 0;
            if (*flag)
                for (int i = 0; i < 8; ++i) out[i] = float(v[i]);
            return kvlSuccess;
        }
        case kvlPngItemGamma: {
            int32_t* flag = va_arg(args, int32_t*);
            float* out = va_arg(args, float*);
            double gamma = 0;
            *flag = png_get_gAMA(png_, info_, &gamma) ? 1 : 0;
            if (*flag) *out = float(gamma);
            return kvlSuccess;
        }
        // The result points into libpng's own memory, with one entry for each palette entry, and
        // is lost when the file is released. Images without a palette are refused before the flag
        // is written.
        case kvlPngItemHistogram: {
            int32_t* flag = va_arg(args, int32_t*);
            png_uint_16p* out = va_arg(args, png_uint_16p*);
            if (colorModel_ != kvlColorIndex) return kvlGetFieldFailed;
            png_uint_16p hist = nullptr;
            *flag = png_get_hIST(png_, info_, &hist) ? 1 : 0;
            if (*flag) *out = hist;
            return kvlSuccess;
        }
        case kvlPngItemPhysical: {
            int32_t* flag = va_arg(args, int32_t*);
            kvlPngPhysical* out = va_arg(args, kvlPngPhysical*);
            png_uint_32 px = 0, py = 0;
            int unit = 0;
            *flag = png_get_pHYs(png_, info_, &px, &py, &unit) ? 1 : 0;
            if (*flag) *out = {int32_t(px), int32_t(py), unit};
            return kvlSuccess;
        }
        case kvlPngItemSignificant: {
            int32_t* flag = va_arg(args, int32_t*);
            png_color_8* out = va_arg(args, png_color_8*);
            png_color_8p bits = nullptr;
            *flag = png_get_sBIT(png_, info_, &bits) && bits ? 1 : 0;
            // Copied by value, so this result outlives the file.
            if (*flag) *out = *bits;
            return kvlSuccess;
        }
        case kvlPngItemTime: {
            int32_t* flag = va_arg(args, int32_t*);
            struct tm* out = va_arg(args, struct tm*);
            png_timep t = nullptr;
            *flag = png_get_tIME(png_, info_, &t) && t ? 1 : 0;
            if (*flag) {
                out->tm_sec = t->second;
                out->tm_min = t->minute;
                out->tm_hour = t->hour;
                out->tm_mday = t->day;
                out->tm_mon = t->month;
                out->tm_year = t->year;
                out->tm_isdst = -1;
            }
            return kvlSuccess;
        }
        case kvlPngItemTransparent: {
            int32_t* flag = va_arg(args, int32_t*);
            kvlPixel* pixel = va_arg(args, kvlPixel*);
            if (colorModel_ != kvlLuminance && colorModel_ != kvlRGB) return kvlGetFieldFailed;
            int32_t want = colorModel_ == kvlLuminance ? 1 : 3;
            if (!pixel || pixel->getNumChans() != want || pixel->getDataType() != dataType_)
                return kvlBadParam;
            png_color_16p color = nullptr;
            *flag = png_get_tRNS(png_, info_, nullptr, nullptr, &color) && color ? 1 : 0;
            if (*flag) {
                if (colorModel_ == kvlLuminance) {
                    pixel->setElem(color->gray, 0);
                } else {
                    pixel->setElem(color->red, 0);
                    pixel->setElem(color->green, 1);
                    pixel->setElem(color->blue, 2);
                }
            }
            return kvlSuccess;
        }
        // The count and the table are written together and only when the flag is 1. The table
        // belongs to libpng, as the histogram does.
        case kvlPngItemPaletteAlpha: {
            int32_t* flag = va_arg(args, int32_t*);
            int32_t* count = va_arg(args, int32_t*);
            png_bytep* table = va_arg(args, png_bytep*);
            if (colorModel_ != kvlColorIndex) return kvlSetFieldFailed;
            png_bytep alpha = nullptr;
            int n = 0;
            *flag = png_get_tRNS(png_, info_, &alpha, &n, nullptr) && alpha ? 1 : 0;
            if (*flag) {
                *count = n;
                *table = alpha;
            }
            return kvlSuccess;
        }
    }
    // Reached by item numbers that no case above handles; their arguments are not touched.
    return kvlGetFieldFailed;
}
