/*
 * Checks how a sequence, the graph entry for one element, chooses its outputs, lays them out,
 * answers clicks and names logic inputs. The tests share one pattern: build an element with chosen
 * taps, attach a sequence to it, wire listeners if needed, then call resetOutputs before reading
 * any output. layout comes after that, because widths, origins and click positions are derived
 * from the outputs just built. Outputs are identified by packed tap ids, which are turned back
 * into effects and names through the fixture's meta manager.
 */
#include <linkgraph/KxLGEffectRow.h>
#include <linkgraph/KxLGSequence.h>
#include <managers/KxResourceMgr.h>

#include "KxLGFixture.h"

#include <string>

namespace {
std::string str(const QbString& s) { return static_cast<const char*>(QbCharString(s)); }
// Expected labels are read from the same string resource the product uses, so these tests do not
// depend on the wording of the strings.
std::string lgString(unsigned int id) {
    QbString text;
    KxResourceMgr::loadString(QbString("LinkGraph"), id, text);
    return str(text);
}

class KxLGSequenceTest : public KxLGTest {
protected:
    // Goes from tap id back to tap name through the meta manager, so an id that packs the wrong
    // element or index shows up here as a wrong name.
    std::vector<std::string> outputNames(const KxLGSequence& s) {
        std::vector<std::string> names;
        for (uint32_t i = 0; i < s.getOutputTapCount(); ++i)
            names.push_back(str(KxLGTapSpecifier(s.getOutputTapId(i), &meta).getTapName()));
        return names;
    }
    // The tap names and numOutputs are set from the same count and must agree: splitter(3)
    // declares outEvent0 to outEvent2 and sets numOutputs to 3.
    FxEffect* splitter(int outputs) {
        std::vector<std::string> names;
        for (int i = 0; i < outputs; ++i) names.push_back("outEvent" + std::to_string(i));
        FxEffect* e = effect("LogicSplitterEffect", {"inEvent", "next"}, names, 0);
        e->setIsLogicElement(1);
        e->numOutputs.setValue(outputs);
        return e;
    }
};
}  // namespace

TEST_F(KxLGSequenceTest, OutputsFollowTheElementKind) {
    struct Case {
        const char* name;
        FxEffect* element;
        std::vector<std::string> outputs;
        std::vector<long> bitmaps;
        // An index into the output list, not a tap index. For the mouse initiator 1 means
        // clickTime, the second name in outputs; it stays 0 even when the list is empty.
        unsigned long collapsed;
    };
    // The taps are declared in a different order from the expected outputs, so a sequence that
    // merely copied the tap order would fail. isOver is also expected to be left out.
    FxEffect* mouse = effect("MouseInitiator", {},
                             {"exitTime", "clickTime", "enterTime", "releaseTime", "isOver"}, 0);
    FxEffect* timer = effect("TimerInitiator", {}, {"beginCycleTime"}, 0);
    FxEffect* counter = effect("LogicCounterEffect", {"inEvent"}, {"outEvent"}, 0);
    counter->setIsLogicElement(1);
    FxEffect* plain = timed(1);
    const Case cases[] = {
        {"mouse initiator: table order, not tap order",
         mouse,
         {"enterTime", "clickTime", "releaseTime", "exitTime"},
         {1005, 1006, 1004, 1003},
         1},
        {"on-load initiator", onLoad(), {"loadTime"}, {1002}, 0},
        {"timer initiator", timer, {"beginCycleTime"}, {1058}, 0},
        {"splitter of three",
         splitter(3),
         {"outEvent0", "outEvent1", "outEvent2"},
         {1085, 1078, 1079},
         0},
        {"other logic element", counter, {"outEvent"}, {1071}, 0},
        {"plain effect: no outputs", plain, {}, {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* sequence = new KxLGSequence(c.element);  // the element owns it
        sequence->resetOutputs();
        EXPECT_EQ(outputNames(*sequence), c.outputs);
        // Bitmaps are compared by position with the names above. The splitter's ids do not run in
        // sequence, so they cannot be computed from the output index.
        std::vector<long> bitmaps;
        for (uint32_t i = 0; i < sequence->getOutputTapCount(); ++i)
            bitmaps.push_back(sequence->getOutput(i)->getBitmapId());
        EXPECT_EQ(bitmaps, c.bitmaps);
        EXPECT_EQ(sequence->getCollapsedOutput(), c.collapsed);
    }
}

TEST_F(KxLGSequenceTest, CollapsedMouseInitiatorShowsClickTime) {
    FxEffect* mouse =
        effect("MouseInitiator", {}, {"enterTime", "clickTime", "releaseTime", "exitTime"}, 0);
    auto* sequence = new KxLGSequence(mouse);
    sequence->setExpanded(false);
    sequence->resetOutputs();
    // A collapsed sequence is 20 before its one visible output plus 20 after it, although the
    // element has four outputs.
    EXPECT_EQ(sequence->layout({300, 5}), 40);
    long x = 0;
    // The point lies far right of the sequence, which spans 300 to 340, yet the collapsed output
    // is still found. x comes back as an absolute position: 300 plus the origin 20.
    const uint32_t id = sequence->findOutputAtPoint({900, 50}, x, {});
    EXPECT_EQ(str(KxLGTapSpecifier(id, &meta).getTapName()), "clickTime");
    EXPECT_EQ(x, 320);
}

TEST_F(KxLGSequenceTest, TapIdPacksElementIndexAndDirection) {
    // Bit 31 marks an output, the next seven bits hold the tap index and the low 24 bits the
    // element number: 0x80000000 + (3 << 24) + 5.
    EXPECT_EQ(KxLGTapSpecifier::makeId(5, 3, KxLGTapSpecifier::Output), 0x83000005u);
    EXPECT_EQ(KxLGTapSpecifier::makeId(5, 3, KxLGTapSpecifier::Input), 0x03000005u);
    // Nothing that would alias another tap gets an id.
    EXPECT_EQ(KxLGTapSpecifier::makeId(0x1000000u, 0, KxLGTapSpecifier::Output),
              KxLGTapSpecifier::noId);
    // 128 does not fit in seven bits; shifted by 24 it would land on the direction bit. In the
    // same way element 0x1000000 above would spill into the index and read as element 0, tap 1.
    EXPECT_EQ(KxLGTapSpecifier::makeId(5, 128, KxLGTapSpecifier::Output), KxLGTapSpecifier::noId);
    EXPECT_EQ(KxLGTapSpecifier::makeId(5, -2, KxLGTapSpecifier::Output), KxLGTapSpecifier::noId);

    FxEffect* e = timed(1);
    const KxLGTapSpecifier stopTime(e, KxEffect::TAP_STOP_TIME);
    const uint32_t id = stopTime.getId();
    // The shift binds tighter than the bitwise or, so this is the element number, tap index 1 and
    // the output bit.
    EXPECT_EQ(id, e->getId()->getIdNum() | 1u << 24 | 0x80000000u);
    const KxLGTapSpecifier back(id, &meta);
    EXPECT_EQ(back.getEffect(), e);
    EXPECT_TRUE(back == stopTime);
    EXPECT_EQ(back.getTapType(), KxEffect::TAP_STOP_TIME);
    // A pseudo tap has no id, so it cannot make the round trip that stopTime makes above.
    EXPECT_EQ(KxLGTapSpecifier(e, KxEffect::TAP_PSEUDO_A).getId(), KxLGTapSpecifier::noId);
}

TEST_F(KxLGSequenceTest, LayoutOfExpandedAndCollapsedSequences) {
    auto* sequence = new KxLGSequence(splitter(2));
    sequence->resetOutputs();
    // Neither output is wired, so both have time 0 and only the gaps count: 20 before the first,
    // 20 between them and 20 after the last. Origins are measured from the sequence's left edge,
    // hence 20 and not 120.
    EXPECT_EQ(sequence->layout({100, 5}), 60);
    EXPECT_EQ(sequence->getOutputOrigin(0), 20);
    EXPECT_EQ(sequence->getOutputOrigin(1), 40);
    EXPECT_EQ(sequence->getSize().width, 60);
    EXPECT_EQ(sequence->getSize().height, 32000);
    EXPECT_EQ(sequence->getSpacing(), 60);

    sequence->setExpanded(false);
    EXPECT_EQ(sequence->layout({100, 5}), 40);
    // Collapsing puts the second output at the same origin as the first, instead of at 40.
    EXPECT_EQ(sequence->getOutputOrigin(1), 20);
}

TEST_F(KxLGSequenceTest, WiredOutputGetsTwoSecondsOnlyForNonLogicListeners) {
    FxEffect* load = onLoad();
    FxEffect* counter = effect("LogicCounterEffect", {"inEvent"}, {"outEvent"}, 0);
    counter->setIsLogicElement(1);
    auto* sequence = new KxLGSequence(load);
    wire(load, "loadTime", counter, "inEvent");
    sequence->resetOutputs();
    // A logic listener adds no time to the output, but it still leaves a moment at 0, which is
    // enough to make the moments expandable.
    EXPECT_EQ(sequence->getOutputTime(0), 0);
    ASSERT_EQ(sequence->getOutputMoments(0)->count(0), 1u);
    EXPECT_TRUE(sequence->hasExpandableMoments());

    wire(load, "loadTime", timed(1), "start");
    // Wiring does not update the outputs by itself, so they are rebuilt. The logic listener is
    // still connected; one other listener beside it is enough for two seconds, 60 at 30 per
    // second.
    sequence->resetOutputs();
    EXPECT_EQ(sequence->getOutputTime(0), 60);
    EXPECT_EQ(sequence->layout({0, 0}), 20 + 60 + 20);
}

TEST_F(KxLGSequenceTest, MomentsBoxTurnsItselfOffWhenNothingIsLeft) {
    auto* sequence = new KxLGSequence(onLoad());
    sequence->resetOutputs();
    // Nothing is wired to loadTime, so there are no moments to show and the request to expand them
    // does not stick.
    sequence->setMomentsExpanded(true);
    EXPECT_FALSE(sequence->hasExpandableMoments());
    EXPECT_FALSE(sequence->areMomentsExpanded());
    // Run as a display toggle: not kept as a visible step, no layout asked.
    EXPECT_EQ(cmds.getUserVisibleCmdCount(), 0u);
    EXPECT_EQ(host.sizeDirty, 0);
}

TEST_F(KxLGSequenceTest, ClickCodes) {
    FxEffect* load = onLoad();
    auto* sequence = new KxLGSequence(load);
    wire(load, "loadTime", timed(1), "start");
    sequence->resetOutputs();
    const int width = static_cast<int>(sequence->layout({200, 5}));
    // The right-edge cases below are computed from this width: 20 + 60 + 20, with the 60 coming
    // from the wired listener. Starting at 200, the edge is at 300, so 303 still hits and 304
    // misses.
    ASSERT_EQ(width, 100);
    struct Case {
        const char* name;
        plat::ui::Point at;
        long code;
    };
    const Case cases[] = {
        {"expand box", {205, 10}, 1},
        {"moments box", {200 + width - 14, 10}, 2},
        {"right edge, 3 px beyond", {200 + width + 3, 200}, 3},
        {"right edge, 4 px beyond", {200 + width + 4, 200}, 0},
        {"output icon", {222, 13}, 4},
        {"nothing", {260, 200}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // handleClickDown may move the point it is given, so each case works on a copy.
        plat::ui::Point p = c.at;
        EXPECT_EQ(sequence->handleClickDown(p), c.code);
    }
    plat::ui::Point p{222, 13};
    ASSERT_EQ(sequence->handleClickDown(p), 4);
    EXPECT_EQ(p, (plat::ui::Point{220, 11}));  // moved onto the icon
    // Output codes start at 4, so 4 stands for output 0. Lower codes name parts of the sequence
    // itself and have no tap.
    EXPECT_EQ(sequence->convertClickCodeToTapId(4), sequence->getOutputTapId(0));
    EXPECT_EQ(sequence->convertClickCodeToTapId(3), KxLGTapSpecifier::noId);

    // Handling code 1 collapses the sequence through the command manager, which is why one
    // executed command is counted.
    sequence->handleClickCode(1);
    EXPECT_FALSE(sequence->isExpanded());
    EXPECT_EQ(cmds.getNumExecuted(), 1u);
}

TEST_F(KxLGSequenceTest, LogicInputsAreShownByTheirStrings) {
    FxEffect* andElement =
        effect("LogicAndEffect", {"inEvent0", "inEvent2", "reset", "inEventX", "other"}, {}, 0);
    FxEffect* selector = effect("LogicSelectorEffect", {"next", "inEvent"}, {}, 0);
    struct Case {
        const char* name;
        FxEffect* element;
        // Position in the element's own input list, not the number in the tap's name: input 1 of
        // the and element is inEvent2, shown with 3 because the displayed number is one higher
        // than the one in the name.
        long input;
        std::string shown;
    };
    const Case cases[] = {
        {"numbered inputs count from one", andElement, 1, lgString(16) + " 3"},
        {"the first numbered input", andElement, 0, lgString(16) + " 1"},
        {"table entry", andElement, 2, lgString(19)},
        {"not a number: left alone", andElement, 3, "inEventX"},
        {"not in the table", andElement, 4, "other"},
        {"selector's own table", selector, 0, lgString(20)},
        {"plain inEvent", selector, 1, lgString(16)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(str(getDisplayableNameForLogicTap(c.element, c.input)), c.shown);
    }
}
