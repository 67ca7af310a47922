// The base kit: setting parts from strings, part-name strings, search,
// printouts, registration, and kits read, written and copied.

#include "KitTestSupport.h"

#include <scenecore/SoAppearanceKit.h>
#include <scenecore/SoCallback.h>
#include <scenecore/SoCube.h>
#include <scenecore/SoEventCallback.h>
#include <scenecore/SoMaterial.h>
#include <scenecore/SoSeparatorKit.h>
#include <scenecore/SoShapeKit.h>
#include <scenecore/SoSphere.h>
#include <scenecore/SoSwitch.h>
#include <scenecore/SoTransform.h>
#include <scenecore/SoWrapperKit.h>

#include <string>

namespace {

// Exercises the part handling of node kits on the base kit and several kits derived from it. The
// tests build a kit, change it through set, getPart or setPart, and then look at its part fields,
// at paths and part strings, or at the text it is written as. The file tests also go the other
// way: readScene rebuilds a graph, findNode picks the kit out of it, and the root's reference is
// dropped at the end. The switch for searching inside kits is static, so the test that sets it
// also puts it back.
class SoBaseKitTest : public KitTest {};

TEST_F(SoBaseKitTest, NewBaseKitMakesItsCallbackListOnDemand) {
    Held kit(new SoBaseKit);
    EXPECT_EQ(kit->getChildren()->getLength(), 0);
    auto* list = static_cast<SoNodeKitListPart*>(kit->getPart("callbackList", TRUE));
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->getContainerType(), SoSeparator::getClassTypeId());
    EXPECT_TRUE(list->isTypeLocked());
    EXPECT_TRUE(list->isTypePermitted(SoCallback::getClassTypeId()));
    EXPECT_TRUE(list->isTypePermitted(SoEventCallback::getClassTypeId()));
    EXPECT_FALSE(list->isTypePermitted(SoCube::getClassTypeId()));
}

TEST_F(SoBaseKitTest, SetReadsPartsAndFieldValuesFromText) {
    struct Case {
        const char* name;
        const char* text;
        // What set() returns. The made flags are separate because a failing call can leave parts
        // behind: in "no braces" the transform is made before the missing brace is noticed, so ok
        // is false and madeTransform true. Pairs are read in order, and the first bad one stops
        // the rest.
        bool ok;
        bool madeTransform;
        bool madeMaterial;
    } cases[] = {
        {"two pairs", "transform { translation 1 2 3 } material { diffuseColor 1 0 0 }", true, true,
         true},
        {"no braces", "transform translation 1 2 3", false, true, false},
        {"comment only", "   # transform { translation 1 2 3 }", true, false, false},
        {"unknown part", "noSuchPart { }", false, false, false},
        {"unknown part first", "noSuchPart { } transform { translation 1 2 3 }", false, false,
         false},
        {"bad field values", "transform { translation one }", false, true, false},
        {"missing closing brace", "transform { translation 1 2 3", true, true, false},
        {"empty", "", true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Held kit(new SoShapeKit);
        EXPECT_EQ(kit->set(c.text), c.ok);
        // Reading the field, like getPart with FALSE, makes nothing, so a null here means set()
        // did not make the part.
        auto* transform = static_cast<SoTransform*>(kit->transform.getValue());
        EXPECT_EQ(transform != nullptr, c.madeTransform);
        if (transform != nullptr && c.ok) {
            EXPECT_EQ(transform->translation.getValue(), SbVec3f(1, 2, 3));
        }
        // The text says just "material"; the kit finds it inside its appearance part, hence the
        // longer name here.
        SoNode* material = kit->getPart("appearance.material", FALSE);
        EXPECT_EQ(material != nullptr, c.madeMaterial);
        if (material != nullptr) {
            EXPECT_EQ(static_cast<SoMaterial*>(material)->diffuseColor[0], SbColor(1, 0, 0));
        }
    }
    Held kit(new SoShapeKit);
    EXPECT_TRUE(kit->set("transform", "translation 4 5 6"));
    EXPECT_FALSE(kit->set("noSuchPart", "translation 4 5 6"));
}

TEST_F(SoBaseKitTest, PartStringsNameNodesAndPathTails) {
    Held kit(new SoSeparatorKit);
    ASSERT_TRUE(kit->setPart("childList[0]", new SoShapeKit));
    ASSERT_TRUE(kit->setPart("childList[1]", new SoShapeKit));
    auto* second = static_cast<SoShapeKit*>(kit->getPart("childList[1]", FALSE));
    SoNode* shape = second->shape.getValue();
    SoNode* material = kit->getPart("appearance.material", TRUE);

    // The name runs from the kit that is asked down to the node, crossing the nested shape kit
    // with a dot. The kit itself is "this", and a node outside it gives an empty string.
    EXPECT_EQ(std::string(kit->getPartString(shape).getString()), "childList[1].shape");
    EXPECT_EQ(std::string(kit->getPartString(second).getString()), "childList[1]");
    EXPECT_EQ(std::string(kit->getPartString(material).getString()), "appearance.material");
    EXPECT_EQ(std::string(kit->getPartString(kit.get()).getString()), "this");
    Held stranger(new SoCube);
    EXPECT_EQ(std::string(kit->getPartString(stranger.get()).getString()), "");

    SoPath* path = kit->createPathToPart("childList[1].shape", FALSE);
    ASSERT_NE(path, nullptr);
    path->ref();
    EXPECT_EQ(std::string(kit->getPartString(path).getString()), "childList[1].shape");
    // The same path gives a shorter name here because the name starts at second, not at kit.
    EXPECT_EQ(std::string(second->getPartString(path).getString()), "shape");
    path->unref();
}

TEST_F(SoBaseKitTest, PathsToPartsExtendOnlyPathsThroughTheKit) {
    Held root(new SoSeparator);
    auto* kit = new SoShapeKit;
    root->addChild(kit);
    Held elsewhere(new SoSeparator);
    SoPath* outside = new SoPath(elsewhere.get());
    outside->ref();
    // The outside path does not pass through the kit, so there is nothing to extend and the call
    // returns null.
    EXPECT_EQ(kit->createPathToPart("shape", FALSE, outside), nullptr);
    outside->unref();

    // Nodes below the kit are dropped before the part's path is added.
    SoPath* toCube = kit->createPathToPart("shape", FALSE);
    toCube->ref();
    SoPath* through = new SoPath(root.get());
    through->ref();
    through->append(0);
    // Starts at 1 because node 0 of toCube is the kit, which append(0) has already added.
    for (int i = 1; i < toCube->getLength(); ++i) through->append(toCube->getIndex(i));
    // TRUE is needed: a new shape kit has no transform yet.
    SoPath* path = kit->createPathToPart("transform", TRUE, through);
    ASSERT_NE(path, nullptr);
    path->ref();
    EXPECT_EQ(path->getHead(), root.get());
    // Root, kit, top separator and transform make four. getFullLength also counts the nodes hidden
    // inside the kit, which the plain SoPath length leaves out.
    ASSERT_EQ(path->getFullLength(), 4);
    EXPECT_EQ(path->SoPath::getNode(3), kit->transform.getValue());
    EXPECT_EQ(path->SoPath::getNode(1), kit);
    path->unref();
    through->unref();
    toCube->unref();
}

TEST_F(SoBaseKitTest, SearchLooksInsideKitsOnlyWhenAsked) {
    Held kit(new SoShapeKit);
    for (bool inside : {false, true}) {
        SCOPED_TRACE(inside ? "searching children" : "kits closed");
        SoBaseKit::setSearchingChildren(inside);
        SoSearchAction search;
        search.setType(SoCube::getClassTypeId());
        search.apply(kit.get());
        // The new kit holds a cube from the start, so only the switch decides whether the search
        // finds it.
        EXPECT_EQ(search.getPath() != nullptr, inside);
    }
    // The switch is static and would otherwise carry over into later tests.
    SoBaseKit::setSearchingChildren(FALSE);
}

TEST_F(SoBaseKitTest, PrintTableOfTheBaseKit) {
    Held kit(new SoBaseKit);
    testing::internal::CaptureStdout();
    kit->printTable();
    // The first entry is the kit itself; the list part prints the types it permits in brackets.
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "CLASS SoBaseKit\n"
              "PVT   \"this\",  SoBaseKit  --- \n"
              "      \"callbackList\",  SoNodeKitListPart [ SoCallback, SoEventCallback ] \n");
}

TEST_F(SoBaseKitTest, PrintDiagramMarksWhatTheClassAdds) {
    Held kit(new SoWrapperKit);
    testing::internal::CaptureStdout();
    kit->printDiagram();
    std::string out = testing::internal::GetCapturedStdout();
    // rfind with position 0 can match only at the start, so this tests a prefix and lets the
    // diagram go on after it.
    EXPECT_EQ(out.rfind("CLASS SoWrapperKit\n-->\"this\"\n      \"callbackList\"\n"
                        "      \"topSeparator\"\n",
                        0),
              0u)
        << out;
    // The inherited childList has no arrow; localTransform and contents are the wrapper kit's own
    // and have one.
    EXPECT_NE(out.find("      \"childList\"\n-->      \"localTransform\"\n-->      \"contents\"\n"),
              std::string::npos)
        << out;
}

TEST_F(SoBaseKitTest, RegistrationIsDoneOnce) {
    // Types are looked up by their registered names, which lack the So prefix of the C++ classes.
    SoType shapeKit = SoType::fromName("ShapeKit");
    ASSERT_FALSE(shapeKit.isBad());
    EXPECT_EQ(shapeKit.getParent(), SoSeparatorKit::getClassTypeId());
    // The kits follow the toolkit's own node classes in a fixed order.
    EXPECT_EQ(SoNodeKitListPart::getClassTypeId().getData(),
              SoBaseKit::getClassTypeId().getData() - 1);
    // Type numbers are handed out in order of registration, so registering another class between
    // these two would shift the distance of 4.
    EXPECT_EQ(SoShapeKit::getClassTypeId().getData(), SoBaseKit::getClassTypeId().getData() + 4);
    int16_t before = SoType::fromName("SceneKit").getData();
    // A second init() must leave existing types alone, so numbers and lookups stay as they were.
    SoNodeKit::init();
    EXPECT_EQ(SoType::fromName("SceneKit").getData(), before);
    EXPECT_EQ(SoType::fromName("ShapeKit"), shapeKit);
    SoNode* made = static_cast<SoNode*>(shapeKit.createInstance());
    ASSERT_NE(made, nullptr);
    made->ref();
    EXPECT_EQ(made->getTypeId(), SoShapeKit::getClassTypeId());
    made->unref();
}

TEST_F(SoBaseKitTest, TypeCheckPassesNullAndMatchingNodes) {
    Held cube(new SoCube);
    EXPECT_EQ(SoBaseKit::typeCheck("x", SoShape::getClassTypeId(), cube.get()), cube.get());
    EXPECT_EQ(SoBaseKit::typeCheck("x", SoGroup::getClassTypeId(), cube.get()), nullptr);
    // Null also comes back for a null node, so the result alone does not tell a mismatch from a
    // missing node.
    EXPECT_EQ(SoBaseKit::typeCheck("x", SoGroup::getClassTypeId(), nullptr), nullptr);
}

// ---- files ------------------------------------------------------------------

TEST_F(SoBaseKitTest, ReadingRebuildsPartsAndWritingLeavesOutTheImplied) {
    SoSeparator* root = readScene(
        "#Inventor V2.1 ascii\n"
        "SeparatorKit { transform Transform { translation 1 0 0 } }");
    ASSERT_NE(root, nullptr);
    auto* kit = findNode<SoSeparatorKit>(root);
    ASSERT_NE(kit, nullptr);
    ASSERT_NE(kit->topSeparator.getValue(), nullptr);
    auto* transform = static_cast<SoTransform*>(kit->transform.getValue());
    ASSERT_NE(transform, nullptr);
    EXPECT_EQ(transform->translation.getValue(), SbVec3f(1, 0, 0));
    // The file names only the transform; the top separator was made to hold it. With no appearance
    // part the transform is child 0; with one it is child 1, as in the copy test below.
    EXPECT_EQ(kit->topSeparator.getValue()->getChildren()->get(0), transform);
    std::string out = writeScene(kit);
    EXPECT_NE(out.find("transform"), std::string::npos) << out;
    // Separators the kit can rebuild by itself stay out of the file.
    EXPECT_EQ(out.find("topSeparator"), std::string::npos) << out;
    root->unref();
}

TEST_F(SoBaseKitTest, ShapeKitsReadTheirShapeAndNestedParts) {
    struct Case {
        const char* name;
        const char* body;
        const char* shapeType;
        // Set when the body names material directly, which the kit must place inside its
        // appearance part.
        bool material;
    } cases[] = {
        {"no shape keeps the cube", "ShapeKit { }", "Cube", false},
        {"a sphere replaces it", "ShapeKit { shape Sphere { } }", "Sphere", false},
        {"a nested part by its own name", "ShapeKit { material Material { } }", "Cube", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SoSeparator* root = readScene(std::string("#Inventor V2.1 ascii\n") + c.body);
        ASSERT_NE(root, nullptr);
        auto* kit = findNode<SoShapeKit>(root);
        ASSERT_NE(kit, nullptr);
        ASSERT_NE(kit->shape.getValue(), nullptr);
        EXPECT_STREQ(kit->shape.getValue()->getTypeId().getName().getString(), c.shapeType);
        EXPECT_EQ(kit->getPart("appearance.material", FALSE) != nullptr, c.material);
        std::string out = writeScene(kit);
        EXPECT_EQ(out.find("shapeSeparator"), std::string::npos) << out;
        // The shape is written even when the text read had none and the kit supplied the cube
        // itself.
        EXPECT_NE(out.find(c.shapeType), std::string::npos) << out;
        root->unref();
    }
}

TEST_F(SoBaseKitTest, ReadsThatCannotBeMetFail) {
    // The first body names no field or part; the second gives a number where a part needs a node.
    const char* bodies[] = {
        "ShapeKit { noSuchThing 3 }",
        "ShapeKit { transform 3 }",
    };
    for (const char* body : bodies) {
        SCOPED_TRACE(body);
        ErrorCapture errors;
        SoSeparator* root = readScene(std::string("#Inventor V2.1 ascii\n") + body);
        EXPECT_EQ(root, nullptr);
        if (root != nullptr) root->unref();
        EXPECT_FALSE(errors.messages.empty());
    }
}

TEST_F(SoBaseKitTest, NewShapeKitWritesOnlyItsShapeAndReadsBack) {
    Held kit(new SoShapeKit);
    std::string out = writeScene(kit.get());
    EXPECT_NE(out.find("Cube"), std::string::npos) << out;
    EXPECT_EQ(out.find("topSeparator"), std::string::npos) << out;
    // This wider search also rules out shapeSeparator and any plain Separator node.
    EXPECT_EQ(out.find("Separator"), std::string::npos) << out;
    for (bool binary : {false, true}) {
        SCOPED_TRACE(binary ? "binary" : "ascii");
        Held again(new SoShapeKit);
        ASSERT_TRUE(again->set("transform { translation 1 2 3 } material { diffuseColor 1 0 0 }"));
        SoSeparator* root = readScene(writeScene(again.get(), binary));
        ASSERT_NE(root, nullptr);
        auto* back = findNode<SoShapeKit>(root);
        ASSERT_NE(back, nullptr);
        auto* transform = static_cast<SoTransform*>(back->transform.getValue());
        ASSERT_NE(transform, nullptr);
        EXPECT_EQ(transform->translation.getValue(), SbVec3f(1, 2, 3));
        EXPECT_NE(back->shape.getValue(), nullptr);
        // The appearance kit is written for the material it holds.
        auto* material = static_cast<SoMaterial*>(back->getPart("appearance.material", FALSE));
        ASSERT_NE(material, nullptr);
        EXPECT_EQ(material->diffuseColor[0], SbColor(1, 0, 0));
        root->unref();
    }
}

TEST_F(SoBaseKitTest, EmptyPartsSkippedOnceAreWrittenWhenFilled) {
    Held kit(new SoWrapperKit);
    auto* contents = static_cast<SoSeparator*>(kit->getPart("contents", TRUE));
    ASSERT_NE(contents, nullptr);
    std::string first = writeScene(kit.get());
    EXPECT_EQ(first.find("contents"), std::string::npos) << first;
    // Leaving the empty part out must not turn the field back to default, or the next write could
    // skip it even with a cube inside.
    EXPECT_FALSE(kit->contents.isDefault());

    contents->addChild(new SoCube);
    std::string second = writeScene(kit.get());
    EXPECT_NE(second.find("contents"), std::string::npos) << second;
    EXPECT_NE(second.find("Cube"), std::string::npos) << second;

    // Likewise an empty child list, written once and then filled.
    Held sepKit(new SoSeparatorKit);
    ASSERT_NE(sepKit->getPart("childList", TRUE), nullptr);
    EXPECT_EQ(writeScene(sepKit.get()).find("childList"), std::string::npos);
    ASSERT_TRUE(sepKit->setPart("childList[0]", new SoShapeKit));
    EXPECT_NE(writeScene(sepKit.get()).find("ShapeKit"), std::string::npos);
}

TEST_F(SoBaseKitTest, PartNodesSharedElsewhereAreWrittenInTheKit) {
    // A part node also used elsewhere in the scene is written in the kit.
    Held root(new SoSeparator);
    auto* kit = new SoShapeKit;
    root->addChild(kit);
    SoNode* cube = kit->shape.getValue();
    // The cube now has two parents. The kit comes first under root, so the cube is defined there
    // and this second place becomes a USE.
    root->addChild(cube);
    std::string out = writeScene(root.get());
    EXPECT_NE(out.find("DEF"), std::string::npos) << out;
    EXPECT_NE(out.find("USE"), std::string::npos) << out;
}

TEST_F(SoBaseKitTest, CopiesHoldCopiedPartsInCatalogOrder) {
    Held kit(new SoShapeKit);
    ASSERT_TRUE(kit->set("transform { translation 1 2 3 } material { diffuseColor 1 0 0 }"));
    ASSERT_TRUE(kit->setPart("childList[0]", new SoShapeKit));
    auto* copy = static_cast<SoShapeKit*>(kit->copy());
    ASSERT_NE(copy, nullptr);
    copy->ref();
    const SoNodekitCatalog* catalog = kit->getNodekitCatalog();
    // Entry 0 is the kit itself, "this", which has no part node to compare.
    for (int i = 1; i < catalog->getNumEntries(); ++i) {
        SCOPED_TRACE(catalog->getName(i).getString());
        // getAny also reaches parts that are not public, and FALSE keeps it from making a missing
        // one and so hiding a difference.
        SoNode* mine = KitAccess::getAny(kit.get(), catalog->getName(i).getString(), FALSE);
        SoNode* theirs = KitAccess::getAny(copy, catalog->getName(i).getString(), FALSE);
        EXPECT_EQ(mine != nullptr, theirs != nullptr);
        if (mine != nullptr && theirs != nullptr) {
            EXPECT_NE(mine, theirs);
            EXPECT_EQ(mine->getTypeId(), theirs->getTypeId());
        }
        auto* myField = static_cast<SoSFNode*>(kit->getField(catalog->getName(i)));
        auto* theirField = static_cast<SoSFNode*>(copy->getField(catalog->getName(i)));
        EXPECT_EQ(myField->isDefault(), theirField->isDefault());
    }
    // The copy's children are its own part nodes, in the same places.
    SoNode* top = copy->topSeparator.getValue();
    ASSERT_EQ(copy->getChildren()->getLength(), 1);
    // The field and the child list must agree on the copied node; a field still pointing at the
    // original part would fail here.
    EXPECT_EQ(copy->getChildren()->get(0), top);
    // set() made the transform before the material, yet the appearance comes first: children
    // follow the catalog, not the order in which they were made.
    EXPECT_EQ(top->getChildren()->get(0), copy->appearance.getValue());
    EXPECT_EQ(top->getChildren()->get(1), copy->transform.getValue());
    EXPECT_EQ(static_cast<SoTransform*>(copy->transform.getValue())->translation.getValue(),
              SbVec3f(1, 2, 3));
    EXPECT_EQ(copy->getPart("childList[0]", FALSE)->getTypeId(), SoShapeKit::getClassTypeId());
    EXPECT_NE(copy->getPart("childList[0]", FALSE), kit->getPart("childList[0]", FALSE));
    copy->unref();
}

}  // namespace
