#include <app/KxSplitterWnd.h>

#include <gtest/gtest.h>
#include <platformui_testing/Harness.h>

#include <optional>
#include <vector>

namespace {

std::vector<plat::ui::ControlId> splitterIds(const KxSplitterWnd& grid) {
    std::vector<plat::ui::ControlId> ids;
    for (int r = 0; r < grid.rows(); ++r)
        for (int c = 0; c < grid.columns(); ++c) ids.push_back(grid.cellId(r, c));
    return ids;
}

TEST(KxSplitterWndTest, HiddenColumnMovesPastTheGridAndComesBackWithItsWidth) {
    plat::ui::testing::Harness harness;
    KxSplitterWnd grid(1, 2, 2);
    grid.setRect({0, 0, 400, 300});
    grid.setColumnSize(0, 150, 10);
    grid.layout();
    const int width = grid.columnInfo(1).current;
    ASSERT_GT(width, 0);

    grid.hideColumn(1);
    EXPECT_EQ(grid.hiddenColumn(), 1);
    EXPECT_TRUE(grid.columnInfo(1).hidden);
    EXPECT_EQ(splitterIds(grid),
              (std::vector<plat::ui::ControlId>{0xE900, 0xE902, 0xE910, 0xE912}));
    grid.hideColumn(0);  // one hidden column at a time
    EXPECT_EQ(grid.hiddenColumn(), 1);

    grid.showHidden();
    EXPECT_EQ(grid.hiddenColumn(), -1);
    EXPECT_FALSE(grid.columnInfo(1).hidden);
    EXPECT_EQ(splitterIds(grid),
              (std::vector<plat::ui::ControlId>{0xE900, 0xE901, 0xE910, 0xE911}));
    EXPECT_EQ(grid.columnInfo(1).ideal, width);
}

TEST(KxSplitterWndTest, RowAndColumnTogetherAndNothingHidden) {
    plat::ui::testing::Harness harness;
    KxSplitterWnd grid(1, 2, 2);
    grid.setRect({0, 0, 400, 300});
    grid.layout();
    const int column0 = grid.columnInfo(0).current;

    grid.showHidden();  // nothing hidden: nothing changes
    EXPECT_EQ(grid.columnInfo(0).current, column0);
    EXPECT_EQ(splitterIds(grid),
              (std::vector<plat::ui::ControlId>{0xE900, 0xE901, 0xE910, 0xE911}));

    grid.hideRowAndColumn(0, 0);
    EXPECT_EQ(splitterIds(grid),
              (std::vector<plat::ui::ControlId>{0xE902, 0xE921, 0xE912, 0xE900}));
    grid.hideRow(5);  // out of range
    EXPECT_EQ(grid.hiddenRow(), 0);
    grid.showHidden();
    EXPECT_EQ(grid.hiddenRow(), -1);
    EXPECT_EQ(grid.hiddenColumn(), -1);
    EXPECT_EQ(splitterIds(grid),
              (std::vector<plat::ui::ControlId>{0xE900, 0xE901, 0xE910, 0xE911}));
}

TEST(KxSplitterWndTest, UserBarDragTellsTheOwnerAndCodeDoesNot) {
    plat::ui::testing::Harness harness;
    KxSplitterWnd grid(1, 2, 2);
    grid.setRect({0, 0, 400, 300});
    grid.layout();
    int told = 0;
    grid.setOwnerFrame([&] { ++told; });
    const int bar = grid.columnInfo(0).current;
    EXPECT_EQ(grid.barAt({bar + 1, 10}), plat::ui::Orientation::Vertical);
    EXPECT_EQ(grid.barAt({bar - 1, 10}), std::nullopt);

    grid.userDragBar(plat::ui::Orientation::Vertical, 100);
    EXPECT_FLOAT_EQ(grid.columnFraction(), 0.25f);
    EXPECT_EQ(told, 1);
    grid.userDragBar(plat::ui::Orientation::Horizontal, 60);
    EXPECT_FLOAT_EQ(grid.rowFraction(), 0.2f);
    EXPECT_EQ(told, 2);
    grid.setColumnFraction(0.5f);
    grid.setRect({0, 0, 800, 600});
    EXPECT_FLOAT_EQ(grid.columnFraction(), 0.5f);
    EXPECT_EQ(told, 2);

    grid.hideColumn(1);  // no bar beside a hidden column
    EXPECT_EQ(grid.barAt({grid.columnInfo(0).current + 1, 10}), std::nullopt);
}

}  // namespace
