// The shipped asset plug-ins behind the import items: a real image and a
// real world file become their assets, one undo step each.

#include "PlacardImageFile.h"
#include "ShellFixture.h"

#include <app/KxAssetPlugins.h>
#include <app/KxDoc.h>
#include <app/KxImportCommands.h>
#include <basics/QbCompletionTask.h>
#include <effectcommand/KxCreateEffectCommand.h>
#include <framework/KxGroupAsset.h>
#include <managers/KxAssetMgr.h>
#include <managers/KxCmdMgr.h>
#include <placard/KxImageAsset.h>
#include <rawscene/KxRawSceneAsset.h>
#include <testsupport/ScratchDir.h>

#include <fstream>
#include <memory>

void FuncRegisterKxPlacardAssetDll();
void FuncRegisterKxRawSceneAssetDll();
void RegisterKxSoundCueDll();

namespace {

class KxAssetPluginsTest : public ShellFixture {
protected:
    // The plug-in registrations run first, kxInstallAssetPlugins follows and the document comes
    // last, so it opens with the import slots already set up.
    void SetUp() override {
        ShellFixture::SetUp();
        FuncRegisterKxPlacardAssetDll();
        FuncRegisterKxRawSceneAssetDll();
        RegisterKxSoundCueDll();
        kxInstallAssetPlugins();
        doc = app.newDocument();
        ASSERT_NE(doc, nullptr);
    }
    // Closing a document takes it out of the list, so the loop takes the front one until none is
    // left. The slots are one object shared by the whole program, so they are emptied to keep this
    // test's plug-ins out of the next.
    void TearDown() override {
        while (!app.getDocuments().empty()) app.closeDocument(app.getDocuments().front().get());
        kxImportCommandSlots() = {};
        harness.prompts().verify();
        ShellFixture::TearDown();
    }
    // Imports through the makers the slots hold, with a command object that lives just for the
    // call. Callers pass the result through dynamic_cast, which keeps null as null, so a failed
    // import also fails the type check.
    KxAsset* import(KxImportCommands::Kind kind, const std::string& path) {
        return KxImportCommands(doc->getMetaMgr(), kxImportCommandSlots())
            .importFile(kind, path, false);
    }
    long assets() { return doc->getAssetMgr()->getTopLevelGroup()->getSize(); }

    testsupport::ScratchDir dir;
    KxDoc* doc = nullptr;
};

TEST_F(KxAssetPluginsTest, ImportItemsReachTheShippedPlugins) {
    const KxImportCommandSlots& slots = kxImportCommandSlots();
    EXPECT_TRUE(slots.makeImageAsset && slots.makeBGImageAsset && slots.makeRawSceneAsset &&
                slots.makeSoundAsset && slots.makeSoundCue && slots.imageSize);
    // The sound import's cue is the sound cue plug-in's create command.
    std::unique_ptr<KxCreateEffectCommand> cue(slots.makeSoundCue(doc->getMetaMgr()));
    ASSERT_NE(cue, nullptr);
    EXPECT_EQ(cue->getType(), QbString("KxCreateSoundCueCmd"));
}

TEST_F(KxAssetPluginsTest, ImportedImageIsAnImagePlacardWithItsSizeNotice) {
    const std::string odd = dir.file("odd.png");
    ASSERT_TRUE(writePlacardTestPng(odd, 100, 64));
    // The notice has to be expected before the import that raises it. The later 128 by 64 image is
    // imported with no such expectation.
    expectMessage(61471);
    KxAsset* asset = import(KxImportCommands::kImage, odd);
    auto* image = dynamic_cast<KxImageAsset*>(asset);
    ASSERT_NE(image, nullptr);
    EXPECT_FLOAT_EQ(image->getWidth(), 100.0f);
    EXPECT_EQ(assets(), 1);
    // One unexecute takes the group from 1 asset back to 0, so the import is a single undo step.
    EXPECT_EQ(doc->getCmdMgr()->unexecute(QbCompletionTask::theNullTask), QbCmd::Unexecuted);
    EXPECT_EQ(assets(), 0);

    const std::string square = dir.file("square.png");
    ASSERT_TRUE(writePlacardTestPng(square, 128, 64));
    EXPECT_NE(dynamic_cast<KxImageAsset*>(import(KxImportCommands::kImage, square)), nullptr);
}

TEST_F(KxAssetPluginsTest, ImportedWorldIsARawScene) {
    const std::string world = dir.file("box.wrl");
    // The temporary stream is destroyed at the end of the statement, which closes the file before
    // the import reads it.
    std::ofstream(world) << "#VRML V2.0 utf8\nShape { geometry Box { size 2 2 2 } }\n";
    EXPECT_NE(dynamic_cast<KxRawSceneAsset*>(import(KxImportCommands::kScene, world)), nullptr);
    EXPECT_EQ(assets(), 1);
}

}  // namespace
