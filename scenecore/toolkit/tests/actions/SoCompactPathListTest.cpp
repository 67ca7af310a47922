/*
 * Applies an action to lists of paths and checks which nodes it reaches, how often, and with what
 * path code. A small recording action notes the state of the traversal at a node and then passes
 * on to the node's children, so its record is in traversal order. The tests build a graph, append
 * paths to a list, apply the action and read the record back. The graphs are referenced by the
 * fixture until tear-down, because the record holds bare node pointers that are compared after the
 * traversal.
 */
#include "ToolkitTestSupport.h"

#include <scenecore/SoGroup.h>
#include <scenecore/SoPath.h>
#include <scenecore/SoPathList.h>
#include <scenecore/SoSubAction.h>

#include <map>
#include <vector>

namespace {

// Records every node it visits with the path code and run it saw.
class ListAction : public SoAction {
    SO_ACTION_HEADER(ListAction)
    static void initClass() {
        // Makes a repeated call harmless: the suite set-up can run again in one process, for
        // instance when the tests are repeated.
        if (!classTypeId.isBad()) return;
        SO_ACTION_INIT_CLASS(ListAction, SoAction);
        // Registered for the base node class, so that groups and leaves alike end up in visit.
        addMethod(SoNode::getClassTypeId(), visit);
    }
    ListAction() { SO_ACTION_CONSTRUCTOR(ListAction); }

    // The values are copied at the moment of the visit, since the action changes its path code and
    // its current list as it goes on.
    struct Visit {
        SoNode* node;
        PathCode code;
        SbBool lastRun;
        // Head of the first path in the list being applied at that moment, which tells the runs of
        // a list with several heads apart.
        SoNode* runHead;
    };
    std::vector<Visit> visits;
    int count(SoNode* node) const {
        int n = 0;
        for (const Visit& v : visits) n += v.node == node;
        return n;
    }
    // Gives the first visit, or null for a node never reached. The pointer leads into the vector,
    // so it holds only until the next visit is recorded.
    const Visit* find(SoNode* node) const {
        for (const Visit& v : visits)
            if (v.node == node) return &v;
        return nullptr;
    }

private:
    static void visit(SoAction* action, SoNode* node) {
        auto* self = static_cast<ListAction*>(action);
        // Reads the path list without a null test, so this action is meant to be applied to path
        // lists only.
        self->visits.push_back({node, action->getCurPathCode(), action->isLastPathListAppliedTo(),
                                (*action->getPathListAppliedTo())[0]->getHead()});
        // Recording comes before this call, so a parent stands ahead of its children in the
        // record. Without the call the traversal would end at the head.
        node->doAction(action);
    }
};

class SoCompactPathListTest : public ToolkitTest {
protected:
    static void SetUpTestSuite() {
        // The base set-up goes first, as initClass reads the types of SoAction and SoNode.
        ToolkitTest::SetUpTestSuite();
        ListAction::initClass();
    }
    void TearDown() override {
        for (SoNode* n : held) n->unref();
    }
    // Takes a reference that TearDown gives back, so the graph outlives the paths and lists that
    // point into it.
    template <typename T>
    T* hold(T* node) {
        node->ref();
        held.push_back(node);
        return node;
    }
    // The indices are child numbers from the head down: {1, 1} means child 1 of child 1 of the
    // head, a path of three nodes.
    static SoPath* pathTo(SoNode* head, std::initializer_list<int> indices) {
        auto* path = new SoPath(head);
        for (int i : indices) path->append(i);
        return path;
    }
    static SoGroup* groupOf(int numLeaves) {
        auto* group = new SoGroup;
        for (int i = 0; i < numLeaves; ++i) group->addChild(new TestNode);
        return group;
    }

    std::vector<SoNode*> held;
};

}  // namespace

// The paths are appended in the order a, b, a, so a's two paths must be brought together for a to
// be traversed only once.
TEST_F(SoCompactPathListTest, PathsOfTwoHeadsRunOneHeadAfterTheOther) {
    SoGroup* a = hold(groupOf(2));
    SoGroup* b = hold(groupOf(1));
    SoPathList list;
    list.append(pathTo(a, {0}));
    list.append(pathTo(b, {0}));
    list.append(pathTo(a, {1}));
    ListAction action;
    action.apply(list);

    // Each head once, in the order of the sorted list; only the second run is last.
    SoNode* first = a < b ? a : b;
    // Which head comes first depends on the addresses the allocator gave, so the test works out
    // the order rather than assuming it.
    SoNode* second = a < b ? b : a;
    ASSERT_EQ(action.count(a), 1);
    ASSERT_EQ(action.count(b), 1);
    EXPECT_EQ(action.visits.front().node, first);
    EXPECT_FALSE(action.find(first)->lastRun);
    EXPECT_TRUE(action.find(second)->lastRun);
    EXPECT_EQ(action.find(b->getChild(0))->runHead, b);
    EXPECT_EQ(action.find(a->getChild(0))->code, SoAction::PATH_BELOW);
    EXPECT_EQ(action.find(a->getChild(1))->code, SoAction::PATH_BELOW);
    EXPECT_EQ(action.getPathListAppliedTo(), nullptr);  // cleaned up
}

// The path ends at child 1 of three. Child 0 lies off the path but is visited since it could
// affect what follows, and child 2 is left out: the root and two children make three visits.
TEST_F(SoCompactPathListTest, ChildrenOffThePathsSeePathOff) {
    SoGroup* root = hold(groupOf(3));
    SoPathList list;
    list.append(pathTo(root, {1}));
    ListAction action;
    action.apply(list);
    ASSERT_EQ(action.visits.size(), 3u);  // the child after the path is not visited
    EXPECT_EQ(action.visits[0].code, SoAction::PATH_IN);
    EXPECT_EQ(action.find(root->getChild(0))->code, SoAction::PATH_OFF);
    EXPECT_EQ(action.find(root->getChild(1))->code, SoAction::PATH_BELOW);
    EXPECT_EQ(action.getCurPathCode(), SoAction::PATH_IN);  // popped back
}

// The longer path is appended first and names only child 1 of inner. The shorter one ends at inner
// itself, so child 0 of inner must be reached as well.
TEST_F(SoCompactPathListTest, APathAndItsExtensionTraverseAsTheShorterPath) {
    SoGroup* root = hold(new SoGroup);
    SoGroup* inner = groupOf(2);
    root->addChild(new TestNode);
    root->addChild(inner);
    SoPathList list;
    list.append(pathTo(root, {1, 1}));
    list.append(pathTo(root, {1}));
    ListAction action;
    action.apply(list);
    // Below the shorter path's tail everything is traversed.
    EXPECT_EQ(action.find(inner)->code, SoAction::PATH_BELOW);
    EXPECT_EQ(action.find(inner->getChild(0))->code, SoAction::PATH_BELOW);
    EXPECT_EQ(action.find(inner->getChild(1))->code, SoAction::PATH_BELOW);
    EXPECT_EQ(action.find(root->getChild(0))->code, SoAction::PATH_OFF);
}

TEST_F(SoCompactPathListTest, PathsDeeperThanAHundredAndTwentyEightNodes) {
    // 199 nested groups, the last with three leaves: paths of 200 nodes.
    SoGroup* root = hold(new SoGroup);
    SoGroup* tail = root;
    std::vector<int> indices;
    // Runs for depths 1 to 198 and adds as many groups and indices. With the root that makes 199
    // groups, and the leaf is node 200.
    for (int depth = 1; depth < 199; ++depth) {
        auto* next = new SoGroup;
        tail->addChild(next);
        tail = next;
        indices.push_back(0);
    }
    for (int i = 0; i < 3; ++i) tail->addChild(new TestNode);
    SoPathList list;
    // Leaves 0 and 2 are tails while leaf 1 lies between them, so it is still visited, but as off
    // the path.
    for (int leaf : {0, 2}) {
        auto* path = new SoPath(root);
        for (int i : indices) path->append(i);
        path->append(leaf);
        ASSERT_EQ(path->getFullLength(), 200);
        list.append(path);
    }
    ListAction action;
    action.apply(list);
    EXPECT_EQ(action.count(tail), 1);
    EXPECT_EQ(action.find(tail->getChild(0))->code, SoAction::PATH_BELOW);
    EXPECT_EQ(action.find(tail->getChild(1))->code, SoAction::PATH_OFF);
    EXPECT_EQ(action.find(tail->getChild(2))->code, SoAction::PATH_BELOW);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(action.count(tail->getChild(i)), 1);
}

TEST_F(SoCompactPathListTest, AListThatBreaksItsPromiseOfOneHeadIsWarnedAbout) {
    SoGroup* a = hold(groupOf(2));
    SoGroup* b = hold(groupOf(2));
    SoPathList list;
    list.append(pathTo(a, {0}));
    list.append(pathTo(b, {1}));
    list.append(pathTo(b, {0}));
    ErrorCapture errors;
    ListAction action;
    // TRUE promises that the paths share one head. The list breaks this with one path from a and
    // two from b, yet a single message is expected.
    action.apply(list, TRUE);
    ASSERT_EQ(errors.messages.size(), 1u);
    EXPECT_NE(errors.messages[0].find("Not all paths have same head node"), std::string::npos);
    // The first head's paths alone are followed.
    EXPECT_EQ(action.count(a), 1);
    EXPECT_EQ(action.count(b), 0);
    EXPECT_EQ(action.find(a->getChild(0))->code, SoAction::PATH_BELOW);
    EXPECT_EQ(action.count(a->getChild(1)), 0);
}
