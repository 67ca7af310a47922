/*
 * Checks the placard creation commands when they are constructed with a null manager, using
 * pictures from the test media folder instead of generated ones. Commands go through the fixture's
 * run, undo and redo, and the assets are looked up by id to see whether they are in the document.
 * One test covers a full image round trip, one covers unreadable files, and one covers the meshes
 * of drawn shapes.
 */
#include <placard/KxPlacardCreateCommands.h>
#include <platformui_testing/Harness.h>
#include <scenecore/SoMFString.h>
#include <testsupport/TestPaths.h>

#include <string>

#include "PlacardFixture.h"

namespace {

using KxPlacardCreateCommandsTest = PlacardFixture;

// Only joins the path and does not look for the file, so the failure test can use it for a picture
// that is not there.
QbString placardMedia(const char* file) {
    return QbString((std::string(NIMBRA_TEST_DIR) + "/media/" + file).c_str());
}

TEST_F(KxPlacardCreateCommandsTest, ImageCommandNamesTheAssetAfterItsFile) {
    auto* cmd = new KxCreateImageAssetCommand(QbString("CreateImageAsset"), nullptr);
    cmd->setImageUrl(placardMedia("photo.png"));
    ASSERT_EQ(run(cmd), QbCmd::Executed);
    auto* image = dynamic_cast<KxImageAsset*>(cmd->getAsset());
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(assets.findAsset(image->getId()), image);
    EXPECT_EQ(image->getName(), QbString("photo.png"));
    EXPECT_NEAR(image->getWidth(), 640, 1e-3);
    EXPECT_FLOAT_EQ(floatOf(image, "height"), 54);
    EXPECT_EQ(intOf(image, "lit"), 0);
    EXPECT_EQ(intOf(image, "choice"), 1);

    // Undo clears the image and takes the asset out; redo reads it again.
    ASSERT_EQ(undo(), QbCmd::Unexecuted);
    // The lookup by id must fail while the image object itself remains readable, because redo has
    // to put the same object back.
    EXPECT_EQ(assets.findAsset(image->getId()), nullptr);
    // A field with no values and a field holding one empty string both count as cleared. The count
    // is tested first, so index 0 is never read from an empty field.
    EXPECT_EQ(fieldOf<SoMFString>(image, "url")->getNum() > 0 &&
                  (*fieldOf<SoMFString>(image, "url"))[0].getLength() > 0,
              false);
    ASSERT_EQ(redo(), QbCmd::Executed);
    EXPECT_EQ(assets.findAsset(image->getId()), image);
    EXPECT_EQ(image->getTexWidth(), 640u);
    // The command must answer to its own type and to the more general ones, as callers may test
    // for either.
    for (const char* type : {"KxCreateImageAssetCommand", "KxCreateAssetCommand", "KxCmd"})
        EXPECT_TRUE(cmd->isOfType(QbString(type))) << type;
}

TEST_F(KxPlacardCreateCommandsTest, UnreadableImageLeavesNoAsset) {
    plat::ui::testing::Harness harness;
    // One expectation for each of the two failing commands below.
    harness.prompts().expect({"placard", 47});
    harness.prompts().expect({"placard", 47});
    const size_t before = assets.getAllAssets().size();
    auto* image = new KxCreateImageAssetCommand(QbString("CreateImageAsset"), nullptr);
    image->setImageUrl(placardMedia("missing.png"));
    EXPECT_EQ(run(image), QbCmd::Failed);
    auto* backdrop = new KxCreateBGImageAssetCommand(QbString("Create Background Image"), nullptr);
    backdrop->setImageUrl(placardMedia("missing.png"));
    EXPECT_EQ(run(backdrop), QbCmd::Failed);
    EXPECT_EQ(assets.getAllAssets().size(), before);
    harness.prompts().verify();
}

TEST_F(KxPlacardCreateCommandsTest, DrawnPlacardsStartWithTheirMesh) {
    auto* rect = new KxCreateRectAssetCommand(QbString("Create Rectangle"), nullptr);
    auto* oval = new KxCreateOvalAssetCommand(QbString("Create Oval"), nullptr);
    ASSERT_EQ(run(rect), QbCmd::Executed);
    ASSERT_EQ(run(oval), QbCmd::Executed);
    // A 4 x 4 grid and a fan of 16 triangles on the default square.
    EXPECT_EQ(fieldOf<SoMFVec3f>(rect->getAsset(), "coord")->getNum(), 25);
    EXPECT_EQ(fieldOf<SoMFVec3f>(oval->getAsset(), "coord")->getNum(), 17);
    // Each of the 16 triangles takes three point indices and an end marker, so 16 x 4 = 64.
    EXPECT_EQ(fieldOf<SoMFInt32>(oval->getAsset(), "coordIndex")->getNum(), 64);
    EXPECT_EQ(rect->getAsset()->getDefaultName(), QbString("Rectangle"));
}

}  // namespace
