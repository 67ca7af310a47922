#pragma once
// The name tables of enum and bit-mask fields, shared by the single-value and
// list forms.

#include <scenecore/SbBasic.h>
#include <scenecore/SbName.h>

class SoInput;
class SoOutput;

struct SoEnumTable {
    SbBool& legalValuesSet;
    int& numEnums;
    int*& values;
    SbName*& names;

    // A field with its own tables learns an unknown name: the next number,
    // or the next bit for bit masks.
    SbBool findValue(const SbName& name, int& value, SbBool bitMask) const;
    SbBool findName(int value, const SbName*& name) const;
    void attach(int num, const int* newValues, const SbName* newNames) const;
    // Frees tables the field built itself.
    void release() const;

    // Enum value: one name ("Unknown <className> enumeration value").
    SbBool readEnum(SoInput* in, int& value, const char* className) const;
    SbBool writeEnum(SoOutput* out, int value) const;
    // Bit mask: a name, or names joined by "|" in parentheses.
    SbBool readBitMask(SoInput* in, int& value, const char* className) const;
    // Returns the bits no name could express.
    int writeBitMask(SoOutput* out, int value) const;
};
