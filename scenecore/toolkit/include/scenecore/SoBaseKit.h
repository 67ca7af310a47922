#pragma once
// Base of every node kit: a node whose children are its parts, named in
// the class's catalog, made on demand and reached by name ("transform",
// "appearance.material", "childList[2].shape"). Kits read, write and copy
// themselves through their part fields. The standard kits, the interaction
// kit, the draggers and the editing kits derive from it.

#include <cstdint>
#include <vector>

#include <scenecore/SbString.h>
#include <scenecore/SoNodeKitListPart.h>
#include <scenecore/SoSFNode.h>
#include <scenecore/SoSubNode.h>

class SoNodekitCatalog;
class SoNodekitParts;
class SoNodeKitPath;
class SoPath;

class SoBaseKit : public SoNode {
    SO_NODE_HEADER(SoBaseKit)

public:
    SoSFNode callbackList;

    SoBaseKit();
    static void initClass();

    static const SoNodekitCatalog* getClassNodekitCatalog() { return nodekitCatalog; }
    virtual const SoNodekitCatalog* getNodekitCatalog() const { return nodekitCatalog; }

    // Public leaf parts only, at every level of a dotted name.
    virtual SoNode* getPart(const SbName& partName, SbBool makeIfNeeded);
    // The name the part (a node, or the tail of a path) is reached by from
    // this kit; empty when it cannot be.
    SbString getPartString(const SoBase* part);
    // A path from this kit (or, extending pathToExtend, which must contain
    // the kit) down to the part; no reference held.
    virtual SoNodeKitPath* createPathToPart(const SbName& partName, SbBool makeIfNeeded,
                                            const SoPath* pathToExtend = nullptr);
    virtual SbBool setPart(const SbName& partName, SoNode* from);

    // Sets fields of parts from text: "partName { fieldValues } ...". FALSE
    // when a part cannot be found or made or a pair is malformed.
    SbBool set(const char* nameValuePairs);
    SbBool set(const char* partName, const char* parameters);

    // The node when it is null or of the type; null otherwise.
    static SoNode* typeCheck(const SbName& partName, const SoType& partType, SoNode* node);

    // Diagnostic printouts of the parts tree and the catalog, to standard output.
    void printDiagram();
    void printSubDiagram(const SbName& rootName, int level);
    void printTable();

    // Whether search actions look inside kits; off at start.
    static void setSearchingChildren(SbBool newVal) { searchingChildren = newVal; }
    static SbBool isSearchingChildren() { return searchingChildren; }

    SoChildList* getChildren() const override { return children; }
    void doAction(SoAction* action) override;
    void GLRender(SoGLRenderAction* action) override;
    void callback(SoCallbackAction* action) override;
    void getBoundingBox(SoGetBoundingBoxAction* action) override;
    void getMatrix(SoGetMatrixAction* action) override;
    void handleEvent(SoHandleEventAction* action) override;
    // Picks the children, then tells each picked point through this kit
    // which part was hit.
    void rayPick(SoRayPickAction* action) override;
    void search(SoSearchAction* action) override;
    void write(SoWriteAction* action) override;

    // Counts the kit, and what its parts will write, once per write.
    void addWriteReference(SoOutput* out, bool isFromField = false) override;
    // Whether the kit must be written although no part field of its parent
    // kit asked for it: it counts itself when so.
    SbBool forceChildDrivenWriteRefs(SoOutput* out);

    SoNode* addToCopyDict() const override;
    void copyContents(const SoFieldContainer* fromFC, SbBool copyConnections) override;

protected:
    ~SoBaseKit() override;

    // The class the catalog of this one was cloned from; null for the base kit.
    virtual const SoNodekitCatalog* getParentNodekitCatalog() const { return nullptr; }

    virtual SoNode* getAnyPart(const SbName& partName, SbBool makeIfNeeded,
                               SbBool leafCheck = FALSE, SbBool publicCheck = FALSE);
    virtual SoNodeKitPath* createPathToAnyPart(const SbName& partName, SbBool makeIfNeeded,
                                               SbBool leafCheck = FALSE, SbBool publicCheck = FALSE,
                                               const SoPath* pathToExtend = nullptr);
    virtual SbBool setAnyPart(const SbName& partName, SoNode* from, SbBool anyPart = TRUE);
    // The container of a list part, or null.
    SoGroup* getContainerNode(const SbName& listName, SbBool makeIfNeeded = TRUE);

    void createNodekitPartsList();
    virtual void createDefaultParts();
    const SoNodekitParts* getNodekitPartsList() const { return nodekitPartsList; }

    // Makes or takes down the kit's inner connections; answers the state
    // before the call. Nothing happens when already in that state, unless
    // doItAlways.
    virtual SbBool setUpConnections(SbBool onOff, SbBool doItAlways = FALSE);
    // Marks the part fields that need not be written as default.
    virtual void setDefaultOnNonWritingFields();
    void countMyFields(SoOutput* out);

    bool readInstance(SoInput* in, unsigned short flags) override;

    // A refused catalog entry is left out of the catalog.
    static void catalogError() {}
    // Adds a part: its field and, on the class's first instance, its entry.
    void addKitPart(SoFieldData* data, SoNodekitCatalog* catalog, SbBool first, SoSFNode* field,
                    const char* name, SoType type, SoType defaultType, SbBool nullByDefault,
                    const char* parentName, const char* rightName, SbBool isList,
                    SoType containerType, SoType itemType, SbBool isPublic);

    // The kit's own children: the parts whose parent is "this".
    void addChild(SoNode* child);
    // Before index; past the end, appends.
    void insertChild(SoNode* child, int index);
    SoNode* getChild(int index) const;
    int findChild(const SoNode* child) const;
    int getNumChildren() const;
    void removeChild(int index);
    void removeChild(SoNode* child) { removeChild(findChild(child)); }
    void replaceChild(int index, SoNode* newChild);
    void replaceChild(SoNode* oldChild, SoNode* newChild) {
        replaceChild(findChild(oldChild), newChild);
    }

    SoChildList* children;
    SbBool connectionsSetUp = FALSE;

private:
    friend class SoNodekitParts;

    // One write's field table and the default flags it found.
    struct WriteFields;

    // Empties the kit: no children, every part field null and default.
    void clearParts();
    // Reads the body's fields; names that are no fields of the kit go into
    // extra node fields.
    SbBool readMyFields(SoInput* in, std::vector<std::pair<SbName, SoSFNode*>>& extras);
    // Sets each kept node as its part, in part order, and gives each part
    // field the kept default flag.
    // Read errors go to `in` when there is one.
    void rebuildParts(const std::vector<SoNode*>& nodes, const std::vector<SbBool>& isDefault,
                      SoInput* in);
    void createFieldDataForWriting();
    void undoSetDefaultOnFieldsThatMustWrite();
    // The write's field table, with the part fields to leave out marked default.
    void prepareFieldsForWriting();
    // Ends the write's table and puts back the default flags it changed.
    void endFieldDataForWriting();
    SbBool isNodeFieldValuesImportant(SoNode* node) const;
    SbBool isPartField(const SoField* field) const;
    void attachPickDetails(SoRayPickAction* action);
    void printPartLine(int partNumber) const;

    static SoNodekitCatalog* nodekitCatalog;
    static inline SbBool searchingChildren = FALSE;

    SoNodekitParts* nodekitPartsList = nullptr;
    WriteFields* fieldDataForWriting = nullptr;
};
