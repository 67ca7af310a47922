#pragma once
// The members every concrete action class shares, written once: its
// run-time type, its method list and its list of enabled elements, each
// made by initClass with the parent class's lists as parents.

#include <scenecore/SoAction.h>

#define SO_ACTION_HEADER(className)                                                         \
public:                                                                                     \
    SoType getTypeId() const override { return classTypeId; }                               \
    static SoType getClassTypeId() { return classTypeId; }                                  \
    static void addMethod(SoType nodeType, SoActionMethod* method) {                        \
        methods->addMethod(nodeType, method);                                               \
    }                                                                                       \
    static void enableElement(SoType elementType, int stackIndex) {                         \
        enabledElements->enable(elementType, stackIndex);                                   \
    }                                                                                       \
                                                                                            \
protected:                                                                                  \
    SoEnabledElementsList& getEnabledElements() const override { return *enabledElements; } \
    static inline SoEnabledElementsList* enabledElements = nullptr;                         \
    static inline SoActionMethodList* methods = nullptr;                                    \
                                                                                            \
private:                                                                                    \
    static inline SoType classTypeId = SoType::badType();                                   \
                                                                                            \
public:

// Inside initClass: the lists, with the parent class's as parents, and the type.
#define SO_ACTION_INIT_CLASS(className, parentClass)                                 \
    do {                                                                             \
        enabledElements = new SoEnabledElementsList(parentClass::enabledElements);   \
        methods = new SoActionMethodList(parentClass::methods);                      \
        classTypeId = SoType::createType(parentClass::getClassTypeId(), #className); \
    } while (0)

// Inside every constructor: traverse with this class's methods.
#define SO_ACTION_CONSTRUCTOR(className) traversalMethods = methods
