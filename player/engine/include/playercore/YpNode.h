#pragma once
// Base of every node of the player: native node classes, the parser's
// template nodes, the fallback node of an unresolved class and PROTO
// instances. A node has a reference count, its holders, its node type, the
// scene that owns it and a field block with its field objects and routes.
// Node classes override the operations they take part in.

#include <playercore/YpBox3f.h>
#include <playercore/YpField.h>
#include <playercore/YpGuid.h>
#include <playercore/YpMFields.h>
#include <playercore/YpNodeAuditor.h>
#include <playercore/YpNodeFields.h>
#include <playercore/YpSFields.h>

#include <playerbase/YpName.h>
#include <playerbase/YpRefCount.h>

#include <cstdint>
#include <cstdio>

class KqrMatrix;
class YpBindStacks;
class YpCollisionAction;
class YpExecutionContext;
class YpNodeFields;
class YpNodeType;
class YpPickAction;
class YpPointerAction;
class YpRenderAction;
class YpSceneLoader;

class YpNode : public YpRefCount, public YpNodeAuditor {
public:
    enum Flag : uint16_t {
        kNativeLayout = 0x01,
        kTemplate = 0x02,
        kInstantiating = 0x08,
        kAncestorGuard = 0x20,
        kSubtreeInitialised = 0x40,
        kTypeNotHeld = 0x80,  // a PROTO body's use of its own type
    };
    // Collision modes of getCollisionMode.
    enum { kCollideNone = 0, kCollideExact = 1, kCollideBox = 2 };

    // A node without field block or type (helpers and tests).
    YpNode();
    // Takes over the block (the block's node becomes this) and references
    // the type.
    YpNode(YpNodeFields* block, YpNodeType* type, YpExecutionContext* scene);
    // Destroys the field block (removing all routes) and tells the holders.
    ~YpNode() override;

    // Traversal and event operations; the base does nothing unless said.
    virtual void render(YpRenderAction* action) {}
    // The scene loader that instantiated the node.
    virtual void setExecutionContext(YpSceneLoader* loader) {}
    virtual void initialize(YpExecutionContext* scene) {}
    int isTemplate() override { return (flags_ & kTemplate) != 0; }
    virtual const YpGuid& getTypeGuid() const { return kYpNodeBaseGuid; }
    // Registry test of the node type's id; 0 without a type.
    virtual int isOfType(const YpGuid& guid);
    virtual YpNode* castTo(const YpGuid& guid) { return isOfType(guid) ? this : nullptr; }
    // An eventIn arrived; non-zero lets it travel on. The base tells the
    // holders (mask 64) and asks for a redraw.
    virtual int eventInChanged(int fieldIndex);
    // Before a field's value is replaced by an event.
    virtual void eventInPending(int fieldIndex) {}
    // A routed value of one of this node's fields was taken.
    virtual void eventOutPulled(int fieldIndex) {}
    // Produces the value of a field computed on demand.
    virtual void computeEventOut(int fieldIndex) {}
    // Extends the box by the node's render box; getBoundingBox answers that
    // box (empty in the base).
    virtual void computeBoundingBox(YpBox3f& box) {}
    virtual const YpBox3f& getBoundingBox();
    // The same for the collision box (also used by navigation picks).
    virtual void computeBoundingBox2(YpBox3f& box) { computeBoundingBox(box); }
    virtual const YpBox3f& getBoundingBox2() { return getBoundingBox(); }
    virtual uint32_t getContentFlags() { return 0; }
    virtual void traverseFlagged(YpRenderAction* action, uint32_t mask) {}
    virtual void pick(YpPickAction* action) {}
    virtual int isSensorActive() { return 0; }
    virtual int hasActiveSensorBelow() { return 0; }
    virtual int isSensorEnabled() { return 0; }
    virtual int hasEnabledSensorBelow() { return 0; }
    virtual int hasChildIndex() { return 0; }
    virtual void collectBindables(YpBindStacks* stacks) {}
    virtual void processPointer(YpPointerAction* action) {}
    virtual void collide(YpCollisionAction* action) {}
    virtual void setLive(int flag) {}
    virtual int isLive() { return 0; }
    virtual int getCollisionMode() { return kCollideBox; }
    virtual void invalidateCache() {}
    // Passes the value to every node held in node fields, each node once
    // per walk; the number of fields.
    virtual int notifySubtree(int value);
    // Keeps the DEF name the node was given.
    virtual void setName(const char* name);
    virtual int accumulateTransform(KqrMatrix* matrix) { return 0; }
    // Replaces template children by real nodes; the node itself.
    virtual YpNode* instantiateChildren(YpExecutionContext* scene, YpSceneLoader* loader);
    // Initialises the children, then this node, once.
    virtual void initializeSubtree(YpExecutionContext* scene);

    // Holder interface.
    int isNode() override { return 1; }
    void childChanged(uint32_t mask, YpNode* child) override;
    int hasAncestor(YpNodeAuditor* node) override;
    int getNumFields() override;
    YpField* getField(int index) override;
    // Forgets a destroyed node held in the first field that holds it.
    void nodeDestroyed(YpNode* node) override;
    // Clears the first field that holds the node, dropping its reference.
    void letGo(YpNode* node) override;
    void replaceNode(YpNode* oldNode, YpNode* newNode) override;

    YpNodeFields* getFieldBlock() const { return block_; }
    YpNodeType* getNodeType() const { return type_; }
    YpExecutionContext* getScene() const { return scene_; }
    const char* getTypeName() const;

    uint16_t getFlags() const { return flags_; }
    void setFlag(Flag flag, bool on) {
        flags_ = on ? uint16_t(flags_ | flag) : uint16_t(flags_ & ~flag);
    }

    // Writes "NULL" or the node's type, its changed fields and kinds field and
    // exposedField, in braces. A named node met again in one write is
    // written as USE, an unnamed one again in full, and a node inside itself
    // as NULL. Answers 1000.
    static int writeNodeOrNull(std::FILE* file, YpNode* node, int indent, int spaces);
    // Writes each non-null node followed by a line break, as one write: a
    // named node met again in a later one is written as USE.
    static void writeNodeList(std::FILE* file, YpNode* const* nodes, int count, int indent,
                              int spaces);
    // Writes a world's roots so that it reads back the same: the PROTO and
    // EXTERNPROTO declarations its nodes use, the roots as one write, then
    // the routes between its named nodes.
    static void writeWorld(std::FILE* file, YpNode* const* nodes, int count, int spaces);
    // Empties the node-valued fields of every Script reachable from the
    // nodes, after calling `each` on it: a Script's fields may hold the
    // Script itself or its ancestors, and such a cycle is never freed.
    static void releaseScriptFields(YpNode* const* nodes, int count,
                                    void (*each)(YpNode*) = nullptr);
    // The DEF name; null when the node has none.
    virtual const char* getDefName() const;

    // Calls fn(child) for every node held in the node's SFNode and MFNode
    // fields, in field order (a node held twice is visited twice).
    template <class Fn>
    void forEachChild(Fn fn);
    // The same with the index of the field that holds each.
    template <class Fn>
    void forEachFieldChild(Fn fn);

    // Field k of a native class's field list (YpNodeClass): its index in the
    // node type, 0xFFFF for a node without class fields.
    uint16_t classFieldIndex(int k) const { return classFields_ ? classFields_[k] : 0xFFFF; }
    YpField* classField(int k) const;
    // The same after a value still travelling along a route was taken.
    YpField* currentClassField(int k) const;
    void setClassFields(const uint16_t* fields) { classFields_ = fields; }

protected:
    // Every holder of `from` holds `to` instead.
    static void moveHolders(YpNode* from, YpNode* to);
    // Hands the block over (the template gives it to its replacement).
    void releaseFieldBlock() { block_ = nullptr; }
    void attachFieldBlock(YpNodeFields* block);
    void setScene(YpExecutionContext* scene) { scene_ = scene; }
    // Instancing depth of this thread; deeper graphs are refused.
    static int& instancingDepth();

    uint16_t flags_ = 0;

private:
    // Sets every node-valued field element n to replacementOf(n) where that
    // is not null.
    template <class Fn>
    void replaceNodes(Fn replacementOf);

    friend class YpNodeWriter;
    friend class YpNotifyWalk;
    YpNodeFields* block_ = nullptr;
    YpNodeType* type_ = nullptr;
    YpExecutionContext* scene_ = nullptr;
    YpName name_;
    const uint16_t* classFields_ = nullptr;  // owned by the node type
    uint32_t walkMark_ = 0;                  // last notify walk that visited this node
};

template <class Fn>
void YpNode::forEachFieldChild(Fn fn) {
    if (!block_) return;
    for (int i = 0; i < block_->getNumFields(); ++i) {
        YpField* f = block_->getField(i);
        if (!f) continue;
        if (f->getType() == kYpSFNode) {
            if (YpNode* child = static_cast<YpSFNode*>(f)->getValue()) fn(child, i);
        } else if (f->getType() == kYpMFNode) {
            auto* mf = static_cast<YpMFNode*>(f);
            for (int k = 0; k < mf->getCount(); ++k)
                if (YpNode* child = mf->get1Value(k)) fn(child, i);
        }
    }
}

template <class Fn>
void YpNode::forEachChild(Fn fn) {
    forEachFieldChild([&](YpNode* child, int) { fn(child); });
}
