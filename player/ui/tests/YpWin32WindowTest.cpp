// The on-screen player window on the headless UI backend with a running
// engine: windows laid out in the host's window, frames presented from the
// transaction thread, reopening, drag feedback over the frame, the leave
// timers on the fake clock, the viewpoint menu and the cursors.

#include <playerui/YpBundledRenderer.h>
#include <playerui/YpPrefSheet.h>
#include <playerui/YpWin32ControlPanel.h>
#include <playerui/YpWin32Window.h>

#include <playerheadless/YpHeadlessHost.h>

#include <playercore/YpApp.h>
#include <playercore/YpPrefs.h>
#include <playercore/YpRenderAction.h>
#include <playercore/YpScene.h>
#include <playercore/YpSceneManager.h>
#include <playercore/YpWin32PrefPanel.h>

#include <platform/Module.h>
#include <platformui/Controls.h>
#include <platformui/Cursor.h>
#include <platformui/GlWindow.h>
#include <platformui/Menu.h>
#include <platformui/PageSheet.h>

#include <platformui_testing/Harness.h>
#include <playerbase_testing/MemoryRegistry.h>
#include <testsupport/ScratchDir.h>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <set>
#include <thread>

namespace {

using plat::ui::MouseAction;
using plat::ui::MouseEvent;

// An upper limit in real time, because the engine runs on its own threads and does not follow the
// harness's fake clock. A wait ends as soon as its condition holds, so a passing test does not
// take this long.
constexpr int kWaitMs = 20000;

// An orange box against a blue sky, seen from straight ahead: the middle of a finished frame
// differs from its corner, which lets a test tell a drawn world from an empty picture.
const char* const kBoxWorld =
    "#VRML V2.0 utf8\n"
    "Background { skyColor 0.2 0.3 0.8 }\n"
    "Viewpoint { position 0 0 6 description \"front\" }\n"
    "Shape { appearance Appearance { material Material { diffuseColor 1 0.5 0 } } "
    "geometry Box { size 2 2 2 } }\n";

// The description carries the viewpoint's index, so a menu entry can be checked by name. A count
// of 2 gives vp0 at distance 5 and vp1 at distance 6.
std::string manyViewpoints(int count) {
    std::string world = "#VRML V2.0 utf8\n";
    for (int i = 0; i < count; ++i)
        world += "Viewpoint { position 0 0 " + std::to_string(5 + i) + " description \"vp" +
                 std::to_string(i) + "\" }\n";
    return world + "Shape { geometry Box {} }\n";
}

MouseEvent pointer(MouseAction action, int x, int y) {
    MouseEvent e;
    e.action = action;
    e.at = {x, y};
    return e;
}

// The host is declared after the renderer module and the host window, so it is destroyed before
// them. The view and panel pointers own nothing: the view comes from the host's scene, and the
// panel is obtained from the view.
class YpWin32WindowTest : public ::testing::Test {
protected:
    // The renderer and the window factory are put in place before the host starts, so the engine
    // finds them when the first view is made.
    void SetUp() override {
        ASSERT_TRUE(ypRegisterBundledRenderer(backEnd));
        YpWin32Window::install();
        ASSERT_TRUE(host.start());
    }
    // The window is closed while the fixture's members still exist. The two factories are static,
    // so they are cleared to keep the next test from inheriting them.
    void TearDown() override {
        host.closeWindow();
        YpScene::setViewFactory(nullptr);
        YpView::setDashboardFactory(nullptr);
    }
    // Attaches a window of that size in the host window, then loads the
    // world into it, as a browser page would.
    YpWin32Window* open(const std::string& world, int width, int height) {
        // Any failed step gives null, which the callers check with an assertion before they use
        // the view or panel.
        view = dynamic_cast<YpWin32Window*>(host.getScene()->newView());
        if (!view) return nullptr;
        hostWindow.setRect({0, 0, width, height});
        // The host window must be known before attach, which otherwise answers -1.
        view->setHostWindow(&hostWindow);
        if (view->attach(width, height) != 0x21000001) return nullptr;
        panel = dynamic_cast<YpWin32ControlPanel*>(view->getControlPanel());
        const std::string path = dir.write("world.wrl", world);
        // The world is loaded into a view that is already attached, and null is returned if it has
        // not arrived within the time limit.
        if (!host.loadWorld(path) || !host.waitForWorld(kWaitMs)) return nullptr;
        return panel ? view : nullptr;
    }
    // Pumps the UI queue until `done` holds (the engine runs on its own
    // threads); false after kWaitMs.
    bool pumpUntil(const std::function<bool()>& done) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(kWaitMs);
        while (std::chrono::steady_clock::now() < end) {
            // The queue is pumped before the condition is asked, because results from the engine's
            // threads reach the window and panel as posted work. The short sleep then gives those
            // threads time to run. The condition is called once per round, so it may itself ask
            // for another frame.
            h.pump();
            if (done()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return false;
    }
    std::vector<plat::ui::Feedback> marks() {
        // Frames are presented from another thread, so the marks are copied under the frame lock
        // and the copy is examined after it is released.
        view->lockFrame();
        auto out = view->renderWindow()->feedback();
        view->unlockFrame();
        return out;
    }

    MemoryRegistry registry;
    plat::ui::testing::Harness h;
    std::unique_ptr<plat::Module> backEnd;
    testsupport::ScratchDir dir{"player-window"};
    plat::ui::Window hostWindow;
    YpHeadlessHost host;
    YpWin32Window* view = nullptr;
    YpWin32ControlPanel* panel = nullptr;
};

TEST_F(YpWin32WindowTest, AttachLaysOutAndFramesArriveAndFollowTheHostSize) {
    ASSERT_TRUE(open(kBoxWorld, 640, 480));
    plat::ui::Window* parent = view->parentWindow();
    ASSERT_NE(parent, nullptr);
    EXPECT_EQ(parent->parent(), &hostWindow);
    EXPECT_EQ(parent->text(), "Nimbra Player");
    EXPECT_EQ(parent->rect(), (plat::ui::Rect{0, 0, 640, 480}));
    EXPECT_EQ(panel->panelHeight(), 92);
    // The strip takes 92 of the 480 rows at the bottom and the render window gets the remaining
    // 388. A point in the strip therefore moves down by 388, which turns 5, 3 into 5, 391.
    EXPECT_EQ(view->renderWindow()->rect(), (plat::ui::Rect{0, 0, 640, 388}));
    EXPECT_EQ(panel->window()->rect(), (plat::ui::Rect{0, 388, 640, 480}));
    EXPECT_EQ(view->dashboardToRenderWindow(5, 3), (plat::ui::Point{5, 391}));

    // The world's frame: the box in the middle, the sky at the corner.
    ASSERT_TRUE(pumpUntil([&] {
        // The size is compared first, so the pixels are read only from a frame that has them. The
        // point 320, 194 is the middle of 640 by 388.
        const plat::ui::Image frame = view->renderWindow()->frame();
        return frame.width() == 640 && frame.height() == 388 &&
               frame.pixel(320, 194) != frame.pixel(2, 2);
    }));

    // The host shrinks to a medium strip: everything follows and the next
    // frames have the new size.
    view->hostResized(500, 300);
    // A width of 500 selects the medium art. Its strip is 70 rows high, which leaves 230 of the
    // 300 rows for the world.
    const int strip = panel->panelHeight();
    EXPECT_EQ(strip, 40 + 14 + 16) << "medium art with both rows";
    EXPECT_EQ(view->renderWindow()->rect(), (plat::ui::Rect{0, 0, 500, 300 - strip}));
    EXPECT_EQ(panel->window()->rect(), (plat::ui::Rect{0, 300 - strip, 500, 300}));
    // The windows move at once, but the frame is drawn by the engine later, so its new size has to
    // be waited for.
    ASSERT_TRUE(pumpUntil([&] { return view->renderWindow()->frame().width() == 500; }));
    EXPECT_EQ(view->renderWindow()->frame().height(), 300 - strip);
    EXPECT_EQ(view->getRenderHeight(), 300 - strip);
}

// Uses no open(), because here attach itself is meant to fail: first without a host window, then
// with a width of zero.
TEST_F(YpWin32WindowTest, AttachNeedsAHostWindowAndASize) {
    const std::string path = dir.write("world.wrl", kBoxWorld);
    ASSERT_TRUE(host.loadWorld(path) && host.waitForWorld(kWaitMs));
    view = dynamic_cast<YpWin32Window*>(host.getScene()->newView());
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->attach(320, 240), -1) << "no host window";
    view->setHostWindow(&hostWindow);
    EXPECT_EQ(view->attach(0, 240), -1);
    // The failed calls must not leave a half-built child window in the host.
    EXPECT_TRUE(hostWindow.children().empty()) << "nothing left behind";
    // The view was made directly from the scene, so it is handed back the same way.
    host.getScene()->deleteView(view);
}

TEST_F(YpWin32WindowTest, OnlyARendererChangeReopensAndFramesGoOn) {
    ASSERT_TRUE(open(kBoxWorld, 400, 300));
    ASSERT_TRUE(view->waitForFrames(1, kWaitMs));
    YpPrefs* prefs = YpApp::instance()->getPrefs();
    ASSERT_NE(prefs, nullptr);
    // The changed title marks this particular window. A reopened view creates a new render window
    // with its own title, so the text tells whether the window was replaced.
    view->renderWindow()->setText("before");

    view->preferencesChanged(prefs);
    EXPECT_EQ(view->renderWindow()->text(), "before") << "nothing changed: no reopen";

    // The renderer reads the switch on the manager thread.
    auto flip = [&] {
        host.getSceneManager()->onManagerThread(
            [&] { prefs->forceSoftwareRendering = !prefs->forceSoftwareRendering; });
    };
    flip();
    // The view compares the preferences with those it opened with: the flipped switch makes it
    // reopen, while the call above with nothing changed did not.
    view->preferencesChanged(prefs);
    // The second flip restores the preference for the rest of the test. The view is not told, so
    // it does not reopen again.
    flip();
    EXPECT_EQ(view->renderWindow()->text(), "Render Window") << "a new render window";
    EXPECT_EQ(view->parentWindow()->parent(), &hostWindow);
    EXPECT_EQ(hostWindow.children().size(), 1u) << "the old parent went";
    EXPECT_EQ(panel->window()->parent(), view->parentWindow());
    EXPECT_FALSE(panel->isShutdown());
    // The count belongs to the new render window, so a value above zero shows that the engine
    // draws into it and not just into the old one.
    ASSERT_TRUE(pumpUntil([&] { return view->renderWindow()->framesPresented() > 0; }));
    EXPECT_EQ(view->renderWindow()->frame().height(), 300 - panel->panelHeight());
}

TEST_F(YpWin32WindowTest, DragFeedbackIsToggledOverTheFrame) {
    ASSERT_TRUE(open(kBoxWorld, 400, 300));
    plat::ui::GlWindow* render = view->renderWindow();
    // Drawn straight: twice erases, and the crosshair's arms are 2 to 7 long.
    view->drawCrosshair(50, 60);
    // A set is compared, so the order in which the arms are drawn does not matter. Around 50, 60
    // the upper arm runs from 60 - 2 = 58 to 60 - 7 = 53, and the left one from 48 to 43.
    std::set<std::tuple<int, int, int, int>> arms;
    for (const auto& m : marks()) arms.insert({m.a.x, m.a.y, m.b.x, m.b.y});
    EXPECT_EQ(arms, (std::set<std::tuple<int, int, int, int>>{
                        {50, 58, 50, 53}, {50, 62, 50, 67}, {48, 60, 43, 60}, {52, 60, 57, 60}}));
    view->drawCrosshair(50, 60);
    view->drawRubberBand(1, 2, 30, 40);
    view->drawRubberBand(1, 2, 30, 40);
    // The crosshair and the band have each been drawn twice with the same coordinates, so both
    // have cancelled themselves out.
    EXPECT_TRUE(marks().empty());

    // A walk drag: crosshair and band while it moves, nothing after it, and
    // the band follows the pointer.
    render->userMouse(pointer(MouseAction::LeftDown, 100, 100));
    EXPECT_EQ(view->buttonStates()[0], 1);
    render->userMouse(pointer(MouseAction::Move, 150, 120));
    // Four of the six marks are the crosshair's arms and the other two belong to the band.
    EXPECT_EQ(marks().size(), 6u);
    render->userMouse(pointer(MouseAction::Move, 160, 130));
    auto during = marks();
    // The count stays at six after a second move, so the old band was erased before the new one
    // was drawn. Otherwise its marks would still be there.
    ASSERT_EQ(during.size(), 6u);
    bool bandToPointer = false;
    for (const auto& m : during)
        bandToPointer |= m.a == plat::ui::Point{100, 100} && m.b == plat::ui::Point{160, 130};
    EXPECT_TRUE(bandToPointer);
    // A new frame keeps the marks where they were.
    const int frames = view->framesShown();
    // The frame count was read before this request, so the frame it brings is sure to raise the
    // count above it.
    view->invalidate();
    ASSERT_TRUE(pumpUntil([&] { return view->framesShown() > frames; }));
    EXPECT_EQ(marks().size(), 6u);
    render->userMouse(pointer(MouseAction::LeftUp, 160, 130));
    EXPECT_TRUE(marks().empty());
    // The state of the first button is 1 while it is held and 2 once it has been released.
    EXPECT_EQ(view->buttonStates()[0], 2);
}

TEST_F(YpWin32WindowTest, LeavingWithoutAMoveElsewhereClearsWithin100Ms) {
    ASSERT_TRUE(open(kBoxWorld, 640, 480));
    // Work left over from opening the window is handled first, so that it cannot disturb the label
    // checked below.
    h.pump();
    plat::ui::Window* strip = panel->window();
    const auto& undo = panel->item(YpControlPanel::kPrevVp);
    strip->userMouse(pointer(MouseAction::Move, undo.left + 2, undo.top + 2));
    ASSERT_EQ(panel->labelItem(), int(YpControlPanel::kPrevVp));
    strip->userMouse(pointer(MouseAction::Leave, undo.left + 2, undo.top + 2));
    // Time comes from the fake clock, so the two steps of 50 land exactly on the 100 ms limit: the
    // label is still there after the first and gone after the second.
    h.advance(50);
    EXPECT_EQ(panel->labelItem(), int(YpControlPanel::kPrevVp)) << "not yet";
    h.advance(50);
    EXPECT_EQ(panel->labelItem(), -1);
    EXPECT_TRUE(panel->helpRowText().empty());

    // The render window's timer stops once it told the devices.
    plat::ui::GlWindow* render = view->renderWindow();
    render->userMouse(pointer(MouseAction::Move, 10, 10));
    render->userMouse(pointer(MouseAction::Leave, 0, 10));
    h.advance(100);
    // A value of -1 means that no timer is waiting, so neither window keeps one running after the
    // pointer has left.
    EXPECT_EQ(h.backend().nextTimerDue(), -1);
}

TEST_F(YpWin32WindowTest, TheViewpointMenuOpensOnScreenAndGoesToTheChoice) {
    ASSERT_TRUE(open(manyViewpoints(60), 640, 480));
    // The number of viewpoints reaches the panel as posted work after the world has loaded, and
    // the list button cannot be used before that.
    ASSERT_TRUE(pumpUntil([&] { return panel->numberOfViewpoints() == 60; }));
    const auto& list = panel->item(YpControlPanel::kVpList);
    ASSERT_NE(list.kind, int(YpControlPanel::kDisabled));
    // The handler is set before the click, because the menu opens during it. Entry ids start at
    // 3000, so a column begins at entries 25 and 50, and returning 3037 chooses the entry with
    // index 37.
    h.onMenu([](const plat::ui::Menu& menu, plat::ui::Point) {
        EXPECT_EQ(menu.entries().size(), 60u);
        std::vector<int> breaks;
        for (const auto& e : menu.entries())
            if (e.columnBreak) breaks.push_back(e.id - 3000);
        EXPECT_EQ(breaks, (std::vector<int>{25, 50}));
        EXPECT_TRUE(menu.entries()[0].checked);
        EXPECT_EQ(menu.entries()[37].text, "vp37");
        return 3037;
    });
    const int x = list.left + list.width / 2, y = list.top + list.height / 2;
    panel->window()->userMouse(pointer(MouseAction::LeftDown, x, y));
    panel->window()->userMouse(pointer(MouseAction::LeftUp, x, y));
    EXPECT_FALSE(panel->menuOpen());
    // The menu has closed by now, but the engine binds the chosen viewpoint on its own threads, so
    // the name is waited for.
    EXPECT_TRUE(pumpUntil([&] { return panel->viewpointName() == "vp37"; }))
        << panel->viewpointName();
}

// The translation is a static function, so the test needs no window or engine.
TEST(YpWin32WindowKeyTest, KeysBecomeVirtualKeyCodes) {
    using plat::ui::Key;
    struct Case {
        Key key;
        uint32_t ch;
        int code;
    };
    // Letters are folded to upper case, so w gives the code of W, while digits keep their
    // character code. The backslash has a code of its own, 220, and a character without a mapping
    // gives 0, as does no key at all.
    for (const Case& c :
         {Case{Key::Up, 0, 38}, Case{Key::PageDown, 0, 34}, Case{Key::Home, 0, 36},
          Case{Key::Char, 'w', 'W'}, Case{Key::Char, 'Q', 'Q'}, Case{Key::Char, '7', '7'},
          Case{Key::Char, '\\', 220}, Case{Key::Char, '#', 0}, Case{Key::None, 0, 0}}) {
        plat::ui::KeyEvent e;
        e.key = c.key;
        e.ch = c.ch;
        EXPECT_EQ(YpWin32Window::virtualKeyOf(e), c.code) << int(c.key) << " " << c.ch;
    }
}

TEST_F(YpWin32WindowTest, AHeldArrowKeyWalksAwayFromTheViewpoint) {
    ASSERT_TRUE(open(kBoxWorld, 400, 300));
    // The camera has to be on the viewpoint first, or the later wait for it to have left would
    // succeed without any walking.
    ASSERT_TRUE(pumpUntil([&] { return panel->cameraOnViewpoint(); }));
    plat::ui::KeyEvent up;
    up.key = plat::ui::Key::Up;
    EXPECT_TRUE(view->renderWindow()->userKey(up));
    // A held key arrives as further presses with the repeat flag set, and those must be accepted
    // as well.
    up.repeat = true;
    EXPECT_TRUE(view->renderWindow()->userKey(up));
    EXPECT_TRUE(pumpUntil([&] {
        // A new frame is requested in each round, so that the camera can go on moving while the
        // key is held.
        view->invalidate();
        return !panel->cameraOnViewpoint();
    }));
    // The release ends the walk. It reuses the event, so the repeat flag has to be cleared again.
    up.kind = plat::ui::KeyEvent::Up;
    up.repeat = false;
    EXPECT_TRUE(view->renderWindow()->userKey(up));
}

TEST_F(YpWin32WindowTest, TheFrameRateIsWrittenOverTheFrameWhenAskedFor) {
    ASSERT_TRUE(open(kBoxWorld, 400, 300));
    plat::ui::GlWindow* render = view->renderWindow();
    // Reads the count before asking for a frame, then waits until it has grown, so a frame shown
    // earlier is not mistaken for the new one.
    auto nextFrame = [&] {
        const int frames = view->framesShown();
        view->invalidate();
        return pumpUntil([&] { return view->framesShown() > frames; });
    };
    // Paints the window through the harness and keeps just the text operations, in the order they
    // were drawn.
    auto textsPainted = [&] {
        h.paint(*render);
        std::vector<std::string> texts;
        for (const auto& op : h.ops(*render))
            if (op.op == "text") texts.push_back(op.text);
        return texts;
    };
    // The navigation sets the switches on the manager thread.
    auto show = [&](bool rate, bool time) {
        host.getSceneManager()->onManagerThread([&] {
            view->setFrameRateShown(rate);
            view->setFrameTimeShown(time);
        });
    };
    // The time alone shows nothing.
    show(false, true);
    // The switches take effect with a newly drawn frame, so one has to pass before the painted
    // texts are looked at.
    ASSERT_TRUE(nextFrame());
    EXPECT_TRUE(textsPainted().empty());
    show(true, true);
    ASSERT_TRUE(nextFrame());
    ASSERT_TRUE(nextFrame());
    const std::string text = view->frameText();
    // The rate comes first and the frame time last, and the painted window must show this one text
    // and nothing else.
    EXPECT_NE(text.find(" fps  "), std::string::npos) << text;
    EXPECT_EQ(text.substr(text.size() - 3), " ms");
    EXPECT_EQ(textsPainted(), std::vector<std::string>{text});
    show(false, false);
    ASSERT_TRUE(nextFrame());
    EXPECT_TRUE(view->frameText().empty());
}

TEST_F(YpWin32WindowTest, AnAcceptedSheetReachesTheRenderAction) {
    ASSERT_TRUE(open(kBoxWorld, 400, 300));
    YpPrefSheet::install();
    YpPrefs* prefs = panel->getPrefs();
    ASSERT_NE(prefs, nullptr);
    // The original value is kept so that the test can put it back at the end.
    const int textures = prefs->textures;
    auto texturesOff = [&] {
        bool off = false;
        // The render action is read on the manager thread. The result is a local variable used
        // right after the call, so the call has to have finished the work before it returns.
        host.getSceneManager()->onManagerThread(
            [&] { off = view->getRenderAction()->getTexturesOff(); });
        return off;
    };
    ASSERT_EQ(texturesOff(), textures == 0);
    h.onModal([](plat::ui::Window& w, plat::ui::testing::Harness& hh) {
        auto& sheet = static_cast<plat::ui::PageSheet&>(w);
        hh.click(*sheet.activePage(), 1015);  // textures on or off
        sheet.pressOk();
        return int(plat::ui::IDOK);
    });
    panel->editPreferences(YpPrefSheet::kPerformance);
    // One click on the box reverses the setting, and the logical not turns the original value into
    // 0 or 1.
    EXPECT_EQ(prefs->textures, !textures);
    EXPECT_EQ(texturesOff(), textures != 0) << "the render action took the new switch";
    // The preference is changed on the manager thread, like the other switches in these tests,
    // because the engine is still running.
    host.getSceneManager()->onManagerThread([&] { prefs->textures = textures; });
    YpWin32PrefPanel::setSheet(nullptr);
}

TEST_F(YpWin32WindowTest, CursorsShowOverTheDashboardAndThe3DWindow) {
    ASSERT_TRUE(open(kBoxWorld, 640, 480));
    struct Case {
        int n, id;
    };
    for (const Case& c :
         {Case{0, 237}, Case{8, 273}, Case{10, 260}, Case{27, 274}, Case{28, 292}}) {
        SCOPED_TRACE(c.n);
        panel->setCursor(c.n);
        ASSERT_NE(panel->window()->cursor(), nullptr);
        EXPECT_EQ(panel->window()->cursor()->id(), c.id);
        // The pointers are compared, so both windows must hold the same cursor object and not
        // merely two with the same id.
        EXPECT_EQ(view->renderWindow()->cursor(), panel->window()->cursor());
    }
    panel->setCursor(9);
    EXPECT_TRUE(panel->window()->cursor()->isArrow());
    // The values 29 and -1 lie just outside the table's range of 0 to 28, so the arrow set before
    // them has to stay.
    panel->setCursor(29);
    panel->setCursor(-1);
    EXPECT_TRUE(panel->window()->cursor()->isArrow()) << "other values change nothing";
    // Every cursor of the table is in the resources.
    for (int n = 0; n <= 28; ++n) {
        // Number 9 is the plain arrow, checked above, and is not looked up in the resources.
        if (n == 9) continue;
        EXPECT_NE(plat::ui::Cursor::load("playercore", YpWin32ControlPanel::cursorId(n)), nullptr)
            << n;
    }
}

}  // namespace
