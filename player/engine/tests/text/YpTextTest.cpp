/*
 * Checks the layout, drawing and picking of Text nodes. A scene is loaded from a short string, the
 * node does its own layout, and small helpers read back origins, extra spacing and widths to
 * compare them with values computed from the font's ascent, descent and advances. Drawing tests
 * run frames through RenderScene and look at what its factory and view recorded; the picking test
 * sends a point through the node. Changes to a loaded node are sent inside scene.cascade.
 */
#include "../nodes/RecordingRender.h"

#include <playercore/YpShape.h>
#include <playercore/YpText.h>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace {

YpText* textOf(NodeScene& scene, const char* name = "T") {
    return static_cast<YpText*>(scene.node(name));
}

// Natural width of a line: the sum of its advances.
float naturalWidth(YpText* text, int line) {
    const std::vector<uint16_t>& codes = text->getLine(line);
    return text->getFont()->lineWidth(codes.data(), int(codes.size()));
}

// Width after the spacing of length and maxExtent.
float laidOutWidth(YpText* text, int line) {
    // n characters have n - 1 gaps, which take the extra spacing. With advances of 0.7 and a
    // spacing of 1.6, HH is 1.4 + 1.6 = 3 wide. Meant for lines of at least one character.
    const int n = int(text->getLine(line).size());
    return naturalWidth(text, line) + float(n - 1) * text->getExtraSpacing(line);
}

float originX(YpText* text, int line) {
    float origin[2];
    text->getLineOrigin(line, origin);
    return origin[0];
}

float originY(YpText* text, int line) {
    float origin[2];
    text->getLineOrigin(line, origin);
    return origin[1];
}

// A pick along -z through one point of the z = 0 plane: boxes and the
// triangles of face sets (moved by the pushed translations) are hit when
// they hold the point.
class PointPick : public RecordingPick {
public:
    PointPick(RenderScene* scene, float x, float y) : RecordingPick(scene), scene_(scene) {
        point_[0] = x;
        point_[1] = y;
    }
    int pickBoundingBox(const YpBox3f& box) override {
        // The pick point is moved into the box's own space by taking off the translation in
        // elements 12 and 13. A rotation or scale would be ignored, so scenes used with this class
        // must not have one.
        const float* m = matrices.back().getValue();
        const float x = point_[0] - m[12], y = point_[1] - m[13];
        return !box.isEmpty() && x >= box.min[0] && x <= box.max[0] && y >= box.min[1] &&
               y <= box.max[1];
    }
    YpRenderAction* getRenderAction() override { return &scene_->action; }
    int pickGeometry(TeskObject* object) override {
        const float* m = matrices.back().getValue();
        const float x = point_[0] - m[12], y = point_[1] - m[13];
        for (const auto& t : preparedTriangles(static_cast<TeskFaceSet*>(object)))
            if (inside(t, x, y)) return 1;
        return 0;
    }
    void setHit(int part, int, YpNode* node) override { hits.push_back({part, node}); }

    std::vector<std::pair<int, YpNode*>> hits;

private:
    static bool inside(const std::array<float, 9>& t, float x, float y) {
        // side is the cross product of edge a-b with the way from a to the point. For corners (0,
        // 0), (1, 0), (0, 1) the point (0.2, 0.2) gives 0.2, 0.6 and 0.2, so it is inside; (1, 1)
        // gives 1, -1 and 1 and is outside. Either sign is accepted, so the winding does not
        // matter.
        auto side = [&](int a, int b) {
            return (t[3 * b] - t[3 * a]) * (y - t[3 * a + 1]) -
                   (t[3 * b + 1] - t[3 * a + 1]) * (x - t[3 * a]);
        };
        const float d1 = side(0, 1), d2 = side(1, 2), d3 = side(2, 0);
        return (d1 >= 0 && d2 >= 0 && d3 >= 0) || (d1 <= 0 && d2 <= 0 && d3 <= 0);
    }
    RenderScene* scene_;
    float point_[2];
};

}  // namespace

TEST(YpTextTest, LinesAreLaidOutAsTheFieldsAndFontStyleSay) {
    struct Case {
        const char* name;
        const char* text;
        std::function<void(YpText*, LogCapture&)> check;
    } cases[] = {
        {"no strings have an empty box", "Text { string [] }",
         [](YpText* t, LogCapture&) {
             EXPECT_EQ(t->getLineCount(), 0);
             EXPECT_TRUE(t->getBoundingBox().isEmpty());
         }},
        {"a length stretches a line between its characters",
         "Text { string [\"HH\", \"HHH\"] length [3, 0] }",
         [](YpText* t, LogCapture&) {
             // The one gap of HH takes the whole difference between 3 and the natural width. The 0
             // given for the second line means no wanted length.
             EXPECT_NEAR(laidOutWidth(t, 0), 3, 1e-5);
             EXPECT_EQ(t->getExtraSpacing(1), 0);
         }},
        {"a one-character line is never stretched or compressed",
         "Text { string [\"H\", \"I\"] length [5, 0.01] maxExtent 0.001 }",
         [](YpText* t, LogCapture&) {
             EXPECT_EQ(t->getExtraSpacing(0), 0);
             EXPECT_EQ(t->getExtraSpacing(1), 0);
         }},
        {"maxExtent compresses every line in one ratio",
         "Text { string [\"HHHH\", \"HH\"] maxExtent 1 }",
         [](YpText* t, LogCapture&) {
             // The widest line sets the ratio. If H advances by 0.7, HHHH is 2.8 wide and shrinks
             // to 1, so HH goes from 1.4 to 0.5 and its one gap gets -0.9.
             const float ratio = 1 / naturalWidth(t, 0);
             EXPECT_NEAR(laidOutWidth(t, 0), 1, 1e-5);
             EXPECT_NEAR(laidOutWidth(t, 1), naturalWidth(t, 1) * ratio, 1e-5);
             EXPECT_LT(t->getExtraSpacing(1), 0);
         }},
        {"maxExtent above the widest line changes nothing",
         "Text { string [\"HH\"] maxExtent 100 }",
         [](YpText* t, LogCapture&) { EXPECT_EQ(t->getExtraSpacing(0), 0); }},
        {"MIDDLE MIDDLE centres three lines on y = 0",
         "Text { string [\"H\", \"H\", \"H\"] "
         "fontStyle FontStyle { justify [\"MIDDLE\", \"MIDDLE\"] } }",
         [](YpText* t, LogCapture&) {
             YpTextFont* font = t->getFont();
             const float a = font->getAscent(), d = font->getDescent();
             // Three lines of height a + d are centred, so the top is at 1.5 (a + d) and the
             // second baseline at 0.5 (a + d) - a = (d - a) / 2. With a = 0.9 and d = 0.2 that is
             // -0.35.
             EXPECT_NEAR(originY(t, 1), (d - a) / 2, 1e-5);
             EXPECT_NEAR(originX(t, 0), -naturalWidth(t, 0) / 2, 1e-5);
             const YpBox3f& box = t->getBoundingBox();
             EXPECT_LE(std::fabs(box.min[1] + box.max[1]) / 2, (a - d) / 2);
             EXPECT_NEAR(originY(t, 0) - originY(t, 1), a + d, 1e-5);
         }},
        {"lower-case justify keeps BEGIN",
         "Text { string [\"HH\"] fontStyle FontStyle { justify [\"middle\", \"end\"] } }",
         [](YpText* t, LogCapture&) {
             // Justify values are compared with their case, so both words are unknown and the
             // defaults stay: BEGIN along the line and FIRST across, with the first baseline on y
             // = 0.
             EXPECT_EQ(t->getMajorJustify(), YpText::kBegin);
             EXPECT_EQ(t->getMinorJustify(), YpText::kFirst);
             EXPECT_EQ(originX(t, 0), 0);
             EXPECT_EQ(originY(t, 0), 0);
         }},
        {"END right to left starts a line at its width",
         "Text { string [\"HH\"] fontStyle FontStyle { justify \"END\" leftToRight FALSE } }",
         [](YpText* t, LogCapture&) {
             // The text ends at x = 0 on its left, so the first character begins at the right
             // edge. The 0.1 below leaves room for the blank margin beside the H.
             EXPECT_NEAR(originX(t, 0), naturalWidth(t, 0), 1e-5);
             EXPECT_NEAR(t->getBoundingBox().min[0], 0, 0.1);
         }},
        {"vertical text stacks characters in columns",
         "Text { string [\"HH\", \"H\"] fontStyle FontStyle { horizontal FALSE } }",
         [](YpText* t, LogCapture&) {
             YpTextFont* font = t->getFont();
             const float a = font->getAscent(), h = a + font->getDescent();
             EXPECT_NEAR(originX(t, 1), font->getOutline('H').advance[0], 1e-5);
             // The top of the first character is at y = 0, which puts its baseline at -a. The
             // second is h lower, and as H has nothing below its baseline the box ends at -a - h.
             EXPECT_NEAR(originY(t, 0), -a, 1e-5);
             EXPECT_NEAR(t->getBoundingBox().min[1], -a - h, 0.01);
         }},
        {"a negative length is reported and counts as none", "Text { string [\"HH\"] length [-1] }",
         [](YpText* t, LogCapture& capture) {
             EXPECT_TRUE(logged(capture, "Text node has negative length value (-1.000000)"));
             EXPECT_EQ(t->getExtraSpacing(0), 0);
         }},
        {"a negative maxExtent is reported and counts as none",
         "Text { string [\"HHHH\"] maxExtent -2 }",
         [](YpText* t, LogCapture& capture) {
             EXPECT_TRUE(logged(capture, "Text node has negative maxExtent (-2.000000)"));
             EXPECT_EQ(t->getExtraSpacing(0), 0);
         }},
        {"characters past 16 bits are reported", "Text { string [\"a\xF0\x9F\x98\x80\"] }",
         [](YpText*, LogCapture& capture) {
             EXPECT_TRUE(logged(capture, "Unable to convert some text characters."));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Made before the scene loads, so that messages logged while reading the node and laying
        // it out are caught too.
        LogCapture capture;
        RenderScene scene;
        ASSERT_TRUE(scene.load(std::string("DEF T ") + c.text));
        c.check(textOf(scene), capture);
    }
}

// Vertical text: the major value places the columns in x, the minor one the
// first character of each in y. With ascent a, descent d, h = a + d, n
// characters in the column and w the widest advance, line i starts at
// y = ya a + yd d + yh h n and x = w (xw + i).
TEST(YpTextTest, VerticalJustificationPlacesColumnsAndTheirFirstCharacters) {
    struct Case {
        const char* name;
        const char* justify;
        bool topToBottom;
        // Factors of the formula above. Two columns are 2w wide, so MIDDLE starts them at -w and 0
        // and END at -2w and -w. In y, a yh of 0.5 starts the column of two characters half a line
        // height above the column of one.
        float ya, yd, yh, xw;
    } cases[] = {
        {"MIDDLE MIDDLE top to bottom", "\"MIDDLE\", \"MIDDLE\"", true, -0.5f, 0, 0.5f, -1},
        {"END END top to bottom", "\"END\", \"END\"", true, 0, 1, 0, -2},
        {"MIDDLE END bottom to top", "\"MIDDLE\", \"END\"", false, -1, 0, 0, -1},
        {"END MIDDLE bottom to top", "\"END\", \"MIDDLE\"", false, -0.5f, 0, 0.5f, -2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RenderScene scene;
        ASSERT_TRUE(scene.load(std::string("DEF T Text { string [\"HH\", \"H\"] fontStyle "
                                           "FontStyle { horizontal FALSE topToBottom ") +
                               (c.topToBottom ? "TRUE" : "FALSE") + " justify [" + c.justify +
                               "] } }"));
        YpText* t = textOf(scene);
        YpTextFont* font = t->getFont();
        const float a = font->getAscent(), d = font->getDescent(), h = a + d;
        const float w = font->getOutline('H').advance[0];
        for (int line = 0; line < 2; ++line) {
            SCOPED_TRACE(line);
            const float n = float(t->getLine(line).size());
            EXPECT_NEAR(originY(t, line), c.ya * a + c.yd * d + c.yh * h * n, 1e-5);
            EXPECT_NEAR(originX(t, line), w * (c.xw + float(line)), 1e-5);
        }
    }
}

// The test camera sits at the origin: text is drawn in front of it.
TEST(YpTextTest, EveryGlyphIsDrawnThroughTheShapeOnceAFrame) {
    RenderScene scene;
    ASSERT_TRUE(
        scene.load("DEF S Transform { translation 0 0 -5 children Shape { "
                   "geometry DEF T Text { string [\"H H\", \"\"] } } }"));
    scene.draw(scene.node("S"));
    // One face set for 'H', drawn twice; the space has none.
    EXPECT_EQ(scene.factory.made[TESK_FACE_SET], 1);
    // The frame already made this glyph, so the call gives back the one that was drawn, with its
    // draw count.
    YpTextGlyph* h = textOf(scene)->getFont()->getGlyph('H', &scene.action, nullptr);
    ASSERT_TRUE(h && h->record);
    EXPECT_EQ(static_cast<RecordingFaceSet*>(h->record->getFaceSet())->draws, 2);
}

// A texture runs on across the whole text, one texture unit per line
// height: the texture matrix follows the pen.
TEST(YpTextTest, ATextureRunsOnAcrossTheText) {
    RenderScene scene;
    ASSERT_TRUE(
        scene.load("DEF S Transform { translation 0 0 -5 children Shape { "
                   "appearance Appearance { texture PixelTexture { image 1 1 3 0xFF0000 } } "
                   "geometry DEF T Text { string [\"HH\", \"H\"] } } }"));
    scene.draw(scene.node("S"));
    YpTextFont* font = textOf(scene)->getFont();
    const float k = 1 / (font->getAscent() + font->getDescent());
    const float step = font->getOutline('H').advance[0] * k;
    std::vector<std::array<float, 2>> moves;
    // Entries without a matrix stand for the world's own texture matrix and are skipped; elements
    // 2 and 5 of the others are the offset.
    for (const auto& m : scene.view->textureTransforms)
        if (m) moves.push_back({(*m)[2], (*m)[5]});
    // The pen moves on after each glyph: step and 2 step for HH. The second line begins again at
    // 0, one unit down, and its H moves the offset to step. No entry of (0, 0) is expected for the
    // first glyph.
    const std::vector<std::array<float, 2>> expected = {
        {step, 0}, {2 * step, 0}, {0, -1}, {step, -1}};
    ASSERT_EQ(moves.size(), expected.size());
    for (size_t i = 0; i < moves.size(); ++i) {
        EXPECT_NEAR(moves[i][0], expected[i][0], 1e-5) << i;
        EXPECT_NEAR(moves[i][1], expected[i][1], 1e-5) << i;
    }
    // Each line ends with the world's own texture matrix again.
    EXPECT_FALSE(scene.view->textureTransforms.back());
    // Asking with no appearance still returns the textured glyph, because the first request, made
    // by the frame, decided it.
    YpTextGlyph* h = font->getGlyph('H', &scene.action, nullptr);
    ASSERT_TRUE(h && h->record);
    EXPECT_TRUE(static_cast<RecordingFaceSet*>(h->record->getFaceSet())->texCoords);
}

// Two renderers drawing one world in turn (two views, or a reopen): each
// frame's glyphs come from a font of the renderer drawing it, made through
// its own factory; the font of the other renderer is gone with its glyphs.
TEST(YpTextTest, EachRendererGetsItsOwnFontAndGlyphs) {
    RenderScene scene;
    ASSERT_TRUE(
        scene.load("DEF S Transform { translation 0 0 -5 children Shape { "
                   "geometry DEF T Text { string \"HI\" } } }"));
    // Taken after loading, and expected unchanged after each frame: the font for a new renderer
    // has to replace the text's old one, not join it in the list.
    const int before = YpTextFont::getSharedCount();
    scene.draw(scene.node("S"));
    EXPECT_EQ(scene.factory.made[TESK_FACE_SET], 2);

    RecordingFactory other;
    auto* otherView = static_cast<RecordingView*>(other.create(TESK_VIEW));
    RecordingView* firstView = scene.view;
    firstView->ref();
    for (int frame = 0; frame < 4; ++frame) {
        SCOPED_TRACE(frame);
        const bool second = frame % 2 == 0;
        scene.action.setRenderer(second ? static_cast<TeskFactory*>(&other) : &scene.factory,
                                 second ? otherView : firstView);
        scene.draw(scene.node("S"));
        YpTextFont* font = textOf(scene)->getFont();
        EXPECT_EQ(font->getRenderContext(), scene.action.getRenderContext());
        EXPECT_EQ(YpTextFont::getSharedCount(), before);
        EXPECT_EQ(other.made[TESK_FACE_SET], 2 * (frame / 2 + 1));
        EXPECT_EQ(scene.factory.made[TESK_FACE_SET], 2 * ((frame + 1) / 2 + 1));
    }
    scene.cascade([&] { scene.node("S")->invalidateCache(); });
    otherView->release();
    firstView->release();
}

TEST(YpTextTest, EventsChangeTheStringsAndTheFont) {
    RenderScene scene;
    ASSERT_TRUE(scene.load("DEF T Text { string \"HH\" } DEF F FontStyle { size 2 }"));
    YpText* text = textOf(scene);
    const float narrow = text->getBoundingBox().max[0];
    scene.cascade([&] { sendList<YpString>(text, "string", {"HHHH", "H"}); });
    EXPECT_EQ(text->getLineCount(), 2);
    EXPECT_GT(text->getBoundingBox().max[0], 1.5f * narrow);
    const float unscaled = text->getBoundingBox().max[0];
    scene.cascade([&] { sendNode(text, "fontStyle", scene.node("F")); });
    EXPECT_EQ(text->getFont()->getSize(), 2);
    EXPECT_NEAR(text->getBoundingBox().max[0], 2 * unscaled, 1e-4);
    scene.cascade([&] { sendList<float>(text, "length", {10}); });
    EXPECT_NEAR(laidOutWidth(text, 0), 10, 1e-4);
}

TEST(YpTextTest, PickingTheThirdCharacterOfTheSecondLineGivesPartFive) {
    RenderScene scene;
    ASSERT_TRUE(scene.load("DEF T Text { string [\"lll\", \"lll\"] }"));
    YpText* text = textOf(scene);
    YpTextFont* font = text->getFont();
    float origin[2];
    text->getLineOrigin(1, origin);
    float advance[2];
    font->getAdvance('l', advance);
    const YpBox2f l = font->getOutlineBox('l');
    // Two advances lead to the third character, and half its box to the middle of its outline.
    // This holds because the text has no extra spacing.
    const float x = origin[0] + 2 * advance[0] + (l.min[0] + l.max[0]) / 2;
    const float y = origin[1] + (l.min[1] + l.max[1]) / 2;

    PointPick pick(&scene, x, y);
    scene.cascade([&] { text->pick(&pick); });
    ASSERT_EQ(pick.hits.size(), 1u);
    // Parts number the characters through all lines: three in the first line, then index 2 in the
    // second, 3 + 2 = 5.
    EXPECT_EQ(pick.hits[0].first, 5);
    EXPECT_EQ(pick.hits[0].second, text);

    // Between the characters nothing is hit; navigation picks pass over text.
    PointPick between(&scene, origin[0] + 2 * advance[0] - 0.01f, y);
    PointPick navigation(&scene, x, y);
    // Uses the same point as the first pick, so the missing hit comes from the mode alone.
    navigation.mode = YpPickAction::kPickNavigation;
    scene.cascade([&] {
        text->pick(&between);
        text->pick(&navigation);
    });
    EXPECT_TRUE(between.hits.empty());
    EXPECT_TRUE(navigation.hits.empty());
}
