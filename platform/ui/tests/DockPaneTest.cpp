#include <platformui/DockPane.h>

#include <gtest/gtest.h>

using namespace plat::ui;

namespace {

class CountingPane : public DockPane {
public:
    int changes = 0;

protected:
    void onDockChanged() override { ++changes; }
};

TEST(DockPaneTest, DocksFloatsAndTogglesBack) {
    CountingPane pane;
    EXPECT_TRUE(pane.horizontal());
    pane.dock(DockSide::Left);
    EXPECT_FALSE(pane.horizontal());
    pane.floatAt({300, 200});
    EXPECT_TRUE(pane.floating());
    pane.toggleDocking();
    EXPECT_FALSE(pane.floating());
    EXPECT_EQ(pane.side(), DockSide::Left);
    pane.toggleDocking();
    EXPECT_EQ(pane.floatingAt(), (Point{300, 200}));
    EXPECT_EQ(pane.changes, 4);
}

TEST(DockPaneTest, StateRoundTripsAndBadTextChangesNothing) {
    CountingPane pane;
    pane.dock(DockSide::Bottom);
    pane.floatAt({-20, 40});
    const std::string saved = pane.saveState();

    CountingPane other;
    ASSERT_TRUE(other.restoreState(saved));
    EXPECT_EQ(other.side(), DockSide::Bottom);
    EXPECT_TRUE(other.floating());
    EXPECT_EQ(other.floatingAt(), (Point{-20, 40}));

    for (const char* bad : {"", "1 0 5", "9 0 0 0", "1 2 0 0", "1 0 0 0 x", "1 0 999999 0"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(other.restoreState(bad));
        EXPECT_EQ(other.saveState(), saved);
    }
}

}  // namespace
