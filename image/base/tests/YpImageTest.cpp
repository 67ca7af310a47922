// The image object in the build it is compiled for (imagebase_tests: the
// player build; imageload_tests: the authoring build), reading files of every
// format through the installed format database.

#include "YpFixtures.h"

#include <imagebase/YpImage.h>

#include <kvl/kvlFile.h>

#include <gtest/gtest.h>

#include <png.h>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>

using namespace yptest;

namespace {

Bytes pixelsOf(const YpImage& image) {
    if (!image.data) return {};
    // One byte per component, with no padding between rows. The casts come before the products, so
    // large images do not overflow an int.
    size_t n =
        size_t(image.width) * size_t(image.height) * size_t(image.depth) * size_t(image.components);
    return Bytes(image.data, image.data + n);
}

class YpImageTest : public ImageApiTest {
protected:
    // 3 x 2, every pixel grey: top row 10, 20, 30; bottom row 40, 50, 60.
    std::string greyRgbPng() {
        return writePng(path("grey.png"), 3, 2, 8, PNG_COLOR_TYPE_RGB,
                        {10, 10, 10, 20, 20, 20, 30, 30, 30, 40, 40, 40, 50, 50, 50, 60, 60, 60});
    }
    std::string rgbPng(const std::string& name) {
        // The top row is red, green and the bottom row blue, (9, 8, 7). Read bottom first, the
        // buffer starts with the blue pixel, on which FailedReadsLeaveTheImageEmpty relies.
        return writePng(path(name), 2, 2, 8, PNG_COLOR_TYPE_RGB,
                        {255, 0, 0, 0, 255, 0, 0, 0, 255, 9, 8, 7});
    }
    // Three frames on a 16 x 16 screen; the second is interlaced and has no
    // duration, the third has a local map and a transparent index.
    std::string animation() {
        GifFrame a;
        a.width = 4;
        a.height = 2;
        a.pixels = {0, 1, 2, 3, 3, 2, 1, 0};
        a.duration = 25;
        GifFrame b;
        b.left = 3;
        b.top = 5;
        b.width = 2;
        // Nine rows put at least one row into each of the four interlace passes.
        b.height = 9;
        b.interlaced = true;
        for (int i = 0; i < 18; ++i) b.pixels.push_back(static_cast<unsigned char>(i / 2 % 4));
        GifFrame c;
        c.left = 7;
        c.top = 1;
        c.width = 1;
        c.height = 1;
        c.pixels = {1};
        c.colors = {{1, 2, 3}, {4, 5, 6}};
        c.duration = 300;
        c.transparent = 0;
        return writeGif(path("anim.gif"), 16, 16,
                        {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {7, 7, 7}}, {a, b, c});
    }
};

}  // namespace

TEST_F(YpImageTest, GreyRgbFileByBuild) {
    // The player build folds an RGB file whose pixels are all grey into one component, so these
    // six pixels take 6 bytes instead of 18. The authoring build keeps the three components of the
    // file.
    YpImage image;
    ASSERT_EQ(image.readImage(greyRgbPng()), 1);
    EXPECT_EQ(image.getWidth(), 3);
    EXPECT_EQ(image.getHeight(), 2);
    EXPECT_EQ(image.getDepth(), 1);
    EXPECT_STREQ(image.getFileName(), path("grey.png").c_str());
    // Bottom row first.
    if (authoring) {
        EXPECT_EQ(image.getComponents(), 3);
        EXPECT_EQ(pixelsOf(image),
                  (Bytes{40, 40, 40, 50, 50, 50, 60, 60, 60, 10, 10, 10, 20, 20, 20, 30, 30, 30}));
    } else {
        EXPECT_EQ(image.getComponents(), 1);
        EXPECT_EQ(pixelsOf(image), (Bytes{40, 50, 60, 10, 20, 30}));
    }
    EXPECT_EQ(image.getProperty(YpAllOrNothingAlpha), 0);

    // Any other render format keeps the file's own top-first rows.
    YpImage topFirst(0);
    ASSERT_EQ(topFirst.readImage(path("grey.png")), 1);
    // The top-left sample is 10 whether the pixels have one component or three, so this check
    // needs no split by build.
    EXPECT_EQ(topFirst.data[0], 10);
}

TEST_F(YpImageTest, AlphaPropertyFollowsTheSamples) {
    struct Case {
        unsigned char alpha;
        int32_t property;
    } cases[] = {{0, 1}, {255, 1}, {128, 0}};
    // The first pixel is opaque throughout, so the second one decides: alpha 0 or 255 keeps the
    // property at 1, while a single 128 turns it to 0.
    for (const Case& c : cases) {
        writePng(path("rgba.png"), 2, 1, 8, PNG_COLOR_TYPE_RGB_ALPHA,
                 {1, 2, 3, 255, 4, 5, 6, c.alpha});
        YpImage image;
        ASSERT_EQ(image.readImage(path("rgba.png")), 1);
        EXPECT_EQ(image.getComponents(), 4);
        EXPECT_EQ(image.getProperty(YpAllOrNothingAlpha), c.property) << int(c.alpha);
    }
}

TEST_F(YpImageTest, FormatsReadWithTheirSizesComponentsAndPixels) {
    // JPEG: a flat colour survives compression within a step or two.
    Bytes flat;
    for (int i = 0; i < 16 * 8; ++i) flat.insert(flat.end(), {200, 40, 90});
    writeJpeg(path("flat.jpg"), 16, 8, 3, flat, 90);
    Bytes greyJpeg(16 * 8, 77);
    writeJpeg(path("grey.jpg"), 16, 8, 1, greyJpeg, 75);
    // GIF: index 1 is transparent in the second file.
    const std::vector<Rgb> colors = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {1, 2, 3}};
    GifFrame frame;
    frame.width = 3;
    frame.height = 2;
    // As rows from the top: indices 0, 1, 2 and then 3, 0, 1.
    frame.pixels = {0, 1, 2, 3, 0, 1};
    writeGif(path("opaque.gif"), 3, 2, colors, {frame});
    frame.transparent = 1;
    writeGif(path("clear.gif"), 3, 2, colors, {frame});
    // PNG palette without transparency.
    writePng(path("palette.png"), 2, 1, 8, PNG_COLOR_TYPE_PALETTE, {1, 0},
             {{10, 20, 30}, {40, 50, 60}});

    YpImage image;
    ASSERT_EQ(image.readImage(path("flat.jpg")), 1);
    EXPECT_EQ(image.getWidth(), 16);
    EXPECT_EQ(image.getHeight(), 8);
    EXPECT_EQ(image.getComponents(), 3);
    // JPEG loses a little even on a flat colour, hence the tolerance of 3. With every pixel alike,
    // the order of the rows plays no part.
    for (int i = 0; i < 16 * 8 * 3; ++i) ASSERT_NEAR(image.data[i], flat[size_t(i)], 3) << i;
    // A JPEG file has no field for its quality, so the 90 given to the writer has to be recovered
    // from what the encoder left in the file.
    EXPECT_EQ(image.getProperty(YpQuality), 90);

    ASSERT_EQ(image.readImage(path("grey.jpg")), 1);
    EXPECT_EQ(image.getComponents(), 1);
    EXPECT_NEAR(image.data[0], 77, 1);
    EXPECT_EQ(image.getProperty(YpQuality), 75);

    // Rows bottom first: 3 0 1, then 0 1 2.
    ASSERT_EQ(image.readImage(path("opaque.gif")), 1);
    EXPECT_EQ(image.getComponents(), 3);
    EXPECT_EQ(pixelsOf(image),
              (Bytes{1, 2, 3, 255, 0, 0, 0, 255, 0, 255, 0, 0, 0, 255, 0, 0, 0, 255}));
    // Without an alpha component the property is 0, although no pixel is partly transparent.
    EXPECT_EQ(image.getProperty(YpAllOrNothingAlpha), 0);

    ASSERT_EQ(image.readImage(path("clear.gif")), 1);
    EXPECT_EQ(image.getComponents(), 4);
    // The transparent index keeps its colour and loses only its alpha: index 1 comes out as 0,
    // 255, 0, 0. One such index gives the whole image a fourth component.
    EXPECT_EQ(pixelsOf(image), (Bytes{1,   2, 3, 255, 255, 0,   0, 255, 0, 255, 0,   0,
                                      255, 0, 0, 255, 0,   255, 0, 0,   0, 0,   255, 255}));
    EXPECT_EQ(image.getProperty(YpAllOrNothingAlpha), 1);

    ASSERT_EQ(image.readImage(path("palette.png")), 1);
    EXPECT_EQ(image.getComponents(), 3);
    // The file holds the indices 1 and 0, so the second palette colour comes first.
    EXPECT_EQ(pixelsOf(image), (Bytes{40, 50, 60, 10, 20, 30}));
}

TEST_F(YpImageTest, GreyPaletteBecomesLuminanceInBothBuilds) {
    GifFrame frame;
    frame.width = 2;
    frame.height = 1;
    frame.pixels = {0, 1};
    frame.transparent = 0;
    writeGif(path("grey.gif"), 2, 1, {{9, 9, 9}, {200, 200, 200}}, {frame});
    YpImage image;
    // The palette is grey with a transparent entry, so the result is luminance with alpha: 9 with
    // alpha 0 and 200 with alpha 255. Unlike grey RGB files, this gives the same result in the
    // authoring build.
    ASSERT_EQ(image.readImage(path("grey.gif")), 1);
    EXPECT_EQ(image.getComponents(), 2);
    EXPECT_EQ(pixelsOf(image), (Bytes{9, 0, 200, 255}));
    EXPECT_EQ(image.getProperty(YpAllOrNothingAlpha), 1);
}

TEST_F(YpImageTest, AnimationFramesWithTimingAndPosition) {
    YpImage image;
    ASSERT_EQ(image.readImage(animation()), 1);
    EXPECT_EQ(image.getProperty(YpImageCount), 3);
    // The size is that of the first frame, 4 x 2, not of the 16 x 16 screen.
    EXPECT_EQ(image.getWidth(), 4);
    EXPECT_EQ(image.getHeight(), 2);
    EXPECT_EQ(image.getProperty(YpFrameDuration), 25);
    EXPECT_EQ(image.getProperty(YpXPosition), 0);

    // Image 2: a local map, a transparent index and a duration past 255.
    ASSERT_EQ(image.readImage(2), 1);
    EXPECT_EQ(image.getWidth(), 1);
    EXPECT_EQ(image.getComponents(), 4);
    // Index 1 of the local map is 4, 5, 6. It is opaque because index 0 is the transparent one.
    EXPECT_EQ(pixelsOf(image), (Bytes{4, 5, 6, 255}));
    EXPECT_EQ(image.getProperty(YpXPosition), 7);
    EXPECT_EQ(image.getProperty(YpYPosition), 1);
    // The file says 300; the property stops at 255 and does not wrap round to 44.
    EXPECT_EQ(image.getProperty(YpFrameDuration), 255);

    // Image 1 is interlaced and says nothing of its duration.
    ASSERT_EQ(image.readImage(1), 1);
    EXPECT_EQ(image.getWidth(), 2);
    EXPECT_EQ(image.getHeight(), 9);
    // A frame without a duration reports 10, and the debug channel says that none was found.
    EXPECT_EQ(image.getProperty(YpFrameDuration), 10);
    EXPECT_TRUE(sawDebug("Error reading frame duration.\n"));
    // With both position bits set, x is the answer: 3, not the 5 of y nor a sum.
    EXPECT_EQ(image.getProperty(YpXPosition | YpYPosition), 3);
    EXPECT_EQ(image.getProperty(YpYPosition), 5);
    // Source row r holds index r % 4; rows arrive bottom first, in place
    // although the file stores them in four passes.
    const unsigned char green[4] = {0, 255, 0, 7};
    // Of three samples a pixel and two pixels a row, the + 1 picks the green of the first pixel.
    // Buffer row 0 is source row 8, index 0, green 0; buffer row 1 is source row 7, index 3, green
    // 7.
    for (int row = 0; row < 9; ++row)
        EXPECT_EQ(image.data[size_t(row) * 2 * 3 + 1], green[(8 - row) % 4]) << row;

    // 0 and below read the current image; past the count as well.
    ASSERT_EQ(image.readImage(0), 1);
    EXPECT_EQ(image.getHeight(), 9);
    ASSERT_EQ(image.readImage(7), 1);
    EXPECT_EQ(image.getHeight(), 9);

    // An index in the name picks the image when no file has that name.
    ASSERT_EQ(image.readImage(path("anim.gif:2")), 1);
    EXPECT_EQ(image.getWidth(), 1);
    EXPECT_EQ(image.getProperty(YpXPosition), 7);
}

TEST_F(YpImageTest, NamesWithSpecificationCharactersAreFiles) {
    // These names hold characters that the image-format library would take for a format, a
    // parameter or an image number. The last has a mark that is already doubled and must not
    // shrink to one. getFileName gives the name back as the caller wrote it.
    for (const char* name : {"shot#PNG.png", "shot%1.png", "shot:1.png", "a##b.png"}) {
        rgbPng(name);
        YpImage image;
        ASSERT_EQ(image.readImage(path(name)), 1) << name;
        EXPECT_EQ(image.getWidth(), 2) << name;
        EXPECT_STREQ(image.getFileName(), path(name).c_str());
    }
    // Without such a file the name is a specification: "#PNG" names the format.
    rgbPng("noext");
    YpImage image;
    EXPECT_EQ(image.readImage(path("noext#PNG")), 1);
    // A format that does not exist is a failure to open, the same code as for a missing file.
    EXPECT_EQ(image.readImage(path("noext#NOSUCH")), -6);
}

TEST_F(YpImageTest, FailedReadsLeaveTheImageEmpty) {
    Bytes rows(40 * 40 * 3);
    for (size_t i = 0; i < rows.size(); ++i) rows[i] = static_cast<unsigned char>(i * 7);
    std::string cut = writePng(path("cut.png"), 40, 40, 8, PNG_COLOR_TYPE_RGB, rows);
    // Half the file keeps the header intact, so it opens and fails while the pixels are read: -5,
    // where a missing file gives -6.
    std::filesystem::resize_file(cut, std::filesystem::file_size(cut) / 2);

    YpImage image;
    EXPECT_EQ(image.readImage(0), 0);  // no file: nothing done
    ASSERT_EQ(image.readImage(rgbPng("good.png")), 1);
    ASSERT_NE(image.data, nullptr);

    // The image held good.png until now, so this shows that a failure drops the old pixels and
    // sizes and does not leave them beside an error code.
    EXPECT_EQ(image.readImage(cut), -5);
    EXPECT_EQ(image.data, nullptr);
    EXPECT_EQ(image.getWidth(), 0);
    EXPECT_EQ(image.getHeight(), 0);
    EXPECT_EQ(image.getComponents(), 0);
    // The player forgets a file it failed to read; the authoring build keeps it.
    EXPECT_EQ(image.getFileName() != nullptr, authoring);

    ASSERT_EQ(image.readImage(path("good.png")), 1);
    EXPECT_EQ(image.readImage(path("missing.png")), -6);
    EXPECT_EQ(image.data, nullptr);
    EXPECT_EQ(image.getWidth(), 0);
    // A file that never opened leaves no name in either build, unlike the one above that opened
    // and failed to read.
    EXPECT_EQ(image.getFileName(), nullptr);

    // A taken buffer is the caller's, and a failed read does not touch it.
    ASSERT_EQ(image.readImage(path("good.png")), 1);
    // After getData the object no longer owns the buffer. If the next read freed it or reused it,
    // the check of taken[2] would read dead or changed memory.
    unsigned char* taken = image.getData();
    EXPECT_EQ(image.readImage(cut), -5);
    EXPECT_EQ(taken[2], 255);  // the blue bottom-left pixel of good.png
    YpImage::freeData(taken);
}

TEST_F(YpImageTest, DamagedAndOversizedFilesFailCleanly) {
    // A JPEG that ends early is a failed read, not a grey-padded success.
    Bytes ramp;
    for (int i = 0; i < 64 * 64; ++i)
        ramp.insert(ramp.end(), {static_cast<unsigned char>(i), static_cast<unsigned char>(i / 64),
                                 static_cast<unsigned char>(i * 3)});
    std::string jpeg = writeJpeg(path("cut.jpg"), 64, 64, 3, ramp, 90);
    // Two thirds of the file keep the headers and much of the data, so opening succeeds and the
    // decoder runs out in the middle.
    std::filesystem::resize_file(jpeg, std::filesystem::file_size(jpeg) * 2 / 3);
    YpImage image;
    EXPECT_EQ(image.readImage(jpeg), -5);
    EXPECT_EQ(image.data, nullptr);

    // A JPEG whose header claims 60000 x 60000 pixels.
    std::string big = writeJpeg(path("big.jpg"), 8, 8, 3, Bytes(8 * 8 * 3, 50), 90);
    std::string bytes = readFile(big);
    size_t sof = bytes.find("\xff\xc0");
    ASSERT_NE(sof, std::string::npos);
    // 60000 is 0xEA60. The height stands at 5 and 6 after the marker and the width at 7 and 8, so
    // both get the same two bytes.
    bytes[sof + 5] = bytes[sof + 7] = char(0xea);
    bytes[sof + 6] = bytes[sof + 8] = char(0x60);
    writeFile(big, bytes);
    // The size is judged when the file is opened, which gives -6 where damage met during reading
    // gives -5.
    EXPECT_EQ(image.readImage(big), -6);
    EXPECT_TRUE(sawMessage("image of 60000 x 60000 pixels is too large")) << messages.size();

    // A GIF cut inside its image data, and one claiming a 65535 x 65535 image.
    GifFrame frame;
    frame.width = frame.height = 32;
    for (int i = 0; i < 32 * 32; ++i)
        frame.pixels.push_back(static_cast<unsigned char>(i * 31 % 4));
    std::string gif =
        writeGif(path("cut.gif"), 32, 32, {{0, 0, 0}, {1, 1, 1}, {2, 2, 2}, {3, 3, 3}}, {frame});
    std::filesystem::resize_file(gif, std::filesystem::file_size(gif) / 2);
    // A GIF with damaged data is turned away at opening already, so the code differs from that of
    // the cut JPEG.
    EXPECT_EQ(image.readImage(gif), -6);
    // The lengths are given because the pieces contain null bytes. They are a 13-byte start with a
    // 1 x 1 screen, a map of two colours, and a descriptor of 65535 x 65535 with one byte of code
    // size; no image data follows.
    const std::string huge = std::string("GIF89a\x01\x00\x01\x00\x80\x00\x00", 13) +
                             std::string("\0\0\0\xff\xff\xff", 6) +
                             std::string("\x2c\0\0\0\0\xff\xff\xff\xff\x00\x08", 11);
    writeFile(path("huge.gif"), huge);
    EXPECT_EQ(image.readImage(path("huge.gif")), -6);
    EXPECT_TRUE(sawMessage("of 65535 x 65535 pixels is too large"));
}

// Files of a few hundred bytes claiming huge images, as a hostile page would
// serve them: each is refused, and costs little time and memory, whether it
// claims more than the limits or only more than its data can hold.
TEST_F(YpImageTest, HostileHeadersCostOnlyWhatTheirDataHold) {
    // The limits are 16384 a side and 268435456 bytes. 17993 and 20000 are too wide; 16000 x 16000
    // x 3 is 768000000 bytes, too many. With one component that size is 256000000, as is 8000 x
    // 8000 x 4, so those pass the limits and must be refused because their data are too short.
    struct Case {
        const char* name;
        std::string bytes;
        const char* message;
    } cases[] = {
        {"gif.over-limits", hostileGif(17993, 14648, true), "of 17993 x 14648 pixels is too large"},
        {"gif.within-limits", hostileGif(16000, 16000, true), "GIF file"},
        {"jpeg.colour-over-limits", hostileJpeg(16000, 16000, 3, false),
         "image of 16000 x 16000 pixels is too large"},
        {"jpeg.grey-within-limits", hostileJpeg(16000, 16000, 1, false),
         "cannot hold 16000 x 16000 pixels"},
        {"jpeg.grey-progressive", hostileJpeg(16000, 16000, 1, true),
         "cannot hold 16000 x 16000 pixels"},
        {"png.within-limits", hostilePng(8000, 8000), "cannot hold 8000 x 8000 pixels"},
        {"png.over-limits", hostilePng(20000, 100), "image of 20000 x 100 pixels is too large"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_LT(c.bytes.size(), 1024u);
        const std::string file = path(c.name);
        writeFile(file, c.bytes);
        // Messages pile up over a test, so they are cleared to make sure that the text found below
        // belongs to this case.
        messages.clear();
        YpImage image;
        // Its construction resets the peak, so it must come after the file is written and right
        // before the read.
        const PeakMemory memory;
        const auto start = std::chrono::steady_clock::now();
        EXPECT_EQ(image.readImage(file), YpOpenFailed);
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        // The bound is 50 MB; a buffer for one of the claimed pictures would take about 244 MB or
        // more.
        EXPECT_LT(memory.growth(), 50 << 20);
        // Under a tenth of a second in a release build; the sanitizers slow
        // it down, and the shared machine more.
        EXPECT_LT(took.count(), 1.0);
        // All cases end with the same code, so the message is what tells the reasons apart.
        EXPECT_TRUE(sawMessage(c.message));
        EXPECT_EQ(image.data, nullptr);
    }
}

TEST_F(YpImageTest, SizeLimitsAreAProcessWideSetting) {
    int32_t width = 0, height = 0;
    int64_t bytes = 0;
    YpImage::getSizeLimits(width, height, bytes);
    EXPECT_EQ(width, 16384);
    EXPECT_EQ(height, 16384);
    EXPECT_EQ(bytes, int64_t(256) << 20);

    rgbPng("two.png");  // 2 x 2 RGB: 12 bytes
    // The limits include their own value: a 2 x 2 image of 12 bytes passes at exactly 2, 2 and 12
    // and fails at 11 bytes. A refused setting returns -1 and changes nothing, so the read then
    // succeeds under the roomy limits set before it.
    struct Case {
        const char* name;
        int32_t width, height;
        int64_t bytes;
        int32_t set, read;
    } cases[] = {
        {"roomy", 2, 2, 12, 1, 1},
        {"too-narrow", 1, 2, 12, 1, YpOpenFailed},
        {"too-low", 2, 1, 12, 1, YpOpenFailed},
        {"too-few-bytes", 2, 2, 11, 1, YpOpenFailed},
        {"zero-width-refused", 0, 2, 12, -1, 1},
        {"zero-bytes-refused", 2, 2, 0, -1, 1},
        {"bytes-beyond-1-GB-refused", 2, 2, (int64_t(1) << 30) + 1, -1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from the defaults; otherwise the limits of the one before would still
        // hold after a refused setting.
        ASSERT_EQ(YpImage::setSizeLimits(16384, 16384, int64_t(256) << 20), 1);
        EXPECT_EQ(YpImage::setSizeLimits(c.width, c.height, c.bytes), c.set);
        YpImage image;
        EXPECT_EQ(image.readImage(path("two.png")), c.read);
    }
    // The setting outlives this test, so the defaults are put back for the others in the process.
    EXPECT_EQ(YpImage::setSizeLimits(16384, 16384, int64_t(256) << 20), 1);
}

// 4000 x 4000 pixels of real content: far from any limit or bound.
TEST_F(YpImageTest, LargeRealPngStillReads) {
    // The pixels take 4000 x 4000 x 3 = 48000000 bytes, well under the limit of 268435456.
    const int side = 4000;
    Bytes rows(size_t(side) * side * 3);
    // The row number goes into each value, so that rows differ: the top row starts with 0 and the
    // last one with 243. A buffer with the wrong row first would be noticed.
    for (size_t i = 0; i < rows.size(); ++i)
        rows[i] = static_cast<unsigned char>(i * 7 + (i / (side * 3)) * 13);
    writePng(path("large.png"), side, side, 8, PNG_COLOR_TYPE_RGB, rows);
    YpImage image;
    ASSERT_EQ(image.readImage(path("large.png")), 1);
    EXPECT_EQ(image.getWidth(), side);
    EXPECT_EQ(image.getHeight(), side);
    EXPECT_EQ(image.getComponents(), 3);
    // Bottom row first: the first pixel is the file's last row's first.
    const size_t last = size_t(side - 1) * side * 3;
    EXPECT_EQ(image.data[0], rows[last]);
    EXPECT_EQ(image.data[5], rows[last + 5]);
}

TEST_F(YpImageTest, WideSamplesAreScaledToBytes) {
    // 16-bit grey: 0, 32896, 65535; 1-bit grey: 1, 0.
    writePng(path("deep.png"), 3, 1, 16, PNG_COLOR_TYPE_GRAY, {0, 0, 0x80, 0x80, 0xff, 0xff});
    // The leftmost pixel is the highest bit, so 0x80 holds 1 and then 0. The 1 is stretched to
    // 255, not kept as 1.
    writePng(path("bits.png"), 2, 1, 1, PNG_COLOR_TYPE_GRAY, {0x80});
    YpImage image;
    ASSERT_EQ(image.readImage(path("deep.png")), 1);
    // The upper half of the range must survive: 32896 is 0x8080, or 128 x 257, and 65535 is 255 x
    // 257.
    EXPECT_EQ(pixelsOf(image), (Bytes{0, 128, 255}));
    ASSERT_EQ(image.readImage(path("bits.png")), 1);
    EXPECT_EQ(pixelsOf(image), (Bytes{255, 0}));
}

TEST_F(YpImageTest, PropertiesOfFormatsThatLackThem) {
    // With no file behind the object these properties are plain zeros, not the defaults that a
    // file without such items gives further down.
    YpImage empty;
    EXPECT_EQ(empty.getProperty(YpQuality), 0);
    EXPECT_EQ(empty.getProperty(YpFrameDuration), 0);
    EXPECT_EQ(empty.getProperty(0), 0);

    // PNG numbers its own items differently: nothing is read from them.
    YpImage image;
    ASSERT_EQ(image.readImage(rgbPng("p.png")), 1);
    EXPECT_EQ(image.getProperty(YpQuality), 0);
    EXPECT_TRUE(sawDebug("Error reading image quality\n"));
    // A missing duration gives the same 10 as a GIF frame without one, and a missing position
    // gives 0.
    EXPECT_EQ(image.getProperty(YpFrameDuration), 10);
    EXPECT_EQ(image.getProperty(YpXPosition), 0);
    EXPECT_TRUE(sawDebug("Error reading position.\n"));
    EXPECT_EQ(image.getProperty(YpImageCount), 1);
    image.setProperty(YpQuality, 50);
    EXPECT_TRUE(sawDebug("Error setting image quality\n"));

    YpImage flag;
    flag.setProperty(YpAllOrNothingAlpha, 0);
    EXPECT_EQ(flag.getProperty(YpAllOrNothingAlpha | YpImageCount), 1);
}

TEST_F(YpImageTest, KnownFormatNamesTheMagic) {
    // The bytes not listed are zero, so each array has the 12 that knownFormat asks for.
    const unsigned char png[12] = {0x89, 'P', 'N', 'G', 13, 10, 26, 10};
    const unsigned char jpeg[12] = {0xff, 0xd8, 0xff, 0xe0};
    const unsigned char gif[12] = {'G', 'I', 'F', '8', '9', 'a'};
    const unsigned char gz[12] = {0x1f, 0x8b, 8};
    const unsigned char text[12] = {'#', 'V', 'R', 'M', 'L'};
    EXPECT_STREQ(YpImage::knownFormat(png, 12), "PNG");
    EXPECT_STREQ(YpImage::knownFormat(jpeg, 12), "JPEG");
    EXPECT_STREQ(YpImage::knownFormat(gif, 12), "GIF");
    EXPECT_STREQ(YpImage::knownFormat(gz, 12), "GZIP");
    EXPECT_EQ(YpImage::knownFormat(text, 12), nullptr);
    // Eleven bytes hold the full 8-byte PNG signature and are still refused: the length is checked
    // before the contents.
    EXPECT_EQ(YpImage::knownFormat(png, 11), nullptr);
    EXPECT_TRUE(sawMessage("YpImage::knownFormat need more data to determine type"));
}

TEST_F(YpImageTest, ConvertByBuild) {
    unsigned char rgba[] = {1, 2, 3, 4, 5, 6, 7, 8};
    // Going to luminance takes the first sample of a pixel and does not weigh the three: 1, 2, 3,
    // 4 becomes 1, or 1, 4 with alpha. A result of 0 means that the pixels are as they were.
    struct Case {
        int32_t from, to, result;
        Bytes pixels;
    } cases[] = {
        {YpRGBA, YpRGB, 1, {1, 2, 3, 5, 6, 7}},
        {YpRGBA, YpLuminanceAlpha, 1, {1, 4, 5, 8}},
        {YpRGBA, YpLuminance, 1, {1, 5}},
        {YpRGB, YpLuminance, 0, {1, 2, 3, 4, 5, 6, 7, 8}},  // components do not match
        {YpRGBA, YpRGBA, 0, {1, 2, 3, 4, 5, 6, 7, 8}},
    };
    for (const Case& c : cases) {
        // Every round wraps the same array, so a conversion that wrote into it would spoil the
        // cases after it.
        YpImage image(1, rgba, 2, 1, YpRGBA, 0);
        EXPECT_EQ(image.convertImage(c.from, c.to), authoring ? 0 : c.result);
        EXPECT_EQ(pixelsOf(image), authoring ? Bytes(rgba, rgba + 8) : c.pixels);
    }
    // The caller's buffer was never freed nor changed.
    EXPECT_EQ(rgba[0], 1);
}

TEST_F(YpImageTest, ResizeKeepsTheSampledPixels) {
    Bytes grid(16);
    // The value tells the place: the pixel in row r and column c holds (4r + c) * 10 + 5, so 55 is
    // row 1, column 1.
    for (int i = 0; i < 16; ++i) grid[size_t(i)] = static_cast<unsigned char>(i * 10 + 5);
    YpImage image(1, grid.data(), 4, 4, YpLuminance, 1);
    // A size of zero is refused before anything changes, so the width is still 4.
    EXPECT_EQ(image.resizeImage(0, 5), -1);
    EXPECT_EQ(image.getWidth(), 4);
    // From 4 to 2, the centres of the target pixels fall on source positions 1 and 3 in both
    // directions.
    ASSERT_EQ(image.resizeImage(2, 2), 1);
    EXPECT_EQ(image.getWidth(), 2);
    EXPECT_EQ(image.getHeight(), 2);
    // Source pixels (1,1), (3,1), (1,3), (3,3).
    EXPECT_EQ(pixelsOf(image), (Bytes{55, 75, 135, 155}));

    YpImage none;
    EXPECT_EQ(none.resizeImage(2, 2), -1);

    // Rows past 65535 pixels do not fit the resampler: nothing happens.
    Bytes wide(70000, 1);
    YpImage tooWide(1, wide.data(), 70000, 1, YpLuminance, 0);
    EXPECT_EQ(tooWide.resizeImage(2, 2), 0);
    EXPECT_TRUE(sawDebug("resizeImage: Error creating zoom object"));
    EXPECT_EQ(tooWide.getWidth(), 70000);

    uint16_t row[4];
    // readRow has the shape of the resampler's row reader, the image being passed as user data. It
    // reads the resized 2 x 2 image, whose row 1 is 135, 155, and widens the bytes to 16 bits.
    EXPECT_EQ(YpImage::readRow(row, 1, &image), 0);
    EXPECT_EQ(row[1], 155);
    // A row past the end gives -1, which zoomRow takes as a failed read.
    EXPECT_EQ(YpImage::readRow(row, 2, &image), -1);
}

#ifndef YP_AUTHORING_BUILD
TEST_F(YpImageTest, ResizeCallersBuffers) {
    const unsigned char source[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};  // 3 x 2 LA
    unsigned char target[4 * 2];
    uint16_t work[4 * 2];
    // The braces hold width, height, depth and components. From 3 columns to 2, the centres fall
    // on columns 0 and 2, so the first row keeps 1, 2 and 5, 6 and drops 3, 4.
    EXPECT_EQ(YpImage::resizeImageWithBuf(source, target, work, {3, 2, 1, 2}, {2, 2, 1, 2}), 1);
    EXPECT_EQ(Bytes(target, target + 8), (Bytes{1, 2, 5, 6, 7, 8, 11, 12}));
    // Unequal component counts and a missing work row give 0; a target width of zero gives -1.
    EXPECT_EQ(YpImage::resizeImageWithBuf(source, target, work, {3, 2, 1, 2}, {2, 2, 1, 3}), 0);
    EXPECT_EQ(YpImage::resizeImageWithBuf(source, target, nullptr, {3, 2, 1, 2}, {2, 2, 1, 2}), 0);
    EXPECT_EQ(YpImage::resizeImageWithBuf(source, target, work, {3, 2, 1, 2}, {0, 2, 1, 2}), -1);
}

TEST_F(YpImageTest, ShutdownWaitsForOpenFiles) {
    {
        YpImage image;
        ASSERT_EQ(image.readImage(rgbPng("s.png")), 1);
        // The image still holds its file open, so the shutdown does not go through and the image
        // stays usable.
        YpImage::shutdown();
        EXPECT_TRUE(sawDebug("still open"));
        EXPECT_STREQ(image.getFileName(), path("s.png").c_str());
    }
    // The image closed its file at the end of the block, so this shutdown can proceed. The read
    // after it shows that the library starts up again when needed.
    YpImage::shutdown();
    YpImage again;
    EXPECT_EQ(again.readImage(path("s.png")), 1);
}
#endif

TEST_F(YpImageTest, CallersPixelsAreNeverFreed) {
    // The vector owns these bytes, so an image that freed them would cause a second free at the
    // end of the test.
    Bytes pixels = {10, 20, 30, 40, 50, 60};
    {
        YpImage image(1, pixels.data(), 2, 1, YpRGB, 0);
        EXPECT_EQ(image.keepData, 1);
        EXPECT_EQ(image.writeImage(path("wrapped.png")), authoring ? 1 : 0);
        // Writing to a file does not make it the image's own: the name stays null.
        EXPECT_EQ(image.getFileName(), nullptr);
    }
    EXPECT_EQ(pixels[0], 10);
    EXPECT_EQ(std::filesystem::exists(path("wrapped.png")), authoring);
}

#ifdef YP_AUTHORING_BUILD
TEST_F(YpImageTest, WrittenImagesReadBackTheSame) {
    Bytes rgb = {255, 0, 0, 0, 255, 0, 0, 0, 255, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    YpImage image(1, rgb.data(), 3, 2, YpRGB, 1);
    ASSERT_EQ(image.writeImage(path("out#1.png")), 1);
    YpImage back;
    ASSERT_EQ(back.readImage(path("out#1.png")), 1);
    EXPECT_EQ(back.getComponents(), 3);
    // The bytes match without turning the rows over, so writing and reading agree on the order of
    // rows for this render format.
    EXPECT_EQ(pixelsOf(back), rgb);

    // A GIF read with transparency is RGBA pixels now, and is written as such.
    GifFrame frame;
    frame.width = 2;
    frame.height = 1;
    frame.pixels = {0, 1};
    frame.transparent = 1;
    writeGif(path("t.gif"), 2, 1, {{200, 0, 0}, {0, 0, 200}}, {frame});
    YpImage gif;
    ASSERT_EQ(gif.readImage(path("t.gif")), 1);
    ASSERT_EQ(gif.writeImage(path("t.png")), 1);
    ASSERT_EQ(back.readImage(path("t.png")), 1);
    // Index 1 is the transparent one: blue keeps its colour and gets alpha 0, and both must
    // survive the trip through PNG.
    EXPECT_EQ(pixelsOf(back), (Bytes{200, 0, 0, 255, 0, 0, 200, 0}));
    EXPECT_EQ(back.getProperty(YpAllOrNothingAlpha), 1);
}

TEST_F(YpImageTest, WriteFailures) {
    YpImage empty;
    writeFile(path("keep.png"), "precious");
    // An image without pixels is refused before the file is opened, which is why the old contents
    // are still there.
    EXPECT_EQ(empty.writeImage(path("keep.png")), -8);
    EXPECT_EQ(readFile(path("keep.png")), "precious");

    Bytes grey = {1, 2};
    YpImage image(1, grey.data(), 2, 1, YpLuminance, 1);
    // The failures to open share one code: a missing directory, an unknown suffix, a format for
    // streams and not images, and one without a writer.
    EXPECT_EQ(image.writeImage(path("no/such/dir/x.png")), -7);
    EXPECT_EQ(image.writeImage(path("x.unknown")), -7);
    EXPECT_EQ(image.writeImage(path("x.gz")), -7);
    EXPECT_EQ(image.writeImage(path("x.jpg")), -7);  // a format that only reads
    // No image number and no open file are answered with 0, meaning that nothing was done, and not
    // with a failure code.
    EXPECT_EQ(image.writeImage(0), 0);
    EXPECT_EQ(image.writeImageData(nullptr), 0);
    EXPECT_EQ(image.readImageData(nullptr), 0);
}
#else
TEST_F(YpImageTest, PlayerBuildDoesNotWrite) {
    Bytes grey = {1, 2};
    YpImage image(1, grey.data(), 2, 1, YpLuminance, 1);
    // The pixels are valid, so the 0 comes from the build alone, and no empty file may be left
    // behind.
    EXPECT_EQ(image.writeImage(path("x.png")), 0);
    EXPECT_FALSE(std::filesystem::exists(path("x.png")));
}
#endif
