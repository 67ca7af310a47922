/*
 * Builds the input files of the image tests with the real PNG, JPEG, GIF and zlib libraries, and
 * gathers what the code under test reports. The writers return the path they were given, so that a
 * call can stand inside a read. The damaged variants are made by writing a small valid file,
 * loading it as bytes and patching the size fields at their fixed offsets. The test base swaps in
 * its own error handler and debug sink before each test and puts the former ones back afterwards,
 * so tests must not run side by side in one process.
 */
#include "YpFixtures.h"

#include "YpSupport.h"

#include <kvl/kvlDatabase.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

#include <gif_lib.h>
#include <jpeglib.h>
#include <png.h>
#include <zlib.h>

namespace yptest {

// Static because the debug sink is a plain function pointer with no room for an object. It
// outlives each test, so SetUp clears it.
std::vector<std::string> ImageApiTest::debugTexts;

namespace {

void collectMessage(void* data, int32_t, const char* message, va_list*) {
    // The text is stored as a string of its own, so it stays readable after the handler has
    // returned.
    static_cast<std::vector<std::string>*>(data)->push_back(message);
}

}  // namespace

std::string writePng(const std::string& path, int width, int height, int depth, int colorType,
                     const Bytes& samples, const std::vector<Rgb>& palette,
                     const Bytes& paletteAlpha) {
    FILE* f = std::fopen(path.c_str(), "wb");
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_init_io(png, f);
    // Quick to write: some fixtures are megabytes.
    png_set_filter(png, 0, PNG_FILTER_NONE);
    png_set_compression_level(png, 1);
    png_set_IHDR(png, info, png_uint_32(width), png_uint_32(height), depth, colorType,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    std::vector<png_color> colors;
    for (const Rgb& c : palette) colors.push_back({c.r, c.g, c.b});
    if (!colors.empty()) png_set_PLTE(png, info, colors.data(), int(colors.size()));
    if (!paletteAlpha.empty())
        png_set_tRNS(png, info, paletteAlpha.data(), int(paletteAlpha.size()), nullptr);
    png_write_info(png, info);
    // The stride comes from the data, not from depth and colour type: 6 bytes for one row of three
    // 16-bit greys, 1 byte for a row of two 1-bit pixels. The samples must therefore hold exactly
    // height whole rows.
    const size_t stride = samples.size() / size_t(height);
    for (int y = 0; y < height; ++y) png_write_row(png, samples.data() + size_t(y) * stride);
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    std::fclose(f);
    return path;
}

std::string writeJpeg(const std::string& path, int width, int height, int components,
                      const Bytes& samples, int quality, bool progressive) {
    jpeg_compress_struct c;
    jpeg_error_mgr errors;
    c.err = jpeg_std_error(&errors);
    jpeg_create_compress(&c);
    FILE* f = std::fopen(path.c_str(), "wb");
    jpeg_stdio_dest(&c, f);
    c.image_width = JDIMENSION(width);
    c.image_height = JDIMENSION(height);
    c.input_components = components;
    c.in_color_space = components == 1 ? JCS_GRAYSCALE : JCS_RGB;
    // The defaults depend on in_color_space, so that is set first; they also choose a quality of
    // their own, so jpeg_set_quality has to come after.
    jpeg_set_defaults(&c);
    jpeg_set_quality(&c, quality, TRUE);
    if (progressive) jpeg_simple_progression(&c);
    jpeg_start_compress(&c, TRUE);
    while (c.next_scanline < c.image_height) {
        JSAMPROW row = const_cast<JSAMPROW>(samples.data() +
                                            size_t(c.next_scanline) * size_t(width * components));
        jpeg_write_scanlines(&c, &row, 1);
    }
    jpeg_finish_compress(&c);
    jpeg_destroy_compress(&c);
    std::fclose(f);
    return path;
}

namespace {

// giflib wants colour maps of a power-of-two size.
ColorMapObject* mapOf(const std::vector<Rgb>& colors) {
    if (colors.empty()) return nullptr;
    // Three colours give a map of four, the last entry staying black. giflib copies the entries,
    // so the vector may go, but the returned map must be freed by the caller.
    int n = 2;
    while (n < int(colors.size())) n *= 2;
    std::vector<GifColorType> entries(size_t(n), GifColorType{0, 0, 0});
    for (size_t i = 0; i < colors.size(); ++i) entries[i] = {colors[i].r, colors[i].g, colors[i].b};
    return GifMakeMapObject(n, entries.data());
}

}  // namespace

std::string writeGif(const std::string& path, int width, int height,
                     const std::vector<Rgb>& globalColors, const std::vector<GifFrame>& frames) {
    int error = 0;
    GifFileType* gif = EGifOpenFileName(path.c_str(), false, &error);
    // Graphic control extensions belong to GIF89a. The version goes out with the screen
    // descriptor, so it must be chosen before that call.
    EGifSetGifVersion(gif, true);
    ColorMapObject* global = mapOf(globalColors);
    EGifPutScreenDesc(gif, width, height, 8, 0, global);
    for (const GifFrame& f : frames) {
        // A frame with a transparent index but no duration still gets the extension, with a delay
        // of 0. A transparent value of -1 is also giflib's own mark for no transparent colour.
        if (f.duration >= 0 || f.transparent >= 0) {
            GraphicsControlBlock control{DISPOSAL_UNSPECIFIED, false,
                                         f.duration < 0 ? 0 : f.duration, f.transparent};
            GifByteType extension[4];
            size_t n = EGifGCBToExtension(&control, extension);
            EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, int(n), extension);
        }
        ColorMapObject* local = mapOf(f.colors);
        EGifPutImageDesc(gif, f.left, f.top, f.width, f.height, f.interlaced, local);
        auto put = [&](int row) {
            EGifPutLine(gif, const_cast<GifPixelType*>(f.pixels.data() + size_t(row * f.width)),
                        f.width);
        };
        if (f.interlaced) {
            // giflib writes lines in the order it gets them, so the interlaced order is made here:
            // nine rows go out as 0, 8, then 4, then 2, 6, then 1, 3, 5, 7.
            const int start[4] = {0, 4, 2, 1}, step[4] = {8, 8, 4, 2};
            for (int pass = 0; pass < 4; ++pass)
                for (int row = start[pass]; row < f.height; row += step[pass]) put(row);
        } else {
            for (int row = 0; row < f.height; ++row) put(row);
        }
        // giflib made its own copy of the map for the image, so this one is still ours to free.
        GifFreeMapObject(local);
    }
    EGifCloseFile(gif, &error);
    GifFreeMapObject(global);
    return path;
}

namespace {

// GIF stores sizes low byte first: 17993 is 0x4649 and becomes 49 46.
void putLittle16(std::string& bytes, size_t at, int value) {
    bytes[at] = char(value & 0xff);
    bytes[at + 1] = char(value >> 8 & 0xff);
}

// JPEG and PNG store sizes high byte first: 16000 in two bytes is 3E 80.
void putBig(std::string& bytes, size_t at, uint32_t value, int count) {
    for (int i = 0; i < count; ++i) bytes[at + size_t(i)] = char(value >> (8 * (count - 1 - i)));
}

}  // namespace

// A real 64 x 64 frame whose image descriptor is made to claim more.
std::string hostileGif(int width, int height, bool interlaced) {
    testsupport::ScratchDir scratch("hostile");
    GifFrame frame;
    frame.width = frame.height = 64;
    for (int i = 0; i < 64 * 64; ++i) frame.pixels.push_back(static_cast<unsigned char>(i % 3));
    std::string bytes = readFile(
        writeGif(scratch.file("h.gif"), 64, 64, {{0, 0, 0}, {9, 9, 9}, {255, 255, 255}}, {frame}));
    // Header, screen descriptor and a global map of four entries.
    const size_t descriptor = 13 + 4 * 3;
    EXPECT_EQ(bytes[descriptor], ',');
    // After the comma come left and top, two bytes each, then width at 5, height at 7 and the
    // flags at 9, where 0x40 marks interlacing.
    putLittle16(bytes, descriptor + 5, width);
    putLittle16(bytes, descriptor + 7, height);
    if (interlaced) bytes[descriptor + 9] = char(bytes[descriptor + 9] | 0x40);
    return bytes;
}

// A real 16 x 16 JPEG whose frame header is made to claim more.
std::string hostileJpeg(int width, int height, int components, bool progressive) {
    testsupport::ScratchDir scratch("hostile");
    Bytes samples(16 * 16 * size_t(components));
    for (size_t i = 0; i < samples.size(); ++i) samples[i] = static_cast<unsigned char>(i * 5);
    std::string bytes =
        readFile(writeJpeg(scratch.file("h.jpg"), 16, 16, components, samples, 75, progressive));
    // The frame header starts with FF C2 when progressive and FF C0 when baseline. Marker, length
    // and precision take five bytes, then come the height and the width, in that order.
    const size_t frame = bytes.find(progressive ? "\xff\xc2" : "\xff\xc0");
    EXPECT_NE(frame, std::string::npos);
    putBig(bytes, frame + 5, uint32_t(height), 2);
    putBig(bytes, frame + 7, uint32_t(width), 2);
    return bytes;
}

// A real 8 x 8 PNG whose header is made to claim more, with its checksum
// mended so that only the size is wrong.
std::string hostilePng(int width, int height) {
    testsupport::ScratchDir scratch("hostile");
    std::string bytes = readFile(
        writePng(scratch.file("h.png"), 8, 8, 8, PNG_COLOR_TYPE_RGB_ALPHA, Bytes(8 * 8 * 4, 7)));
    // Signature, then the header chunk: length, type, width, height, ..., checksum.
    putBig(bytes, 16, uint32_t(width), 4);
    putBig(bytes, 20, uint32_t(height), 4);
    // The PNG checksum covers the chunk type and its data but not the length: 4 + 13 = 17 bytes
    // from offset 12.
    const uLong crc = crc32(0, reinterpret_cast<const Bytef*>(bytes.data() + 12), 17);
    putBig(bytes, 29, uint32_t(crc), 4);
    return bytes;
}

namespace {

// A size line of /proc/self/status, in bytes.
int64_t statusBytes(const char* key) {
    // The kernel gives these values in kB, hence the factor of 1024. A key that is not found, or a
    // system without this file, yields 0.
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(key, 0) == 0) return std::atoll(line.c_str() + std::strlen(key)) * 1024;
    return 0;
}

}  // namespace

PeakMemory::PeakMemory() {
    // Writing 5 resets the peak to the current resident size.
    std::ofstream("/proc/self/clear_refs") << "5";
    start_ = statusBytes("VmRSS:");
}

// Measures the peak, so memory that was taken and given back in between still counts.
int64_t PeakMemory::growth() const { return statusBytes("VmHWM:") - start_; }

Bytes gzipOf(const std::string& plain, int level) {
    z_stream z{};
    // 15 is the largest window; the added 16 asks zlib for a gzip header and trailer in place of
    // its own.
    deflateInit2(&z, level, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY);
    // The buffer is big enough for the whole result, so one deflate call with Z_FINISH completes
    // the stream.
    Bytes out(deflateBound(&z, uLong(plain.size())) + 64);
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(plain.data()));
    z.avail_in = uInt(plain.size());
    z.next_out = out.data();
    z.avail_out = uInt(out.size());
    deflate(&z, Z_FINISH);
    out.resize(z.total_out);
    deflateEnd(&z);
    return out;
}

std::string readFile(const std::string& path) {
    // A file that cannot be opened reads as an empty string.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

void writeFile(const std::string& path, const std::string& contents) {
    std::ofstream(path, std::ios::binary) << contents;
}

std::string sampleWorld(size_t bytes) {
    std::string world = "#VRML V2.0 utf8\n";
    // The fixed seed makes every call give the same text, and unsigned arithmetic may wrap. The
    // changing numbers keep the text from packing down to almost nothing.
    unsigned seed = 12345;
    for (int i = 0; world.size() < bytes; ++i) {
        seed = seed * 1103515245u + 12345u;
        char shape[512];
        std::snprintf(shape, sizeof shape,
                      "DEF Box%d Transform {\n  translation %u.%02u %u.%02u -%u.5\n"
                      "  children Shape {\n    appearance Appearance { material Material "
                      "{ diffuseColor 0.%u 0.%u 0.%u } }\n    geometry Box { size %u %u %u }\n"
                      "  }\n}\n",
                      i, seed % 100, (seed >> 8) % 100, (seed >> 12) % 50, (seed >> 16) % 100,
                      (seed >> 4) % 20, (seed >> 5) % 10, (seed >> 7) % 10, (seed >> 9) % 10,
                      1 + (seed >> 3) % 5, 1 + (seed >> 6) % 5, 1 + (seed >> 10) % 5);
        world += shape;
    }
    // The loop stops at or past the wanted size, so this cuts to exactly that many bytes, mostly
    // in the middle of a shape.
    world.resize(bytes);
    return world;
}

void ImageApiTest::SetUp() {
    // The variable is cleared before the shutdown, so the library next starts from the installed
    // database, whatever the previous test had set.
    unsetenv("QUIM_DATABASE");
    kvlShutdown();
    kvlGetErrorHandler(&savedHandler_, &savedData_);
    kvlSetErrorHandler(collectMessage, &messages);
    debugTexts.clear();
    ypSetDebugSink([](const char* text) { ImageApiTest::debugTexts.push_back(text); });
}

void ImageApiTest::TearDown() {
    // The shutdown comes first, while messages still go to this test's list; the old handler must
    // be back before that list is destroyed.
    kvlShutdown();
    unsetenv("QUIM_DATABASE");
    kvlSetErrorHandler(savedHandler_, savedData_);
    // A null sink brings back the default one, which writes to standard error.
    ypSetDebugSink(nullptr);
}

bool ImageApiTest::sawMessage(const std::string& text) const {
    for (const std::string& m : messages)
        if (m.find(text) != std::string::npos) return true;
    return false;
}

bool ImageApiTest::sawDebug(const std::string& text) const {
    for (const std::string& m : debugTexts)
        if (m.find(text) != std::string::npos) return true;
    return false;
}

}  // namespace yptest
