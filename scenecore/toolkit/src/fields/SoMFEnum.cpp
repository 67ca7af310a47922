/*
 * Stores multiple enum or bit mask values as ints and converts them to and from names when they
 * are read, written or set by name. The name table lives in the field's own members, and both
 * classes reach it through a temporary SoEnumTable. SoMFBitMask inherits storage, table and
 * destructor from SoMFEnum and replaces just the reading and writing of one value.
 */
#include <scenecore/SoMFBitMask.h>
#include <scenecore/SoMFEnum.h>

#include <scenecore/SoError.h>

#include "SoEnumTable.h"

// Casts away const so that const methods such as findEnumName and write1Value can build the table
// view too.
#define ENUM_TABLE(field)                                                                    \
    SoEnumTable {                                                                            \
        const_cast<SbBool&>((field)->legalValuesSet), const_cast<int&>((field)->numEnums),   \
            const_cast<int*&>((field)->enumValues), const_cast<SbName*&>((field)->enumNames) \
    }

SO_MFIELD_REQUIRED_SOURCE(SoMFEnum)
SO_MFIELD_VALUE_SOURCE(SoMFEnum, int, int)
SO_MFIELD_ALLOC_SOURCE(SoMFEnum, int)
SO_FIELD_INIT_CLASS(SoMFEnum, SoMField)

SoMFEnum::SoMFEnum() = default;

SoMFEnum::~SoMFEnum() {
    prepareForDestruction();
    deleteAllValues();
    // The table is released here for SoMFBitMask as well, whose own destructor adds nothing.
    ENUM_TABLE(this).release();
}

void SoMFEnum::set1Value(int index, const SbName& name) {
    int newValue;
    // An unknown name leaves the field unchanged and sends no notification.
    if (findEnumValue(name, newValue)) set1Value(index, newValue);
}

void SoMFEnum::setValue(const SbName& name) {
    int newValue;
    if (findEnumValue(name, newValue)) setValue(newValue);
}

void SoMFEnum::setEnums(int count, const int* valueList, const SbName* names) {
    ENUM_TABLE(this).attach(count, valueList, names);
}

SbBool SoMFEnum::findEnumValue(const SbName& name, int& result) {
    // SoMFBitMask inherits this lookup, so the table is told which kind of field is asking.
    return ENUM_TABLE(this).findValue(name, result, isOfType(SoMFBitMask::getClassTypeId()));
}

SbBool SoMFEnum::findEnumName(int v, const SbName*& name) const {
    return ENUM_TABLE(this).findName(v, name);
}

SbBool SoMFEnum::read1Value(SoInput* in, int index) {
    return ENUM_TABLE(this).readEnum(in, values[index], "SoMFEnum");
}

void SoMFEnum::write1Value(SoOutput* out, int index) const {
    if (!ENUM_TABLE(this).writeEnum(out, values[index]))
        SoDebugError::post("SoMFEnum::write1Value", "Illegal value (%d) in field at index %d",
                           values[index], index);
}

SO_MFIELD_REQUIRED_SOURCE(SoMFBitMask)
SO_FIELD_INIT_CLASS(SoMFBitMask, SoMFEnum)

SoMFBitMask::SoMFBitMask() = default;

SoMFBitMask::~SoMFBitMask() = default;

SbBool SoMFBitMask::read1Value(SoInput* in, int index) {
    return ENUM_TABLE(this).readBitMask(in, values[index], "SoMFBitMask");
}

void SoMFBitMask::write1Value(SoOutput* out, int index) const {
    int left = ENUM_TABLE(this).writeBitMask(out, values[index]);
    // Leftover bits are reported, not treated as a failed write.
    if (left != 0)
        SoDebugError::post("SoMFBitMask::write1Value", "unable to write some bits (%#x)", left);
}
