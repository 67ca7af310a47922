#pragma once
// The table describing the fields of a container class: each field's name
// and place inside an instance, and the named values of the class's enum
// types. One table serves every instance of a class; containers whose fields
// come from a file keep one of their own. Reads, writes and copies all
// fields of a container.

#include <cstdint>

#include <scenecore/SbBasic.h>
#include <scenecore/SbName.h>
#include <scenecore/SbPList.h>

class SoField;
class SoFieldContainer;
class SoInput;
class SoOutput;

class SoFieldData {
public:
    SoFieldData() = default;
    explicit SoFieldData(int numFields) : fields_(numFields) {}
    SoFieldData(const SoFieldData& other);
    // A copy of `other`, or an empty table for null.
    explicit SoFieldData(const SoFieldData* other);
    ~SoFieldData();
    SoFieldData& operator=(const SoFieldData& other);

    void addField(SoFieldContainer* container, const char* name, const SoField* field);
    // Takes one entry out (later entries move down); the field is left alone.
    void removeField(int index);
    // Appends copies of another table's entries.
    void copy(const SoFieldData* other);

    int getNumFields() const { return fields_.getLength(); }
    const SbName& getFieldName(int index) const;
    SoField* getField(const SoFieldContainer* container, int index) const;
    // -1 when the field is not one of the container's.
    int getIndex(const SoFieldContainer* container, const SoField* field) const;

    void addEnumValue(const char* typeName, const char* valueName, int value);
    // 0 and nulls for an unknown type.
    void getEnumData(const char* typeName, int& num, const int*& values,
                     const SbName*& names) const;

    // Reads every field of the container (names, values, descriptions).
    SbBool read(SoInput* in, SoFieldContainer* container, SbBool errorOnUnknownField,
                SbBool& notBuiltIn) const;
    // Reads the field whose name was just read; foundName tells whether the
    // container has it (TRUE is returned when it has not).
    SbBool read(SoInput* in, SoFieldContainer* container, const SbName& fieldName,
                SbBool& foundName) const;
    void write(SoOutput* out, const SoFieldContainer* container) const;
    void writeFieldDescriptions(SoOutput* out, const SoFieldContainer* container) const;
    SbBool readFieldDescriptions(SoInput* in, SoFieldContainer* container,
                                 int numDescriptions) const;

    // Whether every field of c1 equals its counterpart in c2.
    SbBool isSame(const SoFieldContainer* c1, const SoFieldContainer* c2) const;
    // Copies values (and, when asked, connections) of one container onto
    // another of the same layout.
    void overlay(SoFieldContainer* to, const SoFieldContainer* from, SbBool copyConnections) const;
    // For a container whose fields come from a file: adds to this table,
    // owned by `to`, a copy of every field of `from` under the same name.
    void addCopiesOf(SoFieldContainer* to, const SoFieldContainer* from, SbBool copyConnections);

private:
    struct FieldEntry;
    struct EnumEntry;

    SbBool readFieldsByCount(SoInput* in, SoFieldContainer* container, int count) const;
    SbBool readDescriptionList(SoInput* in, SoFieldContainer* container, int count) const;
    SbBool addDescribedField(SoInput* in, SoFieldContainer* container, const SbName& typeName,
                             const SbName& fieldName) const;
    void clear();

    SbPList fields_;
    SbPList enums_;
};
