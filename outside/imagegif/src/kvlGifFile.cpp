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

int readInput(GifFileType* gif, GifByteType* bytes, int count) {
    auto* in = static_cast<Input*>(gif->UserData);
    return int(std::fread(bytes, 1, size_t(count), in->stream));
}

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
const int passStep[4] = {8, 8, 4, 2};

}  // namespace

kvlFile* kvlGifFormat::newfileobj() { return new kvlGifFile; }

kvlStatus kvlGifFile::formatOpen() {
    frames_.clear();
    colormap_.reset();
    current_ = 0;
    open_ = false;
    if (mode_ != 0) {
        kvlError(kvlSevError, "GIF file %s: access mode %d not supported for open", getFileName(),
                 mode_);
        return kvlUnsupportedByLibrary;
    }

    FILE* stream = nullptr;
    if (kvlStatus s = openStream("rb", stream)) return s;
    StreamCloser streamCloser{stream};

    Input input{stream};
    int error = 0;
    GifFileType* gif = DGifOpen(&input, readInput, &error);
    GifCloser gifCloser{gif};
    auto failure = [&](int code) {
        const char* text = GifErrorString(code);
        kvlError(kvlSevError, "GIF file %s: %s", getFileName(), text ? text : "unreadable");
        return code == D_GIF_ERR_READ_FAILED || code == D_GIF_ERR_EOF_TOO_SOON ? kvlPrematureEOF
               : code == D_GIF_ERR_NOT_ENOUGH_MEM                              ? kvlNoMemory
                                                                               : kvlBadFileFormat;
    };
    if (!gif) return failure(error);

    int32_t duration = -1, transparent = -1;
    int64_t total = 0;
    for (;;) {
        GifRecordType record;
        if (DGifGetRecordType(gif, &record) == GIF_ERROR) {
            // Many files lack the closing record: the images before it stand.
            if (!frames_.empty() && std::feof(stream)) break;
            return failure(gif->Error);
        }
        if (record == TERMINATE_RECORD_TYPE) break;
        if (record == EXTENSION_RECORD_TYPE) {
            int code = 0;
            GifByteType* block = nullptr;
            if (DGifGetExtension(gif, &code, &block) == GIF_ERROR) return failure(gif->Error);
            if (code == GRAPHICS_EXT_FUNC_CODE && block && block[0] >= 4) {
                GraphicsControlBlock control;
                if (DGifExtensionToGCB(block[0], block + 1, &control) == GIF_OK) {
                    duration = control.DelayTime;
                    transparent = control.TransparentColor;
                }
            }
            while (block) {
                if (DGifGetExtensionNext(gif, &block) == GIF_ERROR) return failure(gif->Error);
            }
            continue;
        }
        if (record != IMAGE_DESC_RECORD_TYPE) continue;

        if (DGifGetImageDesc(gif) == GIF_ERROR) return failure(gif->Error);
        const GifImageDesc& desc = gif->Image;
        const int64_t bytes = kvlImageBytes(kvlUChar, desc.Width, desc.Height, 1, 1);
        if (desc.Width < 1 || desc.Height < 1 || bytes < 0 || (total += bytes) > kvlMaxImageBytes) {
            kvlError(kvlSevError, "GIF file %s: image %zu of %d x %d pixels is too large",
                     getFileName(), frames_.size(), desc.Width, desc.Height);
            return kvlNoMemory;
        }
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
        frame.duration = duration;
        frame.transparent = transparent;
        duration = transparent = -1;
        for (int i = 0; i < map->ColorCount; ++i) {
            frame.colors.push_back(map->Colors[i].Red);
            frame.colors.push_back(map->Colors[i].Green);
            frame.colors.push_back(map->Colors[i].Blue);
        }
        frame.pixels.resize(size_t(bytes));
        auto readLine = [&](int row) {
            return DGifGetLine(gif, frame.pixels.data() + size_t(row) * size_t(frame.width),
                               frame.width) == GIF_OK;
        };
        if (desc.Interlace) {
            for (int pass = 0; pass < 4; ++pass)
                for (int row = passStart[pass]; row < frame.height; row += passStep[pass])
                    if (!readLine(row)) return failure(gif->Error);
        } else {
            for (int row = 0; row < frame.height; ++row)
                if (!readLine(row)) return failure(gif->Error);
        }
        frames_.push_back(std::move(frame));
    }
    if (frames_.empty()) {
        kvlError(kvlSevError, "GIF file %s: holds no image", getFileName());
        return kvlBadFileFormat;
    }

    dataType_ = kvlUChar;
    order_ = kvlInterleaved;
    orientation_ = kvlUpperLeft;
    compression_ = kvlLZW;
    colorModel_ = kvlColorIndex;
    open_ = true;
    select(0);
    return kvlSuccess;
}

void kvlGifFile::select(int32_t index) {
    current_ = index;
    const kvlGifFrame& f = frames_[size_t(index)];
    size_ = kvlSize(f.width, f.height, 1, 1);
    pageSize_ = size_;
    const int32_t entries = int32_t(f.colors.size() / 3);
    colormap_ = std::make_unique<kvlColormap>(3, kvlUChar, 0, entries - 1);
    for (int32_t ch = 0; ch < 3; ++ch) {
        auto* values = static_cast<unsigned char*>(colormap_->getChan(ch));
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
    switch (item) {
        case kvlGifItemTransparent: value = f.transparent; break;
        case kvlGifItemDuration:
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
