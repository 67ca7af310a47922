/*
 * Runs the field-setting commands through a real command manager against small fake elements and
 * managers. The fixture wires one effect and one asset to a meta manager; make() builds a command
 * for a field, run() executes it, and the step helper undoes and redoes it. The checks then look
 * at the fields directly, at the pages asked to refresh and at node reference counts. Covered are
 * value round trips, growth and shrinking, failures, node ownership, type names and display texts.
 */
#include <cmdtestsupport/KxCmdSteps.h>
#include <cmdtestsupport/KxCmdTestFakes.h>
#include <fieldsheet/FieldSheetDll.h>
#include <fieldsheet/KxSet1MFValueCmds.h>
#include <fieldsheet/KxSetSFValueCmds.h>

#include <basics/QbCompletionTask.h>
#include <basics/QbTaskRegistrar.h>
#include <framework/KxAsset.h>
#include <framework/KxAssetMgrServices.h>
#include <framework/KxEffect.h>
#include <framework/KxEffectMgrServices.h>
#include <framework/KxMetaMgr.h>
#include <framework/KxMgr.h>
#include <framework/KxPropertiesMgrServices.h>
#include <framework/KxWire.h>
#include <gtest/gtest.h>
#include <managers/KxCmdMgr.h>
#include <managers/KxResourceMgr.h>
#include <scenecore/SoDB.h>
#include <scenecore/SoGroup.h>
#include <scenecore/SoMFFloat.h>
#include <scenecore/SoMFNode.h>
#include <scenecore/SoMFVec3f.h>
#include <scenecore/SoSFBool.h>
#include <scenecore/SoSFFloat.h>
#include <scenecore/SoSFNode.h>
#include <scenecore/SoSFVec3f.h>

#include <functional>
#include <memory>
#include <vector>

namespace {

// An effect whose property table holds fields of the test.
class SheetEffect : public KxStubEffect {
public:
    // The entries point at this object's own fields, which are already constructed when the body
    // runs. The table is thus usable only while the effect lives.
    explicit SheetEffect(KxMetaMgr* mgr) : KxStubEffect(mgr, nullptr) {
        KxPropertyTable& t = getPropertyTable();
        t.addEntry(QbString("jitter"), &jitter);
        t.addEntry(QbString("enabled"), &enabled);
        t.addEntry(QbString("weights"), &weights);
        t.addEntry(QbString("points"), &points);
        t.addEntry(QbString("offset"), &offset);
        t.addEntry(QbString("shape"), &shape);
        t.addEntry(QbString("parts"), &parts);
    }
    void updateProperties(KxCPropertySheet*, bool) override {}
    // Left empty because the constructor has already filled the table.
    void setUpPropertyTable() override {}

    SoSFFloat jitter;
    SoSFBool enabled;
    SoMFFloat weights;
    SoMFVec3f points;
    SoSFVec3f offset;
    SoSFNode shape;
    SoMFNode parts;
};

class SheetAsset : public KxAsset {
public:
    explicit SheetAsset(KxMetaMgr* mgr) : KxAsset(mgr) {
        getPropertyTable().addEntry(QbString("size"), &size);
    }
    ZvProtoDef* getProtoDef() const override { return nullptr; }
    QbString getDllName() const override { return QbString("test"); }
    unsigned int getTitleId() const override { return 0; }
    void setUpPropertyTable() override {}

    SoSFFloat size;
};

// The document's element managers, reduced to finding by number.
class SheetAssets : public KxMgr, public KxAssetMgrServices {
public:
    explicit SheetAssets(KxMetaMgr* mgr) : KxMgr(mgr) {}
    const char* getName() const override { return KxMetaMgr::mygAssetMgrToken; }
    KxAsset* findAsset(uint32_t number) override {
        // Knows a single asset and compares only the number; findElement has already picked the
        // manager by the id's type.
        return asset != nullptr && asset->getId()->getIdNum() == number ? asset : nullptr;
    }
    KxAsset* asset = nullptr;
};

class SheetEffects : public KxMgr, public KxEffectMgrServices {
public:
    explicit SheetEffects(KxMetaMgr* mgr) : KxMgr(mgr) {}
    const char* getName() const override { return KxMetaMgr::mygEffectMgrToken; }
    KxEffect* findEffect(uint32_t number) const override {
        return effect != nullptr && effect->getId()->getIdNum() == number ? effect : nullptr;
    }
    KxWire* findWire(uint32_t) const override { return nullptr; }
    // A test sets this to null to make the effect look gone from the document while the object
    // itself stays alive.
    KxEffect* effect = nullptr;
};

// Records which elements' pages were asked to refresh.
class SheetPages : public KxMgr, public KxPropertiesMgrServices {
public:
    explicit SheetPages(KxMetaMgr* mgr) : KxMgr(mgr) {}
    const char* getName() const override { return KxMetaMgr::mygPropertiesMgrToken; }
    // Keeps repeats and order, so a test can count refreshes as well as see whose they were.
    void updateProperties(KxSelectableElement* element) override { refreshed.push_back(element); }
    std::vector<KxSelectableElement*> refreshed;
};

class KxSetSFCmdTest : public ::testing::Test {
protected:
    // Runs before the first fixture is constructed, which matters because the fixture's elements
    // contain scene fields.
    static void SetUpTestSuite() { SoDB::init(); }
    // Makes both elements findable. Until then the lookups return null.
    void SetUp() override {
        assets.asset = &asset;
        effects.effect = &effect;
    }
    // Targets the fixture's effect unless another id is given. The command is built without a meta
    // manager, yet findElement needs one, so it must be run through the command manager, which
    // supplies it.
    template <class Cmd>
    Cmd* make(const char* field, const KxElementId* id = nullptr) {
        auto* cmd = new Cmd(QbString(""), nullptr);
        cmd->setElementId(id != nullptr ? id : effect.getId());
        cmd->setFieldName(field);
        return cmd;
    }
    QbCmd::Result run(QbCmd* cmd) { return steps.run(cmd); }

    // Declared first because the members below are built with its address; being destroyed in
    // reverse order, they go before it does.
    KxMetaMgr meta;
    KxCmdMgr cmds{&meta};
    KxCmdSteps steps{cmds};
    SheetAssets assets{&meta};
    SheetEffects effects{&meta};
    SheetPages pages{&meta};
    SheetEffect effect{&meta};
    SheetAsset asset{&meta};
};

TEST_F(KxSetSFCmdTest, FloatStepsThroughNewOldNewAndRefreshesThePagesEachTime) {
    // 0.25 and 0.75 are exact in binary, so the passage through double cannot blur the comparison.
    effect.jitter.setValue(0.25f);
    auto* cmd = make<KxSetSFFloatCmd>("jitter");
    cmd->setValue(0.75f);
    ASSERT_EQ(run(cmd), QbCmd::Executed);
    EXPECT_FLOAT_EQ(effect.jitter.getValue(), 0.75f);
    ASSERT_EQ(steps.undo(), QbCmd::Unexecuted);
    EXPECT_FLOAT_EQ(effect.jitter.getValue(), 0.25f);
    steps.redo();
    EXPECT_FLOAT_EQ(effect.jitter.getValue(), 0.75f);
    // One refresh each for execution, undo and redo, all for the effect. It is checked before the
    // asset command below adds another.
    EXPECT_EQ(pages.refreshed, (std::vector<KxSelectableElement*>(3, &effect)));

    // Assets are found through the asset manager.
    auto* onAsset = make<KxSetSFFloatCmd>("size", asset.getId());
    onAsset->setValue(2.0f);
    ASSERT_EQ(run(onAsset), QbCmd::Executed);
    EXPECT_FLOAT_EQ(asset.size.getValue(), 2.0f);
}

TEST_F(KxSetSFCmdTest, ValueBeyondTheEndIsUndoneByShrinkingBack) {
    // Starting from 1, 2, 3, a write at index 5 must lengthen the field to 6; undo must cut it
    // back to the first three.
    effect.weights.setValues(0, 3, std::vector<float>{1, 2, 3}.data());
    auto* grow = make<KxSet1MFFloatCmd>("weights");
    grow->setIndex(5);
    grow->setValue(9.0f);
    ASSERT_EQ(run(grow), QbCmd::Executed);
    ASSERT_EQ(effect.weights.getNum(), 6);
    EXPECT_FLOAT_EQ(effect.weights[5], 9.0f);
    ASSERT_EQ(steps.undo(), QbCmd::Unexecuted);
    ASSERT_EQ(effect.weights.getNum(), 3);
    EXPECT_FLOAT_EQ(effect.weights[2], 3.0f);
    // Redo starts from three values again, so it records the old count afresh and the undo below
    // shrinks the field once more.
    steps.redo();
    EXPECT_EQ(effect.weights.getNum(), 6);
    steps.undo();

    // Inside the field the old value comes back and the count stays.
    auto* inside = make<KxSet1MFFloatCmd>("weights");
    // Index 1 is below the count of 3, so this takes the other undo branch: 2 becomes 7 and then 2
    // again.
    inside->setIndex(1);
    inside->setValue(7.0f);
    ASSERT_EQ(run(inside), QbCmd::Executed);
    EXPECT_FLOAT_EQ(effect.weights[1], 7.0f);
    steps.undo();
    ASSERT_EQ(effect.weights.getNum(), 3);
    EXPECT_FLOAT_EQ(effect.weights[1], 2.0f);

    // The float survives the double it is kept in.
    inside->setValue(0.1f);
    // Compared exactly on purpose. 0.1f has no exact decimal value, but a float widened to double
    // and narrowed again is unchanged. The command is not run again, so the field is not touched.
    EXPECT_EQ(inside->getValue(), 0.1f);
}

TEST_F(KxSetSFCmdTest, GoneElementOrFieldFailsAndChangesNothing) {
    KxWire wire(&meta);
    KxElementId unknown = *effect.getId();
    // A copy of the effect's id that no longer leads to it, leaving the real id intact for the
    // other cases.
    unknown.makeInvalid();
    struct Case {
        const char* name;
        const KxElementId* id;
        const char* field;
    };
    // The cases stop at different points: the wire's type is neither effect nor asset, the invalid
    // id finds no element, "nothing" has no table entry, and "enabled" is a bool field that the
    // float kind rejects.
    const Case cases[] = {
        {"wire id", wire.getId(), "jitter"},
        {"unknown number", &unknown, "jitter"},
        {"missing field", effect.getId(), "nothing"},
        {"field of another kind", effect.getId(), "enabled"},
    };
    effect.jitter.setValue(0.5f);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* cmd = make<KxSetSFFloatCmd>(c.field, c.id);
        cmd->setValue(3.0f);
        EXPECT_EQ(run(cmd), QbCmd::Failed);
        EXPECT_FLOAT_EQ(effect.jitter.getValue(), 0.5f);
        EXPECT_FALSE(effect.enabled.getValue());
    }
    // Failed commands are not counted as executed, and they return before the pages are refreshed.
    EXPECT_EQ(cmds.getNumExecuted(), 0u);
    EXPECT_TRUE(pages.refreshed.empty());

    // An index the property table cannot take is refused, not wrapped.
    auto* far = make<KxSet1MFFloatCmd>("weights");
    // One above the largest int; cast without the check, it would become a negative index.
    far->setIndex(0x80000000u);
    EXPECT_EQ(run(far), QbCmd::Failed);
    EXPECT_EQ(effect.weights.getNum(), 0);

    // The effect leaves the document after the change: undo fails and the
    // command stays done.
    auto* cmd = make<KxSetSFFloatCmd>("jitter");
    cmd->setValue(1.5f);
    ASSERT_EQ(run(cmd), QbCmd::Executed);
    // Only the lookup is cut. The object survives, so its field can still be read below to show
    // that the failed undo left 1.5 in place.
    effects.effect = nullptr;
    EXPECT_EQ(steps.undo(), QbCmd::Failed);
    EXPECT_FLOAT_EQ(effect.jitter.getValue(), 1.5f);
    EXPECT_EQ(cmds.getNumExecuted(), 1u);
}

// Counts references at each stage. The test holds one on each node itself, so the nodes outlive
// the steps and their counts can be read.
TEST_F(KxSetSFCmdTest, NodeCommandsHoldTheirNodesWhileTheyMayNeedThem) {
    auto* first = new SoGroup;
    first->ref();
    effect.shape.setValue(first);
    auto* second = new SoGroup;
    second->ref();
    auto* cmd = make<KxSetSFNodeCmd>("shape");
    cmd->setValue(second);
    // One reference from the test and one from the command's new value; the field does not have
    // the node yet.
    EXPECT_EQ(second->getRefCount(), 2);
    ASSERT_EQ(run(cmd), QbCmd::Executed);
    EXPECT_EQ(effect.shape.getValue(), second);
    // The field let go of the replaced node; the saved value keeps it.
    EXPECT_EQ(first->getRefCount(), 2);
    // Undo writes the first node back into the field before the command drops its saved reference,
    // so the node stays referenced throughout.
    steps.undo();
    // Back in the field, no longer held by the command.
    EXPECT_EQ(effect.shape.getValue(), first);
    EXPECT_EQ(first->getRefCount(), 2);
    // Deleting the command releases the node it was given.
    std::unique_ptr<QbCmd> copy(cmd->clone());
    // The test, the command and its clone each hold one. The clone takes its own reference, so
    // deleting it cannot release the original's.
    EXPECT_EQ(second->getRefCount(), 3);
    copy.reset();
    EXPECT_EQ(second->getRefCount(), 2);
    first->unref();
    second->unref();

    // Undo restores "no node" too, in a multiple-value field.
    auto* part = new SoGroup;
    part->ref();
    // No index is set, so the first position is used. The field is empty, making the old count 0,
    // and undo deletes from position 0 instead of writing a null node back.
    auto* one = make<KxSet1MFNodeCmd>("parts");
    one->setValue(part);
    ASSERT_EQ(run(one), QbCmd::Executed);
    EXPECT_EQ(effect.parts.getNum(), 1);
    steps.undo();
    EXPECT_EQ(effect.parts.getNum(), 0);
    part->unref();
}

TEST_F(KxSetSFCmdTest, TypeNamesNameTheClassAndItsBases) {
    struct Case {
        std::function<KxSetSFCmd*()> make;
        const char* type;
        bool multi;
    };
    const QbString n("");
// Pairs a factory with the class name as text, so that commands of different classes fit in one
// table. The lambda captures n by reference, which is fine while the table stays in this scope.
#define KX_CASE(Class, multi)                                \
    {                                                        \
        [&] { return new Class(n, nullptr); }, #Class, multi \
    }
    const Case cases[] = {
        KX_CASE(KxSetSFBoolCmd, false),     KX_CASE(KxSetSFInt32Cmd, false),
        KX_CASE(KxSetSFFloatCmd, false),    KX_CASE(KxSetSFTimeCmd, false),
        KX_CASE(KxSetSFVec2fCmd, false),    KX_CASE(KxSetSFVec3fCmd, false),
        KX_CASE(KxSetSFColorCmd, false),    KX_CASE(KxSetSFRotationCmd, false),
        KX_CASE(KxSetSFStringCmd, false),   KX_CASE(KxSetSFNodeCmd, false),
        KX_CASE(KxSet1MFColorCmd, true),    KX_CASE(KxSet1MFFloatCmd, true),
        KX_CASE(KxSet1MFInt32Cmd, true),    KX_CASE(KxSet1MFNodeCmd, true),
        KX_CASE(KxSet1MFRotationCmd, true), KX_CASE(KxSet1MFStringCmd, true),
        KX_CASE(KxSet1MFVec2fCmd, true),    KX_CASE(KxSet1MFVec3fCmd, true),
    };
#undef KX_CASE
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        std::unique_ptr<KxSetSFCmd> cmd(c.make());
        EXPECT_FALSE(cmd->getElementId().isValid());
        EXPECT_EQ(cmd->getFieldName().getLength(), 0);
        // Walks the whole chain from the class's own name up to QbCmd, which works only if each
        // isOfType passes the question to its base.
        for (const char* yes : {c.type, "KxSetSFCmd", "KxCmd", "QbCmd"})
            EXPECT_TRUE(cmd->isOfType(QbString(yes))) << yes;
        EXPECT_EQ(cmd->isOfType(QbString("KxSet1MFCmd")), c.multi);
        // A command's given name is not a type name, so a similar-looking text must not match.
        EXPECT_FALSE(cmd->isOfType(QbString("SetSFFloat")));
        cmd->setFieldName("speed");
        // Goes through the base pointer, so the type check shows that the copy has the full class,
        // and the field name shows that the base part was copied too.
        std::unique_ptr<QbCmd> copy(cmd->clone());
        EXPECT_TRUE(copy->isOfType(QbString(c.type)));
        EXPECT_EQ(static_cast<KxSetSFCmd*>(copy.get())->getFieldName(), QbString("speed"));
    }
}

TEST_F(KxSetSFCmdTest, NameIsTheCallersOrTheModulesTextWithTheFieldName) {
    // Holds only if the static object in the library registered its start-up task at load time.
    EXPECT_TRUE(QbTaskRegistrar().isMember(QbString("FuncRegisterFieldSheetDll")));
    KxResourceMgr::startup();
    // Called directly, so the texts are available whether or not start-up tasks have run.
    RegisterFieldSheetDll();
    KxSetSFFloatCmd cmd(QbString("SetSFFloat"), &meta);
    cmd.setFieldName("jitter");
    QbString prefix;
    ASSERT_TRUE(KxResourceMgr::loadString(QbString("fieldsheet"), 1, prefix));
    ASSERT_GT(prefix.getLength(), 0);
    EXPECT_EQ(cmd.getLocalName(), prefix + QbString("jitter"));
    EXPECT_EQ(cmd.getUndoRedoName(), cmd.getLocalName());
    // Longer than the field name alone means a text was put before it, without tying the test to
    // the wording.
    EXPECT_GT(cmd.getToolTip().getLength(), QbString("jitter").getLength());

    KxResourceMgr resources(&meta);
    // Gives the command a text of its own, after which the local name must be that text alone,
    // without the field name added.
    cmd.setLocalName(QbString("fieldsheet"), 2);
    QbString own;
    KxResourceMgr::loadString(QbString("fieldsheet"), 2, own);
    EXPECT_EQ(cmd.getLocalName(), own);
    KxResourceMgr::reset();
}

}  // namespace
