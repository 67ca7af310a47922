/*
 * Checks KxLGConnectionList by drawing into a RecordingCanvas and comparing the recorded
 * operations with exact pixels. The tests fill a list with taps of one timed effect, draw its
 * cells, taps or wires, and read back the operations or the list's own bounds. Where cells are
 * drawn, isLocal() is called after the last entry and before drawCells(), an order new tests
 * should keep. Every draw uses x = 100, top 20 and height 10, so without moments a time t lands at
 * x = 100 + t.
 */
#include <linkgraph/KxLGConnectionList.h>
#include <linkgraph/KxLGEffectRow.h>
#include <managers/KxResourceMgr.h>
#include <platformui/Canvas.h>

#include "KxLGFixture.h"

#include <utility>
#include <vector>

namespace {
using plat::ui::CanvasOp;
using plat::ui::Point;

class KxLGConnectionListTest : public KxLGTest {
protected:
    // The base SetUp() registers the LinkGraph strings that the wires test loads, so the override
    // has to keep calling it.
    void SetUp() override {
        KxLGTest::SetUp();
        e = timed(2);
    }
    KxLGTapSpecifier tap(KxEffect::TapType type) { return KxLGTapSpecifier(e, type); }
    // Keeps the strokes in drawing order, so tests may rely on fixed indexes and on back().
    // Direction counts as well: a line from bottom to top does not equal the same line from top to
    // bottom.
    static std::vector<std::pair<Point, Point>> lines(const plat::ui::RecordingCanvas& dc) {
        std::vector<std::pair<Point, Point>> out;
        for (const CanvasOp& op : dc.ops())
            if (op.op == "line") out.emplace_back(op.a, op.b);
        return out;
    }
    // Owned by the fixture, which destroys it in TearDown(); a test must not delete it.
    FxEffect* e = nullptr;
};
}  // namespace

TEST_F(KxLGConnectionListTest, StateTableDrivesTheCells) {
    using T = KxEffect::TapType;
    // The actions are compared as one whole sequence, so an extra step fails a case just as a
    // wrong one does. They are not one per entry: a lone start yields three and a lone stop two.
    struct Case {
        const char* name;
        std::vector<std::pair<T, long>> entries;
        std::vector<int> actions;
        bool local, runsOn;
    };
    const Case cases[] = {
        {"start then stop: one closed bar",
         {{KxEffect::TAP_START, 0}, {KxEffect::TAP_STOP, 60}},
         {7, 3, 2},
         true,
         false},
        {"start alone: a bar that runs on to the extent",
         {{KxEffect::TAP_START, 0}},
         {7, 9, 2},
         true,
         true},
        {"stop first: the bar was running before the output",
         {{KxEffect::TAP_STOP, 30}},
         {12, 2},
         true,
         false},
        {"start then end",
         {{KxEffect::TAP_START, 0}, {KxEffect::TAP_PSEUDO_A, 60}},
         {7, 1, 2},
         true,
         false},
        {"an end without a start: an arrowhead",
         {{KxEffect::TAP_STOP, 10}, {KxEffect::TAP_PSEUDO_A, 40}},
         {12, 5, 6},
         true,
         false},
        {"two bars are not local",
         {{KxEffect::TAP_START, 0},
          {KxEffect::TAP_STOP, 30},
          {KxEffect::TAP_PSEUDO_A, 40},
          {KxEffect::TAP_START, 60},
          {KxEffect::TAP_STOP, 90}},
         {7, 3, 5, 7, 3, 2},
         false,
         false},
        {"outputs draw nothing",
         {{KxEffect::TAP_START_TIME, 0}, {KxEffect::TAP_STOP_TIME, 20}},
         {6, 6, 6},
         true,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KxLGConnectionList list(nullptr);
        // A null result means the list refused the entry; the ASSERT then ends the whole test, not
        // just the current case.
        for (const auto& [type, time] : c.entries)
            ASSERT_NE(list.addConnection(time, tap(type), true), nullptr);
        // Both answers are read before anything is drawn, so they depend on the entries alone.
        EXPECT_EQ(list.isLocal(), c.local);
        EXPECT_EQ(list.getRunsOn(), c.runsOn);
        plat::ui::RecordingCanvas dc;
        // An extent of 90 puts the right edge at 100 + 90 = 190, where the latest entry in the
        // table, a stop at 90, still fits.
        list.drawCells(dc, 100, 90, 20, 10);
        EXPECT_EQ(list.getLastActions(), c.actions);
    }
}

TEST_F(KxLGConnectionListTest, ClosedBarIsABoxThenALineAtItsEnd) {
    KxLGConnectionList list(nullptr);
    list.addConnection(0, tap(KxEffect::TAP_START), true);
    list.addConnection(60, tap(KxEffect::TAP_STOP), true);
    list.isLocal();
    plat::ui::RecordingCanvas dc;
    list.drawCells(dc, 100, 90, 20, 10);
    ASSERT_FALSE(dc.ops().empty());
    EXPECT_EQ(dc.ops().front().op, "fillRect");
    // Left is 100 + 0, right is 100 + 60, and the bottom is 20 + 10.
    EXPECT_EQ(dc.ops().front().rect, (plat::ui::Rect{100, 20, 160, 30}));
    EXPECT_EQ(dc.ops().front().colour, KxLGConnectionList::barColour);
    // Comparing the full vector fixes the order, the direction and the number of strokes; the end
    // line comes last and runs upwards.
    const std::vector<std::pair<Point, Point>> expected = {
        {{100, 20}, {160, 20}},
        {{100, 20}, {100, 30}},
        {{100, 30}, {160, 30}},   // top, left, bottom
        {{160, 30}, {160, 20}}};  // the end
    EXPECT_EQ(lines(dc), expected);
    // The bounds follow the bar and not the extent, which would have given 190 on the right.
    EXPECT_EQ(list.getCellLeft(), 100);
    EXPECT_EQ(list.getCellRight(), 160);
    EXPECT_EQ(list.getMinX(), 100);
    EXPECT_EQ(list.getMaxX(), 160);
}

TEST_F(KxLGConnectionListTest, BarRunningOnHasABreakMarkToTheExtent) {
    KxLGConnectionList list(nullptr);
    list.addConnection(0, tap(KxEffect::TAP_START), true);
    list.isLocal();
    plat::ui::RecordingCanvas dc;
    list.drawCells(dc, 100, 90, 20, 10);
    // With no stop the bar runs from 100 to 190, so its middle is (100 + 190) / 2 = 145 and the
    // mark begins at 145 - 3 = 142.
    const auto drawn = lines(dc);
    // The mark sits mid-bar (C = 145) and rises 3 px out of the top edge.
    EXPECT_NE(std::find(drawn.begin(), drawn.end(), std::make_pair(Point{142, 20}, Point{142, 17})),
              drawn.end());
    // The top edge resumes 3 px past the middle, at 148, and carries on to the extent.
    EXPECT_NE(std::find(drawn.begin(), drawn.end(), std::make_pair(Point{148, 20}, Point{190, 20})),
              drawn.end());
    EXPECT_EQ(drawn.back(), std::make_pair(Point{190, 30}, Point{190, 20}));  // closing line
}

TEST_F(KxLGConnectionListTest, RunningBeforeTheOutputStartsFifteenPixelsLeft) {
    KxLGConnectionList list(nullptr);
    list.addConnection(30, tap(KxEffect::TAP_STOP), true);
    list.isLocal();
    plat::ui::RecordingCanvas dc;
    list.drawCells(dc, 100, 90, 20, 10);
    // The right edge is the stop, 100 + 30 = 130. The left edge is 100 - 15 = 85, so a cell may
    // reach left of the x passed to drawCells().
    EXPECT_EQ(dc.ops().front().rect, (plat::ui::Rect{85, 20, 130, 30}));
    EXPECT_EQ(list.getCellLeft(), 85);
}

TEST_F(KxLGConnectionListTest, ZeroDurationBarStartsWithALeftArrow) {
    KxLGConnectionList list(nullptr);
    list.setZeroDurationSeen(true);
    list.addConnection(0, tap(KxEffect::TAP_START), true);
    list.addConnection(60, tap(KxEffect::TAP_PSEUDO_A), true);
    list.isLocal();
    plat::ui::RecordingCanvas dc;
    list.drawCells(dc, 100, 90, 20, 10);
    const auto drawn = lines(dc);
    // Upper stroke of the arrow: from the top edge at x = 107 down to the tip at x = 102, which
    // lies at mid-height, 20 + 10 / 2 = 25.
    EXPECT_NE(std::find(drawn.begin(), drawn.end(), std::make_pair(Point{107, 20}, Point{102, 25})),
              drawn.end());
}

TEST_F(KxLGConnectionListTest, AddConnectionOrdersEqualTimesAndRefusesRepeats) {
    KxLGConnectionList list(nullptr);
    ASSERT_NE(list.addConnection(30, tap(KxEffect::TAP_STOP_TIME), true), nullptr);
    // The same tap at the same time is refused whichever side the flag asks for.
    EXPECT_EQ(list.addConnection(30, tap(KxEffect::TAP_STOP_TIME), false), nullptr);
    list.addConnection(30, tap(KxEffect::TAP_START), true);  // behind
    list.addConnection(30, tap(KxEffect::TAP_STOP), false);  // in front
    // The flag only decides between equal times: this entry is added with true, yet goes to the
    // front because 0 is less than 30.
    list.addConnection(0, tap(KxEffect::TAP_START_TIME), true);
    std::vector<std::pair<long, int>> order;
    for (auto* n = list.getFirst(); n != nullptr; n = n->next)
        order.emplace_back(n->time, n->tap.getTapType());
    const std::vector<std::pair<long, int>> expected = {{0, KxEffect::TAP_START_TIME},
                                                        {30, KxEffect::TAP_STOP},
                                                        {30, KxEffect::TAP_STOP_TIME},
                                                        {30, KxEffect::TAP_START}};
    EXPECT_EQ(order, expected);
}

TEST_F(KxLGConnectionListTest, MomentsWidenTheTimeline) {
    // The moments hold plain pointers to these nodes and the list gets a pointer to the moments,
    // so the declaration order lets each outlive its user.
    KxLGConnectionListNode own{tap(KxEffect::TAP_START_TIME), 0, nullptr, 0};
    KxLGConnectionListNode a{tap(KxEffect::TAP_STOP_TIME), 30, nullptr, 0};
    KxLGConnectionListNode b{tap(KxEffect::TAP_END_CYCLE_TIME), 30, nullptr, 0};
    const KxLGMoments moments{{0, {&own}}, {30, {&a, &b}}};
    KxLGConnectionList list(&moments);
    list.addConnection(0, tap(KxEffect::TAP_START), true);
    list.addConnection(90, tap(KxEffect::TAP_STOP), true);
    // Runs after the connections are in; it adds one TAP_PSEUDO_B marker per moment, whose width
    // is the extra room in pixels.
    list.addMoments();
    std::vector<std::pair<long, long>> markers;
    for (auto* n = list.getFirst(); n != nullptr; n = n->next)
        if (n->tap.getTapType() == KxEffect::TAP_PSEUDO_B) markers.emplace_back(n->time, n->width);
    // The moment with one node gets a width of 15, the moment with two nodes 45.
    EXPECT_EQ(markers, (std::vector<std::pair<long, long>>{{0, 15}, {30, 45}}));
    EXPECT_EQ(list.getFirst()->tap.getTapType(), KxEffect::TAP_PSEUDO_B);  // before the start

    list.isLocal();
    plat::ui::RecordingCanvas dc;
    list.drawCells(dc, 100, 120, 20, 10);
    // Everything after both moments is drawn 15 + 45 px further right: the
    // stop at 90 closes the bar at 100 + 90 + 60.
    EXPECT_EQ(lines(dc).back(), std::make_pair(Point{250, 30}, Point{250, 20}));
    // The widened bar passes the nominal right edge of 100 + 120 = 220, and the maximum follows
    // it.
    EXPECT_EQ(list.getMaxX(), 250);
}

TEST_F(KxLGConnectionListTest, UnwiredCycleEndShowsOnlyWhenAsked) {
    KxLGConnectionList list(nullptr);
    list.addConnection(30, tap(KxEffect::TAP_END_CYCLE_TIME), true);
    for (bool show : {false, true}) {
        SCOPED_TRACE(show);
        plat::ui::RecordingCanvas dc;
        list.drawTaps(dc, 100, 20, 10, show);
        std::vector<plat::ui::Rect> icons;
        for (const CanvasOp& op : dc.ops())
            if (op.op == "maskedImage") icons.push_back(op.rect);
        if (show) {
            ASSERT_EQ(icons.size(), 1u);
            // The tap is at 100 + 30 = 130 and its icon starts 5 px to the left.
            EXPECT_EQ(icons[0].left, 125);
            EXPECT_EQ(icons[0].top, 26);
        } else {
            EXPECT_TRUE(icons.empty());
        }
    }
}

TEST_F(KxLGConnectionListTest, WiresEndOnTheTargetRowsAndNameLogicInputs) {
    FxEffect* next = timed(1);
    FxEffect* counter = effect("LogicCounterEffect", {"inEvent", "reset"}, {"outEvent"}, 0);
    // Set before drawing, since the logic flag decides whether a wire gets a band line and whether
    // its input gets a label.
    counter->setIsLogicElement(1);
    wire(e, "stopTime", next, "start");
    wire(e, "stopTime", counter, "reset");
    (new KxLGEffectRow(next))->layout({60, 200}, true);
    (new KxLGEffectRow(counter))->layout({60, 300}, true);
    KxLGConnectionList list(nullptr);
    list.addConnection(60, tap(KxEffect::TAP_STOP_TIME), true);

    plat::ui::RecordingCanvas dc;
    list.drawWires(dc, 100, 20, 10);
    const auto drawn = lines(dc);
    // Down to each target row, doubled one pixel left; a band line only
    // for the effect that is not a logic element.
    ASSERT_EQ(drawn.size(), 5u + 4u);
    // The first target uses strokes 0 to 4 and the second starts at 5, so 1 and 6 are the matching
    // strokes of the two wires. They leave at mid-height, y = 25, and end 5 px below the row
    // positions 200 and 300.
    EXPECT_EQ(drawn[1], std::make_pair(Point{160, 25}, Point{160, 205}));
    EXPECT_EQ(drawn[6], std::make_pair(Point{160, 25}, Point{160, 305}));
    // The row is found through the effect's "Row" data; its left bound is now the x of the wire,
    // 100 + 60.
    EXPECT_EQ(dynamic_cast<KxLGEffectRow*>(next->getGenericData(QbString("Row")))->getLeftBound(),
              160);

    // Drops the wire strokes, so the counts below cover drawTaps() alone.
    dc.clearOps();
    list.drawTaps(dc, 100, 20, 10, false);
    std::vector<std::pair<Point, std::string>> texts;
    int icons = 0;
    for (const CanvasOp& op : dc.ops()) {
        if (op.op == "text") texts.emplace_back(op.a, op.text);
        if (op.op == "maskedImage") ++icons;
    }
    QbString reset;
    KxResourceMgr::loadString(QbString("LinkGraph"), 19, reset);
    ASSERT_EQ(texts.size(), 1u);
    // The icon starts at 160 - 5 = 155 and the label 11 px further on, 9 px below the counter
    // row's position of 300. The timed target gets no label, hence a single text.
    EXPECT_EQ(texts[0].first, (Point{155 + 11, 309}));
    EXPECT_EQ(texts[0].second, std::string(QbCharString(reset)));
    EXPECT_EQ(icons, 3);  // an arrowhead at each target, then the tap itself
}
