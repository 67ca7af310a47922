/*
 * Drives a real GlPanel through a test harness with simulated clicks, keys and time, against a
 * registry file in a scratch directory. Values go in through a second Registry on the same file,
 * as another program would write them, and the panel picks them up at creation or on a poll. A
 * store wrapper can refuse writes, which exercises the failure path while reads still return the
 * real value.
 */
#include <glpanel/GlPanel.h>

#include <platform/Registry.h>
#include <platformui_testing/Harness.h>
#include <testsupport/ScratchDir.h>
#include <testsupport/StreamCapture.h>

#include <gtest/gtest.h>

using namespace plat::ui;

namespace {

// Reads the real store; refuses writes when asked to.
struct RefusingStore : DispatchStore {
    explicit RefusingStore(DispatchStore& s) : inner(s) {}
    DispatchStore& inner;
    bool refuse = false;
    bool read(uint32_t* v) override { return inner.read(v); }
    bool write(uint32_t v) override { return !refuse && inner.write(v); }
};

// The members build on each other in declaration order: the registry needs the file path, each
// store holds a reference to the one before, and the panel refers to the outer store. Reordering
// them would pass references to objects not yet constructed.
struct GlPanelTest : ::testing::Test {
    plat::ui::testing::Harness h;
    testsupport::ScratchDir dir{"glpanel"};
    std::string file = dir.file("registry");
    plat::Registry reg{file};
    RegistryDispatchStore regStore{reg};
    RefusingStore store{regStore};
    GlPanel panel{store};

    void storeValue(uint32_t v) {
        plat::Registry other(file);
        other.load();
        ASSERT_TRUE(other.setDWord(RegistryDispatchStore::kKey, RegistryDispatchStore::kValue, v));
    }
    std::vector<int> checked() {
        std::vector<int> out;
        for (ControlId id = 1000; id <= 1002; ++id)
            if (panel.control<RadioButton>(id).checked()) out.push_back(id);
        return out;
    }
    bool allEnabled() {
        for (ControlId id = 1000; id <= 1002; ++id)
            if (!panel.control<RadioButton>(id).enabled()) return false;
        return true;
    }
};

}  // namespace

TEST_F(GlPanelTest, StoredValueIsShown) {
    struct Case {
        const char* name;
        uint32_t stored;
        std::vector<int> checked;
    } cases[] = {{"automatic", 0, {1000}},
                 {"software", 1, {1001}},
                 {"hardware", 2, {1002}},
                 {"unknown value", 5, {}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        storeValue(c.stored);
        // A fresh panel for each case starts with nothing shown, so no case depends on the value
        // displayed by the one before.
        GlPanel p(store);
        ASSERT_TRUE(p.createModeless());
        for (ControlId id = 1000; id <= 1002; ++id) {
            EXPECT_EQ(p.control<RadioButton>(id).checked(),
                      std::find(c.checked.begin(), c.checked.end(), id) != c.checked.end());
            EXPECT_TRUE(p.control<RadioButton>(id).enabled());
        }
        p.destroy();
    }
}

TEST_F(GlPanelTest, MissingValueReportsEachPollAndTheFirstClickCreatesIt) {
    testsupport::StreamCapture err(stderr);
    ASSERT_TRUE(panel.createModeless());
    // Two polls of 1000 ms fit in 2000 ms; with the read made at creation that gives three failure
    // messages.
    h.advance(2000);
    EXPECT_TRUE(checked().empty());
    h.click(panel, 1001);
    std::string text = err.text();
    size_t n = 0;
    for (size_t at = 0; (at = text.find("updateUi: QueryValue failed.\n", at)) != std::string::npos;
         ++at)
        ++n;
    EXPECT_EQ(n, 3u);  // at start and at each of the two polls
    plat::Registry check(file);
    check.load();
    // Starts at a value other than the expected 1, so the check below can't pass on a leftover.
    uint32_t v = 9;
    EXPECT_TRUE(check.getDWord(RegistryDispatchStore::kKey, RegistryDispatchStore::kValue, &v));
    EXPECT_EQ(v, 1u);
    // No time has passed since the click, so the check mark comes from the button itself and not
    // from a poll.
    EXPECT_EQ(checked(), std::vector<int>{1001});
}

TEST_F(GlPanelTest, AnotherWritersChangeShowsWithinOnePoll) {
    storeValue(0);
    ASSERT_TRUE(panel.createModeless());
    EXPECT_EQ(checked(), std::vector<int>{1000});
    storeValue(2);
    // Stopping at 999 ms and then adding 1 pins the poll to exactly 1000 ms: the old value must
    // still show just before it.
    h.advance(999);
    EXPECT_EQ(checked(), std::vector<int>{1000});
    h.advance(1);
    EXPECT_EQ(checked(), std::vector<int>{1002});
    EXPECT_TRUE(allEnabled());
}

TEST_F(GlPanelTest, RefusedWriteIsReportedAndTheNextPollShowsTheStoredValue) {
    storeValue(0);
    ASSERT_TRUE(panel.createModeless());
    store.refuse = true;
    testsupport::StreamCapture err(stderr);
    h.click(panel, 1002);
    EXPECT_EQ(err.text(), "GlPanel: Can't set value!\n");
    EXPECT_EQ(checked(), std::vector<int>{1002});  // as clicked, until the poll
    h.advance(1000);
    // The stored value is still 0, the one shown before the click. The poll redraws it only
    // because the failed write reset lastShown_ to -1; with 0 kept there, updateUi would return
    // early and button 1002 would stay checked.
    EXPECT_EQ(checked(), std::vector<int>{1000});
    // Clicking the checked button writes the same value again.
    store.refuse = false;
    h.click(panel, 1000);
    uint32_t v = 7;
    ASSERT_TRUE(regStore.read(&v));
    EXPECT_EQ(v, 0u);
}

TEST_F(GlPanelTest, RadioButtonsNeverTakeTheFocus) {
    storeValue(1);
    ASSERT_TRUE(panel.createModeless());
    EXPECT_EQ(Window::focus(), nullptr);
    // The loop covers both the button already checked (1001) and the two unchecked ones.
    for (ControlId id = 1000; id <= 1002; ++id) {
        h.click(panel, id);
        EXPECT_FALSE(panel.control<RadioButton>(id).hasFocus());
    }
    h.key(panel, 0, Key::Tab);
    h.key(panel, 0, Key::Tab, Mods{true, false, false});
    EXPECT_EQ(Window::focus(), nullptr);
    // Escape and Return do nothing to the panel.
    h.key(panel, 0, Key::Escape);
    h.key(panel, 0, Key::Return);
    EXPECT_TRUE(panel.visible());
}

TEST_F(GlPanelTest, ClosingEndsTheProgramWithZero) {
    ASSERT_TRUE(panel.createModeless());
    panel.userClose();
    // The close handler has asked the backend to quit, so pumping must report the end of the loop.
    EXPECT_FALSE(h.backend().pumpOne(0));
    EXPECT_EQ(h.backend().exitCode(), 0);
}
