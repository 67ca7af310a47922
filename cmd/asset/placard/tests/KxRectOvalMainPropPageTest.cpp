/*
 * Drives the shared property page of rectangles and ovals without a display: text is typed, the
 * slider moved and the button clicked through the harness. Each action is then checked on two
 * sides, the placard's own state and the number of commands the document ran. The placards belong
 * to the document, and the fixture holds one open page at a time. The last test leaves the harness
 * aside and looks at which page each placard puts on a property sheet.
 */
#include <managers/KxCPropertySheet.h>
#include <placard/KxOvalAsset.h>
#include <placard/KxRectAsset.h>
#include <placard/KxRectOvalMainPropPage.h>

#include <vector>

#include "PlacardPageFixture.h"

namespace {

using KxRectOvalPageTest = KxPlacardPagesTest;

TEST_F(KxRectOvalPageTest, OvalPageRefusesFewerThanEightFacetsAndTheRectangleOne) {
    KxOvalAsset* oval = drawn<KxOvalAsset>();
    KxRectOvalMainPropPage& ovalPage = open<KxRectOvalMainPropPage>(oval);
    EXPECT_EQ(ovalPage.control<plui::Slider>(KxRectOvalMainPropPage::kResolutionSlider).range(),
              (std::pair{8, 400}));
    // The prompt has to be announced before the entry that raises it; verify then checks that it
    // came.
    harness.prompts().expect({"ui", 61714});
    enter(ovalPage, KxRectOvalMainPropPage::kResolutionEdit, "7");
    harness.prompts().verify();
    // The refused entry leaves the default mesh in place and runs no command, so there is nothing
    // to undo.
    EXPECT_EQ(meshOf(oval), (std::pair{16, 1}));
    EXPECT_EQ(cmds.getNumExecuted(), 0u);
    enter(ovalPage, KxRectOvalMainPropPage::kResolutionEdit, "41");
    EXPECT_EQ(meshOf(oval), (std::pair{21, 2}));
    // The field shows the requested 41, not the 21 * 2 = 42 facets that the mesh rounds it to.
    EXPECT_EQ(textOf(ovalPage, KxRectOvalMainPropPage::kResolutionEdit), "41");

    KxRectAsset* rect = drawn<KxRectAsset>();
    // Opening this page destroys the oval's page, so ovalPage must not be used from here on.
    KxRectOvalMainPropPage& rectPage = open<KxRectOvalMainPropPage>(rect);
    enter(rectPage, KxRectOvalMainPropPage::kResolutionEdit, "1");
    EXPECT_EQ(meshOf(rect), (std::pair{1, 1}));
    // The rectangle has no image yet, so there is no texture to make square.
    EXPECT_FALSE(
        rectPage.control<plui::PushButton>(KxRectOvalMainPropPage::kSquareTextureButton).enabled());
}

TEST_F(KxRectOvalPageTest, ShapeSliderCommandsEveryNewCountAndTheSameCountNever) {
    KxRectAsset* rect = drawn<KxRectAsset>();
    KxRectOvalMainPropPage& page = open<KxRectOvalMainPropPage>(rect);
    auto& slider = page.control<plui::Slider>(KxRectOvalMainPropPage::kResolutionSlider);
    // A new rectangle has a 4 by 4 grid, which fits a count of 16.
    EXPECT_EQ(slider.position(), 16);
    for (int to : {9, 12}) {
        slider.setPosition(to);
        // Moving the slider does not tell the page by itself; the scroll message does. Both
        // tracking steps, 9 and 12, run a command of their own.
        page.userScroll(plui::Orientation::Horizontal, plui::Scroll::ThumbTrack, to, &slider);
        EXPECT_EQ(rect->getUserRequestedFacets(), to);
    }
    EXPECT_EQ(cmds.getNumExecuted(), 2u);
    // Sliding to the count already set runs no command, so the total stays at 2.
    harness.slide(page, KxRectOvalMainPropPage::kResolutionSlider, 12);
    EXPECT_EQ(cmds.getNumExecuted(), 2u);
    EXPECT_EQ(textOf(page, KxRectOvalMainPropPage::kResolutionEdit), "12");
    // One undo goes back from 12 to 9 and not to 16, which shows that the two steps were not
    // merged.
    ASSERT_EQ(undo(), QbCmd::Unexecuted);
    EXPECT_EQ(rect->getUserRequestedFacets(), 9);
}

TEST_F(KxRectOvalPageTest, SquareTextureButtonRefitsATexturedRectangle) {
    KxRectAsset* rect = drawn<KxRectAsset>();
    ASSERT_EQ(rect->setUrl(QbString(imageFile("tex.png", 4, 4).c_str()), &meta), 1);
    rect->getPropertyTable().setValue(QbString("texScale"), SbVec2f(2, 3));
    KxRectOvalMainPropPage& page = open<KxRectOvalMainPropPage>(rect);
    ASSERT_TRUE(
        page.control<plui::PushButton>(KxRectOvalMainPropPage::kSquareTextureButton).enabled());
    harness.click(page, KxRectOvalMainPropPage::kSquareTextureButton);
    SbVec2f scale;
    rect->getPropertyTable().getValue(QbString("texScale"), scale);
    // For this square image the horizontal scale of 2 is kept and the vertical 3 is brought into
    // line with it, all in one command.
    EXPECT_EQ(scale, SbVec2f(2, 2));
    EXPECT_EQ(cmds.getNumExecuted(), 1u);
}

// Each placard puts one page of its own on the sheet and shows it again
// the next time; the page reads that placard.
TEST_F(KxRectOvalPageTest, EachPlacardKeepsItsOwnSheetPage) {
    KxRectAsset* rect = drawn<KxRectAsset>();
    KxOvalAsset* oval = drawn<KxOvalAsset>();
    std::vector<plui::Page*> shown;
    for (KxPlacardAsset* placard :
         {static_cast<KxPlacardAsset*>(rect), static_cast<KxPlacardAsset*>(oval),
          static_cast<KxPlacardAsset*>(rect)}) {
        KxCPropertySheet sheet;
        placard->addPropertySheetPages(&meta, &sheet);
        ASSERT_EQ(sheet.pageCount(), 1);
        auto* page = dynamic_cast<KxRectOvalMainPropPage*>(sheet.page(0));
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->getPlacard(), placard);
        // The sheet ends with each pass while the page is kept by its placard, so the pages can be
        // compared by address after the loop.
        shown.push_back(page);
    }
    EXPECT_NE(shown[0], shown[1]);
    EXPECT_EQ(shown[0], shown[2]);
}

}  // namespace
