/*
 * Creates logic elements through their undoable commands, then checks what the document holds:
 * types, resources, taps and the list of wired counts. Several tests follow that list while wires
 * are made and deleted through the effect list, using counts to read it and setCounts to force a
 * known state. An entry's index is the number in the tap's name, and the list grows to reach a
 * higher tap. Each element class also has a static record, myg, so a test that changes it has to
 * put it back.
 */
#include <basics/QbTaskRegistrar.h>
#include <framework/KxHashOnUint32_t.h>
#include <managers/KxErrorMgr.h>
#include <managers/KxFileMgr.h>
#include <platformui_testing/Harness.h>
#include <scenecore/SoInput.h>
#include <scenecore/SoNodeList.h>
#include <scenecore/ZvDB.h>
#include <scenecore/ZvFileContext.h>
#include <scenecore/ZvGroup.h>
#include <scenecore/ZvProtoUse.h>

#include <memory>
#include <string>

#include "LogicFixture.h"

namespace {

using KxLogicEffectTest = LogicFixture;

// One row of the table below. make is a pointer to a member function, so a row can name the
// created instantiation for its command, and cls points at the class record the new element is
// compared with.
struct ElementCase {
    const char* name;
    KxLogicEffect* (LogicFixture::*make)();
    KxLogicClass* cls;
    const char* createType;
    unsigned int title, defaultName;
    std::vector<const char*> inputs, outputs;
};

TEST_F(KxLogicEffectTest, EachElementIsBuiltFromItsProtoAndDeclaresItsTaps) {
    const ElementCase cases[] = {
        {"and",
         &LogicFixture::created<KxCreateLogicAndCmd>,
         &KxLogicAndEffect::myg,
         "KxCreateLogicAndCmd",
         17,
         18,
         {"inEvent0", "inEvent11", "reset"},
         {"outEvent"}},
        {"counter",
         &LogicFixture::created<KxCreateLogicCounterCmd>,
         &KxLogicCounterEffect::myg,
         "KxCreateLogicCounterCmd",
         5,
         6,
         {"inEvent", "reset"},
         {"outEvent"}},
        {"selector",
         &LogicFixture::created<KxCreateLogicSelectorCmd>,
         &KxLogicSelectorEffect::myg,
         "KxCreateLogicSelectorCmd",
         9,
         10,
         {"inEvent0", "next", "prev", "random", "first", "last"},
         {"outEvent"}},
        {"splitter",
         &LogicFixture::created<KxCreateLogicSplitterCmd>,
         &KxLogicSplitterEffect::myg,
         "KxCreateLogicSplitterCmd",
         13,
         14,
         {"inEvent", "next", "last"},
         {"outEvent0", "outEvent11"}},
        {"switch",
         &LogicFixture::created<KxCreateLogicSwitchCmd>,
         &KxLogicSwitchEffect::myg,
         "KxCreateLogicSwitchCmd",
         1,
         2,
         {"inEvent", "enable", "disable"},
         {"outEvent"}},
    };
    for (const ElementCase& c : cases) {
        SCOPED_TRACE(c.name);
        KxLogicEffect* e = (this->*c.make)();
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->isBuiltOK(), 1);
        EXPECT_EQ(e->isLogicElement(), 1);
        EXPECT_EQ(e->getNumSubEffects(), 1u);
        EXPECT_EQ(e->getSubEffect(0)->getInsertionType(), KxSubEffect::INSERT_2);
        EXPECT_EQ(e->getDllName(), QbString("logic"));
        EXPECT_EQ(e->getTitleId(), c.title);
        QbString expected;
        ASSERT_TRUE(KxResourceMgr::loadString(QbString("logic"), c.defaultName, expected));
        EXPECT_EQ(e->getDefaultName(), expected);
        EXPECT_EQ(e->getPolicy(), c.cls->mygPolicy.get());
        EXPECT_EQ(c.cls->mygIsFirstInstance, 0);
        EXPECT_EQ(e->getPolicy()->getNumAssets(), 0u);
        for (const char* in : c.inputs) EXPECT_GE(e->findInputIndex(QbString(in)), 0) << in;
        for (const char* out : c.outputs) EXPECT_GE(e->findOutputIndex(QbString(out)), 0) << out;
        // No asset is taken, and every asset is fine.
        KxAsset* asset = leaf();
        EXPECT_EQ(e->setAsset(asset, 0), 0);
        EXPECT_EQ(e->getNumAssets(), 0u);
        EXPECT_EQ(e->isOkToApply(asset), 1);
        // The element type is registered by class name, below KxEffect.
        const KxElementType type = e->getTypeId();
        EXPECT_TRUE(type.isDerivedFrom(KxEffect::getClassTypeId()));
        EXPECT_TRUE(e->getSubEffect(0)->isOfType(KxSubEffect::getClassTypeId()));
        // The task name is put together from the type's own name: a type called Abc is looked up
        // as FuncKxAbcForceInitOfTypeID.
        const std::string task = std::string("FuncKx") +
                                 static_cast<const char*>(QbCharString(type.getName())) +
                                 "ForceInitOfTypeID";
        EXPECT_TRUE(QbTaskRegistrar().isMember(QbString(task.c_str()))) << task;
        EXPECT_NE(effects.findEffect(e->getId()), nullptr);
    }
    EXPECT_TRUE(QbTaskRegistrar().isMember(QbString("FuncRegisterKxLogicDll")));
}

TEST_F(KxLogicEffectTest, CreateCommandsAnswerTheirTypesAndMakeANewElementOnRedo) {
    KxCreateLogicAndCmd andCmd(QbString(""), nullptr);
    kxExpectCmdTypes(andCmd, "KxCreateLogicAndCmd",
                     {"KxCreateLogicCounterCmd", "KxCreateLogicSwitchCmd"});
    EXPECT_TRUE(andCmd.isOfType(QbString("KxCreateEffectCommand")));
    KxCreateLogicSplitterCmd splitterCmd(QbString(""), nullptr);
    kxExpectCmdTypes(splitterCmd, "KxCreateLogicSplitterCmd", {"KxCreateLogicSelectorCmd"});

    // Allocated with new because the command history keeps it after run, for the undo and redo
    // below; the test does not delete it.
    auto* cmd = new KxCreateLogicCounterCmd(QbString(""), nullptr);
    ASSERT_EQ(run(cmd), QbCmd::Executed);
    KxEffect* first = cmd->getEffect();
    ASSERT_NE(first, nullptr);
    ASSERT_EQ(undo(), QbCmd::Unexecuted);
    EXPECT_TRUE(effects.getAllEffects().empty());
    ASSERT_EQ(redo(), QbCmd::Executed);
    ASSERT_EQ(effects.getAllEffects().size(), 1u);
    KxEffect* again = effects.getAllEffects().begin()->second;
    EXPECT_EQ(again, cmd->getEffect());
    // Redo builds a new element instead of bringing back the first one, so a pointer taken before
    // an undo must not be used afterwards; getEffect gives the current one.
    EXPECT_NE(again, first);
    EXPECT_EQ(again->getTypeId(), KxLogicCounterEffect::getClassTypeId());
}

TEST_F(KxLogicEffectTest, WiresIntoNumberedInputsAreCounted) {
    KxLogicEffect* gate = created<KxCreateLogicAndCmd>();
    KxLogicEffect* source = created<KxCreateLogicSwitchCmd>();
    KxLogicEffect* other = created<KxCreateLogicSwitchCmd>();
    ASSERT_TRUE(gate && source && other);
    // The 1 is put in without a wire behind it. When inEvent1 is wired below, the entry becomes 2,
    // which shows that the stored number is adjusted and the wires are not counted afresh.
    setCounts(gate, {0, 1});
    // Index 3 lies past the two entries, so the list grows to four and the gap at index 2 is
    // filled with zero.
    KxWire* into3 = wire(source, "outEvent", gate, "inEvent3");
    EXPECT_EQ(counts(gate), (std::vector<int>{0, 1, 0, 1}));
    KxWire* into1 = wire(source, "outEvent", gate, "inEvent1");
    EXPECT_EQ(counts(gate), (std::vector<int>{0, 2, 0, 1}));
    effects.deleteWire(into1, 1);
    EXPECT_EQ(counts(gate), (std::vector<int>{0, 1, 0, 1}));

    // Taps that are not numbered inputs, and wires elsewhere, count nothing.
    wire(source, "outEvent", gate, "reset");
    wire(source, "outEvent", other, "inEvent");
    wire(gate, "outEvent", other, "enable");
    EXPECT_EQ(counts(gate), (std::vector<int>{0, 1, 0, 1}));

    // A count never goes below zero (the list was cleared under the wire).
    setCounts(gate, {0, 1, 0, 0});
    effects.deleteWire(into3, 1);
    EXPECT_EQ(counts(gate), (std::vector<int>{0, 1, 0, 0}));
    // A wire into an input past the end of the list changes nothing.
    KxWire* into7 = wire(source, "outEvent", gate, "inEvent7");
    EXPECT_EQ(counts(gate), (std::vector<int>{0, 1, 0, 0, 0, 0, 0, 1}));
    setCounts(gate, {0, 1});
    effects.deleteWire(into7, 1);
    EXPECT_EQ(counts(gate), (std::vector<int>{0, 1}));
}

// For a splitter the index comes from the output tap a wire leaves by: outEvent1 and outEvent4
// turn the first two zeros into {0, 1, 0, 0, 1}. The wire into inEvent leaves the list unchanged.
TEST_F(KxLogicEffectTest, SplitterCountsItsOutputsOnly) {
    KxLogicEffect* split = created<KxCreateLogicSplitterCmd>();
    KxLogicEffect* sw = created<KxCreateLogicSwitchCmd>();
    ASSERT_TRUE(split && sw);
    EXPECT_EQ(counts(split), (std::vector<int>{0, 0}));
    wire(sw, "outEvent", split, "inEvent");
    EXPECT_EQ(counts(split), (std::vector<int>{0, 0}));
    wire(split, "outEvent1", sw, "inEvent");
    wire(split, "outEvent4", sw, "enable");
    EXPECT_EQ(counts(split), (std::vector<int>{0, 1, 0, 0, 1}));
}

TEST_F(KxLogicEffectTest, CountsStopWhenTheCreationIsUndone) {
    auto* cmd = new KxCreateLogicSelectorCmd(QbString(""), nullptr);
    ASSERT_EQ(run(cmd), QbCmd::Executed);
    auto* sel = dynamic_cast<KxLogicEffect*>(cmd->getEffect());
    KxLogicEffect* sw = created<KxCreateLogicSwitchCmd>();
    ASSERT_TRUE(sel && sw);
    // This wire goes straight to the effect list and adds no undo step, so the two undo calls
    // below take back just the two creations, the switch first while the selector still exists.
    wire(sw, "outEvent", sel, "inEvent0");
    EXPECT_EQ(counts(sel), (std::vector<int>{1, 0}));
    // Undo the switch, then the selector: no callback may reach it after.
    ASSERT_EQ(undo(), QbCmd::Unexecuted);
    ASSERT_EQ(undo(), QbCmd::Unexecuted);
    EXPECT_EQ(effects.getAllEffects().size(), 0u);
}

TEST_F(KxLogicEffectTest, SetUpClassClearsTheCountsAndKeepsTheirNumber) {
    KxLogicEffect* sel = created<KxCreateLogicSelectorCmd>();
    ASSERT_NE(sel, nullptr);
    setCounts(sel, {2, 0, 1});
    // Only the values go; the length stays at three. A leftover 2 would turn into 3 when the first
    // wire is made again.
    EXPECT_EQ(sel->setUpClass(), 1);
    EXPECT_EQ(counts(sel), (std::vector<int>{0, 0, 0}));
}

// Saved as a project save writes it and read back: the counts start again
// at zero with the saved length, and the wires made afterwards count.
TEST_F(KxLogicEffectTest, AnElementReadBackCountsTheWiresMadeAgain) {
    KxLogicEffect* sel = created<KxCreateLogicSelectorCmd>();
    ASSERT_NE(sel, nullptr);
    setCounts(sel, {1, 0, 2});
    auto* root = new ZvGroup;
    root->ref();
    root->addChild(sel->getSubEffect(0)->getProto());
    QbString record;
    // An element is saved in two parts, its own record here and its proto in the scene file below,
    // and createAndReadInstance is given both.
    sel->write(record);
    std::string scene;
    {
        KxFileMgr files(&meta);
        FILE* fp = std::tmpfile();
        ASSERT_TRUE(files.writeToFile(fp, root, KxFileMgr::WRITE_PROJECT, 0));
        // Writing leaves the file position at the end; without the rewind the loop would read
        // nothing.
        std::rewind(fp);
        for (int c = std::fgetc(fp); c != EOF; c = std::fgetc(fp)) scene += static_cast<char>(c);
        std::fclose(fp);
    }
    root->unref();

    SoInput in;
    in.setBuffer(scene.data(), scene.size());
    ZvFileContext context;
    SoNodeList nodes;
    ASSERT_EQ(ZvDB::readAll(&in, &context, nodes), 1) << scene;
    auto* readRoot = new ZvGroup;
    readRoot->ref();
    for (int i = 0; i < nodes.getLength(); ++i) readRoot->addChild(static_cast<ZvNode*>(nodes[i]));
    KxElementIdMap map{KxHashOnUint32_t()};
    int success = 0;
    KxElement* element =
        KxElement::createAndReadInstance(record, map, success, &meta, readRoot, 23);
    auto* back = dynamic_cast<KxLogicSelectorEffect*>(element);
    ASSERT_NE(back, nullptr) << record.getLength();
    EXPECT_EQ(back->isBuiltOK(), 1);
    EXPECT_EQ(back->isLogicElement(), 1);
    // The saved {1, 0, 2} gives its length but not its values, because wires made after the read
    // add to their entries. Had the 2 been kept, the wire into inEvent2 would show 3 instead of 1.
    EXPECT_EQ(counts(back), (std::vector<int>{0, 0, 0}));
    // The wire helper passes element ids, so the element has to be in the effect list before it
    // can be wired.
    effects.addEffect(back, 1);
    wire(created<KxCreateLogicSwitchCmd>(), "outEvent", back, "inEvent2");
    EXPECT_EQ(counts(back), (std::vector<int>{0, 0, 1}));
    effects.deleteEffect(back, 1);
    readRoot->unref();
}

TEST_F(KxLogicEffectTest, AMissingProtoPostsItsNameAndLeavesTheElementUnbuilt) {
    // The record is static and shared by later counters, so both changed fields are saved here and
    // restored at the end. They are replaced together so that neither can supply a proto to the
    // new element.
    KxLogicClass& cls = KxLogicCounterEffect::myg;
    const char* file = cls.mygImplFile;
    ZvProtoDef* held = cls.mygProtoDef;
    cls.mygImplFile = "noSuchLogicProto.wrl";
    cls.mygProtoDef = nullptr;
    KxErrorMgr::startup();
    ASSERT_TRUE(KxResourceMgr::Register(QbString("fieldsheet")));
    {
        plat::ui::testing::Harness harness;
        // The prompt comes up inside the constructor, so the expectation has to be set before the
        // element is made.
        harness.prompts().expect({"fieldsheet", 61495});
        // Made directly, not by a command, so the test itself has to call destroy and then delete.
        auto* e = new KxLogicCounterEffect(&meta);
        EXPECT_EQ(e->isBuiltOK(), 0);
        EXPECT_EQ(e->getNumSubEffects(), 0u);
        ASSERT_EQ(harness.prompts().shown().size(), 1u);
        EXPECT_NE(harness.prompts().shown()[0].request.text.find("LogicCounter"), std::string::npos)
            << harness.prompts().shown()[0].request.text;
        e->destroy();
        delete e;
    }
    KxErrorMgr::shutdown();
    cls.mygImplFile = file;
    cls.mygProtoDef = held;
}

}  // namespace
