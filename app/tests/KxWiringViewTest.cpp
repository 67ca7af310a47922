// The wiring view's window on a small document: its scrolling, presses,
// selection and redo scrolling, its notifications and its tool tips.

#include <app/KxDoc.h>
#include <app/KxTooltip.h>
#include <app/KxViewTable.h>
#include <app/KxWiringView.h>
#include <cmdtestsupport/KxCmdTestDoc.h>
#include <framework/KxEffectPolicy.h>
#include <framework/KxWire.h>
#include <linkgraph/KxLGAssetRow.h>
#include <linkgraph/KxLGEffectRow.h>
#include <linkgraph/KxLGRowList.h>
#include <linkgraph/KxLGSequence.h>
#include <linkgraph/KxLGTapId.h>
#include <linkgraph/KxLGTopLevel.h>
#include <managers/KxCmd.h>
#include <managers/KxResourceMgr.h>
#include <masterclock/KxMasterClock.h>
#include <masterclock/KxUsesTimerEffect.h>
#include <platformui_testing/Harness.h>
#include <scenecore/SbTime.h>
#include <scenecore/SoSFTime.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "ShellFixture.h"

using plat::ui::MouseAction;
using plat::ui::Point;
using plat::ui::Rect;

namespace {

// Creator for the type registered below. It can return null because the tests build their effects
// with new and need the type only as an identity.
KxElement* wiringTestNothing(KxMetaMgr*) { return nullptr; }

// Takes the type already known under the lookup name, or registers one if that name is bad. The
// static runs this once per process, so later tests get the same type and do not register it
// twice.
KxElementType wiringTestMouseType() {
    static const KxElementType type = [] {
        const KxElementType known = KxElementType::fromName(QbString("MouseInitiator"));
        return known.isBad() ? KxElementType::createType(KxEffect::getClassTypeId(),
                                                         "KxMouseInitiator", &wiringTestNothing)
                             : known;
    }();
    return type;
}

// An effect of the mouse initiator's kind with its four outputs.
class WiringTestMouse : public KxStubEffect {
public:
    // The base is built before the member policy exists, so it starts with null and the pointer is
    // set here. The tests wire from these outputs by number as well as by name, so the order of
    // the names matters.
    explicit WiringTestMouse(KxMetaMgr* meta) : KxStubEffect(meta, nullptr) {
        policy = &own;
        for (const char* out : {"enterTime", "clickTime", "releaseTime", "exitTime"})
            own.addOutput(out, 0, SoSFTime::getClassTypeId(), KxEffectPolicy::APPEND);
        own.addAsset("asset", 0, KxAsset::getClassTypeId());
        setIsInitiator(1);
        // Called for its side effect: the type is registered as soon as one such effect exists,
        // not only when its type is first asked for.
        wiringTestMouseType();
    }
    KxElementType getTypeId() const override { return wiringTestMouseType(); }
    void setUpPropertyTable() override {}

private:
    KxEffectPolicy own;
};

// A timed effect made of its master clock alone.
class WiringTestTimed : public KxUsesTimerEffect {
public:
    // A temporary clock writes its interface into the policy, so inputs such as "start" and
    // outputs such as "stopTime" can be looked up. The effect's own clock is a different one,
    // which isBuiltOK looks for after genVrml.
    explicit WiringTestTimed(KxMetaMgr* meta) : KxUsesTimerEffect(meta) {
        KxMasterClock probe(meta);
        probe.addInterfaceToPolicy(policy, 0);
    }
    // The property table is set up only when the timer node could be made, so genVrml has to run
    // before a test reads or sets "direction" or "cycleInterval".
    void genVrml() override {
        if (genTimerVrml() != nullptr) setUpPropertyTable();
    }
    KxEffectPolicy* getPolicy() const override { return &policy; }
    int setUpClass() override { return 1; }
    int isBuiltOK() override { return getMasterClock() != nullptr ? 1 : 0; }
    int isOkToApply(KxAsset*) override { return 1; }
    QbString getDllName() const override { return QbString("masterclock"); }
    unsigned int getTitleId() const override { return 1; }

    // Mutable because getPolicy is const but hands out a pointer through which the policy can be
    // changed.
    mutable KxEffectPolicy policy;
};

// A step of the undo history that leaves the selection alone.
class WiringTestNote : public KxCmd {
public:
    explicit WiringTestNote(KxMetaMgr* meta) : KxCmd(QbString("WiringTestNote"), meta) {}
    QbCmd* clone() const override { return new WiringTestNote(*this); }
    // Changes nothing and reports success, so whatever the view does after run, undo or redo comes
    // from the step passing through the history.
    Result doExecute() override { return Executed; }
    Result doUnexecute() override { return Unexecuted; }
};

class KxWiringViewTest : public KxCmdTestDoc {
protected:
    // The resource manager is reset before it starts, so modules registered by an earlier test do
    // not carry over. If a module fails to register, the assertion ends SetUp before the view
    // exists and the test body is not run.
    void SetUp() override {
        KxCmdTestDoc::SetUp();
        KxResourceMgr::reset();
        KxResourceMgr::startup();
        ASSERT_TRUE(KxResourceMgr::Register(QbString("tarnel")));
        ASSERT_TRUE(KxResourceMgr::Register(QbString("LinkGraph")));
        view = std::make_unique<KxWiringView>(&meta, 7);
        // Small on purpose: forty rows do not fit, so the scrolling tests have somewhere to go.
        view->setRect(Rect::xywh(0, 0, 300, 150));
    }
    void TearDown() override {
        // The view goes first, while the resources and the document it was built on still exist.
        view.reset();
        KxResourceMgr::reset();
        KxCmdTestDoc::TearDown();
    }

    // `count` effects without assets, each a row of the root list.
    std::vector<KxTestEffect*> rows(int count) {
        // Returns the effects in the order they were added, so made[i] is the one added at step i.
        // The update and the paint come after the last effect, so callers read boxes, sizes and
        // the divider's place from a view that has already drawn them.
        std::vector<KxTestEffect*> made;
        for (int i = 0; i < count; ++i) made.push_back(effect());
        view->onInitialUpdate();
        harness.paint(*view);
        return made;
    }
    KxLGRowList* root() const { return view->getTopLevel()->getRootRowList(); }
    // Expects an element that already has a row. The box is in graph coordinates; take off the
    // scroll position, as client() does, to get a place in the window.
    static Rect rowBox(KxSelectableElement* e) {
        return dynamic_cast<KxLGWidget*>(e->getGenericData(QbString("Row")))->getBoundingBox();
    }
    // Graph to window coordinates. With the scroll position at (0, 60), graph point (100, 200)
    // becomes (100, 140). Mouse events need this form, while tipAt takes graph points.
    Point client(Point graph) const {
        const Point scroll = view->scrollPosition();
        return {graph.x - scroll.x, graph.y - scroll.y};
    }
    // A point of the effect's row that is on none of its taps.
    Point awayFromTaps(KxEffect* e) {
        // Walks along the middle height of the row and returns the first point that passes the
        // checks below, in window coordinates, ready for mouse().
        auto* row = dynamic_cast<KxLGEffectRow*>(e->getGenericData(QbString("Row")));
        const Rect box = row->getBoundingBox();
        // Inside the window: the box may start left of it.
        for (int x = std::max(box.left, view->scrollPosition().x); x < box.right; ++x) {
            // The click handlers may move the point they are given onto the tap's own place, so
            // each gets a copy and the candidate itself stays as it was.
            Point at{x, (box.top + box.bottom) / 2}, down = at, up = at;
            // A result of -1 means no tap was hit. The distance to the divider must be at least 5,
            // because a press within 4 pixels of it arms a gesture and does not select.
            if (view->getTopLevel()->getElementAtPoint(at) == e &&
                row->handleClickDown(down) == -1 && row->handleClickUp(up) == -1 &&
                std::abs(x - int(view->getTopLevel()->getLeftEdge())) >= 5)
                return client(at);
        }
        // Not fatal, since the function returns a value: the test is marked failed and goes on
        // with the point (0, 0).
        ADD_FAILURE() << "no point away from the taps";
        return {};
    }
    void mouse(MouseAction action, Point at, plat::ui::Mods mods = {}) {
        view->userMouse({action, at, mods, 0});
    }
    // Expected texts are loaded from the same resources the view uses, so the tests hold no copies
    // of the wording.
    static std::string text(const char* module, unsigned int id) {
        QbString loaded;
        KxResourceMgr::loadString(QbString(module), id, loaded);
        return kxUtf8(loaded);
    }

    plat::ui::testing::Harness harness;
    std::unique_ptr<KxWiringView> view;
};

TEST_F(KxWiringViewTest, EffectsGetRowsAndInitiatorsSequencesOnly) {
    KxTestEffect* plain = effect();
    KxTestEffect* starter = new KxTestEffect(&meta, 1);
    // Set before the effect is added, because the list it enters is chosen then. Setting it
    // afterwards leaves the effect in its old list, which the test of missing effects makes use
    // of.
    starter->setIsInitiator(1);
    effects.addEffect(starter, 0);
    EXPECT_TRUE(root()->contains(plain));
    EXPECT_FALSE(root()->contains(starter));
    EXPECT_NE(KxLGTopLevel::getSequence(starter), nullptr);
    EXPECT_EQ(view->getTopLevel()->getSequenceList(), std::vector<KxEffect*>{starter});

    // Deleting the initiator leaves the rows as they were.
    const std::vector<KxSelectableElement*> before = root()->getMembers();
    effects.deleteEffect(starter, 1);
    EXPECT_EQ(root()->getMembers(), before);
    EXPECT_TRUE(view->getTopLevel()->getSequenceList().empty());
    effects.deleteEffect(plain, 1);
    EXPECT_FALSE(root()->contains(plain));
}

// A new wire opens its starter's timeline, unless the timeline is new.
TEST_F(KxWiringViewTest, AWireOpensTheTimelineItLeaves) {
    auto* starter = new WiringTestMouse(&meta);
    effects.addEffect(starter, 0);
    KxTestEffect* target = effect();
    KxLGSequence* sequence = KxLGTopLevel::getSequence(starter);
    ASSERT_NE(sequence, nullptr);
    sequence->setExpanded(false);
    // Nothing has been updated or painted since the starter was added, so its timeline still
    // counts as new and the first wire must leave it closed.
    ASSERT_TRUE(sequence->getElementIsNew());
    ASSERT_NE(effects.createWire(starter->getId(), 1, target->getId(), 0, nullptr), nullptr);
    EXPECT_FALSE(sequence->isExpanded());
    view->onInitialUpdate();
    // The update and the paint end the timeline's new state, as the next assertion checks.
    harness.paint(*view);
    ASSERT_FALSE(sequence->getElementIsNew());
    // Leaves from another output than the first wire, so it is not a repeat of that wire.
    ASSERT_NE(effects.createWire(starter->getId(), 2, target->getId(), 0, nullptr), nullptr);
    EXPECT_TRUE(sequence->isExpanded());
}

// An effect given an asset moves from the root list into the asset's
// row, which opens (an undoable step); without its asset it comes back.
TEST_F(KxWiringViewTest, AnEffectMovesBetweenTheRootListAndItsAssetsRow) {
    KxTestEffect* moved = effect();
    KxTestLeaf* box = leaf();
    auto* boxRow = dynamic_cast<KxLGAssetRow*>(box->getGenericData(QbString("Row")));
    ASSERT_NE(boxRow, nullptr);
    view->onInitialUpdate();
    harness.paint(*view);
    // Closed by hand, so that its opening can only come from the effect moving in.
    boxRow->setExpanded(false);
    ASSERT_TRUE(root()->contains(moved));

    ASSERT_EQ(effects.setAsset(moved, box, 0, 0), 1);
    EXPECT_FALSE(root()->contains(moved));
    EXPECT_TRUE(boxRow->isExpanded());
    // A single undo closes the row again, which shows that the opening was recorded in the history
    // and not just done to the widget.
    ASSERT_EQ(undo(), QbCmd::Unexecuted);
    EXPECT_FALSE(boxRow->isExpanded());

    ASSERT_EQ(effects.setAsset(moved, nullptr, 0, 0), 1);
    EXPECT_TRUE(root()->contains(moved));
}

// Pointer outside the client area while dragging: (x - w + 1) / 5 steps of
// 10 pixels per 50 ms tick, toward zero.
TEST_F(KxWiringViewTest, DraggingPastAnEdgeScrollsByTenPixelsPerStep) {
    // Sequences widen the graph past the window.
    for (int i = 0; i < 4; ++i) {
        // Added before rows(), whose update and paint then take in the sequences as well.
        auto* starter = new KxTestEffect(&meta, 0);
        starter->setIsInitiator(1);
        effects.addEffect(starter, 0);
    }
    rows(40);
    const plat::ui::Size clientSize = view->getClientSize();
    ASSERT_GT(view->getTotalSize().height, clientSize.height);
    ASSERT_GT(view->getTotalSize().width, clientSize.width) << view->getTotalSize().width;
    const int w = clientSize.width;
    const int edge = int(view->getTopLevel()->getLeftEdge());
    // A press exactly on the divider arms a gesture. The moves below scroll the view only because
    // this button stays down.
    mouse(MouseAction::LeftDown, {edge, 40});
    ASSERT_TRUE(view->isGestureArmed());
    struct Step {
        int x, scrolled;
    };
    // From the rule above: w + 3 gives 4 / 5 = 0 steps, w + 4 gives 5 / 5 = 1 step or 10 pixels,
    // and w + 9 gives 10 / 5 = 2 steps or 20 pixels. The position is then 30, which leaves room
    // for the one step back at x = -4.
    for (Step s : {Step{w + 3, 0}, Step{w + 4, 10}, Step{w + 9, 20}, Step{-4, -10}}) {
        SCOPED_TRACE(s.x);
        mouse(MouseAction::Move, {s.x, 40});
        const int before = view->scrollPosition().x;
        harness.advance(KxWiringView::scrollTimerPeriod);
        EXPECT_EQ(view->scrollPosition().x - before, s.scrolled);
    }
    // Below the window the same rule scrolls down.
    mouse(MouseAction::Move, {w / 2, clientSize.height + 4});
    // Four past the height gives (4 + 1) / 5 = 1 step. The pointer's x is back inside the window,
    // so only the vertical position is checked.
    harness.advance(KxWiringView::scrollTimerPeriod);
    EXPECT_EQ(view->scrollPosition().y, 10);
    mouse(MouseAction::LeftUp, {w / 2, clientSize.height + 4});
    EXPECT_FALSE(view->isButtonDown());
    const Point stopped = view->scrollPosition();
    // Several timer periods pass after the release. A timer still scrolling would move the view
    // away from the stored position.
    harness.advance(500);
    EXPECT_EQ(view->scrollPosition(), stopped);
}

TEST_F(KxWiringViewTest, APressNearTheDividerArmsAGestureAndKeepsTheSelection) {
    std::vector<KxTestEffect*> made = rows(3);
    select({made[1]});
    const int edge = int(view->getTopLevel()->getLeftEdge());
    // Four pixels on either side still belong to the divider. The selection made beforehand must
    // survive both presses.
    for (int x : {edge - 4, edge + 4}) {
        SCOPED_TRACE(x);
        mouse(MouseAction::LeftDown, {x, 30});
        EXPECT_TRUE(view->isGestureArmed());
        EXPECT_EQ(view->getTimerId(), 1);
        EXPECT_EQ(selectedNumbers(), numbers({made[1]}));
        mouse(MouseAction::LeftUp, {x, 30});
    }
    // Five pixels away the press selects: here nothing, on empty space.
    mouse(MouseAction::LeftDown, {edge + 5, view->getTotalSize().height - 2});
    mouse(MouseAction::LeftUp, {edge + 5, view->getTotalSize().height - 2});
    EXPECT_TRUE(selectedNumbers().empty());
}

TEST_F(KxWiringViewTest, ClicksSelectAndShiftClicksToggle) {
    std::vector<KxTestEffect*> made = rows(3);
    const Point first = awayFromTaps(made[0]), second = awayFromTaps(made[2]);
    mouse(MouseAction::LeftDown, first);
    mouse(MouseAction::LeftUp, first);
    EXPECT_EQ(selectedNumbers(), numbers({made[0]}));
    // The first flag is Shift and the second is Ctrl. The selection goes from row 0 alone to rows
    // 0 and 2, and the next Shift-click on row 0 leaves row 2 alone.
    mouse(MouseAction::LeftDown, second, {true, false, false});
    mouse(MouseAction::LeftUp, second, {true, false, false});
    EXPECT_EQ(selectedNumbers(), numbers({made[2], made[0]}));
    mouse(MouseAction::LeftDown, first, {true, false, false});
    mouse(MouseAction::LeftUp, first, {true, false, false});
    EXPECT_EQ(selectedNumbers(), numbers({made[2]}));
    // The view's own selection leaves the scroll position alone.
    EXPECT_EQ(view->scrollPosition(), (Point{0, 0}));
}

TEST_F(KxWiringViewTest, SelectingAnOffScreenRowScrollsItToTheMiddle) {
    std::vector<KxTestEffect*> made = rows(40);
    select({made[1]});
    EXPECT_EQ(view->scrollPosition(), (Point{0, 0})) << "a visible row does not scroll";
    select({made[25]});
    const Rect box = rowBox(made[25]);
    const int middle = (box.top + box.bottom) / 2;
    // The row's middle, in window coordinates, must be at half the client height. With a client
    // height of 150, a row whose middle is at 700 needs a scroll position of 700 - 75 = 625.
    EXPECT_EQ(middle - view->scrollPosition().y, view->getClientSize().height / 2);
}

TEST_F(KxWiringViewTest, ARedoScrollsToTheSelectionAnUndoDoesNot) {
    std::vector<KxTestEffect*> made = rows(40);
    select({made[30]});
    ASSERT_GT(view->scrollPosition().y, 0);
    // The ASSERT inside leaves only this lambda, not the test. It also fixes the starting point:
    // from the top, any scrolling back to the selected row shows up as a position above 0.
    auto toTop = [this] {
        view->userScroll(plat::ui::Orientation::Vertical, plat::ui::Scroll::Top, 0, nullptr);
        ASSERT_EQ(view->scrollPosition().y, 0);
    };
    toTop();
    ASSERT_EQ(run(new WiringTestNote(&meta)), QbCmd::Executed);
    EXPECT_EQ(view->scrollPosition().y, 0) << "a new command";
    ASSERT_EQ(undo(), QbCmd::Unexecuted);
    EXPECT_EQ(view->scrollPosition().y, 0) << "an undo";
    // The selection is the same as before the command, so this scroll comes from the redo and not
    // from a change of selection.
    ASSERT_EQ(redo(), QbCmd::Executed);
    const Rect box = rowBox(made[30]);
    EXPECT_EQ((box.top + box.bottom) / 2 - view->scrollPosition().y,
              view->getClientSize().height / 2);
}

TEST_F(KxWiringViewTest, ScrollBarCodesMoveByLinesPagesAndThumbWithinTheLimit) {
    std::vector<KxTestEffect*> made = rows(40);
    // A known text to search for among the drawing operations further down.
    made[0]->setName(QbString("First row"));
    // The largest scroll position: at this value the last line of the graph is at the bottom of
    // the window.
    const int limit = view->getTotalSize().height - view->getClientSize().height;
    const int page = view->getClientSize().height;
    using plat::ui::Scroll;
    // The entries run in order and each starts where the last one stopped. A line is 10 pixels: 0
    // goes to 10, a page makes it 10 + page, and a line up gives page. A thumb position is
    // absolute, so 55 replaces whatever was there.
    struct Code {
        Scroll code;
        int pos, expected;
    };
    for (Code c :
         {Code{Scroll::LineDown, 0, 10}, Code{Scroll::PageDown, 0, 10 + page},
          Code{Scroll::LineUp, 0, page}, Code{Scroll::ThumbTrack, 55, 55},
          Code{Scroll::Bottom, 0, limit}, Code{Scroll::LineDown, 0, limit},
          Code{Scroll::EndScroll, 3, limit}, Code{Scroll::Top, 0, 0}, Code{Scroll::PageUp, 0, 0}}) {
        // Past the bottom or the top the position is held at the limit or at 0. EndScroll carries
        // position 3 here, which must be ignored.
        view->userScroll(plat::ui::Orientation::Vertical, c.code, c.pos, nullptr);
        EXPECT_EQ(view->scrollPosition().y, c.expected) << int(c.code);
    }
    // The graph is drawn moved by the scroll position.
    auto nameAt = [this] {
        // Paints anew on each call, because the recorded operations belong to the last paint and
        // would otherwise show the old scroll position.
        harness.paint(*view);
        for (const plat::ui::CanvasOp& op : harness.ops(*view))
            if (op.text == "First row") return op.a.y;
        ADD_FAILURE() << "no name drawn";
        return 0;
    };
    // The last code above left the view at 0, so this is the height of the name with no scrolling.
    const int unscrolled = nameAt();
    view->userScroll(plat::ui::Orientation::Vertical, Scroll::ThumbTrack, 30, nullptr);
    EXPECT_EQ(nameAt(), unscrolled - 30);
}

TEST_F(KxWiringViewTest, AnEffectMissingFromTheListsIsReportedOnce) {
    // An effect that takes no asset is listed nowhere, and rightly so.
    effects.addEffect(new KxTestEffect(&meta, 0), 0);
    ASSERT_EQ(run(new WiringTestNote(&meta)), QbCmd::Executed);
    EXPECT_FALSE(view->wasProblemReported());

    KxTestEffect* lost = effect();
    // Now an initiator, yet only in the list of effects without assets.
    lost->setIsInitiator(1);
    // Has to be set before the command, since the prompt appears while it runs.
    harness.prompts().expect({"tarnel", 61629});
    ASSERT_EQ(run(new WiringTestNote(&meta)), QbCmd::Executed);
    EXPECT_TRUE(view->wasProblemReported());
    // The effect is still in the wrong list, but the problem was already reported, so the count of
    // prompts below stays at one.
    ASSERT_EQ(run(new WiringTestNote(&meta)), QbCmd::Executed);
    harness.prompts().verify();
    EXPECT_EQ(harness.prompts().shown().size(), 1u);
    // Makes the effect agree again with the list it is in before the fixture is taken down.
    lost->setIsInitiator(0);
}

TEST_F(KxWiringViewTest, TheMouseInitiatorsTapTipNamesTheTapAndItsAsset) {
    KxTestLeaf* box = leaf();
    box->setName(QbString("Box1"));
    auto* mouseEffect = new WiringTestMouse(&meta);
    // The asset has to be known before the effect is added, because the tip below ends with its
    // name.
    mouseEffect->setTempAssetList({box});
    effects.addEffect(mouseEffect, 0);
    view->onInitialUpdate();
    harness.paint(*view);
    KxLGSequence* sequence = KxLGTopLevel::getSequence(mouseEffect);
    ASSERT_NE(sequence, nullptr);
    // Taps are compared by id. The loop below turns the id into an index, which the tap's position
    // is asked by, and ends at the tap count if there is no match.
    const uint32_t clickTap =
        KxLGTapSpecifier(mouseEffect, KxLGTapSpecifier::Output, QbString("clickTime")).getId();
    uint32_t index = 0;
    while (index < sequence->getOutputTapCount() && sequence->getOutputTapId(index) != clickTap)
        ++index;
    ASSERT_LT(index, sequence->getOutputTapCount());
    // The tap's horizontal place is the sequence's location plus the tap's own offset; all taps
    // share the height of the icon. This is a graph point, which is what tipAt takes.
    const Point onTap{int(sequence->getLocation().x + sequence->getOutputOrigin(index)),
                      int(sequence->getIconY())};
    // Without this check two missing strings would compare equal, and the test would pass without
    // seeing the tap's name.
    ASSERT_FALSE(text("tarnel", 61510).empty());
    const KxWiringView::Tip tip = view->tipAt(onTap);
    EXPECT_EQ(tip.text, text("tarnel", 61510) + " " + text("LinkGraph", 28) + " Box1");
    EXPECT_EQ(tip.delay, KxWiringView::nameDelay);
}

TEST_F(KxWiringViewTest, TipsNameRowsAndShowProblemsSooner) {
    // One effect needs no asset, the other has lost its own.
    auto* fine = new KxTestEffect(&meta, 0);
    fine->setName(QbString("Spin it"));
    effects.addEffect(fine, 0);
    KxTestEffect* lost = effect();
    lost->setName(QbString("Lost"));
    view->onInitialUpdate();
    harness.paint(*view);
    struct Case {
        KxEffect* effect;
        std::string text;
        int delay;
    };
    for (const Case& c : {Case{fine, "Spin it", KxWiringView::nameDelay},
                          Case{lost, text("tarnel", KxEffect::MSG_MAIN_ASSET_MISSING),
                               KxWiringView::problemDelay}}) {
        const Point on = awayFromTaps(c.effect);
        // awayFromTaps gives a window point, so the scroll position is added back to get the graph
        // point tipAt expects.
        const KxWiringView::Tip tip =
            view->tipAt({on.x + view->scrollPosition().x, on.y + view->scrollPosition().y});
        EXPECT_EQ(tip.text, c.text);
        EXPECT_EQ(tip.delay, c.delay);
    }
    // Nothing under the pointer: no tip.
    const plat::ui::Size total = view->getTotalSize();
    EXPECT_EQ(view->tipAt({total.width - 1, total.height - 1}).text, "");

    // Moving over the problem shows it after 250 ms, for 3000 ms.
    const Point over = awayFromTaps(lost);
    // Goes through the mouse and the timer, unlike the direct tipAt calls above, so it also checks
    // that the tip window opens and closes.
    mouse(MouseAction::Move, over);
    harness.advance(KxWiringView::problemDelay);
    EXPECT_TRUE(view->getToolTip()->visible());
    EXPECT_EQ(view->getToolTip()->getText(), text("tarnel", KxEffect::MSG_MAIN_ASSET_MISSING));
    harness.advance(KxWiringView::tipDuration);
    EXPECT_FALSE(view->getToolTip()->visible());
}

TEST_F(KxWiringViewTest, TheContextMenuFollowsWhatIsSelected) {
    KxTestLeaf* box = leaf();
    KxTestEffect* plain = effect();
    auto* starter = new WiringTestMouse(&meta);
    effects.addEffect(starter, 0);
    KxWire* wire = effects.createWire(starter->getId(), 1, plain->getId(), 0, nullptr);
    ASSERT_NE(wire, nullptr);
    struct Case {
        std::vector<KxSelectableElement*> selected;
        int menu;
    };
    // One case for each kind of selection: nothing, an asset, a plain effect, an initiator, a
    // wire, and an asset together with an effect. The starter is an effect too, yet it must get
    // its own menu and not the one for plain effects.
    for (const Case& c : {Case{{}, 121}, Case{{box}, 102}, Case{{plain}, 108}, Case{{starter}, 113},
                          Case{{wire}, 119}, Case{{box, plain}, 123}}) {
        SCOPED_TRACE(c.menu);
        select(c.selected);
        EXPECT_EQ(view->contextMenuId(), c.menu);
        // An id alone proves little: the menu must also exist in the resources under that number.
        EXPECT_NE(KxResourceMgr::LoadMenuA(QbString("tarnel"), unsigned(c.menu)), nullptr);
    }
}

// A direction-2 effect runs its cycle there and back: a duration dragged
// in the view must become half a cycle each way, not twice the drag.
TEST_F(KxWiringViewTest, DraggingTheEndOfAThereAndBackEffectSetsItsWholeDuration) {
    ASSERT_TRUE(KxResourceMgr::Register(QbString("fieldsheet")));
    auto* starter = new WiringTestMouse(&meta);
    effects.addEffect(starter, 0);
    auto* timed = new WiringTestTimed(&meta);
    timed->genVrml();
    ASSERT_EQ(timed->isBuiltOK(), 1);
    effects.addEffect(timed, 0);
    // With direction 2 the duration is two cycles: an interval of 1.5 seconds gives the 3.0
    // asserted below.
    timed->getPropertyTable().setValue(QbString("direction"), 2);
    auto* cycle =
        dynamic_cast<SoSFTime*>(timed->getPropertyTable().getField(QbString("cycleInterval")));
    ASSERT_NE(cycle, nullptr);
    cycle->setValue(SbTime(1.5));
    ASSERT_FLOAT_EQ(timed->getDuration(), 3.0f);
    // Wired to the "start" input, so the effect is started by the mouse initiator on its timeline.
    ASSERT_NE(effects.createWire(
                  starter->getId(), 1, timed->getId(),
                  static_cast<unsigned long>(timed->findInputIndex(QbString("start"))), nullptr),
              nullptr);
    // Wider than the fixture's window, so the drag to 5 seconds, 150 pixels from the start, has
    // room.
    view->setRect(Rect::xywh(0, 0, 800, 300));
    view->onInitialUpdate();
    harness.paint(*view);

    auto* row = dynamic_cast<KxLGEffectRow*>(timed->getGenericData(QbString("Row")));
    ASSERT_NE(row, nullptr);
    const long stopTap = long(KxLGTapSpecifier(timed, KxLGTapSpecifier::Output,
                                               timed->findOutputIndex(QbString("stopTime")))
                                  .getId());
    // A negative x means not found yet; it ends the loop below at the first hit and is checked
    // after it.
    Point end{-1, -1};
    const Rect box0 = row->getBoundingBox();
    for (int x = std::max(box0.left, 0); x < box0.right && end.x < 0; ++x) {
        Point at{x, row->getLocation().y + 5};
        // The press lands on the tap's own point.
        if (row->handleClickDown(at) == stopTap) end = at;
    }
    ASSERT_GE(end.x, 0) << "no stop tap";
    // The tap names itself.
    EXPECT_EQ(view->tipAt(end).text, text("tarnel", 61519));
    // The tap is at the effect's end, 3.0 seconds or 90 pixels after its start, so going back 90
    // finds second zero. The drag ends at zero + 150, which is 150 / 30 = 5 seconds.
    const int zero = end.x - 90;  // 30 pixels a second
    const plat::ui::Mods ctrl{false, true, false};
    // Ctrl with a press on the stop tap starts the duration gesture, which the next line confirms
    // before anything is dragged.
    mouse(MouseAction::LeftDown, client(end), ctrl);
    ASSERT_EQ(view->getTopLevel()->getGesture(), KxLGTopLevel::gestureDuration);
    mouse(MouseAction::Move, client({end.x + 5, end.y}), ctrl);
    mouse(MouseAction::Move, client({zero + 150, end.y}), ctrl);
    mouse(MouseAction::LeftUp, client({zero + 150, end.y}), ctrl);
    EXPECT_FLOAT_EQ(timed->getDuration(), 5.0f);
    // Five seconds there and back make 2.5 for each way. Storing the dragged length as the
    // interval itself would give a duration of 10.
    EXPECT_NEAR(cycle->getValue().getValue(), 2.5, 1e-6);
}

// The child frame's lower pane: the view of the document, which the link
// graph's users find through the document.
class KxWiringViewPaneTest : public ShellFixture {};

TEST_F(KxWiringViewPaneTest, ThePaneShowsTheDocumentsWiringView) {
    KxWiringView::registerView();
    KxDoc* doc = app.newDocument();
    ASSERT_NE(doc, nullptr);
    // Made through the table and not directly, which checks that registerView entered a factory
    // under this id and that the number 9 reaches the window.
    std::unique_ptr<plat::ui::Window> made = KxViewTable::makeView(kxWiringViewId, *doc, 9);
    auto* view = dynamic_cast<KxWiringView*>(made.get());
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->id(), 9);
    // The link graph can be found through the document's manager only while the view lives; once
    // the view is destroyed the same search gives null.
    EXPECT_EQ(KxLGTopLevel::find(doc->getMetaMgr()), view->getTopLevel());
    made.reset();
    EXPECT_EQ(KxLGTopLevel::find(doc->getMetaMgr()), nullptr);
    // Replaces the factory with null, so the registration does not reach into later tests.
    KxViewTable::registerView(kxWiringViewId, nullptr);
    app.closeDocument(doc);
}

}  // namespace
