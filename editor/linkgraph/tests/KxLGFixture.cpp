#include <managers/KxResourceMgr.h>
#include <scenecore/SoSFTime.h>
#include <scenecore/ZvDB.h>

#include "KxLGFixture.h"

#include <algorithm>

namespace {
struct TapName {
    const char* name;
    KxEffect::TapType type;
};
// Both tables serve name-to-type and type-to-name lookups, so a tap type added here works in
// getTapIndex() and in the matching FromIndex method at once.
const TapName fxInputTaps[] = {{"start", KxEffect::TAP_START}, {"stop", KxEffect::TAP_STOP}};
const TapName fxOutputTaps[] = {{"startTime", KxEffect::TAP_START_TIME},
                                {"stopTime", KxEffect::TAP_STOP_TIME},
                                {"beginCycleTime", KxEffect::TAP_BEGIN_CYCLE_TIME},
                                {"endCycleTime", KxEffect::TAP_END_CYCLE_TIME}};

std::string tapText(const QbString& s) { return static_cast<const char*>(QbCharString(s)); }

// Types need a factory function, but the fixtures construct their elements with new, so this one
// has nothing to produce.
KxElement* createNothing(KxMetaMgr*) { return nullptr; }
}  // namespace

// Caches one type per kind for the life of the process, so elements of equal kind share a type in
// all tests. The base follows from the name: a kind containing "Asset" derives from KxAsset, any
// other from KxEffect. The recursive calls register the parent first: "HelixAsset" creates
// KxPathAsset if needed, then KxHelixAsset beneath it.
KxElementType FxEffect::typeFor(const std::string& kind) {
    static std::map<std::string, KxElementType> types;
    auto it = types.find(kind);
    if (it != types.end()) return it->second;
    const std::string name = "Kx" + kind;
    KxElementType base = kind.find("Asset") != std::string::npos ? KxAsset::getClassTypeId()
                                                                 : KxEffect::getClassTypeId();
    // Overrides the name rule, which would make "FxGroup" an effect and "LetterAsset" a plain
    // asset.
    if (kind == "FxGroup" || kind == "LetterAsset") base = KxBasicGroupAsset::getClassTypeId();
    // A helix is a path, a box a shape: the asset icons test derived kinds first.
    if (kind == "HelixAsset" || kind == "SpiralAsset") base = typeFor("PathAsset");
    if (kind == "BoxAsset" || kind == "ConeAsset") base = typeFor("ShapeAsset");
    const KxElementType type = KxElementType::createType(base, name.c_str(), &createNothing);
    types[kind] = type;
    return type;
}

FxEffect::FxEffect(KxMetaMgr* meta, const std::string& kind, const std::vector<std::string>& inputs,
                   const std::vector<std::string>& outputs, int assetSlots)
    : KxEffect(meta), policy(std::make_unique<KxEffectPolicy>()), kindType(typeFor(kind)) {
    // APPEND keeps the order of the arguments, so the position of a name in the vector is its tap
    // index.
    for (const std::string& in : inputs)
        policy->addInput(in.c_str(), 0, SoSFTime::getClassTypeId(), KxEffectPolicy::APPEND);
    for (const std::string& out : outputs)
        policy->addOutput(out.c_str(), 0, SoSFTime::getClassTypeId(), KxEffectPolicy::APPEND);
    // Slots after the first share the name "asset2", so no more than two can be told apart by
    // name.
    for (int i = 0; i < assetSlots; ++i)
        policy->addAsset(i == 0 ? "asset" : "asset2", -1, KxAsset::getClassTypeId());
    // The table is given the address of a member, so writing the property changes numOutputs
    // directly. setUpPropertyTable() is empty, which is why the entry is added here.
    getPropertyTable().addEntry(QbString("numOutputs"), &numOutputs);
}

// Goes from type to name to index. A type listed in the tables never reaches the base class, even
// if this effect lacks the tap.
long FxEffect::getTapIndex(TapType type) const {
    for (const TapName& t : fxInputTaps)
        if (t.type == type) return findInputIndex(QbString(t.name));
    for (const TapName& t : fxOutputTaps)
        if (t.type == type) return findOutputIndex(QbString(t.name));
    return KxEffect::getTapIndex(type);
}

// A negative index or a missing description gives TAP_NONE, as does a name outside the table such
// as "inEvent".
KxEffect::TapType FxEffect::getInputTapTypeFromIndex(long index) {
    const KxEffectPolicy::ConnectionDesc* desc =
        index >= 0 ? policy->getInput(static_cast<uint32_t>(index)) : nullptr;
    for (const TapName& t : fxInputTaps)
        if (desc != nullptr && tapText(desc->name) == t.name) return t.type;
    return TAP_NONE;
}

KxEffect::TapType FxEffect::getOutputTapTypeFromIndex(long index) {
    const KxEffectPolicy::ConnectionDesc* desc =
        index >= 0 ? policy->getOutput(static_cast<uint32_t>(index)) : nullptr;
    for (const TapName& t : fxOutputTaps)
        if (desc != nullptr && tapText(desc->name) == t.name) return t.type;
    // Unlike inputs, outputs with other names, such as "loadTime", are left to the base class to
    // classify.
    return KxEffect::getOutputTapTypeFromIndex(index);
}

FxAsset::FxAsset(KxMetaMgr* meta, const std::string& kind)
    : KxAsset(meta), kindType(FxEffect::typeFor(kind)) {}

FxGroup::FxGroup(KxMetaMgr* meta, const std::string& kind)
    : KxBasicGroupAsset(meta), kindType(FxEffect::typeFor(kind)) {}

KxEffect* FxEffectMgr::findEffect(uint32_t number) const {
    for (KxEffect* e : effects)
        if (e->getId()->getIdNum() == number) return e;
    return nullptr;
}

KxWire* FxEffectMgr::findWire(uint32_t number) const {
    for (KxWire* w : wires)
        if (w->getId()->getIdNum() == number) return w;
    return nullptr;
}

KxAsset* FxAssetMgr::findAsset(uint32_t number) {
    for (KxAsset* a : assets)
        if (a->getId()->getIdNum() == number) return a;
    return nullptr;
}

void KxLGTest::SetUpTestSuite() {
    // Runs once per suite, ahead of the per-test setup and of the types that typeFor() creates.
    ZvDB::init();
    KxTopGroupAsset::getClassTypeId();
}

void KxLGTest::SetUp() {
    KxResourceMgr::reset();
    KxResourceMgr::startup();
    ASSERT_TRUE(KxResourceMgr::Register(QbString("LinkGraph")));
}

void KxLGTest::TearDown() {
    // Newest first, as a document tears down.
    for (auto it = owned.rbegin(); it != owned.rend(); ++it)
        if (*it != nullptr) (*it)->destroy();
    while (!owned.empty()) owned.pop_back();
    KxResourceMgr::reset();
}

FxEffect* KxLGTest::effect(const std::string& kind, const std::vector<std::string>& inputs,
                           const std::vector<std::string>& outputs, int assetSlots) {
    auto* e = new FxEffect(&meta, kind, inputs, outputs, assetSlots);
    // Ownership lies here; the manager's vector on the next line only borrows the pointer.
    owned.emplace_back(e);
    effects.effects.push_back(e);
    return e;
}

FxEffect* KxLGTest::timed(float duration, float cycle, float easeOut) {
    FxEffect* e = effect("FxTimedEffect", {"start", "stop"},
                         {"startTime", "stopTime", "beginCycleTime", "endCycleTime"});
    e->duration = duration;
    e->cycle = cycle;
    e->easeOut = easeOut;
    return e;
}

FxEffect* KxLGTest::onLoad() {
    FxEffect* e = effect("OnLoadInitiator", {}, {"loadTime"}, 0);
    e->setIsInitiator(1);
    return e;
}

FxAsset* KxLGTest::asset(const std::string& kind) {
    auto* a = new FxAsset(&meta, kind);
    owned.emplace_back(a);
    assets.assets.push_back(a);
    return a;
}

KxBasicGroupAsset* KxLGTest::group(const char* kind) {
    KxBasicGroupAsset* g = kind != nullptr
                               ? static_cast<KxBasicGroupAsset*>(new FxGroup(&meta, kind))
                               : new KxTopGroupAsset(&meta);
    owned.emplace_back(g);
    assets.assets.push_back(g);
    return g;
}

KxWire* KxLGTest::wire(KxEffect* from, const char* output, KxEffect* to, const char* input) {
    const long out = from->findOutputIndex(QbString(output));
    const long in = to->findInputIndex(QbString(input));
    EXPECT_GE(out, 0) << output;
    EXPECT_GE(in, 0) << input;
    // The effects delete their wires when they are destroyed.
    auto* w = new KxWire(&meta, from, static_cast<uint32_t>(out), to, static_cast<uint32_t>(in));
    effects.wires.push_back(w);
    return w;
}

// The manager's vector and the view let go of the effect before it is destroyed, so neither is
// left with a pointer to it.
void KxLGTest::remove(KxEffect* e) {
    auto& list = effects.effects;
    // The std:: prefix is needed, because the unqualified name would find this member function.
    list.erase(std::remove(list.begin(), list.end(), e), list.end());
    top.removeSequenceEffect(e);
    for (auto& element : owned)
        if (element.get() == e) {
            element->destroy();
            // Leaves a null slot instead of erasing it, so the loop's iterators stay valid;
            // TearDown() skips such slots.
            element.reset();
        }
}
