// The abstract interpreter of Script programs. Values are atoms that hold the
// possible values or say that a value cannot be told; loops run until a pass
// changes nothing; every statement and expression reached is marked, so that
// the optimiser can drop what no run reached. Where a construct has a sound
// abstract answer (a comparison of mixed types, the negation of a number) the
// answer is "unknown" rather than a refusal.
#include <algorithm>
#include <cmath>

#include <sceneslimcore/JSProgram.h>
#include <sceneslimcore/JSSimulate.h>
#include <sceneslimcore/VPReport.h>

using namespace JSToken;

namespace {

// Nesting of evaluation, statements and calls; beyond it the run is refused
// rather than risking the stack.
constexpr int kMaxDepth = 1000;
// A loop whose passes keep changing something this often is refused.
constexpr int kMaxLoopPasses = 10000;

bool sameNumber(double a, double b) { return !(a < b) && !(a > b); }

// Counts one level for the lifetime of a scope. evaluate, simulateStatement and invoke share the
// same counter, so the limit applies to their nesting taken together; level 1000 is still accepted
// and 1001 is not.
struct Depth {
    int& depth;
    explicit Depth(int& d) : depth(d) {
        if (++depth > kMaxDepth) failAssertion("script nesting depth <= 1000", __FILE__, __LINE__);
    }
    ~Depth() { --depth; }
};

void collectDeclared(const JSExpression* e, std::vector<std::string>& names);

// Goes through nested statements as well, because a "var" inside a loop or a branch belongs to the
// whole function. Null children need no test here: both overloads accept null.
void collectDeclared(const JSStatement* s, std::vector<std::string>& names) {
    for (; s; s = s->next) {
        for (const JSExpression* e : {s->init, s->cond, s->step, s->expr})
            collectDeclared(e, names);
        for (const JSStatement* c : {s->body, s->stmt1, s->stmt2, s->list})
            collectDeclared(c, names);
    }
}

void collectDeclared(const JSExpression* e, std::vector<std::string>& names) {
    if (!e) return;
    if (e->type == JSExpression::VAR) {
        for (const JSExpression* d : e->argList) {
            // A declarator is either a bare name, as in "var a", or an assignment node whose left
            // side is the name, as in "var a = 1".
            const JSExpression* target = d->type == JSExpression::OBJECT ? d : d->expr1;
            if (target && target->type == JSExpression::OBJECT) names.push_back(target->name);
            // The initialiser is searched too, since it is an expression like any other. Names may
            // be collected twice; declareLocals skips repeats.
            if (d->type != JSExpression::OBJECT) collectDeclared(d->expr2, names);
        }
        return;
    }
    for (const JSExpression* c : {e->expr, e->expr1, e->expr2, e->cond, e->function})
        collectDeclared(c, names);
    for (const JSExpression* a : e->argList) collectDeclared(a, names);
}

}  // namespace

// Counts the values held in the list that belongs to the type. Types without a list, such as
// UNKNOWN and VOID, give 0.
size_t JSAtom::count() const {
    switch (type) {
        case FLOAT:
        case BOOLEAN: return numbers.size();
        case OBJECT: return objects.size();
        case FUNCTION: return functions.size();
        default: return 0;
    }
}

// ---- atoms ----

JSAtom* JSProgram::newAtom(int type) {
    // The returned pointers are kept while further atoms are added, so atoms_ has to be a
    // container whose growth leaves references valid. The atoms live until endOutermostCall clears
    // it.
    JSAtom& a = atoms_.emplace_back();
    a.type = type;
    return &a;
}

JSAtom* JSProgram::newUnknown(int type) {
    JSAtom* a = newAtom(type);
    a->valueKnown = false;
    return a;
}

// Tells whether two atoms describe the same set of values; assign and invoke use it to detect that
// nothing new was learned. Two UNKNOWN atoms are the same, as are two atoms of one type whose
// values are both unknown.
bool JSProgram::sameAtom(const JSAtom* a, const JSAtom* b) const {
    if (a == b) return true;
    if (!a || !b || a->type != b->type) return false;
    if (a->type == JSAtom::UNKNOWN) return true;
    if (a->valueKnown != b->valueKnown) return false;
    if (!a->valueKnown) return true;
    // With equal counts, finding each value of one list in the other is enough, and the order of
    // the values does not matter.
    if (a->count() != b->count()) return false;
    switch (a->type) {
        case JSAtom::FLOAT:
        case JSAtom::BOOLEAN:
            for (double x : a->numbers)
                if (std::none_of(b->numbers.begin(), b->numbers.end(),
                                 [x](double y) { return sameNumber(x, y); }))
                    return false;
            return true;
        case JSAtom::OBJECT:
            for (JSObject* o : a->objects)
                if (std::find(b->objects.begin(), b->objects.end(), o) == b->objects.end())
                    return false;
            return true;
        case JSAtom::FUNCTION:
            for (JSFunction* f : a->functions)
                if (std::find(b->functions.begin(), b->functions.end(), f) == b->functions.end())
                    return false;
            return true;
        default: return true;
    }
}

// Gives an atom that covers both inputs, with null as the neutral element, so loops can start from
// a null result. Known values widen to an unknown value of the type and mixed plain types to
// UNKNOWN, but nothing becomes narrower again; the loops rely on this to settle. Inputs are left
// unmodified because atoms are shared.
JSAtom* JSProgram::mergeAtoms(JSAtom* a, JSAtom* b) {
    if (!a) return b;
    if (!b || a == b) return a;
    if (a->type == JSAtom::UNKNOWN) {
        // UNKNOWN absorbs numbers, truth values and functions, but an object must not vanish into
        // it, because its later uses could then no longer be followed.
        VP_CHECK_TEXT(b->type != JSAtom::OBJECT, "atom2->type != JSAtom::OBJECT");
        return a;
    }
    if (b->type == JSAtom::UNKNOWN) {
        VP_CHECK_TEXT(a->type != JSAtom::OBJECT, "atom1->type != JSAtom::OBJECT");
        return b;
    }
    if (a->type != b->type) {
        // Numbers, truth values and "nothing returned" together: any value at all.
        bool plain = a->type != JSAtom::OBJECT && a->type != JSAtom::FUNCTION &&
                     b->type != JSAtom::OBJECT && b->type != JSAtom::FUNCTION;
        VP_CHECK_TEXT(plain, "atom1->type == atom2->type");
        return newAtom(JSAtom::UNKNOWN);
    }
    if (a->type == JSAtom::VOID || !a->valueKnown) return a;
    if (!b->valueKnown) return b;
    switch (a->type) {
        case JSAtom::BOOLEAN:
            VP_CHECK_TEXT(a->numbers.size() == 1,
                          "atom1->values != NULL && atom1->values->next == NULL");
            VP_CHECK_TEXT(b->numbers.size() == 1,
                          "atom2->values != NULL && atom2->values->next == NULL");
            // True merged with true stays true; true merged with false becomes an unknown truth
            // value.
            return a->numbers[0] == b->numbers[0] ? a : newUnknown(JSAtom::BOOLEAN);
        case JSAtom::FLOAT:
            if (a->numbers.size() == 1 && b->numbers.size() == 1 &&
                sameNumber(a->numbers[0], b->numbers[0]))
                return a;
            // Numbers are not collected into sets: 1 merged with 2 is simply an unknown number.
            // This keeps a counter in a loop from producing a new value on each pass.
            return newUnknown(JSAtom::FLOAT);
        case JSAtom::OBJECT: {
            JSAtom* result = nullptr;
            for (JSObject* o : b->objects) {
                // The list is copied when the first new object turns up, and later objects are
                // compared with the copy, so duplicates within b are dropped as well. If nothing
                // is new, a itself is returned, which sameAtom then recognises by pointer.
                const std::vector<JSObject*>& have = result ? result->objects : a->objects;
                bool present = std::any_of(have.begin(), have.end(),
                                           [o](JSObject* p) { return p == o || p->sameAs(o); });
                if (present) continue;
                if (!result) {
                    result = newAtom(JSAtom::OBJECT);
                    result->objects = a->objects;
                }
                result->objects.push_back(o);
            }
            return result ? result : a;
        }
        // Two different functions cannot be merged, which lets evaluateCall expect exactly one
        // callee.
        case JSAtom::FUNCTION: VP_CHECK_TEXT(sameAtom(a, b), "0"); return a;
        default: failAssertion("0", __FILE__, __LINE__);
    }
}

// The variable is owned by the current frame and is destroyed with it, so a frame must be active
// and pointers to the variable must not outlive the call.
JSVarObject* JSProgram::newVariable() {
    VP_CHECK_TEXT(frame != nullptr, "variables != NULL");
    frame->garbage.push_back(std::make_unique<JSVarObject>(*this));
    return frame->garbage.back().get();
}

// ---- variables ----

JSAtom* JSVarObject::getElement(JSAtom* index) {
    if (!value || value->type != JSAtom::OBJECT || !value->valueKnown)
        return program_.newAtom(JSAtom::UNKNOWN);
    JSAtom* result = nullptr;
    for (JSObject* o : value->objects) result = program_.mergeAtoms(result, o->getElement(index));
    return result ? result : program_.newAtom(JSAtom::UNKNOWN);
}

JSAtom* JSVarObject::getMember(const std::string& name) {
    if (!value) return program_.newAtom(JSAtom::UNKNOWN);
    if (value->type != JSAtom::OBJECT || !value->valueKnown)
        return program_.newAtom(JSAtom::UNKNOWN);
    JSAtom* result = nullptr;
    for (JSObject* o : value->objects) result = program_.mergeAtoms(result, o->getMember(name));
    return result;
}

// Adds to what the variable may hold instead of replacing it: after x = 1 and x = 2 the value is
// an unknown number. The result says whether the value widened, and callers count changes by it; a
// first assignment counts as a change.
bool JSVarObject::assign(JSAtom* atom) {
    JSAtom* merged = program_.mergeAtoms(value, atom);
    if (!value) {
        value = merged;
        return true;
    }
    if (program_.sameAtom(merged, value)) return false;
    value = merged;
    return true;
}

JSAtom* JSVarObject::getValue() {
    // Reading a variable before any assignment fixes it as UNKNOWN, and a number assigned later
    // does not narrow it again.
    if (!value) value = program_.newAtom(JSAtom::UNKNOWN);
    return value;
}

bool JSVarObject::sameAs(JSObject* other) { return other == this; }

// ---- expressions ----

void JSProgram::declareLocals(JSFunction* fn, JSFrame& f, const std::vector<JSAtom*>* args) {
    // The names are gathered once per function and reused by later calls.
    if (!fn->declaredKnown) {
        collectDeclared(fn->body, fn->declared);
        fn->declaredKnown = true;
    }
    bool tooFew = false;
    for (size_t i = 0; i < fn->params.size(); ++i) {
        JSVarObject* v = newVariable();
        if (args && i < args->size())
            v->assign((*args)[i]);
        else if (args)
            tooFew = true;
        // A name maps to an OBJECT atom holding its variable, in effect a reference. evaluate
        // returns this reference for assignment, and evaluateValue reads through it.
        JSAtom* ref = newAtom(JSAtom::OBJECT);
        ref->objects.push_back(v);
        f.variables[fn->params[i]] = ref;
    }
    if (tooFew) reportAlert("Too few arguments passed to function %s", fn->name.c_str());
    // "var" names are local to the whole function, even before their statement.
    for (const std::string& name : fn->declared) {
        // A "var" that repeats a parameter or an earlier "var" keeps the existing variable and its
        // value.
        if (f.variables.count(name)) continue;
        JSAtom* ref = newAtom(JSAtom::OBJECT);
        ref->objects.push_back(newVariable());
        f.variables[name] = ref;
    }
}

JSAtom* JSProgram::notAtom(JSAtom* a) {
    // Negating anything other than a truth value still gives a truth value, but one that cannot be
    // told.
    if (!a || a->type != JSAtom::BOOLEAN) return newUnknown(JSAtom::BOOLEAN);
    if (!a->valueKnown) return a;
    VP_CHECK_TEXT(a->numbers.size() == 1, "src->values != NULL && src->values->next == NULL");
    JSAtom* r = newAtom(JSAtom::BOOLEAN);
    r->numbers.push_back(a->numbers[0] ? 0 : 1);
    return r;
}

// Combines two operands that have both been evaluated. One decisive side settles the result even
// if the other is unknown: unknown && false is false. Otherwise an unknown side makes the result
// unknown, and two known sides that do not decide are equal, so either will do.
JSAtom* JSProgram::andOr(JSAtom* l, JSAtom* r, bool isAnd) {
    auto asBool = [this](JSAtom* x) {
        return x && x->type == JSAtom::UNKNOWN ? newUnknown(JSAtom::BOOLEAN) : x;
    };
    l = asBool(l);
    r = asBool(r);
    // Numbers or objects as operands: the result is one of them, whatever it is.
    if (!l || !r || l->type != JSAtom::BOOLEAN || r->type != JSAtom::BOOLEAN)
        return newAtom(JSAtom::UNKNOWN);
    double decisive = isAnd ? 0 : 1;
    auto decides = [decisive](JSAtom* x) {
        return x->valueKnown && x->numbers.size() == 1 && x->numbers[0] == decisive;
    };
    if (decides(l)) return l;
    if (decides(r)) return r;
    if (!l->valueKnown) return l;
    if (r->valueKnown) return l;
    return r;
}

// Both operands are evaluated before anything is decided, so both get marked. A definite answer
// needs known numbers or known truth values of the same type on both sides.
JSAtom* JSProgram::compare(JSExpression* e) {
    JSAtom* l = evaluateValue(e->expr1);
    JSAtom* r = evaluateValue(e->expr2);
    auto plainKnown = [](JSAtom* x) {
        return x && x->valueKnown && (x->type == JSAtom::FLOAT || x->type == JSAtom::BOOLEAN);
    };
    if (!plainKnown(l) || !plainKnown(r) || l->type != r->type) return newUnknown(JSAtom::BOOLEAN);
    VP_CHECK_TEXT(!l->numbers.empty() && !r->numbers.empty(),
                  "left->values != NULL && right->values != NULL");
    const std::string& op = e->token;
    auto eq = [&]() -> JSAtom* {
        if (l->numbers.size() > 1 || r->numbers.size() > 1) return newUnknown(JSAtom::BOOLEAN);
        JSAtom* a = newAtom(JSAtom::BOOLEAN);
        a->numbers.push_back(sameNumber(l->numbers[0], r->numbers[0]) ? 1 : 0);
        return a;
    };
    // Tries each pair of possible values. With x in {3, 5} and y = 4 both outcomes occur, so the
    // answer is unknown; with x in {5, 6} it is true. Truth values are not ordered here.
    auto gt = [&](JSAtom* x, JSAtom* y) -> JSAtom* {
        if (x->type != JSAtom::FLOAT) return newUnknown(JSAtom::BOOLEAN);
        bool maybeTrue = false, maybeFalse = false;
        for (double a : x->numbers)
            for (double b : y->numbers) (a > b ? maybeTrue : maybeFalse) = true;
        VP_CHECK_TEXT(maybeTrue || maybeFalse, "maybeTrue || maybeFalse");
        if (maybeTrue && maybeFalse) return newUnknown(JSAtom::BOOLEAN);
        JSAtom* a = newAtom(JSAtom::BOOLEAN);
        a->numbers.push_back(maybeTrue ? 1 : 0);
        return a;
    };
    if (op == "==") return eq();
    if (op == "!=") return notAtom(eq());
    if (op == ">") return gt(l, r);
    if (op == "<") return gt(r, l);
    // The other relations are built from gt by swapping or negating: 3 <= 5 asks whether 3 > 5,
    // gets false and turns it into true. An unknown answer stays unknown through notAtom.
    if (op == "<=") return notAtom(gt(l, r));
    if (op == ">=") return notAtom(gt(r, l));
    failAssertion("expr->binary.tokType == TokRelation || expr->binary.tokType == TokEquality",
                  __FILE__, __LINE__);
}

// Reads a member from each object the left side may be and merges the results, so the answer
// covers all of them.
JSAtom* JSProgram::member(JSAtom* l, const std::string& name) {
    if (!l || l->type != JSAtom::OBJECT) return newAtom(JSAtom::UNKNOWN);
    VP_CHECK_TEXT(l->valueKnown && !l->objects.empty(),
                  "left->type == JSAtom::OBJECT && left->valueKnown && left->values != NULL");
    JSAtom* result = nullptr;
    for (JSObject* o : l->objects) result = mergeAtoms(result, o->getMember(name));
    return result;
}

JSAtom* JSProgram::evaluateBinary(JSExpression* e) {
    switch (e->tokType) {
        case TokAssign: {
            // The left side goes through evaluate, not evaluateValue, because the assignment needs
            // the variable or field itself and not its current value.
            JSAtom* left = evaluate(e->expr1);
            JSAtom* right = evaluateValue(e->expr2);
            if (!right) right = newAtom(JSAtom::UNKNOWN);
            bool plain = e->token == "=";
            // A compound assignment's value is unknown; so is what it assigns.
            JSAtom* assigned = plain ? right : newAtom(JSAtom::UNKNOWN);
            if (!left || left->type == JSAtom::UNKNOWN) {
                // Stored into something the simulation cannot see.
                if (ourContext) ourContext->escape(right);
                return assigned;
            }
            VP_CHECK_TEXT(
                left->type == JSAtom::OBJECT && left->valueKnown && left->objects.size() == 1,
                "left->type == JSAtom::OBJECT && left->valueKnown && left->values != NULL && "
                "left->values->next == NULL");
            JSObject* target = left->objects[0];
            if (target->assign(assigned)) {
                // changeCount belongs to the running call and is restored by invoke, while
                // worldChanges carries on across calls. A loop in the caller can therefore notice
                // what a called function did to the world.
                ++changeCount;
                if (target->changesWorld()) ++worldChanges;
            }
            return assigned;
        }
        case TokOr:
        case TokAnd: {
            bool isAnd = e->tokType == TokAnd;
            JSAtom* l = evaluateValue(e->expr1);
            // With a decided left side the right one is not evaluated and stays unmarked: in
            // "false && f()" this run does not reach the call.
            if (l && l->type == JSAtom::BOOLEAN && l->valueKnown && l->numbers.size() == 1 &&
                l->numbers[0] == (isAnd ? 0 : 1))
                return l;
            return andOr(l, evaluateValue(e->expr2), isAnd);
        }
        case TokEquality:
        case TokRelation: return compare(e);
        case TokPunctuation:
            if (e->token == ",") {
                evaluateValue(e->expr1);
                return evaluateValue(e->expr2);
            }
            VP_CHECK_TEXT(e->expr2->type == JSExpression::OBJECT,
                          "expr->binary.expr2->type == JSExpression::OBJECT");
            // The name after the dot is not evaluated, as that would look it up as a variable, so
            // its mark is set by hand. The left side stays a reference, and a variable hands the
            // member request on to its value.
            e->expr2->simulated = true;
            return member(evaluate(e->expr1), e->expr2->name);
        default:
            // Arithmetic, bitwise and shift operators: some number.
            evaluateValue(e->expr1);
            evaluateValue(e->expr2);
            return newUnknown(JSAtom::FLOAT);
    }
}

JSAtom* JSProgram::evaluateCall(JSExpression* e) {
    // Tells evaluate that the name is being called directly. Without it, f(1) would first be
    // treated as f handed on as a value and be run with unknown arguments, besides the real call.
    calleePosition_ = e->function->type == JSExpression::OBJECT;
    JSAtom* f = evaluateValue(e->function);
    calleePosition_ = false;
    std::vector<JSAtom*> args;
    for (JSExpression* a : e->argList) {
        JSAtom* v = evaluateValue(a);
        // Arguments are passed as values. A null result is replaced by UNKNOWN, so the callee
        // receives an atom for each argument.
        args.push_back(v ? v : newAtom(JSAtom::UNKNOWN));
    }
    if (!f) f = newAtom(JSAtom::UNKNOWN);
    if (f->type == JSAtom::FUNCTION) {
        VP_CHECK_TEXT(f->valueKnown && f->functions.size() == 1, "function->valueKnown");
        JSFunction* fn = f->functions[0];
        pushContextTexts("Calling function %s", fn->name.c_str());
        JSAtom* result = invoke(fn, args);
        popContext();
        return result;
    }
    // Calling a number, a truth value or an object is refused; what remains is a callee that
    // cannot be seen.
    VP_CHECK_TEXT(f->type == JSAtom::UNKNOWN, "function->type == JSAtom::UNKNOWN");
    // A browser method or anything else unseen: it may keep what it is given.
    if (ourContext)
        for (JSAtom* a : args) ourContext->escape(a);
    return newAtom(JSAtom::UNKNOWN);
}

// Returns a reference for names and members and a plain atom for computed values; null means there
// is no value, as for "var". Callers that need the value itself go through evaluateValue.
JSAtom* JSProgram::evaluate(JSExpression* e) {
    Depth depth(depth_);
    e->simulated = true;
    // The flag is taken and cleared at once, so it applies to this node and not to expressions
    // evaluated beneath it.
    bool callee = calleePosition_;
    calleePosition_ = false;
    switch (e->type) {
        case JSExpression::OBJECT: {
            VP_CHECK_TEXT(frame != nullptr, "variables != NULL");
            // Lookup goes from locals to the program's functions, then the context, then globals,
            // so a local or parameter hides a function of the same name.
            auto v = frame->variables.find(e->name);
            if (v != frame->variables.end()) return v->second;
            auto f = functionTable.find(e->name);
            if (f != functionTable.end()) {
                JSAtom* a = newAtom(JSAtom::FUNCTION);
                a->functions.push_back(f->second);
                if (!callee) {
                    // A function handed on as a value may be called with anything.
                    std::vector<JSAtom*> unknown(f->second->params.size());
                    for (JSAtom*& u : unknown) u = newAtom(JSAtom::UNKNOWN);
                    pushContextTexts("Calling function %s", f->second->name.c_str());
                    // Running the function here marks its body as reached; its result is dropped
                    // because the expression's value is the function itself.
                    invoke(f->second, unknown);
                    popContext();
                }
                return a;
            }
            if (ourContext)
                if (JSAtom* a = ourContext->lookup(e->name)) return a;
            // An undeclared name is a global of the program: shared by every
            // function of this run, and unknown until something assigns it.
            auto g = globals_.find(e->name);
            if (g != globals_.end()) return g->second;
            globalObjects_.push_back(std::make_unique<JSVarObject>(*this));
            globalObjects_.back()->global = true;
            JSAtom* a = newAtom(JSAtom::OBJECT);
            a->objects.push_back(globalObjects_.back().get());
            globals_[e->name] = a;
            return a;
        }
        case JSExpression::FLOAT_CONST:
        case JSExpression::INT_CONST: {
            JSAtom* a = newAtom(JSAtom::FLOAT);
            a->numbers.push_back(e->type == JSExpression::FLOAT_CONST ? e->floatValue
                                                                      : double(e->intValue));
            return a;
        }
        case JSExpression::BOOL_CONST: {
            JSAtom* a = newAtom(JSAtom::BOOLEAN);
            a->numbers.push_back(e->boolValue ? 1 : 0);
            return a;
        }
        case JSExpression::STRING_CONST: return newAtom(JSAtom::UNKNOWN);
        case JSExpression::PAREN: return evaluate(e->expr);
        case JSExpression::VAR:
            // An initialiser is an ordinary assignment node and is carried out as such. A bare
            // "var x" merely yields the reference, so x stays unassigned rather than becoming
            // UNKNOWN.
            for (JSExpression* d : e->argList) evaluate(d);
            return nullptr;
        case JSExpression::UNARY: {
            if (e->token == "!") return notAtom(evaluateValue(e->expr));
            if (e->token == "-") {
                JSAtom* a = evaluateValue(e->expr);
                if (!a || a->type == JSAtom::UNKNOWN) return newUnknown(JSAtom::FLOAT);
                VP_CHECK_TEXT(a->type == JSAtom::FLOAT, "src->type == JSAtom::FLOAT");
                if (!a->valueKnown) return a;
                // The negated values go into a new atom, since the operand's atom may still be the
                // value of a variable.
                JSAtom* r = newAtom(JSAtom::FLOAT);
                for (double x : a->numbers) r->numbers.push_back(-x);
                return r;
            }
            if (e->token == "void") {
                evaluateValue(e->expr);
                return newAtom(JSAtom::UNKNOWN);
            }
            // "+", "~", prefix "++" and "--", "typeof", "delete".
            failAssertion("0", __FILE__, __LINE__);
        }
        case JSExpression::BINARY: return evaluateBinary(e);
        case JSExpression::CONDITIONAL: {
            JSAtom* c = evaluateValue(e->cond);
            VP_CHECK_TEXT(c != nullptr, "ifResult != NULL");
            bool takeThen = true, takeElse = true;
            if (c->type == JSAtom::BOOLEAN && c->valueKnown) {
                VP_CHECK_TEXT(c->numbers.size() == 1, "ifResult->values->next == NULL");
                // A known condition excludes the other branch, which then stays unmarked by this
                // run; with an unknown one both are evaluated and their values merged.
                takeThen = c->numbers[0] != 0;
                takeElse = !takeThen;
            }
            JSAtom* result = nullptr;
            if (takeThen) result = mergeAtoms(result, evaluateValue(e->expr1));
            if (takeElse) result = mergeAtoms(result, evaluateValue(e->expr2));
            return result;
        }
        case JSExpression::POSTFIX: {
            JSAtom* a = evaluate(e->expr);
            if (!a || a->type == JSAtom::UNKNOWN) return newAtom(JSAtom::UNKNOWN);
            VP_CHECK_TEXT(
                a->type == JSAtom::OBJECT && a->valueKnown && a->objects.size() == 1,
                "var->type == JSAtom::OBJECT && var->valueKnown && var->values != NULL && "
                "var->values->next == NULL");
            // The new value is not computed: with i = 0, i++ merges 0 with an unknown number and
            // counts as a change. The next i++ finds the value already unknown and counts none, so
            // loops over a counter can settle.
            JSAtom* r = newUnknown(JSAtom::FLOAT);
            if (a->objects[0]->assign(r)) {
                ++changeCount;
                if (a->objects[0]->changesWorld()) ++worldChanges;
            }
            return r;
        }
        case JSExpression::INDEX: {
            JSAtom* o = evaluate(e->expr1);
            JSAtom* i = evaluateValue(e->expr2);
            if (!i) i = newAtom(JSAtom::UNKNOWN);
            if (!o || o->type != JSAtom::OBJECT) return newAtom(JSAtom::UNKNOWN);
            VP_CHECK_TEXT(o->valueKnown && !o->objects.empty(),
                          "var->type == JSAtom::OBJECT && var->valueKnown && var->values != NULL");
            JSAtom* result = nullptr;
            // Each object answers for the index in its own way, and the merged result covers all
            // objects that the left side may be.
            for (JSObject* obj : o->objects) result = mergeAtoms(result, obj->getElement(i));
            return result;
        }
        case JSExpression::CALL: return evaluateCall(e);
        case JSExpression::NEW: {
            std::vector<JSAtom*> args;
            for (JSExpression* a : e->argList) {
                JSAtom* v = evaluateValue(a);
                args.push_back(v ? v : newAtom(JSAtom::UNKNOWN));
            }
            return ourContext ? ourContext->construct(e->name, args) : newAtom(JSAtom::UNKNOWN);
        }
        default: failAssertion("0", __FILE__, __LINE__);
    }
}

// Turns references into values by merging what each referenced object holds. Other atoms, and
// null, pass through as they are.
JSAtom* JSProgram::evaluateValue(JSExpression* e) {
    JSAtom* a = evaluate(e);
    if (!a || a->type != JSAtom::OBJECT) return a;
    VP_CHECK_TEXT(a->valueKnown && !a->objects.empty(), "answer->values != NULL");
    JSAtom* result = nullptr;
    for (JSObject* o : a->objects) result = mergeAtoms(result, o->getValue());
    return result;
}

// ---- statements ----

JSAtom* JSProgram::simulateLoop(JSStatement* body, JSExpression* cond, JSExpression* step) {
    JSAtom* result = nullptr;
    // The body runs at least once, and again until a whole pass changes nothing;
    // changes to the world made by called functions count too.
    for (int pass = 0;; ++pass) {
        VP_CHECK_TEXT(pass < kMaxLoopPasses, "loop passes < 10000");
        // Both counters are compared because changeCount leaves out what called functions changed.
        // The passes end once values stop widening.
        int local = changeCount, world = worldChanges;
        bool returned = false;
        result = mergeAtoms(result, simulateStatement(body, returned));
        if (cond) evaluate(cond);
        if (step) evaluate(step);
        if (changeCount == local && worldChanges == world) break;
    }
    return result;
}

JSAtom* JSProgram::simulateSwitch(JSStatement* s) {
    // The value is evaluated for its effects and marks but not compared with the labels, so all
    // cases are simulated even when it is known.
    evaluateValue(s->expr);
    // Every case label is a way in: a "return" only ends its own case.
    JSAtom* result = nullptr;
    bool skipping = false;
    for (JSStatement* c = s->list; c; c = c->next) {
        // After a statement that surely returns, the rest is skipped up to the next label: in
        // "case 1: return a; b(); case 2: c();" b() is not reached but c() is.
        if (skipping && c->type != JSStatement::CASE) continue;
        skipping = false;
        bool returned = false;
        result = mergeAtoms(result, simulateStatement(c, returned));
        skipping = returned;
    }
    return result;
}

// Returns the merged atom of the "return" statements reached, or null if there were none. Callers
// pass `returned` as false, and it is set when the statement surely leaves the function.
JSAtom* JSProgram::simulateStatement(JSStatement* s, bool& returned) {
    Depth depth(depth_);
    s->simulated = true;
    switch (s->type) {
        case JSStatement::FOR:
            if (s->init) evaluate(s->init);
            if (s->cond) evaluate(s->cond);
            // The step is evaluated before the first pass, so the body sees the widened counter
            // from the start: in "for (i = 0; i < 3; i++)" i is already an unknown number when the
            // body is first simulated.
            if (s->step) evaluate(s->step);
            return simulateLoop(s->body, s->cond, s->step);
        case JSStatement::WHILE: evaluate(s->cond); return simulateLoop(s->body, s->cond, nullptr);
        case JSStatement::IF: {
            JSAtom* c = evaluateValue(s->cond);
            VP_CHECK_TEXT(c != nullptr, "ifResult != NULL");
            bool takeTrue = true, takeFalse = true;
            if (c->type == JSAtom::BOOLEAN && c->valueKnown) {
                VP_CHECK_TEXT(c->numbers.size() == 1, "ifResult->values->next == NULL");
                takeTrue = c->numbers[0] != 0;
                takeFalse = !takeTrue;
            }
            JSAtom* result = nullptr;
            // A branch that cannot be taken keeps its initial true and so does not count against a
            // sure return: "if (true) return 1;" ends the list, although there is no else. A
            // possible but missing else sets falseReturns to false.
            bool trueReturns = true, falseReturns = true;
            if (takeTrue) {
                // These marks are set but not cleared here, so they add up over all calls and
                // runs.
                s->sometimesTrue = true;
                trueReturns = false;
                result = mergeAtoms(result, simulateStatement(s->stmt1, trueReturns));
            }
            if (takeFalse) {
                s->sometimesFalse = true;
                falseReturns = false;
                if (s->stmt2)
                    result = mergeAtoms(result, simulateStatement(s->stmt2, falseReturns));
            }
            if (trueReturns && falseReturns) returned = true;
            return result;
        }
        case JSStatement::SWITCH: return simulateSwitch(s);
        case JSStatement::BLOCK: return simulateList(s->list, returned);
        // The value is dropped and null returned; otherwise it would be merged into the function's
        // return value.
        case JSStatement::EXPRESSION: evaluate(s->expr); return nullptr;
        case JSStatement::RETURN: {
            returned = true;
            if (!s->expr) return newAtom(JSAtom::VOID);
            JSAtom* v = evaluateValue(s->expr);
            return v ? v : newAtom(JSAtom::UNKNOWN);
        }
        case JSStatement::CASE: evaluateValue(s->expr); return nullptr;
        // "break" and "continue" are not followed as jumps, so the statements after them are
        // simulated as well.
        default: return nullptr;
    }
}

JSAtom* JSProgram::simulateList(JSStatement* first, bool& returned) {
    JSAtom* result = nullptr;
    for (JSStatement* s = first; s; s = s->next) {
        bool r = false;
        // Each statement adds its return values: "if (c) return 1; return 2;" with c unknown gives
        // an unknown number. Statements after a sure return stay unmarked.
        result = mergeAtoms(result, simulateStatement(s, r));
        if (r) {
            returned = true;
            break;
        }
    }
    return result;
}

// Runs a function body in a frame of its own and returns what it may return, or VOID if no
// "return" was reached.
JSAtom* JSProgram::invoke(JSFunction* fn, const std::vector<JSAtom*>& args) {
    Depth depth(depth_);
    fn->called = true;
    // A call that repeats an active one with the same arguments learns nothing new.
    size_t n = fn->params.size();
    // This ends recursion. If f(3) calls f(n - 1), the argument is an unknown number; that call
    // makes the same one again, finds equal arguments on the stack and gets UNKNOWN. Arguments
    // beyond the parameters are not compared.
    for (const std::vector<JSAtom*>& active : fn->stack) {
        bool same = true;
        for (size_t i = 0; i < n && same; ++i) {
            JSAtom* a = i < active.size() ? active[i] : nullptr;
            JSAtom* b = i < args.size() ? args[i] : nullptr;
            same = (!a && !b) || (a && b && sameAtom(a, b));
        }
        if (same) return newAtom(JSAtom::UNKNOWN);
    }
    JSFrame callee;
    callee.function = fn;
    JSFrame* caller = frame;
    int callerChanges = changeCount;
    // The frame is switched before declareLocals, which allocates variables in it, and the
    // caller's frame is restored before `callee` is destroyed at the end of this function.
    frame = &callee;
    changeCount = 0;
    fn->stack.push_back(args);
    declareLocals(fn, callee, &args);
    bool returned = false;
    JSAtom* result = simulateList(fn->body, returned);
    fn->stack.pop_back();
    frame = caller;
    // The callee's own changes must not look like changes in a loop of the caller, so the caller's
    // count is put back. worldChanges is deliberately left as it is.
    changeCount = callerChanges;
    return result ? result : newAtom(JSAtom::VOID);
}

// Frees everything that belongs to one run. All atoms from newAtom become invalid here, so neither
// the context nor the caller may use them afterwards. The marks in the program tree and
// worldChanges are kept.
void JSProgram::endOutermostCall() {
    globals_.clear();
    globalObjects_.clear();
    atoms_.clear();
    frame = nullptr;
    ourContext = nullptr;
    changeCount = 0;
    calleePosition_ = false;
}

// Runs the first function with this name for its marks and effects; the returned atom is dropped.
// A missing function is no error and gives false. Runs cannot be nested when a context is set,
// since ourContext must be null on entry.
bool JSProgram::callFunction(const std::string& name, JSContext* context,
                             const std::vector<JSAtom*>& args) {
    VP_CHECK_TEXT(ourContext == nullptr, "ourContext == NULL");
    ourContext = context;
    JSFunction* fn = nullptr;
    for (JSFunction* f : functions)
        if (f->name == name) {
            fn = f;
            break;
        }
    if (fn) {
        VP_CHECK_TEXT(fn->stack.empty(), "fn->stack == NULL");
        VP_CHECK_TEXT(frame == nullptr, "variables == NULL");
        VP_CHECK_TEXT(changeCount == 0, "changeCount == 0");
        pushContextTexts("Calling function %s", fn->name.c_str());
        invoke(fn, args);
        popContext();
    }
    // Needed even when no function was found, because ourContext has been set and would fail the
    // check of the next run.
    endOutermostCall();
    return fn != nullptr;
}
