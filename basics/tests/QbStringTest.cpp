/*
 * Tests QbString: text shared between copies until one is changed, conversion between single-byte,
 * UTF-8 and UTF-16 text, views that replace part of their string, case mapping, and stream input
 * and output. Lengths and positions count 16-bit units, so a character above U+FFFF takes two.
 * Conversions to other encodings go through separate buffer objects such as QbCharString, whose
 * lengths are in bytes.
 */
#include <basics/QbString.h>

#include <gtest/gtest.h>

#include <cstring>
#include <sstream>

namespace {

QbString sb(const char* text) { return QbString(text, QbString::SINGLE_BYTE); }

TEST(QbStringTest, CopyOnWriteKeepsTheFirstStringIntact) {
    QbString a = sb("abc");
    // With room to spare, appending to b could write straight behind the text that a shares. b has
    // to get a buffer of its own first.
    a.reserveSpace(20);
    QbString b = a;
    b += sb("def");
    EXPECT_EQ(a, sb("abc"));
    EXPECT_EQ(b, sb("abcdef"));

    QbString c = b;
    c.set(0, 'X');
    EXPECT_EQ(b, sb("abcdef"));
    EXPECT_EQ(c, sb("Xbcdef"));
}

TEST(QbStringTest, LineWithMultiByteTextHasSpareCapacityButCopiesStaySeparate) {
    // The accented letter is two bytes in the stream but one unit in the string, so the text ends
    // up shorter than the bytes read. The line feed stays part of the line.
    std::istringstream in("h\xC3\xA9llo\n");
    QbString line;
    in >> line;
    EXPECT_EQ(line, QbString(u"h\u00e9llo\n"));
    QbString copy = line;
    copy += sb("!");
    EXPECT_EQ(line, QbString(u"h\u00e9llo\n"));
}

TEST(QbStringTest, EmptyFromNullPointersAndZeroCounts) {
    // Typed null pointers select the char and char16_t constructors, which must both give an empty
    // string, even with a count of 3.
    const char* nul = nullptr;
    const char16_t* nul16 = nullptr;
    QbString cases[] = {QbString(nul, QbString::SINGLE_BYTE),
                        QbString(nul, QbString::MULTI_BYTE),
                        QbString(nul16, 3),
                        QbString("abc", 0, QbString::SINGLE_BYTE),
                        QbString('x', 0),
                        QbString(u'x', 0),
                        QbString(),
                        QbString(nul16)};
    for (const QbString& s : cases) {
        EXPECT_EQ(s.getLength(), 0u);
        EXPECT_EQ(s, QbString());
    }
}

TEST(QbStringTest, SingleByteAndConversionBuffers) {
    // Where char is signed this byte is negative. It must widen to 0xFF and not to 0xFFFF.
    EXPECT_EQ(QbString("\xFF", QbString::SINGLE_BYTE).get(0), 0xFFu);
    QbString s(u"A\u0142");
    QbSBString low(s);
    EXPECT_STREQ(static_cast<const char*>(low), "AB");  // 0x0142 keeps only 0x42
    // Byte lengths leave out the terminator: two units make 2 bytes here and 4 in the wide buffer.
    EXPECT_EQ(low.getLengthInBytes(), 2u);
    QbUnicodeString wide(s);
    EXPECT_EQ(static_cast<const char16_t*>(wide)[1], u'\u0142');
    EXPECT_EQ(wide.getLengthInBytes(), 4u);
    EXPECT_EQ(QbString(wide), s);
}

TEST(QbStringTest, Utf8RoundTripsIncludingSurrogatePairs) {
    const char* text = "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80z";  // a é € 😀 z
    QbString s(text);
    // Units: 1 + 1 + 1 + 2 + 1 = 6, the emoji taking two. In UTF-8 the same text is 1 + 2 + 3 + 4
    // + 1 = 11 bytes.
    ASSERT_EQ(s.getLength(), 6u);
    EXPECT_EQ(s.get(1), 0xE9u);
    EXPECT_EQ(s.get(2), 0x20ACu);
    // U+1F600 less 0x10000 is 0xF600. Its upper ten bits, 0x3D, give 0xD83D, and its lower ten,
    // 0x200, give 0xDE00.
    EXPECT_EQ(s.get(3), 0xD83Du);
    EXPECT_EQ(s.get(4), 0xDE00u);
    QbCharString back(s);
    EXPECT_STREQ(static_cast<const char*>(back), text);
    EXPECT_EQ(back.getLengthInBytes(), 11u);
    EXPECT_EQ(QbString(back), s);
}

TEST(QbStringTest, Utf8DropsLoneSurrogatesAndStopsAtInvalidText) {
    QbString lone(u"p\xD800q");
    EXPECT_STREQ(static_cast<const char*>(QbCharString(lone)), "pq");
    // With or without a count, conversion keeps the text before an invalid
    // sequence; overlong forms and encoded surrogates are invalid too.
    struct Case {
        const char* name;
        const char* text;
        const char* before;
    } cases[] = {
        {"bad-byte-in-the-middle",
         "ab\xff"
         "cd",
         "ab"},
        {"bad-continuation", "pq\xC3(rs", "pq"},
        {"overlong", "x\xC0\xAFy", "x"},
        {"encoded-surrogate", "\xED\xA0\x80z", ""},
        {"cut-at-the-end", "p\xC3", "p"},
        {"valid", "caf\xC3\xA9 \xF0\x9F\x99\x82", "caf\xC3\xA9 \xF0\x9F\x99\x82"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QbString expected(c.before, uint32_t(std::strlen(c.before)), QbString::MULTI_BYTE);
        const QbString counted(c.text, uint32_t(std::strlen(c.text)), QbString::MULTI_BYTE);
        const QbString terminated(c.text);
        EXPECT_EQ(counted, expected);
        EXPECT_EQ(terminated, expected);
        // Compares against the literal bytes, so this check does not depend on decoding the
        // expected text as well.
        EXPECT_STREQ(static_cast<const char*>(QbCharString(terminated)), c.before);
    }
    EXPECT_EQ(QbString("ab\xff"
                       "cd")
                  .getLength(),
              2u);
    // A sequence cut off by the count is not read past the count.
    EXPECT_EQ(QbString("p\xC3\xA9", 2, QbString::MULTI_BYTE), sb("p"));
}

TEST(QbStringTest, ViewAssignmentOnTheSameOwner) {
    QbString s = sb("pqXYZ");
    QbSubstring target = s(0, 1);
    // Replaces "p" by "YZ", taken from the same string. The text grows by one and moves the source
    // from 3 to 4, so the source has to be read as it was before. The view then covers the new
    // text, length 2.
    target = s(3, 2);
    EXPECT_EQ(s, sb("YZqXYZ"));
    EXPECT_EQ(target.getStart(), 0u);
    EXPECT_EQ(target.getLength(), 2u);

    QbString t = sb("pqrs");
    QbSubstring t2 = t(1, 2);
    // The shrinking case: "qr" gives way to "p", and the view's length drops from 2 to 1.
    t2 = t(0, 1);
    EXPECT_EQ(t, sb("pps"));
    EXPECT_EQ(t2.getLength(), 1u);

    // The string's own text as it was before the assignment.
    QbString u = sb("abc");
    // Just the "b" is replaced, by the whole old text: "a" + "abc" + "c".
    u(1, 1) = u;
    EXPECT_EQ(u, sb("aabcc"));
}

TEST(QbStringTest, ViewAssignmentDoesNotTouchSharers) {
    QbString s = sb("hello");
    QbString shared = s;
    // Writing through a view has to separate s from its sharers first, as the other changes do.
    s(0, 1) = sb("J");
    EXPECT_EQ(s, sb("Jello"));
    EXPECT_EQ(shared, sb("hello"));
    EXPECT_TRUE(s(1, 4) == sb("ello"));
    QbString extracted = static_cast<const QbString&>(s)(1, 3);
    EXPECT_EQ(extracted, sb("ell"));
}

TEST(QbStringTest, Concatenation) {
    EXPECT_EQ("ab" + sb("cd"), sb("abcd"));
    EXPECT_EQ('a' + sb("b"), sb("ab"));
    EXPECT_EQ(u"\u00e9" + sb("b"), QbString(u"\u00e9b"));
    EXPECT_EQ(u'\u00e9' + sb("b"), QbString(u"\u00e9b"));
    QbString s = sb("x");
    // Source and target are the same string, so the old text must stay readable while the string
    // grows.
    s += s;
    EXPECT_EQ(s, sb("xx"));
    EXPECT_EQ(QbString('-', 3), sb("---"));
}

TEST(QbStringTest, CaseMappingIsUnicode) {
    EXPECT_EQ(QbString::toUpper('a'), uint32_t('A'));
    EXPECT_EQ(QbString::toUpper(0xE9), 0xC9u);
    EXPECT_EQ(QbString::toLower(0x0394), 0x03B4u);  // Greek delta
    EXPECT_EQ(QbString::toUpper('1'), uint32_t('1'));
}

// Reads until extraction fails, so a last line without a line end is still returned.
std::vector<std::string> readLines(const std::string& bytes, std::string* rest = nullptr) {
    std::istringstream in(bytes);
    std::vector<std::string> lines;
    QbString s;
    in >> std::noskipws;
    while (in >> s) lines.push_back(static_cast<const char*>(QbCharString(s)));
    return lines;
}

TEST(QbStringTest, LineReading) {
    using V = std::vector<std::string>;
    // Both orders of the pair, "\r\n" and "\n\r", count as one line end and stay on the line.
    EXPECT_EQ(readLines("one\r\ntwo"), (V{"one\r\n", "two"}));
    EXPECT_EQ(readLines("p\n\rq"), (V{"p\n\r", "q"}));

    // A single "\r" ends a line too. It is white space, so noskipws is set to keep it, and the x
    // behind it must remain in the stream.
    std::istringstream in("\rx");
    QbString s;
    in >> std::noskipws >> s;
    EXPECT_EQ(s, sb("\r"));
    EXPECT_EQ(in.get(), 'x');

    std::istringstream w("pqrstu");
    // The stream's width limits how much is read: three characters go to s and the others stay for
    // getline.
    w.width(3);
    w >> s;
    EXPECT_EQ(s, sb("pqr"));
    std::string rest;
    std::getline(w, rest);
    EXPECT_EQ(rest, "stu");
}

TEST(QbStringTest, WritingPadsToTheWidth) {
    std::ostringstream left;
    left.width(5);
    left.fill('.');
    // Without an adjustment flag the fill goes behind the text, 5 - 2 = 3 dots. With right
    // adjustment it goes in front.
    left << sb("pq");
    EXPECT_EQ(left.str(), "pq...");

    std::ostringstream right;
    right.width(5);
    right.fill('.');
    right.setf(std::ios::right, std::ios::adjustfield);
    right << sb("pq");
    EXPECT_EQ(right.str(), "...pq");

    std::ostringstream utf8;
    utf8 << QbString(u"\u00e9");
    EXPECT_EQ(utf8.str(), "\xC3\xA9");
}

}  // namespace
