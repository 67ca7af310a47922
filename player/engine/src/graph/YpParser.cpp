/*
 * Parses VRML 2.0 text that arrives in chunks into template nodes, node types and routes. consume
 * passes characters to fastToken or feed; emit gives each finished token its code, and parseToken
 * runs it against a stack of grammar frames whose steps call the actions at the end. Lexer and
 * grammar state live in members, so a chunk may stop inside a token. Open nodes sit on records,
 * name scopes on levels: the file's own plus one per PROTO being defined. A negative length tells
 * consume that the input is over; its first result other than kNeedMore stands.
 */
#include <playercore/YpParser.h>

#include "GraphLog.h"

#include <playercore/YpBuiltinTypes.h>
#include <playercore/YpExecutionContext.h>
#include <playercore/YpNodeType.h>
#include <playercore/YpTemplateNode.h>

#include <playerbase/YpString.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <unordered_map>

namespace {

// Token codes.
enum : int {
    // Field type names share this number space: keywords stores them as type - 104, so type 10
    // becomes -94 and adding 104 gives 10 back. A new token code must stay clear of them.
    kProto = -127,
    kExternProto = -126,
    kDef = -125,
    kUse = -124,
    kIs = -123,
    kTo = -122,
    kRoute = -121,
    kTrue = -120,
    kFalse = -119,
    kWord = -118,
    kString = -117,
    kNumber = -116,
    kOpenBrace = -115,
    kCloseBrace = -114,
    kOpenBracket = -113,
    kCloseBracket = -112,
    kPeriod = -111,
    kEventIn = -110,
    kEventOut = -109,
    kField = -108,
    kExposedField = -107,
    kScript = -106,
    kNull = -105,
    kEndOfInput = -82,
    kHeader = -80,
};

// Token classes.
enum { kClassNumber, kClassWord, kClassString, kClassPunctuation, kClassHeader, kClassEnd };

// Grammar rules.
enum Rule {
    kFileRule,
    kStatements,
    kProtoDef,
    kExternProtoDef,
    kRouteRule,
    kNodeRule,
    kNodeBody,
    kInterface,
    kScriptBody,
    kValue,
    kElement,
};

// Results of one rule step.
enum { kConsumed = 1, kContinue = 2 };

// Built once, on the first call. emit looks up words here but not strings, so a quoted "PROTO"
// stays a string.
const std::unordered_map<std::string, int>& keywords() {
    static const std::unordered_map<std::string, int> table = [] {
        std::unordered_map<std::string, int> t = {{"PROTO", kProto},
                                                  {"EXTERNPROTO", kExternProto},
                                                  {"DEF", kDef},
                                                  {"USE", kUse},
                                                  {"IS", kIs},
                                                  {"TO", kTo},
                                                  {"ROUTE", kRoute},
                                                  {"TRUE", kTrue},
                                                  {"FALSE", kFalse},
                                                  {"eventIn", kEventIn},
                                                  {"eventOut", kEventOut},
                                                  {"field", kField},
                                                  {"exposedField", kExposedField},
                                                  {"NULL", kNull}};
        for (int type = kYpSFBool; type <= kYpMFVec3f; ++type)
            if (type != kYpMFImage) t[ypFieldTypeName(type)] = type - 104;
        return t;
    }();
    return table;
}

// Narrower than the keyword table: the name of kYpMFBool has a token code there but is refused
// here, so it can serve neither as a declared type nor as a plain word.
bool isFieldTypeToken(int code) {
    const int type = code + 104;
    return type >= kYpSFBool && type <= kYpMFVec3f && type != kYpMFBool && type != kYpMFImage;
}

// Character classes of the lexer, one table lookup a character.
enum : uint8_t { kSpace = 1, kWordChar = 2, kDigit = 4, kHexDigit = 8, kSymbol = 16 };

// Character 0 gets no class, so it ends a word or number and does not pass for a blank. Bytes from
// 128 up are word characters, which lets UTF-8 names through. The double quote, '#' and '.' have
// no class either, because feed gives each a meaning of its own.
constexpr std::array<uint8_t, 256> makeClasses() {
    std::array<uint8_t, 256> t{};
    const char* const notWord = ",.'\"[]{}\\# ";
    for (int c = 0; c < 256; ++c) {
        uint8_t k = 0;
        if (c == ',' || c == ' ' || (c >= 1 && c <= 31) || c == 127) k |= kSpace;
        bool word = c > 31 && c != 127;
        for (const char* p = notWord; *p; ++p) word = word && c != *p;
        if (word) k |= kWordChar;
        if (c >= '0' && c <= '9') k |= kDigit | kHexDigit;
        if ((c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F')) k |= kHexDigit;
        if (c == '\'' || c == '[' || c == ']' || c == '{' || c == '}' || c == '\\') k |= kSymbol;
        t[size_t(c)] = k;
    }
    return t;
}
constexpr std::array<uint8_t, 256> kClasses = makeClasses();

bool isWhitespace(unsigned char c) { return kClasses[c] & kSpace; }
bool isWordChar(unsigned char c) { return kClasses[c] & kWordChar; }
bool isHex(unsigned char c) { return kClasses[c] & kHexDigit; }
bool isDigit(unsigned char c) { return kClasses[c] & kDigit; }

// Numbers of an SF value or of one MF element.
int numbersOf(int type) {
    switch (type) {
        case kYpSFVec2f:
        case kYpMFVec2f: return 2;
        case kYpSFColor:
        case kYpSFVec3f:
        case kYpMFColor:
        case kYpMFVec3f:
        // Just the width, height and component count; stepValue takes the pixel numbers that
        // follow.
        case kYpSFImage: return 3;
        case kYpSFRotation:
        case kYpMFRotation: return 4;
        default: return 1;
    }
}

// Whether a number token can reach 1e38: plain decimals of fewer than 39
// characters cannot, which spares most tokens the full conversion.
bool mayPassFloatRange(const std::string& token) {
    // The longest token let through without conversion has 38 digits and stays below 1e38, under
    // the float limit of about 3.4e38. An exponent or hexadecimal letter, as in 1e39, asks for the
    // conversion.
    if (token.size() >= 39) return true;
    for (const char c : token)
        if (!((c >= '0' && c <= '9') || c == '.' || c == '-' || c == '+')) return true;
    return false;
}

// Values of single-precision numbers.
bool isFloatValue(int type) {
    switch (type) {
        case kYpSFColor:
        case kYpSFFloat:
        case kYpSFRotation:
        case kYpSFVec2f:
        case kYpSFVec3f:
        case kYpMFColor:
        case kYpMFFloat:
        case kYpMFRotation:
        case kYpMFVec2f:
        case kYpMFVec3f: return true;
        default: return false;
    }
}

// Error code and its catalogue id and English text.
struct ErrorText {
    int code;
    uint32_t id;
    const char* text;
};
const ErrorText kErrors[] = {
    {YpParser::kUnexpectedEnd, 0x400004EC, "unexpected end-of-file"},
    {YpParser::kDataPastEnd, 0x400004EB, "unexpected data past end of VRML file"},
    {YpParser::kUseInsideItself, 0x40000F03, "USE of a node inside itself"},
    {YpParser::kTooDeep, 0x40000F02, "nodes nested too deeply"},
    {YpParser::kTooManyFields, 0x40000F01, "too many fields in node type"},
    {YpParser::kProtoNameInUse, 0x4000060B,
     "attempted to define a PROTO with a name already in use"},
    {YpParser::kFieldTypeMismatch, 0x400004EA, "mismatched field type"},
    {YpParser::kIsTypeMismatch, 0x400004E9, "type of IS mapped values does not match"},
    {YpParser::kIsClassMismatch, 0x400004E8, "class of IS mapped values does not match"},
    {YpParser::kIsNameNotFound, 0x400004E7, "IS mapped name not found"},
    {YpParser::kIsOutsideProto, 0x400005C1, "IS qualifier must be in a PROTO"},
    {YpParser::kBadNumber, 0x400004E5, "invalid number"},
    {YpParser::kFieldNotFound, 0x400004E4, "field not found"},
    {YpParser::kNodeNotFound, 0x400004E3, "node not found"},
    {YpParser::kDefNotFound, 0x400004E2, "DEF name not found"},
    {YpParser::kFieldTypeExpected, 0x400004E1, "field type expected"},
    {YpParser::kToExpected, 0x400004E0, "TO expected"},
    {YpParser::kPeriodExpected, 0x400004DF, ". expected"},
    {YpParser::kExposedFieldExpected, 0x400004DE, "exposedField expected"},
    {YpParser::kEventOutExpected, 0x400004DD, "eventOut expected"},
    {YpParser::kEventInExpected, 0x400004DC, "eventIn expected"},
    {YpParser::kFieldExpected, 0x400004DB, "field expected"},
    {YpParser::kCloseBracketExpected, 0x400004DA, "] expected"},
    {YpParser::kOpenBracketExpected, 0x400004D9, "[ expected"},
    {YpParser::kCloseBraceExpected, 0x400004D8, "} expected"},
    {YpParser::kOpenBraceExpected, 0x400004D7, "{ expected"},
    {YpParser::kNodeNameExpected, 0x400004D6, "node name expected"},
    {YpParser::kBadValue, 0x400004D5, "invalid value"},
    {YpParser::kBadSymbol, 0x400004D4, "invalid symbol"},
    {YpParser::kBadUseName, 0x400004D3, "invalid USE name"},
    {YpParser::kBadDefName, 0x400004D2, "invalid DEF name"},
    {YpParser::kBadHeader, 0x400004D1, "invalid header line"},
    {YpParser::kInternalError, 0x400004ED, "internal error"},
};
const ErrorText kUnknownError{0, 0x400004EE, "*** UNKNOWN ERROR NUMBER ***"};

// An unknown code still gets an id and a text, so report has something to print.
const ErrorText& errorOf(int code) {
    for (const ErrorText& e : kErrors)
        if (e.code == code) return e;
    return kUnknownError;
}

}  // namespace

// ---- parse state

struct YpParser::Frame {
    int rule;
    // The step within the rule, numbered by each step function for itself; 0 is the start.
    int pos;
    // An argument of the rule: the type of a value, the extern flag of an interface, or the kind
    // of a Script declaration.
    int aux;
};

// One open node, USE or type under definition. field, fieldIndex and counter describe the value
// being read into it; fieldIndex is -1 where the value belongs to no declaration, such as an
// EXTERNPROTO's URLs.
struct YpParser::Record {
    AuditedSFNode node;
    YpField* field = nullptr;
    int fieldIndex = -1;
    int counter = 0;
    YpNodeAuditor* holder = nullptr;   // registered on nodes stored in the field
    YpNodeFields* block = nullptr;     // marks fields changed (templates only)
    YpNodeType* scriptType = nullptr;  // referenced
    std::vector<bool> scriptSet;       // Script declarations given a value
    std::unique_ptr<YpField> scratch;  // the value of a refused declaration
    std::unique_ptr<YpMFString> urls;  // an EXTERNPROTO's URL list
    bool bodyRoots = false;
    bool isUse = false;

    ~Record() {
        if (scriptType) scriptType->unref();
    }
};

// One name scope. DEF names are looked up in the innermost level alone, PROTO names from the
// innermost outwards.
struct YpParser::Level {
    std::unordered_map<std::string, std::unique_ptr<AuditedSFNode>> defs;
    std::unordered_map<std::string, YpNodeType*> protos;  // referenced
    std::vector<YpNodeType*> order;                       // the protos as declared
    std::vector<std::unique_ptr<Record>> records;
    YpNodeType* defining = nullptr;
    bool inBody = false;

    ~Level() {
        // Nodes go before types: records and DEF entries hold nodes of the types that the last
        // loop gives up.
        records.clear();
        defs.clear();
        for (auto& p : protos) p.second->unref();
    }
};

YpParser::YpParser(YpExecutionContext* scene, const YpBuiltinTypes* builtins)
    : scene_(scene), builtins_(builtins ? builtins : &YpBuiltinTypes::instance()) {
    // With a frame and a level in place from the start, parseToken and level() have something to
    // work on before the first character.
    frames_.push_back(Frame{kFileRule, 0, 0});
    levels_.push_back(std::make_unique<Level>());
}

YpParser::~YpParser() {
    // A parse broken off inside a statement reports what it lacked.
    if (errorCount_ == 0 && lastResult_ == kNeedMore && (state_ != 0 || headerCursor_ != 0)) {
        // Feeds the end of input, as a caller would have done. A parser that got no text, with
        // state and header cursor both 0, is not reported.
        const int r = consume(nullptr, -1);
        if (r < kNeedMore) report(r);
    }
    // A failed parse's nodes go: also a Script that holds itself or an
    // ancestor, in an open node or named on any level.
    if (errorCount_ > 0) {
        // The pointers are collected while records and levels still hold the nodes, so the release
        // has to come before the levels are dropped below.
        std::vector<YpNode*> read;
        for (auto& level : levels_) {
            for (auto& record : level->records) {
                read.push_back(record->node.getValue());
                if (record->scriptType) releaseOpenScriptValues(record->scriptType);
            }
            for (auto& def : level->defs) read.push_back(def.second->getValue());
        }
        YpNode::releaseScriptFields(read.data(), int(read.size()));
    }
    while (levels_.size() > 1) popLevel();
    levels_.clear();
    if (firstProto_) firstProto_->unref();
}

// An open Script keeps its values on its private type until it ends.
void YpParser::releaseOpenScriptValues(YpNodeType* type) {
    for (int i = 0; i < type->getNumDecls(); ++i) {
        // The nodes were stored with the type as holder, so it is named again when they are let
        // go. The declaration is read directly, as getDefault would create values that are
        // missing.
        YpField* f = type->getDecl(i).defaultValue;
        if (f && f->getType() == kYpSFNode)
            static_cast<YpSFNode*>(f)->setValue(nullptr, type);
        else if (f && f->getType() == kYpMFNode)
            static_cast<YpMFNode*>(f)->setNumValues(0, type);
    }
}

const char* YpParser::errorText(int code) { return errorOf(code).text; }

YpParser::Record* YpParser::top() {
    auto& records = level().records;
    return records.empty() ? nullptr : records.back().get();
}

// Drops the record that beginType put on the level, then the level with its DEF names and nested
// PROTOs. The file's own level stays, so level() remains usable while parsing.
void YpParser::popLevel() {
    if (!level().records.empty()) {
        level().records.pop_back();
        --depth_;
    }
    if (levels_.size() > 1) levels_.pop_back();
}

// An empty name gives the first PROTO of the file, which serves an EXTERNPROTO URL without a
// fragment. Otherwise built-in types win over PROTOs, and inner scopes are searched before outer
// ones.
YpNodeType* YpParser::findProto(const char* name) const {
    if (!name || !*name) return firstProto_;
    if (YpNodeType* t = builtins_->find(name)) return t;
    for (auto it = levels_.rbegin(); it != levels_.rend(); ++it) {
        auto p = (*it)->protos.find(name);
        if (p != (*it)->protos.end()) return p->second;
    }
    return nullptr;
}

// The pointers are borrowed: the file's level holds the references until the parser is destroyed.
std::vector<YpNodeType*> YpParser::getTopLevelTypes() const {
    return levels_.empty() ? std::vector<YpNodeType*>() : levels_.front()->order;
}

// text_ is the last token or a marker set by the lexer; "#VRML", "#EMPTY" and "#EOF" choose
// messages of their own. Counting the error also makes later consume calls answer kComplete
// without reading.
void YpParser::report(int code) {
    ++errorCount_;
    const ErrorText& e = errorOf(code);
    YpString* text = ypGetMessageText(e.id, e.text);
    const char* m = text->getString();
    if (text_ == "#VRML")
        graphError(0xC00004CC, "Invalid header. Invalid VRML or file is missing.");
    else if (text_ == "#EMPTY")
        graphError(0xC00004CD, "File is empty");
    else if (text_ == "#EOF")
        graphError(0xC00004CE, "Unexpected end of file at line %d: %s", line_, m);
    else if (!text_.empty())
        graphError(0xC00004D0, "Error parsing '%s' at line %d: %s", text_.c_str(), line_, m);
    else
        graphError(0xC00004CF, "Error at line %d: %s", line_, m);
    ypDeleteString(text);
}

// ---- lexer

int YpParser::consume(const char* text, int length) {
    if (errorCount_ > 0) return kComplete;
    if (lastResult_ != kNeedMore) return lastResult_;
    if (length < 0) {
        ending_ = true;
        // The line end that closes the input is not a line of the file.
        const int line = line_;
        // The line feed closes a comment, word or number still open; the zero then gives the end
        // token. A text ending in "Box" thus hands over the word before the end.
        int r = feed('\n');
        line_ = line;
        if (r == kNeedMore) r = feed('\0');
        // Input that ends inside a string can never complete.
        if (r == kNeedMore && state_ == 16) {
            text_ = "#EOF";
            r = kUnexpectedEnd;
        }
        lastResult_ = r;
        return r;
    }
    if (!text) return kNeedMore;
    const auto* p = reinterpret_cast<const unsigned char*>(text);
    const unsigned char* end = p + length;
    while (p < end) {
        // fastToken answers the same pointer when it cannot go on; one character then goes through
        // feed, so each round makes progress.
        const unsigned char* next = fastToken(p, end);
        if (next != p) {
            p = next;
            if (lastResult_ != kNeedMore) return lastResult_;
            continue;
        }
        const int r = feed(*p++);
        if (r != kNeedMore) {
            lastResult_ = r;
            return r;
        }
    }
    return kNeedMore;
}

// Takes what the state machine would take character by character when it is
// plain: blanks, comments, and whole words and decimal numbers that end
// inside this chunk. Anything else (and a token cut by the chunk's end) is
// left to feed. Answers where it stopped.
const unsigned char* YpParser::fastToken(const unsigned char* p, const unsigned char* end) {
    // Stops at the line end, which feed counts and which closes the comment.
    if (state_ == 1) {
        while (p < end && *p != '\n' && *p != '\r') previous_ = *p++;
        return p;
    }
    if (state_ != 2 && state_ != 3) return p;
    while (p < end && (kClasses[*p] & kSpace)) {
        if (*p == '\n' || *p == '\r')
            countLine(*p);
        else
            previous_ = *p;
        ++p;
        state_ = 3;
    }
    if (p == end) return p;
    state_ = 2;
    const unsigned char c = *p;
    const unsigned char* q = p;
    if (c == '#') {
        previous_ = c;
        state_ = 1;
        return p + 1;
    }
    if (isDigit(c) || ((c == '-' || c == '+') && q + 1 < end && isDigit(q[1]))) {
        const unsigned char* digits = isDigit(c) ? p : p + 1;
        if (*digits == '0' && digits + 1 < end && (digits[1] == 'x' || digits[1] == 'X')) return p;
        q = digits;
        while (q < end && isDigit(*q)) ++q;
        if (q < end && *q == '.')
            for (++q; q < end && isDigit(*q);) ++q;
        // Exponents, a second period and the chunk's end go the long way.
        if (q == end || *q == '.' || *q == 'e' || *q == 'E') return p;
        tokenClass_ = kClassNumber;
    } else if ((kClasses[c] & kWordChar) && !isDigit(c) && c != '-' && c != '+') {
        while (q < end && isWordChar(*q)) ++q;
        // The word touches the chunk's end and may go on in the next one: "chil" and "dren" must
        // become one token. Blanks before it stay taken, since p has already moved past them.
        if (q == end) return p;
        tokenClass_ = kClassWord;
    } else {
        return p;
    }
    // Clears the memory of an old line end; otherwise a CR, a word and an LF would pass for one CR
    // LF pair and a line would go uncounted.
    previous_ = c;
    text_.assign(reinterpret_cast<const char*>(p), size_t(q - p));
    const int r = emit();
    if (r != kNeedMore) lastResult_ = r;
    return q;
}

// One line end per LF, CR, CR LF or LF CR.
void YpParser::countLine(unsigned char c) {
    if (c != '\n' && c != '\r') {
        previous_ = c;
        return;
    }
    if ((c == '\n' && previous_ == '\r') || (c == '\r' && previous_ == '\n')) {
        // In CR LF CR LF the first pair counts once and resets to 0, so the next CR starts a new
        // line instead of pairing with the LF before it.
        previous_ = 0;  // the pair is complete
        return;
    }
    ++line_;
    previous_ = c;
}

// Turns a finished token into its code and runs the grammar at once, while text_ still holds the
// token for the actions to read. "Script" is a keyword just where the built-in types say so;
// elsewhere it is a plain word.
int YpParser::emit() {
    int code = kWord;
    switch (tokenClass_) {
        case kClassNumber: code = kNumber; break;
        case kClassWord: {
            auto it = keywords().find(text_);
            if (it != keywords().end())
                code = it->second;
            else if (text_ == "Script" && builtins_->hasScriptKeyword())
                code = kScript;
            break;
        }
        case kClassString: code = kString; break;
        case kClassPunctuation:
            if (text_ == "{")
                code = kOpenBrace;
            else if (text_ == "}")
                code = kCloseBrace;
            else if (text_ == "[")
                code = kOpenBracket;
            else if (text_ == "]")
                code = kCloseBracket;
            else if (text_ == ".")
                code = kPeriod;
            else
                return kBadSymbol;
            break;
        case kClassHeader: code = kHeader; break;
        case kClassEnd: code = kEndOfInput; break;
        default: return kInternalError;
    }
    const int r = parseToken(code);
    state_ = 2;
    if (skipLine_) {
        skipLine_ = false;
        state_ = 1;
    }
    return r;
}

int YpParser::feed(unsigned char c) {
    static const char kHeaderText[] = "#VRML V";
    // The loop lets one character be seen twice: in "children[" the "[" first ends the word and
    // then, back in state 2, becomes a token itself.
    for (;;) {
        switch (state_) {
            case 0:  // header
                if (c == static_cast<unsigned char>(kHeaderText[headerCursor_])) {
                    // The fixed part of the header includes the "V", so that the version behind it
                    // is read as an ordinary number token and "utf8" as a word; stepHeader checks
                    // both.
                    if (++headerCursor_ < 7) return kNeedMore;
                    text_ = "#VRML";
                    tokenClass_ = kClassHeader;
                    return emit();
                }
                // At the end of input, nothing read or exactly "#VRML" counts as an empty file;
                // "#VR" is an invalid header.
                text_ = ending_ && (headerCursor_ == 0 || headerCursor_ == 5) ? "#EMPTY" : "#VRML";
                return kBadHeader;
            case 1:  // comment or rest of the header line
                countLine(c);
                if (c == '\n' || c == '\r') state_ = 2;
                return kNeedMore;
            case 2:  // between tokens
                // Zero is the end mark that consume sends; one met in the text between tokens ends
                // the input in the same way.
                if (c == 0) {
                    text_ = "#EOF";
                    tokenClass_ = kClassEnd;
                    return emit();
                }
                if (isWhitespace(c)) {
                    countLine(c);
                    state_ = 3;
                    return kNeedMore;
                }
                previous_ = c;
                text_.clear();
                if (c == '#') {
                    state_ = 1;
                    return kNeedMore;
                }
                if (c == '"') {
                    tokenClass_ = kClassString;
                    escape_ = false;
                    state_ = 16;
                    return kNeedMore;
                }
                // An apostrophe and a backslash also come here; emit answers them with kBadSymbol.
                if (kClasses[c] & kSymbol) {
                    text_ = char(c);
                    tokenClass_ = kClassPunctuation;
                    return emit();
                }
                text_ = char(c);
                tokenClass_ = kClassNumber;
                if (c == '+' || c == '-')
                    state_ = 4;
                else if (c == '.')
                    state_ = 5;
                else if (c == '0')
                    state_ = 6;
                else if (isDigit(c))
                    state_ = 8;
                else {
                    tokenClass_ = kClassWord;
                    state_ = 17;
                }
                return kNeedMore;
            case 3:  // whitespace
                if (isWhitespace(c)) {
                    countLine(c);
                    return kNeedMore;
                }
                state_ = 2;
                continue;
            case 4:   // after a sign
            case 12:  // after a sign and blanks
                // Blanks between sign and digits are dropped, so "- 5" becomes the token "-5".
                if (c == ' ' || c == '\t' || c == '\n' || c == '\r') {
                    countLine(c);
                    state_ = 12;
                    return kNeedMore;
                }
                if (c == '.')
                    state_ = 7;
                else if (c == '0')
                    state_ = 6;
                else if (isDigit(c))
                    state_ = 8;
                else
                    return kBadNumber;
                text_ += char(c);
                return kNeedMore;
            case 5:  // after a leading "."
                // A digit makes this a number such as ".5"; otherwise it is the period of a ROUTE,
                // as in "Timer.fraction_changed".
                if (isDigit(c)) {
                    text_ += char(c);
                    state_ = 9;
                    return kNeedMore;
                }
                if (text_ == ".") tokenClass_ = kClassPunctuation;
                break;
            case 6:  // after a leading "0"
                // "0x1F" goes on in state 10, "0.5" in 7 and "007" in 8; a lone zero is a complete
                // number.
                if (c == '.')
                    state_ = 7;
                else if (c == 'e' || c == 'E')
                    state_ = 13;
                else if (c == 'x' || c == 'X')
                    state_ = 10;
                else if (isDigit(c))
                    state_ = 8;
                else
                    break;
                text_ += char(c);
                return kNeedMore;
            case 7:  // after digits and "."
            case 9:  // fraction digits
                if (isDigit(c))
                    state_ = 9;
                else if (c == 'e' || c == 'E')
                    state_ = 13;
                else
                    break;
                text_ += char(c);
                return kNeedMore;
            case 8:  // integer digits
                if (c == '.')
                    state_ = 7;
                else if (c == 'e' || c == 'E')
                    state_ = 13;
                else if (!isDigit(c))
                    break;
                text_ += char(c);
                return kNeedMore;
            case 10:  // after "0x"
            case 11:  // hexadecimal digits
                if (isHex(c)) {
                    text_ += char(c);
                    state_ = 11;
                    return kNeedMore;
                }
                if (state_ == 10) return kBadNumber;
                break;
            case 13:  // after "e"
            case 14:  // after the exponent's sign
            case 15:  // exponent digits
                // "1e5" and "1e-5" pass; "1e" or "1e-" followed by something else is refused,
                // because an exponent needs a digit.
                if (isDigit(c))
                    state_ = 15;
                else if (state_ == 13 && (c == '+' || c == '-'))
                    state_ = 14;
                else if (state_ == 15)
                    break;
                else
                    return kBadNumber;
                text_ += char(c);
                return kNeedMore;
            case 16:  // in a string
                if (escape_) {
                    escape_ = false;
                    if (c != '\\' && c != '"') text_ += '\\';
                    text_ += char(c);
                    countLine(c);
                    return kNeedMore;
                }
                if (c == '\\') {
                    escape_ = true;
                    return kNeedMore;
                }
                if (c == '"') return emit();
                text_ += char(c);
                countLine(c);
                return kNeedMore;
            case 17:  // in a word
                if (isWordChar(c)) {
                    text_ += char(c);
                    return kNeedMore;
                }
                break;
            default: return kInternalError;
        }
        // The character ends the token: hand it over, then see it again.
        const int r = emit();
        if (r != kNeedMore) return r;
        if (state_ == 1) state_ = 2;  // the header line ends in this character
    }
}

// ---- the rule machine

int YpParser::parseToken(int code) {
    consumed_ = false;
    // Offers the same token to the top frame until one consumes it. After "Box { size 1 1 1" a "}"
    // pops the value and the body, then closes the node. An empty stack means the file's
    // statements are over, which fits just the end of input; a stray "]" gives kDataPastEnd.
    while (!frames_.empty()) {
        const int r = step(frames_.back(), code);
        if (r == kConsumed) return kNeedMore;
        if (r < 0) return r;
    }
    return code == kEndOfInput ? kComplete : kDataPastEnd;
}

// One token against the rule on top of the stack. `f` is not used after a
// frame is pushed (the stack may move).
int YpParser::step(Frame& f, int code) {
    switch (f.rule) {
        case kFileRule: return stepHeader(f, code);
        case kStatements: return stepStatements(f, code);
        case kProtoDef:
        case kExternProtoDef: return stepProto(f, code);
        case kRouteRule: return stepRoute(f, code);
        case kNodeRule: return stepNode(f, code);
        case kNodeBody: return stepNodeBody(f, code);
        case kInterface: return stepInterface(f, code);
        case kScriptBody: return stepScriptBody(f, code);
        case kValue:
        case kElement: return stepValue(f, code);
        default: return kInternalError;
    }
}

void YpParser::push(int rule, int aux) { frames_.push_back(Frame{rule, 0, aux}); }

int YpParser::pop() {
    frames_.pop_back();
    return kContinue;
}

// Runs an action for the consumed token; its error stops the parse.
int YpParser::take(int action) { return action < 0 ? action : int(kConsumed); }

// The header line: "#VRML V2.0 utf8".
int YpParser::stepHeader(Frame& f, int code) {
    if (f.pos == 0) {
        if (code != kHeader) return kBadHeader;
        f.pos = 1;
        return kConsumed;
    }
    if (f.pos == 1) {
        // The version is compared as text, so "2.00" is refused.
        if (code != kNumber || text_ != "2.0") return kBadHeader;
        f.pos = 2;
        return kConsumed;
    }
    if (code != kWord || text_ != "utf8") return kBadHeader;
    skipLine_ = true;
    // The frame is replaced, not covered by another, so the stack is empty once the file's
    // statements end.
    f = Frame{kStatements, 0, 0};
    return kConsumed;
}

// Statements of the file or of a PROTO body, until one that is none.
int YpParser::stepStatements(Frame& f, int code) {
    // Back from a node. notNode_ tells that a DEF name had no node behind it: this list ends too,
    // and the token goes to the rule below.
    if (f.pos == 1) {
        f.pos = 0;
        if (notNode_) {
            notNode_ = false;
            return pop();
        }
    }
    switch (code) {
        case kProto: push(kProtoDef); return kConsumed;
        case kExternProto: push(kExternProtoDef); return kConsumed;
        case kRoute: push(kRouteRule); return kConsumed;
        case kDef:
        case kUse:
        case kWord:
        case kScript:
            f.pos = 1;
            push(kNodeRule);
            return kContinue;
        default: return pop();
    }
}

// PROTO and EXTERNPROTO: name, interface, then body or URL list.
int YpParser::stepProto(Frame& f, int code) {
    const bool isExtern = f.rule == kExternProtoDef;
    // The steps are 0 name, 1 "[", 2 "]", 3 "{" or the end of the URL list, 4 "}" and 5 done. The
    // level opened by beginType stays until popLevel, so DEF names and types from inside end with
    // it.
    switch (f.pos) {
        case 0:
            if (code != kWord) return kNodeNameExpected;
            f.pos = 1;
            return take(beginType(isExtern));
        case 1:
            if (code != kOpenBracket) return kOpenBracketExpected;
            f.pos = 2;
            push(kInterface, isExtern);
            return kConsumed;
        case 2: {
            if (code != kCloseBracket) return kCloseBracketExpected;
            f.pos = 3;
            if (!isExtern) return kConsumed;
            Record* r = top();
            // The URL list is read by the ordinary value rule into the record; fieldIndex -1 and a
            // null block keep valueToken from marking a field as set.
            r->urls = std::make_unique<YpMFString>();
            r->field = r->urls.get();
            r->fieldIndex = -1;
            r->counter = 0;
            r->block = nullptr;
            currentType_ = kYpMFString;
            push(kValue, kYpMFString);
            return kConsumed;
        }
        case 3:
            if (isExtern) {
                YpNodeType* type = level().defining;
                // The type copies the list before popLevel deletes the record that owns it. This
                // runs on the token after the URLs, which pop leaves for the next rule.
                if (Record* r = top(); r && r->urls) type->setUrls(*r->urls);
                type->setBaseUrlIndex(scene_ ? scene_->getBaseURLIndex() : -1);
                popLevel();
                return pop();
            }
            if (code != kOpenBrace) return kOpenBraceExpected;
            level().inBody = true;
            // Without this, an interface ending in an SFNode or MFNode field would draw the body's
            // nodes into that field's default; with field null, endNode adds them to the body.
            top()->field = nullptr;
            f.pos = 4;
            push(kStatements);
            return kConsumed;
        case 4:
            if (code != kCloseBrace) return kCloseBraceExpected;
            popLevel();
            f.pos = 5;
            return kConsumed;
        default: return pop();
    }
}

// ROUTE from.field TO to.field.
int YpParser::stepRoute(Frame& f, int code) {
    // Steps 0 to 3 read the source and "TO", 4 to 6 the destination. The route is made in step 6;
    // step 7 hands the next token back.
    switch (f.pos) {
        case 0:
            if (code != kWord) return kNodeNameExpected;
            f.pos = 1;
            return take(routeNode(true));
        case 4:
            if (code != kWord) return kNodeNameExpected;
            f.pos = 5;
            return take(routeNode(false));
        case 1:
        case 5:
            if (code != kPeriod) return kPeriodExpected;
            f.pos += 1;
            return kConsumed;
        case 2:
            if (code != kWord) return kEventOutExpected;
            f.pos = 3;
            return take(routeField(true));
        case 3:
            if (code != kTo) return kToExpected;
            f.pos = 4;
            return kConsumed;
        case 6:
            if (code != kWord) return kEventInExpected;
            f.pos = 7;
            return take(routeField(false));
        default: return pop();
    }
}

// A node: DEF name, USE, or a type name and its body.
int YpParser::stepNode(Frame& f, int code) {
    // Steps 0 to 2 take an optional DEF, 10 a USE, 20 and 21 a plain body, 30 and 31 a Script
    // body; 40 is done. On return notNode_ tells the caller whether a node was missing.
    switch (f.pos) {
        case 0:
        case 2:
            if (f.pos == 0 && code == kDef) {
                f.pos = 1;
                return kConsumed;
            }
            if (f.pos == 0 && code == kUse) {
                f.pos = 10;
                return kConsumed;
            }
            if (code == kWord || code == kScript) {
                f.pos = code == kScript ? 30 : 20;
                return take(beginNode(code == kScript));
            }
            notNode_ = true;  // the caller decides what that means
            return pop();
        case 1:
            if (code != kWord) return kBadDefName;
            // The name waits here until beginNode has a node to give it to.
            pendingDef_ = text_;
            f.pos = 2;
            return kConsumed;
        case 10: {
            if (code != kWord) return kBadUseName;
            f.pos = 40;
            // USE goes through a record like a new node, so that endNode stores both in the same
            // way.
            const int r = useNode();
            return take(r < 0 ? r : endNode());
        }
        case 20:
        case 30: {
            if (code != kOpenBrace) return kOpenBraceExpected;
            const int body = f.pos == 20 ? kNodeBody : kScriptBody;
            f.pos += 1;
            push(body);
            return kConsumed;
        }
        case 21:
        case 31:
            if (code != kCloseBrace) return kCloseBraceExpected;
            f.pos = 40;
            return take(endNode());
        default: notNode_ = false; return pop();
    }
}

// The fields of a node body, with the ROUTEs and PROTOs among them.
int YpParser::stepNodeBody(Frame& f, int code) {
    // The field's name has been read; one more token decides between IS and a value. The value
    // rule gets this same token as its first.
    if (f.pos == 1) {
        if (code == kIs) {
            f.pos = 2;
            return kConsumed;
        }
        f.pos = 0;
        push(kValue, currentType_);
        return kContinue;
    }
    if (f.pos == 2) {
        if (code != kWord) return kFieldExpected;
        f.pos = 0;
        return take(isMapping());
    }
    switch (code) {
        case kRoute: push(kRouteRule); return kConsumed;
        case kProto: push(kProtoDef); return kConsumed;
        case kExternProto: push(kExternProtoDef); return kConsumed;
        case kWord: f.pos = 1; return take(fieldName());
        default: return pop();
    }
}

// The declarations of a PROTO or EXTERNPROTO interface.
int YpParser::stepInterface(Frame& f, int code) {
    // pos: the declaration's kind in bits 4-5, the step in bits 0-3.
    const int kind = f.pos >> 4;
    switch (f.pos & 15) {
        case 0:
            switch (code) {
                // A kind of 2 would give pos 2 << 4 | 1 = 33; the next call reads back 33 >> 4 = 2
                // and 33 & 15 = 1.
                case kExposedField: f.pos = kYpKindExposedField << 4 | 1; return kConsumed;
                case kField: f.pos = kYpKindField << 4 | 1; return kConsumed;
                case kEventIn: f.pos = kYpKindEventIn << 4 | 1; return kConsumed;
                case kEventOut: f.pos = kYpKindEventOut << 4 | 1; return kConsumed;
                default: return pop();
            }
        case 1:
            if (!isFieldTypeToken(code)) return kFieldTypeExpected;
            currentType_ = code + 104;
            f.pos = kind << 4 | 2;
            return kConsumed;
        default: {
            static const int kNameErrors[] = {kFieldExpected, kEventInExpected, kEventOutExpected,
                                              kExposedFieldExpected};
            if (code != kWord) return kNameErrors[kind];
            // aux is set for an EXTERNPROTO, whose declarations carry no values.
            const bool withValue = !f.aux && (kind == kYpKindField || kind == kYpKindExposedField);
            f.pos = 0;
            // declare has to come before the value is pushed, as it aims the record's field at the
            // new default.
            if (const int r = declare(kind); r < 0) return r;
            if (withValue) push(kValue, currentType_);
            return kConsumed;
        }
    }
}

// The fields and declarations of a Script body.
int YpParser::stepScriptBody(Frame& f, int code) {
    // Indexed by kind, so the order must follow the kind codes. exposedField has no entry, as no
    // case below accepts it in a Script.
    static const int kNameErrors[] = {kFieldExpected, kEventInExpected, kEventOutExpected};
    const int kind = f.aux;
    switch (f.pos) {
        case 0:
            switch (code) {
                case kField:
                    f.aux = kYpKindField;
                    f.pos = 1;
                    return kConsumed;
                case kEventIn:
                    f.aux = kYpKindEventIn;
                    f.pos = 1;
                    return kConsumed;
                case kEventOut:
                    f.aux = kYpKindEventOut;
                    f.pos = 1;
                    return kConsumed;
                case kRoute: push(kRouteRule); return kConsumed;
                case kProto: push(kProtoDef); return kConsumed;
                case kExternProto: push(kExternProtoDef); return kConsumed;
                // A bare word names a field the type already has, such as url. aux may still hold
                // the kind of an earlier declaration, which is why steps 10 and 11 are told apart
                // by pos and not by kind.
                case kWord: f.pos = 10; return take(fieldName());
                default: return pop();
            }
        case 1:
            if (!isFieldTypeToken(code)) return kFieldTypeExpected;
            currentType_ = code + 104;
            f.pos = 2;
            return kConsumed;
        case 2:
            if (code != kWord) return kNameErrors[kind];
            f.pos = 3;
            return take(declare(kind));
        case 3:
        case 10: {
            if (code == kIs) {
                f.pos = f.pos == 3 ? 4 : 11;
                return kConsumed;
            }
            // A declared event has no value: the token then starts the next item at step 0.
            const bool value = f.pos == 10 || kind == kYpKindField;
            f.pos = 0;
            if (value) push(kValue, currentType_);
            return kContinue;
        }
        default:
            if (code != kWord) return f.pos == 11 ? kFieldExpected : kNameErrors[kind];
            f.pos = 0;
            return take(isMapping());
    }
}

// A field value: SF values, and MF values with or without brackets.
int YpParser::stepValue(Frame& f, int code) {
    const int type = f.aux;
    // 99 marks a finished value; the frame leaves when the next token arrives and passes it on.
    if (f.pos == 99) return pop();
    if (type == kYpSFNode || (type == kYpMFNode && f.rule == kElement)) {
        // NULL is a value for an SFNode alone; inside an MFNode it reaches the node rule and ends
        // in kNodeNameExpected.
        if (f.pos == 0 && code == kNull && type == kYpSFNode) {
            if (Record* r = top(); r && r->field && r->field->getType() == kYpSFNode)
                static_cast<YpSFNode*>(r->field)->setValue(nullptr, r->holder);
            f.pos = 99;
            return kConsumed;
        }
        if (f.pos == 0) {
            f.pos = 1;
            push(kNodeRule);
            return kContinue;
        }
        if (notNode_) {
            notNode_ = false;
            return kNodeNameExpected;
        }
        return pop();
    }
    // The comparison relies on the SF type codes coming before the MF ones.
    if (f.rule == kValue && type > kYpSFVec3f) {  // an MF value
        if (f.pos == 0 && code == kOpenBracket) {
            f.pos = 1;
            return kConsumed;
        }
        if (f.pos == 0) {
            f.pos = 99;
            push(kElement, type);
            return kContinue;
        }
        if (type == kYpMFNode) {
            if (code == kCloseBracket) {
                f.pos = 99;
                return kConsumed;
            }
            push(kElement, type);
            return kContinue;
        }
        // Elements in brackets are read here; pos - 1 counts the
        // tokens of the element begun.
        if (code == kCloseBracket) {
            if (f.pos != 1) return kBadValue;
            f.pos = 99;
            return kConsumed;
        }
        if (code != (type == kYpMFString ? kString : kNumber)) return kBadValue;
        // With three numbers an element, pos runs 1, 2, 3 and back to 1. "[1 2 3 4]" therefore
        // meets its bracket with pos 2 and is refused, while "[]" closes at once with pos 1.
        f.pos = f.pos % numbersOf(type) + 1;
        return take(valueToken());
    }
    if (type == kYpSFBool) {
        if (code != kTrue && code != kFalse) return kBadValue;
        f.pos = 99;
        return take(valueToken());
    }
    if (type == kYpSFString || type == kYpMFString) {
        if (code != kString) return kBadValue;
        f.pos = 99;
        return take(valueToken());
    }
    // After the three leading numbers pos stays 3, and numbers are taken as pixels until another
    // token ends the image.
    if (type == kYpSFImage && f.pos >= 3) {
        if (code != kNumber) return pop();
        return take(valueToken());
    }
    if (code != kNumber) return kBadValue;
    // An SFVec3f goes 1, 2, then 99 on its third number.
    if (++f.pos == numbersOf(type) && type != kYpSFImage) f.pos = 99;
    return take(valueToken());
}

// ---- grammar actions

int YpParser::beginNode(bool isScript) {
    // depth_ counts records on all levels, so nested nodes and nested PROTOs share one limit.
    if (depth_ >= kMaxNesting) return kTooDeep;
    YpTemplateNode* node;
    auto record = std::make_unique<Record>();
    if (isScript) {
        YpNodeType* builtin = builtins_->find("Script");
        if (!builtin) return kNodeNotFound;
        // A Script declares fields of its own, so it needs a type to itself: a copy of the
        // built-in one, with a reference that the record gives up. The node starts without a field
        // block, which finishScript builds once the fields are known.
        YpNodeType* type = builtin->copyType();
        type->ref();
        type->setName(YpName(pendingDef_.empty() ? "*** unnamed ***" : pendingDef_.c_str()));
        type->setFlag(YpNodeType::kPrivateScript, true);
        node = new YpTemplateNode(type, nullptr);
        record->scriptType = type;
        record->scriptSet.assign(size_t(type->getNumDecls()), false);
    } else {
        YpNodeType* type = findProto(text_.c_str());
        if (!type) return kNodeNotFound;
        node = new YpTemplateNode(type);
        record->block = node->getFieldBlock();
        // Looks for a level still defining this type: such a node ends up under the body that its
        // own type keeps.
        for (auto& l : levels_)
            if (l->defining == type) node->releaseType();
    }
    record->node.set(node);
    // Nodes read into a Script go into its private type's defaults, so that type is their holder
    // until finishScript hands them over.
    record->holder = record->scriptType ? static_cast<YpNodeAuditor*>(record->scriptType)
                                        : static_cast<YpNodeAuditor*>(node);
    if (!pendingDef_.empty()) {
        node->setName(pendingDef_.c_str());
        auto entry = std::make_unique<AuditedSFNode>();
        entry->set(node);
        // Entered before the body is read, so that a Script field inside can name the node; a USE
        // among its own children is found too, and then refused by useNode. A repeated DEF name
        // replaces the entry for what follows.
        level().defs[pendingDef_] = std::move(entry);
        pendingDef_.clear();
    }
    level().records.push_back(std::move(record));
    ++depth_;
    return 0;
}

int YpParser::useNode() {
    if (depth_ >= kMaxNesting) return kTooDeep;
    // Names of enclosing scopes are not searched: a PROTO body sees just its own DEFs.
    auto it = level().defs.find(text_);
    if (it == level().defs.end() || !it->second->getValue()) return kDefNotFound;
    // A node among its own children would make traversals recurse for ever;
    // a Script's fields are not traversed, so they may hold an ancestor, and
    // so may a PROTO instance's field that only Script fields take.
    for (auto r = level().records.rbegin(); r != level().records.rend(); ++r) {
        // In DEF G Group { children USE G } the walk meets G and refuses. In DEF G Group {
        // children Script { field SFNode s USE G } } the Script's record ends the walk first.
        if ((*r)->scriptType) break;
        if ((*r)->block && (*r)->fieldIndex >= 0 &&
            (*r)->node.getValue()->getNodeType()->feedsOnlyScripts(uint16_t((*r)->fieldIndex)))
            break;
        if ((*r)->node.getValue() == it->second->getValue()) return kUseInsideItself;
    }
    auto record = std::make_unique<Record>();
    record->node.set(it->second->getValue());
    record->isUse = true;
    level().records.push_back(std::move(record));
    ++depth_;
    return 0;
}

int YpParser::fieldName() {
    Record* r = top();
    if (!r) return kInternalError;
    YpNode* node = r->node.getValue();
    YpNodeType* type = r->scriptType ? r->scriptType : node->getNodeType();
    const uint16_t index = type->findField(text_.c_str(), false, false, false);
    if (index == YpFieldDecl::kNone) return kFieldNotFound;
    r->fieldIndex = index;
    r->counter = 0;
    currentType_ = type->getDecl(index).getType();
    if (r->scriptType) {
        r->field = type->getDefault(index);
        if (type->getDecl(index).name == YpName("url")) {
            const std::string name =
                std::to_string(line_ - 1) + r->scriptType->getName().getString();
            r->scriptType->setName(YpName(name.c_str()));
        }
    } else {
        r->field = r->block ? r->block->getField(index) : nullptr;
    }
    return r->field ? 0 : kFieldNotFound;
}

int YpParser::valueToken() {
    Record* r = top();
    if (!r || !r->field) return kInternalError;
    if (r->counter >= YpMField::kMaxCount) return kBadValue;
    // A number that rounds past the float range would be kept as infinity,
    // which no reader takes back; the largest float still rounds to itself.
    if (isFloatValue(r->field->getType()) && mayPassFloatRange(text_)) {
        // Halfway between the largest float and 2 to the power 128; from here on rounding gives
        // infinity. So 3.4028235e38 passes and 3.4028236e38 is refused.
        constexpr double kFloatOverflow = 0x1.ffffffp+127;
        if (std::fabs(std::strtod(text_.c_str(), nullptr)) >= kFloatOverflow) return kBadNumber;
    }
    // The counter runs through the whole value: in an MFVec3f the y of the second element is
    // component 4.
    r->field->setComponentFromString(text_.c_str(), r->counter++);
    if (r->fieldIndex < 0 || r->counter > 1) return 0;  // marked at the first token
    // A field left marked as default would be filled from the type again in initNodeFields.
    if (r->block) r->block->setDefault(r->fieldIndex, false);
    if (r->scriptType && size_t(r->fieldIndex) < r->scriptSet.size())
        r->scriptSet[size_t(r->fieldIndex)] = true;
    return 0;
}

// A finished node goes to its parent's current field, the body of the PROTO
// being defined, or the file's root list.
int YpParser::endNode() {
    // The record is moved out first, which makes its parent the top one, while its own hold keeps
    // the node alive until it is stored.
    std::unique_ptr<Record> record = std::move(level().records.back());
    level().records.pop_back();
    --depth_;
    YpNode* node = record->node.getValue();
    if (record->scriptType && !record->isUse) finishScript(*record);
    Record* parent = top();
    if (!parent) {
        roots_.append(node);
        return 0;
    }
    if (parent->field && parent->field->getType() == kYpSFNode) {
        static_cast<YpSFNode*>(parent->field)->setValue(node, parent->holder);
    } else if (parent->field && parent->field->getType() == kYpMFNode) {
        // For an MFNode the parent's counter is the index of the next child, so nodes keep the
        // order of the file.
        if (parent->counter >= YpMField::kMaxCount) return kBadValue;
        static_cast<YpMFNode*>(parent->field)->set1Value(parent->counter++, node, parent->holder);
    } else if (!parent->field && parent->bodyRoots) {
        level().defining->addBodyRoot(node);
        return 0;
    } else {
        return kFieldTypeMismatch;
    }
    if (parent->fieldIndex < 0) return 0;
    if (parent->block) parent->block->setDefault(parent->fieldIndex, false);
    if (parent->scriptType && size_t(parent->fieldIndex) < parent->scriptSet.size())
        parent->scriptSet[size_t(parent->fieldIndex)] = true;
    return 0;
}

// A Script's values were read into its private type's declarations: its
// block is built now and takes them over.
void YpParser::finishScript(Record& record) {
    auto* node = static_cast<YpTemplateNode*>(record.node.getValue());
    YpNodeType* type = record.scriptType;
    node->buildFieldBlock();
    YpNodeFields* block = node->getFieldBlock();
    for (int i = 0; i < type->getNumDecls(); ++i) {
        YpField* value = type->getDefault(i);
        YpField* f = block->getField(i);
        if (!value || !f) continue;
        // The node takes the value before the type lets go, so nodes inside it have a holder
        // throughout. Fields the file did not set are copied too, but stay marked as default.
        f->copyValue(*value, node);
        if (size_t(i) < record.scriptSet.size() && record.scriptSet[size_t(i)])
            block->setDefault(i, false);
        value->freeValue(type);
        value->reset();
    }
    // IS entries made in the body still name the private type; the search covers the types being
    // defined on all levels.
    for (auto& l : levels_)
        if (l->defining) l->defining->replaceIsNode(type, node);
}

int YpParser::isMapping() {
    // IS refers to the innermost PROTO; on the file's own level defining is null.
    YpNodeType* defining = level().defining;
    if (!defining) return kIsOutsideProto;
    Record* r = top();
    if (!r || r->fieldIndex < 0) return kInternalError;
    const uint16_t i = defining->findField(text_.c_str(), false, false, false);
    if (i == YpFieldDecl::kNone) return kIsNameNotFound;
    const YpFieldDecl& interface = defining->getDecl(i);
    YpNodeType* nodeType = r->scriptType ? r->scriptType : r->node.getValue()->getNodeType();
    const YpFieldDecl& field = nodeType->getDecl(r->fieldIndex);
    // An exposedField in the body takes an interface entry of any kind; otherwise the kinds must
    // agree. An interface eventIn can thus map to an eventIn or an exposedField, but not to a
    // field.
    if (field.getKind() != kYpKindExposedField && field.getKind() != interface.getKind())
        return kIsClassMismatch;
    if (field.getType() != interface.getType()) return kIsTypeMismatch;
    YpNodeAuditor* node = r->scriptType ? static_cast<YpNodeAuditor*>(r->scriptType)
                                        : static_cast<YpNodeAuditor*>(r->node.getValue());
    defining->addIsEntry(node, uint16_t(r->fieldIndex), i);
    return 0;
}

int YpParser::beginType(bool isExtern) {
    if (depth_ >= kMaxNesting) return kTooDeep;
    // A name is refused while it is built in or declared on an open level, so one type cannot
    // shadow another; names declared inside a finished PROTO are free again.
    if (builtins_->find(text_.c_str())) return kProtoNameInUse;
    for (auto& l : levels_)
        if (l->protos.count(text_)) return kProtoNameInUse;
    auto* type = new YpNodeType(text_.c_str(), isExtern);
    type->ref();
    // The first PROTO at file level is kept with a reference of its own, for findProto's empty
    // name.
    if (!isExtern && levels_.size() == 1 && !firstProto_) {
        firstProto_ = type;
        type->ref();
    }
    // Entered before the interface and body are read, so that the body can instance its own type.
    level().protos[text_] = type;
    level().order.push_back(type);
    auto l = std::make_unique<Level>();
    l->defining = type;
    auto record = std::make_unique<Record>();
    record->bodyRoots = true;
    record->holder = type;
    l->records.push_back(std::move(record));
    levels_.push_back(std::move(l));
    ++depth_;
    return 0;
}

// An interface or Script declaration; its value (if any) is read into the
// declaration's default.
int YpParser::declare(int kind) {
    Record* r = top();
    YpNodeType* target = r && r->scriptType ? r->scriptType : level().defining;
    if (!r || !target) return kInternalError;
    const uint16_t index = target->addField(text_.c_str(), currentType_, kind);
    r->counter = 0;
    r->block = nullptr;
    // addField gives kNone for a duplicate and for a refused field alike. An exact name found now
    // means a duplicate, which does not stop the parse; otherwise the type could not take the
    // field.
    if (index == YpFieldDecl::kNone) {
        if (target->findField(text_.c_str(), true, false, false) == YpFieldDecl::kNone)
            return kTooManyFields;
        // A duplicate: its value is read and dropped.
        r->scratch.reset(ypCreateFieldForClient(currentType_));
        r->field = r->scratch.get();
        r->fieldIndex = -1;
        return r->field ? 0 : kFieldTypeExpected;
    }
    // Grows with the declarations, as beginNode sized it for the built-in fields alone.
    if (r->scriptType) r->scriptSet.resize(size_t(target->getNumDecls()), false);
    r->field = target->getDefault(index);
    r->fieldIndex = index;
    return 0;
}

int YpParser::routeNode(bool source) {
    // A ROUTE can name just nodes already defined in the same scope; a DEF further down is not
    // known yet.
    auto it = level().defs.find(text_);
    if (it == level().defs.end() || !it->second->getValue()) return kDefNotFound;
    (source ? routeSource_ : routeDestination_) = it->second->getValue();
    return 0;
}

int YpParser::routeField(bool source) {
    YpNode* node = source ? routeSource_ : routeDestination_;
    YpNodeFields* block = node ? node->getFieldBlock() : nullptr;
    if (!block) return kFieldNotFound;
    // The two flags mirror each other: for a destination, "rotation" tries "set_rotation" first,
    // for a source "rotation_changed". Either can fall back to the plain name of an exposedField.
    const uint16_t index = node->getNodeType()->findField(text_.c_str(), false, !source, source);
    if (index == YpFieldDecl::kNone) return kFieldNotFound;
    const int kind = block->getKind(index);
    if (source) {
        if (kind != kYpKindEventOut && kind != kYpKindExposedField) return kEventOutExpected;
        // Kept until the destination has been read, since the route needs both ends.
        routeSourceField_ = index;
        return 0;
    }
    if (kind != kYpKindEventIn && kind != kYpKindExposedField) return kEventInExpected;
    // A mismatch or a duplicate is logged and skipped; the parse goes on.
    YpNodeFields::addRoute(routeSource_->getFieldBlock(), routeSourceField_, block, index, line_,
                           false, false);
    return 0;
}
