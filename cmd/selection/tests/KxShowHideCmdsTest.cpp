/*
 * Runs the commands that hide and show assets and checks the asset manager's hidden list after
 * execute, undo and redo. Starting states are set directly through select() and hideAsset(),
 * outside the history, so undo and redo act on the commands alone. The list is compared as a
 * vector, so the order of the hidden assets counts as well as their number.
 */
#include <selection/KxHideAssetCommand.h>
#include <selection/KxHideUnselectedAssetsCmd.h>
#include <selection/KxShowAllCmd.h>
#include <selection/KxShowAssetCommand.h>

#include <cmdtestsupport/KxCmdTestDoc.h>

namespace {
using Assets = std::vector<KxAsset*>;
using KxShowHideCmdsTest = KxCmdTestDoc;

TEST_F(KxShowHideCmdsTest, HideSelectedAndUndoShowsThem) {
    KxTestLeaf* a = leaf();
    KxTestLeaf* b = leaf();
    select({a});
    ASSERT_EQ(run(new KxHideAssetCommand(QbString("Hide"), nullptr)), QbCmd::Executed);
    EXPECT_EQ(assets.getHiddenAssets(), Assets{a});
    ASSERT_EQ(undo(), QbCmd::Unexecuted);
    EXPECT_TRUE(assets.getHiddenAssets().empty());
    EXPECT_EQ(assets.isAssetHidden(b), 0);
}

TEST_F(KxShowHideCmdsTest, HideUnselectedRedoHidesWhatTheFirstRunHid) {
    KxTestLeaf* a = leaf();
    KxTestLeaf* b = leaf();
    KxTestLeaf* c = leaf();
    select({a});
    ASSERT_EQ(run(new KxHideUnselectedAssetsCmd(QbString("HideOthers"), nullptr)), QbCmd::Executed);
    // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
    EXPECT_EQ(assets.getHiddenAssets(), (Assets{b, c}));
    undo();
    EXPECT_TRUE(assets.getHiddenAssets().empty());
    // Another selection by now makes no difference to the redo.
    select({b});
    ASSERT_EQ(redo(), QbCmd::Executed);
    EXPECT_EQ(assets.getHiddenAssets(), (Assets{b, c}));
}

TEST_F(KxShowHideCmdsTest, HideUnselectedWithEverythingSelectedHidesNothing) {
    KxTestLeaf* a = leaf();
    // The leaf inside the group is not selected itself; it must stay visible because its group is.
    KxBasicGroupAsset* g = group({leaf()});
    select({a, g});
    ASSERT_EQ(run(new KxHideUnselectedAssetsCmd(QbString("HideOthers"), nullptr)), QbCmd::Executed);
    EXPECT_EQ(cmds.getNumExecuted(), 1u);
    EXPECT_TRUE(assets.getHiddenAssets().empty());
    // With nothing hidden by the first run, neither undo nor redo may touch an asset.
    undo();
    redo();
    EXPECT_TRUE(assets.getHiddenAssets().empty());
}

TEST_F(KxShowHideCmdsTest, ShowAllAndUndoHidesTheSameAgain) {
    KxTestLeaf* a = leaf();
    KxTestLeaf* b = leaf();
    // Nothing hidden: still a step, and its undo hides nothing.
    ASSERT_EQ(run(new KxShowAllCmd(QbString("ShowAll"), nullptr)), QbCmd::Executed);
    undo();
    EXPECT_TRUE(assets.getHiddenAssets().empty());

    // b is hidden before a, the reverse of their creation, so the final check shows that undo
    // restores the order of hiding: {b, a}, not {a, b}.
    assets.hideAsset(b);
    assets.hideAsset(a);
    ASSERT_EQ(run(new KxShowAllCmd(QbString("ShowAll"), nullptr)), QbCmd::Executed);
    EXPECT_TRUE(assets.getHiddenAssets().empty());
    undo();
    EXPECT_EQ(assets.getHiddenAssets(), (Assets{b, a}));
}

TEST_F(KxShowHideCmdsTest, ShowOneAssetOrAWholeGroup) {
    KxTestLeaf* x = leaf();
    KxTestLeaf* y = leaf();
    KxTestLeaf* z = leaf();
    KxBasicGroupAsset* inner = group({y});
    // y lies one group deeper than x and z, so showing `g` has to reach through `inner`.
    KxBasicGroupAsset* g = group({x, inner, z});
    KxBasicGroupAsset* empty = group({});
    KxTestLeaf* single = leaf();
    auto show = [&](KxAsset* asset) {
        auto* cmd = new KxShowAssetCommand(QbString("Show"), nullptr);
        cmd->setAssetId(asset->getId());
        return run(cmd);
    };

    // Partly hidden: all shown; undo hides every single member, also the
    // one that was visible before.
    assets.hideAsset(y);
    ASSERT_EQ(show(g), QbCmd::Executed);
    EXPECT_EQ(assets.isAssetHidden(g), 0);
    undo();
    // The list names the leaves x, y and z, not the groups `inner` or `g`.
    EXPECT_EQ(assets.getHiddenAssets(), (Assets{x, y, z}));

    ASSERT_EQ(show(empty), QbCmd::Executed);
    undo();
    // Still the three leaves from the undo before: an empty group has no member to hide.
    EXPECT_EQ(assets.getHiddenAssets().size(), 3u);

    assets.hideAsset(single);
    ASSERT_EQ(show(single), QbCmd::Executed);
    EXPECT_EQ(assets.isAssetHidden(single), 0);
    undo();
    EXPECT_EQ(assets.isAssetHidden(single), 1);

    // A new command names no asset: it fails and leaves no step.
    const uint32_t steps = cmds.getNumExecuted();
    EXPECT_EQ(run(new KxShowAssetCommand(QbString("Show"), nullptr)), QbCmd::Failed);
    EXPECT_EQ(cmds.getNumExecuted(), steps);
}
}  // namespace
