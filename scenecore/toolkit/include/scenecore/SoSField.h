#pragma once
// Abstract base of the fields that hold one value.

#include <scenecore/SoField.h>

class SoSField : public SoField {
public:
    ~SoSField() override = default;

    static void initClass();
    static SoType getClassTypeId() { return classTypeId; }
    // Abstract: yields nothing.
    static void* createInstance() { return nullptr; }

protected:
    SoSField() = default;

private:
    static SoType classTypeId;
};
