/*
 * Checks a hand-drag effect around its one asset slot: the values a new effect starts with, the
 * properties, sensor and routes that setAsset hooks up, and what clearing the slot takes away. A
 * second test runs the fixture's toggle check on the page's behaviorType.
 */
#include <handdrag/KxHandDragEffect.h>
#include <scenecore/SbVec3f.h>
#include <scenecore/SoSFNode.h>
#include <scenecore/ZvProtoUse.h>
#include <scenecore/ZvTransform.h>

#include "HandFixture.h"

namespace {

using KxHandDragTest = HandFixture<KxHandDragEffect>;

TEST_F(KxHandDragTest, NewEffectLooksFromZFiveAndTakesItsAssetThroughThePlaneSensor) {
    KxAsset* asset = leaf();
    KxHandDragEffect* drag = put(asset);
    ASSERT_EQ(drag->isBuiltOK(), 1);
    SbVec3f camera;
    drag->getPropertyTable().getValue(QbString("cameraPos"), camera);
    EXPECT_EQ(camera, SbVec3f(0, 0, 5));
    EXPECT_EQ(drag->getDefaultName(), QbString("Hand Drag"));

    // Its one asset slot is the PROTO's own "asset" field.
    KxEffectPolicy* policy = drag->getPolicy();
    ASSERT_EQ(policy->getNumAssets(), 1u);
    EXPECT_EQ(policy->getAsset(0)->subEffectIndex, 0);
    ASSERT_EQ(drag->getAsset(0), asset);
    // The policy entry supplies the field name, so this follows the slot to the node field of
    // sub-effect 0.
    auto* slot =
        dynamic_cast<SoSFNode*>(drag->getSubEffect(0)->findFieldByName(policy->getAsset(0)->name));
    ASSERT_NE(slot, nullptr);
    EXPECT_EQ(slot->getValue(), static_cast<SoNode*>(asset->getProto()));
    EXPECT_EQ(nodeProperty(drag, "_assetXform"), asset->getTransform());
    EXPECT_EQ(nodeProperty(drag, "_assetScaleXform"), asset->getScaleTransform());

    ASSERT_NE(asset->getPlaneSensor(), nullptr);
    EXPECT_EQ(asset->getSphereSensor(), nullptr);
    EXPECT_EQ(users(asset), 1);
    for (const char* field : {"_isActive", "_translationChanged", "_trackPointChanged"})
        EXPECT_TRUE(routedIn(drag, field)) << field;

    // The effect was the sensor's one user, so clearing the slot removes the sensor along with the
    // routes.
    drag->setAsset(nullptr, 0);
    EXPECT_EQ(asset->getPlaneSensor(), nullptr);
    EXPECT_EQ(nodeProperty(drag, "_assetScaleXform"), nullptr);
}

TEST_F(KxHandDragTest, PageSetsBehaviorTypeOnlyWhenChanged) { checkPageToggle("behaviorType"); }

}  // namespace
