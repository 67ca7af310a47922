/*
 * Exercises the effect manager against a stub document with small hand-written VRML prototypes,
 * checking where effect nodes land in the scene, how asset slots and wires are kept, and what is
 * announced, warned about and saved. The shared fixture builds policies, a document and a manager,
 * and its helpers make assets with a two-transform chain and effects whose sub-effects own real
 * prototype nodes. A test adds these to the manager, then compares field contents, lists and
 * logged callbacks with literal expectations. Prototype definitions are loaded once for the suite
 * and have to exist before an asset or sub-effect is generated. Effects are removed before the
 * assets whose chains they sit in.
 */
#include <framework/KxAsset.h>
#include <framework/KxDocServices.h>
#include <framework/KxEffect.h>
#include <framework/KxEffectPolicy.h>
#include <framework/KxJwAssetObject.h>
#include <framework/KxJwEffectObject.h>
#include <framework/KxMetaMgr.h>
#include <framework/KxPropertyTable.h>
#include <framework/KxProtoFile.h>
#include <framework/KxSubEffect.h>
#include <framework/KxWire.h>
#include <gtest/gtest.h>
#include <managers/KxEffectMgr.h>
#include <managers/KxErrorMgr.h>
#include <managers/KxResourceMgr.h>
#include <platformui_testing/Harness.h>
#include <scenecore/SoMFNode.h>
#include <scenecore/SoSFTime.h>
#include <scenecore/ZvDB.h>
#include <scenecore/ZvGroup.h>
#include <scenecore/ZvProtoDef.h>
#include <scenecore/ZvProtoUse.h>
#include <scenecore/ZvTransform.h>

#include <unistd.h>

#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {
// Writes the prototype text to a temporary file and loads the named prototype back from it. The
// suite keeps the result in a static and releases it with unref at the end; a null result is
// caught by the assertions in SetUp.
ZvProtoDef* effectMgrFixture(const char* file, const char* text, const char* proto) {
    // Shards run at once: one file per process.
    const std::string path = ::testing::TempDir() + std::to_string(::getpid()) + file;
    // The stream is a temporary, so it is flushed and closed at the semicolon. The load on the
    // next line depends on that, since it reads the same path.
    std::ofstream(path) << text;
    return KxLoadProtoDefFromPath(QbString(path.c_str()), QbString(proto));
}

// A sub-effect whose instance holds children (as those spliced into an
// asset's transform chain do), with an asset slot, a second slot and a
// time tap for wires.
const char kStepProto[] =
    "#VRML V2.0 utf8\nPROTO Step [ exposedField MFNode children [] field SFNode asset NULL\n"
    "  field SFNode second NULL eventIn SFTime start eventOut SFTime done ]\n"
    "{ Transform { children IS children } }\n";
// The xforms field is declared but not routed to the body with IS, so it only stores the list of
// chain nodes. The asset() helper fills it and xformsOf reads it back.
const char kLeafProto[] =
    "#VRML V2.0 utf8\nPROTO EffLeaf [ exposedField MFNode xforms [] ]\n"
    "{ Shape { geometry Box { size 1 1 1 } } }\n";

// The insertion type comes from the constructor, so one class can serve for differing placements.
// The prototype is shared through a static that stays null until SetUpTestSuite has loaded it.
class StepSub : public KxSubEffect {
public:
    StepSub(KxMetaMgr* mgr, InsertionType type) : KxSubEffect(mgr), insertion(type) {}
    ZvProtoDef* getProtoDef() const override { return classDef; }
    InsertionType getInsertionType() const override { return insertion; }
    InsertionType insertion;
    static inline ZvProtoDef* classDef = nullptr;
};

// Effects of named classes, for the type tests the manager makes by name.
template <int Kind>
class NamedEffect : public KxEffect {
public:
    // The policy is held as a plain pointer and not owned. It points at a fixture member, which
    // has to outlive the effect.
    NamedEffect(KxMetaMgr* mgr, KxEffectPolicy* p) : KxEffect(mgr), policy(p) {}
    void genVrml() override {}
    KxEffectPolicy* getPolicy() const override { return policy; }
    int setUpClass() override { return 1; }
    int isBuiltOK() override { return 1; }
    int isOkToApply(KxAsset*) override { return 1; }
    QbString getDllName() const override { return QbString("test"); }
    unsigned int getTitleId() const override { return 0; }
    void updateProperties(KxCPropertySheet*, bool) override {}
    static const char* className() {
        switch (Kind) {
            case 1: return "KxBasicTrailMoveEffect";
            case 2: return "KxOnLoadInitiator";
            default: return "KxEffMgrPlainEffect";
        }
    }
    // The function-local static creates the type once for each Kind, however often getTypeId asks.
    // The name passed in is what sets the three kinds apart, for example Kind 1 registers as
    // KxBasicTrailMoveEffect.
    static KxElementType type() {
        static KxElementType t =
            KxElementType::createType(KxEffect::getClassTypeId(), className(), nullptr);
        return t;
    }
    // Returning the registered type here is what lets code holding only a KxEffect pointer see the
    // class name chosen above.
    KxElementType getTypeId() const override { return type(); }
    using KxEffect::setIsInitiator;
    using KxEffect::setIsLogicElement;
    KxEffectPolicy* policy;
};
using PlainEffect = NamedEffect<0>;
using TrailEffect = NamedEffect<1>;
using OnLoadEffect = NamedEffect<2>;

// Asset counterpart of NamedEffect: the same code registered under three names, so that checks by
// type name can tell a path from a target. The static classDef exists separately for each Kind and
// has to be set for each one.
template <int Kind>
class NamedAsset : public KxAsset {
public:
    explicit NamedAsset(KxMetaMgr* mgr) : KxAsset(mgr) {}
    ZvProtoDef* getProtoDef() const override { return classDef; }
    QbString getDllName() const override { return QbString("test"); }
    unsigned int getTitleId() const override { return 0; }
    static const char* className() {
        return Kind == 1 ? "KxPathAsset" : (Kind == 2 ? "KxTargetAsset" : "KxEffMgrLeafAsset");
    }
    static KxElementType type() {
        static KxElementType t =
            KxElementType::createType(KxAsset::getClassTypeId(), className(), nullptr);
        return t;
    }
    KxElementType getTypeId() const override { return type(); }
    static inline ZvProtoDef* classDef = nullptr;
};
using LeafAsset = NamedAsset<0>;
using PathAsset = NamedAsset<1>;
using TargetAsset = NamedAsset<2>;

// The document's scene groups, and what it was asked to select.
class EffectMgrDoc : public KxDocServices {
public:
    // The member initializers below have already made the three groups when this body runs. Only
    // root is referenced directly; the publish and waiting groups hang under it as children.
    EffectMgrDoc() {
        root->ref();
        root->addChild(publish);
        root->addChild(waiting);
    }
    ~EffectMgrDoc() override { root->unref(); }
    void SetModifiedFlag(bool) override {}
    ZvCullingGroup* getRootGroup() override { return root; }
    ZvGroup* getPublishRoot() override { return publish; }
    ZvGroup* getNeedAssetGroup() override { return waiting; }
    ZvGroup* getContentGroup() override { return root; }
    // Records one entry per call, even for an empty list, so a test can tell "asked to select
    // nothing" from "not asked at all".
    void selectElements(const std::vector<KxElement*>& elements, int, int) override {
        selected.push_back(elements);
    }

    ZvGroup* root = new ZvGroup;
    ZvGroup* publish = new ZvGroup;
    ZvGroup* waiting = new ZvGroup;
    std::vector<std::vector<KxElement*>> selected;
};

// What the manager announced, in order.
struct EffectMgrLog {
    // Event names in callback order. An asset change carries its slot number, so a change in slot
    // 0 is logged as "asset0".
    std::vector<std::string> events;
    std::vector<KxEffectAssetChange> changes;
    static void added(QbCallbackObj*, void* self, void*) { log(self, "added"); }
    static void deleted(QbCallbackObj*, void* self, void*) { log(self, "deleted"); }
    static void wireAdded(QbCallbackObj*, void* self, void*) { log(self, "wire+"); }
    static void wireDeleted(QbCallbackObj*, void* self, void*) { log(self, "wire-"); }
    // The change record is copied, so the effect, slot and previous asset can still be examined
    // after the callback has returned.
    static void assetChanged(QbCallbackObj*, void* self, void* data) {
        auto* me = static_cast<EffectMgrLog*>(self);
        me->changes.push_back(*static_cast<KxEffectAssetChange*>(data));
        log(self, "asset" + std::to_string(me->changes.back().slot));
    }
    static void log(void* self, const std::string& what) {
        static_cast<EffectMgrLog*>(self)->events.push_back(what);
    }
};

// Looks the field up by name, so it works for built-in transforms and for prototype instances
// alike. A node with no multi-node field called "children" gives an empty list.
std::vector<SoNode*> childrenOf(SoNode* node) {
    std::vector<SoNode*> list;
    auto* field = dynamic_cast<SoMFNode*>(KxElement::findFieldByName(QbString("children"), node));
    for (int i = 0; field != nullptr && i < field->getNum(); ++i) list.push_back((*field)[i]);
    return list;
}

// Reads the asset's chain in order from the outermost transform inwards. A missing field gives an
// empty list.
std::vector<SoNode*> xformsOf(KxAsset* asset) {
    auto* field = static_cast<SoMFNode*>(asset->getPropertyTable().getField(QbString("xforms")));
    std::vector<SoNode*> list;
    for (int i = 0; field != nullptr && i < field->getNum(); ++i) list.push_back((*field)[i]);
    return list;
}

class KxEffectMgrTest : public ::testing::Test {
protected:
    // Runs once for the suite. The database is initialised before any prototype is loaded, and the
    // named types are created up front so that they are registered before the first test runs.
    static void SetUpTestSuite() {
        ZvDB::init();
        KxJwAssetObject::initClass();
        KxJwEffectObject::initClass();
        StepSub::classDef = effectMgrFixture("step.wrl", kStepProto, "Step");
        LeafAsset::classDef = effectMgrFixture("effleaf.wrl", kLeafProto, "EffLeaf");
        // The three asset kinds share one definition and differ only in their type names.
        PathAsset::classDef = LeafAsset::classDef;
        TargetAsset::classDef = LeafAsset::classDef;
        PlainEffect::type();
        TrailEffect::type();
        OnLoadEffect::type();
        LeafAsset::type();
        PathAsset::type();
        TargetAsset::type();
    }
    static void TearDownTestSuite() {
        // The leaf definition is listed once although three classes point at it, because it was
        // loaded once; releasing it per class would drop more references than were taken. Null
        // covers a load that failed.
        for (ZvProtoDef* def : {StepSub::classDef, LeafAsset::classDef})
            if (def != nullptr) def->unref();
    }
    void SetUp() override {
        // A failed load stops here, and gtest then skips the test body, which would otherwise
        // build instances from a null definition.
        ASSERT_NE(StepSub::classDef, nullptr);
        ASSERT_NE(LeafAsset::classDef, nullptr);
        const SoType time = SoSFTime::getClassTypeId();
        // All four policies get one time input and one time output, which is what the wire test
        // connects through tap 0 at both ends.
        for (KxEffectPolicy* p : {&moves, &turns, &twoSlots, &noSlots}) {
            p->addInput("start", 0, time, KxEffectPolicy::APPEND);
            p->addOutput("done", 0, time, KxEffectPolicy::APPEND);
        }
        // noSlots is left out on purpose: an effect using it needs no asset and so is never
        // waiting for one.
        for (KxEffectPolicy* p : {&moves, &turns, &twoSlots})
            p->addAsset("asset", 0, KxAsset::getClassTypeId());
        twoSlots.addAsset("second", 0, KxAsset::getClassTypeId());
        // These flags decide the place in an asset's chain: translation kinds go above rotation
        // kinds, whichever was added first.
        moves.setModifyFlag(KxEffectPolicy::TRANSLATION_OFFSET, 1);
        twoSlots.setModifyFlag(KxEffectPolicy::TRANSLATION_OFFSET, 1);
        turns.setModifyFlag(KxEffectPolicy::ROTATION_OFFSET, 1);
        // The log is passed as user data and comes back as the self argument of its static
        // functions.
        mgr.addCallback(KxEffectMgr::EFFECT_ADDED_CB, &EffectMgrLog::added, &heard);
        mgr.addCallback(KxEffectMgr::EFFECT_DELETED_CB, &EffectMgrLog::deleted, &heard);
        mgr.addCallback(KxEffectMgr::ASSET_CHANGED_CB, &EffectMgrLog::assetChanged, &heard);
        mgr.addCallback(KxEffectMgr::WIRE_ADDED_CB, &EffectMgrLog::wireAdded, &heard);
        mgr.addCallback(KxEffectMgr::WIRE_DELETED_CB, &EffectMgrLog::wireDeleted, &heard);
    }
    // Effects go first, while the assets they are spliced into, the policies they point at and the
    // log that hears the deletions all still exist. Only then are the assets destroyed and freed.
    void TearDown() override {
        mgr.deleteAllEffects();
        for (KxAsset* asset : assets) {
            asset->destroy();
            delete asset;
        }
    }

    // An asset in the published scene with its chain "xforms" as the asset
    // manager leaves it: the transform, then the scale transform.
    template <class Asset = LeafAsset>
    Asset* asset() {
        auto* a = new Asset(&meta);
        a->genVrml();
        doc.publish->addChild(a->getTransform());
        auto* xforms = static_cast<SoMFNode*>(a->getPropertyTable().getField(QbString("xforms")));
        // Starting state for the splice tests: index 0 is the outer transform, index 1 the scale
        // transform. An effect node is expected to appear between them.
        xforms->set1Value(0, a->getTransform());
        xforms->set1Value(1, a->getScaleTransform());
        // The fixture owns the asset from here on and frees it in TearDown, so tests must not
        // delete it.
        assets.push_back(a);
        return a;
    }
    template <class Effect = PlainEffect>
    Effect* effect(KxEffectPolicy& policy, int subs = 1,
                   KxSubEffect::InsertionType type = KxSubEffect::INSERT_IN_XFORMS) {
        // The caller is expected to hand the effect to the manager, since the fixture keeps no
        // list of effects and TearDown frees only those the manager holds.
        auto* e = new Effect(&meta, &policy);
        for (int i = 0; i < subs; ++i) {
            auto* sub = new StepSub(&meta, type);
            // Generates the prototype instance before the sub-effect joins the effect; node()
            // later returns that instance for comparison with the scene.
            EXPECT_TRUE(sub->genVrml());
            e->addSubEffect(sub);
        }
        return e;
    }
    static SoNode* node(KxEffect* e, uint32_t i = 0) { return e->getSubEffect(i)->getProto(); }

    // Members are destroyed in reverse order, so the policies declared first go last. The document
    // precedes meta, and meta precedes the manager, because each is passed by address to the next.
    KxEffectPolicy moves, turns, twoSlots, noSlots;
    EffectMgrDoc doc;
    KxMetaMgr meta{&doc};
    KxEffectMgr mgr{&meta};
    EffectMgrLog heard;
    std::vector<KxAsset*> assets;
};
}  // namespace

// Follows one asset's chain through add, second add, delete and loss of the asset. After each step
// both views are compared: the flat xforms list and the actual parent-to-child nesting.
TEST_F(KxEffectMgrTest, CreatedWithItsAssetTheNodesGoOnTheAssetTranslationAboveRotation) {
    LeafAsset* a = asset();
    ZvTransform* outer = a->getTransform();
    ZvTransform* scale = a->getScaleTransform();

    PlainEffect* spin = effect(turns);
    // The temporary list tells addEffect which assets to fill in, by slot. The manager consumes
    // it, which is why it is expected to be null afterwards.
    spin->setTempAssetList({a});
    ASSERT_EQ(mgr.addEffect(spin, 0), 1);
    // Listeners hear of the effect before they hear of its asset, so an asset change never names
    // an effect they have not met.
    EXPECT_EQ(heard.events, (std::vector<std::string>{"added", "asset0"}));
    EXPECT_EQ(heard.changes[0].effect, spin);
    EXPECT_EQ(heard.changes[0].previousAsset, nullptr);
    EXPECT_EQ(spin->getTempAssetList(), nullptr);
    EXPECT_EQ(doc.waiting->getNumChildren(), 0);
    EXPECT_TRUE(mgr.getNoPrimaryAssetList().empty());
    // The list runs outer, spin, scale, and the nesting has to agree: outer holds only spin, and
    // spin holds only scale.
    EXPECT_EQ(xformsOf(a), (std::vector<SoNode*>{outer, node(spin), scale}));
    EXPECT_EQ(childrenOf(outer), std::vector<SoNode*>{node(spin)});
    EXPECT_EQ(childrenOf(node(spin)), std::vector<SoNode*>{scale});

    // Added second, a translation kind still goes above the rotation.
    PlainEffect* slide = effect(moves);
    slide->setTempAssetList({a});
    mgr.addEffect(slide, 0);
    // The later effect is inserted ahead of the earlier one: outer, slide, spin, scale. The order
    // follows the policy flags, not the order of adding.
    EXPECT_EQ(xformsOf(a), (std::vector<SoNode*>{outer, node(slide), node(spin), scale}));
    EXPECT_EQ(childrenOf(outer), std::vector<SoNode*>{node(slide)});
    EXPECT_EQ(childrenOf(node(slide)), std::vector<SoNode*>{node(spin)});
    EXPECT_EQ(mgr.findEffect(slide->getId()), slide);

    // Taken out, a node gives its children back to the transform above it.
    heard.events.clear();
    // With 0 as the second argument the effect is unregistered but not destroyed, so ownership
    // comes back to the caller, who destroys and deletes it below.
    mgr.deleteEffect(slide, 0);
    EXPECT_EQ(heard.events, std::vector<std::string>{"deleted"});
    EXPECT_EQ(mgr.findEffect(slide->getId()), nullptr);
    EXPECT_EQ(xformsOf(a), (std::vector<SoNode*>{outer, node(spin), scale}));
    EXPECT_EQ(childrenOf(outer), std::vector<SoNode*>{node(spin)});
    EXPECT_EQ(slide->getNumSubEffects(), 1u);  // alive for undo
    slide->destroy();
    delete slide;

    // Without its asset the effect waits under the need-asset group.
    ASSERT_EQ(mgr.setAsset(spin, nullptr, 0, 0), 1);
    // The notice for a cleared slot still names the asset that was there, which a listener can no
    // longer get from the effect itself.
    EXPECT_EQ(heard.changes.back().previousAsset, a);
    EXPECT_EQ(xformsOf(a), (std::vector<SoNode*>{outer, scale}));
    EXPECT_EQ(childrenOf(outer), std::vector<SoNode*>{scale});
    EXPECT_EQ(childrenOf(doc.waiting), std::vector<SoNode*>{node(spin)});
    EXPECT_EQ(mgr.getNoPrimaryAssetList(), std::vector<KxEffect*>{spin});
}

// The type name matters here: the target asset offered for slot 1 is dropped, while a path asset
// is accepted. Until then the effect is incomplete and its node stays out of the asset's chain.
TEST_F(KxEffectMgrTest, TrailEffectKeepsOnlyAPathInItsSecondSlot) {
    LeafAsset* a = asset();
    auto* target = asset<TargetAsset>();
    auto* path = asset<PathAsset>();
    auto* trail = effect<TrailEffect>(twoSlots);
    trail->setTempAssetList({a, target});
    mgr.addEffect(trail, 0);
    EXPECT_EQ(trail->getAsset(0), a);
    EXPECT_EQ(trail->getAsset(1), nullptr);
    EXPECT_EQ(childrenOf(doc.waiting), std::vector<SoNode*>{node(trail)});
    // This list is about slot 0 only. The effect has its primary asset and is therefore absent,
    // even though its node still waits for the second one.
    EXPECT_TRUE(mgr.getNoPrimaryAssetList().empty());

    ASSERT_EQ(mgr.setAsset(trail, path, 1, 0), 1);
    EXPECT_EQ(doc.waiting->getNumChildren(), 0);
    // Three entries: the outer transform, the effect node and the scale transform.
    EXPECT_EQ(xformsOf(a).size(), 3u);
    // Another path in slot 1 leaves the node on the asset in slot 0 once.
    ASSERT_EQ(mgr.setAsset(trail, asset<PathAsset>(), 1, 0), 1);
    EXPECT_EQ(xformsOf(a),
              (std::vector<SoNode*>{a->getTransform(), node(trail), a->getScaleTransform()}));
    EXPECT_EQ(childrenOf(a->getTransform()), std::vector<SoNode*>{node(trail)});

    // A slot the policy does not have is refused with nothing changed.
    heard.changes.clear();
    // The policy has slots 0 and 1, so 2 is the first index out of range. The call returns 0 and
    // no change is announced.
    EXPECT_EQ(mgr.setAsset(trail, path, 2, 0), 0);
    EXPECT_TRUE(heard.changes.empty());
}

// The publish root starts with just the asset's transform. The on-load effect's two nodes end up
// as the first and last children, and an effect added afterwards still lands inside that pair.
TEST_F(KxEffectMgrTest, EffectsWithoutAssetsGoIntoThePublishRootTheOnLoadOneAroundThem) {
    LeafAsset* a = asset();
    PlainEffect* first = effect(noSlots);
    auto* onLoad = effect<OnLoadEffect>(noSlots, 2);
    // Marked before it is added, so the manager can already see the flag when it files the effect;
    // onLoad is then the only entry in the sequence list.
    onLoad->setIsInitiator(1);
    PlainEffect* last = effect(noSlots);
    mgr.addEffect(first, 0);
    mgr.addEffect(onLoad, 0);
    mgr.addEffect(last, 0);
    EXPECT_EQ(childrenOf(doc.publish),
              (std::vector<SoNode*>{node(onLoad, 0), node(first), a->getTransform(), node(last),
                                    node(onLoad, 1)}));
    EXPECT_EQ(mgr.getSequenceList(), std::vector<KxEffect*>{onLoad});
    EXPECT_TRUE(mgr.getNoPrimaryAssetList().empty());

    // A project being read has its nodes in place already.
    PlainEffect* read = effect(moves);
    // The 1 marks the effect as coming from a file. Its policy wants an asset and it has none, yet
    // it is neither moved to the waiting group nor listed; added with 0, such an effect is listed.
    mgr.addEffect(read, 1);
    EXPECT_EQ(doc.waiting->getNumChildren(), 0);
    EXPECT_TRUE(mgr.getNoPrimaryAssetList().empty());
}

TEST_F(KxEffectMgrTest, WiresKeepBothEffectsListsAndGoWithADestroyedEffect) {
    PlainEffect* from = effect(noSlots);
    PlainEffect* to = effect(noSlots);
    mgr.addEffect(from, 0);
    mgr.addEffect(to, 0);
    heard.events.clear();

    // The type has to be set on the id as well, since the manager looks the wire up by this same
    // id afterwards. The new wire takes over its number.
    KxElementId chosen;  // a wire's id given by the caller (a redo)
    chosen.setType(KxWire::getClassTypeId());
    KxWire* wire = mgr.createWire(from->getId(), 0, to->getId(), 0, &chosen);
    ASSERT_NE(wire, nullptr);
    EXPECT_EQ(wire->getId()->getIdNum(), chosen.getIdNum());
    EXPECT_EQ(mgr.findWire(&chosen), wire);
    EXPECT_EQ(from->getOutputWire(0), wire);
    EXPECT_EQ(to->getInputWire(0), wire);
    // The same effects and taps again: none, and nothing announced.
    EXPECT_EQ(mgr.createWire(from->getId(), 0, to->getId(), 0, &KxElementId::mygInvalidID),
              nullptr);
    EXPECT_EQ(heard.events, std::vector<std::string>{"wire+"});

    // One call has to clear three places: the source's output list, the target's input list and
    // the manager's register.
    mgr.deleteWire(wire->getId(), 1);
    EXPECT_EQ(from->getNumOutputWires(), 0u);
    EXPECT_EQ(to->getNumInputWires(), 0u);
    EXPECT_TRUE(mgr.getAllWires().empty());

    // Destroying an effect destroys its wires: the register forgets them
    // (ASan would catch a stale one written below).
    KxWire* back = mgr.createWire(to->getId(), 0, from->getId(), 0, &KxElementId::mygInvalidID);
    ASSERT_NE(back, nullptr);
    // The wire runs from the deleted effect to the surviving one, so the survivor's input list is
    // the one that has to be emptied.
    mgr.deleteEffect(to, 1);
    EXPECT_TRUE(mgr.getAllWires().empty());
    EXPECT_EQ(from->getNumInputWires(), 0u);
    QbString text;
    mgr.writeAllWires(text);
    EXPECT_EQ(text.getLength(), 0);
}

// The registry is static and keyed by name. Registering a name again overwrites the existing
// record in place, so a pointer fetched earlier stays valid and shows the new values.
TEST_F(KxEffectMgrTest, EffectTypeRegisteredTwiceKeepsTheSecondRecord) {
    // A lambda without captures converts to a plain function pointer, which gives the second
    // registration a callback that can be recognised by its address.
    int (*never)(KxAsset*) = [](KxAsset*) { return 0; };
    KxEffectMgr::addEffectType(QbString("KxEffMgrSpin"), QbString("KxCreateSpinCmd"), nullptr,
                               QbString("spin"), 10);
    KxEffectType* held = KxEffectMgr::getEffectType(QbString("KxEffMgrSpin"));
    ASSERT_NE(held, nullptr);
    // Hidden between the two registrations, so that the later check on visible shows that
    // registering again makes the type visible.
    KxEffectMgr::setEffectTypeVisibility(QbString("KxEffMgrSpin"), false);
    KxEffectMgr::addEffectType(QbString("KxEffMgrSpin"), QbString("KxCreateSpin2Cmd"), never,
                               QbString("spin2"), 11);
    KxEffectType* type = KxEffectMgr::getEffectType(QbString("KxEffMgrSpin"));
    // Same address, new contents: the name id goes from 10 to 11 and the callback from null to the
    // lambda.
    EXPECT_EQ(type, held);
    EXPECT_EQ(type->nameId, 11u);
    EXPECT_EQ(type->okToApply, never);
    EXPECT_TRUE(type->visible);
    EXPECT_EQ(KxEffectMgr::getEffectType(QbString("kxeffmgrspin")), nullptr);  // exact case
    KxEffectMgr::setEffectTypeVisibility(QbString("KxEffMgrNone"), false);     // nothing
    // Setting the visibility of an unknown name must not create a record for it, which a map
    // lookup with operator[] would do.
    EXPECT_EQ(KxEffectMgr::getEffectTypes()->count("KxEffMgrNone"), 0u);
}

namespace {
// Adds what a warning dialog needs to the base fixture: resources, the error manager and a harness
// that answers modal windows without a user.
class KxEffectMgrWarningTest : public KxEffectMgrTest {
protected:
    void SetUp() override {
        KxEffectMgrTest::SetUp();
        KxResourceMgr::reset();
        KxResourceMgr::startup();
        ASSERT_TRUE(KxResourceMgr::Register(QbString("file")));
        KxErrorMgr::startup();
        // "Do not show again" choices are cleared both before and after each test, because a
        // remembered one would suppress the dialog and upset the counts.
        KxErrorMgr::clearDoNotShow();
    }
    void TearDown() override {
        KxErrorMgr::shutdown();
        KxErrorMgr::clearDoNotShow();
        // The base teardown comes last, mirroring SetUp, where the base ran first.
        KxResourceMgr::reset();
        KxEffectMgrTest::TearDown();
    }
    plat::ui::testing::Harness harness;
};
}  // namespace

TEST_F(KxEffectMgrWarningTest, EffectLackingItsAssetWarnsAndCancelSelectsNothing) {
    EXPECT_TRUE(mgr.warnUserAboutProblems());  // no effects: no question
    PlainEffect* waiting = effect(moves);
    mgr.addEffect(waiting, 0);
    int shown = 0;
    // The handler stands in for the user: its return value is the button pressed. The counter
    // proves that the dialog really appeared.
    harness.onModal([&](plat::ui::Window&, plat::ui::testing::Harness&) {
        ++shown;
        return plat::ui::IDCANCEL;
    });
    // Cancel makes the call return false. For a missing primary asset the document is still asked
    // to select, but with an empty list.
    EXPECT_FALSE(mgr.warnUserAboutProblems());
    EXPECT_EQ(shown, 1);
    ASSERT_EQ(doc.selected.size(), 1u);
    EXPECT_TRUE(doc.selected[0].empty());

    harness.onModal([&](plat::ui::Window&, plat::ui::testing::Harness&) {
        ++shown;
        return plat::ui::IDOK;
    });
    EXPECT_TRUE(mgr.warnUserAboutProblems());
    EXPECT_EQ(shown, 2);

    // With every primary asset set, an effect still missing its second one
    // is the problem, and Cancel selects it.
    mgr.deleteEffect(waiting, 1);
    PlainEffect* half = effect(twoSlots);
    // Only one asset for a two-slot policy: slot 0 is filled and slot 1 stays empty.
    half->setTempAssetList({asset()});
    mgr.addEffect(half, 0);
    harness.onModal([&](plat::ui::Window&, plat::ui::testing::Harness&) {
        ++shown;
        return plat::ui::IDCANCEL;
    });
    EXPECT_FALSE(mgr.warnUserAboutProblems());
    EXPECT_EQ(shown, 3);
    // Two selections for three dialogs: one from each Cancel, none from the OK in between.
    ASSERT_EQ(doc.selected.size(), 2u);
    EXPECT_EQ(doc.selected[1], std::vector<KxElement*>{half});
}

namespace {
// Records the save passes it takes part in.
class PassEffect : public PlainEffect {
public:
    // The log is held by reference, so several effects can write to one list and their relative
    // order becomes visible.
    PassEffect(KxMetaMgr* mgr, KxEffectPolicy* p, std::string label, std::vector<std::string>& out)
        : PlainEffect(mgr, p), tag(std::move(label)), log(out) {}
    void preWrite(KxWriteKind) override { log.push_back("pre " + tag); }
    void postWrite(KxWriteKind) override { log.push_back("post " + tag); }
    void write(QbString&) override { log.push_back("write " + tag); }
    std::string tag;
    std::vector<std::string>& log;
};
}  // namespace

// Checks the order across the three save passes. Sequence effects come before those only waiting
// for an asset, and the closing pass runs in exactly the reverse order of the opening one.
TEST_F(KxEffectMgrTest, SavePassesTakeSequenceEffectsFirstAndEachEffectOnce) {
    std::vector<std::string> passes;
    auto* initiator = new PassEffect(&meta, &noSlots, "initiator", passes);
    initiator->setIsInitiator(1);
    // A logic element still lacking its asset is in both lists.
    auto* logic = new PassEffect(&meta, &moves, "logic", passes);
    logic->setIsLogicElement(1);
    auto* waiting = new PassEffect(&meta, &moves, "waiting", passes);
    for (KxEffect* e : {static_cast<KxEffect*>(initiator), static_cast<KxEffect*>(logic),
                        static_cast<KxEffect*>(waiting)})
        mgr.addEffect(e, 0);
    // The logic and waiting effects both lack an asset. The initiator's policy has no slots, so it
    // is not counted.
    ASSERT_EQ(mgr.getNoPrimaryAssetList().size(), 2u);

    mgr.preWrite(KxElement::SAVE);
    QbString text;
    mgr.writeAllEffects(text);
    mgr.postWrite(KxElement::SAVE);
    // Nine entries for three effects in three passes. The logic effect is in both lists but
    // appears once per pass, so the second list skips what the first has handled.
    EXPECT_EQ(passes, (std::vector<std::string>{"pre initiator", "pre logic", "pre waiting",
                                                "write initiator", "write logic", "write waiting",
                                                "post waiting", "post logic", "post initiator"}));
}
