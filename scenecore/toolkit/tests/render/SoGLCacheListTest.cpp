/*
 * Draws small graphs around a caching group frame after frame and reads from the recorded OpenGL
 * calls what its cache list did. A glNewList line means a cache was built in that frame, a
 * glCallList line that one was replayed, and neither that the children were drawn directly. The
 * frames of one graph share an action and its cache context, because a list can be replayed only
 * in the context it was built for. The recorder is emptied before a frame is drawn, so the counts
 * belong to that frame alone.
 */
#include "RenderTestSupport.h"

#include <scenecore/SoGLCacheContextElement.h>

namespace {

using Lines = std::vector<std::string>;

class SoGLCacheListTest : public RenderTest {
protected:
    // One frame with `action`: its recorded lines.
    Lines frame(SoGLRenderAction& action, SoNode* root) {
        gl.take();
        action.apply(root);
        return gl.take();
    }
    size_t quadsIn(const Lines& lines) {
        size_t n = 0;
        for (const std::string& line : lines) n += line == "glBegin(GL_QUADS)";
        return n;
    }
    size_t count(const Lines& lines, const std::string& prefix) {
        size_t n = 0;
        // Searching backwards from position 0 can match only at the start of the line, which makes
        // this a prefix test.
        for (const std::string& line : lines) n += line.rfind(prefix, 0) == 0;
        return n;
    }

    Recording gl;
    SbViewportRegion region{100, 100};
};

}  // namespace

TEST_F(SoGLCacheListTest, AForcedCacheIsBuiltThenReplayedAsOneCall) {
    Graph<> g;
    auto* cached = g.add(new CachingGroup(2, FALSE));
    cached->addChild(new MaterialNode(SbColor(1, 0, 0)));
    cached->addChild(new QuadShape("q", 0));
    SoGLRenderAction action(region);
    action.setCacheContext(uniqueContext());

    Lines first = frame(action, g.root);
    EXPECT_EQ(count(first, "glNewList("), 1u);
    EXPECT_EQ(count(first, "glEndList()"), 1u);
    EXPECT_EQ(quadsIn(first), 1u);  // drawn while compiled
    std::string list = first[static_cast<size_t>(
        std::find_if(first.begin(), first.end(),
                     [](const std::string& l) { return l.rfind("glNewList(", 0) == 0; }) -
        first.begin())];
    // The text "glNewList(" is ten characters long, so the list's number starts at index 10 and
    // runs up to the comma. With the comma at 11 the length is 1.
    std::string name = list.substr(10, list.find(',') - 10);

    EXPECT_EQ(frame(action, g.root), Lines{"glCallList(" + name + ")"});
}

TEST_F(SoGLCacheListTest, ThresholdGrowsAsCachesAreDroppedAndNothingIsBuiltWithoutRoom) {
    Graph<> g;
    auto* cached = g.add(new CachingGroup(1, FALSE));
    QuadShape* quad = new QuadShape("q", 0);
    cached->addChild(quad);
    SoGLRenderAction action(region);
    action.setCacheContext(uniqueContext());
    std::vector<int> thresholds{cached->cacheList.getThreshold()};
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(count(frame(action, g.root), "glNewList("), 1u);
        quad->touch();  // a change below drops the cache
        // No frame lies between the touch and this reading, so the growth does not wait for the
        // next drawing.
        thresholds.push_back(cached->cacheList.getThreshold());
    }
    // A drop takes the threshold from t to 2t + 2: 1 gives 4, 4 gives 10, and so on to 94, which
    // gives 190. The next step would be 382, but the value stays at 190.
    EXPECT_EQ(thresholds, (std::vector<int>{1, 4, 10, 22, 46, 94, 190, 190}));

    Graph<> none;
    // With room for no caches the group draws its child directly, in the second frame as in the
    // first.
    auto* never = none.add(new CachingGroup(0, FALSE));
    never->addChild(new QuadShape("q", 0));
    for (int i = 0; i < 2; ++i) {
        Lines lines = frame(action, none.root);
        EXPECT_EQ(count(lines, "glNewList("), 0u);
        EXPECT_EQ(count(lines, "glCallList("), 0u);
        EXPECT_EQ(quadsIn(lines), 1u);
    }
}

TEST_F(SoGLCacheListTest, AutomaticCachingWaitsForChildrenThatAskForIt) {
    struct Case {
        const char* name;
        int childBits;  // what a child adds to the shape's request
        // Lists built in frames one to four. In {0, 1, 0, 0} the first frame builds nothing
        // although the shape asks for caching, the second builds, and the later ones need no new
        // list.
        std::vector<size_t> builtPerFrame;
    };
    const Case cases[] = {
        {"shape asks", 0, {0, 1, 0, 0}},
        {"a child asks against", SoGLCacheContextElement::DONT_AUTO_CACHE, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Graph<> g;
        auto* cached = g.add(new CachingGroup(2, TRUE));
        cached->addChild(new QuadShape("q", 0));
        int bits = c.childBits;
        cached->addChild(new FnNode([bits](SoGLRenderAction* a) {
            if (bits != 0) SoGLCacheContextElement::shouldAutoCache(a->getState(), bits);
        }));
        SoGLRenderAction action(region);
        action.setCacheContext(uniqueContext());
        std::vector<size_t> built;
        for (int i = 0; i < 4; ++i) built.push_back(count(frame(action, g.root), "glNewList("));
        EXPECT_EQ(built, c.builtPerFrame);
    }
}

TEST_F(SoGLCacheListTest, WithoutADisplayListTheFrameIsDrawnUncached) {
    gl.recorder.setGenListsFails(true);
    Graph<> g;
    auto* cached = g.add(new CachingGroup(2, FALSE));
    cached->addChild(new QuadShape("q", 0));
    SoGLRenderAction action(region);
    action.setCacheContext(uniqueContext());
    // The second frame shows that a refused list leaves nothing behind that would be replayed.
    for (int i = 0; i < 2; ++i) {
        Lines lines = frame(action, g.root);
        EXPECT_EQ(quadsIn(lines), 1u);
        EXPECT_EQ(count(lines, "glNewList("), 0u);
        EXPECT_EQ(count(lines, "glCallList("), 0u);
    }
}

TEST_F(SoGLCacheListTest, ACacheIsReplayedOnlyWhereItDrawsTheSame) {
    // Scene: material M, then either a quad and cache { M again, quad },
    // whose list sets nothing and relies on OpenGL holding M's colour, or
    // cache { quad }, whose list sends M's colour itself. Each case changes
    // something between the second and third frame; the third frame
    // rebuilds or replays.
    struct Case {
        const char* name;
        bool sharedMaterial;
        std::function<void(SoGLRenderAction&, RenderGroup*, MaterialNode*)> change;
        bool rebuilds;
    };
    const Case cases[] = {
        {"nothing", true, [](SoGLRenderAction&, RenderGroup*, MaterialNode*) {}, false},
        {"material set outside it", false,
         [](SoGLRenderAction&, RenderGroup*, MaterialNode* outside) {
             // This material stands beside the cache, not below it, so the touch does not pass
             // through the caching group. The list has to be refused because the colour in the
             // state is no longer the one it was built with.
             outside->diffuse.setValue(0, 1, 0);
             outside->touch();
         },
         true},
        {"other transparency mode", true,
         [](SoGLRenderAction& a, RenderGroup*, MaterialNode*) {
             a.setTransparencyType(SoGLRenderAction::DELAYED_BLENDED);
         },
         true},
        {"other OpenGL colour it relied on", true,
         [](SoGLRenderAction&, RenderGroup* root, MaterialNode*) {
             // Index 1 lies between M and the first quad. That quad now sends blue, so OpenGL no
             // longer holds the red that the list took for granted, although M inside the cache is
             // unchanged.
             root->insertChild(new MaterialNode(SbColor(0, 0, 1)), 1);
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Graph<> g;
        auto* outside = g.add(new MaterialNode(SbColor(1, 0, 0)));
        // Colours reach OpenGL when a shape is drawn, so this quad makes M's colour current before
        // the cache is opened.
        if (c.sharedMaterial) g.add(new QuadShape("before", 1));
        auto* cached = g.add(new CachingGroup(2, FALSE));
        if (c.sharedMaterial) cached->addChild(outside);
        cached->addChild(new QuadShape("q", 0));
        SoGLRenderAction action(region);
        action.setCacheContext(uniqueContext());
        EXPECT_EQ(count(frame(action, g.root), "glNewList("), 1u);
        EXPECT_EQ(count(frame(action, g.root), "glCallList("), 1u);
        c.change(action, g.root, outside);
        Lines third = frame(action, g.root);
        // A rebuilding frame draws while it compiles, so it holds a glNewList and no glCallList; a
        // replaying frame is the reverse.
        EXPECT_EQ(count(third, "glNewList("), c.rebuilds ? 1u : 0u);
        EXPECT_EQ(count(third, "glCallList("), c.rebuilds ? 0u : 1u);
    }
}
