/*
 * Checks which nodes a search finds in a small fixed graph and where it leaves the results. A
 * search sets its criteria and interest, is applied to a node or a path, and then offers a single
 * path or, when searching for all, a list. Criteria stay on the action from one apply() to the
 * next until reset(), and several of them must all match. The fixture rebuilds the graph for each
 * test, with the same name on two nodes at different places.
 */
#include "ToolkitTestSupport.h"

#include <scenecore/SoGroup.h>
#include <scenecore/SoPath.h>
#include <scenecore/SoSearchAction.h>
#include <scenecore/SoSeparator.h>

namespace {

// root (Separator)
//  +- group (Group) -+- a (TestNode "twin")
//  +- sep (Separator) -+- b (TestNode "twin")
//  +- c (TestNode)
class SoSearchActionTest : public ToolkitTest {
protected:
    void SetUp() override {
        root = new SoSeparator;
        root->ref();
        group = new SoGroup;
        sep = new SoSeparator;
        a = new TestNode;
        b = new TestNode;
        c = new TestNode;
        root->addChild(group);
        root->addChild(sep);
        root->addChild(c);
        group->addChild(a);
        sep->addChild(b);
        a->setName("twin");
        b->setName("twin");
    }
    // The groups hold the other nodes, so dropping the root's only reference frees the whole
    // graph.
    void TearDown() override { root->unref(); }

    SoSeparator* root;
    SoGroup* group;
    SoSeparator* sep;
    TestNode* a;
    TestNode* b;
    TestNode* c;
};

}  // namespace

TEST_F(SoSearchActionTest, FindsByCriteriaAndInterest) {
    struct Case {
        const char* name;
        // A plain function pointer takes only lambdas without captures, so the node c is passed in
        // as an argument.
        void (*setUp)(SoSearchAction&, SoNode* c);
        SoSearchAction::Interest interest;
        int tailWanted;  // 0 root, 1 group, 2 sep, 3 a, 4 b, 5 c, -1 none
    };
    SoSearchAction action;
    // The array order must match the numbers in tailWanted; -1 becomes null.
    auto nodeAt = [&](int i) -> SoNode* {
        SoNode* nodes[] = {root, group, sep, a, b, c};
        return i < 0 ? nullptr : nodes[i];
    };
    const Case cases[] = {
        {"no criteria, first: the root", [](SoSearchAction&, SoNode*) {},
         SoSearchAction::SEARCH_FIRST, 0},
        {"no criteria, last", [](SoSearchAction&, SoNode*) {}, SoSearchAction::SEARCH_LAST, 5},
        {"name, first", [](SoSearchAction& s, SoNode*) { s.setName("twin"); },
         SoSearchAction::SEARCH_FIRST, 3},
        {"name, last", [](SoSearchAction& s, SoNode*) { s.setName("twin"); },
         SoSearchAction::SEARCH_LAST, 4},
        {"groups with derived types: a separator first",
         [](SoSearchAction& s, SoNode*) { s.setType(SoGroup::getClassTypeId()); },
         SoSearchAction::SEARCH_FIRST, 0},
        {"groups only",
         [](SoSearchAction& s, SoNode*) { s.setType(SoGroup::getClassTypeId(), FALSE); },
         SoSearchAction::SEARCH_FIRST, 1},
        {"node and name that disagree",
         [](SoSearchAction& s, SoNode* node) {
             s.setNode(node);
             s.setName("twin");
         },
         SoSearchAction::SEARCH_FIRST, -1},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // The reset has to come before the case's criteria, or those of the previous case would
        // still narrow the search.
        action.reset();
        k.setUp(action, c);
        action.setInterest(k.interest);
        action.apply(root);
        SoPath* found = action.getPath();
        if (k.tailWanted < 0) {
            EXPECT_EQ(found, nullptr);
            continue;
        }
        ASSERT_NE(found, nullptr);
        EXPECT_EQ(found->getTail(), nodeAt(k.tailWanted));
        EXPECT_EQ(found->getHead(), root);
        // Only a search for the first match reports isFound(). A search for the last one has a
        // path but is expected to report false, so test getPath() for a result there.
        EXPECT_EQ(action.isFound(), k.interest == SoSearchAction::SEARCH_FIRST);
    }
}

TEST_F(SoSearchActionTest, SearchingForAllListsEveryMatchUntilTheNextSearchForAll) {
    SoSearchAction action;
    action.setType(TestNode::getClassTypeId());
    action.setInterest(SoSearchAction::SEARCH_ALL);
    action.apply(root);
    ASSERT_EQ(action.getPaths().getLength(), 3);
    EXPECT_EQ(action.getPaths()[0]->getTail(), a);
    EXPECT_EQ(action.getPaths()[2]->getTail(), c);
    EXPECT_EQ(action.getPaths()[1]->getFullLength(), 3);  // root, sep, b

    // The type criterion is still set, so the first match is a. It goes into the single path and
    // leaves the list alone.
    action.setInterest(SoSearchAction::SEARCH_FIRST);
    action.apply(root);
    EXPECT_EQ(action.getPath()->getTail(), a);
    EXPECT_EQ(action.getPaths().getLength(), 3);  // kept until the next search for all

    action.setInterest(SoSearchAction::SEARCH_ALL);
    // The node is added to the type criterion and c satisfies both, so the new list of one
    // replaces the three old paths.
    action.setNode(c);
    action.apply(root);
    ASSERT_EQ(action.getPaths().getLength(), 1);
    EXPECT_EQ(action.getPaths()[0]->getTail(), c);
}

TEST_F(SoSearchActionTest, OffThePathOnlyWhatAffectsTheStateIsSearched) {
    SoPath* path = new SoPath(root);
    path->ref();
    // Index 2 is the root's third child, which leaves both the group and the separator off the
    // path.
    path->append(2);  // to c
    SoSearchAction action;
    action.setName("twin");
    action.setInterest(SoSearchAction::SEARCH_ALL);
    action.apply(path);
    // The plain group off the path affects the state and is searched; the separator is not.
    ASSERT_EQ(action.getPaths().getLength(), 1);
    EXPECT_EQ(action.getPaths()[0]->getTail(), a);

    // Searching all children does not open the separator off the path either, so b stays unfound
    // and the count is still 1.
    action.setSearchingAll(TRUE);
    action.apply(path);
    EXPECT_EQ(action.getPaths().getLength(), 1);
    EXPECT_FALSE(SoSearchAction::duringSearchAll);  // put back after the search
    path->unref();
}
