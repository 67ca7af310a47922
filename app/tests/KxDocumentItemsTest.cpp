// Group and ungroup through the group library's registered commands, the
// publish sequence on a manual clock, and the dialog and preview items that
// stay disabled until their part of the program is there.

#include "ShellFakeLeaf.h"
#include "ShellFixture.h"

#include <app/KxDoc.h>
#include <app/KxDocumentItems.h>
#include <basics/QbCmdRegistryHandle.h>
#include <basics/QbCompletionTask.h>
#include <framework/KxAsset.h>
#include <framework/KxGroupAsset.h>
#include <framework/KxMetaMgr.h>
#include <managers/KxAssetMgr.h>
#include <managers/KxCmd.h>
#include <managers/KxCmdMgr.h>
#include <managers/KxFileMgr.h>
#include <managers/KxSelectionMgr.h>
#include <platformui/Command.h>
#include <testsupport/ScratchDir.h>

#include <string>
#include <vector>

// Runs a document's commands by number and checks what they do to the selection, the groups, the
// undo history and the state of the items. The fixture opens one document with four leaves; a test
// picks assets with select() or groupOf(), then asks state() or runs a command. The hooks in
// kxDocumentItemSlots() outlive a single test: tests fill or empty them to switch items on and
// off, and TearDown clears them again. SetUp registers the group library before the document is
// made, because the group and ungroup commands come from it.
void FuncRegisterKxGroupAssetDll();

namespace {

// Stands for deleting the emptied group: undo of the whole step is the
// ungroup commands' own.
class ItemsKeepCmd : public KxCmd {
public:
    explicit ItemsKeepCmd(KxMetaMgr* mgr) : KxCmd(QbString(), mgr) {}
    QbCmd* clone() const override { return new ItemsKeepCmd(*this); }
    // Reports success without touching the asset, so an emptied group stays alive and a test can
    // still ask it for its size after ungrouping.
    Result doExecute() override { return Executed; }
    Result doUnexecute() override { return Unexecuted; }
};

// Records the actions it is given in order. A browser preview is logged as 0, the same entry that
// doAction(0) would leave. The fixed answers, state 2 and a refusal of action 4 alone, are what
// the checked and enabled tests below rest on.
class ItemsFakePreview : public KxPreviewControl {
public:
    void previewInBrowser() override { actions.push_back(0); }
    void doAction(int action) override { actions.push_back(action); }
    bool canDoAction(int action) const override { return action != 4; }
    int getState() const override { return 2; }
    std::vector<int> actions;
};

class KxDocumentItemsTest : public ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        ASSERT_TRUE(ShellFakeLeaf::loadClass(dir));
        FuncRegisterKxGroupAssetDll();
        // Ungrouping is off while this slot is empty, so the fixture fills it for each test.
        kxDocumentItemSlots().makeDeleteAsset = [](KxMetaMgr* m, KxAsset*) -> KxCmd* {
            return new ItemsKeepCmd(m);
        };
        doc = app.newDocument();
        ASSERT_NE(doc, nullptr);
        // The reference to the pointer lets the loop fill the array itself. It has to follow
        // newDocument(), since addAsset() takes its managers from doc.
        for (auto*& leaf : leaves) leaf = addAsset(KxElementType());
    }
    void TearDown() override {
        while (!app.getDocuments().empty()) app.closeDocument(app.getDocuments().front().get());
        // The lambdas set by tests capture locals by reference and must not be left for the next
        // test to call.
        kxDocumentItemSlots() = {};
        ShellFakeLeaf::unloadClass();
        ShellFixture::TearDown();
    }
    // A bad type: a plain leaf.
    ShellFakeLeaf* addAsset(KxElementType type) {
        ShellFakeLeaf* asset = type.isBad() ? new ShellFakeLeaf(doc->getMetaMgr())
                                            : new ShellTypedLeaf(doc->getMetaMgr(), type);
        asset->genVrml();
        EXPECT_TRUE(doc->getAssetMgr()->addAsset(asset, 0, 0));
        return asset;
    }
    KxSelectionMgr* selection() {
        return static_cast<KxSelectionMgr*>(doc->getMetaMgr()->getSelectionMgr());
    }
    void select(const std::vector<KxAsset*>& assets) {
        std::vector<KxElementId> ids;
        for (KxAsset* asset : assets) ids.push_back(*asset->getId());
        selection()->select(ids);
    }
    // Asks only for the item's state and does not run the command. The answer holds for the
    // selection and slots of that moment, so ask again after changing either.
    plat::ui::CommandState state(int id) {
        plat::ui::CommandState s(id);
        doc->commands().update(s);
        return s;
    }
    // Relies on the group command leaving the new group as the sole selection. The cast gives null
    // if something else is selected, so callers assert the result before using it.
    KxBasicGroupAsset* groupOf(const std::vector<KxAsset*>& assets) {
        select(assets);
        EXPECT_TRUE(doc->commands().run(15047));
        EXPECT_EQ(selection()->numSelectedElems(), 1u);
        return dynamic_cast<KxBasicGroupAsset*>(selection()->getSelectedElement(0));
    }
    size_t topCount() { return doc->getAssetMgr()->getAssetList()->size(); }

    testsupport::ScratchDir dir;
    KxDoc* doc = nullptr;
    ShellFakeLeaf* leaves[4] = {};
};

TEST_F(KxDocumentItemsTest, GroupLeavesSoundsOutSelectsTheGroupAndSaysSo) {
    ShellFakeLeaf* sound = addAsset(ShellTypedLeaf::makeType("KxSoundAsset"));
    select({sound});
    EXPECT_FALSE(state(15047).enabled()) << "only a sound selected";

    // Announced before grouping, because the message comes up while the command runs.
    expectMessage(61476);
    KxBasicGroupAsset* group = groupOf({sound, leaves[0], leaves[1]});
    ASSERT_NE(group, nullptr);
    // The sound was selected first, yet the group holds just the two leaves, in their order.
    EXPECT_EQ(group->getAssetList(), (std::vector<KxAsset*>{leaves[0], leaves[1]}));
    EXPECT_EQ(shownMessages().size(), 1u);

    // A member of a group cannot be grouped again from inside it.
    select({leaves[0], leaves[2]});
    EXPECT_FALSE(state(15047).enabled());
    select({leaves[2], leaves[3]});
    EXPECT_TRUE(state(15047).enabled());
}

TEST_F(KxDocumentItemsTest, UngroupingTwoGroupsIsOneUndoStep) {
    KxBasicGroupAsset* first = groupOf({leaves[0], leaves[1]});
    KxBasicGroupAsset* second = groupOf({leaves[2], leaves[3]});
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    select({leaves[0]});
    EXPECT_FALSE(state(15062).enabled()) << "no group selected";

    select({first, second});
    ASSERT_TRUE(state(15062).enabled());
    ASSERT_TRUE(doc->commands().run(15062));
    EXPECT_EQ(first->getSize(), 0);
    EXPECT_EQ(second->getSize(), 0);
    // Two members released from each of the two groups make four selected assets.
    EXPECT_EQ(selection()->numSelectedElems(), 4u);

    // A single undo has to refill both groups; if each were its own step, one of them would still
    // have size 0.
    ASSERT_EQ(doc->getCmdMgr()->unexecute(QbCompletionTask::theNullTask), QbCmd::Unexecuted);
    EXPECT_EQ(first->getSize(), 2);
    EXPECT_EQ(second->getSize(), 2);

    // Without a way to delete the emptied group the item is off.
    kxDocumentItemSlots().makeDeleteAsset = {};
    // The undo gave this group its two members back, so the empty slot is the only reason left for
    // the item to be off.
    select({first});
    EXPECT_FALSE(state(15062).enabled());
}

TEST_F(KxDocumentItemsTest, PublishAsksForTheFileAndKeepsProgressUpTwoSeconds) {
    std::vector<std::string> steps;
    long now = 100;
    KxDocumentItemSlots& slots = kxDocumentItemSlots();
    slots.beginPublishProgress = [&](KxDoc&) { steps.push_back("begin"); };
    slots.endPublishProgress = [&](KxDoc&) { steps.push_back("end"); };
    // The clock stands still at 100, so publishing seems to take 0 seconds and the full 2000 ms
    // are waited. The sleep hook merely records the wait, so the test itself does not pause.
    slots.clockSeconds = [&] { return now; };
    slots.sleep = [&](long ms) { steps.push_back("sleep " + std::to_string(ms)); };

    // A default result does not carry IDOK and so counts as a cancelled dialog.
    harness.files().answer(plat::ui::FileResult{});
    ASSERT_TRUE(doc->commands().run(15074));
    EXPECT_TRUE(steps.empty()) << "a cancelled dialog publishes nothing";

    plat::ui::FileResult chosen;
    chosen.button = plat::ui::IDOK;
    chosen.folder = dir.path();
    chosen.names = {"site.wrl"};
    harness.files().answer(chosen);
    ASSERT_TRUE(doc->commands().run(15074));
    EXPECT_EQ(steps, (std::vector<std::string>{"begin", "sleep 2000", "end"}));
    ASSERT_EQ(harness.files().requests().size(), 2u);

    // One that took a second waits one more.
    steps.clear();
    slots.beginPublishProgress = {};
    // Each reading moves the clock on by one: 100 at the start and 101 at the end make one second,
    // leaving 2 - 1 = 1 second, or 1000 ms. An extra reading in the publish code would change this
    // figure. The empty begin hook is skipped while sleep and end still run.
    slots.clockSeconds = [&] { return now++; };
    ASSERT_FALSE(doc->getFileMgr()->getPubDir().empty()) << "the chosen file is kept";
    ASSERT_TRUE(doc->commands().run(15074));
    EXPECT_EQ(steps, (std::vector<std::string>{"sleep 1000", "end"}));
    EXPECT_EQ(harness.files().requests().size(), 2u) << "not asked again";
}

TEST_F(KxDocumentItemsTest, DialogAndPreviewItemsFollowTheirSlots) {
    for (int id : {15069, 15076, 16158, 15073, 16281, 16126, 16125, 16128})
        EXPECT_FALSE(state(id).enabled()) << id;
    EXPECT_FALSE(state(15022).enabled()) << "no colour background command registered";

    int treeRuns = 0;
    kxDocumentItemSlots().treeList = [&](KxDoc&) { ++treeRuns; };
    ItemsFakePreview preview;
    kxDocumentItemSlots().previewOf = [&](KxDoc&) { return &preview; };
    EXPECT_TRUE(state(15076).enabled());
    ASSERT_TRUE(doc->commands().run(15076));
    EXPECT_EQ(treeRuns, 1);

    EXPECT_TRUE(state(16126).enabled());
    // The preview's state 2 checks this item and leaves 16125 unchecked.
    EXPECT_EQ(state(16126).checked(), 1) << "playing";
    EXPECT_EQ(state(16125).checked(), 0);
    // This item depends on action 4, the one the fake preview refuses.
    EXPECT_FALSE(state(16128).enabled());
    ASSERT_TRUE(doc->commands().run(16281));
    ASSERT_TRUE(doc->commands().run(15073));
    // 16281 sends action 1, and 15073 leaves the 0.
    EXPECT_EQ(preview.actions, (std::vector<int>{1, 0}));
}

TEST_F(KxDocumentItemsTest, SplitTextWantsAGroupHoldingText) {
    std::vector<int> splits;
    kxDocumentItemSlots().splitText = [&](KxMetaMgr*, int type) { splits.push_back(type); };
    ShellFakeLeaf* letter = addAsset(ShellTypedLeaf::makeType("KxLetterAsset"));
    KxBasicGroupAsset* plain = groupOf({leaves[0], leaves[1]});
    ASSERT_NE(plain, nullptr);
    // groupOf() left the plain group selected, so it is the lack of text that keeps the item off,
    // not the lack of a group.
    EXPECT_FALSE(state(16215).enabled());
    KxBasicGroupAsset* withText = groupOf({letter, leaves[2]});
    ASSERT_NE(withText, nullptr);
    for (int id : {16215, 16216, 16217}) EXPECT_TRUE(state(id).enabled()) << id;
    ASSERT_TRUE(doc->commands().run(16217));
    // The command number picks the split type passed to the hook: 16217 gives 2.
    EXPECT_EQ(splits, std::vector<int>{2});
    kxDocumentItemSlots().splitText = {};
    EXPECT_FALSE(state(16215).enabled());
}

}  // namespace
