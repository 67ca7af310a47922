/*
 * Checks pop-up menus and cursors without a user. A script set with onMenu stands in for the
 * choice: it receives the menu and the point where it is shown, and the id it returns becomes the
 * result of the track call. A script serves one menu, so it is set again before the next one is
 * shown. The cursor test covers loading by module and id, and handing the result to a window.
 */
#include <platformui/Cursor.h>
#include <platformui/Menu.h>
#include <platformui_testing/Harness.h>

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

using namespace plat::ui;
using Harness = plat::ui::testing::Harness;

TEST(MenuTest, APopUpAnswersTheChosenIdOrZero) {
    Harness h;
    Window owner;
    Menu menu;
    menu.append(3000, "Entry", false);
    // The two flags are the check mark and the column break, as the script below reads them back.
    menu.append(3001, "Current", true, true);
    h.onMenu([](const Menu& shown, Point at) {
        EXPECT_EQ(at, (Point{5, 7}));
        EXPECT_EQ(shown.entries().size(), 2u);
        EXPECT_TRUE(shown.entries()[1].checked);
        EXPECT_TRUE(shown.entries()[1].columnBreak);
        return 3001;
    });
    EXPECT_EQ(menu.trackAbove(owner, {5, 7}), 3001);
    h.onMenu([](const Menu&, Point) { return 0; });
    EXPECT_EQ(menu.trackAbove(owner, {5, 7}), 0);
    // An empty menu is not shown; an unscripted one fails the test.
    EXPECT_EQ(Menu().trackAbove(owner, {0, 0}), 0);
    // Both scripts are used up by now, so this menu finds none. The failure is caught here and
    // must name the number of entries.
    EXPECT_NONFATAL_FAILURE(menu.trackAbove(owner, {0, 0}), "pop-up menu of 2 entries");
}

// A drop menu at the pointer: items and separators reach the script, which
// answers as the user would.
TEST(MenuTest, AMenuAtThePointerAnswersTheChosenIdOrZero) {
    Harness h;
    Window owner;
    Menu menu;
    menu.append(1, "Start");
    menu.appendSeparator();
    menu.append(2, "Reset");
    h.onMenu([](const Menu& shown, Point at) {
        EXPECT_EQ(at, (Point{40, 12}));
        EXPECT_EQ(shown.entries().size(), 3u);
        EXPECT_TRUE(shown.entries()[1].separator);
        EXPECT_EQ(shown.entries()[2].text, "Reset");
        return shown.entries()[2].id;
    });
    EXPECT_EQ(menu.trackAtPointer(owner, {40, 12}), 2);
    h.onMenu([](const Menu&, Point) { return 0; });
    EXPECT_EQ(menu.trackAtPointer(owner, {40, 12}), 0);
    // No script is waiting at this point, and none is needed, since an empty menu answers 0 before
    // one is asked for.
    EXPECT_EQ(Menu().trackAtPointer(owner, {0, 0}), 0);
    EXPECT_NONFATAL_FAILURE(menu.trackAtPointer(owner, {0, 0}), "pop-up menu of 3 entries");
}

TEST(CursorTest, CursorsComeFromTheModuleWithTheirHotspot) {
    Harness h;
    const Cursor* hand = Cursor::load("playercore", 292);
    ASSERT_NE(hand, nullptr);
    // The same pointer must come back, not an equal copy; loaded cursors can then be compared by
    // address, as the window check at the end does.
    EXPECT_EQ(Cursor::load("playercore", 292), hand) << "read once";
    EXPECT_FALSE(hand->isArrow());
    EXPECT_TRUE(hand->image().contains(hand->hotspot().x, hand->hotspot().y));
    EXPECT_EQ(hand->image().pixel(31, 0), Cursor::kTransparent);
    EXPECT_EQ(hand->id(), 292);
    // An id the module does not have and a module that does not exist both answer null, so callers
    // must check before use.
    EXPECT_EQ(Cursor::load("playercore", 238), nullptr);
    EXPECT_EQ(Cursor::load("no-such-module", 292), nullptr);
    EXPECT_TRUE(Cursor::arrow()->isArrow());

    Window w;
    w.setCursor(hand);
    EXPECT_EQ(w.cursor(), hand);
}
