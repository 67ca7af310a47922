#include <scenecore/JwCompat.h>
#include <scenecore/SoFieldList.h>
#include <scenecore/VqRouteDebugger.h>
#include <scenecore/VqTextGraph.h>
#include <scenecore/ZvAnchor.h>
#include <scenecore/ZvFileReader.h>
#include <scenecore/ZvFontStyle.h>
#include <scenecore/ZvGroup.h>
#include <scenecore/ZvRoute.h>
#include <scenecore/ZvShape.h>
#include <scenecore/ZvText.h>
#include <scenecore/ZvTransform.h>

#include <VrmlTestSupport.h>
#include <testsupport/ScratchDir.h>

#include <string>
#include <vector>

class JwCompatTest : public VrmlTest {
protected:
    // The top nodes of a world file read through the file reader.
    std::vector<SoNode*> readWorld(const std::string& body) {
        const std::string path = dir.write("world.wrl", "#VRML V2.0 utf8\n" + body);
        ZvFileReader reader;
        EXPECT_EQ(reader.read(nullptr, path.c_str(), 31), 1);
        EXPECT_FALSE(reader.hasErrors());
        reader.getNodes(nodes);
        runQueues();
        return listOf(nodes);
    }
    static std::vector<SoNode*> childrenOfGroup(SoNode* node) {
        std::vector<SoNode*> result;
        auto* group = static_cast<ZvBaseGroup*>(node);
        for (int i = 0; i < group->getNumChildren(); ++i) result.push_back(group->getChild(i));
        return result;
    }

    testsupport::ScratchDir dir;
    SoNodeList nodes;
};

TEST_F(JwCompatTest, LegacyTextGraphAndRouteDebuggerUpgradeThroughAFile) {
    const std::vector<SoNode*> top = readWorld(
        "DEF A Anchor { url \"x.wrl\" }\n"
        "DEF S Shape { geometry DEF G VqTextGraph { string \"Hi\" textType 2 } }\n"
        "DEF D VqRouteDebugger {}\n"
        "ROUTE A.url TO G.string\n"
        "ROUTE A.url TO D.MFString\n");
    // The route debugger at the top is dropped.
    ASSERT_EQ(top.size(), 2u);
    ASSERT_TRUE(top[0]->isOfType(ZvAnchor::getClassTypeId()));
    ASSERT_TRUE(top[1]->isOfType(ZvShape::getClassTypeId()));
    auto* anchor = static_cast<ZvAnchor*>(top[0]);
    auto* shape = static_cast<ZvShape*>(top[1]);
    SoNode* geometry = shape->geometry.getValue();
    ASSERT_NE(geometry, nullptr);
    ASSERT_EQ(geometry->getTypeId(), ZvText::getClassTypeId());
    auto* text = static_cast<ZvText*>(geometry);
    ASSERT_EQ(text->string.getNum(), 1);
    EXPECT_STREQ(text->string[0].getString(), "Hi");
    SoNode* style = text->fontStyle.getValue();
    ASSERT_NE(style, nullptr);
    ASSERT_TRUE(style->isOfType(ZvFontStyle::getClassTypeId()));
    EXPECT_EQ(static_cast<ZvFontStyle*>(style)->size.getValue(), 24.0f);
    // The route now ends at the Text's string.
    SoFieldList sources;
    ASSERT_EQ(ZvRoute::getIncoming(&text->string, sources), 1);
    EXPECT_EQ(sources[0], &anchor->url);
    // The route into the debugger went with it.
    SoFieldList destinations;
    ASSERT_EQ(ZvRoute::getOutgoing(&anchor->url, destinations), 1);
    EXPECT_EQ(destinations[0], &text->string);
    bool valid = false;
    SoNodeList bad;
    SbStringList messages;
    valid = shape->isValid(bad, messages);
    EXPECT_TRUE(valid);
    for (int i = 0; i < messages.getLength(); ++i) delete messages[i];
    const std::string out = written(shape);
    EXPECT_NE(out.find("Text {"), std::string::npos) << out;
    EXPECT_EQ(out.find("VqTextGraph"), std::string::npos) << out;
}

// Removals used to follow the recorded indices, so that the second one hit
// a child moved down by the first; they now go from the highest index down.
TEST_F(JwCompatTest, ALegacyNodeUsedTwiceInOneGroupGoesFromEveryPlace) {
    const std::vector<SoNode*> top = readWorld(
        "Group { children [\n"
        "  DEF D VqRouteDebugger {} DEF S1 Shape {} USE D\n"
        "  DEF T Transform { children [ USE D DEF S2 Shape {} ] }\n"
        "  DEF S3 Shape {}\n"
        "] }\n");
    ASSERT_EQ(top.size(), 1u);
    const std::vector<SoNode*> outer = childrenOfGroup(top[0]);
    ASSERT_EQ(outer.size(), 3u);
    EXPECT_EQ(outer[0]->getName(), SbName("S1"));
    EXPECT_EQ(outer[1]->getName(), SbName("T"));
    EXPECT_EQ(outer[2]->getName(), SbName("S3"));
    const std::vector<SoNode*> inner = childrenOfGroup(outer[1]);
    ASSERT_EQ(inner.size(), 1u);
    EXPECT_EQ(inner[0]->getName(), SbName("S2"));
}

TEST_F(JwCompatTest, GraphsAreUpgradedInPlaceOrLeftAlone) {
    // One text graph in two shapes gives one Text shared by both.
    std::vector<SoNode*> top = readWorld(
        "Group { children [ Shape { geometry DEF G VqTextGraph { string [\"a\" \"b\"] } }\n"
        "                   Shape { geometry USE G } ] }\n");
    ASSERT_EQ(top.size(), 1u);
    std::vector<SoNode*> shapes = childrenOfGroup(top[0]);
    ASSERT_EQ(shapes.size(), 2u);
    SoNode* first = static_cast<ZvShape*>(shapes[0])->geometry.getValue();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->getTypeId(), ZvText::getClassTypeId());
    EXPECT_EQ(static_cast<ZvShape*>(shapes[1])->geometry.getValue(), first);
    EXPECT_EQ(static_cast<ZvText*>(first)->string.getNum(), 2);

    // A text graph outside a Shape stays as it is.
    auto* holder = new TestVrmlNode;
    holder->ref();
    auto* alone = new VqTextGraph;
    holder->single.setValue(alone);
    holder->updateChildList();
    EXPECT_EQ(JwCompat::upgradeGraph(holder), holder);
    EXPECT_EQ(holder->single.getValue(), alone);
    holder->unref();

    // A graph without legacy nodes comes back as it was.
    auto* group = new ZvGroup;
    group->ref();
    group->addChild(new ZvShape);
    group->updateChildList();
    EXPECT_EQ(JwCompat::upgradeGraph(group), group);
    EXPECT_EQ(group->getNumChildren(), 1);

    // Below a top node with an editable object nothing is looked at.
    auto* debugger = new VqRouteDebugger;
    group->addChild(debugger);
    group->updateChildList();
    group->setObject(new TestObject);
    EXPECT_EQ(JwCompat::upgradeGraph(group), group);
    EXPECT_EQ(group->getNumChildren(), 2);
    group->setObject(nullptr);
    // Without it, the route debugger goes.
    EXPECT_EQ(JwCompat::upgradeGraph(group), group);
    ASSERT_EQ(group->getNumChildren(), 1);
    EXPECT_EQ(group->getChild(0)->getTypeId(), ZvShape::getClassTypeId());
    group->unref();
}
