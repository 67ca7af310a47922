/*
 * Tests text nodes from font lookup to pixels. A font style selects a shared font, the font
 * supplies glyphs held as triangles with an advance width, and the text node lays them out in
 * lines for counting, callbacks, picking and GL drawing. The fixture keeps one shape alive and
 * hangs each new text under it, so actions are applied to the shape or a graph above it. Expected
 * widths are computed from the advances of the font found, which keeps the tests independent of
 * its exact metrics. GL calls are checked from a recording, and as pixels where offscreen drawing
 * is built in.
 */
#include <scenecore/SbPList.h>
#include <scenecore/SoCallbackAction.h>
#include <scenecore/SoDirectionalLight.h>
#include <scenecore/SoGLRenderAction.h>
#include <scenecore/SoPerspCamera.h>
#include <scenecore/SoSeparator.h>
#include <scenecore/WinFL.h>
#include <scenecore/ZvAppearance.h>
#include <scenecore/ZvCountAction.h>
#include <scenecore/ZvFontStyle.h>
#include <scenecore/ZvMaterial.h>
#include <scenecore/ZvShape.h>
#include <scenecore/ZvText.h>
#include <scenecore/ZvTextDetail.h>
#include <scenecore/ZvTextFont.h>
#include <scenecore/ZvTextGlyph.h>

#include <RenderTestSupport.h>
#include <platformfonts/FontLog.h>
#include "../geometry/GeometryTestSupport.h"

#if NIMBRA_GL_OFFSCREEN
#include <platformgl/GlOffscreen.h>
#endif

#include <array>
#include <cmath>
#include <initializer_list>
#include <limits>
#include <string>
#include <vector>

// Holds the shape for a test; the texts made belong to its geometry field, so a pointer from an
// earlier makeText should not be used after the next call.
class ZvTextTest : public VrmlTest {
protected:
    // A text with the strings, under a shape, with a font style when asked.
    ZvText* makeText(std::initializer_list<const char*> strings, ZvFontStyle* style = nullptr) {
        auto* text = new ZvText;
        int i = 0;
        for (const char* s : strings) text->string.set1Value(i++, s);
        if (style != nullptr) text->fontStyle.setValue(style);
        shape->geometry.setValue(text);
        // The node layer defers child list updates to the delay queue; without running it, an
        // action applied now might not reach the new text.
        runQueues();
        return text;
    }
    void SetUp() override {
        shape = new ZvShape;
        shape->ref();
    }
    void TearDown() override { shape->unref(); }

    // The advance width of a character in the default font.
    static float advanceOf(char c) {
        // The style only serves as a key for the lookup and is released before the font is used.
        // Zero stands for a missing font or glyph, which the tests rule out by checking for a
        // positive width.
        auto* style = new ZvFontStyle;
        style->ref();
        ZvTextFont* font = ZvTextFont::find(style);
        style->unref();
        if (font == nullptr) return 0.0f;
        ZvTextGlyph* glyph = font->getGlyph(static_cast<unsigned char>(c));
        return glyph != nullptr ? glyph->getAdvance()[0] : 0.0f;
    }
    static ZvTextGlyph* defaultGlyph(char c) {
        auto* style = new ZvFontStyle;
        style->ref();
        ZvTextFont* font = ZvTextFont::find(style);
        style->unref();
        return font != nullptr ? font->getGlyph(static_cast<unsigned char>(c)) : nullptr;
    }

    ZvShape* shape = nullptr;
};

namespace {

void expectRange(const SbBox2f& box, int axis, float lo, float hi) {
    EXPECT_NEAR(box.getMin()[axis], lo, 1e-5f);
    EXPECT_NEAR(box.getMax()[axis], hi, 1e-5f);
}

}  // namespace

TEST_F(ZvTextTest, DefaultFontIsFoundAndShared) {
    auto* a = new ZvFontStyle;
    auto* b = new ZvFontStyle;
    a->ref();
    b->ref();
    ZvTextFont* font = ZvTextFont::find(a);
    ASSERT_NE(font, nullptr) << "no outline font could be made here";
    EXPECT_EQ(ZvTextFont::find(b), font);
    EXPECT_STREQ(font->getName().getString(), "Times New Roman");
    EXPECT_EQ(font->getGlyph('A'), font->getGlyph('A'));
    EXPECT_GT(advanceOf('A'), 0.0f);
    a->unref();
    b->unref();
}

TEST_F(ZvTextTest, LinesAreLaidOutFromTheFontStyle) {
    const float ab = advanceOf('A') + advanceOf('B');
    ASSERT_GT(ab, 0.0f);
    ZvText* text = makeText({"AB"});
    ASSERT_EQ(text->getLines().size(), 1u);
    // A line of size 1 occupies -1 to 0 in y; the default FIRST alignment raises it by 0.75 to put
    // the baseline at y = 0.
    expectRange(text->getLines()[0].box, 1, -0.25f, 0.75f);
    expectRange(text->getLines()[0].box, 0, 0.0f, ab);
    expectRange(text->getTextBox(), 0, 0.0f, ab);

    // Spacing 2: the second line sits at [-3, -2] before the FIRST offset.
    auto* style = new ZvFontStyle;
    style->spacing.setValue(2.0f);
    text = makeText({"AB", "B"}, style);
    ASSERT_EQ(text->getLines().size(), 2u);
    expectRange(text->getLines()[1].box, 1, -3.0f + 0.75f, -2.0f + 0.75f);

    // Centred lines, and the top of the first line at y = 0.
    style = new ZvFontStyle;
    style->justify.set1Value(0, "MIDDLE");
    style->justify.set1Value(1, "BEGIN");
    text = makeText({"AB"}, style);
    // Half the width falls on each side of x = 0, and BEGIN does without the 0.75 shift.
    expectRange(text->getLines()[0].box, 0, -ab / 2, ab / 2);
    expectRange(text->getLines()[0].box, 1, -1.0f, 0.0f);

    // Downward lines centre on y = 0, and END puts the bottom of the last
    // line there; both used to move the block the wrong way.
    style = new ZvFontStyle;
    style->justify.set1Value(0, "BEGIN");
    style->justify.set1Value(1, "MIDDLE");
    text = makeText({"AB", "B"}, style);
    // Two lines of height 1 make a block of 2, so MIDDLE gives -1 to 1 and END gives 0 to 2.
    expectRange(text->getTextBox(), 1, -1.0f, 1.0f);
    // Only the style is edited here; the text is expected to lay itself out again when next asked,
    // without the queues being run.
    style->justify.set1Value(1, "END");
    expectRange(text->getTextBox(), 1, 0.0f, 2.0f);
    style->topToBottom.setValue(FALSE);
    // With lines stacked upwards, END pins the top of the last line to y = 0: the first line spans
    // -2 to -1, the second -1 to 0.
    expectRange(text->getTextBox(), 1, -2.0f, 0.0f);
    expectRange(text->getLines()[1].box, 1, -1.0f, 0.0f);

    // Another family is another font.
    style->family.set1Value(0, "TYPEWRITER");
    const float mono = text->getLines()[0].box.getMax()[0];
    EXPECT_NE(mono, ab);
    EXPECT_GT(mono, 0.0f);

    // A length stretches the gaps between characters; maxExtent squeezes.
    text = makeText({"AB"});
    text->length.set1Value(0, ab + 2.0f);
    // AB has one gap, so the whole difference between wanted and natural width goes into it: ab +
    // 2 - ab = 2.
    EXPECT_NEAR(text->getLines()[0].extraGap, 2.0f, 1e-5f);
    expectRange(text->getLines()[0].box, 0, 0.0f, ab + 2.0f);
    text->maxExtent.setValue(ab / 2);
    // The limit overrides the length set before: the one gap takes ab / 2 - ab = -ab / 2, counted
    // from the natural width and not from ab + 2.
    EXPECT_NEAR(text->getLines()[0].extraGap, -ab / 2, 1e-5f);
    expectRange(text->getLines()[0].box, 0, 0.0f, ab / 2);
}

// A single character has no gap to stretch; its length used to divide by zero.
TEST_F(ZvTextTest, OneCharacterLineWithALengthGetsNoGap) {
    ZvText* text = makeText({"I"});
    text->length.set1Value(0, 5.0f);
    ASSERT_EQ(text->getLines().size(), 1u);
    const ZvTextLine& line = text->getLines()[0];
    EXPECT_EQ(line.extraGap, 0.0f);
    expectRange(line.box, 0, 0.0f, 5.0f);
    SoGetBoundingBoxAction bound(SbViewportRegion(64, 64));
    bound.apply(shape);
    EXPECT_TRUE(std::isfinite(bound.getBoundingBox().getMax()[0]));
}

TEST_F(ZvTextTest, NegativeExtentsMakeTheTextInvalid) {
    struct Case {
        const char* name;
        float maxExtent;
        std::vector<float> lengths;
        std::vector<std::string> messages;
    };
    const Case cases[] = {
        {"valid", 0.0f, {0.0f, 3.0f}, {}},
        {"negative maxExtent", -1.0f, {}, {"maxExtent value is negative"}},
        {"negative lengths, reported once",
         0.0f,
         {1.0f, -2.0f, -3.0f},
         {"length value is negative"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ZvText* text = makeText({"I"});
        text->maxExtent.setValue(c.maxExtent);
        text->length.setValues(0, static_cast<int>(c.lengths.size()), c.lengths.data());
        bool valid = false;
        EXPECT_EQ(validityMessages(text, valid), c.messages);
        ZvCountAction count;
        count.apply(shape);
        // An invalid text contributes no triangles; the valid case shows that the same letter does
        // have some.
        EXPECT_EQ(count.getNumTriangles() == 0, !c.messages.empty());
    }
}

TEST_F(ZvTextTest, StringAndLengthEditsKeepInStep) {
    ZvText* text = makeText({"a", "b", "c"});
    text->length.set1Value(0, 1.0f);
    text->length.set1Value(1, 2.0f);
    // Announces an edit without making it, and returns how many follow-up changes were listed. In
    // the calls below kind 1 is a deletion and kind 0 an insertion. The count is read before
    // freeChangeList releases the entries.
    auto respond = [&](SoMField* field, int index, int kind, SbBool& answer) {
        ZvNode::ZvNodeChangeData change{field, index, kind};
        SbPList changes;
        answer = text->respondToFieldChange(&change, changes, TRUE);
        const int n = changes.getLength();
        ZvNode::freeChangeList(changes);
        return n;
    };
    SbBool answer = FALSE;
    // Deleting string entry 1 deletes length entry 1.
    EXPECT_EQ(respond(&text->string, 1, 1, answer), 1);
    EXPECT_TRUE(answer);
    // length was 1 2 and loses its second entry; string keeps its three entries, as the deletion
    // was only announced.
    ASSERT_EQ(text->length.getNum(), 1);
    EXPECT_EQ(text->length[0], 1.0f);
    // No length entry 2: nothing to follow.
    EXPECT_EQ(respond(&text->string, 2, 1, answer), 0);
    EXPECT_FALSE(answer);
    // A length entry inserted at 1 inserts an empty string there.
    EXPECT_EQ(respond(&text->length, 1, 0, answer), 1);
    ASSERT_EQ(text->string.getNum(), 4);
    EXPECT_STREQ(text->string[1].getString(), "");
    // At or past the end of string nothing changes.
    EXPECT_EQ(respond(&text->length, 4, 0, answer), 0);
    EXPECT_FALSE(answer);
    EXPECT_EQ(respond(&text->length, 7, 1, answer), 0);
    EXPECT_EQ(text->string.getNum(), 4);
}

TEST_F(ZvTextTest, CountsPrimitivesAndPicksCharacters) {
    auto* sans = new ZvFontStyle;
    sans->family.set1Value(0, "SANS");
    makeText({"I"}, sans);
    ZvCountAction count;
    count.apply(shape);
    EXPECT_EQ(count.getNumTriangles(), 2);

    auto* style = new ZvFontStyle;
    style->size.setValue(2.0f);
    ZvText* text = makeText({"AB"}, style);
    count.apply(shape);
    ZvTextGlyph* a = defaultGlyph('A');
    ZvTextGlyph* b = defaultGlyph('B');
    ASSERT_TRUE(a != nullptr && b != nullptr);
    EXPECT_EQ(count.getNumTriangles(), a->getNumTriangles() + b->getNumTriangles());

    // Every triangle reaches the callbacks counter-clockwise, scaled by size.
    const std::vector<CapturedTriangle> triangles = captureTriangles(shape);
    EXPECT_EQ(static_cast<int>(triangles.size()), count.getNumTriangles());
    for (const CapturedTriangle& t : triangles) {
        // Seen from +z a counter-clockwise triangle has a cross product with positive z; zero is
        // let through for slivers without area.
        const SbVec3f n = (t.points[1] - t.points[0]).cross(t.points[2] - t.points[1]);
        EXPECT_GE(n[2], 0.0f);
        EXPECT_LE(t.points[0][0], 2.0f * (a->getAdvance()[0] + b->getAdvance()[0]) + 1e-4f);
    }

    // A ray through the inside of B at size 2: string 0, character 1.
    const std::vector<SbVec2f> corners = b->getTriangles();
    ASSERT_GE(corners.size(), 3u);
    // The centroid of one triangle is certain to lie inside the letter, even though B has holes.
    const SbVec2f inB = (corners[0] + corners[1] + corners[2]) / 3.0f;
    // B starts where A ends, so its glyph coordinates are shifted by A's advance and then
    // multiplied by the size of 2.
    const SbVec2f at((a->getAdvance()[0] + inB[0]) * 2.0f, inB[1] * 2.0f);
    SoRayPickAction pick(SbViewportRegion(64, 64));
    SoPickedPoint* pp = pickAlong(pick, shape, SbVec3f(at[0], at[1], 10.0f), SbVec3f(0, 0, -1));
    ASSERT_NE(pp, nullptr);
    const SoDetail* detail = pp->getDetail(text);
    ASSERT_NE(detail, nullptr);
    ASSERT_TRUE(detail->isOfType(ZvTextDetail::getClassTypeId()));
    const auto* textDetail = static_cast<const ZvTextDetail*>(detail);
    EXPECT_EQ(textDetail->getStringIndex(), 0);
    EXPECT_EQ(textDetail->getCharacterIndex(), 1);
    EXPECT_EQ(textDetail->getPart(), 1);
    EXPECT_EQ(pp->getObjectNormal(), SbVec3f(0, 0, 1));
    // Beside the text nothing is picked.
    pick.setRay(SbVec3f(-5.0f, 0.0f, 10.0f), SbVec3f(0, 0, -1));
    pick.apply(shape);
    EXPECT_EQ(pick.getPickedPoint(0), nullptr);
}

TEST_F(ZvTextTest, GlyphsCompileIntoListsOutsideCachesOrDrawDirectly) {
    auto* style = new ZvFontStyle;
    style->size.setValue(2.0f);
    style->family.set1Value(0, "TYPEWRITER");
    makeText({"XX"}, style);
    {
        Recording gl;
        SoGLRenderAction render(SbViewportRegion(64, 64));
        // A fresh context has no lists yet, so the glyph must be compiled here whatever earlier
        // tests drew.
        render.setCacheContext(uniqueContext());
        render.apply(shape);
        // One list for the character, compiled while drawn, called the second time.
        EXPECT_EQ(gl.count("glGenLists(65536)"), 1u);
        const std::vector<std::string> compiled = gl.recorder.linesStartingWith("glNewList(");
        ASSERT_EQ(compiled.size(), 1u);
        const std::string id = compiled[0].substr(10, compiled[0].find(',') - 10);
        EXPECT_EQ(gl.count("glCallList(" + id + ")"), 1u);
        EXPECT_EQ(gl.count("glScalef(2, 2, 2)"), 1u);
        EXPECT_EQ(gl.count("glNormal3f(0, 0, 1)"), 1u);
        // Empties the recording, so the counts below cover the second render alone.
        gl.take();
        // Again, now inside the shape's render cache: the list is called.
        render.apply(shape);
        // Restricted to the glyph's id, because the render cache opens a list of its own.
        EXPECT_EQ(gl.count("glNewList(" + id + ","), 0u);
        EXPECT_EQ(gl.count("glCallList(" + id + ")"), 2u);
        EXPECT_EQ(gl.count("glBegin("), 0u);
    }
    // The block cannot be made: glyphs draw directly, every time.
    style = new ZvFontStyle;
    style->family.set1Value(0, "SANS");
    makeText({"XX"}, style);
    {
        Recording gl;
        gl.recorder.setGenListsFails(true);
        SoGLRenderAction render(SbViewportRegion(64, 64));
        render.setCacheContext(uniqueContext());
        render.apply(shape);
        // The second pass matters: no glNewList after it also means that no render cache was built
        // around the directly drawn glyphs.
        render.apply(shape);
        EXPECT_EQ(gl.count("glNewList("), 0u) << gl.recorder.text();
        EXPECT_EQ(gl.count("glCallList("), 0u);
        EXPECT_GT(gl.count("glBegin("), 0u);
        EXPECT_EQ(gl.count("glListBase("), 0u);
    }
}

TEST_F(ZvTextTest, RejectedOutlineBecomesItsBoundingRectangle) {
    std::vector<std::string> log;
    // The hook writes into a local vector, so the former hook is put back before that vector goes
    // away; only the construction of the first glyph is logged.
    plat::FontLogHook previous =
        plat::setFontLogHook([&](const std::string& line) { log.push_back(line); });
    // A coordinate the tessellator cannot take.
    SbVec2f points[3] = {SbVec2f(0, 0), SbVec2f(1, 0),
                         SbVec2f(0.5f, std::numeric_limits<float>::infinity())};
    int16_t counts[1] = {3};
    SbVec2f* contours[1] = {points};
    // One contour of three points; 0.6 is the advance, which survives though the contour is
    // replaced.
    WinFLOutline outline{1, counts, contours, 0.6f, 0.0f};
    ZvTextGlyph glyph(outline, 'Z');
    plat::setFontLogHook(previous);
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log[0].rfind("ZvText::errorCB: ", 0), 0u) << log[0];
    EXPECT_EQ(glyph.getNumTriangles(), 2);
    EXPECT_EQ(glyph.getTriangles().size(), 6u);
    EXPECT_FLOAT_EQ(glyph.getAdvance()[0], 0.6f);

    // A plain triangle tessellates to itself and holds its inside only.
    SbVec2f plain[3] = {SbVec2f(0, 0), SbVec2f(1, 0), SbVec2f(0, 1)};
    // outline points at the contours array, so replacing the entry is enough; the count of 3 still
    // fits.
    contours[0] = plain;
    ZvTextGlyph triangle(outline, 'T');
    EXPECT_EQ(triangle.getNumTriangles(), 1);
    // The slanted side is x + y = 1: a sum of 0.4 lies inside, 1.6 outside.
    EXPECT_TRUE(triangle.containsPoint(SbVec2f(0.2f, 0.2f)));
    EXPECT_FALSE(triangle.containsPoint(SbVec2f(0.8f, 0.8f)));
    // Three corners on one line enclose nothing, so even a corner itself is refused.
    EXPECT_FALSE(
        ZvTextGlyph::pointInTriangle(SbVec2f(0, 0), SbVec2f(0, 0), SbVec2f(1, 1), SbVec2f(2, 2)));
}

#if NIMBRA_GL_OFFSCREEN
// A large white "I" in front of the camera lights the centre of the frame,
// drawn directly, then compiled into lists, then called from them.
TEST_F(ZvTextTest, TextIsDrawnOffscreen) {
    plat::GlOffscreenSurface surface(64, 64);
    std::string error;
    std::unique_ptr<plat::GlContext> context = surface.createContext(plat::GlFormat{}, &error);
    ASSERT_NE(context, nullptr) << error;
    ASSERT_TRUE(context->makeCurrent());
    auto* style = new ZvFontStyle;
    style->size.setValue(4.0f);
    style->family.set1Value(0, "SANS");
    style->justify.set1Value(0, "MIDDLE");
    style->justify.set1Value(1, "MIDDLE");
    makeText({"I"}, style);
    auto* material = new ZvMaterial;
    // Emissive white makes the letter bright regardless of how the light falls.
    material->emissiveColor.setValue(1, 1, 1);
    auto* appearance = new ZvAppearance;
    appearance->material.setValue(material);
    shape->appearance.setValue(appearance);
    auto* root = new SoSeparator;
    root->ref();
    auto* camera = new SoPerspectiveCamera;
    camera->position.setValue(0, 0, 5);
    root->addChild(camera);
    root->addChild(new SoDirectionalLight);
    root->addChild(shape);
    runQueues();
    SoGLRenderAction render(SbViewportRegion(64, 64));
    render.setCacheContext(uniqueContext());
    for (int pass = 0; pass < 3; ++pass) {
        SCOPED_TRACE(pass);
        // Clearing every time makes each pass prove its own drawing, not the pixels left by the
        // one before.
        gl::ClearColor(0, 0, 0, 1);
        gl::Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        render.apply(root);
        gl::Finish();
        const std::array<uint8_t, 4> centre = surface.pixel(32, 32);
        EXPECT_GT(centre[0] + centre[1] + centre[2], 600);
        const std::array<uint8_t, 4> side = surface.pixel(4, 32);
        EXPECT_EQ(side[0] + side[1] + side[2], 0);
    }
    context->releaseCurrent();
    // The fixture's own reference keeps the shape alive past this, for TearDown to release.
    root->unref();
}
#endif
