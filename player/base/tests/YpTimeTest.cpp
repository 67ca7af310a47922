/*
 * Tests a time value split into two parts, its arithmetic and its text form. The high part counts
 * tens of seconds and the low part units of 10 ns, so low stays below 1000000000 and sums carry
 * into high. Results are rounded to multiples of 64 in the low part.
 */
#include <playerbase/YpString.h>
#include <playerbase/YpTime.h>

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(YpTimeTest, ArithmeticCarriesAndRoundsToMultiplesOf64) {
    struct Case {
        YpTime a, b;
        bool add;
        YpTime result;
    } cases[] = {
        {{0, 999999990}, {0, 20}, true, {1, 0}},
        {{0, 100}, {0, 0}, true, {0, 128}},  // 100 rounds up
        {{0, 96}, {0, 0}, true, {0, 64}},    // remainder 32 rounds down
        {{0, 97}, {0, 0}, true, {0, 128}},
        {{1, 0}, {0, 150000000}, false, {0, 850000000}},
        {{0, 0}, {0, 100000000}, false, {-1, 900000000}},  // -1 s
        {{-1, 900000000}, {0, 100000000}, true, {0, 0}},
        {{5, 999999999}, {0, 1}, true, {6, 0}},
    };
    for (const Case& c : cases) {
        YpTime r;
        if (c.add) {
            YpTime::add(r, c.a, c.b);
        } else {
            YpTime::subtract(r, c.a, c.b);
        }
        EXPECT_EQ(r.high, c.result.high) << c.a.high << "," << c.a.low;
        EXPECT_EQ(r.low, c.result.low) << c.a.high << "," << c.a.low;
    }
    // 1.5 s are 150000000 units of 10 ns, still below the carry to the high part.
    EXPECT_EQ(YpTime::fromSeconds(1.5), YpTime(0, 150000000));
    // Negative times keep the sign in the high part alone: -1 s is high -1 with low 900000000,
    // that is -10 + 9.
    EXPECT_EQ(YpTime::fromSeconds(-90), YpTime(-9, 0));
    EXPECT_EQ(YpTime::fromSeconds(25.75).getSeconds(), 25.75);
    EXPECT_LT(YpTime(0, 5), YpTime(1, 0));
    EXPECT_LT(YpTime::fromSeconds(1e12), YpTime::never()) << "clamped, not wrapped";
}

std::string format(double seconds, const char* f) {
    YpString s;
    YpTime::fromSeconds(seconds).format(s, f);
    return s.getString();
}

TEST(YpTimeTest, Formatting) {
    // Capital letters print the whole time in that unit, small ones the padded remainder within
    // the next larger unit.
    EXPECT_EQ(format(3725.5, "%H:%m:%s.%i"), "1:02:05.500");
    // -1.5 minutes are cut towards zero, and the seconds in the next check appear without a sign.
    EXPECT_EQ(format(-90, "%M"), "-1");
    EXPECT_EQ(format(-90, "%S %s"), "-90 30");
    EXPECT_EQ(format(90061.25, "%D %h %m %s %I"), "1 01 01 01 90061250");
    EXPECT_EQ(format(0.3, "%i"), "300") << "exact milliseconds";
    EXPECT_EQ(format(1.25, "%U %u"), "1250000 250000");
    // An unknown item and a lone percent sign at the end are copied as they are.
    EXPECT_EQ(format(5, "100%% %q%"), "100% %q");
    EXPECT_EQ(format(5, nullptr), "");
}

TEST(YpTimeTest, FormattedTextIsLimited) {
    EXPECT_EQ(format(1, std::string(250, 'x').c_str()).size(), 193u);
    // An item that passes 199 characters is cut.
    std::string f(192, 'x');
    f += "%U";
    // The 192 letters leave room to begin the item. Its 13 digits would make 205 characters, so
    // only 7 of them fit.
    EXPECT_EQ(format(1e6, f.c_str()).size(), 199u);
}

}  // namespace
