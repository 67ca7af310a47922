#include <scenecore/SoElement.h>
#include <scenecore/SoState.h>
#include <scenecore/SoType.h>

SoState::SoState(SoAction* owner, const SoTypeList& enabledElements)
    : action(owner), numStacks(SoElement::getNumStackIndices()) {
    stack.assign(static_cast<size_t>(numStacks), nullptr);
    for (int i = 0; i < enabledElements.getLength(); ++i) {
        SoType type = enabledElements.get(i);
        if (type.isBad()) continue;
        auto* elt = static_cast<SoElement*>(type.createInstance());
        if (elt == nullptr) continue;
        int index = elt->getStackIndex();
        // A class registered after this state's stacks were counted.
        if (index < 0 || index >= numStacks || stack[static_cast<size_t>(index)] != nullptr) {
            delete elt;
            continue;
        }
        elt->setDepth(0);
        stack[static_cast<size_t>(index)] = elt;
        elt->init(this);
        elt->setNext(topElement);
        elt->setNextInStack(nullptr);
        elt->setNextFree(nullptr);
        topElement = elt;
    }
    cacheOpen = FALSE;
    depth = 1;
}

SoState::~SoState() {
    pop();
    for (SoElement* elt : stack) {
        // From the bottom of the stack up through every instance kept for reuse.
        while (elt != nullptr && elt->getNextInStack() != nullptr) elt = elt->getNextInStack();
        while (elt != nullptr) {
            SoElement* above = elt->getNextFree();
            delete elt;
            elt = above;
        }
    }
}

SoElement* SoState::getElement(int stackIndex) {
    if (!isElementEnabled(stackIndex)) return nullptr;
    SoElement* current = stack[static_cast<size_t>(stackIndex)];
    if (current->getDepth() >= depth) return current;

    // Instances above the bottom are made once and reused by later pushes.
    SoElement* elt = current->getNextFree();
    if (elt == nullptr) {
        elt = static_cast<SoElement*>(current->getTypeId().createInstance());
        if (elt == nullptr) return nullptr;
        current->setNextFree(elt);
        elt->setNextInStack(current);
        elt->setNextFree(nullptr);
    }
    elt->setDepth(depth);
    elt->setNext(topElement);
    stack[static_cast<size_t>(stackIndex)] = elt;
    topElement = elt;
    elt->push(this);
    return elt;
}

void SoState::pop() {
    // The default elements at depth 0 stay whatever callers do.
    if (depth <= 0) return;
    --depth;
    // The elements that become current again learn which one leaves, while
    // the stacks still hold the leaving ones.
    for (SoElement* elt = topElement; elt != nullptr && elt->getDepth() > depth;
         elt = elt->getNext())
        elt->getNextInStack()->pop(this, elt);
    while (topElement != nullptr && topElement->getDepth() > depth) {
        stack[static_cast<size_t>(topElement->getStackIndex())] = topElement->getNextInStack();
        topElement = topElement->getNext();
    }
}

void SoState::print(FILE* fp) const {
    static const char line[] = "_________________________________________________________\n";
    std::fputs(line, fp);
    std::fputs("SoState\n", fp);
    std::fputs(line, fp);
    for (int i = 0; i < numStacks; ++i) {
        const SoElement* elt = stack[static_cast<size_t>(i)];
        if (elt == nullptr) continue;
        std::fprintf(fp, "  stack[%02d]:\n", i);
        for (; elt != nullptr; elt = elt->getNextInStack()) {
            std::fputs("    ", fp);
            elt->print(fp);
        }
    }
    std::fputs(line, fp);
}
