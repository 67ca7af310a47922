/*
 * Puts the commands for an asset's placement, its centre and the arms of the tri-skewer through
 * execute, undo and redo. The managers, the command runner and one asset share a single KxMetaMgr,
 * and SetUp gives that asset a placement away from the defaults. A test runs a command, then
 * compares the fields of the asset's two transform nodes with exact values or checks where a point
 * lands. Commands look their asset up by id in the fixture's asset manager, so a test can take an
 * asset away or swap it by changing that manager's list. The skewer is a fake that records what is
 * called on it, which lets the tests check the order of calls.
 */
#include <cmdtestsupport/KxCmdSteps.h>
#include <cmdtestsupport/KxFakeTriSkewer.h>

#include <assetkit/KxAssetSetTransformCmd.h>
#include <assetkit/KxResetCenterCmd.h>
#include <assetkit/KxSetAxisCmd.h>

#include <basics/QbCompletionTask.h>
#include <framework/KxAsset.h>
#include <framework/KxAssetMgrServices.h>
#include <framework/KxMetaMgr.h>
#include <framework/KxMgr.h>
#include <gtest/gtest.h>
#include <managers/KxCmdMgr.h>
#include <managers/KxMotionMgr.h>
#include <managers/KxSelectionMgr.h>
#include <scenecore/SbMatrix.h>
#include <scenecore/SoInteraction.h>
#include <scenecore/ZvDB.h>
#include <scenecore/ZvTransform.h>

#include <cmath>
#include <functional>
#include <memory>
#include <vector>

namespace {

// An asset with its two transforms and no instance.
class PlacedAsset : public KxAsset {
public:
    explicit PlacedAsset(KxMetaMgr* mgr) : KxAsset(mgr) {
        // Both nodes start with default fields, so the centre keeps its default mark until a
        // command writes it.
        setSceneNodes(new ZvTransform, new ZvTransform, nullptr);
    }
    ZvProtoDef* getProtoDef() const override { return nullptr; }
    QbString getDllName() const override { return QbString("test"); }
    unsigned int getTitleId() const override { return 0; }
};

// Plays the asset manager with a plain list that the tests edit directly.
class PlacedAssets : public KxMgr, public KxAssetMgrServices {
public:
    explicit PlacedAssets(KxMetaMgr* mgr) : KxMgr(mgr) {}
    const char* getName() const override { return KxMetaMgr::mygAssetMgrToken; }
    // Null for a number not in the list; emptying the list is how a test makes an asset leave the
    // document.
    KxAsset* findAsset(uint32_t number) override {
        for (KxAsset* a : assets)
            if (a->getId()->getIdNum() == number) return a;
        return nullptr;
    }
    // Not owned: the entries point to the fixture's asset or to a test's local ones.
    std::vector<KxAsset*> assets;
};

// For points that went through a matrix, where rounding rules out an exact comparison; the
// tolerance of 1e-5 holds for each coordinate separately.
bool near(const SbVec3f& a, const SbVec3f& b) {
    return std::fabs(a[0] - b[0]) < 1e-5f && std::fabs(a[1] - b[1]) < 1e-5f &&
           std::fabs(a[2] - b[2]) < 1e-5f;
}

// Where the transform puts a point of the asset.
SbVec3f placed(const ZvTransform* t, const SbVec3f& point) {
    SbMatrix m;
    // All five fields go in, so after a change of centre the point stays put only if the
    // translation makes up for it.
    m.setTransform(t->translation.getValue(), t->rotation.getValue(), t->scale.getValue(),
                   t->scaleOrientation.getValue(), t->center.getValue());
    SbVec3f out;
    m.multVecMatrix(point, out);
    return out;
}

class KxPlacementCmdTest : public ::testing::Test {
protected:
    // Runs before the fixture object is constructed. That matters because its asset member creates
    // transform nodes, and the scene database must be initialised by then.
    static void SetUpTestSuite() {
        ZvDB::init();
        SoInteraction::init();
    }
    void SetUp() override {
        assets.assets.push_back(&asset);
        // The fixture's own reference keeps the fake alive until TearDown, whatever references are
        // added and dropped in between.
        skewer->ref();
        motion.setTriSkewerDragger(skewer);
        // A placement away from the defaults; the centre was never set.
        ZvTransform* t = asset.getTransform();
        t->translation.setValue(SbVec3f(1, 1, 1));
        t->rotation.setValue(SbRotation(SbVec3f(0, 0, 1), 0.5f));
        t->scaleOrientation.setValue(SbRotation(SbVec3f(0, 1, 0), 0.25f));
        ASSERT_TRUE(t->center.isDefault());
        // Scale is kept on the second node, so a command that replaces the whole placement has to
        // record and restore both nodes.
        asset.getScaleTransform()->scale.setValue(SbVec3f(2, 2, 2));
        asset.getScaleTransform()->center.setValue(SbVec3f(0, 1, 0));
    }
    void TearDown() override { skewer->unref(); }
    // Takes a command made with new; the tests do not delete it afterwards.
    QbCmd::Result run(QbCmd* cmd) { return steps.run(cmd); }
    // Expects the values SetUp wrote. The centre's default mark is checked apart from its value,
    // because (0, 0, 0) reads the same whether it was set or never touched, and writing the old
    // value back would clear the mark.
    void expectOriginalPlacement(const KxAsset& a) {
        const ZvTransform* t = a.getTransform();
        EXPECT_EQ(t->translation.getValue(), SbVec3f(1, 1, 1));
        EXPECT_TRUE(t->rotation.getValue().equals(SbRotation(SbVec3f(0, 0, 1), 0.5f), 1e-6f));
        EXPECT_TRUE(
            t->scaleOrientation.getValue().equals(SbRotation(SbVec3f(0, 1, 0), 0.25f), 1e-6f));
        EXPECT_EQ(t->center.getValue(), SbVec3f(0, 0, 0));
        EXPECT_TRUE(t->center.isDefault());
        EXPECT_EQ(a.getScaleTransform()->scale.getValue(), SbVec3f(2, 2, 2));
        EXPECT_EQ(a.getScaleTransform()->center.getValue(), SbVec3f(0, 1, 0));
    }

    // Declared first, so it is built before and destroyed after the managers and the asset that
    // were given its address.
    KxMetaMgr meta;
    KxCmdMgr cmds{&meta};
    KxCmdSteps steps{cmds};
    PlacedAssets assets{&meta};
    KxSelectionMgr selection{&meta};
    KxMotionMgr motion{&meta};
    PlacedAsset asset{&meta};
    KxFakeTriSkewer* skewer = new KxFakeTriSkewer;
};

// A matrix replaces the whole placement, not just the part it moves: the rotation and scale
// orientation become identity and the scale drops from 2 to 1. The centre is (0, 0, 0) before and
// after, so only its lost default mark shows that the command wrote it.
TEST_F(KxPlacementCmdTest, TransformFromATranslationMovesTheAssetAndUndoRestoresAll) {
    SbMatrix m;
    m.setTranslate(SbVec3f(5, 0, 0));
    auto* cmd = new KxAssetSetTransformCmd(QbString("set transform"), nullptr);
    cmd->setAsset(asset);
    cmd->setTransform(m);
    ASSERT_EQ(run(cmd), QbCmd::Executed);
    const ZvTransform* t = asset.getTransform();
    EXPECT_EQ(t->translation.getValue(), SbVec3f(5, 0, 0));
    EXPECT_TRUE(t->rotation.getValue().equals(SbRotation::identity(), 1e-6f));
    EXPECT_TRUE(t->scaleOrientation.getValue().equals(SbRotation::identity(), 1e-6f));
    EXPECT_EQ(t->center.getValue(), SbVec3f(0, 0, 0));
    EXPECT_FALSE(t->center.isDefault());
    EXPECT_EQ(asset.getScaleTransform()->scale.getValue(), SbVec3f(1, 1, 1));
    EXPECT_EQ(asset.getScaleTransform()->center.getValue(), SbVec3f(0, 0, 0));

    ASSERT_EQ(steps.undo(), QbCmd::Unexecuted);
    expectOriginalPlacement(asset);
    // Redo records again what the undo restored, so a second undo returns there.
    steps.redo();
    EXPECT_EQ(t->translation.getValue(), SbVec3f(5, 0, 0));
    steps.undo();
    expectOriginalPlacement(asset);
}

TEST_F(KxPlacementCmdTest, TransformFromNodesKeepsTheSourceCentresDefaultMark) {
    ZvTransform* wanted = new ZvTransform;
    wanted->ref();
    wanted->translation.setValue(SbVec3f(0, 3, 0));
    wanted->center.setValue(SbVec3f(7, 7, 7));
    // Has to follow setValue, which clears the mark.
    wanted->center.setDefault(TRUE);
    auto* cmd = new KxAssetSetTransformCmd(QbString(""), nullptr);
    cmd->setAssetId(asset.getId());
    // The asset's own scale node is the source here, so its scale of 2 must come out unchanged.
    cmd->setTransform(wanted, asset.getScaleTransform());
    // Released before the command runs, so execution has to work from what setTransform took from
    // the node.
    wanted->unref();  // only read
    ASSERT_EQ(run(cmd), QbCmd::Executed);
    const ZvTransform* t = asset.getTransform();
    EXPECT_EQ(t->translation.getValue(), SbVec3f(0, 3, 0));
    EXPECT_EQ(t->center.getValue(), SbVec3f(7, 7, 7));
    EXPECT_TRUE(t->center.isDefault());
    EXPECT_EQ(asset.getScaleTransform()->scale.getValue(), SbVec3f(2, 2, 2));
}

TEST_F(KxPlacementCmdTest, UndoFindsTheAssetByIdAfterItWasReplaced) {
    SbMatrix m;
    m.setTranslate(SbVec3f(0, 0, 9));
    auto* cmd = new KxAssetSetTransformCmd(QbString(""), nullptr);
    cmd->setAsset(asset);
    cmd->setTransform(m);
    ASSERT_EQ(run(cmd), QbCmd::Executed);
    // Deleted and restored: another object with the same id.
    PlacedAsset restored(&meta);
    restored.setId(*asset.getId());
    // Gives the replacement the executed state, so that undo has something to change.
    restored.getTransform()->translation.setValue(SbVec3f(0, 0, 9));
    assets.assets = {&restored};
    ASSERT_EQ(steps.undo(), QbCmd::Unexecuted);
    EXPECT_EQ(restored.getTransform()->translation.getValue(), SbVec3f(1, 1, 1));
    EXPECT_TRUE(restored.getTransform()->center.isDefault());
    // The replaced object still holds the executed value, which shows that undo went through the
    // id and not through a pointer kept from execution.
    EXPECT_EQ(asset.getTransform()->translation.getValue(), SbVec3f(0, 0, 9));
}

// Takes three commands through the same cycle: an id that finds nothing, a normal run, an undo
// without the asset and an undo with it. Each round ends at the original placement, which the next
// one starts from.
TEST_F(KxPlacementCmdTest, EachCommandChangesItsOwnPartAndFailsWithoutItsAsset) {
    struct Case {
        const char* name;
        // Gets null, an invalid id or the asset's id, and returns a new command that the caller
        // must pass on or delete.
        std::function<KxCmd*(const KxElementId*)> make;
        std::function<void()> expectDone;
    };
    const ZvTransform* t = asset.getTransform();
    const SbRotation quarter(SbVec3f(1, 0, 0), float(M_PI / 2));
    const Case cases[] = {
        {"translation",
         [&](const KxElementId* id) {
             auto* c = new KxAssetSetTranslationCmd(QbString(""), nullptr);
             c->setAssetId(id);
             c->setTranslation(SbVec3f(4, 4, 4));
             return c;
         },
         [&] {
             EXPECT_EQ(t->translation.getValue(), SbVec3f(4, 4, 4));
             EXPECT_TRUE(t->center.isDefault());
         }},
        {"rotation",
         [&](const KxElementId* id) {
             auto* c = new KxAssetSetRotationCmd(QbString(""), nullptr);
             c->setAssetId(id);
             c->setRotation(quarter);
             return c;
         },
         [&] {
             EXPECT_TRUE(t->rotation.getValue().equals(quarter, 1e-6f));
             EXPECT_EQ(t->translation.getValue(), SbVec3f(1, 1, 1));
         }},
        {"placement",
         [&](const KxElementId* id) {
             auto* c = new KxAssetSetTransformCmd(QbString(""), nullptr);
             c->setAssetId(id);
             c->setTransform(SbMatrix::identity());
             return c;
         },
         [&] { EXPECT_EQ(t->translation.getValue(), SbVec3f(0, 0, 0)); }},
    };
    KxElementId gone = *asset.getId();
    // The command then has an id, but one that matches no asset.
    gone.makeInvalid();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Owned here because it is never run; only its type is asked for.
        std::unique_ptr<KxCmd> fresh(c.make(nullptr));
        EXPECT_TRUE(fresh->isOfType(QbString("KxCmd")));
        EXPECT_EQ(run(c.make(&gone)), QbCmd::Failed);
        expectOriginalPlacement(asset);
        ASSERT_EQ(run(c.make(asset.getId())), QbCmd::Executed);
        c.expectDone();
        // The asset leaves the document: undo fails and changes nothing.
        assets.assets.clear();
        EXPECT_EQ(steps.undo(), QbCmd::Failed);
        assets.assets = {&asset};
        // The failed undo must leave the command where it was, so the same command can be undone
        // once the asset is back.
        ASSERT_EQ(steps.undo(), QbCmd::Unexecuted);
        expectOriginalPlacement(asset);
    }
    EXPECT_TRUE(
        KxAssetSetTransformCmd(QbString(""), nullptr).isOfType(QbString("KxAssetSetTransformCmd")));
    // A sibling's type name must not match, although both share the base KxCmd.
    EXPECT_FALSE(
        KxAssetSetRotationCmd(QbString(""), nullptr).isOfType(QbString("KxAssetSetTransformCmd")));
}

TEST_F(KxPlacementCmdTest, ResetCenterKeepsTheAssetInPlaceAndRefitsAShownSkewer) {
    const SbVec3f corner(1, 2, 3);
    const SbVec3f before = placed(asset.getTransform(), corner);
    auto* cmd = new KxResetCenterCmd(QbString("ResetCenter"), nullptr);
    cmd->setAsset(asset);
    // The first centre is the one undo returns to, the second the one execution sets.
    cmd->setCenters(SbVec3f(0, 0, 0), SbVec3f(0, 0, 0));
    // Skewer hidden: only the transform changes; the same centre counts as set.
    ASSERT_EQ(run(cmd), QbCmd::Executed);
    EXPECT_FALSE(asset.getTransform()->center.isDefault());
    EXPECT_TRUE(near(placed(asset.getTransform(), corner), before));
    EXPECT_TRUE(skewer->calls.empty());
    steps.undo();

    // Skewer shown: execution fits it to the selection, undo to the asset.
    PlacedAsset other(&meta);
    assets.assets.push_back(&other);
    selection.beginChangeSelection();
    // A different asset from the moved one is selected, so the two fits can be told apart in
    // setUpFor.
    selection.select(&other, false);
    selection.endChangeSelection();
    motion.enableTriSkewer(true);
    auto* move = new KxResetCenterCmd(QbString("ResetCenter"), nullptr);
    move->setAsset(asset);
    // The rotation of 0.5 about z takes (0, 5, 0) to about (-2.397, 4.388, 0). To keep every point
    // in place the translation must take up the difference from the new centre, going from (1, 1,
    // 1) to about (-1.397, 0.388, 1).
    move->setCenters(SbVec3f(0, 0, 0), SbVec3f(0, 5, 0));
    ASSERT_EQ(run(move), QbCmd::Executed);
    EXPECT_EQ(asset.getTransform()->center.getValue(), SbVec3f(0, 5, 0));
    EXPECT_TRUE(near(placed(asset.getTransform(), corner), before));
    EXPECT_EQ(skewer->setUpFor, (std::vector<KxAsset*>{&other}));
    EXPECT_EQ(skewer->calls, (std::vector<std::string>{"refit111", "sync"}));
    // Only the calls are emptied; setUpFor goes on growing, so after the undo it lists both assets
    // in order.
    skewer->calls.clear();
    ASSERT_EQ(steps.undo(), QbCmd::Unexecuted);
    EXPECT_EQ(asset.getTransform()->center.getValue(), SbVec3f(0, 0, 0));
    EXPECT_TRUE(near(placed(asset.getTransform(), corner), before));
    EXPECT_EQ(skewer->setUpFor, (std::vector<KxAsset*>{&other, &asset}));
    EXPECT_EQ(skewer->calls, (std::vector<std::string>{"refit111", "sync"}));
    motion.enableTriSkewer(false);
}

// The first argument picks the state: 1 for the one undo applies, 0 for the one execution applies.
// Arms count from 1 to 6 and land at index arm - 1 of the skewer's flags, so arm 5 shows up at
// index 4.
TEST_F(KxPlacementCmdTest, SetAxisAppliesTheRecordedArmsAndIgnoresOthers) {
    auto* cmd = new KxSetAxisCmd(QbString("set axis"), nullptr);
    cmd->setAxisActive(1, 1, 1);
    cmd->setAxisActive(1, 2, 1);
    // Outside 1 to 6, so these must leave no trace in either state.
    for (int arm : {0, 7, -1}) cmd->setAxisActive(0, arm, 1);
    cmd->setAxisActive(0, 4, 0);
    cmd->setAxisActive(0, 5, 1);
    ASSERT_EQ(run(cmd), QbCmd::Executed);
    const std::vector<bool> after(skewer->active, skewer->active + 6);
    EXPECT_EQ(after, (std::vector<bool>{false, false, false, false, true, false}));
    EXPECT_EQ(skewer->calls, (std::vector<std::string>{"clear", "highlight", "sync"}));
    ASSERT_EQ(steps.undo(), QbCmd::Unexecuted);
    const std::vector<bool> before(skewer->active, skewer->active + 6);
    EXPECT_EQ(before, (std::vector<bool>{true, true, false, false, false, false}));

    // No arm recorded after: all inactive. The copy carries the flags.
    KxSetAxisCmd none(QbString("set axis"), &meta);
    none.setAxisActive(1, 3, 1);
    std::unique_ptr<QbCmd> copy(none.clone());
    ASSERT_EQ(copy->doExecute(), QbCmd::Executed);
    EXPECT_EQ(std::vector<bool>(skewer->active, skewer->active + 6), std::vector<bool>(6, false));
    ASSERT_EQ(copy->doUnexecute(), QbCmd::Unexecuted);
    // Arm 3 was recorded only for undo, and it reaches index 2 through the copy.
    EXPECT_TRUE(skewer->active[2]);

    // Without a tri-skewer there is nothing to set.
    KxMetaMgr bare;
    KxSetAxisCmd lost(QbString("set axis"), &bare);
    EXPECT_EQ(lost.doExecute(), QbCmd::Failed);
}

}  // namespace
