/*
 * Fields that hold an int but are read and written by name: a single enumerant in SoSFEnum, a set
 * of bits in SoSFBitMask. The name table lives in the field's members, and lookup, reading and
 * writing go through a temporary SoEnumTable built over them.
 */
#include <scenecore/SoSFBitMask.h>
#include <scenecore/SoSFEnum.h>

#include <scenecore/SoError.h>

#include "SoEnumTable.h"

// The const_casts let const methods such as writeValue build the table as well.
#define ENUM_TABLE(field)                                                                    \
    SoEnumTable {                                                                            \
        const_cast<SbBool&>((field)->legalValuesSet), const_cast<int&>((field)->numEnums),   \
            const_cast<int*&>((field)->enumValues), const_cast<SbName*&>((field)->enumNames) \
    }

SO_SFIELD_REQUIRED_SOURCE(SoSFEnum)
SO_SFIELD_VALUE_SOURCE(SoSFEnum, int, int)
SO_FIELD_INIT_CLASS(SoSFEnum, SoSField)

SoSFEnum::SoSFEnum() : value(0) {}

SoSFEnum::~SoSFEnum() {
    prepareForDestruction();
    ENUM_TABLE(this).release();
}

// An unknown name leaves the field as it was, because setValue is reached only after a successful
// lookup.
void SoSFEnum::setValue(const SbName& name) {
    int newValue;
    if (findEnumValue(name, newValue)) setValue(newValue);
}

void SoSFEnum::setEnums(int num, const int* values, const SbName* names) {
    ENUM_TABLE(this).attach(num, values, names);
}

SbBool SoSFEnum::findEnumValue(const SbName& name, int& result) {
    // SoSFBitMask inherits this method, so the lookup is told which kind of field is asking.
    return ENUM_TABLE(this).findValue(name, result, isOfType(SoSFBitMask::getClassTypeId()));
}

SbBool SoSFEnum::findEnumName(int v, const SbName*& name) const {
    return ENUM_TABLE(this).findName(v, name);
}

SbBool SoSFEnum::readValue(SoInput* in) {
    // Read into a local so that a failed read keeps the old value.
    int newValue;
    if (!ENUM_TABLE(this).readEnum(in, newValue, "SoSFEnum")) return FALSE;
    value = newValue;
    return TRUE;
}

void SoSFEnum::writeValue(SoOutput* out) const {
    const SoEnumTable table = ENUM_TABLE(this);
    // A described field that never met a name holds 0 and is no error.
    const bool untouched = !table.legalValuesSet && table.numEnums == 0 && value == 0;
    if (!table.writeEnum(out, value) && !untouched)
        SoDebugError::post("SoSFEnum::writeValue", "Illegal value (%d) in field", value);
}

SO_SFIELD_REQUIRED_SOURCE(SoSFBitMask)
SO_FIELD_INIT_CLASS(SoSFBitMask, SoSFEnum)

SoSFBitMask::SoSFBitMask() = default;

SoSFBitMask::~SoSFBitMask() = default;

SbBool SoSFBitMask::readValue(SoInput* in) {
    int newValue;
    if (!ENUM_TABLE(this).readBitMask(in, newValue, "SoSFBitMask")) return FALSE;
    value = newValue;
    return TRUE;
}

void SoSFBitMask::writeValue(SoOutput* out) const {
    // The result holds the bits that could not be written; 0 means the whole value went out.
    int left = ENUM_TABLE(this).writeBitMask(out, value);
    if (left != 0)
        SoDebugError::post("SoSFBitMask::writeValue", "unable to write some bits (%#x)", left);
}
