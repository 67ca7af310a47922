// The dashboard without a window: its layout over a small artwork table,
// the requests and their thread, the indicator, the pointer and the buttons,
// and the feedback page address.

#include <playercore/YpControlPanel.h>
#include <playercore/YpView.h>
#include <playercore/YpWin32PrefPanel.h>

#include <playerbase/YpLog.h>
#include <playerbase/YpString.h>

#include <playerbase_testing/MemoryRegistry.h>

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace {

// Drives a control panel that has no real window through the calls a window would make: sizes,
// pointer and button events, log messages and requests. The artwork tables supply the item
// geometry, the fixture joins them with a bare view and preferences, and the strip has to be laid
// out by open() before click() or centreOf() can find an item. TestPanel overrides calls that lead
// out of the panel and records them in vectors, so a test acts on the panel and then compares its
// state with those records. The records grow through a whole test, which is why some tests empty
// them between steps.
class BareView : public YpView {
public:
    BareView() : YpView(nullptr, nullptr) {}
    void close() override {}
    int attach(int, int) override { return 0; }
    void rememberRendererPreferences() override {}
    void invalidate() override {}
    void drawFrame() override {}
    void layout() override { ++layouts; }
    int layouts = 0;
};

// Item rectangles and anchors of a made-up artwork: 30 x 30 buttons, a
// middle section 300 wide.
YpControlPanel::ArtTables testArt() {
    YpControlPanel::ArtTables t;
    t.spritePositions.assign(36 * 12, 0);
    t.maskPositions.assign(36 * 12, 0x80008000u);
    // A size packs the height into the upper 16 bits and the width into the lower 16, so (62u <<
    // 16) | 260u below reads as 62 high and 260 wide.
    t.sizes.assign(36, (30u << 16) | 30u);
    t.positions.assign(36, 0);
    // Item 31 is the middle section. Its width centres the strip, and its height of 62 is also the
    // panel height that the tests expect once the labels are hidden.
    t.sizes[31] = (62u << 16) | 260u;
    for (int i = 27; i <= 30; ++i) t.sizes[i] = (12u << 16) | 30u;
    // Anchors use the same packing, y above x. Both must lie within 0 to 65535, because a negative
    // x would set the upper bits and spoil y. Where x is measured from depends on the item: the
    // strip's left edge, its right edge or the start of the middle section.
    auto anchor = [&](int id, int x, int y) {
        t.positions[id] = (uint32_t(y) << 16) | uint32_t(x);
    };
    // The examine buttons take the places of go, slide and tilt, and the
    // two change-controls buttons share one place.
    const int controlX[12] = {5, 35, 65, 95, 125, 65, 95, 125, 155, 155, 185, 215};
    for (int i = 0; i <= 11; ++i) anchor(i, controlX[i], 4);
    anchor(17, 245, 4);
    anchor(12, 32, 4);
    // These x values count back from the right edge. Item 18 gets 40 * 3 = 120, which places it at
    // 640 - 120 = 520 on a strip 640 wide.
    for (int i = 18; i <= 20; ++i) anchor(i, 40 * (21 - i), 4);
    for (int i = 13; i <= 16; ++i) anchor(i, 35 + 31 * (i - 13), 4);
    anchor(26, 2, 2);
    anchor(27, 2, 62);
    anchor(28, 2, 62);
    anchor(29, 40, 62);
    anchor(30, 2, 76);
    anchor(32, 20, 0);
    return t;
}

class TestPanel : public YpControlPanel {
public:
    explicit TestPanel(YpView* view) : YpControlPanel(view) {}
    bool window = false;
    std::vector<std::string> nav;
    std::vector<int> blinking, cursors;
    std::vector<std::string> names;
    // A menu id, not an index: 3037 stands for viewpoint 37.
    int chosen = -1;
    std::thread::id handledOn;
    std::vector<std::string> feedback;
    std::vector<std::string> opened;

    // Notes the thread before handing on to the real handler, so handledOn names the thread of the
    // latest request that was handled, not of the one that was posted.
    void processMessage(int n, intptr_t a, intptr_t b) override {
        handledOn = std::this_thread::get_id();
        YpControlPanel::processMessage(n, a, b);
    }
    // Gives an empty string when nothing was recorded, so a missing call shows up as a failed
    // comparison instead of a read from an empty vector.
    std::string lastNav() const { return nav.empty() ? "" : nav.back(); }

protected:
    bool hasWindow() const override { return window; }
    void toNavigator(NavCall call, int a, int b) override {
        // Indexed by the NavCall value, so the names must stay in the order of that enumeration. A
        // shifted entry would record calls under the wrong name.
        static const char* const kNames[] = {"gravity", "mode", "straighten", "undo",
                                             "redo",    "seek", "prev",       "next",
                                             "return",  "goto", "help",       "home"};
        nav.push_back(std::string(kNames[call]) + " " + std::to_string(a) + " " +
                      std::to_string(b));
    }
    void setBlinking(bool on) override { blinking.push_back(on); }
    void applyCursor(int n) override { cursors.push_back(n); }
    void getViewpointList(std::vector<std::string>& out, int& current) override {
        out = names;
        current = 0;
    }
    int trackViewpointMenu(const std::vector<std::string>&, int, int, int) override {
        return chosen;
    }
    void toggleCrosshair(int x, int y) override {
        feedback.push_back("cross " + std::to_string(x) + " " + std::to_string(y));
    }
    void toggleLine(int x0, int y0, int x1, int y1) override {
        feedback.push_back("line " + std::to_string(x1) + " " + std::to_string(y1));
    }
    void openUrl(const std::string& url) override { opened.push_back(url); }
    // A fixed text keeps the expected feedback address independent of the machine that runs the
    // tests.
    std::string systemDescription() override { return "OS: test"; }
};

// The order of the members matters. The registry has to exist before the preferences, which read
// it while they are constructed, and the panel comes last so that it is destroyed before the view
// and the preferences whose addresses it was given.
class YpControlPanelTest : public ::testing::Test {
protected:
    void SetUp() override {
        panel = std::make_unique<TestPanel>(&view);
        panel->usePreferences(&prefs);
        panel->setArtTables(testArt());
    }
    // A strip of the width, made visible.
    void open(int width) {
        // 92 is the full height of the strip with both the labels and the help row showing.
        panel->resize(width, 92);
        panel->setVisible(true);
        panel->layout();
    }
    // Presses and releases at the centre of an item. The hit test comes first, so an item that is
    // hidden or covered by another fails here instead of clicking its neighbour. ASSERT_EQ leaves
    // only this helper, so the calling test carries on after such a failure.
    void click(int id) {
        const YpControlPanel::Item& it = panel->item(id);
        const int x = it.left + it.width / 2, y = it.top + it.height / 2;
        ASSERT_EQ(panel->itemAt(x, y), id);
        panel->onButtonDown(x, y);
        panel->onButtonUp(x, y);
    }
    void centreOf(int id, int& x, int& y) {
        x = panel->item(id).left + panel->item(id).width / 2;
        y = panel->item(id).top + panel->item(id).height / 2;
    }

    MemoryRegistry registry;
    YpWin32PrefPanel prefs;
    BareView view;
    std::unique_ptr<TestPanel> panel;
};

TEST_F(YpControlPanelTest, SizeClassesAndStripHeights) {
    // The checks sit on both sides of each limit: 578 and wider takes size 0, 360 to 577 takes
    // size 1, and anything narrower takes size 2, the smallest artwork.
    EXPECT_EQ(YpControlPanel::artSizeForWidth(577), 1);
    EXPECT_EQ(YpControlPanel::artSizeForWidth(578), 0);
    EXPECT_EQ(YpControlPanel::artSizeForWidth(359), 2);
    EXPECT_EQ(YpControlPanel::artSizeForWidth(360), 1);

    EXPECT_EQ(panel->panelHeight(), 0) << "hidden until the view shows it";
    open(640);
    EXPECT_EQ(panel->panelHeight(), 92);
    // The heights add up in layers: 62 for the middle section, 14 more for the labels, 16 more for
    // the help row. Hiding the help row therefore gives 92 - 16 = 76, and hiding the labels as
    // well gives 62.
    click(YpControlPanel::kHideHelpRow);
    EXPECT_EQ(panel->panelHeight(), 76);
    click(YpControlPanel::kHideLabels);
    EXPECT_EQ(panel->panelHeight(), 62);
    click(YpControlPanel::kShowHelpRow - 2);  // show labels again
    EXPECT_EQ(panel->panelHeight(), 76) << "the help row stayed off";
    // Labels hidden while the help row is on: the help row does not count.
    click(YpControlPanel::kShowHelpRow);
    EXPECT_EQ(panel->panelHeight(), 92);
    click(YpControlPanel::kHideLabels);
    EXPECT_EQ(panel->panelHeight(), 62);
    // The row's own switch is still on although it adds no height, so showing the labels again can
    // bring both back.
    EXPECT_TRUE(panel->helpRowShown());

    click(YpControlPanel::kMinimise);
    EXPECT_EQ(panel->panelHeight(), 10);
    // The minimised height follows the artwork size. A width of 300 falls below 360, so the bar
    // shrinks from 10 to 6.
    panel->resize(300, 10);
    EXPECT_EQ(panel->panelHeight(), 6);
    EXPECT_GT(view.layouts, 0);
}

TEST_F(YpControlPanelTest, TheSwitchesAreRememberedInTheViewsStore) {
    open(640);
    click(YpControlPanel::kHideLabels);
    click(YpControlPanel::kMinimise);
    // The second panel shares the view but gets neither preferences nor artwork tables, so the
    // switches it starts with cannot come from this test's calls on the first panel object.
    TestPanel again(&view);
    again.setVisible(true);
    EXPECT_FALSE(again.labelsShown());
    EXPECT_TRUE(again.isMinimised());
    EXPECT_TRUE(again.item(YpControlPanel::kMinimise).shown);
    EXPECT_FALSE(again.item(YpControlPanel::kGo).shown);
}

TEST_F(YpControlPanelTest, PlacesItemsFromTheAnchors) {
    open(640);
    // Works out to 191. Items of the middle section add their anchor to it (191 + 65 = 256 for
    // go), while seek is placed to its left (191 - 32 = 159).
    const int x0 = (640 - 260) / 2 + 1;
    EXPECT_EQ(panel->originX(), x0);
    EXPECT_EQ(panel->item(YpControlPanel::kGo).left, x0 + 65);
    EXPECT_EQ(panel->item(YpControlPanel::kSeek).left, x0 - 32);
    EXPECT_EQ(panel->item(YpControlPanel::kPrefs).left, 640 - 120);
    EXPECT_EQ(panel->item(YpControlPanel::kVpList).left, 66);
    EXPECT_TRUE(panel->item(YpControlPanel::kPrefs).shown);
    EXPECT_TRUE(panel->item(YpControlPanel::kCurrentVp).shown);

    // A strip narrower than the middle section starts it at 0; nothing
    // fits beside it.
    panel->resize(200, 92);
    // The centring formula alone would give (200 - 260) / 2 + 1 = -29, so the start is held at 0.
    EXPECT_EQ(panel->originX(), 0);
    EXPECT_FALSE(panel->item(YpControlPanel::kPrefs).shown);
    EXPECT_FALSE(panel->item(YpControlPanel::kNextVp).shown);
    EXPECT_FALSE(panel->rightEndShown());
}

TEST_F(YpControlPanelTest, TheSmallStripNeverShowsTheViewpointName) {
    // Wide enough for the viewpoint items, but small artwork.
    YpControlPanel::ArtTables t = testArt();
    // Shrinking the middle section to 10 leaves room at the sides: at width 350 it starts at 171,
    // while the last viewpoint item ends at 64 + 30 = 94. Whatever is still hidden is then hidden
    // because of the artwork size, not for lack of space.
    t.sizes[31] = (26u << 16) | 10u;
    for (int i = 13; i <= 16; ++i) t.positions[i] = (4u << 16) | uint32_t(34 + 10 * (i - 13));
    panel->setArtTables(t);
    panel->resize(350, 40);
    ASSERT_EQ(panel->artSize(), 2);
    EXPECT_TRUE(panel->item(YpControlPanel::kNextVp).shown) << "there is room";
    EXPECT_FALSE(panel->item(YpControlPanel::kCurrentVp).shown);
    EXPECT_FALSE(panel->nameShown());
    // The tables are unchanged and only the width differs. 600 is past the limit of 578, so the
    // large artwork applies and the name appears.
    panel->resize(600, 92);
    EXPECT_TRUE(panel->item(YpControlPanel::kCurrentVp).shown);
    EXPECT_TRUE(panel->nameShown());
}

TEST_F(YpControlPanelTest, TextsFollowTheStateAndTheModifierPreference) {
    // The text functions hand over a string that the caller must free, so the characters are
    // copied out before the deletion.
    auto text = [](YpString* s) {
        std::string out = s->getString();
        ypDeleteString(s);
        return out;
    };
    EXPECT_EQ(text(panel->labelText(YpControlPanel::kGravity)), "Gravity");
    EXPECT_EQ(text(panel->labelText(YpControlPanel::kPrevVp)), "Return to Viewpoint");
    panel->setCameraOnViewpoint(true);
    EXPECT_EQ(text(panel->labelText(YpControlPanel::kPrevVp)), "Previous Viewpoint");
    // An item without a label and an id outside the tables both give an empty string object, not
    // null. The helper above depends on that, since it calls a method on the result.
    EXPECT_EQ(text(panel->labelText(31)), "");
    EXPECT_EQ(text(panel->labelText(99)), "");
    EXPECT_EQ(text(panel->helpText(YpControlPanel::kShowLabels)), "");
    EXPECT_EQ(text(panel->helpText(YpControlPanel::kSlide)),
              "[ALT]  Move straight up and down, or slide left and right.");
    prefs.mouse = 1;
    panel->usePreferences(&prefs);
    EXPECT_EQ(text(panel->helpText(YpControlPanel::kSlide)),
              "[CTRL]  Move straight up and down, or slide left and right.");
}

TEST_F(YpControlPanelTest, ViewpointCountEnablesTheViewpointButtons) {
    struct Case {
        const char* name;
        int count;
        int list, prev, next;
    };
    // One viewpoint is enough for the list, but stepping back or forward needs two. The cases run
    // in turn on the same panel, so the counts also check each change from the state before.
    const Case cases[] = {
        {"none", 0, 3, 3, 3},
        {"one", 1, 1, 3, 3},
        {"two", 2, 1, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        panel->setNumberOfViewpoints(c.count);
        EXPECT_EQ(panel->item(YpControlPanel::kVpList).kind, c.list);
        EXPECT_EQ(panel->item(YpControlPanel::kPrevVp).kind, c.prev);
        EXPECT_EQ(panel->item(YpControlPanel::kNextVp).kind, c.next);
        if (c.prev == 3) {
            EXPECT_EQ(panel->item(YpControlPanel::kPrevVp).state, 8);
        }
    }
}

TEST_F(YpControlPanelTest, RequestsFromOtherThreadsWaitForTheUiThread) {
    panel->setUiThread(std::this_thread::get_id());
    // Joining first makes sure the request has been posted, so the count of 0 that follows shows
    // it waiting in the queue rather than a race between the threads.
    std::thread([&] { panel->setNumberOfViewpoints(2); }).join();
    EXPECT_EQ(panel->numberOfViewpoints(), 0) << "posted, not handled yet";
    panel->pumpRequests();
    EXPECT_EQ(panel->numberOfViewpoints(), 2);
    EXPECT_EQ(panel->handledOn, std::this_thread::get_id());

    // On the UI thread a request is handled at once.
    panel->setUndoEnabled(true);
    EXPECT_EQ(panel->item(YpControlPanel::kUndo).kind, YpControlPanel::kNormal);

    // One request is already queued when the panel shuts down and another is made afterwards on
    // the UI thread. Neither the 5 nor the 7 may replace the 2.
    std::thread([&] { panel->setNumberOfViewpoints(5); }).join();
    panel->shutdown();
    panel->pumpRequests();
    panel->setNumberOfViewpoints(7);
    EXPECT_EQ(panel->numberOfViewpoints(), 2) << "dropped after shutdown";
}

TEST_F(YpControlPanelTest, IndicatorShowsTheWorstAndBlinks) {
    open(640);
    ASSERT_NE(panel->getConsole(), nullptr);
    panel->logMessage(1, "a warning\n");
    EXPECT_TRUE(panel->item(YpControlPanel::kWarningLeft).shown);
    panel->logMessage(2, "an error\n");
    EXPECT_TRUE(panel->item(YpControlPanel::kErrorLeft).shown);
    EXPECT_TRUE(panel->item(YpControlPanel::kErrorRight).shown);
    EXPECT_FALSE(panel->item(YpControlPanel::kWarningLeft).shown);
    // The second message finds the timer running already, so two messages lead to a single start.
    EXPECT_EQ(panel->blinking, std::vector<int>{1}) << "one 350 ms timer";

    // Each tick alternates looks 1 and 3.
    std::vector<int> looks;
    for (int i = 0; i < 4; ++i) {
        panel->blinkTick();
        looks.push_back(panel->item(YpControlPanel::kErrorLeft).state);
    }
    EXPECT_EQ(looks, (std::vector<int>{3, 1, 3, 1}));

    // An error hides a waiting warning without discarding it. Clearing the error uncovers the
    // warning, and blinking ends only when the warning has been cleared too.
    panel->clearIndicator(0, 0);
    EXPECT_FALSE(panel->item(YpControlPanel::kErrorLeft).shown);
    EXPECT_TRUE(panel->item(YpControlPanel::kWarningLeft).shown) << "the warning waited";
    panel->clearIndicator(0, 2);
    EXPECT_FALSE(panel->item(YpControlPanel::kWarningLeft).shown);
    EXPECT_FALSE(panel->isBlinking());

    // The console opens instead of blinking when the preference says so.
    prefs.showConsoleType = 1;
    panel->usePreferences(&prefs);
    // The start of the earlier blinking is still recorded, so the list must be emptied before it
    // can show that no timer was started this time.
    panel->blinking.clear();
    panel->logMessage(2, "again\n");
    EXPECT_TRUE(panel->getConsole()->isShown());
    EXPECT_TRUE(panel->blinking.empty());
}

TEST_F(YpControlPanelTest, ABlinkTickStopsOnceTheConsoleIsOpen) {
    open(640);
    ASSERT_NE(panel->getConsole(), nullptr);
    panel->logMessage(1, "warning\n");
    panel->blinkTick();
    // Once the console is open there is nothing left to draw attention to, so the next tick must
    // end the blinking and leave the indicator in its resting look, 1.
    panel->showConsole(true);
    panel->blinkTick();
    EXPECT_FALSE(panel->isBlinking());
    EXPECT_EQ(panel->item(YpControlPanel::kWarningLeft).state, 1);
}

TEST_F(YpControlPanelTest, SeekDoubleClicksToggleContinuousSeek) {
    open(640);
    int x, y;
    centreOf(YpControlPanel::kSeek, x, y);
    // The double click arrives in place of a second press and is still followed by a release. That
    // release must not count as a click of its own, or it would overwrite the mode just set.
    panel->onDoubleClick(x, y);
    panel->onButtonUp(x, y);
    EXPECT_EQ(panel->seekMode(), YpControlPanel::kSeekPerpetual);
    EXPECT_EQ(panel->item(YpControlPanel::kSeek).kind, YpControlPanel::kAlternate);
    EXPECT_EQ(panel->lastNav(), "seek 2 0");
    panel->onDoubleClick(x, y);
    panel->onButtonUp(x, y);
    EXPECT_EQ(panel->seekMode(), YpControlPanel::kSeekOff);
    EXPECT_EQ(panel->item(YpControlPanel::kSeek).kind, YpControlPanel::kNormal);
    EXPECT_EQ(panel->lastNav(), "seek 0 0");
    // A single click is one seek.
    click(YpControlPanel::kSeek);
    EXPECT_EQ(panel->lastNav(), "seek 1 0");
}

TEST_F(YpControlPanelTest, DraggingFromTiltTiltsOnlyDuringTheDrag) {
    open(640);
    ASSERT_EQ(panel->movementMode(), YpControlPanel::kWalk);
    int x, y;
    centreOf(YpControlPanel::kTilt, x, y);
    panel->onButtonDown(x, y);
    // Movement alone turns the press into a drag. The button is 30 high, so 5 and even 9 below its
    // centre is still inside it, yet the release restores walking instead of selecting tilt.
    panel->onMouseMove(x, y + 5);
    EXPECT_EQ(panel->lastNav(), "mode 0 5");
    panel->onMouseMove(x, y + 9);
    panel->onButtonUp(x, y + 9);
    EXPECT_EQ(panel->lastNav(), "mode 0 3");
    EXPECT_EQ(panel->movementMode(), YpControlPanel::kWalk);
    EXPECT_EQ(panel->item(YpControlPanel::kGo).kind, YpControlPanel::kSelected);
    EXPECT_EQ(panel->item(YpControlPanel::kTilt).kind, YpControlPanel::kNormal);
    // A click selects it for good.
    click(YpControlPanel::kTilt);
    EXPECT_EQ(panel->movementMode(), YpControlPanel::kTiltMode);
    EXPECT_EQ(panel->item(YpControlPanel::kGo).kind, YpControlPanel::kNormal);
}

TEST_F(YpControlPanelTest, ButtonsTellTheNavigator) {
    open(640);
    // Undo, straighten and the viewpoint buttons start out disabled, and a disabled button sends
    // nothing, so they are enabled before the clicks.
    panel->setUndoEnabled(true);
    panel->setStraightenEnabled(true);
    panel->setNumberOfViewpoints(3);
    struct Case {
        const char* name;
        int item;
        const char* call;
    };
    // The order of the cases matters because they share one panel. Examine has to come before
    // zoom, which can be clicked only in that control set. Going back to movement sends mode 3
    // although slide, mode 4, was the last movement mode chosen.
    const Case cases[] = {
        {"float", YpControlPanel::kFloat, "gravity 0 0"},
        {"gravity", YpControlPanel::kGravity, "gravity 1 0"},
        {"slide", YpControlPanel::kSlide, "mode 0 4"},
        {"undo", YpControlPanel::kUndo, "undo 0 0"},
        {"next", YpControlPanel::kNextVp, "next 0 0"},
        {"previous", YpControlPanel::kPrevVp, "prev 0 0"},
        {"straighten", YpControlPanel::kStraighten, "straighten 0 0"},
        {"help", YpControlPanel::kHelp, "help 0 0"},
        {"examine", YpControlPanel::kToExamine, "mode 1 6"},
        {"zoom", YpControlPanel::kZoom, "mode 1 8"},
        {"movement", YpControlPanel::kToMovement, "mode 0 3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        click(c.item);
        EXPECT_EQ(panel->lastNav(), c.call);
    }
    // Redo stays disabled: a click does nothing.
    panel->nav.clear();
    int x, y;
    centreOf(YpControlPanel::kRedo, x, y);
    panel->onButtonDown(x, y);
    panel->onButtonUp(x, y);
    EXPECT_TRUE(panel->nav.empty());
}

TEST_F(YpControlPanelTest, TheViewpointMenuBreaksColumnsAndGoesToTheChoice) {
    std::vector<std::string> names;
    for (int i = 0; i < 60; ++i) names.push_back("vp" + std::to_string(i));
    const auto menu = YpControlPanel::viewpointMenu(names, 4);
    std::vector<int> breaks;
    for (size_t i = 0; i < menu.size(); ++i)
        if (menu[i].columnBreak) breaks.push_back(int(i));
    // A new column starts at every 25th entry except the first, so 60 names give columns of 25, 25
    // and 10.
    EXPECT_EQ(breaks, (std::vector<int>{25, 50}));
    EXPECT_TRUE(menu[4].checked);
    // Ids are the index plus 3000. The panel takes that offset off again, which is how the choice
    // of 3037 below becomes "goto 37 0".
    EXPECT_EQ(menu[37].id, 3037);

    open(640);
    panel->setNumberOfViewpoints(60);
    panel->names = names;
    panel->chosen = 3037;
    int x, y;
    centreOf(YpControlPanel::kVpList, x, y);
    // The menu opens on the press, not on the release, and the overridden menu call returns the
    // choice at once. The release afterwards only has to leave the button normal.
    panel->onButtonDown(x, y);
    EXPECT_EQ(panel->lastNav(), "goto 37 0");
    panel->onButtonUp(x, y);
    EXPECT_EQ(panel->item(YpControlPanel::kVpList).kind, YpControlPanel::kNormal);
}

TEST_F(YpControlPanelTest, HoverShowsTextsAndTheLogoHand) {
    open(640);
    int x, y;
    centreOf(YpControlPanel::kGo, x, y);
    panel->onMouseMove(x, y);
    EXPECT_EQ(panel->labelItem(), YpControlPanel::kGo);
    EXPECT_EQ(panel->item(YpControlPanel::kGo).state, 2) << "selected hover look";
    EXPECT_EQ(panel->helpRowText(),
              "Move forward and back, and turn left and right.  (Shift goes faster.)");
    centreOf(YpControlPanel::kLogo, x, y);
    panel->onMouseMove(x, y);
    EXPECT_EQ(panel->item(YpControlPanel::kGo).state, 0);
    // Moving over go recorded no cursor, so the list starts with the logo. Leaving the strip then
    // records one more change.
    EXPECT_EQ(panel->cursors, std::vector<int>{28});
    panel->onMouseLeave();
    EXPECT_EQ(panel->cursors, (std::vector<int>{28, 9}));
    EXPECT_EQ(panel->labelItem(), -1);
    EXPECT_EQ(panel->helpRowText(), "");
}

TEST_F(YpControlPanelTest, NavigationModesFromTheNavigator) {
    open(640);
    // While the modifier is held, the selected button turns to its alternate kind, and it has to
    // return to selected afterwards, not to normal.
    panel->setModifierState(true);
    EXPECT_EQ(panel->item(YpControlPanel::kGo).kind, YpControlPanel::kAlternate);
    panel->setModifierState(false);
    EXPECT_EQ(panel->item(YpControlPanel::kGo).kind, YpControlPanel::kSelected);
    panel->setNavMode(1, 7);
    EXPECT_EQ(panel->controlSet(), 1);
    EXPECT_TRUE(panel->item(YpControlPanel::kPan).shown);
    EXPECT_EQ(panel->item(YpControlPanel::kPan).kind, YpControlPanel::kSelected);
    EXPECT_EQ(panel->item(YpControlPanel::kRotate).kind, YpControlPanel::kNormal);
    EXPECT_FALSE(panel->item(YpControlPanel::kGravity).shown);
    // These changes came from the navigator. Sending them back would return its own mode to it as
    // if the user had clicked.
    EXPECT_TRUE(panel->nav.empty()) << "the navigator is not told its own change";
    panel->setNavMode(0, 3);
    panel->setGravityEnabled(false);
    EXPECT_EQ(panel->item(YpControlPanel::kGravity).state, 7);
    EXPECT_EQ(panel->item(YpControlPanel::kFloat).state, 8);
}

TEST_F(YpControlPanelTest, DragFeedbackTogglesTheMarks) {
    open(640);
    // Drawing and erasing are the same toggle, so each call must pair up. The first update draws
    // the line to (15, 25), the second toggles it again to erase it and draws the one to (18, 30).
    // A redraw toggles each mark once, which brings it back after the picture beneath was
    // repainted, and the end toggles both away.
    panel->beginDragFeedback(10, 20);
    panel->updateDragFeedback(15, 25);
    panel->updateDragFeedback(18, 30);
    panel->redrawDragFeedback();
    panel->endDragFeedback();
    EXPECT_EQ(panel->feedback,
              (std::vector<std::string>{"cross 10 20", "line 15 25", "line 15 25", "line 18 30",
                                        "cross 10 20", "line 18 30", "line 18 30", "cross 10 20"}));
    // No feedback with the preference off.
    prefs.dragFeedback = 0;
    panel->usePreferences(&prefs);
    panel->feedback.clear();
    panel->beginDragFeedback(1, 1);
    panel->updateDragFeedback(2, 2);
    EXPECT_TRUE(panel->feedback.empty());
}

TEST(YpControlPanelFeedbackTest, EscapesEveryByteThatCannotStandInAnAddress) {
    struct Case {
        const char* name;
        std::string in, out;
    };
    // Escapes are two lower case hex digits for each byte, so a two-byte UTF-8 character becomes
    // two escapes. Bytes from 0x80 up may be negative as plain char and have to be treated as
    // unsigned to give "%c3" rather than a longer number.
    const Case cases[] = {
        {"the listed characters", " :;[]#%&+=\n\r\\", "%20%3a%3b%5b%5d%23%25%26%2b%3d%0a%0d%5c"},
        {"plain text stays", "abc-XYZ_0.9/", "abc-XYZ_0.9/"},
        {"tab and other control bytes", "a\tb\x01", "a%09b%01"},
        {"UTF-8 bytes", "\xc3\xa9", "%c3%a9"},
        {"delete", "\x7f", "%7f"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(YpControlPanel::escapeForUrl(c.in), c.out);
    }
}

TEST_F(YpControlPanelTest, TheFeedbackAddressCarriesTheConsoleUpTo3072Characters) {
    const std::string page = "http://feedback.example/form";
    const std::string head = page + "?version=2.1&specs=OS%3a%20test&consolelog=";
    // The limit is inclusive: 3072 characters go into the address whole, while 3073 are replaced
    // by a request to paste the text, not cut short. The letter x needs no escape, so the expected
    // text has the same length as the input.
    const std::string fits(3072, 'x');
    EXPECT_EQ(panel->feedbackAddress(page, fits), head + fits);
    EXPECT_EQ(panel->feedbackAddress(page, fits + "x"),
              head +
                  "Please%20copy%20the%20contents%20of%20the%20Nimbra%20Player%20console%20"
                  "here.");
    // Without an installed feedback page nothing is opened.
    EXPECT_EQ(panel->sendFeedback(), "");
    EXPECT_TRUE(panel->opened.empty());
}

}  // namespace
