/*
 * Drives the int, float and name edits of the test dialog through keys, pastes and clicks. A text
 * is checked when the user leaves the field: a good one is applied and sends one notification, a
 * bad one brings a prompt or the error callback and keeps the focus. Prompts must be announced
 * with expect before the input that raises them. Each test works on a newly created dialog with an
 * empty command log.
 */
#include "UikitFixture.h"

#include <climits>

using namespace uikittest;
using namespace plat::ui;

namespace {
struct QbMfcEditTest : UikitTest {
    ControlsDialog d;
    void SetUp() override {
        ASSERT_TRUE(started);
        ASSERT_TRUE(d.createModeless());
        d.commands.clear();
    }
    EditBox& field(ControlId id) { return d.control<EditBox>(id); }
};
}  // namespace

TEST_F(QbMfcEditTest, IntEditRefusesSignsWithTheBeep) {
    // The int edit lets only digits be typed, so '-' is refused at the key. A pasted sign takes
    // another way and is accepted, as the table of committed texts shows.
    h.type(d, kCount, "-");
    EXPECT_EQ(h.prompts().beeps(), std::vector<unsigned>{0xFFFFFFFF});
    EXPECT_EQ(field(kCount).text(), "5");  // selected all on focus, nothing replaced
}

TEST_F(QbMfcEditTest, OutOfRangeShowsThePromptRestoresAndKeepsTheFocus) {
    h.prompts().expect({"ui", 61714});
    h.type(d, kCount, "12");
    h.key(d, kCount, Key::Tab);
    ASSERT_EQ(h.prompts().shown().size(), 1u);
    const MessageBoxRequest& box = h.prompts().shown()[0].request;
    EXPECT_EQ(box.helpId, 61714u);
    EXPECT_EQ(box.text, "Enter an integer between 0 and 10.");
    EXPECT_EQ(box.style, mb::Ok | mb::IconExclamation);
    EXPECT_EQ(field(kCount).text(), "5");
    // The restored "5" is selected as a whole, so the next typing replaces it.
    EXPECT_EQ(field(kCount).selection(), (std::pair<int, int>{0, 1}));
    EXPECT_TRUE(field(kCount).hasFocus());
    EXPECT_EQ(d.count.getValue(), 5);
    // The refused 12 neither changed the value nor notified the parent.
    EXPECT_EQ(d.applies(kCount), 0);
}

TEST_F(QbMfcEditTest, ValidTabAppliesOnceAndMovesOn) {
    h.type(d, kCount, "7");
    h.key(d, kCount, Key::Tab);
    EXPECT_EQ(d.count.getValue(), 7);
    EXPECT_EQ(d.applies(kCount), 1);
    EXPECT_TRUE(field(kScale).hasFocus());
    // Shift+Tab goes back; Return without tab-on-return selects and stays.
    h.key(d, kScale, Key::Tab, Mods{true, false, false});
    EXPECT_TRUE(field(kCount).hasFocus());
    d.count.setTabOnReturn(false);
    // Put the caret at the end with nothing selected, so the full selection below can only come
    // from Return.
    field(kCount).setSelection(1, 1);
    h.key(d, kCount, Key::Return);
    EXPECT_TRUE(field(kCount).hasFocus());
    EXPECT_EQ(field(kCount).selection(), (std::pair<int, int>{0, 1}));
    // Still the one apply from Tab: Return found the value unchanged at 7.
    EXPECT_EQ(d.applies(kCount), 1);
}

// Runs texts through paste and Tab. Paste is needed because the signs and spaces could not be
// typed into an int edit.
TEST_F(QbMfcEditTest, CommittedTextsOfTheIntEdit) {
    struct Case {
        const char* name;
        int low, high;
        const char* pasted;
        int value;
    } cases[] = {
        {"empty reads as 0", -5, 5, "", 0},
        {"pasted sign accepted", -10, 10, "-5", -5},
        {"white space trimmed", 0, 10, "  3 ", 3},
        {"beyond 32 bits reads as the limit", INT_MIN, INT_MAX, "99999999999", INT_MAX},
        {"below 32 bits reads as the limit", INT_MIN, INT_MAX, "-99999999999", INT_MIN},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Range before value: with the range of an earlier case still set, setValue would clamp
        // the start value to it.
        d.count.setRange(c.low, c.high);
        // With a low of 0 the start is 1, so that the pasted 3 is a real change.
        d.count.setValue(c.low == 0 ? 1 : c.low);
        field(kCount).setFocus();
        // Select the whole text so that the paste replaces it; pasting "" then leaves the field
        // empty.
        field(kCount).setSelection(0, -1);
        h.paste(d, kCount, c.pasted);
        h.key(d, kCount, Key::Tab);
        EXPECT_EQ(d.count.getValue(), c.value);
    }
}

TEST_F(QbMfcEditTest, LeavingAnInvalidFieldByClickOnlyShowsTheMessage) {
    h.prompts().expect({"ui", 61714});
    h.type(d, kCount, "99");
    // The click takes the focus from the field, which runs the check before the button can act.
    h.click(d, IDOK);
    EXPECT_TRUE(field(kCount).hasFocus());
    EXPECT_TRUE(d.visible());  // OK never ran
    for (auto& [id, c] : d.commands) EXPECT_NE(id, IDOK);
}

TEST_F(QbMfcEditTest, ErrorCallbackReplacesTheBox) {
    int calls = 0;
    // The second argument comes back as the callback's pointer, here the counter. No prompt is
    // expected in this test, because the callback takes the place of the box.
    d.count.setErrorCallback([](const QbMfcIntEdit*, void* n) { ++*static_cast<int*>(n); }, &calls);
    h.type(d, kCount, "99");
    h.key(d, kCount, Key::Tab);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(field(kCount).text(), "99");  // left as typed
    EXPECT_TRUE(field(kCount).hasFocus());
    h.click(d, kScale);  // focus loss checks again and takes the focus back
    EXPECT_EQ(calls, 2);
    EXPECT_TRUE(field(kCount).hasFocus());
}

TEST_F(QbMfcEditTest, IndeterminateControl) {
    d.count.setIndeterminate(true);
    EXPECT_EQ(field(kCount).text(), "");
    h.key(d, kCount, Key::Tab);  // left empty: nothing applied, still indeterminate
    EXPECT_EQ(d.applies(kCount), 0);
    EXPECT_TRUE(d.count.getIndeterminate());
    // The stored value typed again still applies and ends the state.
    h.type(d, kCount, "5");
    h.key(d, kCount, Key::Tab);
    EXPECT_EQ(d.applies(kCount), 1);
    EXPECT_FALSE(d.count.getIndeterminate());
}

TEST_F(QbMfcEditTest, FloatRangeIsCheckedOnThePrintedNumber) {
    h.type(d, kScale, "1.004");
    h.key(d, kScale, Key::Tab);
    // Only the range check uses the printed "1"; the value and the text keep what was typed.
    EXPECT_FLOAT_EQ(d.scale.getValue(), 1.004f);
    EXPECT_EQ(field(kScale).text(), "1.004");
    EXPECT_EQ(d.applies(kScale), 1);
    // "%s" does not print a floating-point number, so the call answers false and the old format
    // stays.
    EXPECT_FALSE(d.scale.setFormat("%s"));
    EXPECT_EQ(d.scale.getFormat(), "%.2g");
}

TEST_F(QbMfcEditTest, VrmlNames) {
    h.type(d, kName, " ");  // a space becomes '-', which may not start a name
    EXPECT_EQ(h.prompts().beeps().size(), 1u);
    EXPECT_EQ(field(kName).text(), "");
    h.type(d, kName, "a b");
    EXPECT_EQ(field(kName).text(), "a-b");
    h.key(d, kName, Key::Tab);
    EXPECT_EQ(d.name.getValue(), "a-b");

    // This message comes from the "uikit" module, unlike the range prompts from "ui", and carries
    // no help id.
    h.prompts().expect({"uikit", 306});
    h.paste(d, kName, "3abc");
    h.key(d, kName, Key::Tab);
    EXPECT_EQ(h.prompts().shown().back().request.helpId, 0u);
    EXPECT_EQ(field(kName).text(), "a-b");

    // The empty name is valid, and so are bytes above 127. '+' at the start, '.', '{' and the
    // control character 0x7F are refused.
    struct Case {
        const char* text;
        bool valid;
    } cases[] = {{"", true},      {"Box_1", true}, {"\xC3\xA9t\xC3\xA9", true},
                 {"+a", false},   {"a.b", false},  {"a{", false},
                 {"a\x7F", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(QbMfcVRMLNameEdit::isValid(c.text), c.valid);
    }
    // An invalid name given by the program is dropped without a prompt, and the old one stays.
    d.name.setValue("no good");
    EXPECT_EQ(d.name.getValue(), "a-b");
}
