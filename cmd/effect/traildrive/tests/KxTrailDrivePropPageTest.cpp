/*
 * Opens the trail-drive page as a real dialog on an effect and drags its two sliders, checking
 * that each drag becomes one undo step on its own value. The page subclass sends the thumb-track
 * events, the harness or killActive ends the drag, and the fixture supplies the document, the
 * assets and undo.
 */
#include <platformui/Controls.h>
#include <platformui_testing/Harness.h>
#include <traildrive/KxTrailDriveEffect.h>
#include <uikit/uikit.h>

#include <memory>

#include "TrailEffectFixture.h"

namespace {

namespace plui = plat::ui;

class DrivePageUnderTest : public KxTrailDrivePropPage {
public:
    using KxTrailDrivePropPage::KxTrailDrivePropPage;
    // One step of a drag of `slider` whose thumb is still held.
    void track(plui::ControlId slider, int position) {
        auto& bar = control<plui::Slider>(slider);
        bar.setPosition(position);
        onScroll(plui::Orientation::Horizontal, plui::Scroll::ThumbTrack, position, &bar);
    }
};

class KxTrailDrivePropPageTest : public TrailEffectFixture {
protected:
    void SetUp() override {
        TrailEffectFixture::SetUp();
        ASSERT_TRUE(uikitStart());
    }
    void TearDown() override {
        // The page goes first, while the toolkit and the fixture's document still exist:
        // destroying it closes a drag chain left open.
        page.reset();
        uikitStop();
        TrailEffectFixture::TearDown();
    }
    DrivePageUnderTest& open(KxTrailDriveEffect* shown) {
        page = std::make_unique<DrivePageUnderTest>(QbString("traildrive"));
        page->setMetaMgr(&meta);
        page->setEffect(shown);
        EXPECT_TRUE(page->Create(KxTrailDrivePropPage::templateId, nullptr));
        return *page;
    }
    static float lookAheadOf(const KxEffect* e) {
        // Starts at -1, a value that no expectation here accepts.
        float amount = -1;
        e->getPropertyTable().getValue(QbString("tanLookAheadAmount"), amount);
        return amount;
    }
    plui::testing::Harness harness;
    std::unique_ptr<DrivePageUnderTest> page;
};

TEST_F(KxTrailDrivePropPageTest, EachSliderDragIsOneUndoStepAndItsOwnValue) {
    auto* e = trail<KxTrailDriveEffect>(movable(true), path());
    e->setCurrentParam(0.2F);
    DrivePageUnderTest& p = open(e);
    // The slider runs from 0 to 1000, so 0.2 stands at 200.
    EXPECT_EQ(p.control<plui::Slider>(KxTrailDrivePropPage::kPositionSlider).position(), 200);
    // The look-ahead slider at its value runs nothing.
    harness.slide(p, KxTrailDrivePropPage::kLookAheadSlider, 0, plui::Scroll::ThumbTrack);
    EXPECT_FALSE(p.isLookAheadDragOpen());

    // Steps 30, 60 up to 300 share one chain, so the single undo below returns to 0 and not to
    // 0.27.
    for (int step = 1; step <= 10; ++step)
        p.track(KxTrailDrivePropPage::kLookAheadSlider, step * 30);
    EXPECT_TRUE(p.isLookAheadDragOpen());
    EXPECT_FALSE(p.isDragOpen());
    harness.slide(p, KxTrailDrivePropPage::kLookAheadSlider, 300, plui::Scroll::EndScroll);
    EXPECT_FALSE(p.isLookAheadDragOpen());
    EXPECT_FLOAT_EQ(lookAheadOf(e), 0.3F);
    EXPECT_FLOAT_EQ(e->getCurrentParam(), 0.2F);
    ASSERT_EQ(undo(), QbCmd::Unexecuted);
    EXPECT_EQ(lookAheadOf(e), 0.0F);

    // No EndScroll is sent this time: losing focus must close the chain. The drag ends at 500,
    // which is 0.5, and one undo restores 0.2.
    for (int step = 1; step <= 10; ++step)
        p.track(KxTrailDrivePropPage::kPositionSlider, step * 50);
    p.killActive();
    EXPECT_FALSE(p.isDragOpen());
    EXPECT_FLOAT_EQ(e->getCurrentParam(), 0.5F);
    ASSERT_EQ(undo(), QbCmd::Unexecuted);
    EXPECT_FLOAT_EQ(e->getCurrentParam(), 0.2F);
}

}  // namespace
