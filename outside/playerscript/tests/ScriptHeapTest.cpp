#include "ManualScriptClock.h"

#include <playerscript/ScriptHeap.h>

#include <playercore/YpNode.h>

#include <gtest/gtest.h>

#include <chrono>
#include <string>

namespace {

using namespace std::chrono_literals;

// Evaluates code in a protected call; the error text when it throws. The
// call's budget ends before the error is read (*timedOut tells how it went).
std::string run(ScriptHeap& heap, const char* code, bool* timedOut = nullptr) {
    std::string error;
    const bool ok = heap.protect([code](duk_context* ctx) { duk_eval_string_noresult(ctx, code); });
    if (timedOut) *timedOut = heap.timedOut();
    heap.stopBudget();
    if (!ok) {
        error = duk_safe_to_string(heap.context(), -1);
        duk_pop(heap.context());
    }
    return error;
}

// The clock of engineWork(ms), engine work that takes that long.
ManualScriptClock* engineClock = nullptr;

duk_ret_t engineWork(duk_context* ctx) {
    const int ms = duk_to_int(ctx, 0);
    ScriptHeap::of(ctx)->callEngine(ctx,
                                    [ms] { engineClock->advance(std::chrono::milliseconds(ms)); });
    return 0;
}

TEST(ScriptHeapTest, AllocationsStopAtTheLimit) {
    ScriptHeap heap({size_t(2) << 20, 1000});
    ASSERT_NE(heap.context(), nullptr);
    const std::string error =
        run(heap, "var a = []; while (true) a.push('text number ' + a.length);");
    EXPECT_NE(error.find("alloc failed"), std::string::npos) << error;
    EXPECT_TRUE(heap.limitReached());
    EXPECT_LE(heap.peakBytes(), size_t(2) << 20);
    // The heap still works once the array is gone.
    heap.clearLimitReached();
    EXPECT_EQ(run(heap, "a = null; var b = [1, 2, 3].join();"), "");
    EXPECT_FALSE(heap.limitReached());
}

// Near the limit every refusal makes the interpreter collect and compact,
// which can free just enough to go on: such a script must still end soon.
TEST(ScriptHeapTest, AScriptThatKeepsMeetingTheLimitEnds) {
    // The clock stands still: the memory limit alone must end the call.
    ManualScriptClock clock;
    ScriptHeap heap({size_t(2) << 20, 60000, &clock});
    heap.startBudget();
    bool timedOut = true;
    const std::string error = run(
        heap, "var a = []; while (true) a.push(new Array(1000).join('x') + a.length);", &timedOut);
    EXPECT_FALSE(error.empty());
    EXPECT_TRUE(heap.memoryExhausted());
    EXPECT_FALSE(timedOut);
    heap.clearLimitReached();
    EXPECT_FALSE(heap.memoryExhausted());
}

TEST(ScriptHeapTest, EndlessLoopsStopWhenTheBudgetIsSpent) {
    const struct {
        const char* name;
        const char* code;
    } cases[] = {
        {"plain loop", "while (true) {}"},
        {"loop that catches", "while (true) { try { while (true) {} } catch (e) {} }"},
        {"loop with finally", "for (;;) { try { for (;;) {} } finally { continue; } }"},
        {"backtracking regular expression",
         "/(a+)+b/.test('aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaac')"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A millisecond passes at each look at the clock.
        ManualScriptClock clock(1ms);
        ScriptHeap heap({size_t(8) << 20, 100, &clock});
        heap.startBudget();
        bool timedOut = false;
        const std::string error = run(heap, c.code, &timedOut);
        EXPECT_TRUE(timedOut);
        EXPECT_FALSE(heap.timedOut());
        EXPECT_FALSE(error.empty());
        // Read at the start (0 ms) and at each check until the first one
        // past the deadline (101 ms); none after that.
        EXPECT_EQ(clock.reads(), 102);
    }
}

TEST(ScriptHeapTest, EngineWorkDoesNotCountAgainstTheBudget) {
    ManualScriptClock clock;
    engineClock = &clock;
    ScriptHeap heap({size_t(8) << 20, 150, &clock});
    heap.protect([](duk_context* ctx) {
        duk_push_c_function(ctx, engineWork, 1);
        duk_put_global_string(ctx, "engineWork");
    });
    heap.startBudget();
    EXPECT_TRUE(heap.protect([](duk_context* ctx) {
        duk_eval_string_noresult(ctx, "for (var i = 0; i < 3; i++) engineWork(100);");
    }));
    // 300 ms of engine work, none of the budget: the deadline is 150 ms on.
    clock.advance(150ms);
    EXPECT_FALSE(heap.checkTimeout());
    clock.advance(1ms);
    EXPECT_TRUE(heap.checkTimeout());
    heap.stopBudget();
    engineClock = nullptr;
}

TEST(ScriptHeapTest, HeldNodesAreReleasedWithTheHeap) {
    YpNode* node = new YpNode();
    node->ref();
    {
        ScriptHeap heap({size_t(8) << 20, 1000});
        heap.holdNode(node);
        heap.holdNode(node);
        heap.dropNode(node);
        EXPECT_EQ(node->getRefCount(), 3) << "dropped references go at the next release";
        heap.releaseDroppedNodes();
        EXPECT_EQ(node->getRefCount(), 2);
    }
    EXPECT_EQ(node->getRefCount(), 1);
    node->unref();
}

}  // namespace
