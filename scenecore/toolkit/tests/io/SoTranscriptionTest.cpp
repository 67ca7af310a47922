// Byte streams of scene data, transcription of one graph's changes onto
// another, and the debugging aids.

#include "FieldTestSupport.h"

#include <scenecore/SoByteStream.h>
#include <scenecore/SoDebug.h>
#include <scenecore/SoGroup.h>
#include <scenecore/SoPath.h>
#include <scenecore/SoPathList.h>
#include <scenecore/SoSeparator.h>
#include <scenecore/SoTranReceiver.h>
#include <scenecore/SoTranSender.h>
#include <scenecore/SoWriteAction.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

// Checks that scene data survives being turned into bytes and back, and that changes recorded on
// one graph can be replayed on another. The byte tests convert a node or a path list and compare
// what unconvert rebuilds with the source. The transcription tests either let a sender fill a
// memory buffer that a receiver then reads, or hand the receiver command text directly. The
// debugging tests redirect a standard stream into a temporary file and compare what was printed.
class SoTranscriptionTest : public FieldTest {};

// The text a node's graph is written as.
std::string textOf(SoNode* node) {
    return writeToText(
        [&](SoOutput& out) {
            SoWriteAction action(&out);
            action.apply(node);
        },
        false);
}

// Whatever the process writes to a standard stream while it lives.
class StreamCapture {
public:
    // Text already buffered is flushed first so that it reaches the real stream and not the
    // capture. The swap is made on the descriptor, and saved_ keeps a duplicate of the old one for
    // text() to put back.
    explicit StreamCapture(FILE* stream) : stream_(stream), file_(tmpfile()) {
        fflush(stream_);
        saved_ = dup(fileno(stream_));
        dup2(fileno(file_), fileno(stream_));
    }
    ~StreamCapture() {
        if (file_ != nullptr) text();
    }
    // Ends the capture and returns what was written. It closes saved_ and the file, so it is good
    // for one call per object; the destructor calls it only if the test did not.
    std::string text() {
        // Text still in the stdio buffer belongs to the capture, so it must go out before the
        // descriptor is switched back.
        fflush(stream_);
        dup2(saved_, fileno(stream_));
        close(saved_);
        // The redirected descriptor shares its file position with file_, so writing has left it at
        // the end.
        rewind(file_);
        std::string result;
        char chunk[256];
        size_t n;
        while ((n = fread(chunk, 1, sizeof chunk, file_)) > 0) result.append(chunk, n);
        fclose(file_);
        file_ = nullptr;
        return result;
    }

private:
    FILE* stream_;
    FILE* file_;
    int saved_ = -1;
};

TEST_F(SoTranscriptionTest, ByteStreamsCarryPathsAndScenes) {
    FieldNode* node = held(new FieldNode);
    node->f.setValue(7.0f);
    for (SbBool binary : {TRUE, FALSE}) {
        SoByteStream stream;
        stream.convert(node, binary);
        ASSERT_GT(stream.getNumBytes(), 0u);
        std::unique_ptr<SoPathList> paths(SoByteStream::unconvert(&stream));
        ASSERT_NE(paths, nullptr);
        ASSERT_EQ(paths->getLength(), 1);
        SoNode* head = (*paths)[0]->getHead();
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
    EXPECT_EQ(static_cast<SoSeparator*>(head)->getNumChildren(), 2);

    // copy() marks the stream as raw, and unconvert refuses raw streams even though these same
    // bytes were readable a moment ago.
    SoByteStream raw;
    raw.copy(scene.data(), scene.size());
    EXPECT_TRUE(raw.isRawData());
    EXPECT_EQ(SoByteStream::unconvert(&raw), nullptr);

    ErrorCapture errors;
    EXPECT_EQ(SoByteStream::unconvert(nullptr, 4), nullptr);
    EXPECT_EQ(SoByteStream::unconvert(scene.data(), 0), nullptr);
    ASSERT_EQ(errors.messages.size(), 2u);
    EXPECT_EQ(errors.messages[0], "Ostrel error in SoByteStream::unconvert(): data is NULL");
    EXPECT_EQ(errors.messages[1], "Ostrel error in SoByteStream::unconvert(): numBytes is 0");
}

TEST_F(SoTranscriptionTest, PathListsShareTheirHeadThroughBytes) {
    SoGroup* root = held(new SoGroup);
    root->addChild(new TestNode);
    root->addChild(new FieldNode);
    SoPathList list;
    // Path i runs from the root to child i, so path 1 ends at the FieldNode.
    for (int i = 0; i < 2; ++i) {
        auto* path = new SoPath(root);
        path->append(i);
        list.append(path);
    }
    SoByteStream stream;
    stream.convert(&list);
    std::unique_ptr<SoPathList> paths(
        SoByteStream::unconvert(stream.getData(), stream.getNumBytes()));
    ASSERT_EQ(paths->getLength(), 2);
    EXPECT_EQ((*paths)[0]->getHead(), (*paths)[1]->getHead());
    EXPECT_EQ((*paths)[1]->getTail()->getTypeId(), FieldNode::getClassTypeId());
    root->unref();
}

// A sender writing into memory and a receiver replaying it.
class Transcription {
public:
    explicit Transcription(bool binary)
        : buffer(binary), sender(&buffer.out), receiverRoot(held(new SoGroup)) {}
    // The receiver goes first, while the root it was given still has its reference.
    ~Transcription() {
        receiver.reset();
        receiverRoot->unref();
    }
    // Replays everything sent since the last call.
    SbBool replay() {
        // The sender finishes its output before the bytes are taken. Keeping them in a member
        // means the memory passed to in outlives this call.
        sender.prepareToSend();
        bytes = buffer.bytes();
        in.setBuffer(bytes.data(), bytes.size());
        SbBool ok = receiver->interpret(&in);
        // Without the reset, the next replay would carry the old commands again.
        buffer.out.resetBuffer();
        return ok;
    }

    // Members are initialised in this order, and it matters: sender takes the address of
    // buffer.out, and receiver is built from receiverRoot.
    BufferOutput buffer;
    SoTranSender sender;
    SoGroup* receiverRoot;
    std::unique_ptr<SoTranReceiver> receiver{new SoTranReceiver(receiverRoot)};
    std::string bytes;
    SoInput in;
};

TEST_F(SoTranscriptionTest, ReceiversFollowTheSender) {
    for (bool binary : {false, true}) {
        SCOPED_TRACE(binary ? "binary" : "ascii");
        Transcription t(binary);
        SoGroup* group = held(new SoGroup);
        FieldNode* node = held(new FieldNode);
        group->addChild(node);

        t.sender.insert(group);
        t.sender.insert(node);  // sent again: shared, not copied
        ASSERT_TRUE(t.replay());
        ASSERT_EQ(t.receiverRoot->getNumChildren(), 2);
        auto* copy = static_cast<SoGroup*>(t.receiverRoot->getChild(0));
        ASSERT_EQ(copy->getNumChildren(), 1);
        EXPECT_EQ(copy->getChild(0), t.receiverRoot->getChild(1));
        EXPECT_NE(copy->getChild(0), node);

        // New values, a new child, a removal past the end and a replacement.
        node->f.setValue(9.0f);
        t.sender.modify(node);
        TestNode* extra = held(new TestNode);
        // The copied group goes from one child to two, with the new node at 0, so the modified
        // node is looked up at index 1 below.
        t.sender.insert(extra, group, 0);
        // Index 5 is past both children; the command must neither fail the replay nor remove
        // anything.
        t.sender.remove(group, 5);
        SoSeparator* replacement = held(new SoSeparator);
        // A null parent stands for the receiver's root, whose child 1 is the shared node placed
        // there earlier.
        t.sender.replace(nullptr, 1, replacement);
        replacement->unref();
        ASSERT_TRUE(t.replay());
        EXPECT_EQ(static_cast<FieldNode*>(copy->getChild(1))->f.getValue(), 9.0f);
        EXPECT_EQ(copy->getChild(0)->getTypeId(), TestNode::getClassTypeId());
        EXPECT_EQ(t.receiverRoot->getChild(1)->getTypeId(), SoSeparator::getClassTypeId());

        // The node is still known through the group; once the group goes,
        // a reference to it fails the command.
        t.sender.modify(node);
        ASSERT_TRUE(t.replay());
        // Removing child 0 drops the group's copy, the last place in the receiver's graph that
        // held the node's copy, since the root's child 1 was replaced before.
        t.sender.remove(nullptr, 0);
        ASSERT_TRUE(t.replay());
        EXPECT_EQ(t.receiverRoot->getNumChildren(), 1);
        ErrorCapture errors;
        t.sender.modify(node);
        EXPECT_FALSE(t.replay());
        ASSERT_FALSE(errors.messages.empty());
        // The quoted 4 is the command code sent for modify, and it reads the same in both formats.
        EXPECT_EQ(errors.messages[0],
                  "Ostrel error in SoTranReceiver::interpret(): in command \"4\"");

        extra->unref();
        node->unref();
        group->unref();
    }
}

TEST_F(SoTranscriptionTest, NoCommandMakesANodeItsOwnDescendant) {
    // The receiver first gets group a holding group b; each case then
    // names them (or the root, "0") where a node would end up below itself.
    struct Case {
        const char* name;
        // A node's text is followed by names for it and for the nodes inside it. A name the
        // receiver already knows selects that existing node: in "1 Group { } b a 1", b is the
        // node, a the parent and 1 the index, so a ends up holding b twice.
        const char* commands;
        // The command code expected in the error message, which is the number that starts the
        // commands.
        int refused;  // -1: carried out
    } cases[] = {
        {"insert under itself", "1 Group { } a a 0", 1},
        {"insert under its child", "1 Group { } a b 0", 1},
        {"replace in its child", "3 b 0 Group { } a", 3},
        {"the root under the root", "0 Group { } 0", 0},
        {"a child named as its parent", "0 Group { Group { } } c c", 0},
        {"a child named as the root", "0 Group { Group { } } d 0", 0},
        {"a shared child", "1 Group { } b a 1", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SoGroup* root = held(new SoGroup);
        auto receiver = std::make_unique<SoTranReceiver>(root);
        const std::string text =
            std::string("#Ostrel V2.1 ascii\n0 Group { Group { } } a b\n") + c.commands + "\n5\n";
        SoInput in;
        in.setBuffer(text.data(), text.size());
        ErrorCapture errors;
        EXPECT_EQ(receiver->interpret(&in), c.refused < 0);
        if (c.refused >= 0) {
            ASSERT_EQ(errors.messages.size(), 1u);
            EXPECT_EQ(errors.messages[0],
                      "Ostrel error in SoTranReceiver::interpret(): in command \"" +
                          std::to_string(c.refused) + "\"");
        }
        // The graph stays as it was, or gains the shared child.
        ASSERT_EQ(root->getNumChildren(), 1);
        auto* a = static_cast<SoGroup*>(root->getChild(0));
        ASSERT_EQ(a->getNumChildren(), c.refused < 0 ? 2 : 1);
        EXPECT_EQ(a->getChild(a->getNumChildren() - 1), a->getChild(0));
        EXPECT_EQ(static_cast<SoGroup*>(a->getChild(0))->getNumChildren(), 0);
        receiver.reset();
        root->unref();
    }
}

TEST_F(SoTranscriptionTest, DebugAids) {
    setenv("SCENEFILES_DEBUG_VALUE", "first", 1);
    EXPECT_STREQ(SoDebug::GetEnv("SCENEFILES_DEBUG_VALUE"), "first");
    setenv("SCENEFILES_DEBUG_VALUE", "second", 1);
    // GetEnv keeps the first value it found for a name, so a later setenv is not seen. The unset
    // case below uses a different name for that reason.
    EXPECT_STREQ(SoDebug::GetEnv("SCENEFILES_DEBUG_VALUE"), "first");
    unsetenv("SCENEFILES_DEBUG_VALUE");
    EXPECT_EQ(SoDebug::GetEnv("SCENEFILES_DEBUG_UNSET"), nullptr);

    int thing = 0;
    EXPECT_STREQ(SoDebug::PtrName(&thing), "<noName>");
    SoDebug::NamePtr("thing", &thing);
    EXPECT_STREQ(SoDebug::PtrName(&thing), "thing");

    FieldNode* node = held(new FieldNode);
    node->f.setValue(4.0f);
    {
        StreamCapture out(stdout);
        SoDebug::printName(node);
        node->setName("named");
        SoDebug::printName(node);
        SoDebug::writeField(&node->f);
        EXPECT_EQ(out.text(),
                  " not named \nnamed\nField name is: f\nField is part of node:\n"
                  "#Ostrel V2.1 ascii\n\nDEF named FieldNode {\n  f\t4\n}\n");
    }

    // mkstemp fills in the X's in place, so the name must be a writable array.
    char path[] = "/tmp/scenefilesdebugXXXXXX";
    int fd = mkstemp(path);
    ASSERT_GE(fd, 0);
    close(fd);
    SoDebug::writeFile(node, path);
    FILE* fp = fopen(path, "rb");
    char text[128] = {};
    size_t n = fread(text, 1, sizeof text - 1, fp);
    fclose(fp);
    unlink(path);
    EXPECT_EQ(std::string(text, n), "#Ostrel V2.1 ascii\n\nDEF named FieldNode {\n  f\t4\n}\n");
    node->setName("");
    node->unref();
}

TEST_F(SoTranscriptionTest, TraceLinesComeInBatches) {
    // The batch length is read once, when the first line is traced.
    setenv("OT_DEBUG_BUFLEN", "3", 1);
    {
        // Two lines of a batch of three are held back, so nothing reaches stderr yet.
        StreamCapture err(stderr);
        SoDebug::RTPrintf("a%d", 1);
        SoDebug::RTPrintf("b");
        EXPECT_EQ(err.text(), "");
    }
    StreamCapture err(stderr);
    SoDebug::RTPrintf("c");
    SoDebug::RTPrintf("d");
    unsetenv("OT_DEBUG_BUFLEN");
    // The third call completes the batch and writes a1, b and c as one line; d starts the next
    // batch and stays held.
    EXPECT_EQ(err.text(), "a1bc\n");
}

}  // namespace
