/*
 * Keeps one stack of bindable nodes per kind, whose top is the bound node, and tells nodes when
 * they gain or lose that place. Registering a kind makes its stack and puts a built-in default
 * node on it. While a scene loads, offerInitial adds at most one candidate above a lone default,
 * and finishInitialBinding then sends the notices. After that, bind, unbind and remove reorder the
 * stacks until clear shuts them down.
 */
#include <playercore/YpBindStacks.h>

#include <playercore/YpBindableNode.h>
#include <playercore/YpExecutionContext.h>

#include <algorithm>

YpBindStacks::YpBindStacks(YpExecutionContext* scene) : scene_(scene) {}

YpBindStacks::~YpBindStacks() { clear(); }

void YpBindStacks::initializeTypes() {
    // The position in this list is the bind type number, and registerType drops a default node
    // that reports another number, so the order matters.
    static const char* const names[kNumBindTypes] = {
        "Background",      "Fog", "Viewpoint", "CameraLocus", "AvatarLocus", "NavigationInfo",
        "FrontToBackGroup"};
    for (int i = 0; i < kNumBindTypes; ++i) registerType(i, names[i]);
}

void YpBindStacks::registerType(int bindType, const char* typeName) {
    if (bindType < 0 || bindType >= kNumBindTypes) return;
    if (stacks_.size() < size_t(kNumBindTypes)) stacks_.resize(size_t(kNumBindTypes));
    if (stacks_[size_t(bindType)]) return;
    // The stack exists before the default node is made: its constructor
    // registers the same kind and must find it.
    stacks_[size_t(bindType)] = std::make_unique<Stack>();
    YpNode* made = scene_ ? scene_->createBuiltinNode(typeName) : nullptr;
    if (!made) return;
    // This reference is kept for as long as the node serves as default; clear gives it back.
    made->ref();
    auto* node = dynamic_cast<YpBindableNode*>(made);
    if (!node || node->bindType() != bindType) {
        made->unref();  // a kind whose class is not built yet keeps an empty stack
        return;
    }
    // Must come before bind, which refuses a node that is not live.
    node->setLive(1);
    bind(node, 1);
}

YpBindStacks::Stack* YpBindStacks::stackOf(YpBindableNode* node) const {
    const int i = node ? node->bindType() : -1;
    return i >= 0 && size_t(i) < stacks_.size() ? stacks_[size_t(i)].get() : nullptr;
}

// Moves the node to the top without leaving a second entry: with D, A, B on the stack, binding A
// tells B it is unbound and leaves D, B, A. Binding the top node again sends it onBound but no
// onUnbound. Returns 0 if nothing was done.
int YpBindStacks::bind(YpBindableNode* node, int initial) {
    Stack* stack = stackOf(node);
    if (!stack || !enabled_ || !node->isLive()) return 0;
    const int reason = initial ? kReasonInitial : kReasonSetBind;
    if (!stack->empty()) {
        if (stack->back() != node) stack->back()->onUnbound(reason);
        auto it = std::find(stack->begin(), stack->end(), node);
        if (it != stack->end()) stack->erase(it);
    }
    stack->push_back(node);
    node->onBound(reason);
    return 1;
}

void YpBindStacks::unbind(YpBindableNode* node) {
    Stack* stack = stackOf(node);
    // The last node cannot be unbound, so a kind that has a bound node does not lose it this way.
    if (!stack || !enabled_ || stack->size() < 2) return;
    auto it = std::find(stack->begin(), stack->end(), node);
    if (it == stack->end()) return;
    const bool wasTop = stack->back() == node;
    if (wasTop) node->onUnbound(kReasonUnbound);
    // The notice may have changed the stack: look again.
    it = std::find(stack->begin(), stack->end(), node);
    if (it != stack->end()) stack->erase(it);
    if (wasTop && !stack->empty()) stack->back()->onBound(kReasonUnbound);
}

// Called from the node's destructor, so the node itself gets no notice; only a node that becomes
// top is told.
void YpBindStacks::remove(YpBindableNode* node) {
    Stack* stack = stackOf(node);
    if (!stack) return;
    auto it = std::find(stack->begin(), stack->end(), node);
    if (it == stack->end()) return;
    // A node being destroyed never stays behind, whatever the stack's size.
    const bool wasTop = it + 1 == stack->end();
    stack->erase(it);
    if (wasTop && !stack->empty()) stack->back()->onBound(kReasonReleased);
}

void YpBindStacks::offerInitial(YpBindableNode* node) {
    Stack* stack = stackOf(node);
    // The size test lets in the first live node offered for each kind; later offers find two
    // entries and are ignored. No notice is sent yet.
    if (collecting_ && stack && stack->size() == 1 && stack->back() != node) stack->push_back(node);
}

void YpBindStacks::finishInitialBinding() {
    collecting_ = false;
    for (auto& stack : stacks_) {
        if (!stack) continue;
        if (stack->size() >= 2) stack->front()->onUnbound(kReasonInitial);
        if (!stack->empty()) stack->back()->onBound(kReasonInitial);
    }
}

YpBindableNode* YpBindStacks::getTop(int bindType) const {
    if (bindType < 0 || size_t(bindType) >= stacks_.size() || !stacks_[size_t(bindType)] ||
        stacks_[size_t(bindType)]->empty())
        return nullptr;
    return stacks_[size_t(bindType)]->back();
}

int YpBindStacks::getStackSize(int bindType) const {
    if (bindType < 0 || size_t(bindType) >= stacks_.size() || !stacks_[size_t(bindType)]) return 0;
    return int(stacks_[size_t(bindType)]->size());
}

void YpBindStacks::clear() {
    // Switched off first, because setLive(0) below can call back into unbind, which must then do
    // nothing.
    enabled_ = false;
    for (auto& stack : stacks_) {
        if (!stack) continue;
        // Only the default node at the bottom is held by the stack.
        if (!stack->empty()) {
            YpBindableNode* bottom = stack->front();
            stack->clear();
            bottom->setLive(0);
            bottom->unref();
        }
        stack.reset();
    }
}
