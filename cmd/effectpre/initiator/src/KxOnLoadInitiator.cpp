/*
 * Builds an effect from two "OnLoad" instances that notify each other, and brings files that hold
 * a single instance up to that form. New initiators get both instances in genVrml, called from the
 * constructor; for older files reconnect inserts the second one and then places both in the
 * publish root. Sub-effect 0 is the opening instance and sub-effect 1 the closing one, and the
 * routes and the placement rely on that order.
 */
#include <framework/KxDocServices.h>
#include <framework/KxEffectPolicy.h>
#include <framework/KxMetaMgr.h>
#include <initiator/KxInitiatorSubEffects.h>
#include <initiator/KxOnLoadInitiator.h>
#include <scenecore/ZvGroup.h>
#include <scenecore/ZvProtoUse.h>
#include <scenecore/ZvRoute.h>

namespace {
constexpr unsigned int kOnLoadDefaultNameString = 6;

void destroyOnLoadSub(KxSubEffect* sub) {
    sub->destroy();
    delete sub;
}
}  // namespace

KX_ELEMENT_SOURCE(KxOnLoadInitiator, KxEffect, &KxOnLoadInitiator::createInstance);
KX_FAMILY_SUBEFFECT_SOURCE(KxOnLoadSubEffect, "onLoadProto.wrl", "OnLoad");

QbPtrTo<KxEffectPolicy> KxOnLoadInitiator::mygPolicy;
int KxOnLoadInitiator::mygIsFirstInstance = 1;

KxOnLoadInitiator::KxOnLoadInitiator(KxMetaMgr* meta) : KxEffect(meta) {
    setIsInitiator(1);
    if (meta == nullptr) return;
    if (mygIsFirstInstance == 1) setUpEffectPolicy();
    genVrml();
    // The interface is taken over only from a complete pair, so that the policy gets entries for
    // both indexes 0 and 1.
    if (getNumSubEffects() == 2 && mygIsFirstInstance == 1) postFirstInstance();
}

KxOnLoadInitiator::~KxOnLoadInitiator() = default;

KxElement* KxOnLoadInitiator::createInstance(KxMetaMgr* meta) {
    return new (std::nothrow) KxOnLoadInitiator(meta);
}

QbString KxOnLoadInitiator::getDefaultName() const {
    return KxSubEffectFamily::moduleString("initiator", kOnLoadDefaultNameString);
}

void KxOnLoadInitiator::setUpEffectPolicy() {
    if (!mygPolicy) mygPolicy = new KxEffectPolicy;
}

void KxOnLoadInitiator::postFirstInstance() {
    for (uint32_t i = 0; i < getNumSubEffects(); ++i)
        getSubEffect(i)->addInterfaceToPolicy(*mygPolicy, static_cast<int>(i));
    mygIsFirstInstance = 0;
}

int KxOnLoadInitiator::setUpClass() {
    if (mygIsFirstInstance == 1) setUpEffectPolicy();
    setUpPropertyTable();
    if (mygIsFirstInstance == 1 && getNumSubEffects() == 2) postFirstInstance();
    return 1;
}

int KxOnLoadInitiator::okToApply(KxAsset* asset) {
    setUpEffectPolicy();
    return mygPolicy->okToApply(asset);
}

void KxOnLoadInitiator::genVrml() {
    auto* first = new KxOnLoadSubEffect(getMetaMgr());
    auto* second = new KxOnLoadSubEffect(getMetaMgr());
    // It is both or neither: nothing has been added to the effect yet, so both objects can be
    // destroyed here and the count stays at 0.
    if (first->getProtoDef() == nullptr || second->getProtoDef() == nullptr) {
        destroyOnLoadSub(first);
        destroyOnLoadSub(second);
        return;
    }
    first->genVrml();
    second->genVrml();
    addSubEffect(first);
    addSubEffect(second);
    setUpPropertyTable();
    addInternalRoutes();
}

void KxOnLoadInitiator::addInternalRoutes() {
    KxSubEffect* a = getSubEffect(0);
    KxSubEffect* b = getSubEffect(1);
    // With a single instance there is nothing to connect, so the call does nothing.
    if (a == nullptr || b == nullptr) return;
    const QbString notify("notifyOtherProto");
    const QbString got("gotNotifyFromOtherProto");
    // The loop runs twice with the roles swapped: first from a's notifyOtherProto to b's
    // gotNotifyFromOtherProto, then from b to a.
    for (auto [from, to] : {std::pair{a, b}, std::pair{b, a}}) {
        SoField* out = from->findFieldByName(notify);
        SoField* in = to->findFieldByName(got);
        if (out != nullptr && in != nullptr) ZvRoute::add(out, in, TRUE, TRUE, TRUE);
    }
}

int KxOnLoadInitiator::reconnect(ZvCullingGroup* cullingGroup, int fileVersion) {
    // A file of version 16 is upgraded; one of version 17 already holds two instances and is left
    // as it is.
    const bool upgrade = fileVersion < kTwoInstanceFileVersion;
    if (upgrade) {
        auto* added = new KxOnLoadSubEffect(getMetaMgr());
        if (added->getProtoDef() == nullptr) {
            destroyOnLoadSub(added);
            return 0;
        }
        added->genVrml();
        // The second instance goes in at index 1 before the base class reconnects, so that the
        // base call finds the pair complete. A failure there returns 0 before the publish root is
        // touched.
        insertSubEffect(1, added);
    }
    if (!KxEffect::reconnect(cullingGroup, fileVersion)) return 0;
    if (upgrade) placeInPublishRoot();
    return 1;
}

// The first instance opens the published scene and the second closes it.
void KxOnLoadInitiator::placeInPublishRoot() {
    KxMetaMgr* meta = getMetaMgr();
    KxDocServices* doc = meta != nullptr ? meta->getDoc() : nullptr;
    ZvGroup* root = doc != nullptr ? doc->getPublishRoot() : nullptr;
    KxSubEffect* first = getSubEffect(0);
    KxSubEffect* second = getSubEffect(1);
    if (root == nullptr || first == nullptr || first->getProto() == nullptr) return;
    ZvProtoUse* opening = first->getProto();
    // The extra reference keeps the node alive between removeChild and insertChild, even if the
    // root held the last other one.
    opening->ref();
    if (const int at = root->findChild(opening); at >= 0) root->removeChild(at);
    // With children X, opening, Y, the node is found at 1 and removed, then put at 0, giving
    // opening, X, Y; the second instance is then added after them.
    root->insertChild(opening, 0);
    opening->unref();
    if (second != nullptr && second->getProto() != nullptr) root->addChild(second->getProto());
}
