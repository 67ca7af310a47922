// Inlines: registered but not nameable in files, the host's fetch, the box
// shown while the data is missing, copies, and writing with the alternate
// representation.

#include "NodeTestSupport.h"

#include <scenecore/SoChildList.h>
#include <scenecore/SoCube.h>
#include <scenecore/SoUnknownNode.h>
#include <scenecore/SoWWWInline.h>

#include <string>

namespace {

class SoWWWInlineTest : public NodeTest {
protected:
    // Both settings are static and outlast a test. The callback's data can point to a test's local
    // vector, so leaving it set would let a later test write through a dead pointer.
    void TearDown() override {
        SoWWWInline::setFetchURLCallBack(nullptr, nullptr);
        SoWWWInline::setBoundingBoxVisibility(SoWWWInline::UNTIL_LOADED);
    }
    static int cubesDrawn(SoNode* root) {
        // A bounding box is also drawn as one run of quads, so the count covers cubes and shown
        // boxes alike.
        std::vector<std::string> lines = renderRecorded(root);
        // A cube draws its faces in one run of quads.
        return static_cast<int>(linesWith(lines, "glBegin(GL_QUADS)").size());
    }
};

}  // namespace

TEST_F(SoWWWInlineTest, CodeCanMakeItButFilesCannotNameIt) {
    SoType type = SoWWWInline::getClassTypeId();
    ASSERT_FALSE(type.isBad());
    EXPECT_EQ(SoNode::getActionMethodIndex(type), 84);
    EXPECT_TRUE(type.isDerivedFrom(SoNode::getClassTypeId()));
    // The type exists and has its place in the class tree, but looking it up by name fails, and
    // that keeps the reader from making one.
    EXPECT_TRUE(SoType::fromName("WWWInline").isBad());

    ErrorCapture errors;
    EXPECT_EQ(readScene("#Ostrel V2.1 ascii\nWWWInline { }"), nullptr);
    ASSERT_FALSE(errors.messages.empty());
    EXPECT_NE(errors.messages[0].find("Unknown class \"WWWInline\""), std::string::npos)
        << errors.messages[0];
}

TEST_F(SoWWWInlineTest, TheFirstRenderAsksTheHostOnceAndDrawsTheBoxMeanwhile) {
    std::vector<std::string> asked;
    // The callback only notes the address and delivers nothing, so the node stays without data and
    // has to show its box in both renders below.
    SoWWWInline::setFetchURLCallBack(
        [](const SbString& url, void* data, SoWWWInline*) {
            static_cast<std::vector<std::string>*>(data)->push_back(url.getString());
        },
        &asked);
    auto* node = new SoWWWInline;
    node->ref();
    node->name.setValue("http://example.org/world.iv");
    node->bboxSize.setValue(2, 2, 2);
    std::vector<std::string> lines = renderRecorded(node);
    EXPECT_EQ(linesWith(lines, "glPolygonMode(GL_FRONT_AND_BACK, GL_LINE)").size(), 1u);
    EXPECT_EQ(linesWith(lines, "glBegin(GL_QUADS)").size(), 1u);
    renderRecorded(node);
    // Two renders leave one entry, so the node remembers that it has asked and does not ask again
    // while it waits.
    EXPECT_EQ(asked, std::vector<std::string>{"http://example.org/world.iv"});
    EXPECT_TRUE(node->isURLDataRequested());
    node->setFullURLName("http://example.org/full.iv");
    EXPECT_STREQ(node->getFullURLName().getString(), "http://example.org/full.iv");

    // Its box is the given one until the data is here.
    SoGetBoundingBoxAction box(SbViewportRegion(10, 10));
    box.apply(node);
    // A size of 2 2 2 is centred on the origin, so the box reaches from -1 to 1.
    EXPECT_TRUE(NearVec(box.getBoundingBox().getMax(), SbVec3f(1, 1, 1)));
    node->unref();

    // Without a size there is nothing to add, but the box asks for the data.
    auto* unsized = new SoWWWInline;
    unsized->ref();
    box.apply(unsized);
    EXPECT_TRUE(box.getBoundingBox().isEmpty());
    // One request came from each node. The first node's box query added none, since its data had
    // already been requested.
    EXPECT_EQ(asked.size(), 2u);
    unsized->unref();
}

TEST_F(SoWWWInlineTest, TheBoxShowsAsItsVisibilitySays) {
    struct Case {
        const char* name;
        SoWWWInline::BboxVisibility visibility;
        bool withData;
        int cubes;
    };
    // With data and "until loaded", the one cube counted is the data itself and the box is gone.
    // With "always" both are drawn, which makes two.
    const Case cases[] = {
        {"never, no data", SoWWWInline::NEVER, false, 0},
        {"until loaded, no data", SoWWWInline::UNTIL_LOADED, false, 1},
        {"until loaded, data", SoWWWInline::UNTIL_LOADED, true, 1},
        {"always, data", SoWWWInline::ALWAYS, true, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SoWWWInline::setBoundingBoxVisibility(c.visibility);
        auto* node = new SoWWWInline;
        node->ref();
        node->bboxSize.setValue(2, 2, 2);
        if (c.withData) node->setChildData(new SoCube);
        EXPECT_EQ(cubesDrawn(node), c.cubes);
        node->unref();
    }
}

TEST_F(SoWWWInlineTest, CopiesTakeTheDataAndFilesKeepTheAlternate) {
    auto* node = new SoWWWInline;
    node->ref();
    auto* data = new SoCube;
    node->setChildData(data);
    EXPECT_EQ(node->getChildData(), data);
    EXPECT_TRUE(node->isURLDataHere());
    auto* copy = static_cast<SoWWWInline*>(node->copy());
    copy->ref();
    ASSERT_NE(copy->getChildData(), nullptr);
    // A different pointer of the same type shows that copying the inline also copies its data and
    // does not share it.
    EXPECT_NE(copy->getChildData(), data);
    EXPECT_TRUE(copy->getChildData()->isOfType(SoCube::getClassTypeId()));
    // The box of data without a given size is the data's.
    SoGetBoundingBoxAction box(SbViewportRegion(10, 10));
    box.apply(copy);
    EXPECT_TRUE(NearVec(box.getBoundingBox().getMax(), SbVec3f(1, 1, 1)));
    copy->unref();

    // Written, it reads back as an unknown node showing the alternate.
    node->alternateRep.setValue(new SoCube);
    std::string written = writeScene(node);
    EXPECT_NE(written.find("WWWInline {"), std::string::npos) << written;
    SoSeparator* back = readScene(written);
    ASSERT_NE(back, nullptr);
    // The bare name is refused when a file is read, but what this node writes is accepted and
    // comes back as an unknown node that keeps the name.
    auto* unknown = findNode<SoUnknownNode>(back);
    ASSERT_NE(unknown, nullptr);
    ASSERT_EQ(unknown->getChildren()->getLength(), 1);
    EXPECT_TRUE((*unknown->getChildren())[0]->isOfType(SoCube::getClassTypeId()));
    EXPECT_NE(writeScene(back).find("WWWInline {"), std::string::npos);
    back->unref();
    node->unref();
}
