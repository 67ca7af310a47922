/*
 * Checks field values in both directions: tokens going in through setComponentFromString and text
 * coming out through writeValue. Round trips write a field with valueText, then readBack sends
 * that text through the real parser as the default of a PROTO field, and the stored values are
 * compared. Float texts are also held against searchedFloatText, a slow search that acts as the
 * reference for ypFormatFloat. Further tests cover creating a field from its type number, the two
 * words of a time, and the references and holders that node fields keep.
 */
#include "GraphTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>
#include <random>
#include <utility>

namespace {

// The caller owns the field. The pointer is null for a type number that has no field object, so
// check it before use when the type is not a fixed, real one.
std::unique_ptr<YpField> make(int type) {
    return std::unique_ptr<YpField>(ypCreateFieldForClient(type));
}

// Nested lines are indented by two spaces a level: with indent 1 the values of a list start after
// four spaces and its closing bracket after two.
std::string valueText(const YpField& f, int indent = 0) {
    return written([&](std::FILE* file) { f.writeValue(file, indent, 2); });
}

// Reads the written value back into a fresh field through the parser's
// token path.
template <class T>
std::unique_ptr<T> readBack(const char* typeName, const std::string& value) {
    // The text becomes the default value of the one field of P, so it must be valid both for
    // typeName and for the grammar. T must be the field class that belongs to typeName.
    Parse p(world("PROTO P [ field " + std::string(typeName) + " v " + value + " ] { Group {} }"));
    EXPECT_EQ(p.result, 0) << value;
    auto copy = std::make_unique<T>();
    // If P was not found, the copy keeps its freshly constructed value and the caller's comparison
    // has to show the failure. The result is never null.
    if (YpNodeType* t = p.parser->findProto("P")) copy->copyValue(*t->getDefault(0), nullptr);
    return copy;
}

}  // namespace

TEST(YpFieldTest, TypesHaveNamesAndOnlyRealTypesHaveFieldObjects) {
    EXPECT_STREQ(ypFieldTypeName(kYpSFBool), "SFBool");
    EXPECT_STREQ(ypFieldTypeName(kYpMFVec3f), "MFVec3f");
    EXPECT_STREQ(ypFieldTypeName(22), "");
    EXPECT_STREQ(ypFieldTypeName(-1), "");
    // The two MF types have names in the enumeration but no field class, while 22 and -1 lie
    // outside the range. All four must give null rather than some fallback object.
    for (int type : {int(kYpMFBool), int(kYpMFImage), 22, -1})
        EXPECT_EQ(make(type), nullptr) << type;
    for (int type = 0; type < kYpFieldTypeCount; ++type) {
        if (type == kYpMFBool || type == kYpMFImage) continue;
        auto f = make(type);
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->getType(), type);
        // Node types place fields one after another in steps of ypFieldStorageSize, so an object
        // larger than its step would overlap the next field.
        EXPECT_LE(f->getSize(), ypFieldStorageSize(type));
    }
}

TEST(YpFieldTest, TokensFillValuesComponentByComponent) {
    auto v = make(kYpMFVec3f);
    const char* tokens[] = {"1", "2", "3", "4", "5", "6", "7"};
    // The index counts components, not elements. For a three-part vector, component 6 is element 6
    // / 3 = 2, part 6 % 3 = 0, so the seventh token grows the list to three elements and leaves
    // the parts at 7 and 8 at zero.
    for (int n = 0; n < 7; ++n) v->setComponentFromString(tokens[n], n);
    auto* vec = static_cast<YpMFVec3f*>(v.get());
    ASSERT_EQ(vec->getCount(), 3);
    EXPECT_EQ(vec->getValues()[6], 7.0f);
    EXPECT_EQ(vec->getValues()[7], 0.0f);
    EXPECT_EQ(vec->getValues()[8], 0.0f);

    auto r = make(kYpMFRotation);
    // Component 4 is the first part of element 1, so element 0 is created without any token of its
    // own. Both elements must hold the default first: the values become 0 0 1 0 and 5 0 1 0.
    r->setComponentFromString("5", 4);  // a new element's rotation defaults to 0 0 1 0
    const float* rot = static_cast<YpMFRotation*>(r.get())->getValues();
    EXPECT_EQ(rot[2], 1.0f);
    EXPECT_EQ(rot[4], 5.0f);
    EXPECT_EQ(rot[6], 1.0f);

    struct IntCase {
        const char* text;
        int32_t value;
    } ints[] = {{"0x1F", 31}, {"-0x10", -16}, {"+12", 12},
                {"", 0},      {"-", 0},       {"0X7fffffff", INT32_MAX}};
    // The sign comes before the hex prefix, and the prefix may be in either case. A text without
    // digits, empty or a lone sign, reads as 0.
    for (const IntCase& c : ints) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ypParseInt(c.text), c.value);
    }
    // Unsigned values are clamped, not wrapped: a negative number gives 0, and 99999999999, which
    // is above 4294967295, gives the largest value.
    EXPECT_EQ(ypParseUnsigned("-5"), 0u);
    EXPECT_EQ(ypParseUnsigned("0xFFFFFFFF"), 0xFFFFFFFFu);
    EXPECT_EQ(ypParseUnsigned("99999999999"), 0xFFFFFFFFu);

    YpSFImage image;
    int n = 0;
    // The first three tokens are width, height and number of components, and pixels start at index
    // 3. They are read as unsigned numbers, so the pixel -5 becomes 0.
    for (const char* t : {"2", "1", "1", "-5", "0x80"}) image.setComponentFromString(t, n++);
    EXPECT_EQ(image.value.getPixel(0), 0u);
    EXPECT_EQ(image.value.getPixel(1), 0x80u);
}

TEST(YpFieldTest, TimesSplitIntoTenSecondAndTenNanosecondWords) {
    struct Case {
        const char* token;
        int32_t high;
        uint32_t low;
    } cases[] = {{"2.5", 0, 250000000}, {"-2.5", -1, 750000000}, {"946684800", 94668480, 0}};
    // The value is high * 10 s + low * 10 ns. Since low is unsigned, a negative time rounds high
    // down: -2.5 is -10 + 7.5, hence -1 and 750000000.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.token);
        YpSFTime t;
        t.setComponentFromString(c.token, 0);
        EXPECT_EQ(t.value.high, c.high);
        EXPECT_EQ(t.value.low, c.low);
    }
    // A default time is minus one second: -10 s plus 900000000 * 10 ns, which is 9 s.
    EXPECT_EQ(YpSFTime().value, YpTime(-1, 900000000));
}

TEST(YpFieldTest, NumbersAreWrittenInTheShortestTextThatReadsBack) {
    YpSFTime start;
    start.setComponentFromString("946684800", 0);
    EXPECT_EQ(valueText(start), "946684800");
    YpSFTime fine;
    fine.setComponentFromString("946684800.12345664", 0);
    const std::string text = valueText(fine);
    // The words are compared, not the digits, because the writer may choose any text that leads
    // back to the same time.
    EXPECT_EQ(readBack<YpSFTime>("SFTime", text)->value, fine.value) << text;

    for (const char* token : {"0.1", "3.4028235e38", "1e-45", "-0.3333333", "16777217"}) {
        SCOPED_TRACE(token);
        YpSFFloat f;
        f.setComponentFromString(token, 0);
        // The comparison is with the float already stored, not with the token. 16777217 needs 25
        // bits and is stored as 16777216, and that is the value the text must keep.
        EXPECT_EQ(readBack<YpSFFloat>("SFFloat", valueText(f))->value, f.value);
    }
    YpSFFloat tenth;
    tenth.value = 0.1f;
    EXPECT_EQ(valueText(tenth), "0.1");
    YpSFRotation rotation;
    // Two spaces set the angle apart from the axis.
    EXPECT_EQ(valueText(rotation), "0 0 1  0");
}

// The writer's float text as it was first made: "%g" at the fewest digits
// that read back, or "%f" where that is shorter. The fast writer must give
// the same text, which stored worlds and their readers have seen.
std::string searchedFloatText(float value) {
    char buf[400];
    std::string best;
    // The text is read as a double and then narrowed, the same path that the expected values of
    // the token test take.
    auto readsBack = [&](const char* s) { return float(std::strtod(s, nullptr)) == value; };
    for (int p = 1; p <= 17; ++p) {
        std::snprintf(buf, sizeof buf, "%.*g", p, double(value));
        // Precision 17 is accepted without a check, so best is filled even for a value that
        // compares equal to nothing.
        if (readsBack(buf) || p == 17) {
            best = buf;
            break;
        }
    }
    // Each finite float is below 1e300, so the bound only keeps infinity out of the fixed form.
    // Its text stays the one found by the first loop.
    for (int d = 0; d <= 17 && std::fabs(value) < 1e300; ++d) {
        std::snprintf(buf, sizeof buf, "%.*f", d, double(value));
        // Fixed text wins only when strictly shorter. For 10000 the first loop gives 1e+04, and
        // 10000 has five characters too, so the exponent form stays. For 946684800 the nine digits
        // beat 9.466848e+08.
        if (std::strlen(buf) >= best.size()) break;
        if (readsBack(buf)) {
            best = buf;
            break;
        }
    }
    return best;
}

std::string floatText(float value) {
    char text[kYpFloatTextSize];
    // ypFormatFloat returns the length, and the string is built from it, so nothing here depends
    // on a terminating zero.
    return std::string(text, size_t(ypFormatFloat(value, text)));
}

TEST(YpFieldTest, FloatTextsOfHardCases) {
    // Each row is named by the text it expects.
    const std::pair<float, const char*> cases[] = {
        {0.1f, "0.1"},                     // a tenth
        {1e-7f, "1e-07"},                  // small: exponent
        {0.0001f, "0.0001"},               // ten to the minus four: fixed
        {0.00001f, "1e-05"},               // ten to the minus five: exponent
        {1.0f / 3, "0.33333334"},          // a third
        {946684800.0f, "946684800"},       // whole number shorter than its exponent form
        {123456789.0f, "123456792"},       // whole number written exactly
        {16777216.0f, "16777216"},         // 2^24
        {10000.0f, "1e+04"},               // a tie of the forms keeps the exponent
        {3.4028235e38f, "3.4028235e+38"},  // largest float
        {std::numeric_limits<float>::min(), "1.1754944e-38"},  // smallest normal
        {1.17549421e-38f, "1.1754942e-38"},                    // largest denormal
        {std::numeric_limits<float>::denorm_min(), "1e-45"},   // smallest denormal
        {-0.0f, "-0"},                                         // negative zero
        {0.0f, "0"},                                           // zero
        {-2.5f, "-2.5"},                                       // negative
        // Powers of two where the nearest eight digits do not read back,
        // though other eight digits do.
        {1.26217745e-29f, "1.26217745e-29"},              // 2^-96
        {-1.54742505e+26f, "-1.54742505e+26"},            // -2^87
        {std::numeric_limits<float>::infinity(), "inf"},  // infinity
    };
    // Each row is checked three ways: the fast formatter, the reference search and the field
    // writer must agree on it. A wrong row is thus told apart from a wrong formatter.
    for (const auto& [value, text] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(floatText(value), text);
        EXPECT_EQ(searchedFloatText(value), text);
        YpSFFloat f;
        f.value = value;
        EXPECT_EQ(valueText(f), text);
    }
}

TEST(YpFieldTest, FloatTextsAreTheSearchedOnes) {
    std::vector<uint32_t> patterns;
    // Every power of two with its neighbours, the denormals' edges, and
    // random patterns of every exponent.
    for (uint32_t exponent = 0; exponent < 255; ++exponent)
        for (uint32_t sign : {0u, 0x80000000u})
            for (int d = -2; d <= 2; ++d)
                patterns.push_back(sign | ((exponent << 23) + uint32_t(d)));
    // Patterns below 0x800000 have zero exponent bits and so are denormals. m climbs from the
    // smallest one, while 0x7fffff - m descends from just below the largest.
    for (uint32_t m = 1; m < 2000; ++m) patterns.insert(patterns.end(), {m, 0x7fffffu - m});
    // The seed is fixed and the generator's output is set by the standard, so a failing pattern
    // comes up again on each run.
    std::mt19937 random(52);
    for (int i = 0; i < 100000; ++i) patterns.push_back(uint32_t(random()));
    int compared = 0;
    for (uint32_t bits : patterns) {
        float value;
        std::memcpy(&value, &bits, sizeof value);
        // NaN has no text that compares equal to it. Such patterns come from the random part, and
        // also from exponent 0 with d = -2 or -1, where the sum wraps to 0xFFFFFFFE or 0xFFFFFFFF.
        if (std::isnan(value)) continue;
        ++compared;
        ASSERT_EQ(floatText(value), searchedFloatText(value)) << std::hex << bits;
    }
    // The lists hold 2550 + 3998 + 100000 patterns, and roughly one random pattern in 256 is NaN.
    // Falling to 100000 would mean that far more than the NaNs were skipped.
    EXPECT_GT(compared, 100000);
}

TEST(YpFieldTest, MultipleValuesBreakLinesAfterSixtyFiveCharacters) {
    YpMFFloat f;
    for (int i = 0; i < 40; ++i) f.setComponentFromString("1.5", i);
    const std::string text = valueText(f, 1);
    std::vector<std::string> lines;
    // The last line has no newline, so its end is set to the text's size, and the step past it
    // ends the loop.
    for (size_t at = 0, end; at < text.size(); at = end + 1) {
        end = text.find('\n', at);
        if (end == std::string::npos) end = text.size();
        lines.push_back(text.substr(at, end - at));
    }
    // Forty values fill lines of 14, 14 and 12. With the two bracket lines that makes five.
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0], "[");
    EXPECT_EQ(
        lines[1], "    " + [] {
            std::string s;
            for (int i = 0; i < 14; ++i) s += "1.5, ";
            // At a line break the space after the comma is dropped, so the expected line ends in
            // the comma itself.
            return s.substr(0, s.size() - 1);
        }());
    EXPECT_EQ(lines[4], "  ]");
    YpMFFloat one;
    one.setComponentFromString("2", 0);
    // A list of one value is written without brackets, an empty one as a bare pair.
    EXPECT_EQ(valueText(one), "2");
    EXPECT_EQ(valueText(YpMFFloat()), "[ ]");
}

TEST(YpFieldTest, LargeValuesAreWrittenWholeAndReadBack) {
    // Far more text than the writer gathers at once.
    YpMFVec3f points;
    YpMFInt32 indices;
    YpMFRotation turns;
    std::mt19937 random(7);
    std::uniform_real_distribution<float> coordinate(-100, 100);
    // 18000 components make 6000 points. to_string cuts the coordinates to six decimals, but the
    // original field is filled from that same text, so the comparison below can demand equal bits.
    for (int i = 0; i < 3 * 6000; ++i)
        points.setComponentFromString(std::to_string(coordinate(random)).c_str(), i);
    // Each seventh index is -1 and the others reach 8999000, which mixes negative, short and long
    // numbers.
    for (int i = 0; i < 9000; ++i)
        indices.setComponentFromString(std::to_string(i % 7 == 0 ? -1 : i * 1000).c_str(), i);
    for (int i = 0; i < 4 * 3; ++i) turns.setComponentFromString(i % 4 == 3 ? "-1.5" : "0.5", i);
    const std::string pointText = valueText(points);
    const auto readPoints = readBack<YpMFVec3f>("MFVec3f", pointText);
    ASSERT_EQ(readPoints->getCount(), points.getCount());
    EXPECT_EQ(std::memcmp(readPoints->getData(), points.getData(), 6000 * 12), 0);
    const auto readIndices = readBack<YpMFInt32>("MFInt32", valueText(indices));
    ASSERT_EQ(readIndices->getCount(), 9000);
    EXPECT_EQ(std::memcmp(readIndices->getData(), indices.getData(), 9000 * 4), 0);
    // The text fits on one line, so the last value keeps both its comma and its space before the
    // newline, unlike at a line break inside a list.
    EXPECT_EQ(valueText(turns),
              "[\n  0.5 0.5 0.5  -1.5, 0.5 0.5 0.5  -1.5, 0.5 0.5 0.5  -1.5, \n]");
    YpMFTime times;
    // A time takes one token per element although it is stored as two words, so index 1 is already
    // the second time.
    times.setComponentFromString("946684800", 0);
    times.setComponentFromString("0.5", 1);
    EXPECT_EQ(valueText(times), "[\n  946684800, 0.5, \n]");
}

TEST(YpFieldTest, StringsAndImagesAreWrittenSoThatTheyReadBack) {
    YpSFString s;
    s.value = "say \"hi\" \\ bye";
    // Quotes and backslashes each get a backslash in front. Without that the parser would end the
    // string at the inner quote.
    EXPECT_EQ(valueText(s), "\"say \\\"hi\\\" \\\\ bye\"");
    EXPECT_STREQ(readBack<YpSFString>("SFString", valueText(s))->value.getString(),
                 "say \"hi\" \\ bye");

    YpMFString m;
    // The token is taken as raw text, without quotes around it or escapes in it. Only the writer
    // adds those.
    m.setComponentFromString("a\"b", 0);
    m.setComponentFromString("c", 1);
    auto back = readBack<YpMFString>("MFString", valueText(m));
    ASSERT_EQ(back->getCount(), 2);
    EXPECT_STREQ(back->getValues()[0].getString(), "a\"b");

    YpSFImage image;
    int n = 0;
    for (const char* t : {"2", "1", "3", "0xFF0080", "0x00FF00"})
        image.setComponentFromString(t, n++);
    // Pixels of three components are written as six hex digits with leading zeros kept.
    EXPECT_EQ(valueText(image), "2 1 3 0xFF0080 0x00FF00");
    auto copy = readBack<YpSFImage>("SFImage", valueText(image));
    EXPECT_EQ(copy->value.getPixel(0), 0xFF0080u);
    EXPECT_EQ(copy->value.getPixel(1), 0x00FF00u);
}

TEST(YpFieldTest, NodeFieldsReferenceTheirNodesAndRegisterTheHolder) {
    auto* node = new YpNode;
    // This reference belongs to the test. It keeps the node alive when the lists below let go, so
    // its counts can still be read.
    node->ref();
    YpNode holder;
    {
        YpMFNode list;
        // Setting index 2 of an empty list grows it to three elements. The node then has two
        // references, the test's and the list's, and one registered holder.
        list.set1Value(2, node, &holder);
        EXPECT_EQ(list.getCount(), 3);
        EXPECT_EQ(node->getRefCount(), 2);
        EXPECT_EQ(node->getHolder(0), &holder);
        // Shrinking must release what it cuts off: the node at index 2 loses both the reference
        // and the holder entry.
        list.setNumValues(1, &holder);
        EXPECT_EQ(node->getRefCount(), 1);
        EXPECT_EQ(node->getNumHolders(), 0);
    }
    {
        AuditedMFNode audited;
        audited.append(node);
        audited.append(node);
        // Holders are counted once per reference, not once per distinct holder, so a node listed
        // twice is registered twice and must be removed twice.
        EXPECT_EQ(node->getNumHolders(), 2);
    }
    EXPECT_EQ(node->getNumHolders(), 0);
    EXPECT_EQ(node->getRefCount(), 1);
    node->unref();
}

TEST(YpFieldTest, NumberTokensReadAsTheCLibraryReadsThem) {
    // The last token is 2^128 - 2^103, halfway between the largest float and 2^128. As a double it
    // is exact, and narrowing it rounds up to infinity.
    std::vector<std::string> tokens = {"0.1",
                                       "-0.000001",
                                       "3.",
                                       ".5",
                                       "+7",
                                       "99999.99999",
                                       "123456789012345",
                                       "1234567890123456",
                                       "0.30000000000000004",
                                       "1e-7",
                                       "-2.5E+3",
                                       "0x1F",
                                       "16777217",
                                       "340282356779733661637539395458142568448"};
    std::mt19937 random(5);
    std::uniform_real_distribution<double> any(-1e6, 1e6);
    char buf[64];
    for (int i = 0; i < 2000; ++i) {
        // The texts have zero to eight decimals. Expected values are computed from the token
        // itself, so the test does not depend on which numbers the distribution yields.
        std::snprintf(buf, sizeof buf, "%.*f", i % 9, any(random));
        tokens.push_back(buf);
    }
    for (const std::string& t : tokens) {
        SCOPED_TRACE(t);
        YpSFFloat f;
        f.setComponentFromString(t.c_str(), 0);
        // The expected value is rounded twice, first to double and then to float. A reader that
        // rounded straight to float could differ in the last bit.
        EXPECT_EQ(f.value, float(std::strtod(t.c_str(), nullptr)));
        YpSFTime time;
        time.setComponentFromString(t.c_str(), 0);
        EXPECT_EQ(time.value, YpTime::fromSeconds(std::strtod(t.c_str(), nullptr)));
    }
}
