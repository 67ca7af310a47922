#pragma once
// Reads VRML97 text into template nodes with their field values, routes,
// PROTO and EXTERNPROTO types and IS mappings. Text arrives in chunks of any
// size; the parser keeps its state between chunks, so a world parses while it
// is fetched. Instancing the templates makes the real nodes.

#include <playercore/YpMFields.h>

#include <memory>
#include <string>
#include <vector>

class YpBuiltinTypes;
class YpExecutionContext;
class YpNodeType;

class YpParser {
public:
    // Results of consume besides the error codes.
    enum : int { kNeedMore = -1, kComplete = 0 };
    // Error codes of the parser's own refusals beside those of the format.
    enum : int { kTooManyFields = -37, kTooDeep = -38, kUseInsideItself = -39 };
    // Deepest nesting of nodes (PROTO levels count) a world may have.
    static constexpr int kMaxNesting = 1000;

    // A parser for a scene (null: none) using the built-in node types given
    // (null: the application's table).
    explicit YpParser(YpExecutionContext* scene, const YpBuiltinTypes* builtins = nullptr);
    virtual ~YpParser();
    YpParser(const YpParser&) = delete;
    YpParser& operator=(const YpParser&) = delete;

    // Feeds text; length -1 ends the input. kNeedMore, kComplete or a
    // negative error code (then the caller reports it).
    virtual int consume(const char* text, int length);
    // Logs the error of a code with the current token and line.
    virtual void report(int code);

    // The top-level nodes, in order.
    AuditedMFNode& getRoots() { return roots_; }
    // The first PROTO of the file for an empty name; else a built-in type or
    // a PROTO of the open levels, innermost first.
    YpNodeType* findProto(const char* name) const;
    // The PROTO and EXTERNPROTO types of the file's top level, as declared.
    std::vector<YpNodeType*> getTopLevelTypes() const;
    int getErrorCount() const { return errorCount_; }
    int getLine() const { return line_; }
    const std::string& getTokenText() const { return text_; }

    // The English text of an error code.
    static const char* errorText(int code);

private:
    struct Frame;
    struct Level;
    struct Record;

    int feed(unsigned char c);
    const unsigned char* fastToken(const unsigned char* p, const unsigned char* end);
    int emit();
    void countLine(unsigned char c);
    int parseToken(int code);
    int step(Frame& f, int code);
    // Grammar actions.
    int beginNode(bool isScript);
    int useNode();
    int fieldName();
    int valueToken();
    int endNode();
    void finishScript(Record& record);
    int isMapping();
    int beginType(bool isExtern);
    int declare(int kind);
    int routeNode(bool source);
    int routeField(bool source);
    Record* top();
    Level& level() { return *levels_.back(); }
    void popLevel();
    void discardFrames();
    static void releaseOpenScriptValues(YpNodeType* type);

    YpExecutionContext* scene_;
    const YpBuiltinTypes* builtins_;
    // Lexer.
    int state_ = 0;
    int headerCursor_ = 0;
    unsigned char previous_ = 0;
    bool escape_ = false;
    bool ending_ = false;
    bool skipLine_ = false;
    int line_ = 1;
    int tokenClass_ = 0;
    std::string text_;
    // Parser.
    std::vector<Frame> frames_;
    std::vector<std::unique_ptr<Level>> levels_;
    AuditedMFNode roots_;
    YpNodeType* firstProto_ = nullptr;
    int currentType_ = 0;
    std::string pendingDef_;
    int depth_ = 0;
    int errorCount_ = 0;
    int lastResult_ = kNeedMore;
    bool consumed_ = false;
    bool notNode_ = false;
    // Route ends while a ROUTE is read.
    YpNode* routeSource_ = nullptr;
    int routeSourceField_ = -1;
    YpNode* routeDestination_ = nullptr;
};
