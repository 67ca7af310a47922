#pragma once
// The traversal state of one action: a stack of elements per element
// family, pushed and popped by groups and separators. An element is copied
// only when a node writes it at a new depth; reads while a cache is being
// built are recorded in that cache.

#include <cstdio>
#include <vector>

#include <scenecore/SbBasic.h>

class SoAction;
class SoElement;
class SoTypeList;

class SoState {
public:
    // One default element per enabled type (bad types are skipped), at depth 0.
    SoState(SoAction* action, const SoTypeList& enabledElements);
    ~SoState();
    SoState(const SoState&) = delete;
    SoState& operator=(const SoState&) = delete;

    SoAction* getAction() const { return action; }

    // The element of that stack, writable at the current depth; null when
    // the stack is not enabled.
    SoElement* getElement(int stackIndex);
    // The current element of that stack, or null; no copy, no capture.
    const SoElement* getConstElement(int stackIndex) const {
        return isElementEnabled(stackIndex) ? stack[static_cast<size_t>(stackIndex)] : nullptr;
    }
    SoElement* getElementNoPush(int stackIndex) const {
        return isElementEnabled(stackIndex) ? stack[static_cast<size_t>(stackIndex)] : nullptr;
    }

    void push() { ++depth; }
    void pop();
    int getDepth() const { return depth; }

    void setCacheOpen(SbBool flag) { cacheOpen = flag; }
    SbBool isCacheOpen() const { return cacheOpen; }

    SbBool isElementEnabled(int stackIndex) const {
        return stackIndex >= 0 && stackIndex < numStacks &&
               stack[static_cast<size_t>(stackIndex)] != nullptr;
    }

    // Each enabled stack with its elements, from the top down.
    void print(FILE* fp) const;

private:
    SoAction* action;
    int depth = 0;
    std::vector<SoElement*> stack;
    int numStacks = 0;
    SoElement* topElement = nullptr;
    SbBool cacheOpen = FALSE;
};
