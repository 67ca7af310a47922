#pragma once
// The members every node class with fields shares, written once: type
// registration with the next action-method index, the class's field table
// (built by its first instance from the parent class's) and its
// enumerations, and adding fields with their defaults.

#include <scenecore/SoFieldData.h>
#include <scenecore/SoNode.h>

#define SO_NODE_ABSTRACT_HEADER(className)                                 \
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

#define SO_NODE_HEADER(className)      \
    SO_NODE_ABSTRACT_HEADER(className) \
    static void* createInstance();

#define SO_NODE_ABSTRACT_SOURCE(className, parentClass) \
    SoType className::classTypeId = SoType::badType();  \
    SbBool className::firstInstance = FALSE;            \
    SoFieldData* className::fieldData = nullptr;        \
    const SoFieldData* className::parentFieldData() { return parentClass::getFieldDataPtr(); }

#define SO_NODE_SOURCE(className, parentClass)      \
    SO_NODE_ABSTRACT_SOURCE(className, parentClass) \
    void* className::createInstance() { return new className; }

// Inside initClass: the type, below the parent class's, with the next index.
#define SO_NODE_INIT_CLASS(className, parentClass, typeName) \
    classTypeId =                                            \
        createNodeType(parentClass::getClassTypeId(), typeName, &className::createInstance)

#define SO_NODE_INIT_ABSTRACT_CLASS(className, parentClass, typeName) \
    classTypeId = createNodeType(parentClass::getClassTypeId(), typeName, nullptr)

// First in every constructor: the class's table, built once.
#define SO_NODE_CONSTRUCTOR(className)                                     \
    do {                                                                   \
        firstInstance = fieldData == nullptr;                              \
        if (firstInstance) fieldData = new SoFieldData(parentFieldData()); \
    } while (0)

// Last in the constructor of a class the toolkit defines itself.
#define SO_NODE_IS_BUILT_IN() (isBuiltIn = TRUE)

// Adds a field with its default value (in parentheses, as for setValue).
#define SO_NODE_ADD_FIELD(fieldName, defaultValue)                                  \
    do {                                                                            \
        if (firstInstance) fieldData->addField(this, #fieldName, &this->fieldName); \
        this->fieldName.setValue defaultValue;                                      \
        this->fieldName.setDefault(TRUE);                                           \
        this->fieldName.setContainer(this);                                         \
    } while (0)

#define SO_NODE_DEFINE_ENUM_VALUE(enumType, enumValue)                                \
    do {                                                                              \
        if (firstInstance) fieldData->addEnumValue(#enumType, #enumValue, enumValue); \
    } while (0)

// Gives an enumeration or bit-mask field the names of the class's enumeration.
#define SO_NODE_SET_SF_ENUM_TYPE(fieldName, enumType)             \
    do {                                                          \
        int _num;                                                 \
        const int* _values;                                       \
        const SbName* _names;                                     \
        fieldData->getEnumData(#enumType, _num, _values, _names); \
        this->fieldName.setEnums(_num, _values, _names);          \
    } while (0)
