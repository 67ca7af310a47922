#pragma once
// The holder interface: every node implements it, and so does everything that
// holds nodes (node-valued fields, node types, the parser's root list). It
// keeps the list of this object's own holders, so that a node can tell who
// holds it and whether it can still be reached from a root.

#include <cstdint>

class YpField;
class YpNode;

class YpNodeAuditor {
public:
    YpNodeAuditor();
    virtual ~YpNodeAuditor();
    YpNodeAuditor(const YpNodeAuditor&) = delete;
    YpNodeAuditor& operator=(const YpNodeAuditor&) = delete;

    virtual int isTemplate();
    virtual int isProtoInstance();
    virtual int isNode();
    // A held node changed.
    virtual void childChanged(uint32_t mask, YpNode* child);
    virtual int getNumFields();
    virtual YpField* getField(int index);
    // 1 when `node` is this holder or one of its ancestors through holders.
    virtual int hasAncestor(YpNodeAuditor* node);
    // A held node is going away: forget it.
    virtual void nodeDestroyed(YpNode* node);
    // The node collector releases a held node: forget it and give up the
    // reference held on it, so that a node no one reaches is freed. The base
    // holds no reference and only forgets (nodeDestroyed).
    virtual void letGo(YpNode* node);
    // A held template was materialised: hold its replacement instead (the
    // holder registration moves with it).
    virtual void replaceNode(YpNode* oldNode, YpNode* newNode);

    // No holder, one, or (once there were two) a list in order of addition.
    void addHolder(YpNodeAuditor* holder);
    // Removes the first entry equal to holder.
    void removeHolder(YpNodeAuditor* holder);
    int getNumHolders() const;
    YpNodeAuditor* getHolder(int index) const;

private:
    class List;
    List* list() const;
    uintptr_t holders_ = 0;  // a holder, or a List with the low bit set
};
