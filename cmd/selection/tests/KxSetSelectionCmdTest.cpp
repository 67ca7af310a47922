/*
 * Runs the selecting and sub-selecting commands on a real document and compares the managers'
 * state after execute, undo and redo. Each test builds leaves, groups or effects, sets a starting
 * selection directly with select(), which leaves no undo step, and then sends commands through
 * run(). The result code tells whether a step was recorded: Executed goes on the history,
 * ExecutedNoRecord does not. Steps of one test share one history, so an undo takes back the latest
 * recorded command.
 */
#include <framework/KxWire.h>
#include <selection/KxDeSubSelectCmd.h>
#include <selection/KxSelectAllCmd.h>
#include <selection/KxSetSelectionCmd.h>
#include <selection/KxSubSelectCmd.h>

#include <cmdtestsupport/KxCmdTestDoc.h>

#include <algorithm>

namespace {
class KxSetSelectionCmdTest : public KxCmdTestDoc {
protected:
    // Builds a request but does not run it. The caller must pass the result to run(), which hands
    // it to the command manager or disposes of it on failure. Without `toggle` the elements are
    // meant to replace the selection; with it they are switched in or out of what is selected.
    KxSetSelectionCmd* selectCmd(const std::vector<KxSelectableElement*>& elements,
                                 bool toggle = false) {
        auto* cmd = new KxSetSelectionCmd(QbString("Select"), nullptr);
        for (KxSelectableElement* e : elements) cmd->appendSelection(e);
        cmd->setToggle(toggle);
        return cmd;
    }
    // The selection as a set, for checks where the order does not matter.
    std::vector<uint32_t> selectedSet() const {
        std::vector<uint32_t> list = selectedNumbers();
        std::sort(list.begin(), list.end());
        return list;
    }
    // Sorted in the same way as selectedSet(), so that the two can be compared directly.
    static std::vector<uint32_t> setOf(const std::vector<KxSelectableElement*>& elements) {
        std::vector<uint32_t> list = numbers(elements);
        std::sort(list.begin(), list.end());
        return list;
    }
};

TEST_F(KxSetSelectionCmdTest, EmptyRequestClearsOrDoesNothing) {
    KxTestLeaf* a = leaf();
    KxTestLeaf* b = leaf();
    // Nothing selected: nothing to clear, and toggling nothing changes nothing.
    EXPECT_EQ(run(selectCmd({})), QbCmd::ExecutedNoRecord);
    select({a, b});
    EXPECT_EQ(run(selectCmd({}, true)), QbCmd::ExecutedNoRecord);
    // Neither of the two requests above may leave a step, or the user would have an undo that
    // changes nothing.
    EXPECT_EQ(cmds.getNumExecuted(), 0u);

    // Kept unsorted on purpose: the comparison after the undo then also checks that the order,
    // most recent first, comes back.
    const std::vector<uint32_t> before = selectedNumbers();
    ASSERT_EQ(run(selectCmd({})), QbCmd::Executed);
    EXPECT_TRUE(selectedNumbers().empty());
    EXPECT_FALSE(doc.modified);  // selecting is no change of the document
    ASSERT_EQ(undo(), QbCmd::Unexecuted);
    EXPECT_EQ(selectedNumbers(), before);
    ASSERT_EQ(redo(), QbCmd::Executed);
    EXPECT_TRUE(selectedNumbers().empty());
}

TEST_F(KxSetSelectionCmdTest, ReplacingTheSelection) {
    KxTestLeaf* a = leaf();
    KxTestLeaf* b = leaf();
    KxTestLeaf* c = leaf();
    select({a, b});
    // One element already part of the selection keeps the larger selection.
    EXPECT_EQ(run(selectCmd({a})), QbCmd::ExecutedNoRecord);
    EXPECT_EQ(selectedSet(), setOf({a, b}));
    // One element not selected becomes the whole selection.
    ASSERT_EQ(run(selectCmd({c})), QbCmd::Executed);
    EXPECT_EQ(selectedSet(), setOf({c}));
    // Brings back {a, b} as the start for the next case and takes the step for {c} off the
    // executed history, which the count below relies on.
    undo();
    EXPECT_EQ(selectedSet(), setOf({a, b}));

    // Two elements replace the selection by exactly those two; the clearing
    // child and the command are one step.
    ASSERT_EQ(run(selectCmd({b, c})), QbCmd::Executed);
    EXPECT_EQ(selectedSet(), setOf({b, c}));
    // The request for {a} was not recorded and the one for {c} was undone, so {b, c} is the one
    // step left. A clearing child recorded on its own would make this 2.
    EXPECT_EQ(cmds.getNumExecuted(), 1u);
    ASSERT_EQ(undo(), QbCmd::Unexecuted);
    EXPECT_EQ(selectedSet(), setOf({a, b}));
    ASSERT_EQ(redo(), QbCmd::Executed);
    EXPECT_EQ(selectedSet(), setOf({b, c}));
}

TEST_F(KxSetSelectionCmdTest, TogglingNeverLeavesAGroupAndItsMemberSelected) {
    KxTestLeaf* member = leaf();
    KxTestLeaf* inner = leaf();
    KxBasicGroupAsset* sub = group({inner});
    // The nesting is outer > (member, sub > inner), so `member` lies one level below `outer` and
    // `inner` two levels.
    KxBasicGroupAsset* outer = group({member, sub});
    KxTestLeaf* loose = leaf();

    // A member of a selected group: the member in, the group out.
    select({outer});
    ASSERT_EQ(run(selectCmd({member}, true)), QbCmd::Executed);
    EXPECT_EQ(selectedSet(), setOf({member}));
    // The command took `outer` out without being asked to by name, so undo has to restore more
    // than the element in the request.
    undo();
    EXPECT_EQ(selectedSet(), setOf({outer}));

    // A group while a member deep below it is selected: the group in, the
    // member out.
    select({inner, loose});
    ASSERT_EQ(run(selectCmd({outer}, true)), QbCmd::Executed);
    // `loose` is no relative of `outer` and stays selected, which tells toggling apart from
    // replacing.
    EXPECT_EQ(selectedSet(), setOf({outer, loose}));

    // A selected asset without selected relatives goes out.
    ASSERT_EQ(run(selectCmd({loose}, true)), QbCmd::Executed);
    EXPECT_EQ(selectedSet(), setOf({outer}));
}

TEST_F(KxSetSelectionCmdTest, SelectAllByChoice) {
    KxTestLeaf* a = leaf();
    KxTestLeaf* b = leaf();
    // One effect sits on an asset and the other on none; the second is marked as an initiator so
    // that the choices below can tell them apart.
    KxTestEffect* plain = effect(a);
    KxTestEffect* initiator = effect();
    initiator->setIsInitiator(1);
    KxWire* wire =
        effects.createWire(initiator->getId(), 0, plain->getId(), 0, &KxElementId::mygInvalidID);
    ASSERT_NE(wire, nullptr);

    struct Case {
        const char* name;
        KxSelectAllCmd::KxSelectAllChoices choice;
        std::vector<KxSelectableElement*> expected;
    };
    // ALL_ELEMENTS takes in the wire and both effects besides the assets, five in all. ALL_EFFECTS
    // yields `plain` alone: the initiator and the wire stay out.
    const Case cases[] = {
        {"everything", KxSelectAllCmd::ALL_ELEMENTS, {wire, plain, initiator, a, b}},
        {"assets", KxSelectAllCmd::ALL_ASSETS, {a, b}},
        {"effects but initiators", KxSelectAllCmd::ALL_EFFECTS, {plain}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The round before ended with a redo and left its elements selected; without this the
        // check for an empty selection after the undo would fail.
        select({});
        auto* cmd = new KxSelectAllCmd(QbString("Select All"), nullptr);
        cmd->setSelectAllChoice(c.choice);
        ASSERT_EQ(run(cmd), QbCmd::Executed);
        EXPECT_EQ(selectedSet(), setOf(c.expected));
        // Redo makes the same selection, not a toggled one.
        undo();
        EXPECT_TRUE(selectedNumbers().empty());
        ASSERT_EQ(redo(), QbCmd::Executed);
        EXPECT_EQ(selectedSet(), setOf(c.expected));
    }
}

TEST_F(KxSetSelectionCmdTest, SelectAllShowsHiddenAssetsFirstAndUndoHidesThemAgain) {
    KxTestLeaf* a = leaf();
    KxTestLeaf* b = leaf();
    // Hidden directly through the manager, so the history holds the command alone and a single
    // undo must reverse both the showing and the selecting.
    assets.hideAsset(b);
    ASSERT_EQ(run(new KxSelectAllCmd(QbString("Select All"), nullptr)), QbCmd::Executed);
    EXPECT_EQ(assets.numAssetsHidden(), 0u);
    EXPECT_EQ(selectedSet(), setOf({a, b}));
    undo();
    EXPECT_TRUE(selectedNumbers().empty());
    EXPECT_EQ(assets.getHiddenAssets(), std::vector<KxAsset*>{b});
}

TEST_F(KxSetSelectionCmdTest, SubSelectionUndoRestoresWhatWasThere) {
    KxTestLeaf* a = leaf();
    KxTestLeaf* b = leaf();
    auto subSelect = [&](KxSelectableElement* e) {
        auto* cmd = new KxSubSelectCmd(QbString("Sub"), nullptr);
        cmd->setElement(e);
        return run(cmd);
    };
    ASSERT_EQ(subSelect(a), QbCmd::Executed);
    ASSERT_EQ(subSelect(b), QbCmd::Executed);
    // One element at a time is sub-selected: b has taken the place of a. The undos then walk back
    // from b to a and from a to nothing, so each command remembers what it replaced.
    EXPECT_EQ(subSelection.getSubSelectedElementId().getIdNum(), b->getId()->getIdNum());
    undo();
    EXPECT_EQ(subSelection.getSubSelectedElementId().getIdNum(), a->getId()->getIdNum());
    undo();
    EXPECT_FALSE(subSelection.hasSubSelection());
    EXPECT_FALSE(doc.modified);

    // Clearing: undo sub-selects again only what was sub-selected.
    for (bool was : {true, false}) {
        SCOPED_TRACE(was ? "was sub-selected" : "was not");
        if (was) subSelection.subSelect(a->getId());
        auto* cmd = new KxDeSubSelectCmd(QbString("DeSub"), nullptr);
        cmd->setElement(a);
        // Clearing is recorded even when nothing was sub-selected. The undo must then leave a
        // alone, not sub-select it merely because the command names it.
        ASSERT_EQ(run(cmd), QbCmd::Executed);
        EXPECT_FALSE(subSelection.hasSubSelection());
        undo();
        EXPECT_EQ(subSelection.elementIsSubSelected(a->getId()), was);
        // In the first round the undo has sub-selected a again; the second round must start
        // without it.
        subSelection.clearSubSelection();
    }
}
}  // namespace
