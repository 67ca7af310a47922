/*
 * Checks the callback action: which callbacks run around each node and in what order, how their
 * responses steer the traversal, and what state they can read meanwhile. The fixture builds a tree
 * with a group to prune and a separator that encloses a translation. Its static callbacks receive
 * a Log through the user data pointer, append a line per call and answer with the response the Log
 * asks for. Other tests pass lambdas that copy matrices or material values out of the running
 * action, or count triangle calls.
 */
#include "TraversalTestSupport.h"

#include <scenecore/SoCallbackAction.h>
#include <scenecore/SoGroup.h>
#include <scenecore/SoLazyElement.h>
#include <scenecore/SoPath.h>
#include <scenecore/SoSeparator.h>

#include <string>
#include <vector>

namespace {

// Sets diffuse colours and transparencies, as a material node would.
class MaterialNode : public SoNode {
public:
    static void initClass() {
        if (!classTypeId.isBad()) return;
        classTypeId = createNodeType(SoNode::getClassTypeId(), "TestMaterial", nullptr);
        // Makes the lazy element part of the callback action's state, which callback() below
        // writes to. It is done during suite setup, before a test creates an action.
        SoCallbackAction::enableElement(SoLazyElement::getClassTypeId(),
                                        SoLazyElement::getClassStackIndex());
    }
    SoType getTypeId() const override { return classTypeId; }

    // Passes four diffuse colours each time but only numTransparencies transparencies, so a test
    // can choose between one shared value and one per index.
    void callback(SoCallbackAction* action) override {
        SoLazyElement::setDiffuse(action->getState(), this, 4, diffuse, nullptr);
        SoLazyElement::setTransparency(action->getState(), this, numTransparencies, transparency,
                                       nullptr);
    }

    SbColor diffuse[4] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {1, 1, 1}};
    float transparency[4] = {0.1f, 0.2f, 0.3f, 0.4f};
    int numTransparencies = 1;

private:
    static inline SoType classTypeId = SoType::badType();
};

// root (Group)
//  +- pruned (Group) -+- inside
//  +- sep (Separator) -+- move (TranslateNode 1 0 0) -+- probe
//  +- last
class SoCallbackActionTest : public TraversalTest {
protected:
    static void SetUpTestSuite() {
        // Runs before MaterialNode::initClass(), which needs the SoNode and SoLazyElement types.
        TraversalTest::SetUpTestSuite();
        MaterialNode::initClass();
    }
    void SetUp() override {
        root = new SoGroup;
        // Children are held by their parents, so this one reference keeps the tree alive until
        // TearDown().
        root->ref();
        pruned = new SoGroup;
        inside = new TestNode;
        sep = new SoSeparator;
        move = new TranslateNode(SbVec3f(1, 0, 0));
        probe = new TestNode;
        last = new TestNode;
        root->addChild(pruned);
        pruned->addChild(inside);
        root->addChild(sep);
        sep->addChild(move);
        sep->addChild(probe);
        root->addChild(last);
    }
    void TearDown() override { root->unref(); }

    // Notes each visit as "pre X" or "post X" and answers what `answers` says for X.
    struct Log {
        SoCallbackActionTest* test = nullptr;
        std::vector<std::string> lines;
        SoNode* pruneAt = nullptr;
        SoNode* abortAt = nullptr;
        // Finds the name by comparing pointers. The two arrays run in parallel, so a new fixture
        // node needs an entry at the same position in both and a higher loop bound. A node outside
        // the fixture gives "?".
        std::string name(const SoNode* n) const {
            const SoNode* nodes[] = {test->root, test->pruned, test->inside, test->sep,
                                     test->move, test->probe,  test->last};
            const char* names[] = {"root", "pruned", "inside", "sep", "move", "probe", "last"};
            for (int i = 0; i < 7; ++i)
                if (nodes[i] == n) return names[i];
            return "?";
        }
    };
    static SoCallbackAction::Response pre(void* data, SoCallbackAction*, const SoNode* node) {
        auto* log = static_cast<Log*>(data);
        // Logged before the response is chosen, so the node that prunes or aborts still shows up
        // in the log.
        log->lines.push_back("pre " + log->name(node));
        if (node == log->pruneAt) return SoCallbackAction::RESPONSE_PRUNE;
        if (node == log->abortAt) return SoCallbackAction::RESPONSE_ABORT;
        return SoCallbackAction::RESPONSE_CONTINUE;
    }
    // Registered after pre() and for groups only. Its lines show whether a node's remaining
    // pre-callbacks still run once pre() has answered.
    static SoCallbackAction::Response second(void* data, SoCallbackAction*, const SoNode* node) {
        auto* log = static_cast<Log*>(data);
        log->lines.push_back("second " + log->name(node));
        return SoCallbackAction::RESPONSE_CONTINUE;
    }
    static SoCallbackAction::Response post(void* data, SoCallbackAction*, const SoNode* node) {
        auto* log = static_cast<Log*>(data);
        log->lines.push_back("post " + log->name(node));
        return SoCallbackAction::RESPONSE_CONTINUE;
    }

    SoGroup* root;
    SoGroup* pruned;
    TestNode* inside;
    SoSeparator* sep;
    TranslateNode* move;
    TestNode* probe;
    TestNode* last;
};

using Lines = std::vector<std::string>;

}  // namespace

// Both cases get their response at the group pruned, whose child inside must be missing from the
// log. With a prune, the traversal goes on to sep and last. With an abort, "second pruned" is
// missing too, and just the post-callbacks of pruned and its parent root follow.
TEST_F(SoCallbackActionTest, PruneSkipsChildrenAndAbortStopsAfterThePostCallbacks) {
    struct Case {
        const char* name;
        bool prune;
        Lines expected;
    };
    const Case cases[] = {
        // A prune lets the other callbacks of the node run.
        {"prune the group",
         true,
         {"pre root", "second root", "pre pruned", "second pruned", "post pruned", "pre sep",
          "second sep", "pre move", "post move", "pre probe", "post probe", "post sep", "pre last",
          "post last", "post root"}},
        // An abort stops them, but not the node's post-callbacks.
        {"abort at the group",
         false,
         {"pre root", "second root", "pre pruned", "post pruned", "post root"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Log log;
        log.test = this;
        (c.prune ? log.pruneAt : log.abortAt) = pruned;
        SoCallbackAction action;
        action.addPreCallback(SoNode::getClassTypeId(), pre, &log);
        // A separator is also a SoGroup, which is why "second sep" is expected while move, probe
        // and last have no such line.
        action.addPreCallback(SoGroup::getClassTypeId(), second, &log);
        action.addPostCallback(SoNode::getClassTypeId(), post, &log);
        action.apply(root);
        EXPECT_EQ(log.lines, c.expected);
        // Pruning is not termination: the flag is expected for the abort case alone.
        EXPECT_EQ(action.hasTerminated(), !c.prune);
    }
}

TEST_F(SoCallbackActionTest, TailCallbacksRunAtTheAppliedPathsTail) {
    Log log;
    log.test = this;
    SoCallbackAction action;
    action.addPreTailCallback(pre, &log);
    action.addPostTailCallback(post, &log);
    action.apply(root);
    // Applying to a node gives no path tail, so neither callback may have run.
    EXPECT_TRUE(log.lines.empty());

    SoPath* path = new SoPath(root);
    path->ref();
    // Child 1 of root is sep, and child 1 of sep is probe.
    path->append(1);
    path->append(1);  // root, sep, probe
    action.apply(path);
    // Only the tail is reported, not root or sep above it, nor move, which is traversed before it.
    EXPECT_EQ(log.lines, (Lines{"pre probe", "post probe"}));
    path->unref();
}

TEST_F(SoCallbackActionTest, TheSeparatorKeepsItsChildrensStateToItself) {
    // The null tail marks that nothing was seen yet: the first call fills probe, and later ones
    // fill last.
    struct Seen {
        SbMatrix probe;
        SbMatrix last;
        SoNode* tail = nullptr;
    } seen;
    SoCallbackAction action;
    action.addPreCallback(
        TestNode::getClassTypeId(),
        [](void* data, SoCallbackAction* a, const SoNode*) {
            auto* s = static_cast<Seen*>(data);
            (s->tail == nullptr ? s->probe : s->last) = a->getModelMatrix();
            s->tail = a->getCurPathTail();
            return SoCallbackAction::RESPONSE_CONTINUE;
        },
        &seen);
    // Removes inside, which is a TestNode visited before probe and would otherwise be taken for
    // it.
    pruned->removeAllChildren();
    action.apply(root);
    // Row 3 holds the translation, so the 1 in its first column is the x offset from move. After
    // the separator the matrix must be identity again.
    EXPECT_EQ(seen.probe[3][0], 1.0f);
    EXPECT_TRUE(seen.last == SbMatrix::identity());
    // tail was overwritten by each call, so it ends as the node visited last.
    EXPECT_EQ(seen.tail, last);
}

TEST_F(SoCallbackActionTest, MaterialsAnswerTheTransparencyOfTheirIndex) {
    auto* material = new MaterialNode;
    // Placed first under root; the fixture's nodes follow it.
    root->insertChild(material, 0);
    struct Case {
        const char* name;
        int numTransparencies;
        float expected;
    };
    // The callback asks for index 3. With a single transparency that index falls back to 0.1, and
    // with four it gets its own value, 0.4.
    const Case cases[] = {{"one value for every index", 1, 0.1f}, {"one per index", 4, 0.4f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        material->numTransparencies = c.numTransparencies;
        // Outside the expected values, so the check fails if the callback never runs.
        float transparency = -1;
        SbColor diffuse;
        SoCallbackAction action;
        struct Out {
            float* transparency;
            SbColor* diffuse;
        } out{&transparency, &diffuse};
        // A post-callback, because the node has to write its colours to the state before they can
        // be read back.
        action.addPostCallback(
            MaterialNode::getClassTypeId(),
            [](void* data, SoCallbackAction* a, const SoNode*) {
                auto* o = static_cast<Out*>(data);
                SbColor ambient, specular, emission;
                float shininess;
                a->getMaterial(ambient, *o->diffuse, specular, emission, shininess,
                               *o->transparency, 3);
                return SoCallbackAction::RESPONSE_CONTINUE;
            },
            &out);
        action.apply(root);
        EXPECT_FLOAT_EQ(transparency, c.expected);
        // Four diffuse colours are set in both cases, so index 3 gives the fourth one, white.
        EXPECT_EQ(diffuse, SbColor(1, 1, 1));
    }
}

TEST_F(SoCallbackActionTest, PrimitiveCallbacksGoToTheShapesTheyName) {
    int calls = 0;
    SoCallbackAction action;
    // With no primitive callback registered, there is no reason to generate primitives for a
    // shape.
    EXPECT_FALSE(action.shouldGeneratePrimitives(probe));
    action.addTriangleCallback(
        TestNode::getClassTypeId(),
        [](void* data, SoCallbackAction*, const SoPrimitiveVertex*, const SoPrimitiveVertex*,
           const SoPrimitiveVertex*) { ++*static_cast<int*>(data); },
        &calls);
    EXPECT_TRUE(action.shouldGeneratePrimitives(probe));
    // root is a SoGroup, not a TestNode, so the callback registered above doesn't apply to it.
    EXPECT_FALSE(action.shouldGeneratePrimitives(root));
    // Null vertices are fine here because the callback ignores them and only increments the
    // counter.
    action.invokeTriangleCallbacks(probe, nullptr, nullptr, nullptr);
    action.invokeTriangleCallbacks(root, nullptr, nullptr, nullptr);
    action.invokeLineSegmentCallbacks(probe, nullptr, nullptr);
    // Only the triangle for probe counts. The one for root has the wrong node type, and the line
    // segment is another kind of primitive.
    EXPECT_EQ(calls, 1);
}
