/*
 * Drives the property pages of image placards and of drawn shapes through simulated typing,
 * clicks, slider moves and file dialogs. Each test puts a placard in the document, opens a page on
 * it, and then checks the page's text, the placard's mesh or texture, and the number of executed
 * commands. That number matters because each command is an undo step, so input that changes
 * nothing must not add one. The user interface kit and the file manager are started for each test,
 * and pages must be gone before the kit stops.
 */
#include <managers/KxAppDefaultMgr.h>
#include <managers/KxFileMgr.h>
#include <placard/KxBGImagePropPage.h>
#include <placard/KxImageAsset.h>
#include <placard/KxImageFilePropPage.h>
#include <placard/KxOvalAsset.h>
#include <placard/KxPlacardCreateCmds.h>
#include <placard/KxRectAsset.h>
#include <placard/KxRectOvalMainPropPage.h>
#include <platformui/Controls.h>
#include <platformui_testing/Harness.h>
#include <uikit/uikit.h>

#include <filesystem>
#include <memory>

#include "PlacardFixture.h"
#include "PlacardImageFile.h"

namespace {

namespace plui = plat::ui;

class KxPlacardPagesTest : public PlacardFixture {
protected:
    // The base fixture comes first because the file manager is built on its meta object. The kit
    // and the resource modules must be ready before a test creates a page. A failed assertion
    // leaves this method at once, so the later steps are skipped.
    void SetUp() override {
        PlacardFixture::SetUp();
        ASSERT_TRUE(uikitStart());
        for (const char* module : {"assetkit", "file"})
            ASSERT_TRUE(KxResourceMgr::Register(QbString(module))) << module;
        files = std::make_unique<KxFileMgr>(&meta);
        files->setDownloadMeter(&meter);
    }
    // Takes things down in roughly the reverse order of SetUp. The pages go while the kit is still
    // running and before the commands are cleared, and the file manager outlives the commands. The
    // base fixture goes last, since everything above uses its objects.
    void TearDown() override {
        imagePage.reset();
        shapePage.reset();
        cmds.clear();
        files.reset();
        uikitStop();
        PlacardFixture::TearDown();
    }

    // The channel count decides the colour type of the PNG; the default of 3 gives a plain colour
    // picture.
    std::string imageFile(const char* relative, int width, int height, int channels = 3) {
        const std::filesystem::path file = scratch.path() / relative;
        std::filesystem::create_directories(file.parent_path());
        EXPECT_TRUE(writePlacardTestPng(file.string(), width, height, channels));
        return file.string();
    }
    // An image placard made the way the import makes one.
    KxImageAsset* image(const std::string& file) {
        auto* create = new KxCreateImageAssetCommand(QbString("CreateImageAsset"), &meta);
        create->setImageUrl(QbString(file.c_str()));
        // Creating the image is itself a command and raises the executed count, so tests that use
        // this helper take a starting count afterwards. A failed run is only recorded, which is
        // why callers check the result for null.
        EXPECT_EQ(run(create), QbCmd::Executed);
        return dynamic_cast<KxImageAsset*>(create->getAsset());
    }
    template <class Placard>
    Placard* drawn() {
        auto* placard = new Placard(&meta);
        placard->genVrml();
        // Adds the shape without a command, so the executed count stays at 0 and tests can compare
        // it with absolute numbers.
        EXPECT_EQ(assets.addAsset(placard, 0, 0), 1);
        return placard;
    }
    // The static type of the pointer chooses the page: an image pointer opens the image page,
    // other placards the shape page. Opening another page of the same kind destroys the earlier
    // one, so a reference from a previous call must not be used again.
    KxImageFilePropPage& open(KxImageAsset* asset) {
        imagePage = std::make_unique<KxImageFilePropPage>(QbString("placard"));
        // The manager and the asset are set before Create, so the controls can show the placard's
        // values as soon as the page exists.
        imagePage->setMetaMgr(&meta);
        imagePage->setAsset(asset);
        EXPECT_TRUE(imagePage->Create(KxImageFilePropPage::templateId, nullptr));
        return *imagePage;
    }
    KxRectOvalMainPropPage& open(KxPlacardAsset* asset) {
        shapePage = std::make_unique<KxRectOvalMainPropPage>(QbString("placard"));
        shapePage->setMetaMgr(&meta);
        shapePage->setAsset(asset);
        EXPECT_TRUE(shapePage->Create(KxRectOvalMainPropPage::templateId, nullptr));
        return *shapePage;
    }
    // Typing alone only changes the text; the Return key makes the page apply it.
    void enter(plui::Window& page, plui::ControlId id, const char* text) {
        harness.type(page, id, text);
        harness.key(page, id, plui::Key::Return);
    }
    static std::pair<int, int> meshOf(const KxPlacardAsset* placard) {
        int columns = 0, rows = 0;
        placard->getMeshSize(columns, rows);
        return {columns, rows};
    }
    static std::string textOf(plui::Window& page, plui::ControlId id) {
        return page.child(id)->text();
    }

    // As the first member of this class it is built before SetUp starts the kit, and it is
    // destroyed after the pages and the file manager declared below.
    plui::testing::Harness harness;
    KxFakeDownloadMeter meter;
    std::unique_ptr<KxFileMgr> files;
    std::unique_ptr<KxImageFilePropPage> imagePage;
    std::unique_ptr<KxRectOvalMainPropPage> shapePage;
};

TEST_F(KxPlacardPagesTest, ImagePageTurnsAFacetCountIntoColumnsAndRows) {
    KxImageAsset* wide = image(imageFile("wide.png", 200, 100));
    ASSERT_NE(wide, nullptr);
    KxImageFilePropPage& page = open(wide);
    EXPECT_EQ(textOf(page, KxImageFilePropPage::kResolutionEdit), "16");
    const uint32_t before = cmds.getNumExecuted();
    // Enters the count already in force, which must not create a command. The mesh would show it
    // too, since 16 facets at 2:1 work out as 6 x 3 and not the starting 4 x 4.
    enter(page, KxImageFilePropPage::kResolutionEdit, "16");
    enter(page, KxImageFilePropPage::kResolutionEdit, "18");
    // At 200 x 100 there should be twice as many columns as rows, and 18 facets divide exactly
    // into 6 x 3.
    EXPECT_EQ(meshOf(wide), (std::pair{6, 3}));
    enter(page, KxImageFilePropPage::kResolutionEdit, "1");
    EXPECT_EQ(meshOf(wide), (std::pair{1, 1}));
    // Three entries but only two commands, because the repeated 16 is left out. Two undos
    // therefore lead back to the starting mesh.
    EXPECT_EQ(cmds.getNumExecuted(), before + 2);
    ASSERT_EQ(undo(), QbCmd::Unexecuted);
    ASSERT_EQ(undo(), QbCmd::Unexecuted);
    EXPECT_EQ(meshOf(wide), (std::pair{4, 4}));
}

TEST_F(KxPlacardPagesTest, FacetCountsNeverGiveAnEmptyMesh) {
    struct Case {
        const char* name;
        float width, height;
        int facets, columns, rows;
    };
    // The result need not match the count exactly: 16 facets at 2:1 become 6 x 3 = 18 cells. A
    // very tall shape would get less than one column, so it is held at 1 and both facets become
    // rows. With a height of 0 there is no usable ratio, and 9 facets are split evenly into 3 x 3.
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

TEST_F(KxPlacardPagesTest, ImageSliderShowsWhileDraggedAndCommandsOnceOnRelease) {
    KxImageAsset* wide = image(imageFile("wide.png", 200, 100));
    ASSERT_NE(wide, nullptr);
    KxImageFilePropPage& page = open(wide);
    auto& slider = page.control<plui::Slider>(KxImageFilePropPage::kResolutionSlider);
    EXPECT_EQ(slider.range(), (std::pair{1, 400}));
    EXPECT_EQ(slider.position(), 16);
    const uint32_t before = cmds.getNumExecuted();
    slider.setPosition(20);
    // While the thumb is being dragged only the edit field follows. The mesh and the executed
    // count must stay put, or one drag would leave many undo steps.
    page.userScroll(plui::Orientation::Horizontal, plui::Scroll::ThumbTrack, 20, &slider);
    EXPECT_EQ(textOf(page, KxImageFilePropPage::kResolutionEdit), "20");
    EXPECT_EQ(cmds.getNumExecuted(), before);
    EXPECT_EQ(meshOf(wide), (std::pair{4, 4}));

    harness.slide(page, KxImageFilePropPage::kResolutionSlider, 20);
    // Release applies the count once: 20 facets at 2:1 come closest to 6 x 3.
    EXPECT_EQ(meshOf(wide), (std::pair{6, 3}));
    EXPECT_EQ(cmds.getNumExecuted(), before + 1);
    // A line step is finished as soon as it happens, so it sends its command without waiting for a
    // release.
    harness.slide(page, KxImageFilePropPage::kResolutionSlider, 2, plui::Scroll::LineDown);
    EXPECT_EQ(meshOf(wide), (std::pair{2, 1}));
    EXPECT_EQ(cmds.getNumExecuted(), before + 2);
}

TEST_F(KxPlacardPagesTest, SizeLabelTellsSizeColourTypeEstimateAndUses) {
    struct Case {
        int channels;
        const char* colour;
    };
    for (const Case& c : {Case{1, "Grayscale"}, Case{2, "Grayscale with transparency"},
                          Case{3, "Color"}, Case{4, "Color with transparency"}}) {
        SCOPED_TRACE(c.channels);
        // Each case has its own file name, so every picture counts as used once even though the
        // earlier ones are still in the document.
        const std::string name = "photo" + std::to_string(c.channels) + ".png";
        KxImageAsset* photo = image(imageFile(name.c_str(), 640, 480, c.channels));
        ASSERT_NE(photo, nullptr);
        KxImageFilePropPage& page = open(photo);
        // The size and time estimates are the same for all four pictures because they come from
        // the fake download meter.
        EXPECT_EQ(textOf(page, KxImageFilePropPage::kSizeLabel),
                  std::string("640 x 480, ") + c.colour + ", 12 KB, 4 s, used once in this document");
    }
    const std::string shared = imageFile("shared.png", 8, 8);
    KxImageAsset* first = image(shared);
    image(shared);
    image(shared);
    // Opened after all three placards exist, so that the label counts three uses of the one file.
    KxImageFilePropPage& page = open(first);
    EXPECT_EQ(textOf(page, KxImageFilePropPage::kSizeLabel),
              "8 x 8, Color, 12 KB, 4 s, used 3 times in this document");
    EXPECT_EQ(textOf(page, KxImageFilePropPage::kImageName), shared);
}

TEST_F(KxPlacardPagesTest, BrowseSetsTheFileOnceAndStartsInTheImportFolder) {
    KxAppDefaultMgr defaults(&meta);
    // The two pictures have opposite proportions, 20 x 10 and 10 x 20, so the texture width alone
    // tells which one is loaded.
    const std::string first = imageFile("media/first.png", 20, 10);
    const std::string second = imageFile("media/second.png", 10, 20);
    const std::filesystem::path folder = scratch.path() / "media";
    // The import folder is stored before the button is clicked, and the first dialog request must
    // start there.
    defaults.setValue(QbString(KxPlacardFilePage::kImportFolderKey),
                      QbString(folder.string().c_str()));
    KxImageAsset* photo = image(first);
    ASSERT_NE(photo, nullptr);
    KxImageFilePropPage& page = open(photo);
    // Kept for comparison later, because a file dialog must not leave the program in another
    // working directory.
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
    EXPECT_EQ(cmds.getNumExecuted(), before + 2);
    EXPECT_EQ(std::filesystem::current_path(), cwd);

    // Cancelled: nothing.
    harness.files().answer({plui::IDCANCEL, "", {}});
    harness.click(page, KxImageFilePropPage::kBrowseButton);
    EXPECT_EQ(cmds.getNumExecuted(), before + 2);
    harness.files().verify();
}

TEST_F(KxPlacardPagesTest, TypedNameOfAnUnreadableFileKeepsTheImage) {
    KxImageAsset* photo = image(imageFile("photo.png", 20, 10));
    ASSERT_NE(photo, nullptr);
    KxImageFilePropPage& page = open(photo);
    const uint32_t before = cmds.getNumExecuted();
    harness.prompts().expect({"placard", 47});
    const std::string missing = (scratch.path() / "missing.png").string();
    harness.type(page, KxImageFilePropPage::kImageName, missing);
    // Leaving the field with Tab applies the name, just as Return does elsewhere. The unreadable
    // file must bring up the message, add no command and leave the 20 pixel wide texture in place.
    harness.key(page, KxImageFilePropPage::kImageName, plui::Key::Tab);
    harness.prompts().verify();
    EXPECT_EQ(cmds.getNumExecuted(), before);
    EXPECT_EQ(photo->getTexWidth(), 20u);
}

TEST_F(KxPlacardPagesTest, OvalPageRefusesFewerThanEightFacetsAndTheRectangleOne) {
    KxOvalAsset* oval = drawn<KxOvalAsset>();
    KxRectOvalMainPropPage& ovalPage = open(oval);
    EXPECT_EQ(ovalPage.control<plui::Slider>(KxRectOvalMainPropPage::kResolutionSlider).range(),
              (std::pair{8, 400}));
    // The oval's lowest count is 8, so 7 must bring up a message and neither change the mesh nor
    // run a command.
    harness.prompts().expect({"ui", 61714});
    enter(ovalPage, KxRectOvalMainPropPage::kResolutionEdit, "7");
    harness.prompts().verify();
    EXPECT_EQ(meshOf(oval), (std::pair{16, 1}));
    EXPECT_EQ(cmds.getNumExecuted(), 0u);
    enter(ovalPage, KxRectOvalMainPropPage::kResolutionEdit, "41");
    // The mesh of 21 x 2 cannot give 41 exactly, yet the edit field keeps showing the count that
    // was asked for.
    EXPECT_EQ(meshOf(oval), (std::pair{21, 2}));
    EXPECT_EQ(textOf(ovalPage, KxRectOvalMainPropPage::kResolutionEdit), "41");

    KxRectAsset* rect = drawn<KxRectAsset>();
    KxRectOvalMainPropPage& rectPage = open(rect);
    // A rectangle may have a single facet, so the same page must accept 1 here.
    enter(rectPage, KxRectOvalMainPropPage::kResolutionEdit, "1");
    EXPECT_EQ(meshOf(rect), (std::pair{1, 1}));
    // This rectangle has no picture, so there is no texture to square and the button stays
    // disabled.
    EXPECT_FALSE(
        rectPage.control<plui::PushButton>(KxRectOvalMainPropPage::kSquareTextureButton).enabled());
}

TEST_F(KxPlacardPagesTest, ShapeSliderCommandsEveryNewCountAndTheSameCountNever) {
    KxRectAsset* rect = drawn<KxRectAsset>();
    KxRectOvalMainPropPage& page = open(rect);
    auto& slider = page.control<plui::Slider>(KxRectOvalMainPropPage::kResolutionSlider);
    EXPECT_EQ(slider.position(), 16);
    // Unlike the image page, this page sends a command for every new count during the drag, so 9
    // and 12 make two commands.
    for (int to : {9, 12}) {
        slider.setPosition(to);
        page.userScroll(plui::Orientation::Horizontal, plui::Scroll::ThumbTrack, to, &slider);
        EXPECT_EQ(rect->getUserRequestedFacets(), to);
    }
    EXPECT_EQ(cmds.getNumExecuted(), 2u);
    // The release reports 12 again, which is already in force, so the count of commands stays at
    // 2.
    harness.slide(page, KxRectOvalMainPropPage::kResolutionSlider, 12);
    EXPECT_EQ(cmds.getNumExecuted(), 2u);
    EXPECT_EQ(textOf(page, KxRectOvalMainPropPage::kResolutionEdit), "12");
    ASSERT_EQ(undo(), QbCmd::Unexecuted);
    // Each drag step can be undone separately, so one undo goes from 12 back to 9.
    EXPECT_EQ(rect->getUserRequestedFacets(), 9);
}

TEST_F(KxPlacardPagesTest, SquareTextureButtonRefitsATexturedRectangle) {
    KxRectAsset* rect = drawn<KxRectAsset>();
    // The picture is set before the page opens, which is what makes the button available, and it
    // is set directly so that no command is counted.
    ASSERT_EQ(rect->setUrl(QbString(imageFile("tex.png", 4, 4).c_str()), &meta), 1);
    rect->getPropertyTable().setValue(QbString("texScale"), SbVec2f(2, 3));
    KxRectOvalMainPropPage& page = open(rect);
    ASSERT_TRUE(
        page.control<plui::PushButton>(KxRectOvalMainPropPage::kSquareTextureButton).enabled());
    harness.click(page, KxRectOvalMainPropPage::kSquareTextureButton);
    SbVec2f scale;
    rect->getPropertyTable().getValue(QbString("texScale"), scale);
    // The uneven scale of 2 and 3 becomes 2 on both axes, and the click costs exactly one undo
    // step.
    EXPECT_EQ(scale, SbVec2f(2, 2));
    EXPECT_EQ(cmds.getNumExecuted(), 1u);
}

}  // namespace
