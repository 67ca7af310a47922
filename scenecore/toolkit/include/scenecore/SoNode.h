#pragma once
// Abstract base of every scene-graph node. Adds a node identity renewed by
// every change at or below the node (caches compare it), the override flag,
// one operation per action with the static functions through which actions
// reach them, lookup by name, and the one place where node classes are
// registered in their fixed order.

#include <cstdint>

#include <scenecore/SoFieldContainer.h>

class SoAction;
class SoCallbackAction;
class SoChildList;
class SoGLRenderAction;
class SoGetBoundingBoxAction;
class SoGetMatrixAction;
class SoHandleEventAction;
class SoNodeList;
class SoPickAction;
class SoRayPickAction;
class SoSearchAction;
class SoWriteAction;

class SoNode : public SoFieldContainer {
public:
    static void initClass();
    // Registers every node class, always in the same order, so that
    // type data and action-method indices are stable.
    static void initClasses();
    static SoType getClassTypeId() { return classTypeId; }
    // Node classes deriving directly from SoNode inherit no fields.
    static const SoFieldData* getFieldDataPtr() { return nullptr; }

    // 64-bit: a node notified every frame would wrap a 32-bit count within days.
    uint64_t getNodeId() const { return uniqueId_; }
    static uint64_t getNextNodeId() { return nextUniqueId; }
    static int getActionMethodIndex(SoType type) { return type.getData(); }
    // The index the next node class registered will take.
    static int getNextActionMethodIndex() { return nextActionMethodIndex; }

    // Property nodes marked override fix their values for the nodes below.
    void setOverride(SbBool state);
    SbBool isOverride() const { return override_; }

    static SoNode* getByName(const SbName& name);
    static int getByName(const SbName& name, SoNodeList& list);

    // Takes a new identity, then notifies.
    void startNotify() override;
    // Passes a change on once per notification: a node reached along two
    // routes of a shared graph forwards only the first.
    void notify(SoNotList* list) override;
    // The node's copy in the innermost copy dictionary, or the node itself.
    SoFieldContainer* copyThroughConnection() const override;
    // Field values and connections, then the override flag.
    void copyContents(const SoFieldContainer* from, SbBool copyConnections) override;

    // A new graph equal to the one below this node; a node shared within
    // the graph is shared in the copy. The copy's count is 0.
    SoNode* copy(SbBool copyConnections = FALSE) const;
    // Enters a copy of this node (not yet filled) and of every node below
    // it in the innermost copy dictionary; answers this node's copy.
    virtual SoNode* addToCopyDict() const;

    // Writes the node and what is below it (or counts their references, in
    // the output's counting stage) inside a write under way on `out`.
    void writeInstance(SoOutput* out) override;

    // Whether traversing the node changes the traversal state.
    virtual bool affectsState() const { return true; }
    // What the node does for each action; the defaults do nothing.
    virtual void doAction(SoAction* action) {}
    virtual void GLRender(SoGLRenderAction* action) {}
    virtual void callback(SoCallbackAction* action) {}
    virtual void getBoundingBox(SoGetBoundingBoxAction* action) {}
    virtual void getMatrix(SoGetMatrixAction* action) {}
    virtual void handleEvent(SoHandleEventAction* action) {}
    virtual void pick(SoPickAction* action) {}
    virtual void rayPick(SoRayPickAction* action);
    // Whether this node matches; groups then search their children.
    virtual void search(SoSearchAction* action);
    // Counts, then writes the record with its fields.
    virtual void write(SoWriteAction* action);
    virtual void GLRenderBelowPath(SoGLRenderAction* action) { GLRender(action); }
    virtual void GLRenderInPath(SoGLRenderAction* action) { GLRender(action); }
    virtual void GLRenderOffPath(SoGLRenderAction* action) { GLRender(action); }
    virtual void grabEventsSetup() {}
    virtual void grabEventsCleanup() {}
    // Grouping nodes answer their child list; others have none.
    virtual SoChildList* getChildren() const { return nullptr; }

    // The functions the action classes dispatch to, one per action.
    static void callbackS(SoAction* action, SoNode* node);
    static void GLRenderS(SoAction* action, SoNode* node);
    static void getBoundingBoxS(SoAction* action, SoNode* node);
    static void getMatrixS(SoAction* action, SoNode* node);
    static void handleEventS(SoAction* action, SoNode* node);
    static void pickS(SoAction* action, SoNode* node);
    static void rayPickS(SoAction* action, SoNode* node);
    static void searchS(SoAction* action, SoNode* node);
    static void writeS(SoAction* action, SoNode* node);

protected:
    SoNode();
    ~SoNode() override;

    // Registers a node class with the next action-method index as its data.
    static SoType createNodeType(SoType parent, const char* name,
                                 SoType::CreateMethod* createMethod);
    // Keeps a row's index for a class that registers later.
    static void reserveActionMethodIndex() { ++nextActionMethodIndex; }
    // For copies: takes the flag without notifying.
    void copyOverrideFrom(const SoNode* from) { override_ = from->override_; }

private:
    // Keeps the rows of the interaction classes that register later.
    friend class SoInteraction;

    static SoType classTypeId;
    static uint64_t nextUniqueId;
    static int nextActionMethodIndex;

    uint64_t uniqueId_;
    SbBool override_ = FALSE;
};
