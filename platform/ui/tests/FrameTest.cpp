/*
 * Exercises the parts of a main window: command routing, the splitter grid, the MDI area, and the
 * tool and status bars. A command id goes through a router, which looks along a chain of command
 * maps, and the same chain decides whether a tool bar button is enabled. The splitter and MDI
 * tests check rectangles and visibility after each change, so the order of the calls within a test
 * matters.
 */
#include <platformui/Frame.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace plat::ui;

namespace {

TEST(CommandRouterTest, FirstHandlerAlongTheChainRunsAndUpdatesFollowTheRules) {
    CommandMap view, frame, app;
    // Handlers write here instead of failing at once, so one comparison shows both which of them
    // ran and in what order.
    std::vector<std::string> ran;
    view.on(10, [&] { ran.push_back("view 10"); });
    frame.on(10, [&] { ran.push_back("frame 10"); });
    frame.onRange(20, 29, [&](ControlId id) { ran.push_back("frame " + std::to_string(id)); });
    app.on(30, [&] { ran.push_back("app 30"); });
    app.onUpdate(30, [](CommandState& s) { s.enable(false); });
    frame.onUpdate(40, [](CommandState& s) { s.check(1); });
    // The router gets its chain from this function. The null entry stands for a missing target and
    // must be passed over, so frame and app are still reached. Id 10 is in both view and frame,
    // and the view wins because it comes first.
    CommandRouter router([&] {
        return std::vector<const CommandMap*>{&view, nullptr, &frame, &app};
    });

    EXPECT_TRUE(router.route(10));
    EXPECT_TRUE(router.route(25));
    EXPECT_FALSE(router.route(31));
    EXPECT_EQ(ran, (std::vector<std::string>{"view 10", "frame 25"}));

    struct Case {
        const char* name;
        ControlId id;
        bool enabled;
        int checked;
    };
    // Without an update handler, the presence of a command handler decides whether the id is
    // enabled. An update handler has the last word: it turns 30 off although app handles it, and
    // 40 counts as enabled although no map has a command handler for it.
    const Case cases[] = {
        {"handled, no update handler", 25, true, 0},
        {"nobody handles it", 31, false, 0},
        {"update handler disables", 30, false, 0},
        {"update handler without a command handler", 40, true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CommandState s = router.update(c.id);
        EXPECT_EQ(s.enabled(), c.enabled);
        EXPECT_EQ(s.checked(), c.checked);
    }
}

TEST(SplitterGridTest, HiddenTracksTakeNoRoomAndFractionsFollowTheSize) {
    SplitterGrid grid(1, 2, 2);
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 2; ++c)
            grid.setPane(r, c, std::make_unique<Window>(SplitterGrid::paneId(r, c)));
    // Pane ids start at 0xE900 and add 16 for each row and 1 for each column, so row 1, column 1
    // gives 0xE911.
    EXPECT_EQ(grid.pane(1, 1)->id(), 0xE911);
    EXPECT_EQ(grid.setPane(2, 0, std::make_unique<Window>()), nullptr);
    grid.setRect(Rect::xywh(0, 0, 406, 206));
    // A fraction is taken from the full size, not from what the bar leaves: 0.5 of 406 is 203. The
    // bar takes 6 pixels, so the second column starts at 209 and gets the remaining 197.
    grid.setColumnFraction(0.5f);
    grid.setRowFraction(0.5f);
    EXPECT_EQ(grid.pane(0, 0)->rect(), Rect::xywh(0, 0, 203, 103));
    EXPECT_EQ(grid.pane(1, 1)->rect(), Rect::xywh(209, 109, 197, 97));

    // The bar goes together with the hidden column, otherwise the first one would stop at 400.
    grid.showColumn(1, false);
    EXPECT_FALSE(grid.pane(0, 1)->visible());
    EXPECT_EQ(grid.pane(0, 0)->rect().width(), 406);  // the last shown column takes the rest
    grid.showColumn(1, true);
    EXPECT_TRUE(grid.pane(0, 1)->visible());

    // A resize keeps the shares.
    grid.setRect(Rect::xywh(0, 0, 806, 206));
    EXPECT_EQ(grid.columnFraction(), 0.5f);
    EXPECT_EQ(grid.pane(0, 0)->rect().width(), 403);
    // The bar itself must stay inside, so the limit is 806 - 6 = 800.
    grid.dragColumnBar(5000);  // clamped inside the splitter
    EXPECT_EQ(grid.columnInfo(0).current, 800);
    // A size in pixels ends the sharing by fraction: the column stays at 100 when the splitter
    // shrinks to 400.
    grid.setColumnSize(0, 100, 10);  // pixels again
    grid.setRect(Rect::xywh(0, 0, 400, 206));
    EXPECT_EQ(grid.pane(0, 0)->rect().width(), 100);

    // The windows change places and take their ids along, so an id no longer tells the position of
    // its pane after a swap.
    grid.swapPanes(0, 1, 1, 0);
    EXPECT_EQ(grid.pane(0, 1)->id(), 0xE910);
    EXPECT_EQ(grid.pane(1, 0)->id(), 0xE901);
}

class LoggingFrame : public ChildFrame {
public:
    LoggingFrame(std::vector<std::string>& log, std::string name)
        : log_(log), name_(std::move(name)) {}
    void onMdiActivate(bool active, ChildFrame*) override {
        log_.push_back((active ? "+" : "-") + name_);
    }

private:
    // Held by reference so that several frames write into one list and the order between them can
    // be seen.
    std::vector<std::string>& log_;
    std::string name_;
};

TEST(MdiAreaTest, ActivationGoesRoundAndFollowsClosing) {
    MainWindow main;
    main.setRect(Rect::xywh(0, 0, 640, 480));
    std::vector<std::string> log;
    // Adding a frame hands it over to the area and activates it. The returned reference is how the
    // test still reaches it.
    ChildFrame& a = main.mdi().addFrame(std::make_unique<LoggingFrame>(log, "a"));
    ChildFrame& b = main.mdi().addFrame(std::make_unique<LoggingFrame>(log, "b"));
    EXPECT_EQ(main.mdi().active(), &b);
    EXPECT_FALSE(a.visible());
    EXPECT_EQ(b.rect(), Rect::xywh(0, 0, 640, 480 - 22));
    // Frame b was added last, so the step forward wraps round to a.
    main.mdi().activateNext();
    EXPECT_EQ(main.mdi().active(), &a);
    main.mdi().removeFrame(a);
    EXPECT_EQ(main.mdi().active(), &b);
    // A frame that loses activation is told before the next one gains it. This also holds on
    // removal: a reports its loss, then b becomes active again.
    EXPECT_EQ(log, (std::vector<std::string>{"+a", "-a", "+b", "-b", "+a", "-a", "+b"}));
}

TEST(MainWindowTest, CommandsAndButtonStatesGoThroughTheRouter) {
    MainWindow main;
    CommandMap map;
    int ran = 0;
    map.on(57600, [&] { ++ran; });
    CommandRouter router([&] { return std::vector<const CommandMap*>{&map}; });
    main.setRouter(&router);
    ToolBar& bar = main.addToolBar(std::make_unique<ToolBar>(
        59392, std::vector<MenuItem>{{MenuItem::Item, 57600, "New", {}},
                                     {MenuItem::Separator, 0, "", {}},
                                     {MenuItem::Item, 57603, "Save", {}}}));
    EXPECT_TRUE(main.command(57600, 0));
    EXPECT_EQ(ran, 1);
    // Button states are brought up to date by this call. Id 57603 has no handler in the map, so
    // its button ends up disabled.
    main.updateToolBars();
    ASSERT_NE(bar.buttonState(57603), nullptr);
    EXPECT_TRUE(bar.buttonState(57600)->enabled());
    EXPECT_FALSE(bar.buttonState(57603)->enabled());

    main.statusBar().setPanes({0, 61449, 15090});
    // Panes are addressed by index, so the id is turned into one first; 15090 is the third pane,
    // index 2. An index past the end changes nothing, and an unknown id gives -1.
    main.statusBar().setPaneText(main.statusBar().paneIndex(15090), "12 fps");
    main.statusBar().setPaneText(7, "ignored");
    EXPECT_EQ(main.statusBar().panes()[2].text, "12 fps");
    EXPECT_EQ(main.statusBar().paneIndex(42), -1);
}

}  // namespace
