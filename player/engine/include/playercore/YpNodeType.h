#pragma once
// The shared description of one kind of node: its name, its interface (field
// declarations with defaults), the layout of a node's field block, the
// numbering of its route buckets and how its instances are created. Built-in
// types come from the engine's node table, others from PROTO, EXTERNPROTO
// and Script statements of a world.

#include <playercore/YpNodeAuditor.h>
#include <playercore/YpTypeRegistry.h>

#include <playerbase/YpName.h>
#include <playerbase/YpRefCount.h>

#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

class AuditedMFNode;
class YpExecutionContext;
class YpField;
class YpMFString;
class YpNode;
class YpNodeFields;
class YpNodeType;
class YpParser;
class YpProtoLoader;
class YpSceneLoader;

// Creates a node on a field block.
using YpNodeFactory = YpNode* (*)(YpNodeFields* block, YpNodeType* type, YpExecutionContext* scene);

struct YpFieldDecl {
    static constexpr uint16_t kNone = 0xFFFF;
    static constexpr uint16_t kUndeclared = 0xFFFE;

    YpName name;
    uint32_t typeAndKind = 0;  // bits 0-5 type code, bits 6-8 kind
    uint16_t offset = 0;
    uint16_t inBucket = kNone;
    uint16_t outBucket = kNone;
    uint16_t nativeOffset = kUndeclared;
    uint16_t nativeInBucket = kUndeclared;
    uint16_t nativeOutBucket = kUndeclared;
    YpField* defaultValue = nullptr;  // owned

    int getType() const { return int(typeAndKind & 0x3F); }
    int getKind() const { return int((typeAndKind >> 6) & 7); }
};

// A PROTO's IS mapping: a body node's field to an interface field.
struct YpIsEntry {
    YpNodeAuditor* node;  // a template node, or a body Script's private type while parsing
    uint16_t nodeField;
    uint16_t interfaceField;
};

class YpNodeType : public YpRefCount, public YpNodeAuditor {
public:
    enum Flag : uint32_t {
        kExtern = 0x01,
        kBuiltIn = 0x02,
        kNativeLayoutDiffers = 0x08,
        kPrivateScript = 0x10,
    };
    // Bytes of the block header; the first field lies here.
    static const uint16_t kHeaderSize;
    // Field blocks, offsets, buckets and indices are 16-bit: a type holds at
    // most this many fields.
    static constexpr int kMaxFields = 0xFFFE;

    YpNodeType(const char* name, bool isExtern);
    ~YpNodeType() override;

    // A new field declaration; 0xFFFF for a duplicate name (warning
    // 0x80000567) or when the type has no room left (error 0xC00006C2).
    uint16_t addField(const char* name, int typeCode, int kind);
    // First hit: "set_"name when preferSet, else name"_changed" when
    // preferChanged; then the name; then (unless exactOnly) the name without
    // "set_" and without "_changed". 0xFFFF when none.
    uint16_t findField(const char* name, bool exactOnly, bool preferSet, bool preferChanged) const;
    // Binds a native class's storage to the declaration of that name and
    // answers its default-value object for the class default (null when the
    // type has no such field or the offset does not fit the block).
    YpField* declareField(const char* name, int typeCode, int kind, uint16_t nativeOffset,
                          uint16_t nativeInBucket, uint16_t nativeOutBucket);
    // Fills a node's field block from the declarations.
    void initNodeFields(YpNodeFields* block, YpExecutionContext* scene, bool native);
    // A private Script type: same declarations without defaults.
    YpNodeType* copyType() const;
    void addBodyRoot(YpNode* node);
    void setUrls(const YpMFString& urls);
    void addIsEntry(YpNodeAuditor* node, uint16_t nodeField, uint16_t interfaceField);
    void replaceIsNode(YpNodeAuditor* oldNode, YpNodeAuditor* newNode);
    // True when a PROTO's interface field is mapped (IS) to Script fields
    // only, also through nested PROTO instances: nothing traverses its value,
    // so it may hold an ancestor of the instance.
    bool feedsOnlyScripts(uint16_t interfaceField) const;
    // A node of this type: a PROTO instance, a template (no block), or a
    // native node once the declaration is resolved; null while it waits.
    YpNode* createInstance(YpNodeFields* block, YpExecutionContext* scene,
                           YpSceneLoader* sceneLoader);
    // Allocates a block in declaration order with every field constructed.
    YpNodeFields* newFieldBlock();

    // The declaration interface of an EXTERNPROTO.
    void setNativeFactory(YpNodeFactory factory);
    YpNodeFactory getNativeFactory();
    const char* getDeclaredName() const { return name_.getString(); }
    // Finishes an EXTERNPROTO once its loader has parsed the file (or gave
    // up): runs on the Transaction Manager's thread.
    void completeExternProto();
    void setLoader(YpProtoLoader* loader);
    YpProtoLoader* getLoader() const { return loader_; }

    // The default-value object of a declaration, made when missing.
    YpField* getDefault(int index);
    // The PROTO this type was completed from or defined as: its body.
    AuditedMFNode* getBodyRoots() const { return body_.get(); }
    const std::vector<YpIsEntry>& getIsEntries() const { return isEntries_; }
    const YpMFString* getUrls() const { return urls_.get(); }
    int32_t getBaseUrlIndex() const { return baseUrlIndex_; }
    void setBaseUrlIndex(int32_t index) { baseUrlIndex_ = index; }

    int getNumFields() override { return int(decls_.size()); }
    int getNumDecls() const { return int(decls_.size()); }
    const YpFieldDecl& getDecl(int index) const { return decls_[size_t(index)]; }
    const YpName& getName() const { return name_; }
    void setName(const YpName& name) { name_ = name; }
    uint32_t getFlags() const { return flags_; }
    void setFlag(Flag flag, bool on) { flags_ = on ? (flags_ | flag) : (flags_ & ~uint32_t(flag)); }
    uint16_t getFieldBlockSize() const { return blockSize_; }
    uint16_t getNumBuckets() const { return bucketCount_; }
    const YpTypeId& getTypeId() const { return typeId_; }
    void setTypeId(const YpTypeId& id) { typeId_ = id; }

    // Holder of node-valued defaults: a destroyed node leaves them.
    void nodeDestroyed(YpNode* node) override;

    void lock() { mutex_.lock(); }
    void unlock() { mutex_.unlock(); }

    // What a native class bound on this type (YpNodeClass): its field
    // indices, or refused. Kept with the type so that every node of the
    // class on it shares them; called under the type's lock.
    struct ClassBinding {
        const void* nodeClass = nullptr;
        bool refused = false;
        std::vector<uint16_t> fields;
    };
    ClassBinding* findClassBinding(const void* nodeClass);
    ClassBinding* addClassBinding(const void* nodeClass);

private:
    bool nativeLayoutComplete() const;
    void relocateToNativeLayout(YpNodeFields* block, YpExecutionContext* scene);
    void waitForDefinition(YpNodeFields* block, YpExecutionContext* scene,
                           YpSceneLoader* sceneLoader);
    void takeDefaults(YpNodeType& proto);
    void matchExternInterface(YpNodeType& proto);

    std::shared_ptr<AuditedMFNode> body_;  // PROTO body roots (shared by Script copies)
    std::unique_ptr<YpMFString> urls_;     // EXTERNPROTO URLs
    YpProtoLoader* loader_ = nullptr;      // owned while it runs
    std::vector<YpIsEntry> isEntries_;
    int32_t baseUrlIndex_ = -1;
    YpNodeFactory create_ = nullptr;
    std::vector<YpFieldDecl> decls_;
    std::vector<std::unique_ptr<ClassBinding>> classBindings_;
    YpName name_;
    std::recursive_mutex mutex_;
    uint32_t flags_;
    uint16_t blockSize_;
    uint16_t bucketCount_ = 0;
    YpTypeId typeId_;
};
