/*
 * Runs the placard commands through execute, undo and redo and compares the placard before and
 * after. The editing commands name their placard by id, so the rectangle helper first adds one to
 * the document. The create commands build their own asset and, for images, read a file that the
 * test writes to a scratch folder. Failed commands must leave no asset, no changed size and no
 * entry in the executed count. A pointer to a created asset is still used after undo, since redo
 * brings back the same object.
 */
#include <placard/KxBackgroundImageAsset.h>
#include <placard/KxImageAsset.h>
#include <placard/KxOvalAsset.h>
#include <placard/KxPlacardCmds.h>
#include <placard/KxPlacardCreateCmds.h>
#include <placard/KxRectAsset.h>

#include <platformui_testing/Harness.h>

#include <filesystem>
#include <fstream>

#include "PlacardFixture.h"
#include "PlacardImageFile.h"

namespace {

class KxPlacardCmdsTest : public PlacardFixture {
protected:
    // A rectangle in the document.
    KxRectAsset* rectangle(float width, float height) {
        auto* rect = new KxRectAsset(&meta);
        rect->genVrml();
        // The size is set before the asset joins the document, so it is not itself an undo step.
        rect->setSize(width, height);
        EXPECT_EQ(assets.addAsset(rect, 0, 0), 1);
        return rect;
    }
    template <class Cmd>
    Cmd* command(KxPlacardAsset* placard) {
        auto* cmd = new Cmd(QbString(""), nullptr);
        // The id is all that ties the command to the placard; without it the command has no target
        // and fails, as the clone test shows.
        cmd->setAssetId(placard->getId());
        return cmd;
    }
    static std::pair<int, int> meshOf(const KxPlacardAsset* placard) {
        int columns = 0, rows = 0;
        placard->getMeshSize(columns, rows);
        return {columns, rows};
    }
    static SbVec2f vec2Of(KxAsset* asset, const char* name) {
        SbVec2f value;
        asset->getPropertyTable().getValue(QbString(name), value);
        return value;
    }
    // An image file in the scratch folder.
    std::string imageFile(const char* relative, int width, int height) {
        // The relative path may name a folder, as in media/photo.png, so the parents are created
        // before the file is written.
        const std::filesystem::path file = scratch.path() / relative;
        std::filesystem::create_directories(file.parent_path());
        EXPECT_TRUE(writePlacardTestPng(file.string(), width, height));
        return file.string();
    }
    size_t assetCount() { return assets.getAllAssets().size(); }

    plat::ui::testing::Harness harness;
};

TEST_F(KxPlacardCmdsTest, CommandsAnswerTheirOwnTypesAndCloneFresh) {
    const KxPlacardSetResCmd res(QbString(""), nullptr);
    const KxPlacardSetSizeCmd size(QbString(""), nullptr);
    const KxRectOvalSquareTexCoordsCmd square(QbString(""), nullptr);
    kxExpectCmdTypes(res, "KxPlacardSetResCmd", {"KxPlacardSetSizeCmd"});
    kxExpectCmdTypes(size, "KxPlacardSetSizeCmd", {"KxRectOvalSquareTexCoordsCmd"});
    kxExpectCmdTypes(square, "KxRectOvalSquareTexCoordsCmd", {"KxPlacardSetResCmd"});
    KxCreateImageAssetCommand image(QbString("CreateImageAsset"), &meta);
    image.setImageUrl(QbString("a.png"));
    kxExpectCmdTypes(image, "KxCreateImageAssetCommand", {"KxCreateBGImageAssetCommand"});
    const std::unique_ptr<QbCmd> clone(image.clone());
    // The clone has an empty URL although the source was given a.png: cloning makes a new command
    // of the same type and copies no settings.
    EXPECT_EQ(dynamic_cast<KxCreateImageAssetCommand&>(*clone).getImageUrl().getLength(), 0u);
    kxExpectCmdTypes(KxCreateOvalAssetCommand(QbString(""), &meta), "KxCreateOvalAssetCommand",
                     {"KxCreateRectAssetCommand"});

    // A copy of a run command names no placard: it has nothing to act on.
    KxRectAsset* rect = rectangle(50, 50);
    auto* set = command<KxPlacardSetResCmd>(rect);
    set->setRes(2, 2);
    std::unique_ptr<QbCmd> copy(set->clone());
    // The original was never handed to run, so the test deletes it; the copy is released to run
    // instead.
    delete set;
    EXPECT_EQ(run(static_cast<KxCmd*>(copy.release())), QbCmd::Failed);
    // 4 by 4 is the mesh a rectangle starts with, so the failed copy applied nothing, not even the
    // 2 by 2 of its source.
    EXPECT_EQ(meshOf(rect), (std::pair{4, 4}));
}

TEST_F(KxPlacardCmdsTest, ResolutionSetsTheMeshAndUndoAsksForTheOldFacets) {
    KxRectAsset* rect = rectangle(50, 50);
    rect->setUserRequestedFacets(16);
    ASSERT_EQ(meshOf(rect), (std::pair{4, 4}));
    auto* cmd = command<KxPlacardSetResCmd>(rect);
    cmd->setRes(6, 3);
    ASSERT_EQ(run(cmd), QbCmd::Executed);
    EXPECT_EQ(meshOf(rect), (std::pair{6, 3}));
    // Setting columns and rows directly drops the requested count, which is why undo has more to
    // restore than the mesh.
    EXPECT_EQ(intOf(rect, "userRequestedFacets"), -1);
    EXPECT_EQ(properties.refreshed.back(), rect);
    ASSERT_EQ(undo(), QbCmd::Unexecuted);
    EXPECT_EQ(meshOf(rect), (std::pair{4, 4}));
    // Undo asks for 16 facets again instead of setting 4 by 4. Setting the mesh would look the
    // same but leave -1 here.
    EXPECT_EQ(intOf(rect, "userRequestedFacets"), 16);
    ASSERT_EQ(redo(), QbCmd::Executed);
    EXPECT_EQ(meshOf(rect), (std::pair{6, 3}));

    // A facet count follows each placard's own rule.
    auto* oval = new KxOvalAsset(&meta);
    oval->genVrml();
    ASSERT_EQ(assets.addAsset(oval, 0, 0), 1);
    auto* facets = command<KxPlacardSetResCmd>(oval);
    facets->setUserRequestedFacets(41);
    ASSERT_EQ(run(facets), QbCmd::Executed);
    // The oval turns 41 facets into 21 by 2. A square rectangle would get 6 by 7 from the grid
    // rule: sqrt(41) = 6.4 rounds to 6, and 41 / 6 = 6.83 rounds to 7.
    EXPECT_EQ(meshOf(oval), (std::pair{21, 2}));
    ASSERT_EQ(undo(), QbCmd::Unexecuted);
    EXPECT_EQ(meshOf(oval), (std::pair{16, 1}));
}

TEST_F(KxPlacardCmdsTest, SizeChangesAndComesBack) {
    KxRectAsset* rect = rectangle(50, 50);
    auto* cmd = command<KxPlacardSetSizeCmd>(rect);
    cmd->setSize(100, 50);
    ASSERT_EQ(run(cmd), QbCmd::Executed);
    EXPECT_FLOAT_EQ(rect->getWidth(), 100);
    EXPECT_FLOAT_EQ(rect->getHeight(), 50);
    ASSERT_EQ(undo(), QbCmd::Unexecuted);
    EXPECT_FLOAT_EQ(rect->getWidth(), 50);
    EXPECT_FLOAT_EQ(rect->getHeight(), 50);

    // A size without area would give the placard a scale of 0 or NaN.
    for (auto [w, h] : {std::pair{0.0f, 10.0f}, std::pair{10.0f, -1.0f}}) {
        auto* bad = command<KxPlacardSetSizeCmd>(rect);
        bad->setSize(w, h);
        EXPECT_EQ(run(bad), QbCmd::Failed);
        // The refused command has to leave the size that the undo above restored.
        EXPECT_FLOAT_EQ(rect->getWidth(), 50);
    }
}

TEST_F(KxPlacardCmdsTest, SquareTextureEvensTheScaleAndUndoRestoresEverything) {
    KxRectAsset* rect = rectangle(100, 50);
    KxPropertyTable& table = rect->getPropertyTable();
    // Unequal scales and an odd texture size make sure that the command has something to change in
    // both fields.
    table.setValue(QbString("texScale"), SbVec2f(2, 3));
    table.setValue(QbString("textureDim"), SbVec2f(0.25f, 0.5f));
    auto* texCoord = fieldOf<SoMFVec2f>(rect, "texCoord");
    ASSERT_NE(texCoord, nullptr);
    const int count = texCoord->getNum();
    ASSERT_GT(count, 0);
    // The marker values lie outside what a rebuilt mesh would hold, so finding them after undo
    // proves that the saved coordinates were put back rather than computed anew.
    for (int i = 0; i < count; ++i) texCoord->set1Value(i, SbVec2f(7, static_cast<float>(i)));

    ASSERT_EQ(run(command<KxRectOvalSquareTexCoordsCmd>(rect)), QbCmd::Executed);
    // The pair (2, 3) is evened to (2, 2). The two checks after it show that the coordinates and
    // the texture size are worked out again as well.
    EXPECT_EQ(vec2Of(rect, "texScale"), SbVec2f(2, 2));
    EXPECT_NE((*texCoord)[0], SbVec2f(7, 0));
    EXPECT_NE(vec2Of(rect, "textureDim"), SbVec2f(0.25f, 0.5f));

    ASSERT_EQ(undo(), QbCmd::Unexecuted);
    EXPECT_EQ(vec2Of(rect, "texScale"), SbVec2f(2, 3));
    EXPECT_EQ(vec2Of(rect, "textureDim"), SbVec2f(0.25f, 0.5f));
    // The count is asserted first, since the loop below would otherwise index past a shorter
    // array.
    ASSERT_EQ(texCoord->getNum(), count);
    for (int i = 0; i < count; ++i) EXPECT_EQ((*texCoord)[i], SbVec2f(7, static_cast<float>(i)));
}

TEST_F(KxPlacardCmdsTest, ImageAssetIsNamedAfterTheLastPartOfItsUrl) {
    struct Case {
        const char* url;
        const char* name;
    };
    // Both slash and backslash end a folder part. A URL without either is the name as it stands,
    // and one that ends in a separator gives an empty name.
    for (const Case& c : {Case{"C:\\media\\photo.gif", "photo.gif"},
                          Case{"images/logo.png", "logo.png"}, Case{"logo", "logo"},
                          Case{"images/", ""}, Case{"", ""}}) {
        SCOPED_TRACE(c.url);
        EXPECT_STREQ(static_cast<const char*>(QbCharString(kxPlacardNameFromUrl(QbString(c.url)))),
                     c.name);
    }
}

TEST_F(KxPlacardCmdsTest, ImageCommandReadsTheFileAndUndoClearsIt) {
    const std::string file = imageFile("media/photo.png", 640, 480);
    const size_t before = assetCount();
    auto* create = new KxCreateImageAssetCommand(QbString("CreateImageAsset"), &meta);
    create->setImageUrl(QbString(file.c_str()));
    ASSERT_EQ(run(create), QbCmd::Executed);
    auto* image = dynamic_cast<KxImageAsset*>(create->getAsset());
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(assetCount(), before + 1);
    EXPECT_STREQ(static_cast<const char*>(QbCharString(image->getName())), "photo.png");
    EXPECT_FLOAT_EQ(image->getWidth(), 640);
    // The field holds the stored height, 480 * 72 / 640 = 54, while getWidth gives the scaled 640.
    EXPECT_FLOAT_EQ(floatOf(image, "height"), 54);
    EXPECT_EQ(intOf(image, "lit"), 0);

    ASSERT_EQ(undo(), QbCmd::Unexecuted);
    EXPECT_EQ(assetCount(), before);
    SbString url;
    // The asset has left the document but is still alive for redo, so its URL can be read here and
    // must be empty.
    image->getPropertyTable().get1Value(QbString("url"), 0, url);
    EXPECT_STREQ(url.getString(), "");
    ASSERT_EQ(redo(), QbCmd::Executed);
    EXPECT_EQ(assetCount(), before + 1);
    // Undo cleared the URL, so redo has to set it again from the command to end up with the
    // texture.
    EXPECT_EQ(image->getTexWidth(), 640u);
}

TEST_F(KxPlacardCmdsTest, UnreadableImageLeavesNoAssetAndPostsTheMessage) {
    // A file that exists but holds plain text separates the two failures: it gives message 2,
    // where a missing file gives 47.
    std::ofstream(scratch.path() / "broken.png") << "not an image";
    struct Case {
        const char* name;
        std::string url;
        int message;
    };
    const Case cases[] = {{"missing", (scratch.path() / "none.png").string(), 47},
                          {"not an image", (scratch.path() / "broken.png").string(), 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const size_t before = assetCount();
        // The prompts of the previous case are dropped first, as the count of 2 below is meant for
        // this case alone.
        harness.prompts().clear();
        harness.prompts().expect({"placard", c.message});
        // The same message is expected twice because the image and the background command each try
        // the file once.
        harness.prompts().expect({"placard", c.message});
        auto* image = new KxCreateImageAssetCommand(QbString("CreateImageAsset"), &meta);
        image->setImageUrl(QbString(c.url.c_str()));
        EXPECT_EQ(run(image), QbCmd::Failed);
        auto* background = new KxCreateBGImageAssetCommand(QbString("CreateBG"), &meta);
        background->setImageUrl(QbString(c.url.c_str()));
        EXPECT_EQ(run(background), QbCmd::Failed);
        EXPECT_EQ(assetCount(), before);
        harness.prompts().verify();
        EXPECT_EQ(harness.prompts().shown().size(), 2u);
        // A failed command is not counted, so there is nothing for undo to take back.
        EXPECT_EQ(cmds.getNumExecuted(), 0u);
    }
}

TEST_F(KxPlacardCmdsTest, BackgroundImageUndoClearsItsUrlFirst) {
    const std::string file = imageFile("sky.png", 64, 32);
    auto* create = new KxCreateBGImageAssetCommand(QbString("CreateBG"), &meta);
    create->setImageUrl(QbString(file.c_str()));
    ASSERT_EQ(run(create), QbCmd::Executed);
    KxAsset* background = create->getAsset();
    ASSERT_EQ(undo(), QbCmd::Unexecuted);
    SbString url;
    background->getPropertyTable().get1Value(QbString("url"), 0, url);
    EXPECT_STREQ(url.getString(), "");
    // Clearing the URL must also release the texture, not just empty the text field.
    EXPECT_EQ(background->hasTexture(), 0);
}

TEST_F(KxPlacardCmdsTest, OvalAndRectangleCommandsBuildTheirMesh) {
    auto* oval = new KxCreateOvalAssetCommand(QbString(""), &meta);
    ASSERT_EQ(run(oval), QbCmd::Executed);
    // The oval starts as 16 by 1: 16 points on the rim and one in the centre make 17.
    EXPECT_EQ(fieldOf<SoMFVec3f>(oval->getAsset(), "coord")->getNum(), 17);
    auto* rect = new KxCreateRectAssetCommand(QbString(""), &meta);
    ASSERT_EQ(run(rect), QbCmd::Executed);
    // The starting grid of 4 by 4 cells has 5 * 5 = 25 vertices.
    EXPECT_EQ(fieldOf<SoMFVec3f>(rect->getAsset(), "coord")->getNum(), 25);
    ASSERT_EQ(undo(), QbCmd::Unexecuted);
    ASSERT_EQ(redo(), QbCmd::Executed);
    // Redo must leave the same 25 vertices, neither an empty mesh nor one added to the old.
    EXPECT_EQ(fieldOf<SoMFVec3f>(rect->getAsset(), "coord")->getNum(), 25);
}

}  // namespace
