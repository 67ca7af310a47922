/*
 * Keeps track of who holds an object, in a single word. holders_ is 0 for none, a plain pointer
 * for one holder, or a tagged pointer to a List once a second arrives. The remaining methods are
 * defaults for holders that do not care about an event.
 */
#include <playercore/YpNodeAuditor.h>

#include <playercore/YpNode.h>

#include <algorithm>
#include <vector>

class YpNodeAuditor::List : public std::vector<YpNodeAuditor*> {};

namespace {
// Pointers to these types are aligned, so their lowest bit is free to mark a List.
constexpr uintptr_t kListBit = 1;
}

YpNodeAuditor::YpNodeAuditor() = default;

// Frees the list alone; the holders in it are not owned.
YpNodeAuditor::~YpNodeAuditor() { delete list(); }

YpNodeAuditor::List* YpNodeAuditor::list() const {
    return holders_ & kListBit ? reinterpret_cast<List*>(holders_ & ~kListBit) : nullptr;
}

int YpNodeAuditor::isTemplate() { return 0; }
int YpNodeAuditor::isProtoInstance() { return 0; }
int YpNodeAuditor::isNode() { return 0; }
void YpNodeAuditor::childChanged(uint32_t, YpNode*) {}
int YpNodeAuditor::getNumFields() { return 0; }
YpField* YpNodeAuditor::getField(int) { return nullptr; }
int YpNodeAuditor::hasAncestor(YpNodeAuditor* node) { return node == this; }
void YpNodeAuditor::nodeDestroyed(YpNode*) {}

void YpNodeAuditor::letGo(YpNode* node) { nodeDestroyed(node); }
void YpNodeAuditor::replaceNode(YpNode*, YpNode*) {}

void YpNodeAuditor::addHolder(YpNodeAuditor* holder) {
    if (!holder) return;
    if (List* l = list()) {
        l->push_back(holder);
    } else if (holders_) {
        auto* created = new List;
        // The single holder moves in first, so getHolder keeps the order of arrival. Duplicates
        // are not filtered out.
        created->push_back(reinterpret_cast<YpNodeAuditor*>(holders_));
        created->push_back(holder);
        holders_ = reinterpret_cast<uintptr_t>(created) | kListBit;
    } else {
        holders_ = reinterpret_cast<uintptr_t>(holder);
    }
}

void YpNodeAuditor::removeHolder(YpNodeAuditor* holder) {
    if (List* l = list()) {
        auto it = std::find(l->begin(), l->end(), holder);
        if (it == l->end()) return;
        // Removes one occurrence, so a holder added twice must be removed twice. A list down to
        // one entry stays a list; only an empty one is freed.
        l->erase(it);
        if (l->empty()) {
            delete l;
            holders_ = 0;
        }
    } else if (holders_ == reinterpret_cast<uintptr_t>(holder)) {
        holders_ = 0;
    }
}

int YpNodeAuditor::getNumHolders() const {
    if (const List* l = list()) return static_cast<int>(l->size());
    return holders_ ? 1 : 0;
}

YpNodeAuditor* YpNodeAuditor::getHolder(int index) const {
    if (const List* l = list())
        return index >= 0 && size_t(index) < l->size() ? (*l)[size_t(index)] : nullptr;
    return index == 0 ? reinterpret_cast<YpNodeAuditor*>(holders_) : nullptr;
}
