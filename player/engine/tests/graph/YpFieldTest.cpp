#include "GraphTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <random>

namespace {

std::unique_ptr<YpField> make(int type) {
    return std::unique_ptr<YpField>(ypCreateFieldForClient(type));
}

std::string valueText(const YpField& f, int indent = 0) {
    return written([&](std::FILE* file) { f.writeValue(file, indent, 2); });
}

// Reads the written value back into a fresh field through the parser's
// token path.
template <class T>
std::unique_ptr<T> readBack(const char* typeName, const std::string& value) {
    Parse p(world("PROTO P [ field " + std::string(typeName) + " v " + value + " ] { Group {} }"));
    EXPECT_EQ(p.result, 0) << value;
    auto copy = std::make_unique<T>();
    if (YpNodeType* t = p.parser->findProto("P")) copy->copyValue(*t->getDefault(0), nullptr);
    return copy;
}

}  // namespace

TEST(YpFieldTest, TypesHaveNamesAndOnlyRealTypesHaveFieldObjects) {
    EXPECT_STREQ(ypFieldTypeName(kYpSFBool), "SFBool");
    EXPECT_STREQ(ypFieldTypeName(kYpMFVec3f), "MFVec3f");
    EXPECT_STREQ(ypFieldTypeName(22), "");
    EXPECT_STREQ(ypFieldTypeName(-1), "");
    for (int type : {int(kYpMFBool), int(kYpMFImage), 22, -1})
        EXPECT_EQ(make(type), nullptr) << type;
    for (int type = 0; type < kYpFieldTypeCount; ++type) {
        if (type == kYpMFBool || type == kYpMFImage) continue;
        auto f = make(type);
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->getType(), type);
        EXPECT_LE(f->getSize(), ypFieldStorageSize(type));
    }
}

TEST(YpFieldTest, TokensFillValuesComponentByComponent) {
    auto v = make(kYpMFVec3f);
    const char* tokens[] = {"1", "2", "3", "4", "5", "6", "7"};
    for (int n = 0; n < 7; ++n) v->setComponentFromString(tokens[n], n);
    auto* vec = static_cast<YpMFVec3f*>(v.get());
    ASSERT_EQ(vec->getCount(), 3);
    EXPECT_EQ(vec->getValues()[6], 7.0f);
    EXPECT_EQ(vec->getValues()[7], 0.0f);
    EXPECT_EQ(vec->getValues()[8], 0.0f);

    auto r = make(kYpMFRotation);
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
    for (const IntCase& c : ints) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ypParseInt(c.text), c.value);
    }
    EXPECT_EQ(ypParseUnsigned("-5"), 0u);
    EXPECT_EQ(ypParseUnsigned("0xFFFFFFFF"), 0xFFFFFFFFu);
    EXPECT_EQ(ypParseUnsigned("99999999999"), 0xFFFFFFFFu);

    YpSFImage image;
    int n = 0;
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
    for (const Case& c : cases) {
        SCOPED_TRACE(c.token);
        YpSFTime t;
        t.setComponentFromString(c.token, 0);
        EXPECT_EQ(t.value.high, c.high);
        EXPECT_EQ(t.value.low, c.low);
    }
    EXPECT_EQ(YpSFTime().value, YpTime(-1, 900000000));
}

TEST(YpFieldTest, NumbersAreWrittenInTheShortestTextThatReadsBack) {
    YpSFTime start;
    start.setComponentFromString("946684800", 0);
    EXPECT_EQ(valueText(start), "946684800");
    YpSFTime fine;
    fine.setComponentFromString("946684800.12345664", 0);
    const std::string text = valueText(fine);
    EXPECT_EQ(readBack<YpSFTime>("SFTime", text)->value, fine.value) << text;

    for (const char* token : {"0.1", "3.4028235e38", "1e-45", "-0.3333333", "16777217"}) {
        SCOPED_TRACE(token);
        YpSFFloat f;
        f.setComponentFromString(token, 0);
        EXPECT_EQ(readBack<YpSFFloat>("SFFloat", valueText(f))->value, f.value);
    }
    YpSFFloat tenth;
    tenth.value = 0.1f;
    EXPECT_EQ(valueText(tenth), "0.1");
    YpSFRotation rotation;
    EXPECT_EQ(valueText(rotation), "0 0 1  0");
}

TEST(YpFieldTest, MultipleValuesBreakLinesAfterSixtyFiveCharacters) {
    YpMFFloat f;
    for (int i = 0; i < 40; ++i) f.setComponentFromString("1.5", i);
    const std::string text = valueText(f, 1);
    std::vector<std::string> lines;
    for (size_t at = 0, end; at < text.size(); at = end + 1) {
        end = text.find('\n', at);
        if (end == std::string::npos) end = text.size();
        lines.push_back(text.substr(at, end - at));
    }
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0], "[");
    EXPECT_EQ(
        lines[1], "    " + [] {
            std::string s;
            for (int i = 0; i < 14; ++i) s += "1.5, ";
            return s.substr(0, s.size() - 1);
        }());
    EXPECT_EQ(lines[4], "  ]");
    YpMFFloat one;
    one.setComponentFromString("2", 0);
    EXPECT_EQ(valueText(one), "2");
    EXPECT_EQ(valueText(YpMFFloat()), "[ ]");
}

TEST(YpFieldTest, StringsAndImagesAreWrittenSoThatTheyReadBack) {
    YpSFString s;
    s.value = "say \"hi\" \\ bye";
    EXPECT_EQ(valueText(s), "\"say \\\"hi\\\" \\\\ bye\"");
    EXPECT_STREQ(readBack<YpSFString>("SFString", valueText(s))->value.getString(),
                 "say \"hi\" \\ bye");

    YpMFString m;
    m.setComponentFromString("a\"b", 0);
    m.setComponentFromString("c", 1);
    auto back = readBack<YpMFString>("MFString", valueText(m));
    ASSERT_EQ(back->getCount(), 2);
    EXPECT_STREQ(back->getValues()[0].getString(), "a\"b");

    YpSFImage image;
    int n = 0;
    for (const char* t : {"2", "1", "3", "0xFF0080", "0x00FF00"})
        image.setComponentFromString(t, n++);
    EXPECT_EQ(valueText(image), "2 1 3 0xFF0080 0x00FF00");
    auto copy = readBack<YpSFImage>("SFImage", valueText(image));
    EXPECT_EQ(copy->value.getPixel(0), 0xFF0080u);
    EXPECT_EQ(copy->value.getPixel(1), 0x00FF00u);
}

TEST(YpFieldTest, NodeFieldsReferenceTheirNodesAndRegisterTheHolder) {
    auto* node = new YpNode;
    node->ref();
    YpNode holder;
    {
        YpMFNode list;
        list.set1Value(2, node, &holder);
        EXPECT_EQ(list.getCount(), 3);
        EXPECT_EQ(node->getRefCount(), 2);
        EXPECT_EQ(node->getHolder(0), &holder);
        list.setNumValues(1, &holder);
        EXPECT_EQ(node->getRefCount(), 1);
        EXPECT_EQ(node->getNumHolders(), 0);
    }
    {
        AuditedMFNode audited;
        audited.append(node);
        audited.append(node);
        EXPECT_EQ(node->getNumHolders(), 2);
    }
    EXPECT_EQ(node->getNumHolders(), 0);
    EXPECT_EQ(node->getRefCount(), 1);
    node->unref();
}

TEST(YpFieldTest, NumberTokensReadAsTheCLibraryReadsThem) {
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
        std::snprintf(buf, sizeof buf, "%.*f", i % 9, any(random));
        tokens.push_back(buf);
    }
    for (const std::string& t : tokens) {
        SCOPED_TRACE(t);
        YpSFFloat f;
        f.setComponentFromString(t.c_str(), 0);
        EXPECT_EQ(f.value, float(std::strtod(t.c_str(), nullptr)));
        YpSFTime time;
        time.setComponentFromString(t.c_str(), 0);
        EXPECT_EQ(time.value, YpTime::fromSeconds(std::strtod(t.c_str(), nullptr)));
    }
}
