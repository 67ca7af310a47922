/*
 * Checks the times the graph derives by searching backwards from a tap, through wires and effect
 * durations, to the initiator output that sets it off. Some tests go through rows, which run that
 * search and store the results as entry times, output extents and moments in timeline units.
 * Others drive the search directly and read seconds. The on-load initiator must be set up before
 * either, since it is where the paths end. The last tests cover the comparator, the path set and
 * the memory pools the search is built on, and two queries that rows answer about their
 * connections.
 */
#include <linkgraph/KxLGEffectRow.h>
#include <linkgraph/KxLGSearch.h>
#include <linkgraph/KxLGSequence.h>

#include "KxLGFixture.h"

#include <vector>

namespace {
// One arrival at the load output: the seconds from that output firing to the searched tap firing,
// and whether the path ran through an effect wired to itself.
struct Reached {
    float time;
    bool selfLoop;
};

class KxLGTimingTest : public KxLGTest {
protected:
    // The on-load initiator with its sequence, first in the sequence list.
    KxLGSequence* loadSequence(long scale = 30) {
        // Stored in the fixture because search recognises the end of a path by this effect; a test
        // must call loadSequence before search.
        load = onLoad();
        auto* sequence = new KxLGSequence(load);
        // The scale is timeline units per second: at 30, two seconds are 60 units.
        sequence->setTimeScale(scale);
        top.addSequenceEffect(load);
        return sequence;
    }
    // One layout's timing pass: reset the outputs, then build every row.
    void build(KxLGSequence* sequence, const std::vector<KxLGEffectRow*>& rows) {
        // The outputs must be rebuilt before the rows, since building a row raises the output
        // times and adds moments to them. A later reset would go back to what the wires alone
        // give.
        sequence->resetOutputs();
        for (KxLGEffectRow* row : rows) row->buildConnections();
    }
    // Every time the root tap reaches the load output.
    std::vector<Reached> search(const KxLGTapSpecifier& root, float minimum) {
        const uint32_t output = KxLGTapSpecifier(load, KxLGTapSpecifier::Output, 0L).getId();
        std::vector<Reached> found;
        KxLGSearch s(root, false, minimum);
        // pop hands out the pending node with the smallest time and returns null when none is
        // left. A node at the load output is recorded but not expanded, so its path ends there;
        // other nodes are expanded to queue whatever can trigger them.
        while (KxLGGraphNode* node = s.pop()) {
            if (node->getTap().getId() == output)
                found.push_back({node->getTime(), node->isThroughSelfLoop()});
            else
                s.expand(node);
        }
        return found;
    }
    static std::vector<long> entryTimes(const KxLGEffectRow& row, KxEffect::TapType type) {
        std::vector<long> times;
        // Entries are kept in one list per connection, so the lists are walked together. Taps with
        // a negative index are skipped, which leaves the effect's real taps.
        for (const auto& [id, list] : row.getConnections())
            for (auto* n = list->getFirst(); n != nullptr; n = n->next)
                if (n->tap.getTapType() == type && n->tap.getTapIndex() >= 0)
                    times.push_back(n->time);
        return times;
    }

    FxEffect* load = nullptr;
};
}  // namespace

TEST_F(KxLGTimingTest, ChainedEffectStartsAfterTheFirstOneStops) {
    KxLGSequence* sequence = loadSequence(30);
    FxEffect* e1 = timed(2);
    FxEffect* e2 = timed(1);
    wire(load, "loadTime", e1, "start");
    wire(e1, "stopTime", e2, "start");
    auto* row1 = new KxLGEffectRow(e1);
    auto* row2 = new KxLGEffectRow(e2);
    build(sequence, {row1, row2});

    EXPECT_EQ(entryTimes(*row1, KxEffect::TAP_START), (std::vector<long>{0}));
    EXPECT_EQ(entryTimes(*row1, KxEffect::TAP_STOP_TIME), (std::vector<long>{60}));
    EXPECT_EQ(entryTimes(*row2, KxEffect::TAP_START), (std::vector<long>{60}));
    EXPECT_EQ(entryTimes(*row2, KxEffect::TAP_STOP_TIME), (std::vector<long>{90}));
    // E2 starts at 2 s: ceil(2) s plus two seconds of room.
    EXPECT_EQ(sequence->getOutputTime(0), 4 * 30);
    // E1's stopTime has wires, so its entry is a moment of the output.
    EXPECT_EQ(sequence->getOutputMoments(0)->count(60), 1u);
}

// At 20 units per second, 2.5 s is 50 units and rounds up to 3 s, or 60. A start there asks for
// two more seconds, 100 in total; a stopTime alone does not. E1's own start at 0 asks for just 40,
// so it does not decide either case.
TEST_F(KxLGTimingTest, ExtentRoundsUpAndStartsGetTwoSecondsMore) {
    struct Case {
        const char* name;
        bool withFollower;
        long extent;
    };
    const Case cases[] = {
        {"a start 2.5 s later", true, 3 * 20 + 2 * 20},
        {"only a stopTime 2.5 s later", false, 3 * 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KxLGSequence* sequence = loadSequence(20);
        FxEffect* e1 = timed(2.5f);
        wire(load, "loadTime", e1, "start");
        std::vector<KxLGEffectRow*> rows{new KxLGEffectRow(e1)};
        if (c.withFollower) {
            FxEffect* e2 = timed(0.5f);  // ends at 3 s: its start decides
            wire(e1, "stopTime", e2, "start");
            rows.push_back(new KxLGEffectRow(e2));
        }
        build(sequence, rows);
        EXPECT_EQ(entryTimes(*rows[0], KxEffect::TAP_STOP_TIME), (std::vector<long>{50}));
        if (c.withFollower) {
            EXPECT_EQ(entryTimes(*rows[1], KxEffect::TAP_START), (std::vector<long>{50}));
        }
        EXPECT_EQ(sequence->getOutputTime(0), c.extent);
        // The next case adds a new on-load initiator, which has to be the first in the sequence
        // list again.
        top.removeSequenceEffect(load);
    }
}

// The search starts at E2's start and goes back through E1's stopTime to whatever triggers E1, so
// the time found is the length E1 is taken to have. A duration of 0 is not simply a very short
// one: 0.01 s is raised to the minimum of 1/30 s, while 0 becomes 3 s.
TEST_F(KxLGTimingTest, DurationRules) {
    struct Case {
        const char* name;
        float duration, easeOut;
        float reached;  // when E2's start fires after the load output
    };
    const Case cases[] = {
        {"a long effect counts 99 s", 150, 0, 99},
        {"a short effect counts one pixel", 0.01f, 0, 1.0f / 30},
        {"an effect without duration counts 3 s", 0, 0, 3},
        {"a looping effect is reached through its stop", -1, 0.5f, 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        loadSequence(30);
        FxEffect* e1 = timed(c.duration, 0, c.easeOut);
        FxEffect* e2 = timed(1);
        // A negative duration means the effect loops without an end, so its stopTime cannot be
        // reached from its start. It follows the stop input instead, after the ease-out of 0.5 s.
        wire(load, "loadTime", e1, c.duration < 0 ? "stop" : "start");
        wire(e1, "stopTime", e2, "start");
        // The minimum is one timeline unit in seconds at the scale of 30 set above.
        const std::vector<Reached> found =
            search(KxLGTapSpecifier(e2, KxEffect::TAP_START), 1.0f / 30);
        ASSERT_EQ(found.size(), 1u);
        EXPECT_NEAR(found[0].time, c.reached, 1e-5);
        top.removeSequenceEffect(load);
    }
}

TEST_F(KxLGTimingTest, ZeroDurationOfTheSearchedEffectIsReported) {
    loadSequence(30);
    FxEffect* show = timed(0);
    wire(load, "loadTime", show, "start");
    // The search is driven by hand here because the fixture's helper does not give access to the
    // search object, whose flag is read at the end.
    KxLGSearch s(KxLGTapSpecifier(show, KxEffect::TAP_PSEUDO_A), false, 1.0f / 30);
    // Stays at -1 if the load output is never reached, so the check below cannot pass by accident.
    float reached = -1;
    while (KxLGGraphNode* node = s.pop()) {
        if (node->getTap().getEffect() == load)
            reached = node->getTime();
        else
            s.expand(node);
    }
    EXPECT_FLOAT_EQ(reached, 3.0f);
    EXPECT_TRUE(s.zeroDurationSeen());
}

// The effect loops with a cycle of 2 s and its endCycleTime restarts it. The first arrival comes
// straight from the load output at 0, the second goes once round the loop and adds one cycle. The
// loop is followed just once; otherwise the search would find 4, 6 and so on without end.
TEST_F(KxLGTimingTest, SelfLoopIsReachedTwiceTheSecondTimeMarked) {
    loadSequence(30);
    FxEffect* e = timed(-1, 2);
    wire(load, "loadTime", e, "start");
    wire(e, "endCycleTime", e, "start");
    const std::vector<Reached> found = search(KxLGTapSpecifier(e, KxEffect::TAP_START), 1.0f / 30);
    ASSERT_EQ(found.size(), 2u);
    EXPECT_FLOAT_EQ(found[0].time, 0);
    EXPECT_FALSE(found[0].selfLoop);
    EXPECT_FLOAT_EQ(found[1].time, 2);
    EXPECT_TRUE(found[1].selfLoop);
}

// The end of a cycle is placed at the shorter of cycle and duration: 4 against 3 gives 3, and 2
// against 3 gives 2. When the cycle does not end within the run, it is placed only if something is
// wired to endCycleTime, so the last case expects no arrival.
TEST_F(KxLGTimingTest, CycleEndOfTheSearchedEffect) {
    struct Case {
        const char* name;
        float cycle, duration;
        bool wired;
        std::vector<float> reached;
    };
    const Case cases[] = {
        {"a cycle longer than the run ends with it", 4, 3, true, {3}},
        {"a shorter cycle ends on time", 2, 3, false, {2}},
        {"a cycle covering the run, unwired: not placed", 4, 3, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        loadSequence(30);
        FxEffect* e = timed(c.duration, c.cycle);
        wire(load, "loadTime", e, "start");
        if (c.wired) wire(e, "endCycleTime", timed(1), "start");
        std::vector<float> times;
        for (const Reached& r : search(KxLGTapSpecifier(e, KxEffect::TAP_END_CYCLE_TIME), 0.001f))
            times.push_back(r.time);
        // Exact comparison works because 2 and 3 are represented exactly as floats.
        EXPECT_EQ(times, c.reached);
        top.removeSequenceEffect(load);
    }
}

// The search does not go back from beginCycleTime to the effect's start, so E2 never reaches the
// load output although the wires connect them.
TEST_F(KxLGTimingTest, BeginCycleTimeEndsThePath) {
    loadSequence(30);
    FxEffect* e1 = timed(2);
    FxEffect* e2 = timed(1);
    wire(load, "loadTime", e1, "start");
    wire(e1, "beginCycleTime", e2, "start");
    EXPECT_TRUE(search(KxLGTapSpecifier(e2, KxEffect::TAP_START), 0.001f).empty());
}

TEST(KxLGSearchPartsTest, ComparatorToleratesOneMicrosecond) {
    // These pools are static and shared with the other tests, so each test that uses them starts
    // by resetting them.
    KxLGMiniSet::mygAllocator.reset();
    KxLGGraphNode::mygAllocator.reset();
    KxLGGraphNode a(nullptr, 1.0f, KxLGTapSpecifier(), false);
    KxLGGraphNode b(nullptr, 1.0000001f, KxLGTapSpecifier(), false);
    KxLGGraphNode c(nullptr, 1.00001f, KxLGTapSpecifier(), false);
    const KxLGGraphNodeComparator compare;
    // The two times differ by about 0.0000001, below the tolerance, and count as equal. c is
    // 0.00001 later, so it is ordered after a.
    EXPECT_EQ(compare(&a, &b), 0);
    EXPECT_EQ(compare(&a, &c), -1);
    EXPECT_EQ(compare(&c, &a), 1);
}

// A set holds 64 keys. A false result from insert means there is no room, not that the key is a
// duplicate: a key already present still gives true in a full set. The caller then makes a new set
// on top of the full one; lookups go through the chain, while the older set stays unchanged and
// can still serve other paths.
TEST(KxLGSearchPartsTest, MiniSetChainsWhenFull) {
    KxLGMiniSet::mygAllocator.reset();
    auto* first = new KxLGMiniSet(nullptr);
    // Ids of 65 distinct taps, as a path through them would insert.
    std::vector<uint32_t> keys;
    for (uint32_t k = 1; k <= 65; ++k)
        keys.push_back(KxLGTapSpecifier::makeId(k, 1, KxLGTapSpecifier::Output));
    for (size_t i = 0; i < 64; ++i) EXPECT_TRUE(first->insert(keys[i]));
    EXPECT_FALSE(first->insert(keys[64]));
    EXPECT_TRUE(first->insert(keys[3]));  // already there
    auto* second = new KxLGMiniSet(first);
    EXPECT_TRUE(second->insert(keys[64]));
    for (uint32_t key : keys) EXPECT_TRUE(second->isMember(key)) << key;
    EXPECT_FALSE(first->isMember(keys[64]));
    // The keys run from 0x81000001 to 0x81000041, so this value is in neither set.
    EXPECT_FALSE(second->isMember(0xDEADBEEFu));
}

TEST(KxLGSearchPartsTest, PoolsReuseTheirBlocks) {
    // Two slots per block, so the third allocation forces a second block.
    KxLGAllocList<KxLGConnectionListNode> pool(2);
    void* a = pool.newAlloc();
    void* b = pool.newAlloc();
    void* c = pool.newAlloc();
    EXPECT_EQ(pool.getBlockCount(), 2);
    // Slots are handed out from the end of a block: a is the upper slot of the first block and b
    // the one directly below it.
    EXPECT_EQ(static_cast<char*>(a), static_cast<char*>(b) + sizeof(KxLGConnectionListNode));
    // A reset keeps the blocks and starts again at the first, so the same three addresses come
    // back in the same order and the count stays at 2. Pointers obtained earlier must not be used
    // after it, since their memory is handed out again.
    pool.reset();
    EXPECT_EQ(pool.newAlloc(), a);  // blocks are used from their last slot down
    EXPECT_EQ(pool.newAlloc(), b);
    EXPECT_EQ(pool.newAlloc(), c);
    EXPECT_EQ(pool.getBlockCount(), 2);
}

TEST_F(KxLGTimingTest, AllRoadsLeadToRomeOnlyWhenEveryPathComesFromIt) {
    loadSequence(30);
    FxEffect* rome = timed(1);
    FxEffect* middle = timed(1);
    FxEffect* target = timed(1);
    wire(rome, "stopTime", middle, "start");
    wire(middle, "stopTime", target, "start");
    // buildConnections is not called, so the answer follows the wires as they are at each call.
    // That is why the wire added further down changes the result for the same row.
    auto* row = new KxLGEffectRow(target);
    EXPECT_TRUE(row->allRoadsLeadToRome(target));  // itself, without a search
    EXPECT_TRUE(row->allRoadsLeadToRome(rome));
    EXPECT_FALSE(row->allRoadsLeadToRome(timed(1)));  // never reached
    // A second way in from an initiator spoils it, even though rome is reached.
    wire(load, "loadTime", target, "start");
    EXPECT_FALSE(row->allRoadsLeadToRome(rome));
}

TEST_F(KxLGTimingTest, ConnectionsNotInSelectionLookThroughSelectedEffects) {
    FxEffect* outside = timed(1);
    FxEffect* picked = timed(1);
    FxEffect* target = timed(1);
    wire(outside, "stopTime", picked, "start");
    wire(picked, "stopTime", target, "start");
    // With the middle effect selected, its stopTime is not reported; the query goes on to what
    // triggers that effect and returns the stopTime of the unselected one before it.
    selection.select(picked, false);
    auto* row = new KxLGEffectRow(target);
    std::vector<KxLGTapSpecifier> taps;
    row->findConnectionsNotInSelection(KxEffect::TAP_START, taps);
    ASSERT_EQ(taps.size(), 1u);
    EXPECT_TRUE(taps[0] == KxLGTapSpecifier(outside, KxEffect::TAP_STOP_TIME));
}
