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
    // Results of consume: more text wanted, the world complete, or an error
    // code (negative), whose text report logs.
    enum : int {
        kNeedMore = -1,
        kComplete = 0,
        kInternalError = -2,
        kBadHeader = -10,
        kBadDefName = -11,
        kBadUseName = -12,
        kBadSymbol = -13,
        kBadValue = -14,
        kNodeNameExpected = -15,
        kOpenBraceExpected = -16,
        kCloseBraceExpected = -17,
        kOpenBracketExpected = -18,
        kCloseBracketExpected = -19,
        kFieldExpected = -20,
        kEventInExpected = -21,
        kEventOutExpected = -22,
        kExposedFieldExpected = -23,
        kPeriodExpected = -24,
        kToExpected = -25,
        kFieldTypeExpected = -26,
        kDefNotFound = -27,
        kNodeNotFound = -28,
        kFieldNotFound = -29,
        kBadNumber = -30,
        kIsOutsideProto = -31,
        kIsNameNotFound = -32,
        kIsClassMismatch = -33,
        kIsTypeMismatch = -34,
        kFieldTypeMismatch = -35,
        kProtoNameInUse = -36,
        // The parser's own refusals, beside those of the format.
        kTooManyFields = -37,
        kTooDeep = -38,
        kUseInsideItself = -39,
        kDataPastEnd = -126,
        kUnexpectedEnd = -127,
    };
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
    // The rules step runs, one token each.
    int stepHeader(Frame& f, int code);
    int stepStatements(Frame& f, int code);
    int stepProto(Frame& f, int code);
    int stepRoute(Frame& f, int code);
    int stepNode(Frame& f, int code);
    int stepNodeBody(Frame& f, int code);
    int stepInterface(Frame& f, int code);
    int stepScriptBody(Frame& f, int code);
    int stepValue(Frame& f, int code);
    void push(int rule, int aux = 0);
    int pop();
    static int take(int action);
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
