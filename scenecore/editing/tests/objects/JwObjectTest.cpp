#include <scenecore/JwObject.h>
#include <scenecore/JwObjectList.h>
#include <scenecore/SoPath.h>
#include <scenecore/SoPathList.h>
#include <scenecore/ZvAppearance.h>
#include <scenecore/ZvGroup.h>

#include "../support/EditingTestSupport.h"

namespace {

// An object class whose test accepts only nodes named "markMe", so that
// registering it leaves every other node of the suite alone.
class MarkObject : public JwObject {
    SO_NODE_HEADER(MarkObject);

public:
    static void initClass() {
        if (!classTypeId.isBad()) return;
        SO_NODE_INIT_CLASS(MarkObject, JwObject, "TestMarkObject");
        registerCreationMethod(classTypeId, [](ZvNode* node) {
            return node->getName() == SbName("markMe") ? TRUE : FALSE;
        });
    }
    MarkObject() { SO_NODE_CONSTRUCTOR(MarkObject); }
    void createSubObjects() override { ++subObjectsMade; }
    int subObjectsMade = 0;
};

SO_NODE_SOURCE(MarkObject, JwObject);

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
    copy->getNode()->ref();
    copy->getNode()->unref();
    group->unref();
}

TEST_F(JwObjectTest, ListKeepsNodesInStepAndDropsDuplicates) {
    ZvGroup* groups[3] = {markedGroup(), markedGroup(), markedGroup()};
    JwObject* a = groups[0]->getObject();
    JwObject* b = groups[1]->getObject();
    JwObject* c = groups[2]->getObject();

    JwObjectList list;
    for (JwObject* object : {a, b, a, c, b}) list.append(object);
    EXPECT_EQ(a->getRefCount(), 3);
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

    list.set(0, c);
    list.insert(nullptr, 1);
    list.remove(2);
    ASSERT_EQ(list.getLength(), 3);
    EXPECT_EQ(list.getNodeAt(0), groups[2]);
    EXPECT_EQ(list.getNodeAt(1), nullptr);
    EXPECT_EQ(list.getNodeAt(2), groups[2]);
    list.truncate(0);
    EXPECT_EQ(a->getRefCount(), 2) << "the copy still holds a";
    for (ZvGroup* group : groups) group->unref();
}

}  // namespace
