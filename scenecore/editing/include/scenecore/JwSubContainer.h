#pragma once
// The members every command and undo item class shares, written once: its
// run-time type, the class's field table (built by its first instance from
// the parent class's) and adding argument fields with their defaults. The
// same shape as the node macros, for field containers that are not nodes.

#include <scenecore/SoFieldContainer.h>
#include <scenecore/SoFieldData.h>
#include <scenecore/SoType.h>

#define JW_CONTAINER_ABSTRACT_HEADER(className)                            \
public:                                                                    \
    static SoType getClassTypeId() { return classTypeId; }                 \
    SoType getTypeId() const override { return classTypeId; }              \
    static const SoFieldData* getFieldDataPtr() { return fieldData; }      \
    const SoFieldData* getFieldData() const override { return fieldData; } \
                                                                           \
private:                                                                   \
    static SoType classTypeId;                                             \
    static SbBool firstInstance;                                           \
    static SoFieldData* fieldData;                                         \
    static const SoFieldData* parentFieldData();                           \
                                                                           \
public:

#define JW_CONTAINER_HEADER(className)      \
    JW_CONTAINER_ABSTRACT_HEADER(className) \
    static void* createInstance();

#define JW_CONTAINER_ABSTRACT_SOURCE(className, parentClass) \
    SoType className::classTypeId = SoType::badType();       \
    SbBool className::firstInstance = FALSE;                 \
    SoFieldData* className::fieldData = nullptr;             \
    const SoFieldData* className::parentFieldData() { return parentClass::getFieldDataPtr(); }

// For a class directly below SoFieldContainer: its table starts empty.
#define JW_CONTAINER_BASE_SOURCE(className)            \
    SoType className::classTypeId = SoType::badType(); \
    SbBool className::firstInstance = FALSE;           \
    SoFieldData* className::fieldData = nullptr;       \
    const SoFieldData* className::parentFieldData() { return nullptr; }

#define JW_CONTAINER_SOURCE(className, parentClass)      \
    JW_CONTAINER_ABSTRACT_SOURCE(className, parentClass) \
    void* className::createInstance() { return new className; }

// First in every constructor: the class's table, built once.
#define JW_CONTAINER_CONSTRUCTOR(className)                                \
    do {                                                                   \
        firstInstance = fieldData == nullptr;                              \
        if (firstInstance) fieldData = new SoFieldData(parentFieldData()); \
    } while (0)

// Adds a field with its default value (in parentheses, as for setValue).
#define JW_CONTAINER_ADD_FIELD(fieldName, defaultValue)                             \
    do {                                                                            \
        if (firstInstance) fieldData->addField(this, #fieldName, &this->fieldName); \
        this->fieldName.setValue defaultValue;                                      \
        this->fieldName.setDefault(TRUE);                                           \
        this->fieldName.setContainer(this);                                         \
    } while (0)
