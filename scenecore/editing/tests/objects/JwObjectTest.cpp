/*
 * Tests the JwObject base: attaching objects to nodes, finding and copying them, keeping them in a
 * JwObjectList, and editing node fields with undo. The tests register an object class of their own
 * that accepts nodes by name, so a group with the right name gets an object with base behaviour
 * and a call counter. SetUp registers the class before a test runs, and markedGroup hands out
 * groups whose reference the test must release. Field edits run inside a command, with a current
 * scene whose undo buffer takes them back.
 */
#include <scenecore/JwFieldUndo.h>
#include <scenecore/JwObject.h>
#include <scenecore/JwObjectList.h>
#include <scenecore/SoPath.h>
#include <scenecore/SoPathList.h>
#include <scenecore/ZvAppearance.h>
#include <scenecore/ZvBox.h>
#include <scenecore/ZvGroup.h>
#include <scenecore/ZvMFNode.h>
#include <scenecore/ZvSFNode.h>
#include <scenecore/ZvShape.h>
#include <scenecore/ZvSphere.h>

#include "../support/EditingTestSupport.h"

namespace {

// An object class whose test accepts only nodes named "markMe", so that
// registering it leaves every other node of the suite alone.
class MarkObject : public JwObject {
    SO_NODE_HEADER(MarkObject);

public:
    // SetUp calls this before every test in the fixture, so a repeated call must do nothing, or
    // the type and its test function would be registered again.
    static void initClass() {
        if (!classTypeId.isBad()) return;
        SO_NODE_INIT_CLASS(MarkObject, JwObject, "TestMarkObject");
        // This function decides whether a node gets a MarkObject. It reads the name, so the name
        // must be set before objectify is called.
        registerCreationMethod(classTypeId, [](ZvNode* node) {
            return node->getName() == SbName("markMe") ? TRUE : FALSE;
        });
    }
    MarkObject() { SO_NODE_CONSTRUCTOR(MarkObject); }
    // The count shows that objectify runs this once for a new object and not again for a node that
    // already has one.
    void createSubObjects() override { ++subObjectsMade; }
    int subObjectsMade = 0;
};

SO_NODE_SOURCE(MarkObject, JwObject);

// Opens the field helpers that sub-selection overrides use.
class FieldEditingObject : public MarkObject {
public:
    using JwObject::deleteSubselectionFieldValue;
    using JwObject::setSubselectionFieldValue;
};

class JwObjectTest : public EditingTest {
protected:
    void SetUp() override {
        EditingTest::SetUp();
        MarkObject::initClass();
    }
    // A group holding a marked object; the caller releases it.
    static ZvGroup* markedGroup() {
        auto* group = new ZvGroup;
        group->ref();
        // In the other order the group would get no object, because the registered function
        // compares the name.
        group->setName("markMe");
        JwObject::objectify(group);
        return group;
    }
};

TEST_F(JwObjectTest, ObjectifyAttachesOnceAndLeavesOthersAlone) {
    EXPECT_EQ(JwObject::objectify(nullptr), nullptr);

    auto* appearance = new ZvAppearance;
    appearance->ref();
    EXPECT_EQ(JwObject::objectify(appearance), nullptr);
    EXPECT_EQ(appearance->getObject(), nullptr);
    appearance->unref();

    ZvGroup* group = markedGroup();
    auto* object = static_cast<MarkObject*>(group->getObject());
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->getTypeId(), MarkObject::getClassTypeId());
    EXPECT_EQ(object->getNode(), group);
    EXPECT_EQ(object->getRefCount(), 1) << "only the node holds a new object";
    EXPECT_EQ(object->subObjectsMade, 1);

    // A node that has an object keeps it.
    EXPECT_EQ(JwObject::objectify(group), group);
    EXPECT_EQ(group->getObject(), object);
    EXPECT_EQ(object->subObjectsMade, 1);
    group->unref();
}

TEST_F(JwObjectTest, SubObjectsAndTheirPaths) {
    ZvGroup* group = markedGroup();
    JwObject* object = group->getObject();
    JwObjectList found;
    object->findSubObjects(JwObject::getClassTypeId(), found);
    ASSERT_EQ(found.getLength(), 1);
    EXPECT_EQ(found[0], object);
    EXPECT_EQ(found.getNodeAt(0), group);
    // Results are added to what the list already holds: the length stays 1 and does not fall to 0,
    // so a fresh result needs a fresh list.
    object->findSubObjects(ZvGroup::getClassTypeId(), found);
    EXPECT_EQ(found.getLength(), 1) << "an object of another type is not collected";

    SoPathList paths;
    object->findSubObjectPaths(MarkObject::getClassTypeId(), paths);
    ASSERT_EQ(paths.getLength(), 1);
    EXPECT_EQ(static_cast<SoPath*>(paths[0])->getHead(), group);

    // Copying the node carries a copy of its object.
    JwObject* copy = object->copyObject(0, FALSE);
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, object);
    EXPECT_EQ(copy->getTypeId(), MarkObject::getClassTypeId());
    EXPECT_NE(copy->getNode(), group);
    // The copy's node comes back without a reference; taking one and dropping it releases the
    // node.
    copy->getNode()->ref();
    copy->getNode()->unref();
    group->unref();
}

// An object's reference count is one for its node plus one per list entry, so a in entries 0 and 2
// has 3.
TEST_F(JwObjectTest, ListKeepsNodesInStepAndDropsDuplicates) {
    ZvGroup* groups[3] = {markedGroup(), markedGroup(), markedGroup()};
    JwObject* a = groups[0]->getObject();
    JwObject* b = groups[1]->getObject();
    JwObject* c = groups[2]->getObject();

    JwObjectList list;
    for (JwObject* object : {a, b, a, c, b}) list.append(object);
    EXPECT_EQ(a->getRefCount(), 3);
    // The first of equal entries stays: a, b, a, c, b becomes a, b, c, and the count of a drops to
    // 2.
    list.removeDuplicates();
    ASSERT_EQ(list.getLength(), 3);
    const JwObject* expected[] = {a, b, c};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(list[i], expected[i]) << i;
        EXPECT_EQ(list.getNodeAt(i), expected[i]->getNode()) << i;
    }
    EXPECT_EQ(a->getRefCount(), 2);

    const JwObjectList copied(list);
    ASSERT_EQ(copied.getLength(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(copied[i], list[i]);
        EXPECT_EQ(copied.getNodeAt(i), list.getNodeAt(i));
    }

    // From {a, b, c}, set gives {c, b, c}, the insertion {c, null, b, c}, and removing index 2
    // takes out b, which leaves {c, null, c}. A null object is allowed and has a null node.
    list.set(0, c);
    list.insert(nullptr, 1);
    list.remove(2);
    ASSERT_EQ(list.getLength(), 3);
    EXPECT_EQ(list.getNodeAt(0), groups[2]);
    EXPECT_EQ(list.getNodeAt(1), nullptr);
    EXPECT_EQ(list.getNodeAt(2), groups[2]);
    // The set above already took this list's hold on a away, so its count stays at 2: its node and
    // the copied list.
    list.truncate(0);
    EXPECT_EQ(a->getRefCount(), 2) << "the copy still holds a";
    for (ZvGroup* group : groups) group->unref();
}

TEST_F(JwObjectTest, BaseHandlesNoSubselection) {
    auto* object = new MarkObject;
    object->ref();
    auto* field = new ZvMFNode;
    ZvSFNode single;
    for (JwApplyMode mode : {JW_CHECK, JW_APPLY}) {
        SCOPED_TRACE(mode);
        EXPECT_FALSE(object->selectAllDetails(mode));
        EXPECT_FALSE(object->deselectAllDetails(mode));
        EXPECT_FALSE(object->deleteSubselectionField(mode, field, 0, TRUE));
        EXPECT_FALSE(object->deleteSubselectionField(mode, &single, TRUE));
        EXPECT_FALSE(object->deleteSubselectionDetail(mode, nullptr, TRUE));
        EXPECT_FALSE(object->copySubselectionDetail(mode, nullptr, nullptr));
        EXPECT_FALSE(object->pasteSubselectionField(mode, field, 0, TRUE));
        EXPECT_FALSE(object->pasteSubselectionField(mode, &single, TRUE));
        EXPECT_FALSE(object->pasteSubselectionDetail(mode, nullptr, TRUE));
    }
    // Only applying clears the answer.
    JwObject* detailObject = object;
    // The variable starts out non-null so that a change shows: JW_CHECK leaves it alone, JW_APPLY
    // sets it to null though the answer is still FALSE.
    EXPECT_FALSE(object->createDetailObject(JW_CHECK, nullptr, detailObject));
    EXPECT_EQ(detailObject, object);
    EXPECT_FALSE(object->createDetailObject(JW_APPLY, nullptr, detailObject));
    EXPECT_EQ(detailObject, nullptr);
    delete field;
    object->unref();
}

// Each row edits a field inside a command, checks it while the command runs, then undoes it and
// checks both fields, which gives the next row the same starting state.
TEST_F(JwObjectTest, FieldHelpersChangeTheFieldAndUndoRestoresIt) {
    JwScene* scene = makeCurrentScene();
    auto* object = new FieldEditingObject;
    object->ref();
    auto* shape = new ZvShape;
    shape->ref();
    auto* box = new ZvBox;
    shape->geometry.setValue(box);
    auto* group = new ZvGroup;
    group->ref();
    // The test takes no reference to the kids or the box. While an edit has them out of their
    // field, the undo record must keep them, as the same pointers are expected back.
    ZvNode* kids[3] = {new ZvShape, new ZvShape, new ZvShape};
    for (ZvNode* kid : kids) group->addChild(kid);
    auto* sphere = new ZvSphere;
    sphere->ref();

    struct Case {
        const char* name;
        std::function<int()> edit;
        std::function<void()> checkEdited;
    };
    // An index names one value, while a negative index stands for the whole list and leaves a
    // single null value, not an empty list. Setting a list likewise turns three values into one.
    const std::vector<Case> cases = {
        {"delete the single value",
         [&] { return object->deleteSubselectionFieldValue(&shape->geometry, TRUE); },
         [&] { EXPECT_EQ(shape->geometry.getValue(), nullptr); }},
        {"delete one of three",
         [&] { return object->deleteSubselectionFieldValue(&group->children, 1, TRUE); },
         [&] {
             // A failed assertion returns from the lambda alone: it guards the lines below it but
             // does not end the test.
             ASSERT_EQ(group->getNumChildren(), 2);
             EXPECT_EQ(group->getChild(0), kids[0]);
             EXPECT_EQ(group->getChild(1), kids[2]);
         }},
        {"a negative index leaves one null value",
         [&] { return object->deleteSubselectionFieldValue(&group->children, -1, TRUE); },
         [&] {
             ASSERT_EQ(group->children.getNum(), 1);
             EXPECT_EQ(group->children[0], nullptr);
         }},
        {"set the single value",
         [&] {
             object->setSubselectionFieldValue(&shape->geometry, sphere, TRUE);
             return TRUE;
         },
         [&] { EXPECT_EQ(shape->geometry.getValue(), sphere); }},
        {"set the list to one value",
         [&] {
             object->setSubselectionFieldValue(&group->children, sphere, TRUE);
             return TRUE;
         },
         [&] {
             ASSERT_EQ(group->children.getNum(), 1);
             EXPECT_EQ(group->children[0], sphere);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* command = new TestCommand;
        command->ref();
        command->run = [&](TestCommand*) {
            EXPECT_TRUE(c.edit());
            c.checkEdited();
            return JwCommand::UNDOABLE;
        };
        ASSERT_EQ(manager()->execute(command, TRUE), JwCommand::UNDOABLE);
        scene->getUndoBuffer()->undo(1);
        EXPECT_EQ(shape->geometry.getValue(), box);
        ASSERT_EQ(group->getNumChildren(), 3);
        for (int i = 0; i < 3; ++i) EXPECT_EQ(group->getChild(i), kids[i]) << i;
        command->unref();
    }

    // An index past the end is refused before anything is recorded.
    auto* command = new TestCommand;
    command->ref();
    command->run = [&](TestCommand*) {
        // Three children make 0 to 2 the valid indices, so 3 is just past the end.
        EXPECT_FALSE(object->deleteSubselectionFieldValue(&group->children, 3, TRUE));
        return JwCommand::UNDOABLE;
    };
    manager()->execute(command, TRUE);
    EXPECT_EQ(group->getNumChildren(), 3);
    // Other undo items may be present. A field record must not be, since nothing was edited that
    // an undo would have to restore.
    for (int i = 0; i < command->getNumUndoItems(); ++i)
        EXPECT_FALSE(command->getUndoItem(i)->isOfType(JwFieldUndo::getClassTypeId()));
    command->unref();

    sphere->unref();
    group->unref();
    shape->unref();
    object->unref();
}

}  // namespace
