#pragma once
// The one world the optimiser works on: it owns every record of the model,
// parses VRML97 text into it (standard nodes come from built-in EXTERNPROTO
// declarations, so they are read like user prototypes) and writes it back in
// the optimiser's compact form. `main` creates one and hands it to every pass.

#include <cstdio>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include <sceneslimcore/VPModel.h>
#include <sceneslimcore/VPTokenizer.h>

// Name → node tables (DEF names, prototype names).
struct VPNameHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>()(s); }
};
using VPNameTable = std::unordered_map<std::string, VPNode*, VPNameHash, std::equal_to<>>;
using VPNameSet = std::unordered_set<std::string, VPNameHash, std::equal_to<>>;

class VPScene {
public:
    // Parses the built-in node declarations; they stand only in `protos`.
    VPScene();
    ~VPScene();
    VPScene(const VPScene&) = delete;
    VPScene& operator=(const VPScene&) = delete;

    // Reads a whole file and parses it; the fatal path when it cannot.
    void readFile(const std::string& path);
    // Appends the text's top-level statements to `roots`. `release`, when
    // given, is called now and then with an offset before which the text has
    // been read for good.
    void parseText(std::string_view text, std::function<void(size_t)> release = {});

    // Writes the whole scene; a write failure takes the fatal path.
    void write(std::FILE* file);
    std::string writeToString();

    // The event cascade (its own pass).
    void simulateEvents();

    // Clears the `visited` mark below every root.
    void clearMarks();
    static void unmark(VPNode* node);

    VPNode* lookupNode(std::string_view name) const;
    VPNode* findProto(std::string_view name) const;

    // Makers of the model's records; the scene owns what they return.
    VPNode* newNode(int nodeType);
    VPField* newField(int theClass, int theType, std::string_view name);
    VPNodeField* newNodeField(VPField* field);
    VPValue* newValue(int elemType);
    // A route, entered in the source's `outRoutes` and the destination's `inRoutes`.
    VPRoute* newRoute(VPNode* sourceNode, VPField* sourceField, VPNode* destNode,
                      VPField* destField);
    JSProgram* newProgram();
    size_t nodeCount() const { return nodes_.size(); }
    VPFuzzyValue* newFuzzyValue(VPField* field);

    // Top-level statements in file order (nullptr for a top-level NULL).
    std::vector<VPNode*> roots;
    // Prototype name → PROTO or EXTERNPROTO, the built-in types included.
    VPNameTable protos;
    // DEF names of the top level and of nested nodes outside prototype bodies.
    VPNameTable namedNodes;
    // The file's PROTO nodes in file order.
    std::vector<VPNode*> protoList;
    // While a prototype body is parsed: the PROTO and the body's DEF names.
    VPNode* currentProto = nullptr;
    VPNameTable* currentProtoNamedNodes = nullptr;

private:
    enum class Stmt { End, Cell, Skipped };

    Stmt parseStatement(VPNode*& node, bool inList);
    VPNode* parseExternProto();
    Stmt parseProto(VPNode*& node, bool inList);
    Stmt parseNode(const std::string& defName, VPNode*& node);
    Stmt skipUnknownNode(const std::string& defName);
    void parseRoute();
    std::vector<VPNodeField*> parseFieldDecls(bool withValues);
    std::vector<VPNodeField*> parseNodeFields(VPNode* type);
    void parseValue(VPNodeField* entry);
    void parseRedirect(VPNodeField* entry);
    VPValue* parseTypedValue(int theType, bool& skippedNode);
    bool parseElement(int elemType, VPValue*& value, bool inList, bool& skippedNode);
    bool parseNumbers(float* out, int count, const char* partialName);
    bool parseImage(VPValue*& value);
    void reserveList(VPValue& value, size_t listStart, size_t elements);

    void expect(char c);
    std::string expectIdentifier(const char* what);
    [[noreturn]] void parseFailure(const char* what);
    bool isSkippedName(std::string_view name) const;

    VPTokenizer tok_;
    bool parsingBuiltins_ = false;
    int depth_ = 0;
    // Nodes whose braces are open: a USE of one would make the graph a cycle,
    // with the field of each whose value is being read (null between fields).
    std::vector<const VPNode*> openNodes_;
    std::vector<const VPField*> openFields_;
    // DEF names of nodes skipped for an unknown type (top level, current body).
    VPNameSet skippedNames_;
    VPNameSet* currentProtoSkipped_ = nullptr;
    unsigned writeGeneration_ = 0;

    std::deque<VPNode> nodes_;
    std::deque<VPField> fields_;
    std::deque<VPNodeField> nodeFields_;
    std::deque<VPValue> values_;
    std::deque<VPRoute> routes_;
    std::deque<VPFuzzyValue> fuzzyValues_;
    std::vector<std::unique_ptr<JSProgram>> programs_;

    friend class VPWriter;
};
