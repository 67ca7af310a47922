/*
 * Checks raw scene assets against a test document: import and fitting, refused files, size reset,
 * reading back a saved asset, and the property page. KxRawSceneAssetTest starts the resource and
 * error managers and offers import, which runs the create command and then drains the sensor
 * queue, because the fit depends on the inline scene's notifications being delivered.
 * KxRawScenePropPageTest adds the UI toolkit, a file manager and a page on top. The expected
 * numbers come from small fixture worlds, chiefly box.wrl, which measures 4 by 1 by 2.
 */
#include <basics/QbTaskRegistrar.h>
#include <imageload/YpImage.h>
#include <managers/KxErrorMgr.h>
#include <managers/KxFile.h>
#include <managers/KxFileMgr.h>
#include <platformui/Controls.h>
#include <platformui_testing/Harness.h>
#include <rawscene/KxRawSceneAsset.h>
#include <rawscene/KxRawScenePropPage.h>
#include <rawscene/KxRawSceneResetSizeCmd.h>
#include <scenecore/SoDB.h>
#include <scenecore/SoSensorManager.h>
#include <scenecore/ZvGroup.h>
#include <scenecore/ZvInline.h>
#include <scenecore/ZvTransform.h>
#include <testsupport/TestPaths.h>
#include <uikit/uikit.h>

#include <memory>
#include <string>

#include <cmdtestsupport/KxCmdTestDoc.h>
#include "AssetRoundTrip.h"

void FuncRegisterKxRawSceneAssetDll();

namespace {

namespace plui = plat::ui;

std::string fixture(const char* name) { return std::string(NIMBRA_TEST_DIR) + "/" + name; }

::testing::AssertionResult near(const SbVec3f& got, const SbVec3f& want) {
    // The tolerance is on the squared distance, so 1e-10 lets two vectors lie about 0.00001 apart.
    // That absorbs float rounding but no real difference in scale or position.
    if (got.equals(want, 1e-10f)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "(" << got[0] << ", " << got[1] << ", " << got[2] << ") is not (" << want[0] << ", "
           << want[1] << ", " << want[2] << ")";
}

SbVec3f vec3(KxAsset* asset, const char* name) {
    // Starts from a value no test expects, so a property that is never written shows up as a
    // mismatch instead of passing as zero.
    SbVec3f value(-99, -99, -99);
    asset->getPropertyTable().getValue(QbString(name), value);
    return value;
}

class KxRawSceneAssetTest : public KxCmdTestDoc {
protected:
    // The resource manager is reset before startup so that registrations from an earlier test
    // cannot leak in. The "tarnel" module must be registered because the refusal messages checked
    // below are looked up under that name.
    void SetUp() override {
        KxCmdTestDoc::SetUp();
        KxResourceMgr::reset();
        KxResourceMgr::startup();
        FuncRegisterKxRawSceneAssetDll();
        ASSERT_TRUE(KxResourceMgr::Register(QbString("tarnel")));
        KxErrorMgr::startup();
    }
    // Resources go last, so they are still there while the error manager and the document shut
    // down.
    void TearDown() override {
        KxErrorMgr::shutdown();
        KxCmdTestDoc::TearDown();
        KxResourceMgr::reset();
    }

    // Imports `path` the way the main program does; null when refused.
    KxRawSceneAsset* import(const std::string& path) {
        // The command is handed to run as a bare pointer and read again only after Executed; on a
        // refusal it is not touched. arrive has to come before the asset is returned, or the tests
        // would see a scene that is not fitted yet.
        auto* cmd = new KxCreateRawSceneAssetCommand(QbString("Import Scene"), nullptr);
        cmd->setRawSceneUrl(QbString(path.c_str()));
        if (run(cmd) != QbCmd::Executed) return nullptr;
        arrive();
        return dynamic_cast<KxRawSceneAsset*>(cmd->getAsset());
    }
    // Lets the Inline's notifications reach the asset.
    static void arrive() { SoDB::getSensorManager()->runDelayQueue(true); }

    static SbVec3f scaleOf(KxAsset* a) { return a->getScaleTransform()->scale.getValue(); }
    static SbVec3f translationOf(KxAsset* a) { return a->getTransform()->translation.getValue(); }

    plui::testing::Harness harness;
};

TEST_F(KxRawSceneAssetTest, LibraryValues) {
    QbTaskRegistrar tasks;
    EXPECT_TRUE(tasks.isMember(QbString("FuncRegisterKxRawSceneAssetDll")));
    EXPECT_TRUE(tasks.isMember(QbString("FuncKxRawSceneAssetForceInitOfTypeID")));
    const KxElementType type = KxRawSceneAsset::getClassTypeId();
    EXPECT_EQ(type.getName(), QbString("RawSceneAsset"));
    EXPECT_TRUE(type.isDerivedFrom(KxURLAsset::getClassTypeId()));

    // This asset never enters the document, so the test has to release it itself: destroy first,
    // then delete.
    auto* bare = new KxRawSceneAsset(&meta);
    EXPECT_NE(bare->getProtoDef(), nullptr);
    EXPECT_EQ(bare->getDllName(), QbString("rawscene"));
    EXPECT_EQ(bare->getTitleId(), 1u);
    EXPECT_EQ(bare->getDefaultName(), QbString("Scene"));
    EXPECT_EQ(bare->getUrlType(), KxURLAsset::URL_SCENE);
    EXPECT_FALSE(bare->hasPlanarFeedback());
    EXPECT_EQ(bare->okToChange(KxAsset::ATTR_8), 0);
    EXPECT_EQ(bare->okToChange(KxAsset::ATTR_SIZE), 1);
    bare->destroy();
    delete bare;

    KxCreateRawSceneAssetCommand cmd(QbString("Import Scene"), nullptr);
    for (const char* name : {"KxCreateRawSceneAssetCommand", "KxCreateAssetCommand", "KxCmd"})
        EXPECT_TRUE(cmd.isOfType(QbString(name))) << name;
    KxRawSceneResetSizeCmd reset(QbString(""), nullptr);
    EXPECT_TRUE(reset.isOfType(QbString("KxRawSceneResetSizeCmd")));
    EXPECT_FALSE(reset.isOfType(QbString("KxCreateAssetCommand")));
}

// The longest side, 4, is brought to 1, which gives the scale 1 / 4 = 0.25 on all three axes and a
// drawn size of (1, 0.25, 0.5). The centre lies at y 0.5, drawn at 0.5 * 0.25 = 0.125, so a
// translation of -0.125 puts it at the origin.
TEST_F(KxRawSceneAssetTest, ImportedWorldIsFittedToAUnitBox) {
    KxRawSceneAsset* scene = import(fixture("box.wrl"));
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(assets.findAsset(scene->getId()), scene);
    ASSERT_NE(scene->getInline(), nullptr);
    ASSERT_NE(scene->getInline()->getGroupNode(), nullptr);
    EXPECT_FALSE(scene->isWaitingForScene());
    EXPECT_TRUE(near(scaleOf(scene), SbVec3f(0.25f, 0.25f, 0.25f)));
    EXPECT_TRUE(near(scene->getOriginalSize(), SbVec3f(4, 1, 2)));
    EXPECT_TRUE(near(translationOf(scene), SbVec3f(0, -0.125f, 0)));
    EXPECT_TRUE(near(vec3(scene, "scaleCenter"), SbVec3f(0, 0.5f, 0)));
    EXPECT_TRUE(near(vec3(scene, "originalScale"), SbVec3f(0.25f, 0.25f, 0.25f)));
    EXPECT_TRUE(near(scene->computeSize(), SbVec3f(1, 0.25f, 0.5f)));

    // Position, orientation, size, visibility and pointer sensing.
    for (KxAsset::Attributes a :
         {KxAsset::ATTR_POSITION, KxAsset::ATTR_ORIENTATION, KxAsset::ATTR_SIZE,
          KxAsset::ATTR_VISIBILITY, KxAsset::ATTR_POINTER_SENSING})
        EXPECT_EQ(scene->okToSet(a), 1) << a;
    EXPECT_EQ(scene->okToSet(KxAsset::ATTR_8), 0);

    // Hidden, the world is left out of the drawing and its size.
    scene->setVisibility(0);
    // Neither of the two expected values, -1 and 0, so a read that leaves the variable alone fails
    // the check.
    int choice = 7;
    scene->getPropertyTable().getValue(QbString("choice"), choice);
    EXPECT_EQ(choice, -1);
    scene->setVisibility(1);
    scene->getPropertyTable().getValue(QbString("choice"), choice);
    EXPECT_EQ(choice, 0);

    // Undo clears the file before the asset leaves; redo fits it again.
    ASSERT_EQ(undo(), QbCmd::Unexecuted);
    // The asset has left the document but its pointer is still used here and after redo, so the
    // undone command has to keep it alive.
    EXPECT_EQ(assets.findAsset(scene->getId()), nullptr);
    // Filled beforehand so that a length of zero proves the empty URL was really read.
    SbString url("x");
    scene->getPropertyTable().get1Value(QbString("url"), 0, url);
    EXPECT_EQ(url.getLength(), 0);
    ASSERT_EQ(redo(), QbCmd::Executed);
    arrive();
    EXPECT_TRUE(near(scaleOf(scene), SbVec3f(0.25f, 0.25f, 0.25f)));
}

// Worlds without a usable extent keep their own scale.
TEST_F(KxRawSceneAssetTest, WorldsWithoutExtentKeepScaleOne) {
    // Dividing by an extent of zero would give no scale, so both worlds stay at 1. The one with a
    // point is still centred: with scale 1, a translation of (-3, -3, -3) takes (3, 3, 3) to the
    // origin.
    struct Case {
        const char* file;
        SbVec3f translation;
    };
    for (const Case& c :
         {Case{"empty.wrl", SbVec3f(0, 0, 0)}, Case{"point.wrl", SbVec3f(-3, -3, -3)}}) {
        SCOPED_TRACE(c.file);
        KxRawSceneAsset* scene = import(fixture(c.file));
        ASSERT_NE(scene, nullptr);
        EXPECT_TRUE(near(scaleOf(scene), SbVec3f(1, 1, 1)));
        EXPECT_TRUE(near(scene->getOriginalSize(), SbVec3f(1, 1, 1)));
        EXPECT_TRUE(near(translationOf(scene), c.translation));
        EXPECT_TRUE(near(vec3(scene, "originalScale"), SbVec3f(1, 1, 1)));
    }
}

// The cube is 2 on each side, so it is fitted with 1 / 2 = 0.5. The empty prompt list shows that
// the compressed file raised no message on the way.
TEST_F(KxRawSceneAssetTest, GzipWorldIsAccepted) {
    KxRawSceneAsset* scene = import(fixture("cube.wrl.gz"));
    ASSERT_NE(scene, nullptr);
    EXPECT_TRUE(harness.prompts().shown().empty());
    EXPECT_TRUE(near(scaleOf(scene), SbVec3f(0.5f, 0.5f, 0.5f)));
    EXPECT_TRUE(near(scene->getOriginalSize(), SbVec3f(2, 2, 2)));
}

// A file that is no world, or one larger than the image library allows
// (plain or once expanded), is refused with a message and no asset stays.
TEST_F(KxRawSceneAssetTest, RefusedFilesPostAMessageAndLeaveNoAsset) {
    int32_t width = 0, height = 0;
    int64_t bytes = 0;
    YpImage::getSizeLimits(width, height, bytes);
    // The limit is the whole process's: it comes back however the test ends.
    struct Restore {
        // A destructor does the restoring because a failed ASSERT returns from the test at once
        // and would skip a plain call at its end.
        int32_t w, h;
        int64_t b;
        ~Restore() { YpImage::setSizeLimits(w, h, b); }
    } restore{width, height, bytes};
    struct Case {
        std::string path;
        int64_t limit;
        unsigned long message;
    };
    const std::string png =
        std::string(NIMBRA_DATA_DIR) + "/resources/assetkit/images/icon-169.png";
    // Message 34 is expected where the file's content or length is refused, and 30 for the last
    // three paths, which fail under the normal limit. The limit of 100 bytes is set for two worlds
    // that other tests import without trouble, so the limit alone makes the difference.
    const Case cases[] = {
        {png, bytes, 34},
        {fixture("box.wrl"), 100, 34},
        {fixture("cube.wrl.gz"), 100, 34},
        {fixture("no-such.wrl"), bytes, 30},
        {scratch.path(), bytes, 30},
        {"box.wrl", bytes, 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        // Set anew for each case, so the 100 bytes of one case do not carry over into the next.
        ASSERT_EQ(YpImage::setSizeLimits(width, height, c.limit), 1);
        // The expected prompt has to be announced before import runs; verify after the loop checks
        // the whole list.
        harness.prompts().expect({"tarnel", static_cast<int>(c.message)});
        const size_t before = assets.getTopLevelGroup()->getSize();
        EXPECT_EQ(import(c.path), nullptr);
        EXPECT_EQ(assets.getTopLevelGroup()->getSize(), before);
        ASSERT_FALSE(harness.prompts().shown().empty());
        EXPECT_NE(harness.prompts().shown().back().request.text.find(c.path), std::string::npos);
    }
    harness.prompts().verify();
    // A refused import must not count as executed, or undo would offer a step that did nothing.
    EXPECT_EQ(cmds.getNumExecuted(), 0u);
}

TEST_F(KxRawSceneAssetTest, ResetSizeKeepsTheCentreAndUndoes) {
    KxRawSceneAsset* scene = import(fixture("box.wrl"));
    ASSERT_NE(scene, nullptr);
    // Three different values, none of them from the fit, so a mix-up between axes or a return to
    // the fitted position would be noticed.
    scene->getTransform()->translation.setValue(1, 2, 3);
    auto* cmd = new KxRawSceneResetSizeCmd(QbString(""), nullptr);
    cmd->setAssetId(scene->getId());
    ASSERT_EQ(run(cmd), QbCmd::Executed);
    // With the old scale 0.25, doExecute shifts y by (1 - 4) * 0.125 = -0.375, and 2 - 0.375 =
    // 1.625. x and z do not move because the centre is 0 there. Undo adds 0.375 again and is back
    // at 2.
    EXPECT_TRUE(near(scaleOf(scene), SbVec3f(1, 1, 1)));
    // The scene's centre (0, 0.5, 0) was drawn at (1, 2, 3) and stays there.
    EXPECT_TRUE(near(translationOf(scene), SbVec3f(1, 1.625f, 3)));
    EXPECT_TRUE(near(scene->computeSize(), scene->getOriginalSize()));
    EXPECT_FALSE(properties.refreshed.empty());

    ASSERT_EQ(undo(), QbCmd::Unexecuted);
    EXPECT_TRUE(near(scaleOf(scene), SbVec3f(0.25f, 0.25f, 0.25f)));
    EXPECT_TRUE(near(translationOf(scene), SbVec3f(1, 2, 3)));

    // Gone, the asset makes the command fail.
    auto* orphan = new KxRawSceneResetSizeCmd(QbString(""), nullptr);
    // No asset id was set, so findScene gives null and doExecute fails before it changes anything.
    EXPECT_EQ(run(orphan), QbCmd::Failed);
}

// A saved document is not fitted again when it is read, and the reset
// still compares against the scene's own size.
TEST_F(KxRawSceneAssetTest, ReadingKeepsTheScaleAndKnowsTheOriginalSize) {
    KxRawSceneAsset* scene = import(fixture("box.wrl"));
    ASSERT_NE(scene, nullptr);
    // Differs from the fitted 0.25 on purpose: if reading fitted the scene again, the scale would
    // come back as 0.25 and not 0.5.
    scene->getScaleTransform()->scale.setValue(0.5f, 0.5f, 0.5f);
    AssetRoundTrip saved;
    saved.save(scene, &meta);
    EXPECT_NE(saved.scene.find("RawSceneAsset"), std::string::npos) << saved.scene;

    auto* again = dynamic_cast<KxRawSceneAsset*>(saved.read());
    ASSERT_NE(again, nullptr) << static_cast<const char*>(QbCharString(saved.record));
    // Delivers the notifications that trigger fitting after an import, so the checks below prove
    // that the scale survives them. The original size is again (4, 1, 2), independent of the saved
    // scale.
    arrive();
    EXPECT_TRUE(near(scaleOf(again), SbVec3f(0.5f, 0.5f, 0.5f)));
    EXPECT_TRUE(near(again->getOriginalSize(), SbVec3f(4, 1, 2)));
    // The asset read back is released by the test itself, in the same order as in LibraryValues.
    again->destroy();
    delete again;
}

// Adds what the page needs to run: the UI toolkit, string modules, and a file manager with a fake
// download meter that makes the status text predictable.
class KxRawScenePropPageTest : public KxRawSceneAssetTest {
protected:
    void SetUp() override {
        KxRawSceneAssetTest::SetUp();
        ASSERT_TRUE(uikitStart());
        // The page is built with module "rawscene", while OnBrowse takes its extension and filter
        // strings from "assetkit".
        for (const char* module : {"rawscene", "assetkit", "file"})
            ASSERT_TRUE(KxResourceMgr::Register(QbString(module))) << module;
        files = std::make_unique<KxFileMgr>(&meta);
        files->init();
        files->setDownloadMeter(&meter);
    }
    void TearDown() override {
        // The page has a window, so it must be gone before the toolkit stops.
        page.reset();
        uikitStop();
        KxRawSceneAssetTest::TearDown();
        // After the assets, which tell it when they go.
        files.reset();
    }
    // setAsset runs here without a window and fills only the fields; Create then leads to
    // onInitDialog, which runs it again and fills the controls. EXPECT is used because an ASSERT
    // cannot return from a function that yields a reference.
    KxRawScenePropPage& open(KxRawSceneAsset* scene) {
        page = std::make_unique<KxRawScenePropPage>(QbString("rawscene"));
        page->setMetaMgr(&meta);
        page->setAsset(scene);
        EXPECT_TRUE(page->Create(KxRawScenePropPage::templateId, nullptr));
        return *page;
    }
    bool resetEnabled() {
        return page->control<plui::PushButton>(KxRawScenePropPage::kResetSizeButton).enabled();
    }
    std::unique_ptr<KxRawScenePropPage> page;
    std::unique_ptr<KxFileMgr> files;
    // As the later member, meter is destroyed before files, which holds a pointer to it. TearDown
    // has reset files by then, so the pointer does not outlive the meter.
    KxFakeDownloadMeter meter;
};

TEST_F(KxRawScenePropPageTest, ShowsTheFileAndResetFollowsTheSize) {
    KxRawSceneAsset* scene = import(fixture("box.wrl"));
    ASSERT_NE(scene, nullptr);
    KxRawScenePropPage& p = open(scene);
    EXPECT_EQ(p.control<plui::EditBox>(KxRawScenePropPage::kFileEdit).text(), fixture("box.wrl"));
    EXPECT_EQ(p.getStatus(), "12 KB, 4 s, used once in this document\n");
    EXPECT_EQ(p.control<plui::Label>(KxRawScenePropPage::kStatusText).text(), p.getStatus());

    // Without a site folder the file may be copied or linked: the box
    // switches it, one undo step.
    auto& copyBox = p.control<plui::CheckBox>(KxRawScenePropPage::kCopyCheck);
    EXPECT_TRUE(copyBox.enabled());
    const KxFile* file = files->get(fixture("box.wrl"));
    ASSERT_NE(file, nullptr);
    // Read from the file manager instead of assumed, so the test holds whichever state the import
    // starts with.
    const bool copied = file->isCopy();
    EXPECT_EQ(copyBox.check(), copied ? 1 : 0);
    const unsigned long first = cmds.getNumExecuted();
    // The click reaches OnCopyCheck, which sends one unchained command; the count therefore rises
    // by exactly one and a single undo restores the state.
    harness.click(p, KxRawScenePropPage::kCopyCheck);
    EXPECT_EQ(cmds.getNumExecuted(), first + 1);
    EXPECT_EQ(file->isCopy(), !copied);
    ASSERT_EQ(undo(), QbCmd::Unexecuted);
    EXPECT_EQ(file->isCopy(), copied);
    EXPECT_TRUE(resetEnabled());
    const unsigned long before = cmds.getNumExecuted();
    harness.click(p, KxRawScenePropPage::kResetSizeButton);
    EXPECT_EQ(cmds.getNumExecuted(), before + 1);
    EXPECT_TRUE(near(scaleOf(scene), SbVec3f(1, 1, 1)));
    // Sets the same scene again to make the page run exchange, which compares the sizes anew. The
    // scale is now 1, both sizes agree and the button goes off.
    p.setAsset(scene);
    EXPECT_FALSE(resetEnabled());

    p.setAsset(nullptr);
    EXPECT_FALSE(resetEnabled());
}

TEST_F(KxRawScenePropPageTest, FileChangesBecomeCommands) {
    KxRawSceneAsset* scene = import(fixture("box.wrl"));
    ASSERT_NE(scene, nullptr);
    KxRawScenePropPage& p = open(scene);
    const unsigned long before = cmds.getNumExecuted();

    // The same file with the same copy choice issues nothing.
    plui::FileResult same;
    // OnBrowse compares path and copy choice with what the page already holds and returns before
    // building a command.
    same.button = plui::IDOK;
    same.folder = NIMBRA_TEST_DIR;
    same.names = {"box.wrl"};
    harness.files().answer(same);
    harness.click(p, KxRawScenePropPage::kBrowseButton);
    EXPECT_EQ(cmds.getNumExecuted(), before);

    // Another world is fitted anew.
    plui::FileResult other = same;
    other.names = {"cube.wrl.gz"};
    harness.files().answer(other);
    harness.click(p, KxRawScenePropPage::kBrowseButton);
    // The URL command only names the new file; the fit to 0.5 needs the notifications, as it does
    // after an import. The same goes for the undo and redo below.
    arrive();
    EXPECT_GT(cmds.getNumExecuted(), before);
    EXPECT_TRUE(near(scaleOf(scene), SbVec3f(0.5f, 0.5f, 0.5f)));
    EXPECT_EQ(p.control<plui::EditBox>(KxRawScenePropPage::kFileEdit).text(),
              fixture("cube.wrl.gz"));
    // The file and its copy choice are one undo step; the old world is
    // fitted again when it comes back.
    ASSERT_EQ(undo(), QbCmd::Unexecuted);
    arrive();
    // One undo takes the count all the way back, which shows that the chained copy command went
    // together with the file change.
    EXPECT_EQ(cmds.getNumExecuted(), before);
    EXPECT_TRUE(near(scaleOf(scene), SbVec3f(0.25f, 0.25f, 0.25f)));
    ASSERT_EQ(redo(), QbCmd::Executed);
    arrive();

    // A typed file that is no world is refused; the asset keeps its file.
    const std::string png =
        std::string(NIMBRA_DATA_DIR) + "/resources/assetkit/images/icon-169.png";
    // Return in the edit box leads through OnChangeRawSceneFile to setUrl. The command fails,
    // execute deletes it, and the count stays as it was.
    harness.prompts().expect({"tarnel", 34});
    const unsigned long now = cmds.getNumExecuted();
    harness.type(p, KxRawScenePropPage::kFileEdit, png);
    harness.key(p, KxRawScenePropPage::kFileEdit, plui::Key::Return);
    EXPECT_EQ(cmds.getNumExecuted(), now);
    harness.prompts().verify();
    // Still the 0.5 of cube.wrl.gz, which the redo above had brought back.
    EXPECT_TRUE(near(scaleOf(scene), SbVec3f(0.5f, 0.5f, 0.5f)));
    harness.files().verify();
}

}  // namespace
