/*
 * Keeps the description of a node type: its fields with defaults, offsets and event buckets, and
 * for a PROTO its body and IS entries. addField lays fields out in declaration order; declareField
 * records where a native class keeps them, and initNodeFields fills a block, moving it to the
 * native layout when that one is complete. An extern type starts with just an interface:
 * createInstance finds a native factory or parks the node with a loader, and completeExternProto
 * later takes over the loaded PROTO's defaults, IS entries and body. Factory and loader are shared
 * state under mutex_.
 */
#include <playercore/YpNodeType.h>

#include "GraphLog.h"

#include <playercore/YpExecutionContext.h>
#include <playercore/YpMFields.h>
#include <playercore/YpNode.h>
#include <playercore/YpNodeFactory.h>
#include <playercore/YpNodeFields.h>
#include <playercore/YpParser.h>
#include <playercore/YpProtoLoader.h>
#include <playercore/YpProtoNode.h>
#include <playercore/YpRouteTable.h>
#include <playercore/YpSFields.h>
#include <playercore/YpSceneLoader.h>
#include <playercore/YpTemplateNode.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>

// Rounds the header up to a multiple of 8, so 52 bytes become 56 and 56 stay 56; the first field's
// offset starts there.
const uint16_t YpNodeType::kHeaderSize = uint16_t((sizeof(YpNodeFields) + 7) & ~size_t(7));

YpNodeType::YpNodeType(const char* name, bool isExtern)
    : name_(name), flags_(isExtern ? uint32_t(kExtern) : 0u), blockSize_(kHeaderSize) {
    if (isExtern) urls_ = std::make_unique<YpMFString>();
}

YpNodeType::~YpNodeType() {
    delete loader_;
    // The body goes first: a PROTO that instances itself has nodes there
    // whose field blocks read this type's declarations as they are freed.
    body_.reset();
    // Defaults can be null here: copyType and matchExternInterface clear the pointer where another
    // type owns the value, since freeing it in both would free it twice.
    for (YpFieldDecl& d : decls_) {
        if (!d.defaultValue) continue;
        d.defaultValue->freeValue(this);
        delete d.defaultValue;
    }
}

// Returns the new index, or kNone for a duplicate, an unknown type or kind, or a full type; the
// parser's declare tells a duplicate from the others by looking the name up again.
uint16_t YpNodeType::addField(const char* name, int typeCode, int kind) {
    if (findField(name, true, false, false) != YpFieldDecl::kNone) {
        graphWarning(0x80000567,
                     "duplicate field '%s' ignored. Duplicate fields are not allowed and may cause "
                     "unpredictable results",
                     name);
        return YpFieldDecl::kNone;
    }
    const int storage = ypFieldStorageSize(typeCode);
    if (storage == 0 || kind < 0 || kind > 3) return YpFieldDecl::kNone;
    // Indices, offsets and buckets are 16-bit, with 0xFFFE and 0xFFFF reserved.
    const int buckets = kind == kYpKindField ? 0 : 2;
    if (int(decls_.size()) >= kMaxFields || blockSize_ + storage > 0xFFFF ||
        bucketCount_ + buckets > 0xFFFD) {
        graphError(kMsgTooManyFields, "too many fields in node type '%s': '%s' refused",
                   name_.getString(), name);
        return YpFieldDecl::kNone;
    }
    YpFieldDecl d;
    d.name = YpName(name);
    // The type sits in the low six bits and the kind above it: type 9 of kind 2 is stored as 9 +
    // 128 = 137.
    d.typeAndKind = uint32_t(typeCode) | uint32_t(kind) << 6;
    d.offset = blockSize_;
    if (buckets) {
        d.inBucket = bucketCount_;
        d.outBucket = uint16_t(bucketCount_ + 1);
        bucketCount_ = uint16_t(bucketCount_ + 2);
        d.nativeInBucket = d.nativeOutBucket = YpFieldDecl::kUndeclared;
    }
    d.defaultValue = ypCreateFieldForClient(typeCode);
    blockSize_ = uint16_t(blockSize_ + storage);
    decls_.push_back(d);
    return uint16_t(decls_.size() - 1);
}

// Tries exact names first, led by the preferred event form, then strips the event affix: with
// preferSet, "position" is looked up as "set_position" and then "position", while
// "position_changed" falls back to "position" at the end. exactOnly leaves out the stripping but
// not the preferred form.
uint16_t YpNodeType::findField(const char* name, bool exactOnly, bool preferSet,
                               bool preferChanged) const {
    if (!name) return YpFieldDecl::kNone;
    auto look = [this](const std::string& n) -> uint16_t {
        for (size_t i = 0; i < decls_.size(); ++i)
            if (n == decls_[i].name.getString()) return uint16_t(i);
        return YpFieldDecl::kNone;
    };
    const std::string n(name);
    uint16_t i = YpFieldDecl::kNone;
    if (preferSet)
        i = look("set_" + n);
    else if (preferChanged)
        i = look(n + "_changed");
    if (i == YpFieldDecl::kNone) i = look(n);
    if (i != YpFieldDecl::kNone || exactOnly) return i;
    if (n.compare(0, 4, "set_") == 0) i = look(n.substr(4));
    if (i == YpFieldDecl::kNone && n.size() > 8 && n.compare(n.size() - 8, 8, "_changed") == 0)
        i = look(n.substr(0, n.size() - 8));
    return i;
}

// Records the native place of a field that addField has already laid out and returns its default
// value, or null when the name is unknown or the offset is refused. In a block of 120 bytes a
// 16-byte field fits at 104 but not at 112.
YpField* YpNodeType::declareField(const char* name, int typeCode, int kind, uint16_t nativeOffset,
                                  uint16_t nativeInBucket, uint16_t nativeOutBucket) {
    const uint16_t i = findField(name, false, false, false);
    if (i == YpFieldDecl::kNone) return nullptr;
    YpFieldDecl& d = decls_[i];
    const int storage = ypFieldStorageSize(d.getType());
    // A native offset must hold the declared type inside the block.
    if (nativeOffset < kHeaderSize || nativeOffset % 8 != 0 ||
        int(nativeOffset) + storage > int(blockSize_)) {
        return nullptr;
    }
    d.nativeOffset = nativeOffset;
    if (kind != kYpKindField) {
        d.nativeInBucket = nativeInBucket;
        d.nativeOutBucket = nativeOutBucket;
    } else {
        d.nativeInBucket = d.nativeOutBucket = YpFieldDecl::kNone;
    }
    if (nativeOffset != d.offset) flags_ |= kNativeLayoutDiffers;
    return getDefault(i);
}

// Creates a missing default on demand, so a copied type, or one whose defaults were moved away,
// still answers with a fresh value of the right type; an index out of range gives null.
YpField* YpNodeType::getDefault(int index) {
    if (index < 0 || size_t(index) >= decls_.size()) return nullptr;
    YpFieldDecl& d = decls_[size_t(index)];
    if (!d.defaultValue) d.defaultValue = ypCreateFieldForClient(d.getType());
    return d.defaultValue;
}

void YpNodeType::initNodeFields(YpNodeFields* block, YpExecutionContext* scene, bool native) {
    if (!block) return;
    // With an incomplete native description the block keeps its declaration-order layout and is
    // filled below, where fields already given a value are left alone.
    if (native && (flags_ & kNativeLayoutDiffers) && nativeLayoutComplete()) {
        relocateToNativeLayout(block, scene);
        return;
    }
    YpCopyMap map;
    YpNode* node = block->getNode();
    for (int i = 0; i < int(decls_.size()); ++i) {
        if (!block->isDefault(i)) continue;
        if (YpField* f = block->getField(i))
            f->copyValueForInstance(*getDefault(i), node, &map, scene);
    }
}

// Every field has a native place and bucket, and no two places overlap: only
// then can the block switch layouts.
bool YpNodeType::nativeLayoutComplete() const {
    std::vector<std::pair<int, int>> spans;
    for (const YpFieldDecl& d : decls_) {
        if (d.nativeOffset == YpFieldDecl::kUndeclared) return false;
        if (d.getKind() != kYpKindField &&
            (d.nativeInBucket >= bucketCount_ || d.nativeOutBucket >= bucketCount_))
            return false;
        spans.emplace_back(d.nativeOffset, d.nativeOffset + ypFieldStorageSize(d.getType()));
    }
    // After sorting, comparing neighbours suffices. Spans are half-open: 56-64 next to 64-80
    // passes, while 56-72 next to 64-80 overlaps and fails.
    std::sort(spans.begin(), spans.end());
    for (size_t i = 1; i < spans.size(); ++i)
        if (spans[i].first < spans[i - 1].second) return false;
    return true;
}

namespace {
// Node defaults change owner: their holder registration moves.
void moveHolder(YpField* f, YpNodeAuditor* from, YpNodeAuditor* to) {
    auto move = [&](YpNode* n) {
        if (!n) return;
        // Adding first keeps the node held throughout; removing first would leave a node that just
        // `from` holds without a holder for a moment.
        n->addHolder(to);
        n->removeHolder(from);
    };
    if (f && f->getType() == kYpSFNode) move(static_cast<YpSFNode*>(f)->getValue());
    if (f && f->getType() == kYpMFNode)
        for (int i = 0; i < static_cast<YpMFNode*>(f)->getCount(); ++i)
            move(static_cast<YpMFNode*>(f)->get1Value(i));
}

// Drops the node references of a field without dropping its holder's count
// twice: the value moved elsewhere.
void clearNodes(YpField* f, YpNodeAuditor* holder) {
    if (f->getType() == kYpSFNode) static_cast<YpSFNode*>(f)->setValue(nullptr, holder);
    if (f->getType() == kYpMFNode) static_cast<YpMFNode*>(f)->setNumValues(0, holder);
}
}  // namespace

// Moves every field object from its declaration-order offset to the native
// offset of its class, through a scratch block (the two layouts overlap).
void YpNodeType::relocateToNativeLayout(YpNodeFields* block, YpExecutionContext* scene) {
    YpNode* node = block->getNode();
    auto* bytes = reinterpret_cast<uint8_t*>(block);
    auto* scratch = static_cast<uint8_t*>(std::calloc(1, blockSize_));
    if (!scratch) ypFatal(0x3F3, "Out of memory.");
    const int n = int(decls_.size());
    std::vector<YpField*> moved(size_t(n), nullptr);
    YpCopyMap map;
    // A field still at its default takes an instance copy of the type's default, a set field its
    // present value. The scratch copies are made without a holder; the node is named as holder
    // again when they are copied back.
    for (int i = 0; i < n; ++i) {
        const YpFieldDecl& d = decls_[size_t(i)];
        YpField* present = reinterpret_cast<YpField*>(bytes + d.offset);
        moved[size_t(i)] = ypConstructField(d.getType(), scratch + d.nativeOffset);
        if (block->isDefault(i)) {
            moved[size_t(i)]->copyValueForInstance(*getDefault(i), nullptr, &map, scene);
        } else {
            moved[size_t(i)]->copyValue(*present, nullptr);
            clearNodes(present, node);
        }
    }
    // The old objects are all destroyed before the first new one is built, because a new field may
    // be constructed over the storage of an old one with a higher index.
    for (int i = 0; i < n; ++i) {
        YpField* present = reinterpret_cast<YpField*>(bytes + decls_[size_t(i)].offset);
        present->freeValue(node);
        present->~YpField();
    }
    for (int i = 0; i < n; ++i) {
        YpField* f =
            ypConstructField(decls_[size_t(i)].getType(), bytes + decls_[size_t(i)].nativeOffset);
        f->copyValue(*moved[size_t(i)], node);
        moved[size_t(i)]->freeValue(nullptr);
        moved[size_t(i)]->~YpField();
    }
    std::free(scratch);
    if (node) node->setFlag(YpNode::kNativeLayout, true);
    // A route table made before the move is rebuilt against the block as it now lies.
    if (YpRouteTable* table = block->getRouteTable()) table->rebuild(block);
}

// Copies the interface, layout and factory, but not the default values, IS entries, class bindings
// or loader. No reference is taken here; the parser's beginNode takes one on the copy.
YpNodeType* YpNodeType::copyType() const {
    auto* copy = new YpNodeType(name_.getString(), false);
    copy->decls_ = decls_;
    for (YpFieldDecl& d : copy->decls_) d.defaultValue = nullptr;
    copy->blockSize_ = blockSize_;
    copy->bucketCount_ = bucketCount_;
    // The extern bit too: a Script's type resolves to the Script class as the
    // built-in type does.
    copy->flags_ = flags_ & (kExtern | kBuiltIn | kNativeLayoutDiffers | 0x4);
    if (flags_ & kExtern) {
        copy->urls_ = std::make_unique<YpMFString>();
        if (urls_) copy->urls_->copyValue(*urls_, nullptr);
    } else {
        copy->body_ = body_;
    }
    copy->create_ = create_;
    copy->typeId_ = typeId_;
    return copy;
}

void YpNodeType::addBodyRoot(YpNode* node) {
    if (!body_) body_ = std::make_shared<AuditedMFNode>();
    body_->append(node);
}

void YpNodeType::setUrls(const YpMFString& urls) {
    if (!urls_) urls_ = std::make_unique<YpMFString>();
    urls_->copyValue(urls, nullptr);
}

void YpNodeType::addIsEntry(YpNodeAuditor* node, uint16_t nodeField, uint16_t interfaceField) {
    isEntries_.push_back(YpIsEntry{node, nodeField, interfaceField});
}

// While a Script is being read, its entries point to its private type; finishScript calls this to
// point them to the finished node.
void YpNodeType::replaceIsNode(YpNodeAuditor* oldNode, YpNodeAuditor* newNode) {
    for (YpIsEntry& e : isEntries_)
        if (e.node == oldNode) e.node = newNode;
}

namespace {
// True when the field has at least one IS entry and each chain of entries ends in a Script's
// private type. A built-in target gives false, so a field mapped both to a Script and to a Group's
// children is not exempt.
bool feedsOnlyScriptsAt(const YpNodeType* type, uint16_t field, int depth) {
    // Deeper chains (or a PROTO used in its own body) count as traversed.
    if (depth > 32 || (type->getFlags() & (YpNodeType::kBuiltIn | YpNodeType::kPrivateScript)))
        return false;
    bool mapped = false;
    for (const YpIsEntry& e : type->getIsEntries()) {
        if (e.interfaceField != field) continue;
        mapped = true;
        const YpNodeType* target = dynamic_cast<const YpNodeType*>(e.node);
        if (!target)
            if (auto* node = dynamic_cast<YpNode*>(e.node)) target = node->getNodeType();
        if (!target) return false;
        if (target->getFlags() & YpNodeType::kPrivateScript) continue;
        if (!feedsOnlyScriptsAt(target, e.nodeField, depth + 1)) return false;
    }
    return mapped;
}
}  // namespace

bool YpNodeType::feedsOnlyScripts(uint16_t interfaceField) const {
    return feedsOnlyScriptsAt(this, interfaceField, 0);
}

void YpNodeType::setNativeFactory(YpNodeFactory factory) {
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    create_ = factory;
}

YpNodeFactory YpNodeType::getNativeFactory() {
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    return create_;
}

void YpNodeType::setLoader(YpProtoLoader* loader) {
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    delete loader_;
    loader_ = loader;
}

YpNodeFields* YpNodeType::newFieldBlock() { return YpNodeFields::create(this); }

// A type that is not extern builds a PROTO node from the block at once. An extern type without a
// block goes through a template; with one it needs a factory, and null comes back while the
// definition is still loading.
YpNode* YpNodeType::createInstance(YpNodeFields* block, YpExecutionContext* scene,
                                   YpSceneLoader* sceneLoader) {
    if (!(flags_ & kExtern)) return block ? YpProtoNode::create(block, this, scene) : nullptr;
    if (!block) {
        auto* templ = new YpTemplateNode(this);
        // The template is held while it is instantiated and the new node while it is initialized;
        // unrefNoDelete then gives up the count without deleting, so the caller gets a live node.
        templ->ref();
        YpNode* node = templ->instantiateChildren(scene, sceneLoader);
        node->ref();
        templ->unref();
        node->initializeSubtree(scene);
        node->unrefNoDelete();
        return node;
    }
    // The factory is copied under the lock and called after this lock is released, so building the
    // node does not hold up other users of the type.
    YpNodeFactory factory;
    {
        std::lock_guard<std::recursive_mutex> lock(mutex_);
        if (!create_) waitForDefinition(block, scene, sceneLoader);
        factory = create_;
    }
    return factory ? factory(block, this, scene) : nullptr;
}

// Resolves a native URN at once, or lets the node wait for the loader.
void YpNodeType::waitForDefinition(YpNodeFields* block, YpExecutionContext* scene,
                                   YpSceneLoader* sceneLoader) {
    YpNode* node = block->getNode();
    // One loader serves the instances that arrive before the definition; later ones skip its
    // creation and go straight to the waiting list.
    if (!loader_) {
        const YpString* first = urls_ && urls_->getCount() ? &urls_->getValues()[0] : nullptr;
        if (first) {
            if (YpNodeFactory f = ypResolveNativeUrn(first->getString(), name_.getString())) {
                create_ = f;
                return;
            }
        }
        YpProtoLoader* loader = ypCreateProtoLoader(this, scene);
        if (!loader) return;
        loader_ = loader;
        if (loader->load(baseUrlIndex_) && create_) {
            loader_ = nullptr;
            delete loader;
            return;
        }
    }
    if (node && loader_->addPendingInstance(node, sceneLoader) && sceneLoader) {
        if (auto* t = dynamic_cast<YpTemplateNode*>(node)) t->setWaitingLoader(sceneLoader);
        sceneLoader->addSubLoad();
    }
}

// Ends the wait. loader_ is detached first, so the type no longer offers it to new instances. A
// fragment name left empty selects the first PROTO of the loaded file.
void YpNodeType::completeExternProto() {
    std::unique_lock<std::recursive_mutex> lock(mutex_);
    YpProtoLoader* loader = loader_;
    loader_ = nullptr;
    YpNodeType* proto = nullptr;
    if (loader && loader->getParser())
        proto = loader->getParser()->findProto(loader->getFragmentName().getString());
    // Even without a definition a factory is set, so later instances can become PROTO nodes of the
    // bare declaration; a native factory already found is kept in that case.
    if (proto || !create_) create_ = YpProtoNode::create;
    // A definition that never came leaves the declaration as it was read,
    // URLs and all: the world is written back with them.
    if (proto) {
        flags_ &= ~uint32_t(kExtern);
        urls_.reset();
    }
    if (proto && proto != this) {
        // takeDefaults must run first: matchExternInterface moves the default values out of proto,
        // after which getDefault would make blank ones.
        takeDefaults(*proto);
        matchExternInterface(*proto);
    }
    if (!loader) return;
    // The templates that waited become real nodes now.
    for (const YpProtoLoader::Waiting& w : loader->getPending()) {
        if (!w.node->isTemplate()) continue;
        YpSceneLoader* sceneLoader = w.sceneLoader ? w.sceneLoader->get() : nullptr;
        w.node->instantiateChildren(loader->getScene(), sceneLoader);
    }
    // The scene is read before the loader is deleted, and the redraw is requested after the unlock
    // so that the scene is called without this lock.
    YpExecutionContext* scene = loader->getScene();
    delete loader;
    lock.unlock();
    if (scene) scene->requestRedraw(0);
}

// The body fields mapped to interface fields take the PROTO's defaults.
void YpNodeType::takeDefaults(YpNodeType& proto) {
    for (const YpIsEntry& e : proto.isEntries_) {
        const YpFieldDecl& i = proto.decls_[e.interfaceField];
        if (i.getKind() != kYpKindField && i.getKind() != kYpKindExposedField) continue;
        auto* node = dynamic_cast<YpNode*>(e.node);
        YpNodeFields* block = node ? node->getFieldBlock() : nullptr;
        YpField* f = block ? block->getField(e.nodeField) : nullptr;
        if (!f || f->getType() != i.getType()) continue;
        const int kind = block->getKind(e.nodeField);
        // The kind mismatch is logged, but the value is still copied, since the types agree.
        if (kind != kYpKindField && kind != kYpKindExposedField) {
            graphError(0xC00005D6, "'%s'field in PROTO interface unmatched to IS field",
                       i.name.getString());
        }
        f->copyValue(*proto.getDefault(e.interfaceField), node);
        // Kept by every instance's copy, even where the EXTERNPROTO leaves
        // the field out of its interface.
        block->setDefault(e.nodeField, false);
    }
}

// Matches this declaration to the PROTO by field name; the PROTO's IS
// entries and body then serve this type.
void YpNodeType::matchExternInterface(YpNodeType& proto) {
    // toOwn maps a PROTO field index to the index here, -1 for none. Fields of the same name and
    // type are joined even when their kinds differ, which is just logged.
    std::vector<int> toOwn(proto.decls_.size(), -1);
    for (size_t k = 0; k < decls_.size(); ++k) {
        YpFieldDecl& d = decls_[k];
        const uint16_t j = proto.findField(d.name.getString(), true, false, false);
        if (j == YpFieldDecl::kNone) {
            graphError(0xC00005D9, "EXTERNPROTO field '%s' not found in definition",
                       d.name.getString());
            continue;
        }
        YpFieldDecl& p = proto.decls_[j];
        if (p.getKind() != d.getKind() || p.getType() != d.getType()) {
            graphError(0xC00005D7, "EXTERNPROTO field '%s' improperly type matched",
                       d.name.getString());
        }
        if (toOwn[j] >= 0) {
            graphError(0xC00005D8, "EXTERNPROTO field '%s' is repeated", d.name.getString());
            continue;
        }
        // Fields of another type stay unconnected: their values cannot be copied.
        if (p.getType() != d.getType()) continue;
        toOwn[j] = int(k);
        if (d.defaultValue) {
            d.defaultValue->freeValue(this);
            delete d.defaultValue;
        }
        // The default is moved, not copied: the PROTO's pointer is cleared to leave one owner, and
        // nodes inside the value change holder from the PROTO to this type.
        d.defaultValue = p.defaultValue;
        p.defaultValue = nullptr;
        moveHolder(d.defaultValue, &proto, this);
    }
    // Entries are renumbered to this interface: with PROTO fields a, b declared here as b, a,
    // toOwn is {1, 0} and an entry for field 0 becomes one for field 1. Entries of unmatched
    // fields are dropped, and their body fields keep what takeDefaults stored.
    for (const YpIsEntry& e : proto.isEntries_)
        if (toOwn[e.interfaceField] >= 0)
            isEntries_.push_back(YpIsEntry{e.node, e.nodeField, uint16_t(toOwn[e.interfaceField])});
    body_ = std::move(proto.body_);
}

YpNodeType::ClassBinding* YpNodeType::findClassBinding(const void* nodeClass) {
    for (auto& b : classBindings_)
        if (b->nodeClass == nodeClass) return b.get();
    return nullptr;
}

// Each binding is held by unique_ptr, so a returned pointer stays good when the vector grows.
// Nothing here checks for an existing binding; findClassBinding answers with the first one added.
YpNodeType::ClassBinding* YpNodeType::addClassBinding(const void* nodeClass) {
    classBindings_.push_back(std::make_unique<ClassBinding>());
    classBindings_.back()->nodeClass = nodeClass;
    return classBindings_.back().get();
}

// Takes a dying node out of the defaults without naming a holder. One call drops one reference,
// the first found in declaration order, and then returns.
void YpNodeType::nodeDestroyed(YpNode* node) {
    for (YpFieldDecl& d : decls_) {
        YpField* f = d.defaultValue;
        if (f && f->getType() == kYpSFNode && static_cast<YpSFNode*>(f)->getValue() == node) {
            static_cast<YpSFNode*>(f)->forget();
            return;
        }
        if (f && f->getType() == kYpMFNode) {
            const int i = static_cast<YpMFNode*>(f)->find(node);
            if (i >= 0) {
                static_cast<YpMFNode*>(f)->forget(i);
                return;
            }
        }
    }
}
