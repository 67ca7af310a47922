#pragma once
// The members every engine class shares, written once: type registration,
// the class's input and output tables (built by its first instance from its
// parent's), adding inputs and outputs, and writing a value to every field
// connected from an output.

#include <scenecore/SoEngine.h>
#include <scenecore/SoEngineOutput.h>
#include <scenecore/SoFieldData.h>

#define SO_ENGINE_TYPE_HEADER(className)                                       \
public:                                                                        \
    static SoType getClassTypeId() { return classTypeId; }                     \
    SoType getTypeId() const override { return classTypeId; }                  \
    static const SoFieldData* getInputDataPtr() { return inputData; }          \
    static const SoEngineOutputData* getOutputDataPtr() { return outputData; } \
                                                                               \
private:                                                                       \
    static SoType classTypeId;                                                 \
    static SbBool firstInstance;                                               \
    static SoFieldData* inputData;                                             \
    static SoEngineOutputData* outputData;                                     \
    static const SoFieldData* parentInputData();                               \
    static const SoEngineOutputData* parentOutputData();

#define SO_ENGINE_ABSTRACT_HEADER(className)                               \
    SO_ENGINE_TYPE_HEADER(className)                                       \
                                                                           \
public:                                                                    \
    const SoFieldData* getFieldData() const override { return inputData; } \
    const SoEngineOutputData* getOutputData() const override { return outputData; }

#define SO_ENGINE_HEADER(className)      \
    SO_ENGINE_ABSTRACT_HEADER(className) \
                                         \
public:                                  \
    static void* createInstance();

// For engines whose inputs and outputs depend on construction or on the
// file: the class declares getFieldData and getOutputData for its own
// per-instance tables.
#define SO_ENGINE_INSTANCE_HEADER(className) \
    SO_ENGINE_TYPE_HEADER(className)         \
                                             \
public:                                      \
    static void* createInstance();

#define SO_ENGINE_ABSTRACT_SOURCE(className, parentClass)                                      \
    SoType className::classTypeId = SoType::badType();                                         \
    SbBool className::firstInstance = FALSE;                                                   \
    SoFieldData* className::inputData = nullptr;                                               \
    SoEngineOutputData* className::outputData = nullptr;                                       \
    const SoFieldData* className::parentInputData() { return parentClass::getInputDataPtr(); } \
    const SoEngineOutputData* className::parentOutputData() {                                  \
        return parentClass::getOutputDataPtr();                                                \
    }

#define SO_ENGINE_SOURCE(className, parentClass)      \
    SO_ENGINE_ABSTRACT_SOURCE(className, parentClass) \
    void* className::createInstance() { return new className; }

// Registers the type under typeName, below the parent class's type.
#define SO_ENGINE_INIT_CLASS(className, parentClass, typeName) \
    classTypeId =                                              \
        SoType::createType(parentClass::getClassTypeId(), typeName, &className::createInstance)

#define SO_ENGINE_INIT_ABSTRACT_CLASS(className, parentClass, typeName) \
    classTypeId = SoType::createType(parentClass::getClassTypeId(), typeName)

// First in every constructor: the class's tables, built once.
#define SO_ENGINE_CONSTRUCTOR(className)                             \
    do {                                                             \
        isBuiltIn = TRUE;                                            \
        firstInstance = inputData == nullptr;                        \
        if (firstInstance) {                                         \
            inputData = new SoFieldData(parentInputData());          \
            outputData = new SoEngineOutputData(parentOutputData()); \
        }                                                            \
    } while (0)

// Adds an input with its default value (in parentheses, as for setValue).
#define SO_ENGINE_ADD_INPUT(inputName, defaultValue)                                \
    do {                                                                            \
        if (firstInstance) inputData->addField(this, #inputName, &this->inputName); \
        this->inputName.setValue defaultValue;                                      \
        this->inputName.setContainer(this);                                         \
    } while (0)

#define SO_ENGINE_ADD_OUTPUT(outputName, type)                                                   \
    do {                                                                                         \
        if (firstInstance)                                                                       \
            outputData->addOutput(this, #outputName, &this->outputName, type::getClassTypeId()); \
        this->outputName.setContainer(this);                                                     \
    } while (0)

// Sets a value on every connected field that is not read-only: `code` is a
// member call on the field, such as setValue(x).
#define SO_ENGINE_OUTPUT(outputName, type, code)                            \
    do {                                                                    \
        if ((outputName).isEnabled()) {                                     \
            for (int _i = 0; _i < (outputName).getNumConnections(); ++_i) { \
                type* _field = static_cast<type*>((outputName)[_i]);        \
                if (!_field->isReadOnly()) _field->code;                    \
            }                                                               \
        }                                                                   \
    } while (0)
