/*
 * Renders small graphs and checks in what order shapes are drawn and which GL calls are made. The
 * shapes note their names in a shared list while a recorder keeps the GL calls as lines of text,
 * so most tests need no real GL context. They cover the ways of drawing transparent shapes, the
 * abort callback, rendering in several passes and the reuse of the state. Where offscreen
 * rendering is built in, one more test draws into a real surface and reads pixels back.
 */
#include "RenderTestSupport.h"

#include <scenecore/SoGLRenderPassElement.h>

#if NIMBRA_GL_OFFSCREEN
#include <platformgl/GlOffscreen.h>
#endif

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

class SoGLRenderActionTest : public RenderTest {
protected:
    SbViewportRegion region{100, 100};
    Recording gl;
    // Filled by the shapes through the pointer they are given, in the order in which they are
    // drawn.
    std::vector<std::string> drawn;
};

// Index of the first line equal to `line`, or -1.
long indexOf(const std::vector<std::string>& lines, const std::string& line) {
    // Finds whole lines only, and the first of several equal ones.
    auto it = std::find(lines.begin(), lines.end(), line);
    return it == lines.end() ? -1 : it - lines.begin();
}

}  // namespace

// No transparency type is set, so this is the default way. The half transparent shapes are drawn
// through a stipple pattern, with blending off and depth writes left on, and therefore need no
// second round.
TEST_F(SoGLRenderActionTest, ScreenDoorDrawsTransparentShapesInPlaceWithoutBlending) {
    Graph<> g;
    g.add(new MaterialNode(SbColor(1, 0, 0), 0.5f));
    g.add(new QuadShape("t", -1, &drawn));
    g.add(new QuadShape("after", -2, &drawn));
    SoGLRenderAction action(region);
    action.apply(g.root);

    std::vector<std::string> lines = gl.take();
    EXPECT_EQ(drawn, (std::vector<std::string>{"t", "after"}));
    EXPECT_EQ(indexOf(lines, "glEnable(GL_BLEND)"), -1);
    EXPECT_EQ(indexOf(lines, "glDepthMask(GL_FALSE)"), -1);
    EXPECT_NE(indexOf(lines, "glEnable(GL_POLYGON_STIPPLE)"), -1);
}

// The opaque shape is drawn first with depth writes on. The others are sorted by depth: -5, -5,
// -3, -1.
TEST_F(SoGLRenderActionTest, SortedTransparencyDrawsFarToNearAfterTheOpaqueShapes) {
    Graph<> g;
    g.add(new QuadShape("opaque", 0, &drawn));
    g.add(new MaterialNode(SbColor(1, 0, 0), 0.5f));
    g.add(new QuadShape("mid", -3, &drawn));
    g.add(new QuadShape("near", -1, &drawn));
    g.add(new QuadShape("far", -5, &drawn));
    g.add(new QuadShape("far too", -5, &drawn));  // a tie keeps the order met
    SoGLRenderAction action(region);
    action.setTransparencyType(SoGLRenderAction::SORTED_BLENDED);
    action.apply(g.root);

    EXPECT_EQ(drawn, (std::vector<std::string>{"opaque", "far", "far too", "mid", "near"}));
    std::vector<std::string> lines = gl.take();
    long maskOff = indexOf(lines, "glDepthMask(GL_FALSE)");
    long maskOn = indexOf(lines, "glDepthMask(GL_TRUE)");
    // Stops the test if the line is missing. As maskOff is then at least 0, a vertex line that is
    // not found (-1) also fails the comparison with it below.
    ASSERT_GE(maskOff, 0);
    EXPECT_LT(indexOf(lines, "glVertex3f(-0.5, -0.5, 0)"), maskOff);
    for (const char* z : {"-5", "-3", "-1"}) {
        long vertex = indexOf(lines, std::string("glVertex3f(-0.5, -0.5, ") + z + ")");
        EXPECT_GT(vertex, maskOff) << z;
        EXPECT_LT(vertex, maskOn) << z;
    }
    EXPECT_NE(indexOf(lines, "glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA)"), -1);
}

TEST_F(SoGLRenderActionTest, SortingDrawsEveryPathOnceWhateverItsDepth) {
    // Boxes reaching infinity, the largest float or NaN once made a path
    // unreachable and another drawn twice.
    const float inf = std::numeric_limits<float>::infinity();
    Graph<> g;
    g.add(new MaterialNode(SbColor(1, 0, 0), 0.5f));
    g.add(new QuadShape("a", -2, &drawn));
    g.add(new QuadShape("inf", inf, &drawn));
    // This depth is huge but finite, so it is sorted like any other and comes out as the nearest,
    // after the shape at -2. The infinite and the NaN depth tie as farthest and keep the order of
    // the graph.
    g.add(new QuadShape("max", std::numeric_limits<float>::max(), &drawn));
    g.add(new QuadShape("nan", std::nanf(""), &drawn));
    SoGLRenderAction action(region);
    action.setTransparencyType(SoGLRenderAction::SORTED_ADDITIVE);
    action.apply(g.root);

    // Without a finite depth a box counts as farthest.
    EXPECT_EQ(drawn, (std::vector<std::string>{"inf", "nan", "a", "max"}));
}

// Shape t is met twice on the same path but must be delayed once. The opaque o comes last in the
// graph and is still drawn first. The order t, u is that of the graph: sorting from far to near
// would put u, at -2, before t, at -1.
TEST_F(SoGLRenderActionTest, DelayedShapeReachedTwiceOnOnePathIsDrawnOnce) {
    Graph<> g;
    auto* twice = g.add(new TwiceGroup);
    twice->addChild(new MaterialNode(SbColor(1, 0, 0), 0.5f));
    twice->addChild(new QuadShape("t", -1, &drawn));
    g.add(new QuadShape("u", -2, &drawn));
    auto* opaque = g.add(new PushGroup);
    opaque->addChild(new MaterialNode(SbColor(0, 1, 0), 0.0f));
    opaque->addChild(new QuadShape("o", -3, &drawn));
    SoGLRenderAction action(region);
    action.setTransparencyType(SoGLRenderAction::DELAYED_BLENDED);
    action.apply(g.root);

    EXPECT_EQ(drawn, (std::vector<std::string>{"o", "t", "u"}));
}

// The callback singles out the middle node b. Abort loses b and c, prune loses b alone, and delay
// moves b behind c.
TEST_F(SoGLRenderActionTest, AbortCallbackStopsPrunesOrPostponesANode) {
    struct Case {
        const char* name;
        SoGLRenderAction::AbortCode code;
        std::vector<std::string> drawn;
        bool terminated;
    };
    const Case cases[] = {
        {"continue", SoGLRenderAction::RENDER_CONTINUE, {"a", "b", "c"}, false},
        {"abort", SoGLRenderAction::RENDER_ABORT, {"a"}, true},
        {"prune", SoGLRenderAction::RENDER_PRUNE, {"a", "c"}, false},
        {"delay", SoGLRenderAction::RENDER_DELAY, {"a", "c", "b"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The list belongs to the fixture and would otherwise still hold the shapes of the case
        // before.
        drawn.clear();
        Graph<> g;
        g.add(new QuadShape("a", 0, &drawn));
        QuadShape* b = g.add(new QuadShape("b", 0, &drawn));
        g.add(new QuadShape("c", 0, &drawn));
        SoGLRenderAction action(region);
        // The callback is a lambda without captures, so what it needs travels through the data
        // pointer. This struct has to live until apply returns.
        struct Data {
            SoGLRenderAction* action;
            SoNode* node;
            SoGLRenderAction::AbortCode code;
        } data{&action, b, c.code};
        action.setAbortCallback(
            [](void* d) {
                auto* which = static_cast<Data*>(d);
                // The tail of the current path is the node in question; for others than b the
                // callback lets rendering go on.
                return which->action->getCurPathTail() == which->node
                           ? which->code
                           : SoGLRenderAction::RENDER_CONTINUE;
            },
            &data);
        action.apply(g.root);
        EXPECT_EQ(drawn, c.drawn);
        EXPECT_EQ(action.hasTerminated(), c.terminated);
    }
}

TEST_F(SoGLRenderActionTest, PassesAreAveragedInTheAccumulationBuffer) {
    std::vector<int> passesSeen;
    Graph<> g;
    // Runs once per pass and checks that the element in the state and the action agree on the
    // number of the pass.
    g.add(new FnNode([&](SoGLRenderAction* a) {
        passesSeen.push_back(SoGLRenderPassElement::get(a->getState()));
        EXPECT_EQ(a->getCurPass(), passesSeen.back());
    }));
    SoGLRenderAction action(region);
    action.setNumPasses(3);
    action.setPassUpdate(TRUE);
    action.apply(g.root);

    EXPECT_EQ(passesSeen, (std::vector<int>{0, 1, 2}));
    std::vector<std::string> accum;
    // Finding the text backwards from position 0 is a test for a line that starts with it.
    for (const std::string& line : gl.take())
        if (line.rfind("glAccum(", 0) == 0 || line.rfind("glClear(", 0) == 0) accum.push_back(line);
    const std::string clear = "glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT)";
    // Passes are added with a weight of 1/3. With pass update on, the sum is shown after a pass
    // and scaled up to full brightness: 1/3 times 3, 2/3 times 1.5, and 1 times 1. The buffers are
    // cleared between passes, not before the first.
    EXPECT_EQ(accum, (std::vector<std::string>{
                         "glAccum(GL_LOAD, 0.333333)", "glAccum(GL_RETURN, 3)", clear,
                         "glAccum(GL_ACCUM, 0.333333)", "glAccum(GL_RETURN, 1.5)", clear,
                         "glAccum(GL_ACCUM, 0.333333)", "glAccum(GL_RETURN, 1)"}));

    // A pass callback replaces the clearing; an abort leaves the last whole pass.
    int callbacks = 0;
    action.setPassUpdate(FALSE);
    action.setPassCallback([](void* n) { ++*static_cast<int*>(n); }, &callbacks);
    action.setAbortCallback(
        [](void* a) {
            return static_cast<SoGLRenderAction*>(a)->getCurPass() == 1
                       ? SoGLRenderAction::RENDER_ABORT
                       : SoGLRenderAction::RENDER_CONTINUE;
        },
        &action);
    action.apply(g.root);
    std::vector<std::string> lines = gl.take();
    // The callback runs between pass 0 and pass 1; pass 1 is then aborted, so there is no further
    // gap between passes.
    EXPECT_EQ(callbacks, 1);
    EXPECT_EQ(gl.recorder.linesStartingWith("glClear(").size(), 0u);
    // The weight stays 1/3 for the three passes asked for. The first pass is loaded, but the
    // aborted one is not added and the full sum is not returned.
    EXPECT_EQ(indexOf(lines, "glAccum(GL_LOAD, 0.5)"), -1);
    EXPECT_NE(indexOf(lines, "glAccum(GL_LOAD, 0.333333)"), -1);
    EXPECT_EQ(indexOf(lines, "glAccum(GL_ACCUM, 0.333333)"), -1);
    EXPECT_EQ(indexOf(lines, "glAccum(GL_RETURN, 1)"), -1);
}

// Smoothing is switched on as part of the set-up, so the line GL_LINE_SMOOTH shows whether an
// apply did the set-up again.
TEST_F(SoGLRenderActionTest, NewCacheContextOrInvalidationRedoesTheSetUp) {
    Graph<> g;
    g.add(new QuadShape("q", 0));
    SoGLRenderAction action(region);
    action.setSmoothing(TRUE);
    action.apply(g.root);
    std::vector<std::string> first = gl.take();
    EXPECT_NE(indexOf(first, "glEnable(GL_LINE_SMOOTH)"), -1);
    SoState* state = action.getState();

    action.setCacheContext(0);  // the same context keeps the state
    action.apply(g.root);
    EXPECT_EQ(action.getState(), state);
    // Taking the lines empties the recording, so what is searched here comes from the second apply
    // alone.
    EXPECT_EQ(indexOf(gl.take(), "glEnable(GL_LINE_SMOOTH)"), -1);

    action.setCacheContext(uniqueContext());
    // The state is dropped as soon as the context changes, not at the next apply.
    EXPECT_EQ(action.getState(), nullptr);
    action.apply(g.root);
    EXPECT_NE(indexOf(gl.take(), "glEnable(GL_LINE_SMOOTH)"), -1);
}

#if NIMBRA_GL_OFFSCREEN
TEST_F(SoGLRenderActionTest, TwoPassRenderOfARedQuadReadsBackRed) {
    plat::GlOffscreenSurface surface(64, 64);
    std::string error;
    std::unique_ptr<plat::GlContext> context = surface.createContext(plat::GlFormat{}, &error);
    ASSERT_NE(context, nullptr) << error;
    // GL calls act on the current context, so this must come before the clearing and the
    // rendering.
    ASSERT_TRUE(context->makeCurrent());
    // Cleared by hand, since the action clears only between its passes and not before the first.
    gl::ClearColor(0, 0, 0, 0);
    gl::Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    Graph<> g;
    // The base colour is used without lighting, so pure red should arrive in the pixels.
    g.add(new MaterialNode(SbColor(1, 0, 0), 0.0f, SoLazyElement::BASE_COLOR));
    g.add(new QuadShape("red", 0));
    SoGLRenderAction action(SbViewportRegion(64, 64));
    action.setNumPasses(2);
    action.apply(g.root);

    std::array<uint8_t, 4> centre = surface.pixel(32, 32);
    // Leaves a little room for rounding, as the red is the sum of two halves from the accumulation
    // buffer.
    EXPECT_GE(centre[0], 250);
    EXPECT_EQ(centre[1], 0);
    EXPECT_EQ(centre[2], 0);
    // The quad reaches from -0.5 to 0.5, which without a camera is pixels 16 to 48 of 64. The
    // corner keeps the black of the clearing.
    std::array<uint8_t, 4> corner = surface.pixel(0, 0);
    EXPECT_EQ(corner[0], 0);
    // Let go while the context and its surface still exist; both are destroyed at the end of the
    // test.
    context->releaseCurrent();
}
#endif
