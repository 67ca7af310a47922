/*
 * Checks the face-viewer effect from its registration to its property page. Each test that needs
 * an effect puts one on an asset made by the KxFaceEffectDoc fixture, then reads the result back
 * mostly through the effect's property table, where the effect, the draggers and the page all
 * leave their values. Dragger calls follow a fixed order: select, set up, edit, tear down,
 * deselect. The page test also needs the UI kit running around it.
 */
#include <basics/QbCmdRegistryHandle.h>
#include <effectcore/KxEffectCore.h>
#include <faceviewer/KxFaceViewerEffect.h>
#include <framework/KxEffectPolicy.h>
#include <managers/KxEffectMgr.h>
#include <scenecore/SbTime.h>
#include <scenecore/SoSFNode.h>
#include <scenecore/ZvProtoUse.h>
#include <scenecore/ZvRoute.h>
#include <scenecore/ZvTransform.h>
#include <uikit/uikit.h>

#include <memory>

#include "FaceEffectFixture.h"

namespace {

using KxFaceViewerEffectTest = KxFaceEffectDoc;

// The two task names are looked up before the explicit register call, so they must already be
// listed when the test begins.
TEST_F(KxFaceViewerEffectTest, StartUpRegistersTheEffectType) {
    QbTaskRegistrar tasks;
    EXPECT_TRUE(tasks.isMember(QbString("FuncRegisterKxFaceViewerDll")));
    EXPECT_TRUE(tasks.isMember(QbString("FuncKxFaceViewerEffectForceInitOfTypeID")));
    RegisterKxFaceViewerDll();
    const KxEffectType* type = KxEffectMgr::getEffectType(QbString("KxFaceViewerEffect"));
    ASSERT_NE(type, nullptr);
    EXPECT_EQ(type->module, QbString("faceviewer"));
    EXPECT_EQ(type->createCommand, QbString("KxCreateFaceViewerCmd"));
    EXPECT_EQ(type->nameId, 6u);
    EXPECT_EQ(type->okToApply, &KxFaceViewerEffect::okToApply);
    QbCmdRegistryHandle commands;
    // The created command belongs to the caller, so the unique_ptr deletes it.
    std::unique_ptr<QbCmd> made(commands.create(QbString("KxCreateFaceViewerCmd")));
    ASSERT_NE(made, nullptr);
    EXPECT_TRUE(made->isOfType(QbString("KxCreateFaceViewerCmd")));
    EXPECT_TRUE(made->isOfType(QbString("KxCreateEffectCommand")));
}

// The evaluator faces the viewer: no target slot; "faceViewer" is set.
TEST_F(KxFaceViewerEffectTest, BuildsWithoutATarget) {
    KxAsset* own = named("Own");
    auto* fx = effectOn<KxFaceViewerEffect>(own);
    ASSERT_EQ(fx->isBuiltOK(), 1);
    // Order matters among the sub-effects: 0 sends dampFraction, 1 is the evaluator that receives
    // it, and 2 takes the start tap.
    auto* evaluator = dynamic_cast<KxLookAtEvaluator*>(fx->getSubEffect(1));
    ASSERT_NE(evaluator, nullptr);
    EXPECT_EQ(evaluator->getUseSecondAsset(), 0);
    EXPECT_EQ(fx->getDefaultName(), QbString("Face Viewer"));
    EXPECT_EQ(fx->getDuration(), -1);
    int flag = 0;
    fx->getPropertyTable().getValue(QbString("faceViewer"), flag);
    EXPECT_EQ(flag, 1);
    EXPECT_EQ(fx->getPolicy()->getNumAssets(), 1u);
    EXPECT_TRUE(ZvRoute::routeExists(fx->getSubEffect(0)->findFieldByName(QbString("dampFraction")),
                                     evaluator->findFieldByName(QbString("set_fraction"))));
    const long start = fx->getTapIndex(KxEffect::TAP_START);
    // A missing tap gives a negative index, which the cast to uint32_t below would turn into a
    // huge one.
    ASSERT_GE(start, 0);
    EXPECT_EQ(fx->getPolicy()->getInput(static_cast<uint32_t>(start))->subEffectIndex, 2);
    SoNode* node = nullptr;
    fx->getPropertyTable().getValue(QbString("_assetTransform"), node);
    EXPECT_EQ(node, static_cast<SoNode*>(own->getTransform()));
}

// Only slot 0; a refused asset is not attached; null detaches and clears
// "_asset".
TEST_F(KxFaceViewerEffectTest, AttachingAssets) {
    KxAsset* own = named("Own");
    KxAsset* refused = named("Refused", false);
    auto* fx = effectOn<KxFaceViewerEffect>(own);
    EXPECT_EQ(fx->setAsset(named("Other"), 1), 0);
    EXPECT_EQ(fx->getNumAssets(), 1u);
    EXPECT_EQ(fx->setAsset(refused, 0), 0);
    EXPECT_EQ(fx->getAsset(0), own);
    SoNode* node = nullptr;
    fx->getPropertyTable().getValue(QbString("_asset"), node);
    EXPECT_EQ(node, static_cast<SoNode*>(own->getProto()));
    // The variable node still holds the proto of own from the read above, so the null found
    // afterwards can only come from the new read.
    EXPECT_EQ(fx->setAsset(nullptr, 0), 1);
    EXPECT_EQ(fx->getAsset(0), nullptr);
    fx->getPropertyTable().getValue(QbString("_asset"), node);
    EXPECT_EQ(node, nullptr);
}

// The forward vector's arm on selection, and the read-back as one step.
TEST_F(KxFaceViewerEffectTest, TriSkewerEditing) {
    KxAsset* own = named("Own");
    auto* fx = effectOn<KxFaceViewerEffect>(own);
    // The y part, 0.9, is larger than the x part, 0.6, so arm 1 (+y) is the one expected to light
    // up. Arm 4 is its opposite and reads back as (0, -1, 0).
    setVec(fx, "forwardVector", SbVec3f(0.6f, 0.9f, 0));
    fx->onSelectEffect();
    fx->setupDraggers();
    EXPECT_TRUE(skewer->axisIsActive(1));
    EXPECT_EQ(skewer->numActiveAxes(), 1);
    skewer->activateOnly({4});
    skewer->offsetCenter = SbVec3f(0, 3, 0);
    skewer->invokeSyncDataCallbacks();
    EXPECT_EQ(vec(fx, "forwardVector"), SbVec3f(0, -1, 0));
    EXPECT_EQ(vec(fx, "center"), SbVec3f(0, 3, 0));
    // One callback changed both the vector and the center. The undo must bring back (0.6, 0.9, 0)
    // exactly as it was set, not scaled to unit length.
    ASSERT_EQ(undo(), QbCmd::Unexecuted);
    EXPECT_EQ(vec(fx, "forwardVector"), SbVec3f(0.6f, 0.9f, 0));
    fx->unSetupDraggers();
    fx->onDeselectEffect();
}

TEST_F(KxFaceViewerEffectTest, PageSetsTheEaseIn) {
    ASSERT_TRUE(uikitStart());
    auto* fx = effectOn<KxFaceViewerEffect>(named("Own"));
    // Stored before the page is created, so that the field can be seen to load 0.5 from the effect
    // instead of a default.
    fx->getPropertyTable().setValue(QbString("dampStartDuration"), SbTime(0.5));
    {
        // The inner scope destroys the page before uikitStop runs.
        KxFaceViewerPropPage page(QbString("faceviewer"));
        page.setMetaMgr(&meta);
        page.setEffect(fx);
        ASSERT_TRUE(page.Create(KxFaceViewerPropPage::templateId, nullptr));
        EXPECT_FLOAT_EQ(page.easeInField().getValue(), 0.5f);
        page.easeInField().setValue(3);
        // The test calls the change handler itself after setting the field; it is the handler that
        // carries the 3 into the table.
        page.OnChangeEaseIn();
    }
    SbTime stored(0.0);
    fx->getPropertyTable().getValue(QbString("dampStartDuration"), stored);
    EXPECT_DOUBLE_EQ(stored.getValue(), 3.0);
    uikitStop();
}

}  // namespace
