/*
 * Drives the image file page with simulated typing, dragging and browsing, and checks what reaches
 * the placard. The placards come from the create command, so they are in the document and have
 * read a real file. Most checks pair the visible result with the number of executed commands,
 * because one user action must leave a fixed number of undo steps. A preview while dragging or a
 * failed read must leave none.
 */
#include <managers/KxCPropertySheet.h>
#include <managers/KxFile.h>
#include <placard/KxBGImagePropPage.h>
#include <placard/KxImageAsset.h>
#include <placard/KxImageFilePropPage.h>
#include <placard/KxPlacardCreateCommands.h>

#include "PlacardPageFixture.h"

namespace {

class KxImagePagesTest : public KxPlacardPagesTest {
protected:
    // An image placard made the way the import makes one.
    KxImageAsset* image(const std::string& file) {
        auto* create = new KxCreateImageAssetCommand(QbString("CreateImageAsset"), &meta);
        create->setImageUrl(QbString(file.c_str()));
        EXPECT_EQ(run(create), QbCmd::Executed);
        // A cast that fails gives null, which is why the tests assert on the result before they
        // open a page.
        return dynamic_cast<KxImageAsset*>(create->getAsset());
    }
    KxImageFilePropPage& openImage(KxImageAsset* asset) { return open<KxImageFilePropPage>(asset); }
};

TEST_F(KxImagePagesTest, ImagePageTurnsAFacetCountIntoColumnsAndRows) {
    KxImageAsset* wide = image(imageFile("wide.png", 200, 100));
    ASSERT_NE(wide, nullptr);
    wide->setMeshSize(2, 2);
    KxImageFilePropPage& page = openImage(wide);
    // The mesh was set directly, so no facet count was requested and the page shows the product, 2
    // * 2 = 4.
    EXPECT_EQ(textOf(page, KxImageFilePropPage::kResolutionEdit), "4");
    const uint32_t before = cmds.getNumExecuted();
    enter(page, KxImageFilePropPage::kResolutionEdit, "16");
    // The image is twice as wide as high: sqrt(2 * 16) = 5.66 rounds to 6 columns, and 16 / 6 =
    // 2.67 rounds to 3 rows.
    EXPECT_EQ(meshOf(wide), (std::pair{6, 3}));
    // Here sqrt(2 * 1) + 0.5 = 1.91 is cut to 1 column, which leaves 1 row.
    enter(page, KxImageFilePropPage::kResolutionEdit, "1");
    EXPECT_EQ(meshOf(wide), (std::pair{1, 1}));
    EXPECT_EQ(cmds.getNumExecuted(), before + 2);
    // Each entry was a command of its own, so the two undos step back through 6 by 3 to the mesh
    // set before the page opened.
    ASSERT_EQ(undo(), QbCmd::Unexecuted);
    EXPECT_EQ(meshOf(wide), (std::pair{6, 3}));
    ASSERT_EQ(undo(), QbCmd::Unexecuted);
    EXPECT_EQ(meshOf(wide), (std::pair{2, 2}));
}

TEST_F(KxImagePagesTest, FacetCountsNeverGiveAnEmptyMesh) {
    struct Case {
        const char* name;
        float width, height;
        int facets, columns, rows;
    };
    // The last two cases guard the edges. For 1 by 1000, sqrt(0.001 * 2) + 0.5 falls below 1 and
    // the column count is raised to 1. A height of 0 has no aspect to divide out and gives the 3
    // by 3 of a square.
    const Case cases[] = {{"twice as wide", 200, 100, 16, 6, 3},
                          {"square", 50, 50, 16, 4, 4},
                          {"one facet", 200, 100, 1, 1, 1},
                          {"very tall", 1, 1000, 2, 1, 2},
                          {"no height", 10, 0, 9, 3, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int columns = 0, rows = 0;
        KxImageFilePropPage::meshForFacets(c.width, c.height, c.facets, columns, rows);
        EXPECT_EQ(columns, c.columns);
        EXPECT_EQ(rows, c.rows);
    }
}

TEST_F(KxImagePagesTest, ImageSliderShowsWhileDraggedAndCommandsOnceOnRelease) {
    KxImageAsset* wide = image(imageFile("wide.png", 200, 100));
    ASSERT_NE(wide, nullptr);
    KxImageFilePropPage& page = openImage(wide);
    auto& slider = page.control<plui::Slider>(KxImageFilePropPage::kResolutionSlider);
    EXPECT_EQ(slider.range(), (std::pair{1, 400}));
    // 16 is the product of the 4 by 4 mesh the placard starts with.
    EXPECT_EQ(slider.position(), 16);
    const uint32_t before = cmds.getNumExecuted();
    slider.setPosition(20);
    // While the thumb is tracked just the edit text follows. The mesh and the command count stay
    // put, so a long drag doesn't fill the undo list.
    page.userScroll(plui::Orientation::Horizontal, plui::Scroll::ThumbTrack, 20, &slider);
    EXPECT_EQ(textOf(page, KxImageFilePropPage::kResolutionEdit), "20");
    EXPECT_EQ(cmds.getNumExecuted(), before);
    EXPECT_EQ(meshOf(wide), (std::pair{4, 4}));

    harness.slide(page, KxImageFilePropPage::kResolutionSlider, 20);
    // 20 facets become 6 by 3, since sqrt(40) = 6.32 rounds to 6 and 20 / 6 = 3.33 rounds to 3.
    // The product of 18 need not match the request.
    EXPECT_EQ(meshOf(wide), (std::pair{6, 3}));
    EXPECT_EQ(cmds.getNumExecuted(), before + 1);
    // A step with LineDown has no drag to wait for and commands at once: sqrt(2 * 2) = 2 columns
    // and 2 / 2 = 1 row.
    harness.slide(page, KxImageFilePropPage::kResolutionSlider, 2, plui::Scroll::LineDown);
    EXPECT_EQ(meshOf(wide), (std::pair{2, 1}));
    EXPECT_EQ(cmds.getNumExecuted(), before + 2);
}

TEST_F(KxImagePagesTest, SizeLabelTellsSizeColourTypeEstimateAndUses) {
    struct Case {
        int channels;
        const char* colour;
    };
    for (const Case& c : {Case{1, "Grayscale"}, Case{2, "Grayscale with transparency"},
                          Case{3, "Color"}, Case{4, "Color with transparency"}}) {
        SCOPED_TRACE(c.channels);
        // The channel count in the name gives each placard its own file. With one shared name the
        // label would count more uses from the second round on.
        const std::string name = "photo" + std::to_string(c.channels) + ".png";
        KxImageAsset* photo = image(imageFile(name.c_str(), 640, 480, c.channels));
        ASSERT_NE(photo, nullptr);
        KxImageFilePropPage& page = openImage(photo);
        EXPECT_EQ(
            textOf(page, KxImageFilePropPage::kSizeLabel),
            std::string("640 x 480, ") + c.colour + ", 12 KB, 4 s, used once in this document");
    }
    const std::string shared = imageFile("shared.png", 8, 8);
    KxImageAsset* first = image(shared);
    // These two placards are never looked at; they exist to raise the use count of the shared file
    // to 3.
    image(shared);
    image(shared);
    KxImageFilePropPage& page = openImage(first);
    EXPECT_EQ(textOf(page, KxImageFilePropPage::kSizeLabel),
              "8 x 8, Color, 12 KB, 4 s, used 3 times in this document");
    EXPECT_EQ(textOf(page, KxImageFilePropPage::kImageName), shared);
}

TEST_F(KxImagePagesTest, BrowseSetsTheFileOnceAndStartsInTheImportFolder) {
    KxAppDefaultMgr defaults(&meta);
    const std::string first = imageFile("media/first.png", 20, 10);
    // The sides are swapped against the first file, so a texture width of 10 proves that the
    // second one was loaded.
    const std::string second = imageFile("media/second.png", 10, 20);
    const std::filesystem::path folder = std::filesystem::path(scratch.path()) / "media";
    defaults.setValue(QbString(KxPlacardFilePage::kImportFolderKey),
                      QbString(folder.string().c_str()));
    KxImageAsset* photo = image(first);
    ASSERT_NE(photo, nullptr);
    KxImageFilePropPage& page = openImage(photo);
    const auto cwd = std::filesystem::current_path();
    const uint32_t before = cmds.getNumExecuted();

    // The same file with the same copy choice changes nothing.
    harness.files().answer({plui::IDOK, folder.string(), {"first.png"}});
    harness.click(page, KxImageFilePropPage::kBrowseButton);
    ASSERT_EQ(harness.files().requests().size(), 1u);
    EXPECT_EQ(harness.files().requests()[0].initialFolder, folder.string());
    EXPECT_EQ(cmds.getNumExecuted(), before);

    // Another file: its URL and then its copy-or-link choice.
    harness.files().answer({plui::IDOK, folder.string(), {"second.png"}});
    harness.click(page, KxImageFilePropPage::kBrowseButton);
    EXPECT_EQ(photo->getTexWidth(), 10u);
    EXPECT_EQ(textOf(page, KxImageFilePropPage::kImageName), second);
    // One browse leaves two undo steps here, one for the URL and one for the copy choice.
    EXPECT_EQ(cmds.getNumExecuted(), before + 2);
    // A file dialog can move the working directory, which would change what relative paths mean
    // elsewhere in the process.
    EXPECT_EQ(std::filesystem::current_path(), cwd);

    // Cancelled: nothing.
    harness.files().answer({plui::IDCANCEL, "", {}});
    harness.click(page, KxImageFilePropPage::kBrowseButton);
    EXPECT_EQ(cmds.getNumExecuted(), before + 2);
    harness.files().verify();
}

TEST_F(KxImagePagesTest, TypedNameOfAnUnreadableFileKeepsTheImage) {
    KxImageAsset* photo = image(imageFile("photo.png", 20, 10));
    ASSERT_NE(photo, nullptr);
    KxImageFilePropPage& page = openImage(photo);
    const uint32_t before = cmds.getNumExecuted();
    harness.prompts().expect({"placard", 47});
    const std::string missing = (std::filesystem::path(scratch.path()) / "missing.png").string();
    harness.type(page, KxImageFilePropPage::kImageName, missing);
    // Leaving the field with Tab is what commits the typed name; the message is expected from that
    // step.
    harness.key(page, KxImageFilePropPage::kImageName, plui::Key::Tab);
    harness.prompts().verify();
    // The refused name must not count as a command, so undo still goes back to whatever came
    // before it.
    EXPECT_EQ(cmds.getNumExecuted(), before);
    EXPECT_EQ(photo->getTexWidth(), 20u);
}

TEST_F(KxImagePagesTest, ImagePlacardsPutTheirFilePagesOnTheSheet) {
    KxImageAsset* photo = image(imageFile("photo.png", 20, 10));
    ASSERT_NE(photo, nullptr);
    KxCPropertySheet sheet;
    photo->addPropertySheetPages(&meta, &sheet);
    ASSERT_EQ(sheet.pageCount(), 1);
    auto* page = dynamic_cast<KxImageFilePropPage*>(sheet.page(0));
    ASSERT_NE(page, nullptr);
    // The page must already know its placard when it is put on the sheet, before it has been
    // opened.
    EXPECT_EQ(page->getPlacard(), photo);

    auto* create = new KxCreateBGImageAssetCommand(QbString("CreateBG"), &meta);
    create->setImageUrl(QbString(imageFile("sky.png", 8, 8).c_str()));
    ASSERT_EQ(run(create), QbCmd::Executed);
    KxCPropertySheet backgroundSheet;
    create->getAsset()->addPropertySheetPages(&meta, &backgroundSheet);
    ASSERT_EQ(backgroundSheet.pageCount(), 1);
    // A background placard gets its own kind of page in place of the image file page, again as the
    // sheet's single page.
    EXPECT_NE(dynamic_cast<KxBGImagePropPage*>(backgroundSheet.page(0)), nullptr);
}

}  // namespace
