#include <scenecore/SoSFFloat.h>
#include <turn/KxTurnGenPropPage.h>

#include "MotionPageFixture.h"

#include <string>

namespace {

using Page = KxTurnGenPropPage;

class KxTurnGenPropPageTest : public MotionPageFixture {
protected:
    void open(float storedTurn, float storedTilt, float storedTwist) {
        turn.setValue(storedTurn);
        tilt.setValue(storedTilt);
        twist.setValue(storedTwist);
        makeEffect({{"turn", &turn}, {"tilt", &tilt}, {"twist", &twist}});
        show(new Page(QbString("turn")), "turn", Page::templateId);
    }

    SoSFFloat turn, tilt, twist;
};

// Degrees of the magnitude; the second button of a pair for a positive angle.
TEST_F(KxTurnGenPropPageTest, ShowsMagnitudeInDegreesAndTheDirection) {
    open(0.5f, -0.5f, 0);
    EXPECT_EQ(text(Page::kTurnEdit), "28.65");
    EXPECT_TRUE(checked(Page::kTurnPositive));
    EXPECT_EQ(text(Page::kTiltEdit), "28.65");
    EXPECT_TRUE(checked(Page::kTiltNegative));
    EXPECT_EQ(text(Page::kTwistEdit), "0");
    EXPECT_TRUE(checked(Page::kTwistNegative));
}

// Each edit sets its own field, signed by its pair; no steep-angle guard:
// turn 120 with a tilt of 100 degrees is sent as entered, without a message.
TEST_F(KxTurnGenPropPageTest, AppliedAnglesAreSentAsEntered) {
    open(0.5f, 100 * 0.0174532925f, -0.25f);
    struct Case {
        const char* name;
        plat::ui::ControlId edit;
        const char* entered;
        const SoSFFloat& field;
        float expected;
    };
    const Case cases[] = {
        {"turn keeps its positive sign", Page::kTurnEdit, "120", turn, 120 * 0.0174532925f},
        {"tilt keeps its positive sign", Page::kTiltEdit, "180", tilt, 180 * 0.0174532925f},
        {"twist keeps its negative sign", Page::kTwistEdit, "9999", twist, -9999 * 0.0174532925f},
    };
    uint32_t expectedSteps = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        enter(c.edit, c.entered);
        EXPECT_EQ(steps(), ++expectedSteps);
        EXPECT_FLOAT_EQ(c.field.getValue(), c.expected);
    }
    EXPECT_TRUE(harness.prompts().shown().empty());
    // One undo step each.
    EXPECT_EQ(undo(), QbCmd::Unexecuted);
    EXPECT_FLOAT_EQ(twist.getValue(), -0.25f);
}

TEST_F(KxTurnGenPropPageTest, ZeroDirectionNegatesTheAppliedAngle) {
    open(0, 0, 0);
    enter(Page::kTurnEdit, "180");
    EXPECT_FLOAT_EQ(turn.getValue(), -180 * 0.0174532925f);
}

// The other button of a pair flips the angle; the selected one, or the
// same value again, sends nothing.
TEST_F(KxTurnGenPropPageTest, DirectionButtonsSendOnlyAChange) {
    open(0.5f, -0.5f, 0);
    click(Page::kTurnPositive);
    click(Page::kTiltNegative);
    enter(Page::kTurnEdit, "28.65");
    EXPECT_EQ(steps(), 0u);
    click(Page::kTiltPositive);
    EXPECT_EQ(steps(), 1u);
    EXPECT_GT(tilt.getValue(), 0.49f);
    EXPECT_FLOAT_EQ(turn.getValue(), 0.5f);
}

}  // namespace
