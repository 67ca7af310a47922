// Flat text: lines stretched to a given width, the front of 3D text
// otherwise, question marks for what is not printable ASCII, and only
// finite values sent for a one-character line with a width.

#include "TextTestSupport.h"

#include <scenecore/SoAsciiText.h>
#include <scenecore/SoText3.h>

#include <cmath>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Keeps a separator with the font as child 0 and the text under test as child 1. The font is Arial
// at size 10, the default size of GlyphOutline::of, so the glyph measurements compare directly
// with the node's output.
class SoAsciiTextTest : public ShapeTest {
protected:
    void SetUp() override {
        root = new SoSeparator;
        // This reference keeps the graph alive while actions are applied to it and released;
        // TearDown drops it.
        root->ref();
        root->addChild(fontNode("Arial", 10));
    }
    void TearDown() override { root->unref(); }

    // Puts a new text node in place of the previous one, so a test can call it in a loop. A width
    // of 0, the default, asks for the natural width. The node belongs to root, and the next call
    // lets go of it.
    SoAsciiText* text(std::vector<const char*> lines, std::vector<float> widths = {0.0f},
                      int justification = SoAsciiText::LEFT) {
        // One text at a time, after the font.
        if (root->getNumChildren() > 1) root->removeChild(1);
        auto* node = new SoAsciiText;
        node->string.setValues(0, static_cast<int>(lines.size()), lines.data());
        node->width.setValues(0, static_cast<int>(widths.size()), widths.data());
        node->justification = justification;
        root->addChild(node);
        return node;
    }
    SbBox3f boundingBox() {
        SoGetBoundingBoxAction action(SbViewportRegion(100, 100));
        action.apply(root);
        return action.getBoundingBox();
    }
    // What drawing the text sends, through a plain group (no separator cache).
    std::vector<std::string> render() {
        Recording rec;
        Graph<PushGroup> graph;
        // The children are shared with root for the length of the call; root's own reference keeps
        // them after the graph is gone.
        for (int i = 0; i < root->getNumChildren(); ++i) graph.add(root->getChild(i));
        SoGLRenderAction action(SbViewportRegion(100, 100));
        // A context not used before means no display lists are left from an earlier render, so
        // their compilation shows up in the recording too.
        action.setCacheContext(uniqueContext());
        action.apply(graph.root);
        return rec.take();
    }
    // The points of the triangles, in order.
    std::vector<SbVec3f> points() {
        std::vector<SbVec3f> result;
        // The loop's reference binds to a member of the temporary, which keeps the whole
        // TextTriangles alive until the loop ends.
        for (const auto& t : TextTriangles(root).triangles)
            for (const SoPrimitiveVertex& v : t.v) result.push_back(v.getPoint());
        return result;
    }

    SoSeparator* root = nullptr;
};

// Compares the box with one computed from the glyph outlines. A stretched line spans exactly its
// width, from 0 to 10 or from -10 to 0, while an unstretched one runs from the left edge of A's
// outline to the right edge of B's. In the last case the first line covers -3 to 0 and the second
// keeps its natural width, so the left edge comes from the second, the right edge from the first,
// and the bottom lies one font size, 10, lower.
TEST_F(SoAsciiTextTest, AGivenWidthStretchesTheLineToIt) {
    const GlyphOutline a = GlyphOutline::of("Arial", 'A');
    const GlyphOutline b = GlyphOutline::of("Arial", 'B');
    float natural = a.advance[0] + b.advance[0];
    float bottom = std::min(a.box.getMin()[1], b.box.getMin()[1]);
    float top = std::max(a.box.getMax()[1], b.box.getMax()[1]);
    struct Case {
        const char* name;
        std::vector<const char*> lines;
        std::vector<float> widths;
        int justification;
        float left, right, low;
    } cases[] = {
        {"left", {"AB"}, {10}, SoAsciiText::LEFT, 0, 10, bottom},
        {"right ends at 0", {"AB"}, {10}, SoAsciiText::RIGHT, -10, 0, bottom},
        {"centred", {"AB"}, {10}, SoAsciiText::CENTER, -5, 5, bottom},
        {"no width",
         {"AB"},
         {0},
         SoAsciiText::LEFT,
         a.box.getMin()[0],
         a.advance[0] + b.box.getMax()[0],
         bottom},
        {"endless width counts as none",
         {"AB"},
         {std::numeric_limits<float>::infinity()},
         SoAsciiText::LEFT,
         a.box.getMin()[0],
         a.advance[0] + b.box.getMax()[0],
         bottom},
        // The second line has no width: it keeps its own, and the box holds both.
        {"fewer widths than lines",
         {"AB", "AB"},
         {3},
         SoAsciiText::RIGHT,
         -natural + a.box.getMin()[0],
         0,
         bottom - 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        text(c.lines, c.widths, c.justification);
        SbBox3f box = boundingBox();
        EXPECT_TRUE(NearBox(box, SbBox3f(c.left, c.low, 0, c.right, top, 0)));
    }

    // The last character's advance ends at the width.
    root->removeChild(1);
    text({"AB"}, {10});
    // The box alone does not show where the letters stand inside it, so the leftmost corner of the
    // B is checked: its origin must be at 10 less its own advance, and its outline starts
    // box.getMin()[0] after that.
    float lastStart = 10 - b.advance[0];
    std::vector<SbVec3f> bPoints;
    for (const auto& t : TextTriangles(root).triangles)
        if (t.characterIndex == 1)
            for (const SoPrimitiveVertex& v : t.v) bPoints.push_back(v.getPoint());
    ASSERT_FALSE(bPoints.empty());
    float minX = bPoints[0][0];
    for (const SbVec3f& p : bPoints) minX = std::min(minX, p[0]);
    EXPECT_NEAR(minX, lastStart + b.box.getMin()[0], 1e-4f);
}

// The corners are compared index by index, so both nodes must produce the same triangles in the
// same order, not just the same shape.
TEST_F(SoAsciiTextTest, WithoutAWidthALineIsTheFrontOf3DText) {
    text({"AB", "g"});
    std::vector<SbVec3f> flat = points();
    root->removeChild(1);
    auto* solid = new SoText3;
    const char* lines[] = {"AB", "g"};
    solid->string.setValues(0, 2, lines);
    // The 3D text takes the flat one's place as child 1, so it gets the same font from child 0.
    root->addChild(solid);
    std::vector<SbVec3f> front = points();
    ASSERT_FALSE(flat.empty());
    ASSERT_EQ(flat.size(), front.size());
    for (size_t i = 0; i < flat.size(); ++i) EXPECT_TRUE(NearVec(flat[i], front[i])) << i;
    // Flat text faces +z.
    for (const auto& t : TextTriangles(root).triangles) EXPECT_GE(t.facing(), 0.0f);
}

// Covers control characters and bytes above 127. The corners must match those of a real question
// mark, so a blank or a missing glyph would fail.
TEST_F(SoAsciiTextTest, WhatIsNotPrintableAsciiShowsAsAQuestionMark) {
    text({"?"});
    std::vector<SbVec3f> question = points();
    ASSERT_FALSE(question.empty());
    for (const char* other : {"\t", "\x01", "\x80", "\xE9", "\xFF"}) {
        // Where char is signed, \xE9 would print as -23; going through unsigned char gives 233.
        SCOPED_TRACE(static_cast<int>(static_cast<unsigned char>(other[0])));
        text({other});
        std::vector<SbVec3f> shown = points();
        ASSERT_EQ(shown.size(), question.size());
        for (size_t i = 0; i < shown.size(); ++i) EXPECT_TRUE(NearVec(shown[i], question[i]));
    }
}

// Every number in the recorded lines (after the call's name).
bool allFinite(const std::vector<std::string>& lines) {
    for (const std::string& line : lines) {
        // With no parenthesis in the line, find gives npos, and npos + 1 wraps to 0, so the whole
        // line is checked.
        std::string args = line.substr(line.find('(') + 1);
        // Turning the punctuation into spaces makes each argument a word of its own: "5, nan, 0)"
        // gives 5, nan and 0.
        for (char& ch : args)
            if (ch == ',' || ch == '(' || ch == ')') ch = ' ';
        std::istringstream in(args);
        std::string word;
        while (in >> word) {
            if (word == "nan" || word == "-nan" || word == "inf" || word == "-inf") return false;
        }
    }
    return true;
}

// Tells the two ways of drawing apart by the recorded GL calls. With a width of 10, the spare
// space is 10 less both advances, and the single gap between A and B takes it all. The move after
// A is its advance plus that space, which is 10 - b.advance[0]; the move after B is likewise its
// advance plus the space. One character has no gap, so dividing the space by the number of gaps
// would give infinity or nan, which allFinite would catch.
TEST_F(SoAsciiTextTest, StretchedLinesAreDrawnCharacterByCharacter) {
    const GlyphOutline a = GlyphOutline::of("Arial", 'A');
    const GlyphOutline b = GlyphOutline::of("Arial", 'B');
    struct Case {
        const char* name;
        const char* line;
        float width;
        bool oneCall;
        std::vector<float> moves;  // the x of each translation after a character
    } cases[] = {
        {"natural width: one call", "AB", 0, true, {}},
        {"stretched",
         "AB",
         10,
         false,
         {10 - b.advance[0], b.advance[0] + 10 - a.advance[0] - b.advance[0]}},
        // No gap to spread over: the space after the one character is 0.
        {"one character with a width", "A", 5, true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        text({c.line}, {c.width});
        std::vector<std::string> lines = render();
        EXPECT_TRUE(allFinite(lines));
        size_t calls = 0;
        std::vector<float> moves;
        for (const std::string& l : lines) {
            if (l.rfind("glCallLists(", 0) == 0) ++calls;
            // The prefix is 13 characters long, and stof stops at the first comma, so this reads
            // the x of the move.
            if (l.rfind("glTranslatef(", 0) == 0) moves.push_back(std::stof(l.substr(13)));
        }
        EXPECT_EQ(calls, c.oneCall ? 1u : 0u);
        if (!c.oneCall) {
            // Compiled lists end with the natural advances; the drawn moves follow them.
            ASSERT_GE(moves.size(), c.moves.size());
            // The size check above must come first: with fewer moves than expected this start
            // would lie before the beginning of the vector.
            std::vector<float> drawn(moves.end() - static_cast<long>(c.moves.size()), moves.end());
            for (size_t i = 0; i < drawn.size(); ++i) EXPECT_NEAR(drawn[i], c.moves[i], 1e-3f);
        }
    }
}

TEST_F(SoAsciiTextTest, APickFindsTheCharacter) {
    const GlyphOutline i = GlyphOutline::of("Arial", 'I');
    text({"AI", "I"}, {20});
    // The second character of the first line starts at 20 - its advance.
    float x = 20 - i.advance[0] + i.box.getCenter()[0];
    SoRayPickAction pick(SbViewportRegion(100, 100));
    // The ray is given in world space, so the scene needs no camera. It starts in front of the
    // text at z = 5 and runs towards -z.
    pick.setRay(SbVec3f(x, i.box.getCenter()[1], 5), SbVec3f(0, 0, -1));
    pick.apply(root);
    const SoPickedPoint* pp = pick.getPickedPoint();
    ASSERT_NE(pp, nullptr);
    const auto* detail = static_cast<const SoTextDetail*>(pp->getDetail());
    ASSERT_NE(detail, nullptr);
    // The second line also has an I, so the string index shows that the stretched first line was
    // hit.
    EXPECT_EQ(detail->getStringIndex(), 0);
    EXPECT_EQ(detail->getCharacterIndex(), 1);
    EXPECT_EQ(detail->getPart(), SoText3::FRONT);
    EXPECT_TRUE(NearVec(pp->getNormal(), SbVec3f(0, 0, 1)));
}

}  // namespace
