/*
 * Runs the console window on a test harness in place of a real desktop. Printing puts lines into a
 * bounded buffer from any thread, and a posted message later copies the buffer to the edit box, so
 * tests pump the harness before they look at the window. The owner supplies the placement at
 * creation and is told about moves and clearing. Buttons are clicked by control id, and file
 * dialogs are answered by the harness.
 */
#include <playerbase/YpConsoleDialog.h>
#include <playerbase/YpLog.h>
#include <playerbase/YpString.h>
#include <playerbase/YpWin32Console.h>

#include <platformui/Dialog.h>
#include <platformui_testing/Harness.h>
#include <testsupport/ScratchDir.h>

#include <gtest/gtest.h>

#include <memory>
#include <thread>

using namespace plat::ui;

namespace {

// Stands in for the application: it hands out a placement and records what the console reports
// back. The negative default position makes the dialog keep the place and size of its layout.
struct TestOwner : YpConsoleOwner {
    int x = -1, y = -1, w = 0, h = 0;
    std::vector<int> notes;
    std::vector<Rect> stored;
    void notify(int kind) override { notes.push_back(kind); }
    void getPlacement(int* px, int* py, int* pw, int* ph) override {
        *px = x;
        *py = y;
        *pw = w;
        *ph = h;
    }
    void setPlacement(int px, int py, int pw, int ph) override {
        stored.push_back(Rect::xywh(px, py, pw, ph));
    }
};

struct YpWin32ConsoleTest : ::testing::Test {
    plat::ui::testing::Harness h;
    TestOwner owner;
    std::unique_ptr<YpWin32Console> make() {
        std::unique_ptr<YpWin32Console> c(YpWin32Console::create(&owner));
        EXPECT_TRUE(c);
        return c;
    }
    // Reads the buffer, not the edit box, so it is up to date even before the harness is pumped.
    // The returned string is released here.
    std::string text(YpConsole& c) {
        YpString* s = c.getText();
        std::string out = s->getString();
        ypDeleteString(s);
        return out;
    }
    EditBox& box(YpWin32Console& c) { return c.dialog().control<EditBox>(1000); }
};

}  // namespace

TEST_F(YpWin32ConsoleTest, PrintsFromManyThreadsKeepTheNewestText) {
    auto c = make();
    // Four threads print 9000 bytes of short lines between them.
    std::vector<std::thread> threads;
    // All threads are joined before c goes out of scope, so capturing it by reference is sound.
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&, t] {
            for (int i = 0; i < 90; ++i) {
                char line[32];
                std::snprintf(line, sizeof line, "thread %d line %03d .....", t, i);
                c->print(line);
            }
        });
    for (auto& th : threads) th.join();
    // 360 lines of 25 bytes with their line ends: 9000 bytes went in.
    c->print("the last line");
    std::string all = text(*c);
    // The buffer keeps at most 8191 characters and drops the oldest text to make room.
    EXPECT_LE(all.size(), 8191u);
    EXPECT_GT(all.size(), 4000u);
    // The final print came after the joins, so its 13 characters and line end must close the text
    // whatever the order of the threads.
    EXPECT_EQ(all.substr(all.size() - 15), "the last line\r\n");
    h.pump();
    EXPECT_EQ(box(*c).text(), all);
    // An empty selection at the end of the text: the caret follows the newest line.
    EXPECT_EQ(box(*c).selection(), (std::pair<int, int>{int(all.size()), int(all.size())}));
}

TEST_F(YpWin32ConsoleTest, OverlongLineKeepsItsEnd) {
    auto c = make();
    c->print("before");
    std::string longLine(10000, 'x');
    longLine += "END";
    c->print(longLine.c_str());
    std::string all = text(*c);
    // The line has 10003 characters and its line end 2 more, over the limit by itself. Its start
    // is cut and "before" is gone entirely.
    EXPECT_EQ(all.size(), 8191u);
    EXPECT_EQ(all.substr(all.size() - 5), "END\r\n");
    c->print(nullptr);  // ignored
    EXPECT_EQ(text(*c).size(), 8191u);
}

TEST_F(YpWin32ConsoleTest, SuspendedOutputIsBufferedAndShownWithTheNextLine) {
    auto c = make();
    c->print("one");
    h.pump();
    c->suspendOutput();
    c->print("two");
    h.pump();
    // The buffer already holds "two", but the window must not change while output is suspended.
    EXPECT_EQ(box(*c).text(), "one\r\n");
    c->resumeOutput();
    c->print("three");
    h.pump();
    EXPECT_EQ(box(*c).text(), "one\r\ntwo\r\nthree\r\n");
    // Showing clears the check box and resumes.
    c->suspendOutput();
    c->show();
    h.pump();
    EXPECT_TRUE(c->dialog().visible());
    EXPECT_EQ(c->isShown(), 1);
    EXPECT_EQ(c->isOutputSuspended(), 0);
    h.click(c->dialog(), 1003);
    // The close button only hides the dialog; the console goes on existing and can still be
    // queried.
    EXPECT_FALSE(c->dialog().visible());
    EXPECT_EQ(c->isShown(), 0);
    EXPECT_EQ(c->getConsoleType(), 2);
}

TEST_F(YpWin32ConsoleTest, PlacementFromTheOwnerIsClamped) {
    // The first row shows the minimum size of 350 by 150. The harness desktop is 1024 by 768, so a
    // window of 400 by 200 asked for at 2000, 900 ends up at 624, 568.
    struct Case {
        const char* name;
        Rect asked;
        Rect placed;
    } cases[] = {
        {"too small grows", Rect::xywh(10, 10, 200, 100), Rect::xywh(10, 10, 350, 150)},
        {"beyond the desktop comes back", Rect::xywh(2000, 900, 400, 200),
         Rect::xywh(1024 - 400, 768 - 200, 400, 200)},
        {"too large shrinks to the desktop", Rect::xywh(0, 0, 3000, 2000),
         Rect::xywh(0, 0, 1024, 768)},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        owner.x = k.asked.left;
        owner.y = k.asked.top;
        owner.w = k.asked.width();
        owner.h = k.asked.height();
        // The placement is read when the console is created, so the owner's fields have to be
        // filled in before this.
        auto c = make();
        EXPECT_EQ(c->dialog().rect(), k.placed);
    }
    // A negative position keeps the layout's place and size.
    owner.x = owner.y = -1;
    auto c = make();
    EXPECT_EQ(c->dialog().rect(), c->dialog().dialogUnits(Rect::xywh(0, 0, 268, 126)));
}

TEST_F(YpWin32ConsoleTest, ResizingLaysOutAndStoresThePlacement) {
    auto c = make();
    YpConsoleDialog& d = c->dialog();
    Rect before = d.control<Window>(1003).rect();
    // Measured before the move, because the edit box must keep this distance to the right edge at
    // the new width.
    int rightGap = d.rect().width() - d.control<Window>(1000).rect().right;
    d.userMove(Rect::xywh(50, 60, d.rect().width() + 100, d.rect().height() + 40));
    EXPECT_EQ(d.control<Window>(1000).rect().right, d.rect().width() - rightGap);
    Rect close = d.control<Window>(1003).rect(), save = d.control<Window>(1002).rect();
    // The window grows by 100 and 40, and the close button moves by the same amounts to stay in
    // its corner.
    EXPECT_EQ(close.left, before.left + 100);
    EXPECT_EQ(close.top, before.top + 40);
    // The other two buttons are placed from right to left, each 3 units from its neighbour.
    EXPECT_EQ(save.right, close.left - 3);
    EXPECT_EQ(d.control<Window>(1001).rect().right, save.left - 3);
    ASSERT_FALSE(owner.stored.empty());
    EXPECT_EQ(owner.stored.back(), d.rect());
}

TEST_F(YpWin32ConsoleTest, ClearAndSave) {
    testsupport::ScratchDir dir("console");
    auto c = make();
    c->show();
    h.pump();
    // Empty: Save asks nothing.
    h.click(c->dialog(), 1002);
    EXPECT_TRUE(h.files().requests().empty());

    c->print("alpha");
    c->print("beta");
    h.pump();
    FileResult r;
    r.button = IDOK;
    r.folder = dir.path();
    r.names = {"player.log"};
    // The answer has to be in place before the click, since the file dialog is asked for while the
    // click is handled.
    h.files().answer(r);
    h.click(c->dialog(), 1002);
    ASSERT_EQ(h.files().requests().size(), 1u);
    const FileRequest& q = h.files().requests()[0];
    EXPECT_EQ(q.title, "Save Nimbra Player Log");
    ASSERT_EQ(q.filters.size(), 1u);
    EXPECT_EQ(q.filters[0].name, "LOG Files");
    EXPECT_EQ(q.filters[0].pattern, "*.log");
    EXPECT_TRUE(q.overwritePrompt);
    // The file ends without the line end that the buffer keeps after its last line.
    EXPECT_EQ(dir.read("player.log"), "alpha\r\nbeta");

    h.click(c->dialog(), 1001);
    EXPECT_EQ(box(*c).text(), "");
    EXPECT_EQ(text(*c), "");
    // Clearing is the only step so far that notified the owner; showing, printing and saving did
    // not.
    EXPECT_EQ(owner.notes, std::vector<int>{2});

    // A file that cannot be written is reported, not passed over.
    c->print("gamma");
    h.pump();
    // The folder does not exist, so opening the file fails.
    r.folder = dir.path() + "/missing/dir";
    h.files().answer(r);
    // Registered ahead of the click, because the error prompt appears during it.
    h.prompts().expectCaption("Save Nimbra Player Log");
    h.click(c->dialog(), 1002);
}

TEST_F(YpWin32ConsoleTest, PostsAfterDestructionAreDropped) {
    auto c = make();
    c->print("late");
    // Destroys the console while the message posted by print is still waiting in the queue.
    c.reset();
    h.pump();  // the posted show-buffer message finds no window
    // There is no result to compare: getting through the pump without a crash is the test.
    SUCCEED();
}
