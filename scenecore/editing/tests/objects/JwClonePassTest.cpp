/*
 * Runs the pass that turns shared scene nodes into clone objects, and checks the object list, the
 * node graph and the undo record afterwards. A world text is read into top nodes, these are given
 * editing objects, and the list of those objects is what findClones rewrites in place. Tests that
 * look at undo run the pass inside a command, while the rest call it directly. The last test
 * builds its nodes by hand and calls the replacement step alone.
 */
#include <scenecore/JwBoxObject.h>
#include <scenecore/JwCloneObject.h>
#include <scenecore/JwGroupObject.h>
#include <scenecore/JwObjectList.h>
#include <scenecore/JwTransformObject.h>
#include <scenecore/SbDict.h>
#include <scenecore/SoInput.h>
#include <scenecore/ZvBaseGroup.h>
#include <scenecore/ZvBox.h>
#include <scenecore/ZvFileContext.h>
#include <scenecore/ZvGroup.h>
#include <scenecore/ZvShape.h>
#include <scenecore/ZvTransform.h>

#include <string>

#include "../support/EditingTestSupport.h"

namespace {

class JwClonePassTest : public EditingTest {
protected:
    void TearDown() override {
        // As members the lists would keep their entries until the fixture is destroyed, which is
        // after the base teardown, so they are emptied first.
        list.truncate(0);
        nodes.truncate(0);
        EditingTest::TearDown();
    }

    // Reads the world and lists the objects of its top nodes.
    void readObjects(const std::string& text) {
        const std::string world = "#VRML V2.0 utf8\n" + text;
        SoInput in;
        in.setBuffer(world.data(), world.size());
        ZvFileContext context;
        ASSERT_TRUE(ZvDB::readAll(&in, &context, nodes));
        for (int i = 0; i < nodes.getLength(); ++i) {
            // A bare shape comes back inside a new transform that carries the object, so the
            // answer can be another node than the one read. The list must take that node, or
            // transformAt would give one without an object.
            ZvNode* node = JwObject::objectify(static_cast<ZvNode*>(nodes[i]));
            ASSERT_NE(node, nullptr);
            nodes.set(i, node);
            list.append(node->getObject());
        }
    }
    ZvTransform* transformAt(int i) const { return static_cast<ZvTransform*>(nodes[i]); }

    // Runs the pass with undo in a command; answers the pass's answer.
    int findClonesInCommand(int& undoItems) {
        int answer = FALSE;
        auto* command = new TestCommand;
        // The reference keeps the command alive past execute, for the count of its undo items; it
        // is given up once that is read.
        command->ref();
        command->run = [&](TestCommand*) {
            answer = JwObject::findClones(list, TRUE, FALSE);
            return JwCommand::UNDOABLE;
        };
        manager()->execute(command, TRUE);
        undoItems = command->getNumUndoItems();
        command->unref();
        return answer;
    }

    SoNodeList nodes;
    JwObjectList list;
};

// Before the pass each transform holds S directly and has its own box object. Afterwards both hold
// one new transform around S, which carries a new box object, and the two listed objects are
// clones referring to it.
TEST_F(JwClonePassTest, TwoUsesOfAShapeBecomeClonesOfOneNewObjectAndUndoBack) {
    // The scene has to be current before the command runs, since its undo buffer takes the command
    // and its mark is one of the five items.
    JwScene* scene = makeCurrentScene();
    readObjects(
        "DEF T1 Transform { translation 1 0 0 children DEF S Shape { geometry Box {} } }\n"
        "Transform { children USE S }\n");
    ASSERT_EQ(list.getLength(), 2);
    ZvTransform* first = transformAt(0);
    ZvTransform* second = transformAt(1);
    ZvNode* shape = first->getChild(0);
    JwObject* formerFirst = list[0];
    JwObject* formerSecond = list[1];
    ASSERT_TRUE(formerFirst->isOfType(JwBoxObject::getClassTypeId()));
    ASSERT_EQ(second->getChild(0), shape);
    // The pass replaces both objects, and these references keep the old ones alive so that their
    // addresses can be compared after undo.
    formerFirst->ref();
    formerSecond->ref();

    int undoItems = 0;
    EXPECT_TRUE(findClonesInCommand(undoItems));
    // Two object swaps and two child replacements, and the scene's mark.
    EXPECT_EQ(undoItems, 5);
    ASSERT_TRUE(list[0]->isOfType(JwCloneObject::getClassTypeId()));
    ASSERT_TRUE(list[1]->isOfType(JwCloneObject::getClassTypeId()));
    auto* clone0 = static_cast<JwCloneObject*>(list[0]);
    auto* clone1 = static_cast<JwCloneObject*>(list[1]);
    EXPECT_EQ(clone0->getNode(), first);
    EXPECT_EQ(clone1->getNode(), second);
    JwTangibleObject* cloned = clone0->getClonedObject();
    ASSERT_NE(cloned, nullptr);
    EXPECT_EQ(clone1->getClonedObject(), cloned);
    EXPECT_TRUE(cloned->isOfType(JwBoxObject::getClassTypeId()));
    EXPECT_NE(cloned, formerFirst);
    ZvNode* wrapper = first->getChild(0);
    EXPECT_EQ(second->getChild(0), wrapper);
    EXPECT_EQ(cloned->getNode(), wrapper);
    EXPECT_EQ(static_cast<ZvTransform*>(wrapper)->getChild(0), shape);
    EXPECT_TRUE(first->translation.getValue() == SbVec3f(1, 0, 0)) << "the placement stays";
    EXPECT_TRUE(first->isChildrenReadOnly());

    scene->getUndoBuffer()->undo(1);
    EXPECT_EQ(first->getChild(0), shape);
    EXPECT_EQ(second->getChild(0), shape);
    EXPECT_EQ(first->getObject(), formerFirst);
    EXPECT_EQ(second->getObject(), formerSecond);
    EXPECT_EQ(formerFirst->getNode(), first);
    formerFirst->unref();
    formerSecond->unref();
}

// With the same object at both places the list shares an object, not just a node below it. The
// object itself becomes the cloned one, unlike the case above where a new object is made.
TEST_F(JwClonePassTest, OneObjectListedTwiceBecomesTwoClonesOfIt) {
    readObjects("Transform { children Shape { geometry Box {} } }\n");
    JwObject* object = list[0];
    list.append(object);
    EXPECT_TRUE(JwObject::findClones(list, FALSE, FALSE));
    ASSERT_NE(list[0], list[1]);
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        ASSERT_TRUE(list[i]->isOfType(JwCloneObject::getClassTypeId()));
        EXPECT_EQ(static_cast<JwCloneObject*>(list[i])->getClonedObject(), object);
    }
}

TEST_F(JwClonePassTest, ObjectUsedTwiceInAGroupBecomesTwoClonesAndUndoesBack) {
    JwScene* scene = makeCurrentScene();
    readObjects(
        "Group { children [ DEF T Transform { children [ Shape { geometry Box {} }\n"
        "                                               Shape { geometry Box {} } ] }\n"
        "                   USE T ] }\n");
    auto* group = static_cast<JwGroupObject*>(list[0]);
    ZvBaseGroup* node = group->getGroupNode();
    ZvNode* shared = node->getChild(0);
    ASSERT_EQ(node->getChild(1), shared);
    JwObject* object = shared->getObject();
    ASSERT_TRUE(object->isOfType(JwTransformObject::getClassTypeId()));

    int undoItems = 0;
    // The answer is FALSE although two children are replaced, because the shared node lies below
    // the listed group and is not one of the list's own entries.
    EXPECT_FALSE(findClonesInCommand(undoItems));
    EXPECT_EQ(undoItems, 3) << "two child replacements and the scene's mark";
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        ASSERT_TRUE(group->getChild(i)->isOfType(JwCloneObject::getClassTypeId()));
        EXPECT_EQ(static_cast<JwCloneObject*>(group->getChild(i))->getClonedObject(), object);
    }
    scene->getUndoBuffer()->undo(1);
    EXPECT_EQ(node->getChild(0), shared);
    EXPECT_EQ(node->getChild(1), shared);
    EXPECT_EQ(group->getChild(1), object);
}

// Both shapes have the same content but are two nodes, and sharing goes by node identity.
TEST_F(JwClonePassTest, ListsWithoutSharedNodesStayAsTheyAre) {
    readObjects(
        "Transform { children Shape { geometry Box {} } }\n"
        "Transform { children Shape { geometry Box {} } }\n");
    JwObject* a = list[0];
    JwObject* b = list[1];
    EXPECT_FALSE(JwObject::findClones(list, FALSE, FALSE));
    EXPECT_EQ(list[0], a);
    EXPECT_EQ(list[1], b);
}

// The world is shaped like that of the first test, with Group in place of Transform. A group is no
// placement for a clone, so the list entries stay and the clones become the groups' children.
TEST_F(JwClonePassTest, SharedNodeInsideTwoGroupsIsClonedInPlace) {
    readObjects(
        "Group { children DEF S Shape { geometry Box {} } }\n"
        "Group { children USE S }\n");
    JwObject* a = list[0];
    JwObject* b = list[1];
    ASSERT_TRUE(a->isOfType(JwGroupObject::getClassTypeId()));
    EXPECT_FALSE(JwObject::findClones(list, FALSE, FALSE));
    EXPECT_EQ(list[0], a);
    EXPECT_EQ(list[1], b);
    JwObject* inA = static_cast<JwGroupObject*>(a)->getChild(0);
    JwObject* inB = static_cast<JwGroupObject*>(b)->getChild(0);
    ASSERT_NE(inA, nullptr);
    ASSERT_NE(inB, nullptr);
    ASSERT_TRUE(inA->isOfType(JwCloneObject::getClassTypeId()));
    ASSERT_TRUE(inB->isOfType(JwCloneObject::getClassTypeId()));
    EXPECT_EQ(static_cast<JwCloneObject*>(inA)->getClonedObject(),
              static_cast<JwCloneObject*>(inB)->getClonedObject());
}

// Each listed transform has the shared one as its single child. With the last argument TRUE it
// becomes the clone's own node and keeps that child directly, with no further transform put in
// between.
TEST_F(JwClonePassTest, MergingTakesTheSingleCloneIntoItsTransform) {
    readObjects(
        "Transform { children DEF T Transform { children [ Shape { geometry Box {} }\n"
        "                                                   Shape { geometry Box {} } ] } }\n"
        "Transform { children USE T }\n");
    ZvTransform* first = transformAt(0);
    ZvTransform* second = transformAt(1);
    ZvNode* shared = first->getChild(0);
    ASSERT_TRUE(list[0]->isOfType(JwTransformObject::getClassTypeId()));
    EXPECT_TRUE(JwObject::findClones(list, FALSE, TRUE));
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        ASSERT_TRUE(list[i]->isOfType(JwCloneObject::getClassTypeId()));
        EXPECT_EQ(list[i]->getNode(), i == 0 ? first : second) << "the transform is the placement";
        EXPECT_EQ(static_cast<ZvTransform*>(list[i]->getNode())->getChild(0), shared);
        EXPECT_EQ(static_cast<JwCloneObject*>(list[i])->getClonedObject(), shared->getObject());
    }
}

// Reaches the pass's replacement step directly.
class ClonePassProbe : public JwTransformObject {
public:
    using JwObject::replaceClones;
};

// Hands the step a shape that sits under another transform, to show that an index of -1 ends it
// before a child or an object is touched.
TEST_F(JwClonePassTest, SharedNodeThatIsNoDirectChildIsLeftAlone) {
    makeCurrentScene();
    auto* shape = new ZvShape;
    shape->geometry.setValue(new ZvBox);
    // The shape gets a transform around it, and that transform carries the object; the shape
    // itself has none, as the end of the test relies on.
    ZvNode* wrapper = JwObject::objectify(shape);
    wrapper->ref();
    JwObject* earlier = wrapper->getObject();
    auto* holder = new ZvTransform;
    holder->ref();
    auto* probe = new ClonePassProbe;
    probe->setNode(holder);

    auto* command = new TestCommand;
    command->ref();
    command->run = [&](TestCommand*) {
        SbDict dict;
        // The shape is no child of the probe's transform: index -1.
        probe->replaceClones(earlier, probe, probe, probe, shape, &dict, TRUE, FALSE);
        return JwCommand::UNDOABLE;
    };
    manager()->execute(command, TRUE);
    EXPECT_EQ(command->getNumUndoItems(), 1) << "only the scene's mark";
    EXPECT_EQ(static_cast<ZvTransform*>(wrapper)->getChild(0), shape);
    EXPECT_EQ(wrapper->getObject(), earlier);
    EXPECT_EQ(holder->getObject(), probe);
    EXPECT_EQ(shape->getObject(), nullptr);
    command->unref();
    holder->unref();
    wrapper->unref();
}

}  // namespace
