/*
 * Exercises effects, their sub-effects, asset slots and wires, both as live objects and as text
 * records that are read back. PROTO definitions loaded from temporary files give sub-effects and
 * assets their fields; a sub-effect's interface fills a policy, and the effect takes its taps and
 * slots from that policy. Records refer to elements by number, so the tests set the shared id
 * counter just before making an element whose number matters. Reading resolves those numbers
 * through an id map, then an asset manager where one is present, and finds the instances of
 * sub-effects in the scene by name. The definitions and one policy are shared by the suite, while
 * elements are taken down by the test that made them.
 */
#include <framework/KxAsset.h>
#include <framework/KxAssetMgrServices.h>
#include <framework/KxEffect.h>
#include <framework/KxEffectPolicy.h>
#include <framework/KxHashOnUint32_t.h>
#include <framework/KxJwAssetObject.h>
#include <framework/KxJwEffectObject.h>
#include <framework/KxMetaMgr.h>
#include <framework/KxMgr.h>
#include <framework/KxProtoFile.h>
#include <framework/KxSubEffect.h>
#include <framework/KxWire.h>
#include <gtest/gtest.h>
#include <scenecore/SoInput.h>
#include <scenecore/SoSFNode.h>
#include <scenecore/SoSFTime.h>
#include <scenecore/ZvCullingGroup.h>
#include <scenecore/ZvDB.h>
#include <scenecore/ZvFileContext.h>
#include <scenecore/ZvGroup.h>
#include <scenecore/ZvProtoDef.h>
#include <scenecore/ZvProtoUse.h>
#include <scenecore/ZvRoute.h>

#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace {
// The characters are copied into the result while the temporary QbCharString still exists.
std::string qbText(const QbString& s) {
    return std::string(static_cast<const char*>(QbCharString(s)));
}

// The interface of the tap example: inputs start and cycleInterval, outputs
// cycleInterval and startTime, one asset slot; "_asset2" is a property.
const char kTimerProto[] =
    "#VRML V2.0 utf8\nPROTO Timer [ eventIn SFTime start exposedField SFTime cycleInterval 1\n"
    "  eventOut SFTime startTime field SFNode asset NULL field SFNode _asset2 NULL ]\n"
    "{ TimeSensor { set_startTime IS start cycleInterval IS cycleInterval\n"
    "  startTime IS startTime } }\n";
// One with a stop output, for wires.
const char kStopperProto[] =
    "#VRML V2.0 utf8\nPROTO Stopper [ eventIn SFTime start eventOut SFTime stopTime field SFNode "
    "asset NULL ]\n"
    "{ TimeSensor { set_startTime IS start } }\n";
const char kShapeProto[] =
    "#VRML V2.0 utf8\nPROTO Shape1 [ exposedField SFFloat size 1 eventIn SFFloat set_size field "
    "SFNode parent NULL\n"
    "  field MFNode assets [] ] { Group {} }\n";

std::string writeTempFile(const char* name, const char* text) {
    // Shards run at once: one file per process.
    const std::string path = ::testing::TempDir() + std::to_string(::getpid()) + name;
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the loader opens the path.
    std::ofstream(path) << text;
    return path;
}

// The caller holds a reference to the definition afterwards; TearDownTestSuite gives it back. A
// null result is caught by SetUp.
ZvProtoDef* loadFixture(const char* fileName, const char* text, const char* protoName) {
    const std::string path = writeTempFile(fileName, text);
    return KxLoadProtoDefFromPath(QbString(path.c_str()), QbString(protoName));
}

// A sub-effect whose PROTO definition is handed in from outside. The pointer is borrowed: the
// class takes no reference, so the definition has to outlive it.
class TestSubEffect : public KxSubEffect {
public:
    TestSubEffect(KxMetaMgr* mgr, ZvProtoDef* def, InsertionType type = INSERT_0)
        : KxSubEffect(mgr), definition(def), insertion(type) {}
    ZvProtoDef* getProtoDef() const override { return definition; }
    InsertionType getInsertionType() const override { return insertion; }
    // The type is registered by the first call, so this has to run before a record naming it is
    // read. Records leave out the "Kx" prefix: the type registered as KxTestSubEffect is written
    // as TestSubEffect.
    static KxElementType type() {
        static KxElementType t =
            KxElementType::createType(KxSubEffect::getClassTypeId(), "KxTestSubEffect", &create);
        return t;
    }
    KxElementType getTypeId() const override { return type(); }
    // The reader passes just the manager, so the definition comes from `classDef`, which has to be
    // set before a record is read.
    static KxElement* create(KxMetaMgr* mgr) { return new TestSubEffect(mgr, classDef); }

    ZvProtoDef* definition;
    InsertionType insertion;
    static inline ZvProtoDef* classDef = nullptr;
};

// A minimal effect around a policy supplied by the test. It does not own the policy, which is why
// the tests declare the policy before the effect and take the effect down first.
class TestEffect : public KxEffect {
public:
    TestEffect(KxMetaMgr* mgr, KxEffectPolicy* p) : KxEffect(mgr), policy(p) {}
    void genVrml() override {}
    KxEffectPolicy* getPolicy() const override { return policy; }
    int setUpClass() override { return 1; }
    int isBuiltOK() override { return 1; }
    // Leaves the decision to the policy, so a test can have an asset refused by setting a modify
    // flag the asset has no capability for.
    int isOkToApply(KxAsset* a) override { return policy->okToApply(a); }
    QbString getDllName() const override { return QbString("test"); }
    unsigned int getTitleId() const override { return 0; }
    void updateProperties(KxCPropertySheet*, bool) override {}
    void setUpPropertyTable() override { KxEffect::setUpPropertyTable(); }
    // Set by the status test to reach the exemption for mouse initiators.
    bool isMouseInitiator() const override { return mouse; }
    using KxEffect::setIsInitiator;
    static KxElementType type() {
        static KxElementType t =
            KxElementType::createType(KxEffect::getClassTypeId(), "KxTestEffect", &create);
        return t;
    }
    KxElementType getTypeId() const override { return type(); }
    // Read effects share one policy: the timer interface, one slot.
    static KxElement* create(KxMetaMgr* mgr) { return new TestEffect(mgr, classPolicy); }

    KxEffectPolicy* policy;
    bool mouse = false;
    static inline KxEffectPolicy* classPolicy = nullptr;
};

// An asset with a borrowed definition. Unless a test sets capability bits, it offers none of the
// attributes that the modify flags ask for.
class TestAsset : public KxAsset {
public:
    TestAsset(KxMetaMgr* mgr, ZvProtoDef* def) : KxAsset(mgr), definition(def) {}
    ZvProtoDef* getProtoDef() const override { return definition; }
    QbString getDllName() const override { return QbString("test"); }
    unsigned int getTitleId() const override { return 0; }
    void updateCapabilities() override { setCapabilityBits(bits); }
    using KxAsset::setCapabilityBits;

    static KxElementType type() {
        static KxElementType t =
            KxElementType::createType(KxAsset::getClassTypeId(), "KxTestAsset", &create);
        return t;
    }
    KxElementType getTypeId() const override { return type(); }
    static KxElement* create(KxMetaMgr* mgr) { return new TestAsset(mgr, classDef); }

    ZvProtoDef* definition;
    uint32_t bits = 0;
    static inline ZvProtoDef* classDef = nullptr;
};

// For elements on the heap: destroy() undoes the links to other elements while the object is still
// whole, then the memory goes. Elements on the stack get destroy() alone.
void disposeElement(KxElement* element) {
    element->destroy();
    delete element;
}

class KxEffectTest : public ::testing::Test {
protected:
    // The order matters: the database comes before the node classes and the files, the definitions
    // before the `classDef` pointers, and the type registrations before a test reads a record.
    static void SetUpTestSuite() {
        ZvDB::init();
        KxJwAssetObject::initClass();
        KxJwEffectObject::initClass();
        timerDef = loadFixture("kxTimer.wrl", kTimerProto, "Timer");
        stopperDef = loadFixture("kxStopper.wrl", kStopperProto, "Stopper");
        shapeDef = loadFixture("kxShape.wrl", kShapeProto, "Shape1");
        TestSubEffect::classDef = timerDef;
        TestAsset::classDef = shapeDef;
        TestSubEffect::type();
        TestEffect::type();
        TestAsset::type();
        KxElementType::fromName(QbString("Wire"));
        KxWire::getClassTypeId();
        // A failed load ends the set-up here without a policy. SetUp then reports the null
        // definition in each test of the fixture.
        if (timerDef == nullptr) return;
        TestEffect::classPolicy = new KxEffectPolicy;
        // The probe serves just to fill the shared policy: inputs start and cycleInterval, outputs
        // cycleInterval and startTime, and one asset slot, all for sub-effect 0. The interface
        // comes from the definition, so no instance has to be generated first.
        TestSubEffect probe(nullptr, timerDef);
        probe.addInterfaceToPolicy(*TestEffect::classPolicy, 0);
    }
    static void TearDownTestSuite() {
        delete TestEffect::classPolicy;
        TestEffect::classPolicy = nullptr;
        // A definition that failed to load is null and has no reference to give back.
        for (ZvProtoDef* d : {timerDef, stopperDef, shapeDef})
            if (d != nullptr) d->unref();
    }
    void SetUp() override {
        ASSERT_NE(timerDef, nullptr);
        ASSERT_NE(stopperDef, nullptr);
        ASSERT_NE(shapeDef, nullptr);
    }

    // An effect numbered `number` with one sub-effect of `def` whose
    // interface fills the policy.
    TestEffect* effectWith(ZvProtoDef* def, KxEffectPolicy& policy, uint32_t number) {
        // The next element made takes this number, so the effect has to be created before the
        // sub-effect.
        KxElementId::mygNextElementId = number;
        auto* effect = new TestEffect(nullptr, &policy);
        auto* sub = new TestSubEffect(nullptr, def);
        // The instance has to exist before the sub-effect is added: an effect whose first
        // sub-effect has none gets no effect object.
        EXPECT_TRUE(sub->genVrml());
        // A policy that already has taps is left as it is; adding the interface again would give
        // every tap twice.
        if (policy.getNumInputs() + policy.getNumOutputs() == 0)
            sub->addInterfaceToPolicy(policy, 0);
        // The effect takes the sub-effect over, so the tests dispose of the effect alone.
        effect->addSubEffect(sub);
        return effect;
    }

    static inline ZvProtoDef* timerDef = nullptr;
    static inline ZvProtoDef* stopperDef = nullptr;
    static inline ZvProtoDef* shapeDef = nullptr;
};
}  // namespace

// A tap is identified by its name together with its sub-effect index, so equal names can stand
// side by side.
TEST(KxEffectPolicyTest, TapsInsertAndRemoveByNameAndSubEffect) {
    KxEffectPolicy policy;
    const SoType time = SoSFTime::getClassTypeId();
    policy.addInput("a", 0, time, KxEffectPolicy::APPEND);
    policy.addInput("b", 0, time, KxEffectPolicy::APPEND);
    // Position 0 puts this tap before the others. With the append that follows, the order is
    // first(1), a(0), b(0), a(1).
    policy.addInput("first", 1, time, 0);
    policy.addInput("a", 1, time, KxEffectPolicy::APPEND);
    ASSERT_EQ(policy.getNumInputs(), 4u);
    EXPECT_EQ(qbText(policy.getInput(0)->name), "first");
    EXPECT_EQ(qbText(policy.getInput(1)->name), "a");
    // One past the last index gives null.
    EXPECT_EQ(policy.getInput(4), nullptr);
    policy.removeInput("b", 1);  // right name, other sub-effect
    EXPECT_EQ(policy.getNumInputs(), 4u);
    policy.removeInput("a", 1);
    ASSERT_EQ(policy.getNumInputs(), 3u);
    // The a of sub-effect 1 stood at index 3 and is gone; the a at index 1 belongs to sub-effect 0
    // and has stayed.
    EXPECT_EQ(policy.getInput(1)->subEffectIndex, 0u);
    policy.removeInput("A", 0);  // exact comparison
    EXPECT_EQ(policy.getNumInputs(), 3u);
    // Removing from an empty list is harmless and leaves the count at 0.
    policy.removeOutput("a", 0);
    EXPECT_EQ(policy.getNumOutputs(), 0u);
}

// A modify flag turns into a demand on the asset: each set flag needs a matching capability bit,
// and a policy without flags accepts an asset that has none.
TEST_F(KxEffectTest, ModifyFlagsAskTheAssetForTheirAttributes) {
    KxEffectPolicy policy;
    TestAsset asset(nullptr, shapeDef);
    EXPECT_EQ(policy.okToApply(&asset), 1);
    policy.setModifyFlag(KxEffectPolicy::TRANSLATION_OFFSET, 1);
    EXPECT_EQ(policy.doesModify(KxEffectPolicy::TRANSLATION_OFFSET), 1);
    EXPECT_EQ(policy.okToApply(&asset), 0);
    asset.setCapabilityBits(1u << 8);  // position
    EXPECT_EQ(policy.okToApply(&asset), 1);
    // The value 2 has a lowest bit of 0, so this switches the flag off again instead of keeping it
    // on.
    policy.setModifyFlag(KxEffectPolicy::TRANSLATION_OFFSET, 2);  // lowest bit only
    EXPECT_EQ(policy.doesModify(KxEffectPolicy::TRANSLATION_OFFSET), 0);
    // Flag 20 is not stored: setting it has no effect and reading it gives 0.
    policy.setModifyFlag(20, 1);
    EXPECT_EQ(policy.doesModify(20), 0);
    policy.setModifyFlag(KxEffectPolicy::ATTRIBUTE_19, 1);
    // The position bit set earlier does not help here, because this flag asks for another
    // attribute.
    EXPECT_EQ(policy.okToApply(&asset), 0);
    asset.setCapabilityBits(1u << 15);  // texture, attribute 24
    EXPECT_EQ(policy.okToApply(&asset), 1);
    disposeElement(new TestAsset(nullptr, shapeDef));
    asset.destroy();
}

TEST_F(KxEffectTest, SubEffectInterfaceGivesTapsSlotsAndProperties) {
    KxEffectPolicy policy;
    TestSubEffect sub(nullptr, timerDef);
    ASSERT_TRUE(sub.genVrml());
    // The index 2 is stored with each tap and slot, which is how the policy later leads back to
    // the sub-effect that owns the field.
    sub.addInterfaceToPolicy(policy, 2);
    std::vector<std::string> inputs, outputs;
    for (uint32_t i = 0; i < policy.getNumInputs(); ++i) {
        inputs.push_back(qbText(policy.getInput(i)->name));
        EXPECT_EQ(policy.getInput(i)->subEffectIndex, 2u);
        EXPECT_EQ(policy.getInput(i)->type, SoSFTime::getClassTypeId());
    }
    for (uint32_t i = 0; i < policy.getNumOutputs(); ++i)
        outputs.push_back(qbText(policy.getOutput(i)->name));
    // An exposedField counts on both sides, so cycleInterval appears among the inputs and the
    // outputs. The order is that of the PROTO declaration.
    EXPECT_EQ(inputs, (std::vector<std::string>{"start", "cycleInterval"}));
    EXPECT_EQ(outputs, (std::vector<std::string>{"cycleInterval", "startTime"}));
    // Both SFNode fields could hold an asset, but the leading underscore makes "_asset2" a
    // property, so one slot remains.
    ASSERT_EQ(policy.getNumAssets(), 1u);
    EXPECT_EQ(qbText(policy.getAsset(0)->name), "asset");
    EXPECT_EQ(policy.getAsset(0)->subEffectIndex, 2);
    EXPECT_EQ(policy.getAsset(0)->elementType, KxAsset::getClassTypeId());

    // The table takes the fields a user can set: the underscore field and the exposedField. The
    // asset slot and the pure events stay out.
    KxPropertyTable table;
    sub.addPropertiesToTable(table);
    EXPECT_NE(table.getField(QbString("_asset2")), nullptr);
    EXPECT_NE(table.getField(QbString("cycleInterval")), nullptr);
    EXPECT_EQ(table.getField(QbString("asset")), nullptr);
    EXPECT_EQ(table.getField(QbString("start")), nullptr);
    EXPECT_EQ(table.getField(QbString("startTime")), nullptr);
    sub.destroy();
}

// Reading back does not reuse the stored instance. reconnect() looks up the node by its written
// name, makes a new instance, copies the field values and puts it where the old one stood.
TEST_F(KxEffectTest, SubEffectIsFoundByItsWrittenNameAndGetsAFreshInstance) {
    // This number ends up in the instance name, SUBEFFECT17, which is what the reader searches
    // for.
    KxElementId::mygNextElementId = 17;
    auto* written = new TestSubEffect(nullptr, timerDef);
    ASSERT_TRUE(written->genVrml());
    // Differs from the PROTO default of 1, so finding 4 later proves that the value was copied and
    // not just defaulted.
    static_cast<SoSFTime*>(written->findFieldByName(QbString("cycleInterval")))
        ->setValue(SbTime(4.0));
    QbString record;
    written->write(record);
    EXPECT_STREQ(written->getProto()->getName().getString(), "SUBEFFECT17");
    auto* scene = new ZvGroup;
    scene->ref();
    auto* other = new ZvGroup;
    // Placed first so that the check below can tell a replacement at index 1 from a removal
    // followed by an insertion at the front.
    scene->addChild(other);
    scene->addChild(written->getProto());
    ZvProtoUse* stored = written->getProto();

    // A record of the sub-effect read back: file number 17, fresh id.
    KxElementIdMap map{KxHashOnUint32_t()};
    TestSubEffect::type();
    auto* read = new TestSubEffect(nullptr, timerDef);
    QbString rest = record;
    QbString typeName;
    // readInstance() expects the text after the type name, so the name is taken off the front
    // here.
    ASSERT_TRUE(KxElement::getToken(rest, typeName, 0));
    ASSERT_EQ(read->readInstance(rest, map, nullptr, nullptr, 23), 1);
    EXPECT_EQ(qbText(read->getSceneName()), "SUBEFFECT17");
    EXPECT_NE(read->getId()->getIdNum(), 17u);
    // Without a scene there is nothing to search, so the call fails and can be repeated later with
    // one.
    EXPECT_EQ(read->reconnect(nullptr, 23), 0);
    ASSERT_EQ(read->reconnect(scene, 23), 1);
    ZvProtoUse* fresh = read->getProto();
    ASSERT_NE(fresh, nullptr);
    EXPECT_NE(fresh, stored);
    EXPECT_EQ(scene->getNumChildren(), 2);
    EXPECT_EQ(scene->getChild(1), fresh);
    EXPECT_EQ(scene->getChild(0), other);
    EXPECT_DOUBLE_EQ(static_cast<SoSFTime*>(read->findFieldByName(QbString("cycleInterval")))
                         ->getValue()
                         .getValue(),
                     4.0);
    EXPECT_EQ(read->reconnect(scene, 23), 1);  // already connected: unchanged
    EXPECT_EQ(read->getProto(), fresh);

    // Number 99 leads to the name of a node that the scene does not contain, so the record itself
    // reads well and the failure comes from reconnect().
    auto* missing = new TestSubEffect(nullptr, timerDef);
    QbString other17("99  -1 ");
    ASSERT_EQ(missing->readInstance(other17, map, nullptr, nullptr, 23), 1);
    EXPECT_EQ(missing->reconnect(scene, 23), 0);
    for (KxElement* e : std::initializer_list<KxElement*>{written, read, missing})
        disposeElement(e);
    scene->unref();
}

// Slot 0 is the primary one and shows in the asset's effect list; the higher slots show in its
// secondary list. A slot that belongs to a sub-effect also writes the asset's instance into that
// field.
TEST_F(KxEffectTest, AssetSlotsLinkTheEffectAndFillSubEffectFields) {
    KxEffectPolicy policy;
    auto* effect = effectWith(timerDef, policy, 30);  // slot 0 goes to the field "asset"
    // The index -1 ties a slot to no sub-effect, so filling it sets no field. With slot 0 from the
    // interface there are four slots, 0 to 3.
    policy.addAsset("", -1, KxAsset::getClassTypeId());
    policy.addAsset("", -1, KxAsset::getClassTypeId());
    policy.addAsset("", -1, KxAsset::getClassTypeId());
    TestAsset a(nullptr, shapeDef), b(nullptr, shapeDef);
    a.genVrml();
    b.genVrml();

    // Slot 4 is one too many. The call fails before anything is changed: no slot is made and the
    // asset gets no link.
    EXPECT_EQ(effect->setAsset(&a, 4), 0);
    EXPECT_EQ(effect->getNumAssets(), 0u);
    EXPECT_TRUE(a.getSecondaryEffectList().empty());
    ASSERT_EQ(effect->setAsset(&a, 3), 1);
    // Filling slot 3 first lengthens the list to four entries, with null in slots 0 to 2.
    ASSERT_EQ(effect->getNumAssets(), 4u);
    EXPECT_EQ(effect->getAsset(0), nullptr);
    EXPECT_EQ(effect->getAsset(3), &a);
    EXPECT_EQ(a.getSecondaryEffectList().size(), 1u);

    SoField* slotField = effect->getSubEffect(0)->findFieldByName(QbString("asset"));
    ASSERT_EQ(effect->setAsset(&a, 0), 1);
    EXPECT_EQ(static_cast<SoSFNode*>(slotField)->getValue(), a.getProto());
    ASSERT_EQ(effect->setAsset(&a, 0), 1);  // linked once only
    EXPECT_EQ(a.getEffectList().size(), 1u);
    // Replacing the asset in slot 0 removes the effect from a's primary list. Asset a still sits
    // in slot 3, so its secondary link stays until the effect goes.
    ASSERT_EQ(effect->setAsset(&b, 0), 1);
    EXPECT_TRUE(a.getEffectList().empty());
    EXPECT_EQ(b.getEffectList().size(), 1u);
    EXPECT_EQ(static_cast<SoSFNode*>(slotField)->getValue(), b.getProto());

    // The asset going away empties its slots but leaves its lists to itself.
    effect->setAsset(&b, 2);
    b.destroy();
    EXPECT_EQ(effect->getAsset(0), nullptr);
    EXPECT_EQ(effect->getAsset(2), nullptr);
    EXPECT_EQ(static_cast<SoSFNode*>(slotField)->getValue(), nullptr);
    EXPECT_EQ(b.getEffectList().size(), 1u);
    EXPECT_EQ(b.getSecondaryEffectList().size(), 1u);

    // The effect goes before asset a, so that it can take itself out of the secondary list of an
    // asset that still exists.
    disposeElement(effect);
    EXPECT_TRUE(a.getSecondaryEffectList().empty());
    a.destroy();
}

TEST_F(KxEffectTest, EffectObjectAndTapsComeFromTheSubEffects) {
    KxEffectPolicy policy;
    auto* effect = effectWith(timerDef, policy, 31);
    auto* second = new TestSubEffect(nullptr, stopperDef);
    ASSERT_TRUE(second->genVrml());
    // Index 1 has to match the position the sub-effect gets in the effect. Its start becomes input
    // 2 and its stopTime output 2, after the two inputs and two outputs of the timer.
    second->addInterfaceToPolicy(policy, 1);
    effect->addSubEffect(second);
    KxJwEffectObject* object = effect->getEffectObject();
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->getEffect(), effect);
    EXPECT_EQ(effect->findInputIndex(QbString("start")), 0);  // the earlier of two
    EXPECT_EQ(effect->findOutputIndex(QbString("stopTime")), 2);
    EXPECT_EQ(effect->findOutputIndex(QbString("none")), -1);
    EXPECT_EQ(effect->findOutputField(2), second->findFieldByName(QbString("stopTime")));
    // An index past the taps gives null instead of a field.
    EXPECT_EQ(effect->findInputField(99), nullptr);
    // Special taps have negative indices that cannot clash with policy indices. Note that -1 is
    // also what the name searches return for an unknown name.
    EXPECT_EQ(effect->getTapIndex(KxEffect::TAP_START), -1);
    EXPECT_EQ(effect->getTapIndex(KxEffect::TAP_PSEUDO_B), -3);
    EXPECT_EQ(effect->getOutputTapTypeFromIndex(-3), KxEffect::TAP_PSEUDO_B);
    // The value 2 leaves the initiator flag at 0.
    effect->setIsInitiator(2);
    EXPECT_EQ(effect->isInitiator(), 0);

    // Without an instance the first sub-effect gets no object.
    KxEffectPolicy other;
    auto* bare = new TestEffect(nullptr, &other);
    bare->addSubEffect(new TestSubEffect(nullptr, timerDef));
    EXPECT_EQ(bare->getEffectObject(), nullptr);
    disposeElement(bare);
    disposeElement(effect);
}

TEST_F(KxEffectTest, WireRecordNamesTheTapsAndReadsBack) {
    KxEffectPolicy stopPolicy, startPolicy;
    auto* from = effectWith(stopperDef, stopPolicy, 40);
    auto* to = effectWith(timerDef, startPolicy, 52);
    KxElementId::mygNextElementId = 60;
    // Output 0 of the stopper is stopTime and input 0 of the timer is start. The constructor
    // enters the wire at both effects and makes the route between the two fields.
    auto* wire = new KxWire(nullptr, from, 0, to, 0);
    EXPECT_EQ(from->getOutputWire(0), wire);
    EXPECT_EQ(to->getInputWire(0), wire);
    EXPECT_TRUE(ZvRoute::routeExists(wire->getFromField(), wire->getToField()));
    QbString out;
    wire->write(out);
    const std::string record = qbText(out);
    // The last 21 characters are the wire's own part, 40 stopTime 52 start and the line end; the
    // base part before it is left open.
    EXPECT_EQ(record.substr(record.size() - 21), "40 stopTime 52 start\n");

    // `ok` tells whether the record could be read, `connected` whether both ends were found. The
    // two differ: a bad tap or a short record fails, while a missing effect, or a number that
    // belongs to another kind of element, gives a wire without ends. Version 23 names its taps,
    // version 5 numbers them; the stopper has one output, so index 1 is past the end there.
    struct Case {
        const char* name;
        const char* tail;
        int version;
        int ok;
        bool connected;
    } cases[] = {
        {"names", "40 stopTime 52 cycleInterval\n", 23, 1, true},
        {"indices", "40 0 52 1\n", 5, 1, true},
        {"index past the outputs", "40 1 52 0\n", 5, 0, false},
        {"unknown tap name", "40 stopTime 52 nothing\n", 23, 0, false},
        {"missing token", "40 stopTime 52", 23, 0, false},
        {"source effect missing", "41 stopTime 52 start\n", 23, 1, false},
        {"number is a sub-effect", "43 stopTime 52 start\n", 23, 1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        KxElementIdMap map{KxHashOnUint32_t()};
        // The map gives the numbers in the record their meaning, so 40 and 52 stand for the live
        // effects whatever their own ids are.
        map.insert(40, from);
        map.insert(52, to);
        map.insert(43, from->getSubEffect(0));
        // The base part carries the name index from version 16 on.
        const std::string base = c.version >= 16 ? "Wire 61  -1 " : "Wire 61 ";
        QbString input((base + c.tail).c_str());
        int success = -1;
        KxElement* read =
            KxElement::createAndReadInstance(input, map, success, nullptr, nullptr, c.version);
        EXPECT_EQ(success, c.ok);
        ASSERT_EQ(read != nullptr, c.ok == 1);
        if (read == nullptr) continue;
        auto* readWire = static_cast<KxWire*>(read);
        EXPECT_EQ(readWire->getFromEffect() != nullptr, c.connected);
        // The wire made above counts as one; a connected wire adds a second.
        EXPECT_EQ(from->getNumOutputWires(), c.connected ? 2u : 1u);
        if (c.connected) {
            // Both connected records end at cycleInterval, once by name and once as index 1.
            EXPECT_EQ(readWire->getToIndex(), 1u);
            // Takes the wire out of both effects before it is deleted, so that neither keeps a
            // pointer to it and the counts fall back to 1.
            readWire->cleanUpConnections(nullptr);
        }
        disposeElement(read);
        EXPECT_EQ(from->getNumOutputWires(), 1u);
        EXPECT_EQ(to->getNumInputWires(), 1u);
    }
    // The wires read above ran to another input, so taking them down has to leave this route in
    // place.
    EXPECT_TRUE(ZvRoute::routeExists(wire->getFromField(), wire->getToField()));

    wire->deleteRoute();
    wire->deleteRoute();  // already gone: nothing happens
    // A wire without ends writes nothing at all, not even its base part.
    KxWire unfinished(nullptr);
    QbString none;
    unfinished.write(none);
    EXPECT_EQ(qbText(none), "");
    disposeElement(to);  // takes the wire down and out of the other end
    EXPECT_EQ(from->getNumOutputWires(), 0u);
    disposeElement(from);
}

TEST_F(KxEffectTest, WireFromAnEffectToItselfIsDeletedOnce) {
    KxEffectPolicy policy;
    auto* effect = effectWith(timerDef, policy, 70);
    // Runs from output 1, startTime, to input 0, start, so the same wire stands in both lists of
    // one effect.
    auto* loop = new KxWire(nullptr, effect, 1, effect, 0);
    EXPECT_EQ(effect->getNumInputWires(), 1u);
    EXPECT_EQ(effect->getNumOutputWires(), 1u);
    loop->cleanUpConnections(effect);
    EXPECT_EQ(effect->getNumInputWires(), 0u);
    EXPECT_EQ(effect->getNumOutputWires(), 0u);
    // Put back by hand so that the effect's disposal meets the same pointer in its input and its
    // output list.
    effect->addInputWire(loop);
    effect->addOutputWire(loop);
    disposeElement(effect);  // ASan reports a second delete
}

TEST_F(KxEffectTest, StatusNamesTheFirstProblem) {
    // The checks have an order: an empty slot 0, then an empty slot 1, then a refused asset. Being
    // a mouse initiator lifts the refusal alone; an empty slot 0 is still an error.
    struct Case {
        const char* name;
        uint32_t slots;
        bool slot0, slot1, refused, mouse;
        KxEffect::QueryResult result;
        long id;
    } cases[] = {
        {"empty slot 0", 1, false, false, false, false, KxEffect::QUERY_ERROR, 61523},
        {"empty slot 0 of a mouse initiator", 1, false, false, false, true, KxEffect::QUERY_ERROR,
         61523},
        {"two slots, one asset", 2, true, false, false, false, KxEffect::QUERY_ERROR, 61524},
        {"refused asset", 1, true, false, true, false, KxEffect::QUERY_ERROR, 61525},
        {"missing slot 1 beats a refused slot 0", 2, true, false, true, false,
         KxEffect::QUERY_ERROR, 61524},
        {"mouse initiator is exempt", 1, true, false, true, true, KxEffect::QUERY_OK, 0},
        {"all well", 2, true, true, false, false, KxEffect::QUERY_OK, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        KxEffectPolicy policy;
        for (uint32_t i = 0; i < c.slots; ++i) policy.addAsset("", -1, KxAsset::getClassTypeId());
        // The assets here have no capabilities, so setting one modify flag is enough to have them
        // refused.
        if (c.refused) policy.setModifyFlag(KxEffectPolicy::TRANSPARENCY, 1);
        TestEffect effect(nullptr, &policy);
        effect.mouse = c.mouse;
        TestAsset a(nullptr, shapeDef), b(nullptr, shapeDef);
        if (c.slot0) effect.setAsset(&a, 0);
        if (c.slot1) effect.setAsset(&b, 1);
        long id = 0;
        QbString module;
        EXPECT_EQ(effect.whatsWrong(id, module), c.result);
        EXPECT_EQ(id, c.id);
        // The module name is filled in together with an error and stays empty when all is well.
        EXPECT_EQ(qbText(module), c.result == KxEffect::QUERY_OK ? "" : "tarnel");
        EXPECT_EQ(effect.queryStatus(), c.result);
        // The effect goes first, while the assets it is linked to still exist.
        effect.destroy();
        a.destroy();
        b.destroy();
    }
}

namespace {
// An asset manager that knows one asset by number.
class FakeAssetMgr : public KxMgr, public KxAssetMgrServices {
public:
    explicit FakeAssetMgr(KxMetaMgr* mgr) : KxMgr(mgr) {}
    // The reader finds the manager by this name. The test does nothing else to announce it than
    // construct it with the meta manager.
    const char* getName() const override { return KxMetaMgr::mygAssetMgrToken; }
    // Null for other numbers, which the reader takes as an empty slot.
    KxAsset* findAsset(uint32_t number) override { return number == known ? asset : nullptr; }
    uint32_t known = 0;
    KxAsset* asset = nullptr;
};
}  // namespace

// The ids are set one by one, 7 and 8 for the assets, 30 for the effect and 17 for its sub-effect,
// so that the record text and the hand-written records below can name them.
TEST_F(KxEffectTest, EffectRecordRebuildsSubEffectsAndAssetSlots) {
    KxElementId::mygNextElementId = 7;
    TestAsset asset(nullptr, shapeDef);
    KxElementId::mygNextElementId = 8;
    TestAsset known(nullptr, shapeDef);
    KxElementId::mygNextElementId = 30;
    // Uses the shared policy because TestEffect::create() gives the same one to effects that are
    // read back.
    auto* effect = new TestEffect(nullptr, TestEffect::classPolicy);
    KxElementId::mygNextElementId = 17;
    auto* sub = new TestSubEffect(nullptr, timerDef);
    ASSERT_TRUE(sub->genVrml());
    effect->addSubEffect(sub);
    asset.genVrml();
    ASSERT_EQ(effect->setAsset(&asset, 0), 1);
    static_cast<SoSFTime*>(sub->findFieldByName(QbString("cycleInterval")))->setValue(SbTime(3.0));
    QbString record;
    effect->write(record);
    // One asset slot holding asset 7, then one sub-effect followed by its own record.
    EXPECT_NE(qbText(record).find(" 1 7 1 TestSubEffect 17 "), std::string::npos) << qbText(record);
    auto* scene = new ZvGroup;
    scene->ref();
    // The reader searches the scene for the sub-effect's instance, so it has to be there before
    // the first read.
    scene->addChild(sub->getProto());

    KxMetaMgr meta;
    FakeAssetMgr assetMgr(&meta);
    assetMgr.known = 8;
    assetMgr.asset = &known;
    auto readBack = [&](const std::string& text, KxElementIdMap& map, int& success) {
        // Reading consumes the string, so each call works on its own copy.
        QbString input(text.c_str());
        return KxElement::createAndReadInstance(input, map, success, &meta, scene, 23);
    };
    {
        KxElementIdMap map{KxHashOnUint32_t()};
        map.insert(7, &asset);
        int success = 0;
        KxElement* read = readBack(qbText(record), map, success);
        ASSERT_NE(read, nullptr);
        EXPECT_EQ(success, 1);
        auto* copy = static_cast<TestEffect*>(read);
        ASSERT_NE(copy->getTempAssetList(), nullptr);
        // Assets that were read wait in a temporary list.
        EXPECT_EQ(*copy->getTempAssetList(), std::vector<KxAsset*>{&asset});
        ASSERT_EQ(copy->getNumSubEffects(), 1u);
        ZvProtoUse* fresh = copy->getSubEffect(0)->getProto();
        ASSERT_NE(fresh, nullptr);
        EXPECT_NE(fresh, sub->getProto());
        // The new instance has taken the stored one's place in the scene.
        EXPECT_EQ(scene->getChild(0), fresh);
        EXPECT_DOUBLE_EQ(static_cast<SoSFTime*>(
                             copy->getSubEffect(0)->findFieldByName(QbString("cycleInterval")))
                             ->getValue()
                             .getValue(),
                         3.0);
        EXPECT_NE(copy->getEffectObject(), nullptr);
        copy->freeTempAssetList();
        disposeElement(copy);
    }
    // Slot 1 asks the asset manager; elsewhere an unknown number leaves the slot empty.
    struct Case {
        const char* name;
        const char* tail;
        int success;
        std::vector<KxAsset*> assets;
    } cases[] = {
        {"second slot from the manager", "3 7 8 -1 ", 1, {&asset, &known, nullptr}},
        {"unknown number elsewhere", "2 9 8 ", 1, {nullptr, &known}},
        {"asset number 0", "1 0 ", 0, {}},
        {"number names a sub-effect", "1 17 ", 0, {}},
        {"count larger than the text", "5 7 ", 0, {}},
    };
    // The part after the slots: one sub-effect record and no generic data.
    const std::string subRecord = "1 TestSubEffect 17  -1 \n\t0\n";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // An earlier read replaced this child with an instance of its own, so the original is put
        // back for the next search by name.
        scene->replaceChild(0, sub->getProto());
        KxElementIdMap map{KxHashOnUint32_t()};
        map.insert(7, &asset);
        // Number 17 is known but names a sub-effect, which the fourth case needs to tell a wrong
        // kind from an unknown number.
        map.insert(17, sub);
        int success = -1;
        KxElement* read =
            readBack(std::string("TestEffect 30  -1 ") + c.tail + subRecord, map, success);
        EXPECT_EQ(success, c.success);
        ASSERT_EQ(read != nullptr, c.success == 1);
        if (read == nullptr) continue;
        EXPECT_EQ(*static_cast<TestEffect*>(read)->getTempAssetList(), c.assets);
        disposeElement(read);
    }
    // The effect is still linked to `asset`, so it goes before the assets.
    disposeElement(effect);
    asset.destroy();
    known.destroy();
    scene->unref();
}

// Each entry names a registered element type, but none is a sub-effect, so the whole effect has to
// be rejected. What was built up to then must be taken down again, including a wire that has
// already linked itself to the effect.
TEST_F(KxEffectTest, RecordWhoseSubEffectEntryIsAnotherElementFails) {
    auto* scene = new ZvGroup;
    scene->ref();
    // A wire between two ends of the effect being read links to it first.
    for (const char* entry : {"Wire 18  -1 40 stopTime 52 start\n", "TestAsset 18  -1 ",
                              "Wire 18  -1 30 startTime 30 start\n"}) {
        SCOPED_TRACE(entry);
        KxElementIdMap map{KxHashOnUint32_t()};
        // No asset slots and one sub-effect, whose place the entry takes.
        QbString input((std::string("TestEffect 30  -1 0 1 ") + entry + "\n\t0\n").c_str());
        int success = -1;
        KxElement* read = KxElement::createAndReadInstance(input, map, success, nullptr, scene, 23);
        EXPECT_EQ(read, nullptr);
        EXPECT_EQ(success, 0);
        EXPECT_EQ(map.getSize(), 0u);  // nothing deleted is left in the map
    }
    scene->unref();
}
