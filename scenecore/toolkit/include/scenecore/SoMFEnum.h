#pragma once
// List field of enumeration values, read and written by name.

#include <scenecore/SbName.h>
#include <scenecore/SoSubField.h>

class SoMFEnum : public SoMField {
    SO_MFIELD_HEADER(SoMFEnum, int, int)

public:
    // Names the class's tables lack change nothing.
    void set1Value(int index, const SbName& name);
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
