/*
 * Tests the regular expression search of QbStringFindRegEx. A pattern is compiled in the
 * constructor, which throws for a malformed one, and find then reports position and length in
 * 16-bit units. Most cases come from a table of Match rows; separate tests cover the errors,
 * copies that outlive their original, and text beyond single bytes.
 */
#include <basics/QbStringFind.h>

#include <gtest/gtest.h>

namespace {

QbString sb(const char* s) { return QbString(s, QbString::SINGLE_BYTE); }

// position and length are read just for rows with found set. longest chooses how far a match
// extends: "(pq)+" in "xpqpqy" matches at 1 either way, with length 4 if set and 2 if not.
struct Match {
    const char* pattern;
    const char* text;
    bool longest;
    bool found;
    uint32_t position;
    uint32_t length;
};

class QbStringFindRegExTest : public testing::TestWithParam<Match> {};

TEST_P(QbStringFindRegExTest, Finds) {
    const Match& m = GetParam();
    QbStringFindRegEx re(sb(m.pattern));
    re.setFindLongest(m.longest);
    // No row expects 777, so finding it in pos afterwards shows that a failed find left the
    // argument alone.
    uint32_t pos = 777, len = 777;
    EXPECT_EQ(re.find(pos, len, sb(m.text), 0), m.found) << m.pattern << " in " << m.text;
    if (m.found) {
        EXPECT_EQ(pos, m.position) << m.pattern << " in " << m.text;
        EXPECT_EQ(len, m.length) << m.pattern << " in " << m.text;
    } else {
        EXPECT_EQ(pos, 777u);
    }
}

// An empty match counts if the text has a unit to start at: "x*" is found at 0 with length 0 in
// "pqr", but not in an empty text. In a set, a reversed range such as r-p works like p-r, a
// leading ] and a trailing - stand for themselves, and the dot also matches a line feed. The
// leftmost match wins, so "(a|b)*c" in "xabac" starts at 1 and has length 4.
INSTANTIATE_TEST_SUITE_P(
    QbStringFindRegEx, QbStringFindRegExTest,
    testing::Values(
        Match{"p|q", "xyq", true, true, 2, 1}, Match{"(pq)+", "xpqpqy", true, true, 1, 4},
        Match{"(pq)+", "xpqpqy", false, true, 1, 2}, Match{"x*", "pqr", true, true, 0, 0},
        Match{"x*", "", true, false, 0, 0}, Match{"[p-r]+", "opqrs", true, true, 1, 3},
        Match{"[r-p]+", "opqrs", true, true, 1, 3}, Match{"[]p]+", "x]p]y", true, true, 1, 3},
        Match{"[^0-9]", "12a", true, true, 2, 1}, Match{"[^0-9]", "123", true, false, 0, 0},
        Match{"[p-]+", "x-p-y", true, true, 1, 3}, Match{"\\d+", "pq123r", true, true, 2, 3},
        Match{"\\w+", "  ab_9 ", true, true, 2, 4}, Match{"\\s\\S", "ab c", true, true, 2, 2},
        Match{"p\\.q", "pxq p.q", true, true, 4, 3}, Match{"\\\\", "a\\b", true, true, 1, 1},
        Match{"\\t", "a\tb", true, true, 1, 1},
        Match{"p)q", "q p", true, true, 2, 1},  // compiles as p
        Match{"p**", "ppp", true, true, 0, 3},  // compiles as p*
        Match{"a?b", "xb", true, true, 1, 1},
        Match{"(p*)*q", "ppq", true, true, 0, 3},  // epsilon cycles end
        Match{"(a|b)*c", "xabac", true, true, 1, 4}, Match{"a.c", "a\nc", true, true, 0, 3},
        Match{"ab|cd|ef", "xxef", true, true, 2, 2}, Match{"", "abc", true, true, 0, 0},
        Match{"p+", "xppp", false, true, 1, 1}));

TEST(QbStringFindRegExTest, MalformedPatternsThrow) {
    for (const char* p : {"(pq", "[pq", "["}) {
        try {
            QbStringFindRegEx re(sb(p));
            ADD_FAILURE() << p;
        } catch (const QbStringFindRegEx::ErrorExpected& e) {
            // An unclosed group or set is noticed at the end of the pattern. The error names the
            // missing character and gives the pattern's length as position, 3 for "(pq".
            EXPECT_EQ(e.text, sb(p[0] == '(' ? ")" : "]")) << p;
            EXPECT_EQ(e.position, QbString(sb(p)).getLength()) << p;
        }
    }
    // Here the position is the zero-based index of the offending character. "pq\\" holds three
    // characters, so its lone backslash is at 2.
    struct Bad {
        const char* pattern;
        uint32_t position;
        const char* text;
    };
    for (const Bad& b :
         {Bad{"*p", 0, "*"}, Bad{"p|*", 2, "*"}, Bad{"p|)", 2, ")"}, Bad{"pq\\", 2, "\\"}}) {
        try {
            QbStringFindRegEx re(sb(b.pattern));
            ADD_FAILURE() << b.pattern;
        } catch (const QbStringFindRegEx::ErrorUnexpected& e) {
            EXPECT_EQ(e.position, b.position) << b.pattern;
            EXPECT_EQ(e.text, sb(b.text)) << b.pattern;
        }
    }
}

TEST(QbStringFindRegExTest, CopiesShareTheProgramAndOutliveTheOriginal) {
    auto* original = new QbStringFindRegEx(sb("[0-9]+"));
    original->setFindLongest(false);
    QbStringFindRegEx copy(*original);
    QbStringFindRegEx assigned(sb("x"));
    assigned = *original;
    // From here on both copies must work without the original, so the compiled program has to live
    // as long as one of them uses it.
    delete original;
    uint32_t pos, len;
    ASSERT_TRUE(copy.find(pos, len, sb("ab123"), 0));
    EXPECT_EQ(pos, 2u);
    // One digit of "123" instead of three: the shortest-match setting was copied along with the
    // program.
    EXPECT_EQ(len, 1u);
    EXPECT_FALSE(copy.isFindLongest());
    // The search starts at the space, index 2. The position found is counted from the start of the
    // text, not from there.
    ASSERT_TRUE(assigned.find(pos, len, sb("12 345"), 2));
    EXPECT_EQ(pos, 3u);
}

TEST(QbStringFindRegExTest, MatchesUtf16Units) {
    // The range covers U+00E0 to U+00FF, so it takes in both accented letters, each a single unit,
    // and stops at the exclamation mark.
    QbStringFindRegEx re(QbString(u"[\u00e0-\u00ff]+"));
    uint32_t pos, len;
    ASSERT_TRUE(re.find(pos, len, QbString(u"caf\u00e9\u00e8!"), 0));
    EXPECT_EQ(pos, 3u);
    EXPECT_EQ(len, 2u);
}

}  // namespace
