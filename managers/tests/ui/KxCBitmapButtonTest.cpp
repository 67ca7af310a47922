/*
 * Paints bitmap buttons through a test harness and compares the recorded canvas operations with
 * expected names, rectangles and points. The fixture registers the module "kxtest" before a test
 * and resets the resource manager afterwards. Tests of drawing go through paint(), which fixes the
 * button at 40 x 20, and then look up single operations by name with find(). The expected
 * coordinates are therefore worked out from that size.
 */
#include <managers/KxCBitmapButton.h>
#include <platformui_testing/Harness.h>

#include "KxTestResources.h"

#include <gtest/gtest.h>

using plat::ui::CanvasOp;
using plat::ui::Rect;

namespace {

class KxCBitmapButtonTest : public ::testing::Test {
protected:
    void SetUp() override { kxStartTestResources({"kxtest"}); }
    void TearDown() override { KxResourceMgr::reset(); }

    // The operations of one painting of `button`, 40 x 20 pixels.
    const std::vector<CanvasOp>& paint(plat::ui::PushButton& button) {
        // The rectangle is set again at every painting, so the expected positions depend on 40 x
        // 20 and not on what the button had before.
        button.setRect(Rect::xywh(0, 0, 40, 20));
        harness.paint(button);
        return harness.ops(button);
    }
    // Gives the first match or null. The pointer leads into `ops`, so it must not be used after
    // that vector is changed or gone.
    static const CanvasOp* find(const std::vector<CanvasOp>& ops, const std::string& name) {
        for (const CanvasOp& o : ops)
            if (o.op == name) return &o;
        return nullptr;
    }

    plat::ui::testing::Harness harness;
};

TEST_F(KxCBitmapButtonTest, SchemeBitmapsNeedOnlyTheNormalOne) {
    KxCBitmapButton button(QbString("kxtest"), 99);
    // The normal bitmap alone decides the result: id 9999 has no bitmap, yet the call succeeds and
    // leaves the selected one null.
    ASSERT_TRUE(button.loadSchemeBitmaps(399, 9999));
    ASSERT_TRUE(button.normalBitmap());
    EXPECT_EQ(button.normalBitmap()->width(), 12);
    EXPECT_FALSE(button.selectedBitmap());

    // A missing normal bitmap changes nothing.
    EXPECT_FALSE(button.loadSchemeBitmaps(9999, 411));
    EXPECT_TRUE(button.normalBitmap());
    EXPECT_FALSE(button.selectedBitmap());

    ASSERT_TRUE(button.loadSchemeBitmaps(399, 411));
    button.setPushed(true);
    const std::vector<CanvasOp> ops = paint(button);
    // One operation in all: a pushed button with both scheme bitmaps paints its image and no face,
    // line or text beside it.
    ASSERT_EQ(ops.size(), 1u);
    EXPECT_EQ(ops[0].op, "keyedImage");

    // The ids are the ones that worked above, so the failure comes from the module name alone.
    KxCBitmapButton unknown(QbString("nosuchmodule"));
    EXPECT_FALSE(unknown.loadSchemeBitmaps(399, 411));
}

TEST_F(KxCBitmapButtonTest, MissingBitmapAnswersFalseAndDrawsNoImage) {
    KxCBitmapButtonX button(QbString("kxtest"));
    EXPECT_FALSE(button.SetBitmap(9999, 8, 6));
    EXPECT_FALSE(button.SetIcon(9999, 8, 6));
    EXPECT_FALSE(button.HasImage());
    EXPECT_FALSE(find(paint(button), "keyedImage"));

    // The transparent colour becomes the button face; the size is the one asked.
    ASSERT_TRUE(button.SetBitmap(500, 16, 12, plat::ui::rgb(255, 0, 255)));
    EXPECT_TRUE(button.HasImage());
    const CanvasOp* image = find(paint(button), "keyedImage");
    ASSERT_TRUE(image);
    EXPECT_EQ(image->rect.width(), 16);
    EXPECT_EQ(image->rect.height(), 12);
    EXPECT_TRUE(button.SetIcon(501, 8, 6));
    // A failed load after a good one must not drop the image already held, which the next line
    // checks.
    EXPECT_FALSE(button.SetBitmap(9999, 8, 6));
    EXPECT_TRUE(button.HasImage());
}

TEST_F(KxCBitmapButtonTest, ImagePlacement) {
    KxCBitmapButtonX button(QbString("kxtest"));
    ASSERT_TRUE(button.SetBitmap(500, 8, 6));
    // The cases run in order on one button, so each setter works on what the earlier ones left.
    // With an 8 x 6 image, centring gives left (40 - 8) / 2 = 16 and top (20 - 6) / 2 = 7. An
    // offset of 5 from the right gives 40 - 5 - 8 = 27. A coordinate of -1 asks for centring on
    // that axis.
    struct Case {
        const char* name;
        std::function<void()> set;
        Rect at;
    } cases[] = {
        {"offset from the left", [&] { button.SetImageOffset(4); }, Rect::xywh(4, 7, 8, 6)},
        {"offset from the right",
         [&] {
             button.SetImageLeftAligned(false);
             button.SetImageOffset(5);
         },
         Rect::xywh(27, 7, 8, 6)},
        {"centred horizontally only", [&] { button.SetImagePos(-1, 10); },
         Rect::xywh(16, 10, 8, 6)},
        {"centred vertically only", [&] { button.SetImagePos(3, -1); }, Rect::xywh(3, 7, 8, 6)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.set();
        const CanvasOp* image = find(paint(button), "keyedImage");
        ASSERT_TRUE(image);
        EXPECT_EQ(image->rect, c.at);
    }
}

TEST_F(KxCBitmapButtonTest, OwnerDrawnNormalPushedAndDefault) {
    // `ops` lists operation names with neighbouring repeats folded into one. `shift` is how far
    // the contents move down and right when the button is pushed.
    struct Case {
        const char* name;
        bool pushed, isDefault;
        std::vector<std::string> ops;
        Rect face;
        int shift;
    } cases[] = {
        {"normal", false, false, {"buttonFace", "line", "text"}, {0, 0, 40, 20}, 0},
        {"pushed", true, false, {"buttonFace", "line", "text"}, {0, 0, 40, 20}, 1},
        {"default", false, true, {"rectangle", "buttonFace", "line", "text"}, {1, 1, 39, 19}, 0},
    };
    // Holds the text position measured in the first case. The normal case must stay first, because
    // the pushed one is compared with it.
    std::optional<plat::ui::Point> normalText;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KxCBitmapButtonX button(QbString("kxtest"));
        button.setText("Go");
        button.SetColorTab(plat::ui::rgb(255, 0, 0));
        button.setPushed(c.pushed);
        button.setDefault(c.isDefault);
        const std::vector<CanvasOp> ops = paint(button);
        std::vector<std::string> names;
        // The tab is drawn as several lines in a row; folding them keeps the expected lists
        // independent of their number.
        for (const CanvasOp& o : ops)
            if (names.empty() || names.back() != o.op) names.push_back(o.op);
        EXPECT_EQ(names, c.ops);
        const CanvasOp* face = find(ops, "buttonFace");
        ASSERT_TRUE(face);
        EXPECT_EQ(face->rect, c.face);
        EXPECT_EQ(face->flags, c.pushed ? 1u : 0u);
        if (c.isDefault) {
            // The default frame takes the full button, and the face shrinks by one pixel on each
            // side to leave room for it.
            EXPECT_EQ(find(ops, "rectangle")->rect, Rect::xywh(0, 0, 40, 20));
        }
        // The tab: 8 rows from one pixel inside, shorter by one each row.
        const CanvasOp* tab = find(ops, "line");
        // Worked through: the first row starts at (1, 1) when normal, at 0 + 1 + 1 = 2 on both
        // axes when pushed, and also at (2, 2) when default, there because the face itself starts
        // at 1.
        EXPECT_EQ(tab->a, (plat::ui::Point{c.face.left + 1 + c.shift, c.face.top + 1 + c.shift}));
        EXPECT_EQ(tab->b.x - tab->a.x, 7);
        const plat::ui::Point at = find(ops, "text")->a;
        if (!normalText) normalText = at;
        if (c.pushed) {
            EXPECT_EQ(at, (plat::ui::Point{normalText->x + 1, normalText->y + 1}));
        }
    }
}

}  // namespace
