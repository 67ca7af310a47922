/*
 * Builds the effects that show or hide an asset, both from one template that wraps a single
 * sub-effect made from a PROTO. The constructor prepares a policy shared by the effects of the
 * same instantiation, builds the sub-effect, and lets the first successful build add that
 * sub-effect's interface to the policy. Tap and asset queries then translate between tap types,
 * names and indices through that policy or the base class. At start-up, two library tasks register
 * the text module, the create commands and the effect types.
 */
#include <basics/QbCmdRegistryHandle.h>
#include <framework/KxAsset.h>
#include <framework/KxEffectPolicy.h>
#include <managers/KxEffectMgr.h>
#include <managers/KxResourceMgr.h>
#include <visibility/KxVisibilityEffects.h>

KX_FAMILY_SUBEFFECT_SOURCE(KxShowSubEffect, "showProto.wrl", "Show");
KX_FAMILY_SUBEFFECT_SOURCE(KxHideSubEffect, "hideProto.wrl", "Hide");
KX_ELEMENT_SOURCE(KxShowEffect, KxEffect, &KxShowEffect::createInstance);
KX_ELEMENT_SOURCE(KxHideEffect, KxEffect, &KxHideEffect::createInstance);

template <class Sub, unsigned int T, unsigned int N>
QbPtrTo<KxEffectPolicy> KxVisibilityEffect<Sub, T, N>::mygPolicy;
// Stays 1 until a sub-effect has really been built, so a first effect whose PROTO was missing
// leaves the filling of the policy to a later one.
template <class Sub, unsigned int T, unsigned int N>
int KxVisibilityEffect<Sub, T, N>::mygIsFirstInstance = 1;

template <class Sub, unsigned int T, unsigned int N>
KxVisibilityEffect<Sub, T, N>::KxVisibilityEffect(KxMetaMgr* meta) : KxEffect(meta) {
    // Without a meta manager nothing is built; setUpClass can later do the policy and property
    // table work for such an object.
    if (meta == nullptr) return;
    if (mygIsFirstInstance == 1) setUpEffectPolicy();
    genVrml();
    if (getNumSubEffects() == 1 && mygIsFirstInstance == 1) postFirstInstance();
}

template <class Sub, unsigned int T, unsigned int N>
KxVisibilityEffect<Sub, T, N>::~KxVisibilityEffect() = default;

template <class Sub, unsigned int T, unsigned int N>
QbString KxVisibilityEffect<Sub, T, N>::getDefaultName() const {
    return KxSubEffectFamily::moduleString("visibility", N);
}

template <class Sub, unsigned int T, unsigned int N>
void KxVisibilityEffect<Sub, T, N>::setUpEffectPolicy() {
    // okToApply may have made the policy before any effect existed; replacing it would lose what
    // it already holds.
    if (mygPolicy) return;
    mygPolicy = new KxEffectPolicy;
    mygPolicy->setModifyFlag(KxEffectPolicy::VISIBILITY, TRUE);
}

template <class Sub, unsigned int T, unsigned int N>
void KxVisibilityEffect<Sub, T, N>::postFirstInstance() {
    // Must run once per instantiation: the policy is shared, so adding the interface again for a
    // second effect would repeat its entries.
    getSubEffect(0)->addInterfaceToPolicy(*mygPolicy, 0);
    mygIsFirstInstance = 0;
}

template <class Sub, unsigned int T, unsigned int N>
int KxVisibilityEffect<Sub, T, N>::setUpClass() {
    if (mygIsFirstInstance == 1) setUpEffectPolicy();
    setUpPropertyTable();
    if (mygIsFirstInstance == 1 && getNumSubEffects() == 1) postFirstInstance();
    return 1;
}

template <class Sub, unsigned int T, unsigned int N>
void KxVisibilityEffect<Sub, T, N>::genVrml() {
    auto* sub = new Sub(getMetaMgr());
    if (sub->getProtoDef() == nullptr) {
        // With no PROTO definition the sub-effect is discarded before it is added, so the effect
        // ends with zero sub-effects and the constructor skips postFirstInstance.
        sub->destroy();
        delete sub;
        return;
    }
    sub->genVrml();
    addSubEffect(sub);
    setUpPropertyTable();
    addInternalRoutes();
}

template <class Sub, unsigned int T, unsigned int N>
int KxVisibilityEffect<Sub, T, N>::setAsset(KxAsset* asset, uint32_t slot) {
    // There is one asset slot; any other slot number gives 0 without reaching the base class.
    return slot == 0 ? KxEffect::setAsset(asset, 0) : 0;
}

template <class Sub, unsigned int T, unsigned int N>
long KxVisibilityEffect<Sub, T, N>::getTapIndex(TapType type) const {
    if (type == TAP_START) return findInputIndex(QbString("start"));
    if (type == TAP_START_TIME) return findOutputIndex(QbString("startTime"));
    return KxEffect::getTapIndex(type);
}

template <class Sub, unsigned int T, unsigned int N>
KxEffect::TapType KxVisibilityEffect<Sub, T, N>::getInputTapTypeFromIndex(long index) {
    // The sign is tested before the cast, since -1 would become 4294967295 as uint32_t. Negative
    // indices go on to the base class, which has its own meanings for some of them.
    const KxEffectPolicy::ConnectionDesc* input =
        index >= 0 && mygPolicy ? mygPolicy->getInput(static_cast<uint32_t>(index)) : nullptr;
    if (input != nullptr && input->name == QbString("start")) return TAP_START;
    return KxEffect::getInputTapTypeFromIndex(index);
}

template <class Sub, unsigned int T, unsigned int N>
KxEffect::TapType KxVisibilityEffect<Sub, T, N>::getOutputTapTypeFromIndex(long index) {
    const KxEffectPolicy::ConnectionDesc* output =
        index >= 0 && mygPolicy ? mygPolicy->getOutput(static_cast<uint32_t>(index)) : nullptr;
    if (output != nullptr && output->name == QbString("startTime")) return TAP_START_TIME;
    return KxEffect::getOutputTapTypeFromIndex(index);
}

template <class Sub, unsigned int T, unsigned int N>
int KxVisibilityEffect<Sub, T, N>::okToApply(KxAsset* asset) {
    // Callable with no effect made yet, so the policy may hold only the visibility flag here. The
    // first-instance flag is left alone, and the first effect still adds its interface.
    setUpEffectPolicy();
    return mygPolicy->okToApply(asset);
}

// The member bodies are in this source file only, so other sources link against these two
// instantiations. The numbers are the title and name string ids: 1 and 7 for show, 6 and 8 for
// hide.
template class KxVisibilityEffect<KxShowSubEffect, 1, 7>;
template class KxVisibilityEffect<KxHideSubEffect, 6, 8>;

KxElement* KxShowEffect::createInstance(KxMetaMgr* meta) {
    return new (std::nothrow) KxShowEffect(meta);
}

KxElement* KxHideEffect::createInstance(KxMetaMgr* meta) {
    return new (std::nothrow) KxHideEffect(meta);
}

const QbString& KxCreateShowCmd::doGetType() {
    static const QbString type("KxCreateShowCmd");
    return type;
}

const QbString& KxCreateHideCmd::doGetType() {
    static const QbString type("KxCreateHideCmd");
    return type;
}

void RegisterKxVisibilityDll() { KxResourceMgr::Register(QbString("visibility")); }

void RegisterVisibilityEffect() {
    const QbString module("visibility");
    QbCmdRegistryHandle registry;
    // The command is registered under the same type string that addEffectType receives, which is
    // how an effect type leads to its create command.
    registry.registerCmd(new KxCreateShowCmd(KxCreateShowCmd::doGetType(), nullptr));
    KxEffectMgr::addEffectType(QbString("KxShowEffect"), KxCreateShowCmd::doGetType(),
                               &KxShowEffect::okToApply, module, KxShowEffect::kNameString);
    registry.registerCmd(new KxCreateHideCmd(KxCreateHideCmd::doGetType(), nullptr));
    KxEffectMgr::addEffectType(QbString("KxHideEffect"), KxCreateHideCmd::doGetType(),
                               &KxHideEffect::okToApply, module, KxHideEffect::kNameString);
}

static KxSubEffectFamily::LibraryTask kxVisibilityDllTask("FuncRegisterKxVisibilityDll", 10,
                                                          &RegisterKxVisibilityDll);
static KxSubEffectFamily::LibraryTask kxVisibilityEffectTask("FuncRegisterVisibilityEffect", 11,
                                                             &RegisterVisibilityEffect);
