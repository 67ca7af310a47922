/*
 * Checks the undo items for adding, removing and replacing children of a group object and for
 * replacing a clone's target. Most tests read a small world, turn it into objects, change them
 * inside runInCommand while saving the matching item, and then undo one step through the scene's
 * buffer. The node list keeps the nodes alive, since an object does not hold its own node. Items
 * for children carry an index, which has to be the one valid at the moment of the change.
 */
#include <scenecore/JwChildObjectUndo.h>
#include <scenecore/JwCloneObject.h>
#include <scenecore/JwGroupObject.h>
#include <scenecore/SoInput.h>
#include <scenecore/ZvBaseGroup.h>
#include <scenecore/ZvFileContext.h>
#include <scenecore/ZvTransform.h>

#include <functional>
#include <string>

#include "../support/EditingTestSupport.h"

namespace {

class JwChildObjectUndoTest : public EditingTest {
protected:
    void SetUp() override {
        EditingTest::SetUp();
        scene = makeCurrentScene();
    }
    void TearDown() override {
        // The nodes are released while the base fixture is still set up.
        nodes.truncate(0);
        EditingTest::TearDown();
    }

    // A group object of `count` transforms, each holding one box shape.
    JwGroupObject* groupOf(int count) {
        std::string world = "#VRML V2.0 utf8\nGroup { children [";
        for (int i = 0; i < count; ++i)
            world += " Transform { children Shape { geometry Box {} } }";
        world += " ] }\n";
        SoInput in;
        in.setBuffer(world.data(), world.size());
        ZvFileContext context;
        SoNodeList read;
        EXPECT_TRUE(ZvDB::readAll(&in, &context, read));
        // objectify attaches objects to the nodes read. The list then holds the returned node,
        // which would otherwise have no holder here once read goes out of scope.
        ZvNode* node = JwObject::objectify(static_cast<ZvNode*>(read[0]));
        nodes.append(node);
        return static_cast<JwGroupObject*>(node->getObject());
    }
    // A fresh transform object holding a box, held by the test's node list.
    JwObject* looseObject() {
        JwGroupObject* group = groupOf(1);
        JwObject* object = group->getChild(0);
        // The node is held before removeChild takes it from the group, whose reference may be the
        // last.
        nodes.append(object->getNode());
        group->removeChild(0);
        return object;
    }

    static void save(JwUndoItem* item) { manager()->saveUndoItem(item); }

    JwScene* scene = nullptr;
    SoNodeList nodes;
};

TEST_F(JwChildObjectUndoTest, TwoAddsUndoNewestFirstAndTheChildStaysAlive) {
    JwObject* first = looseObject();
    JwObject* second = looseObject();
    JwGroupObject* group = groupOf(2);
    JwObject* former[2] = {group->getChild(0), group->getChild(1)};
    runInCommand([&] {
        group->addChild(first);
        // The children become former[0], second, former[1], first. This item keeps index 2
        // although first ends at 3: undo takes second out of 1 before it, and first is then at 2
        // again. The other order would hit former[1].
        save(new JwAddChildObjectUndo(group, first, group->getNumChildren() - 1, 100));
        group->insertChild(second, 1);
        save(new JwAddChildObjectUndo(group, second, 1, 100));
    });
    ASSERT_EQ(group->getNumChildren(), 4);
    EXPECT_EQ(group->getChild(1), second);
    EXPECT_EQ(group->getChild(3), first);

    // One step covers both items, as they were saved in one command.
    scene->getUndoBuffer()->undo(1);
    ASSERT_EQ(group->getNumChildren(), 2);
    EXPECT_EQ(group->getChild(0), former[0]);
    EXPECT_EQ(group->getChild(1), former[1]);
    EXPECT_EQ(first->getNode()->getObject(), first) << "still referenced by the test";
}

TEST_F(JwChildObjectUndoTest, RemovedChildReturnsAtItsIndexAfterLeavingTheWorld) {
    JwGroupObject* group = groupOf(5);
    JwObject* removed = group->getChild(2);
    ZvNode* removedNode = removed->getNode();
    runInCommand([&] {
        // Saved before the removal, so that the item takes hold of the child while the group still
        // keeps it.
        save(new JwRemoveChildObjectUndo(group, removed, 2, 100));
        group->removeChild(2);
    });
    ASSERT_EQ(group->getNumChildren(), 4);
    EXPECT_EQ(group->getGroupNode()->findChild(removedNode), -1);
    // Only the undo item keeps the object and its node now.
    scene->getUndoBuffer()->undo(1);
    ASSERT_EQ(group->getNumChildren(), 5);
    EXPECT_EQ(group->getChild(2), removed);
    // The object's children and the node's children are separate lists, and both must have the
    // child back at 2.
    EXPECT_EQ(group->getGroupNode()->getChild(2), removedNode);
}

TEST_F(JwChildObjectUndoTest, ReplacedChildComesBackAtIndexZero) {
    JwGroupObject* group = groupOf(2);
    JwObject* former = group->getChild(0);
    JwObject* replacement = looseObject();
    runInCommand([&] {
        save(new JwReplaceChildObjectUndo(group, former, replacement, 0, 100));
        group->replaceChild(0, replacement);
    });
    EXPECT_EQ(group->getChild(0), replacement);
    scene->getUndoBuffer()->undo(1);
    EXPECT_EQ(group->getChild(0), former);
    EXPECT_EQ(group->getNumChildren(), 2);
}

TEST_F(JwChildObjectUndoTest, CloneStandsForItsFormerObjectAfterUndo) {
    JwGroupObject* group = groupOf(2);
    auto* former = static_cast<JwTangibleObject*>(group->getChild(0));
    auto* replacement = static_cast<JwTangibleObject*>(group->getChild(1));
    auto* clone = new JwCloneObject;
    clone->ref();
    clone->setClonedObject(former);
    nodes.append(clone->getNode());  // an object does not hold its node
    runInCommand([&] {
        save(new JwReplaceClonedObjectUndo(clone, former, replacement, 100));
        clone->replaceClonedObject(replacement);
    });
    EXPECT_EQ(clone->getClonedObject(), replacement);
    scene->getUndoBuffer()->undo(1);
    EXPECT_EQ(clone->getClonedObject(), former);
    clone->unref();
}

TEST_F(JwChildObjectUndoTest, ItemWithAStaleIndexChangesNothing) {
    JwGroupObject* group = groupOf(2);
    JwObject* child = group->getChild(0);
    const struct {
        const char* name;
        JwUndoItem* item;
    } rows[] = {{"add past the end", new JwAddChildObjectUndo(group, child, 5, 0)},
                {"remove before the start", new JwRemoveChildObjectUndo(group, child, -1, 0)},
                {"replace past the end", new JwReplaceChildObjectUndo(group, child, child, 2, 0)}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        row.item->ref();
        // Called straight on the item, not through the buffer. With two children, the indices 5,
        // -1 and 2 are out of range, and undo has to leave the group as it was.
        row.item->undo();
        row.item->unref();
        EXPECT_EQ(group->getNumChildren(), 2);
        EXPECT_EQ(group->getChild(0), child);
    }
}
}  // namespace
