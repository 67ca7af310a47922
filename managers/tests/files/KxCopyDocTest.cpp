/*
 * Tests how a copy document gathers assets, effects and wires, and what it writes to a file. The
 * fixture builds small effect graphs from two policies and owns their effects and wires, while the
 * copy document is only handed pointers to them. The first test follows which elements join the
 * copy and in what order; the second writes one out and checks the resulting text by position.
 */
#include <framework/KxAsset.h>
#include <framework/KxEffect.h>
#include <framework/KxEffectPolicy.h>
#include <framework/KxElementId.h>
#include <framework/KxElementType.h>
#include <framework/KxMetaMgr.h>
#include <framework/KxProtoFile.h>
#include <framework/KxWire.h>
#include <gtest/gtest.h>
#include <managers/KxCopyDoc.h>
#include <managers/KxFileMgr.h>
#include <scenecore/SoSFTime.h>
#include <scenecore/ZvDB.h>
#include <scenecore/ZvGroup.h>
#include <scenecore/ZvProtoDef.h>
#include <testsupport/ScratchDir.h>
#include <testsupport/TestPaths.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

// An effect reduced to its policy, its initiator flag and its wires.
class CopyEffect : public KxEffect {
public:
    // The policy is borrowed. It belongs to the fixture, which deletes its effects in TearDown,
    // before its policies are destroyed.
    CopyEffect(KxMetaMgr* mgr, KxEffectPolicy* p, bool startsSequence) : KxEffect(mgr), policy(p) {
        setIsInitiator(startsSequence ? 1 : 0);
    }
    void genVrml() override {}
    KxEffectPolicy* getPolicy() const override { return policy; }
    int setUpClass() override { return 1; }
    int isBuiltOK() override { return 1; }
    int isOkToApply(KxAsset*) override { return 1; }
    QbString getDllName() const override { return QbString("test"); }
    unsigned int getTitleId() const override { return 0; }
    void updateProperties(KxCPropertySheet*, bool) override {}
    void setUpPropertyTable() override { KxEffect::setUpPropertyTable(); }
    KxEffectPolicy* policy;
};

class CopyAsset : public KxAsset {
public:
    explicit CopyAsset(KxMetaMgr* mgr) : KxAsset(mgr) {}
    ZvProtoDef* getProtoDef() const override { return nullptr; }
    QbString getDllName() const override { return QbString("test"); }
    unsigned int getTitleId() const override { return 0; }
};

class KxCopyDocTest : public ::testing::Test {
protected:
    // Runs once before the first SetUp, which already asks for a field type. The wire's type id is
    // requested only for the effect of the call; the result is dropped.
    static void SetUpTestSuite() {
        ZvDB::init();
        KxWire::getClassTypeId();
    }
    void SetUp() override {
        const SoType time = SoSFTime::getClassTypeId();
        // Plain effects have a target, an input and an output, so they can stand at either end of
        // a wire. The on-load policy has only an output, so such an effect can start a wire but
        // never receive one.
        plain.addAsset("target", 0, KxAsset::getClassTypeId());
        plain.addInput("start", 0, time, KxEffectPolicy::APPEND);
        plain.addOutput("done", 0, time, KxEffectPolicy::APPEND);
        onLoad.addOutput("loadTime", 0, time, KxEffectPolicy::APPEND);
        files.init();
    }
    void TearDown() override {
        // Wires go first, because each refers to the effects at its two ends.
        for (KxWire* wire : made.wires) delete wire;
        for (KxEffect* effect : made.effects) delete effect;
    }
    // Without an asset the effect stays unattached. The fixture keeps ownership, so callers must
    // not delete what they get.
    CopyEffect* effect(bool initiator, KxEffectPolicy& policy, KxAsset* on = nullptr) {
        auto* e = new CopyEffect(&meta, &policy, initiator);
        if (on != nullptr) e->setAsset(on, 0);
        made.effects.push_back(e);
        return e;
    }
    KxWire* wire(KxEffect* from, KxEffect* to) {
        // Joins slot 0 to slot 0: for two plain effects that is "done" of the first to "start" of
        // the second.
        auto* w = new KxWire(&meta, from, 0, to, 0);
        made.wires.push_back(w);
        return w;
    }

    KxMetaMgr meta;
    KxFileMgr files{&meta};
    KxEffectPolicy plain, onLoad;
    struct {
        std::vector<KxEffect*> effects;
        std::vector<KxWire*> wires;
    } made;
};

TEST_F(KxCopyDocTest, AssetBringsItsEffectsAndTheWiresAmongThem) {
    CopyAsset asset(&meta);
    // Listed on the asset with the triggered effect first.
    CopyEffect* triggered = effect(false, plain, &asset);
    CopyEffect* initiator = effect(true, plain, &asset);
    CopyEffect* elsewhere = effect(false, plain);
    CopyEffect* loader = effect(false, onLoad);
    KxWire* inside = wire(initiator, triggered);
    wire(triggered, elsewhere);                  // to an effect not copied
    KxWire* fromLoad = wire(loader, triggered);  // an on-load initiator comes along

    std::vector<unsigned int> asked;
    KxCopyDoc copy(&meta);
    // Replaces the sequence lookup: it notes which initiator was asked about and names the
    // unattached effect as part of its sequence.
    copy.setSequenceQuery([&](unsigned int id, std::vector<KxEffect*>& out) {
        asked.push_back(id);
        out.push_back(elsewhere);
    });
    copy.addAsset(&asset, 0);
    copy.addAsset(&asset, 0);
    copy.addEffect(triggered, 0);  // selected too: still listed once
    EXPECT_EQ(copy.getAssets(), std::vector<KxAsset*>{&asset});
    // The initiator moves ahead of the triggered effect although it was attached second. The
    // effect named by the query is not in the list yet.
    EXPECT_EQ(copy.getEffects(), (std::vector<KxEffect*>{initiator, triggered, loader}));
    EXPECT_EQ(copy.getWires(), (std::vector<KxWire*>{inside, fromLoad}));
    // Asked once, for the initiator only, despite the asset being added twice.
    EXPECT_EQ(asked, std::vector<unsigned int>{initiator->getId()->getIdNum()});
    ASSERT_EQ(copy.getAssetGroup()->getNumChildren(), 1);
    EXPECT_EQ(copy.getRoot()->getNumChildren(), 2);

    // Effects of the initiator's sequence join, with the wires to them.
    copy.addInitiatorLocalEffects();
    EXPECT_EQ(copy.getEffects().back(), elsewhere);
    // The third wire is the one from triggered to elsewhere; it could not join before both of its
    // ends were in the copy.
    EXPECT_EQ(copy.getWires().size(), 3u);
}

TEST_F(KxCopyDocTest, WrittenCopyHoldsTransformsAndRecordsOnly) {
    const std::string path = std::string(NIMBRA_DATA_DIR) + "/protos/databaseProto.wrl";
    ZvProtoDef* database = KxLoadProtoDefFromPath(QbString(path.c_str()), QbString("database"));
    ASSERT_NE(database, nullptr);
    CopyAsset asset(&meta);
    CopyEffect* initiator = effect(true, plain, &asset);
    CopyEffect* triggered = effect(false, plain, &asset);
    wire(initiator, triggered);

    testsupport::ScratchDir dir("kxcopydoc");
    const std::string file = dir.file("clip.wrl");
    {
        // The block ends the copy document before the database prototype it was given is released.
        KxCopyDoc copy(&meta);
        copy.setDatabaseProto(database);
        copy.addAsset(&asset, 0);
        FILE* fp = std::fopen(file.c_str(), "w");
        ASSERT_NE(fp, nullptr);
        EXPECT_TRUE(copy.write(fp, &meta));
        // Closing flushes the buffered text, so it must happen before the file is read back.
        std::fclose(fp);
        EXPECT_EQ(copy.getRoot()->getNumChildren(), 3);
    }
    database->unref();
    const std::string text = dir.read("clip.wrl");
    // Searching backwards from position 0 can match only at the very start, so this checks that
    // the file begins with the header.
    EXPECT_EQ(text.rfind("#VRML V2.0 utf8 Nimbra Velora v25\n", 0), 0u) << text;
    const std::string assetName =
        "DEF ASSETX" + std::to_string(asset.getId()->getIdNum()) + " Transform";
    EXPECT_NE(text.find(assetName), std::string::npos) << text;
    const std::size_t database_at = text.find("DEF DOC__DATABASE_PROTO database");
    ASSERT_NE(database_at, std::string::npos) << text;
    // The 4 skips "DEF ". If the first "DOC__" in the text is the one in the database's name, no
    // other document node was written ahead of it.
    EXPECT_EQ(text.find("DOC__"), database_at + 4) << "no other document nodes";
    // The records: the asset's, then the effects', then the wire's.
    const std::string records = text.substr(database_at);
    // Searches only from the database on, so words in the scene part before it cannot be mistaken
    // for records.
    const std::size_t asset_at = records.find("Asset ");
    const std::size_t first_effect = records.find("Effect ");
    const std::size_t second_effect = records.find("Effect ", first_effect + 1);
    const std::size_t wire_at = records.find("Wire ");
    // Only the wire needs its own check. A missing record gives npos, the largest value, so a
    // missing asset or effect fails one of the comparisons below.
    ASSERT_NE(wire_at, std::string::npos) << records;
    EXPECT_LT(asset_at, first_effect);
    EXPECT_LT(first_effect, second_effect);
    EXPECT_LT(second_effect, wire_at);
}

}  // namespace
