#include <framework/KxEffect.h>
#include <framework/KxElementType.h>
#include <framework/KxMetaMgr.h>
#include <framework/KxURLAsset.h>
#include <gtest/gtest.h>
#include <managers/KxFile.h>
#include <managers/KxFileMgr.h>
#include <scenecore/SoMFString.h>
#include <scenecore/ZvDB.h>

#include <memory>
#include <string>

namespace {

// An image asset reduced to its "url" property.
class RegistryImage : public KxURLAsset {
public:
    // The table is filled here because a virtual call from the base constructor would not reach
    // this class. By this point url has been constructed and its address can be stored.
    explicit RegistryImage(KxMetaMgr* mgr) : KxURLAsset(mgr) { setUpPropertyTable(); }
    ZvProtoDef* getProtoDef() const override { return nullptr; }
    void setUpPropertyTable() override { getPropertyTable().addEntry(QbString("url"), &url); }
    QbString getDllName() const override { return QbString("test"); }
    unsigned int getTitleId() const override { return 0; }
    SoMFString url;
};

// An effect of a given type with a "url" property, as a look-swap effect has.
class RegistryUrlEffect : public KxEffect {
public:
    RegistryUrlEffect(KxMetaMgr* mgr, KxElementType t) : KxEffect(mgr), type(t) {
        getPropertyTable().addEntry(QbString("url"), &url);
    }
    // The type comes from the constructor, so one class can play a look-swap effect, a derived one
    // or an unrelated one.
    KxElementType getTypeId() const override { return type; }
    void genVrml() override {}
    KxEffectPolicy* getPolicy() const override { return nullptr; }
    int setUpClass() override { return 1; }
    int isBuiltOK() override { return 1; }
    int isOkToApply(KxAsset*) override { return 1; }
    QbString getDllName() const override { return QbString("test"); }
    unsigned int getTitleId() const override { return 0; }
    SoMFString url;

private:
    KxElementType type;
};

class KxFileMgrRegistryTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ZvDB::init(); }
    std::unique_ptr<RegistryImage> image(const char* path) {
        auto asset = std::make_unique<RegistryImage>(&meta);
        // The address is set before the asset is reported, so elementAdded finds a file to count.
        asset->setUrl(QbString(path), &meta);
        files->elementAdded(asset.get());
        return asset;
    }
    void remove(RegistryImage* asset) { files->elementDeleted(asset); }
    // Gives 0 both for a file with no record and for a record with no uses, so tests that need to
    // tell them apart also call get.
    unsigned long uses(const char* path) {
        KxFile* file = files->get(path);
        return file != nullptr ? file->getUses() : 0;
    }

    KxMetaMgr meta;
    KxFileMgr* files = new KxFileMgr(&meta);
};

TEST_F(KxFileMgrRegistryTest, AssetsCountTheirFiles) {
    auto first = image("/site/media/a b.gif");
    auto second = image("/site/media/a b.gif");
    ASSERT_NE(files->get("/site/media/a b.gif"), nullptr);
    // Lookup goes by the file, not the spelling: the escaped URL and the plain path lead to the
    // same record.
    EXPECT_EQ(files->get("file:///site/media/a%20b.gif"), files->get("/site/media/a b.gif"));
    EXPECT_EQ(uses("/site/media/a b.gif"), 2u);
    EXPECT_EQ(files->get("/site/media/a b.gif")->getElements().size(), 2u);
    remove(first.get());
    EXPECT_EQ(uses("/site/media/a b.gif"), 1u);
    remove(second.get());
    EXPECT_EQ(files->get("/site/media/a b.gif"), nullptr);
    EXPECT_TRUE(files->getFiles().empty());
}

TEST_F(KxFileMgrRegistryTest, NewUrlMovesTheUse) {
    auto asset = image("/site/a.gif");
    KxFile* record = files->get("/site/a.gif");
    // The same file again: the record survives.
    asset->setUrl(QbString("/site/a.gif"), &meta);
    // The same pointer means the record was kept, not removed and made again. Dropping the only
    // use before counting the new one would have taken it through 0.
    EXPECT_EQ(files->get("/site/a.gif"), record);
    EXPECT_EQ(uses("/site/a.gif"), 1u);
    // The only use of a.gif goes away here and its record with it, so the record pointer must not
    // be used below.
    asset->setUrl(QbString("/site/b.gif"), &meta);
    EXPECT_EQ(files->get("/site/a.gif"), nullptr);
    EXPECT_EQ(uses("/site/b.gif"), 1u);
    remove(asset.get());
    EXPECT_TRUE(files->getFiles().empty());
}

TEST_F(KxFileMgrRegistryTest, WebAddressIsNeverRegistered) {
    auto asset = std::make_unique<RegistryImage>(&meta);
    // Written straight into the field, so that the asset already holds a web address when it is
    // added.
    asset->url.set1Value(0, "http://example.com/a.gif");
    files->elementAdded(asset.get());
    EXPECT_TRUE(files->getFiles().empty());
    // The old address has no record to release, and the new file must still be counted once.
    asset->setUrl(QbString("/site/c.gif"), &meta);
    EXPECT_EQ(uses("/site/c.gif"), 1u);
    remove(asset.get());
    EXPECT_TRUE(files->getFiles().empty());
}

TEST_F(KxFileMgrRegistryTest, ChildUsesKeepRecordsAndDefaultCopy) {
    // Set before the files are registered, so that their default for copying is worked out against
    // /site/pub/.
    ASSERT_TRUE(files->setPublishFile("/site/pub/world.wrl"));
    files->ref("/site/pub/img/inside.gif");
    files->ref("/site/media/outside.gif");
    files->ref("/site/pub/direct.gif");
    EXPECT_FALSE(files->get("/site/pub/img/inside.gif")->isCopy());
    EXPECT_EQ(files->get("/site/pub/img/inside.gif")->getCopyLinkState(), 1u);
    EXPECT_TRUE(files->get("/site/media/outside.gif")->isCopy());
    KxFile* direct = files->get("/site/pub/direct.gif");
    EXPECT_EQ(direct->getCopyLinkState(), 3u);
    // The file already lies directly in the publish directory, so a request to copy it is refused.
    EXPECT_FALSE(direct->setCopy(true));

    files->refChild("/site/media/outside.gif");
    // The last use goes, but the child use still holds the record until unrefChild.
    files->unref("/site/media/outside.gif");
    ASSERT_NE(files->get("/site/media/outside.gif"), nullptr);
    EXPECT_EQ(files->get("/site/media/outside.gif")->getUses(), 0u);
    files->unrefChild("/site/media/outside.gif");
    EXPECT_EQ(files->get("/site/media/outside.gif"), nullptr);
    // Releasing a file that was never registered must simply do nothing.
    files->unref("/not/registered.gif");
}

// Effect types are stored without their prefix; a look-swap effect, or one
// derived from it, has its texture file counted like an asset's.
TEST_F(KxFileMgrRegistryTest, LookSwapEffectsCountTheirFiles) {
    // Static, so the types are registered once even if the test is run again in the same process.
    static const KxElementType lookSwap =
        KxElementType::createType(KxEffect::getClassTypeId(), "KxLookSwapEffect", nullptr);
    static const KxElementType derived =
        KxElementType::createType(lookSwap, "KxRegistryLookSwapVariant", nullptr);
    static const KxElementType other =
        KxElementType::createType(KxEffect::getClassTypeId(), "KxRegistryOtherEffect", nullptr);
    ASSERT_FALSE(lookSwap.isBad());
    const struct {
        const char* name;
        KxElementType type;
        unsigned long uses;
    } cases[] = {{"look swap", lookSwap, 1}, {"derived", derived, 1}, {"other", other, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RegistryUrlEffect effect(&meta, c.type);
        effect.url.set1Value(0, SbString("file:///site/swap.gif"));
        files->elementAdded(&effect);
        // All three effects have a "url" entry, so it is the type, and not the property, that
        // decides whether the file is counted.
        EXPECT_EQ(uses("/site/swap.gif"), c.uses);
        // The effect is a local object, so it is taken out before it goes out of scope. That also
        // lets the next row start without a record.
        files->elementDeleted(&effect);
        EXPECT_EQ(files->get("/site/swap.gif"), nullptr);
    }
}

}  // namespace
