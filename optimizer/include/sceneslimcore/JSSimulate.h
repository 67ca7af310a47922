#pragma once
// The values and the two interfaces of the script simulation. A Script's
// program is run abstractly: an atom holds the values an expression may have,
// or says that its value cannot be told. Whatever a script reaches outside its
// own variables (fields, nodes, browser objects) goes through a JSContext and
// JSObjects, which the event cascade implements for the VRML world.

#include <string>
#include <vector>

class JSObject;
class JSProgram;
struct JSFunction;

struct JSAtom {
    enum Type { FLOAT = 0, BOOLEAN = 1, OBJECT = 3, FUNCTION = 4, VOID = 5, UNKNOWN = 6 };

    int type = UNKNOWN;
    // With `valueKnown` false a FLOAT or BOOLEAN stands for any value of its type.
    bool valueKnown = true;
    // FLOAT: the possible numbers; BOOLEAN: 0 or 1.
    std::vector<double> numbers;
    // OBJECT: the objects it may refer to; FUNCTION: the function.
    std::vector<JSObject*> objects;
    std::vector<JSFunction*> functions;

    size_t count() const;
    bool known(int t) const { return type == t && valueKnown; }
};

// Something a script refers to: a variable, a field, a node.
class JSObject {
public:
    virtual ~JSObject() = default;
    virtual JSAtom* getElement(JSAtom* index) = 0;
    // nullptr when the object has no such member.
    virtual JSAtom* getMember(const std::string& name) = 0;
    // Whether the assignment changed anything outside the script's variables is
    // told by `changesWorld`; the result says whether anything changed at all.
    virtual bool assign(JSAtom* atom) = 0;
    virtual JSAtom* getValue() = 0;
    // Whether an assignment to the object can be observed.
    virtual bool isLive() = 0;
    virtual bool sameAs(JSObject* other) = 0;
    // Whether the object stands for something outside the script's variables.
    virtual bool changesWorld() const { return true; }
};

// The running Script: the names the program does not define itself.
class JSContext {
public:
    virtual ~JSContext() = default;
    virtual JSAtom* lookup(const std::string& name) = 0;
    virtual JSAtom* construct(const std::string& className, const std::vector<JSAtom*>& args) = 0;
    // A value handed to code the simulation cannot see into (a browser method).
    virtual void escape(JSAtom*) {}
};

// One variable of a running function.
class JSVarObject : public JSObject {
public:
    explicit JSVarObject(JSProgram& program) : program_(program) {}

    JSAtom* getElement(JSAtom* index) override;
    JSAtom* getMember(const std::string& name) override;
    bool assign(JSAtom* atom) override;
    JSAtom* getValue() override;
    bool isLive() override { return true; }
    bool sameAs(JSObject* other) override;
    // A global outlives the function call that assigns it.
    bool changesWorld() const override { return global; }

    JSAtom* value = nullptr;
    bool global = false;

private:
    JSProgram& program_;
};
