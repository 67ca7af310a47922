/*
 * Gives callers checked access to a node's fields by field pointer, block and index; arguments
 * that fail the checks yield null, -1, 0 or kNone, or leave the field alone. Plain setters just
 * store. Event-in setters announce the event to the node, store, mark the route entry current, and
 * forward along routes if the node accepts; event-out setters store and send at once. Edits of
 * part of an array first pull in a routed value that is still waiting, so that the untouched
 * elements are the newest ones.
 */
#include <playercore/YpFieldAccess.h>

#include <playercore/YpMFields.h>
#include <playercore/YpNode.h>
#include <playercore/YpNodeFields.h>
#include <playercore/YpRouteTable.h>
#include <playercore/YpSFields.h>

#include <cstring>

namespace {

// A null block fails too, so callers may use the block freely once this passes. A block with 4
// fields accepts indexes 0 to 3.
bool validIndex(YpNodeFields* block, int index) {
    return block && index >= 0 && index < block->getNumFields();
}

// The field is the block's field of that index and of the expected family.
bool valid(YpField* field, YpNodeFields* block, int index, int type) {
    // A negative type skips the family test, but the field's type must still equal the one the
    // block declares at that index. Callers rely on this before they cast the field.
    return field && validIndex(block, index) && field->getType() == block->getFieldType(index) &&
           (type < 0 || field->getType() == type);
}

// Node arrays are turned away because their elements must be stored together with a holder, which
// the raw copy in store cannot do. Callers need no null test of their own, since validRange
// rejects a null field.
YpMField* plainMF(YpField* field) {
    if (!field || !field->isMField() || field->getType() == kYpMFNode) return nullptr;
    return static_cast<YpMField*>(field);
}

// The sum is taken in 64 bits: start 2147483647 with count 1 gives 2147483648 and fails the limit,
// where an int would overflow. Null values are accepted only for an empty range.
bool validRange(YpMField* f, int start, int count, const void* values) {
    return f && start >= 0 && count >= 0 && int64_t(start) + count <= YpMField::kMaxCount &&
           (values || count == 0);
}

// Null for a block that has no route table; setCurrent and takeRoutedValue then do nothing.
YpRouteTable::FieldEntry* entry(YpNodeFields* block, int index) {
    YpRouteTable* t = block->getRouteTable();
    return t ? &t->entry(index) : nullptr;
}

// Records that the field now holds the newest value. If the entry stayed at kPull after a store,
// the next takeRoutedValue would pull the routed value over it.
void setCurrent(YpNodeFields* block, int index) {
    if (YpRouteTable::FieldEntry* e = entry(block, index)) e->state = YpRouteTable::kCurrent;
}

// A routed value the field has not taken yet is copied in before an edit.
void takeRoutedValue(YpField* field, YpNodeFields* block, int index) {
    // Skipping this before a one-element edit would change an outdated array, and the setCurrent
    // that follows in the event-in setters would then hide the routed elements.
    YpRouteTable::FieldEntry* e = entry(block, index);
    if (e && e->state == YpRouteTable::kPull) field->updateFromSource(block, index);
}

// Without a route table nothing is sent, whatever go says. The event-out setters do not pass
// through here and call sendEventOut directly.
void propagateIf(YpNodeFields* block, int index, bool go) {
    if (go && block->getRouteTable()) YpNodeFields::sendEventOut(block, index);
}

// Called before the field changes, so the node can still see the old value. A block without a node
// has nobody to tell.
void pending(YpNodeFields* block, int index) {
    if (YpNode* n = block->getNode()) n->eventInPending(index);
}

// A block without a node accepts every event. YpNode's own eventInChanged also tells the holders
// and asks for a redraw, so this call has effects beyond its answer.
bool accepted(YpNodeFields* block, int index) {
    YpNode* n = block->getNode();
    return !n || n->eventInChanged(index);
}

// Copies elements into the field at start (strings as strings).
void store(YpMField* f, int start, int count, const void* values) {
    // Leaves before the resize below, so an empty write at index 5 does not lengthen a shorter
    // field.
    if (count <= 0) return;
    // YpString elements are objects, so they go through the typed setter and not through the byte
    // copy below.
    if (f->getType() == kYpMFString) {
        static_cast<YpMFString*>(f)->setValues(start, count, static_cast<const YpString*>(values));
        return;
    }
    // Grows the field when needed but does not shrink it: writing 2 elements at index 4 of a
    // 3-element field asks for 6. The sum fits an int because callers have passed validRange.
    if (start + count > f->getCount()) f->setNumValues(start + count, nullptr);
    // The count is read again because the resize may not have succeeded; copying anyway would
    // write past the end of the storage.
    if (f->getCount() < start + count) return;
    std::memcpy(f->getElement(start), values, size_t(count) * size_t(f->getElementSize()));
}

// Replaces the whole array, so a shorter one shrinks the field: 5 elements overwritten with 2
// leave 2, and a count of 0 empties it. If the resize does not reach the exact count, nothing is
// copied.
void storeAll(YpMField* f, int count, const void* values) {
    f->setNumValues(count, nullptr);
    if (f->getCount() == count) store(f, 0, count, values);
}

// Supplies the holder for child nodes stored in the block's fields. A null block gives a null
// holder.
YpNodeAuditor* nodeOf(YpNodeFields* block) { return block ? block->getNode() : nullptr; }

// Elements go in one by one through set1Value, which receives the holder for each node; a memcpy
// would bypass that.
void storeNodes(YpMFNode* f, int start, int count, YpNode* const* nodes, YpNodeAuditor* holder) {
    for (int i = 0; i < count; ++i) f->set1Value(start + i, nodes[i], holder);
}

}  // namespace

// ---- lookup

YpField* ypGetField(YpNodeFields* block, int index) {
    return validIndex(block, index) ? block->getField(index) : nullptr;
}

const YpFieldDecl* ypGetFieldInfo(YpNodeFields* block, int index) {
    // The result is the address of the type's declaration and not a copy, so the caller must not
    // free it.
    return validIndex(block, index) ? &block->getType()->getDecl(index) : nullptr;
}

int ypGetNumFields(YpNodeFields* block) { return block ? block->getNumFields() : 0; }

uint16_t ypFindFieldIndex(YpNodeFields* block, const YpString& name, int preferSet,
                          int preferChanged) {
    if (!block) return YpFieldDecl::kNone;
    return block->getType()->findField(name.getString(), false, preferSet != 0, preferChanged != 0);
}

YpField* ypGetFieldByName(YpNodeFields* block, const YpString& name) {
    // A name that was not found also goes through the range check in ypGetField, so there is no
    // separate test here.
    return ypGetField(block, ypFindFieldIndex(block, name, 0, 0));
}

const YpName* ypGetTypeName(YpNodeFields* block) {
    return block ? &block->getType()->getName() : nullptr;
}

// The -1 for a bad block or index is not a kind, so test for it before using the result as one.
int ypGetFieldKind(YpNodeFields* block, int index) {
    return validIndex(block, index) ? block->getKind(index) : -1;
}

int ypGetFieldType(YpNodeFields* block, int index) {
    return validIndex(block, index) ? block->getFieldType(index) : -1;
}

// ---- events

void ypSendEventOut(YpNodeFields* block, int index) {
    if (validIndex(block, index)) YpNodeFields::sendEventOut(block, index);
}

int ypSendEventIn(YpNodeFields* block, int index) {
    return validIndex(block, index) ? YpNodeFields::sendEventIn(block, index) : 0;
}

void ypBeginEdit(YpField* field, YpNodeFields* block, int index) {
    if (valid(field, block, index, -1)) YpField::beginEdit(field, block, index);
}

void ypEndEdit(YpNodeFields* block, int index) {
    if (validIndex(block, index)) YpNodeFields::endEdit(block, index);
}

void ypUpdate(YpField* field, YpNodeFields* block, int index) {
    // Pulls without the kPull test that takeRoutedValue makes first.
    if (valid(field, block, index, -1)) field->updateFromSource(block, index);
}

void ypSetObserved(YpNodeFields* block, int index, int flag) {
    if (validIndex(block, index)) YpNodeFields::setObserved(block, index, flag);
}

// ---- SFNode

YpNode* ypSFNodeGetValue(YpField* field, YpNodeFields* block, int index) {
    if (!valid(field, block, index, kYpSFNode)) return nullptr;
    // Must come before the read, or the caller could get the node held before the last routed
    // event.
    field->updateFromSource(block, index);
    return static_cast<YpSFNode*>(field)->getValue();
}

// Only stores: no event is sent and the route state stays as it was. There is no block to find the
// holder from, so the caller passes it.
void ypSFNodeSetValue(YpField* field, YpNode* node, YpNodeAuditor* holder) {
    if (field && field->getType() == kYpSFNode)
        static_cast<YpSFNode*>(field)->setValue(node, holder);
}

void ypSFNodeSetValueAsEventIn(YpField* field, YpNodeFields* block, int index, YpNode* node) {
    if (!valid(field, block, index, kYpSFNode)) return;
    pending(block, index);
    // The single-node setter asks before it stores, while the array setters ask afterwards. A
    // refusal here leaves the field, the route state and the routes untouched.
    if (!accepted(block, index)) return;
    static_cast<YpSFNode*>(field)->setValue(node, nodeOf(block));
    setCurrent(block, index);
    propagateIf(block, index, true);
}

void ypSFNodeSetValueAsEventOut(YpField* field, YpNodeFields* block, int index, YpNode* node) {
    if (!valid(field, block, index, kYpSFNode)) return;
    static_cast<YpSFNode*>(field)->setValue(node, nodeOf(block));
    YpNodeFields::sendEventOut(block, index);
}

// ---- MFNode

YpNode** ypMFNodeGetValues(YpField* field, YpNodeFields* block, int index, int start,
                           int* countOut) {
    if (!valid(field, block, index, kYpMFNode)) return nullptr;
    // The pointer leads into the field's own elements. Writing nodes through it would skip the
    // holder that set1Value is given.
    return static_cast<YpNode**>(ypMFGetValues(field, block, index, start, countOut));
}

YpNode* ypMFNodeGet1Value(YpField* field, YpNodeFields* block, int index, int n) {
    if (!valid(field, block, index, kYpMFNode)) return nullptr;
    // Reads straight from the field that currently has the value, which may be another one, and
    // copies nothing into the caller's field.
    YpField* current = YpNodeFields::resolveValue(field, block, index);
    return current ? static_cast<YpMFNode*>(current)->get1Value(n) : nullptr;
}

void ypMFNodeSet1Value(YpField* field, int n, YpNode* node, YpNodeAuditor* holder) {
    // The index must stay below kMaxCount because storing element n needs n + 1 elements. This is
    // the same limit validRange sets for one element at n.
    if (field && field->getType() == kYpMFNode && n >= 0 && n < YpMField::kMaxCount)
        static_cast<YpMFNode*>(field)->set1Value(n, node, holder);
}

void ypMFNodeSetValues(YpField* field, YpNodeFields* block, int start, int count,
                       YpNode* const* nodes) {
    if (!field || field->getType() != kYpMFNode) return;
    auto* f = static_cast<YpMFNode*>(field);
    if (!validRange(f, start, count, nodes)) return;
    // The block serves only to find the holder, so it may be null, and no event follows.
    storeNodes(f, start, count, nodes, nodeOf(block));
}

void ypMFNodeSetNumValues(YpField* field, int count, YpNodeAuditor* holder) {
    if (field && field->getType() == kYpMFNode && count <= YpMField::kMaxCount)
        static_cast<YpMFNode*>(field)->setNumValues(count, holder);
}

void ypMFNodeSetValueAsEventIn(YpField* field, YpNodeFields* block, int index, int count,
                               YpNode* const* nodes) {
    if (!valid(field, block, index, kYpMFNode)) return;
    auto* f = static_cast<YpMFNode*>(field);
    if (!validRange(f, 0, count, nodes)) return;
    pending(block, index);
    // Sizes the array to the new count first, so old nodes beyond it are dropped. No routed value
    // is pulled in, because nothing of the old array survives.
    f->setNumValues(count, nodeOf(block));
    storeNodes(f, 0, count, nodes, nodeOf(block));
    setCurrent(block, index);
    // The accepted call is evaluated before propagateIf looks for a route table, so the node hears
    // of the change even when there are no routes. It already sees the new array.
    propagateIf(block, index, accepted(block, index));
}

void ypMFNodeSetValueAsEventOut(YpField* field, YpNodeFields* block, int index, int count,
                                YpNode* const* nodes) {
    if (!valid(field, block, index, kYpMFNode)) return;
    auto* f = static_cast<YpMFNode*>(field);
    if (!validRange(f, 0, count, nodes)) return;
    f->setNumValues(count, nodeOf(block));
    storeNodes(f, 0, count, nodes, nodeOf(block));
    YpNodeFields::sendEventOut(block, index);
}

void ypMFNodeSet1ValueAsEventIn(YpField* field, YpNodeFields* block, int index, int n,
                                YpNode* node) {
    if (!valid(field, block, index, kYpMFNode) || n < 0 || n >= YpMField::kMaxCount) return;
    pending(block, index);
    // Pulled in before the store, so the other children are the routed ones when element n is
    // replaced.
    takeRoutedValue(field, block, index);
    // A live node makes the new child live before it arrives.
    YpNode* owner = block->getNode();
    if (!block->getRouteTable() && owner && node && owner->isLive()) node->setLive(1);
    static_cast<YpMFNode*>(field)->set1Value(n, node, owner);
    setCurrent(block, index);
    propagateIf(block, index, accepted(block, index));
}

void ypMFNodeSet1ValueAsEventOut(YpField* field, YpNodeFields* block, int index, int n,
                                 YpNode* node) {
    if (!valid(field, block, index, kYpMFNode) || n < 0 || n >= YpMField::kMaxCount) return;
    takeRoutedValue(field, block, index);
    static_cast<YpMFNode*>(field)->set1Value(n, node, block->getNode());
    YpNodeFields::sendEventOut(block, index);
}

// ---- the other MF types

void* ypMFGetValues(YpField* field, YpNodeFields* block, int index, int start, int* countOut) {
    if (!valid(field, block, index, -1) || !field->isMField()) return nullptr;
    auto* f = static_cast<YpMField*>(field);
    YpField* current = YpNodeFields::resolveValue(field, block, index);
    // The current value may live in another field. It is copied here with this block's node as
    // holder, so the returned pointer belongs to the caller's own field, and the entry is marked
    // current to match.
    if (current && current != field) {
        field->copyValue(*current, nodeOf(block));
        setCurrent(block, index);
    }
    // Counts the whole array, not what follows start: with 5 elements and start 2 the caller gets
    // 5, of which 3 lie at or after the pointer.
    if (countOut) *countOut = f->getCount();
    return f->getElement(start);
}

const void* ypMFGet1ValuePtr(YpField* field, YpNodeFields* block, int index, int n) {
    if (!valid(field, block, index, -1) || !field->isMField()) return nullptr;
    YpField* current = YpNodeFields::resolveValue(field, block, index);
    // Points into whichever field currently has the value and copies nothing, unlike
    // ypMFGetValues, so a change to that field can outdate the pointer.
    return current ? static_cast<YpMField*>(current)->getElement(n) : nullptr;
}

void ypMFSetValueAsEventIn(YpField* field, YpNodeFields* block, int index, int count,
                           const void* values) {
    // A mismatched field or a node array becomes null here, and validRange then ends the call
    // before any event is announced.
    YpMField* f = valid(field, block, index, -1) ? plainMF(field) : nullptr;
    if (!validRange(f, 0, count, values)) return;
    pending(block, index);
    storeAll(f, count, values);
    setCurrent(block, index);
    propagateIf(block, index, accepted(block, index));
}

void ypMFSetValueAsEventOut(YpField* field, YpNodeFields* block, int index, int count,
                            const void* values) {
    YpMField* f = valid(field, block, index, -1) ? plainMF(field) : nullptr;
    if (!validRange(f, 0, count, values)) return;
    storeAll(f, count, values);
    YpNodeFields::sendEventOut(block, index);
}

void ypMFSet1ValueAsEventIn(YpField* field, YpNodeFields* block, int index, int n,
                            const void* value) {
    YpMField* f = valid(field, block, index, -1) ? plainMF(field) : nullptr;
    // With a count of 1 a null value is refused, and n may go up to kMaxCount - 1.
    if (!validRange(f, n, 1, value)) return;
    pending(block, index);
    takeRoutedValue(field, block, index);
    store(f, n, 1, value);
    setCurrent(block, index);
    propagateIf(block, index, accepted(block, index));
}

void ypMFSet1ValueAsEventOut(YpField* field, YpNodeFields* block, int index, int n,
                             const void* value) {
    YpMField* f = valid(field, block, index, -1) ? plainMF(field) : nullptr;
    if (!validRange(f, n, 1, value)) return;
    takeRoutedValue(field, block, index);
    store(f, n, 1, value);
    YpNodeFields::sendEventOut(block, index);
}

// No block is involved, so nothing is pulled from a route and nobody is told of the change.
void ypMFSetValues(YpField* field, int start, int count, const void* values) {
    YpMField* f = plainMF(field);
    if (validRange(f, start, count, values)) store(f, start, count, values);
}

void ypMFSetValuesAsEventOut(YpField* field, YpNodeFields* block, int index, int start, int count,
                             const void* values) {
    YpMField* f = valid(field, block, index, -1) ? plainMF(field) : nullptr;
    // An empty range passes: nothing is stored, but the event is still sent.
    if (!validRange(f, start, count, values)) return;
    takeRoutedValue(field, block, index);
    store(f, start, count, values);
    YpNodeFields::sendEventOut(block, index);
}
