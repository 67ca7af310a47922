#include <app/KxTooltip.h>
#include <platformui/Window.h>
#include <platformui_testing/Harness.h>

#include <gtest/gtest.h>

#include <vector>

using plat::ui::MouseAction;
using plat::ui::Point;
using plat::ui::Rect;

namespace {

// The owner records the moves the tip passes back.
class TipOwner : public plat::ui::Window {
public:
    std::vector<plat::ui::MouseEvent> moves;

protected:
    bool onMouse(const plat::ui::MouseEvent& event) override {
        moves.push_back(event);
        return true;
    }
};

class KxTooltipTest : public ::testing::Test {
protected:
    void SetUp() override {
        owner.setRect(Rect::xywh(0, 0, 400, 300));
        auto made = std::make_unique<KxTooltip>(owner);
        tip = made.get();
        owner.addChild(std::move(made));
        tip->setPointerSource([this] { return pointer; });
    }

    plat::ui::testing::Harness harness;
    TipOwner owner;
    KxTooltip* tip = nullptr;
    Point pointer{50, 60};
};

TEST_F(KxTooltipTest, StartsHiddenAtItsDefaultSize) {
    EXPECT_FALSE(tip->visible());
    EXPECT_EQ(tip->rect(), Rect::xywh(0, 0, 100, 50));
    EXPECT_EQ(tip->getTimerId(), KxTooltip::timerNone);
}

TEST_F(KxTooltipTest, ASecondShowAtTheSamePointChangesNothing) {
    tip->show("first", 1000, 3000);
    harness.advance(600);
    tip->show("second", 250, 3000);
    EXPECT_EQ(tip->getText(), "first");
    // The first delay still runs: 400 ms more, not 250 from the second call.
    harness.advance(399);
    EXPECT_FALSE(tip->visible());
    harness.advance(1);
    EXPECT_TRUE(tip->visible());
}

TEST_F(KxTooltipTest, EmptyTextHidesTheTipAndStartsNoTimer) {
    tip->show("name", 1000, 3000);
    harness.advance(1000);
    ASSERT_TRUE(tip->visible());
    pointer = {51, 60};
    tip->show("", 1000, 3000);
    EXPECT_FALSE(tip->visible());
    EXPECT_EQ(tip->getTimerId(), KxTooltip::timerNone);
    EXPECT_EQ(harness.backend().nextTimerDue(), -1);
}

// The wiring view's delays: problems after 250 ms, names after 1000; each
// goes after 3000 ms on screen.
TEST_F(KxTooltipTest, AppearsAfterItsDelayAndVanishesAfterItsDuration) {
    for (int delay : {250, 1000}) {
        SCOPED_TRACE(delay);
        pointer.x += 1;
        tip->show("text", delay, 3000);
        harness.advance(delay - 1);
        EXPECT_FALSE(tip->visible());
        EXPECT_EQ(tip->getTimerId(), KxTooltip::timerAppear);
        harness.advance(1);
        EXPECT_TRUE(tip->visible());
        EXPECT_EQ(tip->getTimerId(), KxTooltip::timerVanish);
        harness.advance(2999);
        EXPECT_TRUE(tip->visible());
        harness.advance(1);
        EXPECT_FALSE(tip->visible());
        EXPECT_EQ(tip->getTimerId(), KxTooltip::timerNone);
    }
}

TEST_F(KxTooltipTest, SitsAboveAndRightOfThePointerAtTheTextsSize) {
    tip->show("Click on box", 250, 3000);
    harness.advance(250);
    const plat::ui::Size size = tip->measure();
    EXPECT_GT(size.width, 9);
    EXPECT_EQ(tip->rect(), Rect::xywh(53, 60 - size.height - 3, size.width, size.height));
    harness.paint(*tip);
    const auto& ops = harness.ops(*tip);
    ASSERT_GE(ops.size(), 2u);
    EXPECT_EQ(ops[0].op, "fillRect");
    EXPECT_EQ(ops[0].colour, KxTooltip::background);
    EXPECT_EQ(ops[1].op, "text");
    EXPECT_EQ(ops[1].text, "Click on box");
    EXPECT_EQ(ops[1].a, (Point{4, 1}));
}

TEST_F(KxTooltipTest, APointerThatLeftTheOwnerGetsNoTip) {
    tip->show("name", 1000, 3000);
    pointer = {450, 60};
    harness.advance(1000);
    EXPECT_FALSE(tip->visible());
    EXPECT_EQ(tip->getTimerId(), KxTooltip::timerNone);
}

TEST_F(KxTooltipTest, APointerOnTheTipHidesItAndReachesTheOwner) {
    tip->show("name", 250, 3000);
    harness.advance(250);
    ASSERT_TRUE(tip->visible());
    const Rect at = tip->rect();
    tip->userMouse({MouseAction::Move, {2, 3}, {true, false, false}, 0});
    EXPECT_FALSE(tip->visible());
    ASSERT_EQ(owner.moves.size(), 1u);
    EXPECT_EQ(owner.moves[0].at, (Point{at.left + 2, at.top + 3}));
    EXPECT_TRUE(owner.moves[0].mods.shift);
}

}  // namespace
