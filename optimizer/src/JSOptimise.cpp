// Pruning and simplifying a Script's program from what its simulated runs
// reached. Only what no run could reach goes, and a rewrite is made only where
// it computes exactly what the script computed: numbers fold in double
// precision, as the script computes them, and an operand is dropped
// (x * 1 to x) only when it is surely a number.
#include <cmath>

#include <sceneslimcore/JSProgram.h>
#include <sceneslimcore/JSSimulate.h>
#include <sceneslimcore/VPReport.h>

using namespace JSToken;

namespace {

// Hands back a literal's value as a double, integers included, so every fold works in one number
// type. On false `v` is left unwritten, so a caller that reads it anyway must set it first. A
// literal still inside parentheses does not count as constant.
bool isConst(const JSExpression* e, double& v) {
    if (e->type == JSExpression::FLOAT_CONST) {
        v = e->floatValue;
        return true;
    }
    if (e->type == JSExpression::INT_CONST) {
        v = double(e->intValue);
        return true;
    }
    return false;
}

// Accepts null, so pruneList can ask about the statement after the last one.
bool isVarStatement(const JSStatement* s) {
    return s && s->type == JSStatement::EXPRESSION && s->expr->type == JSExpression::VAR;
}

// Whether a statement ends in an "if" without "else", which would take an
// "else" written after it.
bool endsWithOpenIf(const JSStatement* s) {
    // Follows the tail of the statement: the else branch of a complete "if", the body of a loop.
    // For "while (a) if (b) x;" it reaches the inner "if", finds no else and answers true.
    while (s) {
        switch (s->type) {
            case JSStatement::IF:
                if (!s->stmt2) return true;
                s = s->stmt2;
                break;
            case JSStatement::FOR:
            case JSStatement::WHILE: s = s->body; break;
            // A block stops the walk, since its closing brace keeps a later "else" away from
            // anything inside.
            default: return false;
        }
    }
    return false;
}

}  // namespace

// Rewrites one function's statement tree in place, guided by the marks the simulated runs left on
// it (`simulated`, `sometimesTrue`, `sometimesFalse`). Statements are pruned first, and those that
// stay have their expressions simplified. Both kinds of method return the node that now belongs in
// the slot, which may be another node than the one passed, so a caller must store the result. Name
// lookups read the program's current frame and context, which JSProgram::optimise sets up around
// each function.
class JSOptimiser {
public:
    explicit JSOptimiser(JSProgram& program) : p_(program) {}

    JSStatement* pruneList(JSStatement* first);

private:
    JSStatement* pruneStatements(JSStatement* s, bool inList);
    JSStatement* pruneSingle(JSStatement* s);
    JSStatement* block(JSStatement* only);
    // `context` is the strength of the operator around the expression, or 0 where brackets, a
    // statement or an argument list already delimit it. Parentheses go only when what they hold is
    // stronger than `context`.
    JSExpression* simplify(JSExpression* e, int context);
    JSExpression* simplifyBinary(JSExpression* e, int context);
    JSExpression* simplifyName(JSExpression* e);
    JSExpression* constant(double v);
    JSExpression* paren(JSExpression* e);
    // An operand taking its operator's place needs its parentheses only if its
    // new place binds tighter.
    static JSExpression* fit(JSExpression* e, int context) {
        // In "y = (a - b) * 1" the operand was simplified for its place beside "*", so it still
        // has its parentheses. Once "* 1" goes it stands beside "=", and "a - b" can do without
        // them.
        return e->type == JSExpression::PAREN && strength(e->expr) > context ? e->expr : e;
    }
    bool hasSideEffects(const JSExpression* e) const;
    bool isNumber(const JSExpression* e);
    bool isVariable(const std::string& name) const;
    static int strength(const JSExpression* e);

    JSProgram& p_;
};

// How tightly an expression holds together when printed; a larger result binds tighter. For binary
// operators the token type itself serves as the precedence, so the order of those constants
// matters here.
int JSOptimiser::strength(const JSExpression* e) {
    double v;
    switch (e->type) {
        case JSExpression::CONDITIONAL: return TokConditional;
        // Prefix and postfix operators bind tighter than every binary one.
        case JSExpression::UNARY:
        case JSExpression::POSTFIX: return TokUnary;
        // A comma expression ranks below even the context 0, so its parentheses stay everywhere.
        // In f((a, b)) dropping them would turn one argument into two.
        case JSExpression::BINARY: return e->token == "," ? -1 : e->tokType;
        case JSExpression::VAR: return -1;
        case JSExpression::FLOAT_CONST:
        case JSExpression::INT_CONST:
            // A negative number prints with its sign, as a prefix operator would.
            return isConst(e, v) && std::signbit(v) ? TokUnary : TokPunctuation;
        default: return TokPunctuation;
    }
}

bool JSOptimiser::hasSideEffects(const JSExpression* e) const {
    // An expression no run reached counts as having no effect, whatever it contains. That lets a
    // condition or statement go even if an unreached part of it holds a call.
    if (!e || !e->simulated) return false;
    switch (e->type) {
        case JSExpression::UNARY:
        case JSExpression::POSTFIX:
            if (e->token == "++" || e->token == "--" || e->token == "var" || e->token == "delete")
                return true;
            return hasSideEffects(e->expr);
        case JSExpression::BINARY:
        case JSExpression::INDEX:
            if (e->tokType == TokAssign) return true;
            return hasSideEffects(e->expr1) || hasSideEffects(e->expr2);
        case JSExpression::CONDITIONAL:
            return hasSideEffects(e->cond) || hasSideEffects(e->expr1) || hasSideEffects(e->expr2);
        case JSExpression::PAREN: return hasSideEffects(e->expr);
        case JSExpression::CALL:
        case JSExpression::NEW:
        // Calls are not looked into: any call or "new" that ran counts as an effect. A "var"
        // counts too, so that the declaration is not dropped as a useless expression.
        case JSExpression::VAR: return true;
        default: return false;
    }
}

bool JSOptimiser::isVariable(const std::string& name) const {
    // Names the program defines hide the context's names, so both lookups of fields in this class
    // ask here first. The frame must be set, as it is dereferenced unchecked.
    return p_.frame->variables.count(name) || p_.functionTable.count(name);
}

// Whether the expression's value is a number whatever its operands hold.
bool JSOptimiser::isNumber(const JSExpression* e) {
    double v;
    if (isConst(e, v)) return true;
    switch (e->type) {
        case JSExpression::PAREN: return isNumber(e->expr);
        case JSExpression::UNARY: return e->token == "-";
        case JSExpression::POSTFIX: return e->token == "++" || e->token == "--";
        case JSExpression::BINARY:
            // These operators convert their operands and yield a number. "+" is missing on
            // purpose, because with a string operand it joins text.
            return e->tokType == TokMultiplicative || e->tokType == TokShift ||
                   e->tokType == TokBitOr || e->tokType == TokBitXor || e->tokType == TokBitAnd ||
                   e->token == "-";
        case JSExpression::OBJECT: {
            // A numeric field of the Script, not hidden by a variable.
            if (isVariable(e->name) || !p_.ourContext) return false;
            JSAtom* a = p_.ourContext->lookup(e->name);
            if (!a || a->type != JSAtom::OBJECT || a->objects.empty()) return false;
            // The name may refer to several objects, and each must hold a number. The number
            // itself need not be known, only its type.
            for (JSObject* o : a->objects) {
                JSAtom* value = o->getValue();
                if (!value || value->type != JSAtom::FLOAT) return false;
            }
            return true;
        }
        default: return false;
    }
}

JSExpression* JSOptimiser::constant(double v) {
    JSExpression* c = p_.newExpression(JSExpression::FLOAT_CONST);
    c->floatValue = v;
    return c;
}

JSExpression* JSOptimiser::paren(JSExpression* e) {
    JSExpression* p = p_.newExpression(JSExpression::PAREN);
    p->expr = e;
    return p;
}

// Replaces the reading of an outside name by its number when the simulation found exactly one
// possible value. A field that only ever held 2.5 becomes 2.5, while one that may hold 1 or 2
// stays a name. It must not be applied to a name being written, or "f = 3" would turn into "2.5 =
// 3"; simplify and simplifyBinary therefore leave assignment targets and operands of "++" and "--"
// alone.
JSExpression* JSOptimiser::simplifyName(JSExpression* e) {
    if (isVariable(e->name) || !p_.ourContext) return e;
    JSAtom* a = p_.ourContext->lookup(e->name);
    if (!a || a->type != JSAtom::OBJECT) return e;
    // A name that resolves to an object must stand for exactly one known object; anything else
    // ends the run through the fatal path.
    VP_CHECK_TEXT(a->valueKnown, "answer->valueKnown");
    VP_CHECK_TEXT(!a->objects.empty(), "answer->values != NULL");
    VP_CHECK_TEXT(a->objects.size() == 1, "answer->values->next == NULL");
    JSAtom* v = a->objects[0]->getValue();
    if (!v || !v->known(JSAtom::FLOAT) || v->numbers.size() != 1) return e;
    return constant(v->numbers[0]);
}

JSExpression* JSOptimiser::simplify(JSExpression* e, int context) {
    switch (e->type) {
        case JSExpression::OBJECT: return simplifyName(e);
        case JSExpression::UNARY:
        case JSExpression::POSTFIX: {
            if (e->token == "++" || e->token == "--" || e->token == "var" || e->token == "delete")
                return e;
            // The operand is simplified for the strength of a prefix operator, so in -(-1) the
            // inner constant keeps its parentheses. The outer minus then sees no bare constant,
            // and the two signs never run together as "--".
            e->expr = simplify(e->expr, TokUnary);
            double v;
            if (e->type == JSExpression::UNARY && e->token == "-" && isConst(e->expr, v))
                return constant(-v);
            return e;
        }
        case JSExpression::BINARY: return simplifyBinary(e, context);
        case JSExpression::CONDITIONAL:
            // With a condition free of effects and one branch never run, the other branch replaces
            // the whole conditional. It is simplified for the conditional's own context, because
            // that is where it will stand.
            if (!hasSideEffects(e->cond)) {
                if (!e->expr1->simulated) return simplify(e->expr2, context);
                if (!e->expr2->simulated) return simplify(e->expr1, context);
            }
            e->cond = simplify(e->cond, TokConditional);
            e->expr1 = simplify(e->expr1, TokConditional);
            e->expr2 = simplify(e->expr2, TokConditional);
            return e;
        case JSExpression::PAREN:
            e->expr = simplify(e->expr, 0);
            return strength(e->expr) > context ? e->expr : e;
        // Only the index is simplified, with context 0 since the brackets delimit it. The indexed
        // expression stays as written.
        case JSExpression::INDEX: e->expr2 = simplify(e->expr2, 0); return e;
        case JSExpression::CALL:
        case JSExpression::NEW:
            for (JSExpression*& a : e->argList) a = simplify(a, 0);
            return e;
        // A "var" expression also ends up here, so its declarations come back unchanged.
        default: return e;
    }
}

JSExpression* JSOptimiser::simplifyBinary(JSExpression* e, int context) {
    // The left operand always decided: the right one never ran.
    if ((e->tokType == TokOr || e->tokType == TokAnd) && !e->expr2->simulated)
        return simplify(e->expr1, context);
    if (e->tokType == TokAssign) {
        // A target such as a[i++] is left alone: evaluating it again below would carry out its
        // effect, and dropping it would lose that effect.
        if (!hasSideEffects(e->expr1)) {
            JSAtom* target = p_.evaluate(e->expr1);
            bool dead = target == nullptr;
            if (target && target->type == JSAtom::OBJECT) {
                VP_CHECK_TEXT(target->valueKnown, "left->valueKnown == TRUE");
                dead = true;
                // One live object among the possible targets is enough to keep the assignment.
                for (JSObject* o : target->objects)
                    if (o->isLive()) dead = false;
            }
            // Nothing can observe the assignment: the value alone stays.
            if (dead) return simplify(e->expr2, context);
        }
        e->expr2 = simplify(e->expr2, TokAssign);
        return e;
    }
    int kind = e->tokType;
    bool isMember = e->token == ".";
    e->expr1 = simplify(e->expr1, kind);
    // The right side of "." is a member name, not an expression. Simplifying it could replace the
    // x of "v.x" by the value of a Script field also called x.
    if (isMember) {
        double v;
        // A name before the dot may just have become a negative constant. Without parentheses the
        // member access would bind before the minus sign.
        if (isConst(e->expr1, v) && std::signbit(v)) e->expr1 = paren(e->expr1);
        return e;
    }
    // Both operands are simplified before the constants are tested, so folding works from the
    // inside out: "2 * 3 * x" first becomes "6 * x".
    e->expr2 = simplify(e->expr2, kind);
    double a = 0, b = 0;
    bool ca = isConst(e->expr1, a), cb = isConst(e->expr2, b);
    if (!ca && !cb) return e;
    const std::string& op = e->token;
    if (op == "*") {
        if (ca && cb) return constant(a * b);
        if (ca && a == 1 && isNumber(e->expr2)) return fit(e->expr2, context);
        if (cb && b == 1 && isNumber(e->expr1)) return fit(e->expr1, context);
    } else if (op == "+") {
        // Unlike "x * 1", "x + 0" is never shortened: a string would gain a "0", and negative zero
        // plus zero gives positive zero.
        if (ca && cb) return constant(a + b);
    } else if (op == "-") {
        if (ca && cb) return constant(a - b);
        // Subtracting positive zero returns every number unchanged, negative zero included.
        // Subtracting negative zero would turn -0 into +0, hence the sign test.
        if (cb && b == 0 && !std::signbit(b) && isNumber(e->expr1)) return fit(e->expr1, context);
    } else if (op == "/") {
        // Division folds only when the divisor is at least 0.0001 in size: "1 / 4" becomes 0.25,
        // while a divisor of 0 or 0.00001 leaves the division to the script.
        if (ca && cb && (b >= 0.0001 || b <= -0.0001)) return constant(a / b);
        if (cb && b == 1 && isNumber(e->expr1)) return fit(e->expr1, context);
    }
    return e;
}

JSStatement* JSOptimiser::block(JSStatement* only) {
    JSStatement* b = p_.newStatement(JSStatement::BLOCK);
    b->list = only;
    // The block takes over the statement's place in its list; clearing `next` afterwards keeps the
    // following statements from being inside the block as well.
    b->next = only->next;
    only->next = nullptr;
    return b;
}

// For slots that must hold exactly one statement, such as a loop body. When nothing of it
// survives, an empty statement fills the slot, since the loop or "if" still needs a body.
JSStatement* JSOptimiser::pruneSingle(JSStatement* s) {
    VP_CHECK_TEXT(s->next == nullptr, "stmt->next == NULL");
    JSStatement* kept = pruneStatements(s, false);
    return kept ? kept : p_.newStatement(JSStatement::EMPTY);
}

// Returns the first statement from `s` onwards that survives, with its own parts already pruned,
// or null when none does. What follows it is not pruned yet; pruneList carries on from there.
// `inList` says whether several statements may stand in this place.
JSStatement* JSOptimiser::pruneStatements(JSStatement* s, bool inList) {
    while (s) {
        if (!s->simulated) {
            s = s->next;
            continue;
        }
        switch (s->type) {
            case JSStatement::FOR:
                if (s->init) s->init = simplify(s->init, 0);
                if (s->cond) s->cond = simplify(s->cond, 0);
                if (s->step) s->step = simplify(s->step, 0);
                s->body = pruneSingle(s->body);
                return s;
            case JSStatement::WHILE:
                s->cond = simplify(s->cond, 0);
                s->body = pruneSingle(s->body);
                return s;
            case JSStatement::IF: {
                bool pure = !hasSideEffects(s->cond);
                // A condition that never came out true leaves only the else branch. The branch is
                // spliced in ahead of the following statements, and the loop goes round again so
                // that it is pruned in turn and may itself vanish.
                if (!s->sometimesTrue && pure) {
                    if (!s->stmt2) {
                        s = s->next;
                        continue;
                    }
                    VP_CHECK_TEXT(s->stmt2->simulated, "stmt->ifStmt.stmt2->simulated");
                    VP_CHECK_TEXT(s->stmt2->next == nullptr, "stmt->ifStmt.stmt2->next == NULL");
                    s->stmt2->next = s->next;
                    s = s->stmt2;
                    continue;
                }
                if (!s->sometimesFalse && pure) {
                    VP_CHECK_TEXT(s->sometimesTrue, "stmt->ifStmt.sometimesTrue");
                    VP_CHECK_TEXT(s->stmt1->next == nullptr, "stmt->ifStmt.stmt1->next == NULL");
                    s->stmt1->next = s->next;
                    s = s->stmt1;
                    continue;
                }
                s->cond = simplify(s->cond, 0);
                s->stmt1 = pruneSingle(s->stmt1);
                if (s->stmt2 && s->stmt2->simulated) {
                    VP_CHECK_TEXT(s->stmt2->next == nullptr, "stmt->ifStmt.stmt2->next == NULL");
                    // pruneStatements is used here instead of pruneSingle because an else branch
                    // is optional: if nothing of it remains, null removes the "else" altogether.
                    s->stmt2 = pruneStatements(s->stmt2, false);
                } else {
                    s->stmt2 = nullptr;
                }
                // The "else" must still belong to this "if".
                if (s->stmt2 && endsWithOpenIf(s->stmt1)) s->stmt1 = block(s->stmt1);
                return s;
            }
            case JSStatement::SWITCH:
                s->expr = simplify(s->expr, 0);
                s->list = pruneList(s->list);
                return s;
            case JSStatement::BLOCK:
                if (inList) {
                    // The block dissolves into the list around it.
                    JSStatement* first = pruneStatements(s->list, true);
                    if (!first) {
                        s = s->next;
                        continue;
                    }
                    JSStatement* last = first;
                    while (last->next) last = last->next;
                    last->next = s->next;
                    return first;
                }
                s->list = pruneList(s->list);
                if (!s->list) {
                    s = s->next;
                    continue;
                }
                // Two or more statements still need their braces; a single one takes the block's
                // place.
                if (s->list->next) return s;
                s->list->next = s->next;
                return s->list;
            case JSStatement::EXPRESSION:
                s->expr = simplify(s->expr, 0);
                // Tested after simplifying, because that can remove the effect: "x = 5" with a
                // target nobody can observe shrinks to "5", and the statement goes.
                if (hasSideEffects(s->expr)) return s;
                s = s->next;
                continue;
            case JSStatement::RETURN:
                if (s->expr) s->expr = simplify(s->expr, 0);
                return s;
            default: return s;
        }
    }
    return nullptr;
}

JSStatement* JSOptimiser::pruneList(JSStatement* first) {
    JSStatement* head = pruneStatements(first, true);
    // Each step replaces `next` by the next survivor before moving on, so everything up to `s` is
    // final, including statements spliced in from dissolved blocks.
    for (JSStatement* s = head; s; s = s->next) s->next = pruneStatements(s->next, true);
    // Neighbouring "var" statements become one.
    for (JSStatement* s = head; s;) {
        // Runs after pruning, which can bring declarations together. `s` does not move after a
        // merge, so "var a; var b; var c;" ends up as one statement with three declarations in
        // order.
        if (isVarStatement(s) && isVarStatement(s->next)) {
            JSExpression* into = s->expr;
            for (JSExpression* d : s->next->expr->argList) into->argList.push_back(d);
            s->next = s->next->next;
        } else {
            s = s->next;
        }
    }
    return head;
}

// Prunes every function of the program, using the marks of earlier simulated runs, so it must come
// after them. It may not start while a run is in progress: both the context and the frame must be
// null on entry.
void JSProgram::optimise(JSContext* context) {
    VP_CHECK_TEXT(ourContext == nullptr, "ourContext == NULL");
    VP_CHECK_TEXT(frame == nullptr, "variables == NULL");
    ourContext = context;
    JSOptimiser optimiser(*this);
    std::vector<JSFunction*> kept;
    for (JSFunction* fn : functions) {
        if (!fn->called) {
            // Never run: nothing calls it, so it goes.
            auto it = functionTable.find(fn->name);
            // Functions can share a name, and the table holds one of them. The entry goes only if
            // it points to this very function, so that a namesake stays reachable.
            if (it != functionTable.end() && it->second == fn) functionTable.erase(it);
            continue;
        }
        JSFrame f;
        f.function = fn;
        // The frame lives on this loop's stack and gives name lookups the function's locals. It
        // has to be detached again before the iteration ends, or the program would keep a dangling
        // pointer.
        frame = &f;
        declareLocals(fn, f, nullptr);
        fn->body = optimiser.pruneList(fn->body);
        frame = nullptr;
        kept.push_back(fn);
    }
    functions = kept;
    // A name whose later function went is found at the earlier one kept.
    for (JSFunction* fn : kept) functionTable.try_emplace(fn->name, fn);
    endOutermostCall();
}
