/*
 * Checks how argument text becomes field values on a command and how field values become text
 * again. The first tests feed setArguments raw and typed text, including quoting, dashes and
 * errors. Later ones cover the shortcut for a command with a single field, a round trip through
 * getArguments, and the order in which a command's undo items run. Each command is referenced
 * right after creation and unreferenced at the end of its use.
 */
#include "../support/EditingTestSupport.h"

namespace {

using JwCommandArgumentsTest = EditingTest;

// amount and center hold the expected raw text, blanks included. An empty string covers both a
// field that was not reached and one that was given no value.
struct RawArgumentCase {
    const char* name;
    const char* text;
    int ok;
    const char* amount;
    const char* center;
};

// A value runs up to the dash of the next name. In "-amount -1.5 -center 0 0 0" the dash before
// 1.5 starts no name, so amount gets "-1.5 " with the blank before -center still attached.
TEST_F(JwCommandArgumentsTest, ValuesEndAtTheNextArgumentName) {
    const RawArgumentCase cases[] = {
        {"negative number is a value", "-amount -1.5 -center 0 0 0", TRUE, "-1.5 ", "0 0 0"},
        {"negative fraction", "-amount -.5", TRUE, "-.5", ""},
        {"dash inside a word stays", "-amount a-b", TRUE, "a-b", ""},
        {"quoted dash stays", "-amount \"x -y\" -center 1", TRUE, "\"x -y\" ", "1"},
        {"escaped quote does not close", "-amount \"a\\\" -b\" -center 2", TRUE, "\"a\\\" -b\" ",
         "2"},
        {"text before the first dash ignored", "junk -amount 1", TRUE, "1", ""},
        {"name at the end gets the empty value", "-center 3 -amount", TRUE, "", "3 "},
        {"lone dash at the end", "-amount 4 -", TRUE, "4 ", ""},
        {"unmatched quote fails, earlier kept", "-amount 5 -center \"open", FALSE, "5 ", ""},
        {"unknown name fails, earlier kept", "-amount 6 -nothing 1 -center 7", FALSE, "6 ", ""},
    };
    for (const RawArgumentCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new command for each case keeps values from an earlier case out of the checks.
        auto* command = new TestRawCommand;
        command->ref();
        EXPECT_EQ(command->setArguments(c.text), c.ok);
        EXPECT_EQ(command->amount.getValue(), c.amount);
        EXPECT_EQ(command->center.getValue(), c.center);
        command->unref();
    }
}

TEST_F(JwCommandArgumentsTest, FieldsReadTheirValues) {
    auto* command = new TestCommand;
    command->ref();
    // The -2 inside center is followed by a digit, so all three numbers stay in one value.
    EXPECT_TRUE(command->setArguments("-amount -1.5 -center 0 -2 .5 -name a-b -other 3"));
    EXPECT_FLOAT_EQ(command->amount.getValue(), -1.5f);
    EXPECT_EQ(command->center.getValue(), SbVec3f(0, -2, 0.5f));
    EXPECT_EQ(command->name.getValue(), "a-b");
    EXPECT_EQ(command->other.getValue(), 3);

    // Same command as above: other goes from 3 to 1, and the typed field drops the quotes that the
    // raw one keeps.
    EXPECT_TRUE(command->setArguments("-value \"x -y\" -other 1"));
    EXPECT_EQ(command->value.getValue(), "x -y");
    EXPECT_EQ(command->other.getValue(), 1);

    // A value the field cannot read fails.
    EXPECT_FALSE(command->setArguments("-other notanumber"));
    command->unref();
}

// Without a dash the text goes to the only field. "unchanged" is the value a new
// TestOneFieldCommand starts with, so it shows that blank text wrote nothing.
TEST_F(JwCommandArgumentsTest, OneFieldCommandTakesTheWholeText) {
    const struct {
        const char* name;
        const char* text;
        const char* expected;
    } cases[] = {
        {"leading blanks skipped", "  some text", "some text"},
        {"empty text leaves it", "", "unchanged"},
        {"blank text leaves it", "   ", "unchanged"},
        {"named argument", "-text named", "named"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto* command = new TestOneFieldCommand;
        command->ref();
        EXPECT_TRUE(command->setArguments(c.text));
        EXPECT_EQ(command->text.getValue(), c.expected);
        command->unref();
    }
    // Several fields and no dash: the text is ignored.
    auto* several = new TestCommand;
    several->ref();
    // Ignored text still counts as success.
    EXPECT_TRUE(several->setArguments("free text"));
    EXPECT_EQ(several->name.getValue(), "");
    several->unref();
}

// With FALSE only the fields that were set are written; with TRUE the defaults are written too. A
// value containing a blank is quoted so that it reads back as one value.
TEST_F(JwCommandArgumentsTest, WrittenArgumentsReadBack) {
    auto* command = new TestCommand;
    command->ref();
    SbString text;
    command->getArguments(text, FALSE);
    EXPECT_EQ(text, "");

    command->name.setValue("Door");
    command->getArguments(text, FALSE);
    EXPECT_EQ(text, "-name Door");

    command->value.setValue("a b");
    // getArguments appends to the string it is given, as the prefix case below shows, so a fresh
    // string is needed here.
    SbString two;
    command->getArguments(two, FALSE);
    EXPECT_EQ(two, "-name Door -value \"a b\"");

    SbString all("prefix:");
    command->getArguments(all, TRUE);
    EXPECT_EQ(all, "prefix:-amount 0 -center 0 0 0 -name Door -value \"a b\" -other 0");

    auto* copy = new TestCommand;
    copy->ref();
    EXPECT_TRUE(copy->setArguments(two.getString()));
    EXPECT_EQ(copy->name.getValue(), "Door");
    EXPECT_EQ(copy->value.getValue(), "a b");
    copy->unref();
    command->unref();
}

TEST_F(JwCommandArgumentsTest, CopyTakesFieldsAndUndoRunsLastItemsLast) {
    std::vector<std::string> undone;
    auto* command = new TestCommand;
    command->ref();
    command->name.setValue("Door");
    JwCommand* copy = command->copy();
    ASSERT_NE(copy, nullptr);
    copy->ref();
    EXPECT_EQ(copy->getTypeId(), TestCommand::getClassTypeId());
    EXPECT_EQ(static_cast<TestCommand*>(copy)->name.getValue(), "Door");
    copy->unref();

    // The item saved with TRUE runs after the others although it was saved first; the rest run in
    // reverse order of saving. The weights add up to 10 + 20 + 30 = 60.
    command->saveUndoItem(new TestUndoItem(&undone, "last", 10, TRUE));
    command->saveUndoItem(new TestUndoItem(&undone, "first", 20));
    command->saveUndoItem(new TestUndoItem(&undone, "second", 30));
    EXPECT_EQ(command->getUndoWeight(), 60);
    command->undo();
    EXPECT_EQ(undone, (std::vector<std::string>{"undo second", "undo first", "undo last"}));
    EXPECT_TRUE(command->isUndoListEmpty());
    // Undoing emptied the list, so a second undo runs nothing and the count stays at 3.
    command->undo();
    EXPECT_EQ(undone.size(), 3u);
    command->unref();
}

}  // namespace
