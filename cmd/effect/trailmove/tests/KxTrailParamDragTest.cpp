#include <trailmove/KxTrailMoveEffect.h>
#include <trailmove/KxTrailParamDrag.h>

#include "TrailEffectFixture.h"

namespace {

class KxTrailParamDragTest : public TrailEffectFixture {
protected:
    void SetUp() override {
        TrailEffectFixture::SetUp();
        effect = trail<KxTrailMoveEffect>(movable(), path());
    }
    // Scrolls through the positions, without ending the drag.
    void drag(KxTrailParamDrag& slider, std::initializer_list<int> positions) {
        for (int p : positions) EXPECT_TRUE(slider.scroll(&meta, effect, 5, p)) << p;
    }
    KxTrailMoveEffect* effect = nullptr;
};

TEST_F(KxTrailParamDragTest, TenStepDragUndoesAsOneStep) {
    KxTrailParamDrag slider(0);
    drag(slider, {100, 200, 300, 400, 500, 600, 700, 800, 900, 1000});
    EXPECT_TRUE(slider.isOpen());
    EXPECT_FALSE(slider.scroll(&meta, effect, KxTrailParamDrag::kEndScroll, 1000));
    EXPECT_FALSE(slider.isOpen());
    EXPECT_FLOAT_EQ(effect->getCurrentParam(), 1.0F);
    ASSERT_EQ(undo(), QbCmd::Unexecuted);
    EXPECT_FLOAT_EQ(effect->getCurrentParam(), 0.0F);
    ASSERT_EQ(redo(), QbCmd::Executed);
    EXPECT_FLOAT_EQ(effect->getCurrentParam(), 1.0F);
}

TEST_F(KxTrailParamDragTest, CurrentPositionOrBadPositionRunsNothing) {
    KxTrailParamDrag slider(0);
    effect->setCurrentParam(0.25F);
    for (int position : {250, -1, 1001}) {
        EXPECT_FALSE(slider.scroll(&meta, effect, 5, position)) << position;
        EXPECT_FALSE(slider.isOpen()) << position;
    }
    // No moved asset: nothing to move.
    auto* bare = trail<KxTrailMoveEffect>(nullptr, nullptr);
    EXPECT_FALSE(slider.scroll(&meta, bare, 5, 500));
    EXPECT_FALSE(slider.isOpen());
}

// A drag cut short (the page lost focus, was hidden or went away) closes its
// chain, so the next drag is an undo step of its own.
TEST_F(KxTrailParamDragTest, DragCutShortClosesItsChain) {
    {
        KxTrailParamDrag first(0);
        drag(first, {100, 200, 300});
        first.close();
        EXPECT_FALSE(first.isOpen());
        KxTrailParamDrag second(0);
        drag(second, {400, 500});
        // second goes away mid-drag
    }
    EXPECT_FLOAT_EQ(effect->getCurrentParam(), 0.5F);
    ASSERT_EQ(undo(), QbCmd::Unexecuted);
    EXPECT_FLOAT_EQ(effect->getCurrentParam(), 0.3F);
    ASSERT_EQ(undo(), QbCmd::Unexecuted);
    EXPECT_FLOAT_EQ(effect->getCurrentParam(), 0.0F);
}

}  // namespace
