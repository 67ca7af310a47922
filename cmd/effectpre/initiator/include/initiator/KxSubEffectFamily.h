#pragma once
// The machinery shared by the small sub-effect classes of the initiators and
// the show and hide effects: one PROTO definition per class, read on first
// need and kept until the library unloads; while it cannot be read, each new
// sub-effect reports the missing PROTO by name. KX_FAMILY_SUBEFFECT declares
// such a class, KX_FAMILY_SUBEFFECT_SOURCE defines it.

#include <basics/QbTaskRegistrar.h>
#include <framework/KxProtoFile.h>
#include <framework/KxSubEffect.h>

#include <cstdint>
#include <new>

namespace KxSubEffectFamily {

// 61495 of "fieldsheet": a PROTO the effect needs could not be read.
inline constexpr unsigned long kMissingProtoMessage = 61495;

// Reads when `slot` is empty; when it stays empty posts the missing-PROTO
// message with the PROTO name. True when there is a definition.
bool requireProtoDef(ZvProtoDef*& slot, const QbString& implFile, const QbString& protoName);

// Registers a start-up task of the given priority while the library is
// loaded (10: resource module, 11: effect types) and takes it back by name.
using LibraryTask = QbStartupTask;

// String `id` of the module, empty when missing.
QbString moduleString(const char* module, unsigned int id);

}  // namespace KxSubEffectFamily

#define KX_FAMILY_SUBEFFECT(Class, insertion)                                     \
    class Class : public KxSubEffect {                                            \
        KX_ELEMENT_HEADER()                                                       \
    public:                                                                       \
        static const QbString mygImplFile;                                        \
        static const QbString mygProtoName;                                       \
        static ZvProtoDef* mygProtoDef;                                           \
        static constexpr InsertionType mygInsertType = insertion;                 \
        explicit Class(KxMetaMgr* meta);                                          \
        static KxElement* createInstance(KxMetaMgr* meta);                        \
        static void loadProtoDef();                                               \
        ZvProtoDef* getProtoDef() const override { return mygProtoDef; }          \
        InsertionType getInsertionType() const override { return mygInsertType; } \
    }

#define KX_FAMILY_SUBEFFECT_SOURCE(Class, implFile, protoName)                                   \
    KX_ELEMENT_SOURCE(Class, KxSubEffect, &Class::createInstance);                               \
    const QbString Class::mygImplFile(implFile);                                                 \
    const QbString Class::mygProtoName(protoName);                                               \
    ZvProtoDef* Class::mygProtoDef = nullptr;                                                    \
    static KxProtoDefRelease kxProtoReleaseFor##Class(Class::mygProtoDef);                       \
    Class::Class(KxMetaMgr* meta) : KxSubEffect(meta) {                                          \
        KxSubEffectFamily::requireProtoDef(mygProtoDef, mygImplFile, mygProtoName);              \
    }                                                                                            \
    KxElement* Class::createInstance(KxMetaMgr* meta) { return new (std::nothrow) Class(meta); } \
    void Class::loadProtoDef() { KxLoadProtoDefInto(mygProtoDef, mygImplFile, mygProtoName); }
