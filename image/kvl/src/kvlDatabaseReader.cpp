// Reader of the format database file: a scanner over lines of at most 255
// characters with nested include files, and a parser that builds the entries.

#include <kvl/kvlDatabase.h>

#include "kvlDatabaseInternal.h"

#include <platform/Module.h>

#include <sys/stat.h>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// A physical line longer than this reaches the scanner in several pieces, so a 300-character line
// comes as 255 characters and then the rest. Lookahead through line_[pos_ + 1] sees the current
// piece only.
const int lineMax = 255;
const size_t maxIncludeDepth = 9;  // the database file and 8 nested includes
// Bounds operands and pending operators together; parseExpression compares the sum of both stacks
// with it.
const size_t maxParserStack = 10000;

enum TokenKind {
    End,
    Char,  // any other single character
    Word,
    Number,
    QString,
    KwFormat,
    KwMatch,
    KwDescription,
    KwDso,
    KwSubsystem,
    KwSuffixes,
    KwAccess,
    KwUChar,
    KwChar,
    KwUShort,
    KwShort,
    KwUInt,
    KwULong,
    KwInt,
    KwLong,
    KwString,
    KwReadWrite,
    KwReadOnly,
    KwWriteOnly,
    OpAnd,
    OpOr,
    OpEq,
    OpNe,
    OpGe,
    OpLe,
};

struct Keyword {
    const char* text;
    TokenKind kind;
};

// Matching is exact and case-sensitive, and these words are reserved: "format int" is refused,
// because the name after "format" must scan as a Word.
const Keyword keywords[] = {
    {"format", KwFormat},
    {"match", KwMatch},
    {"description", KwDescription},
    {"dso", KwDso},
    {"subsystem", KwSubsystem},
    {"suffixes", KwSuffixes},
    {"access", KwAccess},
    {"uchar", KwUChar},
    {"char", KwChar},
    {"ushort", KwUShort},
    {"short", KwShort},
    {"uint", KwUInt},
    {"ulong", KwULong},
    {"int", KwInt},
    {"long", KwLong},
    {"string", KwString},
    {"readwrite", KwReadWrite},
    {"readonly", KwReadOnly},
    {"writeonly", KwWriteOnly},
};

// ch is set for Char tokens, number for Number tokens, and text for words, keywords, numbers and
// strings. next() starts from a fresh Token, so no value of the previous token survives.
struct Token {
    TokenKind kind = End;
    char ch = 0;
    std::string text;
    uint32_t number = 0;
    int col = 0;
};

// The dot may begin a word, so a suffix written with its dot is one token. A digit may not: such a
// suffix has to be quoted.
bool isWordStart(int c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == '.';
}

bool isWordChar(int c) { return isWordStart(c) || (c >= '0' && c <= '9'); }

bool isDigit(int c) { return c >= '0' && c <= '9'; }

bool isHexDigit(int c) { return isDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

// Converts as an unsigned 32-bit number with the base of its prefix (0x hex,
// leading 0 octal); a leading minus negates modulo 2^32.
uint32_t convertNumber(const std::string& text) {
    size_t i = 0;
    bool negative = false;
    if (!text.empty() && (text[0] == '+' || text[0] == '-')) {
        negative = text[0] == '-';
        i = 1;
    }
    // strtoull sets errno on overflow but does not clear it on success, so an old ERANGE would
    // otherwise be taken for this number's.
    errno = 0;
    unsigned long long v = std::strtoull(text.c_str() + i, nullptr, 0);
    // Too large a number saturates instead of wrapping: 5000000000 becomes 0xFFFFFFFF.
    if (errno == ERANGE || v > 0xFFFFFFFFull) v = 0xFFFFFFFFull;
    uint32_t u = uint32_t(v);
    // "-1" becomes 0xFFFFFFFF. The clamp comes before the negation, so "-5000000000" ends as 1.
    return negative ? uint32_t(0u - u) : u;
}

// Recursive descent with one token of lookahead. Each parse method that succeeds leaves in tok_
// the first token it did not use, and the next method starts from there; a failing one has already
// reported the error. The scanner below it (readPiece, peekc, next) hides piece and file
// boundaries from the parser.
class Reader {
public:
    Reader(const std::string& path, kvlNameTable& table) : path_(path), table_(table) {}
    ~Reader();

    // Reads the file; returns the largest need of the entries kept.
    uint64_t run();

private:
    // Owns the open file, which is closed by readPiece at its end or by the destructor. dir is the
    // base for relative include paths found in that file.
    struct Source {
        FILE* file;
        std::string dir;
    };

    bool readPiece();
    int peekc();
    void handleInclude();
    void next();
    void lexNumber(int c);
    void lexQuoted();

    bool syntaxError(const char* message = "parse error");
    bool parseDatabase();
    bool parseAttribute();
    std::unique_ptr<kvlMagicExpr> parseExpression();
    std::unique_ptr<kvlMagicExpr> parseComparison();
    std::unique_ptr<kvlMagicExpr> parseValue();
    std::unique_ptr<kvlMagicExpr> parseText();
    bool parseNumbers(uint32_t* out, int count);
    bool expect(TokenKind kind);
    bool expectChar(char c);
    void startEntry(const std::string& name);
    void dropCurrent();
    void checkEntries();

    std::string path_;
    kvlNameTable& table_;
    std::vector<Source> files_;
    char line_[lineMax + 1] = {};
    int len_ = 0;
    int pos_ = 0;
    int lineNo_ = 1;
    bool firstPiece_ = true;
    bool lastEndedLF_ = false;
    bool atLineStart_ = false;
    Token tok_;
    // Entry being filled. The table holds it, unless refused_ is set, in which case refused_ owns
    // the same object.
    kvlDatabase* current_ = nullptr;
    std::unique_ptr<kvlDatabase> refused_;  // built but not placed in a full table
    // Starts true so that the very first piece counts as the start of a line.
    bool switchedFile_ = true;
};

}  // namespace

// Gives the reader access to the entries' fields.
class kvlDatabaseReader {
public:
    // Returns a plain pointer; startEntry hands it at once to the table or to refused_.
    static kvlDatabase* make(const std::string& name) { return new kvlDatabase(name); }
    static std::unique_ptr<kvlMagicExpr>& match(kvlDatabase* e) { return e->match_; }
    static void setDescription(kvlDatabase* e, const std::string& s) {
        // The flag is separate from the text, so a description that is given but empty is not
        // reported as missing by checkEntries.
        e->description_ = s;
        e->hasDescription_ = true;
    }
    static void setDso(kvlDatabase* e, const std::string& s) {
        e->dso_ = s;
        e->hasDso_ = true;
    }
    static void setSubsystem(kvlDatabase* e, const std::string& s) {
        e->subsystem_ = s;
        e->hasSubsystem_ = true;
    }
    static bool hasDescription(kvlDatabase* e) { return e->hasDescription_; }
    static bool hasDso(kvlDatabase* e) { return e->hasDso_; }
    static bool hasSubsystem(kvlDatabase* e) { return e->hasSubsystem_; }
    static std::vector<std::string>& suffixes(kvlDatabase* e) { return e->suffixes_; }
    static void setAccess(kvlDatabase* e, int32_t mode) { e->accessMode_ = mode; }
};

namespace {

// Files are still open here when a syntax error stopped the parser before the end of input.
Reader::~Reader() {
    for (Source& s : files_) std::fclose(s.file);
}

// Reads the next piece of a line (up to 255 characters, or through the line
// feed) from the innermost file, closing finished include files on the way.
bool Reader::readPiece() {
    while (!files_.empty()) {
        FILE* f = files_.back().file;
        int n = 0;
        int c;
        // The length is tested before fgetc; the other way round, a character would be taken from
        // the file and lost when the piece is full.
        while (n < lineMax && (c = std::fgetc(f)) != EOF) {
            line_[n++] = char(c);
            if (c == '\n') break;
        }
        // Nothing was read, so this file is finished. Popping it makes the including file current
        // again, and the loop goes on there.
        if (n == 0) {
            std::fclose(f);
            files_.pop_back();
            switchedFile_ = true;
            continue;
        }
        line_[n] = '\0';
        // The number moves only when the following line is fetched, so an error at the last token
        // of a line still reports that line.
        if (!firstPiece_ && lastEndedLF_) ++lineNo_;
        // The second piece of a long line is not a line start, which keeps a "#" that happens to
        // fall at its first position from being read as a directive.
        atLineStart_ = switchedFile_ || lastEndedLF_;
        switchedFile_ = false;
        firstPiece_ = false;
        lastEndedLF_ = line_[n - 1] == '\n';
        len_ = n;
        pos_ = 0;
        return true;
    }
    return false;
}

// Looks at the next character without using it up. It may load a new piece and reset pos_, so an
// index into line_ is valid only after the call. The cast keeps bytes above 127 apart from EOF.
int Reader::peekc() {
    if (pos_ >= len_) {
        if (!readPiece()) return EOF;
    }
    return static_cast<unsigned char>(line_[pos_]);
}

// "#", spaces or tabs, "include", then the path: the first run without
// blanks, angle brackets or quotes, relative to the including file.
void Reader::handleInclude() {
    const char* p = line_ + 1;
    while (*p == ' ' || *p == '\t') ++p;
    // next() has already matched this word. The scans that follow test *p and *q before strchr
    // because strchr also finds the terminating zero and would run past the end of the piece.
    p += std::strlen("include");
    while (*p && std::strchr(" \t<>'\"", *p)) ++p;
    const char* q = p;
    while (*q && *q != '\n' && !std::strchr(" \t<>'\"", *q)) ++q;
    std::string name(p, q);

    // The directive takes the rest of the physical line.
    bool ended = lastEndedLF_;
    // Marking the piece as used makes the next peekc call fetch new text, from the included file
    // if one is pushed below.
    pos_ = len_;
    // The piece was cut at 255 characters or the file ended without a line feed. The rest must be
    // skipped now, while files_.back() is still the including file. Setting lastEndedLF_ then
    // makes the following text count as a new line.
    if (!ended) {
        int c;
        while ((c = std::fgetc(files_.back().file)) != EOF && c != '\n') {}
        lastEndedLF_ = true;
    }

    // This and the other failures below only report and return: the directive is skipped and
    // parsing goes on with the following line.
    if (name.empty()) {
        kvlError(kvlSevWarning, "Malformed include statement in format database");
        return;
    }
    // Also what stops a file that includes itself.
    if (files_.size() >= maxIncludeDepth) {
        kvlError(kvlSevWarning, "Include files nested too deep in format database");
        return;
    }
    // The base is the directory of the including file, not the working directory, so it has to be
    // read before the new file is pushed.
    std::string full = name[0] == '/' ? name : files_.back().dir + "/" + name;
    FILE* f = std::fopen(full.c_str(), "rb");
    if (!f) {
        char text[128];
        kvlStatusToString(kvlSystemStatus(kvlNoDatabase, errno), text, sizeof text);
        kvlError(kvlSevError, "Couldn't open file format database include file: %s\n\t%s",
                 full.c_str(), text);
        return;
    }
    // The included text is spliced into the token stream, so an entry may begin in one file and
    // continue in another.
    files_.push_back({f, plat::directoryOf(full)});
    switchedFile_ = true;
}

// Called with pos_ on c, which is a digit, or a sign with a digit right after it in the same
// piece.
void Reader::lexNumber(int c) {
    std::string text;
    if (c == '+' || c == '-') {
        text += char(c);
        ++pos_;
    }
    // Hex needs an unsigned "0x" and a hex digit, all in the current piece. Otherwise the scan
    // stops at the zero: "-0x10" gives the number 0 and then the word "x10".
    bool hex = text.empty() && peekc() == '0' && pos_ + 2 < len_ &&
               (line_[pos_ + 1] == 'x' || line_[pos_ + 1] == 'X') &&
               isHexDigit(static_cast<unsigned char>(line_[pos_ + 2]));
    if (hex) {
        text += line_[pos_];
        text += line_[pos_ + 1];
        pos_ += 2;
        while (isHexDigit(peekc())) text += char(line_[pos_++]);
    } else {
        while (isDigit(peekc())) text += char(line_[pos_++]);
    }
    tok_.kind = Number;
    tok_.text = text;
    tok_.number = convertNumber(text);
}

// A quoted string may run over several lines; a backslash makes the next
// character ordinary and stays in the text.
void Reader::lexQuoted() {
    // Reading goes through peekc alone, so comments and include lines have no effect inside a
    // string.
    ++pos_;
    std::string text;
    for (;;) {
        int c = peekc();
        // The search for the closing quote has used up all remaining input, so the token after
        // this one is End.
        if (c == EOF) {
            // Unterminated: the quote is a token of its own.
            tok_.kind = Char;
            tok_.ch = '"';
            return;
        }
        ++pos_;
        if (c == '"') break;
        text += char(c);
        // Taking the next character unseen keeps an escaped quote from ending the string: "a\"b"
        // gives the four characters a\"b. If input ends after the backslash, the loop meets EOF
        // again and leaves by the branch above.
        if (c == '\\') {
            int d = peekc();
            if (d == EOF) continue;
            ++pos_;
            text += char(d);
        }
    }
    tok_.kind = QString;
    tok_.text = text;
}

void Reader::next() {
    tok_ = Token();
    int c;
    for (;;) {
        c = peekc();
        if (c == EOF) {
            tok_.kind = End;
            tok_.col = len_;
            return;
        }
        // Only a "#" in the first column of a line can start an include. Any other "#", or one not
        // followed by "include", is no comment and falls through to become a Char token.
        if (pos_ == 0 && atLineStart_ && c == '#') {
            const char* p = line_ + 1;
            while (*p == ' ' || *p == '\t') ++p;
            if (std::strncmp(p, "include", 7) == 0) {
                handleInclude();
                continue;
            }
        }
        if (c == ' ' || c == '\t' || c == '\n') {
            ++pos_;
            continue;
        }
        if (c == '!') {
            // "!=" wins only where the comment would be no longer than it.
            bool ne = pos_ + 1 < len_ && line_[pos_ + 1] == '=' &&
                      (pos_ + 2 >= len_ || line_[pos_ + 2] == '\n');
            // A "!" starts a comment up to the line end. In "short(0) != 5" everything from the
            // "!" on is therefore skipped, while "short(0) !=" with the 5 on the next line is a
            // comparison.
            if (!ne) {
                while ((c = peekc()) != EOF && c != '\n') ++pos_;
                continue;
            }
        }
        break;
    }

    // Taken before the token is read. A string over several lines keeps the column of its opening
    // quote, although line_ then holds a later line.
    tok_.col = pos_;
    if (isWordStart(c)) {
        std::string text;
        while (isWordChar(peekc())) text += char(line_[pos_++]);
        for (const Keyword& k : keywords) {
            if (text == k.text) {
                tok_.kind = k.kind;
                tok_.text = text;
                return;
            }
        }
        // A single letter is a Char token, not a Word, so an entry name or DSO name needs at least
        // two characters.
        if (text.size() >= 2) {
            tok_.kind = Word;
            tok_.text = text;
            return;
        }
        tok_.kind = Char;
        tok_.ch = text[0];
        return;
    }
    if (isDigit(c) || ((c == '+' || c == '-') && pos_ + 1 < len_ &&
                       isDigit(static_cast<unsigned char>(line_[pos_ + 1])))) {
        lexNumber(c);
        return;
    }
    if (c == '"') {
        lexQuoted();
        return;
    }
    static const struct {
        char a, b;
        TokenKind kind;
    } pairs[] = {{'&', '&', OpAnd}, {'|', '|', OpOr}, {'=', '=', OpEq},
                 {'!', '=', OpNe},  {'>', '=', OpGe}, {'<', '=', OpLe}};
    // The pairs are tried before the single characters, or ">=" would arrive as ">" and "=". The
    // "!=" pair gets here only when the comment rule above let it through.
    for (const auto& p : pairs) {
        if (c == p.a && pos_ + 1 < len_ && line_[pos_ + 1] == p.b) {
            pos_ += 2;
            tok_.kind = p.kind;
            return;
        }
    }
    ++pos_;
    tok_.kind = Char;
    tok_.ch = char(c);
}

// The value is always false, so a caller can report and fail in one statement. The text shown is
// the current piece, which for a long line is only part of it.
bool Reader::syntaxError(const char* message) {
    std::string text(line_, size_t(len_));
    if (!text.empty() && text.back() == '\n') text.pop_back();
    std::string caret;
    // Clamped because the token may have begun in an earlier, longer piece, which would put the
    // caret past the text shown.
    int col = std::min(tok_.col, int(text.size()));
    // Tabs are copied into the caret line so that the caret stays under the token whatever the tab
    // width.
    for (int i = 0; i < col; ++i) caret += text[size_t(i)] == '\t' ? '\t' : ' ';
    kvlError(kvlSevError, "%s in format database file, line %d:\n%s\n%s^", message, lineNo_,
             text.c_str(), caret.c_str());
    return false;
}

// Only tests the current token; the caller reads its text or number and then calls next() itself.
bool Reader::expect(TokenKind kind) { return tok_.kind == kind || syntaxError(); }

bool Reader::expectChar(char c) { return (tok_.kind == Char && tok_.ch == c) || syntaxError(); }

void Reader::startEntry(const std::string& name) {
    refused_.reset();
    current_ = kvlDatabaseReader::make(name);
    // A refused entry still gets its attributes parsed, so that the rest of the file is checked
    // and read as usual. current_ is valid in both cases.
    if (!table_.insert(current_)) {
        refused_.reset(current_);
    }
}

// The entry in which a syntax error occurs is incomplete: it is not kept.
void Reader::dropCurrent() {
    // Without the test for refused_, an entry that the table never took would be deleted here and
    // once more by the reset below.
    if (current_ && !refused_) {
        table_.remove(current_);
        delete current_;
    }
    refused_.reset();
    current_ = nullptr;
}

bool Reader::parseDatabase() {
    next();
    while (tok_.kind != End) {
        // current_ is cleared only once "format" has been seen. A stray token after the attributes
        // therefore still counts against the entry before it, while a bad name after "format"
        // leaves that entry alone.
        if (!expect(KwFormat)) return false;
        // The previous entry is complete.
        current_ = nullptr;
        refused_.reset();
        next();
        if (!expect(Word)) return false;
        startEntry(tok_.text);
        next();
        // Attributes come in any order. A repeated one replaces the earlier value, a suffix list
        // as a whole.
        while (tok_.kind == KwMatch || tok_.kind == KwDescription || tok_.kind == KwDso ||
               tok_.kind == KwSubsystem || tok_.kind == KwSuffixes || tok_.kind == KwAccess) {
            if (!parseAttribute()) return false;
        }
    }
    return true;
}

bool Reader::parseAttribute() {
    // Saved because next() overwrites tok_, and the switch needs the attribute's keyword.
    TokenKind attr = tok_.kind;
    next();
    switch (attr) {
        case KwMatch: {
            auto e = parseExpression();
            if (!e) return false;
            kvlDatabaseReader::match(current_) = std::move(e);
            return true;
        }
        case KwDescription:
            if (!expect(QString)) return false;
            kvlDatabaseReader::setDescription(current_, tok_.text);
            break;
        case KwDso:
            if (!expect(Word)) return false;
            kvlDatabaseReader::setDso(current_, tok_.text);
            break;
        case KwSubsystem:
            if (tok_.kind != Word && tok_.kind != QString) return syntaxError();
            kvlDatabaseReader::setSubsystem(current_, tok_.text);
            break;
        case KwSuffixes: {
            if (!expect(Word)) return false;
            std::vector<std::string> list{tok_.text};
            next();
            // The first suffix must be a plain word, later ones may be quoted: rgb, "3d" gives the
            // list rgb and 3d.
            while (tok_.kind == Char && tok_.ch == ',') {
                next();
                if (tok_.kind != Word && tok_.kind != QString) return syntaxError();
                list.push_back(tok_.text);
                next();
            }
            kvlDatabaseReader::suffixes(current_) = std::move(list);
            return true;
        }
        case KwAccess:
            // The numbers are the modes kvlFile::open takes, 0 for reading and 2 for both.
            // kvlFile::create accepts only formats with 2.
            if (tok_.kind == KwReadWrite)
                kvlDatabaseReader::setAccess(current_, 2);
            else if (tok_.kind == KwReadOnly)
                kvlDatabaseReader::setAccess(current_, 0);
            else if (tok_.kind == KwWriteOnly)
                kvlDatabaseReader::setAccess(current_, 1);
            else
                return syntaxError();
            break;
        default: return syntaxError();
    }
    // The simple attributes leave their last token in tok_ and move past it here. Match and
    // suffixes return earlier because they have already read one token ahead.
    next();
    return true;
}

// "(" number { "," number } ")": the arguments of a file read.
bool Reader::parseNumbers(uint32_t* out, int count) {
    // out must have room for count numbers, and exactly that many are accepted: for "(4, 2)" with
    // count 2, a comma must follow the 4 and a parenthesis the 2. On failure out may be partly
    // filled.
    if (!expectChar('(')) return false;
    for (int i = 0; i < count; ++i) {
        next();
        if (!expect(Number)) return false;
        out[i] = tok_.number;
        next();
        if (!expectChar(i + 1 < count ? ',' : ')')) return false;
    }
    next();
    return true;
}

std::unique_ptr<kvlMagicExpr> Reader::parseValue() {
    // uint and ulong map to one kind, as do int and long, so the long forms are mere synonyms.
    static const struct {
        TokenKind token;
        kvlMagicExpr::Kind kind;
    } reads[] = {{KwUChar, kvlMagicExpr::UChar},   {KwChar, kvlMagicExpr::Char},
                 {KwUShort, kvlMagicExpr::UShort}, {KwShort, kvlMagicExpr::Short},
                 {KwUInt, kvlMagicExpr::UInt},     {KwULong, kvlMagicExpr::UInt},
                 {KwInt, kvlMagicExpr::Int},       {KwLong, kvlMagicExpr::Int}};
    auto e = std::make_unique<kvlMagicExpr>();
    if (tok_.kind == Number) {
        e->kind = kvlMagicExpr::Constant;
        // Stored unsigned, so -1 is held as 0xFFFFFFFF.
        e->value = tok_.number;
        next();
        return e;
    }
    for (const auto& r : reads) {
        if (tok_.kind != r.token) continue;
        e->kind = r.kind;
        next();
        if (!parseNumbers(&e->value, 1)) return nullptr;
        return e;
    }
    syntaxError();
    return nullptr;
}

std::unique_ptr<kvlMagicExpr> Reader::parseText() {
    auto e = std::make_unique<kvlMagicExpr>();
    if (tok_.kind == QString) {
        e->kind = kvlMagicExpr::Text;
        e->text = tok_.text;
        next();
        return e;
    }
    if (!expect(KwString)) return nullptr;
    e->kind = kvlMagicExpr::FileText;
    next();
    uint32_t args[2];
    if (!parseNumbers(args, 2)) return nullptr;
    // For string(0, 4) value is 0 and length is 4.
    e->value = args[0];
    e->length = args[1];
    return e;
}

// value op value, or text == text.
std::unique_ptr<kvlMagicExpr> Reader::parseComparison() {
    auto node = std::make_unique<kvlMagicExpr>();
    // The first token settles the form of both sides. Text allows "==" alone, and a number
    // opposite a text is refused by the second parseText call.
    if (tok_.kind == QString || tok_.kind == KwString) {
        auto a = parseText();
        if (!a || !expect(OpEq)) return nullptr;
        next();
        auto b = parseText();
        if (!b) return nullptr;
        node->kind = kvlMagicExpr::TextEq;
        node->operands.push_back(std::move(a));
        node->operands.push_back(std::move(b));
        return node;
    }
    auto a = parseValue();
    if (!a) return nullptr;
    // "<" and ">" have no token kind of their own and arrive as Char. A value without an operator
    // after it is an error.
    if (tok_.kind == OpEq)
        node->kind = kvlMagicExpr::Eq;
    else if (tok_.kind == OpNe)
        node->kind = kvlMagicExpr::Ne;
    else if (tok_.kind == OpLe)
        node->kind = kvlMagicExpr::Le;
    else if (tok_.kind == OpGe)
        node->kind = kvlMagicExpr::Ge;
    else if (tok_.kind == Char && tok_.ch == '<')
        node->kind = kvlMagicExpr::Lt;
    else if (tok_.kind == Char && tok_.ch == '>')
        node->kind = kvlMagicExpr::Gt;
    else {
        syntaxError();
        return nullptr;
    }
    next();
    auto b = parseValue();
    if (!b) return nullptr;
    node->operands.push_back(std::move(a));
    node->operands.push_back(std::move(b));
    return node;
}

// Operator precedence over explicit stacks (&& binds tighter than ||), so
// that deep nesting ends in "parser stack overflow", not a crash.
std::unique_ptr<kvlMagicExpr> Reader::parseExpression() {
    enum Op { Paren, And, Or };
    std::vector<std::unique_ptr<kvlMagicExpr>> operands;
    std::vector<Op> ops;

    // Needs And or Or on top of ops and two operands below it. The right operand was pushed last,
    // so it is popped first.
    auto reduce = [&]() {
        Op op = ops.back();
        ops.pop_back();
        auto b = std::move(operands.back());
        operands.pop_back();
        auto a = std::move(operands.back());
        operands.pop_back();
        kvlMagicExpr::Kind kind = op == And ? kvlMagicExpr::And : kvlMagicExpr::Or;
        auto node = std::make_unique<kvlMagicExpr>();
        node->kind = kind;
        for (auto* side : {&a, &b}) {
            // Operands of the same kind are merged into one node: a && b && c becomes a single And
            // with three operands, in source order, and a long chain does not deepen the tree.
            if ((*side)->kind == kind) {
                for (auto& inner : (*side)->operands) node->operands.push_back(std::move(inner));
            } else {
                node->operands.push_back(std::move(*side));
            }
        }
        operands.push_back(std::move(node));
    };
    auto reduceWhile = [&](bool andToo, bool orToo) {
        // Paren matches neither flag, so reduction stops at the innermost open parenthesis.
        while (!ops.empty() && ((andToo && ops.back() == And) || (orToo && ops.back() == Or)))
            reduce();
    };

    bool wantOperand = true;
    for (;;) {
        // Checked on each round, so the 10001st nested "(" is reported here.
        if (operands.size() + ops.size() > maxParserStack) {
            syntaxError("parser stack overflow");
            return nullptr;
        }
        if (wantOperand) {
            if (tok_.kind == Char && tok_.ch == '(') {
                ops.push_back(Paren);
                next();
                continue;
            }
            auto cmp = parseComparison();
            if (!cmp) return nullptr;
            operands.push_back(std::move(cmp));
            wantOperand = false;
            continue;
        }
        if (tok_.kind == OpAnd) {
            // "&&" reduces only a pending And, while "||" below reduces both. In a || b && c the
            // Or stays on the stack until the And is built, giving Or(a, And(b, c)).
            reduceWhile(true, false);
            ops.push_back(And);
        } else if (tok_.kind == OpOr) {
            reduceWhile(true, true);
            ops.push_back(Or);
        } else if (tok_.kind == Char && tok_.ch == ')') {
            reduceWhile(true, true);
            // With no Paren left, this ")" has no partner. Otherwise the reduction has left Paren
            // on top, and the group now counts as a finished operand.
            if (ops.empty()) {
                syntaxError();
                return nullptr;
            }
            ops.pop_back();
            next();
            continue;
        } else {
            reduceWhile(true, true);
            // The token that ends the expression stays in tok_ for the caller. After the reduction
            // only an unclosed "(" can remain; without one, exactly one operand is left, the
            // result.
            if (!ops.empty()) {
                syntaxError();
                return nullptr;
            }
            return std::move(operands.back());
        }
        next();
        wantOperand = true;
    }
}

void Reader::checkEntries() {
    const char* path = path_.c_str();
    for (kvlDatabase* e : table_.entries()) {
        const char* name = e->getName();
        // A missing description or sub-system is replaced by a default. Only a missing DSO name
        // costs the entry its place.
        if (!kvlDatabaseReader::hasDescription(e)) {
            kvlError(kvlSevWarning, "%s missing description for %s", path, name);
            kvlDatabaseReader::setDescription(e, name);
        }
        bool hasDso = kvlDatabaseReader::hasDso(e);
        if (!hasDso) kvlError(kvlSevWarning, "%s missing required DSO name for %s", path, name);
        if (!kvlDatabaseReader::hasSubsystem(e)) {
            kvlError(kvlSevWarning, "%s missing inst sub-system name for %s", path, name);
            kvlDatabaseReader::setSubsystem(e, "unknown");
        }
        // Done last so that every gap of the entry is reported first, and because name is still
        // needed for this message.
        if (!hasDso) {
            kvlError(kvlSevWarning, "%s format removed from format database", name);
            table_.remove(e);
            delete e;
        }
    }
}

uint64_t Reader::run() {
    FILE* f = std::fopen(path_.c_str(), "rb");
    // Saved at once, since later library calls may change errno.
    int err = errno;
    struct stat st;
    // fopen can succeed on a directory when only reading is asked for, so the type is checked
    // separately.
    if (f && (fstat(fileno(f), &st) != 0 || S_ISDIR(st.st_mode))) {
        std::fclose(f);
        f = nullptr;
        err = EISDIR;
    }
    if (!f) {
        char text[128];
        kvlStatusToString(kvlSystemStatus(kvlNoDatabase, err), text, sizeof text);
        kvlError(kvlSevError, "Couldn't open file format database %s:\n\t%s", path_.c_str(), text);
        return 0;
    }
    files_.push_back({f, plat::directoryOf(path_)});
    // Entries finished before the error stay in the table.
    if (!parseDatabase()) {
        dropCurrent();
        return 0;
    }
    // The last entry of the file may be a refused one, which no following "format" has released.
    refused_.reset();
    checkEntries();
    uint64_t need = 0;
    for (kvlDatabase* e : table_.entries()) {
        // An entry without a match expression adds nothing to the result.
        if (const auto& m = kvlDatabaseReader::match(e)) need = std::max(need, m->need());
    }
    return need;
}

}  // namespace

uint64_t kvlReadDatabase(const std::string& path, kvlNameTable& table) {
    Reader reader(path, table);
    return reader.run();
}
