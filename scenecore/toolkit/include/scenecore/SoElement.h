#pragma once
// Base of every traversal-state element: one value (matrix, material,
// style ...) that nodes set through the state and shapes read from it.
// Elements of one family share a stack; reads made while a cache is being
// built are recorded as dependencies of that cache.

#include <cstdio>

#include <scenecore/SbBasic.h>
#include <scenecore/SoType.h>

class SoState;

class SoElement {
public:
    // Registers every element class, always in the same order, so that
    // stack indices are stable.
    static void initElements();
    static void initClass();
    static SoType getClassTypeId() { return classTypeId; }
    static int getClassStackIndex() { return -1; }
    // Number of stacks handed out so far.
    static int getNumStackIndices() { return nextStackIndex; }

    // Sets the default value; called once by the state.
    virtual void init(SoState* state);
    // The element became current at a new depth: copy what is needed from below.
    virtual void push(SoState* state);
    // This element became current again; `prevTopElement` is the one that left.
    virtual void pop(SoState* state, const SoElement* prevTopElement);
    virtual void print(FILE* fp) const;
    // Whether this match copy still describes the current element `elt`.
    virtual SbBool matches(const SoElement* elt) const = 0;
    // A new element holding only what matches() compares.
    virtual SoElement* copyMatchInfo() const = 0;
    virtual ~SoElement();

    SoType getTypeId() const { return typeId; }
    int getStackIndex() const { return stackIndex; }
    int getDepth() const { return depth; }
    void setDepth(int dpth) { depth = dpth; }
    SoElement* getNextInStack() const { return nextInStack; }
    void setNextInStack(SoElement* elt) { nextInStack = elt; }
    SoElement* getNextFree() const { return nextFree; }
    void setNextFree(SoElement* elt) { nextFree = elt; }
    SoElement* getNext() const { return next; }
    void setNext(SoElement* elt) { next = elt; }

protected:
    SoElement() = default;
    SoElement(const SoElement&) = delete;
    SoElement& operator=(const SoElement&) = delete;

    void setTypeId(SoType type) { typeId = type; }
    void setStackIndex(int index) { stackIndex = index; }

    // The next free stack index, recorded as the stack of `type`.
    static int createStackIndex(SoType type);
    // Keeps a stack index for a class that registers later.
    static void reserveStackIndex() { ++nextStackIndex; }

    // The element of that stack, writable at the current depth.
    static SoElement* getElement(SoState* state, int stackIndex);
    // The current element of that stack, recorded in the open caches.
    static const SoElement* getConstElement(SoState* state, int stackIndex);
    // The same without recording it.
    static const SoElement* getConstElementNoCapture(SoState* state, int stackIndex);

    // Records this element in the open caches when a cache is open.
    void capture(SoState* state) const;
    virtual void captureThis(SoState* state) const;
    // Records the element this one covers (for elements whose push copies it).
    void captureBelow(SoState* state) const;
    // A new instance of this element's own type.
    SoElement* createSameType() const;

private:
    // A read of a stack the action did not enable.
    static const SoElement* notEnabled(SoState* state, int stackIndex);

    static inline SoType classTypeId = SoType::badType();
    static inline int nextStackIndex = 0;

    SoType typeId = SoType::badType();
    int stackIndex = -1;
    SoElement* nextInStack = nullptr;
    SoElement* nextFree = nullptr;
    SoElement* next = nullptr;
    int depth = 0;
};
