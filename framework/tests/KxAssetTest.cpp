/*
 * Runs assets against the real scene library: building their nodes, sharing sensors, placing and
 * measuring them, replacing instances, setting URLs, grouping, and writing and reading them back.
 * Most tests share a fixture that loads one small PROTO for the whole suite and builds a new
 * registry and application for each test, since sensor and group definitions are found through the
 * application's data directory. A round trip has two halves: a text record with element numbers,
 * and scene nodes whose DEF names contain those numbers. Nodes are reference counted while assets
 * are destroyed by hand, so tests hold a reference on whatever must outlive an asset.
 */
#include <framework/KxApp.h>
#include <framework/KxAsset.h>
#include <framework/KxDocServices.h>
#include <framework/KxGroupAsset.h>
#include <framework/KxHashOnUint32_t.h>
#include <framework/KxJwAssetObject.h>
#include <framework/KxMetaMgr.h>
#include <framework/KxProtoFile.h>
#include <framework/KxURLAsset.h>
#include <framework/KxWire.h>
#include <gtest/gtest.h>
#include <platform/Registry.h>
#include <scenecore/SoInput.h>
#include <scenecore/SoMFNode.h>
#include <scenecore/SoMFString.h>
#include <scenecore/SoOutput.h>
#include <scenecore/SoSFFloat.h>
#include <scenecore/SoSFInt32.h>
#include <scenecore/SoSFNode.h>
#include <scenecore/ZvDB.h>
#include <scenecore/ZvFileContext.h>
#include <scenecore/ZvGroup.h>
#include <scenecore/ZvProtoDef.h>
#include <scenecore/ZvProtoUse.h>
#include <scenecore/ZvTransform.h>
#include <scenecore/ZvWriteAction.h>
#include <testsupport/ScratchDir.h>
#include <testsupport/TestPaths.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace {
class AssetTestApp : public KxApp {
public:
    explicit AssetTestApp(const std::string& program) : KxApp(program) {}
    KxDocServices* getActiveDoc() override { return nullptr; }
    KxMetaMgr* getActiveMetaMgr() override { return nullptr; }
    void setStatusText(int, const char*) override {}
    const char* getFileHeader(int) override { return ""; }
};

// A small concrete asset whose prototype and capability bits are chosen by each test.
class BoxAsset : public KxAsset {
public:
    BoxAsset(KxMetaMgr* mgr, ZvProtoDef* def) : KxAsset(mgr), definition(def) {}
    ZvProtoDef* getProtoDef() const override { return definition; }
    QbString getDllName() const override { return QbString("test"); }
    unsigned int getTitleId() const override { return 0; }
    // A new value in bits has no effect until this runs again, which the tests bring about by
    // calling setUpPropertyTable.
    void updateCapabilities() override { setCapabilityBits(bits); }
    static KxElementType type() {
        // The type is created once, at the first call. Records name it BoxAsset, without the
        // leading Kx.
        static KxElementType t =
            KxElementType::createType(KxAsset::getClassTypeId(), "KxBoxAsset", &create);
        return t;
    }
    KxElementType getTypeId() const override { return type(); }
    // A reader hands over just the manager, so the definition has to come from classDef; a test
    // can point that elsewhere to have copies built on another prototype.
    static KxElement* create(KxMetaMgr* mgr) { return new BoxAsset(mgr, classDef); }
    using KxAsset::setTangible;

    // Borrowed: no reference is taken here, so whoever loaded the definition keeps it alive for as
    // long as the asset uses it.
    ZvProtoDef* definition;
    uint32_t bits = 0;
    static inline ZvProtoDef* classDef = nullptr;
};

void disposeAsset(KxElement* element) {
    // destroy runs while the object is still whole, and delete then frees its memory. Assets on
    // the stack get destroy alone.
    element->destroy();
    delete element;
}

// Assets see the repository's data directory through the application.
class KxAssetTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // The scene database is initialised before anything here defines scene types or loads a
        // prototype.
        ZvDB::init();
        KxJwAssetObject::initClass();
        const char text[] =
            "#VRML V2.0 utf8\n"
            "PROTO BoxThing [ exposedField SFFloat weight 1 eventIn SFFloat set_weight\n"
            "  field SFNode parent NULL field MFNode assets [] ]\n"
            "{ Shape { geometry Box { size 1 1 1 } } }\n";
        // The process number keeps test processes running side by side from writing the same file.
        const std::string path = ::testing::TempDir() + std::to_string(::getpid()) + "box.wrl";
        // The unnamed stream closes at the end of this statement, so the file is complete when the
        // next one loads it.
        std::ofstream(path) << text;
        BoxAsset::classDef = KxLoadProtoDefFromPath(QbString(path.c_str()), QbString("BoxThing"));
        // An element type must exist before a record can name it, so the types used in records are
        // asked for here, ahead of the first read.
        BoxAsset::type();
        KxWire::getClassTypeId();
        KxTopGroupAsset::getClassTypeId();
    }
    static void TearDownTestSuite() {
        if (BoxAsset::classDef != nullptr) BoxAsset::classDef->unref();
        BoxAsset::classDef = nullptr;
    }
    void SetUp() override {
        // A fatal failure here makes the test framework skip the test body, so no test runs with a
        // null definition.
        ASSERT_NE(BoxAsset::classDef, nullptr);
        registry = std::make_unique<plat::Registry>(scratch.file("registry"));
        plat::Registry::setInstance(registry.get());
        useDataDir(NIMBRA_DATA_DIR);
    }
    void TearDown() override {
        // The application goes first and the registry pointer last. Cached sensor and group
        // definitions are dropped in between, so the next test loads its own.
        app.reset();
        KxAsset::releaseSensorDefinitions();
        KxBasicGroupAsset::releaseProtoDef();
        plat::Registry::setInstance(nullptr);
        unsetenv("TARNEL_DATA_DIR");
    }
    // Switches the data directory by building a new application, because KxApp fixes its directory
    // at first use. The old one is destroyed beforehand, as an application's end clears
    // KxApp::getApp(). Sensor definitions loaded from the former directory are released too, or
    // they would hide the change.
    void useDataDir(const std::string& dir) {
        app.reset();
        KxAsset::releaseSensorDefinitions();
        setenv("TARNEL_DATA_DIR", dir.c_str(), 1);
        // No install root is registered for this path, so it counts as a developer run and the
        // variable is obeyed.
        app = std::make_unique<AssetTestApp>("/nowhere/dev/build/bin/program");
    }

    testsupport::ScratchDir scratch{"kxasset"};
    std::unique_ptr<plat::Registry> registry;
    std::unique_ptr<AssetTestApp> app;
};
}  // namespace

TEST_F(KxAssetTest, CapabilityBitsAnswerForTheirAttributes) {
    BoxAsset asset(nullptr, BoxAsset::classDef);
    // The property table has not been set up yet: nothing may be set, while okToChange says yes
    // throughout.
    for (int a = 0; a <= 25; ++a) {
        EXPECT_EQ(asset.okToSet(static_cast<KxAsset::Attributes>(a)), 0) << a;
        EXPECT_EQ(asset.okToChange(static_cast<KxAsset::Attributes>(a)), 1) << a;
    }
    asset.bits = 0xFFFFFFFFu;
    asset.setUpPropertyTable();
    // Even with every bit on, this attribute and number 25 are refused, so these two answers do
    // not come from a set bit.
    EXPECT_EQ(asset.okToSet(KxAsset::ATTR_SCALE_BY_TRANSFORM), 0);
    EXPECT_EQ(asset.okToSet(KxAsset::ATTR_TEXTURE), 1);
    EXPECT_EQ(asset.okToSet(static_cast<KxAsset::Attributes>(25)), 0);
    EXPECT_EQ(asset.hasTexture(), 1);
    // Bit 15 alone allows the texture to be set, yet hasTexture says no: the two questions are
    // answered from different bits.
    asset.bits = 1u << 15;
    asset.setUpPropertyTable();  // the base clears the word first
    EXPECT_EQ(asset.hasTexture(), 0);
    EXPECT_EQ(asset.okToSet(KxAsset::ATTR_TEXTURE), 1);
    EXPECT_EQ(asset.okToSet(KxAsset::ATTR_SOUND), 0);
    asset.destroy();
}

TEST_F(KxAssetTest, SceneAndRecordRoundTripByDefNames) {
    // Fixes the number the next element gets, so the DEF names below can be spelled out.
    KxElementId::mygNextElementId = 7;
    auto* asset = new BoxAsset(nullptr, BoxAsset::classDef);
    asset->genVrml();
    ZvTransform* xf = asset->getTransform();
    ASSERT_NE(xf, nullptr);
    // The chain is transform, then scale transform, then instance, each the first child of the one
    // before.
    ASSERT_EQ(xf->getNumChildren(), 1);
    EXPECT_EQ(xf->getChild(0), asset->getScaleTransform());
    EXPECT_EQ(asset->getScaleTransform()->getChild(0), asset->getProto());
    EXPECT_NE(asset->getPropertyTable().getField(QbString("weight")), nullptr);
    // An eventIn takes events but holds no value, so it has no entry in the property table.
    EXPECT_EQ(asset->getPropertyTable().getField(QbString("set_weight")), nullptr);
    ASSERT_NE(asset->insertTouchSensor(), nullptr);
    static_cast<SoSFFloat*>(asset->getPropertyTable().getField(QbString("weight")))->setValue(5);

    QbString record;
    asset->write(record);
    EXPECT_STREQ(asset->getProto()->getName().getString(), "ASSET7");
    EXPECT_STREQ(xf->getName().getString(), "ASSETX7");
    EXPECT_STREQ(asset->getScaleTransform()->getName().getString(), "ASSETSX7");
    EXPECT_STREQ(asset->getTouchSensor()->getName().getString(), "ASSETTS7");
    auto* root = new ZvGroup;
    // A new node starts with no references; this one keeps the root, and through it the transform
    // chain, alive after the asset is gone.
    root->ref();
    root->addChild(xf);
    ZvProtoUse* storedSensor = asset->getTouchSensor();
    ZvProtoUse* storedInstance = asset->getProto();
    // The old sensor and instance are held so that their addresses cannot be reused, which would
    // spoil the later checks that the copy has different ones.
    storedSensor->ref();
    storedInstance->ref();
    disposeAsset(asset);

    KxElementIdMap map{KxHashOnUint32_t()};
    int success = 0;
    // The record still says 7, and the nodes under root are found by names made from that number,
    // although the new element gets a number of its own.
    KxElement* read = KxElement::createAndReadInstance(record, map, success, nullptr, root, 23);
    ASSERT_NE(read, nullptr);
    auto* copy = static_cast<BoxAsset*>(read);
    EXPECT_NE(copy->getId()->getIdNum(), 7u);
    // The stored transform is taken over as it is, whereas the instance is made anew and given the
    // stored values.
    EXPECT_EQ(copy->getTransform(), xf);
    ASSERT_NE(copy->getProto(), nullptr);
    EXPECT_NE(copy->getProto(), storedInstance);  // fresh, same values
    EXPECT_FLOAT_EQ(
        static_cast<SoSFFloat*>(copy->getPropertyTable().getField(QbString("weight")))->getValue(),
        5.0f);
    // The count was 1: a fresh sensor, reset to 0.
    ASSERT_NE(copy->getTouchSensor(), nullptr);
    EXPECT_NE(copy->getTouchSensor(), storedSensor);
    EXPECT_EQ(static_cast<SoSFInt32*>(copy->findTouchSensorField("numTimesEnabled"))->getValue(),
              0);
    // The new sensor and instance took the places of the stored ones; had they been added beside
    // them, there would be four children.
    EXPECT_EQ(copy->getScaleTransform()->getNumChildren(), 2);
    EXPECT_EQ(copy->getScaleTransform()->getChild(1), copy->getProto());
    disposeAsset(copy);

    // An instance below a nested group is not the asset's.
    KxElementIdMap other{KxHashOnUint32_t()};
    QbString again("BoxAsset 7  -1 \n\t0\n");
    auto* nested = new ZvGroup;
    ZvTransform* scaleXf = static_cast<ZvTransform*>(xf->getChild(0));
    // The instance is the last child, behind any sensors, so it is found from the end.
    ZvNode* instanceNode = scaleXf->getChild(scaleXf->getNumChildren() - 1);
    // Removing the child may drop its last reference, so one is held until the nested group has
    // it.
    instanceNode->ref();
    scaleXf->removeChild(scaleXf->getNumChildren() - 1);
    nested->addChild(instanceNode);
    scaleXf->addChild(nested);
    instanceNode->unref();
    // The transforms still match number 7, but the scale transform no longer holds the instance
    // directly, so the read gives null and reports no success.
    EXPECT_EQ(KxElement::createAndReadInstance(again, other, success, nullptr, root, 23), nullptr);
    EXPECT_EQ(success, 0);
    storedSensor->unref();
    storedInstance->unref();
    root->unref();
}

TEST_F(KxAssetTest, SensorsAreSharedAndOrderedNewestFirst) {
    auto* asset = new BoxAsset(nullptr, BoxAsset::classDef);
    asset->genVrml();
    ZvTransform* scaleXf = asset->getScaleTransform();
    ZvProtoUse* touch = asset->insertTouchSensor();
    ZvProtoUse* sphere = asset->insertSphereSensor();
    ASSERT_NE(touch, nullptr);
    ASSERT_NE(sphere, nullptr);
    ASSERT_EQ(scaleXf->getNumChildren(), 3);
    // Each new sensor goes in at the front, which leaves the instance last.
    EXPECT_EQ(scaleXf->getChild(0), sphere);
    EXPECT_EQ(scaleXf->getChild(1), touch);
    EXPECT_EQ(scaleXf->getChild(2), asset->getProto());
    EXPECT_NE(asset->findSphereSensorField("rotation_changed"), nullptr);

    // A second request gives back the same sensor and raises its count to 2. The first removal
    // lowers it to 1 and keeps the node; the second takes the node out.
    EXPECT_EQ(asset->insertTouchSensor(), touch);
    asset->removeTouchSensor();
    EXPECT_EQ(asset->getTouchSensor(), touch);
    EXPECT_EQ(static_cast<SoSFInt32*>(asset->findTouchSensorField("numTimesEnabled"))->getValue(),
              1);
    asset->removePlaneSensor();  // none there: nothing changes
    asset->removeTouchSensor();
    EXPECT_EQ(asset->getTouchSensor(), nullptr);
    EXPECT_EQ(scaleXf->getNumChildren(), 2);
    // With the sensor gone there is no field to find, and the lookup answers null.
    EXPECT_EQ(asset->findTouchSensorField("numTimesEnabled"), nullptr);

    // An asset that is not tangible gets no new sensor. The sphere sensor already there stays,
    // hence the two children.
    asset->setTangible(false);
    EXPECT_EQ(asset->insertCylinderSensor(), nullptr);
    EXPECT_EQ(scaleXf->getNumChildren(), 2);
    disposeAsset(asset);
}

TEST_F(KxAssetTest, MissingSensorFileGivesNoSensor) {
    // Nothing is written at this path, so the sensor's prototype file cannot be opened.
    useDataDir(scratch.file("nodata"));
    auto* asset = new BoxAsset(nullptr, BoxAsset::classDef);
    asset->genVrml();
    EXPECT_EQ(asset->insertPlaneSensor(), nullptr);
    // The failed insertion adds nothing: the instance is still the one child.
    EXPECT_EQ(asset->getScaleTransform()->getNumChildren(), 1);
    asset->removePlaneSensor();
    // The file is tried again at the next use.
    useDataDir(NIMBRA_DATA_DIR);
    EXPECT_NE(asset->insertPlaneSensor(), nullptr);
    disposeAsset(asset);
}

TEST_F(KxAssetTest, SetMatrixSplitsPlacementAndScale) {
    auto* asset = new BoxAsset(nullptr, BoxAsset::classDef);
    asset->genVrml();
    SbMatrix m;
    // Moves by 1 along x, turns by 0.5 radians about z and doubles the size. The doubling should
    // land in the scale transform and the rest in the outer one, whose own scale stays 1.
    m.setTransform(SbVec3f(1, 0, 0), SbRotation(SbVec3f(0, 0, 1), 0.5f), SbVec3f(2, 2, 2));
    asset->setMatrix(m);
    const SbVec3f scale = asset->getScaleTransform()->scale.getValue();
    EXPECT_NEAR(scale[0], 2, 1e-5);
    EXPECT_NEAR(scale[2], 2, 1e-5);
    EXPECT_FALSE(asset->getScaleTransform()->scale.isDefault());
    // Fields that setMatrix has no value for must keep their default flag, because touching them
    // would mark them as set.
    EXPECT_TRUE(asset->getScaleTransform()->translation.isDefault());
    const SbVec3f placed = asset->getTransform()->scale.getValue();
    EXPECT_NEAR(placed[0], 1, 1e-5);
    EXPECT_NEAR(asset->getTransform()->translation.getValue()[0], 1, 1e-5);
    EXPECT_TRUE(asset->getTransform()->center.isDefault());

    disposeAsset(asset);
}

namespace {
// Gives the manager a scene root that the test can swap; while it is null, assets count as outside
// the scene.
class SceneDoc : public KxDocServices {
public:
    void SetModifiedFlag(bool) override {}
    ZvCullingGroup* getRootGroup() override { return root; }
    ZvCullingGroup* root = nullptr;
};
}  // namespace

TEST_F(KxAssetTest, BoundsAndMatricesComeThroughTheDocumentScene) {
    SceneDoc doc;
    KxMetaMgr meta(&doc);
    auto* asset = new BoxAsset(&meta, BoxAsset::classDef);
    asset->genVrml();
    SbMatrix m;
    m.setTransform(SbVec3f(1, 0, 0), SbRotation(SbVec3f(0, 0, 1), 0), SbVec3f(2, 2, 2));
    asset->setMatrix(m);
    // Not in the scene: identity and the box at the origin.
    EXPECT_TRUE(asset->getLclToWorldMatrix(1).equals(SbMatrix::identity(), 1e-6f));
    EXPECT_EQ(asset->getBoundingBox(1).getMax(), SbVec3f(0, 0, 0));

    auto* root = new ZvGroup;
    root->ref();
    doc.root = root;
    // Matrices and bounds are worked out from the document's root, so the asset counts from the
    // moment its transform hangs below it.
    root->addChild(asset->getTransform());
    const SbBox3f bounds = asset->getBoundingBox(1);
    for (int i = 0; i < 3; ++i) {
        // The unit box reaches 0.5 each way, doubled to 1. Moved by 1 along x it spans 0 to 2
        // there and -1 to 1 on the other axes.
        EXPECT_NEAR(bounds.getMin()[i], i == 0 ? 0 : -1, 1e-5) << i;
        EXPECT_NEAR(bounds.getMax()[i], i == 0 ? 2 : 1, 1e-5) << i;
    }
    const SbMatrix atInstance = asset->getLclToWorldMatrix(0);
    SbVec3f corner;
    // Passing 0 includes the scale: 0.5 doubled is 1, and the move by 1 brings the point to 2.
    atInstance.multVecMatrix(SbVec3f(0.5f, 0, 0), corner);
    EXPECT_NEAR(corner[0], 2, 1e-5);

    // Geometry off-centre: the center moves to its middle, the asset stays.
    asset->getScaleTransform()->translation.setValue(SbVec3f(1, 0, 0));
    // The extra shift inside the outer transform puts the box at 1 to 3 along x in the world.
    const SbBox3f before = asset->getBoundingBox(1);
    asset->setDefaultCenter();
    EXPECT_FALSE(asset->getTransform()->center.isDefault());
    // The center is given in the outer transform's own space, before its move by 1: the box spans
    // 0 to 2 there, so the middle is 1, not the world's 2.
    EXPECT_NEAR(asset->getTransform()->center.getValue()[0], 1, 1e-5);
    const SbBox3f after = asset->getBoundingBox(1);
    EXPECT_NEAR(after.getMin()[0], before.getMin()[0], 1e-5);
    EXPECT_NEAR(after.getMax()[0], before.getMax()[0], 1e-5);
    disposeAsset(asset);
    root->unref();
}

TEST_F(KxAssetTest, ReplaceProtoKeepsNameValuesAndGroupReferences) {
    auto* member = new BoxAsset(nullptr, BoxAsset::classDef);
    member->genVrml();
    // A bare instance of the same prototype acts as the group, since it has the assets and parent
    // fields that tie a member and its group together.
    auto* group = new ZvProtoUse(BoxAsset::classDef);
    group->ref();
    ZvProtoUse* old = member->getProto();
    static_cast<SoMFNode*>(KxElement::findFieldByName(QbString("assets"), group))->setValue(old);
    // Group and member now refer to each other, so the replacement has to redirect the group's
    // list as well as the parent transform.
    static_cast<SoSFNode*>(KxElement::findFieldByName(QbString("parent"), old))->setValue(group);
    old->setName(SbName("ASSET3"));
    static_cast<SoSFFloat*>(KxElement::findFieldByName(QbString("weight"), old))->setValue(9);
    // The new instance must take over the name, the field values, the child position and the
    // group's entry for the old one.
    member->replaceProto(member->getScaleTransform(), 23);
    ZvProtoUse* fresh = member->getProto();
    ASSERT_NE(fresh, old);
    EXPECT_STREQ(fresh->getName().getString(), "ASSET3");
    EXPECT_EQ(member->getScaleTransform()->getChild(0), fresh);
    EXPECT_FLOAT_EQ(
        static_cast<SoSFFloat*>(KxElement::findFieldByName(QbString("weight"), fresh))->getValue(),
        9.0f);
    EXPECT_EQ(static_cast<SoMFNode*>(KxElement::findFieldByName(QbString("assets"), group))
                  ->
                  operator[](0),
              fresh);
    // The fresh instance still names the group: drop the cycle before release.
    static_cast<SoSFNode*>(KxElement::findFieldByName(QbString("parent"), fresh))
        ->setValue(nullptr);
    // Called with just a start index, deleteValues empties the list from there on, which cuts the
    // other direction of the cycle.
    static_cast<SoMFNode*>(KxElement::findFieldByName(QbString("assets"), group))->deleteValues(0);
    group->unref();
    disposeAsset(member);
}

TEST(KxURLAssetTest, PathsBecomeEscapedFileUrls) {
    // A space, hash, percent sign and question mark are escaped while slashes stay. Text beyond
    // ASCII is escaped byte by byte, so the two bytes C3 A9 become %C3%A9.
    struct Case {
        const char* path;
        bool ok;
        const char* url;
    } cases[] = {
        {"/media/a b.wav", true, "file:///media/a%20b.wav"},
        {"/m/x#1%2?.png", true, "file:///m/x%231%252%3F.png"},
        {"/m/caf\xC3\xA9.jpg", true, "file:///m/caf%C3%A9.jpg"},
        {"relative/a.wav", false, "unchanged"},
        {"", false, "unchanged"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        // Starting from a known text shows that a refused path leaves the output alone.
        QbString out("unchanged");
        EXPECT_EQ(KxURLAsset::convertDosToUrl(QbString(c.path), out), c.ok);
        EXPECT_STREQ(static_cast<const char*>(QbCharString(out)), c.url);
    }
}

namespace {
class PictureAsset : public KxURLAsset {
public:
    PictureAsset(ZvProtoDef* def) : KxURLAsset(nullptr), definition(def) {}
    ZvProtoDef* getProtoDef() const override { return definition; }
    QbString getDllName() const override { return QbString("test"); }
    unsigned int getTitleId() const override { return 0; }
    ZvProtoDef* definition;
};

// Has no prototype and builds no nodes; it is there for the question about planar feedback.
class Backdrop : public KxBackgroundAsset {
public:
    Backdrop() : KxBackgroundAsset(nullptr) {}
    ZvProtoDef* getProtoDef() const override { return nullptr; }
    QbString getDllName() const override { return QbString("test"); }
    unsigned int getTitleId() const override { return 0; }
};

std::string urlEntry(KxAsset& asset) {
    auto* urls = static_cast<SoMFString*>(asset.getPropertyTable().getField(QbString("url")));
    // An empty list and a list whose first entry is empty both come back as an empty string.
    return urls->getNum() > 0 ? std::string((*urls)[0].getString()) : std::string();
}
}  // namespace

TEST_F(KxAssetTest, SetUrlTellsListenersBeforeTheFieldChanges) {
    const char text[] =
        "#VRML V2.0 utf8\nPROTO Picture [ exposedField MFString url [] ] { Group {} }\n";
    const std::string path = ::testing::TempDir() + std::to_string(::getpid()) + "picture.wrl";
    std::ofstream(path) << text;
    ZvProtoDef* def = KxLoadProtoDefFromPath(QbString(path.c_str()), QbString("Picture"));
    ASSERT_NE(def, nullptr);
    PictureAsset asset(def);
    asset.genVrml();
    // The callback is a plain function without captures, so what it sees is handed back through
    // this struct, passed as client data.
    struct Seen {
        std::string url, fieldBefore, fieldName;
        PictureAsset* asset;
    } seen{{}, {}, {}, &asset};
    asset.addCallback(
        KxURLAsset::URL_CHANGED_CB,
        [](QbCallbackObj*, void* client, void* call) {
            auto* s = static_cast<Seen*>(client);
            auto* data = static_cast<KxUrlCallback*>(call);
            s->url = static_cast<const char*>(QbCharString(data->url));
            s->fieldName = static_cast<const char*>(QbCharString(data->fieldName));
            // Reading the field inside the callback catches its value at that moment, which must
            // still be the old one.
            s->fieldBefore = urlEntry(*s->asset);
        },
        &seen);
    // Listeners get the path as it was passed in, while the field receives the escaped file URL.
    EXPECT_EQ(asset.setUrl(QbString("/pics/a#b.png"), nullptr), 1);
    EXPECT_EQ(seen.url, "/pics/a#b.png");
    EXPECT_EQ(seen.fieldName, "url");
    EXPECT_EQ(seen.fieldBefore, "");
    EXPECT_EQ(urlEntry(asset), "file:///pics/a%23b.png");
    // An empty path is accepted and clears the entry, unlike the relative path below, which is
    // refused with 0.
    EXPECT_EQ(asset.setUrl(QbString(""), nullptr), 1);
    EXPECT_EQ(seen.fieldBefore, "file:///pics/a%23b.png");
    EXPECT_EQ(urlEntry(asset), "");
    EXPECT_EQ(asset.setUrl(QbString("not/absolute"), nullptr), 0);
    // The background class shares its base's callback number, so one registration value serves for
    // both.
    EXPECT_EQ(KxURLAsset::URL_CHANGED_CB, KxBackgroundAsset::URL_CHANGED_CB);
    Backdrop backdrop;
    EXPECT_FALSE(backdrop.hasPlanarFeedback());
    EXPECT_TRUE(asset.hasPlanarFeedback());
    asset.destroy();
    backdrop.destroy();
    def->unref();
}

namespace {
std::string readWhole(const std::string& path) {
    // A file that cannot be opened reads as empty text.
    std::ifstream in(path);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}
}  // namespace

TEST(KxProtoFilesTest, DataFilesLoadAndPublishThroughTheOptimiser) {
    ZvDB::init();
    struct Case {
        const char* file;
        const char* proto;
        const char* field;  // one field the framework sets
    } cases[] = {
        {"superTouchSensorProto.wrl", "SuperTouchSensor", "numTimesEnabled"},
        {"superSphereSensorProto.wrl", "SuperSphereSensor", "numTimesEnabled"},
        {"superCylinderSensorProto.wrl", "SuperCylinderSensor", "numTimesEnabled"},
        {"superPlaneSensorProto.wrl", "SuperPlaneSensor", "numTimesEnabled"},
        {"groupProto.wrl", "GroupAsset", "xforms"},
    };
    testsupport::ScratchDir dir{"kxprotos"};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const std::string path = std::string(NIMBRA_DATA_DIR) + "/protos/" + c.file;
        ZvProtoDef* def = KxLoadProtoDefFromPath(QbString(path.c_str()), QbString(c.proto));
        ASSERT_NE(def, nullptr);
        auto* instance = new ZvProtoUse(def);
        instance->ref();
        EXPECT_NE(KxElement::findFieldByName(QbString(c.field), instance), nullptr);
        // The instance is released before the definition it was made from.
        instance->unref();
        def->unref();
        // The published form: the definition and one instance of it.
        const std::string in = dir.write("in.wrl", readWhole(path) + c.proto + " {}\n");
        const std::string out = dir.file(std::string("out-") + c.file);
        // Leak detection is switched off so that a sanitizer's leak report can neither change the
        // exit status nor add text to the error output checked below.
        const std::string command = "ASAN_OPTIONS=detect_leaks=0 " + std::string(NIMBRA_BIN_DIR) +
                                    "/sceneslim " + in + " " + out + " 2>" + dir.file("err");
        // The optimiser ends with 1 when it wrote its output.
        const int status = std::system(command.c_str());
        // system returns a wait status, so the exit code has to be unpacked. A shell that cannot
        // find the program exits with 127 and fails here too.
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << status;
        EXPECT_EQ(readWhole(dir.file("err")), "");
        EXPECT_FALSE(readWhole(out).empty());
    }
}

namespace {
SoMFNode* nodeList(KxAsset* asset, const char* name) {
    return static_cast<SoMFNode*>(asset->getPropertyTable().getField(QbString(name)));
}

std::vector<SoNode*> nodesOf(SoMFNode* field) {
    std::vector<SoNode*> nodes;
    for (int i = 0; i < field->getNum(); ++i) nodes.push_back((*field)[i]);
    return nodes;
}

std::string writtenScene(SoNode* root) {
    SoOutput out;
    size_t size = 64;
    // The buffer starts at 64 bytes and grows through the realloc callback, so it must come from
    // malloc.
    out.setBuffer(std::malloc(size), size, [](void* p, size_t n) { return std::realloc(p, n); });
    // The VRML97 writer puts each used PROTO definition in front.
    ZvFileContext context;
    ZvWriteAction write(&context, &out);
    write.apply(root);
    void* result = nullptr;
    // Growing may have moved the buffer, so its final address and length are fetched here. The
    // length goes into the string explicitly, and the buffer is then freed by this function.
    out.getBuffer(result, size);
    std::string text(static_cast<const char*>(result), size);
    std::free(result);
    return text;
}
}  // namespace

TEST_F(KxAssetTest, GroupMirrorsItsMembersInItsInstance) {
    // Drops any definition cached earlier, so that the group loads its prototype from this test's
    // data directory.
    KxBasicGroupAsset::releaseProtoDef();
    auto* top = new KxTopGroupAsset(nullptr);
    top->genVrml();
    ASSERT_NE(top->getProto(), nullptr);
    // A top group has no transform of its own; its instance goes into the scene directly.
    EXPECT_EQ(top->getTransform(), nullptr);
    BoxAsset* box[3];
    for (auto*& b : box) {
        b = new BoxAsset(nullptr, BoxAsset::classDef);
        b->genVrml();
    }
    int added = 0;
    top->addCallback(
        KxBasicGroupAsset::CHILD_ADDED_CB,
        [](QbCallbackObj*, void* count, void*) { ++*static_cast<int*>(count); }, &added);
    top->append(box[1]);
    top->append(box[2]);
    // Appending 1 and 2 and then inserting 0 at the front gives the order 0, 1, 2, so the mirrored
    // lists must follow positions and not the order of calls.
    top->insert(box[0], 0);
    EXPECT_EQ(added, 3);
    // children holds the members' outer transforms and assets holds their instances, in the same
    // order.
    EXPECT_EQ(nodesOf(nodeList(top, "children")),
              (std::vector<SoNode*>{box[0]->getTransform(), box[1]->getTransform(),
                                    box[2]->getTransform()}));
    EXPECT_EQ(nodesOf(nodeList(top, "assets")),
              (std::vector<SoNode*>{box[0]->getProto(), box[1]->getProto(), box[2]->getProto()}));
    auto parentOf = [](KxAsset* a) {
        return static_cast<SoSFNode*>(a->getPropertyTable().getField(QbString("parent")))
            ->getValue();
    };
    EXPECT_EQ(parentOf(box[0]), top->getProto());

    // The cast selects removal by index over removal by pointer. An index past the end or an asset
    // that has already left gives null.
    EXPECT_EQ(top->remove(static_cast<unsigned long>(1)), box[1]);
    EXPECT_EQ(top->remove(static_cast<unsigned long>(5)), nullptr);
    EXPECT_EQ(top->remove(box[1]), nullptr);
    EXPECT_EQ(nodesOf(nodeList(top, "assets")),
              (std::vector<SoNode*>{box[0]->getProto(), box[2]->getProto()}));
    EXPECT_EQ(parentOf(box[1]), top->getProto());  // kept
    EXPECT_EQ(top->assetIsInGroup(box[2]), 1);
    EXPECT_EQ(top->assetIsInGroup(top), 0);

    // Settable when a member allows it; never for appearance attributes.
    EXPECT_EQ(top->okToSet(KxAsset::ATTR_POSITION), 0);
    box[2]->bits = 0xFFFFFFFFu;
    box[2]->setUpPropertyTable();
    EXPECT_EQ(top->okToSet(KxAsset::ATTR_POSITION), 1);
    EXPECT_EQ(top->okToSet(KxAsset::ATTR_TRANSPARENCY), 0);

    // The group's scale moves to the leaves: every point keeps its place.
    box[0]->getTransform()->translation.setValue(SbVec3f(1, 0, 0));
    top->pushScaleToLeaves(SbVec3f(2, 2, 2));
    // A point p of the box used to land at 2 * (1 + p). With the move now 2 and the leaf's scale 2
    // it lands at 2 + 2p, the same place.
    EXPECT_NEAR(box[0]->getTransform()->translation.getValue()[0], 2, 1e-5);
    EXPECT_NEAR(box[0]->getScaleTransform()->scale.getValue()[1], 2, 1e-5);
    EXPECT_NEAR(box[0]->getTransform()->center.getValue()[0], 0, 1e-5);

    // Once removed, the member no longer belongs to the group, so it is disposed of separately.
    disposeAsset(box[1]);
    disposeAsset(top);  // deletes its members
}

TEST_F(KxAssetTest, TopGroupRecordRebuildsTheTree) {
    // The group gets number 3 and the asset 7, which fixes the DEF names searched for below.
    KxElementId::mygNextElementId = 3;
    auto* top = new KxTopGroupAsset(nullptr);
    top->genVrml();
    KxElementId::mygNextElementId = 7;
    auto* asset = new BoxAsset(nullptr, BoxAsset::classDef);
    asset->genVrml();
    ASSERT_NE(asset->insertTouchSensor(), nullptr);
    top->append(asset);
    auto* root = new ZvGroup;
    root->ref();
    root->addChild(top->getProto());
    QbString record;
    top->write(record);
    // A member naming its enclosing group is a USE inside that group's own
    // DEF, which the reader refuses; the group sets it again on insertion.
    asset->getPropertyTable().setValue(QbString("parent"), static_cast<SoNode*>(nullptr));
    // The scene is turned into text while the nodes exist; after this, record and text are all
    // that the second half needs.
    const std::string scene = writtenScene(root);
    for (const char* name :
         {"DEF ASSET3 ", "DEF ASSET7 ", "DEF ASSETX7 ", "DEF ASSETSX7 ", "DEF ASSETTS7 "})
        EXPECT_NE(scene.find(name), std::string::npos) << name << "\n" << scene;
    root->unref();
    disposeAsset(top);

    // Read into fresh elements from the written scene.
    SoInput in;
    // The reader works on the string's own memory, so scene has to stay unchanged until reading is
    // done.
    in.setBuffer(scene.data(), scene.size());
    ZvFileContext context;
    SoNodeList nodes;
    ASSERT_EQ(ZvDB::readAll(&in, &context, nodes), 1) << scene;
    auto* readRoot = new ZvGroup;
    readRoot->ref();
    for (int i = 0; i < nodes.getLength(); ++i) readRoot->addChild(static_cast<ZvNode*>(nodes[i]));
    KxElementIdMap map{KxHashOnUint32_t()};
    int success = 0;
    KxElement* read = KxElement::createAndReadInstance(record, map, success, nullptr, readRoot, 23);
    ASSERT_NE(read, nullptr) << static_cast<const char*>(QbCharString(record));
    auto* readTop = static_cast<KxTopGroupAsset*>(read);
    ASSERT_EQ(readTop->getSize(), 1);
    auto* member = static_cast<BoxAsset*>(readTop->get(0));
    // The member has a new number of its own, yet the map finds it under 7: it is keyed by the
    // numbers in the record, which is how later records refer to it.
    EXPECT_NE(member->getId()->getIdNum(), 7u);
    ASSERT_NE(member->getTouchSensor(), nullptr);
    EXPECT_EQ(static_cast<SoSFInt32*>(member->findTouchSensorField("numTimesEnabled"))->getValue(),
              0);
    EXPECT_EQ(map.get(7), member);
    disposeAsset(readTop);
    readRoot->unref();

    // A member entry that is no asset fails the record; the group itself is found.
    QbString bad("TopGroupAsset 3  -1 \n\t0\n1 Wire 9  -1 40 a 52 b\n");
    KxElementIdMap other{KxHashOnUint32_t()};
    auto* again = new ZvGroup;
    again->ref();
    KxTopGroupAsset probe(nullptr);
    probe.genVrml();
    again->addChild(probe.getProto());
    // Giving this instance the expected name lets the group be found, so the failure can be put
    // down to its member.
    probe.getProto()->setName(SbName("ASSET3"));
    EXPECT_EQ(KxElement::createAndReadInstance(bad, other, success, nullptr, again, 23), nullptr);
    EXPECT_EQ(success, 0);
    // The failed read must leave nothing in the map, neither the group nor the wire.
    EXPECT_EQ(other.getSize(), 0u);
    probe.destroy();
    again->unref();
}

// "xforms" holds the asset's own transforms, which hold its instance, so it
// stays out of what is written and is rebuilt from the chain when read,
// through a transform an effect spliced in.
TEST_F(KxAssetTest, TransformChainIsLeftOutWhileWritingAndRebuiltOnReading) {
    const std::string path = scratch.write(
        "chain.wrl",
        "#VRML V2.0 utf8\nPROTO ChainThing [ exposedField MFNode xforms [] ] { Group { } }\n"
        "PROTO ChainLink [ exposedField MFNode children [] ] { Group { children IS children } }\n");
    ZvProtoDef* thing = KxLoadProtoDefFromPath(QbString(path.c_str()), QbString("ChainThing"));
    ZvProtoDef* link = KxLoadProtoDefFromPath(QbString(path.c_str()), QbString("ChainLink"));
    ASSERT_NE(thing, nullptr);
    ASSERT_NE(link, nullptr);
    auto* asset = new BoxAsset(nullptr, thing);
    asset->genVrml();
    ZvTransform* xf = asset->getTransform();
    ZvTransform* scaleXf = asset->getScaleTransform();
    // An effect's node spliced between the two transforms.
    auto* spliced = new ZvProtoUse(link);
    spliced->ref();
    // Held while it moves, since leaving the outer transform may drop its last reference before
    // the spliced node takes it.
    scaleXf->ref();
    xf->removeChild(0);
    xf->addChild(spliced);
    static_cast<SoMFNode*>(KxElement::findFieldByName(QbString("children"), spliced))
        ->set1Value(0, scaleXf);
    scaleXf->unref();
    auto* xforms =
        static_cast<SoMFNode*>(KxElement::findFieldByName(QbString("xforms"), asset->getProto()));
    ASSERT_NE(xforms, nullptr);
    // The list runs from the outermost transform to the innermost. It also closes a loop, because
    // the outer transform leads down to the instance that owns the list.
    xforms->set1Value(0, xf);
    xforms->set1Value(1, spliced);
    xforms->set1Value(2, scaleXf);

    auto* root = new ZvGroup;
    root->ref();
    root->addChild(xf);
    // Emptying the list breaks the loop for the time of writing; postWrite puts back the same
    // three nodes in the same order.
    asset->preWrite(KxElement::SAVE);
    EXPECT_EQ(xforms->getNum(), 0);
    QbString record;
    asset->write(record);
    asset->postWrite(KxElement::SAVE);
    ASSERT_EQ(xforms->getNum(), 3);
    EXPECT_EQ((*xforms)[1], spliced);

    // Read as from a file: the stored instance carries no chain.
    asset->preWrite(KxElement::SAVE);
    ZvProtoDef* saved = BoxAsset::classDef;
    // The reader builds its element through BoxAsset::create, which takes its prototype from here.
    // The saved value returns right after the read, so the other tests and the suite's final
    // release see the right definition.
    BoxAsset::classDef = thing;
    KxElementIdMap map{KxHashOnUint32_t()};
    int success = 0;
    KxElement* read = KxElement::createAndReadInstance(record, map, success, nullptr, root, 25);
    BoxAsset::classDef = saved;
    ASSERT_NE(read, nullptr);
    auto* copy = static_cast<BoxAsset*>(read);
    auto* rebuilt =
        static_cast<SoMFNode*>(KxElement::findFieldByName(QbString("xforms"), copy->getProto()));
    ASSERT_NE(rebuilt, nullptr);
    // The stored list was empty, so these three entries can come only from walking down from the
    // outer transform, through the spliced node, to the scale transform.
    ASSERT_EQ(rebuilt->getNum(), 3);
    EXPECT_EQ((*rebuilt)[0], xf);
    EXPECT_EQ((*rebuilt)[1], spliced);
    EXPECT_EQ((*rebuilt)[2], scaleXf);
    // Pairs with the second preWrite and gives the original its list back before it is disposed
    // of.
    asset->postWrite(KxElement::SAVE);
    disposeAsset(copy);
    disposeAsset(asset);
    root->unref();
    spliced->unref();
    // The definitions are released last, after the nodes made from them.
    thing->unref();
    link->unref();
}
