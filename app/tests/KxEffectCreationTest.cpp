// The effect menu's table and recent list, and applying an effect type to
// the selection through its registered create command.

#include "ShellFakeLeaf.h"
#include "ShellFixture.h"

#include <app/KxDoc.h>
#include <app/KxEffectCreation.h>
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

class EffFakePath : public ShellFakeLeaf {
public:
    explicit EffFakePath(KxMetaMgr* mgr) : ShellFakeLeaf(mgr) {}
    static KxElement* create(KxMetaMgr* mgr) { return new EffFakePath(mgr); }
    static KxElementType type() {
        static KxElementType t =
            KxElementType::createType(KxAsset::getClassTypeId(), "KxPathAsset", &create);
        return t;
    }
    KxElementType getTypeId() const override { return type(); }
};

class EffFakeSub : public KxSubEffect {
public:
    explicit EffFakeSub(KxMetaMgr* mgr) : KxSubEffect(mgr) {}
    ZvProtoDef* getProtoDef() const override { return classDef; }
    InsertionType getInsertionType() const override { return INSERT_0; }
    static inline ZvProtoDef* classDef = nullptr;
};

// A trail-like effect that accepts any asset but refuses none.
class EffFakeTrail : public KxEffect {
public:
    explicit EffFakeTrail(KxMetaMgr* mgr) : KxEffect(mgr) {}
    void genVrml() override {
        auto* sub = new EffFakeSub(getMetaMgr());
        sub->genVrml();
        addSubEffect(sub);
        setUpPropertyTable();
    }
    KxEffectPolicy* getPolicy() const override { return classPolicy; }
    int setUpClass() override { return 1; }
    int isBuiltOK() override { return getNumSubEffects() == 1 ? 1 : 0; }
    int isOkToApply(KxAsset* asset) override { return okToApply(asset); }
    QbString getDllName() const override { return QbString("test"); }
    unsigned int getTitleId() const override { return 0; }
    static int okToApply(KxAsset* asset) { return asset != nullptr && asset->isTangible() ? 1 : 0; }
    static inline KxEffectPolicy* classPolicy = nullptr;
};

class EffFakeCreate : public KxCreateEffectCommand {
public:
    EffFakeCreate() : KxCreateEffectCommand(QbString("EffFakeTrailCmd"), nullptr) {}
    QbCmd* clone() const override { return new EffFakeCreate(*this); }

protected:
    KxEffect* createEffect() override {
        auto* trail = new EffFakeTrail(getMetaMgr());
        trail->genVrml();
        return trail;
    }
};

// As the sound plug-in's create command: a plain asset for the file.
class EffFakeSoundCreate : public KxCreateAssetCommand {
public:
    EffFakeSoundCreate(KxMetaMgr* meta, std::string file)
        : KxCreateAssetCommand(QbString("CreateSoundAsset"), meta), path(std::move(file)) {}
    QbCmd* clone() const override { return new EffFakeSoundCreate(*this); }

protected:
    KxAsset* createAsset() override {
        auto* sound = new ShellFakeLeaf(getMetaMgr());
        sound->genVrml();
        if (auto* files = dynamic_cast<KxFileMgr*>(getMetaMgr()->getFileMgr())) files->ref(path);
        return sound;
    }

private:
    std::string path;
};

class KxEffectCreationTest : public ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        ASSERT_TRUE(ShellFakeLeaf::loadClass(dir));
        KxJwEffectObject::initClass();
        dir.write("trail.wrl",
                  "#VRML V2.0 utf8\nPROTO EffFakeTrail [ field SFNode asset NULL\n"
                  "  field SFNode path NULL eventIn SFTime start eventOut SFTime stopTime\n"
                  "  eventOut SFTime loadTime ]\n"
                  "{ Group { } }\n");
        EffFakeSub::classDef = KxLoadProtoDefFromPath(QbString(dir.file("trail.wrl").c_str()),
                                                      QbString("EffFakeTrail"));
        ASSERT_NE(EffFakeSub::classDef, nullptr);
        EffFakeTrail::classPolicy = new KxEffectPolicy;
        EffFakeSub(nullptr).addInterfaceToPolicy(*EffFakeTrail::classPolicy, 0);
        KxEffectMgr::addEffectType(QbString("KxEffFakeTrail"), QbString("EffFakeTrailCmd"),
                                   &EffFakeTrail::okToApply, QbString("test"), 0);
        KxEffectMgr::addEffectType(QbString("KxTrailMoveEffect"), QbString("EffFakeTrailCmd"),
                                   &EffFakeTrail::okToApply, QbString("test"), 0);
        EffFakePath::type();
        registry.registerCmd(new EffFakeCreate);
        doc = app.newDocument();
        ASSERT_NE(doc, nullptr);
        for (auto*& leaf : leaves) {
            leaf = new ShellFakeLeaf(doc->getMetaMgr());
            leaf->genVrml();
            ASSERT_TRUE(doc->getAssetMgr()->addAsset(leaf, 0, 0));
        }
    }
    void TearDown() override {
        while (!app.getDocuments().empty()) app.closeDocument(app.getDocuments().front().get());
        registry.unregisterCmd(QbString("EffFakeTrailCmd"));
        ShellFakeLeaf::unloadClass();
        if (EffFakeSub::classDef != nullptr) EffFakeSub::classDef->unref();
        EffFakeSub::classDef = nullptr;
        delete EffFakeTrail::classPolicy;
        EffFakeTrail::classPolicy = nullptr;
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
        EXPECT_EQ(doc->getEffectMgr()->addEffect(initiator, 0), 1);
        doc->setOnLoadInitiator(initiator);
        return initiator;
    }
    KxWire* onlyInputWire(KxEffect* effect) {
        EXPECT_EQ(effect->getNumInputWires(), 1u);
        return effect->getInputWire(0);
    }
};

TEST_F(KxEffectCreationTest, MenuListsRegisteredTypesByNameAndKeepsSixRecent) {
    KxEffectMgr::addEffectType(QbString("KxEffFakeHidden"), QbString("None"), nullptr,
                               QbString("test"), 0);
    KxEffectMgr::setEffectTypeVisibility(QbString("KxEffFakeHidden"), false);
    KxEffectMenu menu;
    menu.build();
    std::vector<std::string> names;
    for (const KxEffectMenu::Entry& entry : menu.getEntries()) {
        EXPECT_GE(entry.id, KxEffectMenu::kFirstId);
        EXPECT_LE(entry.id, KxEffectMenu::kLastId);
        EXPECT_EQ(menu.getEffectName(entry.id), entry.className);
        names.push_back(entry.className);
    }
    EXPECT_NE(std::find(names.begin(), names.end(), "KxEffFakeTrail"), names.end());
    EXPECT_EQ(std::find(names.begin(), names.end(), "KxEffFakeHidden"), names.end());
    EXPECT_TRUE(std::is_sorted(names.begin(), names.end()));
    EXPECT_EQ(menu.getEffectName(KxEffectMenu::kLastId), "");

    for (const char* name : {"A", "B", "C", "A", "D", "E", "F", "G"}) menu.addRecentEffect(name);
    EXPECT_EQ(menu.getRecentEffects(), (std::vector<std::string>{"G", "F", "E", "D", "A", "C"}));
}

TEST_F(KxEffectCreationTest, RecentEffectItemsShowAndApplyTheLatestEffects) {
    kxEffectMenu() = KxEffectMenu();
    plat::ui::CommandMap& map = doc->commands();
    plat::ui::CommandState latest(15003), older(15004), oldest(15008);
    ASSERT_TRUE(map.update(latest));
    EXPECT_FALSE(latest.enabled()) << "nothing applied yet";
    kxEffectMenu().build();
    kxEffectMenu().addRecentEffect("KxEffFakeTrail");
    kxEffectMenu().addRecentEffect("KxTrailMoveEffect");
    map.update(latest);
    map.update(older);
    map.update(oldest);
    EXPECT_TRUE(latest.enabled());
    EXPECT_TRUE(older.enabled());
    EXPECT_EQ(older.text(), "KxEffFakeTrail");
    EXPECT_FALSE(oldest.enabled());

    // The older one applied to the selection becomes the latest.
    selection()->select({*leaves[0]->getId()});
    ASSERT_TRUE(map.run(15004));
    ASSERT_EQ(selection()->numSelectedElems(), 1u);
    auto* effect = dynamic_cast<EffFakeTrail*>(selection()->getSelectedElement(0));
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(effect->getAsset(0), leaves[0]);
    EXPECT_EQ(kxEffectMenu().getRecentEffects(),
              (std::vector<std::string>{"KxEffFakeTrail", "KxTrailMoveEffect"}));
    kxEffectMenu() = KxEffectMenu();
}

TEST_F(KxEffectCreationTest, ApplyPutsOneEffectOnEachAcceptedAssetInOneStep) {
    KxEffectCreation creation(doc->getMetaMgr());
    EXPECT_FALSE(creation.acceptsSelection("KxEffFakeTrail")) << "nothing selected";
    selection()->select({*leaves[0]->getId(), *leaves[1]->getId()});
    EXPECT_TRUE(creation.acceptsSelection("KxEffFakeTrail"));

    KxEffectMenu menu;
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
    std::sort(onAssets.begin(), onAssets.end());
    std::vector<KxAsset*> expected{leaves[0], leaves[1]};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(onAssets, expected);
    EXPECT_TRUE(creation.acceptsSelection("KxEffFakeTrail"));
    EXPECT_EQ(doc->getEffectMgr()->getAllEffects().size(), 2u);

    ASSERT_EQ(doc->getCmdMgr()->unexecute(QbCompletionTask::theNullTask), QbCmd::Unexecuted);
    EXPECT_TRUE(doc->getEffectMgr()->getAllEffects().empty());
    EXPECT_EQ(doc->getCmdMgr()->getUnexecutableCmd(), nullptr);
}

TEST_F(KxEffectCreationTest, TrailTakesTheSelectedPathAndStartsOnPageLoad) {
    KxEffect* onLoad = makeOnLoadInitiator();
    auto* path = new EffFakePath(doc->getMetaMgr());
    path->genVrml();
    ASSERT_TRUE(doc->getAssetMgr()->addAsset(path, 0, 0));
    selection()->select({*leaves[0]->getId(), *path->getId()});

    ASSERT_EQ(KxEffectCreation(doc->getMetaMgr()).applyEffect("KxTrailMoveEffect"), 1);
    ASSERT_EQ(selection()->numSelectedElems(), 1u);
    auto* trail = dynamic_cast<KxEffect*>(selection()->getSelectedElement(0));
    ASSERT_NE(trail, nullptr);
    EXPECT_EQ(trail->getAsset(0), leaves[0]);
    EXPECT_EQ(trail->getAsset(1), path);
    KxWire* wire = onlyInputWire(trail);
    ASSERT_NE(wire, nullptr);
    EXPECT_EQ(wire->getFromEffect(), onLoad);
    EXPECT_EQ(static_cast<long>(wire->getFromIndex()),
              onLoad->findOutputIndex(QbString("loadTime")));
    EXPECT_EQ(static_cast<long>(wire->getToIndex()), trail->findInputIndex(QbString("start")));

    // One undo takes the effect, its path and its wire.
    ASSERT_EQ(doc->getCmdMgr()->unexecute(QbCompletionTask::theNullTask), QbCmd::Unexecuted);
    EXPECT_EQ(doc->getEffectMgr()->getAllEffects().size(), 1u);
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
    slots.makeSoundCue = [](KxMetaMgr*) { return new EffFakeCreate; };
    KxImportCommands imports(doc->getMetaMgr(), slots);
    ASSERT_TRUE(imports.canImport(KxImportCommands::kSound));
    const size_t assetsBefore = doc->getAssetMgr()->getAssetList()->size();

    KxAsset* sound = imports.importFile(KxImportCommands::kSound, dir.file("ring.wav"), true);
    ASSERT_NE(sound, nullptr);
    // The sound is selected, not its cue.
    ASSERT_EQ(selection()->numSelectedElems(), 1u);
    EXPECT_EQ(selection()->getSelectedElement(0), sound);
    KxEffect* cue = nullptr;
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
