#pragma once
// Field holding one value of an enumeration, read and written by name. The
// names come from the declaring class's tables; a field made from a file's
// description learns the names it meets.

#include <scenecore/SbName.h>
#include <scenecore/SoSubField.h>

class SoSFEnum : public SoSField {
    SO_SFIELD_REQUIRED_HEADER(SoSFEnum)
    SO_SFIELD_CONSTRUCTOR_HEADER(SoSFEnum)
    SO_SFIELD_VALUE_HEADER(SoSFEnum, int, int)

public:
    // A name the class's tables lack changes nothing.
    void setValue(const SbName& name);
    // Attaches the class's tables (kept by reference, never freed here).
    void setEnums(int num, const int* values, const SbName* names);
    int getNumEnums() const { return numEnums; }

protected:
    virtual SbBool findEnumValue(const SbName& name, int& value);
    virtual SbBool findEnumName(int value, const SbName*& name) const;

    SbBool legalValuesSet = FALSE;
    int numEnums = 0;
    int* enumValues = nullptr;
    SbName* enumNames = nullptr;
};
