/*
 * Drives the asset manager through a small document with a top group and test assets built from
 * tiny PROTO files. The suite loads the PROTO definitions once; SetUp installs the registry, data
 * folder and application before assets are made, and TearDown removes the asset tree before the
 * shared definitions. Leaves remember their visibility, Heard collects the added and deleted
 * callbacks, and NoDoc records which background was bound, so the tests compare these records with
 * what the manager reports.
 */
#include <framework/KxApp.h>
#include <framework/KxAsset.h>
#include <framework/KxDocServices.h>
#include <framework/KxElementId.h>
#include <framework/KxJwAssetObject.h>
#include <framework/KxLetterAssetServices.h>
#include <framework/KxMetaMgr.h>
#include <framework/KxProtoFile.h>
#include <framework/KxURLAsset.h>
#include <gtest/gtest.h>
#include <managers/KxAssetMgr.h>
#include <managers/KxErrorMgr.h>
#include <managers/KxFileMgr.h>
#include <managers/KxResourceMgr.h>
#include <managers/KxSelectionMgr.h>
#include <platform/Registry.h>
#include <platformui_testing/Harness.h>
#include <scenecore/SoInput.h>
#include <scenecore/SoMFNode.h>
#include <scenecore/SoPath.h>
#include <scenecore/SoState.h>  // before the background header, which needs it
#include <scenecore/ZvBackground.h>
#include <scenecore/ZvDB.h>
#include <scenecore/ZvFileContext.h>
#include <scenecore/ZvGroup.h>
#include <scenecore/ZvNode.h>
#include <scenecore/ZvProtoDef.h>
#include <scenecore/ZvProtoUse.h>
#include <scenecore/ZvTransform.h>
#include <testsupport/ScratchDir.h>
#include <testsupport/TestPaths.h>

#include <framework/KxGroupAsset.h>

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace {
// Reports no active document or meta manager, so the tests have to hand theirs to each asset and
// manager.
class AssetMgrTestApp : public KxApp {
public:
    explicit AssetMgrTestApp(const std::string& program) : KxApp(program) {}
    KxDocServices* getActiveDoc() override { return nullptr; }
    KxMetaMgr* getActiveMetaMgr() override { return nullptr; }
    void setStatusText(int, const char*) override {}
    const char* getFileHeader(int) override { return ""; }
};

// A leaf that remembers its visibility and may refuse to be hidden.
class MgrLeafAsset : public KxAsset {
public:
    explicit MgrLeafAsset(KxMetaMgr* mgr) : KxAsset(mgr) {}
    ZvProtoDef* getProtoDef() const override { return classDef; }
    QbString getDllName() const override { return QbString("test"); }
    unsigned int getTitleId() const override { return 0; }
    static KxElementType type() {
        // The static makes the type once, on the first call; later calls return the same one.
        static KxElementType t =
            KxElementType::createType(KxAsset::getClassTypeId(), "KxMgrLeafAsset", &create);
        return t;
    }
    KxElementType getTypeId() const override { return type(); }
    static KxElement* create(KxMetaMgr* mgr) { return new MgrLeafAsset(mgr); }
    void setVisibility(int v) override {
        visible = v;
        KxAsset::setVisibility(v);
    }
    int okToChange(Attributes attribute) const override {
        // Only a change of visibility is refused, and only while fixedVisibility is set; other
        // attributes may change.
        return attribute == ATTR_VISIBILITY && fixedVisibility ? 0 : 1;
    }

    using KxAsset::setTangible;

    // -1 means that setVisibility has not been called yet; afterwards it is 1 for shown and 0 for
    // hidden.
    int visible = -1;
    bool fixedVisibility = false;
    // Shared by all leaves: loaded in SetUpTestSuite and released in TearDownTestSuite.
    static inline ZvProtoDef* classDef = nullptr;
};

class MgrGroupAsset : public KxBasicGroupAsset {
public:
    explicit MgrGroupAsset(KxMetaMgr* mgr) : KxBasicGroupAsset(mgr) {}
    QbString getDllName() const override { return QbString("test"); }
    unsigned int getTitleId() const override { return 0; }
};

// The document's published and content groups, and the backgrounds its
// scene manager was told to bind (the tail of each path, null for none).
class NoDoc : public KxDocServices {
public:
    NoDoc() {
        // The document holds one reference on content, and content holds publish as its child, so
        // a single unref in the destructor lets go of both.
        content->ref();
        content->addChild(publish);
    }
    ~NoDoc() override { content->unref(); }
    void SetModifiedFlag(bool) override {}
    ZvGroup* getPublishRoot() override { return publish; }
    ZvGroup* getContentGroup() override { return content; }
    void setBackgroundNode(SoPath* path) override {
        // The full tail: inside a PROTO instance the public tail is the instance.
        bound.push_back(path != nullptr ? path->getNode(path->getFullLength() - 1) : nullptr);
    }

    ZvGroup* content = new ZvGroup;
    ZvGroup* publish = new ZvGroup;
    // These pointers carry no reference and serve for comparison only; a test must keep a node
    // alive itself if it needs it later.
    std::vector<SoNode*> bound;
};

// A leaf of a class named as the plug-in classes the manager knows by name.
template <int Kind>
class MgrNamedAsset : public MgrLeafAsset {
public:
    explicit MgrNamedAsset(KxMetaMgr* mgr) : MgrLeafAsset(mgr) {}
    static KxElementType type() {
        // Each Kind has its own static and so its own type. The creator is null because the tests
        // construct these assets directly.
        static KxElementType t = KxElementType::createType(
            KxAsset::getClassTypeId(), Kind == 0 ? "KxBackgroundImageAsset" : "KxMgrTextAsset",
            nullptr);
        return t;
    }
    KxElementType getTypeId() const override { return type(); }
};
using MgrImageAsset = MgrNamedAsset<0>;

// Implements the font interface beside the asset class, so the manager can ask a text asset
// whether it uses client-side fonts.
class MgrTextAsset : public MgrNamedAsset<1>, public KxLetterAssetServices {
public:
    MgrTextAsset(KxMetaMgr* mgr, bool fonts) : MgrNamedAsset<1>(mgr), clientFonts(fonts) {}
    bool hasClientSideFonts() const override { return clientFonts; }
    bool clientFonts;
};

// A colour background: its instance's actual node is the Background.
class MgrBackgroundAsset : public KxBackgroundAsset {
public:
    explicit MgrBackgroundAsset(KxMetaMgr* mgr) : KxBackgroundAsset(mgr) {}
    ZvProtoDef* getProtoDef() const override { return classDef; }
    QbString getDllName() const override { return QbString("test"); }
    unsigned int getTitleId() const override { return 0; }
    static inline ZvProtoDef* classDef = nullptr;
};

struct Heard {
    // The deleted pointers are for counting; the assets behind them may be gone by the time a test
    // looks.
    std::vector<KxAsset*> added, deleted;
    static void onAdded(QbCallbackObj*, void* self, void* asset) {
        static_cast<Heard*>(self)->added.push_back(static_cast<KxAsset*>(asset));
    }
    static void onDeleted(QbCallbackObj*, void* self, void* asset) {
        static_cast<Heard*>(self)->deleted.push_back(static_cast<KxAsset*>(asset));
    }
};

class KxAssetMgrTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        ZvDB::init();
        KxJwAssetObject::initClass();
        // The process id in the file name keeps test processes that run at the same time from
        // overwriting each other's file.
        const std::string path = ::testing::TempDir() + std::to_string(::getpid()) + "leaf.wrl";
        std::ofstream(path) << "#VRML V2.0 utf8\n"
                               "PROTO MgrLeaf [ exposedField MFNode xforms [] ]\n"
                               "{ Shape { geometry Box { size 1 1 1 } } }\n";
        MgrLeafAsset::classDef =
            KxLoadProtoDefFromPath(QbString(path.c_str()), QbString("MgrLeaf"));
        // These calls are made for their side effect: the types exist before a test needs to find
        // one by name.
        MgrLeafAsset::type();
        MgrImageAsset::type();
        MgrTextAsset::type();
        KxTopGroupAsset::getClassTypeId();
        const std::string bg = ::testing::TempDir() + std::to_string(::getpid()) + "bg.wrl";
        std::ofstream(bg) << "#VRML V2.0 utf8\n"
                             "PROTO MgrBg [ exposedField MFNode xforms [] ]\n"
                             "{ Background { skyColor 0 0 1 } }\n";
        MgrBackgroundAsset::classDef =
            KxLoadProtoDefFromPath(QbString(bg.c_str()), QbString("MgrBg"));
    }
    static void TearDownTestSuite() {
        // A definition that failed to load is null and has no reference to give back.
        for (ZvProtoDef* def : {MgrLeafAsset::classDef, MgrBackgroundAsset::classDef})
            if (def != nullptr) def->unref();
        MgrLeafAsset::classDef = nullptr;
        MgrBackgroundAsset::classDef = nullptr;
    }
    void SetUp() override {
        ASSERT_NE(MgrLeafAsset::classDef, nullptr);
        registry = std::make_unique<plat::Registry>(scratch.file("registry"));
        plat::Registry::setInstance(registry.get());
        // The registry and the data folder are set before the application is constructed, so
        // whatever it reads then comes from the test's own settings.
        setenv("TARNEL_DATA_DIR", NIMBRA_DATA_DIR, 1);
        app = std::make_unique<AssetMgrTestApp>("/nowhere/dev/build/bin/program");
        mgr.addCallback(KxAssetMgr::ASSET_ADDED_CB, &Heard::onAdded, &heard);
        mgr.addCallback(KxAssetMgr::ASSET_DELETED_CB, &Heard::onDeleted, &heard);
    }
    void TearDown() override {
        // The tree goes first, since its nodes are instances of the definitions released below. A
        // test that made no top group has nothing to remove here.
        if (KxTopGroupAsset* top = mgr.getTopLevelGroup()) {
            top->destroy();
            delete top;
        }
        app.reset();
        KxAsset::releaseSensorDefinitions();
        KxBasicGroupAsset::releaseProtoDef();
        plat::Registry::setInstance(nullptr);
        unsetenv("TARNEL_DATA_DIR");
    }
    MgrLeafAsset* leaf() {
        // The leaf gets its nodes from genVrml before anyone sees it. The test then adds it to the
        // tree, and it goes away with the top group.
        auto* asset = new MgrLeafAsset(&meta);
        asset->genVrml();
        return asset;
    }
    KxBasicGroupAsset* group(std::vector<KxAsset*> members) {
        auto* g = new MgrGroupAsset(&meta);
        g->genVrml();
        // Members are appended to the group directly, so the manager hears of them only when the
        // group itself is added.
        for (KxAsset* m : members) g->append(m);
        return g;
    }
    KxTopGroupAsset* top() {
        KxTopGroupAsset* t = mgr.createTopLevelGroup();
        EXPECT_NE(t, nullptr);
        return t;
    }

    testsupport::ScratchDir scratch{"kxassetmgr"};
    std::unique_ptr<plat::Registry> registry;
    std::unique_ptr<AssetMgrTestApp> app;
    // The order of these members matters: meta takes the address of doc and mgr the address of
    // meta, and destruction runs the other way round.
    NoDoc doc;
    KxMetaMgr meta{&doc};
    KxAssetMgr mgr{&meta};
    Heard heard;
};
}  // namespace

TEST_F(KxAssetMgrTest, AddedLeafIsLastVisibleChildWithItsTransformsAndDeletesOnce) {
    MgrLeafAsset* first = leaf();
    // A refused asset stays with the caller, which is why the same leaf can be added again below.
    EXPECT_EQ(mgr.addAsset(first, 0, 0), 0);  // no top group yet
    EXPECT_TRUE(heard.added.empty());

    KxTopGroupAsset* t = top();
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(meta.getAssetMgr(), &mgr);
    MgrLeafAsset* second = leaf();
    ASSERT_EQ(mgr.addAsset(first, 0, 0), 1);
    ASSERT_EQ(mgr.addAsset(second, 0, 0), 1);
    ASSERT_EQ(t->getSize(), 2);
    EXPECT_EQ(t->get(1), second);
    EXPECT_EQ(second->visible, 1);
    auto* xforms = static_cast<SoMFNode*>(second->getPropertyTable().getField(QbString("xforms")));
    ASSERT_NE(xforms, nullptr);
    // Adding fills the field with the transforms that hold the leaf, the publish transform before
    // the scale transform.
    ASSERT_EQ(xforms->getNum(), 2);
    EXPECT_EQ((*xforms)[0], second->getPublishTransform());
    EXPECT_EQ((*xforms)[1], second->getScaleTransform());
    EXPECT_EQ(heard.added, (std::vector<KxAsset*>{first, second}));

    EXPECT_EQ(mgr.findAsset(second->getId()->getIdNum()), second);
    EXPECT_EQ(mgr.findAsset(t->getId()), t);
    // The top group is found by its id like any other asset, but it has no parent.
    EXPECT_EQ(mgr.findParent(t->getId()), nullptr);
    EXPECT_EQ(mgr.findParent(second->getId()), t);

    // A hidden leaf that is deleted leaves no pointer behind: show-all after
    // it touches only the survivor (ASan would catch a stale one).
    mgr.hideAsset(first);
    mgr.hideAsset(second);
    // The number is read now because the asset no longer exists after the deletion.
    const uint32_t secondNumber = second->getId()->getIdNum();
    // The result is the group that held the deleted asset.
    EXPECT_EQ(mgr.deleteAsset(second, 1, 0), t);
    EXPECT_EQ(heard.deleted.size(), 1u);
    EXPECT_EQ(mgr.findAsset(secondNumber), nullptr);
    std::vector<KxAsset*> shown;
    mgr.showHiddenAssets(shown);
    EXPECT_EQ(shown, std::vector<KxAsset*>{first});
    EXPECT_EQ(first->visible, 1);
}

TEST_F(KxAssetMgrTest, TopGroupWithDescendantsIsAnnouncedInPreOrder) {
    KxTopGroupAsset* t = top();
    ASSERT_NE(t, nullptr);
    MgrLeafAsset* a = leaf();
    MgrLeafAsset* b = leaf();
    MgrLeafAsset* c = leaf();
    KxBasicGroupAsset* inner = group({b});
    KxBasicGroupAsset* outer = group({inner, c});
    KxBasicGroupAsset* empty = group({});
    // The tree is built without the manager, so nothing has been announced before addAsset; its
    // last argument, 1, asks for the descendants as well.
    t->append(a);
    t->append(outer);
    t->append(empty);
    ASSERT_EQ(mgr.addAsset(t, 0, 1), 1);
    // Each group comes before its members, and a whole branch before the next sibling: outer, then
    // inner with b, then c, and only then empty.
    EXPECT_EQ(heard.added, (std::vector<KxAsset*>{t, a, outer, inner, b, c, empty}));
    EXPECT_EQ(t->getSize(), 3);
    EXPECT_EQ(mgr.findParent(b->getId()), inner);
    // The list holds leaves only; t, outer, inner and empty are left out.
    EXPECT_EQ(mgr.getAllAssets(), (std::vector<KxAsset*>{a, b, c}));
}

TEST_F(KxAssetMgrTest, HidingAGroupHidesItsLeavesInTreeOrder) {
    KxTopGroupAsset* t = top();
    ASSERT_NE(t, nullptr);
    MgrLeafAsset* a = leaf();
    MgrLeafAsset* b = leaf();
    MgrLeafAsset* c = leaf();
    MgrLeafAsset* fixed = leaf();
    fixed->fixedVisibility = true;  // and not tangible: not to be hidden
    fixed->setTangible(false);
    KxBasicGroupAsset* g = group({a, group({b}), c, fixed});
    mgr.addAsset(g, 0, 0);

    // The walk enters the nested group, so b lands between a and c. The fixed leaf refuses and
    // stays out of the list.
    mgr.hideAsset(g);
    mgr.hideAsset(b);  // a second time: still one entry
    EXPECT_EQ(mgr.getHiddenAssets(), (std::vector<KxAsset*>{a, b, c}));
    EXPECT_EQ(mgr.isAssetHidden(g), 1);
    EXPECT_EQ(a->visible, 0);
    EXPECT_EQ(fixed->visible, 1);

    mgr.showAsset(a);
    // The group still counts as hidden because b and c are.
    EXPECT_EQ(mgr.isAssetHidden(g), 1);
    // Hiding a again puts it at the end, which makes the list b, c, a and no longer tree order. A
    // restore that walked the tree would give a, b, c and fail below.
    mgr.hideAsset(a);  // now hidden last
    const std::vector<KxAsset*> before = mgr.getHiddenAssets();
    std::vector<KxAsset*> shown;
    // shown receives the assets in the order they were hidden, and restoreHiddenAssets needs just
    // that list to bring the old state back.
    mgr.showHiddenAssets(shown);
    EXPECT_EQ(mgr.anyAssetsHidden(), 0);
    EXPECT_EQ(mgr.isAssetHidden(g), 0);
    mgr.restoreHiddenAssets(shown);
    EXPECT_EQ(mgr.getHiddenAssets(), before);
    EXPECT_EQ(before, (std::vector<KxAsset*>{b, c, a}));
}

TEST_F(KxAssetMgrTest, DefaultNameCountersSurviveTheProjectText) {
    QbString empty;
    // Without counters only the end mark is written.
    mgr.write(empty);
    EXPECT_STREQ(static_cast<const char*>(QbCharString(empty)), "*** ");

    EXPECT_EQ(mgr.getNextDefaultIndex(MgrLeafAsset::type()), 1);
    EXPECT_EQ(mgr.getNextDefaultIndex(MgrLeafAsset::type()), 2);
    QbString text;
    mgr.write(text);
    // Reading and counting need no meta manager, so this one gets null.
    KxAssetMgr other(nullptr);
    // read works on the caller's string, so the attempt with version 15 gets a copy and the full
    // text is left for version 16.
    QbString old = text;
    EXPECT_TRUE(other.read(old, 15));  // too old: nothing read
    EXPECT_EQ(old.getLength(), text.getLength());
    ASSERT_TRUE(other.read(text, 16));
    // Indexes 1 and 2 were given out before the write, so the manager that read the text goes on
    // with 3.
    EXPECT_EQ(other.getNextDefaultIndex(MgrLeafAsset::type()), 3);

    struct Case {
        const char* name;
        const char* text;
        bool ok;
    };
    // The end mark alone must be accepted, since write produces exactly that when there are no
    // counters. Text that stops before the mark is refused, even after a complete name and number.
    const Case cases[] = {{"empty text", "", false},
                          {"only the end mark", "*** ", true},
                          {"number missing", "Leaf", false},
                          {"end mark missing", "Leaf 3 ", false}};
    for (const Case& c : cases) {
        QbString input(c.text);
        EXPECT_EQ(other.read(input, 16), c.ok) << c.name;
    }
}

TEST_F(KxAssetMgrTest, HidingTheSelectionSkipsWhatMayNotBeHidden) {
    ASSERT_NE(top(), nullptr);
    // Constructed with the same meta manager as mgr, which is how the asset manager reaches the
    // selection.
    KxSelectionMgr selection(&meta);
    MgrLeafAsset* a = leaf();
    MgrLeafAsset* fixed = leaf();
    fixed->fixedVisibility = true;
    fixed->setTangible(false);
    MgrLeafAsset* unselected = leaf();
    for (KxAsset* asset : {static_cast<KxAsset*>(a), static_cast<KxAsset*>(fixed),
                           static_cast<KxAsset*>(unselected)})
        mgr.addAsset(asset, 0, 0);
    selection.beginChangeSelection();
    selection.select(a, true);
    selection.select(fixed, true);
    selection.endChangeSelection();

    // Of the two selected leaves only a goes: fixed refuses, and the third leaf is not selected.
    mgr.hideSelectedAssets();
    EXPECT_EQ(mgr.getHiddenAssets(), std::vector<KxAsset*>{a});
    EXPECT_EQ(fixed->visible, 1);
    EXPECT_EQ(unselected->visible, 1);
    mgr.showSelectedAssets();
    EXPECT_EQ(mgr.anyAssetsHidden(), 0);
    EXPECT_EQ(a->visible, 1);
}

TEST_F(KxAssetMgrTest, BackgroundBindsItsOwnNodeOrTheFirstOneInThePublishedScene) {
    ASSERT_NE(MgrBackgroundAsset::classDef, nullptr);
    auto* fallback = new ZvBackground;  // the document's default background
    // Added before the asset's transform, so it is the first background in the published scene.
    doc.publish->addChild(fallback);
    auto* background = new MgrBackgroundAsset(&meta);
    background->genVrml();
    doc.publish->addChild(background->getTransform());
    // The Background lies inside the PROTO instance, so this inner node, not the instance, is what
    // must be bound.
    SoNode* own = background->getProto()->getActualNode();
    ASSERT_NE(own, nullptr);
    ASSERT_TRUE(own->isOfType(ZvBackground::getClassTypeId()));

    // The asset's own node is bound even though fallback comes earlier in the scene; the null call
    // that follows takes the first one, fallback.
    mgr.bindBackground(background);
    mgr.bindBackground(nullptr);
    // Removing a background asset binds the first one left; with none
    // left, nothing is bound.
    doc.publish->removeChild(background->getTransform());
    // The transform has already left the scene, so the search made by the deletion finds only
    // fallback.
    mgr.deleteAsset(background, 1, 0);
    // Without this reference, removing fallback from the scene would free it before the comparison
    // below.
    fallback->ref();
    doc.publish->removeChild(fallback);
    mgr.bindBackground(nullptr);
    // In order: the asset's own node, the first in the scene, the one left after the deletion, and
    // null once the scene has none.
    EXPECT_EQ(doc.bound, (std::vector<SoNode*>{own, fallback, fallback, nullptr}));
    fallback->unref();
}

TEST_F(KxAssetMgrTest, ShowingOneBackgroundImageHidesTheOthersOutsideTheHiddenList) {
    KxTopGroupAsset* t = top();
    ASSERT_NE(t, nullptr);
    auto* first = new MgrImageAsset(&meta);
    auto* second = new MgrImageAsset(&meta);
    MgrLeafAsset* other = leaf();
    for (MgrLeafAsset* asset :
         {static_cast<MgrLeafAsset*>(first), static_cast<MgrLeafAsset*>(second), other}) {
        asset->genVrml();
        mgr.addAsset(asset, 0, 0);
    }
    // Only assets of the background image type are touched, so the plain leaf stays visible.
    mgr.hideOtherBackgroundImageAssets(first);
    EXPECT_EQ(first->visible, 1);
    EXPECT_EQ(second->visible, 0);
    EXPECT_EQ(other->visible, 1);
    // The second image is invisible but not on the hidden list, so showing all hidden assets would
    // not bring it back over the first.
    EXPECT_EQ(mgr.anyAssetsHidden(), 0);
}

TEST_F(KxAssetMgrTest, ClientSideFontWarningShowsOncePerDocument) {
    // The resource and error managers keep process-wide state. It is set up here and cleared at
    // the end, so neither an earlier test nor a remembered "do not show" choice affects the count.
    KxResourceMgr::reset();
    KxResourceMgr::startup();
    KxErrorMgr::startup();
    KxErrorMgr::clearDoNotShow();
    plat::ui::testing::Harness harness;
    int shown = 0;
    harness.onModal([&](plat::ui::Window&, plat::ui::testing::Harness&) {
        ++shown;
        return plat::ui::IDOK;
    });
    ASSERT_NE(top(), nullptr);
    auto text = [&](bool fonts) {
        auto* asset = new MgrTextAsset(&meta, fonts);
        asset->genVrml();
        return asset;
    };
    // A text without client-side fonts raises no warning and does not use up the single one.
    mgr.addAsset(text(false), 0, 0);
    EXPECT_EQ(shown, 0);
    // Inside a group added with its descendants, as a paste adds it.
    mgr.addAsset(group({leaf(), text(true)}), 0, 1);
    EXPECT_EQ(shown, 1);
    // The same manager has already warned, so another such text leaves the count at 1.
    mgr.addAsset(text(true), 0, 0);
    EXPECT_EQ(shown, 1);
    // Another document warns again.
    harness.onModal([&](plat::ui::Window&, plat::ui::testing::Harness&) {
        ++shown;
        return plat::ui::IDOK;
    });
    KxAssetMgr second(&meta);
    // The last asset in the list is the text added just before, so the cast to MgrTextAsset holds.
    second.postClientSideFontWarning(static_cast<MgrTextAsset*>(mgr.getAllAssets().back()));
    EXPECT_EQ(shown, 2);
    KxErrorMgr::shutdown();
    KxErrorMgr::clearDoNotShow();
    KxResourceMgr::reset();
}

// "xforms" names the transforms that hold an asset, which a file may not
// refer to from inside them: a written world leaves the chains out, of a
// leaf and of a group, reads back, and the chains are kept for editing.
TEST_F(KxAssetMgrTest, WrittenWorldLeavesTheTransformChainsOutAndKeepsThem) {
    KxTopGroupAsset* t = top();
    ASSERT_NE(t, nullptr);
    MgrLeafAsset* a = leaf();
    KxBasicGroupAsset* g = group({leaf()});
    ASSERT_EQ(mgr.addAsset(a, 0, 0), 1);
    ASSERT_EQ(mgr.addAsset(g, 0, 0), 1);
    auto chain = [](KxAsset* asset) {
        std::vector<SoNode*> nodes;
        // A missing field gives an empty chain, which the size checks below catch.
        auto* xforms =
            static_cast<SoMFNode*>(asset->getPropertyTable().getField(QbString("xforms")));
        for (int i = 0; xforms != nullptr && i < xforms->getNum(); ++i)
            nodes.push_back((*xforms)[i]);
        return nodes;
    };
    const std::vector<SoNode*> leafChain = chain(a), groupChain = chain(g);
    ASSERT_EQ(leafChain.size(), 2u);
    ASSERT_EQ(groupChain.size(), 2u);

    KxFileMgr files(&meta);
    const std::string path = scratch.file("world.wrl");
    ASSERT_TRUE(files.saveToPath(path, t->getProto(), KxFileMgr::WRITE_EXPORT, 0));
    std::ifstream file(path);
    const std::string text((std::istreambuf_iterator<char>(file)),
                           std::istreambuf_iterator<char>());
    EXPECT_EQ(text.find("xforms ["), std::string::npos) << text;
    // Shows that the leaf itself was written; an empty file would pass the check above as well.
    EXPECT_NE(text.find("MgrLeaf {"), std::string::npos) << text;
    SoInput in;
    in.setBuffer(text.data(), text.size());
    ZvFileContext context;
    ZvNode* read = ZvDB::read(&in, &context);
    ASSERT_NE(read, nullptr) << text;
    // The node just read has no owner, so taking and dropping one reference frees it.
    read->ref();
    read->unref();

    // The comparison is by pointer: the same nodes in the same order, not equal copies.
    EXPECT_EQ(chain(a), leafChain);
    EXPECT_EQ(chain(g), groupChain);
}

// A group's members name it in "parent", which a player refuses as a node
// named from inside it: a world written for players leaves every parent
// out, of a nested group too, and the parents are kept for editing.
TEST_F(KxAssetMgrTest, WorldForPlayersLeavesTheGroupParentsOutAndKeepsThem) {
    KxTopGroupAsset* t = top();
    ASSERT_NE(t, nullptr);
    KxBasicGroupAsset* inner = group({leaf()});
    KxBasicGroupAsset* outer = group({leaf(), inner});
    ASSERT_EQ(mgr.addAsset(outer, 0, 0), 1);
    auto parent = [](KxAsset* asset) {
        SoNode* node = nullptr;
        asset->getPropertyTable().getValue(QbString("parent"), node);
        return node;
    };
    // Checked before writing too, so that the same checks at the end show the parents were kept
    // and not that they were missing all along.
    ASSERT_EQ(parent(outer), t->getProto());
    ASSERT_EQ(parent(inner), outer->getProto());

    KxFileMgr files(&meta);
    // The publish root is set and the file opened before writeDoc, which is given neither of them.
    files.setPublishRoot(t->getProto());
    const std::string path = scratch.file("world.wrl");
    ASSERT_TRUE(files.openStdioFile(0, path));
    ASSERT_TRUE(files.writeDoc(0, 0));
    std::ifstream file(path);
    const std::string text((std::istreambuf_iterator<char>(file)),
                           std::istreambuf_iterator<char>());
    // "parent" and the tab take 7 characters, so the value starts at at + 7; each one found must
    // be NULL, as in "parent\tNULL".
    for (size_t at = text.find("parent\t"); at != std::string::npos;
         at = text.find("parent\t", at + 1))
        EXPECT_EQ(text.compare(at + 7, 4, "NULL"), 0) << text;
    EXPECT_NE(text.find("MgrLeaf {"), std::string::npos) << text;
    EXPECT_EQ(parent(outer), t->getProto());
    EXPECT_EQ(parent(inner), outer->getProto());
}
