// The effect menu's recent items, and applying an effect type to
// the selection through its registered create command.

#include "ShellFakeEffect.h"
#include "ShellFakeLeaf.h"
#include "ShellFixture.h"

#include <app/KxDoc.h>
#include <app/KxEffectCreation.h>
#include <app/KxEffectMenuMap.h>
#include <app/KxImportCommands.h>
#include <assetcommand/KxCreateAssetCommand.h>
#include <basics/QbCmdRegistryHandle.h>
#include <basics/QbCompletionTask.h>
#include <effectcommand/KxCreateEffectCommand.h>
#include <framework/KxAsset.h>
#include <framework/KxEffect.h>
#include <framework/KxEffectPolicy.h>
#include <framework/KxJwAssetObject.h>
#include <framework/KxJwEffectObject.h>
#include <framework/KxMetaMgr.h>
#include <framework/KxProtoFile.h>
#include <framework/KxSubEffect.h>
#include <framework/KxWire.h>
#include <managers/KxAssetMgr.h>
#include <managers/KxCmdMgr.h>
#include <managers/KxEffectMgr.h>
#include <managers/KxFileMgr.h>
#include <managers/KxSelectionMgr.h>
#include <scenecore/ZvProtoDef.h>
#include <testsupport/ScratchDir.h>

#include <algorithm>

namespace {

// A leaf asset that differs from its base only in its element type, created as "KxPathAsset" under
// KxAsset's own type. The trail test selects one beside a plain leaf to see the path told apart
// from the asset the effect goes on.
class EffFakePath : public ShellFakeLeaf {
public:
    explicit EffFakePath(KxMetaMgr* mgr) : ShellFakeLeaf(mgr) {}
    static KxElement* create(KxMetaMgr* mgr) { return new EffFakePath(mgr); }
    static KxElementType type() {
        // The function-local static runs createType once, on the first call; later calls hand back
        // the same type. SetUp makes that first call, so the type exists before a test selects a
        // path.
        static KxElementType t =
            KxElementType::createType(KxAsset::getClassTypeId(), "KxPathAsset", &create);
        return t;
    }
    KxElementType getTypeId() const override { return type(); }
};

// A trail-like effect that accepts tangible assets.
using EffFakeTrail = ShellFakeEffect;

// Each call returns a new command under one fixed name. SetUp registers one under that name, and
// the import test hands another out through the sound cue slot.
ShellFakeEffectCreate* makeFakeTrailCreate() {
    return new ShellFakeEffectCreate("EffFakeTrailCmd");
}

// As the sound plug-in's create command: a plain asset for the file.
class EffFakeSoundCreate : public KxCreateAssetCommand {
public:
    EffFakeSoundCreate(KxMetaMgr* meta, std::string file)
        : KxCreateAssetCommand(QbString("CreateSoundAsset"), meta), path(std::move(file)) {}
    QbCmd* clone() const override { return new EffFakeSoundCreate(*this); }

protected:
    // Builds the leaf, generates its nodes, then counts a reference on the sound's path. If the
    // manager's file manager is not a KxFileMgr the cast gives null and the reference is skipped,
    // but the asset is still returned.
    KxAsset* createAsset() override {
        auto* sound = new ShellFakeLeaf(getMetaMgr());
        sound->genVrml();
        if (auto* files = dynamic_cast<KxFileMgr*>(getMetaMgr()->getFileMgr())) files->ref(path);
        return sound;
    }

private:
    std::string path;
};

// Gives each test one document with two leaf assets and two effect types that share one create
// command. Tests go through the selection: they select by id, apply, then read the new effect back
// as the selected element.
class KxEffectCreationTest : public ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        ASSERT_TRUE(ShellFakeLeaf::loadClass(dir));
        ASSERT_TRUE(ShellFakeEffect::loadClass(dir));
        // Both types name the same create command, so either one makes an EffFakeTrail. A test can
        // tell which type was applied from the recent list or from how assets were attached, not
        // from the class of the effect.
        KxEffectMgr::addEffectType(QbString("KxEffFakeTrail"), QbString("EffFakeTrailCmd"),
                                   &EffFakeTrail::okToApply, QbString("test"), 0);
        KxEffectMgr::addEffectType(QbString("KxTrailMoveEffect"), QbString("EffFakeTrailCmd"),
                                   &EffFakeTrail::okToApply, QbString("test"), 0);
        // Called for its side effect of creating the path type.
        EffFakePath::type();
        registry.registerCmd(makeFakeTrailCreate());
        doc = app.newDocument();
        ASSERT_NE(doc, nullptr);
        // The loop variable is a reference to the array's pointer; a copy would leave the leaves
        // member null after the loop.
        for (auto*& leaf : leaves) {
            leaf = new ShellFakeLeaf(doc->getMetaMgr());
            leaf->genVrml();
            ASSERT_TRUE(doc->getAssetMgr()->addAsset(leaf, 0, 0));
        }
    }
    // Documents go first because they hold elements of the fake classes; only then are the command
    // and the classes taken away, and the base fixture last. The loop takes the front document
    // again each time, as closing it shortens the list.
    void TearDown() override {
        while (!app.getDocuments().empty()) app.closeDocument(app.getDocuments().front().get());
        registry.unregisterCmd(QbString("EffFakeTrailCmd"));
        ShellFakeLeaf::unloadClass();
        ShellFakeEffect::unloadClass();
        ShellFixture::TearDown();
    }
    KxSelectionMgr* selection() {
        return static_cast<KxSelectionMgr*>(doc->getMetaMgr()->getSelectionMgr());
    }

    testsupport::ScratchDir dir;
    QbCmdRegistryHandle registry;
    KxDoc* doc = nullptr;
    ShellFakeLeaf* leaves[2] = {};

    // Any effect with a "loadTime" output stands for the page's initiator.
    KxEffect* makeOnLoadInitiator() {
        auto* initiator = new EffFakeTrail(doc->getMetaMgr());
        initiator->genVrml();
        // Added straight through the manager, not by a command, so a later undo leaves it in
        // place. That is why tests which call this expect one effect to remain after an undo.
        EXPECT_EQ(doc->getEffectMgr()->addEffect(initiator, 0), 1);
        doc->setOnLoadInitiator(initiator);
        return initiator;
    }
    // A function that returns a value cannot use ASSERT, so a wrong count is recorded and the
    // lookup still runs. Callers therefore assert that the result is not null before they read it.
    KxWire* onlyInputWire(KxEffect* effect) {
        EXPECT_EQ(effect->getNumInputWires(), 1u);
        return effect->getInputWire(0);
    }
};

TEST_F(KxEffectCreationTest, RecentEffectItemsShowAndApplyTheLatestEffects) {
    // The menu map is shared by the whole process. It is emptied here and again at the end so that
    // recent effects neither come in from another test nor leak out to one.
    kxEffectMenuMap() = KxEffectMenuMap();
    plat::ui::CommandMap& map = doc->commands();
    // Recent rows count up from the newest: 15003 is index 0, 15004 is index 1, and 15008 is index
    // 5, the last place in a list of six.
    plat::ui::CommandState latest(15003), older(15004), oldest(15008);
    ASSERT_TRUE(map.update(latest));
    EXPECT_FALSE(latest.enabled()) << "nothing applied yet";
    kxEffectMenuMap().addRecentEffect("KxEffFakeTrail");
    // The second name added becomes the newest, so 15003 now stands for KxTrailMoveEffect and
    // 15004 for KxEffFakeTrail. With two entries, index 5 is still empty and its row stays
    // disabled.
    kxEffectMenuMap().addRecentEffect("KxTrailMoveEffect");
    map.update(latest);
    map.update(older);
    map.update(oldest);
    EXPECT_TRUE(latest.enabled());
    EXPECT_TRUE(older.enabled());
    // The type was registered with title id 0, so the label falls back to the class name.
    EXPECT_EQ(older.text(), "KxEffFakeTrail");
    EXPECT_FALSE(oldest.enabled());

    // The older one applied to the selection becomes the latest.
    selection()->select({*leaves[0]->getId()});
    // Index 1 is KxEffFakeTrail. Applying it moves it to index 0 and pushes KxTrailMoveEffect to
    // index 1, and the selection passes from the leaf to the new effect.
    ASSERT_TRUE(map.run(15004));
    ASSERT_EQ(selection()->numSelectedElems(), 1u);
    auto* effect = dynamic_cast<EffFakeTrail*>(selection()->getSelectedElement(0));
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(effect->getAsset(0), leaves[0]);
    EXPECT_EQ(kxEffectMenuMap().getRecentEffects(),
              (std::vector<std::string>{"KxEffFakeTrail", "KxTrailMoveEffect"}));
    kxEffectMenuMap() = KxEffectMenuMap();
}

// A row is enabled only for a registered type that accepts the selection;
// a selected effect without an asset refuses every type.
TEST_F(KxEffectCreationTest, EffectItemsFollowTheTableAndTheSelection) {
    kxEffectMenuMap() = KxEffectMenuMap();
    plat::ui::CommandMap& map = doc->commands();
    // Uses a fresh state for each query, so no earlier answer carries over. The update result says
    // whether the id has a handler at all, which must hold even for a row that ends up disabled.
    const auto enabled = [&map](int id) {
        plat::ui::CommandState state(id);
        EXPECT_TRUE(map.update(state)) << id;
        return state.enabled();
    };
    EXPECT_FALSE(enabled(14016)) << "nothing selected";
    selection()->select({*leaves[0]->getId()});
    // The table maps 14016 to KxTrailMoveEffect, which SetUp registered with a check that takes
    // this leaf.
    EXPECT_TRUE(enabled(14016));
    EXPECT_FALSE(enabled(14000)) << "no library registers its class";
    EXPECT_FALSE(enabled(14006)) << "no effect has this id";

    ASSERT_TRUE(map.run(14016));
    ASSERT_EQ(selection()->numSelectedElems(), 1u);
    auto* effect = dynamic_cast<EffFakeTrail*>(selection()->getSelectedElement(0));
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(kxEffectMenuMap().getRecentEffects(), std::vector<std::string>{"KxTrailMoveEffect"});

    // An effect with no asset beside an asset the type accepts.
    auto* loose = new EffFakeTrail(doc->getMetaMgr());
    loose->genVrml();
    ASSERT_EQ(doc->getEffectMgr()->addEffect(loose, 0), 1);
    // The leaf alone would be accepted, so a refusal here can come only from the effect without an
    // asset. One unsuitable element is enough to disable the row.
    selection()->select({*loose->getId(), *leaves[1]->getId()});
    EXPECT_FALSE(enabled(14016));
    EXPECT_FALSE(KxEffectCreation(doc->getMetaMgr()).acceptsSelection("KxTrailMoveEffect"));
    // This effect sits on the first leaf, so the type's check is put to that leaf and passes.
    selection()->select({*effect->getId(), *leaves[1]->getId()});
    EXPECT_TRUE(enabled(14016)) << "an effect is judged by its asset";
    kxEffectMenuMap() = KxEffectMenuMap();
}

TEST_F(KxEffectCreationTest, ApplyPutsOneEffectOnEachAcceptedAssetInOneStep) {
    KxEffectCreation creation(doc->getMetaMgr());
    EXPECT_FALSE(creation.acceptsSelection("KxEffFakeTrail")) << "nothing selected";
    selection()->select({*leaves[0]->getId(), *leaves[1]->getId()});
    EXPECT_TRUE(creation.acceptsSelection("KxEffFakeTrail"));

    // A separate map is passed in, so its recent list starts empty and must hold one name after
    // two effects are made: the type is noted once for the call, not once for each asset.
    KxEffectMenuMap menu;
    // The result is the number of effects made: two selected leaves, two effects.
    ASSERT_EQ(creation.applyEffect("KxEffFakeTrail", &menu), 2);
    EXPECT_EQ(menu.getRecentEffects(), std::vector<std::string>{"KxEffFakeTrail"});
    ASSERT_EQ(selection()->numSelectedElems(), 2u);
    std::vector<KxAsset*> onAssets;
    for (int i = 0; i < 2; ++i) {
        auto* effect = dynamic_cast<KxEffect*>(selection()->getSelectedElement(i));
        ASSERT_NE(effect, nullptr);
        EXPECT_EQ(KxEffectCreation::assetOfElement(effect), effect->getAsset(0));
        onAssets.push_back(effect->getAsset(0));
    }
    // The order of the new effects in the selection is not part of the rule. Sorting both pointer
    // lists compares which assets were used and shows that neither was used twice.
    std::sort(onAssets.begin(), onAssets.end());
    std::vector<KxAsset*> expected{leaves[0], leaves[1]};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(onAssets, expected);
    // The selection now holds the two new effects, and each is judged by the leaf it sits on, so
    // the type can be applied again.
    EXPECT_TRUE(creation.acceptsSelection("KxEffFakeTrail"));
    EXPECT_EQ(doc->getEffectMgr()->getAllEffects().size(), 2u);

    ASSERT_EQ(doc->getCmdMgr()->unexecute(QbCompletionTask::theNullTask), QbCmd::Unexecuted);
    EXPECT_TRUE(doc->getEffectMgr()->getAllEffects().empty());
    // A null here means that the single undo used up the history: making two effects and selecting
    // them left no further step behind.
    EXPECT_EQ(doc->getCmdMgr()->getUnexecutableCmd(), nullptr);
}

TEST_F(KxEffectCreationTest, TrailTakesTheSelectedPathAndStartsOnPageLoad) {
    KxEffect* onLoad = makeOnLoadInitiator();
    auto* path = new EffFakePath(doc->getMetaMgr());
    path->genVrml();
    ASSERT_TRUE(doc->getAssetMgr()->addAsset(path, 0, 0));
    selection()->select({*leaves[0]->getId(), *path->getId()});

    // Two elements are selected but one effect is made. The path becomes the trail's second asset
    // instead of getting a trail of its own, so asset 0 is the leaf and asset 1 the path.
    ASSERT_EQ(KxEffectCreation(doc->getMetaMgr()).applyEffect("KxTrailMoveEffect"), 1);
    ASSERT_EQ(selection()->numSelectedElems(), 1u);
    auto* trail = dynamic_cast<KxEffect*>(selection()->getSelectedElement(0));
    ASSERT_NE(trail, nullptr);
    EXPECT_EQ(trail->getAsset(0), leaves[0]);
    EXPECT_EQ(trail->getAsset(1), path);
    KxWire* wire = onlyInputWire(trail);
    ASSERT_NE(wire, nullptr);
    EXPECT_EQ(wire->getFromEffect(), onLoad);
    // The wire's index is cast to long to compare with the result of the lookup by name.
    EXPECT_EQ(static_cast<long>(wire->getFromIndex()),
              onLoad->findOutputIndex(QbString("loadTime")));
    EXPECT_EQ(static_cast<long>(wire->getToIndex()), trail->findInputIndex(QbString("start")));

    // One undo takes the effect, its path and its wire.
    ASSERT_EQ(doc->getCmdMgr()->unexecute(QbCompletionTask::theNullTask), QbCmd::Unexecuted);
    // The one effect left is the page load initiator, which was added outside the command history.
    EXPECT_EQ(doc->getEffectMgr()->getAllEffects().size(), 1u);
    // A wire is known at both of its ends, so the undo must also clear it from the initiator's
    // outputs.
    EXPECT_EQ(onLoad->getNumOutputWires(), 0u);
}

TEST_F(KxEffectCreationTest, AfterTheSelectedEffectStartsAtItsStopTime) {
    makeOnLoadInitiator();
    selection()->select({*leaves[0]->getId()});
    KxEffectCreation first(doc->getMetaMgr());
    ASSERT_EQ(first.applyEffect("KxEffFakeTrail"), 1);
    auto* before = dynamic_cast<KxEffect*>(selection()->getSelectedElement(0));
    ASSERT_NE(before, nullptr);

    // The selection is now that effect: the new one follows it.
    ASSERT_EQ(KxEffectCreation(doc->getMetaMgr()).applyEffect("KxEffFakeTrail"), 1);
    auto* after = dynamic_cast<KxEffect*>(selection()->getSelectedElement(0));
    ASSERT_NE(after, nullptr);
    ASSERT_NE(after, before);
    EXPECT_EQ(after->getAsset(0), leaves[0]);
    KxWire* wire = onlyInputWire(after);
    ASSERT_NE(wire, nullptr);
    EXPECT_EQ(wire->getFromEffect(), before);
    EXPECT_EQ(static_cast<long>(wire->getFromIndex()),
              before->findOutputIndex(QbString("stopTime")));
}

TEST_F(KxEffectCreationTest, ImportedSoundIsSelectedAndItsCueStartsOnPageLoad) {
    KxEffect* onLoad = makeOnLoadInitiator();
    KxImportCommandSlots slots;
    KxImportCommands withoutCue(doc->getMetaMgr(), slots);
    slots.makeSoundAsset = [](KxMetaMgr* meta, const std::string& path) {
        return new EffFakeSoundCreate(meta, path);
    };
    EXPECT_FALSE(withoutCue.canImport(KxImportCommands::kSound)) << "the cue's plug-in is absent";
    // The cue is made by the fake trail command, so it has the start input and the asset slot that
    // the import fills.
    slots.makeSoundCue = [](KxMetaMgr*) { return makeFakeTrailCreate(); };
    // Built after both slots are filled; importing a sound needs the asset command and the cue
    // command together.
    KxImportCommands imports(doc->getMetaMgr(), slots);
    ASSERT_TRUE(imports.canImport(KxImportCommands::kSound));
    // The list already holds the leaves from SetUp, so the undo is checked against this count and
    // not against zero.
    const size_t assetsBefore = doc->getAssetMgr()->getAssetList()->size();

    KxAsset* sound = imports.importFile(KxImportCommands::kSound, dir.file("ring.wav"), true);
    ASSERT_NE(sound, nullptr);
    // The sound is selected, not its cue.
    ASSERT_EQ(selection()->numSelectedElems(), 1u);
    EXPECT_EQ(selection()->getSelectedElement(0), sound);
    KxEffect* cue = nullptr;
    // The import returns the sound and selects it, so the cue has to be searched for. Besides the
    // initiator it is the one effect in the document.
    for (const auto& held : doc->getEffectMgr()->getAllEffects())
        if (held.second != onLoad) cue = held.second;
    ASSERT_NE(cue, nullptr);
    EXPECT_EQ(cue->getAsset(0), sound);
    KxWire* wire = onlyInputWire(cue);
    ASSERT_NE(wire, nullptr);
    EXPECT_EQ(wire->getFromEffect(), onLoad);
    EXPECT_EQ(static_cast<long>(wire->getFromIndex()),
              onLoad->findOutputIndex(QbString("loadTime")));

    // One undo takes the whole import back.
    ASSERT_EQ(doc->getCmdMgr()->unexecute(QbCompletionTask::theNullTask), QbCmd::Unexecuted);
    EXPECT_EQ(doc->getAssetMgr()->getAssetList()->size(), assetsBefore);
    EXPECT_EQ(doc->getEffectMgr()->getAllEffects().size(), 1u);
    EXPECT_EQ(onLoad->getNumOutputWires(), 0u);
}

}  // namespace
