#include <ease/KxEaseSubEffect.h>

#include <managers/KxErrorMgr.h>
#include <scenecore/ZvProtoDef.h>

const char* const KxEaseSubEffect::mygImplFile = "easeProto.wrl";
const char* const KxEaseSubEffect::mygProtoName = "Ease";
ZvProtoDef* KxEaseSubEffect::mygProtoDef = nullptr;
// The shared definition's reference goes when the library unloads.
KxProtoDefRelease KxEaseSubEffect::mygProtoDefRelease(KxEaseSubEffect::mygProtoDef);

KX_ELEMENT_SOURCE(KxEaseSubEffect, KxSubEffect, &KxEaseSubEffect::createInstance);

namespace {
constexpr unsigned long kEaseProtoMissing = 61495;
}  // namespace

KxEaseSubEffect::KxEaseSubEffect(KxMetaMgr* meta) : KxSubEffect(meta) {
    // The loader hands over one reference, the one the class keeps; a
    // failed load is tried again by the next instance.
    if (mygProtoDef == nullptr)
        KxLoadProtoDefInto(mygProtoDef, QbString(mygImplFile), QbString(mygProtoName));
    if (mygProtoDef == nullptr)
        KxErrorMgr::postErrorMessage(QbString("fieldsheet"), kEaseProtoMissing, mygProtoName, 0);
}

KxEaseSubEffect::~KxEaseSubEffect() = default;

KxElement* KxEaseSubEffect::createInstance(KxMetaMgr* meta) { return new KxEaseSubEffect(meta); }
