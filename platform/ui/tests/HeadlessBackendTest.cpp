/*
 * Runs windows, timers, the application loop and scroll bars against a backend without a real
 * display, and checks how file chooser results and start folders are worked out. The harness
 * supplies the clock, the event queue and a screen of fixed size, so time passes only when a test
 * advances it and results do not depend on the machine. It is created first in the tests that use
 * windows, so the backend is there before them and outlives them. Small subclasses record the
 * callbacks, and the tests compare those records with the expected sequence.
 */
#include <platformui/App.h>
#include <platformui/Controls.h>
#include <platformui/Frame.h>
#include <platformui/Services.h>
#include <platformui_testing/Harness.h>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace plat::ui;
using Harness = plat::ui::testing::Harness;

namespace {
struct Ticker : Window {
    std::vector<double> at;
    // Must be set before the first tick, since onTimer uses it without a check.
    plat::EventSource* clock = nullptr;
    void onTimer(int) override { at.push_back(clock->now()); }
};
}  // namespace

TEST(HeadlessBackendTest, TimersFireAtTheirDueTimes) {
    Harness h;
    Ticker t;
    t.clock = &h.clock();
    double start = h.clock().now();
    ASSERT_TRUE(t.setTimer(1, 1000));
    EXPECT_FALSE(t.setTimer(2, 0));
    // Intervals are in milliseconds, while the clock counts in seconds. Advancing by 2500 passes
    // the due times 1000 and 2000, and inside each callback the clock reads that due time, not the
    // end of the advance. The last 500 milliseconds are too short for a third tick.
    h.advance(2500);
    ASSERT_EQ(t.at.size(), 2u);
    EXPECT_DOUBLE_EQ(t.at[0] - start, 1.0);
    EXPECT_DOUBLE_EQ(t.at[1] - start, 2.0);
    t.killTimer(1);
    h.advance(5000);
    EXPECT_EQ(t.at.size(), 2u);
}

TEST(HeadlessBackendTest, AppLoopRunsIdleAndEventsUntilQuit) {
    Harness h;
    struct TestApp : App {
        std::vector<long> idles;
        std::vector<uint32_t> events;
        bool onIdle(long count) override {
            idles.push_back(count);
            // The third pass of a quiet spell posts the quit and asks no more.
            if (count == 2) Backend::current().post(plat::Event{0x1401, 0, 0, 0});
            // Returning true asks for another idle pass with the next count; false ends the idle
            // work until something arrives. The quit event must therefore be posted before the
            // false is returned.
            return count < 2;
        }
        void onEvent(const plat::Event& e) override {
            events.push_back(e.id);
            if (e.id == 0x1401) quit(3);
        }
    } app;
    // No idle pass while an event waits; three once the queue is quiet.
    h.backend().post(plat::Event{0x400, 0, 0, 0});
    // The value given to quit comes back as the result of run. The recorded idle counts start at 0
    // and have no extra entry, which shows that the waiting 0x400 was handled before the first
    // idle pass.
    EXPECT_EQ(app.run(), 3);
    EXPECT_EQ(app.events, (std::vector<uint32_t>{0x400, 0x1401}));
    EXPECT_EQ(app.idles, (std::vector<long>{0, 1, 2}));
}

// Dialog units are cut to whole pixels, not rounded: a height of 126 gives 126 * 13 / 8 = 204.75,
// which becomes 204.
TEST(HeadlessBackendTest, FixedScreenAndDialogUnits) {
    Harness h;
    Screen& s = h.backend().screen();
    EXPECT_EQ(s.size(), (Size{1024, 768}));
    EXPECT_EQ(s.depth(), 24);
    Window w;
    // Base units 6 x 13: x * 6 / 4, y * 13 / 8.
    EXPECT_EQ(w.dialogUnits(Rect::xywh(0, 0, 268, 126)), Rect::xywh(0, 0, 402, 204));
    EXPECT_EQ(s.metric(metric::CxVScroll), 17);
    EXPECT_EQ(s.metric(metric::CyHScroll), 17);
}

// A window built with its children and then added to a shown window shows
// them all: a document frame's panes are built this way.
TEST(HeadlessBackendTest, SubtreeAddedToALiveWindowComesAliveWhole) {
    Harness h;
    MainWindow top;
    top.create();
    // The whole branch is put together before it has a live parent. The references stay valid when
    // the branch is moved, because the move passes on the pointer and not the window.
    auto branch = std::make_unique<Placeholder>(1);
    Window& leaf = branch->addChild(std::make_unique<Placeholder>(2));
    Window& grandLeaf = leaf.addChild(std::make_unique<Placeholder>(3));
    Window& added = top.addChild(std::move(branch));
    EXPECT_TRUE(added.live());
    EXPECT_TRUE(leaf.live());
    EXPECT_TRUE(grandLeaf.live());
}

namespace {
struct ScrollLog : Window {
    struct Entry {
        Orientation orientation;
        Scroll code;
        int pos;
        // Needed to compare whole vectors of entries in one check.
        bool operator==(const Entry&) const = default;
    };
    std::vector<Entry> got;
    void onScroll(Orientation o, Scroll code, int pos, Window*) override {
        got.push_back({o, code, pos});
    }
};
}  // namespace

TEST(HeadlessBackendTest, ScrollBarsSendTheirOrientationAndOneCodeAtATime) {
    Harness h;
    ScrollLog parent;
    // The flag makes the bar vertical; without it, as for bar 129 further down, the bar is
    // horizontal. The cast is sound because the child was created as a ScrollBar on the same line.
    auto& bar = static_cast<ScrollBar&>(parent.addChild(std::make_unique<ScrollBar>(120, true)));
    bar.setRange(0, 99);
    bar.setPosition(50);
    using E = ScrollLog::Entry;
    const auto V = Orientation::Vertical;
    // For a line step the position passed in is not used: the parent hears 50, the current
    // position, and the bar stays there. A thumb code does move the bar, so tracking to 20 changes
    // the position before the parent is told.
    bar.userScrollCode(Scroll::LineDown, 70);  // the thumb is the parent's to move
    EXPECT_EQ(bar.position(), 50);
    bar.userScrollCode(Scroll::ThumbTrack, 20);
    EXPECT_EQ(bar.position(), 20);
    // One slide sends three codes: ThumbTrack, the code given here, and EndScroll, with position
    // 10 in each.
    bar.userSlide(10, Scroll::ThumbPosition);
    EXPECT_EQ(parent.got, (std::vector<E>{{V, Scroll::LineDown, 50},
                                          {V, Scroll::ThumbTrack, 20},
                                          {V, Scroll::ThumbTrack, 10},
                                          {V, Scroll::ThumbPosition, 10},
                                          {V, Scroll::EndScroll, 10}}));
    parent.got.clear();
    auto& flat = static_cast<ScrollBar&>(parent.addChild(std::make_unique<ScrollBar>(129)));
    flat.userScrollCode(Scroll::PageUp, 0);
    ASSERT_EQ(parent.got.size(), 1u);
    EXPECT_EQ(parent.got[0].orientation, Orientation::Horizontal);
}

// A chooser answers full paths; a typed one may lie outside the folder shown.
TEST(FileChooserTest, ChosenPathsKeepTheirFolders) {
    struct Case {
        std::vector<std::string> paths;
        std::string folder;
        std::vector<std::string> names;
        std::string path;
    };
    // The folder is the deepest one shared by all paths, and the names are what remains below it:
    // /m/x/a.png and /m/y/b.png share /m and keep x/ and y/ in their names. When only the root is
    // shared, the folder is empty and the names stay full paths. The single path answered is the
    // first one.
    const Case cases[] = {
        {{"/some/other/folder/page.vlr"},
         "/some/other/folder",
         {"page.vlr"},
         "/some/other/folder/page.vlr"},
        {{"/m/a.png", "/m/b.png"}, "/m", {"a.png", "b.png"}, "/m/a.png"},
        {{"/m/x/a.png", "/m/y/b.png"}, "/m", {"x/a.png", "y/b.png"}, "/m/x/a.png"},
        {{"/a.png"}, "", {"/a.png"}, "/a.png"},
        {{"/a/b.png", "/c/d.png"}, "", {"/a/b.png", "/c/d.png"}, "/a/b.png"},
    };
    for (const Case& c : cases) {
        // Needs at least one path, so the empty list is checked outside the table.
        SCOPED_TRACE(c.paths.front());
        FileResult r = FileResult::fromPaths(c.paths);
        EXPECT_EQ(r.button, IDOK);
        EXPECT_EQ(r.folder, c.folder);
        EXPECT_EQ(r.names, c.names);
        EXPECT_EQ(r.path(), c.path);
    }
    EXPECT_TRUE(FileResult::fromPaths({}).names.empty());
}

TEST(FileChooserTest, StartsInTheGivenFolderTheFileKindsLastOrHome) {
    FileRequest images;
    images.filters = {{"Images", "*.png;*.jpg"}};
    FileRequest projects;
    projects.mode = FileRequest::Save;
    projects.filters = {{"Projects", "*.vlr"}};
    std::map<std::string, std::string> last;
    // Nothing is remembered yet and the request names no place, so the home folder is what is
    // left.
    EXPECT_EQ(chooserStartFolder(images, last, "/home/d"), "/home/d");
    last[requestKind(images)] = "/pictures";
    EXPECT_EQ(chooserStartFolder(images, last, "/home/d"), "/pictures");
    // Folders are remembered per kind of request, so the one stored for images does not serve
    // projects.
    EXPECT_EQ(chooserStartFolder(projects, last, "/home/d"), "/home/d");
    // The project's own path, then the folder the caller names.
    projects.initialName = "/work/site/page.vlr";
    EXPECT_EQ(chooserStartFolder(projects, last, "/home/d"), "/work/site");
    // A folder named by the caller wins even though initialName still carries a path of its own.
    projects.initialFolder = "/given";
    EXPECT_EQ(chooserStartFolder(projects, last, "/home/d"), "/given");
}
