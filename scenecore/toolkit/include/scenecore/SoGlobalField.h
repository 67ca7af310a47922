#pragma once
// A named field that belongs to no node: a process-wide registry maps names
// to global fields, each wrapping one field of any type. Other fields
// connect from them, scene files define them, and the database keeps its
// real-time clock in one. They live until the process ends unless a rename
// releases them.

#include <scenecore/SoFieldContainer.h>
#include <scenecore/SoSFName.h>

class SbDict;

class SoGlobalField : public SoFieldContainer {
public:
    static void initClass();
    static SoType getClassTypeId() { return classTypeId; }
    SoType getTypeId() const override { return classTypeId; }

    // The global field of that name and type, created when absent; null
    // when the name is taken by another type or the type is no field type.
    static SoGlobalField* create(const SbName& name, SoType type, SbBool& alreadyExists);
    // A global field around a field made by the caller (null when the name
    // is taken); it owns the field from then on.
    static SoGlobalField* create(const SbName& name, SoField* field);
    static SoGlobalField* find(const SbName& name);
    // Reads a definition (what follows the record's brace); an existing
    // global field keeps its value.
    static SoGlobalField* read(SoInput* in);

    SoField* getMyField() const { return value_; }
    // Takes the name, releasing another global field that had it.
    void changeName(const SbName& newName);

    SbName getName() const override;
    const SoFieldData* getFieldData() const override { return fieldData_; }
    void writeInstance(SoOutput* out) override;
    // Always counted as a reference of its own, so it is written in full.
    void addWriteReference(SoOutput* out, bool isFromField = false) override;

protected:
    ~SoGlobalField() override;
    // Global field records are read through read().
    bool readInstance(SoInput* in, unsigned short flags) override { return false; }

private:
    SoGlobalField(const SbName& name, SoField* field);

    static SbDict& nameDict();
    static SoType classTypeId;

    // Registered type name of the wrapped field; not in the field table.
    SoSFName type_;
    SoField* value_;
    SoFieldData* fieldData_;
};
