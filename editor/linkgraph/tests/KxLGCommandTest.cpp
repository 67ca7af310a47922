/*
 * Runs the link graph's commands through a command manager and checks the result code, the new
 * state and the state after undo. The fixture gives one asset three effects, each with a row, and
 * most tests compare the asset's effect order before and after. The cases cover moves that change
 * nothing, a refused change, cloning, display toggles, and undo after the toggled element was
 * deleted and made again.
 */
#include <basics/QbCompletionTask.h>
#include <linkgraph/KxLGAssetRow.h>
#include <linkgraph/KxLGCommands.h>
#include <linkgraph/KxLGEffectRow.h>
#include <linkgraph/KxLGRowList.h>
#include <linkgraph/KxLGSequence.h>

#include "KxLGFixture.h"

#include <vector>

namespace {
using Effects = std::vector<KxEffect*>;

// Commands are allocated by the tests and handed over in run. Tests read a command again after
// Executed, when the history holds it, but leave it alone after ExecutedNoRecord or Failed.
class KxLGCommandTest : public KxLGTest {
protected:
    void SetUp() override {
        KxLGTest::SetUp();
        holder = asset();
        row = new KxLGAssetRow(holder);
        for (int i = 0; i < 3; ++i) {
            FxEffect* e = timed(1);
            new KxLGEffectRow(e);
            // Assigning in this order makes the starting order e3[0], e3[1], e3[2], which the
            // tests take for granted.
            top.setEffectAsset(e, holder);
            e3[i] = e;
        }
    }
    int run(KxCmd* cmd) {
        const QbCmd::Result result = cmds.execute(cmd, QbCompletionTask::theNullTask);
        if (result == QbCmd::Failed) QbCmd::dispose(cmd);  // a refused command stays ours
        return result;
    }
    void undo() { cmds.unexecute(QbCompletionTask::theNullTask); }
    Effects order() const { return holder->getEffectList(); }

    FxAsset* holder = nullptr;
    KxLGAssetRow* row = nullptr;
    FxEffect* e3[3] = {};
};
}  // namespace

// The effect already sits behind e3[0] in this asset, so the command reports success but leaves no
// undo step.
TEST_F(KxLGCommandTest, ChangeToTheSameAssetAndPlaceIsNotKept) {
    auto* cmd = new KxLGChangePrimaryAssetCommand(QbString("Change Asset"));
    cmd->setup(*e3[1]->getId(), holder->getId(), e3[0]->getId());
    EXPECT_EQ(run(cmd), QbCmd::ExecutedNoRecord);
    EXPECT_EQ(cmds.getNumExecuted(), 0u);
    EXPECT_EQ(order(), (Effects{e3[0], e3[1], e3[2]}));
}

TEST_F(KxLGCommandTest, DetachAndUndoRestoresTheOldPlace) {
    auto* cmd = new KxLGChangePrimaryAssetCommand(QbString("Change Asset"));
    // A null asset id means detach.
    cmd->setup(*e3[1]->getId(), nullptr, nullptr);
    EXPECT_EQ(run(cmd), QbCmd::Executed);
    EXPECT_EQ(order(), (Effects{e3[0], e3[2]}));
    EXPECT_EQ(e3[1]->getAsset(0), nullptr);
    EXPECT_TRUE(doc.modified);
    undo();
    EXPECT_EQ(order(), (Effects{e3[0], e3[1], e3[2]}));
    EXPECT_EQ(e3[1]->getAsset(0), holder);
}

// The loose effect starts second in its list, so undo has to restore the position as well as the
// membership; putting it back at the front would fail.
TEST_F(KxLGCommandTest, ChangeFromARowListReturnsThereOnUndo) {
    KxBasicGroupAsset* g = group("FxGroup");
    auto* list = new KxLGRowList(g);
    FxEffect* loose = timed(1);
    FxEffect* other = timed(1);
    new KxLGEffectRow(loose);
    new KxLGEffectRow(other);
    list->addElement(other, KxLGRowList::atEnd);
    list->addElement(loose, KxLGRowList::atEnd);

    auto* cmd = new KxLGChangePrimaryAssetCommand(QbString("Change Asset"));
    cmd->setup(*loose->getId(), holder->getId(), nullptr);  // to the front of the asset
    EXPECT_EQ(run(cmd), QbCmd::Executed);
    EXPECT_EQ(order().front(), loose);
    EXPECT_EQ(list->getMembers(), (std::vector<KxSelectableElement*>{other}));
    undo();
    EXPECT_EQ(list->getMembers(), (std::vector<KxSelectableElement*>{other, loose}));
    EXPECT_EQ(loose->getAsset(0), nullptr);
    EXPECT_EQ(order(), (Effects{e3[0], e3[1], e3[2]}));
}

TEST_F(KxLGCommandTest, RefusedAssetChangesNothing) {
    // Makes the effect turn down the new asset, so the command ends as Failed and run disposes of
    // it.
    e3[0]->okToApply = 0;
    FxAsset* other = asset();
    auto* cmd = new KxLGChangePrimaryAssetCommand(QbString("Change Asset"));
    cmd->setup(*e3[0]->getId(), other->getId(), nullptr);
    EXPECT_EQ(run(cmd), QbCmd::Failed);
    EXPECT_EQ(e3[0]->getAsset(0), holder);
}

// Four commands whose target state already holds: an effect behind itself, an effect behind its
// present neighbour, the sole member of a list moved to that list's front, and a collapse on an
// asset that was given no row list. None may enter the history.
TEST_F(KxLGCommandTest, MovesThatChangeNothingAreNotKept) {
    auto* behindItself = new KxLGShiftEffectCommand(QbString("Shift Effect"));
    behindItself->setup(*holder->getId(), *e3[1]->getId(), e3[1]->getId());
    EXPECT_EQ(run(behindItself), QbCmd::ExecutedNoRecord);
    auto* samePlace = new KxLGShiftEffectCommand(QbString("Shift Effect"));
    samePlace->setup(*holder->getId(), *e3[1]->getId(), e3[0]->getId());
    EXPECT_EQ(run(samePlace), QbCmd::ExecutedNoRecord);

    KxBasicGroupAsset* g = group("FxGroup");
    auto* list = new KxLGRowList(g);
    FxEffect* logic = timed(1);
    new KxLGEffectRow(logic);
    list->addElement(logic, KxLGRowList::atEnd);
    auto* sameList = new KxLGReparentElementCmd(QbString("Reparent Logic Element"));
    sameList->setup(*logic->getId(), *g->getId(), nullptr);
    EXPECT_EQ(run(sameList), QbCmd::ExecutedNoRecord);

    auto* noList = new KxLGCollapseGroupCmd(QbString("Collapse Group"));
    noList->setGroup(holder->getId());
    EXPECT_EQ(run(noList), QbCmd::ExecutedNoRecord);
    EXPECT_EQ(cmds.getNumExecuted(), 0u);
}

// The copy is taken after the original ran but executed after it was undone. It must carry over
// the setup, and its own undo must find the original order again, which shows that it recorded the
// place for itself.
TEST_F(KxLGCommandTest, CloneKeepsTheSetupAndRecordsItsOwnPlace) {
    auto* cmd = new KxLGShiftEffectCommand(QbString("Shift Effect"));
    cmd->setup(*holder->getId(), *e3[2]->getId(), nullptr);
    EXPECT_EQ(run(cmd), QbCmd::Executed);
    EXPECT_EQ(order(), (Effects{e3[2], e3[0], e3[1]}));
    QbCmd* copy = cmd->clone();
    undo();
    EXPECT_EQ(order(), (Effects{e3[0], e3[1], e3[2]}));
    EXPECT_EQ(run(static_cast<KxCmd*>(copy)), QbCmd::Executed);
    EXPECT_EQ(order(), (Effects{e3[2], e3[0], e3[1]}));
    undo();
    EXPECT_EQ(order(), (Effects{e3[0], e3[1], e3[2]}));
}

TEST_F(KxLGCommandTest, ShiftSequenceReordersAndUndoes) {
    FxEffect* s[3];
    for (FxEffect*& e : s) {
        e = onLoad();
        top.addSequenceEffect(e);
    }
    auto* cmd = new KxLGShiftSequenceCmd(QbString("Shift Sequence"));
    // Null as the element to follow means the front, so the last sequence becomes the first.
    cmd->setup(*s[2]->getId(), nullptr);
    EXPECT_EQ(run(cmd), QbCmd::Executed);
    EXPECT_EQ(top.getSequenceList(), (Effects{s[2], s[0], s[1]}));
    undo();
    EXPECT_EQ(top.getSequenceList(), (Effects{s[0], s[1], s[2]}));
}

TEST_F(KxLGCommandTest, TogglesFlipTheirFlagWithoutDirtyingTheDocument) {
    auto* expand = new KxLGCollapseAssetCommand(QbString("Collapse Asset"));
    expand->setAsset(holder->getId());
    // Cloned before the first run. Both commands carry the same setup, yet the second one
    // collapses, because the command flips the current flag instead of setting a fixed value.
    auto* collapse = static_cast<KxLGCollapseAssetCommand*>(expand->clone());
    EXPECT_FALSE(expand->isVisible());
    EXPECT_FALSE(expand->isDirty());
    EXPECT_EQ(run(expand), QbCmd::Executed);
    EXPECT_TRUE(row->isExpanded());
    // The name id follows the direction taken: 3 after expanding, 2 after collapsing.
    EXPECT_EQ(expand->getLocalNameId(), 3u);
    EXPECT_EQ(run(collapse), QbCmd::Executed);
    EXPECT_FALSE(row->isExpanded());
    EXPECT_EQ(collapse->getLocalNameId(), 2u);
    EXPECT_FALSE(doc.modified);
    // One layout request for each of the two toggles.
    EXPECT_EQ(host.sizeDirty, 2);
}

// The command has to find its sequence by id at undo time, as the object it toggled is gone by
// then. A sequence under another id must stay as it is.
TEST_F(KxLGCommandTest, ToggleOfADeletedElementUndoesCleanly) {
    struct Case {
        const char* name;
        bool sameId;  // the element comes back under its old id (undone deletion)
        bool expandedAfter;
    };
    const Case cases[] = {
        {"made again under a new id: left alone", false, false},
        {"restored under its id: flipped back", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FxEffect* load = onLoad();
        new KxLGSequence(load);
        // Copied by value, because the element's own id does not outlive it.
        const KxElementId oldId = *load->getId();
        // A display toggle is undone with the visible step before it.
        auto* visible = new KxLGShiftEffectCommand(QbString("Shift Effect"));
        visible->setup(*holder->getId(), *e3[2]->getId(), nullptr);
        ASSERT_EQ(run(visible), QbCmd::Executed);
        auto* cmd = new KxLGCollapseSequenceCmd(QbString("Collapse Sequence"));
        cmd->setSequence(load->getId());
        ASSERT_EQ(run(cmd), QbCmd::Executed);
        EXPECT_EQ(cmd->getLocalNameId(), 5u);
        remove(load);  // frees the element and the id it owned

        FxEffect* again = onLoad();
        if (c.sameId) again->setId(oldId);
        auto* sequence = new KxLGSequence(again);
        // Set to collapsed so that a flip by the undo shows up as expanded.
        sequence->setExpanded(false);
        // This one undo takes back both the toggle and the shift, so the effect order is checked
        // along with the flag.
        undo();
        EXPECT_EQ(sequence->isExpanded(), c.expandedAfter);
        EXPECT_EQ(order(), (Effects{e3[0], e3[1], e3[2]}));
    }
}

// The second round starts from the state the first one left, so both directions of the toggle are
// covered, and the name id is 6 or 7 accordingly. The flag itself changes either way; the layout
// setting decides just whether the host is asked for a new size.
TEST_F(KxLGCommandTest, ExpandMomentsAsksForLayoutOnlyWhenWanted) {
    FxEffect* load = onLoad();
    auto* sequence = new KxLGSequence(load);
    for (bool layout : {true, false}) {
        SCOPED_TRACE(layout);
        // Reset for each round so that the count below belongs to one command.
        host.sizeDirty = 0;
        auto* cmd = new KxLGExpandMomentsCmd(QbString("Expand Moments"));
        cmd->setSequence(load->getId());
        cmd->setLayout(layout);
        const bool before = sequence->areMomentsExpanded();
        EXPECT_EQ(run(cmd), QbCmd::Executed);
        EXPECT_NE(sequence->areMomentsExpanded(), before);
        EXPECT_EQ(cmd->getLocalNameId(), before ? 6u : 7u);
        EXPECT_EQ(host.sizeDirty, layout ? 1 : 0);
    }
}
