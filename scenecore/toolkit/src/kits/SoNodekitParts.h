#pragma once
// The per-instance side of a kit's catalog: ties each part to the kit's
// node field of that name, makes parts with their parent parts, puts each
// part's node in its catalog place, replaces and removes parts (pruning
// parents left empty), builds paths to parts and resolves dotted and
// indexed part names. Private to the kits.

#include <scenecore/SbBasic.h>
#include <scenecore/SbName.h>

class SoBaseKit;
class SoGroup;
class SoNode;
class SoNodeKitPath;
class SoNodekitCatalog;
class SoSFNode;

class SoNodekitParts {
public:
    explicit SoNodekitParts(SoBaseKit* kit);
    ~SoNodekitParts();
    SoNodekitParts(const SoNodekitParts&) = delete;
    SoNodekitParts& operator=(const SoNodekitParts&) = delete;

    SoNode* getAnyPart(const SbName& name, SbBool makeIfNeeded, SbBool leafCheck,
                       SbBool publicCheck);
    SoNode* getAnyPart(const SbName& name, SbBool makeIfNeeded, SbBool leafCheck,
                       SbBool publicCheck, SbBool& existedBefore);
    // A new path from the kit down to the part, no reference held; or null.
    SoNodeKitPath* createPathToAnyPart(const SbName& name, SbBool makeIfNeeded, SbBool leafCheck,
                                       SbBool publicCheck);
    SoNodeKitPath* createPathToAnyPart(const SbName& name, SbBool makeIfNeeded, SbBool leafCheck,
                                       SbBool publicCheck, SbBool& existedBefore);
    // anyPart FALSE: only public leaf parts may be set.
    SbBool setAnyPart(const SbName& name, SoNode* node, SbBool anyPart);
    SbBool setPartFromThisCatalog(int partNumber, SoNode* node, SbBool anyPart);

    const SoNodekitCatalog* getCatalog() const { return catalog; }
    int getNumEntries() const { return numEntries; }
    // The kit's field of the part; null for "this" and unknown numbers.
    SoSFNode* getField(int partNumber) const;
    SoNode* getPartNode(int partNumber) const;
    // Whether the part's node hangs in its place, up to the kit.
    SbBool verifyPartExistence(int partNumber) const;

private:
    // A part name split into its first component and the rest.
    struct Component;

    SoNode* getSingleNamePart(const SbName& name, SbBool makeIfNeeded, SbBool leafCheck,
                              SbBool publicCheck, SbBool& existedBefore);
    SoNodeKitPath* getSingleNamePathToPart(const SbName& name, SbBool makeIfNeeded,
                                           SbBool leafCheck, SbBool publicCheck,
                                           SbBool& existedBefore);
    SbBool setSingleNamePart(const SbName& name, SoNode* node, SbBool anyPart);

    SoNode* getListItem(const Component& c, SbBool makeIfNeeded, SbBool publicCheck,
                        SbBool& existedBefore);
    SbBool setListItem(const Component& c, SoNode* node, SbBool anyPart);
    SoNode* getDotted(const Component& c, SbBool makeIfNeeded, SbBool leafCheck, SbBool publicCheck,
                      SbBool& existedBefore);
    SoNodeKitPath* pathDotted(const Component& c, SbBool makeIfNeeded, SbBool leafCheck,
                              SbBool publicCheck, SbBool& existedBefore);
    SbBool setDotted(const Component& c, SoNode* node, SbBool anyPart);
    // The first component alone, a list item or a single name.
    SoNode* getFirst(const Component& c, SbBool makeIfNeeded, SbBool publicCheck,
                     SbBool& existedBefore);
    // The first component when it is a kit; what was made for it goes again otherwise.
    SoBaseKit* getFirstKit(const Component& c, SbBool makeIfNeeded, SbBool publicCheck,
                           SbBool& existedBefore);
    // Whether the single name is a part here or in a kit a part holds.
    SbBool namesAPart(const SbName& name) const;
    // Removes what a failed lookup made, by setting the name to null.
    void removeAgain(const SbName& name);

    SoNode* getPartFromThisCatalog(int partNumber, SbBool makeIfNeeded, SbBool leafCheck,
                                   SbBool publicCheck, SbBool& existedBefore);
    SoNodeKitPath* createPathToPartFromThisCatalog(int partNumber, SbBool makeIfNeeded,
                                                   SbBool leafCheck, SbBool publicCheck,
                                                   SbBool& existedBefore);
    // The first entry through which the name reaches a nested kit, or -1.
    int findNestedKitEntry(const SbName& name) const;
    // The parts list of the nested kit that reaches the single name, its
    // kit part made when asked (kitExisted: it was there before); or null.
    SoNodekitParts* nestedPartsFor(const SbName& name, SbBool makeIfNeeded, int& kitPart,
                                   SbBool& kitExisted);
    SbBool makePart(int partNumber);
    // Makes the part with the kit's notification off.
    SbBool makePartQuietly(int partNumber);
    SbBool replacePart(int partNumber, SoNode* newNode);
    SbBool acceptsNode(int partNumber, SoNode* node) const;
    void unregisterDescendants(int partNumber);
    SbBool partIsNonLeafAndMayBeDeleted(int partNumber) const;
    // Puts the node under the part's parent, before its nearest existing right sibling.
    void insertInPlace(int partNumber, SoNode* node);
    void removeFromParent(int partNumber, SoNode* node);
    SoNodeKitPath* createPathDownTo(int partNumber) const;
    static SoNodeKitPath* addPaths(const SoNodeKitPath* pathA, const SoNodeKitPath* pathB);
    // Appends index 0 (the container) and the item index to a list's path.
    static SoNodeKitPath* extendToItem(SoNodeKitPath* listPath, int index);

    SoBaseKit* kit;
    const SoNodekitCatalog* catalog;
    int numEntries;
    SoSFNode** fieldList;
};
