// The program of one Script node, in the subset of JavaScript the optimiser
// understands: function declarations with statements and expressions. The scan
// pass parses each Script's inline program into one; the script simulation and
// pruning work on its records; the writer prints it back into the Script's url.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

struct JSExpression;
struct JSStatement;

// Token kinds; the operator kinds double as binding strengths.
enum JSTokType {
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

struct JSExpression {
  enum Type {
    OBJECT = 1, UNARY = 2, BINARY = 3, CONDITIONAL = 4, POSTFIX = 5, PAREN = 6, INDEX = 7,
    CALL = 8, NEW = 9, FLOAT_CONST = 10, INT_CONST = 11, BOOL_CONST = 12, STRING_CONST = 13, VAR = 14
  };

  int type = OBJECT;
  bool simulated = false;
  // OBJECT: the name; NEW: the class name; STRING_CONST: the text as written,
  // quotes and escapes included; UNARY, POSTFIX, BINARY, INDEX: the operator.
  std::string name;
  std::string token;
  int tokType = TokNone;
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
  enum Type { FOR = 1, IF = 2, BREAK = 3, CONTINUE = 4, WHILE = 5, SWITCH = 7, BLOCK = 8, EXPRESSION = 9,
              RETURN = 10, CASE = 11, EMPTY = 12 };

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

private:
  std::deque<JSStatement> statements_;
  std::deque<JSExpression> expressions_;
  std::deque<JSFunction> functions_;
};
