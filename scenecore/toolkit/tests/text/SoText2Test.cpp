// 2D text: bitmaps drawn at the projected anchor through one display list
// per character, boxes and picks laid out on the screen, and (offscreen)
// the pixels a character lights.

#include "TextTestSupport.h"

#include <platformfonts/FontLog.h>
#include <scenecore/SoGLCacheContextElement.h>
#include <scenecore/SoOffscreenRenderer.h>
#include <scenecore/SoText2.h>
#include <scenecore/SoTextDetail.h>

#include <string>
#include <vector>

namespace {

// Combines recorded GL calls, boxes and picks, and real offscreen pixels. While a test runs, the
// font library's log lines are collected so that a test can look for complaints in them.
class SoText2Test : public ShapeTest {
protected:
    void SetUp() override {
        // The hook captures this fixture, so the previous one must be put back in TearDown;
        // otherwise later log lines would be written into a destroyed vector.
        previousHook =
            plat::setFontLogHook([this](const std::string& line) { fontLog.push_back(line); });
    }
    void TearDown() override { plat::setFontLogHook(previousHook); }

    // Returns a node without a reference; the graph it is added to owns it.
    static SoText2* text(std::vector<const char*> lines, int justification = SoText2::LEFT) {
        auto* node = new SoText2;
        node->string.setValues(0, static_cast<int>(lines.size()), lines.data());
        node->justification = justification;
        return node;
    }
    static std::vector<std::string> linesWith(const std::vector<std::string>& lines,
                                              const std::string& prefix) {
        std::vector<std::string> found;
        // Keeps the order of the recording, and a match must be at the very start of a line.
        for (const std::string& l : lines)
            if (l.rfind(prefix, 0) == 0) found.push_back(l);
        return found;
    }

    // An orthographic view two units high over a 100 x 100 viewport: 50
    // pixels a unit.
    static SoSeparator* layoutRoot() {
        // The graph comes back with one reference, which the caller must release. It shows x and y
        // from -1 to 1.
        auto* root = new SoSeparator;
        root->ref();
        root->addChild(TestCamera::orthographic(SbVec3f(0, 0, 5), 2));
        return root;
    }
    static SbBox3f boundingBox(SoNode* root, short side = 100) {
        // The text is laid out in pixels, so its box in world units depends on the viewport; the
        // side must match the one used for picking.
        SoGetBoundingBoxAction action(SbViewportRegion(side, side));
        action.apply(root);
        return action.getBoundingBox();
    }
    static SbVec2s pixel(const SbVec3f& p) {
        // Fits the view of layoutRoot at 100 x 100: x = -1 gives pixel 0 and x = 0 gives pixel 50.
        return SbVec2s(static_cast<short>((p[0] + 1) * 50), static_cast<short>((p[1] + 1) * 50));
    }
    // The action is passed in because it owns the picked point and its detail: the returned
    // pointer holds until the action is applied again or destroyed. A miss gives null.
    static const SoTextDetail* pickAt(SoRayPickAction& pick, SoNode* root, const SbVec2s& at) {
        pick.setPoint(at);
        pick.apply(root);
        const SoPickedPoint* pp = pick.getPickedPoint();
        if (pp == nullptr || pp->getDetail() == nullptr) return nullptr;
        return static_cast<const SoTextDetail*>(pp->getDetail());
    }

    // "T" at size 20, white, in an orthographic view of a 64 x 64 viewport
    // (after a texture, whose loading leaves its own unpacking behind).
    static SoSeparator* pixelScene(const char* justification, bool textureFirst) {
        // The optional texture has rows of 3 x 3 = 9 bytes, not a multiple of GL's default row
        // alignment of 4.
        std::string scene =
            std::string("#Ostrel V2.1 ascii\nSeparator {\n") +
            " OrthographicCamera { position 0 0 5 height 2 }\n" + " BaseColor { rgb 1 1 1 }\n" +
            (textureFirst ? " Texture2 { image 3 3 3 0 0 0 0 0 0 0 0 0 }\n" : "") +
            " Font { size 20 }\n Text2 { string \"T\" justification " + justification + " }\n}\n";
        return readScene(scene);
    }
    // Its lit pixels.
    static std::vector<SbVec2s> litPixels(const char* justification, bool textureFirst = false) {
        std::vector<SbVec2s> lit;
        SoSeparator* root = pixelScene(justification, textureFirst);
        // A fatal assertion cannot be used in a function that returns a value, so the failure is
        // recorded here and the empty list ends the caller's test.
        EXPECT_NE(root, nullptr);
        if (root == nullptr) return lit;
        SoOffscreenRenderer renderer(SbViewportRegion(64, 64));
        EXPECT_TRUE(renderer.render(root));
        root->unref();
        const unsigned char* pixels = renderer.getBuffer();
        if (pixels == nullptr) return lit;
        // Three bytes a pixel, of which the first is tested: pixel (1, 2) is at (2 * 64 + 1) * 3 =
        // 387. The fixed scan order lets two results be compared with ==.
        for (short y = 0; y < 64; ++y)
            for (short x = 0; x < 64; ++x)
                if (pixels[(y * 64 + x) * 3] > 128) lit.emplace_back(x, y);
        return lit;
    }

    std::vector<std::string> fontLog;
    plat::FontLogHook previousHook;
};

TEST_F(SoText2Test, OneLeftLineDrawsAtTheAnchorAndOthersAreProjected) {
    struct Case {
        const char* name;
        std::vector<const char*> lines;
        int justification;
        size_t projected;
    } cases[] = {
        {"one line, left", {"T\xE9"}, SoText2::LEFT, 0},
        {"one line, right", {"T\xE9"}, SoText2::RIGHT, 1},
        {"two lines", {"T\xE9", "T"}, SoText2::LEFT, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Recording rec;
        Graph<PushGroup> graph;
        graph.add(TestCamera::orthographic(SbVec3f(0, 0, 5), 2));
        graph.add(text(c.lines, c.justification));
        int bits = -1;
        // Added last, so it runs after the text and reads the cache flags the text has left.
        graph.add(new FnNode([&](SoGLRenderAction* a) {
            bits = SoGLCacheContextElement::resetAutoCacheBits(a->getState());
        }));
        SoGLRenderAction action(SbViewportRegion(100, 100));
        action.setCacheContext(uniqueContext());
        action.apply(graph.root);
        std::vector<std::string> lines = rec.take();
        // A single left line can use the anchor itself and let GL project it. Otherwise each line
        // gets a raster position computed for this view, so the count equals the number of lines.
        EXPECT_EQ(linesWith(lines, "glRasterPos3f(0, 0, 0)").size(), c.projected == 0 ? 1u : 0u);
        EXPECT_EQ(linesWith(lines, "glRasterPos3fv(").size(), c.projected);
        // Projected positions hold for this view only: no render cache above.
        EXPECT_EQ((bits & SoGLCacheContextElement::DONT_AUTO_CACHE) != 0, c.projected > 0);
        EXPECT_EQ(linesWith(lines, "glPixelStorei(GL_UNPACK_ALIGNMENT, 1)").size(), 1u);
        // One call a line; each character compiled once, bytes above 127 in their own list.
        EXPECT_EQ(linesWith(lines, "glCallLists(2, GL_UNSIGNED_BYTE, 84 233)").size(), 1u);
        std::vector<std::string> bases = linesWith(lines, "glListBase(");
        ASSERT_EQ(bases.size(), 1u);
        // The prefix is 11 characters long. The base is chosen at run time, so the list for byte
        // 233 is expected at base + 233.
        int base = std::stoi(bases[0].substr(11));
        // One list for T and one for byte 233; the second line's T finds its list already
        // compiled.
        EXPECT_EQ(linesWith(lines, "glNewList(").size(), 2u);
        EXPECT_EQ(
            linesWith(lines, "glNewList(" + std::to_string(base + 233) + ", GL_COMPILE)").size(),
            1u);
        EXPECT_EQ(linesWith(lines, "glBitmap(").size(), 2u);
    }
}

// The font's 256 lists, one for each byte value, are reserved once. The first node compiles the T
// and the second only calls it.
TEST_F(SoText2Test, NodesWithTheSameFontShareOneCache) {
    Recording rec;
    Graph<PushGroup> graph;
    graph.add(text({"T"}));
    graph.add(text({"T"}));
    SoGLRenderAction action(SbViewportRegion(100, 100));
    action.setCacheContext(uniqueContext());
    action.apply(graph.root);
    std::vector<std::string> lines = rec.take();
    EXPECT_EQ(linesWith(lines, "glGenLists(256)").size(), 1u);
    EXPECT_EQ(linesWith(lines, "glNewList(").size(), 1u);
    EXPECT_EQ(linesWith(lines, "glCallLists(").size(), 2u);
}

// GL does not allow one display list to be started inside another, so no character lists can be
// compiled here. The single glNewList is the render cache's own, and each T of "TT" sends its
// bitmap straight into it.
TEST_F(SoText2Test, WhileARenderCacheIsRecordedBitmapsAreDrawnDirectly) {
    Recording rec;
    Graph<PushGroup> graph;
    auto* caching = graph.add(new CachingGroup(1));
    caching->addChild(text({"TT"}));
    SoGLRenderAction action(SbViewportRegion(100, 100));
    action.setCacheContext(uniqueContext());
    action.apply(graph.root);
    std::vector<std::string> lines = rec.take();
    EXPECT_EQ(linesWith(lines, "glNewList(").size(), 1u);
    EXPECT_TRUE(linesWith(lines, "glCallLists(").empty());
    EXPECT_EQ(linesWith(lines, "glBitmap(").size(), 2u);
}

TEST_F(SoText2Test, BoxesAndPicksFollowTheLinesOnTheScreen) {
    SoSeparator* root = layoutRoot();
    SoText2* node = text({"A", "BC"});
    root->addChild(node);
    SbBox3f box = boundingBox(root);
    ASSERT_FALSE(box.isEmpty());
    // The first line sits on the anchor; the second goes down the screen.
    EXPECT_LT(box.getMin()[1], -0.2f);
    EXPECT_GT(box.getMax()[1], 0.1f);
    EXPECT_GE(box.getMin()[0], -0.02f);

    SoRayPickAction pick(SbViewportRegion(100, 100));
    // The bottom right corner of the box belongs to the C, as "BC" is the wider line and the lower
    // one. Stepping one pixel left and two up moves from the edge to the inside.
    SbVec2s corner = pixel(SbVec3f(box.getMax()[0], box.getMin()[1], 0));
    const SoTextDetail* detail = pickAt(pick, root, SbVec2s(corner[0] - 1, corner[1] + 2));
    ASSERT_NE(detail, nullptr);
    EXPECT_EQ(detail->getStringIndex(), 1);
    EXPECT_EQ(detail->getCharacterIndex(), 1);
    // This point lies near the top right of the view, far from both lines, so nothing may be
    // picked.
    EXPECT_EQ(pickAt(pick, root, pixel(SbVec3f(0.9f, 0.9f, 0))), nullptr);

    // Right justified, the lines end at the anchor.
    node->justification = SoText2::RIGHT;
    box = boundingBox(root);
    EXPECT_LE(box.getMax()[0], 0.0f);
    EXPECT_LT(box.getMin()[0], -0.2f);
    root->unref();
}

TEST_F(SoText2Test, OffscreenACharacterLightsPixelsBesideTheAnchor) {
#if !NIMBRA_GL_OFFSCREEN
    // The skip returns from the test, so the rest is compiled but not run in such a build.
    GTEST_SKIP() << "no offscreen GL in this build";
#endif
    // The anchor at the origin falls in the middle of the 64 x 64 image, at 32. The limits of 30
    // and 34 leave a little room for rounding and for the glyph's own offset.
    std::vector<SbVec2s> left = litPixels("LEFT");
    ASSERT_FALSE(left.empty());
    for (const SbVec2s& p : left) {
        EXPECT_GT(p[0], 30);
        EXPECT_GT(p[1], 30);
    }
    std::vector<SbVec2s> right = litPixels("RIGHT");
    ASSERT_FALSE(right.empty());
    for (const SbVec2s& p : right) EXPECT_LT(p[0], 34);
    // A texture sent before leaves other unpacking behind: the same pixels.
    EXPECT_EQ(litPixels("LEFT", true), left);
    for (const std::string& line : fontLog) EXPECT_EQ(line.find("flGetBitmap"), std::string::npos);

    // A lit pixel picks the character; the box holds it.
    SoSeparator* root = pixelScene("LEFT", false);
    ASSERT_NE(root, nullptr);
    SoRayPickAction pick(SbViewportRegion(64, 64));
    // Taken from the middle of the list of lit pixels, so it is one the renderer really drew; the
    // pick uses the same viewport size, so its coordinates carry over.
    pick.setPoint(left[left.size() / 2]);
    pick.apply(root);
    const SoPickedPoint* pp = pick.getPickedPoint();
    ASSERT_NE(pp, nullptr);
    const auto* detail = static_cast<const SoTextDetail*>(pp->getDetail());
    ASSERT_NE(detail, nullptr);
    EXPECT_EQ(detail->getStringIndex(), 0);
    EXPECT_EQ(detail->getCharacterIndex(), 0);
    EXPECT_FALSE(boundingBox(root, 64).isEmpty());
    root->unref();
}

}  // namespace
