/*
 * Checks conversion between UTF-8 and character units of one to four bytes, in both directions,
 * with tables of input and expected output. Buffer conversions run twice: a first call without an
 * output buffer gives the length, a second fills a buffer with one more byte for the final zero,
 * and both must report the same length. Decoding writes the high byte of a unit first, while
 * encoding reads the low byte first, so wider units cannot be passed straight from one to the
 * other. Single characters go there and back, and the helpers for lead bytes are tried at the
 * edges of their ranges.
 */
#include <scenecore/UTF8Conversion.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<unsigned char>;

// Runs UTF8ToUCSBuffer on an input held in a buffer of exactly its size, so
// a read past the input shows under ASan; the output keeps the final zero.
struct Decoded {
    Bytes out;
    int length;
    int result;
};
Decoded decode(const Bytes& input, int unitWidth) {
    std::unique_ptr<char[]> in(new char[input.size()]);
    std::copy(input.begin(), input.end(), in.get());
    int size = static_cast<int>(input.size());
    // An impossible length, so that a call that leaves it unset is noticed.
    int needed = -1;
    UTF8ToUCSBuffer(in.get(), size, nullptr, &needed, unitWidth);
    // The fill is neither zero nor a space, so a byte the call fails to write, the final zero
    // included, differs from the expected output.
    Decoded d{Bytes(needed + 1, 0xEE), -1, 0};
    d.result = UTF8ToUCSBuffer(in.get(), size, d.out.data(), &d.length, unitWidth);
    EXPECT_EQ(d.length, needed);
    return d;
}

TEST(UTF8ConversionTest, DecodesIntoUnitsHighByteFirst) {
    struct Case {
        const char* name;
        Bytes in;
        int unitWidth;
        Bytes out;  // with the final zero
        // A result of 1 reports a value too large for the unit. It is then written in more bytes
        // instead of being cut: 0x142 in 1-byte units gives 01 42.
        int result;
    } cases[] = {
        {"e acute", {0xC3, 0xA9}, 2, {0x00, 0xE9, 0x00}, 0},
        {"ASCII in 1-byte units", {'A', 'b'}, 1, {'A', 'b', 0}, 0},
        {"ASCII in 4-byte units", {'A'}, 4, {0, 0, 0, 'A', 0}, 0},
        {"unit width 0 counts as 1", {'A'}, 0, {'A', 0}, 0},
        {"unit width 7 counts as 4", {'A'}, 7, {0, 0, 0, 'A', 0}, 0},
        {"three bytes in 2-byte units", {0xE2, 0x82, 0xAC}, 2, {0x20, 0xAC, 0}, 0},
        {"two-byte value in 1-byte units", {0xC5, 0x82}, 1, {0x01, 0x42, 0}, 1},
        {"four-byte value", {0xF0, 0x9F, 0x98, 0x80}, 2, {0x00, 0x01, 0xF6, 0x00, 0}, 1},
        {"overlong form accepted", {0xC1, 0x81}, 2, {0x00, 'A', 0}, 0},
        {"lone continuation byte", {0x80}, 2, {0x20, 0x20, 0}, 0},
        {"invalid lead byte FE", {0xFE, 'A'}, 1, {0x20, 'A', 0}, 0},
        {"next byte no continuation", {0xC3, 0x41}, 2, {0x20, 0x20, 0x00, 0x41, 0}, 0},
        {"sequence cut short by the length", {0xC3}, 2, {0x20, 0x20, 0}, 0},
        {"four-byte lead at the end", {'A', 0xF0, 0x9F}, 1, {'A', 0x20, 0x20, 0}, 0},
        {"empty input", {}, 2, {0}, 0},
    };
    // C3 A9 decodes as (3 << 6) + 0x29 = 0xE9. A byte that starts no complete sequence becomes one
    // unit filled with spaces, and decoding resumes at the very next byte, so the 0x41 after C3 is
    // still read as a character.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Decoded d = decode(c.in, c.unitWidth);
        EXPECT_EQ(d.out, c.out);
        EXPECT_EQ(d.length, static_cast<int>(c.out.size()) - 1);
        EXPECT_EQ(d.result, c.result);
    }
}

TEST(UTF8ConversionTest, BufferFunctionsRefuseBadArgumentsWithoutWritingThroughThem) {
    unsigned char out[8] = {0xEE, 0xEE};
    int length = -1;
    // The length pointer may be null; the text is converted all the same.
    EXPECT_EQ(UTF8ToUCSBuffer("AB", 2, out, nullptr, 1), 0);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(out)), "AB");
    // A null input counts as empty whatever its size: the length is 0 and the final zero is still
    // written.
    EXPECT_EQ(UTF8ToUCSBuffer(nullptr, 5, out, &length, 2), 0);
    EXPECT_EQ(length, 0);
    EXPECT_EQ(out[0], 0);
    EXPECT_EQ(UTF8ToUCSBuffer("AB", -3, nullptr, &length, 2), 0);
    EXPECT_EQ(length, 0);
    // The size is refused before anything is read, since only two characters stand behind the
    // pointer.
    EXPECT_EQ(UTF8ToUCSBuffer("AB", kUTF8MaxInputLength + 1, nullptr, &length, 2), 0);
    EXPECT_EQ(length, 0);

    char text[8] = {'x', 'x'};
    EXPECT_EQ(UCSToUTF8Buffer("\xE9", 1, 1, text, nullptr), 0);
    EXPECT_EQ(std::string(text), "\xC3\xA9");
    EXPECT_EQ(UCSToUTF8Buffer(nullptr, 4, 2, text, &length), 0);
    EXPECT_EQ(length, 0);
    EXPECT_EQ(text[0], 0);
}

TEST(UTF8ConversionTest, EncodesLittleEndianUnits) {
    struct Case {
        const char* name;
        // Units are read low byte first: 42 01 is 0x0142, which encodes as C5 82. A value with the
        // top bit set has no encoding and is skipped, and the unit after it is still converted.
        Bytes in;
        int unitWidth;
        std::string out;
    } cases[] = {
        {"Latin-1 bytes", {'A', 0xE9}, 1, "A\xC3\xA9"},
        {"2-byte units", {0x42, 0x01, 0xAC, 0x20}, 2, "\xC5\x82\xE2\x82\xAC"},
        {"4-byte unit", {0x00, 0xF6, 0x01, 0x00}, 4, "\xF0\x9F\x98\x80"},
        {"3-byte unit reads its first byte", {'A', 0x01, 0x02}, 3, "A"},
        {"trailing partial unit skipped", {'A', 0, 'B'}, 2, "A"},
        {"top bit set gives nothing", {0, 0, 0, 0x80, 'A', 0, 0, 0}, 4, "A"},
        {"empty input", {}, 2, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<unsigned char[]> in(new unsigned char[c.in.size() + 1]);
        std::copy(c.in.begin(), c.in.end(), in.get());
        int size = static_cast<int>(c.in.size());
        int needed = -1;
        UCSToUTF8Buffer(in.get(), size, c.unitWidth, nullptr, &needed);
        // Filled with a character, so the final zero must come from the call.
        std::vector<char> out(needed + 1, 'x');
        int length = -1;
        EXPECT_EQ(UCSToUTF8Buffer(in.get(), size, c.unitWidth, out.data(), &length), 0);
        EXPECT_EQ(length, needed);
        EXPECT_EQ(std::string(out.data()), c.out);
        EXPECT_EQ(length, static_cast<int>(c.out.size()));
    }
}

TEST(UTF8ConversionTest, SingleCharacters) {
    char out[8];
    struct Case {
        // The last two values are the largest that fit: five bytes carry 2 + 4 * 6 = 26 bits and
        // six carry 1 + 5 * 6 = 31.
        uint32_t value;
        int count;
        std::string bytes;
    } encodings[] = {
        {0x41, 1, "A"},
        {0xE9, 2, "\xC3\xA9"},
        {0x20AC, 3, "\xE2\x82\xAC"},
        {0x1F600, 4, "\xF0\x9F\x98\x80"},
        {0x3FFFFFF, 5, "\xFB\xBF\xBF\xBF\xBF"},
        {0x7FFFFFFF, 6, "\xFD\xBF\xBF\xBF\xBF\xBF"},
    };
    for (const Case& c : encodings) {
        SCOPED_TRACE(c.value);
        std::fill(std::begin(out), std::end(out), 'x');
        EXPECT_EQ(UCSToUTF8Char(c.value, nullptr), c.count);
        EXPECT_EQ(UCSToUTF8Char(c.value, out), c.count);
        EXPECT_EQ(std::string(out), c.bytes);
        uint32_t back = 1;
        // The result is the smallest unit width, of 1, 2 or 4 bytes, that holds the value.
        EXPECT_EQ(UTF8ToUCSChar(out, &back), c.value < 0x100 ? 1 : c.value < 0x10000 ? 2 : 4);
        EXPECT_EQ(back, c.value);
    }
    std::fill(std::begin(out), std::end(out), 'x');
    // A value above 31 bits is refused and the buffer stays untouched.
    EXPECT_EQ(UCSToUTF8Char(0x80000000, out), 0);
    EXPECT_EQ(out[0], 'x');

    uint32_t value = 7;
    EXPECT_EQ(UTF8ToUCSChar("\x80", &value), 0);
    // A failed decode sets the value to 0 and does not leave the old 7.
    EXPECT_EQ(value, 0u);
    // A terminating zero ends a sequence its lead byte promised to be longer.
    const char cut[] = {'\xE2', '\x82', '\0'};
    EXPECT_EQ(UTF8ToUCSChar(cut, &value), 0);
    EXPECT_EQ(UTF8ToUCSChar(nullptr, &value), 0);
    EXPECT_EQ(UTF8ToUCSChar("A", nullptr), 0);
}

TEST(UTF8ConversionTest, SequenceLengthsAndMasks) {
    struct Case {
        unsigned char lead;
        // Both ends of each lead byte range are tried. Continuation bytes, FE and FF start no
        // sequence and give 0.
        int length;
    } leads[] = {{0x00, 1}, {0x7F, 1}, {0x80, 0}, {0xBF, 0}, {0xC0, 2}, {0xDF, 2},
                 {0xE0, 3}, {0xEF, 3}, {0xF0, 4}, {0xF7, 4}, {0xF8, 5}, {0xFB, 5},
                 {0xFC, 6}, {0xFD, 6}, {0xFE, 0}, {0xFF, 0}};
    for (const Case& c : leads) {
        SCOPED_TRACE(c.lead);
        char byte = static_cast<char>(c.lead);
        EXPECT_EQ(CalculateUTF8SequenceLength(&byte), c.length);
    }
    EXPECT_EQ(CalculateUTF8SequenceLength(nullptr), 0);

    // Indexed by the sequence length. The mask covers the marker bits and the zero bit after them:
    // for length 2, C3 & E0 gives the marker C0. Lengths 0 and 7 are out of range and give zeros.
    const unsigned char markers[] = {0x00, 0x00, 0xC0, 0xE0, 0xF0, 0xF8, 0xFC, 0x00};
    const unsigned char masks[] = {0x00, 0x80, 0xE0, 0xF0, 0xF8, 0xFC, 0xFE, 0x00};
    for (int count = 0; count <= 7; ++count) {
        SCOPED_TRACE(count);
        // Starting from a value found in neither table shows that zeros are written too.
        unsigned char marker = 0x55, mask = 0x55;
        CalculateUTF8Masks(count, &marker, &mask);
        EXPECT_EQ(marker, markers[count]);
        EXPECT_EQ(mask, masks[count]);
    }
    CalculateUTF8Masks(2, nullptr, nullptr);
}

}  // namespace
