// The scene-file streams as fields use them: headers, white space and
// comments, numbers, strings, names, put-back and binary words.

#include "FieldTestSupport.h"

#include <cmath>
#include <cstdio>
#include <limits>
#include <string>

namespace {

// Exercises SoInput and SoOutput by reading literal text or bytes and checking the values, or by
// writing values and comparing the exact result. The reads in a test depend on their order: a
// refused read leaves its word in the stream, and the next read proves it by taking the same
// characters as another type. Input mostly comes through BufferInput, while output comes from the
// support helpers writeToText and writeToBinary or from a temporary file. Tests that expect an
// error create the ErrorCapture before the stream, so that it is in place when the message is
// posted.
class SoStreamTest : public FieldTest {};

// The stream gets a pointer into data, so data is declared first: it is built before the stream
// and destroyed after it. Passing the size lets binary input contain zero bytes.
struct BufferInput {
    explicit BufferInput(std::string text) : data(std::move(text)) {
        in.setBuffer(data.data(), data.size());
    }
    std::string data;
    SoInput in;
};

TEST_F(SoStreamTest, AsciiNumbersAndWords) {
    // A comma separates numbers, as after 0x1F, but is kept inside a word, as in word,next. The 0
    // prefix means octal, so 017 is 1*8 + 7 = 15.
    BufferInput b(
        "#Ostrel V2.1 ascii extra words\n0x1F, 017 -12 # comment\n 1.5e2 -.25 word,next \"a "
        "\\\"q\\\" \\n\"");
    SoInput& in = b.in;
    int32_t i;
    ASSERT_TRUE(in.read(i));
    EXPECT_EQ(i, 31);
    ASSERT_TRUE(in.read(i));
    EXPECT_EQ(i, 15);
    ASSERT_TRUE(in.read(i));
    EXPECT_EQ(i, -12);
    float f;
    ASSERT_TRUE(in.read(f));
    EXPECT_FLOAT_EQ(f, 150.0f);
    ASSERT_TRUE(in.read(f));
    EXPECT_FLOAT_EQ(f, -0.25f);
    SbString s;
    ASSERT_TRUE(in.read(s));
    EXPECT_STREQ(s.getString(), "word,next");
    ASSERT_TRUE(in.read(s));
    // The backslash before a quote is dropped, while the one before n stays, leaving two
    // characters and no line break.
    EXPECT_STREQ(s.getString(), "a \"q\" \\n");
    EXPECT_FALSE(in.isBinary());
    EXPECT_FLOAT_EQ(in.getOTVersion(), 2.1f);
    EXPECT_FALSE(in.read(s));
}

TEST_F(SoStreamTest, FailedNumbersStayInTheInput) {
    BufferInput b("abc 25 1e");
    int32_t i;
    EXPECT_FALSE(b.in.read(i));
    SbName name;
    ASSERT_TRUE(b.in.read(name, TRUE));
    EXPECT_STREQ(name.getString(), "abc");
    uint32_t pixel;
    EXPECT_FALSE(b.in.readHex(pixel));  // two characters: read as an integer instead
    ASSERT_TRUE(b.in.read(i));
    EXPECT_EQ(i, 25);
    float f;
    EXPECT_FALSE(b.in.read(f));  // exponent without digits
}

TEST_F(SoStreamTest, PixelNumbersBeyondThirtyTwoBitsFail) {
    // The accepted rows spell 2^32 - 1 in hex and decimal. The next two are one higher and would
    // come back as 0 if just the low 32 bits were kept.
    struct Case {
        const char* text;
        bool reads;
        uint32_t value;
    } cases[] = {
        {"0xffffffff", true, 0xffffffffu}, {"4294967295", true, 0xffffffffu},
        {"0x100000000", false, 0},         {"4294967296", false, 0},
        {"0xff999999999999900", false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        BufferInput b(c.text);
        uint32_t pixel = 0;
        EXPECT_EQ(b.in.readHex(pixel) != FALSE, c.reads);
        if (c.reads) {
            EXPECT_EQ(pixel, c.value);
        } else {
            // The word stays for the caller's integer read, which refuses it too.
            EXPECT_FALSE(b.in.read(pixel));
        }
    }
}

TEST_F(SoStreamTest, RealsThatAreNotFiniteReadBackFromText) {
    // Binary data can hold them; the text written for them must read again,
    // from memory and from a file alike.
    const float inf = std::numeric_limits<float>::infinity();
    // The false argument keeps the header in the text, which the file pass needs because a file
    // with an unknown header is refused.
    const std::string text = writeToText(
        [&](SoOutput& out) {
            for (float f : {inf, -inf, std::numeric_limits<float>::quiet_NaN(), 2.5f}) {
                out.write(f);
                out.write(' ');
            }
            out.write("Infinity information");
        },
        false);
    FILE* fp = tmpfile();
    fwrite(text.data(), 1, text.size(), fp);
    // Moves back to the start, and also provides the positioning call that C requires between
    // writing and reading one stream.
    rewind(fp);
    for (bool fromFile : {false, true}) {
        SCOPED_TRACE(fromFile ? "file" : "memory");
        SoInput in;
        if (fromFile)
            in.setFilePointer(fp);
        else
            in.setBuffer(text.data(), text.size());
        float f;
        ASSERT_TRUE(in.read(f));
        EXPECT_EQ(f, inf);
        ASSERT_TRUE(in.read(f));
        EXPECT_EQ(f, -inf);
        ASSERT_TRUE(in.read(f));
        // NaN is unequal even to itself, so EXPECT_EQ could not check it.
        EXPECT_TRUE(std::isnan(f));
        ASSERT_TRUE(in.read(f));
        EXPECT_EQ(f, 2.5f);
        ASSERT_TRUE(in.read(f));
        EXPECT_EQ(f, inf);
        // Only the whole word counts.
        EXPECT_FALSE(in.read(f));
        // The word begins with inf, so a reader matching just a prefix would return infinity and
        // leave ormation behind.
        SbName word;
        ASSERT_TRUE(in.read(word, TRUE));
        EXPECT_STREQ(word.getString(), "information");
    }
    fclose(fp);
}

TEST_F(SoStreamTest, OutOfRangeIntegersFail) {
    BufferInput b("99999999999 4294967295");
    int32_t i;
    EXPECT_FALSE(b.in.read(i));
    uint32_t u;
    BufferInput c("4294967295 4294967296");
    ASSERT_TRUE(c.in.read(u));
    EXPECT_EQ(u, 4294967295u);
    EXPECT_FALSE(c.in.read(u));
}

TEST_F(SoStreamTest, NamesAndPutBack) {
    BufferInput b("3abc \"a b\" name.field");
    SbName name;
    // With TRUE, a name may not start with a digit. The refusal consumes nothing, so the integer
    // read takes 3 and the next name starts at abc.
    EXPECT_FALSE(b.in.read(name, TRUE));
    int32_t i;
    ASSERT_TRUE(b.in.read(i));
    EXPECT_EQ(i, 3);
    ASSERT_TRUE(b.in.read(name, TRUE));
    EXPECT_STREQ(name.getString(), "abc");
    ASSERT_TRUE(b.in.read(name));
    EXPECT_STREQ(name.getString(), "a b");
    ASSERT_TRUE(b.in.read(name));
    EXPECT_STREQ(name.getString(), "name");
    // Text put back is read before the rest of the input. The dot that ended name is still waiting
    // and is returned after 42.
    b.in.putBack("42 ");
    ASSERT_TRUE(b.in.read(i));
    EXPECT_EQ(i, 42);
    char c;
    ASSERT_TRUE(b.in.read(c));
    EXPECT_EQ(c, '.');
}

TEST_F(SoStreamTest, LinesAreCountedForLocations) {
    // The pairs \r\n, a lone \r and a lone \n each count as one line end, and so does the end of
    // the comment line: 1 + 4 = 5.
    BufferInput b("1\r\n2\r3\n# c\n4");
    int32_t i;
    for (int k = 0; k < 4; ++k) ASSERT_TRUE(b.in.read(i));
    EXPECT_EQ(b.in.getLocationString(),
              SbString("\tOccurred at line   5 in <user-defined buffer in memory>"));
}

TEST_F(SoStreamTest, UnterminatedCommentIsReported) {
    ErrorCapture errors;
    BufferInput b(" # no end");
    int32_t i;
    EXPECT_FALSE(b.in.read(i));
    ASSERT_EQ(errors.messages.size(), 1u);
    EXPECT_NE(errors.messages[0].find("EOF reached before end of comment"), std::string::npos);
}

TEST_F(SoStreamTest, FileWithUnknownHeaderIsRejected) {
    ErrorCapture errors;
    FILE* fp = tmpfile();
    fputs("#Not a header\n1\n", fp);
    rewind(fp);
    SoInput in;
    in.setFilePointer(fp);
    EXPECT_FALSE(in.isValidFile());
    ASSERT_EQ(errors.messages.size(), 1u);
    // Searching backwards from position 0 can match just at the start, so this is a prefix test.
    EXPECT_EQ(
        errors.messages[0].rfind(
            "Ostrel read error: File does not have a valid header string\n\tOccurred at line", 0),
        0u);
    // The test closes fp itself afterwards, so closeFile must leave the handle open.
    in.closeFile();
    fclose(fp);
}

TEST_F(SoStreamTest, AsciiOutputForms) {
    std::string text = writeToText(
        [](SoOutput& out) {
            out.write(1.5f);
            out.write(' ');
            // Unsigned values are written in hex, apart from zero, which stays a plain 0; signed
            // ones are decimal.
            out.write(static_cast<uint32_t>(255));
            out.write(' ');
            out.write(static_cast<uint32_t>(0));
            out.write(' ');
            out.write(static_cast<int16_t>(-2));
            out.write(' ');
            out.write(SbString("a\"b\\c"));
            out.write(' ');
            out.write(SbName("n\"m"));
            out.setFloatPrecision(3);
            out.write(' ');
            out.write(3.14159f);
            // Precision is an upper limit. To nine digits this float is 3.14159012, but the
            // shorter 3.14159 is expected, which names the same float.
            out.setFloatPrecision(9);
            out.write(' ');
            out.write(3.14159f);
        },
        false);
    EXPECT_EQ(text, "#Ostrel V2.1 ascii\n\n1.5 0xff 0 -2 \"a\\\"b\\\\c\" \"n\\\"m\" 3.14 3.14159");
}

TEST_F(SoStreamTest, AsciiFileStartsWithTheHeader) {
    FILE* fp = tmpfile();
    {
        // The inner scope destroys the stream before the file is rewound and read.
        SoOutput out;
        out.setFilePointer(fp);
        out.write(1.5f);
    }
    rewind(fp);
    char buffer[64] = {};
    size_t n = fread(buffer, 1, sizeof buffer - 1, fp);
    fclose(fp);
    EXPECT_EQ(std::string(buffer, n), "#Ostrel V2.1 ascii\n\n1.5");
}

TEST_F(SoStreamTest, BinaryWordsRoundTrip) {
    std::string bytes = writeToBinary([](SoOutput& out) {
        out.write("abc");
        out.write('a');
        out.write(static_cast<int32_t>(-1));
        out.write(2.5f);
        out.write(0.125);
        out.write("");
    });
    // After the 20-byte header, "abc" takes a 4-byte length plus 3 bytes padded to 4, the single
    // character is padded to 4, and the empty string is a length word alone: 52 in all.
    ASSERT_EQ(bytes.size(), 20u + 8 + 4 + 4 + 4 + 8 + 4);
    EXPECT_EQ(bytes.substr(0, 20), "#Ostrel V2.1 binary\n");
    // The length is stored high byte first. The explicit count of 8 is needed because a plain
    // literal would end at its first zero.
    EXPECT_EQ(bytes.substr(20, 8), std::string("\0\0\0\3abc\0", 8));
    EXPECT_EQ(bytes.substr(28, 4), std::string("a\0\0\0", 4));

    BufferInput b(bytes);
    ASSERT_TRUE(b.in.isBinary());
    SbString s;
    ASSERT_TRUE(b.in.read(s));
    EXPECT_STREQ(s.getString(), "abc");
    char c;
    // Takes the whole padded word, so the next read starts at the -1.
    ASSERT_TRUE(b.in.get(c));
    EXPECT_EQ(c, 'a');
    EXPECT_FALSE(b.in.read(s));  // -1 is no string length; the word stays
    int32_t i;
    ASSERT_TRUE(b.in.read(i));
    EXPECT_EQ(i, -1);
    float f;
    ASSERT_TRUE(b.in.read(f));
    EXPECT_EQ(f, 2.5f);
    double d;
    ASSERT_TRUE(b.in.read(d));
    EXPECT_EQ(d, 0.125);
    ASSERT_TRUE(b.in.read(s));
    EXPECT_STREQ(s.getString(), "");
    EXPECT_FALSE(b.in.read(i));
}

TEST_F(SoStreamTest, BinaryLengthsBeyondTheBufferFail) {
    // The integer stands where a string length is expected, claiming 1000 bytes with two behind
    // it.
    std::string bytes = writeToBinary([](SoOutput& out) { out.write(static_cast<int32_t>(1000)); });
    bytes += "ab";
    BufferInput b(bytes);
    SbString s;
    EXPECT_FALSE(b.in.read(s));
    EXPECT_FALSE(b.in.canHold(1000));
    EXPECT_TRUE(b.in.canHold(4));
}

TEST_F(SoStreamTest, HeadersAreRegisteredAndPadded) {
    // Padding leaves room for the newline to complete a multiple of four: 19 + 1 = 20, and 21
    // characters grow to 23 + 1 = 24.
    EXPECT_EQ(SoOutput::padHeader("#Ostrel V2.1 binary").getLength(), 19);
    EXPECT_EQ(SoOutput::padHeader("#abcdefghijklmnopqrst").getLength(), 23);
    // Refused in turn are a bare #, a missing #, an embedded newline and a header of 81
    // characters.
    EXPECT_FALSE(SoDB::registerHeader("#", FALSE, 1.0f));
    EXPECT_FALSE(SoDB::registerHeader("Header", FALSE, 1.0f));
    EXPECT_FALSE(SoDB::registerHeader("#a\nb", FALSE, 1.0f));
    EXPECT_FALSE(SoDB::registerHeader(SbString(("#" + std::string(80, 'x')).c_str()), FALSE, 1.0f));
    EXPECT_TRUE(SoDB::isValidHeader("#Ostrel V2.0 binary"));
    // isValidHeader wants the whole line to match, whereas getHeaderData with TRUE as last
    // argument accepts further words.
    EXPECT_FALSE(SoDB::isValidHeader("#Ostrel V2.1 ascii and more"));
    SbBool binary;
    float version;
    SoDBHeaderCB *pre, *post;
    void* data;
    EXPECT_TRUE(
        SoDB::getHeaderData("#Ostrel V2.1 ascii and more", binary, version, pre, post, data, TRUE));
    EXPECT_FALSE(binary);
    EXPECT_FALSE(SoDB::getHeaderData("#Unknown", binary, version, pre, post, data, TRUE));
    // A failed lookup overwrites the version left by the call before.
    EXPECT_EQ(version, -1.0f);
}

TEST_F(SoStreamTest, IndentationUsesTabsForFourLevels) {
    std::string text = writeToText([](SoOutput& out) {
        // Five levels are one tab for the first four and two spaces for the fifth.
        out.incrementIndent(5);
        out.indent();
        out.write("x");
    });
    EXPECT_EQ(text, "\t  x");
}

}  // namespace
