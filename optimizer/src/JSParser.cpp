// Tokenizer and parser of Script programs.
#include <charconv>
#include <cmath>
#include <cstring>
#include <string>

#include <sceneslimcore/JSProgram.h>
#include <sceneslimcore/VPReport.h>

using namespace JSToken;

namespace {

// Deeper nesting than this is refused rather than risking the stack.
constexpr int kMaxNesting = 200;

// An operator's kind does more than classify it: for the binary operators it is also the
// precedence level that parseBinaryLevel climbs through, so a changed kind changes how expressions
// group.
struct Operator {
    const char* text;
    JSToken::Type kind;
};

// Longest first, so the first match is the longest operator.
const Operator kOperators[] = {
    {">>>=", TokAssign},
    {"<<=", TokAssign},
    {">>=", TokAssign},
    {">>>", TokShift},
    {"+=", TokAssign},
    {"-=", TokAssign},
    {"*=", TokAssign},
    {"/=", TokAssign},
    {"%=", TokAssign},
    {"&=", TokAssign},
    {"|=", TokAssign},
    {"^=", TokAssign},
    {"==", TokEquality},
    {"!=", TokEquality},
    {"<=", TokRelation},
    {">=", TokRelation},
    {"<<", TokShift},
    {">>", TokShift},
    {"||", TokOr},
    {"&&", TokAnd},
    {"++", TokUnary},
    {"--", TokUnary},
    {"=", TokAssign},
    {"?", TokConditional},
    {"|", TokBitOr},
    {"^", TokBitXor},
    {"&", TokBitAnd},
    {"<", TokRelation},
    {">", TokRelation},
    {"+", TokAdditive},
    {"-", TokAdditive},
    {"*", TokMultiplicative},
    {"/", TokMultiplicative},
    {"%", TokMultiplicative},
    {"!", TokUnary},
    {"~", TokUnary},
    {"(", TokPunctuation},
    {")", TokPunctuation},
    {",", TokPunctuation},
    {".", TokPunctuation},
    {":", TokPunctuation},
    {";", TokPunctuation},
    {"[", TokPunctuation},
    {"]", TokPunctuation},
    {"{", TokPunctuation},
    {"}", TokPunctuation},
};

// Plain ASCII ranges keep the result independent of the locale and well defined for negative char
// values, which isalpha does not promise.
bool isIdStart(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isIdChar(char c) { return isIdStart(c) || isDigit(c); }
bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}
// Returns -1 for anything that is not a hex digit, which lets the scanner use the result as its
// loop condition.
int hexDigit(char c) {
    if (isDigit(c)) return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Recursive descent parser with one token of lookahead. Methods read with nextToken and hand back
// a token they cannot use with pushBack. An expression method that returns null has consumed
// nothing: the token that could not start an expression is pushed back, and the caller decides
// whether its absence is an error.
class JSParser {
public:
    JSParser(JSProgram& program, std::string_view text) : p_(program), text_(text) {}

    void parseProgram();

private:
    // Tokenizer.
    void nextToken();
    void setWholeNumber(double value);
    // Only sets a flag, so a single token can be handed back. The token fields must still hold
    // that token, because nextToken then returns without touching them.
    void pushBack() { pushedBack_ = true; }
    // Compares the text alone. A string literal cannot be mistaken for punctuation, since its
    // token keeps its quotes, and at the end of the script the token is empty and matches no
    // operator or word.
    bool is(const char* text) const { return token_ == text; }
    bool isWord(const char* word) const { return tokType_ == TokId && token_ == word; }
    [[noreturn]] void fail(const char* condition);
    void require(bool ok, const char* condition) {
        if (!ok) fail(condition);
    }
    // Consumes the token even as it checks it, so it suits only mandatory tokens; optional ones
    // are read with nextToken and pushed back.
    void expect(const char* text, const char* condition) {
        nextToken();
        require(token_ == text, condition);
    }
    void expectSemicolon();

    void parseFunction();
    JSStatement* parseStatementList();
    JSStatement* parseStatement();
    JSExpression* parseExpression();
    JSExpression* parseAssignment();
    JSExpression* parseConditional();
    JSExpression* parseRightAssoc(int level);
    JSExpression* parseLeftAssoc(int level);
    JSExpression* parseBinaryLevel(int level);
    JSExpression* parseUnary();
    JSExpression* parseMember();
    JSExpression* parsePrimary();
    std::vector<JSExpression*> parseArgumentList();
    JSExpression* binary(JSExpression* left, JSExpression* right, int type = JSExpression::BINARY);
    JSExpression* unary(int type, JSExpression* operand);

    // Counts active parser calls and not brackets. One pair of parentheses passes through
    // parseExpression, parseAssignment, parseConditional, the right-grouping levels, parseUnary
    // and parsePrimary, each with its own guard, so the limit is reached at far fewer than 200
    // nested parentheses.
    struct DepthGuard {
        JSParser& parser;
        explicit DepthGuard(JSParser& p) : parser(p) {
            // The message spells out the limit, so it has to change together with kMaxNesting.
            if (++parser.depth_ > kMaxNesting) parser.fail("nesting depth <= 200");
        }
        ~DepthGuard() { --parser.depth_; }
    };

    JSProgram& p_;
    // A view of the caller's text, which has to stay alive until parsing ends.
    std::string_view text_;
    size_t pos_ = 0;
    // line_ is where the scanner stands, while tokLine_ is where the current token began. They
    // differ after a string that spans lines, and messages use tokLine_.
    int line_ = 1;
    int tokLine_ = 1;
    bool pushedBack_ = false;
    int tokType_ = TokNone;
    // Source text of the current token, overwritten by the next scan. Anything needed later must
    // be copied before another parse method is called.
    std::string token_;
    // Only meaningful while tokType_ is TokFloat, as intValue_ is only for TokInt; other tokens
    // leave old values behind.
    double floatValue_ = 0;
    int64_t intValue_ = 0;
    int depth_ = 0;
};

// Does not return. The reported file and line are those of this function whichever check failed,
// so the condition text and the pushed context are what tell failures apart.
void JSParser::fail(const char* condition) {
    // The condition names the broken expectation; the context says where.
    pushContext("Script line %d, at '%.64s'", tokLine_,
                tokType_ == TokNone ? "end of script" : token_.c_str());
    failAssertion(condition, __FILE__, __LINE__);
}

// Used for hex and octal literals, whose value was summed up in a double so that long ones cannot
// overflow an integer. Sets the type and the matching value field, but leaves token_ to the
// caller.
void JSParser::setWholeNumber(double value) {
    // Beyond 2^53 the digits were not all kept, and beyond 2^63 an integer
    // cannot hold it: such a literal stays the double it was read as.
    if (value <= 9007199254740992.0) {
        tokType_ = TokInt;
        intValue_ = static_cast<int64_t>(value);
    } else {
        tokType_ = TokFloat;
        floatValue_ = value;
    }
}

void JSParser::nextToken() {
    if (pushedBack_) {
        pushedBack_ = false;
        return;
    }
    const size_t n = text_.size();
    // Loops because white space and comments can alternate; it ends when neither is found at pos_.
    for (;;) {
        while (pos_ < n && isSpace(text_[pos_])) {
            if (text_[pos_] == '\n') ++line_;
            ++pos_;
        }
        if (pos_ + 1 < n && text_[pos_] == '/' && text_[pos_ + 1] == '/') {
            while (pos_ < n && text_[pos_] != '\n') ++pos_;
        } else if (pos_ + 1 < n && text_[pos_] == '/' && text_[pos_ + 1] == '*') {
            pos_ += 2;
            while (pos_ < n && !(text_[pos_] == '*' && pos_ + 1 < n && text_[pos_ + 1] == '/')) {
                if (text_[pos_] == '\n') ++line_;
                ++pos_;
            }
            // Skips the closing mark, or stops at the end of the text if the comment is never
            // closed, which then reads as the end of the script.
            pos_ = pos_ < n ? pos_ + 2 : n;
        } else {
            break;
        }
    }
    // Taken after the skipping and before the token is scanned, so it is the line of the token's
    // first character.
    tokLine_ = line_;
    const size_t start = pos_;
    // Reading on past the end is harmless: pos_ stays put and the result is TokNone again.
    if (pos_ >= n) {
        tokType_ = TokNone;
        token_.clear();
        return;
    }
    char c = text_[pos_];
    if (isIdStart(c)) {
        while (pos_ < n && isIdChar(text_[pos_])) ++pos_;
        token_.assign(text_.substr(start, pos_ - start));
        tokType_ = (token_ == "true" || token_ == "false") ? TokBoolean : TokId;
        return;
    }
    // A dot starts a number only when a digit follows, as in ".5"; otherwise it falls through to
    // the operator table as member access. A sign is not part of a literal, so "-1" becomes a
    // unary node over 1.
    if (isDigit(c) || (c == '.' && pos_ + 1 < n && isDigit(text_[pos_ + 1]))) {
        bool leadingZero = false;
        while (pos_ < n && text_[pos_] == '0') {
            ++pos_;
            leadingZero = true;
        }
        // Hex digits are added up from the left: "0x1F" gives 1, then 1 * 16 + 15 = 31.
        if (leadingZero && pos_ < n && (text_[pos_] == 'x' || text_[pos_] == 'X')) {
            ++pos_;
            double value = 0;
            while (pos_ < n && hexDigit(text_[pos_]) >= 0)
                value = value * 16 + hexDigit(text_[pos_++]);
            token_.assign(text_.substr(start, pos_ - start));
            setWholeNumber(value);
            return;
        }
        bool isFloat = false;
        while (pos_ < n && isDigit(text_[pos_])) ++pos_;
        if (pos_ < n && text_[pos_] == '.') {
            isFloat = true;
            ++pos_;
            while (pos_ < n && isDigit(text_[pos_])) ++pos_;
        }
        // The exponent is scanned with a separate index and accepted only if a digit follows the
        // optional sign. For "2e+" pos_ stays at the 'e', so the tokens are 2, e and +.
        if (pos_ < n && (text_[pos_] == 'e' || text_[pos_] == 'E')) {
            size_t q = pos_ + 1;
            if (q < n && (text_[q] == '+' || text_[q] == '-')) ++q;
            if (q < n && isDigit(text_[q])) {
                while (q < n && isDigit(text_[q])) ++q;
                pos_ = q;
                isFloat = true;
            }
        }
        token_.assign(text_.substr(start, pos_ - start));
        const char* b = token_.data();
        const char* e = b + token_.size();
        // A lone "0" is left to the decimal path, and "019" is decimal 19 because of its 9. A
        // fraction or an exponent also rules out octal, so "010.5" is ten and a half.
        bool octal = leadingZero && !isFloat && token_.find_first_of("89") == std::string::npos &&
                     token_.size() > 1;
        if (!isFloat && octal) {
            // A leading zero makes an octal constant (unless a digit 8 or 9 says decimal).
            double value = 0;
            // "017" runs through 0, 1 and 1 * 8 + 7 = 15.
            for (char d : token_) value = value * 8 + (d - '0');
            setWholeNumber(value);
            return;
        }
        if (!isFloat) {
            // Decimal literals are read exactly, up to 9223372036854775807, and so are not held to
            // the 2^53 limit of setWholeNumber. One more than that does not fit, and the literal
            // falls through to be read as a double.
            auto [ptr, ec] = std::from_chars(b, e, intValue_);
            if (ec == std::errc()) {
                tokType_ = TokInt;
                return;
            }
        }
        tokType_ = TokFloat;
        auto [ptr, ec] = std::from_chars(b, e, floatValue_);
        // from_chars leaves its target unchanged when the value is out of range, which would keep
        // the number of an earlier literal. strtod supplies a defined result instead, such as
        // infinity for "1e999".
        if (ec == std::errc::result_out_of_range)
            floatValue_ = std::strtod(token_.c_str(), nullptr);
        return;
    }
    if (c == '"' || c == '\'') {
        ++pos_;
        while (pos_ < n && text_[pos_] != c) {
            // Steps over the backslash so that an escaped quote does not end the string. The
            // newline test comes after this step, so an escaped line break is still counted.
            if (text_[pos_] == '\\' && pos_ + 1 < n) ++pos_;
            if (text_[pos_] == '\n') ++line_;
            ++pos_;
        }
        if (pos_ < n) ++pos_;
        // The token is the raw source text, with its quotes and undecoded escapes.
        token_.assign(text_.substr(start, pos_ - start));
        tokType_ = TokString;
        return;
    }
    for (const Operator& op : kOperators) {
        size_t len = std::strlen(op.text);
        // Near the end of the text substr returns fewer characters, which compare unequal to a
        // longer operator, so no separate bounds check is needed.
        if (text_.substr(pos_, len) == op.text) {
            pos_ += len;
            token_.assign(op.text);
            tokType_ = op.kind;
            return;
        }
    }
    // Reached by characters that start no token, such as '#'. The token is set first so that the
    // failure message shows the character.
    token_.assign(1, c);
    tokType_ = TokPunctuation;
    fail("0");
}

// A missing semicolon is reported but does not stop the parse. The token found instead is pushed
// back and starts what follows: "a = 1 b = 2;" gives one report and two statements. Line breaks do
// not stand in for semicolons.
void JSParser::expectSemicolon() {
    nextToken();
    if (is(";")) return;
    reportError("Line %d: ';' expected, got '%s'", tokLine_,
                tokType_ == TokNone ? "" : token_.c_str());
    pushBack();
}

// The top level holds function definitions only; the first token that is not "function" must be
// the end of the script.
void JSParser::parseProgram() {
    for (;;) {
        nextToken();
        if (!isWord("function")) break;
        parseFunction();
    }
    require(tokType_ == TokNone, "tokType == TokNone");
}

// Expects "function" to have been consumed already.
void JSParser::parseFunction() {
    JSFunction* fn = p_.newFunction();
    nextToken();
    require(tokType_ == TokId, "tokType == TokId");
    fn->name = token_;
    expect("(", "*token == '('");
    nextToken();
    if (!is(")")) {
        for (;;) {
            require(tokType_ == TokId, "tokType == TokId");
            fn->params.push_back(token_);
            nextToken();
            if (!is(",")) break;
            // After a comma the loop demands another name, so "(a,)" is refused while "()" never
            // enters the loop.
            nextToken();
        }
    }
    require(is(")"), "*token == ')'");
    expect("{", "*token == '{'");
    fn->body = parseStatementList();
    expect("}", "*token == '}'");
    // Registered only once the closing brace is read, so a function that fails to parse is not
    // listed. With two functions of one name the list keeps both in source order, while the table
    // points to the later one.
    p_.functions.push_back(fn);
    p_.functionTable[fn->name] = fn;
}

// Links the statements through next and returns the first, or null for an empty list. It stops at
// whatever cannot start a statement, usually "}", and leaves that token for the caller to check.
JSStatement* JSParser::parseStatementList() {
    JSStatement* first = nullptr;
    JSStatement* last = nullptr;
    while (JSStatement* s = parseStatement()) {
        if (last)
            last->next = s;
        else
            first = s;
        last = s;
    }
    return first;
}

// Returns null, with the token pushed back, when no statement starts here. An empty statement is a
// real EMPTY node, so "while (x);" has a body and passes the null checks below.
JSStatement* JSParser::parseStatement() {
    DepthGuard guard(*this);
    nextToken();
    if (is("{") && tokType_ == TokPunctuation) {
        JSStatement* s = p_.newStatement(JSStatement::BLOCK);
        s->list = parseStatementList();
        expect("}", "*token == '}'");
        return s;
    }
    if (is(";") && tokType_ == TokPunctuation) return p_.newStatement(JSStatement::EMPTY);
    if (tokType_ == TokId) {
        if (is("for")) {
            JSStatement* s = p_.newStatement(JSStatement::FOR);
            expect("(", "*token == '('");
            // All three parts may be null, as in "for (;;)". A "var" is accepted here because
            // parseExpression handles it.
            s->init = parseExpression();
            expect(";", "*token == ';'");
            s->cond = parseExpression();
            expect(";", "*token == ';'");
            s->step = parseExpression();
            expect(")", "*token == ')'");
            s->body = parseStatement();
            require(s->body != nullptr, "stmt->forStmt.body != NULL");
            return s;
        }
        if (is("if")) {
            JSStatement* s = p_.newStatement(JSStatement::IF);
            expect("(", "*token == '('");
            s->cond = parseExpression();
            require(s->cond != nullptr, "stmt->ifStmt.cond != NULL");
            expect(")", "*token == ')'");
            s->stmt1 = parseStatement();
            require(s->stmt1 != nullptr, "stmt->ifStmt.stmt1 != NULL");
            // Looks one token ahead for "else". The innermost open "if" looks first, so in "if (a)
            // if (b) x; else y;" the else belongs to "if (b)".
            nextToken();
            if (isWord("else")) {
                s->stmt2 = parseStatement();
                require(s->stmt2 != nullptr, "stmt->ifStmt.stmt2 != NULL");
            } else {
                pushBack();
            }
            return s;
        }
        if (is("while")) {
            JSStatement* s = p_.newStatement(JSStatement::WHILE);
            expect("(", "*token == '('");
            s->cond = parseExpression();
            require(s->cond != nullptr, "stmt->whileStmt.cond != NULL");
            expect(")", "*token == ')'");
            s->body = parseStatement();
            require(s->body != nullptr, "stmt->whileStmt.body != NULL");
            return s;
        }
        if (is("break") || is("continue")) {
            JSStatement* s =
                p_.newStatement(is("break") ? JSStatement::BREAK : JSStatement::CONTINUE);
            // The statement type had to be chosen before this call, since it overwrites the token.
            // Line breaks are not tokens, so a name on the next line is still taken as the label.
            nextToken();
            if (tokType_ == TokId)
                s->label = token_;
            else
                pushBack();
            expectSemicolon();
            return s;
        }
        if (is("return")) {
            JSStatement* s = p_.newStatement(JSStatement::RETURN);
            // Null for a plain "return;".
            s->expr = parseExpression();
            expectSemicolon();
            return s;
        }
        if (is("switch")) {
            JSStatement* s = p_.newStatement(JSStatement::SWITCH);
            expect("(", "*token == '('");
            s->expr = parseExpression();
            require(s->expr != nullptr, "stmt->switchStmt.expr != NULL");
            expect(")", "*token == ')'");
            expect("{", "*token == '{'");
            // The cases are not nested: a CASE node is a statement of its own in this list,
            // followed by the statements it labels up to the next CASE.
            s->list = parseStatementList();
            expect("}", "*token == '}'");
            return s;
        }
        if (is("case")) {
            JSStatement* s = p_.newStatement(JSStatement::CASE);
            // A conditional consumes its own colon, so "case a ? b : c:" still leaves the last one
            // for the check below.
            s->expr = parseExpression();
            require(s->expr != nullptr, "stmt->caseStmt.expr != NULL");
            expect(":", "*token == ':'");
            return s;
        }
        // Without these checks the words would pass as ordinary identifiers and give a misleading
        // tree or error.
        require(!is("with"), "strcmp (token, \"with\") != 0");
        require(!is("do"), "strcmp (token, \"do\") != 0");
        require(!is("default"), "strcmp (token, \"default\") != 0");
    }
    pushBack();
    JSExpression* e = parseExpression();
    if (!e) return nullptr;
    JSStatement* s = p_.newStatement(JSStatement::EXPRESSION);
    s->expr = e;
    expectSemicolon();
    return s;
}

// Copies the operator from the current token, so it must be called before the right operand is
// parsed. That is why callers pass null for the right side and fill in expr2 afterwards.
JSExpression* JSParser::binary(JSExpression* left, JSExpression* right, int type) {
    JSExpression* e = p_.newExpression(type);
    e->token = token_;
    e->tokType = tokType_;
    e->expr1 = left;
    e->expr2 = right;
    return e;
}

JSExpression* JSParser::parseExpression() {
    DepthGuard guard(*this);
    nextToken();
    if (isWord("delete")) {
        JSExpression* e = p_.newExpression(JSExpression::UNARY);
        e->token = "delete";
        e->tokType = TokId;
        // The operand is a whole expression and not just a unary one, so "delete a + b" applies to
        // the sum.
        e->expr = parseExpression();
        require(e->expr != nullptr, "expr->unary.expr != NULL");
        return e;
    }
    if (isWord("var")) {
        JSExpression* e = p_.newExpression(JSExpression::VAR);
        e->argList = parseArgumentList();
        e->hasArgs = true;
        require(!e->argList.empty(), "expr->var.argList != NULL");
        // A declaration is either a bare name or a name with an initial value. "var a, b = 1"
        // passes; "var a += 1" fails on the operator and "var a.b = 1" on its left side.
        for (JSExpression* d : e->argList) {
            if (d->type == JSExpression::OBJECT) continue;
            require(d->type == JSExpression::BINARY, "myexpr->type == JSExpression::BINARY");
            require(d->token == "=",
                    "myexpr->binary.token[0] == '=' && myexpr->binary.token[1] == 0");
            require(d->expr1->type == JSExpression::OBJECT,
                    "myexpr->binary.expr1->type == JSExpression::OBJECT");
        }
        return e;
    }
    pushBack();
    JSExpression* left = parseAssignment();
    if (!left) return nullptr;
    nextToken();
    if (is(",") && tokType_ == TokPunctuation) {
        // Copied because parsing the right side overwrites token_.
        std::string comma = token_;
        JSExpression* right = parseAssignment();
        require(right != nullptr, "expr->binary.expr2 != NULL");
        JSExpression* e = p_.newExpression(JSExpression::BINARY);
        e->token = comma;
        e->tokType = TokPunctuation;
        e->expr1 = left;
        e->expr2 = right;
        return e;
    }
    pushBack();
    return left;
}

// Groups to the right by calling itself for the value: "a = b = 1" becomes a = (b = 1). Commas are
// left alone, which lets argument lists use this method for their elements.
JSExpression* JSParser::parseAssignment() {
    DepthGuard guard(*this);
    JSExpression* left = parseConditional();
    if (!left) return nullptr;
    nextToken();
    if (tokType_ != TokAssign) {
        pushBack();
        return left;
    }
    JSExpression* e = binary(left, nullptr);
    e->expr2 = parseAssignment();
    require(e->expr2 != nullptr, "expr->binary.expr2 != NULL");
    return e;
}

JSExpression* JSParser::parseConditional() {
    DepthGuard guard(*this);
    JSExpression* c = parseBinaryLevel(TokOr);
    if (!c) return nullptr;
    nextToken();
    if (tokType_ != TokConditional) {
        pushBack();
        return c;
    }
    JSExpression* e = p_.newExpression(JSExpression::CONDITIONAL);
    e->cond = c;
    // Both arms come from this same method, so "a ? b : c ? d : e" reads as a ? b : (c ? d : e).
    e->expr1 = parseConditional();
    require(e->expr1 != nullptr, "expr->conditional.expr1 != NULL");
    expect(":", "*token == ':'");
    e->expr2 = parseConditional();
    require(e->expr2 != nullptr, "expr->conditional.expr2 != NULL");
    return e;
}

// "||" down to "&" group to the right; equality down to multiplicative to the left.
JSExpression* JSParser::parseBinaryLevel(int level) {
    // Relies on the token kinds from TokOr to TokMultiplicative rising in order of precedence. An
    // operand is parsed one level higher, so in "a + b * c" the product is complete before the sum
    // takes it as its right side.
    if (level > TokMultiplicative) return parseUnary();
    return level <= TokBitAnd ? parseRightAssoc(level) : parseLeftAssoc(level);
}

JSExpression* JSParser::parseRightAssoc(int level) {
    DepthGuard guard(*this);
    JSExpression* left = parseBinaryLevel(level + 1);
    if (!left) return nullptr;
    nextToken();
    if (tokType_ != level) {
        pushBack();
        return left;
    }
    JSExpression* e = binary(left, nullptr);
    // The recursion makes "a || b || c" into a || (b || c). Every further operator holds another
    // DepthGuard, so long chains count towards the nesting limit.
    e->expr2 = parseRightAssoc(level);
    require(e->expr2 != nullptr, "expr->binary.expr2 != NULL");
    return e;
}

JSExpression* JSParser::parseLeftAssoc(int level) {
    JSExpression* left = parseBinaryLevel(level + 1);
    if (!left) return nullptr;
    for (;;) {
        nextToken();
        if (tokType_ != level) {
            pushBack();
            return left;
        }
        JSExpression* e = binary(left, nullptr);
        e->expr2 = parseBinaryLevel(level + 1);
        require(e->expr2 != nullptr, "expr->binary.expr2 != NULL");
        // The finished node becomes the left operand of the next round: "a - b - c" becomes (a -
        // b) - c. Being a loop, a long chain adds no nesting depth.
        left = e;
    }
}

JSExpression* JSParser::unary(int type, JSExpression* operand) {
    JSExpression* e = p_.newExpression(type);
    e->token = token_;
    e->tokType = tokType_;
    e->expr = operand;
    return e;
}

JSExpression* JSParser::parseUnary() {
    DepthGuard guard(*this);
    nextToken();
    if (tokType_ == TokUnary || tokType_ == TokAdditive || isWord("typeof") || isWord("void")) {
        // Built before the operand is parsed, while the operator is still the current token.
        // Prefix operators nest inwards, so "!-a" is ! applied to -a.
        JSExpression* e = unary(JSExpression::UNARY, nullptr);
        e->expr = parseUnary();
        require(e->expr != nullptr, "expr->unary.expr != NULL");
        return e;
    }
    pushBack();
    JSExpression* m = parseMember();
    if (!m) return nullptr;
    for (;;) {
        nextToken();
        // A "+" or "-" after an operand is TokAdditive, so it ends the loop and is left for the
        // binary level.
        if (tokType_ != TokUnary) {
            pushBack();
            return m;
        }
        m = unary(JSExpression::POSTFIX, m);
    }
}

// Wraps the expression so far in one new node per suffix. For "a.b[0](c)" the member access is
// built first, the index around it and the call outermost.
JSExpression* JSParser::parseMember() {
    JSExpression* e = parsePrimary();
    if (!e) return nullptr;
    for (;;) {
        nextToken();
        if (tokType_ != TokPunctuation) break;
        if (is(".")) {
            JSExpression* m = binary(e, nullptr);
            m->expr2 = parsePrimary();
            require(m->expr2 != nullptr, "expr->binary.expr2 != NULL");
            e = m;
        } else if (is("[")) {
            JSExpression* m = binary(e, nullptr, JSExpression::INDEX);
            m->expr2 = parseExpression();
            require(m->expr2 != nullptr, "expr->binary.expr2 != NULL");
            expect("]", "*token == ']'");
            e = m;
        } else if (is("(")) {
            JSExpression* c = p_.newExpression(JSExpression::CALL);
            c->function = e;
            c->argList = parseArgumentList();
            c->hasArgs = true;
            expect(")", "*token == ')'");
            e = c;
        } else {
            break;
        }
    }
    pushBack();
    return e;
}

// Parses literals, names, "new" and parentheses, and returns null with the token pushed back for
// anything else, including the end of the script.
JSExpression* JSParser::parsePrimary() {
    DepthGuard guard(*this);
    nextToken();
    switch (tokType_) {
        case TokFloat: {
            JSExpression* e = p_.newExpression(JSExpression::FLOAT_CONST);
            e->floatValue = floatValue_;
            return e;
        }
        case TokInt: {
            JSExpression* e = p_.newExpression(JSExpression::INT_CONST);
            e->intValue = intValue_;
            return e;
        }
        case TokBoolean: {
            JSExpression* e = p_.newExpression(JSExpression::BOOL_CONST);
            e->boolValue = token_ == "true";
            return e;
        }
        case TokString: {
            JSExpression* e = p_.newExpression(JSExpression::STRING_CONST);
            e->name = token_;
            return e;
        }
        case TokId: {
            if (is("new")) {
                JSExpression* e = p_.newExpression(JSExpression::NEW);
                nextToken();
                require(tokType_ == TokId, "tokType == TokId");
                e->name = token_;
                nextToken();
                if (is("(")) {
                    e->argList = parseArgumentList();
                    // Tells "new X()" from "new X", which both have an empty argument list. Taking
                    // the parentheses here also keeps parseMember from treating them as a call on
                    // the new object.
                    e->hasArgs = true;
                    expect(")", "*token == ')'");
                } else {
                    pushBack();
                }
                return e;
            }
            JSExpression* e = p_.newExpression(JSExpression::OBJECT);
            e->name = token_;
            return e;
        }
        case TokPunctuation:
            if (is("(")) {
                // Parentheses get a node of their own, so the grouping written in the source stays
                // visible in the tree.
                JSExpression* e = p_.newExpression(JSExpression::PAREN);
                e->expr = parseExpression();
                require(e->expr != nullptr, "expr->paren.expr != NULL");
                expect(")", "*token == ')'");
                return e;
            }
            break;
        default: break;
    }
    pushBack();
    return nullptr;
}

// Shared by calls, "new" and "var". An empty list means no expression was found; the token that
// ended the list is pushed back, so the caller checks any closing parenthesis. After a comma an
// element is required, so "f(a,)" is refused.
std::vector<JSExpression*> JSParser::parseArgumentList() {
    std::vector<JSExpression*> list;
    JSExpression* first = parseAssignment();
    if (!first) return list;
    list.push_back(first);
    for (;;) {
        nextToken();
        if (!is(",") || tokType_ != TokPunctuation) {
            pushBack();
            return list;
        }
        JSExpression* next = parseAssignment();
        require(next != nullptr, "next->expr != NULL");
        list.push_back(next);
    }
}

}  // namespace

JSProgram::JSProgram() = default;
JSProgram::~JSProgram() = default;

void JSProgram::parse(std::string_view text) {
    // The parser lives only for this call and writes its results straight into the program.
    JSParser parser(*this, text);
    parser.parseProgram();
}

// The program owns the nodes, and the tree links them by raw pointer. Those pointers are kept
// while more nodes are added, so the container must not move its elements as it grows; the same
// holds for expressions and functions.
JSStatement* JSProgram::newStatement(int type) {
    JSStatement& s = statements_.emplace_back();
    s.type = type;
    return &s;
}

JSExpression* JSProgram::newExpression(int type) {
    JSExpression& e = expressions_.emplace_back();
    e.type = type;
    return &e;
}

JSFunction* JSProgram::newFunction() { return &functions_.emplace_back(); }
