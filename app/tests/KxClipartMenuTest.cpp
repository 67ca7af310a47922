/*
 * Builds clipart menus from scratch folders and checks which files are listed, in what order, and
 * how an item's id leads back to its path. Project files get consecutive ids, while a subfolder
 * has id 0 and carries its files as children.
 */
#include <app/KxClipartMenu.h>
#include <gtest/gtest.h>
#include <testsupport/ScratchDir.h>

#include <string>

namespace {

TEST(KxClipartMenuTest, ProjectsSortedWithIdsIndexingThePaths) {
    testsupport::ScratchDir dir{"velora-clipart"};
    dir.write("b.vlr", "");
    // The upper-case extension counts as a project and notes.txt does not, so the total is 3,
    // including the one in the subfolder.
    dir.write("A.VLR", "");
    dir.write("notes.txt", "");
    dir.write("trees/oak.vlr", "");
    KxClipartMenu menu;
    ASSERT_TRUE(menu.build(dir.path()));
    EXPECT_EQ(menu.getCount(), 3);
    std::vector<std::string> top;
    for (const KxClipartItem& item : menu.getItems())
        if (item.id != 0) top.push_back(item.title);
    EXPECT_EQ(top, (std::vector<std::string>{"A.VLR", "b.vlr"}));
    for (const KxClipartItem& item : menu.getItems()) {
        if (item.id == 0) {
            EXPECT_EQ(item.title, "trees");
            ASSERT_EQ(item.children.size(), 1u);
            EXPECT_EQ(menu.getClipartPath(item.children[0].id), dir.file("trees/oak.vlr"));
        } else {
            EXPECT_EQ(menu.getClipartPath(item.id), dir.file(item.title));
        }
    }
    EXPECT_EQ(menu.getClipartPath(15093), "");
    // Three projects take 15094 to 15096, so 15097 is the first id with no path.
    EXPECT_EQ(menu.getClipartPath(15094 + 3), "");
    EXPECT_FALSE(menu.build(dir.file("missing")));
}

TEST(KxClipartMenuTest, IdsStopAtTheEndOfTheirRange) {
    testsupport::ScratchDir dir{"velora-clipart-many"};
    const int room = KxClipartMenu::lastId - KxClipartMenu::firstId + 1;
    // Ids 15094 to 15999 leave room for 906 files; 911 are written, and the last five get no
    // entry.
    for (int i = 0; i < room + 5; ++i) dir.write("c" + std::to_string(i) + ".vlr", "");
    KxClipartMenu menu;
    ASSERT_TRUE(menu.build(dir.path()));
    EXPECT_EQ(menu.getCount(), room);
    int highest = 0;
    for (const KxClipartItem& item : menu.getItems()) highest = std::max(highest, item.id);
    EXPECT_EQ(highest, 15999);
    EXPECT_FALSE(menu.getClipartPath(15999).empty());
    EXPECT_EQ(menu.getClipartPath(16000), "");
}

}  // namespace
