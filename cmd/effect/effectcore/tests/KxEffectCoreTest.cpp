/*
 * Tests the shared sub-effects against the real prototype files. A table with one row per class
 * drives the check of registration, creation and PROTO interface; the other tests follow the
 * loading of one definition, the slots of the look-at evaluator and the id of a start-motion
 * instance. Definitions are static and outlive a test, so a test that changes the data folder must
 * reload what it needs, and TearDown puts the folder and the affected class back.
 */
#include <effectcore/KxEffectCore.h>

#include <basics/QbTaskRegistrar.h>
#include <framework/KxEffectPolicy.h>
#include <framework/KxPropertyTable.h>
#include <managers/KxErrorMgr.h>
#include <platformui_testing/Harness.h>
#include <scenecore/SoFieldData.h>
#include <scenecore/SoSFNode.h>
#include <scenecore/ZvProtoDef.h>
#include <testsupport/TestPaths.h>

#include <cmdtestsupport/KxCmdTestDoc.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

// What one class is expected to be, next to the means of asking the class itself. The first three
// fields are literals written out here, so a changed name in the library shows up as a difference.
struct Member {
    const char* typeName;  // as stored: without the "Kx" prefix
    const char* file;
    const char* protoName;
    KxElementType (*type)();
    // A function and not a stored pointer: the definition may still be null when the table is
    // built and is set by the first construction.
    ZvProtoDef* (*classDef)();
    const QbString* implFile;
    const QbString* implProto;
    // The interface the effects rely on: name and kind.
    std::vector<std::pair<const char*, ZvNode::FieldAccess>> interface;
};

// Fills a row from the class's static members. The lambda captures nothing, which lets it convert
// to the plain function pointer in Member.
template <class C>
Member member(const char* typeName, const char* file, const char* protoName,
              std::vector<std::pair<const char*, ZvNode::FieldAccess>> in) {
    return {typeName,
            file,
            protoName,
            &C::getClassTypeId,
            [] { return C::mygProtoDef; },
            &C::mygImplFile,
            &C::mygProtoName,
            std::move(in)};
}

constexpr auto IN = ZvNode::EVENT_IN;
constexpr auto OUT = ZvNode::EVENT_OUT;
constexpr auto FIELD = ZvNode::FIELD;

// Each row lists names the PROTO must declare, not all that it may declare; a further field or
// event in the file does not fail the test. A class added to the library needs a row here to be
// covered.
std::vector<Member> members() {
    std::vector<Member> all = {
        member<KxStartMotionSubEffect>("StartMotionSubEffect", "startMotionProto.wrl",
                                       "StartMotion",
                                       {{"id", FIELD},
                                        {"_asset", FIELD},
                                        {"_startProto", FIELD},
                                        {"_stopProto", FIELD},
                                        {"start", IN},
                                        {"stop", IN}}),
        member<KxPathEvaluator>("PathEvaluator", "pathEvaluatorProto.wrl", "PathEvaluator",
                                {{"start", IN},
                                 {"set_fraction", IN},
                                 {"effectStarted", OUT},
                                 {"worldPosition", OUT},
                                 {"worldOrientation", OUT}}),
        member<KxTargetEvaluator>("TargetEvaluator", "targetEvaluatorProto.wrl", "TargetEvaluator",
                                  {{"start", IN},
                                   {"set_fraction", IN},
                                   {"targetStarted", OUT},
                                   {"velocityDuration", OUT},
                                   {"instantStop", OUT}}),
        member<KxLookAtEvaluator>("LookAtEvaluator", "lookAtEvaluatorProto.wrl", "LookAtEvaluator",
                                  {{"start", IN},
                                   {"set_fraction", IN},
                                   {"targetStarted", OUT},
                                   {"instantStop", OUT},
                                   {"asset2", FIELD}}),
        member<KxSetAssetTranslation>("SetAssetTranslation", "setAssetTranslationProto.wrl",
                                      "SetAssetTranslation",
                                      {{"set_position", IN}, {"set_orientation", IN}}),
        member<KxReparentSubEffect>("ReparentSubEffect", "reparentProto.wrl", "Reparent",
                                    {{"_switchUnderPath", FIELD}}),
        member<KxGrowShrinkSubEffect>("GrowShrinkSubEffect", "growshrinkProto.wrl", "GrowShrink",
                                      {{"grow", FIELD},
                                       {"start_changed", OUT},
                                       {"set_fraction", IN},
                                       {"stop", IN},
                                       {"_assetScaleTransform", FIELD},
                                       {"center", FIELD}}),
    };
    return all;
}

class KxEffectCoreTest : public KxCmdTestDoc {
protected:
    void SetUp() override {
        KxCmdTestDoc::SetUp();
        KxErrorMgr::startup();
        // Drops modules registered by earlier tests, so that "effectcore" is unknown until a test
        // registers it. "fieldsheet" is registered below because the missing-PROTO message comes
        // from it.
        KxResourceMgr::reset();
        KxResourceMgr::startup();
        KxResourceMgr::Register(QbString("fieldsheet"));
    }
    void TearDown() override {
        // Back to the data folder, so that no later test finds a class
        // without its definition.
        useDataDir(NIMBRA_DATA_DIR);
        // The path evaluator is the one class whose definition these tests reload from another
        // folder. This has to follow the change of folder above, and runs while the error manager
        // is still up.
        KxPathEvaluator::loadProtoDef();
        KxErrorMgr::shutdown();
        KxResourceMgr::reset();
        KxCmdTestDoc::TearDown();
    }
    // Prototype files are looked up below `dir`/protos from now on.
    void useDataDir(const std::string& dir) {
        // Set before the application object is replaced, so that the new object is built with the
        // variable in place. Definitions already loaded are not affected; a class has to call
        // loadProtoDef() to read from the new folder.
        setenv("TARNEL_DATA_DIR", dir.c_str(), 1);
        app = std::make_unique<KxTestApp>("/nowhere/dev/build/bin/program");
    }
    // The fixture owns the element; the returned pointer stays valid until the fixture is
    // destroyed, which is after TearDown.
    template <class C>
    C* make() {
        elements.emplace_back(new C(&meta));
        return static_cast<C*>(elements.back().get());
    }
    // Reads from the real data folder whatever useDataDir() has chosen, so a test can copy a good
    // file into its scratch folder. A file that cannot be opened gives an empty string.
    static std::string protoText(const char* file) {
        std::ifstream in(std::string(NIMBRA_DATA_DIR) + "/protos/" + file);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    std::vector<std::unique_ptr<KxElement>> elements;
};

// Every member: its type under KxSubEffect and its start-up tasks, made by
// name, its file read, insertion type 0, and its PROTO declares what the
// effects route and set.
TEST_F(KxEffectCoreTest, EveryMemberIsRegisteredAndItsPrototypeHasTheInterface) {
    QbTaskRegistrar tasks;
    // The task is listed from static initialization on, but nothing has run it in this test, so
    // the module has no handle until the direct call below.
    EXPECT_TRUE(tasks.isMember(QbString("FuncRegisterKxEffectCoreDll")));
    EXPECT_EQ(KxResourceMgr::GetHandle(QbString("effectcore")), nullptr);
    RegisterKxEffectCoreDll();
    EXPECT_NE(KxResourceMgr::GetHandle(QbString("effectcore")), nullptr);
    // Made before the first construction, so that a missing-definition message from any member is
    // recorded and fails the check after the loop.
    plat::ui::testing::Harness harness;
    for (const Member& m : members()) {
        SCOPED_TRACE(m.typeName);
        EXPECT_EQ(*m.implFile, QbString(m.file));
        EXPECT_EQ(*m.implProto, QbString(m.protoName));
        const KxElementType type = m.type();
        ASSERT_FALSE(type.isBad());
        EXPECT_EQ(type.getName(), QbString(m.typeName));
        EXPECT_TRUE(type.isDerivedFrom(KxSubEffect::getClassTypeId()));
        // For the path evaluator this gives "FuncKxPathEvaluatorForceInitOfTypeID"; the stored
        // type name lacks the "Kx", so it is put back here.
        EXPECT_TRUE(tasks.isMember(
            QbString((std::string("FuncKx") + m.typeName + "ForceInitOfTypeID").c_str())));
        KxElement* made = type.createInstance(&meta);
        ASSERT_NE(made, nullptr);
        // Ownership is taken before the cast is checked, so a failed assertion does not leak the
        // element.
        elements.emplace_back(made);
        auto* sub = dynamic_cast<KxSubEffect*>(made);
        ASSERT_NE(sub, nullptr);
        EXPECT_EQ(sub->getTypeId(), type);
        EXPECT_EQ(sub->getInsertionType(), KxSubEffect::INSERT_0);
        ZvProtoDef* def = sub->getProtoDef();
        ASSERT_NE(def, nullptr);
        // The instance must return the class-wide pointer itself, not a definition of its own.
        EXPECT_EQ(def, m.classDef());
        const SoFieldData* data = def->getFieldData();
        for (const auto& [name, access] : m.interface) {
            // Searches from the last field down and ends at -1 when the name is not declared,
            // which the assertion below catches before the index is used.
            int index = data->getNumFields() - 1;
            while (index >= 0 && data->getFieldName(index) != SbName(name)) --index;
            ASSERT_GE(index, 0) << name;
            EXPECT_EQ(def->getInterfaceAccess(index), access) << name;
        }
        EXPECT_TRUE(sub->genVrml());
    }
    EXPECT_TRUE(harness.prompts().shown().empty());
}

// Two instances read the file once and share the definition; a third made
// after the file has gone still has it. With the file missing each
// construction posts the message again until one finds the file.
TEST_F(KxEffectCoreTest, TheDefinitionIsReadOncePerClassAndMissingFilesAreReported) {
    testsupport::ScratchDir dir("effectcore");
    const std::string file =
        dir.write("protos/pathEvaluatorProto.wrl", protoText("pathEvaluatorProto.wrl"));
    useDataDir(dir.path());
    // An earlier test may have left a definition loaded, which a construction would simply reuse;
    // the explicit call reads the scratch copy.
    KxPathEvaluator::loadProtoDef();
    ASSERT_NE(KxPathEvaluator::mygProtoDef, nullptr);
    // A changed file is not read again while the definition is held.
    dir.write("protos/pathEvaluatorProto.wrl", "#VRML V2.0 utf8\nPROTO Other [] { Group {} }\n");
    plat::ui::testing::Harness harness;
    // Compared by address below: the same pointer from all three instances shows that neither the
    // changed file nor its removal caused another load.
    ZvProtoDef* held = KxPathEvaluator::mygProtoDef;
    auto* first = make<KxPathEvaluator>();
    auto* second = make<KxPathEvaluator>();
    std::remove(file.c_str());
    auto* third = make<KxPathEvaluator>();
    for (KxPathEvaluator* e : {first, second, third}) EXPECT_EQ(e->getProtoDef(), held);
    EXPECT_TRUE(harness.prompts().shown().empty());

    // With the file gone, reloading drops the held definition and leaves the slot null. The three
    // earlier instances now return null as well, since getProtoDef() reads the class's slot.
    KxPathEvaluator::loadProtoDef();
    EXPECT_EQ(KxPathEvaluator::mygProtoDef, nullptr);
    // One expectation per construction below: a failed load is not remembered, so the second
    // instance tries and reports again.
    harness.prompts().expect({"fieldsheet", 61495});
    harness.prompts().expect({"fieldsheet", 61495});
    EXPECT_EQ(make<KxPathEvaluator>()->getProtoDef(), nullptr);
    EXPECT_EQ(make<KxPathEvaluator>()->getProtoDef(), nullptr);
    // Fatal on a wrong count, because the next check indexes the first prompt.
    ASSERT_EQ(harness.prompts().shown().size(), 2u);
    EXPECT_NE(harness.prompts().shown()[0].request.text.find("PathEvaluator"), std::string::npos)
        << harness.prompts().shown()[0].request.text;
    harness.prompts().verify();

    // A file without the named PROTO counts as missing too.
    dir.write("protos/pathEvaluatorProto.wrl", "#VRML V2.0 utf8\nPROTO Other [] { Group {} }\n");
    // The file exists this time but declares Other, so the slot stays null and a third message is
    // posted.
    harness.prompts().expect({"fieldsheet", 61495});
    EXPECT_EQ(make<KxPathEvaluator>()->getProtoDef(), nullptr);

    dir.write("protos/pathEvaluatorProto.wrl", protoText("pathEvaluatorProto.wrl"));
    // The slot is still null, so this construction reads the restored file without a call to
    // loadProtoDef().
    auto* found = make<KxPathEvaluator>();
    EXPECT_NE(found->getProtoDef(), nullptr);
    // Two messages for the missing file and one for the wrong PROTO; the successful load adds
    // none.
    EXPECT_EQ(harness.prompts().shown().size(), 3u);
    // Instances made earlier keep working; the class holds the new one.
    EXPECT_EQ(make<KxPathEvaluator>()->getProtoDef(), found->getProtoDef());
}

// The asset slots a look-at evaluator offers, for both settings of its
// flag: the second asset only when asked for, "_" fields never.
TEST_F(KxEffectCoreTest, LookAtOffersTheSecondAssetOnlyWhenAsked) {
    auto* lookAt = make<KxLookAtEvaluator>();
    ASSERT_NE(lookAt->getProtoDef(), nullptr);
    for (int use : {0, 1}) {
        SCOPED_TRACE(use);
        lookAt->setUseSecondAsset(use);
        KxEffectPolicy policy, inherited;
        // The index 2 is an arbitrary position that must come back unchanged in the slots and
        // inputs.
        lookAt->addInterfaceToPolicy(policy, 2);
        // The qualified call bypasses the override and gives the unfiltered policy to compare
        // with.
        lookAt->KxSubEffect::addInterfaceToPolicy(inherited, 2);
        std::vector<std::string> slots;
        for (uint32_t i = 0; i < policy.getNumAssets(); ++i) {
            slots.emplace_back(static_cast<const char*>(QbCharString(policy.getAsset(i)->name)));
            EXPECT_EQ(policy.getAsset(i)->subEffectIndex, 2);
        }
        // With the flag at 0 the slots have passed through the filter, which drops "asset2"; with
        // 1 the inherited rule fills the policy directly.
        if (use != 0)
            EXPECT_EQ(slots, (std::vector<std::string>{"asset", "asset2"}));
        else
            EXPECT_EQ(slots, (std::vector<std::string>{"asset"}));
        // The taps are the inherited ones, in order, whatever the flag.
        ASSERT_EQ(policy.getNumInputs(), inherited.getNumInputs());
        // Equal counts are asserted first, so the loops can index both policies with one counter.
        ASSERT_EQ(policy.getNumOutputs(), inherited.getNumOutputs());
        for (uint32_t i = 0; i < policy.getNumInputs(); ++i) {
            EXPECT_EQ(policy.getInput(i)->name, inherited.getInput(i)->name);
            EXPECT_EQ(policy.getInput(i)->type, inherited.getInput(i)->type);
            EXPECT_EQ(policy.getInput(i)->subEffectIndex, 2u);
        }
        for (uint32_t i = 0; i < policy.getNumOutputs(); ++i)
            EXPECT_EQ(policy.getOutput(i)->name, inherited.getOutput(i)->name);
    }
}

// The id a start-motion instance carries is that of its element at the
// time the table is built.
TEST_F(KxEffectCoreTest, StartMotionCarriesItsCurrentId) {
    auto* start = make<KxStartMotionSubEffect>();
    ASSERT_TRUE(start->genVrml());
    // The id is changed after the VRML has been generated, so a table that used an id remembered
    // from that step would fail the comparison.
    start->setId(KxElementId());
    KxPropertyTable table;
    start->addPropertiesToTable(table);
    // Starts at a value unlike the default 0, so that a lookup that writes nothing is not mistaken
    // for a stored zero.
    int id = -1;
    table.getValue(QbString("id"), id);
    EXPECT_EQ(id, static_cast<int>(start->getId()->getIdNum()));
    EXPECT_NE(id, 0);
    // The node fields named with "_" are properties, set by the effect.
    for (const char* name : {"_asset", "_startProto", "_stopProto"})
        EXPECT_TRUE(table.getField(QbString(name)) != nullptr) << name;
}

}  // namespace
