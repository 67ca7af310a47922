#pragma once
// Editable object of the world-editing layer: the node a user selects,
// moves, hides or copies in an edited world wraps itself in one. The object
// is a node too, traversed before and/or after its node's own children; a
// hidden object keeps its whole node from being traversed.

#include <vector>

#include <scenecore/JwApplyMode.h>
#include <scenecore/SoType.h>
#include <scenecore/ZvNode.h>

class JwObjectList;
class SbDict;
class JwSelection;
class SoNodeList;
class SoPath;
class SoPathList;

class JwCopyBuffer;
class JwSelectionDetail;
class ZvMFNode;
class ZvSFNode;

class JwObject : public ZvNode {
    SO_NODE_ABSTRACT_HEADER(JwObject);

public:
    // Where the node traverses its object: bit 0 before its children,
    // bit 1 after them.
    enum Position { NONE = 0, BEFORE = 1, AFTER = 2, BEFORE_AND_AFTER = 3 };
    // Whether an object class can wrap a node.
    using CanCreateCB = int(ZvNode* node);

    static void initClass();

    // Every object of the type at or below this one; the recursion is in
    // the add operations, which grouping objects extend to their children.
    virtual void findSubObjects(SoType type, JwObjectList& list);
    // Paths from this object's node down to each such object's node.
    virtual void findSubObjectPaths(SoType type, SoPathList& list);
    virtual void getChildObjects(JwObjectList&) {}
    virtual int isSelectable() { return TRUE; }
    // Sub-selection operations: with JW_CHECK they only answer whether the
    // object can do it, with JW_APPLY they do it. The base handles none and
    // answers FALSE; the index is the position in a multiple-value field,
    // and saveUndo asks for undo items.
    virtual int selectAllDetails(JwApplyMode mode);
    virtual int deselectAllDetails(JwApplyMode mode);
    virtual int deleteSubselectionField(JwApplyMode mode, ZvMFNode* field, int index, int saveUndo);
    virtual int deleteSubselectionField(JwApplyMode mode, ZvSFNode* field, int saveUndo);
    virtual int deleteSubselectionDetail(JwApplyMode mode, JwSelectionDetail* detail, int saveUndo);
    virtual int copySubselectionDetail(JwApplyMode mode, JwSelectionDetail* detail,
                                       JwCopyBuffer* buffer);
    // The field here is the clipboard's.
    virtual int pasteSubselectionField(JwApplyMode mode, ZvMFNode* field, int index, int saveUndo);
    virtual int pasteSubselectionField(JwApplyMode mode, ZvSFNode* field, int saveUndo);
    virtual int pasteSubselectionDetail(JwApplyMode mode, JwSelectionDetail* detail, int saveUndo);
    // With JW_APPLY the base sets the object to null.
    virtual int createDetailObject(JwApplyMode mode, JwSelectionDetail* detail, JwObject*& object);
    virtual void addSubObjects(SoType type, JwObjectList& list);
    virtual void addSubObjectPaths(SoPath* path, SoType type, SoPathList& list);
    virtual void addInternalNodes(SoNodeList& list);
    virtual void respondToSelection(JwSelection*) {}
    virtual void respondToDeselection(JwSelection*) {}

    // The node the object belongs to (not referenced: the node holds the object).
    ZvNode* getNode() const { return node_; }
    // Attaches to the node (which then holds this object); null only forgets it.
    virtual void setNode(ZvNode* node);

    int isVisible() const { return !hidden_; }
    // Each tells the node when the state changes, so views redraw.
    void hide();
    void show();

    Position getPosition() const { return position_; }
    // The node's child list follows at once.
    void setPosition(Position position);
    // Whether this traversal of the object is the one before the node's
    // children.
    int isTraversingObjectBefore(SoAction* action) const;

    // A new object of this object's type for the copied node, with this
    // object's contents.
    JwObject* createCopy(ZvNode* node) const;
    // Copies the node (ZvDB::copyNode) and answers the copy's object.
    JwObject* copyObject(int depth, int copyConnections) const;
    // Field values with their connections, then the hidden flag.
    virtual void copyObjectContents(const JwObject* source);
    // Objects that belong inside this one (none here).
    virtual void createSubObjects() {}

    // Counts in bounding boxes only while including objects is on.
    void getBoundingBox(SoGetBoundingBoxAction* action) override;

    // Object classes in registration order, each with its test.
    static void registerCreationMethod(SoType type, CanCreateCB* canCreate);
    // An object of the last registered class whose test accepts the node,
    // attached to it with its sub-objects; null when none does.
    static JwObject* createObjectForNode(ZvNode* node);
    // The node that now carries the node's object: the node itself, or the
    // transform an object wrapped it in. A null node, or one that already
    // has an object, comes back unchanged; a node no class accepts gives
    // null, and a parent then keeps the node where it is.
    static ZvNode* objectify(ZvNode* node);
    // Whether objects count in bounding boxes; answers the previous value.
    static int setIncludingObjectInBBox(int flag);
    static int isIncludingObjectInBBox() { return includingObjectInBBox; }

    // Clone pass: every further use of a tangible node shared among the
    // listed objects becomes a clone object of one object of that node.
    // TRUE when an entry of the list was replaced.
    static int findClones(JwObjectList& list, int undo, int merge);
    // Removes the transform layer the pass leaves where a transform object
    // held nothing but one clone.
    static void mergeSingletonTransformClones(JwObject* object);
    // Grouping and clone objects walk their children here.
    virtual void findClonesInObject(SbDict*, int, int) {}
    virtual void replaceChildWithClone(JwObject*, int, int) {}

protected:
    // Helpers of the sub-selection overrides; each saves a field undo item
    // first when asked. A negative index leaves the multiple-value field
    // one null value; an index past its end changes nothing (FALSE).
    int deleteSubselectionFieldValue(ZvSFNode* field, int saveUndo);
    int deleteSubselectionFieldValue(ZvMFNode* field, int index, int saveUndo);
    // The field holds the node (as its only value) afterwards.
    void setSubselectionFieldValue(ZvSFNode* field, ZvNode* node, int saveUndo);
    void setSubselectionFieldValue(ZvMFNode* field, ZvNode* node, int saveUndo);

    JwObject();
    ~JwObject() override;

    // Enters the candidate's internal nodes; TRUE, with the node and the
    // earlier object and its parent, when one was seen before.
    int addNodesForFindingClones(JwObject* candidate, SbDict* dict, ZvNode*& sharedNode,
                                 JwObject*& earlierObject, JwObject*& earlierParent);
    void replaceClones(JwObject* earlier, JwObject* current, JwObject* earlierParent,
                       JwObject* currentParent, ZvNode* sharedNode, SbDict* dict, int undo,
                       int merge);

private:
    struct CreationMethod {
        SoType type;
        CanCreateCB* canCreate;
    };
    static std::vector<CreationMethod>& creationMethods();

    static inline int includingObjectInBBox = TRUE;

    ZvNode* node_ = nullptr;
    int hidden_ = FALSE;
    Position position_ = NONE;
};
