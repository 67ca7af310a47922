// 3D text: lines laid out from the font's outlines, character boxes, the
// three parts with their facing, profiles, picking, and drawing through
// one display list per character.

#include "TextTestSupport.h"

#include <scenecore/SoColorPacker.h>
#include <scenecore/SoGLTextureEnabledElement.h>
#include <scenecore/SoLazyElement.h>
#include <scenecore/SoLinearProfile.h>
#include <scenecore/SoMaterialBindingElement.h>
#include <scenecore/SoProfileCoordinate2.h>
#include <scenecore/SoText3.h>
#include <scenecore/SoTextDetail.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace {

// Every test starts from an empty root of its own. The helpers either append to that root or apply
// an action to it, so the order in which a test adds nodes is the order in which they act: a font
// or profile has to go in before the text it shapes. Tests that loop over a table clear the root
// for each row, or the font of one row would still govern the next.
class SoText3Test : public ShapeTest {
protected:
    void SetUp() override {
        root = new SoSeparator;
        // A new node has a reference count of zero. An action references the root while it runs
        // and releases it afterwards, which would delete an unreferenced root after the first
        // apply.
        root->ref();
    }
    void TearDown() override { root->unref(); }

    // The node comes back unreferenced; adding it to a parent is what gives it an owner. The
    // strings, the justification and nothing else are set, so font, spacing and parts keep their
    // defaults until the test changes them.
    SoText3* text(std::vector<const char*> lines, int justification = SoText3::LEFT) {
        auto* node = new SoText3;
        node->string.setValues(0, static_cast<int>(lines.size()), lines.data());
        node->justification = justification;
        return node;
    }
    // A linear profile through the points.
    void profile(const std::vector<SbVec2f>& points) {
        // Coordinates go in before the profile node because the profile looks its points up in the
        // state gathered so far.
        auto* coords = new SoProfileCoordinate2;
        coords->point.setValues(0, static_cast<int>(points.size()), points.data());
        root->addChild(coords);
        auto* node = new SoLinearProfile;
        // Starting from no entries leaves exactly one index for each point, in order: three points
        // give 0, 1, 2.
        node->index.setNum(0);
        for (int i = 0; i < static_cast<int>(points.size()); ++i) node->index.set1Value(i, i);
        root->addChild(node);
    }
    // The tests add no transform, so this box is in the text's own coordinates and can be compared
    // directly with glyph outlines.
    SbBox3f boundingBox() {
        SoGetBoundingBoxAction action(SbViewportRegion(100, 100));
        action.apply(root);
        return action.getBoundingBox();
    }
    // Runs `fn` with the state of a callback action at the text node.
    void atText(const std::function<void(SoText3*, SoState*)>& fn) {
        SoCallbackAction action;
        // The lambda captures nothing, because the action takes a plain function pointer. The real
        // function travels through the data pointer instead and is cast back to its const type
        // before it is called.
        auto call = [](void* data, SoCallbackAction* a,
                       const SoNode* node) -> SoCallbackAction::Response {
            (*static_cast<const std::function<void(SoText3*, SoState*)>*>(data))(
                const_cast<SoText3*>(static_cast<const SoText3*>(node)), a->getState());
            return SoCallbackAction::RESPONSE_CONTINUE;
        };
        // The callback runs before the text node itself is traversed, when the nodes to its left
        // have already put their font or profile into the state.
        action.addPreCallback(SoText3::getClassTypeId(), call,
                              const_cast<std::function<void(SoText3*, SoState*)>*>(&fn));
        // The call returns only after the traversal, so a temporary passed as `fn` lives long
        // enough. If the root holds no text, `fn` is not called at all, and expectations inside it
        // would be skipped without a failure.
        action.apply(root);
    }

    SoSeparator* root = nullptr;
};

SbBox2f moved(const SbBox2f& box, float x, float y) {
    return SbBox2f(box.getMin()[0] + x, box.getMin()[1] + y, box.getMax()[0] + x,
                   box.getMax()[1] + y);
}

// Expected boxes are put together from measured glyph outlines and advances instead of fixed
// numbers, so the test checks the layout and not the metrics of one edition of a font.
TEST_F(SoText3Test, LinesAreLaidOutFromTheFontsOutlines) {
    const GlyphOutline a = GlyphOutline::of("Times New Roman", 'A');
    const GlyphOutline b = GlyphOutline::of("Times New Roman", 'B');
    const GlyphOutline bigI = GlyphOutline::of("Arial", 'I', 20.0f);
    const GlyphOutline eAcute = GlyphOutline::of("Times New Roman", 0xE9);
    const GlyphOutline hyphen = GlyphOutline::of("Times New Roman", '-');
    // Without an outline for A, empty boxes would be compared with empty boxes and rows could pass
    // without testing anything.
    ASSERT_FALSE(a.box.isEmpty());
    // Justification goes by the sum of the advances, not by the width of the visible outline.
    // Right justified text is therefore moved left by the whole sum and centred text by half of
    // it.
    float line = a.advance[0] + b.advance[0];
    SbBox2f ab = a.box;
    // B starts where the advance of A ends, which need not be where the outline of A ends.
    ab.extendBy(moved(b.box, a.advance[0], 0));
    SbBox2f twoLines = a.box;
    // Lines run downwards, each lower than the last by size times spacing: 10 * 2 puts the second
    // baseline at -20.
    twoLines.extendBy(moved(a.box, 0, -20));
    SbBox2f spacedOnce = a.box;
    // With the spacing counted as 1 the second line lies 10 * 1 lower, at -10.
    spacedOnce.extendBy(moved(a.box, 0, -10));
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* name;
        std::vector<const char*> lines;
        int justification;
        const char* font;  // null: the default font
        // This takes effect only together with a font name. Rows with a null font add no font
        // node, so their 10 is not passed on.
        float size;
        float spacing;
        SbBox2f expected;
    } cases[] = {
        {"left", {"AB"}, SoText3::LEFT, nullptr, 10, 1, ab},
        {"right ends at 0", {"AB"}, SoText3::RIGHT, nullptr, 10, 1, moved(ab, -line, 0)},
        {"centred", {"AB"}, SoText3::CENTER, nullptr, 10, 1, moved(ab, -line / 2, 0)},
        {"named font and size", {"I"}, SoText3::LEFT, "Arial", 20, 1, bigI.box},
        {"lines spaced by the size", {"A", "A"}, SoText3::LEFT, nullptr, 10, 2, twoLines},
        {"bytes above 127 are code page 1252", {"\xE9"}, SoText3::LEFT, nullptr, 10, 1, eAcute.box},
        {"a code the face lacks shows a hyphen",
         {"\x81"},
         SoText3::LEFT,
         nullptr,
         10,
         1,
         hyphen.box},
        {"one empty line has no box", {""}, SoText3::LEFT, nullptr, 10, 1, SbBox2f()},
        {"a size that is not a number shows nothing",
         {"AB"},
         SoText3::LEFT,
         "Times New Roman",
         nan,
         1,
         SbBox2f()},
        {"a spacing that is not a number counts as 1",
         {"A", "A"},
         SoText3::LEFT,
         nullptr,
         10,
         nan,
         spacedOnce},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        root->removeAllChildren();
        if (c.font != nullptr) root->addChild(fontNode(c.font, c.size));
        SoText3* node = text(c.lines, c.justification);
        node->spacing = c.spacing;
        root->addChild(node);
        // A row that expects nothing is compared with an empty 3D box directly, so that atDepth is
        // only given boxes that have an extent. The others lie at z 0, where the front face is.
        SbBox3f expected = c.expected.isEmpty() ? SbBox3f() : atDepth(c.expected, 0.0f);
        EXPECT_TRUE(NearBox(boundingBox(), expected));
    }
}

// A character's box is a layout cell and not its outline: it is as wide as the advance and reaches
// from the baseline up to the font size, here 0 to 10. An index outside the strings gives an empty
// box.
TEST_F(SoText3Test, CharacterBoundsCoverOneCharacterAndNothingBeyondTheStrings) {
    const GlyphOutline a = GlyphOutline::of("Times New Roman", 'A');
    const GlyphOutline b = GlyphOutline::of("Times New Roman", 'B');
    struct Case {
        const char* name;
        int justification;
        // The parts decide the depth of the box: the front lies at z 0, the back at z -1, and
        // sides stretch the box across both.
        int parts;
        int stringIndex;
        // "AB" has the valid indices 0 and 1, so 2 is the first one past the end. The very large
        // index shows that the range is really checked, not just the next position.
        int charIndex;
        SbBox3f expected;
    } cases[] = {
        {"first", SoText3::LEFT, SoText3::FRONT, 0, 0, SbBox3f(0, 0, 0, a.advance[0], 10, 0)},
        {"second starts after the first", SoText3::LEFT, SoText3::FRONT, 0, 1,
         SbBox3f(a.advance[0], 0, 0, a.advance[0] + b.advance[0], 10, 0)},
        {"right justified ends at 0", SoText3::RIGHT, SoText3::FRONT, 0, 1,
         SbBox3f(-b.advance[0], 0, 0, 0, 10, 0)},
        {"sides reach the back", SoText3::LEFT, SoText3::ALL, 0, 0,
         SbBox3f(0, 0, -1, a.advance[0], 10, 0)},
        {"back alone", SoText3::LEFT, SoText3::BACK, 0, 0, SbBox3f(0, 0, -1, a.advance[0], 10, -1)},
        {"string before the first", SoText3::LEFT, SoText3::FRONT, -1, 0, SbBox3f()},
        {"string after the last", SoText3::LEFT, SoText3::FRONT, 1, 0, SbBox3f()},
        {"character before the first", SoText3::LEFT, SoText3::FRONT, 0, -1, SbBox3f()},
        {"character after the last", SoText3::LEFT, SoText3::FRONT, 0, 2, SbBox3f()},
        {"far beyond", SoText3::LEFT, SoText3::FRONT, 0, 1000000, SbBox3f()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        root->removeAllChildren();
        SoText3* node = text({"AB"}, c.justification);
        node->parts = c.parts;
        root->addChild(node);
        // The comparison happens inside the callback, so the count is what proves that it ran, and
        // that it ran once.
        int calls = 0;
        // Character bounds depend on the font in force at the node, so they have to be asked for
        // during a traversal, with its state.
        atText([&](SoText3* t, SoState* state) {
            ++calls;
            EXPECT_TRUE(
                NearBox(t->getCharacterBounds(state, c.stringIndex, c.charIndex), c.expected));
        });
        EXPECT_EQ(calls, 1);
    }
}

TEST_F(SoText3Test, AllPartsMakeSidesBetweenAFrontAndABackFacingAway) {
    root->addChild(fontNode("Arial", 10));
    SoText3* node = text({"I"});
    node->parts = SoText3::ALL;
    root->addChild(node);
    SbBox3f box = boundingBox();
    const GlyphOutline i = GlyphOutline::of("Arial", 'I');
    // The outline gives the extent in x and y; with no profile in the scene the text is 1 deep and
    // extends backwards, from z 0 to z -1.
    EXPECT_TRUE(NearBox(box, SbBox3f(i.box.getMin()[0], i.box.getMin()[1], -1, i.box.getMax()[0],
                                     i.box.getMax()[1], 0)));

    TextTriangles triangles(root);
    // The loops below would pass on an empty list, so both faces must first be shown to have
    // triangles.
    EXPECT_FALSE(triangles.ofPart(SoText3::FRONT).empty());
    EXPECT_FALSE(triangles.ofPart(SoText3::BACK).empty());
    for (const auto& t : triangles.ofPart(SoText3::FRONT)) {
        // The sign of facing() must agree with the normals: positive for the front, whose normal
        // is +z, and negative for the back, whose normal is -z.
        EXPECT_GT(t.facing(), 0.0f);
        for (const SoPrimitiveVertex& v : t.v) {
            EXPECT_FLOAT_EQ(v.getPoint()[2], 0.0f);
            EXPECT_TRUE(NearVec(v.getNormal(), SbVec3f(0, 0, 1)));
            // Texture coordinates run over the font size from the text's origin.
            EXPECT_FLOAT_EQ(v.getTextureCoords()[0], v.getPoint()[0] / 10);
            EXPECT_FLOAT_EQ(v.getTextureCoords()[1], v.getPoint()[1] / 10);
        }
    }
    for (const auto& t : triangles.ofPart(SoText3::BACK)) {
        EXPECT_LT(t.facing(), 0.0f);
        for (const SoPrimitiveVertex& v : t.v) {
            EXPECT_FLOAT_EQ(v.getPoint()[2], -1.0f);
            EXPECT_TRUE(NearVec(v.getNormal(), SbVec3f(0, 0, -1)));
            // The first coordinate is negated on the back, so that it still rises from left to
            // right for someone looking from behind. A point at x 3 gets 0.3 on the front and -0.3
            // on the back.
            EXPECT_FLOAT_EQ(v.getTextureCoords()[0], -v.getPoint()[0] / 10);
        }
    }
    // The letter I is a box: every side faces away from its middle.
    SbVec3f middle = box.getCenter();
    // The outline has four straight edges, each swept once from front to back into a rectangle of
    // two triangles: 4 * 2 = 8.
    ASSERT_EQ(triangles.ofPart(SoText3::SIDES).size(), 8u);
    for (const auto& t : triangles.ofPart(SoText3::SIDES)) {
        SbVec3f centre = (t.v[0].getPoint() + t.v[1].getPoint() + t.v[2].getPoint()) / 3;
        SbVec3f out = centre - middle;
        // Only the direction within the outline's plane matters. Each triangle's centre also lies
        // off the middle in z, which says nothing about the side it belongs to.
        out[2] = 0;
        for (const SoPrimitiveVertex& v : t.v) {
            EXPECT_FLOAT_EQ(v.getNormal()[2], 0.0f);
            EXPECT_GT(v.getNormal().dot(out), 0.0f);
        }
        // The vertex order gives a second normal, independent of the stored one. It has to point
        // outwards too, or culling and two-sided lighting would take the outside of the letter for
        // its inside.
        SbVec3f n =
            (t.v[1].getPoint() - t.v[0].getPoint()).cross(t.v[2].getPoint() - t.v[0].getPoint());
        EXPECT_GT(n.dot(out), 0.0f);
    }
}

TEST_F(SoText3Test, APickFindsTheCharacterAndThePart) {
    const GlyphOutline a = GlyphOutline::of("Arial", 'A');
    const GlyphOutline b = GlyphOutline::of("Arial", 'B');
    root->addChild(fontNode("Arial", 10));
    SoText3* node = text({"AB"});
    node->parts = SoText3::ALL;
    root->addChild(node);
    // Through the stem of the B, from in front and from behind.
    SbVec3f stem(a.advance[0] + b.box.getMin()[0] + 0.3f, b.box.getCenter()[1], 0);
    struct Case {
        const char* name;
        SbVec3f from;
        int part;
    } cases[] = {{"front", stem + SbVec3f(0, 0, 9), SoText3::FRONT},
                 {"back", stem + SbVec3f(0, 0, -9), SoText3::BACK}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SoRayPickAction pick(SbViewportRegion(100, 100));
        // The direction runs from the start to the stem point, (0, 0, -9) from in front and (0, 0,
        // 9) from behind. The ray from behind meets the back at z -1 before it could reach the
        // front at z 0.
        pick.setRay(c.from, stem - c.from);
        pick.apply(root);
        const SoPickedPoint* pp = pick.getPickedPoint();
        ASSERT_NE(pp, nullptr);
        // The cast checks nothing by itself, so the detail's type is tested before any
        // text-specific getter is used.
        const auto* detail = static_cast<const SoTextDetail*>(pp->getDetail());
        ASSERT_NE(detail, nullptr);
        ASSERT_TRUE(detail->isOfType(SoTextDetail::getClassTypeId()));
        EXPECT_EQ(detail->getStringIndex(), 0);
        // Character 1 is the B; a pick that ignored the advance of A would report 0.
        EXPECT_EQ(detail->getCharacterIndex(), 1);
        EXPECT_EQ(detail->getPart(), c.part);
    }
}

TEST_F(SoText3Test, TheProfileShapesTheSides) {
    const GlyphOutline i = GlyphOutline::of("Times New Roman", 'I');
    const SbBox2f& f = i.box;
    struct Case {
        const char* name;
        // The first value of a point is its distance behind the text's plane, the second how far
        // it is pushed out from the outline. So -0.5 and 2 put the faces at z 0.5 and z -2, and a
        // second value of 0.2 widens the box by 0.2 all round.
        std::vector<SbVec2f> points;
        bool sides;
        SbBox3f box;
    } cases[] = {
        {"bevel pushed out",
         {SbVec2f(0, 0), SbVec2f(0.5f, 0.2f), SbVec2f(1, 0)},
         true,
         SbBox3f(f.getMin()[0] - 0.2f, f.getMin()[1] - 0.2f, -1, f.getMax()[0] + 0.2f,
                 f.getMax()[1] + 0.2f, 0)},
        {"front and back from the first and last points",
         {SbVec2f(-0.5f, 0), SbVec2f(2, 0)},
         true,
         SbBox3f(f.getMin()[0], f.getMin()[1], -2, f.getMax()[0], f.getMax()[1], 0.5f)},
        {"one point: no sides, both faces at 0", {SbVec2f(3, 0)}, false, atDepth(f, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        root->removeAllChildren();
        profile(c.points);
        SoText3* node = text({"I"});
        node->parts = SoText3::ALL;
        root->addChild(node);
        EXPECT_TRUE(NearBox(boundingBox(), c.box));
        TextTriangles triangles(root);
        // Comparing both ways makes the single-point row insist that there are no sides, where a
        // plain check for sides could not.
        EXPECT_EQ(!triangles.ofPart(SoText3::SIDES).empty(), c.sides);
        EXPECT_FALSE(triangles.ofPart(SoText3::FRONT).empty());
        EXPECT_FALSE(triangles.ofPart(SoText3::BACK).empty());
    }
}

// The lines of a recording that start with `prefix`.
std::vector<std::string> linesWith(const std::vector<std::string>& lines,
                                   const std::string& prefix) {
    // Searching backwards from position 0 can match only at the very start of a line, so a prefix
    // found later in a line does not count.
    std::vector<std::string> found;
    for (const std::string& l : lines)
        if (l.rfind(prefix, 0) == 0) found.push_back(l);
    return found;
}

// The first list of the run the characters were compiled into.
int listBase(const std::vector<std::string>& lines) {
    std::vector<std::string> bases = linesWith(lines, "glListBase(");
    // The last call counts. The 11 skips "glListBase(" and the conversion stops at the closing
    // bracket, so "glListBase(257)" gives 257. Without such a call the result is -1, which is no
    // valid base.
    return bases.empty() ? -1 : std::stoi(bases.back().substr(11));
}

TEST_F(SoText3Test, ALineIsOneCallOfItsCharactersLists) {
    Recording rec;
    Graph<PushGroup> graph;
    graph.add(text({"AB\xE9"}));
    SoGLRenderAction action(SbViewportRegion(100, 100));
    // A context of its own keeps lists compiled for another context from being reused here, which
    // would spoil the counts.
    action.setCacheContext(uniqueContext());
    action.apply(graph.root);
    std::vector<std::string> first = rec.take();
    // One run of 256 lists has room for every byte value, so a character's list is the base plus
    // its byte.
    EXPECT_EQ(linesWith(first, "glGenLists(256)").size(), 1u);
    int base = listBase(first);
    // OpenGL never hands out list 0. The check is fatal because the list numbers below are
    // computed from this base.
    ASSERT_GT(base, 0);
    // Bytes above 127 have lists of their own, at their byte value.
    EXPECT_EQ(linesWith(first, "glNewList(").size(), 3u);
    for (int c : {65, 66, 233})
        EXPECT_EQ(
            linesWith(first, "glNewList(" + std::to_string(base + c) + ", GL_COMPILE)").size(), 1u)
            << c;
    // OpenGL adds the list base to each byte, so the string's own bytes serve as list numbers and
    // a whole line needs one call.
    EXPECT_EQ(linesWith(first, "glCallLists(3, GL_UNSIGNED_BYTE, 65 66 233)").size(), 1u);

    // Drawn again, the lists are only called.
    action.apply(graph.root);
    std::vector<std::string> second = rec.take();
    EXPECT_TRUE(linesWith(second, "glNewList(").empty());
    EXPECT_TRUE(linesWith(second, "glGenLists(").empty());
    EXPECT_EQ(linesWith(second, "glCallLists(3, GL_UNSIGNED_BYTE, 65 66 233)").size(), 1u);
}

// OpenGL does not allow one display list to be opened while another is being compiled, and it may
// also have no lists to give. In both cases the glyphs must be sent as plain geometry.
TEST_F(SoText3Test, WithoutCharacterListsTheCharactersAreDrawnDirectly) {
    struct Case {
        const char* name;
        bool caching;
        bool listsRefused;
        size_t lists;  // display lists opened
    } cases[] = {
        // Only the render cache's own list opens: none inside it.
        {"while a render cache is recorded", true, false, 1},
        {"when OpenGL gives no lists", false, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Recording rec;
        rec.recorder.setGenListsFails(c.listsRefused);
        Graph<PushGroup> graph;
        SoGroup* parent = graph.root;
        if (c.caching) parent = graph.add(new CachingGroup(1));
        parent->addChild(text({"AB"}));
        SoGLRenderAction action(SbViewportRegion(100, 100));
        action.setCacheContext(uniqueContext());
        action.apply(graph.root);
        std::vector<std::string> lines = rec.take();
        EXPECT_EQ(linesWith(lines, "glNewList(").size(), c.lists);
        EXPECT_TRUE(linesWith(lines, "glCallLists(").empty());
        EXPECT_TRUE(linesWith(lines, "glListBase(").empty());
        EXPECT_FALSE(linesWith(lines, "glBegin(").empty());
        // Drawn directly, each character is followed by a move of its own, so "AB" gives two.
        EXPECT_EQ(linesWith(lines, "glTranslatef(").size(), 2u);
    }
}

TEST_F(SoText3Test, ARenderCacheAroundTextIsRedrawnWhenTheFontChanges) {
    Recording rec;
    Graph<PushGroup> graph;
    float size = 10;
    // The element is set from the variable at each traversal. Changing the variable alone notifies
    // no node, so only the cache's own record of the elements it depends on can reveal the new
    // size.
    graph.add(new StateNode([&size](SoState* s) { SoFontSizeElement::set(s, size); }));
    // The text meets its font first outside the cache, so that building
    // the cache reads no font element itself.
    SoText3* node = graph.add(text({"AB"}));
    auto* caching = graph.add(new CachingGroup(1));
    caching->addChild(node);
    SoGLRenderAction action(SbViewportRegion(100, 100));
    action.setCacheContext(uniqueContext());
    // Times the text is drawn (through its character lists).
    auto drawings = [&] {
        action.apply(graph.root);
        return linesWith(rec.take(), "glCallLists(").size();
    };
    // The outer text has compiled the lists by the time the cache is recorded, so the inner one
    // can call them as well. On a replay the inner call is hidden within the cache's own list and
    // only the outer one is seen.
    EXPECT_EQ(drawings(), 2u);
    EXPECT_EQ(drawings(), 1u);  // the render cache is replayed
    size = 20;
    // The new size needs new lists, which the outer text makes first; the cache is then recorded
    // again and adds the second call.
    EXPECT_EQ(drawings(), 2u);
}

TEST_F(SoText3Test, EachPartTakesItsOwnMaterial) {
    Recording rec;
    Graph<PushGroup> graph;
    // Being static, the colours and the packer can be used in a lambda without captures, and the
    // pointers given to the state stay valid while the action runs.
    static const SbColor colors[2] = {SbColor(1, 0, 0), SbColor(0, 1, 0)};
    static SoColorPacker packer;
    graph.add(new StateNode([](SoState* s) {
        SoMaterialBindingElement::set(s, SoMaterialBindingElement::PER_PART);
        // With base colour lighting a diffuse colour is sent as glColor, which is what the
        // recording is searched for.
        SoLazyElement::setLightModel(s, SoLazyElement::BASE_COLOR);
        SoLazyElement::setDiffuse(s, StateNode::current(), 2, colors, &packer);
    }));
    SoText3* node = graph.add(text({"I"}));
    node->parts = SoText3::ALL;
    SoGLRenderAction action(SbViewportRegion(100, 100));
    action.setCacheContext(uniqueContext());
    action.apply(graph.root);
    // The colour in force when each part starts: sides 1, back 2 (the
    // last there is), front 0.
    std::vector<std::string> lines = rec.take();
    // This gives the last colour sent before the first line equal to the marker. A missing marker
    // gives a text that matches no colour, so it fails instead of passing unseen.
    auto colourAt = [&](const std::string& marker) {
        std::string colour;
        for (const std::string& l : lines) {
            if (l == marker) return colour;
            if (l.rfind("glColor4ubv(", 0) == 0) colour = l;
        }
        return std::string("no ") + marker;
    };
    // Each part is known by a call that comes at its start: quads for the sides, the switch to
    // clockwise for the back, and the +z normal for the front.
    EXPECT_EQ(colourAt("glBegin(GL_QUADS)"), "glColor4ubv(00 ff 00 ff)");
    EXPECT_EQ(colourAt("glFrontFace(GL_CW)"), "glColor4ubv(00 ff 00 ff)");
    EXPECT_EQ(colourAt("glNormal3f(0, 0, 1)"), "glColor4ubv(ff 00 00 ff)");
    // The back is drawn from behind, then the front face is as before.
    EXPECT_EQ(linesWith(lines, "glFrontFace(GL_CCW)").size(), 1u);
}

TEST_F(SoText3Test, TexturedTextGetsCoordinatesScaledByTheFontSize) {
    Recording rec;
    Graph<PushGroup> graph;
    // Captured by reference, so the second apply of the same graph sees the new value.
    bool texturing = false;
    graph.add(new StateNode([&](SoState* s) { SoGLTextureEnabledElement::set(s, texturing); }));
    SoText3* node = graph.add(text({"I"}));
    node->parts = SoText3::ALL;
    SoGLRenderAction action(SbViewportRegion(100, 100));
    action.setCacheContext(uniqueContext());
    action.apply(graph.root);
    std::vector<std::string> plain = rec.take();
    EXPECT_TRUE(linesWith(plain, "glTexCoord2fv(").empty());
    EXPECT_TRUE(linesWith(plain, "glTexGenfv(").empty());

    // Side lists made without coordinates are made again with them.
    texturing = true;
    action.apply(graph.root);
    std::vector<std::string> textured = rec.take();
    EXPECT_EQ(linesWith(textured, "glGenLists(256)").size(), 2u);
    EXPECT_FALSE(linesWith(textured, "glTexCoord2fv(").empty());
    // The faces get their coordinates from OpenGL, from planes scaled by 1 / 10 for the font size:
    // x 5 becomes 0.5 on the front and -0.5 on the back. The T plane is the same for both faces
    // and so appears twice.
    EXPECT_EQ(linesWith(textured, "glTexGenfv(GL_S, GL_OBJECT_PLANE, -0.1 0 0 0)").size(), 1u);
    EXPECT_EQ(linesWith(textured, "glTexGenfv(GL_S, GL_OBJECT_PLANE, 0.1 0 0 0)").size(), 1u);
    EXPECT_EQ(linesWith(textured, "glTexGenfv(GL_T, GL_OBJECT_PLANE, 0 0.1 0 0)").size(), 2u);
    // Coordinate generation has to be undone after the text, or shapes drawn later would get
    // generated coordinates too. Equal numbers of pushes and pops show that the attributes are
    // restored.
    EXPECT_EQ(linesWith(textured, "glPushAttrib(").size(),
              linesWith(textured, "glPopAttrib(").size());
}

}  // namespace
