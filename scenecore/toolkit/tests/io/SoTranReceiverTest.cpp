// Transcription: a sender writing one graph's changes and a receiver
// replaying them on another graph.

#include "FieldTestSupport.h"

#include <scenecore/SoGroup.h>
#include <scenecore/SoSeparator.h>
#include <scenecore/SoTranReceiver.h>
#include <scenecore/SoTranSender.h>

#include <memory>
#include <string>

namespace {

class SoTranReceiverTest : public FieldTest {};

// A sender writing into memory and a receiver replaying it.
class Transcription {
public:
    explicit Transcription(bool binary)
        : buffer(binary), sender(&buffer.out), receiverRoot(held(new SoGroup)) {}
    ~Transcription() {
        receiver.reset();
        receiverRoot->unref();
    }
    // Replays everything sent since the last call.
    SbBool replay() {
        sender.prepareToSend();
        bytes = buffer.bytes();
        in.setBuffer(bytes.data(), bytes.size());
        SbBool ok = receiver->interpret(&in);
        buffer.out.resetBuffer();
        return ok;
    }

    BufferOutput buffer;
    SoTranSender sender;
    SoGroup* receiverRoot;
    std::unique_ptr<SoTranReceiver> receiver{new SoTranReceiver(receiverRoot)};
    std::string bytes;
    SoInput in;
};

TEST_F(SoTranReceiverTest, ReceiversFollowTheSender) {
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
        t.sender.insert(extra, group, 0);
        t.sender.remove(group, 5);
        SoSeparator* replacement = held(new SoSeparator);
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
        t.sender.remove(nullptr, 0);
        ASSERT_TRUE(t.replay());
        EXPECT_EQ(t.receiverRoot->getNumChildren(), 1);
        ErrorCapture errors;
        t.sender.modify(node);
        EXPECT_FALSE(t.replay());
        ASSERT_FALSE(errors.messages.empty());
        EXPECT_EQ(errors.messages[0],
                  "Ostrel error in SoTranReceiver::interpret(): in command \"4\"");

        extra->unref();
        node->unref();
        group->unref();
    }
}

TEST_F(SoTranReceiverTest, NoCommandMakesANodeItsOwnDescendant) {
    // The receiver first gets group a holding group b; each case then
    // names them (or the root, "0") where a node would end up below itself.
    struct Case {
        const char* name;
        const char* commands;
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

}  // namespace
