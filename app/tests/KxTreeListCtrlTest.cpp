// The tree-list control: its row order (numbers inside names, case, the
// header's toggle), cell texts that end in "..." when too wide, the item's
// column texts, and the icon click that switches a file only when the
// command is done.

#include <app/KxTreeListCtrl.h>
#include <platformui/Canvas.h>
#include <platformui_testing/Harness.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

namespace tl = kx_tree_list;

std::vector<std::string> treeTexts(const KxTreeListCtrl& tree, KxTreeListCtrl::Item parent) {
    std::vector<std::string> texts;
    for (KxTreeListCtrl::Item item : tree.children(parent))
        texts.push_back(tree.getItemText(item, 0));
    return texts;
}

TEST(KxTreeListCompare, NumbersInsideNamesThenTextIgnoringCase) {
    struct Case {
        const char* a;
        const char* b;
        int ascending;
    };
    for (const Case& c :
         {Case{"img2", "img10", -1}, Case{"img10", "IMG3", -1}, Case{"img2", "IMG3", -1},
          Case{"abc", "ABC", 0}, Case{"file", "file1", -1}, Case{"x007", "x7", -1},
          Case{"n99999999999999999999", "n100000000000000000000", -1}}) {
        SCOPED_TRACE(std::string(c.a) + " vs " + c.b);
        EXPECT_EQ(tl::compare(c.a, c.b, true), c.ascending);
        EXPECT_EQ(tl::compare(c.a, c.b, false), -c.ascending);
    }
}

TEST(KxTreeListFitText, TooWideTextEndsInEllipsis) {
    const auto measure = [](const std::string& s) { return int(s.size()) * 5; };
    EXPECT_EQ(tl::fitText("short", 40, measure), "short");
    // 12 characters are 60 pixels; the cell leaves 40 - 8: six fit, one
    // more goes for the dots.
    EXPECT_EQ(tl::fitText("abcdefghijkl", 40, measure), "abcde...");
    EXPECT_EQ(tl::fitText("abc", 4, measure), "...");
}

TEST(KxTreeListItemTexts, ColumnsAreSeparatedSegments) {
    KxTreeListItem item;
    item.setText(2, "c");
    EXPECT_EQ(item.getText(0), "");
    EXPECT_EQ(item.getText(2), "c");
    item.setText(0, "a");
    item.setText(2, "cc");
    EXPECT_EQ(item.getText(0), "a");
    EXPECT_EQ(item.getText(2), "cc");
    EXPECT_EQ(item.getText(5), "");
    EXPECT_EQ(KxTreeListItem(item).getText(2), "cc");
}

TEST(KxTreeListImages, CopyLinkStatesAndSortToggle) {
    EXPECT_EQ(tl::imageOfCopyLink(0), 1);
    EXPECT_EQ(tl::imageOfCopyLink(1), 0);
    EXPECT_EQ(tl::imageOfCopyLink(2), 3);
    EXPECT_EQ(tl::imageOfCopyLink(3), 2);
    EXPECT_EQ(tl::imageOfCopyLink(7), 2);
    EXPECT_TRUE(tl::sortsAscending(-1));
    EXPECT_TRUE(tl::sortsAscending(1));
    EXPECT_FALSE(tl::sortsAscending(0));
}

class KxTreeListCtrlTest : public ::testing::Test {
protected:
    void SetUp() override {
        tree.setRect({0, 0, 400, 200});
        tree.insertColumn(0, "File", 0, 180);
        tree.insertColumn(1, "Type", 2, 110);
        for (const char* name : {"IMG3", "img10", "img2"})
            tree.insertItem(name, 0, 0, KxTreeListCtrl::kRoot);
    }
    void click(int x, int y) {
        plat::ui::MouseEvent down;
        down.action = plat::ui::MouseAction::LeftDown;
        down.at = {x, y};
        tree.userMouse(down);
    }
    // The middle of row `row`'s icon (rows below the 20-pixel header).
    static plat::ui::Point icon(int row) {
        return {KxTreeListCtrl::kIndent + 8, 20 + row * KxTreeListCtrl::kRowHeight + 9};
    }

    plat::ui::testing::Harness harness;
    KxTreeListCtrl tree{373};
};

TEST_F(KxTreeListCtrlTest, HeaderClicksSortAscendingThenDescending) {
    EXPECT_EQ(tree.getHeader().getImage(0), 0);
    tree.getHeader().clearImages();
    click(10, 5);
    EXPECT_EQ(treeTexts(tree, KxTreeListCtrl::kRoot),
              (std::vector<std::string>{"img2", "img10", "IMG3"}));
    EXPECT_EQ(tree.getHeader().getImage(0), 0);
    click(10, 5);
    EXPECT_EQ(treeTexts(tree, KxTreeListCtrl::kRoot),
              (std::vector<std::string>{"IMG3", "img10", "img2"}));
    EXPECT_EQ(tree.getHeader().getImage(0), 1);
    // Another column starts ascending and takes the mark alone.
    click(200, 5);
    EXPECT_EQ(tree.getHeader().getImage(0), -1);
    EXPECT_EQ(tree.getHeader().getImage(1), 0);
}

TEST_F(KxTreeListCtrlTest, ChildrenAreSortedWithTheirParents) {
    const KxTreeListCtrl::Item parent = tree.children(KxTreeListCtrl::kRoot)[0];
    for (const char* name : {"b", "a10", "a9"}) tree.insertItem(name, 0, 0, parent);
    tree.sortTree(0, true);
    EXPECT_EQ(treeTexts(tree, parent), (std::vector<std::string>{"a9", "a10", "b"}));
    EXPECT_EQ(treeTexts(tree, KxTreeListCtrl::kRoot),
              (std::vector<std::string>{"img2", "img10", "IMG3"}));
}

TEST_F(KxTreeListCtrlTest, TooWideCellsAreDrawnWithEllipsisInsideTheirColumn) {
    const KxTreeListCtrl::Item item = tree.children(KxTreeListCtrl::kRoot)[0];
    tree.setItemText(item, 1, std::string(60, 'w'));
    harness.paint(tree);
    bool found = false;
    for (const plat::ui::CanvasOp& op : harness.ops(tree)) {
        if (op.op != "textBox" || op.text.find("ww") != 0) continue;
        found = true;
        EXPECT_EQ(op.text.substr(op.text.size() - 3), "...");
        EXPECT_LE(op.rect.right, 180 + 110);
    }
    EXPECT_TRUE(found);
}

TEST_F(KxTreeListCtrlTest, IconClickSwitchesOnlyWhenTheCommandIsDone) {
    struct Call {
        intptr_t data;
        bool copy;
    };
    std::vector<Call> calls;
    int answer = 6;
    tree.setCopyLinkHandler([&](intptr_t data, bool copy) {
        calls.push_back({data, copy});
        return answer;
    });
    const auto& rows = tree.children(KxTreeListCtrl::kRoot);
    tree.setItemUserData(rows[0], 11);
    tree.setItemImage(rows[0], 1);
    tree.setItemImage(rows[1], 3);
    // Refused: the picture stays as the file is.
    click(icon(0).x, icon(0).y);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].data, 11);
    EXPECT_FALSE(calls[0].copy);
    EXPECT_EQ(tree.getItemImage(rows[0]), 1);
    answer = 2;
    click(icon(0).x, icon(0).y);
    EXPECT_EQ(tree.getItemImage(rows[0]), 0);
    click(icon(0).x, icon(0).y);
    EXPECT_TRUE(calls.back().copy);
    EXPECT_EQ(tree.getItemImage(rows[0]), 1);
    // A file that cannot switch asks nothing.
    click(icon(1).x, icon(1).y);
    EXPECT_EQ(calls.size(), 3u);
    EXPECT_EQ(tree.getItemImage(rows[1]), 3);
    EXPECT_EQ(tree.selected(), rows[1]);
}

}  // namespace
