/*
 * Runs the four commands that create placard assets (image, background image, oval and rectangle)
 * through the fixture's run, undo and redo, and checks the asset each leaves behind. Image tests
 * first write a PNG into the scratch folder, then give its path to the command before running it.
 * Asset pointers taken from a command are read again after undo, so the tests rely on an undone
 * asset staying alive outside the document. Counts are compared with a value taken beforehand, so
 * whatever the fixture already holds does not matter.
 */
#include <placard/KxBackgroundImageAsset.h>
#include <placard/KxImageAsset.h>
#include <placard/KxOvalAsset.h>
#include <placard/KxPlacardCreateCmds.h>
#include <placard/KxRectAsset.h>

#include <platformui_testing/Harness.h>

#include <filesystem>
#include <memory>

#include "PlacardFixture.h"
#include "PlacardImageFile.h"

namespace {

class KxPlacardCreateCmdsTest : public PlacardFixture {
protected:
    // An image file in the scratch folder.
    std::string imageFile(const char* relative, int width, int height) {
        const std::filesystem::path file = std::filesystem::path(scratch.path()) / relative;
        // The relative name may contain a folder, as in "media/photo.png", which has to exist
        // before the PNG is written.
        std::filesystem::create_directories(file.parent_path());
        // A helper that returns a value cannot use ASSERT_TRUE, so a failed write is recorded and
        // the test goes on with the path.
        EXPECT_TRUE(writePlacardTestPng(file.string(), width, height));
        return file.string();
    }
    size_t assetCount() { return assets.getAllAssets().size(); }

    plat::ui::testing::Harness harness;
};

TEST_F(KxPlacardCreateCmdsTest, CreateCommandsAnswerTheirTypesAndCopiesTakeNoUrl) {
    KxCreateImageAssetCommand image(QbString("CreateImageAsset"), &meta);
    image.setImageUrl(QbString("a.png"));
    kxExpectCmdTypes(image, "KxCreateImageAssetCommand", {"KxCreateBGImageAssetCommand"});
    // The clone is taken after the URL was set, so the length of 0 shows that copying drops it; a
    // copy needs its own setImageUrl.
    const std::unique_ptr<QbCmd> clone(image.clone());
    EXPECT_EQ(dynamic_cast<KxCreateImageAssetCommand&>(*clone).getImageUrl().getLength(), 0u);
    KxCreateBGImageAssetCommand background(QbString(""), &meta);
    kxExpectCmdTypes(background, "KxCreateBGImageAssetCommand", {"KxCreateImageAssetCommand"});
    kxExpectCmdTypes(KxCreateOvalAssetCommand(QbString(""), &meta), "KxCreateOvalAssetCommand",
                     {"KxCreateRectAssetCommand"});
    kxExpectCmdTypes(KxCreateRectAssetCommand(QbString(""), &meta), "KxCreateRectAssetCommand",
                     {"KxCreateOvalAssetCommand"});
}

TEST_F(KxPlacardCreateCmdsTest, ImageAssetIsNamedAfterTheLastPartOfItsUrl) {
    struct Case {
        const char* url;
        const char* name;
    };
    // Both slash styles split a URL, and a URL without a slash is its own name. One that ends in a
    // slash has an empty last part, so "images/" gives "" and not "images".
    for (const Case& c :
         {Case{"C:\\media\\photo.gif", "photo.gif"}, Case{"images/logo.png", "logo.png"},
          Case{"logo", "logo"}, Case{"images/", ""}, Case{"", ""}}) {
        SCOPED_TRACE(c.url);
        EXPECT_STREQ(static_cast<const char*>(QbCharString(kxPlacardNameFromUrl(QbString(c.url)))),
                     c.name);
    }
}

TEST_F(KxPlacardCreateCmdsTest, ImageCommandReadsTheFileAndUndoClearsIt) {
    const std::string file = imageFile("media/photo.png", 640, 480);
    const size_t before = assetCount();
    auto* create = new KxCreateImageAssetCommand(QbString("CreateImageAsset"), &meta);
    create->setImageUrl(QbString(file.c_str()));
    ASSERT_EQ(run(create), QbCmd::Executed);
    auto* image = dynamic_cast<KxImageAsset*>(create->getAsset());
    // Stops the test here, because the lines below dereference the pointer.
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(assetCount(), before + 1);
    EXPECT_STREQ(static_cast<const char*>(QbCharString(image->getName())), "photo.png");
    EXPECT_FLOAT_EQ(image->getWidth(), 640);
    EXPECT_FLOAT_EQ(floatOf(image, "height"), 54);
    EXPECT_EQ(intOf(image, "lit"), 0);

    ASSERT_EQ(undo(), QbCmd::Unexecuted);
    EXPECT_EQ(assetCount(), before);
    // The asset has left the document but its property table can still be read, and its URL must
    // be empty by now.
    SbString url;
    image->getPropertyTable().get1Value(QbString("url"), 0, url);
    EXPECT_STREQ(url.getString(), "");
    ASSERT_EQ(redo(), QbCmd::Executed);
    EXPECT_EQ(assetCount(), before + 1);
    // Undo emptied the URL, so a width of 640 after redo means the command kept the path and
    // loaded the picture again.
    EXPECT_EQ(image->getTexWidth(), 640u);
}

TEST_F(KxPlacardCreateCmdsTest, UnreadableImageLeavesNoAssetAndPostsTheMessage) {
    const std::string missing = (std::filesystem::path(scratch.path()) / "none.png").string();
    const size_t before = assetCount();
    // Each failing command posts its own message, so two are announced before either command runs.
    harness.prompts().expect({"placard", 47});
    harness.prompts().expect({"placard", 47});
    auto* image = new KxCreateImageAssetCommand(QbString("CreateImageAsset"), &meta);
    image->setImageUrl(QbString(missing.c_str()));
    EXPECT_EQ(run(image), QbCmd::Failed);
    auto* background = new KxCreateBGImageAssetCommand(QbString("CreateBG"), &meta);
    background->setImageUrl(QbString(missing.c_str()));
    EXPECT_EQ(run(background), QbCmd::Failed);
    EXPECT_EQ(assetCount(), before);
    harness.prompts().verify();
    EXPECT_EQ(harness.prompts().shown().size(), 2u);
    // A failed command must not count as executed, or undo would have a step that changed nothing.
    EXPECT_EQ(cmds.getNumExecuted(), 0u);
}

TEST_F(KxPlacardCreateCmdsTest, BackgroundImageUndoClearsItsUrlFirst) {
    const std::string file = imageFile("sky.png", 64, 32);
    auto* create = new KxCreateBGImageAssetCommand(QbString("CreateBG"), &meta);
    create->setImageUrl(QbString(file.c_str()));
    ASSERT_EQ(run(create), QbCmd::Executed);
    // Fetched before undo, since the checks below look at the asset once it is out of the
    // document.
    KxAsset* background = create->getAsset();
    ASSERT_EQ(undo(), QbCmd::Unexecuted);
    SbString url;
    background->getPropertyTable().get1Value(QbString("url"), 0, url);
    EXPECT_STREQ(url.getString(), "");
    EXPECT_EQ(background->hasTexture(), 0);
}

TEST_F(KxPlacardCreateCmdsTest, OvalAndRectangleCommandsBuildTheirMesh) {
    auto* oval = new KxCreateOvalAssetCommand(QbString(""), &meta);
    ASSERT_EQ(run(oval), QbCmd::Executed);
    // A fan of 16 triangles has 16 rim points and one centre, which makes 17.
    EXPECT_EQ(fieldOf<SoMFVec3f>(oval->getAsset(), "coord")->getNum(), 17);
    auto* rect = new KxCreateRectAssetCommand(QbString(""), &meta);
    ASSERT_EQ(run(rect), QbCmd::Executed);
    // A grid of 4 by 4 cells has 5 by 5 corners, which makes 25.
    EXPECT_EQ(fieldOf<SoMFVec3f>(rect->getAsset(), "coord")->getNum(), 25);
    ASSERT_EQ(undo(), QbCmd::Unexecuted);
    ASSERT_EQ(redo(), QbCmd::Executed);
    // Redo must bring back the same mesh; points added a second time would raise the count above
    // 25.
    EXPECT_EQ(fieldOf<SoMFVec3f>(rect->getAsset(), "coord")->getNum(), 25);
}

}  // namespace
