/*
 * Installs graphs in a ZvSceneManager and checks what frames, edits and bindings do with them. A
 * test builds a graph, installs it, binds nodes by path and renders; one that edits an installed
 * graph calls runQueues before it renders or queries again. Results show up in displayLog as
 * drawing order, in gl as the lines sent, and in a list of BindCall records that noteBind fills.
 * Paths must start at the manager's own root, which can be a separator put above the installed
 * node, so pathTo searches from getSceneGraph.
 */
#include "DisplayTestSupport.h"

#include <scenecore/SoCallback.h>
#include <scenecore/SoPath.h>
#include <scenecore/SoPerspCamera.h>
#include <scenecore/SoSearchAction.h>
#include <scenecore/SoSeparator.h>
#include <scenecore/ZvBindingPath.h>
#include <scenecore/ZvGroup.h>
#include <scenecore/ZvNavigationInfo.h>
#include <scenecore/ZvSceneManager.h>
#include <scenecore/ZvTransform.h>
#include <scenecore/ZvViewpoint.h>

#include <RenderTestSupport.h>

#include <algorithm>

namespace {

// One bind callback call: the tails of the old and new chains (null when empty).
struct BindCall {
    SoNode* oldTail;
    SoNode* newTail;
    // Zero marks an unbinding, in which case newTail is null.
    int newLength;
};

// Expects data to be the vector of BindCall passed to addBindCallback. It keeps bare pointers
// without a reference, so the records serve to compare identities, not to reach into nodes.
void noteBind(void* data, const SoNodeList& oldNodes, const SoNodeList& newNodes) {
    auto tail = [](const SoNodeList& list) {
        return list.getLength() > 0 ? list[list.getLength() - 1] : nullptr;
    };
    static_cast<std::vector<BindCall>*>(data)->push_back(
        {tail(oldNodes), tail(newNodes), newNodes.getLength()});
}

class ZvSceneManagerTest : public DisplayTest {
protected:
    ZvSceneManagerTest() { manager.setWindowSize(SbVec2s(64, 64)); }

    // The path from the installed root to the node.
    SoPath* pathTo(SoNode* node) {
        // Searching all includes children that a normal traversal would skip. The path found
        // belongs to the search action, which ends with this function, so a copy is answered; it
        // has no reference yet and the caller must ref it.
        SoSearchAction search;
        search.setNode(node);
        search.setSearchingAll(TRUE);
        search.apply(manager.getSceneGraph());
        return search.getPath() != nullptr ? search.getPath()->copy() : nullptr;
    }
    // Binds the node with one of the manager's four setters.
    void bind(void (ZvSceneManager::*setter)(SoPath*), SoNode* node) {
        // The path is referenced for the length of the call, so it cannot vanish while the setter
        // takes it over or drops it. A failed ASSERT leaves only this helper, and the test goes
        // on.
        SoPath* path = pathTo(node);
        ASSERT_NE(path, nullptr);
        path->ref();
        (manager.*setter)(path);
        path->unref();
    }
    // Answers this frame's entries alone. The lines in gl are not emptied here and add up over
    // frames until a test takes them.
    std::vector<std::string> render() {
        displayLog().clear();
        manager.render();
        return displayLog();
    }
    static bool contains(const std::vector<std::string>& lines, const std::string& prefix) {
        return std::any_of(lines.begin(), lines.end(),
                           [&](const std::string& l) { return l.rfind(prefix, 0) == 0; });
    }

    // Declared before the manager and so destroyed after it, which keeps the recording in place
    // while the manager is torn down.
    Recording gl;
    ZvSceneManager manager;
};

TEST_F(ZvSceneManagerTest, RootThatIsNoSeparatorFollowsTheCallbackNode) {
    auto* group = new ZvGroup;
    manager.setSceneGraph(group);
    // A group cannot shield its surroundings from the state the callback node sets, so the manager
    // answers a separator holding the callback node and then the group.
    SoNode* root = manager.getSceneGraph();
    ASSERT_TRUE(root->isOfType(SoSeparator::getClassTypeId()));
    auto* separator = static_cast<SoSeparator*>(root);
    ASSERT_EQ(separator->getNumChildren(), 2);
    EXPECT_TRUE(separator->getChild(0)->isOfType(SoCallback::getClassTypeId()));
    EXPECT_EQ(separator->getChild(1), group);
    // The same root again keeps its separator.
    manager.setSceneGraph(group);
    EXPECT_EQ(manager.getSceneGraph(), root);

    // A separator root keeps its cameras first; the callback node goes
    // before the world it already holds, once.
    auto* own = new SoSeparator;
    // This reference keeps the separator alive after the manager lets go of it at the end of the
    // test.
    own->ref();
    own->addChild(new SoPerspectiveCamera);
    own->addChild(new DisplayShape);
    manager.setSceneGraph(own);
    manager.setSceneGraph(own);
    EXPECT_EQ(manager.getSceneGraph(), own);
    // Camera, callback node, shape. Installing the same root twice must not add a second callback
    // node, which would make four.
    ASSERT_EQ(own->getNumChildren(), 3);
    EXPECT_TRUE(own->getChild(1)->isOfType(SoCallback::getClassTypeId()));
    manager.setSceneGraph(nullptr);
    own->unref();
}

// Does nothing; the test only compares its address.
void noRedraw(void*, SoSceneManager*) {}

TEST_F(ZvSceneManagerTest, TakesOverAnotherManagersGraphAndRenderCallback) {
    SoSceneManager toolkit;
    auto* group = new ZvGroup;
    toolkit.setSceneGraph(group);
    // The address of the toolkit manager serves as data because it differs from the new manager,
    // so the check below shows that the pointer is passed on unchanged.
    toolkit.setRenderCallback(noRedraw, &toolkit);
    ZvSceneManager taken(&toolkit);
    EXPECT_EQ(taken.getRenderCallback(), noRedraw);
    EXPECT_EQ(taken.getRenderCallbackData(), &toolkit);
    auto* root = static_cast<SoSeparator*>(taken.getSceneGraph());
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->getChild(1), group);
}

TEST_F(ZvSceneManagerTest, GlobalLightGetsItsWorldMatrixBeforeTheFirstShapeDraws) {
    auto* group = new ZvGroup;
    auto* transform = new ZvTransform;
    transform->translation.setValue(1, 2, 3);
    auto* light = named(new DisplayGlobalLight, "L");
    transform->addChild(light);
    // The shape stands before the light in the graph, so plain traversal order would draw it
    // first. The light must still come first in the log, as it lights the whole world.
    group->addChild(named(new DisplayShape, "S"));
    group->addChild(transform);
    runQueues();
    manager.setSceneGraph(group);
    // The index holds only during a frame: the light sees 3 while it is sent, and afterwards ZvDB
    // answers 0 again.
    manager.setViewportIndex(3);

    EXPECT_EQ(render(), (std::vector<std::string>{"light L", "draw S"}));
    EXPECT_EQ(light->lastViewportIndex, 3);
    EXPECT_EQ(ZvDB::getCurrentViewportIndex(), 0);
    // Points are row vectors here, so the last row of the matrix holds the translation.
    EXPECT_EQ(SbVec3f(light->lastMatrix[3][0], light->lastMatrix[3][1], light->lastMatrix[3][2]),
              SbVec3f(1, 2, 3));
    EXPECT_EQ(gl.count("glLightModelfv(GL_LIGHT_MODEL_AMBIENT, 0 0 0 1)"), 1u);
}

TEST_F(ZvSceneManagerTest, LightsAreSearchedAgainAfterEditsThatTouchThem) {
    auto* group = new ZvGroup;
    auto* inner = new ZvGroup;
    group->addChild(inner);
    runQueues();
    manager.setSceneGraph(group);
    EXPECT_EQ(render(), std::vector<std::string>{});

    // The light arrives one level below the installed group, so the manager has to notice an edit
    // deeper in the graph. The frame before found no light, and that result must not be used
    // again.
    inner->addChild(named(new DisplayGlobalLight, "L"));
    runQueues();
    EXPECT_EQ(render(), std::vector<std::string>{"light L"});

    // The light leaves together with its parent; the edit itself names only the parent.
    group->removeChild(inner);
    runQueues();
    EXPECT_EQ(render(), std::vector<std::string>{});
}

TEST_F(ZvSceneManagerTest, AnotherRootUnbindsAllFourKinds) {
    auto* group = new ZvGroup;
    // The order matters: the loop further down expects the unbinding calls in this same order, one
    // for each entry.
    ZvBindingNode* nodes[4] = {new ZvBackground, new ZvFog, new ZvNavigationInfo, new ZvViewpoint};
    for (ZvBindingNode* node : nodes) group->addChild(node);
    runQueues();
    manager.setSceneGraph(group);
    std::vector<BindCall> calls;
    manager.addBindCallback(noteBind, &calls);
    bind(&ZvSceneManager::setBackgroundNode, nodes[0]);
    bind(&ZvSceneManager::setFogNode, nodes[1]);
    bind(&ZvSceneManager::setNavigationInfoNode, nodes[2]);
    bind(&ZvSceneManager::setViewpointNode, nodes[3]);
    ASSERT_EQ(calls.size(), 4u);
    EXPECT_EQ(calls[3].oldTail, nullptr);
    EXPECT_EQ(calls[3].newTail, nodes[3]);
    EXPECT_EQ(manager.getBackgroundNode(), nodes[0]);
    EXPECT_EQ(manager.getPathToViewpointNode()->getTail(), nodes[3]);

    calls.clear();
    // Installing the same root again has to leave the bindings alone, so it makes no calls.
    manager.setSceneGraph(group);  // the same root
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(manager.getFogNode(), nodes[1]);

    manager.setSceneGraph(new ZvGroup);
    ASSERT_EQ(calls.size(), 4u);
    // The old graph may be gone by now, so its nodes are compared as pointers and not used.
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(calls[static_cast<size_t>(i)].oldTail, nodes[i]);
        EXPECT_EQ(calls[static_cast<size_t>(i)].newLength, 0);
    }
    EXPECT_EQ(manager.getPathToBackgroundNode(), nullptr);
    EXPECT_EQ(manager.getNavigationInfoNode(), nullptr);

    // Unbinding what is unbound tells nobody; a removed callback hears nothing.
    calls.clear();
    manager.setViewpointNode(nullptr);
    manager.removeBindCallback(noteBind, &calls);
    manager.removeBindCallback(noteBind, &calls);
    bind(&ZvSceneManager::setViewpointNode, manager.getSceneGraph());
    EXPECT_TRUE(calls.empty());
}

TEST_F(ZvSceneManagerTest, BoundNodeFollowsAMoveBelowASurvivingAncestor) {
    // group [ a [ b [ viewpoint ], d ] ]
    auto* group = new ZvGroup;
    auto* a = new ZvGroup;
    auto* b = new ZvTransform;
    auto* d = new ZvTransform;
    // An offset of 5 in y that b did not have before the move, so the matrix shows whether the new
    // parent is counted.
    d->translation.setValue(0, 5, 0);
    auto* background = named(new DisplayBackground, "B");
    b->addChild(background);
    a->addChild(b);
    a->addChild(d);
    group->addChild(a);
    runQueues();
    manager.setSceneGraph(group);
    bind(&ZvSceneManager::setBackgroundNode, background);
    std::vector<BindCall> calls;
    manager.addBindCallback(noteBind, &calls);

    // Without this reference, removeChild would drop the last one and delete b together with the
    // Background below it.
    b->ref();
    a->removeChild(b);
    // Both halves of the move come before runQueues, so the binding is repaired against the
    // finished graph and not against one where the Background is missing. That is why the whole
    // move makes a single call with the same node.
    d->addChild(b);
    b->unref();
    runQueues();
    // The query stands ahead of the look at calls, because asking can be what makes the binding
    // repair itself and tell the callback.
    EXPECT_EQ(manager.getBackgroundNode(), background);
    SoFullPath* path = manager.getPathToBackgroundNode();
    EXPECT_EQ(path->getHead(), manager.getSceneGraph());  // still from the root
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].newTail, background);
    // The world matrix counts the new ancestor's transform.
    render();
    EXPECT_EQ(background->lastMatrix[3][1], 5.0f);

    calls.clear();
    // This time no way leads from the root to the Background, so the repair ends in an unbinding.
    group->removeChild(a);
    runQueues();
    EXPECT_EQ(manager.getBackgroundNode(), nullptr);
    ASSERT_EQ(calls.size(), 1u);  // each binding repairs itself when asked
    EXPECT_EQ(calls[0].oldTail, background);
    EXPECT_EQ(calls[0].newLength, 0);
}

TEST_F(ZvSceneManagerTest, BoundBackgroundDrawsFirstAndClearsTheWindowItself) {
    auto* group = new ZvGroup;
    auto* background = named(new DisplayBackground, "B");
    auto* fog = named(new DisplayFog, "F");
    group->addChild(named(new DisplayShape, "S"));
    group->addChild(background);
    group->addChild(fog);
    runQueues();
    manager.setSceneGraph(group);

    // With nothing bound, the manager clears the window and turns fog off by itself. Once both
    // nodes are bound, these become their work and the two counts have to be zero.
    render();
    EXPECT_EQ(gl.count("glClear("), 1u);
    EXPECT_EQ(gl.count("glDisable(GL_FOG)"), 1u);

    bind(&ZvSceneManager::setBackgroundNode, background);
    bind(&ZvSceneManager::setFogNode, fog);
    // Drops the lines of the first frame, so the counts below cover the frames with bound nodes.
    gl.take();
    EXPECT_EQ(render(), (std::vector<std::string>{"bind B", "bind F", "draw S"}));
    EXPECT_EQ(gl.count("glClear("), 0u);
    EXPECT_EQ(gl.count("glDisable(GL_FOG)"), 0u);

    // Sorted transparent shapes come later in the frame: fogged, but not
    // cleared away by the Background again.
    group->addChild(named(new DisplayShape(2, true), "T"));
    runQueues();
    // The sorted shape T is drawn after the rest of the world. The Fog is sent again just before
    // it, while a second Background would wipe out S.
    manager.getGLRenderAction()->setTransparencyType(SoGLRenderAction::SORTED_BLENDED);
    EXPECT_EQ(render(),
              (std::vector<std::string>{"bind B", "bind F", "draw S", "bind F", "draw T"}));
    EXPECT_EQ(gl.count("glDisable(GL_FOG)"), 0u);
}

TEST_F(ZvSceneManagerTest, HiddenLinePassesDrawNoBoundNodesNorLights) {
    auto* group = new ZvGroup;
    auto* background = named(new DisplayBackground, "B");
    auto* shape = named(new DisplayShape, "S");
    group->addChild(background);
    group->addChild(named(new DisplayGlobalLight, "L"));
    group->addChild(shape);
    runQueues();
    manager.setSceneGraph(group);
    // Bound on purpose: neither "bind B" nor "light L" may appear in the log below.
    bind(&ZvSceneManager::setBackgroundNode, background);

    displayLog().clear();
    // The two passes belong together and run in this order. After the first, the manager still
    // reports pass 1; after the second, it is back at 0 and no longer ignores bound nodes, so a
    // normal frame can follow.
    manager.renderHiddenLineFirstPass();
    EXPECT_EQ(manager.getHiddenLinePass(), 1);
    EXPECT_EQ(shape->seenPass, 1);
    manager.renderHiddenLineSecondPass();
    EXPECT_EQ(shape->seenPass, 2);
    EXPECT_EQ(displayLog(), (std::vector<std::string>{"draw S", "draw S"}));
    EXPECT_EQ(manager.getHiddenLinePass(), 0);
    EXPECT_FALSE(manager.isIgnoringBindingNodes());
    EXPECT_EQ(gl.count("glDisable(GL_FOG)"), 2u);
    EXPECT_EQ(gl.count("glClear("), 2u);  // cleared as asked, Background or not
}

TEST_F(ZvSceneManagerTest, CallbackNodeSetsTheVrmlDefaultsForTheWorld) {
    auto* group = new ZvGroup;
    auto* shape = new DisplayShape;
    group->addChild(shape);
    runQueues();
    manager.setSceneGraph(group);
    struct Case {
        SoGLRenderAction::TransparencyType type;
        int screenDoor;
    };
    // The type is changed between frames of the same manager, so the callback node has to set the
    // value anew for each frame. The shape records what it finds in the state: screen door for
    // STIPPLED only, hidden-line pass 0, and solid on.
    for (Case c :
         {Case{SoGLRenderAction::STIPPLED, TRUE}, Case{SoGLRenderAction::BLENDED, FALSE}}) {
        manager.getGLRenderAction()->setTransparencyType(c.type);
        render();
        EXPECT_EQ(shape->seenScreenDoor, c.screenDoor);
        EXPECT_EQ(shape->seenPass, 0);
        EXPECT_TRUE(shape->seenSolid);
    }
}

TEST_F(ZvSceneManagerTest, BindingPathScoresCandidatesFromTheTail) {
    auto* group = new ZvGroup;
    auto* a = new ZvGroup;
    auto* leaf = new DisplayBindable;
    a->addChild(leaf);
    group->addChild(a);
    runQueues();
    manager.setSceneGraph(group);
    ZvBindingPath binding;
    SoPath* path = pathTo(leaf);
    path->ref();
    binding.setPath(path);
    // The chain is separator, group, a, leaf. The very path that was set matches along its whole
    // length and scores 4.
    EXPECT_EQ(binding.matchTail(path), path->getFullLength());
    // Leaves out the leaf and ends at a. Its three nodes are the same as in the bound path, but
    // comparison starts at the tail, where a differs from the leaf, so the score is 0.
    SoPath* shorter = path->copy(0, path->getFullLength() - 1);
    shorter->ref();
    EXPECT_EQ(binding.matchTail(shorter), 0);
    shorter->unref();
    path->unref();
    // Asked after the test gave up its own reference, so the binding relies on the path it holds
    // itself. No switch lies on the way to the leaf.
    EXPECT_FALSE(binding.isSwitchedOff());
}

}  // namespace
