/*
 * Exercises a page host that takes over a placeholder control, the layout calculation of a dialog
 * bar, and the bar itself while docked and floating. The fixture creates a live host dialog from
 * template 310, which serves as parent in both the page tests and the bar test. The layout test
 * needs no window: it passes sizes in and compares the computed rectangles. The bar test then
 * checks the same 13 pixel growth on real windows.
 */
#include <managers/KxCDialogBar.h>
#include <managers/KxDynamicDlgItem.h>
#include <managers/KxResourceMgr.h>
#include <platformui_testing/Harness.h>

#include "KxTestResources.h"

#include <gtest/gtest.h>

using plat::ui::Rect;
using plat::ui::Size;

namespace {

class KxPageHostTest : public ::testing::Test {
protected:
    void SetUp() override {
        kxStartTestResources({"kxtest"});
        // A fatal assertion inside a helper leaves only that helper, so SetUp has to ask for it
        // before it creates a dialog from resources that may not be there.
        if (HasFatalFailure()) return;
        ASSERT_TRUE(host.Create(310u, nullptr));
    }
    void TearDown() override { KxResourceMgr::reset(); }

    plat::ui::testing::Harness harness;
    KxCDialog host{QbString("kxtest"), nullptr};
};

TEST_F(KxPageHostTest, TakesThePlaceholdersPlace) {
    KxDynamicDlgItem item;
    EXPECT_FALSE(item.SetDlgItem(&host, 999));
    EXPECT_FALSE(item.SetDlgItem(nullptr, 311));
    // The two refused calls above must leave the item usable. On success it takes the
    // placeholder's rectangle and parent, and the placeholder is hidden, not destroyed.
    ASSERT_TRUE(item.SetDlgItem(&host, 311));
    EXPECT_EQ(item.rect(), host.child(311)->rect());
    EXPECT_FALSE(host.child(311)->visible());
    EXPECT_EQ(item.parent(), &host);
}

TEST_F(KxPageHostTest, InsertRemoveAndActivate) {
    KxDynamicDlgItem item;
    ASSERT_TRUE(item.SetDlgItem(&host, 311));
    KxCDialog a(QbString("kxtest"), nullptr), b(QbString("kxtest"), nullptr),
        c(QbString("kxtest"), nullptr), broken(QbString("kxtest"), nullptr);

    // At 0 of an empty host: appended and active.
    EXPECT_EQ(item.InsertPage(0, &a, 320), 0);
    EXPECT_EQ(item.GetActivePage(), &a);
    EXPECT_TRUE(a.visible());
    EXPECT_EQ(item.AddPage(&b, 320), 1);
    EXPECT_FALSE(b.visible());
    // A negative index and a template that cannot be found both answer -1, and the count below
    // shows that neither leaves a page behind.
    EXPECT_EQ(item.InsertPage(-1, &c, 320), -1);
    EXPECT_EQ(item.AddPage(&broken, 4242), -1);
    EXPECT_EQ(item.GetPageCount(), 2);

    // Inserting before the active page keeps that page active.
    EXPECT_EQ(item.InsertPage(0, &c, 320), 0);
    EXPECT_EQ(item.GetActivePage(), &a);
    // The order is now c, a, b, so the active index moves from 0 to 1 along with its page.
    EXPECT_EQ(item.GetActiveIndex(), 1);

    // With three pages the last index is 2, so 3 is the first one out of range.
    EXPECT_FALSE(item.SetActivePage(3));
    EXPECT_TRUE(item.SetActivePage(&b));
    EXPECT_FALSE(a.visible());
    EXPECT_TRUE(b.visible());

    // Removing the shown page activates the first one; the object is kept.
    EXPECT_TRUE(item.RemovePage(&b));
    EXPECT_EQ(b.parent(), nullptr);
    // After b is gone the order is c, a, which makes c the page at index 0.
    EXPECT_EQ(item.GetActivePage(), &c);
    EXPECT_FALSE(item.RemovePage(&b));
    EXPECT_TRUE(item.RemovePage(0));
    // Removing index 0 again takes a, which moved up when c left. The host is then empty and
    // reports a null page and index -1.
    EXPECT_TRUE(item.RemovePage(0));
    EXPECT_EQ(item.GetActivePage(), nullptr);
    EXPECT_EQ(item.GetActiveIndex(), -1);
    EXPECT_FALSE(item.RemovePage(0));
}

TEST(KxDialogBarLayoutTest, DecorationsByDocking) {
    const Size saved{100, 30};
    const Rect item{4, 4, 84, 16};
    // Docking adds 13 pixels along the bar: horizontally 100 + 13 = 113 and the item moves from 4
    // to 17, vertically 30 + 13 = 43 and its top moves from 4 to 17. Floating returns the saved
    // size and item unchanged. Without a hosted item the bar takes the size passed in, 120 x 40,
    // with no growth.
    struct Case {
        const char* name;
        bool floating, horizontal, hosted;
        Size bar;
        Rect item, gripper;
        plat::ui::Point close;
        int marginX, marginY;
    } cases[] = {
        {"horizontal",
         false,
         true,
         true,
         {113, 30},
         {17, 4, 97, 16},
         {6, 21, 13, 24},
         {3, 3},
         0,
         19},
        {"vertical",
         false,
         false,
         true,
         {100, 43},
         {4, 17, 84, 29},
         {8, 6, 82, 13},
         {84, 3},
         19,
         0},
        {"floating", true, true, true, saved, item, {}, {0, 0}, 0, 0},
        {"horizontal, no item", false, true, false, {120, 40}, {}, {6, 21, 13, 34}, {3, 3}, 0, 19},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const KxDialogBarLayout l =
            kxDialogBarLayout(c.floating, c.horizontal, {120, 40}, c.hosted, saved, item);
        EXPECT_EQ(l.bar.width, c.bar.width);
        EXPECT_EQ(l.bar.height, c.bar.height);
        // Without a hosted item the item rectangle carries no expectation, so it is not compared.
        if (c.hosted) {
            EXPECT_EQ(l.item, c.item);
        }
        EXPECT_EQ(l.gripper, c.gripper);
        EXPECT_EQ(l.closeShown, !c.floating);
        EXPECT_EQ(l.close, c.close);
        EXPECT_EQ(l.marginX, c.marginX);
        EXPECT_EQ(l.marginY, c.marginY);
    }
}

TEST_F(KxPageHostTest, DockedBarGrowsAndFloatingRestoresTheSavedSize) {
    KxCDialogBar bar(QbString("kxtest"), 330, 6);
    EXPECT_FALSE(bar.Create(nullptr));
    ASSERT_TRUE(bar.Create(&host));
    EXPECT_FALSE(bar.Create(&host));
    EXPECT_EQ(bar.text(), "Test bar");
    EXPECT_EQ(bar.id(), 330);
    plat::ui::Window* edit = bar.content().child(331);
    ASSERT_TRUE(edit);
    // Taken before SetDlgItem, which enlarges the bar and moves the control; every later size is
    // measured against these two.
    const Rect savedBar = bar.rect(), savedEdit = edit->rect();

    ASSERT_TRUE(bar.SetDlgItem(edit));
    EXPECT_EQ(bar.rect().width(), savedBar.width() + 13);
    EXPECT_EQ(edit->rect().left, savedEdit.left + 13);
    EXPECT_TRUE(bar.child(KxCDialogBar::kCloseButton)->visible());

    bar.floatAt({200, 200});
    EXPECT_EQ(bar.rect().width(), savedBar.width());
    EXPECT_EQ(bar.rect().height(), savedBar.height());
    EXPECT_EQ(edit->rect(), savedEdit);
    EXPECT_FALSE(bar.child(KxCDialogBar::kCloseButton)->visible());

    // The left side makes the bar vertical, so the 13 pixels go to the height and the width stays
    // as saved.
    bar.dock(plat::ui::DockSide::Left);
    EXPECT_EQ(bar.rect().height(), savedBar.height() + 13);
    EXPECT_EQ(bar.rect().width(), savedBar.width());

    // The close button hides the bar.
    harness.click(bar, KxCDialogBar::kCloseButton);
    EXPECT_FALSE(bar.visible());
}

}  // namespace
