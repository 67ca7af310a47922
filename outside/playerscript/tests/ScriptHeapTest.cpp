#include <playerscript/ScriptHeap.h>

#include <playercore/YpNode.h>

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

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

// sleepInPause(ms): engine work that takes that long.
duk_ret_t sleepInPause(duk_context* ctx) {
    const int ms = duk_to_int(ctx, 0);
    ScriptHeap::of(ctx)->callEngine(
        ctx, [ms] { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); });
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
    ScriptHeap heap({size_t(2) << 20, 60000});
    heap.startBudget();
    const auto start = Clock::now();
    bool timedOut = true;
    const std::string error = run(
        heap, "var a = []; while (true) a.push(new Array(1000).join('x') + a.length);", &timedOut);
    EXPECT_FALSE(error.empty());
    EXPECT_TRUE(heap.memoryExhausted());
    EXPECT_FALSE(timedOut);
    EXPECT_LT(Clock::now() - start, std::chrono::seconds(30));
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
        ScriptHeap heap({size_t(8) << 20, 100});
        heap.startBudget();
        const auto start = Clock::now();
        bool timedOut = false;
        const std::string error = run(heap, c.code, &timedOut);
        const auto took = Clock::now() - start;
        EXPECT_TRUE(timedOut);
        EXPECT_FALSE(heap.timedOut());
        EXPECT_FALSE(error.empty());
        EXPECT_GE(took, std::chrono::milliseconds(100));
        // Generous: a loaded machine may run the checks late, but the loop ends.
        EXPECT_LT(took, std::chrono::milliseconds(5000));
    }
}

TEST(ScriptHeapTest, EngineWorkDoesNotCountAgainstTheBudget) {
    ScriptHeap heap({size_t(8) << 20, 150});
    heap.protect([](duk_context* ctx) {
        duk_push_c_function(ctx, sleepInPause, 1);
        duk_put_global_string(ctx, "sleepInPause");
    });
    heap.startBudget();
    bool timedOut = true;
    EXPECT_EQ(run(heap, "for (var i = 0; i < 3; i++) sleepInPause(100);", &timedOut), "");
    EXPECT_FALSE(timedOut);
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
