/*
 * Checks the exact text the writer produces for worlds that were parsed and scanned. Most tests
 * build a small world, pass it through optimise and compare the whole result, header included,
 * with an expected text. The number tests build input and expected output side by side, using the
 * standard conversions as the reference. The last test does the same with pairs of files in the
 * golden directory. CapturedReports is set up before each run, both to reset the reporting state
 * and to let a test check that nothing was reported.
 */
#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <vector>

#include <sceneslimcore/VPReport.h>
#include <testsupport/TestPaths.h>
#include "TestSupport.h"

namespace {

// Some results need a second look. The 2 by 4 image has eight pixels, written as a row of six and
// a row of two. A NULL choice is written as an empty Group, so whichChoice 1 still picks the Box.
// ROUTE ends lose set_ and _changed when the field is an exposedField, but IS connections keep
// them, because there the event form and the field itself are different things to connect.
TEST(VPWriterTest, WritesTheCompactForm) {
    struct Case {
        const char* name;
        const char* body;
        const char* expected;
    } cases[] = {
        {"defaults go, one-element lists lose brackets",
         "Transform { translation 0 0 0 children [ Shape {} ] }",
         "Transform {\nchildren Shape {\n}\n}\n"},
        {"a node met again is USEd", "Group { children [ DEF A Shape {} USE A ] }",
         "Group {\nchildren [\nDEF A Shape {\n}\nUSE A\n]\n}\n"},
        {"routes come last, by declared names",
         "DEF T Transform {} DEF S Transform {} ROUTE T.translation_changed TO S.set_translation",
         "DEF T Transform {\n}\nDEF S Transform {\n}\nROUTE T.translation TO S.translation\n"},
        {"url lists keep brackets from two strings on",
         "Anchor { url [ \"a.wrl\" \"b.wrl\" ] parameter [ \"target=x\" ] }",
         "Anchor {\nurl [\n\"a.wrl\"\n\"b.wrl\"\n]\nparameter \"target=x\"\n}\n"},
        {"pixels six to a line", "PixelTexture { image 2 4 1 1 2 3 4 5 6 7 0xFF }",
         "PixelTexture {\nimage 2 4 1\n0x1 0x2 0x3 0x4 0x5 0x6\n0x7 0xff\n}\n"},
        {"floats in their shortest exact form",
         "Transform { translation 0.1 1e-06 1.0 scale 16777216 3.4028235e38 -0.5 }",
         "Transform {\ntranslation 0.1 1e-06 1\nscale 16777216 3.4028235e+38 -0.5\n}\n"},
        {"times keep double precision",
         "TimeSensor { startTime 946684800 stopTime 946684800.125 cycleInterval 1 }",
         "TimeSensor {\nstartTime 946684800\nstopTime 946684800.125\n}\n"},
        {"NavigationInfo type defaults to WALK ANY",
         "NavigationInfo { type \"WALK\" } NavigationInfo { type [ \"WALK\" \"ANY\" ] }",
         "NavigationInfo {\ntype \"WALK\"\n}\nNavigationInfo {\n}\n"},
        {"an empty URL list keeps its brackets",
         "EXTERNPROTO E [ eventIn SFBool go field SFFloat f ] [] E { f 1 }",
         "EXTERNPROTO E [\neventIn SFBool go\nfield SFFloat f\n] []\nE {\nf 1\n}\n"},
        {"external prototype settings are never taken for defaults",
         "EXTERNPROTO E [ exposedField MFString s ] \"e.wrl\" E { s [] }",
         "EXTERNPROTO E [\nexposedField MFString s\n] \"e.wrl\"\nE {\ns []\n}\n"},
        {"an external prototype's own defaults are not written and not relied on",
         "EXTERNPROTO E [ field SFFloat f = 2 ] \"e.wrl\" E { f 2 }",
         "EXTERNPROTO E [\nfield SFFloat f\n] \"e.wrl\"\nE {\nf 2\n}\n"},
        {"prototype defaults are left out of instances",
         "PROTO P [ field SFFloat a 1 field MFFloat m [] exposedField SFBool b TRUE ] { Box {} } P "
         "{ a 1 m [] b FALSE }",
         "PROTO P [\nfield SFFloat a 1\nfield MFFloat m []\nexposedField SFBool b TRUE\n] {\nBox "
         "{\n}\n}\n"
         "P {\nb FALSE\n}\n"},
        {"NULL choices keep their places", "Switch { whichChoice 1 choice [ NULL Box {} NULL ] }",
         "Switch {\nwhichChoice 1\nchoice [\nGroup {\n}\nBox {\n}\nGroup {\n}\n]\n}\n"},
        {"IS connections keep the event form of an exposedField",
         "PROTO P [ eventIn SFVec3f go eventOut SFVec3f went exposedField SFVec3f at 1 2 3 ] "
         "{ DEF T Transform { set_translation IS go translation_changed IS went scale IS at } "
         "DEF U Transform {} ROUTE T.translation TO U.translation }",
         "PROTO P [\neventIn SFVec3f go\neventOut SFVec3f went\nexposedField SFVec3f at 1 2 3\n] "
         "{\n"
         "DEF T Transform {\nset_translation IS go\ntranslation_changed IS went\nscale IS at\n}\n"
         "DEF U Transform {\n}\nROUTE T.translation TO U.translation\n}\n"},
        {"a vrmlscript program is written as javascript",
         "Script { field SFNode n NULL field MFNode m [] url \"vrmlscript: function f() { }\" }",
         "Script {\nfield SFNode n NULL\nfield MFNode m []\nurl \"javascript:\nfunction f() "
         "{\n}\n\"\n}\n"},
        {"strings stay as they were read",
         "WorldInfo { title \"a \\\"b\\\" \\\\ c\" info [ \"\" ] }",
         "WorldInfo {\ntitle \"a \\\"b\\\" \\\\ c\"\ninfo \"\"\n}\n"},
    };
    for (const Case& c : cases) {
        // Built anew for each case, so that a report from one world cannot show up in the check of
        // the next.
        CapturedReports reports;
        EXPECT_EQ(optimise(world(c.body)), world(c.expected)) << c.name;
        // Right output is not enough: a case also fails if the optimiser reported anything along
        // the way.
        EXPECT_EQ(reports.text(), "") << c.name;
    }
}

// Every float text reads as std::from_chars reads it and the value is written
// as std::to_chars writes it: a sweep over the bit patterns of every exponent,
// both signs, each value in its shortest and its nine-digit form; powers of
// two, where the interval that reads back is lopsided, with their neighbours;
// and texts with more digits or larger exponents than the quick paths take.
TEST(VPWriterTest, NumbersReadAndWriteAsTheStandardConversions) {
    // Hand-picked texts: more digits than a float can hold, values at the ends of the float range,
    // negative zero, and exponents on both sides of 10.
    std::vector<std::string> texts = {"0.1",
                                      "1e-7",
                                      "16777217",
                                      "-0",
                                      "0.000123",
                                      "1e10",
                                      "1e11",
                                      "1e-10",
                                      "1e-11",
                                      "3.4028235e38",
                                      "1e-45",
                                      "123456789012345678901234",
                                      "1.00000000000000000000001",
                                      "0.000000000000000000000123",
                                      "4294967295",
                                      "100",
                                      "1e6"};
    // Shared scratch space for the conversions below. Each result is copied into a string before
    // the buffer is used again.
    char buf[64];
    // Adds four texts for a value: the shortest and the nine-digit form, each with both signs.
    // Nine significant digits are enough to identify any float, so both forms must read back as
    // the same value.
    auto add = [&](float f) {
        for (float v : {f, -f}) {
            texts.emplace_back(buf, std::to_chars(buf, buf + sizeof buf, v).ptr);
            texts.emplace_back(buf, size_t(std::snprintf(buf, sizeof buf, "%.9g", double(v))));
        }
    };
    // 0x7f800000 is the bit pattern of infinity, so the loop covers positive finite floats only.
    // An exponent spans 8388608 patterns, so a step of 99991 lands in each of them about 83 times.
    for (uint32_t bits = 1; bits < 0x7f800000u; bits += 99991) add(std::bit_cast<float>(bits));
    for (int e = -12; e <= 26; ++e) {
        uint32_t power = std::bit_cast<uint32_t>(std::ldexp(1.0f, e));
        // Takes the power of two and two floats on each side. Below a power of two floats lie half
        // as far apart as above it: just under 8 the step is 2^-21, from 8 on it is 2^-20.
        for (uint32_t bits = power - 2; bits <= power + 2; ++bits) add(std::bit_cast<float>(bits));
    }
    // Input and expected output grow together from the same texts. A ScalarInterpolator has one
    // number per element, so each value gets a line of its own in the output.
    std::string body = "ScalarInterpolator { keyValue [";
    std::string expected = "ScalarInterpolator {\nkeyValue [\n";
    for (const std::string& t : texts) {
        body += ' ' + t;
        float value = 0;
        // The expected text comes from the value read, not from the input's spelling:
        // 123456789012345678901234 is first rounded to a float and then written in its shortest
        // form.
        std::from_chars(t.data(), t.data() + t.size(), value);
        expected.append(buf, std::to_chars(buf, buf + sizeof buf, value).ptr);
        expected += '\n';
    }
    CapturedReports reports;
    EXPECT_EQ(optimise(world(body + " ] }")), world(expected + "]\n}\n"));
}

// Lists whose columns differ in decimals (a grid's 0.1 steps beside heights
// of four decimals), read by the list loop and written with a guess per
// column: each text is still std::to_chars of the value read.
TEST(VPWriterTest, FloatListsWriteEachValueAsToChars) {
    struct Case {
        const char* name;
        std::vector<const char*> texts;  // three to an element
    } cases[] = {
        {"1, 4 and 1 decimals",
         {"0.0000", "0.3294", "0.0000", "0.1000", "-0.0736", "0.1000", "1.9000", "-0.9744",
          "1.8000", "0.5000", "0.0001", "1.0000"}},
        {"named texts", {"0.1000", "-0.0000", "1000000", "0.0001", "0.1234567", "16777217"}},
        {"mixed forms in one column",
         {"1", "2.5", "1e-04", "12.25", "-3", "0.001", "0x10", "+4", "7.000001", "1e39", "-1e39",
          "123456789"}},
    };
    char buf[64];
    for (const Case& c : cases) {
        std::string body = "PositionInterpolator { keyValue [";
        std::string expected = "PositionInterpolator {\nkeyValue [\n";
        // Rebuilds each expected value from its text and mirrors the writer's layout. The row
        // 0.1000 -0.0736 0.1000, for example, must come out as 0.1 -0.0736 0.1.
        for (size_t i = 0; i < c.texts.size(); ++i) {
            std::string_view t = c.texts[i];
            body += ' ';
            body += t;
            // std::from_chars takes no plus sign, so "+4" is converted as "4"; the world text
            // above keeps the sign.
            if (t[0] == '+') t.remove_prefix(1);
            float value = 0;
            // Given 0x10, std::from_chars would stop at the x and yield 0, so hexadecimal goes
            // through std::stoi and gives 16.
            if (t.starts_with("0x"))
                value = float(std::stoi(std::string(t), nullptr, 16));
            else if (t == "1e39" || t == "-1e39")
                value = t[0] == '-' ? -HUGE_VALF : HUGE_VALF;
            else
                std::from_chars(t.data(), t.data() + t.size(), value);
            // Infinity has no spelling of its own in a world, so 1e39 is expected: it lies beyond
            // the float range and reads back as infinity. std::to_chars would give "inf".
            if (std::isinf(value))
                expected += value > 0 ? "1e39" : "-1e39";
            else
                expected.append(buf, std::to_chars(buf, buf + sizeof buf, value).ptr);
            // Three numbers make one element and share a line. The number of texts in a case must
            // be a multiple of 3, or the closing bracket would not start a new line.
            expected += i % 3 == 2 ? '\n' : ' ';
        }
        CapturedReports reports;
        EXPECT_EQ(optimise(world(body + " ] }")), world(expected + "]\n}\n")) << c.name;
    }
    // The named texts in the very bytes they come out as.
    CapturedReports reports;
    // These bytes do not depend on the library at run time. 1e+06 and 1e-04 win because they are
    // shorter than 1000000 and 0.0001, and 16777217 lies midway between two floats and rounds to
    // 16777216.
    EXPECT_EQ(optimise(world("PositionInterpolator { keyValue [ 0.1000 -0.0000 1000000 0.0001 "
                             "0.1234567 16777217 ] }")),
              world("PositionInterpolator {\nkeyValue [\n0.1 -0 1e+06\n1e-04 0.1234567 "
                    "16777216\n]\n}\n"));
}

TEST(VPWriterTest, RoutesOnlyBetweenNodesThatReachTheOutput) {
    // Under leniency a duplicate DEF drops the second node and whatever only it held.
    CapturedReports reports(true);
    // The Group named A is a duplicate, so USE A stands in its place and B, its only child, never
    // reaches the output. The route to B must go with it, while the route from C to itself stays.
    std::string out = optimise(world(
        "DEF A Box {}\nDEF A Group { children DEF B TouchSensor {} }\n"
        "DEF C TouchSensor {}\nROUTE C.isActive TO B.enabled\nROUTE C.isActive TO C.enabled"));
    EXPECT_EQ(
        out,
        world("DEF A Box {\n}\nUSE A\nDEF C TouchSensor {\n}\nROUTE C.isActive TO C.enabled\n"));
}

TEST(VPWriterTest, MatchesTheGoldenFiles) {
    namespace fs = std::filesystem;
    int count = 0;
    // Picks up each input found in the directory, so a new pair of files is tested without a
    // change here.
    for (const auto& entry : fs::directory_iterator(fs::path(NIMBRA_TEST_DIR) / "golden")) {
        std::string path = entry.path().string();
        // The directory also holds the expected outputs, which must not be taken for inputs.
        if (!path.ends_with(".in.wrl")) continue;
        CapturedReports reports;
        // The 7 characters cut off are ".in.wrl", so a.in.wrl is compared with a.out.wrl.
        expectGolden(path.substr(0, path.size() - 7) + ".out.wrl", optimise(readFile(path)));
        ++count;
    }
    // Without this the test would pass when the directory holds no inputs at all.
    EXPECT_GT(count, 0);
}

}  // namespace
