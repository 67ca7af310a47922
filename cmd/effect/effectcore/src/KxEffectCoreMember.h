#pragma once
// The definitions every member of the library shares, one expansion per class.

#include <assetkit/KxAssetFrame.h>
#include <effectcore/KxEffectCore.h>

#include <new>

namespace KxEffectCore {
// Loads the class's definition when it has none; while it is still missing,
// posts the missing-definition message with the PROTO name (each try posts).
void requireProtoDef(ZvProtoDef*& slot, const QbString& implFile, const QbString& protoName);
}  // namespace KxEffectCore

#define KX_EFFECTCORE_MEMBER_SOURCE(Class, implFile, protoName)                                  \
    KX_ELEMENT_SOURCE(Class, KxSubEffect, &Class::createInstance);                               \
    const QbString Class::mygImplFile(implFile);                                                 \
    const QbString Class::mygProtoName(protoName);                                               \
    ZvProtoDef* Class::mygProtoDef = nullptr;                                                    \
    const KxSubEffect::InsertionType Class::mygInsertType = KxSubEffect::INSERT_0;               \
    static KxAssetFrame::ProtoDefRelease kxProtoDefReleaseFor##Class(Class::mygProtoDef);        \
    Class::Class(KxMetaMgr* meta) : KxSubEffect(meta) {                                          \
        KxEffectCore::requireProtoDef(mygProtoDef, mygImplFile, mygProtoName);                   \
    }                                                                                            \
    Class::~Class() = default;                                                                   \
    KxElement* Class::createInstance(KxMetaMgr* meta) { return new (std::nothrow) Class(meta); } \
    void Class::loadProtoDef() {                                                                 \
        KxAssetFrame::loadProtoDef(mygProtoDef, mygImplFile, mygProtoName);                      \
    }                                                                                            \
    static_assert(true)
