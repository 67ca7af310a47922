/*
 * Exercises the shared code that asset libraries build on, using a probe asset, its create command
 * and a probe property page. The probe's PROTO can't be loaded, so every construction posts a
 * message, and the tests count constructions and messages to tell a reused object from a new one.
 * Tests that build a probe start the error manager and list the expected prompts first, because
 * the message comes straight from the constructor. The counters are static and outlive a test, so
 * they are compared as differences.
 */
#include <assetkit/KxAssetFrame.h>
#include <basics/QbTaskRegistrar.h>
#include <managers/KxErrorMgr.h>
#include <platformui_testing/Harness.h>

#include "KxCmdTestDoc.h"

// A small asset library: one asset class built the way every asset
// library builds its classes, with a PROTO file that is not there.
class KxFrameProbeAsset : public KxAsset {
    KX_ELEMENT_HEADER()

public:
    // A failed load leaves the class-wide mygProtoDef null, so the next construction tries again
    // instead of using a cached result.
    explicit KxFrameProbeAsset(KxMetaMgr* meta) : KxAsset(meta) {
        ++made;
        KxAssetFrame::requireProtoDef(mygProtoDef, mygImplFile, mygProtoName, getDllName(), 7);
    }
    static KxElement* createInstance(KxMetaMgr* meta) { return new KxFrameProbeAsset(meta); }
    ZvProtoDef* getProtoDef() const override { return mygProtoDef; }
    QbString getDllName() const override { return QbString("assetkit"); }
    unsigned int getTitleId() const override { return 0; }

    static inline const QbString mygImplFile{"noSuchProto.wrl"};
    static inline const QbString mygProtoName{"Nothing"};
    static inline ZvProtoDef* mygProtoDef = nullptr;
    static inline int made = 0;
};
KX_ELEMENT_SOURCE(KxFrameProbeAsset, KxAsset, &KxFrameProbeAsset::createInstance);
// The first argument goes into the names of the load-time tasks: FrameProbe gives
// FuncRegisterKxFrameProbeAssetDll and FuncKxFrameProbeAssetForceInitOfTypeID, which the first
// test looks up.
KX_ASSET_LIBRARY(FrameProbe, "assetkit");

class KxCreateFrameProbeCommand
    : public KxAssetCreateCommand<KxCreateFrameProbeCommand, KxFrameProbeAsset> {
public:
    explicit KxCreateFrameProbeCommand(KxMetaMgr* meta)
        : KxAssetCreateCommand(QbString("Create Probe"), meta, "assetkit", 14, 15) {}
    static const QbString& doGetType() {
        static const QbString name("KxCreateFrameProbeCommand");
        return name;
    }

    int extraSteps = 0;
    int firstRuns = 0;

protected:
    // Called by the base command after execute and again after redo, but not after undo; firstRun
    // is true only for the execute. One run, undo and redo therefore leaves extraSteps at 2 and
    // firstRuns at 1.
    void afterExecute(KxFrameProbeAsset* probe, bool firstRun) override {
        EXPECT_EQ(probe, getAsset());
        ++extraSteps;
        firstRuns += firstRun ? 1 : 0;
    }
};

namespace {

using KxAssetFrameTest = KxCmdTestDoc;

TEST_F(KxAssetFrameTest, LibraryTasksAreRegisteredAtLoad) {
    QbTaskRegistrar tasks;
    // Nothing in the test registers these tasks; the library macro alone must have done it.
    EXPECT_TRUE(tasks.isMember(QbString("FuncRegisterKxFrameProbeAssetDll")));
    EXPECT_TRUE(tasks.isMember(QbString("FuncKxFrameProbeAssetForceInitOfTypeID")));
    const KxElementType type = KxFrameProbeAsset::getClassTypeId();
    EXPECT_FALSE(type.isBad());
    EXPECT_EQ(KxFrameProbeAsset::getClassTypeId(), type);
    // The registered type name drops the Kx prefix of the class.
    EXPECT_EQ(type.getName(), QbString("FrameProbeAsset"));
    EXPECT_TRUE(type.isDerivedFrom(KxAsset::getClassTypeId()));
}

TEST_F(KxAssetFrameTest, MissingProtoPostsTheModulesMessageOnEveryAttempt) {
    KxErrorMgr::startup();
    plat::ui::testing::Harness harness;
    // One expectation for each of the two constructions below, so a failure remembered after the
    // first attempt would leave the second prompt unshown.
    harness.prompts().expect({"assetkit", 7});
    harness.prompts().expect({"assetkit", 7});
    auto* first = new KxFrameProbeAsset(&meta);
    auto* second = new KxFrameProbeAsset(&meta);
    EXPECT_EQ(harness.prompts().shown().size(), 2u);
    EXPECT_EQ(first->getProtoDef(), nullptr);
    for (KxAsset* asset : {first, second}) {
        asset->destroy();
        delete asset;
    }
    KxErrorMgr::shutdown();
}

TEST_F(KxAssetFrameTest, CreateCommandReusesItsAssetOnRedo) {
    KxErrorMgr::startup();
    plat::ui::testing::Harness harness;
    // A single prompt is enough for execute and redo together, because redo must not construct a
    // second asset.
    harness.prompts().expect({"assetkit", 7});
    auto* cmd = new KxCreateFrameProbeCommand(nullptr);
    // The command answers to its own type name and to those of its bases, but not to that of a
    // sibling create command.
    for (const char* name : {"KxCreateFrameProbeCommand", "KxCreateAssetCommand", "KxCmd"})
        EXPECT_TRUE(cmd->isOfType(QbString(name))) << name;
    EXPECT_FALSE(cmd->isOfType(QbString("KxCreatePathAssetCommand")));

    const int before = KxFrameProbeAsset::made;
    ASSERT_EQ(run(cmd), QbCmd::Executed);
    KxAsset* made = cmd->getAsset();
    ASSERT_NE(made, nullptr);
    ASSERT_EQ(undo(), QbCmd::Unexecuted);
    // Undo takes the asset out of the document without destroying it: the command keeps it for
    // redo, which is why its id can still be read here.
    EXPECT_EQ(assets.findAsset(made->getId()), nullptr);
    ASSERT_EQ(redo(), QbCmd::Executed);
    EXPECT_EQ(cmd->getAsset(), made);
    EXPECT_EQ(assets.findAsset(made->getId()), made);
    EXPECT_EQ(KxFrameProbeAsset::made - before, 1);
    EXPECT_EQ(cmd->extraSteps, 2);
    EXPECT_EQ(cmd->firstRuns, 1);

    // A copy makes an asset of its own.
    std::unique_ptr<QbCmd> copy(cmd->clone());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(static_cast<KxCreateFrameProbeCommand*>(copy.get())->getAsset(), nullptr);
    KxErrorMgr::shutdown();
}

// A page that remembers the asset it was given.
class KxFrameProbePage : public KxCPropertyPage {
public:
    explicit KxFrameProbePage(const QbString& module) : KxCPropertyPage(module) { ++made; }
    void setAsset(KxAsset* asset) override { shown = asset; }
    // The asset of the latest setAsset call; the page does not own it.
    KxAsset* shown = nullptr;
    static inline int made = 0;
};

TEST_F(KxAssetFrameTest, PagesAreMadeOnceAndBoundToTheAsset) {
    KxTestLeaf* first = leaf();
    KxTestLeaf* second = leaf();
    KxFrameProbePage* classPage = nullptr;
    {
        // The sheets go before the page they show.
        KxCPropertySheet sheet, other;
        const int before = KxFrameProbePage::made;
        KxAssetFrame::addAssetPage(classPage, QbString("assetkit"), &meta, &sheet, first);
        ASSERT_NE(classPage, nullptr);
        KxFrameProbePage* kept = classPage;
        // The page pointer is already filled, so this call makes no new page: it adds the same one
        // to the second sheet and binds it to the second asset.
        KxAssetFrame::addAssetPage(classPage, QbString("assetkit"), &meta, &other, second);
        EXPECT_EQ(classPage, kept);
        EXPECT_EQ(KxFrameProbePage::made - before, 1);
        EXPECT_EQ(classPage->getDLLName(), QbString("assetkit"));
        EXPECT_EQ(classPage->getMetaMgr(), &meta);
        EXPECT_EQ(classPage->shown, second);
        EXPECT_EQ(sheet.pageCount(), 1);
        EXPECT_EQ(other.pageCount(), 1);
    }
    // addAssetPage fills the caller's pointer, and deleting the page is left to the caller.
    delete classPage;
}

TEST_F(KxAssetFrameTest, ModuleTextsAndTheAppearanceIcon) {
    KxResourceMgr::reset();
    KxResourceMgr::startup();
    KxResourceMgr::Register(QbString("assetkit"));
    EXPECT_EQ(KxAssetFrame::moduleString(QbString("assetkit"), 14), QbString("Reset Center"));
    // An unknown id in a registered module and a known id in an unregistered module both give an
    // empty string.
    EXPECT_EQ(KxAssetFrame::moduleString(QbString("assetkit"), 9999), QbString());
    EXPECT_EQ(KxAssetFrame::moduleString(QbString("noSuchModule"), 14), QbString());
    const plat::ui::ImageEntry* icon = KxAssetFrame::appearanceButtonIcon();
    ASSERT_NE(icon, nullptr);
    EXPECT_NE(icon->file.find("icon-169.png"), std::string::npos);
    KxResourceMgr::reset();
}

}  // namespace
