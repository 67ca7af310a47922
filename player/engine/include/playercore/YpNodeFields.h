#pragma once
// A node's field block: the header (owning node, type, route table and the
// changed-from-default bits) followed by the field objects at their offsets.
// The event functions here carry values along routes: they run on the
// scene's Transaction Manager thread.

#include <cstdint>

class YpField;
class YpNodeAuditor;
class YpNode;
class YpNodeType;
class YpRouteTable;

class YpNodeFields {
public:
    // A zeroed block of the type's size with every field constructed in
    // declaration order; the node that owns the block keeps the type alive.
    static YpNodeFields* create(YpNodeType* type);
    // Removes every route, frees each field's value (unregistering the
    // holder) and frees the block.
    static void destroy(YpNodeFields* block, YpNodeAuditor* holder);

    YpNode* getNode() const { return node_; }
    YpNodeType* getType() const { return type_; }
    YpRouteTable* getRouteTable() const { return routes_; }
    // The table, made on first use.
    YpRouteTable* makeRouteTable();
    int getNumFields() const;
    // The field object at its current offset; null for an index out of range.
    YpField* getField(int index);
    // True while the field has its default value.
    bool isDefault(int index) const;
    // Marks the field changed from (or back at) its default.
    void setDefault(int index, bool isDefault);
    // Whether the block uses the native layout of its class.
    bool isNativeLayout() const;
    int getKind(int index) const;
    int getFieldType(int index) const;
    // The field's current offset in the block.
    uint16_t getOffset(int index) const;

    // The field was set: mark it current and propagate.
    static void sendEventOut(YpNodeFields* block, int index);
    // As sendEventOut, also when the field already sent an event with this
    // time stamp: a value that replaces the one sent earlier in the cascade
    // (a grouping node's final children) must still reach the routes.
    static void resendEventOut(YpNodeFields* block, int index);
    // Delivers the new value to the node; 1 when accepted and propagated.
    static int sendEventIn(YpNodeFields* block, int index);
    // The node computes the value on demand; propagate.
    static void markComputed(YpNodeFields* block, int index);
    // Ends an in-place change begun with YpField::beginEdit.
    static void endEdit(YpNodeFields* block, int index);
    static void setObserved(YpNodeFields* block, int index, int flag);
    static int isObserved(YpNodeFields* block, int index);
    // The field object that holds the field's current value.
    static YpField* resolveValue(YpField* field, YpNodeFields* block, int index);
    // Route from an eventOut to an eventIn; 1 when made. Logs and refuses a
    // type mismatch (0x80000541) or a duplicate (line < 0: 0x800005CF, else
    // 0x800005CE).
    static int addRoute(YpNodeFields* source, int sourceIndex, YpNodeFields* destination,
                        int destinationIndex, int line, bool atHead, bool isRoute);
    // The destination keeps the last value it received; 1 when it existed.
    static int deleteRoute(YpNodeFields* source, int sourceIndex, YpNodeFields* destination,
                           int destinationIndex);
    static void removeAllRoutes(YpNodeFields* block);

private:
    friend class YpNode;
    friend class YpNodeType;
    YpNodeFields() = default;
    ~YpNodeFields() = default;
    uint32_t* defaultWord(int index, bool create);
    static void propagate(YpNodeFields* block, int index);

    YpNode* node_ = nullptr;
    YpNodeType* type_ = nullptr;
    YpRouteTable* routes_ = nullptr;
    uintptr_t defaultBits_ = 0;  // the bits, or (more than 32 fields) an array
};
