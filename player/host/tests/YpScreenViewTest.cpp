// The plug-in's on-screen view on the headless UI backend: the player window
// and its dashboard laid out in the browser's window, the pointer over each
// reaching the window under it.

#include <playerhost/YpPlayerHost.h>
#include <playerhost/YpScreenView.h>

#include <playerui/YpBundledRenderer.h>
#include <playerui/YpWin32ControlPanel.h>
#include <playerui/YpWin32Window.h>

#include <playercore/YpScene.h>
#include <playercore/YpView.h>

#include <platform/Module.h>
#include <platformui/GlWindow.h>
#include <platformui/Menu.h>

#include <platformui_testing/Harness.h>
#include <playerbase_testing/MemoryRegistry.h>
#include <testsupport/ScratchDir.h>
#include <testsupport/TestPaths.h>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

namespace {

using plat::ui::MouseAction;

// What a window system does with a click at a point of `top`: the deepest
// visible window under it, the point made its client coordinates.
plat::ui::Window* ypWindowAt(plat::ui::Window& top, plat::ui::Point& at) {
    plat::ui::Window* w = &top;
    for (bool deeper = true; deeper;) {
        deeper = false;
        for (plat::ui::Window* c : w->children()) {
            if (!c->visible() || !c->rect().contains(at)) continue;
            at = {at.x - c->rect().left, at.y - c->rect().top};
            w = c;
            deeper = true;
            break;
        }
    }
    return w;
}

class YpScreenViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(ypRegisterBundledRenderer(backEnd));
        YpWin32Window::install();
    }
    void TearDown() override {
        YpScene::setViewFactory(nullptr);
        YpView::setDashboardFactory(nullptr);
    }
    bool pumpUntil(const std::function<bool()>& done) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (std::chrono::steady_clock::now() < end) {
            h.pump();
            if (done()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return false;
    }
    // Presses and releases the left button at a point of the browser's
    // window; the window that took it.
    plat::ui::Window* click(int x, int y) {
        plat::ui::Point at{x, y};
        plat::ui::Window* w = ypWindowAt(area, at);
        for (MouseAction a : {MouseAction::LeftDown, MouseAction::LeftUp}) {
            plat::ui::MouseEvent e;
            e.action = a;
            e.at = at;
            w->userMouse(e);
        }
        return w;
    }

    MemoryRegistry registry;
    plat::ui::testing::Harness h;
    std::unique_ptr<plat::Module> backEnd;
    testsupport::ScratchDir dir{"player-screen"};
    NpHostWindow area;
    YpScreenView* made = nullptr;
};

TEST_F(YpScreenViewTest, ClicksOverTheDashboardReachItAndTheRestTheWorld) {
    std::string world = "#VRML V2.0 utf8\n";
    for (int i = 0; i < 3; ++i)
        world += "Viewpoint { position 0 0 " + std::to_string(5 + i) + " description \"vp" +
                 std::to_string(i) + "\" }\n";
    world += "Shape { geometry Box {} }\n";
    YpPlayerHost::Options options;
    options.pluginPath = std::string(NIMBRA_LIB_DIR) + "/libplayerplugin.so";
    options.view = [this](YpScene* scene, YpHostServices* services) {
        std::unique_ptr<NpPlayerView> view = YpScreenView::factory()(scene, services);
        made = static_cast<YpScreenView*>(view.get());
        return view;
    };
    YpPlayerHost host(options);
    std::string error;
    ASSERT_TRUE(host.start(&error)) << error;
    // As a browser page does: the window first, so that the dashboard hears
    // the world arrive.
    area.setRect({0, 0, 400, 300});
    ASSERT_TRUE(host.attachWindow(&error, &area)) << error;
    ASSERT_NE(made, nullptr);
    ASSERT_TRUE(host.open(dir.write("w.wrl", world), &error)) << error;
    ASSERT_TRUE(host.settle(30));
    ASSERT_TRUE(host.worldLoaded());
    YpWin32Window* view = made->window();
    auto* panel = dynamic_cast<YpWin32ControlPanel*>(view->getControlPanel());
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(pumpUntil([&] { return panel->numberOfViewpoints() == 3; }));

    // The dashboard's viewpoint list, in the browser window's coordinates.
    const auto& list = panel->item(YpControlPanel::kVpList);
    plat::ui::Point origin{0, 0};
    for (plat::ui::Window* w = panel->window(); w && w != &area; w = w->parent())
        origin = {origin.x + w->rect().left, origin.y + w->rect().top};
    h.onMenu([](const plat::ui::Menu&, plat::ui::Point) { return 3002; });
    EXPECT_EQ(click(origin.x + list.left + list.width / 2, origin.y + list.top + list.height / 2),
              panel->window());
    EXPECT_TRUE(pumpUntil([&] { return panel->viewpointName() == "vp2"; }))
        << panel->viewpointName();
    EXPECT_EQ(view->buttonStates()[0], 0) << "the world heard the dashboard's click";

    // The rest of the area is the render window's (what it does with the
    // pointer is the player window's own business).
    plat::ui::Point inWorld{200, 100};
    EXPECT_EQ(ypWindowAt(area, inWorld), static_cast<plat::ui::Window*>(view->renderWindow()));

    // The browser's window grows: the player window follows.
    area.setRect({0, 0, 500, 400});
    ASSERT_TRUE(host.attachWindow(&error, &area)) << error;
    EXPECT_EQ(view->parentWindow()->rect().width(), 500);
}

}  // namespace
