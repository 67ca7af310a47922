/*
 * Checks how text fonts are shared, scaled and turned into glyphs. A font is requested with a
 * style, which may be null, and a render context; matching requests give back the same object with
 * one more reference, which the test must drop. The first four tests work on fonts alone, while
 * the last two take glyphs from a RenderScene, whose factory counts the face sets made.
 */
#include "../nodes/RecordingRender.h"

#include <playercore/YpAppearanceState.h>
#include <playercore/YpFontStyle.h>
#include <playercore/YpTextFont.h>
#include <playercore/YpTextureNode.h>

#include <gtest/gtest.h>

namespace {

// Drops the references a test took, whatever it asserted.
struct Fonts {
    // May hold one pointer several times: matching requests return the same font, and each of them
    // took a reference that has to be given back.
    std::vector<YpTextFont*> held;
    YpTextFont* get(const YpFontStyle* style, YpRenderContext context) {
        held.push_back(YpTextFont::getTextFont(style, context));
        return held.back();
    }
    // In the tests this object is declared after the scene, so it is destroyed first and the fonts
    // are released while the scene still exists.
    ~Fonts() {
        for (YpTextFont* font : held) font->unref();
    }
};

const YpFontStyle* styleOf(NodeScene& scene, const char* name) {
    return static_cast<YpFontStyle*>(scene.node(name));
}

}  // namespace

TEST(YpTextFontTest, FontsAreSharedByNameSizeLanguageAndRenderer) {
    NodeScene scene;
    ASSERT_TRUE(
        scene.load("DEF A FontStyle { family \"SANS\" } DEF B FontStyle { family \"SANS\" } "
                   "DEF C FontStyle { family \"SANS\" size 1.0000001 } "
                   "DEF D FontStyle { family \"SANS\" language \"ja\" }"));
    Fonts fonts;
    const int before = YpTextFont::getSharedCount();
    YpTextFont* a = fonts.get(styleOf(scene, "A"), 1);
    EXPECT_EQ(fonts.get(styleOf(scene, "B"), 1), a);
    // As a float, 1.0000001 becomes the next value above 1, about 1.00000012. Expecting another
    // font here means that sizes are compared exactly, with no tolerance.
    EXPECT_NE(fonts.get(styleOf(scene, "C"), 1), a);
    EXPECT_NE(fonts.get(styleOf(scene, "D"), 1), a);
    EXPECT_NE(fonts.get(styleOf(scene, "A"), 2), a);
    YpTextFont* plain = fonts.get(nullptr, 1);
    EXPECT_STREQ(plain->getName().getString(), "Times New Roman");
    EXPECT_EQ(plain->getSize(), 1.0f);
    // Six requests give five fonts: A and B share one, and C, D, A in context 2 and the default
    // style have one each.
    EXPECT_EQ(YpTextFont::getSharedCount(), before + 5);
}

// Only the font whose last reference goes leaves the shared list.
TEST(YpTextFontTest, ADestroyedFontLeavesTheOthersShared) {
    const int before = YpTextFont::getSharedCount();
    YpTextFont* first = YpTextFont::getTextFont(nullptr, 11);
    YpTextFont* second = YpTextFont::getTextFont(nullptr, 12);
    // An extra reference taken and dropped must leave the font listed; the next unref drops the
    // last one.
    first->ref();
    first->unref();
    EXPECT_EQ(YpTextFont::getSharedCount(), before + 2);
    first->unref();
    EXPECT_EQ(YpTextFont::getSharedCount(), before + 1);
    // Finding second again shows that removing first took out the right entry. The request also
    // adds a reference, so second needs two unrefs before the count returns to its start.
    YpTextFont* again = YpTextFont::getTextFont(nullptr, 12);
    EXPECT_EQ(again, second);
    again->unref();
    second->unref();
    EXPECT_EQ(YpTextFont::getSharedCount(), before);
}

TEST(YpTextFontTest, AnUnknownFaceIsReportedAndTheNextNameDraws) {
    LogCapture capture;
    NodeScene scene;
    ASSERT_TRUE(
        scene.load("DEF L FontStyle { family \"NoSuchFace;Arial\" } "
                   "DEF S FontStyle { family \"SANS\" }"));
    Fonts fonts;
    YpTextFont* listed = fonts.get(styleOf(scene, "L"), 1);
    YpTextFont* arial = fonts.get(styleOf(scene, "S"), 1);
    EXPECT_TRUE(logged(capture, "Unable to find font 'NoSuchFace'"));
    EXPECT_FALSE(logged(capture, "Unable to find font 'Arial'"));
    ASSERT_TRUE(listed->hasFonts());
    // Equal outlines show that the listed font draws with the second name of its list. This relies
    // on SANS being drawn with the Arial face.
    for (uint16_t code : {uint16_t('H'), uint16_t('g'), uint16_t(0x0142)}) {
        EXPECT_EQ(listed->getOutline(code).contours, arial->getOutline(code).contours);
        EXPECT_EQ(listed->getOutline(code).advance[0], arial->getOutline(code).advance[0]);
    }
    EXPECT_FLOAT_EQ(listed->getAscent(), arial->getAscent());
}

TEST(YpTextFontTest, OutlinesAndMetricsScaleWithTheSize) {
    NodeScene scene;
    ASSERT_TRUE(scene.load("DEF F FontStyle { size 2 }"));
    Fonts fonts;
    YpTextFont* one = fonts.get(nullptr, 1);
    YpTextFont* two = fonts.get(styleOf(scene, "F"), 1);
    EXPECT_NEAR(one->getAscent() + one->getDescent(), 1.0f, 0.03f);
    EXPECT_FLOAT_EQ(two->getAscent(), 2 * one->getAscent());
    const YpGlyphOutline& h1 = one->getOutline('H');
    const YpGlyphOutline& h2 = two->getOutline('H');
    EXPECT_FLOAT_EQ(h2.advance[0], 2 * h1.advance[0]);
    ASSERT_FALSE(h1.contours.empty());
    EXPECT_FLOAT_EQ(h2.contours[0][1], 2 * h1.contours[0][1]);
    const YpBox2f box = one->getOutlineBox('H');
    EXPECT_GT(box.max[1], 0.5f);
    EXPECT_GE(box.min[1], 0);
    EXPECT_TRUE(one->getOutlineBox(' ').isEmpty());
    const uint16_t hh[] = {'H', 'H'};
    EXPECT_FLOAT_EQ(one->lineWidth(hh, 2), 2 * h1.advance[0]);
}

// Glyphs are flat face sets made through the factory of the font's own
// renderer; a space has an advance and nothing to draw.
TEST(YpTextFontTest, GlyphsAreMadeOnlyForTheFontsRenderer) {
    RenderScene scene;
    Fonts fonts;
    YpTextFont* font = fonts.get(nullptr, scene.action.getRenderContext());
    YpTextFont* other = fonts.get(nullptr, scene.action.getRenderContext() + 1000);
    // This has to come before the font's own request: the refusal is proved by a face set count
    // still at zero.
    EXPECT_EQ(other->getGlyph('H', &scene.action, nullptr), nullptr);
    EXPECT_EQ(scene.factory.made[TESK_FACE_SET], 0);

    YpTextGlyph* h = font->getGlyph('H', &scene.action, nullptr);
    ASSERT_TRUE(h && h->record);
    EXPECT_EQ(font->getGlyph('H', &scene.action, nullptr), h);
    EXPECT_EQ(scene.factory.made[TESK_FACE_SET], 1);
    auto* faces = static_cast<RecordingFaceSet*>(h->record->getFaceSet());
    ASSERT_TRUE(faces);
    EXPECT_EQ(faces->getFlags() & 0x57, TESK_FACE_ONE_POLYGON);
    EXPECT_EQ(faces->coordIndex.back(), -1);
    EXPECT_EQ(faces->normalIndex.size(), font->getOutline('H').contours.size() + 1);
    EXPECT_EQ(valuesOf(faces->normals, 3), (std::vector<float>{0, 0, 1}));
    EXPECT_EQ(faces->texCoords, nullptr);
    EXPECT_FALSE(preparedTriangles(faces).empty());

    YpTextGlyph* space = font->getGlyph(' ', &scene.action, nullptr);
    ASSERT_TRUE(space);
    // The glyph exists but has no record, so code that draws has to test record before using it.
    EXPECT_FALSE(space->record);
    EXPECT_GT(space->advance[0], 0);
}

// The first request decides whether a glyph has texture coordinates.
TEST(YpTextFontTest, AGlyphKeepsWhatItsFirstRequestAskedFor) {
    RenderScene scene;
    ASSERT_TRUE(scene.load("DEF T PixelTexture { image 1 1 1 0xFF }"));
    YpAppearanceState textured(&scene.action);
    YpAppearanceState plain(&scene.action);
    scene.cascade([&] { textured.attach(static_cast<YpTextureNode*>(scene.node("T"))); });
    ASSERT_TRUE(textured.getTextureNode());
    Fonts fonts;
    YpTextFont* font = fonts.get(nullptr, scene.action.getRenderContext());
    YpTextGlyph* first = font->getGlyph('o', &scene.action, &plain);
    ASSERT_TRUE(first && first->record);
    EXPECT_FALSE(first->textured);
    EXPECT_EQ(font->getGlyph('o', &scene.action, &textured), first);
    EXPECT_EQ(static_cast<RecordingFaceSet*>(first->record->getFaceSet())->texCoords, nullptr);

    // T has not been asked for yet, so this is its first request and the texture coordinates are
    // made.
    YpTextGlyph* t = font->getGlyph('T', &scene.action, &textured);
    ASSERT_TRUE(t && t->record);
    auto* faces = static_cast<RecordingFaceSet*>(t->record->getFaceSet());
    ASSERT_TRUE(faces->texCoords);
    // (x, y) / h per point.
    const float h = font->getAscent() + font->getDescent();
    // Values come in pairs, so index 1 is the second coordinate of the first point: a point at
    // height h / 2 gets 0.5.
    EXPECT_FLOAT_EQ(valuesOf(faces->texCoords, 2)[1], t->points[1] / h);
}
