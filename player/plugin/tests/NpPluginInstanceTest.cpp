// One plug-in instance in a browser of the tests: EMBED parameters, the
// browser window and its keys, and calls handed to the browser's thread,
// before and after destroy.

#include "NpTestBrowser.h"

#include <playerplugin/NpPluginInstance.h>
#include <playerplugin/NpPluginModule.h>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace {

// Runs plug-in instances inside a simulated browser and checks what passes between the two.
// Parameters and windows go in through the plug-in's table, and window events come out in the Log
// of a recording view that stands in for the player's. Calls made on other threads queue up until
// the test's own thread, acting as the browser's, pumps browser.backend. SetUp must install the
// view factory before an instance can ask for a view, and TearDown undoes everything in the
// reverse order.
class NpPluginInstanceTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The Log is shared between the fixture and the view, so a test can still read it once the
        // view is gone. The lambda captures the fixture, which is why TearDown has to put an empty
        // factory back.
        NpPluginModule::setViewFactory([this](YpScene*, YpHostServices*) {
            views.push_back(std::make_shared<NpRecordingView::Log>());
            return std::make_unique<NpRecordingView>(views.back());
        });
        ASSERT_EQ(NP_GetEntryPoints(&browser.plugin), NPERR_NO_ERROR);
        ASSERT_EQ(NP_Initialize(&browser.table), NPERR_NO_ERROR);
    }
    void TearDown() override {
        // Instances go before NP_Shutdown, while the fixture's windows still exist. One test has
        // already called destroy() on its instance by then, so the table's destroy must cope with
        // that.
        for (auto& npp : npps) browser.plugin.destroy(npp.get(), nullptr);
        NP_Shutdown();
        NpPluginModule::setViewFactory({});
    }
    NpPluginInstance* open(std::vector<std::pair<const char*, const char*>> params = {}) {
        std::vector<char*> names, values;
        // The browser interface takes two parallel arrays of non-const char*, hence the casts;
        // entry i of names belongs to entry i of values.
        for (auto& [n, v] : params) {
            names.push_back(const_cast<char*>(n));
            values.push_back(const_cast<char*>(v));
        }
        // Each handle is allocated on its own so that its address stays the same when npps grows;
        // place() gets that address back from the instance.
        npps.push_back(std::make_unique<NPP_t>());
        NPP npp = npps.back().get();
        EXPECT_EQ(browser.plugin.newp(nullptr, npp, NP_FULL, int16_t(names.size()), names.data(),
                                      values.data(), nullptr),
                  NPERR_NO_ERROR);
        return static_cast<NpPluginInstance*>(npp->pdata);
    }
    NPError place(NpPluginInstance* instance, NpHostWindow& window, uint32_t w, uint32_t h) {
        NPWindow npWindow{&window, 0, 0, w, h, {}};
        return browser.plugin.setwindow(instance->npp(), &npWindow);
    }

    NpTestBrowser browser;
    // The browser's windows outlive its instances.
    NpHostWindow windows[2];
    std::vector<std::shared_ptr<NpRecordingView::Log>> views;
    std::vector<std::unique_ptr<NPP_t>> npps;
};

TEST_F(NpPluginInstanceTest, EmbedParametersBecomeHostValues) {
    struct Case {
        const char* name;
        std::vector<std::pair<const char*, const char*>> params;
        // Without parameters the dashboard is 1 and the colour -1. Splash screen and dashboard
        // names set the same value, so in "later wins" false followed by True ends at 1. A colour
        // lacking its '#' ends the scan, which keeps the valid #102030 after it from being read
        // and leaves -1.
        int32_t dashboard, colour;
    } cases[] = {
        {"defaults", {}, 1, -1},
        {"splash screen off",
         {{"vrml-splashscreen", "FALSE"}, {"vrml-background-color", "#336699"}},
         0,
         0x336699},
        {"dashboard off", {{"vrml_dashboard", "false"}}, 0, -1},
        {"capitals with yes", {{"VRML-DASHBOARD", "yes"}}, 1, -1},
        {"later wins", {{"qwn_dashboard", "false"}, {"QWN-SPLASHSCREEN", "True"}}, 1, -1},
        {"no hash stops the scan",
         {{"vrml-background-color", "336699"}, {"vrml-background-color", "#102030"}},
         1,
         -1},
        {"not a number", {{"vrml-background-color", "#zz"}}, 1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NpPluginInstance* instance = open(c.params);
        ASSERT_NE(instance, nullptr);
        // The odd start value 7 tells an untouched result from a written one: selector 1 succeeds
        // but leaves 7, while selector 0 writes 0.
        int32_t value = 7;
        EXPECT_EQ(instance->getValue(2, &value), 0x21000001u);
        EXPECT_EQ(value, c.dashboard);
        EXPECT_EQ(instance->getValue(3, &value), 0x21000001u);
        EXPECT_EQ(value, c.colour);
        value = 7;
        EXPECT_EQ(instance->getValue(1, &value), 0x21000001u);
        EXPECT_EQ(value, 7);
        EXPECT_EQ(instance->getValue(0, &value), 0x21000001u);
        EXPECT_EQ(value, 0);
        // Selector 4 is past the known ones and gets an error code instead of a value.
        EXPECT_EQ(instance->getValue(4, &value), 0xE1000002u);
    }
}

TEST_F(NpPluginInstanceTest, TheSameWindowAgainSendsOnlyItsSize) {
    NpPluginInstance* instance = open();
    NpHostWindow& window = windows[0];
    ASSERT_EQ(place(instance, window, 320, 240), NPERR_NO_ERROR);
    EXPECT_TRUE(window.hooked());
    ASSERT_EQ(place(instance, window, 400, 300), NPERR_NO_ERROR);
    const auto& log = *views.at(0);
    // Placing the same window twice must not hand it to the view again; the second call arrives as
    // a size event alone.
    EXPECT_EQ(log.windows, 1);
    ASSERT_EQ(log.events.size(), 1u);
    EXPECT_EQ(log.events[0].message, kNpSize);
    // Width sits in the low 16 bits and height above it: 400 + 300 * 65536 = 19661200.
    EXPECT_EQ(log.events[0].lParam, intptr_t(400 | (300 << 16)));
    // Events of the browser's window reach the player through the hook.
    EXPECT_TRUE(window.deliver({kNpMouseMove, 0, 0}));
    EXPECT_EQ(log.events.size(), 2u);
}

TEST_F(NpPluginInstanceTest, SideArrowsGoToTheFocusedInstanceAndAreSwallowed) {
    NpPluginInstance* first = open();
    NpPluginInstance* second = open();
    NpHostWindow &one = windows[0], &two = windows[1];
    // Focus goes to a child of the second window, so the instance has to be found by the window
    // that contains the focus, not by comparing the focused window itself.
    auto& inside = two.addChild(std::make_unique<plat::ui::Window>());
    ASSERT_EQ(place(first, one, 100, 100), NPERR_NO_ERROR);
    ASSERT_EQ(place(second, two, 100, 100), NPERR_NO_ERROR);
    inside.setFocus();
    ASSERT_EQ(plat::ui::Window::focus(), &inside);

    // A true result means the key was swallowed. 0x25 and 0x27 are the left and right arrows.
    EXPECT_TRUE(browser.keyDown(0x25));
    EXPECT_TRUE(browser.keyDown(0x27));
    EXPECT_FALSE(browser.keyDown(0x26));        // up passes
    EXPECT_FALSE(browser.keyDown(0x25, true));  // a release passes
    EXPECT_TRUE(views.at(0)->events.empty());
    ASSERT_EQ(views.at(1)->events.size(), 2u);
    EXPECT_EQ(views.at(1)->events[0].message, kNpKeyDown);
    EXPECT_EQ(views.at(1)->events[0].wParam, 0x25u);
    // With no focused window there is no instance to take the key, so even a side arrow passes.
    plat::ui::Window::clearFocus();
    EXPECT_FALSE(browser.keyDown(0x25));
}

TEST_F(NpPluginInstanceTest, StatusAndUrlsGoToTheBrowserThread) {
    // Streams may come before the window: the calls need none.
    NpPluginInstance* instance = open();
    // Nothing pumps until the thread has been joined, so these calls must queue and return at
    // once; if one waited for the browser thread, the join would hang.
    std::thread engine([&] {
        EXPECT_EQ(instance->showStatus("loading"), 0x21000001u);
        EXPECT_EQ(instance->getURL("http://example.org/a.wrl", "", nullptr), 0x21000001u);
        EXPECT_EQ(instance->getURL("page.html", "_blank", nullptr), 0x21000001u);
    });
    engine.join();
    EXPECT_TRUE(browser.statuses.empty());
    browser.backend.pumpAll();
    EXPECT_EQ(browser.statuses, std::vector<std::string>{"loading"});
    EXPECT_EQ(browser.requests,
              (std::vector<std::string>{"http://example.org/a.wrl|<none>", "page.html|_blank"}));
}

TEST_F(NpPluginInstanceTest, DestroyDropsPendingCallsAndReleasesWaiters) {
    NpPluginInstance* instance = open();
    NpHostWindow& window = windows[0];
    ASSERT_EQ(place(instance, window, 10, 10), NPERR_NO_ERROR);
    // The use count shows whether the queued closure is alive: its captured copy makes it 2, and
    // freeing the closure brings it back to 1.
    auto record = std::make_shared<int>(0);
    EXPECT_EQ(instance->callOnBrowserThread(
                  [record] {
                      ++*record;
                      return 0u;
                  },
                  false),
              1u);
    EXPECT_EQ(record.use_count(), 2);

    // An engine thread waits on the browser thread, which never gets to it.
    std::atomic<uint32_t> waited{0};
    // The read waits for an answer from the browser thread. The loop below holds destroy() back
    // until both calls are queued, so that it really meets a waiter.
    std::thread engine(
        [&] { waited = instance->requestRead(reinterpret_cast<NPStream*>(record.get()), 0, 1); });
    while (instance->pendingCalls() < 2) std::this_thread::yield();

    // This runs on the browser thread with nothing pumped, so destroy() itself must release the
    // waiter with an error; otherwise the join would never return.
    instance->destroy();
    engine.join();
    EXPECT_EQ(waited, 0xE1000003u);
    EXPECT_EQ(instance->pendingCalls(), 0u);
    EXPECT_EQ(record.use_count(), 1);  // the dropped call was freed
    EXPECT_FALSE(window.hooked());

    // After destroy: refused at once, and the pump runs nothing.
    EXPECT_EQ(instance->callOnBrowserThread([] { return 0u; }, false), 0u);
    EXPECT_EQ(instance->showStatus("late"), 0xE1000003u);
    EXPECT_EQ(instance->setFocus(), 0xE1000003u);
    browser.backend.pumpAll();
    // Still 0: the closure was dropped by destroy(), not run by it or by the later pump.
    EXPECT_EQ(*record, 0);
    EXPECT_TRUE(browser.statuses.empty());
}

TEST_F(NpPluginInstanceTest, WaitingCallsRunOnTheBrowserThread) {
    NpPluginInstance* instance = open();
    NpHostWindow& window = windows[0];
    ASSERT_EQ(place(instance, window, 10, 10), NPERR_NO_ERROR);
    // Zero means no answer yet, so the posted function has to return something else for the loop
    // to end. Pumping repeats because the thread may post its call after a pump has found nothing.
    std::atomic<uint32_t> answer{0};
    std::thread engine([&] { answer = instance->callOnBrowserThread([] { return 42u; }, true); });
    while (answer == 0) browser.backend.pumpAll();
    engine.join();
    EXPECT_EQ(answer, 42u);
}

TEST(NpReasonTest, ReasonsMapBothWays) {
    // Reasons 1 and 2 change places between browser and player, while 0 and 7 pass unchanged. Each
    // pair is checked in both directions.
    const int pairs[][2] = {{0, 0}, {1, 2}, {2, 1}, {7, 7}};
    for (const auto& p : pairs) {
        EXPECT_EQ(NpPluginInstance::playerReason(p[0]), p[1]);
        EXPECT_EQ(NpPluginInstance::browserReason(p[1]), p[0]);
    }
}

}  // namespace
