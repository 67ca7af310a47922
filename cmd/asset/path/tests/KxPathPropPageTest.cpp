#include <path/KxPathPropPage.h>
#include <path/KxPathSelectCmds.h>
#include <platformui/Controls.h>
#include <platformui_testing/Harness.h>
#include <uikit/uikit.h>

#include <memory>

#include "PathDocFixture.h"

namespace {

namespace plui = plat::ui;

class KxPathPropPageTest : public PathDocTest {
protected:
    void SetUp() override {
        PathDocTest::SetUp();
        ASSERT_TRUE(uikitStart());
        KxResourceMgr::startup();
        ASSERT_TRUE(KxResourceMgr::Register(QbString("path")));
    }
    void TearDown() override {
        page.reset();
        KxResourceMgr::reset();
        uikitStop();
        PathDocTest::TearDown();
    }
    // The page open on `path`, as the properties manager shows it.
    KxPathPropPage& open(KxPathAsset* path) {
        page = std::make_unique<KxPathPropPage>(QbString("path"));
        page->setMetaMgr(&meta);
        page->setAsset(path);
        EXPECT_TRUE(page->Create(KxPathPropPage::templateId, nullptr));
        return *page;
    }
    plui::testing::Harness harness;
    std::unique_ptr<KxPathPropPage> page;
};

TEST_F(KxPathPropPageTest, CloseBoxNeedsTwoPointsAndClosesThroughOneCommand) {
    for (int points : {0, 1, 2}) {
        SCOPED_TRACE(points);
        KxPathPropPage& p = open(straight(points));
        EXPECT_EQ(p.control<plui::CheckBox>(KxPathPropPage::kClosedCheck).enabled(), points >= 2);
    }
    KxPathAsset* path = page->getPath();
    harness.click(*page, KxPathPropPage::kClosedCheck);
    EXPECT_TRUE(path->isClosed());
    EXPECT_EQ(cmds.getNumExecuted(), 1u);
    ASSERT_EQ(undo(), QbCmd::Unexecuted);
    EXPECT_FALSE(path->isClosed());
}

// Each new count from the slider is one undo step; the current count, typed
// or slid to, makes none.
TEST_F(KxPathPropPageTest, FacetCountsBecomeOneCommandEach) {
    KxPathAsset* path = straight(2);
    path->getPoint(0)->setRightHandle(SbVec3f(0, 1, 0));
    path->setNumFacets(5);
    KxPathPropPage& p = open(path);
    auto& slider = p.control<plui::Slider>(KxPathPropPage::kFacetsSlider);
    EXPECT_EQ(slider.position(), 5);
    EXPECT_EQ(slider.range(), (std::pair<int, int>{1, 20}));

    harness.slide(p, KxPathPropPage::kFacetsSlider, 9);
    EXPECT_EQ(path->getNumFacets(), 9);
    EXPECT_EQ(cmds.getNumExecuted(), 1u);
    EXPECT_EQ(p.control<plui::EditBox>(KxPathPropPage::kFacetsEdit).text(), "9");
    harness.slide(p, KxPathPropPage::kFacetsSlider, 12);
    EXPECT_EQ(path->getNumFacets(), 12);
    EXPECT_EQ(cmds.getNumExecuted(), 2u);
    harness.slide(p, KxPathPropPage::kFacetsSlider, 12);
    EXPECT_EQ(cmds.getNumExecuted(), 2u);

    harness.type(p, KxPathPropPage::kFacetsEdit, "12");
    harness.key(p, KxPathPropPage::kFacetsEdit, plui::Key::Return);
    EXPECT_EQ(cmds.getNumExecuted(), 2u);
    harness.type(p, KxPathPropPage::kFacetsEdit, "3");
    harness.key(p, KxPathPropPage::kFacetsEdit, plui::Key::Return);
    EXPECT_EQ(path->getNumFacets(), 3);
    EXPECT_EQ(slider.position(), 3);
    EXPECT_EQ(cmds.getNumExecuted(), 3u);

    ASSERT_EQ(undo(), QbCmd::Unexecuted);
    EXPECT_EQ(path->getNumFacets(), 12);
    ASSERT_EQ(undo(), QbCmd::Unexecuted);
    EXPECT_EQ(path->getNumFacets(), 9);
    ASSERT_EQ(undo(), QbCmd::Unexecuted);
    EXPECT_EQ(path->getNumFacets(), 5);
}

}  // namespace
