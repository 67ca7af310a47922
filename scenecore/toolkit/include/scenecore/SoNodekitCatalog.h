#pragma once
// The table of named parts one node-kit class is built from: each part's
// type, the type made on demand, its parent part and place among its
// siblings, whether it is a list and whether applications may reach it.
// Built once per kit class by its first instance, then shared read-only.

#include <scenecore/SbBasic.h>
#include <scenecore/SbName.h>
#include <scenecore/SoType.h>

class SbDict;

class SoNodekitCatalogEntry {
public:
    SoNodekitCatalogEntry(const SbName& name, SoType type, SoType defaultType, SbBool nullByDefault,
                          const SbName& parentName, const SbName& rightSiblingName, SbBool isList,
                          SoType listContainerType, const SoTypeList& listItemTypes,
                          SbBool isPublic);
    ~SoNodekitCatalogEntry();
    SoNodekitCatalogEntry(const SoNodekitCatalogEntry&) = delete;
    SoNodekitCatalogEntry& operator=(const SoNodekitCatalogEntry&) = delete;

    SoNodekitCatalogEntry* clone() const;
    // The same entry with another type and default type.
    SoNodekitCatalogEntry* clone(SoType newType, SoType newDefaultType) const;

    const SbName& getName() const { return name; }
    SoType getType() const { return type; }
    SoType getDefaultType() const { return defaultType; }
    SbBool isNullByDefault() const { return nullByDefault; }
    SbBool isLeaf() const { return leafPart; }
    const SbName& getParentName() const { return parentName; }
    const SbName& getRightSiblingName() const { return rightSiblingName; }
    SbBool isList() const { return listPart; }
    SoType getListContainerType() const { return listContainerType; }
    const SoTypeList& getListItemTypes() const { return *listItemTypes; }
    SbBool isPublic() const { return publicPart; }

private:
    friend class SoNodekitCatalog;

    SbName name;
    SoType type;
    SoType defaultType;
    SbBool nullByDefault;
    SbBool leafPart = TRUE;
    SbName parentName;
    SbName rightSiblingName;
    SbBool listPart;
    SoType listContainerType;
    SoTypeList* listItemTypes;
    SbBool publicPart;
};

class SoNodekitCatalog {
public:
    // The empty name, empty type list and bad type answered for unknown parts.
    static void initClass();

    SoNodekitCatalog();
    ~SoNodekitCatalog();
    SoNodekitCatalog(const SoNodekitCatalog&) = delete;
    SoNodekitCatalog& operator=(const SoNodekitCatalog&) = delete;

    int getNumEntries() const { return numEntries; }

    // -1 when no entry has the name.
    int getPartNumber(const SbName& name) const;
    // Unknown part numbers answer the empty name, the bad type, the empty
    // list, TRUE for null-by-default, leaf and public, FALSE for list.
    const SbName& getName(int partNumber) const;
    SoType getType(int partNumber) const;
    SoType getType(const SbName& name) const { return getType(getPartNumber(name)); }
    SoType getDefaultType(int partNumber) const;
    SoType getDefaultType(const SbName& name) const { return getDefaultType(getPartNumber(name)); }
    SbBool isNullByDefault(int partNumber) const;
    SbBool isNullByDefault(const SbName& name) const {
        return isNullByDefault(getPartNumber(name));
    }
    SbBool isLeaf(int partNumber) const;
    SbBool isLeaf(const SbName& name) const { return isLeaf(getPartNumber(name)); }
    const SbName& getParentName(int partNumber) const;
    const SbName& getParentName(const SbName& name) const {
        return getParentName(getPartNumber(name));
    }
    int getParentPartNumber(int partNumber) const;
    int getParentPartNumber(const SbName& name) const {
        return getParentPartNumber(getPartNumber(name));
    }
    const SbName& getRightSiblingName(int partNumber) const;
    const SbName& getRightSiblingName(const SbName& name) const {
        return getRightSiblingName(getPartNumber(name));
    }
    int getRightSiblingPartNumber(int partNumber) const;
    int getRightSiblingPartNumber(const SbName& name) const {
        return getRightSiblingPartNumber(getPartNumber(name));
    }
    SbBool isList(int partNumber) const;
    SbBool isList(const SbName& name) const { return isList(getPartNumber(name)); }
    SoType getListContainerType(int partNumber) const;
    SoType getListContainerType(const SbName& name) const {
        return getListContainerType(getPartNumber(name));
    }
    const SoTypeList& getListItemTypes(int partNumber) const;
    const SoTypeList& getListItemTypes(const SbName& name) const {
        return getListItemTypes(getPartNumber(name));
    }
    SbBool isPublic(int partNumber) const;
    SbBool isPublic(const SbName& name) const { return isPublic(getPartNumber(name)); }

    // FALSE, with nothing changed, when the entry breaks a rule of the
    // catalog (see checkAndGetParent and the other checks).
    SbBool addEntry(const SbName& name, SoType type, SoType defaultType, SbBool nullByDefault,
                    const SbName& parentName, const SbName& rightSiblingName, SbBool isList,
                    SoType listContainerType, SoType listItemType, SbBool isPublic);
    void addListItemType(int partNumber, SoType typeToAdd);
    void addListItemType(const SbName& name, SoType typeToAdd) {
        addListItemType(getPartNumber(name), typeToAdd);
    }
    // Narrows an inherited part to a subtype; anything else is ignored.
    void narrowTypes(const SbName& name, SoType newType, SoType newDefaultType);
    void setNullByDefault(const SbName& name, SbBool nullByDefault);

    // A copy (owned by the caller) whose "this" entry is of type typeOfThis.
    SoNodekitCatalog* clone(SoType typeOfThis) const;

    // Whether the part nameToFind is entry partNumber itself or lies inside
    // the kit class that entry holds, at any depth. Kit types met are added
    // to typesChecked, so that no class is searched twice.
    SbBool recursiveSearch(int partNumber, const SbName& nameToFind,
                           SoTypeList* typesChecked) const;

    // Prints every entry to standard output.
    void printCheck() const;

private:
    SbBool checkNewName(const SbName& name) const;
    SbBool checkNewTypes(SoType type, SoType defaultType) const;
    // The parent entry (null for "this"); FALSE when the parent may not have parts.
    SbBool checkAndGetParent(const SbName& name, const SbName& parentName,
                             SoNodekitCatalogEntry*& parentEntry) const;
    // The entries the new part goes between under its parent.
    SbBool checkAndGetSiblings(const SbName& parentName, const SbName& rightSiblingName,
                               SoNodekitCatalogEntry*& leftEntry,
                               SoNodekitCatalogEntry*& rightEntry) const;
    SbBool checkCanTypesBeList(SoType type, SoType defaultType, SoType listContainerType) const;
    void append(SoNodekitCatalogEntry* entry);
    const SoNodekitCatalogEntry* entryAt(int partNumber) const;

    static const SbName* emptyName;
    static const SoTypeList* emptyList;
    static SoType badType;

    int numEntries = 0;
    SoNodekitCatalogEntry** entries = nullptr;
    SbDict* partNameDict;
};
