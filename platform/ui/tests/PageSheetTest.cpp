/*
 * Follows property sheet pages through creation, activation, saving, applying and closing. Two
 * pages write each protocol call into one shared journal, and the tests compare it with the
 * expected order. For modal sheets a script is registered before runModal and acts as the user
 * while the sheet is open; modeless sheets are driven directly. The pages belong to the fixture,
 * not to the sheet, so their values can be read after the windows are gone.
 */
#include <platformui/PageSheet.h>
#include <platformui_testing/Harness.h>

#include <gtest/gtest.h>

#include <testsupport/TestPaths.h>
#include <algorithm>

using namespace plat::ui;
using Harness = plat::ui::testing::Harness;

namespace {

// A page that logs the protocol's calls into a shared journal.
class LogPage : public Page {
public:
    LogPage(int id, ControlId edit, std::vector<std::string>& log)
        : Page({"uitest", id}), edit_(edit), log_(log), tag_(std::to_string(id)) {}
    std::string value;
    bool applyResult = true;

    // Runs in both directions: saving copies the edit's text into value, loading copies value into
    // the edit. The journal shows which one it was.
    void exchange(Exchange& dx) override {
        log_.push_back(tag_ + (dx.saving() ? " save" : " load"));
        dx.text(edit_, value);
    }
    bool onInitDialog() override {
        log_.push_back(tag_ + " init");
        return Page::onInitDialog();
    }
    // Logs before it calls the base class, which does the saving; hence a kill entry comes before
    // its save entry.
    bool onKillActive() override {
        log_.push_back(tag_ + " kill");
        return Page::onKillActive();
    }
    // Answers what the test has set, so a page can refuse to let the sheet close.
    bool onApply() override {
        log_.push_back(tag_ + " apply");
        return applyResult;
    }
    void onCancel() override { log_.push_back(tag_ + " cancel"); }

private:
    ControlId edit_;
    std::vector<std::string>& log_;
    std::string tag_;
};

struct PageSheetTest : ::testing::Test {
    PageSheetTest() {
        // The members are built before this body runs, so the pages exist before the root is
        // added. It must be in place by the time a sheet creates their windows from the layouts.
        ResourceStore::instance().addRoot(std::string(NIMBRA_TEST_DIR) + "/resources");
    }
    Harness h;
    // Declared before the pages because they keep references to it; it is then built first and
    // destroyed last.
    std::vector<std::string> log;
    LogPage first{200, 20, log}, second{201, 21, log};
};

}  // namespace

TEST_F(PageSheetTest, PagesAreCreatedOnFirstActivationAndOkAppliesEveryCreatedPage) {
    PageSheet sheet("Props");
    sheet.addPage(&first);
    sheet.addPage(&second);
    h.onModal([&](Window&, Harness& hh) {
        EXPECT_TRUE(first.hasWindow());
        EXPECT_FALSE(second.hasWindow());
        // Leaving the first page and entering the second creates the second page's window, which
        // did not exist until now.
        EXPECT_TRUE(sheet.setActive(1));
        EXPECT_TRUE(second.hasWindow());
        hh.type(second, 21, "two");
        // Back to the first page: it reloads; then OK.
        EXPECT_TRUE(sheet.setActive(0));
        // Drops the entries from opening and switching, so the journal holds just what OK causes.
        log.clear();
        hh.type(first, 20, "one");
        hh.click(sheet, PageSheet::kOk);
        return 0;
    });
    EXPECT_EQ(sheet.runModal(), IDOK);
    // The active page alone is killed and saved, as the second one was saved when it was left.
    // Then both pages are applied in the order they were added.
    EXPECT_EQ(log, (std::vector<std::string>{"200 kill", "200 save", "200 apply", "201 apply"}));
    EXPECT_EQ(first.value, "one");
    EXPECT_EQ(second.value, "two");
    EXPECT_EQ(sheet.activeIndex(), -1);
    EXPECT_FALSE(first.hasWindow());
}

TEST_F(PageSheetTest, ASheetShownAgainCreatesAndInitialisesItsPagesAgain) {
    PageSheet sheet("Props");
    sheet.addPage(&first);
    sheet.addPage(&second);
    for (int showing = 0; showing < 2; ++showing) {
        log.clear();
        // Registered anew for each showing, because runModal needs a script every time.
        h.onModal([&](Window&, Harness&) {
            EXPECT_TRUE(sheet.setActive(1));
            EXPECT_TRUE(sheet.pressOk());
            return 0;
        });
        EXPECT_EQ(sheet.runModal(), IDOK);
        // The first entry of each showing is an init, which proves that the page was built afresh
        // rather than kept from the round before.
        EXPECT_EQ(log.front(), "200 init");
        EXPECT_NE(std::find(log.begin(), log.end(), "201 init"), log.end());
    }
}

TEST_F(PageSheetTest, ApplyFailingKeepsTheSheetOpenAndCancelCancelsCreatedPages) {
    PageSheet sheet("Props");
    sheet.addPage(&first);
    sheet.addPage(&second);
    h.onModal([&](Window&, Harness&) {
        first.applyResult = false;
        // The refused apply keeps the sheet open, so the script can still cancel it, and the
        // result is IDCANCEL.
        EXPECT_FALSE(sheet.pressOk());
        log.clear();
        sheet.pressCancel();
        return 0;
    });
    EXPECT_EQ(sheet.runModal(), IDCANCEL);
    // The second page was never activated and so has no window; it is not told of the cancel.
    EXPECT_EQ(log, std::vector<std::string>{"200 cancel"});
}

TEST_F(PageSheetTest, ReactivationReloadsAndModifiedEnablesApply) {
    PageSheet sheet("Props");
    sheet.addPage(&first);
    sheet.addPage(&second);
    ASSERT_TRUE(sheet.createModeless(nullptr));
    EXPECT_FALSE(sheet.child(PageSheet::kApply)->enabled());
    first.setModified(true);
    EXPECT_TRUE(sheet.child(PageSheet::kApply)->enabled());
    ASSERT_TRUE(sheet.setActive(1));
    log.clear();
    // Set while the page is inactive. The load on return brings it into the edit; without that
    // load the old text would stay.
    first.value = "from code";
    ASSERT_TRUE(sheet.setActive(0));
    EXPECT_EQ(log, (std::vector<std::string>{"201 kill", "201 save", "200 load"}));
    EXPECT_EQ(first.control<EditBox>(20).text(), "from code");
    EXPECT_TRUE(sheet.pressApply());
    EXPECT_FALSE(sheet.child(PageSheet::kApply)->enabled());
    // Removing keeps the page object.
    sheet.removePage(1);
    EXPECT_EQ(sheet.pageCount(), 1);
    EXPECT_FALSE(second.hasWindow());
    EXPECT_EQ(second.sheet(), nullptr);
}

TEST_F(PageSheetTest, NoApplyFlagLeavesTheButtonOut) {
    // The first flag leaves out Apply and the second adds Help.
    PageSheet sheet("Prefs", SheetFlags{true, false});
    sheet.addPage(&first);
    ASSERT_TRUE(sheet.createModeless(nullptr));
    EXPECT_EQ(sheet.child(PageSheet::kApply), nullptr);
    EXPECT_NE(sheet.child(PageSheet::kOk), nullptr);
}

TEST_F(PageSheetTest, NarrowPagesLeaveRoomForTheButtons) {
    // Pages of 180 and 225 pixels are narrower than four buttons.
    for (bool help : {false, true}) {
        PageSheet sheet("Prefs", SheetFlags{false, help});
        sheet.addPage(&first);
        sheet.addPage(&second);
        ASSERT_TRUE(sheet.createModeless(nullptr));
        for (Window* b : sheet.children()) {
            // The pages are children of the sheet as well, and the margin of 7 pixels applies to
            // the buttons.
            if (dynamic_cast<Page*>(b)) continue;
            EXPECT_GE(b->rect().left, 7) << b->text();
            EXPECT_LE(b->rect().right, sheet.rect().width() - 7) << b->text();
        }
        // Closes the sheet before the next round puts the same pages into another one.
        sheet.pressCancel();
    }
}
