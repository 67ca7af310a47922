/*
 * Checks that string comparison goes by code units and then by length, and that the second
 * comparator ignores case.
 */
#include <basics/QbComparatorOf.h>
#include <basics/QbString.h>

#include <gtest/gtest.h>

namespace {

TEST(QbComparatorOfStringTest, OrdersByCodeUnitsThenLength) {
    QbComparatorOfString cmp;
    QbNoCaseComparatorOfString nocase;
    EXPECT_EQ(cmp(QbString("abc"), QbString("abc")), 0);
    EXPECT_LT(cmp(QbString("ab"), QbString("abc")), 0);
    EXPECT_GT(cmp(QbString("abc"), QbString("")), 0);
    EXPECT_LT(cmp(QbString("abd"), QbString("abe")), 0);
    // B is 0x42 and a is 0x61, so capitals come first.
    EXPECT_LT(cmp(QbString("B"), QbString("a")), 0);
    EXPECT_NE(cmp(QbString("Abc"), QbString("aBC")), 0);
    EXPECT_EQ(nocase(QbString("Abc"), QbString("aBC")), 0);
    // Case folding has to work beyond ASCII.
    EXPECT_EQ(nocase(QbString(u"\u00e9t\u00e9"), QbString(u"\u00c9T\u00c9")), 0);
    EXPECT_GT(nocase(QbString("b"), QbString("A")), 0);
}

}  // namespace
