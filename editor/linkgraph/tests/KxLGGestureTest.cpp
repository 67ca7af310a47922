/*
 * Drives the wiring view with simulated pointer events and checks what a finished gesture leaves
 * behind: wires, durations, assets, sequence order, undo entries, status texts and erased
 * feedback. A test builds effects and links, calls paint so that rows get places and hit areas,
 * finds its press points through the rows' own hit tests, then sends press, move and release to a
 * window. That window converts them to document points, selects the element under a press and
 * hands them to the view. It is also the view's host, so captures, cursors, texts and feedback
 * drawing come back to it and are kept for the assertions.
 */
#include <framework/KxWire.h>
#include <linkgraph/KxLGAssetRow.h>
#include <linkgraph/KxLGEffectRow.h>
#include <linkgraph/KxLGHost.h>
#include <linkgraph/KxLGRowList.h>
#include <linkgraph/KxLGSequence.h>
#include <linkgraph/KxLGTapId.h>
#include <linkgraph/KxLGTopLevel.h>
#include <managers/KxResourceMgr.h>
#include <platformui/Canvas.h>
#include <platformui/Menu.h>
#include <platformui/Window.h>
#include <platformui_testing/Harness.h>
#include <scenecore/SoSFInt32.h>

#include "KxLGEditFixture.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

using plat::ui::MouseAction;
using plat::ui::Point;

namespace {
// The wiring view's window as the tests drive it: pointer events in window
// pixels, the element under a press selected as the view would, feedback
// and status texts recorded.
class WiringTestWindow : public plat::ui::Window, public KxLGHost {
public:
    void setSizeDirty() override {}
    void setLayoutDirty() override {}
    // The count lets a test see that a gesture asked for a new layout. The window exists before
    // SetUp gives it a view, hence the null check.
    void updateLayout() override {
        ++layouts;
        if (view != nullptr) view->layout();
    }
    Point getScrollOrigin() const override { return scroll; }
    void setCapture(bool on) override {
        if (on)
            captureMouse();
        else
            releaseMouse();
    }
    void setCursor(unsigned int id) override { cursorId = id; }
    plat::ui::Window* getWindow() const override { return const_cast<WiringTestWindow*>(this); }
    plat::ui::Canvas* getFeedbackCanvas() override { return &canvas; }
    // Reaches beyond x = 3000, where the scans for taps stop, so a point found by them lies inside
    // the client area.
    plat::ui::Rect getClientRect() const override { return {0, 0, 4000, 4000}; }
    // Builds its own string from the text, so the history outlives the caller's buffer. Clearing
    // the status line arrives as an empty text and is stored like the others, which is why tests
    // expect the last entry to be empty once a gesture has ended.
    void setStatusText(const char* text) override { status.emplace_back(text); }

    KxLGTopLevel* view = nullptr;
    KxSelectionMgr* selection = nullptr;
    // Stays at zero in these tests, so window and document points have the same numbers and a
    // point found on a row can be sent as a mouse position unchanged.
    Point scroll{0, 0};
    plat::ui::RecordingCanvas canvas;
    std::vector<std::string> status;
    unsigned int cursorId = 0;
    int layouts = 0;

protected:
    bool onMouse(const plat::ui::MouseEvent& event) override {
        const uint32_t flags = KxLGTopLevel::flagsOf(event.mods);
        Point at = view->toDocument(event.at);
        switch (event.action) {
            case MouseAction::LeftDown: {
                KxSelectableElement* element = view->getElementAtPoint(at);
                // An element that is already selected is left alone: selecting it again with false
                // would start a new selection and drop the other members before the drag begins.
                if (element != nullptr && !selection->elementIsSelected(element)) {
                    selection->beginChangeSelection();
                    selection->select(element, false);
                    selection->endChangeSelection();
                }
                // Capture is taken before the view sees the press and given back only after it has
                // handled the release, so the view has the pointer for the whole gesture.
                setCapture(true);
                view->handleClickDown(flags, at, element);
                return true;
            }
            case MouseAction::Move: view->handleMouseMove(flags, at); return true;
            case MouseAction::LeftUp:
                view->handleClickUp(flags, at);
                setCapture(false);
                return true;
            default: return false;
        }
    }
};

// A logic element with numbered inputs, and an effect whose end can be
// dragged.
class FxNumbered : public FxEffect {
public:
    // The count is published as the property "numInputs", separately from the list of input names.
    // A count of 0 beside a single inEvent gives a menu with one unnumbered entry; a count of 12
    // gives entries numbered 1 to 12.
    FxNumbered(KxMetaMgr* meta, const std::string& kind, const std::vector<std::string>& inputs,
               int count)
        : FxEffect(meta, kind, inputs, {"outEvent"}, 1) {
        numInputs.setValue(count);
        getPropertyTable().addEntry(QbString("numInputs"), &numInputs);
        setIsLogicElement(1);
    }
    SoSFInt32 numInputs;
};

class FxStretchy : public FxEffect {
public:
    explicit FxStretchy(KxMetaMgr* meta)
        : FxEffect(meta, "FxStretchyEffect", {"start", "stop"},
                   {"startTime", "stopTime", "beginCycleTime", "endCycleTime"}, 1) {}
    // Answering 1 is what makes the end draggable: a control press on stopTime then changes the
    // duration. setDuration writes the same field that the tests preset directly.
    int canSetDuration() const override { return 1; }
    void setDuration(float seconds) override { duration = seconds; }
};

class KxLGGestureTest : public KxLGEditTest {
protected:
    // The base fixture's view is replaced by one that has this window as its host. The new view is
    // built while the old one still exists, so the window points at a live view during
    // construction. The assignment then destroys the old view, and window.view has to be set again
    // or it would dangle.
    void SetUp() override {
        KxLGEditTest::SetUp();
        window.view = view.get();
        window.selection = &selection;
        view = std::make_unique<KxLGTopLevel>(&meta, &window);
        window.view = view.get();
    }

    // Lays out and paints, as the window does before the user can press;
    // painting places the rows' hit areas.
    void paint() {
        view->layout();
        // The drawing itself is thrown away; only what painting does to the rows matters here.
        plat::ui::RecordingCanvas screen;
        view->draw(screen);
    }
    void mouse(MouseAction action, Point at, plat::ui::Mods mods = {}) {
        window.userMouse({action, at, mods, 0});
    }
    // Press, move by `step`, then release at `to`.
    void drag(Point from, Point step, Point to, plat::ui::Mods mods = {}) {
        // The first move decides whether the press becomes a drag: a step of {2, 3} is still a
        // click, {3, 3} is enough. The target then gets a move of its own before the release, so
        // the view has tracked the pointer there when the button goes up.
        mouse(MouseAction::LeftDown, from, mods);
        mouse(MouseAction::Move, {from.x + step.x, from.y + step.y}, mods);
        mouse(MouseAction::Move, to, mods);
        mouse(MouseAction::LeftUp, to, mods);
    }
    // A point on the effect row's tap, found by its own hit test.
    Point outputTap(KxEffect* e, const char* name) {
        KxLGEffectRow* row = dynamic_cast<KxLGEffectRow*>(e->getGenericData("Row"));
        // Scans from the left, 5 pixels below the row's top, until the row reports the wanted tap
        // id, and so returns the leftmost point that hits. It needs a painted row. Without a row
        // or a hit it records a failure but lets the test go on with {0, 0}, since a function that
        // returns a value cannot use the fatal assertions.
        const long want = tap(e, name, true);
        for (int x = 0; row != nullptr && x < 3000; ++x) {
            Point at{x, row->getLocation().y + 5};
            if (row->handleClickDown(at) == want) return at;
        }
        ADD_FAILURE() << "no output tap " << name;
        return {};
    }
    Point inputTap(KxEffect* e, const char* name) {
        KxLGEffectRow* row = dynamic_cast<KxLGEffectRow*>(e->getGenericData("Row"));
        // Same scan as outputTap, but through handleClickUp: wires start where the button goes
        // down on an output and end where it comes up on an input, and the row tests the two
        // separately.
        const long want = tap(e, name, false);
        for (int x = 0; row != nullptr && x < 3000; ++x) {
            Point at{x, row->getLocation().y + 5};
            if (row->handleClickUp(at) == want) return at;
        }
        ADD_FAILURE() << "no input tap " << name;
        return {};
    }
    // A point on the effect's row but on none of its taps.
    Point awayFromTaps(KxEffect* e) {
        auto* row = dynamic_cast<KxLGEffectRow*>(e->getGenericData("Row"));
        const plat::ui::Rect box = row->getBoundingBox();
        for (int x = box.left; x < box.right; ++x) {
            // Both hit tests work on copies, so the point returned is the one scanned whatever
            // they do to their argument. It must miss outputs and inputs alike (-1 from both) and
            // still belong to the effect in the view's eyes, because a drop there is what opens
            // the menu of inputs.
            Point at{x, row->getLocation().y + 5}, down = at, up = at;
            if (view->getElementAtPoint(at) == e && row->handleClickDown(down) == -1 &&
                row->handleClickUp(up) == -1)
                return at;
        }
        ADD_FAILURE() << "no point away from the taps";
        return {};
    }
    // Expects the next menu and answers the entry at `choose`.
    void answerMenu(std::vector<plat::ui::Menu::Entry>& seen, size_t choose) {
        // The handler keeps a reference to seen, so the vector must live until the menu has been
        // shown. An index past the last entry answers 0, the same as closing the menu without a
        // choice: with 2 entries, 99 dismisses it.
        harness.onMenu([&seen, choose](const plat::ui::Menu& menu, Point) {
            seen = menu.entries();
            return choose < seen.size() ? int(seen[choose].id) : 0;
        });
    }

    // An asset of the document with its row in the root row list.
    KxAsset* assetWithRow() {
        KxAsset* a = leaf();
        // The pointer is not kept because the row is found again through the asset's "Row" data.
        // Both checks let the helper accept an asset that already has a row or is already listed,
        // without adding it twice.
        if (a->getGenericData("Row") == nullptr) new KxLGAssetRow(a);
        if (!view->getRootRowList()->contains(a))
            view->getRootRowList()->addElement(a, KxLGRowList::atEnd);
        return a;
    }
    int rowTop(KxSelectableElement* e) {
        // Requires an element with a row, and a layout before the call, as the location comes from
        // there. The cast result is used unchecked.
        return dynamic_cast<KxLGWidget*>(e->getGenericData("Row"))->getLocation().y;
    }

    plat::ui::testing::Harness harness;
    WiringTestWindow window;
};

TEST_F(KxLGGestureTest, DragFromOutputToInputWiresInOneStep) {
    FxEffect* load = initiatorFx();
    FxEffect* a = timedFx();
    FxEffect* b = timedFx();
    // Both effects start on load, so b's input already has a trigger that the new wire must
    // displace.
    link(load, "loadTime", a, "start");
    link(load, "loadTime", b, "start");
    paint();
    const Point from = outputTap(a, "stopTime");
    const Point to = inputTap(b, "start");

    drag(from, {2, 3}, from);  // never past the threshold
    EXPECT_FALSE(linked(a, "stopTime", b, "start"));
    EXPECT_TRUE(window.canvas.feedback().empty());

    drag(from, {3, 3}, to);
    EXPECT_TRUE(linked(a, "stopTime", b, "start"));
    EXPECT_FALSE(linked(load, "loadTime", b, "start"));  // replaced in the same step
    EXPECT_TRUE(window.canvas.feedback().empty());       // the band is erased
    EXPECT_EQ(undoLabel(), linkGraphString(13));
    // One undo has to remove the new wire and bring back the old one, which shows that both
    // changes were recorded as a single command.
    undo();
    EXPECT_FALSE(linked(a, "stopTime", b, "start"));
    EXPECT_TRUE(linked(load, "loadTime", b, "start"));
}
TEST_F(KxLGGestureTest, ShiftKeepsTheInputsOtherTrigger) {
    FxEffect* load = initiatorFx();
    FxEffect* a = timedFx();
    FxEffect* b = timedFx();
    link(load, "loadTime", a, "start");
    link(load, "loadTime", b, "start");
    paint();
    // The same drag as without shift, which would have removed the load trigger; with shift the
    // new wire joins it.
    drag(outputTap(a, "stopTime"), {3, 3}, inputTap(b, "start"), {.shift = true});
    EXPECT_TRUE(linked(a, "stopTime", b, "start"));
    EXPECT_TRUE(linked(load, "loadTime", b, "start"));
}

TEST_F(KxLGGestureTest, DropOnACounterAwayFromItsTapsOffersItsInputs) {
    FxEffect* load = initiatorFx();
    FxEffect* a = timedFx();
    auto* counter = static_cast<FxEffect*>(
        adopt(new FxNumbered(&meta, "LogicCounterEffect", {"inEvent", "reset"}, 0)));
    link(load, "loadTime", a, "start");
    link(load, "loadTime", counter, "inEvent");
    paint();
    std::vector<plat::ui::Menu::Entry> seen;
    // Index 2 is the entry after the separator, the reset input. The drop is made without shift,
    // yet the load trigger on inEvent survives, because only wires on the chosen input are
    // replaced.
    answerMenu(seen, 2);
    drag(outputTap(a, "stopTime"), {3, 3}, awayFromTaps(counter));
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0].text, linkGraphString(16));
    EXPECT_TRUE(seen[1].separator);
    EXPECT_EQ(seen[2].text, linkGraphString(19));
    EXPECT_TRUE(linked(a, "stopTime", counter, "reset"));
    EXPECT_TRUE(linked(load, "loadTime", counter, "inEvent"));
}

TEST_F(KxLGGestureTest, SelectorWithTwelveInputsOffersEveryOne) {
    FxEffect* load = initiatorFx();
    FxEffect* a = timedFx();
    std::vector<std::string> inputs;
    for (int i = 0; i < 12; ++i) inputs.push_back("inEvent" + std::to_string(i));
    for (const char* name : {"next", "prev", "random", "first", "last"}) inputs.push_back(name);
    auto* selector =
        static_cast<FxEffect*>(adopt(new FxNumbered(&meta, "LogicSelectorEffect", inputs, 12)));
    link(load, "loadTime", a, "start");
    link(load, "loadTime", selector, "next");
    paint();

    struct Choice {
        size_t entry;
        const char* input;
    };
    // One choice from each side of the separator. Indexes 0 to 11 are the numbered inputs, 12 is
    // the separator and 13 to 17 are the five named ones, 18 entries in all. Labels count from 1,
    // so entry 11 reads 12 but wires inEvent11. Entry 17 skips the separator and lands on the 17th
    // input, last.
    for (const Choice& c : {Choice{11, "inEvent11"}, Choice{17, "last"}}) {
        SCOPED_TRACE(c.input);
        std::vector<plat::ui::Menu::Entry> seen;
        answerMenu(seen, c.entry);
        drag(outputTap(a, "stopTime"), {3, 3}, awayFromTaps(selector), {.shift = true});
        ASSERT_EQ(seen.size(), 18u);
        for (size_t i = 0; i < 12; ++i)
            EXPECT_EQ(seen[i].text, linkGraphString(16) + " " + std::to_string(i + 1));
        EXPECT_TRUE(seen[12].separator);
        EXPECT_EQ(seen[13].text, linkGraphString(20));
        EXPECT_EQ(seen[17].text, linkGraphString(24));
        EXPECT_EQ(seen[17].id, 18);
        EXPECT_TRUE(linked(a, "stopTime", selector, c.input));
    }
}

TEST_F(KxLGGestureTest, DismissedMenuMakesNoWire) {
    FxEffect* load = initiatorFx();
    FxEffect* a = timedFx();
    FxEffect* b = timedFx();
    link(load, "loadTime", a, "start");
    link(load, "loadTime", b, "start");
    paint();
    std::vector<plat::ui::Menu::Entry> seen;
    answerMenu(seen, 99);
    drag(outputTap(a, "stopTime"), {3, 3}, awayFromTaps(b));
    EXPECT_EQ(seen.size(), 2u);  // start and stop
    EXPECT_EQ(a->getNumOutputWires(), 0u);
    // A dismissed menu must not leave an empty step in the undo history either.
    EXPECT_EQ(undoneCommands(), 0u);
}

TEST_F(KxLGGestureTest, ControlDragOfTheEndSetsTheDuration) {
    FxEffect* load = initiatorFx();
    auto* a = static_cast<FxEffect*>(adopt(new FxStretchy(&meta)));
    a->duration = 1;
    link(load, "loadTime", a, "start");
    paint();
    const Point end = outputTap(a, "stopTime");
    // The effect lasts 1 second, so its start lies 30 pixels left of the pressed end. The drag
    // finishes at zero + 75, which is 45 pixels right of the press: 1 + 45 / 30 = 2.5 seconds.
    const int zero = end.x - 30;  // 30 pixels per second
    mouse(MouseAction::LeftDown, end, {.ctrl = true});
    // Control settles the kind of gesture at the press itself, before any movement.
    EXPECT_EQ(view->getGesture(), KxLGTopLevel::gestureDuration);
    mouse(MouseAction::Move, {end.x + 5, end.y}, {.ctrl = true});
    mouse(MouseAction::Move, {zero + 75, end.y}, {.ctrl = true});
    ASSERT_FALSE(window.status.empty());
    EXPECT_EQ(window.status.back(), "Duration:  2.500 seconds");
    mouse(MouseAction::LeftUp, {zero + 75, end.y}, {.ctrl = true});
    EXPECT_FLOAT_EQ(a->getDuration(), 2.5f);
    EXPECT_EQ(undoLabel(), linkGraphString(26));
    EXPECT_EQ(window.status.back(), "");
    EXPECT_TRUE(window.canvas.feedback().empty());
    undo();
    EXPECT_FLOAT_EQ(a->getDuration(), 1.0f);
}

// A sequence spanning under a second: its time scale still moves in steps
// of 10 pixels per second.
TEST_F(KxLGGestureTest, TimeScaleOfAShortSequenceMovesInSteps) {
    FxEffect* load = initiatorFx();
    FxEffect* a = timedFx(0.5f);
    link(load, "loadTime", a, "start");
    paint();
    KxLGSequence* sequence = KxLGTopLevel::getSequence(load);
    // Its output spans 0.5 s at 30 pixels per second.
    sequence->setOutputTime(0, 15);
    // The new output time only reaches the sequence's width through another layout. The assertion
    // after it makes sure that 15 pixels remain once the spacing is taken off.
    sequence->layout(sequence->getLocation());
    ASSERT_EQ(sequence->getSize().width - sequence->getSpacing(), 15);
    const Point edge{sequence->getLocation().x + sequence->getSize().width,
                     sequence->getLocation().y + 15};
    ASSERT_EQ(view->getElementAtPoint(edge), load);
    mouse(MouseAction::LeftDown, edge);
    ASSERT_EQ(view->getGesture(), KxLGTopLevel::gestureTimeScale);
    // Moves one pixel at a time so that no step can be jumped over. Over half a second, 10 pixels
    // per second amount to 5 pixels of width, so 60 pixels leave room for several steps.
    for (int dx = 5; dx <= 60; ++dx) mouse(MouseAction::Move, {edge.x + dx, edge.y});
    std::vector<long> scales;
    for (const std::string& text : window.status) {
        long scale = 0;
        if (std::sscanf(text.c_str(), "Time Scale: %ld", &scale) == 1) scales.push_back(scale);
    }
    ASSERT_GE(scales.size(), 3u);
    // Neighbouring reports must differ by exactly 10, so a move that leaves the scale unchanged
    // may not report again, and a jump of 20 fails as well. The scale may not fall below 10.
    for (size_t i = 1; i < scales.size(); ++i) {
        EXPECT_EQ(std::labs(scales[i] - scales[i - 1]), 10) << i;
        EXPECT_EQ(scales[i] % 10, 0);
        EXPECT_GE(scales[i], 10);
    }
    mouse(MouseAction::LeftUp, {edge.x + 60, edge.y});
    EXPECT_EQ(sequence->getTimeScale(), scales.back());
    EXPECT_EQ(window.status.back(), "");
    EXPECT_EQ(undoneCommands(), 0u);  // a view setting
}
class KxLGMoveEffectTest : public KxLGGestureTest {
protected:
    // x and m start on load; x stops 12 pixels right of the press on m's
    // row; asset b lies right below m.
    void SetUp() override {
        KxLGGestureTest::SetUp();
        load = initiatorFx();
        x = timedFx();
        m = timedFx();
        link(load, "loadTime", x, "start");
        link(load, "loadTime", m, "start");
        b = assetWithRow();
        paint();
        // Paint has to come first, since the tap and row positions depend on it. From this press,
        // 10 pixels right ends 2 short of x's stop, near enough to attach to it. 10 pixels down
        // ends 4 below the top of b's row, while 2 down is still on m's row. If the final check
        // fails, the test body does not run.
        press = {outputTap(x, "stopTime").x - 12, 0};
        // The press sits low on m's row so that 10 pixels down is b's row.
        press.y = rowTop(b) - 6;
        ASSERT_EQ(view->getElementAtPoint(press), m);
    }
    FxEffect* load = nullptr;
    FxEffect* x = nullptr;
    FxEffect* m = nullptr;
    KxAsset* b = nullptr;
    Point press;
};

TEST_F(KxLGMoveEffectTest, MostlySidewaysOnlyRetimes) {
    // Ends 10 right and 2 down: the larger distance picks the direction, so m takes x's stop as
    // its trigger and gets no asset.
    drag(press, {5, 1}, {press.x + 10, press.y + 2});
    EXPECT_TRUE(linked(x, "stopTime", m, "start"));
    EXPECT_FALSE(linked(load, "loadTime", m, "start"));
    EXPECT_EQ(m->getAsset(0), nullptr);
    EXPECT_EQ(undoLabel(), linkGraphString(12));
    EXPECT_TRUE(window.canvas.feedback().empty());
}

TEST_F(KxLGMoveEffectTest, MostlyDownwardsOnlyChangesTheAsset) {
    // The mirror case, 2 right and 10 down: the sideways part is ignored and the load trigger
    // stays.
    drag(press, {1, 5}, {press.x + 2, press.y + 10});
    EXPECT_EQ(m->getAsset(0), b);
    EXPECT_TRUE(linked(load, "loadTime", m, "start"));
    EXPECT_FALSE(linked(x, "stopTime", m, "start"));
    EXPECT_TRUE(window.canvas.feedback().empty());
}

TEST_F(KxLGMoveEffectTest, AnAssetThatRefusesTheEffectChangesNothing) {
    // The drop is the one that succeeds in the previous test; only the effect's refusal differs,
    // and it must leave no command behind.
    m->okToApply = 0;
    drag(press, {1, 5}, {press.x + 2, press.y + 10});
    EXPECT_EQ(m->getAsset(0), nullptr);
    EXPECT_TRUE(linked(load, "loadTime", m, "start"));
    EXPECT_EQ(undoneCommands(), 0u);
    EXPECT_TRUE(window.canvas.feedback().empty());
}

TEST_F(KxLGGestureTest, EffectDroppedOnAStartTimeTapTakesOverItsTriggers) {
    FxEffect* load = initiatorFx();
    KxAsset* holder = assetWithRow();
    FxEffect* f = timedFx(1, holder);
    FxEffect* e = timedFx();
    link(load, "loadTime", f, "start");
    paint();
    const Point target = outputTap(f, "startTime");
    const Point from{target.x - 20, rowTop(e) + 5};
    ASSERT_EQ(view->getElementAtPoint(from), e);
    // Dropping e on f's start inserts it in the chain: load to f becomes load to e to f. The first
    // move is purely sideways, just to get past the threshold; the second reaches f's row.
    drag(from, {5, 0}, target);
    EXPECT_TRUE(linked(load, "loadTime", e, "start"));
    EXPECT_TRUE(linked(e, "stopTime", f, "start"));
    EXPECT_FALSE(linked(load, "loadTime", f, "start"));
}
TEST_F(KxLGGestureTest, SequenceDraggedLeftGoesFirst) {
    FxEffect* first = initiatorFx();
    FxEffect* second = initiatorFx();
    FxEffect* a = timedFx();
    link(first, "loadTime", a, "start");
    link(second, "loadTime", a, "stop");
    paint();
    // A sequence already behind its place keeps it.
    EXPECT_EQ(view->moveSequenceEffect(second, first), first);
    EXPECT_EQ(view->getSequenceList(), (std::vector<KxEffect*>{first, second}));

    KxLGSequence* left = KxLGTopLevel::getSequence(first);
    KxLGSequence* right = KxLGTopLevel::getSequence(second);
    const Point grab{right->getLocation().x + right->getSize().width / 2, 20};
    ASSERT_EQ(view->getElementAtPoint(grab), second);
    // Dropped 5 pixels left of the first sequence, so no sequence lies before it and it becomes
    // the first.
    drag(grab, {-5, 3}, {left->getLocation().x - 5, 40});
    EXPECT_EQ(view->getSequenceList(), (std::vector<KxEffect*>{second, first}));
    EXPECT_EQ(undoLabel(), linkGraphString(25));
    EXPECT_TRUE(window.canvas.feedback().empty());
}

TEST_F(KxLGGestureTest, DividerGrabsWithinThreePixelsAndStopsAt100) {
    paint();
    const int edge = static_cast<int>(view->getLeftEdge());
    struct Case {
        int dx;
        int gesture;
    };
    // Pressing and releasing without a move must leave the divider where it is, because edge is
    // read once and the later cases, and the drag, are measured from it.
    for (const Case& c :
         {Case{3, KxLGTopLevel::gestureDivider}, Case{-3, KxLGTopLevel::gestureDivider},
          Case{4, KxLGTopLevel::gestureNone}}) {
        SCOPED_TRACE(c.dx);
        mouse(MouseAction::LeftDown, {edge + c.dx, 100});
        EXPECT_EQ(view->getGesture(), c.gesture);
        mouse(MouseAction::LeftUp, {edge + c.dx, 100});
    }
    drag({edge, 100}, {-5, 0}, {50, 100});
    EXPECT_EQ(view->getLeftEdge(), 100);
    // Moving the divider shifts the sequences, so the host must have been asked for a layout.
    EXPECT_GE(window.layouts, 1);
    EXPECT_EQ(undoneCommands(), 0u);  // a view setting
    EXPECT_TRUE(window.canvas.feedback().empty());
}

TEST_F(KxLGGestureTest, CursorTellsWhatAPressWouldStart) {
    FxEffect* load = initiatorFx();
    auto* a = static_cast<FxEffect*>(adopt(new FxStretchy(&meta)));
    a->duration = 1;
    link(load, "loadTime", a, "start");
    paint();
    struct Case {
        const char* name;
        Point at;
        bool control;
        unsigned int cursor;
    };
    const int edge = static_cast<int>(view->getLeftEdge());
    const Case cases[] = {
        {"divider", {edge + 2, 300}, false, KxLGTopLevel::cursorEdge},
        {"stop time", outputTap(a, "stopTime"), false, KxLGTopLevel::cursorStartsWire},
        {"stop time with control", outputTap(a, "stopTime"), true, KxLGTopLevel::cursorEdge},
        {"unwired start time", outputTap(a, "startTime"), false, KxLGTopLevel::cursorNothing},
        {"start time with control", outputTap(a, "startTime"), true,
         KxLGTopLevel::cursorStartsWire},
        {"nothing", {edge + 300, 2000}, false, KxLGTopLevel::cursorNothing},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Reset before each case, so a cursor left over from the previous one cannot pass for the
        // answer.
        window.cursorId = 0;
        view->setCursor(c.control ? KxLGTopLevel::flagControl : 0, c.at);
        EXPECT_EQ(window.cursorId, c.cursor);
    }
}
}  // namespace
