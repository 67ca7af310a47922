/*
 * Writes 8-bit RGBA rows, top row first, as a PNG file through libpng. ypWritePng checks the
 * sizes, opens the file and passes it to encode, which owns the libpng structures. A failure after
 * opening removes the file again, and the caller gets false and, if it gave a string, a text.
 */
#include <playerheadless/YpPngWriter.h>

#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <memory>

namespace {
struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

bool fail(std::string* error, const std::string& text) {
    if (error) *error = text;
    return false;
}

// libpng's part, apart so that its long jump leaves no C++ object behind.
bool encode(std::FILE* file, const std::vector<uint8_t>& rows, int width, int height) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    // An error in a libpng call below jumps back here with a non-zero value; the file stays open
    // for the caller to close.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, png_uint_32(width), png_uint_32(height), 8, PNG_COLOR_TYPE_RGBA,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < height; ++y)
        png_write_row(png, const_cast<png_bytep>(&rows[size_t(y) * size_t(width) * 4]));
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}
}  // namespace

bool ypWritePng(const std::string& path, const std::vector<uint8_t>& rgbaRows, int width,
                int height, std::string* error) {
    // The exact size keeps encode's row pointers in range: 2 x 3 pixels need 24 bytes.
    if (width < 1 || height < 1 || rgbaRows.size() != size_t(width) * size_t(height) * 4)
        return fail(error, "no frame of that size to write");
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "wb"));
    if (!file) return fail(error, "cannot write '" + path + "'");
    const bool written = encode(file.get(), rgbaRows, width, height);
    // Closing by hand shows whether the last buffered bytes reached the file; release() keeps the
    // deleter from closing it twice.
    const bool closed = std::fclose(file.release()) == 0;
    if (written && closed) return true;
    std::remove(path.c_str());
    return fail(error, "cannot write '" + path + "'");
}
