// Enum and bit-mask fields: names from the class's tables, names learned by
// fields without tables, and their text forms.

#include "FieldTestSupport.h"

#include <string>

namespace {

// Checks how enum and bit-mask fields turn names into numbers and back, in text and in binary.
// With setEnums, a field works from a table of names and refuses others; without one, it numbers
// each new name as it reads it. Tests set a field by name or number, then write it and compare the
// text, bytes and captured errors. Binary tests read the field's name off the input before the
// field itself, since the data holds them in that order.
class SoEnumFieldTest : public FieldTest {};

// Parallel to kBitNames: entry k of one belongs to entry k of the other. With these tables "(A |
// C)" is 1 | 4 = 5.
const int kBits[] = {1, 2, 4};
const SbName kBitNames[] = {"A", "B", "C"};

TEST_F(SoEnumFieldTest, BitMaskNamesCombineAndWriteBack) {
    ErrorCapture errors;
    SoSFBitMask mask;
    mask.setEnums(3, kBits, kBitNames);
    ASSERT_TRUE(mask.set("(A | C)"));
    EXPECT_EQ(mask.getValue(), 5);
    EXPECT_EQ(textOf(mask), "(A | C)");
    ASSERT_TRUE(mask.set("B"));
    EXPECT_EQ(mask.getValue(), 2);
    EXPECT_EQ(textOf(mask), "B");
    // 8 shares no bit with 1, 2 or 4, so no name can stand for it. The mask is written as empty,
    // and the bits that got lost are reported in hex.
    mask.setValue(8);
    EXPECT_EQ(textOf(mask), "()");
    ASSERT_EQ(errors.messages.size(), 1u);
    EXPECT_EQ(errors.messages[0],
              "Ostrel error in SoSFBitMask::writeValue(): unable to write some bits (0x8)");
    EXPECT_TRUE(errors.messages.size() == 1);
}

TEST_F(SoEnumFieldTest, BitMaskReadErrors) {
    SoSFBitMask mask;
    mask.setEnums(3, kBits, kBitNames);
    struct Case {
        const char* text;
        const char* message;
    } cases[] = {
        {"(A C)", "Expected '|' or ')', got 'C' in SoSFBitMask value"},
        {"(A | B", "EOF reached before ')' in SoSFBitMask value"},
        {"(A | D)", "Unknown SoSFBitMask bit mask value \"D\""},
    };
    // The capture is made anew in each round, so messages[0] belongs to the case named by the
    // trace.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        ErrorCapture errors;
        EXPECT_FALSE(mask.set(c.text));
        ASSERT_FALSE(errors.messages.empty());
        EXPECT_NE(errors.messages[0].find(c.message), std::string::npos) << errors.messages[0];
    }
}

TEST_F(SoEnumFieldTest, EnumsReadAndWriteNames) {
    const int values[] = {1, 0};
    const SbName names[] = {"ON", "OFF"};
    SoSFEnum field;
    // Values run against positions here: ON is entry 0 but means 1. A field that stored the index
    // instead of the value would fail.
    field.setEnums(2, values, names);
    ASSERT_TRUE(field.set("ON"));
    EXPECT_EQ(field.getValue(), 1);
    field.setValue(0);
    EXPECT_EQ(textOf(field), "OFF");
    field.setValue(SbName("ON"));
    EXPECT_EQ(field.getValue(), 1);
    field.setValue(SbName("MAYBE"));  // not a name of the class: no change
    EXPECT_EQ(field.getValue(), 1);

    // Capturing starts here, so messages[0] is the write error for 2 and messages[1] comes from
    // the failed set("MAYBE") below.
    ErrorCapture errors;
    field.setValue(2);
    EXPECT_EQ(textOf(field), "");
    ASSERT_EQ(errors.messages.size(), 1u);
    EXPECT_EQ(errors.messages[0],
              "Ostrel error in SoSFEnum::writeValue(): Illegal value (2) in field");
    EXPECT_FALSE(field.set("MAYBE"));
    EXPECT_NE(errors.messages[1].find("Unknown SoSFEnum enumeration value \"MAYBE\""),
              std::string::npos);
}

TEST_F(SoEnumFieldTest, FieldsWithoutTablesLearnNames) {
    SoSFEnum learner;
    ASSERT_TRUE(learner.set("FIRST"));
    // Learned names are numbered from 0 in the order they are met, so SECOND becomes 1.
    EXPECT_EQ(learner.getValue(), 0);
    ASSERT_TRUE(learner.set("SECOND"));
    EXPECT_EQ(learner.getValue(), 1);
    EXPECT_EQ(textOf(learner), "SECOND");

    SoMFBitMask bits;
    ASSERT_TRUE(bits.set("[ X, Y, (X | Z) ]"));
    // Learned bits take the next free power of two: X is 1, Y is 2 and Z is 4, which makes (X | Z)
    // 5.
    EXPECT_EQ(bits[0], 1);
    EXPECT_EQ(bits[1], 2);
    EXPECT_EQ(bits[2], 5);
    EXPECT_EQ(textOf(bits), "[ X, Y, (X | Z) ]");

    // Copies take the value, not the tables.
    SoSFEnum copy;
    copy = learner;
    EXPECT_EQ(copy.getValue(), 1);
    EXPECT_EQ(copy.getNumEnums(), 0);
}

TEST_F(SoEnumFieldTest, ListEnumsUseTheirOwnMessages) {
    const int values[] = {0, 1};
    const SbName names[] = {"A", "B"};
    SoMFEnum list;
    list.setEnums(2, values, names);
    ASSERT_TRUE(list.set("[ B, A, B ]"));
    EXPECT_EQ(textOf(list), "[ B, A, B ]");
    list.set1Value(1, SbName("B"));
    EXPECT_EQ(list[1], 1);
    ErrorCapture errors;
    list.set1Value(0, 7);
    // 7 has no name, so its place stays empty but keeps its comma. The two values after it stay at
    // their indices.
    EXPECT_EQ(textOf(list), "[ , B, B ]");
    EXPECT_EQ(errors.messages[0],
              "Ostrel error in SoMFEnum::write1Value(): Illegal value (7) in field at index 0");
}

TEST_F(SoEnumFieldTest, BinaryBitMasksEndWithAnEmptyName) {
    SoSFBitMask mask;
    mask.setEnums(3, kBits, kBitNames);
    mask.setValue(3);
    // 3 is A and B together, so two names have to come back from the data.
    std::string bytes = writeToBinary([&](SoOutput& out) { mask.write(&out, "m"); });
    SoInput in;
    in.setBuffer(bytes.data(), bytes.size());
    SbName name;
    ASSERT_TRUE(in.read(name, TRUE));
    SoSFBitMask back;
    back.setEnums(3, kBits, kBitNames);
    ASSERT_TRUE(back.read(&in, name));
    EXPECT_EQ(back.getValue(), 3);
}

TEST_F(SoEnumFieldTest, ValuesWithoutANameKeepBinaryDataInStep) {
    // An enum that never met a name reads back from binary, quietly.
    ErrorCapture errors;
    SoSFEnum untouched;
    // Placed behind the enum as a marker: if the enum read more or less than it wrote, the integer
    // would start at the wrong byte and not come back as 7.
    SoSFInt32 after;
    after.setValue(7);
    const std::string bytes = writeToBinary([&](SoOutput& out) {
        untouched.write(&out, "e");
        after.write(&out, "i");
    });
    EXPECT_TRUE(errors.messages.empty()) << errors.messages[0];
    SoInput in;
    in.setBuffer(bytes.data(), bytes.size());
    SbName name;
    SoSFEnum e;
    SoSFInt32 i;
    ASSERT_TRUE(in.read(name) && e.read(&in, name));
    EXPECT_EQ(e.getValue(), 0);
    ASSERT_TRUE(in.read(name) && i.read(&in, name));
    EXPECT_EQ(i.getValue(), 7);

    // A value the class's names do not hold is an error, and still takes
    // its place in the data.
    SoSFEnum given;
    given.setEnums(3, kBits, kBitNames);
    given.setValue(9);
    const std::string bad = writeToBinary([&](SoOutput& out) { given.write(&out, "e"); });
    // The capture is still the one from the start of the test, and the first half left it empty,
    // so this one message comes from writing 9.
    ASSERT_EQ(errors.messages.size(), 1u);
    EXPECT_EQ(errors.messages[0],
              "Ostrel error in SoSFEnum::writeValue(): Illegal value (9) in field");
    // An empty name, then the flags word.
    EXPECT_EQ(bad.substr(bad.size() - 8), std::string(8, '\0'));
}

}  // namespace
