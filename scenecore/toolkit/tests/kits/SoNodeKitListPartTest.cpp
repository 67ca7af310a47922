// The list part: permitted item types, container types, switch containers,
// reading with its checks and copying.

#include "KitTestSupport.h"

#include <scenecore/SoCube.h>
#include <scenecore/SoMaterial.h>
#include <scenecore/SoSeparator.h>
#include <scenecore/SoShapeKit.h>
#include <scenecore/SoSphere.h>
#include <scenecore/SoSwitch.h>

#include <string>

namespace {

// Drives SoNodeKitListPart on its own, with no kit around it. A list part keeps its items one
// level down, in a single container group that it makes when the first accepted item arrives, so
// getChildren() shows the container while getChild() and getNumChildren() speak of the items. The
// tests follow the two type settings, permitted items and container type, through direct calls,
// reading from text and copying, and check that a refused change leaves the list as it was.
class SoNodeKitListPartTest : public KitTest {};

TEST_F(SoNodeKitListPartTest, ItemTypesNarrowFromAnyNodeAndLock) {
    Held list(new SoNodeKitListPart);
    Held anyNode(new SoCube);
    // With no type added yet, a plain cube is permitted. Asking makes nothing, so the list still
    // has neither items nor a container.
    EXPECT_TRUE(list->isChildPermitted(anyNode.get()));
    EXPECT_EQ(list->getNumChildren(), 0);
    EXPECT_EQ(list->getChildren()->getLength(), 0);

    // The first added type replaces the default of any node instead of joining it, which is why
    // the names hold one entry. Names are stored without the So prefix.
    list->addChildType(SoShapeKit::getClassTypeId());
    EXPECT_EQ(list->childTypeNames.getNum(), 1);
    EXPECT_EQ(list->childTypeNames[0], SbName("ShapeKit"));
    // The cube is held here because the list is expected to refuse it, so no container would own
    // it.
    Held cube(new SoCube);
    list->addChild(cube.get());
    EXPECT_EQ(list->getNumChildren(), 0);
    list->addChild(new SoShapeKit);
    EXPECT_EQ(list->getNumChildren(), 1);
    // This counts the container, not the item: it would stay 1 with more items in the list.
    EXPECT_EQ(list->getChildren()->getLength(), 1);

    // After the lock both setters are ignored: cubes stay forbidden and the container type stays
    // at its default, Group.
    list->lockTypes();
    list->addChildType(SoCube::getClassTypeId());
    list->setContainerType(SoSwitch::getClassTypeId());
    EXPECT_FALSE(list->isTypePermitted(SoCube::getClassTypeId()));
    EXPECT_EQ(list->getContainerType(), SoGroup::getClassTypeId());
}

TEST_F(SoNodeKitListPartTest, ContainerTypesChangeOnlyToCreatableGroups) {
    Held list(new SoNodeKitListPart);
    for (int i = 0; i < 3; ++i) list->addChild(new SoCube);
    // The middle item is remembered by address, so the check after the change shows that the same
    // node was moved and kept its place, not copied.
    SoNode* second = list->getChild(1);
    list->setContainerType(SoSwitch::getClassTypeId());
    SoNode* container = list->getChildren()->get(0);
    EXPECT_EQ(container->getTypeId(), SoSwitch::getClassTypeId());
    EXPECT_EQ(list->getNumChildren(), 3);
    EXPECT_EQ(list->getChild(1), second);
    EXPECT_EQ(list->containerTypeName.getValue(), SbName("Switch"));

    // A material can be created but is no group, and SoNode is abstract. Either way both the
    // container and the stored name must stay.
    for (SoType refused : {SoMaterial::getClassTypeId(), SoNode::getClassTypeId()}) {
        SCOPED_TRACE(refused.getName().getString());
        list->setContainerType(refused);
        EXPECT_EQ(list->getChildren()->get(0), container);
        EXPECT_EQ(list->containerTypeName.getValue(), SbName("Switch"));
    }
    // A container already of a derived type stays; only the name changes.
    list->setContainerType(SoGroup::getClassTypeId());
    EXPECT_EQ(list->getChildren()->get(0), container);
    EXPECT_EQ(list->containerTypeName.getValue(), SbName("Group"));
}

TEST_F(SoNodeKitListPartTest, RemovingTheShownLastItemMovesTheSwitch) {
    Held list(new SoNodeKitListPart);
    list->setContainerType(SoSwitch::getClassTypeId());
    for (int i = 0; i < 3; ++i) list->addChild(new SoCube);
    auto* container = static_cast<SoSwitch*>(list->getChildren()->get(0));
    // Item 2 is the last of three and is the one shown. Once it is removed, index 2 would name
    // nothing, so the switch steps back to 1.
    container->whichChild.setValue(2);
    list->removeChild(2);
    EXPECT_EQ(container->whichChild.getValue(), 1);
    EXPECT_EQ(list->getNumChildren(), 2);
    // Here item 0 is shown and item 1 goes, so the shown index is still good and must not move.
    container->whichChild.setValue(0);
    list->removeChild(1);
    EXPECT_EQ(container->whichChild.getValue(), 0);
}

TEST_F(SoNodeKitListPartTest, AContainerTypeNamingNoGroupGivesNoContainer) {
    Held list(new SoNodeKitListPart);
    // Writing the field directly goes around the check in setContainerType, so the bad name is
    // only met when a container has to be made. The item is then dropped without a container.
    list->containerTypeName.setValue("Material");
    Held cube(new SoCube);
    list->addChild(cube.get());
    EXPECT_EQ(list->getNumChildren(), 0);
    EXPECT_EQ(list->getChildren()->getLength(), 0);
    list->containerTypeName.setValue("NoSuchType");
    // containerSet needs a container as well, and a name that matches no type must not give one.
    list->containerSet("whichChild 0");
    EXPECT_EQ(list->getChildren()->getLength(), 0);
}

TEST_F(SoNodeKitListPartTest, ReadingChecksContainerAndItems) {
    // ok tells whether the read returns a root at all. message is looked for inside the joined
    // error texts, and nullptr demands that there were no errors. items is compared only for cases
    // that read.
    struct Case {
        const char* name;
        const char* body;
        bool ok;
        const char* message;
        int items;
    } cases[] = {
        {"container not a group", "NodeKitListPart { containerTypeName \"Material\" }", false,
         "Given container type is not derived from Group or is an abstract class", 0},
        {"container of another type",
         "NodeKitListPart { containerTypeName \"Switch\" containerNode Group { } }", false,
         "Given container node is of incorrect type", 0},
        {"item of a type not permitted",
         "NodeKitListPart { childTypeNames \"Cube\" containerNode Group { Sphere { } Cube { } } }",
         true, "Removing child number 0 of illegal type", 1},
        {"any item at the default", "NodeKitListPart { containerNode Group { Sphere { } } }", true,
         nullptr, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Set up before the read and anew for each case, so one case's messages can't satisfy the
        // next.
        ErrorCapture errors;
        SoSeparator* root = readScene(std::string("#Inventor V2.1 ascii\n") + c.body);
        EXPECT_EQ(root != nullptr, c.ok);
        std::string all;
        for (const std::string& m : errors.messages) all += m;
        if (c.message != nullptr) {
            EXPECT_NE(all.find(c.message), std::string::npos) << all;
        } else {
            EXPECT_TRUE(errors.messages.empty()) << all;
        }
        // The two container cases end here, since a failed read leaves no list to look at.
        if (root == nullptr) continue;
        auto* list = findNode<SoNodeKitListPart>(root);
        ASSERT_NE(list, nullptr);
        // In the third case the sphere at index 0 is dropped and the cube stays, giving 1: a bad
        // item costs a message, not the whole read.
        EXPECT_EQ(list->getNumChildren(), c.items);
        EXPECT_FALSE(list->isTypeLocked());
        root->unref();
    }
}

TEST_F(SoNodeKitListPartTest, CopiesKeepTypesLockAndItems) {
    Held list(new SoNodeKitListPart);
    list->setContainerType(SoSwitch::getClassTypeId());
    list->addChildType(SoCube::getClassTypeId());
    list->addChild(new SoCube);
    // The lock comes last because type changes made after it would be ignored.
    list->lockTypes();
    auto* copy = static_cast<SoNodeKitListPart*>(list->copy());
    copy->ref();
    EXPECT_TRUE(copy->isTypeLocked());
    EXPECT_FALSE(copy->isTypePermitted(SoSphere::getClassTypeId()));
    ASSERT_EQ(copy->getNumChildren(), 1);
    // Item and container must both be new nodes. Sharing either would let a change to the copy
    // show up in the original.
    EXPECT_NE(copy->getChild(0), list->getChild(0));
    EXPECT_EQ(copy->getChildren()->get(0)->getTypeId(), SoSwitch::getClassTypeId());
    EXPECT_NE(copy->getChildren()->get(0), list->getChildren()->get(0));
    copy->unref();
}

}  // namespace
