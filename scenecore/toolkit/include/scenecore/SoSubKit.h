#pragma once
// The members every node-kit class shares, written once: besides those of
// every node class, the class catalog (a clone of the parent class's, built
// by the first instance) and the adding of parts, each a catalog entry and
// a node field of the same name.

#include <scenecore/SoBaseKit.h>
#include <scenecore/SoNodekitCatalog.h>
#include <scenecore/SoSubNode.h>

#define SO_KIT_HEADER(className)                                                          \
    SO_NODE_HEADER(className)                                                             \
                                                                                          \
public:                                                                                   \
    static const SoNodekitCatalog* getClassNodekitCatalog() { return nodekitCatalog; }    \
    const SoNodekitCatalog* getNodekitCatalog() const override { return nodekitCatalog; } \
                                                                                          \
protected:                                                                                \
    const SoNodekitCatalog* getParentNodekitCatalog() const override {                    \
        return parentNodekitCatalog();                                                    \
    }                                                                                     \
                                                                                          \
private:                                                                                  \
    static SoNodekitCatalog* nodekitCatalog;                                              \
    static const SoNodekitCatalog* parentNodekitCatalog();                                \
                                                                                          \
public:

#define SO_KIT_SOURCE(className, parentClass)                   \
    SO_NODE_SOURCE(className, parentClass)                      \
    SoNodekitCatalog* className::nodekitCatalog = nullptr;      \
    const SoNodekitCatalog* className::parentNodekitCatalog() { \
        return parentClass::getClassNodekitCatalog();           \
    }

#define SO_KIT_INIT_CLASS(className, parentClass, typeName) \
    SO_NODE_INIT_CLASS(className, parentClass, typeName)

// First in every kit constructor: field table and catalog, built once.
#define SO_KIT_CONSTRUCTOR(className)                                                   \
    do {                                                                                \
        SO_NODE_CONSTRUCTOR(className);                                                 \
        if (firstInstance) nodekitCatalog = parentNodekitCatalog()->clone(classTypeId); \
        isBuiltIn = TRUE;                                                               \
    } while (0)

// A part with its node field. Parent and right sibling are part names;
// an empty right sibling puts the part last under its parent.
#define SO_KIT_ADD_PART(partName, type, defaultType, nullByDefault, parentName, rightName, isList, \
                        containerType, itemType, isPublic)                                         \
    addKitPart(fieldData, nodekitCatalog, firstInstance, &this->partName, #partName, type,         \
               defaultType, nullByDefault, #parentName, #rightName, isList, containerType,         \
               itemType, isPublic)

#define SO_KIT_ADD_CATALOG_ENTRY(partName, partClass, nullByDefault, parentName, rightName, \
                                 isPublic)                                                  \
    SO_KIT_ADD_PART(partName, partClass::getClassTypeId(), partClass::getClassTypeId(),     \
                    nullByDefault, parentName, rightName, FALSE, SoType::badType(),         \
                    SoType::badType(), isPublic)

// A part whose type may be abstract; defaultClass is made on demand.
#define SO_KIT_ADD_CATALOG_ABSTRACT_ENTRY(partName, partClass, defaultClass, nullByDefault, \
                                          parentName, rightName, isPublic)                  \
    SO_KIT_ADD_PART(partName, partClass::getClassTypeId(), defaultClass::getClassTypeId(),  \
                    nullByDefault, parentName, rightName, FALSE, SoType::badType(),         \
                    SoType::badType(), isPublic)

#define SO_KIT_ADD_CATALOG_LIST_ENTRY(partName, containerClass, nullByDefault, parentName,     \
                                      rightName, itemClass, isPublic)                          \
    SO_KIT_ADD_PART(partName, SoNodeKitListPart::getClassTypeId(),                             \
                    SoNodeKitListPart::getClassTypeId(), nullByDefault, parentName, rightName, \
                    TRUE, containerClass::getClassTypeId(), itemClass::getClassTypeId(), isPublic)

#define SO_KIT_ADD_LIST_ITEM_TYPE(partName, itemClass) \
    if (firstInstance) nodekitCatalog->addListItemType(#partName, itemClass::getClassTypeId())

#define SO_KIT_ADD_FIELD(fieldName, defaultValue) SO_NODE_ADD_FIELD(fieldName, defaultValue)

// After the parts and fields: the parts list, then the parts made by default.
#define SO_KIT_INIT_INSTANCE()    \
    do {                          \
        createNodekitPartsList(); \
        createDefaultParts();     \
    } while (0)
