/*
 * Checks the editing commands for text: replacing a range, changing the format, changing the
 * alignment, and the feedback drawn while editing. Each helper builds a command, points it at the
 * text, and runs it through the fixture so that undo and redo can act on it. The tests then
 * compare text, selection and insertion format before and after. The insertion format, which is
 * what newly typed characters get, is read as the format at index -1. Setting up text with type or
 * formatRange is kept apart from the commands under test.
 */
#include <LetterAsset/KxTypeFeedback.h>
#include <LetterAsset/KxTypeFormatCmds.h>
#include <LetterAsset/KxTypeReplaceRangeCmd.h>
#include <managers/KxResourceMgr.h>
#include <scenecore/ZvTransform.h>
#include <selection/KxSubSelectCmd.h>

#include <vector>

#include "LetterTextFixture.h"

namespace {

class KxTypeCommandsTest : public LetterTextTest {
protected:
    void SetUp() override {
        LetterTextTest::SetUp();
        // Command names and tool tips are loaded by number from this resource, so it must be
        // registered before they are compared.
        KxResourceMgr::Register(QbString("LetterAsset"));
    }

    static QbString str(unsigned int id) {
        QbString out;
        KxResourceMgr::loadString(QbString("LetterAsset"), id, out);
        return out;
    }

    // Types at the selection, as the 3D view does.
    QbCmd::Result typeCmd(KxLetterAsset* t, const std::string& utf8) {
        auto* cmd = new KxTypeReplaceRangeCmd(QbString(), nullptr);
        cmd->setAsset(*t);
        cmd->setReplacement(t->getSelection(), QbString(utf8.c_str()));
        last = cmd;
        return run(cmd);
    }
    // A deletion is a replacement by empty text over an explicit range; the current selection
    // plays no part.
    QbCmd::Result deleteCmd(KxLetterAsset* t, long start, long end) {
        auto* cmd = new KxTypeReplaceRangeCmd(QbString(), nullptr);
        cmd->setAsset(*t);
        cmd->setReplacement(KxTypeSelection(start, end, AnchorStart), QbString());
        last = cmd;
        return run(cmd);
    }
    QbCmd::Result formatCmd(KxLetterAsset* t, const KxTypeFormat& f) {
        auto* cmd = new KxTypeChangeFormatCmd(QbString(), nullptr);
        cmd->setAsset(*t);
        cmd->setFormat(f);
        last = cmd;
        return run(cmd);
    }
    QbCmd::Result alignCmd(KxLetterAsset* t, KxLetterAsset::KxTypeAlignment a) {
        auto* cmd = new KxTypeChangeAlignmentCmd(QbString(), nullptr);
        cmd->setAsset(*t);
        cmd->setAlignment(a);
        last = cmd;
        return run(cmd);
    }
    static void select(KxLetterAsset* t, long start, long end) {
        t->setSelection(KxTypeSelection(start, end, AnchorStart));
    }
    // Sets one attribute directly on a range, outside the undo history.
    static void formatRange(KxLetterAsset* t, long start, long end, const KxTypeFormat& f) {
        // The update bracket keeps the selection and format changes together as one update.
        t->beginUpdate();
        select(t, start, end);
        t->setFormat(f);
        t->endUpdate();
    }
    static KxTypeFormat sizeFormat(float size) {
        KxTypeFormat f(KxTypeFormat::FontSizeValid);
        f.setFontSize(size);
        return f;
    }
    // Collects the character objects themselves, so that a later comparison tells the same objects
    // from equal looking new ones.
    static std::vector<KxTypeCharAsset*> chars(KxLetterAsset* t) {
        std::vector<KxTypeCharAsset*> out;
        for (long i = 0; i < t->getNumChars(); ++i) out.push_back(t->getChar(i));
        return out;
    }

    // The command run most recently. The tests read it only after a run that returned Executed,
    // not after ExecutedNoRecord.
    KxCmd* last = nullptr;
};

TEST_F(KxTypeCommandsTest, TypingThroughReplaceRangeBuildsLines) {
    KxLetterAsset* t = text();
    for (const char* piece : {"a", "b", "\r", "c"}) ASSERT_EQ(typeCmd(t, piece), QbCmd::Executed);
    EXPECT_EQ(last->getLocalName(), str(16));
    EXPECT_EQ(last->getToolTip(), str(17));
    ASSERT_EQ(t->getNumLines(), 2u);
    // The carriage return belongs to the line it ends: "ab" and the return fill positions 0 to 3,
    // and "c" starts the second line.
    EXPECT_EQ(t->getLineSelection(0), KxTypeSelection(0, 3));
    EXPECT_EQ(t->getLineSelection(1), KxTypeSelection(3, 4));
    EXPECT_EQ(t->getSelection(), KxTypeSelection(4, 4));

    // Typing over a range replaces it and leaves the caret after the text.
    select(t, 0, 2);
    ASSERT_EQ(typeCmd(t, "x"), QbCmd::Executed);
    // The name depends on the edit: typing at a caret, typing over a range and deleting each have
    // their own string.
    EXPECT_EQ(last->getLocalName(), str(19));
    EXPECT_EQ(t->getString(), QbString("x\rc"));
    EXPECT_EQ(t->getSelection(), KxTypeSelection(1, 1));

    // An empty range with no text is nothing to do.
    const KxTypeSelection before = t->getSelection();
    // Nothing is recorded for an edit without effect, so undo will not stop at a step that changes
    // nothing.
    EXPECT_EQ(deleteCmd(t, 1, 1), QbCmd::ExecutedNoRecord);
    EXPECT_EQ(t->getString(), QbString("x\rc"));
    EXPECT_EQ(t->getSelection(), before);

    // A character above the basic plane is one character: the caret goes
    // after it, not one further.
    select(t, 0, 0);
    ASSERT_EQ(typeCmd(t, "\xF0\x9F\x98\x80"), QbCmd::Executed);
    // These four UTF-8 bytes are one character, U+1F600, which takes two units in UTF-16. Counted
    // as one it makes 3 + 1 = 4 characters and puts the caret at 1.
    EXPECT_EQ(t->getNumChars(), 4);
    EXPECT_EQ(t->getSelection(), KxTypeSelection(1, 1));
}

TEST_F(KxTypeCommandsTest, UndoOfADeleteBringsBackTheSameCharacters) {
    KxLetterAsset* t = text();
    type(t, "abcd");
    const std::vector<KxTypeCharAsset*> original = chars(t);
    ASSERT_EQ(deleteCmd(t, 1, 3), QbCmd::Executed);
    EXPECT_EQ(last->getLocalName(), str(14));
    EXPECT_EQ(t->getString(), QbString("ad"));
    EXPECT_EQ(t->getSelection(), KxTypeSelection(1, 1));

    ASSERT_EQ(undo(), QbCmd::Unexecuted);
    // The pointers are compared, so undo must put the removed characters back and not build new
    // ones from the text.
    EXPECT_EQ(chars(t), original);
    // Undo selects the range that had been deleted, not the caret the deletion left.
    EXPECT_EQ(t->getSelection(), KxTypeSelection(1, 3));
    ASSERT_EQ(redo(), QbCmd::Executed);
    EXPECT_EQ(t->getString(), QbString("ad"));

    // A copy is a fresh command with the same edit.
    std::unique_ptr<QbCmd> copy(last->clone());
    // The unique_ptr keeps ownership of the copy; this pointer only gives access to the command's
    // own methods.
    auto* again = dynamic_cast<KxTypeReplaceRangeCmd*>(copy.get());
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->getRange(), KxTypeSelection(1, 3));
    EXPECT_EQ(again->getReplacement().getLength(), 0u);
    EXPECT_EQ(again->getAssetId(), *t->getId());
}

TEST_F(KxTypeCommandsTest, RedoTypesWithTheFirstPendingAppearance) {
    KxLetterAsset* t = text();
    type(t, "ab");
    select(t, 2, 2);
    KxAppearance red;
    red.setDiffuseColor(SbColor(1, 0, 0));
    t->setInsertionAppearance(&red);
    // The first run remembers the red appearance, because the pending one may have changed by the
    // time of a redo.
    ASSERT_EQ(typeCmd(t, "c"), QbCmd::Executed);
    ASSERT_EQ(undo(), QbCmd::Unexecuted);

    // Chosen since: kept after the redo, which still types with red.
    KxAppearance blue;
    blue.setDiffuseColor(SbColor(0, 0, 1));
    t->setInsertionAppearance(&blue);
    ASSERT_EQ(redo(), QbCmd::Executed);
    ASSERT_NE(t->getInsertionAppearance(), nullptr);
    EXPECT_EQ(t->getInsertionAppearance()->getDiffuseColor(), SbColor(0, 0, 1));

    // None pending before a redo: a default one afterwards.
    ASSERT_EQ(undo(), QbCmd::Unexecuted);
    t->setInsertionAppearance(nullptr);
    ASSERT_EQ(redo(), QbCmd::Executed);
    // Redo puts an appearance of its own in place for typing, and with none to restore afterwards
    // a default one remains.
    EXPECT_NE(t->getInsertionAppearance(), nullptr);
}

TEST_F(KxTypeCommandsTest, FormatUndoRestoresCharactersSelectionAndInsertionFormat) {
    KxLetterAsset* t = text();
    type(t, "abcd");
    // The first character, outside the change, has a kerning of its own.
    KxTypeFormat kern(KxTypeFormat::KerningValid);
    kern.setKerning(0.05f);
    formatRange(t, 0, 1, kern);
    formatRange(t, 1, 2, sizeFormat(0.1f));
    formatRange(t, 2, 3, sizeFormat(0.2f));
    formatRange(t, 3, 4, sizeFormat(0.3f));
    // What typing gets: size 0.5, automatic kerning.
    KxTypeFormat pending(KxTypeFormat::FontSizeValid | KxTypeFormat::KerningValid);
    pending.setFontSize(0.5f);
    pending.useAutoKerning(true);
    // An empty range holds no characters, so this sets only what typing will get.
    formatRange(t, 4, 4, pending);
    ASSERT_FLOAT_EQ(t->getFormat(-1).getFontSize(), 0.5f);

    select(t, 1, 4);
    ASSERT_EQ(formatCmd(t, sizeFormat(0.9f)), QbCmd::Executed);
    EXPECT_EQ(last->getLocalName(), str(27));
    for (long i = 1; i < 4; ++i) EXPECT_FLOAT_EQ(t->getFormat(i).getFontSize(), 0.9f);

    ASSERT_EQ(undo(), QbCmd::Unexecuted);
    EXPECT_FLOAT_EQ(t->getFormat(1).getFontSize(), 0.1f);
    EXPECT_FLOAT_EQ(t->getFormat(2).getFontSize(), 0.2f);
    EXPECT_FLOAT_EQ(t->getFormat(3).getFontSize(), 0.3f);
    EXPECT_EQ(t->getSelection(), KxTypeSelection(1, 4));
    // Character 0 lies outside the changed range. Its kerning must survive even though the
    // insertion format restored by undo uses automatic kerning.
    EXPECT_FALSE(t->getFormat(0).usingAutoKerning());
    EXPECT_FLOAT_EQ(t->getFormat(0).getKerning(0), 0.05f);
    // Not the last restored character's size.
    EXPECT_FLOAT_EQ(t->getFormat(-1).getFontSize(), 0.5f);
    EXPECT_TRUE(t->getFormat(-1).usingAutoKerning());

    select(t, 4, 4);
    // Typing proves that the restored insertion format is really used: the new character has size
    // 0.5, not the 0.3 of its neighbour.
    ASSERT_EQ(typeCmd(t, "e"), QbCmd::Executed);
    EXPECT_FLOAT_EQ(t->getFormat(4).getFontSize(), 0.5f);
}

TEST_F(KxTypeCommandsTest, FormatRedoUsesTheFirstSelection) {
    KxLetterAsset* t = text();
    type(t, "abcd");
    formatRange(t, 0, 4, sizeFormat(0.3f));
    select(t, 0, 2);
    ASSERT_EQ(formatCmd(t, sizeFormat(0.6f)), QbCmd::Executed);
    ASSERT_EQ(undo(), QbCmd::Unexecuted);
    select(t, 2, 4);
    // The selection was moved to 2 to 4 in between, yet redo works on the recorded 0 to 2:
    // character 1 becomes 0.6, character 2 keeps 0.3.
    ASSERT_EQ(redo(), QbCmd::Executed);
    EXPECT_FLOAT_EQ(t->getFormat(1).getFontSize(), 0.6f);
    EXPECT_FLOAT_EQ(t->getFormat(2).getFontSize(), 0.3f);
    EXPECT_EQ(t->getSelection(), KxTypeSelection(0, 2));

    // With a caret only what typing gets changes; undo gives it back.
    select(t, 4, 4);
    ASSERT_EQ(formatCmd(t, sizeFormat(0.8f)), QbCmd::Executed);
    for (long i = 0; i < 4; ++i) EXPECT_LT(t->getFormat(i).getFontSize(), 0.7f);
    EXPECT_FLOAT_EQ(t->getFormat(-1).getFontSize(), 0.8f);
    ASSERT_EQ(undo(), QbCmd::Unexecuted);
    // The insertion size returns to the 0.6 left by the redone change, although the character
    // before the caret has 0.3.
    EXPECT_FLOAT_EQ(t->getFormat(-1).getFontSize(), 0.6f);
}

// A name is chosen for the mask as a whole. Font size alone has its own strings and the two scales
// share a pair, but font combined with style matches no single entry and gets the general 9 and
// 10.
TEST_F(KxTypeCommandsTest, FormatNamesFollowTheExactMask) {
    struct Case {
        unsigned long mask;
        unsigned int name, tip;
    } cases[] = {
        {KxTypeFormat::FontSizeValid, 27, 28},
        {KxTypeFormat::HScaleValid, 43, 44},
        {KxTypeFormat::VScaleValid, 43, 44},
        {KxTypeFormat::VrmlTextFlagValid, 59, 57},
        {KxTypeFormat::FontValid | KxTypeFormat::FontStyleValid, 9, 10},
        {KxTypeFormat::CharacterValid, 9, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mask);
        EXPECT_EQ(KxTypeChangeFormatCmd::localNameIdFor(c.mask), c.name);
        EXPECT_EQ(KxTypeChangeFormatCmd::toolTipIdFor(c.mask), c.tip);
    }
}

TEST_F(KxTypeCommandsTest, AlignmentChangeAndItsUndo) {
    KxLetterAsset* t = text(KxLetterAsset::AlignLeft);
    type(t, "ab");
    const float leftX = xOf(t, 0);
    // Cleared so that an empty list afterwards speaks for the next command alone.
    properties.refreshed.clear();
    const uint32_t undoDepth = cmds.getNumExecuted();
    // Setting the alignment the text already has leaves no undo step and refreshes no property
    // display.
    EXPECT_EQ(alignCmd(t, KxLetterAsset::AlignLeft), QbCmd::ExecutedNoRecord);
    EXPECT_TRUE(properties.refreshed.empty());
    EXPECT_EQ(cmds.getNumExecuted(), undoDepth);
    EXPECT_FLOAT_EQ(xOf(t, 0), leftX);

    ASSERT_EQ(alignCmd(t, KxLetterAsset::AlignRight), QbCmd::Executed);
    EXPECT_EQ(last->getLocalName(), str(49));
    EXPECT_EQ(t->getAlignment(), KxLetterAsset::AlignRight);
    // Right alignment moves the first character to the left of where left alignment had put it.
    EXPECT_LT(xOf(t, 0), leftX);
    ASSERT_EQ(undo(), QbCmd::Unexecuted);
    EXPECT_EQ(t->getAlignment(), KxLetterAsset::AlignLeft);
    EXPECT_FLOAT_EQ(xOf(t, 0), leftX);
    ASSERT_EQ(redo(), QbCmd::Executed);
    EXPECT_EQ(t->getAlignment(), KxLetterAsset::AlignRight);
}

TEST_F(KxTypeCommandsTest, TheFeedbackFollowsTheTextBeingEdited) {
    KxTypeFeedback::initClass();
    KxLetterAsset* t = text();
    auto* feedback = dynamic_cast<KxTypeFeedback*>(t->getFeedback());
    ASSERT_NE(feedback, nullptr);
    type(t, "ab\rcd");
    feedback->updateFeedback();
    EXPECT_FALSE(feedback->isCursorShown());

    // The cursor appears only once this command has made the text the element being edited; a
    // selection alone is not the trigger.
    auto* edit = new KxSubSelectCmd(QbString(), nullptr);
    edit->setElement(t);
    ASSERT_EQ(run(edit), QbCmd::Executed);
    select(t, 1, 4);
    feedback->updateFeedback();
    EXPECT_TRUE(feedback->isCursorShown());
    // Positions 1 to 4 of "ab", return, "cd" cover the b and the return on the first line and the
    // c on the second, so one box is needed per line.
    EXPECT_EQ(feedback->getNumRegionBoxes(), 2);
    SbVec3f center, size;
    ASSERT_TRUE(feedback->getInvisibleBox(center, size));
    // Index -1 asks for the bounds of the whole text, which the invisible box must match, not
    // those of the selected part.
    const SbBox3f whole = t->getBoundingBox(-1);
    EXPECT_NEAR(center[0], whole.getCenter()[0], 1e-5f);
    EXPECT_NEAR(size[1], whole.getMax()[1] - whole.getMin()[1], 1e-5f);
}

}  // namespace
