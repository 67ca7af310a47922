// Packed colours: red first in files, the colour class's layout in memory,
// the transparency flag, and writes that leave the node as it was.

#include "NodeTestSupport.h"

#include <scenecore/SoNodeSensor.h>
#include <scenecore/SoPackedColor.h>

#include <string>

namespace {

// Checks that colour words from scene text are held byte-reversed in memory and turned back on
// output, and that writing leaves the node as it was. The first test follows a scene from text
// into memory, out through both file formats and in again, then looks at a fresh node's default.
// The second writes a shared node twice while a sensor counts notifications.
class SoPackedColorTest : public NodeTest {};

}  // namespace

TEST_F(SoPackedColorTest, FilesHoldRedFirstAndMemoryTheColourLayout) {
    SoSeparator* root = readScene(
        "#Ostrel V2.1 ascii\n"
        "Separator { PackedColor { orderedRGBA [ 0xff000080, 0x00ff00ff ] } }");
    ASSERT_NE(root, nullptr);
    auto* node = findNode<SoPackedColor>(root);
    ASSERT_EQ(node->orderedRGBA.getNum(), 2);
    // The file word 0xff000080 is red ff, green 00, blue 00, alpha 80. Memory has the bytes the
    // other way round, red lowest, which gives 0x800000ff.
    EXPECT_EQ(node->orderedRGBA[0], 0x800000ffu);
    EXPECT_EQ(node->orderedRGBA[1], 0xff00ff00u);
    EXPECT_TRUE(node->isTransparent());
    // With the half-transparent word gone, 0xff00ff00 remains and its alpha is ff, so an answer
    // remembered from before the deletion would be wrong.
    node->orderedRGBA.deleteValues(0, 1);
    EXPECT_FALSE(node->isTransparent());
    node->orderedRGBA.set("[ 0xff000080, 0x00ff00ff ]");
    EXPECT_EQ(node->orderedRGBA[0], 0x800000ffu);
    EXPECT_TRUE(node->isTransparent());

    // ASCII and binary give the words back as they were read.
    for (bool binary : {false, true}) {
        SCOPED_TRACE(binary ? "binary" : "ascii");
        std::string written = writeScene(root, binary);
        if (!binary) {
            EXPECT_NE(written.find("0xff000080"), std::string::npos) << written;
        }
        SoSeparator* back = readScene(written);
        ASSERT_NE(back, nullptr);
        auto* copy = findNode<SoPackedColor>(back);
        ASSERT_EQ(copy->orderedRGBA.getNum(), 2);
        EXPECT_EQ(copy->orderedRGBA[0], 0x800000ffu);
        EXPECT_EQ(copy->orderedRGBA[1], 0xff00ff00u);
        back->unref();
    }
    root->unref();

    // The default is opaque grey, written red first.
    auto* fresh = new SoPackedColor;
    fresh->ref();
    EXPECT_EQ(fresh->orderedRGBA[0], 0xFFCCCCCCu);
    EXPECT_FALSE(fresh->isTransparent());
    SbString text;
    fresh->orderedRGBA.get(text);
    EXPECT_STREQ(text.getString(), "0xccccccff");
    fresh->unref();
}

TEST_F(SoPackedColorTest, WritingANodeTwiceChangesNothing) {
    auto* node = new SoPackedColor;
    node->orderedRGBA.setValue(0x800000ffu);
    auto* root = new SoSeparator;
    root->ref();
    root->addChild(node);
    root->addChild(node);
    int fired = 0;
    SoNodeSensor sensor([](void* data, SoSensor*) { ++*static_cast<int*>(data); }, &fired);
    // Priority 0 makes the sensor fire at once, so a notification shows in the count without
    // processing a queue first.
    sensor.setPriority(0);
    sensor.attach(node);
    std::string first = writeScene(root);
    std::string second = writeScene(root);
    EXPECT_EQ(first, second);
    EXPECT_EQ(node->orderedRGBA[0], 0x800000ffu);
    EXPECT_EQ(fired, 0);
    sensor.detach();
    root->unref();
}
