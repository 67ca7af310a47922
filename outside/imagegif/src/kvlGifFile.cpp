/*
 * Decodes a whole GIF file when it is opened and then serves its images from memory. formatOpen
 * hands the stream to giflib through a read callback and walks the records; each image becomes an
 * entry of frames_, with its rows in order and its own copy of the colour table. After that
 * neither giflib nor the stream is needed. select keeps current_, the size attributes and
 * colormap_ in step when the current image changes. open_ is set only by a successful open, and
 * getPage, setCurrentImg and getItemV test it before they index frames_.
 */
#include "kvlGifFile.h"

#include <algorithm>
#include <cstdio>

#include <gif_lib.h>

// The one format object: constructed, and so registered, when the module loads.
static kvlGifFormat gifFormat;

namespace {

struct Input {
    FILE* stream;
};

// giflib calls this with the Input given to DGifOpen. A short count makes giflib report a failed
// read, and the same short fread sets the end-of-file flag that readRecords tests.
int readInput(GifFileType* gif, GifByteType* bytes, int count) {
    auto* in = static_cast<Input*>(gif->UserData);
    return int(std::fread(bytes, 1, size_t(count), in->stream));
}

// Frees the decoder on every way out of formatOpen. DGifOpen can return null, so the destructor
// tests for it.
struct GifCloser {
    GifFileType* gif;
    ~GifCloser() {
        if (gif) {
            int error = 0;
            DGifCloseFile(gif, &error);
        }
    }
};

struct StreamCloser {
    FILE* stream;
    ~StreamCloser() {
        if (stream) std::fclose(stream);
    }
};

// Rows of an interlaced image arrive in four passes.
const int passStart[4] = {0, 4, 2, 1};
// With 10 rows the passes bring rows 0 and 8, then 4, then 2 and 6, then 1, 3, 5, 7 and 9: each
// row once.
const int passStep[4] = {8, 8, 4, 2};

}  // namespace

kvlFile* kvlGifFormat::newfileobj() { return new kvlGifFile; }

kvlStatus kvlGifFile::formatOpen() {
    forget();
    if (mode_ != 0) {
        kvlError(kvlSevError, "GIF file %s: access mode %d not supported for open", getFileName(),
                 mode_);
        return kvlUnsupportedByLibrary;
    }

    FILE* stream = nullptr;
    if (kvlStatus s = openStream("rb", stream)) return s;
    // Declared before input and gifCloser, so it is destroyed after them: the decoder goes first,
    // then the stream it reads from.
    StreamCloser streamCloser{stream};

    Input input{stream};
    int error = 0;
    GifFileType* gif = DGifOpen(&input, readInput, &error);
    GifCloser gifCloser{gif};
    if (!gif) return failure(error);
    if (kvlStatus s = readRecords(gif, stream)) {
        // A failed open leaves no frames behind, not even those decoded before the error.
        frames_.clear();
        return s;
    }
    // A trailer directly after the header is read without error, but select(0) would have no frame
    // to index.
    if (frames_.empty()) {
        kvlError(kvlSevError, "GIF file %s: holds no image", getFileName());
        return kvlBadFileFormat;
    }
    setAttributes();
    return kvlSuccess;
}

// A reopened file starts from nothing.
void kvlGifFile::forget() {
    frames_.clear();
    colormap_.reset();
    current_ = 0;
    open_ = false;
}

// Reports giflib's error code and answers the status it stands for.
kvlStatus kvlGifFile::failure(int code) const {
    // GifErrorString returns null for a code it does not know.
    const char* text = GifErrorString(code);
    kvlError(kvlSevError, "GIF file %s: %s", getFileName(), text ? text : "unreadable");
    return code == D_GIF_ERR_READ_FAILED || code == D_GIF_ERR_EOF_TOO_SOON ? kvlPrematureEOF
           : code == D_GIF_ERR_NOT_ENOUGH_MEM                              ? kvlNoMemory
                                                                           : kvlBadFileFormat;
}

// Walks the records up to the trailer: extensions lend their timing to the
// next image, each image descriptor becomes a frame.
kvlStatus kvlGifFile::readRecords(GifFileType* gif, FILE* stream) {
    // Keeps the latest graphic control values until an image takes them; total adds up the pixel
    // bytes of all the images so far.
    kvlGifControl control;
    int64_t total = 0;
    for (;;) {
        GifRecordType record;
        // The end-of-file flag tells a missing trailer from a damaged record byte. A file cut
        // inside an image or an extension fails in the readers below instead, and is refused as a
        // whole.
        if (DGifGetRecordType(gif, &record) == GIF_ERROR) {
            // Many files lack the closing record: the images before it stand.
            if (!frames_.empty() && std::feof(stream)) return kvlSuccess;
            return failure(gif->Error);
        }
        if (record == TERMINATE_RECORD_TYPE) return kvlSuccess;
        if (record == EXTENSION_RECORD_TYPE) {
            if (kvlStatus s = readExtension(gif, control)) return s;
        } else if (record == IMAGE_DESC_RECORD_TYPE) {
            if (kvlStatus s = readFrame(gif, control, total)) return s;
            // Without this reset, an image with no control extension of its own would inherit the
            // duration and transparent index of the one before.
            control = kvlGifControl();
        }
    }
}

// Only the graphic control extension matters (duration and transparent
// index); the blocks of every extension are read past.
kvlStatus kvlGifFile::readExtension(GifFileType* gif, kvlGifControl& control) {
    int code = 0;
    GifByteType* block = nullptr;
    if (DGifGetExtension(gif, &code, &block) == GIF_ERROR) return failure(gif->Error);
    // giflib puts the length in the first byte of a block, so the data start at block + 1.
    if (code == GRAPHICS_EXT_FUNC_CODE && block && block[0] >= 4) {
        GraphicsControlBlock gcb;
        if (DGifExtensionToGCB(block[0], block + 1, &gcb) == GIF_OK) {
            control.duration = gcb.DelayTime;
            // giflib gives -1 here when the block's transparency flag is off, which matches the
            // frame's own value for none.
            control.transparent = gcb.TransparentColor;
        }
    }
    // A null block marks the end of the extension. Stopping earlier would leave data that the next
    // DGifGetRecordType takes for a record type.
    while (block) {
        if (DGifGetExtensionNext(gif, &block) == GIF_ERROR) return failure(gif->Error);
    }
    return kvlSuccess;
}

// One image: its size is checked against the limits before anything is
// decoded, then its colour map and its pixels.
kvlStatus kvlGifFile::readFrame(GifFileType* gif, const kvlGifControl& control, int64_t& total) {
    if (DGifGetImageDesc(gif) == GIF_ERROR) return failure(gif->Error);
    const GifImageDesc& desc = gif->Image;
    if (kvlStatus s = checkFrameSize(desc.Width, desc.Height, total)) return s;
    // An image's own map takes precedence over the file's shared one. The entries are copied below
    // because giflib frees both maps when it closes.
    const ColorMapObject* map = desc.ColorMap ? desc.ColorMap : gif->SColorMap;
    if (!map || map->ColorCount < 1 || map->ColorCount > 256 || !map->Colors) {
        kvlError(kvlSevError, "GIF file %s: image %zu has no colour map", getFileName(),
                 frames_.size());
        return kvlBadFileFormat;
    }

    kvlGifFrame frame;
    frame.left = desc.Left;
    frame.top = desc.Top;
    frame.width = desc.Width;
    frame.height = desc.Height;
    frame.duration = control.duration;
    frame.transparent = control.transparent;
    for (int i = 0; i < map->ColorCount; ++i) {
        frame.colors.push_back(map->Colors[i].Red);
        frame.colors.push_back(map->Colors[i].Green);
        frame.colors.push_back(map->Colors[i].Blue);
    }
    // The frame joins frames_ only after its pixels are complete, so a failed image is never
    // stored.
    if (kvlStatus s = readPixels(gif, frame, desc.Interlace)) return s;
    frames_.push_back(std::move(frame));
    return kvlSuccess;
}

// Frames (and all frames together) must fit the image limits.
kvlStatus kvlGifFile::checkFrameSize(int32_t width, int32_t height, int64_t& total) const {
    const kvlImageLimits limits = kvlGetImageLimits();
    const int64_t bytes = kvlImageBytes(kvlUChar, width, height, 1, 1);
    // The size tests come first, so total grows only for an image that is acceptable by itself.
    // With a maximum of 1000 bytes, two images of 600 bytes each bring total to 600, which passes,
    // and then to 1200, which is refused.
    if (width < 1 || height < 1 || !kvlImageWithinLimits(kvlUChar, width, height, 1, 1) ||
        (total += bytes) > limits.maxBytes) {
        kvlError(kvlSevError, "GIF file %s: image %zu of %d x %d pixels is too large",
                 getFileName(), frames_.size(), width, height);
        return kvlNoMemory;
    }
    return kvlSuccess;
}

// Rows go into a buffer that grows as they arrive, so that a header claiming
// more pixels than the data hold costs only what the data hold; interlaced
// rows are put in place once all have come.
kvlStatus kvlGifFile::readPixels(GifFileType* gif, kvlGifFrame& frame, bool interlaced) {
    const size_t width = size_t(frame.width);
    std::vector<unsigned char> rows;
    for (int32_t row = 0; row < frame.height; ++row) {
        rows.resize(rows.size() + width);
        // The row's address is worked out after the resize, which may have moved the buffer.
        if (DGifGetLine(gif, rows.data() + rows.size() - width, frame.width) != GIF_OK)
            return failure(gif->Error);
    }
    if (!interlaced) {
        frame.pixels = std::move(rows);
        return kvlSuccess;
    }
    frame.pixels.resize(rows.size());
    const unsigned char* next = rows.data();
    for (int pass = 0; pass < 4; ++pass) {
        for (int32_t row = passStart[pass]; row < frame.height; row += passStep[pass]) {
            // next follows the order of arrival while row is the place in the image: with 10 rows,
            // the third row received goes to row 4.
            std::copy(next, next + width, frame.pixels.data() + size_t(row) * width);
            next += width;
        }
    }
    return kvlSuccess;
}

// The attributes every GIF image shares; the first image is current.
void kvlGifFile::setAttributes() {
    dataType_ = kvlUChar;
    order_ = kvlInterleaved;
    orientation_ = kvlUpperLeft;
    compression_ = kvlLZW;
    colorModel_ = kvlColorIndex;
    open_ = true;
    // setCurrentImg(0) would not do here: current_ is already 0, so it would skip the selection
    // and leave the size and colour map unset.
    select(0);
}

// The index must be valid, as it is not checked here; setCurrentImg checks it for callers outside.
void kvlGifFile::select(int32_t index) {
    current_ = index;
    const kvlGifFrame& f = frames_[size_t(index)];
    size_ = kvlSize(f.width, f.height, 1, 1);
    pageSize_ = size_;
    const int32_t entries = int32_t(f.colors.size() / 3);
    // This destroys the previous map, so a pointer obtained from getColormap is valid only until
    // another image is selected or the file is closed or reopened.
    colormap_ = std::make_unique<kvlColormap>(3, kvlUChar, 0, entries - 1);
    for (int32_t ch = 0; ch < 3; ++ch) {
        auto* values = static_cast<unsigned char*>(colormap_->getChan(ch));
        // Turns the packed triples into one array per channel: the green value of entry 5 comes
        // from position 5 * 3 + 1 = 16.
        for (int32_t i = 0; i < entries; ++i) values[i] = f.colors[size_t(i) * 3 + size_t(ch)];
    }
    attrChanged_ = 1;
}

kvlStatus kvlGifFile::setCurrentImg(int32_t index) {
    if (!open_) return kvlOpenFailed;
    if (index < 0 || index >= getNumImgs()) return kvlImageIndexOutOfRange;
    if (index != current_) select(index);
    return kvlSuccess;
}

kvlStatus kvlGifFile::getPage(void* buffer, int32_t x, int32_t y, int32_t z, int32_t c, int32_t nx,
                              int32_t ny, int32_t nz, int32_t nc) {
    if (!open_) return kvlOpenFailed;
    // Only the complete image is delivered, one byte per pixel, so a 320 x 200 image needs room
    // for 64000 bytes. Nothing is used up, and the same page may be read again.
    if (!isWholeImage(x, y, z, c, nx, ny, nz, nc) || !buffer) return kvlUnsupportedByFormat;
    const std::vector<unsigned char>& pixels = frames_[size_t(current_)].pixels;
    std::copy(pixels.begin(), pixels.end(), static_cast<unsigned char*>(buffer));
    return kvlSuccess;
}

kvlStatus kvlGifFile::formatClose() {
    if (!open_) return kvlOpenFailed;
    frames_.clear();
    colormap_.reset();
    open_ = false;
    return kvlSuccess;
}

// The file object keeps ownership of the map; the caller must not delete it.
kvlStatus kvlGifFile::getColormap(kvlColormap*& colormap) {
    if (!open_) return kvlOpenFailed;
    colormap = colormap_.get();
    return kvlSuccess;
}

kvlStatus kvlGifFile::getScaleMinMax(double& min, double& max) {
    min = 0;
    max = 255;
    return kvlSuccess;
}

kvlStatus kvlGifFile::getItemV(int32_t item, va_list args) {
    if (!open_) return kvlOpenFailed;
    const kvlGifFrame& f = frames_[size_t(current_)];
    int32_t value;
    // The value is settled before the argument is fetched, so an unknown item fails without
    // touching the argument list.
    switch (item) {
        case kvlGifItemTransparent: value = f.transparent; break;
        case kvlGifItemDuration:
            // A missing duration is a failure, whereas a missing transparent index is handed out
            // as -1.
            if (f.duration < 0) return kvlGetFieldFailed;
            value = f.duration;
            break;
        case kvlGifItemLeft: value = f.left; break;
        case kvlGifItemTop: value = f.top; break;
        default: return kvlGetFieldFailed;
    }
    int32_t* out = va_arg(args, int32_t*);
    if (!out) return kvlBadParam;
    *out = value;
    return kvlSuccess;
}

kvlStatus kvlGifFile::setItemV(int32_t, va_list) { return open_ ? kvlNotWritable : kvlOpenFailed; }
