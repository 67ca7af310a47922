#pragma once
// The optimiser's in-memory world: field declarations, values, node settings,
// routes, IS connections and the one node record that serves prototypes,
// external prototypes, Scripts and every other node. The parser fills it, the
// passes reduce it and the writer prints it. Every record is owned by the
// VPScene that made it and lives as long as the scene.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class JSProgram;
struct VPNode;

// A field declaration, shared by every node setting that uses it.
struct VPField {
    enum Class { EVENT_IN = 0, EVENT_OUT = 1, EXPOSED_FIELD = 2, FIELD = 3 };
    enum Type {
        TypeNone = -1,
        SFBool = 0,
        SFColor,
        SFFloat,
        SFImage,
        SFInt32,
        SFNode,
        SFRotation,
        SFString,
        SFTime,
        SFVec2f,
        SFVec3f,
        MFColor,
        MFFloat,
        MFInt32,
        MFNode,
        MFRotation,
        MFString,
        MFTime,
        MFVec2f,
        MFVec3f
    };

    int theClass = FIELD;
    int theType = TypeNone;
    std::string name;

    // Keyword lookups: exact and case-sensitive; -1 for an unknown word.
    static int classFromName(std::string_view word);
    static int typeFromName(std::string_view word);
    static const char* className(int theClass);
    static const char* typeName(int theType);
    static bool isMFField(int theType) { return theType >= MFColor; }
    // The single-valued type of one element of `theType`.
    static int elementType(int theType);
};

constexpr int VP_FIELD_CLASS_COUNT = 4;
constexpr int VP_FIELD_TYPE_COUNT = 20;

struct VPImage {
    int32_t width = 0;
    int32_t height = 0;
    int32_t components = 0;
    std::vector<uint32_t> pixels;  // width * height words

    bool operator==(const VPImage&) const = default;
};

// The value of a field: the elements of one single-valued type, in file order.
// Only the store of that type is used: `ints` for SFBool (0 or 1) and SFInt32,
// `floats` for SFFloat, SFVec2f, SFColor, SFVec3f and SFRotation (1 to 4 floats
// an element), `times` for SFTime, `strings` for SFString (the token as read,
// quotes and escapes included), `nodes` for SFNode and MFNode (nullptr for NULL)
// and `images` for SFImage. An absent or empty value is a null VPValue pointer.
struct VPValue {
    VPValue() = default;
    explicit VPValue(int elemType) : elementType(elemType) {}

    int elementType = -1;
    std::vector<int32_t> ints;
    std::vector<float> floats;
    std::vector<double> times;
    std::vector<std::string> strings;
    std::vector<VPNode*> nodes;
    std::vector<VPImage> images;

    size_t size() const;
    // Floats per element of a float-stored type (1 to 4), else 0.
    static int floatsPerElement(int elemType);
};

// Element and list equality of two values of one type (null is the empty list).
// Floats compare exactly (a NaN equals nothing); strings byte for byte.
// Single-valued comparisons look at the first element only.
bool sameElement(const VPValue& a, size_t i, const VPValue& b, size_t j);
bool sameSingleValue(const VPValue* a, const VPValue* b);
bool sameListValue(const VPValue* a, const VPValue* b);

// An IS connection of a setting to an interface field of a PROTO.
struct VPRedirect {
    VPNode* proto = nullptr;
    VPField* field = nullptr;
};

// One setting of a node, one declaration of an interface or of a Script.
struct VPNodeField {
    enum Flags : uint32_t {
        FIELD_READ = 1,
        FIELD_WRITE = 2,
        FIELD_ROUTED_IN = 8,
        FIELD_ROUTED_OUT = 16,
        FIELD_ROUTE_SOURCE = 32,
        FIELD_ROUTE_DEST = 64,
        USAGE_MASK = FIELD_READ | FIELD_WRITE | FIELD_ROUTED_IN | FIELD_ROUTED_OUT,
    };

    VPField* field = nullptr;
    std::optional<VPRedirect> redirect;
    VPValue* value = nullptr;  // may be shared with other settings
    uint32_t flags = 0;
    // An external prototype's field declared without a default: its real default
    // lives in the other file, so no setting may be dropped as equal to it.
    bool defaultUnknown = false;
};

struct VPRoute {
    VPNode* sourceNode = nullptr;
    VPField* sourceField = nullptr;
    VPNode* destNode = nullptr;
    VPField* destField = nullptr;
};

struct VPIsLink {
    VPField* protoField = nullptr;
    VPNode* node = nullptr;
    VPField* nodeField = nullptr;
};

// The set of values a field may hold during the event cascade; `valueKnown`
// false means the value cannot be told. Events are fuzzy values too: the field
// they are addressed to and the values they may carry.
struct VPFuzzyValue {
    VPFuzzyValue() = default;
    explicit VPFuzzyValue(VPField* f) : field(f), values(VPField::elementType(f->theType)) {}

    VPField* field = nullptr;
    bool valueKnown = true;
    VPValue values;  // elements of the field's single-valued type, no repeats
};

// An eventIn function a Script has run in one generation of the cascade.
struct VPHandledEvent {
    std::string eventIn;
    unsigned generation = 0;
    VPFuzzyValue event;
};

// One record for every kind of node; `nodeType` says which members apply.
// Lists are kept in file (creation) order; passes that want newest first walk
// them backwards.
struct VPNode {
    enum NodeType { EXTERNPROTO = 0, PROTO = 1, SCRIPT = 2, OTHER = 3 };

    // What the walks over the whole world read of every node comes first, so
    // that a node costs them one or two cache lines.
    int nodeType = OTHER;
    bool visited = false;
    // A built-in node type (one of the declarations the scene starts with).
    bool builtIn = false;
    // Removed from the world by a pruning pass (its memory stays).
    bool deleted = false;
    // PROTO: its interface and body are left exactly as read (another world may
    // use it, or it is used only where this world cannot see).
    bool frozen = false;
    // SCRIPT and OTHER: the declaring type.
    VPNode* baseProto = nullptr;
    // EXTERNPROTO and PROTO: the interface (a PROTO's with defaults); SCRIPT: the
    // standard Script fields set; OTHER: the settings in file order.
    std::vector<VPNodeField*> fields;
    // SCRIPT: its own interface, with values.
    std::vector<VPNodeField*> scriptFields;
    // OTHER instance of a PROTO: this instance's copy of the body.
    std::vector<VPNode*> implementation;
    // SCRIPT and OTHER.
    std::vector<VPRoute*> outRoutes;
    // On a copy: the body node it copies, and the instance it was made for.
    VPNode* shadowedNode = nullptr;
    VPNode* instanceOf = nullptr;
    std::vector<VPFuzzyValue*> values;
    // On a prototype body node: {instance, copy} for each instance that copied it.
    std::vector<std::pair<VPNode*, VPNode*>> shadowNodes;

    // Prototype name, or DEF name (empty when the node has none).
    std::string name;

    // EXTERNPROTO: the URL list (MFString), null when empty.
    VPValue* url = nullptr;

    // PROTO: body statements (nullptr for NULL), instances, IS connections of the body.
    std::vector<VPNode*> body;
    std::vector<VPNode*> instances;
    // PROTO: every IS connection in its body; OTHER instance of a PROTO: those of
    // its copy of the body.
    std::vector<VPIsLink> isLinks;

    // SCRIPT and OTHER.
    int refCount = 0;
    std::vector<VPRoute*> inRoutes;

    // SCRIPT: its parsed program; cascade state.
    JSProgram* program = nullptr;
    std::vector<VPHandledEvent> handledEvents;

    // Used by the writer to recognise nodes that reached the output.
    unsigned writeGeneration = 0;

    bool hasName() const { return !name.empty(); }
    // The name for messages: the DEF name, or a mark for an unnamed node.
    const char* displayName() const { return name.empty() ? "(unnamed)" : name.c_str(); }
    // Type name for messages: the name of the declaring prototype.
    const char* typeName() const { return baseProto ? baseProto->name.c_str() : name.c_str(); }
};
