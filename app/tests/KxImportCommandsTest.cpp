// Import of images and scene files over a fake create command: the size
// notice, the cancelled dialog and the single undo step.

#include "ShellFakeLeaf.h"
#include "ShellFixture.h"

#include <app/KxDoc.h>
#include <app/KxDocCommandTable.h>
#include <app/KxImportCommands.h>
#include <assetcommand/KxCreateAssetCommand.h>
#include <basics/QbCompletionTask.h>
#include <framework/KxAsset.h>
#include <framework/KxJwAssetObject.h>
#include <framework/KxMetaMgr.h>
#include <framework/KxProtoFile.h>
#include <managers/KxAppDefaultMgr.h>
#include <managers/KxAssetMgr.h>
#include <managers/KxCmdMgr.h>
#include <managers/KxFileMgr.h>
#include <managers/KxSelectionMgr.h>
#include <managers/KxToolMgr.h>
#include <platform/Registry.h>
#include <scenecore/ZvProtoDef.h>
#include <testsupport/ScratchDir.h>

// The tool manager's current tool is the process's: each import test
// starts from a tool other than "Selection".
class KxToolMgrTestAccess {
public:
    static void switchTo(const QbString& name) { KxToolMgr::setCurrentToolName(name); }
};

namespace {

// A type of its own, so that the imageSize slot can tell this image from other assets by a dynamic
// cast.
class ImportFakeImage : public ShellFakeLeaf {
public:
    explicit ImportFakeImage(KxMetaMgr* mgr) : ShellFakeLeaf(mgr) {}
    int width = 0, height = 0;
};

// As an image plug-in's command: the asset of the file, which the document's
// file manager then knows.
class ImportFakeCreate : public KxCreateAssetCommand {
public:
    ImportFakeCreate(KxMetaMgr* meta, std::string file, int w, int h)
        : KxCreateAssetCommand(QbString("CreateImageAsset"), meta),
          path(std::move(file)),
          width(w),
          height(h) {}
    // The implicit copy takes the path and both sides along, so a clone creates an equal image.
    QbCmd* clone() const override { return new ImportFakeCreate(*this); }

protected:
    KxAsset* createAsset() override {
        auto* image = new ImportFakeImage(getMetaMgr());
        image->genVrml();
        image->width = width;
        image->height = height;
        // The file is recorded only when the document's file manager really is a KxFileMgr;
        // otherwise the image is still returned.
        if (auto* files = dynamic_cast<KxFileMgr*>(getMetaMgr()->getFileMgr())) files->ref(path);
        return image;
    }

private:
    std::string path;
    int width, height;
};

// Imports run against fake slots that stand in for the image plug-in: they make the command,
// report the size and record tool changes. The slots stay in this fixture and go to
// KxImportCommands directly, except in the test that installs them for the whole process.
class KxImportCommandsTest : public ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        plat::Registry::setInstance(&registry);
        ASSERT_TRUE(ShellFakeLeaf::loadClass(dir));
        // Remembered here and put back in TearDown, as the current tool is shared by the process.
        toolBefore = KxToolMgr::getCurrentToolName();
        KxToolMgrTestAccess::switchTo("Camera");
        doc = app.newDocument();
        ASSERT_NE(doc, nullptr);
        // Reads width and height when the command is made, so a test can set new sides before each
        // import.
        slots.makeImageAsset = [this](KxMetaMgr* meta, const std::string& path) {
            return new ImportFakeCreate(meta, path, width, height);
        };
        // Returns false for any other asset and leaves w and h untouched.
        slots.imageSize = [](KxAsset* asset, int& w, int& h) {
            auto* image = dynamic_cast<ImportFakeImage*>(asset);
            if (image == nullptr) return false;
            w = image->width;
            h = image->height;
            return true;
        };
        // Only notes the requested tool, so tests can check both which tool was asked for and how
        // often.
        slots.setTool = [this](KxMetaMgr*, const std::string& tool) { tools.push_back(tool); };
    }
    void TearDown() override {
        while (!app.getDocuments().empty()) app.closeDocument(app.getDocuments().front().get());
        // The installed slots hold lambdas that point at this fixture, so they must not outlive
        // it.
        kxImportCommandSlots() = {};
        ShellFakeLeaf::unloadClass();
        KxToolMgrTestAccess::switchTo(toolBefore);
        harness.prompts().verify();
        // The registry is a member of the fixture, so the process lets go of it before it is
        // destroyed, and only after the documents are closed.
        plat::Registry::setInstance(nullptr);
        ShellFixture::TearDown();
    }
    void answerFile(const std::string& path) {
        plat::ui::FileResult result;
        result.button = plat::ui::IDOK;
        result.folder = dir.path();
        // The path must lie inside the scratch folder. The folder and one separator are cut off,
        // so /tmp/a/picture.png in /tmp/a becomes picture.png.
        result.names = {path.substr(dir.path().size() + 1)};
        harness.files().answer(result);
    }
    size_t assetCount() { return doc->getAssetMgr()->getAssetList()->size(); }
    // Null if the manager is of another type, which is why tests assert on it before use.
    KxAppDefaultMgr* defaults() {
        return dynamic_cast<KxAppDefaultMgr*>(doc->getMetaMgr()->getAppDefaultMgr());
    }

    plat::Registry registry{""};
    testsupport::ScratchDir dir{"velora-import"};
    KxDoc* doc = nullptr;
    KxImportCommandSlots slots;
    std::vector<std::string> tools;
    int width = 128, height = 64;
    QbString toolBefore;
};

// Sides that are not powers of two get the notice; the asset stays either way.
TEST_F(KxImportCommandsTest, ImageSizeNoticeOnlyForSidesThatAreNotPowersOfTwo) {
    struct Case {
        int width, height;
        bool notice;
    };
    const std::string path = dir.write("picture.png", "png");
    // 128x64 is silent because both sides are powers of two. 100 fails in the width and 48 in the
    // height, so each side is shown to be checked on its own.
    for (const Case& c : {Case{128, 64, false}, Case{100, 64, true}, Case{64, 48, true}}) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
        width = c.width;
        height = c.height;
        // The cases share one document, so assets and messages pile up and are compared with the
        // counts before each import.
        const size_t before = assetCount();
        const size_t shownBefore = shownMessages().size();
        // Announced only when the notice is due, before the import that raises it.
        if (c.notice) expectMessage(61471);
        KxAsset* asset = KxImportCommands(doc->getMetaMgr(), slots)
                             .importFile(KxImportCommands::kImage, path, false);
        ASSERT_NE(asset, nullptr);
        EXPECT_EQ(assetCount(), before + 1);
        EXPECT_EQ(shownMessages().size(), shownBefore + (c.notice ? 1 : 0));
    }
}

TEST_F(KxImportCommandsTest, ImportedImageIsSelectedInOneUndoStep) {
    const std::string path = dir.write("picture.png", "png");
    // The answer is queued first, because onImport() opens the file dialog and needs it at once.
    answerFile(path);
    ASSERT_TRUE(KxImportCommands(doc->getMetaMgr(), slots).onImport(KxImportCommands::kImage));
    ASSERT_EQ(assetCount(), 1u);
    auto* selection = static_cast<KxSelectionMgr*>(doc->getMetaMgr()->getSelectionMgr());
    ASSERT_EQ(selection->numSelectedElems(), 1u);
    EXPECT_EQ(selection->getSelectedElement(0), doc->getAssetMgr()->getAssetList()->front());
    EXPECT_EQ(tools, std::vector<std::string>{"Selection"});
    // The dialog opened in the media folder; the chosen folder is remembered.
    ASSERT_EQ(harness.files().requests().size(), 1u);
    ASSERT_NE(defaults(), nullptr);
    EXPECT_EQ(std::string(static_cast<const char*>(
                  QbCharString(defaults()->getValue(QbString("Import Image Directory"))))),
              dir.path());

    // One undo removes the asset, and no command is left to undo after it. Creating and selecting
    // the image are therefore a single step for the user.
    ASSERT_EQ(doc->getCmdMgr()->unexecute(QbCompletionTask::theNullTask), QbCmd::Unexecuted);
    EXPECT_EQ(assetCount(), 0u);
    EXPECT_EQ(doc->getCmdMgr()->getUnexecutableCmd(), nullptr);
}

TEST_F(KxImportCommandsTest, CancelledDialogChangesNothing) {
    ASSERT_NE(defaults(), nullptr);
    // A known earlier folder shows two things: the dialog opens there, and cancelling does not
    // overwrite it.
    defaults()->setValue(QbString("Import Image Directory"), QbString("/earlier"));
    // A default result has no OK button and no names, so it stands for a cancelled dialog.
    harness.files().answer(plat::ui::FileResult{});
    EXPECT_FALSE(KxImportCommands(doc->getMetaMgr(), slots).onImport(KxImportCommands::kImage));
    ASSERT_EQ(harness.files().requests().size(), 1u);
    EXPECT_EQ(harness.files().requests()[0].initialFolder, "/earlier");
    EXPECT_EQ(assetCount(), 0u);
    // Not even an empty command may be left in the undo history.
    EXPECT_EQ(doc->getCmdMgr()->getUnexecutableCmd(), nullptr);
    EXPECT_TRUE(tools.empty());
    EXPECT_EQ(std::string(static_cast<const char*>(
                  QbCharString(defaults()->getValue(QbString("Import Image Directory"))))),
              "/earlier");
}

TEST_F(KxImportCommandsTest, ImportRowsAreDisabledWithoutTheirPlugin) {
    plat::ui::CommandMap& map = doc->commands();
    // Each query uses a new CommandState, so no enabled flag is carried over from an earlier one.
    auto enabled = [&](int id) {
        plat::ui::CommandState state(id);
        map.update(state);
        return state.enabled();
    };
    // The process-wide slots are still empty here, because SetUp fills only the fixture's own
    // copy.
    for (int id : {15086, 15085, 15088}) EXPECT_FALSE(enabled(id)) << id;
    // Installed after the document and its command map exist, so a row must look at the slots on
    // each update. Only the image import is supplied, and 15088 therefore stays disabled.
    kxImportCommandSlots() = slots;
    EXPECT_TRUE(enabled(15086));
    EXPECT_FALSE(enabled(15088));
    const std::string path = dir.write("picture.png", "png");
    answerFile(path);
    // Runs the import through the command map, which shows that the row reaches the installed
    // slots and is not merely enabled.
    EXPECT_TRUE(map.run(15086));
    EXPECT_EQ(assetCount(), 1u);
}

}  // namespace
