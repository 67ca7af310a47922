/*
 * Tests the mouse and on-load initiators against a live command-test document. The mouse tests put
 * an initiator on a leaf asset, then check the touch sensor and the routes that follow it when the
 * asset changes. The on-load tests check a pair of PROTO instances that notify each other and are
 * placed around the published scene when an older file is reconnected. The last test takes the
 * PROTO files away and expects empty effects plus messages. The helpers above the tests turn
 * fields and policies into plain values that can be compared.
 */
#include <framework/KxEffectPolicy.h>
#include <initiator/KxInitiatorSubEffects.h>
#include <initiator/KxMouseInitiator.h>
#include <initiator/KxOnLoadInitiator.h>
#include <scenecore/SoField.h>
#include <scenecore/SoFieldList.h>
#include <scenecore/ZvGroup.h>
#include <scenecore/ZvProtoUse.h>

#include <memory>
#include <string>
#include <vector>

#include "InitiatorFixture.h"

namespace {

std::string initiatorText(const QbString& s) {
    return std::string(static_cast<const char*>(QbCharString(s)));
}

// The sensor's "enabled" may be fed through a fan-in: look from the source.
bool routedOut(const SoField* from) {
    SoFieldList list;
    return from != nullptr && from->getForwardConnections(list) > 0;
}

// Keeps the policy's order, so a comparison with a literal list checks the positions of the
// outputs as well as their names.
std::vector<std::string> outputNames(const KxEffectPolicy& policy) {
    std::vector<std::string> names;
    for (uint32_t i = 0; i < policy.getNumOutputs(); ++i)
        names.push_back(initiatorText(policy.getOutput(i)->name));
    return names;
}

// A leaf that lets effects change every attribute, the pointer sensor too.
class KxPointerLeaf : public KxTestLeaf {
public:
    // While the base constructor runs, a virtual call does not reach this class's override, so the
    // capabilities are set again here.
    explicit KxPointerLeaf(KxMetaMgr* meta) : KxTestLeaf(meta) { updateCapabilities(); }
    // ~7u sets all bits except the lowest three.
    void updateCapabilities() override { setCapabilityBits(~7u); }
};

class KxInitiatorTest : public KxEffectPluginDoc {
protected:
    KxAsset* leaf() {
        auto* asset = new KxPointerLeaf(&meta);
        asset->genVrml();
        assets.addAsset(asset, 0, 0);
        return asset;
    }
    // The asset goes in through the temporary list before addEffect, and afterwards it is the
    // initiator's asset 0. A null asset is not expected here.
    KxMouseInitiator* mouseOn(KxAsset* asset) {
        auto* made = new KxMouseInitiator(&meta);
        made->setTempAssetList({asset});
        effects.addEffect(made, 0);
        return made;
    }
    // Gives null both for a missing sub-effect and for an unknown field name. Tests that
    // dereference the result directly count on an effect that was built.
    static SoField* field(KxEffect* effect, uint32_t sub, const char* name) {
        KxSubEffect* s = effect->getSubEffect(sub);
        return s != nullptr ? s->findFieldByName(QbString(name)) : nullptr;
    }
};

TEST_F(KxInitiatorTest, LibraryValues) {
    // A newly made registrar already knows these names, so the tasks were registered before the
    // test body began.
    QbTaskRegistrar tasks;
    for (const char* task :
         {"FuncRegisterKxInitiatorDll", "FuncKxMouseInitiatorForceInitOfTypeID",
          "FuncKxMouseSubEffectForceInitOfTypeID", "FuncKxOnLoadInitiatorForceInitOfTypeID",
          "FuncKxOnLoadSubEffectForceInitOfTypeID"})
        EXPECT_TRUE(tasks.isMember(QbString(task))) << task;
    EXPECT_TRUE(KxMouseInitiator::getClassTypeId().isDerivedFrom(KxEffect::getClassTypeId()));
    EXPECT_TRUE(KxOnLoadSubEffect::getClassTypeId().isDerivedFrom(KxSubEffect::getClassTypeId()));

    // With a null meta manager the initiator still answers for its type, title and name, but it
    // has no sub-effects.
    KxMouseInitiator mouse(nullptr);
    KxOnLoadInitiator onLoad(nullptr);
    EXPECT_EQ(mouse.isInitiator(), 1);
    EXPECT_EQ(onLoad.isInitiator(), 1);
    EXPECT_EQ(mouse.getNumSubEffects(), 0u);
    EXPECT_EQ(mouse.getDllName(), QbString("initiator"));
    EXPECT_EQ(mouse.getTitleId(), 2u);
    EXPECT_EQ(onLoad.getTitleId(), 1u);
    EXPECT_EQ(mouse.getDefaultName(), QbString("Mouse Initiator"));
    EXPECT_EQ(onLoad.getDefaultName(), QbString("On Load Initiator"));
}

TEST_F(KxInitiatorTest, MouseInitiatorPolicyOffersTheFourTimesAndItsOwnAsset) {
    auto* made = mouseOn(leaf());
    ASSERT_EQ(made->isBuiltOK(), 1);
    EXPECT_EQ(made->getSubEffect(0)->getInsertionType(), KxSubEffect::INSERT_0);
    KxEffectPolicy* policy = made->getPolicy();
    ASSERT_NE(policy, nullptr);
    EXPECT_TRUE(policy->doesModify(KxEffectPolicy::POINTER_SENSOR));
    ASSERT_EQ(policy->getNumAssets(), 1u);
    EXPECT_EQ(policy->getAsset(0)->subEffectIndex, -1);
    EXPECT_EQ(outputNames(*policy),
              (std::vector<std::string>{"_enabled_changed", "enterTime", "clickTime", "releaseTime",
                                        "exitTime", "coord"}));
    // A second initiator does not fill the shared policy again.
    mouseOn(leaf());
    EXPECT_EQ(policy->getNumOutputs(), 6u);
}

TEST_F(KxInitiatorTest, MovingTheInitiatorMovesSensorAndRoutes) {
    KxAsset* a = leaf();
    KxAsset* b = leaf();
    KxMouseInitiator* made = mouseOn(a);
    ASSERT_EQ(made->getAsset(0), a);
    ASSERT_NE(a->getTouchSensor(), nullptr);
    // These inputs are the receiving ends of the sensor's routes, so the question is asked at the
    // destination. _enabled_changed is a source and is checked through its forward connections.
    for (const char* input : {"_isOver", "_isActive", "_set_hitPoint", "_set_hitTexCoord"}) {
        SoField* f = field(made, 0, input);
        ASSERT_NE(f, nullptr) << input;
        EXPECT_TRUE(f->isConnectedFromField()) << input;
    }
    EXPECT_TRUE(routedOut(field(made, 0, "_enabled_changed")));

    // Asset index 1 is refused with 0 and must leave the current asset in place; the move below
    // uses index 0.
    EXPECT_EQ(made->setAsset(b, 1), 0);
    EXPECT_EQ(made->getAsset(0), a);

    // A move takes the sensor off the old asset, creates one on the new asset and connects the
    // routes again. A sensor left on a would still react to the pointer after the effect had gone.
    ASSERT_EQ(made->setAsset(b, 0), 1);
    EXPECT_EQ(a->getTouchSensor(), nullptr);
    ASSERT_NE(b->getTouchSensor(), nullptr);
    EXPECT_TRUE(field(made, 0, "_isActive")->isConnectedFromField());
    EXPECT_TRUE(routedOut(field(made, 0, "_enabled_changed")));

    // A null asset detaches the initiator: the sensor disappears and the routes are cut in both
    // directions, while the sub-effect and its fields stay alive.
    made->setAsset(nullptr, 0);
    EXPECT_EQ(b->getTouchSensor(), nullptr);
    EXPECT_FALSE(field(made, 0, "_isOver")->isConnectedFromField());
    EXPECT_FALSE(routedOut(field(made, 0, "_enabled_changed")));
}

TEST_F(KxInitiatorTest, AnAssetCarriesOneMouseInitiator) {
    KxAsset* a = leaf();
    KxAsset* b = leaf();
    EXPECT_EQ(KxMouseInitiator::okToApply(a), 1);
    KxMouseInitiator* first = mouseOn(a);
    // The static test and the member test agree, and the initiator already on the asset gets no
    // exception: its own asset is refused as well.
    EXPECT_EQ(KxMouseInitiator::okToApply(a), 0);
    EXPECT_EQ(first->isOkToApply(a), 0);
    EXPECT_EQ(KxMouseInitiator::okToApply(b), 1);
    // Another effect on the asset does not count.
    effect(b);
    EXPECT_EQ(KxMouseInitiator::okToApply(b), 1);
    EXPECT_EQ(KxMouseInitiator::okToApply(nullptr), 0);
}

TEST_F(KxInitiatorTest, ARenameIsAnnouncedOnce) {
    KxAsset* a = leaf();
    KxMouseInitiator* made = mouseOn(a);
    // The callback receives this counter as its user data, so the counter has to outlive the
    // updates below.
    int announced = 0;
    made->addCallback(
        KxSelectableElement::ELEMENT_CHANGED_CB,
        [](QbCallbackObj*, void* count, void*) { ++*static_cast<int*>(count); }, &announced);
    a->setName(QbString("Ball"));
    a->updateProperties(nullptr, true);
    EXPECT_EQ(announced, 1);
    // The name is still "Ball", so this update adds nothing and the count stays at 1. The change
    // to "Box" then brings it to 2.
    a->updateProperties(nullptr, true);
    EXPECT_EQ(announced, 1);
    a->setName(QbString("Box"));
    a->updateProperties(nullptr, true);
    EXPECT_EQ(announced, 2);
}

TEST_F(KxInitiatorTest, CreateMouseInitiatorCommand) {
    KxAsset* a = leaf();
    auto* cmd = new KxCreateMouseInitiatorCmd(QbString("KxCreateMouseInitiatorCmd"), nullptr);
    for (const char* type : {"KxCreateMouseInitiatorCmd", "KxCreateEffectCommand"})
        EXPECT_TRUE(cmd->isOfType(QbString(type))) << type;
    EXPECT_FALSE(cmd->isOfType(QbString("KxCreateHideCmd")));
    // The clone is never run, so the test owns it and frees it; the original goes to run() below.
    std::unique_ptr<QbCmd> copy(cmd->clone());
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(copy->isOfType(QbString("KxCreateMouseInitiatorCmd")));
    ASSERT_EQ(run(cmd), QbCmd::Executed);
    auto* made = dynamic_cast<KxMouseInitiator*>(cmd->getEffect());
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->isBuiltOK(), 1);
    // Applied afterwards, as the tools do.
    ASSERT_EQ(made->setAsset(a, 0), 1);
    EXPECT_NE(a->getTouchSensor(), nullptr);
}

TEST_F(KxInitiatorTest, OnLoadInstancesNotifyEachOtherAndKeepNoAsset) {
    // Both initiators live on the stack, so destroy() is called on them before their destructors
    // run at the end of the test.
    KxOnLoadInitiator made(&meta);
    ASSERT_EQ(made.isBuiltOK(), 1);
    EXPECT_EQ(made.getSubEffect(0)->getInsertionType(), KxSubEffect::INSERT_2);
    for (uint32_t sub : {0u, 1u}) {
        SoField* heard = field(&made, sub, "gotNotifyFromOtherProto");
        ASSERT_NE(heard, nullptr);
        EXPECT_TRUE(heard->isConnectedFromField()) << sub;
    }
    // The call reports success although the asset is not kept, so a return of 1 does not mean that
    // getAsset will give the asset back.
    EXPECT_EQ(made.setAsset(leaf(), 0), 1);
    EXPECT_EQ(made.getAsset(0), nullptr);
    EXPECT_EQ(made.getPolicy()->getNumAssets(), 0u);
    EXPECT_EQ(made.findOutputIndex(QbString("loadTime")), 1);
    // Two initiators share the policy, filled once.
    KxOnLoadInitiator second(&meta);
    EXPECT_EQ(second.getPolicy(), made.getPolicy());
    EXPECT_EQ(made.getPolicy()->getNumOutputs(), 4u);
    made.destroy();
    second.destroy();
}

// A file older than version 17 held one instance somewhere in the published
// scene; reading it adds the second and puts the pair around the scene.
TEST_F(KxInitiatorTest, OldFileGainsTheSecondInstanceAroundThePublishedScene) {
    struct Case {
        const char* name;
        int version;
        bool upgraded;
    };
    for (const Case& c : {Case{"version 16", 16, true}, Case{"version 17", 17, false}}) {
        SCOPED_TRACE(c.name);
        ZvGroup* root = doc.publish;
        root->removeAllChildren();
        auto* made = new KxOnLoadInitiator(&meta);
        ASSERT_EQ(made->getNumSubEffects(), 2u);
        // Imitates the old file by dropping the second instance. It is taken out of the effect
        // before it is destroyed and deleted, so the effect holds no pointer to a dead sub-effect.
        if (c.upgraded) {
            KxSubEffect* second = made->getSubEffect(1);
            made->removeSubEffect(second);
            second->destroy();
            delete second;
        }
        auto* before = new ZvGroup;
        auto* after = new ZvGroup;
        // The instance sits between two plain groups, so a move to either end of the scene shows
        // in the child order.
        root->addChild(before);
        root->addChild(made->getSubEffect(0)->getProto());
        root->addChild(after);
        // The file version decides: 16 triggers the upgrade, 17 leaves the scene alone.
        ASSERT_EQ(made->reconnect(nullptr, c.version), 1);
        ASSERT_EQ(made->getNumSubEffects(), 2u);
        ZvProtoUse* first = made->getSubEffect(0)->getProto();
        ZvProtoUse* last = made->getSubEffect(1)->getProto();
        if (c.upgraded) {
            // Three children become four. The old instance moves from index 1 to 0, the two groups
            // follow at 1 and 2, and the new instance closes the scene at 3.
            ASSERT_EQ(root->getNumChildren(), 4);
            EXPECT_EQ(root->getChild(0), first);
            EXPECT_EQ(root->getChild(1), before);
            EXPECT_EQ(root->getChild(2), after);
            EXPECT_EQ(root->getChild(3), last);
            EXPECT_TRUE(field(made, 1, "gotNotifyFromOtherProto")->isConnectedFromField());
            EXPECT_TRUE(field(made, 0, "gotNotifyFromOtherProto")->isConnectedFromField());
        } else {
            // The scene still has its three children and the instance keeps index 1. The second
            // instance exists in the effect, but this test never put it into the scene.
            ASSERT_EQ(root->getNumChildren(), 3);
            EXPECT_EQ(root->getChild(1), first);
        }
        // The scene lets go of the instances before the effect that made them is destroyed.
        root->removeAllChildren();
        made->destroy();
        delete made;
    }
}

TEST_F(KxInitiatorTest, MissingProtoBuildsNothingAndNamesIt) {
    plat::ui::testing::Harness harness;
    // The boxes open while the step runs, so the four expected messages are queued beforehand.
    for (int i = 0; i < 4; ++i) harness.prompts().expect({"fieldsheet", 61495});
    withoutProtoFiles(
        [] {
            // This runs twice: first with no program, which leaves both classes without a
            // definition, and again once the program is back, so that later tests can build
            // instances.
            KxOnLoadSubEffect::loadProtoDef();
            KxMouseSubEffect::loadProtoDef();
        },
        [&] {
            auto* onLoad = new KxOnLoadInitiator(&meta);
            EXPECT_EQ(onLoad->isBuiltOK(), 0);
            EXPECT_EQ(onLoad->getNumSubEffects(), 0u);
            // Upgrading an old file adds nothing either.
            EXPECT_EQ(onLoad->reconnect(nullptr, 16), 0);
            EXPECT_EQ(onLoad->getNumSubEffects(), 0u);
            auto* mouse = new KxMouseInitiator(&meta);
            EXPECT_EQ(mouse->isBuiltOK(), 0);
            // These effects were never added to the effect list, so the test destroys and deletes
            // them itself.
            for (KxEffect* e : {static_cast<KxEffect*>(onLoad), static_cast<KxEffect*>(mouse)}) {
                e->destroy();
                delete e;
            }
        });
    const auto& shown = harness.prompts().shown();
    ASSERT_EQ(shown.size(), 4u) << shownTexts(harness);
    for (const auto& s : shown) EXPECT_EQ(s.request.source.name, "61495");
    // The messages come in the order of the attempts: the on-load PROTO is named first and the
    // mouse PROTO last.
    EXPECT_NE(shown[0].request.text.find("OnLoad"), std::string::npos) << shown[0].request.text;
    EXPECT_NE(shown[3].request.text.find("MouseInitiator"), std::string::npos);
}

}  // namespace
