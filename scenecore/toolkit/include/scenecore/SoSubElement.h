#pragma once
// The members every element class shares, written once: its run-time type,
// its stack index, creation and the constructor that stamps both on each
// instance. Element classes of every layer use them.

#include <new>

#include <scenecore/SoElement.h>

// An abstract element class: a type and no stack of its own.
#define SO_ELEMENT_ABSTRACT_HEADER(className)                   \
public:                                                         \
    static SoType getClassTypeId() { return classTypeId; }      \
    static int getClassStackIndex() { return classStackIndex; } \
                                                                \
private:                                                        \
    static inline SoType classTypeId = SoType::badType();       \
    static inline int classStackIndex = -1;                     \
                                                                \
public:

// A concrete element class: made through its type by the state.
#define SO_ELEMENT_HEADER(className)                                       \
    SO_ELEMENT_ABSTRACT_HEADER(className)                                  \
    static void* createInstance() { return new (std::nothrow) className; } \
    className() {                                                          \
        setTypeId(classTypeId);                                            \
        setStackIndex(classStackIndex);                                    \
    }

// Registers a concrete class: it shares its parent's stack when the parent
// has one, and takes a stack of its own otherwise.
#define SO_ELEMENT_INIT_CLASS(className, parentClass)                               \
    do {                                                                            \
        classTypeId = SoType::createType(parentClass::getClassTypeId(), #className, \
                                         className::createInstance);                \
        classStackIndex = parentClass::getClassStackIndex() >= 0                    \
                              ? parentClass::getClassStackIndex()                   \
                              : createStackIndex(classTypeId);                      \
    } while (0)

#define SO_ELEMENT_INIT_ABSTRACT_CLASS(className, parentClass, typeName)           \
    do {                                                                           \
        classTypeId = SoType::createType(parentClass::getClassTypeId(), typeName); \
        classStackIndex = -1;                                                      \
    } while (0)
