/*
 * Implements the behaviour nodes share: owning a field block, telling holders about changes,
 * swapping or dropping children, walking the subtree, and writing nodes, types and routes as text.
 * A node reaches its children through its fields and its parents through its holder list, so
 * changes climb by childChanged while walks descend by forEachChild. Nodes may be shared or form
 * cycles, so the descending walks stop at flags, walk marks or sets of nodes already seen.
 * Replacement batches and the writer are found through thread-local pointers, so nested calls must
 * stay on the thread that began the work.
 */
#include <playercore/YpNode.h>

#include "GraphLog.h"

#include <playercore/YpExecutionContext.h>
#include <playercore/YpMFields.h>
#include <playercore/YpNodeCollector.h>
#include <playercore/YpNodeType.h>
#include <playercore/YpProtoNode.h>
#include <playercore/YpRouteTable.h>
#include <playercore/YpTemplateNode.h>

#include <algorithm>
#include <unordered_map>
#include <unordered_set>
#include <vector>

YpNode::YpNode() = default;

YpNode::YpNode(YpNodeFields* block, YpNodeType* type, YpExecutionContext* scene)
    : type_(type), scene_(scene) {
    // Balanced by the unref in the destructor, which is skipped when kTypeNotHeld is set.
    if (type_) type_->ref();
    attachFieldBlock(block);
}

YpNode::~YpNode() {
    // The holders are copied first because being told of the destruction can change the holder
    // list while it is walked.
    std::vector<YpNodeAuditor*> holders;
    for (int i = 0; i < getNumHolders(); ++i) holders.push_back(getHolder(i));
    for (YpNodeAuditor* h : holders) h->nodeDestroyed(this);
    // The fields go before the type reference, because the block still refers to its type.
    YpNodeFields::destroy(block_, this);
    if (type_ && !(flags_ & kTypeNotHeld)) type_->unref();
}

void YpNode::attachFieldBlock(YpNodeFields* block) {
    block_ = block;
    // The back pointer is what block->getNode() relies on; without it, events on the fields would
    // not reach this node.
    if (block_) block_->node_ = this;
}

int& YpNode::instancingDepth() {
    // One counter per thread, returned by reference so that callers can raise and lower it.
    static thread_local int depth = 0;
    return depth;
}

const char* YpNode::getTypeName() const {
    if (!type_) return "";
    // Each private script type answers with the common name, which is also what the writer prints
    // before the brace.
    return type_->getFlags() & YpNodeType::kPrivateScript ? "Script" : type_->getName().getString();
}

void YpNode::setName(const char* name) { name_ = YpName(name); }

const char* YpNode::getDefName() const {
    const char* n = name_.getString();
    // An empty name counts as no name, so the writer can take null to mean that no DEF, USE or
    // ROUTE may mention the node.
    return n && *n ? n : nullptr;
}

int YpNode::isOfType(const YpGuid& guid) {
    return type_ && YpTypeRegistry::instance().isDerivedFrom(type_->getTypeId(), guid) ? 1 : 0;
}

// Ignores which field changed: every holder is told, the scene is asked for a redraw, and the
// answer 1 lets the event-in setters forward the value along routes.
int YpNode::eventInChanged(int) {
    for (int i = 0; i < getNumHolders(); ++i) getHolder(i)->childChanged(64, this);
    if (scene_) scene_->requestRedraw(0);
    return 1;
}

YpField* YpNode::classField(int k) const {
    // k is a position in classFields_, not a field index: if classFields_[2] is 5, then k = 2
    // gives the block's field 5.
    return classFields_ && block_ ? block_->getField(classFields_[k]) : nullptr;
}

YpField* YpNode::currentClassField(int k) const {
    YpField* f = classField(k);
    // Updates the field before handing it out, so callers do not read a value that a route has
    // since replaced.
    if (f) YpField::update(f, block_, classFields_[k]);
    return f;
}

const YpBox3f& YpNode::getBoundingBox() {
    static const YpBox3f empty;
    return empty;
}

void YpNode::childChanged(uint32_t mask, YpNode*) {
    // Passes itself on as the changed child, so a holder hears of its direct child and not of the
    // deeper node where the change began.
    for (int i = 0; i < getNumHolders(); ++i) getHolder(i)->childChanged(mask, this);
}

int YpNode::hasAncestor(YpNodeAuditor* node) {
    // A node counts as its own ancestor, so the test also catches adding a node to itself.
    if (node == static_cast<YpNodeAuditor*>(this)) return 1;
    // Holder chains can loop. Meeting a node already on the current path ends that branch with 0,
    // since its holders are being searched further up.
    if (flags_ & kAncestorGuard) return 0;
    flags_ |= kAncestorGuard;
    int found = 0;
    for (int i = 0; i < getNumHolders() && !found; ++i) found = getHolder(i)->hasAncestor(node);
    // Cleared on the way out, or the next query would stop here at once and answer 0.
    flags_ &= uint16_t(~kAncestorGuard);
    return found;
}

int YpNode::getNumFields() { return block_ ? block_->getNumFields() : 0; }

YpField* YpNode::getField(int index) { return block_ ? block_->getField(index) : nullptr; }

// Called by the dying node's destructor, once for each entry in its holder list; one call clears
// the first slot found. It uses forget where letGo uses setValue or removeElement, because the
// node is already being destroyed.
void YpNode::nodeDestroyed(YpNode* node) {
    if (!block_) return;
    for (int i = 0; i < block_->getNumFields(); ++i) {
        YpField* f = block_->getField(i);
        if (f && f->getType() == kYpSFNode && static_cast<YpSFNode*>(f)->getValue() == node) {
            static_cast<YpSFNode*>(f)->forget();
            return;
        }
        if (f && f->getType() == kYpMFNode) {
            const int k = static_cast<YpMFNode*>(f)->find(node);
            if (k >= 0) {
                static_cast<YpMFNode*>(f)->forget(k);
                return;
            }
        }
    }
}

// Drops the first slot that holds the node, which is still alive, so the normal setters run with
// this node as holder. Further slots holding the same node keep it.
void YpNode::letGo(YpNode* node) {
    for (int i = 0; block_ && i < block_->getNumFields(); ++i) {
        YpField* f = block_->getField(i);
        if (f && f->getType() == kYpSFNode && static_cast<YpSFNode*>(f)->getValue() == node) {
            static_cast<YpSFNode*>(f)->setValue(nullptr, this);
            return;
        }
        if (f && f->getType() == kYpMFNode) {
            const int k = static_cast<YpMFNode*>(f)->find(node);
            if (k >= 0) {
                static_cast<YpMFNode*>(f)->removeElement(k, this);
                return;
            }
        }
    }
}

// Breaks reference cycles: a Script field may hold an ancestor, and the two would then keep each
// other alive. Everything reachable is gathered first and emptied afterwards, so the walk does not
// run over fields that are changing.
void YpNode::releaseScriptFields(YpNode* const* nodes, int count, void (*each)(YpNode*)) {
    std::vector<YpNode*> scripts;
    std::vector<YpNode*> protos;
    std::unordered_set<YpNode*> seen;
    // A negative count is taken as 0, since the range would otherwise end before it begins.
    std::vector<YpNode*> open(nodes, nodes + std::max(count, 0));
    while (!open.empty()) {
        YpNode* node = open.back();
        open.pop_back();
        // Handles each node once, which ends the walk on cycles and takes just one extra reference
        // per listed node.
        if (!node || !seen.insert(node).second) continue;
        const YpNodeType* type = node->getNodeType();
        if (type && (type->getFlags() & YpNodeType::kPrivateScript)) {
            node->ref();  // kept while the others let their fields go
            scripts.push_back(node);
        } else if (type && !(type->getFlags() & YpNodeType::kBuiltIn)) {
            // A PROTO instance's fields that only Scripts take may hold an
            // ancestor too; its body may hold such Scripts.
            node->ref();
            protos.push_back(node);
            if (auto* proto = dynamic_cast<YpProtoNode*>(node))
                for (int i = 0; i < proto->getNumRoots(); ++i) open.push_back(proto->getRoot(i));
        }
        node->forEachChild([&](YpNode* child) { open.push_back(child); });
    }
    for (YpNode* proto : protos) {
        YpNodeFields* block = proto->getFieldBlock();
        for (int i = 0; block && i < block->getNumFields(); ++i) {
            YpField* f = block->getField(i);
            // Interface fields that also feed something other than Scripts keep their nodes.
            if (!f || !proto->getNodeType()->feedsOnlyScripts(uint16_t(i))) continue;
            if (f->getType() == kYpSFNode)
                static_cast<YpSFNode*>(f)->setValue(nullptr, proto);
            else if (f->getType() == kYpMFNode)
                static_cast<YpMFNode*>(f)->setNumValues(0, proto);
        }
    }
    for (YpNode* script : scripts) {
        // Runs before the script's node fields are emptied, so the callback can still read them.
        if (each) each(script);
        YpNodeFields* block = script->getFieldBlock();
        for (int i = 0; block && i < block->getNumFields(); ++i) {
            YpField* f = block->getField(i);
            if (f && f->getType() == kYpSFNode)
                static_cast<YpSFNode*>(f)->setValue(nullptr, script);
            else if (f && f->getType() == kYpMFNode)
                static_cast<YpMFNode*>(f)->setNumValues(0, script);
        }
    }
    // These references go last. Dropping one earlier could destroy a node that is still waiting in
    // either list.
    for (YpNode* script : scripts) script->unref();
    for (YpNode* proto : protos) proto->unref();
}

namespace {

// Replacements a node defers while its children instance themselves: each
// child would otherwise scan all its siblings, and a node with N children
// took N^2 steps. The holder applies them in one pass at the end.
// The batch holds each replacement until it is applied.
struct YpReplacementBatch {
    // Batches form a stack through outer, so they must end in reverse order of creation, as scoped
    // objects do.
    explicit YpReplacementBatch(YpNode* node) : holder(node), outer(current()) { current() = this; }
    ~YpReplacementBatch() {
        current() = outer;
        for (auto& [from, to] : replacements) to->unref();
    }
    // A copy would release the replacements a second time.
    YpReplacementBatch(const YpReplacementBatch&) = delete;
    YpReplacementBatch& operator=(const YpReplacementBatch&) = delete;
    static YpReplacementBatch*& current() {
        static thread_local YpReplacementBatch* batch = nullptr;
        return batch;
    }
    void add(YpNode* from, YpNode* to) {
        // Taken before the unref below, so adding the same pair twice cannot destroy the node in
        // between: its count goes up by one and then back down.
        to->ref();
        auto [it, fresh] = replacements.emplace(from, to);
        if (fresh) return;
        // The latest replacement for a node wins, and the reference held on the earlier one is
        // given back.
        it->second->unref();
        it->second = to;
    }

    YpNode* holder;
    YpReplacementBatch* outer;
    std::unordered_map<YpNode*, YpNode*> replacements;
};

}  // namespace

void YpNode::replaceNode(YpNode* oldNode, YpNode* newNode) {
    if (!block_) return;
    // Searches outward because a child's own instancing may have opened further batches above this
    // node's. With a batch found, the field keeps oldNode until instantiateChildren applies the
    // collected swaps.
    for (YpReplacementBatch* b = YpReplacementBatch::current(); b; b = b->outer) {
        if (b->holder != this || !newNode) continue;
        b->add(oldNode, newNode);
        return;
    }
    replaceNodes([&](YpNode* n) { return n == oldNode ? newNode : nullptr; });
}

// replacementOf returns the new node, or null to keep the present one. All slots are visited, so a
// node held twice is replaced in both places.
template <class Fn>
void YpNode::replaceNodes(Fn replacementOf) {
    for (int i = 0; block_ && i < block_->getNumFields(); ++i) {
        YpField* f = block_->getField(i);
        if (f && f->getType() == kYpSFNode) {
            auto* sf = static_cast<YpSFNode*>(f);
            if (YpNode* to = sf->getValue() ? replacementOf(sf->getValue()) : nullptr)
                sf->setValue(to, this);
        }
        if (f && f->getType() == kYpMFNode) {
            auto* mf = static_cast<YpMFNode*>(f);
            for (int k = 0; k < mf->getCount(); ++k)
                if (YpNode* from = mf->get1Value(k))
                    if (YpNode* to = replacementOf(from)) mf->set1Value(k, to, this);
        }
    }
}

void YpNode::moveHolders(YpNode* from, YpNode* to) {
    // Copied first because every replaceNode can take an entry out of the holder list of from. A
    // holder with an open batch only records the swap and makes it later.
    std::vector<YpNodeAuditor*> holders;
    for (int i = 0; i < from->getNumHolders(); ++i) holders.push_back(from->getHolder(i));
    for (YpNodeAuditor* h : holders) h->replaceNode(from, to);
}

YpNode* YpNode::instantiateChildren(YpExecutionContext* scene, YpSceneLoader* loader) {
    // A child may lead back here through a cycle; the flag ends that descent.
    if (flags_ & kInstantiating) return this;
    flags_ |= kInstantiating;
    // Children can change the scene's base URL index, so it is saved here, set again before each
    // template child and restored at the end.
    const int baseIndex = scene ? scene->getBaseURLIndex() : -1;
    std::vector<YpNode*> cycles;
    {
        // While this exists, swaps the children request on this node are collected and not made,
        // so the fields stay unchanged under forEachChild.
        YpReplacementBatch batch(this);
        forEachChild([&](YpNode* child) {
            if (child->isTemplate()) {
                if (scene) scene->setBaseURLIndex(baseIndex);
                child->instantiateChildren(scene, loader);
            } else if (child->getFlags() & kInstantiating) {
                cycles.push_back(child);  // held higher up too: a DEF/USE cycle
            }
        });
        // One pass makes every swap: if A became C and B became D, the map has two entries and
        // each slot is looked up once. The fields then hold the new nodes before the batch lets
        // them go.
        if (!batch.replacements.empty())
            replaceNodes([&](YpNode* n) {
                auto it = batch.replacements.find(n);
                return it == batch.replacements.end() ? nullptr : it->second;
            });
    }
    if (YpNodeCollector* collector = scene ? scene->getNodeCollector() : nullptr)
        for (YpNode* n : cycles) collector->add(n);
    // Cleared so that a later call can run again, unlike kSubtreeInitialised below.
    flags_ &= uint16_t(~kInstantiating);
    if (scene) scene->setBaseURLIndex(baseIndex);
    return this;
}

void YpNode::initializeSubtree(YpExecutionContext* scene) {
    // Set before the descent and not cleared here, so a shared node is initialised once and a
    // cycle ends.
    if (flags_ & kSubtreeInitialised) return;
    flags_ |= kSubtreeInitialised;
    const int baseIndex = scene ? scene->getBaseURLIndex() : -1;
    forEachChild([&](YpNode* child) {
        if (scene) scene->setBaseURLIndex(baseIndex);
        child->initializeSubtree(scene);
    });
    // Comes after the walk, so that a node's children are initialised before it, except where a
    // cycle leads back.
    initialize(scene);
}

int YpNode::notifySubtree(int value) {
    static thread_local uint32_t walk = 0;
    static thread_local int depth = 0;
    // Only the outermost call takes a new walk number. When the counter wraps from 4294967295 to 0
    // it steps on to 1, so no walk uses the mark 0.
    if (depth == 0 && ++walk == 0) ++walk;
    walkMark_ = walk;
    ++depth;
    forEachChild([&](YpNode* child) {
        // A child that already carries this walk's number is skipped, so shared nodes are visited
        // once and cycles end.
        if (child->walkMark_ != walk) child->notifySubtree(value);
    });
    --depth;
    // The children's results are dropped; the answer is this node's own field count.
    return getNumFields();
}

// ---- writer

// State of one write: the named nodes written so far and the nodes being
// written (a node met inside itself).
class YpNodeWriter {
public:
    // Null between writes. Nested calls on the same thread find the outer call's state here, so
    // they know which names have been written.
    static YpNodeWriter*& current() {
        static thread_local YpNodeWriter* writer = nullptr;
        return writer;
    }
    // The interface name a body node's field is mapped to; null when none.
    const char* isName(YpNode* node, int field) const {
        // Only a PROTO body has such mappings; for ordinary scene nodes proto is null. If a field
        // is mapped more than once, the first entry is used.
        if (!proto) return nullptr;
        for (const YpIsEntry& e : proto->getIsEntries())
            if (e.node == static_cast<YpNodeAuditor*>(node) && e.nodeField == field)
                return proto->getDecl(e.interfaceField).name.getString();
        return nullptr;
    }
    std::unordered_set<YpNode*> written;
    std::vector<YpNode*> open;
    const YpNodeType* proto = nullptr;  // whose body is being written
};

namespace {
// url, directOutput and mustEvaluate.
constexpr int kScriptBuiltinFields = 3;

void blanks(std::FILE* file, int n) {
    for (int i = 0; i < n; ++i) std::fputc(' ', file);
}
}  // namespace

// Returns 1000 on every path, even without a file, so the result says nothing about success.
int YpNode::writeNodeOrNull(std::FILE* file, YpNode* node, int indent, int spaces) {
    if (!file) return 1000;
    if (!node) {
        std::fputs("NULL", file);
        return 1000;
    }
    YpNodeWriter local;
    YpNodeWriter*& writer = YpNodeWriter::current();
    // The outermost call lends its local state to the nested ones and must take the pointer back
    // before it returns.
    const bool top = writer == nullptr;
    if (top) writer = &local;
    const char* name = node->getDefName();
    const bool open =
        std::find(writer->open.begin(), writer->open.end(), node) != writer->open.end();
    // A named node that was written before, or is being written further out, is only referred to.
    if (name && (open || writer->written.count(node))) {
        std::fprintf(file, "USE %s", name);
    } else if (open) {
        // An unnamed node met inside itself cannot be referred to, so NULL ends the recursion. An
        // unnamed node that is merely shared is written out in full each time.
        std::fputs("NULL", file);
    } else {
        if (name) {
            std::fprintf(file, "DEF %s ", name);
            writer->written.insert(node);
        }
        std::fprintf(file, "%s {", node->getTypeName());
        writer->open.push_back(node);
        bool any = false;
        YpNodeFields* block = node->block_;
        // A Script's own declarations follow its three built-in fields and
        // are written whole, so that the node reads back.
        const bool script =
            node->type_ && (node->type_->getFlags() & YpNodeType::kPrivateScript) != 0;
        for (int i = 0; block && i < block->getNumFields(); ++i) {
            const int kind = block->getKind(i);
            const bool declared = script && i >= kScriptBuiltinFields;
            const char* is = writer->isName(node, i);
            // Leaves out values still at their default and plain events, unless the field has an
            // IS mapping or is a Script's own declaration.
            if (!declared && !is &&
                (block->isDefault(i) || (kind != kYpKindField && kind != kYpKindExposedField)))
                continue;
            YpField* f = block->getField(i);
            if (!f) continue;
            // The line break waits for the first field actually written, so a node with nothing to
            // say becomes "Group { }" on a single line.
            if (!any) std::fputc('\n', file);
            any = true;
            const YpFieldDecl& decl = block->getType()->getDecl(i);
            // The mapping replaces the value, since the field takes it from the PROTO interface.
            if (!declared && is) {
                blanks(file, (indent + 1) * spaces);
                std::fprintf(file, "%s IS %s\n", decl.name.getString(), is);
                continue;
            }
            if (!declared) {
                f->write(file, indent + 1, spaces, decl.name.getString());
                continue;
            }
            // Indexed by kind, so the order must follow the kind constants; the mask keeps the
            // index within the four entries.
            static const char* const kKinds[] = {"field", "eventIn", "eventOut", "exposedField"};
            blanks(file, (indent + 1) * spaces);
            std::fprintf(file, "%s %s %s", kKinds[kind & 3], ypFieldTypeName(decl.getType()),
                         decl.name.getString());
            // A mapped declaration shows the interface name, field and exposedField show their
            // value, and events end after the name.
            if (is) {
                std::fprintf(file, " IS %s", is);
            } else if (kind == kYpKindField || kind == kYpKindExposedField) {
                std::fputc(' ', file);
                f->writeValue(file, indent + 1, spaces);
            }
            std::fputc('\n', file);
        }
        // Off the stack again, so a later sibling holding the same unnamed node writes it in full
        // and not as NULL.
        writer->open.pop_back();
        if (any) {
            blanks(file, indent * spaces);
            std::fputc('}', file);
        } else {
            std::fputs(" }", file);
        }
    }
    // The pointer refers to local, which ends with this call.
    if (top) writer = nullptr;
    return 1000;
}

void YpNode::writeNodeList(std::FILE* file, YpNode* const* nodes, int count, int indent,
                           int spaces) {
    if (!file || !nodes) return;
    YpNodeWriter local;
    YpNodeWriter*& writer = YpNodeWriter::current();
    YpNodeWriter* outer = writer;
    // One state covers the whole list, so a node named in the first entry appears as USE in later
    // ones. A state already in place is used instead.
    if (!outer) writer = &local;
    for (int i = 0; i < count; ++i) {
        // Null entries are skipped here, while writeNodeOrNull alone would print NULL.
        if (!nodes[i]) continue;
        writeNodeOrNull(file, nodes[i], indent, spaces);
        std::fputc('\n', file);
    }
    writer = outer;
}

// ---- a whole world

namespace {

bool isDeclaredType(const YpNodeType* type) {
    // These are the types that must be written out as PROTO or EXTERNPROTO before a node can use
    // them.
    return type && !(type->getFlags() & (YpNodeType::kBuiltIn | YpNodeType::kPrivateScript));
}

// The nodes a write reaches: fields, not the copies inside PROTO instances.
void collectWritten(YpNode* node, std::vector<YpNode*>& order, std::unordered_set<YpNode*>& seen) {
    // The nodes come out parents first, each listed once even if shared or part of a cycle.
    if (!node || !seen.insert(node).second) return;
    order.push_back(node);
    node->forEachChild([&](YpNode* child) { collectWritten(child, order, seen); });
}

// Every declared type the nodes use, the types their bodies and defaults use
// first.
void collectTypes(YpNodeType* type, std::vector<YpNodeType*>& order,
                  std::unordered_set<YpNodeType*>& seen);

void collectTypesOf(YpNode* const* nodes, int count, std::vector<YpNodeType*>& order,
                    std::unordered_set<YpNodeType*>& seen) {
    std::vector<YpNode*> all;
    std::unordered_set<YpNode*> reached;
    for (int i = 0; i < count; ++i) collectWritten(nodes[i], all, reached);
    for (YpNode* node : all) collectTypes(node->getNodeType(), order, seen);
}

void collectTypes(YpNodeType* type, std::vector<YpNodeType*>& order,
                  std::unordered_set<YpNodeType*>& seen) {
    // Marked before the recursion, so types that lead back to themselves through bodies or
    // defaults do not loop.
    if (!isDeclaredType(type) || !seen.insert(type).second) return;
    for (int i = 0; i < type->getNumDecls(); ++i) {
        const YpField* d = type->getDecl(i).defaultValue;
        if (d && d->getType() == kYpSFNode) {
            YpNode* n = static_cast<const YpSFNode*>(d)->getValue();
            collectTypesOf(&n, 1, order, seen);
        } else if (d && d->getType() == kYpMFNode) {
            auto* mf = static_cast<const YpMFNode*>(d);
            collectTypesOf(static_cast<YpNode* const*>(mf->getData()), mf->getCount(), order, seen);
        }
    }
    if (const AuditedMFNode* body = type->getBodyRoots())
        collectTypesOf(static_cast<YpNode* const*>(body->getData()), body->getCount(), order, seen);
    // Added after everything it uses: if the body of B contains an A, the order becomes A, B.
    order.push_back(type);
}

// ROUTE statements between the named nodes of one write.
void writeRoutes(std::FILE* file, YpNode* const* nodes, int count, int indent, int spaces) {
    std::vector<YpNode*> all;
    std::unordered_set<YpNode*> reached;
    for (int i = 0; i < count; ++i) collectWritten(nodes[i], all, reached);
    for (YpNode* source : all) {
        YpNodeFields* block = source->getFieldBlock();
        YpRouteTable* table = block ? block->getRouteTable() : nullptr;
        // A ROUTE line needs a name at both ends, so routes from unnamed nodes are left out.
        if (!table || !source->getDefName()) continue;
        for (int i = 0; i < block->getNumFields(); ++i) {
            const int kind = block->getKind(i);
            if (kind != kYpKindEventOut && kind != kYpKindExposedField) continue;
            // The newest route leads the list: written oldest first, a
            // world reads back in the order it was written.
            std::vector<YpRouteLink*> links;
            for (YpRouteEntry* e = table->first(table->entry(i).outBucket); e; e = e->next)
                links.push_back(static_cast<YpRouteLink*>(e));
            for (auto it = links.rbegin(); it != links.rend(); ++it) {
                YpRouteLink* link = *it;
                YpNode* target = link->destination ? link->destination->getNode() : nullptr;
                // Targets outside this write are skipped as well; their names would not be defined
                // in the output.
                if (!target || !target->getDefName() || !reached.count(target)) continue;
                blanks(file, indent * spaces);
                std::fprintf(
                    file, "ROUTE %s.%s TO %s.%s\n", source->getDefName(),
                    block->getType()->getDecl(i).name.getString(), target->getDefName(),
                    link->destination->getType()->getDecl(link->destinationIndex).name.getString());
            }
        }
    }
}

// With values false only kinds, types and names are written, as EXTERNPROTO needs. A type without
// declarations gives " []".
void writeInterface(std::FILE* file, const YpNodeType* type, bool values, int indent, int spaces) {
    static const char* const kKinds[] = {"field", "eventIn", "eventOut", "exposedField"};
    std::fputs(" [", file);
    for (int i = 0; i < type->getNumDecls(); ++i) {
        const YpFieldDecl& d = type->getDecl(i);
        std::fputc('\n', file);
        blanks(file, (indent + 1) * spaces);
        std::fprintf(file, "%s %s %s", kKinds[d.getKind() & 3], ypFieldTypeName(d.getType()),
                     d.name.getString());
        // Events carry no value, so only these two kinds can print a default.
        const bool valued = d.getKind() == kYpKindField || d.getKind() == kYpKindExposedField;
        if (values && valued && d.defaultValue) {
            std::fputc(' ', file);
            d.defaultValue->writeValue(file, indent + 1, spaces);
        }
    }
    if (type->getNumDecls() > 0) {
        std::fputc('\n', file);
        blanks(file, indent * spaces);
    }
    std::fputc(']', file);
}

}  // namespace

// Writes types first, then nodes, then routes, because the text may only use a type or a name
// after it has been declared.
void YpNode::writeWorld(std::FILE* file, YpNode* const* nodes, int count, int spaces) {
    if (!file) return;
    std::vector<YpNodeType*> types;
    std::unordered_set<YpNodeType*> seen;
    collectTypesOf(nodes, count, types, seen);
    for (YpNodeType* type : types) {
        const AuditedMFNode* body = type->getBodyRoots();
        const YpMFString* urls = type->getUrls();
        // A type with URLs is defined elsewhere, so its interface and the URL list are written and
        // its body is not.
        if (urls) {
            std::fprintf(file, "EXTERNPROTO %s", type->getName().getString());
            writeInterface(file, type, false, 0, spaces);
            std::fputc(' ', file);
            urls->writeValue(file, 0, spaces);
            std::fputs("\n\n", file);
            continue;
        }
        std::fprintf(file, "PROTO %s", type->getName().getString());
        writeInterface(file, type, true, 0, spaces);
        std::fputs(" {\n", file);
        if (body) {
            // A body is a scope of its own: its names and routes stay inside.
            YpNodeWriter local;
            local.proto = type;
            YpNodeWriter*& writer = YpNodeWriter::current();
            YpNodeWriter* outer = writer;
            // The new state replaces any outer one while the body is written, and proto lets
            // isName find the IS mappings of this type.
            writer = &local;
            auto* roots = static_cast<YpNode* const*>(body->getData());
            for (int i = 0; i < body->getCount(); ++i) {
                if (!roots[i]) continue;
                blanks(file, spaces);
                writeNodeOrNull(file, roots[i], 1, spaces);
                std::fputc('\n', file);
            }
            // Written inside the braces and after the roots, so both ends have their DEF by then.
            writeRoutes(file, roots, body->getCount(), 1, spaces);
            writer = outer;
        }
        std::fputs("}\n\n", file);
    }
    // A fresh state, so a name first used inside a PROTO body is still written as DEF at the top
    // level.
    YpNodeWriter local;
    YpNodeWriter*& writer = YpNodeWriter::current();
    YpNodeWriter* outer = writer;
    writer = &local;
    for (int i = 0; i < count; ++i) {
        if (!nodes[i]) continue;
        writeNodeOrNull(file, nodes[i], 0, spaces);
        std::fputc('\n', file);
    }
    writer = outer;
    writeRoutes(file, nodes, count, 0, spaces);
}
