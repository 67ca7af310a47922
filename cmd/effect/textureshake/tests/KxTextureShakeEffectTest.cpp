/*
 * Tests the texture shake from its registration to its property page, mostly on an effect that the
 * fixture attaches to a textured leaf. Values are set through the property table, the sub-effect
 * or the page, and the results are read back from fields, routes, the command count and the log of
 * a recording push pin. That log is shared through the motion manager, so tests clear it before a
 * step whose calls they want to see alone. The version tests drive the replacement of a stored
 * PROTO instance directly, and again through reconnect.
 */
#include <basics/QbCmdRegistryHandle.h>
#include <basics/QbTaskRegistrar.h>
#include <framework/KxJwTransformObject.h>
#include <framework/KxProtoFile.h>
#include <framework/KxSetUVCenterGesture.h>
#include <managers/KxToolMgr.h>
#include <placard/KxBackgroundImageAsset.h>
#include <platformui/Controls.h>
#include <scenecore/SoSFVec2f.h>
#include <scenecore/ZvGroup.h>
#include <scenecore/ZvProtoDef.h>
#include <scenecore/ZvProtoUse.h>
#include <shape/KxShapeAsset.h>
#include <testsupport/ScratchDir.h>
#include <textureshake/KxTextureShakeEffect.h>

#include "TextureEffectFixture.h"

#include <cmath>
#include <fstream>
#include <string>
#include <vector>

// Declared by hand so that TakesTheCentreFromTheAsset can register the shape assets before it runs
// the box command.
void FuncRegisterKxShapeAssetDll();

namespace {

class KxTextureShakeTest : public TextureEffectFixture {
protected:
    KxTextureShakeEffect* added() { return onTextured<KxTextureShakeEffect>(); }
};

// The sub-effect with the framework's instance handling opened up, as the
// reader drives it.
class OpenShakeSub : public KxTextureShakeSubEffect {
public:
    using KxSubEffect::setProto;
    using KxTextureShakeSubEffect::KxTextureShakeSubEffect;
    void replaceFrom(SoNode* parent, int version) { replaceProto(parent, version); }
};

// Gives (99, 99) when the instance or its texCenter field is missing. No case expects that value,
// so the comparison fails with a readable result instead of the test crashing on a null pointer.
SbVec2f instanceCentre(ZvProtoUse* instance) {
    SoField* f =
        instance != nullptr ? KxElement::findFieldByName(QbString("texCenter"), instance) : nullptr;
    return f != nullptr ? static_cast<SoSFVec2f*>(f)->getValue() : SbVec2f(99, 99);
}

TEST_F(KxTextureShakeTest, RegisteredCommandMakesACompleteShake) {
    for (const char* task :
         {"FuncRegisterKxTextureShakeDll", "FuncKxTextureShakeEffectForceInitOfTypeID",
          "FuncKxTextureShakeSubEffectForceInitOfTypeID"})
        EXPECT_TRUE(QbTaskRegistrar().isMember(QbString(task))) << task;
    // The task names are looked up before this call, so their presence does not depend on it. The
    // create command is looked up by name only afterwards.
    RegisterKxTextureShakeDll();
    QbCmdRegistryHandle commands;
    // The cast gives null for an unknown name as well as for a command of another kind, and the
    // assertion below stops the test before the command is run.
    auto* cmd =
        dynamic_cast<KxCreateEffectCommand*>(commands.create(QbString("KxCreateTextureShakeCmd")));
    ASSERT_NE(cmd, nullptr);
    ASSERT_EQ(run(cmd), QbCmd::Executed);
    auto* e = dynamic_cast<KxTextureShakeEffect*>(cmd->getEffect());
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->isBuiltOK(), 1);
    EXPECT_EQ(e->getDefaultName(), QbString("Texture Shake"));
    // This second command is never run; it is made only to read its local name.
    KxCreateTextureShakeCmd named(KxCreateTextureShakeCmd::doGetType(), &meta);
    EXPECT_EQ(named.getLocalName(), QbString("Create Texture Shake"));
}

// Clock of 2 s (again after a read), five routes, texture attributes, and
// start and stop taps only.
TEST_F(KxTextureShakeTest, ClockRoutesPolicyAndTaps) {
    KxTextureShakeEffect* e = added();
    ASSERT_EQ(e->isBuiltOK(), 1);
    EXPECT_DOUBLE_EQ(clockSeconds(*e, "cycleInterval"), 2.0);
    for (const KxMotionRoute& route : KxOscillation::routes(true))
        EXPECT_TRUE(routed(*e, route)) << route.from << " " << route.to;
    // The loop shows that each expected route is there, and the count shows that there are no
    // others.
    EXPECT_EQ(routeCount(*e), 5);
    const KxEffectPolicy& policy = *e->getPolicy();
    // swapKeyValues and start_changed serve the effect's own routes and must not be offered by the
    // policy, while start must be.
    EXPECT_FALSE(hasInput(policy, "swapKeyValues", 1));
    EXPECT_FALSE(hasOutput(policy, "start_changed", 1));
    EXPECT_TRUE(hasInput(policy, "start", 1));
    // Of the attributes 0 to 24 just 11, 12 and 13 may be reported as modified. Checking the whole
    // range also catches an attribute that is claimed by mistake.
    for (int attribute = 0; attribute < 25; ++attribute)
        EXPECT_EQ(policy.doesModify(attribute) != 0, attribute >= 11 && attribute <= 13)
            << attribute;
    EXPECT_EQ(e->getTapIndex(KxEffect::TAP_BEGIN_CYCLE_TIME), -1);
    EXPECT_GE(e->getTapIndex(KxEffect::TAP_STOP_TIME), 0);

    // A cycle of 5 s stands in for a different value held by the clock, and reconnect has to bring
    // back 2 s. Version 22 is passed because an older one would also turn the sign of the centre.
    e->getSubEffect(0)->findFieldByName(QbString("cycleInterval"))->set("5");
    ASSERT_EQ(e->reconnect(nullptr, 22), 1);
    EXPECT_DOUBLE_EQ(clockSeconds(*e, "cycleInterval"), 2.0);
    // A reconnect that added its routes again without regard to those already present would give
    // more than 5.
    EXPECT_EQ(routeCount(*e), 5);
}

TEST_F(KxTextureShakeTest, AttachingMarksTheKindOfAsset) {
    KxTextureShakeEffect* e = added();
    EXPECT_EQ(intField(*e, "isType"), 0);
    EXPECT_EQ(intField(*e, "isGroup"), 0);
    KxAsset* members = group({leaf()});
    // With 1 as its second argument setAsset attaches nothing: it returns 0, isGroup stays 0 and
    // the textured leaf is still the asset. The same call with 0 attaches the group and sets
    // isGroup.
    EXPECT_EQ(e->setAsset(members, 1), 0);
    EXPECT_EQ(intField(*e, "isGroup"), 0);
    EXPECT_EQ(e->getAsset(0), textured);
    EXPECT_EQ(e->setAsset(members, 0), 1);
    EXPECT_EQ(intField(*e, "isGroup"), 1);
    // Detaching has to clear the mark left by the group, or isGroup would still read 1 with no
    // asset.
    e->setAsset(nullptr, 0);
    EXPECT_EQ(intField(*e, "isType"), 0);
    EXPECT_EQ(intField(*e, "isGroup"), 0);
}

// The pin goes up at the point of texture coordinate -texCenter, follows a
// centre drag and comes down on deselection; the end of the drag stores
// the centre and the point.
TEST_F(KxTextureShakeTest, PinPlacesTheTextureCentre) {
    KxTextureShakeEffect* e = added();
    e->getPropertyTable().setValue(QbString("texCenter"), SbVec2f(0.25f, 0.5f));
    e->setupDraggers();
    // The second call must have no effect while the pin is up: the leaf is asked for one point
    // only, and the log holds a single enable and a single location.
    e->setupDraggers();
    EXPECT_TRUE(motion.getPushPinEnabled());
    EXPECT_TRUE(e->isPinUp());
    ASSERT_EQ(textured->asked.size(), 1u);
    // The centre (0.25, 0.5) is asked for as (-0.25, -0.5). The leaf maps (u, v) to (u, v, 1),
    // which gives the stored point (-0.25, -0.5, 1).
    EXPECT_EQ(textured->asked[0], SbVec2f(-0.25f, -0.5f));
    EXPECT_EQ(vecField(*e, "texCenterCoord"), SbVec3f(-0.25f, -0.5f, 1));
    // The order matters here: the pin is enabled on the asset first and placed second.
    EXPECT_EQ(pin->log, (std::vector<std::string>{pinAt(*textured),
                                                  KxRecordingPushPin::at(-0.25f, -0.5f, 1)}));

    KxSetUVCenterGesture drag(SbMatrix::identity());
    drag.setUVCenter(SbVec2f(0.1f, 0.2f));
    drag.setLocation(SbVec3f(3, 4, 5));
    pin->log.clear();
    // The start of the drag logs nothing, so the one entry expected below comes from the middle.
    e->respondToMotionStart(&drag);
    e->respondToMotionMiddle(&drag);
    EXPECT_EQ(pin->log, std::vector<std::string>{KxRecordingPushPin::at(3, 4, 5)});
    // Until the drag ends the field keeps its old centre; only the pin has moved.
    EXPECT_EQ(vec2Field(*e, "texCenter"), SbVec2f(0.25f, 0.5f));
    e->respondToMotionEnd(&drag);
    EXPECT_EQ(vec2Field(*e, "texCenter"), SbVec2f(0.1f, 0.2f));
    EXPECT_EQ(vecField(*e, "texCenterCoord"), SbVec3f(3, 4, 5));

    pin->log.clear();
    e->onDeselectEffect();
    EXPECT_FALSE(motion.getPushPinEnabled());
    EXPECT_EQ(pin->log, std::vector<std::string>{"disable"});
    // With the pin down a drag's middle moves nothing and its end stores
    // only the centre.
    pin->log.clear();
    // Deselecting again with the pin already down must not log a second disable, which the empty
    // log below confirms.
    e->onDeselectEffect();
    drag.setUVCenter(SbVec2f(0.7f, 0.8f));
    drag.setLocation(SbVec3f(9, 9, 9));
    e->respondToMotionMiddle(&drag);
    e->respondToMotionEnd(&drag);
    EXPECT_TRUE(pin->log.empty());
    EXPECT_EQ(vec2Field(*e, "texCenter"), SbVec2f(0.7f, 0.8f));
    EXPECT_EQ(vecField(*e, "texCenterCoord"), SbVec3f(3, 4, 5));
}

// A background image takes picks only while the pin stands on it.
TEST_F(KxTextureShakeTest, BackgroundImageIsPickableWhileThePinIsUp) {
    auto* background = new KxBackgroundImageAsset(&meta);
    background->genVrml();
    assets.addAsset(background, 0, 0);
    // The editing object the transform editor gives an asset's transform.
    KxJwTransformObject::initClass();
    auto* object = new KxJwTransformObject;
    // The test holds its own reference, so the object outlives its link to the transform and can
    // be queried up to the end.
    object->ref();
    object->setNode(background->getTransform());
    background->getTransform()->setObject(object);
    // Starting from an unpickable image makes sure that the 1 read later is the work of the raised
    // pin.
    background->setPickable(false);
    ASSERT_EQ(object->getNodePickable(), 0);
    KxTextureShakeEffect* e = added();
    e->setAsset(background, 0);
    e->setupDraggers();
    EXPECT_EQ(object->getNodePickable(), 1);
    e->onDeselectEffect();
    EXPECT_EQ(object->getNodePickable(), 0);
    // Moving the raised pin to another asset leaves the image unpickable.
    e->setupDraggers();
    e->setAsset(textured, 0);
    EXPECT_EQ(object->getNodePickable(), 0);
    // The pin is still up on the textured leaf, so it is taken down before the test ends.
    e->unSetupDraggers();
    // The transform lets go of the object before the last lines drop the test's reference, so it
    // is not left pointing at a deleted object.
    background->getTransform()->setObject(nullptr);
    object->unref();
}

// An asset that cannot map the centre leaves the stored point; a new asset
// while the pin is up takes the pin to that point.
TEST_F(KxTextureShakeTest, UnmappedCentreKeepsTheStoredPoint) {
    KxTextureShakeEffect* e = added();
    // The leaf now returns false without writing to the point, so the effect has to fall back on
    // the stored (1, 2, 3).
    textured->maps = false;
    e->getPropertyTable().setValue(QbString("texCenterCoord"), SbVec3f(1, 2, 3));
    e->setupDraggers();
    EXPECT_EQ(vecField(*e, "texCenterCoord"), SbVec3f(1, 2, 3));
    EXPECT_EQ(pin->log.back(), KxRecordingPushPin::at(1, 2, 3));
    KxAsset* other = leaf();
    pin->log.clear();
    EXPECT_EQ(e->setAsset(other, 0), 1);
    // A change of asset enables the pin on the new asset and then places it again; no disable is
    // logged in between.
    EXPECT_EQ(pin->log, (std::vector<std::string>{pinAt(*other), KxRecordingPushPin::at(1, 2, 3)}));
    e->unSetupDraggers();
}

// Only the texture tools stay; a current scaling tool is no longer on.
TEST_F(KxTextureShakeTest, LeavesTheToolsThatDoNotMoveTheAsset) {
    KxTextureShakeEffect* e = added();
    // The effect does not switch off every tool at once, so disableTools has to pick them out by
    // name.
    EXPECT_FALSE(e->disablesAllTools());
    e->disableTools();
    for (const char* tool : {"Scale", "Rotate", "Distance"})
        EXPECT_EQ(KxToolMgr::toolIsEnabled(QbString(tool)), 0) << tool;
    EXPECT_NE(KxToolMgr::toolIsEnabled(QbString("Selection")), 0);
    // The disabled tools are kept by the tool manager and not by the effect, so they are cleared
    // here for the tests that follow.
    KxToolMgr::clearDisabledTools();
}

TEST_F(KxTextureShakeTest, AnAssetWithoutTextureIsReported) {
    KxTextureShakeEffect* e = added();
    long message = 0;
    QbString module;
    long frameMessage = 0;
    QbString frameModule;
    // The qualified call bypasses the effect's own override. While the asset has a texture, both
    // must give the same answer and the same message.
    EXPECT_EQ(e->whatsWrong(message, module), e->KxEffect::whatsWrong(frameMessage, frameModule));
    EXPECT_EQ(message, frameMessage);
    EXPECT_NE(message, 44);
    textured->textured = false;
    EXPECT_EQ(e->whatsWrong(message, module), KxEffect::QUERY_ERROR);
    EXPECT_EQ(message, 44);
    EXPECT_EQ(module, QbString("effectkit"));
    // With no asset the framework answers.
    auto* bare = new KxTextureShakeEffect(&meta);
    effects.addEffect(bare, 0);
    // message still holds 44 from the check above and would make the last expectation fail if the
    // framework left it alone.
    message = 0;
    bare->whatsWrong(message, module);
    EXPECT_NE(message, 44);
}

// The centre comes from the asset when it has one; otherwise nothing
// changes.
TEST_F(KxTextureShakeTest, TakesTheCentreFromTheAsset) {
    FuncRegisterKxShapeAssetDll();
    auto* create = new KxCreateBoxAssetCommand(QbString("Box"), nullptr);
    ASSERT_EQ(run(create), QbCmd::Executed);
    KxAsset* box = create->getAsset();
    ASSERT_NE(box, nullptr);
    box->getPropertyTable().setValue(QbString("texCenter"), SbVec2f(0.1f, 0.2f));
    box->getPropertyTable().setValue(QbString("texCenterCoord"), SbVec3f(0, 0.3f, 0.5f));
    KxTextureShakeEffect* e = added();
    e->getPropertyTable().setValue(QbString("texCenter"), SbVec2f(0.6f, 0.6f));
    // The leaf offers no centre to copy, so the effect keeps (0.6, 0.6).
    e->initFromAsset(textured);
    EXPECT_EQ(vec2Field(*e, "texCenter"), SbVec2f(0.6f, 0.6f));
    // Both the centre and its point are copied as they stand; the sign is not turned here, unlike
    // in the reading of older versions.
    e->initFromAsset(box);
    EXPECT_EQ(vec2Field(*e, "texCenter"), SbVec2f(0.1f, 0.2f));
    EXPECT_EQ(vecField(*e, "texCenterCoord"), SbVec3f(0, 0.3f, 0.5f));
}

// Files before version 22 stored the centre with the other sign, and
// before version 20 under the name "center".
TEST_F(KxTextureShakeTest, OlderFilesTurnTheCentre) {
    std::ofstream(scratch.file("old.wrl"))
        << "#VRML V2.0 utf8\nPROTO TextureShake [ field SFVec2f center 0 0 "
           "field SFNode asset NULL ] { Group {} }\n";
    ZvProtoDef* oldDef =
        KxLoadProtoDefFromPath(QbString(scratch.file("old.wrl").c_str()), QbString("TextureShake"));
    ASSERT_NE(oldDef, nullptr);
    // The definition is used by two cases of the loop, so a reference keeps it alive until the
    // loop is done.
    oldDef->ref();
    struct Case {
        int version;
        bool oldName;
        const char* stored;
        SbVec2f expected;
    };
    // The turned centre keeps every bit of the float: a tiny or long value
    // is not cut to six decimals.
    for (const Case& c : {Case{19, true, "0.2 0.3", SbVec2f(-0.2f, -0.3f)},
                          Case{19, true, "1.5e-7 0.123456789", SbVec2f(-1.5e-7f, -0.123456789f)},
                          Case{21, false, "0.2 0.3", SbVec2f(-0.2f, -0.3f)},
                          Case{22, false, "0.2 0.3", SbVec2f(0.2f, 0.3f)}}) {
        SCOPED_TRACE(std::to_string(c.version) + " " + c.stored);
        OpenShakeSub sub(&meta);
        // The version 19 cases need an instance of the old PROTO, since the field name center
        // exists only there; the others use the current definition.
        auto* stored = new ZvProtoUse(c.oldName ? oldDef : KxTextureShakeSubEffect::mygProtoDef);
        const char* field = c.oldName ? "center" : "texCenter";
        KxElement::findFieldByName(QbString(field), stored)->set(c.stored);
        auto* parent = new ZvGroup;
        // The parent is held while its child is exchanged, so that the new instance can still be
        // found in it afterwards.
        parent->ref();
        parent->addChild(stored);
        sub.setProto(stored);
        sub.replaceFrom(parent, c.version);
        // A new instance is made for version 22 too, where the centre keeps its sign. stored is
        // compared only as a pointer, because the exchange may have released it.
        EXPECT_NE(sub.getProto(), stored);
        // The comparison is exact. At version 21 the stored 0.2 0.3 must arrive as -0.2 -0.3, at
        // version 22 as 0.2 0.3.
        EXPECT_EQ(instanceCentre(sub.getProto()), c.expected);
        EXPECT_EQ(parent->getChild(0), sub.getProto());
        parent->unref();
        sub.destroy();
    }
    oldDef->unref();

    // An effect whose table is set up turns its own value.
    KxTextureShakeEffect* e = added();
    for (int version : {21, 22}) {
        // The value is set afresh on each pass because the version 21 pass leaves it turned to
        // (-0.1, -0.4).
        e->getPropertyTable().setValue(QbString("texCenter"), SbVec2f(0.1f, 0.4f));
        ASSERT_EQ(e->reconnect(nullptr, version), 1);
        EXPECT_EQ(vec2Field(*e, "texCenter"),
                  version < 22 ? SbVec2f(-0.1f, -0.4f) : SbVec2f(0.1f, 0.4f));
    }
}

// Rotation in degrees, offsets in percent; 0 is refused by the shake's
// edits; a check change is one command, an unchanged check none.
TEST_F(KxTextureShakeTest, PageShowsAndStoresTheMotions) {
    KxTextureShakeEffect* e = added();
    e->getPropertyTable().setValue(QbString("horizontalOffset"), 0.5);
    e->getPropertyTable().setValue(QbString("smoothness"), 10);
    e->getPropertyTable().setValue(QbString("verticalOffsetCheck"), 0);
    KxTextureShakeGenPropPage* page = openPage(*e);
    ASSERT_NE(page, nullptr);
    using P = KxTextureShakeGenPropPage;
    // The slider does not show the stored number itself: a smoothness of 10 stands at position 58,
    // while the offset of 0.5 reads as 50 percent.
    EXPECT_EQ(page->control<plat::ui::Slider>(P::kSmoothness).position(), 58);
    EXPECT_FLOAT_EQ(page->edit(P::kHorizontal).getValue(), 50.0f);
    // An edit is enabled only while its motion is checked. The vertical check was set to 0 above,
    // the rotation check was left alone.
    EXPECT_FALSE(page->control<plat::ui::Window>(P::kIds.vertical).enabled());
    EXPECT_TRUE(page->control<plat::ui::Window>(P::kIds.rotation).enabled());

    // Commands are counted from here, so whatever ran during the setup does not matter.
    const uint32_t before = cmds.getNumExecuted();
    // The entry of 90 degrees is stored as pi / 2 radians, about 1.5707963, by a single command.
    enter(*page, P::kIds.rotation, "90");
    EXPECT_NEAR(floatField(*e, "rotation"), 1.5707963f, 1e-6f);
    EXPECT_EQ(cmds.getNumExecuted(), before + 1);
    // The prompt is announced before the 0 is entered, since the refusal raises it during the
    // entry. The field keeps 0.5 and no command is added.
    harness.prompts().expect({"ui", 61715});
    enter(*page, P::kIds.horizontal, "0");
    EXPECT_FLOAT_EQ(floatField(*e, "horizontalOffset"), 0.5f);
    EXPECT_EQ(cmds.getNumExecuted(), before + 1);

    harness.click(*page, P::kIds.verticalCheck);
    EXPECT_EQ(intField(*e, "verticalOffsetCheck"), 1);
    EXPECT_EQ(cmds.getNumExecuted(), before + 2);
    EXPECT_TRUE(page->control<plat::ui::Window>(P::kIds.vertical).enabled());
    // The handler is called again while the box and the field already agree, so the count stays at
    // before + 2.
    page->OnCheck(P::kVertical);
    EXPECT_EQ(cmds.getNumExecuted(), before + 2);
    // Because that repeated call left no command behind, a single undo reaches the check change
    // itself and brings back 0.
    EXPECT_EQ(undo(), QbCmd::Unexecuted);
    EXPECT_EQ(intField(*e, "verticalOffsetCheck"), 0);
}

}  // namespace
