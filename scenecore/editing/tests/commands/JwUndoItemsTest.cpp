/*
 * Builds undo items directly, without commands or an undo buffer, and checks that each brings back
 * what it recorded. The usual order is to make the item, change the field, node or group, then
 * call undo(), since an item takes its record when it is constructed. Some tests skip the change
 * and call undo() at once, because the item needs just the parent, child, index or route it was
 * given. Weights are compared as exact numbers, with the extra weight passed to a constructor
 * added to the item's own.
 */
#include <scenecore/JwAddChildUndo.h>
#include <scenecore/JwCreateRouteUndo.h>
#include <scenecore/JwFieldUndo.h>
#include <scenecore/JwInsertValueUndo.h>
#include <scenecore/JwNodeNameUndo.h>
#include <scenecore/JwNodeUndo.h>
#include <scenecore/JwReplaceNodeObjectUndo.h>
#include <scenecore/SoGroup.h>
#include <scenecore/ZvGroup.h>
#include <scenecore/ZvRoute.h>
#include <scenecore/ZvScript.h>
#include <scenecore/ZvTransform.h>

#include "../support/EditingTestSupport.h"
#include "VrmlTestSupport.h"

namespace {

using JwUndoItemsTest = EditingTest;

// Holds an item for a test the way a command does, and undoes it.
template <typename Item>
struct Held {
    // The reference keeps the item alive through undo() and dump(); the destructor's unref deletes
    // it when nothing else holds it, also when an ASSERT leaves the test early.
    explicit Held(Item* made) : item(made) { item->ref(); }
    ~Held() { item->unref(); }
    Item* operator->() const { return item; }
    Item* item;
};

TEST_F(JwUndoItemsTest, FieldUndoRestoresValueAndFlags) {
    auto* transform = new ZvTransform;
    transform->ref();
    transform->translation.setValue(1, 2, 3);
    Held<JwFieldUndo> undo(new JwFieldUndo(&transform->translation, 100));
    // The item's own weight is 68, as the dump test shows with an extra weight of 0; the 100 given
    // here is added to it.
    EXPECT_EQ(undo->getWeight(), 168);

    transform->translation.setValue(9, 9, 9);
    transform->translation.setIgnored(TRUE);
    transform->translation.enableNotify(FALSE);
    // Set last, because setValue clears the default flag. All three flags now differ from what the
    // item recorded.
    transform->translation.setDefault(TRUE);
    undo->undo();
    EXPECT_EQ(transform->translation.getValue(), SbVec3f(1, 2, 3));
    EXPECT_FALSE(transform->translation.isIgnored());
    EXPECT_TRUE(transform->translation.isNotifyEnabled());
    EXPECT_FALSE(transform->translation.isDefault());

    // The item keeps the node alive.
    transform->unref();
    // The unref above dropped the test's own reference, so the pointer is still good here just
    // because the item holds the container of its field.
    EXPECT_EQ(undo->field.getValue()->getContainer(), transform);
}

TEST_F(JwUndoItemsTest, IndexedFieldUndoRestoresOneValue) {
    SoMFVec3f points;
    const SbVec3f values[] = {{0, 0, 0}, {1, 1, 1}, {2, 2, 2}, {3, 3, 3}};
    points.setValues(0, 4, values);
    // Records the value at index 2 and nothing else. The later change at index 3 therefore
    // survives the undo, where a whole-field item would have reverted it as well.
    Held<JwIndexedFieldUndo> undo(new JwIndexedFieldUndo(&points, 2, 0));
    EXPECT_EQ(undo->getWeight(), 84);
    points.set1Value(2, SbVec3f(7, 7, 7));
    points.set1Value(3, SbVec3f(8, 8, 8));
    undo->undo();
    EXPECT_EQ(points[2], SbVec3f(2, 2, 2));
    EXPECT_EQ(points[3], SbVec3f(8, 8, 8));
    EXPECT_EQ(points.getNum(), 4);
}

TEST_F(JwUndoItemsTest, InsertAndRemoveValueUndo) {
    SoMFFloat numbers;
    const float values[] = {0.1234567f, 2.5f, 3.75f};
    numbers.setValues(0, 3, values);
    // setValues clears the default flag, so it is set afterwards; the item then records a default
    // field and has to restore that too.
    numbers.setDefault(TRUE);

    // The text keeps six digits; the value comes back exactly all the same.
    Held<JwRemoveValueUndo> removed(new JwRemoveValueUndo(&numbers, 0, 100));
    EXPECT_EQ(removed->getWeight(), 268);
    EXPECT_EQ(removed->value.getValue(), "0.123457");
    // The item has to exist before the value is deleted, since it reads the value at index 0 when
    // it is made.
    numbers.deleteValues(0, 1);
    removed->undo();
    ASSERT_EQ(numbers.getNum(), 3);
    // Compared without a tolerance: rebuilding the number from the text "0.123457" would give a
    // different float.
    EXPECT_EQ(numbers[0], 0.1234567f);
    EXPECT_EQ(numbers[1], 2.5f);
    EXPECT_TRUE(numbers.isDefault());

    SoMFString texts;
    texts.set1Value(0, "one");
    texts.set1Value(1, "with blanks here");
    Held<JwRemoveValueUndo> removedText(new JwRemoveValueUndo(&texts, 1, 0));
    // Blanks in the string would split it if the text were read back without quotes, so this value
    // tests that path.
    texts.deleteValues(1, 1);
    removedText->undo();
    EXPECT_EQ(texts[1], "with blanks here");

    numbers.setDefault(FALSE);
    // Made before the insertion, this item knows the index and the flag but no value; its undo
    // deletes whatever stands at index 0 and shifts the others back.
    Held<JwInsertValueUndo> inserted(new JwInsertValueUndo(&numbers, 0, 0));
    EXPECT_EQ(inserted->getWeight(), 116);
    numbers.insertSpace(0, 1);
    numbers.set1Value(0, 42.0f);
    // Changed after the item was made, so the undo has to bring back FALSE and not leave the
    // present flag.
    numbers.setDefault(TRUE);
    inserted->undo();
    ASSERT_EQ(numbers.getNum(), 3);
    EXPECT_EQ(numbers[0], 0.1234567f);
    EXPECT_FALSE(numbers.isDefault());
}

TEST_F(JwUndoItemsTest, ChildUndoOnBothKindsOfGroup) {
    auto* vrmlGroup = new ZvGroup;
    auto* toolkitGroup = new SoGroup;
    vrmlGroup->ref();
    toolkitGroup->ref();
    auto* a = new ZvTransform;
    auto* b = new ZvTransform;
    auto* c = new ZvTransform;
    // The undo steps take nodes out of the groups, and c starts in no group at all. These
    // references keep the three alive until the end.
    a->ref();
    b->ref();
    c->ref();
    vrmlGroup->addChild(a);
    vrmlGroup->addChild(b);
    toolkitGroup->addChild(a);
    toolkitGroup->addChild(b);
    for (SoNode* group : {static_cast<SoNode*>(vrmlGroup), static_cast<SoNode*>(toolkitGroup)}) {
        SCOPED_TRACE(group->getTypeId().getName().getString());
        // Reads the children through the matching class, because ZvGroup and SoGroup are handled
        // as separate types and the loop variable is a plain SoNode.
        auto children = [&]() {
            std::vector<SoNode*> result;
            if (group == vrmlGroup)
                for (int i = 0; i < vrmlGroup->getNumChildren(); ++i)
                    result.push_back(vrmlGroup->getChild(i));
            else
                for (int i = 0; i < toolkitGroup->getNumChildren(); ++i)
                    result.push_back(toolkitGroup->getChild(i));
            return result;
        };
        // No edit is carried out here; the items are told of one and undo it. From [a, b], undoing
        // the addition of b at 1 leaves [a], undoing a removal of b at 0 gives [b, a], and undoing
        // the replacement of c by b at 0 gives [c, a].
        Held<JwAddChildUndo> added(new JwAddChildUndo(group, b, 1, 100));
        EXPECT_EQ(added->getWeight(), 184);
        added->undo();
        EXPECT_EQ(children(), (std::vector<SoNode*>{a}));
        Held<JwRemoveChildUndo> removed(new JwRemoveChildUndo(group, b, 0, 0));
        removed->undo();
        EXPECT_EQ(children(), (std::vector<SoNode*>{b, a}));
        Held<JwReplaceChildUndo> replaced(new JwReplaceChildUndo(group, c, b, 0, 0));
        EXPECT_EQ(replaced->getWeight(), 100);
        replaced->undo();
        EXPECT_EQ(children(), (std::vector<SoNode*>{c, a}));
    }
    vrmlGroup->unref();
    toolkitGroup->unref();
    a->unref();
    b->unref();
    c->unref();
}

TEST_F(JwUndoItemsTest, NodeAndNameUndo) {
    auto* transform = new ZvTransform;
    transform->ref();
    transform->setName("Door");
    transform->translation.setValue(1, 0, 0);
    // Records the whole node, so the undo also resets the scale to 1 1 1, although the test sets
    // no scale before the item is made. The name is covered by an item of its own.
    Held<JwNodeUndo> nodeUndo(new JwNodeUndo(transform, 100));
    EXPECT_EQ(nodeUndo->getWeight(), 168);
    Held<JwNodeNameUndo> nameUndo(new JwNodeNameUndo(transform));
    EXPECT_EQ(nameUndo->getWeight(), 72);
    transform->setName("Window");
    transform->translation.setValue(5, 5, 5);
    transform->scale.setValue(2, 2, 2);
    nodeUndo->undo();
    nameUndo->undo();
    EXPECT_EQ(transform->getName(), "Door");
    EXPECT_EQ(transform->translation.getValue(), SbVec3f(1, 0, 0));
    EXPECT_EQ(transform->scale.getValue(), SbVec3f(1, 1, 1));

    // Interface fields change only on PROTO and Script nodes.
    Held<JwAddFieldUndo> addField(new JwAddFieldUndo(transform, "translation"));
    // The 11 is the length of the name "translation", which the item stores on top of its own
    // weight of 68.
    EXPECT_EQ(addField->getWeight(), 68 + 11);
    // A transform's fields are built in, so this undo does nothing and the field must still be
    // there.
    addField->undo();
    EXPECT_NE(transform->getField("translation"), nullptr);
    transform->unref();
}

TEST_F(JwUndoItemsTest, InterfaceFieldUndoOnAScript) {
    auto* script = new ZvScript;
    script->ref();
    ZvFieldData* fields = script->getScriptFieldData();
    fields->addField("added", SoSFFloat::getClassTypeId(), ZvNode::FIELD, TRUE);
    Held<JwAddFieldUndo> added(new JwAddFieldUndo(script, "added"));
    added->undo();
    EXPECT_EQ(script->getField("added"), nullptr);

    auto* kept = static_cast<SoSFFloat*>(
        fields->addField("kept", SoSFFloat::getClassTypeId(), ZvNode::EVENT_IN, TRUE));
    kept->setValue(1.5f);
    // Made while the field is still part of the script, so the item can record its access,
    // EVENT_IN, and hold on to the field itself.
    Held<JwRemoveFieldUndo> removed(new JwRemoveFieldUndo(script, kept));
    EXPECT_EQ(removed->getWeight(), 104);
    EXPECT_EQ(removed->fieldAccess.getValue(), ZvNode::EVENT_IN);
    fields->removeField("kept");
    EXPECT_EQ(script->getField("kept"), nullptr);
    removed->undo();
    // The same field object returns, not a copy with an equal value, so pointers to it held
    // elsewhere stay good.
    EXPECT_EQ(script->getField("kept"), kept);
    EXPECT_EQ(script->getFieldAccess(kept), ZvNode::EVENT_IN);
    EXPECT_EQ(kept->getValue(), 1.5f);
    script->unref();
}

TEST_F(JwUndoItemsTest, ObjectAndCameraUndo) {
    // The toolkit's type system needs a class to be initialised before an instance of it is made.
    TestObject::initClass();
    auto* node = new ZvTransform;
    node->ref();
    auto* before = new TestObject;
    auto* after = new TestObject;
    before->ref();
    after->ref();
    before->setNode(node);
    Held<JwReplaceNodeObjectUndo> replaced(new JwReplaceNodeObjectUndo(node, before, after, 0));
    EXPECT_EQ(replaced->getWeight(), 84);
    // Carries out the replacement that the item already describes, so the undo has something to
    // reverse.
    after->setNode(node);
    EXPECT_EQ(node->getObject(), after);
    replaced->undo();
    EXPECT_EQ(node->getObject(), before);

    node->translation.setValue(1, 1, 1);
    // The item accepts a transform too, since it is a JwNodeUndo and restores the node's fields in
    // the same way.
    Held<JwCameraUndoItem> camera(new JwCameraUndoItem(node, 100));
    EXPECT_TRUE(camera->isOfType(JwNodeUndo::getClassTypeId()));
    node->translation.setValue(2, 2, 2);
    camera->undo();
    EXPECT_EQ(node->translation.getValue(), SbVec3f(1, 1, 1));
    // Detaches the object from the node before the references are released.
    node->setObject(nullptr);
    before->unref();
    after->unref();
    node->unref();
}

TEST_F(JwUndoItemsTest, RouteUndoRemovesAndRestoresTheRoute) {
    auto* from = new ZvTransform;
    auto* to = new ZvTransform;
    from->ref();
    to->ref();
    ASSERT_TRUE(ZvRoute::add(&from->translation, &to->translation, TRUE, TRUE, TRUE));
    Held<JwCreateRouteUndo> created(new JwCreateRouteUndo(&from->translation, &to->translation));
    EXPECT_EQ(created->getWeight(), 68);
    created->undo();
    EXPECT_FALSE(to->translation.isConnected());
    // Made after the route is already gone: the item needs just the two fields to add the route
    // again.
    Held<JwRemoveRouteUndo> removed(new JwRemoveRouteUndo(&from->translation, &to->translation));
    removed->undo();
    EXPECT_TRUE(to->translation.isConnected());
    // A value that arrives at the other end shows that the restored route works and is not merely
    // listed.
    from->translation.setValue(4, 5, 6);
    EXPECT_EQ(to->translation.getValue(), SbVec3f(4, 5, 6));
    // Taken away while both nodes still exist, so no route is left pointing at a released field.
    ZvRoute::remove(&from->translation, &to->translation);
    from->unref();
    to->unref();
}

TEST_F(JwUndoItemsTest, DumpPrintsTheFields) {
    auto* transform = new ZvTransform;
    transform->ref();
    transform->setName("Door");
    transform->translation.setValue(1, 2, 3);
    Held<JwFieldUndo> undo(new JwFieldUndo(&transform->translation, 0));
    undo->dump();
    EXPECT_TRUE(log.contains("\tJwFieldUndo (weight 68)"));
    // The expected text stops at "0x" because the address changes from run to run; the parts
    // around it are matched on their own.
    EXPECT_TRUE(log.contains("\t\tfield\tField: (SFVec3f, \"translation\", 0x"));
    EXPECT_TRUE(log.contains("In container: (Transform, \"Door\", 0x"));
    EXPECT_TRUE(log.contains("\n\t\t\tValue: 1 2 3"));
    transform->unref();
}

}  // namespace
