#include <scenecore/JwEditorEvents.h>
#include <scenecore/JwSFField.h>
#include <scenecore/JwSFPath.h>
#include <scenecore/JwSFPointer.h>
#include <scenecore/SoDB.h>
#include <scenecore/SoPath.h>
#include <scenecore/SoSensorManager.h>
#include <scenecore/ZvGroup.h>
#include <scenecore/ZvTransform.h>

#include "../support/EditingTestSupport.h"

// A container with a pointer field followed by an int field.
class PointerHolder : public JwCommand {
    JW_COMMAND_HEADER(PointerHolder);

public:
    PointerHolder() {
        JW_CONTAINER_CONSTRUCTOR(PointerHolder);
        JW_CONTAINER_ADD_FIELD(pointer, (nullptr));
        JW_CONTAINER_ADD_FIELD(after, (0));
    }
    UndoStatus execute() override { return NOTHING_TO_UNDO; }
    int verifyArguments(SbString*) const override { return TRUE; }
    std::u16string getUndoName() const override { return u"Pointer"; }

    JwSFPointer pointer;
    SoSFInt32 after;
};

JW_COMMAND_SOURCE(PointerHolder, JwCommand, "pointerHolder")

namespace {

class JwEditorFieldsTest : public EditingTest {
protected:
    // Runs what the node layer deferred (child lists).
    static void runQueues() { SoDB::getSensorManager()->runDelayQueue(true); }
    // The last node of the whole path (the public length stops early in
    // some groups).
    static SoNode* fullTail(const SoPath* path) {
        return path != nullptr && path->getFullLength() > 0
                   ? path->getNode(path->getFullLength() - 1)
                   : nullptr;
    }
};

TEST_F(JwEditorFieldsTest, FieldReferenceWritesItsTarget) {
    auto* transform = new ZvTransform;
    transform->ref();
    transform->translation.setValue(1, 2, 3);
    JwSFField reference;
    SbString text;
    reference.get(text);
    EXPECT_EQ(text, "NULL");

    reference.setValue(&transform->translation);
    reference.setValue(&transform->translation);
    reference.get(text);
    EXPECT_EQ(text, "\"field 'translation', value = '1 2 3'\"");

    SoSFFloat loose;
    reference.setValue(&loose);
    reference.get(text);
    EXPECT_EQ(text, "\"field '(no container)\"");

    reference.setValue(&transform->translation);
    EXPECT_TRUE(reference.set("NULL"));
    EXPECT_EQ(reference.getValue(), nullptr);
    transform->unref();
}

TEST_F(JwEditorFieldsTest, PointerFromAFileIsConsumedAndNull) {
    PointerHolder::initClass();
    auto* holder = new PointerHolder;
    holder->ref();
    int local = 0;
    holder->pointer.setValue(&local);
    EXPECT_TRUE(holder->set("pointer 0x7f001234 after 5"));
    EXPECT_EQ(holder->pointer.getValue(), nullptr);
    EXPECT_EQ(holder->after.getValue(), 5);
    EXPECT_FALSE(holder->pointer.set("notHex"));

    holder->pointer.setValue(&local);
    SbString text;
    holder->pointer.get(text);
    EXPECT_EQ(text.getString()[0], '0');
    EXPECT_EQ(text.getString()[1], 'x');
    holder->unref();
}

TEST_F(JwEditorFieldsTest, PathFollowsTheChildIndices) {
    auto* root = new ZvGroup;
    root->ref();
    auto* middle = new ZvGroup;
    root->addChild(new ZvGroup);
    root->addChild(middle);
    auto* leaf = new ZvGroup;
    middle->addChild(new ZvGroup);
    middle->addChild(leaf);
    runQueues();

    auto* path = new SoPath(root);
    path->ref();
    path->append(1);
    path->append(1);
    JwSFPath field;
    field.setValue(path);
    EXPECT_NE(field.getValue(), path);
    EXPECT_EQ(fullTail(field.getValue()), leaf);

    JwSFPath other;
    other.setValue(path);
    EXPECT_FALSE(field == other);
    JwSFPath emptyA, emptyB;
    EXPECT_TRUE(emptyA == emptyB);

    // A node replaced at the same index is found again.
    auto* replacement = new ZvGroup;
    middle->replaceChild(1, replacement);
    runQueues();
    EXPECT_EQ(fullTail(field.getValue()), replacement);

    SbString text;
    EXPECT_TRUE(field.set("EMPTY"));
    EXPECT_EQ(field.getValue(), nullptr);
    field.get(text);
    EXPECT_EQ(text, "\"EMPTY\"");
    path->unref();
    root->unref();
}

TEST_F(JwEditorFieldsTest, EditorEventsHaveTheirTypes) {
    JwDoubleClickEvent click;
    click.setButton(SoMouseButtonEvent::BUTTON2);
    EXPECT_EQ(click.getButton(), SoMouseButtonEvent::BUTTON2);
    EXPECT_TRUE(click.isOfType(SoEvent::getClassTypeId()));
    EXPECT_EQ(SoType::fromName("JwEnterEvent"), JwEnterEvent::getClassTypeId());
    EXPECT_EQ(SoType::fromName("JwLeaveEvent"), JwLeaveEvent::getClassTypeId());
    EXPECT_EQ(SoType::fromName("SFField"), JwSFField::getClassTypeId());
    EXPECT_EQ(SoType::fromName("SFPath"), JwSFPath::getClassTypeId());
    EXPECT_EQ(SoType::fromName("SFPointer"), JwSFPointer::getClassTypeId());
}

}  // namespace
