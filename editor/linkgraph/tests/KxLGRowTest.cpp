/*
 * Checks the rows that show assets and effects in the link graph: their layout, click codes,
 * icons, shortened names, hit boxes, connection to a sequence and painting. Rows are attached to
 * fixture elements, laid out at a fixed point, then asked about points or drawn on a canvas that
 * records its operations. Tests with a sequence follow a fixed order: reset the outputs, build the
 * rows' connections, lay out the sequence, then lay out the rows, because the sequence's width and
 * the rows' bars build on the steps before.
 */
#include <linkgraph/KxLGAssetRow.h>
#include <linkgraph/KxLGEffectRow.h>
#include <linkgraph/KxLGFactories.h>
#include <linkgraph/KxLGSequence.h>
#include <platformui/Canvas.h>

#include "KxLGFixture.h"

#include <string>
#include <vector>

namespace {
using plat::ui::Point;

// Remembers the fonts asked for and every text measured.
class MeasuringCanvas : public plat::ui::RecordingCanvas {
public:
    // Notes the height and passes the request on, so the base class still supplies the font.
    plat::ui::FontId font(const plat::ui::FontDesc& desc) override {
        heights.push_back(desc.height);
        return RecordingCanvas::font(desc);
    }
    // The text is copied into a string, as the view may refer to characters that don't outlive the
    // call.
    plat::ui::Size textExtent(plat::ui::FontId id, std::string_view text) override {
        measured.emplace_back(text);
        return RecordingCanvas::textExtent(id, text);
    }
    std::vector<int> heights;
    std::vector<std::string> measured;
};

class KxLGRowTest : public KxLGTest {
protected:
    // An asset with `count` effects that have rows.
    KxLGAssetRow* assetWithEffects(int count, std::vector<FxEffect*>* made = nullptr) {
        FxAsset* a = asset();
        auto* row = new KxLGAssetRow(a);
        for (int i = 0; i < count; ++i) {
            FxEffect* e = timed(1);
            top.setEffectAsset(e, a);
            new KxLGEffectRow(e);
            // Handed out in the order made, which is the asset's starting effect order that the
            // move test relies on.
            if (made != nullptr) made->push_back(e);
        }
        return row;
    }
    static std::vector<KxEffect*> order(const KxAsset* a) { return a->getEffectList(); }
};
}  // namespace

TEST_F(KxLGRowTest, AssetRowLayoutExpandedAndCollapsed) {
    std::vector<FxEffect*> made;
    KxLGAssetRow* row = assetWithEffects(2, &made);
    row->setExpanded(true);
    // The asset's own line takes 16 and each effect 19, so 16 + 19 + 19 = 54. The effects
    // therefore start at 100 + 16 = 116 and 116 + 19 = 135, and are indented by 50 from the row's
    // x of 10.
    EXPECT_EQ(row->layout({10, 100}, true), 54);
    EXPECT_EQ(row->getHeight(), 54);
    EXPECT_EQ(row->getSize(), (plat::ui::Size{32000, 54}));
    EXPECT_EQ(KxLGTest::effects.effects.size(), 2u);
    auto* first = dynamic_cast<KxLGEffectRow*>(made[0]->getGenericData("Row"));
    auto* second = dynamic_cast<KxLGEffectRow*>(made[1]->getGenericData("Row"));
    EXPECT_EQ(first->getLocation(), (Point{60, 116}));
    EXPECT_EQ(second->getLocation(), (Point{60, 135}));

    // Collapsed, or inside a collapsed owner: one line, effects on it.
    for (bool own : {false, true}) {
        // The second argument stays false in both rounds, so in the second one the row takes a
        // single line in spite of its own expanded flag. The effects keep their x and move to the
        // row's y. The row stays expandable because that depends on having effects, not on being
        // open.
        row->setExpanded(own);
        EXPECT_EQ(row->layout({10, 100}, false), 16);
        EXPECT_EQ(second->getLocation(), (Point{60, 100}));
        EXPECT_TRUE(row->isExpandable());
    }
}

TEST_F(KxLGRowTest, AssetRowClickCodes) {
    KxLGAssetRow* row = assetWithEffects(1);
    row->layout({10, 100}, true);
    KxLGAssetRow* bare = assetWithEffects(0);
    bare->layout({10, 200}, true);
    struct Case {
        const char* name;
        KxLGAssetRow* row;
        Point at;
        long code;
    };
    // The triangle's area includes its far corner at 41, 111, so one pixel further in either
    // direction gives 0. An asset without effects has no triangle and gives 0 there, but its group
    // mark still answers 2.
    const Case cases[] = {
        {"triangle's far corner", row, {41, 111}, 1},
        {"just right of the triangle", row, {42, 100}, 0},
        {"just below the triangle", row, {41, 112}, 0},
        {"group mark column", row, {27, 105}, 2},
        {"group mark on a plain asset too", bare, {27, 205}, 2},
        {"no triangle without effects", bare, {30, 205}, 0},
        {"left of the divider", bare, {199, 205}, 0},
        {"the divider and right of it", row, {200, 105}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The click methods take the point by reference and may move it, so each gets a copy of
        // its own.
        Point down = c.at, up = c.at;
        EXPECT_EQ(c.row->handleClickDown(down), c.code);
        EXPECT_EQ(c.row->handleClickUp(up), c.code);
    }
    // Code 1 switches the expanded state through a command, which is why one shows up as executed.
    row->handleClickCode(1);
    EXPECT_TRUE(row->isExpanded());
    EXPECT_EQ(cmds.getNumExecuted(), 1u);
    // The group toggle finds no row list on a plain asset and is not kept.
    row->handleClickCode(2);
    EXPECT_EQ(cmds.getNumExecuted(), 1u);
}

TEST_F(KxLGRowTest, IconFollowsTheMostDerivedAssetKind) {
    struct Case {
        const char* kind;
        int32_t bitmap, mask;
    };
    // Both numbers are listed because the mask doesn't follow from the bitmap: 1087 goes with
    // 1088, but 1056 with 1039. A kind without an icon gives 0 for both.
    const Case cases[] = {
        {"HelixAsset", 1087, 1088}, {"PathAsset", 1023, 1034},  {"BoxAsset", 1056, 1039},
        {"ShapeAsset", 1040, 1041}, {"LightAsset", 1025, 1032}, {"FxPlainAsset", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        auto* row = new KxLGAssetRow(asset(c.kind));
        const KxLGAssetRow::Icon icon = row->iconFor();
        EXPECT_EQ(icon.bitmap, c.bitmap);
        EXPECT_EQ(icon.mask, c.mask);
    }
}

TEST_F(KxLGRowTest, MoveEffectAnswersThePreviousPredecessor) {
    std::vector<FxEffect*> e;
    KxLGAssetRow* row = assetWithEffects(3, &e);
    KxAsset* a = row->getAsset();
    // The answer is the predecessor before the move, so passing it back undoes the move: sending
    // e[2] to the front answers e[1], and moving e[2] behind e[1] restores the order. Null means
    // the effect was first.
    EXPECT_EQ(row->moveEffect(e[1], e[0]), e[0]);
    EXPECT_EQ(order(a), (std::vector<KxEffect*>{e[0], e[1], e[2]}));
    EXPECT_EQ(row->moveEffect(e[2], nullptr), e[1]);
    EXPECT_EQ(order(a), (std::vector<KxEffect*>{e[2], e[0], e[1]}));
    EXPECT_EQ(row->moveEffect(e[2], e[1]), nullptr);
    EXPECT_EQ(order(a), (std::vector<KxEffect*>{e[0], e[1], e[2]}));
    EXPECT_EQ(row->getEffectPrevious(e[0]), nullptr);
    EXPECT_EQ(row->getEffectPrevious(e[2]), e[1]);
    FxEffect* stranger = timed(1);
    // An effect of another owner also gives null and isn't taken in, so the list keeps its three
    // entries.
    EXPECT_EQ(row->moveEffect(stranger, e[0]), nullptr);
    EXPECT_EQ(order(a).size(), 3u);
}

TEST_F(KxLGRowTest, NamesAreShortenedUntilNarrowerThanTheRoom) {
    // 7 points at 96 dpi: a 9 px font, 5 px a character.
    struct Case {
        const char* name;
        const char* text;
        int32_t maxWidth;
        const char* shown;
        bool truncated;
        std::vector<std::string> measured;
    };
    // The text must be narrower than the room, not merely as wide. "abcd" is 20 pixels, so it fits
    // in 21 but not in 20. Then one character at a time gives way to the dots: 30, 25 and 20
    // pixels are still too wide, and "..." with 15 fits. If even the dots are too wide, nothing is
    // shown, yet the name still counts as truncated.
    const Case cases[] = {
        {"fits", "abcd", 21, "abcd", false, {"abcd"}},
        {"exactly as wide: shortened",
         "abcd",
         20,
         "...",
         true,
         {"abcd", "abc...", "ab...", "a...", "..."}},
        {"one character tries the dots first", "W", 5, "", true, {"W", "..."}},
        {"no room at all", "abcd", 0, "", true, {"abcd", "abc...", "ab...", "a...", "..."}},
    };
    FxAsset* a = asset();
    auto* row = new KxLGAssetRow(a);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        a->setName(QbString(c.text));
        // A new canvas for each case, so fonts and measured texts of earlier names don't add up.
        MeasuringCanvas dc;
        row->drawName(dc, {5, 9}, c.maxWidth, 0, 7, 700);
        // The font is asked for once, however many shortened texts are measured with it.
        EXPECT_EQ(dc.heights, (std::vector<int>{-9}));
        EXPECT_EQ(dc.measured, c.measured);
        EXPECT_EQ(row->getNameIsTruncated(), c.truncated);
        // Stays empty if no text is drawn, so drawing nothing and drawing an empty text both match
        // "".
        std::string drawn;
        for (const auto& op : dc.ops())
            if (op.op == "text") drawn = op.text;
        EXPECT_EQ(drawn, c.shown);
    }
}

TEST_F(KxLGRowTest, HitBoxIncludesLeftAndTopEdgesOnly) {
    auto* row = new KxLGAssetRow(asset());
    row->layout({10, 100}, true);
    // The expected answers fit the row's 32000 by 16 area grown by one pixel on every side, from
    // 9, 99 to 32011, 117. The left and top edges belong to it, the right and bottom ones don't,
    // so y 116 hits and 117 misses.
    EXPECT_EQ(row->getElementAtPoint({9, 99}), row->getAsset());
    EXPECT_EQ(row->getElementAtPoint({32011, 105}), nullptr);
    EXPECT_EQ(row->getElementAtPoint({50, 117}), nullptr);
    EXPECT_EQ(row->getElementAtPoint({50, 116}), row->getAsset());
}

TEST_F(KxLGRowTest, DrawingClearsTheNewFlag) {
    KxLGAssetRow* row = assetWithEffects(1);
    row->layout({10, 100}, true);
    // Still new after layout: it is drawing that clears the flag.
    EXPECT_TRUE(row->getElementIsNew());
    plat::ui::RecordingCanvas dc;
    row->draw(dc);
    EXPECT_FALSE(row->getElementIsNew());
    row->setElementIsNew();
    EXPECT_TRUE(row->getElementIsNew());
}

TEST_F(KxLGRowTest, EffectRowNameShowsTheSecondAsset) {
    FxEffect* e = effect("FxTwoAssets", {"start"}, {}, 2);
    e->setName(QbString("Fade"));
    e->setAsset(asset(), 0);
    // An empty second slot is shown as "(Unspecified)", while an effect with a single slot, like
    // the one at the end, gets no suffix at all. The asset in slot 0 never appears in the name.
    e->setAsset(nullptr, 1);  // two slots, the second empty
    auto* row = new KxLGEffectRow(e);
    EXPECT_EQ(std::string(QbCharString(row->getElementName())), "Fade (Unspecified)");
    FxAsset* second = asset();
    second->setName(QbString("Ball"));
    e->setAsset(second, 1);
    EXPECT_EQ(std::string(QbCharString(row->getElementName())), "Fade (Ball)");
    FxEffect* single = timed(1);
    single->setName(QbString("Spin"));
    EXPECT_EQ(std::string(QbCharString((new KxLGEffectRow(single))->getElementName())), "Spin");
}

TEST_F(KxLGRowTest, EffectRowIsLocalOnlyWithOneUnbrokenBar) {
    FxEffect* load = onLoad();
    auto* sequence = new KxLGSequence(load);
    top.addSequenceEffect(load);
    FxEffect* e1 = timed(2);
    FxEffect* idle = timed(1);
    // This chain from the sequence's output gives e1 one bar in that output's column, which makes
    // its row local. The idle effect has no wire, so its row is global.
    wire(load, "loadTime", e1, "start");
    wire(e1, "stopTime", timed(1), "start");
    auto* row = new KxLGEffectRow(e1);
    auto* idleRow = new KxLGEffectRow(idle);
    // The connections must be built between the reset and the layout, since the sequence sizes its
    // columns by the bars that hang on its outputs.
    sequence->resetOutputs();
    row->buildConnections();
    idleRow->buildConnections();
    sequence->layout({220, 5});
    EXPECT_EQ(row->layout({60, 100}, false), 10);
    EXPECT_FALSE(row->isGlobal());
    EXPECT_EQ(idleRow->layout({60, 120}, true), 10);
    EXPECT_TRUE(idleRow->isGlobal());

    // The stopTime tap at 2 s: hit within 4 px, anchored mid-row.
    const uint32_t stopTime = KxLGTapSpecifier(e1, KxEffect::TAP_STOP_TIME).getId();
    // The output sits at 220 + 20 = 240 and the 2 second bar is 60 pixels long, which puts the tap
    // at 300. A hit at 304 moves the point onto the tap, with y at the middle of the 10 pixel row,
    // 105. At 305 the answer is -1.
    Point near{240 + 60 + 4, 103};
    EXPECT_EQ(row->handleClickDown(near), static_cast<long>(stopTime));
    EXPECT_EQ(near, (Point{300, 105}));
    Point far{240 + 60 + 5, 103};
    EXPECT_EQ(row->handleClickDown(far), -1);
    // Its start input at the output's own moment.
    Point start{241, 100};
    EXPECT_EQ(row->handleClickUp(start),
              static_cast<long>(KxLGTapSpecifier(e1, KxEffect::TAP_START).getId()));
    // The question is put with the id of the sequence's effect. The idle row isn't attached to any
    // sequence, so it answers false.
    EXPECT_TRUE(row->isUniquelyAttachedToSequence(load->getId()->getIdNum()));
    EXPECT_FALSE(idleRow->isUniquelyAttachedToSequence(load->getId()->getIdNum()));
}

TEST_F(KxLGRowTest, ContainersAreMadeAgainByTypeName) {
    KxLGRegisterContainerTypes();
    FxAsset* a = asset();
    FxEffect* e = timed(1);
    KxBasicGroupAsset* g = group("FxGroup");
    struct Case {
        const char* name;
        const char* typeName;
        KxElement* element;
        const char* entry;  // the element's container made, or null for none
    };
    // The name asked for and the name it is filed under can differ: "AssetRow" and "EffectRow"
    // both end up as "Row". Several cases share an element, so a later one takes over the entry of
    // an earlier one, as the two "Row" cases on e do.
    const Case cases[] = {
        {"a row of an asset", "Row", a, "Row"},
        {"a row of an effect", "Row", e, "Row"},
        {"an asset row by its own name", "AssetRow", g, "Row"},
        {"an effect row by its own name", "EffectRow", e, "Row"},
        {"a sequence", "Sequence", e, "Sequence"},
        {"a row list of a group", "RowList", g, "RowList"},
        {"no row list for a plain asset", "RowList", a, nullptr},
        {"no effect row for an asset", "EffectRow", a, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KxGenericDataContainer* made =
            KxGenericDataContainer::createType(QbString(c.typeName), c.element);
        if (c.entry == nullptr) {
            EXPECT_EQ(made, nullptr);
            continue;
        }
        // An assert, because made is used through the pointer below.
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(c.element->getGenericData(QbString(c.entry)), made);
        EXPECT_EQ(std::string(QbCharString(made->getTypeName())), c.entry);
    }
    EXPECT_NE(dynamic_cast<KxLGAssetRow*>(g->getGenericData(QbString("Row"))), nullptr);
    EXPECT_NE(dynamic_cast<KxLGEffectRow*>(e->getGenericData(QbString("Row"))), nullptr);
}

TEST_F(KxLGRowTest, RowsPaintAroundTheSequenceColumns) {
    FxEffect* load = onLoad();
    auto* sequence = new KxLGSequence(load);
    top.addSequenceEffect(load);
    FxEffect* e1 = timed(2);
    e1->setName(QbString("Glow"));
    FxEffect* idle = timed(1);
    wire(load, "loadTime", e1, "start");
    auto* row = new KxLGEffectRow(e1);
    auto* idleRow = new KxLGEffectRow(idle);
    KxLGAssetRow* assetRow = new KxLGAssetRow(asset());
    sequence->resetOutputs();
    row->buildConnections();
    idleRow->buildConnections();
    // A margin of 20, the 60 pixels of the 2 second bar and another 20. The column thus covers x
    // 220 to 320, which the expected rectangles below are built on.
    ASSERT_EQ(sequence->layout({220, 5}), 20 + 60 + 20);
    row->layout({60, 100}, true);
    idleRow->layout({60, 120}, true);
    assetRow->layout({10, 140}, true);

    // The asset's band leaves the sequence's column unpainted.
    plat::ui::RecordingCanvas dc;
    assetRow->drawA(dc);
    // The band comes in two pieces, one that ends where the column starts at 220 and one that goes
    // on from its end at 320. The count is asserted because both are indexed.
    ASSERT_EQ(dc.ops().size(), 2u);
    EXPECT_EQ(dc.ops()[0].rect, (plat::ui::Rect{28, 140, 220, 156}));
    EXPECT_EQ(dc.ops()[1].rect, (plat::ui::Rect{320, 140, 32000, 156}));

    // A local row: its bar in the output's column and its name inside it.
    dc.clearOps();
    row->draw(dc);
    std::vector<plat::ui::CanvasOp> texts;
    for (const auto& op : dc.ops())
        if (op.op == "text") texts.push_back(op);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].text, "Glow");
    // The name starts clear of the status icon (12 pixels from 240 + 6).
    EXPECT_EQ(texts[0].a, (Point{240 + 20, 109}));
    for (const auto& op : dc.ops()) {
        // An image inside the row has to end before the name begins, so icon and text don't
        // overlap.
        if (op.op == "maskedImage") {
            EXPECT_LT(op.rect.right, texts[0].a.x);
        }
    }
    // The bar ends at 300. The bounding box is larger than the bar, by 7 pixels on the left and
    // right and by 4 above and below the row's 100 to 110.
    EXPECT_EQ(row->getRightBound(), 240 + 60);
    EXPECT_EQ(row->getBoundingBox(), (plat::ui::Rect{240 - 7, 96, 300 + 7, 114}));

    // A global row: hatched across, outlined as a band open to the right.
    dc.clearOps();
    idleRow->drawA(dc);
    size_t tiles = 0;
    std::vector<std::pair<Point, Point>> band;
    for (const auto& op : dc.ops()) {
        if (op.op == "maskedImage") ++tiles;
        if (op.op == "line") band.emplace_back(op.a, op.b);
    }
    // Only the presence of the hatching is checked, not how many tiles it takes.
    EXPECT_GT(tiles, 0u);
    // The outline runs in along the top from the far right, down the left side at 60 and out again
    // along the bottom. There is no line on the right, and 120 to 130 is the effect row's height
    // of 10.
    const std::vector<std::pair<Point, Point>> expected = {
        {{32000, 120}, {60, 120}}, {{60, 120}, {60, 130}}, {{60, 130}, {32000, 130}}};
    EXPECT_EQ(band, expected);
}
