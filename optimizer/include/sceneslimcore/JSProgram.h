#pragma once
// The program of one Script node, in the subset of JavaScript the optimiser
// understands: function declarations with statements and expressions. The scan
// pass parses each Script's inline program into one; the event cascade runs its
// functions abstractly (callFunction), then prunes and simplifies it from what
// those runs used (optimise); the writer prints it back into the Script's url.

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <sceneslimcore/JSSimulate.h>

struct JSExpression;
struct JSStatement;

// Token kinds; the operator kinds double as binding strengths. A namespace of
// their own keeps them apart from the world tokenizer's kinds of the same names.
namespace JSToken {
enum Type {
    TokNone = 0,
    TokId = 1,
    TokFloat = 2,
    TokInt = 3,
    TokBoolean = 4,
    TokString = 5,
    TokAssign = 6,
    TokConditional = 7,
    TokOr = 8,
    TokAnd = 9,
    TokBitOr = 10,
    TokBitXor = 11,
    TokBitAnd = 12,
    TokEquality = 13,
    TokRelation = 14,
    TokShift = 15,
    TokAdditive = 16,
    TokMultiplicative = 17,
    TokUnary = 18,
    TokPunctuation = 19,
};
}  // namespace JSToken

struct JSExpression {
    enum Type {
        OBJECT = 1,
        UNARY = 2,
        BINARY = 3,
        CONDITIONAL = 4,
        POSTFIX = 5,
        PAREN = 6,
        INDEX = 7,
        CALL = 8,
        NEW = 9,
        FLOAT_CONST = 10,
        INT_CONST = 11,
        BOOL_CONST = 12,
        STRING_CONST = 13,
        VAR = 14
    };

    int type = OBJECT;
    bool simulated = false;
    // OBJECT: the name; NEW: the class name; STRING_CONST: the text as written,
    // quotes and escapes included; UNARY, POSTFIX, BINARY, INDEX: the operator.
    std::string name;
    std::string token;
    int tokType = JSToken::TokNone;
    // UNARY, POSTFIX, PAREN: the operand.
    JSExpression* expr = nullptr;
    // BINARY, INDEX: the operands; CONDITIONAL: the two branches.
    JSExpression* expr1 = nullptr;
    JSExpression* expr2 = nullptr;
    // CONDITIONAL: the condition.
    JSExpression* cond = nullptr;
    // CALL: the callee.
    JSExpression* function = nullptr;
    // CALL, NEW (null list and no parentheses when `hasArgs` is false), VAR.
    std::vector<JSExpression*> argList;
    bool hasArgs = false;
    // Constants. Numbers keep full precision: a script's number is a double.
    double floatValue = 0;
    int64_t intValue = 0;
    bool boolValue = false;
};

struct JSStatement {
    enum Type {
        FOR = 1,
        IF = 2,
        BREAK = 3,
        CONTINUE = 4,
        WHILE = 5,
        SWITCH = 7,
        BLOCK = 8,
        EXPRESSION = 9,
        RETURN = 10,
        CASE = 11,
        EMPTY = 12
    };

    JSStatement* next = nullptr;
    bool simulated = false;
    int type = EMPTY;
    // FOR: init, cond, step; IF, WHILE: cond; SWITCH, EXPRESSION, RETURN, CASE: expr.
    JSExpression* init = nullptr;
    JSExpression* cond = nullptr;
    JSExpression* step = nullptr;
    JSExpression* expr = nullptr;
    // FOR, WHILE: body; IF: stmt1 (then) and stmt2 (else, or null); SWITCH, BLOCK: list.
    JSStatement* body = nullptr;
    JSStatement* stmt1 = nullptr;
    JSStatement* stmt2 = nullptr;
    JSStatement* list = nullptr;
    bool sometimesTrue = false;
    bool sometimesFalse = false;
    // BREAK, CONTINUE: the label, empty when none.
    std::string label;
};

struct JSFunction {
    std::string name;
    std::vector<std::string> params;
    JSStatement* body = nullptr;
    bool called = false;
    // The arguments of each active call, innermost last.
    std::vector<std::vector<JSAtom*>> stack;
    // Names declared with "var" anywhere in the body: local to every call.
    std::vector<std::string> declared;
    bool declaredKnown = false;
};

// The variables of one running function call.
struct JSFrame {
    std::unordered_map<std::string, JSAtom*> variables;
    std::vector<std::unique_ptr<JSVarObject>> garbage;
    JSFunction* function = nullptr;
};

class JSProgram {
public:
    JSProgram();
    ~JSProgram();
    JSProgram(const JSProgram&) = delete;
    JSProgram& operator=(const JSProgram&) = delete;

    // Parses a whole program; a text outside the subset takes the fatal path.
    void parse(std::string_view text);
    // Appends the program as text, escaped to stand inside a VRML string.
    void print(std::string& out) const;

    // Functions in source order; the table finds the later of two with one name.
    std::vector<JSFunction*> functions;
    std::unordered_map<std::string, JSFunction*> functionTable;

    // Makers of records; the program owns what they return.
    JSStatement* newStatement(int type);
    JSExpression* newExpression(int type);
    JSFunction* newFunction();

    // Simulation. An outermost call (callFunction, optimise) sets `ourContext`
    // and frees every atom made during it when it ends.
    // Runs the first function of that name; false when there is none.
    bool callFunction(const std::string& name, JSContext* context,
                      const std::vector<JSAtom*>& args);
    // Prunes and simplifies the program from the marks of the simulation.
    void optimise(JSContext* context);

    JSAtom* evaluate(JSExpression* expr);
    // As evaluate, with references replaced by what they hold.
    JSAtom* evaluateValue(JSExpression* expr);
    JSAtom* simulateStatement(JSStatement* stmt, bool& returned);
    JSAtom* simulateList(JSStatement* first, bool& returned);
    JSAtom* invoke(JSFunction* fn, const std::vector<JSAtom*>& args);
    JSAtom* newAtom(int type);
    JSAtom* newUnknown(int type);
    JSAtom* mergeAtoms(JSAtom* a, JSAtom* b);
    bool sameAtom(const JSAtom* a, const JSAtom* b) const;
    JSVarObject* newVariable();
    // Enters the parameters and "var" names of `fn` in `frame` as variables.
    void declareLocals(JSFunction* fn, JSFrame& frame, const std::vector<JSAtom*>* args);

    JSContext* ourContext = nullptr;
    JSFrame* frame = nullptr;
    // Assignments that changed something during the running function call.
    int changeCount = 0;
    // Assignments anywhere that changed something outside the script's variables.
    int worldChanges = 0;

private:
    friend class JSOptimiser;
    JSAtom* evaluateBinary(JSExpression* expr);
    JSAtom* evaluateCall(JSExpression* expr);
    JSAtom* compare(JSExpression* expr);
    JSAtom* member(JSAtom* object, const std::string& name);
    JSAtom* notAtom(JSAtom* a);
    JSAtom* andOr(JSAtom* l, JSAtom* r, bool isAnd);
    JSAtom* simulateLoop(JSStatement* body, JSExpression* cond, JSExpression* step);
    JSAtom* simulateSwitch(JSStatement* stmt);
    void endOutermostCall();

    std::deque<JSStatement> statements_;
    std::deque<JSExpression> expressions_;
    std::deque<JSFunction> functions_;
    std::deque<JSAtom> atoms_;
    // Undeclared names, shared by the functions of one outermost call.
    std::unordered_map<std::string, JSAtom*> globals_;
    std::vector<std::unique_ptr<JSVarObject>> globalObjects_;
    int depth_ = 0;
    // Evaluating the callee of a call: a function named there is called, not leaked.
    bool calleePosition_ = false;
};
