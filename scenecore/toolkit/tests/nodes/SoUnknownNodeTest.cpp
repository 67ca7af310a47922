// Unknown nodes: traversed through the node their "isA" list names, found
// by searches as themselves, and written back as they were read.

#include "NodeTestSupport.h"

#include <scenecore/SoCube.h>
#include <scenecore/SoUnknownNode.h>

#include <string>

namespace {

class SoUnknownNodeTest : public NodeTest {};

const char* const kFoo =
    "#Ostrel V2.1 ascii\n"
    "Foo { fields [ SFFloat size, MFString isA ] size 2 isA [ \"Foo\", \"Group\" ] "
    "Info {} Cube {} }";

}  // namespace

TEST_F(SoUnknownNodeTest, ItStandsInThroughTheClassItsListNames) {
    SoSeparator* root = readScene(kFoo);
    ASSERT_NE(root, nullptr);
    std::vector<std::string> visited;
    SoCallbackAction action;
    action.addPreCallback(
        SoNode::getClassTypeId(),
        [](void* data, SoCallbackAction*, const SoNode* node) {
            static_cast<std::vector<std::string>*>(data)->push_back(
                node->getTypeId().getName().getString());
            return SoCallbackAction::RESPONSE_CONTINUE;
        },
        &visited);
    action.apply(root);
    EXPECT_EQ(visited,
              (std::vector<std::string>{"Separator", "UnknownNode", "Group", "Info", "Cube"}));
    EXPECT_FALSE(linesWith(renderRecorded(root), "glBegin").empty());

    // A search sees the stand-in itself, nothing of what it stands for.
    EXPECT_NE(findNode<SoUnknownNode>(root), nullptr);
    EXPECT_EQ(findNode<SoCube>(root), nullptr);

    // Written back under its own name, with its fields and its children.
    std::string written = writeScene(root);
    EXPECT_NE(written.find("Foo {"), std::string::npos) << written;
    EXPECT_NE(written.find("fields [ SFFloat size, MFString isA ]"), std::string::npos) << written;
    EXPECT_NE(written.find("Info {"), std::string::npos) << written;
    EXPECT_EQ(written.find("Group"), written.find("\"Group\"") + 1) << written;
    SoSeparator* back = readScene(written);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(writeScene(back), written);
    back->unref();
    root->unref();
}

TEST_F(SoUnknownNodeTest, WithoutChildrenItIsWrittenWithoutAChildList) {
    SoSeparator* root = readScene("#Ostrel V2.1 ascii\nBar { fields [ SFFloat size ] size 3 }");
    ASSERT_NE(root, nullptr);
    std::string written = writeScene(root);
    EXPECT_NE(written.find("Bar {\n    fields [ SFFloat size ]\n    size\t3\n  }"),
              std::string::npos)
        << written;
    root->unref();
}
