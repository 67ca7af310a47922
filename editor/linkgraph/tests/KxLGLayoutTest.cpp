/*
 * Checks the geometry and drawing of the wiring view without pointer input: where layout puts
 * rows, sequences and the divider, what the recorded canvas holds afterwards, and in which order
 * it was painted. The fixture supplies the view as top; helpers add a root row list and sequences
 * to it, then layout must run before positions or drawings are read, because drawing uses the
 * places it sets. The remaining tests cover reordering sequences, queries on the root list, the
 * ruler, selection frames and the opening point of drop menus.
 */
#include <linkgraph/KxLGAssetRow.h>
#include <linkgraph/KxLGEffectRow.h>
#include <linkgraph/KxLGRowList.h>
#include <linkgraph/KxLGSequence.h>
#include <platformui/Canvas.h>
#include <platformui/Menu.h>
#include <platformui_testing/Harness.h>

#include "KxLGFixture.h"

#include <string>

namespace {
using plat::ui::CanvasOp;
using plat::ui::Point;
using plat::ui::Rect;

constexpr plat::ui::Colour kLayoutHeader = plat::ui::rgb(106, 137, 154);
constexpr plat::ui::Colour kLayoutA = plat::ui::rgb(180, 196, 204);
constexpr plat::ui::Colour kLayoutC = plat::ui::rgb(130, 142, 148);
constexpr plat::ui::Colour kLayoutRed = plat::ui::rgb(255, 0, 0);

// Keeps painting order, so indexes in the result also tell what covers what: a later operation
// lies on top of an earlier one.
std::vector<CanvasOp> layoutOps(const plat::ui::RecordingCanvas& dc, const std::string& name) {
    std::vector<CanvasOp> found;
    for (const CanvasOp& o : dc.ops())
        if (o.op == name) found.push_back(o);
    return found;
}

// Keeps the pens of outlined boxes, which the recorder does not.
class FrameCanvas : public plat::ui::RecordingCanvas {
public:
    void rectangle(Rect r, const plat::ui::Pen& pen, const plat::ui::Brush& brush) override {
        // One pen is stored for each call, in call order, so pens[i] belongs to the i-th
        // "rectangle" operation in the recording.
        pens.push_back(pen);
        RecordingCanvas::rectangle(r, pen, brush);
    }
    std::vector<plat::ui::Pen> pens;
};

// Opens the ruler to the tests.
class RulerSequence : public KxLGSequence {
public:
    using KxLGSequence::drawRuler;
    using KxLGSequence::KxLGSequence;
};

class KxLGLayoutTest : public KxLGTest {
protected:
    KxLGRowList* rootList() {
        auto* topGroup = static_cast<KxTopGroupAsset*>(group(nullptr));
        // The view finds its rows through the asset manager's top group. Until this is set, layout
        // answers a size of 0 by 0 and queries find nothing.
        assets.topGroup = topGroup;
        return new KxLGRowList(topGroup);
    }
    KxLGSequence* sequenceFor(FxEffect* e) {
        auto* s = new KxLGSequence(e);
        // Sequences stand in the order in which they are added here, which decides their places
        // from left to right.
        top.addSequenceEffect(e);
        return s;
    }
    // An on-load sequence wired to a timed effect shown in the root list.
    KxLGSequence* wiredLoad(KxLGRowList* list) {
        FxEffect* load = onLoad();
        FxEffect* fx = timed(1);
        new KxLGEffectRow(fx);
        list->addElement(fx, KxLGRowList::atEnd);
        wire(load, "loadTime", fx, "start");
        return sequenceFor(load);
    }
};
}  // namespace

TEST_F(KxLGLayoutTest, RootLaysOutRowsAndSequencesAndDrawsTheDivider) {
    EXPECT_EQ(top.layout(), (plat::ui::Size{0, 0}));  // no top group yet

    rootList();
    EXPECT_EQ(top.layout(), (plat::ui::Size{220, 30}));
    plat::ui::RecordingCanvas dc;
    top.draw(dc);
    ASSERT_GE(dc.ops().size(), 2u);
    // The divider is painted last, over everything else: a white band of 8 pixels centred on the
    // left edge at 200, then a black one of 4 pixels inside it.
    const CanvasOp& white = dc.ops()[dc.ops().size() - 2];
    const CanvasOp& black = dc.ops().back();
    EXPECT_EQ(white.op, "fillRect");
    EXPECT_EQ(white.rect, (Rect{196, 0, 204, 32000}));
    EXPECT_EQ(white.colour, plat::ui::rgb(255, 255, 255));
    EXPECT_EQ(black.rect, (Rect{198, 0, 202, 32000}));
    EXPECT_EQ(black.colour, plat::ui::rgb(0, 0, 0));

    // Sequences go left to right from the divider with gaps of 20.
    KxLGSequence* first = sequenceFor(onLoad());
    KxLGSequence* second = sequenceFor(onLoad());
    // Starting 20 right of the divider, a bare sequence is 40 wide and followed by a gap of 20:
    // 220 to 260, then 280 to 320, and the trailing gap makes 340. So x = 259 hits the first one
    // and 265 falls in the gap. The second one's tap is at 280 + 20.
    EXPECT_EQ(top.layout(), (plat::ui::Size{340, 30}));
    EXPECT_EQ(first->getLocation(), (Point{220, 5}));
    EXPECT_EQ(second->getLocation(), (Point{280, 5}));
    EXPECT_EQ(top.getSequenceAtX(259), first);
    EXPECT_EQ(top.getSequenceAtX(265), nullptr);
    Point tap;
    ASSERT_TRUE(top.getOutputTapPoint(second->getEffect(), 0, tap));
    EXPECT_EQ(tap, (Point{300, 11}));
    EXPECT_FALSE(top.getOutputTapPoint(second->getEffect(), 1, tap));

    top.setLeftEdge(50);  // held at 100
    // With the edge at 100 the sum is 100 + 20 + 60 + 60 = 240.
    EXPECT_EQ(top.layout().width, 240);
    plat::ui::RecordingCanvas moved;
    top.draw(moved);
    EXPECT_EQ(moved.ops().back().rect, (Rect{98, 0, 102, 32000}));
    // The sequences' stripes come first, under everything else.
    EXPECT_EQ(moved.ops().front().rect, (Rect{120, 5, 140, 17}));
}

TEST_F(KxLGLayoutTest, RowsAreLaidOutBelowTheHeaders) {
    KxLGRowList* list = rootList();
    FxAsset* a = asset();
    new KxLGAssetRow(a);
    list->addElement(a, KxLGRowList::atEnd);
    const plat::ui::Size size = top.layout();
    const KxLGRow* row = dynamic_cast<KxLGRow*>(a->getGenericData("Row"));
    EXPECT_EQ(row->getLocation(), (Point{5, 30}));
    // The rows start at 30, the height of the view without rows, and 7 pixels are added below the
    // last one.
    EXPECT_EQ(size.height, 30 + row->getSize().height + 7);
}

TEST_F(KxLGLayoutTest, MovingASequenceAnswersItsFormerPredecessor) {
    FxEffect* a = onLoad();
    FxEffect* b = onLoad();
    FxEffect* c = onLoad();
    for (FxEffect* e : {a, b, c}) sequenceFor(e);
    using Order = std::vector<KxEffect*>;
    EXPECT_EQ(top.moveSequenceEffect(c, b), b);  // already there
    EXPECT_EQ(top.getSequenceList(), (Order{a, b, c}));
    // The second argument is the sequence to stand behind, with null for the front. The result is
    // the former predecessor, so passing it back undoes the move: c goes to the front and answers
    // b, then moving c behind b answers null because it was first.
    EXPECT_EQ(top.moveSequenceEffect(c, nullptr), b);
    EXPECT_EQ(top.getSequenceList(), (Order{c, a, b}));
    EXPECT_EQ(top.moveSequenceEffect(c, b), nullptr);  // the undo
    EXPECT_EQ(top.getSequenceList(), (Order{a, b, c}));
}

TEST_F(KxLGLayoutTest, QueriesGoToTheRootRowList) {
    std::vector<KxEffect*> found;
    EXPECT_EQ(top.findFirstElementOfType(FxEffect::typeFor("FxPlainAsset")), nullptr);
    top.findEffectsUniquelyAttachedToSequence(1, found);
    EXPECT_TRUE(found.empty());

    KxLGRowList* list = rootList();
    FxAsset* a = asset();
    FxAsset* b = asset();
    for (FxAsset* x : {a, b}) {
        new KxLGAssetRow(x);
        list->addElement(x, KxLGRowList::atEnd);
    }
    const KxElementType plain = FxEffect::typeFor("FxPlainAsset");
    EXPECT_EQ(top.findFirstElementOfType(plain), a);
    // The index counts from zero, so 1 is the second asset and 2 is already past the end.
    EXPECT_EQ(top.findNthElementOfType(1, plain), b);
    EXPECT_EQ(top.findNthElementOfType(2, plain), nullptr);

    KxLGSequence* load = wiredLoad(list);
    top.layout();
    top.findEffectsUniquelyAttachedToSequence(load->getEffect()->getId()->getIdNum(), found);
    EXPECT_EQ(found.size(), 1u);
}

TEST_F(KxLGLayoutTest, CollapsedAndExpandedStripes) {
    KxLGSequence* load = wiredLoad(rootList());
    load->setExpanded(false);
    top.layout();
    plat::ui::RecordingCanvas collapsed;
    load->drawA(collapsed);
    const std::vector<CanvasOp> one = layoutOps(collapsed, "fillRect");
    // A collapsed sequence is a 12 pixel header and one body below it, both 40 wide, with no
    // separate stripe for its output.
    ASSERT_EQ(one.size(), 2u);
    EXPECT_EQ(one[0].rect, (Rect{220, 5, 260, 17}));
    EXPECT_EQ(one[0].colour, kLayoutHeader);
    EXPECT_EQ(one[1].rect, (Rect{220, 17, 260, 32000}));
    EXPECT_EQ(one[1].colour, kLayoutA);
    plat::ui::RecordingCanvas icons;
    load->drawC(icons);
    // The expand box and the collapsed output's icon, nothing else.
    const std::vector<CanvasOp> images = layoutOps(icons, "maskedImage");
    ASSERT_EQ(images.size(), 2u);
    EXPECT_EQ(images[1].rect.left, 220 + 20 - 8);

    // Expanded, one wired output of 60 px: the dark line at x + 20 is
    // covered by the output's stripe to x + 100.
    load->setExpanded(true);
    top.layout();
    plat::ui::RecordingCanvas expanded;
    load->drawA(expanded);
    const std::vector<CanvasOp> bodies = [&] {
        std::vector<CanvasOp> b;
        // Only the bodies begin at y = 17, so this leaves out the header pieces, which start at 5.
        for (const CanvasOp& o : layoutOps(expanded, "fillRect"))
            if (o.rect.top == 17) b.push_back(o);
        return b;
    }();
    ASSERT_EQ(bodies.size(), 3u);
    EXPECT_EQ(bodies[0].rect, (Rect{220, 17, 240, 32000}));
    EXPECT_EQ(bodies[1].rect, (Rect{240, 17, 241, 32000}));
    EXPECT_EQ(bodies[1].colour, kLayoutC);
    EXPECT_EQ(bodies[2].rect, (Rect{240, 17, 320, 32000}));
    EXPECT_EQ(bodies[2].colour, kLayoutA);
}

TEST_F(KxLGLayoutTest, RulerTicksCountTenthsAndNumberSeconds) {
    struct Case {
        const char* name;
        long timeScale, time, from, to;
        int firstTick;                    // x of the first tick
        std::vector<std::string> labels;  // numbered ticks in order
        int firstLabelX;                  // x of the first numbered tick
        int gap;                          // between numbered ticks
    };
    // At 30 pixels per second a tenth is 3 pixels. With t = 45 at x = 100 the start is on a tick,
    // and second 2, at 60, falls 15 further on at 115. With t = 40 the next tick is at 42, hence
    // 102. The third case numbers x = 130, so the end is included. At scale 5 a tenth is 0 whole
    // pixels, which would never advance; a gap of 10 means ticks one pixel apart.
    const Case cases[] = {
        {"t = 45 at 30 px/s starts on a tick", 30, 45, 100, 160, 100, {"2", "3"}, 115, 30},
        {"t = 40 at 30 px/s starts 2 px in", 30, 40, 100, 160, 102, {"2", "3"}, 120, 30},
        {"from the output's firing", 30, 0, 100, 130, 100, {"0", "1"}, 100, 30},
        {"a scale below 10 still ends", 5, 0, 100, 110, 100, {"0", "1"}, 100, 10},
        {"an empty span draws nothing", 30, 0, 100, 100, 0, {}, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* ruler = new RulerSequence(onLoad());
        ruler->setTimeScale(c.timeScale);
        ruler->layout({0, 5});
        plat::ui::RecordingCanvas dc;
        ruler->drawRuler(dc, c.time, c.from, c.to);
        const std::vector<CanvasOp> texts = layoutOps(dc, "text");
        std::vector<std::string> labels;
        for (const CanvasOp& t : texts) labels.push_back(t.text);
        EXPECT_EQ(labels, c.labels);
        // The empty span has no line or text to look at, so the checks below would read from empty
        // vectors.
        if (labels.empty()) {
            EXPECT_TRUE(dc.ops().empty());
            continue;
        }
        EXPECT_EQ(layoutOps(dc, "line").front().a.x, c.firstTick);
        EXPECT_EQ(texts[0].a, (Point{c.firstLabelX + 3, 25}));
        EXPECT_EQ(texts[1].a.x - texts[0].a.x, c.gap);
    }
}

TEST_F(KxLGLayoutTest, FrameFollowsTheSelection) {
    KxLGSequence* load = wiredLoad(rootList());
    FxEffect* other = onLoad();
    top.layout();
    struct Case {
        const char* name;
        std::vector<KxSelectableElement*> selected;
        plat::ui::Pen::Style style;
        plat::ui::Colour colour;
    };
    const Case cases[] = {
        {"not selected", {}, plat::ui::Pen::Solid, kLayoutHeader},
        {"selected first", {load->getEffect()}, plat::ui::Pen::Solid, kLayoutRed},
        // The latest addition to the selection is its first element.
        {"selected, not first", {load->getEffect(), other}, plat::ui::Pen::Dot, kLayoutRed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        selection.beginChangeSelection();
        selection.clearSelection();
        // The first element replaces the selection and later ones extend it. In the last case
        // other is added after the sequence's effect and becomes the first element, which leaves
        // the sequence with the dotted frame.
        for (size_t i = 0; i < c.selected.size(); ++i) selection.select(c.selected[i], i > 0);
        selection.endChangeSelection();
        FrameCanvas dc;
        load->drawC(dc);
        ASSERT_EQ(dc.pens.size(), 1u);
        EXPECT_EQ(dc.pens[0].style, c.style);
        EXPECT_EQ(dc.pens[0].colour, c.colour);
        EXPECT_EQ(layoutOps(dc, "rectangle")[0].rect, (Rect{220, 5, 320, 32000}));
    }
}

// Drop menus open at the pointer over the host's window, in window points.
TEST_F(KxLGLayoutTest, DropMenusOpenOverTheHostWindow) {
    plat::ui::Menu menu;
    menu.append(1, "start");
    menu.appendSeparator();
    menu.append(2, "reset");
    EXPECT_EQ(top.trackMenu(menu, {50, 60}), 0);  // no window: no menu

    struct WindowHost : FxHost {
        plat::ui::Point getScrollOrigin() const override { return {10, 20}; }
        plat::ui::Window* getWindow() const override { return &window; }
        mutable plat::ui::Window window;
    } windowHost;
    // Declared after its host, so the view is destroyed first and the host outlives it.
    KxLGTopLevel root(&meta, &windowHost);
    plat::ui::testing::Harness h;
    h.onMenu([](const plat::ui::Menu& shown, Point at) {
        EXPECT_EQ(at, (Point{40, 40}));
        EXPECT_TRUE(shown.entries()[1].separator);
        return 2;
    });
    EXPECT_EQ(root.trackMenu(menu, {50, 60}), 2);
    EXPECT_EQ(root.toDocument({40, 40}), (Point{50, 60}));
}
