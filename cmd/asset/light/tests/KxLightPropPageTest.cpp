/*
 * Drives the light property page through a simulated user interface and checks the light, the
 * controls and the number of commands after each action. The fixture creates a light, binds a page
 * to it and opens the page's window; the tests then type, slide and click through the harness.
 * Undo and redo run on the same document, which shows that edits from the page are ordinary
 * commands. The last test leaves the controls aside and runs light commands directly, to check
 * what they do without a light to act on.
 */
#include <framework/KxGroupAsset.h>
#include <light/KxLightCmds.h>
#include <light/KxLightPropPage.h>
#include <platformui/Controls.h>
#include <platformui_testing/Harness.h>
#include <scenecore/ZvBaseGroup.h>
#include <scenecore/ZvProtoUse.h>
#include <uikit/uikit.h>

#include <memory>
#include <numbers>

#include "LightFixture.h"

namespace {

namespace plui = plat::ui;

class KxLightPropPageTest : public LightFixture {
protected:
    void SetUp() override {
        // Must come first, since it resets the resource manager and would drop the registration
        // made below.
        LightFixture::SetUp();
        ASSERT_TRUE(uikitStart());
        ASSERT_TRUE(KxResourceMgr::Register(QbString("light")));
        light = created();
        ASSERT_NE(light, nullptr);
        page = std::make_unique<KxLightPropPage>(QbString("light"));
        page->setMetaMgr(&meta);
        // The asset is set before the window exists, so this also tests that onInitDialog fills
        // the controls from an asset it already has.
        page->setAsset(light);
        ASSERT_TRUE(page->Create(KxLightPropPage::templateId, nullptr));
        // Creating the light has already run a command, so the tests count from here and not from
        // zero.
        base = cmds.getNumExecuted();
    }
    void TearDown() override {
        // The page goes first, while the user interface and the light it points to still exist.
        page.reset();
        uikitStop();
        LightFixture::TearDown();
    }
    std::string text(plui::ControlId id) { return page->control<plui::EditBox>(id).text(); }
    // Typing is followed by Return, which applies the value to the light.
    void enter(plui::ControlId id, const char* value) {
        harness.type(*page, id, value);
        harness.key(*page, id, plui::Key::Return);
    }
    bool spotControlsEnabled() {
        // Two flags tell a mixed state from a plain yes or no: if some controls are on and others
        // off, both end up false and the check below fails.
        bool all = true, none = true;
        for (plui::ControlId id :
             {KxLightPropPage::kAngleLabel, KxLightPropPage::kSoftnessLabel,
              KxLightPropPage::kAngleUnitLabel, KxLightPropPage::kSoftnessUnitLabel,
              KxLightPropPage::kAngleEdit, KxLightPropPage::kSoftnessEdit,
              KxLightPropPage::kAngleSlider, KxLightPropPage::kSoftnessSlider}) {
            const bool on = page->control<plui::Window>(id).enabled();
            all = all && on;
            none = none && !on;
        }
        EXPECT_TRUE(all || none) << "the spot controls disagree";
        return all;
    }

    plui::testing::Harness harness;
    std::unique_ptr<KxLightPropPage> page;
    KxLightAsset* light = nullptr;
    uint32_t base = 0;
};

TEST_F(KxLightPropPageTest, DistanceInPageUnitsFromFieldAndLogSlider) {
    // The starting distance of 2.7777777 times 72 is 200, and 100 * log10(200) is 230.1, cut to
    // 230. A falloff of 0 lies in the middle of the percentage scale.
    EXPECT_EQ(text(KxLightPropPage::kDistanceEdit), "200");
    EXPECT_EQ(page->control<plui::Slider>(KxLightPropPage::kDistanceSlider).position(), 230);
    EXPECT_EQ(text(KxLightPropPage::kFalloffEdit), "50");

    enter(KxLightPropPage::kDistanceEdit, "144");
    // 144 page units divided by 72.
    EXPECT_FLOAT_EQ(light->getDistance(), 2.0f);
    EXPECT_EQ(cmds.getNumExecuted(), base + 1);
    // The same value again makes no command.
    enter(KxLightPropPage::kDistanceEdit, "144");
    EXPECT_EQ(cmds.getNumExecuted(), base + 1);

    struct Case {
        int position;
        float distance;
        const char* shown;
    };
    // The two ends of the slider: position 300 is 10 to the power 3, or 1000 page units, and
    // position 0 is 10 to the power 0, or 1.
    for (const Case& c : {Case{300, 1000.0f / 72, "1000"}, Case{0, 1.0f / 72, "1"}}) {
        harness.slide(*page, KxLightPropPage::kDistanceSlider, c.position);
        EXPECT_NEAR(light->getDistance(), c.distance, 1e-5) << c.position;
        EXPECT_EQ(text(KxLightPropPage::kDistanceEdit), c.shown) << c.position;
    }
    // The falloff stays linear over the new distance.
    EXPECT_NEAR(light->getFalloff(), 0, 1e-6);
    // Each slide was its own command, so one undo takes back only the move to 0 and returns to the
    // distance of position 300.
    ASSERT_EQ(undo(), QbCmd::Unexecuted);
    EXPECT_NEAR(light->getDistance(), 1000.0f / 72, 1e-5);
}

TEST_F(KxLightPropPageTest, FalloffSliderAndField) {
    harness.slide(*page, KxLightPropPage::kFalloffSlider, 0);
    // Position 0 is a fraction of 0, which is a falloff of -1: the light does not fade at all, and
    // only the constant term is left.
    EXPECT_FLOAT_EQ(light->getFalloff(), -1);
    SbVec3f terms;
    light->getPropertyTable().getValue(QbString("attenuation"), terms);
    EXPECT_TRUE(terms.equals(SbVec3f(1, 0, 0), 1e-12f));
    EXPECT_EQ(text(KxLightPropPage::kFalloffEdit), "0");
    enter(KxLightPropPage::kFalloffEdit, "100");
    EXPECT_NEAR(light->getFalloff(), 1, 1e-6);
    // The slider follows the field through the reload after the command. The count below shows
    // that moving it this way makes no further command.
    EXPECT_EQ(page->control<plui::Slider>(KxLightPropPage::kFalloffSlider).position(), 100);
    EXPECT_EQ(cmds.getNumExecuted(), base + 2);
}

TEST_F(KxLightPropPageTest, AngleChangeUndoesAndRedoesWithItsCone) {
    // This bypasses the page, so setAsset has to be called again to load the new type and enable
    // the angle field.
    light->setType(KxLightAsset::SPOT_LIGHT);
    page->setAsset(light);
    enter(KxLightPropPage::kAngleEdit, "90");
    EXPECT_EQ(light->getAngle(), 90);
    float beam = 0;
    light->getPropertyTable().getValue(QbString("beamWidth"), beam);
    // Half of 90 degrees in radians; after the undo the beam is half of 30 degrees, 0.2617994. The
    // cone must go back together with the angle.
    EXPECT_NEAR(beam, std::numbers::pi / 4, 1e-6);
    ASSERT_EQ(undo(), QbCmd::Unexecuted);
    EXPECT_EQ(light->getAngle(), 30);
    light->getPropertyTable().getValue(QbString("beamWidth"), beam);
    EXPECT_NEAR(beam, 0.2617994, 1e-6);
    ASSERT_EQ(redo(), QbCmd::Executed);
    EXPECT_EQ(light->getAngle(), 90);

    harness.slide(*page, KxLightPropPage::kSoftnessSlider, 10);
    EXPECT_EQ(light->getSoftness(), 10);
    EXPECT_EQ(text(KxLightPropPage::kSoftnessEdit), "10");
    harness.slide(*page, KxLightPropPage::kAngleSlider, 45);
    EXPECT_EQ(light->getAngle(), 45);
    // One field entry and two slides make three; the undo and redo in between are not counted.
    EXPECT_EQ(cmds.getNumExecuted(), base + 3);
}

TEST_F(KxLightPropPageTest, TypeRadioEnablesSpotControlsAndUndoes) {
    // The command takes the light out of its group's scene and puts it back
    // at the same place.
    KxBasicGroupAsset* parent = assets.findParent(light->getId());
    ASSERT_NE(parent, nullptr);
    auto* group = dynamic_cast<ZvBaseGroup*>(parent->getProto()->getActualNode());
    ASSERT_NE(group, nullptr);
    // The index is noted before any change, because putting the light back at the end of the group
    // would alter the order of its children.
    const int place = group->findChild(light->getTransform());
    ASSERT_GE(place, 0);
    const int count = group->getNumChildren();
    // Only the change itself announces the new path, not its undo.
    int announced = 0;
    // The callback captures nothing, so it can be a plain function; the counter reaches it through
    // the data pointer. Removal below passes the same function and pointer.
    const QbCallbackObj::Function bump = [](QbCallbackObj*, void* counter, void*) {
        ++*static_cast<int*>(counter);
    };
    light->addCallback(KxAsset::PATH_CHANGED_CB, bump, &announced);
    EXPECT_FALSE(spotControlsEnabled());
    harness.click(*page, KxLightPropPage::kPointRadio);
    // Clicking the type that is already set stops in onChangeType and runs nothing.
    EXPECT_EQ(cmds.getNumExecuted(), base);
    harness.click(*page, KxLightPropPage::kSpotRadio);
    EXPECT_EQ(light->getType(), KxLightAsset::SPOT_LIGHT);
    EXPECT_EQ(light->getIcon()->getType(), 1);
    EXPECT_EQ(light->okToSet(KxAsset::ATTR_ORIENTATION), 1);
    EXPECT_TRUE(spotControlsEnabled());
    EXPECT_EQ(group->findChild(light->getTransform()), place);
    EXPECT_EQ(group->getNumChildren(), count);
    ASSERT_EQ(undo(), QbCmd::Unexecuted);
    EXPECT_EQ(group->findChild(light->getTransform()), place);
    // Read after both the change and its undo, so a count of 1 means the undo stayed silent.
    EXPECT_EQ(announced, 1);
    light->removeCallback(KxAsset::PATH_CHANGED_CB, bump, &announced);
    EXPECT_EQ(light->getType(), KxLightAsset::POINT_LIGHT);
    // The undo ran outside the page's execute, so the page is reloaded by hand before its controls
    // are checked.
    page->setAsset(light);
    EXPECT_FALSE(spotControlsEnabled());
    harness.click(*page, KxLightPropPage::kDirectionalRadio);
    EXPECT_EQ(light->getType(), KxLightAsset::DIRECTIONAL_LIGHT);
    // A directional light has an orientation but no cone, so the spot controls stay off.
    EXPECT_FALSE(spotControlsEnabled());
}

// Commands find their light by id at every run: a copy, which starts
// without one, and a command for a light that is gone both refuse.
TEST_F(KxLightPropPageTest, CommandsWithoutTheirLightRefuse) {
    auto* color = new KxLightSetColorCmd(QbString(""), nullptr);
    color->setAssetId(light->getId());
    color->setColor(SbColor(1, 0.5f, 0));
    // Cloned after the id and colour were set, so the failure further down comes from the id the
    // copy lacks, not from an unfinished original.
    std::unique_ptr<QbCmd> copy(color->clone());
    ASSERT_EQ(run(color), QbCmd::Executed);
    EXPECT_TRUE(light->getColor().equals(SbColor(1, 0.5f, 0), 1e-12f));
    EXPECT_TRUE(light->getIcon()->getMaterial()->diffuseColor.getValue().equals(SbColor(1, 0.5f, 0),
                                                                                1e-12f));
    ASSERT_EQ(undo(), QbCmd::Unexecuted);
    EXPECT_TRUE(light->getColor().equals(SbColor(1, 1, 1), 1e-12f));
    // release hands the copy over to run, so the smart pointer must not free it as well.
    EXPECT_EQ(run(copy.release()), QbCmd::Failed);

    KxElementId gone;
    gone.makeInvalid();
    auto* type = new KxLightSetTypeCmd(QbString(""), nullptr);
    type->setAssetId(&gone);
    type->setType(1);
    EXPECT_EQ(run(type), QbCmd::Failed);
    // A refused command must not touch another light, even the only one in the document.
    EXPECT_EQ(light->getType(), KxLightAsset::POINT_LIGHT);
}

}  // namespace
