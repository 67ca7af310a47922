/*
 * Checks how assets are grouped, ungrouped and moved between groups, and that undo and redo give
 * back the exact order. The fixture sets up a document with a row list on its top group. Tests add
 * leaves, run commands through the command manager and compare two views of a group, its member
 * list and its row list, which have to agree wherever rows exist. Further tests cover registration
 * by name, a definition that cannot be read, refused commands, and reconnecting a group's nodes
 * after reading.
 */
#include <basics/QbCmdRegistryHandle.h>
#include <basics/QbTaskRegistrar.h>
#include <group/KxGroupAsset.h>
#include <group/KxGroupCommands.h>
#include <linkgraph/KxLGFactories.h>
#include <linkgraph/KxLGRowList.h>
#include <managers/KxErrorMgr.h>
#include <platformui_testing/Harness.h>
#include <scenecore/ZvGroup.h>
#include <scenecore/ZvProtoUse.h>
#include <scenecore/ZvTransform.h>

#include <memory>
#include <vector>

#include <cmdtestsupport/KxCmdTestDoc.h>
#include "AssetRoundTrip.h"

// SetUp calls this directly, and the first test then looks the same name up in the task registrar.
void FuncRegisterKxGroupAssetDll();

namespace {

class KxGroupAssetTest : public KxCmdTestDoc {
protected:
    // The base goes first because it provides the top group that the row list is hung on. The
    // resource manager is restarted before the group library registers.
    void SetUp() override {
        KxCmdTestDoc::SetUp();
        KxResourceMgr::reset();
        KxResourceMgr::startup();
        FuncRegisterKxGroupAssetDll();
        // Rows and row lists are read back by their type names.
        KxLGRegisterContainerTypes();
        // The document's row list, as the program hangs it on the top group.
        topRows = new KxLGRowList(top);
    }
    // Takes things down in the reverse order of SetUp: the document goes while the resource
    // manager is still up.
    void TearDown() override {
        KxCmdTestDoc::TearDown();
        KxResourceMgr::reset();
    }

    // Answers null when the group has no row list, since the cast of a null pointer is null.
    static KxLGRowList* rowsOf(KxBasicGroupAsset* group) {
        return dynamic_cast<KxLGRowList*>(group->getGenericData("RowList"));
    }
    // A group without a row list and one with an empty list both give an empty vector. A test that
    // must tell them apart asks rowsOf instead.
    static std::vector<KxSelectableElement*> rowOrder(KxBasicGroupAsset* group) {
        KxLGRowList* rows = rowsOf(group);
        return rows != nullptr ? rows->getMembers() : std::vector<KxSelectableElement*>{};
    }
    // Copies the pointers, so comparisons go by identity and position, and a lost or doubled
    // member shows up too.
    static std::vector<KxSelectableElement*> memberOrder(KxBasicGroupAsset* group) {
        return {group->getAssetList().begin(), group->getAssetList().end()};
    }
    // Gives the rows their places on screen. It must run after the leaves are made and before
    // grouping when a test depends on sorting by rows.
    void layoutRows() { topRows->layout({0, 0}, true); }

    // Groups the assets the way the program's Group item does.
    KxGroupAsset* grouped(const std::vector<KxAsset*>& members) {
        // Not deleted here: the command is expected to be held by the manager after it runs, which
        // is also why it can still be asked for its asset below.
        auto* cmd = new KxCreateGroupAssetCommand(QbString(), nullptr);
        for (KxAsset* member : members) cmd->append(member);
        EXPECT_EQ(cmd->doCreateGroup(&meta), QbCmd::Executed);
        EXPECT_TRUE(cmd->isHeldByManager());
        // Null when no group was made, so callers assert on the result before using it.
        return dynamic_cast<KxGroupAsset*>(cmd->getAsset());
    }

    // Moves the asset to the place right after the anchor, or to the front of the group when the
    // anchor is null. Asset and group must not be null, because their ids are read
    // unconditionally.
    QbCmd::Result changeGroup(KxAsset* asset, KxAsset* group, KxAsset* anchor) {
        auto* cmd = new KxChangeGroupCmd(QbString("Change Group"));
        cmd->setup(asset->getId(), group->getId(), anchor != nullptr ? anchor->getId() : nullptr);
        return KxCmdMgr::executeFor(&meta, cmd);
    }

    // Set again for each test by SetUp. Once a test has called destroyMe on the list, layoutRows
    // must not be used, as this pointer is not cleared.
    KxLGRowList* topRows = nullptr;
};

using Elements = std::vector<KxSelectableElement*>;

// A member that records where it was asked to reconnect, and can fail.
class KxGroupProbeLeaf : public KxTestLeaf {
public:
    using KxAsset::reconnect;
    using KxTestLeaf::KxTestLeaf;
    // Records the root before answering, so a call that reports failure is counted as well.
    int reconnect(ZvCullingGroup* root, long) override {
        roots.push_back(root);
        return answer;
    }
    // One entry per call, in call order; the size therefore tells how often the member was
    // reached.
    std::vector<ZvCullingGroup*> roots;
    // 1 lets the group go on to its next member, 0 makes it stop.
    int answer = 1;
};

TEST_F(KxGroupAssetTest, LibraryValuesAndRegisteredCommands) {
    // A registrar made here sees what SetUp registered, so the names are shared between registrar
    // objects.
    QbTaskRegistrar tasks;
    EXPECT_TRUE(tasks.isMember(QbString("FuncRegisterKxGroupAssetDll")));
    EXPECT_TRUE(tasks.isMember(QbString("FuncKxGroupAssetForceInitOfTypeID")));
    const KxElementType type = KxGroupAsset::getClassTypeId();
    EXPECT_EQ(type.getName(), QbString("GroupAsset"));
    EXPECT_EQ(type.getParent(), KxBasicGroupAsset::getClassTypeId());

    // Made outside any command and never added to the document, so the test itself has to destroy
    // and delete it.
    auto* bare = new KxGroupAsset(&meta);
    EXPECT_NE(bare->getProtoDef(), nullptr);
    EXPECT_FALSE(bare->hasPlanarFeedback());
    EXPECT_EQ(bare->getDllName(), QbString("group"));
    EXPECT_EQ(bare->getTitleId(), 1u);
    EXPECT_EQ(bare->getDefaultName(), QbString("Group"));
    bare->destroy();
    delete bare;

    // The shell and the wiring view find the commands by name.
    QbCmdRegistryHandle commands;
    struct Case {
        const char* name;
        const char* base;
    };
    for (const Case& c : {Case{"KxCreateGroupAssetCommand", "KxCreateAssetCommand"},
                          Case{"KxUngroupCmd", "KxCmd"}, Case{"KxChangeGroupCmd", "KxCmd"}}) {
        // The caller owns what the registry creates. The assertion stops the test before a null
        // result is dereferenced.
        std::unique_ptr<QbCmd> made(commands.create(QbString(c.name)));
        ASSERT_NE(made, nullptr) << c.name;
        EXPECT_TRUE(made->isOfType(QbString(c.name))) << c.name;
        EXPECT_TRUE(made->isOfType(QbString(c.base))) << c.name;
        // Shows that isOfType can also say no; a version that accepted every name would pass the
        // two checks above.
        EXPECT_FALSE(made->isOfType(QbString("KxLGReparentElementCmd"))) << c.name;
    }
    KxCreateGroupAssetCommand group(QbString(), &meta);
    EXPECT_EQ(group.getLocalName(), QbString("Group"));
    KxUngroupCmd ungroup(QbString(), &meta);
    EXPECT_EQ(ungroup.getLocalName(), QbString("Ungroup"));
}

TEST_F(KxGroupAssetTest, MissingDefinitionPostsMessageFourAndTheGroupStillExists) {
    // Without the program's data folder the definition cannot be read.
    KxBasicGroupAsset::releaseProtoDef();
    // The definition is shared by the class, so it had to be released first; otherwise the new
    // group would find the one already loaded and post nothing.
    app.reset();
    KxErrorMgr::startup();
    plat::ui::testing::Harness harness;
    // Announced before the group is constructed, because the message is posted from the
    // constructor.
    harness.prompts().expect({"group", 4});
    auto* bare = new KxGroupAsset(&meta);
    EXPECT_EQ(harness.prompts().shown().size(), 1u);
    EXPECT_EQ(bare->getProtoDef(), nullptr);
    // The opposite of the answer given when the definition was loaded, as checked in the first
    // test.
    EXPECT_TRUE(bare->hasPlanarFeedback());
    bare->destroy();
    delete bare;
    KxErrorMgr::shutdown();
    // Puts an app back in place of the one dropped above, so that TearDown does not run without
    // one.
    app = std::make_unique<KxTestApp>("/nowhere/dev/build/bin/program");
}

// Appended C, A, B with rows A, B, C on screen: the group holds A, B, C.
TEST_F(KxGroupAssetTest, GroupingFollowsTheRowsOrderAndUndoesInOneStep) {
    KxAsset* a = leaf();
    KxAsset* b = leaf();
    KxAsset* c = leaf();
    // Without this the rows would have no screen positions for the command to sort C, A, B by.
    layoutRows();
    KxGroupAsset* g = grouped({c, a, b});
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(memberOrder(g), (Elements{a, b, c}));
    EXPECT_EQ(rowOrder(g), (Elements{a, b, c}));
    EXPECT_EQ(memberOrder(top), (Elements{g}));
    EXPECT_EQ(rowOrder(top), (Elements{g}));
    EXPECT_EQ(assets.findParent(b->getId()), g);

    // One undo takes back the group and every move.
    ASSERT_EQ(undo(), QbCmd::Unexecuted);
    EXPECT_EQ(cmds.getNumExecuted(), 0u);
    // Undo takes the group out of the document but does not free it: its id is read here, and the
    // redo below fills the same object again.
    EXPECT_EQ(assets.findAsset(g->getId()), nullptr);
    EXPECT_EQ(memberOrder(top), (Elements{a, b, c}));
    EXPECT_EQ(rowOrder(top), (Elements{a, b, c}));

    ASSERT_EQ(redo(), QbCmd::Executed);
    EXPECT_EQ(memberOrder(g), (Elements{a, b, c}));
    EXPECT_EQ(rowOrder(g), (Elements{a, b, c}));
    EXPECT_EQ(rowOrder(top), (Elements{g}));
}

// A document without a wiring view: no rows to sort by or to move.
TEST_F(KxGroupAssetTest, WithoutRowsGroupingKeepsTheAppendOrder) {
    // Done before the leaves are made, so that they get no rows, as the check on "Row" confirms.
    topRows->destroyMe();
    KxAsset* a = leaf();
    KxAsset* b = leaf();
    ASSERT_EQ(a->getGenericData("Row"), nullptr);
    KxGroupAsset* g = grouped({b, a});
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(memberOrder(g), (Elements{b, a}));
    EXPECT_EQ(rowsOf(g), nullptr);
    ASSERT_EQ(undo(), QbCmd::Unexecuted);
    EXPECT_EQ(memberOrder(top), (Elements{a, b}));

    ASSERT_EQ(redo(), QbCmd::Executed);
    auto* cmd = new KxUngroupCmd(QbString("Ungroup"), nullptr);
    cmd->setAsset(g);
    ASSERT_EQ(run(cmd), QbCmd::Executed);
    // Members come out behind the group in the group's own order: top {g} and g {b, a} give {g, b,
    // a}, not the earlier {a, b}.
    EXPECT_EQ(memberOrder(top), (Elements{g, b, a}));
}

TEST_F(KxGroupAssetTest, NothingToGroupAnswersFourAndMakesNoGroup) {
    KxAsset* gone = leaf();
    const KxElementId goneId = *gone->getId();
    // Removes the asset from the document but leaves the object alive; the test deletes it at the
    // end.
    assets.deleteAsset(gone, 0, 0);
    const size_t before = top->getSize();

    // Nothing appended; then only a null asset and one no longer in the
    // document.
    KxCreateGroupAssetCommand empty(QbString(), nullptr);
    EXPECT_EQ(empty.doCreateGroup(&meta), QbCmd::ExecutedNoRecord);
    KxCreateGroupAssetCommand stale(QbString(), nullptr);
    // Null assets are dropped on the way in, while the removed one is accepted and only discarded
    // when the command runs. Hence one member is counted below.
    stale.append(nullptr);
    stale.insert(0, nullptr);
    stale.append(gone);
    EXPECT_EQ(stale.getMembers().size(), 1u);
    EXPECT_EQ(stale.doCreateGroup(&meta), QbCmd::ExecutedNoRecord);
    // A run that makes nothing leaves the command with its caller, which is what allows these two
    // to live on the stack.
    for (KxCreateGroupAssetCommand* cmd : {&empty, &stale}) {
        EXPECT_FALSE(cmd->isHeldByManager());
        EXPECT_EQ(cmd->getAsset(), nullptr);
    }
    EXPECT_EQ(top->getSize(), static_cast<long>(before));
    EXPECT_EQ(cmds.getNumExecuted(), 0u);
    EXPECT_EQ(assets.findAsset(&goneId), nullptr);
    gone->destroy();
    delete gone;
}

TEST_F(KxGroupAssetTest, MovingWithinAGroupReordersRowsAndSamePlaceIsNoChange) {
    KxAsset* a = leaf();
    KxAsset* b = leaf();
    KxAsset* c = leaf();
    KxGroupAsset* g = grouped({a, b, c});
    ASSERT_NE(g, nullptr);
    // The grouping itself is already recorded, so later counts are compared with this value and
    // not with zero.
    const size_t steps = cmds.getNumExecuted();

    // Already right after A, or first: nothing changes, nothing recorded.
    EXPECT_EQ(changeGroup(b, g, a), QbCmd::ExecutedNoRecord);
    EXPECT_EQ(changeGroup(a, g, nullptr), QbCmd::ExecutedNoRecord);
    EXPECT_EQ(cmds.getNumExecuted(), steps);
    EXPECT_EQ(rowOrder(g), (Elements{a, b, c}));

    // From {a, b, c}, placing a behind c gives {b, c, a}. The group stays the same, so only the
    // order changes.
    EXPECT_EQ(changeGroup(a, g, c), QbCmd::Executed);
    EXPECT_EQ(rowOrder(g), (Elements{b, c, a}));
    EXPECT_EQ(assets.findParent(a->getId()), g);
    ASSERT_EQ(undo(), QbCmd::Unexecuted);
    EXPECT_EQ(rowOrder(g), (Elements{a, b, c}));
    EXPECT_EQ(memberOrder(g), (Elements{a, b, c}));

    // Out to the top, after the group's row; undo puts it back first.
    EXPECT_EQ(changeGroup(a, top, g), QbCmd::Executed);
    EXPECT_EQ(rowOrder(top), (Elements{g, a}));
    EXPECT_EQ(rowOrder(g), (Elements{b, c}));
    ASSERT_EQ(undo(), QbCmd::Unexecuted);
    EXPECT_EQ(rowOrder(top), (Elements{g}));
    EXPECT_EQ(rowOrder(g), (Elements{a, b, c}));
    EXPECT_EQ(memberOrder(g), (Elements{a, b, c}));
}

// Impossible moves answer Failed, unlike a move to the same place, which answers ExecutedNoRecord.
// Neither adds an undo step.
TEST_F(KxGroupAssetTest, MovesThatCannotBeRefusedWithNothingChanged) {
    KxAsset* a = leaf();
    KxAsset* b = leaf();
    KxGroupAsset* outer = grouped({a});
    ASSERT_NE(outer, nullptr);
    KxGroupAsset* inner = grouped({b});
    ASSERT_NE(inner, nullptr);
    // Builds the nesting the refusals need: outer holds {a, inner} and inner holds {b}.
    ASSERT_EQ(changeGroup(inner, outer, a), QbCmd::Executed);
    const size_t steps = cmds.getNumExecuted();

    // Into itself, into its own member, into a leaf, a group not in the
    // document, and a command never set up.
    KxGroupAsset* loose = new KxGroupAsset(&meta);
    EXPECT_EQ(changeGroup(outer, outer, nullptr), QbCmd::Failed);
    EXPECT_EQ(changeGroup(outer, inner, nullptr), QbCmd::Failed);
    EXPECT_EQ(changeGroup(b, a, nullptr), QbCmd::Failed);
    EXPECT_EQ(changeGroup(b, loose, nullptr), QbCmd::Failed);
    EXPECT_EQ(KxCmdMgr::executeFor(&meta, new KxChangeGroupCmd(QbString("Change Group"))),
              QbCmd::Failed);
    EXPECT_EQ(cmds.getNumExecuted(), steps);
    EXPECT_EQ(memberOrder(outer), (Elements{a, inner}));
    EXPECT_EQ(rowOrder(outer), (Elements{a, inner}));
    EXPECT_EQ(memberOrder(inner), (Elements{b}));
    // Never part of the document, so nothing else will free it.
    loose->destroy();
    delete loose;
}

TEST_F(KxGroupAssetTest, UngroupMovesMembersOutAndUndoRestoresTheirOrder) {
    KxAsset* a = leaf();
    KxAsset* b = leaf();
    KxAsset* c = leaf();
    KxGroupAsset* g = grouped({a, b, c});
    ASSERT_NE(g, nullptr);

    auto* cmd = new KxUngroupCmd(QbString("Ungroup"), nullptr);
    cmd->setAsset(g);
    ASSERT_EQ(run(cmd), QbCmd::Executed);
    // Ungrouping empties the group but keeps it in the document, which gives undo the same object
    // to refill.
    EXPECT_EQ(g->getSize(), 0);
    EXPECT_EQ(rowOrder(g), Elements{});
    EXPECT_EQ(memberOrder(top), (Elements{g, a, b, c}));
    EXPECT_EQ(rowOrder(top), (Elements{g, a, b, c}));

    ASSERT_EQ(undo(), QbCmd::Unexecuted);
    EXPECT_EQ(memberOrder(g), (Elements{a, b, c}));
    EXPECT_EQ(rowOrder(g), (Elements{a, b, c}));
    EXPECT_EQ(memberOrder(top), (Elements{g}));
    ASSERT_EQ(redo(), QbCmd::Executed);
    EXPECT_EQ(memberOrder(top), (Elements{g, a, b, c}));
}

TEST_F(KxGroupAssetTest, UngroupOfNoGroupChangesNothing) {
    KxAsset* a = leaf();
    KxGroupAsset* g = grouped({a});
    ASSERT_NE(g, nullptr);
    // With no asset set the command still answers Executed, although no member moves.
    EXPECT_EQ(run(new KxUngroupCmd(QbString("Ungroup"), nullptr)), QbCmd::Executed);
    EXPECT_EQ(memberOrder(g), (Elements{a}));
    // A group that is gone fails.
    auto* stale = new KxUngroupCmd(QbString("Ungroup"), nullptr);
    // This is a leaf still inside the group, so the lookup of the asset can succeed and the run
    // must still fail.
    stale->setAsset(a);
    EXPECT_EQ(run(stale), QbCmd::Failed);
    EXPECT_EQ(memberOrder(g), (Elements{a}));
}

TEST_F(KxGroupAssetTest, ReconnectRunsMembersUnderThePublishTransformUntilOneFails) {
    auto* g = new KxGroupAsset(&meta);
    // Creates the nodes; the transforms and the proto named further down come from here.
    g->genVrml();
    KxGroupProbeLeaf* members[3];
    for (KxGroupProbeLeaf*& member : members) {
        member = new KxGroupProbeLeaf(&meta);
        member->genVrml();
        g->append(member);
    }
    auto* root = new ZvGroup;
    // Holds a reference for the whole test, so the root outlives both reconnect calls until the
    // matching unref.
    root->ref();
    root->addChild(g->getTransform());
    // Named as a group never read (file number 0) looks for its nodes.
    g->getTransform()->setName(SbName("ASSETX0"));
    g->getScaleTransform()->setName(SbName("ASSETSX0"));
    g->getProto()->setName(SbName("ASSET0"));

    EXPECT_EQ(g->reconnect(root, 23), 1);
    for (KxGroupProbeLeaf* member : members)
        EXPECT_EQ(member->roots, std::vector<ZvCullingGroup*>{g->getPublishTransform()});
    // The second run reaches members 0 and 1 and stops there, so member 1 has two recorded calls
    // while member 2 keeps the one from the first run.
    members[1]->answer = 0;
    EXPECT_EQ(g->reconnect(root, 23), 0);
    EXPECT_EQ(members[1]->roots.size(), 2u);
    EXPECT_EQ(members[2]->roots.size(), 1u);
    root->unref();
    g->destroy();
    delete g;
}

// Saves a group holding another group, reads the record back and checks that both levels have
// their nodes again.
TEST_F(KxGroupAssetTest, ReadGroupReconnectsItsMembers) {
    // Saved on its own, the group has no enclosing group to write.
    auto* g = new KxGroupAsset(&meta);
    g->genVrml();
    auto* inner = new KxGroupAsset(&meta);
    inner->genVrml();
    g->append(inner);

    AssetRoundTrip saved;
    saved.save(g, &meta);
    KxElement* read = saved.read();
    auto* again = dynamic_cast<KxGroupAsset*>(read);
    // Stops on a failed read or a wrong type, and prints the saved record to show what was being
    // read.
    ASSERT_NE(again, nullptr) << static_cast<const char*>(QbCharString(saved.record));
    ASSERT_EQ(again->getSize(), 1);
    KxAsset* member = again->get(0);
    ASSERT_NE(member, nullptr);
    EXPECT_NE(member->getProto(), nullptr);
    EXPECT_NE(again->getProto(), nullptr);
    // The copy that was read is separate from the original, so each is destroyed and deleted on
    // its own.
    again->destroy();
    delete again;
    g->destroy();
    delete g;
}

}  // namespace
