/*
 * Keeps a block's routes as linked lists, one per bucket, beside each field's kind, state and
 * bucket numbers. The numbers depend on whether the block has the declared or the native layout,
 * and rebuild() moves the lists to their native buckets. The table owns the entries and deletes
 * them.
 */
#include <playercore/YpRouteTable.h>

#include <playercore/YpNode.h>
#include <playercore/YpNodeFields.h>
#include <playercore/YpNodeType.h>

YpRouteEntry::~YpRouteEntry() = default;

namespace {
// The bucket of a field in the block's current layout.
uint16_t bucketOf(uint16_t declared, uint16_t native, bool nativeLayout) {
    // With declared 2 and native 5 this gives 5 in the native layout and 2 otherwise; a native
    // value of kUndeclared also gives 2.
    return nativeLayout && native != YpFieldDecl::kUndeclared ? native : declared;
}
}  // namespace

YpRouteTable::YpRouteTable(YpNodeFields* block) {
    YpNodeType* type = block->getType();
    heads_.assign(type->getNumBuckets(), nullptr);
    fields_.resize(size_t(type->getNumDecls()));
    const bool native = block->isNativeLayout();
    for (int i = 0; i < type->getNumDecls(); ++i) {
        const YpFieldDecl& d = type->getDecl(i);
        FieldEntry& e = fields_[size_t(i)];
        e.kind = uint16_t(d.getKind());
        e.state = d.getKind() == 1 ? kOwnValue : kCurrent;
        e.inBucket = bucketOf(d.inBucket, d.nativeInBucket, native);
        e.outBucket = bucketOf(d.outBucket, d.nativeOutBucket, native);
    }
}

YpRouteTable::~YpRouteTable() {
    for (YpRouteEntry* head : heads_) {
        while (head) {
            YpRouteEntry* next = head->next;
            delete head;
            head = next;
        }
    }
}

YpRouteEntry*& YpRouteTable::head(uint16_t bucket) {
    if (bucket >= heads_.size()) {
        // An unknown bucket yields an empty head that is reset on each such call and belongs to no
        // list.
        none_ = nullptr;
        return none_;
    }
    return heads_[bucket];
}

YpRouteEntry* YpRouteTable::first(uint16_t bucket) const {
    return bucket < heads_.size() ? heads_[bucket] : nullptr;
}

void YpRouteTable::rebuild(YpNodeFields* block) {
    YpNodeType* type = block->getType();
    std::vector<YpRouteEntry*> heads(type->getNumBuckets(), nullptr);
    auto move = [&](uint16_t from, uint16_t to) {
        if (from >= heads_.size() || to >= heads.size()) return;
        heads[to] = heads_[from];
        heads_[from] = nullptr;
    };
    for (int i = 0; i < int(fields_.size()) && i < type->getNumDecls(); ++i) {
        const YpFieldDecl& d = type->getDecl(i);
        FieldEntry& e = fields_[size_t(i)];
        // The entry still holds the old bucket, where the list hangs now, so it is updated after
        // the move.
        const uint16_t in = bucketOf(e.inBucket, d.nativeInBucket, true);
        const uint16_t out = bucketOf(e.outBucket, d.nativeOutBucket, true);
        move(e.inBucket, in);
        move(e.outBucket, out);
        e.inBucket = in;
        e.outBucket = out;
    }
    heads_.swap(heads);
}
