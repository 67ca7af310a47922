#include <framework/KxApp.h>
#include <framework/KxAsset.h>
#include <framework/KxDocServices.h>
#include <framework/KxElementId.h>
#include <framework/KxJwAssetObject.h>
#include <framework/KxMetaMgr.h>
#include <framework/KxProtoFile.h>
#include <gtest/gtest.h>
#include <managers/KxAssetMgr.h>
#include <platform/Registry.h>
#include <scenecore/SoMFNode.h>
#include <scenecore/ZvDB.h>
#include <scenecore/ZvNode.h>
#include <scenecore/ZvProtoDef.h>
#include <scenecore/ZvTransform.h>
#include <testsupport/ScratchDir.h>
#include <testsupport/TestPaths.h>

#include <framework/KxGroupAsset.h>

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {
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
        return attribute == ATTR_VISIBILITY && fixedVisibility ? 0 : 1;
    }

    using KxAsset::setTangible;

    int visible = -1;
    bool fixedVisibility = false;
    static inline ZvProtoDef* classDef = nullptr;
};

class MgrGroupAsset : public KxBasicGroupAsset {
public:
    explicit MgrGroupAsset(KxMetaMgr* mgr) : KxBasicGroupAsset(mgr) {}
    QbString getDllName() const override { return QbString("test"); }
    unsigned int getTitleId() const override { return 0; }
};

class NoDoc : public KxDocServices {
public:
    void SetModifiedFlag(bool) override {}
};

struct Heard {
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
        const std::string path = ::testing::TempDir() + std::to_string(::getpid()) + "leaf.wrl";
        std::ofstream(path) << "#VRML V2.0 utf8\n"
                               "PROTO MgrLeaf [ exposedField MFNode xforms [] ]\n"
                               "{ Shape { geometry Box { size 1 1 1 } } }\n";
        MgrLeafAsset::classDef =
            KxLoadProtoDefFromPath(QbString(path.c_str()), QbString("MgrLeaf"));
        MgrLeafAsset::type();
        KxTopGroupAsset::getClassTypeId();
    }
    static void TearDownTestSuite() {
        if (MgrLeafAsset::classDef != nullptr) MgrLeafAsset::classDef->unref();
        MgrLeafAsset::classDef = nullptr;
    }
    void SetUp() override {
        ASSERT_NE(MgrLeafAsset::classDef, nullptr);
        registry = std::make_unique<plat::Registry>(scratch.file("registry"));
        plat::Registry::setInstance(registry.get());
        setenv("TARNEL_DATA_DIR", NIMBRA_DATA_DIR, 1);
        app = std::make_unique<AssetMgrTestApp>("/nowhere/dev/build/bin/program");
        mgr.addCallback(KxAssetMgr::ASSET_ADDED_CB, &Heard::onAdded, &heard);
        mgr.addCallback(KxAssetMgr::ASSET_DELETED_CB, &Heard::onDeleted, &heard);
    }
    void TearDown() override {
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
        auto* asset = new MgrLeafAsset(&meta);
        asset->genVrml();
        return asset;
    }
    KxBasicGroupAsset* group(std::vector<KxAsset*> members) {
        auto* g = new MgrGroupAsset(&meta);
        g->genVrml();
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
    NoDoc doc;
    KxMetaMgr meta{&doc};
    KxAssetMgr mgr{&meta};
    Heard heard;
};
}  // namespace

TEST_F(KxAssetMgrTest, AddedLeafIsLastVisibleChildWithItsTransformsAndDeletesOnce) {
    MgrLeafAsset* first = leaf();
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
    ASSERT_EQ(xforms->getNum(), 2);
    EXPECT_EQ((*xforms)[0], second->getPublishTransform());
    EXPECT_EQ((*xforms)[1], second->getScaleTransform());
    EXPECT_EQ(heard.added, (std::vector<KxAsset*>{first, second}));

    EXPECT_EQ(mgr.findAsset(second->getId()->getIdNum()), second);
    EXPECT_EQ(mgr.findAsset(t->getId()), t);
    EXPECT_EQ(mgr.findParent(t->getId()), nullptr);
    EXPECT_EQ(mgr.findParent(second->getId()), t);

    // A hidden leaf that is deleted leaves no pointer behind: show-all after
    // it touches only the survivor (ASan would catch a stale one).
    mgr.hideAsset(first);
    mgr.hideAsset(second);
    const uint32_t secondNumber = second->getId()->getIdNum();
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
    t->append(a);
    t->append(outer);
    t->append(empty);
    ASSERT_EQ(mgr.addAsset(t, 0, 1), 1);
    EXPECT_EQ(heard.added, (std::vector<KxAsset*>{t, a, outer, inner, b, c, empty}));
    EXPECT_EQ(t->getSize(), 3);
    EXPECT_EQ(mgr.findParent(b->getId()), inner);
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

    mgr.hideAsset(g);
    mgr.hideAsset(b);  // a second time: still one entry
    EXPECT_EQ(mgr.getHiddenAssets(), (std::vector<KxAsset*>{a, b, c}));
    EXPECT_EQ(mgr.isAssetHidden(g), 1);
    EXPECT_EQ(a->visible, 0);
    EXPECT_EQ(fixed->visible, 1);

    mgr.showAsset(a);
    EXPECT_EQ(mgr.isAssetHidden(g), 1);
    mgr.hideAsset(a);  // now hidden last
    const std::vector<KxAsset*> before = mgr.getHiddenAssets();
    std::vector<KxAsset*> shown;
    mgr.showHiddenAssets(shown);
    EXPECT_EQ(mgr.anyAssetsHidden(), 0);
    EXPECT_EQ(mgr.isAssetHidden(g), 0);
    mgr.restoreHiddenAssets(shown);
    EXPECT_EQ(mgr.getHiddenAssets(), before);
    EXPECT_EQ(before, (std::vector<KxAsset*>{b, c, a}));
}

TEST_F(KxAssetMgrTest, DefaultNameCountersSurviveTheProjectText) {
    QbString empty;
    mgr.write(empty);
    EXPECT_STREQ(static_cast<const char*>(QbCharString(empty)), "*** ");

    EXPECT_EQ(mgr.getNextDefaultIndex(MgrLeafAsset::type()), 1);
    EXPECT_EQ(mgr.getNextDefaultIndex(MgrLeafAsset::type()), 2);
    QbString text;
    mgr.write(text);
    KxAssetMgr other(nullptr);
    QbString old = text;
    EXPECT_TRUE(other.read(old, 15));  // too old: nothing read
    EXPECT_EQ(old.getLength(), text.getLength());
    ASSERT_TRUE(other.read(text, 16));
    EXPECT_EQ(other.getNextDefaultIndex(MgrLeafAsset::type()), 3);

    struct Case {
        const char* name;
        const char* text;
        bool ok;
    };
    const Case cases[] = {{"empty text", "", false},
                          {"only the end mark", "*** ", true},
                          {"number missing", "Leaf", false},
                          {"end mark missing", "Leaf 3 ", false}};
    for (const Case& c : cases) {
        QbString input(c.text);
        EXPECT_EQ(other.read(input, 16), c.ok) << c.name;
    }
}
