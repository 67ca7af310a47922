/*
 * Checks the ease sub-effect as a registered type, as a contributor to an effect's policy and as a
 * partner for the master clock's routes. The first test makes one instance by type and one
 * directly and compares their definitions. The second adds the ease's interface to a policy, then
 * builds the clock and the ease and connects their fields pair by pair, as an effect would between
 * clock and driven sub-effect.
 */
#include <ease/KxEaseSubEffect.h>
#include <framework/KxEffectPolicy.h>
#include <masterclock/KxMasterClock.h>
#include <scenecore/SoSFFloat.h>
#include <scenecore/SoSFTime.h>
#include <scenecore/ZvRoute.h>

#include <memory>

#include <cmdtestsupport/KxCmdTestDoc.h>

namespace {

using KxEaseSubEffectTest = KxCmdTestDoc;

TEST_F(KxEaseSubEffectTest, IsASubEffectTypeSharingOneDefinition) {
    const KxElementType type = KxEaseSubEffect::getClassTypeId();
    EXPECT_EQ(type.getName(), QbString("EaseSubEffect"));
    EXPECT_TRUE(type.isDerivedFrom(KxSubEffect::getClassTypeId()));
    std::unique_ptr<KxElement> byName(type.createInstance(&meta));
    ASSERT_NE(byName, nullptr);
    EXPECT_TRUE(byName->isOfType(KxEaseSubEffect::getClassTypeId()));
    KxEaseSubEffect other(&meta);
    const auto* ease = static_cast<KxEaseSubEffect*>(byName.get());
    ASSERT_NE(ease->getProtoDef(), nullptr);
    // Equal pointers, since the constructor loads a definition only while the class's static one
    // is null.
    EXPECT_EQ(ease->getProtoDef(), other.getProtoDef());
    EXPECT_EQ(ease->getInsertionType(), KxSubEffect::INSERT_0);
    // destroy comes first; the unique_ptr then deletes the object at the end of the scope.
    byName->destroy();
}

// Its taps enter the effect's policy at the index given, with the types
// the effects route to and from the clock.
TEST_F(KxEaseSubEffectTest, InterfaceTakesTheClocksRoutes) {
    KxEaseSubEffect ease(&meta);
    KxMasterClock clock(&meta);
    KxEffectPolicy policy;
    // The index 1 given here must come back as subEffectIndex in each description checked below.
    ease.addInterfaceToPolicy(policy, 1);
    struct Tap {
        const char* name;
        bool input;
        SoType type;
    };
    const Tap taps[] = {
        {"set_fraction", true, SoSFFloat::getClassTypeId()},
        {"set_duration", true, SoSFTime::getClassTypeId()},
        {"superStart", true, SoSFTime::getClassTypeId()},
        {"superStop", true, SoSFTime::getClassTypeId()},
        {"eased", false, SoSFFloat::getClassTypeId()},
        {"stopped", false, SoSFTime::getClassTypeId()},
    };
    for (const Tap& tap : taps) {
        SCOPED_TRACE(tap.name);
        // The policy keeps inputs and outputs apart, so a tap listed on the wrong side is not
        // found and fails the test.
        const uint32_t count = tap.input ? policy.getNumInputs() : policy.getNumOutputs();
        const KxEffectPolicy::ConnectionDesc* found = nullptr;
        for (uint32_t i = 0; i < count; ++i) {
            const KxEffectPolicy::ConnectionDesc* desc =
                tap.input ? policy.getInput(i) : policy.getOutput(i);
            if (desc->name == QbString(tap.name)) found = desc;
        }
        // Stops here when no description has the name, as the next checks read through the
        // pointer.
        ASSERT_NE(found, nullptr);
        EXPECT_EQ(found->subEffectIndex, 1u);
        EXPECT_EQ(found->type, tap.type);
    }

    // Both are built before any of their fields is looked up for the routes.
    ASSERT_TRUE(clock.genVrml());
    ASSERT_TRUE(ease.genVrml());
    SoSFFloat driven;  // the driven sub-effect's "set_fraction"
    struct Route {
        SoField* from;
        SoField* to;
    };
    // The path runs from the clock through the ease to the driven field, and "stopped" goes back
    // to the clock's "stop".
    const Route routes[] = {
        {clock.findOutputField(QbString("fixedDurationFraction")),
         ease.findInputField(QbString("set_fraction"))},
        {clock.findOutputField(QbString("fixedDuration_changed")),
         ease.findInputField(QbString("set_duration"))},
        {clock.findOutputField(QbString("startTime")), ease.findInputField(QbString("superStart"))},
        {clock.findOutputField(QbString("stopTime")), ease.findInputField(QbString("superStop"))},
        {ease.findOutputField(QbString("stopped")), clock.findInputField(QbString("stop"))},
        {ease.findOutputField(QbString("eased")), &driven},
    };
    for (const Route& route : routes) {
        ASSERT_NE(route.from, nullptr);
        ASSERT_NE(route.to, nullptr);
        EXPECT_TRUE(ZvRoute::add(route.from, route.to, 0, 0, 0));
        // Removed at once, so each pair is tried by itself and no route is left when the two
        // elements are destroyed.
        ZvRoute::remove(route.from, route.to);
    }
    ease.destroy();
    clock.destroy();
}

}  // namespace
