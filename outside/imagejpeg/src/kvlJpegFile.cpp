#include "kvlJpegFile.h"

#include <sys/stat.h>
#include <csetjmp>
#include <cstdlib>
#include <new>

#include <jerror.h>
#include <jpeglib.h>

// The one format object: constructed, and so registered, when the module loads.
static kvlJpegFormat jpegFormat;

// libjpeg's decompressor with the error manager that brings its errors back here.
struct kvlJpegReader {
    jpeg_decompress_struct info;
    jpeg_error_mgr errors;
    jmp_buf jump;
    const kvlJpegFile* file;
    bool truncated = false;
    int warnings = 0;
};

namespace {

// The luminance table that JPEG encoders scale by their quality setting.
const int standardLuminance[64] = {
    16, 11, 10, 16, 24,  40,  51,  61,  12, 12, 14, 19, 26,  58,  60,  55,
    14, 13, 16, 24, 40,  57,  69,  56,  14, 17, 22, 29, 51,  87,  80,  62,
    18, 22, 37, 56, 68,  109, 103, 77,  24, 35, 55, 64, 81,  104, 113, 92,
    49, 64, 78, 87, 103, 121, 120, 101, 72, 92, 95, 98, 112, 100, 103, 99,
};

// The quality whose scaled standard table lies closest to the file's.
int32_t estimateQuality(const JQUANT_TBL* table) {
    if (!table) return 0;
    int32_t best = 0;
    long bestError = -1;
    for (int32_t q = 1; q <= 100; ++q) {
        const long scale = q < 50 ? 5000 / q : 200 - 2 * q;
        long error = 0;
        for (int i = 0; i < 64; ++i) {
            long v = (standardLuminance[i] * scale + 50) / 100;
            v = v < 1 ? 1 : v > 255 ? 255 : v;
            error += std::labs(v - long(table->quantval[i]));
        }
        if (bestError < 0 || error <= bestError) {
            bestError = error;
            best = q;
        }
    }
    return best;
}

void errorExit(j_common_ptr info) {
    auto* reader = reinterpret_cast<kvlJpegReader*>(info);
    char text[JMSG_LENGTH_MAX];
    info->err->format_message(info, text);
    kvlError(kvlSevError, "JPEG file %s: %s", reader->file->getFileName(), text);
    longjmp(reader->jump, 1);
}

// Warnings go on; data that end early stop the read at once: libjpeg would
// pad the rest with grey at full cost, and the read fails anyway.
void emitMessage(j_common_ptr info, int level) {
    if (level >= 0) return;
    auto* reader = reinterpret_cast<kvlJpegReader*>(info);
    if (info->err->msg_code == JWRN_JPEG_EOF) {
        reader->truncated = true;
        kvlError(kvlSevError, "JPEG file %s: the data end before the image",
                 reader->file->getFileName());
        longjmp(reader->jump, 1);
    }
    if (reader->warnings++ == 0) {
        char text[JMSG_LENGTH_MAX];
        info->err->format_message(info, text);
        kvlError(kvlSevWarning, "JPEG file %s: %s", reader->file->getFileName(), text);
    }
}

// Bytes of the file after the part the header reader has consumed; -1 when
// the stream's size cannot be known.
int64_t bytesAfterHeader(const jpeg_decompress_struct& info, std::FILE* stream) {
    struct stat st;
    const long position = std::ftell(stream);
    if (position < 0 || fstat(fileno(stream), &st) != 0 || !S_ISREG(st.st_mode)) return -1;
    return int64_t(st.st_size) - (int64_t(position) - int64_t(info.src->bytes_in_buffer));
}

}  // namespace

kvlFile* kvlJpegFormat::newfileobj() { return new kvlJpegFile; }

kvlJpegFile::~kvlJpegFile() { release(); }

void kvlJpegFile::release() {
    if (reader_) {
        jpeg_destroy_decompress(&reader_->info);
        delete reader_;
        reader_ = nullptr;
    }
    // The stream reads a duplicate of a caller's descriptor, which stays open.
    if (stream_) std::fclose(stream_);
    stream_ = nullptr;
}

kvlStatus kvlJpegFile::formatOpen() {
    release();
    pageRead_ = false;
    if (mode_ != 0) {
        kvlError(kvlSevError, "JPEG file %s: access mode %d not supported for open", getFileName(),
                 mode_);
        return kvlUnsupportedByLibrary;
    }
    if (kvlStatus s = openStream("rb", stream_)) return s;

    reader_ = new (std::nothrow) kvlJpegReader;
    if (!reader_) {
        release();
        return kvlNoMemory;
    }
    reader_->file = this;
    reader_->info.err = jpeg_std_error(&reader_->errors);
    reader_->errors.error_exit = errorExit;
    reader_->errors.emit_message = emitMessage;
    if (setjmp(reader_->jump)) {
        // Failed before the decompressor existed: nothing of libjpeg to destroy.
        delete reader_;
        reader_ = nullptr;
        release();
        return kvlNoMemory;
    }
    jpeg_create_decompress(&reader_->info);
    kvlStatus s = readHeader();
    if (s != kvlSuccess) release();
    return s;
}

kvlStatus kvlJpegFile::readHeader() {
    jpeg_decompress_struct& info = reader_->info;
    if (setjmp(reader_->jump))
        return reader_->truncated || std::feof(stream_) ? kvlPrematureEOF : kvlBadFileFormat;
    // libjpeg refuses to allocate more than this rather than exhausting
    // memory: a progressive image keeps two bytes a sample besides the rows.
    info.mem->max_memory_to_use = long(2 * kvlGetImageLimits().maxBytes + (16 << 20));
    jpeg_stdio_src(&info, stream_);
    jpeg_read_header(&info, TRUE);
    if (kvlStatus s = chooseColorModel()) return s;
    jpeg_calc_output_dimensions(&info);
    if (kvlStatus s = checkImageSize()) return s;

    quality_ = estimateQuality(info.quant_tbl_ptrs[0]);
    size_ =
        kvlSize(int32_t(info.output_width), int32_t(info.output_height), 1, info.output_components);
    pageSize_ = size_;
    dataType_ = kvlUChar;
    order_ = kvlInterleaved;
    orientation_ = kvlUpperLeft;
    compression_ = kvlJPEGCompression;
    return kvlSuccess;
}

// Grey files are delivered grey, every colour file as RGB.
kvlStatus kvlJpegFile::chooseColorModel() {
    jpeg_decompress_struct& info = reader_->info;
    switch (info.jpeg_color_space) {
        case JCS_GRAYSCALE:
            info.out_color_space = JCS_GRAYSCALE;
            colorModel_ = kvlLuminance;
            return kvlSuccess;
        case JCS_YCbCr:
        case JCS_RGB:
            info.out_color_space = JCS_RGB;
            colorModel_ = kvlRGB;
            return kvlSuccess;
        default:
            kvlError(kvlSevError, "JPEG file %s: unsupported JPEG colour space %d", getFileName(),
                     int(info.jpeg_color_space));
            return kvlUnsupportedByLibrary;
    }
}

// The claimed size must fit the image limits, and the file must be long
// enough to hold it: coded data take at least one bit per 8 x 8 block of
// every component, so a short file claiming a huge image is refused before
// anything is allocated or decoded.
kvlStatus kvlJpegFile::checkImageSize() {
    const jpeg_decompress_struct& info = reader_->info;
    const JDIMENSION width = info.output_width, height = info.output_height;
    if (width < 1 || height < 1 ||
        !kvlImageWithinLimits(kvlUChar, width, height, 1, info.output_components)) {
        kvlError(kvlSevError, "JPEG file %s: image of %u x %u pixels is too large", getFileName(),
                 unsigned(width), unsigned(height));
        return kvlNoMemory;
    }
    int64_t fewestBlocks = -1;
    for (int i = 0; i < info.num_components; ++i) {
        const jpeg_component_info& c = info.comp_info[i];
        const int64_t blocks = int64_t(c.width_in_blocks) * int64_t(c.height_in_blocks);
        if (fewestBlocks < 0 || blocks < fewestBlocks) fewestBlocks = blocks;
    }
    const int64_t data = bytesAfterHeader(info, stream_);
    if (data >= 0 && fewestBlocks > 8 * data) {
        kvlError(kvlSevError, "JPEG file %s: %lld bytes of data cannot hold %u x %u pixels",
                 getFileName(), static_cast<long long>(data), unsigned(width), unsigned(height));
        return kvlPrematureEOF;
    }
    return kvlSuccess;
}

kvlStatus kvlJpegFile::readRows(unsigned char* buffer) {
    jpeg_decompress_struct& info = reader_->info;
    if (setjmp(reader_->jump)) {
        jpeg_abort_decompress(&info);
        return reader_->truncated ? kvlPrematureEOF : kvlCorruptData;
    }
    jpeg_start_decompress(&info);
    if (int32_t(info.output_width) != size_.x || int32_t(info.output_height) != size_.y ||
        info.output_components != size_.c) {
        jpeg_abort_decompress(&info);
        return kvlCorruptData;
    }
    const size_t stride = size_t(size_.x) * size_t(size_.c);
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = buffer + size_t(info.output_scanline) * stride;
        if (jpeg_read_scanlines(&info, &row, 1) != 1) break;
    }
    jpeg_finish_decompress(&info);
    return kvlSuccess;
}

kvlStatus kvlJpegFile::getPage(void* buffer, int32_t x, int32_t y, int32_t z, int32_t c, int32_t nx,
                               int32_t ny, int32_t nz, int32_t nc) {
    if (!reader_) return kvlOpenFailed;
    if (!isWholeImage(x, y, z, c, nx, ny, nz, nc) || !buffer) return kvlUnsupportedByFormat;
    // libjpeg reads its source once.
    if (pageRead_) return kvlUnsupportedByFormat;
    pageRead_ = true;
    return readRows(static_cast<unsigned char*>(buffer));
}

kvlStatus kvlJpegFile::formatClose() {
    if (!reader_) return kvlOpenFailed;
    release();
    return kvlSuccess;
}

kvlStatus kvlJpegFile::getScaleMinMax(double& min, double& max) {
    min = 0;
    max = 255;
    return kvlSuccess;
}

kvlStatus kvlJpegFile::getItemV(int32_t item, va_list args) {
    if (!reader_) return kvlOpenFailed;
    if (item == kvlJpegItemQuality) {
        int32_t* out = va_arg(args, int32_t*);
        if (!out) return kvlBadParam;
        *out = quality_;
        return kvlSuccess;
    }
    return kvlGetFieldFailed;
}

kvlStatus kvlJpegFile::setItemV(int32_t, va_list) {
    return reader_ ? kvlNotWritable : kvlOpenFailed;
}
