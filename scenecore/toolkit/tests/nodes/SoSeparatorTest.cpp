// Separators: render caches replayed and rebuilt, culling against the view
// volume and the pick ray through the box cache, the box cache itself, the
// cache limit from the environment, and what is skipped off a path.

#include "NodeTestSupport.h"

#include <scenecore/SoBaseColor.h>
#include <scenecore/SoCallback.h>
#include <scenecore/SoCube.h>
#include <scenecore/SoGLCacheContextElement.h>
#include <scenecore/SoGetBoundingBoxAction.h>
#include <scenecore/SoRayPickAction.h>

#include <unistd.h>

#include <cstdlib>
#include <string>

namespace {

// Renders, measures and picks small scenes, then judges a separator's shortcuts by two kinds of
// evidence: the GL calls recorded and the visits a Callback node counts. Work that was skipped
// leaves no glBegin, no visit or neither. The caching tests repeat an action on one scene and
// change a field in between, so the order of their applies matters. The environment test starts
// this same program again, with the cache limit set, and reads the result from its exit status.
class SoSeparatorTest : public NodeTest {};

// Counts how often actions of one type reach the scene's Callback node.
struct CallCounter {
    explicit CallCounter(SoType type) : only(type) {}
    // Static because the node takes a plain function pointer; the counter itself comes back
    // through the data argument. Filtering by action type leaves out visits by other actions, such
    // as a box computation made on behalf of a pick.
    static void onCall(void* data, SoAction* action) {
        auto* self = static_cast<CallCounter*>(data);
        if (action->isOfType(self->only)) ++self->count;
    }
    // The node is given the counter's bare address, so the counter has to stay in place until the
    // last traversal.
    void attach(SoNode* root) { findNode<SoCallback>(root)->setCallback(onCall, this); }
    SoType only;
    int count = 0;
};

// This test program, to run one of its tests in another environment.
std::string programPath() {
    char path[4096];
    // readlink writes no terminating zero, so the string is built from the returned length. A
    // failure returns -1 and ends as an empty string.
    ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
    return length > 0 ? std::string(path, static_cast<size_t>(length)) : std::string();
}

const char* const kCamera = "OrthographicCamera { position 0 0 5 height 4 } ";

}  // namespace

TEST_F(SoSeparatorTest, RenderCachingReplaysTheSecondFrameAndRebuildsAfterAChange) {
    SoSeparator* root = readScene(
        "#Ostrel V2.1 ascii\n"
        "Separator { renderCaching ON BaseColor { rgb 1 0 0 } Cube {} }");
    ASSERT_NE(root, nullptr);
    Recording recording;
    SoGLRenderAction action(SbViewportRegion(100, 100));
    action.setCacheContext(uniqueContext());

    action.apply(root);
    std::vector<std::string> first = recording.take();
    // With caching ON the very first frame already compiles a list, and the cube's glBegin is
    // recorded while that happens.
    EXPECT_EQ(linesWith(first, "glNewList").size(), 1u);
    EXPECT_FALSE(linesWith(first, "glBegin").empty());

    action.apply(root);
    // Taking the lines also empties the recording; otherwise the first frame's glBegin and
    // glNewList would still be found here.
    std::vector<std::string> second = recording.take();
    EXPECT_EQ(linesWith(second, "glCallList").size(), 1u);
    EXPECT_TRUE(linesWith(second, "glBegin").empty());
    EXPECT_TRUE(linesWith(second, "glNewList").empty());

    // A field below changes: the cache is gone and built again.
    findNode<SoBaseColor>(root)->rgb.setValue(SbColor(0, 1, 0));
    action.apply(root);
    std::vector<std::string> third = recording.take();
    EXPECT_EQ(linesWith(third, "glNewList").size(), 1u);
    EXPECT_FALSE(linesWith(third, "glBegin").empty());
    root->unref();
}

TEST_F(SoSeparatorTest, RenderCullingSkipsASubtreeOutsideTheView) {
    struct Case {
        const char* name;
        const char* fields;
        const char* translation;
        bool drawn;
    };
    // The camera is 4 high on a square viewport, so it sees x from -2 to 2. The default cube is 2
    // wide: moved by 100 it spans 99 to 101 and is out of view, moved by 0.5 it spans -0.5 to 1.5
    // and is in view. The last two rows use the far position again, so being drawn there shows
    // that no culling took place.
    const Case cases[] = {
        {"culling on, box outside", "renderCulling ON", "100 0 0", false},
        {"culling on, box inside", "renderCulling ON", "0.5 0 0", true},
        {"culling auto never culls", "renderCulling AUTO", "100 0 0", true},
        {"no box cache, no culling", "renderCulling ON boundingBoxCaching OFF", "100 0 0", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SoSeparator* root = readScene(std::string("#Ostrel V2.1 ascii\nSeparator { ") + kCamera +
                                      "Separator { " + c.fields + " Translation { translation " +
                                      c.translation + " } Callback {} Cube {} } }");
        ASSERT_NE(root, nullptr);
        CallCounter calls(SoGLRenderAction::getClassTypeId());
        calls.attach(root);
        std::vector<std::string> lines = renderRecorded(root);
        EXPECT_EQ(!linesWith(lines, "glBegin").empty(), c.drawn);
        // The visit count shows that the children were not even traversed, which missing GL calls
        // alone would not prove.
        EXPECT_EQ(calls.count > 0, c.drawn);
        root->unref();
    }
}

TEST_F(SoSeparatorTest, APartialRedrawCullsAgainstThePartRedrawn) {
    struct Case {
        const char* name;
        const char* x;
        bool drawn;
    };
    // The right half of the window is redrawn.
    for (const Case& c :
         {Case{"left quarter", "-1.5", false}, Case{"right quarter", "1.5", true}}) {
        SCOPED_TRACE(c.name);
        SoSeparator* root = readScene(std::string("#Ostrel V2.1 ascii\nSeparator { ") + kCamera +
                                      "Separator { renderCulling ON Translation { translation " +
                                      c.x + " 0 0 } Cube { width 0.2 height 0.2 depth 0.2 } } }");
        ASSERT_NE(root, nullptr);
        Recording recording;
        SoGLRenderAction action(SbViewportRegion(100, 100));
        // Origin and size are fractions of the window, so this area covers x from 0 to 2 of the
        // visible -2 to 2. The cube at -1.5 spans -1.6 to -1.4 and is in the window but not in the
        // area; the one at 1.5 is in both.
        action.setUpdateArea(SbVec2f(0.5f, 0), SbVec2f(0.5f, 1));
        action.apply(root);
        EXPECT_EQ(recording.count("glBegin") > 0, c.drawn);
        root->unref();
    }
}

TEST_F(SoSeparatorTest, ACulledSubtreeAsksEnclosingSeparatorsNotToCache) {
    SoSeparator* root =
        readScene(std::string("#Ostrel V2.1 ascii\nSeparator { ") + kCamera +
                  "Separator { renderCulling ON Translation { translation 100 0 0 } Cube {} } }");
    ASSERT_NE(root, nullptr);
    // Child 0 is the camera. The pointer is taken before the insertion below shifts the indices.
    auto* culled = static_cast<SoSeparator*>(root->getChild(1));
    int bits = -1;
    // The bits the culled separator left, read just after it.
    root->addChild(new FnNode([&](SoGLRenderAction* a) {
        bits = SoGLCacheContextElement::resetAutoCacheBits(a->getState());
    }));
    // Goes directly in front of the culled separator and clears what earlier nodes left, so the
    // bits read afterwards come from the culled subtree.
    root->insertChild(new FnNode([](SoGLRenderAction* a) {
                          SoGLCacheContextElement::resetAutoCacheBits(a->getState());
                      }),
                      root->findChild(culled));
    renderRecorded(root);
    EXPECT_EQ(bits & SoGLCacheContextElement::DONT_AUTO_CACHE,
              SoGLCacheContextElement::DONT_AUTO_CACHE);
    root->unref();
}

TEST_F(SoSeparatorTest, TheBoxCacheSparesTheChildrenUntilSomethingChanges) {
    SoSeparator* root = readScene("#Ostrel V2.1 ascii\nSeparator { Callback {} Cube { width 4 } }");
    ASSERT_NE(root, nullptr);
    CallCounter calls(SoGetBoundingBoxAction::getClassTypeId());
    calls.attach(root);
    SoGetBoundingBoxAction action(SbViewportRegion(100, 100));
    action.apply(root);
    action.apply(root);
    // Two applies but one visit: the second was answered from the cached box. Half of width 4
    // gives the maximum of 2.
    EXPECT_EQ(calls.count, 1);
    EXPECT_FLOAT_EQ(action.getBoundingBox().getMax()[0], 2.0f);
    EXPECT_TRUE(action.isCenterSet());

    // The change below must reach the separator and drop its box. A stale one would still answer 2
    // instead of 6 / 2 = 3.
    findNode<SoCube>(root)->width.setValue(6);
    action.apply(root);
    EXPECT_EQ(calls.count, 2);
    EXPECT_FLOAT_EQ(action.getBoundingBox().getMax()[0], 3.0f);

    // Without box caching the children are visited every time.
    root->boundingBoxCaching.setValue(SoSeparator::OFF);
    action.apply(root);
    action.apply(root);
    // Two visits from before plus one for each of the two applies above.
    EXPECT_EQ(calls.count, 4);
    root->unref();
}

TEST_F(SoSeparatorTest, APickRayThatMissesTheBoxSkipsTheChildren) {
    struct Case {
        const char* name;
        const char* fields;
        float x;
        int visits;
    };
    // Rays run straight down the z axis at the given x, and the cube spans -1 to 1. At 5 the ray
    // misses the box and the children are skipped; with pickCulling OFF they are visited, although
    // there is still nothing to hit.
    const Case cases[] = {
        {"miss, culled", "", 5.0f, 0},
        {"hit", "", 0.5f, 1},
        {"miss, culling off", "pickCulling OFF", 5.0f, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SoSeparator* root = readScene(std::string("#Ostrel V2.1 ascii\nSeparator { ") + c.fields +
                                      " Callback {} Cube {} }");
        ASSERT_NE(root, nullptr);
        CallCounter calls(SoRayPickAction::getClassTypeId());
        calls.attach(root);
        SoRayPickAction pick(SbViewportRegion(100, 100));
        pick.setRay(SbVec3f(c.x, 0, 5), SbVec3f(0, 0, -1));
        pick.apply(root);
        EXPECT_EQ(calls.count, c.visits);
        // Culling may change the visits but not the result: the pick succeeds exactly where x is
        // below the cube's half width of 1.
        EXPECT_EQ(pick.getPickedPoint() != nullptr, c.x < 1.0f);
        root->unref();
    }
}

TEST_F(SoSeparatorTest, OffAPathSeparatorsAreSkippedAndStateChangingGroupsAreNot) {
    SoSeparator* root = readScene(
        "#Ostrel V2.1 ascii\n"
        "Separator { Separator { Callback {} } Group { Callback {} } Separator { Cube {} } }");
    ASSERT_NE(root, nullptr);
    CallCounter inSeparator(SoGLRenderAction::getClassTypeId());
    CallCounter inGroup(SoGLRenderAction::getClassTypeId());
    static_cast<SoCallback*>(static_cast<SoGroup*>(root->getChild(0))->getChild(0))
        ->setCallback(CallCounter::onCall, &inSeparator);
    static_cast<SoCallback*>(static_cast<SoGroup*>(root->getChild(1))->getChild(0))
        ->setCallback(CallCounter::onCall, &inGroup);
    // The path runs from the root through child 2 to its cube. The separator before it restores
    // the state, so skipping it cannot alter the cube; the plain group may leak state into what
    // follows and has to be traversed.
    SoPath* path = new SoPath(root);
    path->ref();
    path->append(2);
    path->append(0);
    Recording recording;
    SoGLRenderAction action(SbViewportRegion(100, 100));
    action.apply(path);
    EXPECT_EQ(inSeparator.count, 0);
    EXPECT_EQ(inGroup.count, 1);
    EXPECT_FALSE(recording.take().empty());
    path->unref();
    root->unref();
}

// Runs in a child process whose environment sets the limit.
TEST_F(SoSeparatorTest, TheCacheLimitComesFromTheEnvironment) {
    // The variable is set just for the child process, so it tells the two roles of this test
    // apart. The child returns before the loop below, or it would start further processes itself.
    if (const char* expected = std::getenv("SEPARATOR_TEST_EXPECTED_CACHES")) {
        EXPECT_EQ(SoSeparator::getNumRenderCaches(), std::atoi(expected));
        SoSeparator* root = readScene("#Ostrel V2.1 ascii\nSeparator { renderCaching ON Cube {} }");
        ASSERT_NE(root, nullptr);
        Recording recording;
        SoGLRenderAction action(SbViewportRegion(100, 100));
        action.apply(root);
        action.apply(root);
        // A limit of 0 must prevent lists even though the scene asks for caching with ON; a limit
        // of 3 lets one be built.
        EXPECT_EQ(recording.count("glNewList") > 0, std::atoi(expected) > 0);
        root->unref();
        return;
    }
    struct Case {
        const char* value;
        int expected;
    };
    // Leading digits count and the rest is dropped, so "3 caches" gives 3, while text without a
    // number gives 0.
    for (const Case& c : {Case{"0", 0}, Case{"3 caches", 3}, Case{"none", 0}}) {
        SCOPED_TRACE(c.value);
        // The shell needs the quotes because one value contains a space. The filter confines the
        // child to this test, so exit status 0 means its checks passed.
        std::string command = std::string("OT_SEPARATOR_MAX_CACHES='") + c.value +
                              "' SEPARATOR_TEST_EXPECTED_CACHES=" + std::to_string(c.expected) +
                              " " + programPath() +
                              " --gtest_filter=SoSeparatorTest.TheCacheLimitComesFromTheEnvironment"
                              " >/dev/null";
        EXPECT_EQ(std::system(command.c_str()), 0);
    }
    // Without the variable, two.
    EXPECT_EQ(SoSeparator::getNumRenderCaches(), 2);
}
