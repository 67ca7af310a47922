/*
 * Checks paths through a small scene graph: building and comparing them, and keeping them right
 * while the graph is edited. A path is a head node followed by a chain of child indices. The
 * fixture builds a fresh graph for each test, and pathTo turns a list of indices into a path on
 * which the test owns one reference and must release it. Ordinary, full, light and temporary paths
 * all appear, and they differ in what they show, hold and follow.
 */
#include "ToolkitTestSupport.h"

#include <scenecore/SoGroup.h>
#include <scenecore/SoLightPath.h>
#include <scenecore/SoPath.h>
#include <scenecore/SoPathList.h>
#include <scenecore/SoUnknownNode.h>

namespace {

// root
//  +- a (group) -+- a0 -+- a1 (group) -+- leaf
//  +- b
class SoPathTest : public ToolkitTest {
protected:
    void SetUp() override {
        root = new SoGroup;
        // Only the root is referenced here. The other nodes are kept alive by their parents, so
        // the single unref in TearDown releases the graph.
        root->ref();
        a = new SoGroup;
        a0 = new TestNode;
        a1 = new SoGroup;
        leaf = new TestNode;
        b = new TestNode;
        root->addChild(a);
        root->addChild(b);
        a->addChild(a0);
        a->addChild(a1);
        a1->addChild(leaf);
    }
    void TearDown() override { root->unref(); }

    // Each index picks a child of the path's current tail, so {0, 1, 0} gives root, a, a1, leaf.
    // The path comes back with one reference, which the caller must give up.
    SoPath* pathTo(std::initializer_list<int> indices) {
        SoPath* path = new SoPath(root);
        for (int i : indices) path->append(i);
        path->ref();
        return path;
    }

    SoGroup* root;
    SoGroup* a;
    TestNode* a0;
    SoGroup* a1;
    TestNode* leaf;
    TestNode* b;
};

}  // namespace

TEST_F(SoPathTest, BuildingAndReading) {
    SoPath* path = pathTo({0, 1, 0});
    EXPECT_EQ(path->getLength(), 4);
    EXPECT_EQ(path->getHead(), root);
    EXPECT_EQ(path->getTail(), leaf);
    EXPECT_EQ(path->getNodeFromTail(1), a1);
    EXPECT_EQ(path->getIndexFromTail(1), 1);
    // The head has no parent within the path, so its index is -1.
    EXPECT_EQ(path->getIndex(0), -1);
    EXPECT_TRUE(path->containsNode(a1));
    EXPECT_FALSE(path->containsNode(b));

    // Copying from position 1 leaves out the root and gives a, a1, leaf.
    SoPath* tail = path->copy(1);
    tail->ref();
    EXPECT_EQ(tail->getLength(), 3);
    EXPECT_EQ(tail->getHead(), a);
    EXPECT_TRUE(path->containsPath(tail));

    // Appending a path that starts at our tail does not repeat the tail.
    SoPath* front = pathTo({0});
    SoPath* rest = new SoPath(a);
    rest->ref();
    rest->append(a1);
    rest->append(leaf);
    front->append(rest);
    EXPECT_TRUE(*front == *path);
    // The fork is the position of the last node the two paths share. Equal paths of four nodes
    // fork at 3, and paths that share only the root fork at 0.
    EXPECT_EQ(front->findFork(path), 3);

    SoPath* other = pathTo({1});
    EXPECT_EQ(path->findFork(other), 0);
    EXPECT_FALSE(path->containsPath(other));

    {
        ErrorCapture errors;
        other->append(0);  // b has no children
        EXPECT_EQ(errors.messages.size(), 1u);
        EXPECT_EQ(other->getFullLength(), 2);
    }
    for (SoPath* p : {path, tail, front, rest, other}) p->unref();
}

TEST_F(SoPathTest, IndicesFollowTheGraph) {
    SoPath* path = pathTo({0, 1, 0});
    TestNode* first = new TestNode;
    a->insertChild(first, 0);  // before the path's child: index rises
    EXPECT_EQ(path->getIndex(2), 2);
    EXPECT_EQ(path->getNode(2), a1);
    a->addChild(new TestNode);  // after it: nothing changes
    EXPECT_EQ(path->getIndex(2), 2);
    a->removeChild(first);  // before it again: index falls
    EXPECT_EQ(path->getIndex(2), 1);

    SoGroup* replacement = new SoGroup;
    // The path was root, a, a1, leaf. The new node takes the place of a1, and leaf drops off
    // because it was reached through a1, so three nodes remain.
    a->replaceChild(1, replacement);  // the path's child replaced: cut and continued
    EXPECT_EQ(path->getFullLength(), 3);
    EXPECT_EQ(path->getTail(), replacement);

    a->removeChild(1);  // the path's child removed: cut at the parent
    EXPECT_EQ(path->getFullLength(), 2);
    EXPECT_EQ(path->getTail(), a);
    path->unref();
}

TEST_F(SoPathTest, HiddenTailBelowANonGroup) {
    SoUnknownNode* kit = new SoUnknownNode;
    TestNode* privatePart = new TestNode;
    root->addChild(kit);
    kit->addChild(privatePart);
    SoFullPath* path = new SoFullPath;
    path->ref();
    path->setHead(root);
    // The kit is the root's third child, after a and b, hence index 2.
    path->append(2);
    path->append(0);
    // The qualified calls give the public view, which ends at the kit because its children are
    // hidden. The full path's own calls below count the private part too.
    EXPECT_EQ(path->SoPath::getLength(), 2);
    EXPECT_EQ(path->SoPath::getTail(), kit);
    EXPECT_EQ(path->getLength(), 3);
    EXPECT_EQ(path->getTail(), privatePart);
    // Takes off the real tail, the private part, and not the last public node.
    path->pop();
    EXPECT_EQ(path->getTail(), kit);
    path->unref();
}

TEST_F(SoPathTest, ListsSortAndDropPathsThroughEarlierOnes) {
    SoPathList list;
    SoPath* deep = pathTo({0, 1, 0});
    SoPath* shallow = pathTo({0});
    SoPath* second = pathTo({1});
    SoPath* twin = pathTo({0});
    list.append(deep);
    list.append(second);
    list.append(shallow);
    list.append(twin);
    // The comparison is by content and not by pointer: twin itself stands at index 3, but the
    // equal path at 2 is found first.
    EXPECT_EQ(list.findPath(*twin), 2);  // equal to the first shallow path

    // Paths are ordered by child index, and a path comes before longer ones that run through it:
    // the two {0} paths, then {0, 1, 0}, then {1}. Uniquify then keeps the first {0}, drops its
    // twin and the deep path that runs through it, and leaves {1}.
    list.sort();
    EXPECT_EQ(list[0]->getLength(), 2);
    EXPECT_EQ(list[2], deep);
    EXPECT_EQ(list[3], second);
    list.uniquify();
    ASSERT_EQ(list.getLength(), 2);
    EXPECT_EQ(list[0]->getIndex(1), 0);
    EXPECT_EQ(list[1], second);
    EXPECT_EQ(deep->getRefCount(), 1);  // dropped by the list, still ours
    for (SoPath* p : {deep, shallow, second, twin}) p->unref();
}

TEST_F(SoPathTest, TemporaryAndLightPaths) {
    SoLightPath light;
    light.setHead(root);
    light.push(0);
    light.push(1);
    // Pushing without an index makes room for an entry that setTail fills in next, so the indices
    // become 0, 1, 0 and lead to leaf.
    light.push();
    light.setTail(0);
    EXPECT_EQ(light.getFullLength(), 4);
    EXPECT_EQ(light.getTail(), leaf);
    EXPECT_EQ(light.getNode(2), a1);

    int rootCount = root->getRefCount();
    SoTempPath* temp = new SoTempPath(4);
    temp->ref();
    light.makeTempPath(temp);
    EXPECT_EQ(temp->getTail(), leaf);
    EXPECT_EQ(root->getRefCount(), rootCount);  // temporary paths hold no references
    // This moves a1 from index 1 to 2. An ordinary path would rise with it, as in
    // IndicesFollowTheGraph, but the temporary path keeps 1.
    a->insertChild(new TestNode, 0);
    EXPECT_EQ(temp->getIndex(2), 1);  // nor do they follow the graph
    temp->unref();

    ErrorCapture errors;
    light.makeTempPath(nullptr);
    ASSERT_EQ(errors.messages.size(), 1u);
    EXPECT_EQ(errors.messages[0],
              "Ostrel error in SoLightPath::makeTempPath(): Error, NULL SoTempPath");
}
