#pragma once
// The event cascade and the script bridge, shared by the cascade, the script
// bridge and the pruning passes inside the optimiser library.

#include <cstdint>
#include <deque>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include <sceneslimcore/JSSimulate.h>
#include <sceneslimcore/VPModel.h>

class JSProgram;
class VPScene;
class VPCascade;
class VPJSContext;

// ---- record operations (they need no cascade state) ----

VPFuzzyValue* findRecord(VPNode* node, VPField* field);
// Merges the values `field` may hold on `node` into `result`.
void readField(VPNode* node, VPField* field, VPFuzzyValue& result, bool mapToOriginals);
// Merges `src` into `dst`; whether `dst` changed.
bool mergeFuzzy(VPFuzzyValue& dst, const VPFuzzyValue& src, bool mapToOriginals);
// Appends element `i` of `src` to `dst` (same element type).
void appendElement(VPValue& dst, const VPValue& src, size_t i);
bool holdsNodes(const VPField* field);
bool isProtoInstance(const VPNode* node);
// Whether a standard or external node may change the field by itself.
bool changesByItself(const VPNode* node, const VPField* field);

// ---- walks ----

struct VPWalkNode {
    VPNode* node;
    VPNode* proto;  // the PROTO whose body holds it, or nullptr
};
// Every node reachable from the roots through node-valued settings, once, in
// depth-first order; optionally into PROTO bodies and instance copies.
std::vector<VPWalkNode> collectNodes(VPScene& scene, bool bodies, bool implementations);
// The nodes below `first` (included), through node-valued settings only.
std::vector<VPNode*> collectBelow(const std::vector<VPNode*>& first, bool implementations);

// Marks the PROTOs the passes must leave as they are: those the world never
// instantiates (another world may use them) and those used inside them.
void computeFrozenProtos(VPScene& scene);

// ---- script bridge ----

// A node, a set of nodes, a field of those nodes or a part of such a field,
// as a script sees it.
class VPJSObject : public JSObject {
public:
    enum Kind { NODES, FIELD, PART };
    VPJSObject(VPJSContext& context, Kind k) : kind(k), context_(context) {}

    JSAtom* getElement(JSAtom* index) override;
    JSAtom* getMember(const std::string& name) override;
    bool assign(JSAtom* atom) override;
    JSAtom* getValue() override;
    bool isLive() override;
    bool sameAs(JSObject* other) override;

    Kind kind;
    std::vector<VPNode*> nodes;
    // FIELD: the field's name as the script wrote it.
    std::string fieldName;
    // FIELD: the whole of a multi-valued field (else one value); NODES: a list.
    bool isArray = false;
    // PART: the field object it is a part of (a component, an element, a length).
    VPJSObject* whole = nullptr;

private:
    int fieldType();
    VPJSContext& context_;
};

// The Script whose function runs, for one call (or one optimisation).
class VPJSContext : public JSContext {
public:
    VPJSContext(VPCascade* cascade, VPNode* script, bool mapToOriginals);

    JSAtom* lookup(const std::string& name) override;
    JSAtom* construct(const std::string& className, const std::vector<JSAtom*>& args) override;
    void escape(JSAtom* atom) override;

    VPJSObject* makeObject(VPJSObject::Kind kind);
    VPJSObject* fieldObject(const std::vector<VPNode*>& nodes, const std::string& name,
                            bool isArray);
    VPJSObject* partOf(VPJSObject* whole);
    void markUsage(VPJSObject* object, uint32_t bits);
    // The values of the object's field on all its nodes; false when it has none.
    bool gatherValue(VPJSObject* object, VPFuzzyValue& result);
    JSAtom* fieldValueToAtom(const VPFuzzyValue& value, bool asArray);
    // Stores the event now; events (not plain fields) travel on at the flush.
    void queueEvent(VPNode* node, const VPFuzzyValue& event);
    void flushEvents();
    // The generation of the records, to tell whether an assignment changed one.
    unsigned generation() const;
    void addNode(std::vector<VPNode*>& nodes, VPNode* node) const;

    VPCascade* cascade;  // nullptr while optimising: nothing is stored or sent
    VPNode* scriptNode;
    JSProgram* program;
    bool mapToOriginals;
    std::vector<std::pair<VPNode*, VPFuzzyValue>> eventQueue;  // oldest first
    std::deque<VPJSObject> objects;
};

// ---- the cascade ----

class VPCascade {
public:
    explicit VPCascade(VPScene& scene) : scene_(scene) {}

    // The whole pass.
    void run();

    void storeEvent(VPNode* node, const VPFuzzyValue& event);
    // Work for the running cascade: an event arriving at a node, or leaving it.
    // `context` begins the line the stack dump shows while it is handled.
    void post(bool deliver, VPNode* node, VPFuzzyValue event, const char* context);
    // A node handed to code the simulation cannot see: any of its inputs may
    // receive anything, and its outputs may be watched.
    void escapeNode(VPNode* node);
    unsigned generation() const { return generation_; }

private:
    struct Work {
        bool deliver;
        VPNode* node;
        VPFuzzyValue event;
        const char* context;
    };
    // What a field has sent in the running cascade.
    struct Sent {
        VPFuzzyValue value;
        bool went = false;
    };
    struct PairHash {
        size_t operator()(const std::pair<VPNode*, VPField*>& p) const {
            return std::hash<const void*>()(p.first) * 31 + std::hash<const void*>()(p.second);
        }
    };

    void simulationRound(const std::vector<VPWalkNode>& nodes);
    void initializeScript(VPNode* script);
    // The eventOuts a standard or external node fires by itself, along a route
    // or out of its instance's interface; empty for every other node.
    std::vector<VPField*> firingFields(VPNode* node);
    void emitEvents(VPNode* node, const std::vector<VPField*>& fields);
    void runCascade();
    void deliverEvent(VPNode* node, VPFuzzyValue& event);
    bool sendEvent(VPNode* node, const VPFuzzyValue& event);
    void callScript(VPNode* script, const std::string& function, const VPFuzzyValue* event);
    void mergeIntoProto(VPNode* proto, bool withValues);
    void optimiseScripts();
    void resetUsage();
    void removeUnusedScriptFields();
    void recordChanged() { ++generation_; }
    // A new cascade has sent nothing yet; the table stays as small as one
    // cascade, which keeps it in the cache however large the world.
    void beginCascade() { sent_.clear(); }

    VPScene& scene_;
    unsigned generation_ = 0;
    bool loopReported_ = false;
    std::vector<Work> work_;
    std::unordered_map<std::pair<VPNode*, VPField*>, Sent, PairHash> sent_;
    std::unordered_set<VPNode*> escaped_;
};
