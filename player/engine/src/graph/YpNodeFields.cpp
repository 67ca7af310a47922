/*
 * Keeps a node's field values in one memory block and carries events between blocks along routes.
 * propagate copies no value: it marks the destination field as one to be pulled, moves the route
 * used to the front of its incoming list, asks the destination node to accept, and continues from
 * there. A later read through resolveValue follows front routes upstream to the field holding the
 * value. Each route is a pair of entries, one in the source's table and one in the destination's,
 * added and removed together. Tables are made on demand; without one, nothing is sent onward.
 */
#include <playercore/YpNodeFields.h>

#include "GraphLog.h"

#include <playercore/YpExecutionContext.h>
#include <playercore/YpField.h>
#include <playercore/YpNode.h>
#include <playercore/YpNodeType.h>
#include <playercore/YpRouteTable.h>

#include <cstdlib>
#include <new>

// ---- the block

YpNodeFields* YpNodeFields::create(YpNodeType* type) {
    if (!type) return nullptr;
    // The size must cover the header as well as the fields, since offsets count from the block's
    // start. The code below uses the memory without another test, so it relies on ypFatal not
    // returning.
    void* memory = std::calloc(1, type->getFieldBlockSize());
    if (!memory) ypFatal(0x3F3, "Out of memory.");
    auto* block = new (memory) YpNodeFields;
    block->type_ = type;  // the owning node holds the reference
    auto* bytes = static_cast<uint8_t*>(memory);
    for (int i = 0; i < type->getNumDecls(); ++i) {
        const YpFieldDecl& d = type->getDecl(i);
        ypConstructField(d.getType(), bytes + d.offset);
    }
    return block;
}

void YpNodeFields::destroy(YpNodeFields* block, YpNodeAuditor* holder) {
    if (!block) return;
    // Routes go first, while the fields are still alive: detaching an incoming route updates its
    // destination field, and other blocks point here until their halves are removed.
    removeAllRoutes(block);
    for (int i = 0; i < block->getNumFields(); ++i) {
        if (YpField* f = block->getField(i)) {
            f->freeValue(holder);
            f->~YpField();
        }
    }
    // Above 32 fields, defaultBits_ is the address of a word array, or zero if none was made,
    // which free accepts. At 32 or fewer it holds the bits themselves and must not be freed.
    if (block->getNumFields() > 32) std::free(reinterpret_cast<uint32_t*>(block->defaultBits_));
    // The block was built by placement new in calloc memory, so it needs an explicit destructor
    // call and free, not delete. The type must outlive this function, as the field count comes
    // from it.
    block->~YpNodeFields();
    std::free(block);
}

int YpNodeFields::getNumFields() const { return type_ ? type_->getNumDecls() : 0; }

bool YpNodeFields::isNativeLayout() const {
    return node_ && (node_->getFlags() & YpNode::kNativeLayout);
}

uint16_t YpNodeFields::getOffset(int index) const {
    const YpFieldDecl& d = type_->getDecl(index);
    return isNativeLayout() && d.nativeOffset != YpFieldDecl::kUndeclared ? d.nativeOffset
                                                                          : d.offset;
}

YpField* YpNodeFields::getField(int index) {
    if (index < 0 || index >= getNumFields()) return nullptr;
    // A field type may take no storage, so even a valid index can give null.
    if (ypFieldStorageSize(type_->getDecl(index).getType()) == 0) return nullptr;
    return reinterpret_cast<YpField*>(reinterpret_cast<uint8_t*>(this) + getOffset(index));
}

int YpNodeFields::getKind(int index) const {
    return index >= 0 && index < getNumFields() ? type_->getDecl(index).getKind() : -1;
}

int YpNodeFields::getFieldType(int index) const {
    return index >= 0 && index < getNumFields() ? type_->getDecl(index).getType() : -1;
}

// The word holding field i's bit (bit 31 - i % 32); null when there is no
// array yet and create is false.
uint32_t* YpNodeFields::defaultWord(int index, bool create) {
    const int n = getNumFields();
    // Small types keep their bits inside defaultBits_ and need no allocation. This limit of 32
    // must stay in step with the one in destroy.
    if (n <= 32) return reinterpret_cast<uint32_t*>(&defaultBits_);
    if (!defaultBits_) {
        if (!create) return nullptr;
        // 45 fields need 45 / 32 + 1 = 2 words. Field 35 then lies in word 1 under the mask
        // 0x80000000 >> 3, or 0x10000000.
        void* words = std::calloc(size_t(n / 32 + 1), sizeof(uint32_t));
        if (!words) ypFatal(0x3F3, "Out of memory.");
        defaultBits_ = reinterpret_cast<uintptr_t>(words);
    }
    return reinterpret_cast<uint32_t*>(defaultBits_) + index / 32;
}

// A set bit means "not default", so zeroed bits or a missing array mean that every field is
// default. The const_cast is harmless because defaultWord allocates only when create is true.
bool YpNodeFields::isDefault(int index) const {
    if (index < 0 || index >= getNumFields()) return true;
    auto* self = const_cast<YpNodeFields*>(this);
    const uint32_t* w = self->defaultWord(index, false);
    return !w || !(*w & (0x80000000u >> (index % 32)));
}

void YpNodeFields::setDefault(int index, bool isDefault) {
    if (index < 0 || index >= getNumFields()) return;
    // An array is made only to record a non-default field; without one, there is no bit to clear.
    uint32_t* w = defaultWord(index, !isDefault);
    if (!w) return;
    const uint32_t bit = 0x80000000u >> (index % 32);
    *w = isDefault ? (*w & ~bit) : (*w | bit);
}

YpRouteTable* YpNodeFields::makeRouteTable() {
    if (!routes_) routes_ = new YpRouteTable(this);
    return routes_;
}

// ---- events

namespace {

// Null stands for a null block, a block without a table or a bad index, so the event functions can
// treat all three as nothing to do.
YpRouteTable::FieldEntry* entryOf(YpNodeFields* block, int index) {
    YpRouteTable* t = block ? block->getRouteTable() : nullptr;
    return t && index >= 0 && index < t->getNumFields() ? &t->entry(index) : nullptr;
}

YpExecutionContext* sceneOf(YpNodeFields* block) {
    return block->getNode() ? block->getNode()->getScene() : nullptr;
}

// Unlinks an entry from a list; false when it is not there.
bool unlink(YpRouteEntry*& head, YpRouteEntry* entry, YpRouteEntry** previous) {
    // Unlinking B from A, B, C reports A as the previous entry, and unlinking A reports null.
    // Passing that value to insertAfter puts the entry back where it was.
    YpRouteEntry* prev = nullptr;
    for (YpRouteEntry** p = &head; *p; p = &(*p)->next) {
        if (*p == entry) {
            *p = entry->next;
            entry->next = nullptr;
            if (previous) *previous = prev;
            return true;
        }
        prev = *p;
    }
    return false;
}

// Inserts after `after`, or at the head when it is null.
void insertAfter(YpRouteEntry*& head, YpRouteEntry* entry, YpRouteEntry* after) {
    YpRouteEntry*& slot = after ? after->next : head;
    entry->next = slot;
    slot = entry;
}

// Tells the source of a pending incoming route that its value is taken, and
// so on upstream.
void pull(YpRoute* route) {
    // Cleared before going upstream: only pending routes are followed, so a loop of routes ends
    // when it comes back to this one.
    route->pending = false;
    YpNodeFields* source = route->source;
    if (YpNode* n = source->getNode()) n->eventOutPulled(route->sourceIndex);
    YpRouteTable* t = source->getRouteTable();
    if (!t) return;
    for (YpRouteEntry* r = t->first(t->entry(route->sourceIndex).inBucket); r; r = r->next) {
        auto* in = static_cast<YpRoute*>(r);
        if (in->pending) pull(in);
    }
}

}  // namespace

YpField* YpNodeFields::resolveValue(YpField* field, YpNodeFields* block, int index) {
    YpRouteTable::FieldEntry* e = entryOf(block, index);
    if (!e) return field;
    YpRouteTable* t = block->routes_;
    switch (e->state) {
        case YpRouteTable::kPull: {
            // Coming back here during the same lookup means the routes form a loop; answering with
            // the field's own storage ends the recursion.
            if (e->resolving) return field;
            // propagate moves the route of the latest event to the front, so the head names the
            // source to read. The other pending routes are superseded, but their sources are still
            // told that the value was taken.
            auto* head = static_cast<YpRoute*>(t->first(e->inBucket));
            if (!head) return field;
            e->resolving = true;
            for (YpRouteEntry* r = head->next; r; r = r->next)
                if (static_cast<YpRoute*>(r)->pending) pull(static_cast<YpRoute*>(r));
            head->pending = false;
            YpNodeFields* source = head->source;
            // If A feeds B and B feeds C, with B and C in kPull and A in kCurrent, reading C
            // returns A's field. The result may thus belong to another block, and as the state
            // stays kPull, the next read walks the routes again.
            YpField* result =
                resolveValue(source->getField(head->sourceIndex), source, head->sourceIndex);
            e->resolving = false;
            return result ? result : field;
        }
        case YpRouteTable::kComputed:
            // While busy is set, propagate returns at once for this field, so storing the result
            // inside computeEventOut sends no further event.
            e->busy = true;
            if (block->node_) block->node_->computeEventOut(index);
            e->busy = false;
            return field;
        case YpRouteTable::kCurrent:
            for (YpRouteEntry* r = t->first(e->inBucket); r; r = r->next)
                if (static_cast<YpRoute*>(r)->pending) pull(static_cast<YpRoute*>(r));
            return field;
        default: return field;
    }
}

void YpNodeFields::propagate(YpNodeFields* block, int index) {
    YpRouteTable::FieldEntry* e = entryOf(block, index);
    if (!e || e->busy) return;
    YpExecutionContext* scene = sceneOf(block);
    // Recorded ahead of the tests below, so an observed field reports events even when it has no
    // outgoing route or the time stamp repeats.
    if (e->observed && scene) scene->recordDispatch(block->getField(index));
    YpRouteTable* t = block->routes_;
    auto* head = static_cast<YpRouteLink*>(t->first(e->outBucket));
    if (!head) return;
    // One event per source field and time stamp; input sensors may send more,
    // and IS routes carry every event of an interface.
    if (!head->isRoute && scene) {
        // The first link's stamp stands for the whole list. Of two sends at time 5, the first
        // stores 5 and goes out; the second finds 5 and stops, unless the node is an input sensor.
        const YpTime now = scene->getEventTime();
        if (head->lastEvent == now && !(block->node_ && block->node_->isOfType(kYpInputSensorGuid)))
            return;
        head->lastEvent = now;
    }
    e = &t->entry(index);
    e->busy = true;
    for (YpRouteEntry* l = head; l; l = l->next) {
        auto* link = static_cast<YpRouteLink*>(l);
        YpNodeFields* dst = link->destination;
        const int di = link->destinationIndex;
        YpRouteTable* dt = dst->routes_;
        YpRouteTable::FieldEntry& de = dt->entry(di);
        // A busy field is already sending, so skipping it stops an event that has come round a
        // loop.
        if (de.busy) continue;
        // The changes below are made before the node decides, so that a read inside eventInChanged
        // already resolves to the new source. The old state, pending mark and list position are
        // kept to undo them on refusal.
        const uint16_t savedState = de.state;
        YpRoute* partner = link->partner;
        const bool savedPending = partner->pending;
        YpNode* dnode = dst->node_;
        if (dnode) dnode->eventInPending(di);
        de.state = YpRouteTable::kPull;
        partner->pending = true;
        // With incoming routes A, B and an event over B, the order becomes B, A. A refusal puts B
        // back after A.
        YpRouteEntry*& inHead = dt->head(de.inBucket);
        YpRouteEntry* before = nullptr;
        const bool found = unlink(inHead, partner, &before);
        if (found)
            insertAfter(inHead, partner, nullptr);
        else
            graphError(0xC00004F7, "Did not find specified routeIn in routeList");
        if (!dnode || dnode->eventInChanged(di)) {
            propagate(dst, di);
        } else {
            // Refused: the field keeps its state and its routing order.
            dt->entry(di).state = savedState;
            partner->pending = savedPending;
            if (found && unlink(dt->head(de.inBucket), partner, nullptr))
                insertAfter(dt->head(de.inBucket), partner, before);
        }
    }
    t->entry(index).busy = false;
}

void YpNodeFields::sendEventOut(YpNodeFields* block, int index) {
    YpRouteTable::FieldEntry* e = entryOf(block, index);
    if (!e) return;
    // Marks the field's own storage as the value, so lookups from downstream stop here. It has to
    // be set before propagate, because destinations may read during the send.
    e->state = YpRouteTable::kCurrent;
    propagate(block, index);
}

void YpNodeFields::resendEventOut(YpNodeFields* block, int index) {
    YpRouteTable::FieldEntry* e = entryOf(block, index);
    if (!e) return;
    // The stamp is replaced by one far below ordinary event times, so a second event can pass the
    // test in propagate at the same scene time.
    if (auto* head = static_cast<YpRouteLink*>(block->routes_->first(e->outBucket)))
        head->lastEvent = YpTime(INT32_MIN, 0);
    sendEventOut(block, index);
}

int YpNodeFields::sendEventIn(YpNodeFields* block, int index) {
    if (!block || index < 0 || index >= block->getNumFields() || !block->node_) return 0;
    // The node is warned, then asked, in the same order as in propagate. A result of 1 means it
    // accepted, even if the block has no table and nothing travels further.
    block->node_->eventInPending(index);
    if (!block->node_->eventInChanged(index)) return 0;
    sendEventOut(block, index);
    return 1;
}

void YpNodeFields::markComputed(YpNodeFields* block, int index) {
    YpRouteTable::FieldEntry* e = entryOf(block, index);
    if (!e) return;
    // Announces an event before its value exists. The work is put off until a reader reaches the
    // kComputed case of resolveValue.
    e->state = YpRouteTable::kComputed;
    propagate(block, index);
}

void YpNodeFields::endEdit(YpNodeFields* block, int index) {
    YpRouteTable::FieldEntry* e = entryOf(block, index);
    if (!e) return;
    e->state = YpRouteTable::kCurrent;
    // With editBeganBusy set, busy is left for whoever set it and no event is sent. Otherwise busy
    // must be cleared first, or propagate would return at once.
    if (e->editBeganBusy) {
        e->editBeganBusy = false;
        return;
    }
    e->busy = false;
    propagate(block, index);
}

void YpNodeFields::setObserved(YpNodeFields* block, int index, int flag) {
    if (!block || index < 0 || index >= block->getNumFields()) return;
    // The flag lives in the route table, so this creates one even for a block without routes, and
    // even when the flag is being cleared.
    block->makeRouteTable()->entry(index).observed = flag != 0;
}

int YpNodeFields::isObserved(YpNodeFields* block, int index) {
    YpRouteTable::FieldEntry* e = entryOf(block, index);
    return e && e->observed ? 1 : 0;
}

// ---- routes

namespace {

const char* fieldName(YpNodeFields* block, int index) {
    return block->getType()->getDecl(index).name.getString();
}

// The outgoing link from (source, sourceIndex) to (destination, index).
YpRouteLink* findLink(YpNodeFields* source, int sourceIndex, YpNodeFields* destination,
                      int destinationIndex) {
    YpRouteTable* t = source->getRouteTable();
    if (!t) return nullptr;
    for (int b = 0; b < t->getNumBuckets(); ++b) {
        for (YpRouteEntry* e = t->first(uint16_t(b)); e; e = e->next) {
            // One table holds both kinds of entry, so the kind must be known before the cast.
            if (!e->isOutgoing()) continue;
            auto* link = static_cast<YpRouteLink*>(e);
            if (link->destination == destination && link->destinationIndex == destinationIndex &&
                link->sourceIndex == sourceIndex)
                return link;
        }
    }
    return nullptr;
}

}  // namespace

int YpNodeFields::addRoute(YpNodeFields* source, int sourceIndex, YpNodeFields* destination,
                           int destinationIndex, int line, bool atHead, bool isRoute) {
    if (!source || !destination || sourceIndex < 0 || sourceIndex >= source->getNumFields() ||
        destinationIndex < 0 || destinationIndex >= destination->getNumFields())
        return 0;
    if (source->getFieldType(sourceIndex) != destination->getFieldType(destinationIndex)) {
        graphWarning(0x80000541, "Invalid Route: unmatched source and destination field type");
        return 0;
    }
    if (findLink(source, sourceIndex, destination, destinationIndex)) {
        if (line < 0)
            graphWarning(0x800005CF,
                         "Runtime error: tried to add a duplicate route between '%s' eventOut and "
                         "'%s' eventIn",
                         fieldName(source, sourceIndex), fieldName(destination, destinationIndex));
        else
            graphWarning(0x800005CE, "Duplicate route at line %d", line);
        return 0;
    }
    YpRouteTable* st = source->makeRouteTable();
    YpRouteTable* dt = destination->makeRouteTable();
    const uint16_t outBucket = st->entry(sourceIndex).outBucket;
    const uint16_t inBucket = dt->entry(destinationIndex).inBucket;
    // Tested before either half is allocated, so a refusal leaves nothing half linked.
    if (outBucket >= st->getNumBuckets() || inBucket >= dt->getNumBuckets()) return 0;
    auto* link = new YpRouteLink;
    auto* route = new YpRoute;
    link->sourceIndex = uint16_t(sourceIndex);
    link->destination = destination;
    link->destinationIndex = uint16_t(destinationIndex);
    link->partner = route;
    link->isRoute = isRoute;
    route->destinationIndex = uint16_t(destinationIndex);
    route->source = source;
    route->sourceIndex = uint16_t(sourceIndex);
    route->partner = link;
    // The newest link goes first, so it is served first and its own stamp becomes the one
    // propagate tests.
    insertAfter(st->head(outBucket), link, nullptr);
    YpRouteEntry*& inHead = dt->head(inBucket);
    // The incoming head is the source that resolveValue reads, so a new route normally goes second
    // and leaves the current value alone. Adding C to A, B gives A, C, B, or C, A, B with atHead;
    // in an empty list it becomes the head either way.
    insertAfter(inHead, route, atHead ? nullptr : inHead);
    return 1;
}

int YpNodeFields::deleteRoute(YpNodeFields* source, int sourceIndex, YpNodeFields* destination,
                              int destinationIndex) {
    if (!source || !destination || destinationIndex < 0 ||
        destinationIndex >= destination->getNumFields())
        return 0;
    // The destination keeps the last value it received.
    if (YpField* f = destination->getField(destinationIndex))
        f->updateFromSource(destination, destinationIndex);
    // Looked up after the field is updated, since that update may need the route. If no link
    // matches, the update has still taken place and the result is 0.
    YpRouteLink* link = findLink(source, sourceIndex, destination, destinationIndex);
    if (!link) return 0;
    YpRouteTable* st = source->routes_;
    YpRouteTable* dt = destination->routes_;
    unlink(st->head(st->entry(sourceIndex).outBucket), link, nullptr);
    unlink(dt->head(dt->entry(destinationIndex).inBucket), link->partner, nullptr);
    delete link->partner;
    delete link;
    return 1;
}

void YpNodeFields::removeAllRoutes(YpNodeFields* block) {
    YpRouteTable* t = block ? block->routes_ : nullptr;
    if (!t) return;
    for (int b = 0; b < t->getNumBuckets(); ++b) {
        YpRouteEntry*& head = t->head(uint16_t(b));
        while (head) {
            YpRouteEntry* e = head;
            if (e->isOutgoing()) {
                auto* link = static_cast<YpRouteLink*>(e);
                head = e->next;
                YpRouteTable* dt = link->destination->routes_;
                unlink(dt->head(dt->entry(link->destinationIndex).inBucket), link->partner,
                       nullptr);
                delete link->partner;
                delete link;
            } else {
                auto* route = static_cast<YpRoute*>(e);
                // deleteRoute finds the link from the source's side and frees this entry with it,
                // which moves head on. The break keeps a failed removal from repeating forever on
                // the same entry.
                if (!deleteRoute(route->source, route->sourceIndex, block, route->destinationIndex))
                    break;
            }
        }
    }
    // Cleared only after the loop, because deleteRoute reaches this table through routes_.
    block->routes_ = nullptr;
    delete t;
}
