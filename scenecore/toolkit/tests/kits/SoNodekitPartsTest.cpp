// Parts made on demand in their catalog places, replaced and pruned, and
// reached by dotted and indexed names, on the separator and shape kits.

#include "KitTestSupport.h"

#include <scenecore/SoAppearanceKit.h>
#include <scenecore/SoCube.h>
#include <scenecore/SoMaterial.h>
#include <scenecore/SoPickStyle.h>
#include <scenecore/SoSeparator.h>
#include <scenecore/SoSeparatorKit.h>
#include <scenecore/SoShapeKit.h>
#include <scenecore/SoSphere.h>
#include <scenecore/SoTransform.h>
#include <scenecore/SoWrapperKit.h>

#include <string>
#include <vector>

namespace {

// Follows the parts of real kits as they are made, replaced and removed through getPart and
// setPart. A part is made together with the parents it needs and placed by its catalog position,
// whatever the order of the requests; when it goes, parents left without use go too. Names may
// lead through nested kits and list items, and a request that fails must leave no node behind that
// was made only on its behalf. The tests compare the kit's fields with its real child lists, since
// the two have to agree.
class SoNodekitPartsTest : public KitTest {};

// The type names of a group's children, in order.
std::vector<std::string> childTypes(SoNode* parent) {
    std::vector<std::string> names;
    // A node that can't have children gives null here, and the result is then an empty list.
    SoChildList* children = parent->getChildren();
    for (int i = 0; children != nullptr && i < children->getLength(); ++i)
        names.push_back((*children)[i]->getTypeId().getName().getString());
    return names;
}

TEST_F(SoNodekitPartsTest, PartsAreMadeWithTheirParentsInCatalogOrder) {
    Held kit(new SoSeparatorKit);
    EXPECT_EQ(kit->getChildren()->getLength(), 0);
    // With FALSE a part is only looked up, so asking for a missing one gives null and must leave
    // the kit empty.
    EXPECT_EQ(kit->getPart("transform", FALSE), nullptr);
    EXPECT_EQ(kit->getChildren()->getLength(), 0);

    // With TRUE the part is made, and with it the top separator it lives under.
    SoNode* transform = kit->getPart("transform", TRUE);
    ASSERT_NE(transform, nullptr);
    EXPECT_TRUE(transform->isOfType(SoTransform::getClassTypeId()));
    SoNode* top = kit->topSeparator.getValue();
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(kit->transform.getValue(), transform);
    EXPECT_EQ(childTypes(kit.get()), (std::vector<std::string>{"Separator"}));

    // The callback list precedes the top separator in the catalog, so it goes in front although it
    // was made later.
    ASSERT_NE(kit->getPart("callbackList", TRUE), nullptr);
    EXPECT_EQ(childTypes(kit.get()), (std::vector<std::string>{"NodeKitListPart", "Separator"}));

    // Asked for in the order list, pick style, units, with the transform already there. The order
    // expected below is the catalog's.
    ASSERT_NE(kit->getPart("childList", TRUE), nullptr);
    ASSERT_NE(kit->getPart("pickStyle", TRUE), nullptr);
    ASSERT_NE(kit->getPart("units", TRUE), nullptr);
    EXPECT_EQ(childTypes(top),
              (std::vector<std::string>{"PickStyle", "Units", "Transform", "NodeKitListPart"}));
}

TEST_F(SoNodekitPartsTest, PublicAccessKeepsToPublicLeaves) {
    Held kit(new SoSeparatorKit);
    // The top separator is refused because it has parts below it, "this" because it is the kit
    // itself. Neither request may make a node on the side, as the child count shows.
    EXPECT_EQ(kit->getPart("topSeparator", TRUE), nullptr);
    EXPECT_EQ(kit->getPart("this", TRUE), nullptr);
    EXPECT_FALSE(kit->setPart("topSeparator", new SoSeparator));
    EXPECT_EQ(kit->getChildren()->getLength(), 0);
    // KitAccess gets past the public check, so inner parts can be reached and made. Even so,
    // "this" can't be replaced.
    EXPECT_EQ(KitAccess::getAny(kit.get(), "this", FALSE), kit.get());
    EXPECT_NE(KitAccess::getAny(kit.get(), "topSeparator", TRUE), nullptr);
    EXPECT_FALSE(KitAccess::setAny(kit.get(), "this", new SoSeparator));
}

TEST_F(SoNodekitPartsTest, RemovingTheLastPartPrunesTheTopSeparatorUnlessItCaches) {
    for (bool caching : {false, true}) {
        SCOPED_TRACE(caching ? "render caching on" : "caching at AUTO");
        Held kit(new SoSeparatorKit);
        // A caching value set on the kit needs a separator to act on, so in this round the top
        // separator must outlive its last child: 1 child stays instead of 0.
        if (caching) kit->renderCaching.setValue(SoSeparatorKit::ON);
        ASSERT_NE(kit->getPart("transform", TRUE), nullptr);
        // Setting null removes a part, and only then is its parent looked at for pruning.
        EXPECT_TRUE(kit->setPart("transform", nullptr));
        EXPECT_EQ(kit->transform.getValue(), nullptr);
        EXPECT_EQ(kit->getChildren()->getLength(), caching ? 1 : 0);
        EXPECT_EQ(kit->topSeparator.getValue() != nullptr, caching);
    }
}

TEST_F(SoNodekitPartsTest, AWrongTypeIsRefusedAndTheOldNodeStays) {
    Held kit(new SoSeparatorKit);
    SoNode* transform = kit->getPart("transform", TRUE);
    EXPECT_FALSE(kit->setPart("transform", new SoCube));
    EXPECT_EQ(kit->transform.getValue(), transform);
}

TEST_F(SoNodekitPartsTest, ShapeKitMakesItsCubeAndPrunesWhenItGoes) {
    Held kit(new SoShapeKit);
    // Unlike the separator kit, a new shape kit already has its shape, so both separators above
    // the cube exist without being asked for.
    SoNode* top = kit->topSeparator.getValue();
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(childTypes(top), (std::vector<std::string>{"Separator"}));
    EXPECT_EQ(childTypes(kit->shapeSeparator.getValue()), (std::vector<std::string>{"Cube"}));

    auto* sphere = new SoSphere;
    EXPECT_TRUE(kit->setPart("shape", sphere));
    EXPECT_EQ(kit->shapeSeparator.getValue()->getChildren()->get(0), sphere);

    // Property parts stand before the child list, the texture function after it.
    ASSERT_NE(kit->getPart("childList", TRUE), nullptr);
    ASSERT_NE(kit->getPart("textureCoordinateFunction", TRUE), nullptr);
    ASSERT_NE(kit->getPart("coordinate3", TRUE), nullptr);
    EXPECT_EQ(childTypes(top), (std::vector<std::string>{"Coordinate3", "NodeKitListPart",
                                                         "TextureCoordinateDefault", "Separator"}));

    Held bare(new SoShapeKit);
    // Removing the shape empties the shape separator, and removing that empties the top separator,
    // so pruning has to climb two levels.
    EXPECT_TRUE(bare->setPart("shape", nullptr));
    EXPECT_EQ(bare->shapeSeparator.getValue(), nullptr);
    EXPECT_EQ(bare->topSeparator.getValue(), nullptr);
    EXPECT_EQ(bare->getChildren()->getLength(), 0);
}

TEST_F(SoNodekitPartsTest, DottedNamesReachIntoNestedKits) {
    Held kit(new SoShapeKit);
    EXPECT_EQ(kit->getPart("appearance.material", FALSE), nullptr);
    EXPECT_EQ(kit->appearance.getValue(), nullptr);

    // Makes the appearance kit first and then the material inside it.
    SoNode* material = kit->getPart("appearance.material", TRUE);
    ASSERT_NE(material, nullptr);
    auto* appearance = static_cast<SoAppearanceKit*>(kit->appearance.getValue());
    ASSERT_NE(appearance, nullptr);
    EXPECT_EQ(appearance->material.getValue(), material);
    // A name the kit lacks is sought in the kits its parts hold.
    EXPECT_EQ(kit->getPart("material", FALSE), material);

    // A failed nested lookup leaves no nested kit behind.
    Held other(new SoShapeKit);
    EXPECT_EQ(other->getPart("appearance.noSuchPart", TRUE), nullptr);
    EXPECT_EQ(other->appearance.getValue(), nullptr);
    // The type is refused only inside the nested kit, by which time an appearance kit was needed
    // to ask. It must be gone again afterwards.
    EXPECT_FALSE(other->setPart("appearance.material", new SoCube));
    EXPECT_EQ(other->appearance.getValue(), nullptr);
}

TEST_F(SoNodekitPartsTest, ListItemsAreMadeSetAndRefusedByIndex) {
    Held kit(new SoSeparatorKit);
    // Index 0 of an empty list is one past its end, the one missing index that can be made. The
    // new item gets the list's default type, a shape kit.
    SoNode* first = kit->getPart("childList[0]", TRUE);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->getTypeId(), SoShapeKit::getClassTypeId());
    auto* list = static_cast<SoNodeKitListPart*>(kit->childList.getValue());
    ASSERT_NE(list->getChild(0), nullptr);
    EXPECT_EQ(kit->getPart("childList[1]", FALSE), nullptr);
    // Setting at index 1, equal to the count, appends. A separator kit is accepted too, so the
    // permitted types are wider than the default one.
    EXPECT_TRUE(kit->setPart("childList[1]", new SoSeparatorKit));
    EXPECT_EQ(list->getNumChildren(), 2);
    // The list has two items, so index 5 would leave a gap and nothing is made.
    EXPECT_EQ(kit->getPart("childList[5]", TRUE), nullptr);

    // Replacing works, a wrong item type does not.
    auto* replacement = new SoShapeKit;
    EXPECT_TRUE(kit->setPart("childList[1]", replacement));
    EXPECT_EQ(list->getChild(1), replacement);
    EXPECT_FALSE(kit->setPart("childList[0]", new SoCube));
    EXPECT_EQ(list->getChild(0), first);

    // Dotted names go on through items.
    EXPECT_EQ(kit->getPart("childList[1].shape", FALSE), replacement->shape.getValue());
    // Null at an index takes the item out of the list, so the count drops from 2 to 1 and no empty
    // place is kept.
    EXPECT_TRUE(kit->setPart("childList[1]", nullptr));
    EXPECT_EQ(list->getNumChildren(), 1);
}

TEST_F(SoNodekitPartsTest, BadIndicesAndEmptyComponentsNameNothing) {
    Held kit(new SoSeparatorKit);
    // Item 0 has to exist so that "childList[0]." fails for its trailing dot and not for a missing
    // item.
    ASSERT_NE(kit->getPart("childList[0]", TRUE), nullptr);
    const char* names[] = {
        "childList[-1]", "childList[x]",         "childList[]",   ".transform",
        "transform.",    "appearance..material", "childList[0].", "childList[99999999999]"};
    for (const char* name : names) {
        SCOPED_TRACE(name);
        // The last index is too large for a 32-bit int and must be refused, not wrapped round to
        // some other index.
        EXPECT_EQ(kit->getPart(name, TRUE), nullptr);
        EXPECT_EQ(kit->createPathToPart(name, TRUE), nullptr);
        EXPECT_FALSE(kit->setPart(name, new SoShapeKit));
    }
    // Several of the names begin with a good part. These checks show that the good beginning
    // wasn't acted on before the rest was found bad.
    EXPECT_EQ(kit->transform.getValue(), nullptr);
    EXPECT_EQ(kit->appearance.getValue(), nullptr);
}

TEST_F(SoNodekitPartsTest, SettingAnItemPastTheEndFailsAndLeavesNoList) {
    // A list part made only for the refused item goes again.
    Held fresh(new SoSeparatorKit);
    EXPECT_FALSE(fresh->setPart("childList[2]", new SoShapeKit));
    EXPECT_EQ(fresh->childList.getValue(), nullptr);
    EXPECT_EQ(fresh->getChildren()->getLength(), 0);

    Held kit(new SoSeparatorKit);
    ASSERT_NE(kit->getPart("childList[0]", TRUE), nullptr);
    // The same refusal on a list that was there before: it and its one item must stay, as only a
    // list made for the failed call is taken away.
    EXPECT_FALSE(kit->setPart("childList[2]", new SoShapeKit));
    auto* list = static_cast<SoNodeKitListPart*>(kit->childList.getValue());
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->getNumChildren(), 1);
}

TEST_F(SoNodekitPartsTest, WrapperKitContentsComeLast) {
    Held kit(new SoWrapperKit);
    // Made first but expected last: the transforms asked for afterwards are put in front of it.
    ASSERT_NE(kit->getPart("contents", TRUE), nullptr);
    ASSERT_NE(kit->getPart("localTransform", TRUE), nullptr);
    ASSERT_NE(kit->getPart("transform", TRUE), nullptr);
    EXPECT_EQ(childTypes(kit->topSeparator.getValue()),
              (std::vector<std::string>{"Transform", "Transform", "Separator"}));
    // Both transforms have the same type name, so the list above can't tell them apart. This pins
    // the local one to second place.
    EXPECT_EQ(kit->topSeparator.getValue()->getChildren()->get(1), kit->localTransform.getValue());
}

}  // namespace
