/*
 * Exercises the ripple through effects, wires, old mesh nodes and a live page. The base fixture
 * supplies the managers, assets and field readers; helpers here place a ripple or a mouse
 * initiator and join them with wires. One derived fixture builds an old RippleMesh PROTO so that
 * the upgrade has real old nodes to convert, and another opens the property page and types into
 * its controls. Expected prompts are announced before the step that raises them.
 */
#include <basics/QbCmdRegistryHandle.h>
#include <basics/QbTaskRegistrar.h>
#include <framework/KxProtoFile.h>
#include <framework/KxWire.h>
#include <initiator/KxMouseInitiator.h>
#include <managers/KxCmdMgr.h>
#include <platformui/Controls.h>
#include <ripple/KxRippleEffect.h>
#include <scenecore/SoSFFloat.h>
#include <scenecore/SoSFInt32.h>
#include <scenecore/ZvGroup.h>
#include <scenecore/ZvProtoDef.h>
#include <scenecore/ZvProtoUse.h>
#include <scenecore/ZvRoute.h>

#include "OscillationFixture.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include <unistd.h>

namespace {

namespace plui = plat::ui;

class KxRippleTest : public OscillationFixture {
protected:
    void SetUp() override {
        OscillationFixture::SetUp();
        KxResourceMgr::Register(QbString("ripple"));
    }

    // Does by hand what the create command does, including the subscription. Without addCallbacks
    // the wire tests would see a count of 0.
    KxRippleEffect* ripple(KxAsset* on) {
        auto* e = new KxRippleEffect(&meta);
        effects.addEffect(e, 0);
        effects.setAsset(e, on, 0, 0);
        e->addCallbacks();
        return e;
    }
    KxMouseInitiator* mouseOn(KxAsset* on) {
        auto* made = new KxMouseInitiator(&meta);
        // The asset is given before the initiator enters the document. The ripple later compares
        // this asset with its own.
        made->setTempAssetList({on});
        effects.addEffect(made, 0);
        return made;
    }
    KxWire* wire(KxEffect* from, const char* out, KxEffect* to, const char* in) {
        const long o = from->findOutputIndex(QbString(out));
        const long i = to->findInputIndex(QbString(in));
        // A tap name that is not found gives null, so the callers' checks on the result also catch
        // a misspelt or withdrawn tap. The test comes before the casts because -1 would turn into
        // a huge unsigned index.
        if (o < 0 || i < 0) return nullptr;
        return effects.createWire(from->getId(), static_cast<unsigned long>(o), to->getId(),
                                  static_cast<unsigned long>(i), nullptr);
    }
    // The route from the initiator's pointer position to the mesh.
    static bool pointerRouted(const KxMouseInitiator& mouse, const KxRippleEffect& e) {
        const long coord = mouse.findOutputIndex(QbString("coord"));
        SoField* out = coord >= 0 ? mouse.findOutputField(static_cast<uint32_t>(coord)) : nullptr;
        // The mesh is used unchecked, so this needs a complete ripple. A missing field counts as
        // no route.
        SoField* in = e.getSubEffect(1)->findInputField(QbString("set_startPoint"));
        return out != nullptr && in != nullptr && ZvRoute::routeExists(out, in) != 0;
    }
    static std::string inputName(const KxEffect& e, uint32_t index) {
        const auto* desc = e.getPolicy()->getInput(index);
        return desc != nullptr ? std::string(QbCharString(desc->name)) : "";
    }
};

// The shell's create command makes a complete ripple that runs once for
// 5 s, and follows the document's wires from then on.
TEST_F(KxRippleTest, RegisteredCommandMakesAFiveSecondRipple) {
    for (const char* task : {"FuncRegisterKxRippleDll", "FuncKxRippleEffectForceInitOfTypeID",
                             "FuncKxRippleMeshForceInitOfTypeID"})
        EXPECT_TRUE(QbTaskRegistrar().isMember(QbString(task))) << task;
    RegisterKxRippleDll();
    QbCmdRegistryHandle commands;
    auto* cmd =
        dynamic_cast<KxCreateEffectCommand*>(commands.create(QbString("KxCreateRippleCmd")));
    ASSERT_NE(cmd, nullptr);
    // The clone is owned here, while the original is handed to run and used afterwards for its
    // effect.
    std::unique_ptr<QbCmd> copy(cmd->clone());
    EXPECT_TRUE(copy->isOfType(QbString("KxCreateRippleCmd")));
    ASSERT_EQ(run(cmd), QbCmd::Executed);
    auto* e = dynamic_cast<KxRippleEffect*>(cmd->getEffect());
    ASSERT_NE(e, nullptr);
    // Both sub-effects are present, so the clock and the mesh were made.
    EXPECT_EQ(e->isBuiltOK(), 1);
    EXPECT_EQ(e->getTypeId().getName(), QbString("RippleEffect"));
    EXPECT_EQ(e->getDefaultName(), QbString("Ripple"));
    EXPECT_EQ(e->getSubEffect(1)->getInsertionType(), KxSubEffect::INSERT_0);
    EXPECT_EQ(intField(*e, "fixedDurationFlag"), 1);
    EXPECT_DOUBLE_EQ(clockSeconds(*e, "fixedDuration"), 5.0);
    EXPECT_DOUBLE_EQ(clockSeconds(*e, "cycleInterval"), 5.0);
    // 14 is the single entry of kModifyAttributes.
    EXPECT_TRUE(e->getPolicy()->doesModify(14));
    KxCreateRippleCmd named(KxCreateRippleCmd::doGetType(), &meta);
    EXPECT_EQ(named.getLocalName(), QbString("Create Ripple"));

    // The command subscribed the new ripple to the wiring.
    effects.setAsset(e, asset, 0, 0);
    KxMouseInitiator* mouse = mouseOn(asset);
    ASSERT_NE(wire(mouse, "clickTime", e, "start"), nullptr);
    // The ripple helper was not used here, so a count of 1 can come only from the command's own
    // subscription.
    EXPECT_EQ(e->getMousePositionCount(), 1);
}

// Three routes join clock and mesh; the wiring offers the mesh's start and
// stop time and the clock's stop and start time, and no cycle taps.
TEST_F(KxRippleTest, RoutesPolicyAndTaps) {
    KxRippleEffect* e = ripple(asset);
    ASSERT_EQ(e->isBuiltOK(), 1);
    for (const KxMotionRoute& route :
         {KxMotionRoute{0, "fixedDurationFraction", 1, "set_fraction"},
          KxMotionRoute{1, "startTime", 0, "start"}, KxMotionRoute{0, "stopTime", 1, "stop"}})
        EXPECT_TRUE(routed(*e, route)) << route.from << " " << route.to;
    // The exact count shows that building did not add a route beyond the three checked above.
    EXPECT_EQ(routeCount(*e), 3);
    const KxEffectPolicy& policy = *e->getPolicy();
    // These taps are ends of internal routes, so wiring them from outside would compete with the
    // ripple's own routes.
    EXPECT_FALSE(hasInput(policy, "start", 0));
    EXPECT_FALSE(hasInput(policy, "stop", 1));
    EXPECT_FALSE(hasInput(policy, "set_fraction", 1));
    EXPECT_FALSE(hasOutput(policy, "stopTime", 0));
    EXPECT_FALSE(hasOutput(policy, "startTime", 1));
    // The start point is an input of the mesh that no internal route uses, so it stays on offer.
    EXPECT_TRUE(hasInput(policy, "set_startPoint", 1));
    const auto tap = [&](KxEffect::TapType type) { return e->getTapIndex(type); };
    // Names alone are not enough, since the clock and the mesh both have a start and a stop; the
    // sub-effect index tells which one the tap means.
    EXPECT_EQ(policy.getInput(static_cast<uint32_t>(tap(KxEffect::TAP_START)))->subEffectIndex, 1u);
    EXPECT_EQ(policy.getInput(static_cast<uint32_t>(tap(KxEffect::TAP_STOP)))->subEffectIndex, 0u);
    EXPECT_EQ(
        policy.getOutput(static_cast<uint32_t>(tap(KxEffect::TAP_START_TIME)))->subEffectIndex, 0u);
    EXPECT_EQ(policy.getOutput(static_cast<uint32_t>(tap(KxEffect::TAP_STOP_TIME)))->subEffectIndex,
              1u);
    EXPECT_EQ(tap(KxEffect::TAP_BEGIN_CYCLE_TIME), -1);
    EXPECT_EQ(tap(KxEffect::TAP_END_CYCLE_TIME), -1);
    // A ripple takes one asset, so a slot other than 0 gives 0.
    EXPECT_EQ(e->setAsset(asset, 1), 0);
}

// A ripple made while its mesh PROTO cannot be read names it and holds
// the clock alone.
TEST_F(KxRippleTest, MissingMeshIsReported) {
    // A complete ripple comes first, which shows that the failure below is due to the withheld
    // PROTO file.
    ASSERT_EQ(ripple(asset)->isBuiltOK(), 1);
    harness.prompts().expect({"fieldsheet", 61495});
    withoutProtoFiles([] { KxRippleMesh::loadProtoDef(); },
                      [&] {
                          KxRippleEffect broken(&meta);
                          EXPECT_EQ(broken.isBuiltOK(), 0);
                          // The clock was added before the mesh failed, so one sub-effect remains
                          // and isBuiltOK, which wants two, gives 0.
                          EXPECT_EQ(broken.getNumSubEffects(), 1u);
                          // The effect is a local that never entered the document, so the test
                          // takes it apart itself.
                          broken.destroy();
                      });
    ASSERT_EQ(harness.prompts().shown().size(), 1u);
    EXPECT_NE(harness.prompts().shown()[0].request.text.find("RippleMesh"), std::string::npos);
}

// Only a mouse initiator on the ripple's own asset wired to its start
// gives the start point: the pointer's position is routed to the mesh
// while at least one such wire exists; with the last one gone a pointer
// start falls back to random.
TEST_F(KxRippleTest, MouseInitiatorOnItsAssetGivesTheStartPoint) {
    KxRippleEffect* e = ripple(asset);
    KxMouseInitiator* mouse = mouseOn(asset);
    KxMouseInitiator* elsewhere = mouseOn(leaf());

    // Each of these wires breaks one condition: the first reaches the stop instead of the start,
    // the second comes from an initiator on another asset.
    ASSERT_NE(wire(mouse, "clickTime", e, "stop"), nullptr);
    ASSERT_NE(wire(elsewhere, "clickTime", e, "start"), nullptr);
    EXPECT_EQ(e->mousePositionOK(), 0);
    EXPECT_FALSE(pointerRouted(*mouse, *e));

    KxWire* first = wire(mouse, "clickTime", e, "start");
    // A second output of the same initiator adds to the count but uses the same route.
    KxWire* second = wire(mouse, "enterTime", e, "start");
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(e->getMousePositionCount(), 2);
    EXPECT_TRUE(pointerRouted(*mouse, *e));

    // The pointer start is chosen so that its survival, and later its fallback, can be seen.
    e->getPropertyTable().setValue(QbString("startAt"), KxRippleEffect::kStartAtPointer);
    effects.deleteWire(first, 1);
    // The count went from 2 to 1, so the route and the choice both stay.
    EXPECT_EQ(e->mousePositionOK(), 1);
    EXPECT_TRUE(pointerRouted(*mouse, *e));
    EXPECT_EQ(intField(*e, "startAt"), KxRippleEffect::kStartAtPointer);
    // The last wire takes the count to 0, which removes the route and resets startAt from 6 to 0.
    effects.deleteWire(second, 1);
    EXPECT_EQ(e->mousePositionOK(), 0);
    EXPECT_FALSE(pointerRouted(*mouse, *e));
    EXPECT_EQ(intField(*e, "startAt"), 0);

    // Out of the document it hears no more wires.
    e->removeCallbacks();
    // The wire itself is made and meets the conditions, so the count staying at 0 is due to the
    // missing subscription.
    ASSERT_NE(wire(mouse, "clickTime", e, "start"), nullptr);
    EXPECT_EQ(e->mousePositionOK(), 0);
}

// Meshes of files before version 6 are brought up to date: the start point
// from the old shape, shape 2 folded into 1, the height, the wave length
// from the old spacing and the distance from the old speed limited.
class KxRippleOldFileTest : public KxRippleTest {
protected:
    void SetUp() override {
        KxRippleTest::SetUp();
        // The process id keeps test processes running side by side from writing the same file.
        const auto path = std::filesystem::temp_directory_path() /
                          ("rippleOld" + std::to_string(::getpid()) + ".wrl");
        // The stream is a temporary, so it is closed at the end of this statement and the text is
        // complete before it is loaded. The PROTO has the old spacing, speed and randomStartPoint
        // fields and lacks the current waveLength, distance and startAt.
        std::ofstream(path) << "#VRML V2.0 utf8\n"
                               "PROTO RippleMesh [ field SFNode asset NULL\n"
                               "  field SFInt32 waveShape 0 field SFFloat magnitude 0.1\n"
                               "  field SFFloat spacing 12 field SFFloat speed 0.5\n"
                               "  field SFBool randomStartPoint TRUE\n"
                               "  eventIn SFFloat set_fraction eventIn SFTime start\n"
                               "  eventIn SFTime stop eventOut SFTime startTime ] { Group {} }\n";
        oldDef = KxLoadProtoDefFromPath(QbString(path.c_str()), QbString("RippleMesh"));
        // The definition is in memory by now, so the file is removed even if loading failed and
        // the next check stops the test.
        std::filesystem::remove(path);
        ASSERT_NE(oldDef, nullptr);
    }
    void TearDown() override {
        // The definition is null if SetUp stopped early, and TearDown still runs then.
        if (oldDef != nullptr) oldDef->unref();
        KxRippleTest::TearDown();
    }

    // A mesh read from a file of `version` with the old node `values`.
    struct ReadMesh : KxRippleMesh {
        using KxRippleMesh::KxRippleMesh;
        using KxSubEffect::setProto;
    };
    // What the tests compare after an upgrade. The values are copied out because the nodes do not
    // outlive read.
    struct Result {
        int shape, startAt;
        float magnitude, waveLength, distance;
    };
    // Puts an old node under a parent, lets the mesh replace it as when reading a file of that
    // version, and returns the fresh node's fields. The values are set before the replacement,
    // because that is when they are carried over.
    Result read(int version, const std::function<void(ZvProtoUse&)>& values) {
        auto* old = new ZvProtoUse(oldDef);
        values(*old);
        auto* parent = new ZvGroup;
        // The parent is held for the length of the call, and its children with it; the matching
        // unref comes after the mesh is destroyed.
        parent->ref();
        parent->addChild(old);
        ReadMesh mesh(&meta);
        mesh.setProto(old);
        mesh.replaceProto(parent, version);
        ZvProtoUse* fresh = mesh.getProto();
        // If the node was not replaced the result stays at -1 throughout, which matches no
        // expected case.
        Result r{-1, -1, -1, -1, -1};
        if (fresh != old && fresh != nullptr) {
            // The fresh node must also take the old one's place under the parent, not merely be
            // known to the mesh.
            EXPECT_EQ(parent->getChild(0), fresh);
            r.shape = field<SoSFInt32>(fresh, "waveShape")->getValue();
            r.startAt = field<SoSFInt32>(fresh, "startAt")->getValue();
            r.magnitude = field<SoSFFloat>(fresh, "magnitude")->getValue();
            r.waveLength = field<SoSFFloat>(fresh, "waveLength")->getValue();
            r.distance = field<SoSFFloat>(fresh, "distance")->getValue();
        }
        mesh.destroy();
        parent->unref();
        return r;
    }
    template <class F>
    static F* field(SoNode* node, const char* name) {
        // The cast is unchecked, so the name and the field type passed in must agree with the
        // current mesh PROTO.
        return static_cast<F*>(KxElement::findFieldByName(QbString(name), node));
    }
    // One float serves the three field types: 2 becomes the integer 2, and a value other than 0
    // becomes true. The name must exist in the old PROTO, since the result is used unchecked.
    static void set(ZvProtoUse& node, const char* name, float value) {
        SoField* f = KxElement::findFieldByName(QbString(name), &node);
        if (f->isOfType(SoSFFloat::getClassTypeId())) static_cast<SoSFFloat*>(f)->setValue(value);
        if (f->isOfType(SoSFInt32::getClassTypeId()))
            static_cast<SoSFInt32*>(f)->setValue(static_cast<int>(value));
        if (f->isOfType(SoSFBool::getClassTypeId()))
            static_cast<SoSFBool*>(f)->setValue(value != 0);
    }

    ZvProtoDef* oldDef = nullptr;
};

TEST_F(KxRippleOldFileTest, VersionFiveMeshesAreUpgraded) {
    // A spacing of one full turn gives a wave length of exactly 1, the upper limit.
    constexpr float twoPi = static_cast<float>(2 * KxAngleUnits::kPi);
    struct Case {
        const char* name;
        int shape;
        bool random;
        float spacing, speed, magnitude;
        Result want;
    };
    // The expected values are in the order shape, startAt, magnitude, wave length, distance. In
    // the second case magnitude 0.005 is raised to 0.01, speed 0.01 becomes distance 0.05, and
    // spacing 12 gives about 0.524 without being limited. The third case meets the upper limits: a
    // wave length of 6.28 and a speed of 3 both end at 1.
    const Case cases[] = {
        {"shape 2 fixed start", 2, false, twoPi, 0.5f, 0.5f, {1, 2, 0.25f, 1.0f, 0.5f}},
        {"shape 0 fixed start", 0, false, 12.0f, 0.01f, 0.005f, {0, 1, 0.01f, twoPi / 12, 0.05f}},
        {"shape 1 fixed start", 1, false, 1.0f, 3.0f, 0.1f, {1, 3, 0.1f, 1.0f, 1.0f}},
        {"random start keeps it", 2, true, 200.0f, 0.5f, 0.1f, {1, 0, 0.1f, 0.05f, 0.5f}},
        // A spacing of 0 would divide by zero: the widest wave.
        {"no spacing", 0, true, 0.0f, 0.5f, 0.1f, {0, 0, 0.1f, 1.0f, 0.5f}},
    };
    for (const Case& c : cases) {
        // Version 5 is the last one that is still upgraded.
        const Result r = read(5, [&](ZvProtoUse& old) {
            set(old, "waveShape", static_cast<float>(c.shape));
            set(old, "randomStartPoint", c.random ? 1.0f : 0.0f);
            set(old, "spacing", c.spacing);
            set(old, "speed", c.speed);
            set(old, "magnitude", c.magnitude);
        });
        EXPECT_EQ(r.shape, c.want.shape) << c.name;
        EXPECT_EQ(r.startAt, c.want.startAt) << c.name;
        EXPECT_NEAR(r.magnitude, c.want.magnitude, 1e-5) << c.name;
        EXPECT_NEAR(r.waveLength, c.want.waveLength, 1e-5) << c.name;
        EXPECT_NEAR(r.distance, c.want.distance, 1e-5) << c.name;
    }
    // From version 6 on the values are taken as they are.
    const Result kept = read(6, [&](ZvProtoUse& old) {
        set(old, "waveShape", 2);
        set(old, "randomStartPoint", 0);
        set(old, "magnitude", 0.5f);
    });
    // Under version 5 these values would have become shape 1, startAt 2 and magnitude 0.25.
    EXPECT_EQ(kept.shape, 2);
    EXPECT_EQ(kept.startAt, 0);
    EXPECT_FLOAT_EQ(kept.magnitude, 0.5f);
}

// An old ripple ran once for its cycle; the first old file read puts the
// mesh's start first among the inputs and its stop time seventh among the
// outputs, for every ripple.
TEST_F(KxRippleOldFileTest, OldFilesRunOnceAndReorderThePolicy) {
    // The policy is static and may already have been reordered by another test in this process.
    // Clearing it and marking the next ripple as the first has it built again in the current
    // order.
    KxRippleEffect::mygPolicy = nullptr;
    KxRippleEffect::mygIsFirstInstance = 1;
    KxRippleEffect* e = ripple(asset);
    // The second ripple exists before the upgrade, so it can show that the shared policy changed
    // for it too.
    KxRippleEffect* other = ripple(asset);
    // Values that differ from what the upgrade writes, so that its effect can be told from the
    // defaults.
    e->getPropertyTable().setValue(QbString("loop"), 1);
    e->getPropertyTable().setValue(QbString("cycleInterval"), SbTime(3.5));
    EXPECT_EQ(inputName(*e, 0), "stop");
    // Version 6 is the first current one, so neither the properties nor the policy move.
    e->upgradeOldFile(6);
    EXPECT_EQ(intField(*e, "loop"), 1);
    EXPECT_EQ(inputName(*e, 0), "stop");

    e->upgradeOldFile(5);
    EXPECT_EQ(intField(*e, "loop"), 0);
    EXPECT_EQ(intField(*e, "fixedDurationFlag"), 1);
    // The duration was taken from the cycle of 3.5 s and not from the default of 5 s.
    EXPECT_DOUBLE_EQ(clockSeconds(*e, "fixedDuration"), 3.5);
    const KxEffectPolicy& policy = *other->getPolicy();
    EXPECT_EQ(inputName(*other, 0), "start");
    EXPECT_EQ(policy.getInput(0)->subEffectIndex, 1u);
    // Stops the test before index 6 is read from a policy that is too short.
    ASSERT_GT(policy.getNumOutputs(), 6u);
    EXPECT_EQ(policy.getOutput(6)->name, QbString("stopTime"));
    EXPECT_EQ(policy.getOutput(6)->subEffectIndex, 1u);
    const uint32_t inputs = policy.getNumInputs();
    // A second old file changes nothing more.
    other->upgradeOldFile(5);
    // With \"start\" already first, the reorder returns at once, so no tap is added twice.
    EXPECT_EQ(policy.getNumInputs(), inputs);
    // The start tap is looked up after the move and finds its new place.
    EXPECT_EQ(other->getTapIndex(KxEffect::TAP_START), 0);
}

// The page's edits: the duration moves the cycle with it in one undo
// step, sizes are percent, and a variation above its value is refused
// with the value's message.
class KxRipplePageTest : public KxRippleTest {
protected:
    KxRipplePropPage& open(KxRippleEffect& e) {
        // There is no sheet in the test. The call still makes the page and gives it the effect,
        // and the window is then created directly.
        e.addPropertySheetPages(&meta, nullptr);
        KxRipplePropPage* page = e.getPage();
        EXPECT_NE(page, nullptr);
        EXPECT_TRUE(page->Create(KxRipplePropPage::templateId, nullptr));
        return *page;
    }
    static std::string shown(KxRipplePropPage& page, plui::ControlId id) {
        return page.control<plui::EditBox>(id).text();
    }
};

TEST_F(KxRipplePageTest, DurationAndSizesAreOneStepEach) {
    KxRippleEffect* e = ripple(asset);
    KxRipplePropPage& page = open(*e);
    // 5 s is the duration genVrml sets, shown in seconds without conversion.
    EXPECT_EQ(shown(page, KxRipplePropPage::kDuration), "5");
    const uint32_t before = cmds.getNumExecuted();
    enter(page, KxRipplePropPage::kDuration, "3");
    EXPECT_DOUBLE_EQ(clockSeconds(*e, "fixedDuration"), 3.0);
    EXPECT_DOUBLE_EQ(clockSeconds(*e, "cycleInterval"), 3.0);
    // A single undo brings back both the duration and the cycle, which proves they were one step.
    EXPECT_EQ(undo(), QbCmd::Unexecuted);
    EXPECT_DOUBLE_EQ(clockSeconds(*e, "fixedDuration"), 5.0);
    EXPECT_DOUBLE_EQ(clockSeconds(*e, "cycleInterval"), 5.0);
    // After the undo the count is back where it was, so no second command is left behind.
    EXPECT_EQ(cmds.getNumExecuted(), before);
    enter(page, KxRipplePropPage::kMagnitude, "10");
    // 10 percent is stored as 0.1.
    EXPECT_NEAR(floatField(*e, "magnitude"), 0.1f, 1e-6);
}

TEST_F(KxRipplePageTest, VariationAboveItsValueIsRefused) {
    KxRippleEffect* e = ripple(asset);
    // The page will show 3 s, 50, 20 and 10 percent, so the variations 4, 60, 30 and 20 below are
    // each above their value but within the range of their edit.
    e->getPropertyTable().setValue(QbString("fixedDuration"), SbTime(3.0));
    e->getPropertyTable().setValue(QbString("distance"), 0.5);
    e->getPropertyTable().setValue(QbString("waveLength"), 0.2);
    e->getPropertyTable().setValue(QbString("magnitude"), 0.1);
    KxRipplePropPage& page = open(*e);
    using P = KxRipplePropPage;
    struct Case {
        plui::ControlId edit;
        const char* property;
        const char* text;
        int message;
    };
    const Case cases[] = {{P::kDurationDelta, "fixedDurationDelta", "4", 9},
                          {P::kDistanceDelta, "distanceDelta", "60", 14},
                          {P::kWaveLengthDelta, "waveLengthDelta", "30", 24},
                          {P::kMagnitudeDelta, "magnitudeDelta", "20", 19}};
    for (const Case& c : cases) harness.prompts().expect({"ripple", c.message});
    const uint32_t before = cmds.getNumExecuted();
    for (const Case& c : cases) {
        enter(page, c.edit, c.text);
        // The refused edit goes back to the stored variation, which is still 0.
        EXPECT_EQ(shown(page, c.edit), "0") << c.property;
    }
    EXPECT_DOUBLE_EQ(clockSeconds(*e, "fixedDurationDelta"), 0.0);
    for (const char* size : {"distanceDelta", "waveLengthDelta", "magnitudeDelta"})
        EXPECT_EQ(floatField(*e, size), 0.0f) << size;
    // A refusal reports and restores but executes no command, so there is nothing to undo.
    EXPECT_EQ(cmds.getNumExecuted(), before);
    // A value lowered under its variation is refused too.
    harness.prompts().expect({"ripple", 14});
    // 40 is below the distance of 50, so this variation is accepted and prepares the refusal that
    // follows.
    enter(page, P::kDistanceDelta, "40");
    EXPECT_NEAR(floatField(*e, "distanceDelta"), 0.4f, 1e-6);
    // 30 would fall below the variation of 40, so the distance stays 0.5 and the edit shows 50
    // again.
    enter(page, P::kDistance, "30");
    EXPECT_NEAR(floatField(*e, "distance"), 0.5f, 1e-6);
    EXPECT_EQ(shown(page, P::kDistance), "50");
}

// The radio groups set their value once per change; the centre start only
// for rings, the pointer start only with a mouse initiator wired.
TEST_F(KxRipplePageTest, RadioGroupsAndTheirEnabledButtons) {
    KxRippleEffect* e = ripple(asset);
    // A pointer start stored without a wire, which the page has to show as the random start.
    e->getPropertyTable().setValue(QbString("startAt"), KxRippleEffect::kStartAtPointer);
    KxRipplePropPage& page = open(*e);
    using P = KxRipplePropPage;
    // No pointer to start from yet.
    EXPECT_EQ(page.getStartAt(), 0);
    EXPECT_TRUE(page.control<plui::RadioButton>(P::kStartRandom).checked());
    EXPECT_FALSE(page.control<plui::Window>(P::kStartPointer).enabled());
    // The new ripple has shape 0, the rings, so the centre start is available.
    EXPECT_TRUE(page.control<plui::Window>(P::kStartCentre).enabled());

    const uint32_t before = cmds.getNumExecuted();
    harness.click(page, P::kShapeStraight);
    EXPECT_EQ(intField(*e, "waveShape"), 1);
    // The click itself runs an exchange, so the centre start is disabled without loading the page
    // again.
    EXPECT_FALSE(page.control<plui::Window>(P::kStartCentre).enabled());
    // The second click leaves the index at 1, so the count of commands rises by one for the two
    // clicks.
    harness.click(page, P::kShapeStraight);
    EXPECT_EQ(cmds.getNumExecuted(), before + 1);

    KxMouseInitiator* mouse = mouseOn(asset);
    ASSERT_NE(wire(mouse, "clickTime", e, "start"), nullptr);
    // Loading again reads the property, which still holds 6, and now that a wire exists the choice
    // is shown as it is.
    page.setEffect(e);
    EXPECT_TRUE(page.control<plui::Window>(P::kStartPointer).enabled());
    EXPECT_TRUE(page.control<plui::RadioButton>(P::kStartPointer).checked());
    harness.click(page, P::kStartRandom);
    EXPECT_EQ(intField(*e, "startAt"), 0);
    // One command for the shape and one for the start; making the wire and reloading the page
    // added none.
    EXPECT_EQ(cmds.getNumExecuted(), before + 2);
}

}  // namespace
