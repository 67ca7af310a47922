#include <playerscript/ScriptHeap.h>

#include <playercore/YpNode.h>

#include <playerbase/YpLog.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// Each block carries its size in front, so that the allocator knows what it
// gives back; 16 bytes keep the block aligned as malloc's is.
constexpr size_t kHeader = 16;
// Refusals in one call after which its memory counts as exhausted.
constexpr int kMaxRefusals = 32;
// Allocations between two looks at the clock.
constexpr uint32_t kTimeCheckMask = 255;
// Allocations a call may still make once its time is up.
constexpr int kGraceAllocations = 256;

size_t sizeOf(void* ptr) {
    size_t size;
    std::memcpy(&size, static_cast<char*>(ptr) - kHeader, sizeof size);
    return size;
}

void* finish(void* block, size_t size) {
    std::memcpy(block, &size, sizeof size);
    return static_cast<char*>(block) + kHeader;
}

}  // namespace

int ypScriptTimedOut(void* udata) {
    return udata && static_cast<ScriptHeap*>(udata)->checkTimeout() ? 1 : 0;
}

ScriptHost::~ScriptHost() = default;

ScriptClock::~ScriptClock() = default;

const ScriptClock& ScriptClock::steady() {
    struct Steady : ScriptClock {
        time_point now() const override { return std::chrono::steady_clock::now(); }
    };
    static const Steady clock;
    return clock;
}

ScriptHeap::ScriptHeap(const Limits& limits, ScriptHost* host)
    : limits_(limits), host_(host), clock_(limits.clock ? *limits.clock : ScriptClock::steady()) {
    ctx_ = duk_create_heap(&ScriptHeap::allocate, &ScriptHeap::reallocate, &ScriptHeap::release,
                           this, &ScriptHeap::fatal);
}

ScriptHeap::~ScriptHeap() {
    if (ctx_) duk_destroy_heap(ctx_);
    ctx_ = nullptr;
    releaseDroppedNodes();
    // Whatever no finalizer gave back (the heap is gone now).
    for (auto& [node, count] : held_)
        for (int i = 0; i < count; ++i) node->unref();
    held_.clear();
}

ScriptHeap* ScriptHeap::of(duk_context* ctx) {
    duk_memory_functions functions;
    duk_get_memory_functions(ctx, &functions);
    return static_cast<ScriptHeap*>(functions.udata);
}

// ---- memory

// Shrinking always succeeds. Growing fails past the limit, soon after the
// call's time is up (the error that says so still gets made), and once the
// call has met the limit many times: near the limit
// each refusal makes the interpreter collect and compact, which can free just
// enough to go on, so that a growing script would crawl instead of ending.
bool ScriptHeap::admits(size_t oldSize, size_t newSize) {
    if (newSize <= oldSize) return true;
    if ((++allocations_ & kTimeCheckMask) == 0) checkTimeout();
    if (exhausted_) return false;
    if (timedOut_) {
        if (graceAllocations_ == 0) return false;
        --graceAllocations_;
    }
    if (newSize - oldSize <= limits_.memoryBytes - inUse_) return true;
    limitReached_ = true;
    if (++refusals_ >= kMaxRefusals) exhausted_ = true;
    checkTimeout();
    return false;
}

void ScriptHeap::clearLimitReached() {
    limitReached_ = false;
    exhausted_ = false;
    refusals_ = 0;
}

void* ScriptHeap::allocate(void* udata, duk_size_t size) {
    auto* heap = static_cast<ScriptHeap*>(udata);
    if (size > heap->limits_.memoryBytes || !heap->admits(0, size)) return nullptr;
    void* block = std::malloc(kHeader + size);
    if (!block) return nullptr;
    heap->inUse_ += size;
    if (heap->inUse_ > heap->peak_) heap->peak_ = heap->inUse_;
    return finish(block, size);
}

void* ScriptHeap::reallocate(void* udata, void* ptr, duk_size_t size) {
    auto* heap = static_cast<ScriptHeap*>(udata);
    if (!ptr) return allocate(udata, size);
    if (size == 0) {
        release(udata, ptr);
        return nullptr;
    }
    const size_t old = sizeOf(ptr);
    if (size > heap->limits_.memoryBytes || !heap->admits(old, size)) return nullptr;
    void* block = std::realloc(static_cast<char*>(ptr) - kHeader, kHeader + size);
    if (!block) return nullptr;
    heap->inUse_ = heap->inUse_ - old + size;
    if (heap->inUse_ > heap->peak_) heap->peak_ = heap->inUse_;
    return finish(block, size);
}

void ScriptHeap::release(void* udata, void* ptr) {
    if (!ptr) return;
    auto* heap = static_cast<ScriptHeap*>(udata);
    heap->inUse_ -= sizeOf(ptr);
    std::free(static_cast<char*>(ptr) - kHeader);
}

// Only a fault of the interpreter gets here: every entry is protected.
void ScriptHeap::fatal(void*, const char* message) {
    if (YpLog::theLog)
        YpLog::theLog->error(kYpNoMessageId, "Script interpreter failed: %s",
                             message ? message : "");
    else
        std::fprintf(stderr, "Script interpreter failed: %s\n", message ? message : "");
    std::abort();
}

// ---- time budget

void ScriptHeap::startBudget() {
    budgetRunning_ = true;
    timedOut_ = false;
    pauses_ = 0;
    deadline_ = clock_.now() + std::chrono::milliseconds(limits_.budgetMs);
}

void ScriptHeap::stopBudget() {
    budgetRunning_ = false;
    timedOut_ = false;
    pauses_ = 0;
}

bool ScriptHeap::checkTimeout() {
    if (timedOut_) return true;
    if (!budgetRunning_ || pauses_ > 0) return false;
    timedOut_ = clock_.now() > deadline_;
    if (timedOut_) graceAllocations_ = kGraceAllocations;
    return timedOut_;
}

ScriptHeap::Pause::Pause(ScriptHeap* heap) : heap_(heap) {
    if (heap_->pauses_++ == 0) heap_->remaining_ = heap_->deadline_ - heap_->clock_.now();
}

ScriptHeap::Pause::~Pause() {
    if (--heap_->pauses_ == 0) heap_->deadline_ = heap_->clock_.now() + heap_->remaining_;
}

bool ScriptHeap::takeFatal(uint32_t* id) {
    if (!hasFatal_) return false;
    hasFatal_ = false;
    *id = fatalId_;
    return true;
}

// ---- nodes

void ScriptHeap::holdNode(YpNode* node) {
    if (!node) return;
    node->ref();
    ++held_[node];
}

void ScriptHeap::dropNode(YpNode* node) {
    auto it = held_.find(node);
    if (it == held_.end()) return;
    if (--it->second == 0) held_.erase(it);
    dropped_.push_back(node);
}

void ScriptHeap::releaseDroppedNodes() {
    // Releasing a node may run engine code that drops more.
    while (!dropped_.empty()) {
        YpNode* node = dropped_.back();
        dropped_.pop_back();
        node->unref();
    }
}
