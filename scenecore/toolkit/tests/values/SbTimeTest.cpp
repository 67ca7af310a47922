/*
 * Checks a time held as seconds and microseconds: conversions, arithmetic, comparison and
 * formatting. The same value can have several field pairs, so expectFields pins the exact pair
 * where the form matters, while the comparison and format tests require that the form makes no
 * difference.
 */
#include <scenecore/SbTime.h>

#include <gtest/gtest.h>

#include <sys/time.h>
#include <cmath>
#include <limits>
#include <string>

namespace {
// Compares the stored pair and not the total, so (-1, -500000) and (-2, 500000) count as different
// here.
void expectFields(const SbTime& t, long sec, long usec) {
    long s, u;
    t.getValue(s, u);
    EXPECT_EQ(s, sec);
    EXPECT_EQ(u, usec);
}
}  // namespace

TEST(SbTimeTest, Conversions) {
    expectFields(SbTime(1.5), 1, 500000);
    expectFields(SbTime(0.9999996), 0, 1000000);  // rounding is not carried
    expectFields(SbTime(-1.5), -2, 500000);

    SbTime t;
    // The constructor above rounds the seconds down and keeps the microseconds positive; setValue
    // cuts toward zero, which leaves both fields negative.
    t.setValue(-1.5);
    expectFields(t, -1, -500000);
    EXPECT_DOUBLE_EQ(t.getValue(), -1.5);

    t.setMsecValue(2345);
    expectFields(t, 2, 345000);
    // 345678 microseconds are 345.678 ms; the fraction is dropped, where rounding would give 2346.
    EXPECT_EQ(SbTime(2L, 345678L).getMsecValue(), 2345u);

    struct timeval tv = {7, 250};
    SbTime fromTv(&tv);
    expectFields(fromTv, 7, 250);
    struct timeval back;
    fromTv.getValue(&back);
    EXPECT_EQ(back.tv_sec, 7);
    EXPECT_EQ(back.tv_usec, 250);
}

TEST(SbTimeTest, OutOfRangeDoublesStayDefined) {
    // NaN has no order, so it becomes zero. Huge and infinite values keep their place beyond the
    // ordinary range.
    EXPECT_EQ(SbTime(std::numeric_limits<double>::quiet_NaN()), SbTime::zero());
    EXPECT_GT(SbTime(1e300), SbTime::max());
    EXPECT_LT(SbTime(-std::numeric_limits<double>::infinity()), SbTime(-1e9));
    EXPECT_GT(SbTime(5.0) / 0.0, SbTime::max());
}

TEST(SbTimeTest, Arithmetic) {
    expectFields(SbTime(1L, 200000L) - SbTime(1L, 500000L), 0, -300000);
    // 2.2 - 1.5 leaves 1 s and -300000 us, so a second is borrowed. The case above has 0 s left
    // and keeps its negative microseconds.
    expectFields(SbTime(2L, 200000L) - SbTime(1L, 500000L), 0, 700000);
    expectFields(SbTime(0L, 600000L) + SbTime(0L, 700000L), 1, 300000);
    expectFields(-SbTime(3L, 250000L), -4, 750000);
    expectFields(-SbTime(3L, 0L), -3, 0);
    expectFields(SbTime(1.5) * 2.0, 3, 0);
    expectFields(0.5 * SbTime(3.0), 1, 500000);
    expectFields(SbTime(3.0) / 4.0, 0, 750000);
    EXPECT_DOUBLE_EQ(SbTime(3.0) / SbTime(1.5), 2.0);
    expectFields(SbTime(7.5) % SbTime(2.0), 1, 500000);
    // The remainder takes the divisor's sign: -1 is 2 above -3.
    EXPECT_NEAR((SbTime(-1.0) % SbTime(3.0)).getValue(), 2.0, 1e-9);

    SbTime t(1.0);
    t += SbTime(0.5);
    t -= SbTime(0.25);
    t *= 2.0;
    t /= 5.0;
    EXPECT_NEAR(t.getValue(), 0.5, 1e-9);
}

TEST(SbTimeTest, NonNormalisedValuesCompareByValue) {
    SbTime set;
    set.setValue(-1.5);                // (-1, -500000)
    EXPECT_TRUE(set == SbTime(-1.5));  // (-2, 500000)
    EXPECT_FALSE(set != SbTime(-1.5));
    // Comparing seconds first would fail: -1.4 is stored as (-2, 600000), and -1 is not below -2.
    EXPECT_TRUE(set < SbTime(-1.4));
    EXPECT_TRUE(set > SbTime(-1.6));

    SbTime diff = SbTime(1L, 200000L) - SbTime(1L, 500000L);  // (0, -300000)
    EXPECT_TRUE(diff < SbTime::zero());
    EXPECT_TRUE(diff > SbTime(-0.31));
    EXPECT_TRUE(diff <= SbTime(-0.3));
    EXPECT_TRUE(diff >= SbTime(-0.3));

    EXPECT_TRUE(SbTime::max() > SbTime(2147483646L, 999999L));
    EXPECT_TRUE(SbTime::max() > SbTime::getTimeOfDay());
}

TEST(SbTimeTest, Format) {
    struct Case {
        SbTime time;
        const char* fmt;
        const char* expected;
    };
    // Capital letters print totals and carry the sign; small ones print the padded remainder
    // within the next larger unit. So 3723.5 s is 1 hour, 02 minutes, 03 seconds and 500 ms. An
    // unknown letter is copied through, and a lone % at the end is dropped.
    const Case cases[] = {
        {SbTime(3723.5), "%H:%m:%s.%i", "1:02:03.500"},
        {SbTime(-3723.5), "%H:%m:%s.%i", "-1:02:03.500"},
        {SbTime(200000.0), "%D days", "2 days"},
        {SbTime(90061.000123), "%D %h %m %s %u", "1 01 01 01 000123"},
        {SbTime(2.5), "%S %I %U %M", "2 2500 2500000 0"},
        {SbTime(-2.5), "%S %I %U %s.%i", "-2 -2500 -2500000 02.500"},
        {SbTime(0.0), "100%%", "100%"},
        {SbTime(0.0), "%q", "%q"},
        {SbTime(0.0), "abc%", "abc"},
        // Whole days of microseconds do not overflow.
        {SbTime(5000000L, 0L), "%U", "5000000000000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fmt);
        EXPECT_EQ(c.time.format(c.fmt), c.expected);
    }

    // Not normalised: formatted by value.
    SbTime set;
    set.setValue(-3723.5);
    EXPECT_EQ(set.format("%H:%m:%s.%i"), "-1:02:03.500");
    // The sign must appear although the whole seconds are zero.
    EXPECT_EQ((SbTime(1L, 200000L) - SbTime(1L, 500000L)).format("%S.%i"), "-0.300");
}

TEST(SbTimeTest, FormatStopsAfter193Characters) {
    std::string fmt(300, 'x');
    EXPECT_EQ(SbTime(0.0).format(fmt.c_str()).getLength(), 193);
    // At 192 characters the limit is not yet reached, so %U still writes its seven digits, 199 in
    // all, and " tail" is dropped.
    std::string withConversion(192, 'x');
    withConversion += "%U tail";
    // The conversion that crosses the mark is written whole.
    EXPECT_EQ(std::string(SbTime(1.0).format(withConversion.c_str()).getString()),
              std::string(192, 'x') + "1000000");
}

TEST(SbTimeTest, FormatDateUsesTheLocalCalendar) {
    // Only the length is checked, because 365 days after the epoch can fall in either of two
    // years, depending on the local time zone.
    EXPECT_EQ(SbTime(86400.0 * 365).formatDate("%Y").getLength(), 4);
    EXPECT_EQ(SbTime(0.0).formatDate(""), "");
}

TEST(SbTimeTest, TimeOfDayAdvances) {
    SbTime a = SbTime::getTimeOfDay();
    SbTime b;
    b.setToTimeOfDay();
    EXPECT_LE(a, b);
    EXPECT_GT(a.getValue(), 1.5e9);
}
