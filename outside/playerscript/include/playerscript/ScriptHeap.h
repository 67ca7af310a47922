#pragma once
// One Duktape heap with the bounds a world's script runs under: an allocator
// that refuses to hold more than the memory limit, a time budget per call on
// the steady clock (paused while the engine works for the script), protected
// entry, and the engine nodes that objects of the heap keep referenced.

#include <duktape.h>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <unordered_map>
#include <vector>

class YpExecutionContext;
class YpNode;

// What the objects of a heap need from the script that owns it.
class ScriptHost {
public:
    virtual ~ScriptHost();
    // An eventOut variable (or an element of it) was assigned.
    virtual void slotChanged(int slot) = 0;
    // The scene of the script, null without one.
    virtual YpExecutionContext* getScene() = 0;
};

// The clock a heap measures its time budget on: the steady clock, unless a
// test hands the heap a manual one (tests/ManualScriptClock.h).
class ScriptClock {
public:
    using time_point = std::chrono::steady_clock::time_point;
    virtual ~ScriptClock();
    virtual time_point now() const = 0;
    static const ScriptClock& steady();
};

class ScriptHeap {
public:
    struct Limits {
        size_t memoryBytes = size_t(32) << 20;
        int budgetMs = 1000;
        // What budgetMs is measured on; null: the steady clock.
        const ScriptClock* clock = nullptr;
    };

    explicit ScriptHeap(const Limits& limits, ScriptHost* host = nullptr);
    // Destroys the heap (finalizers run), then drops the nodes still held.
    ~ScriptHeap();
    ScriptHeap(const ScriptHeap&) = delete;
    ScriptHeap& operator=(const ScriptHeap&) = delete;

    // Null when the heap could not be created.
    duk_context* context() const { return ctx_; }
    static ScriptHeap* of(duk_context* ctx);
    ScriptHost* getHost() const { return host_; }
    const Limits& getLimits() const { return limits_; }

    // Runs fn(ctx) as a protected call that takes the top nargs values of
    // the stack (they start at index 0 inside): true when it returned, false
    // when it threw, with the error value on top of the stack then (the
    // caller pops it). Nothing else is left on the stack.
    template <class Fn>
    bool protect(Fn&& fn, duk_idx_t nargs = 0) {
        using Body = std::remove_reference_t<Fn>;
        auto call = [](duk_context* ctx, void* data) -> duk_ret_t {
            (*static_cast<Body*>(data))(ctx);
            return 0;
        };
        if (duk_safe_call(ctx_, call, &fn, nargs, 1) == DUK_EXEC_SUCCESS) {
            duk_pop(ctx_);
            return true;
        }
        return false;
    }

    // ---- memory
    size_t bytesInUse() const { return inUse_; }
    size_t peakBytes() const { return peak_; }
    // An allocation was refused since the last clear.
    bool limitReached() const { return limitReached_; }
    // The running call kept running into the limit (collections no longer
    // make room for long): the heap refuses its allocations until it ends.
    bool memoryExhausted() const { return exhausted_; }
    void clearLimitReached();

    // ---- time budget of one call (a call that has used it up gets no more
    // memory either, so that native work inside the interpreter ends too)
    void startBudget();
    void stopBudget();
    // The running call has used up its budget (stays so until stopBudget).
    bool timedOut() const { return timedOut_; }
    // Checked by the interpreter every few hundred thousand instructions.
    bool checkTimeout();
    // Time spent while a Pause lives does not count.
    class Pause {
    public:
        explicit Pause(ScriptHeap* heap);
        ~Pause();
        Pause(const Pause&) = delete;
        Pause& operator=(const Pause&) = delete;

    private:
        ScriptHeap* heap_;
    };

    // Runs engine work for the script (a Browser call, an event sent through
    // an SFNode) inside a native function: the time budget pauses, and a
    // fatal error of the player (a thrown message id) turns into a script
    // error here, to be thrown on by the entry that started the call.
    template <class Fn>
    void callEngine(duk_context* ctx, Fn&& fn) {
        bool stopped = false;
        {
            Pause pause(this);
            try {
                fn();
            } catch (uint32_t id) {
                fatalId_ = id;
                hasFatal_ = true;
                stopped = true;
            }
        }
        if (stopped) (void)duk_error(ctx, DUK_ERR_ERROR, "the player stopped");
    }
    // The id of a fatal error met in engine work since the last take.
    bool takeFatal(uint32_t* id);

    // ---- engine nodes held by objects of the heap (one reference each)
    void holdNode(YpNode* node);
    // The reference is dropped at the next releaseDroppedNodes, outside any
    // garbage collection.
    void dropNode(YpNode* node);
    void releaseDroppedNodes();

private:
    static void* allocate(void* udata, duk_size_t size);
    static void* reallocate(void* udata, void* ptr, duk_size_t size);
    static void release(void* udata, void* ptr);
    static void fatal(void* udata, const char* message);
    bool admits(size_t oldSize, size_t newSize);

    Limits limits_;
    ScriptHost* host_;
    duk_context* ctx_ = nullptr;
    size_t inUse_ = 0;
    size_t peak_ = 0;
    bool limitReached_ = false;
    bool exhausted_ = false;
    int refusals_ = 0;
    uint32_t allocations_ = 0;

    bool budgetRunning_ = false;
    bool timedOut_ = false;
    int graceAllocations_ = 0;
    int pauses_ = 0;
    const ScriptClock& clock_;
    ScriptClock::time_point deadline_;
    std::chrono::steady_clock::duration remaining_{};

    bool hasFatal_ = false;
    uint32_t fatalId_ = 0;

    std::unordered_map<YpNode*, int> held_;
    std::vector<YpNode*> dropped_;
};
