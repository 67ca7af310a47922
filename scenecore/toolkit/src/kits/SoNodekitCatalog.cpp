/*
 * Describes the parts that make up a kit class: their types, defaults and places in the kit's
 * tree. Entries are numbered in the order they are added, and a dictionary maps names to those
 * numbers. The tree itself is held by name, through each entry's parent and right sibling, so
 * sibling order need not follow number order. A catalog is grown with addEntry, or cloned for
 * another kit type and then adjusted. The lookups answer an unknown part number with shared
 * defaults, which initClass must have made first.
 */
#include <scenecore/SoNodekitCatalog.h>

#include <scenecore/SbDict.h>
#include <scenecore/SoBaseKit.h>
#include <scenecore/SoGroup.h>
#include <scenecore/SoNodeKitListPart.h>

#include <cstdio>

// These are handed out by reference, so they live as long as the program and belong to no catalog.
const SbName* SoNodekitCatalog::emptyName = nullptr;
const SoTypeList* SoNodekitCatalog::emptyList = nullptr;
SoType SoNodekitCatalog::badType = SoType::badType();

// ---- entries ----------------------------------------------------------------

SoNodekitCatalogEntry::SoNodekitCatalogEntry(const SbName& theName, SoType theType,
                                             SoType theDefaultType, SbBool theNullByDefault,
                                             const SbName& theParentName,
                                             const SbName& theRightSiblingName, SbBool theIsList,
                                             SoType theListContainerType,
                                             const SoTypeList& theListItemTypes, SbBool theIsPublic)
    : name(theName),
      type(theType),
      defaultType(theDefaultType),
      nullByDefault(theNullByDefault),
      parentName(theParentName),
      rightSiblingName(theRightSiblingName),
      listPart(theIsList),
      listContainerType(theListContainerType),
      listItemTypes(new SoTypeList),
      publicPart(theIsPublic) {
    // The types are copied into a list the entry owns, so its destructor can delete them and later
    // additions touch no other entry.
    for (int i = 0; i < theListItemTypes.getLength(); ++i)
        listItemTypes->append(theListItemTypes.get(i));
}

SoNodekitCatalogEntry::~SoNodekitCatalogEntry() { delete listItemTypes; }

SoNodekitCatalogEntry* SoNodekitCatalogEntry::clone() const { return clone(type, defaultType); }

SoNodekitCatalogEntry* SoNodekitCatalogEntry::clone(SoType newType, SoType newDefaultType) const {
    auto* copy = new SoNodekitCatalogEntry(name, newType, newDefaultType, nullByDefault, parentName,
                                           rightSiblingName, listPart, listContainerType,
                                           *listItemTypes, publicPart);
    // The constructor takes no leaf flag, so it is carried over here; otherwise a clone would
    // forget that the part has parts below it.
    copy->leafPart = leafPart;
    return copy;
}

// ---- catalog ----------------------------------------------------------------

void SoNodekitCatalog::initClass() {
    // The empty name doubles as the mark that this has already run.
    if (emptyName != nullptr) return;
    emptyName = new SbName("");
    emptyList = new SoTypeList;
    badType = SoType::badType();
}

SoNodekitCatalog::SoNodekitCatalog() : partNameDict(new SbDict(251)) {}

// The catalog owns its entries; the dictionary holds only numbers, so nothing is freed through it.
SoNodekitCatalog::~SoNodekitCatalog() {
    for (int i = 0; i < numEntries; ++i) delete entries[i];
    delete[] entries;
    delete partNameDict;
}

// The range check shared by the lookups: null for a negative number or one past the end. A failed
// name lookup, -1, can thus be passed straight on to them.
const SoNodekitCatalogEntry* SoNodekitCatalog::entryAt(int partNumber) const {
    return partNumber >= 0 && partNumber < numEntries ? entries[partNumber] : nullptr;
}

int SoNodekitCatalog::getPartNumber(const SbName& name) const {
    void* found;
    // Whether the name exists must be read from the result of find, not from the stored value:
    // part 0 is stored as a null pointer.
    if (!partNameDict->find(SbDict::keyOf(name.getString()), found)) return -1;
    return static_cast<int>(reinterpret_cast<intptr_t>(found));
}

const SbName& SoNodekitCatalog::getName(int partNumber) const {
    const SoNodekitCatalogEntry* entry = entryAt(partNumber);
    return entry != nullptr ? entry->getName() : *emptyName;
}

SoType SoNodekitCatalog::getType(int partNumber) const {
    const SoNodekitCatalogEntry* entry = entryAt(partNumber);
    return entry != nullptr ? entry->getType() : badType;
}

SoType SoNodekitCatalog::getDefaultType(int partNumber) const {
    const SoNodekitCatalogEntry* entry = entryAt(partNumber);
    return entry != nullptr ? entry->getDefaultType() : badType;
}

// An unknown part counts as null by default, a leaf and public, but not a list. Callers that must
// tell it from a real part have to check the number first.
SbBool SoNodekitCatalog::isNullByDefault(int partNumber) const {
    const SoNodekitCatalogEntry* entry = entryAt(partNumber);
    return entry != nullptr ? entry->isNullByDefault() : TRUE;
}

SbBool SoNodekitCatalog::isLeaf(int partNumber) const {
    const SoNodekitCatalogEntry* entry = entryAt(partNumber);
    return entry != nullptr ? entry->isLeaf() : TRUE;
}

const SbName& SoNodekitCatalog::getParentName(int partNumber) const {
    const SoNodekitCatalogEntry* entry = entryAt(partNumber);
    return entry != nullptr ? entry->getParentName() : *emptyName;
}

// Gives -1 for the top entry when its parent name is empty, and for an unknown part, whose parent
// name is the empty one.
int SoNodekitCatalog::getParentPartNumber(int partNumber) const {
    const SbName& parent = getParentName(partNumber);
    return !parent ? -1 : getPartNumber(parent);
}

const SbName& SoNodekitCatalog::getRightSiblingName(int partNumber) const {
    const SoNodekitCatalogEntry* entry = entryAt(partNumber);
    return entry != nullptr ? entry->getRightSiblingName() : *emptyName;
}

// Gives -1 for the last part under a parent, since its sibling name is empty. Following these
// numbers from the first part walks the siblings in order.
int SoNodekitCatalog::getRightSiblingPartNumber(int partNumber) const {
    const SbName& sibling = getRightSiblingName(partNumber);
    return !sibling ? -1 : getPartNumber(sibling);
}

SbBool SoNodekitCatalog::isList(int partNumber) const {
    const SoNodekitCatalogEntry* entry = entryAt(partNumber);
    return entry != nullptr ? entry->isList() : FALSE;
}

SoType SoNodekitCatalog::getListContainerType(int partNumber) const {
    const SoNodekitCatalogEntry* entry = entryAt(partNumber);
    return entry != nullptr ? entry->getListContainerType() : badType;
}

const SoTypeList& SoNodekitCatalog::getListItemTypes(int partNumber) const {
    const SoNodekitCatalogEntry* entry = entryAt(partNumber);
    return entry != nullptr ? entry->getListItemTypes() : *emptyList;
}

SbBool SoNodekitCatalog::isPublic(int partNumber) const {
    const SoNodekitCatalogEntry* entry = entryAt(partNumber);
    return entry != nullptr ? entry->isPublic() : TRUE;
}

// ---- building ---------------------------------------------------------------

SbBool SoNodekitCatalog::checkNewName(const SbName& name) const {
    // Names are unique within a catalog, as the dictionary keeps one number for each.
    return !!name && getPartNumber(name) == -1;
}

// The type itself may be abstract, as long as the default can be made and derives from it: SoLight
// with SoDirectionalLight passes, SoLight as its own default does not.
SbBool SoNodekitCatalog::checkNewTypes(SoType type, SoType defaultType) const {
    return !type.isBad() && defaultType.canCreateInstance() && defaultType.isDerivedFrom(type);
}

// Finds the parent of a new entry and tells whether it may have parts. The top entry passes with a
// null parent. The parent entry can be set even when the answer is FALSE, so it counts only on
// TRUE.
SbBool SoNodekitCatalog::checkAndGetParent(const SbName& name, const SbName& parentName,
                                           SoNodekitCatalogEntry*& parentEntry) const {
    parentEntry = nullptr;
    if (name == "this") return TRUE;
    if (!parentName) return FALSE;
    // The parent must already be in the catalog, so entries are added from the top down.
    int parent = getPartNumber(parentName);
    if (parent == -1) return FALSE;
    parentEntry = entries[parent];
    // A kit part never has parts of its own in a catalog: its own kit has them.
    if (parentName != "this" && (!parentEntry->getType().isDerivedFrom(SoGroup::getClassTypeId()) ||
                                 parentEntry->getType().isDerivedFrom(SoBaseKit::getClassTypeId())))
        return FALSE;
    // A list part takes items at run time through its container, so it cannot have catalog parts
    // as well.
    return !parentEntry->isList();
}

// Finds the entries between which a new part goes. The left one is the part under the same parent
// that now has the given right sibling; null means the new part comes first. The call fails when a
// right sibling is named but not found under that parent.
SbBool SoNodekitCatalog::checkAndGetSiblings(const SbName& parentName,
                                             const SbName& rightSiblingName,
                                             SoNodekitCatalogEntry*& leftEntry,
                                             SoNodekitCatalogEntry*& rightEntry) const {
    leftEntry = rightEntry = nullptr;
    for (int i = 0; i < numEntries; ++i) {
        SoNodekitCatalogEntry* entry = entries[i];
        if (entry->getParentName() != parentName) continue;
        // An empty sibling name matches the part that is last so far, so a new part without a
        // right sibling goes after it.
        if (entry->getRightSiblingName() == rightSiblingName) leftEntry = entry;
        if (!!rightSiblingName && entry->getName() == rightSiblingName) rightEntry = entry;
    }
    return rightEntry != nullptr || !rightSiblingName;
}

// A list part must be a list part node by type, and its container must be some kind of group, as
// the items become the container's children.
SbBool SoNodekitCatalog::checkCanTypesBeList(SoType type, SoType defaultType,
                                             SoType listContainerType) const {
    return type.isDerivedFrom(SoNodeKitListPart::getClassTypeId()) &&
           defaultType.isDerivedFrom(type) &&
           listContainerType.isDerivedFrom(SoGroup::getClassTypeId());
}

// Adds a part and links it into the tree. All checks come before the first change, so a refused
// entry leaves the catalog as it was.
SbBool SoNodekitCatalog::addEntry(const SbName& name, SoType type, SoType defaultType,
                                  SbBool nullByDefault, const SbName& parentName,
                                  const SbName& rightSiblingName, SbBool isList,
                                  SoType listContainerType, SoType listItemType, SbBool isPublic) {
    SoNodekitCatalogEntry* parentEntry;
    SoNodekitCatalogEntry* leftEntry;
    SoNodekitCatalogEntry* rightEntry;
    if (!checkNewName(name) || !checkNewTypes(type, defaultType) ||
        !checkAndGetParent(name, parentName, parentEntry) ||
        !checkAndGetSiblings(parentName, rightSiblingName, leftEntry, rightEntry))
        return FALSE;
    if (isList && !checkCanTypesBeList(type, defaultType, listContainerType)) return FALSE;
    // This makes the kit itself part 0, which clone relies on.
    if (numEntries == 0 && name != "this") return FALSE;

    // An entry starts with one item type; addListItemType adds further ones.
    SoTypeList itemTypes;
    itemTypes.append(listItemType);
    append(new SoNodekitCatalogEntry(name, type, defaultType, nullByDefault, parentName,
                                     rightSiblingName, isList, listContainerType, itemTypes,
                                     isPublic));
    if (parentEntry != nullptr) {
        // A part with parts below it is never handed out.
        parentEntry->leafPart = FALSE;
        parentEntry->publicPart = FALSE;
    }
    // Closes the chain of siblings. If A is followed by B and C is added with B as its right
    // sibling, C already points to B and A is now turned to C, giving A, C, B.
    if (leftEntry != nullptr) leftEntry->rightSiblingName = name;
    return TRUE;
}

// Takes ownership of the entry and gives it the next number. It checks nothing, so callers must
// pass a name not yet used.
void SoNodekitCatalog::append(SoNodekitCatalogEntry* entry) {
    auto** grown = new SoNodekitCatalogEntry*[numEntries + 1];
    for (int i = 0; i < numEntries; ++i) grown[i] = entries[i];
    grown[numEntries] = entry;
    delete[] entries;
    entries = grown;
    // The number is entered before the count goes up: with four entries present, the new one is
    // stored as 4, its index in the array.
    partNameDict->enter(SbDict::keyOf(entry->getName().getString()),
                        reinterpret_cast<void*>(static_cast<intptr_t>(numEntries)));
    ++numEntries;
}

// Only the number is checked here, not whether the part is a list or already has the type.
void SoNodekitCatalog::addListItemType(int partNumber, SoType typeToAdd) {
    if (partNumber < 0 || partNumber >= numEntries) return;
    entries[partNumber]->listItemTypes->append(typeToAdd);
}

// Lets a kit class restrict a part it inherited. The new type must derive from the present one, so
// code that relies on the old type still holds. An unknown name or unfit types change nothing.
void SoNodekitCatalog::narrowTypes(const SbName& name, SoType newType, SoType newDefaultType) {
    int part = getPartNumber(name);
    if (part == -1) return;
    SoNodekitCatalogEntry* entry = entries[part];
    if (!newDefaultType.canCreateInstance() || !newDefaultType.isDerivedFrom(newType) ||
        !newType.isDerivedFrom(entry->getType()))
        return;
    entry->type = newType;
    entry->defaultType = newDefaultType;
}

// Changes whether the part is left out of a new kit; an unknown name is ignored.
void SoNodekitCatalog::setNullByDefault(const SbName& name, SbBool nullByDefault) {
    int part = getPartNumber(name);
    if (part != -1) entries[part]->nullByDefault = nullByDefault;
}

// Copies the catalog for another kit class. Entries go over in order, so part numbers stay the
// same, and only part 0 takes the new type. The entries are copies, so later changes do not reach
// the original. The caller owns the result.
SoNodekitCatalog* SoNodekitCatalog::clone(SoType typeOfThis) const {
    auto* copy = new SoNodekitCatalog;
    for (int i = 0; i < numEntries; ++i)
        copy->append(i == 0 ? entries[i]->clone(typeOfThis, typeOfThis) : entries[i]->clone());
    return copy;
}

// Tells whether a name can be reached from a part, going down into the catalogs of kits nested in
// it. The list of checked types must not be null; it is shared by the whole search and ends it
// when kits contain each other.
SbBool SoNodekitCatalog::recursiveSearch(int partNumber, const SbName& nameToFind,
                                         SoTypeList* typesChecked) const {
    const SoNodekitCatalogEntry* entry = entryAt(partNumber);
    if (entry == nullptr) return FALSE;
    if (entry->getName() == nameToFind) return TRUE;
    SoType type = entry->getType();
    if (entry->isList() || !type.isDerivedFrom(SoBaseKit::getClassTypeId()) ||
        typesChecked->find(type) != -1)
        return FALSE;

    // The class's catalog exists once an instance was made.
    SoType instanceType = type.canCreateInstance() ? type : entry->getDefaultType();
    auto* instance = static_cast<SoBaseKit*>(instanceType.createInstance());
    if (instance == nullptr) return FALSE;
    // The ref and unref pair destroys the instance again; only its class's catalog is wanted, and
    // that is used after the instance is gone.
    instance->ref();
    const SoNodekitCatalog* catalog = instance->getNodekitCatalog();
    instance->unref();
    if (catalog == nullptr) return FALSE;

    // One dictionary lookup covers the nested kit's direct parts before any deeper kit is made.
    if (catalog->getPartNumber(nameToFind) != -1) return TRUE;
    // Noted before going down, because part 0 of the nested catalog is itself a kit and would
    // otherwise lead back here without end.
    typesChecked->append(type);
    for (int i = 0; i < catalog->getNumEntries(); ++i) {
        if (catalog->recursiveSearch(i, nameToFind, typesChecked)) return TRUE;
    }
    return FALSE;
}

// Prints the entries in number order for debugging. Types appear as their numeric keys, and item
// types only for list parts.
void SoNodekitCatalog::printCheck() const {
    printf("catalog printout: number of entries = %d\n", numEntries);
    for (int i = 0; i < numEntries; ++i) {
        const SoNodekitCatalogEntry* entry = entries[i];
        printf("#%d\n", i);
        printf("    name = %s, type = %d, defaultType = %d\n", entry->getName().getString(),
               entry->getType().getKey(), entry->getDefaultType().getKey());
        printf("    nullByDefault = %d\n", entry->isNullByDefault() ? 1 : 0);
        printf("    parentName = %s\n", entry->getParentName().getString());
        printf("    sibling = %s, listPart = %d\n", entry->getRightSiblingName().getString(),
               entry->isList() ? 1 : 0);
        if (entry->isList()) {
            printf("listItemTypes = ");
            const SoTypeList& items = entry->getListItemTypes();
            for (int j = 0; j < items.getLength(); ++j) printf("  %d  ", items.get(j).getKey());
            printf("\n");
        }
        printf("    publicPart = %d\n", entry->isPublic() ? 1 : 0);
    }
}
