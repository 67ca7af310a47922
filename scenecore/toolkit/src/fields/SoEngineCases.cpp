/*
 * Gives each supported list field type a small number and uses it to choose the typed code for
 * copying lists, setting single values and finding the matching single-value type. The functions
 * expand the same list of kinds into their branches, so a kind added there reaches all of them.
 * Two helpers read and check the type that a list engine is created with.
 */
#include "SoEngineCases.h"

#include <scenecore/SoFields.h>

namespace SoEngineCases {

namespace {
// The kinds count up from 0 in list order, so Float is 4 and Vec4f is 19. The unsupported number
// 20 equals the length of the list and must move when a kind is added.
enum Kind {
#define KIND_ENUM(kind) k##kind,
    SO_FIELD_KINDS(KIND_ENUM)
#undef KIND_ENUM
};
}  // namespace

int caseOf(SoType listType) {
#define KIND_CASE(kind) \
    if (listType == SoMF##kind::getClassTypeId()) return k##kind;
    SO_FIELD_KINDS(KIND_CASE)
#undef KIND_CASE
    return kUnsupported;
}

SoType singleTypeOf(int kind) {
    switch (kind) {
#define KIND_TYPE(kind) \
    case k##kind: return SoSF##kind::getClassTypeId();
        SO_FIELD_KINDS(KIND_TYPE)
#undef KIND_TYPE
        default: return SoType::badType();
    }
}

// The casts are unchecked, so both fields must really have the list type that caseOf turned into
// this number. An unsupported number copies nothing.
void copyValues(int kind, SoMField* to, int start, const SoMField* from) {
    switch (kind) {
#define KIND_COPY(kind)                                                                         \
    case k##kind: {                                                                             \
        auto* source = static_cast<const SoMF##kind*>(from);                                    \
        static_cast<SoMF##kind*>(to)->setValues(start, source->getNum(), source->getValues(0)); \
        break;                                                                                  \
    }
        SO_FIELD_KINDS(KIND_COPY)
#undef KIND_COPY
        default: break;
    }
}

// The target must be of the type singleTypeOf gives for this number, and the index must lie within
// the source list.
void setSingle(int kind, SoField* to, const SoMField* from, int index) {
    switch (kind) {
#define KIND_SET(kind)                                                                          \
    case k##kind:                                                                               \
        static_cast<SoSF##kind*>(to)->setValue((*static_cast<const SoMF##kind*>(from))[index]); \
        break;
        SO_FIELD_KINDS(KIND_SET)
#undef KIND_SET
        default: break;
    }
}

}  // namespace SoEngineCases

#include <scenecore/SoError.h>
#include <scenecore/SoInput.h>

namespace SoEngineCases {

bool readListType(SoInput* in, SoSFName& typeField, const char* className, SoType& type) {
    SbName keyword;
    if (!in->read(keyword, TRUE) || keyword != "type" || !typeField.read(in, "type")) {
        SoReadError::post(in, "%s is missing type field", className);
        return false;
    }
    type = SoType::fromName(typeField.getValue());
    if (type.isBad() || !type.isDerivedFrom(SoMField::getClassTypeId())) {
        SoReadError::post(in, "\"%s\" is not a type of MField", typeField.getValue().getString());
        return false;
    }
    return true;
}

SoType creatableListType(SoType type) {
    // The list base type passes the derivation test but is abstract, hence the separate question
    // whether instances can be made.
    if (type.isBad() || !type.isDerivedFrom(SoMField::getClassTypeId()) ||
        !type.canCreateInstance())
        return SoType::badType();
    return type;
}

}  // namespace SoEngineCases
