#include <basics/QbCmdRegistryHandle.h>
#include <basics/QbTaskRegistrar.h>
#include <framework/KxSetUVCenterGesture.h>
#include <lookshake/KxLookShakeEffect.h>
#include <platformui/Controls.h>
#include <scenecore/SoField.h>
#include <scenecore/SoSFVec2f.h>
#include <scenecore/ZvGroup.h>
#include <scenecore/ZvProtoUse.h>

#include "LookFixture.h"
#include "TextureEffectFixture.h"

#include <vector>

namespace {

class KxLookShakeTest : public LookFixture {
protected:
    KxLookShakeEffect* shake(KxAsset* on) { return lookAttached<KxLookShakeEffect>(on); }
    static int onOff(const KxEffect& e, const char* name) { return intField(e, name); }
};

// The sub-effect with the framework's instance handling opened up, as the
// reader drives it.
class OpenLookShakeSub : public KxLookShakeSubEffect {
public:
    using KxLookShakeSubEffect::KxLookShakeSubEffect;
    using KxSubEffect::setProto;
    void replaceFrom(SoNode* parent, int version) { replaceProto(parent, version); }
};

constexpr const char* kOnOffFields[] = {"doDiffuse",     "doSpecular",      "doEmissive",
                                        "doTrans",       "doShine",         "doTexScale",
                                        "doTexRotation", "doTexTranslation"};

TEST_F(KxLookShakeTest, RegisteredCommandMakesACompleteShakeOnATwoSecondClock) {
    for (const char* task : {"FuncRegisterLookShakeDll", "FuncKxLookShakeEffectForceInitOfTypeID",
                             "FuncKxLookShakeSubEffectForceInitOfTypeID"})
        EXPECT_TRUE(QbTaskRegistrar().isMember(QbString(task))) << task;
    RegisterLookShakeDll();
    QbCmdRegistryHandle commands;
    auto* cmd =
        dynamic_cast<KxCreateEffectCommand*>(commands.create(QbString("KxCreateLookShakeCmd")));
    ASSERT_NE(cmd, nullptr);
    ASSERT_EQ(run(cmd), QbCmd::Executed);
    auto* e = dynamic_cast<KxLookShakeEffect*>(cmd->getEffect());
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->isBuiltOK(), 1);
    EXPECT_EQ(e->getDefaultName(), QbString("Look Shake"));
    EXPECT_EQ(e->usesAppearanceInspector(), 1);
    EXPECT_DOUBLE_EQ(clockSeconds(*e, "cycleInterval"), 2.0);
    for (const KxMotionRoute& route : KxOscillation::routes(true))
        EXPECT_TRUE(routed(*e, route)) << route.from << " " << route.to;
    for (int attribute : KxLookShakeEffect::kModifyAttributes)
        EXPECT_EQ(e->getPolicy()->doesModify(attribute), 1) << attribute;
    EXPECT_EQ(e->getTapIndex(KxEffect::TAP_BEGIN_CYCLE_TIME), -1);
}

// All eight values changeable and all switched off: each is switched on,
// the material targets from the default effect look, the texture ones from
// the asset, and the effect takes the default look's inspector settings.
// A second asset keeps every target already switched on.
TEST_F(KxLookShakeTest, FullyChangeableAssetSwitchesAllEightOnWithDefaultTargets) {
    KxLookShakeEffect* e = shake(look);
    const KxAppearance& defaults = KxAppearance::mygDefEffectAppearance;
    for (const char* name : kOnOffFields) EXPECT_EQ(onOff(*e, name), 1) << name;
    EXPECT_EQ(colorOf(*e, "diffuseColor"), defaults.getDiffuseColor());
    EXPECT_EQ(colorOf(*e, "specularColor"), defaults.getSpecularColor());
    EXPECT_EQ(colorOf(*e, "emissiveColor"), defaults.getEmissiveColor());
    EXPECT_FLOAT_EQ(floatOf(*e, "transparency"), defaults.getTransparency());
    EXPECT_FLOAT_EQ(floatOf(*e, "shininess"), defaults.getShininess());
    EXPECT_EQ(vec2Of(*e, "texScale"), kOwnTexScale);
    EXPECT_FLOAT_EQ(floatOf(*e, "texRotation"), kOwnTexRotation);
    EXPECT_EQ(vec2Of(*e, "texTranslation"), kOwnTexTranslation);
    KxAppearance prefs;
    prefs.setAppearancePrefs(e);
    EXPECT_EQ(prefs.getPaletteItem(), defaults.getPaletteItem());
    EXPECT_EQ(intField(*e, "isType"), 0);
    EXPECT_EQ(intField(*e, "isGroup"), 0);

    e->getPropertyTable().setValue(QbString("diffuseColor"), SbColor(1, 0, 1));
    LookLeaf* other = lookLeaf({});
    ASSERT_EQ(e->setAsset(other, 0), 1);
    EXPECT_EQ(colorOf(*e, "diffuseColor"), SbColor(1, 0, 1));
}

// What the asset cannot change is switched off; only the specular target
// is left to the PROTO's default. Four material values switched on take no
// inspector settings.
TEST_F(KxLookShakeTest, ValuesTheAssetCannotChangeAreSwitchedOff) {
    KxLookShakeEffect* e = shake(lookLeaf({"specularColor"}));
    EXPECT_EQ(onOff(*e, "doSpecular"), 0);
    EXPECT_EQ(onOff(*e, "doEmissive"), 1);
    EXPECT_TRUE(e->getPropertyTable().getField(QbString("specularColor"))->isDefault());
    KxAppearance prefs;
    prefs.setAppearancePrefs(e);
    EXPECT_EQ(prefs.getPaletteItem(), -1);

    e->getPropertyTable().setValue(QbString("diffuseColor"), SbColor(1, 0, 1));
    ASSERT_EQ(e->setAsset(lookLeaf({"diffuseColor"}), 0), 1);
    EXPECT_EQ(onOff(*e, "doDiffuse"), 0);
    EXPECT_EQ(colorOf(*e, "diffuseColor"), SbColor(1, 0, 1));
    EXPECT_FALSE(e->getPropertyTable().getField(QbString("diffuseColor"))->isDefault());
}

TEST_F(KxLookShakeTest, SetAssetAnswersSlotZeroOnlyAndClearsTheKindsWithoutAnAsset) {
    KxLookShakeEffect* e = shake(look);
    e->getPropertyTable().setValue(QbString("isType"), 1);
    e->getPropertyTable().setValue(QbString("isGroup"), 1);
    EXPECT_EQ(e->setAsset(look, 1), 0);
    EXPECT_EQ(intField(*e, "isType"), 1);
    e->setAsset(nullptr, 0);
    EXPECT_EQ(intField(*e, "isType"), 0);
    EXPECT_EQ(intField(*e, "isGroup"), 0);
}

TEST_F(KxLookShakeTest, AnAssetThatCanChangeAnyOneValueIsAccepted) {
    LookLeaf* onlyTransparency = bareLeaf();
    onlyTransparency->setAttributeSettable(0, true);
    EXPECT_EQ(KxLookShakeEffect::okToApply(onlyTransparency), 1);
    EXPECT_EQ(KxLookShakeEffect::okToApply(bareLeaf()), 0);
    EXPECT_EQ(KxLookShakeEffect::okToApply(nullptr), 0);
}

// Editing shows the targets on the asset; an inspector change shows at
// once (another effect's does not); ending restores the asset exactly and
// asks the inspector bar to redraw.
TEST_F(KxLookShakeTest, PreviewShowsTargetsAndRestoresTheAssetExactly) {
    const KxAppearance own = lookOf(look);
    KxLookShakeEffect* e = shake(look);
    KxLookShakeEffect* bystander = shake(lookLeaf({}));
    e->setupDraggers();
    EXPECT_TRUE(e->isPreviewing());
    EXPECT_EQ(colorOf(*look, "diffuseColor"),
              KxAppearance::mygDefEffectAppearance.getDiffuseColor());

    e->getPropertyTable().setValue(QbString("diffuseColor"), SbColor(1, 1, 0));
    effects.invokeAppearanceChangedCallbacks(bystander);
    EXPECT_NE(colorOf(*look, "diffuseColor"), SbColor(1, 1, 0));
    effects.invokeAppearanceChangedCallbacks(e);
    EXPECT_EQ(colorOf(*look, "diffuseColor"), SbColor(1, 1, 0));

    e->unSetupDraggers();
    EXPECT_FALSE(e->isPreviewing());
    expectSameLook(lookOf(look), own);
    EXPECT_EQ(KxAIInspector::isDirty(), 1);
}

// Given another asset while previewing, the last asset gets its own look
// back and the new one shows the targets.
TEST_F(KxLookShakeTest, AnotherAssetWhilePreviewingRestoresTheLastOne) {
    const KxAppearance own = lookOf(look);
    KxLookShakeEffect* e = shake(look);
    e->setupDraggers();
    LookLeaf* next = lookLeaf({});
    ASSERT_EQ(e->setAsset(next, 0), 1);
    expectSameLook(lookOf(look), own);
    EXPECT_EQ(colorOf(*next, "diffuseColor"),
              KxAppearance::mygDefEffectAppearance.getDiffuseColor());
    e->onDeselectEffect();
    expectSameLook(lookOf(next), own);
}

// Saving or publishing while previewing: the notice before writing puts
// the asset's own look back first, and the preview stays off.
TEST_F(KxLookShakeTest, WritingDuringPreviewStoresTheAssetsOwnLook) {
    const KxAppearance own = lookOf(look);
    KxLookShakeEffect* e = shake(look);
    e->setupDraggers();
    ASSERT_NE(colorOf(*look, "diffuseColor"), kOwnDiffuse);
    effects.invokeBeforeWriteCallbacks();
    EXPECT_FALSE(e->isPreviewing());
    expectSameLook(lookOf(look), own);
    effects.invokeAppearanceChangedCallbacks(e);
    EXPECT_EQ(colorOf(*look, "diffuseColor"), kOwnDiffuse);
}

// Files before version 22 stored the texture centre with the other sign:
// the instance read is replaced and its copied centre turned; an effect
// whose table is already set up turns its own.
TEST_F(KxLookShakeTest, OlderFilesTurnTheTextureCentre) {
    shake(look);
    for (int version : {21, 22}) {
        SCOPED_TRACE(version);
        OpenLookShakeSub sub(&meta);
        ASSERT_NE(KxLookShakeSubEffect::mygProtoDef, nullptr);
        auto* stored = new ZvProtoUse(KxLookShakeSubEffect::mygProtoDef);
        KxElement::findFieldByName(QbString("texCenter"), stored)->set("0.1 0.2");
        auto* parent = new ZvGroup;
        parent->ref();
        parent->addChild(stored);
        sub.setProto(stored);
        sub.replaceFrom(parent, version);
        ASSERT_NE(sub.getProto(), nullptr);
        EXPECT_EQ(parent->getChild(0), sub.getProto());
        auto* centre = static_cast<SoSFVec2f*>(
            KxElement::findFieldByName(QbString("texCenter"), sub.getProto()));
        ASSERT_NE(centre, nullptr);
        EXPECT_EQ(centre->getValue(), version < 22 ? SbVec2f(-0.1f, -0.2f) : SbVec2f(0.1f, 0.2f));
        parent->unref();
        sub.destroy();
    }
    KxLookShakeEffect* e = shake(look);
    for (int version : {21, 22}) {
        e->getPropertyTable().setValue(QbString("texCenter"), SbVec2f(0.1f, 0.4f));
        ASSERT_EQ(e->reconnect(nullptr, version), 1);
        EXPECT_EQ(vec2Of(*e, "texCenter"),
                  version < 22 ? SbVec2f(-0.1f, -0.4f) : SbVec2f(0.1f, 0.4f));
    }
}

// While previewing, the pin stands on a textured asset at the texture
// centre and follows its gestures; on an untextured asset it is hidden.
// The push-pin request is given back once, when editing ends.
TEST_F(KxLookShakeTest, PinStandsOnATexturedAssetWhilePreviewing) {
    auto* pin = new KxRecordingPushPin;
    motion.setPushPinDragger(pin);
    const auto shown = [](const KxAsset& a) {
        return "enable " + std::to_string(a.getId()->getIdNum());
    };
    look->textured = true;
    KxLookShakeEffect* e = shake(look);
    e->getPropertyTable().setValue(QbString("texCenter"), SbVec2f(0.25f, 0.5f));
    motion.enablePushPin(true);  // someone else's request
    e->setupDraggers();
    EXPECT_EQ(pin->log,
              (std::vector<std::string>{shown(*look), KxRecordingPushPin::at(-0.25f, -0.5f, 1)}));

    KxSetUVCenterGesture drag(SbMatrix::identity());
    drag.setUVCenter(SbVec2f(0.1f, 0.2f));
    drag.setLocation(SbVec3f(3, 4, 5));
    pin->log.clear();
    e->respondToMotionMiddle(&drag);
    EXPECT_EQ(pin->log, std::vector<std::string>{KxRecordingPushPin::at(3, 4, 5)});
    EXPECT_EQ(vec2Of(*e, "texCenter"), SbVec2f(0.25f, 0.5f));
    e->respondToMotionEnd(&drag);
    EXPECT_EQ(vec2Of(*e, "texCenter"), SbVec2f(0.1f, 0.2f));
    SbVec3f coord;
    e->getPropertyTable().getValue(QbString("texCenterCoord"), coord);
    EXPECT_EQ(coord, SbVec3f(3, 4, 5));

    pin->log.clear();
    ASSERT_EQ(e->setAsset(lookLeaf({}), 0), 1);
    EXPECT_EQ(pin->log, std::vector<std::string>{"disable"});
    // A gesture on an untextured asset moves nothing.
    pin->log.clear();
    e->respondToMotionMiddle(&drag);
    EXPECT_TRUE(pin->log.empty());
    e->setAsset(nullptr, 0);
    e->unSetupDraggers();
    EXPECT_TRUE(motion.getPushPinEnabled());
    motion.enablePushPin(false);
    EXPECT_FALSE(motion.getPushPinEnabled());
}

// The page's button opens the appearance inspector on the effect; the
// slider is the shakes' smoothness.
TEST_F(KxLookShakeTest, PageButtonShowsTheInspectorForTheEffect) {
    KxLookShakeEffect* e = shake(look);
    KxLookShakePropPage* page = openPage(*e);
    ASSERT_NE(page, nullptr);
    harness.click(*page, KxLookShakePropPage::kAppearanceButton);
    EXPECT_EQ(properties.appearanceShown, std::vector<KxSelectableElement*>{e});
    page->control<plat::ui::Slider>(KxLookShakePropPage::kSmoothness)
        .userSlide(4, plat::ui::Scroll::ThumbPosition);
    EXPECT_EQ(intField(*e, "smoothness"), 64);
}

}  // namespace
