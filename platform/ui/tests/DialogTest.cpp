#include <platformui/Dialog.h>
#include <platformui_testing/Harness.h>

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <testsupport/TestPaths.h>
#include <algorithm>
#include <thread>

using namespace plat::ui;
using Harness = plat::ui::testing::Harness;

namespace {

// The layout of tests/resources/uitest, with a recorded exchange.
class TestDialog : public Dialog {
public:
    TestDialog() : Dialog({"uitest", 100}) {}
    std::string name = "abc";
    int flag = 1, choice = 1, pick = -1;
    bool failName = false;
    std::vector<std::pair<ControlId, int>> commands;
    std::vector<unsigned> users;

    void exchange(Exchange& dx) override {
        dx.text(10, name);
        if (dx.saving() && failName) dx.fail();
        dx.check(11, flag);
        dx.radio(12, choice);
        dx.comboIndex(15, pick);
    }
    bool onInitDialog() override {
        control<ComboBox>(15).addItem("a");
        control<ComboBox>(15).addItem("b");
        return Dialog::onInitDialog();
    }
    bool onCommand(ControlId id, int code) override {
        commands.emplace_back(id, code);
        return Dialog::onCommand(id, code);
    }
    void onUser(unsigned msg, intptr_t, intptr_t) override { users.push_back(msg); }
};

struct Fixture : ::testing::Test {
    Fixture() { ResourceStore::instance().addRoot(std::string(NIMBRA_TEST_DIR) + "/resources"); }
    Harness h;
};

using DialogTest = Fixture;

}  // namespace

TEST_F(DialogTest, ExchangeLoadsAndSavesEveryKind) {
    TestDialog d;
    ASSERT_TRUE(d.createModeless());
    EXPECT_EQ(d.control<EditBox>(10).text(), "abc");
    EXPECT_EQ(d.control<CheckBox>(11).check(), 1);
    EXPECT_TRUE(d.control<RadioButton>(13).checked());
    EXPECT_EQ(d.control<ComboBox>(15).current(), -1);
    // The first tab stop has the focus.
    EXPECT_TRUE(d.control<EditBox>(10).hasFocus());

    h.type(d, 10, "xy");
    h.click(d, 11);
    h.click(d, 14);
    h.select(d, 15, 1);
    ASSERT_TRUE(d.updateData(true));
    EXPECT_EQ(d.name, "xy");
    EXPECT_EQ(d.flag, 0);
    EXPECT_EQ(d.choice, 2);
    EXPECT_EQ(d.pick, 1);
    // No radio checked gives -1.
    for (ControlId id : {12, 13, 14}) d.control<RadioButton>(id).setChecked(false);
    d.updateData(true);
    EXPECT_EQ(d.choice, -1);
}

TEST_F(DialogTest, FailureStopsTheExchangeAndFocusesTheControl) {
    TestDialog d;
    ASSERT_TRUE(d.createModeless());
    d.control<CheckBox>(11).setFocus();
    d.flag = 7;
    d.failName = true;
    EXPECT_FALSE(d.updateData(true));
    EXPECT_EQ(d.flag, 7);  // nothing after the failing control was read
    EXPECT_TRUE(d.control<EditBox>(10).hasFocus());
}

TEST_F(DialogTest, NotificationsAreDroppedDuringTheExchangeUnlessBypassed) {
    TestDialog d;
    ASSERT_TRUE(d.createModeless());
    d.commands.clear();
    d.name = "new";
    d.updateData(false);  // setting the text sends TextChanged, locked out
    EXPECT_TRUE(d.commands.empty());
    EditBox& edit = d.control<EditBox>(10);
    d.name = "again";
    struct Hooks : EditHooks {
    } hooks;
    edit.attach(&hooks);
    d.updateData(false);
    EXPECT_TRUE(d.commands.empty());
    edit.attach(nullptr);
    // Outside the exchange the same change arrives; a bypassing control always does.
    edit.replaceText("x");
    EXPECT_EQ(d.commands, (std::vector<std::pair<ControlId, int>>{{10, code::TextChanged}}));
}

TEST_F(DialogTest, KeysFollowTheDialogManager) {
    TestDialog d;
    ASSERT_TRUE(d.createModeless());
    h.key(d, 10, Key::Tab);
    EXPECT_TRUE(d.control<CheckBox>(11).hasFocus());
    h.key(d, 11, Key::Tab, Mods{true, false, false});
    EXPECT_TRUE(d.control<EditBox>(10).hasFocus());
    // A window that refuses the focus is no tab stop.
    d.control<CheckBox>(11).setRefuseFocus(true);
    h.key(d, 10, Key::Tab);
    EXPECT_TRUE(d.control<RadioButton>(12).hasFocus());
    // Return presses the default button: OK saves and hides a modeless dialog.
    h.type(d, 10, "typed");
    h.key(d, 10, Key::Return);
    EXPECT_EQ(d.name, "typed");
    EXPECT_FALSE(d.visible());
}

TEST_F(DialogTest, ClickTakesTheFocusFirstAndStopsWhenItIsKept) {
    TestDialog d;
    ASSERT_TRUE(d.createModeless());
    struct Keeper : EditHooks {
        void onKillFocus(EditBox& e, Window*) override { e.setFocus(); }
    } keeper;
    d.control<EditBox>(10).attach(&keeper);
    d.control<EditBox>(10).setFocus();
    auto clicks = [&] {
        return std::count(d.commands.begin(), d.commands.end(),
                          std::pair<ControlId, int>{11, code::Clicked});
    };
    h.click(d, 11);
    EXPECT_EQ(clicks(), 0);
    EXPECT_EQ(d.control<CheckBox>(11).check(), 1);
    d.control<EditBox>(10).attach(nullptr);
    h.click(d, 11);
    EXPECT_EQ(clicks(), 1);
    EXPECT_EQ(d.control<CheckBox>(11).check(), 0);
}

TEST_F(DialogTest, ModalRunsItsScriptAndAnswersTheResult) {
    TestDialog d;
    h.onModal([](Window& w, Harness& hh) {
        auto& dlg = dynamic_cast<TestDialog&>(w);
        hh.type(dlg, 10, "modal");
        hh.click(dlg, IDOK);
        return -5;
    });
    EXPECT_EQ(d.runModal(), IDOK);
    EXPECT_EQ(d.name, "modal");
    EXPECT_FALSE(d.live());
    // A modal loop without a script fails the test instead of hanging it.
    TestDialog other;
    EXPECT_NONFATAL_FAILURE(other.runModal(), "modal loop without a script: (uitest, 100)");
}

TEST_F(DialogTest, PostsRunOnTheUiThreadAndNeverReachADestroyedWindow) {
    auto d = std::make_unique<TestDialog>();
    ASSERT_TRUE(d->createModeless());
    std::thread other([&] { d->sendOrPostUser(1025, 0, 0); });
    other.join();
    EXPECT_TRUE(d->users.empty());
    h.pump();
    EXPECT_EQ(d->users, std::vector<unsigned>{1025});
    d->sendOrPostUser(1026, 0, 0);  // on the UI thread: at once
    EXPECT_EQ(d->users.size(), 2u);

    bool ran = false;
    d->post([&] { ran = true; });
    d.reset();
    h.pump();
    EXPECT_FALSE(ran);
}
