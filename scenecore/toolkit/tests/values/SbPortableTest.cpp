/*
 * Checks the portability helpers for truncation, random numbers and POSIX paths, each beside the C
 * library functions it must coexist with.
 */
#include <scenecore/SbPortable.h>

// The C library's functions of the same names stay usable beside ours.
#include <cmath>
#include <cstdlib>
#include <cstring>

#include <gtest/gtest.h>

TEST(SbPortableTest, TruncRoundsTowardZero) {
    struct Case {
        // The value -1e300 is far outside the range of any integer type, so truncating through an
        // integer conversion would fail here.
        double x, expect;
    } cases[] = {{-2.7, -2}, {2.7, 2}, {-0.5, 0}, {5, 5}, {-1e300, -1e300}};
    for (const auto& c : cases) EXPECT_EQ(SbPortable::trunc(c.x), c.expect) << c.x;
    // Negative zero equals zero in this comparison, so the sign of the result isn't tested.
    EXPECT_EQ(SbPortable::trunc(-0.0), 0.0);
    EXPECT_TRUE(std::isnan(SbPortable::trunc(NAN)));
    EXPECT_EQ(SbPortable::trunc(-2.7), std::trunc(-2.7));
}

TEST(SbPortableTest, Drand48StaysInUnitRangeAndFollowsSrand) {
    srand(1234);
    double sum = 0;
    const int n = 20000;
    for (int i = 0; i < n; i++) {
        double d = SbPortable::drand48();
        ASSERT_GE(d, 0.0);
        ASSERT_LE(d, 1.0);
        sum += d;
    }
    // The mean of 20000 uniform values has a standard deviation of about 0.002, so the margin is
    // about ten times that.
    EXPECT_NEAR(sum / n, 0.5, 0.02);

    srand(99);
    double first = SbPortable::drand48();
    srand(99);
    EXPECT_EQ(SbPortable::drand48(), first);
}

TEST(SbPortableTest, PosixPaths) {
    EXPECT_TRUE(SbPortable::isAbsolutePath("/usr/share/worlds"));
    EXPECT_TRUE(SbPortable::isAbsolutePath("/"));
    // Drive letters and backslashes have no special meaning under POSIX rules.
    for (const char* p : {"", "worlds/a.wrl", "C:", "a:/x", "C:\\dir", "\\\\host\\share", "./x"})
        EXPECT_FALSE(SbPortable::isAbsolutePath(p)) << p;
    EXPECT_FALSE(SbPortable::isAbsolutePath(nullptr));

    const char* original = "dir/sub\\file.txt";
    char* copy = nullptr;
    SbPortable::dupNativePath(original, copy);
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, original);
    EXPECT_STREQ(copy, "dir/sub\\file.txt");
    EXPECT_STREQ(original, "dir/sub\\file.txt");
    // The copy belongs to the caller and is released with free.
    free(copy);
    SbPortable::dupNativePath(nullptr, copy);
    EXPECT_EQ(copy, nullptr);
}
