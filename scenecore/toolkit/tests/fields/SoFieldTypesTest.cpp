// Every field type: default value, set and get as text, comparison and
// copying; then the value syntax rules of the single and list types.

#include "FieldTestSupport.h"

#include <scenecore/SoFieldContainer.h>
#include <scenecore/SoPath.h>

#include <array>
#include <functional>
#include <memory>
#include <string>

namespace {

// Runs each field type through the same round of default text, set, write, read back, copy and
// compare, driven by one table. Types are created by name through the type registry, so
// registration is tested along with the fields. The tests after that take up single rules: which
// words and numbers are accepted, how lists are split over lines, what editing calls do at the
// edges, and how binary lists are laid out. A read that fails must leave the old value in place,
// which several tests check.
class SoFieldTypesTest : public FieldTest {};

// Fields are destroyed through their concrete type (no container owns them).
using FieldPtr = std::unique_ptr<SoField>;

// Creates the field from its registered name, so the type must have been set up before. The caller
// owns the result.
FieldPtr make(const char* typeName) {
    SoType type = SoType::fromName(typeName);
    return FieldPtr(static_cast<SoField*>(type.createInstance()));
}

// text and written are kept apart because writing uses one fixed form: the unsigned 255 comes back
// as 0xff, and a list of one value loses its brackets.
struct TypeCase {
    const char* type;
    const char* defaultText;  // text of a default-constructed field
    const char* text;         // a value given as text
    const char* written;      // how that value is written back
};

const TypeCase kCases[] = {
    {"SFBool", "FALSE", "TRUE", "TRUE"},
    {"SFFloat", "0", "1.5", "1.5"},
    {"SFInt32", "0", "-12", "-12"},
    {"SFUInt32", "0", "255", "0xff"},
    {"SFShort", "0", "-3", "-3"},
    {"SFUShort", "0", "0x10", "0x10"},
    {"SFName", "\"\"", "\"a b\"", "\"a b\""},
    {"SFString", "\"\"", "\"x\\\\y\\\"z\"", "\"x\\\\y\\\"z\""},
    {"SFTime", "0", "2.5", "2.5"},
    {"SFColor", "0 0 0", "1 0.5 0", "1 0.5 0"},
    {"SFVec2f", "0 0", "1 2", "1 2"},
    {"SFVec3f", "0 0 0", "1 2 3", "1 2 3"},
    {"SFVec4f", "0 0 0 0", "1 2 3 4", "1 2 3 4"},
    {"SFRotation", "0 0 1  0", "0 1 0 1.5", "0 1 0  1.5"},
    {"SFPlane", "0 0 1  0", "1 0 0 2", "1 0 0  2"},
    {"SFMatrix", "1 0 0 0\n    0 1 0 0\n    0 0 1 0\n    0 0 0 1",
     "2 0 0 0 0 2 0 0 0 0 2 0 1 2 3 1", "2 0 0 0\n    0 2 0 0\n    0 0 2 0\n    1 2 3 1"},
    {"SFNode", "NULL", "NULL", "NULL"},
    {"SFPath", "NULL", "NULL", "NULL"},
    {"SFEngine", "NULL", "NULL", "NULL"},
    {"SFImage", "0 0 0\n  ", "1 1 1 0x80", "1 1 1\n  0x80"},
    {"SFTrigger", "", "", ""},
    {"SFEnum", "", "FOO", "FOO"},
    {"SFBitMask", "()", "(X | Y)", "(X | Y)"},
    {"MFBool", "[  ]", "[ 0, TRUE ]", "[ FALSE, TRUE ]"},
    {"MFFloat", "[  ]", "[ 1, 2.5 ]", "[ 1, 2.5 ]"},
    {"MFInt32", "[  ]", "[ 1 -2 ]", "[ 1, -2 ]"},
    {"MFUInt32", "[  ]", "[ 1, 2 ]", "[ 0x1, 0x2 ]"},
    {"MFShort", "[  ]", "7", "7"},
    {"MFUShort", "[  ]", "[7]", "0x7"},
    {"MFName", "[  ]", "[ a, \"b c\" ]", "[ \"a\", \"b c\" ]"},
    {"MFString", "[  ]", "[ \"a\" \"b\" ]", "[ \"a\", \"b\" ]"},
    {"MFTime", "[  ]", "[ 1.5 2 ]", "[ 1.5, 2 ]"},
    {"MFColor", "[  ]", "[ 1 0 0, 0 1 0 ]", "[ 1 0 0, 0 1 0 ]"},
    {"MFVec2f", "[  ]", "1 2", "1 2"},
    {"MFVec3f", "[  ]", "[ 1 2 3, 4 5 6 ]", "[ 1 2 3, 4 5 6 ]"},
    {"MFVec4f", "[  ]", "1 2 3 4", "1 2 3 4"},
    {"MFRotation", "[  ]", "[ 1 0 0 1 ]", "1 0 0  1"},
    {"MFPlane", "[  ]", "[ 0 1 0 3, 1 0 0 1 ]", "[ 0 1 0  3, 1 0 0  1 ]"},
    {"MFMatrix", "[  ]", "1 0 0 0 0 1 0 0 0 0 1 0 0 0 0 1",
     "1 0 0 0\n    0 1 0 0\n    0 0 1 0\n    0 0 0 1"},
    {"MFNode", "[  ]", "[ NULL, NULL ]", "[ NULL, NULL ]"},
    {"MFPath", "[  ]", "NULL", "NULL"},
    {"MFEngine", "[  ]", "[]", "[  ]"},
    {"MFEnum", "[  ]", "[ A, B ]", "[ A, B ]"},
    {"MFBitMask", "[  ]", "[ (A | B), A ]", "[ (A | B), A ]"},
};

TEST_F(SoFieldTypesTest, EveryTypeSetsGetsComparesAndCopies) {
    // One capture for the whole table: an error posted by any type shows up in the check after the
    // loop.
    ErrorCapture errors;
    for (const TypeCase& c : kCases) {
        SCOPED_TRACE(c.type);
        FieldPtr fresh = make(c.type);
        ASSERT_NE(fresh, nullptr);
        EXPECT_EQ(fresh->getTypeId().getName(), SbName(c.type));
        EXPECT_TRUE(fresh->isOfType(SoField::getClassTypeId()));
        // Enum fields without their class's tables have no name for 0.
        const bool enumKind = std::string(c.type).find("Enum") != std::string::npos ||
                              std::string(c.type).find("BitMask") != std::string::npos;
        if (std::string(c.type) != "SFEnum") {
            EXPECT_EQ(textOf(*fresh), c.defaultText);
        }

        // A new field, because set changes the value and the default text above must come from an
        // untouched one.
        FieldPtr field = make(c.type);
        ASSERT_TRUE(field->set(c.text)) << c.text;
        EXPECT_EQ(textOf(*field), c.written);

        // Written text reads back to an equal value.
        FieldPtr reread = make(c.type);
        ASSERT_TRUE(reread->set(textOf(*field).c_str()));
        // This works for enum fields too, although each learns its names alone: both meet them in
        // the same order and so give them the same numbers.
        EXPECT_TRUE(reread->isSame(*field));

        FieldPtr copy = make(c.type);
        copy->copyFrom(*field);
        EXPECT_TRUE(copy->isSame(*field));
        // A copied enum or mask has the number but not the names, so its text can differ while
        // isSame still holds.
        if (!enumKind) {
            EXPECT_EQ(textOf(*copy), c.written);
        }

        // Another type never compares equal.
        FieldPtr other = make(*c.type == 'S' ? "MFFloat" : "SFFloat");
        EXPECT_FALSE(field->isSame(*other));
    }
    // The streamed part is evaluated only when the check fails, so messages[0] is not touched
    // while the list is empty.
    EXPECT_TRUE(errors.messages.empty()) << errors.messages[0];
}

TEST_F(SoFieldTypesTest, ChangedValuesCompareUnequal) {
    SoSFVec3f a, b;
    a.setValue(1, 2, 3);
    b = a;
    EXPECT_TRUE(a == b);
    b.setValue(1, 2, 3.5f);
    EXPECT_TRUE(a != b);
    SoMFInt32 m, n;
    // The array is a temporary that dies at the end of this statement, so the values have to be
    // copied into the list.
    m.setValues(0, 3, std::array<int32_t, 3>{1, 2, 3}.data());
    n = m;
    EXPECT_TRUE(m == n);
    // Changes the middle value of n from 2 to 5. m must not change with it, or the two would still
    // be equal.
    n.set1Value(1, 5);
    EXPECT_FALSE(m == n);
    n.setNum(2);
    EXPECT_EQ(n.getNum(), 2);
    SoSFString s;
    s.setValue("abc");
    EXPECT_EQ(s.getValue(), SbString("abc"));
}

TEST_F(SoFieldTypesTest, OldTypeNamesCreateTheNewTypes) {
    // Files may still use the old names, so they must lead to the new types, not to types of their
    // own.
    FieldPtr f = make("SFLong");
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->getTypeId(), SoSFInt32::getClassTypeId());
    EXPECT_EQ(make("MFULong")->getTypeId(), SoMFUInt32::getClassTypeId());
}

TEST_F(SoFieldTypesTest, BooleansAcceptOnlyTheirWords) {
    ErrorCapture errors;
    SoSFBool b;
    // Case counts: only TRUE and FALSE are words for a boolean.
    EXPECT_FALSE(b.set("true"));
    ASSERT_FALSE(errors.messages.empty());
    EXPECT_NE(
        errors.messages[0].find("Unknown value (\"true\") for SoSFBool (must be TRUE or FALSE)"),
        std::string::npos);
    SoMFBool m;
    // 0 and 1 are accepted as well and can be mixed with the words; other numbers, such as the 2
    // below, are refused.
    ASSERT_TRUE(m.set("[ 0, 1, TRUE, FALSE ]"));
    EXPECT_EQ(m.getNum(), 4);
    EXPECT_EQ(m[2], TRUE);
    errors.messages.clear();
    EXPECT_FALSE(m.set("[ 2 ]"));
    EXPECT_NE(errors.messages[0].find("Illegal value for SoMFBool: 2 (must be 0 or 1)"),
              std::string::npos);
    EXPECT_EQ(m.getNum(), 4);  // a failed read leaves the field as it was
}

TEST_F(SoFieldTypesTest, ListsGrowWhileReadingAndTrimAfterwards) {
    SoMFInt32 field;
    std::string text = "[";
    // Text does not say in advance how many values follow, so the list has to grow as it reads and
    // end at exactly 33.
    for (int i = 0; i < 33; ++i) text += " " + std::to_string(i);
    text += " ]";
    ASSERT_TRUE(field.set(text.c_str()));
    EXPECT_EQ(field.getNum(), 33);
    EXPECT_EQ(field[32], 32);
    ASSERT_TRUE(field.set("[ ]"));
    EXPECT_EQ(field.getNum(), 0);
    // Commas are optional separators. The stray one before the 4 adds no value, so the list has
    // four.
    ASSERT_TRUE(field.set("[1,2 ,3, ,4]"));
    EXPECT_EQ(field.getNum(), 4);
}

TEST_F(SoFieldTypesTest, FailedListReadsLeaveTheFieldAsItWas) {
    ErrorCapture errors;
    SoMFFloat field;
    ASSERT_TRUE(field.set("[ 1, 2 ]"));
    // The message counts from 1: x is the third value. 5 and 6 were read well before it, but must
    // not replace the old list.
    EXPECT_FALSE(field.set("[ 5, 6, x ]"));
    ASSERT_FALSE(errors.messages.empty());
    EXPECT_NE(errors.messages[0].find("Couldn't read value 3 of field"), std::string::npos);
    EXPECT_EQ(textOf(field), "[ 1, 2 ]");
    // Here the values are fine and just the closing bracket is missing; the list is still refused
    // as a whole.
    EXPECT_FALSE(field.set("[ 5, 6"));
    EXPECT_EQ(textOf(field), "[ 1, 2 ]");
}

TEST_F(SoFieldTypesTest, ListsBreakLinesByTheirValuesPerLine) {
    SoMFInt32 ints;
    ASSERT_TRUE(ints.set("[1 2 3 4 5 6 7 8 9]"));
    std::string text = writeToText([&](SoOutput& out) { ints.write(&out, "v"); }, false);
    // Integers go eight to a line, floats four, as the second half shows. The comma stays at the
    // end of the full line.
    EXPECT_EQ(text, "#Ostrel V2.1 ascii\n\nv\t[ 1, 2, 3, 4, 5, 6, 7, 8,\n\t  9 ]\n");
    SoMFFloat floats;
    ASSERT_TRUE(floats.set("[1 2 3 4 5]"));
    text = writeToText([&](SoOutput& out) { floats.write(&out, "v"); }, false);
    EXPECT_EQ(text, "#Ostrel V2.1 ascii\n\nv\t[ 1, 2, 3, 4,\n\t  5 ]\n");
}

TEST_F(SoFieldTypesTest, MatrixRowsGoOnLinesOfTheirOwn) {
    SoSFMatrix m;
    std::string text = writeToText(
        [&](SoOutput& out) {
            m.setValue(SbMatrix::identity());
            // One step of indent is two spaces. Rows after the first go four further in, so they
            // start at column six here, and at four in the table above, where there is no indent.
            out.incrementIndent();
            m.write(&out, "m");
        },
        false);
    EXPECT_EQ(text,
              "#Ostrel V2.1 ascii\n\n  m\t1 0 0 0\n      0 1 0 0\n      0 0 1 0\n      0 0 0 1\n");
}

TEST_F(SoFieldTypesTest, EditingOperations) {
    SoMFInt32 f;
    ASSERT_TRUE(f.set("[1 2 3 4 5]"));
    // A count of -1 means all values to the end, so just the one at index 0 is left.
    f.deleteValues(1, -1);
    EXPECT_EQ(textOf(f), "1");
    // Opens two places at the front, which moves the 1 from index 0 to 2. Their contents are not
    // checked, since nothing has been put there.
    f.insertSpace(0, 2);
    EXPECT_EQ(f.getNum(), 3);
    EXPECT_EQ(f[2], 1);
    EXPECT_EQ(f.find(9), -1);
    // With TRUE a missing value is added at the end, but the result is still -1. Only the next
    // find sees it, at index 3.
    EXPECT_EQ(f.find(9, TRUE), -1);
    EXPECT_EQ(f.find(9), 3);
    ASSERT_TRUE(f.set1(0, "42"));
    EXPECT_EQ(f[0], 42);
    // The list has four values; set1 refuses index 10 instead of growing the list.
    EXPECT_FALSE(f.set1(10, "1"));
    SbString one;
    f.get1(0, one);
    EXPECT_EQ(one, "42");
    f.setNum(0);
    EXPECT_EQ(f.getNum(), 0);
    // An empty list gives a null pointer, so callers must check the count before they read through
    // it.
    EXPECT_EQ(f.getValues(0), nullptr);
    f.set1Value(-1, 3);  // negative indices are ignored
    EXPECT_EQ(f.getNum(), 0);

    SoMFString strings;
    const char* lines[] = {"abcd", "efgh"};
    strings.setValues(0, 2, lines);
    strings.deleteText(0, 2, 1, 1);
    ASSERT_EQ(strings.getNum(), 1);
    EXPECT_EQ(strings[0], SbString("abgh"));
}

TEST_F(SoFieldTypesTest, TimesReadThroughSecondsAndMicroseconds) {
    SoMFTime times;
    ASSERT_TRUE(times.set("[ 1.25, -0.5 ]"));
    long sec, usec;
    times[0].getValue(sec, usec);
    EXPECT_EQ(sec, 1);
    EXPECT_EQ(usec, 250000);
    times[1].getValue(sec, usec);
    // Seconds are cut toward zero and the rest keeps the sign: -0.5 is 0 and -500000, not -1 and
    // 500000.
    EXPECT_EQ(sec, 0);
    EXPECT_EQ(usec, -500000);
}

TEST_F(SoFieldTypesTest, BinaryListsAreCountAndValues) {
    SoMFVec3f f;
    ASSERT_TRUE(f.set("[1 2 3, 4 5 6, 7 8 9]"));
    std::string bytes = writeToBinary([&](SoOutput& out) { f.write(&out, "v"); });
    // header, name, count, nine floats, flags
    ASSERT_EQ(bytes.size(), 20u + 8 + 4 + 36 + 4);
    // The count comes after 20 + 8 = 28 bytes, high byte first, and counts vectors, not floats.
    EXPECT_EQ(bytes.substr(28, 4), std::string("\0\0\0\3", 4));

    SoInput in;
    in.setBuffer(bytes.data(), bytes.size());
    SbName name;
    ASSERT_TRUE(in.read(name, TRUE));
    SoMFVec3f back;
    ASSERT_TRUE(back.read(&in, name));
    EXPECT_TRUE(back == f);
}

TEST_F(SoFieldTypesTest, HostileBinaryCountsAreRefusedBeforeAllocating) {
    ErrorCapture errors;
    std::string bytes = writeToBinary([](SoOutput& out) {
        // Announces 2147483647 floats, about 8 GB, while just one follows. The count has to be
        // checked against the bytes left before any memory is taken for it.
        out.write(static_cast<int32_t>(0x7fffffff));
        out.write(1.0f);
    });
    SoInput in;
    in.setBuffer(bytes.data(), bytes.size());
    SoMFFloat f;
    f.setValue(3.0f);
    SbName unused;
    // The data starts with the count, so the name is passed in directly and not read first.
    EXPECT_FALSE(f.read(&in, "f"));
    ASSERT_FALSE(errors.messages.empty());
    EXPECT_NE(errors.messages[0].find("Couldn't read number of binary values"), std::string::npos);
    // The field still has the one value it was given before the read.
    EXPECT_EQ(f.getNum(), 1);
}

}  // namespace
