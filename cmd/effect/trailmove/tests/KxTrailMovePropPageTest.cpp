/*
 * Drives the trail-move property page through real controls and checks what reaches the effect and
 * the undo history. A test builds an effect, opens a page on it, then moves, clicks or selects
 * through the harness. Changes are judged by the effect's state, by undo(), or by the number of
 * executed commands. The slider works in thousandths of the path parameter, and the steps of one
 * drag must merge into a single undo step. The last test checks which pages belong to one effect
 * and which are shared.
 */
#include <platformui/Controls.h>
#include <platformui_testing/Harness.h>
#include <trailmove/KxTrailMoveEffect.h>
#include <uikit/uikit.h>

#include <string>
#include <vector>

#include "TrailEffectFixture.h"

namespace {

namespace plui = plat::ui;

// The page as a window manager deactivates it.
class TrailPageUnderTest : public KxTrailMovePropPage {
public:
    using KxTrailMovePropPage::KxTrailMovePropPage;
    void deactivate() { onActivate(false); }
    // One step of a drag whose thumb is still held (no end of scroll yet).
    void track(int position) {
        // The control is moved before the scroll message is sent, so the page finds the same
        // position whether it reads the slider or the message.
        auto& slider = control<plui::Slider>(kPositionSlider);
        slider.setPosition(position);
        onScroll(plui::Orientation::Horizontal, plui::Scroll::ThumbTrack, position, &slider);
    }
};

// Starts the UI kit on top of the effect fixture and takes both down in reverse order.
class KxTrailMovePropPageTest : public TrailEffectFixture {
protected:
    void SetUp() override {
        TrailEffectFixture::SetUp();
        ASSERT_TRUE(uikitStart());
    }
    void TearDown() override {
        // The page is a window and has to go while the UI kit is still running; left to the
        // member's destructor, it would outlive uikitStop().
        page.reset();
        uikitStop();
        TrailEffectFixture::TearDown();
    }
    // Opens a page on the given effect, replacing one opened before. The manager and the effect
    // are set ahead of Create() so that the controls come up with the effect's values. The
    // returned reference is good only until the next open() or page.reset().
    TrailPageUnderTest& open(KxTrailMoveEffect* shown) {
        page = std::make_unique<TrailPageUnderTest>(QbString("trailmove"));
        page->setMetaMgr(&meta);
        page->setEffect(shown);
        EXPECT_TRUE(page->Create(KxTrailMovePropPage::templateId, nullptr));
        return *page;
    }
    // Ten steps of one drag, the thumb never let go.
    static void dragTenSteps(TrailPageUnderTest& p) {
        // Positions run 50, 100, up to 500, which leaves the parameter at 0.5.
        for (int step = 1; step <= 10; ++step) p.track(step * 50);
    }
    plui::testing::Harness harness;
    std::unique_ptr<TrailPageUnderTest> page;
};

TEST_F(KxTrailMovePropPageTest, SliderShowsParamAndNoticeFollowsThePath) {
    auto* e = trail<KxTrailMoveEffect>(movable(), path());
    e->setCurrentParam(0.4F);
    TrailPageUnderTest& p = open(e);
    EXPECT_EQ(p.control<plui::Slider>(KxTrailMovePropPage::kPositionSlider).position(), 400);
    EXPECT_FALSE(p.control<plui::Window>(KxTrailMovePropPage::kNoPathNotice).visible());
    e->setAsset(nullptr, 1);
    // The path was taken away directly on the effect, so the page is given the effect again to
    // bring its notice up to date.
    p.setEffect(e);
    EXPECT_TRUE(p.control<plui::Window>(KxTrailMovePropPage::kNoPathNotice).visible());
}

// However the drag ends, its ten steps are one undo step.
TEST_F(KxTrailMovePropPageTest, TenStepDragIsOneUndoStepHoweverItEnds) {
    enum class End { Release, LeaveSheetPage, Deactivate, Destroy };
    for (End end : {End::Release, End::LeaveSheetPage, End::Deactivate, End::Destroy}) {
        SCOPED_TRACE(static_cast<int>(end));
        // A new effect for each ending starts at parameter 0, the value the undo below has to
        // return to.
        auto* e = trail<KxTrailMoveEffect>(movable(), path());
        TrailPageUnderTest& p = open(e);
        dragTenSteps(p);
        EXPECT_TRUE(p.isDragOpen());
        switch (end) {
            case End::Release:
                // The release comes at 500, where the drag already stands, so it closes the drag
                // without moving further.
                harness.slide(p, KxTrailMovePropPage::kPositionSlider, 500,
                              plui::Scroll::ThumbPosition);
                break;
            case End::LeaveSheetPage: p.killActive(); break;
            case End::Deactivate: p.deactivate(); break;
            case End::Destroy: page.reset(); break;
        }
        // After Destroy the reference p is dangling, so the check goes through the page pointer,
        // which is then null.
        if (page) {
            EXPECT_FALSE(page->isDragOpen());
        }
        EXPECT_FLOAT_EQ(e->getCurrentParam(), 0.5F);
        // One undo must go from 0.5 right back to 0. If each step were recorded by itself, it
        // would stop at 0.45.
        ASSERT_EQ(undo(), QbCmd::Unexecuted);
        EXPECT_FLOAT_EQ(e->getCurrentParam(), 0.0F);
    }
}

TEST_F(KxTrailMovePropPageTest, SlidingToTheCurrentParamRunsNothing) {
    auto* e = trail<KxTrailMoveEffect>(movable(), path());
    e->setCurrentParam(0.3F);
    TrailPageUnderTest& p = open(e);
    harness.slide(p, KxTrailMovePropPage::kPositionSlider, 300, plui::Scroll::ThumbTrack);
    EXPECT_FALSE(p.isDragOpen());
    // Nothing can be undone: setCurrentParam() records no command, and sliding to 300 equals the
    // 0.3 already set.
    EXPECT_NE(undo(), QbCmd::Unexecuted);
}

TEST_F(KxTrailMovePropPageTest, PathsOfTheMovedGroupAreNeverOfferedAndTheCurrentOnceSelected) {
    KxPathAsset* inside = path();
    inside->setName(QbString("Inside"));
    // Of the three paths, this one belongs to the moved group and must be missing from the list.
    KxBasicGroupAsset* moved = group({movable(), inside});
    KxPathAsset* current = path();
    current->setName(QbString("Current"));
    KxPathAsset* other = path();
    other->setName(QbString("Other"));
    auto* e = trail<KxTrailMoveEffect>(moved, current);
    TrailPageUnderTest& p = open(e);
    auto& combo = p.control<plui::ComboBox>(KxTrailMovePropPage::kPathCombo);
    std::vector<std::string> offered;
    for (int i = 0; i < combo.count(); ++i) offered.push_back(combo.itemText(i));
    // The order counts, since the selections below go by index: 0 is "Other" and 1 is "Current".
    EXPECT_EQ(offered, (std::vector<std::string>{"Other", "Current"}));
    EXPECT_EQ(combo.itemText(combo.current()), "Current");

    // Choosing the current path again runs nothing; another is one step.
    const uint32_t steps = cmds.getNumExecuted();
    harness.select(p, KxTrailMovePropPage::kPathCombo, 1);
    EXPECT_EQ(cmds.getNumExecuted(), steps);
    harness.select(p, KxTrailMovePropPage::kPathCombo, 0);
    EXPECT_EQ(e->getPathAsset(), other);
    ASSERT_EQ(undo(), QbCmd::Unexecuted);
    EXPECT_EQ(e->getPathAsset(), current);
}

TEST_F(KxTrailMovePropPageTest, ReverseAndShowCloneBoxesRunTheirCommands) {
    auto* e = trail<KxTrailMoveEffect>(movable(), path());
    e->onSelectEffect();
    TrailPageUnderTest& p = open(e);
    const auto& slider = p.control<plui::Slider>(KxTrailMovePropPage::kPositionSlider);
    EXPECT_TRUE(slider.enabled());

    harness.click(p, KxTrailMovePropPage::kReverse);
    EXPECT_EQ(intProperty(e, "reverse"), 1);
    // The clone is showing, so this click hides it, and the position slider is disabled with it.
    harness.click(p, KxTrailMovePropPage::kShowClone);
    EXPECT_EQ(e->getCloneHidden(), 1);
    EXPECT_FALSE(slider.enabled());
    // Undo runs backwards: first the clone returns, then reverse is cleared.
    ASSERT_EQ(undo(), QbCmd::Unexecuted);
    EXPECT_EQ(e->getCloneHidden(), 0);
    ASSERT_EQ(undo(), QbCmd::Unexecuted);
    EXPECT_EQ(intProperty(e, "reverse"), 0);
    e->onDeselectEffect();
}

TEST_F(KxTrailMovePropPageTest, EffectKeepsItsOwnPageAndSharesTheInspectorPage) {
    auto* first = trail<KxTrailMoveEffect>(movable(), path());
    auto* second = trail<KxLoopingTrailMoveEffect>(movable(), path());
    first->addPropertySheetPages(&meta, nullptr);
    second->addPropertySheetPages(&meta, nullptr);
    ASSERT_NE(first->getOwnPage(), nullptr);
    EXPECT_NE(first->getOwnPage(), second->getOwnPage());
    first->addPropertyInspectorPages(&meta, nullptr);
    second->addPropertyInspectorPages(&meta, nullptr);
    ASSERT_NE(KxBasicTrailMoveEffect::mygInspTrailMoveProp, nullptr);
    // The inspector page is a single static one, pointed at whichever effect added its pages last.
    EXPECT_EQ(KxBasicTrailMoveEffect::mygInspTrailMoveProp->getEffect(), second);
    // Each kind has its path timing page.
    EXPECT_NE(dynamic_cast<KxPath1ShotTimerPropPage*>(first->getTimingPage()), nullptr);
    EXPECT_NE(dynamic_cast<KxPathLoopTimerPropPage*>(second->getTimingPage()), nullptr);
    EXPECT_NE(dynamic_cast<KxPathLoopTimerPropPage*>(KxLoopingTrailMoveEffect::mygInspTimerProp),
              nullptr);
}

}  // namespace
