// The gzip decoder (and, in the authoring build, encoder) over the gzip
// stream format that the format database names.

#include "YpFixtures.h"

#include <imagebase/YpDecode.h>

#include <testsupport/StreamCapture.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <string>

using namespace yptest;

namespace {

// Copies the bytes out without taking them from the decoder; an object that holds no data gives an
// empty string.
std::string bytesOf(const YpDecode& d) {
    return d.data ? std::string(reinterpret_cast<const char*>(d.data), size_t(d.length))
                  : std::string();
}

std::string gzipFile(const std::string& path, const std::string& plain) {
    Bytes packed = gzipOf(plain);
    writeFile(path, std::string(packed.begin(), packed.end()));
    return path;
}

class YpDecodeTest : public ImageApiTest {
protected:
    // Runs decodeFile with the standard output captured.
    int32_t decodeFile(YpDecode& d, const std::string& name, std::string& printed) {
        // The capture must begin before the decoder prints and be read before it goes out of
        // scope.
        testsupport::StreamCapture capture(stdout);
        int32_t result = d.decodeFile(name);
        printed = capture.text();
        return result;
    }
};

}  // namespace

TEST_F(YpDecodeTest, PiecesOfAnySizeGiveTheSameBytes) {
    const std::string world = sampleWorld(300000);
    const Bytes packed = gzipOf(world);
    // One byte at a time splits the gzip header and trailer across calls; 102400 bytes at a time
    // makes for few calls.
    for (size_t piece : {size_t(1), size_t(200), size_t(102400)}) {
        YpDecode d;
        for (size_t at = 0; at < packed.size(); at += piece) {
            const int32_t n = int32_t(std::min(piece, packed.size() - at));
            ASSERT_EQ(d.decodeData(packed.data() + at, n), 1) << piece << " at " << at;
        }
        // A null pointer with length 0 ends the stream; the length and the bytes are compared
        // after that.
        ASSERT_EQ(d.decodeData(nullptr, 0), 1) << piece;
        EXPECT_EQ(d.getLength(), int32_t(world.size())) << piece;
        EXPECT_TRUE(bytesOf(d) == world) << piece;
        EXPECT_STREQ(d.getFileName(), "_stream.gz");
    }
}

TEST_F(YpDecodeTest, FirstBytesOfAWorldArriveEarly) {
    // The way a reader recognises a world: 200-byte pieces until 32 bytes decode.
    const Bytes packed = gzipOf(sampleWorld(50000));
    YpDecode d;
    size_t at = 0;
    while (d.getLength() < 32 && at < packed.size()) {
        ASSERT_EQ(
            d.decodeData(packed.data() + at, int32_t(std::min<size_t>(200, packed.size() - at))),
            1);
        at += 200;
    }
    // The loop adds 200 to at in each round, so the bound of 400 below means that two pieces must
    // be enough for 32 decoded bytes.
    EXPECT_EQ(bytesOf(d).substr(0, 16), "#VRML V2.0 utf8\n");
    EXPECT_LE(at, 400u);
}

TEST_F(YpDecodeTest, DecodeFileCollectsEverything) {
    // Highly compressible data: the last pieces of input hold far more output
    // than the room they are given, and all of it must come out.
    std::string plain(3000000, 'a');
    // A letter from b to u every 997 bytes breaks up the run of a's, so that a lost or repeated
    // stretch shifts the letters and the comparison fails.
    for (size_t i = 0; i < plain.size(); i += 997) plain[i] = char('b' + i % 20);
    gzipFile(path("big.wrl.gz"), plain);
    YpDecode d;
    std::string printed;
    ASSERT_EQ(decodeFile(d, path("big.wrl.gz"), printed), 1);
    EXPECT_EQ(printed, "");
    EXPECT_EQ(d.getLength(), int32_t(plain.size()));
    EXPECT_TRUE(bytesOf(d) == plain);
    // The bytes are the caller's after a successful decodeFile.
    EXPECT_EQ(d.keepData, 1);
    // With keepData at 1 the decoder does not free the buffer when it dies, so the test has to.
    unsigned char* bytes = d.getData();
    YpDecode::freeData(bytes);

    // A file larger than one read, with a second gzip member after the first.
    const std::string world = sampleWorld(400000);
    Bytes first = gzipOf(world), second = gzipOf("#tail\n");
    std::string both(first.begin(), first.end());
    both.append(second.begin(), second.end());
    writeFile(path("two.wrl.gz"), both);
    YpDecode e;
    ASSERT_EQ(decodeFile(e, path("two.wrl.gz"), printed), 1);
    EXPECT_TRUE(bytesOf(e) == world + "#tail\n");
    YpDecode::freeData(e.getData());
}

TEST_F(YpDecodeTest, DecodeFileFailures) {
    struct Case {
        const char* name;
        std::string contents;  // none: no file
        bool exists;
        int32_t result;
        const char* printed;
    };
    const Bytes packed = gzipOf(sampleWorld(20000));
    // Half a stream has a good header and good data but no trailer: the pieces decode, and it is
    // the final step that fails. That is why this case expects 0 where undecodable contents give
    // -5.
    const std::string cut(packed.begin(), packed.begin() + long(packed.size() / 2));
    const Case cases[] = {
        {"empty.gz", "", true, -5, "No decoded data produced.\n"},
        {"plain.wrl", "#VRML V2.0 utf8\nShape {}\n", true, -5, "Error decoding stream\n"},
        {"missing.gz", "", false, -6, ""},
        {"cut.gz", cut, true, 0, "failed final decode\n"},
    };
    // On Linux this directory has one entry for each open descriptor. The iterator's own
    // descriptor is in both counts, so it cancels out when they are compared.
    const auto openDescriptors = [] {
        return std::distance(std::filesystem::directory_iterator("/proc/self/fd"),
                             std::filesystem::directory_iterator());
    };
    const auto before = openDescriptors();
    for (const Case& c : cases) {
        if (c.exists) writeFile(path(c.name), c.contents);
        YpDecode d;
        std::string printed;
        EXPECT_EQ(decodeFile(d, path(c.name), printed), c.result) << c.name;
        EXPECT_EQ(printed, c.printed) << c.name;
        // Whatever was decoded stays the decoder's, which frees it.
        EXPECT_EQ(d.keepData, 0) << c.name;
    }
    // A directory opens but cannot be read.
    YpDecode d;
    std::string printed;
    // Opening the scratch directory for reading succeeds and the read then fails, so the result is
    // the -5 of a bad stream, not the -6 of a file that did not open.
    EXPECT_EQ(decodeFile(d, dir, printed), -5);
    // Every path closed the file it opened.
    EXPECT_EQ(openDescriptors(), before);
}

TEST_F(YpDecodeTest, WithoutTheStreamFormat) {
    writeFile(path("empty_database"), "");
    // Points the format database at an empty file, so that the gzip stream format cannot be found.
    // TearDown unsets the variable again for the tests that follow.
    setenv("QUIM_DATABASE", path("empty_database").c_str(), 1);
    YpDecode d;
    // Without the format, ending a stream still counts as success and the first real byte is what
    // fails. With the format present the same ending call gives 0, as the next test shows.
    EXPECT_EQ(d.decodeData(nullptr, 0), 1);
    const unsigned char byte = 0x1f;
    EXPECT_EQ(d.decodeData(&byte, 1), 0);
    EXPECT_EQ(d.getFileName(), nullptr);
}

TEST_F(YpDecodeTest, EndingAStreamThatNeverStarted) {
    YpDecode d;
    EXPECT_EQ(d.decodeData(nullptr, 0), 0);
    EXPECT_TRUE(sawMessage("gzip stream"));
    const unsigned char junk[4] = {1, 2, 3, 4};
    YpDecode e;
    EXPECT_EQ(e.decodeData(junk, 4), 0);
    // A negative length is refused as well, here on a decoder whose stream has already failed.
    EXPECT_EQ(e.decodeData(junk, -1), 0);
}

TEST_F(YpDecodeTest, OwnershipOfTheBuffer) {
    // The array lives on the stack, so any attempt to free it would be an error the run could not
    // survive. The length 14 leaves out the terminating null.
    unsigned char plain[] = "caller's bytes";
    {
        // A wrapped buffer is never freed, not even by freeData.
        YpDecode wrapped(plain, 14);
        EXPECT_EQ(wrapped.getLength(), 14);
        wrapped.freeData();
        EXPECT_EQ(wrapped.data, nullptr);
        EXPECT_EQ(wrapped.getLength(), 0);
    }
    {
        YpDecode wrapped(plain, 14);
        const Bytes packed = gzipOf("more");
        // Decoding into it copies the caller's bytes into a buffer of its own.
        ASSERT_EQ(wrapped.decodeData(packed.data(), int32_t(packed.size())), 1);
        // New output goes after the bytes that were wrapped, so decoding appends and does not
        // replace.
        EXPECT_EQ(bytesOf(wrapped), "caller's bytesmore");
        EXPECT_NE(wrapped.data, plain);
    }
    EXPECT_EQ(plain[0], 'c');
}

#ifdef YP_AUTHORING_BUILD
TEST_F(YpDecodeTest, EncodeFileRoundTrips) {
    std::string world = sampleWorld(250000);
    // The decoder works on the string's own storage, so world must stay alive and unchanged while
    // plain is in use.
    YpDecode plain(reinterpret_cast<unsigned char*>(world.data()), int32_t(world.size()));
    // The '#' must reach the disk as part of the name, not be read as a format specification.
    ASSERT_EQ(plain.encodeFile(path("out#1.wrl.gz")), 1);
    YpDecode back;
    std::string printed;
    ASSERT_EQ(decodeFile(back, path("out#1.wrl.gz"), printed), 1);
    EXPECT_TRUE(bytesOf(back) == world);
    YpDecode::freeData(back.getData());

    // The stream format's own stream name is still a file name here.
    const std::string cwd = std::filesystem::current_path();
    // The name has to be given bare to be mistaken for the stream's own, hence the change of
    // directory. Nothing between here and the change back can leave the test early, so later tests
    // keep their working directory.
    std::filesystem::current_path(dir);
    EXPECT_EQ(plain.encodeFile("_stream.gz"), 1);
    std::filesystem::current_path(cwd);
    // back is used a second time after its buffer was freed; the length checked below must be that
    // of this file alone, not the sum of both.
    ASSERT_EQ(decodeFile(back, path("_stream.gz"), printed), 1);
    EXPECT_EQ(back.getLength(), int32_t(world.size()));
    YpDecode::freeData(back.getData());
}

TEST_F(YpDecodeTest, EncodeFileFailures) {
    YpDecode empty;
    writeFile(path("keep.gz"), "precious");
    // Having nothing to encode is noticed before the file is opened, or the old contents would be
    // gone.
    EXPECT_EQ(empty.encodeFile(path("keep.gz")), -8);
    EXPECT_EQ(readFile(path("keep.gz")), "precious");

    unsigned char bytes[] = "x";
    YpDecode some(bytes, 1);
    EXPECT_EQ(some.encodeFile(path("no/dir/x.gz")), -7);
    // The directory exists this time, so what is refused is the .wrl name.
    EXPECT_EQ(some.encodeFile(path("x.wrl")), -7);
}

TEST_F(YpDecodeTest, EncodeDataMakesAGzipStream) {
    const std::string world = sampleWorld(100000);
    YpDecode d;
    // 100000 bytes make fourteen pieces of 7000 and a last one of 2000.
    for (size_t at = 0; at < world.size(); at += 7000)
        ASSERT_EQ(
            d.encodeData(world.data() + at, int32_t(std::min<size_t>(7000, world.size() - at))), 1);
    // The ending call completes the gzip stream; without its trailer the decoder below could not
    // finish.
    ASSERT_EQ(d.encodeData(nullptr, 0), 1);
    ASSERT_GT(d.getLength(), 0);
    EXPECT_LT(d.getLength(), int32_t(world.size()) / 2);

    YpDecode back;
    ASSERT_EQ(back.decodeData(d.data, d.getLength()), 1);
    ASSERT_EQ(back.decodeData(nullptr, 0), 1);
    EXPECT_TRUE(bytesOf(back) == world);
}
#else
TEST_F(YpDecodeTest, PlayerBuildDoesNotEncode) {
    unsigned char bytes[] = "x";
    YpDecode d(bytes, 1);
    EXPECT_EQ(d.encodeData(bytes, 1), 0);
    // Here 0 means that nothing was attempted: not even an empty file may appear.
    EXPECT_EQ(d.encodeFile(path("x.gz")), 0);
    EXPECT_FALSE(std::filesystem::exists(path("x.gz")));
}
#endif
