/*
 * Checks how VPTokenizer splits world text into typed tokens and turns number tokens into int32_t,
 * float and double values. Splitting is tested by collecting a text's tokens and comparing type
 * and spelling one by one. Number values are tested on a tokenizer that has read a single token,
 * against fixed results or against std::from_chars. In both cases setText comes first and
 * nextToken must run before a token can be examined.
 */
#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <vector>

#include <sceneslimcore/VPTokenizer.h>

namespace {

// Owns a copy of the token's text, so that it can be kept while the tokenizer moves on.
struct Tok {
    int type;
    std::string text;
};

// Reads until TokNone, which marks the end of the text and is not put in the result.
std::vector<Tok> tokens(std::string_view text) {
    VPTokenizer t;
    t.setText(text);
    std::vector<Tok> out;
    for (t.nextToken(); t.tokType() != VPTokenizer::TokNone; t.nextToken())
        out.push_back({t.tokType(), std::string(t.token())});
    return out;
}

// Leaves the tokenizer on the first token, ready for intValue, floatValue or doubleValue. Callers
// pass string literals, which outlive the returned tokenizer.
VPTokenizer single(std::string_view text) {
    VPTokenizer t;
    t.setText(text);
    t.nextToken();
    return t;
}

// The table fixes the less obvious splits. Commas separate tokens but yield none. A string token
// keeps its quotes and backslashes, and an unclosed one runs to the end of the text. An exponent
// without digits is not part of the number, so "1e" gives the integer 1 and the identifier e. TRUE
// is a boolean, while true is an identifier.
TEST(VPTokenizerTest, SplitsTokensOfEveryKind) {
    struct Case {
        const char* text;
        std::vector<Tok> expected;
    } cases[] = {
        {"foo-bar", {{VPTokenizer::TokId, "foo-bar"}}},
        {"foo.bar",
         {{VPTokenizer::TokId, "foo"}, {VPTokenizer::TokChar, "."}, {VPTokenizer::TokId, "bar"}}},
        {"1,2,3",
         {{VPTokenizer::TokInt, "1"}, {VPTokenizer::TokInt, "2"}, {VPTokenizer::TokInt, "3"}}},
        {"1. 1e3 .5 -2",
         {{VPTokenizer::TokFloat, "1."},
          {VPTokenizer::TokFloat, "1e3"},
          {VPTokenizer::TokFloat, ".5"},
          {VPTokenizer::TokInt, "-2"}}},
        {". - +",
         {{VPTokenizer::TokChar, "."}, {VPTokenizer::TokChar, "-"}, {VPTokenizer::TokChar, "+"}}},
        {"TRUE FALSE true",
         {{VPTokenizer::TokBoolean, "TRUE"},
          {VPTokenizer::TokBoolean, "FALSE"},
          {VPTokenizer::TokId, "true"}}},
        {R"("a\"b" x)", {{VPTokenizer::TokString, R"("a\"b")"}, {VPTokenizer::TokId, "x"}}},
        {"\"open { ]", {{VPTokenizer::TokString, "\"open { ]"}}},
        {"a # comment { [\nb", {{VPTokenizer::TokId, "a"}, {VPTokenizer::TokId, "b"}}},
        {"{}[]=",
         {{VPTokenizer::TokChar, "{"},
          {VPTokenizer::TokChar, "}"},
          {VPTokenizer::TokChar, "["},
          {VPTokenizer::TokChar, "]"},
          {VPTokenizer::TokChar, "="}}},
        {"1e x",
         {{VPTokenizer::TokInt, "1"}, {VPTokenizer::TokId, "e"}, {VPTokenizer::TokId, "x"}}},
        {"caf\xc3\xa9_1", {{VPTokenizer::TokId, "caf\xc3\xa9_1"}}},
    };
    for (const Case& c : cases) {
        std::vector<Tok> got = tokens(c.text);
        // Stops the test on a length mismatch, since the loop below indexes both lists with the
        // same i.
        ASSERT_EQ(got.size(), c.expected.size()) << c.text;
        for (size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].type, c.expected[i].type) << c.text << " token " << i;
            EXPECT_EQ(got[i].text, c.expected[i].text) << c.text << " token " << i;
        }
    }
}

// Leading zeros do not mean octal: 00012 is 12. A hexadecimal number may fill all 32 bits, so
// 0xFFFFFFFF gives -1 as an integer but 4294967295 as a double, while a decimal beyond 2147483647
// is refused.
TEST(VPTokenizerTest, ReadsNumberValues) {
    struct Case {
        const char* text;
        bool fitsInt;
        int32_t intValue;
        double doubleValue;
    } cases[] = {
        {"-0x10", true, -16, -16},  // the sign of a hexadecimal number counts
        {"+0x10", true, 16, 16},
        {"00012", true, 12, 12},
        {"0xFFFFFFFF", true, -1, 4294967295.0},  // a 32-bit word
        {"2147483647", true, 2147483647, 2147483647},
        {"2147483648", false, 0, 2147483648.0},
        {"-2147483648", true, INT32_MIN, -2147483648.0},
        {"0x100000000", false, 0, 4294967296.0},
        {"946684800", true, 946684800, 946684800},
    };
    for (const Case& c : cases) {
        VPTokenizer t = single(c.text);
        int32_t v = 0;
        EXPECT_EQ(t.intValue(v), c.fitsInt) << c.text;
        // For a refused number only the answer false is checked; the table's intValue of 0 is a
        // filler.
        if (c.fitsInt) {
            EXPECT_EQ(v, c.intValue) << c.text;
        }
        EXPECT_EQ(t.doubleValue(), c.doubleValue) << c.text;
    }
    int32_t word;
    // With the second argument true a decimal may also use the full 32 bits, so 4294967295 is
    // taken as the word with every bit set, which is -1.
    EXPECT_TRUE(single("4294967295").intValue(word, true));
    EXPECT_EQ(word, -1);
    EXPECT_FALSE(single("1.5").intValue(word));
    EXPECT_EQ(single("0.1").floatValue(), 0.1f);
    // A value too large for a float becomes infinity and one too small becomes zero; neither is an
    // error.
    EXPECT_EQ(single("1e50").floatValue(), HUGE_VALF);
    EXPECT_EQ(single("1e-50").floatValue(), 0.0f);
    EXPECT_EQ(single("946684800.25").doubleValue(), 946684800.25);
}

TEST(VPTokenizerTest, NumberValuesAreThoseOfTheStandardConversion) {
    // Near and past the limits of the exact quick forms: digits beyond 2^24 and
    // 2^53, powers of ten beyond 10^10 and 10^22, more than 19 digits.
    for (const char* text : {"0.1",
                             "-0",
                             "-0.0",
                             "+2.5",
                             "16777216",
                             "16777217",
                             "16777219",
                             "9007199254740993",
                             "1e10",
                             "1e11",
                             "1e-10",
                             "1e-11",
                             "1e22",
                             "1e23",
                             "1e-22",
                             "1e-23",
                             "3.4028235e38",
                             "1e-45",
                             "1e-320",
                             "4.9406564584124654e-324",
                             "12345678901234567890",
                             "0.0000000000000000000012345",
                             "1234567890123456789.5",
                             "1e+5",
                             "7e-0",
                             ".5e1",
                             "1e9999",
                             "1e-9999",
                             "00000000000000000000000001.25"}) {
        VPTokenizer t = single(text);
        // std::from_chars does not accept a leading plus sign, so "+2.5" is handed over as "2.5".
        std::string_view plain = text[0] == '+' ? text + 1 : text;
        float f = 0;
        double d = 0;
        std::from_chars(plain.data(), plain.data() + plain.size(), f);
        std::from_chars(plain.data(), plain.data() + plain.size(), d);
        // std::from_chars leaves its target unchanged when the value is out of range, so the
        // expected infinity is set by hand. For the same reason a text such as 1e-320, too small
        // for a float, leaves f at its initial 0.
        if (std::string_view(text) == "1e9999") f = HUGE_VALF, d = HUGE_VAL;
        if (std::string_view(text) == "1e-9999") f = 0, d = 0;
        // Comparing bits tells -0 from 0, which == would treat as equal, and allows no rounding
        // difference.
        EXPECT_EQ(std::bit_cast<uint32_t>(t.floatValue()), std::bit_cast<uint32_t>(f)) << text;
        EXPECT_EQ(std::bit_cast<uint64_t>(t.doubleValue()), std::bit_cast<uint64_t>(d)) << text;
    }
    int32_t v;
    EXPECT_FALSE(single("99999999999999999999").intValue(v));  // 20 digits
    EXPECT_FALSE(single("9223372036854775808").intValue(v));   // past int64_t
    // An integer has no negative zero, so the sign is lost here although the float and double
    // forms keep it.
    EXPECT_TRUE(single("-0").intValue(v));
    EXPECT_EQ(v, 0);
}

TEST(VPTokenizerTest, CountsLinesAndPushesBackOneToken) {
    VPTokenizer t;
    t.setText("a\n# note\n\"x\ny\" b");
    t.nextToken();
    EXPECT_EQ(t.line(), 1);
    t.nextToken();
    EXPECT_EQ(t.token(), "\"x\ny\"");
    // The next nextToken call returns the same string again, and the one after it goes on to b.
    t.pushBack();
    t.nextToken();
    EXPECT_EQ(t.token(), "\"x\ny\"");
    t.nextToken();
    EXPECT_EQ(t.token(), "b");
    EXPECT_EQ(t.line(), 4);
    t.nextToken();
    EXPECT_EQ(t.tokType(), VPTokenizer::TokNone);
}

}  // namespace
