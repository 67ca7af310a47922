/*
 * Splits 3D texts into lines, words or letters through KxTypeSplitterCmd and checks what takes
 * their place in the document. The tests type a text, select it, split it and then look at the
 * group standing in the text's slot: its members' strings, its name and translation, and the
 * effects that pointed at the text. Splitting a text of several lines into words or letters gives
 * one group per line inside an outer group. Undo and redo are largely compared by pointer, since
 * the same objects must come back.
 */
#include <LetterAsset/KxTypeSplitterCmd.h>
#include <scenecore/ZvTransform.h>
#include <selection/KxSubSelectCmd.h>

#include <vector>

#include "LetterTextFixture.h"

namespace {

class KxTypeSplitterTest : public LetterTextTest {
protected:
    // The selection and the translation are set so that a test can tell whether the group takes
    // over the text's place and whether undo brings both back.
    KxLetterAsset* textOf(const std::string& utf8) {
        KxLetterAsset* t = text();
        type(t, utf8);
        t->setSelection(KxTypeSelection(1, 2));
        t->getTransform()->translation.setValue(SbVec3f(1, 2, 3));
        return t;
    }
    void split(KxAsset* selected, KxTypeSplitterCmd::KxSplitType kind) {
        select({selected});
        KxTypeSplitterCmd::splitSelection(&meta, kind);
    }
    // Returns the character assets themselves, so comparing two such lists checks identity and
    // order, not just the letters.
    static std::vector<KxTypeCharAsset*> chars(KxLetterAsset* t) {
        std::vector<KxTypeCharAsset*> out;
        for (long i = 0; i < t->getNumChars(); ++i) out.push_back(t->getChar(i));
        return out;
    }
    // Looks at direct members only; one that is not a text, such as the group of a line, shows as
    // a question mark.
    static std::vector<std::string> texts(KxBasicGroupAsset* g) {
        std::vector<std::string> out;
        for (long i = 0; i < g->getSize(); ++i) {
            auto* piece = dynamic_cast<KxLetterAsset*>(g->get(i));
            out.push_back(piece != nullptr ? std::string(static_cast<const char*>(
                                                 QbCharString(piece->getString())))
                                           : std::string("?"));
        }
        return out;
    }
    static SbVec3f translationOf(KxAsset* a) { return a->getTransform()->translation.getValue(); }
    // Where a piece's character stands in the text space of its former text.
    static SbVec3f placeOf(KxLetterAsset* piece, long i) {
        // Adding the two translations is enough only while the piece is neither turned nor scaled.
        return translationOf(piece) + piece->getChar(i)->getTransform()->translation.getValue();
    }
};

TEST_F(KxTypeSplitterTest, WordsOfTwoLinesBecomeGroupsOfWordsAndOneUndoRestores) {
    KxAsset* before = leaf();
    KxLetterAsset* t = textOf("one two\rthree four");
    KxAsset* after = leaf();
    const std::vector<KxTypeCharAsset*> original = chars(t);
    // Copied by value, because the id is used for lookups after the text has left the asset
    // manager.
    const KxElementId textId = *t->getId();

    split(t, KxTypeSplitterCmd::SplitWords);
    EXPECT_EQ(assets.findAsset(&textId), nullptr);
    ASSERT_EQ(top->getSize(), 3);
    EXPECT_EQ(top->get(0), before);
    EXPECT_EQ(top->get(2), after);
    auto* outer = dynamic_cast<KxBasicGroupAsset*>(top->get(1));
    ASSERT_NE(outer, nullptr);
    EXPECT_EQ(translationOf(outer), SbVec3f(1, 2, 3));
    ASSERT_EQ(outer->getSize(), 2);
    auto* line1 = dynamic_cast<KxBasicGroupAsset*>(outer->get(0));
    auto* line2 = dynamic_cast<KxBasicGroupAsset*>(outer->get(1));
    ASSERT_NE(line1, nullptr);
    ASSERT_NE(line2, nullptr);
    EXPECT_EQ(texts(line1), (std::vector<std::string>{"one", "two"}));
    EXPECT_EQ(texts(line2), (std::vector<std::string>{"three", "four"}));
    auto* two = dynamic_cast<KxLetterAsset*>(line1->get(1));
    ASSERT_NE(two, nullptr);
    EXPECT_EQ(two->getName(), QbString("two"));
    // Index 4 is the first letter of the second word, after three letters and a space: characters
    // are moved into the pieces, not made anew.
    EXPECT_EQ(two->getChar(0), original[4]);
    // The flag is static and so shared by all texts; it must read true after a split, also after
    // one that does nothing or is rolled back.
    EXPECT_TRUE(KxLetterAsset::getSuicideFlag());

    // One step undoes it all.
    ASSERT_EQ(undo(), QbCmd::Unexecuted);
    ASSERT_EQ(assets.findAsset(&textId), t);
    EXPECT_EQ(top->getSize(), 3);
    EXPECT_EQ(assets.findParent(&textId), top);
    EXPECT_EQ(chars(t), original);
    EXPECT_EQ(t->getSelection(), KxTypeSelection(1, 2));
    EXPECT_EQ(translationOf(t), SbVec3f(1, 2, 3));
}

TEST_F(KxTypeSplitterTest, LinePiecesKeepTheirPlaceAndRedoReusesThem) {
    KxLetterAsset* t = textOf("ab \rcd");
    t->setName(QbString("Title"));
    // Positions are taken now, as the split moves the characters into pieces. With the space at 2
    // and the break at 3, the second line starts at 4.
    const SbVec3f firstLine = t->getChar(0)->getTransform()->translation.getValue();
    const SbVec3f secondLine = t->getChar(4)->getTransform()->translation.getValue();

    split(t, KxTypeSplitterCmd::SplitLines);
    auto* g = dynamic_cast<KxBasicGroupAsset*>(top->get(0));
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->getName(), QbString("Title"));
    ASSERT_EQ(texts(g), (std::vector<std::string>{"ab", "cd"}));
    // Only x and y are compared, with a tolerance because each place is now a sum of two floats.
    for (int axis = 0; axis < 2; ++axis) {
        EXPECT_NEAR(placeOf(static_cast<KxLetterAsset*>(g->get(0)), 0)[axis], firstLine[axis],
                    1e-4f);
        EXPECT_NEAR(placeOf(static_cast<KxLetterAsset*>(g->get(1)), 0)[axis], secondLine[axis],
                    1e-4f);
    }

    ASSERT_EQ(undo(), QbCmd::Unexecuted);
    EXPECT_EQ(t->getString(), QbString("ab \rcd"));
    ASSERT_EQ(redo(), QbCmd::Executed);
    // Redo puts back the very group built by the first run, not a new one.
    EXPECT_EQ(top->get(0), g);
    EXPECT_EQ(texts(g), (std::vector<std::string>{"ab", "cd"}));
    EXPECT_EQ(translationOf(g), SbVec3f(1, 2, 3));
}

TEST_F(KxTypeSplitterTest, NothingToSplitLeavesTheTextAndTheHistory) {
    KxLetterAsset* t = textOf("one line");
    // textOf() adds no step to the history, so this depth serves for the second text below as
    // well.
    const uint32_t depth = cmds.getNumExecuted();
    split(t, KxTypeSplitterCmd::SplitLines);
    EXPECT_EQ(cmds.getNumExecuted(), depth);
    EXPECT_EQ(top->get(0), t);
    EXPECT_TRUE(doc.adjustDepths.empty());

    KxLetterAsset* single = textOf("x");
    split(single, KxTypeSplitterCmd::SplitLetters);
    EXPECT_EQ(cmds.getNumExecuted(), depth);
    EXPECT_TRUE(KxLetterAsset::getSuicideFlag());
}

TEST_F(KxTypeSplitterTest, EffectsMoveToTheGroupHighestSlotFirst) {
    KxLetterAsset* t = textOf("ab\rcd");
    KxTestEffect* both = effect(t, 3);
    // One effect now holds the text in slots 0 and 2, so the split has to redirect both, and undo
    // has to turn both back.
    ASSERT_EQ(both->setAsset(t, 2), 1);
    KxTestEffect* first = effect(t, 1);

    split(t, KxTypeSplitterCmd::SplitLines);
    auto* g = dynamic_cast<KxBasicGroupAsset*>(top->get(0));
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(both->getAsset(0), g);
    EXPECT_EQ(both->getAsset(2), g);
    EXPECT_EQ(first->getAsset(0), g);
    EXPECT_TRUE(doc.adjustDepths == (std::vector<bool>{false, true}));

    ASSERT_EQ(undo(), QbCmd::Unexecuted);
    EXPECT_EQ(both->getAsset(0), t);
    EXPECT_EQ(both->getAsset(2), t);
    EXPECT_EQ(first->getAsset(0), t);
}

TEST_F(KxTypeSplitterTest, AnEffectListedWithoutTheTextEndsTheWalk) {
    KxLetterAsset* t = textOf("ab\rcd");
    KxTestEffect* first = effect(t, 1);
    // Listed on the text while its first slot holds another asset: the walk
    // visits it once and leaves it alone. Deleting the text then refuses it,
    // and the half-done step is rolled back.
    KxTestEffect* stray = effect(leaf(), 1);
    // Linked by hand, so the text's list names an effect whose slot does not hold the text.
    t->linkEffect(stray);
    const std::vector<KxTypeCharAsset*> original = chars(t);

    split(t, KxTypeSplitterCmd::SplitLines);
    EXPECT_EQ(first->getAsset(0), t);
    EXPECT_NE(stray->getAsset(0), t);
    EXPECT_EQ(chars(t), original);
    EXPECT_TRUE(KxLetterAsset::getSuicideFlag());
    // The effect manager will not know to take it off the text's list.
    t->unlinkEffect(stray);
}

TEST_F(KxTypeSplitterTest, AnEditedTextIsLeftFirstInTheSameStep) {
    KxLetterAsset* t = textOf("ab\rcd");
    // Puts the text into editing through a command, so that the split has a state to leave; the
    // single undo below must bring back both the string and the editing.
    auto* edit = new KxSubSelectCmd(QbString(), nullptr);
    edit->setElement(t);
    ASSERT_EQ(run(edit), QbCmd::Executed);
    ASSERT_TRUE(subSelection.elementIsSubSelected(t));

    split(t, KxTypeSplitterCmd::SplitLetters);
    EXPECT_EQ(subSelection.getSubSelectedElement(), nullptr);
    auto* g = dynamic_cast<KxBasicGroupAsset*>(top->get(0));
    ASSERT_NE(g, nullptr);
    // Lines first, then each line into its letters.
    ASSERT_EQ(g->getSize(), 2);
    EXPECT_EQ(texts(dynamic_cast<KxBasicGroupAsset*>(g->get(1))),
              (std::vector<std::string>{"c", "d"}));

    ASSERT_EQ(undo(), QbCmd::Unexecuted);
    EXPECT_TRUE(subSelection.elementIsSubSelected(t));
    EXPECT_EQ(t->getString(), QbString("ab\rcd"));
}

TEST_F(KxTypeSplitterTest, TextsInsideASelectedGroupAreSplitAndTheGroupStays) {
    KxLetterAsset* outerText = textOf("a b");
    KxLetterAsset* innerText = textOf("c d");
    KxAsset* other = leaf();
    auto makeGroup = [&](const std::vector<KxAsset*>& members) {
        auto* g = new KxGroupAsset(&meta);
        g->genVrml();
        for (KxAsset* member : members) {
            // A member is appended only if it could be taken out of the top group first, so it
            // does not end up in two groups.
            if (top->remove(member) == nullptr) continue;
            g->append(member);
        }
        return g;
    };
    KxGroupAsset* inner = makeGroup({innerText});
    // Built by hand: inner was never in the top group, so makeGroup() would skip it.
    auto* outer = new KxGroupAsset(&meta);
    outer->genVrml();
    top->remove(outerText);
    top->remove(other);
    outer->append(outerText);
    outer->append(inner);
    outer->append(other);
    ASSERT_EQ(assets.addAsset(outer, 0, 1), 1);

    // The inner text is selected too: split with its group, it is skipped.
    select({outer, innerText});
    // Called directly because split() selects a single asset.
    KxTypeSplitterCmd::splitSelection(&meta, KxTypeSplitterCmd::SplitWords);
    ASSERT_EQ(outer->getSize(), 3);
    auto* firstWords = dynamic_cast<KxBasicGroupAsset*>(outer->get(0));
    ASSERT_NE(firstWords, nullptr);
    EXPECT_EQ(texts(firstWords), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(outer->get(1), inner);
    EXPECT_EQ(outer->get(2), other);
    ASSERT_EQ(inner->getSize(), 1);
    auto* secondWords = dynamic_cast<KxBasicGroupAsset*>(inner->get(0));
    ASSERT_NE(secondWords, nullptr);
    EXPECT_EQ(texts(secondWords), (std::vector<std::string>{"c", "d"}));
}

}  // namespace
