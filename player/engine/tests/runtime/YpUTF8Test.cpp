/*
 * Checks the conversion of UTF-8 into fixed-width units and into the strings the dashboard draws.
 * A helper runs the buffer conversion with guard bytes behind the output, so the tables only need
 * the text, the width and the expected bytes. Damaged input is checked for its replacement, for
 * the number of log lines and for staying within the given length.
 */
#include <playercore/YpUTF8.h>

#include <playerbase_testing/LogCapture.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Bytes = std::vector<unsigned char>;

// The bytes written, and the converter's flag for text that needed more than the requested width.
struct Converted {
    Bytes bytes;
    int wider;
};

Converted convert(const std::string& text, int width, int outputSize = 256) {
    // Eight bytes more than the converter is told about, all 0xAA, so that a write past the end
    // shows up. They are cut off again before the result is returned.
    Bytes out(size_t(outputSize) + 8, 0xAA);
    int written = -1;
    const int wider = UTF8ToUCSBuffer(text.data(), static_cast<int>(text.size()), out.data(),
                                      outputSize, &written, width);
    EXPECT_LE(written, outputSize);
    EXPECT_EQ(out[size_t(outputSize)], 0xAA) << "wrote past the output";
    out.resize(size_t(written));
    return {out, wider};
}

// Continuation bytes (0x80 to 0xBF) and 0xFE and 0xFF cannot start a sequence and give 0. The old
// five and six byte forms still get a length.
TEST(YpUTF8Test, SequenceLengthsAndMasks) {
    struct Case {
        unsigned char lead;
        int length;
    } cases[] = {{'A', 1},  {0x80, 0}, {0xBF, 0}, {0xC3, 2}, {0xE2, 3},
                 {0xF0, 4}, {0xF8, 5}, {0xFC, 6}, {0xFE, 0}, {0xFF, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(CalculateUTF8SequenceLength(c.lead), c.length) << int(c.lead);
    unsigned char lead, follow;
    CalculateUTF8Masks(3, &lead, &follow);
    EXPECT_EQ(lead, 0x0F);
    EXPECT_EQ(follow, 0x3F);
    const unsigned char euro[] = {0xE2, 0x82, 0xAC};
    // The masks leave 0x2, 0x02 and 0x2C. Shifted by 12, 6 and 0 bits they add up to 0x2000 + 0x80
    // + 0x2C = 0x20AC.
    EXPECT_EQ(UTF8ToUCSChar(euro, 3), 0x20ACu);
}

// Units are written high byte first. A character too large for one unit takes more of them and
// sets the flag: U+1F600 at width 2 fills four bytes. Width 0 acts like 1, and 9 behaves like a
// width of 4. A zero byte ends the text, and the string in that row is built with its length so
// that the constructor does not stop there first.
TEST(YpUTF8Test, ValidTextInUnitsOfEachWidth) {
    struct Case {
        std::string text;
        int width;
        Bytes out;
        int wider;
    } cases[] = {
        {"A\xC3\xA9", 1, {0x41, 0xE9}, 0},
        {"A\xC3\xA9", 2, {0x00, 0x41, 0x00, 0xE9}, 0},
        {"\xE2\x82\xAC", 1, {0x20, 0xAC}, 1},
        {"\xE2\x82\xAC", 0, {0x20, 0xAC}, 1},
        {"\xF0\x9F\x98\x80", 2, {0x00, 0x01, 0xF6, 0x00}, 1},
        {"\xF0\x9F\x98\x80", 9, {0x00, 0x01, 0xF6, 0x00}, 0},
        {std::string("ab\0cd", 5), 1, {'a', 'b'}, 0},
    };
    for (const Case& c : cases) {
        Converted r = convert(c.text, c.width);
        EXPECT_EQ(r.bytes, c.out) << c.text << " width " << c.width;
        EXPECT_EQ(r.wider, c.wider) << c.text;
    }
}

TEST(YpUTF8Test, BadBytesBecomeBlanksWithoutReadingPastTheInput) {
    LogCapture capture;
    const Bytes blank = {0x20, 0x20};
    // Recovery goes one byte at a time: a bad byte gives one blank and one log line, and reading
    // resumes at the very next byte. That is why "\xC3(" keeps its bracket and a truncated
    // three-byte sequence gives two blanks.
    struct Case {
        std::string text;
        Bytes out;
        size_t logged;
    } cases[] = {
        {"\x80", blank, 1},                                         // stray continuation byte
        {"\xC3", blank, 1},                                         // truncated at the end
        {"\xE2\x82", {0x20, 0x20, 0x20, 0x20}, 2},                  // truncated three-byte sequence
        {"\xC0\xAF", {0x20, 0x20, 0x20, 0x20}, 2},                  // overlong '/'
        {"\xE0\x80\xAF", {0x20, 0x20, 0x20, 0x20, 0x20, 0x20}, 3},  // overlong three-byte '/'
        {"\xC3(", {0x20, 0x20, 0x00, '('}, 1},                      // bad continuation byte
        {"\xFF", blank, 1},
    };
    for (const Case& c : cases) {
        // The capture collects lines over all rows, so each row is measured against the count
        // before it.
        const size_t before = capture.count();
        EXPECT_EQ(convert(c.text, 2).bytes, c.out) << c.text.size();
        EXPECT_EQ(capture.count() - before, c.logged);
    }
    EXPECT_EQ(capture.last(), "  Unrecognized UTF8 character, skipping");
    // The caller's length ends the text even without a terminator.
    const char euro[] = {'\xE2', '\x82', '\xAC'};
    // The array holds the whole character but only two bytes are passed. Reading the third would
    // give one unit of 2 bytes; the expected 4 are two blanks.
    Bytes out(8, 0xAA);
    int written = 0;
    UTF8ToUCSBuffer(euro, 2, out.data(), 8, &written, 2);
    EXPECT_EQ(written, 4);
}

TEST(YpUTF8Test, OutputNeverExceedsItsSize) {
    // Two units fill four of the five bytes. The next would need two more, so it is left out whole
    // rather than cut in half.
    Converted r = convert("abcdef", 2, 5);
    EXPECT_EQ(r.bytes, (Bytes{0, 'a', 0, 'b'}));
}

// Answers that the font layer cannot draw Unicode, which makes UTF8ToString fill the single-byte
// string instead.
int noUnicode() { return 0; }

TEST(YpUTF8Test, ToStringForTheDashboard) {
    LogCapture capture;
    std::u16string utf16;
    std::string ansi;
    int units = 0;
    EXPECT_EQ(UTF8ToString("\xC3\xA9t\xC3\xA9", &utf16, &ansi, &units), 1);
    EXPECT_EQ(utf16, u"\u00e9t\u00e9");
    EXPECT_TRUE(ansi.empty()) << "the font layer draws Unicode";
    EXPECT_EQ(units, 3);
    EXPECT_EQ(capture.count(), 0u);

    // The query is set for the whole process, so it is put back to null before the checks that
    // expect Unicode again.
    ypSetUnicodeTextQuery(noUnicode);
    EXPECT_EQ(UTF8ToString("\xC3\xA9\xE2\x82\xAC", &utf16, &ansi, &units), 0);
    // U+00E9 fits in one byte, while the euro sign does not and becomes '-'.
    EXPECT_EQ(ansi, std::string("\xE9-"));
    ypSetUnicodeTextQuery(nullptr);

    EXPECT_EQ(UTF8ToString("\xF0\x9F\x98\x80", &utf16, &ansi, &units), 1);
    // U+1F600 lies above 0xFFFF, so UTF-16 needs a surrogate pair: one character, two units.
    EXPECT_EQ(units, 2);
    EXPECT_EQ(capture.last(), "* Unable to convert some text characters.");
    // Null text counts as empty text, not as an error.
    EXPECT_EQ(UTF8ToString(nullptr, &utf16, &ansi, &units), 1);
    EXPECT_EQ(units, 0);
}

}  // namespace
