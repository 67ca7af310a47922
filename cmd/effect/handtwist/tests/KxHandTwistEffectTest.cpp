/*
 * Checks what sets the twist apart from the roll, its cylinder sensor and field names, and repeats
 * the page toggle check.
 */
#include <handtwist/KxHandTwistEffect.h>
#include <scenecore/ZvProtoUse.h>

#include "HandFixture.h"

namespace {

using KxHandTwistTest = HandFixture<KxHandTwistEffect>;

// The twist PROTO spells its track-point input "_trackpointChanged".
TEST_F(KxHandTwistTest, HooksItsOwnFieldsToTheCylinderSensor) {
    KxAsset* asset = leaf();
    KxHandTwistEffect* twist = put(asset);
    ASSERT_EQ(twist->isBuiltOK(), 1);
    EXPECT_EQ(twist->getDefaultName(), QbString("Hand Twist"));
    EXPECT_EQ(twist->getPolicy()->getAsset(0)->subEffectIndex, -1);
    ASSERT_NE(asset->getCylinderSensor(), nullptr);
    EXPECT_EQ(users(asset), 1);
    // A wrong spelling in the traits would leave that one field without a route, so each is
    // checked by name.
    for (const char* field : {"_isActive", "_rotationChanged", "_trackpointChanged"})
        EXPECT_TRUE(routedIn(twist, field)) << field;
    // This effect is the sensor's only user, so the count falls from 1 to 0 and the sensor goes.
    twist->setAsset(nullptr, 0);
    EXPECT_EQ(asset->getCylinderSensor(), nullptr);
}

TEST_F(KxHandTwistTest, PageSetsMoveOrJumpOnlyWhenChanged) { checkPageToggle("moveOrJump"); }

}  // namespace
