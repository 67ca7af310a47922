/*
 * Runs the drive effect's general page under a UI harness and checks that what it shows and what
 * it writes back agree. Values enter the effect's property table through store(), show() binds and
 * creates the page, enter() types and commits an edit, and stored() reads the table again.
 * Distances are stored in units of 72 pixels and angles in signed radians, while the edits show
 * positive numbers. steps() counts the commands executed since show(), which tells an edit that
 * took effect from one that did not. The last test covers which effects share a page.
 */
#include <drive/KxDriveGenPropPage.h>
#include <platformui/Controls.h>
#include <uikit/uikit.h>

#include <cmath>
#include <numbers>
#include <string>

#include "DriveFixture.h"

namespace {

class KxDriveGenPropPageTest : public DriveFixture {
protected:
    void SetUp() override {
        DriveFixture::SetUp();
        // A fatal failure here makes gtest skip the test body, so no test runs with a null effect;
        // TearDown still runs.
        ASSERT_TRUE(uikitStart());
        effect = drive();
    }
    void TearDown() override {
        // Prompts are checked while the toolkit is still up; the rest undoes SetUp in reverse.
        harness.prompts().verify();
        uikitStop();
        DriveFixture::TearDown();
    }
    void store(const char* field, float value) {
        effect->getPropertyTable().setValue(QbString(field), static_cast<double>(value));
    }
    float stored(const char* field) const {
        float value = 0;
        effect->getPropertyTable().getValue(QbString(field), value);
        return value;
    }
    void show() {
        page.setMetaMgr(&meta);
        page.setEffect(effect);
        ASSERT_TRUE(page.Create(KxDriveGenPropPage::templateId, nullptr));
        // Taken after Create, so that commands issued while the page is being built do not count
        // in steps().
        base = cmds.getNumExecuted();
    }
    // Replaces the edit's text, as a user selecting it all and typing does.
    void enter(plat::ui::ControlId id, const char* value) {
        page.control<plat::ui::EditBox>(id).setSelection(0, -1);
        harness.type(page, id, value);
        harness.key(page, id, plat::ui::Key::Return);
    }
    std::string text(plat::ui::ControlId id) { return page.control<plat::ui::EditBox>(id).text(); }
    uint32_t steps() const { return cmds.getNumExecuted() - base; }

    plat::ui::testing::Harness harness;
    KxDriveGenPropPage page{QbString("drive")};
    KxDriveEffect* effect = nullptr;
    uint32_t base = 0;
};

TEST_F(KxDriveGenPropPageTest, DistanceShowsPixelsAndKeepsItsSign) {
    struct Case {
        float stored;
        const char* shown;
        float after;
    };
    // 0.5 * 72 shows as 36 and 2 * 72 as 144, both without a sign. Zero shows as 1, and typing 72
    // over it gives +1. The stored -0.5 becomes -1, because the edit replaces the size and leaves
    // the direction.
    for (const Case c :
         {Case{-0.5f, "36", -1.0f}, Case{0.0f, "1", 1.0f}, Case{2.0f, "144", 1.0f}}) {
        SCOPED_TRACE(c.stored);
        store("driveMove", c.stored);
        if (!page.hasWindow()) show();
        // The window is made in the first pass and reused. store() writes past the page, so the
        // effect is set again to refresh the controls.
        page.setEffect(effect);
        EXPECT_EQ(text(KxDriveGenPropPage::kDistance), c.shown);
        enter(KxDriveGenPropPage::kDistance, "72");
        EXPECT_NEAR(stored("driveMove"), c.after, 1e-6);
    }
}

TEST_F(KxDriveGenPropPageTest, AnglesShowDegreesAndDirections) {
    // The sign picks the radio button, but not the same way for each angle: negative turn is the
    // second button, while positive tilt is the second and positive twist the first.
    store("driveTurn", -std::numbers::pi_v<float> / 4);
    store("driveTilt", 0.5f);
    store("driveTwist", 0.25f);
    show();
    EXPECT_EQ(text(KxDriveGenPropPage::kTurn), "45");
    EXPECT_TRUE(page.control<plat::ui::RadioButton>(KxDriveGenPropPage::kTurnSecond).checked());
    EXPECT_TRUE(page.control<plat::ui::RadioButton>(KxDriveGenPropPage::kTiltSecond).checked());
    EXPECT_TRUE(page.control<plat::ui::RadioButton>(KxDriveGenPropPage::kTwistFirst).checked());

    enter(KxDriveGenPropPage::kTurn, "30");
    // The typed 30 takes its sign from the second turn button: -30 * pi / 180, about -0.5236.
    EXPECT_FLOAT_EQ(stored("driveTurn"), -30 * 0.0174532925f);
    enter(KxDriveGenPropPage::kTwist, "90");
    EXPECT_FLOAT_EQ(stored("driveTwist"), 90 * 0.0174532925f);
    // Tilt's first button is the negative direction.
    harness.click(page, KxDriveGenPropPage::kTiltFirst);
    EXPECT_LT(stored("driveTilt"), 0.0f);
    // One command each for the turn, the twist and the tilt button.
    EXPECT_EQ(steps(), 3u);
    // The direction already chosen issues nothing.
    harness.click(page, KxDriveGenPropPage::kTiltFirst);
    harness.click(page, KxDriveGenPropPage::kTurnSecond);
    EXPECT_EQ(steps(), 3u);
}

TEST_F(KxDriveGenPropPageTest, SteepTurnAndTiltWarn) {
    struct Case {
        const char* name;
        float tiltDegrees;
        int answer;  // 0: no warning expected
        float turn;
    };
    const float before = 0.1f;
    // With a turn of 120 degrees, a tilt of 100 raises the warning and a tilt of 80 does not. OK
    // stores pi / 2, so the turn is cut to 90 degrees; Cancel leaves the old 0.1.
    for (const Case c : {Case{"ok", 100, plat::ui::IDOK, 1.5707964f},
                         Case{"cancel", 100, plat::ui::IDCANCEL, before},
                         Case{"gentle tilt", 80, 0, 120 * 0.0174532925f}}) {
        SCOPED_TRACE(c.name);
        store("driveTurn", before);
        store("driveTilt", c.tiltDegrees * 0.0174532925f);
        if (!page.hasWindow()) show();
        page.setEffect(effect);
        // The answer must be queued before enter(), since the prompt comes up while the edit is
        // committed.
        if (c.answer != 0) harness.prompts().expect({"drive", 27}).answer(c.answer);
        enter(KxDriveGenPropPage::kTurn, "120");
        EXPECT_FLOAT_EQ(stored("driveTurn"), c.turn);
        if (c.answer == plat::ui::IDCANCEL) {
            const float shown = std::stof(text(KxDriveGenPropPage::kTurn));
            // After Cancel the edit is back at the old turn, 0.1 * 57.29578 or about 5.73 degrees.
            EXPECT_NEAR(shown, before * 57.29578f, 1e-3);
        }
    }
}

TEST_F(KxDriveGenPropPageTest, EditsRefuseValuesOutOfRange) {
    store("driveMove", 1.0f);
    show();
    // One refusal for each edit below: 0.5 is less than the 1 shown even for a zero distance, and
    // a turn is typed without a sign because the buttons hold its direction.
    harness.prompts().expect({"ui", 61715});
    harness.prompts().expect({"ui", 61715});
    enter(KxDriveGenPropPage::kDistance, "0.5");
    enter(KxDriveGenPropPage::kTurn, "-5");
    EXPECT_EQ(steps(), 0u);
    EXPECT_FLOAT_EQ(stored("driveMove"), 1.0f);
}

}  // namespace

namespace {

// The sheet's pages belong to the effect, the inspector's to the class.
TEST_F(KxDriveGenPropPageTest, EffectsKeepTheirPagesAndShareTheInspectors) {
    KxDriveEffect* other = drive();
    effect->addPropertySheetPages(&meta, nullptr);
    // Adding pages twice for one effect, then for another, must leave the first effect's page
    // bound to the first effect.
    effect->addPropertySheetPages(&meta, nullptr);
    other->addPropertySheetPages(&meta, nullptr);
    ASSERT_NE(effect->getGenPage(), nullptr);
    EXPECT_NE(effect->getGenPage(), other->getGenPage());
    EXPECT_EQ(effect->getGenPage()->getEffect(), effect);
    EXPECT_EQ(effect->getGenPage()->getDLLName(), QbString("drive"));
    ASSERT_NE(effect->getTimePage(), nullptr);
    EXPECT_EQ(effect->getTimePage()->getDLLName(), QbString("effectkit"));

    effect->addPropertyInspectorPages(&meta, nullptr);
    auto* inspector = static_cast<KxDriveGenPropPage*>(KxDriveEffect::mygInspGenProp);
    ASSERT_NE(inspector, nullptr);
    // The second effect finds the same page object, which is then bound to it in place of the
    // first.
    other->addPropertyInspectorPages(&meta, nullptr);
    EXPECT_EQ(KxDriveEffect::mygInspGenProp, inspector);
    EXPECT_EQ(inspector->getEffect(), other);
}

}  // namespace
