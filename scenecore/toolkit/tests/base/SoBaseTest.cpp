/*
 * Checks the reference counts, names and write counts that nodes and paths share through their
 * base class. A flag handed to a test node turns true when the node is destroyed, which lets the
 * tests see the exact call that frees it. Groups and lists take references, so an object lives
 * until its last holder lets go. Names go into a lookup that setName() and destruction keep up to
 * date, and write references count only for the current write.
 */
#include "ToolkitTestSupport.h"

#include <scenecore/SoBaseList.h>
#include <scenecore/SoGroup.h>
#include <scenecore/SoNodeList.h>
#include <scenecore/SoPath.h>
#include <scenecore/SoPathList.h>

#include <string>

namespace {
class SoBaseTest : public ToolkitTest {};
}  // namespace

TEST_F(SoBaseTest, NodeSharedByTwoGroupsDiesWithItsLastParent) {
    bool destroyed = false;
    TestNode* node = new TestNode(&destroyed);
    SoGroup* a = new SoGroup;
    SoGroup* b = new SoGroup;
    a->ref();
    b->ref();
    a->addChild(node);
    b->addChild(node);
    // The count equals the number of parents, as the test takes no reference of its own.
    EXPECT_EQ(node->getRefCount(), 2);
    a->removeChild(node);
    EXPECT_FALSE(destroyed);
    EXPECT_EQ(node->getRefCount(), 1);
    b->removeChild(0);
    EXPECT_TRUE(destroyed);
    a->unref();
    b->unref();
}

// A count of zero reached through unrefNoDelete() does not delete the node. It can be referenced
// again, and the next plain unref() to zero destroys it.
TEST_F(SoBaseTest, UnrefNoDeleteLeavesTheObjectAlive) {
    bool destroyed = false;
    TestNode* node = new TestNode(&destroyed);
    EXPECT_EQ(node->getRefCount(), 0);
    node->ref();
    node->unrefNoDelete();
    EXPECT_EQ(node->getRefCount(), 0);
    EXPECT_FALSE(destroyed);
    node->ref();
    node->unref();
    EXPECT_TRUE(destroyed);
}

TEST_F(SoBaseTest, DestroyingAGroupReleasesItsChildren) {
    bool destroyed = false;
    SoGroup* group = new SoGroup;
    group->ref();
    group->addChild(new TestNode(&destroyed));
    group->unref();
    EXPECT_TRUE(destroyed);
}

TEST_F(SoBaseTest, NamesAreCorrected) {
    struct Case {
        const char* given;
        const char* stored;
    };
    // A character that is not allowed becomes an underscore, and a name that starts wrongly gets
    // one in front. "{a" meets both rules and becomes "__a", while "-dash" only gains the prefix
    // because a dash is allowed further on.
    const Case cases[] = {
        {"plain_Name9", "plain_Name9"},
        {"3d", "_3d"},
        {"a.b", "a_b"},
        {"{a", "__a"},
        {"x y+z", "x_y_z"},
        {"-dash", "_-dash"},
        {"", ""},
    };
    TestNode* node = new TestNode;
    node->ref();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.given);
        node->setName(c.given);
        EXPECT_EQ(node->getName(), c.stored);
    }
    node->setName("named");
    // An empty name removes the old one from the lookup as well.
    node->setName("");
    EXPECT_TRUE(!node->getName());
    EXPECT_EQ(SoNode::getByName("named"), nullptr);
    node->unref();
}

TEST_F(SoBaseTest, LookupByNameFindsTheMostRecentlyNamed) {
    TestNode* first = new TestNode;
    TestNode* second = new TestNode;
    SoPath* path = new SoPath;
    first->ref();
    second->ref();
    path->ref();
    first->setName("shared");
    path->setName("shared");
    second->setName("shared");

    // The names were given in the order first, path, second, and lookups go backwards through it.
    // A lookup by node type skips the path.
    EXPECT_EQ(SoBase::getNamedBase("shared", SoBase::getClassTypeId()), second);
    EXPECT_EQ(SoNode::getByName("shared"), second);
    EXPECT_EQ(SoPath::getByName("shared"), path);
    SoNodeList nodes;
    EXPECT_EQ(SoNode::getByName("shared", nodes), 2);
    EXPECT_EQ(nodes[0], second);
    EXPECT_EQ(nodes[1], first);
    SoBaseList all;
    EXPECT_EQ(SoBase::getNamedBases("shared", all, SoBase::getClassTypeId()), 3);
    EXPECT_EQ(all[1], path);

    // Renaming and destruction take the old entries away.
    second->setName("other");
    EXPECT_EQ(SoNode::getByName("shared"), first);
    // The lists hold references, so they must be emptied first. Otherwise the unref() below would
    // not destroy the node and its name would still be found.
    nodes.truncate(0);
    all.truncate(0);
    second->unref();
    EXPECT_EQ(SoNode::getByName("other"), nullptr);
    path->unref();
    EXPECT_EQ(SoPath::getByName("shared"), nullptr);
    first->unref();
    EXPECT_EQ(SoNode::getByName("shared"), nullptr);
}

TEST_F(SoBaseTest, WriteReferenceBookkeeping) {
    TestNode* once = new TestNode;
    TestNode* twice = new TestNode;
    TestNode* connectedOnly = new TestNode;
    TestNode* both = new TestNode;
    for (SoBase* b : {static_cast<SoBase*>(once), static_cast<SoBase*>(twice),
                      static_cast<SoBase*>(connectedOnly), static_cast<SoBase*>(both)})
        b->ref();

    SoBase::incrementCurrentWriteCounter();
    once->addWriteReference(nullptr);
    twice->addWriteReference(nullptr);
    twice->addWriteReference(nullptr);
    // The second argument marks a reference made through a connection. It does not cause a write
    // by itself but does count towards multiple references, so one of each kind makes two for the
    // last node.
    connectedOnly->addWriteReference(nullptr, true);
    both->addWriteReference(nullptr, true);
    both->addWriteReference(nullptr);

    EXPECT_FALSE(once->hasMultipleWriteRefs());
    EXPECT_TRUE(twice->hasMultipleWriteRefs());
    EXPECT_TRUE(once->shouldWrite());
    EXPECT_FALSE(connectedOnly->shouldWrite());  // reached only through a connection
    EXPECT_TRUE(both->shouldWrite());
    EXPECT_TRUE(both->hasMultipleWriteRefs());  // so it is written with a name

    // The next write starts afresh.
    SoBase::incrementCurrentWriteCounter();
    // The new counter makes the two old references void, so one more is again a single one.
    EXPECT_FALSE(twice->shouldWrite());
    twice->addWriteReference(nullptr);
    EXPECT_FALSE(twice->hasMultipleWriteRefs());

    for (SoBase* b : {static_cast<SoBase*>(once), static_cast<SoBase*>(twice),
                      static_cast<SoBase*>(connectedOnly), static_cast<SoBase*>(both)})
        b->unref();
}

TEST_F(SoBaseTest, ReferencingLists) {
    bool destroyed = false;
    TestNode* node = new TestNode(&destroyed);
    {
        SoNodeList plain;
        // Without references the list neither raises the count nor frees the node when it goes
        // away, so the node is still usable after this block.
        plain.addReferences(false);
        plain.append(node);
        EXPECT_EQ(node->getRefCount(), 0);
    }
    SoNodeList list;
    list.append(node);
    list.append(nullptr);
    EXPECT_EQ(node->getRefCount(), 1);
    // Releasing the old entry before taking the new one would bring the count from 1 to 0 and
    // delete the node.
    list.set(0, node);  // setting an entry to what it holds keeps it alive
    EXPECT_FALSE(destroyed);
    EXPECT_EQ(node->getRefCount(), 1);
    {
        SoNodeList copy(list);
        EXPECT_EQ(node->getRefCount(), 2);
        SoNodeList assigned;
        // The list starts with another node, so the assignment has an entry to replace. Three
        // lists then hold the first node, and leaving the block brings its count back to 1.
        assigned.append(new TestNode);
        assigned = list;
        EXPECT_EQ(node->getRefCount(), 3);
    }
    EXPECT_EQ(node->getRefCount(), 1);
    // The list holds the last reference, so emptying it destroys the node; the null entry needs no
    // release.
    list.truncate(0);
    EXPECT_TRUE(destroyed);
}
