/*
 * Checks the face-thing effect from registration to its page, mostly through a real document with
 * undo. The first tests look at the built structure, a failed build and a save with read-back; the
 * next ones at the target slot and the tri-skewer. The page tests open the dialog without a user
 * and drive its controls through a harness. Expected values are often those of the undone state,
 * because a change that bypassed the commands would show there.
 */
#include <basics/QbCmdRegistryHandle.h>
#include <effectcore/KxEffectCore.h>
#include <facething/KxFaceThingEffect.h>
#include <framework/KxEffectPolicy.h>
#include <framework/KxHashOnUint32_t.h>
#include <managers/KxEffectMgr.h>
#include <managers/KxFileMgr.h>
#include <masterclock/KxMasterClock.h>
#include <platformui/Controls.h>
#include <platformui_testing/Harness.h>
#include <scenecore/SbTime.h>
#include <scenecore/SoInput.h>
#include <scenecore/SoNodeList.h>
#include <scenecore/SoSFNode.h>
#include <scenecore/ZvDB.h>
#include <scenecore/ZvFileContext.h>
#include <scenecore/ZvGroup.h>
#include <scenecore/ZvProtoUse.h>
#include <scenecore/ZvRoute.h>
#include <scenecore/ZvTransform.h>
#include <scenecore/ZvViewpoint.h>
#include <uikit/uikit.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "FaceEffectFixture.h"

namespace {

namespace plui = plat::ui;

using KxFaceThingEffectTest = KxFaceEffectDoc;

// Checks both halves of start-up: the tasks entered at load time, by name, and what the
// registration function enters when it is called.
TEST_F(KxFaceThingEffectTest, StartUpRegistersTheEffectType) {
    QbTaskRegistrar tasks;
    EXPECT_TRUE(tasks.isMember(QbString("FuncRegisterKxFaceThingDll")));
    EXPECT_TRUE(tasks.isMember(QbString("FuncKxFaceThingEffectForceInitOfTypeID")));
    // The shared frame has no element type of its own.
    EXPECT_FALSE(tasks.isMember(QbString("FuncKxFaceEffectForceInitOfTypeID")));
    RegisterKxFaceThingDll();
    const KxEffectType* type = KxEffectMgr::getEffectType(QbString("KxFaceThingEffect"));
    ASSERT_NE(type, nullptr);
    EXPECT_EQ(type->module, QbString("facething"));
    EXPECT_EQ(type->createCommand, QbString("KxCreateFaceThingCmd"));
    // Equals kNameString, the string that getDefaultName also uses.
    EXPECT_EQ(type->nameId, 6u);
    EXPECT_EQ(type->okToApply, &KxFaceThingEffect::okToApply);
    QbCmdRegistryHandle commands;
    // Creation by type name shows that the registered prototype can be found and copied.
    std::unique_ptr<QbCmd> made(commands.create(QbString("KxCreateFaceThingCmd")));
    ASSERT_NE(made, nullptr);
    EXPECT_TRUE(made->isOfType(QbString("KxCreateEffectCommand")));
    // An unrelated type has to be refused, or an isOfType that accepted everything would pass.
    EXPECT_FALSE(made->isOfType(QbString("KxCreateDriveCmd")));
}

// Clock, evaluator (second-asset mode) and start motion, joined by the five
// routes; the start tap is the start motion's, the stop taps the clock's.
TEST_F(KxFaceThingEffectTest, BuildsThreeSubEffectsJoinedByRoutes) {
    auto* fx = effectOn<KxFaceThingEffect>(named("Own"));
    ASSERT_EQ(fx->isBuiltOK(), 1);
    auto* clock = dynamic_cast<KxMasterClock*>(fx->getSubEffect(0));
    auto* evaluator = dynamic_cast<KxLookAtEvaluator*>(fx->getSubEffect(1));
    auto* startMotion = dynamic_cast<KxStartMotionSubEffect*>(fx->getSubEffect(2));
    // Stops the test here, since the pointers are used without further checks below.
    ASSERT_TRUE(clock != nullptr && evaluator != nullptr && startMotion != nullptr);
    EXPECT_EQ(evaluator->getUseSecondAsset(), 1);
    EXPECT_EQ(fx->getDefaultName(), QbString("Face Thing"));
    EXPECT_EQ(fx->getDuration(), -1);

    const KxPropertyTable& props = fx->getPropertyTable();
    SoNode* node = nullptr;
    props.getValue(QbString("_startProto"), node);
    // Starting is addressed to sub-effect 1 and stopping to sub-effect 0, as setStartStopProtos
    // stores them.
    EXPECT_EQ(node, static_cast<SoNode*>(evaluator->getProto()));
    props.getValue(QbString("_stopProto"), node);
    EXPECT_EQ(node, static_cast<SoNode*>(clock->getProto()));
    int flag = -1;
    props.getValue(QbString("fixedDurationFlag"), flag);
    EXPECT_EQ(flag, 0);
    // 0 because the effect faces a second asset.
    props.getValue(QbString("faceViewer"), flag);
    EXPECT_EQ(flag, 0);

    struct Route {
        KxSubEffect* from;
        const char* out;
        KxSubEffect* to;
        const char* in;
    };
    // Each route is looked up between the actual fields, so a wrong direction or a misspelt field
    // name fails too.
    for (const Route& r : {Route{clock, "fixedDurationFraction", evaluator, "set_fraction"},
                           Route{evaluator, "targetStarted", clock, "start"},
                           Route{clock, "dampFraction", evaluator, "set_fraction"},
                           Route{clock, "stopTime", startMotion, "stop"},
                           Route{evaluator, "instantStop", startMotion, "stop"}})
        EXPECT_TRUE(ZvRoute::routeExists(r.from->findFieldByName(QbString(r.out)),
                                         r.to->findFieldByName(QbString(r.in))))
            << r.out << " -> " << r.in;

    KxEffectPolicy* policy = fx->getPolicy();
    struct Tap {
        KxEffect::TapType type;
        const char* name;
        int sub;
        bool input;
    };
    for (const Tap& t :
         {Tap{KxEffect::TAP_START, "start", 2, true}, Tap{KxEffect::TAP_STOP, "stop", 0, true},
          Tap{KxEffect::TAP_START_TIME, "startTime", 0, false},
          Tap{KxEffect::TAP_STOP_TIME, "stopTime", 0, false}}) {
        // A tap index counts within the policy's inputs or within its outputs, so the flag of each
        // case decides which list is asked.
        const long index = fx->getTapIndex(t.type);
        ASSERT_GE(index, 0) << t.name;
        const auto* desc = t.input ? policy->getInput(static_cast<uint32_t>(index))
                                   : policy->getOutput(static_cast<uint32_t>(index));
        EXPECT_EQ(desc->name, QbString(t.name));
        EXPECT_EQ(desc->subEffectIndex, t.sub) << t.name;
    }
    // This effect offers no such tap, and -1 says so.
    EXPECT_EQ(fx->getTapIndex(KxEffect::TAP_BEGIN_CYCLE_TIME), -1);
    // The target's slot is the evaluator's.
    ASSERT_EQ(policy->getNumAssets(), 2u);
    EXPECT_EQ(policy->getAsset(1)->subEffectIndex, 1);
}

// Breaks exactly one of the three sub-effects by taking the application away before the
// evaluator's definition is loaded, then shows that the next effect is complete.
TEST_F(KxFaceThingEffectTest, MissingEvaluatorLeavesTheEffectUnbuiltUntilRestored) {
    plat::ui::testing::Harness harness;
    // Expected beforehand, because the failing load raises this prompt.
    harness.prompts().expect({"fieldsheet", 61495});
    // The clock and the start motion are read while the files are there.
    KxMasterClock::loadProtoDef();
    KxStartMotionSubEffect::loadProtoDef();
    app.reset();
    KxLookAtEvaluator::loadProtoDef();
    {
        KxFaceThingEffect broken(&meta);
        EXPECT_EQ(broken.isBuiltOK(), 0);
        // Only the clock remains: the evaluator and the start motion are added together, and that
        // step failed.
        EXPECT_EQ(broken.getNumSubEffects(), 1u);
        broken.destroy();
    }
    app = std::make_unique<KxTestApp>("/nowhere/dev/build/bin/program");
    // Loaded again now that an application exists; the failed attempt must not stick.
    KxLookAtEvaluator::loadProtoDef();
    auto* fx = effectOn<KxFaceThingEffect>(named("Own"));
    EXPECT_EQ(fx->isBuiltOK(), 1);
    // The policy has its taps, so the broken instance did not keep it from being completed.
    EXPECT_GT(fx->getPolicy()->getNumInputs(), 0u);
}

// Saved as a project save writes it and read back: the evaluator is in its
// second-asset mode again, so the target reaches it.
TEST_F(KxFaceThingEffectTest, ReadBackEffectTakesATarget) {
    // No asset is needed, as the test sets only the target, and does so after reading.
    auto* fx = effectOn<KxFaceThingEffect>(nullptr);
    auto* root = new ZvGroup;
    root->ref();
    // The nodes of the sub-effects are saved with the scene, while the effect's own record is
    // written separately. Reading needs both.
    for (uint32_t i = 0; i < fx->getNumSubEffects(); ++i)
        root->addChild(fx->getSubEffect(i)->getProto());
    QbString record;
    fx->write(record);
    std::string scene;
    {
        KxFileMgr files(&meta);
        FILE* fp = std::tmpfile();
        ASSERT_TRUE(files.writeToFile(fp, root, KxFileMgr::WRITE_PROJECT, 0));
        // The file was just written, so its position is at the end; without rewinding nothing
        // would be read.
        std::rewind(fp);
        for (int c = std::fgetc(fp); c != EOF; c = std::fgetc(fp)) scene += static_cast<char>(c);
        std::fclose(fp);
    }
    // The group is released before reading starts, so what follows works on nodes made from the
    // text.
    root->unref();

    SoInput in;
    in.setBuffer(scene.data(), scene.size());
    ZvFileContext context;
    SoNodeList nodes;
    ASSERT_EQ(ZvDB::readAll(&in, &context, nodes), 1) << scene;
    auto* readRoot = new ZvGroup;
    readRoot->ref();
    // The nodes read are gathered under one root, which is handed to the element reader along with
    // the record.
    for (int i = 0; i < nodes.getLength(); ++i) readRoot->addChild(static_cast<ZvNode*>(nodes[i]));
    KxElementIdMap map{KxHashOnUint32_t()};
    int success = 0;
    KxElement* element =
        KxElement::createAndReadInstance(record, map, success, &meta, readRoot, 23);
    auto* back = dynamic_cast<KxFaceThingEffect*>(element);
    ASSERT_NE(back, nullptr) << record.getLength();
    ASSERT_EQ(back->isBuiltOK(), 1);
    auto* evaluator = dynamic_cast<KxLookAtEvaluator*>(back->getSubEffect(1));
    ASSERT_NE(evaluator, nullptr);
    // The mode is set by setUpClass; without it the target set below would not reach the
    // evaluator.
    EXPECT_EQ(evaluator->getUseSecondAsset(), 1);
    SoNode* node = nullptr;
    back->getPropertyTable().getValue(QbString("_startProto"), node);
    EXPECT_EQ(node, static_cast<SoNode*>(evaluator->getProto()));
    effects.addEffect(back, 1);
    KxAsset* target = named("Target");
    ASSERT_EQ(back->setAsset(target, 1), 1);
    auto* slot = dynamic_cast<SoSFNode*>(evaluator->findFieldByName(QbString("asset2")));
    ASSERT_NE(slot, nullptr);
    // Follows the target the whole way: from slot 1 of the effect to the evaluator's own field.
    EXPECT_EQ(slot->getValue(), static_cast<SoNode*>(target->getProto()));
    // The effect goes before the nodes it was read with are released.
    effects.deleteEffect(back, 1);
    readRoot->unref();
}

// Slot 1 is the target: never a slot beyond, never the target as the own
// asset, and the listener follows the target so only its renaming counts.
TEST_F(KxFaceThingEffectTest, TargetSlotAndRenaming) {
    KxAsset* own = named("Own");
    KxAsset* first = named("First");
    KxAsset* second = named("Second");
    auto* fx = effectOn<KxFaceThingEffect>(own);
    // Slot 2 is beyond the target and gives 0; the assertion on slot 1 after it shows that the
    // refusal did no harm.
    EXPECT_EQ(fx->setAsset(first, 2), 0);
    ASSERT_EQ(fx->setAsset(first, 1), 1);
    // The same asset that was just accepted as target is refused as the turned one, while another
    // is still accepted.
    EXPECT_EQ(fx->isOkToApply(first), 0);
    EXPECT_EQ(fx->isOkToApply(second), 1);
    auto* slot = dynamic_cast<SoSFNode*>(fx->getSubEffect(1)->findFieldByName(QbString("asset2")));
    ASSERT_NE(slot, nullptr);
    EXPECT_EQ(slot->getValue(), static_cast<SoNode*>(first->getProto()));
    SoNode* xf = nullptr;
    fx->getPropertyTable().getValue(QbString("_asset2Transform"), xf);
    EXPECT_EQ(xf, static_cast<SoNode*>(first->getTransform()));
    fx->getPropertyTable().getValue(QbString("_asset"), xf);
    // Setting the target must leave the entry of slot 0 alone.
    EXPECT_EQ(xf, static_cast<SoNode*>(own->getProto()));

    int announced = 0;
    // Counts what the effect announces to its own listeners, through the pointer given as callback
    // data.
    fx->addCallback(
        KxSelectableElement::ELEMENT_CHANGED_CB,
        [](QbCallbackObj*, void* count, void*) { ++*static_cast<int*>(count); }, &announced);
    ASSERT_EQ(fx->setAsset(second, 1), 1);
    // Changing the target may itself announce something, so later counts are measured from here.
    const int afterMove = announced;
    first->setName(QbString("First again"));
    first->updateProperties(nullptr, true);
    EXPECT_EQ(announced, afterMove) << "the former target is no longer heard";
    second->setName(QbString("Renamed"));
    second->updateProperties(nullptr, true);
    // The second update carries no new name, so the count rises by one and not by two.
    second->updateProperties(nullptr, true);
    EXPECT_EQ(announced, afterMove + 1) << "once";
    EXPECT_EQ(fx->getTargetName(), QbString("Renamed"));
    // The effect listens to its target, not to the asset it turns.
    own->setName(QbString("Own again"));
    own->updateProperties(nullptr, true);
    EXPECT_EQ(announced, afterMove + 1);
}

// Selecting sets the tri-skewer on the asset with the arm of the stored
// forward vector (the first component beyond ±0.5, else the largest).
TEST_F(KxFaceThingEffectTest, ForwardVectorPicksTheArm) {
    KxAsset* own = named("Own");
    auto* fx = effectOn<KxFaceThingEffect>(own);
    struct Case {
        SbVec3f forward;
        int arm;
    };
    // In the first case x is 0.6 and wins as the first beyond 0.5, although y is larger: arm 1. In
    // the second x is only -0.4, so y with -0.7 gives arm 4. In the third no component passes 0.5
    // and the largest, z with -0.4, gives arm 6.
    for (const Case& c : {Case{SbVec3f(0.6f, 0.9f, 0), 1}, Case{SbVec3f(-0.4f, -0.7f, 0), 4},
                          Case{SbVec3f(0.2f, 0.3f, -0.4f), 6}}) {
        setVec(fx, "forwardVector", c.forward);
        fx->setupDraggers();
        EXPECT_TRUE(skewer->axisIsActive(c.arm)) << c.arm;
        // Exactly one arm: the one from the case before must have been switched off.
        EXPECT_EQ(skewer->numActiveAxes(), 1);
        fx->unSetupDraggers();
    }
    ASSERT_FALSE(skewer->setUpFor.empty());
    EXPECT_EQ(skewer->setUpFor.back(), own);
}

// A drag's read-back (arm, pivot and viewpoint depth) is one undo step that
// marks the document changed; with no active arm the forward vector stays;
// deselecting gives the asset its own centre back.
TEST_F(KxFaceThingEffectTest, TriSkewerReadBackIsOneUndoStepPerDrag) {
    KxAsset* own = named("Own");
    own->getTransform()->center.setValue(SbVec3f(1, 2, 3));
    auto* fx = effectOn<KxFaceThingEffect>(own);
    // The effect took over the asset's centre when it was put on it.
    EXPECT_EQ(vec(fx, "center"), SbVec3f(1, 2, 3));
    ZvViewpoint* view = new ZvViewpoint;
    view->ref();
    // The z of 8 is what the read-back should store as the depth.
    view->position.setValue(SbVec3f(0, 1, 8));
    doc.viewpoint = view;
    setVec(fx, "forwardVector", SbVec3f(-1, 0, 0));
    fx->onSelectEffect();
    fx->setupDraggers();
    // Set up twice on purpose: the single unSetupDraggers at the end must still leave no callback
    // behind.
    fx->setupDraggers();
    EXPECT_TRUE(motion.getTriSkewerEnabled());

    doc.modified = false;
    // Arm 5 stands for positive z, so the read-back below turns (-1, 0, 0) into (0, 0, 1).
    skewer->activateOnly({5});
    skewer->offsetCenter = SbVec3f(4, 5, 6);
    fx->respondToMotionMiddle(nullptr);
    EXPECT_EQ(vec(fx, "center"), SbVec3f(4, 5, 6)) << "the pivot follows the drag";
    fx->respondToMotionEnd(nullptr);
    EXPECT_EQ(vec(fx, "forwardVector"), SbVec3f(0, 0, 1));
    EXPECT_EQ(vec(fx, "center"), SbVec3f(4, 5, 6));
    float depth = 0;
    fx->getPropertyTable().getValue(QbString("cameraDepth"), depth);
    EXPECT_EQ(depth, 8);
    EXPECT_TRUE(doc.modified);
    // One undo takes back arm, pivot and depth together, which shows that the depth command joined
    // the chain of the others.
    ASSERT_EQ(undo(), QbCmd::Unexecuted);
    EXPECT_EQ(vec(fx, "forwardVector"), SbVec3f(-1, 0, 0));
    // The centre from before the drag, not the live pivot (4, 5, 6) that respondToMotionMiddle had
    // written to the table.
    EXPECT_EQ(vec(fx, "center"), SbVec3f(1, 2, 3));
    fx->getPropertyTable().getValue(QbString("cameraDepth"), depth);
    EXPECT_NE(depth, 8);
    ASSERT_EQ(redo(), QbCmd::Executed);
    EXPECT_EQ(vec(fx, "forwardVector"), SbVec3f(0, 0, 1));

    // No active arm keeps the forward vector; the sync callback reads back.
    skewer->activateOnly({});
    skewer->offsetCenter = SbVec3f(7, 7, 7);
    skewer->invokeSyncDataCallbacks();
    EXPECT_EQ(vec(fx, "forwardVector"), SbVec3f(0, 0, 1));
    EXPECT_EQ(vec(fx, "center"), SbVec3f(7, 7, 7));
    // The values are now in the table, so firing the callback again finds nothing different.
    const uint32_t settled = cmds.getNumExecuted();
    skewer->invokeSyncDataCallbacks();
    EXPECT_EQ(cmds.getNumExecuted(), settled) << "nothing changed, no command";

    fx->unSetupDraggers();
    fx->onDeselectEffect();
    EXPECT_FALSE(motion.getTriSkewerEnabled());
    EXPECT_EQ(own->getTransform()->center.getValue(), SbVec3f(1, 2, 3));
    EXPECT_TRUE(skewer->syncCallbacks.empty());
    // The document's pointer is cleared before the last reference to the viewpoint is given up.
    doc.viewpoint = nullptr;
    view->unref();
}

// Adds a running user interface and an open page to the document. The harness stands in for the
// user.
class KxFaceThingPageTest : public KxFaceEffectDoc {
protected:
    void SetUp() override {
        KxFaceEffectDoc::SetUp();
        ASSERT_TRUE(uikitStart());
    }
    void TearDown() override {
        // The page has to be destroyed while the user interface is still running and the document
        // still exists.
        page.reset();
        uikitStop();
        KxFaceEffectDoc::TearDown();
    }
    KxBasicGroupAsset* namedGroup(const char* name, const std::vector<KxAsset*>& members) {
        KxBasicGroupAsset* g = group(members);
        g->setName(QbString(name));
        return g;
    }
    void openPage(KxEffect* effect) {
        page = std::make_unique<KxFaceThingPropPage>(QbString("facething"));
        page->setMetaMgr(&meta);
        // The effect is set before the window exists, so opening relies on onInitDialog to fill
        // the controls.
        page->setEffect(effect);
        ASSERT_TRUE(page->Create(KxFaceThingPropPage::templateId, nullptr));
    }
    // Fetched from the page at each call, so no reference is kept across a refill or a new page.
    plui::ComboBox& combo() {
        return page->control<plui::ComboBox>(KxFaceThingPropPage::kTargetCombo);
    }
    std::vector<std::string> entries() {
        std::vector<std::string> texts;
        for (int i = 0; i < combo().count(); ++i) texts.push_back(combo().itemText(i));
        return texts;
    }
    bool noticeShown() {
        return page->control<plui::Window>(KxFaceThingPropPage::kNoTarget).visible();
    }

    plui::testing::Harness harness;
    std::unique_ptr<KxFaceThingPropPage> page;
};

// Members before their group; never the own asset or its members; the
// target once, last and selected.
TEST_F(KxFaceThingPageTest, TargetListAndChoosingATarget) {
    KxAsset* inOwn = named("InOwn");
    KxBasicGroupAsset* own = namedGroup("Own", {inOwn});
    KxAsset* inner = named("Inner");
    namedGroup("Box", {inner});
    KxAsset* target = named("Target");
    KxAsset* other = named("Other");
    auto* fx = effectOn<KxFaceThingEffect>(own);
    openPage(fx);
    EXPECT_TRUE(noticeShown());
    // Set directly on the effect, behind the page's back; the setEffect after it makes the page
    // build its list again.
    ASSERT_EQ(fx->setAsset(target, 1), 1);
    page->setEffect(fx);
    const std::vector<std::string> expected{"Inner", "Box", "Other", "Target"};
    std::vector<std::string> listed = entries();
    std::sort(listed.begin(), listed.end() - 1);
    EXPECT_EQ(listed.back(), "Target");
    // The target is the last entry and the selected one.
    EXPECT_EQ(combo().current(), combo().count() - 1);
    // Four entries: Inner, Box, Other and Target. A target listed by the walk as well would make
    // five.
    EXPECT_EQ(entries().size(), 4u) << ::testing::PrintToString(entries());
    // Inner is a member of Box and so comes before it.
    EXPECT_LT(combo().findExact("Inner"), combo().findExact("Box"));
    EXPECT_EQ(combo().findExact("Own"), -1);
    EXPECT_EQ(combo().findExact("InOwn"), -1);
    page->updateData(false);
    EXPECT_FALSE(noticeShown());

    const uint32_t before = cmds.getNumExecuted();
    harness.select(*page, KxFaceThingPropPage::kTargetCombo, combo().findExact("Target"));
    EXPECT_EQ(cmds.getNumExecuted(), before) << "the current target runs nothing";
    harness.select(*page, KxFaceThingPropPage::kTargetCombo, combo().findExact("Other"));
    // A real change is exactly one command, and the undo below brings back the former target.
    EXPECT_EQ(cmds.getNumExecuted(), before + 1);
    EXPECT_EQ(fx->getTarget(), other);
    ASSERT_EQ(undo(), QbCmd::Unexecuted);
    EXPECT_EQ(fx->getTarget(), target);
}

TEST_F(KxFaceThingPageTest, EaseInShowsAndSetsTheClockTime) {
    auto* fx = effectOn<KxFaceThingEffect>(named("Own"));
    // Set before the page opens, with a value that can be told from a default.
    fx->getPropertyTable().setValue(QbString("dampStartDuration"), SbTime(1.25));
    openPage(fx);
    EXPECT_FLOAT_EQ(page->easeInField().getValue(), 1.25f);
    harness.type(*page, KxFaceThingPropPage::kEaseIn, "2.5");
    // Typing alone does not commit the value; the Return key makes the edit report it as applied.
    harness.key(*page, KxFaceThingPropPage::kEaseIn, plui::Key::Return);
    SbTime stored(0.0);
    fx->getPropertyTable().getValue(QbString("dampStartDuration"), stored);
    EXPECT_DOUBLE_EQ(stored.getValue(), 2.5);
    // The edit went through a command, so one undo restores 1.25.
    ASSERT_EQ(undo(), QbCmd::Unexecuted);
    fx->getPropertyTable().getValue(QbString("dampStartDuration"), stored);
    EXPECT_DOUBLE_EQ(stored.getValue(), 1.25);
}

}  // namespace
