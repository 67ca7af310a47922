// The steps after an effect is made: its start wire by context, the second
// asset of face-thing and goal effects, the mouse initiator of hand effects,
// merging initiators, and the mouse-initiator and logic-element rows.

#include "ShellFakeLeaf.h"
#include "ShellFixture.h"

#include <app/KxAppearanceClipboard.h>
#include <app/KxClipboardCommands.h>
#include <app/KxDoc.h>
#include <app/KxEffectCreation.h>
#include <app/KxInsertionFixup.h>
#include <basics/QbCmdRegistryHandle.h>
#include <basics/QbCompletionTask.h>
#include <effectcommand/KxCreateEffectCommand.h>
#include <framework/KxAsset.h>
#include <framework/KxEffect.h>
#include <framework/KxEffectPolicy.h>
#include <framework/KxGroupAsset.h>
#include <framework/KxJwEffectObject.h>
#include <framework/KxMetaMgr.h>
#include <framework/KxProtoFile.h>
#include <framework/KxSubEffect.h>
#include <framework/KxWire.h>
#include <linkgraph/KxLGRowList.h>
#include <managers/KxAssetMgr.h>
#include <managers/KxCmd.h>
#include <managers/KxCmdMgr.h>
#include <managers/KxEffectMgr.h>
#include <managers/KxSelectionMgr.h>
#include <platformui/Command.h>
#include <scenecore/ZvProtoDef.h>
#include <testsupport/ScratchDir.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <memory>
#include <string>

namespace {

// One kind of fake effect: its element type, taps and flags.
struct WireKind {
    KxElementType type;
    // The fixture releases this with unref in TearDown, after the documents are closed. Effects
    // and sub-effects only borrow it.
    ZvProtoDef* def = nullptr;
    // Owned by the fixture and deleted in TearDown; effects of this kind share it through
    // getPolicy.
    KxEffectPolicy* policy = nullptr;
    bool mouse = false, initiator = false, logic = false;
};

// Supplies the interface of one kind by handing out the definition it was given. It takes no
// reference of its own, so the definition must outlive it.
class WireFakeSub : public KxSubEffect {
public:
    WireFakeSub(KxMetaMgr* mgr, ZvProtoDef* protoDef) : KxSubEffect(mgr), def(protoDef) {}
    ZvProtoDef* getProtoDef() const override { return def; }
    InsertionType getInsertionType() const override { return INSERT_0; }

private:
    ZvProtoDef* def;
};

// One class plays every kind of effect: type, policy and taps come from the WireKind it points to.
// That entry must outlive the effect, so the fixture closes its documents before it clears the
// kinds.
class WireFakeEffect : public KxEffect {
public:
    WireFakeEffect(KxMetaMgr* mgr, const WireKind* k) : KxEffect(mgr), kind(k) {
        // These two flags are copied when the effect is built, so a kind must be complete by then.
        // The mouse flag is read through the pointer on each call instead.
        setIsInitiator(k->initiator ? 1 : 0);
        setIsLogicElement(k->logic ? 1 : 0);
    }
    // The sub-effect generates its nodes before it is added, and the property table is set up once
    // it is in place. Call this once for each effect: a second call would add another sub-effect,
    // and isBuiltOK demands exactly one.
    void genVrml() override {
        auto* sub = new WireFakeSub(getMetaMgr(), kind->def);
        sub->genVrml();
        addSubEffect(sub);
        setUpPropertyTable();
    }
    KxElementType getTypeId() const override { return kind->type; }
    KxEffectPolicy* getPolicy() const override { return kind->policy; }
    int setUpClass() override { return 1; }
    int isBuiltOK() override { return getNumSubEffects() == 1 ? 1 : 0; }
    // Takes any asset and refuses null, so a test that needs a refusal has to register its own
    // check for the type.
    int isOkToApply(KxAsset* asset) override { return asset != nullptr ? 1 : 0; }
    bool isMouseInitiator() const override { return kind->mouse; }
    QbString getDllName() const override { return QbString("test"); }
    unsigned int getTitleId() const override { return 0; }

private:
    const WireKind* kind;
};

// Registered before a document exists, so it starts with a null manager. createEffect asks for the
// manager when it runs, by which time one must have been set.
class WireFakeCreate : public KxCreateEffectCommand {
public:
    WireFakeCreate(const char* name, const WireKind* k)
        : KxCreateEffectCommand(QbString(name), nullptr), kind(k) {}
    QbCmd* clone() const override { return new WireFakeCreate(*this); }

protected:
    KxEffect* createEffect() override {
        auto* made = new WireFakeEffect(getMetaMgr(), kind);
        made->genVrml();
        return made;
    }

private:
    const WireKind* kind;
};

// Deletes one effect; enough for merging.
class WireFakeDelete : public KxCmd {
public:
    // The effect is borrowed, and the pointer is used once, when the command runs.
    WireFakeDelete(KxMetaMgr* mgr, KxEffect* e) : KxCmd(QbString(), mgr), effect(e) {}
    QbCmd* clone() const override { return new WireFakeDelete(*this); }
    Result doExecute() override {
        static_cast<KxEffectMgr*>(getMetaMgr()->getEffectMgr())->deleteEffect(effect, 1);
        return Executed;
    }

private:
    KxEffect* effect;
};

// createType needs a create function, but these tests build their effects directly, so this one
// yields null.
KxElement* wireNoCreate(KxMetaMgr*) { return nullptr; }

// A paste that reports elements already placed in the document.
class WireFakePaste : public KxCmd, public KxInsertedElements {
public:
    // The last two lists run in parallel: the index at place i is the input to wire on the effect
    // at place i. A test passes lists of different lengths on purpose.
    WireFakePaste(KxMetaMgr* mgr, std::vector<KxSelectableElement*> elements,
                  std::vector<KxEffect*> onLoad, std::vector<long> indices)
        : KxCmd(QbString("Paste"), mgr),
          select(std::move(elements)),
          loadEffects(std::move(onLoad)),
          loadIndices(std::move(indices)) {}
    QbCmd* clone() const override { return new WireFakePaste(*this); }
    // Doing and undoing change nothing, because the elements are already in the document. What a
    // test sees afterwards is the work of the code that called the paste.
    Result doExecute() override { return Executed; }
    Result doUnexecute() override { return Unexecuted; }
    std::vector<KxEffect*> getOnLoadEffects() const override { return loadEffects; }
    std::vector<long> getOnLoadEffectIndices() const override { return loadIndices; }
    std::vector<KxSelectableElement*> getElementsToSelect() const override { return select; }

private:
    std::vector<KxSelectableElement*> select;
    std::vector<KxEffect*> loadEffects;
    std::vector<long> loadIndices;
};

// The bytes belong to the local QbCharString, so they are copied into the returned string before
// it goes out of scope.
std::string wireText(const QbString& text) {
    const QbCharString bytes(text);
    return static_cast<const char*>(bytes);
}

// Nearly every kind declares the same inputs and outputs. The output picked for a start wire must
// then follow from the kind of context, since each of the others would have been there to take.
const char* const kAllTaps =
    "  eventIn SFTime start eventIn SFTime interrupt eventOut SFTime stopTime\n"
    "  eventOut SFTime loadTime eventOut SFTime clickTime eventOut SFTime releaseTime\n"
    "  eventOut SFTime outEvent eventOut SFTime outEvent0 eventOut SFTime beginCycleTime\n";

// Sets up one kind for each sort of effect the wiring code treats differently, a document with two
// clickable leaves, and a page load initiator. Tests build what they need with addEffect and
// addAsset, or go through the creation code with a selection.
class KxEffectWiringTest : public ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        ASSERT_TRUE(ShellFakeLeaf::loadClass(dir));
        KxJwEffectObject::initClass();
        addKind("plain", "KxWireFakePlain", kAllTaps);
        addKind("hand", "KxHandDragEffect", kAllTaps);
        addKind("face", "KxFaceThingEffect", kAllTaps);
        addKind("goal", "KxGoalMoveEffect", kAllTaps);
        // addKind returns a reference into the map, so the flag is set on the stored kind before
        // any effect of it is built.
        addKind("timer", "KxTimerInitiator", kAllTaps).initiator = true;
        WireKind& mouse = addKind("mouse", "KxWireFakeMouse", kAllTaps);
        mouse.mouse = mouse.initiator = true;
        addKind("splitter", "KxLogicSplitter", kAllTaps).logic = true;
        addKind("and", "KxLogicAnd", kAllTaps).logic = true;
        // No "start": the first time input is the one to wire.
        addKind("timed", "KxUsesTimerEffect", kAllTaps);
        // The first input here is a bool, so a search for the first time input has to pass over
        // "enabled" and settle on "go".
        addKind("go", "KxWireFakeGo", "  eventIn SFBool enabled eventIn SFTime go\n");
        // These two names are the ones the mouse initiator and logic rows depend on; the row for a
        // counter stays disabled because no such command is registered.
        makeCreate("KxCreateMouseInitiatorCmd", "mouse");
        makeCreate("KxCreateLogicSplitterCmd", "splitter");
        for (const char* name : {"plain", "hand", "face", "goal"}) {
            // The type's name comes back without its "Kx" prefix, so it is put back on. For "hand"
            // this registers the type KxHandDragEffect with the command WireCreatehand.
            const std::string className = "Kx" + wireText(kinds[name].type.getName());
            makeCreate(("WireCreate" + std::string(name)).c_str(), name);
            KxEffectMgr::addEffectType(QbString(className.c_str()),
                                       QbString(("WireCreate" + std::string(name)).c_str()),
                                       &acceptAny, QbString("test"), 0);
        }
        // Merging one effect into another needs a delete command from this slot; one test empties
        // it to see the merge refused.
        kxEffectWiringSlots().makeDeleteEffect = [](KxMetaMgr* m, KxEffect* e) -> KxCmd* {
            return new WireFakeDelete(m, e);
        };
        doc = app.newDocument();
        ASSERT_NE(doc, nullptr);
        for (auto*& leaf : leaves) {
            leaf = new ShellFakeLeaf(doc->getMetaMgr());
            leaf->genVrml();
            // A mouse initiator can be put only on an asset that can be clicked.
            leaf->setTangible(true);
            ASSERT_TRUE(doc->getAssetMgr()->addAsset(leaf, 0, 0));
        }
        // A plain effect serves as the page load initiator because it has the loadTime output. It
        // must be set before a test wires an effect that has no other source.
        onLoad = addEffect("plain");
        doc->setOnLoadInitiator(onLoad);
    }
    // Closing the documents first is essential: their effects point into kinds and use the
    // definitions and policies released below. The slots are then emptied, as they may hold
    // functions that refer to variables of a finished test.
    void TearDown() override {
        while (!app.getDocuments().empty()) app.closeDocument(app.getDocuments().front().get());
        kxEffectWiringSlots() = {};
        kxInsertionSlots() = {};
        kxAppearanceSlots() = {};
        for (const std::string& name : commands) registry.unregisterCmd(QbString(name.c_str()));
        ShellFakeLeaf::unloadClass();
        for (auto& [name, kind] : kinds) {
            if (kind.def != nullptr) kind.def->unref();
            delete kind.policy;
        }
        ShellFixture::TearDown();
    }

    static int acceptAny(KxAsset* asset) { return asset != nullptr ? 1 : 0; }

    // Writes a small PROTO file, loads the definition back from it, and derives the policy from
    // its interface. The fields "asset" and "other" give the effect a first and a second asset,
    // read in the tests as getAsset(0) and getAsset(1).
    WireKind& addKind(const std::string& name, const char* className, const char* taps) {
        const std::string file = name + ".wrl";
        dir.write(file, std::string("#VRML V2.0 utf8\nPROTO ") + className +
                            " [ field SFNode asset NULL field SFNode other NULL\n" + taps +
                            "]\n{ Group { } }\n");
        // A std::map keeps its entries at fixed addresses while others are added, so this
        // reference, and the pointers held by commands and effects, stay valid.
        WireKind& kind = kinds[name];
        kind.type = KxElementType::createType(KxEffect::getClassTypeId(), className, &wireNoCreate);
        kind.def = KxLoadProtoDefFromPath(QbString(dir.file(file).c_str()), QbString(className));
        EXPECT_NE(kind.def, nullptr) << className;
        kind.policy = new KxEffectPolicy;
        // A temporary sub-effect without a manager is enough here: it is used just to copy the
        // definition's interface into the policy.
        WireFakeSub(nullptr, kind.def).addInterfaceToPolicy(*kind.policy, 0);
        return kind;
    }
    // The kind must have been added before; indexing the map with an unknown name would insert an
    // empty one without a definition. The command name is kept so that TearDown can unregister it.
    void makeCreate(const char* command, const std::string& kind) {
        registry.registerCmd(new WireFakeCreate(command, &kinds[kind]));
        commands.push_back(command);
    }
    // Puts an effect in the document through the manager, without a command and without selecting
    // it. An asset, if given, becomes asset 0; otherwise the effect stays without one.
    KxEffect* addEffect(const std::string& kind, KxAsset* on = nullptr) {
        auto* effect = new WireFakeEffect(doc->getMetaMgr(), &kinds[kind]);
        effect->genVrml();
        EXPECT_EQ(doc->getEffectMgr()->addEffect(effect, 0), 1);
        if (on != nullptr) {
            EXPECT_EQ(doc->getEffectMgr()->setAsset(effect, on, 0, 0), 1);
        }
        return effect;
    }
    // The element type is passed in at run time, so one leaf class can stand for targets, lights
    // and others.
    ShellFakeLeaf* addAsset(KxElementType type) {
        auto* asset = new ShellTypedLeaf(doc->getMetaMgr(), type);
        asset->genVrml();
        asset->setTangible(true);
        EXPECT_TRUE(doc->getAssetMgr()->addAsset(asset, 0, 0));
        return asset;
    }
    KxSelectionMgr* selection() {
        return static_cast<KxSelectionMgr*>(doc->getMetaMgr()->getSelectionMgr());
    }
    // Gives null when the selected element is an asset and not an effect.
    KxEffect* selectedEffect(int i) {
        return dynamic_cast<KxEffect*>(selection()->getSelectedElement(i));
    }
    // "from-output" of the effect's only input wire, or "" without one.
    static std::string source(KxEffect* effect) {
        // Two wires also give the empty string, which the hand drag test relies on.
        if (effect->getNumInputWires() != 1) return "";
        KxWire* wire = effect->getInputWire(0);
        return wireText(wire->getFromName());
    }
    int mouseInitiatorsOn(KxAsset* asset) {
        int n = 0;
        for (KxEffect* effect : asset->getEffectList()) n += effect->isMouseInitiator() ? 1 : 0;
        return n;
    }
    bool enabled(int id) {
        plat::ui::CommandState state(id);
        doc->commands().update(state);
        return state.enabled();
    }

    testsupport::ScratchDir dir;
    QbCmdRegistryHandle registry;
    std::map<std::string, WireKind> kinds;
    std::vector<std::string> commands;
    KxDoc* doc = nullptr;
    KxEffect* onLoad = nullptr;
    ShellFakeLeaf* leaves[2] = {};
};

TEST_F(KxEffectWiringTest, StartWireComesFromTheContextsOutput) {
    // Placed on the second leaf before the loop, so that leaf counts as clickable context while
    // the first has no initiator and falls back to page load.
    KxEffect* mouse = addEffect("mouse", leaves[1]);
    struct Case {
        const char* context;
        const char* output;
    };
    const Case cases[] = {
        {"mouse", "clickTime"},      {"timer", "beginCycleTime"},    {"splitter", "outEvent0"},
        {"and", "outEvent"},         {"plain", "stopTime"},          {"none", "loadTime"},
        {"plain asset", "loadTime"}, {"clicked asset", "clickTime"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.context);
        const std::string context = c.context;
        KxSelectableElement* element = nullptr;
        KxEffect* expectedFrom = onLoad;
        if (context == "plain asset") {
            element = leaves[0];
        } else if (context == "clicked asset") {
            element = leaves[1];
            expectedFrom = mouse;
        } else if (context != "none") {
            // The context is itself an effect, so it is both what the new effect follows and where
            // the wire must come from.
            expectedFrom = addEffect(context);
            element = expectedFrom;
        }
        // A fresh effect each time, so the single wire found below was made in this round.
        KxEffect* effect = addEffect("plain");
        KxEffectCreation(doc->getMetaMgr()).wireEffectTrigger(effect, element);
        EXPECT_EQ(source(effect), c.output);
        ASSERT_EQ(effect->getNumInputWires(), 1u);
        EXPECT_EQ(effect->getInputWire(0)->getFromEffect(), expectedFrom);
    }

    // Without "start" the first time input takes the wire; initiators get none.
    KxEffect* go = addEffect("go");
    KxEffectCreation(doc->getMetaMgr()).wireEffectTrigger(go, nullptr);
    ASSERT_EQ(go->getNumInputWires(), 1u);
    EXPECT_EQ(static_cast<long>(go->getInputWire(0)->getToIndex()),
              go->findInputIndex(QbString("go")));
    KxEffect* timer = addEffect("timer");
    KxEffectCreation(doc->getMetaMgr()).wireEffectTrigger(timer, nullptr);
    // An initiator starts things itself, so it is left without a start wire even though its kind
    // declares a "start" input.
    EXPECT_EQ(timer->getNumInputWires(), 0u);
}

TEST_F(KxEffectWiringTest, HandDragReusesTheAssetsMouseInitiator) {
    selection()->select({*leaves[0]->getId()});
    ASSERT_EQ(KxEffectCreation(doc->getMetaMgr()).applyEffect("KxHandDragEffect"), 1);
    KxEffect* first = selectedEffect(0);
    ASSERT_NE(first, nullptr);
    ASSERT_EQ(mouseInitiatorsOn(leaves[0]), 1);
    // A hand effect needs both ends of the mouse action: the click starts it and the release
    // interrupts it. Both wires come from the mouse initiator that was made along with it.
    ASSERT_EQ(first->getNumInputWires(), 2u);
    EXPECT_EQ(source(first), "");
    std::vector<std::string> taps;
    for (uint32_t i = 0; i < 2; ++i) {
        KxWire* wire = first->getInputWire(i);
        EXPECT_TRUE(wire->getFromEffect()->isMouseInitiator());
        taps.push_back(wireText(wire->getFromName()) + ">" + wireText(wire->getToName()));
    }
    // The order of the wires is not part of the rule, so the pairs are sorted before they are
    // compared.
    std::sort(taps.begin(), taps.end());
    EXPECT_EQ(taps, (std::vector<std::string>{"clickTime>start", "releaseTime>interrupt"}));

    // The first apply left the new effect selected, so the leaf is selected again to repeat the
    // same request.
    selection()->select({*leaves[0]->getId()});
    ASSERT_EQ(KxEffectCreation(doc->getMetaMgr()).applyEffect("KxHandDragEffect"), 1);
    EXPECT_EQ(mouseInitiatorsOn(leaves[0]), 1) << "no second initiator";

    // One undo takes the second effect; the next the first and its initiator.
    KxCmdMgr* cmds = doc->getCmdMgr();
    ASSERT_EQ(cmds->unexecute(QbCompletionTask::theNullTask), QbCmd::Unexecuted);
    // The initiator was made in the same step as the first effect, so it goes with it. Had it been
    // a step of its own, this second undo would still leave one on the leaf.
    ASSERT_EQ(cmds->unexecute(QbCompletionTask::theNullTask), QbCmd::Unexecuted);
    EXPECT_EQ(mouseInitiatorsOn(leaves[0]), 0);
}

TEST_F(KxEffectWiringTest, FaceThingAndGoalTakeTheirSecondAsset) {
    // A then B: one effect on A that faces B.
    selection()->select({*leaves[0]->getId(), *leaves[1]->getId()});
    // The order of the selection decides the roles: the first asset carries the effect and the
    // second is what it faces. The result is one, although the type would accept either leaf.
    ASSERT_EQ(KxEffectCreation(doc->getMetaMgr()).applyEffect("KxFaceThingEffect"), 1);
    KxEffect* face = selectedEffect(0);
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(face->getAsset(0), leaves[0]);
    EXPECT_EQ(face->getAsset(1), leaves[1]);

    ShellFakeLeaf* target = addAsset(ShellTypedLeaf::makeType("KxTargetAsset"));
    // For a goal effect the second asset is recognised by its type, KxTargetAsset, so no goal
    // effect is put on the target itself.
    selection()->select({*leaves[0]->getId(), *target->getId()});
    ASSERT_EQ(KxEffectCreation(doc->getMetaMgr()).applyEffect("KxGoalMoveEffect"), 1);
    KxEffect* goal = selectedEffect(0);
    ASSERT_NE(goal, nullptr);
    EXPECT_EQ(goal->getAsset(0), leaves[0]);
    EXPECT_EQ(goal->getAsset(1), target);
}

TEST_F(KxEffectWiringTest, SecondAssetFromTheWiringViewWhenNoneIsSelected) {
    ShellFakeLeaf* target = addAsset(ShellTypedLeaf::makeType("KxTargetAsset"));
    auto* top = doc->getAssetMgr()->getTopLevelGroup();
    // Nothing is selected in this test, so the target has to be found among these rows. The leaf
    // comes first to show that a row of another type is passed over.
    auto* rows = new KxLGRowList(top);
    rows->addElement(leaves[0], KxLGRowList::atEnd);
    rows->addElement(target, KxLGRowList::atEnd);

    KxEffect* goal = addEffect("goal", leaves[0]);
    ASSERT_TRUE(KxEffectCreation(doc->getMetaMgr()).attachTargetAsset(goal));
    EXPECT_EQ(goal->getAsset(1), target);
    // None of the kind anywhere: no change, no failure.
    KxEffect* other = addEffect("goal", target);
    ASSERT_TRUE(KxEffectCreation(doc->getMetaMgr()).attachPathAsset(other));
    EXPECT_EQ(other->getAsset(1), nullptr);
}

TEST_F(KxEffectWiringTest, MergeMovesWiresToTheOtherInitiatorAndDeletesTheEffect) {
    KxEffect* existing = addEffect("mouse", leaves[0]);
    KxEffect* pasted = addEffect("mouse", leaves[0]);
    KxEffect* follower = addEffect("plain");
    // The pasted initiator is the context, so the follower starts at its clickTime. This is the
    // wire the merge has to carry over.
    KxEffectCreation(doc->getMetaMgr()).wireEffectTrigger(follower, pasted);
    KxEffect* pastedStart = addEffect("plain");
    KxEffectCreation(doc->getMetaMgr()).wireEffectTrigger(pastedStart, nullptr);
    KxEffectWiringSlots saved = kxEffectWiringSlots();
    // The slots are saved, emptied for one call and put back, so the second attempt differs from
    // the first just in having a delete command.
    kxEffectWiringSlots().makeDeleteEffect = {};
    EXPECT_FALSE(KxEffectCreation(doc->getMetaMgr()).mergeEffectInto(pasted, existing))
        << "no delete command: no merge";
    kxEffectWiringSlots() = saved;

    // The id is copied by value because getId returns a pointer and the effect is about to be
    // deleted; afterwards the effect is looked up by this copy.
    const KxElementId pastedId = *pasted->getId();
    ASSERT_TRUE(KxEffectCreation(doc->getMetaMgr()).mergeEffectInto(pasted, existing));
    EXPECT_EQ(doc->getEffectMgr()->findEffect(&pastedId), nullptr);
    ASSERT_EQ(follower->getNumInputWires(), 1u);
    EXPECT_EQ(follower->getInputWire(0)->getFromEffect(), existing);
    // The source effect changes but the output stays the same: clickTime on the pasted initiator
    // becomes clickTime on the existing one.
    EXPECT_EQ(source(follower), "clickTime");
}

TEST_F(KxEffectWiringTest, MouseInitiatorAndLogicRowsNeedTheirCommands) {
    selection()->select({*leaves[0]->getId()});
    EXPECT_TRUE(enabled(16097));
    EXPECT_TRUE(enabled(16099));
    EXPECT_FALSE(enabled(16095)) << "no counter command registered";
    // The row looks at the asset's present state, so it changes without a new selection.
    leaves[0]->setTangible(false);
    EXPECT_FALSE(enabled(16097)) << "an asset that cannot be clicked";
    leaves[0]->setTangible(true);

    doc->commands().run(16097);
    EXPECT_EQ(mouseInitiatorsOn(leaves[0]), 1);
    ASSERT_NE(selectedEffect(0), nullptr);
    EXPECT_TRUE(selectedEffect(0)->isMouseInitiator());

    // The mouse initiator made just before is still selected. The logic element takes its place in
    // the selection but not its asset, since logic elements sit on none.
    doc->commands().run(16099);
    ASSERT_EQ(selection()->numSelectedElems(), 1u);
    ASSERT_NE(selectedEffect(0), nullptr);
    EXPECT_TRUE(selectedEffect(0)->isLogicElement());
    EXPECT_EQ(selectedEffect(0)->getAsset(0), nullptr);
    // The creation and its selection are one step.
    ASSERT_EQ(doc->getCmdMgr()->unexecute(QbCompletionTask::theNullTask), QbCmd::Unexecuted);
    // The undo also brings back the earlier selection, so the mouse initiator is selected again.
    EXPECT_NE(selectedEffect(0), nullptr);
    EXPECT_TRUE(selectedEffect(0)->isMouseInitiator());

    registry.unregisterCmd(QbString("KxCreateMouseInitiatorCmd"));
    EXPECT_FALSE(enabled(16097));
}

TEST_F(KxEffectWiringTest, PastedEffectsAreFittedToTheSelectedAssetAndWired) {
    // What the paste brings: an effect on its own asset, one that started
    // at page load, and a mouse initiator.
    KxEffect* moved = addEffect("plain", leaves[1]);
    // This effect goes only into the page load list, not among the elements to select, so it is
    // wired but not moved to the selected asset.
    KxEffect* loaded = addEffect("plain");
    KxEffect* mouse = addEffect("mouse", leaves[1]);
    // The selected leaf already has an initiator, so the pasted one has to be merged into it
    // instead of becoming a second.
    KxEffect* existingMouse = addEffect("mouse", leaves[0]);
    // Copied before the paste because the merge deletes this effect.
    const KxElementId mouseId = *mouse->getId();
    const long start = loaded->findInputIndex(QbString("start"));
    const std::string file = kx_clipboard::privatePath(kx_clipboard::kCopyFile);
    // The paste needs a file at the path named on the clipboard. Its content does not matter, as
    // the fake paste ignores the path it is given.
    std::ofstream(file) << "elements";
    harness.clipboard().set({{kx_clipboard::kElementFormat, file}});
    KxClipboardCommandSlots slots;
    slots.makePaste = [&](KxMetaMgr* meta, const std::string&, int) -> KxCmd* {
        return new WireFakePaste(meta, {moved, mouse}, {loaded}, {start});
    };

    selection()->select({*leaves[0]->getId()});
    ASSERT_TRUE(KxClipboardCommands(doc->getMetaMgr(), slots).onPaste());
    EXPECT_EQ(moved->getAsset(0), leaves[0]) << "onto the selected asset";
    EXPECT_EQ(source(moved), "clickTime") << "started by a click on it";
    EXPECT_EQ(moved->getInputWire(0)->getFromEffect(), existingMouse);
    EXPECT_EQ(source(loaded), "loadTime");
    EXPECT_EQ(doc->getEffectMgr()->findEffect(&mouseId), nullptr) << "merged away";
    // The paste reported two elements, but the initiator was merged away, so just the moved effect
    // is left to select.
    ASSERT_EQ(selection()->numSelectedElems(), 1u);
    EXPECT_EQ(selectedEffect(0), moved);

    // A type that refuses the selected asset leaves the effect where it was.
    KxEffectMgr::addEffectType(
        QbString("KxWireFakePlain"), QbString("WireCreateplain"), [](KxAsset*) { return 0; },
        QbString("test"), 0);
    // Registering the type again under its name puts a check that returns 0 in place of acceptAny,
    // so moving this effect to the first leaf is refused. SetUp registers acceptAny again for the
    // next test.
    KxEffect* kept = addEffect("plain", leaves[1]);
    slots.makePaste = [&](KxMetaMgr* meta, const std::string&, int) -> KxCmd* {
        return new WireFakePaste(meta, {kept}, {}, {});
    };
    selection()->select({*leaves[0]->getId()});
    ASSERT_TRUE(KxClipboardCommands(doc->getMetaMgr(), slots).onPaste());
    EXPECT_EQ(kept->getAsset(0), leaves[1]);

    // Lists that disagree end the paste before anything is wired.
    KxEffect* orphan = addEffect("plain");
    slots.makePaste = [&](KxMetaMgr* meta, const std::string&, int) -> KxCmd* {
        // One effect but no index, so there is no input to pair it with.
        return new WireFakePaste(meta, {orphan}, {orphan}, {});
    };
    EXPECT_FALSE(KxClipboardCommands(doc->getMetaMgr(), slots).onPaste());
    EXPECT_EQ(orphan->getNumInputWires(), 0u);
}

TEST_F(KxEffectWiringTest, ImportProjectSelectsWhatCameInAndNotesLightsOnce) {
    const KxElementType lightType = ShellTypedLeaf::makeType("KxLightAsset");
    // Two lights come in with one plain leaf: three elements to select, yet a single message about
    // lights.
    ShellFakeLeaf* lights[2] = {addAsset(lightType), addAsset(lightType)};
    std::vector<std::string> asked;
    bool loadingDuringImport = false;
    kxInsertionSlots().makeImportProject = [&](KxMetaMgr* meta, const std::string& path) -> KxCmd* {
        asked.push_back(path);
        // The flag is read while the import command is being made, because it is false again once
        // the row has finished.
        loadingDuringImport = doc->isLoading();
        return new WireFakePaste(meta, {lights[0], lights[1], leaves[0]}, {}, {});
    };
    EXPECT_TRUE(enabled(15072));

    // A default result stands for a cancelled dialog. The row still counts as handled, but no
    // import command is asked for.
    harness.files().answer(plat::ui::FileResult{});
    ASSERT_TRUE(doc->commands().run(15072));
    EXPECT_TRUE(asked.empty()) << "cancelled";

    plat::ui::FileResult chosen;
    chosen.button = plat::ui::IDOK;
    chosen.folder = dir.path();
    chosen.names = {"kit.vlr"};
    harness.files().answer(chosen);
    // The message appears while the row runs, so it has to be expected beforehand.
    expectMessage(61470);
    ASSERT_TRUE(doc->commands().run(15072));
    EXPECT_EQ(asked, std::vector<std::string>{dir.file("kit.vlr")});
    EXPECT_TRUE(loadingDuringImport);
    EXPECT_FALSE(doc->isLoading());
    EXPECT_EQ(shownMessages().size(), 1u);
    EXPECT_EQ(selection()->numSelectedElems(), 3u);
    // The cancelled dialog counts as the first request, so index 1 is the one that led to the
    // import.
    ASSERT_EQ(harness.files().requests().size(), 2u);
    EXPECT_TRUE(harness.files().requests()[1].mustExist);
    kxInsertionSlots() = {};
    EXPECT_FALSE(enabled(15072));
}

TEST_F(KxEffectWiringTest, PastePropertiesNeedsASelectedEffectOrATimedOne) {
    KxEffect* plain = addEffect("plain", leaves[0]);
    KxEffect* timed = addEffect("timed", leaves[0]);
    const std::string file = kx_clipboard::privatePath(kx_clipboard::kCopyFile);
    std::ofstream(file) << "elements";
    harness.clipboard().set({{kx_clipboard::kElementFormat, file}});
    std::vector<std::pair<std::string, bool>> pasted;
    kxAppearanceSlots().makePasteProperties = [&](KxMetaMgr* meta, const std::string& path,
                                                  bool timing) -> KxCmd* {
        pasted.emplace_back(path, timing);
        return new WireFakePaste(meta, {}, {}, {});
    };
    struct Case {
        // For each selection, "all" is the expected state of row 15053 and "timing" that of row
        // 15055.
        KxSelectableElement* selected;
        bool all, timing;
    };
    // An asset enables neither row and a plain effect just the first. The timed effect differs
    // from the plain one in its class, KxUsesTimerEffect, and that is enough to enable both.
    for (const Case& c :
         {Case{leaves[0], false, false}, Case{plain, true, false}, Case{timed, true, true}}) {
        selection()->select({*c.selected->getId()});
        EXPECT_EQ(enabled(15053), c.all);
        EXPECT_EQ(enabled(15055), c.timing);
    }
    // The last round of the loop left the timed effect selected, which this row needs.
    ASSERT_TRUE(doc->commands().run(15055));
    // Row 15055 asks for a paste of timing alone, so the flag is true, and the path is the one put
    // on the clipboard.
    EXPECT_EQ(pasted, (std::vector<std::pair<std::string, bool>>{{file, true}}));
    // The slot's function refers to the local list, so it is dropped before that list goes out of
    // scope.
    kxAppearanceSlots() = {};
}

}  // namespace
