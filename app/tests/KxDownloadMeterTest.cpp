/*
 * Checks how the download meter turns a byte count and a line speed into the kilobytes and seconds
 * it shows, and when it recomputes, greys or clears its pane. The fixture writes its own string
 * table to a scratch directory, so the default speed and the text formats are known, and a
 * recording pane keeps what the meter last sent. Managers that can announce their own callbacks
 * stand in for real edits. The meter shows sizes only after setActive(true), so most pane tests
 * call setDefaults() and setActive() first.
 */
#include <app/KxDownloadMeter.h>
#include <framework/KxEffect.h>
#include <framework/KxMetaMgr.h>
#include <framework/KxURLAsset.h>
#include <gtest/gtest.h>
#include <managers/KxAssetMgr.h>
#include <managers/KxEffectMgr.h>
#include <managers/KxFileMgr.h>
#include <managers/KxResourceMgr.h>
#include <platformui/Resources.h>
#include <testsupport/ScratchDir.h>
#include <testsupport/StreamCapture.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

using testsupport::ScratchDir;
using testsupport::StreamCapture;

// The starting values cannot come from the meter: "untouched" and -1 mean that the setter was not
// called, which differs from an empty text or a 0.
struct RecordingPane : KxDownloadMeter::Pane {
    std::string text = "untouched";
    int greyed = -1;
    void setText(const std::string& t) override { text = t; }
    void setGreyed(bool g) override { greyed = g ? 1 : 0; }
};

// Lets a test announce an asset as the asset manager does when it adds one.
struct AnnouncingAssetMgr : KxAssetMgr {
    using KxAssetMgr::KxAssetMgr;
    // Passes null instead of an asset, so a listener has to manage with the bare event.
    void announceAdded() { callCallbacks(ASSET_ADDED_CB, nullptr); }
};

// Announces effects as the effect manager does when it adds or deletes one.
struct AnnouncingEffectMgr : KxEffectMgr {
    using KxEffectMgr::KxEffectMgr;
    void announce(const QbCallbackID& id, KxEffect* effect) { callCallbacks(id, effect); }
};

// An effect of a given type name that reports a URL change as a look swap does.
class MeterUrlEffect : public KxEffect {
public:
    // The type is given per object, so one class can play both a look swap and an effect the meter
    // should ignore.
    MeterUrlEffect(KxMetaMgr* mgr, KxElementType t) : KxEffect(mgr), type(t) {}
    void changeUrl() { callCallbacks(KxURLAsset::URL_CHANGED_CB, this); }
    KxElementType getTypeId() const override { return type; }
    void genVrml() override {}
    KxEffectPolicy* getPolicy() const override { return nullptr; }
    int setUpClass() override { return 1; }
    int isBuiltOK() override { return 1; }
    int isOkToApply(KxAsset*) override { return 1; }
    QbString getDllName() const override { return QbString("test"); }
    unsigned int getTitleId() const override { return 0; }

private:
    KxElementType type;
};

class KxDownloadMeterTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Entry 15 is the default speed in bits per second, 27 the format of the pane text and 68
        // that of a file estimate. The doubled percent sign reaches the table as written and
        // becomes a single one when formatted.
        scratch.write("tarnel/ENU.strings", "15\t28800\n27\t%d KB, %d s\n68\t%d KB (%d s) 100%%\n");
        // The resource store is shared by the process, so its roots are kept here and put back in
        // TearDown. The scratch root has to be in place before Register() looks for the strings.
        savedRoots = plat::ui::ResourceStore::instance().roots();
        plat::ui::ResourceStore::instance().setRoots(std::vector<std::string>{scratch.path()});
        KxResourceMgr::reset();
        KxResourceMgr::startup();
        ASSERT_TRUE(KxResourceMgr::Register(QbString("tarnel")));
        files->init();
        meter.setPane(&pane);
    }
    void TearDown() override {
        KxResourceMgr::reset();
        plat::ui::ResourceStore::instance().setRoots(savedRoots);
    }

    ScratchDir scratch;
    std::vector<std::string> savedRoots;
    // Order matters from here on: the managers are built on meta and the meter comes after them,
    // so they exist when it is constructed, and it is destroyed before meta.
    KxMetaMgr meta;
    KxFileMgr* files = new KxFileMgr(&meta);
    AnnouncingAssetMgr* assets = new AnnouncingAssetMgr(&meta);
    AnnouncingEffectMgr* effects = new AnnouncingEffectMgr(&meta);
    KxDownloadMeter meter{&meta};
    RecordingPane pane;
};

TEST_F(KxDownloadMeterTest, DefaultWorldSizeFollowsCompression) {
    ASSERT_EQ(meter.setDefaults(), 1);
    EXPECT_EQ(meter.getSpeedValue(), 28800u);
    EXPECT_FALSE(meter.isDirty());
    meter.setActive(true);
    files->setCompressed(true);
    meter.recompute();
    // 1256 bytes times the default factor 0.456643 is 573.54, and the fraction is dropped.
    EXPECT_EQ(meter.getWorldBytes(), 573u);
    files->setCompressed(false);
    meter.recompute();
    EXPECT_EQ(meter.getWorldBytes(), 1256u);
    // 1256 bytes at 3600 bytes/s: 0.35 s always shows as a whole second.
    EXPECT_EQ(pane.text, "1 KB, 1 s");
    EXPECT_EQ(pane.greyed, 0);
}

TEST_F(KxDownloadMeterTest, PaneRoundsKilobytesHalfUp) {
    meter.setDefaults();
    // With a script factor of 1 and compression off, the pane shows the size exactly as passed in,
    // so the table can use plain byte counts.
    meter.setScriptOptimization(1.0f, false);
    files->setCompressed(false);
    meter.setActive(true);
    const struct {
        unsigned long bytes;
        const char* text;
    } cases[] = {{1536, "2 KB, 1 s"}, {1535, "1 KB, 1 s"}, {36000, "35 KB, 10 s"}};
    for (const auto& c : cases) {
        // Half a kilobyte decides: 1536 / 1024 is 1.5 and gives 2, while 1535 stays at 1. 36000
        // bytes are 35.2 KB and, at 3600 bytes/s, 10 seconds.
        meter.setUnpublishedSize(c.bytes, true);
        EXPECT_EQ(pane.text, c.text) << c.bytes;
    }
}

TEST_F(KxDownloadMeterTest, InactiveMeterOnlyClearsThePane) {
    meter.setDefaults();
    meter.recompute();
    // An inactive meter returns without counting, so the size stays 0 and the pane is not called.
    EXPECT_EQ(meter.getWorldBytes(), 0u);
    EXPECT_EQ(pane.text, "untouched");
    meter.setDirty(true);
    EXPECT_EQ(pane.text, "");
    EXPECT_EQ(pane.greyed, -1);
}

TEST_F(KxDownloadMeterTest, EstimateFileRoundsBothHalfUp) {
    meter.setDefaults();
    // 2900 bytes at 3600 bytes/s: 0.8 s gives 1; a missing file counts as 0 bytes.
    const std::string path = scratch.write("a.bin", std::string(2900, 'x'));
    EXPECT_EQ(meter.estimateFile(path), "3 KB (1 s) 100%");
    // Unlike the pane, a file estimate has no minimum of one second, so 0 seconds can appear.
    EXPECT_EQ(meter.describeFile(scratch.file("missing.bin")), "0 KB (0 s) 100%");
    // 69600 bits/s are 8700 bytes/s.
    meter.setSpeed(8 * 2900 * 3);  // 0.33 s gives 0
    EXPECT_EQ(meter.estimateFile(path), "3 KB (0 s) 100%");
}

TEST_F(KxDownloadMeterTest, FormatTakesOnlyIntegerPlaceholders) {
    // The two numbers fill the first two integer placeholders, %d or %u. Other kinds are copied as
    // they stand, and so is a third %d, for which no value is left.
    EXPECT_EQ(KxDownloadMeter::formatTwo("%s %d %n %u %d", 1, 2), "%s 1 %n 2 %d");
    EXPECT_EQ(KxDownloadMeter::formatTwo("100%% %", 1, 2), "100% %");
}

TEST_F(KxDownloadMeterTest, SavesZeroSizeWhileDirty) {
    meter.setDefaults();
    meter.setDirty(true);
    std::string text;
    ASSERT_TRUE(meter.saveDocProperties(text));
    // A dirty size is written as 0, which reads back as dirty. Every property starts with its
    // newline and the last one has none after it.
    EXPECT_EQ(text, "\nSpeedValue: 28800\nFileSize: 0\nCompressionFactor: 0.456643");
    // Setting a size ends the dirty state, so the real number is saved from now on.
    meter.setUnpublishedSize(4000, false);
    text.clear();
    meter.writeProperties(text);
    EXPECT_EQ(text, "\nSpeedValue: 28800\nFileSize: 4000\nCompressionFactor: 0.456643");
}

TEST_F(KxDownloadMeterTest, ReadsItsKeys) {
    meter.setDefaults();
    // ok is the return value, and false means that no value could be read. A refused value still
    // returns true and counts as handled, so only the log and the kept default show it. An unknown
    // key returns true with handled 0. An empty log column demands silence; otherwise the text
    // must occur in the log.
    const struct {
        const char* key;
        const char* rest;
        bool ok;
        int handled;
        unsigned speed;
        unsigned long size;
        bool dirty;
        const char* log;
    } cases[] = {
        {"SpeedValue:", " 56000\n", true, 1, 56000, 9110, false, ""},
        // A zero or unreadable speed would stop every estimate: the old one stays.
        {"SpeedValue:", " 0\n", true, 1, 28800, 9110, false, "speed \"0\" refused"},
        {"SpeedValue:", " -5\n", true, 1, 28800, 9110, false, "refused"},
        {"SpeedValue:", "\n", false, 1, 28800, 9110, false, ""},
        {"FileSize:", " 4000\n", true, 1, 28800, 4000, false,
         "Download meter: unpublished .wrl size read is 4000\n"},
        {"FileSize:", " 0\n", true, 1, 28800, 0, true,
         "Download meter: unpublished .wrl size read is dirty\n"},
        {"FileSize:", "\n", false, 1, 28800, 9110, true, ""},
        {"FileSize:", " 12x\n", true, 1, 28800, 9110, true, "refused"},
        {"Other:", " 3\n", true, 0, 28800, 9110, false, ""},
    };
    for (const auto& c : cases) {
        // A new meter for each case, so a refused value shows up as the defaults 28800 and 9110
        // and not as the result of the case before.
        KxDownloadMeter fresh(&meta);
        fresh.setDefaults();
        std::string rest = c.rest;
        // Neither 0 nor 1, so the check fails if the call leaves it unset.
        int handled = -1;
        StreamCapture err(stderr);
        const bool ok = fresh.loadDocProperty(c.key, rest, handled);
        const std::string log = err.text();
        SCOPED_TRACE(std::string(c.key) + c.rest);
        EXPECT_EQ(ok, c.ok);
        EXPECT_EQ(handled, c.handled);
        EXPECT_EQ(fresh.getSpeed(), c.speed);
        EXPECT_EQ(fresh.getUnpublishedSize(), c.size);
        EXPECT_EQ(fresh.isDirty(), c.dirty);
        if (*c.log == '\0')
            EXPECT_EQ(log, "");
        else
            EXPECT_NE(log.find(c.log), std::string::npos) << log;
    }
    std::string rest = " 0.5\n";
    int handled = 0;
    ASSERT_TRUE(meter.readProperty("CompressionFactor:", rest, handled));
    EXPECT_FLOAT_EQ(meter.getGzipCompression(), 0.5f);
}

TEST_F(KxDownloadMeterTest, RefusesAZeroRate) {
    meter.setDefaults();
    meter.setActive(true);
    meter.recompute();
    const std::string before = pane.text;
    // Times come from dividing by the rate, so zero and negative efficiencies are refused and 100
    // stays.
    for (float e : {0.0f, -3.0f}) {
        StreamCapture err(stderr);
        meter.setEfficiency(e);
        EXPECT_NE(err.text().find("refused"), std::string::npos);
    }
    EXPECT_FLOAT_EQ(meter.getEfficiency(), 100.0f);
    // Opened after the captures in the loop have ended, so this one holds the speed message alone
    // and can be compared in full.
    StreamCapture err(stderr);
    meter.setSpeedValue(0);
    EXPECT_EQ(err.text(), "Download meter: speed 0 refused, keeping 28800\n");
    EXPECT_EQ(meter.getSpeedValue(), 28800u);
    EXPECT_EQ(pane.text, before);
    EXPECT_EQ(meter.estimateFile(scratch.file("none")), "0 KB (0 s) 100%");
}

TEST_F(KxDownloadMeterTest, AddedAssetGreysThePaneAndKeepsItsText) {
    meter.setDefaults();
    meter.setActive(true);
    meter.recompute();
    const std::string shown = pane.text;
    ASSERT_FALSE(shown.empty());
    // The old figure stays readable but grey until a size is set again.
    assets->announceAdded();
    EXPECT_TRUE(meter.isDirty());
    EXPECT_EQ(pane.greyed, 1);
    EXPECT_EQ(pane.text, shown);
    meter.setUnpublishedSize(9110, false);
    EXPECT_EQ(pane.greyed, 0);
}

TEST_F(KxDownloadMeterTest, LookSwapUrlChangesRecomputeUntilTheEffectGoes) {
    const KxElementType lookSwap =
        KxElementType::createType(KxEffect::getClassTypeId(), "KxLookSwapEffect", nullptr);
    const KxElementType other =
        KxElementType::createType(KxEffect::getClassTypeId(), "KxMeterOtherEffect", nullptr);
    // The meter outlives these two locals, so each must be announced as deleted before the test
    // ends.
    MeterUrlEffect swap(&meta, lookSwap), plain(&meta, other);
    meter.setDefaults();
    meter.setActive(true);
    const struct {
        const char* name;
        MeterUrlEffect* effect;
        bool recomputes;
    } cases[] = {{"look swap", &swap, true}, {"other effect", &plain, false}};
    for (const auto& c : cases) {
        effects->announce(KxEffectMgr::EFFECT_ADDED_CB, c.effect);
        EXPECT_TRUE(meter.isDirty()) << c.name;
        // A marker the meter would not write itself: if it is gone after the URL change, the pane
        // was recomputed. Both effects make the meter dirty when added, but only the look swap's
        // URL changes are followed.
        pane.text = "stale";
        c.effect->changeUrl();
        EXPECT_EQ(pane.text != "stale", c.recomputes) << c.name;
        effects->announce(KxEffectMgr::EFFECT_DELETED_CB, c.effect);
        pane.text = "stale";
        c.effect->changeUrl();
        EXPECT_EQ(pane.text, "stale") << c.name << ": no longer followed";
    }
}

}  // namespace
