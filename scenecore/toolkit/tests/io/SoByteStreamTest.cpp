// Byte streams: nodes and path lists turned into bytes of the scene format
// and back.

#include "FieldTestSupport.h"

#include <scenecore/SoByteStream.h>
#include <scenecore/SoGroup.h>
#include <scenecore/SoPath.h>
#include <scenecore/SoPathList.h>
#include <scenecore/SoSeparator.h>
#include <scenecore/SoWriteAction.h>

#include <memory>
#include <string>

namespace {

// Turns nodes and path lists into bytes and back, and checks that an equal but separate graph
// results. unconvert() returns a path list that the caller owns, held here in a unique_ptr; the
// nodes read are reached through its paths and used only while the list lives. Graphs are compared
// by content through textOf(), which writes them as text.
class SoByteStreamTest : public FieldTest {};

// The text a node's graph is written as.
std::string textOf(SoNode* node) {
    return writeToText(
        [&](SoOutput& out) {
            SoWriteAction action(&out);
            action.apply(node);
        },
        false);
}

TEST_F(SoByteStreamTest, ByteStreamsCarryPathsAndScenes) {
    FieldNode* node = held(new FieldNode);
    node->f.setValue(7.0f);
    for (SbBool binary : {TRUE, FALSE}) {
        SCOPED_TRACE(binary ? "binary" : "ascii");
        SoByteStream stream;
        stream.convert(node, binary);
        ASSERT_GT(stream.getNumBytes(), 0u);
        std::unique_ptr<SoPathList> paths(SoByteStream::unconvert(&stream));
        ASSERT_NE(paths, nullptr);
        ASSERT_EQ(paths->getLength(), 1);
        SoNode* head = (*paths)[0]->getHead();
        // A new node with the same text: the bytes carry the content, not the identity, of the
        // original.
        EXPECT_NE(head, node);
        EXPECT_EQ(textOf(head), textOf(node));
    }
    node->unref();

    // Bytes of plain nodes come back as one path to a scene holding them.
    const std::string scene = "TestNode { } FieldNode { f 3 }";
    std::unique_ptr<SoPathList> paths(
        SoByteStream::unconvert(scene.data(), static_cast<uint32_t>(scene.size())));
    ASSERT_EQ(paths->getLength(), 1);
    SoNode* head = (*paths)[0]->getHead();
    ASSERT_EQ(head->getTypeId(), SoSeparator::getClassTypeId());
    // Two nodes at the top level cannot both be the head of one path, so a separator is put above
    // them.
    EXPECT_EQ(static_cast<SoSeparator*>(head)->getNumChildren(), 2);

    SoByteStream raw;
    raw.copy(scene.data(), scene.size());
    // The same bytes were read as a scene just above. Here unconvert() refuses them because copy()
    // marks the stream as raw, not because of their content.
    EXPECT_TRUE(raw.isRawData());
    EXPECT_EQ(SoByteStream::unconvert(&raw), nullptr);

    ErrorCapture errors;
    EXPECT_EQ(SoByteStream::unconvert(nullptr, 4), nullptr);
    EXPECT_EQ(SoByteStream::unconvert(scene.data(), 0), nullptr);
    ASSERT_EQ(errors.messages.size(), 2u);
    EXPECT_EQ(errors.messages[0], "Ostrel error in SoByteStream::unconvert(): data is NULL");
    EXPECT_EQ(errors.messages[1], "Ostrel error in SoByteStream::unconvert(): numBytes is 0");
}

TEST_F(SoByteStreamTest, PathListsShareTheirHeadThroughBytes) {
    SoGroup* root = held(new SoGroup);
    root->addChild(new TestNode);
    root->addChild(new FieldNode);
    SoPathList list;
    for (int i = 0; i < 2; ++i) {
        auto* path = new SoPath(root);
        // Path i leads to child i, so the second path must end at the FieldNode.
        path->append(i);
        list.append(path);
    }
    SoByteStream stream;
    stream.convert(&list);
    std::unique_ptr<SoPathList> paths(
        SoByteStream::unconvert(stream.getData(), stream.getNumBytes()));
    ASSERT_EQ(paths->getLength(), 2);
    // Equal heads show that the shared root came back as one node and not as one copy for each
    // path.
    EXPECT_EQ((*paths)[0]->getHead(), (*paths)[1]->getHead());
    EXPECT_EQ((*paths)[1]->getTail()->getTypeId(), FieldNode::getClassTypeId());
    root->unref();
}

}  // namespace
