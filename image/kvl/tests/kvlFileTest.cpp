/*
 * Drives file opening, creation and tile transfer through MemFormat, whose files live on disk but
 * are served page by page from memory. Each test writes an image of known pixel values with
 * writeImage, opens it by path and compares tiles with values recomputed from the same function.
 * The counters in memStats show which pages a request touched and whether flush and close ran.
 * They are shared by the whole process, so SetUp clears them together with the switches that alter
 * the format's behaviour.
 */
#include <kvl/kvlFile.h>
#include <kvl/kvlFormat.h>

#include "kvlMemFormat.h"
#include "kvlTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <iterator>
#include <memory>
#include <numeric>
#include <string>
#include <vector>

using kvltest::MemHeader;
using kvltest::memStats;

namespace {

// Adds nothing but its name to the read-only base; the suffix and access mode come from the
// database entry called RO.
class RoFormat : public kvlReadOnlyFormat {
public:
    RoFormat() : kvlReadOnlyFormat("RO") {}
};

class kvlFileTest : public kvltest::DatabaseTest {
protected:
    void SetUp() override {
        DatabaseTest::SetUp();
        useDatabase(
            "format MEM description \"paged test format\" dso libmem.so subsystem test\n"
            " suffixes .kvlt access readwrite match string(0, 4) == \"KVLT\"\n"
            "format RO description \"read only\" dso libro.so subsystem test\n"
            " suffixes .kro access readonly\n");
        // Constructing the formats is enough to make them known: no test registers them, yet
        // lookups return these very objects. They need the entries set just above.
        format = std::make_unique<kvltest::MemFormat>();
        readOnly = std::make_unique<RoFormat>();
        memStats = kvltest::MemStats();
        kvltest::memTypes = kvlAllTypes;
        kvltest::memClaimHugePage = false;
    }
    void TearDown() override {
        // The formats are destroyed before the base class takes down its own part of the setup.
        format.reset();
        readOnly.reset();
        kvltest::memClaimHugePage = false;
        DatabaseTest::TearDown();
    }

    // An 8-bit interleaved file whose value at (x, y, c) is `value(x, y, c)`,
    // as one page unless a page size is given.
    std::string writeImage(const std::string& name, int32_t x, int32_t y, int32_t c,
                           int32_t orientation, int (*value)(int, int, int), int32_t px = 0,
                           int32_t py = 0) {
        // A page size of 0 becomes the image size, which gives a single page. The depth and page
        // depth are both 1, and a page holds all channels.
        MemHeader h{x,           y,           1, c, kvlUChar,    kvlInterleaved,
                    px ? px : x, py ? py : y, 1, c, orientation, kvlColorModelFromChans(c)};
        std::vector<unsigned char> pages(kvltest::memPagesBytes(h));
        int64_t perPage = int64_t(h.px) * h.py * c;
        // Rounds up, so a partly filled page at the right edge counts: 10 pixels in pages of 4
        // give 3 pages.
        int64_t pagesX = (x + h.px - 1) / h.px;
        for (int yy = 0; yy < y; ++yy)
            for (int xx = 0; xx < x; ++xx)
                for (int cc = 0; cc < c; ++cc) {
                    // Pages run left to right, then down, and edge pages keep their full size. In
                    // a 10 x 8 one-channel image with 4 x 4 pages, pixel (5, 5) lies in page 1 * 3
                    // + 1 = 4 at position 1 * 4 + 1 = 5, so its byte is 4 * 16 + 5 = 69.
                    int64_t page = (yy / h.py) * pagesX + xx / h.px;
                    int64_t at =
                        page * perPage + ((int64_t(yy % h.py) * h.px + xx % h.px) * c + cc);
                    pages[size_t(at)] = static_cast<unsigned char>(value(xx, yy, cc));
                }
        std::string path = dir.file(name);
        kvltest::writeMemFile(path, h, pages);
        return path;
    }

    std::unique_ptr<kvltest::MemFormat> format;
    std::unique_ptr<RoFormat> readOnly;
};

// Meant for images 3 wide: the rows read "abc", "def".
int letters(int x, int y, int) { return 'a' + y * 3 + x; }

// Distinct while y and c stay below 4; (1, 1, 2) gives 16 + 4 + 2 = 22.
int coded(int x, int y, int c) { return x * 16 + y * 4 + c; }

// Distinct for every pixel of an image up to 10 wide.
int raster(int x, int y, int) { return y * 10 + x; }

}  // namespace

TEST_F(kvlFileTest, FileSpecifications) {
    // A doubled '#', '%' or ':' yields the character itself. A single '#' starts a format name,
    // matched without regard to case, and the last ':' followed by digits gives the index, -1 when
    // there is none. After '%' the rest is taken as it stands, so "p#:1" keeps its marks. An
    // unknown format sets the status, but the name is still split off.
    struct Case {
        const char* spec;
        const char* name;
        int32_t index;
        const char* params;
        bool hasFormat;
        kvlStatus status;
    } cases[] = {
        {"dir:12", "dir", 12, nullptr, false, 0},
        {"C:\\a.png", "C:\\a.png", -1, nullptr, false, 0},
        {"x##y.kvlt#MEM", "x#y.kvlt", -1, nullptr, true, 0},
        {"a.png%q=3", "a.png", -1, "q=3", false, 0},
        {"a::12", "a:12", -1, nullptr, false, 0},
        {"a%%b", "a%b", -1, nullptr, false, 0},
        {"a:1:2", "a:1", 2, nullptr, false, 0},
        {"a#mem:3%p#:1", "a", 3, "p#:1", true, 0},
        {"a.kvlt#NOPE", "a.kvlt", -1, nullptr, false, kvlBadFileFormat},
        // Indices past the largest stay the largest, never wrap.
        {"a:2147483646", "a", 2147483646, nullptr, false, 0},
        {"a:2147483647", "a", 2147483647, nullptr, false, 0},
        {"a:2147483648", "a", 2147483647, nullptr, false, 0},
        {"a:4294967295", "a", 2147483647, nullptr, false, 0},
        {"a:99999999999999999999999", "a", 2147483647, nullptr, false, 0},
    };
    for (const Case& c : cases) {
        kvlFileDesc d(c.spec, nullptr);
        EXPECT_STREQ(d.getName(), c.name) << c.spec;
        EXPECT_EQ(d.getImageIndex(), c.index) << c.spec;
        EXPECT_STREQ(d.getParameters(), c.params) << c.spec;
        EXPECT_EQ(d.getFormat() == format.get(), c.hasFormat) << c.spec;
        EXPECT_EQ(d.getStatus(), c.status) << c.spec;
    }
    // A null specification gives a null name and an error status instead of a crash.
    kvlFileDesc none(nullptr, nullptr);
    EXPECT_EQ(none.getName(), nullptr);
    EXPECT_EQ(none.getStatus(), kvlBadParam);
}

TEST_F(kvlFileTest, OpenFailures) {
    std::string image = writeImage("img.kvlt", 3, 2, 1, kvlUpperLeft, letters);
    dir.write("plain.txt", "not an image");
    dir.write("ro.kro", "x");
    // Mode 0 reads and mode 2 also writes; mode 1 is refused. The file that does not exist reports
    // its errno within the status, while the plain text file fits neither a suffix nor the magic
    // rule.
    struct Case {
        std::string name;
        int32_t mode;
        kvlStatus status;
    } cases[] = {
        {image, 1, kvlBadParam},
        {dir.path(), 0, kvlOpenFailed},  // a directory
        {dir.file("missing.kvlt"), 0, kvlSystemStatus(kvlOpenFailed, ENOENT)},
        {dir.file("plain.txt"), 0, kvlBadMagic},
        {dir.file("ro.kro"), 2, kvlUnsupportedByFormat},
        {image + ":1", 0, kvlImageIndexOutOfRange},
        {image + ":2147483648", 0, kvlImageIndexOutOfRange},
        {image + ":4294967295", 0, kvlImageIndexOutOfRange},
    };
    for (const Case& c : cases) {
        // Starts at a value that none of the cases expects, so an open that failed without storing
        // a status would be noticed.
        kvlStatus status = -1;
        EXPECT_EQ(kvlFile::open(c.name.c_str(), c.mode, &status), nullptr) << c.name;
        EXPECT_EQ(status, c.status) << c.name;
    }
    // Each file opened before its index was refused was closed again.
    EXPECT_EQ(memStats.close, 3);
}

TEST_F(kvlFileTest, OpenFindsTheFormatByMagicAndReportsTheAttributes) {
    // Without a suffix only the "KVLT" match rule in the database can identify the file.
    std::string path = writeImage("noext", 3, 2, 1, kvlLeftUpper, letters);
    kvlStatus status = -1;
    kvlFile* f = kvlFile::open(path.c_str(), 0, &status);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(f->getFormat(), format.get());
    EXPECT_STREQ(f->getFileName(), path.c_str());
    // MemFile reads through a stream of its own and sets no descriptor.
    EXPECT_EQ(f->getFd(), -1);
    kvlSize s;
    f->getDimensions(s);  // lower-left frame: a transposed file exchanges x and y
    EXPECT_EQ(s.x, 2);
    EXPECT_EQ(s.y, 3);
    // Right-upper is transposed just as the file is, so x is the stored width of 3 again.
    f->getSize(s, kvlRightUpper);
    EXPECT_EQ(s.x, 3);
    kvlFileConfig config(f);
    config.getDimensions(s);
    EXPECT_EQ(s.x, 2);
    EXPECT_EQ(config.getOrientation(), kvlLeftUpper);

    EXPECT_STREQ(f->getClassName(0), "kvlFile");
    EXPECT_EQ(f->getClassName(1), nullptr);
    EXPECT_EQ(f->derivesFrom(&kvlFile::classId), 1);
    EXPECT_STREQ(f->getDefaultDescription(), "Base File");
    EXPECT_EQ(f->setCurrentImg(0), 0);
    // The file holds one image, so index 0 is the only one accepted.
    EXPECT_EQ(f->setCurrentImg(1), kvlImageIndexOutOfRange);
    EXPECT_EQ(f->getItem(3, &status), kvlUnsupportedByFormat);
    EXPECT_EQ(f->close(), 0);
}

// A 3 x 2 image "abc/def" (upper-left) read in every orientation.
TEST_F(kvlFileTest, TilesInEveryOrientation) {
    std::string path = writeImage("abc.kvlt", 3, 2, 1, kvlUpperLeft, letters);
    kvlFile* f = kvlFile::open(path.c_str(), 0, nullptr);
    ASSERT_NE(f, nullptr);
    struct Case {
        kvlOrientation orientation;
        const char* expected;
    } cases[] = {
        {kvlUpperLeft, "abcdef"},  {kvlUpperRight, "cbafed"}, {kvlLowerRight, "fedcba"},
        {kvlLowerLeft, "defabc"},  {kvlLeftUpper, "adbecf"},  {kvlRightUpper, "cfbead"},
        {kvlRightLower, "fcebda"}, {kvlLeftLower, "daebfc"},
    };
    for (const Case& c : cases) {
        std::string out(6, '?');
        // The orientation in the config decides how the buffer is laid out; the file stays
        // upper-left throughout.
        kvlConfig config(kvlUChar, kvlInterleaved, 1, nullptr, 0, c.orientation);
        // Transposed orientations exchange width and height, so the same six pixels are asked for
        // as 2 x 3. Left-upper then walks down the columns: "ad", "be", "cf".
        bool trans = kvlOrientationIsTrans[c.orientation];
        ASSERT_EQ(f->getTile(0, 0, 0, trans ? 2 : 3, trans ? 3 : 2, 1, out.data(), &config), 0);
        EXPECT_EQ(out, c.expected) << kvlOrientationName(c.orientation);
    }
    // Part of the image, seen from the lower left: the top row, "abc".
    std::string row(3, '?');
    // From the lower left y counts upwards, so y = 1 of two rows is the top one.
    kvlConfig lowerLeft(kvlUChar, kvlInterleaved, 1, nullptr, 0, kvlLowerLeft);
    ASSERT_EQ(f->getTile(0, 1, 0, 3, 1, 1, row.data(), &lowerLeft), 0);
    EXPECT_EQ(row, "abc");
    f->close();
}

// Orientations across page boundaries: a 10 x 8 image in 4 x 4 pages,
// compared with the same pixels rearranged by hand.
TEST_F(kvlFileTest, OrientedTilesSpanPages) {
    // Three pages across and two down. The tile below covers columns 3 to 7 and rows 2 to 4, so it
    // crosses a page boundary in both directions and takes parts of four pages.
    std::string path = writeImage("pages.kvlt", 10, 8, 1, kvlUpperLeft, raster, 4, 4);
    kvlFile* f = kvlFile::open(path.c_str(), 0, nullptr);
    ASSERT_NE(f, nullptr);
    // A 5 x 3 tile at (3, 2) as the file stores it, and as seen from the
    // lower left and transposed from the left-upper corner.
    const int x0 = 3, y0 = 2, w = 5, h = 3;
    std::vector<unsigned char> lowerLeft(w * h), leftUpper(w * h);
    kvlConfig ll(kvlUChar, kvlInterleaved, 1, nullptr, 0, kvlLowerLeft);
    kvlConfig lu(kvlUChar, kvlInterleaved, 1, nullptr, 0, kvlLeftUpper);
    // The lower-left origin is counted from the bottom: 8 - 2 - 3 = 3, so rows 3 to 5 from below
    // are rows 4 to 2 from above.
    ASSERT_EQ(f->getTile(x0, 8 - y0 - h, 0, w, h, 1, lowerLeft.data(), &ll), 0);
    // The transposed request exchanges both the origin and the size: (2, 3) and 3 x 5.
    ASSERT_EQ(f->getTile(y0, x0, 0, h, w, 1, leftUpper.data(), &lu), 0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            int value = raster(x0 + x, y0 + y, 0);
            // Rows are reversed here and x and y exchanged below. The tile's first pixel, value
            // 23, is found at 2 * 5 + 0 = 10 in one buffer and at 0 in the other.
            EXPECT_EQ(lowerLeft[size_t((h - 1 - y) * w + x)], value) << x << "," << y;
            EXPECT_EQ(leftUpper[size_t(x * h + y)], value) << x << "," << y;
        }
    f->close();
}

TEST_F(kvlFileTest, ChannelListsAndTypeConversion) {
    std::string path = writeImage("rgb.kvlt", 2, 2, 3, kvlUpperLeft, coded);
    kvlFile* f = kvlFile::open(path.c_str(), 0, nullptr);
    ASSERT_NE(f, nullptr);
    // Entry i names the file channel that fills buffer channel i, so the first byte of each pixel
    // comes from file channel 2.
    const int32_t list[] = {2, 0, 1};
    unsigned char out[12];
    kvlConfig config(kvlUChar, kvlInterleaved, 3, list, 0, kvlOrientation(0));
    ASSERT_EQ(f->getTile(0, 0, 0, 2, 2, 1, out, &config), 0);
    EXPECT_EQ(out[0], coded(0, 0, 2));
    EXPECT_EQ(out[1], coded(0, 0, 0));
    // Byte 5 is channel 2 of the second pixel, which the list takes from file channel 1.
    EXPECT_EQ(out[5], coded(1, 0, 1));

    // A negative entry leaves its buffer channel untouched.
    const int32_t skip[] = {1, -1};
    unsigned char pairs[8];
    // The fill value makes it visible whether the skipped channel was written.
    std::fill(std::begin(pairs), std::end(pairs), 0xEE);
    kvlConfig two(kvlUChar, kvlInterleaved, 2, skip, 0, kvlOrientation(0));
    ASSERT_EQ(f->getTile(0, 0, 0, 2, 2, 1, pairs, &two), 0);
    EXPECT_EQ(pairs[0], coded(0, 0, 1));
    EXPECT_EQ(pairs[1], 0xEE);

    // Channel 2 alone, as floats in separate order.
    float blue[4];
    // Without a list, the argument after it is the first file channel to use. One channel in
    // separate order is a plain run of four floats, and the last, pixel (1, 1), is 22.
    kvlConfig asFloat(kvlFloat, kvlSeparate, 1, nullptr, 2, kvlOrientation(0));
    ASSERT_EQ(f->getTile(0, 0, 0, 2, 2, 1, blue, &asFloat), 0);
    EXPECT_EQ(blue[3], float(coded(1, 1, 2)));
    f->close();
}

TEST_F(kvlFileTest, WritingWholePagesSkipsReadingThem) {
    std::string path = writeImage("paged.kvlt", 10, 8, 1, kvlUpperLeft, coded, 4, 4);
    kvlFile* f = kvlFile::open(path.c_str(), 2, nullptr);
    ASSERT_NE(f, nullptr);
    std::vector<unsigned char> all(80, 7);
    // All six pages are fully covered by the tile, those at the right edge included although just
    // two of their columns belong to the image. No old content is needed, hence no reads.
    ASSERT_EQ(f->setTile(0, 0, 0, 10, 8, 1, all.data()), 0);
    EXPECT_EQ(memStats.getPage, 0);
    EXPECT_EQ(memStats.setPage, 6);

    // Half a page: the page is read, merged and written back.
    std::vector<unsigned char> two(2 * 4, 9);
    // Columns 4 and 5 are the left half of the page at (4, 4); its right half must be fetched
    // first or it would be lost.
    ASSERT_EQ(f->setTile(4, 4, 0, 2, 4, 1, two.data()), 0);
    EXPECT_EQ(memStats.getPage, 1);
    std::vector<unsigned char> back(80);
    // Reading everything visits the page at (8, 4) last. The image ends at column 10, so that page
    // is asked for as 2 wide and 4 high.
    ASSERT_EQ(f->getTile(0, 0, 0, 10, 8, 1, back.data()), 0);
    // In row 5, column 4 was overwritten, column 6 shares its page and column 3 lies in the page
    // to the left.
    EXPECT_EQ(back[5 * 10 + 4], 9);
    EXPECT_EQ(back[5 * 10 + 6], 7);
    EXPECT_EQ(back[5 * 10 + 3], 7);
    // The pages read cover the image exactly, clipped at its edges.
    EXPECT_EQ(memStats.pagesRead.back(), (std::vector<int32_t>{8, 4, 0, 0, 2, 4, 1, 1}));
    EXPECT_EQ(f->close(), 0);
    EXPECT_EQ(memStats.flush, 1);
}

TEST_F(kvlFileTest, WritingSomeChannelsOfAPageKeepsTheOthers) {
    std::string path = writeImage("three.kvlt", 2, 2, 3, kvlUpperLeft, coded);
    kvlFile* f = kvlFile::open(path.c_str(), 2, nullptr);
    ASSERT_NE(f, nullptr);
    unsigned char green[4] = {200, 201, 202, 203};
    // A null list with first channel 1 maps the single buffer channel to the middle one of the
    // file.
    kvlConfig only(kvlUChar, kvlInterleaved, 1, nullptr, 1, kvlOrientation(0));
    ASSERT_EQ(f->setTile(0, 0, 0, 2, 2, 1, green, &only), 0);
    // Every pixel is covered, but an interleaved page also holds the other two channels, so it has
    // to be read before it is written.
    EXPECT_EQ(memStats.getPage, 1);
    unsigned char out[12];
    ASSERT_EQ(f->getTile(0, 0, 0, 2, 2, 1, out), 0);
    EXPECT_EQ(out[0], coded(0, 0, 0));
    EXPECT_EQ(out[1], 200);
    EXPECT_EQ(out[2], coded(0, 0, 2));
    EXPECT_EQ(out[11], coded(1, 1, 2));
    f->close(0);
}

TEST_F(kvlFileTest, CloseWithFlagOneSkipsTheFlush) {
    std::string path = writeImage("c.kvlt", 2, 2, 1, kvlUpperLeft, coded);
    kvlFile* f = kvlFile::open(path.c_str(), 2, nullptr);
    ASSERT_NE(f, nullptr);
    // The format's own close still runs, so one close is counted although nothing was flushed.
    EXPECT_EQ(f->close(1), 0);
    EXPECT_EQ(memStats.flush, 0);
    EXPECT_EQ(memStats.close, 1);
}

TEST_F(kvlFileTest, TilesOutsideTheImageAreRefused) {
    std::string path = writeImage("o.kvlt", 4, 4, 1, kvlUpperLeft, coded);
    kvlFile* f = kvlFile::open(path.c_str(), 0, nullptr);
    ASSERT_NE(f, nullptr);
    unsigned char out[64];
    // Columns 2 to 5 would run past a width of 4. A partly overlapping tile is refused as a whole,
    // not clipped.
    EXPECT_EQ(f->getTile(2, 0, 0, 4, 4, 1, out), kvlBadParam);
    EXPECT_EQ(f->getTile(-1, 0, 0, 1, 1, 1, out), kvlBadParam);
    EXPECT_EQ(f->getTile(0, 0, 0, 4, 4, 2, out), kvlBadParam);
    EXPECT_EQ(f->getTile(0, 0, 0, 1, 1, 1, nullptr), kvlBadParam);
    // An empty tile is no error, but it reads no page either.
    EXPECT_EQ(f->getTile(0, 0, 0, 0, 0, 1, out), 0);
    EXPECT_EQ(memStats.getPage, 0);
    f->close();
}

TEST_F(kvlFileTest, HugePagesAreRefusedBeforeAllocation) {
    std::string path = writeImage("huge.kvlt", 2, 2, 1, kvlUpperLeft, coded);
    // Must be set before opening, because the format looks at it while it fills in the sizes.
    kvltest::memClaimHugePage = true;
    kvlFile* f = kvlFile::open(path.c_str(), 0, nullptr);
    ASSERT_NE(f, nullptr);
    unsigned char out[4];
    // One pixel still needs a buffer for its whole page: 100000 * 100000 * 3 channels at one byte
    // each is 30000000000 bytes. The refusal has to come before getPage is called.
    EXPECT_EQ(f->getTile(0, 0, 0, 1, 1, 1, out), kvlSystemStatus(kvlNoMemory, ENOMEM));
    EXPECT_EQ(memStats.getPage, 0);
    EXPECT_TRUE(saw("kvlFile::getTile(): couldn't allocate a page of 30000000000 bytes: "));
    f->close();
}

TEST_F(kvlFileTest, CreateAppliesTheFormatDefaults) {
    kvlStatus status = -1;
    // No format claims this suffix, so the error lies in the request; for ".kro" a format is found
    // but cannot write.
    EXPECT_EQ(kvlFile::create(dir.file("x.unknown").c_str(), nullptr, nullptr, nullptr, &status),
              nullptr);
    EXPECT_EQ(status, kvlConfigError);
    EXPECT_EQ(kvlFile::create(dir.file("x.kro").c_str(), nullptr, nullptr, nullptr, &status),
              nullptr);
    EXPECT_EQ(status, kvlUnsupportedByFormat);
    // Without a source and without a size the format refuses the zero size.
    EXPECT_EQ(kvlFile::create(dir.file("x.kvlt").c_str(), nullptr, nullptr, nullptr, &status),
              nullptr);
    EXPECT_EQ(status, kvlUnsupportedByFormat);

    kvlSize dims(5, 3, 1, 3);
    // The zeros mean "not given". The format fills them in: unsigned chars, RGB for three
    // channels, and a page as large as the image.
    kvlFileConfig config(&dims, kvlDataType(0), kvlOrder(0), kvlColorModel(0), kvlOrientation(0),
                         kvlCompression(0), nullptr);
    kvlFile* f = kvlFile::create(dir.file("new.kvlt").c_str(), nullptr, &config, nullptr, &status);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(f->getDataType(), kvlUChar);
    EXPECT_EQ(f->getColorModel(), kvlRGB);
    EXPECT_EQ(f->getAccessMode(), 2);
    kvlSize page;
    f->getPageDimensions(page);
    EXPECT_EQ(page.x, 5);
    // 5 * 3 pixels with 3 channels each.
    std::vector<unsigned char> pixels(45);
    std::iota(pixels.begin(), pixels.end(), 0);
    ASSERT_EQ(f->setTile(0, 0, 0, 5, 3, 1, pixels.data()), 0);
    // Closing flushes the changed pages to disk, which the reopened file below depends on.
    ASSERT_EQ(f->close(), 0);

    kvlFile* back = kvlFile::open(dir.file("new.kvlt").c_str(), 0, nullptr);
    ASSERT_NE(back, nullptr);
    std::vector<unsigned char> read(45);
    ASSERT_EQ(back->getTile(0, 0, 0, 5, 3, 1, read.data()), 0);
    EXPECT_EQ(read, pixels);
    back->close();
}

TEST_F(kvlFileTest, DefaultTypeSearchesDownThenUp) {
    // With just these two types on offer, a bit source finds nothing below and goes up to unsigned
    // char. A float source goes down and takes the nearer one, unsigned short.
    kvltest::memTypes = kvlUChar | kvlUShort;
    struct Case {
        kvlDataType source;
        kvlDataType expected;
    } cases[] = {{kvlBit, kvlUChar}, {kvlFloat, kvlUShort}, {kvlUShort, kvlUShort}};
    for (const Case& c : cases) {
        kvlSize dims(2, 2, 1, 1);
        kvlFileConfig source(&dims, c.source, kvlInterleaved, kvlLuminance, kvlUpperLeft,
                             kvlNoCompression, &dims);
        kvlFileConfig config;
        EXPECT_EQ(format->applyDefaults(&source, config), 0);
        EXPECT_EQ(config.getDataType(), c.expected) << kvlDataTypeName(c.source);
        kvlSize d;
        config.getDimensions(d);
        EXPECT_EQ(d.x, 2);
        EXPECT_EQ(d.c, 1);
    }
    // With neither a source nor a size the call fails, yet the config already holds a depth of 1
    // and three channels; x stays 0, which is what gets refused.
    kvlFileConfig none;
    EXPECT_EQ(format->applyDefaults(static_cast<const kvlFileConfig*>(nullptr), none),
              kvlUnsupportedByFormat);
    kvlSize d;
    none.getDimensions(d);
    EXPECT_EQ(d.x, 0);
    EXPECT_EQ(d.z, 1);
    EXPECT_EQ(d.c, 3);
}
