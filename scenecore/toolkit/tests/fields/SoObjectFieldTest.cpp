// Fields that refer to nodes, paths and engines; the image field; trigger
// fields; and global fields.

#include "FieldTestSupport.h"

#include <scenecore/SoGlobalField.h>
#include <scenecore/SoGroup.h>
#include <scenecore/SoNodeSensor.h>
#include <scenecore/SoPath.h>

#include <cstring>
#include <string>

namespace {

// Tests fields whose values are objects or pixel data, and global fields, by their effect on
// reference counts, notifications and written text. Nodes made through held() carry one reference
// of the test's own, given back by unref() at the end, so what their counts show beyond that comes
// from fields and lists. Notifications are counted into a local int by a node sensor, which is
// detached before the graph is taken apart. Values go out through the write helpers and come back
// through set() or read().
class SoObjectFieldTest : public FieldTest {};

void countCallback(void* data, SoSensor*) { ++*static_cast<int*>(data); }

TEST_F(SoObjectFieldTest, NodeFieldsHoldReferencesAndPassChangesOn) {
    FieldNode* holder = held(new FieldNode);
    FieldNode* child = new FieldNode;
    holder->child.setValue(child);
    EXPECT_EQ(child->getRefCount(), 1);
    // Setting the node it already holds must not drop the count to zero on the way: the field has
    // the only reference, so releasing before taking would destroy the child.
    holder->child.setValue(child);
    EXPECT_EQ(child->getRefCount(), 1);

    int notified = 0;
    SoNodeSensor sensor(countCallback, &notified);
    // With priority 0 the sensor is called during the change itself, so the count can be checked
    // at once without running a sensor queue.
    sensor.setPriority(0);
    sensor.attach(holder);
    child->i.setValue(4);
    EXPECT_EQ(notified, 1);
    sensor.detach();

    ASSERT_TRUE(holder->child.set("NULL"));
    EXPECT_EQ(holder->child.getValue(), nullptr);  // the child died with its last reference
    EXPECT_EQ(textOf(holder->child), "NULL");
    holder->unref();
}

TEST_F(SoObjectFieldTest, SharedNodesAreWrittenOnceAndThenUsed) {
    SoMFNode list;
    FieldNode* shared = held(new FieldNode);
    list.set1Value(0, shared);
    list.set1Value(1, shared);
    EXPECT_EQ(shared->getRefCount(), 3);
    std::string text = writeToText(
        [&](SoOutput& out) {
            // Sharing is found in two passes over the same field. COUNT_REFS meets the node twice,
            // so WRITE knows to name it at the first slot and to write only a USE at the second.
            SoBase::incrementCurrentWriteCounter();
            out.setStage(SoOutput::COUNT_REFS);
            list.write(&out, "nodes");
            out.setStage(SoOutput::WRITE);
            list.write(&out, "nodes");
        },
        false);
    EXPECT_EQ(text.find("DEF +0 FieldNode {"), text.rfind("DEF"));
    EXPECT_NE(text.find("USE +0"), std::string::npos);

    // Read back, the two slots hold one node.
    SoMFNode back;
    ASSERT_TRUE(back.set("[ DEF x FieldNode { i 3 }, USE x, NULL ]"));
    ASSERT_EQ(back.getNum(), 3);
    EXPECT_EQ(back[0], back[1]);
    EXPECT_EQ(back[2], nullptr);
    EXPECT_EQ(static_cast<FieldNode*>(back[0])->i.getValue(), 3);
    back[0]->setName("");
    list.setNum(0);
    // The two emptied slots give back their references, 3 - 2 = 1, which leaves the one from
    // held().
    EXPECT_EQ(shared->getRefCount(), 1);
    shared->unref();
}

TEST_F(SoObjectFieldTest, NodeFieldsFollowGraphCopies) {
    FieldNode* a = held(new FieldNode);
    FieldNode* b = held(new FieldNode);
    a->child.setValue(b);
    // The copy dictionary is open from here to copyDone(). Both pairs must be entered before
    // findCopy() copies the contents of a, because the child field looks up b there to be pointed
    // at bCopy.
    SoFieldContainer::initCopyDict();
    FieldNode* aCopy = new FieldNode;
    FieldNode* bCopy = new FieldNode;
    SoFieldContainer::addCopy(a, aCopy);
    SoFieldContainer::addCopy(b, bCopy);
    EXPECT_TRUE(a->child.referencesCopy());
    SoFieldContainer::findCopy(a, FALSE);
    EXPECT_EQ(aCopy->child.getValue(), bCopy);
    // Gives aCopy an owner before the dictionary closes; the unref() after copyDone() is its
    // counterpart.
    aCopy->ref();
    SoFieldContainer::copyDone();
    aCopy->unref();
    a->unref();
    b->unref();
}

TEST_F(SoObjectFieldTest, PathFieldsWatchTheirPathAndHead) {
    SoGroup* root = held(new SoGroup);
    SoGroup* middle = new SoGroup;
    FieldNode* leaf = new FieldNode;
    FieldNode* before = new FieldNode;
    root->addChild(middle);
    middle->addChild(leaf);
    // The path runs from root through middle to leaf, child 0 at each step. The holder's field
    // then takes it, so the test never references or releases it itself.
    auto* path = new SoPath(root);
    path->append(0);
    path->append(0);
    FieldNode* holder = held(new FieldNode);
    holder->path.setValue(path);

    int notified = 0;
    SoNodeSensor sensor(countCallback, &notified);
    sensor.setPriority(0);
    sensor.attach(holder);
    leaf->i.setValue(1);
    EXPECT_EQ(notified, 1);
    holder->path.getValue();  // a field passes a change on once until read
    // A change beside the path, after the path's child, does not affect it.
    before->i.setValue(1);
    root->addChild(before);
    holder->path.getValue();
    // Adding the child may have notified too, so the count is taken afresh and the next check sees
    // only the second change to that node.
    int seen = notified;
    before->i.setValue(2);
    EXPECT_EQ(notified, seen);
    // A node inserted before the path's child changes the path.
    root->insertChild(new FieldNode, 0);
    EXPECT_EQ(notified, seen + 1);
    // Index 0 stands for the head, so index 1 is the step below root: the insertion moved middle
    // from child 0 to child 1.
    EXPECT_EQ(path->getIndex(1), 1);
    sensor.detach();

    // A copy of the graph gets a path from the copied head.
    SoFieldContainer::initCopyDict();
    SoGroup* rootCopy = new SoGroup;
    SoFieldContainer::addCopy(root, rootCopy);
    for (int i = 0; i < root->getNumChildren(); ++i) rootCopy->addChild(root->getChild(i));
    // Only the head has an entry in the dictionary, and its copy was given the same children. The
    // field therefore swaps its path for a new one from rootCopy, and the step to child 1 stays
    // valid.
    holder->path.fixCopy(FALSE);
    ASSERT_NE(holder->path.getValue(), path);
    EXPECT_EQ(holder->path.getValue()->getHead(), rootCopy);
    EXPECT_EQ(holder->path.getValue()->getIndex(1), 1);
    SoFieldContainer::copyDone();
    holder->unref();
    root->unref();
}

TEST_F(SoObjectFieldTest, EngineFieldsHoldTheirEngine) {
    SoSFEngine field;
    // The count of living engines covers the whole class, so the test compares with the value at
    // its start instead of with zero.
    int before = DoubleEngine::alive;
    field.setValue(new DoubleEngine);
    EXPECT_EQ(DoubleEngine::alive, before + 1);
    EXPECT_EQ(field.getValue()->getRefCount(), 1);
    field.setValue(nullptr);
    EXPECT_EQ(DoubleEngine::alive, before);
}

TEST_F(SoObjectFieldTest, ImagesAreWrittenOnePixelANumber) {
    SoSFImage image;
    const unsigned char redGreen[] = {255, 0, 0, 0, 255, 0};
    image.setValue(SbVec2s(2, 1), 3, redGreen);
    // A pixel's bytes are packed with the first component highest: 255, 0, 0 becomes 0xff0000, and
    // 0, 255, 0 becomes 0x00ff00, written as 0xff00 without leading zeros.
    EXPECT_EQ(textOf(image), "2 1 3\n  0xff0000 0xff00");

    ASSERT_TRUE(image.set("1 1 1 0x80"));
    SbVec2s size;
    int components;
    const unsigned char* bytes = image.getValue(size, components);
    EXPECT_EQ(bytes[0], 128);
    ASSERT_TRUE(image.set("1 1 1 128"));
    EXPECT_EQ(image.getValue(size, components)[0], 128);

    std::string eight = "8 1 1";
    for (int i = 0; i < 8; ++i) eight += " " + std::to_string(10 + i);
    ASSERT_TRUE(image.set(eight.c_str()));
    // Lines break after four numbers, not at the end of an image row: this row of eight pixels, 10
    // to 17, takes two lines.
    EXPECT_EQ(textOf(image), "8 1 1\n  0xa 0xb 0xc 0xd\n  0xe 0xf 0x10 0x11");

    // An image without components still has a number for each pixel.
    ASSERT_TRUE(image.set("2 1 0 0 0"));
    EXPECT_EQ(textOf(image), "2 1 0\n  0 0");
    ASSERT_TRUE(image.set(eight.c_str()));

    SoSFImage copy;
    copy = image;
    EXPECT_TRUE(copy == image);

    std::string bytesOut = writeToBinary([&](SoOutput& out) { image.write(&out, "img"); });
    SoInput in;
    in.setBuffer(bytesOut.data(), bytesOut.size());
    SbName name;
    // The name stands before the value in the bytes, so it is read first and handed to the field's
    // read().
    ASSERT_TRUE(in.read(name, TRUE));
    SoSFImage back;
    ASSERT_TRUE(back.read(&in, name));
    EXPECT_TRUE(back == image);
}

TEST_F(SoObjectFieldTest, ImpossibleImagesAreRefused) {
    ErrorCapture errors;
    SoSFImage image;
    const unsigned char pixel[] = {1};
    image.setValue(SbVec2s(1, 1), 1, pixel);
    // Sizes that overflow or that the input cannot hold are refused before
    // anything is allocated; the field keeps its image.
    EXPECT_FALSE(image.set("32767 32767 4 0x1"));
    EXPECT_FALSE(image.set("-1 2 3"));
    // All four pixels are present here, so the component count of 9 is the only ground for
    // refusal.
    EXPECT_FALSE(image.set("2 2 9 1 2 3 4"));
    // A pixel beyond 32 bits is refused, not wrapped into another colour, and
    // a bad pixel anywhere leaves the image as it was.
    EXPECT_FALSE(image.set("2 1 3 0xff0000 0xff999999999999900"));
    // 4294967296 is 2^32, the first number beyond 32 bits; wrapped, it would pass as a black
    // pixel.
    EXPECT_FALSE(image.set("2 1 3 0xff0000 4294967296"));
    EXPECT_FALSE(image.set("2 1 3 0xff0000"));
    SbVec2s size;
    int components;
    const unsigned char* kept = image.getValue(size, components);
    EXPECT_EQ(size, SbVec2s(1, 1));
    EXPECT_EQ(components, 1);
    EXPECT_EQ(kept[0], 1);
    // setValue() returns nothing to check, so the refusal is seen by reading the old image back.
    // It has to come before any pixel is copied, as the source array holds just one byte.
    image.setValue(SbVec2s(32767, 32767), 1 << 20, pixel);
    image.getValue(size, components);
    EXPECT_EQ(components, 1);
    EXPECT_FALSE(errors.messages.empty());
    // The largest pixel number still reads.
    ASSERT_TRUE(image.set("1 1 4 0xffffffff"));
    EXPECT_EQ(image.getValue(size, components)[3], 255);
}

TEST_F(SoObjectFieldTest, TriggersNotifyOnlyWhenTouched) {
    struct TriggerNode : FieldNode {};
    FieldNode* node = held(new FieldNode);
    SoSFTrigger trigger;
    trigger.setContainer(node);
    int notified = 0;
    SoNodeSensor sensor(countCallback, &notified);
    sensor.setPriority(0);
    sensor.attach(node);
    trigger.touch();
    EXPECT_EQ(notified, 1);
    // Reading a trigger is not a touch, and neither is changing its ignored flag, so the count
    // stays at 1 through both.
    ASSERT_TRUE(trigger.set(""));
    EXPECT_EQ(notified, 1);
    trigger.setIgnored(TRUE);
    EXPECT_EQ(notified, 1);
    EXPECT_TRUE(trigger.isDefault());
    sensor.detach();
    // The trigger is a local that outlives the node, so it must let go of its container before the
    // node is released.
    trigger.setContainer(nullptr);
    node->unref();
}

TEST_F(SoObjectFieldTest, GlobalFieldsAreSharedByName) {
    ErrorCapture errors;
    SbBool exists = TRUE;
    SoGlobalField* clock = SoGlobalField::create("testClock", SoSFTime::getClassTypeId(), exists);
    ASSERT_NE(clock, nullptr);
    EXPECT_FALSE(exists);
    EXPECT_EQ(SoGlobalField::create("testClock", SoSFTime::getClassTypeId(), exists), clock);
    EXPECT_TRUE(exists);
    // A name is bound to the type it was created with. Asking for another type gives null and an
    // error naming the existing type first.
    EXPECT_EQ(SoGlobalField::create("testClock", SoSFFloat::getClassTypeId(), exists), nullptr);
    ASSERT_EQ(errors.messages.size(), 1u);
    EXPECT_EQ(errors.messages[0],
              "Ostrel error in SoGlobalField::create(): Global field testClock has two types "
              "(SFTime, SFFloat)");
    EXPECT_EQ(SoDB::getGlobalField("testClock"), clock->getMyField());
    EXPECT_EQ(SoDB::createGlobalField("testOther", SoField::getClassTypeId()), nullptr);

    // A definition of an existing global field leaves its value alone.
    static_cast<SoSFTime*>(clock->getMyField())->setValue(SbTime(3.0));
    const char* text = "GlobalField { type \"SFTime\" testClock 9 }";
    SoInput in;
    in.setBuffer(text, std::strlen(text));
    SoBase* read = nullptr;
    ASSERT_TRUE(SoBase::read(&in, read, SoGlobalField::getClassTypeId()));
    EXPECT_EQ(read, clock);
    EXPECT_EQ(static_cast<SoSFTime*>(clock->getMyField())->getValue(), SbTime(3.0));

    // Fields connect from global fields, in code and in files.
    FieldNode* node = held(new FieldNode);
    SoGlobalField* level = SoGlobalField::create("testLevel", SoSFFloat::getClassTypeId(), exists);
    static_cast<SoSFFloat*>(level->getMyField())->setValue(0.5f);
    const char* connection = "f = GlobalField { type \"SFFloat\" testLevel 7 } . testLevel";
    ASSERT_TRUE(node->set(connection));
    // The text offers 7, but testLevel already exists with 0.5, so that is the value the
    // connection delivers.
    EXPECT_EQ(node->f.getValue(), 0.5f);
    static_cast<SoSFFloat*>(level->getMyField())->setValue(0.25f);
    EXPECT_EQ(node->f.getValue(), 0.25f);
    std::string written = writeToText(
        [&](SoOutput& out) {
            SoBase::incrementCurrentWriteCounter();
            out.setStage(SoOutput::COUNT_REFS);
            node->f.write(&out, "f");
            out.setStage(SoOutput::WRITE);
            node->f.write(&out, "f");
        },
        false);
    // The field's own value comes before the equals sign and the source after it, so 0.25 appears
    // twice: once for f and once for testLevel.
    EXPECT_EQ(
        written,
        "#Ostrel V2.1 ascii\n\nf\t0.25 =\n  DEF testLevel GlobalField {\n    type\t\"SFFloat\"\n"
        "    testLevel\t0.25\n  }\n  . testLevel\n");

    // Renaming onto a taken name releases the other global field.
    level->changeName("testClock");
    // The object first created as testClock has been released by the renaming, so the clock
    // pointer must not be used from here on.
    EXPECT_EQ(SoGlobalField::find("testClock"), level);
    EXPECT_EQ(SoGlobalField::find("testLevel"), nullptr);
    SoDB::renameGlobalField("testClock", "");
    EXPECT_EQ(SoGlobalField::find("testClock"), nullptr);
    // The removed global field was the source of f, and its removal breaks the connection.
    EXPECT_FALSE(node->f.isConnected());
    node->unref();
}

}  // namespace
