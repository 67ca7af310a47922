// The PNG module as clients meet it: through the installed format database,
// which loads the module by name. Fixtures are written with libpng here.

#include <kvl/kvlConverter.h>
#include <kvl/kvlDatabase.h>
#include <kvl/kvlFile.h>
#include <kvl/kvlFormat.h>
#include <kvl/kvlLut.h>

#include "kvlPngFile.h"

#include <testsupport/ScratchDir.h>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

// One report from the library's error handler. The text is copied into a string, so a test can
// look at it after the handler call has returned.
struct Message {
    int32_t severity;
    std::string text;
};

// Installed by SetUp with the address of the fixture's message vector as its data, hence the cast.
// The va_list is ignored, so what a test sees is the message string exactly as it was handed over.
void collect(void* data, int32_t severity, const char* message, va_list*) {
    static_cast<std::vector<Message>*>(data)->push_back({severity, message});
}

using Rows = std::vector<std::vector<unsigned char>>;
using Extra = std::function<void(png_structp, png_infop)>;

// Gives each test a scratch directory, a libpng writer for fixtures and a record of reported
// errors. Tests compare returned statuses and recorded messages separately, because a failing call
// does not necessarily report anything.
class kvlPngFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        unsetenv("QUIM_DATABASE");
        kvlShutdown();
        // The current handler must be fetched before collect replaces it, or TearDown would put
        // collect back with a pointer to a destroyed vector.
        kvlGetErrorHandler(&savedHandler_, &savedData_);
        kvlSetErrorHandler(collect, &messages);
    }
    void TearDown() override {
        // Shutting down comes before the handler is restored, so anything reported during shutdown
        // still lands in messages while that vector is alive.
        kvlShutdown();
        kvlSetErrorHandler(savedHandler_, savedData_);
    }

    // Writes a PNG of the given rows (in PNG's own packing and byte order).
    std::string writePng(const std::string& name, png_uint_32 w, png_uint_32 h, int depth,
                         int colorType, const Rows& rows, const Extra& extra = nullptr,
                         bool interlaced = false) {
        std::string path = dir + "/" + name;
        FILE* f = std::fopen(path.c_str(), "wb");
        // The three null arguments select libpng's default error handling. A libpng error while a
        // fixture is being built therefore does not come back as a return value that a test could
        // check.
        png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
        png_infop info = png_create_info_struct(png);
        png_init_io(png, f);
        png_set_IHDR(png, info, w, h, depth, colorType,
                     interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
                     PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
        // The hook runs after IHDR is set, because libpng judges chunks such as PLTE and tRNS by
        // colour type, and before png_write_info, which writes out what info holds at that moment.
        if (extra) extra(png, info);
        png_write_info(png, info);
        // Empty rows ask for a file that claims a size without supplying the pixels. It gets
        // neither complete image data nor an IEND chunk, so a huge image can be claimed in a few
        // bytes.
        if (rows.empty()) {
            // Only the header and the start of an IDAT chunk.
            const png_byte idat[] = {'I', 'D', 'A', 'T'};
            const png_byte data[8] = {0x78, 0x9c};
            png_write_chunk(png, idat, data, sizeof data);
        } else {
            std::vector<png_bytep> pointers;
            // libpng wants non-const row pointers, though it only reads them here. They point into
            // the caller's rows, so nothing is copied.
            for (const auto& r : rows) pointers.push_back(const_cast<png_bytep>(r.data()));
            // png_write_image runs the Adam7 passes by itself, so interlaced and plain files take
            // the same full rows.
            png_write_image(png, pointers.data());
            png_write_end(png, info);
        }
        png_destroy_write_struct(&png, &info);
        // Closing flushes stdio's buffer. Callers reopen the file by path right away and would
        // otherwise find it short.
        std::fclose(f);
        return path;
    }

    // Samples count up from 1, so the one at column x, row y, channel c is 1 + 9y + 3x + c. Row 1
    // thus starts with 10, and a wrong row order or channel order shows in the values. Each call
    // rewrites the same rgb.png.
    std::string rgb3x2() {
        return writePng("rgb.png", 3, 2, 8, PNG_COLOR_TYPE_RGB,
                        {{1, 2, 3, 4, 5, 6, 7, 8, 9}, {10, 11, 12, 13, 14, 15, 16, 17, 18}});
    }

    // Opens by path with access mode 0. A null result means failure, with the reason in status if
    // the caller passed one. The caller must close what it gets.
    kvlFile* open(const std::string& path, kvlStatus* status = nullptr) {
        return kvlFile::open(path.c_str(), 0, status);
    }

    // Matches a substring in any message since the last clear, so a report from an earlier step in
    // the same test counts too.
    bool saw(const std::string& text) const {
        for (const Message& m : messages)
            if (m.text.find(text) != std::string::npos) return true;
        return false;
    }

    // Must stay declared before dir, since members are initialised in declaration order and dir
    // takes its value from here.
    testsupport::ScratchDir scratch{"kvlpng"};
    std::string dir = scratch.path();
    std::vector<Message> messages;

private:
    kvlErrorHandler savedHandler_ = nullptr;
    void* savedData_ = nullptr;
};

// Reads the whole image as interleaved unsigned char, whatever the file's own data type;
// orientation 0 keeps the file's orientation. It uses up the single read an open PNG allows, so
// call it once per open file. The check inside is EXPECT because ASSERT cannot be used in a
// function that returns a value.
std::vector<unsigned char> readAll(kvlFile* f, kvlOrientation orientation = kvlOrientation(0)) {
    kvlSize s;
    f->getDimensions(s);
    std::vector<unsigned char> out(static_cast<size_t>(int64_t(s)));
    kvlConfig config(kvlUChar, kvlInterleaved, s.c, nullptr, 0, orientation);
    EXPECT_EQ(f->getTile(0, 0, 0, s.x, s.y, s.z, out.data(), &config), 0);
    return out;
}

}  // namespace

TEST_F(kvlPngFileTest, RgbThroughTheDatabase) {
    // Starts at a value that is not success, so the check for 0 proves that open stored a status.
    kvlStatus status = -1;
    kvlFile* f = open(rgb3x2(), &status);
    ASSERT_NE(f, nullptr) << status;
    EXPECT_EQ(status, 0);
    EXPECT_STREQ(f->getFormat()->getName(), "PNG");
    kvlSize s, page;
    f->getDimensions(s);
    // The page must equal the whole image, channels included, because the format has no paging.
    f->getPageDimensions(page);
    EXPECT_EQ((std::vector<int32_t>{s.x, s.y, s.z, s.c}), (std::vector<int32_t>{3, 2, 1, 3}));
    EXPECT_EQ((std::vector<int32_t>{page.x, page.y, page.z, page.c}),
              (std::vector<int32_t>{3, 2, 1, 3}));
    EXPECT_EQ(f->getDataType(), kvlUChar);
    EXPECT_EQ(f->getOrder(), kvlInterleaved);
    EXPECT_EQ(f->getOrientation(), kvlUpperLeft);
    EXPECT_EQ(f->getCompression(), kvlZIP);
    EXPECT_EQ(f->getColorModel(), kvlRGB);

    // Seen from the lower left, the bottom row comes first.
    EXPECT_EQ(readAll(f, kvlLowerLeft),
              (std::vector<unsigned char>{10, 11, 12, 13, 14, 15, 16, 17, 18, 1, 2, 3, 4, 5, 6, 7,
                                          8, 9}));
    // libpng reads a stream once.
    unsigned char again[18];
    EXPECT_EQ(f->getTile(0, 0, 0, 3, 2, 1, again), kvlUnsupportedByFormat);
    EXPECT_EQ(f->close(), 0);
    // The refused second read returned an error status but reported nothing to the handler.
    EXPECT_TRUE(messages.empty());

    // A fresh open makes the pixels readable again. Without an orientation request the top row
    // comes first, so the first sample is 1, not 10.
    f = open(dir + "/rgb.png");
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(readAll(f)[0], 1);
    f->close();
}

TEST_F(kvlPngFileTest, KindsOfPng) {
    const png_color palette[4] = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {9, 9, 9}};
    // Covers only the first two of the four palette entries. Entries beyond the tRNS table are
    // opaque, so index 1 gets alpha 128 and index 3 gets 255.
    const png_byte alpha[2] = {0, 128};
    auto withPalette = [&](png_structp png, png_infop info) {
        png_set_PLTE(png, info, palette, 4);
    };
    auto withPaletteAlpha = [&](png_structp png, png_infop info) {
        png_set_PLTE(png, info, palette, 4);
        png_set_tRNS(png, info, alpha, 2, nullptr);
    };
    // Marks grey value 7 as transparent. Pixels 7 and 8 then read back as the pairs 7, 0 and 8,
    // 255.
    auto withGreyKey = [](png_structp png, png_infop info) {
        png_color_16 key{};
        key.gray = 7;
        png_set_tRNS(png, info, nullptr, 0, &key);
    };
    struct Case {
        const char* name;
        png_uint_32 w, h;
        int depth, type;
        // Packed as PNG stores them, leftmost pixel in the high bits. The 2-bit row 0x60 is 01 10
        // and then padding, so it holds palette indices 1 and 2, which expand to green and blue.
        Rows rows;
        Extra extra;
        kvlDataType dataType;
        kvlColorModel model;
        // Page width in pixels. It differs from w only for bit data, where rows fill whole bytes:
        // 10 pixels need 2 bytes, which gives 16.
        int32_t chans, pageX;
        // Small grey depths are scaled to the full range, not just widened: 4-bit 0xF1 holds 15
        // and 1, and multiplying by 17 gives 255 and 17. One-bit grey stays bit data and reads as
        // 0 and 1.
        std::vector<unsigned char> pixels;  // read as unsigned char, file orientation
    } cases[] = {
        {"2-bit palette expands to RGB",
         2,
         1,
         2,
         PNG_COLOR_TYPE_PALETTE,
         {{0x60}},
         withPalette,
         kvlUChar,
         kvlRGB,
         3,
         2,
         {0, 255, 0, 0, 0, 255}},
        {"8-bit palette stays colour-indexed",
         3,
         1,
         8,
         PNG_COLOR_TYPE_PALETTE,
         {{3, 0, 2}},
         withPalette,
         kvlUChar,
         kvlColorIndex,
         1,
         3,
         {3, 0, 2}},
        {"palette with tRNS becomes RGBA",
         2,
         1,
         8,
         PNG_COLOR_TYPE_PALETTE,
         {{1, 3}},
         withPaletteAlpha,
         kvlUChar,
         kvlRGBA,
         4,
         2,
         {0, 255, 0, 128, 9, 9, 9, 255}},
        {"1-bit grey is bit data",
         10,
         1,
         1,
         PNG_COLOR_TYPE_GRAY,
         {{0xA0, 0x40}},
         nullptr,
         kvlBit,
         kvlLuminance,
         1,
         16,
         {1, 0, 1, 0, 0, 0, 0, 0, 0, 1}},
        {"16-bit RGB in machine order",
         1,
         1,
         16,
         PNG_COLOR_TYPE_RGB,
         {{0x12, 0x34, 0, 0xFF, 0xFF, 0}},
         nullptr,
         kvlUShort,
         kvlRGB,
         1,
         1,
         {0x34, 0xFF, 0}},  // the low bytes of 0x1234, 0x00FF, 0xFF00
        {"grey with alpha",
         1,
         1,
         8,
         PNG_COLOR_TYPE_GRAY_ALPHA,
         {{5, 6}},
         nullptr,
         kvlUChar,
         kvlLuminanceAlpha,
         2,
         1,
         {5, 6}},
        {"grey with a key colour gains alpha",
         2,
         1,
         8,
         PNG_COLOR_TYPE_GRAY,
         {{7, 8}},
         withGreyKey,
         kvlUChar,
         kvlLuminanceAlpha,
         2,
         2,
         {7, 0, 8, 255}},
        {"4-bit grey expands to 8 bits",
         2,
         1,
         4,
         PNG_COLOR_TYPE_GRAY,
         {{0xF1}},
         nullptr,
         kvlUChar,
         kvlLuminance,
         1,
         2,
         {255, 17}},
    };
    for (const Case& c : cases) {
        // Every case overwrites the same kind.png, so each file is closed before the next round.
        std::string path = writePng("kind.png", c.w, c.h, c.depth, c.type, c.rows, c.extra);
        kvlFile* f = open(path);
        ASSERT_NE(f, nullptr) << c.name;
        EXPECT_EQ(f->getDataType(), c.dataType) << c.name;
        EXPECT_EQ(f->getColorModel(), c.model) << c.name;
        kvlSize s, page;
        f->getDimensions(s);
        f->getPageDimensions(page);
        EXPECT_EQ(s.c, c.model == kvlRGB && c.dataType == kvlUShort ? 3 : c.chans) << c.name;
        EXPECT_EQ(page.x, c.pageX) << c.name;
        // Sixteen-bit samples are read at full width to check both bytes. PNG stores the high byte
        // first, so 0x12, 0x34 must arrive as the number 0x1234 on any machine.
        if (c.dataType == kvlUShort) {
            std::vector<uint16_t> wide(3);
            kvlConfig config(kvlUShort, kvlInterleaved, 3, nullptr, 0, kvlOrientation(0));
            ASSERT_EQ(f->getTile(0, 0, 0, 1, 1, 1, wide.data(), &config), 0);
            EXPECT_EQ(wide, (std::vector<uint16_t>{0x1234, 0x00FF, 0xFF00})) << c.name;
        } else {
            EXPECT_EQ(readAll(f), c.pixels) << c.name;
        }
        f->close();
    }
    // The streamed text is evaluated only if the check fails, and then messages has at least one
    // element, so the index is valid.
    EXPECT_TRUE(messages.empty()) << messages[0].text;
}

TEST_F(kvlPngFileTest, PaletteIsTheColourMap) {
    const png_color palette[3] = {{10, 20, 30}, {40, 50, 60}, {70, 80, 90}};
    std::string path =
        writePng("pal.png", 2, 1, 8, PNG_COLOR_TYPE_PALETTE, {{2, 1}},
                 [&](png_structp png, png_infop info) { png_set_PLTE(png, info, palette, 3); });
    kvlFile* f = open(path);
    ASSERT_NE(f, nullptr);
    kvlColormap* map = nullptr;
    ASSERT_EQ(f->getColormap(map), 0);
    ASSERT_NE(map, nullptr);
    // The map is as long as the PLTE chunk, 3 entries, not the 256 that an 8-bit index could
    // address.
    EXPECT_EQ(map->getLength(), 3);
    // The arguments are entry, then channel: entry 2 is {70, 80, 90}, so channel 0 gives 70, and
    // channel 2 of entry 1 gives 60.
    EXPECT_EQ(map->getVal(2, 0), 70);
    EXPECT_EQ(map->getVal(1, 2), 60);
    double min = -1, max = -1;
    EXPECT_EQ(f->getScaleMinMax(min, max), 0);
    EXPECT_EQ(max, 255);
    int32_t flag = -1, count = 0;
    png_bytep table = nullptr;
    EXPECT_EQ(f->getItem(kvlPngItemPaletteAlpha, &flag, &count, &table), 0);
    // A palette file without tRNS answers successfully with flag 0. Asking it for a single
    // transparent colour fails instead, as its transparency belongs to palette entries.
    EXPECT_EQ(flag, 0);
    kvlPixel grey(kvlUChar, 1);
    EXPECT_EQ(f->getItem(kvlPngItemTransparent, &flag, &grey), kvlGetFieldFailed);
    f->close();

    f = open(rgb3x2());
    ASSERT_NE(f, nullptr);
    // A file without a palette is not an error. The call succeeds and must overwrite map, which
    // still holds the pointer obtained from the file closed above.
    EXPECT_EQ(f->getColormap(map), 0);
    EXPECT_EQ(map, nullptr);
    EXPECT_EQ(f->getItem(kvlPngItemPaletteAlpha, &flag, &count, &table), kvlSetFieldFailed);
    f->close();
}

// 11 by 9 pixels is larger than Adam7's 8 by 8 cell in both directions, so all seven passes carry
// pixels and some end in a partial cell.
TEST_F(kvlPngFileTest, InterlacedReadsLikeItsPlainTwin) {
    Rows rows;
    for (int y = 0; y < 9; ++y) {
        std::vector<unsigned char> row;
        // Values wrap modulo 256. The last sample is 32 * 7 + 8 * 13 = 328, stored as 72.
        for (int x = 0; x < 11 * 3; ++x) row.push_back(static_cast<unsigned char>(x * 7 + y * 13));
        rows.push_back(row);
    }
    kvlFile* plain = open(writePng("plain.png", 11, 9, 8, PNG_COLOR_TYPE_RGB, rows));
    kvlFile* laced = open(writePng("laced.png", 11, 9, 8, PNG_COLOR_TYPE_RGB, rows, nullptr, true));
    ASSERT_NE(plain, nullptr);
    ASSERT_NE(laced, nullptr);
    int32_t method = -1;
    EXPECT_EQ(laced->getItem(kvlPngItemInterlace, &method), 0);
    EXPECT_EQ(method, PNG_INTERLACE_ADAM7);
    EXPECT_EQ(readAll(laced), readAll(plain));
    plain->close();
    laced->close();
}

TEST_F(kvlPngFileTest, ChunksAreItems) {
    std::string path =
        writePng("chunks.png", 1, 1, 8, PNG_COLOR_TYPE_RGB, {{1, 2, 3}},
                 [](png_structp png, png_infop info) {
                     png_set_gAMA(png, info, 0.5);
                     // The two resolutions differ by one so that swapped axes would be noticed.
                     png_set_pHYs(png, info, 2835, 2834, PNG_RESOLUTION_METER);
                     png_time t{2001, 12, 24, 13, 14, 15};
                     png_set_tIME(png, info, &t);
                     png_color_16 bg{};
                     bg.red = 4;
                     bg.green = 5;
                     bg.blue = 6;
                     png_set_bKGD(png, info, &bg);
                     png_color_8 bits{5, 6, 5, 0, 0};
                     png_set_sBIT(png, info, &bits);
                     // The order is white point, red, green, blue, each as x then y. Element 2 of
                     // the item is therefore red x, 0.64.
                     png_set_cHRM(png, info, 0.3127, 0.329, 0.64, 0.33, 0.3, 0.6, 0.15, 0.06);
                 });
    kvlFile* f = open(path);
    ASSERT_NE(f, nullptr);
    int32_t flag = 0;

    float gamma = 0;
    ASSERT_EQ(f->getItem(kvlPngItemGamma, &flag, &gamma), 0);
    EXPECT_EQ(flag, 1);
    EXPECT_FLOAT_EQ(gamma, 0.5f);

    kvlPngPhysical phys{};
    ASSERT_EQ(f->getItem(kvlPngItemPhysical, &flag, &phys), 0);
    EXPECT_EQ(phys.x, 2835);
    EXPECT_EQ(phys.y, 2834);
    EXPECT_EQ(phys.unit, PNG_RESOLUTION_METER);

    struct tm when {};
    ASSERT_EQ(f->getItem(kvlPngItemTime, &flag, &when), 0);
    // Year and month are the chunk's own numbers, 2001 and 12, not the C library's convention for
    // struct tm, which would be 101 and 11. Code that passes the result to mktime has to convert
    // it first.
    EXPECT_EQ(when.tm_year, 2001);
    EXPECT_EQ(when.tm_mon, 12);
    EXPECT_EQ(when.tm_mday, 24);
    EXPECT_EQ(when.tm_sec, 15);
    // PNG time carries no daylight saving information, and -1 is the C library's value for
    // unknown.
    EXPECT_EQ(when.tm_isdst, -1);

    kvlPixel bg(kvlUChar, 3);
    ASSERT_EQ(f->getItem(kvlPngItemBackground, &flag, &bg), 0);
    EXPECT_EQ(bg[0], 4);
    EXPECT_EQ(bg[2], 6);
    // The pixel's channel count must fit the image. Four channels against this RGB file are
    // refused, although the chunk exists.
    kvlPixel wrong(kvlUChar, 4);
    EXPECT_EQ(f->getItem(kvlPngItemBackground, &flag, &wrong), kvlBadParam);

    png_color_8 bits{};
    ASSERT_EQ(f->getItem(kvlPngItemSignificant, &flag, &bits), 0);
    EXPECT_EQ(bits.green, 6);

    float chrm[8] = {};
    ASSERT_EQ(f->getItem(kvlPngItemChromaticity, &flag, chrm), 0);
    // cHRM stores its values as integers in steps of 1/100000, so the float is compared with a
    // tolerance.
    EXPECT_NEAR(chrm[2], 0.64f, 1e-4);

    png_structp png = nullptr;
    png_infop info = nullptr;
    EXPECT_EQ(f->getItem(kvlPngItemStructs, &png, &info), 0);
    EXPECT_NE(png, nullptr);
    int32_t depth = 0;
    EXPECT_EQ(f->getItem(kvlPngItemBitDepth, &depth), 0);
    EXPECT_EQ(depth, 8);
    png_uint_16p hist = nullptr;
    // A missing histogram makes the call fail, unlike a missing gamma, which succeeds with flag 0
    // as checked further down.
    EXPECT_EQ(f->getItem(kvlPngItemHistogram, &flag, &hist), kvlGetFieldFailed);
    EXPECT_EQ(f->getItem(99), kvlGetFieldFailed);
    EXPECT_EQ(f->setItem(kvlPngItemGamma, 1.0), kvlNotWritable);
    f->close();

    f = open(rgb3x2());
    ASSERT_NE(f, nullptr);
    // A sentinel: when the chunk is absent only the flag is written, and the caller's value must
    // survive.
    gamma = 7;
    ASSERT_EQ(f->getItem(kvlPngItemGamma, &flag, &gamma), 0);
    EXPECT_EQ(flag, 0);
    EXPECT_EQ(gamma, 7);
    f->close();
}

TEST_F(kvlPngFileTest, TruncatedPixelsFailTheRead) {
    std::string path = rgb3x2();
    Rows rows(40, std::vector<unsigned char>(40 * 3));
    for (size_t y = 0; y < rows.size(); ++y)
        for (size_t x = 0; x < rows[y].size(); ++x)
            rows[y][x] = static_cast<unsigned char>(x * 31 + y * 17);
    path = writePng("big.png", 40, 40, 8, PNG_COLOR_TYPE_RGB, rows);
    // Half the file still contains the whole header, so the open succeeds and the damage shows
    // only when the rows are read.
    std::filesystem::resize_file(path, std::filesystem::file_size(path) / 2);

    kvlFile* f = open(path);
    ASSERT_NE(f, nullptr);
    std::vector<unsigned char> out(40 * 40 * 3);
    kvlStatus status = f->getTile(0, 0, 0, 40, 40, 1, out.data());
    EXPECT_NE(status, 0);
    EXPECT_EQ(status, kvlPrematureEOF);
    ASSERT_FALSE(messages.empty());
    EXPECT_EQ(messages[0].severity, kvlSevError);
    // rfind with position 0 tests for a prefix. The rest of the message is not compared, only that
    // it names the file first.
    EXPECT_EQ(messages[0].text.rfind("PNG file " + path + ": ", 0), 0u) << messages[0].text;
    // A failed read does not make the close fail.
    EXPECT_EQ(f->close(), 0);

    // Cut inside the header: the open itself fails.
    std::filesystem::resize_file(path, 20);
    // Starts as success, so the check below proves that the failed open stored an error.
    kvlStatus openStatus = 0;
    EXPECT_EQ(open(path, &openStatus), nullptr);
    EXPECT_NE(openStatus, 0);
}

TEST_F(kvlPngFileTest, HugeDimensionsAreRefusedBeforeAnyAllocation) {
    // The claim amounts to 100000 * 100000 * 3 = 30,000,000,000 bytes of pixels, while the file
    // itself holds hardly more than its header. The refusal has to come from the header alone, at
    // open and not at the first read.
    std::string path = writePng("huge.png", 100000, 100000, 8, PNG_COLOR_TYPE_RGB, {});
    kvlStatus status = 0;
    EXPECT_EQ(open(path, &status), nullptr);
    EXPECT_EQ(status, kvlNoMemory);
    EXPECT_TRUE(saw("PNG file " + path + ": image of 100000 x 100000 pixels is too large"));
}

TEST_F(kvlPngFileTest, OpenFailures) {
    std::string fake = dir + "/fake.png";
    FILE* f = std::fopen(fake.c_str(), "wb");
    std::fputs("this is not a PNG file at all", f);
    std::fclose(f);
    kvlStatus status = 0;
    EXPECT_EQ(open(fake, &status), nullptr);
    EXPECT_EQ(status, kvlBadFileFormat);
    EXPECT_TRUE(saw("PNG file " + fake + ": Not a PNG file"));

    // Cleared so that the next saw cannot match a report from the fake file.
    messages.clear();
    std::string good = rgb3x2();
    EXPECT_EQ(kvlFile::open(good.c_str(), 2, &status), nullptr);
    EXPECT_EQ(status, kvlUnsupportedByLibrary);
    EXPECT_TRUE(saw("PNG file " + good + ": access mode 2 not supported for open"));

    // A new file needs dimensions.
    EXPECT_EQ(kvlFile::create((dir + "/new.png").c_str(), nullptr, nullptr, nullptr, &status),
              nullptr);
    // The configuration argument was null, so no size was given. This is answered as a bad
    // parameter, not as an open failure.
    EXPECT_EQ(status, kvlBadParam);
}

TEST_F(kvlPngFileTest, CreatedFilesWriteOnePage) {
    const kvlSize dims(3, 2, 1, 3);
    // Orientation 0 and compression 0 leave the choice to the format, which is why the file
    // reports upper left below.
    kvlFileConfig config(&dims, kvlUChar, kvlInterleaved, kvlRGB, kvlOrientation(0),
                         kvlCompression(0), nullptr);
    std::string path = dir + "/made.png";
    kvlStatus status = -1;
    kvlFile* f = kvlFile::create(path.c_str(), nullptr, &config, nullptr, &status);
    ASSERT_NE(f, nullptr) << status;
    EXPECT_EQ(f->getOrientation(), kvlUpperLeft);
    // Bottom row first, as the caller holds it.
    const unsigned char pixels[18] = {10, 11, 12, 13, 14, 15, 16, 17, 18,
                                      1,  2,  3,  4,  5,  6,  7,  8,  9};
    kvlConfig lowerLeft(kvlUChar, kvlInterleaved, 3, nullptr, 0, kvlLowerLeft);
    // The tile covers the whole image, which is the one page a created file takes. The rows are
    // passed bottom first and flipped on the way to the file's upper-left order.
    EXPECT_EQ(f->setTile(0, 0, 0, 3, 2, 1, pixels, &lowerLeft), 0);
    unsigned char back[18];
    // A created file is write-only. The refused read does no harm: the flush and close after it
    // still succeed.
    EXPECT_EQ(f->getTile(0, 0, 0, 3, 2, 1, back), kvlNotReadable);
    EXPECT_EQ(f->flush(), 0);
    EXPECT_EQ(f->close(), 0);

    f = open(path);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->getColorModel(), kvlRGB);
    // The top row comes first again, which proves that the flip happened while writing.
    EXPECT_EQ(readAll(f), (std::vector<unsigned char>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14,
                                                      15, 16, 17, 18}));
    f->close();

    // Closing before the pixels went in leaves an incomplete file: a failure.
    f = kvlFile::create(path.c_str(), nullptr, &config, nullptr, nullptr);
    ASSERT_NE(f, nullptr);
    // The failure is reported by close itself, so a writer has to check its result. The file
    // object is finished with all the same and must not be used again.
    EXPECT_EQ(f->close(), kvlWriteFailed);
    EXPECT_TRUE(saw("PNG file " + path + ": closed before its pixels were written"));

    // Layouts the writer does not know are refused before the file is touched.
    const kvlSize deep(3, 2, 1, 3);
    kvlFileConfig wide(&deep, kvlUShort, kvlInterleaved, kvlRGB, kvlOrientation(0),
                       kvlCompression(0), nullptr);
    EXPECT_EQ(kvlFile::create((dir + "/deep.png").c_str(), nullptr, &wide, nullptr, &status),
              nullptr);
    EXPECT_EQ(status, kvlUnsupportedByFormat);
    // The data type is checked before the file is created, so a refused create leaves nothing on
    // disk.
    EXPECT_FALSE(std::filesystem::exists(dir + "/deep.png"));
    EXPECT_EQ(
        kvlFile::create((dir + "/no/such/dir.png").c_str(), nullptr, &config, nullptr, &status),
        nullptr);
    // Only the main part of the status is compared, so any further detail in it does not matter
    // here.
    EXPECT_EQ(kvlStatusMain(status), kvlOpenFailed);
}

TEST_F(kvlPngFileTest, CallersDescriptorStaysOpen) {
    std::string path = rgb3x2();
    // The global qualifier is needed because the fixture's own open hides the system call.
    int fd = ::open(path.c_str(), O_RDONLY);
    ASSERT_GE(fd, 0);
    kvlFile* f = kvlFile::open(fd, nullptr, 0, nullptr, nullptr);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->getFd(), fd);
    EXPECT_EQ(readAll(f)[3], 4);
    EXPECT_EQ(f->close(), 0);
    unsigned char first = 0;
    // pread succeeds only if the descriptor is still open after close. It takes an explicit
    // offset, so it does not matter where reading left the file position.
    EXPECT_EQ(::pread(fd, &first, 1, 0), 1);
    // 0x89 is the first byte of the PNG signature, so the descriptor still refers to the same
    // file.
    EXPECT_EQ(first, 0x89);
    ::close(fd);
}
