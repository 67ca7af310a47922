#pragma once
// Abstract base of every scene-graph node. Adds a node identity renewed by
// every change at or below the node (caches compare it), the operations
// actions call, lookup by name, and the one place where node classes are
// registered in their fixed order.

#include <cstdint>

#include <scenecore/SoFieldContainer.h>

class SoAction;
class SoChildList;
class SoNodeList;
class SoWriteAction;

class SoNode : public SoFieldContainer {
public:
    static void initClass();
    // Registers every node class, always in the same order, so that
    // type data and action-method indices are stable.
    static void initClasses();
    static SoType getClassTypeId() { return classTypeId; }

    uint32_t getNodeId() const { return uniqueId_; }
    static uint32_t getNextNodeId() { return nextUniqueId; }
    static int getActionMethodIndex(SoType type) { return type.getData(); }

    static SoNode* getByName(const SbName& name);
    static int getByName(const SbName& name, SoNodeList& list);

    // Takes a new identity, then notifies.
    void startNotify() override;
    // Passes a change on once per notification: a node reached along two
    // routes of a shared graph forwards only the first.
    void notify(SoNotList* list) override;
    // The node's copy in the innermost copy dictionary, or the node itself.
    SoFieldContainer* copyThroughConnection() const override;

    // A new graph equal to the one below this node; a node shared within
    // the graph is shared in the copy. The copy's count is 0.
    SoNode* copy(SbBool copyConnections = FALSE) const;
    // Enters a copy of this node (not yet filled) and of every node below
    // it in the innermost copy dictionary; answers this node's copy.
    virtual SoNode* addToCopyDict() const;

    // Writes the node and what is below it (or counts their references, in
    // the output's counting stage) inside a write under way on `out`.
    void writeInstance(SoOutput* out) override;
    // What the write action does at this node: count, then write the
    // record with its fields.
    virtual void write(SoWriteAction* action);
    static void writeS(SoAction* action, SoNode* node);

    // Whether traversing the node changes the traversal state.
    virtual bool affectsState() const { return true; }
    // Grouping nodes answer their child list; others have none.
    virtual SoChildList* getChildren() const { return nullptr; }
    // Generic action behaviour; groups traverse their children.
    virtual void doAction(SoAction* action) {}

protected:
    SoNode();
    ~SoNode() override;

    // Registers a node class with the next action-method index as its data.
    static SoType createNodeType(SoType parent, const char* name,
                                 SoType::CreateMethod* createMethod);

private:
    static SoType classTypeId;
    static uint32_t nextUniqueId;
    static int nextActionMethodIndex;

    uint32_t uniqueId_;
};
