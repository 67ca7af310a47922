// The drawn dashboard on the real artwork: the tables satisfy the layout at
// the size boundaries, the strip is painted from the sheets, the mask
// decides hits, and playerload draws a world with its dashboard under it.

#include <playerui/YpDashboardArt.h>
#include <playerui/YpWin32ControlPanel.h>

#include <playercore/YpView.h>
#include <playercore/YpWindowDescription.h>
#include <playerheadless/YpPngWriter.h>

#include <platformui/Image.h>

#include <platformui_testing/Harness.h>
#include <playerbase_testing/MemoryRegistry.h>
#include <testsupport/ScratchDir.h>
#include <testsupport/TestPaths.h>

#include <gtest/gtest.h>

#include "QuietPlayerView.h"

#include <sys/wait.h>
#include <algorithm>
#include <cstdlib>
#include <map>
#include <set>
#include <thread>

namespace {

// The members are destroyed in reverse order, so the panel goes first, while the view it was given
// a pointer to and the registry still exist. Keep the panel last when adding members.
class YpDashboardTest : public ::testing::Test {
protected:
    // Builds a fresh panel at the given width and shows it. A test may call this repeatedly: the
    // new panel is made first, then the assignment destroys the old one, so a reference taken from
    // the old panel's items must not be used after the next call. The height of 400 leaves room
    // for the strip at all three sizes.
    void open(int width) {
        panel = std::make_unique<YpWin32ControlPanel>(&view);
        panel->attach(YpWindowDescription(0, 0, width, 400, nullptr, -1));
        panel->setVisible(true);
    }
    MemoryRegistry registry;
    QuietPlayerView view;
    std::unique_ptr<YpWin32ControlPanel> panel;
};

// Loads each of the three sizes in both colour depths into an art object of its own, so no
// combination can lean on tables left by another. The sprite and mask tables hold twelve entries
// for each of 36 items, 432 in all, while the size and position tables hold one entry per item.
TEST_F(YpDashboardTest, EverySizeHasItsArtAndTables) {
    for (int size = 0; size < 3; ++size) {
        SCOPED_TRACE(size);
        for (bool eightBit : {false, true}) {
            YpDashboardArt art;
            ASSERT_EQ(art.load(size, eightBit), 1);
            EXPECT_EQ(art.load(size, eightBit), 1) << "loaded once";
            EXPECT_NE(art.loadSprite(size, eightBit), nullptr);
            EXPECT_NE(art.loadMask(size), nullptr);
            EXPECT_EQ(art.getSpritePositions(size).size(), 36u * 12);
            EXPECT_EQ(art.getMaskPositions(size).size(), 36u * 12);
            EXPECT_EQ(art.getSizes(size).size(), 36u);
            EXPECT_EQ(art.getPositions(size).size(), 36u);
            // Although load was called twice above, one unload is enough to report success.
            EXPECT_EQ(art.unload(), 1);
        }
    }
    YpDashboardArt none;
    // Sizes run from 0 to 2, so 3 is the first value out of range. The failed load leaves nothing
    // to unload and the tables stay empty, which is why unload answers 0 here and 1 above.
    EXPECT_EQ(none.load(3, false), 0);
    EXPECT_EQ(none.unload(), 0);
    EXPECT_TRUE(none.getSizes(0).empty());
}

// The widths sit on both sides of each change of art: 578 against 577 and 360 against 359. The
// visible items do not simply shrink with the width: at 360 the medium art leaves no room for the
// viewpoint buttons, yet one pixel less switches to the small art and they are shown again.
TEST_F(YpDashboardTest, TheArtworkFitsTheStripAtEachSize) {
    struct Case {
        const char* name;
        int width;
        int size;
        bool viewpoints, name13, right;
    };
    const Case cases[] = {
        {"wide", 640, 0, true, true, true},
        {"large at its narrowest", 578, 0, true, true, true},
        {"medium at its widest", 577, 1, true, true, true},
        {"medium, no room for the viewpoints", 360, 1, false, false, true},
        {"small", 359, 2, true, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The panel is rebuilt for each case, so nothing about the previous width can influence
        // the layout.
        open(c.width);
        EXPECT_EQ(panel->artSize(), c.size);
        EXPECT_EQ(panel->item(YpControlPanel::kNextVp).shown, c.viewpoints);
        EXPECT_EQ(panel->item(YpControlPanel::kCurrentVp).shown, c.name13);
        EXPECT_EQ(panel->item(YpControlPanel::kPrefs).shown, c.right);
        // The control row's buttons stay inside the strip and apart.
        const auto& go = panel->item(YpControlPanel::kGo);
        EXPECT_GE(go.left, 0);
        // The right edge is left plus width and lies one past the last pixel, so being equal to
        // the strip's width still counts as inside.
        EXPECT_LE(panel->item(YpControlPanel::kStraighten).left +
                      panel->item(YpControlPanel::kStraighten).width,
                  c.width);
    }
    open(100);
    // The origin stops at zero instead of turning negative when the strip is too narrow, and the
    // item on the right is dropped.
    EXPECT_EQ(panel->originX(), 0) << "narrower than the middle section";
    EXPECT_FALSE(panel->item(YpControlPanel::kPrefs).shown);
}

// Pixels of the strip in a band of rows that have this colour.
int countColour(const std::vector<uint8_t>& rgba, int width, int top, int bottom, uint32_t rgb) {
    // The band is half open: top is counted and bottom is not, so the bands 62 to 76 and 76 to 92
    // share no row. The caller must keep bottom within the picture, because nothing here checks
    // it.
    int n = 0;
    for (int y = top; y < bottom; ++y)
        for (int x = 0; x < width; ++x) {
            // Rows are packed without padding, four bytes to a pixel. At width 640, the pixel x 3,
            // y 62 starts at (62 * 640 + 3) * 4 = 158732.
            const size_t at = (size_t(y) * size_t(width) + size_t(x)) * 4;
            // Red goes into the high byte to match colours written as 0xRRGGBB, and alpha is
            // ignored.
            if ((uint32_t(rgba[at]) << 16 | uint32_t(rgba[at + 1]) << 8 | rgba[at + 2]) == rgb) ++n;
        }
    return n;
}

// Compares the strip before and after a hover instead of looking for exact glyphs, so the test
// does not depend on how a platform font shapes its letters.
TEST_F(YpDashboardTest, WritesLabelsHelpAndTheViewpointNameInThePlatformFonts) {
    open(640);
    std::vector<uint8_t> rgba;
    int w = 0, h = 0;
    // The picture and its size are both filled in by this call, and the counts below index the
    // buffer with them, so a failure has to end the test here.
    ASSERT_TRUE(panel->drawStrip(rgba, w, h));
    // The row buttons' own marks share the text colour: count what is added.
    const int labelBefore = countColour(rgba, w, 62, 76, 0xF0F0F0);
    // Rows 76 to 91 hold the help text, directly under the label rows 62 to 75. Together these 14
    // + 16 rows are the bottom of the 92-row strip.
    const int helpBefore = countColour(rgba, w, 76, 92, 0xF0F0F0);

    const auto& go = panel->item(YpControlPanel::kGo);
    // Moving to the middle of the button, without pressing, is what brings up the label and the
    // help text.
    panel->onMouseMove(go.left + go.width / 2, go.top + go.height / 2);
    ASSERT_TRUE(panel->drawStrip(rgba, w, h));
    // More than ten added pixels are asked for, so that a few changed pixels in the button's own
    // marks do not pass for text.
    EXPECT_GT(countColour(rgba, w, 62, 76, 0xF0F0F0), labelBefore + 10) << "the label";
    EXPECT_GT(countColour(rgba, w, 76, 92, 0xF0F0F0), helpBefore + 10) << "the help text";

    // Eighty wide letters make a name far longer than a usual description, so the drawing has to
    // cope with a text of that length.
    panel->setViewpointString(std::string(80, 'W').c_str());
    ASSERT_TRUE(panel->drawStrip(rgba, w, h));
    const auto& name = panel->item(YpControlPanel::kCurrentVp);
    // The count covers the full strip width in the name's rows, not just the columns of the name
    // itself.
    EXPECT_GT(countColour(rgba, w, name.top, name.top + name.height, 0xFFFFFF), 10);
}

TEST_F(YpDashboardTest, PaintsTheStripFromTheSheets) {
    open(640);
    std::vector<uint8_t> rgba;
    int w = 0, h = 0;
    ASSERT_TRUE(panel->drawStrip(rgba, w, h));
    EXPECT_EQ(w, 640);
    // The large strip is 62 rows of artwork, 14 of label and 16 of help text.
    EXPECT_EQ(h, 92);
    std::set<uint32_t> colours;
    // Red lands in the low byte here, unlike in countColour. That does no harm, since the set only
    // has to tell colours apart.
    for (size_t i = 0; i + 3 < rgba.size(); i += 4)
        colours.insert(uint32_t(rgba[i]) | uint32_t(rgba[i + 1]) << 8 |
                       uint32_t(rgba[i + 2]) << 16);
    // A flat fill or a few plain rectangles would give only a handful of colours, while painted
    // artwork gives many.
    EXPECT_GT(colours.size(), 20u);

    // The mask decides hits: a button's rounded corner is not the button.
    const auto& go = panel->item(YpControlPanel::kGo);
    EXPECT_EQ(panel->itemAt(go.left + go.width / 2, go.top + go.height / 2), YpControlPanel::kGo);
    // The top left corner lies within the item's rectangle, so a test by rectangle alone would
    // answer kGo here too.
    EXPECT_NE(panel->itemAt(go.left, go.top), YpControlPanel::kGo);

    // Minimised, the strip is a thin line.
    const auto& min = panel->item(YpControlPanel::kMinimise);
    // The press and the release happen at the same point, which makes them one click on the
    // minimise button.
    panel->onButtonDown(min.left + min.width / 2, min.top + min.height / 2);
    panel->onButtonUp(min.left + min.width / 2, min.top + min.height / 2);
    ASSERT_TRUE(panel->drawStrip(rgba, w, h));
    EXPECT_EQ(h, 10);
}

// The control row's pixels of one item, with its size in front.
std::vector<uint32_t> itemPicture(const std::vector<uint8_t>& rgba, int width,
                                  const YpControlPanel::Item& it) {
    // The size keeps items of different shape apart even when their pixels agree: a 2 by 3 and a 3
    // by 2 item in one colour both give six equal values, but the lists start with 2, 3 and 3, 2.
    // The rectangle must lie inside the picture, because it is read without a bounds check.
    std::vector<uint32_t> picture{uint32_t(it.width), uint32_t(it.height)};
    for (int y = it.top; y < it.top + it.height; ++y)
        for (int x = it.left; x < it.left + it.width; ++x) {
            const size_t at = (size_t(y) * size_t(width) + size_t(x)) * 4;
            picture.push_back(uint32_t(rgba[at]) << 16 | uint32_t(rgba[at + 1]) << 8 |
                              rgba[at + 2]);
        }
    return picture;
}

// Each size as a person sees it: every item shown has a picture no other item
// has, and the strip matches its committed reference picture
// (NIMBRA_UPDATE_GOLDEN=1 writes the reference instead).
TEST_F(YpDashboardTest, EveryItemHasAPictureOfItsOwnAtEachSize) {
    struct Case {
        const char* name;
        int width, size;
    };
    // The medium and small cases use the greatest width at which that art is chosen, 577 and 359,
    // which leaves the items the most room.
    for (const Case& c : {Case{"large", 640, 0}, Case{"medium", 577, 1}, Case{"small", 359, 2}}) {
        SCOPED_TRACE(c.name);
        open(c.width);
        ASSERT_EQ(panel->artSize(), c.size);
        std::vector<uint8_t> rgba;
        int w = 0, h = 0;
        ASSERT_TRUE(panel->drawStrip(rgba, w, h));
        // The whole picture is the key, so an item that looks like an earlier one fails to insert
        // and the map still gives the earlier item's number for the message.
        std::map<std::vector<uint32_t>, int> seen;
        int shown = 0;
        for (int id = 0; id < YpControlPanel::kMiddle; ++id) {
            const auto& it = panel->item(id);
            // Hidden and empty items have no picture to compare, and one reaching past the right
            // or bottom edge would make itemPicture read outside the row or the buffer.
            if (!it.shown || it.width <= 0 || it.height <= 0 || it.top + it.height > h ||
                it.left + it.width > w)
                continue;
            ++shown;
            const auto [at, fresh] = seen.emplace(itemPicture(rgba, w, it), id);
            EXPECT_TRUE(fresh) << "item " << id << " looks like item " << at->second;
        }
        // Without a lower bound the uniqueness check would pass even if nearly all items had been
        // skipped.
        EXPECT_GE(shown, 15);

        const std::string reference = std::string(NIMBRA_DATA_DIR) +
                                      "/../player/ui/tests/golden/dashboard-" + c.name + ".png";
        // Setting the variable to any value is enough. The picture just drawn becomes the
        // reference, and the rest of this round is skipped, including the hover and press checks.
        if (std::getenv("NIMBRA_UPDATE_GOLDEN")) {
            ASSERT_TRUE(ypWritePng(reference, rgba, w, h));
            continue;
        }
        const auto expected = plat::ui::Image::readPng(reference);
        ASSERT_NE(expected, nullptr) << reference;
        // The sizes have to agree before the loops, which use the drawn width and height to
        // address pixels in the reference.
        ASSERT_EQ(expected->width(), w);
        ASSERT_EQ(expected->height(), h);
        int differing = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const size_t at = (size_t(y) * size_t(w) + size_t(x)) * 4;
                // The reference pixel keeps red in its low byte, so shifts of 0, 8 and 16 line up
                // with the byte order of the drawn strip.
                const plat::ui::Colour e = expected->pixel(x, y);
                const int d = std::max({std::abs(int(e & 0xFF) - rgba[at]),
                                        std::abs(int(e >> 8 & 0xFF) - rgba[at + 1]),
                                        std::abs(int(e >> 16 & 0xFF) - rgba[at + 2])});
                // The limit applies to the worst channel, not the sum: a pixel off by 8 in all
                // three channels passes, while 100 against 109 in a single channel counts as
                // different.
                if (d > 8) ++differing;
            }
        EXPECT_EQ(differing, 0) << "pixels unlike " << reference;

        // Hover and press show looks of their own.
        const auto& slide = panel->item(YpControlPanel::kSlide);
        // This is cut from the strip drawn before the pointer entered, so it has to be taken
        // before the next drawStrip overwrites the buffer.
        const auto rest = itemPicture(rgba, w, slide);
        const int cx = slide.left + slide.width / 2, cy = slide.top + slide.height / 2;
        panel->onMouseMove(cx, cy);
        ASSERT_TRUE(panel->drawStrip(rgba, w, h));
        const auto hover = itemPicture(rgba, w, slide);
        panel->onButtonDown(cx, cy);
        ASSERT_TRUE(panel->drawStrip(rgba, w, h));
        // The strip was drawn while the button was still held, since the release below would end
        // the pressed look.
        const auto pressed = itemPicture(rgba, w, slide);
        panel->onButtonUp(cx, cy);
        EXPECT_NE(hover, rest);
        EXPECT_NE(pressed, rest);
        EXPECT_NE(pressed, hover);
    }
}

// The dashboard in a window of the headless UI: requests of other threads
// wait for the UI thread, the indicator blinks on the window's timer.
class YpDashboardWindowTest : public ::testing::Test {
protected:
    // The panel learns its parent before attach, so that attach can create a real child window in
    // it.
    void SetUp() override {
        parent.setRect({0, 0, 640, 480});
        panel = std::make_unique<YpWin32ControlPanel>(&view);
        panel->setParentWindow(&parent);
        panel->attach(YpWindowDescription(0, 0, 640, 480, nullptr, -1));
        panel->setVisible(true);
    }
    // The harness is declared first and therefore destroyed last, after the panel and the parent
    // window that live on its UI.
    plat::ui::testing::Harness h;
    MemoryRegistry registry;
    QuietPlayerView view;
    plat::ui::Window parent;
    std::unique_ptr<YpWin32ControlPanel> panel;
};

TEST_F(YpDashboardWindowTest, OtherThreadsPostAndTheUiThreadHandles) {
    ASSERT_NE(panel->window(), nullptr);
    EXPECT_TRUE(panel->window()->visible());
    EXPECT_EQ(panel->window()->rect().top, 480 - 92);
    // The thread is joined before the queue is pumped, so the call must post its request and
    // return. If it waited for the UI thread, the join would block for good.
    std::thread([&] { panel->setNumberOfViewpoints(1); }).join();
    EXPECT_EQ(panel->numberOfViewpoints(), 0);
    h.pump();
    EXPECT_EQ(panel->numberOfViewpoints(), 1);
    EXPECT_EQ(panel->item(YpControlPanel::kVpList).kind, YpControlPanel::kNormal);
    EXPECT_EQ(panel->item(YpControlPanel::kNextVp).state, 8);

    // This request is still in the queue when the window closes, so pumping afterwards must not
    // apply it. The direct call that follows changes nothing either, and the count stays at 1.
    std::thread([&] { panel->setNumberOfViewpoints(0); }).join();
    panel->closeWindow();
    h.pump();
    panel->setNumberOfViewpoints(0);
    EXPECT_EQ(panel->numberOfViewpoints(), 1) << "dropped after the window closed";
}

TEST_F(YpDashboardWindowTest, TheIndicatorBlinksEvery350Ms) {
    panel->logMessage(2, "an error\n");
    ASSERT_TRUE(panel->errorShown());
    std::vector<int> looks;
    for (int i = 0; i < 4; ++i) {
        // Samples are taken one millisecond before and exactly at each deadline: 349 and 350, 699
        // and 700, and so on to 1400. The state changes at 350, 700, 1050 and 1400, which gives
        // the pairs 1 3, 3 1, 1 3 and 3 1.
        h.advance(349);
        looks.push_back(panel->item(YpControlPanel::kErrorLeft).state);
        h.advance(1);
        looks.push_back(panel->item(YpControlPanel::kErrorLeft).state);
    }
    EXPECT_EQ(looks, (std::vector<int>{1, 3, 3, 1, 1, 3, 3, 1}));
    // Clearing the console ends the indicator and its timer.
    panel->clearIndicator(0, 2);
    // A second covers two full blink periods, so a timer still running would have fired by now.
    h.advance(1000);
    EXPECT_FALSE(panel->isBlinking());
    EXPECT_FALSE(panel->item(YpControlPanel::kErrorLeft).shown);
}

TEST_F(YpDashboardWindowTest, TheWindowsMouseReachesTheButtons) {
    const auto& tilt = panel->item(YpControlPanel::kTilt);
    const plat::ui::Point at{tilt.left + tilt.width / 2, tilt.top + tilt.height / 2};
    // The event goes in through the window, not the panel's own methods. The item's coordinates
    // can be used unchanged because the window covers just the strip.
    panel->window()->userMouse({plat::ui::MouseAction::LeftDown, at, {}, 0});
    panel->window()->userMouse({plat::ui::MouseAction::LeftUp, at, {}, 0});
    EXPECT_EQ(panel->movementMode(), YpControlPanel::kTiltMode);
    h.paint(*panel->window());
    EXPECT_FALSE(h.ops(*panel->window()).empty());
}

TEST(PlayerloadPictureTest, DrawsTheWorldWithTheDashboardUnderIt) {
    testsupport::ScratchDir dir("playerload-picture");
    const std::string png = dir.file("carousel.png");
    // The program runs as a process of its own. Leak detection is turned off for it, so that a
    // leak report cannot change the exit status, and the quotes keep file paths with spaces in one
    // piece.
    const std::string command = std::string("ASAN_OPTIONS=detect_leaks=0 ") + NIMBRA_BIN_DIR +
                                "/playerload --png '" + png + "' --size 320x240 '" +
                                NIMBRA_DATA_DIR + "/samples/carousel.wrl' >/dev/null 2>&1";
    const int status = std::system(command.c_str());
    // The exit code means something only if the process ended normally, so that is asked first.
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << command;
    const auto image = plat::ui::Image::readPng(png);
    ASSERT_NE(image, nullptr);
    ASSERT_EQ(image->width(), 320);
    ASSERT_EQ(image->height(), 240);
    // Size 2 at 320 pixels: the strip is 26 + 14 + 16 rows.
    const int strip = 56;
    // Counts the distinct colours in a band of rows, bottom excluded. With a strip of 56 rows the
    // dashboard is rows 184 to 239 and the world rows 0 to 183, and a band left blank would give a
    // single colour.
    auto coloursIn = [&](int top, int bottom) {
        std::set<uint32_t> colours;
        for (int y = top; y < bottom; ++y)
            for (int x = 0; x < image->width(); ++x) colours.insert(image->pixel(x, y));
        return colours.size();
    };
    EXPECT_GT(coloursIn(240 - strip, 240), 10u) << "the dashboard is drawn";
    EXPECT_GT(coloursIn(0, 240 - strip), 10u) << "the world fills the rest";

    EXPECT_NE(std::system((std::string(NIMBRA_BIN_DIR) +
                           "/playerload --png x.png --size 0x10 w.wrl >/dev/null 2>&1")
                              .c_str()),
              0);
}

}  // namespace
