/*
 * Checks the arithmetic that fits a dialog layout to its text: the vertical base for a line
 * height, the placing of controls at their best sizes, and the size the dialog then needs. The
 * results build on one another: fitCells answers new rectangles in the order of its cells, and
 * fitExtent compares such rectangles with the original cells. The tests use plain numbers, so they
 * need neither a window nor a harness.
 */
#include <platformui/Fit.h>

#include <gtest/gtest.h>

using namespace plat::ui;

// The exact value guards against a base larger than needed, and the inequality shows why it may
// not be smaller: the line computed back from it must still hold the text. A line height of 0 gets
// a base of 1, not 0.
TEST(FitTest, VerticalBaseHoldsTheLineHeight) {
    struct Case {
        int lineHeight, base;
    } cases[] = {{19, 13}, {20, 14}, {34, 23}, {36, 24}, {0, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lineHeight);
        EXPECT_EQ(verticalBaseFor(c.lineHeight), c.base);
        // The layouts' line height in pixels, as the mapping computes it.
        EXPECT_GE(kLineHeightDlu * verticalBaseFor(c.lineHeight) / 8, c.lineHeight);
    }
}

TEST(FitTest, PlacesEachControlAtLeastAtItsBestSize) {
    // Edit and spin button stand side by side with a gap of one pixel: the edit ends at 182 and
    // the spin starts at 183. The cases below keep that gap.
    const Rect label = Rect::xywh(9, 13, 90, 18), edit = Rect::xywh(105, 10, 77, 34),
               spin = Rect::xywh(183, 10, 12, 34);
    // The spin button that needs 40 pixels has 12, so it lacks 28. An edit of 77 with no width of
    // its own to keep gives all 28: it ends 49 wide and the spin starts at 183 - 28 = 155. An edit
    // that needs 70 can give 7, so the spin starts at 176 and the other 21 pixels go to the right.
    struct Case {
        const char* what;
        // A cell holds the layout's rectangle, the control's best size, whether it is a combo box
        // and whether it is visible. A best size of 0 asks for nothing in that direction, so the
        // cell's own measure stands.
        std::vector<FitCell> cells;
        std::vector<Rect> placed;
    } cases[] = {
        {"cells that hold their controls stay", {{edit, {0, 34}}, {spin, {12, 34}}}, {edit, spin}},
        {"a spin button takes its width from the edit on its left",
         {{label, {90, 18}}, {edit, {0, 34}}, {spin, {40, 34}}},
         {label, Rect::xywh(105, 10, 49, 34), Rect::xywh(155, 10, 40, 34)}},
        {"the buddy keeps its best width; the rest grows to the right",
         {{edit, {70, 34}}, {spin, {40, 34}}},
         {Rect::xywh(105, 10, 70, 34), Rect::xywh(176, 10, 40, 34)}},
        {"what grows to the right pushes its row along, keeping the gap",
         {{Rect::xywh(9, 10, 60, 20), {80, 20}},
          {Rect::xywh(75, 10, 30, 20), {0, 0}},
          {Rect::xywh(9, 40, 30, 20), {0, 0}}},
         {Rect::xywh(9, 10, 80, 20), Rect::xywh(95, 10, 30, 20), Rect::xywh(9, 40, 30, 20)}},
        {"what grows downwards pushes its column down, keeping the gap",
         {{Rect::xywh(9, 10, 60, 20), {0, 30}},
          {Rect::xywh(30, 35, 60, 20), {0, 0}},
          {Rect::xywh(100, 35, 30, 20), {0, 0}}},
         {Rect::xywh(9, 10, 60, 30), Rect::xywh(30, 45, 60, 20), Rect::xywh(100, 35, 30, 20)}},
        {"no buddy in the row: it grows to the right",
         {{Rect::xywh(9, 100, 60, 20), {0, 0}}, {spin, {40, 34}}},
         {Rect::xywh(9, 100, 60, 20), Rect::xywh(183, 10, 40, 34)}},
        {"a hidden buddy yields nothing",
         {{edit, {0, 34}, false, false}, {spin, {40, 34}}},
         {edit, Rect::xywh(183, 10, 40, 34)}},
        {"a combo box is as high as it draws, lower or higher than its cell",
         {{Rect::xywh(105, 100, 90, 98), {80, 36}, true},
          {Rect::xywh(105, 100, 90, 20), {80, 36}, true}},
         {Rect::xywh(105, 100, 90, 36), Rect::xywh(105, 100, 90, 36)}},
        {"a control too low grows downwards",
         {{Rect::xywh(9, 10, 90, 20), {60, 24}}},
         {Rect::xywh(9, 10, 90, 24)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(fitCells(c.cells), c.placed);
    }
}

TEST(FitTest, ExtentGrowsOnlyPastTheTable) {
    std::vector<FitCell> cells = {{Rect::xywh(9, 16, 90, 34), {}},
                                  {Rect::xywh(120, 60, 80, 20), {}}};
    // Everything inside: the table's size holds.
    EXPECT_EQ(fitExtent({300, 200}, cells, {cells[0].cell, cells[1].cell}), (Size{300, 200}));
    // Past the right and bottom edges: grown by the layout's margins (9 and 16).
    EXPECT_EQ(fitExtent({150, 70}, cells, {cells[0].cell, Rect::xywh(120, 60, 80, 30)}),
              (Size{209, 106}));
    // Only the bottom row shown yet: grown by the margin below it, not by
    // the row's distance from the top.
    const std::vector<FitCell> row = {{Rect::xywh(145, 541, 75, 23), {}}};
    // In the layout the row ends at 564 in a table 571 high, which leaves a margin of 7. Placed,
    // it ends at 575, so the height becomes 575 + 7 = 582. The width stays, as the row ends at
    // 220.
    EXPECT_EQ(fitExtent({389, 571}, row, {Rect::xywh(145, 541, 75, 34)}), (Size{389, 582}));
    // Hidden controls do not count.
    cells[1].visible = false;
    // Visibility is read from the cells, because the placed rectangles carry none. Without the
    // second cell the rest ends at 99 and 50, inside 150 x 70.
    EXPECT_EQ(fitExtent({150, 70}, cells, {cells[0].cell, Rect::xywh(120, 60, 80, 30)}),
              (Size{150, 70}));
}
