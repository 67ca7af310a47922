// Printing a Script program back as text inside a VRML string.
#include <cmath>
#include <cstring>

#include <sceneslimcore/JSProgram.h>
#include "VPNumberText.h"

using namespace JSToken;

namespace {

// startsOperator compares prefixes with this table, so shorter operators such as ">" or "<<" are
// covered by the longer entries that begin with them. A new operator of several characters has to
// be added here, or emit will not keep its pieces apart.
const char* const kOperatorTexts[] = {
    ">>>=", "<<=", ">>=", ">>>", "+=", "-=", "*=", "/=", "%=", "&=", "|=",
    "^=",   "==",  "!=",  "<=",  ">=", "<<", ">>", "||", "&&", "++", "--"};

bool isIdChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

// strchr also finds the terminating zero of its string, so the test of c comes first to keep a
// zero character from counting as an operator.
bool isOperatorChar(char c) { return c && std::strchr("+-*/%&|^<>=!~?", c) != nullptr; }

// Whether `text` is the start of a longer operator than its first part.
bool startsOperator(const std::string& text) {
    // The comparison runs over the length of `text`, so ">>" matches the start of ">>>=" while
    // "+-" matches nothing.
    for (const char* op : kOperatorTexts)
        if (std::strncmp(op, text.c_str(), text.size()) == 0) return true;
    return false;
}

// Walks the tree recursively and appends to the caller's string, which must outlive the printer.
// All output passes through emit, the one place that decides on blanks and escapes, so nothing
// here should append to out_ directly.
class JSPrinter {
public:
    explicit JSPrinter(std::string& out) : out_(out) {}

    void function(const JSFunction& fn);

private:
    // The kind of the last token tells emit what the next one could run into. Space and Other both
    // mean that no blank is needed after it.
    enum Kind { Space, Word, Number, Operator, Other };

    // Writes a token; a blank goes before it where the two would read as one
    // different token ("a - -b" is not "a--b", "x ! = y" is not "x != y").
    void emit(const std::string& text, Kind kind);
    void literal(const char* text) { emit(text, Space); }
    void statementList(const JSStatement* s);
    void statement(const JSStatement* s);
    void expression(const JSExpression* e);
    void arguments(const std::vector<JSExpression*>& list);
    void number(double value);

    std::string& out_;
    // Starting as Space means the first token gets no blank in front of it.
    Kind lastKind_ = Space;
    std::string lastText_;
};

void JSPrinter::emit(const std::string& text, Kind kind) {
    if (text.empty()) return;
    char first = text[0];
    bool blank = false;
    if ((lastKind_ == Word || lastKind_ == Number) && isIdChar(first)) blank = true;
    // "1" followed by "." would read as the decimal "1.", so a member access on a number prints as
    // "1 .x".
    if (lastKind_ == Number && first == '.') blank = true;
    if (lastKind_ == Operator && isOperatorChar(first)) {
        // For "-" before "-1" the joined text is "--", which begins an operator, so a blank is
        // written. For "+" before "-" it is "+-" and none is needed. After "++" a "+" gives "+++",
        // which begins no entry, and "a+++b" still reads as "a++ + b".
        std::string joined = lastText_ + first;
        // Comment openers are not in the operator table but would swallow the code after them, so
        // they are tested separately.
        if (startsOperator(joined) || joined.ends_with("//") || joined.ends_with("/*") ||
            joined.ends_with("<!"))
            blank = true;
    }
    if (blank) out_ += ' ';
    // The text stands inside a VRML string: quote and backslash are escaped.
    for (char c : text) {
        if (c == '"' || c == '\\') out_ += '\\';
        out_ += c;
    }
    // A text that ends in a blank or a newline cannot run into the next token, whatever kind the
    // caller passed.
    lastKind_ = text.back() == ' ' || text.back() == '\n' ? Space : kind;
    lastText_ = text;
}

void JSPrinter::number(double value) {
    std::string text;
    if (std::isnan(value))
        text = "NaN";
    else
        appendDouble(text, value);
    emit(text, text[0] == '-' ? Operator : Number);
    // The minus sign matters for what stands before the number; for what comes after, "-1" behaves
    // like any number and needs a blank before "." or a letter.
    if (text[0] == '-') lastKind_ = Number;
}

void JSPrinter::function(const JSFunction& fn) {
    literal("function ");
    emit(fn.name, Word);
    literal("(");
    for (size_t i = 0; i < fn.params.size(); ++i) {
        if (i) literal(",");
        emit(fn.params[i], Word);
    }
    literal(") {\n");
    statementList(fn.body);
    literal("}\n");
}

// A null list prints nothing, which gives empty function bodies and blocks. statement itself reads
// its argument without a null test.
void JSPrinter::statementList(const JSStatement* s) {
    for (; s; s = s->next) statement(s);
}

void JSPrinter::statement(const JSStatement* s) {
    switch (s->type) {
        case JSStatement::FOR:
            literal("for(");
            if (s->init) expression(s->init);
            // Both semicolons are written even when the parts around them are absent, so an empty
            // header comes out as "for(;;)".
            literal(";");
            if (s->cond) expression(s->cond);
            literal(";");
            if (s->step) expression(s->step);
            literal(")");
            statement(s->body);
            break;
        case JSStatement::IF:
            literal("if(");
            expression(s->cond);
            literal(")");
            statement(s->stmt1);
            if (s->stmt2) {
                // The trailing blank keeps "else" apart from a statement that starts with a word,
                // as in "else return".
                literal("else ");
                statement(s->stmt2);
            }
            break;
        case JSStatement::BREAK:
        case JSStatement::CONTINUE:
            emit(s->type == JSStatement::BREAK ? "break" : "continue", Word);
            if (!s->label.empty()) {
                literal(" ");
                emit(s->label, Word);
            }
            literal(";\n");
            break;
        case JSStatement::WHILE:
            literal("while(");
            expression(s->cond);
            literal(")");
            statement(s->body);
            break;
        case JSStatement::SWITCH:
            literal("switch (");
            expression(s->expr);
            literal(") {\n");
            statementList(s->list);
            literal("}\n");
            break;
        case JSStatement::BLOCK:
            literal("{\n");
            statementList(s->list);
            literal("}\n");
            break;
        case JSStatement::EXPRESSION:
            expression(s->expr);
            literal(";\n");
            break;
        case JSStatement::RETURN:
            emit("return", Word);
            if (s->expr) {
                literal(" ");
                expression(s->expr);
            }
            literal(";\n");
            break;
        // A case label is a statement of its own in the switch list, and the statements under it
        // follow as its siblings, so only the label is printed here.
        case JSStatement::CASE:
            literal("case ");
            expression(s->expr);
            literal(":\n");
            break;
        default: literal(";\n"); break;
    }
}

void JSPrinter::arguments(const std::vector<JSExpression*>& list) {
    for (size_t i = 0; i < list.size(); ++i) {
        if (i) literal(",");
        expression(list[i]);
    }
}

// Parentheses are printed for PAREN nodes alone and are not derived from precedence. A product
// node whose left child is a bare sum would print as "a+b*c", so code that rebuilds the tree must
// supply the PAREN node.
void JSPrinter::expression(const JSExpression* e) {
    switch (e->type) {
        case JSExpression::OBJECT: emit(e->name, Word); break;
        case JSExpression::UNARY:
            // Operators spelled as words need a blank after them, since "typeof" and "x" would
            // otherwise join into one name.
            if (e->tokType == TokId) {
                emit(e->token, Word);
                literal(" ");
            } else {
                emit(e->token, Operator);
            }
            expression(e->expr);
            break;
        case JSExpression::BINARY:
            expression(e->expr1);
            // Comma and dot are passed as Other because they form no longer operator with what
            // follows.
            emit(e->token, e->token == "," || e->token == "." ? Other : Operator);
            expression(e->expr2);
            break;
        case JSExpression::INDEX:
            expression(e->expr1);
            literal("[");
            expression(e->expr2);
            literal("]");
            break;
        case JSExpression::CONDITIONAL:
            expression(e->cond);
            emit("?", Operator);
            expression(e->expr1);
            emit(":", Other);
            expression(e->expr2);
            break;
        case JSExpression::POSTFIX:
            expression(e->expr);
            emit(e->token, Operator);
            break;
        case JSExpression::PAREN:
            literal("(");
            expression(e->expr);
            literal(")");
            break;
        case JSExpression::CALL:
            expression(e->function);
            literal("(");
            arguments(e->argList);
            literal(")");
            break;
        case JSExpression::NEW:
            literal("new ");
            emit(e->name, Word);
            literal("(");
            arguments(e->argList);
            literal(")");
            break;
        case JSExpression::FLOAT_CONST: number(e->floatValue); break;
        case JSExpression::INT_CONST: {
            std::string text;
            appendInt(text, e->intValue);
            emit(text, Number);
            break;
        }
        case JSExpression::BOOL_CONST: emit(e->boolValue ? "true" : "false", Word); break;
        case JSExpression::STRING_CONST: emit(e->name, Other); break;
        case JSExpression::VAR:
            literal("var ");
            arguments(e->argList);
            break;
    }
}

}  // namespace

// Appends to `out` without clearing it, and writes the functions in the order of the program's
// list.
void JSProgram::print(std::string& out) const {
    JSPrinter printer(out);
    for (const JSFunction* fn : functions) printer.function(*fn);
}
