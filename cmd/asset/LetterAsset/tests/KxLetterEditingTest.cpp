/*
 * Checks editing of a text: selection arithmetic, keys, replacement with undo, the look of new
 * characters, page refreshes, caret feedback, words and picking by point. Keys travel from the
 * harness through TypingWindow to the text's handleKeyEvent, and the edits they make are commands
 * that can be undone. Other tests call the text directly and put replaceRange and restoreMementos
 * inside an update bracket. Positions are carets between characters, so a range from 2 to 4 covers
 * the characters at 2 and 3.
 */
#include <platformui/Types.h>
#include <platformui/Window.h>
#include <platformui_testing/Harness.h>
#include <scenecore/ZvTransform.h>

#include <vector>

#include <LetterAsset/KxTypeFeedback.h>
#include <framework/KxFeedback.h>

#include "LetterTextFixture.h"

namespace {

using plat::ui::Key;
using plat::ui::Mods;

// Both ends are first held between 0 and the length, then swapped if they run backwards, and a
// swap also flips the anchor. For (7, 2) in a text of 5 the start becomes 5, the pair becomes (2,
// 5), and the anchor moves from start to end.
TEST(KxTypeSelectionTest, MakeValidClampsAndSwapsWithTheAnchor) {
    struct Case {
        KxTypeSelection in;
        long length;
        KxTypeSelection out;
        KxTypeSelectionAchor anchor;
    };
    const Case cases[] = {
        {{7, 2, AnchorStart}, 5, {2, 5}, AnchorEnd},
        {{-3, -1, AnchorStart}, 5, {0, 0}, AnchorStart},
        {{1, 3, AnchorEnd}, 5, {1, 3}, AnchorEnd},
        {{4, 9, AnchorStart}, 0, {0, 0}, AnchorStart},
    };
    for (const Case& c : cases) {
        KxTypeSelection s = c.in;
        s.makeValid(c.length);
        EXPECT_EQ(s, c.out) << c.in.getStart() << "," << c.in.getEnd();
        EXPECT_EQ(s.getAnchor(), c.anchor) << c.in.getStart() << "," << c.in.getEnd();
    }
    // Equal ends are equal selections whatever their anchors.
    EXPECT_EQ(KxTypeSelection(2, 4, AnchorStart), KxTypeSelection(2, 4, AnchorEnd));
    KxTypeSelection limited;
    // The second argument is an upper limit, so an end of 9 becomes 3. A limit of -1 sets no
    // bound, and the -5 below is stored as it is; only makeValid brings a negative position up to
    // 0.
    limited.setEnd(9, 3);
    EXPECT_EQ(limited, KxTypeSelection(0, 3));
    limited.setStart(-5, -1);
    EXPECT_EQ(limited.getStart(), -5);
}

// A window of the 3D view in typing mode: its keys go to the text.
class TypingWindow : public plat::ui::Window {
public:
    // The window only borrows the text, which must outlive it.
    explicit TypingWindow(KxLetterAsset* t) : text(t) {}
    bool onKey(const plat::ui::KeyEvent& event) override { return text->handleKeyEvent(event); }
    KxLetterAsset* text;
};

class KxLetterEditingTest : public LetterTextTest {
protected:
    // Each code is narrowed to one char, so this helper suits only texts of single-byte
    // characters.
    std::string string(KxLetterAsset* t) {
        std::string out;
        const QbString s = t->getString();
        for (uint32_t i = 0; i < s.getLength(); ++i) out += char(s[i]);
        return out;
    }
    plat::ui::testing::Harness harness;
};

TEST_F(KxLetterEditingTest, KeysFromTheHeadlessInputMoveTheCaretAndEdit) {
    KxLetterAsset* t = text();
    TypingWindow window(t);
    harness.type(window, 0, "abcd");
    EXPECT_EQ(string(t), "abcd");
    EXPECT_EQ(t->getSelection(), KxTypeSelection(4, 4));

    const Mods shift{true, false, false};
    t->setSelection(KxTypeSelection(3, 3));
    // Shift+Left from the caret at 3 keeps 3 fixed and moves the start, which is why the anchor is
    // the end. The next Left widens the range to (1, 3), and Right shrinks it again from the same
    // side.
    harness.key(window, 0, Key::Left, shift);
    EXPECT_EQ(t->getSelection(), KxTypeSelection(2, 3));
    EXPECT_EQ(t->getSelection().getAnchor(), AnchorEnd);
    harness.key(window, 0, Key::Left, shift);
    EXPECT_EQ(t->getSelection(), KxTypeSelection(1, 3));
    harness.key(window, 0, Key::Right, shift);
    EXPECT_EQ(t->getSelection(), KxTypeSelection(2, 3));

    struct Step {
        KxTypeSelection from;
        Key key;
        KxTypeSelection to;
    };
    // Without Shift a range collapses to the side the key points to, so (1, 3) gives 1 for Left
    // and 3 for Right. A caret moves by one and stops at 0 and at 4. Home and End go to the ends
    // of this one-line text.
    const Step steps[] = {
        {{1, 3}, Key::Left, {1, 1}},  {{1, 3}, Key::Right, {3, 3}}, {{0, 0}, Key::Left, {0, 0}},
        {{4, 4}, Key::Right, {4, 4}}, {{2, 2}, Key::Left, {1, 1}},  {{2, 2}, Key::Right, {3, 3}},
        {{2, 3}, Key::Home, {0, 0}},  {{1, 1}, Key::End, {4, 4}},
    };
    for (const Step& s : steps) {
        t->setSelection(s.from);
        harness.key(window, 0, s.key);
        EXPECT_EQ(t->getSelection(), s.to) << s.from.getStart() << "," << s.from.getEnd();
    }
    plat::ui::KeyEvent up;
    up.key = Key::Up;
    // A key the text does not use answers false, so the caller can tell that it was not consumed.
    EXPECT_FALSE(t->handleKeyEvent(up));

    // Backspace at the start and Delete at the end change nothing and leave
    // nothing to undo (their command answers 4).
    const uint32_t undoSteps = cmds.getNumExecuted();
    t->setSelection(KxTypeSelection(0, 0));
    harness.key(window, 0, Key::Back);
    t->setSelection(KxTypeSelection(4, 4));
    harness.key(window, 0, Key::Delete);
    EXPECT_EQ(string(t), "abcd");
    EXPECT_EQ(cmds.getNumExecuted(), undoSteps);
    t->setSelection(KxTypeSelection(1, 3));
    // Delete removes the selected "bc" and leaves the caret at 1, so the Backspace that follows
    // takes the a before it.
    harness.key(window, 0, Key::Delete);
    EXPECT_EQ(string(t), "ad");
    EXPECT_EQ(t->getSelection(), KxTypeSelection(1, 1));
    harness.key(window, 0, Key::Back);
    EXPECT_EQ(string(t), "d");
    // Each key is one undo step.
    EXPECT_EQ(undo(), QbCmd::Unexecuted);
    // One undo reverts only the Backspace; the earlier Delete stays done.
    EXPECT_EQ(string(t), "ad");
    EXPECT_EQ(redo(), QbCmd::Executed);
    harness.type(window, 0, "x\ry");
    // After the redo the caret stands at 0 again, so the typed characters land before the d.
    EXPECT_EQ(string(t), "x\ryd");
    EXPECT_EQ(t->getNumLines(), 2u);
}

TEST_F(KxLetterEditingTest, CharactersBeyondTheFaceStillGetACharacter) {
    KxLetterAsset* t = text();
    // A character of a plane no installed face covers, typed as one code point.
    TypingWindow window(t);
    // The four bytes after the a are the UTF-8 form of U+1F000 and must become one character, not
    // four.
    harness.type(window, 0, "a\xF0\x9F\x80\x80");
    ASSERT_EQ(t->getNumChars(), 2);
    EXPECT_EQ(t->getChar(1)->getFormat().getCharacter(), 0x1F000ul);
    EXPECT_GT(t->getChar(1)->getCharacterWidth(), 0.0f);
}

TEST_F(KxLetterEditingTest, ReplacementKeepsTheRemovedCharactersForUndo) {
    KxLetterAsset* t = text();
    type(t, "abcdef");
    std::vector<KxTypeCharAsset*> before;
    // The pointers are kept to show later that undo puts back the same character objects and not
    // copies.
    for (long i = 0; i < 6; ++i) before.push_back(t->getChar(i));

    t->beginUpdate();
    // The returned list holds the characters that were taken out, and the caller has to delete it.
    KxTypeMementoList* list = t->replaceRange(2, 4, QbString("X"));
    t->endUpdate();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(string(t), "abXef");
    ASSERT_EQ(list->getSize(), 2);
    // The mementos carry the indexes the characters had before the removal, 2 for c and 3 for d,
    // while the list's selection (2, 3) covers the new X.
    EXPECT_EQ(list->get(0).getIndex(), 2);
    EXPECT_EQ(list->get(1).getIndex(), 3);
    EXPECT_EQ(list->getSelection(), KxTypeSelection(2, 3));

    t->beginUpdate();
    t->restoreMementos(list, -1);
    t->endUpdate();
    // Restoring empties the list but does not delete it. The X is gone again, and the selection
    // returns to the range that was replaced.
    EXPECT_EQ(list->getSize(), 0);
    delete list;
    for (long i = 0; i < 6; ++i) EXPECT_EQ(t->getChar(i), before[size_t(i)]) << i;
    EXPECT_EQ(t->getSelection(), KxTypeSelection(2, 4));

    // Everything out and back; nothing to do answers null.
    t->beginUpdate();
    // An end of -1 stands for the end of the text, so this removes all six characters.
    list = t->replaceRange(0, -1, QbString());
    t->endUpdate();
    EXPECT_EQ(t->getNumChars(), 0);
    t->beginUpdate();
    t->restoreMementos(list, -1);
    t->endUpdate();
    delete list;
    EXPECT_EQ(string(t), "abcdef");
    EXPECT_EQ(t->replaceRange(3, 3, QbString()), nullptr);
    // A range from outside is kept inside the text.
    t->beginUpdate();
    // The end of -7 is raised to 0 and the ends are swapped, giving the range 0 to 5 and leaving
    // only the f.
    list = t->replaceRange(5, -7, QbString());
    t->endUpdate();
    EXPECT_EQ(string(t), "f");
    delete list;
}

TEST_F(KxLetterEditingTest, NewCharactersTakeTheInsertionFormatAndTheLookBeforeTheCaret) {
    KxLetterAsset* t = text();
    type(t, "ab");
    t->getChar(0)->getPropertyTable().setValue(QbString("diffuseColor"), SbColor(1, 0, 0));
    // The c goes in at 1, so the character before the caret is the red a, and the c takes its
    // color.
    replace(t, 1, 1, "c");
    SbColor color(0, 0, 0);
    t->getChar(1)->getPropertyTable().getValue(QbString("diffuseColor"), color);
    EXPECT_EQ(color, SbColor(1, 0, 0));
    EXPECT_EQ(t->getChar(1)->getFormat().getFontSize(), t->getInsertionFormat().getFontSize());
    // A pending insertion appearance wins once, and is dropped afterwards.
    KxAppearance green;
    green.setDiffuseColor(SbColor(0, 1, 0));
    t->setInsertionAppearance(&green);
    // At 0 there is no character before the caret, so the green can come only from the pending
    // appearance.
    replace(t, 0, 0, "d");
    t->getChar(0)->getPropertyTable().getValue(QbString("diffuseColor"), color);
    EXPECT_EQ(color, SbColor(0, 1, 0));
    EXPECT_EQ(t->getInsertionAppearance(), nullptr);
}

TEST_F(KxLetterEditingTest, AMovedSelectionRefreshesThePagesOnce) {
    KxLetterAsset* t = text();
    type(t, "abc");
    // Typing can refresh the pages too, so the record is emptied to count only what follows.
    properties.refreshed.clear();
    t->beginUpdate();
    t->setSelection(KxTypeSelection(0, 1));
    t->setSelection(KxTypeSelection(1, 2));
    EXPECT_TRUE(properties.refreshed.empty());
    t->endUpdate();
    EXPECT_EQ(properties.refreshed, std::vector<KxSelectableElement*>{t});
    // Setting the same range again changes nothing.
    t->setSelection(KxTypeSelection(1, 2, AnchorEnd));
    EXPECT_EQ(properties.refreshed.size(), 1u);
}

TEST_F(KxLetterEditingTest, PartsFeedbackJoinsTheTextOnceAndFollowsIt) {
    KxTypeFeedback::initClass();
    KxLetterAsset* t = text();
    type(t, "ab");
    KxFeedback* feedback = t->getFeedback();
    ASSERT_NE(feedback, nullptr);
    EXPECT_EQ(feedback->getAsset(), t);
    ZvTransform* scaleXf = t->getScaleTransform();
    // The feedback exists before it is shown, but it is not yet a child of the scale transform.
    EXPECT_LT(scaleXf->findChild(feedback), 0);
    t->showPartsFeedback(true);
    t->showPartsFeedback(false);
    t->showPartsFeedback(true);
    // The children are counted one by one, since findChild alone would not reveal that the second
    // show had added the node twice.
    int found = 0;
    for (int i = 0; i < scaleXf->getNumChildren(); ++i)
        found += scaleXf->getChild(i) == feedback ? 1 : 0;
    EXPECT_EQ(found, 1);
    // Deselecting the parts selects the whole text.
    t->deselectAllParts();
    EXPECT_EQ(t->getSelection(), KxTypeSelection(0, 2));
    // The planar feedback belongs to letters without thickness.
    EXPECT_EQ(t->hasPlanarFeedback(), t->getInsertionFormat().getThickness() == 0);
}

TEST_F(KxLetterEditingTest, WordsAreRunsOfPrintingCharacters) {
    KxLetterAsset* t = text();
    type(t, "  a\rbc");
    EXPECT_EQ(t->getNumWords(), 2u);
    // The blanks at 0 and 1 and the carriage return at 3 belong to no word, which leaves a at (2,
    // 3) and bc at (4, 6).
    EXPECT_EQ(t->getWordSelection(0), KxTypeSelection(2, 3));
    EXPECT_EQ(t->getWordSelection(1), KxTypeSelection(4, 6));
    KxLetterAsset* two = text();
    type(two, "ab  ");
    // An index past the last word is answered from the end of the text: after two blanks a caret
    // at 4, after one blank the last word itself. An empty text answers (0, 0).
    EXPECT_EQ(two->getWordSelection(5), KxTypeSelection(4, 4));
    KxLetterAsset* one = text();
    type(one, "ab ");
    EXPECT_EQ(one->getWordSelection(5), KxTypeSelection(0, 2));
    EXPECT_EQ(text()->getWordSelection(0), KxTypeSelection(0, 0));
}

TEST_F(KxLetterEditingTest, PointsPickTheNearestCaretOfTheirLine) {
    KxLetterAsset* t = text();
    type(t, "ab\rcd");
    const SbBox3f first = t->getLineBoundingBox(0);
    const SbBox3f second = t->getLineBoundingBox(1);
    const float y0 = first.getCenter()[1], y1 = second.getCenter()[1];
    // The middle of a character decides between the carets on its two sides; the tiny offsets
    // below fall just left and just right of it.
    auto mid = [&](long i) { return xOf(t, i) + t->getChar(i)->getCharacterWidth() / 2; };
    EXPECT_EQ(t->getCharFromPoint(SbVec3f(mid(0) - 0.001f, y0, 0)), 0);
    EXPECT_EQ(t->getCharFromPoint(SbVec3f(mid(0) + 0.001f, y0, 0)), 1);
    // Beyond a line that ends with a carriage return: before the return.
    EXPECT_EQ(t->getCharFromPoint(SbVec3f(100, y0, 0)), 2);
    // The last line has no carriage return to stay in front of, so the caret goes behind its last
    // character.
    EXPECT_EQ(t->getCharFromPoint(SbVec3f(100, y1, 0)), 5);
    EXPECT_EQ(t->getCharFromPoint(SbVec3f(-100, y1, 0)), 3);
    // Above the first line and below the last.
    EXPECT_EQ(t->getCharFromPoint(SbVec3f(-100, 100, 0)), 0);
    EXPECT_EQ(t->getCharFromPoint(SbVec3f(-100, -100, 0)), 3);
    // The first point gives the start and the second the end, so a drag towards the beginning
    // yields the backward range (5, 0).
    EXPECT_EQ(t->getSelectionFromPoint(SbVec3f(100, y1, 0), SbVec3f(-100, 100, 0)),
              KxTypeSelection(5, 0));
    EXPECT_EQ(text()->getCharFromPoint(SbVec3f(0, 0, 0)), 0);
}

}  // namespace
