#pragma once
// Base of every VRML97 node. Adds what VRML97 needs and the toolkit lacks:
// an access kind for every field, children derived from the node's SFNode
// and MFNode fields (with the world-editing layer's editable object as one
// or two extra children), traversal of those children by every action,
// reading of node bodies, and writing with DEF/USE and object annotations.

#include <vector>

#include <scenecore/SoSubNode.h>

class JwObject;
class SbPList;
class SbStringList;
class SoMField;
class SoNodeList;
class SoPathList;
class ZvCountAction;
class ZvMFNode;
class ZvSFNode;

class ZvNode : public SoNode {
    SO_NODE_ABSTRACT_HEADER(ZvNode);

public:
    enum FieldAccess { FIELD = 0, EXPOSED_FIELD = 1, EVENT_IN = 2, EVENT_OUT = 3, NO_ACCESS = 4 };
    enum FieldExposure { NORMAL_EXPOSURE = 0, READ_ONLY_EXPOSURE = 1, HIDDEN_EXPOSURE = 2 };

    // A change of a multiple-value field handed to respondToFieldChange;
    // what `word` carries is up to the node class.
    struct ZvNodeChangeData {
        SoMField* field = nullptr;
        int index = 0;
        int word = 0;
    };
    // Deletes every record of the list (heap ZvNodeChangeData) and empties it.
    static void freeChangeList(SbPList& changes);

    static void initClass();

    // A non-empty name must be a VRML97 identifier, else nothing changes.
    void setName(const SbName& name) override;
    // Only while the node's notification is on.
    void startNotify() override;
    // Queues changes of the node's own fields for the change callbacks.
    void notify(SoNotList* list) override;
    void addWriteReference(SoOutput* out, bool isFromField = false) override;
    // Also gives the copy a copy of the source's editable object.
    void copyContents(const SoFieldContainer* from, SbBool copyConnections) override;
    // Node-valued fields are followed only as ZvDB::copyNode's depth says.
    SoNode* addToCopyDict() const override;

    void GLRender(SoGLRenderAction* action) override;
    void callback(SoCallbackAction* action) override;
    void getBoundingBox(SoGetBoundingBoxAction* action) override;
    void getMatrix(SoGetMatrixAction* action) override;
    void handleEvent(SoHandleEventAction* action) override;
    void pick(SoPickAction* action) override {}
    void rayPick(SoRayPickAction* action) override;
    void search(SoSearchAction* action) override;
    void write(SoWriteAction* action) override;
    void GLRenderOffPath(SoGLRenderAction* action) override {}
    // The derived child list; null until it is first built.
    SoChildList* getChildren() const override { return children_; }

    virtual void setObject(JwObject* object);
    JwObject* getObject() const { return object_; }
    // Appends one node and one message per problem found.
    virtual SbBool isValid(SoNodeList& badNodes, SbStringList& messages);
    // Reads the rest of a ROUTE, PROTO or EXTERNPROTO statement after its
    // keyword, at top level or inside a node body.
    static SbBool readStatement(SoInput* in, const SbName& keyword);
    virtual FieldAccess getFieldAccess(const SoField* field) const { return NO_ACCESS; }
    virtual FieldExposure getFieldExposure(const SoField* field) const { return NORMAL_EXPOSURE; }
    // Whether the node may stand among a grouping node's children.
    virtual SbBool isTangible() const { return FALSE; }
    virtual SbBool isAccessory() const { return FALSE; }
    // Every field value except the node-valued ones.
    virtual void copyNonNodeFieldValues(const ZvNode* from, SbBool copyConnections);
    virtual ZvNode* replaceForPublish() { return this; }
    virtual void count(ZvCountAction* action);
    // The children without NULL placeholders and editable objects.
    virtual void getSubNodes(SoNodeList& list) const;
    virtual SbBool shouldCopyFieldConnection(const SoField* field) const { return TRUE; }
    virtual void upgradeToVRML(SoPathList& paths) {}
    // Changes of other fields that keep step with the changed one.
    virtual SbBool respondToFieldChange(const ZvNodeChangeData* change, SbPList& changes,
                                        int flag) {
        return FALSE;
    }
    // FALSE while the node's editable object is hidden.
    virtual SbBool shouldTraverse(SoAction* action) const;
    virtual void traverseObjectBefore(SoAction* action);
    virtual void traverseObjectAfter(SoAction* action);
    virtual void GLRenderChildren(SoGLRenderAction* action);
    virtual void callbackChildren(SoCallbackAction* action);
    virtual void getBoundingBoxChildren(SoGetBoundingBoxAction* action);
    virtual void getMatrixChildren(SoGetMatrixAction* action);
    virtual void handleEventChildren(SoHandleEventAction* action);
    virtual void rayPickChildren(SoRayPickAction* action);
    virtual void countChildren(ZvCountAction* action);
    virtual void searchChildren(SoSearchAction* action);
    virtual void GLRenderChild(SoGLRenderAction* action, int index);
    virtual void traverseChild(SoAction* action, int index);
    void traverseNonObject(SoAction* action, int index) { traverseChild(action, index); }
    // Hands every connected field to the writer, which keeps its routes.
    virtual void addRoutesToWrite(SoOutput* out);

    // Derives the child list from the node fields and the object slots,
    // changing it by single insertions and removals where it can.
    void updateChildList();
    // The node field behind a child index and the value's position in it
    // (-1 for an SFNode field); null and -1 beyond the node fields.
    void mapChildIndexToField(int childIndex, SoField*& field, int& valueIndex) const;
    SbBool isRealChildIndex(int index) const;
    SbBool isObjectBeforeIndex(int index) const;
    int getNumObjectSlots() const;
    int getRealChildIndex(int index) const { return index; }
    // A node field's own value changed: the child list follows later.
    void nodeFieldChanged(const SoField* field);

    SbBool areAllDefaultFlagsTrue() const;
    SbBool hasConnections() const;
    // Quietly: no values, default flag set.
    void emptyField(SoMField* field);
    // Quietly connects each field from the other, so either follows.
    void syncFields(SoField* a, SoField* b);

    // The next header is written without indentation (after a field name).
    void setNoIndent() { noIndent_ = TRUE; }
    // The toolkit's header, then the object annotation line when it is on;
    // TRUE when nothing more is to be written (a USE).
    SbBool writeHeader(SoOutput* out);
    static void setWritingObjectAnnotation(int flag) { writeObjectAnnotation = flag; }
    static int isWritingObjectAnnotation() { return writeObjectAnnotation; }

    // The count action's method for every VRML97 node class.
    static void countS(SoAction* action, SoNode* node);

protected:
    // Cuts every route into and out of the node's fields first.
    void destroy() override;
    ZvNode();
    ~ZvNode() override;

    // Notification off while the body is read; the child list follows.
    bool readInstance(SoInput* in, unsigned short flags) override;
    // Reads fields (and statements) up to the end of the body. Without
    // strict, a name that is no field (but not the first) ends the body.
    SbBool readInstance2(SoInput* in, unsigned short flags, SbBool strict);

    // Node fields whose values are children, in the order they appear.
    void registerSFNode(ZvSFNode* field);
    void registerMFNode(ZvMFNode* field);
    void unregisterSFNode(ZvSFNode* field);
    void unregisterMFNode(ZvMFNode* field);
    // How many leading children the actions visit: -1 all, 0 none.
    void setNumChildrenToTraverse(int count);
    int getNumChildrenToTraverse() const { return numChildrenToTraverse_; }
    void traverseChildren(SoAction* action);

private:
    friend class ZvDB;
    friend class ZvFieldData;

    // The traversal of every action: object before, children, object after.
    template <class Action>
    void traverseWith(Action* action, void (ZvNode::*children)(Action*));
    // In the counting pass: the PROTO that declares an extension node type.
    void countExtensionDefinition(SoOutput* out);
    void registerNodeField(SoField* field);
    void unregisterNodeField(SoField* field);
    std::vector<SoNode*> wantedChildren() const;
    // Applies the difference between the child list and `wanted`.
    void editChildList(const std::vector<SoNode*>& wanted);
    void updateRenderOrderList();
    SbBool shouldRenderFirst(int index) const;
    // The real child an in-path traversal follows; -1 off paths, -2 when
    // the path goes on through an object slot.
    int pathChildIndex(SoAction* action) const;
    void GLRenderOnPath(SoGLRenderAction* action, int numIndices, const int* indices);
    // Children first..last (clamped to the real ones) by the child list.
    void traverseRange(SoAction* action, int first, int last);
    // Children first..last, except those already on the current path.
    void searchRange(SoSearchAction* action, int first, int last);
    void traverseObjectSlot(SoAction* action, int slot);

    // Children of this type are rendered before their siblings.
    static inline SoType renderFirstType = SoType::badType();
    static inline int writeObjectAnnotation = 0;

    JwObject* object_ = nullptr;
    std::vector<SoField*> nodeFields_;
    SoChildList* children_ = nullptr;
    std::vector<int> renderOrder_;
    int numChildrenToTraverse_ = -1;
    int lastChildToTraverse_ = -1;
    SbBool noIndent_ = FALSE;
};
