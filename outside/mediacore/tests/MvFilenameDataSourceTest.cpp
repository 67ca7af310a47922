/*
 * Reads a small scratch file through the data source to check positions, short reads and refused
 * arguments, then repeats the basics with a missing file and no name.
 */
#include <mediacore/MvFilenameDataSource.h>

#include <testsupport/ScratchDir.h>

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace {

// A file on this machine is there at once and reads from where it is set;
// a missing one reads nothing, and bad arguments are refused.
TEST(MvFilenameDataSourceTest, ReadsTheFileItNames) {
    testsupport::ScratchDir dir("filesource");
    const std::string path = dir.file("data.bin");
    std::ofstream(path, std::ios::binary) << "0123456789";
    MvFilenameDataSource source(path.c_str());
    EXPECT_EQ(source.getURL(), path);
    EXPECT_EQ(source.getLocalFileName(), path);
    EXPECT_EQ(source.dataAvailable(), 1);
    int64_t size = -1;
    EXPECT_EQ(source.getSize(&size), 1);
    EXPECT_EQ(size, 10);

    char buffer[8] = {};
    // On the way in length is the room in the buffer, on the way out the bytes read.
    long length = 4;
    ASSERT_EQ(source.read(buffer, &length), 1);
    EXPECT_EQ(std::string(buffer, size_t(length)), "0123");
    EXPECT_EQ(source.getPosition(), 4);
    ASSERT_EQ(source.setPosition(8), 1);
    // Eight bytes are asked for at position 8 of 10: the read succeeds with the two that remain.
    length = 8;
    ASSERT_EQ(source.read(buffer, &length), 1);
    EXPECT_EQ(std::string(buffer, size_t(length)), "89");
    EXPECT_EQ(source.setPosition(-1), 0);
    // A refused read also resets length, so no stale count is left.
    length = -3;
    EXPECT_EQ(source.read(buffer, &length), 0);
    EXPECT_EQ(length, 0);
    EXPECT_EQ(source.read(nullptr, nullptr), 0);

    MvFilenameDataSource missing(dir.file("missing.bin").c_str());
    length = 4;
    EXPECT_EQ(missing.read(buffer, &length), 0);
    EXPECT_EQ(length, 0);
    EXPECT_EQ(missing.connect(), 0);
    // A missing file reports size 0 with success, so getSize cannot tell it from an empty one;
    // connect can.
    EXPECT_EQ(missing.getSize(&size), 1);
    EXPECT_EQ(size, 0);
    MvFilenameDataSource none(nullptr);
    EXPECT_EQ(none.dataAvailable(), 0);
}

}  // namespace
